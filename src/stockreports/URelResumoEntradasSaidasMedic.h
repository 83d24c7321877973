// "Resumo de Entradas e Saídas de Medicamentos": per medicine the balance
// before the period, the entries, the exits and the balance at its end, in
// quantity and value, from f_resumo_entradas_saidas_medic. The query runs on
// a worker thread over an attachment of its own while the window shows a
// waiting panel; everything else happens on the main thread.
#pragma once

#include "USelRelEstoque.h"

#include <QVariantList>
#include <QVector>

#include <memory>
#include <thread>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class TClientDataSet;
class TDateEdit;

class TfrmRelResumoEntradasSaidasMedic : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmRelResumoEntradasSaidasMedic(QWidget* parent = nullptr);
    ~TfrmRelResumoEntradasSaidasMedic() override;

    TDateEdit* dteDataInicial;
    TDateEdit* dteDataFinal;
    TFiltroLista Almoxarifado, Medicamento, TipoMedic, Classe;
    QCheckBox* chkAlmoxarifado;
    QCheckBox* chkMedicamento;
    QCheckBox* chkTipoMedic;
    QCheckBox* chkClasse;
    QButtonGroup* rgOrdem;          // 0 Código, 1 Nome
    QGroupBox* grpPreco;
    QRadioButton* rdbUltimaEntrada;
    QRadioButton* rdbPrecoCadastro;
    QCheckBox* chkConsiderarEntrComValorZerado;
    QCheckBox* chkConsiderarTransferencias;   // hidden; the print always counts transfers
    QLabel* pnlAguarde;
    QTimer* tmrAguarde;
    TClientDataSet* sdsPrefeitura;

    static QString SQLResumo();
    // The function's arguments in its order, from the window's settings.
    QVariantList Argumentos() const;

    void FormShow(QObject* Sender) override;
    void btnImprimirClick() override;
    // Checks the settings and starts the worker; the report follows when it
    // ends.
    void pImprimir() override;
    // The report of the rows the worker read.
    void Imprime() override;
    void rdbPrecoClick();
    void tmrAguardeTimer();

    // A query is running.
    bool Consultando() const { return bool(m_execucao); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct TExecucao;
    std::shared_ptr<TExecucao> m_execucao;
    std::thread m_worker;
    QVector<QVariantList> m_linhas;
    QStringList m_campos;
    int m_passo = 0;

    void MontaRelatorio();
    void Aviso(const QString& texto, QWidget* foco = nullptr);
    void MostraAguarde();
    void ConsultaTerminou();
    // Cancels a running query and waits for the worker.
    void EncerraConsulta();
};
