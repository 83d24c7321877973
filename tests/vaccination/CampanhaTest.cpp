// Vaccination campaigns: the proposed code, the checks of the save (an
// unknown vaccine refused), the change time of every save, the deletion
// and the read-only user.
#include "TestDb.h"

#include "U_cad_campanha.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CampanhaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog that reaches this handler fails the test. The deletion test relies on it for
        // its first click, which queues no answer.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)"));
        // Present in medic but with vacina 0, so it serves as a code that exists and still is not
        // a vaccine.
        db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (11, 'DIPIRONA', 'DIPI', 1, 0)"));
        // The one stored campaign. Its code 4 is why a new record proposes 5.
        db.execute(QStringLiteral("insert into vacina_camp (cod, codvacina, nome, data, qtd) values (4, 10, 'GRIPE 2025', '2025-05-01', 300)"));
    }
    void TearDown() override
    {
        // The form goes first, while what the base fixture set up for it still stands.
        form.reset();
        ShellTest::TearDown();
    }
    // Call it after the test has set its rows, user and menu lists, since the form takes its state
    // from them on opening. For a user who may write it opens on a new record with the next code.
    void abre()
    {
        form = std::make_unique<Tfrm_cad_campanha>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    // QLineEdit::setText does not emit textEdited, which Qt keeps for typing by the user, so the
    // signal is sent by hand for the handlers that listen to it.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    std::unique_ptr<Tfrm_cad_campanha> form;
};

} // namespace

TEST_F(CampanhaTest, NewCampaignIsCheckedFieldByFieldAndSavedWithItsChangeTime)
{
    abre();
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("5"));
    // Each step fills one more field and saves; the message must name the next field still empty.
    // The order of the checks is therefore vaccine, quantity, date.
    struct Passo {
        QLineEdit* campo;
        const char* valor;
        const char* mensagem;   // shown by the save that follows
    };
    const Passo passos[] = {
        {form->dbedtNome, "POLIO 2026", "Campo Vacina Vazio!"},
        {form->dbedtVacina, "11", "Campo Vacina Vazio!"},   // not a vaccine
        {form->dbedtVacina, "10", "Campo Quantidade Vazio!"},
        {form->dbedtQuant, "1200", "Campo Data Vazio!"},
        {form->dbedtData, "10/06/2026", ""},
    };
    for (const Passo& p : passos) {
        digita(p.campo, QString::fromLatin1(p.valor));
        // No focus moves in this test, so the exit handler is called directly. It has to run
        // before the save: code 11 is dropped there, and the save then reports the vaccine as
        // empty.
        if (p.campo == form->dbedtVacina) form->dbedtVacinaExit();
        // Cleared before each save, so the empty message of the last step means that this save
        // showed nothing.
        dialogs->clear();
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(p.mensagem)) << p.valor;
    }
    // In SQL a null operand makes the whole concatenation null, so this one string also proves
    // that no column was left empty. The date typed as 10/06/2026 is read day first and stored as
    // 2026-06-10.
    EXPECT_EQ(db.selectValue(QStringLiteral("select codvacina || ':' || nome || ':' || data || ':' || qtd || ':' || "
                                            "iif(dtalt is null, 'sem', 'com') from vacina_camp where cod = 5"))
                  .toString(),
              QStringLiteral("10:POLIO 2026:2026-06-10:1200:com"));
    // The save moves on to a new record: 4 and 5 are stored, so 6 is proposed.
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("6"));
}

TEST_F(CampanhaTest, ChangeTimeMovesOnEverySaveAndAnEmptyDateIsRefusedOnLeaving)
{
    // An old change time, not a null one, so that the test sees an existing value move. The query
    // below prints N only when it is later than 2001.
    db.execute(QStringLiteral("update vacina_camp set dtalt = '2000-01-01 00:00:00'"));
    abre();
    // Opening started an insert; it is cancelled before moving to the stored campaign.
    form->cdsCampanha->Cancel();
    ASSERT_TRUE(form->cdsCampanha->Locate(QStringLiteral("COD"), 4));
    form->cdsCampanha->Edit();
    digita(form->dbedtData, QString());
    // False means the field may not be left. The emptied date has still reached the dataset, as
    // the null check below shows, so the old value does not come back by itself.
    EXPECT_FALSE(form->dbedtDataExit());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inválida"));
    EXPECT_TRUE(form->cdsCampanha->FieldByName(QStringLiteral("DATA"))->IsNull());
    digita(form->dbedtData, QStringLiteral("02/05/2025"));
    EXPECT_TRUE(form->dbedtDataExit());
    form->btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("select data || ':' || iif(dtalt > '2001-01-01', 'N', 'V') "
                                            "from vacina_camp where cod = 4"))
                  .toString(),
              QStringLiteral("2025-05-02:N"));
}

TEST_F(CampanhaTest, DeletingANewRecordOnlyCancelsItAndAStoredOneGoesAfterTheQuestion)
{
    abre();
    digita(form->dbedtNome, QStringLiteral("RASCUNHO"));
    form->btnExcluirClick();   // no question
    // The cancelled record leaves no proposed code behind, and the stored campaign is still the
    // only row.
    EXPECT_TRUE(form->dbedtCodigo->text().isEmpty());
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from vacina_camp")).toInt(), 1);

    ASSERT_TRUE(form->cdsCampanha->Locate(QStringLiteral("COD"), 4));
    // The form shows the vaccine's nomeabr, not its full nome.
    EXPECT_EQ(form->edt_vacina->text(), QStringLiteral("BCG"));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excuído com Sucesso!"));
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from vacina_camp")).toInt(), 0);
    // With the last campaign gone the form goes back to inserting.
    EXPECT_EQ(form->cdsCampanha->State(), TDataSetState::dsInsert);
}

TEST_F(CampanhaTest, ReadOnlyUserOpensOnTheLastCampaignWithoutSaving)
{
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Campanha1', 1)"));
    // The two lists go together by position: the menu name carrying the permission row stands at
    // the same index as the form's name.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Campanha1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frm_cad_campanha")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    abre();
    EXPECT_TRUE(form->SomenteLeitura);
    // The stored campaign 4, not the 5 that a writing user would be offered.
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("4"));
    EXPECT_EQ(form->edt_vacina->text(), QStringLiteral("BCG"));
    for (QPushButton* b : {form->btnGravar, form->btnCancelar, form->btnExcluir}) EXPECT_FALSE(b->isEnabled());
}
