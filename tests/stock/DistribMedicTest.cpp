// Dispensing of medicines: the document, its save with the stock movement,
// the deletion, and the checks of patient, prescription and items.
#include "DistribuicaoFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "UPaciente_Retorno.h"
#include "UPesquisaPacientes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <tuple>

using namespace Farmacia;

namespace {

// Drives the dispensing window the way a user would: a test seeds rows by SQL, opens the window,
// fills in patient and items, calls the click and exit handlers directly, then compares dialogs,
// stock balances and table rows with what is expected. The fixture owns the window and the tests
// work through a borrowed pointer to it. Dialogs go to a shared recorder, so answers have to be
// queued before the call that asks for them, and the recorder is cleared just before the step
// whose messages are to be compared. Parameters and the current user are mostly set before the
// window is opened.
const QDate Validade1 = QDate::currentDate().addMonths(6);

// Each test starts from three lots with the same expiry: medicine 5 lot L1 with 3 units, medicine
// 6 lot C1 with 10 and medicine 7 lot I1 with 10. The balances expected further down are worked
// out from these figures.
class DistribMedicTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here ends SetUp at once, so the tables and lots below are not created.
        // GoogleTest then skips the test body but still runs TearDown.
        ASSERT_TRUE(startModules());
        sessao();
        cria(db);
        lote(db, 5, QStringLiteral("L1"), Validade1, 3);
        lote(db, 6, QStringLiteral("C1"), Validade1, 10);
        lote(db, 7, QStringLiteral("I1"), Validade1, 10);
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what it set up, because its datasets
        // and controls may still need that environment while they are being destroyed.
        form.reset();
        ShellTest::TearDown();
    }
    // The qualification is needed: inside the class the member name hides the function of the
    // namespace. The pointer returned is borrowed from form and dangles once form is reset.
    TfrmDistribMedic* abre() { return Farmacia::abre(form); }
    // Counts the whole table, so documents a test has inserted by SQL are part of the figure it
    // expects.
    int distribuicoes() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB")).toInt(); }
    std::unique_ptr<TfrmDistribMedic> form;
};

} // namespace

TEST_F(DistribMedicTest, DispensingTwoOfThreeAndDeletingItRestoresTheLot)
{
    TfrmDistribMedic* f = abre();
    // GEN_ID with a step of 0 reads the generator without advancing it. The window must therefore
    // show the next key, one above the current value, without having consumed it.
    const qint64 proximo = db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_DISTRIB, 0) + 1 FROM RDB$DATABASE")).toLongLong();
    EXPECT_EQ(f->dbedtCodigo->text().toLongLong(), proximo);
    preenche(f, QStringLiteral("10"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
    item(f, QStringLiteral("5"), QStringLiteral("2"));
    // The dialog texts are added to the failure message because a refused item shows up only as a
    // missing row; the text tells which check refused it.
    ASSERT_EQ(f->cdsItens->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    f->btnGravarClick();
    // Lot L1 started with 3 units, and 3 - 2 leaves 1.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 1);
    const auto d = db.select(QStringLiteral("SELECT COD, CODPA, ALMO, TPRECEITA FROM DISTRIB"));
    ASSERT_EQ(d.size(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    const qint64 cod = d[0][0].toLongLong();
    // The saved key has to be the generator's current value, so the save advanced it and used the
    // number it got.
    EXPECT_EQ(cod, db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_DISTRIB, 0) FROM RDB$DATABASE")).toLongLong());
    EXPECT_EQ(d[0][3].toString(), QStringLiteral("Simples"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT SUM(QTD) FROM DISTRIB2 WHERE CODDISTR = ?"), {cod}).toInt(), 2);
    // A new dispensing follows the save.
    EXPECT_EQ(f->cdsDistrMedic->State(), TDataSetState::dsInsert);

    // Back on the saved one, it is deleted within the days allowed.
    f->cdsDistrMedic->Cancel();
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), cod));
    dialogs->clear();
    // Queued beforehand because the click below does not return until its confirmation has been
    // answered.
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Distribuição [%1] excluída com sucesso").arg(cod));
    // The 2 units come back, 1 + 2 = 3, and the checks below make sure that neither the document
    // nor its items remain.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 3);
    EXPECT_EQ(distribuicoes(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB2")).toInt(), 0);
}

TEST_F(DistribMedicTest, DeletionIsAllowedUpToTheDaysOfTheParameterOnly)
{
    // The limit goes in the numeric argument, the text one staying empty. With 3 days, the
    // documents created below fall on either side of it: 103 is 3 days old and may still be
    // deleted, 104 is 4 days old and may not.
    parametro(db, QStringLiteral("Distr_Exclui"), QString(), 3);
    for (int dias : {3, 4}) {
        db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, TPRECEITA) VALUES (?, 10, ?, 1, 'Simples')"),
                   {100 + dias, hoje().addDays(-dias)});
        db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (?, 5, ?, 'L1', 1, 0)"),
                   {100 + dias, Validade1});
    }
    TfrmDistribMedic* f = abre();
    f->cdsDistrMedic->Cancel();
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), 104));
    dialogs->clear();
    f->btnExcluirClick();
    // The whole list is compared, so the refusal must be the only dialog: no confirmation may come
    // before it, and no answer is queued for one.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("A Distribuição só pode ser excluída até 3 dias após ter sido feita")});
    EXPECT_EQ(distribuicoes(), 2);
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), 103));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Distribuição [103] excluída com sucesso"));
    // The documents were inserted by SQL and took nothing from the lot, which still holds 3.
    // Deleting 103 gives its single unit back, hence 4; the refused deletion of 104 added nothing.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 4);
}

// The item is accepted while the lot still has 3 units, and the balance drops to 1 afterwards.
// Only a second check during the save can notice that 2 units are no longer covered.
TEST_F(DistribMedicTest, ABalanceThatNoLongerCoversTheDocumentAtSaveKeepsItOnScreenUnsaved)
{
    TfrmDistribMedic* f = abre();
    preenche(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QStringLiteral("2"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 1);
    // Another workstation took two units meanwhile.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 1 WHERE COD = 5"));
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(dialogs->shown.size(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Saldo insuficiente"));
    // Only the start of the text is compared, enough to prove that the message names the medicine
    // and the lot at fault.
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("O medicamento 5 - DIPIRONA, lote L1"))) << dialogs->shown[0].text.toStdString();
    // Nothing of the document may remain after the failure: no header, no items, and the balance
    // still at the 1 set by the update above.
    EXPECT_EQ(distribuicoes(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB2")).toInt(), 0);
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 1);
    // The document is back as typed, unsaved, and can still be changed.
    EXPECT_EQ(f->dbedtCodPac->text(), QStringLiteral("10"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
    // The record must still count as inserted. If it were taken for a saved one, the next save
    // would not create it in the database.
    EXPECT_EQ(f->cdsDistrMedic->UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_TRUE(f->btnMais->isEnabled());
    // The failure went to the exception log.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOG_EXCECAO WHERE OPERACAO = 'DISTRIBUICAO_MEDICAMENTOS'")).toInt(), 1);
    // Corrected to one unit, it is saved under a new key.
    dialogs->clear();
    // The Yes is queued for the removal of the old item, which makes room for the corrected one.
    dialogs->answer(mbYes);
    f->btnMenosClick();
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    f->btnGravarClick();
    EXPECT_EQ(distribuicoes(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // Taking exactly what is left is allowed: 1 - 1 = 0.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 0);
}

TEST_F(DistribMedicTest, PatientChecksStopTheDispensingWithTheirTexts)
{
    db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN) VALUES (7, 'OUTRA')"));
    // Patient 10 is moved to unit 7 while the session is set to unit 1 below, which gives the last
    // case its difference of units. All of this is in place before the window opens.
    db.execute(QStringLiteral("UPDATE PACIENTES SET UPS = 7 WHERE CODI_PACIENTES = 10"));
    parametro(db, QStringLiteral("AvisarUPS_Distrib"), QStringLiteral("S"));
    parametro(db, QStringLiteral("Vacina_Atrasada"), QStringLiteral("N"));
    parametro(db, QStringLiteral("Outro_Municipio"), QStringLiteral("N"));
    dmConexao->CodigoUnidade = QStringLiteral("1");
    TfrmDistribMedic* f = abre();
    struct Caso {
        const char* paciente;
        const char* texto;
    };
    // The texts hold accented letters and are read as UTF-8, while the codes are plain digits, for
    // which Latin-1 is enough.
    const Caso casos[] = {
        {"11", "Paciente é falecido, impossivel fazer a distribuição."},
        {"12", "Paciente está desativado, impossivel fazer a distribuição."},
        {"999", "Código de paciente inexistente ou não cadastrado! \rPara cadastrar um novo paciente confirme \"OK\" e aperte a "
                "tecla \"F3\""},
        {"10", "Paciente pertence a OUTRA UPS."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paciente);
        dialogs->clear();
        preenche(f, QString::fromLatin1(c.paciente));
        // Comparing the complete list means that a second notice for the same patient fails the
        // case, even when the expected text is among those shown.
        EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(c.texto)});
    }
}

TEST_F(DistribMedicTest, TheSaveRefusesAnIncompleteDocumentInTheOrderOfItsChecks)
{
    TfrmDistribMedic* f = abre();
    struct Caso {
        const char* nome;
        // The step that brings the document to the state to be refused. The lambdas capture by
        // reference, which holds because they run inside this test while the window pointer is
        // still in scope.
        std::function<void()> prepara;
        const char* texto;
    };
    // The cases get further into the document one after another. The first has an unknown patient
    // and no items either, yet the patient's text is the one expected, so that check has to come
    // before the one for items.
    const Caso casos[] = {
        {"unknown patient", [&] { digita(f->dbedtCodPac, QStringLiteral("999")); },
         "Código do paciente inexistente ou não cadastrado!"},
        {"no items", [&] { preenche(f, QStringLiteral("10")); }, "Não é possível fazer uma distribuição sem medicamentos!"},
        {"prescription number",
         [&] {
             preenche(f, QStringLiteral("10"));
             item(f, QStringLiteral("5"), QStringLiteral("1"));
             f->cbxTpReceita->setCurrentText(QStringLiteral("Controlada"));
             // Changing the combo box from code does not emit the signal Qt sends for a user's
             // choice, so the field is written here as well. The save then finds the type
             // Controlada in both places, with no prescription number filled in.
             f->cdsDistrMedic->SetValue(QStringLiteral("TPRECEITA"), QStringLiteral("Controlada"));
         },
         "Para tipo de receita [Controlada], tem que preencher a Receita."},
        {"HORUS data",
         [&] {
             preenche(f, QStringLiteral("10"));
             item(f, QStringLiteral("7"), QStringLiteral("1"));
         },
         "Verificar o preenchimento dos campos abaixo.\r\nEstes campos são necessários para a integração com o Hórus.\r\n\r\n"
         " - Informar o CATMAT do medicamento 7 - INSULINA\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Drops what the previous case typed, so that a refusal cannot come from leftovers of
        // another case.
        f->btnCancelarClick();
        c.prepara();
        // Cleared after the preparation because filling in may raise dialogs of its own, as the
        // unknown patient does; only the text from the save counts.
        dialogs->clear();
        f->btnGravarClick();
        EXPECT_EQ(dialogs->lastText().toStdString(), std::string(c.texto));
        EXPECT_EQ(distribuicoes(), 0);
    }
}

TEST_F(DistribMedicTest, ItemChecksRefuseTheItemWithTheirTexts)
{
    // Lot L9 expires in 10 days but has 50 units, so the balance cannot be the reason for its
    // refusal.
    lote(db, 5, QStringLiteral("L9"), hoje().addDays(10), 50);
    TfrmDistribMedic* f = abre();
    preenche(f, QStringLiteral("10"));
    struct Caso {
        const char* nome;
        const char* medicamento;
        const char* quantidade;
        const char* lote;
        QDate validade;
        const char* dias;
        const char* texto;
    };
    // Apart from the fault under test, a row is meant to be acceptable. The expiry of L9 has to
    // match its stock row, or the lot would not be found at all; with 30 days asked for and 10
    // left, the refusal is about the expiry. In the row above the lot, 4 units are asked of the 3
    // in L1.
    const Caso casos[] = {
        {"zero", "5", "0", "L1", Validade1, "", "A quantidade digitada não pode ser Menor ou Igual a Zero ! Favor Corrija a quantidade"},
        {"comma", "5", "1,5", "L1", Validade1, "", "Favor digitar a quantidade sem ponto ou vírgula!"},
        {"unknown lot", "5", "1", "XX", Validade1, "", "Medicamento não localizado para este lote e validade!"},
        {"expires within the days", "5", "1", "L9", hoje().addDays(10), "30", "Medicamento vencido para esta quantidade de dias !"},
        {"above the lot", "5", "4", "L1", Validade1, "", "Saldo insuficiente!"},
        {"psychotropic", "6", "1", "C1", Validade1, "", "Médico e número da receita obrigatórios para medicamentos psicotrópicos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs->clear();
        f->edtCodMedic->setText(QString::fromLatin1(c.medicamento));
        // Leaving the code comes before typing the lot and expiry, so that nothing filled in by
        // this step can overwrite the values of the case.
        f->edtCodMedicExit();
        f->edtLote->setText(QString::fromLatin1(c.lote));
        f->edtDtValidade->setText(c.validade.toString(QStringLiteral("dd/MM/yyyy")));
        f->edtQuant->setText(QString::fromLatin1(c.quantidade));
        f->edtDias->setText(QString::fromLatin1(c.dias));
        f->btnMaisClick();
        EXPECT_EQ(dialogs->lastText().toStdString(), std::string(c.texto));
        EXPECT_EQ(f->cdsItens->RecordCount(), 0);
        // Empties the entry fields so that the next case does not inherit the days or the lot of
        // this one.
        f->LimpaEntradaItem();
    }
}

TEST_F(DistribMedicTest, TheSameLotTwiceIsSummedOnYesAndReplacedOnNo)
{
    TfrmDistribMedic* f = abre();
    preenche(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    // Yes sums: the old row goes (its own confirmation) and one row of 2 stays.
    dialogs->answerOk();   // "Medicamento já incluído."
    // The answers are used in the order they are queued: OK for the notice, Yes to sum, then Yes
    // to the removal of the old row. The new row holds 1 + 1 = 2.
    dialogs->answer(mbYes);
    dialogs->answer(mbYes);
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 1);
    EXPECT_EQ(f->cdsItens->FieldByName(QStringLiteral("QTD"))->AsInteger(), 2);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Medicamento já digitado nesta Distribuição. Quant=1")));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Confirmar exclusão de Medicamento Duplicado.")));
    // No replaces.
    dialogs->answerOk();
    dialogs->answer(mbNo);
    // Replacing removes the old row too, so it needs the same confirmation. The quantity becomes 3
    // and not 2 + 3 = 5, which the lot could not cover.
    dialogs->answer(mbYes);
    item(f, QStringLiteral("5"), QStringLiteral("3"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 1);
    EXPECT_EQ(f->cdsItens->FieldByName(QStringLiteral("QTD"))->AsInteger(), 3);
    // Cancel leaves it.
    dialogs->answerOk();
    // No third answer is queued here: cancelling removes no row, so there is no removal to
    // confirm.
    dialogs->answer(mbCancel);
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(f->cdsItens->FieldByName(QStringLiteral("QTD"))->AsInteger(), 3);
}

TEST_F(DistribMedicTest, TheEarliestValidLotFillsInUnlessTheUserChoosesTheLot)
{
    // L0 is created after the L1 of SetUp but expires sooner, in 2 months against 6, so picking it
    // proves that the order is by expiry and not by insertion.
    lote(db, 5, QStringLiteral("L0"), hoje().addMonths(2), 4);
    lote(db, 5, QStringLiteral("L8"), hoje().addMonths(9), 4);
    lote(db, 5, QStringLiteral("LV"), hoje().addDays(-1), 4);   // expired: never offered
    TfrmDistribMedic* f = abre();
    preenche(f, QStringLiteral("10"));
    f->edtCodMedic->setText(QStringLiteral("5"));
    f->edtCodMedicExit();
    f->edtLote->clear();
    f->edtValidadeEnter();
    // Three lots are counted, L0, L1 and L8; the expired LV is left out. The 4 checked below is
    // the balance of L0 alone, not the total of the medicine.
    EXPECT_EQ(f->lblQtdLote->text(), QStringLiteral("[3]"));
    EXPECT_EQ(f->edtLote->text(), QStringLiteral("L0"));
    EXPECT_EQ(f->edtEstoque->text(), QStringLiteral("4"));

    parametro(db, QStringLiteral("Selec_UltimoLote"), QStringLiteral("S"));
    // The window is already open, so its own copy of the setting is changed along with the
    // parameter.
    f->SelecUltimoLote = QStringLiteral("S");
    f->LimpaEntradaItem(true);
    f->edtValidadeEnter();
    EXPECT_EQ(f->lblQtdLote->text(), QStringLiteral("[3]"));
    // The lots are still counted, but none is filled in: the choice is left to the user.
    EXPECT_TRUE(f->edtLote->text().isEmpty());
}

TEST_F(DistribMedicTest, ALastWithdrawalWithinItsDaysIsWarnedAndTheUserGoesOn)
{
    // A withdrawal made 10 days ago and meant to last 30 is still running, so the new one is 20
    // days early. The warning quotes both figures.
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (50, 10, ?, 1)"), {hoje().addDays(-10)});
    db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, DIAS, EXC) VALUES (50, 5, ?, 'L1', 1, 30, 0)"),
               {Validade1});
    TfrmDistribMedic* f = abre();
    preenche(f, QStringLiteral("10"));
    dialogs->clear();
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O paciente já retirou este medicamento a 10 dias atrás! Dias de prazo: 30")});
    // The notice only informs: the item is added all the same, without an answer having been
    // queued.
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
}

TEST_F(DistribMedicTest, TheObservationOfASavedDispensingChangesAloneAndTheFaaLinkIsSaved)
{
    parametro(db, QStringLiteral("Exigir_Convenio_FAA"), QStringLiteral("S"));
    db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, NOME) VALUES (1, 'UNIMED')"));
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, CONVENIO_COD) VALUES (300, 10, ?, 1)"), {hoje()});
    TfrmDistribMedic* f = abre();
    // isVisibleTo tells whether the field would show once the window does, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(f->edtNroFAA->isVisibleTo(f));
    preenche(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    f->edtNroFAA->setText(QStringLiteral("300"));
    f->btnGravarClick();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM DISTRIB")).toLongLong();
    const auto faa = db.select(QStringLiteral("SELECT ATEND_COD, DISTRIB_COD FROM FAA_DISTRIB"));
    ASSERT_EQ(faa.size(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(faa[0][0].toLongLong(), 300);
    // The link must carry the key the document got in the same save, not a provisional one.
    EXPECT_EQ(faa[0][1].toLongLong(), cod);
    ASSERT_EQ(saldo(db, 5, QStringLiteral("L1")), 2);

    // Back on it: the FAA number shows, the items are locked, the observation saves alone.
    f->cdsDistrMedic->Cancel();
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), cod));
    EXPECT_EQ(f->edtNroFAA->text(), QStringLiteral("300"));
    EXPECT_FALSE(f->btnMais->isEnabled());
    f->cdsDistrMedic->Edit();
    f->cdsDistrMedic->SetValue(QStringLiteral("OBS"), QStringLiteral("retirou a filha"));
    EXPECT_TRUE(f->SalvaPendencias(false)) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT OBS FROM DISTRIB WHERE COD = ?"), {cod}).toString(),
              QStringLiteral("retirou a filha"));
    // Saving the observation must not run the stock movement again, so the balance stays at 3 - 1
    // = 2. The single link checked next shows that the FAA row is not written twice either.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 2);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM FAA_DISTRIB")).toInt(), 1);
}

TEST_F(DistribMedicTest, WithMipDispensingANurseMayDispenseOnlyMipMedicines)
{
    // Both parameters are set before opening, since the label of the professional already depends
    // on them. Without them the same nurse, code 21, is refused as soon as the field is left, as
    // another test here shows.
    parametro(db, QStringLiteral("Permite_distrib_MIPs"), QStringLiteral("S"));
    parametro(db, QStringLiteral("Medico_Distrib"), QStringLiteral("N"));
    TfrmDistribMedic* f = abre();
    EXPECT_EQ(f->lblServ->text(), QStringLiteral("Profissional"));
    preenche(f, QStringLiteral("10"));
    digita(f->dbedtCodServ, QStringLiteral("21"));
    f->dbedtCodServExit();
    EXPECT_EQ(f->edtNomeServ->text(), QStringLiteral("ENF NINA"));
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 1);
    f->btnGravarClick();
    EXPECT_EQ(distribuicoes(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();

    // A medicine that is not MIP, typed before the nurse, refuses the save.
    preenche(f, QStringLiteral("10"));
    // With no professional entered yet, the item is accepted. The combination becomes wrong only
    // when the nurse is added, which leaves it to the save to find.
    item(f, QStringLiteral("7"), QStringLiteral("1"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    digita(f->dbedtCodServ, QStringLiteral("21"));
    f->dbedtCodServExit();
    dialogs->clear();
    f->btnGravarClick();
    // Stops the test here if no dialog came up, because taking the last element of an empty list
    // is not allowed.
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Validação"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Verifique as informações abaixo: \r\n\r\n - Servidor informado não pode fazer "
                                                  "distribuição, pois não é um profissional médico e algum dos medicamentos "
                                                  "listados não é MIP"));
    // The one document left is the first, with the MIP medicine; the refused one added nothing.
    EXPECT_EQ(distribuicoes(), 1);
}

TEST_F(DistribMedicTest, AProfessionalWhoLeftShowsOnHisOldDispensingsOnly)
{
    db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (22, 'DR ANTIGO', 'N')"));
    // The speciality row stays active, so the refusal can come only from the ATIVO of the
    // employee's own record.
    db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (22, 1, 1, '225125', 'S')"));
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, MEDICO) VALUES (60, 10, ?, 1, 22)"), {hoje()});
    TfrmDistribMedic* f = abre();
    // A professional refused on a new dispensing is emptied, and the user is told why.
    const QString validacao = QStringLiteral("Verifique as informações abaixo: \r\n\r\n - ");
    // The first pair spells out its type so that the compiler can deduce the list; the others are
    // converted to it. Only the middle text carries the validation heading, the other two are
    // shown plain.
    for (const auto& [codigo, texto] :
         {std::pair<QString, QString>{QStringLiteral("22"), QStringLiteral("Profissional inativo, impossivel fazer a distribuição.")},
          {QStringLiteral("21"), validacao + QStringLiteral("Servidor não é um medico, impossivel fazer a distribuição")},
          {QStringLiteral("99"), QStringLiteral("Código do profissional inexistente ou não cadastrado!")}}) {
        SCOPED_TRACE(codigo.toStdString());
        digita(f->dbedtCodServ, codigo);
        dialogs->clear();
        f->dbedtCodServExit();
        EXPECT_TRUE(f->edtNomeServ->text().isEmpty());
        EXPECT_TRUE(f->dbedtCodServ->text().isEmpty());
        // The field itself has to be null. Emptying just the text on screen would let the refused
        // code be saved with the document.
        EXPECT_TRUE(f->cdsDistrMedic->FieldByName(QStringLiteral("MEDICO"))->IsNull());
        EXPECT_EQ(dialogs->texts(), QStringList{texto});
    }
    // The doctor is taken without a word.
    digita(f->dbedtCodServ, QStringLiteral("20"));
    dialogs->clear();
    f->dbedtCodServExit();
    EXPECT_EQ(f->edtNomeServ->text(), QStringLiteral("DR HOUSE"));
    EXPECT_TRUE(dialogs->texts().isEmpty());
    f->cdsDistrMedic->Cancel();
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), 60));
    // The name is still found for a document already saved, although the same professional was
    // refused above on a new one.
    EXPECT_EQ(f->edtNomeServ->text(), QStringLiteral("DR ANTIGO"));
}

TEST_F(DistribMedicTest, ARetroactiveDispensingIsRefusedWhenItsLotMovedLater)
{
    // Seeded for yesterday with lot L1. The document typed below is dated two days ago, so this
    // movement comes after it.
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (70, 10, ?, 1)"), {hoje().addDays(-1)});
    db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (70, 5, ?, 'L1', 1, 0)"),
               {Validade1});
    TfrmDistribMedic* f = abre();
    preenche(f, QStringLiteral("10"));
    f->cdsDistrMedic->SetValue(QStringLiteral("DATA"), hoje().addDays(-2));
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    // The item goes in despite the earlier date; the check against later movements is made by the
    // save.
    ASSERT_EQ(f->cdsItens->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                                  "lançamentos deste(s) medicamento(s) após a data informada."));
    EXPECT_EQ(distribuicoes(), 1);
    // Dated today it is never retroactive.
    f->cdsDistrMedic->Edit();
    // The refused document is still there with its item, so changing the date is enough to save
    // it, and the count goes from the 1 seeded row to 2.
    f->cdsDistrMedic->SetValue(QStringLiteral("DATA"), hoje());
    f->btnGravarClick();
    EXPECT_EQ(distribuicoes(), 2) << dialogs->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DistribMedicTest, APatientSavedInTheRegisterIsHandedBackToTheDispensing)
{
    TfrmDistribMedic* f = abre();
    // The call names only the origin and the patient's code, with no reference to the window. The
    // dispensing window therefore has to be open already, and the result is read from its dataset.
    TRet_Pac::RetornaPaciente(TRet_Pac::OrigemDistribuicao, QStringLiteral("10"));
    EXPECT_EQ(f->cdsDistrMedic->FieldByName(QStringLiteral("CODPA"))->AsString(), QStringLiteral("10"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
}

TEST_F(DistribMedicTest, ATypedWarehouseMustBeOneOfTheUsersWarehouses)
{
    // Warehouse 2 is registered, so its refusal is not about an unknown code but about user 5 not
    // having it among his own.
    db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'Posto')"));
    dmGeral->CodigoUsuario = QStringLiteral("5");
    TfrmDistribMedic* f = abre();
    preenche(f, QStringLiteral("10"));
    for (const auto& [codigo, nome, texto] :
         {std::tuple<QString, QString, QString>{QStringLiteral("2"), QString(),
                                                QStringLiteral("Código do almoxarifado inválido ou não cadatrado!")},
          {QStringLiteral("1"), QStringLiteral("Central"), QString()}}) {
        // Both cases start from an empty warehouse, so the code typed is a real change and the
        // name expected cannot be left over from the previous case.
        f->cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->Clear();
        f->dbedtCodAlmoxEnter();
        digita(f->dbedtCodAlmox, codigo);
        dialogs->clear();
        f->dbedtCodAlmoxExit();
        EXPECT_EQ(f->edtNomeAlmox->text(), nome);
        EXPECT_EQ(dialogs->lastText(), texto);
    }
}

TEST_F(DistribMedicTest, ThePatientSearchFillsThePatientOfTheDispensing)
{
    TfrmDistribMedic* f = abre();
    // The hook plays the user inside the search window: it is set before the click that opens the
    // window and runs while that click is still in progress.
    TfrmPesquisaPacientes::AoExibir = [](TfrmPesquisaPacientes& w) {
        w.edtValor->setText(QStringLiteral("MARIA"));
        w.btnConsultarClick();
        // The search result arrives through the event loop, so events are processed until the load
        // is complete. The limit of 60 seconds keeps a load that never ends from hanging the whole
        // run.
        const QDeadlineTimer limite(60000);
        while (!w.CargaCompleta() && !limite.hasExpired()) QCoreApplication::processEvents();
        w.grdPesqPacDblClick();
    };
    f->spbtnPesqPacClick();
    // The hook is static and outlives this test; left in place, it would also run for the next
    // search window opened.
    TfrmPesquisaPacientes::AoExibir = nullptr;
    EXPECT_EQ(f->dbedtCodPac->text(), QStringLiteral("10"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
}

TEST_F(DistribMedicTest, FirstAsksOnceToShowEveryDispensingAndAReadOnlyUserSeesTheLast)
{
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (80, 10, ?, 1)"), {hoje().addDays(-40)});
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (81, 10, ?, 1)"), {hoje()});
    TfrmDistribMedic* f = abre();
    ASSERT_EQ(f->cdsDistrMedic->State(), TDataSetState::dsInsert);
    // Yes brings in the whole history, so the first document becomes number 80, made 40 days ago,
    // and not 81 of today.
    dialogs->answer(mbYes);
    f->btnFirstClick();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Deseja mostrar TODOS lançamentos ?")));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("80"));
    // Asked only once.
    dialogs->clear();
    f->btnFirstClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // A user who may only read the window: no save, cancel or deletion, the last dispensing shown.
    form.reset();
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // The two lists are filled in step: the same position pairs the menu item's name with the
    // window it stands for. The permission row below has to use that same name to reach this
    // window.
    dmConexao->MenuNomes << QStringLiteral("SadasFennick1");
    dmConexao->MenuHints << QStringLiteral("[ALMOX]FrmDistribMedic");
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'SadasFennick1', 1)"));
    f = abre();
    EXPECT_TRUE(f->SomenteLeitura);
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    // Other users get a new document on opening; a read-only one must stay in browse mode, on the
    // last document.
    EXPECT_EQ(f->cdsDistrMedic->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("81"));
}

TEST_F(DistribMedicTest, APrescriptionTypeRegisteredMeanwhileIsOfferedWhenTheListIsEntered)
{
    TfrmDistribMedic* f = abre();
    // Reads the list afresh on each call, so the same lambda serves before and after the new type
    // is registered.
    const auto itens = [f] {
        QStringList l;
        for (int i = 0; i < f->cbxTpReceita->count(); ++i) l << f->cbxTpReceita->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("Simples"), QStringLiteral("Controlada")}));
    // Registered in its own window while this one stays open.
    db.execute(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, ORDEM, RECEITA) VALUES (3, 'Especial', 3, 'N')"));
    // Focus is first put on another field so that moving to the combo box counts as entering it,
    // which is what refreshes the list.
    f->dbedtNrReceita->setFocus(Qt::OtherFocusReason);
    f->cbxTpReceita->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("Simples"), QStringLiteral("Controlada"), QStringLiteral("Especial")}));
    // The type of the document stays chosen.
    EXPECT_EQ(f->cbxTpReceita->currentText(), QStringLiteral("Simples"));
    // Refilling the list must not disturb the field either, or merely entering the combo box would
    // change the document.
    EXPECT_EQ(f->cdsDistrMedic->FieldByName(QStringLiteral("TPRECEITA"))->AsString(), QStringLiteral("Simples"));
}
