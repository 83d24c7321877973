// The printed requisition: its labels and the totals of every item, also
// when the items fill more than one page.
#include "DistribuicaoFixture.h"

#include "ReportDocument.h"
#include "SaidaRelatorioGravada.h"
#include "URequisicaoMaterial.h"
#include "URequisicaoMedicamento.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

using namespace Farmacia;

namespace {

// Seeds one requisition of each kind and prints them through their windows. Material requisition
// 30 has 80 items, enough to run over a page, and medicine requisition 40 has a single item whose
// price needs three decimals. The tests bring a requisition up with abre and read the recorded
// pages with linhas.
class RequisicaoImpressaoTest : public JanelaEstoqueTest {
protected:
    void SetUp() override
    {
        JanelaEstoqueTest::SetUp();
        if (HasFatalFailure()) return;
        const auto x = [&](const QString& sql) { db.execute(sql); };
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        x(QStringLiteral("INSERT INTO ORGAOREQ (COD, NOME) VALUES (3, 'ESCOLA MUNICIPAL')"));
        x(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (5, 'Dipirona', 'DIPIRONA', 1, 0.125)"));
        x(QStringLiteral("INSERT INTO REQMAT (COD, DATA, ALMOX, ORGAO, VINC) VALUES (30, CURRENT_DATE, 1, 3, 2)"));
        x(QStringLiteral("INSERT INTO REQMED (COD, DATA, ALMOX, ORGAO, VINC, TIPO_REQ) VALUES (40, CURRENT_DATE, 1, 3, 1, 0)"));
        x(QStringLiteral("INSERT INTO REQMED2 (COD, CODREQ, MED, QUANT, EXC) VALUES (1, 40, 5, 8, 2)"));
        // Items 1 to 80 use materials 101 to 180, each with quantity 2 at 1.5, so the whole
        // requisition comes to 160 units and 240,00.
        for (int i = 1; i <= 80; ++i) {
            db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (?, ?, ?, 1, 1.5)"),
                       {100 + i, QStringLiteral("MATERIAL %1").arg(i), QStringLiteral("MAT %1").arg(i)});
            db.execute(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, EXC, ATEND) VALUES (?, 30, ?, 2, 0, 30)"),
                       {i, 100 + i});
        }
    }
    // The base class does not know these windows, so it leaves their release to this override.
    void fecha() override
    {
        mat.reset();
        med.reset();
    }
    template <class T>
    T* abre(std::unique_ptr<T>& f, const QString& cod)
    {
        // Qualified because the member template hides the namespace function of the same name.
        Farmacia::abre(f);
        // Enter, typing and exit go in the order a user causes them; the exit handler brings up
        // the typed code.
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, cod);
        f->dbedtCodigoExit();
        return f.get();
    }
    // Joins the cells of each row with a space, so a total row can be compared as one string, such
    // as "Total 160 240,00".
    static QStringList linhas(const TReportDocumentPtr& d, int pagina)
    {
        QStringList t;
        for (const QStringList& l : d->pageRows(pagina)) t << l.join(QLatin1Char(' '));
        return t;
    }
    std::unique_ptr<TfrmRequisMater> mat;
    std::unique_ptr<TfrmRequisMedic> med;
};

} // namespace

TEST_F(RequisicaoImpressaoTest, TotalsCoverEveryItemOnEveryPage)
{
    TfrmRequisMater* f = abre(mat, QStringLiteral("30"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 80);
    SaidaGravada saida;
    f->btnImprimeClick();
    ASSERT_EQ(saida.docs.size(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    const TReportDocumentPtr d = saida.docs[0];
    // With a single page the check of the last page would say nothing about totals carried over a
    // page break.
    ASSERT_GE(d->pageCount(), 2);
    const QString primeira = linhas(d, 0).join(QLatin1Char('\n'));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Requisição de Material")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Situação.: Parcialmente")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("ESCOLA MUNICIPAL")));
    // The list's contains compares whole rows, so a total of the last page's items alone would not
    // match.
    EXPECT_TRUE(linhas(d, d->pageCount() - 1).contains(QStringLiteral("Total 160 240,00")))
        << linhas(d, d->pageCount() - 1).join(QLatin1Char('\n')).toStdString();
    // A requisition being changed is not printed.
    f->DBMemo1->setPlainText(QStringLiteral("URGENTE"));
    f->btnImprimeClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário gravar a requisição"));
    // Still one document: the refused print recorded nothing.
    EXPECT_EQ(saida.docs.size(), 1);

    TfrmRequisMedic* m = abre(med, QStringLiteral("40"));
    m->btnImprimeClick();
    ASSERT_EQ(saida.docs.size(), 2);
    const QString t = linhas(saida.docs[1], 0).join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo Req.: Compra")));
    EXPECT_TRUE(t.contains(QStringLiteral("Situação.: Não Atendida")));
    // The unit price keeps its third decimal while the total shows two: 8 × 0,125 = 1,00.
    EXPECT_TRUE(t.contains(QStringLiteral("0,125"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total 8 1,00")));
}
