// The rules every collection sheet shares: the accepted and refused names,
// the sheet-date rule and the 2.1 switch.
#include "ClassRegistry.h"
#include "UFichaEsus.h"

#include <gtest/gtest.h>

TEST(RegrasFichaEsus, NamesAcceptedAndRefused)
{
    struct Caso {
        const char* nome;
        bool recusado;
    };
    const Caso casos[] = {
        {"MARIA DA SILVA", false},
        {"JOSE E MARIA SOUZA", false},
        {"ANA D'AVILA", false},
        {"ANNE-MARIE SOUZA", false},
        {"JOÃO SÁ", false},
        {"LUIS GÜNTHER", false},           // Ü lies inside the letters' byte range
        {"MARIA", true},                   // one word
        {"MARIA  SILVA", true},            // two blanks
        {" MARIA SILVA", true},            // starts with no letter
        {"MARIA SILVA ", true},            // ends with no letter
        {"JOAO S. SILVA", true},           // abbreviation
        {"JOAO S SILVA", true},            // one-letter word other than E
        {"ANA D''AVILA", true},            // two apostrophes
        {"ANA ' AVILA", true},             // apostrophe between blanks
        {"MARIA 2 SILVA", true},           // a digit
        {"LUIS GÿNTHER", true},            // ÿ lies past ú (FF)
        {"ZOË ŒUVRE", true},               // Œ is byte 8C in Windows-1252
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(RegrasFichaEsus::NomeFormatoInvalido(QString::fromUtf8(c.nome)), c.recusado);
    }
    const QString m = RegrasFichaEsus::MensagemNomeInvalido(QStringLiteral("Primeira "));
    EXPECT_EQ(m.split(QStringLiteral("\r\n    ")).size(), 5);
    EXPECT_TRUE(m.startsWith(QStringLiteral("Primeira \r\n    - Não é permitido espaços no início ou fim do nome ou 2 espaços seguidos ")));
    EXPECT_TRUE(m.endsWith(QStringLiteral(" e etc...")));
}

TEST(RegrasFichaEsus, SheetDateRule)
{
    RegrasFichaEsus::TTextosData t;
    t.vazia = QStringLiteral("vazia");
    t.posterior = QStringLiteral("posterior");
    t.anteriorNovaInicio = QStringLiteral("nova ");
    t.anteriorNovaFim = QStringLiteral(" dias");
    t.anteriorSalvaInicio = QStringLiteral("salva ");
    t.anteriorSalvaFim = QStringLiteral(" dias ");
    const QDateTime agora(QDate(2026, 3, 20), QTime(10, 0));
    const QDateTime insercao(QDate(2026, 3, 17), QTime(23, 59));
    struct Caso {
        QDate data;
        QDateTime insercao;
        const char* esperado;
    };
    const Caso casos[] = {
        {QDate(), {}, "vazia"},
        {QDate(2026, 3, 20), {}, ""},                       // today
        {QDate(2026, 3, 21), {}, "posterior"},              // tomorrow
        {QDate(2026, 3, 15), {}, ""},                       // N days back
        {QDate(2026, 3, 14), {}, "nova 5 dias"},            // N + 1 days back
        {QDate(2026, 3, 21), insercao, "posterior"},
        {QDate(2026, 3, 12), insercao, ""},                 // N days before the insertion
        {QDate(2026, 3, 11), insercao, "salva 5 dias ( 17/03/2026 )"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toString().toStdString());
        EXPECT_EQ(RegrasFichaEsus::ErroDataFicha(c.data, c.insercao, agora, 5, t), QString::fromUtf8(c.esperado));
    }
}

TEST(RegrasFichaEsus, SwitchAgesAndBirthLimit)
{
    for (const char* v : {"2.1", "2.2", "3.0", "3.2"}) EXPECT_TRUE(RegrasFichaEsus::Regras21(QLatin1String(v))) << v;
    for (const char* v : {"1.3", "2.0", "", "21"}) EXPECT_FALSE(RegrasFichaEsus::Regras21(QLatin1String(v))) << v;
    // On the tenth birthday the counted age can still be 9.
    EXPECT_EQ(RegrasFichaEsus::IdadeAnos(QDate(2016, 3, 20), QDate(2026, 3, 20)), 9);
    EXPECT_EQ(RegrasFichaEsus::IdadeAnos(QDate(2016, 3, 20), QDate(2026, 3, 21)), 10);
    EXPECT_EQ(RegrasFichaEsus::LimiteNascimento(QDate(2026, 2, 28)), QDate(1897, 2, 28));
}

// The main menu and the family register open the sheets by these names.
TEST(RegrasFichaEsus, TheSheetsAreRegisteredUnderTheNamesTheMenuOpens)
{
    for (const char* nome : {"TfrmCadastroIndividual", "TfrmCadastroDomiciliar", "TfrmVisitaDomiciliar", "TfrmFichaAtivColetiva"})
        EXPECT_TRUE(TClassRegistry::Existe(QLatin1String(nome))) << nome;
}
