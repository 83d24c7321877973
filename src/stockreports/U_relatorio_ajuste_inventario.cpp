/*
 * Prints the history of stock adjustments of medicines as a landscape listing with one block per
 * adjusted item. The window gathers the period, the warehouses, the medicines and the order;
 * MontaSQL turns them into one query, and Imprime hands that query and a new layout to Emite. The
 * layout binds its columns to the query's result by field name, so an alias changed in MontaSQL
 * must also change in the column table of the layout's constructor.
 */
#include "U_relatorio_ajuste_inventario.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_ajuste_inventario);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

Tfrm_rel_AjusteInventario::Tfrm_rel_AjusteInventario()
{
    TReport& r = QuickRep1;
    r.Page.Orientation = TPageOrientation::Landscape;
    r.Caption = S("Relatório de Ajuste de Inventário de Medicamentos");
    // The page header was laid out for portrait: its right-hand items move.
    const qreal largura = r.Page.contentWidth();
    // Moves each right-aligned text so that its right edge falls on the landscape content width.
    // The orientation is set before that width is read; in the other order the portrait width
    // would be used.
    for (const auto& it : PageHeaderBand1->Items()) {
        if (it->Kind == TReportItemKind::Text && it->Align == TReportAlign::Right) it->X = largura - it->W;
        if (it->Kind == TReportItemKind::Line) it->W = -1;
    }
    qrlTitulo->Text = r.Caption;
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    struct Col {
        qreal x, w;
        const char* titulo;
        const char* campo;
        bool direita;
    };
    // Positions leave a gap of 1 between columns, and the last one ends at 240 + 37 = 277, which
    // the content width must hold. A wider column means shifting the ones after it.
    const Col cols[] = {
        {0, 18, "Cód. Ajuste", "COD", true},          {19, 20, "Data", "DATA", false},
        {40, 16, "Cód. Med.", "CODPECA", true},       {57, 80, "Medicamento", "MEDICAMENTO", false},
        {138, 20, "Lote", "LOTE", false},              {159, 20, "Validade", "VALIDADE", false},
        {180, 14, "Almox.", "ALMOX", true},           {195, 22, "Qtde anterior", "QUANT_ORIGEM", true},
        {218, 20, "Qtde nova", "QUANT_NOVA", true},   {240, 37, "Usuário", "USUARIO", false},
    };
    TReportBand& d = r.Detail(10);
    for (const Col& c : cols) {
        TReportItem& t = ch.AddLabel(c.x, 0.5, c.w, 5, S(c.titulo));
        TReportItem& v = d.AddField(c.x, 0, c.w, 5, QLatin1String(c.campo));
        if (c.direita) {
            t.right();
            v.right();
        }
        // The field names are compared as QLatin1String because comparing two const char pointers
        // would test addresses, not text.
        if (QLatin1String(c.campo) == QLatin1String("DATA") || QLatin1String(c.campo) == QLatin1String("VALIDADE"))
            v.format(TReportFormat::Date());
    }
    ch.AddHLine(5.8);
    // The reason takes the second half of the 10-high detail band, from the date column to the
    // right edge, below the item's row of fields.
    d.AddField(19, 5, largura - 19, 5, QStringLiteral("MOTIVO")).prefix(S("Motivo: ")).memo();
}

Tfrm_relatorio_ajuste_inventario::Tfrm_relatorio_ajuste_inventario(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_ajuste_inventario"));
    setWindowTitle(S("Relatório de Ajuste de Inventário"));
    CriaPeriodo();
    almox = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    medMat = CriaFiltro("ck_med_mat", "edt_medi_mat", "spbtnPesqMedic", S("Medicamento:"), [this] {
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    ck_almoxarifado = almox.ck;
    edt_almoxarifado = almox.edt;
    ck_med_mat = medMat.ck;
    edt_medi_mat = medMat.edt;
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar por  "), {S("Data"), S("Cód. Ajuste"), S("Cód. Medicamento")}, 0);
    btnImprime = btnImprimir;
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
}

QString Tfrm_relatorio_ajuste_inventario::MontaSQL() const
{
    // The period applies to the adjustment's own insertion date.
    const QString marca = S("DATA_AJUSTE");
    // FiltroPeriodo is given a plain column name, and its leading 11 characters are then swapped
    // for the cast to a date. This relies on the returned text starting with that name and using
    // it once.
    QString periodo = TFuncaoGeral::FiltroPeriodo(marca, TextoData(mk_data_inicial), TextoData(mk_data_final));
    periodo.replace(0, marca.size(), S("cast(h.sys_dtt_ins as date)"));
    // The left join keeps adjustments whose medicine has no row in medic; they print without a
    // name. The medicine filter tests h2.codpeca, so it works for them too.
    QString sql = S("SELECT h2.cod, h2.codpeca, m.nome as medicamento, h2.lote, h2.validade, h2.almox, h2.tipoestoque, ")
        + S(" h2.motivo, h2.quant_origem, h2.quant_nova, h2.sys_usr_ins as usuario, cast(h2.sys_dtt_ins as date) as data ")
        + S(" FROM hist_ajuste_inventario_itens h2 inner join hist_ajuste_inventario h on h.cod = h2.cod_hist_ajuste_invent ")
        + S(" left join medic m on h2.codpeca = m.cod WHERE h2.tipoestoque = 1") + S(" and ") + periodo;
    sql += FiltroMarcado(medMat, S("h2.codpeca"));
    sql += FiltroMarcado(almox, S("h2.almox"));
    // Each order ends with the remaining keys, so rows with the same date, code or medicine still
    // come out in a defined sequence.
    switch (rgOrdem->checkedId()) {
    case 1: sql += S(" ORDER BY h2.cod, h2.sys_dtt_ins, h2.codpeca "); break;
    case 2: sql += S(" ORDER BY h2.codpeca, h2.sys_dtt_ins, h2.cod "); break;
    default: sql += S(" ORDER BY h2.sys_dtt_ins, h2.cod, h2.codpeca "); break;
    }
    return sql;
}

void Tfrm_relatorio_ajuste_inventario::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        Tfrm_rel_AjusteInventario rel;
        Emite(rel, MontaSQL(), QString());
    });
}
