// Address report: one of the five address lists, restricted to a list of
// codes and ranges, through the report bases.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"
#include "U_relatorio_endereco.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Fixture with nine states, two countries, the form and a recorder from which the tests read back
// what was previewed.
class RelatorioEnderecoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The names run against the codes: state 11 is ESTADO 89 and state 50 is ESTADO 50, so an
        // order by name cannot pass for an order by code.
        for (int uf : {11, 21, 22, 23, 24, 25, 26, 43, 50})
            db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE) VALUES (?, ?)"),
                       {uf, QStringLiteral("ESTADO %1").arg(100 - uf)});
        db.execute(QStringLiteral("INSERT INTO PAISES (CODI_PAIS, NOME_PAIS) VALUES (10, 'BRASIL')"));
        db.execute(QStringLiteral("INSERT INTO PAISES (CODI_PAIS, NOME_PAIS) VALUES (20, 'ARGENTINA')"));
        form = std::make_unique<Tfrm_relatorio_endereco>();
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
    }
    void TearDown() override
    {
        // The hook is static and would stay set for the next test, so it is cleared here, even
        // after a test that stopped halfway.
        TfrmPesq_Generica::AoExibir = nullptr;
        // The form goes before the base teardown; left to the member's destructor it would outlive
        // it.
        form.reset();
        ShellTest::TearDown();
    }
    // Takes the first column of the detail rows of the latest preview. The pointer is not checked,
    // so a test first asserts that something was previewed.
    QStringList codigos()
    {
        QStringList c;
        for (const QStringList& linha : saida.lastPreviewed()->detailRows()) c << linha.value(0);
        return c;
    }
    RecordingReportOutput saida;
    std::unique_ptr<Tfrm_relatorio_endereco> form;
};

} // namespace

TEST_F(RelatorioEnderecoTest, StatesOfACodeListInCodeOrderWithTheirTotal)
{
    form->rd_estado->click();
    EXPECT_TRUE(form->edt_estado->isEnabled());
    EXPECT_FALSE(form->edt_logradouro->isEnabled());
    // The range gives 21 to 25 and the single code 43: six of the nine states, without 11, 26 and
    // 50.
    form->edt_estado->setText(QStringLiteral("21-25,43"));
    form->bt_ok->click();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const TReportDocument& doc = *saida.lastPreviewed();
    EXPECT_EQ(doc.caption(), QStringLiteral("Visualização de Impressão"));
    EXPECT_EQ(codigos(), QStringList({"21", "22", "23", "24", "25", "43"}));
    const QStringList texto = doc.pageLines(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Estado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Código | Descrição")));
    EXPECT_EQ(texto.last(), QStringLiteral("Total de Cadastro: | 6"));
    const QString pdf = dir->path() + QStringLiteral("/estados.pdf");
    QString erro;
    ASSERT_TRUE(TReportExport::Pdf(doc, pdf, &erro)) << erro.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    const auto log = db.select(QStringLiteral("select SQL from COMANDOSQL where FORM = 'Relatório de Endereço'"));
    ASSERT_EQ(log.size(), 1);
    // The match is exact, double spaces included: a range becomes BETWEEN, a single code an
    // equality, the two joined by OR, and order by 1 sorts on cod.
    EXPECT_EQ(log[0][0].toString(),
              QStringLiteral("SELECT codi_uefe as cod, nome_uefe as nome FROM uefe  WHERE codi_uefe BETWEEN 21 AND 25 OR "
                             "codi_uefe = 43  order by 1"));
}

TEST_F(RelatorioEnderecoTest, EmptyListPrintsTheWholeTableAndOtherEditsAreIgnored)
{
    form->rd_estado->click();
    form->rd_pais->click();
    form->edt_estado->setText(QStringLiteral("21"));   // kept, not used
    // button() takes an id of the group, not a position. By name ARGENTINA (20) comes before
    // BRASIL (10), the reverse of their codes.
    form->rgOrdemItens->button(1)->setChecked(true);
    form->bt_ok->click();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(codigos(), QStringList({"20", "10"}));   // by name
    EXPECT_EQ(form->edt_estado->text(), QStringLiteral("21"));
    EXPECT_TRUE(saida.lastPreviewed()->pageLines(0).contains(QStringLiteral("País")));
}

TEST_F(RelatorioEnderecoTest, OneRowAPageNoRowsAndMalformedListsAreRefused)
{
    form->rd_estado->click();
    form->ck_avancar->setChecked(true);
    form->edt_estado->setText(QStringLiteral("21-23"));
    form->bt_ok->click();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(saida.lastPreviewed()->pageCount(), 3);

    form->edt_estado->setText(QStringLiteral("99"));
    form->bt_ok->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // setText does not pass through the key filter tried further down, so the list has to be
    // checked on printing too. The message quotes 1;DROP as one item, since a semicolon does not
    // part items.
    form->edt_estado->setText(QStringLiteral("1;DROP"));
    form->bt_ok->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código inválido na lista: [1;DROP]"))) << dialogs->lastText().toStdString();
    // Still the preview of the first print: neither the empty result nor the refused list added
    // one.
    EXPECT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM UEFE")).toInt(), 9);

    // Only digits, comma, hyphen and the control keys reach the edits.
    form->edt_estado->clear();
    form->show();
    form->edt_estado->setFocus();
    QTest::keyClicks(form->edt_estado, QStringLiteral("2a;-5,"));
    EXPECT_EQ(form->edt_estado->text(), QStringLiteral("2-5,"));
}

TEST_F(RelatorioEnderecoTest, TheStateSearchAppendsTheChosenCode)
{
    form->rd_estado->click();
    form->edt_estado->setText(QStringLiteral("11"));
    // Plays the user's part in the search and must be set before the search starts. ESTADO 57 is
    // the name of state 43 (100 - 43).
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) {
        p.edtPesquisa->setText(QStringLiteral("ESTADO 57"));
        p.btnOK->click();
    };
    form->spbtnPesqEstadoClick();
    EXPECT_EQ(form->edt_estado->text(), QStringLiteral("11, 43"));
}
