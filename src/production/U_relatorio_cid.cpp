/*
 * Prints the CID codes that are linked to procedures, either as one list or in groups by
 * procedure. The window turns its check boxes and code lists into a statement with bound values in
 * MontaSQL, and btnImprimirClick builds the matching layout and hands both to RelComum::Emite. The
 * grouping choice is read twice, for the statement and for the layout, and the two must agree: the
 * grouped layout uses CODIGO and NOME, which only the grouped statement selects.
 */
#include "U_relatorio_cid.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"
#include "URelComum.h"
#include "ULayout.h"
#include "UListaProcedimentos.h"
#include "UPesq_Generica.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_cid);

// Fills the bands inherited from the base form. Both variants share the column headings and the
// detail line of COD and DESCR; the grouped one adds a header and a counting footer around the
// rows of a procedure.
Tfrm_rel_cid::Tfrm_rel_cid(bool agrupado, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(agrupado ? QStringLiteral("frm_rel_cid_grup") : QStringLiteral("frm_rel_cid"));
    qrlTituloRel->Text = agrupado
        ? QStringLiteral("Cadastro do CID(Cadastro Internacional de Doenças) Classificado por Grupo")
        : QStringLiteral("Cadastro do CID(Cadastro Internacional de Doenças)");
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    ch.AddLabel(0, 1, 20, 5, QStringLiteral("Código"));
    ch.AddLabel(22, 1, 160, 5, QStringLiteral("Descrição"));
    ch.AddHLine(6.5);
    DetailBand1->AddField(0, 1, 20, 4.5, QStringLiteral("COD"));
    DetailBand1->AddField(22, 1, 168, 4.5, QStringLiteral("DESCR"));
    DetailBand1->Height = 6;
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total de Cadastro: "));
    if (agrupado) {
        // The procedure breaks by its code: two of one name are two groups.
        grupo = &qrpPrincipal.AddGroup(QStringLiteral("CODIGO"));
        TReportBand& h = grupo->Header(7);
        h.Font.Bold = true;
        h.AddLabel(0, 1, 28, 5, QStringLiteral("Procedimento:"));
        h.AddField(30, 1, 160, 5, QStringLiteral("NOME"));
        grupo->Footer(7).AddCount(0, 1, 80, 5).prefix(QStringLiteral("Total de Cadastro: ")).bold();
        // A CID linked to two procedures is printed in both groups, so a count over all the rows
        // would give links and not distinct CIDs. The group footers carry the counts instead.
        SummaryBand1->Visible = false;
    }
}

// Must be called before the report is issued. With groups the flag goes to the group header, so
// the page changes with the procedure; grupo is null in the plain layout, and there the flag goes
// to the detail band.
void Tfrm_rel_cid::AvancaPagina(bool avanca)
{
    if (grupo)
        grupo->Header().ForceNewPage = avanca;
    else
        DetailBand1->ForceNewPage = avanca;
}

Tfrm_relatorio_cid::Tfrm_relatorio_cid(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_cid"));
    setWindowTitle(QStringLiteral("Relatório do CID"));
    chkProcedimento = botao<QCheckBox>(this, "chkProcedimento", QStringLiteral("Procedimento:"));
    edtProcedimento = componente<QLineEdit>(this, "edtProcedimento");
    ListaCodigos::Prepara(edtProcedimento, true);
    spbtnProcedimento = botao<QToolButton>(this, "spbtnProcedimento", QStringLiteral("..."));
    chkCID = botao<QCheckBox>(this, "chkCID", QStringLiteral("CID:"));
    edtCID = componente<QLineEdit>(this, "edtCID");
    spbtnCID = botao<QToolButton>(this, "spbtnCID", QStringLiteral("..."));
    // Clicking a search button leaves the keyboard focus where it was.
    for (QToolButton* b : {spbtnProcedimento, spbtnCID}) b->setFocusPolicy(Qt::NoFocus);
    // The edits start disabled because both check boxes start unchecked; the toggled handlers
    // below keep each pair in step.
    for (QLineEdit* e : {edtProcedimento, edtCID}) e->setEnabled(false);
    chkAvancaPagina = botao<QCheckBox>(this, "chkAvancaPagina", QStringLiteral("Avançar Página"));
    chkQuebraProcedimento = botao<QCheckBox>(this, "chkQuebraProcedimento", QStringLiteral("Quebrar por Procedimento"));
    rbOrdemCodigo = botao<QRadioButton>(this, "rbOrdemCodigo", QStringLiteral("Código"));
    rbOrdemNome = botao<QRadioButton>(this, "rbOrdemNome", QStringLiteral("Nome"));
    // One order is checked from the start and the group is exclusive, so MontaSQL needs to test
    // only rbOrdemNome.
    rbOrdemCodigo->setChecked(true);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    g->addWidget(chkProcedimento, 0, 0);
    g->addWidget(edtProcedimento, 0, 1);
    g->addWidget(spbtnProcedimento, 0, 2);
    g->addWidget(chkCID, 1, 0);
    g->addWidget(edtCID, 1, 1);
    g->addWidget(spbtnCID, 1, 2);
    auto* opcoes = new QGroupBox(QStringLiteral("  Opções:  "), this);
    auto* o = new QVBoxLayout(opcoes);
    o->addWidget(chkAvancaPagina);
    o->addWidget(chkQuebraProcedimento);
    auto* ordem = new QGroupBox(QStringLiteral("  Ordenar  "), this);
    auto* lo = new QHBoxLayout(ordem);
    auto* exclusivo = new QButtonGroup(ordem);
    for (QRadioButton* b : {rbOrdemCodigo, rbOrdemNome}) {
        // The buttons were created as children of the window; they move into the box that shows
        // them.
        b->setParent(ordem);
        lo->addWidget(b);
        exclusivo->addButton(b);
    }
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addWidget(opcoes);
    principal->addWidget(ordem);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));

    connect(chkProcedimento, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(chkProcedimento, edtProcedimento); });
    connect(chkCID, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(chkCID, edtCID); });
    for (QLineEdit* e : {edtProcedimento, edtCID}) e->installEventFilter(this);
    connect(spbtnProcedimento, &QToolButton::clicked, this, &Tfrm_relatorio_cid::spbtnProcedimentoClick);
    connect(spbtnCID, &QToolButton::clicked, this, &Tfrm_relatorio_cid::spbtnCIDClick);
    connect(btnImprimir, &QPushButton::clicked, this, &Tfrm_relatorio_cid::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// F2 in either edit does the same as its search button. Returning true ends the handling of that
// key; other events go on to the base class.
bool Tfrm_relatorio_cid::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == edtProcedimento || watched == edtCID) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtProcedimento) spbtnProcedimentoClick();
        else spbtnCIDClick();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Returns false when CondicaoListaCodigos refuses a typed list; sql and params are then incomplete
// and must not be used. The placeholders are positional, so the values have to enter params in the
// order their conditions enter sql: CID first, procedure second.
bool Tfrm_relatorio_cid::MontaSQL(QString& sql, QVariantList& params)
{
    const bool agrupado = chkQuebraProcedimento->isChecked();
    // The inner join drops a CID without a linked procedure. A CID linked to three procedures
    // gives three grouped rows but a single plain row, thanks to distinct. The condition 0=0 lets
    // further conditions follow without knowing which one is first.
    sql = agrupado ? QStringLiteral("SELECT distinct n.nome, n.codigo, c.cod, c.descr FROM cid10 c"
                                    " inner join procednovo_cid p on p.cod_cid = c.cod"
                                    " inner join procednovo n on n.codigo = p.proced_cod where 0=0")
                   : QStringLiteral("SELECT distinct c.cod, c.descr FROM cid10 c  "
                                    " inner join procednovo_cid p on p.cod_cid = c.cod where 0=0");
    params.clear();
    if (chkCID->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("c.cod"), edtCID->text().toUpper(), false, sql, params, edtCID))
        return false;
    if (chkProcedimento->isChecked()
        && !CondicaoListaCodigos(QStringLiteral("p.proced_cod"), edtProcedimento->text(), true, sql, params, edtProcedimento))
        return false;
    const QString ordem = rbOrdemNome->isChecked() ? QStringLiteral("c.descr") : QStringLiteral("c.cod");
    // The group breaks when CODIGO changes, so the rows of a procedure must be adjacent. Sorting
    // by name and then code keeps two procedures of the same name apart; the chosen order applies
    // within each.
    sql += agrupado ? QStringLiteral(" ORDER BY n.nome, n.codigo, ") + ordem : QStringLiteral(" ORDER BY ") + ordem;
    return true;
}

void Tfrm_relatorio_cid::btnImprimirClick()
{
    try {
        QString sql;
        QVariantList params;
        if (!MontaSQL(sql, params)) return;
        Tfrm_rel_cid rel(chkQuebraProcedimento->isChecked(), this);
        // Set before Emite, which produces the report. rel is local and is destroyed when this
        // block ends.
        rel.AvancaPagina(chkAvancaPagina->isChecked());
        RelComum::Emite(rel, sql, params, windowTitle());
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // TrataErro may itself raise EAbort. It is absorbed here because an exception must not
        // leave a slot called by Qt.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// The check box is tested here as well, since the button stays enabled when the edit is not. An
// empty key means nothing was chosen and leaves the edit as it is.
void Tfrm_relatorio_cid::spbtnProcedimentoClick()
{
    if (!chkProcedimento->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Procedimento"), QStringLiteral("E"), 600);
    pesquisa.AdicionaColuna(QStringLiteral("Registro"), QStringLiteral("Reg"), QStringLiteral("C"), 35);
    // The join lists a procedure once for each of its procedregistro rows and leaves out a
    // procedure that has none.
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("Procedimentos"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("Select p.Codigo, p.Nome, pr.Registro from ProcedNovo p "
                       " inner join procedregistro pr on pr.procednovo = p.codigo order by Nome"),
        false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtProcedimento, chave);
}

// Works like the procedure search, but reads cid10 without a join. It can therefore offer a CID
// linked to no procedure, for which the report prints no line.
void Tfrm_relatorio_cid::spbtnCIDClick()
{
    if (!chkCID->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Descr"), QStringLiteral("Descrição do CID"), QStringLiteral("E"), 300);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("CID"), QStringLiteral("Cod"), QStringLiteral("Descr"),
                                            QStringLiteral("Select c.cod, c.descr from cid10 c  order by c.descr"), false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtCID, chave);
}
