// The reception window: layout, creation, the FAA list, the new FAA, the
// FAA-number field, navigation, the patient entry and the date exit.
#include "URecepcao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisaFaa.h"
#include "URecepcaoRegras.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRecepcao);

namespace {

// A combo that asks its window before its list opens.
class TComboAntesDeAbrir : public QComboBox {
public:
    using QComboBox::QComboBox;
    // When it is left unset, the list opens as in any combo.
    std::function<bool()> AntesDeAbrir;   // false keeps the list closed
    void showPopup() override
    {
        // showPopup is the one way in for mouse and keyboard alike, so the question is asked
        // however the list is opened.
        if (AntesDeAbrir && !AntesDeAbrir()) return;
        QComboBox::showPopup();
    }
};

// A field for showing values only: read-only, and out of the Tab order so that Enter and Tab go
// from one input to the next without stopping on it.
QLineEdit* exibicao(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Without a focus policy, clicking the button leaves the focus in the code field beside it, so the
// exit handling of that field does not run before the search opens.
QToolButton* botaoPesquisa(QWidget* parent, const char* nome, const QString& texto = QStringLiteral("..."))
{
    auto* b = botao<QToolButton>(parent, nome, texto);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The settings shared by the window's grids: whole rows, one at a time, nothing edited in place.
// The marks of the procedure grids are changed by the click and Space handlers instead.
QTableView* grade(QWidget* parent, const char* nome)
{
    auto* g = componente<QTableView>(parent, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);   // Tab leaves the grid for the next field
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

// Returns a layout without a parent; the caller must add it to another layout, which then owns it.
QHBoxLayout* linha(std::initializer_list<QWidget*> ws)
{
    auto* h = new QHBoxLayout;
    for (QWidget* w : ws) h->addWidget(w);
    return h;
}

// The FAA list: the record's columns with the patient, unit and
// professionals joined for display.
const char* const SqlLista =
    "select a.COD, a.PAC, a.DATA, a.HORA, a.COMP, a.UNID, a.USU, a.MOT, a.TIPOATEND_COD, a.CARATER_COD, "
    "a.CONVENIO_COD, a.MED, a.MED_CBO, a.ENFERM, a.ENFERM_CBO, a.COD_EQUIPE, a.PLANTAO, a.AGENDA, a.AGENDA_ODONTO, "
    "a.PRESSAO1, a.PRESSAO2, a.PESO, a.ALTURA, a.TEMP, a.HGT, a.CINTURA, a.PRANDIAL, a.SATURACAO, "
    "a.COD_LOCAL_ATEND, a.COD_TIPO_ATEND_AB, a.COD_TIPO_CONSULTA_ODONTO, a.CIAP2_01, a.CIAP2_02, a.CID10, "
    "a.FORNEC_ESCOVA_DENTAL, a.FORNEC_CREME_DENTAL, a.FORNEC_FIO_DENTAL, a.SIT, a.OBSV_TRIAGEM, "
    "p.NOME_PACIENTES, p.CODI_BAIRROS, p.CODI_CIDADES, p.CODI_RUAS, p.CODI_PAIS, p.NASC_PACIENTES, "
    "p.OBSE_PACIENTES, p.NMAE_PACIENTES, p.NUME_PACIENTES, p.NSUS, p.FONE_PACIENTES, p.SEXO_PACIENTES, p.FONE2, "
    "p.MATRIC, pa.NOME_PAIS, r.NOME_RUAS, c.NOME_CIDADES, b.NOME_BAIRROS, ups.NFAN, "
    "fm.NOME as MEDICO_NOME, fe.NOME as ENFERMEIRO_NOME "
    "from ATENDNOVO a "
    "inner join PACIENTES p on p.codi_pacientes = a.pac "
    "inner join UPS on ups.cod = a.unid "
    "left join FUNCIONARIOS fm on fm.COD = a.MED "
    "left join FUNCIONARIOS fe on fe.COD = a.ENFERM "
    "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
    "left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES "
    "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
    "left join PAISES pa on pa.CODI_PAIS = p.CODI_PAIS ";

// Joined columns: shown, never written to the FAA.
const char* const Juntadas[] = {"NOME_PACIENTES", "CODI_BAIRROS", "CODI_CIDADES", "CODI_RUAS", "CODI_PAIS",
                                "NASC_PACIENTES", "OBSE_PACIENTES", "NMAE_PACIENTES", "NUME_PACIENTES", "NSUS",
                                "FONE_PACIENTES", "SEXO_PACIENTES", "FONE2", "MATRIC", "NOME_PAIS", "NOME_RUAS",
                                "NOME_CIDADES", "NOME_BAIRROS", "NFAN", "MEDICO_NOME", "ENFERMEIRO_NOME"};

// Reads an hour that may carry seconds: "07:30:00" is cut to "07:30", and "7:30" is caught by the
// second format. Empty or unreadable text gives midnight, so the result is always a valid time.
QTime horaDe(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return QTime(0, 0);
    QTime h = QTime::fromString(t.left(5), QStringLiteral("hh:mm"));
    if (!h.isValid()) h = QTime::fromString(t.left(5), QStringLiteral("h:mm"));
    return h.isValid() ? h : QTime(0, 0);
}

} // namespace

// ---------------------------------------------------------------- creation

TfrmRecepcao::TfrmRecepcao(QWidget* parent) : TfrmCustomBase(parent)
{
    // TFrmPesquisaFaa recognises the reception by this object name and then leaves out scheduled
    // FAAs; do not change it alone.
    setObjectName(QStringLiteral("frmRecepcao"));
    setWindowTitle(QStringLiteral("Recepção / Atendimento / FAA"));
    // Every dataset is a child of the window, which frees it, and carries its name as object name.
    const auto cds = [this](const char* nome, int tag = 0) {
        auto* ds = new TClientDataSet(this, QLatin1String(nome));
        ds->setObjectName(QLatin1String(nome));
        ds->Tag = tag;
        return ds;
    };
    cdsAtendNovo = cds("cdsAtendNovo");
    cdsProcMed = cds("cdsProcMed");
    cdsProcEnf = cds("cdsProcEnf");
    cdsCondAvaliada = cds("cdsCondAvaliada");
    cdsCondutaAtend = cds("cdsCondutaAtend");
    cdsCondutaOdonto = cds("cdsCondutaOdonto");
    cdsVigilancia = cds("cdsVigilancia");
    cdsLocalAtend = cds("cdsLocalAtend", 3);
    cdsTipoAtendAB = cds("cdsTipoAtendAB", 3);
    cdsTipoConsOdonto = cds("cdsTipoConsOdonto", 3);
    cdsCiap2 = cds("cdsCiap2", 3);
    cdsCid10 = cds("cdsCid10", 3);
    cdsEquipe = cds("cdsEquipe", 3);
    cdsConvenios = cds("cdsConvenios", 3);
    cdsProgramas = cds("cdsProgramas", 3);
    // Connects in one pass the datasets created above; one created after this loop would have to
    // be connected separately.
    for (TClientDataSet* ds : findChildren<TClientDataSet*>()) ds->SetConnection(Conexao());
    // The order is fixed: conecta binds widgets that montaTela creates, and FormCreate fills the
    // combos and hides parts of a finished screen.
    montaTela();
    conecta();
    FormCreate();
}

TfrmRecepcao::~TfrmRecepcao() = default;

// Creates the widgets first and lays them out at the end. Qt's Tab chain starts from the order of
// creation, so moving a line here can change the order in which Tab and Enter visit the fields.
void TfrmRecepcao::montaTela()
{
    // top row
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(110);
    SpdPesquisaFaa = botaoPesquisa(this, "SpdPesquisaFaa");
    SpdPesquisaFaa->setToolTip(QStringLiteral("[F2]-Pesquisa FAA"));
    botoesNavegacao(this, BtnFirst, BtnPrior, BtnNext, BtnLast);
    dbedtDataFAA = componente<TDBDateEdit>(this, "dbedtDataFAA");
    dbedtHora = exibicao(this, "dbedtHora");
    dbedtHora->setMaximumWidth(60);
    edtDiaSemana = exibicao(this, "edtDiaSemana");
    edtDiaSemana->setAccessibleName(QStringLiteral("Dia da semana"));
    dbchkPlantao = botao<QCheckBox>(this, "dbchkPlantao", QStringLiteral("Plantão"));
    dbedtCodUnid = exibicao(this, "dbedtCodUnid");
    // The unit's code and name stay hidden but bound, so their values follow the current FAA.
    dbedtCodUnid->hide();
    dbedtNomeUnid = exibicao(this, "dbedtNomeUnid");
    dbedtNomeUnid->hide();

    // FAA box
    gbxFAA = new QGroupBox(this);
    gbxFAA->setObjectName(QStringLiteral("gbxFAA"));
    cboxTipoAtend = componente<QComboBox>(gbxFAA, "cboxTipoAtend");
    cboxCarater = componente<QComboBox>(gbxFAA, "cboxCarater");
    cboxConvenios = componente<QComboBox>(gbxFAA, "cboxConvenios");
    lblCategoria = componente<QLabel>(gbxFAA, "lblCategoria");
    auto* equipe = componente<TComboAntesDeAbrir>(gbxFAA, "dblcbEquipe");
    // Asks dblcbEquipeDropDown whether the list may open. That method refuses by raising EAbort,
    // which is turned into false here so that no exception leaves showPopup.
    equipe->AntesDeAbrir = [this] {
        // The refusal was already reported when the combo got the focus; this keeps the same click
        // from warning twice.
        if (m_equipeRecusada) return false;
        try {
            dblcbEquipeDropDown();
        } catch (const EAbort&) {
            return false;
        }
        return true;
    };
    dblcbEquipe = equipe;
    dbmemMotivo = componente<QPlainTextEdit>(gbxFAA, "dbmemMotivo");
    dbmemMotivo->setMaximumHeight(48);
    // Tab leaves the memo instead of inserting a tab character into the reason.
    dbmemMotivo->setTabChangesFocus(true);
    spbtnPesqMotivo = botaoPesquisa(gbxFAA, "spbtnPesqMotivo");
    spbtnPesqMotivo->setToolTip(QStringLiteral("[F2]-Pesquisa Motivo de Atendimento"));
    spbtnCriaMotivo = botaoPesquisa(gbxFAA, "spbtnCriaMotivo", QStringLiteral("+"));
    spbtnCriaMotivo->setToolTip(QStringLiteral("[F3]-Cadastro de Motivos de Atendimento"));

    // Builds the doctor's and the nurse's boxes from one pattern. The widgets come back through
    // the pointer references, so each call must be given the members of its own side: a mixed pair
    // would leave one member unset and overwrite another.
    const auto caixaProfissional = [this](const QString& titulo, const char* nomeBox, QLineEdit*& codigo,
                                          const char* nomeCodigo, QToolButton*& pesquisa, const char* nomePesquisa,
                                          QLineEdit*& nome, const char* nomeNome, QLineEdit*& cbo, const char* nomeCbo,
                                          QTableView*& gradeProc, const char* nomeGrade, const QString& dica) {
        auto* box = new QGroupBox(titulo, gbxFAA);
        box->setObjectName(QLatin1String(nomeBox));
        codigo = componente<QLineEdit>(box, nomeCodigo);
        codigo->setMaximumWidth(80);
        codigo->setToolTip(dica);
        pesquisa = botaoPesquisa(box, nomePesquisa);
        pesquisa->setToolTip(dica);
        nome = exibicao(box, nomeNome);
        cbo = exibicao(box, nomeCbo);
        // The CBO is held in the box without being shown.
        cbo->hide();
        gradeProc = grade(box, nomeGrade);
        auto* l = new QVBoxLayout(box);
        l->addLayout(linha({rotulo(QStringLiteral("Código:"), codigo, box), codigo, pesquisa, nome}));
        l->addWidget(gradeProc);
        return box;
    };
    gbxMed = caixaProfissional(QStringLiteral("  Profissional e procedimentos da CONSULTA  "), "gbxMed", dbedtCodMed,
                               "dbedtCodMed", spbtnPesqMed, "spbtnPesqMed", edtNomeMed, "edtNomeMed", edtCboMed,
                               "edtCboMed", dbgrdProcMed, "dbgrdProcMed",
                               QStringLiteral("[F2]-Pesquisa Profissional da Consulta (Ver CBO)"));
    gbxEnf = caixaProfissional(QStringLiteral("  Profissional e procedimentos de ENFERMAGEM  "), "gbxEnf", dbedtCodEnf,
                               "dbedtCodEnf", spbtnPesqEnf, "spbtnPesqEnf", edtNomeEnf, "edtNomeEnf", edtCboEnf,
                               "edtCboEnf", dbgrdProcEnf, "dbgrdProcEnf",
                               QStringLiteral("[F2]-Pesquisa Profissional da Enfermagem (Ver CBO)"));

    gbxObs = new QGroupBox(QStringLiteral("  Observações do Paciente  "), gbxFAA);
    gbxObs->setObjectName(QStringLiteral("gbxObs"));
    dbmemObsPaciente = componente<QPlainTextEdit>(gbxObs, "dbmemObsPaciente");
    dbmemObsPaciente->setMaximumHeight(60);
    dbmemObsPaciente->setTabChangesFocus(true);
    (new QVBoxLayout(gbxObs))->addWidget(dbmemObsPaciente);

    gbxProgramas = new QGroupBox(QStringLiteral("  Programas  "), gbxFAA);
    gbxProgramas->setObjectName(QStringLiteral("gbxProgramas"));
    dbgrdProgramas = grade(gbxProgramas, "dbgrdProgramas");
    dbgrdProgramas->setMaximumHeight(80);
    (new QVBoxLayout(gbxProgramas))->addWidget(dbgrdProgramas);

    gbxPaciente = new QGroupBox(QStringLiteral("Dados do Paciente"), gbxFAA);
    gbxPaciente->setObjectName(QStringLiteral("gbxPaciente"));
    dbedtCodPac = componente<QLineEdit>(gbxPaciente, "dbedtCodPac");
    dbedtCodPac->setMaximumWidth(90);
    spbtnPesqPac = botaoPesquisa(gbxPaciente, "spbtnPesqPac");
    spbtnPesqPac->setToolTip(QStringLiteral("[F2]-Pesquisa de Pacientes"));
    spbtnCriaPac = botaoPesquisa(gbxPaciente, "spbtnCriaPac", QStringLiteral("+"));
    spbtnCriaPac->setToolTip(QStringLiteral("[F3]-Cadastro completo de Pacientes"));
    sbtCadPaciente = botaoPesquisa(gbxPaciente, "sbtCadPaciente", QStringLiteral("S"));
    sbtCadPaciente->setToolTip(QStringLiteral("[F6]-Cadastro simplificado de Pacientes"));
    dbedtNomePac = exibicao(gbxPaciente, "dbedtNomePac");
    dbedtNascimento = exibicao(gbxPaciente, "dbedtNascimento");
    edtIdade = exibicao(gbxPaciente, "edtIdade");
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    edtSexo = exibicao(gbxPaciente, "edtSexo");
    edtSexo->setAccessibleName(QStringLiteral("Sexo"));
    dbedtCartaoSus = exibicao(gbxPaciente, "dbedtCartaoSus");
    dbedtProntuario = componente<QLineEdit>(gbxPaciente, "dbedtProntuario");
    // Longer typing in the record number is cut off at 30 characters.
    dbedtProntuario->setMaxLength(30);
    {
        auto* g = new QGridLayout(gbxPaciente);
        g->addWidget(rotulo(QStringLiteral("Paciente:"), dbedtCodPac, gbxPaciente), 0, 0);
        g->addLayout(linha({dbedtCodPac, spbtnPesqPac, spbtnCriaPac, sbtCadPaciente, dbedtNomePac}), 0, 1, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Nascimento:"), dbedtNascimento, gbxPaciente), 1, 0);
        g->addLayout(linha({dbedtNascimento, edtIdade, edtSexo}), 1, 1, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Número Cartão SUS:"), dbedtCartaoSus, gbxPaciente), 2, 0);
        g->addWidget(dbedtCartaoSus, 2, 1);
        g->addWidget(rotulo(QStringLiteral("Prontuário:"), dbedtProntuario, gbxPaciente), 2, 2);
        g->addWidget(dbedtProntuario, 2, 3);
        // lblCategoria was created in gbxFAA; adding it to this grid makes gbxPaciente its parent.
        g->addWidget(lblCategoria, 3, 1, 1, 3);
    }

    // Must run before the layout below, which places gbxEsus, and before conecta, which binds the
    // e-SUS combos and buttons that are not created in this method.
    montaEsus();

    // vital signs
    gbxTriagem = new QGroupBox(QStringLiteral(" Triagem "), this);
    gbxTriagem->setObjectName(QStringLiteral("gbxTriagem"));
    // The vital signs are typed, so they use plain inputs, unlike edtIMC, which only shows a
    // result.
    const auto sinal = [this](const char* nome, const QString& dica) {
        auto* e = componente<QLineEdit>(gbxTriagem, nome);
        e->setToolTip(dica);
        e->setMaximumWidth(70);
        return e;
    };
    dbedtPressao1 = sinal("dbedtPressao1", QStringLiteral("Pressão Sistólica"));
    dbedtPressao2 = sinal("dbedtPressao2", QStringLiteral("Pressão Diastólica"));
    dbedtAltura = sinal("dbedtAltura", QStringLiteral("Altura em Metros"));
    dbedtPeso = sinal("dbedtPeso", QStringLiteral("Peso em Kilos"));
    dbedtHgt = sinal("dbedtHgt", QStringLiteral("Hemoglicoteste (Nível de Glicemia - Diabetes)"));
    dbedtTemp = sinal("dbedtTemp", QStringLiteral("Temperatura em Graus Celsius"));
    dbedtCintura = sinal("dbedtCintura", QStringLiteral("Medida da Cintura em Centimetros"));
    edtIMC = exibicao(gbxTriagem, "edtIMC");
    edtIMC->setToolTip(QStringLiteral("Índice de Massa Corporal (Sobrepeso 25 a 30 Kg/m2)"));
    edtIMC->setMaximumWidth(70);
    dbedtPrandial = sinal("dbedtPrandial", QStringLiteral("Frequência Cardíaca"));
    dbedtSaturacao = sinal("dbedtSaturacao", QStringLiteral("Saturação"));
    btnGrafico = botao<QPushButton>(gbxTriagem, "btnGrafico", QStringLiteral("Gráfico"));
    btnGrafico->setToolTip(QStringLiteral("Grafico da Triagem"));
    {
        auto* h = new QHBoxLayout(gbxTriagem);
        // Adds a label and its field side by side. The second pressure field is added by hand
        // because an " X " stands before it in place of a label.
        const auto par = [&](const QString& t, QWidget* w) {
            h->addWidget(rotulo(t, w, gbxTriagem));
            h->addWidget(w);
        };
        par(QStringLiteral("Pressão:"), dbedtPressao1);
        h->addWidget(new QLabel(QStringLiteral(" X "), gbxTriagem));
        h->addWidget(dbedtPressao2);
        par(QStringLiteral("Altura:"), dbedtAltura);
        par(QStringLiteral("Peso(Kg):"), dbedtPeso);
        par(QStringLiteral("HGT:"), dbedtHgt);
        par(QStringLiteral("Temp(ºC).:"), dbedtTemp);
        par(QStringLiteral("Cintura:"), dbedtCintura);
        par(QStringLiteral("IMC.:"), edtIMC);
        par(QStringLiteral("Freq.Card:"), dbedtPrandial);
        par(QStringLiteral("Satur:"), dbedtSaturacao);
        h->addWidget(btnGrafico);
    }

    // bottom row
    ChkImprimeFAA = botao<QCheckBox>(this, "ChkImprimeFAA", QStringLiteral("Imprimir após gravar"));
    edtModeloFAA = componente<QLineEdit>(this, "edtModeloFAA");
    edtModeloFAA->setToolTip(QStringLiteral("Número do Modelo de FAA (0 a 8)"));
    edtModeloFAA->setMaximumWidth(40);
    btnHistorAtend = botao<QPushButton>(this, "btnHistorAtend", QStringLiteral("Atendimento"));
    btnHistorAgend = botao<QPushButton>(this, "btnHistorAgend", QStringLiteral("Agendamento"));
    for (QPushButton* b : {btnHistorAtend, btnHistorAgend}) b->setToolTip(QStringLiteral("Histórico do Paciente (F11)"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    // layout
    auto* topo = linha({rotulo(QStringLiteral("Nro FAA.:"), dbedtCodigo, this), dbedtCodigo, SpdPesquisaFaa, BtnFirst,
                        BtnPrior, BtnNext, BtnLast, rotulo(QStringLiteral("Data:"), dbedtDataFAA, this), dbedtDataFAA,
                        rotulo(QStringLiteral("Hora:"), dbedtHora, this), dbedtHora, edtDiaSemana, dbchkPlantao,
                        dbedtCodUnid, dbedtNomeUnid});
    topo->addStretch();

    auto* gf = new QGridLayout(gbxFAA);
    gf->addLayout(linha({rotulo(QStringLiteral("Tipo Atend.:"), cboxTipoAtend, gbxFAA), cboxTipoAtend,
                         rotulo(QStringLiteral("Carater.:"), cboxCarater, gbxFAA), cboxCarater,
                         rotulo(QStringLiteral("Convênio.:"), cboxConvenios, gbxFAA), cboxConvenios,
                         rotulo(QStringLiteral("Equipe:"), dblcbEquipe, gbxFAA), dblcbEquipe}),
                  0, 0, 1, 2);
    gf->addLayout(linha({rotulo(QStringLiteral("Motivo.:"), dbmemMotivo, gbxFAA), dbmemMotivo, spbtnPesqMotivo,
                         spbtnCriaMotivo}),
                  1, 0, 1, 2);
    gf->addWidget(gbxPaciente, 2, 0);
    gf->addWidget(gbxProgramas, 2, 1);
    gf->addWidget(gbxMed, 3, 0);
    gf->addWidget(gbxEnf, 3, 1);
    gf->addWidget(gbxObs, 4, 0);
    gf->addWidget(gbxEsus, 4, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(gbxFAA, 1);
    principal->addWidget(gbxTriagem);
    auto* rodape = linhaDeBotoes({btnImprimir, btnExcluir, btnCancelar, btnGravar, btnFechar});
    // Inserted at positions 0 to 3 in turn, so these four stand from left to right ahead of what
    // linhaDeBotoes placed.
    rodape->insertWidget(0, ChkImprimeFAA);
    rodape->insertWidget(1, edtModeloFAA);
    rodape->insertWidget(2, btnHistorAtend);
    rodape->insertWidget(3, btnHistorAgend);
    principal->addLayout(rodape);
}

// Binds the screen to cdsAtendNovo and connects every handler. It runs before the list is opened,
// so the bindings name fields that do not exist yet and the handlers have to cope with a closed
// dataset.
void TfrmRecepcao::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsAtendNovo, QStringLiteral("COD"));
    // The date field has its own data link and is attached through its two setters instead of
    // DataBinding.
    dbedtDataFAA->SetDataSource(cdsAtendNovo);
    dbedtDataFAA->SetDataField(QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtHora, cdsAtendNovo, QStringLiteral("HORA"));
    // The hour is kept as "hhmm" and shown as hh:mm.
    DataBinding::setEditMask(dbedtHora, QStringLiteral("99:00;0;_"));
    DataBinding::bindCheckBox(dbchkPlantao, cdsAtendNovo, QStringLiteral("PLANTAO"));
    // The unit is the session's or the FAA's own: shown, never typed (nor set by any other input).
    DataBinding::bindEdit(dbedtCodUnid, cdsAtendNovo, QStringLiteral("UNID"))->ReadOnly = true;
    // ReadOnly is set on the link as well as on the widget below: the widget's flag stops typing,
    // the link's flag concerns writes to the field.
    DataBinding::bindEdit(dbedtNomeUnid, cdsAtendNovo, QStringLiteral("NFAN"))->ReadOnly = true;
    dbedtCodUnid->setReadOnly(true);
    dbedtNomeUnid->setReadOnly(true);
    DataBinding::bindMemo(dbmemMotivo, cdsAtendNovo, QStringLiteral("MOT"));
    DataBinding::bindEdit(dbedtCodMed, cdsAtendNovo, QStringLiteral("MED"));
    DataBinding::bindEdit(dbedtCodEnf, cdsAtendNovo, QStringLiteral("ENFERM"));
    DataBinding::bindMemo(dbmemObsPaciente, cdsAtendNovo, QStringLiteral("OBSE_PACIENTES"));
    DataBinding::bindEdit(dbedtCodPac, cdsAtendNovo, QStringLiteral("PAC"));
    DataBinding::bindEdit(dbedtNomePac, cdsAtendNovo, QStringLiteral("NOME_PACIENTES"));
    DataBinding::bindEdit(dbedtNascimento, cdsAtendNovo, QStringLiteral("NASC_PACIENTES"));
    DataBinding::bindEdit(dbedtCartaoSus, cdsAtendNovo, QStringLiteral("NSUS"));
    DataBinding::bindEdit(dbedtProntuario, cdsAtendNovo, QStringLiteral("MATRIC"));
    // The e-SUS and team combos are bound to their columns. The type, nature and insurance combos
    // are not: cdsAtendNovoAfterScroll selects their items, and the first two are written back by
    // cdsAtendNovoBeforePost.
    DataBinding::bindComboBox(dblcbEquipe, cdsAtendNovo, QStringLiteral("COD_EQUIPE"));
    DataBinding::bindComboBox(dblcbLocalAtend, cdsAtendNovo, QStringLiteral("COD_LOCAL_ATEND"));
    DataBinding::bindComboBox(dblcbTipoAtendAB, cdsAtendNovo, QStringLiteral("COD_TIPO_ATEND_AB"));
    DataBinding::bindComboBox(dblcbTipoConsOdonto, cdsAtendNovo, QStringLiteral("COD_TIPO_CONSULTA_ODONTO"));
    DataBinding::bindComboBox(dblcbCiap2_01, cdsAtendNovo, QStringLiteral("CIAP2_01"));
    DataBinding::bindComboBox(dblcbCiap2_02, cdsAtendNovo, QStringLiteral("CIAP2_02"));
    DataBinding::bindComboBox(dblcbCid10, cdsAtendNovo, QStringLiteral("CID10"));
    DataBinding::bindCheckBox(dbchkEscova, cdsAtendNovo, QStringLiteral("FORNEC_ESCOVA_DENTAL"));
    DataBinding::bindCheckBox(dbchkCreme, cdsAtendNovo, QStringLiteral("FORNEC_CREME_DENTAL"));
    DataBinding::bindCheckBox(dbchkFio, cdsAtendNovo, QStringLiteral("FORNEC_FIO_DENTAL"));
    DataBinding::bindEdit(dbedtPressao1, cdsAtendNovo, QStringLiteral("PRESSAO1"));
    DataBinding::bindEdit(dbedtPressao2, cdsAtendNovo, QStringLiteral("PRESSAO2"));
    DataBinding::bindEdit(dbedtAltura, cdsAtendNovo, QStringLiteral("ALTURA"));
    DataBinding::bindEdit(dbedtPeso, cdsAtendNovo, QStringLiteral("PESO"));
    DataBinding::bindEdit(dbedtHgt, cdsAtendNovo, QStringLiteral("HGT"));
    DataBinding::bindEdit(dbedtTemp, cdsAtendNovo, QStringLiteral("TEMP"));
    DataBinding::bindEdit(dbedtCintura, cdsAtendNovo, QStringLiteral("CINTURA"));
    DataBinding::bindEdit(dbedtPrandial, cdsAtendNovo, QStringLiteral("PRANDIAL"));
    DataBinding::bindEdit(dbedtSaturacao, cdsAtendNovo, QStringLiteral("SATURACAO"));
    // Codes and whole-number measures take digits only; weight, height, temperature and saturation
    // are left out of this restriction.
    for (QLineEdit* e : {dbedtCodigo, dbedtCodPac, dbedtCodMed, dbedtCodEnf, dbedtPressao1, dbedtPressao2, dbedtHgt,
                         dbedtCintura, dbedtPrandial})
        TFuncaoGeral::SomenteNumeros(e, true);

    // Refreshes the screen for each new current row, except while m_carregando says that the code
    // itself is opening the list, inserting or already refreshing.
    cdsAtendNovo->AfterScroll = [this](TClientDataSet&) {
        if (!m_carregando) cdsAtendNovoAfterScroll();
    };
    // Last chance before the post to copy the unbound combos and the user into the record.
    cdsAtendNovo->BeforePost = [this](TClientDataSet&) { cdsAtendNovoBeforePost(); };
    // Chooses, for each row being saved, the columns by which the row must be found in the table.
    cdsAtendNovo->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction&, const TDeltaRecord& d, bool&) {
        dspAtendNovoBeforeUpdateRecord(ds, d);
    };
    // Apply errors of every list reach the caller of the save (no handler:
    // the save shows them and keeps the FAA unsaved).
    connect(cdsAtendNovo, &TClientDataSet::fieldChanged, this, [this](TField* f) {
        // A patient brought in by code changes the sex, and the lists that depend on it are
        // filtered again. During a load the event is ignored, because cdsAtendNovoAfterScroll does
        // the filtering itself at the end.
        if (f && f->FieldName == QLatin1String("SEXO_PACIENTES") && !m_carregando) FiltraPorSexo(f->AsString());
    });

    // eventFilter tests for these widgets by name. A field that gains an exit or key rule there
    // must also be added here, or the rule is never reached.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, dbedtCodPac, dbedtDataFAA, dbedtCodMed, dbedtCodEnf,
                                                      dbedtPeso, dbedtAltura, dbmemMotivo, dblcbEquipe})
        w->installEventFilter(this);

    connect(SpdPesquisaFaa, &QToolButton::clicked, this, [this] {
        try {
            SpdPesquisaFaaClick();
        } catch (const EAbort&) {
        }
    });
    // textEdited comes from the user's typing and not from setText, so moving between FAAs does
    // not count as typing a number.
    connect(dbedtCodigo, &QLineEdit::textEdited, this, [this] { m_codigoDigitado = true; });
    connect(BtnFirst, &QPushButton::clicked, this, &TfrmRecepcao::BtnFirstClick);
    connect(BtnPrior, &QPushButton::clicked, this, &TfrmRecepcao::BtnPriorClick);
    connect(BtnNext, &QPushButton::clicked, this, &TfrmRecepcao::BtnNextClick);
    connect(BtnLast, &QPushButton::clicked, this, &TfrmRecepcao::BtnLastClick);
    // activated is sent for a choice by the user, not for setCurrentIndex, so showing another FAA
    // does not put it into edit mode.
    connect(cboxTipoAtend, QOverload<int>::of(&QComboBox::activated), this, &TfrmRecepcao::cboxTipoAtendClick);
    connect(cboxCarater, QOverload<int>::of(&QComboBox::activated), this, &TfrmRecepcao::cboxTipoAtendClick);
    connect(cboxConvenios, QOverload<int>::of(&QComboBox::activated), this, &TfrmRecepcao::cboxConveniosClick);
    connect(spbtnPesqMotivo, &QToolButton::clicked, this, &TfrmRecepcao::spbtnPesqMotivoClick);
    connect(spbtnCriaMotivo, &QToolButton::clicked, this, &TfrmRecepcao::spbtnCriaMotivoClick);
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmRecepcao::spbtnPesqMedClick);
    connect(spbtnPesqEnf, &QToolButton::clicked, this, &TfrmRecepcao::spbtnPesqEnfClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmRecepcao::spbtnPesqPacClick);
    connect(spbtnCriaPac, &QToolButton::clicked, this, &TfrmRecepcao::spbtnCriaPacClick);
    connect(sbtCadPaciente, &QToolButton::clicked, this, &TfrmRecepcao::sbtCadPacienteClick);
    // The "Ok" mark follows the press of the click: an exit that the click's focus move runs (and its
    // message, or the list reloaded by it) must not turn the first click into a row selection.
    connect(dbgrdProcMed, &QTableView::pressed, this, [this](const QModelIndex& i) {
        if (QApplication::mouseButtons() & Qt::LeftButton) dbgrdProcMedCellClick(i.column());
    });
    connect(dbgrdProcEnf, &QTableView::pressed, this, [this](const QModelIndex& i) {
        if (QApplication::mouseButtons() & Qt::LeftButton) dbgrdProcEnfCellClick(i.column());
    });
    // The procedure grids need the filter for the Space key.
    for (QTableView* g : {dbgrdProcMed, dbgrdProcEnf}) g->installEventFilter(this);
    connect(sbtnAddCondAvaliada, &QToolButton::clicked, this, &TfrmRecepcao::AdicionaCondicaoAvaliada);
    connect(sbtnAddCondutaAtend, &QToolButton::clicked, this, &TfrmRecepcao::AdicionaCondutaAtend);
    connect(sbtnAddCondutaAtendOdonto, &QToolButton::clicked, this, &TfrmRecepcao::AdicionaCondutaOdonto);
    connect(sbtnAddVigilanciaSaudeBucal, &QToolButton::clicked, this, &TfrmRecepcao::AdicionaVigilanciaSaudeBucal);
    // The four delete buttons share one method and differ in the list they pass.
    connect(sbtnDelCondAvaliada, &QToolButton::clicked, this, [this] { ExcluiItemLista(cdsCondAvaliada); });
    connect(sbtnDelCondutaAtend, &QToolButton::clicked, this, [this] { ExcluiItemLista(cdsCondutaAtend); });
    connect(sbtnDelCondutaAtendOdonto, &QToolButton::clicked, this, [this] { ExcluiItemLista(cdsCondutaOdonto); });
    connect(sbtnDelVigilanciaSaudeBucal, &QToolButton::clicked, this, [this] { ExcluiItemLista(cdsVigilancia); });
    connect(sbtPesqCid, &QToolButton::clicked, this, &TfrmRecepcao::sbtPesqCidClick);
    connect(sbtPesq, &QToolButton::clicked, this, [this] { PesquisaCiap2(dblcbCiap2_01); });
    connect(sbtPesqCiap2_2, &QToolButton::clicked, this, [this] { PesquisaCiap2(dblcbCiap2_02); });
    connect(btnGrafico, &QPushButton::clicked, this, &TfrmRecepcao::btnGraficoClick);
    connect(ChkImprimeFAA, &QCheckBox::clicked, this, &TfrmRecepcao::ChkImprimeFAAClick);
    connect(btnHistorAtend, &QPushButton::clicked, this, &TfrmRecepcao::btnHistorAtendClick);
    connect(btnHistorAgend, &QPushButton::clicked, this, &TfrmRecepcao::btnHistorAgendClick);
    // EAbort means that the action was given up. It is caught here because an exception must not
    // travel through Qt's signal delivery.
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        try {
            btnImprimirClick();
        } catch (const EAbort&) {
        }
    });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        try {
            btnExcluirClick();
        } catch (const EAbort&) {
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmRecepcao::btnCancelarClick);
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        try {
            // An action set by the opener takes the place of the window's own save; without one,
            // btnGravarClick runs.
            if (AcaoGravar) AcaoGravar();
            else btnGravarClick();
        } catch (const EAbort&) {
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &TfrmRecepcao::btnFecharClick);
}

bool TfrmRecepcao::event(QEvent* event)
{
    // F11 belongs to this window while it has the focus, not to the main
    // menu's history item: the window opens the history of its patient.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F11 && k->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt deliver F11 as an ordinary key press, which
            // FormKeyDown then handles, instead of firing the shortcut.
            event->accept();
            return true;
        }
    }
    return TfrmCustomBase::event(event);
}

// Handles F11 before the base class sees it; all other keys go on to TfrmCustomBase.
void TfrmRecepcao::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F11 && Shift == Qt::NoModifier) {
        // Zero marks the key as used, also when the button is hidden or disabled and no history
        // opens.
        Key = 0;
        if (btnHistorAtend->isEnabled() && btnHistorAtend->isVisibleTo(this)) btnHistorAtendClick();
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

// Gathers the key, focus-in and focus-out rules of the fields. Keys that were handled return true
// and stop there; focus events always go on to the base class, so the widgets still see them.
bool TfrmRecepcao::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int tecla = k->key();
        // Returns true even when the button cannot be clicked: the key belongs to that field and
        // must not act elsewhere.
        const auto clica = [](QAbstractButton* b) {
            if (b->isEnabled() && b->isVisible()) b->click();
            return true;
        };
        // F2 searches, F3 opens a registration and F6 the short patient form, each for the field
        // that has the focus. On any other field these keys pass on.
        if (tecla == Qt::Key_F2) {
            if (em(watched, dbedtCodigo)) return clica(SpdPesquisaFaa);
            if (em(watched, dbedtCodPac)) return clica(spbtnPesqPac);
            if (em(watched, dbedtCodMed)) return clica(spbtnPesqMed);
            if (em(watched, dbedtCodEnf)) return clica(spbtnPesqEnf);
            if (em(watched, dbmemMotivo)) return clica(spbtnPesqMotivo);
        }
        if (tecla == Qt::Key_F3) {
            if (em(watched, dbedtCodPac)) return clica(spbtnCriaPac);
            if (em(watched, dbmemMotivo)) return clica(spbtnCriaMotivo);
        }
        if (tecla == Qt::Key_F6 && em(watched, dbedtCodPac)) return clica(sbtCadPaciente);
        // Space ticks or unticks the current procedure, as a click on its mark does.
        if (tecla == Qt::Key_Space && k->modifiers() == Qt::NoModifier
            && (watched == dbgrdProcMed || watched == dbgrdProcEnf)) {
            try {
                marcaProcedimento(watched == dbgrdProcMed ? cdsProcMed : cdsProcEnf, 0);
            } catch (const EAbort&) {
            }
            return true;
        }
        // A combo has no way to type an empty value, so Delete writes null through the link first
        // and then removes the visible choice.
        if (tecla == Qt::Key_Delete && em(watched, dblcbEquipe)) {
            if (TFieldDataLink* l = DataBinding::linkOf(dblcbEquipe)) l->Write(QVariant());
            dblcbEquipe->setCurrentIndex(-1);
            return true;
        }
        // Only letters typed in the reason are upper-cased, when the session asks.
        if (em(watched, dbmemMotivo) && dmConexao && dmConexao->LetraMaiuscula == 1 && k->text().size() == 1
            && k->text().at(0) >= QLatin1Char('a') && k->text().at(0) <= QLatin1Char('z')) {
            // The letter is inserted here and the original key is swallowed, otherwise both would
            // appear. The range a to z leaves accented letters as typed.
            dbmemMotivo->insertPlainText(k->text().toUpper());
            return true;
        }
    } else if (t == QEvent::KeyRelease && em(watched, dbmemMotivo)) {
        // Completion runs on release, when the memo already holds the new character. Arrows and
        // Delete are left out so that moving about or erasing does not bring the text back, and
        // keys without text, such as Shift, are ignored.
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla != Qt::Key_Delete && tecla != Qt::Key_Left && tecla != Qt::Key_Right
            && !static_cast<QKeyEvent*>(event)->text().isEmpty())
            CompletaMotivo();
    } else if (t == QEvent::FocusIn) {
        if (em(watched, dbedtCodigo)) dbedtCodigoEnter();
        else if (em(watched, dblcbEquipe)) {
            try {
                dblcbEquipeEnter();
            } catch (const EAbort&) {
                // The click that brought the focus would open the list next:
                // the warning was shown once already.
                m_equipeRecusada = true;
                // The zero timer fires once the current click has been dealt with, so the refusal
                // lasts for that click and a later one is asked again.
                QTimer::singleShot(0, this, [this] { m_equipeRecusada = false; });
            }
        }
    } else if (t == QEvent::FocusOut) {
        // Each exit check runs as the field loses the focus. EAbort ends the check that raised it
        // and goes no further, since Qt's event delivery cannot carry exceptions.
        try {
            if (em(watched, dbedtCodigo)) dbedtCodigoExit();
            else if (em(watched, dbedtCodPac)) dbedtCodPacExit();
            else if (em(watched, dbedtDataFAA)) {
                // Moving on from the date goes to the patient; a click elsewhere goes there.
                m_dataSaiuPorTab = static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason;
                dbedtDataFAAExit();
            }
            else if (em(watched, dbedtCodMed)) dbedtCodMedExit();
            else if (em(watched, dbedtCodEnf)) dbedtCodEnfExit();
            else if (em(watched, dbedtPeso)) dbedtPesoExit();
            else if (em(watched, dbedtAltura)) dbedtAlturaExit();
        } catch (const EAbort&) {
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmRecepcao::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Enter moves on in every field, the reason memo included.
    if (Key == QLatin1Char('\r') && focusWidget() == dbmemMotivo) {
        // The memo would take Enter as a new line; the focus moves on instead, and clearing Key
        // marks it as handled.
        focusNextChild();
        Key = QChar();
        return;
    }
    TfrmCustomBase::FormKeyPress(Sender, Key);
}

// Reads the settings that hold for the life of the window. The constructor calls it, so
// ModoUnicaFAA starts as false and a caller who wants a single FAA must set it, with
// CodFAAExclusao, after construction and before showing.
void TfrmRecepcao::FormCreate()
{
    // 1.
    resize(860, height());
    ModoUnicaFAA = false;
    Gravou = false;
    FiltraUsuario = false;
    // 2.
    edtModeloFAA->clear();
    edtModeloFAA->setVisible(TFuncaoConfig::MaquinaDesenvolvimento());
    // 3.
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("TIPO_ATENDIMENTO"), cboxTipoAtend, -1, 2);
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("CARATER_ATENDIMENTO"), cboxCarater, -1, 2);
    // A filled combo may stand on its first item; -1 leaves type and nature unchosen, so that a
    // default is not saved as if the user had picked it.
    cboxTipoAtend->setCurrentIndex(-1);
    cboxCarater->setCurrentIndex(-1);
    // 4.
    const QString unidade = dmConexao ? dmConexao->CodigoUnidade : QString();
    const auto horas = Conexao()->select(QStringLiteral("SELECT HIA, HFA FROM UPS WHERE UPS.COD = ?"),
                                         {unidade.toLongLong()});
    // These limits later decide the duty mark of a new FAA through TRecepcaoRegras::Plantao. A
    // unit without a row gets midnight for both.
    HoraInicio = horas.isEmpty() ? QTime(0, 0) : horaDe(horas[0][0]);
    HoraFim = horas.isEmpty() ? QTime(0, 0) : horaDe(horas[0][1]);
    dbchkPlantao->setToolTip(HoraInicio.toString(QStringLiteral("hh:mm")) + QStringLiteral(" a ")
                             + HoraFim.toString(QStringLiteral("hh:mm")));
    // 5.
    ChkImprimeFAA->blockSignals(true);
    ChkImprimeFAA->setChecked(TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Impress_Recepcao"),
                                                             QStringLiteral("F"))
                              == QLatin1String("S"));
    ChkImprimeFAA->blockSignals(false);
    // 6.
    DiasConsulta = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Consulta"), 30);
    // Days back within which an FAA's date may be set while editing, tested in dbedtDataFAAExit.
    DiasAltera = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Altera"), 7);
    DiasExclui = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Exclui"), 1);
    // 7. Only ever raised: lowering it would hand out keys others hold.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Atual_Gener_FAA"), QStringLiteral("F")) == QLatin1String("S")) {
        // A refused synchronisation must not keep the window from opening.
        try {
            TFuncaoConfig::SincronizaGenerator(QStringLiteral("ATPROCEDNOVO"), QStringLiteral("CODIGO"));
        } catch (const EAbort&) {
        }
    }
    // 8.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Exigir_Convenio_FAA"), QStringLiteral("F")) == QLatin1String("S"))
        CarregaConvenios(QString());
    // 9.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Triagem_Recepcao"), QStringLiteral("F")) != QLatin1String("S"))
        gbxTriagem->hide();
    // 10.
    m_temServico = Conexao()
                       ->selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                                    "('SERVICO', 'SERVICO_CLASSIFICACAO')"))
                       .toInt()
                   == 2;
    ConfiguraEsus();
    AjustaLayoutEsus();
}

void TfrmRecepcao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The list is kept when the window is shown again while it is open; only the first showing
    // loads it.
    if (!cdsAtendNovo->Active()) AbreLista();
    // In single mode the FAA asked for must stay current, so no new one is started over it.
    if (!ModoUnicaFAA) NovaFAA();
    // Handled once the window is visible (the delete mode's deletion).
    QMetaObject::invokeMethod(this, "WMExcluiAoAbrir", Qt::QueuedConnection);
    // Runs again after NovaFAA, so the teams match the record the window opens with.
    AtualizaEquipes();
}

// ---------------------------------------------------------------- the FAA list

QString TfrmRecepcao::valor(const char* campo) const
{
    // A closed list or an unknown column both read as empty text, so callers need not check first.
    // A null column cannot be told apart from an empty one here.
    if (!cdsAtendNovo->Active()) return QString();
    const TField* f = cdsAtendNovo->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// Falls back to the workstation's date when the session has no valid one.
QDate TfrmRecepcao::dataSessao() const { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

bool TfrmRecepcao::emEdicao() const { return TFuncaoGeral::EmEdicao(cdsAtendNovo); }

// An FAA stays new after its post until it has been applied to the database: the state is then no
// longer dsInsert, but the update status is still usInserted.
bool TfrmRecepcao::novaFAA() const
{
    return cdsAtendNovo->State() == TDataSetState::dsInsert || cdsAtendNovo->UpdateStatus() == TUpdateStatus::usInserted;
}

// Does nothing when the record is already being inserted or edited, so a new FAA keeps its insert
// state.
void TfrmRecepcao::editaFAA()
{
    if (cdsAtendNovo->Active() && !emEdicao()) cdsAtendNovo->Edit();
}

// The text ends just after the joins, with a space, so a "where" can be appended directly.
QString TfrmRecepcao::SqlListaFAA() { return QString::fromLatin1(SqlLista); }

// Builds the query, opens it and sets which columns may be saved. The user's limits depend on the
// session, so the list has to be opened again for a change in them to take effect.
void TfrmRecepcao::AbreLista()
{
    QString sql = QString::fromLatin1(SqlLista) + QStringLiteral("where A.DATA > ?");
    // The limit itself is excluded: with the session on 30/06 and 30 days, DATA must be after
    // 31/05, so the first day shown is 01/06. The limit also applies in single mode.
    QVariantList params{dataSessao().addDays(-DiasConsulta)};
    if (ModoUnicaFAA) {
        sql += QStringLiteral(" and a.cod = ?");
        params << CodFAAExclusao;
    }
    FiltraUsuario = false;
    if (!TFuncaoGeral::UsuarioMaster()) {
        // Adds its condition to the text and is handed params for the values. The "?" marks are
        // bound by position, so this line must stay between the date and number conditions and the
        // user condition.
        sql += TRecepcaoRegras::FiltroUnidadesSessao(QStringLiteral("A.UNID"), params);
        // Only an explicit "N" limits the list to the user's own FAAs; the default "F" does not.
        // FiltraUsuario records that the limit is on.
        if (TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("FAA_Outr_Usuario"), QStringLiteral("F"))
            == QLatin1String("N")) {
            sql += QStringLiteral(" and A.USU = ?");
            params << (dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
            FiltraUsuario = true;
        }
    }
    sql += QStringLiteral(" order by A.DATA, A.HORA, A.COD");
    // Opening moves to the first row, and the screen refresh must wait until the key and the
    // joined columns are set up. The flag is lowered on failure too, or later scrolls would be
    // ignored.
    m_carregando = true;
    cdsAtendNovo->Close();
    cdsAtendNovo->CommandText = sql;
    cdsAtendNovo->UpdateTableName = QStringLiteral("ATENDNOVO");
    cdsAtendNovo->SetParams(params);
    try {
        cdsAtendNovo->Open();
    } catch (...) {
        m_carregando = false;
        throw;
    }
    cdsAtendNovo->SetKeyFields({QStringLiteral("COD")});
    // A column left out of the result is skipped, so the list of joined names may be longer than
    // the query.
    for (const char* c : Juntadas) {
        TField* f = cdsAtendNovo->FindField(QLatin1String(c));
        if (!f) continue;
        f->InUpdate = false;
        f->InKey = false;
    }
    // The number is drawn at save, so a post must not be refused for want of it.
    cdsAtendNovo->FieldByName(QStringLiteral("COD"))->Required = false;
    m_carregando = false;
    // After opening: the dental consultation types; an empty list opens the
    // primary-care lists empty.
    abreLookup(cdsTipoConsOdonto, QString());
    // With rows, the refresh held back during the load is made here by hand; it opens the e-SUS
    // lists as well.
    if (cdsAtendNovo->IsEmpty()) AbreListasEsus();
    else cdsAtendNovoAfterScroll();
}

void TfrmRecepcao::dspAtendNovoBeforeUpdateRecord(TClientDataSet& ds, const TDeltaRecord& delta)
{
    // The row is found by its key together with every FAA column as it was
    // read, so a change made meanwhile by another workstation is not
    // overwritten. Columns read as null and text blobs cannot be compared
    // with "=" and stay out; the joined columns are never part of it.
    for (const auto& f : ds.Fields()) {
        // Joined columns do not exist in ATENDNOVO, so they must stay out of the search condition.
        if (!f->InUpdate) {
            f->InKey = false;
            continue;
        }
        if (f->FieldName == QLatin1String("COD")) {
            f->InKey = true;
            continue;
        }
        // An insert has no earlier row to compare. For an edit, a weight read as 70 is added to
        // the key: if another user has changed it to 72 meanwhile, no row matches and the save
        // does not overwrite it.
        f->InKey = delta.Kind != TUpdateKind::ukInsert && !f->IsBlob() && !delta.OldValues.isEmpty()
                   && !delta.OldValues[f->Index()].isNull();
    }
}

// Redraws everything the bindings do not cover for the row that has become current. It is also
// called directly, after a load and after a refused change, to bring the screen back in line with
// the record.
void TfrmRecepcao::cdsAtendNovoAfterScroll()
{
    if (!cdsAtendNovo->Active()) return;
    // The flag is kept and put back as it was, not simply lowered, so a call made inside a longer
    // load does not end that load's protection. The local object restores it on an exception as
    // well.
    const bool antes = m_carregando;
    m_carregando = true;
    struct Fim {
        bool& b;
        bool v;
        ~Fim() { b = v; }
    } fim{m_carregando, antes};
    // 1.
    mostraIMC();
    // 2.
    dbedtCodUnidExit();
    // The exit routines are reused to fill the names from the codes of the current row, although
    // nobody has left those fields.
    dbedtCodMedExit();
    dbedtCodEnfExit();
    // 3.
    AbreProgramas();
    // 4.
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate(), false, false));
    // 5.
    TFuncaoGeral::MostraPosicaoRegistro(BtnPrior, BtnNext, cdsAtendNovo);
    // 6.
    mostraPaciente();
    // 7.
    TFuncaoConfig::SelecionaComboTabNome(cboxTipoAtend, QStringLiteral("TIPO_ATENDIMENTO"), valor("TIPOATEND_COD"), QString());
    TFuncaoConfig::SelecionaComboTabNome(cboxCarater, QStringLiteral("CARATER_ATENDIMENTO"), QString(), valor("CARATER_COD"));
    // 8.
    const QString pac = valor("PAC");
    // The history is opened by this key: patient 815 gives "FAA-815". dbedtCodPacExit sets the
    // same form when a patient is entered.
    if (!pac.isEmpty() && dmConexao) dmConexao->ChaveHistorico = QStringLiteral("FAA-") + pac;
    // 9.
    CarregaConvenios(pac);
    // A null or empty code converts to 0, so it falls under "no insurance" below.
    const qint64 convenio = valor("CONVENIO_COD").toLongLong();
    lblCategoria->clear();
    if (convenio < 1) {
        cboxConvenios->setCurrentIndex(-1);
    } else {
        // The position in CodigosConvenios is used as the combo index, so both must hold the same
        // order. CarregaConvenios runs just before for this patient; a code that is not in the
        // list gives -1 and shows no choice.
        const int i = CodigosConvenios.indexOf(QString::number(convenio));
        cboxConvenios->setCurrentIndex(i);
        if (i >= 0) {
            const QString cat = Conexao()
                                    ->selectValue(QStringLiteral("SELECT CATEGORIA FROM PACIENTE_CONVENIO WHERE "
                                                                 "PACIENTE_COD = ? AND CONVENIO_COD = ?"),
                                                  {pac.toLongLong(), convenio})
                                    .toString();
            lblCategoria->setText(QStringLiteral("Categ.: ") + cat);
        }
    }
    // 10.
    AbreListasEsus();
    SolicitaSelecaoAba();
    // Called explicitly because the field event that normally does it is silenced while
    // m_carregando is set.
    FiltraPorSexo(valor("SEXO_PACIENTES"));
    AtualizaEquipes();
    // Keeps the remarks as they were read. They belong to the patient and, as a joined column, are
    // not saved with the FAA row.
    m_obsOriginal = valor("OBSE_PACIENTES");
}

// Age is cleared first, so an FAA whose patient has no valid birth date does not show the age of
// the previous one.
void TfrmRecepcao::mostraPaciente()
{
    edtIdade->clear();
    const QDate nasc = cdsAtendNovo->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, dataSessao());
    TFuncaoLocal::SexoExtenso(valor("SEXO_PACIENTES"), edtSexo);
    // Taken from the written-out text in the field and not from the column: INDEFINIDO leaves "I".
    SexoLetra = edtSexo->text().left(1);
    destacaSexoIndefinido();
}

void TfrmRecepcao::destacaSexoIndefinido()
{
    const bool indefinido = edtSexo->text().toUpper() == QLatin1String("INDEFINIDO");
    QFont fonte = edtSexo->font();
    fonte.setBold(indefinido);
    edtSexo->setFont(fonte);
    QPalette paleta = edtSexo->palette();
    // The normal colour is taken from the application's palette, because the field's own may still
    // hold the red of the previous patient. Bold is likewise reset on each call.
    paleta.setColor(QPalette::Text, indefinido ? QColor(Qt::red) : QApplication::palette(edtSexo).color(QPalette::Text));
    edtSexo->setPalette(paleta);
}

// Turns the texts chosen in the two unbound combos back into codes and stamps the session's user
// on the record, also when somebody else created the FAA.
void TfrmRecepcao::cdsAtendNovoBeforePost()
{
    cdsAtendNovo->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    const int tipo = TFuncaoConfig::CampoTabNome(QStringLiteral("TIPO_ATENDIMENTO"), cboxTipoAtend->currentText(),
                                                 QStringLiteral("SEQ"));
    // Without a type found for the text, the column keeps the value it had.
    if (tipo > 0) cdsAtendNovo->SetValue(QStringLiteral("TIPOATEND_COD"), tipo);
    const int carater = TFuncaoConfig::CampoTabNome(QStringLiteral("CARATER_ATENDIMENTO"), cboxCarater->currentText(),
                                                    QStringLiteral("COD"));
    // Unlike the type, the nature is always written: a negative result is stored as 0, so clearing
    // the combo clears the column.
    cdsAtendNovo->SetValue(QStringLiteral("CARATER_COD"), std::max(carater, 0));
}

// The combos are not bound, so a choice alone would leave the record unchanged and nothing would
// be posted. Entering edit mode makes sure that cdsAtendNovoBeforePost gets to write it.
void TfrmRecepcao::cboxTipoAtendClick() { editaFAA(); }

// ---------------------------------------------------------------- FAA number and navigation

void TfrmRecepcao::dbedtCodigoEnter()
{
    if (!cdsAtendNovo->Active()) return;
    // The state and number at entry are remembered because typing in the bound field can itself
    // change both before dbedtCodigoExit compares them.
    m_estadoCodigo = cdsAtendNovo->State();
    m_codigoEntrada = valor("COD");
    m_codigoDigitado = false;
}

void TfrmRecepcao::dbedtCodigoExit()
{
    if (!cdsAtendNovo->Active()) return;
    // Qt has already set the new focus widget when the old one gets its focus-out event, so the
    // destination can be read here. For a navigation button the number is not looked up, since the
    // click is about to move the record anyway.
    QWidget* destino = QApplication::focusWidget();
    for (QWidget* b : {static_cast<QWidget*>(BtnFirst), static_cast<QWidget*>(BtnPrior),
                       static_cast<QWidget*>(BtnNext), static_cast<QWidget*>(BtnLast)})
        if (destino == b) return;
    // Only a number typed (or written into the field by another window) is looked for.
    TFieldDataLink* l = DataBinding::linkOf(dbedtCodigo);
    // Text that differs from the field's value was put there without typing, for instance by
    // another window, and the typing flag would miss it.
    const bool escrito = l && l->Read().toString() != dbedtCodigo->text();
    if (!m_codigoDigitado && !escrito) return;
    // Cleared before the work below, which may show messages or move the focus and bring this exit
    // about again.
    m_codigoDigitado = false;
    if (escrito) l->Write(dbedtCodigo->text());
    TFuncaoConfig::TJanelaEmAcao janela(this);
    const QString codigo = TFuncaoConfig::SaidaCodigo(cdsAtendNovo, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
    // The number may have been written into the record being edited; cancelling restores that
    // record before the move, so a search does not renumber it.
    if (emEdicao()) cdsAtendNovo->Cancel();
    // A number that is not among the loaded rows starts a new FAA, also when the FAA exists but
    // lies outside the list's period, units or user.
    if (!cdsAtendNovo->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovaFAA();
}

void TfrmRecepcao::SpdPesquisaFaaClick()
{
    if (!cdsAtendNovo->Active()) return;
    {
        TFuncaoConfig::TJanelaEmAcao janela(this);
        // Pending changes are settled before the search opens, because choosing an FAA cancels
        // what is still being edited. If they are not settled, the user stays on the current
        // record.
        if (!SalvaPendencias(true)) return;
    }
    // Passing this window as owner makes the search leave out FAAs that came from an agenda.
    TFrmPesquisaFaa pesquisa(this);
    pesquisa.exec();
    const QString cod = pesquisa.CodigoFAA.trimmed();
    // Closing the search without a choice leaves the current FAA as it is.
    if (cod.isEmpty()) return;
    if (emEdicao()) cdsAtendNovo->Cancel();
    // The search applies its own limits, so the chosen FAA may be absent from this window's list;
    // a new one is then started.
    if (!cdsAtendNovo->Locate(QStringLiteral("COD"), cod.toLongLong())) NovaFAA();
}

// The four navigation buttons differ in the letter given to Navega: F, P, N and L for first,
// prior, next and last. BtnPrior and BtnNext go along each time because their state depends on the
// new position.
void TfrmRecepcao::BtnFirstClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(BtnPrior, BtnNext, cdsAtendNovo, QStringLiteral("F"), true);
}
void TfrmRecepcao::BtnPriorClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(BtnPrior, BtnNext, cdsAtendNovo, QStringLiteral("P"), true);
}
void TfrmRecepcao::BtnNextClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(BtnPrior, BtnNext, cdsAtendNovo, QStringLiteral("N"), true);
}
void TfrmRecepcao::BtnLastClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(BtnPrior, BtnNext, cdsAtendNovo, QStringLiteral("L"), true);
}

// ---------------------------------------------------------------- new FAA

void TfrmRecepcao::NovaFAA()
{
    // There must be an open list to insert into; otherwise the call has no effect.
    if (!cdsAtendNovo->Active()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, exceptions included. Override cursors are stacked, so
    // each set needs exactly one restore.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // 1.
    SugereProfissionais();
    edtIMC->clear();
    // 2.
    if (emEdicao()) cdsAtendNovo->Cancel();
    // Keeps the scroll and sex handlers quiet while the row is being filled. What they would have
    // refreshed is done by hand further down, once the defaults are in place.
    m_carregando = true;
    cdsAtendNovo->Insert();
    // 3. Shown, not reserved: the number is drawn at save.
    cdsAtendNovo->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("ATENDNOVO"), false));
    // 4.
    const QDate hoje = dataSessao();
    const QTime agora = QTime::currentTime();
    cdsAtendNovo->SetValue(QStringLiteral("DATA"), hoje);
    // Stored without a colon: 14:05 becomes "1405", and the field's mask shows it as 14:05.
    cdsAtendNovo->SetValue(QStringLiteral("HORA"), agora.toString(QStringLiteral("hhmm")));
    // 5.
    cdsAtendNovo->SetValue(QStringLiteral("MED"), MedSugerido.isEmpty() ? QVariant() : QVariant(MedSugerido.toLongLong()));
    // Without a suggestion the column stays null; converting the empty text would store
    // professional 0.
    cdsAtendNovo->SetValue(QStringLiteral("ENFERM"), EnfSugerido.isEmpty() ? QVariant() : QVariant(EnfSugerido.toLongLong()));
    // 6.
    cdsAtendNovo->SetValue(QStringLiteral("UNID"), dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0);
    // Written again by cdsAtendNovoBeforePost, so the user who finally saves is the one recorded.
    cdsAtendNovo->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    cdsAtendNovo->SetValue(QStringLiteral("COD_LOCAL_ATEND"), 1);
    // 7.
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(hoje, false, false));
    // 8.
    cdsAtendNovo->SetValue(QStringLiteral("PLANTAO"), TRecepcaoRegras::Plantao(agora.hour(), HoraInicio, HoraFim));
    // 9.
    for (const char* c : {"FORNEC_ESCOVA_DENTAL", "FORNEC_CREME_DENTAL", "FORNEC_FIO_DENTAL"})
        cdsAtendNovo->SetValue(QLatin1String(c), QStringLiteral("N"));
    // From here on changes count as the user's own, so a patient entered later triggers the filter
    // by sex.
    m_carregando = false;
    // 10. The day moves on with the server's date, not the workstation's clock.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Data_Plantao_FAA"), QStringLiteral("F")) == QLatin1String("N")
        && dmConexao && dmGeral) {
        // Only the setting "N" gets this far; the default "F" keeps the session's date as it is.
        // An invalid server date changes nothing.
        const QDate servidor = dmConexao->GetDataBanco().date();
        if (servidor.isValid() && servidor != dmGeral->DataSessao) {
            dmGeral->DataSessao = servidor;
            TFuncaoGeral::Mensagem(QStringLiteral("Atenção, a Data do sistema será atualizada para novo dia."));
        }
    }
    // The screen of the previous FAA is cleared.
    cboxTipoAtend->setCurrentIndex(-1);
    // The insert was made with the scroll handler silenced, so the unbound fields still show the
    // previous FAA until they are cleared one by one.
    cboxCarater->setCurrentIndex(-1);
    lblCategoria->clear();
    edtIdade->clear();
    edtSexo->clear();
    SexoLetra.clear();
    m_substituidos.clear();
    m_obsOriginal.clear();
    // An empty patient code is passed because the new FAA has no patient yet; dbedtCodPacExit
    // loads the list again when one is entered.
    CarregaConvenios(QString());
    AbreProgramas();
    AbreListasEsus();
    // 11.
    dbedtCodUnidExit();
    // Fills the names for the professionals suggested above, as if their codes had been typed.
    dbedtCodMedExit();
    dbedtCodEnfExit();
    TFuncaoGeral::MostraPosicaoRegistro(BtnPrior, BtnNext, cdsAtendNovo);
}

// ---------------------------------------------------------------- patient entry

void TfrmRecepcao::dbedtCodPacExit()
{
    // Focusing the reason at the end leaves the patient field: no second run.
    if (m_entrandoPaciente) return;
    // The local object below lowers the flag on every return and also when Abort leaves the
    // method, so the next patient is always processed.
    m_entrandoPaciente = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{m_entrandoPaciente};
    // 1.
    CarregaConvenios(dbedtCodPac->text().trimmed());
    // 2.
    const QString codigo = dbedtCodPac->text().trimmed();
    // Merely passing through the field while browsing stops here; the patient's data is copied
    // only into a record being inserted or edited.
    if (codigo.isEmpty() || !cdsAtendNovo->Active() || !emEdicao()) return;
    // 3.
    const auto linhas = Conexao()->select(
        QStringLiteral("select p.NASC_PACIENTES, p.NOME_PACIENTES, p.CODI_BAIRROS, p.CODI_CIDADES, p.CODI_RUAS, "
                       "p.CODI_PAIS, p.OBSE_PACIENTES, p.NMAE_PACIENTES, p.NUME_PACIENTES, p.NSUS, p.FONE_PACIENTES, "
                       "p.FONE2, pa.NOME_PAIS, r.NOME_RUAS, c.NOME_CIDADES, b.NOME_BAIRROS, p.MATRIC, "
                       "p.SEXO_PACIENTES, p.FALECIDO, p.ATIVO, p.UPS "
                       "from PACIENTES p "
                       "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
                       "left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES "
                       "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                       "left join PAISES pa on pa.CODI_PAIS = p.CODI_PAIS "
                       "where p.CODI_PACIENTES = ?"),
        {codigo.toLongLong()});
    // 4.
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente não cadastrado"));
        return;
    }
    // The values are read by position: 0 to 17 go to the record, while 18, 19 and 20 (deceased,
    // active and unit) are used only for the checks below. A column added in the middle of the
    // select shifts all of them.
    const auto& p = linhas[0];
    // 5.
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("FAA-") + codigo;
    // Same order as the select above: entry 6 is OBSE_PACIENTES and entry 17 is SEXO_PACIENTES,
    // the two also read directly below.
    const char* const campos[] = {"NASC_PACIENTES", "NOME_PACIENTES", "CODI_BAIRROS", "CODI_CIDADES", "CODI_RUAS",
                                  "CODI_PAIS", "OBSE_PACIENTES", "NMAE_PACIENTES", "NUME_PACIENTES", "NSUS",
                                  "FONE_PACIENTES", "FONE2", "NOME_PAIS", "NOME_RUAS", "NOME_CIDADES", "NOME_BAIRROS",
                                  "MATRIC", "SEXO_PACIENTES"};
    for (int i = 0; i < int(std::size(campos)); ++i) cdsAtendNovo->SetValue(QLatin1String(campos[i]), p[i]);
    // The new patient's remarks become the basis for comparison, replacing those of the patient
    // shown before.
    m_obsOriginal = p[6].toString();
    // 6.
    TFuncaoLocal::SexoExtenso(p[17].toString(), edtSexo);
    SexoLetra = edtSexo->text().left(1);
    edtIdade->clear();
    const QDate nasc = p[0].toDate();
    // Without a valid birth date the age stays empty and the warning about age is skipped.
    if (nasc.isValid()) {
        TFuncaoGeral::MostraIdade(edtIdade, nasc, dataSessao());
        if (TFuncaoGeral::Idade(nasc) > 100) TFuncaoGeral::Mensagem(QStringLiteral("Paciente com mais de 100 anos"));
    }
    destacaSexoIndefinido();
    // 7.
    if (cdsAtendNovo->State() == TDataSetState::dsEdit
        && TFuncaoConfig::LeConfigAux(QStringLiteral("Altera_FAA_Gravada"), QStringLiteral("F")) == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário sem permissão para alterar FAA"));
        // Cancelling brings back the former patient in the record, but age, sex and the unbound
        // combos already show the new one, hence the full refresh.
        cdsAtendNovo->Cancel();
        cdsAtendNovoAfterScroll();
        return;
    }
    // 8.
    if (!novaFAA()) {
        // The checks below are for opening a reception, so a saved FAA goes straight to the
        // reason.
        FocaMotivo();
        return;
    }
    // 9.
    if (p[18].toString() == QLatin1String("S")) {
        // This refusal and the next name the field in the message. They come after the copy, so
        // the patient's data is already in the record at this point.
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente é falecido, impossivel fazer a recepção."), dbedtCodPac);
        return;
    }
    if (p[19].toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente inativo, impossivel fazer a recepção."), dbedtCodPac);
        Abort();
    }
    // Procedures may have been ticked before the patient was known; when they do not fit, the user
    // is taken to the consultation's grid.
    if (!ValidaIdadeSexoProcedimentos()) {
        dbgrdProcMed->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (TFuncaoLocal::PacienteOutroMunicipio(codigo)) {
        // A patient refused for the municipality cancels the whole FAA, not just the patient
        // field.
        btnCancelarClick();
        return;
    }
    TFuncaoLocal::VerificaVacinaAtrasada(codigo, nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                         false);
    // MAX gives null when the patient has no saved FAA, and the warning is then skipped.
    const QVariant ultima = Conexao()->selectValue(QStringLiteral("SELECT MAX(DATA) FROM ATENDNOVO WHERE PAC = ?"),
                                                   {codigo.toLongLong()});
    if (ultima.isValid() && !ultima.isNull()) {
        // Counted up to the FAA's own date, not today's: a last visit on 01/03 and an FAA dated
        // 11/03 give 10 days. The sign turns negative if the FAA is dated before that visit.
        const int dias = int(ultima.toDate().daysTo(cdsAtendNovo->FieldByName(QStringLiteral("DATA"))->AsDate()));
        const QString aviso = TRecepcaoRegras::MensagemConsultaAnterior(
            dias, TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Repet_Consulta"), 0));
        // An empty text is the rule's way of saying that there is nothing to warn about. A warning
        // does not stop the reception.
        if (!aviso.isEmpty()) TFuncaoGeral::Mensagem(aviso);
    }
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("AvisarUPS_FAA"), QStringLiteral("F")) == QLatin1String("N")) {
        // Compared as text with the session's unit; a patient without a unit therefore also
        // differs and is reported with empty brackets.
        const QString ups = p[20].toString();
        if (ups != (dmConexao ? dmConexao->CodigoUnidade : QString()))
            TFuncaoGeral::Mensagem(QStringLiteral("Paciente está vinculado a UPS [") + ups + QStringLiteral("]."));
    }
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Preventivo_Atrasado"), QStringLiteral("F")) == QLatin1String("S")) {
        const QDate hoje = dataSessao();
        // Both limits are strict, so an exam is reported when it is 1 to 359 days overdue. Among
        // several, the one with the latest exam date is taken.
        const QVariant prox = Conexao()->selectValue(
            QStringLiteral("SELECT FIRST 1 e.DTPROX FROM EXAME_PREVENTIVO e JOIN ATENDNOVO a ON a.COD = e.FAA_COD "
                           "WHERE a.PAC = ? AND e.DTPROX IS NOT NULL AND e.DTPROX < ? AND e.DTPROX > ? "
                           "ORDER BY e.DTEXAME DESC"),
            {codigo.toLongLong(), hoje, hoje.addDays(-360)});
        if (prox.isValid() && !prox.isNull())
            TFuncaoGeral::Mensagem(QStringLiteral("Exame Preventivo de Colo do Útero está atrasado desde [")
                                   + prox.toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("]."));
    }
    AbreProgramas();
    // Reached once all checks have passed; moving the focus sends another focus-out from the
    // patient field, which m_entrandoPaciente absorbs.
    FocaMotivo();
}

// ---------------------------------------------------------------- date

void TfrmRecepcao::dbedtDataFAAExit()
{
    // The checks run from the form of the date to its limits, since the comparison further down
    // needs a text that can be converted.
    const QString texto = dbedtDataFAA->text().trimmed();
    if (!TFuncaoGeral::DataValida(texto)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), dbedtDataFAA);
        return;
    }
    if (!TFuncaoGeral::ValidaDataLimite(texto, -1, 3)) {
        dbedtDataFAA->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QDate data = TFuncaoGeral::TextoParaData(texto);
    // Applies to an existing FAA, not to a new one. With 7 days and the session on 20/05 the limit
    // is 13/05: that day is still accepted, and 12/05 is refused.
    if (cdsAtendNovo->State() == TDataSetState::dsEdit && data < dataSessao().addDays(-DiasAltera)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido alterar FAA de mais de ") + QString::number(DiasAltera)
                               + QStringLiteral(" dias atrás"));
        return;
    }
    // Only leaving by Tab leads to the patient. After a mouse click the focus stays with the
    // widget the user chose.
    if (m_dataSaiuPorTab) dbedtCodPac->setFocus(Qt::OtherFocusReason);
}
