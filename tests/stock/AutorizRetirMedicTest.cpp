// Withdrawal authorisations: modes, items, save and deletion in one
// transaction, the internal print and the external one through the generator.
#include "DistribuicaoFixture.h"

#include "FakeReportGenerator.h"
#include "ReportDocument.h"
#include "SaidaRelatorioGravada.h"
#include "UAutorizRetirMedic.h"
#include "UNumEdit.h"
#include "URelAutorizacaoRetirada.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Farmacia;

namespace {

// Exercises the withdrawal authorisation window from its field checks to the rows in AUTORR and
// AUTORR2 and the two kinds of print. SetUp adds the unit, price, programme and pharmacy that the
// expected texts are built from. The window tests choose a patient before adding items, because an
// item without one is refused. The save test runs as one sequence, each step using the rows the
// previous one left. The last two tests skip the window and hand lines straight to the report.
class AutorizRetirMedicTest : public JanelaEstoqueTest {
protected:
    void SetUp() override
    {
        JanelaEstoqueTest::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp. Without this check
        // the inserts below would still run.
        if (HasFatalFailure()) return;
        cria(db);
        parametro(db, QStringLiteral("Outro_Municipio"), QStringLiteral("N"));
        parametro(db, QStringLiteral("Paciente_Alergia"), QStringLiteral("N"));
        db.execute(QStringLiteral("INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES, SIGLA) VALUES (1, 'Comprimido', 'CP')"));
        // No WHERE: every medicine gets the unit CP and the price 0.25, which come back as "03 CP"
        // in the print and 0.2500 in the saved items.
        db.execute(QStringLiteral("UPDATE MEDIC SET UMED = 1, PRECO = 0.25"));
        // The programme and the pharmacy are typed into the same code field, and the mode decides
        // which table the code belongs to.
        db.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (4, 'HIPERDIA')"));
        db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, NOME) VALUES (8, 'FARMACIA POPULAR')"));
    }
    void fecha() override { form.reset(); }
    // The window stays owned by form, and the returned pointer is only for use within the test.
    // The member hides the function of the same name, hence the namespace.
    TfrmAutorizRetirMedic* abre() { return Farmacia::abre(form); }
    // Adds one item by the window's own steps. The code's exit handler runs before the quantity is
    // typed, as it looks the medicine up and fills in its price. An empty qt is allowed and serves
    // to provoke the refusal.
    static void item(TfrmAutorizRetirMedic* f, const QString& med, const QString& qt)
    {
        f->edtCodMedic->setText(med);
        f->edtCodMedicExit();
        f->edtQuant->setText(qt);
        f->btnMaisClick();
    }
    static void paciente(TfrmAutorizRetirMedic* f, const QString& cod)
    {
        digita(f->dbedtCodPac, cod);
        f->dbedtCodPacExit();
    }
    // The table name is joined into the SQL because an identifier cannot be bound as a parameter,
    // so pass only literal names.
    int total(const char* tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
    std::unique_ptr<TfrmAutorizRetirMedic> form;
};

} // namespace

TEST_F(AutorizRetirMedicTest, ModeFollowsTheExternalPharmacyBox)
{
    TfrmAutorizRetirMedic* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lblPrograma->text(), QStringLiteral("Programa.:"));
    EXPECT_TRUE(f->btnContinuos->isEnabled());
    EXPECT_TRUE(f->edtValor->isReadOnly());
    f->dbchkExterna->click();
    EXPECT_EQ(f->lblPrograma->text(), QStringLiteral("Farmácia.:"));
    EXPECT_FALSE(f->btnContinuos->isEnabled());
    EXPECT_FALSE(f->edtValor->isReadOnly());
    digita(f->dbedtCodPro, QStringLiteral("8"));
    f->dbedtCodProExit();
    EXPECT_EQ(f->edtNomePro->text(), QStringLiteral("FARMACIA POPULAR"));
    // In external mode the code goes to FARMACIA_COD. The save test covers the internal mode,
    // where the code is stored in CODPRO.
    EXPECT_EQ(f->cdsAutorr->FieldByName(QStringLiteral("FARMACIA_COD"))->AsInteger(), 8);
    f->dbchkExterna->click();
    EXPECT_EQ(f->lblPrograma->text(), QStringLiteral("Programa.:"));
    // Changing the mode empties the code, so pharmacy 8 is not carried over as a programme.
    EXPECT_EQ(f->dbedtCodPro->text(), QString());
    // Item checks.
    item(f, QStringLiteral("5"), QStringLiteral("2"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente deve ser informado!"));
    paciente(f, QStringLiteral("11"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente é falecido, impossivel fazer a autorização."));
    paciente(f, QStringLiteral("10"));
    item(f, QStringLiteral("5"), QString());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código do medicamento ou quantidade não informada"));
    f->edtCodMedic->setText(QStringLiteral("99"));
    f->edtCodMedicExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código de Medicamento está inativo"));
    EXPECT_EQ(f->edtCodMedic->text(), QString());
    // None of the refused attempts above left an item behind.
    EXPECT_EQ(f->cdsItens->RecordCount(), 0);
    // An external authorisation's value is typed over the medicine's price, with either separator.
    f->dbchkExterna->click();
    f->edtCodMedic->setText(QStringLiteral("5"));
    f->edtCodMedicExit();
    EXPECT_DOUBLE_EQ(f->edtValor->Value(), 0.25);
    f->edtQuant->setText(QStringLiteral("2"));
    // The field already shows 0.25, and typed keys would be added to that text.
    f->edtValor->clear();
    // Key events go through the field's own input handling, which setText would bypass.
    QTest::keyClicks(f->edtValor, QStringLiteral("1.5"));
    f->btnMaisClick();
    ASSERT_EQ(f->cdsItens->RecordCount(), 1);
    // The item keeps the typed unit value: neither the medicine's 0.25 nor 3.0, which would be 1.5
    // times the quantity of 2.
    EXPECT_DOUBLE_EQ(f->cdsItens->FieldByName(QStringLiteral("PRECO"))->AsFloat(), 1.5);
}

TEST_F(AutorizRetirMedicTest, HeaderAndItemsAreSavedAndDeletedTogether)
{
    TfrmAutorizRetirMedic* f = abre();
    paciente(f, QStringLiteral("10"));
    digita(f->dbedtCodPro, QStringLiteral("4"));
    item(f, QStringLiteral("5"), QStringLiteral("3"));
    item(f, QStringLiteral("7"), QStringLiteral("12"));
    // The same medicine twice would break the save on the table's key: refused at once.
    item(f, QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluído nesta autorização"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 2);
    // A failing item row leaves no header either.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'item recusado'"));
    // Only the item with medicine 7 fails, so the header and the item with medicine 5 are valid by
    // themselves. Both tables must still end up empty.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR AUTORR2 BEFORE INSERT AS BEGIN IF (NEW.CODMED = 7) THEN EXCEPTION E_TESTE; END"));
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("item recusado"))) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(total("AUTORR"), 0);
    EXPECT_EQ(total("AUTORR2"), 0);
    // The next save sends the same two items, so the trigger has to go first.
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE"));
    // Another workstation saved authorisation 1 meanwhile: this one takes the next code, with its items.
    db.execute(QStringLiteral("INSERT INTO AUTORR (COD, DATA, CODPA, TIPO) VALUES (1, CURRENT_DATE, 12, 'I')"));
    dialogs->clear();
    // Nothing is typed again: the header and the items are still in the window after the failed
    // save.
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2."));
    // Patient 10, programme 4, internal type and user 1, joined so that one comparison covers the
    // header.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODPA || ':' || CODPRO || ':' || TIPO || ':' || USUARIO_COD FROM AUTORR WHERE COD = 2")).toString(),
              QStringLiteral("10:4:I:1"));
    // The inner ORDER BY fixes the order in which LIST joins the items, and the CAST fixes the
    // decimals, so 0.25 reads as 0.2500.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(CODMED || '=' || QT || '@' || CAST(PRECO AS NUMERIC(18,4)), ' ') FROM "
                                            "(SELECT * FROM AUTORR2 WHERE CODAUT = 2 ORDER BY CODMED)")).toString(),
              QStringLiteral("5=3@0.2500 7=12@0.2500"));
    // A new authorisation shows no items of another.
    EXPECT_EQ(f->cdsItens->RecordCount(), 0);

    // The internal print: two copies of the same lines.
    f->cdsAutorr->Cancel();
    ASSERT_TRUE(f->cdsAutorr->Locate(QStringLiteral("COD"), 2));
    SaidaGravada saida;
    f->btnImprimirClick();
    ASSERT_EQ(f->Impressos.size(), 1u);
    const QStringList& linhas = f->Impressos[0]->QRRichText1;
    EXPECT_EQ(f->Impressos[0]->QRRichText2, linhas);
    // Six heading lines and one line for each of the two items.
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas[3], QStringLiteral("Autorizamos o(a) Sr(a). MARIA DA SILVA a retirar nesta farmácia o(s) medicamento(s) abaixo relacionado(s)."));
    // "Medicamento" has 11 characters, then come 44 spaces and the 10 of "Quantidade": 65 in all.
    EXPECT_EQ(linhas[5].length(), 65);
    // indexOf counts from zero, so 59 puts the two digits in columns 60 and 61. A quantity of one
    // digit gets a leading zero.
    EXPECT_EQ(linhas[6].indexOf(QStringLiteral("03 CP")), 59);   // the quantity's last digit in column 61
    EXPECT_EQ(linhas[6].left(8), QStringLiteral("DIPIRONA"));
    EXPECT_EQ(linhas[7].indexOf(QStringLiteral("12 CP")), 59);
    // A name longer than its column is not cut: the quantity simply follows it.
    EXPECT_EQ(TfrmAutorizRetirMedic::LinhaItem(QString(70, QLatin1Char('X')), QStringLiteral("4"), QStringLiteral("CP")),
              QString(70, QLatin1Char('X')) + QStringLiteral("04 CP"));
    ASSERT_EQ(saida.docs.size(), 1);

    // The external one goes to the report generator with its code.
    db.execute(QStringLiteral("UPDATE AUTORR SET TIPO = 'E' WHERE COD = 2"));
    // The type was changed directly in the table, so the dataset has to read it again before the
    // print can choose its kind.
    f->cdsAutorr->Refresh();
    ASSERT_TRUE(f->cdsAutorr->Locate(QStringLiteral("COD"), 2));
    FakeReportGenerator gerador;
    f->btnImprimirClick();
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].parametros, QStringList{QStringLiteral("CODIGO")});
    EXPECT_EQ(gerador.chamadas[0].valores.value(0).toInt(), 2);

    // Deleting removes the items first, all in one go.
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(total("AUTORR2"), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM AUTORR WHERE COD = 2")).toInt(), 0);
    // What remains is authorisation 1 of the other workstation.
    EXPECT_EQ(total("AUTORR"), 1);
}

TEST_F(AutorizRetirMedicTest, TheLayoutContinuesBothCopiesOnFurtherPages)
{
    // The lines the window gives: the heading, then more items than one area holds.
    QStringList linhas{QStringLiteral("Data: 02/03/2026"), QString(), QString(),
                       QStringLiteral("Autorizamos o(a) Sr(a). MARIA DA SILVA a retirar nesta farmácia o(s) medicamento(s) abaixo "
                                      "relacionado(s)."),
                       QStringLiteral(" "), QStringLiteral("Medicamento") + QString(44, QLatin1Char(' ')) + QStringLiteral("Quantidade")};
    // Two digits in each name keep the counts exact: "REMEDIO 1" would also be found inside
    // "REMEDIO 10".
    for (int i = 1; i <= 40; ++i)
        linhas << TfrmAutorizRetirMedic::LinhaItem(QStringLiteral("REMEDIO %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i),
                                                   QStringLiteral("CP"));
    TfrmRelAutorizacaoRetirada rel;
    // The report takes the two copies as separate texts, so both have to be filled.
    rel.QRRichText1 = linhas;
    rel.QRRichText2 = linhas;
    const auto doc = rel.Gera();
    // 46 lines: two full areas and a third page, each page with both copies.
    ASSERT_EQ(doc->pageCount(), 3);
    for (int p = 0; p < doc->pageCount(); ++p)
        EXPECT_EQ(doc->pageText(p).count(QStringLiteral("Autorização para Retirada de Medicamento")), 2) << p;
    // The patient's name occurs only in the heading lines, so the first page shows it once per
    // copy.
    EXPECT_EQ(doc->pageText(0).count(QStringLiteral("MARIA DA SILVA")), 2);
    // Every item in both copies of one page, the upper copy before the lower.
    for (int i = 1; i <= 40; ++i) {
        const QString item = QStringLiteral("REMEDIO %1").arg(i, 2, 10, QLatin1Char('0'));
        const int pagina = (i + 5) / TfrmRelAutorizacaoRetirada::LinhasPorArea;
        const QString texto = doc->pageText(pagina);
        EXPECT_EQ(texto.count(item), 2) << item.toStdString();
        // The last title on the page opens the lower copy, so an item found before it stands in
        // the upper one.
        EXPECT_LT(texto.indexOf(item), texto.lastIndexOf(QStringLiteral("Autorização para Retirada de Medicamento")))
            << item.toStdString();
    }
}

TEST_F(AutorizRetirMedicTest, AShortAuthorizationKeepsToOnePage)
{
    TfrmRelAutorizacaoRetirada rel;
    rel.QRRichText1 = {QStringLiteral("Data: 02/03/2026"), QStringLiteral("DIPIRONA 500MG")};
    rel.QRRichText2 = rel.QRRichText1;
    const auto doc = rel.Gera();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->pageText(0).count(QStringLiteral("DIPIRONA 500MG")), 2);
}
