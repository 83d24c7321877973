// "Recepção / Atendimento / FAA": the reception of a patient at a health
// unit. One FAA is one ATENDNOVO row with its procedures (ATPROCEDNOVO) and
// its four primary-care item lists; the window keeps the recent FAAs of the
// user's units, starts a new one after every save, and is driven by other
// windows (the day agenda, the patient register, the flow panel) through its
// public operations and controls.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>
#include <QTime>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QPainter;
class QStyleOptionViewItem;
class QModelIndex;
class DbTransaction;
class TDataSetModel;
class TDBDateEdit;
namespace TRecepcaoRegras {
enum class TControleEsus;
}

// What the FAA print receives from the reception.
struct TImpressaoFAA {
    QString Faa, Medico, Enfermeiro;
    bool Visualiza = false;
    QString Convenio;     // the agreement combo's text
    QString Modelo;       // model override ("" = the configured one)
    QString Unidade, Paciente;
};

class TfrmRecepcao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRecepcao(QWidget* parent = nullptr);
    ~TfrmRecepcao() override;

    // The FAA print; it does nothing until the printing of FAAs is installed.
    static inline std::function<void(const TImpressaoFAA&)> ImprimeFAA;
    // Tests: runs when the delete mode's window is shown and its deletion
    // did not close it.
    static inline std::function<void(TfrmRecepcao&)> AoExibirExclusao;
    // The FAA list's select, before its conditions (the benchmark times it).
    static QString SqlListaFAA();

    // --- datasets
    TClientDataSet* cdsAtendNovo;          // the FAA list; its current row is the FAA on screen
    TClientDataSet* cdsProcMed;            // procedures of the consultation professional
    TClientDataSet* cdsProcEnf;            // procedures of the nursing professional
    TClientDataSet* cdsCondAvaliada;       // ATENDNOVO_CONDICAO_AVALIADA
    TClientDataSet* cdsCondutaAtend;       // ATENDNOVO_CONDUTA_ATEND
    TClientDataSet* cdsCondutaOdonto;      // ATENDNOVO_CONDUTA_ATEND_ODONTO
    TClientDataSet* cdsVigilancia;         // ATENDNOVO_VIGILANC_SAUDE_BUCAL
    TClientDataSet* cdsLocalAtend;         // lookups (Tag 3)
    TClientDataSet* cdsTipoAtendAB;
    TClientDataSet* cdsTipoConsOdonto;
    TClientDataSet* cdsCiap2;
    TClientDataSet* cdsCid10;
    TClientDataSet* cdsEquipe;
    TClientDataSet* cdsConvenios;
    TClientDataSet* cdsProgramas;

    // --- top row
    QLineEdit* dbedtCodigo;
    QToolButton* SpdPesquisaFaa;
    QPushButton* BtnFirst;
    QPushButton* BtnPrior;
    QPushButton* BtnNext;
    QPushButton* BtnLast;
    TDBDateEdit* dbedtDataFAA;
    QLineEdit* dbedtHora;
    QLineEdit* edtDiaSemana;
    QCheckBox* dbchkPlantao;
    QLineEdit* dbedtCodUnid;      // hidden
    QLineEdit* dbedtNomeUnid;     // hidden

    // --- FAA box
    QGroupBox* gbxFAA;
    QComboBox* cboxTipoAtend;
    QComboBox* cboxCarater;
    QComboBox* cboxConvenios;
    QStringList CodigosConvenios;  // the hidden list of codes, same positions
    QComboBox* dblcbEquipe;
    QPlainTextEdit* dbmemMotivo;
    QToolButton* spbtnPesqMotivo;
    QToolButton* spbtnCriaMotivo;
    QGroupBox* gbxMed;
    QLineEdit* dbedtCodMed;
    QToolButton* spbtnPesqMed;
    QLineEdit* edtNomeMed;
    QLineEdit* edtCboMed;         // hidden
    QTableView* dbgrdProcMed;
    QGroupBox* gbxEnf;
    QLineEdit* dbedtCodEnf;
    QToolButton* spbtnPesqEnf;
    QLineEdit* edtNomeEnf;
    QLineEdit* edtCboEnf;         // hidden
    QTableView* dbgrdProcEnf;
    QGroupBox* gbxObs;
    QPlainTextEdit* dbmemObsPaciente;
    QGroupBox* gbxProgramas;
    QTableView* dbgrdProgramas;
    QGroupBox* gbxPaciente;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QToolButton* sbtCadPaciente;
    QLineEdit* dbedtNomePac;
    QLineEdit* dbedtNascimento;
    QLineEdit* edtIdade;
    QLineEdit* edtSexo;
    QLineEdit* dbedtCartaoSus;
    QLineEdit* dbedtProntuario;
    QLabel* lblCategoria;

    // --- primary-care panel
    QGroupBox* gbxEsus;
    QLabel* lblLocalAtend;
    QComboBox* dblcbLocalAtend;
    QLabel* lblTipoAtendAB;
    QComboBox* dblcbTipoAtendAB;
    QTabWidget* pgcEsus;
    QWidget* tsIndividual;
    QWidget* tsOdonto;
    QTableView* dbgrdCondAvaliada;
    QToolButton* sbtnAddCondAvaliada;
    QToolButton* sbtnDelCondAvaliada;
    QTableView* dbgrdCondutaAtend;
    QToolButton* sbtnAddCondutaAtend;
    QToolButton* sbtnDelCondutaAtend;
    QComboBox* dblcbCiap2_01;
    QToolButton* sbtPesq;
    QComboBox* dblcbCiap2_02;
    QToolButton* sbtPesqCiap2_2;
    QComboBox* dblcbCid10;
    QToolButton* sbtPesqCid;
    QComboBox* dblcbTipoConsOdonto;
    QCheckBox* dbchkEscova;
    QCheckBox* dbchkCreme;
    QCheckBox* dbchkFio;
    QTableView* dbgrdVigilancia;
    QToolButton* sbtnAddVigilanciaSaudeBucal;
    QToolButton* sbtnDelVigilanciaSaudeBucal;
    QTableView* dbgrdCondutaOdonto;
    QToolButton* sbtnAddCondutaAtendOdonto;
    QToolButton* sbtnDelCondutaAtendOdonto;

    // --- vital signs
    QGroupBox* gbxTriagem;
    QLineEdit* dbedtPressao1;
    QLineEdit* dbedtPressao2;
    QLineEdit* dbedtAltura;
    QLineEdit* dbedtPeso;
    QLineEdit* dbedtHgt;
    QLineEdit* dbedtTemp;
    QLineEdit* dbedtCintura;
    QLineEdit* edtIMC;
    QLineEdit* dbedtPrandial;
    QLineEdit* dbedtSaturacao;
    QPushButton* btnGrafico;

    // --- bottom row
    QCheckBox* ChkImprimeFAA;
    QLineEdit* edtModeloFAA;
    QPushButton* btnHistorAtend;
    QPushButton* btnHistorAgend;
    QPushButton* btnImprimir;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    // The save button's action: btnGravarClick unless a caller (the day
    // agenda) puts its own.
    std::function<void()> AcaoGravar;
    // Writes of a caller that go into the FAA's own save transaction (see
    // TGravacaoFAA::NaMesmaTransacao).
    std::function<bool(DbTransaction&, qint64)> GravaNaTransacaoFAA;

    // --- state
    bool ModoUnicaFAA = false;
    qint64 CodFAAExclusao = 0;
    bool Gravou = false;
    bool FiltraUsuario = false;
    int DiasConsulta = 30, DiasAltera = 7, DiasExclui = 1;
    QTime HoraInicio, HoraFim;
    QString IntegracaoEsus, ValidaInfoEsus;
    QString MedSugerido, EnfSugerido;
    QString SexoLetra;
    int ResultadoModal = 0;        // 1 OK, 11 closed without deleting (delete mode)

    // --- record, list and new FAA
    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void AbreLista();
    Q_INVOKABLE void NovaFAA();
    void cdsAtendNovoAfterScroll();
    void cdsAtendNovoBeforePost();
    void dspAtendNovoBeforeUpdateRecord(TClientDataSet& ds, const TDeltaRecord& delta);
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void SpdPesquisaFaaClick();
    void BtnFirstClick();
    void BtnPriorClick();
    void BtnNextClick();
    void BtnLastClick();
    Q_INVOKABLE void dbedtCodPacExit();
    void dbedtDataFAAExit();
    void cboxTipoAtendClick();
    bool ValidaCampos();
    bool ValidaCadastroPaciente(const QString& paciente);

    // --- save and buttons
    bool SalvaPendencias(bool Pergunta) override;
    void btnGravarClick();
    void btnImprimirClick();
    void btnCancelarClick();
    void CancelaFAA();
    void btnFecharClick();
    void ChkImprimeFAAClick();

    // --- deletion and delete mode
    void btnExcluirClick();
    void ExcluiAtendimento();
    Q_INVOKABLE void WMExcluiAoAbrir();
    // Opens the reception modally in delete mode on FAA code; true when the
    // FAA was deleted. Inside a caller's transaction (transacao) the
    // deletion neither commits nor rolls back.
    static bool ExcluiFAA(qint64 code, QWidget* owner, DbTransaction* transacao = nullptr);
    DbTransaction* TransacaoExclusao = nullptr;

    // --- professionals, team and procedures
    Q_INVOKABLE void dbedtCodMedExit();
    Q_INVOKABLE void dbedtCodEnfExit();
    void CarregaProfissional(TClientDataSet* lista, QLineEdit* codigo, const QString& tipo, QLineEdit* cbo,
                             QLineEdit* nome);
    bool ProfissionalDaUnidade(const QString& unidade, const QString& profissional, const QString& tipo);
    void spbtnPesqMedClick();
    void spbtnPesqEnfClick();
    void SugereProfissionais();
    void AtualizaEquipes();
    void ValidaProfissionalEquipe();
    void dblcbEquipeEnter();
    void dblcbEquipeDropDown();
    void dbgrdProcMedCellClick(int coluna);
    void dbgrdProcEnfCellClick(int coluna);
    // The "Ok" column: the mark picture in place of "S" and "N".
    void dbgrdProcMedDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    void dbgrdProcEnfDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    bool ValidaIdadeSexoProcedimentos();
    bool ProcessaProcedMedico(bool somenteVerifica);
    bool ProcessaProcedEnfermagem(bool somenteVerifica);

    // --- primary care
    void ConfiguraEsus();
    void AjustaLayoutEsus();
    void AbreListasEsus();
    void FiltraPorSexo(const QString& sexo);
    void SolicitaSelecaoAba();
    Q_INVOKABLE void WMSelecionaAba();
    bool ProfissionalOdontologo();
    void AdicionaCondicaoAvaliada();
    void AdicionaCondutaAtend();
    void AdicionaCondutaOdonto();
    void AdicionaVigilanciaSaudeBucal();
    void ExcluiItemLista(TClientDataSet* lista);
    void sbtPesqCidClick();
    void PesquisaCiap2(QComboBox* combo);
    bool ValidaAtencaoBasica();

    // --- reason, agreement, vital signs, unit, patient context
    void CarregaConvenios(const QString& paciente);
    void cboxConveniosClick();
    void CompletaMotivo();
    void spbtnPesqMotivoClick();
    void spbtnCriaMotivoClick();
    void FocaMotivo();
    void dbedtPesoExit();
    void dbedtAlturaExit();
    void btnGraficoClick();
    Q_INVOKABLE void dbedtCodUnidExit();
    void spbtnPesqPacClick();
    void spbtnCriaPacClick();
    void sbtCadPacienteClick();
    void AbreProgramas();
    void btnHistorAtendClick();
    void btnHistorAgendClick();

    // F11: the patient's attendance history.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void montaTela();
    void montaEsus();
    void conecta();
    void FormCreate();
    void mostraIMC();
    void mostraPaciente();
    void destacaSexoIndefinido();
    bool marcasAlteradas();
    bool semAlteracaoPendente();
    void restauraGravado();
    QString valor(const char* campo) const;
    QDate dataSessao() const;
    bool emEdicao() const;
    bool novaFAA() const;
    void marcaProcedimento(TClientDataSet* lista, int coluna);
    void desenhaMarca(TClientDataSet* lista, QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index);
    void instalaMarcas();
    bool processaProcedimentos(TClientDataSet* lista, const QString& campo, bool somenteVerifica);
    void preencheCombo(QComboBox* combo, TClientDataSet* ds, const QString& campoCodigo, const QString& campoTexto,
                       const char* campoFaa);
    void abreLookup(TClientDataSet* ds, const QString& sql, const QVariantList& params = {});
    void adicionaItens(TClientDataSet* lista, const QString& campoItem, const QStringList& escolhidos, int colunas);
    void mostraFalhaEsus(TRecepcaoRegras::TControleEsus controle, const QString& texto);
    void editaFAA();
    bool m_equipeRecusada = false;   // the team guard refused on entering the combo
    bool em(QObject* watched, QWidget* w) const { return watched == static_cast<QObject*>(w); }

    QString m_codigoEntrada;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    bool m_codigoDigitado = false;
    bool m_entrandoPaciente = false;
    bool m_dataSaiuPorTab = false;
    QList<qint64> m_substituidos;              // stored professionals replaced in this edit
    QString m_obsOriginal;                     // patient notes as loaded
    QString m_equipeUnid, m_equipeProf, m_equipeCod;   // what the team list was opened with
    bool m_temServico = false;                 // the service tables exist
    bool m_carregando = false;
};
