// Opener by name, form registry and the generic code-table entry points.
#include "TestDb.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPrincipal.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

// A register window as the opener sees it: designed as an MDI child, read-only
// when the user has a row for it.
class TfrmCadOpener : public TfrmCustomBase {
    Q_OBJECT
public:
    // Counts constructions that got past the throw below. The tests compare it with 1 to tell a
    // reused window from a newly built one.
    static inline int Criados = 0;
    static inline QString ErroAoCriar;   // the constructor fails with this text

    TfrmCadOpener()
    {
        // Comes before the count and the child widgets, so a failed construction leaves Criados as
        // it was.
        if (!ErroAoCriar.isEmpty()) throw std::runtime_error(ErroAoCriar.toStdString());
        ++Criados;
        setObjectName(QStringLiteral("frmCadOpener"));
        auto* lay = new QVBoxLayout(this);
        edtNome = new QLineEdit(this);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtSigla = new QLineEdit(this);
        edtSigla->setObjectName(QStringLiteral("edtSigla"));
        // The tag sets this edit apart from edtNome, so the upper-case test can show that a tagged
        // edit is converted like an untagged one.
        edtSigla->setProperty("Tag", 5);
        btnGravar = new QPushButton(QStringLiteral("&Gravar (F4)"), this);
        btnGravar->setObjectName(QStringLiteral("btnGravar"));
        lay->addWidget(edtNome);
        lay->addWidget(edtSigla);
        lay->addWidget(btnGravar);
    }

    void FormShow(QObject* Sender) override
    {
        TfrmCustomBase::FormShow(Sender);
        ++Mostrado;
        // Asked again at each show, so the state follows the rows as they stand then. A row with 1
        // for CadastroX1 gives true and disables Gravar; with no row, or for user 1, it gives
        // false.
        SomenteLeitura = TFuncaoConfig::VerificaPermissao(QStringLiteral("TfrmCadOpener"), QString(), QStringLiteral("1"));
        btnGravar->setEnabled(!SomenteLeitura);
    }

    QLineEdit* edtNome;
    QLineEdit* edtSigla;
    QPushButton* btnGravar;
    int Mostrado = 0;
    bool SomenteLeitura = false;
};
// The opener is given frmCadOpener and looks for TfrmCadOpener, so the window must be registered
// under its class name.
REGISTRA_CLASSE(TfrmCadOpener);

// Stand-ins of the generic code-table windows.
class TfrmGenericoFalso : public TfrmCustomBase {
    Q_OBJECT
public:
    // Designed as an MDI child, so a modal showing in the test proves that the generic entry
    // points override the design.
    TfrmGenericoFalso() { FormStyle = fsMDIChild; }
    // Invokable, so a caller that holds just the QWidget from the factory can reach it by name
    // through the meta-object. Ultima is set here and not in the constructor: it stands for the
    // last window that was given a type.
    Q_INVOKABLE void CreateTipo(bool extras, const QString& tipo)
    {
        Extras = extras;
        TipoNome = tipo;
        Ultima = this;
    }
    // Goes through the two-argument form, so Ultima is set here as well and Extras ends up false.
    Q_INVOKABLE void CreateTipo(const QString& tipo) { CreateTipo(false, tipo); }
    bool Extras = false;
    QString TipoNome;
    // A QPointer turns null when the window is destroyed, so a non-null value after an opening
    // means a live window.
    static inline QPointer<TfrmGenericoFalso> Ultima;
};

namespace {

// deleteLater waits for an event loop, and a test body runs outside one. This delivers the pending
// deletions at once for all objects, so a test can check straight after a close whether the window
// was freed.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Walks all widgets, not just visible or top-level ones, so it also finds MDI children and modal
// windows that were closed but kept hidden.
QList<TfrmCadOpener*> abertos()
{
    QList<TfrmCadOpener*> r;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<TfrmCadOpener*>(w)) r << f;
    return r;
}

// Replaces a registered class for one test and puts the old one back.
class TrocaClasse {
public:
    // The old factory is read in the initializer list, before the body replaces it. An empty new
    // factory takes the class out of the registry for the life of the object.
    TrocaClasse(const QString& classe, TFabricaForm nova) : m_classe(classe), m_antiga(TClassRegistry::Acha(classe))
    {
        if (nova) TClassRegistry::Registra(classe, std::move(nova));
        else TClassRegistry::Remove(classe);
    }
    ~TrocaClasse()
    {
        // A class that had no entry before is removed again. Two objects for the same class unwind
        // in reverse order: the later one brings back the factory of the earlier one, which then
        // brings back the original.
        if (m_antiga) TClassRegistry::Registra(m_classe, m_antiga);
        else TClassRegistry::Remove(m_classe);
    }

private:
    QString m_classe;
    TFabricaForm m_antiga;
};

class OpenerTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failure here ends SetUp before the module pointers are used; the test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(startModules());
        // permissao() writes its rows for this code, and the refusal message shows the name set on
        // the next line.
        dmGeral->CodigoUsuario = QStringLiteral("5");
        dmConexao->NomeUsuario = QStringLiteral("JOAO");
        db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, ATIVO) VALUES (5, 'João da Silva', 'JOAO', 1)"));
        // Two menu items open the window: one plainly, one behind a prefix.
        dmConexao->MenuCaptions = QStringList{QStringLiteral("Cadastros"), QStringLiteral("Cadastro X"), QStringLiteral("Cadastro X no almoxarifado")};
        // The four lists run in parallel: index 1 is "Cadastro X", CadastroX1, frmCadOpener and
        // 01.01. Adding an item means adding to all four at the same place.
        dmConexao->MenuNomes = QStringList{QStringLiteral("Cadastros1"), QStringLiteral("CadastroX1"), QStringLiteral("CadastroX2")};
        // The hint ties a menu item to the window it opens. The [ALMOX] prefix does not cut that
        // tie: a row for CadastroX2 counts for frmCadOpener too. The first item has no hint, so
        // its rows do not touch the window.
        dmConexao->MenuHints = QStringList{QString(), QStringLiteral("frmCadOpener"), QStringLiteral("[ALMOX]frmCadOpener")};
        dmConexao->MenuNumeros = QStringList{QStringLiteral("01"), QStringLiteral("01.01"), QStringLiteral("01.02")};
        // Statics outlive a test, so the count and the error text start afresh here.
        TfrmCadOpener::Criados = 0;
        TfrmCadOpener::ErroAoCriar.clear();
        TFuncaoConfig::ModalNaoBloqueia = false;
    }
    void TearDown() override
    {
        TFuncaoConfig::ModalNaoBloqueia = false;
        // abertos() returns a finished list, so deleting while walking it is fine. Windows opened
        // without a main window, or kept hidden after a modal showing, have to be deleted here.
        for (TfrmCadOpener* f : abertos()) delete f;
        // Null when the test did not call criaPrincipal(), which delete accepts. The global
        // pointer is cleared next so that it does not outlast the window, and pending deletions
        // run before the base class tears down.
        delete principal;
        F_Halvero = nullptr;
        processaExclusoes();
        ShellTest::TearDown();
    }
    // Called by the tests that need an MDI area. Without it, a window designed as an MDI child
    // opens as a plain top-level window.
    void criaPrincipal()
    {
        principal = new TF_Halvero;
        principal->show();
    }
    // The row goes to the user current at the time of the call, so CodigoUsuario must be set
    // first. In these tests 1 means read-only and 2 blocks the window.
    void permissao(const char* item, int valor)
    {
        db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (?, ?, ?)"),
                   {dmGeral->CodigoUsuario.toInt(), QString::fromLatin1(item), valor});
    }
    QPointer<TF_Halvero> principal;
};

} // namespace

TEST_F(OpenerTest, NameInAnyCaseReachesTheClassAndASecondOpenBringsTheSameInstanceForward)
{
    criaPrincipal();
    TFuncaoConfig::AbreForm(QStringLiteral("FRMCADOPENER"), 0, 1, 0);
    ASSERT_EQ(TfrmCadOpener::Criados, 1);
    QMdiArea* area = principal->MDIArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto* form = qobject_cast<TfrmCadOpener*>(area->subWindowList().first()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectName(), QStringLiteral("frmCadOpener"));
    // The current form keeps the spelling the caller used, while the object name above is the
    // window's own.
    EXPECT_EQ(dmGeral->FormularioAtual, QStringLiteral("FRMCADOPENER"));

    // Another window in front; a blocking row written meanwhile does not
    // matter: the open instance is only brought forward.
    permissao("CadastroX1", 2);
    auto* outra = area->addSubWindow(new QWidget);
    outra->show();
    area->setActiveSubWindow(outra);
    // The row with 2 would refuse a new window, so getting the same pointer back shows that the
    // permission is not checked for an open instance. The call below passes mode 2, which does not
    // rebuild it either.
    QWidget* segunda = TFuncaoConfig::CriaForm(QStringLiteral("frmCadOpener"), false, false, 0);
    EXPECT_EQ(segunda, form);
    TFuncaoConfig::AbreForm(QStringLiteral("frmcadopener"), 0, 1, 2);
    EXPECT_EQ(TfrmCadOpener::Criados, 1);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow(), form->parentWidget());
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Closed, the MDI child is freed; the next opening checks again.
    qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
    processaExclusoes();
    EXPECT_TRUE(abertos().isEmpty());
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 0);
    // Still 1: with no instance left the row with 2 applies, and the window is refused before it
    // is built.
    EXPECT_EQ(TfrmCadOpener::Criados, 1);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("não tem Permissão")));
}

TEST_F(OpenerTest, UnregisteredNameIsReportedAndOpensNothing)
{
    // The name gets a T in front to form the class name, as the message shows: frmNaoExiste is
    // looked up as TfrmNaoExiste.
    EXPECT_EQ(TFuncaoConfig::CriaForm(QStringLiteral("frmNaoExiste"), false, true, 0), nullptr);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Classe não registrada: < TfrmNaoExiste >.\r\n\r\nEntre em contato com o Suporte."));
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Morvexa"));
}

TEST_F(OpenerTest, PermissionRowsDecideWhetherAndHowTheWindowOpens)
{
    struct Caso {
        const char* nome;
        const char* usuario;
        QVector<QPair<const char*, int>> linhas;
        bool abre;
        bool somenteLeitura;
    };
    // With several rows for the window the strictest wins: 1 on CadastroX1 and 2 on CadastroX2
    // block it. User 1 gets full access whatever the rows say, and a row for Cadastros1 changes
    // nothing because that item does not lead here.
    const Caso casos[] = {
        {"no row: full access", "5", {}, true, false},
        {"read-only row", "5", {{"CadastroX1", 1}}, true, true},
        {"blocking row", "5", {{"CadastroX1", 2}}, false, false},
        {"blocking row on the prefixed item only", "5", {{"CadastroX2", 2}}, false, false},
        {"most restrictive of two items", "5", {{"CadastroX1", 1}, {"CadastroX2", 2}}, false, false},
        {"read-only through the prefixed item", "5", {{"CadastroX2", 1}}, true, true},
        {"administrator with a blocking row", "1", {{"CadastroX1", 2}, {"CadastroX2", 2}}, true, false},
        {"row of another item", "5", {{"Cadastros1", 2}}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.execute(QStringLiteral("DELETE FROM MENUSU"));
        // Must come before the rows are written: permissao() reads this code, so in the
        // administrator case the blocking rows really belong to user 1.
        dmGeral->CodigoUsuario = QString::fromLatin1(c.usuario);
        for (const auto& l : c.linhas) permissao(l.first, l.second);
        dialogs->clear();
        TfrmCadOpener::Criados = 0;

        TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 0);

        const QList<TfrmCadOpener*> lista = abertos();
        if (!c.abre) {
            EXPECT_TRUE(lista.isEmpty());
            EXPECT_EQ(TfrmCadOpener::Criados, 0);
            EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Usuário [JOAO] não tem Permissão para acessar esta tela")});
            continue;
        }
        ASSERT_EQ(lista.size(), 1);
        TfrmCadOpener* form = lista.first();
        // No main window: the MDI child is a plain window.
        EXPECT_TRUE(form->isWindow());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowModality(), Qt::NonModal);
        EXPECT_EQ(form->SomenteLeitura, c.somenteLeitura);
        EXPECT_EQ(form->btnGravar->isEnabled(), !c.somenteLeitura);
        EXPECT_TRUE(dialogs->shown.isEmpty());
        // The window has to be gone before the next case. An instance left open would just be
        // brought forward, without a look at the new rows.
        form->close();
        processaExclusoes();
        EXPECT_TRUE(abertos().isEmpty());
    }
}

TEST_F(OpenerTest, ModeOneGivesAModalWindowThatStaysAliveAndModeZeroAnMdiChild)
{
    criaPrincipal();
    // Makes AbreForm return while the modal window is still up, so the test can inspect it from
    // outside.
    TFuncaoConfig::ModalNaoBloqueia = true;
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 1);
    ASSERT_EQ(abertos().size(), 1);
    TfrmCadOpener* form = abertos().first();
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->FormStyle, TfrmCustomBase::fsNormal);
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(principal->MDIArea()->subWindowList().isEmpty());
    EXPECT_EQ(form->Mostrado, 1);

    // Closed, it is only hidden; the next opening shows the same instance
    // with what was typed, and its FormShow runs again.
    form->edtNome->setText(QStringLiteral("digitado"));
    form->close();
    processaExclusoes();
    ASSERT_EQ(abertos().size(), 1);
    EXPECT_FALSE(form->isVisible());
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 1);
    EXPECT_EQ(TfrmCadOpener::Criados, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Mostrado, 2);
    EXPECT_EQ(form->edtNome->text(), QStringLiteral("digitado"));
    // Removes the hidden instance, so the mode 0 opening below starts with none and builds a new
    // window.
    delete form;

    // Mode 0 keeps the design: an MDI child of the main window.
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 0);
    ASSERT_EQ(principal->MDIArea()->subWindowList().size(), 1);
    auto* filho = qobject_cast<TfrmCadOpener*>(principal->MDIArea()->subWindowList().first()->widget());
    ASSERT_NE(filho, nullptr);
    EXPECT_FALSE(filho->isWindow());
    EXPECT_TRUE(filho->isVisible());
    EXPECT_EQ(filho->windowModality(), Qt::NonModal);
}

TEST_F(OpenerTest, ModalShowingWaitsUntilTheWindowIsClosed)
{
    TfrmCadOpener* visto = nullptr;
    bool visivelDuranteEspera = false;
    // Queued before AbreForm because that call blocks: the timer fires inside its wait, notes the
    // state and closes the window, which lets the call return. Without the close the test would
    // hang.
    QTimer::singleShot(0, [&] {
        const QList<TfrmCadOpener*> lista = abertos();
        if (lista.isEmpty()) return;
        visto = lista.first();
        visivelDuranteEspera = visto->isVisible() && QApplication::activeModalWidget() == visto;
        visto->close();
    });
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 4);
    ASSERT_NE(visto, nullptr);
    EXPECT_TRUE(visivelDuranteEspera);
    // Mode 4 opens the window modally and on top. Reading visto after its close works because a
    // modal window is hidden, not freed.
    EXPECT_EQ(visto->FormStyle, TfrmCustomBase::fsStayOnTop);
    EXPECT_TRUE(visto->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(visto->isVisible());
    EXPECT_EQ(abertos().size(), 1);   // kept for the next opening
}

TEST_F(OpenerTest, UpperCaseReachesEveryEditWhateverItsTag)
{
    for (int maiusculas : {1, 0}) {
        SCOPED_TRACE(maiusculas);
        TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), maiusculas, 1, 0);
        ASSERT_EQ(abertos().size(), 1);
        TfrmCadOpener* form = abertos().first();
        QTest::keyClicks(form->edtNome, QStringLiteral("a"));
        // insert() sends no key event, so a conversion that watched just the keyboard would miss
        // this text. Typed "a" plus "ção" must give "AÇÃO" with the option on and "ação" with it
        // off.
        form->edtNome->insert(QStringLiteral("ção"));   // pasted
        QTest::keyClicks(form->edtSigla, QStringLiteral("sp"));
        EXPECT_EQ(form->edtNome->text(), maiusculas ? QStringLiteral("AÇÃO") : QStringLiteral("ação"));
        EXPECT_EQ(form->edtSigla->text(), maiusculas ? QStringLiteral("SP") : QStringLiteral("sp"));
        // Otherwise the second round would meet the first window again, with its text and its
        // upper-case setting.
        delete form;
    }
}

TEST_F(OpenerTest, ErrorsOfTheConstructorOpenNothing)
{
    // A refusal of the window itself stops the caller too.
    TfrmCadOpener::ErroAoCriar = QStringLiteral("Usuário não possui a permissão de acesso ao almoxarifado");
    // The refusal text is shown unchanged in a dialog, and the error then goes on to the caller as
    // EAbort.
    EXPECT_THROW(TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 0), EAbort);
    EXPECT_EQ(dialogs->texts(), QStringList{TfrmCadOpener::ErroAoCriar});
    // Any other error is absorbed.
    dialogs->clear();
    // The same exception type with another text: CriaForm returns null and no dialog appears.
    TfrmCadOpener::ErroAoCriar = QStringLiteral("falha qualquer");
    EXPECT_EQ(TFuncaoConfig::CriaForm(QStringLiteral("frmCadOpener"), false, true, 0), nullptr);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(abertos().isEmpty());
}

TEST_F(OpenerTest, FormRegistryKeepsTheFirstEntryAndRefusesUnknownNames)
{
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmMunicipio"), QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES"),
                                      QStringLiteral("NOME_CIDADES"), QStringLiteral("USU"));
    // The same class again with other data: this call is ignored, and the checks below still find
    // CIDADES and its columns.
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmMunicipio"), QStringLiteral("OUTRA"), QStringLiteral("COD"),
                                      QStringLiteral("NOME"), QString());
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTabNome"), QStringLiteral("TAB_NOME"), QStringLiteral("COD"),
                                      QStringLiteral("NOME"), QString());
    EXPECT_EQ(dmConexao->FormClasses, (QStringList{QStringLiteral("TfrmMunicipio"), QStringLiteral("TfrmTabNome")}));
    const QString esperado[] = {QStringLiteral("TfrmMunicipio"), QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES"),
                                QStringLiteral("NOME_CIDADES"), QStringLiteral("USU")};
    // Items count from 1: class, table, key column, name column and user column. The lookup
    // ignores case.
    for (int item = 1; item <= 5; ++item)
        EXPECT_EQ(TFuncaoConfig::InfoFormulario(QStringLiteral("TFRMMUNICIPIO"), item), esperado[item - 1]) << item;
    // An empty user column reads back as the default Usuario_Cod.
    EXPECT_EQ(TFuncaoConfig::InfoFormulario(QStringLiteral("TfrmTabNome"), 5), QStringLiteral("Usuario_Cod"));

    // Never the last entry for a name that was not registered.
    EXPECT_THROW(TFuncaoConfig::InfoFormulario(QStringLiteral("TfrmBairro"), 2), EAbort);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("TfrmBairro")));
    dialogs->clear();
    dmGeral->FormularioAtual = QStringLiteral("frmBairro");
    EXPECT_THROW(TFuncaoConfig::ProximoCodigo(true), EAbort);
    // An increment of 0 reads the generator without moving it. Still 0, it shows that the refused
    // call drew no number for TAB_NOME, the last table registered.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_NOME, 0) FROM RDB$DATABASE")).toLongLong(), 0);
}

TEST_F(OpenerTest, NextCodeUsesTheTablesGeneratorOrTheHighestKeyBelowTheLimit)
{
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmMunicipio"), QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES"),
                                      QStringLiteral("NOME_CIDADES"), QStringLiteral("USU"));
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTabNome"), QStringLiteral("TAB_NOME"), QStringLiteral("COD"),
                                      QStringLiteral("NOME"), QString());
    // No generator: max + 1 below 100000000.
    dmGeral->FormularioAtual = QStringLiteral("TfrmMunicipio");
    // With an empty table the first code is 1.
    EXPECT_EQ(TFuncaoConfig::ProximoCodigo(true), 1);
    // 100000000 is not below the limit and 100000005 is above it, so both are passed over: the
    // highest key that counts is 5, and the next code is 6.
    for (int cod : {5, 100000000, 100000005})
        db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (?, 'X')"), {cod});
    EXPECT_EQ(TFuncaoConfig::ProximoCodigo(true), 6);
    // A generator: its next value, moved only when asked.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_TAB_NOME RESTART WITH 41"));
    dmGeral->FormularioAtual = QStringLiteral("TfrmTabNome");
    auto geradorAtual = [&] {
        return db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_NOME, 0) FROM RDB$DATABASE")).toLongLong();
    };
    // With false the call only previews: it returns 42 and the generator stays at 41, so the call
    // with true gets 42 again and moves it.
    EXPECT_EQ(TFuncaoConfig::ProximoCodigo(false), 42);
    EXPECT_EQ(geradorAtual(), 41);
    EXPECT_EQ(TFuncaoConfig::ProximoCodigo(true), 42);
    EXPECT_EQ(geradorAtual(), 42);
}

TEST_F(OpenerTest, RegistryEntryIsFoundByClassNameAndByWindowName)
{
    // The opener writes the window name as the current form; the window
    // registers its class name: both reach the one entry.
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 0);
    ASSERT_EQ(abertos().size(), 1);
    EXPECT_EQ(dmGeral->FormularioAtual, QStringLiteral("frmCadOpener"));
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmCadOpener"), QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES"),
                                      QStringLiteral("NOME_CIDADES"), QStringLiteral("USU"));
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (7, 'X')"));
    // The current form is frmCadOpener and the entry is TfrmCadOpener. The key 7 just inserted
    // gives 8, so the table was found through the window name.
    EXPECT_EQ(TFuncaoConfig::ProximoCodigo(false), 8);
    for (const char* nome : {"frmCadOpener", "TfrmCadOpener", "FRMCADOPENER"})
        EXPECT_EQ(TFuncaoConfig::InfoFormulario(QString::fromLatin1(nome), 2), QStringLiteral("CIDADES")) << nome;
    // Registering it again under either name adds nothing.
    TFuncaoConfig::RegistraFormulario(QStringLiteral("frmCadOpener"), QStringLiteral("OUTRA"), QStringLiteral("COD"),
                                      QStringLiteral("NOME"), QString());
    EXPECT_EQ(dmConexao->FormClasses, QStringList{QStringLiteral("TfrmCadOpener")});
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(OpenerTest, GenericCodeTableWindowsOpenModallyForTheirListAndAreFreed)
{
    // Both classes give the same test window while these objects live; their destructors restore
    // the registry even when an ASSERT leaves the test early.
    TrocaClasse cad(QStringLiteral("TfrmCad_Generico"), [] { return static_cast<QWidget*>(new TfrmGenericoFalso); });
    TrocaClasse sel(QStringLiteral("TfrmSel_Generico"), [] { return static_cast<QWidget*>(new TfrmGenericoFalso); });

    // Shown modally until closed, then freed.
    QPointer<TfrmGenericoFalso> visto;
    bool modal = false;
    // Runs inside the modal wait of AbreCadastroGenerico. If no window was created it returns at
    // once and modal stays false, which fails the check after the call.
    QTimer::singleShot(0, [&] {
        visto = TfrmGenericoFalso::Ultima;
        if (!visto) return;
        modal = visto->isVisible() && visto->isWindow() && visto->windowModality() == Qt::ApplicationModal;
        EXPECT_EQ(visto->TipoNome, QStringLiteral("PARENTESCO"));
        EXPECT_TRUE(visto->Extras);
        // The test class sets no object name, so this one comes from the opening side and follows
        // the registered class, not the C++ type.
        EXPECT_EQ(visto->objectName(), QStringLiteral("frmCad_Generico"));
        visto->close();
    });
    TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("PARENTESCO"), true);
    EXPECT_TRUE(modal);
    // Unlike the windows AbreForm shows modally, which are kept for the next opening, this one is
    // gone after its close.
    processaExclusoes();
    EXPECT_TRUE(visto.isNull());

    // Tests may keep the window: it frees itself when closed.
    TFuncaoConfig::ModalNaoBloqueia = true;
    TFuncaoConfig::AbreRelatorioGenerico(QStringLiteral("RELIGIAO"));
    QPointer<TfrmGenericoFalso> relatorio = TfrmGenericoFalso::Ultima;
    ASSERT_FALSE(relatorio.isNull());
    EXPECT_EQ(relatorio->TipoNome, QStringLiteral("RELIGIAO"));
    EXPECT_FALSE(relatorio->Extras);
    EXPECT_TRUE(relatorio->isVisible());
    relatorio->close();
    processaExclusoes();
    EXPECT_TRUE(relatorio.isNull());
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Not registered yet: said so.
    TrocaClasse semSel(QStringLiteral("TfrmSel_Generico"), TFabricaForm());
    TFuncaoConfig::AbreRelatorioGenerico(QStringLiteral("RELIGIAO"));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Classe não registrada: < TfrmSel_Generico >.")));
}

#include "OpenerTest.moc"

// A child of the main window whose layout comes to need more room (a row of
// fields shown) grows its frame instead of laying fields over one another;
// it never shrinks.
TEST_F(OpenerTest, AChildWindowGrowsWhenItsLayoutNeedsMoreRoom)
{
    criaPrincipal();
    // Gives the MDI area room for the frame to grow by the 120-pixel row and still lie wholly
    // inside the viewport, as checked below.
    principal->resize(1024, 740);
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadOpener"), 0, 1, 0);
    ASSERT_EQ(principal->MDIArea()->subWindowList().size(), 1);
    QMdiSubWindow* sub = principal->MDIArea()->subWindowList().first();
    auto* form = qobject_cast<TfrmCadOpener*>(sub->widget());
    ASSERT_NE(form, nullptr);
    // Layout changes and the resizes they cause travel as posted events, and handling one can post
    // another, so a single round may not be enough.
    const auto assenta = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    assenta();
    const QSize antes = sub->size();
    auto* linha = new QLineEdit(form);
    linha->setMinimumHeight(120);
    // Hidden before it enters the layout, so that inserting it claims no space and the size before
    // showing is a true baseline.
    linha->hide();
    // Index 1 places the row between edtNome and edtSigla, so edtSigla and btnGravar must both
    // move down when it appears.
    qobject_cast<QVBoxLayout*>(form->layout())->insertWidget(1, linha);
    assenta();
    EXPECT_EQ(sub->size(), antes);   // a hidden row asks for nothing
    linha->show();
    assenta();
    EXPECT_GE(form->height(), form->minimumSizeHint().height());
    EXPECT_GE(linha->height(), 120);
    // The row must end above edtSigla, and edtSigla above btnGravar: had the frame kept its size,
    // the fields could overlap here.
    EXPECT_LE(linha->geometry().bottom(), form->edtSigla->geometry().top());
    EXPECT_LE(form->edtSigla->geometry().bottom(), form->btnGravar->geometry().top());
    EXPECT_TRUE(principal->MDIArea()->viewport()->rect().contains(sub->geometry()));
    const QSize maior = sub->size();
    linha->hide();
    assenta();
    // Hiding the row frees its space in the layout, yet the frame keeps the larger size.
    EXPECT_EQ(sub->size(), maior);
}
