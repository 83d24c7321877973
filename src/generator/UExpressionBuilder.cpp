/*
 * Edits one expression as plain text and helps to write it: a double click on a function,
 * variable, parameter or dataset field inserts it at the cursor in the syntax it needs. Preenche
 * loads the datasets and parameters once, called from Executa or from showEvent, whichever comes
 * first. The field list stays empty until a dataset is chosen, which may run the document
 * generation to open it. The caller runs Executa and then reads the result with Texto.
 */
#include "UExpressionBuilder.h"

#include "UGenerator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// One entry of the function help. The strings are UTF-8 literals and go through QString::fromUtf8
// before they are shown, as the descriptions have accents.
struct TFuncaoDescrita {
    const char* nome;
    const char* sintaxe;
    const char* descricao;
};

// The position in this table is also the row in lstFuncoes, which finds the syntax and description
// by index. The name goes into the expression as written here, followed by "()".
const TFuncaoDescrita g_funcoes[] = {
    {"Day", "Day( <d> )", "Retorna o dia de uma data (<d>) específica."},
    {"Extenso", "Extenso( <x> | Exp )",
     "Retorna o valor contido em <X> por extenso. O Parâmetro \"Ext\" indica se imprime a palavra Reais ou não, "
     "utilizando \"True\" ou \"False\" respectivamente. Separador: Pipeline \"|\""},
    {"Month", "Month( <d/n> )",
     "Retorna o mês de 2 dígitos numéricos de uma data (<d>) ou de um número (<n>) específico. O parâmetro passado "
     "pode ser tanto uma data quanto um número."},
    {"MonthExt", "MonthExt( <d/n> )",
     "Retorna o mês por extenso de uma data (<d>) ou de um número (<n>) O parâmetro passado pode ser tanto uma data "
     "quanto um número."},
    {"Today", "Today( )", "Retorna a data de hoje. Nenhum parâmetro deve ser passado à função."},
    {"WordUp", "WordUp( <x> )", "Retorna maiúscula a primeira letra de cada palavra em (<x>)."},
    {"Year", "Year( <d> )", "Retorna o ano de uma data (<d>) específica."},
    {"FormatD", "FormatD( <\"m\" d> )", "Formata a data (<d>) de acordo com a máscara \"m\" especificada."},
    {"FormatF", "FormatF( <\"m\" n> )", "Formata o valor (<n>) de acordo com a máscara \"m\" especificada."},
    {"Format", "Format( <\"m\" A> )",
     "Formata o valor (<A>) de acordo com a máscara \"m\" especificada. A máscara deve conter caracteres @ para que "
     "possam ser substituídos."},
    {"BarCode", "BarCode( \"Banco; Moeda; Carteira; NumBancario; Vencimento; Valor\" )",
     "Cria o Código de Barras de acordo com os parâmetros passados. Separe os parâmetros com \"Ponto e vírgula\""},
    {"LinhaDigitavel", "LinhaDigitavel( <\"BarCode\"> )", "Cria a Linha digitável do Boleto de acordo com o parâmetro BarCode"},
};

// Creates a list owned by pai, using one name both for finding the object and for accessibility.
QListWidget* Lista(const QString& nome, QWidget* pai)
{
    auto* l = new QListWidget(pai);
    l->setObjectName(nome);
    l->setAccessibleName(nome);
    return l;
}

} // namespace

// Lays out the expression across the full width, with functions, variables and parameters, and
// fields in three columns below it. banda does not affect the layout; DuploClique uses it to
// choose how a field is written.
TfrmExpressionBuilder::TfrmExpressionBuilder(TGenerator& gerador, const QString& texto, const QFont& fonte,
                                             const QString& componente, bool banda, QWidget* parent)
    : QDialog(parent), m_gerador(gerador), m_banda(banda)
{
    setObjectName(QStringLiteral("frmExpressionBuilder"));
    setWindowTitle(QStringLiteral("Editor de expressão"));
    auto* g = new QGridLayout(this);
    auto* cabecalho = new QLabel(componente, this);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);
    g->addWidget(cabecalho, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Expressão"), this), 1, 0, 1, 3);
    edtExpressao = new QTextEdit(this);
    edtExpressao->setObjectName(QStringLiteral("edtExpressao"));
    edtExpressao->setAccessibleName(QStringLiteral("Expressão"));
    // Pasted text loses its formatting, which Texto could not return anyway since it reads plain
    // text.
    edtExpressao->setAcceptRichText(false);
    // Tab leaves the editor for the next control, so a tab character cannot be typed into the
    // expression.
    edtExpressao->setTabChangesFocus(true);
    edtExpressao->setFont(fonte);
    edtExpressao->setPlainText(texto);
    g->addWidget(edtExpressao, 2, 0, 1, 3);

    auto* colFuncoes = new QVBoxLayout;
    colFuncoes->addWidget(new QLabel(QStringLiteral("Funções"), this));
    lstFuncoes = Lista(QStringLiteral("lstFuncoes"), this);
    // Keep this list unsorted: row 0 must stay "Day", the first entry of g_funcoes, or the help
    // would describe another function.
    for (const auto& f : g_funcoes) lstFuncoes->addItem(QString::fromUtf8(f.nome));
    colFuncoes->addWidget(lstFuncoes);
    lblSintaxe = new QLabel(this);
    lblSintaxe->setObjectName(QStringLiteral("lblSintaxe"));
    lblSintaxe->setFont(negrito);
    colFuncoes->addWidget(lblSintaxe);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setWordWrap(true);
    colFuncoes->addWidget(lblDescricao);
    g->addLayout(colFuncoes, 3, 0);

    auto* colVar = new QVBoxLayout;
    colVar->addWidget(new QLabel(QStringLiteral("Variáveis de ambiente"), this));
    lstVariaveis = Lista(QStringLiteral("lstVariaveis"), this);
    lstVariaveis->addItems({QStringLiteral("EMP_CEP"), QStringLiteral("EMP_CNPJ"), QStringLiteral("EMP_DIZER"),
                            QStringLiteral("EMP_ENDERECO"), QStringLiteral("EMP_FAX"), QStringLiteral("EMP_FONE1"),
                            QStringLiteral("EMP_FONE2"), QStringLiteral("EMP_NOME"), QStringLiteral("EMP_UF")});
    // Sorting is harmless here, because a double click uses the item's text and not its row.
    lstVariaveis->sortItems();
    colVar->addWidget(lstVariaveis);
    colVar->addWidget(new QLabel(QStringLiteral("Parâmetros/Argumentos"), this));
    lstParametros = Lista(QStringLiteral("lstParametros"), this);
    colVar->addWidget(lstParametros);
    g->addLayout(colVar, 3, 1);

    auto* colCampos = new QVBoxLayout;
    colCampos->addWidget(new QLabel(QStringLiteral("Campos"), this));
    cbxDataSets = new QComboBox(this);
    cbxDataSets->setObjectName(QStringLiteral("cbxDataSets"));
    cbxDataSets->setAccessibleName(QStringLiteral("DataSet"));
    colCampos->addWidget(cbxDataSets);
    lstCampos = Lista(QStringLiteral("lstCampos"), this);
    colCampos->addWidget(lstCampos);
    g->addLayout(colCampos, 3, 2);

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* ok = botoes->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    QPushButton* cancela = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancela->setObjectName(QStringLiteral("btnCancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    g->addWidget(botoes, 4, 0, 1, 3);

    connect(lstFuncoes, &QListWidget::currentRowChanged, this, [this](int linha) {
        // The row is -1 when the list has no current item, which must not index the table.
        if (linha < 0 || linha >= int(std::size(g_funcoes))) return;
        lblSintaxe->setText(QString::fromUtf8(g_funcoes[linha].sintaxe));
        lblDescricao->setText(QString::fromUtf8(g_funcoes[linha].descricao));
    });
    // The handler is shared, and l is captured by value so that each connection keeps its own
    // list; DuploClique tells them apart by this pointer.
    for (QListWidget* l : {lstFuncoes, lstVariaveis, lstParametros, lstCampos})
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l](QListWidgetItem* i) { DuploClique(l, i); });
    // Reacts to the user's choice only, so resetting the combo in Preenche does not open a
    // dataset.
    connect(cbxDataSets, &QComboBox::textActivated, this, &TfrmExpressionBuilder::EscolheDataSet);
}

void TfrmExpressionBuilder::showEvent(QShowEvent* e)
{
    Preenche();
    QDialog::showEvent(e);
}

// Runs its body once, so showing the window again keeps the chosen dataset and its fields. Index
// -1 makes the user choose a dataset, and no generation starts just by opening the editor.
void TfrmExpressionBuilder::Preenche()
{
    if (m_preenchido) return;
    m_preenchido = true;
    cbxDataSets->clear();
    cbxDataSets->addItems(m_gerador.ListaDataSets());
    cbxDataSets->setCurrentIndex(-1);
    lstParametros->clear();
    // The document's parameter items are read for their names only and freed again.
    TGeradorParams params;
    // A document code of 0 loads nothing, and the parameter list stays empty.
    if (m_gerador.CodigoDocumento) params.CarregaParametros(m_gerador.SQLConnection(), m_gerador.CodigoDocumento, false);
    for (const TGeradorParamsItem& p : params.Itens()) lstParametros->addItem(p.Name.trimmed());
    lstParametros->sortItems();
}

// Fills the lists before anything is shown, so that an Exibe handler finds them ready even if it
// never shows the dialog. When Exibe is set it replaces exec and its return value is the result.
// With exec, showEvent calls Preenche again and it returns at once.
int TfrmExpressionBuilder::Executa()
{
    Preenche();
    return Exibe ? Exibe(*this) : exec();
}

QString TfrmExpressionBuilder::Texto() const { return edtExpressao->toPlainText(); }

// Replaces the selection, if there is one, or inserts at the cursor, then steps back recuo
// characters. "Day()" with recuo 1 leaves the cursor between the parentheses, ready for the
// argument.
void TfrmExpressionBuilder::Insere(const QString& texto, int recuo)
{
    QTextCursor c = edtExpressao->textCursor();
    c.insertText(texto);
    if (recuo > 0) c.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, recuo);
    // textCursor gave a copy, so the new position takes effect only when it is set back. The focus
    // then returns from the list to the editor, so typing can go on.
    edtExpressao->setTextCursor(c);
    edtExpressao->setFocus();
}

// Clears the fields first, so an empty name or a dataset that cannot be found leaves the list
// empty.
void TfrmExpressionBuilder::EscolheDataSet(const QString& nome)
{
    lstCampos->clear();
    if (nome.isEmpty()) return;
    const TDadosGerador* d = m_gerador.Dados(nome);
    if (!d || !d->aberto) {
        m_gerador.GeraDocumento(false);   // asks the parameters and opens the datasets
        // Looked up again, since the earlier result was null or not open before the generation.
        d = m_gerador.Dados(nome);
    }
    if (!d) return;
    // Sorts a copy; the dataset's own field order stays as it is.
    QStringList campos = d->campos;
    campos.sort();
    lstCampos->addItems(campos);
}

// Writes the item in the form its list calls for. A function becomes "Day()". A field NOME of
// dataset CLIENTES becomes "CLIENTES.NOME" when m_banda is set and "</CLIENTES.NOME>" otherwise.
// Variables and parameters take the marks in both cases, as in "</EMP_UF>".
void TfrmExpressionBuilder::DuploClique(QListWidget* lista, QListWidgetItem* item)
{
    if (!item) return;
    const QString t = item->text();
    if (lista == lstFuncoes)
        Insere(t + QStringLiteral("()"), 1);
    else if (lista == lstCampos)
        Insere(m_banda ? cbxDataSets->currentText() + QLatin1Char('.') + t
                       : QStringLiteral("</") + cbxDataSets->currentText() + QLatin1Char('.') + t + QLatin1Char('>'));
    else
        Insere(QStringLiteral("</") + t + QLatin1Char('>'));
}
