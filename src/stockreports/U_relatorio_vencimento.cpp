/*
 * Prints stock balances by expiry date for medicines or materials, from a filter window that
 * builds the SQL and two layouts that draw it. The kind of item chosen sets three texts (unit
 * column, noun and FROM clause), and both query and layout are built from them, so they must be
 * set before printing. Imprime checks the warehouses, then one of two routines creates a layout,
 * gives it a title and hands it to Emite with the matching query. The layout finds its data by
 * upper-case column name, so the SELECT lists and the field names here have to change together.
 */
#include "U_relatorio_vencimento.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_vencimento);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

// ---------------------------------------------------------------- layouts

TRelVencimento::TRelVencimento(bool porAlmoxarifado, const QString& colunaUnidade, const QString& nome)
    : PorAlmoxarifado(porAlmoxarifado), ColunaUnidade(colunaUnidade.toUpper())
{
    TReport& r = QuickRep1;
    r.Caption = S("Vencimento de ") + nome + (porAlmoxarifado ? S(" por Grupo") : QString());
    qrsData->Text = S("Data : [DATE]");
    qrsPagina->Text = S("Página : [PAGE]");

    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 14, 5, S("Código"));
    ch.AddLabel(15, 0.5, 75, 5, S("Nome"));
    ch.AddLabel(91, 0.5, 32, 5, S("Unidade de Medida"));
    ch.AddLabel(124, 0.5, 20, 5, S("Validade"));
    ch.AddLabel(145, 0.5, 25, 5, S("Lote"));
    ch.AddLabel(172, 0.5, 18, 5, S("Estoque")).right();
    ch.AddHLine(5.8);

    if (porAlmoxarifado) {
        // The warehouse breaks by its code: two of one name are two groups.
        TReportGroup& g = r.AddGroup(QStringLiteral("CODI_ALMOXARIFADO"));
        // Set only in the per-warehouse layout. AvancaPagina relies on that: while the pointer is
        // null, the page break goes on the detail band instead.
        QRGroup1 = &g.Header(7);
        QRGroup1->Font.Bold = true;
        QRGroup1->AddField(0, 1, Largura, 5, QStringLiteral("NOME_ALMOXARIFADO")).prefix(S("Almoxarifado: ")).size(9);
        // This counts printed lines, not units: two lots of 10 and 5 units add 2 to the subtotal.
        g.Footer(7).AddCount(0, 1, 90, 5).prefix(S("Sub-Total de ") + nome + S(".: ")).bold();
    }
    TReportBand& d = r.Detail(5);
    DetailBand1 = &d;
    d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
    d.AddField(15, 0, 75, 5, QStringLiteral("NOMEABR"));
    const QString unidade = ColunaUnidade;
    // The unit goes through NomeUnidadeMedida row by row. The constructor upper-cased the column
    // name, so "umed" from the window is looked up here as "UMED", like the other fields. The
    // lambda keeps this, so the layout object must stay alive and in place until the report is
    // rendered.
    d.AddCalc(91, 0, 32, 5, [this, unidade](const TReportRow& row) { return NomeUnidadeMedida(row.value(unidade)); });
    d.AddField(124, 0, 20, 5, QStringLiteral("VALID")).format(TReportFormat::Date());
    d.AddField(145, 0, 25, 5, QStringLiteral("LOTE"));
    d.AddField(172, 0, 18, 5, QStringLiteral("QT")).right();
    TReportBand& fim = r.Summary(7);
    fim.AddHLine(0.5);
    fim.AddCount(0, 1, 90, 5).prefix(S("Total Geral de ") + nome + S(".: ")).bold();
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_vencimento::Tfrm_relatorio_vencimento(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_vencimento"));
    setWindowTitle(S("Relatório de Vencimentos (Validade)"));
    DiasPeriodo = 1;
    CriaPeriodo(S("Validade Inicial:"), S("Validade Final:"));
    almox = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    medicamento = CriaFiltro("ck_medicamento", "edt_medicamento", "spbtnPesqMedic", S("Medicamento:"), [this] { spbtnPesqMedicClick(); });
    tpMedic = CriaFiltro("ck_TpMedic", "Edt_TpMedic", "spbtnPesqTpMed", S("Tipo Medic.:"), [this] { spbtnPesqTpMedClick(); });
    // Second names for the widgets held in the filter structures; both point to the same objects.
    ck_almoxarifado = almox.ck;
    edt_almoxarifado = almox.edt;
    ck_medicamento = medicamento.ck;
    edt_medicamento = medicamento.edt;
    ck_TpMedic = tpMedic.ck;
    Edt_TpMedic = tpMedic.edt;
    // Leaving the item or type edit tidies its list.
    for (QLineEdit* e : {edt_medicamento, Edt_TpMedic})
        connect(e, &QLineEdit::editingFinished, this, [e] { TFuncaoGeral::AjustaVirgulas(e); });
    rgTipo = CriaRadio("rgTipo", S(" Tipo "), {S("Medicam."), S("Material")}, 0);
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar por  "), {S("Código Medicam."), S("Descrição Medic."), S("Data Vencimento")}, 0);
    chkAvancar = CriaOpcao("chkAvancar", S("  Opções  "), S("Avançar Página"));
    chkZerado = CriaOpcao("chkZerado", QString(), S("Imprimir Zerados"));
    chkQuebra = CriaOpcao("chkQuebra", QString(), S("Quebrar por Almox."));
    btnImprime = btnImprimir;
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
    connect(rgTipo, &QButtonGroup::idClicked, this, [this] { rgTipoClick(); });
    // idClicked comes only from a user's click, so the texts for the initial choice are filled in
    // by hand. Without this call they would stay empty until FormShow.
    rgTipoClick();
}

void Tfrm_relatorio_vencimento::FormShow(QObject* Sender)
{
    rgTipoClick();
    TfrmSelRelEstoque::FormShow(Sender);
}

// Both FROM clauses call the item table m and the stock table e. Condicoes and MontaSQL are
// written against those two aliases, so another kind of item would have to keep them.
void Tfrm_relatorio_vencimento::rgTipoClick()
{
    if (rgTipo->checkedId() == 1) {
        ColunaUnidade = S("unmedida");
        Nome = S("Materiais");
        De = S("FROM material m, estmat e ");
        // Text and tick are dropped so that a type entered for medicines does not reach Condicoes
        // in a materials query. Going back to medicines only enables the box again; the old text
        // is not restored.
        Edt_TpMedic->clear();
        ck_TpMedic->setChecked(false);
        ck_TpMedic->setEnabled(false);
        ck_medicamento->setText(S("Material:"));
    } else {
        ColunaUnidade = S("umed");
        Nome = S("Medicamentos");
        De = S("FROM medic m, estmed e ");
        ck_TpMedic->setEnabled(true);
        ck_medicamento->setText(S("Medicamento:"));
    }
}

void Tfrm_relatorio_vencimento::spbtnPesqMedicClick()
{
    const QVector<TColunaPesquisa> colunas = {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}};
    if (rgTipo->checkedId() == 1)
        PesquisaLista(medicamento, S("Select m.cod, m.nomeabr from material m order by nomeabr"), S("Materiais"), S("Nomeabr"), colunas);
    else
        PesquisaLista(medicamento, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"), colunas);
}

void Tfrm_relatorio_vencimento::spbtnPesqTpMedClick()
{
    const QString sql = S("Select n.cod, n.nome from tab_nome n inner join tab_tipo t ")
        + S(" on t.cod = n.tab_tipo_cod  where n.ativo = ") + TFuncaoGeral::TextoSQL(S("S"))
        + S(" and Upper(t.nome) = ") + TFuncaoGeral::TextoSQL(S("TIPO_MEDICAM"));
    PesquisaLista(tpMedic, sql, S("Tipo de Medicamento"), S("Nome"),
                  {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Tipo de Medicamento"), S("E"), 270}});
}

// The pieces are joined straight onto a finished condition, so each must bring its own leading AND
// or be empty.
QString Tfrm_relatorio_vencimento::Condicoes() const
{
    return FiltroMarcado(medicamento, S("e.cod")) + FiltroMarcado(almox, S("e.almo"))
        + TFuncaoLocal::SQLFiltroTipoMedicamento(ck_TpMedic, Edt_TpMedic->text(), S("SEQ"), S("m.cod_tipo_medicamento"));
}

// Builds one of two query shapes. Per warehouse, each stock record is a row; otherwise records of
// the same item, validity and lot are summed. With 5 units of a lot in one warehouse and 3 in
// another, the first shape gives rows of 5 and 3, the second a single row of 8.
QString Tfrm_relatorio_vencimento::MontaSQL(bool porAlmoxarifado) const
{
    const QString u = ColunaUnidade;
    const int ordem = rgOrdem->checkedId();
    if (porAlmoxarifado) {
        QString sql = S("SELECT a.nome_almoxarifado, a.codi_almoxarifado, m.cod, m.nomeabr, m.") + u + S(", e.valid, e.qt, e.lote ") + De
            + S(", almoxarifados a WHERE m.cod = e.cod AND e.almo = a.codi_almoxarifado and ") + PeriodoSQL(S("e.valid"));
        // Tested record by record here, but on the sum in the other shape. With balances of 5 and
        // -5 for one lot, the 5 is printed here, while the summed query drops the lot because its
        // total is 0.
        if (!chkZerado->isChecked()) sql += S(" AND e.qt > 0");
        sql += Condicoes();
        // The warehouse leads whatever order is chosen, because the layout starts a group each
        // time the code changes and needs a warehouse's rows together. The code after the name
        // keeps two warehouses of one name apart.
        sql += S(" ORDER BY a.nome_almoxarifado, a.codi_almoxarifado, ") + (ordem == 0 ? S(" m.cod ") : ordem == 1 ? S(" m.nomeabr") : S(" e.valid"));
        return sql;
    }
    QString colunas, grupo;
    if (ordem == 0) {
        // The layout reads columns by name, so their order in the SELECT is free. What matters is
        // the grouping list: its first column is the chosen sort key, and it is reused below as
        // the ORDER BY.
        colunas = S("SELECT m.cod, m.nomeabr, m.") + u + S(", e.valid, e.lote, sum(e.qt) as qt ");
        grupo = S("m.cod, m.nomeabr, m.") + u + S(", e.valid, e.lote ");
    } else if (ordem == 1) {
        colunas = S("SELECT m.nomeabr, m.cod, m.") + u + S(", e.valid, e.lote, sum(e.qt) as qt ");
        grupo = S("m.nomeabr, m.cod, m.") + u + S(", e.valid, e.lote ");
    } else {
        colunas = S("SELECT e.valid, m.nomeabr, m.cod, m.") + u + S(", e.lote, sum(e.qt) as qt ");
        grupo = S("e.valid, m.nomeabr, m.cod, m.") + u + S(", e.lote ");
    }
    QString sql = colunas + De + S(" WHERE m.cod = e.cod ") + S(" AND ") + PeriodoSQL(S("e.valid")) + Condicoes()
        + S(" GROUP BY ") + grupo;
    if (!chkZerado->isChecked()) sql += S(" HAVING sum(e.qt) > 0");
    // The order the grouping list names, stated.
    sql += S(" ORDER BY ") + grupo;
    return sql;
}

void Tfrm_relatorio_vencimento::ImprimeRelVencimento()
{
    Tfrm_rel_vencimento rel(ColunaUnidade, Nome);
    // The title is built on the caption set by the layout's constructor. Title and page-break
    // option must both be in place before Emite receives the layout.
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
    rel.AvancaPagina(chkAvancar->isChecked());
    Emite(rel, MontaSQL(false), QString());
}

void Tfrm_relatorio_vencimento::ImprimeRelVencimentoGrupo()
{
    Tfrm_rel_vencimento_grup rel(ColunaUnidade, Nome);
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
    rel.AvancaPagina(chkAvancar->isChecked());
    Emite(rel, MontaSQL(true), QString());
}

void Tfrm_relatorio_vencimento::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    try {
        chkQuebra->isChecked() ? ImprimeRelVencimentoGrupo() : ImprimeRelVencimento();
    } catch (const EAbort&) {
        // Passed on ahead of the general handler, so an abort is not shown as an error message
        // here.
        throw;
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const DbError*>(&e);
        TFuncaoGeral::TrataErro(windowTitle(), db ? db->message() : QString::fromUtf8(e.what()));
    }
}
