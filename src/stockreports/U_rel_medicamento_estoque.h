// "Posição do Estoque de Medicamento": the balance of the chosen medicines
// at the end of a day (pr_rel_estoque), with or without values, grouped by
// a break, optionally with its lots taken back to the day; also the list of
// the medicines below their reorder point.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class TClientDataSet;
class TffmRelorioPadrao;
class TReportGroup;

class Tfrm_relatorio_estoque_medicamento : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_estoque_medicamento(QWidget* parent = nullptr);

    TFiltroLista almox, medicamento, classe, programa, tpMedic, local;
    QCheckBox* chkAlmoxarifado;
    QLineEdit* edtAlmoxarifado;
    QCheckBox* chkMedicamento;
    QLineEdit* edtMedicamento;
    QCheckBox* chkClasse;
    QLineEdit* edtClasse;
    QCheckBox* chkPrograma;
    QLineEdit* edtPrograma;
    QCheckBox* chkTpMedic;
    QLineEdit* edtTipoMedic;
    QCheckBox* chkLocal;
    QLineEdit* edtLocal;
    QLineEdit* edtData;
    QButtonGroup* rgQuebra;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgPreco;
    QLabel* lblMsgAlertaUltimaEntrada;
    QCheckBox* chkReposicao;
    QCheckBox* chkAvancarPg;
    QCheckBox* chkZero;
    QCheckBox* chkFinanceiro;
    QCheckBox* chkAnalitico;
    QCheckBox* chkZebrado;
    QCheckBox* chkAtivos;

    // The layout with values; ffmRelorioPadrao1 is the one without.
    TffmRelorioPadrao* ffmRelComFinanc;
    TClientDataSet* sdsPrefeitura;

    // The medicine rows (named parameters) and the lots of one of them.
    static QString SQLMedicamentos();
    static QString SQLLoteValid();

    void FormShow(QObject* Sender) override;
    void rgQuebraClick();
    void chkReposicaoClick();
    void chkAnaliticoClick();
    void rgPrecoClick();
    void Imprime() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TLayout {
        TffmRelorioPadrao* frame = nullptr;
        TReportGroup* grupo = nullptr;
        TReportItem* mmoAgrupamento = nullptr;
        TReportSection* lotes = nullptr;
    };
    TLayout m_comValores, m_semValores;
    void MontaLayout(TLayout& l, bool comValores);

    // The run's state the layouts read.
    int m_quebra = 0;
    bool m_analitico = false;
    QString m_data, m_saldoZero;
    DbTransaction* m_transacao = nullptr;
    std::unique_ptr<DbStatement> m_lotes;   // prepared once per print
    double m_qtdMedicamento = 0, m_precoMedicamento = 0;

    std::unique_ptr<TReportSource> Lotes(const TReportRow& medicamento);
    // The filter's codes, ranges expanded, or null while it is off or empty.
};
