/*
 * Prints the micro-areas with their agents, either as a plain list or in one group per agent. The
 * selection window collects two list filters, the break, the order and the page option; bt_okClick
 * has MontaSQL build the statement and its parameters and passes both to one of two Imprime
 * methods, each with its own layout. The tick chkQuebra is read twice, for the sort and for the
 * layout, and both readings must agree because the groups rely on the sort.
 */
#include "U_relatorio_microarea.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URelComum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_microarea);
REGISTRA_CLASSE(Tfrm_rel_microarea);
REGISTRA_CLASSE(Tfrm_rel_microarea_group);

// Layout of the plain list. The agent's name is a column of each row here, whereas the grouped
// layout prints it once in the group header and gives the room to the description.
Tfrm_rel_microarea::Tfrm_rel_microarea(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_microarea"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Cadastro de Microárea"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 16, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 1, 80, 5, QStringLiteral("Descrição"));
    ch.AddLabel(104, 1, 86, 5, QStringLiteral("Agente de Saúde"));
    ch.AddHLine(6.5);
    DetailBand1->Height = 5.5;
    DetailBand1->AddField(0, 0.5, 16, 4.5, QStringLiteral("COD")).right();
    DetailBand1->AddField(20, 0.5, 80, 4.5, QStringLiteral("DESCRICAO"));
    DetailBand1->AddField(104, 0.5, 86, 4.5, QStringLiteral("NOME"));
    // The total is moved to the left edge and widened to hold its caption.
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total de Microárea: ")).bold();
}

// Layout with one group per agent. It needs the columns COD, DESCRICAO, NOME and AGENTE, with the
// rows of one agent next to each other.
Tfrm_rel_microarea_group::Tfrm_rel_microarea_group(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_microarea_group"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Cadastro de Microárea Classificado por Agente"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 16, 5, QStringLiteral("Código")).right();
    ch.AddLabel(20, 1, 120, 5, QStringLiteral("Descrição"));
    ch.AddHLine(6.5);
    DetailBand1->Height = 5.5;
    DetailBand1->AddField(0, 0.5, 16, 4.5, QStringLiteral("COD")).right();
    DetailBand1->AddField(20, 0.5, 120, 4.5, QStringLiteral("DESCRICAO"));
    // The agent breaks by code: two agents of one name are two groups.
    grupo = &qrpPrincipal.AddGroup(QStringLiteral("AGENTE"));
    TReportBand& h = grupo->Header(7);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 30, 5, QStringLiteral("Agente de Saúde:"));
    h.AddField(32, 1, 150, 5, QStringLiteral("NOME"));
    grupo->Footer(7).AddCount(0, 1, 80, 5).prefix(QStringLiteral("Total de Microárea: ")).bold();
    // Each group footer counts its own micro-areas, and the summary band with the overall total is
    // switched off.
    SummaryBand1->Visible = false;
}

Tfrm_relatorio_microarea::Tfrm_relatorio_microarea(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_microarea"));
    setWindowTitle(QStringLiteral("Relatório de Microárea"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    microarea.titulo = QStringLiteral("Microarea");
    microarea.sql = QStringLiteral("Select Cod, descricao as Nome from microarea order by descricao");
    microarea.tituloNome = QStringLiteral("Nome do Microarea");
    RelCadastro::CriaFiltro(selecao, g, 0, microarea, "ck_microarea", QStringLiteral("Microárea:"), "edt_microarea",
                            "spbtnPesqMicro");
    agente.titulo = QStringLiteral("Agente");
    // The search offers active professionals with at least one activity whose CBO is marked as
    // agent. The joins repeat a person who has several such activities, and distinct brings them
    // back to one line. MontaSQL does not repeat these tests: it compares the codes in the field
    // with MICROAREA.AGENTE.
    agente.sql = QStringLiteral("Select distinct f.Cod, f.Nome from funcionarios f "
                                "inner join funcesp fe on fe.codfunc = f.cod inner join cbo c on c.codigo = fe.cbo "
                                "where f.ativo = 'S' and c.agente = 'S' order by f.Nome");
    agente.tituloNome = QStringLiteral("Nome do Agente");
    RelCadastro::CriaFiltro(selecao, g, 1, agente, "ck_agente", QStringLiteral("Agente:"), "edt_agente", "spbtnPesqAgente");
    agente.botao->setToolTip(QStringLiteral("Campo AGENTE do CBO deve estar marcado."));
    ck_avancar = botao<QCheckBox>(this, "ck_avancar", QStringLiteral("Avançar Página"));
    chkQuebra = botao<QCheckBox>(this, "chkQuebra", QStringLiteral("Quebrar por Agente"));
    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    // Adding items to an empty combo box selects the first, so the report starts in order of code.
    rgOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(ck_avancar, 0, 0);
    opcoes->addWidget(chkQuebra, 0, 1);
    opcoes->addWidget(rotulo(QStringLiteral("  Ordenar por  "), rgOrdem, this), 1, 0);
    opcoes->addWidget(rgOrdem, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(opcoes);
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_microarea::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The inner join leaves out micro-areas whose agent is blank or not found in FUNCIONARIOS, in both
// layouts. Values are collected in params, so the statement and the list are only valid together.
QString Tfrm_relatorio_microarea::MontaSQL(QVariantList& params)
{
    QString sql = QStringLiteral("select MICROAREA.COD, MICROAREA.DESCRICAO, FUNCIONARIOS.NOME, MICROAREA.AGENTE from MICROAREA "
                                 "inner join FUNCIONARIOS on FUNCIONARIOS.COD = MICROAREA.AGENTE where 0 = 0");
    // The parameters have no names. Keep these two calls in the order in which their conditions
    // join the text.
    sql += RelComum::Lista(microarea.check, QStringLiteral("MICROAREA.COD"), microarea.edit, params);
    sql += RelComum::Lista(agente.check, QStringLiteral("MICROAREA.AGENTE"), agente.edit, params);
    const QString ordem = rgOrdem->currentIndex() == 1 ? QStringLiteral("MICROAREA.DESCRICAO") : QStringLiteral("MICROAREA.COD");
    // The agent's code follows the name to keep groups whole. With agents 4 and 9 both called Ana,
    // the rows come as 4, 4, 9, 9; sorted by name and description alone they could alternate and
    // open a group at each change.
    return sql + (chkQuebra->isChecked() ? QStringLiteral(" order by FUNCIONARIOS.NOME, MICROAREA.AGENTE, ") : QStringLiteral(" order by "))
        + ordem;
}

void Tfrm_relatorio_microarea::ImprimeMicroarea(const QString& sql, const QVariantList& params)
{
    Tfrm_rel_microarea rel(this);
    // With the page option on, the plain list starts a page for each micro-area.
    rel.DetailBand1->ForceNewPage = ck_avancar->isChecked();
    RelComum::Emite(rel, sql, params, windowTitle());
}

void Tfrm_relatorio_microarea::ImprimeMicroareaAgente(const QString& sql, const QVariantList& params)
{
    Tfrm_rel_microarea_group rel(this);
    // Here the option acts on the group header, so each agent starts a page and the micro-areas of
    // one agent stay together.
    rel.grupo->Header().ForceNewPage = ck_avancar->isChecked();
    RelComum::Emite(rel, sql, params, windowTitle());
}

void Tfrm_relatorio_microarea::bt_okClick()
{
    // The statement is built inside the protected call, so an error in MontaSQL is handled in the
    // same way as one in the printing.
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        if (chkQuebra->isChecked())
            ImprimeMicroareaAgente(sql, params);
        else
            ImprimeMicroarea(sql, params);
    });
}
