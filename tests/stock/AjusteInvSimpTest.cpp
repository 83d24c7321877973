// Simplified count: the counted lots become one exclusion and one inclusion
// adjustment, balances moved by the differences, all in one transaction.
#include "AjusteFixture.h"
#include "FalhaComando.h"

#include "UAjusteInvSimp.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>

using namespace Inventario;

namespace {

// Drives the simplified count window through its own handlers on a seeded database, then reads the
// balances and the MVESTOQUE and MVESTOQUE2 rows back. Each test opens a window with abre, opens
// the day, counts lots with conta and, where it saves, clicks the adjust button. The day must be
// open before a lot is counted. Replies to dialogs are queued before the action that asks for them
// and are used in that order. The expected differences all rest on the balances seeded in SetUp.
const QDate Validade = QDate(2030, 6, 30);

class AjusteInvSimpTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        Farmacia::sessao();
        cria(db);
        // The last number is the balance the counts are compared with: lot A holds 12, so counting
        // 9 gives a difference of -3. Changing a balance here changes the expected values in the
        // tests.
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("A"), Validade, 12);
        saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("B"), Validade, 10);
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("C"), Validade, 7);
        saldo(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G"), Validade, 4);
    }
    void TearDown() override
    {
        // The window goes before the base tears down. Left to the member's destructor, it would
        // outlive TearDown.
        form.reset();
        ShellTest::TearDown();
    }
    // T picks the medicine or the material window. Both are held through the common base, so the
    // helpers below work on either one.
    template <class T>
    void abre()
    {
        form = std::make_unique<T>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        // This text ends up in MVESTOQUE.OBS, where the first test reads it back.
        form->edtObs->setText(QStringLiteral("Recontagem"));
    }
    // Opens the day, declining the count sheet.
    void abreDia()
    {
        // The reply is queued first because the exit handler asks its question while it is still
        // running.
        dialogs->answer(mbNo);
        form->edtDataExit();
        ASSERT_TRUE(form->DiaAberto()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    }
    // Types one counted lot the way the window expects it, item code first. contado is the counted
    // total, not the difference. The validity is fixed to Validade, so only lots seeded with that
    // date can be matched. This member hides Inventario::conta, which is why the tests write the
    // namespace when they count rows.
    void conta(int item, const QString& lote, int contado)
    {
        form->edtCodItem->setText(QString::number(item));
        // setText moves no focus, so the exit handler is called by hand.
        form->edtCodItemExit();
        form->edtValidade->setText(dataTexto(Validade));
        form->edtLote->setText(lote);
        form->edtNova->setText(QString::number(contado));
        form->btnMaisClick();
    }
    std::unique_ptr<TFrmAjusteInvSimp> form;
};

} // namespace

TEST_F(AjusteInvSimpTest, CountsBecomeOneExclusionAndOneInclusion)
{
    abre<TFrmAjusteInvSimpMed>();
    abreDia();
    // One count below the balance, one above and one equal: 9 - 12 = -3, 15 - 10 = 5 and 7 - 7 =
    // 0.
    conta(5, QStringLiteral("A"), 9);
    conta(6, QStringLiteral("B"), 15);
    conta(5, QStringLiteral("C"), 7);
    ASSERT_EQ(form->cdsAjSimpl->RecordCount(), 3);
    // Locate also moves to the row of lot C, which the next check reads.
    EXPECT_TRUE(form->cdsAjSimpl->Locate(QStringLiteral("LOTE"), QStringLiteral("C")));
    EXPECT_EQ(form->cdsAjSimpl->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Sem Alteração"));
    form->BtnAjustarClick();
    EXPECT_EQ(Inventario::qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("A")).toInt(), 9);
    EXPECT_EQ(Inventario::qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("B")).toInt(), 15);
    EXPECT_EQ(Inventario::qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("C")).toInt(), 7);
    const auto docs = db.select(QStringLiteral("SELECT m.TIPOOP, m.TIPOEST, m.OBS, i.CODPECA, i.QUANT, i.QTDORIG, i.DESCRICAO, i.IP "
                                               "FROM MVESTOQUE m JOIN MVESTOQUE2 i ON i.CODMV = m.COD ORDER BY m.COD"));
    // The join gives one row per item, so two rows mean one item in each adjustment and none for
    // the unchanged lot C.
    ASSERT_EQ(docs.size(), 2);
    // TIPOOP 0 is the exclusion. QUANT holds the size of the difference without a sign, 3, and
    // QTDORIG the balance before it, 12.
    EXPECT_EQ(docs[0], (QVariantList{0, 1, QStringLiteral("Recontagem"), 5, 3, 12, QStringLiteral("12 menos 3 ficou 9"), QString()}));
    EXPECT_EQ(docs[1], (QVariantList{1, 1, QStringLiteral("Recontagem"), 6, 5, 10, QStringLiteral("10 mais 5 ficou 15"), QString()}));
    // actGravar is left alone here and the save closes the day. The material test checks it and
    // the day stays open.
    EXPECT_FALSE(form->DiaAberto());

    // The day opened again shows what was saved, and saving it writes nothing.
    form->edtObs->setText(QStringLiteral("Recontagem"));
    dialogs->answer(mbYes);   // continue the day that has adjustments
    abreDia();
    // Two lines, not three: lot C had no difference, so nothing of it was saved to be read back.
    ASSERT_EQ(form->cdsAjSimpl->RecordCount(), 2);
    ASSERT_TRUE(form->cdsAjSimpl->Locate(QStringLiteral("LOTE"), QStringLiteral("A")));
    EXPECT_EQ(form->cdsAjSimpl->FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("G"));
    EXPECT_EQ(form->cdsAjSimpl->FieldByName(QStringLiteral("NOVA"))->AsInteger(), 9);
    EXPECT_EQ(form->cdsAjSimpl->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Diminuiu: 3"));
    // Counted again on the same day: the new line starts from the adjusted balance.
    dialogs->answer(mbOK);    // "Medicamento já incluído."
    dialogs->answer(mbYes);
    conta(5, QStringLiteral("A"), 8);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Medicamento já digitado nesta Data. Incluir tambem ?")));
    form->BtnAjustarClick();
    EXPECT_EQ(Inventario::qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("A")).toInt(), 8);
    // Two adjustments from the first save and one for lot A going from 9 to 8. The lines read back
    // as saved add none.
    EXPECT_EQ(Inventario::conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 3);
}

TEST_F(AjusteInvSimpTest, AFailedSaveLeavesNothingAndKeepsTheCount)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha forcada'"));
    // Only medicine 6 is refused, so the update of medicine 5 is valid by itself. Lot A still at
    // 12 shows that its count of 9 was not kept on its own.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR ESTMED BEFORE UPDATE AS BEGIN "
                              "IF (NEW.COD = 6) THEN EXCEPTION E_TESTE; END"));
    abre<TFrmAjusteInvSimpMed>();
    abreDia();
    conta(5, QStringLiteral("A"), 9);
    conta(6, QStringLiteral("B"), 15);
    form->BtnAjustarClick();
    // Guards the index below: the database error is the last dialog but one, and the general
    // message comes after it.
    ASSERT_GE(dialogs->shown.size(), 2);
    EsperaFalhaDeComando(dialogs->shown.at(dialogs->shown.size() - 2).text, QStringLiteral("falha forcada"),
                         {QStringLiteral("update ESTMED set QT"), QStringLiteral("TG_TESTE")});
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Houve um erro ao gravar o registro. Chame o suporte."));
    EXPECT_EQ(Inventario::conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 0);
    EXPECT_EQ(Inventario::conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE2")), 0);
    EXPECT_EQ(Inventario::qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("A")).toInt(), 12);
    // The day and both lines survive the failure, so the count does not have to be typed again.
    ASSERT_TRUE(form->DiaAberto());
    EXPECT_EQ(form->cdsAjSimpl->RecordCount(), 2);
}

TEST_F(AjusteInvSimpTest, CountChecksAndTheCountSheet)
{
    abre<TFrmAjusteInvSimpMed>();
    // The recorder has to exist before the exit handler runs, as the sheet is printed from there.
    // abreDia is not used because it declines the sheet.
    RecordingReportOutput saida;
    dialogs->answer(mbYes);   // print the count sheet
    dialogs->answer(mbNo);    // every lot, not only the expired ones
    form->edtDataExit();
    ASSERT_TRUE(form->DiaAberto());
    ASSERT_TRUE(saida.lastPreviewed());
    const QString folha = saida.lastPreviewed()->pageText(0);
    EXPECT_TRUE(folha.contains(QStringLiteral("Contagem de Medicamentos")));
    EXPECT_TRUE(folha.contains(QStringLiteral("CLONAZEPAM")));
    // Medicine 5 has no lot of this name, so the line is refused. The single record checked at the
    // end confirms that it was not added.
    conta(5, QStringLiteral("NAOHA"), 3);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido realizar implantações de medicamentos novos neste formulario, "
                                                  "use o formulario de implantação."));
    conta(5, QStringLiteral("A"), 10);
    dialogs->answer(mbOK);    // "Medicamento já incluído."
    dialogs->answer(mbYes);   // replace the 10
    dialogs->answer(mbYes);   // delete it
    conta(5, QStringLiteral("A"), 11);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Medicamento já digitado neste Ajuste. Excluir 10 anterior ?")));
    ASSERT_EQ(form->cdsAjSimpl->RecordCount(), 1);
    EXPECT_EQ(form->cdsAjSimpl->FieldByName(QStringLiteral("NOVA"))->AsInteger(), 11);
    // The difference is taken from the stored balance, 11 - 12 = -1, and not from the replaced
    // count of 10, which would give 1.
    EXPECT_EQ(form->cdsAjSimpl->FieldByName(QStringLiteral("DIFER"))->AsInteger(), -1);
}

TEST_F(AjusteInvSimpTest, TheMaterialSaveThatKeepsTheCountMarksItsLinesSaved)
{
    abre<TFrmAjusteInvSimpMat>();
    abreDia();
    form->actGravar->setChecked(true);
    conta(50, QStringLiteral("G"), 6);
    form->BtnAjustarClick();
    EXPECT_EQ(Inventario::qt(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G")).toInt(), 6);
    ASSERT_TRUE(form->DiaAberto());
    ASSERT_EQ(form->cdsAjSimpl->RecordCount(), 1);
    EXPECT_EQ(form->cdsAjSimpl->FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("G"));
    // Saving again applies nothing twice.
    form->edtObs->setText(QStringLiteral("Recontagem"));
    form->BtnAjustarClick();
    // The first save took the balance from 4 to 6. Applying the difference of 2 a second time
    // would give 8.
    EXPECT_EQ(Inventario::qt(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G")).toInt(), 6);
    EXPECT_EQ(Inventario::conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE WHERE TIPOEST = 0")), 1);
}

TEST_F(AjusteInvSimpTest, TheExpiredOnlySheetListsLotsUpToTheSessionDate)
{
    // A lot that expires today checks that the limit date itself is included.
    saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("HOJE"), hoje(), 2);
    abre<TFrmAjusteInvSimpMed>();
    abreDia();
    RecordingReportOutput saida;
    // A single reply is enough here: the question whether to print at all belongs to the opening
    // of the day.
    dialogs->answer(mbYes);   // only the expired lots
    form->ImprimeContagem();
    ASSERT_TRUE(saida.lastPreviewed());
    const QString folha = saida.lastPreviewed()->pageText(0);
    EXPECT_TRUE(folha.contains(QStringLiteral("HOJE"))) << folha.toStdString();
    // DIPIRONA is medicine 5, whose lots expire on Validade. The check holds while today is before
    // that date.
    EXPECT_FALSE(folha.contains(QStringLiteral("DIPIRONA")));
    // A count that raises the balance shows it in "Sit.".
    conta(5, QStringLiteral("A"), 20);
    // Row 0 is the only line counted and column 6 is "Sit.". The check asks for some icon, not for
    // a particular one.
    const QModelIndex sit = form->grdAjuste->model()->index(0, 6);
    EXPECT_FALSE(form->grdAjuste->model()->data(sit, Qt::DecorationRole).isNull());
    // Materials without any lot in the warehouse: nothing to print.
    TFrmAjusteInvSimpMat mat;
    mat.FormStyle = TfrmCustomBase::fsNormal;
    mat.show();
    db.execute(QStringLiteral("DELETE FROM ESTMAT"));
    // Asking for every lot rules out the expiry filter as the reason for the empty sheet.
    dialogs->answer(mbNo);
    mat.ImprimeContagem();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existem Materiais implantados neste almoxarifado"));
}
