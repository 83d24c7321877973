/*
 * Shows a window with two collapsible notices, one for low stock and one for expired lots, each
 * under a header button that blinks while there is something to report. ExibeAvisos builds the
 * window through Cria, which runs the cheap count queries for the header texts and starts the
 * timers; the detailed lists are read only when a panel is opened. The lists live in in-memory
 * data sets that the grids show through two colouring models. Expired lots can be ticked and their
 * balance taken out of stock in one transaction, with one adjustment per warehouse, after which
 * the list is read again. Day limits read while preparing the expired notice are kept in the
 * window and reused by its list and its report.
 */
#include "UAvisos.h"

#include "Abort.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UAjusteComum.h"
#include "UAjusteRelatorios.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPrincipal.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The main window calls the notices after the login.
void instalaAvisos()
{
    // The lambda drops the bool that ExibeAvisos returns, so the main window gets no result from
    // the call.
    ServicosPrincipal.AvisosEstoque = [](bool vencidos, bool qtdMinima) { TfrmAvisos::ExibeAvisos(vencidos, qtdMinima); };
}
// Qt runs the registered function while the application object is being constructed, so the hook
// is in place before any login can take place.
Q_COREAPP_STARTUP_FUNCTION(instalaAvisos)

const QString Formato = QStringLiteral("dd/MM/yyyy");
const int AlturaCabecalho = 28;

// Expired lots are red with their mark; lots still valid look as usual.
class TModeloVencidos : public TDataSetModel {
public:
    TModeloVencidos(TClientDataSet* ds, QObject* parent) : TDataSetModel(ds, parent), m_ds(ds) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The value is read by row number, not from the current record, so painting the grid does
        // not move the data set's cursor. DIAS is today minus the expiry date: a lot that expired
        // 3 days ago has 3, one with 5 days left has -5, and one expiring today has 0 and does not
        // count as expired.
        const int dias = m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("DIAS"))->Index()).toInt();
        const bool marcado = dias > 0;
        const int selecionado = m_ds->FieldByName(QStringLiteral("SELECIONADO"))->Index();
        if (role == Qt::ForegroundRole && marcado) return QColor(Qt::red);
        // The last column is SELECIONADO. Its S or N text is suppressed and an expired lot gets a
        // check box instead; a valid lot has no mark to show, and the other roles fall through to
        // the base model.
        if (index.column() == columnCount() - 1) {
            if (role == Qt::DisplayRole) return QVariant();
            if (role == Qt::CheckStateRole && marcado)
                return m_ds->RowValue(index.row(), selecionado).toString() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
        }
        // View column 6 is DIAS in the order given to SetColumns. The sign is dropped for display,
        // so both -5 and 5 read as 5 and only the red colour and the check box tell a past date
        // from a coming one.
        if (role == Qt::DisplayRole && index.column() == 6) return QString::number(std::abs(dias));
        return TDataSetModel::data(index, role);
    }

private:
    TClientDataSet* m_ds;
};

// Product lines light green, totals light blue, both bold; warehouse lines
// alternate grey.
class TModeloQtdMin : public TDataSetModel {
public:
    TModeloQtdMin(TClientDataSet* ds, QObject* parent) : TDataSetModel(ds, parent), m_ds(ds) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // TipoInform decides the look of the whole row: 0 is a product heading, 1 a warehouse
        // line, 2 a total. montaQtdMin writes these values, so a new kind of line has to be added
        // in both places.
        const int tipo = m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("TipoInform"))->Index()).toInt();
        if (role == Qt::BackgroundRole) {
            if (tipo == 0) return QColor(215, 254, 205);
            if (tipo == 2) return QColor(204, 205, 255);
            // Only warehouse lines get here, since 0 and 2 have already returned. The stripe
            // follows the row number in the whole grid, not the position within the product, so
            // the first warehouse line of a product may be grey or plain.
            if (index.row() % 2) return QColor(239, 239, 239);
        }
        if (role == Qt::FontRole && tipo != 1) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return TDataSetModel::data(index, role);
    }

private:
    TClientDataSet* m_ds;
};

// Shared set-up for the four grids. With edit triggers off, a double click opens no editor, which
// leaves it free to toggle the mark in the expired lists.
QTableView* grade(QWidget* pai, const char* nome)
{
    auto* g = componente<QTableView>(pai, nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// Read-only fields that are filled by code. Without a focus policy they are skipped by Tab and by
// mouse clicks.
QLineEdit* leitura(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TfrmAvisos::TfrmAvisos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAvisos"));
    setWindowTitle(QStringLiteral("Avisos"));
    setAttribute(Qt::WA_DeleteOnClose);
    const auto lista = [this](const char* nome) {
        auto* ds = new TClientDataSet(this, QLatin1String(nome));
        ds->Tag = 3;
        return ds;
    };
    cdsMedic = lista("cdsMedic");
    cdsMater = lista("cdsMater");
    for (TClientDataSet* ds : {cdsMedic, cdsMater}) {
        // The order of these fields matters: carregaVencidos fills the first eight by position,
        // from ALMO at 0 to QT at 7. Inserting or moving a field here means changing that loop as
        // well. SELECIONADO comes last and is set by name.
        ds->AddField(QStringLiteral("ALMO"), DbType::Integer)->DisplayLabel = QStringLiteral("Almox");
        // This field has no display label because it is not a grid column. The name of the current
        // lot's warehouse appears in the read-only field below the grid instead.
        ds->AddField(QStringLiteral("NOME_ALMOXARIFADO"), DbType::Varchar, 100);
        ds->AddField(QStringLiteral("COD"), DbType::Integer)->DisplayLabel = ds == cdsMedic ? QStringLiteral("Medic.") : QStringLiteral("Material");
        ds->AddField(QStringLiteral("NOMEABR"), DbType::Varchar, 100)->DisplayLabel =
            ds == cdsMedic ? QStringLiteral("Descrição do Medicamento") : QStringLiteral("Descrição do Material");
        ds->AddField(QStringLiteral("LOTE"), DbType::Varchar, 10)->DisplayLabel = QStringLiteral("Lote");
        ds->AddField(QStringLiteral("VALID"), DbType::Date)->DisplayLabel = QStringLiteral("Validade");
        ds->AddField(QStringLiteral("DIAS"), DbType::Integer)->DisplayLabel = QStringLiteral("Dias");
        ds->AddField(QStringLiteral("QT"), DbType::Integer)->DisplayLabel = QStringLiteral("Quant");
        ds->AddField(QStringLiteral("SELECIONADO"), DbType::Varchar, 1)->DisplayLabel = QStringLiteral("Selecionar");
        ds->CreateDataSet();
    }
    cdsEstoqMedic = lista("cdsEstoqMedic");
    cdsEstoqMat = lista("cdsEstoqMat");
    for (TClientDataSet* ds : {cdsEstoqMedic, cdsEstoqMat}) {
        ds->AddField(QStringLiteral("Descricao"), DbType::Varchar, 60)->DisplayLabel =
            ds == cdsEstoqMedic ? QStringLiteral("Medicamento   Almoxarifado") : QStringLiteral("Material   Almoxarifado");
        ds->AddField(QStringLiteral("QtMin"), DbType::Integer)->DisplayLabel = QStringLiteral("Quant Min");
        // Text although it shows quantities, because the product heading puts the name of the unit
        // of measure in this column.
        ds->AddField(QStringLiteral("QtEstoq"), DbType::Varchar, 30)->DisplayLabel = QStringLiteral("Quant Estoque");
        ds->AddField(QStringLiteral("TipoInform"), DbType::Integer);
        ds->CreateDataSet();
    }
    tmrQtdMin = new QTimer(this);
    tmrVencidos = new QTimer(this);
    // Only the interval is set here. The timers are started while the notices are prepared, and
    // only when a count is above zero.
    for (QTimer* t : {tmrQtdMin, tmrVencidos}) t->setInterval(500);
    // Has to come last: montaTela hands the data sets to the models and connects both timers, so
    // all of them must exist by then.
    montaTela();
}

void TfrmAvisos::montaTela()
{
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setSpacing(2);
    // Low stock.
    ghpQtdMin = botao<QPushButton>(conteudo, "ghpQtdMin", QString());
    pnlQtdMin = componente<QFrame>(conteudo, "pnlQtdMin");
    pgcQtdMin = componente<QTabWidget>(pnlQtdMin, "pgcQtdMin");
    grdEstoqMedic = grade(pnlQtdMin, "grdEstoqMedic");
    grdEstoqMat = grade(pnlQtdMin, "grdEstoqMat");
    pgcQtdMin->addTab(grdEstoqMedic, QStringLiteral("Medicamentos"));
    pgcQtdMin->addTab(grdEstoqMat, QStringLiteral("Materiais"));
    btnImprimeQtdMin = botao<QPushButton>(pnlQtdMin, "btnImprimeQtdMin", QStringLiteral("Imprimir"));
    auto* lq = new QVBoxLayout(pnlQtdMin);
    lq->addWidget(pgcQtdMin, 1);
    lq->addLayout(linhaDeBotoes({btnImprimeQtdMin}));
    // Expired lots.
    ghpVencidos = botao<QPushButton>(conteudo, "ghpVencidos", QString());
    pnlVencidos = componente<QFrame>(conteudo, "pnlVencidos");
    pgcVencidos = componente<QTabWidget>(pnlVencidos, "pgcVencidos");
    // Builds one page for either list. The widget parameters are references to pointers, so the
    // lambda assigns the window's own members directly and both pages share one layout.
    const auto pagina = [&](QTableView*& g, const char* nomeGrade, QLineEdit*& almox, const char* nomeAlmox, QLineEdit*& quant,
                            const char* nomeQuant, QPushButton*& marcar, QPushButton*& desmarcar, QPushButton*& zerar,
                            const char* nomeZerar, const QString& textoZerar) {
        auto* p = new QWidget;
        g = grade(p, nomeGrade);
        almox = leitura(p, nomeAlmox);
        quant = leitura(p, nomeQuant);
        // Both pages pass the same two names for these buttons, so the member pointers, not the
        // names, are what tells medicines from materials.
        marcar = botao<QPushButton>(p, "btnMarcar", QStringLiteral("Marcar Todos"));
        desmarcar = botao<QPushButton>(p, "btnDesmarcar", QStringLiteral("Desmarcar Todos"));
        zerar = botao<QPushButton>(p, nomeZerar, textoZerar);
        auto* l = new QVBoxLayout(p);
        l->addWidget(g, 1);
        auto* r = new QHBoxLayout;
        r->addWidget(almox, 1);
        r->addWidget(rotulo(QStringLiteral("Quant.:"), quant, p));
        r->addWidget(quant);
        r->addWidget(marcar);
        r->addWidget(desmarcar);
        r->addWidget(zerar);
        l->addLayout(r);
        return p;
    };
    pgcVencidos->addTab(pagina(grdMedic, "grdMedic", edtAlmoxMedic, "edtAlmoxMedic", edtQuantMedic, "edtQuantMedic", btnMarcarMed,
                               btnDesmarcarMed, btnZerarMed, "btnZerarMed", QStringLiteral("Zerar Medicam. Selecionados Vencidos")),
                        QStringLiteral("Medicamentos"));
    pgcVencidos->addTab(pagina(grdMater, "grdMater", edtAlmoxMater, "edtAlmoxMater", edtQuantMater, "edtQuantMater", btnMarcarMat,
                               btnDesmarcarMat, btnZerarMat, "btnZerarMat", QStringLiteral("Zerar Materiais Selecionados Vencidos")),
                        QStringLiteral("Materiais"));
    edtDiasMedic = leitura(pnlVencidos, "edtDiasMedic");
    edtDiasMater = leitura(pnlVencidos, "edtDiasMater");
    btnImprimeVencidos = botao<QPushButton>(pnlVencidos, "btnImprimeVencidos", QStringLiteral("Imprimir"));
    auto* lv = new QVBoxLayout(pnlVencidos);
    lv->addWidget(pgcVencidos, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(QStringLiteral("Dias Medicam.:"), edtDiasMedic, pnlVencidos));
    rodape->addWidget(edtDiasMedic);
    rodape->addWidget(rotulo(QStringLiteral("Dias Material.:"), edtDiasMater, pnlVencidos));
    rodape->addWidget(edtDiasMater);
    rodape->addStretch();
    rodape->addWidget(btnImprimeVencidos);
    lv->addLayout(rodape);

    for (QPushButton* h : {ghpQtdMin, ghpVencidos}) {
        h->setFlat(true);
        h->setCursor(Qt::PointingHandCursor);
        h->setFixedHeight(AlturaCabecalho);
        pinta(h, false);
    }
    coluna->addWidget(ghpQtdMin);
    coluna->addWidget(pnlQtdMin, 1);
    coluna->addWidget(ghpVencidos);
    coluna->addWidget(pnlVencidos, 1);
    // Both panels start closed, which is what the first click on a header relies on, as alterna
    // simply inverts the present state.
    pnlQtdMin->hide();
    pnlVencidos->hide();
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    rolagem->setFrameShape(QFrame::NoFrame);
    (new QVBoxLayout(this))->addWidget(rolagem);
    // Just tall enough for the two header buttons: 2 * 28 + 12 = 68 pixels. This is below the
    // limit of 200 in alterna, so the first header clicked makes the window grow.
    resize(700, 2 * AlturaCabecalho + 12);

    auto* mMedic = new TModeloVencidos(cdsMedic, this);
    auto* mMater = new TModeloVencidos(cdsMater, this);
    for (TDataSetModel* m : {static_cast<TDataSetModel*>(mMedic), static_cast<TDataSetModel*>(mMater)})
        m->SetColumns({QStringLiteral("ALMO"), QStringLiteral("COD"), QStringLiteral("NOMEABR"), QStringLiteral("LOTE"),
                       QStringLiteral("VALID"), QStringLiteral("QT"), QStringLiteral("DIAS"), QStringLiteral("SELECIONADO")});
    grdMedic->setModel(mMedic);
    grdMater->setModel(mMater);
    auto* qMedic = new TModeloQtdMin(cdsEstoqMedic, this);
    auto* qMat = new TModeloQtdMin(cdsEstoqMat, this);
    for (TDataSetModel* m : {static_cast<TDataSetModel*>(qMedic), static_cast<TDataSetModel*>(qMat)})
        m->SetColumns({QStringLiteral("Descricao"), QStringLiteral("QtMin"), QStringLiteral("QtEstoq")});
    grdEstoqMedic->setModel(qMedic);
    grdEstoqMat->setModel(qMat);

    connect(ghpVencidos, &QPushButton::clicked, this, &TfrmAvisos::ghpVencidosClick);
    connect(ghpQtdMin, &QPushButton::clicked, this, &TfrmAvisos::ghpQtdMinClick);
    connect(btnZerarMed, &QPushButton::clicked, this, &TfrmAvisos::btnZerarMedClick);
    connect(btnZerarMat, &QPushButton::clicked, this, &TfrmAvisos::btnZerarMatClick);
    connect(btnMarcarMed, &QPushButton::clicked, this, [this] { Marca(cdsMedic, QStringLiteral("S")); });
    connect(btnDesmarcarMed, &QPushButton::clicked, this, [this] { Marca(cdsMedic, QStringLiteral("N")); });
    connect(btnMarcarMat, &QPushButton::clicked, this, [this] { Marca(cdsMater, QStringLiteral("S")); });
    connect(btnDesmarcarMat, &QPushButton::clicked, this, [this] { Marca(cdsMater, QStringLiteral("N")); });
    connect(grdMedic, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // Column 7 is SELECIONADO, the last of the eight view columns. A double click elsewhere in
        // the row changes nothing.
        if (i.column() == 7) AlternaMarca(cdsMedic, i.row());
    });
    connect(grdMater, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() == 7) AlternaMarca(cdsMater, i.row());
    });
    connect(btnImprimeVencidos, &QPushButton::clicked, this, &TfrmAvisos::btnImprimeVencidosClick);
    connect(btnImprimeQtdMin, &QPushButton::clicked, this, &TfrmAvisos::btnImprimeQtdMinClick);
    // Each tick inverts the stored colour flag and paints the result, so a header is red for half
    // a second and grey for the next half.
    connect(tmrQtdMin, &QTimer::timeout, this, [this] { pinta(ghpQtdMin, m_corQtdMin = !m_corQtdMin); });
    connect(tmrVencidos, &QTimer::timeout, this, [this] { pinta(ghpVencidos, m_corVencidos = !m_corVencidos); });
    for (TClientDataSet* ds : {cdsMedic, cdsMater})
        connect(ds, &TClientDataSet::recordChanged, this, [this, ds] {
            QLineEdit* e = ds == cdsMedic ? edtAlmoxMedic : edtAlmoxMater;
            // Emptiness is tested first because an empty list has no current record to take the
            // warehouse name from; the field is then cleared rather than left with the name of an
            // earlier lot.
            e->setText(ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->AsString());
        });
}

// Sets the header's gradient from white to red or to grey. It touches neither the timers nor the
// colour flags, so stopping the blinking for good is up to the caller.
void TfrmAvisos::pinta(QPushButton* cabecalho, bool vermelho)
{
    const QString fim = vermelho ? QStringLiteral("red") : QStringLiteral("rgb(149,149,149)");
    cabecalho->setStyleSheet(QStringLiteral("QPushButton { border: none; font-weight: bold; background: qlineargradient(x1:0, y1:0, "
                                            "x2:1, y2:0, stop:0 white, stop:1 %1); }")
                                 .arg(fim));
}

bool TfrmAvisos::Piscando(const QPushButton* cabecalho) const
{
    // Any pointer other than ghpVencidos is answered with the low-stock timer.
    return cabecalho == ghpVencidos ? tmrVencidos->isActive() : tmrQtdMin->isActive();
}

// isVisibleTo asks whether the panel would show if this window were shown. It therefore gives the
// right state even before the window itself is on screen, where isVisible would be false for both
// panels.
bool TfrmAvisos::Aberta(const QFrame* painel) const { return painel->isVisibleTo(const_cast<TfrmAvisos*>(this)); }

QString TfrmAvisos::listaAlmoxarifados() { return TAjusteComum::ListaAlmoxarifados(); }

// ---------------------------------------------------------------- creation

TfrmAvisos* TfrmAvisos::Cria(bool vencidos, bool qtdMinima)
{
    // Created without a parent. The caller must place it in a container or show it, since it is
    // WA_DeleteOnClose that frees a window left on its own.
    auto* janela = new TfrmAvisos();
    janela->PreparaVencidos(vencidos);
    janela->PreparaQtdMin(qtdMinima);
    return janela;
}

bool TfrmAvisos::ExibeAvisos(bool vencidos, bool qtdMinima)
{
    // With neither notice wanted, no window is created and no query runs. The result is true here
    // too, so it does not tell whether anything was shown.
    if (!vencidos && !qtdMinima) return true;
    // A child of the main window like any other: it goes behind the window
    // being worked in and closes by its own frame.
    TfrmAvisos* janela = Cria(vencidos, qtdMinima);
    // Without a main window or an MDI area this step is skipped and the notices open as a separate
    // top-level window.
    if (QMdiArea* area = F_Halvero ? F_Halvero->MDIArea() : nullptr) {
        // A tool window's frame: its title and the close button.
        QMdiSubWindow* sub = area->addSubWindow(janela, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Closing the frame only hides it by default. With this attribute the frame is deleted,
        // and the notice window goes with it as its child.
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    TFuncaoConfig::MostraForm(janela);
    return true;
}

// ---------------------------------------------------------------- expired lots

QString TfrmAvisos::SQLVencidos(const QString& tabela)
{
    // A table name cannot be bound as a parameter, so it is joined into the text; the calls in
    // this unit pass only the fixed names ESTMED and ESTMAT. The warehouse list is bound as one
    // value, which F_RETORNA_LISTA turns into rows. It adds up quantities, not lots, and coalesce
    // turns the null sum of no rows into 0. A lot that expires today is not yet included.
    return QStringLiteral("select coalesce(sum(e.QT), 0) from ") + tabela
        + QStringLiteral(" e where e.QT > 0 and e.VALID < current_date and e.ALMO in (select OUT_INT from F_RETORNA_LISTA(?))");
}

void TfrmAvisos::PreparaVencidos(bool mostra)
{
    // An unwanted notice loses its header and with it the only way to open its panel, so the
    // settings and counts need not be read.
    ghpVencidos->setVisible(mostra);
    if (!mostra) return;
    // Kept in members because the list and the printed report use the same limits later. A change
    // in the settings is picked up only by a new window.
    m_diasMedic = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Valid_Medic"), 0);
    m_diasMater = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Valid_Mater"), 0);
    const auto vencido = [&](const QString& tabela, int dias) -> qint64 {
        // A limit below 1 switches the count off for that kind of product: it is reported as 0
        // without a query.
        if (dias < 1) return 0;
        return dmConexao->SQLConexao
            .selectValue(SQLVencidos(tabela), {listaAlmoxarifados()})
            .toLongLong();
    };
    const qint64 medic = vencido(QStringLiteral("ESTMED"), m_diasMedic);
    const qint64 mater = vencido(QStringLiteral("ESTMAT"), m_diasMater);
    ghpVencidos->setText(QString::number(medic) + QStringLiteral(" Medicamentos Vencidos / ") + QString::number(mater)
                         + QStringLiteral(" Materiais Vencidos."));
    pnlVencidos->hide();
    // One kind being above zero is enough to start the blinking.
    if (medic > 0 || mater > 0) tmrVencidos->start();
}

void TfrmAvisos::carregaVencidos()
{
    // Loads one list. Besides expired lots it takes those that will expire within the given days:
    // with a limit of 30, a lot expiring in 30 days is listed and one expiring in 31 is not. The
    // parameters are bound in the order of the question marks, days first and then the warehouse
    // list. The cast gives the first one a type for the date arithmetic.
    const auto carrega = [&](TClientDataSet* ds, const QString& tabela, const QString& produto, int dias) {
        const auto linhas = dmConexao->SQLConexao.select(
            QStringLiteral("select e.ALMO, a.NOME_ALMOXARIFADO, e.COD, p.NOMEABR, e.LOTE, e.VALID, e.QT, current_date - e.VALID from ")
                + tabela + QStringLiteral(" e join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = e.ALMO join ") + produto
                + QStringLiteral(" p on p.COD = e.COD where e.QT > 0 and e.VALID <= current_date + cast(? as integer) and e.ALMO in "
                                 "(select OUT_INT from F_RETORNA_LISTA(?)) order by e.VALID, p.NOMEABR"),
            {dias, listaAlmoxarifados()});
        ds->EmptyDataSet();
        for (const QVariantList& l : linhas) {
            ds->Append();
            // The query returns QT as column 6 and the day difference as column 7, while the data
            // set has DIAS at 6 and QT at 7, so these two are swapped on the way in.
            for (int i = 0; i < 8; ++i) ds->Fields().at(i)->SetValue(i == 6 ? l[7] : i == 7 ? l[6] : l[i]);
            // Expired lots come ready ticked, so the zeroing button acts on all of them unless the
            // user clears some. Lots still valid get an empty mark, which zera ignores.
            ds->SetValue(QStringLiteral("SELECIONADO"), l[7].toInt() > 0 ? QStringLiteral("S") : QString());
            ds->Post();
        }
        // Merging the log makes the loaded rows the starting state, so they do not remain as
        // pending inserts.
        ds->MergeChangeLog();
        ds->First();
    };
    carrega(cdsMedic, QStringLiteral("ESTMED"), QStringLiteral("MEDIC"), m_diasMedic);
    carrega(cdsMater, QStringLiteral("ESTMAT"), QStringLiteral("MATERIAL"), m_diasMater);
    edtDiasMedic->setText(QString::number(m_diasMedic));
    edtDiasMater->setText(QString::number(m_diasMater));
    // This is the number of lots listed, valid ones included, whereas the header sums quantities.
    // Two expired lots of 40 and 10 units count as 2 here and as 50 in the header.
    edtQuantMedic->setText(QString::number(cdsMedic->RecordCount()));
    edtQuantMater->setText(QString::number(cdsMater->RecordCount()));
}

// Shared by both headers. A click means the notice has been seen, so its blinking stops and the
// header is painted grey, whatever colour the last tick left. Nothing here starts the timer again.
void TfrmAvisos::alterna(QPushButton* cabecalho, QFrame* painel)
{
    (cabecalho == ghpVencidos ? tmrVencidos : tmrQtdMin)->stop();
    pinta(cabecalho, false);
    // Grows the window only while it is still in its collapsed size; a height of 200 or more that
    // the user has chosen is left alone. Closing a panel does not shrink it again.
    if (height() < 200) resize(width(), 638);
    painel->setVisible(!Aberta(painel));
}

void TfrmAvisos::ghpVencidosClick()
{
    alterna(ghpVencidos, pnlVencidos);
    // alterna has already switched the panel, so this tests the new state: a click that closed it
    // ends here. Each opening reads the lots again, which also ticks every expired lot afresh.
    if (!Aberta(pnlVencidos)) return;
    carregaVencidos();
    pgcVencidos->setCurrentIndex(0);
}

void TfrmAvisos::Marca(TClientDataSet* lista, const QString& valor)
{
    for (int r = 0; r < lista->RecordCount(); ++r) {
        // Lots not yet expired are passed over, so marking all cannot put a valid lot among those
        // to be zeroed.
        if (lista->RowValue(r, lista->FieldByName(QStringLiteral("DIAS"))->Index()).toInt() <= 0) continue;
        // Rows are counted from 0 and record numbers from 1. The cursor is left on the last lot
        // changed.
        lista->SetRecNo(r + 1);
        lista->Edit();
        lista->SetValue(QStringLiteral("SELECIONADO"), valor);
        lista->Post();
    }
    lista->MergeChangeLog();
}

void TfrmAvisos::AlternaMarca(TClientDataSet* lista, int linha)
{
    // Guards against a row outside the list before any value is read from it; the next test leaves
    // valid lots unmarked.
    if (linha < 0 || linha >= lista->RecordCount()) return;
    if (lista->RowValue(linha, lista->FieldByName(QStringLiteral("DIAS"))->Index()).toInt() <= 0) return;
    lista->SetRecNo(linha + 1);
    lista->Edit();
    lista->SetValue(QStringLiteral("SELECIONADO"),
                    lista->FieldByName(QStringLiteral("SELECIONADO"))->AsString() == QLatin1String("S") ? QStringLiteral("N")
                                                                                                       : QStringLiteral("S"));
    lista->Post();
    lista->MergeChangeLog();
}

// The number becomes TIPOEST in the adjustment, 1 for medicines and 0 for materials, and has to
// agree with the stock table passed beside it.
void TfrmAvisos::btnZerarMedClick() { zera(QStringLiteral("Medicamento"), 1, QStringLiteral("ESTMED"), cdsMedic); }
void TfrmAvisos::btnZerarMatClick() { zera(QStringLiteral("Material"), 0, QStringLiteral("ESTMAT"), cdsMater); }

// Takes the ticked, expired lots out of stock and records the adjustment. It works in three steps:
// confirm, copy the chosen lots out of the list, then write everything in one GravaMovimento call.
// Declining, having nothing ticked, or a failed write each end the method with the list as it was.
void TfrmAvisos::zera(const QString& substantivo, int tipoEst, const QString& tabela, TClientDataSet* lista)
{
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Zerar"),
                         QStringLiteral("Confirma Zeramento do Saldo de ") + substantivo + QStringLiteral(" Vencido ?"), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    struct Lote {
        int cod;
        QString lote;
        QDate valid;
        int qt;
    };
    // Groups the lots by warehouse because an adjustment header carries a single ALMO. Three lots
    // in warehouses 2, 2 and 5 give two headers with two and one lines, and a total of 3. QMap
    // keeps its keys sorted, so the codes are handed out in ascending warehouse order.
    QMap<int, QVector<Lote>> porAlmox;
    int total = 0;
    for (int r = 0; r < lista->RecordCount(); ++r) {
        const auto v = [&](const char* f) { return lista->RowValue(r, lista->FieldByName(QLatin1String(f))->Index()); };
        // Both conditions are checked again here rather than relying on the mark alone, so a lot
        // that has not expired cannot be zeroed.
        if (v("DIAS").toInt() <= 0 || v("SELECIONADO").toString() != QLatin1String("S")) continue;
        porAlmox[v("ALMO").toInt()].append({v("COD").toInt(), v("LOTE").toString(), v("VALID").toDate(), v("QT").toInt()});
        ++total;
    }
    // Stops before the transaction, so no adjustment without lines is written.
    if (total == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum ") + substantivo + QStringLiteral(" para zerar o saldo"));
        return;
    }
    QStringList codigos;
    try {
        const bool gravou = TFuncaoLocal::GravaMovimento(
            dmConexao->SQLConexao,
            [&](DbTransaction& tr, TPendingApply&) {
                // Cleared inside the callback, so the list holds only the codes of this run even
                // if the callback were to be run more than once.
                codigos.clear();
                for (auto it = porAlmox.cbegin(); it != porAlmox.cend(); ++it) {
                    // The adjustment takes its code from the generator, as every other one does.
                    const qint64 cod = tr.nextGeneratorValue(QStringLiteral("GEN_MVESTOQUE"));
                    codigos << QString::number(cod);
                    TAjusteComum::Executa(tr,
                                          QStringLiteral("insert into MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, OBS, ALMO, EXC, RLBK, IP, "
                                                         "USUARIO_COD) values (?, current_date, ?, 0, ?, ?, 0, 0, '', ?)"),
                                          {cod, tipoEst, QStringLiteral("Exclusão feita pela Tela de ") + substantivo + QStringLiteral(" Vencido."),
                                           it.key(), TAjusteComum::Usuario()});
                    for (const Lote& l : it.value()) {
                        // The row is found by product, lot, warehouse and expiry date together, as
                        // the same lot number may be in stock in more than one warehouse. The
                        // amount taken off is the quantity copied from the list, the same figure
                        // the adjustment line records.
                        TAjusteComum::Executa(tr,
                                              QStringLiteral("update ") + tabela
                                                  + QStringLiteral(" set QT = QT - ? where COD = ? and LOTE = ? and ALMO = ? and VALID = ?"),
                                              {l.qt, l.cod, l.lote, it.key(), l.valid});
                        const QString q = QString::number(l.qt);
                        // Detail line under the header's code. QUANT and QTDORIG both get the
                        // whole quantity, as the lot is taken out entirely; for 12 units the
                        // description reads "12 menos 12 ficou ZERO ".
                        TAjusteComum::Executa(tr,
                                              QStringLiteral("insert into MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, DESCRICAO, QUANT, QTDORIG, "
                                                             "EXC, IP, VENCIDO, USUARIO_COD) values (?, ?, ?, ?, ?, ?, ?, 0, '', 'S', ?)"),
                                              {cod, l.cod, l.lote, l.valid, q + QStringLiteral(" menos ") + q + QStringLiteral(" ficou ZERO "),
                                               l.qt, l.qt, TAjusteComum::Usuario()});
                    }
                }
            },
            QStringLiteral("Não foi possível zerar os saldos. \r\nDois usuários tentaram atualizar o saldo do mesmo ")
                + substantivo.toLower() + QStringLiteral(".\r\nTente novamente."));
        // Without a successful write no adjustment codes may be announced, so the messages and the
        // reload below are skipped.
        if (!gravou) return;
    } catch (const EAbort&) {
        return;
    } catch (const std::exception&) {
        // Told by the statement that failed; the zeroing left nothing behind.
        return;
    }
    TFuncaoGeral::Mensagem(QString::number(total) + QLatin1Char(' ') + substantivo + QStringLiteral("(s) foram zerados"));
    TFuncaoGeral::Mensagem(QStringLiteral("Foram gerados os seguintes ajustes (Farmácia / Ajuste).: ") + codigos.join(QStringLiteral(", "))
                           + QStringLiteral(", "));
    // The query asks for QT above 0, so lots brought to zero drop out of the list on this reload.
    carregaVencidos();
}

// ---------------------------------------------------------------- low stock

void TfrmAvisos::PreparaQtdMin(bool mostra)
{
    ghpQtdMin->setVisible(mostra);
    if (!mostra) return;
    DbConnection& db = dmConexao->SQLConexao;
    // The views hold the products below their minimum, so counting their rows is enough for the
    // header; the detail is left until the panel is opened.
    const int medic = db.selectValue(QStringLiteral("select count(*) from VW_QT_MIN_MEDICAMENTO")).toInt();
    const int mater = db.selectValue(QStringLiteral("select count(*) from VW_QT_MIN_MATERIAIS")).toInt();
    ghpQtdMin->setText(QString::number(medic) + QStringLiteral(" Medicamentos / ") + QString::number(mater)
                       + QStringLiteral(" Materias com Estoque Abaixo do Minimo."));
    pnlQtdMin->hide();
    if (medic + mater > 0) tmrQtdMin->start();
}

// Turns the query's flat rows into the grid's blocks: for each change of product code a blank
// line, a heading with code, name and unit, then a line per warehouse and finally a total. The
// flag selects view, product table and stock table together, so the three cannot get mixed.
void TfrmAvisos::montaQtdMin(bool medicamento, TClientDataSet* lista)
{
    const QString visao = medicamento ? QStringLiteral("VW_QT_MIN_MEDICAMENTO") : QStringLiteral("VW_QT_MIN_MATERIAIS");
    const QString produto = medicamento ? QStringLiteral("MEDIC") : QStringLiteral("MATERIAL");
    const QString saldo = medicamento ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT");
    // The sum adds up a product's lots within one warehouse. The left joins keep a product that
    // has no stock rows at all: it appears once, with a null warehouse and a balance of 0, instead
    // of vanishing from the very list that should report it.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select v.COD, p.NOMEABR, v.QTMIN, v.QT, u.NOME_UNIDADES, e.ALMO, a.NOME_ALMOXARIFADO, "
                       "coalesce(sum(e.QT), 0) from ")
        + visao + QStringLiteral(" v join ") + produto
        + QStringLiteral(" p on p.COD = v.COD left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = v.COD_UNID_MEDIDA left join ") + saldo
        + QStringLiteral(" e on e.COD = v.COD left join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = e.ALMO "
                         "group by v.COD, p.NOMEABR, v.QTMIN, v.QT, u.NOME_UNIDADES, e.ALMO, a.NOME_ALMOXARIFADO "
                         "order by p.NOMEABR, e.ALMO"));
    lista->EmptyDataSet();
    const auto linha = [&](const QString& descricao, const QVariant& qtMin, const QString& qtEstoq, int tipo) {
        lista->Append();
        // The text is cut to 60 characters, the size of the Descricao field.
        lista->SetValue(QStringLiteral("Descricao"), descricao.left(60));
        lista->SetValue(QStringLiteral("QtMin"), qtMin);
        lista->SetValue(QStringLiteral("QtEstoq"), qtEstoq);
        lista->SetValue(QStringLiteral("TipoInform"), tipo);
        lista->Post();
    };
    int anterior = -1;
    QVariant minimo, totalEstoque;
    for (const QVariantList& l : linhas) {
        if (l[0].toInt() != anterior) {
            // A change of code first closes the block before it, using the minimum and stock saved
            // from that product. For the first product the list is still empty, so no total is
            // written. The blank separator that follows is of type 0 too and is therefore green
            // like the heading.
            if (lista->RecordCount() > 0) linha(QStringLiteral("          TOTAL"), minimo, totalEstoque.toString(), 2);
            linha(QString(), QVariant(), QString(), 0);
            // The code is right-aligned in 8 places so that names line up: 123 becomes five
            // spaces, 123, then " - " and the name.
            linha(QStringLiteral("%1").arg(l[0].toInt(), 8) + QStringLiteral(" - ") + l[1].toString(), QVariant(), l[4].toString(), 0);
            anterior = l[0].toInt();
            // Minimum and overall stock come from the view and are the same on each row of a
            // product, so they are saved once and shown when the block closes. The total is thus
            // the view's figure, not a sum of the warehouse lines.
            minimo = l[2];
            totalEstoque = l[3];
        }
        // A null warehouse is padded to 8 blanks instead of being printed as code 0, which keeps
        // the column aligned for a product without stock.
        linha(QStringLiteral("%1").arg(l[5].isNull() ? QString() : l[5].toString(), 8) + QStringLiteral(" - ") + l[6].toString(),
              QVariant(), l[7].toString(), 1);
    }
    // The loop closes a block only when another one begins, so the last needs its total here. With
    // no products the list is empty and none is added.
    if (lista->RecordCount() > 1) linha(QStringLiteral("          TOTAL"), minimo, totalEstoque.toString(), 2);
    lista->MergeChangeLog();
    lista->First();
}

void TfrmAvisos::ghpQtdMinClick()
{
    alterna(ghpQtdMin, pnlQtdMin);
    // The lists are built once per window. Closing and reopening the panel shows the same figures,
    // while the printed report queries the database again.
    if (!Aberta(pnlQtdMin) || m_qtdMinMontada) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    montaQtdMin(true, cdsEstoqMedic);
    montaQtdMin(false, cdsEstoqMat);
    QApplication::restoreOverrideCursor();
    // Set only after both lists are built, so a failure on the way leaves them to be built at the
    // next opening.
    m_qtdMinMontada = true;
    pgcQtdMin->setCurrentIndex(0);
}

// ---------------------------------------------------------------- reports

void TfrmAvisos::btnImprimeVencidosClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TListaRelatorio r;
    r.Titulo = QStringLiteral("Relatório Vencimentos de Materiais e Medicamentos");
    r.Grupo = QStringLiteral("Tipo: ");
    r.RodapeGrupo = QStringLiteral("Quantidade: ");
    r.Colunas = {{QStringLiteral("Tipo"), 0},         {QStringLiteral("Almoxarifado"), 45}, {QStringLiteral("Código"), 15, true},
                 {QStringLiteral("Nome"), 70},         {QStringLiteral("Estoque"), 18, true}, {QStringLiteral("Validade"), 20},
                 {QStringLiteral("Lote"), 20}};
    // Unlike the grid, this puts both kinds in one result, so it needs a type column; 'Material
    // ' is padded to the 11 characters of 'Medicamento' to give both halves the same width. The
    // rows are sorted by type, expiry date and name.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select 'Material   ' as TIPO, a.NOME_ALMOXARIFADO, e.COD, p.NOMEABR, cast(e.QT as integer), e.VALID, e.LOTE "
                       "from ESTMAT e join MATERIAL p on p.COD = e.COD join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = e.ALMO "
                       "where e.QT > 0 and e.VALID <= current_date + cast(? as integer) "
                       "union all select 'Medicamento', a.NOME_ALMOXARIFADO, e.COD, p.NOMEABR, cast(e.QT as integer), e.VALID, e.LOTE "
                       "from ESTMED e join MEDIC p on p.COD = e.COD join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = e.ALMO "
                       "where e.QT > 0 and e.VALID <= current_date + cast(? as integer) order by 1, 6, 4"),
        {m_diasMater, m_diasMedic});
    for (const QVariantList& l : linhas) r.Linhas.append({l[0], l[1], l[2], l[3], l[4], l[5].toDate().toString(Formato), l[6]});
    // The normal cursor comes back before the preview opens, so the user does not work in it under
    // an hourglass.
    QApplication::restoreOverrideCursor();
    TAjusteRelatorios::Visualiza(r);
}

void TfrmAvisos::btnImprimeQtdMinClick()
{
    TListaRelatorio r;
    r.Titulo = QStringLiteral("Estoque Abaixo do Mínimo");
    r.Grupo = QStringLiteral("Tipo: ");
    r.Colunas = {{QStringLiteral("Tipo"), 0},
                 {QStringLiteral("Produto"), 70},
                 {QStringLiteral("Unidade"), 22},
                 {QStringLiteral("Almox."), 12, true},
                 {QStringLiteral("Almoxarifado"), 40},
                 {QStringLiteral("Saldo"), 16, true}};
    // Medicines are added first and materials second, and the report shows them in one list, with
    // the type in the first column.
    for (const bool med : {true, false}) {
        const auto linhas = dmConexao->SQLConexao.select(
            QStringLiteral("select p.NOMEABR, u.NOME_UNIDADES, e.ALMO, a.NOME_ALMOXARIFADO, coalesce(sum(e.QT), 0), v.QTMIN, v.QT, "
                           "v.COD from ")
            + (med ? QStringLiteral("VW_QT_MIN_MEDICAMENTO v join MEDIC p on p.COD = v.COD left join ESTMED e on e.COD = v.COD")
                   : QStringLiteral("VW_QT_MIN_MATERIAIS v join MATERIAL p on p.COD = v.COD left join ESTMAT e on e.COD = v.COD"))
            + QStringLiteral(" left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = v.COD_UNID_MEDIDA left join ALMOXARIFADOS a on "
                             "a.CODI_ALMOXARIFADO = e.ALMO group by p.NOMEABR, v.COD, u.NOME_UNIDADES, e.ALMO, a.NOME_ALMOXARIFADO, "
                             "v.QTMIN, v.QT order by p.NOMEABR, v.COD, e.ALMO"));
        const QString tipo = med ? QStringLiteral(" Medicamento") : QStringLiteral("Material");
        // A product by its code: two of one name are two products, each with its line.
        QVariant anterior;
        QVariantList fecho;
        for (const QVariantList& l : linhas) {
            if (!fecho.isEmpty() && anterior != l[7]) r.Linhas.append(fecho);
            anterior = l[7];
            r.Linhas.append({tipo, l[0], l[1], l[2], l[3], l[4]});
            // Rebuilt on each row, but the minimum and current stock are the same for all rows of
            // a product, so only the last copy is printed. The empty values fill the other
            // columns, so that it has six cells like an ordinary line.
            fecho = {tipo, QStringLiteral("Quantidade minima: ") + l[5].toString() + QStringLiteral("   Estoque atual: ") + l[6].toString(),
                     QString(), QVariant(), QString(), QVariant()};
        }
        // Writes the closing line of the last product. fecho is local to the loop body, so the
        // materials pass starts without a leftover from the medicines.
        if (!fecho.isEmpty()) r.Linhas.append(fecho);
    }
    TAjusteRelatorios::Visualiza(r);
}
