// "Consulta": the professional records the consultation of an FAA: the
// record texts, the FAA's header fields, the procedures and the exam
// requests; the save writes it all at once (TGravacaoConsulta).
#pragma once

#include "ListaChaves.h"
#include "fCustomBase.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

// Forward declarations are enough here because the class holds these types by pointer. Code that
// calls one of their members has to include the full Qt header itself, as must any new member held
// by value.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class TDataSetModel;

// Window with public datasets, widgets and handlers, so other code can reach them directly. Most
// widget and dataset pointers have no default value here, so nothing may read one before
// construction has set it. ImprimeFAA is static: one function shared by every instance, and
// setting it once serves all of them. It starts empty, and calling an empty std::function throws
// std::bad_function_call, so it is tested first. Its five arguments are all qint64, which means
// that two swapped ones still compile.
class TfrmConsultaMedica : public TfrmCustomBase {
    Q_OBJECT
public:
    // Marked explicit so that a QWidget pointer does not turn into a consultation window by
    // implicit conversion.
    explicit TfrmConsultaMedica(QWidget* parent = nullptr);
    ~TfrmConsultaMedica() override;

    // --- datasets
    // The consultation shown, read by its code from the consultation list
    // (the codes only: a municipality has a million consultations).
    TClientDataSet* cdsConsulta;
    // Lends the list; m_consultas keeps the ownership. The caller must not delete the pointer or
    // keep it beyond the life of the window, and it is null while m_consultas holds nothing.
    TListaChaves* ListaConsultas() const { return m_consultas.get(); }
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
    TClientDataSet* cdsRecAnter;
    TClientDataSet* cdsMedicAnter;
    TClientDataSet* cdsFamilia;
    TClientDataSet* cdsProgramas;
    TClientDataSet* cdsContinuos;
    TClientDataSet* cdsLocalAtend;
    TClientDataSet* cdsTipoAtendAB;
    TClientDataSet* cdsTipoConsOdonto;
    TClientDataSet* cdsConsLookupEquipes;
    TClientDataSet* sdsLookupCIAP2;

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
    // The pages are kept as pointers, so the current one can be recognised by comparing widgets. A
    // numeric tab index shifts when a page before it is inserted or removed, and
    // QTabWidget::indexOf() gives -1 for a page that is not in the tab widget.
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
    // Prescriptions: inner tabs "Receitas" and "Medicamentos".
    QWidget* tbshtReceitas;
    QTabWidget* pgctrlReceitas;
    QWidget* tbshtReceita;
    QWidget* tbshtMedicamentos;
    QLineEdit* edtTpRec;
    QToolButton* spbtnPesqTpRec;
    QToolButton* spbtnCriaTipoRec;
    QLineEdit* edtNomeRec;
    // A stale value here cannot be noticed on the screen, so whatever clears or reloads the
    // visible prescription fields has to treat this one as well. The same goes for edtTpSubstMedic
    // among the medicine fields.
    QLineEdit* edtControleEspec;          // hidden
    QLineEdit* edtDtElab;
    QLineEdit* edtDtRetir;
    QLineEdit* edtValidade;
    QLineEdit* edtQtdRec;
    QPlainTextEdit* memObsvRec;
    QPushButton* btnInclReceita;
    QPushButton* btnExclReceita;
    QPushButton* btnDuplicaReceita;
    QPushButton* btnCopiar;
    QTableView* grdReceita;
    QTableView* grdMedicDistrib;
    QTableView* grdMedicAnter;
    QComboBox* cboxReceita;
    // Matched to the combo by position: the entry at index 2 has its code in cboxRecAux[2]. Both
    // have to be filled, cleared and reordered together. With nothing selected the combo's index
    // is -1, which must not be used to index this list.
    QStringList cboxRecAux;               // the codes of cboxReceita's entries
    QLineEdit* edtCodMedRec;
    QToolButton* spbtnPesqMedRec1;
    QToolButton* spbtnPesqMedRec2;
    QToolButton* spbtnCriaMedicRec1;
    QToolButton* spbtnCriaMedicRec2;
    QLineEdit* edtNomeMedRec;
    QLineEdit* edtTpSubstMedic;           // hidden
    QLineEdit* edtQtdMedic;
    QLineEdit* edtPosologia;
    QLineEdit* edtDias;
    QPushButton* btnInclMedic;
    QPushButton* btnExclMedic;
    QTableView* grdMedicam;
    QPushButton* btnImprRec_Simpl;
    QPushButton* btnImprRec_Contr;
    QMenu* popupRec_Simpl;
    QMenu* popupRec_Contr;
    QString OrigemMedicamento = QStringLiteral("M");   // "M" SUS register, "X" non-SUS
    // Certificates.
    QWidget* tbshtAtestados;
    QLineEdit* edtAtestDoenca;
    QPlainTextEdit* memAteTratam;
    QPushButton* btnMontaTrat;
    QPushButton* btnImprTrat;
    QMenu* popAtestTrat;
    QLineEdit* edtAtestDias;
    QPlainTextEdit* memAteCompar;
    QPushButton* btnMontaComp;
    QPushButton* btnImprComp;
    QMenu* popAtestRepouso;
    QPushButton* btnImprPront;
    QMenu* popupProntuario;
    QMenu* popupRecExame;
    // Allergies and diseases, family, programs.
    QWidget* tbshtAlergias;
    QLineEdit* edtCodMedic;
    QToolButton* spbtnPesqMedic;
    QToolButton* spbtnCriaMedic;
    QLineEdit* edt_medicamento;
    QPushButton* btnInclAlergia;
    QPushButton* btnExclAlergia;
    QTableView* grdPacientesAle;
    QLineEdit* edtCodDoenca;
    QToolButton* spbtnPesqDoenca;
    QToolButton* spbtnCriaDoenca;
    QLineEdit* edt_doencas;
    QPushButton* btnInclDoenca;
    QPushButton* btnExclDoenca;
    QTableView* grdPacientesDoe;
    QWidget* tbshtFamilia;
    QTableView* grdFamilia;
    QLineEdit* edtMicroArea;
    QLineEdit* edtAgenteSaude;
    QPlainTextEdit* memProntFam;
    QWidget* tbshtProgramas;
    QTableView* grdProgramas;
    QTableView* grdContinuos;
    // Primary care (e-SUS AB).
    QWidget* tbshtAtencaoBasica;
    QTabWidget* pgctrlAtencaoBasica;
    QWidget* tbshtAtendIndividual;
    QWidget* tbshtAtendOdonto;
    QWidget* tbshtGestacao;
    QComboBox* dblcLocalAtend;
    QComboBox* dblcTipoAtendAB;
    QComboBox* dblcbEquipe;
    QComboBox* dblcCiap2_1;
    QComboBox* dblcCiap2_2;
    QToolButton* sbtPesq;
    QToolButton* sbtPesqCiap2_2;
    QLineEdit* dblcCid10;                 // hidden with its search
    QToolButton* sbtPesqCid;
    QComboBox* dblcTipoConsOdonto;
    QCheckBox* chkFornecEscova;
    QCheckBox* chkFornecCreme;
    QCheckBox* chkFornecFio;
    QLineEdit* edtDUM;
    QLineEdit* edtIdadeGestacional;
    QLineEdit* edtGestasPrevias;
    QLineEdit* edtPartos;
    // A combo box in spite of its prefix: the choice is read through currentIndex(), which is -1
    // while nothing is selected.
    QComboBox* rgAleitamento;
    QTableView* grdCondAvaliada;
    QTableView* grdCondutaAtend;
    QTableView* grdCondutaOdonto;
    QTableView* grdVigilancia;
    QToolButton *sbtnAddCondAvaliada, *sbtnDelCondAvaliada, *sbtnAddCondutaAtend, *sbtnDelCondutaAtend;
    QToolButton *sbtnAddCondutaAtendOdonto, *sbtnDelCondutaAtendOdonto, *sbtnAddVigilanciaSaudeBucal,
        *sbtnDelVigilanciaSaudeBucal;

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
    // The 30 holds until another value is assigned, so code that runs before the setting is read
    // works with 30 days.
    int DiasConsulta = 30;               // FAA_Consulta
    bool ValidarConfigUser = true;
    bool ProntuarioDiscriminado = false;
    bool IntegracaoEsus = false;
    QString RegistroProfissional, OrgaoProfissional, CNSProfissional;
    // As QVariant these can hold no code at all, which differs from a code of 0. Test isNull()
    // before converting, since toLongLong() turns an empty QVariant into 0 and the difference is
    // lost.
    QVariant CodAtestadoTrat, CodAtestadoComp;

    // The FAA print of the FAA printing; until it is there the window says
    // that it is missing.
    static inline std::function<void(qint64 faa, qint64 medico, qint64 enfermeiro, qint64 unidade, qint64 paciente)>
        ImprimeFAA;

    // --- operations
    void FormShow(QObject* Sender) override;
    // Action is a non-const reference: what the handler assigns to it goes back to the caller,
    // which can then act on it.
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    // With override, as on FormShow and FormClose, a signature that no longer matches the base
    // class stops the build. Without it the method would become a separate one and calls through
    // the base would miss it.
    bool SalvaPendencias(bool Pergunta) override;
    // True when the FAA's patient is deceased (flag or date of death).
    bool FAAPacienteFalecido(const QVariant& faa) const;
    // salvaAntes has no default, so each caller has to decide whether the work in hand is saved
    // before the window starts over.
    void NovaConsulta(bool salvaAntes);
    void CarregaConsulta();
    void CarregaAtestados();
    void CarregaProntuariosAnteriores();
    void CarregaMotivosAnteriores();
    void LimpaTela();
    void LimpaProntuarioDiscriminado();
    void DefineCompetencia();
    void ConfiguraTriagem();
    // Table first, key field second. Both are plain strings, so the compiler does not notice when
    // they are swapped.
    void AjustaGenerator(const QString& tabela, const QString& campoChave);
    bool ValidaProfissional();
    bool ValidaProfCompartilhado();
    // The sense is negative: true means that the professional is refused. A condition copied from
    // ValidaProfissional(), where true is the good answer, has to be inverted.
    bool ProfissionalNaoPermitido(const QString& codigo) const;
    void DefineCBOProcedimento();
    void ReabreConsultas();
    void MostraNomeCID();
    void PreparaRecepcao();
    // A qint64 has no null state, unlike the QVariant that FAAPacienteFalecido() takes, so the
    // lack of a patient can show only as a number.
    qint64 Paciente() const;
    // Prescriptions.
    void CarregaListaReceitas();
    void CarregaReceitasAnteriores();
    void ImprimeReceita(int tipo);
    bool GravaAntesDeImprimir();
    void ImprimeReceitaSimples();
    void ImprimeReceitaControlada();
    // Primary care.
    bool ValidaAtencaoBasica();
    bool ProfissionalOdontologo(const QString& codigo) const;
    void AtualizaEquipes();
    void AdicionaCondicoesAvaliadas();
    void AdicionaCondutasAtendimento();
    void AdicionaCondutasOdonto();
    void AdicionaVigilanciaSaudeBucal();
    // The dataset is a parameter so that one routine can serve several item lists; the caller
    // decides which list loses its item.
    void ExcluiItemLista(TClientDataSet* lista);
    // The combo box passed in tells the search which of the two CIAP2 fields it works for,
    // dblcCiap2_1 or dblcCiap2_2.
    void PesquisaCIAP2(QComboBox* caixa);
    // Hands back the SQL as text, leaving its use to the caller. montaListaEsus() takes such a
    // text in its sql parameter.
    QString MontaSQLCondicoesAvaliadas() const;

    // --- handlers
    void edtCodDoutorExit();
    // The handlers are ordinary methods, not declared under "slots". A connection has to use a
    // member function pointer or a lambda; the string form with SLOT() would compile but fail to
    // connect at run time.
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
    void spbtnPesqCBOClick();
    void spbtnPesqProcedClick();
    void spbtnPesqServicoClick();
    void spbtnPesqClassClick();
    void spbtnPesqCID2Click();
    // Exams
    void rbtExameClick();
    void btnIncExameClick();
    void btnExcExameClick();
    void btnImprimeReqExameClick();
    // Prescriptions
    void edtTpRecExit();
    void spbtnPesqTpRecClick();
    void spbtnCriaTipoRecClick();
    void edtDtElabEnter();
    // Unlike the other exit handlers it returns a bool, so code that calls it directly can learn
    // the outcome and stop before going on.
    bool edtDtElabExit();
    void edtDtRetirEnter();
    void edtValidadeEnter();
    void edtValidadeExit();
    void edtQtdRecEnter();
    void edtQtdRecExit();
    void btnInclReceitaClick();
    void btnExclReceitaClick();
    void btnDuplicaReceitaClick();
    void btnCopiarClick();
    void grdMedicDistribCellClick();
    // Tied to a dataset and not to a widget: an AfterOpen handler runs after each opening, so its
    // work is repeated when cdsRecAnter is closed and opened again.
    void cdsRecAnterAfterOpen();
    void cboxReceitaClick();
    void edtCodMedRecExit();
    void spbtnPesqMedRec1Click();
    void spbtnPesqMedRec2Click();
    void spbtnCriaMedicRec1Click();
    void spbtnCriaMedicRec2Click();
    void btnInclMedicClick();
    void btnExclMedicClick();
    void grdMedicamCellClick();
    void btnImprRec_SimplClick();
    void btnImprRec_ContrClick();
    // Certificates and record print
    void btnMontaTratClick();
    void btnMontaCompClick();
    void btnImprTratClick();
    void btnImprCompClick();
    void btnImprProntClick();
    // The generator's documents in the print buttons' popups
    void popAtestTratPopup();
    void popAtestRepousoPopup();
    void popupProntuarioPopup();
    void popupRec_SimplPopup();
    void popupRec_ContrPopup();
    void popupRecExamePopup();
    // Allergies, diseases, family
    void edtCodMedicExit();
    void edtCodDoencaExit();
    void spbtnPesqMedicClick();
    void spbtnPesqDoencaClick();
    void spbtnCriaMedicClick();
    void spbtnCriaDoencaClick();
    void btnInclAlergiaClick();
    void btnExclAlergiaClick();
    void btnInclDoencaClick();
    void btnExclDoencaClick();
    void grdFamiliaColEnter();
    // Primary care
    void sbtPesqCidClick();
    void sbtPesqClick();
    void sbtPesqCiap2_2Click();
    void sbtnAddCondAvaliadaClick();
    void sbtnAddCondutaAtendClick();
    void sbtnAddCondutaAtendOdontoClick();
    void sbtnAddVigilanciaSaudeBucalClick();
    void sbtnDelCondAvaliadaClick();
    void sbtnDelCondutaAtendClick();
    void sbtnDelCondutaAtendOdontoClick();
    void sbtnDelVigilanciaSaudeBucalClick();
    void edtDUMExit();
    void edtIdadeGestacionalExit();
    void tbshtAtencaoBasicaShow();

protected:
    // Receives the events of objects on which this window was installed as a filter. Returning
    // true swallows the event and the watched widget does not see it, so events that are merely
    // observed must still go on to the base class or return false.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void montaReceitas();
    void montaAtestados();
    void montaClinica();
    void montaAtencaoBasica();
    void abreListasPaciente();
    void mostraMedicamentosDaReceita();
    // The values come without field names, so their position alone gives them meaning. A change in
    // their order or number has to be made in the callers and in the body together.
    void insereReceita(const QVariantList& valores);
    // Shared builder for the item lists, with the differences passed in. titulo, sql and campoItem
    // are three strings in a row, so swapped arguments still compile. condicoes selects the
    // variant for evaluated conditions.
    void montaListaEsus(TClientDataSet* lista, const QString& titulo, const QString& sql, const QString& campoItem,
                        bool condicoes);
    void preencheCombosEsus();
    bool temMedicExtra() const;
    QString m_equipesChave;
    int m_c1Contados = 0;
    void criaDataSets();
    void abreFilhos();
    // Counterpart of abreFilhos(). The child rows belong to one consultation, so a change of
    // consultation needs both calls, closing first; otherwise rows of the previous one could stay
    // on the screen.
    void fechaFilhos();
    void focaProntuario();
    // Body mass index is weight in kilograms over height in metres squared: 70 kg and 1.75 m give
    // 70 / 3.0625, about 22.9. A height of 175 taken in centimetres would give about 0.002, and a
    // height of zero has no result.
    void calculaIMC();
    // The direction travels as text and not as an enum, so the compiler accepts any string and a
    // mistyped letter shows up only at run time.
    void navega(const QString& letra);
    // The consultation of the list with that code (or, the first in the
    // list's order, of that FAA) made current and read.
    bool localizaConsulta(qint64 cod);
    // Takes the FAA's number, not the consultation's code. Both are qint64, so passing one to the
    // other lookup compiles and may land on an unrelated consultation. The result has to be tested
    // before the current consultation is used.
    bool localizaConsultaDaFAA(qint64 faa);
    // The list as the dataset of every consultation said it: empty, the new
    // consultation in hand aside.
    bool listaVazia() const;
    // Sole owner of the list, which is freed with the window. Members are destroyed before the
    // QWidget base deletes its child widgets, so a child must not use the list in its own
    // destructor.
    std::unique_ptr<TListaChaves> m_consultas;
    void competenciaProcedimentos();
    QString valorConfig(const QString& nome) const;
    // Texts of the three code fields as they stood on entry, to compare on exit. A field entered
    // with 120 and left with 120 has not changed, while 120 turned into 125 has.
    QString m_codConsEntrada, m_codFAAEntrada, m_codDoutorEntrada;
    bool m_saidaDoFAA = false;
    // Guards against re-entry: a message or search window opened by an exit handler moves the
    // focus, which can set off another exit before the first has ended. It has to return to false
    // on every way out of the handler, early returns included.
    bool m_saindo = false;   // an exit handler of a field is running
    // The models start as null, so code that can run before they are created is able to test for
    // that.
    TDataSetModel* m_modeloProced = nullptr;
    TDataSetModel* m_modeloExames = nullptr;
    // The word "class" also declares the type, at namespace level and not nested in this window.
    // It is incomplete here, so its full definition must come before any code that creates, calls
    // or deletes the model.
    class TModeloMedicamentos* m_modeloMedicam = nullptr;
    // Cached answer of temMedicExtra(), with -1 for "not asked yet", a third state that a bool
    // could not hold. It is mutable because that method is const. Compare it with 0 or 1
    // explicitly: as a plain condition, -1 counts as true. Once filled, it has to go back to -1
    // for the question to be asked again.
    mutable int m_temMedicExtra = -1;
};
