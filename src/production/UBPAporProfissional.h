// "Digitação BPA por Profissional": a unit's consolidated BPA lines typed for
// one professional and competence. Lines gather in the window and are
// written, all of them with their audit or none, when the user saves.
#pragma once

#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TLinhasBPAProf;

// The handlers sit in a plain public section, not under slots, so they can be connected through
// member pointers or called directly, while string-based SLOT() connections would not find them.
class TfrmBPAporProfissional : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBPAporProfissional(QWidget* parent = nullptr);

    // The widget pointers and cdsBPAProf have no initializer here, unlike m_modelo below. They
    // hold no valid address until the constructor has assigned them, so code that runs earlier
    // must not touch them.
    QLineEdit* edtCodUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* edtDataBPA;
    QLineEdit* edtCompet;
    QToolButton* spbtnPesqCompet;
    QLineEdit* edtStatus;
    QLineEdit* edtCodServ;
    QToolButton* spbtnPesqMed;
    QLineEdit* edtNomeServ;
    QLineEdit* edtCodCBO;
    QToolButton* spbtnPesqCBO;
    QLineEdit* edtNomCBO;
    QLineEdit* edtCodProced;
    QToolButton* spbtnPesqProced;
    QLineEdit* edtNomProced;
    QLineEdit* edtCodServico;
    QToolButton* spbtnPesqServico;
    QLineEdit* edtNomeServico;
    QLineEdit* edtCodClass;
    QToolButton* spbtnPesqClass;
    QLineEdit* edtNomeClass;
    QLineEdit* edtIdade;
    QLineEdit* edtQuantid;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QPushButton* btnLocaliza;
    QTableView* grdBPAProf;
    QLineEdit* dbedtDescProced;
    QToolButton* btnFirst;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QLineEdit* edtTotProc;
    QLineEdit* edtTotQtdd;
    QPushButton* btnGrava;
    QPushButton* btnRelatorio;
    QPushButton* btnFechar;
    TLinhasBPAProf* cdsBPAProf;

    void FormShow(QObject* Sender) override;
    // Key and Action are references, so what the override writes into them reaches the caller.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void edtDataBPAEnter();
    void edtCompetEnter();
    void edtCompetExit();
    void spbtnPesqCompetClick();
    void edtCodServEnter();
    void edtCodServExit();
    void spbtnPesqMedClick();
    void edtCodCBOEnter();
    void edtCodCBOExit();
    void spbtnPesqCBOClick();
    void edtCodProcedEnter();
    void edtCodProcedExit();
    void spbtnPesqProcedClick();
    void edtCodServicoEnter();
    void edtCodServicoExit();
    void spbtnPesqServicoClick();
    void edtCodClassEnter();
    void edtCodClassExit();
    void spbtnPesqClassClick();
    void edtIdadeEnter();
    void edtIdadeExit();
    void btnMaisClick();
    void btnMenosClick();
    void grdBPAProfDblClick();
    void btnGravaClick();
    void btnRelatorioClick();
    void btnLocalizaClick();
    void btnFecharClick();

    bool SalvaPendencias(bool Pergunta) override;
    void CarregaLinhasProfissional();
    void AtualizaTotais();
    void LimpaCampos();

    // The competence typed as yyyymm (0 when it is no month).
    int Competencia() const;
    // Returns the stored m_competenciaServico as it stands and computes nothing. The private
    // competenciaServico() differs in the first letter alone, and a slip between the two still
    // compiles because both are const and return a QString.
    QString CompetenciaServico() const { return m_competenciaServico; }

protected:
    // Returning true stops the event before the watched widget sees it, so focus events should be
    // passed on for the edits to keep their own focus handling.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void mostraLinhaAtual();
    QString competenciaServico() const;
    // A competence of the pending lines, or the typed one, closed for the unit.
    bool competenciaEncerrada(int linhaCompetencia = 0);

    TDataSetModel* m_modelo = nullptr;
    QString m_ultimaCompetenciaTabela;
    QString m_competenciaServico;
    QString m_profissionalEntrada, m_nomeEntrada, m_nomeCarregado;
    // The flags start as false for each window and live as long as it does, so code that raises
    // one must also lower it again.
    bool m_removeSemPergunta = false;
    bool m_gravacaoFalhou = false;
    bool m_sincronizando = false;
};
