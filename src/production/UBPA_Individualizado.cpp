/*
 * Edits one individual BPA at a time: the head lives in line edits, its procedure lines in the
 * in-memory dataset cdsProced. m_cabecalho keeps the head as last loaded, with cod 0 for one not
 * yet stored; pendente() finds unsaved work by comparing it with the edits and by looking at the
 * NOVO flags and m_removidas. Navigation, search and closing pass through SalvaPendencias, which
 * writes head, lines and removals in one transaction and then reloads them. The lookups share
 * dmGeral->SDS1, so a result must be read before the next query replaces it.
 */
#include "UBPA_Individualizado.h"

#include "UImprBPAIndiv.h"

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
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "USelecaoDataAgenda.h"
#include "UErroBanco.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmBPA_Individualizado);

namespace {

// Decodes the literal as UTF-8, which the accented captions and messages need.
QString S(const char* t) { return QString::fromUtf8(t); }

// Upper bound for the max(COD) + 1 numbering of BPAINDIV1 and BPAINDIV2: a row whose code is
// 100000000 or more does not influence the next code.
constexpr qint64 kLimiteCodigo = 100000000;

// The order by DATA and COD is what first, prior, next and last mean for the navigation buttons.
// The date parameter is exclusive: a head dated on that very day is left out.
const QString kCabecalhos = S("select COD, PAC, MED, DATA, CBO, UNID from BPAINDIV1 where DATA > ? order by DATA, COD");

// abreLinhas reads these columns by position, so their order must match its list of names; the
// weekday fragment from SQLDiaSemana is the tenth column. The inner joins leave out attendances
// without procedure rows, while the left joins keep a line whose service, classification or
// procedure name is missing.
QString sqlLinhas()
{
    return S("select p.CODAT, p.CODPROCED, p.CID10, p.CODCBO, p.CODIGO, pr.NOME as PROCNOM, p.ID_SERVICO, "
             " p.ID_CLASSIFICACAO, a.DATA as DATAFAA, ")
        + TFuncaoGeral::SQLDiaSemana(S("a.DATA"))
        + S(", s.DESCRICAO as DESCR_SERVICO, sc.DESCRICAO as DESCR_CLASS "
            " from BPAINDIV2 b inner join ATENDNOVO a on a.COD = b.ATENDNOVO "
            " inner join ATPROCEDNOVO p on p.CODAT = a.COD "
            " left join PROCEDNOVO pr on pr.CODIGO = p.CODPROCED "
            " left join SERVICO s on s.ID = p.ID_SERVICO "
            " left join SERVICO_CLASSIFICACAO sc on sc.ID_SERVICO = p.ID_SERVICO and sc.ID_CLASSIFICACAO = p.ID_CLASSIFICACAO "
            " where b.BPAINDIV = ? order by a.DATA, p.CODIGO");
}

QString flag(const char* nome)
{
    return TFuncaoConfig::LeConfigAux(QLatin1String(nome), S("F")).trimmed();
}

// Gives an invalid QDate for an incomplete mask as well as for an impossible day such as
// 31/02/2024, so callers test isValid() instead of comparing texts.
QDate dataDe(const QString& texto) { return QDate::fromString(texto.trimmed(), S("dd/MM/yyyy")); }

// An untouched date mask does not read as an empty string: its separators stay, as in "//". They
// are removed before the test, along with the mask's blank character.
bool vazia(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

// Accepts a whole number that fits 64 bits, with spaces around it: " 123 " passes, "12a" and an
// empty text fail. It guards the toLongLong() calls, which would otherwise turn bad text into 0
// without notice.
bool inteiro(const QString& texto)
{
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

// Picks the runs of digits out of a free-form list, whatever separates them: "12, 40;7" gives 12,
// 40 and 7. A text without digits gives an empty list, which the callers treat as no restriction.
QVariantList codigos(const QString& lista)
{
    QVariantList r;
    static const QRegularExpression numero(S("\\d+"));
    for (auto it = numero.globalMatch(lista); it.hasNext();) r << it.next().captured().toLongLong();
    return r;
}

// Builds the markers of an SQL "in" list: 3 gives "?,?,?". Zero gives an empty text, which would
// make "in ()" invalid SQL, so callers test the list before adding the clause.
QString marcas(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << S("?");
    return m.join(QLatin1Char(','));
}

// Runs the generic search window with the given columns and bound values and returns the chosen
// key. Callers take an empty result as nothing chosen and leave their fields untouched, so a
// database error ends the same way.
QString pesquisa(const QString& titulo, const QString& chave, const QString& filtro, const QString& sql,
                 std::initializer_list<std::tuple<const char*, const char*, const char*, int>> colunas,
                 const QVariantList& parametros = {})
{
    TfrmPesq_Generica p;
    p.Parametros = parametros;
    for (const auto& [campo, rotulo, alinhamento, largura] : colunas)
        p.AdicionaColuna(QString::fromUtf8(campo), QString::fromUtf8(rotulo), QString::fromUtf8(alinhamento), largura);
    try {
        return p.Pesquisa(titulo, chave, filtro, sql, false);
    } catch (const DbError&) {
        return QString();   // a failed lookup finds nothing
    }
}

// Opens the query whose row campo1 then reads and returns the count the callers test: 0 for not
// found, 1 for a single match that can be filled in by itself. A database error also counts as 0,
// so the caller takes its not-found branch.
int abre(const QString& sql, const QVariantList& valores)
{
    try {
        return TFuncaoGeral::AbreSQL1(sql, valores);
    } catch (const DbError&) {
        return 0;
    }
}

// Reads the current row of the dataset shared by the lookups. Take all the values needed before
// calling anything that runs abre again.
QString campo1(const char* nome) { return dmGeral->SDS1->FieldByName(QLatin1String(nome))->AsString(); }

// Year and month as one text: 05/03/2024 gives "202403". An invalid date gives an empty text,
// which competenciasAbertas uses to skip the line.
QString competenciaDe(const QDate& d) { return d.toString(S("yyyyMM")); }

} // namespace

TfrmBPA_Individualizado::TfrmBPA_Individualizado(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmBPA_Individualizado"));
    setWindowTitle(S("BPA Individual"));
    cdsBPAInd = new TClientDataSet(this, S("cdsBPAInd"));
    cdsBPAInd->CommandText = kCabecalhos;
    cdsBPAInd->Tag = 1;   // never applied: the save writes the head itself
    // This dataset has no SQL of its own: its fields are declared here, abreLinhas fills it from a
    // select and gravaLinhas writes it row by row. The fields must be declared before
    // CreateDataSet, and the dataset must exist before montaTela builds the grid model on it.
    cdsProced = new TClientDataSet(this, S("cdsProced"));
    cdsProced->Tag = 1;
    cdsProced->AddField(S("CODIGO"), DbType::BigInt);
    cdsProced->AddField(S("CODAT"), DbType::BigInt);
    cdsProced->AddField(S("CODPROCED"), DbType::Varchar, 10);
    cdsProced->AddField(S("CID10"), DbType::Varchar, 4);
    cdsProced->AddField(S("CODCBO"), DbType::Varchar, 6);
    cdsProced->AddField(S("PROCNOM"), DbType::Varchar, 250);
    cdsProced->AddField(S("ID_SERVICO"), DbType::Varchar, 4);
    cdsProced->AddField(S("ID_CLASSIFICACAO"), DbType::Varchar, 4);
    cdsProced->AddField(S("DATAFAA"), DbType::Date);
    cdsProced->AddField(S("DIASEM"), DbType::Varchar, 20);
    // "S" marks a line the user accepted although the same procedure and date were already in the
    // grid. gravaLinhas stores such a line last and inserts it even when an equal row exists.
    cdsProced->AddField(S("DUPL"), DbType::Char, 1);
    cdsProced->AddField(S("DESCR_SERVICO"), DbType::Varchar, 150);
    cdsProced->AddField(S("DESCR_CLASS"), DbType::Varchar, 150);
    // "S" marks a line typed in this window and not yet stored. pendente, competenciasAbertas and
    // BtnMenosClick tell new lines from stored ones by this flag.
    cdsProced->AddField(S("NOVO"), DbType::Char, 1);
    cdsProced->CreateDataSet();
    montaTela();
    // Must follow montaTela: the signals need the widgets, and the grid gets the selection model
    // used there when its data model is set.
    conecta();
}

void TfrmBPA_Individualizado::montaTela()
{
    // A width of 0 sets no maximum, and linha later lets such an edit grow. Read-only edits refuse
    // focus, so Tab goes from one typed field to the next.
    const auto edit = [this](QLineEdit*& e, const char* nome, int largura, bool leitura = false) {
        e = componente<QLineEdit>(this, nome);
        if (largura > 0) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        if (leitura) e->setFocusPolicy(Qt::NoFocus);
    };
    // The search buttons refuse focus on purpose. A click leaves the focus in the edit, so no
    // FocusOut comes and the field's exit check does not run ahead of the search.
    const auto pesq = [this](QToolButton*& b, const char* nome, const QString& dica = QString()) {
        b = botao<QToolButton>(this, nome, S("..."));
        b->setToolTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
    };
    edit(dbedtCodigo, "dbedtCodigo", 90);
    pesq(spbtnPesqBPA, "spbtnPesqBPA", S("Pesquisa Agendamentos de BPA"));
    edit(dbedtDataBPA, "dbedtDataBPA", 100);
    dbedtDataBPA->setInputMask(S("99/99/9999;_"));
    edit(MskEditCmpt, "MskEditCmpt", 80);
    // Completely filled, this mask gives 7 characters, as in "03/2024"; defineCompetenciaServico
    // and BtnImprimeClick take any other length as not filled in.
    MskEditCmpt->setInputMask(S("99/9999;_"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    edit(dbedtCodUnid, "dbedtCodUnid", 70, true);
    edit(EditNomeUnid, "EditNomeUnid", 0, true);
    edit(dbedtCodMed, "dbedtCodMed", 90);
    dbedtCodMed->setToolTip(S("A Escala do profissional deve estar cadastrada"));
    pesq(spbtnPesqProf, "spbtnPesqProf", S("Profissionais autorizados para este Usuário"));
    edit(EditNomeMed, "EditNomeMed", 0, true);
    edit(dbedtCodCBO, "dbedtCodCBO", 80);
    dbedtCodCBO->setMaxLength(6);
    pesq(sbtPesquisaCBO, "sbtPesquisaCBO");
    edit(EditNomeCBO, "EditNomeCBO", 0, true);
    edit(EditCNSMed, "EditCNSMed", 150);
    edit(dbedtCodPac, "dbedtCodPac", 100);
    pesq(sbtPesquisaPaciente, "sbtPesquisaPaciente");
    pesq(sbtCadPaciente, "sbtCadPaciente", S("[F3]-Cadastro completo de Pacientes"));
    pesq(spbtnCriaPac, "spbtnCriaPac", S("[F6]-Cadastro simplificado de Pacientes"));
    edit(EditNomePac, "EditNomePac", 0, true);
    edit(EditCodMunic, "EditCodMunic", 80, true);
    edit(EditNomeMunic, "EditNomeMunic", 0, true);
    edit(EditNascim, "EditNascim", 100, true);
    edit(EditNroSUS, "EditNroSUS", 150);
    edit(EditRaca, "EditRaca", 0, true);
    edit(EditSexo, "EditSexo", 100, true);
    edit(EditFone, "EditFone", 150, true);
    edit(EditObs, "EditObs", 0, true);
    edit(EditCodProc, "EditCodProc", 110);
    EditCodProc->setMaxLength(10);
    pesq(sbtProced, "sbtProced");
    edit(EditNomeProc, "EditNomeProc", 0, true);
    edit(edtCodServico, "edtCodServico", 60);
    edtCodServico->setMaxLength(4);
    pesq(spbtnPesqServico, "spbtnPesqServico");
    edit(edtNomeServico, "edtNomeServico", 0, true);
    edit(edtCodClass, "edtCodClass", 60);
    edtCodClass->setMaxLength(4);
    pesq(spbtnPesqClass, "spbtnPesqClass");
    edit(edtNomeClass, "edtNomeClass", 0, true);
    edit(EditCodCID, "EditCodCID", 60);
    EditCodCID->setMaxLength(4);
    pesq(spbtnPesqCID, "spbtnPesqCID");
    edit(EditNomeCID, "EditNomeCID", 0, true);
    edit(MskEditAtend, "MskEditAtend", 100);
    MskEditAtend->setInputMask(S("99/99/9999;_"));
    edit(edtDiaSem, "edtDiaSem", 50, true);
    pesq(spbtnPesqData, "spbtnPesqData");
    BtnMais = botao<QPushButton>(this, "BtnMais", S("Item"));
    BtnMais->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    BtnMenos = botao<QPushButton>(this, "BtnMenos", S("Item"));
    BtnMenos->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    BtnMais->setAccessibleName(S("Item +"));
    BtnMenos->setAccessibleName(S("Item -"));
    dbgrdProced = componente<QTableView>(this, "dbgrdProced");
    m_modelo = new TDataSetModel(cdsProced, this);
    // Fields and titles are two parallel lists paired by position, so a column must be added,
    // moved or removed in both.
    m_modelo->SetColumns({S("DATAFAA"), S("CODPROCED"), S("CID10"), S("DIASEM"), S("CODAT"), S("ID_SERVICO"),
                          S("DESCR_SERVICO"), S("ID_CLASSIFICACAO"), S("DESCR_CLASS")},
                         {S("Data"), S("Procedimento"), S("CID"), S("Dia Semana"), S("Nro. FAA"), S("ID Serviço"),
                          S("Descr. Serviço"), S("ID Classif."), S("Descr. Classif.")});
    dbgrdProced->setModel(m_modelo);
    dbgrdProced->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdProced->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdProced->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdProced->verticalHeader()->hide();
    lblNomeProced = componente<QLabel>(this, "lblNomeProced");
    BtnGravar = botao<QPushButton>(this, "BtnGravar", S("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    BtnExcluir = botao<QPushButton>(this, "BtnExcluir", S("Excluir"));
    BtnImprime = botao<QPushButton>(this, "BtnImprime", S("Imprime"));
    BtnHistorico = botao<QPushButton>(this, "BtnHistorico", S("Histórico"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    // Lays out one row: the label, tied to the first widget of the list, and then the widgets side
    // by side. The list must not be empty, because its first element is dereferenced at once.
    const auto linha = [this](QGridLayout* g, int l, const QString& texto, std::initializer_list<QWidget*> ws) {
        auto it = ws.begin();
        g->addWidget(rotulo(texto, *it, this), l, 0);
        auto* h = new QHBoxLayout;
        // An edit without a set width keeps Qt's default maximum of 16777215, far above 5000, and
        // gets stretch 1. The limited ones, such as 90 or 150, get 0 and keep their size.
        for (; it != ws.end(); ++it) h->addWidget(*it, qobject_cast<QLineEdit*>(*it) && (*it)->maximumWidth() > 5000 ? 1 : 0);
        h->addStretch();
        g->addLayout(h, l, 1);
    };
    auto* topo = new QGridLayout;
    linha(topo, 0, S("Código BPA:"), {dbedtCodigo, spbtnPesqBPA, btnFirst, btnPrior, btnNext, btnLast});
    linha(topo, 1, S("Data:"), {dbedtDataBPA});
    linha(topo, 2, S("Competência Impressão:"), {MskEditCmpt});
    linha(topo, 3, S("Unidade:"), {dbedtCodUnid, EditNomeUnid});
    linha(topo, 4, S("Profiss.:"), {dbedtCodMed, spbtnPesqProf, EditNomeMed});
    linha(topo, 5, S("C.B.O.:"), {dbedtCodCBO, sbtPesquisaCBO, EditNomeCBO});
    linha(topo, 6, S("CNS do Servidor:"), {EditCNSMed});
    auto* gboxPaciente = new QGroupBox(S("Paciente:"), this);
    gboxPaciente->setObjectName(S("gboxPaciente"));
    auto* gp = new QGridLayout(gboxPaciente);
    linha(gp, 0, S("Paciente:"), {dbedtCodPac, sbtPesquisaPaciente, sbtCadPaciente, spbtnCriaPac, EditNomePac});
    linha(gp, 1, S("Município:"), {EditCodMunic, EditNomeMunic});
    linha(gp, 2, S("Nascim:"), {EditNascim});
    linha(gp, 3, S("Número Cartão SUS:"), {EditNroSUS});
    linha(gp, 4, S("Raça:"), {EditRaca});
    linha(gp, 5, S("Sexo:"), {EditSexo});
    linha(gp, 6, S("Fone:"), {EditFone});
    linha(gp, 7, S("Observações:"), {EditObs});
    auto* GBoxProc = new QGroupBox(this);
    GBoxProc->setObjectName(S("GBoxProc"));
    auto* gr = new QGridLayout(GBoxProc);
    linha(gr, 0, S("Procedim.:"), {EditCodProc, sbtProced, EditNomeProc});
    linha(gr, 1, S("Serviço:"), {edtCodServico, spbtnPesqServico, edtNomeServico});
    linha(gr, 2, S("Classif:"), {edtCodClass, spbtnPesqClass, edtNomeClass});
    linha(gr, 3, S("C.I.D.:"), {EditCodCID, spbtnPesqCID, EditNomeCID});
    linha(gr, 4, S("Data:"), {MskEditAtend, edtDiaSem, spbtnPesqData, BtnMais, BtnMenos});
    gr->addWidget(dbgrdProced, 5, 0, 1, 2);
    gr->addWidget(lblNomeProced, 6, 0, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(gboxPaciente);
    principal->addWidget(GBoxProc, 1);
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {BtnGravar, btnCancelar, BtnExcluir, BtnImprime, BtnHistorico}) rodape->addWidget(b);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);
}

void TfrmBPA_Individualizado::conecta()
{
    // The exit checks, F2 and the key filter reach these edits through eventFilter alone. A new
    // edit with an Enter or Exit method needs an entry here and a branch there.
    for (QLineEdit* e : {dbedtCodigo, dbedtDataBPA, MskEditCmpt, dbedtCodMed, EditCNSMed, dbedtCodCBO, dbedtCodPac, EditNroSUS,
                         EditCodProc, edtCodServico, edtCodClass, EditCodCID, MskEditAtend})
        e->installEventFilter(this);
    connect(spbtnPesqBPA, &QToolButton::clicked, this, &TfrmBPA_Individualizado::spbtnPesqBPAClick);
    connect(spbtnPesqProf, &QToolButton::clicked, this, &TfrmBPA_Individualizado::spbtnPesqProfClick);
    connect(sbtPesquisaCBO, &QToolButton::clicked, this, &TfrmBPA_Individualizado::sbtPesquisaCBOClick);
    connect(sbtPesquisaPaciente, &QToolButton::clicked, this, &TfrmBPA_Individualizado::sbtPesquisaPacienteClick);
    connect(sbtCadPaciente, &QToolButton::clicked, this, &TfrmBPA_Individualizado::sbtCadPacienteClick);
    connect(spbtnCriaPac, &QToolButton::clicked, this, &TfrmBPA_Individualizado::spbtnCriaPacClick);
    connect(sbtProced, &QToolButton::clicked, this, &TfrmBPA_Individualizado::sbtProcedClick);
    connect(spbtnPesqServico, &QToolButton::clicked, this, &TfrmBPA_Individualizado::spbtnPesqServicoClick);
    connect(spbtnPesqClass, &QToolButton::clicked, this, &TfrmBPA_Individualizado::spbtnPesqClassClick);
    connect(spbtnPesqCID, &QToolButton::clicked, this, &TfrmBPA_Individualizado::spbtnPesqCIDClick);
    connect(spbtnPesqData, &QToolButton::clicked, this, &TfrmBPA_Individualizado::spbtnPesqDataClick);
    connect(BtnMais, &QPushButton::clicked, this, &TfrmBPA_Individualizado::BtnMaisClick);
    connect(BtnMenos, &QPushButton::clicked, this, &TfrmBPA_Individualizado::BtnMenosClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TfrmBPA_Individualizado::BtnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmBPA_Individualizado::btnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TfrmBPA_Individualizado::BtnExcluirClick);
    connect(BtnImprime, &QPushButton::clicked, this, &TfrmBPA_Individualizado::BtnImprimeClick);
    connect(BtnHistorico, &QPushButton::clicked, this, &TfrmBPA_Individualizado::BtnHistoricoClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmBPA_Individualizado::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmBPA_Individualizado::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmBPA_Individualizado::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmBPA_Individualizado::btnLastClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmBPA_Individualizado::btnFecharClick);
    // Grid rows count from 0 and dataset records from 1, so row 0 selects record 1. The range test
    // covers the moments when the dataset has fewer records than the row being announced, for
    // example after a removal or a reload.
    connect(dbgrdProced->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid() || i.row() >= cdsProced->RecordCount()) return lblNomeProced->clear();
        cdsProced->SetRecNo(i.row() + 1);
        lblNomeProced->setText(cdsProced->FieldByName(S("PROCNOM"))->AsString());
    });
}

bool TfrmBPA_Individualizado::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F2 clicks the search button of the focused edit and the key is consumed. An edit without
        // a search button, such as EditCNSMed, lets the key go on to the normal handling.
        if (k->key() == Qt::Key_F2) {
            QToolButton* b = e == dbedtCodigo ? spbtnPesqBPA
                : e == dbedtCodMed           ? spbtnPesqProf
                : e == dbedtCodCBO           ? sbtPesquisaCBO
                : e == dbedtCodPac           ? sbtPesquisaPaciente
                : e == EditCodProc           ? sbtProced
                : e == edtCodServico         ? spbtnPesqServico
                : e == edtCodClass           ? spbtnPesqClass
                : e == EditCodCID            ? spbtnPesqCID
                : e == MskEditAtend          ? spbtnPesqData
                                             : nullptr;
            if (b) {
                b->click();
                return true;
            }
        }
        if (e == dbedtCodPac && (k->key() == Qt::Key_F3 || k->key() == Qt::Key_F6)) {
            (k->key() == Qt::Key_F3 ? sbtCadPaciente : spbtnCriaPac)->click();
            return true;
        }
        // Service and classification take digits only. A printable character that is not a digit
        // is swallowed; Backspace, the arrows and the like pass, since their text is empty or not
        // printable.
        const QString t = k->text();
        if ((e == edtCodServico || e == edtCodClass) && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;
    } else if (e && event->type() == QEvent::FocusIn) {
        if (e == dbedtCodigo) dbedtCodigoEnter();
        else if (e == dbedtCodMed) dbedtCodMedEnter();
        else if (e == dbedtCodPac) dbedtCodPacEnter();
        else if (e == edtCodServico) edtCodServicoEnter();
        else if (e == edtCodClass) edtCodClassEnter();
    } else if (e && event->type() == QEvent::FocusOut && !m_fechando) {
        // Qt does not support exceptions that leave an event handler, so they end here: an abort
        // stops the check silently, a database error is shown. In both cases the focus change
        // still goes on to the base class.
        try {
            if (e == dbedtCodigo) dbedtCodigoExit();
            else if (e == dbedtCodMed) dbedtCodMedExit();
            else if (e == EditCNSMed) EditCNSMedExit();
            else if (e == dbedtCodCBO) dbedtCodCBOExit();
            else if (e == dbedtCodPac) dbedtCodPacExit();
            else if (e == EditNroSUS) EditNroSUSExit();
            else if (e == EditCodProc) EditCodProcExit();
            else if (e == edtCodServico) edtCodServicoExit();
            else if (e == edtCodClass) edtCodClassExit();
            else if (e == EditCodCID) EditCodCIDExit();
            else if (e == MskEditAtend) MskEditAtendExit();
        } catch (const EAbort&) {
        } catch (const DbError& erro) {
            TFuncaoGeral::Mensagem(erro.message());
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and the heads

QDate TfrmBPA_Individualizado::dataSessao() const { return TFuncaoGeral::DataSessao(); }

QString TfrmBPA_Individualizado::unidade() const { return dbedtCodUnid->text().trimmed(); }

void TfrmBPA_Individualizado::FormShow(QObject* Sender)
{
    cdsBPAInd->SetConnection(Conexao());
    try {
        // The newest month of the service table is the fallback for service and classification
        // lookups. An empty table gives null, and then, as on an error, the current month is used,
        // so m_competenciaServico holds a usable yyyyMM text from the start.
        const QVariant c = Conexao()->selectValue(S("select max(COMPETENCIA) from PROCEDNOVO_SERV_CLAS"));
        m_ultimaCompetenciaTabela = c.isNull() ? QDate::currentDate().toString(S("yyyyMM")) : c.toString();
    } catch (const std::exception&) {
        m_ultimaCompetenciaTabela = QDate::currentDate().toString(S("yyyyMM"));
    }
    m_competenciaServico = m_ultimaCompetenciaTabela;
    TfrmCustomBase::FormShow(Sender);
    try {
        // Switches on the refusal of basic care procedures in BtnMaisClick. A failed read leaves
        // it off, so the window still opens.
        m_esus = Conexao()->selectValue(S("select first 1 INTEGRACAO_ESUS from CONFIG")).toString().trimmed() == QLatin1String("S");
    } catch (const std::exception&) {
        m_esus = false;
    }
    abreCabecalhos();
    // The permission decides how the window starts. Read-only users see the last stored head, with
    // saving, cancelling and deleting disabled; the others start with an empty new BPA. pendente()
    // also answers false in read-only mode, so moving between heads asks nothing.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), S("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {BtnGravar, btnCancelar, BtnExcluir}) b->setEnabled(false);
        cdsBPAInd->Last();
        cdsBPAIndAfterScroll();
    } else {
        NovoBPA();
    }
}

// Reloads the heads of the last days up to the session date and, for a code above 0, places the
// cursor on it. With session date 31/03/2024 and 30 days the bound value is 01/03/2024, so the
// list starts with 02/03/2024. A head outside this window is not in cdsBPAInd, and a Locate on it
// fails.
void TfrmBPA_Individualizado::abreCabecalhos(qint64 posicionaEm)
{
    const int dias = TFuncaoConfig::LeConfigAuxDias(S("BPA_Ind_Consulta"), 30);
    cdsBPAInd->Close();
    cdsBPAInd->SetParams({dataSessao().addDays(-dias)});
    cdsBPAInd->Open();
    if (posicionaEm > 0) cdsBPAInd->Locate(S("COD"), posicionaEm);
}

// Reloads the grid for m_cabecalho.cod, which must be set first. With code 0 nothing is read, and
// NovoBPA gets its empty grid by the same path.
void TfrmBPA_Individualizado::abreLinhas()
{
    cdsProced->CreateDataSet();
    // The noted removals belong to the lines being replaced. Kept, they would delete rows at the
    // next save that the reload has just put back on the screen.
    m_removidas.clear();
    if (m_cabecalho.cod > 0) {
        const auto linhas = Conexao()->select(sqlLinhas(), {m_cabecalho.cod});
        static const char* const nomes[] = {"CODAT", "CODPROCED", "CID10", "CODCBO", "CODIGO", "PROCNOM", "ID_SERVICO",
                                            "ID_CLASSIFICACAO", "DATAFAA", "DIASEM", "DESCR_SERVICO", "DESCR_CLASS"};
        for (const auto& l : linhas) {
            cdsProced->Append();
            // The index ties each name to a column of sqlLinhas. The 12 must stay equal to the
            // length of the name list and to the number of columns selected.
            for (int i = 0; i < 12; ++i) cdsProced->SetValue(QLatin1String(nomes[i]), l.value(i));
            // Stored lines begin as neither duplicate nor new; otherwise pendente() would report
            // unsaved work right after loading.
            cdsProced->SetValue(S("DUPL"), S("N"));
            cdsProced->SetValue(S("NOVO"), S("N"));
            cdsProced->Post();
        }
        cdsProced->First();
    }
    lblNomeProced->clear();
}

// Loads the head under the cursor into the window. The code here calls it explicitly after moving
// cdsBPAInd. The snapshot in m_cabecalho is filled first, because mostraCabecalho and abreLinhas
// both read from it.
void TfrmBPA_Individualizado::cdsBPAIndAfterScroll()
{
    if (!cdsBPAInd->Active() || cdsBPAInd->IsEmpty()) return;
    // While this is set, the exit handlers that mostraCabecalho calls do not move the focus, and
    // the patient handler gives none of its warnings. They run here only to fill in the names.
    m_carregando = true;
    const auto v = [this](const char* c) { return cdsBPAInd->FieldByName(QLatin1String(c))->AsString().trimmed(); };
    // The values are kept as trimmed text, with the date formatted as it is shown, because
    // cabecalhoMudou compares them with the contents of the edits.
    m_cabecalho.cod = cdsBPAInd->FieldByName(S("COD"))->AsLargeInt();
    m_cabecalho.unid = v("UNID");
    m_cabecalho.data = TFuncaoGeral::FormataData(cdsBPAInd->FieldByName(S("DATA"))->AsDate());
    m_cabecalho.med = v("MED");
    m_cabecalho.pac = v("PAC");
    m_cabecalho.cbo = v("CBO");
    mostraCabecalho();
    abreLinhas();
    // The attendance date and the print month follow the head's first line.
    if (!cdsProced->IsEmpty()) {
        // abreLinhas left the cursor on the first line: a date of 15/03/2024 sets the print month
        // to "03/2024". A head without lines leaves the month as it was.
        const QDate d = cdsProced->FieldByName(S("DATAFAA"))->AsDate();
        MskEditCmpt->setText(d.toString(S("MM/yyyy")));
    }
    // Must come after the print month is set, since it reads that field.
    defineCompetenciaServico();
    m_carregando = false;
}

// Shows the snapshot and then calls the exit handlers in order of dependence: the professional is
// checked against the unit, and the CBO against the professional. m_medEntrada is emptied first
// because dbedtCodMedExit returns at once when the code equals it, which would leave the previous
// name and CNS on the screen.
void TfrmBPA_Individualizado::mostraCabecalho()
{
    dbedtCodigo->setText(QString::number(m_cabecalho.cod));
    m_codigoEntrada = dbedtCodigo->text();   // shown, not typed
    dbedtCodUnid->setText(m_cabecalho.unid);
    dbedtDataBPA->setText(m_cabecalho.data);
    dbedtCodMed->setText(m_cabecalho.med);
    dbedtCodCBO->setText(m_cabecalho.cbo);
    dbedtCodPac->setText(m_cabecalho.pac);
    LimpaProcedimento();
    dbedtCodUnidExit();
    m_medEntrada.clear();
    dbedtCodMedExit();
    dbedtCodCBOExit();
    dbedtCodPacExit();
}

// Chooses the month for service and classification lookups. The print month "03/2024" becomes
// "202403" and is used if PROCEDNOVO_SERV_CLAS has rows for it; an incomplete month or one without
// rows falls back to the newest month of the table.
void TfrmBPA_Individualizado::defineCompetenciaServico()
{
    const QString t = MskEditCmpt->text();
    const QString comp = t.size() == 7 ? t.mid(3, 4) + t.left(2) : QString();
    if (!comp.isEmpty()
        && abre(S("select first 1 COMPETENCIA from PROCEDNOVO_SERV_CLAS where COMPETENCIA = ?"), {comp.toInt()}) > 0)
        m_competenciaServico = comp;
    else
        m_competenciaServico = m_ultimaCompetenciaTabela;
}

void TfrmBPA_Individualizado::LimpaPaciente()
{
    for (QLineEdit* e : {EditNomePac, EditCodMunic, EditNomeMunic, EditNascim, EditNroSUS, EditRaca, EditSexo, EditFone, EditObs})
        e->clear();
    // These copies must go together with the fields: BtnMaisClick checks the procedure against
    // m_pacienteSexo, and an old value would stand for the previous patient.
    m_pacienteRaca.clear();
    m_pacienteSexo.clear();
}

// Empties the entry fields above the grid; the lines already in cdsProced stay.
void TfrmBPA_Individualizado::LimpaProcedimento()
{
    for (QLineEdit* e : {MskEditAtend, edtDiaSem, EditCodProc, EditNomeProc, edtCodServico, edtNomeServico, edtCodClass,
                         edtNomeClass, EditCodCID, EditNomeCID})
        e->clear();
}

// Starts an unstored head. It discards the screen without asking, so callers that must not lose
// work go through SalvaPendencias first.
void TfrmBPA_Individualizado::NovoBPA()
{
    LimpaProcedimento();
    LimpaPaciente();
    m_cabecalho = TCabecalho();
    m_cabecalho.unid = dmConexao ? dmConexao->CodigoUnidade.trimmed() : QString();
    m_cabecalho.data = TFuncaoGeral::FormataData(dataSessao());
    // Only a proposal for the screen. gravaCabecalho picks the real code when the head is stored,
    // so a failure here merely shows 1.
    int proximo = 1;
    try {
        proximo = TFuncaoGeral::ProximoCodigoTabela(S("BPAINDIV1"), S("COD"));
    } catch (const std::exception&) {
    }
    m_carregando = true;
    mostraCabecalho();
    // mostraCabecalho has just shown the snapshot's code 0, so the proposal is written over it.
    // m_codigoEntrada must follow, or leaving the field would look like a typed code and send
    // dbedtCodigoExit looking for it.
    dbedtCodigo->setText(QString::number(proximo));
    m_codigoEntrada = dbedtCodigo->text();   // shown, not typed
    abreLinhas();
    // Only now, because mostraCabecalho empties the attendance date through LimpaProcedimento.
    MskEditAtend->setText(m_cabecalho.data);
    MskEditCmpt->setText(dataSessao().toString(S("MM/yyyy")));
    m_carregando = false;
    // The last professional who passed the check is offered again, which saves typing when several
    // BPAs are entered in a row. Emptying m_medEntrada forces a new check, since unit or schedule
    // may no longer match.
    if (!m_ultimoProfissional.isEmpty()) {
        dbedtCodMed->setText(m_ultimoProfissional);
        m_medEntrada.clear();
        dbedtCodMedExit();
        return;
    }
    const QVariantList usuario{dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0};
    // A user linked to exactly one professional gets that one filled in and goes on to the
    // patient. With none or several links the professional has to be typed.
    if (abre(S("select FUNCIONARIO from USUARIOSFUNC where USUARIO = ?"), usuario) == 1) {
        dbedtCodMed->setText(campo1("FUNCIONARIO"));
        m_medEntrada.clear();
        dbedtCodMedExit();
        FocaControle(dbedtCodPac);
    } else {
        FocaControle(dbedtCodMed);
    }
    defineCompetenciaServico();
}

void TfrmBPA_Individualizado::dbedtCodigoEnter() { m_codigoEntrada = dbedtCodigo->text().trimmed(); }

void TfrmBPA_Individualizado::dbedtCodigoExit()
{
    const QString typed = dbedtCodigo->text().trimmed();
    // Leaving the field without changing the code must do nothing; otherwise just passing through
    // it would reload the head.
    if (typed.isEmpty() || typed == m_codigoEntrada) return;
    // Undo the typing, save what is pending, then go to the typed head.
    dbedtCodigo->setText(m_codigoEntrada);
    // The old code has to be back in the field by now, because SalvaPendencias reads it as the
    // proposed code of a new head. If the save is refused, the window stays on the head it had,
    // with its own code showing.
    if (!SalvaPendencias(true)) return;
    if (inteiro(typed) && cdsBPAInd->Locate(S("COD"), typed.toLongLong())) {
        cdsBPAIndAfterScroll();
    } else {
        TFuncaoGeral::Mensagem(S("Código de BPA Individual inválido."));
        NovoBPA();
    }
    m_codigoEntrada = dbedtCodigo->text().trimmed();
}

void TfrmBPA_Individualizado::spbtnPesqBPAClick()
{
    // The pending work is settled before the search opens, because the chosen head will replace
    // the contents of the edits.
    if (!SalvaPendencias(true)) return;
    const QString escolhido = pesquisa(
        S("BPA Individual"), S("BPA"), S("NomePac"),
        S("select b.COD as BPA, b.DATA as Data, b.PAC as Pac, p.NOME_PACIENTES as NomePac, b.MED as Med, "
          " f.NOME as NomeServ, b.UNID as Unid from BPAINDIV1 b "
          " left join PACIENTES p on p.CODI_PACIENTES = b.PAC left join FUNCIONARIOS f on f.COD = b.MED "
          " order by b.COD desc"),
        {{"BPA", "Código", "C", 50}, {"Data", "Data BPA", "E", 70}, {"Pac", "Paciente", "C", 50},
         {"NomePac", "Nome do Paciente", "E", 240}, {"Med", "Profissional", "C", 50},
         {"NomeServ", "Nome do Profissional", "E", 190}, {"Unid", "Unid", "C", 35}});
    if (escolhido.isEmpty()) return;
    if (cdsBPAInd->Locate(S("COD"), escolhido.toLongLong())) cdsBPAIndAfterScroll();
    else NovoBPA();
}

// Shows the name of the unit and decides nothing: a missing or unknown code just leaves the name
// empty.
void TfrmBPA_Individualizado::dbedtCodUnidExit()
{
    EditNomeUnid->clear();
    if (!inteiro(unidade())) return;
    if (abre(S("select NFAN from UPS where COD = ?"), {unidade().toLongLong()}) > 0) EditNomeUnid->setText(campo1("NFAN"));
}

// ---------------------------------------------------------------- professional and CBO

void TfrmBPA_Individualizado::dbedtCodMedEnter() { m_medEntrada = dbedtCodMed->text().trimmed(); }

// Accepts a professional who is active, has a schedule in this unit covering the session date and,
// when the login carries a list of permitted professionals, is on that list. It then fills in name
// and CNS and goes on to the CBO.
void TfrmBPA_Individualizado::dbedtCodMedExit()
{
    const QString med = dbedtCodMed->text().trimmed();
    // An unchanged code is not checked again. Callers that need a fresh check, such as
    // spbtnPesqProfClick, empty m_medEntrada first.
    if (med == m_medEntrada && !m_medEntrada.isEmpty()) return;
    m_medEntrada = med;
    EditNomeMed->clear();
    EditCNSMed->clear();
    if (med.isEmpty()) return;
    QString sql = S("select f.NOME, f.CNS from FUNCIONARIOS f where f.COD = ? and f.ATIVO = 'S' "
                    " and exists (select 1 from GRADE_HORARIO g inner join FUNCHORA h on h.COMP = g.COD "
                    " where g.MED = f.COD and g.UNID = ? and ? between g.INICIO and g.FINAL)");
    // A code that is not a number is bound as -1, to match no row and end in the message below.
    // The values follow the markers: professional, unit, date, and then the permitted codes
    // appended further down.
    QVariantList valores{inteiro(med) ? med.toLongLong() : -1, inteiro(unidade()) ? unidade().toLongLong() : -1, dataSessao()};
    const QVariantList permitidos = codigos(dmConexao ? dmConexao->ProfissionaisPermitidos : QString());
    if (!permitidos.isEmpty()) {
        sql += S(" and f.COD in (") + marcas(int(permitidos.size())) + S(")");
        valores << permitidos;
    }
    if (abre(sql, valores) == 0) {
        TFuncaoGeral::Mensagem(S("Profissional não pertence a esta unidade ou não está autorizado."));
        // Forgetting the refused code makes the next exit check it again, even if it is not
        // changed. The focus goes back only for a new head that is not being loaded, so browsing
        // old heads is not held up.
        m_medEntrada.clear();
        if (m_cabecalho.cod == 0 && !m_carregando) FocaControle(dbedtCodMed);
        return;
    }
    // Remembered only after the check, so NovoBPA never offers a refused code.
    m_ultimoProfissional = med;
    // Both values must be taken from the shared dataset before VerificaCBOProfissional, whose own
    // query replaces the row.
    EditNomeMed->setText(campo1("NOME"));
    EditCNSMed->setText(campo1("CNS").trimmed());
    VerificaCBOProfissional();
}

void TfrmBPA_Individualizado::spbtnPesqProfClick()
{
    // The same conditions as in dbedtCodMedExit, so that a listed professional also passes the
    // check made after the choice. A condition changed in one of the two queries must be changed
    // in the other.
    QString sql = S("select f.COD, f.NOME, f.CNS from FUNCIONARIOS f where f.ATIVO = 'S' "
                    " and exists (select 1 from GRADE_HORARIO g inner join FUNCHORA h on h.COMP = g.COD "
                    " where g.MED = f.COD and g.UNID = ? and ? between g.INICIO and g.FINAL)");
    QVariantList valores{inteiro(unidade()) ? unidade().toLongLong() : -1, dataSessao()};
    const QVariantList permitidos = codigos(dmConexao ? dmConexao->ProfissionaisPermitidos : QString());
    if (!permitidos.isEmpty()) {
        sql += S(" and f.COD in (") + marcas(int(permitidos.size())) + S(")");
        valores << permitidos;
    }
    const QString escolhido = pesquisa(S("Profissionais"), S("COD"), S("NOME"), sql + S(" order by f.NOME"),
                                       {{"COD", "Código", "C", 40}, {"NOME", "Nome do Profissional", "E", 235},
                                        {"CNS", "Número CNS", "E", 100}},
                                       valores);
    if (escolhido.isEmpty()) return;
    dbedtCodMed->setText(escolhido);
    m_medEntrada.clear();
    dbedtCodMedExit();
    FocaControle(dbedtCodCBO);
}

// The result is not used here, so leaving the field is not blocked. The binding checks are those
// of CabecalhoInvalido and SalvaPendencias.
void TfrmBPA_Individualizado::EditCNSMedExit()
{
    TFuncaoLocal::ValidaCNS(EditCNSMed->text(), QString(), false, true);
}

// Fits the CBO to the professional just accepted. A CBO already typed stays if FUNCESP links it to
// this professional and is cleared if not. An empty one is filled in when the professional has
// exactly one; with two or more it stays empty for the user to choose.
void TfrmBPA_Individualizado::VerificaCBOProfissional()
{
    const QString med = dbedtCodMed->text().trimmed();
    const QString cbo = dbedtCodCBO->text().trimmed();
    if (!inteiro(med)) return;
    if (!cbo.isEmpty()) {
        if (abre(S("select c.DESCRICAO from FUNCESP fe inner join CBO c on c.CODIGO = fe.CBO "
                   " where fe.CODFUNC = ? and fe.CBO = ?"),
                 {med.toLongLong(), cbo})
            == 0) {
            dbedtCodCBO->clear();
            EditNomeCBO->clear();
        } else {
            EditNomeCBO->setText(campo1("DESCRICAO"));
        }
        return;
    }
    if (abre(S("select distinct fe.CBO, c.DESCRICAO from FUNCESP fe inner join CBO c on c.CODIGO = fe.CBO "
               " where fe.CODFUNC = ?"),
             {med.toLongLong()})
        == 1) {
        dbedtCodCBO->setText(campo1("CBO").trimmed());
        EditNomeCBO->setText(campo1("DESCRICAO"));
        if (!m_carregando) FocaControle(dbedtCodPac);
    }
}

// The name doubles as proof of validity: it is cleared first and filled only when the professional
// has this CBO, and CabecalhoInvalido tests the name instead of the code. A refused code stays
// visible but cannot get a line into the grid.
void TfrmBPA_Individualizado::dbedtCodCBOExit()
{
    EditNomeCBO->clear();
    const QString med = dbedtCodMed->text().trimmed();
    const QString cbo = dbedtCodCBO->text().trimmed();
    if (med.isEmpty() || cbo.isEmpty()) return;
    if (inteiro(med)
        && abre(S("select c.DESCRICAO from FUNCESP fe inner join CBO c on c.CODIGO = fe.CBO where fe.CODFUNC = ? and fe.CBO = ?"),
                {med.toLongLong(), cbo})
               > 0)
        EditNomeCBO->setText(campo1("DESCRICAO"));
    else
        TFuncaoGeral::Mensagem(S("Não é um CBO válido para este Profissional."));
}

// Offers the CBOs linked to the professional, counting a null or empty ATIVO as active. The choice
// goes through dbedtCodCBOExit like a typed code.
void TfrmBPA_Individualizado::sbtPesquisaCBOClick()
{
    const QString med = dbedtCodMed->text().trimmed();
    if (!inteiro(med)) {
        TFuncaoGeral::Mensagem(S("Código do Profissional NÃO preenchido"), dbedtCodMed);
        return;
    }
    const QString escolhido = pesquisa(
        S("C.B.O"), S("CODIGO"), S("DESCRICAO"),
        S("select distinct c.CODIGO, c.DESCRICAO from FUNCESP fe inner join CBO c on c.CODIGO = fe.CBO "
          " where fe.CODFUNC = ? and (fe.ATIVO is null or fe.ATIVO = '' or fe.ATIVO = 'S') order by c.DESCRICAO"),
        {{"CODIGO", "Código", "C", 60}, {"DESCRICAO", "Descrição do C.B.O", "E", 280}}, {med.toLongLong()});
    if (escolhido.isEmpty()) return;
    dbedtCodCBO->setText(escolhido.trimmed());
    dbedtCodCBOExit();
    FocaControle(dbedtCodPac);
}

// ---------------------------------------------------------------- patient

void TfrmBPA_Individualizado::dbedtCodPacEnter() { m_pacienteEditado = true; }

// Loads the patient's data, clearing the old ones first. An unknown code therefore leaves race,
// sex and municipality empty, and CabecalhoInvalido refuses the head on those fields.
void TfrmBPA_Individualizado::dbedtCodPacExit()
{
    LimpaPaciente();
    const QString pac = dbedtCodPac->text().trimmed();
    if (pac.isEmpty() || !inteiro(pac)) return;
    // PACIENTES holds the city code as text, so the key of CIDADES is cast to match it. The left
    // join keeps a patient whose city is not found, with an empty city name.
    if (abre(S("select p.NOME_PACIENTES, p.CODI_CIDADES, c.NOME_CIDADES, p.NASC_PACIENTES, p.NSUS, p.OBSE_PACIENTES, "
               " p.FONE_PACIENTES, p.SEXO_PACIENTES, p.RACA from PACIENTES p "
               " left join CIDADES c on cast(c.CODI_CIDADES as varchar(7)) = p.CODI_CIDADES where p.CODI_PACIENTES = ?"),
             {pac.toLongLong()})
        == 0)
        return;
    EditNomePac->setText(campo1("NOME_PACIENTES"));
    EditCodMunic->setText(campo1("CODI_CIDADES").trimmed());
    EditNomeMunic->setText(campo1("NOME_CIDADES"));
    const QDate nasc = dmGeral->SDS1->FieldByName(S("NASC_PACIENTES"))->AsDate();
    EditNascim->setText(TFuncaoGeral::FormataData(nasc));
    EditNroSUS->setText(campo1("NSUS").trimmed());
    EditObs->setText(campo1("OBSE_PACIENTES"));
    EditFone->setText(campo1("FONE_PACIENTES"));
    const QString sexo = campo1("SEXO_PACIENTES").trimmed();
    m_pacienteSexo = sexo;
    EditSexo->setText(sexo.isEmpty() ? QString() : sexo == QLatin1String("M") ? S("Masculino") : S("Feminino"));
    m_pacienteRaca = campo1("RACA").trimmed();
    if (!m_pacienteRaca.isEmpty()) {
        const QString nome = TFuncaoConfig::NomeTabNome(S("RACA_COR"), m_pacienteRaca, QString());
        // A race code without a name in the table is shown as the code itself, so that the field
        // is not empty for CabecalhoInvalido.
        EditRaca->setText(nome.isEmpty() ? m_pacienteRaca : nome);
    }
    if (!nasc.isValid() && !m_carregando) TFuncaoGeral::Mensagem(S("Data de Nascimento do paciente inválida"));
    const QDate data = dataDe(dbedtDataBPA->text());
    // A notice only; the user may go on. It is given after the patient field was entered or a
    // search was made, not when a stored head is shown. For 10/05/2024 it looks for month 5 of
    // 2024 and leaves out this head's own code, which is 0 for a new one.
    if (m_pacienteEditado && !m_carregando && data.isValid()
        && abre(S("select first 1 COD from BPAINDIV1 where PAC = ? and COD <> ? and extract(month from DATA) = ? "
                  " and extract(year from DATA) = ?"),
                {pac.toLongLong(), m_cabecalho.cod, data.month(), data.year()})
               > 0)
        TFuncaoGeral::Mensagem(S("Já existe uma agenda marcada para este paciente neste mês."));
    m_pacienteEditado = false;
}

void TfrmBPA_Individualizado::sbtPesquisaPacienteClick()
{
    TfrmPesquisaPacientes busca(this);
    QString codigo = dbedtCodPac->text().trimmed();
    busca.Pesquisa(codigo);
    if (codigo.trimmed().isEmpty()) return;
    dbedtCodPac->setText(codigo.trimmed());
    // The search button takes no focus, so dbedtCodPacEnter may not have run. Setting the flag by
    // hand gives a patient found by search the same notice as a typed one.
    m_pacienteEditado = true;
    dbedtCodPacExit();
    FocaControle(EditCodProc);
}

// The registers hand the saved patient to no other window (origin 0): the
// code is read back when the register closes.
void TfrmBPA_Individualizado::sbtCadPacienteClick()
{
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), true, 0);
    FocaControle(EditObs);
}

void TfrmBPA_Individualizado::spbtnCriaPacClick()
{
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), false, 0);
    FocaControle(EditObs);
}

// Passes the patient's code along with the card number, which EditCNSMedExit leaves empty for the
// professional. The result is not used; CabecalhoInvalido and SalvaPendencias repeat the call and
// obey it.
void TfrmBPA_Individualizado::EditNroSUSExit()
{
    TFuncaoLocal::ValidaCNS(EditNroSUS->text(), dbedtCodPac->text().trimmed(), true, true);
}

// ---------------------------------------------------------------- procedure, service, classification, CID

void TfrmBPA_Individualizado::EditCodProcExit()
{
    const QString proced = EditCodProc->text().trimmed();
    if (proced.isEmpty()) return;
    // An empty name means a procedure not verified. BtnMaisClick and the CID search test the name,
    // so the early returns below also keep the procedure out of the grid.
    EditNomeProc->clear();
    if (!inteiro(unidade())) return TFuncaoGeral::Mensagem(S("Unidade não informada!"));
    if (!inteiro(dbedtCodMed->text())) return TFuncaoGeral::Mensagem(S("Você deve informar o profissional!"));
    if (!inteiro(dbedtCodCBO->text())) return TFuncaoGeral::Mensagem(S("Você deve informar o CBO!"));
    const QString cbo = dbedtCodCBO->text().trimmed();
    // The procedure must be active and assigned in FUNCPROCED to this unit, CBO and professional,
    // which is why all three are required above. The first helper's text goes between "from" and
    // "where", the second is added at the end; the four bound values belong to the four markers
    // written here.
    const QString sql = S("select p.NOME from PROCEDNOVO p ")
        + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, true)
        + S(" where p.CODIGO = ? and p.ATIVO = 'S' and exists (select 1 from FUNCPROCED fp where fp.PROCED = p.CODIGO "
            " and fp.UNID = ? and fp.CBO = ? and fp.MED = ?) ")
        + TFuncaoLocal::SQLFiltroCBO(cbo);
    if (abre(sql, {proced, unidade().toLongLong(), cbo, dbedtCodMed->text().trimmed().toLongLong()}) == 0) {
        TFuncaoGeral::Mensagem(S("Procedimento não encontrado. Cruzamento com CBO ou Registro."));
        EditCodProc->clear();
        return;
    }
    EditNomeProc->setText(campo1("NOME"));
}

void TfrmBPA_Individualizado::sbtProcedClick()
{
    if (!inteiro(unidade()) || !inteiro(dbedtCodMed->text()) || !inteiro(dbedtCodCBO->text())) return;
    const QString cbo = dbedtCodCBO->text().trimmed();
    // Uses the same filter as EditCodProcExit, without the code, and then lets that method verify
    // the choice. The values follow the markers: unit, CBO, professional.
    const QString escolhido = pesquisa(
        S("Procedimentos"), S("Codigo"), S("Nome"),
        S("select distinct p.CODIGO as Codigo, p.NOME as Nome from PROCEDNOVO p ")
            + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, true)
            + S(" where p.ATIVO = 'S' and exists (select 1 from FUNCPROCED fp where fp.PROCED = p.CODIGO "
                " and fp.UNID = ? and fp.CBO = ? and fp.MED = ?) ")
            + TFuncaoLocal::SQLFiltroCBO(cbo) + S(" order by 2"),
        {{"Codigo", "Código", "C", 70}, {"Nome", "Nome do Procedimento", "E", 450}},
        {unidade().toLongLong(), cbo, dbedtCodMed->text().trimmed().toLongLong()});
    if (escolhido.isEmpty()) return;
    EditCodProc->setText(escolhido.trimmed());
    EditCodProcExit();
    FocaControle(edtCodServico);
}

// Entering the field starts the choice over: service and classification are emptied, since a
// classification has meaning only under its service. If the procedure has exactly one active
// service in the lookup month, it is filled in and the focus moves on to the classification;
// otherwise the user types or searches. Without a procedure nothing is touched.
void TfrmBPA_Individualizado::edtCodServicoEnter()
{
    if (EditCodProc->text().trimmed().isEmpty()) return;
    for (QLineEdit* e : {edtCodServico, edtNomeServico, edtCodClass, edtNomeClass}) e->clear();
    if (abre(S("select distinct psc.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
               " inner join SERVICO s on s.ID = psc.ID_SERVICO "
               " where psc.ID_PROCEDNOVO = ? and psc.COMPETENCIA = ? and s.ATIVO = 'S' order by psc.ID_SERVICO"),
             {EditCodProc->text().trimmed(), m_competenciaServico.toInt()})
        == 1) {
        edtCodServico->setText(campo1("ID_SERVICO").trimmed());
        edtNomeServico->setText(campo1("DESCRICAO"));
        FocaControle(edtCodClass);
    } else {
        edtCodServico->selectAll();
    }
}

// Fills in the description from the code alone, without regard to procedure or month; an unknown
// code leaves the description empty.
void TfrmBPA_Individualizado::edtCodServicoExit()
{
    edtNomeServico->clear();
    const QString servico = edtCodServico->text().trimmed();
    if (servico.isEmpty()) return;
    if (abre(S("select DESCRICAO from SERVICO where ID = ?"), {servico}) > 0) edtNomeServico->setText(campo1("DESCRICAO"));
}

void TfrmBPA_Individualizado::spbtnPesqServicoClick()
{
    if (EditCodProc->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Procedimento não selecionado."));
    // Lists the services that edtCodServicoEnter counts, for the same procedure and month, so both
    // offer the same choices.
    const QString escolhido = pesquisa(
        S("Serviços"), S("ID_SERVICO"), S("DESCRICAO"),
        S("select distinct psc.ID_SERVICO, s.DESCRICAO from PROCEDNOVO_SERV_CLAS psc inner join SERVICO s on s.ID = psc.ID_SERVICO "
          " where psc.ID_PROCEDNOVO = ? and psc.COMPETENCIA = ? and s.ATIVO = 'S' order by psc.ID_SERVICO"),
        {{"ID_SERVICO", "Código", "C", 80}, {"DESCRICAO", "Descrição do Serviço", "E", 580}},
        {EditCodProc->text().trimmed(), m_competenciaServico.toInt()});
    if (escolhido.isEmpty()) return;
    edtCodServico->setText(escolhido.trimmed());
    edtCodServicoExit();
    FocaControle(edtCodClass);
}

// Shared by edtCodClassEnter and the search button so that both see the same classifications. It
// binds procedure, service and month, in that order.
static const char* const kClassificacoesAtivas =
    "select distinct psc.ID_CLASSIFICACAO, sc.DESCRICAO from PROCEDNOVO_SERV_CLAS psc "
    " inner join SERVICO_CLASSIFICACAO sc on sc.ID_SERVICO = psc.ID_SERVICO and sc.ID_CLASSIFICACAO = psc.ID_CLASSIFICACAO "
    " where psc.ID_PROCEDNOVO = ? and psc.ID_SERVICO = ? and psc.COMPETENCIA = ? and sc.ATIVO = 'S' "
    " order by psc.ID_CLASSIFICACAO";

// Works like edtCodServicoEnter, one level down: it starts over and fills in the classification
// when exactly one is active for the procedure and service, then moves on to the CID. Without a
// service it leaves the field alone.
void TfrmBPA_Individualizado::edtCodClassEnter()
{
    if (edtCodServico->text().trimmed().isEmpty()) return;
    edtCodClass->clear();
    edtNomeClass->clear();
    if (abre(S(kClassificacoesAtivas),
             {EditCodProc->text().trimmed(), edtCodServico->text().trimmed(), m_competenciaServico.toInt()})
        == 1) {
        edtCodClass->setText(campo1("ID_CLASSIFICACAO").trimmed());
        edtNomeClass->setText(campo1("DESCRICAO"));
        FocaControle(EditCodCID);
    } else {
        edtCodClass->selectAll();
    }
}

// A classification code is looked up together with its service, because the table is keyed by the
// pair; the same code may mean something else under another service.
void TfrmBPA_Individualizado::edtCodClassExit()
{
    edtNomeClass->clear();
    const QString servico = edtCodServico->text().trimmed();
    const QString classe = edtCodClass->text().trimmed();
    if (servico.isEmpty() || classe.isEmpty()) return;
    if (abre(S("select DESCRICAO from SERVICO_CLASSIFICACAO where ID_SERVICO = ? and ID_CLASSIFICACAO = ? and ATIVO = 'S'"),
             {servico, classe})
        > 0)
        edtNomeClass->setText(campo1("DESCRICAO"));
}

void TfrmBPA_Individualizado::spbtnPesqClassClick()
{
    if (edtCodServico->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("Serviço não selecionado."));
    const QString escolhido = pesquisa(
        S("Classificação"), S("ID_CLASSIFICACAO"), S("DESCRICAO"), S(kClassificacoesAtivas),
        {{"ID_CLASSIFICACAO", "Código", "C", 80}, {"DESCRICAO", "Descrição da Classificação", "E", 580}},
        {EditCodProc->text().trimmed(), edtCodServico->text().trimmed(), m_competenciaServico.toInt()});
    if (escolhido.isEmpty()) return;
    edtCodClass->setText(escolhido.trimmed());
    edtCodClassExit();
    FocaControle(EditCodCID);
}

void TfrmBPA_Individualizado::EditCodCIDExit()
{
    EditNomeCID->clear();
    // The code is compared in capitals and written back that way, so a typed "j45" is stored as
    // "J45". An empty CID is accepted here; ValidaCIDProcedimento has the last word when the line
    // is added.
    const QString cid = EditCodCID->text().trimmed().toUpper();
    if (cid.isEmpty()) return;
    const bool cruza = flag("CruzaBPA_CID") == QLatin1String("N");
    // With the crossing on, the CID must be linked to the procedure in PROCEDNOVO_CID; otherwise
    // any code found in CID10 passes. spbtnPesqCIDClick makes the same distinction, so that a
    // listed CID is also accepted here.
    const int achou = cruza ? abre(S("select c.DESCR from CID10 c inner join PROCEDNOVO_CID pc on pc.COD_CID = c.COD "
                                     " where c.COD = ? and pc.PROCED_COD = ?"),
                                   {cid, EditCodProc->text().trimmed()})
                            : abre(S("select DESCR from CID10 where COD = ?"), {cid});
    if (achou == 0) {
        TFuncaoGeral::Mensagem(S("Código de CID Inválido."));
        EditCodCID->clear();
        return;
    }
    EditCodCID->setText(cid);
    EditNomeCID->setText(campo1("DESCR"));
}

void TfrmBPA_Individualizado::spbtnPesqCIDClick()
{
    // Tests the name and not the code, because the crossed list below is built from the procedure
    // and the name shows that it was verified.
    if (EditNomeProc->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código de Procedimento inválido"), EditCodProc);
        return;
    }
    const bool cruza = flag("CruzaBPA_CID") == QLatin1String("N");
    const QString escolhido = cruza
        ? pesquisa(S("CID"), S("Cod"), S("Descr"),
                   S("select c.COD as Cod, c.DESCR as Descr from CID10 c inner join PROCEDNOVO_CID pc on pc.COD_CID = c.COD "
                     " where pc.PROCED_COD = ? order by c.DESCR"),
                   {{"Cod", "Código", "C", 60}, {"Descr", "Descrição do CID", "E", 280}}, {EditCodProc->text().trimmed()})
        : pesquisa(S("CID"), S("Cod"), S("Descr"), S("select COD as Cod, DESCR as Descr from CID10 order by DESCR"),
                   {{"Cod", "Código", "C", 60}, {"Descr", "Descrição do CID", "E", 280}});
    if (escolhido.isEmpty()) return;
    EditCodCID->setText(escolhido.trimmed());
    EditCodCIDExit();
    FocaControle(MskEditAtend);
}

// ---------------------------------------------------------------- attendance date

void TfrmBPA_Individualizado::MskEditAtendExit()
{
    edtDiaSem->clear();
    // An empty date raises no warning, since the field is cleared after each line added and is
    // often left empty.
    if (vazia(MskEditAtend)) return;
    const QDate d = dataDe(MskEditAtend->text());
    if (!d.isValid()) return;
    edtDiaSem->setText(TFuncaoGeral::DiaSemana(d, false, true));
    // Looks for a schedule of the professional in this unit that covers the date and includes its
    // weekday. This is a warning: BtnMaisClick does not repeat the test, so the line can still be
    // added.
    if (abre(S("select first 1 g.COD from GRADE_HORARIO g inner join FUNCHORA h on h.COMP = g.COD "
               " where g.MED = ? and g.UNID = ? and ? between g.INICIO and g.FINAL and h.DIA = ?"),
             {inteiro(dbedtCodMed->text()) ? dbedtCodMed->text().trimmed().toLongLong() : -1,
              inteiro(unidade()) ? unidade().toLongLong() : -1, d, TFuncaoGeral::DiaSemana(d, true, false)})
        == 0)
        TFuncaoGeral::Mensagem(S("Data não está na escala do Profissional."), MskEditAtend);
}

void TfrmBPA_Individualizado::spbtnPesqDataClick()
{
    if (dbedtCodMed->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Nenhum Profissional foi selecionado"));
        return;
    }
    ISelecaoDataAgenda* seletor = ISelecaoDataAgenda::Cria(this);
    if (!seletor) return;
    const QString data = seletor->SelecionaData(unidade(), dbedtCodMed->text().trimmed(), QString());
    // The selector is handled through an interface but destroyed as the widget behind it; the cast
    // finds that widget, and deleting a null pointer does nothing. The chosen date was already
    // copied into data.
    delete dynamic_cast<QWidget*>(seletor);
    if (data.isEmpty()) return;
    MskEditAtend->setText(data);
    edtDiaSem->setText(TFuncaoGeral::DiaSemana(dataDe(data), false, true));
}

// ---------------------------------------------------------------- the lines

bool TfrmBPA_Individualizado::CabecalhoInvalido()
{
    // The method answers true when the head must be refused, so the helper shows the message and
    // returns true in one step. Only the first problem is reported.
    const auto recusa = [](const QString& m) {
        TFuncaoGeral::Mensagem(m);
        return true;
    };
    if (dbedtCodPac->text().trimmed().isEmpty()) return recusa(S("Paciente inválido"));
    if (dbedtCodMed->text().trimmed().isEmpty()) return recusa(S("Profissional inválido"));
    // CBO and race are tested by the fields that the exit handlers fill in, so a code that was
    // typed but not found is refused here.
    if (EditNomeCBO->text().trimmed().isEmpty()) return recusa(S("C.B.O. inválido"));
    if (EditRaca->text().trimmed().isEmpty()) return recusa(S("Campo Raca não preenchido"));
    if (!TFuncaoLocal::ValidaCNS(EditCNSMed->text(), QString(), false, true)) return true;
    if (!TFuncaoLocal::ValidaCNS(EditNroSUS->text(), dbedtCodPac->text().trimmed(), true, true)) return true;
    if (EditSexo->text().trimmed().isEmpty()) return recusa(S("Sexo do paciente não informado"));
    if (EditCodMunic->text().trimmed().size() <= 5) return recusa(S("Município do paciente não preenchido"));
    return false;
}

// Compares the financing type of the procedure as trimmed capitals with one fixed text. A
// procedure not found, or a failed query, counts as not basic care.
bool TfrmBPA_Individualizado::ProcedimentoAtencaoBasica(const QString& procedimento)
{
    return abre(S("select TPFINANC from PROCEDNOVO where CODIGO = ?"), {procedimento.trimmed()}) > 0
        && campo1("TPFINANC").trimmed().toUpper() == QLatin1String("AB - ATENCAO BASICA");
}

// Checks everything about a line before it enters the grid, ending at the first failure, and then
// puts it into cdsProced with NOVO "S". Nothing reaches the tables of heads, attendances and
// procedures until SalvaPendencias runs.
void TfrmBPA_Individualizado::BtnMaisClick()
{
    if (CabecalhoInvalido()) return;
    const QString proced = EditCodProc->text().trimmed();
    if (proced.isEmpty() || EditNomeProc->text().trimmed().isEmpty())
        return TFuncaoGeral::Mensagem(S("Procedimento inválido"), EditCodProc);
    if (m_esus && ProcedimentoAtencaoBasica(proced))
        return TFuncaoGeral::Mensagem(S("O procedimento ") + proced + S(" é de Atenção Básica.\n")
                                          + S("Este tipo de procedimento deve ser registrado\n")
                                          + S("em um atendimento gerado a partir da tela\n") + S("Ambulatório -> Recepção."),
                                      EditCodProc);
    const QDate data = dataDe(MskEditAtend->text());
    if (!data.isValid()) return TFuncaoGeral::Mensagem(S("Data de Atendimento inválido"), MskEditAtend);
    const qint64 med = dbedtCodMed->text().trimmed().toLongLong();
    if (abre(S("select first 1 CBO from FUNCESP where CODFUNC = ? and UNID = ?"), {med, unidade().toLongLong()}) == 0)
        return TFuncaoGeral::Mensagem(S("Este Profissional não pertence a esta unidade"), dbedtCodMed);
    const QDate nasc = dataDe(EditNascim->text());
    if (!nasc.isValid()) return TFuncaoGeral::Mensagem(S("Data de nascimento do paciente não preenchida"));
    // A line of a closed month would change a closed production.
    if (TFuncaoLocal::CompetenciaBPAEncerrada(unidade(), competenciaDe(data), true)) return;
    // Completed years as of the session date: the days lived divided by 365.25 and cut to a whole
    // number. Born on 01/01/2000 with session date 01/01/2010 makes 3653 days, hence 10.
    const int idade = int(nasc.daysTo(dataSessao()) / 365.25);
    if (!TFuncaoLocal::ValidaIdadeSexoProcedimento(proced, QString::number(idade), m_pacienteSexo)) return;
    const QString cbo = dbedtCodCBO->text().trimmed();
    if (!TFuncaoLocal::ValidaCBOProcedimento(cbo, proced, QString::number(med), true)) return;
    const QString cid = EditCodCID->text().trimmed();
    if (!TFuncaoLocal::ValidaCIDProcedimento(cid, proced, QString())) return;
    bool duplicado = false;
    for (int i = 1; i <= cdsProced->RecordCount(); ++i) {
        cdsProced->SetRecNo(i);
        // A duplicate is the same procedure on the same date; CID, service and classification do
        // not count. The user may accept it, but the preset answer is no.
        if (cdsProced->FieldByName(S("CODPROCED"))->AsString().trimmed() == proced
            && cdsProced->FieldByName(S("DATAFAA"))->AsDate() == data) {
            duplicado = true;
            break;
        }
    }
    if (duplicado && Dialogs::message(TMsgIcon::Question, S("Morvexa"), S("Aceitar Procedimento duplicado ?"), mbYes | mbNo, mbNo)
                         != mbYes)
        return;
    // The code serves the line only inside this window: gravaLinhas does not write it, and the
    // reload after the save brings the stored one. Without a generator value a negative number is
    // used, so with 2 lines in the grid the third gets -3.
    qint64 provisorio = 0;
    try {
        provisorio = TFuncaoGeral::ValorGenerator(S("ATPROCEDNOVO"), true);
    } catch (const std::exception&) {
        provisorio = -(cdsProced->RecordCount() + 1);
    }
    // Going to the first record before Insert places the new line at the top of the grid.
    cdsProced->First();
    cdsProced->Insert();
    cdsProced->SetValue(S("CODIGO"), provisorio);
    // The line has no attendance yet; gravaLinhas finds or creates one when it saves.
    cdsProced->SetValue(S("CODAT"), QVariant());
    cdsProced->SetValue(S("CODPROCED"), proced);
    cdsProced->SetValue(S("CID10"), cid.isEmpty() ? QVariant() : QVariant(cid));
    cdsProced->SetValue(S("CODCBO"), cbo);
    cdsProced->SetValue(S("PROCNOM"), EditNomeProc->text());
    cdsProced->SetValue(S("DATAFAA"), data);
    cdsProced->SetValue(S("DIASEM"), TFuncaoGeral::DiaSemana(data, false, false));
    cdsProced->SetValue(S("DUPL"), duplicado ? S("S") : S("N"));
    cdsProced->SetValue(S("ID_SERVICO"), edtCodServico->text().trimmed());
    cdsProced->SetValue(S("ID_CLASSIFICACAO"), edtCodClass->text().trimmed());
    cdsProced->SetValue(S("DESCR_SERVICO"), edtNomeServico->text());
    cdsProced->SetValue(S("DESCR_CLASS"), edtNomeClass->text());
    cdsProced->SetValue(S("NOVO"), S("S"));
    cdsProced->Post();
    // Only the date is emptied. Procedure, service and CID stay, so the same procedure can be
    // added for further days by typing just the date.
    MskEditAtend->clear();
    edtDiaSem->clear();
    FocaControle(MskEditAtend);
}

void TfrmBPA_Individualizado::BtnMenosClick()
{
    if (cdsProced->IsEmpty()) return;
    const QModelIndex atual = dbgrdProced->selectionModel()->currentIndex();
    // Without a selected row the first line is taken, which is the one added last.
    cdsProced->SetRecNo(atual.isValid() ? atual.row() + 1 : 1);
    if (TFuncaoGeral::CancelaExclusao()) return;
    if (TFuncaoLocal::CompetenciaBPAEncerrada(unidade(), competenciaDe(cdsProced->FieldByName(S("DATAFAA"))->AsDate()), true))
        return;
    // A stored line is only noted here and leaves the database in ExcluiProcedimentosRemovidos, as
    // part of the save. A line with NOVO "S" was never stored, so dropping it from the grid is
    // enough. The codes must be read before Delete moves the cursor off the line.
    if (cdsProced->FieldByName(S("NOVO"))->AsString() != QLatin1String("S"))
        m_removidas << TRemovida{cdsProced->FieldByName(S("CODIGO"))->AsLargeInt(), cdsProced->FieldByName(S("CODAT"))->AsLargeInt()};
    cdsProced->Delete();
}

// ---------------------------------------------------------------- save

bool TfrmBPA_Individualizado::cabecalhoMudou() const
{
    // Answers false for an unstored head, which has no earlier values to differ from. The unit is
    // not compared, since its edit is read-only.
    return m_cabecalho.cod > 0
        && (dbedtCodMed->text().trimmed() != m_cabecalho.med || dbedtCodPac->text().trimmed() != m_cabecalho.pac
            || dbedtCodCBO->text().trimmed() != m_cabecalho.cbo || dbedtDataBPA->text().trimmed() != m_cabecalho.data);
}

bool TfrmBPA_Individualizado::pendente() const
{
    if (SomenteLeitura) return false;
    // A new head counts as work to save once a patient is entered. The professional does not
    // count, because NovoBPA may have filled it in by itself.
    if (m_cabecalho.cod == 0) return !dbedtCodPac->text().trimmed().isEmpty();
    if (cabecalhoMudou() || !m_removidas.isEmpty()) return true;
    // Reading the flags moves the cursor of cdsProced, so code that relies on the current line
    // must set it again after calling this method.
    for (int i = 1; i <= cdsProced->RecordCount(); ++i) {
        cdsProced->SetRecNo(i);
        if (cdsProced->FieldByName(S("NOVO"))->AsString() == QLatin1String("S")) return true;
    }
    return false;
}

// The lines that the save writes must lie in open months of the unit: the new
// ones, and every line when the head itself changed.
bool TfrmBPA_Individualizado::competenciasAbertas(bool todasAsLinhas)
{
    // Each month is asked about once, whatever the number of its lines: two lines in 05/2024 and
    // one in 06/2024 make two checks. The first closed month ends the search and blocks the save.
    QSet<QString> vistas;
    for (int i = 1; i <= cdsProced->RecordCount(); ++i) {
        cdsProced->SetRecNo(i);
        if (!todasAsLinhas && cdsProced->FieldByName(S("NOVO"))->AsString() != QLatin1String("S")) continue;
        const QString comp = competenciaDe(cdsProced->FieldByName(S("DATAFAA"))->AsDate());
        if (comp.isEmpty() || vistas.contains(comp)) continue;
        vistas.insert(comp);
        if (TFuncaoLocal::CompetenciaBPAEncerrada(unidade(), comp, true)) return false;
    }
    return true;
}

// True means that the caller may leave this head: nothing was pending, the user gave the changes
// up, or they were stored. False means that a check or the database refused and the window must
// stay as it is. With Pergunta false the user is not asked first.
bool TfrmBPA_Individualizado::SalvaPendencias(bool Pergunta)
{
    if (!pendente()) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, S("Morvexa"), S("Deseja salvar o registro?"), mbYes | mbNo, mbNo) != mbYes) {
        // Declining discards the typing at once by loading the stored head again or starting a new
        // one, so pendente() does not raise the same question for the next caller.
        if (m_cabecalho.cod > 0) cdsBPAIndAfterScroll();
        else NovoBPA();
        return true;
    }
    if (!TFuncaoLocal::ValidaCNS(EditCNSMed->text(), QString(), false, true)) {
        FocaControle(EditCNSMed);
        return false;
    }
    if (!TFuncaoLocal::ValidaCNS(EditNroSUS->text(), dbedtCodPac->text().trimmed(), true, true)) {
        FocaControle(EditNroSUS);
        return false;
    }
    // A stored head whose every line was removed is saved: its attendances,
    // links and the head itself go.
    if (cdsProced->IsEmpty() && m_removidas.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Informar o(s) procedimento(s)"));
        return false;
    }
    // A changed head rewrites the attendances of all its lines, so then the months of the stored
    // lines must be open too and not just those of the new ones.
    if (!competenciasAbertas(cabecalhoMudou())) return false;
    if (!dataDe(dbedtDataBPA->text()).isValid() || !inteiro(dbedtCodMed->text()) || !inteiro(dbedtCodPac->text())
        || !inteiro(unidade())) {
        TFuncaoGeral::Mensagem(S("Paciente inválido"));
        return false;
    }
    // Taken before the save, because the reload afterwards overwrites the field and the message
    // about a changed code needs both numbers.
    const qint64 proposto = dbedtCodigo->text().trimmed().toLongLong();
    QString comando;
    qint64 cabecalho = 0;
    bool cabecalhoRemovido = false;
    try {
        auto tr = Conexao()->startTransaction();
        // The order matters. The lines need the code of the head. The removals come last because
        // an attendance or head is deleted only when nothing is left under it: if the only stored
        // line is replaced by a new one, the new rows are already there and keep the head alive.
        // The shared text comando tells the handler below which statement was running.
        cabecalho = gravaCabecalho(*tr, comando);
        gravaLinhas(*tr, cabecalho, comando);
        cabecalhoRemovido = ExcluiProcedimentosRemovidos(*tr, comando);
        tr->commit();
    } catch (const DbError& e) {
        // Nothing of the save stays written; the window keeps what was typed.
        TFuncaoGeral::Mensagem(ErroBanco::Comando(e, comando));
        return false;
    }
    if (m_cabecalho.cod == 0 && cabecalho != proposto)
        TFuncaoGeral::Mensagem(S("O código ") + QString::number(proposto)
                               + S(" foi usado por outra estação. O BPA Individual foi gravado com o código ")
                               + QString::number(cabecalho) + S("."));
    // The heads are read again so that a new one is in the list and can be located. After the head
    // itself was removed, 0 skips the positioning and the window goes on to a new BPA.
    abreCabecalhos(cabecalhoRemovido ? 0 : cabecalho);
    if (!cabecalhoRemovido && cdsBPAInd->Locate(S("COD"), cabecalho)) {
        cdsBPAIndAfterScroll();
    } else {
        m_cabecalho = TCabecalho();
        abreLinhas();
        NovoBPA();
    }
    FocaControle(BtnImprime);
    return true;
}

qint64 TfrmBPA_Individualizado::gravaCabecalho(DbTransaction& tr, QString& comando)
{
    // The order follows the columns of both the insert and the update below, and positions 2, 3
    // and 4 are reused for professional, patient and CBO. Reordering the list means changing all
    // of these.
    const QVariantList valores{unidade().toLongLong(), dataDe(dbedtDataBPA->text()), dbedtCodMed->text().trimmed().toLongLong(),
                               dbedtCodPac->text().trimmed().toLongLong(), dbedtCodCBO->text().trimmed()};
    if (m_cabecalho.cod > 0) {
        // A changed head is changed in place; its attendances and their
        // procedure rows follow the new patient, professional and CBO.
        comando = S("update BPAINDIV1 set UNID = ?, DATA = ?, MED = ?, PAC = ?, CBO = ? where COD = ?");
        tr.execute(comando, valores + QVariantList{m_cabecalho.cod});
        // cabecalhoMudou still compares with the old snapshot, since m_cabecalho is refreshed only
        // by the reload after the commit. These updates must precede gravaLinhas, which looks for
        // the attendances by the new professional and patient.
        if (cabecalhoMudou()) {
            comando = S("update ATENDNOVO set MED = ?, PAC = ? where COD in (select ATENDNOVO from BPAINDIV2 where BPAINDIV = ?)");
            tr.execute(comando, {valores[2], valores[3], m_cabecalho.cod});
            comando = S("update ATPROCEDNOVO set FUNC = ?, CODCBO = ? "
                        " where CODAT in (select ATENDNOVO from BPAINDIV2 where BPAINDIV = ?)");
            tr.execute(comando, {valores[2], valores[4], m_cabecalho.cod});
        }
        return m_cabecalho.cod;
    }
    // A new head takes the next free code when it is first stored; another
    // workstation storing a head meanwhile makes this one take the next.
    comando = S("insert into BPAINDIV1 (COD, UNID, DATA, MED, PAC, CBO, USUARIO_COD) values (?, ?, ?, ?, ?, ?, ?)");
    // The code is computed again on each round, because a unique violation means that it was taken
    // in the meantime. After 21 failed tries, or on any other error, the exception goes up to
    // SalvaPendencias, which reports it and stores nothing.
    for (int tentativa = 0;; ++tentativa) {
        const qint64 cod = tr.selectValue(S("select coalesce(max(COD), 0) + 1 from BPAINDIV1 where COD < ?"), {kLimiteCodigo})
                               .toLongLong();
        try {
            tr.execute(comando, QVariantList{cod} + valores + QVariantList{dmGeral->CodigoUsuario.toLongLong()});
            return cod;
        } catch (const DbError& e) {
            if (!e.isUniqueViolation() || tentativa >= 20) throw;
        }
    }
}

// Goes through all the lines, stored ones included. For each it finds or creates the attendance,
// then the procedure row, then the link to the head; what is found is not inserted again.
void TfrmBPA_Individualizado::gravaLinhas(DbTransaction& tr, qint64 cabecalho, QString& comando)
{
    const qint64 med = dbedtCodMed->text().trimmed().toLongLong();
    const qint64 pac = dbedtCodPac->text().trimmed().toLongLong();
    const qint64 unid = unidade().toLongLong();
    const QString cbo = dbedtCodCBO->text().trimmed();
    const QVariant usuario = dmGeral->CodigoUsuario.toLongLong();
    const auto nulo = [](const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    // Lines accepted as duplicates come after the others, so that the line
    // they repeat finds no row of its own already stored.
    QList<int> ordem;
    for (int passo = 0; passo < 2; ++passo)
        for (int i = 1; i <= cdsProced->RecordCount(); ++i) {
            cdsProced->SetRecNo(i);
            if ((cdsProced->FieldByName(S("DUPL"))->AsString() == QLatin1String("S")) == (passo == 1)) ordem << i;
        }
    for (int i : ordem) {
        cdsProced->SetRecNo(i);
        const QDate data = cdsProced->FieldByName(S("DATAFAA"))->AsDate();
        const QString proced = cdsProced->FieldByName(S("CODPROCED"))->AsString().trimmed();
        if (!data.isValid() || proced.isEmpty()) continue;
        // Lines of the same head, date, professional and patient share one attendance, as long as
        // it still has a procedure. Two lines on 10/05 and one on 11/05 therefore give two
        // attendances. The second line of a day finds the attendance that the first one created in
        // this same transaction.
        comando = S("select first 1 a.COD from ATENDNOVO a inner join BPAINDIV2 b on b.ATENDNOVO = a.COD "
                    " where b.BPAINDIV = ? and a.DATA = ? and a.MED = ? and a.PAC = ? "
                    " and exists (select 1 from ATPROCEDNOVO p where p.CODAT = a.COD)");
        const auto achado = tr.select(comando, {cabecalho, data, med, pac});
        qint64 atendimento = achado.isEmpty() ? 0 : achado[0][0].toLongLong();
        if (atendimento == 0) {
            atendimento = tr.nextGeneratorValue(S("GEN_ATENDNOVO"));
            comando = S("insert into ATENDNOVO (COD, PAC, DATA, MED, UNID, COMP, USU, PLANTAO, COD_LOCAL_ATEND) "
                        " values (?, ?, ?, ?, ?, ?, ?, 'N', 1)");
            tr.execute(comando, {atendimento, pac, data, med, unid, competenciaDe(data).toInt(), usuario});
        }
        comando = S("select count(*) from ATPROCEDNOVO where CODAT = ? and CODPROCED = ? and CODCBO = ? and FUNC = ?");
        const bool existe = tr.selectValue(comando, {atendimento, proced, cbo, med}).toInt() > 0;
        // A normal line is written only when the attendance has no equal row, which is why a
        // repeated save adds nothing for it. An accepted duplicate is written regardless; after
        // the reload its DUPL is "N", so it is not inserted a second time.
        if (!existe || cdsProced->FieldByName(S("DUPL"))->AsString() == QLatin1String("S")) {
            comando = S("insert into ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC, CID10, USUARIO_COD, ID_SERVICO, "
                        " ID_CLASSIFICACAO) values (?, ?, ?, ?, ?, ?, ?, ?)");
            tr.execute(comando, {atendimento, proced, cbo, med, nulo(cdsProced->FieldByName(S("CID10"))->AsString()), usuario,
                                 nulo(cdsProced->FieldByName(S("ID_SERVICO"))->AsString()),
                                 nulo(cdsProced->FieldByName(S("ID_CLASSIFICACAO"))->AsString())});
        }
        comando = S("select count(*) from BPAINDIV2 where BPAINDIV = ? and ATENDNOVO = ?");
        // Several lines can lead to the same attendance, but the head needs one link to it. The
        // new link takes its code by the same retry as in gravaCabecalho.
        if (tr.selectValue(comando, {cabecalho, atendimento}).toInt() == 0) {
            comando = S("insert into BPAINDIV2 (COD, BPAINDIV, ATENDNOVO, USUARIO_COD) values (?, ?, ?, ?)");
            for (int tentativa = 0;; ++tentativa) {
                const qint64 cod = tr.selectValue(S("select coalesce(max(COD), 0) + 1 from BPAINDIV2 where COD < ?"),
                                                  {kLimiteCodigo})
                                       .toLongLong();
                try {
                    tr.execute(comando, {cod, cabecalho, atendimento, usuario});
                    break;
                } catch (const DbError& e) {
                    if (!e.isUniqueViolation() || tentativa >= 20) throw;
                }
            }
        }
    }
}

// A removed line takes its procedure row; the attendance left without
// procedures goes with its links, and the head left without links goes too.
bool TfrmBPA_Individualizado::ExcluiProcedimentosRemovidos(DbTransaction& tr, QString& comando)
{
    // Becomes true only if the head open in this window was deleted, which tells SalvaPendencias
    // not to look for it again.
    bool cabecalhoRemovido = false;
    for (const TRemovida& r : m_removidas) {
        comando = S("delete from ATPROCEDNOVO where CODIGO = ?");
        tr.execute(comando, {r.codigo});
        comando = S("select count(*) from ATPROCEDNOVO where CODAT = ?");
        // With two lines removed from one attendance, the first round still counts one row and
        // goes on; the second counts none and deletes the attendance. Rows that gravaLinhas has
        // just added to it also keep it.
        if (tr.selectValue(comando, {r.codat}).toInt() > 0) continue;
        // The heads must be read before the links are deleted, because the links are the only way
        // from the attendance to its heads.
        comando = S("select distinct BPAINDIV from BPAINDIV2 where ATENDNOVO = ?");
        const auto cabecalhos = tr.select(comando, {r.codat});
        comando = S("delete from BPAINDIV2 where ATENDNOVO = ?");
        tr.execute(comando, {r.codat});
        comando = S("delete from ATENDNOVO where COD = ?");
        tr.execute(comando, {r.codat});
        for (const auto& c : cabecalhos) {
            comando = S("select count(*) from BPAINDIV2 where BPAINDIV = ?");
            if (tr.selectValue(comando, {c[0]}).toInt() > 0) continue;
            comando = S("delete from BPAINDIV1 where COD = ?");
            tr.execute(comando, {c[0]});
            if (c[0].toLongLong() == m_cabecalho.cod) cabecalhoRemovido = true;
        }
    }
    return cabecalhoRemovido;
}

// ---------------------------------------------------------------- buttons

void TfrmBPA_Individualizado::BtnGravarClick()
{
    if (SomenteLeitura) return;
    // After a successful save, or with nothing pending, the window is emptied for the next BPA. On
    // a refusal it stays as typed, so that the user can correct it.
    if (SalvaPendencias(false)) NovoBPA();
}

// Gives up the typed work without a question and starts a new BPA. Nothing has to be undone in the
// database, since lines and removals are held in memory until the save.
void TfrmBPA_Individualizado::btnCancelarClick()
{
    m_removidas.clear();
    NovoBPA();
}

void TfrmBPA_Individualizado::BtnExcluirClick()
{
    if (SomenteLeitura) return;
    if (Dialogs::message(TMsgIcon::Question, S("Morvexa"), S("Deseja realmente excluir o registro?"), mbYes | mbNo, mbNo) != mbYes)
        return;
    if (dbedtCodigo->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(S("BPA inválido"));
    if (m_cabecalho.cod == 0) return NovoBPA();   // nothing stored yet
    // All the lines on the screen go with the head, so each of their months must be open, not just
    // those of new lines.
    if (!competenciasAbertas(true)) return;
    try {
        auto tr = Conexao()->startTransaction();
        // The attendance codes are collected before the links are deleted, since afterwards
        // nothing would tell which attendances belonged to this head. The deletions share one
        // transaction, so a failure leaves the BPA whole.
        QList<qint64> atendimentos;
        for (const auto& l : tr->select(S("select ATENDNOVO from BPAINDIV2 where BPAINDIV = ?"), {m_cabecalho.cod}))
            atendimentos << l[0].toLongLong();
        tr->execute(S("delete from BPAINDIV2 where BPAINDIV = ?"), {m_cabecalho.cod});
        tr->execute(S("delete from BPAINDIV1 where COD = ?"), {m_cabecalho.cod});
        for (qint64 a : atendimentos) {
            tr->execute(S("delete from ATPROCEDNOVO where CODAT = ?"), {a});
            tr->execute(S("delete from ATENDNOVO where COD = ?"), {a});
        }
        tr->commit();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Não foi possível excluir o registro. Contate o Suporte!"));
        return;
    }
    abreCabecalhos();
    m_cabecalho = TCabecalho();
    NovoBPA();
}

void TfrmBPA_Individualizado::BtnImprimeClick()
{
    if (CabecalhoInvalido()) return;
    const QString t = MskEditCmpt->text();
    // Putting a day in front lets QDate judge the month: "03/2024" becomes 01/03/2024 and passes,
    // while "13/2024" is refused. The length test turns away a mask that is only partly filled.
    if (t.size() != 7 || !QDate::fromString(S("01/") + t, S("dd/MM/yyyy")).isValid())
        return TFuncaoGeral::Mensagem(S("Competência deve ser informada"));
    TfrmImprBPAIndiv folha(this);
    folha.Imprime(m_cabecalho.cod, t.left(2), t.right(4));
}

// Lists the patient's earlier BPAs from the stored rows, one line for each procedure, so an
// attendance with three procedures appears three times. Unlike the helper pesquisa, it shows a
// database error to the user.
void TfrmBPA_Individualizado::BtnHistoricoClick()
{
    const QString pac = dbedtCodPac->text().trimmed();
    if (!inteiro(pac)) return;
    TfrmPesq_Generica p(this);
    p.Parametros = {pac.toLongLong()};
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 50);
    p.AdicionaColuna(S("AtendNovo"), S("Número da FAA"), S("E"), 80);
    p.AdicionaColuna(S("Profissional"), S("Nome do Profissional"), S("E"), 170);
    p.AdicionaColuna(S("CodProced"), S("Procedimento"), S("E"), 75);
    p.CampoDescricao = S("NFan");
    try {
        p.ExecutaPesquisa(S("BPA Individual - ") + EditNomePac->text(), S("Cod"), S("Profissional"),
                          S("select b.COD as Cod, b2.ATENDNOVO as AtendNovo, f.NOME as Profissional, ap.CODPROCED as CodProced, "
                            " u.NFAN as NFan, a.DATA from BPAINDIV1 b inner join BPAINDIV2 b2 on b2.BPAINDIV = b.COD "
                            " inner join ATENDNOVO a on a.COD = b2.ATENDNOVO inner join ATPROCEDNOVO ap on ap.CODAT = a.COD "
                            " left join FUNCIONARIOS f on f.COD = b.MED left join UPS u on u.COD = b.UNID "
                            " where b.PAC = ? order by a.DATA"),
                          S("NFan"), QString());
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
    }
}

// Settles the pending work, moves the cursor of cdsBPAInd and loads the head found there. Any
// letter other than F, P or N goes to the last head.
void TfrmBPA_Individualizado::avanca(const QString& letra)
{
    if (!cdsBPAInd->Active() || cdsBPAInd->IsEmpty()) return;
    if (!SalvaPendencias(true)) return;
    // A new head has no place in the list, so "prior" from it means the last stored head. The code
    // is tested after SalvaPendencias, which may just have stored the new head; then the move
    // starts from its own position.
    if (letra == QLatin1String("F")) cdsBPAInd->First();
    else if (letra == QLatin1String("P")) m_cabecalho.cod == 0 ? cdsBPAInd->Last() : cdsBPAInd->Prior();
    else if (letra == QLatin1String("N")) cdsBPAInd->Next();
    else cdsBPAInd->Last();
    cdsBPAIndAfterScroll();
}

void TfrmBPA_Individualizado::btnFirstClick() { avanca(S("F")); }
void TfrmBPA_Individualizado::btnPriorClick() { avanca(S("P")); }
void TfrmBPA_Individualizado::btnNextClick() { avanca(S("N")); }
void TfrmBPA_Individualizado::btnLastClick() { avanca(S("L")); }

// A refused save cancels the closing and keeps what was typed. Declining to save counts as done
// and lets the window close; an MDI child is also freed.
void TfrmBPA_Individualizado::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    if (!SalvaPendencias(true)) {
        Action = caNone;
        return;
    }
    if (FormStyle == fsMDIChild) Action = caFree;
}

void TfrmBPA_Individualizado::btnFecharClick()
{
    // Silences the exit checks in eventFilter while close() takes the focus away. It is reset
    // afterwards because FormClose may refuse, and the checks must then work again.
    m_fechando = true;
    close();
    m_fechando = false;
}
