// "BPA Individual": production of one patient typed for the individualised
// register. A head (unit, date, professional, patient, CBO) and its procedure
// lines; the save turns every line into an attendance procedure of an FAA of
// the patient, professional and date, linked to the head, in one transaction.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// Only pointers to these types appear below, so their names are enough; code that works with the
// widgets or the model must include the full headers itself.
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmBPA_Individualizado : public TfrmCustomBase {
    Q_OBJECT
public:
    // Being explicit, it keeps a bare QWidget pointer from turning into a window by implicit
    // conversion. A parent, when given, owns the window and deletes it with itself, as Qt does for
    // child objects.
    explicit TfrmBPA_Individualizado(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqBPA;
    QLineEdit* dbedtDataBPA;
    QLineEdit* MskEditCmpt;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QLineEdit* dbedtCodUnid;
    QLineEdit* EditNomeUnid;
    QLineEdit* dbedtCodMed;
    QToolButton* spbtnPesqProf;
    QLineEdit* EditNomeMed;
    QLineEdit* dbedtCodCBO;
    QToolButton* sbtPesquisaCBO;
    QLineEdit* EditNomeCBO;
    QLineEdit* EditCNSMed;
    QLineEdit* dbedtCodPac;
    QToolButton* sbtPesquisaPaciente;
    QToolButton* sbtCadPaciente;
    QToolButton* spbtnCriaPac;
    QLineEdit* EditNomePac;
    QLineEdit* EditCodMunic;
    QLineEdit* EditNomeMunic;
    QLineEdit* EditNascim;
    QLineEdit* EditNroSUS;
    QLineEdit* EditRaca;
    QLineEdit* EditSexo;
    QLineEdit* EditFone;
    QLineEdit* EditObs;
    QLineEdit* EditCodProc;
    QToolButton* sbtProced;
    QLineEdit* EditNomeProc;
    QLineEdit* edtCodServico;
    QToolButton* spbtnPesqServico;
    QLineEdit* edtNomeServico;
    QLineEdit* edtCodClass;
    QToolButton* spbtnPesqClass;
    QLineEdit* edtNomeClass;
    QLineEdit* EditCodCID;
    QToolButton* spbtnPesqCID;
    QLineEdit* EditNomeCID;
    QLineEdit* MskEditAtend;
    QLineEdit* edtDiaSem;
    QToolButton* spbtnPesqData;
    QPushButton* BtnMais;
    QPushButton* BtnMenos;
    QTableView* dbgrdProced;
    QLabel* lblNomeProced;
    QPushButton* BtnGravar;
    QPushButton* btnCancelar;
    QPushButton* BtnExcluir;
    QPushButton* BtnImprime;
    QPushButton* BtnHistorico;
    QPushButton* btnFechar;
    TClientDataSet* cdsBPAInd;   // the heads of the last N days
    TClientDataSet* cdsProced;   // the lines of the current head

    void FormShow(QObject* Sender) override;
    // The handlers down to FormClose are ordinary public methods, not declared slots: they can be
    // connected by member pointer or called directly, while a string-based SLOT() connection would
    // not find them.
    void cdsBPAIndAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqBPAClick();
    void dbedtCodUnidExit();
    void dbedtCodMedEnter();
    void dbedtCodMedExit();
    void spbtnPesqProfClick();
    void EditCNSMedExit();
    void dbedtCodCBOExit();
    void sbtPesquisaCBOClick();
    void dbedtCodPacEnter();
    void dbedtCodPacExit();
    void sbtPesquisaPacienteClick();
    void spbtnCriaPacClick();
    void sbtCadPacienteClick();
    void EditNroSUSExit();
    void EditCodProcExit();
    void sbtProcedClick();
    void edtCodServicoEnter();
    void edtCodServicoExit();
    void spbtnPesqServicoClick();
    void edtCodClassEnter();
    void edtCodClassExit();
    void spbtnPesqClassClick();
    void EditCodCIDExit();
    void spbtnPesqCIDClick();
    void MskEditAtendExit();
    void spbtnPesqDataClick();
    void BtnMaisClick();
    void BtnMenosClick();
    void BtnGravarClick();
    void btnCancelarClick();
    void BtnExcluirClick();
    void BtnImprimeClick();
    void BtnHistoricoClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    // Overrides the base form's virtual, so code holding only a TfrmCustomBase pointer reaches
    // this version; the signature must stay in step with the base.
    bool SalvaPendencias(bool Pergunta) override;
    void NovoBPA();
    bool CabecalhoInvalido();
    void VerificaCBOProfissional();
    bool ProcedimentoAtencaoBasica(const QString& procedimento);
    void LimpaPaciente();
    void LimpaProcedimento();

    // The stored head shown (0 for a new head) and the code the window shows.
    qint64 CodigoGravado() const { return m_cabecalho.cod; }
    // A plain public flag without a setter: changing it runs no code, so the window is not told of
    // the change.
    bool SomenteLeitura = false;
    // Hands out a copy, so a caller cannot change the window's value through it; the text is empty
    // until m_competenciaServico is set.
    QString CompetenciaServico() const { return m_competenciaServico; }

protected:
    // Qt passes in the events of each object this filter is installed on; returning true stops the
    // event before it reaches that object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the head as one value, so a whole head can be copied or reset by a single assignment.
    // The zero cod of a fresh instance is what CodigoGravado reports for a head not stored yet.
    struct TCabecalho {
        qint64 cod = 0;
        QString unid, data, med, pac, cbo;
    };
    void montaTela();
    void conecta();
    void abreCabecalhos(qint64 posicionaEm = 0);
    void abreLinhas();
    void mostraCabecalho();
    bool pendente() const;
    bool cabecalhoMudou() const;
    void defineCompetenciaServico();
    QDate dataSessao() const;
    void avanca(const QString& letra);
    QString unidade() const;
    // The save's statements, all in the given transaction.
    qint64 gravaCabecalho(DbTransaction& tr, QString& comando);
    // Takes the head's code as a parameter, so the head needs its code before its lines are
    // written. The caller's transaction comes by reference, which lets head and lines share one
    // commit or rollback.
    void gravaLinhas(DbTransaction& tr, qint64 cabecalho, QString& comando);
    // Removed lines: their procedure rows, and the attendances, links and
    // head left without procedures.
    bool ExcluiProcedimentosRemovidos(DbTransaction& tr, QString& comando);
    bool competenciasAbertas(bool todasAsLinhas);

    TCabecalho m_cabecalho;
    // Names a removed line by two codes, both 0 until filled. The type stands ahead of m_removidas
    // because that declaration needs it.
    struct TRemovida {
        qint64 codigo = 0, codat = 0;
    };
    QList<TRemovida> m_removidas;
    TDataSetModel* m_modelo = nullptr;
    QString m_ultimaCompetenciaTabela;
    QString m_competenciaServico;
    QString m_ultimoProfissional;
    QString m_medEntrada;
    QString m_codigoEntrada;
    QString m_pacienteSexo, m_pacienteRaca;
    // The initialisers give these flags a known false before the constructor body runs; a flag
    // added without one would start undefined.
    bool m_esus = false;
    bool m_pacienteEditado = false;
    bool m_carregando = false;
    bool m_fechando = false;
};
