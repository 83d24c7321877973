/*
 * Merges neighbourhoods in three steps: list those whose name contains a text, tick the
 * duplicates, and replace them with one name. The list widget and cdsBairros must stay aligned row
 * by row, because the widget holds only names and the merge takes the codes from the dataset.
 * btnProcuradoClick fills both, and btnSubstitutoClick validates, runs unifica and clears both.
 * unifica moves the references and deletes the merged rows in one transaction; on a database error
 * it shows the failing statement and aborts, and the list and ticks remain for another try.
 */
#include "U_atualiza_bairro.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Db.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UErroBanco.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmUnifica_Bairro);

namespace {
const QString crlf = QStringLiteral("\r\n");

// The window's look while a merge runs, undone however the merge ends.
class TEmExecucao {
public:
    // The list's palette is copied before it is changed, so the destructor can put back exactly
    // what was there.
    TEmExecucao(QPushButton* botao, QListWidget* lista) : m_botao(botao), m_lista(lista), m_paleta(lista->palette())
    {
        // Disabled so that a second click cannot start another merge while one runs.
        m_botao->setEnabled(false);
        QPalette p = m_paleta;
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
        m_lista->setPalette(p);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TEmExecucao()
    {
        // Qt keeps override cursors on a stack, so each setOverrideCursor needs exactly one
        // restore.
        QApplication::restoreOverrideCursor();
        m_lista->setPalette(m_paleta);
        m_botao->setEnabled(true);
    }
    // A copy would run the destructor twice and restore one cursor too many.
    TEmExecucao(const TEmExecucao&) = delete;
    TEmExecucao& operator=(const TEmExecucao&) = delete;

private:
    QPushButton* m_botao;
    QListWidget* m_lista;
    QPalette m_paleta;
};
} // namespace

// unifica runs one update per pair. A table missing here would keep the code of a deleted
// neighbourhood, so a new column that refers to bairros must be added. The names go into the SQL
// text unquoted and must stay fixed literals.
const QList<QPair<QString, QString>>& TfrmUnifica_Bairro::Referencias()
{
    static const QList<QPair<QString, QString>> lista{
        {QStringLiteral("pacientes"), QStringLiteral("codi_bairros")}, {QStringLiteral("domicilio"), QStringLiteral("cod_bairro")},
        {QStringLiteral("local_exame"), QStringLiteral("bairro")},     {QStringLiteral("ups"), QStringLiteral("bairro")},
        {QStringLiteral("poco"), QStringLiteral("bairro")},            {QStringLiteral("as_familia"), QStringLiteral("Bairro_Cod")},
        {QStringLiteral("centrallocal"), QStringLiteral("bairro_cod")}, {QStringLiteral("pac_grupo"), QStringLiteral("bairro_cod")},
        {QStringLiteral("convenios"), QStringLiteral("bairro")},       {QStringLiteral("estab"), QStringLiteral("bairro")},
        {QStringLiteral("fornecedores"), QStringLiteral("bairro_cod")}};
    return lista;
}

TfrmUnifica_Bairro::TfrmUnifica_Bairro(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmUnifica_Bairro"));
    setWindowTitle(QStringLiteral("Bairros"));
    cdsBairros = new TClientDataSet(this, QStringLiteral("cdsBairros"));
    cdsBairros->Tag = 3;

    edtProcurado = componente<QLineEdit>(this, "edtProcurado");
    edtProcurado->setMaxLength(50);
    btnProcurado = botao<QPushButton>(this, "btnProcurado", QStringLiteral("Listar"));
    clbUnifica = componente<QListWidget>(this, "clbUnifica");
    grpSubstituto = componente<QGroupBox>(this, "grpSubstituto");
    grpSubstituto->setTitle(QStringLiteral("  Substituir por  "));
    edtSubstituto = componente<QLineEdit>(grpSubstituto, "edtSubstituto");
    edtSubstituto->setMaxLength(50);
    btnSubstituto = botao<QPushButton>(this, "btnSubstituto", QStringLiteral("Substituir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* principal = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("Bairro Procurado:"), edtProcurado, this, QStringLiteral("lblProcurado")));
    linha->addWidget(edtProcurado, 1);
    linha->addWidget(btnProcurado);
    principal->addLayout(linha);
    principal->addWidget(rotulo(QStringLiteral("Lista de Bairros:"), clbUnifica, this, QStringLiteral("lblUnifica")));
    principal->addWidget(clbUnifica, 1);
    auto* g = new QHBoxLayout(grpSubstituto);
    g->addWidget(edtSubstituto);
    principal->addWidget(grpSubstituto);
    principal->addLayout(linhaDeBotoes({btnSubstituto, btnFechar}));

    for (QWidget* w : std::initializer_list<QWidget*>{edtProcurado, edtSubstituto}) w->installEventFilter(this);
    connect(btnProcurado, &QPushButton::clicked, this, &TfrmUnifica_Bairro::btnProcuradoClick);
    // A failed merge ends in EAbort after its message was shown. It is caught here because
    // exceptions must not pass through Qt's signal and event code.
    connect(btnSubstituto, &QPushButton::clicked, this, [this] {
        try {
            btnSubstitutoClick();
        } catch (const EAbort&) {
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &TfrmUnifica_Bairro::btnFecharClick);
    connect(clbUnifica, &QListWidget::itemDoubleClicked, this, &TfrmUnifica_Bairro::clbUnificaDblClick);
}

// Reduces a key press to one character and lets edtProcuradoKeyPress decide. A character that
// comes back null was consumed, so neither the edit nor the base class sees the key.
bool TfrmUnifica_Bairro::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == edtProcurado || watched == edtSubstituto)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Both Enter keys become character 13. A key without text, such as an arrow, gives a null
        // character and skips the handler.
        QChar c = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? QChar(13)
            : k->text().isEmpty()                                        ? QChar()
                                                                         : k->text().at(0);
        if (!c.isNull()) {
            edtProcuradoKeyPress(c);
            if (c.isNull()) return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == edtSubstituto) {
        edtSubstitutoEnter();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmUnifica_Bairro::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 520);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    cdsBairros->SetConnection(Conexao());
}

// Serves both edits: it drops the apostrophe and turns Enter into a click on "Listar". Setting Key
// to null tells eventFilter that the key is used up.
void TfrmUnifica_Bairro::edtProcuradoKeyPress(QChar& Key)
{
    if (Key == QLatin1Char('\'')) {
        Key = QChar();
    } else if (Key == QChar(13)) {
        Key = QChar();
        btnProcurado->click();
    }
}

// Offers the searched text as the replacement name, but never overwrites one already entered.
void TfrmUnifica_Bairro::edtSubstitutoEnter()
{
    if (edtSubstituto->text().isEmpty()) edtSubstituto->setText(edtProcurado->text());
}

// Takes the double-clicked name as the one that stays. The tick boxes are not changed.
void TfrmUnifica_Bairro::clbUnificaDblClick()
{
    if (QListWidgetItem* item = clbUnifica->currentItem()) edtSubstituto->setText(item->text());
}

// Fills the list with names containing the typed text: "centro" becomes the pattern "%centro%".
// The dataset stays open afterwards because unifica reads the codes from it.
void TfrmUnifica_Bairro::btnProcuradoClick()
{
    const QString procurado = edtProcurado->text();
    if (procurado.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O Bairro a procurar deve ser preenchido."), edtProcurado);
        return;
    }
    if (!cdsBairros->Connection()) cdsBairros->SetConnection(Conexao());
    cdsBairros->Close();
    cdsBairros->CommandText = QStringLiteral("select distinct codi_bairros, nome_bairros from bairros "
                                             "where nome_bairros like ? order by nome_bairros");
    cdsBairros->SetParams({QLatin1Char('%') + procurado + QLatin1Char('%')});
    cdsBairros->Open();
    // Cleared before the empty check, so a search without results leaves no names from the
    // previous one.
    clbUnifica->clear();
    if (cdsBairros->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nada encontrado"));
        return;
    }
    const int nome = cdsBairros->FieldByName(QStringLiteral("NOME_BAIRROS"))->Index();
    for (int i = 0; i < cdsBairros->RecordCount(); ++i) {
        // Items are added in dataset order, which makes item i the name of dataset row i. Sorting
        // or removing items in the widget would break the match that unifica depends on.
        auto* item = new QListWidgetItem(cdsBairros->RowValue(i, nome).toString(), clbUnifica);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    clbUnifica->setCurrentRow(0);
}

// Checks the input, runs the merge and resets the window. If unifica aborts, the lines after the
// block are skipped and the entries stay as they were.
void TfrmUnifica_Bairro::btnSubstitutoClick()
{
    if (clbUnifica->count() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lista de Bairro esta vazia"));
        return;
    }
    const QString substituto = edtSubstituto->text();
    if (substituto.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Bairro para substituir esta vazio"), edtSubstituto);
        return;
    }
    int unificados = 0;
    {
        // The inner block ends the busy look before the result message opens, so the user meets it
        // with a normal cursor.
        const TEmExecucao emExecucao(btnSubstituto, clbUnifica);
        unificados = unifica(substituto);
    }
    TFuncaoGeral::Mensagem(QString::number(unificados) + QStringLiteral(" Bairros Unificados"));
    edtProcurado->clear();
    edtSubstituto->clear();
    clbUnifica->clear();
    cdsBairros->Close();
    edtProcurado->setFocus(Qt::OtherFocusReason);
}

// The whole merge in one transaction, statements in their fixed order: a
// failing one is shown and leaves every table as it was.
int TfrmUnifica_Bairro::unifica(const QString& substituto)
{
    // Without a connection there is nothing to merge, and aborting here keeps the caller from
    // reporting a result.
    DbConnection* conexao = Conexao();
    if (!conexao) Abort();
    // Holds the text of the latest statement, so the error message can show which one failed.
    QString comando;
    std::unique_ptr<DbTransaction> tr;
    int unificados = 0;
    try {
        tr = conexao->startTransaction();
        // The surviving neighbourhood is looked up by its exact name. If the name exists its code
        // is reused; otherwise a row is created under the next code.
        comando = QStringLiteral("select codi_bairros from bairros where nome_bairros = ?");
        const QVariant achado = tr->selectValue(comando, {substituto});
        qint64 destino = 0;
        if (!achado.isNull()) {
            destino = achado.toLongLong();
        } else {
            destino = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("bairros"), QStringLiteral("codi_bairros"));
            comando = QStringLiteral("insert into bairros (codi_bairros, nome_bairros, usu) values (%1, ?, ?)").arg(destino);
            // The current user's code is stored with the new row, or null when dmGeral is absent.
            tr->execute(comando, {substituto, dmGeral ? QVariant(dmGeral->CodigoUsuario.toInt()) : QVariant()});
        }
        const int codigo = cdsBairros->FieldByName(QStringLiteral("CODI_BAIRROS"))->Index();
        // Both counts limit the loop, so an item without a matching dataset row is never read.
        for (int i = 0; i < clbUnifica->count() && i < cdsBairros->RecordCount(); ++i) {
            if (clbUnifica->item(i)->checkState() != Qt::Checked) continue;
            const qint64 antigo = cdsBairros->RowValue(i, codigo).toLongLong();
            // The surviving neighbourhood may be ticked too. Merging it into itself would end by
            // deleting it, so it is skipped and not counted.
            if (antigo == destino) continue;
            for (const auto& [tabela, coluna] : Referencias()) {
                // With destino 7 and antigo 12 the first pair gives "update pacientes set
                // codi_bairros = 7 where codi_bairros = 12". The placeholder %2 is used twice, for
                // the column set and the column tested.
                comando = QStringLiteral("update %1 set %2 = %3 where %2 = %4").arg(tabela, coluna).arg(destino).arg(antigo);
                tr->execute(comando);
            }
            // Comes after the updates, when the listed columns no longer hold the old code.
            comando = QStringLiteral("delete from bairros where codi_bairros = %1").arg(antigo);
            tr->execute(comando);
            ++unificados;
        }
        tr->commit();
    } catch (const DbError& erro) {
        // tr is still null if starting the transaction failed, and is no longer active if it has
        // already ended; in both cases there is nothing to roll back.
        if (tr && tr->isActive()) tr->rollback();
        TFuncaoGeral::Mensagem(ErroBanco::Comando(erro, comando));
        Abort();
    }
    return unificados;
}

void TfrmUnifica_Bairro::btnFecharClick() { fechaJanela(); }
