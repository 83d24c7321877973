// Licence renewal: the validity a year after the typed date, the refusals,
// a cancelled licence of the typed year and number blocking the window, and
// the read-only user.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URenovaAlvara.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture with two licences of establishment 3 that share number 7: the one of 2025 is valid and
// the one of 2026 cancelled. The year typed therefore decides which case a test meets.
class RenovaAlvaraTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The cancellation points to licence 2, the one of 2026, and is inserted after it.
        for (const char* sql : {
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S')",
                 "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, ANO, NUMERO) VALUES (1, 1, 3, 2025, 7)",
                 "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, ANO, NUMERO) VALUES (2, 2, 3, 2026, 7)",
                 "INSERT INTO VSCANCELAALVARA (CODIGO, CODALVARA) VALUES (1, 2)",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // Destroys the window before the base teardown takes down what it was opened with.
        form.reset();
        ShellTest::TearDown();
    }
    // The window reads the user and the permissions while opening, so a test that changes them
    // must do so before this call.
    TfrmRenovaAlvara* abre()
    {
        form = std::make_unique<TfrmRenovaAlvara>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Fills in a whole renewal. Year and number are both typed before the number's exit handler
    // runs, because the search for a cancelled licence needs the pair. The collector's name is a
    // parameter so that a test can leave it empty.
    void preenche(TfrmRenovaAlvara* f, const QString& ano, const QString& retirador)
    {
        digita(f->dbedtAno, ano);
        digita(f->dbedtNumero, QStringLiteral("7"));
        f->dbedtNumeroExit();
        digita(f->dbedtEstab, QStringLiteral("3"));
        f->dbedtEstabExit();
        // The date is typed in day/month/year form; a successful save stores the validity one year
        // later.
        digita(f->edtDtValidade, QStringLiteral("31/12/2019"));
        digita(f->dbedtRetirador, retirador);
    }
    std::unique_ptr<TfrmRenovaAlvara> form;
};

} // namespace

TEST_F(RenovaAlvaraTest, TheValidityIsAYearAfterTheTypedDate)
{
    TfrmRenovaAlvara* f = abre();
    // The window opens on a new record, which is why New is disabled and Save is enabled.
    EXPECT_FALSE(f->btnNovo->isEnabled());
    EXPECT_TRUE(f->btnGravar->isEnabled());
    preenche(f, QStringLiteral("2025"), QString());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome da pessoa que retira inválido."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RENOVAALVARA")).toInt(), 0);
    dialogs->clear();
    // Only the missing name is typed before the second attempt, so the refused save must have kept
    // the other fields.
    digita(f->dbedtRetirador, QStringLiteral("JOAO"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // Compares the complete table, so an extra row would fail as well. The typed 31/12/2019 is
    // stored as 31 December 2020, and the first renewal gets code 1.
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODIGO, ANO, NUMERO, ESTAB, DTVAL, RETIRADOR FROM RENOVAALVARA")),
              (QVector<QVariantList>{{1, 2025, 7, 3, QDate(2020, 12, 31), QStringLiteral("JOAO")}}));
}

// A renewal the database refuses: the system's message and the exception's
// own words, never the trigger or the engine's wording; nothing is stored.
TEST_F(RenovaAlvaraTest, ARefusedSaveShowsTheSystemsMessage)
{
    // The exception has to exist before the trigger that raises it can be created.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'renovacao recusada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR RENOVAALVARA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    TfrmRenovaAlvara* f = abre();
    preenche(f, QStringLiteral("2025"), QStringLiteral("JOAO"));
    f->btnGravar->click();
    // The system's sentence comes first, then two carriage returns and the exception's own text.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\rrenovacao recusada")))
        << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // Firebird adds the trigger's name to the error it reports, so that name appearing in a dialog
    // would mean the raw error had been passed on.
    for (const TDialogRequest& r : dialogs->shown) EXPECT_FALSE(r.text.contains(QLatin1String("TG_TESTE"))) << r.text.toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RENOVAALVARA")).toInt(), 0);
}

TEST_F(RenovaAlvaraTest, ACancelledLicenceOfTheTypedYearBlocksTheWindowUntilNew)
{
    TfrmRenovaAlvara* f = abre();
    preenche(f, QStringLiteral("2026"), QStringLiteral("JOAO"));
    // The message appears when the number is left, before the remaining fields are typed, so it is
    // the first one. value(0) gives an empty text if no dialog was shown, which fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs->texts().value(0), QStringLiteral("Este Alvará Encontra-se Cancelado"));
    // The reverse of the state on opening: Save, Delete and Print are off and New is the way out.
    for (QPushButton* b : {f->btnGravar, f->btnExcluir, f->btnImprimir}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f->btnNovo->isEnabled());
    // The dataset is closed, so no record is left open for the fields typed after the message.
    EXPECT_FALSE(f->cdsRenova->Active());
    // New makes the window usable again but stores nothing by itself, as the count shows.
    f->btnNovo->click();
    EXPECT_TRUE(f->btnGravar->isEnabled());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RENOVAALVARA")).toInt(), 0);
}

TEST_F(RenovaAlvaraTest, AReadOnlyUserOnlyBrowses)
{
    // A stored renewal gives the user something to browse; the window must open on it rather than
    // on a new record.
    db.execute(QStringLiteral("INSERT INTO RENOVAALVARA (CODIGO, ANO, NUMERO, ESTAB, RETIRADOR) VALUES (1, 2025, 7, 3, 'ANA')"));
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'RenovaAlvara1', 1)"));
    // The two lists are matched by position: the menu name that carries the permission in MENUSU
    // and the window it opens.
    dmConexao->MenuNomes = QStringList{QStringLiteral("RenovaAlvara1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmRenovaAlvara")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // The administrator flag is cleared along with the change of user, so that the permission
    // stored for user 5 is the one that applies.
    dmGeral->Administrador = false;
    TfrmRenovaAlvara* f = abre();
    EXPECT_EQ(f->dbedtRetirador->text(), QStringLiteral("ANA"));
    // New is disabled here too, unlike after a cancelled licence, so this user has no way to start
    // a record.
    for (QPushButton* b : {f->btnNovo, f->btnGravar, f->btnExcluir, f->btnImprimir}) EXPECT_FALSE(b->isEnabled());
}
