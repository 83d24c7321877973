/*
 * Turns the choices made in a filter window into one SQL query on health teams and hands it to a
 * report form. The constructor builds the controls, whose state the later methods read. A click on
 * btnImprimir calls MontaSQL once, then passes the text to EmiteLista or EmiteAgrupado depending
 * on the row chosen in rgQuebra. Several lists are read by position, so the order of their rows is
 * part of the query logic.
 */
#include "U_relatorio_equipe.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "U_rel_equipe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_equipe);

namespace {

// Caption and equipe column of each population. Row i here is item i of clbPopulacao: the
// constructor fills the list in this order and MontaSQL goes back from item to column by the same
// index, so the list must not be sorted. The captions hold accents and are read as UTF-8; the
// column names go into the SQL as they stand.
const char* kPopulacao[][2] = {
    {"Quilombolas", "POPULACAO_QUILOMBOLAS"}, {"Assentados", "POPULACAO_ASSENTADOS"}, {"Geral", "POPULACAO_GERAL"},
    {"PSE", "POPULACAO_PSE"},                 {"Pronasci", "POPULACAO_PRONASCI"},     {"Indígena", "POPULACAO_INDIGENA"},
    {"Ribeirinha", "POPULACAO_RIBEIRINHA"},
};

} // namespace

Tfrm_relatorio_equipe::Tfrm_relatorio_equipe(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_equipe"));
    setWindowTitle(QStringLiteral("Relatório de Equipes de Saúde"));
    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* g = new QGridLayout(selecao);
    // Fills in the lookup data before CriaFiltro receives the struct. The lookup queries return
    // their columns as Cod and Nome whatever the table calls them, as with NFan in UPS.
    const auto filtro = [&](int linha, RelCadastro::TFiltroLista& f, const char* ck, const QString& legenda, const char* edt,
                            const char* bt, const QString& titulo, const QString& sql, const QString& tituloNome) {
        f.titulo = titulo;
        f.sql = sql;
        f.tituloNome = tituloNome;
        RelCadastro::CriaFiltro(selecao, g, linha, f, ck, legenda, edt, bt);
    };
    filtro(0, equipe, "chkEquipe", QStringLiteral("Equipe:"), "edtEquipe", "btnPesqEquipe", QStringLiteral("Equipe"),
           QStringLiteral("Select Cod, Descricao as Nome from Equipe order by descricao"), QStringLiteral("Nome da Equipe"));
    filtro(1, area, "chkArea", QStringLiteral("Área:"), "edtArea", "btnPesqArea", QStringLiteral("Área"),
           QStringLiteral("Select Cod, descricao as Nome from area order by descricao"), QStringLiteral("Nome da Área"));
    filtro(2, unidade, "chkUnidade", QStringLiteral("Unidade:"), "edtUnidade", "btnPesqUnidade", QStringLiteral("Unidade"),
           QStringLiteral("Select Cod, NFan as Nome from UPS order by NFan"), QStringLiteral("Nome da Unidade"));
    chkPopulacao = botao<QCheckBox>(selecao, "chkPopulacao", QStringLiteral("População:"));
    clbPopulacao = componente<QListWidget>(selecao, "clbPopulacao");
    for (const auto& p : kPopulacao) {
        auto* item = new QListWidgetItem(QString::fromUtf8(p[0]), clbPopulacao);
        // Without ItemIsSelectable a row can be ticked but not highlighted; MontaSQL looks only at
        // the check state.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // toggled fires only on a change, so the connection below cannot set the starting state and
    // the list is disabled here.
    clbPopulacao->setEnabled(false);
    chkBucal = botao<QCheckBox>(selecao, "chkBucal", QStringLiteral("Saúde Bucal:"));
    cbBucal = componente<QComboBox>(selecao, "cbBucal");
    cbBucal->addItems({QStringLiteral("MODALIDADE 1"), QStringLiteral("MODALIDADE 2")});
    // Index -1 means no modality is chosen, and MontaSQL then adds no condition even with chkBucal
    // ticked. Without this line addItems would leave the first row selected.
    cbBucal->setCurrentIndex(-1);
    cbBucal->setEnabled(false);
    g->addWidget(chkPopulacao, 3, 0);
    g->addWidget(clbPopulacao, 3, 1, 1, 2);
    g->addWidget(chkBucal, 4, 0);
    g->addWidget(cbBucal, 4, 1, 1, 2);
    connect(chkPopulacao, &QCheckBox::toggled, clbPopulacao, &QWidget::setEnabled);
    connect(chkBucal, &QCheckBox::toggled, cbBucal, &QWidget::setEnabled);

    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    rgOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    rgQuebra = componente<QComboBox>(this, "rgQuebra");
    // The index is compared directly with TQuebra, so the rows must keep its order: 0 qbSem, 1
    // qbArea, 2 qbUnidade.
    rgQuebra->addItems({QStringLiteral("Sem Quebra"), QStringLiteral("Área"), QStringLiteral("Unidade")});
    chkAvancaPagina = botao<QCheckBox>(this, "chkAvancaPagina", QStringLiteral("Avançar Página na quebra"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* escolhas = new QGridLayout;
    escolhas->addWidget(rotulo(QStringLiteral("Ordenar por"), rgOrdem, this), 0, 0);
    escolhas->addWidget(rgOrdem, 0, 1);
    escolhas->addWidget(rotulo(QStringLiteral("Quebrar por"), rgQuebra, this), 1, 0);
    escolhas->addWidget(rgQuebra, 1, 1);
    escolhas->addWidget(chkAvancaPagina, 2, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(escolhas);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    connect(btnImprimir, &QPushButton::clicked, this, &Tfrm_relatorio_equipe::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

QString Tfrm_relatorio_equipe::MontaSQL()
{
    const int quebra = rgQuebra->currentIndex();
    QString sql = QStringLiteral("select ");
    // The break's name column leads the select list and is left out of the later part, so area and
    // nfan each appear exactly once whichever break is chosen.
    if (quebra == qbArea) sql += QStringLiteral("a.descricao as area, ");
    if (quebra == qbUnidade) sql += QStringLiteral("u.nfan, ");
    sql += QStringLiteral("e.cod, e.descricao");
    if (quebra != qbArea) sql += QStringLiteral(", a.descricao as area");
    if (quebra != qbUnidade) sql += QStringLiteral(", u.nfan");
    // These are inner joins: a team whose area or unit code has no matching row is not listed. The
    // text already ends inside the where clause, so what follows can only add conditions.
    sql += QStringLiteral(", e.bucal, e.area as are, e.unidade, (select pa.out_str from f_get_populacao_assistida(e.cod) pa) as "
                          "descr_populacao from equipe e, area a, ups u where e.area = a.cod and e.unidade = u.cod ");
    sql += TFuncaoGeral::FiltroListaMarcado(equipe.check, QStringLiteral("e.cod"), equipe.edit->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(area.check, QStringLiteral("e.area"), area.edit->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(unidade.check, QStringLiteral("e.unidade"), unidade.edit->text(), false);
    // Ticked populations are joined with AND, so a team must serve them all: Quilombolas and PSE
    // give " AND e.POPULACAO_QUILOMBOLAS = 'S' AND e.POPULACAO_PSE = 'S'". With the box ticked but
    // no row ticked, nothing is filtered.
    if (chkPopulacao->isChecked())
        for (int i = 0; i < clbPopulacao->count(); ++i)
            if (clbPopulacao->item(i)->checkState() == Qt::Checked)
                sql += QStringLiteral(" AND e.") + QLatin1String(kPopulacao[i][1]) + QStringLiteral(" = 'S'");
    // The column is compared with the row index, not with the number in the caption: "MODALIDADE
    // 1" gives e.bucal = 0.
    if (chkBucal->isChecked() && cbBucal->currentIndex() >= 0)
        sql += QStringLiteral(" AND e.bucal = ") + QString::number(cbBucal->currentIndex());
    const QString ordem = rgOrdem->currentIndex() == 1 ? QStringLiteral("e.descricao") : QStringLiteral("e.cod");
    // Sorting by name and then by code keeps the rows of one area together even when two areas
    // share a name. The chosen order applies only inside each group.
    if (quebra == qbArea) return sql + QStringLiteral(" ORDER BY a.descricao, e.area, ") + ordem;
    if (quebra == qbUnidade) return sql + QStringLiteral(" ORDER BY u.nfan, e.unidade, ") + ordem;
    return sql + QStringLiteral(" ORDER BY ") + ordem;
}

void Tfrm_relatorio_equipe::EmiteLista(const QString& sql)
{
    Tfrm_rel_equipe rel(this);
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), rel);
}

// Reached only with a break by area or unit, so false in DefineGrupo stands for the unit. The
// grouping relies on the row order set by MontaSQL from the same rgQuebra index.
void Tfrm_relatorio_equipe::EmiteAgrupado(const QString& sql)
{
    Tfrm_rel_equipe_group rel(this);
    rel.DefineGrupo(rgQuebra->currentIndex() == qbArea);
    rel.AvancaPagina(chkAvancaPagina->isChecked());
    TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), rel);
}

// Ends each EAbort quietly and sends other standard exceptions to TrataErro, so that neither
// leaves the slot and enters Qt's event loop. The inner try is needed because an exception thrown
// inside a handler is not caught by the handlers beside it.
void Tfrm_relatorio_equipe::btnImprimirClick()
{
    try {
        const QString sql = MontaSQL();
        if (rgQuebra->currentIndex() == qbSem)
            EmiteLista(sql);
        else
            EmiteAgrupado(sql);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}
