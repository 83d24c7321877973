/*
 * Runs the program's start sequence against a test database and checks what it leaves behind in
 * the ini file, the global modules dmConexao and dmGeral, and the message boxes. The fixture's
 * writeIni and db prepare the ground before startModules, because the start takes its settings
 * from them; the results are then read from the two global pointers. The signal test works from
 * outside instead: it launches a helper process on the same folder and follows it through its
 * output and the tables. The path tests at the end call static functions and need neither fixture
 * nor database.
 */
#include "TestDb.h"

#include "IniFile.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include "PasswordHash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>
#include <cstring>

TEST_F(ShellTest, StartsWithIniAndWritesBackTheDefaultPort)
{
    // No database_port is given here, so the 3050 found in the file further down can come only
    // from the start itself.
    writeIni({QStringLiteral("database=") + mainFile, QStringLiteral("databLOG=") + logFile});
    ASSERT_TRUE(startModules());
    EXPECT_TRUE(dmConexao->SQLConexao.isOpen());
    EXPECT_TRUE(dmConexao->SQLConnLog.isOpen());
    EXPECT_EQ(TIniFile(programFolder + QStringLiteral("/Morvexa.ini")).ReadString(QStringLiteral("TBODbxFirebird"), QStringLiteral("database_port")),
              QStringLiteral("3050"));
    EXPECT_EQ(dmConexao->VersaoBanco, QStringLiteral(MORVEXA_VERSION));
    EXPECT_EQ(dmConexao->TipoVeiculo, QStringLiteral("T"));
    EXPECT_EQ(dmConexao->TipoFornecedor, QStringLiteral("Assi"));
    // The session date is compared with the date of the database server, not with the clock of the
    // machine that runs the test.
    EXPECT_EQ(dmGeral->DataSessao, db.selectValue(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate());
    EXPECT_TRUE(dmConexao->TeclasNumero.contains(QLatin1Char('7')) && dmConexao->TeclasNumero.contains(QLatin1Char('\b')));
    EXPECT_EQ(TdmGeral::TituloSistema(), QStringLiteral("Morvexa"));
}

TEST_F(ShellTest, LogDatabaseDefaultsToQuorinLogBesideTheMainDatabase)
{
    // Without a databLOG entry the path is derived: the folder of the main database is kept and
    // the file name becomes QuorinLOG.FDB.
    writeIni({QStringLiteral("database=") + mainFile, QStringLiteral("database_port=3050")});
    ASSERT_TRUE(startModules());
    EXPECT_EQ(dmConexao->DatabaseLog, dir->path() + QStringLiteral("/QuorinLOG.FDB"));
    EXPECT_TRUE(dmConexao->SQLConnLog.isOpen());
}

TEST_F(ShellTest, ServerPathKeepsItsServerForTheLogDatabase)
{
    // The server cannot be reached here: the start stops with the message.
    writeIni({QStringLiteral("database=nao-existe.invalid:C:\\Dados\\BASE.FDB")});
    // The answer has to be queued first, because the box opens inside startModules.
    dialogs->answerOk();
    EXPECT_FALSE(startModules());
    // The path has two colons, and the one after the drive letter must not be taken for the server
    // separator. Only the last part is replaced: server nao-existe.invalid and folder C:\Dados
    // stay, BASE.FDB becomes QuorinLOG.FDB. The value is there although the start failed, so it is
    // worked out before the connection succeeds.
    EXPECT_EQ(dmConexao->DatabaseLog, QStringLiteral("nao-existe.invalid:C:\\Dados\\QuorinLOG.FDB"));
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Não foi possível conectar no banco de dados.\r\n\r\nBanco de dados: nao-existe.invalid:C:\\Dados\\BASE.FDB\r\nPorta de conexão: 3050")))
        << dialogs->lastText().toStdString();
}

TEST_F(ShellTest, VersionDifferentFromTheDatabaseStopsTheStart)
{
    // The row is changed before the start, which is when the two versions are compared. The
    // expected text takes the program's side from MORVEXA_VERSION, so it follows the build.
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '1.0.6.0'"));
    EXPECT_FALSE(startModules());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A versão do executável (") + QStringLiteral(MORVEXA_VERSION)
                                       + QStringLiteral(") é diferente da versão do banco (1.0.6.0), contate o suporte!"));
}

TEST_F(ShellTest, SessionStartReadsMunicipalityAndSwitches)
{
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (1, 'PORTO - RS')"));
    db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME, CIDADE, UF) VALUES ('PREFEITURA X', 1, 'RS')"));
    // Any value is not enough to switch the log on: X reads as off, while the NULL set further
    // down reads as on.
    db.execute(QStringLiteral("UPDATE CONFIG SET LOG_SISTEMA = 'X'"));
    ASSERT_TRUE(startModules());
    // The name is cut at the hyphen and not trimmed: 'PORTO - RS' gives "PORTO " with its trailing
    // space.
    EXPECT_EQ(dmConexao->NomeCidade, QStringLiteral("PORTO "));
    EXPECT_EQ(dmConexao->PrefeituraNome, QStringLiteral("PREFEITURA X"));
    EXPECT_FALSE(dmConexao->LogAtivo);

    // Two municipality rows: the message, and the start goes on.
    stopModules();
    db.execute(QStringLiteral("UPDATE CONFIG SET LOG_SISTEMA = NULL"));
    db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME, CIDADE) VALUES ('OUTRA', 1)"));
    // The municipality and the log switch are taken in during the start, so the changed rows show
    // up only after stopping and starting again.
    ASSERT_TRUE(startModules());
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Deve existir apenas 1 cadastro de prefeitura.")));
    EXPECT_TRUE(dmConexao->LogAtivo);
}

// The five variables are readable on every attachment of the main database,
// opened before or after the session was defined.
TEST_F(ShellTest, SessionContextOnEveryAttachment)
{
    ASSERT_TRUE(startModules());
    // Firebird keeps USER_SESSION variables per attachment, so setting them on one connection does
    // nothing for the others. This one stays open through both rounds and must also receive the
    // second round's values.
    auto before = dmConexao->NovaConexaoPrincipal();
    for (const char* codigo : {"1", "7"}) {
        dmGeral->CodigoUsuario = QString::fromLatin1(codigo);
        dmConexao->NomeUsuario = QStringLiteral("ANA");
        dmConexao->CodigoUnidade = QStringLiteral("3");
        dmConexao->CodigoAlmoxarifado = QStringLiteral("4");
        dmConexao->DefineContextoSessao();
        auto after = dmConexao->NovaConexaoPrincipal();
        // In SQL a NULL operand makes the whole concatenation NULL, so a single variable left
        // unset spoils the comparison. For code 7 the expected text is ANA|7|N|3|4; for code 1 the
        // third part is S.
        const QString sql = QStringLiteral(
            "select rdb$get_context('USER_SESSION','MORVEXA_USERNAME') || '|' || rdb$get_context('USER_SESSION','MORVEXA_IDUSUARIO')"
            " || '|' || rdb$get_context('USER_SESSION','MORVEXA_ADMIN') || '|' || rdb$get_context('USER_SESSION','MORVEXA_IDUNIDADE')"
            " || '|' || rdb$get_context('USER_SESSION','MORVEXA_IDALMOXARIF') from rdb$database");
        const QString expected = QStringLiteral("ANA|%1|%2|3|4").arg(QString::fromLatin1(codigo), QString::fromLatin1(codigo[0] == '1' ? "S" : "N"));
        for (DbConnection* c : {&dmConexao->SQLConexao, before.get(), after.get()})
            EXPECT_EQ(c->selectValue(sql).toString(), expected);
    }
}

TEST_F(ShellTest, ExceptionLogAndEsusCboList)
{
    ASSERT_TRUE(startModules());
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmConexao->DefineContextoSessao();
    // Both texts are longer than what is kept: 300 characters are cut to 200 and 900 to 500, and
    // the row must still be written.
    dmConexao->GravaLogExcecao(QString(300, QLatin1Char('o')), QString(900, QLatin1Char('m')));
    const auto r = db.select(QStringLiteral("SELECT OPERACAO, MSG_EXCECAO, ID_USUARIO FROM LOG_EXCECAO"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString().size(), 200);
    EXPECT_EQ(r[0][1].toString().size(), 500);
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("5"));

    db.execute(QStringLiteral("INSERT INTO CBO (CODIGO, DESCRICAO) VALUES ('225125', 'MEDICO')"));
    db.execute(QStringLiteral("INSERT INTO ESUS_CBO_PROFISSIONAL_FICHA (CBO, FICHA_ESUS) VALUES ('225125', 'VISITA')"));
    db.execute(QStringLiteral("UPDATE CONFIG SET INTEGRACAO_ESUS_VERSAO_API = '3.2'"));
    // The list is opened again after each change of the API version. With 3.2 the table decides,
    // ignoring the case of the form name; with 2.0 even an occupation that is not listed is
    // accepted.
    dmConexao->AbreCboEsus();
    EXPECT_TRUE(dmConexao->fVerificaCBOPermitidoFichaEsus(QStringLiteral("225125"), QStringLiteral("visita")));
    EXPECT_FALSE(dmConexao->fVerificaCBOPermitidoFichaEsus(QStringLiteral("225125"), QStringLiteral("ATENDIMENTO")));
    db.execute(QStringLiteral("UPDATE CONFIG SET INTEGRACAO_ESUS_VERSAO_API = '2.0'"));
    dmConexao->AbreCboEsus();
    EXPECT_TRUE(dmConexao->fVerificaCBOPermitidoFichaEsus(QStringLiteral("999999"), QStringLiteral("QUALQUER")));
}

TEST_F(ShellTest, TrataErroShowsDetailsOnlyToMasterAndAlwaysAborts)
{
    ASSERT_TRUE(startModules());
    struct Case { const char* user; const char* erro; const char* shown; };
    // User 1 gets the window name and the raw error, user 7 a general text. The last row shows
    // that the duplicate component error is recognised by its wording and explained even to a user
    // who is not the master.
    const Case cases[] = {
        {"1", "falhou", "Tela.: Cadastro\r\nfalhou"},
        {"7", "falhou", "Ocorreu um erro, contatar o Suporte Técnico"},
        {"7", "A Component Named QR1 Already Exists", "O relatório Cadastro já está sendo gerado.\r\nClique em OK para continuar a geração do relatório."},
    };
    for (const Case& c : cases) {
        dmGeral->CodigoUsuario = QString::fromLatin1(c.user);
        // The message is shown before EAbort is thrown, which is why the text can be read after
        // the exception was caught.
        EXPECT_THROW(TFuncaoGeral::TrataErro(QStringLiteral("Cadastro"), QString::fromUtf8(c.erro)), EAbort);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.shown));
    }
    // The result says whether to give up the deletion, so No yields true and Yes yields false.
    dialogs->answer(mbNo);
    EXPECT_TRUE(TFuncaoGeral::CancelaExclusao());
    dialogs->answer(mbYes);
    EXPECT_FALSE(TFuncaoGeral::CancelaExclusao());
}

// A desktop logging out, a service manager, a terminal: each termination
// signal ends the program within its message loop or a modal box, with
// status 0; the session leaves CONECTA and the open work is not saved.
TEST_F(ShellTest, TerminationSignalsEndTheProgramWithoutSavingAndLeaveTheConnectedUsers)
{
    db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'CENTRO', 'S')"));
    // The hash is made at run time and bound as a parameter. It comes from "Segredo1" while the
    // helper process is given "segredo1", so its login also depends on case being ignored.
    db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, PWD, ATIVO, NIVEL, UNID_COD) VALUES (10, 'Joao', 'JOAO', ?, 1, 'N', 1)"),
               {PasswordHash::hash(QStringLiteral("Segredo1"))});
    db.execute(QStringLiteral("INSERT INTO USUARIOSUPS (UPS, USUARIOS) VALUES (1, 10)"));
    db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) VALUES (9001, 'Usuario_Conectado', 'F', 'S')"));
    auto conta = [this](const char* sql) { return db.selectValue(QString::fromLatin1(sql)).toInt(); };

    const struct {
        int sinal;
        bool caixa;   // waiting in a modal box rather than in the message loop
    } casos[] = {{SIGTERM, true}, {SIGINT, false}, {SIGHUP, true}, {SIGTERM, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(strsignal(c.sinal)) + (c.caixa ? " (caixa)" : ""));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MORVEXA_TESTE_PASTA"), programFolder);
        env.insert(QStringLiteral("MORVEXA_TESTE_USUARIO"), QStringLiteral("JOAO"));
        env.insert(QStringLiteral("MORVEXA_TESTE_SENHA"), QStringLiteral("segredo1"));
        if (c.caixa) env.insert(QStringLiteral("MORVEXA_TESTE_CAIXA"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa-sessao-teste"), {});
        // A failed ASSERT returns at once, and this guard then ends a child that is still running.
        // Being declared after p, it runs before the destructor of p.
        const auto mata = qScopeGuard([&p] {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(10000);
            }
        });
        ASSERT_TRUE(p.waitForStarted(30000));
        QByteArray saida;
        const QDeadlineTimer limite(120000);
        // The output is collected because the word may arrive split over two reads. The loop also
        // ends when the child exits or after two minutes, and the assertion below tells these
        // cases apart.
        while (!saida.contains("PRONTO") && p.state() == QProcess::Running && !limite.hasExpired()) {
            p.waitForReadyRead(200);
            saida += p.readAllStandardOutput();
        }
        ASSERT_TRUE(saida.contains("PRONTO")) << p.readAllStandardError().toStdString();
        // The row must exist before the signal is sent, otherwise finding none afterwards would
        // prove nothing.
        ASSERT_EQ(conta("SELECT COUNT(*) FROM CONECTA WHERE USUARIO = 'JOAO'"), 1);

        ::kill(pid_t(p.processId()), c.sinal);
        ASSERT_TRUE(p.waitForFinished(60000)) << "the program did not end";
        // Qt reports a process killed by the signal's default action as CrashExit, so NormalExit
        // shows that the signal was handled and the program left in order.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CONECTA"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MENSAGEM"), 0);
    }
}

TEST(CaminhoTest, ServerNamesOfPaths)
{
    EXPECT_EQ(TdmGeral::CaminhoComServidor(QStringLiteral("\\\\srv\\dados\\b.fdb")), QStringLiteral("localhost:\\\\srv\\dados\\b.fdb"));
    EXPECT_EQ(TdmGeral::CaminhoComServidor(QStringLiteral("C:\\dados\\b.fdb")), QStringLiteral("localhost:C:\\dados\\b.fdb"));
    EXPECT_EQ(TdmGeral::CaminhoComServidor(QStringLiteral("srv:C:\\dados\\b.fdb")), QStringLiteral("srv:C:\\dados\\b.fdb"));
    EXPECT_EQ(TdmGeral::ServidorDoCaminho(QStringLiteral("srv:C:\\b.fdb"), true), QStringLiteral("srv"));
    EXPECT_EQ(TdmGeral::ServidorDoCaminho(QStringLiteral("srv:C:\\b.fdb"), false), QString());
    EXPECT_EQ(TdmGeral::ServidorDoCaminho(QStringLiteral("C:\\b.fdb"), true), QStringLiteral("LocalHost"));
}
