// Continuous medicines of a patient, turned into items of the dispensing.
#include "DistribuicaoFixture.h"

#include "UConsultasMedicamentos.h"

#include <QPushButton>
#include <QTableWidget>

using namespace Farmacia;

namespace {

// The tests run the dialog from inside a real dispensing window: SetUp stores stock and the
// patient's continuous medicines and then opens the window, and usoContinuo passes each test's
// steps to the dialog.
class ConsultasMedicamentosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        cria(db);
        // Two lots of DIPIRONA, the earliest first; CLONAZEPAM with 30.
        lote(db, 5, QStringLiteral("A40"), hoje().addMonths(3), 40);
        lote(db, 5, QStringLiteral("B50"), hoje().addMonths(8), 50);
        lote(db, 6, QStringLiteral("C30"), hoje().addMonths(8), 30);
        // Medicine 5 asks for 60, more than lot A40 holds alone but within the 90 of both lots.
        // Medicine 7 gets no lot at all.
        db.execute(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ, VEZESDIA) VALUES (10, 5, 60, '1 ao dia', 60)"));
        db.execute(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ, VEZESDIA) VALUES (10, 7, 10, '', 10)"));
        form = std::make_unique<TfrmDistribMedic>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        preenche(form.get(), QStringLiteral("10"));
    }
    void TearDown() override
    {
        // The hook is static and outlives the window. Its lambda refers to locals of the finished
        // test, so it is emptied here and cannot run in a later one.
        TFrmConsultasMedicamentos::AoExibir = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    // Opens the dialog from the dispensing and runs acao inside it.
    void usoContinuo(const std::function<void(TFrmConsultasMedicamentos&)>& acao)
    {
        // The hook must be set before the click, because the steps run while the click is being
        // handled. A failing ASSERT inside acao leaves only the lambda; the test goes on after
        // usoContinuo.
        TFrmConsultasMedicamentos::AoExibir = acao;
        form->btnUsoContinuoClick();
    }
    static int linhaDe(TFrmConsultasMedicamentos& j, const QString& codigo)
    {
        // Rows are looked up by medicine code, so the tests do not depend on the order of the
        // list; -1 means the code is absent.
        for (int r = 0; r < j.grdMedicamentos->rowCount(); ++r)
            if (j.grdMedicamentos->item(r, TFrmConsultasMedicamentos::colCodigo)->text() == codigo) return r;
        return -1;
    }
    std::unique_ptr<TfrmDistribMedic> form;
};

} // namespace

TEST_F(ConsultasMedicamentosTest, AContinuousMedicineIsSpreadOverTheEarliestLots)
{
    usoContinuo([&](TFrmConsultasMedicamentos& j) {
        ASSERT_EQ(j.grdMedicamentos->rowCount(), 2);
        const int insulina = linhaDe(j, QStringLiteral("7"));
        // No stock in the warehouse: listed with 0, not selected, and a click does not select it.
        EXPECT_EQ(j.grdMedicamentos->item(insulina, TFrmConsultasMedicamentos::colSelec)->text(), QStringLiteral("N"));
        j.grdMedicamentosClick(insulina, TFrmConsultasMedicamentos::colSelec);
        EXPECT_EQ(j.grdMedicamentos->item(insulina, TFrmConsultasMedicamentos::colSelec)->text(), QStringLiteral("N"));
        j.btnIncluir->click();
    });
    const auto* itens = form->cdsItens;
    // The 60 requested become two items: all 40 of A40, which expires first, and the remaining 20
    // from B50.
    ASSERT_EQ(itens->RecordCount(), 2);
    EXPECT_EQ(itens->RowValue(0, itens->FieldByName(QStringLiteral("LOTE"))->Index()).toString(), QStringLiteral("A40"));
    EXPECT_EQ(itens->RowValue(0, itens->FieldByName(QStringLiteral("QTD"))->Index()).toInt(), 40);
    EXPECT_EQ(itens->RowValue(1, itens->FieldByName(QStringLiteral("LOTE"))->Index()).toString(), QStringLiteral("B50"));
    EXPECT_EQ(itens->RowValue(1, itens->FieldByName(QStringLiteral("QTD"))->Index()).toInt(), 20);
    // The dispensing is saved with both lots.
    form->btnGravarClick();
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A40")), 0) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // 50 in stock less the 20 taken.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("B50")), 30);
}

TEST_F(ConsultasMedicamentosTest, ARowAboveTheStockStopsEverythingAndIsUnselected)
{
    // Asks for 60 of a medicine whose only lot, C30, holds 30.
    db.execute(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ, VEZESDIA) VALUES (10, 6, 60, '', 30)"));
    form->dbedtCodServ->setText(QStringLiteral("20"));
    form->dbedtCodServExit();
    Farmacia::digita(form->dbedtNrReceita, QStringLiteral("123"));
    usoContinuo([&](TFrmConsultasMedicamentos& j) {
        const int r = linhaDe(j, QStringLiteral("6"));
        ASSERT_GE(r, 0);
        j.btnIncluir->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento: CLONAZEPAM\r\nRequisitado: 60\r\nDisponivel: 30\r\n"
                                                      "Quantidade requisitada maior que disponivel."));
        EXPECT_EQ(j.grdMedicamentos->item(r, TFrmConsultasMedicamentos::colSelec)->text(), QStringLiteral("N"));
        // The refusal keeps the dialog open, with the offending row already unselected.
        EXPECT_TRUE(j.isVisible());
    });
    // DIPIRONA would have fitted (60 of 90), yet it is not added either: one row above the stock
    // holds back the whole list.
    EXPECT_EQ(form->cdsItens->RecordCount(), 0);
}

TEST_F(ConsultasMedicamentosTest, TheListIsKeptAndAmountsFollowTheStoredRatio)
{
    usoContinuo([&](TFrmConsultasMedicamentos& j) {
        // Changing the quantity of 60 for 60 days to 30 gives 30 days.
        const int r = linhaDe(j, QStringLiteral("5"));
        // Writing the cell is enough to recalculate the days: at 60 units for 60 days, 30 units
        // last 30.
        j.grdMedicamentos->item(r, TFrmConsultasMedicamentos::colQuantidade)->setText(QStringLiteral("30"));
        EXPECT_EQ(j.grdMedicamentos->item(r, TFrmConsultasMedicamentos::colDias)->text(), QStringLiteral("30"));
        // A new medicine of the list; one already there is refused.
        j.edtCodigo->setText(QStringLiteral("6"));
        j.edtCodigoExit();
        j.edtQuant->setText(QStringLiteral("2"));
        j.edtDias->setText(QStringLiteral("30"));
        j.btnIncluirItem->click();
        EXPECT_EQ(j.grdMedicamentos->rowCount(), 3);
        // The same medicine again, with the same amounts. The count of 2 after the removal below
        // also shows that no fourth row was added.
        j.edtCodigo->setText(QStringLiteral("6"));
        j.edtCodigoExit();
        j.edtQuant->setText(QStringLiteral("2"));
        j.edtDias->setText(QStringLiteral("30"));
        j.btnIncluirItem->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já cadastrado"));
        // Removed after the question.
        j.grdMedicamentos->setCurrentCell(linhaDe(j, QStringLiteral("7")), 1);
        // The answer is prepared before the click, since the question is asked while the click is
        // handled.
        dialogs->answer(mbYes);
        j.btnExcluirItem->click();
        EXPECT_EQ(j.grdMedicamentos->rowCount(), 2);
    });
    // The list itself is stored, although the dispensing was not saved: 6 was added and 7 is gone.
    // The inner ORDER BY gives LIST its rows in a fixed order for the comparison.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(CODMED) FROM (SELECT CODMED FROM PACMED WHERE CODPA = 10 ORDER BY CODMED)"))
                  .toString(),
              QStringLiteral("5,6"));
}
