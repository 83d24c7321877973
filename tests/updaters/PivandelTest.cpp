/*
 * Runs TPivandel::Executa against a real test database and a temporary directory tree, then checks
 * three things: the HORUS_WS_SCHEMA rows, the files left on disk and the dialogs shown. The
 * fixture writes the ini that names the database, stores the expected launch word and seeds one
 * old row. Tests drop files into the schema directory, call roda and compare tabela snapshots. A
 * file leaves the disk only once its content is in the table, and a failed run leaves both sides
 * as they were.
 */
#include "LocalSettings.h"
#include "Pivandel.h"
#include "TestDb.h"

#include <QDir>
#include <QFile>

namespace {

class PivandelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        programa = dir->path() + QStringLiteral("/programa");
        atual = dir->path() + QStringLiteral("/atual");
        schema = atual + QStringLiteral("/Temp/Horus/Schema");
        QDir().mkpath(programa);
        QDir().mkpath(schema + QStringLiteral("/sub"));
        // Set before the first TConfigLocal call. The variable belongs to the whole process, so
        // TearDown unsets it for the tests that follow.
        qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
        TConfigLocal::SetValue(TPivandel::PalavraConfig(), QStringLiteral("Carrega-Schemas"));
        ini(mainFile);
        // This row has the name of a file the tests write, with old content and an old date, so a
        // good run has to replace both and not just insert.
        db.execute(QStringLiteral("INSERT INTO HORUS_WS_SCHEMA (ID_HORUS_WS_SCHEMA, SCHEMA_ARQ, DT_INS) "
                                  "VALUES ('ws-horus-entrada.xsd', 'antigo', '2020-01-01')"));
    }
    void TearDown() override
    {
        qunsetenv("MORVEXA_CONFIG_DIR");
        DbTest::TearDown();
    }
    // Truncates, so a test can point the next run at another database by calling it again. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void ini(const QString& banco)
    {
        QFile f(programa + QStringLiteral("/Morvexa.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[TBODbxFirebird]\ndatabase=" + banco.toUtf8() + "\n");
    }
    // The name may hold a subdirectory, which must exist already because QFile does not create it;
    // SetUp makes "sub" for that.
    void escreve(const QString& nome, const QByteArray& dados)
    {
        QFile f(schema + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
    }
    bool existe(const QString& nome) const { return QFileInfo::exists(schema + QLatin1Char('/') + nome); }
    // Snapshot keyed by file name, with content as bytes and the date, so two snapshots compare
    // with one EXPECT_EQ.
    QMap<QString, QPair<QByteArray, QDate>> tabela()
    {
        QMap<QString, QPair<QByteArray, QDate>> m;
        for (const auto& r : db.select(QStringLiteral("SELECT ID_HORUS_WS_SCHEMA, SCHEMA_ARQ, DT_INS FROM HORUS_WS_SCHEMA")))
            m[r.value(0).toString()] = {r.value(1).toString().toUtf8(), r.value(2).toDate()};
        return m;
    }
    bool roda(const QString& palavra = QStringLiteral("Carrega-Schemas"))
    {
        return TPivandel::Executa({palavra}, programa, atual);
    }
    QString programa, atual, schema;
};

const QByteArray kEntrada = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema><!-- dispensação --></xs:schema>\n";
const QByteArray kSaida = "<xs:schema>saída</xs:schema>";

// Only names ending in lowercase ".xsd" directly in the schema directory are taken: three of the
// six files. The seeded row is among the three, so a size of 3 also shows it was updated in place.
TEST_F(PivandelTest, GuardaOsXsdESoEles)
{
    escreve(QStringLiteral("ws-horus-entrada.xsd"), kEntrada);
    escreve(QStringLiteral("ws-horus-saida-diversa.xsd"), kSaida);
    // Differs from the first file only by case and must get its own row.
    escreve(QStringLiteral("WS-HORUS-ENTRADA.xsd"), "maiusculas");
    escreve(QStringLiteral("leia-me.txt"), "x");
    escreve(QStringLiteral("sub/outro.xsd"), "x");
    escreve(QStringLiteral("upper.XSD"), "x");

    EXPECT_TRUE(roda());
    const auto t = tabela();
    const QDate hoje = QDate::currentDate();
    ASSERT_EQ(t.size(), 3) << t.keys().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(t.value(QStringLiteral("ws-horus-entrada.xsd")), qMakePair(kEntrada, hoje));
    EXPECT_EQ(t.value(QStringLiteral("ws-horus-saida-diversa.xsd")), qMakePair(kSaida, hoje));
    EXPECT_EQ(t.value(QStringLiteral("WS-HORUS-ENTRADA.xsd")).first, QByteArray("maiusculas"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("ws-horus-entrada.xsd")));
    EXPECT_FALSE(existe(QStringLiteral("ws-horus-saida-diversa.xsd")));
    EXPECT_FALSE(existe(QStringLiteral("WS-HORUS-ENTRADA.xsd")));
    for (const char* n : {"leia-me.txt", "sub/outro.xsd", "upper.XSD"}) EXPECT_TRUE(existe(QString::fromUtf8(n))) << n;
}

TEST_F(PivandelTest, FalhasNaoMexemEmNada)
{
    escreve(QStringLiteral("ws-horus-entrada.xsd"), kEntrada);
    escreve(QStringLiteral("ruim.xsd"), kSaida);
    const auto antes = tabela();

    // Wrong, missing or unset launch word: nothing at all.
    for (const QString& palavra : {QStringLiteral("carrega-schemas"), QString()}) {
        EXPECT_TRUE(TPivandel::Executa(palavra.isEmpty() ? QStringList() : QStringList{palavra}, programa, atual));
    }
    TConfigLocal::SetValue(TPivandel::PalavraConfig(), QString());
    // The argument now equals the stored word, both being empty, and that must not count as a
    // match.
    EXPECT_TRUE(roda(QString()));
    // Puts the word back, or the runs below would stop at the word check and never reach the
    // database.
    TConfigLocal::SetValue(TPivandel::PalavraConfig(), QStringLiteral("Carrega-Schemas"));
    EXPECT_EQ(tabela(), antes);
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Unreachable database.
    ini(dir->path() + QStringLiteral("/nao-existe.fdb"));
    EXPECT_FALSE(roda());
    // Two dialogs in this order: the connection's own message, then that of the update as a whole.
    ASSERT_EQ(dialogs->shown.size(), 2) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Não foi possível se conectar ao Banco de Dados.\nMensagem: ")));
    EXPECT_TRUE(dialogs->shown[1].text.startsWith(
        QStringLiteral("Não foi possível atualizar os arquivos de Schema do sistema\nContate o desenvolvimento.\nMensagem: ")));
    EXPECT_EQ(tabela(), antes);
    EXPECT_TRUE(existe(QStringLiteral("ws-horus-entrada.xsd")));

    // A row the database refuses: the table stays as it was, the files stay.
    ini(mainFile);
    dialogs->clear();
    // Refuses only ruim.xsd. The other file's row would be accepted, so an unchanged table shows
    // that one refused row undoes the whole run.
    db.execute(QStringLiteral("ALTER TABLE HORUS_WS_SCHEMA ADD CONSTRAINT CK_TESTE_RUIM CHECK (ID_HORUS_WS_SCHEMA <> 'ruim.xsd')"));
    EXPECT_FALSE(roda());
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Não foi possível atualizar os arquivos de Schema do sistema")));
    EXPECT_EQ(tabela(), antes);
    EXPECT_TRUE(existe(QStringLiteral("ws-horus-entrada.xsd")));
    EXPECT_TRUE(existe(QStringLiteral("ruim.xsd")));
}

} // namespace
