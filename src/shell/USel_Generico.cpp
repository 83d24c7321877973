/*
 * Asks for a list of codes and an order, then prints the active items of one generic list.
 * CreateTipo must come first: it looks the list up and fills TipoNome and TipoDescr, from which
 * FormShow makes the titles and sqlSelecao the query. That one query feeds both the search window,
 * whose chosen key goes back into the code edit, and SQLRelatorio, which adds the codes and the
 * order. btnImprimirClick hands the result to the report.
 */
#include "USel_Generico.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UCad_Generico.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URel_Generico.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_CLASSE(TfrmSel_Generico);

namespace {

// A DbError carries its text in message(); for other exceptions what() is read as UTF-8.
QString mensagemDe(const std::exception& e)
{
    if (auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TfrmSel_Generico::TfrmSel_Generico(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_Generico"));
    setWindowTitle(QStringLiteral("Relatórios Genéricos"));
    // Placed by its own code when shown.
    Position = poDesigned;
    montaTela();
}

// The delegated constructor has built the whole window by the time CreateTipo runs, so an
// exception leaving CreateTipo destroys it in full.
TfrmSel_Generico::TfrmSel_Generico(QWidget* owner, const QString& tipoNome) : TfrmSel_Generico(owner)
{
    CreateTipo(tipoNome);
}

// The query leaves its row in dmGeral->SDS1, and the description is read from there at once. Both
// fields are set only after the list was found, so a refused name leaves the window with the list
// it had.
void TfrmSel_Generico::CreateTipo(const QString& tipoNome)
{
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("SELECT COD, Descr FROM TAB_TIPO WHERE NOME = ")
                               + TFuncaoGeral::TextoSQL(tipoNome))
        == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tabela [") + tipoNome + QStringLiteral("] não cadastrada."));
        Abort();
    }
    TipoNome = tipoNome;
    TipoDescr = dmGeral->SDS1->FieldByName(QStringLiteral("DESCR"))->AsString();
}

void TfrmSel_Generico::montaTela()
{
    grpSelecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    grpSelecao->setObjectName(QStringLiteral("grpSelecao"));
    edtCodigo = new QLineEdit(grpSelecao);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    lblCodigo = new QLabel(QStringLiteral("lblCodigo"), grpSelecao);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblCodigo->setBuddy(edtCodigo);
    spbtnPesqCod = new QToolButton(grpSelecao);
    spbtnPesqCod->setObjectName(QStringLiteral("spbtnPesqCod"));
    spbtnPesqCod->setText(QStringLiteral("..."));
    auto* linha = new QHBoxLayout(grpSelecao);
    linha->addWidget(lblCodigo);
    linha->addWidget(edtCodigo, 1);
    linha->addWidget(spbtnPesqCod);

    rgOrdem = new QGroupBox(QStringLiteral(" Ordenar por "), this);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    rbCodigo = new QRadioButton(QStringLiteral("Código"), rgOrdem);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), rgOrdem);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    grpOrdem = new QButtonGroup(this);
    // The ids are what OrdemIndex returns and SQLRelatorio tests: 0 orders by code and 1 by
    // description.
    grpOrdem->addButton(rbCodigo, 0);
    grpOrdem->addButton(rbDescricao, 1);
    rbDescricao->setChecked(true);
    auto* ordem = new QHBoxLayout(rgOrdem);
    ordem->addWidget(rbCodigo);
    ordem->addWidget(rbDescricao);

    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto* botoes = linhaDeBotoes({btnImprimir, btnFechar});

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpSelecao);
    principal->addWidget(rgOrdem);
    principal->addLayout(botoes);
    resize(360, 170);

    edtCodigo->installEventFilter(this);
    // Upper case, as typed.
    connect(edtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Text already in upper case is left alone, which spares the edit a needless rewrite.
        if (t == t.toUpper()) return;
        // setText sends the cursor to the end, so its place is saved and put back; otherwise a
        // letter typed in the middle would throw the user out of position. setText does not emit
        // textEdited, so this handler does not call itself.
        const int pos = edtCodigo->cursorPosition();
        edtCodigo->setText(t.toUpper());
        edtCodigo->setCursorPosition(pos);
    });
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmSel_Generico::spbtnPesqCodClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmSel_Generico::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmSel_Generico::btnFecharClick);
}

bool TfrmSel_Generico::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodigo) {
        if (event->type() == QEvent::KeyPress) {
            // Both handlers take the key by reference and can change it; when RepassaTecla returns
            // true the edit does not get the event.
            if (RepassaTecla(event, [this](int& t) { edtCodigoKeyDown(t); }, [this](QChar& c) { edtCodigoKeyPress(c); }))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Losing the focus tidies the list only when SaidaReal accepts the event as an exit.
            if (SaidaReal(event)) edtCodigoExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Never -1 in practice: montaTela checks one button and an exclusive group does not let the user
// clear it.
int TfrmSel_Generico::OrdemIndex() const { return grpOrdem->checkedId(); }

// The titles are made here and not in the constructor, because the list is known only after
// CreateTipo. The window title set here is also the one btnImprimirClick passes on with the report
// and its errors.
void TfrmSel_Generico::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 150);
    const QString lista = NomeExibicaoLista(TipoDescr, TipoNome);
    setWindowTitle(QStringLiteral("Relatório de ") + lista);
    lblCodigo->setText(lista + QStringLiteral(".:"));
}

void TfrmSel_Generico::edtCodigoKeyPress(QChar& Key)
{
    // Without the connection module a fixed set stands in: comma, minus, digits and Backspace.
    const QString permitidas = dmConexao ? dmConexao->TeclasNumeroSinal : QStringLiteral(",-0123456789\b");
    // A null character is how the handler refuses a key.
    if (!permitidas.contains(Key)) Key = QChar();
}

void TfrmSel_Generico::edtCodigoExit() { TFuncaoGeral::AjustaVirgulas(edtCodigo); }

void TfrmSel_Generico::edtCodigoKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) spbtnPesqCodClick();
}

// Ends inside the WHERE clause and without an ORDER BY, so that SQLRelatorio can append further
// conditions and the order.
QString TfrmSel_Generico::sqlSelecao() const
{
    // The given name is compared in upper case too, as the stored one is.
    return QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t ")
        + QStringLiteral(" on t.cod = n.tab_tipo_cod  where n.ativo = ") + QStringLiteral("'S'")
        + QStringLiteral(" and Upper(t.nome) = ") + TFuncaoGeral::TextoSQL(TipoNome.toUpper());
}

void TfrmSel_Generico::spbtnPesqCodClick()
{
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da ") + TipoNome, QStringLiteral("E"), 300);
    const QString chave = pesquisa->Pesquisa(NomeExibicaoLista(TipoDescr, TipoNome), QStringLiteral("Cod"),
                                             QStringLiteral("Nome"), sqlSelecao(), false);
    // An empty key means nothing was chosen, and the codes already typed stay untouched.
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtCodigo, chave);
}

QString TfrmSel_Generico::SQLRelatorio() const
{
    // 1.
    QString sql = sqlSelecao();
    // An empty list adds no condition, so all the active items are printed. With codes, the
    // parentheses hold the list together as one condition beside the active and list name tests.
    const QString lista = edtCodigo->text().trimmed();
    if (!lista.isEmpty())
        sql += QStringLiteral(" AND ( ") + TFuncaoGeral::FiltroLista(QStringLiteral("n.Cod"), lista, false)
            + QStringLiteral(" ) ");
    // 3.
    sql += OrdemIndex() == 0 ? QStringLiteral(" ORDER BY n.Cod") : QStringLiteral(" ORDER BY n.Nome");
    return sql;
}

void TfrmSel_Generico::btnImprimirClick()
{
    // 2. The report belongs to this window and is freed in every case.
    std::unique_ptr<TfrmRel_Generico> rel;
    // The report is declared outside the try so that the handler below can free it before the
    // error is shown.
    try {
        // Tidies the list here too, so the query does not depend on the edit having lost the focus
        // first.
        edtCodigoExit();
        const QString sql = SQLRelatorio();
        rel = std::make_unique<TfrmRel_Generico>(this);
        rel->qrlTituloRel->Text = QStringLiteral("Relatório de ") + NomeExibicaoLista(TipoDescr, TipoNome);
        rel->qrpPrincipal.Caption = rel->qrlTituloRel->Text;
        // 4-5. Logged with the caption, reopened, "Sem dados para emitir." or the preview.
        TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), *rel);
    } catch (const EAbort&) {
        // An abort has nothing to show, so it goes on to the caller instead of ending in the error
        // message below; the report is freed on the way.
        throw;
    } catch (const std::exception& e) {
        // 6.
        rel.reset();
        TFuncaoGeral::TrataErro(windowTitle(), mensagemDe(e));
    }
}

void TfrmSel_Generico::btnFecharClick() { close(); }
