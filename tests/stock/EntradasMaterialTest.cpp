// Entries of materials: the differences from the medicine entry.
#include "EntradasFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UEntradasMaterial.h"

#include <QApplication>
#include <QTest>

using namespace Entradas;

namespace {

// Adds the materials window to the entry fixture. The window lives in mat, beside the inherited
// form, so one test can open both kinds of entry in turn.
class EntradasMaterialTest : public EntradaTestBase {
protected:
    void SetUp() override
    {
        EntradaTestBase::SetUp();
        // Material 50 is active and priced 0.1, the figure later compared to show that an entry
        // leaves it alone; 51 differs by ATIVO 0 and serves the inactive case.
        db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (50, 'Luva de procedimento', 'LUVA', 1, 0.1)"));
        db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (51, 'Seringa', 'SERINGA', 0)"));
    }
    TfrmEntradaMateriais* abreMat() { return abre(mat); }
    static void itemMat(TfrmEntradaMateriais* f, const QString& cod, const QString& quant, const QString& valor,
                        const QString& lote, const QString& validade)
    {
        f->edtCodigoPeca->setText(cod);
        f->edtCodigoPecaExit();
        f->edtQuantidade->setText(quant);
        f->edtPrecoUnit->setText(valor);
        f->edtLote->setText(lote);
        f->edtValidade->setText(validade);
        f->btnMaisClick();
    }
    // Balance of material 50 in one batch, summed over its rows; COALESCE turns the null sum of a
    // batch with no rows into 0.
    int saldoMat(const QString& lote)
    {
        return db.selectValue(QStringLiteral("SELECT COALESCE(SUM(QT), 0) FROM ESTMAT WHERE COD = 50 AND LOTE = ?"), {lote}).toInt();
    }
    void TearDown() override
    {
        // The inherited fecha releases only form, so this window is closed here, before the base
        // fixture is taken down.
        mat.reset();
        EntradaTestBase::TearDown();
    }
    std::unique_ptr<TfrmEntradaMateriais> mat;
};

} // namespace

// Walks one emergency purchase through its refusals, the merging of a repeated line, the save and
// the locked header afterwards. The order matters: each refusal must leave the window ready for
// the next attempt.
TEST_F(EntradasMaterialTest, EmergencyPurchaseMovesEstmatWithoutPrices)
{
    TfrmEntradaMateriais* f = abreMat();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Entrada de Materiais"));
    tipo(f, QStringLiteral("Compra Emergencial"));
    fornecedor(f, QStringLiteral("30"));
    // A purchase needs the invoice number before the item, and a unit value.
    f->edtCodigoPeca->setText(QStringLiteral("50"));
    // The field's exit handler is called directly because no focus moves here; supplier is already
    // given, so the missing invoice number is the first thing it can complain of.
    f->edtCodigoPecaExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o número da nota fiscal!"));
    digita(f->dbedtNotaFiscal, QStringLiteral("55"));
    itemMat(f, QStringLiteral("50"), QStringLiteral("4"), QStringLiteral("0"), QString(), QString());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor Unitário deve ser preenchido no caso de compra."));
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    // Batch and validity are left empty on purpose. They are stored as SL and 01/01/2099, which is
    // why the next line, typed with those very values, counts as the same item.
    itemMat(f, QStringLiteral("50"), QStringLiteral("4"), QStringLiteral("2,5"), QString(), QString());
    // The same material, batch and validity again: one line with the summed quantity and the new value.
    itemMat(f, QStringLiteral("50"), QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("SL"), QStringLiteral("01/01/2099"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material já incluído."));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
    // The quantities add up, 4 + 6 = 10, while the value is replaced: 2,5 gives way to 3.
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger(), 10);
    EXPECT_DOUBLE_EQ(f->cdsItem->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 3.0);
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("VALID"))->AsDate(), QDate(2099, 1, 1));
    f->btnGravarClick();
    EXPECT_EQ(saldoMat(QStringLiteral("SL")), 10) << shown().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIPOMAT FROM ENTRADAS")).toString(), QStringLiteral("Material"));
    // The line was saved at 3, yet the material keeps its 0.1; a medicine purchase, by contrast,
    // does update the price.
    EXPECT_DOUBLE_EQ(db.selectValue(QStringLiteral("SELECT PRECO FROM MATERIAL WHERE COD = 50")).toDouble(), 0.1);
    // A saved material entry has no editable header field.
    f->btnCancelarClick();
    // After a save the window stands on a fresh entry, which has to be cancelled before the
    // dataset can move to the saved one.
    f->cdsEntrada->Cancel();
    f->cdsEntrada->Last();
    EXPECT_FALSE(f->dbedtNotaFiscal->isEnabled());
    EXPECT_FALSE(f->cmbTipo->isEnabled());
    // Nothing is pending on an entry that was only looked at, so the call reports success.
    EXPECT_TRUE(f->SalvaPendencias(false));
}

TEST_F(EntradasMaterialTest, ItemDifferences)
{
    // One typed line and its outcome. An empty mensagem means the line is accepted; otherwise it
    // holds the exact text of the refusal.
    struct Caso {
        const char* nome;
        QString cod, quant, valor, lote, validade;
        QString mensagem;
    };
    // Taken once, so the expired case is one day before the same date throughout the table.
    const QDate hoje = QDate::currentDate();
    const QVector<Caso> casos{
        {"unknown", "99", "1", "1", "L", dia(Validade), QStringLiteral("Código do material inexistente ou não cadastrado!")},
        {"inactive", "51", "1", "1", "L", dia(Validade), QStringLiteral("Código do material inexistente ou não cadastrado!")},
        {"not a date", "50", "1", "1", "L", QStringLiteral("31/02/2030"), QStringLiteral("Data de validade inválida!")},
        {"expired", "50", "1", "1", "L", dia(hoje.addDays(-1)), QStringLiteral("Material Vencido!")},
        {"donation keeps value 0", "50", "2", "9", "", dia(Validade), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own window, so a line accepted or half typed in one case cannot count
        // in the next.
        TfrmEntradaMateriais* f = abreMat();
        tipo(f, QStringLiteral("Doação"));
        // Cleared after the type is chosen, so that the last text can come only from the item.
        dialogs->clear();
        itemMat(f, c.cod, c.quant, c.valor, c.lote, c.validade);
        if (c.mensagem.isEmpty()) {
            ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
            // The case types 9 as the value, but a donation is stored at 0.
            EXPECT_DOUBLE_EQ(f->cdsItem->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 0.0);
            // The accepted case leaves the batch empty, and SL takes its place.
            EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString(), QStringLiteral("SL"));
        } else {
            EXPECT_EQ(f->cdsItem->RecordCount(), 0);
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
        }
        mat.reset();
    }
}

// Checks the header of an ordinary purchase directly, then prints the voucher of the same entry
// once the header has been put right.
TEST_F(EntradasMaterialTest, HeaderOfAPurchaseAndTheVoucher)
{
    TfrmEntradaMateriais* f = abreMat();
    tipo(f, QStringLiteral("Compra"));
    fornecedor(f, QStringLiteral("30"));
    // True means the header was refused, not that it is valid.
    EXPECT_TRUE(f->ValidaCabecalho());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o número da nota fiscal!"));
    digita(f->dbedtNotaFiscal, QStringLiteral("7"));
    // Supplier 31 exists but is of kind Transporte, so this shows that the kind is checked and not
    // just the code.
    fornecedor(f, QStringLiteral("31"));
    EXPECT_TRUE(f->ValidaCabecalho());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código do fornecedor inválido ou não cadatrado!"));
    fornecedor(f, QStringLiteral("30"));
    itemMat(f, QStringLiteral("50"), QStringLiteral("3"), QStringLiteral("1,23456"), QStringLiteral("M1"), dia(Validade));
    // Must exist before the print button is pressed, because it collects the previewed report that
    // the checks below read.
    RecordingReportOutput saida;
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << shown().toStdString();
    const QString texto = saida.lastPreviewed()->text();
    EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Entrada de Material")));
    // The unit price is printed to four decimals: 1,23456 becomes 1,2346.
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 1,2346"))) << texto.toStdString();
    // The total comes from the rounded price: 3 x 1,2346 = 3,7038. Multiplying the typed 1,23456
    // first would give 3,70368, printed as 3,7037.
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 3,7038"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("- DISTRIBUIDORA SAUDE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MASTER"))) << texto.toStdString();
}

// The entry is put straight into the tables, because typing it in the window would fill in a
// validity and create stock.
TEST_F(EntradasMaterialTest, AnEntryReceivedFromARequisitionWithoutValidityIsDeleted)
{
    // A served requisition item without invoice number became a donation
    // whose line has neither validity nor a balance of its own.
    db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, REQUIS, USU) "
                              "VALUES (70, CURRENT_DATE, 1, 'Doação', 'Material', 9, 1)"));
    db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, QUANT, LOTE, VALOR) VALUES (70, 50, 3, 'D1', 0)"));
    // Counted beforehand so the end of the test can show that the deletion neither added nor
    // removed a stock row.
    const int estmat = db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ESTMAT")).toInt();
    TfrmEntradaMateriais* f = abreMat();
    f->btnCancelarClick();
    f->cdsEntrada->Cancel();
    ASSERT_TRUE(f->cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), 70));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1);
    dialogs->clear();
    // The answer is queued before the click, since the question is asked and answered inside the
    // handler.
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Entrada [70] excluída com sucesso"))) << shown().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS2")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ESTMAT")).toInt(), estmat);
}

TEST_F(EntradasMaterialTest, ReturnAndTabGoThroughTheItemFieldsInTheirOrder)
{
    // Types a code, then presses the given key once for each expected stop and compares the
    // focused widget. Its assertions end only this lambda, not the test that calls it.
    const auto caminho = [&](QWidget* janela, QLineEdit* codigo, const QString& cod, QLineEdit* nome,
                             const QList<QWidget*>& seguintes, Qt::Key tecla) {
        codigo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(codigo->hasFocus());
        QTest::keyClicks(codigo, cod);
        for (QWidget* w : seguintes) {
            // The key goes to whichever widget really has the focus, so a wrong stop shows up as
            // it would for someone typing.
            QTest::keyClick(QApplication::focusWidget(), tecla);
            EXPECT_EQ(QApplication::focusWidget(), w)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
                << " instead of " << w->objectName().toStdString();
        }
        // Leaving the code ran its lookup.
        EXPECT_FALSE(nome->text().isEmpty()) << shown().toStdString();
        Q_UNUSED(janela);
    };
    // Both keys must follow the same path in both windows; the medicine window is closed before
    // the materials window opens.
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Return");
        TfrmEntradaMedicamentos* med = abre();
        // A donation needs neither supplier nor invoice number, so no header message gets in the
        // way of the focus.
        tipo(med, QStringLiteral("Doação"));
        caminho(med, med->edtCodigoPeca, QStringLiteral("5"), med->edtNomePeca,
                {med->edtQuantidade, med->edtValorEsq, med->edtLote, med->edtValidade, med->btnMais}, tecla);
        form.reset();
        TfrmEntradaMateriais* m = abreMat();
        tipo(m, QStringLiteral("Doação"));
        caminho(m, m->edtCodigoPeca, QStringLiteral("50"), m->edtNomePeca,
                {m->edtQuantidade, m->edtPrecoUnit, m->edtLote, m->edtValidade, m->btnMais}, tecla);
        mat.reset();
    }
}
