// Irregularity catalogue of the earlier visits and the payment of their
// charges: a value left empty, the delete guard, unpaid and all charges
// with their totals, "Liquidar" stamping the session's date.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "uCadIrreg.h"
#include "uPgtoIrreg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Fixture in which establishment 3 has three charges from two visits: 100 and 80 unpaid, 50 paid.
// Establishment 4 has none. The totals expected below are sums of these amounts.
class IrregularidadeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Establishments, irregularities and visits go in before the charges that refer to them.
        // Irregularity 1 is charged in both visits, so a charge is told apart by visit and
        // irregularity together.
        for (const char* sql : {
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 'S')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO) VALUES (4, 'BAR LTDA', 'BAR', 'S')",
                 "INSERT INTO VSIRREG (COD, NOME, VALOR) VALUES (1, 'SEM ALVARA', 100)",
                 "INSERT INTO VSIRREG (COD, NOME, VALOR) VALUES (2, 'LIXO EXPOSTO', 50)",
                 "INSERT INTO VSALVARA (CODIGO, ESTAB, DATA) VALUES (1, 3, '2026-02-01')",
                 "INSERT INTO VSALVARA (CODIGO, ESTAB, DATA) VALUES (2, 3, '2026-03-01')",
                 "INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR, EXC) VALUES (1, 1, 100, 0)",
                 "INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR, EXC) VALUES (2, 1, 80, 0)",
                 "INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR, DTPGTO, VLRPAGO, EXC) VALUES (2, 2, 50, '2026-03-10', 50, 0)",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // Both windows go before the base teardown; a test opens just one of them, and resetting
        // the other, empty pointer has no effect.
        irreg.reset();
        pgto.reset();
        ShellTest::TearDown();
    }
    template <class T>
    T* mostra(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f.get();
    }
    // Imitates typing: setText alone would not emit textEdited, and handlers listening to it would
    // miss the change.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    std::unique_ptr<TfrmIrregularidade> irreg;
    std::unique_ptr<TfrmPgtoIrreg> pgto;
};

} // namespace

TEST_F(IrregularidadeTest, CatalogueValueDefaultsToZeroAndAChargeBlocksTheDelete)
{
    TfrmIrregularidade* f = mostra(irreg);
    // Codes 1 and 2 are seeded, so the window opens on a new record numbered 3.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // The name is required, while the value is not: the next save succeeds with the value still
    // blank.
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite o nome"));
    digita(f->dbedtNome, QStringLiteral("ESGOTO A CEU ABERTO"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The blank value is stored as zero rather than null; a null would turn the whole joined text
    // into null. "com" means that the save also filled DTALT.
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR || ':' || IIF(DTALT IS NULL, 'sem', 'com') FROM VSIRREG WHERE COD = 3")).toString(),
              QStringLiteral("0.00:com"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
    // Record 1, SEM ALVARA, is used by two charges, so its deletion is refused.
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, irregularidade consta em cobrança."));
    f->btnLastClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // Irregularity 3 was created above and has no charges. Its deletion asks for confirmation, so
    // the answer is queued first; the two seeded records remain.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VSIRREG")).toInt(), 2);
}

TEST_F(IrregularidadeTest, LiquidarStampsTheSessionDateAndDropsTheChargeFromTheUnpaidList)
{
    TfrmPgtoIrreg* f = mostra(pgto);
    EXPECT_TRUE(f->chkNaoPagas->isChecked());
    // The list stays empty until an establishment is chosen, and the total then reads zero instead
    // of blank.
    EXPECT_EQ(f->cdsCobranca->RecordCount(), 0);
    EXPECT_EQ(f->edtValorTotal->text(), QStringLiteral("0,00"));
    f->edtEstab->setText(QStringLiteral("3"));
    f->edtEstabExit();
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    // Only the unpaid charges are listed, 100 + 80 = 180; the one of 50 already paid is hidden by
    // the ticked box.
    ASSERT_EQ(f->cdsCobranca->RecordCount(), 2);
    EXPECT_EQ(f->edtValorTotal->text(), QStringLiteral("180,00"));
    EXPECT_EQ(f->edtTotalPago->text(), QStringLiteral("0,00"));
    // The first charge (the February visit) is paid.
    ASSERT_TRUE(f->DigitaPago(0, QStringLiteral("100,00")));
    // Row 0 is made current before the button is pressed, so the charge settled is the one of
    // visit 1, as the query confirms.
    f->dbgrdCobranca->setCurrentIndex(f->dbgrdCobranca->model()->index(0, 3));
    f->btnLiquidar->click();
    // Firebird writes a date as text in the form yyyy-MM-dd, hence the format given to the
    // session's date. The amount typed with a comma comes back with a point.
    EXPECT_EQ(valor(QStringLiteral("SELECT DTPGTO || ':' || VLRPAGO FROM VSCOBR WHERE VSALVARA = 1 AND VSIRREG = 1")).toString(),
              dmGeral->DataSessao.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(":100.00"));
    EXPECT_EQ(f->cdsCobranca->RecordCount(), 1);
    EXPECT_EQ(f->edtValorTotal->text(), QStringLiteral("80,00"));
    // All charges: paid ones too, totals over all of them.
    f->chkNaoPagas->click();
    EXPECT_EQ(f->cdsCobranca->RecordCount(), 3);
    // 100 + 80 + 50 = 230 charged, and 100 + 50 = 150 paid once the first charge has been settled.
    EXPECT_EQ(f->edtValorTotal->text(), QStringLiteral("230,00"));
    EXPECT_EQ(f->edtTotalPago->text(), QStringLiteral("150,00"));
    // Another establishment without charges.
    f->edtEstab->setText(QStringLiteral("4"));
    f->edtEstabExit();
    // The unpaid filter is still off at this point, so an empty list means no charges at all and
    // not merely hidden ones.
    EXPECT_EQ(f->cdsCobranca->RecordCount(), 0);
    EXPECT_EQ(f->edtTotalPago->text(), QStringLiteral("0,00"));
}
