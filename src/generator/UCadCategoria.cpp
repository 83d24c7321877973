/*
 * Lists the categories and lets the user create, change and delete them. Carrega reads the table
 * into m_cats and refills the list and the parent combo; Mostra copies one entry into the edits.
 * Two fields hold the mode: m_novo with a drawn code means creating, m_atual with a row index
 * means editing, and Salva picks INSERT or UPDATE from them. After a save or a deletion the table
 * is read again, so the screen follows the database.
 */
#include "UCadCategoria.h"

#include "Db.h"
#include "Dialogs.h"
#include "UGenerator.h"
#include "fFuncao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCadCategoria::TfrmCadCategoria(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(QStringLiteral("frmCadCategoria"));
    setWindowTitle(QStringLiteral("Categorias"));
    lstCategorias = new QListWidget(this);
    edtNome = new QLineEdit(this);
    edtNome->setMaxLength(100);
    edtTexto = new QLineEdit(this);
    edtTexto->setMaxLength(200);
    cbPai = new QComboBox(this);
    btnNovo = new QPushButton(QStringLiteral("Novo"), this);
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome"), edtNome);
    form->addRow(QStringLiteral("Texto"), edtTexto);
    form->addRow(QStringLiteral("Pai"), cbPai);
    form->addRow(new QLabel(QStringLiteral("Atalhos:"), this), new QLabel(QStringLiteral("Salvar Categoria: CTRL+S"), this));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnSalvar, btnExcluir, btnFechar}) botoes->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lstCategorias);
    v->addLayout(form);
    v->addLayout(botoes);
    // List rows and m_cats share the same order, so the row number delivered here is used directly
    // as an index.
    connect(lstCategorias, &QListWidget::currentRowChanged, this, &TfrmCadCategoria::Mostra);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadCategoria::Novo);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadCategoria::Salva);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadCategoria::Exclui);
    // Closing does not call Salva, so edits not yet saved are dropped.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    Carrega();
}

// Reloads everything and selects the category whose code is manter; when no code matches, the
// first row is selected, or none if the table is empty.
void TfrmCadCategoria::Carrega(qint64 manter)
{
    m_cats.clear();
    // The selected columns and the initialiser below both follow the field order of TCat; a new
    // column has to be added in the same place in each.
    for (const QVariantList& l : m_gerador.SQLConnection().select(
             QStringLiteral("SELECT COD, NOME, TEXTO, INTERNO, NOME_INTERNO, CATEGORIA_PAI FROM CATEGORIA ORDER BY COD")))
        m_cats.append({l[0].toLongLong(), l[1].toString(), l[2].toString(), l[3].toString(), l[4].toString(), l[5]});
    // Without the blocker, clearing and refilling the list would call Mostra with half-built data.
    // As the signal is silenced, Mostra is called explicitly at the end.
    const QSignalBlocker b(lstCategorias);
    lstCategorias->clear();
    cbPai->clear();
    // Entry 0 is blank and carries a null value: it stands for "no parent" and is saved as NULL.
    cbPai->addItem(QString(), QVariant());
    // The combo is sorted by name on a copy, because m_cats has to keep the order of the list
    // rows.
    QVector<TCat> porNome = m_cats;
    std::sort(porNome.begin(), porNome.end(), [](const TCat& a, const TCat& b) { return a.nome < b.nome; });
    for (const TCat& c : porNome) cbPai->addItem(c.nome, c.cod);
    int linha = m_cats.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_cats.size(); ++i) {
        lstCategorias->addItem(m_cats[i].nome);
        if (m_cats[i].cod == manter) linha = i;
    }
    lstCategorias->setCurrentRow(linha);
    Mostra(linha);
}

void TfrmCadCategoria::Mostra(int linha)
{
    // Showing a row ends creation mode: the drawn code is forgotten and the next Salva updates the
    // row shown.
    m_novo = 0;
    m_atual = linha;
    if (linha < 0 || linha >= m_cats.size()) {
        edtNome->clear();
        edtTexto->clear();
        cbPai->setCurrentIndex(0);
        return;
    }
    const TCat& c = m_cats[linha];
    edtNome->setText(c.nome);
    edtTexto->setText(c.texto);
    // A parent that is null or no longer in the combo falls back to the blank entry; findData
    // returns -1 when it finds nothing.
    const int i = c.pai.isNull() ? 0 : cbPai->findData(c.pai.toLongLong());
    cbPai->setCurrentIndex(i < 0 ? 0 : i);
}

void TfrmCadCategoria::Novo()
{
    // The code is drawn at once.
    m_novo = m_gerador.ValorGenerator(QStringLiteral("GEN_CATEGORIA"), true);
    // With no current row, Exclui returns at once while a new category is being typed.
    m_atual = -1;
    edtNome->clear();
    edtTexto->clear();
    cbPai->setCurrentIndex(0);
    edtNome->setFocus();
}

bool TfrmCadCategoria::Salva()
{
    const QString nome = edtNome->text().trimmed();
    if (nome.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Informe o nome da categoria."));
        edtNome->setFocus();
        return false;
    }
    const QVariant pai = cbPai->currentData();
    qint64 cod = 0;
    try {
        // Creation is tested first. If the insert fails m_novo is kept, so a second attempt uses
        // the same code.
        if (m_novo) {
            cod = m_novo;
            // New rows are marked INTERNO 'N', which lets Exclui delete them later. NOME_INTERNO
            // is written only here; the UPDATE below leaves it alone, so renaming a category does
            // not change it.
            m_gerador.SQLConnection().execute(
                QStringLiteral("INSERT INTO CATEGORIA (COD, NOME, TEXTO, CATEGORIA_PAI, VISIBILIDADE, INTERNO, NOME_INTERNO) "
                               "VALUES (?, ?, ?, ?, 0, 'N', ?)"),
                {cod, nome, edtTexto->text(), pai, TfrmFuncoes::TiraAcentos(nome)});
        } else if (m_atual >= 0) {
            cod = m_cats[m_atual].cod;
            // For example, category 7 with parent 7 is refused. The insert needs no such test,
            // since the new category is not yet in the combo.
            if (!pai.isNull() && pai.toLongLong() == cod) {
                Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                                 QStringLiteral("Uma categoria não pode ser pai de si mesma."));
                return false;
            }
            m_gerador.SQLConnection().execute(
                QStringLiteral("UPDATE CATEGORIA SET NOME = ?, TEXTO = ?, CATEGORIA_PAI = ? WHERE COD = ?"),
                {nome, edtTexto->text(), pai, cod});
        } else {
            return false;
        }
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"), QStringLiteral("Erro ao salvar a categoria.\n") + e.message());
        return false;
    }
    // Reloading with the saved code selects it again and, through Mostra, resets m_novo, so saving
    // twice after Novo inserts once and then updates.
    Carrega(cod);
    return true;
}

bool TfrmCadCategoria::Exclui()
{
    if (m_atual < 0 || m_atual >= m_cats.size()) return false;
    // This reference points into m_cats, which Carrega clears, so it must not be used after the
    // reload.
    const TCat& c = m_cats[m_atual];
    if (c.interno == QLatin1String("S")) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                         QStringLiteral("Categoria padrão do sistema. Não pode ser excluída."));
        return false;
    }
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja excluir a categoria?"),
                         mbYes | mbNo, mbNo) != mbYes)
        return false;
    m_gerador.SQLConnection().execute(QStringLiteral("DELETE FROM CATEGORIA WHERE COD = ?"), {c.cod});
    Carrega();
    return true;
}

void TfrmCadCategoria::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        Salva();
        return;
    }
    // Delete on the focused combo chooses the blank entry; the parent is removed from the table
    // only when Salva runs.
    if (e->key() == Qt::Key_Delete && cbPai->hasFocus()) {
        cbPai->setCurrentIndex(0);
        return;
    }
    QDialog::keyPressEvent(e);
}
