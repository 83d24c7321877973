// "Requisição de Mamografia": a mammography request of a patient at one of
// the user's units, with the clinical questionnaire per breast. The
// patient's own data are shown from her register and not stored here.
#pragma once

#include "UBase_Cad.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QTabWidget;

class TfrmMamografia : public TfrmBase_Cad {
    Q_OBJECT
public:
    explicit TfrmMamografia(QWidget* parent = nullptr);
    ~TfrmMamografia() override;

    QLineEdit *dbedtUnidade, *dbedtCNES, *dbedtProntuario, *dbedtUF, *dbedtCodMun, *edtNomeMun, *dbedtCodPac, *edtNomePac;
    QToolButton *spbtnPesqUnid, *spbtnPesqMun, *SpeedButton1, *spbtnCriaPac;
    QTabWidget* pgcMamografia;
    // Read-only patient data by PACIENTES column (and NOME_CIDADES, NOME_BAIRROS, NOME_RUAS, IDADE).
    QMap<QString, QLineEdit*> DadosPaciente;
    // The questionnaire's boxes and choices by column.
    QMap<QString, QCheckBox*> Caixas;
    QMap<QString, QComboBox*> Escolhas;
    QLineEdit *dbedtDtUltExame, *dbedtDtSol, *dbedtExaminador, *dbedtNumExame;

    QString UnidadesPermitidas;

    void Registra();
    void FormShow(QObject* Sender) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void cdsCadastroAfterScroll(TClientDataSet& DataSet) override;
    bool SalvaPendencias(bool Pergunta) override;
    void LimpaPaciente();
    void dbedtUnidadeExit();
    void spbtnPesqUnidClick();
    void dbedtCodMunExit();
    void spbtnPesqMunClick();
    void dbedtCodPacExit();
    void SpeedButton1Click();
    void spbtnCriaPacClick();
    void btnGravarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* abaPaciente(bool residencial);
    QWidget* abaAnamnese();
    QWidget* abaIndicacao1();
    QWidget* abaIndicacao2();
    QCheckBox* caixa(QWidget* pai, const QString& coluna, const QString& texto, bool verdadeiroFalso = false);
    QComboBox* escolha(const QString& coluna, const QStringList& opcoes);
    bool m_mostrando = false;
};
