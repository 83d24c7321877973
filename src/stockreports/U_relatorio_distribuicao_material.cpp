/*
 * Builds and prints the report of materials dispensed to patients in a period. The window gathers
 * period, filters, break and order; Imprime has MontaFiltros and MontaSQL turn them into one
 * query, builds the layout for the same choices and hands both to Emite. The kQuebras table feeds
 * query and layout alike, so the fields a layout prints and groups on are columns the query
 * selects. The groups follow the order of the rows, which makes the ORDER BY of MontaSQL part of
 * what the layout relies on.
 */
#include "U_relatorio_distribuicao_material.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_distribuicao_material);

namespace {
// Reads the literal as UTF-8, because many labels carry accented letters.
QString S(const char* t) { return QString::fromUtf8(t); }

// The breaks: the columns selected (the name with its code after it), its
// join, the field printed, the field it changes with and its labels.
struct TQuebraMaterial {
    // MontaSQL uses this in the SELECT list and, except for the date break, at the head of the
    // ORDER BY. The name comes first so that breaks sort by name; the code after it keeps the rows
    // of two equal names from mixing.
    const char* coluna;
    const char* juncao;
    const char* campo;
    // A code rather than the printed name, so two programs of one name remain two breaks. Only the
    // date break prints and groups on the same field.
    const char* chave;
    const char* rotulo;          // per patient
    const char* rotuloListagem;  // value listing
};
// Indexed by the checked id of rgQuebra, so the rows must follow the order of its options. A
// further row also needs the upper bound 5 raised in both MontaSQL and Imprime. The alias p
// already belongs to pacientes in the base query, hence pr for programas.
const TQuebraMaterial kQuebras[] = {
    {"", "", "", "", "", ""},
    {"a.nome_almoxarifado, a.codi_almoxarifado", " inner join almoxarifados a on d.almo = a.codi_almoxarifado",
     "NOME_ALMOXARIFADO", "CODI_ALMOXARIFADO", "Almoxarifado:", "Almoxarifado:"},
    {"pr.nome_programa, pr.codi_programa", " inner join programas pr on d.codpro = pr.codi_programa", "NOME_PROGRAMA",
     "CODI_PROGRAMA", "Programa:", "Programa:"},
    {"b.nome_bairros, b.codi_bairros", " inner join bairros b on p.codi_bairros = b.codi_bairros", "NOME_BAIRROS",
     "CODI_BAIRROS", "Bairro:", "Bairro:"},
    {"c.nome_cidades, c.codi_cidades", " inner join cidades c on p.codi_cidades = c.codi_cidades", "NOME_CIDADES",
     "CODI_CIDADES", "Município:", "Municipio:"},
    {"d.data, a.nome_almoxarifado", " inner join almoxarifados a on d.almo = a.codi_almoxarifado", "DATA", "DATA", "Data:",
     "Data:"},
};
} // namespace

// ---------------------------------------------------------------- layouts

Tfrm_rel_distribuicao_material::Tfrm_rel_distribuicao_material(bool listagem, const QString& rotuloGrupo,
                                                               const QString& campoGrupo, const QString& chaveGrupo,
                                                               bool avanca)
{
    // The two flags, listagem and quebra, give the four layouts. The listing ends at the early
    // return below; what follows that return is for the per-patient layouts alone.
    TReport& r = QuickRep1;
    const bool quebra = !campoGrupo.isEmpty();
    r.Caption = listagem ? (quebra ? S("Listagem de Material Distribuído Classificado por Grupo")
                                   : S("Listagem de Material Distribuídos"))
                         : (quebra ? S("Distribuição de Materiais Classificado por Grupo")
                                   : S("Listagem de Materiais Distribuídos"));
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 16, 5, S("Código"));
    ch.AddLabel(18, 0.5, 110, 5, S("Nome Material"));
    // Stays null without a break, so each use below is guarded by quebra. It is used again after
    // the patient group is added, which requires the report to keep its groups at fixed addresses.
    TReportGroup* grupo = nullptr;
    if (quebra) {
        // Added before the patient group, so that patients are nested inside the break.
        grupo = &r.AddGroup(chaveGrupo);
        grupo->Name = S("qrgrpQuebra");
        TReportBand& gh = grupo->Header(6);
        // The page option goes to the outermost level there is: the break header here, otherwise
        // the patient header, or the detail band in a listing without break.
        gh.ForceNewPage = avanca;
        gh.AddLabel(0, 0.5, 25, 5, rotuloGrupo).bold().named(S("qrlblQuebra"));
        TReportItem& v = gh.AddField(26, 0.5, Largura - 26, 5, campoGrupo).bold().named(S("qrdbQuebra"));
        if (campoGrupo == S("DATA")) v.format(TReportFormat::Date());
    }
    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 16, 5, S("COD")).right();
    d.AddField(18, 0, 110, 5, S("NOMEABR"));
    if (listagem) {
        ch.AddLabel(130, 0.5, 25, 5, S("Quant.")).right();
        ch.AddLabel(157, 0.5, Largura - 157, 5, S("Valor")).right();
        d.AddField(130, 0, 25, 5, S("QTD")).right();
        // SOMA is quantity times price computed by the database, so a material with a null price
        // gives a null product. That prints as 0,00 instead of an empty cell.
        d.AddCalc(157, 0, Largura - 157, 5, [](const TReportRow& row) {
             return QVariant(row.isNull(S("SOMA")) ? S("0,00") : TReportFormat::Thousands(2).apply(row.num(S("SOMA"))));
         }).right();
        if (!quebra) d.ForceNewPage = avanca;
        // With a break the totals go to the foot of the break and the listing has no summary band;
        // without one the same two totals close the report.
        TReportBand& total = quebra ? grupo->Footer(7) : r.Summary(7);
        total.AddHLine(0.5);
        total.AddCount(0, 1, 60, 5).prefix(S("Total de Material: ")).bold();
        total.AddSum(62, 1, 80, 5, S("QTD")).prefix(S("Quantidade: ")).bold();
        ch.AddHLine(5.8);
        return;
    }
    ch.AddLabel(130, 0.5, 25, 5, S("Retirada")).center();
    ch.AddLabel(157, 0.5, Largura - 157, 5, S("Quantidade")).right();
    ch.AddHLine(5.8);
    d.AddField(130, 0, 25, 5, S("DATA")).format(TReportFormat::Date()).center();
    d.AddField(157, 0, Largura - 157, 5, S("QTD")).right();
    // Patients by code: two of one name are two groups.
    TReportGroup& pac = r.AddGroup(S("CODI_PACIENTES"));
    pac.Name = S("qrgrpPaciente");
    // The patient header repeats the name once per group, which leaves the detail lines to the
    // material, its date and its quantity.
    TReportBand& ph = pac.Header(6);
    if (!quebra) ph.ForceNewPage = avanca;
    ph.AddLabel(0, 0.5, 18, 5, S("Paciente:")).bold();
    ph.AddField(19, 0.5, Largura - 19, 5, S("NOME_PACIENTES")).bold();
    TReportBand& pf = pac.Footer(6);
    pf.AddCount(18, 0.5, 40, 5).suffix(S(" materiais listados."));
    pf.AddSum(60, 0.5, 60, 5, S("QTD")).prefix(S("Quantidade "));
    // Footer only for its rule, which separates one break from the next below the last patient.
    if (quebra) grupo->Footer(2).AddHLine(1);
    TReportBand& s = r.Summary(8);
    s.AddHLine(0.5);
    if (quebra) {
        s.AddCount(0, 1.5, 60, 5).prefix(S("Total de Materiais: ")).bold();
        s.AddSum(62, 1.5, 80, 5, S("QTD")).prefix(S("Quantidade: ")).bold();
    } else {
        // Patients are counted by groups, not rows: a patient with three materials adds 1 here and
        // 3 to the count beside it. The layouts with a break leave this out; there one patient can
        // head a group under several breaks.
        s.AddGroupCount(0, 1.5, 50, 5, pac).prefix(S("Total de Pacientes: ")).bold();
        s.AddCount(52, 1.5, 50, 5).prefix(S("Total materiais: ")).bold();
        s.AddSum(104, 1.5, 60, 5, S("QTD")).prefix(S(" Total quantidade ")).bold();
    }
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_distribuicao_material::Tfrm_relatorio_distribuicao_material(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_distribuicao_material"));
    setWindowTitle(S("Relatório de Distribuição de Material"));
    // The filters are created in the order they are to appear, after the period.
    CriaPeriodo();
    almoxarifado = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    // The lambda reaches paciente through this, and that member is filled only when CriaFiltro
    // returns, so it must not run before then. The search opens only while the filter is ticked,
    // and an empty code leaves the field as it was.
    paciente = CriaFiltro("ck_paciente", "edt_paciente", "spbtnPesqPac", S("Paciente:"), [this] {
        if (!paciente.ck->isChecked()) return;
        TfrmPesquisaPacientes pesquisa(this);
        QString codigo;
        pesquisa.Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    programa = CriaFiltro("ck_programa", "edt_programa", "spbtnPesqPrograma", S("Programa:"), [this] {
        PesquisaLista(programa, S("select codi_programa as codigo, nome_programa as Programa from programas"),
                      S("Programas"), S("Programa"),
                      {{S("codigo"), S("Código"), S("C"), 60}, {S("Programa"), S("Nome do Programa"), S("E"), 270}});
    });
    bairro = CriaFiltro("ck_bairro", "edt_bairro", "spbtnPesqBairro", S("Bairro:"), [this] {
        TPesq_Monta::Pesquisa(S("frmBairro"), S("spbtnPesqBairro"), false, bairro.edt, bairro.ck);
    });
    municipio = CriaFiltro("ck_Munic", "edt_Municipio", "spbtnPesqMunicipio", S("Município:"), [this] {
        TPesq_Monta::Pesquisa(S("frmMunicipio"), S("spbtnPesqMunicipio"), false, municipio.edt, municipio.ck);
    });
    material = CriaFiltro("ck_material", "edt_material", "spbtnPesqMaterial", S("Material:"), [this] {
        PesquisaLista(material, S("Select m.cod, m.nomeabr from Material m order by nomeabr"), S("Materiais"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    ck_listagem = CriaOpcao("ck_listagem", S("  Opções:  "), S("Listagem Material"));
    ck_avancar = CriaOpcao("ck_avancar", QString(), S("Avançar Página"));
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar por  "), {S("Código"), S("Nome")}, 0);
    // The position of each option is its row in kQuebras; reordering one without the other would
    // print one break under the label of another.
    rgQuebra = CriaRadio("rgQuebra", S(" Quebrar por "),
                         {S("Sem Quebra"), S("Almoxarifado"), S("Programa"), S("Bairro"), S("Município"), S("Data")}, 0);
    bt_ok = btnImprimir;
    bt_ok->setObjectName(S("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(S("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
}

// Walks the six filters in a fixed order and joins their conditions, each starting with AND so
// that it can follow the period condition in MontaSQL. An empty ticked field does not stop the
// report; with two such fields there are two messages and the focus ends on the later one.
QString Tfrm_relatorio_distribuicao_material::MontaFiltros()
{
    struct Filtro {
        // A reference, so the table reads the window's own widgets.
        const TFiltroLista& f;
        const char* nome;
        const char* coluna;
    };
    const Filtro filtros[] = {{almoxarifado, "Almoxarifado", "d.almo"}, {paciente, "Paciente", "d.CodPa"},
                              {programa, "Programa", "d.CodPro"},         {bairro, "Bairro", "p.Codi_Bairros"},
                              {municipio, "Município", "p.Codi_Cidades"}, {material, "Material", "m.Cod"}};
    QString sql;
    for (const Filtro& f : filtros) {
        if (!f.f.ck->isChecked()) continue;
        if (f.f.edt->text().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(S("Campo ") + S(f.nome) + S(" está vazio!"));
            f.f.edt->setFocus();
            continue;
        }
        const QString c = TFuncaoGeral::FiltroLista(S(f.coluna), f.f.edt->text(), false);
        // An empty condition is skipped, since empty parentheses would break the SQL. The
        // parentheses keep an OR inside the list from reaching past its own filter.
        if (!c.isEmpty()) sql += S(" AND ( ") + c + S(" ) ");
    }
    return sql;
}

// Puts the query together from the layout choice, the break and the order. For a listing by
// Programa ordered by Nome the sort becomes pr.nome_programa, pr.codi_programa, m.nomeabr.
QString Tfrm_relatorio_distribuicao_material::MontaSQL(const QString& filtros) const
{
    // checkedId is -1 when no button is checked; the bound turns that into 0, no break.
    const int q = qBound(0, rgQuebra->checkedId(), 5);
    const TQuebraMaterial& b = kQuebras[q];
    const bool listagem = ck_listagem->isChecked();
    QString colunas = listagem ? S("m.cod, m.nomeabr, dd.qtd, (dd.qtd * m.preco) as soma")
                               : S("p.nome_pacientes, p.codi_pacientes, m.cod, m.nomeabr, dd.qtd, d.data");
    if (q > 0) colunas = S(b.coluna) + S(", ") + colunas;
    QString ordem;
    // The date break sorts by the date alone, not by its whole column list. Sorting by warehouse
    // too would split a patient served by two warehouses on one day into separate groups.
    if (q > 0) ordem = (q == 5 ? S("d.data") : S(b.coluna)) + S(", ");
    // The code after the name keeps each patient's rows together, as the group on CODI_PACIENTES
    // needs.
    if (!listagem) ordem += S("p.nome_pacientes, p.codi_pacientes, ");
    ordem += rgOrdem->checkedId() == 1 ? S("m.nomeabr") : S("m.cod");
    // Patients are joined for the listing too, because the filters and breaks on bairro and
    // município read p. The join of a break is an inner one, so rows without a match in its table
    // leave the result.
    return S("SELECT ") + colunas
        + S(" FROM distribmat d inner join distribmat2 dd on d.cod = dd.coddistr")
        + S(" inner join material m on dd.codmat = m.cod inner join pacientes p on d.codpa = p.codi_pacientes")
        + S(b.juncao) + S(" WHERE ") + PeriodoSQL(S("d.data")) + filtros + S(" ORDER BY ") + ordem;
}

// The filters are read before the guarded block, so their messages come up ahead of any database
// work.
void Tfrm_relatorio_distribuicao_material::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    const QString filtros = MontaFiltros();
    ExecutaComTrataErro([&] {
        // The same bound as in MontaSQL, so that labels, group key and query refer to one row of
        // kQuebras.
        const int q = qBound(0, rgQuebra->checkedId(), 5);
        const bool listagem = ck_listagem->isChecked();
        Tfrm_rel_distribuicao_material rel(listagem, S(listagem ? kQuebras[q].rotuloListagem : kQuebras[q].rotulo),
                                           S(kQuebras[q].campo), S(kQuebras[q].chave), ck_avancar->isChecked());
        rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
        Emite(rel, MontaSQL(filtros), QString());
    });
}
