/*
 * Runs the updater TDrevalto against a Firebird test database and a temporary program folder.
 * Inicia makes the start checks and may refuse the run with a dialog and an exit status; once it
 * passes, ExecutaTudo applies the scripts under Temp/Scripts, sets the version in CONFIG and
 * stores the signed program there. The tests read the outcome from the tables, the files and the
 * log. The last ones join both ends: a workstation must accept what the updater stored, so the
 * signing key and the checking key have to come from one pair.
 */
#include "AssinaturaPrograma.h"
#include "Drevalto.h"
#include "LocalSettings.h"
#include "TestDb.h"
#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtEndian>

#include <sodium.h>

namespace {

// Creates missing parent folders, so callers can name a file in a folder that does not exist yet.
// It has to return void because ASSERT_TRUE leaves with a plain return; a failure here does not
// end the calling test by itself.
void escreve(const QString& arquivo, const QByteArray& dados)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// A missing file reads as empty, so a caller that needs the file must check for content first.
QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DrevaltoTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class comes first: dir, db and mainFile used below are its members.
        DbTest::SetUp();
        pasta = dir->path() + QStringLiteral("/programa");
        QDir().mkpath(pasta);
        qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
        // The INI file leads the updater to the same database that db queries, so the tests can
        // see what a run changed.
        escreve(pasta + QStringLiteral("/Morvexa.ini"), "[TBODbxFirebird]\ndatabase=" + mainFile.toUtf8() + "\n");
        db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.0.0.352'"));
        // The test scripts insert a number of their own here, so the rows tell which scripts took
        // effect and how many times.
        db.execute(QStringLiteral("CREATE TABLE T_ATLZ (ID INTEGER)"));
    }
    void TearDown() override
    {
        qunsetenv("MORVEXA_CONFIG_DIR");
        DbTest::TearDown();
    }
    // Puts a script where the updater looks for it, optionally one folder deeper, and returns its
    // full path so that a test can check later whether the file was kept or removed.
    QString script(const QString& nome, const QByteArray& texto, const QString& sub = QString())
    {
        const QString f = pasta + QStringLiteral("/Temp/Scripts/") + (sub.isEmpty() ? QString() : sub + QLatin1Char('/')) + nome;
        escreve(f, texto);
        return f;
    }
    // One whole run; the exit status, -1 when a start check stopped it.
    int roda(const QStringList& args, int* saidaInicio = nullptr)
    {
        // A new object for each run, destroyed before roda returns, so nothing held by one run
        // reaches the next.
        TDrevalto d(pasta);
        int saida = 0;
        if (!d.Inicia(args, saida)) {
            // The status is handed over only when the start was refused. In that case log also
            // keeps the lines of the run before.
            if (saidaInicio) *saidaInicio = saida;
            return -1;
        }
        const int r = d.ExecutaTudo();
        // Replaces the lines of the earlier run, so counts made on log concern the latest complete
        // run.
        log = d.log();
        return r;
    }
    QString versao() { return db.selectValue(QStringLiteral("SELECT VERSAO FROM CONFIG")).toString().trimmed(); }
    int linhas(const QString& sql) { return db.selectValue(sql).toInt(); }
    QString logTexto() const { return log.join(QLatin1Char('\n')); }

    QString pasta;
    QStringList log;
    const QStringList args{QStringLiteral("-sis"), QStringLiteral("MORVEXA"), QStringLiteral("-ver"), QStringLiteral("2.1.0.1")};
};

TEST(DrevaltoVersao, NormalizaEMenor)
{
    // Without dots, the first three digits are one part each and the rest is the fourth: 2, 0, 0
    // and 352.
    EXPECT_EQ(TDrevalto::NormalizaVersao(QStringLiteral("200352")), QStringLiteral("2.0.0.352"));
    EXPECT_EQ(TDrevalto::NormalizaVersao(QStringLiteral("2.1.0.1")), QStringLiteral("2.1.0.1"));
    // An empty erro marks a pair that must compare; otherwise menor is expected to stay empty and
    // the message says which of the two versions, 1 or 2, was unreadable.
    struct Caso { const char *a, *b; bool principal; const char* menor; const char* erro; };
    const Caso casos[] = {
        {"2.1.0.1", "2.0.0.352", true, "2.0.0.352", ""},
        {"2.0.0.352", "2.0.0.352", true, "2.0.0.352", ""},
        {"2.0.0.99", "2.0.0.352", true, "2.0.0.99", ""},
        {"200352", "2.0.0.351", true, "2.0.0.351", ""},
        {"200352", "2.0.0.400", true, "2.0.0.352", ""},
        {"", "1.0.0.0", true, "0.0.0.0", ""},
        {"02.1.0.1", "2.1.0.1", true, "2.1.0.1", ""},          // leading zero: the plain form differs from the text
        {"10.0.0.0", "9.9.9.9", false, "9.9.9.9", ""},
        {"abc", "1.0.0.0", true, "", "A versão 1 informada é inválida."},
        {"1.0.0.0", "1.0", false, "", "A versão 2 informada é inválida."},
    };
    for (const Caso& c : casos) {
        QString menor, erro;
        const bool ok = TDrevalto::MenorVersao(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.principal, menor, erro);
        EXPECT_EQ(ok, !*c.erro) << c.a << " " << c.b;
        EXPECT_EQ(menor, QString::fromUtf8(c.menor)) << c.a << " " << c.b;
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.a << " " << c.b;
    }
}

TEST_F(DrevaltoTest, VerificacoesDeInicio)
{
    struct Caso {
        const char* nome;
        QStringList args;
        // Spoils one thing in the folder or the database after the common reset. It may be left
        // empty, which is why the loop tests it before the call.
        std::function<void()> prepara;
        // Seconds by which this computer's clock is set ahead. The limit lies at three minutes:
        // 179 passes and 180 is refused.
        qint64 relogioSegundos;
        const char* texto;   // empty: passes
        // Not a plain success flag: a start without arguments is refused with a dialog and still
        // ends with 0.
        int saida;
    };
    const QString ver = QStringLiteral("-ver");
    const QString sis = QStringLiteral("-sis");
    const Caso casos[] = {
        {"sem argumentos", {}, {}, 0, "Parâmetros necessários não foram informados. Execute o atualizador do sistema.", 0},
        {"sistema desconhecido", {sis, QStringLiteral("OUTRO"), ver, QStringLiteral("2.1.0.1")}, {}, 0,
         "Erro! Não foi informado qual o sistema será atualizado.", 1},
        {"sem INI", args, [&] { QFile::remove(pasta + QStringLiteral("/Morvexa.ini")); }, 0,
         "Não é possível realizar a atualização, pois o arquivo de inicialização do sistema não foi localizado!", 1},
        {"relógio 2min59s", args, {}, 179, "", 0},
        {"relógio 3min", args, {}, 180, "Data e hora do servidor está diferente deste computador. ", 1},
        {"outro sistema", args, [&] { db.execute(QStringLiteral("UPDATE CONFIG SET SISTEMA = 'BELMORRA'")); }, 0,
         "Sistema informado para atualização não é o mesmo da base de dados.", 1},
        {"base mais nova", args, [&] { db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.2.0.0'")); }, 0,
         "Versão do banco de dados é mais atual que a deste atualizador.\nPor favor execute a versão mais recente do "
         "atualizador do sistema.\nVersão para atualização : 2.1.0.1\nVersão do banco de dados: 2.2.0.0", 1},
        {"abaixo da mínima", args, [&] { db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.0.0.351'")); }, 0,
         "Para atualizar para a versão 2.1.0.1 é requerido ter a versão mínima instalada.\n\nVersão requerida: "
         "2.0.0.352\nVersão instalada: 2.0.0.351", 1},
        {"sem -sis: o sistema principal", {ver, QStringLiteral("2.1.0.1")}, {}, 0, "", 0},
        {"sem -ver: alvo 0.0.0.0", {sis, QStringLiteral("MORVEXA")}, {}, 0,
         "Versão do banco de dados é mais atual que a deste atualizador.", 1},
        // An empty or missing version is told as such, not as an invalid one.
        {"versão vazia", args, [&] { db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = ''")); }, 0,
         "Versão do banco de dados não está configurada.", 1},
        {"versão em branco", args, [&] { db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '   '")); }, 0,
         "Versão do banco de dados não está configurada.", 1},
        {"sem pontos", args, [&] { db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '200352'")); }, 0, "", 0},
        {"chave e código em outra caixa", {QStringLiteral("-SIS"), QStringLiteral("morvexa"), QStringLiteral("-VER"),
                                            QStringLiteral("2.1.0.1")}, {}, 0, "", 0},
        // The plain form of "2.0.0.0352" is not its text: never passes.
        {"zeros à esquerda", args, [&] { db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.0.0.0352'")); }, 0,
         "Versão do banco de dados é mais atual que a deste atualizador.", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same good state, since an earlier one may have changed the
        // version or the system, or removed the INI file.
        db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.0.0.352', SISTEMA = 'MORVEXA'"));
        escreve(pasta + QStringLiteral("/Morvexa.ini"), "[TBODbxFirebird]\ndatabase=" + mainFile.toUtf8() + "\n");
        if (c.prepara) c.prepara();
        dialogs->clear();
        TDrevalto d(pasta);
        // Copied into a local so that the clock function holds the number itself and not a
        // reference to the case.
        const qint64 s = c.relogioSegundos;
        d.relogio = [s] { return QDateTime::currentDateTime().addSecs(s); };
        // Starts at a value that no case expects, which proves that Inicia sets the status itself,
        // also when it passes.
        int saida = -1;
        const bool ok = d.Inicia(c.args, saida);
        EXPECT_EQ(ok, !*c.texto);
        EXPECT_EQ(saida, c.saida);
        if (*c.texto) {
            // Exactly one dialog: a second would mean that the checks went on after the first
            // refusal.
            ASSERT_EQ(dialogs->shown.size(), 1);
            // Only the beginning is compared, because several cases give just the first line of a
            // longer message.
            EXPECT_TRUE(dialogs->lastText().startsWith(QString::fromUtf8(c.texto))) << dialogs->lastText().toStdString();
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
        }
    }
    // A second copy while one runs.
    QLockFile outra(pasta + QStringLiteral("/drevalto.lock"));
    // The test itself holds the lock file, as a running copy would. A timeout of 0 means one try
    // without waiting.
    ASSERT_TRUE(outra.tryLock(0));
    dialogs->clear();
    TDrevalto d(pasta);
    int saida = -1;
    EXPECT_FALSE(d.Inicia(args, saida));
    // A second copy ends with 0, unlike most other refusals.
    EXPECT_EQ(saida, 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este programa já está sendo executado"));
}

TEST_F(DrevaltoTest, ScriptComErroMantemTudoEDepoisAplica)
{
    // In these scripts "^" ends a statement unless SET TERM changes it.
    const QString um = script(QStringLiteral("MORVEXA_9001_um.sql"), "INSERT INTO T_ATLZ VALUES (1)^\n");
    // Switches the terminator to "!!" and back. The first insert is valid and the second names a
    // table that does not exist, so the error comes when the script has already done part of its
    // work.
    const QByteArray quebrado = "SET TERM !! ^\nINSERT INTO T_ATLZ VALUES (2)!!\nINSERT INTO NAO_EXISTE VALUES (1)!!\nSET TERM ^ !!\n";
    // Placed in a subfolder to show that the run order follows the number in the name and not the
    // folder: 9001, then this one, then 9003.
    const QString dois = script(QStringLiteral("MORVEXA_9002_dois.sql"), quebrado, QStringLiteral("sub"));
    const QString tres = script(QStringLiteral("MORVEXA_9003_tres.sql"), "INSERT INTO T_ATLZ VALUES (3)^\n");
    const QString outro = script(QStringLiteral("leia-me.txt"), "x");

    EXPECT_EQ(roda(args), TDrevalto::SaidaScript);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Houve erro na execução do script 'MORVEXA_9002_dois.sql'.")));
    // The valid insert before the error is undone with the rest of its script.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM T_ATLZ WHERE ID = 2")), 0);
    // The run stops at the broken script, so 9003 is not tried.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM T_ATLZ WHERE ID = 3")), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE NOME = 'MORVEXA_9002_dois.sql'")), 0);
    // The script before the error stays applied and recorded. This is what lets the next run pass
    // over it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE NOME = 'MORVEXA_9001_um.sql'")), 1);
    EXPECT_EQ(versao(), QStringLiteral("2.0.0.352"));
    // No file is removed after a failed run, not even the script that was applied, so the folder
    // can be run again as it is.
    for (const QString& f : {um, dois, tres, outro}) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    const QString texto = QString::fromUtf8(le(pasta + QStringLiteral("/AtualizacaoBD.log")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Executando o script MORVEXA_9002_dois.sql\n[ERRO]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NAO_EXISTE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível concluir a atualização da base de dados.")));
    // The failed update is an error line of the log, not an information.
    const QStringList falha = texto.split(QLatin1Char('\n')).filter(QStringLiteral("Não foi possível concluir"));
    ASSERT_EQ(falha.size(), 1);
    EXPECT_TRUE(falha.first().startsWith(QStringLiteral("[ERRO]["))) << falha.first().toStdString();

    // Mended and run again: the first is recorded, the rest applied.
    escreve(dois, "INSERT INTO T_ATLZ VALUES (2)^\n");
    dialogs->clear();
    EXPECT_EQ(roda(args), TDrevalto::SaidaOk);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // One row each from 9001, 9002 and 9003; running 9001 a second time would make it 4.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM T_ATLZ")), 3);
    EXPECT_TRUE(logTexto().contains(QStringLiteral("Script MORVEXA_9001_um.sql já havia sido executado na base de dados")));
    EXPECT_EQ(versao(), QStringLiteral("2.1.0.1"));
    for (const QString& f : {um, dois, tres}) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    // The subfolder goes once its only script has been removed, while the text file, which is no
    // script, remains.
    EXPECT_FALSE(QDir(pasta + QStringLiteral("/Temp/Scripts/sub")).exists());
    EXPECT_TRUE(QFileInfo::exists(outro));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/AtualizacaoBD.log")));
}

TEST_F(DrevaltoTest, DiretivasERepetidos)
{
    // No script at all: the version is set.
    EXPECT_EQ(roda(args), TDrevalto::SaidaOk);
    EXPECT_EQ(versao(), QStringLiteral("2.1.0.1"));
    EXPECT_TRUE(logTexto().contains(QStringLiteral("Nenhum script identificado para execução.")));

    // The first run raised the version, so it is put back to let the next one start below its
    // target again.
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.0.0.352'"));
    // A directive counts on the first line of a script, whether inside an SQL comment as here or
    // bare as in the next script.
    script(QStringLiteral("MORVEXA_9011_a.sql"), "-- {RECONNECT}\nINSERT INTO T_ATLZ VALUES (11)^\n");
    script(QStringLiteral("MORVEXA_9012_b.sql"), "{RESTART_FB}\nINSERT INTO T_ATLZ VALUES (12)^\n");
    // The same name in another folder: the second one counts as already run.
    script(QStringLiteral("MORVEXA_9015_e.sql"), "INSERT INTO T_ATLZ VALUES (99)^\n");
    script(QStringLiteral("MORVEXA_9015_e.sql"), "INSERT INTO T_ATLZ VALUES (99)^\n", QStringLiteral("outra"));
    // A Windows-1252 script (not valid UTF-8).
    script(QStringLiteral("MORVEXA_9013_c.sql"), "INSERT INTO T_ATLZ VALUES (13)^\nCOMMENT ON TABLE T_ATLZ IS 'a\x80\xe7'^\n");
    EXPECT_EQ(roda(args), TDrevalto::SaidaOk);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM T_ATLZ WHERE ID IN (11, 12, 13)")), 3);
    // Both files insert 99, so a count of 1 shows that scripts are told apart by name alone,
    // without their folder.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM T_ATLZ WHERE ID = 99")), 1);
    // In Windows-1252 the bytes 0x80 and 0xE7 are the euro sign and c with cedilla. Reading the
    // script as Latin-1 would turn 0x80 into a control character, so this comparison also tells
    // those two encodings apart.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_ATLZ'"))
                  .toString(),
              QString::fromUtf8("a€ç"));
    const QString t = logTexto();
    EXPECT_TRUE(t.contains(QStringLiteral("Reconectado no banco de dados com sucesso!")));
    EXPECT_TRUE(t.contains(QStringLiteral("Serviço do Firebird reiniciado com sucesso!")));
    EXPECT_TRUE(t.contains(QStringLiteral("Script MORVEXA_9015_e.sql já havia sido executado na base de dados")));

    // A directive on the second line is a statement the database refuses.
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.0.0.352'"));
    script(QStringLiteral("MORVEXA_9014_d.sql"), "INSERT INTO T_ATLZ VALUES (14)^\n{RECONNECT}\nINSERT INTO T_ATLZ VALUES (15)^\n");
    EXPECT_EQ(roda(args), TDrevalto::SaidaScript);
    // 14 comes before the refused line and 15 after it; neither may remain, as a script is applied
    // whole or not at all.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM T_ATLZ WHERE ID IN (14, 15)")), 0);
    EXPECT_EQ(versao(), QStringLiteral("2.0.0.352"));
}

TEST_F(DrevaltoTest, UploadDoPrograma)
{
    ASSERT_GE(sodium_init(), 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const QString chave = dir->path() + QStringLiteral("/privada.key");
    // The private key lives in a file as base64 text. The setting written further down holds the
    // path of that file, not the key.
    escreve(chave, QByteArray(reinterpret_cast<const char*>(sk), sizeof sk).toBase64());
    const QByteArray publica(reinterpret_cast<const char*>(pk), sizeof pk);
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the E of ELF would become part of the escape.
    QByteArray programa = "\x7f" "ELF...corpo do programa...";
    // The version mark lies behind 5000 filler bytes and ends at a zero byte, so it must be found
    // deep inside the file and read without the "fim" that follows.
    programa += QByteArray(5000, 'x') + "MORVEXA_NOTA_VERSAO=2.1.0.1" + QByteArray(3, '\0') + "fim";
    escreve(pasta + QStringLiteral("/morvexa"), programa);
    const QString registro = QStringLiteral("SELECT EXECUTAVEL_HASH, EXECUTAVEL_DT_HR_UPLOAD FROM CONFIG");

    // No key: nothing stored, one line says why.
    EXPECT_EQ(roda(args), TDrevalto::SaidaOk);
    // The run itself still ended well: a missing signing key holds back the upload, not the update
    // of the database.
    EXPECT_TRUE(db.select(registro).first().value(0).toString().isEmpty());
    EXPECT_EQ(log.filter(QStringLiteral("Upload do executável")).size(), 1);
    EXPECT_TRUE(logTexto().contains(QStringLiteral("chave_privada_atualizacao")));
    // A missing signing key is an error of the installation.
    ASSERT_EQ(log.filter(QStringLiteral("chave_privada_atualizacao")).size(), 1);
    EXPECT_TRUE(log.filter(QStringLiteral("chave_privada_atualizacao")).first().startsWith(QStringLiteral("[ERRO][")));

    ASSERT_TRUE(TConfigLocal::SetValue(QStringLiteral("chave_privada_atualizacao"), chave));
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.0.0.352'"));
    EXPECT_EQ(roda(args), TDrevalto::SaidaOk);
    const auto r = db.select(QStringLiteral("SELECT EXECUTAVEL, EXECUTAVEL_HASH, EXECUTAVEL_ASSINATURA, EXECUTAVEL_DT_HR_UPLOAD, VERSAO FROM CONFIG"));
    const QByteArray fluxo = r.first().value(0).toByteArray();
    // qUncompress expects the uncompressed size as four big-endian bytes before the zlib data, and
    // the stored stream does not carry them. Here the program has 27 + 5000 + 27 + 3 + 3 = 5060
    // bytes, so 00 00 13 C4 goes in front.
    QByteArray comTamanho(4, '\0');
    qToBigEndian<quint32>(quint32(programa.size()), comTamanho.data());
    EXPECT_EQ(qUncompress(comTamanho + fluxo), programa);
    // The hash is taken over the compressed stream as stored, not over the program, and is written
    // as upper-case hex.
    EXPECT_EQ(r.first().value(1).toString(),
              QString::fromLatin1(QCryptographicHash::hash(fluxo, QCryptographicHash::Md5).toHex().toUpper()));
    // The signature covers the same compressed stream, so a reader can check it before unpacking
    // anything.
    EXPECT_TRUE(TAtualizaExecutavel::AssinaturaValida(fluxo, r.first().value(2).toByteArray(), publica));
    EXPECT_EQ(r.first().value(4).toString().trimmed(), QStringLiteral("2.1.0.1"));
    const QDateTime primeiro = r.first().value(3).toDateTime();
    EXPECT_TRUE(primeiro.isValid());

    // The same file again writes nothing.
    EXPECT_EQ(roda(args), TDrevalto::SaidaOk);
    // The upload time serves as the witness: any new write would have given it another value.
    EXPECT_EQ(db.select(registro).first().value(1).toDateTime(), primeiro);

    // Another version: no upload, one line.
    escreve(pasta + QStringLiteral("/morvexa"), "MORVEXA_NOTA_VERSAO=2.1.0.2");
    EXPECT_EQ(roda(args), TDrevalto::SaidaOk);
    EXPECT_EQ(db.select(registro).first().value(1).toDateTime(), primeiro);
    // roda replaced the log, so this one line belongs to the latest run.
    EXPECT_EQ(log.filter(QStringLiteral("Upload do executável")).size(), 1);
    EXPECT_TRUE(logTexto().contains(QStringLiteral("a versão do executável do sistema é diferente da versão desta atualização.")));
    // Wipes the private key from the stack; unlike memset, this call is not dropped by the
    // optimiser when the array is no longer used.
    sodium_memzero(sk, sizeof sk);
}

} // namespace

namespace {
// The program the build installs carries its version where the updater reads it.
TEST(DrevaltoVersao, ProgramaInstaladoTrazSuaVersao)
{
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa");
    ASSERT_TRUE(QFileInfo::exists(programa));
    // The macro is the version given to the build, so the mark inside the program file and the
    // version compiled into the tests have to agree.
    EXPECT_EQ(AssinaturaPrograma::VersaoArquivo(programa), QStringLiteral(MORVEXA_VERSION));
    QString motivo;
    // An unreadable file gives an empty version, and the optional second argument receives the
    // reason.
    EXPECT_TRUE(AssinaturaPrograma::VersaoArquivo(QStringLiteral("/nao/existe"), &motivo).isEmpty());
    EXPECT_FALSE(motivo.isEmpty());
}
} // namespace

namespace {
// The record the updater stores is the one a workstation of the previous
// version takes at start.
class DrevaltoTrocaTest : public ShellTest {};

TEST_F(DrevaltoTrocaTest, ProgramaAnteriorTrocaPeloGravado)
{
    ASSERT_GE(sodium_init(), 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const QString chave = dir->path() + QStringLiteral("/privada.key");
    escreve(chave, QByteArray(reinterpret_cast<const char*>(sk), sizeof sk).toBase64());
    // From here on the key file is the only copy the test needs, so the array is cleared at once.
    sodium_memzero(sk, sizeof sk);
    TConfigLocal::SetValue(QStringLiteral("chave_privada_atualizacao"), chave);
    // Signing and checking normally need different halves of the pair. This test plays both roles
    // with one configuration, so it stores both settings.
    TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(),
                           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64()));
    // A small script is enough as the new program, as long as it carries the version mark that
    // matches the -ver argument.
    const QByteArray novo = QByteArray("#!/bin/sh\n# programa novo\n# MORVEXA_NOTA_VERSAO=9.0.0.1\n") + QByteArray(2000, '#');
    escreve(programFolder + QStringLiteral("/morvexa"), novo);
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '2.1.0.1', ATLZ_ATIVO = 'S', TIPO_ATUALIZACAO = 'DATABASE'"));

    {
        // The block destroys the updater before the workstation part begins.
        TDrevalto d(programFolder);
        int saida = -1;
        ASSERT_TRUE(d.Inicia({QStringLiteral("-sis"), QStringLiteral("MORVEXA"), QStringLiteral("-ver"), QStringLiteral("9.0.0.1")},
                             saida));
        ASSERT_EQ(d.ExecutaTudo(), TDrevalto::SaidaOk);
    }

    // The running program (this build's version) finds 9.0.0.1 and swaps.
    const QString programa = programFolder + QStringLiteral("/Morvexa");
    // "Morvexa" and the uploaded "morvexa" are two files where names are case-sensitive, so the
    // new content can reach this one only through the database.
    escreve(programa, "programa anterior");
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList reinicios;
    TAtualizaExecutavel::SetArquivoPrograma(programa);
    // Records the restart instead of making it, and returns true as if it had worked.
    TAtualizaExecutavel::SetReinicia([&](const QString& p) { reinicios << p; return true; });
    // The start is broken off because the swapped program takes over. An EXPECT is used so that a
    // failure still reaches the two resets below.
    EXPECT_FALSE(startModules());
    // Both settings are static and would outlive this test, and the restart function refers to the
    // local list reinicios.
    TAtualizaExecutavel::SetArquivoPrograma(QString());
    TAtualizaExecutavel::SetReinicia(nullptr);
    EXPECT_EQ(reinicios, QStringList{programa});
    EXPECT_EQ(le(programa), novo);
    EXPECT_EQ(le(programFolder + QStringLiteral("/Morvexa.old")), QByteArray("programa anterior"));
}
} // namespace

namespace {
// The program as the build makes it, end to end: drevalto stores it, a
// workstation of an earlier version takes it at start, and what it swapped
// in is that program, without debug sections, and starts in a folder of its
// own (nothing of the build folder beside it).
QString saidaDe(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    // A program that cannot be started or runs beyond 60 seconds gives empty text. Callers must
    // therefore look for something that has to be present before they trust that something else is
    // absent.
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

TEST_F(DrevaltoTrocaTest, ProgramaConstruidoEnviadoETrocadoFunciona)
{
    const QString construido = QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa");
    const QByteArray programa = le(construido);
    ASSERT_FALSE(programa.isEmpty());
    // 80 MiB, or 83,886,080 bytes, is the upper limit for the program that goes into the database.
    EXPECT_LE(programa.size(), 80LL * 1024 * 1024);
    const QString secoes = saidaDe(QStringLiteral("readelf"), {QStringLiteral("-SW"), construido});
    // Shows that readelf really listed the sections; with empty output the .debug_info check below
    // would pass for nothing.
    ASSERT_TRUE(secoes.contains(QLatin1String(".text")));
    EXPECT_FALSE(secoes.contains(QLatin1String(".debug_info"))) << "the shipped program carries debug sections";
    // This section names the separate debug file, which must lie beside the program in the build
    // folder.
    EXPECT_TRUE(secoes.contains(QLatin1String(".gnu_debuglink")));
    EXPECT_TRUE(QFileInfo::exists(construido + QStringLiteral(".debug")));

    ASSERT_GE(sodium_init(), 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const QString chave = dir->path() + QStringLiteral("/privada.key");
    escreve(chave, QByteArray(reinterpret_cast<const char*>(sk), sizeof sk).toBase64());
    sodium_memzero(sk, sizeof sk);
    TConfigLocal::SetValue(QStringLiteral("chave_privada_atualizacao"), chave);
    TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(),
                           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64()));
    escreve(programFolder + QStringLiteral("/morvexa"), programa);
    // The database already has the version of this build, so there is nothing to raise, and the
    // run still stores the program.
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = ?, ATLZ_ATIVO = 'S', TIPO_ATUALIZACAO = 'DATABASE'"),
               {QStringLiteral(MORVEXA_VERSION)});
    {
        TDrevalto d(programFolder);
        int saida = -1;
        ASSERT_TRUE(d.Inicia({QStringLiteral("-sis"), QStringLiteral("MORVEXA"), QStringLiteral("-ver"), QStringLiteral(MORVEXA_VERSION)},
                             saida));
        ASSERT_EQ(d.ExecutaTudo(), TDrevalto::SaidaOk);
    }

    // A workstation of the version before takes it at start.
    const QString estacao = dir->path() + QStringLiteral("/estacao");
    // A folder apart from both the build and the updater's program folder, so nothing lying beside
    // those can help the program to start.
    const QString instalado = estacao + QStringLiteral("/morvexa");
    escreve(instalado, "programa anterior");
    QFile::setPermissions(instalado, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(startModules());
    // Lowered after the modules have started, so the stored program counts as newer. The swap is
    // then called directly instead of through another start.
    dmConexao->VersaoExecutavel = QStringLiteral("2.1.0.0");
    QStringList reinicios;
    TAtualizaExecutavel::SetArquivoPrograma(instalado);
    TAtualizaExecutavel::SetReinicia([&](const QString& p) { reinicios << p; return true; });
    // The ASSERT lines below can leave the test early, so the static settings are restored by a
    // guard. It is declared after reinicios and therefore runs before that list is destroyed.
    const auto restaura = qScopeGuard([] {
        TAtualizaExecutavel::SetArquivoPrograma(QString());
        TAtualizaExecutavel::SetReinicia(nullptr);
    });
    // True means that the program was swapped and restarted, the outcome that makes startModules
    // return false in the test above.
    EXPECT_TRUE(TAtualizaExecutavel::Executa(*dmConexao));
    EXPECT_EQ(reinicios, QStringList{instalado});
    // Fatal on failure, because the file is executed further down.
    ASSERT_EQ(le(instalado), programa);
    EXPECT_TRUE(QFileInfo(instalado).isExecutable());

    // Every library it needs is found with nothing of the build beside it.
    const QString bibliotecas = saidaDe(QStringLiteral("ldd"), {instalado});
    // Proves that ldd gave a real listing before the two checks for absent names.
    EXPECT_TRUE(bibliotecas.contains(QLatin1String("libQt6Widgets"))) << bibliotecas.toStdString();
    EXPECT_FALSE(bibliotecas.contains(QLatin1String("not found"))) << bibliotecas.toStdString();
    // The project's own libraries may not appear at all, not even as found.
    EXPECT_FALSE(bibliotecas.contains(QLatin1String("libmorvexa_"))) << bibliotecas.toStdString();

    // It starts (login window, offscreen) and ends at a termination signal.
    escreve(estacao + QStringLiteral("/Morvexa.ini"), "[TBODbxFirebird]\ndatabase=" + mainFile.toUtf8() + "\n");
    QProcess p;
    // The whole environment of the test is passed on, with just the platform added; offscreen
    // needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(estacao);
    p.start(instalado, {});
    ASSERT_TRUE(p.waitForStarted(30000));
    // Here false is the good result: after five seconds the program is still running.
    EXPECT_FALSE(p.waitForFinished(5000)) << "the program ended at start: " << p.readAllStandardError().toStdString();
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        EXPECT_TRUE(p.waitForFinished(30000));
        // On Unix terminate sends SIGTERM. A process killed by the signal would be reported as
        // CrashExit, so NormalExit shows that the program caught it and ended by itself.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    }
}
} // namespace
