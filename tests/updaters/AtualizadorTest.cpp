/*
 * Checks how TAtualizador replaces programs in a folder with the ".new" files beside them, and
 * what it leaves alone. The tests lay out live programs and signed candidates in a temporary
 * folder, call Executa, and then read back the files, the log and the list of started programs.
 * Executa returns the number of programs exchanged. Waiting, starting and, in one test, renaming
 * go through replaceable functions of the object, so no real program is run and a file in use can
 * be played.
 */
#include "Atualizador.h"
#include "LocalSettings.h"
#include "UAtualizaExecutavel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

class AtualizadorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure, and
        // this runs before every test.
        ASSERT_GE(sodium_init(), 0);
        ASSERT_TRUE(dir.isValid());
        qputenv("MORVEXA_CONFIG_DIR", (dir.path() + QStringLiteral("/config")).toUtf8());
        TConfigLocal::SetValue(QStringLiteral("pasta_log"), dir.path() + QStringLiteral("/log"));
        crypto_sign_keypair(pk, sk);
        TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(),
                               QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64()));
        pasta = dir.path() + QStringLiteral("/programa");
        QDir().mkpath(pasta);
        a = std::make_unique<TAtualizador>(pasta);
        // Counts the waits instead of sleeping, so retries cost no time and can be checked.
        a->espera = [this](int) { ++esperas; };
        a->inicia = [this](const QString& p) { iniciados << p; return true; };
    }
    void TearDown() override { qunsetenv("MORVEXA_CONFIG_DIR"); }

    QString arq(const QString& n) const { return pasta + QLatin1Char('/') + n; }
    void grava(const QString& nome, const QByteArray& dados, bool executavel = true)
    {
        QFile f(arq(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
        f.close();
        // The ".new" files are written without the execute permission, so a swapped program that
        // turns out executable must have received it during the exchange.
        if (executavel) QFile::setPermissions(arq(nome), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A ".new" with its signature file; assinado differs from dados for an altered file.
    void novo(const QString& nome, const QByteArray& dados, const QByteArray& assinado)
    {
        grava(nome + QStringLiteral(".new"), dados, false);
        // The signature covers the version together with the content, and the version is repeated
        // on the first line of the signature file. Signing assinado while dados is on disk gives a
        // pair that cannot match when the two differ.
        const QByteArray msg = TAtualizaExecutavel::MensagemPasta(QStringLiteral("2.1.0.2"), assinado);
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(msg.constData()), quint64(msg.size()), sk);
        grava(nome + QStringLiteral(".new.assinatura"), "2.1.0.2\n" + sig.toBase64() + '\n', false);
    }
    QByteArray le(const QString& nome) const
    {
        QFile f(arq(nome));
        // The marker keeps a missing file apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    QString registro() const
    {
        QFile f(dir.path() + QStringLiteral("/log/atualizador.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    QString pasta;
    std::unique_ptr<TAtualizador> a;
    int esperas = 0;
    QStringList iniciados;
};

TEST_F(AtualizadorTest, AssinadosTrocadosEProgramaIniciado)
{
    grava(QStringLiteral("morvexa"), "programa antigo");
    grava(QStringLiteral("morvexa.old"), "sobra");
    novo(QStringLiteral("morvexa"), "programa novo", "programa novo");
    novo(QStringLiteral("drevalto"), "drevalto novo", "drevalto novo");   // no live file yet
    grava(QStringLiteral("pivandel"), "pivandel antigo");
    QStringList passos;
    a->progresso = [&](const QString& t) { passos << t; };

    // Two exchanges: morvexa and drevalto. pivandel has no ".new" and does not count.
    EXPECT_EQ(a->Executa(), 2);
    EXPECT_EQ(le(QStringLiteral("morvexa")), QByteArray("programa novo"));
    // The earlier leftover "sobra" had to give way first, as QFile::rename does not overwrite an
    // existing file.
    EXPECT_EQ(le(QStringLiteral("morvexa.old")), QByteArray("programa antigo"));
    EXPECT_EQ(le(QStringLiteral("drevalto")), QByteArray("drevalto novo"));
    EXPECT_EQ(le(QStringLiteral("pivandel")), QByteArray("pivandel antigo"));
    EXPECT_FALSE(QFileInfo::exists(arq(QStringLiteral("morvexa.new"))));
    EXPECT_TRUE(QFileInfo(arq(QStringLiteral("morvexa"))).isExecutable());
    // Just the main program is started, though drevalto was exchanged too.
    EXPECT_EQ(iniciados, QStringList{arq(QStringLiteral("morvexa"))});
    EXPECT_EQ(esperas, 0);
    EXPECT_EQ(passos.first(), QStringLiteral("Atualizando drevalto"));
    EXPECT_EQ(passos.mid(passos.size() - 2),
              (QStringList{QStringLiteral("Atualizando Executável."), QStringLiteral("Finalizando..")}));

    // Nothing new: the .old files go, the program starts again.
    iniciados.clear();
    EXPECT_EQ(a->Executa(), 0);
    EXPECT_FALSE(QFileInfo::exists(arq(QStringLiteral("morvexa.old"))));
    EXPECT_EQ(iniciados.size(), 1);
}

TEST_F(AtualizadorTest, SemAssinaturaValidaNadaMuda)
{
    struct Caso { const char* nome; std::function<void()> prepara; const char* motivo; };
    const Caso casos[] = {
        {"sem assinatura", [&] { grava(QStringLiteral("morvexa.new"), "intruso", false); }, "sem o arquivo de assinatura"},
        {"alterado", [&] { novo(QStringLiteral("morvexa"), "programa alterado", "programa novo"); }, "não confere"},
        {"sem chave", [&] {
             // This case stays last: it clears the public key and nothing in the loop puts it
             // back, so a later case would be refused for this reason instead of its own.
             novo(QStringLiteral("morvexa"), "programa novo", "programa novo");
             TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(), QString());
         }, "chave_publica_atualizacao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        grava(QStringLiteral("morvexa"), "programa antigo");
        c.prepara();
        iniciados.clear();
        EXPECT_EQ(a->Executa(), 0);
        EXPECT_EQ(le(QStringLiteral("morvexa")), QByteArray("programa antigo"));
        EXPECT_TRUE(QFileInfo::exists(arq(QStringLiteral("morvexa.new"))));
        EXPECT_TRUE(registro().contains(QString::fromUtf8(c.motivo))) << registro().toStdString();
        EXPECT_EQ(iniciados.size(), 1);
        QFile::remove(arq(QStringLiteral("morvexa.new.assinatura")));
    }
}

TEST_F(AtualizadorTest, FalhaDaSegundaRenomeacaoDevolveOAnterior)
{
    grava(QStringLiteral("morvexa"), "programa antigo");
    novo(QStringLiteral("morvexa"), "programa novo", "programa novo");
    int ocupado = 3;
    a->renomeia = [&](const QString& de, const QString& para) {
        // With ocupado at 3, the comparisons 3 > 0, 2 > 0 and 1 > 0 refuse the rename; the fourth
        // finds 0 and lets the live file become ".old". The ".new" is then refused, and moving
        // ".old" back matches neither condition, so it goes through.
        if (de == arq(QStringLiteral("morvexa")) && ocupado-- > 0) return false;   // in use three times
        if (de == arq(QStringLiteral("morvexa.new"))) return false;
        return QFile::rename(de, para);
    };
    EXPECT_EQ(a->Executa(), 0);
    // One wait for each refusal of the live file; the refused ".new" adds none.
    EXPECT_EQ(esperas, 3);
    EXPECT_EQ(le(QStringLiteral("morvexa")), QByteArray("programa antigo"));
    EXPECT_TRUE(QFileInfo(arq(QStringLiteral("morvexa"))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(arq(QStringLiteral("morvexa.new"))));
    EXPECT_EQ(iniciados, QStringList{arq(QStringLiteral("morvexa"))});
    EXPECT_TRUE(registro().contains(QStringLiteral("o arquivo anterior foi mantido")));
}

TEST_F(AtualizadorTest, OutraPastaNadaTrocaNemInicia)
{
    // The updater is pointed at the parent of the program folder, where there is no program to
    // exchange or start.
    TAtualizador outra(dir.path());
    outra.inicia = [this](const QString& p) { iniciados << p; return true; };
    EXPECT_EQ(outra.Executa(), 0);
    EXPECT_TRUE(iniciados.isEmpty());
}

} // namespace
