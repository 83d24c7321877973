/*
 * Lists the pesticide register as a two-column table, optionally narrowed by a filter and sorted
 * by code or name. Imprime creates the layout, takes the statement from MontaSQL and hands both to
 * Emite; the layout reads the columns COD and NOME from the result.
 */
#include "relatorio_agrotoxico.h"

#include "ClassRegistry.h"

#include <QCheckBox>

REGISTRA_CLASSE(Tfrm_relatorio_agrotoxico);

Tfrm_rel_agrotoxico::Tfrm_rel_agrotoxico(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("frm_rel_agrotoxico"), QStringLiteral("Relatório de Agrotóxico"))
{
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Height = 7;
    ch.Font.Bold = true;
    // The labels use the same left edges and widths as the detail fields below, 0 and 20, then 25
    // and 150, so a column has to be moved in both bands.
    ch.AddLabel(0, 1, 20, 5, QStringLiteral("Código")).right();
    ch.AddLabel(25, 1, 150, 5, QStringLiteral("Descrição"));
    // At 6.5 the rule lies under the labels, which end at 6, and still inside the band height of
    // 7.
    ch.AddHLine(6.5);
    DetailBand1->Height = 5.5;
    DetailBand1->AddField(0, 0.5, 20, 4.5, QStringLiteral("COD")).right();
    DetailBand1->AddField(25, 0.5, 150, 4.5, QStringLiteral("NOME"));
    Total(QStringLiteral("Total de Agrotóxicos:"));
}

// There is no period and the list of breaks is empty, which matches a statement without a date
// condition or grouping column.
Tfrm_relatorio_agrotoxico::Tfrm_relatorio_agrotoxico(QWidget* parent)
    : TfrmRelAguaBase(parent, QStringLiteral("frm_relatorio_agrotoxico"), QStringLiteral("Relatório de Agrotóxico"), false, {},
                      {QStringLiteral("Código"), QStringLiteral("Descrição")})
{
    agrotoxico.titulo = QStringLiteral("Agrotóxico");
    agrotoxico.sql = QStringLiteral("Select Cod, Nome from Agrotoxico order by Nome");
    agrotoxico.tituloNome = QStringLiteral("Nome do Agrotóxico");
    agrotoxico.larguraNome = 280;
    AdicionaFiltro(agrotoxico, "chkAgrotoxico", QStringLiteral("Agrotóxico:"), "edtAgrotoxico", "spbtnPesqAgrotoxico");
}

QString Tfrm_relatorio_agrotoxico::MontaSQL()
{
    // The always true 0=0 keeps the WHERE clause valid when the filter adds nothing and gives its
    // condition something to follow. Order 1 sorts by name, any other value by code.
    return QStringLiteral("SELECT a.cod, a.nome FROM agrotoxico a Where 0=0 ") + RelCadastro::Condicao(agrotoxico, QStringLiteral("a.cod"))
        + (Ordem() == 1 ? QStringLiteral(" ORDER BY a.nome") : QStringLiteral(" ORDER BY a.cod"));
}

// The only report of these windows whose statement is not logged.
void Tfrm_relatorio_agrotoxico::Imprime()
{
    Tfrm_rel_agrotoxico rel(this);
    rel.qrlTituloRel->Text = QStringLiteral("Relatório de Agrotóxico");
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    Emite(rel, MontaSQL(), false);
}
