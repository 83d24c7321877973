// Menu permissions: the checks, the permission editor, the list of
// authorised users and the copy of one user's permissions.
#include "TestDb.h"
#include "FalhaComando.h"

#include "Abort.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UPermissaoAcesso.h"
#include "UPermissaoAutorizado.h"
#include "UPermissaoDuplicar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

namespace {

// deleteLater() only posts an event, and a test body runs outside an event loop, so nothing would
// deliver it by itself. Sending the DeferredDelete events for a null receiver destroys every
// object waiting, after which a QPointer to it reads null.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Returns the first visible top-level window of type T, or null when there is none. The visibility
// check skips a window that was closed but is not destroyed yet, so a stale window is not mistaken
// for a new one.
template <class T>
T* janelaAberta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// Fixture for the permission screens: user 5 is logged in, users 5, 6 and 7 exist, and a ten-item
// menu is in place. MENUSU rows are left to each test, so an item starts with full access.
class PermissaoTest : public ShellTest {
protected:
    // The base set-up and startModules() come first, because the lines after them write to the
    // module objects and the database.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // Code 5 is an ordinary user. Code 1 is the administrator, whom VerificaPermissao never
        // restricts, so logging in as 1 here would hide the effect of the permission rows.
        dmGeral->CodigoUsuario = QStringLiteral("5");
        dmConexao->NomeUsuario = QStringLiteral("JOAO");
        // Windows that are modal to the user must not hold up the caller here: the tests click a
        // button and then inspect the window it opened in the very next statement.
        TFuncaoConfig::ModalNaoBloqueia = true;
        usuario(5, "JOAO", "João da Silva");
        usuario(6, "MARIA", "Maria Souza");
        usuario(7, "PEDRO", "Pedro Lima");
        // Caption, name, hint, position: two groups, one of them three levels deep.
        const char* const menu[][4] = {
            {"&Controle", "Controle1", "", "01"},
            {"&Permissões", "Permisses1", "frmPermissaoAcesso", "01.01"},
            {"Paises", "Paises1", "frmPaises", "01.02"},
            {"Tabelas", "Tabelas1", "", "01.04"},
            {"Religião", "Religiao1", "[G_CAD]RELIGIAO", "01.04.01"},
            {"Arquivos", "Processos1", "", "02"},
            {"Pacientes", "Pacientes1", "frmPaciente", "02.01"},
            {"[REMOVIDO]Equipes", "Equipes1", "frm_equipe", "02.02"},
            {"Requisição", "Requisicao1", "[ALMOX]frmRequisMedic", "02.03"},
            {"Requisição (atalho)", "Requisicao2", "frmRequisMedic", "02.04"},
        };
        // The four lists are parallel: index i in each one describes the same menu item. They must
        // grow together, in menu order, because the first matching item decides a window's key.
        for (const auto& m : menu) {
            // Captions carry accents and are decoded as UTF-8; the other three columns are plain
            // ASCII.
            dmConexao->MenuCaptions << QString::fromUtf8(m[0]);
            dmConexao->MenuNomes << QString::fromLatin1(m[1]);
            dmConexao->MenuHints << QString::fromLatin1(m[2]);
            dmConexao->MenuNumeros << QString::fromLatin1(m[3]);
        }
    }
    // Undoes what would outlive the test. The flag is static, so it would otherwise stay set for
    // tests of other fixtures in the same process.
    void TearDown() override
    {
        TFuncaoConfig::ModalNaoBloqueia = false;
        // The loop walks a list of raw pointers, so the windows are only scheduled for deletion
        // here. Destroying one at once could take another listed widget with it and leave a
        // dangling entry.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmPermissaoAutorizado*>(w) || qobject_cast<TfrmPermissaoDuplicar*>(w)) w->deleteLater();
        // The scheduled deletions run now, so the windows are gone before the base class tears
        // down its own state.
        processaExclusoes();
        ShellTest::TearDown();
    }
    // Adds an active user. Mind the order: the login is the second argument and the full name the
    // third, while the statement binds the name first and the login second.
    void usuario(int codigo, const char* login, const char* nome)
    {
        db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, ATIVO) VALUES (?, ?, ?, 1)"),
                   {codigo, QString::fromUtf8(nome), QString::fromLatin1(login)});
    }
    // Adds one permission row: 1 means read-only and 2 means blocked, while full access is the
    // absence of a row. The item is not checked against the menu, which lets tests plant rows for
    // items that no longer exist.
    void permissao(int usuario, const char* item, int valor)
    {
        db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (?, ?, ?)"),
                   {usuario, QString::fromLatin1(item), valor});
    }
    // MenUsu of one user as "item=permission", sorted.
    QStringList linhas(int usuario)
    {
        // A row for Paises1 with permission 1 becomes "Paises1=1". The name is trimmed so that
        // padding from the database cannot affect the comparison, and the ORDER BY makes the lists
        // comparable whatever the insertion order.
        QStringList r;
        for (const QVariantList& l :
             db.select(QStringLiteral("SELECT MMNOME, PERMISSAO FROM MENUSU WHERE CODUSU = ? ORDER BY MMNOME"), {usuario}))
            r << l.value(0).toString().trimmed() + QLatin1Char('=') + l.value(1).toString();
        return r;
    }
    // The editor shown with a user chosen.
    std::unique_ptr<TfrmPermissaoAcesso> editor(int usuario)
    {
        // Builds the editor, shows it and loads one user. The caller owns the window, so it is
        // destroyed at the end of the test body, before TearDown runs.
        auto f = std::make_unique<TfrmPermissaoAcesso>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Choosing an index from code does not emit the combo's activated signal, so the click
        // handler is called by hand on the next line to load the user's rows.
        f->dblUsuario->setCurrentIndex(f->dblUsuario->findData(QString::number(usuario)));
        f->dblUsuarioClick();
        return f;
    }
    // Makes the row of one item current. campo() and MarcaPermissao() both work on the current
    // row, so tests call this first and assert the result; a false result also serves to prove
    // that an item is absent.
    static bool vaiPara(TfrmPermissaoAcesso& f, const QString& tela)
    {
        return f.cdsPermissao->Locate(QStringLiteral("TELA"), tela, false);
    }
    // Reads a field of the current row, so its answer depends on the last vaiPara() or on the last
    // click or navigation in the editor.
    static QString campo(TfrmPermissaoAcesso& f, const char* nome)
    {
        return f.cdsPermissao->FieldByName(QString::fromLatin1(nome))->AsString().trimmed();
    }
    // Captions of the rows the grid shows.
    static QStringList grade(TfrmPermissaoAcesso& f)
    {
        // Reads the grid's model rather than the dataset, so rows hidden by a collapsed group or a
        // filter are left out. Column 1 holds the caption, indented by four spaces for each level
        // below the first.
        QStringList r;
        for (int i = 0; i < f.dbgPermissao->model()->rowCount(); ++i)
            r << f.dbgPermissao->model()->index(i, 1).data().toString();
        return r;
    }
};

} // namespace

// Checks how a window class name or a generic list hint is turned into the menu item name under
// which its permission is stored.
TEST_F(PermissaoTest, PermissionKeyOfAWindowIsItsMenuItem)
{
    // The name is matched against the menu hints without its leading T and without regard to case:
    // TfrmPaises finds the hint frmPaises and gives Paises1. A name that no hint matches gives an
    // empty key.
    const struct {
        const char* nome;
        const char* chave;
    } casos[] = {
        {"TfrmPaises", "Paises1"},
        {"TFRMPAISES", "Paises1"},
        {"CalendriodeVacina2", "CalendriodeVacina2"},   // special keys are their own key
        {"TfrmSemMenu", ""},
        {"TfrmRequisMedic", "Requisicao1"},   // first of the items that open it, prefixed or not
        {"TfrmCad_Generico", ""},             // generic lists are not window names
        {"[G_CAD]RELIGIAO", "Religiao1"},     // ... they are held by the item of their hint
        {"[g_cad]Religiao", "Religiao1"},
        {"[G_REL]RELIGIAO", ""},              // the report of the list is another item
    };
    // The name is streamed into the failure message, since all the cases share one assertion.
    for (const auto& c : casos)
        EXPECT_EQ(TFuncaoConfig::NomePermissaoFormulario(QString::fromLatin1(c.nome)), QString::fromLatin1(c.chave)) << c.nome;
}

// Checks the yes-or-no question other screens ask: is this user restricted for this window at this
// level?
TEST_F(PermissaoTest, VerificaPermissaoByLevelUserAndItems)
{
    // The rows are chosen to separate the rules: both permission values for user 5, a different
    // value for user 6 on the same item, and a row for user 1 that must have no effect.
    permissao(5, "Paises1", 1);
    permissao(5, "Pacientes1", 2);
    permissao(5, "Requisicao2", 2);
    permissao(6, "Paises1", 2);
    permissao(5, "Controle2", 1);
    permissao(1, "Paises1", 2);
    // Level 1 asks whether there is any restriction, level 2 whether the item is blocked. With
    // permission 1 on Paises1 the answers are true and false; with 2 on Pacientes1 both are true.
    // An empty user means the one logged in.
    const struct {
        const char* logado;
        const char* nome;
        const char* usuario;
        const char* nivel;
        bool restrito;
    } casos[] = {
        {"5", "TfrmPaises", "", "1", true},        // read-only row at level 1
        {"5", "TfrmPaises", "", "2", false},       // ... does not block
        {"5", "TfrmPaciente", "", "1", true},      // blocking row at both levels
        {"5", "TfrmPaciente", "", "2", true},
        {"5", "TfrmPaises", "6", "2", true},       // another user asked about
        {"5", "TfrmPaises", "7", "1", false},      // a user with no row
        {"5", "Controle2", "", "1", true},         // special key
        {"5", "TfrmRequisMedic", "", "2", true},   // blocked through its second item
        {"5", "TfrmSemMenu", "", "1", false},      // no menu item opens it
        {"1", "TfrmPaises", "", "1", false},       // the administrator, even with rows
        {"1", "TfrmPaises", "6", "2", false},
    };
    for (const auto& c : casos) {
        // The administrator rule looks at who is logged in, not at who is asked about: the last
        // case asks about user 6, who is blocked, and still expects false.
        dmGeral->CodigoUsuario = QString::fromLatin1(c.logado);
        EXPECT_EQ(TFuncaoConfig::VerificaPermissao(QString::fromLatin1(c.nome), QString::fromLatin1(c.usuario),
                                                   QString::fromLatin1(c.nivel)),
                  c.restrito)
            << c.logado << " " << c.nome << " " << c.usuario << " " << c.nivel;
    }
    // A user code that is not a number never reaches the SQL.
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // User 5 is logged in again first, because the last cases left the administrator in place, for
    // whom the check has nothing to restrict.
    EXPECT_THROW(TFuncaoConfig::VerificaPermissao(QStringLiteral("TfrmPaises"), QStringLiteral("5 or 1=1"), QStringLiteral("1")),
                 EAbort);
    // One dialog in total: the refused code announces itself once, and none of the table's cases
    // above showed a message.
    EXPECT_EQ(dialogs->shown.size(), 1);
}

// Follows one loaded user through the editor: the rows and their marks, then collapsing, filtering
// and moving between groups. The later steps rely on the position and filters left by the earlier
// ones.
TEST_F(PermissaoTest, EditorLoadsOneRowPerMenuItemWithTheUsersMarks)
{
    permissao(5, "Paises1", 1);
    permissao(5, "Pacientes1", 2);
    permissao(5, "MenuAntigo", 1);   // an item no longer in the menu
    auto f = editor(5);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Acessos e permissões"));
    EXPECT_EQ(f->edtNomeUsuario->text(), QStringLiteral("João da Silva"));
    EXPECT_EQ(f->NumeroGrupos, 2);
    // The shortcut ampersands are dropped and the item marked [REMOVIDO] is left out. The blank
    // last row belongs to MenuAntigo, which has no caption in the menu; without such a row the
    // same menu fills 10 rows instead of 11.
    EXPECT_EQ(grade(*f), (QStringList{QStringLiteral("Controle"), QStringLiteral("    Permissões"), QStringLiteral("    Paises"),
                                      QStringLiteral("    Tabelas"), QStringLiteral("        Religião"), QStringLiteral("..."),
                                      QStringLiteral("Arquivos"), QStringLiteral("    Pacientes"), QStringLiteral("    Requisição"),
                                      QStringLiteral("    Requisição (atalho)"), QStringLiteral(" ")}));
    const struct {
        const char* tela;
        const char* marcas;   // GRAVA LEITURA OCULTO CONTRAI ALTERADO NIVEL
    } esperado[] = {
        {"Controle1", "S N N C I 01"},
        {"Paises1", "N S N N N 01.02"},
        {"Religiao1", "S N N N I 01.04.01"},
        {"Pacientes1", "N N S N N 02.01"},
        {"MenuAntigo", "N S N N N 03.00.00.00"},
        {"Separador", "N N N N N 01.99.00.00"},
    };
    // The lookup is asserted, because after a failed one campo() would report the marks of some
    // other row.
    for (const auto& e : esperado) {
        ASSERT_TRUE(vaiPara(*f, QString::fromLatin1(e.tela))) << e.tela;
        const QString marcas = QStringList{campo(*f, "GRAVA"), campo(*f, "LEITURA"), campo(*f, "OCULTO"),
                                           campo(*f, "CONTRAI"), campo(*f, "ALTERADO"), campo(*f, "NIVEL")}
                                   .join(QLatin1Char(' '));
        EXPECT_EQ(marcas, QString::fromLatin1(e.marcas)) << e.tela;
    }
    EXPECT_FALSE(vaiPara(*f, QStringLiteral("Equipes1")));

    // Collapsing a group hides its rows; expanding shows them again.
    f->dbgPermissaoCellClick(f->dbgPermissao->model()->index(0, 0));
    // The separator stays when its group is collapsed; only the items below the heading go.
    EXPECT_EQ(grade(*f).mid(0, 3), (QStringList{QStringLiteral("Controle"), QStringLiteral("..."), QStringLiteral("Arquivos")}));
    EXPECT_EQ(campo(*f, "TELA"), QStringLiteral("Controle1"));
    // Works on the group of the current row, which the click left on Controle1. The call toggles,
    // so here it expands what the click collapsed.
    f->ExpandeGrupo();
    EXPECT_EQ(grade(*f).size(), 11);

    // Filters: first level only, and back.
    f->chk1Nivel->click();
    EXPECT_EQ(grade(*f), (QStringList{QStringLiteral("Controle"), QStringLiteral("Arquivos"), QStringLiteral(" ")}));
    f->chk1Nivel->click();
    EXPECT_EQ(grade(*f).size(), 11);

    // Next and previous group wrap around.
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Paises1")));
    // From inside group 01 the next stop is the heading of group 02, and from there the search
    // wraps to Controle1. The orphan row at level 03 is not a stop, which agrees with NumeroGrupos
    // being 2.
    f->btnProximoClick();
    EXPECT_EQ(campo(*f, "TELA"), QStringLiteral("Processos1"));
    f->btnProximoClick();
    EXPECT_EQ(campo(*f, "TELA"), QStringLiteral("Controle1"));
    f->btnAnteriorClick();
    EXPECT_EQ(campo(*f, "TELA"), QStringLiteral("Processos1"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

// Checks what saving writes for each kind of change: a new row, a changed row, a removed row and a
// row left alone.
TEST_F(PermissaoTest, EditorSavesChangedRowsOnly)
{
    permissao(5, "Paises1", 1);
    permissao(5, "Pacientes1", 2);
    // User 6 has a row for the same item that is edited for user 5. It must survive unchanged,
    // which shows that the statements are limited to the chosen user.
    permissao(6, "Permisses1", 2);
    auto f = editor(5);

    // Read-only on a sub-item, blocked instead of read-only on another.
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Permisses1")));
    // This item has no row yet, so saving has to insert one; Paises1 below already has permission
    // 1 and has to become 2.
    f->MarcaPermissao(QStringLiteral("LEITURA"));
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Paises1")));
    f->MarcaPermissao(QStringLiteral("OCULTO"));
    EXPECT_EQ(campo(*f, "ALTERADO"), QStringLiteral("S"));
    f->chkAlterados->click();
    EXPECT_EQ(grade(*f), (QStringList{QStringLiteral("    Permissões"), QStringLiteral("    Paises")}));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Permissões gravadas")});
    // Saving also releases the filter, which would otherwise be left on with no changed row to
    // show.
    EXPECT_FALSE(f->chkAlterados->isChecked());
    EXPECT_EQ(linhas(5), (QStringList{QStringLiteral("Pacientes1=2"), QStringLiteral("Paises1=2"), QStringLiteral("Permisses1=1")}));
    EXPECT_EQ(linhas(6), QStringList{QStringLiteral("Permisses1=2")});

    // Full access again deletes the row; saving twice repeats the same statements.
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Permisses1")));
    f->MarcaPermissao(QStringLiteral("GRAVA"));
    f->btnGravarClick();
    // The second save finds the row already gone and must still finish without an error or a
    // change to other rows.
    f->btnGravarClick();
    EXPECT_EQ(linhas(5), (QStringList{QStringLiteral("Pacientes1=2"), QStringLiteral("Paises1=2")}));
    EXPECT_EQ(linhas(6), QStringList{QStringLiteral("Permisses1=2")});
}

// Checks marks set on a group heading, which can be applied to the heading alone or to the whole
// group depending on the answer given. The steps build on each other's marks.
TEST_F(PermissaoTest, GroupMarkAppliesToEveryItemOfTheGroupWhenConfirmed)
{
    permissao(5, "Pacientes1", 1);
    auto f = editor(5);
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Processos1")));
    // The group starts expanded, so this toggle collapses it, and CONTRAI becomes E, the state in
    // which the heading offers to expand.
    f->ExpandeGrupo();   // a collapsed group is expanded by the mark
    EXPECT_EQ(campo(*f, "CONTRAI"), QStringLiteral("E"));

    // No: only the group row.
    dialogs->answer(mbNo);
    // The answer has to be set before the mark, because the question is asked inside
    // MarcaPermissao().
    f->MarcaPermissao(QStringLiteral("OCULTO"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Habilitar permissão para todos sub-menus ? "));
    EXPECT_EQ(campo(*f, "OCULTO"), QStringLiteral("S"));
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Pacientes1")));
    EXPECT_EQ(campo(*f, "LEITURA"), QStringLiteral("S"));

    // Yes: every row of the group, separators untouched.
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Processos1")));
    dialogs->answer(mbYes);
    // The heading is at OCULTO from the previous step, so LEITURA also has to clear that mark: the
    // three access marks exclude each other.
    f->MarcaPermissao(QStringLiteral("LEITURA"));
    // Ten rows again means that the collapsed group was opened by the mark.
    EXPECT_EQ(grade(*f).size(), 10);
    for (const char* tela : {"Processos1", "Pacientes1", "Requisicao1", "Requisicao2"}) {
        ASSERT_TRUE(vaiPara(*f, QString::fromLatin1(tela)));
        // The four flags are joined into one text: NSNS means no full access, read-only, not
        // hidden, and changed.
        EXPECT_EQ(campo(*f, "GRAVA") + campo(*f, "LEITURA") + campo(*f, "OCULTO") + campo(*f, "ALTERADO"), QStringLiteral("NSNS"))
            << tela;
    }
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Paises1")));
    EXPECT_EQ(campo(*f, "ALTERADO"), QStringLiteral("I"));
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Separador")));
    EXPECT_EQ(campo(*f, "LEITURA"), QStringLiteral("N"));

    // Blocking the whole group writes one row with permission 2 per item.
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Processos1")));
    dialogs->answer(mbYes);
    f->MarcaPermissao(QStringLiteral("OCULTO"));
    f->btnGravarClick();
    // Pacientes1 had a row with 1 and is updated to 2, while the other three items had none and
    // are inserted.
    EXPECT_EQ(linhas(5), (QStringList{QStringLiteral("Pacientes1=2"), QStringLiteral("Processos1=2"),
                                      QStringLiteral("Requisicao1=2"), QStringLiteral("Requisicao2=2")}));

    // Disabling the whole group clears every mark and writes nothing.
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Processos1")));
    dialogs->answer(mbYes);
    // The heading already has OCULTO set, so the same call now switches it off, and the question
    // changes from enabling to disabling.
    f->MarcaPermissao(QStringLiteral("OCULTO"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Desabilitar permissão para todos sub-menus ? "));
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Pacientes1")));
    EXPECT_EQ(campo(*f, "GRAVA") + campo(*f, "LEITURA") + campo(*f, "OCULTO"), QStringLiteral("NNN"));
    f->btnGravarClick();
    // A row with no mark at all is not the same as full access: GRAVA deletes the stored row, but
    // NNN leaves it, so the four rows with permission 2 remain.
    EXPECT_EQ(linhas(5).size(), 4);
}

// The shortcut cleans up MENUSU as a whole, not just the rows of the user shown in the editor.
TEST_F(PermissaoTest, AltF7RemovesItemsThatLeftTheMenuForEveryUser)
{
    permissao(5, "MenuAntigo", 1);
    permissao(6, "MenuAntigo", 2);
    permissao(5, "Paises1", 1);
    auto f = editor(5);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_F7, Qt::AltModifier);
    // The event goes straight to the grid, so the result does not depend on which widget has the
    // focus.
    QApplication::sendEvent(f->dbgPermissao, &alt);
    // The count is of items, not of rows: two users had a row for MenuAntigo, and it is reported
    // once.
    EXPECT_EQ(dialogs->texts(), (QStringList{QStringLiteral("Menu excluido.: MenuAntigo"), QStringLiteral("1 menus forma excluídos")}));
    EXPECT_EQ(linhas(5), QStringList{QStringLiteral("Paises1=1")});
    EXPECT_TRUE(linhas(6).isEmpty());
    EXPECT_FALSE(vaiPara(*f, QStringLiteral("MenuAntigo")));
}

// The restriction comes from the logged-in user's own row for the permission screen, while the
// rows on display belong to user 6.
TEST_F(PermissaoTest, ReadOnlyUserMayLookButNotSave)
{
    permissao(5, "Permisses1", 1);
    permissao(6, "Paises1", 1);
    auto f = editor(6);
    EXPECT_TRUE(f->SomenteLeitura);
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnDuplicar->isEnabled());
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Paises1")));
    // A disabled button ignores clicks, so the methods are called directly to show that they
    // refuse by themselves. Had they worked, the GRAVA mark would have deleted the row.
    f->MarcaPermissao(QStringLiteral("GRAVA"));
    f->btnGravarClick();
    EXPECT_EQ(linhas(6), QStringList{QStringLiteral("Paises1=1")});
}

// A user is listed unless blocked: no row and permission 1 both count as authorised.
TEST_F(PermissaoTest, AuthorisedListShowsUsersWhoMayOpenTheScreen)
{
    usuario(8, "ANA", "Ana Costa");
    permissao(6, "Paises1", 1);
    permissao(7, "Paises1", 2);
    permissao(1, "Paises1", 1);
    // Blocked on another item, so this user must still appear in the list for Paises1.
    permissao(8, "Pacientes1", 2);
    auto f = editor(5);
    ASSERT_TRUE(vaiPara(*f, QStringLiteral("Paises1")));
    f->btnAutorizado->click();
    auto* lista = janelaAberta<TfrmPermissaoAutorizado>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Autorizados"));
    EXPECT_EQ(lista->lblMenu->text(), QStringLiteral("Paises"));
    EXPECT_EQ(lista->windowModality(), Qt::ApplicationModal);
    QStringList nomes;
    for (int r = 0; r < lista->cdsAutorizados->RecordCount(); ++r)
        nomes << lista->cdsAutorizados->RowValue(r, 0).toString() + QLatin1Char('/')
                     + lista->cdsAutorizados->RowValue(r, 1).toString();
    // User 7 is missing because of permission 2, and the row of code 1 adds no entry. The list is
    // ordered by full name.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Ana Costa/ANA"), QStringLiteral("João da Silva/JOAO"),
                                  QStringLiteral("Maria Souza/MARIA")}));
    // The pointer turns null when the window is destroyed, which tells a window that was deleted
    // from one that was only hidden.
    QPointer<TfrmPermissaoAutorizado> p = lista;
    lista->btnFechar->click();
    processaExclusoes();
    EXPECT_TRUE(p.isNull());
}

// The right to copy is checked on each click, so the same open editor goes from refusal to
// acceptance once the switch is stored.
TEST_F(PermissaoTest, DuplicarNeedsTheSwitchOrTheAdministrator)
{
    auto f = editor(6);
    f->btnDuplicar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Este usuario sem permissão para esta tela")});
    EXPECT_EQ(janelaAberta<TfrmPermissaoDuplicar>(), nullptr);

    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (1, 5, 'Permissao_Duplicar', 'S')"));
    f->btnDuplicar->click();
    auto* copia = janelaAberta<TfrmPermissaoDuplicar>();
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->UsuarioOrigem(), QStringLiteral("6"));
    EXPECT_EQ(copia->edtNomeOrigem->text(), QStringLiteral("Maria Souza"));
    EXPECT_TRUE(copia->UsuarioDestino().isEmpty());
    // Removed at once, so that the next search for an open window can only find the one opened for
    // the administrator.
    delete copia;

    // The stored switch belongs to user 5, so user 1 gets in on account of the code alone.
    dmGeral->CodigoUsuario = QStringLiteral("1");
    f->btnDuplicar->click();
    EXPECT_NE(janelaAberta<TfrmPermissaoDuplicar>(), nullptr);
}

// Walks the copy window through its refusals, a declined question, a failing copy and a successful
// one. The destination's rows are compared after each attempt.
TEST_F(PermissaoTest, DuplicarReplacesTheDestinationsRowsAtomically)
{
    permissao(5, "Paises1", 1);
    permissao(5, "Pacientes1", 2);
    // The destination has one item the origin lacks and one with a different value, so a merge can
    // be told from a replacement: Controle1 has to vanish and Paises1 has to go from 2 to 1.
    permissao(7, "Controle1", 2);
    permissao(7, "Paises1", 2);
    dmGeral->CodigoUsuario = QStringLiteral("1");
    auto f = editor(5);
    auto abre = [&]() -> TfrmPermissaoDuplicar* {
        f->btnDuplicarClick();
        return janelaAberta<TfrmPermissaoDuplicar>();
    };
    // Acts like a user picking an entry: setting the index alone does not emit activated, so the
    // signal is emitted by hand for the window to react.
    auto escolhe = [](QComboBox* combo, int codigo) {
        combo->setCurrentIndex(combo->findData(QString::number(codigo)));
        Q_EMIT combo->activated(combo->currentIndex());
    };

    // Checks before asking.
    TfrmPermissaoDuplicar* d = abre();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stbStatus->currentMessage(), QStringLiteral("Selecione o usuário de Destino"));
    d->btnDuplicar->click();
    escolhe(d->dblDestino, 5);
    EXPECT_EQ(d->stbStatus->currentMessage(), QStringLiteral("As permissões anteriores do usuário Destino serão perdidas"));
    d->btnDuplicar->click();
    EXPECT_EQ(dialogs->texts(), (QStringList{QStringLiteral("Usuário de Destino não selecionado"),
                                             QStringLiteral("Usuário de Destino não pode ser o mesmo de Origem")}));
    EXPECT_TRUE(d->isVisible());

    // No: nothing changes and the window closes.
    escolhe(d->dblDestino, 7);
    dialogs->answer(mbNo);
    QPointer<TfrmPermissaoDuplicar> p = d;
    d->btnDuplicar->click();
    // The window deletes itself through a posted event, which has to be delivered before the
    // pointer can be tested.
    processaExclusoes();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(linhas(7), (QStringList{QStringLiteral("Controle1=2"), QStringLiteral("Paises1=2")}));

    // A copy that fails leaves the destination as it was.
    db.execute(QStringLiteral("ALTER TABLE MENUSU ADD CONSTRAINT CHK_MENUSU_TESTE CHECK (CODUSU <> 7 OR MMNOME <> 'Falha1')"));
    // The constraint refuses this item for user 7 only, so the origin can hold it and the failure
    // comes while the copy is being inserted.
    permissao(5, "Falha1", 1);
    d = abre();
    ASSERT_NE(d, nullptr);
    escolhe(d->dblDestino, 7);
    dialogs->clear();
    dialogs->answer(mbYes);
    // The handler is called directly so that EAbort reaches the assertion without crossing Qt's
    // signal delivery, which does not support exceptions.
    EXPECT_THROW(d->btnDuplicarClick(), EAbort);
    EsperaFalhaDeComando(dialogs->lastText(), QStringLiteral("Um valor informado não é aceito pelo banco de dados."),
                         {QStringLiteral("insert into menusu (codusu, mmnome, permissao) Select 7, m2.mmnome"),
                          QStringLiteral("CHK_MENUSU_TESTE")});
    // The old rows must be removed before the insert can replace them. Seeing both again proves
    // that the removal was undone together with the failed insert.
    EXPECT_EQ(linhas(7), (QStringList{QStringLiteral("Controle1=2"), QStringLiteral("Paises1=2")}));
    // Without this the next copy would fail on the same item. The failed window is still open as
    // well and is deleted by hand.
    db.execute(QStringLiteral("DELETE FROM MENUSU WHERE MMNOME = 'Falha1'"));
    delete d;

    // Yes: the destination's rows are replaced by the origin's.
    d = abre();
    ASSERT_NE(d, nullptr);
    escolhe(d->dblDestino, 7);
    dialogs->answer(mbYes);
    d->btnDuplicar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma duplicação ?"));
    EXPECT_EQ(linhas(7), (QStringList{QStringLiteral("Pacientes1=2"), QStringLiteral("Paises1=1")}));
    // The origin keeps its rows: this is a copy, not a move.
    EXPECT_EQ(linhas(5), (QStringList{QStringLiteral("Pacientes1=2"), QStringLiteral("Paises1=1")}));
}
