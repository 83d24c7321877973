/*
 * Loads the rows of a SELECT into a table as text and returns one column of the row the user
 * picks. Abre fills the grid and the list of column names, which sorting, typing and choosing all
 * rely on afterwards. The window title doubles as the buffer for the typed text, so whatever
 * resets the title also restarts the search. Resultado is emptied on each load and written only
 * when a row is chosen.
 */
#include "UPesquisaGerador.h"

#include "Db.h"
#include "Dialogs.h"
#include "ReportModel.h"
#include "UGenerator.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Digita takes the typed text from after the first dash, so the prefix must end in its only dash.
const QString Titulo = QStringLiteral("Pesquisa-");
}

TfrmPesquisaGerador::TfrmPesquisaGerador(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(QStringLiteral("frmPesquisaGerador"));
    setWindowTitle(Titulo);
    grid = new QTableWidget(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees keys before the table does; otherwise the table would use typed letters for
    // its own keyboard search.
    grid->installEventFilter(this);
    lblAjuda = new QLabel(QStringLiteral("* Clique no título da coluna para pesquisar.   "
                                         " Para confirmar a seleção pressione ENTER ou dê um clique-duplo."),
                          this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grid);
    v->addWidget(lblAjuda);
    resize(560, 420);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmPesquisaGerador::OrdenaPor);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TfrmPesquisaGerador::Escolhe);
}

bool TfrmPesquisaGerador::Abre(const QString& retorno, const QString& select)
{
    Resultado.clear();
    m_retorno = retorno;
    m_ordem = -1;
    setWindowTitle(Titulo);
    grid->clear();
    grid->setRowCount(0);
    if (select.trimmed().isEmpty()) return false;
    // Rows are gathered before the grid is filled, so an error halfway through the fetch leaves it
    // empty rather than partly loaded.
    QVector<QVariantList> linhas;
    try {
        // The user's SELECT runs as written, in a read-only transaction.
        auto tx = m_gerador.SQLConnection().startReadTransaction();
        DbStatement st(*tx, select, false);
        st.open();
        m_campos.clear();
        for (const DbColumn& c : st.columns()) m_campos << c.name;
        while (st.fetch()) linhas << st.row();
    } catch (const DbError&) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("SQL de pesquisa incorreto.\n") + select);
        return false;
    }
    grid->setColumnCount(int(m_campos.size()));
    QStringList titulos;
    // Until a column is sorted, the star marks the return column: for "cod" over COD and NOME the
    // titles are "* cod" and "NOME".
    for (const QString& c : m_campos)
        titulos << (c.compare(retorno.toUpper(), Qt::CaseInsensitive) == 0 ? QStringLiteral("* ") + retorno : c);
    grid->setHorizontalHeaderLabels(titulos);
    grid->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < m_campos.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(TReportFormat::autoText(linhas[r].value(c))));
    // Makes Enter work at once on the first row; with no rows the current row stays -1.
    if (!linhas.isEmpty()) grid->setCurrentCell(0, 0);
    return true;
}

QString TfrmPesquisaGerador::Pesquisa(const QString& retorno, const QString& select)
{
    // The dialog's result code isn't needed: after a cancel Resultado is still empty from Abre.
    if (!Abre(retorno, select)) return QString();
    if (Exibe)
        Exibe(*this);
    else
        exec();
    return Resultado;
}

void TfrmPesquisaGerador::OrdenaPor(int coluna)
{
    m_ordem = coluna;
    grid->sortItems(coluna);
    // Titles are rebuilt from m_campos, so the star moves to the sorted column instead of piling
    // up.
    QStringList titulos;
    for (int c = 0; c < m_campos.size(); ++c) titulos << (c == coluna ? QStringLiteral("* ") + m_campos[c] : m_campos[c]);
    grid->setHorizontalHeaderLabels(titulos);
    setWindowTitle(Titulo);
}

void TfrmPesquisaGerador::Digita(const QString& texto)
{
    if (texto == QLatin1String("\b")) {
        // At the bare prefix there is nothing typed to remove, so backspace stops there.
        if (windowTitle() != Titulo) setWindowTitle(windowTitle().chopped(1));
    } else {
        setWindowTitle(windowTitle() + texto);
    }
    // With no sort column yet, the text gathers in the title but the grid stays put.
    if (m_ordem < 0) return;
    // "Pesquisa-ma" gives "ma"; a dash typed by the user is kept, as only the first one is looked
    // for.
    const QString procurado = windowTitle().mid(windowTitle().indexOf(QLatin1Char('-')) + 1);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, m_ordem)->text().startsWith(procurado, Qt::CaseInsensitive)) {
            grid->setCurrentCell(r, m_ordem);
            return;
        }
}

// Finds the return column by name, ignoring case. With no current row or no such column the window
// still closes as accepted, with Resultado empty.
void TfrmPesquisaGerador::Escolhe()
{
    const int r = grid->currentRow();
    const int c = [&] {
        for (int i = 0; i < m_campos.size(); ++i)
            if (m_campos[i].compare(m_retorno, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }();
    if (r >= 0 && c >= 0) Resultado = grid->item(r, c)->text();
    accept();
}

void TfrmPesquisaGerador::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Escolhe();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmPesquisaGerador::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Escolhe();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Backspace carries a non-printing text, so it needs its own case ahead of the isPrint
        // test; arrows carry none and go on to the table.
        if (k->key() == Qt::Key_Backspace) {
            Digita(QStringLiteral("\b"));
            return true;
        }
        if (!k->text().isEmpty() && k->text()[0].isPrint()) {
            Digita(k->text());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
