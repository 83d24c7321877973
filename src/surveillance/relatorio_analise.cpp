/*
 * Prints the water analyses of a period, filtered by place and requesting body, either as one list
 * or grouped by one of the two. The window holds the filters, MontaSQL writes the statement from
 * them, and Imprime picks the layout from the same break number before calling Emite. The layout
 * finds its data through the column aliases, so statement and layout have to change together.
 */
#include "relatorio_analise.h"

#include "ClassRegistry.h"

#include <QCheckBox>

REGISTRA_CLASSE(Tfrm_relatorio_analise);

// With an empty quebra the layout has no grouping column and takes the plain name and title. ORGAO
// and LOCAL are aliases of the SELECT, and the caption is chosen to suit.
Tfrm_rel_analise::Tfrm_rel_analise(QWidget* parent, const QString& quebra)
    : TfrmRelAgua(parent, quebra.isEmpty() ? QStringLiteral("frm_rel_analise") : QStringLiteral("frm_rel_analise_group"),
                  quebra.isEmpty() ? QStringLiteral("Relatório de Análises") : QStringLiteral("Relatório de Análises Classificado por Grupo"),
                  quebra, quebra == QLatin1String("ORGAO") ? QStringLiteral("Orgão.: ") : QStringLiteral("Local.: "))
{
    Campo(0, 1, 16, 20, QStringLiteral("Código:"), QStringLiteral("COD"));
    Campo(40, 1, 12, 22, QStringLiteral("Data:"), QStringLiteral("DATA"));
    Campo(76, 1, 12, 18, QStringLiteral("Hora:"), QStringLiteral("HORA"));
    Campo(110, 1, 12, 68, QStringLiteral("CRS:"), QStringLiteral("CRS"));
    Campo(0, 6, 14, 80, QStringLiteral("Local:"), QStringLiteral("LOCAL"));
    Campo(98, 6, 26, 66, QStringLiteral("Responsável:"), QStringLiteral("RESPONSAVEL"));
    // Stays blank for an analysis without a requesting body, since the left join then gives null
    // for this column.
    Campo(0, 11, 38, 58, QStringLiteral("Orgão Requisitante:"), QStringLiteral("ORGAO"));
    Campo(98, 11, 42, 50, QStringLiteral("Cloro Residual Livre:"), QStringLiteral("CLORO"));
    Campo(0, 16, 26, 164, QStringLiteral("Observação::"), QStringLiteral("OBS"));
    // Holds four rows, the last starting at 16; the observation has that row to itself.
    DetailBand1->Height = 22;
    Total(QStringLiteral("Total de Análises:"));
}

// Order 0 is Local here, not a code as in the bookings window, and break 1 is the requesting body.
// MontaSQL and Imprime depend on these positions.
Tfrm_relatorio_analise::Tfrm_relatorio_analise(QWidget* parent)
    : TfrmRelAguaBase(parent, QStringLiteral("frm_relatorio_analise"), QStringLiteral("Relatório de Análises"), true,
                      {QStringLiteral("Sem Quebra"), QStringLiteral("Orgão Requisitante"), QStringLiteral("Local")},
                      {QStringLiteral("Local"), QStringLiteral("Data")}, QStringLiteral("Av.Página"))
{
    local.titulo = QStringLiteral("Local");
    local.sql = QStringLiteral("Select Cod, Nome from poco order by Nome");
    local.tituloNome = QStringLiteral("Nome do Local");
    local.larguraNome = 280;
    AdicionaFiltro(local, "chkLocal", QStringLiteral("Local:"), "edtLocal", "spbtnPesqLocal");
    orgao.titulo = QStringLiteral("Orgão Requisitante");
    orgao.sql = QStringLiteral("Select Cod, Nome from orgaoreq order by Nome");
    orgao.tituloNome = QStringLiteral("Nome do Orgão Requisitante");
    orgao.larguraNome = 280;
    AdicionaFiltro(orgao, "chkOrgao", QStringLiteral("Orgão Req.:"), "edtOrgao", "spbtnPesqOrgao");
}

// Analyses without a requesting body are listed too.
QString Tfrm_relatorio_analise::MontaSQL()
{
    // The place is joined with an inner join, so an analysis without a matching poco row does not
    // appear, while a missing orgaoreq row merely leaves orgao null.
    QString sql = QStringLiteral("SELECT a.cod, a.data, a.hora, a.responsavel, a.crs, a.cloro, a.obs, "
                                 " p.nome as local, o.nome as orgao FROM analise a "
                                 " inner join poco     p on p.cod = a.poco"
                                 " left join orgaoreq o on o.cod = a.requisitante")
        + QStringLiteral(" Where ") + Periodo(QStringLiteral("a.data")) + QLatin1Char(' ');
    // The conditions test the codes stored in the analysis itself, not the joined names, so they
    // do not depend on how the joins are written.
    sql += RelCadastro::Condicao(local, QStringLiteral("a.poco"));
    sql += RelCadastro::Condicao(orgao, QStringLiteral("a.requisitante"));
    // Sorting by place uses its code, so in the flat list the places do not come out
    // alphabetically.
    const QString ordem = Ordem() == 1 ? QStringLiteral("a.data ") : QStringLiteral("a.poco ");
    if (Quebra() == 0) return sql + QStringLiteral(" ORDER BY ") + ordem;
    // The group column has to lead the sort, or a group would start again each time its value came
    // back. Break 2 with order 0 gives "ORDER BY p.nome, a.poco"; with break 1, analyses without a
    // requesting body sort together as nulls.
    return sql + QStringLiteral(" ORDER BY ") + (Quebra() == 1 ? QStringLiteral("o.nome") : QStringLiteral("p.nome"))
        + QStringLiteral(", ") + ordem;
}

void Tfrm_relatorio_analise::Imprime()
{
    // Built once for both branches; MontaSQL reads the same Quebra() that selects the layout
    // below.
    const QString sql = MontaSQL();
    if (Quebra() == 0) {
        Tfrm_rel_analise rel(this);
        rel.qrlTituloRel->Text = Titulo(QStringLiteral("Relatório de Análises"));
        rel.AvancaPagina(chkAvancaPagina->isChecked());
        Emite(rel, sql);
        return;
    }
    // The column named here is the alias of the one MontaSQL sorts by first: o.nome for ORGAO and
    // p.nome for LOCAL.
    Tfrm_rel_analise_group rel(this, Quebra() == 1 ? QStringLiteral("ORGAO") : QStringLiteral("LOCAL"));
    rel.qrlTituloRel->Text = Titulo(QStringLiteral("Relatório de Análises Classificado por Grupo"));
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    Emite(rel, sql);
}
