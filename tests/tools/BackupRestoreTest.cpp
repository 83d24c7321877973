// Backup and restore through the server's gbak on real databases: the day's
// file, the same-day question, a failing gbak, the pruning of old backups,
// the restore refused on a database in use, and the login kept off the
// command line.
#include "FbServer.h"
#include "TestDb.h"

#include "LocalSettings.h"
#include "UBackupRestore.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Chosen to be easy to find: the tests search gbak's arguments, files and dialog texts for it, and
// a hit means the login leaked.
const QString kSenha = QStringLiteral("Segredo-Adm-4711");

// Each test works with a Firebird folder of its own, whose bin/gbak is a script that records how
// it was called and then hands over to the real gbak. Copies go to destino. Tests call the static
// EfetuarBackup and EfetuarRestore directly or drive the window opened by abre, then read the
// outcome from the files, CONFIG.DTULTBACKUP and the recorded dialogs.
class BackupRestoreTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("2");
        gbakReal = QStandardPaths::findExecutable(QStringLiteral("gbak"));
        // Leaves before the script is written, which would otherwise end in exec with an empty
        // path.
        if (gbakReal.isEmpty()) GTEST_SKIP() << "gbak not installed";
        TConfigLocal::SetValue(QStringLiteral("usuario_admin"), QStringLiteral("SYSDBA"));
        TConfigLocal::SetValue(QStringLiteral("senha_admin"), kSenha);
        // The script lies in bin below this folder, so its "/.." puts argumentos.txt and
        // ambiente.txt here. Arguments are appended one per line, ambiente.txt gets a bare S
        // instead of the password, and exec lets the real gbak's exit code reach the program
        // unchanged.
        firebird = dir->path() + QStringLiteral("/firebird");
        // A gbak that notes its arguments and whether a password reached its
        // environment, then runs the real one.
        instalaGbak(QStringLiteral("#!/bin/sh\n"
                                   "d=$(dirname \"$0\")/..\n"
                                   "printf '%s\\n' \"$@\" >> \"$d/argumentos.txt\"\n"
                                   "[ -n \"$ISC_PASSWORD\" ] && [ \"$ISC_USER\" = SYSDBA ] && echo S > \"$d/ambiente.txt\"\n"
                                   "exec \"") + gbakReal + QStringLiteral("\" \"$@\"\n"));
        dmConexao->CaminhoFirebird = firebird;
        destino = dir->path() + QStringLiteral("/copias");
        QDir().mkpath(destino);
        // Starts from null, so a date found later was written by the run under test.
        db.execute(QStringLiteral("UPDATE CONFIG SET DTULTBACKUP = NULL"));
        db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (71, 'CIDADE DA COPIA')"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Puts the script in place of whatever gbak the folder held, so a test can swap the recording
    // one for a failing one. The ASSERT leaves only this helper, not the calling test.
    void instalaGbak(const QString& script)
    {
        QDir().mkpath(firebird + QStringLiteral("/bin"));
        QFile f(firebird + QStringLiteral("/bin/gbak"));
        f.remove();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
        f.close();
        // A new file has no execute bit, and without it the script could not be started as a
        // program.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // For a session date of 16 December 2019 this is destino/Morvexa_16Dez2019.fbk.
    QString arquivoDoDia() const
    {
        return destino + QLatin1Char('/') + TfrmBackupRestore::NomeArquivoBackup(dmGeral->DataSessao);
    }
    QVariant dtUltBackup() { return db.selectValue(QStringLiteral("SELECT DTULTBACKUP FROM CONFIG")); }
    static QByteArray conteudo(const QString& arquivo)
    {
        QFile f(arquivo);
        // A missing file reads as empty, so a check that something is absent also passes for it;
        // the checks for expected arguments guard against that.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sets the modification time back by diasAtras days, counted from the time TestDb::horaDoDisco
    // gives for the file's folder. Zero days keeps that time as it is.
    static void escreve(const QString& arquivo, const QByteArray& dados, int diasAtras)
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        f.flush();   // a write still buffered at close would move the time back to now
        f.setFileTime(TestDb::horaDoDisco(QFileInfo(arquivo).absolutePath()).addDays(-diasAtras),
                      QFileDevice::FileModificationTime);
    }
    TfrmBackupRestore* abre()
    {
        form = std::make_unique<TfrmBackupRestore>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    QString gbakReal, firebird, destino;
    std::unique_ptr<TfrmBackupRestore> form;
};

TEST_F(BackupRestoreTest, NomeDoArquivoEOrigemSemServidor)
{
    EXPECT_EQ(TfrmBackupRestore::NomeArquivoBackup(QDate(2019, 12, 16)), QStringLiteral("Morvexa_16Dez2019.fbk"));
    EXPECT_EQ(TfrmBackupRestore::NomeArquivoBackup(QDate(2021, 3, 5)), QStringLiteral("Morvexa_05Mar2021.fbk"));
    // The lower-case host localhost is dropped with its colon. Another host with a drive path gets
    // two backslashes in front and one in place of its colon, while LOCALHOST:/dados/base.fdb
    // merely has the colon replaced by a backslash.
    struct Caso {
        const char* banco;
        const char* mostrado;
    } casos[] = {
        {"localhost:C:\\Dados\\base.fdb", "C:\\Dados\\base.fdb"},
        {"servidor:C:\\Dados\\base.fdb", "\\\\servidor\\C:\\Dados\\base.fdb"},
        {"LOCALHOST:/dados/base.fdb", "LOCALHOST\\/dados/base.fdb"},
        {"/dados/base.fdb", "/dados/base.fdb"},   // a local file names no server
        {"base.fdb", "base.fdb"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TfrmBackupRestore::CaminhoSemServidor(QString::fromUtf8(c.banco)), QString::fromUtf8(c.mostrado)) << c.banco;
}

// Where gbak is taken from: the folder of the GBAK_Firebird parameter, then the
// session's Firebird folder, then the distribution's Firebird tools.
TEST_F(BackupRestoreTest, GbakDoParametroDepoisDaPastaDepoisDoSistema)
{
    const QString configurada = dir->path() + QStringLiteral("/outro_firebird");
    QDir().mkpath(configurada + QStringLiteral("/bin"));
    QFile::copy(firebird + QStringLiteral("/bin/gbak"), configurada + QStringLiteral("/bin/gbak"));
    ASSERT_TRUE(QFileInfo(configurada + QStringLiteral("/bin/gbak")).isExecutable());
    const QString semGbak = dir->path() + QStringLiteral("/sem_gbak");
    QDir().mkpath(semGbak);

    EXPECT_EQ(TfrmBackupRestore::ProgramaGbak(firebird), firebird + QStringLiteral("/bin/gbak"));
    // The folder exists but holds no gbak, and the test has stored no parameter yet, so the search
    // ends at the system's path.
    EXPECT_EQ(TfrmBackupRestore::ProgramaGbak(semGbak), QStringLiteral("/usr/bin/gbak"));
    // A folder configured for another system (the parameter's default) is passed over.
    db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, VALOR) VALUES (9901, 'GBAK_Firebird', 'L', ?)"),
               {QStringLiteral("C:\\Program Files\\Firebird\\Firebird_2_5\\")});
    EXPECT_EQ(TfrmBackupRestore::ProgramaGbak(firebird), firebird + QStringLiteral("/bin/gbak"));
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET VALOR = ? WHERE COD = 9901"), {configurada});
    // The parameter wins over a session folder that has a gbak of its own, and the next line shows
    // the same for one that has none.
    EXPECT_EQ(TfrmBackupRestore::ProgramaGbak(firebird), configurada + QStringLiteral("/bin/gbak"));
    EXPECT_EQ(TfrmBackupRestore::ProgramaGbak(semGbak), configurada + QStringLiteral("/bin/gbak"));

    // The window shows the folder of the gbak that will run.
    abre();
    EXPECT_EQ(form->edtFirebirdGBAK->text(), configurada + QStringLiteral("/bin/"));
}

TEST_F(BackupRestoreTest, BackupDoDiaRestauradoDaOsMesmosDadosESenhaSoNoAmbiente)
{
    ASSERT_TRUE(TfrmBackupRestore::EfetuarBackup(firebird, destino));
    ASSERT_TRUE(QFileInfo(arquivoDoDia()).size() > 0);
    EXPECT_EQ(dtUltBackup().toDate(), dmGeral->DataSessao);
    EXPECT_FALSE(QFileInfo::exists(arquivoDoDia() + QStringLiteral(".parcial")));

    const QString restaurado = dir->path() + QStringLiteral("/restaurado.fdb");
    ASSERT_TRUE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), restaurado));
    DbConnection r;
    r.open(TestDb::params(restaurado));
    EXPECT_EQ(r.selectValue(QStringLiteral("SELECT NOME_CIDADES FROM CIDADES WHERE CODI_CIDADES = 71")).toString(),
              QStringLiteral("CIDADE DA COPIA"));
    EXPECT_EQ(r.selectValue(QStringLiteral("SELECT COUNT(*) FROM CIDADES")).toInt(),
              db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CIDADES")).toInt());
    r.close();

    // The password reached gbak's environment, never its arguments nor any file we wrote.
    EXPECT_TRUE(QFileInfo::exists(firebird + QStringLiteral("/ambiente.txt")));
    const QByteArray argumentos = conteudo(firebird + QStringLiteral("/argumentos.txt"));
    // One argument per line makes neighbouring options searchable: "-b\n-v\n" matches only -b
    // directly followed by -v, and the restore must pass -c, -o, -r and -v in this order.
    EXPECT_TRUE(argumentos.contains("-b\n-v\n"));
    EXPECT_TRUE(argumentos.contains("-c\n-o\n-r\n-v\n"));
    EXPECT_FALSE(argumentos.contains(kSenha.toUtf8()));
    for (const QFileInfo& fi : QDir(programFolder).entryInfoList(QDir::Files))
        EXPECT_FALSE(conteudo(fi.absoluteFilePath()).contains(kSenha.toUtf8())) << fi.fileName().toStdString();
    for (const TDialogRequest& d : dialogs->shown) EXPECT_FALSE(d.text.contains(kSenha));
}

TEST_F(BackupRestoreTest, SegundoBackupDoDiaPerguntaENaoNadaMuda)
{
    ASSERT_TRUE(TfrmBackupRestore::EfetuarBackup(firebird, destino));
    // A date no run would write and, below, a text no gbak would write: if both are still there
    // after the No, the refused run touched nothing.
    db.execute(QStringLiteral("UPDATE CONFIG SET DTULTBACKUP = '2001-01-01'"));
    escreve(arquivoDoDia(), "copia anterior", 0);

    dialogs->answer(mbNo);
    EXPECT_FALSE(TfrmBackupRestore::EfetuarBackup(firebird, destino));
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Já foi realizado backup hoje, deseja substituir o arquivo?"));
    EXPECT_EQ(conteudo(arquivoDoDia()), QByteArray("copia anterior"));
    EXPECT_EQ(dtUltBackup().toDate(), QDate(2001, 1, 1));

    dialogs->answer(mbYes);
    EXPECT_TRUE(TfrmBackupRestore::EfetuarBackup(firebird, destino));
    EXPECT_NE(conteudo(arquivoDoDia()), QByteArray("copia anterior"));
    EXPECT_EQ(dtUltBackup().toDate(), dmGeral->DataSessao);
}

TEST_F(BackupRestoreTest, GbakFalhandoMostraSuaSaidaEGuardaTudo)
{
    // Today's file and six older ones make seven, more than the five a good backup leaves, so
    // pruning after a failure would show in the count.
    escreve(arquivoDoDia(), "copia de hoje", 0);
    for (int i = 1; i <= 6; ++i)
        escreve(destino + QLatin1Char('/') + TfrmBackupRestore::NomeArquivoBackup(dmGeral->DataSessao.addDays(-i)), "velha", i);
    db.execute(QStringLiteral("UPDATE CONFIG SET DTULTBACKUP = '2001-01-01'"));
    // Swaps the recording script for one that prints an error and ends with code 1, which is how
    // the failure reaches the program.
    instalaGbak(QStringLiteral("#!/bin/sh\necho 'gbak: ERROR: disco cheio simulado'\nexit 1\n"));

    abre()->EscolheTipo(0);
    form->edtDestinoBase->setText(destino);
    dialogs->answer(mbYes);
    form->btnEfetuarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("gbak: ERROR: disco cheio simulado")));
    EXPECT_EQ(conteudo(arquivoDoDia()), QByteArray("copia de hoje"));
    // The pattern "*.fbk*" also catches names that go on after the extension, such as a left-over
    // ".fbk.parcial", which would make eight.
    EXPECT_EQ(QDir(destino).entryList({QStringLiteral("*.fbk*")}, QDir::Files).size(), 7);
    EXPECT_EQ(dtUltBackup().toDate(), QDate(2001, 1, 1));
    EXPECT_TRUE(form->btnFechar->isEnabled());
    // After a run, failed or good, the button stays off until the destination button is used
    // again.
    EXPECT_FALSE(form->btnEfetuar->isEnabled());
}

TEST_F(BackupRestoreTest, BackupBomDeixaCincoDosNossosEOsOutros)
{
    for (int i = 1; i <= 7; ++i)
        escreve(destino + QLatin1Char('/') + TfrmBackupRestore::NomeArquivoBackup(dmGeral->DataSessao.addDays(-i)), "velha", i);
    // Older than all of ours, so pruning by age alone would take these two first;
    // Morvexa_manual.fbk even shares the prefix and lacks only the date.
    escreve(destino + QStringLiteral("/outro_sistema.fbk"), "alheio", 30);
    escreve(destino + QStringLiteral("/Morvexa_manual.fbk"), "alheio", 40);

    abre()->EscolheTipo(0);
    EXPECT_EQ(form->lblOrigem->text(), QStringLiteral("Servidor de Origem (FDB).:"));
    EXPECT_TRUE(form->edtOrigemBase->isReadOnly());
    form->edtDestinoBase->setText(destino);
    form->btnEfetuarClick();

    QStringList restantes = QDir(destino).entryList({QStringLiteral("*.fbk*")}, QDir::Files, QDir::Name);
    EXPECT_TRUE(restantes.contains(QStringLiteral("outro_sistema.fbk")));
    EXPECT_TRUE(restantes.contains(QStringLiteral("Morvexa_manual.fbk")));
    EXPECT_TRUE(restantes.contains(TfrmBackupRestore::NomeArquivoBackup(dmGeral->DataSessao)));
    // Ten files stood there: today's, seven older ones and two foreign. Five of ours stay, today's
    // and those of one to four days ago, and with the two foreign ones that makes seven.
    EXPECT_EQ(restantes.size(), 7);
    // The three oldest of ours went.
    for (int i = 5; i <= 7; ++i)
        EXPECT_FALSE(restantes.contains(TfrmBackupRestore::NomeArquivoBackup(dmGeral->DataSessao.addDays(-i)))) << i;
    EXPECT_FALSE(form->btnEfetuar->isEnabled());
    dialogs->answer(mbCancel);
    form->spbtnArquivoDestino->click();   // cancelled: the name stays, the run is possible again
    EXPECT_TRUE(form->btnEfetuar->isEnabled());
    EXPECT_EQ(form->edtDestinoBase->text(), destino);
}

TEST_F(BackupRestoreTest, RestoreRecusadoComBancoEmUsoELivreGuardaOAntigo)
{
    ASSERT_TRUE(TfrmBackupRestore::EfetuarBackup(firebird, destino));
    const QString alvo = dir->path() + QStringLiteral("/alvo.fdb");
    ASSERT_TRUE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), alvo));

    {   // Another workstation on the target.
        DbConnection outra;
        // The open connection makes the target count as in use. The block ends its life, so the
        // later attempts find the file free.
        outra.open(TestDb::params(alvo));
        dialogs->clear();
        EXPECT_FALSE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), alvo));
        EXPECT_TRUE(dialogs->wasShown(QStringLiteral("em uso")));
        EXPECT_FALSE(QFileInfo::exists(alvo + QStringLiteral(".old")));
        EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM CIDADES WHERE CODI_CIDADES = 71")).toInt(), 1);
    }
    // This session's own database.
    dialogs->clear();
    EXPECT_FALSE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), mainFile));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("em uso")));
    EXPECT_FALSE(QFileInfo::exists(mainFile + QStringLiteral(".old")));

    // Free: the previous file is kept as ".old"; an older one is replaced
    // only when the user says so.
    escreve(alvo + QStringLiteral(".old"), "mais antigo", 3);
    // Size serves as the file's mark: after the Yes the ".old" must have it, which shows that the
    // previous target was moved there and "mais antigo" replaced.
    const qint64 tamanho = QFileInfo(alvo).size();
    dialogs->clear();
    dialogs->answer(mbNo);
    EXPECT_FALSE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), alvo));
    EXPECT_TRUE(dialogs->wasShown(alvo + QStringLiteral(".old")));
    EXPECT_EQ(conteudo(alvo + QStringLiteral(".old")), QByteArray("mais antigo"));
    EXPECT_EQ(QFileInfo(alvo).size(), tamanho);
    dialogs->answer(mbYes);
    ASSERT_TRUE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), alvo));
    EXPECT_EQ(QFileInfo(alvo + QStringLiteral(".old")).size(), tamanho);
    DbConnection r;
    r.open(TestDb::params(alvo));
    EXPECT_EQ(r.selectValue(QStringLiteral("SELECT COUNT(*) FROM CIDADES WHERE CODI_CIDADES = 71")).toInt(), 1);
}

// Another workstation works on the target through the Firebird server: the
// restore is refused, and neither the database nor an earlier ".old" moves.
TEST_F(BackupRestoreTest, RestoreRecusadoComOutraEstacaoNoServidor)
{
    if (!FbServer::disponivel()) GTEST_SKIP() << "firebird server not installed";
    ASSERT_TRUE(TfrmBackupRestore::EfetuarBackup(firebird, destino));
    const QString alvo = dir->path() + QStringLiteral("/alvo.fdb");
    ASSERT_TRUE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), alvo));
    // A refused restore must leave this text alone, so a rename done before the check of use would
    // show.
    escreve(alvo + QStringLiteral(".old"), "mais antigo", 3);
    FbServer servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    DbConnection outra;
    outra.open(servidor.params(alvo));
    // City 72 exists only in the target, not in the backup. A count of two afterwards shows that
    // the database was not replaced; the backup's content alone would give one.
    outra.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (72, 'CIDADE DA OUTRA')"));
    dialogs->clear();
    EXPECT_FALSE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), alvo));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("em uso"))) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(conteudo(alvo + QStringLiteral(".old")), QByteArray("mais antigo"));
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM CIDADES WHERE CODI_CIDADES IN (71, 72)")).toInt(), 2);
    outra.close();
    servidor.para();
}

TEST_F(BackupRestoreTest, JanelaRecusaOQueFalta)
{
    abre();
    // A tipo of -1 means that no type is chosen, and an empty firebird keeps the folder the window
    // filled in by itself. The first case lacks everything and shows that the missing type is what
    // gets reported; each other case has just one thing wrong.
    struct Caso {
        int tipo;
        QString firebird, origem, destino;
        QString mensagem;
    } casos[] = {
        {-1, QString(), QString(), QString(), QStringLiteral("Tipo de Cópia não foi selecionado")},
        {1, QStringLiteral("/nao/existe"), QStringLiteral("a.fbk"), QStringLiteral("b.fdb"),
         QStringLiteral("Caminho do Firebird [/nao/existe] não encontrado")},
        {1, QString(), QString(), QStringLiteral("b.fdb"), QStringLiteral("Caminho de Origem não informado")},
        {1, QString(), QStringLiteral("a.fbk"), QString(), QStringLiteral("Caminho de Destino não informado")},
    };
    for (const Caso& c : casos) {
        // A new window per case, so no field or type carries over.
        form.reset();
        abre();
        if (c.tipo >= 0) form->EscolheTipo(c.tipo);
        if (!c.firebird.isEmpty()) form->edtFirebirdGBAK->setText(c.firebird);
        form->edtOrigemBase->setText(c.origem);
        form->edtDestinoBase->setText(c.destino);
        dialogs->clear();
        form->btnEfetuarClick();
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        // A refusal before the run keeps the button on, unlike a finished or failed run.
        EXPECT_TRUE(form->btnEfetuar->isEnabled()) << c.mensagem.toStdString();
    }
}

TEST_F(BackupRestoreTest, BackupAoFecharPeloGanchoDaJanelaPrincipal)
{
    // An unset hook is reported here instead of being called on the next line.
    ASSERT_TRUE(static_cast<bool>(ServicosPrincipal.EfetuarBackup));
    ServicosPrincipal.EfetuarBackup(firebird, mainFile, destino);
    EXPECT_TRUE(QFileInfo(arquivoDoDia()).size() > 0);
    EXPECT_EQ(dtUltBackup().toDate(), dmGeral->DataSessao);
}

} // namespace

// A copy of the health database is readable by its owner only: the backup
// file, the folder made for it (a new one, the program's own "Backup"), and
// a restored database; a folder of the user's that already stands is left
// as it is.
TEST_F(BackupRestoreTest, CopiasDoBancoSoParaODono)
{
    const auto soDono = [](const QString& caminho) {
        const QFile::Permissions p = QFileInfo(caminho).permissions();
        return !(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    };
    // Qt's hex form, with the owner in the two upper digits: 0x7755 is rwx for the owner and r-x
    // for group and others, so this folder starts out readable by everyone.
    QFile::setPermissions(destino, QFile::Permissions(0x7755));
    const QString nova = dir->path() + QStringLiteral("/nova/copias");
    const QString propria = QDir(programFolder).filePath(QStringLiteral("Backup"));
    // Three kinds of folder: one that stands already, one missing together with its parent, and
    // the program's own.
    for (const QString& pasta : {destino, nova, propria}) {
        SCOPED_TRACE(pasta.toStdString());
        ASSERT_TRUE(TfrmBackupRestore::EfetuarBackup(firebird, pasta));
        const QString arquivo = QDir(pasta).filePath(TfrmBackupRestore::NomeArquivoBackup(dmGeral->DataSessao));
        ASSERT_TRUE(QFileInfo(arquivo).size() > 0);
        EXPECT_TRUE(soDono(arquivo));
        // Expected true for the two folders made by the backup and false for destino, whose
        // permissions must be left alone.
        EXPECT_EQ(soDono(pasta), pasta != destino);
    }
    const QString restaurado = dir->path() + QStringLiteral("/restaurado.fdb");
    ASSERT_TRUE(TfrmBackupRestore::EfetuarRestore(firebird, arquivoDoDia(), restaurado));
    EXPECT_TRUE(soDono(restaurado));
}
