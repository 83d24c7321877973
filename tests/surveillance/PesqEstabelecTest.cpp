// Establishment lookup: the four kinds of search, the active filter, the
// choice and the closing without one.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesqEstabelec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// Fixture with four establishments that differ in what they lack: 1 is complete, 2 has no activity
// or neighbourhood, 3 is inactive, and 4 has no trade name or CNPJ.
class PesqEstabelecTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (1, 'CENTRO')"));
        db.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')"));
        db.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (2, 'FARMACIA')"));
        // The doubled quote in D''OESTE is SQL's way of writing one quote inside a text; the
        // stored name has a single one.
        const char* linhas[] = {
            "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, CNPJ, ATIVO, BAIRRO, ATIP) VALUES (1, 'PADARIA D''OESTE LTDA', 'PAO QUENTE', '11222333000181', 'S', 1, 1)",
            "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, CNPJ, ATIVO) VALUES (2, 'DROGARIA SAO JOSE', 'FARMA JOSE', '11222333000100', 'S')",
            "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO, ATIP) VALUES (3, 'PADARIA ANTIGA', 'PAO VELHO', 'N', 1)",
            "INSERT INTO ESTAB (COD, RAZAO, ATIVO, ATIP) VALUES (4, 'FARMACIA POPULAR', 'S', 2)",
        };
        for (const char* l : linhas) db.execute(QLatin1String(l));
    }
    void TearDown() override
    {
        // AoExibir is static and outlives any one window, so a hook left in place would run again
        // in a later test.
        TfrmPesqEstabelec::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // The codes listed, in order.
    static QStringList codigos(TfrmPesqEstabelec& p)
    {
        QStringList r;
        // Reads by row number and looks the column up by name, so the result follows the order of
        // the list and does not depend on column positions.
        for (int i = 0; i < p.cdsEstab->RecordCount(); ++i)
            r << p.cdsEstab->RowValue(i, p.cdsEstab->FieldByName(QStringLiteral("COD"))->Index()).toString();
        return r;
    }
};

} // namespace

TEST_F(PesqEstabelecTest, KindsOfSearchAndTheActiveFilter)
{
    // The radio button is held as a pointer to member because each case creates its own window;
    // p.*(c.tipo) then picks that window's button.
    struct Caso {
        QRadioButton* TfrmPesqEstabelec::*tipo;
        const char* texto;     // typed text, CNPJ digits or activity
        bool ativos;
        const char* lista;     // codes listed
    };
    // The expected order is by name. Empty text gives DROGARIA, FARMACIA, PADARIA, which are codes
    // 2, 4 and 1; "padaria" with inactive ones puts PADARIA ANTIGA (3) before PADARIA D'OESTE (1).
    // Lower case finds upper case, and "d'oeste" matches in the middle of a name. The incomplete
    // CNPJ has 12 digits and finds nothing, though two stored numbers begin with it.
    const Caso casos[] = {
        {&TfrmPesqEstabelec::rbRazao, "d'oeste", true, "1"},        // a quote is only a letter
        {&TfrmPesqEstabelec::rbRazao, "padaria", true, "1"},
        {&TfrmPesqEstabelec::rbRazao, "padaria", false, "3,1"},     // inactive ones too, by name
        {&TfrmPesqEstabelec::rbRazao, "", true, "2,4,1"},           // empty text: every active one
        {&TfrmPesqEstabelec::rbFantasia, "pao", false, "1,3"},
        {&TfrmPesqEstabelec::rbCNPJ, "11222333000181", true, "1"},
        {&TfrmPesqEstabelec::rbCNPJ, "112223330001", true, ""},     // only the exact 14 digits
        {&TfrmPesqEstabelec::rbAtividade, "FARMACIA", true, "4"},
        {&TfrmPesqEstabelec::rbRazao, "drogaria", true, "2"},       // no activity, no neighbourhood
    };
    for (const Caso& c : casos) {
        // Adds the case's text to a failure message, since the same checks run for each case.
        SCOPED_TRACE(c.texto);
        // A new window per case keeps the kind, the text and the results of one search out of the
        // next.
        TfrmPesqEstabelec p;
        p.show();
        // The click lands near the left edge, on the button's mark. The centre of a wide radio
        // button can lie beyond its label, where a click does not count.
        QTest::mouseClick(p.*(c.tipo), Qt::LeftButton, {}, QPoint(5, 5));
        p.chkAtivos->setChecked(c.ativos);
        // The kind chosen decides which input is visible, so the text has to go into the matching
        // one.
        if (p.*(c.tipo) == p.rbCNPJ) {
            EXPECT_TRUE(p.edtCNPJ->isVisible());
            EXPECT_FALSE(p.edtPesquisa->isVisible());
            QTest::keyClicks(p.edtCNPJ, QLatin1String(c.texto));
        } else if (p.*(c.tipo) == p.rbAtividade) {
            EXPECT_TRUE(p.cbAtividade->isVisible());
            // For a list that cannot be edited, setCurrentText selects the entry with that text
            // and changes nothing if there is none.
            p.cbAtividade->setCurrentText(QLatin1String(c.texto));
        } else {
            QTest::keyClicks(p.edtPesquisa, QLatin1String(c.texto));
        }
        p.btnConsultarClick();
        EXPECT_EQ(codigos(p).join(QLatin1Char(',')), QLatin1String(c.lista));
        EXPECT_EQ(p.edtQuantidade->text(), QString::number(p.cdsEstab->RecordCount()));
    }
}

TEST_F(PesqEstabelecTest, ChoosingAndClosing)
{
    TfrmPesqEstabelec p;
    // The activities are already loaded before the window is shown, with no blank entry added to
    // the two stored ones.
    EXPECT_EQ(p.cbAtividade->count(), 2);
    // Enter in the text box searches, Enter in the grid chooses the row.
    TfrmPesqEstabelec::AoExibir = [](TfrmPesqEstabelec& f) {
        QTest::keyClicks(f.edtPesquisa, QStringLiteral("padaria"));
        // The active filter is on from the start. Without it PADARIA ANTIGA would be the first row
        // and code 3 would be returned instead of 1.
        QTest::keyClick(f.edtPesquisa, Qt::Key_Return);
        EXPECT_EQ(f.edtBairro->text(), QStringLiteral("CENTRO"));
        EXPECT_EQ(f.edtAtividade->text(), QStringLiteral("PADARIA"));
        // The number is stored as 14 plain digits; the punctuation is added for display.
        EXPECT_EQ(f.dbgEstab->model()->index(0, 3).data().toString(), QStringLiteral("11.222.333/0001-81"));
        QTest::keyClick(f.dbgEstab, Qt::Key_Return);
    };
    // The hook is set beforehand because it drives the window during this call, which returns the
    // chosen code.
    EXPECT_EQ(p.Pesquisa(), QStringLiteral("1"));
    // Esc after a search gives nothing.
    TfrmPesqEstabelec::AoExibir = [](TfrmPesqEstabelec& f) {
        f.btnConsultarClick();
        QTest::keyClick(f.dbgEstab, Qt::Key_Escape);
    };
    // Rows were listed, yet Esc returns an empty text, so a caller can tell a cancelled lookup by
    // the empty code.
    EXPECT_EQ(p.Pesquisa(), QString());
    // An inactive one is drawn in blue.
    p.chkAtivos->setChecked(false);
    p.btnConsultarClick();
    // The row is found by code, not assumed. If the code were absent, indexOf would give -1, the
    // model index would be invalid and the colour check would fail.
    const int linha = codigos(p).indexOf(QStringLiteral("3"));
    EXPECT_EQ(p.dbgEstab->model()->index(linha, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(p.dbgEstab->model()->index(codigos(p).indexOf(QStringLiteral("1")), 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::black));
}
