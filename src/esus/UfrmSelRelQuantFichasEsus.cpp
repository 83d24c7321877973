/*
 * Counts the sheets of each kind per unit and month, with a total per row, per group and for the
 * whole report. The table kContagens drives it: MontaConsulta turns each entry into a subquery,
 * montaRelatorio into a column, and pImprimir into a field name. On printing, pImprimir validates
 * the period, Linhas fetches and sorts the rows and appends the total, group key and header text,
 * and the report matches values to names by position. That position order is the rule that all
 * these methods share.
 */
#include "UfrmSelRelQuantFichasEsus.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UContagemEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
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
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSelRelQuantidadeFichas);

namespace {

using namespace ContagemEsus;

// One count per sheet kind: the routine's call, the identifier counted, its
// professional, team and residence columns (an empty residence column: the
// household's own micro-area; "*": a participant of the activity).
struct TContagem {
    // Serves as the alias of the subquery and as the report's field name, so the two cannot drift
    // apart.
    const char* coluna;
    // Pasted into the subquery's from clause. It refers to c, the month, and u, the unit, which
    // are aliases of the outer query in MontaConsulta.
    const char* chamada;
    // Counted with distinct, so a sheet that the routine returns on several rows counts once.
    const char* uuid;
    const char* profissional;
    const char* equipe;
    const char* pessoa;
    // The two caption lines above the column; the second may be empty.
    const char* titulo1;
    const char* titulo2;
};
// The order here is the order of the columns from left to right. A new entry adds its subquery,
// column, sums and share of the total without further changes, but narrows all the columns. The
// individual and dental counts call the same routine and differ only in its last argument, 'N' or
// 'S'.
const TContagem kContagens[] = {
    {"QUANT_FICHAS_CADINDIV", "f_esus_fch_cadastro_individual(c.out_inicio_mes, c.out_fim_mes, u.cod)", "out_uuid_ficha",
     "out_cod_profissional", "out_cod_equipe", "out_cod_paciente", "Cadastro", "Individual"},
    {"QUANT_FICHAS_CAD_DOMICILIAR", "f_esus_fch_cad_dom(c.out_inicio_mes, c.out_fim_mes, u.cod)", "out_uuid",
     "out_cod_profissional", "out_cod_equipe", "", "Cadastro", "Domiciliar"},
    {"QUANT_FICHAS_ATN_INDV", "f_esus_fch_atend_indiv(c.out_inicio_mes, c.out_fim_mes, u.cod, 'N')", "out_uuid_ficha",
     "out_id_prof", "out_cod_equipe", "out_id_paciente", "Atendimento", "Individual"},
    {"QUANT_FICHAS_ATN_ODONTO", "f_esus_fch_atend_indiv(c.out_inicio_mes, c.out_fim_mes, u.cod, 'S')", "out_uuid_ficha",
     "out_id_prof", "out_cod_equipe", "out_id_paciente", "Atendimento", "Odontólogico"},
    {"QUANT_FICHAS_ATIV_COLET", "f_esus_fch_ativ_col(c.out_inicio_mes, c.out_fim_mes, u.cod)", "out_uuid_ficha",
     "out_cod_profissional", "out_cod_equipe", "*", "Atividade", "Coletiva"},
    {"QUANT_FICHAS_PROCED", "f_esus_fch_procedimentos(c.out_inicio_mes, c.out_fim_mes, u.cod)", "out_uuid_ficha",
     "out_id_prof", "out_cod_equipe", "out_id_paciente", "Procedimentos", ""},
    {"QUANT_FICHAS_VISIT_DOM", "f_esus_fch_visita_dom(c.out_inicio_mes, c.out_fim_mes, u.cod)", "out_uuid_ficha",
     "out_id_prof", "out_cod_equipe", "out_id_paciente", "Visita ", "Domiciliar"},
    {"QUANT_FICHAS_ATN_DOM", "f_esus_fch_atend_domiciliar(c.out_inicio_mes, c.out_fim_mes, u.cod)", "out_uuid_ficha",
     "out_cod_profissional", "out_cod_equipe", "out_cod_paciente", "Atendimento", "Domiciliar"},
    {"QUANT_FICHAS_AVAL_ELEG", "f_esus_fch_avalia_eleg_admissao(c.out_inicio_mes, c.out_fim_mes, u.cod)",
     "out_uuid_ficha", "out_cod_profissional", "out_cod_equipe", "out_cod_paciente", "Avaliação", "Elegiliabilidade"},
    {"QUANT_FICHAS_CONS_ALIMEN", "f_esus_fch_marc_cons_alimentar(c.out_inicio_mes, c.out_fim_mes, u.cod)",
     "out_uuid_ficha", "out_cod_profissional", "out_cod_equipe", "out_cod_paciente", "Consumo", "Alimentar"},
    {"QUANT_FICHAS_SIND_NEUROLOGICA", "f_esus_fch_sindrome_neurologica(c.out_inicio_mes, c.out_fim_mes, u.cod)",
     "out_uuid_ficha", "out_cod_profissional", "out_cod_equipe", "out_cod_paciente", "Síndrome", "Neurológica"},
};
constexpr int kContagensN = int(std::size(kContagens));

// Columns before the counts; INICIO_MES orders the months.
enum { cCodUps, cNome, cCnes, cCompetencia, cInicioMes, cPrimeiraContagem };
// The counts start at index 5, so with eleven of them the total is at 16 and the group key and
// header text at 17 and 18. Linhas has to append them in that order.
const int cTotal = cPrimeiraContagem + kContagensN, cGrupo = cTotal + 1, cCabecalho = cTotal + 2;

} // namespace

// Builds the filters, the radio groups and the report layout. Only the period, order and grouping
// have defaults of their own; the four lists restrict the query through MontaConsulta.
TfrmSelRelQuantidadeFichas::TfrmSelRelQuantidadeFichas(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmSelRelQuantidadeFichas"));
    setWindowTitle(S("Relatório de Quantidade Fichas e-SUS"));
    btnImprimir->setText(QStringLiteral("&Imprimir"));
    // The four filter descriptions have no Qt parent and are deleted in the destructor.
    unidade = new RelCadastro::TFiltroLista;
    equipe = new RelCadastro::TFiltroLista;
    profissional = new RelCadastro::TFiltroLista;
    microarea = new RelCadastro::TFiltroLista;

    // Periodo receives the two date members and sets them, so they can be used from here on.
    QGroupBox* cxPeriodo = Periodo(this, S(" Período "), dteDataInicial, dteDataFinal);

    auto* cxSelecao = new QGroupBox(S(" Seleção "), this);
    auto* ls = new QGridLayout(cxSelecao);
    FiltroUnidade(cxSelecao, ls, 0, *unidade);
    equipe->titulo = QStringLiteral("Equipe");
    equipe->sql = QStringLiteral("select eq.COD as Cod, eq.DESCRICAO as Nome from equipe eq join ups u on (u.cod = eq.unidade) "
                                 "where eq.ATIVO = 'S'");
    equipe->tituloNome = S("Descrição da Equipe");
    equipe->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 1, *equipe, "chkEquipe", QStringLiteral("Equipe:"), "edtEquipe", "btnPesqEquipe");
    FiltroProfissional(cxSelecao, ls, 2, *profissional);
    microarea->titulo = S("Microárea");
    microarea->sql = QStringLiteral("select COD as Cod, DESCRICAO as Nome from microarea order by DESCRICAO");
    microarea->tituloNome = S("Descrição Microárea");
    microarea->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 3, *microarea, "chkMicroarea", S("Microárea:"), "edtMicroarea",
                            "btnPesqMicroarea");

    QGroupBox* cxOrdem = nullptr;
    // Linhas uses the id as an index into its own array of sort columns, so these captions and
    // that array must keep the same order.
    rgOrdem = Radios(this, cxOrdem, S(" Ordenar por "),
                     {S("Competência"), S("Cód. Unidade"), S("CNES Unidade")}, "rgOrdem", 1);
    QGroupBox* cxAgrupar = nullptr;
    // Linhas tests these ids by number: 0 is no grouping, 1 the month, 2 the unit.
    rgAgrupar = Radios(this, cxAgrupar, S(" Agrupar por "), {S("Sem Agrupamento"), S("Competência"), S("Unidade")},
                       "rgAgrupar", 1);
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* linha = new QHBoxLayout;
    linha->addWidget(cxOrdem);
    linha->addWidget(cxAgrupar);
    // Positions 0 to 2 place the filters above what the base class already has in its layout,
    // which is taken to be a QVBoxLayout.
    lay->insertWidget(0, cxPeriodo);
    lay->insertWidget(1, cxSelecao);
    lay->insertLayout(2, linha);

    sdsPrefeitura = Prefeitura(this);
    montaRelatorio();
}

// Deletes what Qt does not own; the widgets go with their parents.
TfrmSelRelQuantidadeFichas::~TfrmSelRelQuantidadeFichas()
{
    delete unidade;
    delete equipe;
    delete profissional;
    delete microarea;
}

// Sets the starting state of each filter's edit and button from its check box, once the base class
// has handled the event.
void TfrmSelRelQuantidadeFichas::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    for (RelCadastro::TFiltroLista* f : {equipe, profissional, unidade, microarea}) {
        f->edit->setEnabled(f->check->isChecked());
        f->botao->setEnabled(f->check->isChecked());
    }
}

// Adds bands and fields to the report, so it must run only once per form. Widths are worked out
// from the number of counts instead of being fixed, which is how a longer kContagens still fits
// the landscape page.
void TfrmSelRelQuantidadeFichas::montaRelatorio()
{
    TReport& r = ffmRelorioPadrao1->frxReport;
    r.Page.Orientation = TPageOrientation::Landscape;
    // The three leading columns take 20 + 14 + 18 = 52 of the 277 available. The other 225 are
    // shared by the total and eleven counts, twelve columns of 18.75 each. The + 1 stands for the
    // total.
    const qreal comp = 20, ups = 14, cnes = 18, col = (277.0 - comp - ups - cnes) / (kContagensN + 1);
    // The captions head the columns below the report's title, on every page.
    TReportBand& ph = r.ColumnHeader(10);
    ph.Font.Bold = true;
    ph.AddLabel(0, 0, comp, 8, S("Competência"));
    ph.AddLabel(comp, 0, ups, 8, QStringLiteral("UPS")).right();
    ph.AddLabel(comp + ups, 0, cnes, 8, QStringLiteral("CNES")).right();
    qreal x = comp + ups + cnes;
    ph.AddLabel(x, 0, col, 8, QStringLiteral("Total")).right();
    for (const TContagem& c : kContagens) {
        // Moves on before drawing, because the first slot at 52 already holds "Total".
        x += col;
        // Smaller, so the longest caption ("Elegiliabilidade") fits its column.
        ph.AddLabel(x, 0, col, 4, S(c.titulo1)).right().size(6.5);
        ph.AddLabel(x, 4, col, 4, S(c.titulo2)).right().size(6.5);
    }
    ph.AddHLine(9);
    TReportGroup& g = r.AddGroup(QStringLiteral("GRUPO"));
    TReportBand& cab = g.Header(6);
    cab.Name = QStringLiteral("GroupHeader1");
    cab.AddField(0, 0, 277, 5, QStringLiteral("CABECALHO")).bold().underline();
    TReportBand& d = *ffmRelorioPadrao1->frxBndDados;
    d.AddField(0, 0, comp, 4, QStringLiteral("COMPETENCIA"));
    d.AddField(comp, 0, ups, 4, QStringLiteral("COD_UPS")).right();
    d.AddField(comp + ups, 0, cnes, 4, QStringLiteral("CODCNES")).right();
    TReportBand& rod = g.Footer(6);
    rod.Name = QStringLiteral("GroupFooter1");
    rod.AddLabel(0, 0.5, comp + ups + cnes, 5, QStringLiteral("Quantidade:")).right().bold();
    // The summary lies outside the group, so the grand total is printed whether or not the rows
    // are grouped.
    TReportBand& total = r.Summary(6);
    total.Name = QStringLiteral("Footer1");
    total.AddLabel(0, 0.5, comp + ups + cnes, 5, QStringLiteral("Quantidade total:")).right().bold();
    x = comp + ups + cnes;
    // TOTAL comes first to match the captions above. The loop then puts the row's value, the
    // group's sum and the grand sum of a field at the same x, which keeps them in one column.
    QStringList campos{QStringLiteral("TOTAL")};
    for (const TContagem& c : kContagens) campos << QString::fromLatin1(c.coluna);
    for (const QString& campo : campos) {
        d.AddField(x, 0, col, 4, campo).right();
        rod.AddSum(x, 0.5, col, 5, campo).format(TReportFormat::Thousands(0)).right().bold();
        total.AddSum(x, 0.5, col, 5, campo).format(TReportFormat::Thousands(0)).right().bold();
        x += col;
    }
}

// Checks the period only, as the other filters are checked while MontaConsulta reads them. Both
// dates must be valid and not later than the server's date, and the end may equal the start.
bool TfrmSelRelQuantidadeFichas::ValidaFiltros()
{
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    if (!ini.isValid() || !fim.isValid()) {
        Aviso(S("Informe o período"));
        return false;
    }
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    if (ini > hoje || fim > hoje) {
        Aviso(S("A data inicial e/ou final informada não pode ser posterior a data atual"));
        return false;
    }
    if (fim < ini) {
        Aviso(S("A data inicial não pode ser posterior a data final"));
        return false;
    }
    return true;
}

// Writes one select with a row per unit and month and a subquery per kind of sheet. The lists are
// read once, before any SQL is written, and are then repeated in every subquery. False means a
// filter was refused and nothing usable was built.
bool TfrmSelRelQuantidadeFichas::MontaConsulta(QString& sql, QVariantList& params)
{
    bool ok = true;
    const QString unidades = ListaDoFiltro(*unidade, QStringLiteral("Unidade"), ok);
    if (!ok) return false;
    const QString profissionais = ListaDoFiltro(*profissional, QStringLiteral("Profissional"), ok);
    if (!ok) return false;
    const QString equipes = ListaDoFiltro(*equipe, QStringLiteral("Equipe"), ok);
    if (!ok) return false;
    const QString micro = ListaDoFiltro(*microarea, S("Microárea"), ok);
    if (!ok) return false;
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    // The months' routine comes first among the bound values.
    QVariantList contagens;
    sql = QStringLiteral("select u.cod as cod_ups, cast(u.nfan as varchar(40)) as nome_unidade, "
                         "cast(u.codcnes as varchar(7)) as codcnes, c.out_competencia as competencia, c.out_inicio_mes");
    for (const TContagem& k : kContagens) {
        const QString pessoa = QString::fromLatin1(k.pessoa);
        QString de = QStringLiteral("from ") + QString::fromLatin1(k.chamada) + QStringLiteral(" x");
        // The condition that is always true lets each later piece begin with " and", whether or
        // not another came before it.
        QString onde = QStringLiteral(" where 1 = 1");
        onde += Condicao(QStringLiteral("x.") + QString::fromLatin1(k.profissional), profissionais, contagens);
        onde += Condicao(QStringLiteral("x.") + QString::fromLatin1(k.equipe), equipes, contagens);
        // The person is looked at only when a micro-area is chosen, so without that filter sheets
        // with no known patient are counted too.
        if (!micro.isEmpty()) {
            if (pessoa.isEmpty()) {
                // A household sheet has no person, so the micro-area returned by the routine
                // itself is compared.
                onde += Condicao(QStringLiteral("x.out_cod_microarea"), micro, contagens);
            } else if (pessoa == QLatin1String("*")) {
                // The join yields one row per participant, so an activity with three people from
                // the micro-area appears three times; count(distinct ...) still counts it once.
                // One matching participant is enough.
                de += QStringLiteral(" left join ativ_coletiva_participante pa on pa.cod_ativ_coletiva = x.out_cod_ativ_coletiva");
                onde += MoraNaMicroarea(QStringLiteral("pa.cod_paciente"), micro, contagens);
            } else {
                onde += MoraNaMicroarea(QStringLiteral("x.") + pessoa, micro, contagens);
            }
        }
        // The subquery runs for the unit and month of the outer row. When no sheet matches, count
        // gives 0 and not null, so the row is still complete.
        sql += QStringLiteral(", (select count(distinct x.") + QString::fromLatin1(k.uuid) + QStringLiteral(") ") + de + onde
            + QStringLiteral(") as ") + QString::fromLatin1(k.coluna);
    }
    // The cross join pairs each unit with each month of the period, so units without sheets also
    // appear, with zeros.
    sql += QStringLiteral(" from ups u cross join pr_periodo_competencia(?, ?, ?, ?) c where 1 = 1");
    // Placeholders are numbered as they appear in the text. The subqueries stand in the select
    // list, before the from clause, so their values go first, then the four of the period, then
    // those of the unit filter.
    params = contagens;
    // Only months and years are passed, not days. A period from 15 November 2023 to 10 January
    // 2024 binds 11, 2023, 1, 2024.
    params << ini.month() << ini.year() << fim.month() << fim.year();
    sql += Condicao(QStringLiteral("u.cod"), unidades, params);
    return true;
}

// Fetches the rows, sorts them by group and then by the chosen order, and completes each with
// three computed values.
QVector<QVariantList> TfrmSelRelQuantidadeFichas::Linhas(bool* recusado)
{
    QVector<QVariantList> linhas;
    // Consulta gets the builder as a function and the address of recusado, so pImprimir learns
    // about a refusal. When it returns false there is nothing to sort.
    if (!Consulta([this](QString& sql, QVariantList& params) { return MontaConsulta(sql, params); }, windowTitle(), linhas,
                  recusado))
        return linhas;
    const int grupo = rgAgrupar->checkedId();
    // Months are grouped by their first day and not by the printed text, which would sort by its
    // characters.
    const int chaveGrupo = grupo == 1 ? cInicioMes : grupo == 2 ? cNome : -1;
    // Units of the same name stay apart: a unit's group is its name and code.
    const int codigoGrupo = grupo == 2 ? cCodUps : -1;
    // "Competência" orders the months by their first day, so December
    // comes before the next January.
    const int ordem = std::array<int, 3>{cInicioMes, cCodUps, cCnes}[qBound(0, rgOrdem->checkedId(), 2)];
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList& a, const QVariantList& b) {
        // Up to three levels: the group, then the unit's code when grouping by unit, then the
        // chosen order. Each level decides only if the two rows differ in it. Two units with the
        // same name and codes 3 and 7 thus form two separate runs.
        if (chaveGrupo >= 0) {
            if (Menor(a.value(chaveGrupo), b.value(chaveGrupo))) return true;
            if (Menor(b.value(chaveGrupo), a.value(chaveGrupo))) return false;
        }
        if (codigoGrupo >= 0) {
            if (Menor(a.value(codigoGrupo), b.value(codigoGrupo))) return true;
            if (Menor(b.value(codigoGrupo), a.value(codigoGrupo))) return false;
        }
        return Menor(a.value(ordem), b.value(ordem));
    });
    for (QVariantList& l : linhas) {
        qlonglong total = 0;
        // Adds the counts only, from index 5 up to but not including 16, before the total itself
        // is appended.
        for (int i = cPrimeiraContagem; i < cTotal; ++i) total += l.value(i).toLongLong();
        QString cab;
        if (grupo == 1) cab = S("Competência: ") + Texto(l.value(cCompetencia));
        else if (grupo == 2) cab = QStringLiteral("Unidade: ") + Texto(l.value(cCnes)) + QStringLiteral(" - ") + Texto(l.value(cNome));
        QVariant chave = chaveGrupo >= 0 ? l.value(chaveGrupo) : QVariant(0);
        // The control character between name and code keeps the pairs distinct: without it, name
        // "A1" with code 2 and name "A" with code 12 would both give "A12".
        if (codigoGrupo >= 0) chave = Texto(l.value(chaveGrupo)) + QChar(0x1f) + Texto(l.value(codigoGrupo));
        // Same order as cTotal, cGrupo and cCabecalho, and as the last three names in pImprimir.
        l << total << chave << cab;
    }
    return linhas;
}

// Validates, fetches and prints, leaving early on an invalid period, a refused filter or an empty
// result. Only the empty result is announced here.
void TfrmSelRelQuantidadeFichas::pImprimir()
{
    TfrmSelRelBase::pImprimir();
    if (!ValidaFiltros()) return;
    bool recusado = false;
    const QVector<QVariantList> linhas = Linhas(&recusado);
    if (recusado) return;
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Nada para imprimir no período selecionado"));
        return;
    }
    // Both group bands are hidden without grouping, since the single group's sums would only
    // repeat the summary. They are set on every print because the report object is kept between
    // prints.
    const bool agrupa = rgAgrupar->checkedId() > 0;
    for (const auto& g : ffmRelorioPadrao1->frxReport.Data().Groups()) {
        g->Header().Visible = agrupa;
        g->Footer().Visible = agrupa;
    }
    // The names must follow the row's positions: the five leading columns as MontaConsulta selects
    // them, the counts in the order of kContagens, then the three values appended by Linhas. A
    // name out of place would print another column's value under it.
    QStringList campos{QStringLiteral("COD_UPS"), QStringLiteral("NOME_UNIDADE"), QStringLiteral("CODCNES"),
                       QStringLiteral("COMPETENCIA"), QStringLiteral("INICIO_MES")};
    for (const TContagem& c : kContagens) campos << QString::fromLatin1(c.coluna);
    campos << QStringLiteral("TOTAL") << QStringLiteral("GRUPO") << QStringLiteral("CABECALHO");
    Imprime(ffmRelorioPadrao1, sdsPrefeitura, S("Relatório de Quantidade de Fichas e-SUS"), dteDataInicial, dteDataFinal,
            campos, linhas);
}
