// "Consulta": the professional records the consultation of an FAA: the
// record texts, the FAA's header fields, the procedures and the exam
// requests; the save writes it all at once (TGravacaoConsulta).
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class TDataSetModel;

class TfrmConsultaMedica : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConsultaMedica(QWidget* parent = nullptr);
    ~TfrmConsultaMedica() override;

    // --- datasets
    TClientDataSet* cdsConsulta;
    TClientDataSet* cdsRecepcao;
    TClientDataSet* cdsProced;
    TClientDataSet* cdsListaExames;
    TClientDataSet* cdsTipoExame;
    TClientDataSet* cdsGrupoExames;
    TClientDataSet* cdsReceita;
    TClientDataSet* cdsMedicam;
    TClientDataSet* cdsAlergia;
    TClientDataSet* cdsDoenca;
    TClientDataSet* cdsAtestado;
    TClientDataSet* cdsProbCondAvaliada;
    TClientDataSet* cdsCondutaAtend;
    TClientDataSet* cdsCondutaAtendOdonto;
    TClientDataSet* cdsTipoAtendVigil;

    // --- header
    QLineEdit* edtCodDoutor;
    QToolButton* spbtnPesqMed;
    QLineEdit* edtNomeDoutor;
    QLineEdit* edtCBODoutor;
    QLineEdit* edtCodFAA;
    QToolButton* spbtnPesqFAA;
    QCheckBox* chkRecepHoje;
    QLineEdit* edtCodCons;
    QToolButton* spbtnPesqCons;
    QLineEdit* dbedtNomePac;
    QLineEdit* edtIdade;
    QLineEdit* edtDiaSem;
    QLineEdit* dbedtData;
    QLineEdit* dbedtPRESSAO1;
    QLineEdit* dbedtPRESSAO2;
    QLineEdit* dbedtPESO;
    QLineEdit* dbedtALTURA;
    QLineEdit* dbedtTEMP;
    QLineEdit* dbedtHGT;
    QLineEdit* dbedtCINTURA;
    QLineEdit* dbedtSATURACAO;
    QLineEdit* dbedtPRANDIAL;
    QLineEdit* edtIMC;
    QLineEdit* dbedtCID;
    QLineEdit* edtNomeCID;
    QLineEdit* dbedtCIDSEC;
    QLineEdit* edtNomeCIDSec;
    QLineEdit* edtCodProfCompart;
    QToolButton* spbtnPesqMedComp;
    QLineEdit* edtCBOProfCompart;
    QLineEdit* edtNomeProfCompart;
    QCheckBox* chkGestante;
    QCheckBox* chkGravidezPlanejada;
    QCheckBox* chkNecessidadesEspeciais;

    // --- tabs
    QTabWidget* pgctrlConsulta;
    QWidget* tbshtProntuario;
    QWidget* tbshtDiscrimin;
    QWidget* tbshtProcedimentos;
    QWidget* tbshtExame;
    QPlainTextEdit* memProntuario;       // "Ficha Prontuária Atual"
    QLineEdit* dbedtAcompanhante;
    QPlainTextEdit* memProntAnter;       // "Histórico de Prontuários"
    QPlainTextEdit* memSubjetivo;
    QPlainTextEdit* memObjetivo;
    QPlainTextEdit* memExame;
    QPlainTextEdit* memQueixa;
    QPlainTextEdit* memConduta;
    QPlainTextEdit* memInternacao;
    QTextEdit* rcHistPront;
    // Procedures
    QLineEdit* edtCBO;
    QToolButton* spbtnPesqCBO;
    QLineEdit* edtDescrCBO;
    QLineEdit* edtProced;
    QToolButton* spbtnPesqProced;
    QLineEdit* edtNomeProced;
    QLineEdit* edtCodServico;
    QToolButton* spbtnPesqServico;
    QLineEdit* edtNomeServico;
    QLineEdit* edtCodClass;
    QToolButton* spbtnPesqClass;
    QLineEdit* edtNomeClass;
    QLineEdit* edtCodCID;
    QToolButton* spbtnPesqCID2;
    QLineEdit* edtNomeCIDProc;
    QPushButton* btnInclProced;
    QPushButton* btnExclProced;
    QTableView* grdProced;
    QPlainTextEdit* memMotivoAnter;
    // Exams
    QRadioButton* rbtExame;
    QRadioButton* rbtGrupoExames;
    QLineEdit* dbedtCOD_EXAME;
    QComboBox* dblcbCOD_EXAME;
    QComboBox* dblcbGRUPO_EXAMES;
    QPushButton* btnIncExame;
    QPushButton* btnExcExame;
    QPushButton* btnImprimeReqExame;
    QTableView* grdExames;
    QPlainTextEdit* memDadosClinicos;
    // Certificates (their tab is laid out with the prescriptions).
    QPlainTextEdit* memTratamento;
    QPlainTextEdit* memComparecimento;

    // --- buttons
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* BitImprmirFAA;
    QPushButton* btnHistorico;
    QPushButton* btnAutMed;
    QPushButton* btnGrafico;
    QPushButton* btnResExame;
    QPushButton* btnFechar;
    QPushButton* BtnFirst;
    QPushButton* BtnPrior;
    QPushButton* BtnNext;
    QPushButton* BtnLast;

    // --- window state
    QString CompetenciaTabela;
    QString CompetenciaProcedimentos;
    QString Competencia;                 // of the FAA, for the closed-competence test
    int TentativaGravacao = 1;
    bool MostraTodas = false;
    int DiasConsulta = 30;               // FAA_Consulta
    bool ValidarConfigUser = true;
    bool ProntuarioDiscriminado = false;
    bool IntegracaoEsus = false;
    QString RegistroProfissional, OrgaoProfissional, CNSProfissional;
    QVariant CodAtestadoTrat, CodAtestadoComp;

    // The FAA print of the FAA printing; until it is there the window says
    // that it is missing.
    static inline std::function<void(qint64 faa, qint64 medico, qint64 enfermeiro, qint64 unidade, qint64 paciente)>
        ImprimeFAA;

    // --- operations
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    bool SalvaPendencias(bool Pergunta) override;
    void NovaConsulta(bool salvaAntes);
    void CarregaConsulta();
    void CarregaAtestados();
    void CarregaProntuariosAnteriores();
    void CarregaMotivosAnteriores();
    void LimpaTela();
    void LimpaProntuarioDiscriminado();
    void DefineCompetencia();
    void ConfiguraTriagem();
    void AjustaGenerator(const QString& tabela, const QString& campoChave);
    bool ValidaProfissional();
    bool ValidaProfCompartilhado();
    bool ProfissionalNaoPermitido(const QString& codigo) const;
    void DefineCBOProcedimento();
    void ReabreConsultas();
    void MostraNomeCID();
    void PreparaRecepcao();
    qint64 Paciente() const;

    // --- handlers
    void edtCodDoutorExit();
    void spbtnPesqMedClick();
    void spbtnPesqMedCompClick();
    void edtCodProfCompartExit();
    void edtCodFAAExit();
    void spbtnPesqFAAClick();
    void edtCodConsExit();
    void spbtnPesqConsClick();
    void dbedtPESOExit();
    void dbedtALTURAExit();
    void dbedtCIDExit();
    void dbedtCIDSECExit();
    void dbedtDataExit();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void BitImprmirFAAClick();
    void btnHistoricoClick();
    void btnAutMedClick();
    void btnGraficoClick();
    void btnResExameClick();
    void btnFecharClick();
    void BtnFirstClick();
    void BtnPriorClick();
    void BtnNextClick();
    void BtnLastClick();
    void pgctrlConsultaChange();
    // Procedures
    void edtCBOEnter();
    void edtCBOExit();
    void edtProcedExit();
    void edtCodServicoEnter();
    void edtCodServicoExit();
    void edtCodClassEnter();
    void edtCodClassExit();
    void edtCodCIDExit();
    void btnInclProcedClick();
    void btnExclProcedClick();
    // Exams
    void rbtExameClick();
    void btnIncExameClick();
    void btnExcExameClick();
    void btnImprimeReqExameClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void criaDataSets();
    void abreFilhos();
    void fechaFilhos();
    void focaProntuario();
    void calculaIMC();
    void navega(const QString& letra);
    void competenciaProcedimentos();
    QString valorConfig(const QString& nome) const;
    QString m_codConsEntrada, m_codFAAEntrada, m_codDoutorEntrada;
    bool m_saidaDoFAA = false;
    TDataSetModel* m_modeloProced = nullptr;
    TDataSetModel* m_modeloExames = nullptr;
};
