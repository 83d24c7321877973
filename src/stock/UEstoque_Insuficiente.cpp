/*
 * Shows the item, lot, typed quantity and balance that stopped a stock movement, and connects this
 * window and TfrmExclusaoProibida to the shell's balance helpers. InstalaJanelasEstoque hands
 * TFuncaoLocal two functions that build a window on demand; a constant at the end of the code
 * calls it during static initialisation. From then on a failed balance check reaches
 * MostraEstoqueInsuficiente, which fills the fields and blocks until the window is closed.
 */
#include "UEstoque_Insuficiente.h"

#include "UDMConexao.h"
#include "UExclusaoProibida.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Makes a read-only field; the text colour is set only when one is given.
QLineEdit* campo(QWidget* parent, const char* nome, const QString& cor = QString())
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    if (!cor.isEmpty()) e->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    return e;
}

// Turns a warehouse code into its name. Whatever prevents that (a code that is not a number, no
// connection module, no row, a null name or a database error) gives back the trimmed code.
QString nomeAlmoxarifado(const QString& codigo)
{
    const QString c = codigo.trimmed();
    bool numero = false;
    const qint64 n = c.toLongLong(&numero);
    if (!numero || !dmConexao) return c;
    // The session warehouse's name is already in memory, so it needs no query. The comparison is
    // by text: with "7" as session code, "07" does not match and is looked up as number 7.
    if (c == dmConexao->CodigoAlmoxarifado.trimmed() && !dmConexao->NomeAlmoxarifado.isEmpty())
        return dmConexao->NomeAlmoxarifado;
    // A failed lookup is swallowed because the name is only a detail of the warning, which must
    // still appear.
    try {
        const QVariant nome = dmConexao->SQLConexao.selectValue(
            QStringLiteral("select nome_almoxarifado from almoxarifados where codi_almoxarifado = ?"), {n});
        if (nome.isValid() && !nome.isNull()) return nome.toString().trimmed();
    } catch (const std::exception&) {
    }
    return c;
}

} // namespace

TfrmEstoque_Insuficiente::TfrmEstoque_Insuficiente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEstoque_Insuficiente"));
    setWindowTitle(QStringLiteral("Estoque Insuficiente"));
    setStyleSheet(QStringLiteral("TfrmEstoque_Insuficiente { background-color: #A6CAF0; }"));
    edtCodigo = campo(this, "edtCodigo");
    edtCodigo->setMaximumWidth(70);
    edtNome = campo(this, "edtNome");
    edtLote = campo(this, "edtLote");
    edtValidade = campo(this, "edtValidade");
    edtValidade->setProperty("EditMask", QStringLiteral("!99/99/9999;1;_"));
    edtQuantidade = campo(this, "edtQuantidade", QStringLiteral("blue"));
    edtSaldo = campo(this, "edtSaldo", QStringLiteral("red"));
    edtAlmoxarifado = campo(this, "edtAlmoxarifado");
    btnOk = botao<QPushButton>(this, "btnOk", QStringLiteral("Ok"));

    auto* form = new QFormLayout;
    auto* linhaItem = new QHBoxLayout;
    linhaItem->addWidget(edtCodigo);
    linhaItem->addWidget(edtNome, 1);
    lblItem = rotulo(QStringLiteral("Medicam.:"), edtCodigo, this, QStringLiteral("lblItem"));
    form->addRow(lblItem, linhaItem);
    form->addRow(rotulo(QStringLiteral("Nro.Lote:"), edtLote, this), edtLote);
    form->addRow(rotulo(QStringLiteral("Validade:"), edtValidade, this), edtValidade);
    form->addRow(rotulo(QStringLiteral("Quantid. Digitada.:"), edtQuantidade, this), edtQuantidade);
    form->addRow(rotulo(QStringLiteral("Saldo em Estoque.:"), edtSaldo, this), edtSaldo);
    form->addRow(rotulo(QStringLiteral("Almoxar.:"), edtAlmoxarifado, this), edtAlmoxarifado);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(linhaDeBotoes({btnOk}));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmEstoque_Insuficiente::MostraEstoqueInsuficiente(const QString& tabela, const QString& almoxarifado, int saldo,
                                                         int quantidade, const QString& validade, const QString& lote,
                                                         const QString& nome, const QString& codigo)
{
    // Blanks and case are ignored, so "EstMed " still counts as the medication table.
    lblItem->setText(tabela.trimmed().compare(QLatin1String("ESTMED"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("Medicam.:") : QStringLiteral("Material.:"));
    edtCodigo->setText(codigo);
    edtNome->setText(nome);
    edtLote->setText(lote);
    edtValidade->setText(validade);
    edtQuantidade->setText(QString::number(quantidade));
    edtSaldo->setText(QString::number(saldo));
    // The warehouse whose balance is shown (a transfer's deletion reads the
    // destination's), by its name; its code when it has no row.
    edtAlmoxarifado->setText(nomeAlmoxarifado(almoxarifado));
    if (AoExibir) {
        // Queued before exec(), which blocks; the zero timer fires once the modal loop is running.
        QTimer::singleShot(0, this, [this] {
            // Runs a copy, so a hook that replaces or clears AoExibir does not destroy the
            // function being executed.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            // The hook may have closed the window itself, in which case there is nothing left to
            // accept.
            if (isVisible()) accept();
        });
    }
    exec();
}

// Runs before main's code when called by the constant below, so it must not create widgets. It
// only stores the functions; the windows are built inside them when a check fails.
void InstalaJanelasEstoque()
{
    TFuncaoLocal::DefineJanelaEstoqueInsuficiente(
        [](const QString& tabela, const QString& almoxarifado, int saldo, int quantidade, const QString& validade,
           const QString& lote, const QString& nome, const QString& codigo) {
            // The window lives on the stack: MostraEstoqueInsuficiente returns after it is closed,
            // and each call starts with a fresh one.
            TfrmEstoque_Insuficiente janela;
            janela.MostraEstoqueInsuficiente(tabela, almoxarifado, saldo, quantidade, validade, lote, nome, codigo);
        });
    TFuncaoLocal::DefineJanelaExclusaoProibida(
        [](const QString& titulo, const QString& aviso, int altura, const QVector<TItemExclusaoProibida>& itens) {
            TfrmExclusaoProibida janela;
            janela.Mostra(titulo, aviso, altura, itens);
        });
}

namespace {
// The stock windows replace the shell's stand-in messages from the start.
const bool instalado = (InstalaJanelasEstoque(), true);
} // namespace
