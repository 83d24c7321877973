// Entries of medicines: save with prices and stock, restore after a failed
// save, header and item checks, deletion guards.
#include "EntradasFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTableView>

using namespace Entradas;

namespace {

// Adds a ready-made purchase and a row counter to the entry fixture; tests that need a different
// header or item build their entry from the inherited helpers.
class EntradasMedicamentoTest : public EntradaTestBase {
protected:
    // A purchase from supplier 30 of medicines 5 (10 x 1,5) and 6 (4 x 2,25).
    TfrmEntradaMedicamentos* compra()
    {
        TfrmEntradaMedicamentos* f = abre();
        tipo(f, QStringLiteral("Compra"));
        fornecedor(f, QStringLiteral("30"));
        // Typed in lower case on purpose: the saved invoice number is expected as NF123.
        digita(f->dbedtNotaFiscal, QStringLiteral("nf123"));
        item(f, QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1,5"), QStringLiteral("A1"), dia(Validade));
        item(f, QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2,25"), QStringLiteral("B1"), dia(Validade));
        return f;
    }
    // The text is appended after FROM as it stands, so a caller can pass a WHERE clause along with
    // the table name.
    int linhas(const char* tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
};

} // namespace

// Saves a purchase, checks every table it touches, then changes the saved header and saves again
// to show that stock is moved by the first save only.
TEST_F(EntradasMedicamentoTest, PurchaseMovesStockSetsPricesAndIsMovedOnlyOnce)
{
    TfrmEntradaMedicamentos* f = compra();
    ASSERT_EQ(f->cdsItem->RecordCount(), 2) << shown().toStdString();
    // 10 x 1,5 + 4 x 2,25 = 15 + 9 = 24,00.
    EXPECT_EQ(f->lblValorTotal->text(), QStringLiteral("Valor Total: 24,00"));
    EXPECT_EQ(f->lblNroItens->text(), QStringLiteral("2  Medicamentos"));
    // Read before saving, because the window moves on to a new entry with another code afterwards.
    const qint64 previa = f->dbedtCodigo->text().toLongLong();
    f->btnGravarClick();
    const auto e = db.select(QStringLiteral("SELECT CODI_ENTRADA, TIPO, TIPOMAT, NOTAF, CODI_FORN, USU FROM ENTRADAS"));
    ASSERT_EQ(e.size(), 1) << shown().toStdString();
    const qint64 cod = e[0][0].toLongLong();
    EXPECT_EQ(cod, previa);
    // An increment of 0 reads the generator without advancing it, so this shows that the saved
    // code is the last one drawn.
    EXPECT_EQ(cod, db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_ENTRADAS, 0) FROM RDB$DATABASE")).toLongLong());
    EXPECT_EQ(e[0][1].toString(), QStringLiteral("Compra"));
    EXPECT_EQ(e[0][2].toString(), QStringLiteral("Medicamento"));
    EXPECT_EQ(e[0][3].toString(), QStringLiteral("NF123"));
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 10);
    EXPECT_EQ(saldo(db, 6, QStringLiteral("B1")), 4);
    // Both medicines started at 0.5 in the fixture; the purchase has replaced that with the unit
    // value of each line.
    EXPECT_DOUBLE_EQ(db.selectValue(QStringLiteral("SELECT PRECO FROM MEDIC WHERE COD = 5")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(db.selectValue(QStringLiteral("SELECT PRECO FROM MEDIC WHERE COD = 6")).toDouble(), 2.25);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS2 WHERE CODENTR = ?"), {cod}).toInt(), 2);
    // A new entry follows; back on the saved one only the invoice number changes.
    EXPECT_EQ(f->cdsEntrada->State(), TDataSetState::dsInsert);
    // The new entry must be abandoned first, or Locate would be leaving a record still being
    // inserted.
    f->btnCancelarClick();
    f->cdsEntrada->Cancel();
    ASSERT_TRUE(f->cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), cod));
    EXPECT_FALSE(f->cmbTipo->isEnabled());
    EXPECT_TRUE(f->dbedtNotaFiscal->isEnabled());
    digita(f->dbedtNotaFiscal, QStringLiteral("NF999"));
    ASSERT_TRUE(f->SalvaPendencias(false)) << shown().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOTAF FROM ENTRADAS WHERE CODI_ENTRADA = ?"), {cod}).toString(),
              QStringLiteral("NF999"));
    // Still 10 and 4: moving the items a second time would have given 20 and 8.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 10);
    EXPECT_EQ(saldo(db, 6, QStringLiteral("B1")), 4);
}

// Makes the database fail halfway through a save, then removes the cause and saves the same window
// again without retyping anything.
TEST_F(EntradasMedicamentoTest, AFailingSecondItemLeavesNothingAndKeepsTheEntryOnScreen)
{
    // The database refuses the second line.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_FALHA 'falha forçada'"));
    // Only batch B1 is refused. The line with A1 is typed first, so the failure is meant to come
    // when part of the entry has already been written.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_FALHA FOR ENTRADAS2 BEFORE INSERT AS BEGIN "
                              "IF (NEW.LOTE = 'B1') THEN EXCEPTION E_TESTE_FALHA; END"));
    TfrmEntradaMedicamentos* f = compra();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Não foi possível gravar a entrada. \r\nErro: "))) << shown().toStdString();
    // Header, lines, stock and price are checked separately, because a partial rollback could
    // leave any one of them behind.
    EXPECT_EQ(linhas("ENTRADAS"), 0);
    EXPECT_EQ(linhas("ENTRADAS2"), 0);
    EXPECT_EQ(linhas("ESTMED WHERE LOTE IN ('A1', 'B1')"), 0);
    // The purchase would have set 1.5, so 0.5 shows that the price change was undone too.
    EXPECT_DOUBLE_EQ(db.selectValue(QStringLiteral("SELECT PRECO FROM MEDIC WHERE COD = 5")).toDouble(), 0.5);
    // Still on screen, unsaved, and saved once corrected.
    EXPECT_EQ(f->cdsItem->RecordCount(), 2);
    EXPECT_EQ(f->edtNomeFornecedor->text(), QStringLiteral("DISTRIBUIDORA SAUDE"));
    // Enabled controls show that the window still treats the entry as a new one, not as a saved
    // one with a locked header.
    EXPECT_TRUE(f->btnMais->isEnabled());
    EXPECT_TRUE(f->dbedtCodigo->isEnabled());
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE_FALHA"));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(linhas("ENTRADAS"), 1) << shown().toStdString();
    EXPECT_EQ(linhas("ENTRADAS2"), 2);
    EXPECT_EQ(saldo(db, 6, QStringLiteral("B1")), 4);
}

// Runs the header check alone, without items or a save, so each refusal can be traced to a single
// field.
TEST_F(EntradasMedicamentoTest, HeaderChecks)
{
    // One header and its outcome. nfEntrada is the value given to the NF_Entrada parameter, and an
    // empty mensagem means the header passes.
    struct Caso {
        const char* nome;
        QDate data;
        QString tipo, fornecedor, nota;
        QString nfEntrada;
        QString mensagem;
    };
    const QDate hoje = QDate::currentDate();
    // Each refused row has one fault. Eight days back is the first date beyond the limit of 7, and
    // the last row shows that a donation passes without an invoice number even with NF_Entrada at
    // S.
    const QVector<Caso> casos{
        {"future", hoje.addDays(1), QStringLiteral("Doação"), {}, {}, QStringLiteral("N"),
         QStringLiteral("Não é permitido entrada com data futura!")},
        {"days back", hoje.addDays(-8), QStringLiteral("Doação"), {}, {}, QStringLiteral("N"),
         QStringLiteral("Não é permitido alterar Entrada de mais de 7 dias atrás")},
        {"purchase without supplier", hoje, QStringLiteral("Compra"), {}, QStringLiteral("1"), QStringLiteral("N"),
         QStringLiteral("Código do fornecedor inválido ou não cadastrado!")},
        {"supplier of another kind", hoje, QStringLiteral("Compra"), QStringLiteral("31"), QStringLiteral("1"),
         QStringLiteral("N"), QStringLiteral("Código do fornecedor inválido ou não cadastrado!")},
        {"invoice required", hoje, QStringLiteral("Compra"), QStringLiteral("30"), {}, QStringLiteral("S"),
         QStringLiteral("Informe o número da nota fiscal!")},
        {"no type", hoje, QString(), {}, {}, QStringLiteral("N"), QStringLiteral("Informe o tipo de entrada do medicamento!")},
        {"donation passes", hoje, QStringLiteral("Doação"), {}, {}, QStringLiteral("S"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before the window is created, so it is in force whether it is read on opening or
        // during the check.
        parametro(db, QStringLiteral("NF_Entrada"), c.nfEntrada);
        TfrmEntradaMedicamentos* f = abre();
        data(f, c.data);
        // The dataset field was written directly, so the edit is given the same date to keep the
        // two in agreement.
        f->dbedtData->setText(dia(c.data));
        // Index -1 clears the choice without emitting activated, as if no type had ever been
        // picked.
        if (c.tipo.isEmpty()) f->cmbTipo->setCurrentIndex(-1);
        else tipo(f, c.tipo);
        if (!c.fornecedor.isEmpty()) fornecedor(f, c.fornecedor);
        if (!c.nota.isEmpty()) digita(f->dbedtNotaFiscal, c.nota);
        dialogs->clear();
        // The result is true for a refused header, hence the comparison with a message being
        // expected.
        EXPECT_EQ(f->ValidaCabecalho(), !c.mensagem.isEmpty());
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        form.reset();
    }
}

// Each case opens a window under its own parameters and types one line of medicine 5 into a
// donation.
TEST_F(EntradasMedicamentoTest, ItemChecks)
{
    // preco goes to the Preco_Medicam parameter and exigeLote to Exige_Lote_Medic; the two last
    // fields are what the line must hold when mensagem is empty.
    struct Caso {
        const char* nome;
        QString preco, exigeLote;
        QString quant, valor, lote, validade;
        QString mensagem;
        QString loteGravado;
        double valorGravado;
    };
    const QDate hoje = QDate::currentDate();
    // An item is good through its day of validity. With Exige_Lote_Medic at N an empty batch is
    // refused, with S it becomes SL. With Preco_Medicam at S the typed value is the total of the
    // line: 100,00 / 8 = 12,5 per unit.
    const QVector<Caso> casos{
        {"expired", "N", "N", "1", "1", "L", dia(hoje.addDays(-1)), QStringLiteral("Medicamento Vencido!"), {}, 0},
        {"today is valid", "N", "N", "1", "1", "L", dia(hoje), QString(), QStringLiteral("L"), 1},
        {"not a date", "N", "N", "1", "1", "L", QStringLiteral("31/02/2030"), QStringLiteral("Data de validade inválida!"), {}, 0},
        {"no quantity", "N", "N", "0", "1", "L", dia(Validade), QStringLiteral("Quantidade não pode ser nula ou zero!"), {}, 0},
        {"no batch", "N", "N", "1", "1", "", dia(Validade), QStringLiteral("LOTE não preenchido"), {}, 0},
        {"generic batch", "N", "S", "1", "1", "", dia(Validade), QString(), QStringLiteral("SL"), 1},
        {"unit price", "N", "N", "8", "12,5", "L", dia(Validade), QString(), QStringLiteral("L"), 12.5},
        {"total price", "S", "N", "8", "100,00", "L", dia(Validade), QString(), QStringLiteral("L"), 12.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        parametro(db, QStringLiteral("Preco_Medicam"), c.preco);
        parametro(db, QStringLiteral("Exige_Lote_Medic"), c.exigeLote);
        TfrmEntradaMedicamentos* f = abre();
        tipo(f, QStringLiteral("Doação"));
        // Leaves only messages from the item itself, so an older text cannot satisfy the
        // comparison.
        dialogs->clear();
        item(f, QStringLiteral("5"), c.quant, c.valor, c.lote, c.validade);
        if (c.mensagem.isEmpty()) {
            ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
            EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString(), c.loteGravado);
            EXPECT_DOUBLE_EQ(f->cdsItem->FieldByName(QStringLiteral("VALOR"))->AsFloat(), c.valorGravado);
        } else {
            EXPECT_EQ(f->cdsItem->RecordCount(), 0);
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
        }
        form.reset();
    }
}

// Follows one purchase window through lookup by barcode, the refused codes, a line without value,
// a duplicate and a removal; the record count carries over from step to step.
TEST_F(EntradasMedicamentoTest, ItemLookupDuplicatesAndValueModes)
{
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Compra"));
    fornecedor(f, QStringLiteral("30"));
    // A barcode gives the code; 12 digits are a code.
    f->edtCodigoPeca->setText(QStringLiteral("7891000000002"));
    // The barcode has 13 digits and belongs to medicine 6, whose code replaces it in the field.
    f->edtCodigoPecaExit();
    EXPECT_EQ(f->edtCodigoPeca->text(), QStringLiteral("6"));
    EXPECT_EQ(f->edtNomePeca->text(), QStringLiteral("CLONAZEPAM"));
    f->edtCodigoPeca->setText(QStringLiteral("789100000000"));
    // One digit shorter, so the text is looked up as a medicine code, and there is none like it.
    f->edtCodigoPecaExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe este código de Medicamento!"));
    db.execute(QStringLiteral("UPDATE MEDIC SET ATIVO = 0 WHERE COD = 7"));
    f->edtCodigoPeca->setText(QStringLiteral("7"));
    f->edtCodigoPecaExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código de Medicamento está inativo"));
    // A purchase line without value is only told, and added.
    dialogs->clear();
    item(f, QStringLiteral("5"), QStringLiteral("2"), QString(), QStringLiteral("L1"), dia(Validade));
    // wasShown is used here because the warning does not stop the line and need not be the last
    // message.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Campo de Valor Unitário está vazio.")));
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // The same medicine, batch and validity again is refused; another batch is a new line.
    item(f, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("L1"), dia(Validade));
    // The quantity stays as it was: unlike the materials window, this one does not merge a
    // repeated line.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluído."));
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    item(f, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("12,5"), QStringLiteral("L2"), dia(Validade));
    EXPECT_EQ(f->cdsItem->RecordCount(), 2);
    // Removing a line asks first.
    dialogs->answer(mbYes);
    // The question is answered by the reply queued just before.
    f->btnMenosClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // The caption also drops its plural when one line is left.
    EXPECT_EQ(f->lblNroItens->text(), QStringLiteral("1  Medicamento"));
}

// Restricts the user to classes 1 and 3 and looks up a medicine of a barred class, one of an
// allowed class and one without a class.
TEST_F(EntradasMedicamentoTest, ItemsOfClassesNotAllowedAreRefused)
{
    db.execute(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (2, 'ANALGESICOS', 0)"));
    db.execute(QStringLiteral("UPDATE MEDIC SET CLASSE = 2 WHERE COD = 5"));
    db.execute(QStringLiteral("UPDATE MEDIC SET CLASSE = 3 WHERE COD = 6"));
    // The list of allowed classes is tested with this parameter switched on, and both are set
    // before the window opens.
    parametro(db, QStringLiteral("Entr_Medic_Classe"), QStringLiteral("S"));
    dmConexao->ClassesPermitidas = QStringLiteral("1,3");
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    // Medicine 5 is in class 2 and refused, 6 is in class 3 and accepted. Medicine 7 comes last so
    // that its message is the one checked after the loop.
    for (const auto& [cod, aceito] : {std::pair{"5", false}, std::pair{"6", true}, std::pair{"7", false}}) {
        f->edtCodigoPeca->setText(QLatin1String(cod));
        f->edtCodigoPecaExit();
        // The name is filled in only for an accepted medicine, so it serves as the sign of
        // acceptance.
        EXPECT_EQ(!f->edtNomePeca->text().isEmpty(), aceito) << cod;
    }
    // The empty brackets are those of a medicine without a class, which counts as not allowed.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Classe [] não permitida para este usuário"));
}

// Saves one entry and tries to delete it four times, changing the dispensing, its date or a
// parameter between attempts so that a different guard answers each time.
TEST_F(EntradasMedicamentoTest, DeletionGuards)
{
    // An entry of yesterday, saved.
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    const QDate ontem = QDate::currentDate().addDays(-1);
    // On the first of the month yesterday belongs to the month before, where rules on the month
    // could come into play, so the test is skipped.
    if (ontem.month() != QDate::currentDate().month()) GTEST_SKIP() << "first day of the month";
    data(f, ontem);
    f->dbedtData->setText(dia(ontem));
    item(f, QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("A1"), dia(Validade));
    f->btnGravarClick();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT CODI_ENTRADA FROM ENTRADAS")).toLongLong();
    ASSERT_GT(cod, 0) << shown().toStdString();
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 10);
    // Returns to the saved entry before each attempt, dropping whatever the window has open. A
    // failed assertion in it ends only the lambda.
    const auto volta = [&] {
        f->btnCancelarClick();
        f->cdsEntrada->Cancel();
        ASSERT_TRUE(f->cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), cod));
    };

    // Dispensed today: the forbidden-deletion dialog lists it.
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (900, 10, CURRENT_DATE, 1)"));
    // Same medicine, batch and validity as the entry's line, so the dispensing counts as a
    // movement of that stock.
    db.execute(QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (1, 900, 5, ?, 'A1', 2)"),
               {Validade});
    // The dispensing was written by SQL, so the balance is set by hand to match it: 10 - 2 = 8.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 8 WHERE COD = 5 AND LOTE = 'A1'"));
    // Stays at -1 if the dialog never appears, which tells that apart from a dialog with an empty
    // list.
    int listados = -1;
    TfrmExclusaoProibida::AoExibir = [&](TfrmExclusaoProibida& d) { listados = d.cdsItens->RecordCount(); };
    volta();
    f->btnExcluirClick();
    // The hook is static and refers to a local variable of this test, so it must be cleared before
    // the test ends or a later dialog would call it.
    TfrmExclusaoProibida::AoExibir = nullptr;
    EXPECT_EQ(listados, 1);
    EXPECT_EQ(linhas("ENTRADAS"), 1);

    // Without the dialog the later-movement test still refuses it.
    parametro(db, QStringLiteral("Excluir_Mov_Entrada"), QStringLiteral("N"));
    // With Excluir_Mov_Entrada at N the list of movements is skipped, but the dispensing of today
    // is still later than an entry of yesterday.
    volta();
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível excluir a entrada.\r\nExiste lançamentos dos itens "
                                                  "posteriores a esta entrada."));
    EXPECT_EQ(linhas("ENTRADAS"), 1);
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 8);

    // Dispensed the same day (not later): the balance would fall below zero.
    db.execute(QStringLiteral("UPDATE DISTRIB SET DATA = ? WHERE COD = 900"), {ontem});
    // Now the dispensing bears the entry's own date, so the test for later movements lets it
    // through and the balance decides: 8 - 10 would leave -2.
    volta();
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("não possui saldo suficiente"))) << shown().toStdString();
    EXPECT_EQ(linhas("ENTRADAS"), 1);
    // The refusal must leave the line and the stock as they were, not only the header.
    EXPECT_EQ(linhas("ENTRADAS2"), 1);
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 8);

    // Once the dispensing is gone, the deletion takes the stock back.
    db.execute(QStringLiteral("DELETE FROM DISTRIB2"));
    db.execute(QStringLiteral("DELETE FROM DISTRIB"));
    // Deleting the dispensing by SQL gives nothing back, so the full balance is set by hand before
    // the last attempt.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 10 WHERE COD = 5 AND LOTE = 'A1'"));
    volta();
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Entrada [%1] excluída com sucesso").arg(cod))) << shown().toStdString();
    EXPECT_EQ(linhas("ENTRADAS"), 0);
    // The deletion takes off the 10 that the entry had brought in.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 0);
}

// Contrasts an untouched entry, which may be left in silence, with one whose header was begun but
// which has no items.
TEST_F(EntradasMedicamentoTest, EmptyEntriesAreLeftAndEntriesWithoutItemsRefused)
{
    TfrmEntradaMedicamentos* f = abre();
    EXPECT_TRUE(f->SalvaPendencias(true));
    // Even with true passed, an untouched entry raises no question or warning.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << shown().toStdString();
    f->NovoRegistro();
    tipo(f, QStringLiteral("Compra"));
    fornecedor(f, QStringLiteral("30"));
    // False means the entry could not be saved, so the caller must not go on as if nothing were
    // pending.
    EXPECT_FALSE(f->SalvaPendencias(false));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível salvar entrada sem medicamentos."));
    EXPECT_EQ(linhas("ENTRADAS"), 0);
}

// Covers the code shown being used up before the save, then a second entry with the same supplier
// and invoice number.
TEST_F(EntradasMedicamentoTest, APreviewedCodeTakenMeanwhileAndARepeatedInvoiceNumber)
{
    TfrmEntradaMedicamentos* f = compra();
    const qint64 previa = f->dbedtCodigo->text().toLongLong();
    // Another workstation takes the code shown here.
    db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_ENTRADAS, 1) FROM RDB$DATABASE"));
    // Collects any preview, so its absence can be checked as well.
    RecordingReportOutput saida;
    dialogs->clear();
    f->btnImprimirClick();
    // Printing saves the pending entry first. It was stored under another code than the one shown,
    // and this first attempt ends with the message and no preview.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Sem dados para emitir.")});
    EXPECT_TRUE(saida.previewed.empty());
    // Saved under the next code, with its items and stock.
    const auto e = db.select(QStringLiteral("SELECT CODI_ENTRADA FROM ENTRADAS"));
    ASSERT_EQ(e.size(), 1);
    const qint64 cod = e[0][0].toLongLong();
    // The other workstation drew the code that was on screen, so the save drew the next: if 7 was
    // shown, 7 is gone and 8 is used.
    EXPECT_EQ(cod, previa + 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS2 WHERE CODENTR = ?"), {cod}).toInt(), 2);
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 10);

    // The same invoice number of the same supplier only warns; the entry still saves.
    f->btnCancelarClick();
    tipo(f, QStringLiteral("Compra"));
    fornecedor(f, QStringLiteral("30"));
    digita(f->dbedtNotaFiscal, QStringLiteral("NF123"));
    dialogs->clear();
    // Messages are cleared just before, so the whole list must be this one warning, which names
    // the earlier entry, its date and its warehouse.
    f->dbedtNotaFiscalExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Nota Fiscal já informada para este Fornecedor \r\nEntrada.: %1"
                                                           "  Data.: %2  Almox.: 1")
                                                .arg(cod)
                                                .arg(dia(QDate::currentDate()))});
    item(f, QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("A2"), dia(Validade));
    dialogs->clear();
    f->btnGravarClick();
    // The warning belongs to leaving the field; the save itself stays silent.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << shown().toStdString();
    EXPECT_EQ(linhas("ENTRADAS WHERE NOTAF = 'NF123'"), 2);
}

// The entry is saved with full rights first, then the window is opened again under a user whose
// permission allows reading only.
TEST_F(EntradasMedicamentoTest, AUserRestrictedToReadingBrowsesAndPrintsOnly)
{
    compra()->btnGravarClick();
    ASSERT_EQ(linhas("ENTRADAS"), 1) << shown().toStdString();
    form.reset();
    // The permission is tied to the menu name, so the same name is also added to the menu list
    // below, with the hint that names the window.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'EntradasMedicamentos1', 1)"));
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmConexao->MenuNomes << QStringLiteral("EntradasMedicamentos1");
    dmConexao->MenuHints << QStringLiteral("[ALMOX]FrmEntradaMedicamentos");
    TfrmEntradaMedicamentos* f = abre();
    for (QWidget* w : std::initializer_list<QWidget*>{f->btnGravar, f->btnCancelar, f->btnExcluir, f->btnMais})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // No new entry is begun for this user: the window opens in browse state on the saved one, with
    // its two lines loaded.
    EXPECT_EQ(f->cdsEntrada->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->cdsItem->RecordCount(), 2);
    // The deletion is refused even when asked for directly.
    dialogs->answer(mbYes);
    // Calling the handler directly gets past the disabled button, so the handler must check the
    // permission itself. The queued Yes makes sure a question alone would not stop the deletion.
    f->btnExcluirClick();
    EXPECT_EQ(linhas("ENTRADAS"), 1);
    EXPECT_EQ(saldo(db, 5, QStringLiteral("A1")), 10);
    RecordingReportOutput saida;
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << shown().toStdString();
    EXPECT_TRUE(saida.lastPreviewed()->text().contains(QStringLiteral("Comprovante de Entrada de Medicamentos")));
    // Printing saves a pending entry for other users; here the count shows that nothing was added.
    EXPECT_EQ(linhas("ENTRADAS"), 1);
}

// Tests the date field being left, first with the month locked and then with only the limit of
// days in force.
TEST_F(EntradasMedicamentoTest, LeavingTheDateOfAnEarlierMonthDiscardsTheNewEntry)
{
    const QDate hoje = QDate::currentDate();
    // The day before the first of this month: from 15 March it gives the last day of February,
    // whatever its length.
    const QDate mesAnterior = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
    dmConexao->BloqueiaCompetenciaFarmacia = true;   // Bloq_Alt_Farm_Compet "S", read at login
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    item(f, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("A1"), dia(Validade));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
    const QString previa = f->dbedtCodigo->text();
    data(f, mesAnterior);
    dialogs->clear();
    // The date went straight into the dataset, so the exit handler has to be called by hand to
    // check it.
    f->dbedtDataExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Competência do Campo DATA não pode ser modificada")});
    // A new entry took its place: nothing typed is left, nothing was written.
    EXPECT_EQ(f->cdsEntrada->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    EXPECT_EQ(f->cdsEntrada->FieldByName(QStringLiteral("DATA"))->AsDate(), hoje);
    EXPECT_TRUE(f->cdsEntrada->FieldByName(QStringLiteral("TIPO"))->AsString().isEmpty());
    // The code on screen was only a preview, so giving up the entry used none and the same one is
    // offered again.
    EXPECT_EQ(f->dbedtCodigo->text(), previa);
    EXPECT_EQ(linhas("ENTRADAS"), 0);

    // With the lock off, a date 8 days back within the month is told and kept for the save to refuse.
    if (hoje.day() <= 8) GTEST_SKIP() << "8 days back falls in the previous month";
    // Reached from day 9 on, when 8 days back is still in the current month; the first half has
    // already been checked when the test is skipped.
    dmConexao->BloqueiaCompetenciaFarmacia = false;
    f->dbedtDataEnter();
    f->cdsEntrada->SetValue(QStringLiteral("DATA"), hoje.addDays(-8));
    dialogs->clear();
    f->dbedtDataExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Não é permitido alterar Entrada de mais de 7 dias atrás")});
    // The entry survives this refusal, unlike the locked month above, so the date can still be
    // corrected.
    EXPECT_EQ(f->cdsEntrada->State(), TDataSetState::dsInsert);
}

// Removes an unsaved line dated yesterday whose batch was dispensed today, first under the default
// setting and then with the parameter at N.
TEST_F(EntradasMedicamentoTest, ALineWhoseBatchMovedLaterStaysUnlessTheParameterAllows)
{
    const QDate ontem = QDate::currentDate().addDays(-1);
    // Yesterday must lie in the current month, or rules on the month could answer in place of the
    // one tested.
    if (ontem.month() != QDate::currentDate().month()) GTEST_SKIP() << "first day of the month";
    // Batch A1 of DIPIRONA was dispensed today.
    lote(db, 5, QStringLiteral("A1"), Validade, 5);
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (900, 10, CURRENT_DATE, 1)"));
    db.execute(QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (1, 900, 5, ?, 'A1', 1)"),
               {Validade});
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    data(f, ontem);
    item(f, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("A1"), dia(Validade));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
    dialogs->clear();
    f->btnMenosClick();
    // The refusal comes alone, without the usual question, and therefore no answer is queued for
    // this click.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Houve movimentações para o Medicamento DIPIRONA. Não será excluído")});
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    parametro(db, QStringLiteral("Excluir_Mov_Entrada"), QStringLiteral("N"));
    dialogs->clear();
    dialogs->answer(mbYes);
    // The window stays open while the parameter changes, so the new value must be picked up at the
    // click.
    f->btnMenosClick();
    // Only the question is left, and the queued Yes lets the line go.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Deseja excluir DIPIRONA?")});
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);
}

// Checks the total and the price column of the same entry twice, as typed and as read back, for
// different settings of the decimals.
TEST_F(EntradasMedicamentoTest, TotalsUseTheStoredPricesAndTheListShowsThemWhole)
{
    struct Caso {
        const char* nome;
        int decimais;                       // CONFIG.DECIMAL_ENTRADA_VLR_UNIT
        QVector<QPair<QString, QString>> linhas;   // quantity, unit value typed
        QStringList precos;                 // the list's "Preço Unit." column
        QString total;
    };
    // In the first case 12,345 + 10 = 22,345 is rounded to 22,35, and the longest price gives both
    // rows four decimals although two are configured. In the second 3 x 0,105 = 0,315 goes up to
    // 0,32. In the third the configured four decimals pad 1,5 to 1,5000.
    const QVector<Caso> casos{
        {"more decimals than configured", 2, {{"10", "1,2345"}, {"5", "2"}}, {"1,2345", "2,0000"}, "Valor Total: 22,35"},
        {"half a cent goes up", 2, {{"3", "0,105"}}, {"0,105"}, "Valor Total: 0,32"},
        {"configured decimals", 4, {{"3", "1,5"}}, {"1,5000"}, "Valor Total: 4,50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Changed before the window is created, so each case works under its own setting from the
        // start.
        db.execute(QStringLiteral("UPDATE CONFIG SET DECIMAL_ENTRADA_VLR_UNIT = ?"), {c.decimais});
        TfrmEntradaMedicamentos* f = abre();
        EXPECT_EQ(f->lblNroItens->text(), QStringLiteral("0  Medicamentos"));
        tipo(f, QStringLiteral("Doação"));
        int n = 0;
        for (const auto& [quant, valor] : c.linhas)
            item(f, QString::number(5 + n), quant, valor, QStringLiteral("L%1").arg(n++), dia(Validade));
        ASSERT_EQ(f->cdsItem->RecordCount(), c.linhas.size()) << shown().toStdString();
        // Reads the prices through the model of the grid, so it compares the text a user sees and
        // not the stored number.
        const auto confere = [&] {
            QStringList precos;
            for (int r = 0; r < f->cdsItem->RecordCount(); ++r)
                precos << f->dbgrdItem->model()->index(r, 5).data().toString();
            EXPECT_EQ(precos, c.precos);
            EXPECT_EQ(f->lblValorTotal->text(), c.total);
        };
        confere();
        // Read back from the database, the same.
        f->btnGravarClick();
        // Entries of earlier cases stay in the table, so the highest code is taken to find the one
        // just saved.
        const qint64 cod = db.selectValue(QStringLiteral("SELECT MAX(CODI_ENTRADA) FROM ENTRADAS")).toLongLong();
        f->btnCancelarClick();
        f->cdsEntrada->Cancel();
        ASSERT_TRUE(f->cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), cod)) << shown().toStdString();
        confere();
        form.reset();
    }
}

// An unknown supplier is told once when the item is begun; tabbing on
// through the item's fields does not tell it again, and the save still
// refuses the entry with the same words.
TEST_F(EntradasMedicamentoTest, UnknownSupplierIsToldOncePerChange)
{
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Compra"));
    fornecedor(f, QStringLiteral("999"));
    const QString aviso = QStringLiteral("Código do fornecedor inválido ou não cadastrado!");
    // Counts exact matches since the messages were last cleared, so other texts do not disturb the
    // result.
    const auto vezes = [&] { return dialogs->texts().count(aviso); };
    dialogs->clear();
    f->edtCodigoPeca->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->edtCodigoPeca, QStringLiteral("5"));
    // Tab leaves the code first, which runs the lookup and gives the notice; the remaining presses
    // go through the item's other fields, where it must not be repeated.
    for (int i = 0; i < 6; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    EXPECT_EQ(vezes(), 1) << shown().toStdString();
    // Another code typed and refused again: told again.
    fornecedor(f, QStringLiteral("998"));
    f->edtCodigoPeca->setText(QStringLiteral("5"));
    f->edtCodigoPecaExit();
    // The messages were not cleared in between, so 2 is the earlier notice plus one for the new
    // code.
    EXPECT_EQ(vezes(), 2) << shown().toStdString();
    // The save tells it whatever was said before.
    dialogs->clear();
    f->SalvaPendencias(false);
    // Counted afresh: the notice just given for 998 does not silence the one from the save.
    EXPECT_EQ(vezes(), 1) << shown().toStdString();
}
