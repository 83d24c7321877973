// "Cadastro de Profissionais": a professional (FUNCIONARIOS) with the
// activities per unit (FUNCESP), weekly schedules, their slots and exceptions
// (GRADE_HORARIO, FUNCHORA, FUNC_EXCESSAO), procedures (FUNCPROCED) and health
// teams (EQUIPE2). The lists are edited in memory on the tabs and written
// with the professional in one transaction.
#pragma once

#include "DataSet.h"
#include "UEscalaRegras.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QGroupBox;
class QSortFilterProxyModel;
class TDateEdit;
class TDataSetModel;

class TfrmServidor : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmServidor(QWidget* parent = nullptr);

    // --- professional
    QLineEdit* dbedtCod;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtCPRO;
    QLineEdit* dbedtCPF;
    QLineEdit* dbedtMail;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtPISPASEP;
    QLineEdit* dbedtCNS;
    QLineEdit* dbedtMatricula;
    QComboBox* cbUFRegistro;
    QGroupBox* gbRegistro;
    QCheckBox* chkAtivo;
    QLabel* lblInativo;
    QLineEdit* dbedtData;
    QCheckBox* chkLaudo;
    QTabWidget* pgcAbas;
    QWidget* tabAtividade;
    QWidget* tabEscala;
    QWidget* tabProcedimentos;
    QWidget* tabExcecao;
    QWidget* tabEquipes;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    // --- activities
    QLineEdit* edtCodUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* edtCodEsp;
    QLineEdit* edtNomeEsp;
    QLineEdit* edtCBO;
    QLineEdit* edtNomeCBO;
    QComboBox* cbVinculo;        // "V - Empregatício", "A - Autônomo"
    QLineEdit* edtValor;
    QCheckBox* chkAtSUS;
    QCheckBox* chkEspAtiva;
    QLineEdit* edtReg;
    QLineEdit* edtOrgao;
    QLineEdit* edtCHAmb;
    QLineEdit* edtCHHosp;
    QLineEdit* edtCHO;
    QPushButton* btnMaisAtiv;
    QPushButton* btnMenosAtiv;
    QTableView* grdAtividades;

    // --- schedule
    QComboBox* cbGradeEscala;
    TDateEdit* edtAdmissao;
    QLineEdit* edtCargaHoraria;
    QComboBox* cbDia;
    QCheckBox* chkPorPeriodo;
    QCheckBox* chkInativo;
    QLineEdit* edtTempo;
    QLineEdit* edtQuant;
    QLineEdit* edtHoraIni;
    QLineEdit* edtHoraFim;
    TDateEdit* edtDtIniEscala;
    TDateEdit* edtDtFimEscala;
    QComboBox* cbPrograma;
    QPushButton* btnMaisEscala;
    QPushButton* btnMenosEscala;
    QTableView* grdEscala;

    // --- exceptions
    QComboBox* cbGradeExcecao;
    TDateEdit* edtExcInicio;
    TDateEdit* edtExcFinal;
    QLineEdit* edtExcQtd;
    QPushButton* btnMaisExc;
    QPushButton* btnMenosExc;
    QTableView* grdExcecao;

    // --- procedures
    QComboBox* cbAtivProced;
    QLineEdit* edtProced;
    QLineEdit* edtNomeProced;
    QLineEdit* edtServico;
    QLineEdit* edtNomeServico;
    QLineEdit* edtClassif;
    QLineEdit* edtNomeClassif;
    QCheckBox* chkAutomatico;
    QPushButton* btnMaisProced;
    QPushButton* btnMenosProced;
    QTableView* grdProced;
    QLabel* lblNomeProcedCompleto;

    // --- teams
    QComboBox* cbUnidEquipe;
    QComboBox* cbEquipe;
    QCheckBox* chkPadrao;
    QPushButton* btnMaisEquipe;
    QPushButton* btnMenosEquipe;
    QTableView* grdEquipes;

    TClientDataSet* cdsServidor;
    TClientDataSet* cdsAtividades;
    TClientDataSet* cdsProcedimentos;
    TClientDataSet* cdsGrades;
    TClientDataSet* cdsExcecoes;
    TClientDataSet* cdsHorarios;
    TClientDataSet* cdsEquipes;

    bool SomenteLeitura = false;
    QString IntegracaoEsus;      // CONFIG.integracao_esus
    qint64 UnidadeCMI = 0;       // CONFIG.CMICODUPS

    // --- operations
    bool SalvaPendencias(bool Pergunta) override;
    bool ValidaPendencias();
    void NovoProfissional();
    void MostraProfissional();
    void CarregaAtividades();
    void MontaListaAtividades();
    void CarregaEscalas();
    void HabilitaAbas();
    void LimpaEdits();
    bool Ativo() const;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void dbedtCodEnter();
    void dbedtCodExit();
    void dbedtCPFExit();
    void dbedtCNSExit();
    void chkAtivoClick();
    void PesquisaProfissional();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();

    // activities
    void edtCodUnidExit();
    void edtCodEspExit();
    void edtCBOExit();
    void edtValorExit();
    void cbVinculoChange();
    void PesquisaUnidade();
    void PesquisaAtividade();
    void PesquisaCBO();
    void btnMaisAtivClick();
    void btnMenosAtivClick();
    void grdAtividadesDblClick();

    // schedule
    void cbGradeEscalaChange();
    void edtHoraIniExit();
    void edtHoraFimExit();
    void edtTempoExit();
    void edtQuantExit();
    void edtAdmissaoExit();
    void EntraValidadeEscala();
    void chkPorPeriodoClick();
    void IncluiHorario();
    void btnMenosEscalaClick();
    void grdEscalaDblClick();

    // exceptions
    void cbGradeExcecaoChange();
    void EntraExcInicio();
    void EntraExcFinal();
    void btnMaisExcClick();
    void btnMenosExcClick();
    void grdExcecaoDblClick();

    // procedures
    void PesquisaProcedimento();
    void PesquisaServico();
    void PesquisaClassificacao();
    void edtProcedExit();
    void EntraServico();
    void edtServicoExit();
    void EntraClassificacao();
    void edtClassifExit();
    void btnMaisProcedClick();
    void btnMenosProcedClick();
    void grdProcedDblClick();

    // teams
    void tabEquipesShow();
    void cbUnidEquipeChange();
    void btnMaisEquipeClick();
    void btnMenosEquipeClick();
    void grdEquipesDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaCadastro();
    void montaAbaAtividade();
    void montaAbaEscala();
    void montaAbaExcecao();
    void montaAbaProcedimentos();
    void montaAbaEquipes();
    void conectaListas();
    void editaProfissional();
    qint64 codigoProfissional() const;
    qint64 codigoDasListas() const;
    void atualizaGradeDeAtividade(qint64 unidade, qint64 especialidade, int chamb, const QString& ativo);
    void preencheCombosGrade();
    qint64 gradeEscolhida(QComboBox* combo) const;
    bool localizaGrade(qint64 cod);
    int cargaDaGrade(qint64 cod);
    void filtraPorGrade(QSortFilterProxyModel* filtro, qint64 grade);
    QVector<THorarioEscala> horariosDoProfissional() const;
    bool localizaLinha(TClientDataSet* ds, const std::function<bool(TClientDataSet&)>& achou);
    void excluiLinha(TClientDataSet* ds, int linha);
    bool trocaCodigoListas(const QVariant& novo);
    void erroGravacao(TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d);
    // Key of a new row of a list with a generator key (procedures, schedule
    // headers, slots, exceptions): the generator's next value the table does
    // not hold yet, so a generator left behind its table fails no save.
    qint64 ChaveNovaLista(TClientDataSet* ds);
    // The new rows whose key was found taken at the save take the next free one.
    void TrocaChavesOcupadas();
    void limpaAtividade();
    void limpaEscala();
    void limpaProcedimento();
    void carregaUnidadesEquipe();
    int competenciaServicos() const;

    TDataSetModel* dsAtividades = nullptr;
    TDataSetModel* dsHorarios = nullptr;
    TDataSetModel* dsExcecoes = nullptr;
    TDataSetModel* dsProcedimentos = nullptr;
    TDataSetModel* dsEquipes = nullptr;
    QSortFilterProxyModel* filtroHorarios = nullptr;
    QSortFilterProxyModel* filtroExcecoes = nullptr;

    // activity under edit: unit, speciality and professional of the row
    bool m_ativEmEdicao = false;
    qint64 m_ativUnid = 0, m_ativEsp = 0, m_ativFunc = 0;
    qint64 m_horarioEmEdicao = 0;      // FUNCHORA.CODIGO of the slot under edit
    qint64 m_excecaoEmEdicao = 0;      // FUNC_EXCESSAO.COD of the exception under edit
    qint64 m_procedEmEdicao = 0;       // FUNCPROCED.COD of the procedure under edit
    bool m_conflitoChave = false;
    QList<QPair<TClientDataSet*, int>> m_chavesOcupadas;   // list and row of an insert refused for its key
    bool m_gravando = false;
    bool m_erroMostrado = false;
    int m_indiceEntrada = -1;
    // The record's code and state when the code edit was entered.
    QString m_codEntrada;
    TDataSetState m_estadoCodEntrada = TDataSetState::dsBrowse;
    bool m_codEntrou = false;
};
