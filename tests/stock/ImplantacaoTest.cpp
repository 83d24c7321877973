// Initial stock load: only batches without a balance row, the placeholders of
// an empty batch and validity, the balance written in the save's transaction
// and the guarded deletion.
#include "SaidaFixture.h"

#include "UEstoque_Insuficiente.h"
#include "UExclusaoProibida.h"
#include "UImplantacao.h"

using namespace Saidas;

namespace {

// Each test drives the form through its own handlers, as a user would, then checks the messages
// recorded in dialogs and the rows left in the database. The fixture owns one form; a test that
// needs a second one holds it itself.
class ImplantacaoTest : public SaidaTestBase {
protected:
    // The AoExibir hooks are static, so they outlive a test, while the lambdas stored in them
    // capture locals of the test body by reference. A hook left set would write into a dead
    // variable the next time its dialog is shown.
    void fecha() override
    {
        TfrmEstoque_Insuficiente::AoExibir = nullptr;
        TfrmExclusaoProibida::AoExibir = nullptr;
        form.reset();
    }
    TfrmImplantacao* abre() { return mostra(form); }
    // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice made by the
    // user, so the signal is emitted by hand to run the form's reaction. A text not in the list
    // gives index -1, which clears the selection.
    static void tipo(TfrmImplantacao* f, const QString& t)
    {
        f->dbrgTipoItem->setCurrentIndex(f->dbrgTipoItem->findText(t));
        Q_EMIT f->dbrgTipoItem->activated(f->dbrgTipoItem->currentIndex());
    }
    // Fills one line in the order a user tabs through it, running each exit handler before the
    // next field is filled, then tries to add it. It returns nothing: a refusal shows in dialogs
    // and in the record count of cdsItem.
    static void item(TfrmImplantacao* f, const QString& cod, const QString& lote, const QString& validade, const QString& quant)
    {
        f->edtCodItem->setText(cod);
        f->edtCodItemExit();
        f->edtLote->setText(lote);
        f->edtLoteExit();
        f->edtValidade->setText(validade);
        f->edtValidadeExit();
        f->edtQuant->setText(quant);
        f->btnMaisClick();
    }
    // The argument is appended straight after FROM, so it may carry a condition too, as in "IMPL
    // WHERE COD = 7".
    int conta(const QString& tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    std::unique_ptr<TfrmImplantacao> form;
};

} // namespace

TEST_F(ImplantacaoTest, LoadsNewBatchesWithTheirPlaceholdersAndRefusesBatchesInStock)
{
    // G0 alone gets a balance row. G1 of the same item has none, which is why it can be loaded
    // further down.
    db.execute(QStringLiteral("INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT) VALUES (52, 'G0', ?, 1, 0)"), {Validade});
    TfrmImplantacao* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Implantação"));
    // No kind chosen yet.
    f->edtCodItemEnter();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Escolha primeiro o tipo de peça"));
    tipo(f, QStringLiteral("Material"));
    // A batch with a balance row, even at 0, must come in as an entry.
    item(f, QStringLiteral("52"), QStringLiteral("G0"), dia(Validade), QStringLiteral("5"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material já implantado. Usar tela de Entradas."));
    // The same batch is accepted later with 5, so this refusal must not leave it behind as a
    // pending line.
    item(f, QStringLiteral("52"), QStringLiteral("G1"), dia(Validade), QStringLiteral("0"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("quantidade não pode ser nula ou zero"));
    item(f, QStringLiteral("51"), QStringLiteral("S1"), dia(Validade), QStringLiteral("5"));
    // Two messages come out of this one attempt, so the first is looked up with wasShown; lastText
    // gives just the final one.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Código de Material está inativo")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material deve ser informado"));
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    // An empty batch and validity store "SL" and 01/01/2099.
    item(f, QStringLiteral("50"), QString(), QString(), QStringLiteral("12"));
    item(f, QStringLiteral("52"), QStringLiteral("G1"), dia(Validade), QStringLiteral("5"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 2) << shown().toStdString();
    // IMPL stores a single TIPOP for the whole load, so the kind is locked once lines of that kind
    // are pending.
    EXPECT_FALSE(f->dbrgTipoItem->isEnabled());
    // Nothing is saved yet and G1 has no balance row, so this refusal has to come from the pending
    // lines, and its text differs from the one for a batch in stock.
    item(f, QStringLiteral("52"), QStringLiteral("G1"), dia(Validade), QStringLiteral("5"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material já incluído."));
    f->btnGravarClick();
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODPECA, LOTE, VALID, QUANT FROM IMPL2 WHERE CODIMPL > 1 ORDER BY CODPECA")),
              (QVector<QVariantList>{{50, QStringLiteral("SL"), QDate(2099, 1, 1), 12}, {52, QStringLiteral("G1"), Validade, 5}}))
        << shown().toStdString();
    // The balance row carries the same placeholders as the load line, so both are found under the
    // same batch and validity.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QT FROM ESTMAT WHERE COD = 50 AND LOTE = 'SL' AND VALID = '2099-01-01'")).toInt(),
              12);
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("G1")), 5);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIPOP FROM IMPL WHERE COD > 1")).toString(), QStringLiteral("Material"));
    // A later load of the same batch is refused.
    tipo(f, QStringLiteral("Material"));
    // G1 was accepted above because it had no balance row. The save wrote one with 5, so the batch
    // now meets the same refusal as G0.
    item(f, QStringLiteral("52"), QStringLiteral("G1"), dia(Validade), QStringLiteral("5"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material já implantado. Usar tela de Entradas."));
}

TEST_F(ImplantacaoTest, HeaderChecks)
{
    TfrmImplantacao* f = abre();
    // An untouched new load leaves without a question.
    EXPECT_TRUE(f->SalvaPendencias(true));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    f->btnCancelarClick();
    // No kind was chosen after the cancel, so the line is refused for that reason before its other
    // fields matter.
    item(f, QStringLiteral("5"), QStringLiteral("L1"), dia(Validade), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tipo de Item deve ser selecionado."));
    tipo(f, QStringLiteral("Medicamento"));
    f->dbedtDataEnter();
    f->cdsImpl->SetValue(QStringLiteral("DATA"), QDate::currentDate().addDays(1));
    // The date is checked when a line is added; no save has been tried at this point.
    item(f, QStringLiteral("5"), QStringLiteral("L1"), dia(Validade), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data da implantação não pode ser posterior a hoje"));
    f->cdsImpl->SetValue(QStringLiteral("DATA"), QDate::currentDate());
    // An expired validity is reported on leaving the field, without waiting for the line to be
    // added.
    f->edtValidade->setText(dia(QDate::currentDate().addDays(-2)));
    f->edtValidadeExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Validade Vencida!"));
    dialogs->clear();
    // Every attempt above was refused, so the load has no lines. The cleared dialogs make sure the
    // message read next comes from the save.
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum Medicamento incluido, impossivel gravar"));
}

TEST_F(ImplantacaoTest, DeletingAPartlyDispensedLoadIsStoppedAndAnUntouchedOneTakesItsStockBack)
{
    TfrmImplantacao* f = abre();
    tipo(f, QStringLiteral("Medicamento"));
    item(f, QStringLiteral("5"), QStringLiteral("N1"), dia(Validade), QStringLiteral("20"));
    f->btnGravarClick();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM IMPL")).toLongLong();
    ASSERT_EQ(saldoMed(db, 5, QStringLiteral("N1")), 20) << shown().toStdString();
    // Dispensed in part today: the balance no longer holds the load.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 15 WHERE COD = 5 AND LOTE = 'N1'"));
    QString saldoVisto;
    // The hook reads the balance while the dialog is on show, since the test has no other hold on
    // it.
    TfrmEstoque_Insuficiente::AoExibir = [&](TfrmEstoque_Insuficiente& d) { saldoVisto = d.edtSaldo->text(); };
    f->btnCancelarClick();
    // The pending new record is dropped first, so that Locate moves to the saved load from a
    // dataset with no unsaved insert.
    f->cdsImpl->Cancel();
    ASSERT_TRUE(f->cdsImpl->Locate(QStringLiteral("COD"), cod));
    f->btnExcluirClick();
    // The load brought 20 and 15 are left, so taking it back would give 15 - 20 = -5. The dialog
    // shows the 15, and both load and balance stay as they were.
    EXPECT_EQ(saldoVisto, QStringLiteral("15"));
    EXPECT_EQ(conta(QStringLiteral("IMPL WHERE COD = ") + QString::number(cod)), 1);
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("N1")), 15);
    // Back to the whole load: deleted, the batch back to 0.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 20 WHERE COD = 5 AND LOTE = 'N1'"));
    f->cdsImpl->Cancel();
    ASSERT_TRUE(f->cdsImpl->Locate(QStringLiteral("COD"), cod));
    dialogs->clear();
    // The answer is queued before the click because the question is asked and answered inside that
    // call.
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Implantação [%1] excluída com sucesso").arg(cod))) << shown().toStdString();
    EXPECT_EQ(conta(QStringLiteral("IMPL WHERE COD = ") + QString::number(cod)), 0);
    EXPECT_EQ(conta(QStringLiteral("IMPL2 WHERE CODIMPL = ") + QString::number(cod)), 0);
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("N1")), 0);
}

TEST_F(ImplantacaoTest, DeletingALoadWhoseBatchMovedLaterShowsTheForbiddenDeletionDialog)
{
    TfrmImplantacao* f = abre();
    tipo(f, QStringLiteral("Medicamento"));
    f->dbedtDataEnter();
    // The load is dated two days back so that a movement dated today counts as later than it.
    f->cdsImpl->SetValue(QStringLiteral("DATA"), QDate::currentDate().addDays(-2));
    item(f, QStringLiteral("5"), QStringLiteral("N1"), dia(Validade), QStringLiteral("20"));
    f->btnGravarClick();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM IMPL")).toLongLong();
    ASSERT_EQ(saldoMed(db, 5, QStringLiteral("N1")), 20) << shown().toStdString();
    db.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (900, ?, 1, 'Medicamento')"),
               {QDate::currentDate()});
    // With quantity 0 the balance stays at 20, enough to take back the load of 20. The refusal can
    // therefore come from the movement's date and not from a short balance.
    db.execute(QStringLiteral("INSERT INTO SAIDAS2 (CODSAI, CODPECA, LOTE, VALID, QUANT) VALUES (900, 5, 'N1', ?, 0)"), {Validade});
    QString titulo;
    TfrmExclusaoProibida::AoExibir = [&](TfrmExclusaoProibida& d) { titulo = d.windowTitle(); };
    f->btnCancelarClick();
    f->cdsImpl->Cancel();
    ASSERT_TRUE(f->cdsImpl->Locate(QStringLiteral("COD"), cod));
    f->btnExcluirClick();
    // The title names the date of the load, not that of the movement that blocks it.
    EXPECT_EQ(titulo, QStringLiteral("Medicamento com movimento posterior a ") + dia(QDate::currentDate().addDays(-2)));
    EXPECT_EQ(conta(QStringLiteral("IMPL WHERE COD = ") + QString::number(cod)), 1);
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("N1")), 20);
}

TEST_F(ImplantacaoTest, TwoLoadsStartedTogetherTakeTwoCodesAndTheSecondIsAnnounced)
{
    TfrmImplantacao* a = abre();
    std::unique_ptr<TfrmImplantacao> outra;
    TfrmImplantacao* b = mostra(outra);
    const QString previa = a->cdsImpl->FieldByName(QStringLiteral("COD"))->AsString();
    // The code on screen is a preview: both forms show the same one until a save settles it.
    EXPECT_EQ(b->cdsImpl->FieldByName(QStringLiteral("COD"))->AsString(), previa);
    tipo(a, QStringLiteral("Material"));
    item(a, QStringLiteral("50"), QStringLiteral("A1"), dia(Validade), QStringLiteral("3"));
    tipo(b, QStringLiteral("Material"));
    item(b, QStringLiteral("52"), QStringLiteral("B1"), dia(Validade), QStringLiteral("4"));
    dialogs->clear();
    a->btnGravarClick();
    // The first save gets the code it was showing, so it has nothing to announce.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << shown().toStdString();
    b->btnGravarClick();
    // If both forms showed 2, the first load is stored as 2 and the second as 3, and the second
    // save reports [3].
    const qint64 segundo = previa.toLongLong() + 1;
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Esta Implantação foi gravada com o código [%1]").arg(segundo)});
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODIMPL, CODPECA, QUANT FROM IMPL2 WHERE CODIMPL >= ? ORDER BY CODIMPL"),
                        {previa.toLongLong()}),
              (QVector<QVariantList>{{previa.toLongLong(), 50, 3}, {segundo, 52, 4}}));
    EXPECT_EQ(saldoMat(db, 50, QStringLiteral("A1")), 3);
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("B1")), 4);
    // fecha resets just the fixture's own form, so the second one is closed here.
    outra.reset();
}

// Loads stored above the load generator (a database restored or merged): the
// next load skips the stored codes instead of failing on them.
TEST_F(ImplantacaoTest, AGeneratorBehindTheLoadsNeverStopsTheSave)
{
    TfrmImplantacao* a = abre();
    tipo(a, QStringLiteral("Material"));
    item(a, QStringLiteral("50"), QStringLiteral("A1"), dia(Validade), QStringLiteral("3"));
    dialogs->clear();
    a->btnGravarClick();
    ASSERT_TRUE(dialogs->shown.isEmpty()) << shown().toStdString();
    const qint64 primeiro = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM IMPL")).toLongLong();
    // Loads stored under the next two codes without the generator.
    for (qint64 c : {primeiro + 1, primeiro + 2})
        db.execute(QStringLiteral("INSERT INTO IMPL (COD, DATA, ALMO, TIPOP) SELECT ?, DATA, ALMO, TIPOP FROM IMPL WHERE COD = ?"),
                   {c, primeiro});
    // The old form is destroyed before the next one opens, so the second load starts from a new
    // form with the extra codes already stored.
    form.reset();
    TfrmImplantacao* b = abre();
    tipo(b, QStringLiteral("Material"));
    item(b, QStringLiteral("52"), QStringLiteral("B1"), dia(Validade), QStringLiteral("4"));
    dialogs->clear();
    b->btnGravarClick();
    // If the first load is 2, codes 3 and 4 are taken and the new load lands on 5, which is
    // primeiro + 3.
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODIMPL, CODPECA, QUANT FROM IMPL2 WHERE CODIMPL >= ? ORDER BY CODIMPL"), {primeiro}),
              (QVector<QVariantList>{{primeiro, 50, 3}, {primeiro + 3, 52, 4}}))
        << shown().toStdString();
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("B1")), 4);
}
