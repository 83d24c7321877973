// Menu walk with permissions, the generic opener by hint and the shortcut bar.
#include "TestDb.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UCad_Generico.h"
#include "UCad_Nome.h"
#include "UConfigSistema.h"
#include "UMensagem.h"
#include "UPrefeitura.h"
#include "UTrocaSenha.h"
#include "U_feriado.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UMenuPrincipal.h"
#include "UMenuWalk.h"
#include "UPrincipal.h"
#include "USel_Generico.h"
#include "fCustomBase.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QPointer>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <stdexcept>

// The window the tests' menu items open; it notes whether its item was
// disabled while the opener ran.
class TfrmTesteMenuWalk : public TfrmCustomBase {
    Q_OBJECT
public:
    // Set before a window is opened. The windows are made through the class registry with no
    // arguments, so statics are how a test passes in the error text and reads back what the
    // constructor saw. SetUp clears all three because they outlive a single test.
    static inline QString ErroAoCriar;
    static inline QString ItemObservado;
    // Three states: -1 means no window has looked yet, 0 that the item was disabled during
    // construction, 1 that it was enabled. Starting at -1 keeps "never created" apart from
    // "created while disabled".
    static inline int ItemHabilitadoAoCriar = -1;
    TfrmTesteMenuWalk()
    {
        // Thrown before anything else is set up, so the base class is unwound and no half-built
        // window stays behind for janelas() to find.
        if (!ErroAoCriar.isEmpty()) throw std::runtime_error(ErroAoCriar.toStdString());
        setObjectName(QStringLiteral("frmTesteMenuWalk"));
        // The look at the menu needs both the main window and an item name; tests that leave
        // ItemObservado empty keep ItemHabilitadoAoCriar at -1.
        if (F_Halvero && !ItemObservado.isEmpty())
            if (QAction* a = AchaItemMenu(F_Halvero->mmMenuPrincipal, ItemObservado)) ItemHabilitadoAoCriar = a->isEnabled();
    }
};
// The registry key is the class name, while a hint leaves out the leading T: the hint
// "frmTesteMenuWalk" leads to TfrmTesteMenuWalk.
REGISTRA_CLASSE(TfrmTesteMenuWalk);

// Stand-in of a window of another subsystem, registered under that window's
// class: at its showing it asks for its read-only row by that class name,
// as every window that edits data does.
class TfrmLeituraMenu : public TfrmCustomBase {
    Q_OBJECT
public:
    // The object name is the class name without its first letter, so "TfrmPaises" gives
    // "frmPaises", the same form the menu hints use.
    explicit TfrmLeituraMenu(const QString& classe) : Classe(classe) { setObjectName(classe.mid(1)); }
    void FormShow(QObject* Sender) override
    {
        TfrmCustomBase::FormShow(Sender);
        // The third argument "1" is the value of a read-only row, the one permissao(item, 1)
        // stores; with no such row for the class's item the flag is expected to stay false.
        SomenteLeitura = TFuncaoConfig::VerificaPermissao(Classe, QString(), QStringLiteral("1"));
    }
    QString Classe;
    bool SomenteLeitura = false;
};

namespace {

// Fixture around one main window per test. The helpers write permission, shortcut and parameter
// rows for the current user, so usuario() has to run before permissao() and flagUsuario(), which
// take the user code from dmGeral. None of the helpers refreshes the menu or the bar: a test calls
// AplicaPermissoes, MontaAtalhos or ConfiguraSessao itself after changing rows.
class MenuWalkTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here leaves SetUp before the main window exists; the test body is then
        // skipped but TearDown still runs, which is why TearDown checks principal.
        ASSERT_TRUE(startModules());
        TfrmTesteMenuWalk::ErroAoCriar.clear();
        TfrmTesteMenuWalk::ItemObservado.clear();
        TfrmTesteMenuWalk::ItemHabilitadoAoCriar = -1;
        // Records the address instead of starting an external program, and returns true so that
        // the caller takes the document as opened. The lambda holds this fixture's pointer, so it
        // must be taken out again before the fixture dies.
        TF_Halvero::AbreUrl = [this](const QUrl& u) {
            abertos << u;
            return true;
        };
        // Same idea for printing: the document name lands in impressos and nothing reaches a
        // printer.
        ServicosPrincipal.ImprimeDocumento = [this](const QString& nome) { impressos << nome; };
        principal = new TF_Halvero;
    }
    // Child windows go first, while the main window and its MDI area still exist; then the main
    // window, then the two hooks that point into this fixture, and the base class's own clean-up
    // last.
    void TearDown() override
    {
        if (principal) fechaJanelas();
        delete principal;
        TF_Halvero::AbreUrl = nullptr;
        ServicosPrincipal = TServicosPrincipal();
        ShellTest::TearDown();
    }
    // Makes the given code the logged-in user. Code 1 is the administrator and gets no new row
    // here; any other code is inserted as an active user named after it, so 5 becomes "USUARIO5",
    // the name the refusal message shows. Call it once per code in a test, as each call inserts.
    void usuario(int codigo)
    {
        dmGeral->CodigoUsuario = QString::number(codigo);
        dmConexao->NomeUsuario = QStringLiteral("USUARIO") + QString::number(codigo);
        if (codigo != 1)
            db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, ATIVO) VALUES (?, ?, ?, 1)"),
                       {codigo, dmConexao->NomeUsuario, dmConexao->NomeUsuario});
    }
    // Stores a MENUSU row for the current user: 1 makes the item read-only, 2 blocks it. Rows are
    // added, not replaced, so tests that try several values for one item delete the old rows
    // first.
    void permissao(const QString& item, int valor)
    {
        db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (?, ?, ?)"),
                   {dmGeral->CodigoUsuario.toLongLong(), item, valor});
    }
    // Adds a shortcut row. The form argument holds the name of the menu item to click, nivel and
    // abrev decide the place in the bar, and a null gerador means a plain shortcut with no
    // document to print.
    void atalho(int cod, const QString& form, const QString& abrev, const QString& nivel = QStringLiteral("1"),
                const QVariant& gerador = QVariant(), const QString& ativo = QStringLiteral("S"))
    {
        db.execute(QStringLiteral("INSERT INTO ATALHO (COD, ICONE, ABREV, DICA, FORM, NIVEL, ATIVO, GERADOR_COD) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {cod, icone(), abrev, QStringLiteral("Dica ") + abrev, form, nivel, ativo, gerador});
    }
    void parametro(int cod, const QString& campo, const QString& flag)
    {
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG, ATIVO) VALUES (?, ?, ?, 'S')"), {cod, campo, flag});
    }
    // Unlike parametro(), which stores a setting for the whole system, this flag belongs to the
    // current user.
    void flagUsuario(int cod, const QString& campo, const QString& flag)
    {
        db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (?, ?, ?, ?)"),
                   {cod, dmGeral->CodigoUsuario.toLongLong(), campo, flag});
    }
    // Builds a real 16 by 16 bitmap in memory, because the bar test checks that the button's icon
    // is not null and so needs bytes that can be decoded.
    static QByteArray icone()
    {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(QColor(255, 0, 255));
        QByteArray dados;
        QBuffer buf(&dados);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "BMP");
        return dados;
    }
    QAction* item(const char* nome) { return AchaItemMenu(principal->mmMenuPrincipal, QString::fromLatin1(nome)); }
    // Names in bar order. A button carries the name of its menu item, so the result compares
    // directly with the item names given to atalho().
    QStringList nomesBotoes()
    {
        QStringList nomes;
        for (QToolButton* b : principal->BotoesAtalho()) nomes << b->objectName();
        return nomes;
    }
    // Needs a live main window. Closing a window may only schedule its deletion, and no event loop
    // runs between two steps of a test, so the deferred deletes are delivered by hand. Test
    // windows that survive this, such as ones outside the MDI area, are then deleted directly;
    // janelas() returns a separate list, so deleting while looping over it is fine.
    void fechaJanelas()
    {
        principal->MDIArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (TfrmTesteMenuWalk* f : janelas()) delete f;
    }
    // Searches all widgets rather than the MDI area, so a window opened outside the area, or
    // created but never shown, is counted too.
    QList<TfrmTesteMenuWalk*> janelas()
    {
        QList<TfrmTesteMenuWalk*> r;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfrmTesteMenuWalk*>(w)) r << f;
        return r;
    }

    // Turns null by itself when the main window is destroyed, so TearDown cannot delete it twice.
    QPointer<TF_Halvero> principal;
    QList<QUrl> abertos;
    QStringList impressos;
};

TEST_F(MenuWalkTest, AdministratorSeesEveryItemOfTheTreeExceptTheWithdrawnOnes)
{
    usuario(1);
    // Blocking rows mean nothing to the administrator.
    permissao(QStringLiteral("Pacientes1"), 2);
    // Rows with value 2 would hide these items from another user. Controle1 is a top-level entry,
    // so honouring its row would be seen at the root of the tree as well.
    permissao(QStringLiteral("Controle1"), 2);
    permissao(QStringLiteral("Altera Preço Entrada"), 2);
    principal->AplicaPermissoes();

    QStringList nomes, captions, hints;
    for (const TItemMenu& i : ItensMenuPrincipal()) {
        QAction* a = AchaItemMenu(principal->mmMenuPrincipal, QString::fromUtf8(i.Nome));
        ASSERT_NE(a, nullptr) << i.Nome;
        // Tag 20 marks a withdrawn item; it is hidden and disabled even for the administrator, yet
        // its name is still added to the expected lists below.
        const bool esperado = i.Tag != 20;
        EXPECT_EQ(a->isVisible(), esperado) << i.Nome;
        EXPECT_EQ(a->isEnabled(), esperado) << i.Nome;
        nomes << QString::fromUtf8(i.Nome);
        captions << QString::fromUtf8(i.Caption);
        hints << QString::fromUtf8(i.Hint);
    }
    // The menu lists: every item once, in walk order, side by side.
    EXPECT_EQ(dmConexao->MenuNomes, nomes);
    EXPECT_EQ(dmConexao->MenuCaptions, captions);
    EXPECT_EQ(dmConexao->MenuHints, hints);
    ASSERT_EQ(dmConexao->MenuNumeros.size(), nomes.size());
    // Finds the number through the position of the name, which works because the lists run side by
    // side. A name that is not found gives index -1, for which value() returns an empty string, so
    // the check fails instead of reading out of range.
    auto numero = [&](const char* nome) { return dmConexao->MenuNumeros.value(nomes.indexOf(QString::fromLatin1(nome))); };
    EXPECT_EQ(numero("Controle1"), QStringLiteral("01"));
    EXPECT_EQ(numero("Opes1"), QStringLiteral("01.01"));
    EXPECT_EQ(numero("Sair1"), QStringLiteral("01.16"));
    EXPECT_EQ(numero("Processos1"), QStringLiteral("02"));
    EXPECT_EQ(numero("Cadastro4"), QStringLiteral("02.03.01"));
    EXPECT_EQ(numero("AgendamentosporPerodo1"), QStringLiteral("05.07.14.01"));
    EXPECT_EQ(numero("Ajuda1"), QStringLiteral("12"));
    // The separator above the e-SUS export counts in the numbering.
    EXPECT_EQ(numero("Importar1"), QStringLiteral("11.03"));
    // Importar1 is 11.03, the separator uses up 11.04 without being listed, and the export
    // therefore gets 11.05.
    EXPECT_EQ(numero("mniExportaoEsus"), QStringLiteral("11.05"));

    // A second walk (the permission editor's) rebuilds the lists, never doubles them.
    QMetaObject::invokeMethod(principal, "AplicaPermissoes", Qt::DirectConnection);
    // The direct connection has finished the walk by the time the call returns, so the lists can
    // be compared at once; appending without clearing would show here as twice the size.
    EXPECT_EQ(dmConexao->MenuNomes, nomes);
    EXPECT_EQ(dmConexao->MenuNumeros.size(), nomes.size());
}

TEST_F(MenuWalkTest, SeparatorsCountInNumbersButNeverKeepAGroupVisible)
{
    usuario(5);
    // Two separators before the first item of the second group.
    QMenu* arquivos = item("Processos1")->menu<QMenu*>();
    // Both separators go in front of the current first action and take 02.01 and 02.02, which
    // moves Pacientes1 from 02.01 to 02.03 and miPacSimplificado to 02.04.
    arquivos->insertSeparator(arquivos->actions().first());
    arquivos->insertSeparator(arquivos->actions().first());
    // "Gerador": every item blocked, a separator left among them.
    QMenu* gerador = item("Gerador1")->menu<QMenu*>();
    // With the three items below blocked, this separator is all that could still count as visible
    // content of the group, so a check that forgot to skip separators would leave an empty menu
    // showing.
    gerador->insertSeparator(item("ImportarDocumento1"));
    for (const char* n : {"GerarRelatrio1", "AbrirGerador1", "ImportarDocumento1"}) permissao(QString::fromLatin1(n), 2);
    // A read-only row does not hide.
    permissao(QStringLiteral("Atalho1"), 1);
    principal->AplicaPermissoes();

    const auto numero = [](const char* nome) {
        return dmConexao->MenuNumeros.value(dmConexao->MenuNomes.indexOf(QString::fromLatin1(nome)));
    };
    EXPECT_EQ(numero("Pacientes1"), QStringLiteral("02.03"));
    EXPECT_EQ(numero("miPacSimplificado"), QStringLiteral("02.04"));
    // Separators use up numbers but must not enter the lists, where they would appear as entries
    // with the caption "-".
    EXPECT_FALSE(dmConexao->MenuCaptions.contains(QStringLiteral("-")));
    EXPECT_FALSE(item("Gerador1")->isVisible());
    EXPECT_FALSE(item("GerarRelatrio1")->isVisible());
    EXPECT_TRUE(item("Processos1")->isVisible());
    EXPECT_TRUE(item("Atalho1")->isVisible());
    EXPECT_TRUE(item("Atalho1")->isEnabled());
    // The reserved captions hide their items from any other user.
    EXPECT_FALSE(item("EquipesdeSde1")->isVisible());
    EXPECT_FALSE(item("Remonta1")->isVisible());
}

TEST_F(MenuWalkTest, BlockingRowHidesTheItemAndRemovesItsShortcut)
{
    usuario(5);
    atalho(1, QStringLiteral("Pacientes1"), QStringLiteral("Pacientes"));
    atalho(2, QStringLiteral("Cadastro3"), QStringLiteral("Profissional"));
    // The last argument makes this row inactive, so it must give no button although its item is
    // not blocked.
    atalho(3, QStringLiteral("Recepo2"), QStringLiteral("Recepção"), QStringLiteral("1"), QVariant(), QStringLiteral("N"));
    principal->ConfiguraSessao();
    EXPECT_TRUE(item("Pacientes1")->isVisible());
    EXPECT_EQ(nomesBotoes(), (QStringList{QStringLiteral("Pacientes1"), QStringLiteral("Cadastro3")}));

    permissao(QStringLiteral("Pacientes1"), 2);
    // The bar is rebuilt before the menu is walked again, while the item still stands visible in
    // the menu. The one new row has to end up in both: the item hidden and disabled, and its
    // button gone.
    principal->MontaAtalhos();
    principal->AplicaPermissoes();
    EXPECT_FALSE(item("Pacientes1")->isVisible());
    EXPECT_FALSE(item("Pacientes1")->isEnabled());
    EXPECT_TRUE(item("Processos1")->isVisible());
    EXPECT_EQ(nomesBotoes(), QStringList{QStringLiteral("Cadastro3")});
    // Blocked items are still listed for the permission editor.
    EXPECT_TRUE(dmConexao->MenuNomes.contains(QStringLiteral("Pacientes1")));

    // A blocked item reached another way opens nothing.
    item("Pacientes1")->trigger();
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

// Runs one table of cases over the same main window, so each MontaAtalhos call also has to replace
// the buttons left by the case before. The expected order is worked out here from the rows
// themselves and compared with the names on the buttons.
TEST_F(MenuWalkTest, ShortcutBarTakesAtMostFifteenRowsInOrderOnceEachAndObeysTheSwitches)
{
    usuario(5);
    struct Caso {
        const char* nome;
        int linhas;          // active rows, each for another item
        bool duplicada;      // plus a row repeating the first item
        bool bloqueada;      // Bloquear_Atalho "S"
        bool pequeno;        // Tamanho_Icone "S"
        int botoes;
    } casos[] = {
        {"twenty rows", 20, false, false, false, 15},
        {"same item twice", 3, true, false, false, 3},
        {"small icons", 2, false, false, true, 2},
        {"bar blocked", 4, false, true, false, 0},
        {"no row", 0, false, false, false, 0},
    };
    QStringList itens;
    // Takes items below the top level that have a usable tag and no handler of their own. The
    // largest case indexes twenty of them, so the tree must offer at least that many.
    for (const TItemMenu& i : ItensMenuPrincipal())
        if (i.Nivel > 0 && i.Tag > 0 && i.Tag != 20 && !i.Proprio) itens << QString::fromUtf8(i.Nome);
    // Runs on through all cases and serves as key for three tables, so no code is ever used twice
    // even though the rows are deleted between cases.
    int cod = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case stored, so that its switches and rows do not leak into
        // this one.
        db.execute(QStringLiteral("DELETE FROM ATALHO"));
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = 'Tamanho_Icone'"));
        db.execute(QStringLiteral("DELETE FROM USUARIOSCONF WHERE CAMPO = 'Bloquear_Atalho'"));
        if (c.pequeno) parametro(++cod, QStringLiteral("Tamanho_Icone"), QStringLiteral("S"));
        if (c.bloqueada) flagUsuario(++cod, QStringLiteral("Bloquear_Atalho"), QStringLiteral("S"));
        // Levels run backwards, so the order is by level and then by caption.
        for (int i = 0; i < c.linhas; ++i)
            atalho(++cod, itens.at(i), QStringLiteral("Atalho %1").arg(i, 2, 10, QLatin1Char('0')),
                   QString::number(9 - i / 3));
        // Level 9 and a caption starting with "Atalho 00" sort this row right behind the first row
        // for the same item. It must be dropped, leaving three buttons for four rows.
        if (c.duplicada) atalho(++cod, itens.at(0), QStringLiteral("Atalho 00 de novo"), QStringLiteral("9"));
        principal->MontaAtalhos();

        // The main window is never shown in this test, so isVisible() would be false in every
        // case; isVisibleTo() tells whether the bar would show once its parent does.
        EXPECT_EQ(principal->flwpnlAtalho->isVisibleTo(principal), c.botoes > 0);
        if (c.bloqueada) continue;   // the bar is hidden before anything else
        const QList<QToolButton*> botoes = principal->BotoesAtalho();
        ASSERT_EQ(botoes.size(), c.botoes);
        if (c.botoes == 0) continue;
        // One number serves as the bar's height and the button's width: 60 with small icons, which
        // carry no text, and 80 otherwise.
        const int altura = c.pequeno ? 60 : 80;
        EXPECT_EQ(principal->flwpnlAtalho->maximumHeight(), altura);
        EXPECT_TRUE(principal->btnBarContrai->isVisibleTo(principal->flwpnlAtalho));
        // Sorted by level and caption: the rows of level 9 come first.
        QStringList esperados;
        QList<QPair<QString, QString>> ordem;
        for (int i = 0; i < c.linhas; ++i)
            ordem.append({QString::number(9 - i / 3) + QStringLiteral("Atalho %1").arg(i, 2, 10, QLatin1Char('0')), itens.at(i)});
        // Plain text order works because the level is a single digit and the caption number is
        // padded to two. With twenty rows, 9 - i / 3 gives rows 18 and 19 level 3 and rows 0 to 2
        // level 9, so the order is 18, 19, 15, 16, 17, 12 and so on. The fifteenth and last place
        // goes to row 3, and rows 4, 5, 0, 1 and 2 fall out.
        std::sort(ordem.begin(), ordem.end());
        for (const auto& o : ordem)
            if (esperados.size() < 15) esperados << o.second;
        QStringList nomes;
        for (QToolButton* b : botoes) {
            nomes << b->objectName();
            EXPECT_EQ(b->width(), altura);
            EXPECT_EQ(b->text().isEmpty(), c.pequeno);
            EXPECT_TRUE(b->toolTip().startsWith(QStringLiteral("Dica ")));
            EXPECT_FALSE(b->icon().isNull());
        }
        EXPECT_EQ(nomes, esperados);
    }
}

TEST_F(MenuWalkTest, ShortcutClicksItsMenuItemOrPrintsItsGeneratorDocument)
{
    usuario(5);
    db.execute(QStringLiteral("INSERT INTO CATEGORIA (COD, NOME, NOME_INTERNO) VALUES (100, 'Geral', 'Geral')"));
    // Refers to category 100, so that row is inserted first. The name given here, not the
    // shortcut's caption "Faltas", is what must reach the printing hook.
    db.execute(QStringLiteral("INSERT INTO GERADOR (COD, NOME, CATEGORIA_COD) VALUES (7, 'Relação de Faltas', 100)"));
    atalho(1, QStringLiteral("Pacientes1"), QStringLiteral("Pacientes"));
    atalho(2, QStringLiteral("GerarRelatrio1"), QStringLiteral("Faltas"), QStringLiteral("2"), 7);
    // No menu item has this name. The row still gets a button, and the mistake is reported only
    // when it is clicked. Levels 1, 2 and 3 fix the three buttons at positions 0, 1 and 2.
    atalho(3, QStringLiteral("SemItem9"), QStringLiteral("Perdido"), QStringLiteral("3"));
    // The item opens the test window.
    item("Pacientes1")->setProperty("Hint", QStringLiteral("frmTesteMenuWalk"));
    principal->ConfiguraSessao();
    QList<QToolButton*> botoes = principal->BotoesAtalho();
    ASSERT_EQ(botoes.size(), 3);
    // The button's Tag holds the generator code of its row, 7 here, and 0 where the row has none;
    // this is what separates printing from clicking a menu item.
    EXPECT_EQ(botoes.at(1)->property("Tag").toInt(), 7);
    EXPECT_EQ(botoes.at(0)->property("Tag").toInt(), 0);

    botoes.at(0)->click();
    EXPECT_EQ(janelas().size(), 1);
    EXPECT_EQ(principal->MDIArea()->subWindowList().size(), 1);
    botoes.at(1)->click();
    EXPECT_EQ(impressos, QStringList{QStringLiteral("Relação de Faltas")});
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // A shortcut to no item of the menu says so.
    botoes.at(2)->click();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("SemItem9")));

    // Any row for "GerarRelatrio1", even read-only, refuses the document.
    dialogs->clear();
    // The bar is not rebuilt after this row is added and the same button is clicked again, so the
    // permission has to be looked up at the click and not when the button was made.
    permissao(QStringLiteral("GerarRelatrio1"), 1);
    botoes.at(1)->click();
    // Still the one document printed by the first click.
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não tem permissão para emitir este relatório"));

    // A disabled item does nothing.
    dialogs->clear();
    item("Pacientes1")->setEnabled(false);
    // The window opened by the first click must go, otherwise the check for no windows below would
    // see that one.
    fechaJanelas();
    botoes.at(0)->click();
    EXPECT_TRUE(janelas().isEmpty());
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(MenuWalkTest, FoldButtonsContractAndExpandTheBar)
{
    usuario(5);
    atalho(1, QStringLiteral("Pacientes1"), QStringLiteral("Pacientes"));
    parametro(1, QStringLiteral("Tamanho_Icone"), QStringLiteral("S"));
    principal->ConfiguraSessao();
    principal->btnBarContrai->click();
    // Folding sets the height limit to 0, and the two fold buttons change places so that there is
    // always one to press.
    EXPECT_EQ(principal->flwpnlAtalho->maximumHeight(), 0);
    EXPECT_FALSE(principal->btnBarContrai->isVisibleTo(principal->flwpnlAtalho));
    EXPECT_TRUE(principal->btnBarExpande->isVisibleTo(principal));
    principal->btnBarExpande->click();
    // Unfolding must return to 60, the height for small icons set above, and not to the ordinary
    // 80.
    EXPECT_EQ(principal->flwpnlAtalho->maximumHeight(), 60);
    EXPECT_FALSE(principal->btnBarExpande->isVisibleTo(principal));
    EXPECT_TRUE(principal->btnBarContrai->isVisibleTo(principal->flwpnlAtalho));
}

TEST_F(MenuWalkTest, GenericOpenerFollowsTheHintPrefix)
{
    usuario(5);
    principal->AplicaPermissoes();
    QAction* a = item("Pacientes1");
    // Makes the test window note the state of this item when it is constructed, which is checked
    // after the first successful opening.
    TfrmTesteMenuWalk::ItemObservado = QStringLiteral("Pacientes1");
    const QString pls = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("pls"));

    // Warehouse windows need a warehouse chosen at login.
    a->setProperty("Hint", QStringLiteral("[ALMOX]frmTesteMenuWalk"));
    dmConexao->CodigoAlmoxarifado.clear();
    a->trigger();
    // The refusal comes before any window is built, and the item must be enabled again on this
    // early way out too.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Almoxarifado não definido"));
    EXPECT_TRUE(janelas().isEmpty());
    EXPECT_TRUE(a->isEnabled());
    dmConexao->CodigoAlmoxarifado = QStringLiteral("3");
    a->trigger();
    ASSERT_EQ(janelas().size(), 1);
    EXPECT_EQ(TfrmTesteMenuWalk::ItemHabilitadoAoCriar, 0);   // disabled while the opener ran
    EXPECT_TRUE(a->isEnabled());
    fechaJanelas();

    // Spreadsheet documents of the program folder.
    dialogs->clear();
    a->setProperty("Hint", QStringLiteral("[PSIAB]B-DIA"));
    a->trigger();
    // The text behind the prefix is the file name without its ending: "[PSIAB]B-DIA" becomes
    // B-DIA.doc in the pls folder. The message shows the path with the platform's own separators,
    // hence the conversion.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivo [") + QDir::toNativeSeparators(pls + QStringLiteral("/B-DIA.doc"))
                                       + QStringLiteral("] Não Localizado."));
    EXPECT_TRUE(abertos.isEmpty());
    // Folder and file are created only after the missing-file message has been checked. An empty
    // file is enough, since the opener hook just records the address.
    QDir().mkpath(pls);
    QFile doc(pls + QStringLiteral("/B-DIA.doc"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    a->trigger();
    EXPECT_EQ(abertos, QList<QUrl>{QUrl::fromLocalFile(pls + QStringLiteral("/B-DIA.doc"))});

    // A plain hint: an MDI child of the main window.
    a->setProperty("Hint", QStringLiteral("frmTesteMenuWalk"));
    a->trigger();
    ASSERT_EQ(principal->MDIArea()->subWindowList().size(), 1);
    EXPECT_NE(qobject_cast<TfrmTesteMenuWalk*>(principal->MDIArea()->subWindowList().first()->widget()), nullptr);

    // Tag 0 or an empty hint: nothing.
    dialogs->clear();
    fechaJanelas();
    a->setProperty("Tag", 0);
    principal->AbreFormularioMenu(a);
    // Puts a usable tag back, so that in the next call the empty hint alone has to stop the
    // opener.
    a->setProperty("Tag", 2);
    a->setProperty("Hint", QString());
    principal->AbreFormularioMenu(a);
    EXPECT_TRUE(janelas().isEmpty());
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // The item is enabled again after an error that stops the opener.
    a->setProperty("Hint", QStringLiteral("frmTesteMenuWalk"));
    TfrmTesteMenuWalk::ErroAoCriar = QStringLiteral("Usuário não possui a permissão de leitura");
    // Called directly and not through trigger(), because exceptions must not travel through Qt's
    // signal delivery. The plain runtime_error from the window's constructor is expected to arrive
    // here as EAbort.
    EXPECT_THROW(principal->AbreFormularioMenu(a), EAbort);
    EXPECT_TRUE(a->isEnabled());
}

TEST_F(MenuWalkTest, EveryWindowTheMenuOpensHonoursItsItemsReadOnlyRow)
{
    // One item of the tree for each kind of hint that opens a window.
    struct Caso {
        const char* item;
        const char* classe;   // stand-in registered under it; none: the generic register
    };
    const Caso casos[] = {
        {"Paises1", "TfrmPaises"},                           // "frmPaises"
        {"CBOs1", "TFrmCadastroCBO"},                        // "FrmCadastroCBO"
        {"Cadastro4", "Tfrm_familia"},                       // "frm_familia"
        {"Alvarsporatividade1", "TVigil10a"},                // "Vigil10a": no "frm" in the name
        {"Medicamentos5", "TfrmSaidaMedicamentos"},          // "[ALMOX]frmSaidaMedicamentos"
        {"GraudeParentesco1", nullptr},                      // "[G_CAD]PARENTESCO" (Arquivos / Família)
        {"Irregularidades1", nullptr},                       // "[G_CAD]IRREGULARIDADE" behind its own handler
    };
    // The stand-ins take the classes' places for this test only.
    struct Devolve {
        QList<QPair<QString, TFabricaForm>> antigas;
        ~Devolve()
        {
            for (const auto& [classe, fabrica] : antigas) {
                // An empty factory means the class was not registered before; its entry is removed
                // instead of being restored.
                if (fabrica) TClassRegistry::Registra(classe, fabrica);
                else TClassRegistry::Remove(classe);
            }
        }
    } devolve;
    for (const Caso& c : casos) {
        if (!c.classe) continue;
        const QString classe = QString::fromLatin1(c.classe);
        devolve.antigas.append({classe, TClassRegistry::Acha(classe)});
        TClassRegistry::Registra(classe, [classe] { return static_cast<QWidget*>(new TfrmLeituraMenu(classe)); });
    }
    principal->show();   // its MDI children show with it
    usuario(5);
    // Without a warehouse the "[ALMOX]" case would end in the refusal message and open no window.
    dmConexao->CodigoAlmoxarifado = QStringLiteral("1");
    // Lets a modal window return control at once. Otherwise trigger() would not come back until
    // somebody closed the window, and the checks on the open window could not run.
    TFuncaoConfig::ModalNaoBloqueia = true;
    struct Volta {
        ~Volta() { TFuncaoConfig::ModalNaoBloqueia = false; }
    } volta;

    for (const Caso& c : casos) {
        for (const bool leitura : {false, true}) {
            SCOPED_TRACE(std::string(c.item) + (leitura ? " read-only row" : " no row"));
            db.execute(QStringLiteral("DELETE FROM MENUSU"));
            if (leitura) permissao(QString::fromLatin1(c.item), 1);
            principal->AplicaPermissoes();
            QAction* a = item(c.item);
            ASSERT_NE(a, nullptr);
            ASSERT_TRUE(a->isVisible());   // a read-only row never hides the item
            dialogs->clear();
            a->trigger();
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
            if (c.classe) {
                // Closing the windows may already free this one; the guarded pointer is then null,
                // and the delete below does nothing.
                QPointer<TfrmLeituraMenu> form;
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* f = qobject_cast<TfrmLeituraMenu*>(w)) form = f;
                ASSERT_FALSE(form.isNull());
                EXPECT_EQ(form->Classe, QString::fromLatin1(c.classe));
                EXPECT_EQ(form->SomenteLeitura, leitura);
                fechaJanelas();
                delete form;   // not freed when the main window has no area for it
                continue;
            }
            // The generic register is looked for among the visible top-level windows, so one that
            // was closed in an earlier round is not mistaken for the new one.
            TfrmCad_Generico* cad = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmCad_Generico*>(w); f && f->isVisible()) cad = f;
            ASSERT_NE(cad, nullptr);
            EXPECT_EQ(cad->windowTitle(), QStringLiteral("Cadastro ") + cad->TipoNome);
            EXPECT_EQ(cad->SomenteLeitura, leitura);
            EXPECT_EQ(cad->btnGravar->isEnabled(), !leitura);
            EXPECT_EQ(cad->dbeNome->isReadOnly(), leitura);
            cad->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The shell's own windows, each opened by its menu item as a user opens it:
// a read-only row on the item shows the records, leaves the saving controls
// disabled and stores nothing, also when the save handler is reached anyway.
TEST_F(MenuWalkTest, EveryShellWindowTheMenuOpensHonoursItsItemsReadOnlyRow)
{
    // setText() alone does not emit textEdited, the signal a field sends when a user types.
    // Emitting it by hand makes a window that listens for it treat the new text as an edit.
    const auto digita = [](QLineEdit* e, const QString& texto) {
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    };
    struct Caso {
        const char* item;
        const char* classe;
        // Controls that change data: enabled (or writable) only without the row.
        std::function<QList<bool>(QWidget*)> livres;
        // Types and saves through the window's handlers (none: a window that stores nothing).
        std::function<void(QWidget*)> grava;
        const char* consulta;   // what a save changes
    };
    const Caso casos[] = {
        {"Opes1", "TfrmConfigSistema",
         [](QWidget* w) {
             auto* f = static_cast<TfrmConfigSistema*>(w);
             return QList<bool>{f->btnGravar->isEnabled(), !f->DBEdit1->isReadOnly(), f->cbxModelo->isEnabled(),
                                f->btnBrasaoInclui->isEnabled()};
         },
         [&](QWidget* w) {
             auto* f = static_cast<TfrmConfigSistema*>(w);
             digita(f->DBEdit1, QStringLiteral("9.99"));
             // The handler is called directly: a click on a disabled button would do nothing and
             // prove only that the button is disabled, while this shows that the handler refuses
             // as well.
             f->btnGravarClick();
         },
         "SELECT CLASSMED FROM CONFIG"},
        {"Prefeit", "TfrmPrefeitura",
         [](QWidget* w) {
             auto* f = static_cast<TfrmPrefeitura*>(w);
             return QList<bool>{f->btnGravar->isEnabled(), !f->dbedtNome->isReadOnly(), f->btnBuscar->isEnabled(),
                                f->btnExcluir->isEnabled(), !f->dbedtCNPJ->isReadOnly()};
         },
         [&](QWidget* w) {
             auto* f = static_cast<TfrmPrefeitura*>(w);
             EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("PREFEITURA DE VALE VERDE"));   // the record is shown
             digita(f->dbedtNome, QStringLiteral("PREFEITURA DE VALE AZUL"));
             // Both data-changing handlers run before the one query. It joins the name with the
             // byte length of ASSINSECR, 0 when null, so a change to either value shows as a
             // different result.
             f->btnExcluirClick();
             f->btnGravarClick();
         },
         "SELECT NOME || COALESCE(OCTET_LENGTH(ASSINSECR), 0) FROM PREFEITURA"},
        {"Feriados1", "Tfrm_feriado",
         [](QWidget* w) {
             auto* f = static_cast<Tfrm_feriado*>(w);
             return QList<bool>{f->btnMais->isEnabled(), f->btnMenos->isEnabled(), !f->edtDescricao->isReadOnly()};
         },
         [](QWidget* w) {
             auto* f = static_cast<Tfrm_feriado*>(w);
             EXPECT_GE(f->sgFeriados->rowCount(), 1);   // the holidays are shown
             f->rbFixo->setChecked(true);
             // setChecked() does not emit clicked, so the handler for the change of type is run by
             // hand before the date is filled in with day and month only.
             f->rgTipoClick();
             f->edtDescricao->setText(QStringLiteral("Natal"));
             f->medtData->setText(QStringLiteral("25/12"));
             // With the save allowed, the list of descriptions gains "Natal" beside "Ano Novo";
             // with the read-only row it must stay as it was.
             f->btnMaisClick();
         },
         "SELECT LIST(DESCRICAO, ',') FROM FERIADOS"},
        {"CadastrosDiversos1", "TfrmCad_Nome",
         [](QWidget* w) { return QList<bool>{static_cast<TfrmCad_Nome*>(w)->btnAlterar->isEnabled()}; },
         [&](QWidget* w) {
             auto* f = static_cast<TfrmCad_Nome*>(w);
             // Two, for the two TAB_TIPO rows inserted below, PARENTESCO and SEGMENTO.
             EXPECT_EQ(f->cdsTipo->RecordCount(), 2);   // the lists are shown
             f->grdNomeDblClick();
             // The double click may open the generic register as a second window. The loop types
             // and saves in it if it is there, closes it, and the deferred delete is delivered so
             // that the next case does not find it.
             for (QWidget* j : QApplication::topLevelWidgets())
                 if (auto* cad = qobject_cast<TfrmCad_Generico*>(j); cad && cad->isVisible()) {
                     digita(cad->dbeNome, QStringLiteral("PRIMO"));
                     cad->btnGravarClick();
                     cad->close();
                 }
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         "SELECT COUNT(*) FROM TAB_NOME"},
        {"Mensagem1", "TfrmMensagem",
         [](QWidget* w) {
             auto* f = static_cast<TfrmMensagem*>(w);
             return QList<bool>{f->btnGravar->isEnabled(), f->btnExcluir->isEnabled(), !f->dbedtAssunto->isReadOnly()};
         },
         [&](QWidget* w) {
             auto* f = static_cast<TfrmMensagem*>(w);
             digita(f->dbedtAssunto, QStringLiteral("Vacinação"));
             f->btnGravarClick();
         },
         "SELECT COUNT(*) FROM MENSAGEM"},
        {"rocarSenha1", "TfrmTrocaSenha",
         [](QWidget* w) {
             auto* f = static_cast<TfrmTrocaSenha*>(w);
             return QList<bool>{f->btnGravar->isEnabled(), !f->edtNovaSenha->isReadOnly()};
         },
         [](QWidget* w) {
             auto* f = static_cast<TfrmTrocaSenha*>(w);
             // Matches the value the loop writes to PWD before each run, so in the run without the
             // row a wrong old password cannot be what stops the save.
             f->edtSenhaAntiga->setText(QStringLiteral("velha"));
             f->edtNovaSenha->setText(QStringLiteral("nova"));
             f->edtRepeticao->setText(QStringLiteral("nova"));
             f->btnGravarClick();
         },
         "SELECT PWD FROM USUARIOS WHERE CODIGO = 5"},
        {"GraudeParentesco1", "TfrmCad_Generico",   // "[G_CAD]PARENTESCO"
         [](QWidget* w) {
             auto* f = static_cast<TfrmCad_Generico*>(w);
             // A new item is offered, or the last one is shown.
             return QList<bool>{f->btnGravar->isEnabled(), !f->dbeNome->isReadOnly(), f->dbeNome->text().isEmpty()};
         },
         [&](QWidget* w) {
             auto* f = static_cast<TfrmCad_Generico*>(w);
             digita(f->dbeNome, QStringLiteral("AVÔ"));
             f->btnGravarClick();
         },
         "SELECT COUNT(*) FROM TAB_NOME"},
        {"miParametros", "TfrmConfig_Aux",
         [](QWidget* w) { return QList<bool>{w->findChild<QPushButton*>(QStringLiteral("btnGravar"))->isEnabled()}; }, {}, nullptr},
        {"Permisses1", "TfrmPermissaoAcesso",
         [](QWidget* w) { return QList<bool>{w->findChild<QPushButton*>(QStringLiteral("btnGravar"))->isEnabled()}; }, {}, nullptr},
        {"Usurios1", "TfrmUsuarios",
         [](QWidget* w) { return QList<bool>{w->findChild<QPushButton*>(QStringLiteral("btnGravar"))->isEnabled()}; }, {}, nullptr},
        {"Atalho1", "TfrmAtalho",
         [](QWidget* w) { return QList<bool>{w->findChild<QPushButton*>(QStringLiteral("btnGravar"))->isEnabled()}; }, {}, nullptr},
        // Lists and reports: nothing to store, they open as for anyone.
        {"Conexes2", "TfrmConexoes", {}, {}, nullptr},
        {"Gerais1", "Tfrm_relatorio_usuario", {}, {}, nullptr},
        {"Segmento2", "TfrmSel_Generico", {}, {}, nullptr},   // "[G_REL]SEGMENTO"
    };
    db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
    db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, FERIADO_FIXO) VALUES (1, 'Ano Novo', 1, 1, 1)"));
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (1, 'PARENTESCO', 'Grau de Parentesco')"));
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (2, 'SEGMENTO', 'Segmentos')"));
    // Takes SEQ from the generator and not as a fixed number, so a later insert that draws from
    // the same generator gets a fresh value.
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (GEN_ID(GEN_TAB_NOME, 1), 1, 'PAI', 1, 'S', 1)"));
    principal->show();
    usuario(5);
    TFuncaoConfig::ModalNaoBloqueia = true;
    struct Volta {
        ~Volta() { TFuncaoConfig::ModalNaoBloqueia = false; }
    } volta;
    // Compares the exact class name at run time, so one search serves every row of the table. It
    // covers all visible widgets because some windows open inside the MDI area and others as
    // top-level ones.
    const auto aberta = [](const char* classe) -> QWidget* {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(classe)) return w;
        return nullptr;
    };
    for (const Caso& c : casos) {
        // The read-only run comes first, so it has to leave the data untouched before the second
        // run really saves. What the second run stores stays in the database for the cases after
        // it.
        for (const bool leitura : {true, false}) {
            SCOPED_TRACE(std::string(c.item) + (leitura ? " read-only row" : " no row"));
            db.execute(QStringLiteral("DELETE FROM MENUSU"));
            db.execute(QStringLiteral("UPDATE USUARIOS SET PWD = 'velha' WHERE CODIGO = 5"));
            if (leitura) permissao(QString::fromLatin1(c.item), 1);
            principal->AplicaPermissoes();
            QAction* a = item(c.item);
            ASSERT_NE(a, nullptr);
            dialogs->clear();
            a->trigger();
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
            QPointer<QWidget> w = aberta(c.classe);
            ASSERT_FALSE(w.isNull());
            // The same flag is expected of every control in the list: true without the row, false
            // with it. Cases with an empty function skip the check.
            if (c.livres)
                for (const bool livre : c.livres(w)) EXPECT_EQ(livre, !leitura);
            if (c.grava) {
                // Read after the window has opened and just before the save, so earlier cases do
                // not matter. The comparison below works both ways: unchanged with the read-only
                // row, changed without it, which proves that the save steps do store something
                // when allowed.
                const QVariant antes = db.selectValue(QString::fromLatin1(c.consulta));
                c.grava(w);
                EXPECT_EQ(db.selectValue(QString::fromLatin1(c.consulta)) == antes, leitura);
            }
            fechaJanelas();
            // Covers windows outside the MDI area, which fechaJanelas() does not close. The
            // pointer is tested first because the window may be gone by now; afterwards it must be
            // freed or hidden, or aberta() could pick it up in the next run.
            if (w && w->isWindow()) w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(w.isNull() || !w->isVisible());
        }
    }
}

TEST_F(MenuWalkTest, AListWhoseItemIsBlockedIsRefusedWhereverItIsOpened)
{
    usuario(5);
    TFuncaoConfig::ModalNaoBloqueia = true;
    struct Volta {
        ~Volta() { TFuncaoConfig::ModalNaoBloqueia = false; }
    } volta;
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (1, 'SEGMENTO', 'Segmentos')"));
    // The register and the report of the same list hang on two menu items with a row each, so each
    // can be blocked without the other.
    permissao(QStringLiteral("Segmento1"), 2);   // [G_CAD]SEGMENTO
    permissao(QStringLiteral("Segmento2"), 2);   // [G_REL]SEGMENTO
    principal->AplicaPermissoes();
    EXPECT_FALSE(item("Segmento1")->isVisible());
    EXPECT_FALSE(item("Segmento2")->isVisible());
    // Reached by name from another window: refused as a blocked window is.
    TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("SEGMENTO"), false);
    TFuncaoConfig::AbreRelatorioGenerico(QStringLiteral("SEGMENTO"));
    // Exactly two identical messages, one from each call, so neither opener may stay silent or
    // warn twice.
    EXPECT_EQ(dialogs->texts(), QStringList(2, QStringLiteral("Usuário [USUARIO5] não tem Permissão para acessar esta tela")));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows count here too: a refused window must not even be left behind unshown.
        EXPECT_EQ(qobject_cast<TfrmCad_Generico*>(w), nullptr);
        EXPECT_EQ(qobject_cast<TfrmSel_Generico*>(w), nullptr);
    }
    // Without the blocking row of its own item the report opens.
    db.execute(QStringLiteral("DELETE FROM MENUSU WHERE MMNOME = 'Segmento2'"));
    // Segmento1 is still blocked and the menu is not walked again, so the report has to open on
    // the strength of its own item's row as it stands in the table now.
    dialogs->clear();
    TFuncaoConfig::AbreRelatorioGenerico(QStringLiteral("SEGMENTO"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    TfrmSel_Generico* sel = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmSel_Generico*>(w); f && f->isVisible()) sel = f;
    ASSERT_NE(sel, nullptr);
    // The title uses the description of the type, 'Segmentos', and not its internal name SEGMENTO.
    EXPECT_EQ(sel->windowTitle(), QStringLiteral("Relatório de Segmentos"));
    sel->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

#include "MenuWalkTest.moc"
