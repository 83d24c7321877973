#include "TestDb.h"

#include "LocalSettings.h"
#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <sodium.h>

namespace {

struct Chaves {
    QByteArray pk, sk;
    static Chaves nova()
    {
        Chaves c;
        c.pk.resize(crypto_sign_PUBLICKEYBYTES);
        c.sk.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(c.pk.data()), reinterpret_cast<unsigned char*>(c.sk.data()));
        return c;
    }
    QByteArray assina(const QByteArray& dados) const
    {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(dados.constData()), dados.size(),
                             reinterpret_cast<const unsigned char*>(sk.constData()));
        return sig.toBase64();
    }
};

QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void grava(const QString& arquivo, const QByteArray& dados)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

QString md5(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().toUpper());
}

const QByteArray kAntigo = "#!/bin/sh\necho programa antigo\n";
const QByteArray kNovo = "#!/bin/sh\necho programa novo 1.0.6.0\n";
const QString kFalha = QStringLiteral("Não foi possível atualizar o sistema para a versão mais atual. Por favor, entre em contato com o suporte técnico.");

} // namespace

class AtualizaExecutavelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_GE(sodium_init(), 0);
        programa = programFolder + QStringLiteral("/Morvexa");
        grava(programa, kAntigo);
        QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TAtualizaExecutavel::SetArquivoPrograma(programa);
        TAtualizaExecutavel::SetReinicia([this](const QString& p) {
            reinicios << p;
            conteudoAoReiniciar = le(p);
            return true;
        });
        chaves = Chaves::nova();
        TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(), QString::fromLatin1(chaves.pk.toBase64()));
    }
    void TearDown() override
    {
        TAtualizaExecutavel::SetArquivoPrograma(QString());
        TAtualizaExecutavel::SetReinicia(nullptr);
        ShellTest::TearDown();
    }

    void gravaRegistro(const QByteArray& fluxo, const QString& hash, const QVariant& assinatura,
                       const QString& versao = QStringLiteral("1.0.6.0"))
    {
        db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = ?, ATLZ_ATIVO = 'S', TIPO_ATUALIZACAO = 'DATABASE', "
                                  "EXECUTAVEL = ?, EXECUTAVEL_HASH = ?, EXECUTAVEL_ASSINATURA = ?"),
                   {versao, fluxo, hash, assinatura});
    }
    static QByteArray comprime(const QByteArray& b) { return qCompress(b, -1).mid(4); }

    void esperaTrocaFeita()
    {
        ASSERT_EQ(reinicios, QStringList{programa});
        EXPECT_EQ(conteudoAoReiniciar, kNovo);
        EXPECT_EQ(le(programa), kNovo);
        EXPECT_EQ(le(programFolder + QStringLiteral("/Morvexa.old")), kAntigo);
        EXPECT_FALSE(QFileInfo::exists(programFolder + QStringLiteral("/Morvexa.new")));
        EXPECT_FALSE(QFileInfo::exists(programFolder + QStringLiteral("/Morvexa.zip")));
        EXPECT_TRUE(QFileInfo(programa).isExecutable());
        EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O programa será atualizado para versão [1.0.6.0]")));
        EXPECT_FALSE(dialogs->wasShown(QStringLiteral("contate o suporte!")));
    }
    void esperaIntocado()
    {
        EXPECT_TRUE(reinicios.isEmpty());
        EXPECT_EQ(le(programa), kAntigo);
        EXPECT_FALSE(QFileInfo::exists(programFolder + QStringLiteral("/Morvexa.new")));
        // A refused download is not left behind.
        EXPECT_FALSE(QFileInfo::exists(programFolder + QStringLiteral("/Morvexa.zip")));
        EXPECT_FALSE(dialogs->wasShown(QStringLiteral("O programa será atualizado")));
    }

    QString programa;
    QStringList reinicios;
    QByteArray conteudoAoReiniciar;
    Chaves chaves;
};

TEST_F(AtualizaExecutavelTest, SignedRecordSwapsTheProgramAndRestartsIt)
{
    const QByteArray fluxo = comprime(kNovo);
    gravaRegistro(fluxo, md5(fluxo), chaves.assina(fluxo));
    // A .new left by an earlier attempt is replaced by the checked one.
    grava(programFolder + QStringLiteral("/Morvexa.new"), "sobra de outra tentativa");
    grava(programFolder + QStringLiteral("/Morvexa.old"), "versao anterior");

    EXPECT_FALSE(startModules());   // the start ends: the new program runs
    esperaTrocaFeita();
    EXPECT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
}

// Each fault leaves the running program as it was, says why, and the start
// then ends through the version check.
TEST_F(AtualizaExecutavelTest, BadRecordLeavesTheProgramUntouched)
{
    const QByteArray fluxo = comprime(kNovo);
    const Chaves outra = Chaves::nova();
    QByteArray adulterado = fluxo;
    adulterado[adulterado.size() / 2] = char(adulterado[adulterado.size() / 2] ^ 0x55);
    const QByteArray quebrado = fluxo.left(fluxo.size() / 2);
    struct Caso {
        const char* nome;
        QByteArray fluxo;
        QString hash;
        QVariant assinatura;
        bool semChave;
        QString motivo;
    } casos[] = {
        {"assinada por outra chave", fluxo, md5(fluxo), outra.assina(fluxo), false,
         QStringLiteral("A assinatura do executável gravado no banco de dados não confere")},
        {"fluxo trocado, resumo refeito", adulterado, md5(adulterado), chaves.assina(fluxo), false,
         QStringLiteral("A assinatura do executável gravado no banco de dados não confere")},
        {"sem assinatura", fluxo, md5(fluxo), QVariant(), false,
         QStringLiteral("A assinatura do executável gravado no banco de dados não confere")},
        {"assinatura ilegível", fluxo, md5(fluxo), QStringLiteral("nao-e-base64!"), false,
         QStringLiteral("A assinatura do executável gravado no banco de dados não confere")},
        {"resumo de outro fluxo", fluxo, md5(adulterado), chaves.assina(fluxo), false,
         QStringLiteral("O resumo (MD5) do executável gravado no banco de dados não confere")},
        {"resumo em minúsculas", fluxo, md5(fluxo).toLower(), chaves.assina(fluxo), false,
         QStringLiteral("O resumo (MD5) do executável gravado no banco de dados não confere")},
        {"sem chave pública na instalação", fluxo, md5(fluxo), chaves.assina(fluxo), true,
         QStringLiteral("A chave pública de atualização desta instalação não está configurada")},
        {"fluxo assinado que não descomprime", quebrado, md5(quebrado), chaves.assina(quebrado), false,
         QStringLiteral("Não foi possível extrair o executável da nova versão.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicios.clear();
        dialogs->clear();
        grava(programa, kAntigo);
        grava(programFolder + QStringLiteral("/Morvexa.new"), "sobra de outra tentativa");
        TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(),
                               c.semChave ? QString() : QString::fromLatin1(chaves.pk.toBase64()));
        gravaRegistro(c.fluxo, c.hash, c.assinatura);

        EXPECT_FALSE(startModules());
        esperaIntocado();
        EXPECT_TRUE(dialogs->wasShown(c.motivo)) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(dialogs->wasShown(kFalha));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("A versão do executável (") + QStringLiteral(MORVEXA_VERSION)
                                           + QStringLiteral(") é diferente da versão do banco (1.0.6.0), contate o suporte!"));
    }
}

TEST_F(AtualizaExecutavelTest, NothingHappensWhenSwitchedOffOrSameVersionOrDeclined)
{
    const QByteArray fluxo = comprime(kNovo);
    gravaRegistro(fluxo, md5(fluxo), chaves.assina(fluxo));

    // Switched off: no update, the version check ends the start.
    db.execute(QStringLiteral("UPDATE CONFIG SET ATLZ_ATIVO = 'N'"));
    EXPECT_FALSE(startModules());
    esperaIntocado();
    EXPECT_FALSE(dialogs->wasShown(kFalha));
    EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("contate o suporte!")));

    // Same version: nothing at all.
    dialogs->clear();
    db.execute(QStringLiteral("UPDATE CONFIG SET ATLZ_ATIVO = 'S', VERSAO = ?"), {QStringLiteral(MORVEXA_VERSION)});
    EXPECT_TRUE(startModules());
    esperaIntocado();
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Developer machine answering No: skipped, the version check follows.
    dialogs->clear();
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '1.0.6.0'"));
    TConfigLocal::SetValue(QStringLiteral("maquinas_desenvolvimento"), QSysInfo::machineHostName());
    dialogs->answer(mbNo);
    EXPECT_FALSE(startModules());
    esperaIntocado();
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.first().caption, QStringLiteral("Versão do sistema"));
    EXPECT_EQ(dialogs->shown.first().text, QStringLiteral("A versão do banco de dados (1.0.6.0) é diferente da versão do aplicativo (")
                                               + QStringLiteral(MORVEXA_VERSION)
                                               + QStringLiteral(").\r\nDeseja atualizar o aplicativo?"));
    EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("contate o suporte!")));

    // Invalid version text: the "Versão" box and the start ends at once.
    dialogs->clear();
    TConfigLocal::SetValue(QStringLiteral("maquinas_desenvolvimento"), QString());
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '1.0.6'"));
    EXPECT_FALSE(startModules());
    esperaIntocado();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown.first().caption, QStringLiteral("Versão"));
    EXPECT_EQ(dialogs->shown.first().icon, TMsgIcon::Error);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Versão da aplicação ou do banco de dados é inválida!"));
}

TEST_F(AtualizaExecutavelTest, SharedFolderTakesOnlyANewerSignedProgram)
{
    const QString pasta = dir->path() + QStringLiteral("/compartilhada");
    QDir().mkpath(pasta);
    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '1.0.6.0', ATLZ_ATIVO = 'S', TIPO_ATUALIZACAO = 'SHARED_FOLDER', "
                              "ATUALIZADOR = ?, COMPUSU = 'usuario', COMPSENHA = 'senha'"),
               {pasta});
    const auto publica = [&](const QString& versao, const Chaves& quem) {
        grava(pasta + QStringLiteral("/Morvexa"), kNovo);
        grava(pasta + QStringLiteral("/Morvexa.assinatura"),
              versao.toUtf8() + '\n' + quem.assina(TAtualizaExecutavel::MensagemPasta(versao, kNovo)) + '\n');
    };

    // Older than the running program: nothing copied, the failure box.
    publica(QStringLiteral("1.0.0.0"), chaves);
    EXPECT_FALSE(startModules());
    esperaIntocado();
    EXPECT_TRUE(dialogs->wasShown(kFalha));

    // The shared program must be newer than this build's version.
    // Signed by another key, or its version changed after signing: refused.
    const QString assinadaComoOutra = QStringLiteral("9.0.6.0");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        dialogs->clear();
        if (i == 0) {
            publica(assinadaComoOutra, Chaves::nova());
        } else {
            publica(QStringLiteral("9.0.5.0"), chaves);
            grava(pasta + QStringLiteral("/Morvexa.assinatura"),
                  "9.0.6.0\n" + chaves.assina(TAtualizaExecutavel::MensagemPasta(QStringLiteral("9.0.5.0"), kNovo)) + '\n');
        }
        EXPECT_FALSE(startModules());
        esperaIntocado();
        EXPECT_TRUE(dialogs->wasShown(QStringLiteral("A assinatura do executável da pasta de atualização não confere")));
        EXPECT_TRUE(dialogs->wasShown(kFalha));
    }

    // Newer and signed, with a .new left behind: swapped and restarted.
    dialogs->clear();
    publica(QStringLiteral("9.0.6.0"), chaves);
    grava(programFolder + QStringLiteral("/Morvexa.new"), "sobra de outra tentativa");
    EXPECT_FALSE(startModules());
    esperaTrocaFeita();
}

// The uploader tool writes the record that the self-update accepts.
TEST_F(AtualizaExecutavelTest, UploaderToolProducesARecordTheUpdateAccepts)
{
    const QString ferramenta = QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa-envia-executavel");
    if (!QFileInfo(ferramenta).isExecutable()) GTEST_SKIP() << "uploader tool not built";
    const QString chavePrivada = dir->path() + QStringLiteral("/privada.key");
    const QString novo = dir->path() + QStringLiteral("/Morvexa");
    grava(novo, kNovo);

    QProcess gera;
    gera.start(ferramenta, {QStringLiteral("--gera-chaves"), chavePrivada});
    ASSERT_TRUE(gera.waitForFinished(60000));
    ASSERT_EQ(gera.exitCode(), 0) << gera.readAllStandardError().toStdString();
    EXPECT_EQ(QFile::permissions(chavePrivada) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(), QString::fromLatin1(gera.readAllStandardOutput().trimmed()));

    db.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = '1.0.6.0', ATLZ_ATIVO = 'S', TIPO_ATUALIZACAO = 'DATABASE'"));
    const auto envia = [&](const QString& versao) {
        QProcess p;
        p.start(ferramenta, {QStringLiteral("--banco"), mainFile, QStringLiteral("--arquivo"), novo, QStringLiteral("--versao"),
                             versao, QStringLiteral("--chave-privada"), chavePrivada});
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitCode();
    };
    // A version other than the database's is refused and writes nothing.
    EXPECT_NE(envia(QStringLiteral("1.0.5.0")), 0);
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT EXECUTAVEL_HASH FROM CONFIG")).isNull());
    ASSERT_EQ(envia(QStringLiteral("1.0.6.0")), 0);
    const auto linha = db.select(QStringLiteral("SELECT EXECUTAVEL, EXECUTAVEL_HASH, EXECUTAVEL_DT_HR_UPLOAD FROM CONFIG")).first();
    EXPECT_EQ(linha.value(1).toString(), md5(linha.value(0).toByteArray()));
    EXPECT_TRUE(linha.value(0).toByteArray().startsWith("\x78\x9c"));
    EXPECT_FALSE(linha.value(2).isNull());

    EXPECT_FALSE(startModules());
    esperaTrocaFeita();
}
