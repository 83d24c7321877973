// Balance recomputation and the recording of its corrections.
#include "AjusteFixture.h"

#include "UAjusteInv_Compara.h"
#include "UAjusteInv_Grava.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Inventario;

namespace {

// entrada and saldo write the same expiry, so a lot's movements and its balance meet on one row of
// the comparison.
const QDate Validade = QDate(2030, 6, 30);

// The starting point is one known error: lot L1 has 10 in and 3 out, a movement of 7, against a
// balance of 9. The tests then settle such differences from either side, by trusting the movement
// or by trusting the balance.
class AjusteInvComparaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        Farmacia::sessao();
        cria(db);
        // Entry of 10 of lot L1, 3 dispensed, then the balance forced to 9.
        entrada(1, 5, QStringLiteral("L1"), 10);
        db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (1, 10, ?, 1)"), {hoje().addDays(-2)});
        db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (1, 5, ?, 'L1', 3)"), {Validade});
        // saldo overwrites QT instead of adding to it, so the 9 stands whatever the inserts above
        // did to the row.
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1"), Validade, 9);
        form = std::make_unique<TfrmAjusteInv_Compara>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        // The warehouse is found by its code, so its position in the combo box does not matter.
        form->dblcAlmox->setCurrentIndex(form->dblcAlmox->findData(1));
    }
    void TearDown() override
    {
        // AoGravar is static and outlives the fixture, while the functions stored in it capture
        // the fixture and locals by reference. It is cleared before those are gone.
        TfrmAjusteInv_Compara::AoGravar = nullptr;
        // The form goes before the loop below, which deletes top-level windows by name prefix; a
        // window still owned by the pointer must not be deleted there as well.
        form.reset();
        // Windows the recording opens by name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frmAjusteInv"))) delete w;
        ShellTest::TearDown();
    }
    // cod is the key of both the header and its single line, so each call in a test needs a new
    // one; SetUp has already used 1. The date lies before the dispensing of two days ago.
    void entrada(int cod, int item, const QString& lote, int quant, int almo = 1)
    {
        db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (?, ?, ?, 'Medicamento')"),
                   {cod, hoje().addDays(-5), almo});
        db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT) VALUES (?, ?, ?, ?, ?, ?)"),
                   {cod, cod, item, Validade, lote, quant});
    }
    // Makes the row of an item and lot the current record, which is what valor then reads. Columns
    // 0 and 3 hold the item and the lot, compared exactly. When nothing matches, the current
    // record stays where it was, so callers assert the result first.
    bool linha(int item, const QString& lote)
    {
        auto* ds = form->cdsEstoque;
        for (int r = 0; r < ds->RecordCount(); ++r)
            if (ds->RowValue(r, 0).toInt() == item && ds->RowValue(r, 3).toString() == lote) {
                // RowValue counts rows from 0 and SetRecNo from 1.
                ds->SetRecNo(r + 1);
                return true;
            }
        return false;
    }
    QVariant valor(const char* campo) const { return form->cdsEstoque->FieldByName(QLatin1String(campo))->Value(); }
    // Records with the options given, dated today.
    void grava(bool movimentoCerto, bool negativo)
    {
        // The comparison window hands its recording window to this callback, so the options are
        // set and saved from inside the click below. The callback must therefore be in place
        // before that click.
        TfrmAjusteInv_Compara::AoGravar = [&](TfrmAjusteInv_Grava& g) {
            g.chkGerar->setChecked(true);
            // click toggles the box and also emits the clicked signal, which setChecked does not.
            // It relies on the box starting unticked.
            if (movimentoCerto) g.chkMovimOK->click();
            g.chkNegativo->setChecked(negativo);
            // The window proposes tomorrow, which it refuses on saving, so today's date is typed
            // over it.
            g.edtDtGrav->setText(dataTexto(hoje()));
            g.btnGravarClick();
        };
        form->btnGravarClick();
    }
    std::unique_ptr<TfrmAjusteInv_Compara> form;
};

} // namespace

// Lot L1 now has 10 + 2 in and 3 out, a movement of 9 that equals its balance. Lot T1 has 4 out
// and nothing in, which gives -4 and no balance row to compare with.
TEST_F(AjusteInvComparaTest, TheMovementTotalStandsBesideTheBalance)
{
    // Lots that differ only in case and blanks are one lot.
    entrada(2, 5, QStringLiteral(" l1"), 2);
    // A lot sent away without ever coming in.
    db.execute(QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (1, ?, 1, 2, 'Medicamento')"), {hoje()});
    db.execute(QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, LOTE, VALID, QUANT) VALUES (1, 6, 'T1', ?, 4)"), {Validade});
    // Four balances without any movement.
    for (const char* l : {"Z1", "Z2", "Z3", "Z4"}) saldo(db, QStringLiteral("ESTMED"), 6, QLatin1String(l), Validade, 0);
    form->btnApurarClick();
    // Four lots lack movement, yet three dialogs appear in all: the notices do not grow with the
    // number of lots.
    EXPECT_EQ(dialogs->shown.size(), 3) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->texts().first(), QStringLiteral("Medicamento 6  Lote Z1  Validade 30/06/2030  SEM Movimento"));
    ASSERT_EQ(form->cdsEstoque->RecordCount(), 2);
    EXPECT_EQ(form->edtQuant->text(), QStringLiteral("2 itens"));
    ASSERT_TRUE(linha(5, QStringLiteral("L1")));
    EXPECT_EQ(valor("QTD").toInt(), 9);
    EXPECT_EQ(valor("ESTOQUE").toInt(), 9);
    ASSERT_TRUE(linha(6, QStringLiteral("T1")));
    EXPECT_EQ(valor("QTD").toInt(), -4);
    // Null means that no balance row exists, which is different from a lot with a balance of 0.
    EXPECT_TRUE(valor("ESTOQUE").isNull());
    // RecNo starts at 1 and model rows at 0. Red and bold mark a negative movement; the blue used
    // for a plain difference is checked in another test.
    const QModelIndex celula = form->grdEstoque->model()->index(form->cdsEstoque->RecNo() - 1, 0);
    EXPECT_EQ(form->grdEstoque->model()->data(celula, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(form->grdEstoque->model()->data(celula, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(form->btnGravar->isEnabled());
    // Zero balances without movement are deleted only when the parameter says so.
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM ESTMED WHERE COD = 6")), 4);
    // The same window computes again and obeys the new value, so the parameter is read after the
    // window was opened.
    Farmacia::parametro(db, QStringLiteral("Excluir_Sem_Moviment"), QStringLiteral("S"));
    form->btnApurarClick();
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM ESTMED WHERE COD = 6")), 0);
    // "Com Erro" leaves the rows whose movement and balance differ.
    form->chkComErro->click();
    // L1 agrees at 9 and drops out; T1, with -4 against no balance, stays.
    EXPECT_EQ(form->cdsEstoque->RecordCount(), 1);
}

TEST_F(AjusteInvComparaTest, AWarehouseWithoutMovementSaysSo)
{
    form->dblcAlmox->setCurrentIndex(form->dblcAlmox->findData(2));
    form->btnApurarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Almoxarifado sem movimento"));
    // An empty result turns the compute button off until the selection changes; picking the other
    // item type turns it on again.
    EXPECT_FALSE(form->btnApurar->isEnabled());
    form->grpEstoque->button(1)->click();
    EXPECT_TRUE(form->btnApurar->isEnabled());
}

// The correction is the difference found, not the total. L1 was computed as 7 against 9, a
// difference of -2; one more unit leaves before the recording, so 8 - 2 gives 6. Writing the
// computed 7 would lose that dispensing. M1 goes from 7 to 10.
TEST_F(AjusteInvComparaTest, TheMovementIsRightMovesTheBalanceByTheDifferenceFound)
{
    entrada(2, 6, QStringLiteral("M1"), 10);
    saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("M1"), Validade, 7);
    form->btnApurarClick();
    ASSERT_TRUE(linha(5, QStringLiteral("L1")));
    EXPECT_EQ(valor("QTD").toInt(), 7);
    EXPECT_EQ(valor("ESTOQUE").toInt(), 9);
    // The window's rows as the user sees them: an error in blue and bold.
    const QModelIndex celula = form->grdEstoque->model()->index(form->cdsEstoque->RecNo() - 1, 0);
    EXPECT_EQ(form->grdEstoque->model()->data(celula, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // One more unit dispensed after the computation.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = QT - 1 WHERE COD = 5"));
    grava(true, false);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Saldos do estoque gravados com sucesso."));
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 6);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("M1")).toInt(), 10);
    const auto mv3 = db.select(QStringLiteral("SELECT MEDIC_COD, QTDORIG, QTDNOVA, TIPO, ALMOX_COD FROM MVESTOQUE3 ORDER BY MEDIC_COD"));
    ASSERT_EQ(mv3.size(), 2);
    // MVESTOQUE3 keeps the pair seen by the computation, 9 and 7, although the stored balance went
    // from 8 to 6.
    EXPECT_EQ(mv3[0], (QVariantList{5, 9, 7, QStringLiteral("MED"), 1}));
    EXPECT_EQ(mv3[1], (QVariantList{6, 7, 10, QStringLiteral("MED"), 1}));
    // When the movement is taken as right, the balances change and no adjustment document is
    // written.
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 0);
}

// Here the documents are brought to the balances. L1 has a movement of 7 and a balance of 9, so 2
// are added; M1 has 8 against 5, so 3 are taken out; M2 has 10 against 12, so 2 are added.
TEST_F(AjusteInvComparaTest, TheBalanceIsRightWritesAdjustmentsAndLeavesBalances)
{
    // Balance 5 for a movement of 8, balance 12 for a movement of 10.
    entrada(2, 6, QStringLiteral("M1"), 8);
    saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("M1"), Validade, 5);
    entrada(3, 6, QStringLiteral("M2"), 10);
    saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("M2"), Validade, 12);
    form->btnApurarClick();
    // The default date is tomorrow, refused.
    TfrmAjusteInv_Compara::AoGravar = [&](TfrmAjusteInv_Grava& g) {
        g.chkGerar->setChecked(true);
        g.btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data do Ajuste NÃO pode ser superior a Hoje"));
    };
    form->btnGravarClick();
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 0);
    grava(false, false);
    const auto itens = db.select(QStringLiteral("SELECT m.TIPOOP, m.OBS, i.CODPECA, i.LOTE, i.QUANT, i.QTDORIG, i.DESCRICAO FROM MVESTOQUE m "
                                                "JOIN MVESTOQUE2 i ON i.CODMV = m.COD ORDER BY i.LOTE"));
    ASSERT_EQ(itens.size(), 3);
    // TIPOOP is 1 for an inclusion and 0 for an exclusion, and QUANT is the difference without its
    // sign. QTDORIG holds the movement total before the adjustment, 7 here, and not the balance of
    // 9.
    EXPECT_EQ(itens[0], (QVariantList{1, QStringLiteral("Ajuste Automático - Inclusão"), 5, QStringLiteral("L1"), 2, 7,
                                      QStringLiteral("Ajuste Automático")}))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(itens[1], (QVariantList{0, QStringLiteral("Ajuste Automático - Exclusão"), 6, QStringLiteral("M1"), 3, 8,
                                      QStringLiteral("Ajuste Automático")}));
    EXPECT_EQ(itens[2], (QVariantList{1, QStringLiteral("Ajuste Automático - Inclusão"), 6, QStringLiteral("M2"), 2, 10,
                                      QStringLiteral("Ajuste Automático")}));
    // Three lines make two documents: L1 and M2 go in the same direction and share a header, M1
    // has the other.
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 2);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Saldos gravados com sucesso. Gerado Ajustes ")));
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("M1")).toInt(), 5);
    // The movements now agree with the balances.
    form->btnApurarClick();
    form->chkComErro->click();
    // The new computation counts the adjustments as movements: 7 + 2 = 9, 8 - 3 = 5 and 10 + 2 =
    // 12, so no row differs.
    EXPECT_EQ(form->cdsEstoque->RecordCount(), 0);
}

TEST_F(AjusteInvComparaTest, NegativeMovementsAreZeroedOnlyWhenAsked)
{
    db.execute(QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (1, ?, 1, 2, 'Medicamento')"), {hoje()});
    db.execute(QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, LOTE, VALID, QUANT) VALUES (1, 6, 'T1', ?, 4)"), {Validade});
    // L1 is set to its movement of 7, which leaves T1 with its -4 as the sole difference to
    // record.
    saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1"), Validade, 7);
    form->btnApurarClick();
    grava(true, false);
    EXPECT_TRUE(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("T1")).isNull());
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE3")), 0);
    // The second recording works from the same computation, because the first one passed over the
    // negative row and left it as it was.
    grava(true, true);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("T1")).toInt(), 0);
    const auto itens = db.select(QStringLiteral("SELECT m.TIPOOP, i.QUANT, i.QTDORIG FROM MVESTOQUE m JOIN MVESTOQUE2 i ON i.CODMV = m.COD"));
    ASSERT_EQ(itens.size(), 1);
    // An inclusion of 4 brings the movement of T1 from -4 up to 0.
    EXPECT_EQ(itens[0], (QVariantList{1, 4, 0}));
}

TEST_F(AjusteInvComparaTest, TheExtractListsTheLotsMovementsWithTheRunningBalance)
{
    form->btnApurarClick();
    ASSERT_TRUE(linha(5, QStringLiteral("L1")));
    // The recorder has to exist before the click, so that the extract is captured when the window
    // previews it.
    RecordingReportOutput saida;
    form->btnExtratoClick();
    ASSERT_TRUE(saida.lastPreviewed()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    const QString pagina = saida.lastPreviewed()->pageText(0);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Extrato Movimentação de Estoque de Medicamentos"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Entrada número 1")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Distribuição número 1")));
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")) > 0, true);
}
