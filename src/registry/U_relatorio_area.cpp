/*
 * Prints the areas with their micro-areas, either as one list or grouped by segment. The window
 * turns its filters, order and grouping choice into a single select, then creates the layout that
 * fits and hands both to EmiteRelatorio. The grouping checkbox decides the columns and order of
 * the select as well as the layout class, so the two must change together: the grouped layout
 * breaks on CODSEGMENTO, which only the grouped select returns. A layout lives on the stack for
 * one print.
 */
#include "U_relatorio_area.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_area);

// Builds both layouts. When grouped, the segment leaves the detail columns, because its name is
// printed once in the group header.
Tfrm_rel_area::Tfrm_rel_area(bool agrupado, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(agrupado ? QStringLiteral("frm_rel_area_group") : QStringLiteral("frm_rel_area"));
    RelCadastro::Cabecalho(*this, agrupado ? QStringLiteral("Cadastro de Área Classificado por Segmento")
                                           : QStringLiteral("Cadastro de Área"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 16, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 1, 90, 5, QStringLiteral("Descrição"));
    if (!agrupado) ch.AddLabel(112, 1, 78, 5, QStringLiteral("Segmento"));
    ch.AddHLine(6.5);
    DetailBand1->AddField(0, 1, 16, 4.5, QStringLiteral("COD")).right();
    DetailBand1->AddField(20, 1, 90, 4.5, QStringLiteral("DESCRICAO"));
    if (!agrupado) DetailBand1->AddField(112, 1, 78, 4.5, QStringLiteral("NOME"));
    DetailBand1->Height = 6;
    // Held in a member because the lambda below uses it while the report prints, long after this
    // constructor has returned. The ? takes the code of the area being printed.
    m_micro = std::make_unique<RelCadastro::TSubLista>(
        QStringLiteral("select m.descricao as micro from microarea m, area2 a where m.cod = a.codmicro and  a.codarea = ?"),
        QStringLiteral("Área não possue microáreas"));
    // The lambda captures this, so the layout has to outlive the printing of its report.
    TReportSection& micro = qrpPrincipal.Data().AddSubDetail(
        [this](const TReportRow& area) { return m_micro->Linhas(area.value(QStringLiteral("COD"))); });
    micro.Header(5.5).AddLabel(20, 0.5, 60, 4.5, QStringLiteral("Microáreas")).bold();
    micro.Detail(5).AddField(24, 0.5, 120, 4.5, QStringLiteral("MICRO"));
    micro.Footer(2);
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total de Área: "));
    // The engine compares neighbouring rows, so the select must bring the rows of one segment
    // together; MontaSQL does that in its ORDER BY.
    if (agrupado) {
        // The segment breaks by code: two segments of one name are two groups.
        grupo = &qrpPrincipal.AddGroup(QStringLiteral("CODSEGMENTO"));
        TReportBand& h = grupo->Header(7);
        h.Font.Bold = true;
        h.AddLabel(0, 1, 20, 5, QStringLiteral("Segmento:"));
        h.AddField(22, 1, 150, 5, QStringLiteral("NOME"));
        grupo->Footer(7).AddCount(0, 1, 80, 5).prefix(QStringLiteral("Total de Área: ")).bold();
        // Each group footer already counts its own areas, so the summary with the overall total is
        // hidden here.
        SummaryBand1->Visible = false;
    }
}

// Starts a new page per segment when grouped, otherwise per area. A null grupo is what marks the
// ungrouped layout.
void Tfrm_rel_area::AvancaPagina(bool avanca)
{
    if (grupo)
        grupo->Header().ForceNewPage = avanca;
    else
        DetailBand1->ForceNewPage = avanca;
}

Tfrm_relatorio_area::Tfrm_relatorio_area(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_area"));
    setWindowTitle(QStringLiteral("Relatório de Áreas"));
    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* g = new QGridLayout(selecao);
    // The title, select and column caption are filled in before CriaFiltro receives the struct;
    // MontaSQL later reads the check and edit of the same struct.
    area.titulo = QStringLiteral("Área");
    area.sql = QStringLiteral("Select Cod, descricao as Nome from area order by descricao");
    area.tituloNome = QStringLiteral("Nome da Área");
    RelCadastro::CriaFiltro(selecao, g, 0, area, "chkArea", QStringLiteral("Área:"), "edtArea", "btnPesqArea");
    segmento.titulo = QStringLiteral("Segmento");
    // Segments are the rows of tab_nome whose type is named SEGMENTO. Only active ones are offered
    // here, while the report's own join does not look at ativo.
    segmento.sql = QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t on t.cod = n.tab_tipo_cod "
                                  "where n.ativo = 'S' and Upper(t.nome) = 'SEGMENTO' order by n.nome");
    segmento.tituloNome = QStringLiteral("Nome do Segmento");
    RelCadastro::CriaFiltro(selecao, g, 1, segmento, "chkSegmento", QStringLiteral("Segmento:"), "edtSegmento",
                            "btnPesqSegmento");
    chkAvancaPagina = botao<QCheckBox>(this, "chkAvancaPagina", QStringLiteral("Avançar Página"));
    chkQuebraSegmento = botao<QCheckBox>(this, "chkQuebraSegmento", QStringLiteral("Quebrar por Segmento"));
    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    // MontaSQL goes by position: index 1 orders by description, anything else by code.
    rgOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* escolhas = new QGridLayout;
    escolhas->addWidget(chkAvancaPagina, 0, 1);
    escolhas->addWidget(chkQuebraSegmento, 1, 1);
    escolhas->addWidget(rotulo(QStringLiteral("Ordenar por"), rgOrdem, this), 2, 0);
    escolhas->addWidget(rgOrdem, 2, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(escolhas);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    connect(btnImprimir, &QPushButton::clicked, this, &Tfrm_relatorio_area::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// WHERE 0 = 0 gives the filters a clause to extend, whichever of them are in use.
QString Tfrm_relatorio_area::MontaSQL()
{
    const bool grupo = chkQuebraSegmento->isChecked();
    QString sql = grupo ? QStringLiteral("select tn.Nome as nome, a.cod, a.descricao, tn.cod as codsegmento")
                        : QStringLiteral("select a.cod, a.descricao, tn.Nome as nome");
    // Left joins keep an area that has no matching segment; it prints with an empty segment name.
    sql += QStringLiteral(" from area a left join tab_tipo tt on Upper(tt.nome) = 'SEGMENTO' "
                          "left join tab_nome tn on tn.tab_tipo_cod = tt.cod and tn.cod = a.segmento WHERE 0 = 0 ");
    sql += TFuncaoGeral::FiltroListaMarcado(area.check, QStringLiteral("a.Cod"), area.edit->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(segmento.check, QStringLiteral("a.segmento"), segmento.edit->text(), false);
    const QString ordem = rgOrdem->currentIndex() == 1 ? QStringLiteral("a.descricao") : QStringLiteral("a.cod");
    // The segment code follows the name so that two segments of one name don't mix. With codes 4
    // and 9 both named "Norte", all rows of 4 come before those of 9, and each forms one group.
    return sql + (grupo ? QStringLiteral(" ORDER BY tn.Nome , tn.cod, ") : QStringLiteral(" ORDER BY ")) + ordem;
}

void Tfrm_relatorio_area::EmiteLista(const QString& sql)
{
    // Page breaks are set before the report is emitted. The window is the parent, but the layout
    // is destroyed on return, which also takes it off the parent's child list.
    Tfrm_rel_area rel(false, this);
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), rel);
}

void Tfrm_relatorio_area::EmitePorSegmento(const QString& sql)
{
    Tfrm_rel_area_group rel(this);
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), rel);
}

void Tfrm_relatorio_area::btnImprimirClick()
{
    try {
        const QString sql = MontaSQL();
        if (chkQuebraSegmento->isChecked())
            EmitePorSegmento(sql);
        else
            EmiteLista(sql);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // TrataErro can itself end in EAbort, hence the inner try: no exception may escape from a
        // slot into Qt's event loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}
