// "FAA Grupo": a group attendance, one sheet of an activity that one
// professional performs with several patients at once, with the patients who
// took part, each with a status and a description. Patients are added one by
// one or a whole patient group at once.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// Forward declarations are enough here because the class holds only pointers to these types. A
// source file that calls into them has to include their own headers.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

// The window's state is kept in two places. The data sets hold the rows, and the private members
// below record which stored sheet is shown, how it looked as TFolha text, and what has been done
// to its patients. A method that switches to another sheet has to keep both in step.
class TfrmFAAGrupo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmFAAGrupo(QWidget* parent = nullptr);

    // None of these widget pointers has an initializer, unlike m_modelo below, so each holds
    // garbage until it is assigned. No handler may run before that.
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqFAA;
    QLineEdit* dbedtData;
    QLineEdit* edtDiaSemana;
    QLineEdit* dbedtHora;
    QPushButton *BtnFirst, *BtnPrior, *BtnNext, *BtnLast;
    QLineEdit* dbedtUnid;
    QToolButton* spbtnPesqUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* dbedtFunc;
    QToolButton* spbtnPesqMed;
    QLineEdit* edtNomeMed;
    QLineEdit* dbedtCBO;
    QToolButton* spbtnPesqCBO;
    QLineEdit* edtNomeCBO;
    QLineEdit* dbedtProced;
    QToolButton* spbtnPesqProced;
    QLineEdit* edtNomeProced;
    QLineEdit* edtCodServico;
    QToolButton* spbtnPesqServico;
    QLineEdit* edtNomeServico;
    QLineEdit* edtCodClass;
    QToolButton* spbtnPesqClass;
    QLineEdit* edtNomeClass;
    QLineEdit* dbedtCID;
    QToolButton* spbtnPesqCID;
    QLineEdit* edtNomeCID;
    QLineEdit* dbedtObsv;
    QPlainTextEdit* dbmemDescr;
    QLineEdit* edtCodGrupo;
    QToolButton* spbtnPesqGrupo;
    QLineEdit* edtNomeGrupo;
    QCheckBox* chkTodos;
    QComboBox* cboxStatus;
    QLineEdit* edtCodPac;
    QToolButton* spbtnPesqPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtIdade;
    QLineEdit* edtDescricao;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdPaciente;
    QLabel* lblDtNasc;
    QPushButton* btnGravar;
    QPushButton* BtnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnClonar;
    QPushButton* btnImprFAA;
    QPushButton* btnImprPac;
    QPushButton* btnImprGrupo;
    QPushButton* btnImprLista;
    QPushButton* btnFechar;
    TClientDataSet* cdsGrupo;      // every sheet
    TClientDataSet* cdsPaciente;   // the patients of the current sheet

    void FormShow(QObject* Sender) override;
    void dbedtCodigoExit();
    void spbtnPesqFAAClick();
    void cdsGrupoAfterScroll();
    void dbedtDataExit();
    void dbedtUnidExit();
    void spbtnPesqUnidClick();
    void dbedtFuncEnter();
    void dbedtFuncExit();
    void spbtnPesqMedClick();
    void dbedtCBOEnter();
    void dbedtCBOExit();
    void spbtnPesqCBOClick();
    void dbedtProcedEnter();
    void dbedtProcedExit();
    void spbtnPesqProcedClick();
    void edtCodServicoEnter();
    void edtCodServicoExit();
    void spbtnPesqServicoClick();
    void edtCodClassEnter();
    void edtCodClassExit();
    void spbtnPesqClassClick();
    void spbtnPesqCIDClick();
    void dbedtCIDExit();
    void edtCodGrupoExit();
    void spbtnPesqGrupoClick();
    void chkTodosClick();
    void edtCodPacExit();
    void spbtnPesqPacClick();
    void btnMaisClick();
    void grdPacienteDblClick();
    void btnMenosClick();
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    void btnClonarClick();
    void BtnFirstClick();
    void BtnPriorClick();
    void BtnNextClick();
    void BtnLastClick();
    void btnImprFAAClick();
    void btnImprPacClick();
    void btnImprGrupoClick();
    void btnImprListaClick();
    void btnFecharClick();
    // Action is passed by reference, so the override can change the outcome of the close as well
    // as react to it.
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    bool SalvaPendencias(bool Pergunta) override;
    void NovaFAAGrupo();
    void CarregaFAAGrupo();
    void IncluiPacienteGrupo(qint64 paciente, const QString& nome, const QDate& nascimento);
    void LimpaCamposGrupo(bool somentePaciente);
    // The print query of the sheet's patient rows, before its condition.
    static QString SQLImpressaoGrupo();

    // Returns 0 while a new sheet is shown, so test the result before using it as a key.
    qint64 CodigoGravado() const { return m_cod; }
    bool SomenteLeitura = false;
    bool ModoAlteracao() const { return m_alteracao; }

protected:
    // Qt calls this only for objects on which the window was installed as a filter. Returning true
    // stops the event before it reaches watched.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The sheet's own fields as text. The defaulted comparison covers all nine strings, so one
    // difference makes two sheets unequal: "08:00" and "8:00" do not match. A field added here
    // joins the comparison by itself. The service, the classification and the patient rows are not
    // part of it.
    struct TFolha {
        QString data, hora, unid, func, cbo, proced, cid, obsv, descr;
        bool operator==(const TFolha&) const = default;
    };
    void montaTela();
    void conecta();
    // Returns a copy, which keeps its values when the fields change later and can be compared with
    // m_gravada by ==.
    TFolha folhaTela() const;
    // The default of 0 is the value m_cod uses for a new sheet, so it names no stored one.
    void abreLista(qint64 posicionaEm = 0);
    void abrePacientes();
    bool pendente() const;
    bool emEdicao() const;
    void recalculaCompetencia();
    void avanca(const QString& letra);
    bool jaInserido(qint64 paciente) const;
    bool validaPaciente(qint64 paciente, const QDate& nascimento, const QString& sexo);
    int linhaAtual() const;
    // Notes the sheet and saves it for a print; false when it cannot print.
    bool salvaParaImprimir();

    qint64 m_cod = 0;                 // the stored sheet shown; 0 for a new one
    // Before it is first assigned, it equals a sheet whose nine fields are all blank.
    TFolha m_gravada;
    QList<qint64> m_removidos;        // stored patient rows removed
    // Patient rows are outside TFolha, so comparing two sheets cannot reveal a change in them.
    // This flag has to carry it.
    bool m_pacientesMudaram = false;
    bool m_alteracao = false;
    QString m_funcEntrada, m_pacNascimento, m_pacSexo;
    QString m_ultimaCompetencia, m_competenciaPesquisa;
    TDataSetModel* m_modelo = nullptr;
    bool m_fechando = false;
    bool m_carregando = false;
};
