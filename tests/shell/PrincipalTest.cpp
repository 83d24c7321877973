// Main window: first showing, post-login set-up, user change, close, and the
// handlers of single menu items.
#include "TestDb.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "IniFile.h"
#include "LocalSettings.h"
#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UMenuPrincipal.h"
#include "UPrincipal.h"
#include "fCustomBase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScopeGuard>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <deque>

namespace {

// Stands in for the windows that later subsystems register: notes the name
// it was opened by.
class TfrmSubstituto : public TfrmCustomBase {
public:
    // Shared by all instances and in order of creation; an entry stays after its window is gone,
    // so tests clear the list before they count anew.
    static inline QStringList Criadas;
    explicit TfrmSubstituto(const QString& nome)
    {
        setObjectName(nome);
        Criadas << nome;
    }
};

// Registers stand-ins under the window names for one test, putting back what was there.
class Substitutos {
public:
    // The registry knows a window by its class name, "T" plus the window name, so frmVisita is
    // replaced under TfrmVisita. The earlier factory is saved before the new one takes its place.
    // The names must be distinct, or the second entry would save the substitute as the earlier
    // factory.
    explicit Substitutos(const QStringList& nomes)
    {
        for (const QString& nome : nomes) {
            const QString classe = QStringLiteral("T") + nome;
            m_antigas.append({classe, TClassRegistry::Acha(classe)});
            // The name is captured by value because the factory is called long after the loop
            // variable is gone. Each call makes a new window without a parent.
            TClassRegistry::Registra(classe, [nome] { return static_cast<QWidget*>(new TfrmSubstituto(nome)); });
        }
    }
    // The registry outlives the test, so each name gets its earlier factory back. An empty saved
    // factory means there is nothing to put back, and the entry is removed.
    ~Substitutos()
    {
        for (const auto& [classe, antiga] : m_antigas) {
            if (antiga) TClassRegistry::Registra(classe, antiga);
            else TClassRegistry::Remove(classe);
        }
    }

private:
    // Pairs of class name and the factory found under it, which may be empty.
    QList<QPair<QString, TFabricaForm>> m_antigas;
};

// One scripted answer of the login. Tests fill it by position, so the field order matters: {5,
// QString(), QString(), 10} is user 5 without warehouses and with connection row 10, and {} is a
// login that was left.
struct TLogin {
    int usuario = 0;                 // 0: the login is left with "Fechar"
    QString almoxarifados;           // allowed warehouses
    QString almoxarifado;            // chosen warehouse
    int conexao = 0;                 // CONECTA row written by the login
};

// Replaces everything the main window would do outside itself (login, addresses, programs, stock
// notices, backup) by recorders in this fixture. The tests queue logins in proximos, show the
// window and read the recorders.
class PrincipalTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        TfrmSubstituto::Criadas.clear();
        // A static switch that outlives the test, so TearDown() sets it back.
        TFuncaoConfig::ModalNaoBloqueia = true;
        // These hooks are static members of the window class, so they also serve a window made
        // later by novaJanela(). They capture this fixture and must be emptied before it is
        // destroyed.
        TF_Halvero::ExecutaLogin = [this](TF_Halvero* janela) { return login(janela); };
        TF_Halvero::AbreUrl = [this](const QUrl& u) {
            abertos << u.toString();
            return true;
        };
        TF_Halvero::IniciaPrograma = [this](const QString& p) {
            programas << p;
            return true;
        };
        ServicosPrincipal.AvisosEstoque = [this](bool vencidos, bool minimo) { avisos << qMakePair(vencidos, minimo); };
        // Creation adds one and release takes one away, so the counter reads 1 during a session
        // and 0 after an orderly close; any other value shows an unpaired call.
        ServicosPrincipal.CriaGerador = [this](DbConnection&) { ++geradores; };
        ServicosPrincipal.LiberaGerador = [this] { --geradores; };
        ServicosPrincipal.EfetuarBackup = [this](const QString& fb, const QString& banco, const QString& pasta) {
            backups << QStringList{fb, banco, pasta};
        };
        // Created last, so the window finds every hook and service already in place.
        principal = new TF_Halvero;
    }
    // Windows go first and hooks afterwards, because a window being destroyed may still call them.
    // The module base is torn down last, when nothing uses it any more.
    void TearDown() override
    {
        if (principal) principal->MDIArea()->closeAllSubWindows();
        delete principal;
        // A substitute that was not placed in the main window has no parent to delete it and would
        // stay for the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TfrmSubstituto*>(w)) delete w;
        // Closed windows may be waiting for deleteLater(); with no event loop running, their
        // deletion has to be delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TF_Halvero::ExecutaLogin = nullptr;
        TF_Halvero::AbreUrl = nullptr;
        TF_Halvero::IniciaPrograma = nullptr;
        // Assigning a fresh object drops all the service callbacks at once, including those that
        // capture this fixture.
        ServicosPrincipal = TServicosPrincipal();
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }

    // The login as the login window leaves it: the session filled, the main
    // window set up, the CONECTA row handed over.
    bool login(TF_Halvero* janela)
    {
        // Refused logins are counted too, so the tests can tell a login that was left from one
        // that was never asked for.
        ++logins;
        // An exhausted queue behaves like a login that was left, so a test need not queue an entry
        // for the refusal that ends it.
        if (proximos.empty()) return false;
        const TLogin l = proximos.front();
        proximos.pop_front();
        if (l.usuario == 0) return false;
        dmGeral->CodigoUsuario = QString::number(l.usuario);
        dmConexao->NomeUsuario = QStringLiteral("USUARIO") + QString::number(l.usuario);
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->NomeUnidade = QStringLiteral("UPS CENTRAL");
        dmConexao->AlmoxarifadosPermitidos = l.almoxarifados;
        dmConexao->CodigoAlmoxarifado = l.almoxarifado;
        // The warehouse name is filled only with a chosen code, since a user may be allowed
        // warehouses without having chosen one.
        dmConexao->NomeAlmoxarifado = l.almoxarifado.isEmpty() ? QString() : QStringLiteral("FARMÁCIA BÁSICA");
        if (l.conexao) {
            db.execute(QStringLiteral("INSERT INTO CONECTA (CODIGO, HOST, DTH, USUARIO) VALUES (?, 'estacao', current_timestamp, ?)"),
                       {l.conexao, dmConexao->NomeUsuario});
            // Handed over by property name, so the login needs no access to the member; the tests
            // read the value back from CodigoConexao.
            janela->setProperty("CodigoConexao", QString::number(l.conexao));
        }
        // Called by name, which requires ConfiguraSessao to be known to the meta-object system.
        // The direct connection runs it before login() returns, and it comes last because it needs
        // the session filled above.
        QMetaObject::invokeMethod(janela, "ConfiguraSessao", Qt::DirectConnection);
        return true;
    }
    // Code 1, the administrator in these tests, is skipped; for any other code a second call in
    // the same test would insert the user again.
    void usuario(int codigo)
    {
        if (codigo != 1)
            db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, ATIVO) VALUES (?, ?, ?, 1)"),
                       {codigo, QStringLiteral("Usuário %1").arg(codigo), QStringLiteral("USUARIO%1").arg(codigo)});
    }
    // Sets only who is logged in. No login runs and the window is not configured, so warehouses
    // and labels stay as they were.
    void sessao(int codigo)
    {
        dmGeral->CodigoUsuario = QString::number(codigo);
        dmConexao->NomeUsuario = QStringLiteral("USUARIO") + QString::number(codigo);
    }
    // Deletes before inserting, so a parameter has one row however often a test changes it. An
    // empty flag or value is stored as null. COD is the highest code plus one, or 1 in an empty
    // table.
    void parametro(const QString& campo, const QString& flag, const QString& valor = QString())
    {
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = ?"), {campo});
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG, VALOR, ATIVO) "
                                  "VALUES ((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), ?, ?, ?, 'S')"),
                   {campo, flag.isEmpty() ? QVariant() : QVariant(flag), valor.isEmpty() ? QVariant() : QVariant(valor)});
    }
    // Replaces the switch for this user alone; other users' rows with the same CAMPO stay.
    void flagUsuario(int usuario, const QString& campo, const QString& flag)
    {
        db.execute(QStringLiteral("DELETE FROM USUARIOSCONF WHERE USUARIOS = ? AND CAMPO = ?"), {usuario, campo});
        db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (NEXT VALUE FOR GEN_USUARIOSCONF, ?, ?, ?)"),
                   {usuario, campo, flag});
    }
    // Only inserts, unlike the two helpers above, so call it once for each user and item. The
    // value 2 is the one the tests use to hide an item.
    void permissao(int usuario, const QString& item, int valor)
    {
        db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (?, ?, ?)"), {usuario, item, valor});
    }
    // The open dataset still holds the row as it was read before the UPDATE, so it is closed and
    // opened again for the window to see the new value.
    void integracaoEsus(const char* valor)
    {
        db.execute(QStringLiteral("UPDATE CONFIG SET INTEGRACAO_ESUS = ?"), {QString::fromLatin1(valor)});
        dmGeral->config->Close();
        dmGeral->config->Open();
    }
    // Searches the menu of the current window on each call, so the result stays right after
    // novaJanela(). Callers use it without a check, so the name must exist in the menu.
    QAction* item(const char* nome) { return AchaItemMenu(principal->mmMenuPrincipal, QString::fromLatin1(nome)); }
    bool visivel(const char* nome) { return item(nome)->isVisible(); }
    int conectaRows(int codigo)
    {
        return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONECTA WHERE CODIGO = ?"), {codigo}).toInt();
    }
    // The set-up at first showing runs once for each window, so a case with other settings needs a
    // new one. The old window is deleted first and two never exist together.
    void novaJanela()
    {
        delete principal;
        principal = new TF_Halvero;
    }

    // A guarded pointer: it becomes null if the window is destroyed elsewhere, and TearDown() then
    // has nothing to delete twice.
    QPointer<TF_Halvero> principal;
    // Taken from the front, one for each login asked for, so tests queue them in the order of use.
    std::deque<TLogin> proximos;
    int logins = 0;
    int geradores = 0;
    QStringList abertos, programas;
    // Each entry is one call, with expired items first and minimum stock second.
    QList<QPair<bool, bool>> avisos;
    // Each entry holds the three arguments of one call: Firebird path, database, target folder.
    QList<QStringList> backups;
};

TEST_F(PrincipalTest, LeavingTheLoginAtStartEndsTheProgramWithoutTheMenu)
{
    // An empty entry has user 0, which login() reports as a login that was left.
    proximos.push_back({});
    principal->FormShow();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(principal->Encerrado());
    EXPECT_FALSE(principal->isVisible());
    for (QAction* a : principal->mmMenuPrincipal->actions()) EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_EQ(geradores, 0);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The first showing runs once.
    principal->FormShow();
    EXPECT_EQ(logins, 1);
}

TEST_F(PrincipalTest, FirstShowingSetsUpTheSessionLabelsAndTheConfigurationHides)
{
    usuario(5);
    parametro(QStringLiteral("desabilitar_faagrupo"), QStringLiteral("S"));
    // Only the user is given: no warehouses, and no CONECTA row because the connection code is 0.
    proximos.push_back({5});
    // The window covers the screen's available area, maximised or not.
    const QRect area = principal->screen()->availableGeometry();
    EXPECT_EQ(principal->geometry(), area);
    principal->FormShow();
    ASSERT_FALSE(principal->Encerrado());
    EXPECT_EQ(geradores, 1);
    EXPECT_TRUE(principal->isMaximized());
    // While maximised, the normal geometry is the size the window would return to; it must cover
    // the available area as well.
    EXPECT_EQ(principal->normalGeometry(), area);
    // The login leaves the user code in the ini file of the program folder, here "5".
    EXPECT_EQ(TIniFile(QDir(programFolder).filePath(QStringLiteral("Morvexa.ini"))).ReadString(QStringLiteral("TBODbxFirebird"),
                                                                                                 QStringLiteral("usu")),
              QStringLiteral("5"));

    const QDate hoje = QDate::currentDate();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_TRUE(principal->lblLogin_BemVindo->text().startsWith(QStringLiteral("Bem Vindo(a) USUARIO5. Logado(a) desde às ")));
    // Day and month names come from the Brazilian locale whatever the language of the computer,
    // and the day always has two digits, as in 05.
    EXPECT_EQ(principal->lblLogin_Data->text(),
              QStringLiteral("Hoje é %1 dia %2 de %3 de %4")
                  .arg(br.dayName(hoje.dayOfWeek()), hoje.toString(QStringLiteral("dd")), br.monthName(hoje.month()),
                       QString::number(hoje.year())));
    EXPECT_EQ(principal->lblLogin_Usuario->text(), QStringLiteral("Cliente.: ") + dmConexao->PrefeituraNome);
    EXPECT_EQ(principal->lblLogin_UPS->text(), QStringLiteral("Unidade.: 1 - UPS CENTRAL"));
    // No warehouse was chosen in this login, so the label shows a dash instead of a code and a
    // name.
    EXPECT_EQ(principal->lblLogin_Almox->text(), QStringLiteral("Almoxarifado.: -"));
    EXPECT_TRUE(principal->lblLogin_Versao->text().startsWith(QStringLiteral("Versão..: ") + dmConexao->VersaoExecutavel
                                                              + QStringLiteral(" - ")));

    // Hidden whatever the permissions.
    for (const char* n : {"mniExportaoEsus", "Separador30", "FAAGrupo1", "BPAIndividual", "mniTrocaAlmoxarifado1"})
        EXPECT_FALSE(visivel(n)) << n;
    // Counterpart of the hidden items: without permission rows the ordinary ones stay visible.
    for (const char* n : {"Controle1", "Pacientes1", "Utilitarios1", "HistricoAtendimentos1"}) EXPECT_TRUE(visivel(n)) << n;
    // A user without warehouses gets no stock notices.
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

// Linux names are case-sensitive: the previous program is removed under the
// name the update's swap gave it.
TEST_F(PrincipalTest, FirstShowingRemovesThePreviousProgramByItsOwnName)
{
    const QString programa = QDir(programFolder).filePath(QStringLiteral("morvexa"));
    // Empty files are enough, as the window is only expected to remove one and leave the other.
    for (const QString& f : {programa, programa + QStringLiteral(".old")}) {
        QFile arquivo(f);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    TAtualizaExecutavel::SetArquivoPrograma(programa);
    // The program path is static, so the guard clears it even when a failed ASSERT leaves the test
    // early.
    const auto restaura = qScopeGuard([] { TAtualizaExecutavel::SetArquivoPrograma(QString()); });
    EXPECT_EQ(TAtualizaExecutavel::ArquivoAnterior(), programa + QStringLiteral(".old"));
    usuario(5);
    proximos.push_back({5});
    principal->FormShow();
    ASSERT_FALSE(principal->Encerrado());
    EXPECT_FALSE(QFileInfo::exists(programa + QStringLiteral(".old")));
    EXPECT_TRUE(QFileInfo::exists(programa));
}

TEST_F(PrincipalTest, ConfigurationHidesFollowCONFIGParametersAndWarehouses)
{
    usuario(5);
    // Each case is one combination of settings and user, followed by the three visibilities it
    // must give. The FAA parameter works in reverse: "S" disables the group and hides its item.
    struct Caso {
        const char* nome;
        const char* esus;
        const char* faaGrupo;
        int usuario;
        const char* almoxarifados;
        bool esusVisivel, faaVisivel, trocaAlmoxVisivel;
    } casos[] = {
        {"e-SUS on, user with warehouses", "S", "N", 5, "(1,2)", true, true, true},
        {"e-SUS off, FAA group disabled", "N", "S", 5, "(1,2)", false, false, true},
        {"administrator", "S", "N", 1, "(1,2)", true, true, false},
        {"user without warehouses", "S", "N", 5, "", true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        integracaoEsus(c.esus);
        parametro(QStringLiteral("desabilitar_faagrupo"), QString::fromLatin1(c.faaGrupo));
        // Needed after the parameters are written, because a window that was already shown does
        // not set itself up again.
        novaJanela();
        proximos.push_back({c.usuario, QString::fromLatin1(c.almoxarifados), QString()});
        principal->FormShow();
        EXPECT_EQ(visivel("mniExportaoEsus"), c.esusVisivel);
        EXPECT_EQ(visivel("Separador30"), c.esusVisivel);
        EXPECT_EQ(visivel("FAAGrupo1"), c.faaVisivel);
        // Warehouses alone are not enough: user 1 has "(1,2)" as well and still does not see the
        // exchange item, while user 5 does.
        EXPECT_EQ(visivel("mniTrocaAlmoxarifado1"), c.trocaAlmoxVisivel);
        EXPECT_FALSE(visivel("BPAIndividual"));
    }
}

TEST_F(PrincipalTest, UserChangeRemovesTheOldConnectionAndReappliesTheConfigurationHides)
{
    usuario(5);
    usuario(6);
    parametro(QStringLiteral("Usuario_Conectado"), QStringLiteral("S"));
    parametro(QStringLiteral("desabilitar_faagrupo"), QStringLiteral("N"));
    integracaoEsus("N");
    // The shortcut points to Pacientes1, which is blocked for user 6 but not for user 5. The user
    // change must therefore take away both the button and the menu item.
    db.execute(QStringLiteral("INSERT INTO ATALHO (COD, ABREV, FORM, NIVEL, ATIVO) VALUES (1, 'Pacientes', 'Pacientes1', '1', 'S')"));
    permissao(6, QStringLiteral("Pacientes1"), 2);
    proximos.push_back({5, QString(), QString(), 10});
    principal->FormShow();
    EXPECT_EQ(principal->CodigoConexao, QStringLiteral("10"));
    EXPECT_TRUE(visivel("FAAGrupo1"));
    EXPECT_FALSE(visivel("mniExportaoEsus"));
    EXPECT_EQ(principal->BotoesAtalho().size(), 1);
    // Kept to show that the second session loads the menu names anew and does not append them to
    // the first set.
    const int itens = int(dmConexao->MenuNomes.size());
    Substitutos s({QStringLiteral("frmAberta")});
    // An open child window is needed to see that "No" leaves it alone and "Yes" closes it.
    TFuncaoConfig::AbreForm(QStringLiteral("frmAberta"), 0, 0, 2);
    ASSERT_EQ(principal->MDIArea()->subWindowList().size(), 1);

    // "No" changes nothing.
    dialogs->answer(mbNo);
    principal->EfetuarLogof1Click();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(conectaRows(10), 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Todas as Janelas serão fechadas. Confirma Logoff ?"));
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Aviso"));

    // The parameter changed meanwhile: the new session hides by the current value.
    parametro(QStringLiteral("desabilitar_faagrupo"), QStringLiteral("S"));
    // Moved away from its starting value on purpose; finding "Assi" again after the change proves
    // that the session values were reset.
    dmConexao->TipoFornecedor = QStringLiteral("Farm");
    proximos.push_back({6, QStringLiteral("(1)"), QStringLiteral("1"), 11});
    dialogs->answer(mbYes);
    // Goes through the menu action this time, which also checks that the item is connected to the
    // handler called directly above.
    item("EfetuarLogof1")->trigger();
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(conectaRows(10), 0);
    EXPECT_EQ(conectaRows(11), 1);
    EXPECT_EQ(principal->CodigoConexao, QStringLiteral("11"));
    // Child windows are deleted through posted events, which nothing else delivers here, so the
    // list would still show them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal->MDIArea()->subWindowList().isEmpty());
    EXPECT_TRUE(dmConexao->SQLConexao.isOpen());
    EXPECT_EQ(dmConexao->TipoFornecedor, QStringLiteral("Assi"));   // the session started again
    EXPECT_EQ(dmConexao->MenuNomes.size(), itens);
    EXPECT_TRUE(principal->BotoesAtalho().isEmpty());
    EXPECT_FALSE(visivel("Pacientes1"));
    EXPECT_FALSE(visivel("FAAGrupo1"));
    EXPECT_FALSE(visivel("mniExportaoEsus"));
    EXPECT_FALSE(visivel("Separador30"));
    EXPECT_TRUE(visivel("mniTrocaAlmoxarifado1"));
    EXPECT_EQ(principal->lblLogin_Almox->text(), QStringLiteral("Almoxarifado.: 1 - FARMÁCIA BÁSICA"));
    // The first login had no warehouses and gave no notice, so the single entry belongs to user 6.
    EXPECT_EQ(avisos.size(), 1);   // the new user has warehouses
    EXPECT_FALSE(principal->Encerrado());

    // Leaving the second login ends the program.
    dialogs->answer(mbYes);
    // The queue is empty by now, so login() refuses. Row 11 is deleted all the same, because the
    // old connection is removed before the new login is asked for.
    principal->EfetuarLogof1Click();
    EXPECT_TRUE(principal->Encerrado());
    EXPECT_EQ(conectaRows(11), 0);
}

TEST_F(PrincipalTest, FailedDeleteOfTheConnectionRowStopsUserChangeAndClose)
{
    usuario(5);
    parametro(QStringLiteral("Usuario_Conectado"), QStringLiteral("S"));
    db.execute(QStringLiteral("CREATE EXCEPTION E_CONECTA_TESTE 'conexao presa'"));
    // From here on, every DELETE on CONECTA fails, and with a text of its own that can be
    // recognised in the message. Inserting row 10 at login still works.
    db.execute(QStringLiteral("CREATE TRIGGER CONECTA_BD_TESTE FOR CONECTA BEFORE DELETE AS BEGIN EXCEPTION E_CONECTA_TESTE; END"));
    proximos.push_back({5, QString(), QString(), 10});
    principal->FormShow();
    // FormShow() called directly does not make the window visible; the checks on close() need one
    // that really is.
    principal->show();
    Substitutos s({QStringLiteral("frmAberta")});
    TFuncaoConfig::AbreForm(QStringLiteral("frmAberta"), 0, 0, 2);

    dialogs->answer(mbYes);
    EXPECT_THROW(principal->EfetuarLogof1Click(), EAbort);
    // The system's words with the rule's own; the statement stays in the error log.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ocorreu uma falha ao executar o comando.\r\n\r\nMensagem: conexao presa"));
    EXPECT_EQ(logins, 1);
    // In a user change the connection row is deleted before the windows are closed, so a failure
    // leaves the open window where it was.
    EXPECT_EQ(principal->MDIArea()->subWindowList().size(), 1);

    dialogs->clear();
    // close() returns false when the window refuses the close event; the failed delete must lead
    // to that refusal and not to an exception.
    EXPECT_FALSE(principal->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(dmConexao->SQLConexao.isOpen());
    EXPECT_EQ(principal->MDIArea()->subWindowList().size(), 0);   // step 1 ran before the delete
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("conexao presa")));
    EXPECT_EQ(conectaRows(10), 1);
    // The close stopped at the delete, so it never came to the backup.
    EXPECT_TRUE(backups.isEmpty());
}

TEST_F(PrincipalTest, CloseMakesTheAutomaticBackupForUsersWhoAskedButNeverForTheAdministrator)
{
    usuario(5);
    // A backup needs both the general parameter and the user's own switch on "S". User 1 gets none
    // even with both on.
    struct Caso {
        const char* nome;
        int usuario;
        const char* parametro;
        const char* flag;
        bool backup;
    } casos[] = {
        {"administrator", 1, "S", "S", false},
        {"user with both switches", 5, "S", "S", true},
        {"parameter off", 5, "N", "S", false},
        {"user switch off", 5, "S", "N", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        backups.clear();
        // The previous case ended by closing the connection, and the helpers below need it. It is
        // reopened with the parameters it already holds.
        if (!dmConexao->SQLConexao.isOpen()) dmConexao->SQLConexao.open(dmConexao->SQLConexao.params());
        parametro(QStringLiteral("Backup_Automat"), QString::fromLatin1(c.parametro));
        flagUsuario(c.usuario, QStringLiteral("Backup_Automat"), QString::fromLatin1(c.flag));
        novaJanela();
        proximos.push_back({c.usuario});
        principal->FormShow();
        principal->show();
        EXPECT_EQ(geradores, 1);
        // "Sair" posts the close request.
        item("Sair1")->trigger();
        EXPECT_TRUE(principal->isVisible());
        // Delivers only the queued calls of the main window. Before this the window must still be
        // visible, which shows that the menu item asks for the close and does not perform it
        // inside the click.
        QCoreApplication::sendPostedEvents(principal, QEvent::MetaCall);
        EXPECT_FALSE(principal->isVisible());
        EXPECT_FALSE(dmConexao->SQLConexao.isOpen());
        EXPECT_EQ(geradores, 0);
        // The folder must exist after every close. The administrator's case runs first and makes
        // no backup, so its creation does not depend on one.
        EXPECT_TRUE(QFileInfo(QDir(programFolder).filePath(QStringLiteral("Backup"))).isDir());
        if (c.backup) {
            ASSERT_EQ(backups.size(), 1);
            EXPECT_EQ(backups.first(), (QStringList{dmConexao->CaminhoFirebird, mainFile,
                                                     QDir(programFolder).filePath(QStringLiteral("Backup"))}));
        } else {
            EXPECT_TRUE(backups.isEmpty());
        }
    }
    // The last case also left the connection closed; it is opened again for the rest of the test's
    // clean-up.
    dmConexao->SQLConexao.open(dmConexao->SQLConexao.params());
}

TEST_F(PrincipalTest, MessagesToAllUsersAreShownOnceAndNoLongerOnTheirLastDay)
{
    usuario(5);
    sessao(5);
    parametro(QStringLiteral("Mens_Geral"), QStringLiteral("S"));
    // "N" marks the messages as not yet seen by this user; showing them turns it into "S".
    flagUsuario(5, QStringLiteral("Mensagem_UPS"), QStringLiteral("N"));
    // Start two days ago plus 2 days gives today, the last day, on which the message is no longer
    // shown.
    db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA, DIAS, TEXTO) VALUES "
                              "(1, 'Vacinação', current_date - 2, 2, 'Termina hoje')"));
    // Today plus 3 days lies ahead, so this is the only one of the three still valid. The next one
    // ended nine days ago.
    db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA, DIAS, TEXTO) VALUES "
                              "(2, 'Reunião', current_date, 3, 'Sexta às 14h')"));
    db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA, DIAS, TEXTO) VALUES "
                              "(3, 'Antiga', current_date - 10, 1, 'Já passou')"));
    principal->MostraMensagens();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Assunto.: Reunião\r\nSexta às 14h")});
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT FLAG FROM USUARIOSCONF WHERE USUARIOS = 5 AND CAMPO = 'Mensagem_UPS'")).toString(),
              QStringLiteral("S"));
    // The flag is now "S", so the same valid message is not shown again.
    dialogs->clear();
    principal->MostraMensagens();
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(PrincipalTest, StockNoticesAndPreventiveAlertFollowTheUserSwitches)
{
    usuario(5);
    sessao(5);
    principal->MostraAvisos();
    EXPECT_TRUE(avisos.isEmpty());   // no warehouses
    dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1)");
    // Only the switch for expired items is set, so the notice is asked for with true for expired
    // and false for minimum stock.
    flagUsuario(5, QStringLiteral("MedMat_Vencido"), QStringLiteral("S"));
    principal->MostraAvisos();
    EXPECT_EQ(avisos, (QList<QPair<bool, bool>>{{true, false}}));
    item("mniAvisos")->trigger();
    // The menu item asks for both kinds, although the user's switches allow only one.
    EXPECT_EQ(avisos.last(), qMakePair(true, true));

    // With false a refusal is silent, as suits a call the user did not ask for; the same refusal
    // through the menu item gives a message.
    principal->AlertaPreventivo(false);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    item("AlertaPreventivo1")->trigger();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tela não disponível para este usuário"));
    flagUsuario(5, QStringLiteral("Alerta_Preventivo"), QStringLiteral("S"));
    Substitutos s({QStringLiteral("frmAlerta_Preventivo")});
    principal->AlertaPreventivo(false);
    EXPECT_EQ(TfrmSubstituto::Criadas, QStringList{QStringLiteral("frmAlerta_Preventivo")});
}

TEST_F(PrincipalTest, MenuHandlersOpenTheWindowTheirParameterNames)
{
    sessao(1);
    dmConexao->LetraMaiuscula = 1;
    const QStringList janelas{QStringLiteral("frmExportacaoHORUSv2"), QStringLiteral("frmGeradorExportacaoHORUS"),
                              QStringLiteral("frmEstabel2"), QStringLiteral("frmEstabelecimento"), QStringLiteral("frmVisita2"),
                              QStringLiteral("frmVisita"), QStringLiteral("frmTipoVisita"), QStringLiteral("frmTrocaAlmox"),
                              QStringLiteral("frmRazaoMedicam"), QStringLiteral("frmProcesso"), QStringLiteral("frmExportacaoEsus"),
                              QStringLiteral("frm_veiculo_tr"), QStringLiteral("frmCadFornecedor"), QStringLiteral("frmCentralEspera")};
    Substitutos s(janelas);
    // One click with the parameter in a given state. A missing row is a case of its own:
    // novo_horus without a row acts like "S", and Vigilancia_Nova without one opens the same kind
    // of window as "S" does, while "N" leads to the other.
    struct Caso {
        const char* item;
        const char* parametro;
        const char* valor;   // nullptr: no row
        const char* janela;  // nullptr: none opens
    } casos[] = {
        {"Exportador1", "novo_horus", nullptr, "frmExportacaoHORUSv2"},
        {"Exportador1", "novo_horus", "N", "frmGeradorExportacaoHORUS"},
        {"Exportador1", "novo_horus", "S", "frmExportacaoHORUSv2"},
        {"Estabelecimentos1", "Vigilancia_Nova", "N", "frmEstabel2"},
        {"Estabelecimentos1", "Vigilancia_Nova", nullptr, "frmEstabelecimento"},
        {"Visitas1", "Vigilancia_Nova", "N", "frmVisita2"},
        {"Visitas1", "Vigilancia_Nova", "S", "frmVisita"},
        {"iposdeVisita1", "Vigilancia_Nova", "N", "frmTipoVisita"},
        {"mniTrocaAlmoxarifado1", "", nullptr, "frmTrocaAlmox"},
        {"RazoMedicamentos1", "", nullptr, "frmRazaoMedicam"},
        {"ProcessoEvolutivo1", "", nullptr, "frmProcesso"},
        {"mniExportaoEsus", "", nullptr, "frmExportacaoEsus"},
        {"Veculo1", "", nullptr, "frm_veiculo_tr"},
        {"ListadeEspera2", "Central_Limite", "N", nullptr},
        {"ListadeEspera2", "Central_Limite", "S", "frmCentralEspera"},
    };
    principal->AplicaPermissoes();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + (c.valor ? c.valor : "-"));
        TfrmSubstituto::Criadas.clear();
        dialogs->clear();
        if (*c.parametro) {
            // Removed in every case with a parameter, so that a null value really means no row and
            // not the row of the case before.
            db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = ?"), {QString::fromLatin1(c.parametro)});
            if (c.valor) parametro(QString::fromLatin1(c.parametro), QString::fromLatin1(c.valor));
        }
        item(c.item)->trigger();
        EXPECT_EQ(TfrmSubstituto::Criadas, c.janela ? QStringList{QString::fromLatin1(c.janela)} : QStringList());
        if (!c.janela)
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Menu desabilitado em Controle / Parametros 1 / Agendamentos"));
        // The window of this case must be gone before the next one, or an open window could be
        // reused and leave no new name in the list.
        principal->MDIArea()->closeAllSubWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TfrmSubstituto*>(w)) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The refused waiting list stays visible.
    EXPECT_TRUE(visivel("ListadeEspera2"));
    EXPECT_EQ(dmConexao->TipoVeiculo, QStringLiteral("T"));

    // Both "Fornecedores" open the same window with their own supplier kind.
    EXPECT_EQ(dmConexao->TipoFornecedor, QStringLiteral("Assi"));
    item("Fornecedores1")->trigger();
    EXPECT_EQ(dmConexao->TipoFornecedor, QStringLiteral("Farm"));
    principal->MDIArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    item("Fornecedore1")->trigger();
    EXPECT_EQ(dmConexao->TipoFornecedor, QStringLiteral("Tran"));
    // Counted by name because the list still holds the last window of the loop. Two entries show
    // that each item created its own window, the first having been closed in between.
    EXPECT_EQ(TfrmSubstituto::Criadas.count(QStringLiteral("frmCadFornecedor")), 2);
}

TEST_F(PrincipalTest, PatientHistoryIsRefusedByItsOwnTestWhenBlocked)
{
    usuario(5);
    Substitutos s({QStringLiteral("frmHistoricoPaciente")});
    // Without a logged user nothing happens.
    principal->HistricoAtendimentos1Click();
    EXPECT_TRUE(TfrmSubstituto::Criadas.isEmpty());
    EXPECT_TRUE(dialogs->shown.isEmpty());

    sessao(5);
    principal->HistricoAtendimentos1Click();
    EXPECT_EQ(TfrmSubstituto::Criadas, QStringList{QStringLiteral("frmHistoricoPaciente")});

    TfrmSubstituto::Criadas.clear();
    // The permission takes effect only when AplicaPermissoes() runs, which is why the item was
    // usable before it.
    permissao(5, QStringLiteral("HistricoAtendimentos1"), 2);
    principal->AplicaPermissoes();
    EXPECT_FALSE(visivel("HistricoAtendimentos1"));
    // The handler is called directly because the item is hidden; it must refuse by itself and not
    // rely on the menu.
    principal->HistricoAtendimentos1Click();
    EXPECT_TRUE(TfrmSubstituto::Criadas.isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Histórico de Paciente não disponível para este usuário"));
}

TEST_F(PrincipalTest, HelpItemsOpenOnlyWebAddressesAndRunOnlyTheLocalProgram)
{
    sessao(1);
    // Each case calls one handler with a database parameter, a workstation setting or neither. Web
    // addresses are opened, other texts from the database are refused with a message, and an empty
    // one does nothing. A program is started only when its path comes from the workstation's own
    // settings, even if the database names another.
    struct Caso {
        const char* nome;
        void (TF_Halvero::*handler)();
        const char* parametro;
        const char* valor;
        const char* local;        // local setting key=value, or nullptr
        const char* aberto;       // address opened, or nullptr
        const char* programa;     // program started, or nullptr
        bool mensagem;
    } casos[] = {
        {"support site", &TF_Halvero::SuporteClick, "www_Travenor", "https://suporte.exemplo.com.br/acesso", nullptr,
         "https://suporte.exemplo.com.br/acesso", nullptr, false},
        {"support as a program", &TF_Halvero::SuporteClick, "www_Travenor", "C:\\Windows\\system32\\cmd.exe", nullptr, nullptr,
         nullptr, true},
        {"SIGTAP as a local file", &TF_Halvero::SIGTAPClick, "www_Sigtap", "file:///etc/passwd", nullptr, nullptr, nullptr, true},
        {"SIGTAP empty", &TF_Halvero::SIGTAPClick, "www_Sigtap", "", nullptr, nullptr, nullptr, false},
        {"updater address", &TF_Halvero::Atualizadores1Click, "check_update", "http://atualiza.exemplo.com.br/x?v=1", nullptr,
         "http://atualiza.exemplo.com.br/x?v=1", nullptr, false},
        {"updater program in the database", &TF_Halvero::Atualizadores1Click, "check_update", "/usr/bin/xterm", nullptr, nullptr,
         nullptr, true},
        {"updater program of the workstation", &TF_Halvero::Atualizadores1Click, "check_update", "/usr/bin/xterm",
         "programa_atualizador=/opt/morvexa/atualizador", nullptr, "/opt/morvexa/atualizador", false},
        {"SIA tables", &TF_Halvero::DBFsdoSIA1Click, "", "", "endereco_sia=http://sia.exemplo.gov.br/", 
         "http://sia.exemplo.gov.br/sia/index.php?area=0305", nullptr, false},
        {"SIA tables not configured", &TF_Halvero::DBFsdoSIA1Click, "", "", nullptr, nullptr, nullptr, true},
        {"maker's logo", &TF_Halvero::imgLogoQuorinClick, "", "", "site_fabricante=https://www.exemplo.com.br", "https://www.exemplo.com.br",
         nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abertos.clear();
        programas.clear();
        dialogs->clear();
        // The local settings persist between cases, so all three keys are emptied before the one
        // under test is set.
        for (const char* k : {"programa_atualizador", "endereco_sia", "site_fabricante"}) TConfigLocal::SetValue(QString::fromLatin1(k), QString());
        if (c.local) {
            // The text is split at every "=" and only the first two parts are used, so a setting
            // listed here must not contain the sign in its value.
            const QStringList kv = QString::fromLatin1(c.local).split(QLatin1Char('='));
            TConfigLocal::SetValue(kv.at(0), kv.at(1));
        }
        // The address goes into VALOR and the flag stays null. Cases with an empty parameter name
        // touch no row.
        if (*c.parametro) parametro(QString::fromLatin1(c.parametro), QString(), QString::fromLatin1(c.valor));
        (principal->*c.handler)();
        EXPECT_EQ(abertos, c.aberto ? QStringList{QString::fromLatin1(c.aberto)} : QStringList());
        EXPECT_EQ(programas, c.programa ? QStringList{QString::fromLatin1(c.programa)} : QStringList());
        // Counts the messages as well as the actions, so a silent refusal and a reported one are
        // told apart.
        EXPECT_EQ(dialogs->shown.size(), c.mensagem ? 1 : 0);
    }
}

TEST_F(PrincipalTest, VersionLabelShowsTheLastOpenedWindowToTheAdministratorOnly)
{
    // The name is set by hand, so no window has to be opened for the label to have something to
    // show.
    dmGeral->FormularioAtual = QStringLiteral("frmPaciente");
    sessao(5);
    principal->lblLogin_VersaoClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    sessao(1);
    principal->lblLogin_VersaoClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("frmPaciente"));
}

TEST_F(PrincipalTest, ActiveControlChangeColoursTheEditsOfTheActiveWindow)
{
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* simples = new QLineEdit(&janela);
    auto* creme = new QLineEdit(&janela);
    auto* mascara = new QLineEdit(&janela);
    // A masked field is included because it must be coloured like the plain ones.
    mascara->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* combo = new QComboBox(&janela);
    auto* memo = new QPlainTextEdit(&janela);
    for (QWidget* w : std::initializer_list<QWidget*>{simples, creme, mascara, combo, memo}) lay->addWidget(w);
    // Grey is none of the expected colours. A control found white has therefore been repainted,
    // and was not merely left alone.
    const QColor corCreme(255, 251, 240), branco(Qt::white), amarelo(255, 255, 221), cinza(200, 200, 200);
    for (QWidget* w : std::initializer_list<QWidget*>{simples, mascara, combo, memo}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, cinza);
        w->setPalette(p);
    }
    // The cream field starts with a colour of its own, which must survive when the others turn
    // white.
    QPalette p = creme->palette();
    p.setColor(QPalette::Base, corCreme);
    creme->setPalette(p);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Some platforms never activate a window; the colours depend on the active one, so the test is
    // skipped there and does not fail.
    if (!janela.isActiveWindow()) GTEST_SKIP() << "the platform activates no window";

    mascara->setFocus();
    // Called directly after the focus change. The focused control turns yellow, and the others
    // turn white even though they never had the focus.
    principal->ControleAtivoMudou();
    EXPECT_EQ(mascara->palette().color(QPalette::Base), amarelo);
    EXPECT_EQ(simples->palette().color(QPalette::Base), branco);
    EXPECT_EQ(creme->palette().color(QPalette::Base), corCreme);
    EXPECT_EQ(combo->palette().color(QPalette::Base), branco);
    EXPECT_EQ(memo->palette().color(QPalette::Base), branco);

    // A second move shows the way back: the field that was yellow must return to white when the
    // focus leaves it.
    memo->setFocus();
    principal->ControleAtivoMudou();
    EXPECT_EQ(memo->palette().color(QPalette::Base), amarelo);
    EXPECT_EQ(mascara->palette().color(QPalette::Base), branco);
}

} // namespace

namespace {

TEST_F(PrincipalTest, SqlLogOpensForTheAdministratorOnly)
{
    Substitutos s({QStringLiteral("FrmComandoSQL")});
    // The ordinary user comes first and must open nothing; the administrator then opens the window
    // under the same conditions.
    for (int codigo : {2, 1}) {
        SCOPED_TRACE(codigo);
        TfrmSubstituto::Criadas.clear();
        sessao(codigo);
        principal->ComandosSQL1Click();
        EXPECT_EQ(TfrmSubstituto::Criadas, codigo == 1 ? QStringList{QStringLiteral("FrmComandoSQL")} : QStringList());
        principal->MDIArea()->closeAllSubWindows();
        // Removes what the pass left behind, so that a window of one pass cannot affect the next.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TfrmSubstituto*>(w)) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
