// Stock notices: expired and low-stock sections, and the zeroing of the
// selected expired lots as exclusion adjustments.
#include "AjusteFixture.h"

#include "UAjusteInvDif.h"
#include "UAvisos.h"
#include "UDMConexao.h"
#include "UPrincipal.h"

#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace Inventario;

namespace {

// Checks the stock notices window: what its expired and low-stock sections count and list, how
// expired lots are zeroed, and how it sits inside the main window. SetUp places lots around
// today's date in two warehouses, and the expected totals are sums of those balances. Most tests
// create the window with Cria, whose two flags choose the sections, and then click a section's
// header to fill its list. The zeroing works on that list, so the header click has to come first.
class AvisosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        Farmacia::sessao();
        // The lists cover only these warehouses. The expiry report test narrows them to warehouse
        // 1.
        dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1,2)");
        cria(db);
        Farmacia::parametro(db, QStringLiteral("Valid_Medic"), QStringLiteral("N"), 30);
        Farmacia::parametro(db, QStringLiteral("Valid_Mater"), QStringLiteral("N"), 30);
        // The last two numbers are the quantity and the warehouse: 6 of lot V1 in warehouse 1, and
        // 4 of V2 below in warehouse 2.
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("V1"), hoje().addDays(-1), 6, 1);
        saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("V2"), hoje().addDays(-10), 4, 2);
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("HJ"), hoje(), 3, 1);
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("OK"), hoje().addYears(1), 9, 1);
        saldo(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("M1"), hoje().addDays(-3), 2, 1);
    }
    void TearDown() override
    {
        // The window goes before the base tears down. For a test that never sets the pointer,
        // deleting null does nothing.
        delete avisos;
        ShellTest::TearDown();
    }
    TfrmAvisos* avisos = nullptr;
};

} // namespace

TEST_F(AvisosTest, TheExpiredSectionListsLotsCloseToExpiryAndMarksTheExpired)
{
    ASSERT_TRUE(ServicosPrincipal.AvisosEstoque);
    avisos = TfrmAvisos::Cria(true, false);
    // The title counts units, not lots: 6 of V1 and 4 of V2 make 10. The 3 that expire today are
    // left out.
    EXPECT_EQ(avisos->ghpVencidos->text(), QStringLiteral("10 Medicamentos Vencidos / 2 Materiais Vencidos."));
    EXPECT_TRUE(avisos->Piscando(avisos->ghpVencidos));
    // isVisibleTo tells whether the section would appear with its parent, so the window itself
    // need not be shown.
    EXPECT_FALSE(avisos->ghpQtdMin->isVisibleTo(avisos));
    avisos->ghpVencidosClick();
    EXPECT_FALSE(avisos->Piscando(avisos->ghpVencidos));
    auto* l = avisos->cdsMedic;
    // V2, V1 and HJ, oldest first. Lot OK expires in a year and is outside the 30 days set up for
    // the notice.
    ASSERT_EQ(l->RecordCount(), 3);
    const auto v = [&](int r, const char* f) { return l->RowValue(r, l->FieldByName(QLatin1String(f))->Index()); };
    EXPECT_EQ(v(0, "LOTE").toString(), QStringLiteral("V2"));
    EXPECT_EQ(v(1, "LOTE").toString(), QStringLiteral("V1"));
    // DIAS counts the days since expiry: 1 for a lot that expired yesterday, 0 for one that
    // expires today.
    EXPECT_EQ(v(1, "DIAS").toInt(), 1);
    EXPECT_EQ(v(1, "SELECIONADO").toString(), QStringLiteral("S"));
    // Expiring today: listed, not marked.
    EXPECT_EQ(v(2, "LOTE").toString(), QStringLiteral("HJ"));
    EXPECT_EQ(v(2, "DIAS").toInt(), 0);
    EXPECT_TRUE(v(2, "SELECIONADO").toString().isEmpty());
    // A lot that has not expired cannot be marked, so this call changes nothing. On the expired
    // row below the same call turns S into N.
    avisos->AlternaMarca(l, 2);
    EXPECT_TRUE(v(2, "SELECIONADO").toString().isEmpty());
    avisos->AlternaMarca(l, 1);
    EXPECT_EQ(v(1, "SELECIONADO").toString(), QStringLiteral("N"));
}

TEST_F(AvisosTest, ZeroingExpiredLotsOfTwoWarehousesWritesTwoAdjustments)
{
    avisos = TfrmAvisos::Cria(true, false);
    avisos->ghpVencidosClick();
    // The listed quantity goes: a lot that moved since keeps the difference.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 8 WHERE LOTE = 'V1'"));
    dialogs->answer(mbYes);
    avisos->btnZerarMedClick();
    const auto ajustes = db.select(QStringLiteral("SELECT m.COD, m.ALMO, m.TIPOEST, m.TIPOOP, m.OBS, m.RLBK, i.LOTE, i.QUANT, i.QTDORIG, "
                                                  "i.DESCRICAO, i.VENCIDO FROM MVESTOQUE m JOIN MVESTOQUE2 i ON i.CODMV = m.COD ORDER BY m.ALMO"));
    // One adjustment per warehouse, with one lot in each. HJ was not marked and is left alone.
    ASSERT_EQ(ajustes.size(), 2) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // mid(1) skips the generated code. Quantity and original balance are both the listed 6,
    // although the table held 8, and the description ends in a space that counts in the
    // comparison.
    EXPECT_EQ(ajustes[0].mid(1), (QVariantList{1, 1, 0, QStringLiteral("Exclusão feita pela Tela de Medicamento Vencido."), 0,
                                              QStringLiteral("V1"), 6, 6, QStringLiteral("6 menos 6 ficou ZERO "), QStringLiteral("S")}));
    EXPECT_EQ(ajustes[1][1].toInt(), 2);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("2 Medicamento(s) foram zerados")));
    // The codes follow the order of the warehouses, each one followed by a comma and a space, the
    // last included.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Foram gerados os seguintes ajustes (Farmácia / Ajuste).: %1, %2, ")
                                       .arg(ajustes[0][0].toLongLong())
                                       .arg(ajustes[1][0].toLongLong()));
    // 8 - 6 = 2: the zeroing subtracts the listed quantity instead of writing zero.
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("V1")).toInt(), 2);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("V2"), 2).toInt(), 0);
    // The list read again: only what still has stock.
    EXPECT_EQ(avisos->cdsMedic->RecordCount(), 2);

    // An adjustment saved right after gets a code of its own.
    TFrmAjusteInvDifMed ajuste;
    ajuste.FormStyle = TfrmCustomBase::fsNormal;
    ajuste.show();
    ajuste.dbmemoObs->setPlainText(QStringLiteral("Contagem"));
    // Type 1 is the inclusion, so lot OK goes from 9 to 10 below.
    ajuste.rgTipoAjusteClick(1);
    ajuste.edtCodItem->setText(QStringLiteral("5"));
    ajuste.edtCodItemExit();
    ajuste.edtValidade->setText(dataTexto(hoje().addYears(1)));
    ajuste.edtLote->setText(QStringLiteral("OK"));
    ajuste.edtLoteExit();
    ajuste.edtQuant->setText(QStringLiteral("1"));
    ajuste.btnMaisClick();
    ajuste.btnGravarClick();
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 3) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("OK")).toInt(), 10);
}

TEST_F(AvisosTest, TheLowStockSectionGroupsEachProductByWarehouse)
{
    // Medicine 5 holds 6 + 3 + 9 = 18 in warehouse 1, well below 100. Material 51 has no balance
    // at all, so a minimum of 1 is enough to list it.
    db.execute(QStringLiteral("UPDATE MEDIC SET QTMIN = 100 WHERE COD = 5"));
    db.execute(QStringLiteral("UPDATE MATERIAL SET QTMIN = 1 WHERE COD = 51"));
    avisos = TfrmAvisos::Cria(false, true);
    // This title counts products, unlike the one for expired lots, which counts units.
    EXPECT_EQ(avisos->ghpQtdMin->text(), QStringLiteral("1 Medicamentos / 1 Materias com Estoque Abaixo do Minimo."));
    EXPECT_TRUE(avisos->Piscando(avisos->ghpQtdMin));
    avisos->ghpQtdMinClick();
    auto* l = avisos->cdsEstoqMedic;
    QStringList linhas;
    // Joins the four columns of each row into one text. The last column tells the kind of row: 0
    // for the blank and product rows, 1 for a warehouse and 2 for the total.
    for (int r = 0; r < l->RecordCount(); ++r)
        linhas << l->RowValue(r, 0).toString().trimmed() + QLatin1Char('|') + l->RowValue(r, 1).toString() + QLatin1Char('|')
                + l->RowValue(r, 2).toString() + QLatin1Char('|') + l->RowValue(r, 3).toString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("|||0"), QStringLiteral("5 - DIPIRONA|||0"), QStringLiteral("1 - Central||18|1"),
                                   QStringLiteral("TOTAL|100|18|2")}));
    // A product without any balance gives one line without warehouse.
    EXPECT_EQ(avisos->cdsEstoqMat->RecordCount(), 4);
    RecordingReportOutput saida;
    avisos->btnImprimeQtdMinClick();
    ASSERT_TRUE(saida.lastPreviewed());
    EXPECT_TRUE(saida.lastPreviewed()->pageText(0).contains(QStringLiteral("Quantidade minima: 100")));
}

TEST_F(AvisosTest, TheLowStockPrintKeepsTwoProductsOfOneNameApart)
{
    // A second DIPIRONA under its own code, with the first one's minimum and
    // the same 18 in warehouse 1: two products, never one of 36.
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, QTMIN) VALUES (8, 'Dipirona gotas', 'DIPIRONA', 1, 100)"));
    db.execute(QStringLiteral("UPDATE MEDIC SET QTMIN = 100 WHERE COD = 5"));
    saldo(db, QStringLiteral("ESTMED"), 8, QStringLiteral("G1"), hoje().addYears(1), 18, 1);
    avisos = TfrmAvisos::Cria(false, true);
    RecordingReportOutput saida;
    // The section was not opened here, so the print does not depend on a click on its header.
    avisos->btnImprimeQtdMinClick();
    ASSERT_TRUE(saida.lastPreviewed());
    const QString pagina = saida.lastPreviewed()->pageText(0);
    // Both products give exactly the same line, so finding it twice shows that each kept its own
    // total.
    EXPECT_EQ(pagina.count(QStringLiteral("Quantidade minima: 100   Estoque atual: 18")), 2) << pagina.toStdString();
    EXPECT_EQ(pagina.count(QStringLiteral("DIPIRONA")), 2) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(QStringLiteral("36"))) << pagina.toStdString();
}

TEST_F(AvisosTest, NoSwitchNoWindowAndTheExpiryReportCoversEveryWarehouse)
{
    // With both sections off the call must still return true and leave the number of top-level
    // widgets as it was.
    const int antes = int(QApplication::topLevelWidgets().size());
    EXPECT_TRUE(TfrmAvisos::ExibeAvisos(false, false));
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), antes);
    dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1)");
    avisos = TfrmAvisos::Cria(true, false);
    avisos->ghpVencidosClick();
    // V1 and HJ, the lots of warehouse 1 that are due. V2 is in warehouse 2.
    EXPECT_EQ(avisos->cdsMedic->RecordCount(), 2);
    RecordingReportOutput saida;
    avisos->btnImprimeVencidosClick();
    ASSERT_TRUE(saida.lastPreviewed());
    const QString pagina = saida.lastPreviewed()->pageText(0);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Relatório Vencimentos de Materiais e Medicamentos")));
    // CLONAZEPAM has its only lot in warehouse 2, so the report is not limited by the permitted
    // warehouses as the list is.
    EXPECT_TRUE(pagina.contains(QStringLiteral("CLONAZEPAM"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Quantidade: 3"))) << pagina.toStdString();
}

// The notices after the login are a child of the main window: inside its
// area, closed by their own frame, never above the other windows.
TEST_F(AvisosTest, TheNoticesAreAChildOfTheMainWindowWithTheirCloseButton)
{
    db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
    auto principal = std::make_unique<TF_Halvero>();
    principal->show();
    ASSERT_TRUE(ServicosPrincipal.AvisosEstoque);
    ServicosPrincipal.AvisosEstoque(true, true);
    const QList<QMdiSubWindow*> subs = principal->MDIArea()->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    // The cast gives null for a widget of another class, and the check after it stops the test
    // before the pointer is used.
    auto* janela = qobject_cast<TfrmAvisos*>(subs.first()->widget());
    ASSERT_NE(janela, nullptr);
    // Not a window of its own: it is embedded in the frame of the MDI area.
    EXPECT_FALSE(janela->isWindow());
    EXPECT_TRUE(subs.first()->isVisible());
    EXPECT_TRUE(subs.first()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(subs.first()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    subs.first()->close();
    // Closing only schedules the deletion and no event loop runs here, so the pending deletions
    // are carried out by hand before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal->MDIArea()->subWindowList().isEmpty());
    // The main window goes before TearDown. avisos stays null in this test, because the notices
    // belong to their frame.
    principal.reset();
}
