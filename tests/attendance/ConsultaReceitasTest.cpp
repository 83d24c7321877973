// The prescriptions of a consultation: adding with its refusals, the C1
// limit, monthly duplicates, copies of an earlier prescription, the save;
// and their printing (the model matrix, the fixed layouts, the generator).
#include "ConsultaJanelaFixture.h"

#include "FakeReportGenerator.h"
#include "UFuncaoGeralDatas.h"
#include "ReportPreview.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class ConsultaReceitasTest : public ConsultaJanelaTest {};

// The names of the medicines that belong to one prescription. The dataset holds those of every
// prescription together, so rows are told apart by RECEITAMED_COD.
QStringList medicamentosDe(TClientDataSet* ds, qint64 receita)
{
    QStringList r;
    for (int i = 0; i < ds->RecordCount(); ++i)
        if (ds->RowValue(i, ds->FieldByName(QStringLiteral("RECEITAMED_COD"))->Index()).toLongLong() == receita)
            r << ds->RowValue(i, ds->FieldByName(QStringLiteral("NOMEABR"))->Index()).toString();
    return r;
}

} // namespace

// Walks through the entry fields first and the add buttons after. Refused additions must leave the
// datasets as they were, which the record counts check.
TEST_F(ConsultaReceitasTest, EditorChecksAndRefusals)
{
    abre();
    // Elaboration date: 7 days back passes, 8 is refused (the text stays).
    form->edtDtElab->setText(data(hoje.addDays(-7)));
    EXPECT_TRUE(form->edtDtElabExit());
    // The refused text is compared again below: the exit reports false but neither clears nor
    // corrects the field.
    form->edtDtElab->setText(data(hoje.addDays(-8)));
    EXPECT_FALSE(form->edtDtElabExit());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Elaboração não pode ser anterior a hoje"));
    EXPECT_EQ(form->edtDtElab->text(), data(hoje.addDays(-8)));
    // Validity and quantity: a message only, the value stays.
    struct Caso {
        QLineEdit* edit;
        QString valor, mensagem;
    };
    // Both sides of each limit: 180 days and 12 prescriptions pass, 181, 0 and 13 do not. An empty
    // message stands for a case that must show no dialog.
    const QList<Caso> casos = {{form->edtValidade, QStringLiteral("181"), QStringLiteral("Validade da receita zerada ou maior 180 dias")},
                               {form->edtValidade, QStringLiteral("0"), QStringLiteral("Validade da receita zerada ou maior 180 dias")},
                               {form->edtValidade, QStringLiteral("180"), QString()},
                               {form->edtQtdRec, QStringLiteral("13"), QStringLiteral("Quantidade de receitas zerada ou maior 12")},
                               {form->edtQtdRec, QStringLiteral("12"), QString()}};
    for (const Caso& c : casos) {
        // Without this the message of the case before would still be the last one, and an accepted
        // value would look refused.
        dialogs->clear();
        c.edit->setText(c.valor);
        if (c.edit == form->edtValidade) form->edtValidadeExit();
        else form->edtQtdRecExit();
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.valor.toStdString();
        EXPECT_EQ(c.edit->text(), c.valor);
    }
    // Empty fields take their defaults on entry.
    form->edtValidade->clear();
    // The field is emptied first, since the defaults checked below are those an empty field gets
    // when it is entered.
    form->edtValidadeEnter();
    form->edtQtdRec->clear();
    form->edtQtdRecEnter();
    form->edtDtElab->clear();
    form->edtDtElabEnter();
    form->edtDtRetir->clear();
    form->edtDtRetirEnter();
    EXPECT_EQ(form->edtValidade->text(), QStringLiteral("30"));
    EXPECT_EQ(form->edtQtdRec->text(), QStringLiteral("1"));
    EXPECT_EQ(form->edtDtRetir->text(), data(hoje));

    // A type that finds no row, a missing collection date, a repeated date.
    dialogs->clear();
    // No prescription type has the code 99. This refusal and the next leave the dataset empty.
    receita(99, hoje);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tipo de Receita não encontrado"));
    receita(1, QDate());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a Data de Retirada"));
    EXPECT_EQ(form->cdsReceita->RecordCount(), 0);
    // The repeat is judged by type and collection date together: the same type 30 days later and
    // another type on the same day are both accepted, so four calls leave three prescriptions.
    receita(1, hoje);
    receita(1, hoje);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Receita ja existente nesta Data de Retirada"));
    receita(1, hoje.addDays(30));
    receita(2, hoje);
    EXPECT_EQ(form->cdsReceita->RecordCount(), 3);
    EXPECT_EQ(form->cboxReceita->count(), 3);
    // The controlled prescription was added last yet comes first, so positions in this list do not
    // follow the order of entry. Choose items by their text, not by a fixed index.
    EXPECT_EQ(form->cboxReceita->itemText(0), QStringLiteral("CONTROLADA  Retirada.: ") + data(hoje));
    // A medicine needs a chosen prescription.
    dialogs->clear();
    // Adding a prescription may leave one chosen; -1 makes sure that none is.
    form->cboxReceita->setCurrentIndex(-1);
    medicamento(20);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione uma Receita"));
    escolheReceita(QStringLiteral("SIMPLES  Retirada.: ") + data(hoje));
    medicamento(99);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento não encontrado"));
    // An allergy of the patient: its message, nothing added.
    db.execute(QStringLiteral("INSERT INTO PACXALE (PAC, MED, EXC) VALUES (1, 20, 0)"));
    // The allergy was stored after the window opened, so the check has to see the table as it is
    // when the medicine is added.
    medicamento(20);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente possui ALERGIA a DIPIRONA"));
    // Covers all the refusals since the prescriptions were made: none chosen, an unknown code and
    // the allergy.
    EXPECT_EQ(form->cdsMedicam->RecordCount(), 0);
}

// The limit is counted for each prescription by itself, only for types of special control and only
// over medicines of list C1. Each part of the test would fail if one of these conditions were
// dropped.
TEST_F(ConsultaReceitasTest, AtMostThreeC1MedicinesOnASpecialControlPrescription)
{
    abre();
    receita(2, hoje);                    // special control
    receita(2, hoje.addDays(30));        // another one of the same consultation
    receita(1, hoje);                    // not special control
    // Two prescriptions share the type name, so the collection date is needed to pick one of them.
    escolheReceita(QStringLiteral("CONTROLADA  Retirada.: ") + data(hoje.addDays(30)));
    // Two C1 medicines here plus three on the other prescription make five in the consultation; a
    // count over the whole consultation would refuse too early.
    medicamento(10);
    medicamento(11);
    escolheReceita(QStringLiteral("CONTROLADA  Retirada.: ") + data(hoje));
    for (int cod : {10, 11, 12}) medicamento(cod);   // the other prescription's two do not count
    medicamento(20);                                 // not C1: accepted
    // From here on the number of messages is checked as well, so it has to start at zero.
    dialogs->clear();
    medicamento(13);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não é permitido inserir mais de 3 medicamentos do tipo C1 em receitas de controle especial."));
    EXPECT_EQ(form->edtCodMedRec->text(), QStringLiteral("13"));   // kept for another choice
    escolheReceita(QStringLiteral("SIMPLES"));
    // Four C1 medicines on one prescription pass because its type is not of special control.
    for (int cod : {10, 11, 12, 13}) medicamento(cod);
    // Two on the later controlled prescription, then 10, 11, 12 and 20 on today's, then four on
    // the simple one; the refused 13 is missing.
    EXPECT_EQ(form->cdsMedicam->RecordCount(), 2 + 4 + 4);
    // One message in all, the refusal of 13; the four additions after it were silent.
    EXPECT_EQ(dialogs->texts().size(), 1);
    // A medicine of the non-SUS register (the source of the last search):
    // its code goes into EXTRA_COD and it is never counted as C1.
    db.execute(QStringLiteral("INSERT INTO MEDIC_EXTRA (COD, NOME) VALUES (13, 'MANIPULADO')"));
    // Code 13 now means the row of MEDIC_EXTRA, not the C1 medicine refused above, although the
    // number is the same.
    form->OrigemMedicamento = QStringLiteral("X");
    escolheReceita(QStringLiteral("CONTROLADA  Retirada.: ") + data(hoje));
    // This prescription already holds its three C1 medicines, so acceptance shows that the limit
    // was not applied.
    medicamento(13);
    EXPECT_EQ(dialogs->texts().size(), 1);
    form->btnGravarClick();
    // An ASSERT, because the counts read from the tables below mean nothing if the save failed.
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATMEDICNOVO WHERE EXTRA_COD = 13 AND MEDIC_COD IS NULL")), 1);
    // The ten medicines counted before and the non-SUS one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATMEDICNOVO")), 11);
}

// Duplicates, copy and removal are first made in the window's datasets, and one save then has to
// write the final state: four prescriptions with one medicine each.
TEST_F(ConsultaReceitasTest, DuplicatesCopiesAndDeleteAreStoredByTheSave)
{
    // An earlier consultation of the patient with a prescription.
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO) "
                              "VALUES (90, 1, '2026-01-10', 1, 50, 'DOR', 'S')"));
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (5, 90, 'ANTIGA')"));
    db.execute(QStringLiteral("INSERT INTO RECEITAMED (COD, TPRECEITA_COD, VALID, DTELAB, DTRETIR, CONSULTA_COD, QTDREC) "
                              "VALUES (70, 1, 60, '2026-01-10', '2026-01-12', 5, 2)"));
    db.execute(QStringLiteral("INSERT INTO ATMEDICNOVO (RECEITAMED_COD, MEDIC_COD, POSO, QT, DIAS, CODAT, MEDICO) "
                              "VALUES (70, 20, '8/8h', 30, 10, 90, 50)"));
    // Makes the new codes predictable: the first prescription added gets 201 and the second 202,
    // which the Locate calls below rely on. They also stay clear of the stored 70.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_RECEITAMED RESTART WITH 200"));
    abre();
    EXPECT_TRUE(form->btnCopiar->isEnabled());
    // The 31st has no counterpart in February, so the first duplicate must move to an earlier day
    // and the second shows which day the count goes on from.
    const QDate jan31(hoje.year() + 1, 1, 31);
    // Quantity 3 counts the prescription itself, so duplicating it has two more to add.
    receita(1, jan31, QStringLiteral("3"));
    receita(2, jan31);
    escolheReceita(QStringLiteral("SIMPLES"));
    medicamento(20, QStringLiteral("10"), QStringLiteral("6/6h"));
    escolheReceita(QStringLiteral("CONTROLADA"));
    medicamento(10);
    // Duplicates of the simple prescription: two more, a month apart.
    form->cdsReceita->Locate(QStringLiteral("COD"), 201);
    // The answer is set before the click because the question is asked and answered while the
    // handler runs.
    dialogs->answer(mbYes);
    form->btnDuplicaReceitaClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Confirma a inclusão de mais 2 receita(s) ?")));
    // Duplicating again does nothing and asks nothing (QTDREC is 1 now).
    form->cdsReceita->Locate(QStringLiteral("COD"), 201);
    // Clearing the texts lets the check below prove that not even a question was shown.
    dialogs->clear();
    form->btnDuplicaReceitaClick();
    EXPECT_TRUE(dialogs->texts().isEmpty());
    // A copy of the earlier prescription keeps its dates.
    form->grdMedicDistribCellClick();
    dialogs->answer(mbYes);
    form->btnCopiarClick();
    // The question names the date of the 10th, not the collection date of the 12th.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Confirma a inclusão da receita selecionada de 10/01/2026  ?")));
    // The controlled prescription goes, with its medicine only.
    form->cdsReceita->Locate(QStringLiteral("COD"), 202);
    // The row to remove is the current one of cdsReceita, hence the Locate before it.
    dialogs->answer(mbYes);
    form->btnExclReceitaClick();
    // One medicine on 201, one on each of its two duplicates and one on the copy of 70; the
    // medicine of 202 left with it.
    EXPECT_EQ(form->cdsMedicam->RecordCount(), 4);

    dialogs->answer(mbYes);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso"))) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // New codes grow in order of creation, so the rows are the original, its two duplicates and
    // the copy. Prescription 202 would stand second if it had been stored.
    const auto r = db.select(QStringLiteral("SELECT COD, DTRETIR, QTDREC, DTELAB, VALID FROM RECEITAMED WHERE CONSULTA_COD = 10 ORDER BY COD"));
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0][1].toDate(), jan31);
    // Duplicating turned the original's quantity from 3 into 1, which is why a second click finds
    // nothing left to add.
    EXPECT_EQ(r[0][2].toInt(), 1);
    // The shortened day is carried on: 31 January gives 28 February and then 28 March, not 31
    // March.
    EXPECT_EQ(r[1][1].toDate(), QDate(jan31.year(), 2, 28));
    EXPECT_EQ(r[2][1].toDate(), QDate(jan31.year(), 3, 28));
    EXPECT_EQ(r[1][2].toInt(), 1);
    EXPECT_EQ(r[2][2].toInt(), 1);
    EXPECT_EQ(r[3][1].toDate(), QDate(2026, 1, 12));   // the copy
    EXPECT_EQ(r[3][3].toDate(), QDate(2026, 1, 10));
    // The source had quantity 2, but the copy starts at 1, while the validity of 60 days comes
    // over unchanged.
    EXPECT_EQ(r[3][2].toInt(), 1);
    EXPECT_EQ(r[3][4].toInt(), 60);
    const auto m = db.select(QStringLiteral("SELECT m.RECEITAMED_COD, m.MEDIC_COD, m.POSO, m.QT, m.CODAT, m.MEDICO FROM ATMEDICNOVO m "
                                            "JOIN RECEITAMED r ON r.COD = m.RECEITAMED_COD WHERE r.CONSULTA_COD = 10 "
                                            "ORDER BY m.RECEITAMED_COD"));
    // Ordered by prescription code like the query before, so the first row belongs to the original
    // and the last to the copy of 70.
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0][4].toLongLong(), 100);                // added by hand: the FAA and the professional
    EXPECT_EQ(m[0][5].toLongLong(), 50);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(m[i][1].toInt(), 20);
        EXPECT_EQ(m[i][4].toLongLong(), 0);              // copies carry 0
        EXPECT_EQ(m[i][5].toLongLong(), 0);
    }
    // The posology of prescription 70, which sets this row apart from the duplicates with their
    // 6/6h.
    EXPECT_EQ(m[3][2].toString(), QStringLiteral("8/8h"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RECEITAMED WHERE COD = 202")), 0);
}

// Two prescriptions have the same type name, so finding medicines by name would mix them. The test
// also follows a medicine of MEDIC_EXTRA through duplication and save.
TEST_F(ConsultaReceitasTest, DuplicatesCarryTheDuplicatedPrescriptionsOwnMedicinesNonSusIncluded)
{
    db.execute(QStringLiteral("INSERT INTO MEDIC_EXTRA (COD, NOME) VALUES (13, 'MANIPULADO')"));
    abre();
    // Two prescriptions of one type: the duplicates take the medicines of
    // the one duplicated, not those of its namesake.
    receita(1, hoje, QStringLiteral("2"));
    // The type is the same, so the date has to differ or the addition is refused. Forty days is
    // more than any month, so this date cannot meet that of the duplicate.
    receita(1, hoje.addDays(40));
    escolheReceita(QStringLiteral("SIMPLES  Retirada.: ") + data(hoje));
    medicamento(20, QStringLiteral("10"), QStringLiteral("6/6h"));
    form->OrigemMedicamento = QStringLiteral("X");
    medicamento(13, QStringLiteral("1"), QStringLiteral("uso externo"));
    // Back to the SUS register; otherwise code 10 below would be looked up in MEDIC_EXTRA, where
    // this test stores only 13.
    form->OrigemMedicamento = QStringLiteral("M");
    escolheReceita(QStringLiteral("SIMPLES  Retirada.: ") + data(hoje.addDays(40)));
    medicamento(10);
    // cboxRecAux runs parallel to the items of cboxReceita: the code at an index belongs to the
    // text at the same index.
    const qint64 origem = form->cboxRecAux[form->cboxReceita->findText(QStringLiteral("SIMPLES  Retirada.: ") + data(hoje))]
                              .toLongLong();
    // Duplicating works on the current row of the dataset, not on the item chosen in the list,
    // which is now the other prescription.
    ASSERT_TRUE(form->cdsReceita->Locate(QStringLiteral("COD"), origem));
    dialogs->answer(mbYes);
    form->btnDuplicaReceitaClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Confirma a inclusão de mais 1 receita(s) ?")));
    // The two entered by hand and one duplicate, as quantity 2 asks for one more.
    EXPECT_EQ(form->cboxReceita->count(), 3);

    dialogs->answer(mbYes);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    // The expected date comes from the month function itself; the shortening at the end of a month
    // is checked with fixed dates in the test before.
    const QDate mes = TFuncaoGeralDatas::MesSeguinte(hoje);
    // The collection date is enough to find the duplicate: the others are collected today and in
    // 40 days.
    const qint64 copia = db.selectValue(QStringLiteral("SELECT COD FROM RECEITAMED WHERE CONSULTA_COD = 10 AND DTRETIR = ?"),
                                        {mes})
                             .toLongLong();
    ASSERT_GT(copia, 0);
    const auto m = db.select(QStringLiteral("SELECT MEDIC_COD, EXTRA_COD, POSO FROM ATMEDICNOVO WHERE RECEITAMED_COD = ? "
                                            "ORDER BY POSO"),
                             {copia});
    // Medicines 20 and 13 but not 10, which belongs to the namesake. Ordering by posology puts
    // 6/6h before the text that begins with a letter.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0][0].toInt(), 20);
    EXPECT_TRUE(m[0][1].isNull());
    EXPECT_TRUE(m[1][0].isNull());   // the non-SUS medicine keeps its register's code
    EXPECT_EQ(m[1][1].toInt(), 13);
    EXPECT_EQ(m[1][2].toString(), QStringLiteral("uso externo"));
}

// First the refusals, which must neither print nor save, then the two models handed to the
// generator, which must save first because the generator receives only the code of a prescription.
TEST_F(ConsultaReceitasTest, PrintModelsAndTheirRefusals)
{
    // Both recorders exist before the window opens and collect what would go to the generator and
    // to the preview, so each test can count the calls.
    FakeReportGenerator gerador;
    RecordingReportOutput saida;
    abre();
    receita(7, hoje);
    form->btnImprRec_SimplClick();
    // Type 7 has no model either, so this message shows that a missing medicine is noticed before
    // a missing model.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhuma Receita ou Medicamento para esta Consulta"));
    medicamento(20);
    form->btnImprRec_SimplClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecionar Modelo para Receita SEM MODELO"));
    receita(2, hoje);
    escolheReceita(QStringLiteral("CONTROLADA"));
    medicamento(20);
    form->btnImprRec_SimplClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este botão não imprime este Modelo (CONTROLADA)"));
    receita(6, hoje);
    escolheReceita(QStringLiteral("GERADOR C"));
    medicamento(20);
    form->btnImprRec_SimplClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este botão não imprime este Modelo (GERADOR C)"));
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(gerador.conta(QStringLiteral("Imprimir")), 0);
    // Four refused clicks and still no stored consultation: the checks run before the save.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 0);

    // Model 6 on "Impr. Controlada": the consultation is saved first, the
    // same prescription stays chosen, the generator gets its code.
    const QString receitaGerador = form->cboxRecAux[form->cboxReceita->currentIndex()];
    form->btnImprRec_ContrClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    // All three prescriptions were stored, not only the one being printed.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RECEITAMED WHERE CONSULTA_COD = 10")), 3);
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    // Refers to an element of the recorded calls, so use it before the next click adds another
    // one.
    const auto& c = gerador.chamadas.back();
    EXPECT_EQ(c.tela, QStringLiteral("frmConsultaMedica"));
    EXPECT_EQ(c.controle, QStringLiteral("btnImprRec_Contr"));
    EXPECT_EQ(c.parametros, QStringList{QStringLiteral("CODIGO")});
    // The only value passed is the prescription's code, compared as text because cboxRecAux holds
    // text.
    EXPECT_EQ(c.valores.value(0).toString(), receitaGerador);
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("10"));
    EXPECT_EQ(form->cboxRecAux[form->cboxReceita->currentIndex()], receitaGerador);
    EXPECT_EQ(form->pgctrlConsulta->currentWidget(), form->tbshtReceitas);

    // The stored consultation: a new model 5 prescription is saved before
    // "Impr. Simples" hands its code to the generator.
    receita(5, hoje);
    escolheReceita(QStringLiteral("GERADOR S"));
    medicamento(10);
    const QString receita5 = form->cboxRecAux[form->cboxReceita->currentIndex()];
    // The message of the first save would otherwise satisfy the check for the second.
    dialogs->clear();
    form->btnImprRec_SimplClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    // The medicine is already in the table, so the generator can read it by the code it was given.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATMEDICNOVO WHERE RECEITAMED_COD = ?"), {receita5.toLongLong()}), 1);
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 2);
    EXPECT_EQ(gerador.chamadas.back().controle, QStringLiteral("btnImprRec_Simpl"));
    EXPECT_EQ(gerador.chamadas.back().valores.value(0).toString(), receita5);
    // Its popup lists the generator's documents of "Comprovante".
    Q_EMIT form->btnImprRec_Simpl->customContextMenuRequested(QPoint());
    // Opening the menu is recorded as a call of its own, which makes it the last one here.
    EXPECT_EQ(gerador.chamadas.back().categoria, QStringLiteral("Comprovante"));
    EXPECT_EQ(gerador.chamadas.back().popup, form->popupRec_Simpl);
}

// Reads the text of the previewed pages. Each prescription holds a different medicine, so its name
// tells which prescription was printed.
TEST_F(ConsultaReceitasTest, FixedLayoutsPrintThePrescriptionShown)
{
    RecordingReportOutput saida;
    // Works whether or not the fixture already stored unit 1. The number is kept as plain digits,
    // and the controlled layout must print it with its punctuation.
    db.execute(QStringLiteral("UPDATE OR INSERT INTO UPS (COD, RAZAO, CPFCNPJ, NUM) VALUES (1, 'UBS', '12345678000199', '10') MATCHING (COD)"));
    abre();
    receita(1, hoje);
    receita(1, hoje.addDays(30));
    escolheReceita(QStringLiteral("SIMPLES  Retirada.: ") + data(hoje));
    medicamento(20, QStringLiteral("30"), QStringLiteral("8/8h"));
    escolheReceita(QStringLiteral("SIMPLES  Retirada.: ") + data(hoje.addDays(30)));
    // The prescription chosen last is the one to print: DIAZEPAM, code 10, must appear, and
    // DIPIRONA, code 20 of the other one, must not.
    medicamento(10, QStringLiteral("20"), QStringLiteral("à noite"));
    form->btnImprRec_SimplClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString simples = saida.lastPreviewed()->pageText(0);
    EXPECT_TRUE(simples.contains(QStringLiteral("DIAZEPAM"))) << simples.toStdString();
    EXPECT_FALSE(simples.contains(QStringLiteral("DIPIRONA")));
    EXPECT_TRUE(simples.contains(QStringLiteral("ANA DA SILVA LIMA")));
    EXPECT_TRUE(simples.contains(QStringLiteral("DR PAULO")));

    // Special control: two copies, validity 90 reads "3 meses", no
    // collection line without a date.
    receita(2, hoje, QStringLiteral("1"), QStringLiteral("90"));
    escolheReceita(QStringLiteral("CONTROLADA"));
    // The collection date is removed in the dataset itself, because adding a prescription without
    // one is refused.
    form->cdsReceita->Edit();
    form->cdsReceita->SetValue(QStringLiteral("DTRETIR"), QVariant());
    form->cdsReceita->Post();
    medicamento(12, QStringLiteral("30"), QStringLiteral("1 cp ao dia"));
    form->btnImprRec_ContrClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    const QString controlada = saida.lastPreviewed()->pageText(0);
    // Both copies stand on the first page, so whatever belongs to a copy is expected twice in its
    // text.
    EXPECT_EQ(controlada.count(QStringLiteral("RECEITUÁRIO CONTROLE ESPECIAL")), 2) << controlada.toStdString();
    EXPECT_TRUE(controlada.contains(QStringLiteral("1a Via Farmácia")));
    EXPECT_TRUE(controlada.contains(QStringLiteral("2a Via Paciente")));
    EXPECT_EQ(controlada.count(QStringLiteral("SERTRALINA")), 2);
    // 90 days at 30 to the month.
    EXPECT_EQ(controlada.count(QStringLiteral("com medicamentos para serem usados por 3 meses")), 2);
    EXPECT_EQ(controlada.count(QStringLiteral("CREMERS 12345")), 2);
    EXPECT_FALSE(controlada.contains(QStringLiteral("Para retirada no posto")));
    EXPECT_TRUE(controlada.contains(QStringLiteral("CNPJ.: 12.345.678/0001-99")));
}

// Every model against both buttons: a button of kind k prints models k and
// k + 4 only; a model that is not a number counts as none.
TEST_F(ConsultaReceitasTest, EachButtonPrintsItsOwnModelsOnly)
{
    FakeReportGenerator gerador;
    RecordingReportOutput saida;
    // Two models the fixture's types do not cover: a number that neither button prints and a
    // letter.
    db.execute(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, CONTROLE_ESPECIAL, MODELO) VALUES (8, 'MODELO TRES', 'N', '3')"));
    db.execute(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, CONTROLE_ESPECIAL, MODELO) VALUES (9, 'MODELO LETRA', 'N', 'A')"));
    abre();
    const QList<QPair<int, QString>> tipos = {{1, QStringLiteral("SIMPLES")},     {2, QStringLiteral("CONTROLADA")},
                                              {5, QStringLiteral("GERADOR S")},   {6, QStringLiteral("GERADOR C")},
                                              {7, QStringLiteral("SEM MODELO")},  {8, QStringLiteral("MODELO TRES")},
                                              {9, QStringLiteral("MODELO LETRA")}};
    // Each type gets a prescription with a medicine, so no case below can end in the message about
    // an empty one.
    for (const auto& [tipo, nome] : tipos) {
        receita(tipo, hoje);
        // Adding the word after the type name makes the search cover the whole name and not only
        // its beginning.
        escolheReceita(nome + QStringLiteral("  Retirada"));
        medicamento(20);
    }
    ASSERT_EQ(form->cdsMedicam->RecordCount(), tipos.size());

    // Names for the four ways to print. The brackets keep them apart from dialog texts, so one
    // string can hold any outcome.
    const QString simples = QStringLiteral("[simples]"), controlada = QStringLiteral("[controlada]"),
                  geradorS = QStringLiteral("[gerador btnImprRec_Simpl]"), geradorC = QStringLiteral("[gerador btnImprRec_Contr]");
    const auto recusa = [](const char* nome) {
        return QStringLiteral("Este botão não imprime este Modelo (%1)").arg(QLatin1String(nome));
    };
    const auto semModelo = [](const char* nome) { return QStringLiteral("Selecionar Modelo para Receita ") + QLatin1String(nome); };
    // Seven types against two buttons. Button 1 prints models 1 and 5, button 2 models 2 and 6.
    // Model 3 is a valid number and so is refused by name, while the letter A gets the same
    // message as no model at all.
    const struct {
        const char* nome;
        int botao;
        QString esperado;
    } casos[] = {{"SIMPLES", 1, simples},
                 {"SIMPLES", 2, recusa("SIMPLES")},
                 {"CONTROLADA", 1, recusa("CONTROLADA")},
                 {"CONTROLADA", 2, controlada},
                 {"GERADOR S", 1, geradorS},
                 {"GERADOR S", 2, recusa("GERADOR S")},
                 {"GERADOR C", 1, recusa("GERADOR C")},
                 {"GERADOR C", 2, geradorC},
                 {"SEM MODELO", 1, semModelo("SEM MODELO")},
                 {"SEM MODELO", 2, semModelo("SEM MODELO")},
                 {"MODELO TRES", 1, recusa("MODELO TRES")},
                 {"MODELO TRES", 2, recusa("MODELO TRES")},
                 {"MODELO LETRA", 1, semModelo("MODELO LETRA")},
                 {"MODELO LETRA", 2, semModelo("MODELO LETRA")}};
    for (const auto& c : casos) {
        // All cases share the same checks, so a failure needs the type and the button to be
        // identified.
        SCOPED_TRACE(std::string(c.nome) + " / " + std::to_string(c.botao));
        escolheReceita(QLatin1String(c.nome) + QStringLiteral("  Retirada"));
        // Hides the fixture's function of the same name until the end of the loop body.
        const QString receita = form->cboxRecAux[form->cboxReceita->currentIndex()];
        // The recorders keep the calls of earlier cases, so only growth since this point counts as
        // this case's print.
        const size_t previas = saida.previewed.size();
        const int impressoes = gerador.conta(QStringLiteral("Imprimir"));
        dialogs->clear();
        if (c.botao == 1) form->btnImprRec_SimplClick();
        else form->btnImprRec_ContrClick();
        QString obtido;
        if (saida.previewed.size() > previas) {
            // Both fixed layouts reach the same preview; only the heading of the special-control
            // sheet tells them apart.
            obtido = saida.lastPreviewed()->pageText(0).contains(QStringLiteral("RECEITUÁRIO CONTROLE ESPECIAL")) ? controlada
                                                                                                                  : simples;
        } else if (gerador.conta(QStringLiteral("Imprimir")) > impressoes) {
            obtido = QStringLiteral("[gerador %1]").arg(gerador.chamadas.back().controle);
            EXPECT_EQ(gerador.chamadas.back().valores.value(0).toString(), receita);
        } else {
            // Read only when nothing was printed, because a print that saves first leaves the
            // message of the save as the last text.
            obtido = dialogs->lastText();
        }
        EXPECT_EQ(obtido, c.esperado);
        // Nothing else printed, whatever the outcome.
        EXPECT_LE(saida.previewed.size(), previas + 1);
        EXPECT_LE(gerador.conta(QStringLiteral("Imprimir")), impressoes + 1);
        // The limits above still allow one preview and one generator call together; this line
        // excludes that.
        EXPECT_FALSE(saida.previewed.size() > previas && gerador.conta(QStringLiteral("Imprimir")) > impressoes);
    }
}

// A copy of an earlier prescription takes every medicine of it, those of
// the non-SUS register with their own code; an empty or impossible
// elaboration date is refused before anything is added.
TEST_F(ConsultaReceitasTest, CopiesCarryNonSusMedicinesAndElaborationDateIsRequired)
{
    db.execute(QStringLiteral("INSERT INTO MEDIC_EXTRA (COD, NOME) VALUES (13, 'MANIPULADO')"));
    abre();
    EXPECT_FALSE(form->btnCopiar->isEnabled());   // no prescription in other consultations

    // The second date does not exist in the calendar and must be treated like an empty field.
    const QList<QPair<QString, QString>> datas = {{QString(), QStringLiteral("Informe a Data de Elaboração")},
                                                  {QStringLiteral("31/02/2026"), QStringLiteral("Informe a Data de Elaboração")}};
    for (const auto& [elab, msg] : datas) {
        dialogs->clear();
        // The fields are filled one by one here so that an unusable elaboration date reaches the
        // add button.
        form->edtTpRec->setText(QStringLiteral("1"));
        form->edtDtElab->setText(elab);
        form->edtDtRetir->setText(data(hoje));
        form->btnInclReceitaClick();
        EXPECT_EQ(dialogs->lastText(), msg) << elab.toStdString();
        EXPECT_EQ(form->cdsReceita->RecordCount(), 0);
    }

    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO) "
                              "VALUES (90, 1, '2026-01-10', 1, 50, 'DOR', 'S')"));
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (5, 90, 'ANTIGA')"));
    db.execute(QStringLiteral("INSERT INTO RECEITAMED (COD, TPRECEITA_COD, VALID, DTELAB, DTRETIR, CONSULTA_COD, QTDREC) "
                              "VALUES (70, 1, 60, '2026-01-10', '2026-01-12', 5, 1)"));
    db.execute(QStringLiteral("INSERT INTO ATMEDICNOVO (RECEITAMED_COD, MEDIC_COD, POSO, QT, DIAS, CODAT, MEDICO) "
                              "VALUES (70, 20, '8/8h', 30, 10, 90, 50)"));
    // The second medicine has only a code of the non-SUS register; MEDIC_COD stays null.
    db.execute(QStringLiteral("INSERT INTO ATMEDICNOVO (RECEITAMED_COD, EXTRA_COD, POSO, QT, DIAS, CODAT, MEDICO) "
                              "VALUES (70, 13, 'uso externo', 1, 5, 90, 50)"));
    // The earlier prescription was stored after the window had loaded its list, so the list must
    // be read again before the button can become enabled.
    form->CarregaReceitasAnteriores();
    ASSERT_TRUE(form->btnCopiar->isEnabled());
    EXPECT_EQ(form->cdsMedicAnter->RecordCount(), 2);
    dialogs->answer(mbYes);
    form->btnCopiarClick();
    ASSERT_EQ(form->cboxReceita->count(), 1);
    // The copy is the only prescription, so its code is at index 0.
    EXPECT_EQ(medicamentosDe(form->cdsMedicam, form->cboxRecAux[0].toLongLong()).size(), 2);

    dialogs->answer(mbYes);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    const auto m = db.select(QStringLiteral("SELECT m.MEDIC_COD, m.EXTRA_COD, m.POSO, m.QT, m.DIAS, m.CODAT, m.MEDICO FROM ATMEDICNOVO m "
                                            "JOIN RECEITAMED r ON r.COD = m.RECEITAMED_COD WHERE r.CONSULTA_COD = 10 "
                                            "ORDER BY m.POSO"));
    // The posology gives the order: 8/8h is the SUS medicine, the text beginning with a letter the
    // other.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0][0].toInt(), 20);
    EXPECT_TRUE(m[0][1].isNull());
    EXPECT_TRUE(m[1][0].isNull());
    EXPECT_EQ(m[1][1].toInt(), 13);
    EXPECT_EQ(m[1][2].toString(), QStringLiteral("uso externo"));
    // The number of days comes from the source row, too.
    EXPECT_EQ(m[1][4].toInt(), 5);
    for (const auto& l : m) {
        // The source rows carry 90 and 50 here; a copy takes over neither the attendance nor the
        // professional.
        EXPECT_EQ(l[5].toLongLong(), 0);
        EXPECT_EQ(l[6].toLongLong(), 0);
    }
}

// Seeds one earlier prescription with four kinds of medicine, copies it and compares TPSUBSTANCIA
// row by row in the dataset, without saving.
TEST_F(ConsultaReceitasTest, CopiesTakeTheControlListOfTheirSusMedicineOnly)
{
    // The copied medicines keep the control list (C1 and the like) of the SUS
    // register; a non-SUS medicine takes none, even with a SUS code beside it.
    db.execute(QStringLiteral("INSERT INTO MEDIC_EXTRA (COD, NOME) VALUES (13, 'MANIPULADO')"));
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO) "
                              "VALUES (90, 1, '2026-01-10', 1, 50, 'DOR', 'S')"));
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (5, 90, 'ANTIGA')"));
    db.execute(QStringLiteral("INSERT INTO RECEITAMED (COD, TPRECEITA_COD, VALID, DTELAB, DTRETIR, CONSULTA_COD, QTDREC) "
                              "VALUES (70, 2, 60, '2026-01-10', '2026-01-12', 5, 1)"));
    struct Caso {
        QVariant sus, extra;
        const char* posologia;
        QVariant lista;
    };
    // In the last case both codes are 13. The SUS medicine 13 is on list C1, so a list found there
    // would show that the SUS code was used although the row is non-SUS.
    const QList<Caso> casos = {{10, QVariant(), "diazepam", QStringLiteral("C1")},
                               {20, QVariant(), "dipirona", QVariant()},
                               {QVariant(), 13, "manipulado", QVariant()},
                               {13, 13, "manipulado com codigo sus", QVariant()}};
    // The posology differs in each case and is copied unchanged, so it serves below as the key to
    // the copied row. An empty QVariant is stored as NULL.
    for (const Caso& c : casos)
        db.execute(QStringLiteral("INSERT INTO ATMEDICNOVO (RECEITAMED_COD, MEDIC_COD, EXTRA_COD, POSO, QT, DIAS, CODAT, MEDICO) "
                                  "VALUES (70, ?, ?, ?, 1, 5, 90, 50)"),
                   {c.sus, c.extra, QString::fromLatin1(c.posologia)});
    abre();
    ASSERT_TRUE(form->btnCopiar->isEnabled());
    dialogs->answer(mbYes);
    form->btnCopiarClick();
    ASSERT_EQ(form->cboxReceita->count(), 1);
    const qint64 copia = form->cboxRecAux[0].toLongLong();
    TClientDataSet* m = form->cdsMedicam;
    // RowValue takes a column position, so the positions are looked up once before the loops.
    const int cRec = m->FieldByName(QStringLiteral("RECEITAMED_COD"))->Index();
    const int cPoso = m->FieldByName(QStringLiteral("POSO"))->Index();
    const int cLista = m->FieldByName(QStringLiteral("TPSUBSTANCIA"))->Index();
    for (const Caso& c : casos) {
        int linha = -1;
        for (int i = 0; i < m->RecordCount() && linha < 0; ++i)
            if (m->RowValue(i, cRec).toLongLong() == copia && m->RowValue(i, cPoso).toString() == QLatin1String(c.posologia))
                linha = i;
        // Stops the test before the next line could read row -1.
        ASSERT_GE(linha, 0) << c.posologia;
        const QVariant lista = m->RowValue(linha, cLista);
        // Null and empty text both count as no list.
        if (c.lista.isNull()) EXPECT_TRUE(lista.isNull() || lista.toString().isEmpty()) << c.posologia;
        else EXPECT_EQ(lista.toString().trimmed(), c.lista.toString()) << c.posologia;
    }
}

// The chosen prescription is judged by its own medicines: an empty one of a
// type without a model prints nothing, whatever the other prescription is.
TEST_F(ConsultaReceitasTest, AnEmptyPrescriptionIsNotPrintedUnderAnotherOnesModel)
{
    RecordingReportOutput saida;
    abre();
    receita(2, hoje);
    escolheReceita(QStringLiteral("CONTROLADA"));
    medicamento(12);
    // This prescription gets no medicine on purpose, while the controlled one has both a medicine
    // and a model. Judging by the dataset as a whole would find something to print.
    receita(7, hoje);
    escolheReceita(QStringLiteral("SEM MODELO"));
    for (int botao : {1, 2}) {
        SCOPED_TRACE(botao);
        dialogs->clear();
        if (botao == 1) form->btnImprRec_SimplClick();
        else form->btnImprRec_ContrClick();
        // The message must be the one about missing medicines and not the one about the missing
        // model, with either button.
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhuma Receita ou Medicamento para esta Consulta"));
    }
    EXPECT_TRUE(saida.previewed.empty());
    // The other prescription still prints.
    escolheReceita(QStringLiteral("CONTROLADA"));
    form->btnImprRec_ContrClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    // Twice, once for each copy on the sheet.
    EXPECT_EQ(saida.lastPreviewed()->pageText(0).count(QStringLiteral("SERTRALINA")), 2);
}

// The special-control sheet keeps its signature blocks on the one sheet
// with up to six medicines.
TEST_F(ConsultaReceitasTest, SpecialControlSheetHoldsSixMedicines)
{
    RecordingReportOutput saida;
    abre();
    receita(2, hoje);
    escolheReceita(QStringLiteral("CONTROLADA"));
    // Three C1 medicines are the most this type accepts, so only DIPIRONA, code 20, can be added
    // to reach the larger total.
    for (int cod : {10, 11, 12, 20}) medicamento(cod);
    // The second round goes on with the same prescription and adds two more medicines to the four.
    for (int total : {4, 6}) {
        SCOPED_TRACE(total);
        while (form->cdsMedicam->RecordCount() < total) medicamento(20);
        form->btnImprRec_ContrClick();
        // Checked before the document is used, as the lines below would read through an empty
        // pointer.
        ASSERT_TRUE(saida.lastPreviewed());
        const auto doc = saida.lastPreviewed();
        EXPECT_EQ(doc->pageCount(), 1);
        const QString pagina = doc->pageText(0);
        // One signature block for each copy; a block pushed to another page would be missing from
        // this text.
        EXPECT_EQ(pagina.count(QStringLiteral("Assinatura do Farmacêutico")), 2) << pagina.toStdString();
        EXPECT_EQ(pagina.count(QStringLiteral("Data  ____ / ____ /  20____")), 2);
        // Three of the total are other medicines and each copy repeats the rest: a total of 4
        // gives 2, a total of 6 gives 6.
        EXPECT_EQ(pagina.count(QStringLiteral("DIPIRONA")), 2 * (total - 3));
    }
}
