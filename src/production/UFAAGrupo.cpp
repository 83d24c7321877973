/*
 * Edits group attendance sheets: one FAAGRUPO record with its patients in FAAGRUPO2. cdsGrupo
 * lists the stored sheets for navigation, while cdsPaciente holds the patient rows of the sheet on
 * screen in memory until SalvaPendencias writes both in one transaction. m_cod tells the states
 * apart: 0 is a new sheet not yet stored, a positive value is the stored one being shown. Field
 * checks and automatic filling hang on focus events caught in eventFilter, and the search buttons
 * set a code and then call the same exit method as typing does. Navigation, printing and closing
 * go through SalvaPendencias first and stop if it returns false.
 */
#include "UFAAGrupo.h"

#include "UFAAGrupoClonar.h"
#include "URel_FAAGrupoAtend.h"
#include "URel_FAAGrupoFicha.h"
#include "URel_FAAGrupoLista.h"
#include "URel_FAAGrupoPac.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmFAAGrupo);

namespace {

// The literals hold accented Portuguese text, so they are decoded as UTF-8 explicitly.
QString S(const char* t) { return QString::fromUtf8(t); }

// The order by decides what first, previous, next and last mean on this form: date, then unit,
// professional and code, not the sheet number. Professional and unit are inner joins, so a sheet
// needs both to be listed; procedure, CBO and CID may be absent.
const QString kLista = S(
    "select fg.COD, fg.DATA, fg.HORA, fg.UNID_COD, fg.FUNC_COD, fg.CBO_COD, fg.PROCED_COD, fg.CID10_COD, fg.COMP, fg.OBSV, "
    " fg.DESCR, fg.USUARIO_COD, u.NFAN, f.NOME as NomeMed, pr.NOME as NomeProc, c.DESCRICAO, cid.DESCR as NomeCid "
    " from FAAGRUPO fg inner join FUNCIONARIOS f on f.COD = fg.FUNC_COD inner join UPS u on u.COD = fg.UNID_COD "
    " left join PROCEDNOVO pr on pr.CODIGO = fg.PROCED_COD left join CBO c on c.CODIGO = fg.CBO_COD "
    " left join CID10 cid on cid.COD = fg.CID10_COD order by fg.DATA, fg.UNID_COD, fg.FUNC_COD, fg.COD");

// abrePacientes reads these columns by position, so their order must stay that of kCamposPaciente.
// The sort by name also decides which patient is first, and CarregaFAAGrupo takes the service and
// classification from that one.
const QString kPacientes = S(
    "select f2.COD, f2.FAAGRUPO_COD, f2.PAC_COD, p.NOME_PACIENTES as NomePac, p.NASC_PACIENTES as DtNasc, "
    " f2.STATUS_COD, t.NOME as Status, f2.OBSV, f2.PROCED_COD, f2.CID10_COD, f2.ID_SERVICO, f2.ID_CLASSIFICACAO, f2.USUARIO_COD "
    " from FAAGRUPO2 f2 inner join PACIENTES p on p.CODI_PACIENTES = f2.PAC_COD left join TAB_NOME t on t.SEQ = f2.STATUS_COD "
    " where f2.FAAGRUPO_COD = ? order by p.NOME_PACIENTES");

// Entry i names the cdsPaciente field that receives column i of kPacientes. There are 13 entries,
// the bound of the copy loop in abrePacientes; a new column has to be added in all three places.
const char* const kCamposPaciente[] = {"COD", "FAAGRUPO_COD", "PAC_COD", "NOMEPAC", "DTNASC", "STATUS_COD", "STATUS", "OBSV",
                                       "PROCED_COD", "CID10_COD", "ID_SERVICO", "ID_CLASSIFICACAO", "USUARIO_COD"};

// " 12 " gives 12, while an empty text or "12a" gives a null value. Callers either test for null
// to skip a query or bind it directly, where a comparison with null matches no row.
QVariant codigoOuNulo(const QString& t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

// Blank optional fields are stored as null, not as an empty string; other text is trimmed.
QVariant textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

// The input mask keeps its separators in the text, so an untouched date reads "//" and not "". A
// half-typed date is not empty here and is left for the validity check.
bool dataVazia(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

// Yields an invalid QDate for anything that is not a real date in this format, for example
// "31/02/2024" or "//". Callers test isValid.
QDate dataDe(const QString& t) { return QDate::fromString(t.trimmed(), S("dd/MM/yyyy")); }

// Returns the row count, with the row left in dmGeral->SDS1 for campo1 to read. A database error
// is turned into 0, so for the callers a failed query looks the same as nothing found.
int abre(const QString& sql, const QVariantList& valores)
{
    try {
        return TFuncaoGeral::AbreSQL1(sql, valores);
    } catch (const DbError&) {
        return 0;
    }
}

// Reads from the one dataset that abre shares across the form. Take the values needed before the
// next abre replaces them.
QString campo1(const char* nome) { return dmGeral->SDS1->FieldByName(QLatin1String(nome))->AsString(); }

// Opens the generic search and returns the chosen key. The callers treat an empty result as no
// choice; a database error also ends in an empty string, so it leaves the form as it was.
QString pesquisa(const QString& titulo, const QString& chave, const QString& filtro, const QString& sql,
                 std::initializer_list<std::tuple<const char*, const char*, const char*, int>> colunas,
                 const QVariantList& parametros = {}, const QString& descricao = QString())
{
    TfrmPesq_Generica p;
    p.Parametros = parametros;
    p.CampoDescricao = descricao;
    for (const auto& [campo, rotulo, alinhamento, largura] : colunas)
        p.AdicionaColuna(QString::fromUtf8(campo), QString::fromUtf8(rotulo), QString::fromUtf8(alinhamento), largura);
    try {
        return p.Pesquisa(titulo, chave, filtro, sql, false);
    } catch (const DbError&) {
        return QString();
    }
}

} // namespace

// The order matters: cdsPaciente must exist before montaTela builds the grid model on it, and the
// controls must exist before conecta wires them.
TfrmFAAGrupo::TfrmFAAGrupo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmFAAGrupo"));
    setWindowTitle(S("FAA Grupo"));
    cdsGrupo = new TClientDataSet(this, S("cdsGrupo"));
    cdsGrupo->CommandText = kLista;
    cdsGrupo->Tag = 1;   // the save writes the sheet and its rows itself
    cdsPaciente = new TClientDataSet(this, S("cdsPaciente"));
    cdsPaciente->Tag = 1;
    cdsPaciente->AddField(S("COD"), DbType::BigInt);
    cdsPaciente->AddField(S("FAAGRUPO_COD"), DbType::BigInt);
    cdsPaciente->AddField(S("PAC_COD"), DbType::BigInt);
    cdsPaciente->AddField(S("NOMEPAC"), DbType::Varchar, 70);
    cdsPaciente->AddField(S("DTNASC"), DbType::Date);
    cdsPaciente->AddField(S("STATUS_COD"), DbType::Integer);
    cdsPaciente->AddField(S("STATUS"), DbType::Varchar, 100);
    cdsPaciente->AddField(S("OBSV"), DbType::Varchar, 600);
    cdsPaciente->AddField(S("PROCED_COD"), DbType::Varchar, 10);
    cdsPaciente->AddField(S("CID10_COD"), DbType::Varchar, 4);
    cdsPaciente->AddField(S("ID_SERVICO"), DbType::Varchar, 4);
    cdsPaciente->AddField(S("ID_CLASSIFICACAO"), DbType::Varchar, 4);
    cdsPaciente->AddField(S("USUARIO_COD"), DbType::BigInt);
    // The row state that drives the save: S is a row added on screen and still to be inserted, A a
    // stored row whose service or classification changed, N a stored row left alone. It is not a
    // column of kPacientes.
    cdsPaciente->AddField(S("NOVO"), DbType::Char, 1);
    cdsPaciente->CreateDataSet();
    montaTela();
    conecta();
}

void TfrmFAAGrupo::montaTela()
{
    // A width of 0 means no maximum, which the linha helper below uses to choose the fields that
    // grow. Read-only fields take no focus, so Tab goes past the names that are filled by code.
    const auto edit = [this](QLineEdit*& e, const char* nome, int largura, bool leitura = false) {
        e = componente<QLineEdit>(this, nome);
        if (largura > 0) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        if (leitura) e->setFocusPolicy(Qt::NoFocus);
    };
    const auto pesq = [this](QToolButton*& b, const char* nome) {
        b = botao<QToolButton>(this, nome, S("..."));
        b->setFocusPolicy(Qt::NoFocus);
    };
    edit(dbedtCodigo, "dbedtCodigo", 90);
    pesq(spbtnPesqFAA, "spbtnPesqFAA");
    edit(dbedtData, "dbedtData", 100);
    // With a mask an empty field does not read as an empty text: the date gives "//" and the hour
    // ":". dataVazia, folhaTela and SalvaPendencias allow for that.
    dbedtData->setInputMask(S("99/99/9999;_"));
    edit(edtDiaSemana, "edtDiaSemana", 120, true);
    edtDiaSemana->setAccessibleName(QStringLiteral("Dia da semana"));
    edit(dbedtHora, "dbedtHora", 60);
    dbedtHora->setInputMask(S("99:99;_"));
    botoesNavegacao(this, BtnFirst, BtnPrior, BtnNext, BtnLast);
    edit(dbedtUnid, "dbedtUnid", 70);
    pesq(spbtnPesqUnid, "spbtnPesqUnid");
    edit(edtNomeUnid, "edtNomeUnid", 0, true);
    edit(dbedtFunc, "dbedtFunc", 90);
    pesq(spbtnPesqMed, "spbtnPesqMed");
    edit(edtNomeMed, "edtNomeMed", 0, true);
    edit(dbedtCBO, "dbedtCBO", 80);
    dbedtCBO->setMaxLength(6);
    pesq(spbtnPesqCBO, "spbtnPesqCBO");
    edit(edtNomeCBO, "edtNomeCBO", 0, true);
    edit(dbedtProced, "dbedtProced", 110);
    dbedtProced->setMaxLength(10);
    pesq(spbtnPesqProced, "spbtnPesqProced");
    edit(edtNomeProced, "edtNomeProced", 0, true);
    edit(edtCodServico, "edtCodServico", 60);
    edtCodServico->setMaxLength(4);
    pesq(spbtnPesqServico, "spbtnPesqServico");
    edit(edtNomeServico, "edtNomeServico", 0, true);
    edit(edtCodClass, "edtCodClass", 60);
    edtCodClass->setMaxLength(4);
    pesq(spbtnPesqClass, "spbtnPesqClass");
    edit(edtNomeClass, "edtNomeClass", 0, true);
    edit(dbedtCID, "dbedtCID", 60);
    dbedtCID->setMaxLength(4);
    pesq(spbtnPesqCID, "spbtnPesqCID");
    edit(edtNomeCID, "edtNomeCID", 0, true);
    edit(dbedtObsv, "dbedtObsv", 0);
    dbedtObsv->setMaxLength(600);
    dbmemDescr = componente<QPlainTextEdit>(this, "dbmemDescr");
    dbmemDescr->setTabChangesFocus(true);
    edit(edtCodGrupo, "edtCodGrupo", 70);
    pesq(spbtnPesqGrupo, "spbtnPesqGrupo");
    edit(edtNomeGrupo, "edtNomeGrupo", 0, true);
    chkTodos = botao<QCheckBox>(this, "chkTodos", S("Todos"));
    cboxStatus = componente<QComboBox>(this, "cboxStatus");
    edit(edtCodPac, "edtCodPac", 90);
    pesq(spbtnPesqPac, "spbtnPesqPac");
    edit(edtNomePac, "edtNomePac", 0, true);
    edit(edtIdade, "edtIdade", 0, true);
    edit(edtDescricao, "edtDescricao", 0);
    edtDescricao->setMaxLength(600);
    btnMais = botao<QPushButton>(this, "btnMais", S("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", S("Item &-"));
    grdPaciente = componente<QTableView>(this, "grdPaciente");
    m_modelo = new TDataSetModel(cdsPaciente, this);
    m_modelo->SetColumns({S("PAC_COD"), S("NOMEPAC"), S("OBSV"), S("STATUS")},
                         {S("Paciente"), S("Nome do Paciente"), S("Descrição"), S("Status")});
    grdPaciente->setModel(m_modelo);
    grdPaciente->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPaciente->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPaciente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPaciente->verticalHeader()->hide();
    lblDtNasc = componente<QLabel>(this, "lblDtNasc");
    btnGravar = botao<QPushButton>(this, "btnGravar", S("&Gravar (F4)"));
    BtnCancelar = botao<QPushButton>(this, "BtnCancelar", S("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("&Excluir"));
    btnClonar = botao<QPushButton>(this, "btnClonar", S("Clo&nar"));
    btnImprFAA = botao<QPushButton>(this, "btnImprFAA", S("&Impr.FAA"));
    btnImprPac = botao<QPushButton>(this, "btnImprPac", S("&Impr.Pac"));
    btnImprGrupo = botao<QPushButton>(this, "btnImprGrupo", S("&FAA Grupo"));
    btnImprGrupo->setToolTip(S("Frente da FAA em Grupo"));
    btnImprLista = botao<QPushButton>(this, "btnImprLista", S("&Pacientes"));
    btnImprLista->setToolTip(S("Verso da FAA em Grupo"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));

    // Puts a label and its controls on one grid row. A line edit with no width limit has Qt's very
    // large default maximum, so the test above 5000 gives stretch to the name fields and keeps the
    // code fields at their set width.
    const auto linha = [this](QGridLayout* g, int l, const QString& texto, std::initializer_list<QWidget*> ws) {
        g->addWidget(rotulo(texto, *ws.begin(), this), l, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w, qobject_cast<QLineEdit*>(w) && w->maximumWidth() > 5000 ? 1 : 0);
        h->addStretch();
        g->addLayout(h, l, 1);
    };
    auto* topo = new QGridLayout;
    int l = 0;
    linha(topo, l++, S("Número.:"), {dbedtCodigo, spbtnPesqFAA, BtnFirst, BtnPrior, BtnNext, BtnLast});
    linha(topo, l++, S("Data.:"), {dbedtData, edtDiaSemana});
    linha(topo, l++, S("Hora.:"), {dbedtHora});
    linha(topo, l++, S("Unidade.:"), {dbedtUnid, spbtnPesqUnid, edtNomeUnid});
    linha(topo, l++, S("Profissional.:"), {dbedtFunc, spbtnPesqMed, edtNomeMed});
    linha(topo, l++, S("CBO.:"), {dbedtCBO, spbtnPesqCBO, edtNomeCBO});
    linha(topo, l++, S("Procedim.:"), {dbedtProced, spbtnPesqProced, edtNomeProced});
    linha(topo, l++, S("Serviço:"), {edtCodServico, spbtnPesqServico, edtNomeServico});
    linha(topo, l++, S("Classif:"), {edtCodClass, spbtnPesqClass, edtNomeClass});
    linha(topo, l++, S("CID.:"), {dbedtCID, spbtnPesqCID, edtNomeCID});
    linha(topo, l++, S("Motivo.:"), {dbedtObsv});
    auto* caixaObs = new QGroupBox(S(" Observações "), this);
    (new QVBoxLayout(caixaObs))->addWidget(dbmemDescr);
    auto* caixaPac = new QGroupBox(S(" Pacientes "), this);
    auto* gp = new QGridLayout(caixaPac);
    linha(gp, 0, S("Grupo:"), {edtCodGrupo, spbtnPesqGrupo, edtNomeGrupo, chkTodos});
    linha(gp, 1, S("Status.:"), {cboxStatus});
    linha(gp, 2, S("Paciente:"), {edtCodPac, spbtnPesqPac, edtNomePac, edtIdade});
    linha(gp, 3, S("Descrição:"), {edtDescricao, btnMais, btnMenos});
    gp->addWidget(grdPaciente, 4, 0, 1, 2);
    auto* nasc = new QHBoxLayout;
    nasc->addWidget(new QLabel(S("Data Nasc.:"), caixaPac));
    nasc->addWidget(lblDtNasc);
    nasc->addStretch();
    gp->addLayout(nasc, 5, 0, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(caixaObs);
    principal->addWidget(caixaPac, 1);
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {btnGravar, BtnCancelar, btnExcluir, btnClonar, btnImprFAA, btnImprPac, btnImprGrupo, btnImprLista})
        rodape->addWidget(b);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);
}

// Must run after montaTela, since the row-change connection needs the selection model that
// setModel creates. Giving the grid another model later would mean connecting that signal again.
void TfrmFAAGrupo::conecta()
{
    // These are the fields with a check on leaving, a filling on entering or a search on F2. A new
    // field with such behaviour needs an entry here and a branch in eventFilter.
    for (QLineEdit* e : {dbedtCodigo, dbedtData, dbedtHora, dbedtUnid, dbedtFunc, dbedtCBO, dbedtProced, edtCodServico,
                         edtCodClass, dbedtCID, edtCodGrupo, edtCodPac})
        e->installEventFilter(this);
    connect(spbtnPesqFAA, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqFAAClick);
    connect(spbtnPesqUnid, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqUnidClick);
    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqMedClick);
    connect(spbtnPesqCBO, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqCBOClick);
    connect(spbtnPesqProced, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqProcedClick);
    connect(spbtnPesqServico, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqServicoClick);
    connect(spbtnPesqClass, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqClassClick);
    connect(spbtnPesqCID, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqCIDClick);
    connect(spbtnPesqGrupo, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqGrupoClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmFAAGrupo::spbtnPesqPacClick);
    connect(chkTodos, &QCheckBox::toggled, this, &TfrmFAAGrupo::chkTodosClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmFAAGrupo::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmFAAGrupo::btnMenosClick);
    connect(grdPaciente, &QTableView::doubleClicked, this, &TfrmFAAGrupo::grdPacienteDblClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmFAAGrupo::btnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfrmFAAGrupo::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmFAAGrupo::btnExcluirClick);
    connect(btnClonar, &QPushButton::clicked, this, &TfrmFAAGrupo::btnClonarClick);
    connect(btnImprFAA, &QPushButton::clicked, this, &TfrmFAAGrupo::btnImprFAAClick);
    connect(btnImprPac, &QPushButton::clicked, this, &TfrmFAAGrupo::btnImprPacClick);
    connect(btnImprGrupo, &QPushButton::clicked, this, &TfrmFAAGrupo::btnImprGrupoClick);
    connect(btnImprLista, &QPushButton::clicked, this, &TfrmFAAGrupo::btnImprListaClick);
    connect(BtnFirst, &QPushButton::clicked, this, &TfrmFAAGrupo::BtnFirstClick);
    connect(BtnPrior, &QPushButton::clicked, this, &TfrmFAAGrupo::BtnPriorClick);
    connect(BtnNext, &QPushButton::clicked, this, &TfrmFAAGrupo::BtnNextClick);
    connect(BtnLast, &QPushButton::clicked, this, &TfrmFAAGrupo::BtnLastClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmFAAGrupo::btnFecharClick);
    // Grid rows count from 0 and dataset records from 1, hence the + 1. The bounds test covers an
    // index that no longer has a record. This also moves the current record of cdsPaciente, so
    // selecting a row changes what FieldByName reads.
    connect(grdPaciente->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        lblDtNasc->clear();
        if (!i.isValid() || i.row() >= cdsPaciente->RecordCount()) return;
        cdsPaciente->SetRecNo(i.row() + 1);
        lblDtNasc->setText(TFuncaoGeral::FormataData(cdsPaciente->FieldByName(S("DTNASC"))->AsDate()));
    });
}

// Turns raw events into the field logic: F2 clicks the matching search button, entering a field
// may fill it, leaving it runs its check. Returning true swallows the event; the rest goes on to
// the base filter.
bool TfrmFAAGrupo::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2) {
            QToolButton* b = e == dbedtCodigo ? spbtnPesqFAA
                : e == dbedtUnid             ? spbtnPesqUnid
                : e == dbedtFunc             ? spbtnPesqMed
                : e == dbedtCBO              ? spbtnPesqCBO
                : e == dbedtProced           ? spbtnPesqProced
                : e == edtCodServico         ? spbtnPesqServico
                : e == edtCodClass           ? spbtnPesqClass
                : e == dbedtCID              ? spbtnPesqCID
                : e == edtCodGrupo           ? spbtnPesqGrupo
                : e == edtCodPac             ? spbtnPesqPac
                                             : nullptr;
            if (b) {
                // click() does nothing on a disabled button, so F2 on the patient field opens no
                // search while chkTodos has its button disabled. The key is consumed all the same.
                b->click();
                return true;
            }
        }
        // The code fields take digits alone (the CID too: one with letters
        // comes from its search); the base form also watches the motive and
        // the description, which take any text.
        const bool codigo = e == dbedtCodigo || e == dbedtUnid || e == dbedtFunc || e == dbedtCBO || e == dbedtProced
            || e == edtCodServico || e == edtCodClass || e == dbedtCID || e == edtCodGrupo || e == edtCodPac;
        const QString t = k->text();
        // Only printable characters that are not digits are swallowed. Keys such as Backspace, Tab
        // and the arrows carry no printable text and pass.
        if (codigo && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
    } else if (e && event->type() == QEvent::FocusIn) {
        if (e == dbedtFunc) dbedtFuncEnter();
        else if (e == dbedtCBO) dbedtCBOEnter();
        else if (e == dbedtProced) dbedtProcedEnter();
        else if (e == edtCodServico) edtCodServicoEnter();
        else if (e == edtCodClass) edtCodClassEnter();
    } else if (e && event->type() == QEvent::FocusOut && !m_fechando) {
        // Qt does not support exceptions leaving an event handler, so both kinds end here. EAbort
        // stops the check silently; a database error is shown to the user.
        try {
            if (e == dbedtCodigo) dbedtCodigoExit();
            else if (e == dbedtData) dbedtDataExit();
            else if (e == dbedtUnid) dbedtUnidExit();
            else if (e == dbedtFunc) dbedtFuncExit();
            else if (e == dbedtCBO) dbedtCBOExit();
            else if (e == dbedtProced) dbedtProcedExit();
            else if (e == edtCodServico) edtCodServicoExit();
            else if (e == edtCodClass) edtCodClassExit();
            else if (e == dbedtCID) dbedtCIDExit();
            else if (e == edtCodGrupo) edtCodGrupoExit();
            else if (e == edtCodPac) edtCodPacExit();
        } catch (const EAbort&) {
        } catch (const DbError& erro) {
            TFuncaoGeral::Mensagem(erro.message());
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening, the sheets

void TfrmFAAGrupo::FormShow(QObject* Sender)
{
    // The connection has to be set before abreLista opens the list further down.
    cdsGrupo->SetConnection(Conexao());
    try {
        // Finds the newest month for which services are linked to procedures, as yyyyMM, for
        // example "202403". An empty table or a failed query falls back to the current month, so
        // m_ultimaCompetencia has a value to search with in either case.
        const QVariant c = Conexao()->selectValue(S("select max(COMPETENCIA) from PROCEDNOVO_SERV_CLAS"));
        m_ultimaCompetencia = c.isNull() ? QDate::currentDate().toString(S("yyyyMM")) : c.toString();
    } catch (const std::exception&) {
        m_ultimaCompetencia = QDate::currentDate().toString(S("yyyyMM"));
    }
    m_competenciaPesquisa = m_ultimaCompetencia;
    TfrmCustomBase::FormShow(Sender);
    m_alteracao = false;
    TFuncaoGeral::PosicionaForm(objectName(), 3, 5);
    TFuncaoConfig::CarregaComboTabNome(S("STATUS_FAA"), cboxStatus, 0, 1);
    abreLista();
    // Without write permission the form opens on the last stored sheet with save, cancel and
    // delete disabled; otherwise it opens on a new sheet. SomenteLeitura also makes pendente
    // return false, so navigation does not ask to save.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), S("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, BtnCancelar, btnExcluir}) b->setEnabled(false);
        cdsGrupo->Last();
        cdsGrupoAfterScroll();
    } else {
        NovaFAAGrupo();
    }
}

// Closes and opens the list so that rows written by the save, the deletion or the cloning appear.
// A position of 0 leaves the cursor where opening put it. It does not touch the fields on screen;
// callers load the sheet afterwards.
void TfrmFAAGrupo::abreLista(qint64 posicionaEm)
{
    cdsGrupo->Close();
    cdsGrupo->Open();
    if (posicionaEm > 0) cdsGrupo->Locate(S("COD"), posicionaEm);
}

// Takes a snapshot of the sheet's fields for pendente to compare with m_gravada and for the save
// to bind. Empty masks become empty strings. Patient rows are tracked apart, in m_pacientesMudaram
// and m_removidos, and service and classification are stored with those rows. The values are
// positional, so they must follow the member order of TFolha.
TfrmFAAGrupo::TFolha TfrmFAAGrupo::folhaTela() const
{
    return {dataVazia(dbedtData) ? QString() : dbedtData->text().trimmed(),
            dbedtHora->text() == QLatin1String(":") ? QString() : dbedtHora->text(),
            dbedtUnid->text().trimmed(),
            dbedtFunc->text().trimmed(),
            dbedtCBO->text().trimmed(),
            dbedtProced->text().trimmed(),
            dbedtCID->text().trimmed(),
            dbedtObsv->text(),
            dbmemDescr->toPlainText()};
}

// Chooses the month used to look up services and classifications. A sheet dated 15/03/2024 uses
// "202403" if the link table has rows for that month; otherwise, or with an invalid date,
// m_ultimaCompetencia is used. Run it after each change of the date.
void TfrmFAAGrupo::recalculaCompetencia()
{
    const QDate d = dataDe(dbedtData->text());
    const QString comp = d.isValid() ? d.toString(S("yyyyMM")) : QString();
    m_competenciaPesquisa = !comp.isEmpty()
            && abre(S("select first 1 COMPETENCIA from PROCEDNOVO_SERV_CLAS where COMPETENCIA = ?"), {comp.toInt()}) > 0
        ? comp
        : m_ultimaCompetencia;
}

// With true only the patient entry is cleared, so another patient can be added under the same
// group and service. With false the names, service, classification and group go too. The birth
// date and sex are cleared with the patient they belong to, as btnMaisClick validates with them.
void TfrmFAAGrupo::LimpaCamposGrupo(bool somentePaciente)
{
    for (QLineEdit* e : {edtCodPac, edtNomePac, edtIdade, edtDescricao}) e->clear();
    m_pacNascimento.clear();
    m_pacSexo.clear();
    if (somentePaciente) return;
    for (QLineEdit* e : {edtNomeMed, edtNomeCBO, edtNomeProced, edtNomeCID, edtCodServico, edtNomeServico, edtCodClass, edtNomeClass,
                         edtCodGrupo, edtNomeGrupo})
        e->clear();
}

// Starts an empty sheet and discards what is on screen without asking, so callers that must keep
// changes run SalvaPendencias before. Date and unit are filled from the server clock and the
// user's unit; the hour stays blank and must be typed.
void TfrmFAAGrupo::NovaFAAGrupo()
{
    m_cod = 0;
    qint64 proposto = 1;
    try {
        // The number shown is only a proposal, or 1 if the generator cannot be read. The stored
        // code is drawn inside the transaction in SalvaPendencias.
        proposto = TFuncaoGeral::ValorGenerator(S("FAAGRUPO"), false);
    } catch (const std::exception&) {
    }
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    // Raised while code fills the fields. Checks that look at it, such as dbedtCBOExit, then skip
    // their messages.
    m_carregando = true;
    LimpaCamposGrupo(false);
    dbedtCodigo->setText(QString::number(proposto));
    dbedtData->setText(TFuncaoGeral::FormataData(hoje));
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(hoje, true, false));
    dbedtHora->clear();
    dbedtUnid->setText(dmConexao ? dmConexao->CodigoUnidade.trimmed() : QString());
    dbedtUnidExit();
    for (QLineEdit* e : {dbedtFunc, dbedtCBO, dbedtProced, dbedtCID, dbedtObsv}) e->clear();
    dbmemDescr->clear();
    chkTodos->setChecked(false);
    m_gravada = folhaTela();
    abrePacientes();
    m_alteracao = false;
    m_funcEntrada.clear();
    recalculaCompetencia();
    m_carregando = false;
    FocaControle(dbedtFunc);
}

// Starts the in-memory rows afresh and forgets pending removals, so it must not run while changes
// are still to be saved. For a new sheet the set stays empty; for a stored one the rows are read
// again and marked N.
void TfrmFAAGrupo::abrePacientes()
{
    cdsPaciente->CreateDataSet();
    m_removidos.clear();
    m_pacientesMudaram = false;
    if (m_cod > 0) {
        for (const auto& l : Conexao()->select(kPacientes, {m_cod})) {
            cdsPaciente->Append();
            // A plain positional copy: column 0 of the query goes to COD, column 3 to NOMEPAC, and
            // so on up to column 12.
            for (int i = 0; i < 13; ++i) cdsPaciente->SetValue(QLatin1String(kCamposPaciente[i]), l.value(i));
            cdsPaciente->SetValue(S("NOVO"), S("N"));
            cdsPaciente->Post();
        }
        cdsPaciente->First();
    }
    lblDtNasc->clear();
}

// Brings the sheet at the cursor of cdsGrupo to the screen. It is called explicitly after a move
// in the list, a code lookup or the read-only opening.
void TfrmFAAGrupo::cdsGrupoAfterScroll()
{
    recalculaCompetencia();
    CarregaFAAGrupo();
}

// Copies the current list record to the screen and makes it the sheet being edited by setting
// m_cod. The names come from the joins in kLista, so they need no lookup. With a closed or empty
// list it returns with the screen unchanged.
void TfrmFAAGrupo::CarregaFAAGrupo()
{
    if (!cdsGrupo->Active() || cdsGrupo->IsEmpty()) return;
    const auto v = [this](const char* c) { return cdsGrupo->FieldByName(QLatin1String(c))->AsString(); };
    if (v("COD").isEmpty()) return;
    m_carregando = true;
    LimpaCamposGrupo(false);
    m_cod = cdsGrupo->FieldByName(S("COD"))->AsLargeInt();
    dbedtCodigo->setText(QString::number(m_cod));
    const QDate d = cdsGrupo->FieldByName(S("DATA"))->AsDate();
    dbedtData->setText(TFuncaoGeral::FormataData(d));
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(d, true, false));
    dbedtHora->setText(v("HORA").trimmed());
    dbedtUnid->setText(v("UNID_COD").trimmed());
    edtNomeUnid->setText(v("NFAN"));
    dbedtFunc->setText(v("FUNC_COD").trimmed());
    edtNomeMed->setText(v("NOMEMED"));
    dbedtCBO->setText(v("CBO_COD").trimmed());
    edtNomeCBO->setText(v("DESCRICAO"));
    dbedtProced->setText(v("PROCED_COD").trimmed());
    edtNomeProced->setText(v("NOMEPROC"));
    dbedtCID->setText(v("CID10_COD").trimmed());
    edtNomeCID->setText(v("NOMECID"));
    dbedtObsv->setText(v("OBSV"));
    dbmemDescr->setPlainText(v("DESCR"));
    // Taken from the widgets after they are filled, not from the record. Anything a mask or a trim
    // does to a value is then on both sides of the comparison, and an untouched sheet does not
    // count as changed.
    m_gravada = folhaTela();
    m_funcEntrada = dbedtFunc->text().trimmed();
    recalculaCompetencia();
    abrePacientes();
    // FAAGRUPO has no service or classification in this list; they live on the patient rows. The
    // first patient by name supplies those shown, and the two exit methods fill in their names.
    if (!cdsPaciente->IsEmpty()) {
        cdsPaciente->First();
        edtCodServico->setText(cdsPaciente->FieldByName(S("ID_SERVICO"))->AsString().trimmed());
        edtCodClass->setText(cdsPaciente->FieldByName(S("ID_CLASSIFICACAO"))->AsString().trimmed());
        edtCodServicoExit();
        edtCodClassExit();
    }
    m_alteracao = false;
    m_carregando = false;
}

// Typing another number opens that sheet, or starts a new one if it is not in the list. With sheet
// 15 on screen, leaving the field at 15 or blank does nothing, while 20 goes on to the search.
void TfrmFAAGrupo::dbedtCodigoExit()
{
    // Copied before SalvaPendencias, which may reload a sheet and write its own number into this
    // field.
    const QString typed = dbedtCodigo->text().trimmed();
    const QString atual = m_cod > 0 ? QString::number(m_cod) : QString();
    if (typed.isEmpty() || typed == atual) return;
    if (!SalvaPendencias(true)) return;
    const QVariant c = codigoOuNulo(typed);
    if (!c.isNull() && cdsGrupo->Locate(S("COD"), c)) cdsGrupoAfterScroll();
    else NovaFAAGrupo();
}

void TfrmFAAGrupo::spbtnPesqFAAClick()
{
    const QString escolhido = pesquisa(
        S("FAA Grupo"), S("Cod"), S("NomeMed"),
        S("select fg.COD as Cod, fg.DATA as Data, fg.FUNC_COD as Func_Cod, fg.PROCED_COD as Proced_Cod, f.NOME as NomeMed, "
          " fg.CBO_COD as CBO_Cod, p.NOME as NomeProc from FAAGRUPO fg inner join FUNCIONARIOS f on f.COD = fg.FUNC_COD "
          " left join PROCEDNOVO p on p.CODIGO = fg.PROCED_COD order by fg.DATA, f.NOME, fg.PROCED_COD"),
        {{"Cod", "Nro FAA", "E", 80}, {"Data", "Data", "E", 80}, {"Func_Cod", "Profiss", "E", 60}, {"Proced_Cod", "Proced.", "E", 60},
         {"NomeMed", "Descrição do Profissional", "E", 200}, {"CBO_Cod", "CBO", "E", 60}},
        {}, S("NomeProc"));
    if (escolhido.isEmpty()) return;
    // From here the choice takes the same path as a typed number, including the question about
    // pending changes.
    dbedtCodigo->setText(escolhido.trimmed());
    dbedtCodigoExit();
    FocaControle(dbedtData);
}

// ---------------------------------------------------------------- date, unit and the sheet's fields

void TfrmFAAGrupo::dbedtDataExit()
{
    const QDate d = dataDe(dbedtData->text());
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(d, true, false));
    // The month decides which services and classifications are offered, so it follows the date at
    // once.
    recalculaCompetencia();
}

// Shows the unit's name, or leaves it blank if the code is empty or unknown. An unknown unit is
// neither refused nor cleared here.
void TfrmFAAGrupo::dbedtUnidExit()
{
    edtNomeUnid->clear();
    const QVariant c = codigoOuNulo(dbedtUnid->text());
    if (!c.isNull() && abre(S("select NFAN from UPS where COD = ?"), {c}) > 0) edtNomeUnid->setText(campo1("NFAN"));
}

// Offers active units only, while a typed code is looked up without that condition.
void TfrmFAAGrupo::spbtnPesqUnidClick()
{
    const QString escolhido = pesquisa(S("UPS"), S("Cod"), S("Nome"),
                                       S("select COD as Cod, NFAN as Nome from UPS where ATIVO = 'S' order by NFAN"),
                                       {{"Cod", "Código", "C", 60}, {"Nome", "Nome da UPS", "E", 280}});
    if (escolhido.isEmpty()) return;
    dbedtUnid->setText(escolhido.trimmed());
    dbedtUnidExit();
    FocaControle(dbedtFunc);
}

// Remembers the code on entry so that dbedtFuncExit can tell a change from merely passing through
// the field.
void TfrmFAAGrupo::dbedtFuncEnter() { m_funcEntrada = dbedtFunc->text().trimmed(); }

// Validates a changed professional against the sheet's unit, then checks the CBO. An unchanged
// code returns at once, which spares the queries and messages each time focus passes.
void TfrmFAAGrupo::dbedtFuncExit()
{
    const QString func = dbedtFunc->text().trimmed();
    if (func == m_funcEntrada) return;
    edtNomeMed->clear();
    if (func.isEmpty()) {
        m_funcEntrada = func;
        return;
    }
    const QString unidade = dbedtUnid->text().trimmed();
    // Kept because dbedtCBO is handed to ValidaProfissional below. If the field comes back with
    // another value, the CBO the user had already typed is put back, and dbedtCBOExit then decides
    // whether it fits this professional.
    const QString cbo = dbedtCBO->text();
    // Only the sheet's unit counts, not the user's list of professionals.
    if (!TFuncaoLocal::ValidaProfissional(dbedtFunc, edtNomeMed, dbedtCBO, S("(") + unidade + S(")"), unidade, false)) {
        edtNomeMed->clear();
        LimpaCamposGrupo(true);
        m_funcEntrada.clear();   // the next exit validates again
        return;
    }
    m_funcEntrada = func;
    if (!cbo.trimmed().isEmpty() && dbedtCBO->text().trimmed() != cbo.trimmed()) dbedtCBO->setText(cbo.trimmed());
    dbedtCBOExit();
}

// Lists active professionals with an active or unmarked link to the sheet's unit. With no unit
// typed the bound value is null, the comparison matches nothing and the list is empty.
void TfrmFAAGrupo::spbtnPesqMedClick()
{
    const QString escolhido = pesquisa(
        S("Servidor"), S("Cod"), S("Nome"),
        S("select distinct f.COD as Cod, f.NOME as Nome from FUNCIONARIOS f inner join FUNCESP e on e.CODFUNC = f.COD "
          " where f.ATIVO = 'S' and (e.ATIVO is null or e.ATIVO = 'S') and e.UNID = ? order by f.NOME"),
        {{"Cod", "Código", "C", 55}, {"Nome", "Nome do Servidor", "E", 320}}, {codigoOuNulo(dbedtUnid->text())});
    if (escolhido.isEmpty()) return;
    dbedtFunc->setText(escolhido.trimmed());
    dbedtFuncExit();
    FocaControle(dbedtCBO);
}

// If the professional has exactly one link in this unit, its CBO is filled in and focus moves on
// to the procedure. With none or several the user stays in the field and chooses.
void TfrmFAAGrupo::dbedtCBOEnter()
{
    const QVariant func = codigoOuNulo(dbedtFunc->text()), unid = codigoOuNulo(dbedtUnid->text());
    if (func.isNull() || unid.isNull()) return;
    if (abre(S("select CBO from FUNCESP where CODFUNC = ? and UNID = ?"), {func, unid}) == 1) {
        dbedtCBO->setText(campo1("CBO").trimmed());
        dbedtCBOExit();
        FocaControle(dbedtProced);
    }
}

// Accepts a CBO only if it is not inactive and the professional has it in FUNCESP, in whichever
// unit. A refused code is cleared, so the field does not keep it. Without a professional nothing
// can be checked and only the name is blanked.
void TfrmFAAGrupo::dbedtCBOExit()
{
    edtNomeCBO->clear();
    const QVariant func = codigoOuNulo(dbedtFunc->text());
    const QString cbo = dbedtCBO->text().trimmed();
    if (func.isNull() || cbo.isEmpty()) return;
    if (abre(S("select DESCRICAO, ATIVO from CBO where CODIGO = ?"), {cbo}) > 0) {
        if (campo1("ATIVO").trimmed() == QLatin1String("N")) {
            TFuncaoGeral::Mensagem(S("C.B.O. inativo. Não será aceito"));
            dbedtCBO->clear();
            return;
        }
        edtNomeCBO->setText(campo1("DESCRICAO"));
    }
    // This query replaces the row read above, so the description and the active mark have to be
    // taken before it runs.
    if (abre(S("select first 1 CBO from FUNCESP where CODFUNC = ? and CBO = ?"), {func, cbo}) == 0) {
        if (!m_carregando) TFuncaoGeral::Mensagem(S("Não é um CBO válido para este Servidor."));
        dbedtCBO->clear();
        edtNomeCBO->clear();
    }
}

// Lists the CBOs of the chosen professional, which is why one must be informed first. The query
// does not restrict by unit, in line with the check in dbedtCBOExit.
void TfrmFAAGrupo::spbtnPesqCBOClick()
{
    const QVariant func = codigoOuNulo(dbedtFunc->text());
    if (func.isNull()) return TFuncaoGeral::Mensagem(S("É necessário informar o funcionário."));
    const QString escolhido = pesquisa(
        S("CBO"), S("Codigo"), S("Descricao"),
        S("select distinct c.CODIGO as Codigo, c.DESCRICAO as Descricao from FUNCESP e inner join CBO c on c.CODIGO = e.CBO "
          " where e.CODFUNC = ? and (e.ATIVO is null or e.ATIVO = 'S') order by c.DESCRICAO"),
        {{"Codigo", "Código", "C", 60}, {"Descricao", "Descrição do CBO", "E", 280}}, {func});
    if (escolhido.isEmpty()) return;
    dbedtCBO->setText(escolhido.trimmed());
    dbedtCBOExit();
    FocaControle(dbedtProced);
}

// Suggests the procedure marked automatic for this professional and unit, but only into an empty
// field and only if there is exactly one. A procedure already typed is not replaced.
void TfrmFAAGrupo::dbedtProcedEnter()
{
    const QVariant func = codigoOuNulo(dbedtFunc->text()), unid = codigoOuNulo(dbedtUnid->text());
    if (func.isNull() || !dbedtProced->text().trimmed().isEmpty()) return;
    if (abre(S("select PROCED from FUNCPROCED where MED = ? and UNID = ? and AUTOM = 'S'"), {func, unid}) == 1)
        dbedtProced->setText(campo1("PROCED").trimmed());
}

// Looks the procedure up among the active ones that pass the register condition, then checks it
// against the CBO. Without a CBO it stops after blanking the name, so the CBO has to be filled
// first for the check to take place.
void TfrmFAAGrupo::dbedtProcedExit()
{
    const QString proced = dbedtProced->text().trimmed();
    const QString cbo = dbedtCBO->text().trimmed();
    edtNomeProced->clear();
    if (proced.isEmpty() || cbo.isEmpty()) return;
    // The fragment from SQLInstrumentoRegistro goes between the from and the where, and refers to
    // the table through the alias p, so that alias has to stay.
    const QString sql = S("select p.NOME from PROCEDNOVO p ") + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, false)
        + S(" where p.CODIGO = ? and p.ATIVO = 'S'");
    if (abre(sql, {proced}) == 0) {
        TFuncaoGeral::Mensagem(S("Esse procedimento é de registro individualizado ou está inativo."), dbedtProced);
        return;
    }
    edtNomeProced->setText(campo1("NOME"));
    // While a sheet is being loaded the name is enough; the checks below can show messages and
    // move the focus.
    if (m_carregando) return;
    if (!TFuncaoLocal::ValidaCBOProcedimento(cbo, proced, QString(), false)) {
        FocaControle(dbedtProced);
        return;
    }
    TFuncaoLocal::VerificaComplexidade(dbedtUnid->text().trimmed().toInt(), proced);
    FocaControle(edtCodServico);
}

// The list is narrowed to the CBO's procedures only when the setting CruzaBPA_CBO reads N; with
// another value the filter is empty and the CBO does not limit the choice.
void TfrmFAAGrupo::spbtnPesqProcedClick()
{
    const QString filtro = TFuncaoConfig::LeConfigAux(S("CruzaBPA_CBO"), S("F")).trimmed() == QLatin1String("N")
        ? TFuncaoLocal::SQLFiltroCBO(dbedtCBO->text().trimmed())
        : QString();
    const QString escolhido = pesquisa(
        S("Procedimento"), S("Codigo"), S("Nome"),
        S("select distinct p.CODIGO as Codigo, p.NOME as Nome, p.COMPLEX as Complex from PROCEDNOVO p ")
            + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, false) + S(" where p.ATIVO = 'S' ") + filtro
            + S(" order by 2"),
        {{"Codigo", "Código", "E", 80}, {"Nome", "Descrição do Procedimento", "E", 600}, {"Complex", "Complexidade", "E", 170}});
    if (escolhido.isEmpty()) return;
    dbedtProced->setText(escolhido.trimmed());
    dbedtProcedExit();
    FocaControle(edtCodServico);
}

// Service and classification depend on the procedure and month, so entering the field clears both
// with their names and looks them up again. One match is filled in and focus goes to the
// classification; otherwise the user types or searches. Without a procedure the fields are left
// alone.
void TfrmFAAGrupo::edtCodServicoEnter()
{
    if (dbedtProced->text().trimmed().isEmpty()) return;
    for (QLineEdit* e : {edtCodServico, edtNomeServico, edtCodClass, edtNomeClass}) e->clear();
    if (abre(S("select distinct psc.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS psc inner join SERVICO s on s.ID = psc.ID_SERVICO "
               " where psc.ID_PROCEDNOVO = ? and psc.COMPETENCIA = ? and s.ATIVO = 'S' order by psc.ID_SERVICO"),
             {dbedtProced->text().trimmed(), m_competenciaPesquisa.toInt()})
        == 1) {
        edtCodServico->setText(campo1("ID_SERVICO").trimmed());
        edtNomeServico->setText(campo1("DESCRICAO"));
        FocaControle(edtCodClass);
    } else {
        edtCodServico->selectAll();
    }
}

// Only shows the name. The link between the service and the procedure is applied by the search and
// by the filling on entry, not here.
void TfrmFAAGrupo::edtCodServicoExit()
{
    edtNomeServico->clear();
    const QString s = edtCodServico->text().trimmed();
    if (!s.isEmpty() && abre(S("select DESCRICAO from SERVICO where ID = ?"), {s}) > 0) edtNomeServico->setText(campo1("DESCRICAO"));
}

// Offers the active services linked to the procedure in m_competenciaPesquisa, the same set
// edtCodServicoEnter counts. An unknown month has already been replaced by the latest one in
// recalculaCompetencia.
void TfrmFAAGrupo::spbtnPesqServicoClick()
{
    if (dbedtProced->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Procedimento não selecionado."));
    const QString escolhido = pesquisa(
        S("Serviços"), S("ID_SERVICO"), S("DESCRICAO"),
        S("select distinct psc.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS psc inner join SERVICO s on s.ID = psc.ID_SERVICO "
          " where psc.ID_PROCEDNOVO = ? and psc.COMPETENCIA = ? and s.ATIVO = 'S' order by psc.ID_SERVICO"),
        {{"ID_SERVICO", "Código", "C", 80}, {"DESCRICAO", "Descrição do Serviço", "E", 580}},
        {dbedtProced->text().trimmed(), m_competenciaPesquisa.toInt()});
    if (escolhido.isEmpty()) return;
    edtCodServico->setText(escolhido.trimmed());
    edtCodServicoExit();
    FocaControle(edtCodClass);
}

// Works like the service one step further down: with a service present, the classification is
// cleared and filled again if procedure, service and month leave exactly one active match. Focus
// then jumps to the CID.
void TfrmFAAGrupo::edtCodClassEnter()
{
    if (edtCodServico->text().trimmed().isEmpty()) return;
    edtCodClass->clear();
    edtNomeClass->clear();
    if (abre(S("select distinct psc.ID_CLASSIFICACAO, sc.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
               " inner join SERVICO_CLASSIFICACAO sc on sc.ID_SERVICO = psc.ID_SERVICO and sc.ID_CLASSIFICACAO = psc.ID_CLASSIFICACAO "
               " where psc.ID_PROCEDNOVO = ? and psc.ID_SERVICO = ? and psc.COMPETENCIA = ? and sc.ATIVO = 'S'"),
             {dbedtProced->text().trimmed(), edtCodServico->text().trimmed(), m_competenciaPesquisa.toInt()})
        == 1) {
        edtCodClass->setText(campo1("ID_CLASSIFICACAO").trimmed());
        edtNomeClass->setText(campo1("DESCRICAO"));
        FocaControle(dbedtCID);
    } else {
        edtCodClass->selectAll();
    }
}

// A classification code has meaning only within its service, so the name is looked up by both and
// stays blank if either is missing.
void TfrmFAAGrupo::edtCodClassExit()
{
    edtNomeClass->clear();
    const QString s = edtCodServico->text().trimmed(), c = edtCodClass->text().trimmed();
    if (!s.isEmpty() && !c.isEmpty()
        && abre(S("select DESCRICAO from SERVICO_CLASSIFICACAO where ID_SERVICO = ? and ID_CLASSIFICACAO = ?"), {s, c}) > 0)
        edtNomeClass->setText(campo1("DESCRICAO"));
}

// Needs a service, because the list is limited to the classifications linked to this procedure and
// service in the lookup month.
void TfrmFAAGrupo::spbtnPesqClassClick()
{
    if (edtCodServico->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Serviço não selecionado."));
    const QString escolhido = pesquisa(
        S("Classificação"), S("ID_CLASSIFICACAO"), S("DESCRICAO"),
        S("select distinct psc.ID_CLASSIFICACAO, sc.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
          " inner join SERVICO_CLASSIFICACAO sc on sc.ID_SERVICO = psc.ID_SERVICO and sc.ID_CLASSIFICACAO = psc.ID_CLASSIFICACAO "
          " where psc.ID_PROCEDNOVO = ? and psc.ID_SERVICO = ? and psc.COMPETENCIA = ? order by psc.ID_CLASSIFICACAO"),
        {{"ID_CLASSIFICACAO", "Código", "C", 80}, {"DESCRICAO", "Descrição da Classificação", "E", 580}},
        {dbedtProced->text().trimmed(), edtCodServico->text().trimmed(), m_competenciaPesquisa.toInt()});
    if (escolhido.isEmpty()) return;
    edtCodClass->setText(escolhido.trimmed());
    edtCodClassExit();
    FocaControle(dbedtCID);
}

// Shows the description, or a blank name for an unknown code, which is left in the field.
void TfrmFAAGrupo::dbedtCIDExit()
{
    edtNomeCID->clear();
    const QString cid = dbedtCID->text().trimmed();
    if (!cid.isEmpty() && abre(S("select DESCR from CID10 where COD = ?"), {cid}) > 0) edtNomeCID->setText(campo1("DESCR"));
}

void TfrmFAAGrupo::spbtnPesqCIDClick()
{
    const QString proced = dbedtProced->text().trimmed();
    if (proced.isEmpty()) return TFuncaoGeral::Mensagem(S("Código do procedimento inválido"));
    // The setting CruzaBPA_CID at N limits the list to the CIDs linked to the procedure; another
    // value offers the whole table. A procedure is required in both cases.
    const bool cruza = TFuncaoConfig::LeConfigAux(S("CruzaBPA_CID"), S("F")).trimmed() == QLatin1String("N");
    const QString escolhido = cruza
        ? pesquisa(S("CID"), S("Cod"), S("Descr"),
                   S("select c.COD as Cod, c.DESCR as Descr from CID10 c inner join PROCEDNOVO_CID pc on pc.COD_CID = c.COD "
                     " where pc.PROCED_COD = ? order by c.DESCR"),
                   {{"Cod", "Código", "C", 60}, {"Descr", "Descrição do CID", "E", 300}}, {proced})
        : pesquisa(S("CID"), S("Cod"), S("Descr"), S("select COD as Cod, DESCR as Descr from CID10 order by DESCR"),
                   {{"Cod", "Código", "C", 60}, {"Descr", "Descrição do CID", "E", 300}});
    if (escolhido.isEmpty()) return;
    dbedtCID->setText(escolhido.trimmed());
    dbedtCIDExit();
    FocaControle(edtCodGrupo);
}

// ---------------------------------------------------------------- patients

void TfrmFAAGrupo::edtCodGrupoExit()
{
    // The group's name doubles as proof that the code exists: btnMaisClick refuses to add a whole
    // group while this field is blank.
    edtNomeGrupo->clear();
    const QVariant g = codigoOuNulo(edtCodGrupo->text());
    if (!g.isNull() && abre(S("select NOME from PAC_GRUPO where COD = ?"), {g}) > 0) edtNomeGrupo->setText(campo1("NOME"));
}

void TfrmFAAGrupo::spbtnPesqGrupoClick()
{
    const QString escolhido = pesquisa(S("Grupo"), S("Cod"), S("Nome"), S("select COD as Cod, NOME as Nome from PAC_GRUPO order by NOME"),
                                       {{"Cod", "Código", "C", 60}, {"Nome", "Nome do Grupo", "E", 300}});
    if (escolhido.isEmpty()) return;
    edtCodGrupo->setText(escolhido.trimmed());
    edtCodGrupoExit();
    // With the whole group chosen there is no patient to type, so focus skips to the description.
    FocaControle(chkTodos->isChecked() ? edtDescricao : edtCodPac);
}

// Switches between adding one patient and adding the whole group. In group mode the patient field
// is locked and cleared, so no single patient is left over from before.
void TfrmFAAGrupo::chkTodosClick()
{
    const bool todos = chkTodos->isChecked();
    edtCodPac->setReadOnly(todos);
    spbtnPesqPac->setEnabled(!todos);
    if (todos) LimpaCamposGrupo(true);
}

// Loads the patient and keeps birth date and sex for the validation in btnMaisClick. The old data
// is cleared first, so a refused code leaves no name behind and cannot be added.
void TfrmFAAGrupo::edtCodPacExit()
{
    edtNomePac->clear();
    edtIdade->clear();
    m_pacNascimento.clear();
    m_pacSexo.clear();
    const QString pac = edtCodPac->text().trimmed();
    if (pac.isEmpty() || chkTodos->isChecked()) return;
    // A text that is not a number is refused without a query. A patient marked as deceased is
    // answered like one that does not exist; a null mark counts as alive.
    if (codigoOuNulo(pac).isNull()
        || abre(S("select NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES from PACIENTES where CODI_PACIENTES = ? "
                  " and (FALECIDO is null or FALECIDO <> 'S')"),
                {pac.toLongLong()})
               == 0) {
        TFuncaoGeral::Mensagem(S("Paciente Inexistente"), edtCodPac);
        return;
    }
    edtNomePac->setText(campo1("NOME_PACIENTES"));
    // Read as a date straight from the shared dataset, because campo1 gives text. It has to happen
    // before another abre.
    const QDate nasc = dmGeral->SDS1->FieldByName(S("NASC_PACIENTES"))->AsDate();
    m_pacNascimento = TFuncaoGeral::FormataData(nasc);
    m_pacSexo = campo1("SEXO_PACIENTES").trimmed();
    if (nasc.isValid()) edtIdade->setText(TFuncaoGeral::IdadeExtenso(nasc, TFuncaoGeral::DataHoraServidor().date()));
}

// The search narrows to the group if one is typed. codigo goes in with the current text and is
// read back as the choice; blank means nothing was chosen.
void TfrmFAAGrupo::spbtnPesqPacClick()
{
    TfrmPesquisaPacientes busca(this);
    const QVariant grupo = codigoOuNulo(edtCodGrupo->text());
    busca.FiltroAdicional = grupo.isNull() ? QString() : TfrmPesquisaPacientes::FiltroGrupo(grupo.toLongLong());
    QString codigo = edtCodPac->text().trimmed();
    busca.Pesquisa(codigo);
    if (codigo.trimmed().isEmpty()) return;
    edtCodPac->setText(codigo.trimmed());
    edtCodPacExit();
    FocaControle(edtDescricao);
}

// Walks the rows on screen, stored or not. Although const, it moves the current record of
// cdsPaciente: to the match, or to the last row. A caller that needs a certain row must set it
// again.
bool TfrmFAAGrupo::jaInserido(qint64 paciente) const
{
    for (int i = 1; i <= cdsPaciente->RecordCount(); ++i) {
        cdsPaciente->SetRecNo(i);
        if (cdsPaciente->FieldByName(S("PAC_COD"))->AsLargeInt() == paciente) return true;
    }
    return false;
}

// Checks one patient against the professional, date, procedure, CBO and CID now on screen. Sheet
// fields changed after a patient was added do not bring that row back through here.
bool TfrmFAAGrupo::validaPaciente(qint64 paciente, const QDate& nascimento, const QString& sexo)
{
    return TFuncaoLocal::ValidaProcedimento(QString::number(paciente), TFuncaoGeral::FormataData(nascimento), sexo,
                                            dbedtFunc->text().trimmed(), dbedtData->text().trimmed(),
                                            dbedtProced->text().trimmed(), dbedtCBO->text().trimmed(), dbedtCID->text().trimmed());
}

// Adds a row in memory with the procedure, CID, service and classification as they stand on screen
// now. The row takes its code from the generator at once, but nothing reaches FAAGRUPO2 until
// SalvaPendencias, so dropping the sheet just leaves that number unused.
void TfrmFAAGrupo::IncluiPacienteGrupo(qint64 paciente, const QString& nome, const QDate& nascimento)
{
    const QString status = cboxStatus->currentText();
    // A blank status, or one for which no positive number is found, is stored as a null code.
    const int seq = status.isEmpty() ? 0 : TFuncaoConfig::CampoTabNome(S("STATUS_FAA"), status, S("Seq"));
    const qint64 cod = TFuncaoGeral::ValorGenerator(S("FAAGrupo2"), true);
    cdsPaciente->Append();
    cdsPaciente->SetValue(S("COD"), cod);
    // A new sheet has no code yet, so this stays null. The insert in SalvaPendencias binds the
    // final sheet code itself and does not read this field.
    cdsPaciente->SetValue(S("FAAGRUPO_COD"), m_cod > 0 ? QVariant(m_cod) : QVariant());
    cdsPaciente->SetValue(S("PAC_COD"), paciente);
    cdsPaciente->SetValue(S("NOMEPAC"), nome);
    cdsPaciente->SetValue(S("DTNASC"), nascimento.isValid() ? QVariant(nascimento) : QVariant());
    cdsPaciente->SetValue(S("STATUS_COD"), seq > 0 ? QVariant(seq) : QVariant());
    cdsPaciente->SetValue(S("STATUS"), status);
    cdsPaciente->SetValue(S("OBSV"), edtDescricao->text());
    cdsPaciente->SetValue(S("PROCED_COD"), dbedtProced->text().trimmed());
    cdsPaciente->SetValue(S("CID10_COD"), dbedtCID->text().trimmed());
    cdsPaciente->SetValue(S("ID_SERVICO"), edtCodServico->text().trimmed());
    cdsPaciente->SetValue(S("ID_CLASSIFICACAO"), edtCodClass->text().trimmed());
    cdsPaciente->SetValue(S("USUARIO_COD"), dmGeral->CodigoUsuario.toLongLong());
    cdsPaciente->SetValue(S("NOVO"), S("S"));
    cdsPaciente->Post();
    m_pacientesMudaram = true;
}

// Adds either the whole group or the one typed patient, depending on chkTodos. Both paths need a
// named professional and pass through validaPaciente before a row is added.
void TfrmFAAGrupo::btnMaisClick()
{
    if (dbedtCodigo->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Número de FAA não informado."));
    if (chkTodos->isChecked()) {
        const QVariant grupo = codigoOuNulo(edtCodGrupo->text());
        // The name is tested as well as the code, since a number that matches no group leaves the
        // name blank.
        if (grupo.isNull() || edtNomeGrupo->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Grupo deve ser selecionado"));
        const auto membros = Conexao()->select(
            S("select p.CODI_PACIENTES, p.NOME_PACIENTES, p.NASC_PACIENTES, p.SEXO_PACIENTES from PACIENTE_GRUPO pg "
              " inner join PACIENTES p on p.CODI_PACIENTES = pg.COD_PACIENTE where pg.COD_GRUPO = ?"),
            {grupo});
        if (membros.isEmpty()) {
            TFuncaoGeral::Mensagem(S("Nenhum paciente neste grupo"));
            edtCodGrupo->clear();
            edtNomeGrupo->clear();
            return;
        }
        if (edtNomeMed->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Informe o Profissional."));
        // A member refused by the production rules stops the loop; those
        // added before him stay.
        for (const auto& m : membros) {
            const qint64 pac = m[0].toLongLong();
            if (!validaPaciente(pac, m[2].toDate(), m[3].toString().trimmed())) {
                FocaControle(dbedtProced);
                return;
            }
            // Members already on the sheet are skipped without a message, so a group can be added
            // again to pick up new members. The single-patient path below warns instead.
            if (jaInserido(pac)) continue;
            IncluiPacienteGrupo(pac, m[1].toString(), m[2].toDate());
        }
    } else {
        if (edtNomeMed->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Informe o Profissional."));
        const qint64 pac = edtCodPac->text().trimmed().toLongLong();
        if (edtNomePac->text().trimmed().isEmpty() || pac <= 0) return TFuncaoGeral::Mensagem(S("Informe o Paciente."));
        if (jaInserido(pac)) {
            TFuncaoGeral::Mensagem(S("Paciente já inserido."));
            LimpaCamposGrupo(true);
            return;
        }
        // The date was kept as text by edtCodPacExit; a blank one becomes an invalid date, which
        // IncluiPacienteGrupo stores as null.
        const QDate nasc = dataDe(m_pacNascimento);
        if (!validaPaciente(pac, nasc, m_pacSexo)) return;
        IncluiPacienteGrupo(pac, edtNomePac->text(), nasc);
    }
    LimpaCamposGrupo(true);
    // Ends a correction begun by double-clicking a row, so the next removal asks for confirmation
    // again.
    m_alteracao = false;
    FocaControle(edtCodPac);
}

// Gives the selected row counted from 1, as SetRecNo expects, or 0 when nothing valid is selected.
// Grid row 2 is record 3.
int TfrmFAAGrupo::linhaAtual() const
{
    const QModelIndex i = grdPaciente->selectionModel()->currentIndex();
    return i.isValid() && i.row() < cdsPaciente->RecordCount() ? i.row() + 1 : 0;
}

// Editing a patient means taking the row off the list and putting its data back in the entry
// fields; btnMaisClick then adds it as a new row. For a stored patient the save deletes the old
// record and inserts another with a new code.
void TfrmFAAGrupo::grdPacienteDblClick()
{
    const int linha = linhaAtual();
    if (linha == 0) return;
    cdsPaciente->SetRecNo(linha);
    m_alteracao = true;
    // Unticked before the patient is loaded, because edtCodPacExit stops early while the whole
    // group is selected.
    chkTodos->setChecked(false);
    edtCodPac->setText(cdsPaciente->FieldByName(S("PAC_COD"))->AsString());
    edtDescricao->setText(cdsPaciente->FieldByName(S("OBSV"))->AsString());
    const int status = cboxStatus->findText(cdsPaciente->FieldByName(S("STATUS"))->AsString());
    // A status that is not in the combo leaves the present choice as it is.
    if (status >= 0) cboxStatus->setCurrentIndex(status);
    const QString descricao = edtDescricao->text();
    edtCodPacExit();
    edtDescricao->setText(descricao);
    // Only rows that exist in the table need a delete at the save; one added on screen simply
    // disappears.
    if (cdsPaciente->FieldByName(S("NOVO"))->AsString() != QLatin1String("S"))
        m_removidos << cdsPaciente->FieldByName(S("COD"))->AsLargeInt();
    cdsPaciente->Delete();
    m_pacientesMudaram = true;
}

// Takes the selected row off the list, or the first if none is selected. The table is not touched
// until the save. The question is skipped while m_alteracao is set by a double click.
void TfrmFAAGrupo::btnMenosClick()
{
    if (cdsPaciente->IsEmpty()) return;
    // A reminder only: the method carries on to the removal. SalvaPendencias refuses a sheet
    // without patients, so emptying the list is not a way to delete the sheet.
    if (cdsPaciente->RecordCount() == 1) TFuncaoGeral::Mensagem(S("Usar botão Excluir caso queira apagar toda a FAA"));
    const int linha = linhaAtual();
    cdsPaciente->SetRecNo(linha > 0 ? linha : 1);
    if (!m_alteracao
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Excluir este registro ?"), mbYes | mbNo, mbNo) != mbYes)
        return;
    // The code must be noted before Delete, after which the current record is another one.
    if (cdsPaciente->FieldByName(S("NOVO"))->AsString() != QLatin1String("S"))
        m_removidos << cdsPaciente->FieldByName(S("COD"))->AsLargeInt();
    cdsPaciente->Delete();
    m_pacientesMudaram = true;
}

// ---------------------------------------------------------------- save

bool TfrmFAAGrupo::emEdicao() const { return m_cod == 0 || pendente(); }

// A new sheet counts as pending once it has a professional or a patient, so the date and unit
// filled in by NovaFAAGrupo are not enough. A stored one is pending if its rows changed or its
// fields differ from the snapshot in m_gravada.
bool TfrmFAAGrupo::pendente() const
{
    if (SomenteLeitura) return false;
    if (m_cod == 0) return !dbedtFunc->text().trimmed().isEmpty() || !cdsPaciente->IsEmpty();
    return m_pacientesMudaram || !(folhaTela() == m_gravada);
}

// True means the caller may go on: nothing was pending, the user declined, or the sheet was
// stored. False means a check or the database refused, and the screen keeps what was typed. With
// Pergunta false it saves without asking.
bool TfrmFAAGrupo::SalvaPendencias(bool Pergunta)
{
    if (!pendente()) return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("Aviso"), S("Deseja salvar o registro?"), mbYes | mbNo, mbNo) != mbYes) {
        // Declining discards the changes: a stored sheet is put back from cdsGrupo and its rows
        // are read again, a new one starts over.
        if (m_cod > 0) CarregaFAAGrupo();
        else NovaFAAGrupo();
        return true;
    }
    // Shows the reason, with the field to correct if given, and supplies the false that each
    // refusal returns.
    const auto recusa = [](const QString& m, QWidget* foco = nullptr) {
        TFuncaoGeral::Mensagem(m, foco);
        return false;
    };
    if (cdsPaciente->IsEmpty()) return recusa(S("Nenhum paciente foi informado"));
    // The name is tested, not the code, because it is filled only for a professional who passed
    // validation or came with a stored sheet.
    if (edtNomeMed->text().trimmed().isEmpty()) return recusa(S("Servidor não informado"));
    const QDate data = dataDe(dbedtData->text());
    if (dataVazia(dbedtData)) return recusa(S("Informa a data"), dbedtData);
    const QString hora = dbedtHora->text().trimmed();
    if (hora.isEmpty() || hora == QLatin1String(":")) return recusa(S("Informa a hora"), dbedtHora);
    {
        bool okH = false, okM = false;
        const int h = hora.section(QLatin1Char(':'), 0, 0).toInt(&okH);
        const int m = hora.section(QLatin1Char(':'), 1, 1).toInt(&okM);
        // The full five characters are required: "08:05" passes, while "8:05" is too short and
        // "24:00" is out of range.
        if (hora.size() < 5 || hora.at(2) != QLatin1Char(':') || !okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
            return recusa(S("Hora informada é inválida"), dbedtHora);
    }
    if (!data.isValid()) return recusa(S("Informa a data"), dbedtData);
    // A closed month of the unit takes no sheet.
    if (TFuncaoLocal::CompetenciaBPAEncerrada(dbedtUnid->text().trimmed(), data.toString(S("yyyyMM")), true)) return false;
    // The selected row follows a service changed after it was added.
    const int selecionada = linhaAtual();
    if (selecionada > 0) {
        cdsPaciente->SetRecNo(selecionada);
        if (cdsPaciente->FieldByName(S("ID_SERVICO"))->AsString().trimmed() != edtCodServico->text().trimmed()) {
            cdsPaciente->Edit();
            cdsPaciente->SetValue(S("ID_SERVICO"), edtCodServico->text().trimmed());
            cdsPaciente->SetValue(S("ID_CLASSIFICACAO"), edtCodClass->text().trimmed());
            // A row still to be inserted keeps its S, since the insert writes the new values
            // anyway. A stored one becomes A and gets an update.
            if (cdsPaciente->FieldByName(S("NOVO"))->AsString() != QLatin1String("S")) cdsPaciente->SetValue(S("NOVO"), S("A"));
            cdsPaciente->Post();
        }
    }
    const TFolha f = folhaTela();
    // The order serves both statements below: the insert puts the code in front and the user
    // behind, the update puts the code at the end for its where. The month in COMP is derived from
    // the date, so 15/03/2024 stores 202403.
    const QVariantList valores{data, f.hora, codigoOuNulo(f.unid), codigoOuNulo(f.func), textoOuNulo(f.cbo), textoOuNulo(f.proced),
                               textoOuNulo(f.cid), data.toString(S("yyyyMM")), textoOuNulo(f.obsv), textoOuNulo(f.descr)};
    // Read now, because loading the stored sheet later overwrites the field with the final code.
    const qint64 proposto = dbedtCodigo->text().trimmed().toLongLong();
    qint64 cod = m_cod;
    try {
        // Sheet, removals, inserts and updates share one transaction, so a failure in any of them
        // means the commit is not reached. m_cod and the patient rows are left as they were, and
        // the user can try again.
        auto tr = Conexao()->startTransaction();
        if (m_cod == 0) {
            // A new sheet takes its code from the generator now: two
            // workstations proposing the same code store distinct sheets.
            cod = tr->nextGeneratorValue(S("GEN_FAAGRUPO"));
            tr->execute(S("insert into FAAGRUPO (COD, DATA, HORA, UNID_COD, FUNC_COD, CBO_COD, PROCED_COD, CID10_COD, COMP, OBSV, "
                          " DESCR, USUARIO_COD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        QVariantList{cod} + valores + QVariantList{dmGeral->CodigoUsuario.toLongLong()});
        } else {
            tr->execute(S("update FAAGRUPO set DATA = ?, HORA = ?, UNID_COD = ?, FUNC_COD = ?, CBO_COD = ?, PROCED_COD = ?, "
                          " CID10_COD = ?, COMP = ?, OBSV = ?, DESCR = ? where COD = ?"),
                        valores + QVariantList{cod});
        }
        // Removals go first. A patient corrected by double click has the old record deleted before
        // the replacement row is inserted.
        for (qint64 r : m_removidos) tr->execute(S("delete from FAAGRUPO2 where COD = ?"), {r});
        for (int i = 1; i <= cdsPaciente->RecordCount(); ++i) {
            cdsPaciente->SetRecNo(i);
            const auto v = [this](const char* c) { return cdsPaciente->FieldByName(QLatin1String(c))->Value(); };
            // S inserts the row under the final sheet code and A updates just service and
            // classification. Rows marked N match neither branch and cost no statement.
            const QString estado = cdsPaciente->FieldByName(S("NOVO"))->AsString();
            if (estado == QLatin1String("S"))
                tr->execute(S("insert into FAAGRUPO2 (COD, FAAGRUPO_COD, PAC_COD, STATUS_COD, OBSV, PROCED_COD, CID10_COD, ID_SERVICO, "
                              " ID_CLASSIFICACAO, USUARIO_COD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {v("COD"), cod, v("PAC_COD"), v("STATUS_COD"), v("OBSV"), v("PROCED_COD"), v("CID10_COD"),
                             v("ID_SERVICO"), v("ID_CLASSIFICACAO"), v("USUARIO_COD")});
            else if (estado == QLatin1String("A"))
                tr->execute(S("update FAAGRUPO2 set ID_SERVICO = ?, ID_CLASSIFICACAO = ? where COD = ?"),
                            {v("ID_SERVICO"), v("ID_CLASSIFICACAO"), v("COD")});
        }
        tr->commit();
    } catch (const DbError& e) {
        RegistraErro(S("FAA Grupo"), &e);
        TFuncaoGeral::Mensagem(S("Contate o Suporte"));
        return false;
    }
    // The user may already have noted the proposed number, so a different final one is announced.
    // For a stored sheet the code does not change.
    if (m_cod == 0 && cod != proposto)
        TFuncaoGeral::Mensagem(S("O número ") + QString::number(proposto) + S(" foi usado por outra estação. A FAA foi gravada com o número ")
                               + QString::number(cod) + S("."));
    abreLista(cod);
    // Loading the sheet back is what sets m_cod for a new one, renews the snapshot and marks the
    // rows as stored. Without it the next save would insert the sheet again.
    if (cdsGrupo->Locate(S("COD"), cod)) CarregaFAAGrupo();
    return true;
}

// After a successful save the form is ready for the next sheet; after a refusal the typed data
// stays.
void TfrmFAAGrupo::btnGravarClick()
{
    if (SomenteLeitura) return;
    if (SalvaPendencias(false)) NovaFAAGrupo();
}

// Drops the changes without a question and leaves a new sheet on screen, not the one that was
// being edited.
void TfrmFAAGrupo::BtnCancelarClick() { NovaFAAGrupo(); }

// Deletes the stored sheet with its patients after a confirmation, unless the unit's month is
// closed. The read-only test stands here as well as on the disabled button.
void TfrmFAAGrupo::btnExcluirClick()
{
    if (SomenteLeitura) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja realmente excluir o registro?"), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    if (cdsPaciente->IsEmpty()) return TFuncaoGeral::Mensagem(S("Nenhum paciente nesta FAA"));
    if (m_cod == 0) return NovaFAAGrupo();   // nothing stored yet
    // The month tested is that of the stored sheet, not of a date just typed, so changing the date
    // on screen does not get round a closed month. The Locate also puts the cursor on the record
    // from which the unit is read next.
    const QDate data = cdsGrupo->Locate(S("COD"), m_cod) ? cdsGrupo->FieldByName(S("DATA"))->AsDate() : dataDe(dbedtData->text());
    const QString unidade = cdsGrupo->FieldByName(S("UNID_COD"))->AsString();
    if (TFuncaoLocal::CompetenciaBPAEncerrada(unidade, data.toString(S("yyyyMM")), true)) return;
    try {
        auto tr = Conexao()->startTransaction();
        // The patient rows go before the sheet they refer to, within the same transaction.
        tr->execute(S("delete from FAAGRUPO2 where FAAGRUPO_COD = ?"), {m_cod});
        tr->execute(S("delete from FAAGRUPO where COD = ?"), {m_cod});
        tr->commit();
    } catch (const DbError& e) {
        RegistraErro(S("FAA Grupo"), &e);
        TFuncaoGeral::Mensagem(S("Contate o Suporte"));
        return;
    }
    abreLista();
    NovaFAAGrupo();
}

void TfrmFAAGrupo::btnClonarClick()
{
    // The copy is made from the stored sheet by its code, so changes on screen would be missing
    // from it. emEdicao is also true for a sheet not yet stored.
    if (emEdicao()) return TFuncaoGeral::Mensagem(S("Salvar alterações pendentes antes de clonar."));
    TfrmFAAGrupoClonar clone(this);
    TFuncaoGeral::PosicionaForm(clone.objectName(), 2, 300);
    try {
        if (!clone.Prepara(m_cod)) return;
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return;
    }
    clone.Mostra();
    abreLista();
    // After cloning, the list is read again and its last sheet is shown: the highest by date,
    // unit, professional and code, in the order of kLista.
    cdsGrupo->Last();
    CarregaFAAGrupo();
}

// Serves the four navigation buttons: F first, P previous, N next, another letter last. It stops
// if pending changes cannot be saved, so the user stays on the sheet to be corrected.
void TfrmFAAGrupo::avanca(const QString& letra)
{
    if (!SalvaPendencias(true)) return;
    if (!cdsGrupo->Active() || cdsGrupo->IsEmpty()) return;
    // Puts the cursor back on the sheet on screen, so that previous and next count from it.
    if (m_cod > 0) cdsGrupo->Locate(S("COD"), m_cod);
    if (letra == QLatin1String("F")) cdsGrupo->First();
    else if (letra == QLatin1String("P")) m_cod == 0 ? cdsGrupo->Last() : cdsGrupo->Prior();
    else if (letra == QLatin1String("N")) cdsGrupo->Next();
    else cdsGrupo->Last();
    cdsGrupoAfterScroll();
}

void TfrmFAAGrupo::BtnFirstClick() { avanca(S("F")); }
void TfrmFAAGrupo::BtnPriorClick() { avanca(S("P")); }
void TfrmFAAGrupo::BtnNextClick() { avanca(S("N")); }
void TfrmFAAGrupo::BtnLastClick() { avanca(S("L")); }

// Closing offers to save. If the save is refused, caNone keeps the window open with the data; as
// an MDI child the form is otherwise freed on closing.
void TfrmFAAGrupo::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    if (!SalvaPendencias(true)) {
        Action = caNone;
        return;
    }
    if (FormStyle == fsMDIChild) Action = caFree;
}

void TfrmFAAGrupo::btnFecharClick()
{
    // Stops the focus-out checks while the window closes, so that leaving a half-typed field
    // brings up no message. It is lowered again afterwards because the close may have been
    // refused.
    m_fechando = true;
    close();
    m_fechando = false;
}

// ---------------------------------------------------------------- prints

QString TfrmFAAGrupo::SQLImpressaoGrupo()
{
    // Gives the common part of the sheet and patient reports, one row per patient; the caller adds
    // the where and the order. Procedure and CBO are inner joins here, unlike in kLista, so a
    // sheet must have both to produce rows. NomeGrup is a typed null that keeps the column
    // present.
    return S("select fg.COD, fg.DATA, fg.FUNC_COD, f.NOME as NomeMed, fg.PROCED_COD, pr.NOME as NomeProc, fg.CBO_COD, c.DESCRICAO, "
             " fg.CID10_COD, cid.DESCR, f2.PAC_COD, p.NOME_PACIENTES as NomePac, f2.STATUS_COD, t.NOME as Status, f2.FAAGRUPO_COD, "
             " fg.UNID_COD, u.NFAN, fg.OBSV as Obsv1, f2.OBSV as Obsv2, fg.USUARIO_COD, p.NASC_PACIENTES as Nascto, "
             " cast(null as varchar(100)) as NomeGrup "
             " from FAAGRUPO fg inner join FAAGRUPO2 f2 on f2.FAAGRUPO_COD = fg.COD "
             " inner join FUNCIONARIOS f on f.COD = fg.FUNC_COD inner join PROCEDNOVO pr on pr.CODIGO = fg.PROCED_COD "
             " inner join UPS u on u.COD = fg.UNID_COD inner join CBO c on c.CODIGO = fg.CBO_COD "
             " inner join PACIENTES p on p.CODI_PACIENTES = f2.PAC_COD left join TAB_NOME t on t.SEQ = f2.STATUS_COD "
             " left join CID10 cid on cid.COD = fg.CID10_COD ");
}

// Reports read from the database, so pending changes are stored first, without a question. An
// untouched new sheet passes SalvaPendencias but still has code 0, and is refused with the message
// that there is nothing to print.
bool TfrmFAAGrupo::salvaParaImprimir()
{
    const qint64 anotada = m_cod;
    if (!SalvaPendencias(false)) return false;
    // A stored sheet must still be the one shown; a new one is the one just stored.
    if (m_cod == 0 || (anotada > 0 && m_cod != anotada)) {
        TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
        return false;
    }
    return true;
}

namespace {

// Loads a report's dataset with the given query and values. An empty result tells the user and
// returns false, and the caller then does not show that report.
bool abreRelatorio(TfrmCustomRel& rel, const QString& sql, const QVariantList& valores)
{
    rel.cdsPrincipal->Close();
    rel.cdsPrincipal->CommandText = sql;
    rel.cdsPrincipal->SetParams(valores);
    rel.cdsPrincipal->Open();
    if (rel.cdsPrincipal->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
        return false;
    }
    return true;
}

// The sheet's patient groups (code and name), in the order read.
QVector<QVariantList> gruposDaFolha(DbConnection& c, qint64 folha)
{
    // The sheet does not record a group: the groups are those its stored patients belong to at
    // present. A patient in two groups brings in both, and distinct keeps a group shared by
    // several patients to one entry.
    return c.select(S("select distinct g.COD, g.NOME from FAAGRUPO2 f2 inner join PACIENTE_GRUPO pg on pg.COD_PACIENTE = f2.PAC_COD "
                      " inner join PAC_GRUPO g on g.COD = pg.COD_GRUPO where f2.FAAGRUPO_COD = ? order by g.COD"),
                    {folha});
}

} // namespace

void TfrmFAAGrupo::btnImprFAAClick()
{
    if (!salvaParaImprimir()) return;
    TfrmRel_FAAGrupoFicha rel(this);
    rel.qrbndFiltro->Visible = false;
    TfrmCustomRel::PreencheCabecalho(rel.QRDBImage1, rel.QRDBText1, rel.QRDBText2);
    if (dmConexao)
        rel.qrlEndereco->Text = dmConexao->PrefeituraEndereco + S(" - CEP: ") + dmConexao->PrefeituraCEP + S(" - ")
            + dmConexao->NomeCidade + S(" - ") + dmConexao->PrefeituraUF;
    // One row per patient of this sheet, sorted by name, so this runs only after salvaParaImprimir
    // has given m_cod its stored value.
    if (!abreRelatorio(rel, SQLImpressaoGrupo() + S(" where fg.COD = ? order by p.NOME_PACIENTES"), {m_cod})) return;
    TFuncaoConfig::VisualizaRelatorio(rel.qrpPrincipal, rel.cdsPrincipal);
}

void TfrmFAAGrupo::btnImprPacClick()
{
    const int linha = linhaAtual();
    if (linha == 0) return TFuncaoGeral::Mensagem(S("Um paciente deve ser selecionado"));
    cdsPaciente->SetRecNo(linha);
    // Taken before the save, which reloads the patient rows and may lose the selection.
    const qint64 paciente = cdsPaciente->FieldByName(S("PAC_COD"))->AsLargeInt();
    if (!salvaParaImprimir()) return;
    TfrmRel_FAAGrupoPac rel(this);
    // Filtered by patient and not by sheet: it covers the stored group sheets in which the patient
    // appears, newest first.
    if (!abreRelatorio(rel, SQLImpressaoGrupo() + S(" where f2.PAC_COD = ? order by fg.DATA desc, pr.NOME"), {paciente})) return;
    TFuncaoConfig::VisualizaRelatorio(rel);
}

void TfrmFAAGrupo::btnImprGrupoClick()
{
    // The selected row is only a condition for printing; the report goes by the groups of the
    // sheet. It is tested before the save, which loads the rows again.
    if (linhaAtual() == 0) return TFuncaoGeral::Mensagem(S("Um paciente deve ser selecionado"));
    if (!salvaParaImprimir()) return;
    const auto grupos = gruposDaFolha(*Conexao(), m_cod);
    if (grupos.isEmpty()) return TFuncaoGeral::Mensagem(S("Nenhum grupo de paciente nesta FAA"));
    for (const auto& g : grupos) {
        // A fresh report per group, shown one after the other. It lives on the stack and is gone
        // before the next group starts.
        TfrmRel_FAAGrupoAtend rel(this);
        const QString sql = S(
            "select fg.COD, fg.DATA, fg.PROCED_COD, fg.CBO_COD, fg.HORA, fg.DESCR, g.NOME as NomeGrup, fg.UNID_COD, u.NFAN, "
            " fg.OBSV as Obsv1, u.CODCNES, r.NOME_RUAS, b.NOME_BAIRROS, c.NOME_CIDADES "
            " from FAAGRUPO fg inner join PAC_GRUPO g on g.COD = ? inner join UPS u on u.COD = fg.UNID_COD "
            " left join RUAS r on r.CODI_RUAS = g.RUA_COD left join BAIRROS b on b.CODI_BAIRROS = g.BAIRRO_COD "
            " left join CIDADES c on c.CODI_CIDADES = g.CIDADE_COD "
            " where fg.COD = ? and exists (select 1 from FAAGRUPO2 f2 inner join PACIENTE_GRUPO pg on pg.COD_PACIENTE = f2.PAC_COD "
            " where f2.FAAGRUPO_COD = fg.COD and pg.COD_GRUPO = g.COD) order by fg.CBO_COD, fg.PROCED_COD");
        // The values follow the markers in the text: the group in the join, then the sheet in the
        // where. A group without rows is skipped and the remaining ones are still printed.
        if (!abreRelatorio(rel, sql, {g[0], m_cod})) continue;
        // Filled once the dataset is open, since the motive and the treatment text come from its
        // record.
        rel.qrmMotivo->Text = rel.cdsPrincipal->FieldByName(S("OBSV1"))->AsString();
        rel.qrmTratamento->Text = rel.cdsPrincipal->FieldByName(S("DESCR"))->AsString();
        rel.qrlNumeroAtend->Text = QString::number(m_cod);
        rel.qrlMunicipioUnid->Text = dmConexao ? dmConexao->NomeCidade : QString();
        rel.qrlUFUnid->Text = dmConexao ? dmConexao->PrefeituraUF : QString();
        rel.PreencheCampos();
        TFuncaoConfig::VisualizaRelatorio(rel.qrpPrincipal, rel.cdsPrincipal);
    }
}

// Prints one patient list per group. A patient who belongs to two groups of the sheet appears in
// both lists, and one without a group appears in none.
void TfrmFAAGrupo::btnImprListaClick()
{
    if (linhaAtual() == 0) return TFuncaoGeral::Mensagem(S("Um paciente deve ser selecionado"));
    if (!salvaParaImprimir()) return;
    const auto grupos = gruposDaFolha(*Conexao(), m_cod);
    if (grupos.isEmpty()) return TFuncaoGeral::Mensagem(S("Nenhum grupo de paciente nesta FAA"));
    for (const auto& g : grupos) {
        TfrmRel_FAAGrupoLista rel(this);
        rel.qrbndFiltro->Visible = false;
        rel.qrlTituloLista->Text = S("Relação de Pacientes do Grupo ") + g[1].toString();
        const QString sql = S("select p.NOME_PACIENTES as NomePac, p.NASC_PACIENTES as DtNasc, b.NOME_BAIRROS from FAAGRUPO2 f2 "
                              " inner join PACIENTES p on p.CODI_PACIENTES = f2.PAC_COD "
                              " inner join PACIENTE_GRUPO pg on pg.COD_PACIENTE = f2.PAC_COD and pg.COD_GRUPO = ? "
                              " left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                              " where f2.FAAGRUPO_COD = ? order by p.NOME_PACIENTES");
        // The group is bound first because its marker stands in the join, ahead of the sheet's in
        // the where.
        if (!abreRelatorio(rel, sql, {g[0], m_cod})) continue;
        TFuncaoConfig::VisualizaRelatorio(rel.qrpPrincipal, rel.cdsPrincipal);
    }
}
