// Dose record: the stock moves with the dose or not at all, the three flags
// leave the stock alone with their lot rules, and a change or a deletion
// gives the unit back to the row it was taken from.
#include "TestDb.h"

#include "Abort.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"
#include "UVacina_Registro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Fixture for the dose window. A test calls abre to open the window on a patient, preenche to fill
// it and grava to save, then compares the returned dialog text and reads the tables through qt,
// doses and frascos. The window lives in form from one call to the next, so a test can reopen it
// on what it has just stored.
class VacinaRegistroTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the seeds below need db. A failed startModules
        // leaves SetUp here, before dmGeral and dmConexao are used.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        // This is a static flag that outlives the test, which is why TearDown sets it back to
        // false.
        TFuncaoConfig::ModalNaoBloqueia = true;
        // A dialog that reaches this handler marks the test as failed with the dialog's text but
        // lets it run on, since ADD_FAILURE does not stop it.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The lots are the test matrix: L1 and L2 have 5 units and a far validity, L0 has a
        // balance of 0, and LV has 5 units but expired in 2000. L1 alone has an entry, through
        // entradas2 and entradas, which ties it to supplier 44. Kinds 1 and 40 give the vaccine
        // two calendar entries, and place 8 differs from place 7 in its scheduling flag.
        for (const char* sql : {
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 1, 0)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 40, 2)",
                 "update or insert into local_atendimento (cod, descricao, ativo, disponivel_marcad_cons_aliment) values (7, 'SALA DE VACINA', 'S', 'S') matching (cod)",
                 "update or insert into local_atendimento (cod, descricao, ativo, disponivel_marcad_cons_aliment) values (8, 'FECHADO', 'S', 'N') matching (cod)",
                 "update or insert into estrategia_vacinacao (cod, descricao) values (1, 'ROTINA') matching (cod)",
                 "insert into estmed (cod, lote, valid, almo, qt) values (10, 'L1', '2099-01-01', 1, 5)",
                 "insert into estmed (cod, lote, valid, almo, qt) values (10, 'L2', '2099-01-01', 1, 5)",
                 "insert into estmed (cod, lote, valid, almo, qt) values (10, 'L0', '2099-01-01', 1, 0)",
                 "insert into estmed (cod, lote, valid, almo, qt) values (10, 'LV', '2000-01-01', 1, 5)",
                 "insert into entradas (codi_entrada, codi_forn) values (1, 44)",
                 "insert into entradas2 (codentr2, codentr, codpeca, lote, quant) values (1, 1, 10, 'L1', 5)",
             })
            db.execute(QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        // The window is destroyed while what the base set-up built still stands; the base
        // tear-down comes last.
        form.reset();
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    // Opens the window on the patient's first dose (kind 1) and fills what a
    // save asks for.
    void abre(qint64 paciente, const QString& tipo = QStringLiteral("1"))
    {
        // Each call builds a new window, and the one held before is destroyed once the new one
        // exists. A second call for the same patient therefore shows what was stored, not what was
        // left on the screen.
        form = std::make_unique<TfrmVacina_Registro>();
        form->RegistraDose(paciente, 10, QStringLiteral("BCG"), tipo);
    }
    // Fills the fields directly, without keys or focus. The lot is not judged here: grava clears
    // the dialogs before it saves, so a lot refusal it returns was raised by the save itself.
    void preenche(const QString& lote)
    {
        form->rbManha->setChecked(true);
        // The place is chosen by its code, not its position. findData gives -1 for a code that is
        // not in the list, and that would leave the combo with no selection.
        form->dblcLocalAtendimento->setCurrentIndex(form->dblcLocalAtendimento->findData(7));
        form->dblcEstrategia->setCurrentIndex(0);
        form->edtCodProfissional->setText(QStringLiteral("3"));
        form->edtCBO->setText(QStringLiteral("225125"));
        form->edt_lote->setText(lote);
    }
    // Saves and returns the text of the dialog the save raised. Clearing first keeps an older
    // message from being taken for this one, so an empty result means the save went through
    // without a message.
    QString grava()
    {
        dialogs->clear();
        form->btnGravarClick();
        return dialogs->lastText();
    }
    // Reads the balance of one stock row. The query expects lot and warehouse to name a single
    // row; where a test gives a lot two rows in warehouse 1, it lists them itself. A missing row
    // also reads as 0.
    int qt(const QString& lote, int almo = 1)
    {
        return db.selectValue(QStringLiteral("select qt from estmed where cod = 10 and lote = ? and almo = ?"), {lote, almo}).toInt();
    }
    // Puts the doses on one line in order of cod, each as patient:lot:abate:turno, for example
    // "1:L1:S:M". The coalesce calls matter because one null makes the whole concatenation null,
    // and list() skips nulls, so a dose without a lot would vanish from the text. An empty table
    // gives an empty string.
    QString doses()
    {
        return db.selectValue(QStringLiteral("select list(codpac || ':' || coalesce(lote, '') || ':' || abate || ':' || "
                                             "coalesce(turno, ''), ' ') from (select * from vacina_his order by cod)"))
            .toString();
    }
    // Counts the opened vials of all lots together, so a test sees a vial too many whichever lot
    // it belongs to.
    int frascos() { return db.selectValue(QStringLiteral("select count(*) from vacinas_abe")).toInt(); }
    // Stores the setting as a single row. The delete compares in upper case because the name may
    // be stored in another case, and a row left behind would compete with the new one. Windows
    // opened after this call are the ones expected to follow it.
    void estoqueDasVacinas(const QString& flag)
    {
        db.execute(QStringLiteral("delete from config_aux where upper(campo) = 'VACINA_ESTOQUE'"));
        db.execute(QStringLiteral("insert into config_aux (cod, campo, tipo, flag) values (9990, 'Vacina_Estoque', 'F', ?)"), {flag});
    }
    std::unique_ptr<TfrmVacina_Registro> form;
};

} // namespace

// Follows plain doses from the window to the tables: L1 goes from 5 to 4 with the first patient
// and to 3 with the second, while the vial count stays at 1.
TEST_F(VacinaRegistroTest, NewDoseTakesOneUnitAndTheLotOpensOneVial)
{
    abre(1);
    // Patient 1 has no dose of this entry yet, so the window opens to insert one.
    EXPECT_FALSE(form->ModoEdicao());
    EXPECT_EQ(form->edtNomeVacina->text(), QStringLiteral("BCG (1ª Dose)"));
    EXPECT_EQ(form->dblcLocalAtendimento->findData(8), -1);   // closed to scheduling
    preenche(QStringLiteral("L1"));
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(form->Resultado, QStringLiteral("S"));
    EXPECT_EQ(qt(QStringLiteral("L1")), 4);
    EXPECT_EQ(doses(), QStringLiteral("1:L1:S:M"));
    // The dose keeps the warehouse and the validity of the stock row it used. A later change or
    // deletion needs both to find that row again.
    EXPECT_EQ(db.selectValue(QStringLiteral("select almo_estoque || ':' || valid_estoque || ':' || cod_unidade || ':' || "
                                            "cod_local_atendimento from vacina_his"))
                  .toString(),
              QStringLiteral("1:2099-01-01:1:7"));
    // The 44 is the supplier of the entry that brought in lot L1, so the vial's lab is reached
    // from the lot through entradas2 and entradas.
    EXPECT_EQ(db.selectValue(QStringLiteral("select vacina || ':' || lab || ':' || lote from vacinas_abe")).toString(),
              QStringLiteral("10:44:L1"));

    // A second patient's dose of the opened lot adds no vial.
    abre(2);
    preenche(QStringLiteral("L1"));
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(qt(QStringLiteral("L1")), 3);
    EXPECT_EQ(frascos(), 1);
    // Opening the same patient and entry again edits the dose.
    abre(2);
    EXPECT_TRUE(form->ModoEdicao());
    EXPECT_EQ(form->edt_lote->text(), QStringLiteral("L1"));
    EXPECT_TRUE(form->rbManha->isChecked());
    // A kind outside the list names itself "Não Informado".
    abre(3, QStringLiteral("40"));
    EXPECT_EQ(form->edtNomeVacina->text(), QStringLiteral("BCG (Não Informado)"));
}

// Runs each flag with lots that a plain dose would accept or refuse, and checks the message, the
// stored abate and, at the end, that no balance moved and no vial was opened.
TEST_F(VacinaRegistroTest, FlagsMoveNothingEachWithItsLotRule)
{
    // One save: the box to click, the lot typed, the message expected and the abate expected in
    // the table. An empty abate stands for a save that is refused and writes no row.
    struct Caso {
        const char* flag;
        const char* lote;
        const char* mensagem;   // empty: saved
        const char* abate;
    };
    // chkImunizado needs a lot that exists in estmed but accepts L0 with no units and LV out of
    // date; ZZ fails because it has no row. chkNaoAplica wants the lot empty, and chkLoteExterno
    // takes a lot that estmed does not have. The last case has no flag and shows that a plain dose
    // must name its lot.
    const Caso casos[] = {
        {"chkImunizado", "L0", "", "I"},   // any balance and validity
        {"chkImunizado", "LV", "", "I"},
        {"chkImunizado", "ZZ", "Lote Inexistente, Sem Saldo ou Vencido", ""},
        {"chkNaoAplica", "L1", "Campo de Lote não deve estar preenchido !", ""},
        {"chkNaoAplica", "", "", "N"},
        {"chkLoteExterno", "OUTRA CID", "", "X"},
        {"", "", "Campo de Lote não preenchido !", ""},
    };
    // Each case gets a patient of its own, 101 to 107. With a shared one, a case after a
    // successful save would open in edit mode on the earlier dose.
    qint64 paciente = 100;
    for (const Caso& c : casos) {
        abre(++paciente);
        preenche(QString::fromUtf8(c.lote));
        // An empty flag starts with the terminating zero, so no box is clicked. Otherwise the box
        // is found by its object name and clicked after the lot is filled, which leaves L1 in the
        // field for the chkNaoAplica case to refuse.
        if (*c.flag) {
            auto* chk = form->findChild<QCheckBox*>(QString::fromLatin1(c.flag));
            chk->click();
        }
        EXPECT_EQ(grava(), QString::fromUtf8(c.mensagem)) << c.flag << " " << c.lote;
        const QString gravado = db.selectValue(QStringLiteral("select abate from vacina_his where codpac = ?"), {paciente}).toString();
        EXPECT_EQ(gravado, QString::fromLatin1(c.abate)) << c.flag << " " << c.lote;
        // Resultado tells the caller whether a dose was stored: "S" after a save, empty after a
        // refusal. A null QString compares equal to an empty one.
        EXPECT_EQ(form->Resultado, *c.abate ? QStringLiteral("S") : QString());
    }
    // The balances are the seeded ones even though four of the seven cases stored a dose.
    EXPECT_EQ(qt(QStringLiteral("L0")), 0);
    EXPECT_EQ(qt(QStringLiteral("L1")), 5);
    EXPECT_EQ(qt(QStringLiteral("LV")), 5);
    EXPECT_EQ(frascos(), 0);
}

// Checks the screen rules without saving: at most one flag is on at a time, and the exit checks of
// lot and date return false when they refuse.
TEST_F(VacinaRegistroTest, FlagsExcludeEachOtherAndALotLeftWithNoLotIsRefused)
{
    abre(1);
    // click() toggles the box and emits clicked as a user's click does, whereas setChecked would
    // emit toggled alone.
    form->chkImunizado->click();
    form->chkLoteExterno->click();
    EXPECT_FALSE(form->chkImunizado->isChecked());
    form->chkNaoAplica->click();
    EXPECT_FALSE(form->chkLoteExterno->isChecked());
    form->chkNaoAplica->click();   // unchecking changes nothing else
    EXPECT_FALSE(form->chkImunizado->isChecked() || form->chkNaoAplica->isChecked() || form->chkLoteExterno->isChecked());
    // The flag was just taken off, so it is set again here; the refusal of L1 below depends on it.
    form->chkNaoAplica->click();
    form->edt_lote->setText(QStringLiteral("L1"));
    EXPECT_FALSE(form->edt_loteExit());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não informar LOTE quando [Não se aplica] "));
    // The text has the shape of a date, but February has no 31st day, so the check must go by the
    // calendar and not by the format.
    form->msk_data->setText(QStringLiteral("31/02/2024"));
    EXPECT_FALSE(form->msk_dataExit());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inválida"));
}

// Covers the lots a plain dose may not use, then a lot that is lost between its check and the
// save, and last a retry in the same window.
TEST_F(VacinaRegistroTest, LotWithoutBalanceOrExpiredOrTakenMeanwhileWritesNothing)
{
    // Three causes share one message: L0 has no units, LV is past its validity and XX has no row.
    // Nothing is stored, so patient 1 can be used for each of them.
    for (const char* lote : {"L0", "LV", "XX"}) {
        abre(1);
        preenche(QString::fromLatin1(lote));
        EXPECT_EQ(grava(), QStringLiteral("Lote Inexistente, Sem Saldo ou Vencido")) << lote;
        EXPECT_TRUE(form->Resultado.isEmpty());
    }
    // The lot check passed, then another workstation took the last unit.
    db.execute(QStringLiteral("update estmed set qt = 1 where lote = 'L2'"));
    abre(1);
    preenche(QStringLiteral("L2"));
    // The rest of the test depends on this check having passed with 1 unit left, hence ASSERT and
    // not EXPECT.
    ASSERT_TRUE(form->edt_loteExit());
    // A second connection to the same database file plays the other workstation.
    DbConnection outra;
    outra.open(TestDb::params(mainFile));
    outra.execute(QStringLiteral("update estmed set qt = qt - 1 where lote = 'L2'"));
    // The window checks again at the save and refuses.
    EXPECT_EQ(grava(), QStringLiteral("Lote Inexistente, Sem Saldo ou Vencido"));
    EXPECT_EQ(doses(), QString());
    EXPECT_EQ(frascos(), 0);
    // The 0 is the other workstation's doing, 1 - 1. Had the refused save also taken a unit, the
    // balance would be -1.
    EXPECT_EQ(qt(QStringLiteral("L2")), 0);
    // The failed save must leave the window in insert mode, or the retry below would try to change
    // a dose that was never stored.
    EXPECT_FALSE(form->ModoEdicao());
    // Giving the unit back lets the same window save once.
    outra.execute(QStringLiteral("update estmed set qt = qt + 1 where lote = 'L2'"));
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(doses(), QStringLiteral("1:L2:S:M"));
    // The unit given back made the balance 1, and the retry took it.
    EXPECT_EQ(qt(QStringLiteral("L2")), 0);
}

// Follows one dose through its whole life, each step starting from the state the step before left.
// Reopening before each step matters, as the window must work from the stored dose. L1 in
// warehouse 1 goes 5, 4, 5, and L2 goes 5, 4, 5, 4 before the deletion.
TEST_F(VacinaRegistroTest, ChangeAndDeletionGiveTheUnitBackToTheRowItCameFrom)
{
    // The lot in two warehouses: the dose takes from the first the check finds.
    db.execute(QStringLiteral("insert into estmed (cod, lote, valid, almo, qt) values (10, 'L1', '2099-06-01', 2, 5)"));
    abre(1);
    preenche(QStringLiteral("L1"));
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(qt(QStringLiteral("L1"), 1), 4);

    // Reopened without a change, the dose is not written again. The user gets a message, yet
    // Resultado is "S" because the dose is in the table.
    abre(1);
    dialogs->clear();
    form->btnGravarClick();   // nothing changed
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta vacina já está gravada "));
    EXPECT_EQ(form->Resultado, QStringLiteral("S"));

    abre(1);
    // The lot stays the same, so the shift turns from M to N and the balance remains 4: a save in
    // edit mode must not take a second unit.
    form->rbNoite->setChecked(true);   // only the shift
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(doses(), QStringLiteral("1:L1:S:N"));
    EXPECT_EQ(qt(QStringLiteral("L1"), 1), 4);

    abre(1);
    form->edt_lote->setText(QStringLiteral("L2"));   // one back, one taken
    EXPECT_EQ(grava(), QString());
    // The unit returns to warehouse 1, where it was taken. Warehouse 2 holds the same lot with a
    // later validity and must stay at 5.
    EXPECT_EQ(qt(QStringLiteral("L1"), 1), 5);
    EXPECT_EQ(qt(QStringLiteral("L1"), 2), 5);
    EXPECT_EQ(qt(QStringLiteral("L2")), 4);
    // L2 opened a vial of its own, and the one of L1 is kept although its dose has moved to
    // another lot.
    EXPECT_EQ(frascos(), 2);

    // With the stock control off the window opens with "Sem Estoque": the
    // dose stops taking its unit, which goes back.
    estoqueDasVacinas(QStringLiteral("S"));
    abre(1);
    EXPECT_TRUE(form->chkImunizado->isChecked());
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(qt(QStringLiteral("L2")), 5);
    EXPECT_EQ(doses(), QStringLiteral("1:L2:I:N"));
    // Back to "S": takes one again.
    abre(1);
    // This click takes the flag off for this one save; the setting stays on, so the next window
    // opens with the flag again.
    form->chkImunizado->click();
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(qt(QStringLiteral("L2")), 4);

    // A deletion follows the stored flag, whatever the screen shows, and
    // gives back to the row the unit came from, not to the lot's latest
    // validity.
    db.execute(QStringLiteral("update estmed set valid = '2099-12-31' where lote = 'L2'"));
    // The dose remembers warehouse 1 and validity 2099-01-01. The update moved its old row, with 4
    // units, to 2099-12-31, so this new row with 0 units is the one that now matches. The deletion
    // must turn it into 1 and leave the other at 4; following the latest validity would give 0 and
    // 5.
    db.execute(QStringLiteral("insert into estmed (cod, lote, valid, almo, qt) values (10, 'L2', '2099-01-01', 1, 0)"));
    abre(1);
    EXPECT_TRUE(form->chkImunizado->isChecked());
    // The answer has to be waiting before the click, because the deletion asks for confirmation
    // while it runs.
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(doses(), QString());
    EXPECT_EQ(db.selectValue(QStringLiteral("select list(valid || '=' || qt) from estmed where lote = 'L2'")).toString(),
              QStringLiteral("2099-12-31=4,2099-01-01=1"));
    EXPECT_EQ(frascos(), 2);   // the vials stay
}

// Covers a dose whose row names no warehouse and no validity, so the origin of its unit cannot be
// looked up.
TEST_F(VacinaRegistroTest, OlderDoseWithoutItsRowGivesBackToTheLatestValidity)
{
    db.execute(QStringLiteral("insert into estmed (cod, lote, valid, almo, qt) values (10, 'L1', '2099-06-01', 2, 5)"));
    // coddose points to the calendar entry, whose code the seeds leave to the database, so it is
    // read back here. Kind 1 occurs once in the seeds.
    const qint64 cal = db.selectValue(QStringLiteral("select cod from vacina_cal where tipo = 1")).toLongLong();
    // The dose is written straight into the table, which takes nothing from the stock: both rows
    // of L1 still have 5 when the deletion starts.
    db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, lote, abate, turno) values "
                              "(1, 1, ?, '2020-01-01', 'L1', 'S', 'M')"),
               {cal});
    abre(1);
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    // Validity 2099-06-01 in warehouse 2 is later than 2099-01-01 in warehouse 1, so the unit goes
    // there: 5 + 1 = 6.
    EXPECT_EQ(qt(QStringLiteral("L1"), 2), 6);
    EXPECT_EQ(qt(QStringLiteral("L1"), 1), 5);
    EXPECT_EQ(doses(), QString());
}

// Here the other workstation has the stock row locked when the save comes, unlike the earlier
// test, where its change was already committed.
TEST_F(VacinaRegistroTest, AnotherWorkstationHoldingTheLastUnitTellsAndWritesNothing)
{
    db.execute(QStringLiteral("update estmed set qt = 1 where lote = 'L2'"));
    // One thread plays both workstations, and the commit comes after the click. With an endless
    // wait for the lock the save would never return, so the timeout is set before the window is
    // used.
    dmConexao->SQLConexao.setDefaultLockTimeout(1);
    abre(1);
    preenche(QStringLiteral("L2"));
    DbConnection outra;
    outra.open(TestDb::params(mainFile));
    // Until this transaction commits, other connections still read the balance as 1. The lot check
    // therefore passes, and the save meets the conflict when it goes to take the unit.
    auto tr = outra.startTransaction();
    tr->execute(QStringLiteral("update estmed set qt = qt - 1 where lote = 'L2'"));   // not yet committed
    dialogs->clear();
    // The refused save may end in EAbort, which grava would let through before returning the
    // message, so the click is made here and the exception is absorbed.
    try {
        form->btnGravarClick();
    } catch (const EAbort&) {
    }
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O estoque deste lote está em uso em outra estação. Tente gravar novamente."));
    EXPECT_TRUE(form->Resultado.isEmpty());
    // The commit makes the other workstation's unit final, 1 - 1 = 0. The retry then gets the
    // refusal for an empty lot and no longer the one for a lot in use.
    tr->commit();
    EXPECT_EQ(doses(), QString());
    EXPECT_EQ(frascos(), 0);
    EXPECT_EQ(qt(QStringLiteral("L2")), 0);
    EXPECT_EQ(grava(), QStringLiteral("Lote Inexistente, Sem Saldo ou Vencido"));
    EXPECT_EQ(doses(), QString());
}

// Checks the lot's exit rule with real keys and focus, where other tests call edt_loteExit
// directly.
TEST_F(VacinaRegistroTest, TabOutOfTheLotRunsItsCheckAndKeepsTheFocusOnARefusedLot)
{
    abre(1);
    form->show();
    // A widget has keyboard focus only while its window is the active one, so without this
    // hasFocus() would be false for both cases.
    QApplication::setActiveWindow(form.get());
    struct Caso {
        const char* lote;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"L0", "Lote Inexistente, Sem Saldo ou Vencido"}, Caso{"L1", ""}}) {
        form->edt_lote->setFocus();
        form->edt_lote->clear();
        dialogs->clear();
        QTest::keyClicks(form->edt_lote, QString::fromLatin1(c.lote));
        QTest::keyClick(form->edt_lote, Qt::Key_Tab);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.lote;
        // A refused lot must hold the focus and an accepted one must let it go: L0 has a message,
        // so true is expected, and L1 has none, so false.
        EXPECT_EQ(form->edt_lote->hasFocus(), *c.mensagem != 0) << c.lote;
    }
}

// Checks which professionals the search offers and that choosing one fills code, name, CBO and CBO
// description together.
TEST_F(VacinaRegistroTest, ProfessionalSearchListsTheActiveProfessionalsOfTheUnitAndFillsFourFields)
{
    // Each professional but BEATRIZ misses one condition: CARLOS has a null ativo in his funcesp
    // link, DANIEL is inactive in funcionarios, and ELISA is linked to unit 2 while the session is
    // in unit 1.
    for (const char* sql : {
             "insert into cbo (codigo, descricao, ativo) values ('225125', 'MEDICO CLINICO', 'S')",
             "insert into cbo (codigo, descricao, ativo) values ('322205', 'TECNICO DE ENFERMAGEM', 'S')",
             "insert into atividadesp (cod, nome) values (1, 'VACINACAO')",
             "insert into funcionarios (cod, nome, ativo) values (3, 'BEATRIZ', 'S')",
             "insert into funcionarios (cod, nome, ativo) values (4, 'CARLOS', 'S')",
             "insert into funcionarios (cod, nome, ativo) values (5, 'DANIEL', 'N')",
             "insert into funcionarios (cod, nome, ativo) values (6, 'ELISA', 'S')",
             "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (3, 1, 1, '322205', 'S')",
             "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (4, 1, 1, '225125', null)",
             "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (5, 1, 1, '225125', 'S')",
             "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (6, 1, 2, '225125', 'S')",
         })
        db.execute(QString::fromLatin1(sql));
    abre(1);
    QStringList vistos;
    // The hook acts as the user in the search window: it notes the names in column 1, goes to the
    // first row and presses OK. It must be in place before the click that opens the search.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r) vistos << w.dscPesqGen->index(r, 1).data().toString();
        w.DefineLinhaAtual(0);
        w.btnOK->click();
    };
    form->sbtnPesqProfissionalClick();
    // The hook is static and its lambda refers to the local vistos, so it is taken off before that
    // list goes out of scope.
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(vistos, QStringList{QStringLiteral("BEATRIZ")});
    // The four values come from three tables: code and name from funcionarios, the CBO from the
    // funcesp link and its description from cbo.
    EXPECT_EQ(form->edtCodProfissional->text() + QLatin1Char('|') + form->edtNomeProfissional->text() + QLatin1Char('|')
                  + form->edtCBO->text() + QLatin1Char('|') + form->edtDescricaoCBO->text(),
              QStringLiteral("3|BEATRIZ|322205|TECNICO DE ENFERMAGEM"));
}

// A professional code typed and left shows the professional's name, as the
// search does; an unknown code shows none.
TEST_F(VacinaRegistroTest, TypedProfessionalCodeShowsTheName)
{
    db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (3, 'BEATRIZ', 'S')"));
    abre(1);
    form->show();
    QApplication::setActiveWindow(form.get());
    struct Caso {
        const char* codigo;
        const char* nome;
    };
    // The order matters: 3 fills in a name first, so 99 proves that an unknown code removes the
    // name of the code before it. The empty code types nothing and leaves by Tab alone.
    for (const Caso& c : {Caso{"3", "BEATRIZ"}, Caso{"99", ""}, Caso{"", ""}}) {
        form->edtCodProfissional->setFocus();
        // Lets events queued by the focus change run before the field is cleared and typed into.
        QApplication::processEvents();
        form->edtCodProfissional->clear();
        QTest::keyClicks(form->edtCodProfissional, QString::fromLatin1(c.codigo));
        QTest::keyClick(form->edtCodProfissional, Qt::Key_Tab);
        EXPECT_EQ(form->edtNomeProfissional->text(), QString::fromLatin1(c.nome)) << c.codigo;
    }
}
