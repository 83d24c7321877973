/*
 * Lets the user choose which other documents of the same category are attached to the generator's
 * current document. Preenche reads the candidates and the stored attachments and builds a list of
 * tickable names; Grava turns the ticks back into rows, replacing the stored set in one
 * transaction. The constructor only builds the widgets, so Preenche has to run before the list
 * shows anything. Document, category and connection are read from the shared TGenerator at each
 * call.
 */
#include "UAnexoDocumento.h"

#include "Db.h"
#include "Dialogs.h"
#include "UGenerator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAnexoDocumento::TfrmAnexoDocumento(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(QStringLiteral("frmAnexoDocumento"));
    setWindowTitle(QStringLiteral("Anexo de Documento"));
    lblDocumento = new QLabel(this);
    lblCategoria = new QLabel(this);
    for (QLabel* l : {lblDocumento, lblCategoria}) l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lstAnexos = new QListWidget(this);
    lstAnexos->setObjectName(QStringLiteral("lstAnexos"));
    lstAnexos->setAccessibleName(QStringLiteral("Anexos disponíveis para esse documento"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Documento principal:"), lblDocumento);
    form->addRow(QStringLiteral("Categoria"), lblCategoria);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(new QLabel(QStringLiteral("Anexos disponíveis para esse documento"), this));
    v->addWidget(lstAnexos);
    v->addLayout(botoes);
    // The dialog closes as accepted only after a successful Grava; on failure it stays open with
    // the ticks as they were, so the user can try again.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Grava()) accept();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAnexoDocumento::Preenche()
{
    lblDocumento->setText(m_gerador.NomeDocumento);
    lblCategoria->setText(m_gerador.Categoria.Nome);
    lstAnexos->clear();
    DbConnection& db = m_gerador.SQLConnection();
    // COD <> ? keeps the document itself out of its own list of attachments.
    const auto outros = db.select(QStringLiteral("SELECT NOME FROM GERADOR WHERE CATEGORIA_COD = ? AND COD <> ? ORDER BY NOME"),
                                  {m_gerador.Categoria.Codigo, m_gerador.CodigoDocumento});
    // Names are trimmed here and in the loop below, so padding in either result cannot make
    // contains miss an attached document.
    QStringList anexados;
    for (const auto& l : db.select(QStringLiteral("SELECT G.NOME FROM GERADOR_ANEXO A JOIN GERADOR_ANEXO_ITEM I ON "
                                                  "I.GERADOR_ANEXO_COD = A.COD JOIN GERADOR G ON G.COD = I.GERADOR_COD "
                                                  "WHERE A.GERADOR_COD = ?"),
                                   {m_gerador.CodigoDocumento}))
        anexados << l[0].toString().trimmed();
    for (const auto& l : outros) {
        const QString nome = l[0].toString().trimmed();
        auto* item = new QListWidgetItem(nome, lstAnexos);
        // The check box appears because of this flag together with an explicit check state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(anexados.contains(nome) ? Qt::Checked : Qt::Unchecked);
    }
}

// Any DbError before the commit jumps to the catch, which reports it and returns false, so commit
// is reached only once the header row and the ticked items have been written.
bool TfrmAnexoDocumento::Grava()
{
    try {
        auto tx = m_gerador.SQLConnection().startTransaction();
        QVariant anexo = tx->selectValue(QStringLiteral("SELECT MIN(COD) FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"),
                                         {m_gerador.CodigoDocumento});
        // MIN without a matching row still yields one row holding null, which is how a document
        // without an attachment header is recognised. The insert supplies no COD, so the same
        // query is repeated to learn it.
        if (anexo.isNull()) {
            tx->execute(QStringLiteral("INSERT INTO GERADOR_ANEXO (GERADOR_COD) VALUES (?)"), {m_gerador.CodigoDocumento});
            anexo = tx->selectValue(QStringLiteral("SELECT MIN(COD) FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"),
                                    {m_gerador.CodigoDocumento});
        }
        // The old items go first and the ticked ones are inserted again: an unticked document
        // disappears and one that stays ticked is not stored twice.
        tx->execute(QStringLiteral("DELETE FROM GERADOR_ANEXO_ITEM WHERE GERADOR_ANEXO_COD = ?"), {anexo});
        for (int i = 0; i < lstAnexos->count(); ++i) {
            QListWidgetItem* item = lstAnexos->item(i);
            if (item->checkState() != Qt::Checked) continue;
            const QVariant cod =
                tx->selectValue(QStringLiteral("SELECT MIN(COD) FROM GERADOR WHERE NOME = ?"), {item->text()});
            // A name that no longer exists in GERADOR is skipped without a message.
            if (cod.isNull()) continue;
            // Called inside the try and before the insert, so a DbError thrown by the hook ends
            // the save like a database failure.
            if (AntesDoItem) AntesDoItem(*tx, item->text());
            tx->execute(QStringLiteral("INSERT INTO GERADOR_ANEXO_ITEM (GERADOR_ANEXO_COD, GERADOR_COD) VALUES (?, ?)"),
                        {anexo, cod});
        }
        tx->commit();
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, TGenerator::Titulo(),
                         QStringLiteral("Erro ao gravar os anexos do documento.\n") + e.message());
        return false;
    }
    return true;
}
