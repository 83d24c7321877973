// "Digitação BPA por Data": the unit's consolidated BPA lines typed day by
// day, without professional or patient. Each line is stored (or added to the
// equal line's quantity) when it is added, and deleted at once.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmDigitBPAData : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmDigitBPAData(QWidget* parent = nullptr);

    QLineEdit* edtCodUnid;
    QLineEdit* Edit1;
    QLineEdit* MaskEdit1;
    QLineEdit* edtCompet;
    QToolButton* sbtCompetencia;
    QLineEdit* Edit2;
    QLineEdit* edtCodCBO;
    QToolButton* spbtnPesqCBO;
    QLineEdit* Edit3;
    QLineEdit* edtCodProced;
    QToolButton* sbtPesqProced;
    QLineEdit* Edit4;
    QLineEdit* edtCodServico;
    QToolButton* spbtnPesqServico;
    QLineEdit* edtNomeServico;
    QLineEdit* edtCodClass;
    QToolButton* spbtnPesqClass;
    QLineEdit* edtNomeClass;
    QLineEdit* edtIdade;
    QLineEdit* edtQuant;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgrdBPAData;
    QLabel* Label8;
    QPushButton* Button1;
    QPushButton* btnFechar;
    TClientDataSet* cdsBPAData;

    void FormShow(QObject* Sender) override;
    void MaskEdit1Exit();
    void edtCompetEnter();
    void edtCompetExit();
    void sbtCompetenciaClick();
    void edtCodCBOExit();
    void spbtnPesqCBOClick();
    void edtCodProcedExit();
    void sbtPesqProcedClick();
    void edtCodServicoEnter();
    void edtCodServicoExit();
    void spbtnPesqServicoClick();
    void edtCodClassEnter();
    void edtCodClassExit();
    void spbtnPesqClassClick();
    void edtIdadeExit();
    void edtQuantExit();
    void btnMaisClick();
    void btnMenosClick();
    void Button1Click();
    void btnFecharClick();

    bool VerificaProcedimento();
    void AtualizaStatus();
    void CarregaLinhas();

    // The competence typed as yyyymm (empty when it is no month).
    QString Competencia() const;
    QString CompetenciaServico() const { return m_competenciaServico; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    bool competenciaValida() const;
    bool encerrada() const;
    int listaServicos();
    int listaClassificacoes();
    // Adds the typed line to the equal stored one or inserts it; the
    // database answers for both in one statement.
    void gravaLinha(const QDate& data, int idade, int quantidade);

    TDataSetModel* m_modelo = nullptr;
    QString m_ultimaCompetenciaTabela;
    QString m_competenciaServico;
};
