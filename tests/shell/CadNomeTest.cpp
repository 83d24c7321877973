// "Cadastros Diversos": each code list is shown by its description, or by
// its key name when it has none; the script that describes the lists and
// seeds the attendance characters keeps what an installation already has.
#include "TestDb.h"

#include "ScriptEngine.h"
#include "UCad_Nome.h"
#include "UDMGeral.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

namespace {

// Fixture for both tests: the base fixture is set up first, then the modules, then the logged
// user. A failed startModules() is fatal in SetUp, so the test body is skipped and dmGeral is not
// touched.
class CadNomeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }
};

} // namespace

TEST_F(CadNomeTest, AListWithoutDescriptionIsShownByItsName)
{
    struct Caso {
        int cod;
        const char* nome;
        const char* descr;   // nullptr: none
        const char* mostrado;
    };
    // Three ways of having no description: null, blanks only and the empty string. All three must
    // fall back to NOME; row 3 is the contrast, where the description wins over the name.
    const Caso casos[] = {
        {1, "RACA_COR", nullptr, "RACA_COR"},
        {2, "ESCOLARIDADE", "   ", "ESCOLARIDADE"},
        {3, "CARATER_ATENDIMENTO", "Caráter de Atendimento", "Caráter de Atendimento"},
        {4, "TIPO_ATENDIMENTO", "", "TIPO_ATENDIMENTO"},
    };
    for (const Caso& c : casos)
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (?, ?, ?)"),
                   {c.cod, QString::fromUtf8(c.nome), c.descr ? QVariant(QString::fromUtf8(c.descr)) : QVariant()});
    // One item, in list 1 alone, so the count in the title differs between lists: "RACA_COR (1)"
    // against "ESCOLARIDADE (0)".
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (1, '1 - Branca', 1, 'S', 1)"));

    TfrmCad_Nome f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.FormShow(&f);
    ASSERT_EQ(f.cdsTipo->RecordCount(), 4);
    // The grid lists them in the order of what it shows.
    QStringList grade;
    const QAbstractItemModel* m = f.grdTipo->model();
    for (int r = 0; r < m->rowCount(); ++r) grade << m->data(m->index(r, 0)).toString();
    // Sorted by the raw DESCR, the blank and empty ones would come before "Caráter de
    // Atendimento". Sorted by the text shown, it comes first and the key names follow.
    EXPECT_EQ(grade, (QStringList{QStringLiteral("Caráter de Atendimento"), QStringLiteral("ESCOLARIDADE"),
                                  QStringLiteral("RACA_COR"), QStringLiteral("TIPO_ATENDIMENTO")}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The title follows the current record, so a failed Locate would leave the label of
        // another list to be compared; hence the fatal check.
        ASSERT_TRUE(f.cdsTipo->Locate(QStringLiteral("COD"), c.cod));
        const int itens = c.cod == 1 ? 1 : 0;
        EXPECT_EQ(f.lblTitulo->text(), QString::fromUtf8(c.mostrado) + QStringLiteral(" (%1)").arg(itens));
    }
}

TEST_F(CadNomeTest, TheListsScriptAddsOnlyWhatAnInstallationLacks)
{
    // An installation that made some of it by hand.
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (3, 'CARATER_ATENDIMENTO')"));
    // Codes 7 and 8 are the highest in use, so the two lists that are lacking are expected at 9
    // and 10.
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (7, 'RACA_COR', 'Cor da pele')"));
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (8, 'ESCOLARIDADE')"));
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (1, 'ELETIVO', 3, 'S', 1)"));
    // An inactive item with a code above the gap: the five added items are expected at 2 to 6, and
    // this row must stay inactive.
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (9, 'OUTRO', 3, 'N', 1)"));
    const QString script = QStringLiteral(MORVEXA_SOURCE_DIR "/database/MORVEXA_0200_listas_tipo.sql");
    // Both passes have the same expectations, so the second one proves that running the script
    // again adds and changes nothing.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // Forgets the script's entry, in whatever case its name was stored, so that an earlier run
        // can't decide the outcome of this one.
        db.execute(QStringLiteral("DELETE FROM SCRIPTS WHERE UPPER(NOME) = 'MORVEXA_0200_LISTAS_TIPO.SQL'"));
        ScriptEngine engine(db);
        const auto r = engine.runScript(script, QStringLiteral(MORVEXA_VERSION));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        QStringList itens;
        // Each row becomes one string, so a single comparison covers codes, names, the active flag
        // and the absence of extra rows.
        for (const auto& l : db.select(QStringLiteral("SELECT COD, NOME, ATIVO FROM TAB_NOME WHERE TAB_TIPO_COD = 3 ORDER BY COD")))
            itens << l[0].toString() + QLatin1Char(' ') + l[1].toString() + QLatin1Char(' ') + l[2].toString();
        EXPECT_EQ(itens, (QStringList{QStringLiteral("1 ELETIVO S"), QStringLiteral("2 02 - Urgência S"),
                                      QStringLiteral("3 03 - Acidente no local de trabalho ou a serviço da empresa S"),
                                      QStringLiteral("4 04 - Acidente no trajeto para o trabalho S"),
                                      QStringLiteral("5 05 - Outros tipos de acidente de trânsito S"),
                                      QStringLiteral("6 06 - Outros tipos de lesões e envenenamentos por agentes químicos ou "
                                                     "físicos S"),
                                      QStringLiteral("9 OUTRO N")}));
        QStringList tipos;
        // A description left null would read "8 ESCOLARIDADE:" with nothing after the colon, so
        // the text expected there shows that the script filled it in.
        for (const auto& l : db.select(QStringLiteral("SELECT COD, NOME, DESCR FROM TAB_TIPO ORDER BY COD")))
            tipos << l[0].toString() + QLatin1Char(' ') + l[1].toString() + QLatin1Char(':') + l[2].toString();
        // The lists kept their codes and a description given by hand; the
        // missing ones came with the next free codes.
        EXPECT_EQ(tipos, (QStringList{QStringLiteral("3 CARATER_ATENDIMENTO:Caráter de Atendimento"),
                                      QStringLiteral("7 RACA_COR:Cor da pele"), QStringLiteral("8 ESCOLARIDADE:Escolaridade"),
                                      QStringLiteral("9 TIPO_ATENDIMENTO:Tipo de Atendimento"),
                                      QStringLiteral("10 TIPO_PROGRAMA:Tipo de Programa")}));
    }
}
