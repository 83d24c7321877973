/*
 * Prints the collection bookings of a period, filtered by unit and place, as one flat list or
 * grouped by either. The window Tfrm_relatorio_agendamento collects the choices, MontaSQL turns
 * them into a SELECT, and Imprime builds the matching layout and passes both to Emite. Layout and
 * statement are tied by column names and by the break number: the grouping column given to the
 * layout must also lead the ORDER BY.
 */
#include "relatorio_agendamento.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QCheckBox>

REGISTRA_CLASSE(Tfrm_relatorio_agendamento);

// An empty quebra gives the flat layout; any other value gives the group name and title, and
// becomes the column on which the base class breaks. UNIDADE gets its own caption, every other
// value the one for the place.
Tfrm_rel_agendamento::Tfrm_rel_agendamento(QWidget* parent, const QString& quebra)
    : TfrmRelAgua(parent, quebra.isEmpty() ? QStringLiteral("frm_rel_agendamento") : QStringLiteral("frm_rel_agendamento_group"),
                  quebra.isEmpty() ? QStringLiteral("Relatório de Agendamento de Coletas")
                                   : QStringLiteral("Relatório de Agendamento de Coletas por Grupo"),
                  quebra, quebra == QLatin1String("UNIDADE") ? QStringLiteral("Unidade.: ") : QStringLiteral("Local.: "))
{
    // The last argument of each Campo names a column of the SELECT in MontaSQL, which writes the
    // same names in lower case. Renaming an alias there means renaming it here.
    Campo(0, 1, 16, 20, QStringLiteral("Código:"), QStringLiteral("COD"));
    Campo(40, 1, 12, 22, QStringLiteral("Data:"), QStringLiteral("DATA"));
    Campo(76, 1, 12, 18, QStringLiteral("Hora:"), QStringLiteral("HORA"));
    Campo(110, 1, 22, 24, QStringLiteral("Solicitado:"), QStringLiteral("SOLICITADO"));
    Campo(0, 6, 16, 80, QStringLiteral("Unidade"), QStringLiteral("UNIDADE"));
    Campo(98, 6, 14, 80, QStringLiteral("Local:"), QStringLiteral("LOCAL"));
    Campo(0, 11, 26, 70, QStringLiteral("Responsável:"), QStringLiteral("RESPONSAVEL"));
    Campo(98, 11, 26, 66, QStringLiteral("Requisitante:"), QStringLiteral("REQUISITANTE"));
    // The fields stand on three rows, at 1, 6 and 11, so 17 leaves room for the last one; a fourth
    // row would need a taller band.
    DetailBand1->Height = 17;
    Total(QStringLiteral("Total de Agendamentos:"));
}

// The positions in the two lists are the numbers that Quebra() and Ordem() are compared with:
// break 1 is Unidade and 2 is Local, order 0 is Código and 1 is Data. Reordering a list changes
// the meaning of those tests.
Tfrm_relatorio_agendamento::Tfrm_relatorio_agendamento(QWidget* parent)
    : TfrmRelAguaBase(parent, QStringLiteral("frm_relatorio_agendamento"), QStringLiteral("Agendamento de Coletas"), true,
                      {QStringLiteral("Sem Quebra"), QStringLiteral("Unidade"), QStringLiteral("Local")},
                      {QStringLiteral("Código"), QStringLiteral("Data")})
{
    unidade.titulo = QStringLiteral("Unidade Prestadora de Serviço");
    unidade.sql = QStringLiteral("Select Cod, nfan as nome from ups order by nfan");
    unidade.tituloNome = QStringLiteral("Nome da UPS");
    AdicionaFiltro(unidade, "chkUnidade", QStringLiteral("Unidade:"), "edtUnidade", "spbtnPesqUnidade");
    local.titulo = QStringLiteral("Local");
    local.sql = QStringLiteral("Select Cod, Nome from poco order by Nome");
    local.tituloNome = QStringLiteral("Nome do Local");
    local.larguraNome = 280;
    AdicionaFiltro(local, "chkLocal", QStringLiteral("Local:"), "edtLocal", "spbtnPesqLocal");
}

QString Tfrm_relatorio_agendamento::MontaSQL()
{
    // Both joins are inner, so a booking whose place or unit has no matching row is left out.
    // Periodo stands directly after Where and must therefore yield a complete condition.
    QString sql = QStringLiteral("SELECT a.cod, a.data, a.hora, a.solicitado, a.responsavel, a.requisitante,"
                                 " p.nome as local, u.nfan as unidade FROM agenda_coleta a"
                                 " inner join poco p on p.cod = a.poco"
                                 " inner join ups  u on u.cod = a.unidade")
        + QStringLiteral(" Where ") + Periodo(QStringLiteral("a.data")) + QLatin1Char(' ');
    sql += RelCadastro::Condicao(local, QStringLiteral("a.poco"));
    sql += RelCadastro::Condicao(unidade, QStringLiteral("a.unidade"));
    const QString ordem = Ordem() == 1 ? QStringLiteral("a.data ") : QStringLiteral("a.cod ");
    if (Quebra() == 0) return sql + QStringLiteral(" ORDER BY ") + ordem;
    // The break column comes first so that the rows of a group arrive together, and the chosen
    // order applies within it. Break 1 with order 1 ends in "ORDER BY u.nfan, a.data".
    return sql + QStringLiteral(" ORDER BY ") + (Quebra() == 1 ? QStringLiteral("u.nfan") : QStringLiteral("p.nome"))
        + QStringLiteral(", ") + ordem;
}

void Tfrm_relatorio_agendamento::Imprime()
{
    const QString sql = MontaSQL();
    if (Quebra() == 0) {
        // The layout is a local object that dies at the end of this block, so Emite has to be done
        // with it before returning.
        Tfrm_rel_agendamento rel(this);
        rel.qrlTituloRel->Text = Titulo(QStringLiteral("Relatório de Agendamento de Coletas"));
        rel.AvancaPagina(chkAvancaPagina->isChecked());
        Emite(rel, sql);
        return;
    }
    // Must agree with MontaSQL, where break 1 sorts by u.nfan and any other break by p.nome, the
    // columns selected as unidade and local.
    Tfrm_rel_agendamento_group rel(this, Quebra() == 1 ? QStringLiteral("UNIDADE") : QStringLiteral("LOCAL"));
    rel.qrlTituloRel->Text = Titulo(QStringLiteral("Relatório de Agendamento de Coletas por Grupo"));
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    Emite(rel, sql);
}
