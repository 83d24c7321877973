/*
 * Asks for the name and connection of a new dataset in one dialog that is built on first use and
 * then reused. Executa empties the last answer, shows the window through the Exibe hook or exec(),
 * and judges the outcome by the strings Gravar stored, not by the dialog's result code. Libera
 * drops the instance, so the next Instancia call builds a fresh one with empty fields.
 */
#include "UCriaDataSet.h"

#include "ClassRegistry.h"
#include "Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCriaDataSet);

namespace {
// Left to the end of the program when never freed: a window must not go
// after the application object.
TfrmCriaDataSet* g_dialogo = nullptr;
}

TfrmCriaDataSet::TfrmCriaDataSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCriaDataSet"));
    setWindowTitle(QStringLiteral("Criar Novo Data Set"));
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setAccessibleName(QStringLiteral("Nome do Dat Set:"));
    cbConexao = new QComboBox(this);
    cbConexao->setObjectName(QStringLiteral("cbConexao"));
    cbConexao->setAccessibleName(QStringLiteral("Conexão do Data Set:"));
    // The connections of the connection module a document dataset may use.
    cbConexao->addItem(QString());
    // The visible text is only a label; the item data beside it is what Conexao() hands back. The
    // blank first entry carries no data and so yields an empty connection.
    cbConexao->addItem(QStringLiteral("Conexão Padrão"), QStringLiteral("SQLConexao"));
    cbConexao->addItem(QStringLiteral("Conexão de Log"), QStringLiteral("SQLConnLog"));
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome do Dat Set:"), edtNome);
    form->addRow(QStringLiteral("Conexão do Data Set:"), cbConexao);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCriaDataSet::Gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCriaDataSet& TfrmCriaDataSet::Instancia()
{
    if (!g_dialogo) g_dialogo = new TfrmCriaDataSet();
    return *g_dialogo;
}

void TfrmCriaDataSet::Libera()
{
    delete g_dialogo;
    // Without this reset Instancia would return the deleted dialog. References obtained earlier
    // are invalid from here on.
    g_dialogo = nullptr;
}

void TfrmCriaDataSet::Gravar()
{
    m_nome.clear();
    m_conexao.clear();
    const QString nome = edtNome->text().trimmed();
    if (nome.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Digite um nome para o Data Set"));
        reject();
        return;
    }
    m_nome = nome;
    // With the blank entry selected the dialog still closes as accepted, but Executa then returns
    // false.
    m_conexao = cbConexao->currentData().toString();
    accept();
}

bool TfrmCriaDataSet::Executa()
{
    // Clearing first keeps a cancelled run from reporting the answer of the run before, since the
    // instance is shared.
    m_nome.clear();
    m_conexao.clear();
    if (Exibe)
        Exibe(*this);
    else
        exec();
    return !m_nome.isEmpty() && !m_conexao.isEmpty();
}
