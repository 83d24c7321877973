/*
 * Finds orphan values in a Firebird database: values in a column of one table that have no match
 * in the single-column primary key of another. FormShow reads the table names from the system
 * catalogue into two lists, which fill the grids and which the search boxes filter. Moving through
 * the grids copies the chosen table and column names into four read-only edits, and these edits
 * are the input of the check. The check button stays disabled until an access code has been
 * accepted. The query then lists the distinct orphan values, and nothing in the database is
 * changed.
 */
#include "UIntegridadeBanco.h"

#include "ClassRegistry.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmIntegridadeBanco);

namespace {

// Builds a grid for picking one whole row, with no editing in place, so that the current row alone
// tells what is chosen. The column count comes from the titles, and the last column takes the
// spare width.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = componente<QTableWidget>(pai, nome);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Quotes a name for use as a SQL identifier, since names cannot be bound as parameters. Inner
// quotes are doubled, so A"B becomes "A""B". A quoted name is case sensitive in Firebird, so it
// must be spelled as the catalogue stores it.
QString identificador(const QString& nome)
{
    QString n = nome.trimmed();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Text of the current row. With no current row (-1) or no item in the cell it gives an empty
// string, which the scroll handlers take as "nothing chosen".
QString celula(QTableWidget* g, int coluna = 0)
{
    const int r = g->currentRow();
    QTableWidgetItem* i = r >= 0 ? g->item(r, coluna) : nullptr;
    return i ? i->text() : QString();
}

// Needs dmConexao to be set. FormShow tests it before its first query, and the other queries need
// a table name that comes from the lists filled there.
DbConnection& conexao() { return dmConexao->SQLConexao; }

} // namespace

// Names of the two local settings that hold access codes; edtSenhaExit accepts a match with
// either.
QStringList TfrmIntegridadeBanco::ChavesCodigoAcesso()
{
    return {QStringLiteral("codigo_integridade_1"), QStringLiteral("codigo_integridade_2")};
}

TfrmIntegridadeBanco::TfrmIntegridadeBanco(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmIntegridadeBanco"));
    setWindowTitle(QStringLiteral("Testa Integridade do Banco de Dados"));
    resize(900, 600);
    lblForeign = componente<QLabel>(this, "lblForeign");
    lblCampos = componente<QLabel>(this, "lblCampos");
    lblPrimary = componente<QLabel>(this, "lblPrimary");
    lblOrfaos = componente<QLabel>(this, "lblOrfaos");
    grdForeign = grade(this, "grdForeign", {QStringLiteral("Tabela")});
    grdCampos = grade(this, "grdCampos", {QStringLiteral("Campo"), QStringLiteral("Posicao"), QStringLiteral("Descricao")});
    grdPrimary = grade(this, "grdPrimary", {QStringLiteral("Tabela")});
    grdOrfaos = grade(this, "grdOrfaos", {QStringLiteral("Valor")});
    edtPesqForeign = componente<QLineEdit>(this, "edtPesqForeign");
    edtPesqPrimary = componente<QLineEdit>(this, "edtPesqPrimary");
    edtTabelaFK = componente<QLineEdit>(this, "edtTabelaFK");
    edtCampoFK = componente<QLineEdit>(this, "edtCampoFK");
    edtTabelaPK = componente<QLineEdit>(this, "edtTabelaPK");
    edtCampoPK = componente<QLineEdit>(this, "edtCampoPK");
    // Filled from the grids alone, so the names that go into the check's SQL come from the
    // catalogue.
    for (QLineEdit* e : {edtTabelaFK, edtCampoFK, edtTabelaPK, edtCampoPK}) e->setReadOnly(true);
    edtSenha = componente<QLineEdit>(this, "edtSenha");
    edtSenha->setEchoMode(QLineEdit::Password);
    btnConsiste = botao<QPushButton>(this, "btnConsiste", QStringLiteral("Consistir"));
    // Enabled by edtSenhaExit once a code matches.
    btnConsiste->setEnabled(false);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(lblForeign, 0, 0);
    g->addWidget(lblCampos, 0, 1);
    g->addWidget(lblPrimary, 0, 2);
    g->addWidget(grdForeign, 1, 0);
    g->addWidget(grdCampos, 1, 1);
    g->addWidget(grdPrimary, 1, 2);
    auto* pf = new QHBoxLayout;
    pf->addWidget(rotulo(QStringLiteral("Pesq.FK.:"), edtPesqForeign, this));
    pf->addWidget(edtPesqForeign);
    g->addLayout(pf, 2, 0);
    auto* pp = new QHBoxLayout;
    pp->addWidget(rotulo(QStringLiteral("Pesq.PK.:"), edtPesqPrimary, this));
    pp->addWidget(edtPesqPrimary);
    g->addLayout(pp, 2, 2);
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(edtTabelaFK);
    escolha->addWidget(rotulo(QStringLiteral("FK.:"), edtCampoFK, this));
    escolha->addWidget(edtCampoFK);
    escolha->addWidget(edtTabelaPK);
    escolha->addWidget(rotulo(QStringLiteral("PK.:"), edtCampoPK, this));
    escolha->addWidget(edtCampoPK);
    auto* acesso = new QHBoxLayout;
    acesso->addWidget(rotulo(QStringLiteral("Senha.:"), edtSenha, this));
    acesso->addWidget(edtSenha);
    acesso->addStretch();
    acesso->addWidget(btnConsiste);
    acesso->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    // Stretch 2 here against 1 for the orphans grid: the upper grids get about two thirds of the
    // spare height.
    l->addLayout(g, 2);
    l->addLayout(escolha);
    l->addLayout(acesso);
    l->addWidget(lblOrfaos);
    l->addWidget(grdOrfaos, 1);

    // currentCellChanged follows the keyboard as well as the mouse, so the dependent fields keep
    // up with either.
    connect(grdForeign, &QTableWidget::currentCellChanged, this, [this] { cdsForeignAfterScroll(); });
    connect(grdCampos, &QTableWidget::currentCellChanged, this, [this] { cdsCamposAfterScroll(); });
    connect(grdPrimary, &QTableWidget::currentCellChanged, this, [this] { cdsPrimaryAfterScroll(); });
    connect(edtPesqForeign, &QLineEdit::textChanged, this, [this] { edtPesqForeignChange(); });
    connect(edtPesqPrimary, &QLineEdit::textChanged, this, [this] { edtPesqPrimaryChange(); });
    connect(edtSenha, &QLineEdit::editingFinished, this, [this] { edtSenhaExit(); });
    connect(btnConsiste, &QPushButton::clicked, this, [this] { btnConsisteClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
}

void TfrmIntegridadeBanco::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    for (QLineEdit* e : {edtPesqForeign, edtPesqPrimary, edtTabelaFK, edtCampoFK, edtTabelaPK, edtCampoPK}) {
        // Cleared silently, so the search handlers do not run while the lists are about to be
        // rebuilt.
        const QSignalBlocker b(e);
        e->clear();
    }
    // The loops below append, so without this a second showing of the form would list each table
    // twice.
    m_foreign.clear();
    m_primary.clear();
    if (!dmConexao) return;
    // Flag 0 leaves out the system relations; views are in this catalogue table too and so are
    // listed. TRIM removes the blank padding of the catalogue's names, which would spoil the later
    // comparisons.
    for (const QVariantList& r : conexao().select(QStringLiteral(
             "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY RDB$RELATION_NAME")))
        m_foreign << r.value(0).toString();
    // A key's index has one segment for each column, so COUNT(*) = 1 keeps the tables whose key is
    // a single column. A key on two columns gives two segments and its table is left out, because
    // the check joins on one column.
    for (const QVariantList& r : conexao().select(QStringLiteral(
             "SELECT TRIM(RC.RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
             "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
             "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
             "GROUP BY RC.RDB$RELATION_NAME HAVING COUNT(*) = 1 ORDER BY RC.RDB$RELATION_NAME")))
        m_primary << r.value(0).toString();
    preencheTabelas(grdForeign, m_foreign, lblForeign, QStringLiteral("Tabela da FK"));
    preencheTabelas(grdPrimary, m_primary, lblPrimary, QStringLiteral("Tabela da PK"));
    lblOrfaos->setText(QStringLiteral("Registros Orfãos (0)"));
}

// Refills a grid and puts the row count in its title, as in "Tabela da FK (12)". Signals are
// blocked because changing the rows can move the current cell, and each move would run the scroll
// handler and its query. The edits therefore keep the last choice until the user moves to another
// row.
void TfrmIntegridadeBanco::preencheTabelas(QTableWidget* g, const QStringList& nomes, QLabel* rotuloGrade, const QString& titulo)
{
    const QSignalBlocker b(g);
    g->setRowCount(int(nomes.size()));
    for (int i = 0; i < nomes.size(); ++i) g->setItem(i, 0, new QTableWidgetItem(nomes[i]));
    rotuloGrade->setText(QStringLiteral("%1 (%2)").arg(titulo).arg(nomes.size()));
}

// Shows the columns of the chosen table. The former column is cleared at once, as it belonged to
// the previous table, and the blocked refill leaves it empty until the current cell of the column
// grid changes. With no table chosen no query runs and the grid is emptied.
void TfrmIntegridadeBanco::cdsForeignAfterScroll()
{
    const QString tabela = celula(grdForeign).trimmed();
    edtTabelaFK->setText(tabela);
    edtCampoFK->clear();
    const auto campos = tabela.isEmpty() ? QVector<QVariantList>()
                                         : conexao().select(QStringLiteral(
                                                                "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_POSITION, RDB$DESCRIPTION "
                                                                "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$SYSTEM_FLAG = 0 "
                                                                "ORDER BY RDB$FIELD_POSITION, RDB$FIELD_NAME"),
                                                            {tabela});
    {
        const QSignalBlocker b(grdCampos);
        grdCampos->setRowCount(int(campos.size()));
        for (int i = 0; i < campos.size(); ++i)
            for (int c = 0; c < 3; ++c) grdCampos->setItem(i, c, new QTableWidgetItem(campos[i].value(c).toString()));
    }
    lblCampos->setText(QStringLiteral("Campos da FK (%1)").arg(campos.size()));
}

void TfrmIntegridadeBanco::cdsCamposAfterScroll() { edtCampoFK->setText(celula(grdCampos).trimmed()); }

void TfrmIntegridadeBanco::cdsPrimaryAfterScroll()
{
    const QString tabela = celula(grdPrimary).trimmed();
    edtTabelaPK->setText(tabela);
    // Position 0 is the first segment of the key's index, and as the list holds only single-column
    // keys, it is the whole key.
    edtCampoPK->setText(tabela.isEmpty() ? QString()
                                         : conexao()
                                               .selectValue(QStringLiteral(
                                                                "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                                                                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                                                "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = ? "
                                                                "AND S.RDB$FIELD_POSITION = 0"),
                                                            {tabela})
                                               .toString());
}

// Filters from the full list, not from the rows on show, so deleting a letter widens the result
// again. One letter restores the whole list; from two on, names containing the text remain,
// whatever the case. With CLIENTE and ITEM, "i" shows both and "it" shows ITEM.
void TfrmIntegridadeBanco::filtra(QLineEdit* pesquisa, QTableWidget* g, const QStringList& todos, QLabel* rotuloGrade, const QString& titulo)
{
    const QString texto = pesquisa->text().toUpper();
    if (texto.isEmpty()) return;   // emptied: the list stays as it is
    if (texto.size() == 1) {
        preencheTabelas(g, todos, rotuloGrade, titulo);
        return;
    }
    QStringList nomes;
    for (const QString& n : todos)
        if (n.toUpper().contains(texto)) nomes << n;
    preencheTabelas(g, nomes, rotuloGrade, titulo);
}

void TfrmIntegridadeBanco::edtPesqForeignChange()
{
    filtra(edtPesqForeign, grdForeign, m_foreign, lblForeign, QStringLiteral("Tabela da FK"));
}

void TfrmIntegridadeBanco::edtPesqPrimaryChange()
{
    filtra(edtPesqPrimary, grdPrimary, m_primary, lblPrimary, QStringLiteral("Tabela da PK"));
}

// Runs when the edit is left or Enter is pressed. The text must equal one of the stored codes
// exactly, case included.
void TfrmIntegridadeBanco::edtSenhaExit()
{
    const QString digitado = edtSenha->text();
    bool certo = false;
    for (const QString& chave : ChavesCodigoAcesso()) {
        const QString codigo = TConfigLocal::Value(chave);
        // An unset code is skipped, otherwise an empty entry would match it.
        if (!codigo.isEmpty() && codigo == digitado) certo = true;
    }
    if (!certo) {
        TFuncaoGeral::Mensagem(QStringLiteral("Senha incorreta"));
        return;
    }
    btnConsiste->setEnabled(true);
}

void TfrmIntegridadeBanco::btnConsisteClick()
{
    // The names as the catalogue lists gave them, never typed.
    const QString tabelaFK = edtTabelaFK->text(), campoFK = edtCampoFK->text();
    const QString tabelaPK = edtTabelaPK->text(), campoPK = edtCampoPK->text();
    // Also catches the case where neither table has been chosen, as two empty names compare equal.
    if (tabelaFK.compare(tabelaPK, Qt::CaseInsensitive) == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecionar tabelas diferentes"));
        return;
    }
    // Tested against the full lists, so a table that the current search hides is still accepted.
    if (campoFK.isEmpty() || campoPK.isEmpty() || !m_foreign.contains(tabelaFK) || !m_primary.contains(tabelaPK)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primary Key não encontrada"));
        return;
    }
    // The outer join keeps the rows without a partner, and DISTINCT gives each value once. With 1,
    // 1, 7 and 9 in the column and keys 1 to 5, the result is 7 and 9. The four names go in
    // through one arg call, which substitutes them in a single pass, so a "%" inside a name is not
    // taken for a placeholder.
    const QString sql = QStringLiteral("SELECT DISTINCT F.%1 FROM %2 F LEFT JOIN %3 P ON P.%4 = F.%1 WHERE P.%4 IS NULL ORDER BY 1")
                            .arg(identificador(campoFK), identificador(tabelaFK), identificador(tabelaPK), identificador(campoPK));
    const auto linhas = conexao().select(sql);
    grdOrfaos->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        // A null in the column equals no key, so it comes back from the join as well; it appears
        // as a blank row and is included in the total.
        auto* item = new QTableWidgetItem(linhas[i].value(0).isNull() ? QString() : linhas[i].value(0).toString());
        item->setTextAlignment(Qt::AlignCenter);
        grdOrfaos->setItem(i, 0, item);
    }
    lblOrfaos->setText(QStringLiteral("Registros Orfãos (%1)").arg(linhas.size()));
    if (linhas.isEmpty()) TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma inconsistência encontrada - ") + btnConsiste->toolTip());
}

void TfrmIntegridadeBanco::btnFecharClick() { close(); }
