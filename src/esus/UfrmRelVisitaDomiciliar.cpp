/*
 * Lists home visits of a period, one row per visit, with optional grouping and a count under each
 * group. The constructor builds the filters and draws the report layout once. On printing,
 * pImprimir checks the form with ValidaFiltros, then Linhas has MontaConsulta write the SQL, runs
 * it, sorts the rows and appends a group key and a header text to each. The rows carry no names,
 * only positions, so kColunas, the select list of kSql and the indexes in kGrupos and kOrdens must
 * change together.
 */
#include "UfrmRelVisitaDomiciliar.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UContagemEsus.h"
#include "UFuncaoGeral.h"
#include "URelCadastro.h"
#include "UffmRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelVisitaDomiciliar);

namespace {

using namespace ContagemEsus;

// The query's columns, in their order; GRUPO and CABECALHO follow them.
const char* const kColunas[] = {"COD", "COD_PACIENTE", "NOME_PACIENTE", "COD_PROFISSIONAL", "NOME_PROFISSIONAL",
                                "CBO_PROFISSIONAL", "DATA_VISITA", "COD_UNIDADE", "NOME_UNIDADE", "TURNO", "TURNO_DESCR",
                                "COMPARTILHADA_OUTROS_PROF", "DESFECHO", "DESFECHO_DESCR", "UUID_FICHA", "COD_EQUIPE",
                                "NOME_EQUIPE"};

// The select list follows kColunas position by position, from COD at 0 to NOME_EQUIPE at 16.
// Visits need a matching patient, professional and unit because of the inner joins; a visit
// without a team stays, with an empty team name. The where clause is left open at the end so that
// MontaConsulta can append its " and ..." conditions. The two dates are the first bound values.
const char* const kSql =
    "select vd.cod, vd.cod_paciente, p.nome_pacientes as nome_paciente, vd.cod_profissional, "
    "f.nome as nome_profissional, vd.cbo_profissional, vd.data_visita, vd.cod_unidade, u.razao as nome_unidade, "
    "vd.turno, cast(case vd.turno when 'M' then 'Manhã' when 'T' then 'Tarde' when 'N' then 'Noite' else '' end "
    "as varchar(10)) as turno_descr, vd.compartilhada_outros_prof, vd.desfecho, "
    "cast(case vd.desfecho when 1 then 'Realizada' when 2 then 'Recusada' when 3 then 'Ausente' else '' end "
    "as varchar(20)) as desfecho_descr, vd.uuid_ficha, vd.cod_equipe, e.descricao as nome_equipe "
    "from visita_domiciliar vd "
    "inner join pacientes p on p.codi_pacientes = vd.cod_paciente "
    "inner join funcionarios f on f.cod = vd.cod_profissional "
    "inner join ups u on u.cod = vd.cod_unidade "
    "left join equipe e on e.cod = vd.cod_equipe "
    "where vd.data_visita between cast(? as date) and cast(? as date) ";

// "Agrupar por": key column (index into kColunas, -1 none), header label
// and the columns shown after it.
struct TGrupo {
    const char* item;
    // Both the sort key and the GRUPO value of the row, so equal values end up next to each other
    // and form one group.
    int chave;
    const char* rotulo;
    int codigo;   // shown before " - ", -1 none
    int nome;
};
// The radio buttons are made from this table and the checked id is used as its index, so "Sem
// Quebra" must stay at 0, which pImprimir takes as no grouping. For "Unidade" the rows are sorted
// by column 8, and the header shows column 7, then " - ", then column 8.
const TGrupo kGrupos[] = {
    {"Sem Quebra", -1, "", -1, -1},
    {"Data da Visita", 6, "Data da Visita: ", -1, 6},
    {"Unidade", 8, "Unidade: ", 7, 8},
    {"Profissional", 4, "Profissional: ", 3, 4},
    {"Paciente", 2, "Paciente: ", 1, 2},
    {"Equipe", 16, "Equipe: ", 15, 16},
    {"Desfecho", 13, "Desfecho: ", -1, 13},
};
struct TOrdem {
    const char* item;
    // Index into kColunas, as in TGrupo.
    int chave;
};
// Indexed by the checked id of rgOrdem in the same way; the first entry is also what applies when
// no button is checked.
const TOrdem kOrdens[] = {{"Data da Visita", 6}, {"Unidade", 8}, {"Profissional", 4}, {"Paciente", 2}, {"Equipe", 16}};

// Makes a box that starts ticked, so the form opens without excluding a shift or an outcome. The
// object belongs to dono through Qt's parent link.
QCheckBox* caixa(QWidget* dono, QLayout* l, const QString& texto, const char* nome)
{
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    l->addWidget(c);
    return c;
}

} // namespace

// Creates the widgets in the order they are needed and places them only near the end, once all the
// boxes exist. The base class must already have set up its layout and the report frame, as both
// are used here.
TfrmRelVisitaDomiciliar::TfrmRelVisitaDomiciliar(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmRelVisitaDomiciliar"));
    setWindowTitle(QStringLiteral("Quantidade de Visitas Domiciliares"));
    // These five have no Qt parent, so the destructor has to delete them.
    unidade = new RelCadastro::TFiltroLista;
    profissional = new RelCadastro::TFiltroLista;
    paciente = new RelCadastro::TFiltroLista;
    equipe = new RelCadastro::TFiltroLista;
    microarea = new RelCadastro::TFiltroLista;

    auto* cxPeriodo = new QGroupBox(QStringLiteral("  Período  "), this);
    auto* lp = new QHBoxLayout(cxPeriodo);
    dteDataInicial = new TDateEdit(cxPeriodo);
    dteDataInicial->setObjectName(QStringLiteral("dteDataInicial"));
    dteDataFinal = new TDateEdit(cxPeriodo);
    dteDataFinal->setObjectName(QStringLiteral("dteDataFinal"));
    auto* l1 = new QLabel(QStringLiteral("Data Inicial:"), cxPeriodo);
    l1->setBuddy(dteDataInicial);
    auto* l2 = new QLabel(QStringLiteral("Data Final:"), cxPeriodo);
    l2->setBuddy(dteDataFinal);
    lp->addWidget(l1);
    lp->addWidget(dteDataInicial);
    lp->addWidget(l2);
    lp->addWidget(dteDataFinal);

    auto* cxTurno = new QGroupBox(QStringLiteral(" Turno"), this);
    auto* lt = new QHBoxLayout(cxTurno);
    chkTurnoManha = caixa(cxTurno, lt, S("Manhã"), "chkTurnoManha");
    chkTurnoTarde = caixa(cxTurno, lt, QStringLiteral("Tarde"), "chkTurnoTarde");
    chkTurnoNoite = caixa(cxTurno, lt, QStringLiteral("Noite"), "chkTurnoNoite");
    auto* cxDesfecho = new QGroupBox(QStringLiteral(" Desfecho da Visita"), this);
    auto* ld = new QHBoxLayout(cxDesfecho);
    chkDesfechoRealizada = caixa(cxDesfecho, ld, QStringLiteral("Realizada"), "chkDesfechoRealizada");
    chkDesfechoRecusada = caixa(cxDesfecho, ld, QStringLiteral("Recusada"), "chkDesfechoRecusada");
    chkDesfechoAusente = caixa(cxDesfecho, ld, QStringLiteral("Ausente"), "chkDesfechoAusente");

    auto* cxSelecao = new QGroupBox(S(" Seleção "), this);
    auto* ls = new QGridLayout(cxSelecao);
    // For each filter the title, the lookup query and the column captions are filled in before
    // CriaFiltro receives it. The queries name their columns Cod and Nome; this one returns NFan
    // instead, which is why campoNome is set here.
    unidade->titulo = QStringLiteral("Unidades");
    unidade->sql = QStringLiteral("select up.cod as Cod, up.nfan as NFan from ups up order by up.nfan");
    unidade->campoNome = QStringLiteral("NFan");
    unidade->tituloNome = QStringLiteral("Nome da UPS");
    unidade->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 0, *unidade, "chkUnid", QStringLiteral("Unidade:"), "edtUnidade", "btnPesqUnid");
    profissional->titulo = QStringLiteral("Servidores");
    profissional->sql = QStringLiteral("Select distinct f.cod as Cod, f.nome as Nome from funcionarios f inner join funcesp e "
                                       "on e.codfunc = f.cod order by f.nome");
    profissional->tituloNome = QStringLiteral("Servidores");
    RelCadastro::CriaFiltro(cxSelecao, ls, 1, *profissional, "chkProfissional", QStringLiteral("Profissional:"),
                            "edtProfissional", "btnPesqProfissional");
    paciente->titulo = QStringLiteral("Pacientes");
    paciente->sql = QStringLiteral("select pa.CODI_PACIENTES as Cod, pa.NOME_PACIENTES as Nome from pacientes pa "
                                   "where pa.ATIVO = 'S' order by pa.NOME_PACIENTES");
    paciente->tituloNome = QStringLiteral("Nome do Paciente");
    paciente->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 2, *paciente, "chkPaciente", QStringLiteral("Paciente:"), "edtPaciente",
                            "btnPesqPaciente");
    equipe->titulo = QStringLiteral("Equipe");
    equipe->sql = QStringLiteral("select eq.COD as Cod, eq.DESCRICAO as Nome from equipe eq join ups u on (u.cod = eq.unidade) "
                                 "where eq.ATIVO = 'S'");
    equipe->tituloNome = S("Descrição da Equipe");
    equipe->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 3, *equipe, "chkEquipe", QStringLiteral("Equipe:"), "edtEquipe", "btnPesqEquipe");
    microarea->titulo = S("Microárea");
    microarea->sql = QStringLiteral("select COD as Cod, DESCRICAO as Nome from microarea");
    microarea->tituloNome = S("Descrição Microárea");
    microarea->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 4, *microarea, "chkMicroarea", S("Microárea:"), "edtMicroarea",
                            "btnPesqMicroarea");
    // Uses the edit, check and botao pointers of each filter, so it must come after the five
    // CriaFiltro calls.
    for (RelCadastro::TFiltroLista* f : {unidade, profissional, paciente, equipe, microarea}) {
        f->edit->setMaxLength(60);
        f->edit->setFocusPolicy(Qt::ClickFocus);   // skipped by Tab
        // The signal fires only when the box changes, so FormShow sets the state the button starts
        // with.
        connect(f->check, &QCheckBox::toggled, f->botao, &QWidget::setEnabled);
    }
    QGroupBox* cxSexo = nullptr;
    // The order of these captions matters: MontaConsulta turns ids 0, 1 and 2 into A, F and M.
    rgSexo = Radios(this, cxSexo, QStringLiteral("  Sexo"),
                    {QStringLiteral("Ambos"), QStringLiteral("Feminino"), QStringLiteral("Masculino")}, "rgSexo", 3);
    // Taking the captions from the tables keeps a button's position equal to its table index,
    // which Linhas depends on.
    QStringList ordens, grupos;
    for (const TOrdem& o : kOrdens) ordens << S(o.item);
    for (const TGrupo& g : kGrupos) grupos << S(g.item);
    QGroupBox* cxOrdem = nullptr;
    rgOrdem = Radios(this, cxOrdem, QStringLiteral("  Ordenar por  "), ordens, "rgOrdem", 1);
    QGroupBox* cxAgrupar = nullptr;
    rgAgrupar = Radios(this, cxAgrupar, QStringLiteral("  Agrupar por  "), grupos, "rgAgrupar", 1);

    // The cast is unchecked and relies on the base class having installed a QVBoxLayout. Inserting
    // from index 0 puts these rows above whatever the base class has placed there.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(cxPeriodo);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(cxTurno);
    linha2->addWidget(cxDesfecho);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(cxOrdem);
    linha3->addWidget(cxAgrupar);
    int i = 0;
    lay->insertLayout(i++, linha1);
    lay->insertLayout(i++, linha2);
    lay->insertWidget(i++, cxSelecao);
    lay->insertWidget(i++, cxSexo);
    lay->insertLayout(i++, linha3);

    sdsPrefeitura = new TClientDataSet(this, QStringLiteral("sdsPrefeitura"));
    // Without a data module the form can still be built; the dataset then has no connection.
    if (dmConexao) sdsPrefeitura->SetConnection(&dmConexao->SQLConexao);
    // Reads one row at most. The join on 1 = 1 keeps the PREFEITURA row when CONFIG is empty, with
    // DIZER and BRASAO then null.
    sdsPrefeitura->CommandText = QStringLiteral("select first 1 p.NOME, c.DIZER, c.FIGURA as BRASAO from PREFEITURA p "
                                                "left join CONFIG c on 1 = 1");
    montaRelatorio();
}

// Frees the filter descriptions only. The widgets and the dataset have the form as their parent,
// directly or through a group box, and Qt deletes those.
TfrmRelVisitaDomiciliar::~TfrmRelVisitaDomiciliar()
{
    delete unidade;
    delete profissional;
    delete paciente;
    delete equipe;
    delete microarea;
}

// Brings the edit and search button of each filter in line with its check box every time the form
// is shown, after the base class has done its own work.
void TfrmRelVisitaDomiciliar::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    for (RelCadastro::TFiltroLista* f : {unidade, profissional, paciente, equipe, microarea}) {
        f->edit->setEnabled(f->check->isChecked());
        f->botao->setEnabled(f->check->isChecked());
    }
}

// Draws the fixed layout, and must run once per form: a second call would add every label and
// field again. Captions and fields share their left positions, so a column has to be moved in both
// places. The caption "Paciente" at 53 covers two fields, the code at 53 and the name from 66 to
// 113, and the last column ends at 174 + 16 = 190.
void TfrmRelVisitaDomiciliar::montaRelatorio()
{
    TReport& r = ffmRelorioPadrao1->frxReport;
    TReportBand& ph = r.PageHeader(6);
    ph.Font.Bold = true;
    ph.AddLabel(0, 0, 16, 5, QStringLiteral("Visita")).right();
    ph.AddLabel(18, 0, 20, 5, QStringLiteral("Data"));
    ph.AddLabel(39, 0, 12, 5, QStringLiteral("Unid.")).right();
    ph.AddLabel(53, 0, 60, 5, QStringLiteral("Paciente"));
    ph.AddLabel(114, 0, 44, 5, QStringLiteral("Profissional"));
    ph.AddLabel(159, 0, 14, 5, QStringLiteral("Turno"));
    ph.AddLabel(174, 0, 16, 5, QStringLiteral("Desfecho"));
    ph.AddHLine(5.5);
    // GRUPO and CABECALHO are not query columns; Linhas appends them to each row. The sort in
    // Linhas keeps rows of the same GRUPO together, without which one group would be printed in
    // several pieces.
    TReportGroup& g = r.AddGroup(QStringLiteral("GRUPO"));
    TReportBand& cab = g.Header(6);
    cab.Name = QStringLiteral("GroupHeader1");
    cab.AddField(0, 0, 190, 5, QStringLiteral("CABECALHO")).bold().underline();
    TReportBand& d = *ffmRelorioPadrao1->frxBndDados;
    d.AddField(0, 0, 16, 4, QStringLiteral("COD")).right();
    d.AddField(18, 0, 20, 4, QStringLiteral("DATA_VISITA")).format(TReportFormat::Date());
    d.AddField(39, 0, 12, 4, QStringLiteral("COD_UNIDADE")).right();
    d.AddField(53, 0, 12, 4, QStringLiteral("COD_PACIENTE")).right();
    d.AddField(66, 0, 47, 4, QStringLiteral("NOME_PACIENTE"));
    d.AddField(114, 0, 44, 4, QStringLiteral("NOME_PROFISSIONAL"));
    d.AddField(159, 0, 14, 4, QStringLiteral("TURNO_DESCR"));
    d.AddField(174, 0, 16, 4, QStringLiteral("DESFECHO_DESCR"));
    // The footer stays visible without grouping too. All rows then share the GRUPO value 0, so its
    // count covers the whole list.
    TReportBand& rod = g.Footer(6);
    rod.Name = QStringLiteral("GroupFooter1");
    rod.AddCount(110, 0.5, 80, 5).prefix(QStringLiteral("Quantidade: ")).format(TReportFormat::Thousands(0)).right().bold();
}

// Stops at the first problem and shows one message for it, before anything is sent to the database
// for the listing. The box checks come first because with every shift or every outcome off, the
// query would have nothing left to return.
bool TfrmRelVisitaDomiciliar::ValidaFiltros()
{
    if (!chkTurnoManha->isChecked() && !chkTurnoTarde->isChecked() && !chkTurnoNoite->isChecked()) {
        Aviso(QStringLiteral("Selecione ao menos um turno como filtro"));
        return false;
    }
    if (!chkDesfechoRealizada->isChecked() && !chkDesfechoRecusada->isChecked() && !chkDesfechoAusente->isChecked()) {
        Aviso(QStringLiteral("Selecione ao menos um desfecho como filtro"));
        return false;
    }
    // An empty or incomplete date gives an invalid QDate, which has to be refused before the
    // comparisons below mean anything.
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    if (!ini.isValid() || !fim.isValid()) {
        Aviso(S("Informe o período"));
        return false;
    }
    // Today is taken from the server rather than from the workstation, so a wrong local clock does
    // not change which dates are accepted.
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    if (ini > hoje || fim > hoje) {
        Aviso(S("A data inicial e/ou final informada não pode ser posterior a data atual"));
        return false;
    }
    // Equal dates pass, which gives a report of a single day.
    if (fim < ini) {
        Aviso(S("A data inicial não pode ser posterior a data final"));
        return false;
    }
    return true;
}

// Appends conditions to sql and their values to params side by side. The placeholders are matched
// by position, so a new condition must add both at the same point. On false the two are only
// partly filled and must not be run.
bool TfrmRelVisitaDomiciliar::MontaConsulta(QString& sql, QVariantList& params)
{
    sql = S(kSql);
    params = {dteDataInicial->DateValue(), dteDataFinal->DateValue()};
    struct TLista {
        RelCadastro::TFiltroLista* f;
        const char* nome;
        const char* campo;
    };
    // Pairs each filter with the name handed to ListaDoFiltro and the visit column it restricts.
    // The micro-area is left out because it is not compared with a visit column directly.
    const TLista listas[] = {{unidade, "Unidade", "vd.cod_unidade"},
                             {profissional, "Profissional", "vd.cod_profissional"},
                             {paciente, "Paciente", "vd.cod_paciente"},
                             {equipe, "Equipe", "vd.cod_equipe"}};
    bool ok = true;
    for (const TLista& l : listas) {
        // ListaDoFiltro reports a refused filter through ok, so ok is tested before the list is
        // used.
        const QString lista = ListaDoFiltro(*l.f, S(l.nome), ok);
        if (!ok) return false;
        sql += Condicao(S(l.campo), lista, params);
    }
    const QString micro = ListaDoFiltro(*microarea, S("Microárea"), ok);
    if (!ok) return false;
    // The micro-area is tested through the visit's patient, so it depends on where that person
    // lives and not on the unit or team of the visit.
    sql += MoraNaMicroarea(QStringLiteral("vd.cod_paciente"), micro, params);
    const auto simNao = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    // A ticked shift sends 'S' and makes its clause true; an unticked one sends 'N' and removes
    // that shift. With only "Noite" off the values are S, S, N, and night visits are dropped. A
    // visit with a null shift stays while all three are ticked, but goes once one is unticked,
    // because a comparison with null is not true.
    sql += QStringLiteral(" and (cast(? as char(1)) = 'S' or vd.turno <> 'M')"
                          " and (cast(? as char(1)) = 'S' or vd.turno <> 'T')"
                          " and (cast(? as char(1)) = 'S' or vd.turno <> 'N')");
    params << simNao(chkTurnoManha) << simNao(chkTurnoTarde) << simNao(chkTurnoNoite);
    // With no button checked the id is -1, and value falls back to 'A', which means both sexes.
    const QString sexo = QStringList{QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("M")}.value(rgSexo->checkedId(), QStringLiteral("A"));
    sql += QStringLiteral(" and (cast(? as char(1)) = 'A' or p.sexo_pacientes = cast(? as char(1)))");
    // Bound twice because the clause has two placeholders: one tests for 'A', the other is
    // compared with the patient's sex.
    params << sexo << sexo;
    // Works like the shift clauses, on the outcome codes 1, 2 and 3 that kSql translates into
    // Realizada, Recusada and Ausente.
    sql += QStringLiteral(" and (cast(? as char(1)) = 'S' or vd.desfecho <> 1)"
                          " and (cast(? as char(1)) = 'S' or vd.desfecho <> 2)"
                          " and (cast(? as char(1)) = 'S' or vd.desfecho <> 3)");
    params << simNao(chkDesfechoRealizada) << simNao(chkDesfechoRecusada) << simNao(chkDesfechoAusente);
    return true;
}

// Returns the rows ready for the report. An empty result can mean no visits or a refused filter,
// and recusado tells the two apart; a caller that does not care may pass null.
QVector<QVariantList> TfrmRelVisitaDomiciliar::Linhas(bool* recusado)
{
    QVector<QVariantList> linhas;
    QString sql;
    QVariantList params;
    const bool ok = MontaConsulta(sql, params);
    if (recusado) *recusado = !ok;
    if (!ok) return linhas;
    linhas = dmConexao->SQLConexao.select(sql, params);
    // The clamp turns the id -1 of an unchecked group into entry 0 and keeps the index inside the
    // table.
    const TGrupo& g = kGrupos[qBound(0, rgAgrupar->checkedId(), int(std::size(kGrupos)) - 1)];
    const int ordem = kOrdens[qBound(0, rgOrdem->checkedId(), int(std::size(kOrdens)) - 1)].chave;
    // Sorted after fetching: the group key first, then the chosen order.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList& a, const QVariantList& b) {
        // Comparing both ways finds out whether the two keys are equal; only then does the chosen
        // order decide. Rows equal in both keep the order in which they were fetched, since the
        // sort is stable.
        if (g.chave >= 0) {
            if (Menor(a.value(g.chave), b.value(g.chave))) return true;
            if (Menor(b.value(g.chave), a.value(g.chave))) return false;
        }
        return Menor(a.value(ordem), b.value(ordem));
    });
    // Builds the header text from the group's label, its code if it has one, and its name. A unit
    // with code 12 named Centro gives "Unidade: 12 - Centro", while a date group shows the label
    // and the date alone.
    for (QVariantList& l : linhas) {
        QString cab;
        if (g.chave >= 0) {
            cab = S(g.rotulo);
            if (g.codigo >= 0) cab += Texto(l.value(g.codigo)) + QStringLiteral(" - ");
            cab += Texto(l.value(g.nome));
        }
        // These land at positions 17 and 18, right after the query's columns, where pImprimir
        // names them GRUPO and CABECALHO. Without grouping the constant 0 puts all rows in one
        // group.
        l << (g.chave >= 0 ? l.value(g.chave) : QVariant(0)) << cab;
    }
    return linhas;
}

// Runs the whole print: checks, rows, column names, then the preview or output by the report
// frame. Each early return follows a refusal or an empty result, so the report is only started
// with at least one row.
void TfrmRelVisitaDomiciliar::pImprimir()
{
    TfrmSelRelBase::pImprimir();
    if (!ValidaFiltros()) return;
    bool recusado = false;
    const QVector<QVariantList> linhas = Linhas(&recusado);
    // A refused filter ends quietly here, so that it is not mistaken for a period without visits.
    if (recusado) return;
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Nada para imprimir no período selecionado"));
        return;
    }
    const bool semQuebra = rgAgrupar->checkedId() <= 0;
    // Set on each print because the same report object is reused, and the grouping may have
    // changed since the last time.
    for (const auto& g : ffmRelorioPadrao1->frxReport.Data().Groups()) g->Header().Visible = !semQuebra;
    QStringList campos;
    for (const char* c : kColunas) campos << QString::fromLatin1(c);
    // Must be in the order in which Linhas appends the two values.
    campos << QStringLiteral("GRUPO") << QStringLiteral("CABECALHO");
    TParamsRelatorio rel(&ffmRelorioPadrao1->frxReport, sdsPrefeitura, S("Relatório de Visitas Domiciliares"));
    rel.Periodo = S("Período: ") + dteDataInicial->text() + S(" até ") + dteDataFinal->text();
    rel.Zebrado = true;
    TListReportSource fonte(campos, linhas);
    try {
        // rel and fonte are local, so the pointers passed here are valid only until this method
        // returns.
        ffmRelorioPadrao1->ImprimeRelatorio(&rel, &fonte);
    } catch (const ERelatorio& e) {
        Dialogs::message(TMsgIcon::Error, S("Erro"), e.Mensagem());
    }
    // Reached after a caught ERelatorio as well, so a failed print does not leave the dataset
    // open.
    if (sdsPrefeitura->Active()) sdsPrefeitura->Close();
}
