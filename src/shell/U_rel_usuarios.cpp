/*
 * Collects the filters and the order for the users report, turns them into one SELECT and has it
 * printed through the Tfrm_rel_usuario layout. Both filters hold lists of user codes, although one
 * is labelled by name and the other by login: the lookups only help to find a code, which is added
 * to the edit's list. Each check box governs its edit and its lookup, and F2 follows the same path
 * as the lookup button. The layout object is created for each printing and dropped afterwards.
 */
#include "U_rel_usuarios.h"

#include "ClassRegistry.h"
#include "U_rel_usuario.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_CLASSE(Tfrm_relatorio_usuario);

Tfrm_relatorio_usuario::Tfrm_relatorio_usuario(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_usuario"));
    setWindowTitle(QStringLiteral("Relatório de Usuários"));

    gbSelecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    gbSelecao->setObjectName(QStringLiteral("gbSelecao"));
    // These three helpers give each control an object name along with its text or label, so the
    // controls can be found by name.
    auto novoCheck = [](const QString& texto, const QString& nome, QWidget* pai) {
        auto* c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        return c;
    };
    auto novoEdit = [](const QString& nome, const QString& rotulo, QWidget* pai) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(nome);
        e->setAccessibleName(rotulo);
        return e;
    };
    auto novaPesquisa = [](const QString& nome, const QString& dica, QWidget* pai) {
        auto* b = new QToolButton(pai);
        b->setObjectName(nome);
        b->setText(QStringLiteral("..."));
        b->setToolTip(dica);
        b->setAutoRaise(true);
        // Without focus of its own, the button leaves the cursor in the edit when it is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ck_nome = novoCheck(QStringLiteral("Nome:"), QStringLiteral("ck_nome"), gbSelecao);
    edt_nome = novoEdit(QStringLiteral("edt_nome"), QStringLiteral("Nome"), gbSelecao);
    spbtnPesqNome = novaPesquisa(QStringLiteral("spbtnPesqNome"), QStringLiteral("Pesquisa por nome [F2]"), gbSelecao);
    ck_login = novoCheck(QStringLiteral("Login:"), QStringLiteral("ck_login"), gbSelecao);
    edt_login = novoEdit(QStringLiteral("edt_login"), QStringLiteral("Login"), gbSelecao);
    spbtnPesqLogin = novaPesquisa(QStringLiteral("spbtnPesqLogin"), QStringLiteral("Pesquisa por login [F2]"), gbSelecao);
    auto* grade = new QGridLayout(gbSelecao);
    grade->addWidget(ck_nome, 0, 0);
    grade->addWidget(edt_nome, 0, 1);
    grade->addWidget(spbtnPesqNome, 0, 2);
    grade->addWidget(ck_login, 1, 0);
    grade->addWidget(edt_login, 1, 1);
    grade->addWidget(spbtnPesqLogin, 1, 2);
    grade->setColumnStretch(1, 1);

    gbOpcoes = new QGroupBox(QStringLiteral("  Opções:  "), this);
    gbOpcoes->setObjectName(QStringLiteral("gbOpcoes"));
    ck_avancar = novoCheck(QStringLiteral("Avançar Página"), QStringLiteral("ck_avancar"), gbOpcoes);
    (new QVBoxLayout(gbOpcoes))->addWidget(ck_avancar);

    rgOrdem = new QGroupBox(QStringLiteral(" Ordenar por "), this);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    rgOrdemItens = new QButtonGroup(rgOrdem);
    auto* ordem = new QHBoxLayout(rgOrdem);
    const QStringList itens{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Login")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), rgOrdem);
        // The position in the list becomes the button's id, and bt_okClick switches on that id.
        // Changing the order of the texts means changing the cases there too.
        rgOrdemItens->addButton(r, i);
        ordem->addWidget(r);
    }
    SetOrdemItemIndex(1);

    bt_ok = new QPushButton(QStringLiteral("&Imprime"), this);
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    auto* botoes = linhaDeBotoes({bt_ok, bt_fechar});

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(gbSelecao);
    lay->addWidget(gbOpcoes);
    lay->addWidget(rgOrdem);
    lay->addStretch();
    lay->addLayout(botoes);
    resize(360, 260);

    // Both edits start switched off.
    ck_nomeClick();
    // Called directly because toggled fires only on a change, and the boxes are already unmarked
    // when they are created.
    ck_loginClick();

    connect(ck_nome, &QCheckBox::toggled, this, &Tfrm_relatorio_usuario::ck_nomeClick);
    connect(ck_login, &QCheckBox::toggled, this, &Tfrm_relatorio_usuario::ck_loginClick);
    connect(spbtnPesqNome, &QToolButton::clicked, this, &Tfrm_relatorio_usuario::spbtnPesqNomeClick);
    connect(spbtnPesqLogin, &QToolButton::clicked, this, &Tfrm_relatorio_usuario::spbtnPesqLoginClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_usuario::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, &Tfrm_relatorio_usuario::bt_fecharClick);
}

// checkedId() gives -1 when no button is marked; bt_okClick then adds no ORDER BY.
int Tfrm_relatorio_usuario::OrdemItemIndex() const { return rgOrdemItens->checkedId(); }

void Tfrm_relatorio_usuario::SetOrdemItemIndex(int indice)
{
    // An index without a button, such as 3 or -1, is ignored and the present choice stays.
    if (QAbstractButton* b = rgOrdemItens->button(indice)) b->setChecked(true);
}

// ---------------------------------------------------------------- filters

void Tfrm_relatorio_usuario::ck_nomeClick() { TFuncaoGeral::HabilitaEdit(ck_nome, edt_nome); }

void Tfrm_relatorio_usuario::ck_loginClick() { TFuncaoGeral::HabilitaEdit(ck_login, edt_login); }

void Tfrm_relatorio_usuario::spbtnPesqNomeClick()
{
    // The button itself is not disabled with the edit, so the test is made here. It also covers
    // F2, which clicks the same button.
    if (!ck_nome->isChecked()) return;
    PesquisaUsuario(edt_nome, QStringLiteral("Usuário (Nome)"),
                    QStringLiteral("Select Codigo as Cod, Nome from Usuarios order by Nome"));
}

void Tfrm_relatorio_usuario::spbtnPesqLoginClick()
{
    if (!ck_login->isChecked()) return;
    PesquisaUsuario(edt_login, QStringLiteral("Usuário (Login)"),
                    QStringLiteral("Select Codigo as Cod, UserName as Nome from Usuarios order by Nome"));
}

// The generic lookup over the statement; the chosen code joins the edit's list.
void Tfrm_relatorio_usuario::PesquisaUsuario(QLineEdit* edit, const QString& titulo, const QString& sql)
{
    // The columns are described before Pesquisa is called, under the names Cod and Nome. Both
    // statements must therefore deliver these two names, which is why the login lookup returns
    // UserName as Nome.
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Usuário"), QStringLiteral("E"), 270);
    const QString chave = pesquisa->Pesquisa(titulo, QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    TFuncaoConfig::AcrescentaRetornoPesquisa(edit, chave);
}

void Tfrm_relatorio_usuario::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F2) {
        // Sender may be something other than the edit being typed in, so the control with the
        // focus is tried next. If neither is one of the two edits, F2 goes on to the base class
        // like other keys.
        QWidget* ativo = qobject_cast<QWidget*>(Sender);
        if (ativo != edt_nome && ativo != edt_login) ativo = ControleAtivo();
        if (ativo == edt_nome || ativo == edt_login) {
            (ativo == edt_nome ? spbtnPesqNome : spbtnPesqLogin)->click();
            // Zero marks the key as used, and the base handler is skipped so it does not act on
            // the same F2.
            Key = 0;
            return;
        }
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

void Tfrm_relatorio_usuario::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Codes below 0x20 and 0x7F are control keys such as Backspace and Enter; they pass so that
    // editing and the base class's key handling go on working. Of the printable ones, "12,15-20"
    // goes through whole, while "12;15" loses its semicolon.
    if ((Sender == edt_nome || Sender == edt_login) && Key.unicode() >= 0x20 && Key.unicode() != 0x7F) {
        const bool aceita = (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) || Key == QLatin1Char(',')
            || Key == QLatin1Char('-');
        if (!aceita) {
            // A null character cancels the key; returning here also keeps it from the base class.
            Key = QChar();
            return;
        }
    }
    TfrmCustomBase::FormKeyPress(Sender, Key);
}

// ---------------------------------------------------------------- printing

void Tfrm_relatorio_usuario::bt_okClick()
{
    std::unique_ptr<Tfrm_rel_usuario> relatorio;   // freed in every case
    // WHERE 0=0 is true for each row, so a filter can be appended as one more condition and the
    // statement stays valid when a filter adds nothing.
    try {
        // 1. Both lists restrict the same code column; values go as checked numbers.
        QString sql = QStringLiteral("SELECT codigo, username, nome, rg, cpf FROM usuarios WHERE 0=0 ")
            + TFuncaoGeral::FiltroListaMarcado(ck_nome, QStringLiteral("Codigo"), edt_nome->text(), false)
            + TFuncaoGeral::FiltroListaMarcado(ck_login, QStringLiteral("Codigo"), edt_login->text(), false);
        // The numbers are the ids given to the radio buttons in the constructor: 0 code, 1 name, 2
        // login.
        switch (OrdemItemIndex()) {
        case 0: sql += QStringLiteral(" ORDER BY codigo"); break;
        case 1: sql += QStringLiteral(" ORDER BY nome"); break;
        case 2: sql += QStringLiteral(" ORDER BY username"); break;
        default: break;
        }
        // 2.
        relatorio = std::make_unique<Tfrm_rel_usuario>();
        // Must come before the report is emitted, because it changes the height of the detail
        // band. That band grows from 5 to the page's content height less 39, the sum of page
        // header 26, column header 6 and summary 7.
        if (ck_avancar->isChecked()) relatorio->UmUsuarioPorPagina();
        relatorio->qrpRelatorio.Caption = QStringLiteral("Visualização de Impressão");
        // 3-4.
        TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), relatorio->qrpRelatorio, relatorio->sds1);
    } catch (const EAbort&) {
        // Handlers are tried in order, so this one stands first to keep a more general one from
        // showing a second message.
        throw;   // already reported
    } catch (const DbError& e) {
        // Database and other errors end here with a message under the window's title; the form
        // stays open with its filters, ready for another try.
        TFuncaoGeral::TrataErro(windowTitle(), e.message());
    } catch (const std::exception& e) {
        TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
    }
}

void Tfrm_relatorio_usuario::bt_fecharClick()
{
    // Inside an MDI area the parent is the subwindow that frames the form, so the frame is closed;
    // without one the form closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}
