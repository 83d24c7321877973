/*
 * Prints the laboratory results of the water analyses whose date falls in the chosen period. The
 * filter window turns the filters, the break and the order into one SQL text, builds the layout
 * that suits the break and hands both to Emite. The layout reads its values by column name, so an
 * alias in the SELECT and a field name in the layout must change together. The pesticides are not
 * in that query: a sub-list fetches them by result code.
 */
#include "relatorio_resultado.h"

#include "ClassRegistry.h"

#include <QCheckBox>

REGISTRA_CLASSE(Tfrm_relatorio_resultado);

// Null and an unlisted code both reach the last return: 7 prints "Sem resultado", as an empty
// column does, while code 2 has a text of its own. Static, so that the layout can call it without
// a window.
QString Tfrm_relatorio_resultado::TextoColiforme(const QVariant& codigo)
{
    if (!codigo.isNull()) {
        switch (codigo.toInt()) {
        case 0: return QStringLiteral("Não dectado");
        case 1: return QStringLiteral("Presente");
        case 2: return QStringLiteral("Sem Informação");
        default: break;
        }
    }
    return QStringLiteral("Sem resultado");
}

// An empty quebra gives the plain name and title. The legend tests for "LOCAL" alone, so a third
// kind of break would print the laboratory legend until it had its own case here.
Tfrm_rel_resultado::Tfrm_rel_resultado(QWidget* parent, const QString& quebra)
    : TfrmRelAgua(parent, quebra.isEmpty() ? QStringLiteral("frm_rel_resultado") : QStringLiteral("frm_rel_resultado_group"),
                  quebra.isEmpty() ? QStringLiteral("Relatório de Resultado de Análises")
                                   : QStringLiteral("Relatório de Resultado de Análises por Grupo"),
                  quebra, quebra == QLatin1String("LOCAL") ? QStringLiteral("Local.: ") : QStringLiteral("Laboratório.: "))
{
    Campo(0, 1, 16, 20, QStringLiteral("Código:"), QStringLiteral("COD"));
    Campo(40, 1, 24, 20, QStringLiteral("Análise Nº:"), QStringLiteral("ANALISE"));
    Campo(90, 1, 24, 76, QStringLiteral("Laboratório:"), QStringLiteral("LABORATORIO"));
    Campo(0, 6, 36, 24, QStringLiteral("Data do Resultado:"), QStringLiteral("DATA"));
    Campo(64, 6, 14, 112, QStringLiteral("Local:"), QStringLiteral("LOCAL"));
    Campo(0, 11, 26, 160, QStringLiteral("Responsável:"), QStringLiteral("RESPONSAVEL"));
    // Coliform values are codes, so they go through AddCalc and not Campo. The value starts where
    // its label ends (0 + 34 = 34, and for the second pair 80 + 52 = 132): a wider label means
    // moving its value too.
    DetailBand1->AddLabel(0, 16, 34, 4.5, QStringLiteral("Coliforme Total:")).bold();
    DetailBand1->AddCalc(34, 16, 40, 4.5, [](const TReportRow& r) {
        return QVariant(Tfrm_relatorio_resultado::TextoColiforme(r.value(QStringLiteral("COLIFORME_TOTAL"))));
    });
    DetailBand1->AddLabel(80, 16, 52, 4.5, QStringLiteral("Coliforme Termotolerante:")).bold();
    // COLIFORME holds the thermotolerant code; the total has the column COLIFORME_TOTAL.
    DetailBand1->AddCalc(132, 16, 50, 4.5, [](const TReportRow& r) {
        return QVariant(Tfrm_relatorio_resultado::TextoColiforme(r.value(QStringLiteral("COLIFORME"))));
    });
    Campo(0, 21, 20, 30, QStringLiteral("Turbidez:"), QStringLiteral("TURBIDEZ"));
    Campo(60, 21, 20, 30, QStringLiteral("Mercúrio:"), QStringLiteral("MERCURIO"));
    Campo(120, 21, 20, 30, QStringLiteral("Flúoreto:"), QStringLiteral("FLUORETO"));
    Campo(0, 26, 24, 166, QStringLiteral("Observação:"), QStringLiteral("OBS"));
    DetailBand1->AddLabel(10, 31, 30, 4.5, QStringLiteral("Quantidade")).bold();
    DetailBand1->AddLabel(75, 31, 40, 4.5, QStringLiteral("Agrotóxico:")).bold();
    // The last labels start at 31 and are 4.5 high, ending at 35.5, so 37 still holds them. They
    // head the pesticide rows, whose fields repeat their left positions, 10 and 75.
    DetailBand1->Height = 37;
    // A member, because the lambda below reads it through this while rows are being printed, after
    // the constructor has ended.
    m_agrotoxicos = std::make_unique<RelCadastro::TSubLista>(
        QStringLiteral("select cast(aa.qtd as varchar(20)) as qtd, a.nome from agrotoxico a, anaxagro aa "
                       "where a.cod = aa.agrotoxico and aa.resultado = ?"),
        QStringLiteral("Não possue resultado de Agrotóxicos"));
    // COD is the code of the result (r.cod), which anaxagro.resultado refers to, not the analysis
    // number.
    TReportSection& agro =
        qrpPrincipal.Data().AddSubDetail([this](const TReportRow& r) { return m_agrotoxicos->Linhas(r.value(QStringLiteral("COD"))); });
    agro.Detail(5).AddField(10, 0.5, 62, 4.5, QStringLiteral("QTD"));
    agro.Detail().AddField(75, 0.5, 110, 4.5, QStringLiteral("NOME"));
    agro.Footer(2);
    Total(QStringLiteral("Total de Resultados:"));
}

// The positions in the two lists are the numbers tested later: Quebra() 0, 1, 2 for none, place,
// laboratory, and Ordem() 1 for the date. Reordering a list means changing MontaSQL and Imprime.
Tfrm_relatorio_resultado::Tfrm_relatorio_resultado(QWidget* parent)
    : TfrmRelAguaBase(parent, QStringLiteral("frm_relatorio_resultado"), QStringLiteral("Relatório de Resultado das Análises"), true,
                      {QStringLiteral("Sem Quebra"), QStringLiteral("Local"), QStringLiteral("Laboratório")},
                      {QStringLiteral("Análise"), QStringLiteral("Data")})
{
    analise.titulo = QStringLiteral("Responsável");
    analise.sql = QStringLiteral("Select Cod, Data, Responsavel as Nome from analise order by responsavel");
    analise.tituloNome = QStringLiteral("Nome do Responsável");
    analise.larguraNome = 200;
    AdicionaFiltro(analise, "chkAnalise", QStringLiteral("Análise:"), "edtAnalise", "spbtnPesqAnalise");
    local.titulo = QStringLiteral("Local");
    local.sql = QStringLiteral("Select Cod, Nome from poco order by Nome");
    local.tituloNome = QStringLiteral("Nome do Local");
    local.larguraNome = 280;
    AdicionaFiltro(local, "chkLocal", QStringLiteral("Local:"), "edtLocal", "spbtnPesqLocal");
    laboratorio.titulo = QStringLiteral("Laboratorio");
    laboratorio.sql = QStringLiteral("Select Codi_Laboratorios as Cod, Nome_Laboratorios as Nome from laboratorios"
                                     " order by nome_laboratorios");
    laboratorio.tituloNome = QStringLiteral("Nome do Laboratorio");
    AdicionaFiltro(laboratorio, "chkLaboratorio", QStringLiteral("Laboratório:"), "edtLaboratorio", "spbtnPesqLaboratorio");
}

// Selected by the analysis date, whatever the order.
QString Tfrm_relatorio_resultado::MontaSQL()
{
    // The inner joins drop a result whose analysis, place or laboratory has no matching row. The
    // period tests a.data, while r.data is the date printed.
    QString sql = QStringLiteral("SELECT r.cod, r.analise, r.responsavel, r.data, r.turbidez, r.obs, r.mercurio, r.fluoreto, "
                                 " r.coliforme, r.coliforme_total, p.nome as local, l.nome_laboratorios as laboratorio "
                                 " FROM analise a   inner join poco p on p.cod = a.poco"
                                 " inner join resultado r on r.analise = a.cod"
                                 " inner join laboratorios l on l.codi_laboratorios = r.laboratorio")
        + QStringLiteral(" Where ") + Periodo(QStringLiteral("a.data")) + QLatin1Char(' ');
    // Nothing is put between the conditions here, so whatever joins them has to come from
    // Condicao, and the period must stay first after the WHERE.
    sql += RelCadastro::Condicao(analise, QStringLiteral("r.analise"));
    sql += RelCadastro::Condicao(local, QStringLiteral("a.poco"));
    sql += RelCadastro::Condicao(laboratorio, QStringLiteral("r.laboratorio"));
    const QString ordem = Ordem() == 1 ? QStringLiteral("r.data ") : QStringLiteral("r.analise ");
    // With a break its column leads the sort, so that the rows of a group come together: break 1
    // with order 1 ends in "ORDER BY p.nome, r.data".
    if (Quebra() == 0) return sql + QStringLiteral(" ORDER BY ") + ordem;
    return sql + QStringLiteral(" ORDER BY ") + (Quebra() == 1 ? QStringLiteral("p.nome") : QStringLiteral("l.nome_laboratorios"))
        + QStringLiteral(", ") + ordem;
}

void Tfrm_relatorio_resultado::Imprime()
{
    const QString sql = MontaSQL();
    if (Quebra() == 0) {
        Tfrm_rel_resultado rel(this);
        rel.qrlTituloRel->Text = Titulo(QStringLiteral("Relatório de Resultado de Análises"));
        rel.AvancaPagina(chkAvancaPagina->isChecked());
        Emite(rel, sql);
        return;
    }
    // The name must be an alias of the SELECT and agree with the column MontaSQL sorted on for the
    // same Quebra(). The layout is a local object, so Emite must have finished with it on return.
    Tfrm_rel_resultado_group rel(this, Quebra() == 1 ? QStringLiteral("LOCAL") : QStringLiteral("LABORATORIO"));
    rel.qrlTituloRel->Text = Titulo(QStringLiteral("Relatório de Resultado de Análises por Grupo"));
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    Emite(rel, sql);
}
