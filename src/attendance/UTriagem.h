// "Triagem de Pacientes": the nursing staff complete an FAA the reception
// opened: vital signs, the doctor and the nurse, the attendance character,
// the triage times and note, the patient's observation and the procedures
// done at triage. The window never creates or deletes an FAA; it keeps the
// recent FAAs of the unit and saves an FAA with its procedures and the
// patient's observation in one transaction.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDBDateEdit;
class TDataSetModel;

class TfrmTriagem : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmTriagem(QWidget* parent = nullptr);
    ~TfrmTriagem() override;

    // The list's select, before its conditions (the benchmark times it).
    static QString SqlListaTriagem();

    // --- datasets
    TClientDataSet* cdsTriagem;      // the FAAs of the period; its current row is the FAA shown
    TClientDataSet* cdsProced;       // procedures of the FAA shown
    TDataSetModel* dsProced;

    // --- FAA and patient
    QLineEdit* edtNroFAA;
    QToolButton* spbtnPesqFAA;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    TDBDateEdit* dbedtData;
    QLineEdit* dbedtCodUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtFone;
    QLineEdit* edtNascimento;
    QLineEdit* edtIdade;
    QLineEdit* edtSexo;
    QLineEdit* dbedtAcompanhante;

    // --- vital signs
    QLineEdit* dbedtPressao1;
    QLineEdit* dbedtPressao2;
    QLineEdit* dbedtPeso;
    QLineEdit* edtIMC;
    QLineEdit* dbedtAltura;
    QLineEdit* dbedtHgt;
    QLineEdit* dbedtTemp;
    QLineEdit* dbedtCintura;
    QLineEdit* dbedtPrandial;
    QLineEdit* dbedtSaturacao;

    // --- professionals, character, times, notes
    QLineEdit* dbedtCodMedico;
    QToolButton* SpeedButton1;       // doctor search
    QLineEdit* edtNomeMedico;
    QLineEdit* dbedtMedCBO;
    QLineEdit* dbedtCodEnferm;
    QToolButton* SpeedButton2;       // nurse search
    QLineEdit* edtNomeEnferm;
    QLineEdit* dbedtEnfCBO;
    QComboBox* cboxCarater;
    QLineEdit* medtInicio;           // TRIAGEM_INIC
    QLineEdit* medtTermino;          // TRIAGEM_TERM
    QPlainTextEdit* dbmemObsTriagem;
    QPlainTextEdit* MemoObsPac;

    // --- procedure entry
    QLineEdit* edtCodServ;           // professional of the procedure
    QToolButton* spbtnPesqProf;
    QLineEdit* edtNomeServ;
    QLineEdit* edtCodCBO;
    QToolButton* spbtnPesqCBO;
    QLineEdit* edtDescCBO;
    QLineEdit* edtCodProced;
    QToolButton* spbtnPesqProced;
    QLineEdit* edtNomeProced;
    QLineEdit* edtCodServico;
    QToolButton* spbtnPesqServico;
    QLineEdit* edtDescServico;
    QLineEdit* edtCodClassificacao;
    QToolButton* spbtnPesqClassificacao;
    QLineEdit* edtDescClassificacao;
    QLineEdit* edtCodCID;
    QToolButton* spbtnPesqCID2;
    QLineEdit* edtDescCID;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgrdProced;
    QLineEdit* edtNomeProcedGrade;   // full name of the current procedure row

    // --- buttons
    QPushButton* btnGravar;
    QPushButton* btnFinalizar;
    QPushButton* btnCancelar;
    QPushButton* btnImprimirFAA;
    QPushButton* btnImprimirI;
    QPushButton* btnImprimirII;
    QMenu* ppmModeloII;
    QPushButton* btnGrafico;
    QPushButton* btnPressao;
    QPushButton* btnFechar;

    // --- state
    QString UltimaCompetencia;       // last service competence ("yyyymm")
    QString CompetenciaServico;      // competence of the procedure being typed
    bool PreencheProfissional = false;
    QString ObsPacienteCarregada;
    QString FAAEntrada;              // the FAA number the field held on entry
    int DiasConsulta = 30;
    bool ListaVazia = false;         // the window closed itself at opening
    QDate NascimentoPaciente;
    QString SexoPaciente;

    // --- opening, list and moves
    void FormShow(QObject* Sender) override;
    void cdsTriagemBeforeOpen();
    void cdsTriagemAfterScroll();
    void cdsTriagemBeforePost();
    void dspTriagemBeforeUpdateRecord(TClientDataSet& ds, const TDeltaRecord& delta);
    void edtNroFAAEnter();
    Q_INVOKABLE void edtNroFAAExit();
    void spbtnPesqFAAClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();

    // --- patient, unit, vital signs
    Q_INVOKABLE void dbedtCodPacExit();
    void spbtnPesqPacClick();
    void dbedtCodUnidExit();
    void dbedtPesoExit();
    void dbedtAlturaExit();

    // --- doctor, nurse, character
    Q_INVOKABLE void dbedtCodMedicoExit();
    Q_INVOKABLE void dbedtCodEnfermExit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void cboxCaraterClick();
    void MostraNomeProfissional(const QString& codigo, QLineEdit* nome);
    void AtualizaBotaoFinalizar();
    bool PossuiConsulta();
    // kind "MED" or "ENF"
    bool ValidaProfissionalTriagem(QLineEdit* codigo, QLineEdit* nome, const QString& tipo, QLineEdit* cbo);
    bool ProfissionalNaUnidade(const QString& unidade, const QString& codigo, const QString& tipo);

    // --- procedure entry
    void edtCodServEnter();
    void edtCodServExit();
    void spbtnPesqProfClick();
    void edtCodCBOEnter();
    void edtCodCBOExit();
    void spbtnPesqCBOClick();
    void edtCodProcedEnter();
    QString NomeProcedimentoIndividual(const QString& proced) const;
    bool edtCodProcedExit();
    void spbtnPesqProcedClick();
    void edtCodServicoEnter();
    void edtCodServicoChange();
    void edtCodServicoExit();
    void spbtnPesqServicoClick();
    void edtCodClassificacaoEnter();
    void edtCodClassificacaoExit();
    void spbtnPesqClassificacaoClick();
    void edtCodCIDExit();
    void spbtnPesqCID2Click();
    void btnMaisClick();
    void btnMenosClick();
    void cdsProcedAfterPost();
    void cdsProcedReconcileError(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);
    void LimpaProcedimento(bool comProfissional);

    // --- save, finish, cancel
    bool SalvaPendencias(bool Pergunta) override;
    void btnGravarClick();
    void btnFinalizarClick();
    void FinalizaAtendimento();
    void btnCancelarClick();
    void LimpaCampos();

    // --- prints and charts
    void btnImprimirFAAClick();
    void btnImprimirIClick();
    void btnImprimirIIClick();
    void ppmModeloIIPopup();
    void btnGraficoClick();
    void btnPressaoClick();
    void btnFecharClick();

    // The text of the chosen character (the triage sheet prints it).
    QString CaraterEscolhido() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreLista();
    void abreProcedimentos();
    void mostraPaciente();
    void mostraIMC();
    void mostraHorarios();
    bool gravaHorarios();
    bool verificaObrigatorios();
    bool alteracaoPendente() const;
    bool obsAlterada() const;
    bool unidadesPermitidas();
    bool gravaTudo(bool comObservacao);
    bool gravaSomenteObservacao();
    void editaFAA();
    void abreGrafico(const QString& nome);
    QString valor(const char* campo) const;
    QDate dataServidor() const;
    QString unidadeFAA() const;
    QString profissionalUnicoDoUsuario() const;
    bool emEdicao() const;
    bool em(QObject* watched, QWidget* w) const { return watched == static_cast<QObject*>(w); }

    bool m_carregando = false;
    bool m_horariosEditados = false;
    bool m_saindo = false;           // an exit handler is running
    bool m_telaLimpa = false;        // LimpaCampos emptied the screen
};
