// "Histórico do Paciente": everything the system holds about one patient
// from a start date on, one tab per kind of data. It only reads; tabs and
// parts of tabs follow the user's blocked menu items.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QSet>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class TDataSetModel;

namespace HistoricoPaciente {
// The main menu's items (MenUsu.MMNOME) whose blocking hides parts of the
// history and of its report.
namespace Item {
inline const char* const Recepcao = "Recepo2";
inline const char* const Distribuicao = "SadasFennick1";
inline const char* const CentralMarcacao = "CentraldeMarcao1";
inline const char* const Agendamentos = "agendamentos";
inline const char* const AgendaMedica = "mniAgendar2";   // the doctor's bookings ("Agendar")
inline const char* const AgendaExame = "exame";
inline const char* const Transporte = "transporte";
inline const char* const Beneficios = "Benefcios1";
inline const char* const Familia = "Famlia1";
inline const char* const Vacinas = "Controle2";
inline const char* const Preventivo = "ExamePreventivo1";
inline const char* const Pacientes = "Pacientes1";
inline const char* const Consulta = "Atendimento2";
} // namespace Item
// Every item above.
QStringList ItensDoMenu();
inline const char* const kItemAgendaMedica = Item::AgendaMedica;
// The blocked menu items (MenUsu rows of permission 2) of a user.
QSet<QString> ItensBloqueados(const QString& usuario);
// The referral-centre rows of a patient after a date: the exam items of the
// bookings and the bookings that have a type, newest first. Binds the
// patient and the date twice (pac, data, pac, data).
QString SQLCentral(bool inclusiveData);
// Every consultation of a patient with its FAA's date and code and six
// record texts, newest FAA first (binds the patient).
QString SQLTodosProntuarios();
// "SIM", "NÃO" or "AGUARDANDO" for an attendance flag and its date.
QString TextoComparecimento(const QString& comparecimento, const QDate& data, const QDate& hoje);
// The record text of a consultation: its texts that are not empty and not
// just their own heading, each followed by a carriage return.
QString TextoProntuario(const QStringList& textos);
} // namespace HistoricoPaciente

class TfrmHistoricoPaciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmHistoricoPaciente(QWidget* parent = nullptr);

    // Patient and start date
    QLineEdit* edtCodPac;
    QToolButton* btnPesquisa;
    QLineEdit* edtNomePac;
    QLineEdit* mskDataInicio;
    QLineEdit* edtIndice;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    QTabWidget* pgcHistorico;

    // "Cadastrais"
    QWidget* tbshtPessoais;
    QLineEdit *edtEndereco, *edtBairro, *edtMunicipio, *edtDoador, *edtDoadorDesde, *edtCartaoSus, *edtFone,
        *edtCelular, *edtEmail, *edtNascimento, *edtIdade, *edtEscolaridade;
    QPlainTextEdit* mmoObservacao;

    // "Familiares"
    QWidget* tbshtFamilia;
    QTableView* dbgrdFamilia;
    TClientDataSet* cdsFamilia;

    // "Consulta / FAA"
    QWidget* tbshtConsultaFAA;
    QTableView* dbgrdAtendFAA;
    TClientDataSet* cdsAtendFAA;
    QLineEdit *dbedtPressao1, *dbedtPressao2, *dbedtAltura, *dbedtPeso, *dbedtHGT, *dbedtTemp, *dbedtCintura,
        *dbedtPrandial, *edtIMC;
    QTabWidget* pgcConsulta;
    QWidget* tbshtCons_Proced;
    QLineEdit* dbedtEnfermeiro;
    QLineEdit* dbedtMotivo;
    QPlainTextEdit* dbmmoTriagem;
    QTableView* dbgrdProcedimentos;
    TClientDataSet* cdsProcedimentos;
    QWidget* tbshtCons_Pront;
    QPlainTextEdit* mmoProntuario;
    QCheckBox* chkTodosPront;
    QPushButton* btnGrafico;

    // "Distribuição"
    QWidget* tbshtDistrib;
    QRadioButton* rbMedicamento;
    QRadioButton* rbMaterial;
    QTableView* dbgrdDistribuicao;
    TClientDataSet* cdsDistribuicao;
    QLineEdit *dbedtUsuario, *dbedtAlmoxarifado, *dbedtPrescritor, *dbedtObs;

    // "Agendamentos"
    QWidget* tbshtAgendam;
    QLabel* lblAgendamMedico;
    QTableView* dbgrdAgendamMedico;
    TClientDataSet* cdsAgendamMedico;
    QLabel* lblAgendamExame;
    QTableView* dbgrdAgendamExame;
    TClientDataSet* cdsAgendamExame;

    // "Central de Marcação"
    QWidget* tbshtCentral;
    QTableView* dbgrdCentral;
    TClientDataSet* cdsCentral;
    QLineEdit *dbedtConvenio, *dbedtLocal;
    QPlainTextEdit* dbmmoObsCentral;

    // "Transporte" with the benefits
    QWidget* tbshtTranBen;
    QLabel* lblTransporte;
    QTableView* dbgrdTransporte;
    TClientDataSet* cdsTransporte;
    QLineEdit *dbedtMotorista, *dbedtVeiculo;
    QTabWidget* pgcBeneficio;
    QWidget* tsBeneficio;
    QTableView* dbgrdBeneficio;
    TClientDataSet* cdsBeneficio;

    // "Vacinas"
    QWidget* tbshtVacinas;
    QTableWidget* stgrdVacina;

    // "Programa / Contínuo / Alergia / Doença"
    QWidget* tbshtProgDoe;
    QListWidget* lstProgramas;
    QListWidget* lstAlergias;
    QListWidget* lstDoencas;
    QTableView* dbgrdContinuo;
    TClientDataSet* cdsContinuo;

    // "Preventivo"
    QWidget* tbshtPreventivo;
    QTableView* dbgrdPreventivo;
    TClientDataSet* cdsPreventivo;
    QPlainTextEdit* dbmmoPront;

    // "Atestados/Receitas"
    QWidget* tbsAtestadoReceita;
    QTableView* dbgrdAtestado;
    TClientDataSet* cdsAtestado;
    QPlainTextEdit* dbmmoAtestado;
    QTableView* dbgrdReceita;
    TClientDataSet* cdsReceita;
    QTableView* dbgrdReceitaMed;
    TClientDataSet* cdsReceitaMed;

    // Patient code of the queries (-1 while none is given) and the blocks.
    qint64 CodigoPaciente = -1;
    bool PacientesBloqueado = false;
    QSet<QString> Bloqueados;

    void FormCreate();
    void FormShow(QObject* Sender) override;
    void FormClose() {}
    void edtCodPacExit();
    void edtCodPacKeyDown(int& Key);
    void btnPesquisaClick();
    void mskDataInicioExit();
    void tbshtPessoaisShow();
    void tbshtFamiliaShow();
    void tbshtConsultaFAAShow();
    void tbshtCons_ProcedShow();
    void tbshtCons_ProntShow();
    void tbshtDistribShow();
    void tbshtAgendamShow();
    void tbshtCentralShow();
    void tbshtTranBenShow();
    void tsBeneficioShow();
    void tbshtVacinasShow();
    void tbshtProgDoeShow();
    void tbshtPreventivoShow();
    void tbsAtestadoReceitaShow();
    void cdsAtendFAABeforeOpen();
    void cdsAtendFAAAfterScroll();
    void cdsDistribuicaoBeforeOpen();
    void cdsAgendamMedicoBeforeOpen();
    void cdsAgendamExameBeforeOpen();
    void cdsCentralBeforeOpen();
    void cdsTransporteBeforeOpen();
    void cdsBeneficioBeforeOpen();
    void cdsContinuoBeforeOpen();
    void cdsPreventivoBeforeOpen();
    void organiza_grid();
    void chkTodosProntClick();
    void rgTipoDistrClick();
    void btnGraficoClick();
    void btnImprimirClick();
    void btnFecharClick();
    // The record memo: every consultation of the patient, or the current FAA's.
    void MostraProntuario(bool todos);

    // The start date of the queries (a null date while it is not valid).
    QDate DataInicio() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void aplicaPermissoes();
    void recarregaAbaAtiva();
    void mostraAba(int indice);
    void escondeAba(QWidget* aba);
    void abreLista(TClientDataSet* ds);
    void preencheLista(QListWidget* lista, const QString& sql);
    void mostraReceita();
    QDate m_nascimento;
    bool m_pessoaisCarregados = false;
};
