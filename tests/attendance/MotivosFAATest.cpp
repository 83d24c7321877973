// Reasons register: rows typed in the grid, saved, changed and deleted by
// the reason itself.
#include "TestDb.h"

#include "UDMGeral.h"
#include "UMotivosFAA.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The fixture opens the reasons form on a table holding two reasons, and the tests work it through
// its grid, buttons and navigator as a user would. What was really stored is then read with a
// separate query on MOTIVOS, so a change that lives only in the form's dataset does not pass for a
// saved one. Answers to questions are queued before the click that raises them, because a dialog
// without a script is reported as a failure.
class MotivosFAATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here skips the test body but not TearDown, which then finds an empty
        // form pointer and resets it without effect.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // Both rows go in before the form is built; the first test counts on finding exactly two
        // records.
        db.execute(QStringLiteral("INSERT INTO MOTIVOS (DESCR) VALUES ('DOR DE CABEÇA')"));
        db.execute(QStringLiteral("INSERT INTO MOTIVOS (DESCR) VALUES ('CONSULTA DE ROTINA')"));
        form = std::make_unique<TfrmMotivosFAA>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus only to widgets of the active window.
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form goes before the base class tears down. Left to the member's own destructor, it
        // would outlive TearDown.
        form.reset();
        ShellTest::TearDown();
    }
    // Writes through the model with the edit role, without opening a cell editor. The row counts
    // from 0 while RecNo counts from 1, so callers pass RecNo() - 1: record 3 is row 2. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void digitaNaLinha(int linha, const QString& texto)
    {
        auto* m = form->dbgrdMotivo->model();
        ASSERT_TRUE(m->setData(m->index(linha, 0), texto, Qt::EditRole));
    }
    QString motivos()
    {
        // The inner SELECT sorts the reasons, so the expected text does not depend on the order of
        // insertion: FEBRE, added last, comes after DOR DE CABEÇA by its name.
        return db.selectValue(QStringLiteral("SELECT LIST(DESCR, '|') FROM (SELECT DESCR FROM MOTIVOS ORDER BY DESCR)")).toString();
    }
    std::unique_ptr<TfrmMotivosFAA> form;
};

} // namespace

TEST_F(MotivosFAATest, ReasonsAreAddedChangedAndDeletedFromTheGrid)
{
    ASSERT_EQ(form->cdsMotivo->RecordCount(), 2);
    EXPECT_EQ(form->dbgrdMotivo->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Motivo de Atendimento"));

    // A new row from the grid's last line; No on the question discards it.
    form->cdsMotivo->Last();
    // Down opens a new row here because the cursor already stands on the last record.
    QTest::keyClick(form->dbgrdMotivo, Qt::Key_Down);
    ASSERT_EQ(form->cdsMotivo->State(), TDataSetState::dsInsert);
    digitaNaLinha(form->cdsMotivo->RecNo() - 1, QStringLiteral("FEBRE"));
    dialogs->answer(mbNo);
    form->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma Gravação deste registro ?"));
    EXPECT_EQ(motivos(), QStringLiteral("CONSULTA DE ROTINA|DOR DE CABEÇA"));

    QTest::keyClick(form->dbgrdMotivo, Qt::Key_Insert);
    digitaNaLinha(form->cdsMotivo->RecNo() - 1, QStringLiteral("FEBRE"));
    dialogs->answer(mbYes);
    form->btnGravar->click();
    EXPECT_EQ(motivos(), QStringLiteral("CONSULTA DE ROTINA|DOR DE CABEÇA|FEBRE"));

    // A change is found by the reason as it was read.
    ASSERT_TRUE(form->cdsMotivo->Locate(QStringLiteral("DESCR"), QStringLiteral("DOR DE CABEÇA")));
    // DESCR is both the edited value and what identifies the row. The new text also changes the
    // sorted list: CEFALEIA comes before CONSULTA DE ROTINA.
    digitaNaLinha(form->cdsMotivo->RecNo() - 1, QStringLiteral("CEFALEIA"));
    // Moving with the navigator while editing asks first.
    dialogs->answer(mbYes);
    form->nbFirstButton->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma Gravação deste registro ?"));
    EXPECT_EQ(motivos(), QStringLiteral("CEFALEIA|CONSULTA DE ROTINA|FEBRE"));

    // The navigator has moved to the first record, so FEBRE must be located again before the
    // delete button acts on it.
    ASSERT_TRUE(form->cdsMotivo->Locate(QStringLiteral("DESCR"), QStringLiteral("FEBRE")));
    dialogs->answer(mbNo);
    form->btnExcluir->click();
    EXPECT_EQ(motivos(), QStringLiteral("CEFALEIA|CONSULTA DE ROTINA|FEBRE"));
    dialogs->answer(mbYes);
    form->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma Exclusão deste registro ?"));
    EXPECT_EQ(motivos(), QStringLiteral("CEFALEIA|CONSULTA DE ROTINA"));
}

TEST_F(MotivosFAATest, BlankOrRepeatedReasonWritesNothing)
{
    QTest::keyClick(form->dbgrdMotivo, Qt::Key_Insert);
    // Three spaces count as blank. The form refuses them and stays in insert state, so the same
    // row can be corrected.
    digitaNaLinha(form->cdsMotivo->RecNo() - 1, QStringLiteral("   "));
    dialogs->answer(mbYes);
    form->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o motivo de atendimento."));
    EXPECT_EQ(form->cdsMotivo->State(), TDataSetState::dsInsert);

    digitaNaLinha(form->cdsMotivo->RecNo() - 1, QStringLiteral("FEBRE"));
    ASSERT_TRUE(form->cdsMotivo->State() == TDataSetState::dsInsert);
    // Replaces FEBRE in the same pending row with a reason already stored, which makes the next
    // save a duplicate.
    form->cdsMotivo->SetValue(QStringLiteral("DESCR"), QStringLiteral("DOR DE CABEÇA"));
    dialogs->answer(mbYes);
    dialogs->onUnscripted = nullptr;   // the shell's error box for the duplicate
    form->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.size() >= 3);
    EXPECT_EQ(motivos(), QStringLiteral("CONSULTA DE ROTINA|DOR DE CABEÇA"));
}
