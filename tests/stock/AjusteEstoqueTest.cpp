// Inventory adjustment with history: one run sets every listed balance,
// records the run and its rows, and is applied whole or not at all.
#include "AjusteFixture.h"

#include "UAjusteEstoque.h"
#include "UDMConexao.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace Inventario;

namespace {

// saldo keys a balance by item, lot, expiry and warehouse, so the date linha types has to be the
// one the balances were stored with.
const QDate Validade = QDate(2030, 6, 30);

// Every test starts with the window open over three balances: medicine 5 lot L1 at 20 and medicine
// 6 lot Z0 at 0 in warehouse 1, and material 50 lot G1 at 8 in warehouse 2. The tests drive the
// form's own handlers and then read the tables.
class AjusteEstoqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here leaves form null. GoogleTest then skips the test body but still
        // runs TearDown, where resetting an empty pointer does nothing.
        ASSERT_TRUE(startModules());
        Farmacia::sessao();
        dmConexao->NomeUsuario = QStringLiteral("MASTER");
        cria(db);
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1"), Validade, 20);
        saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("Z0"), Validade, 0);
        saldo(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G1"), Validade, 8, 2);
        form = std::make_unique<TfrmAjusteEstoque>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // Left alone, the form would live until the fixture's destructor, which runs after
        // ShellTest::TearDown has taken down its surroundings.
        form.reset();
        ShellTest::TearDown();
    }
    // Types one line the way a user would and presses the add button. tipo is 1 for a medicine and
    // 0 for a material; nova is the counted balance and not a difference, so 12 on a lot holding
    // 20 leaves 12. Whether the line was accepted shows in cdsItem and in the dialogs.
    void linha(int tipo, int almox, int item, const QString& lote, int nova, const QString& motivo = QStringLiteral("Contagem anual"))
    {
        form->grpTipoItem->button(tipo)->click();
        form->edtCodAlmox->setText(QString::number(almox));
        // setText does not move the focus, so the handlers for leaving a field are called by hand,
        // in the order the fields are filled.
        form->edtCodAlmoxExit();
        form->edtCodItem->setText(QString::number(item));
        form->edtCodItemExit();
        form->edtLote->setText(lote);
        form->edtValidade->setText(dataTexto(Validade));
        form->edtValidadeExit();
        form->edtQtdeNova->setText(QString::number(nova));
        form->edtMotivo->setText(motivo);
        form->btnMaisClick();
    }
    std::unique_ptr<TfrmAjusteEstoque> form;
};

} // namespace

TEST_F(AjusteEstoqueTest, ARunSetsEveryBalanceRecordsItsHistoryAndExports)
{
    linha(1, 1, 5, QStringLiteral("L1"), 12);
    linha(0, 2, 50, QStringLiteral("G1"), 11);
    linha(1, 1, 6, QStringLiteral("Z0"), 0);
    // The dialog texts are added to the failure output because a refused line shows up there, with
    // its reason.
    ASSERT_EQ(form->cdsItem->RecordCount(), 3) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    form->btnAjustarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ajuste realizado"));
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 12);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G1"), 2).toInt(), 11);
    // Rows come in the order the lines were listed. The subquery follows COD_MOV_ESTOQUE to the
    // movement and counts the view rows of origin AJU with the same item, warehouse and date; a
    // null COD_MOV_ESTOQUE joins nothing and counts 0.
    const auto hist = db.select(QStringLiteral("SELECT i.CODPECA, i.ALMOX, i.TIPOESTOQUE, i.QUANT_ORIGEM, i.QUANT_NOVA, "
                                               "i.COD_MOV_ESTOQUE IS NULL, i.SYS_DTT_INS IS NOT NULL, "
                                               "(SELECT COUNT(*) FROM VW_MOVIMENTACAO_ESTOQUE v JOIN MVESTOQUE m ON m.COD = "
                                               "i.COD_MOV_ESTOQUE WHERE v.ORIGEM = 'AJU' AND v.CODPECA = i.CODPECA AND "
                                               "v.ALMOX = i.ALMOX AND v.DATA = m.DATA) "
                                               "FROM HIST_AJUSTE_INVENTARIO_ITENS i ORDER BY i.COD"));
    ASSERT_EQ(hist.size(), 3);
    EXPECT_EQ(hist[0], (QVariantList{5, 1, 1, 20, 12, false, true, 1}));
    EXPECT_EQ(hist[1], (QVariantList{50, 2, 0, 8, 11, false, true, 1}));
    // A lot already at its count moves nothing and has no movement.
    EXPECT_EQ(hist[2], (QVariantList{6, 1, 1, 0, 0, true, true, 0}));
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM HIST_AJUSTE_INVENTARIO")), 1);
    // One run per opening.
    EXPECT_FALSE(form->btnAjustar->isEnabled());
    EXPECT_FALSE(form->btnMais->isEnabled());
    EXPECT_TRUE(form->btnExportar->isEnabled());

    const QString destino = dir->filePath(QStringLiteral("lista"));
    // The answer is set before the click because the export asks for the file name while its
    // handler runs. The name has no extension; the window adds .txt.
    dialogs->answer(mbOK, destino);
    form->btnExportarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivo salvo em ") + destino + QStringLiteral(".txt"));
    QFile gerado(destino + QStringLiteral(".txt"));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    QFile esperado(QStringLiteral(MORVEXA_SOURCE_DIR "/tests/stock/fixtures/AjusteInventario.txt"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    // Both files are opened without text mode, so line endings and encoding have to match the
    // fixture byte for byte.
    EXPECT_EQ(gerado.readAll(), esperado.readAll());
}

// The trigger refuses just item 50, the second line, so the history row of item 5 has already been
// inserted when the failure comes. Finding 20 and no history afterwards shows that the earlier
// work was undone too.
TEST_F(AjusteEstoqueTest, AFailureRollsTheWholeRunBack)
{
    // Firebird resolves the exception name when it compiles the trigger, so the exception is
    // created first.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha forcada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR HIST_AJUSTE_INVENTARIO_ITENS BEFORE INSERT AS BEGIN "
                              "IF (NEW.CODPECA = 50) THEN EXCEPTION E_TESTE; END"));
    linha(1, 1, 5, QStringLiteral("L1"), 12);
    linha(0, 2, 50, QStringLiteral("G1"), 11);
    form->btnAjustarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Não foi possível ajustar o estoque. \r\nErro: ")));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha forcada")));
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 20);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G1"), 2).toInt(), 8);
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM HIST_AJUSTE_INVENTARIO")), 0);
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 0);
    // A failed run also uses up the opening: the button stays off, as it does after a successful
    // one.
    EXPECT_FALSE(form->btnAjustar->isEnabled());
}

TEST_F(AjusteEstoqueTest, RowsAreCheckedBeforeTheyAreListed)
{
    // The second reason has 12 characters as typed but 9 without its outer blanks, one short of
    // the minimum, so blanks do not count. The ten characters used further down are the shortest
    // reason accepted.
    const struct {
        int item;
        QString lote, motivo, mensagem;
    } casos[] = {
        {5, QStringLiteral("NAOHA"), QStringLiteral("Contagem anual"),
         QStringLiteral("Medicamento sem estoque. Deve ser realizada a entrada primeiro.")},
        {5, QStringLiteral("L1"), QStringLiteral("  123456789 "), QStringLiteral("Informe um motivo com no mínimo 10 caracteres.")},
    };
    for (const auto& c : casos) {
        linha(1, 1, c.item, c.lote, 3, c.motivo);
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
    }
    EXPECT_EQ(form->cdsItem->RecordCount(), 0);
    linha(1, 1, 5, QStringLiteral("L1"), 3, QStringLiteral("1234567890"));
    EXPECT_EQ(form->cdsItem->RecordCount(), 1);
    // The lot makes the duplicate, not the quantity: 4 instead of 3 is still refused.
    linha(1, 1, 5, QStringLiteral("L1"), 4);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluído."));
    // The current quantity comes from the balance; a lot at 0 is listed too.
    linha(1, 1, 6, QStringLiteral("Z0"), 4);
    EXPECT_EQ(form->cdsItem->RecordCount(), 2);
    // An empty list does nothing.
    form->cdsItem->EmptyDataSet();
    form->btnAjustarClick();
    EXPECT_TRUE(form->btnAjustar->isEnabled());
    EXPECT_FALSE(form->btnExportar->isEnabled());
}

TEST_F(AjusteEstoqueTest, ARunMeetingALotHeldByAnotherWorkstationSaysSoAndLeavesNothing)
{
    // Another workstation moves lot L1 and keeps its transaction open for
    // longer than this one waits: the run gives up with the two-users
    // message, never the engine's text, and nothing of it stays.
    linha(1, 1, 5, QStringLiteral("L1"), 12);
    linha(0, 2, 50, QStringLiteral("G1"), 11);
    // A second connection to the same file gives the other workstation a transaction of its own,
    // which can hold a row lock against the window's.
    DbConnection outra;
    outra.open(TestDb::params(mainFile));
    auto tr = outra.startTransaction();
    tr->execute(QStringLiteral("UPDATE ESTMED SET QT = QT - 1 WHERE COD = 5 AND LOTE = 'L1' AND ALMO = 1"));
    auto& c = dmConexao->SQLConexao;
    // The timeout belongs to the connection the whole program shares, so the old value is kept and
    // put back right after the run.
    const int antes = c.defaultLockTimeout();
    c.setDefaultLockTimeout(1);
    // The comparison below takes the full list of texts, so earlier dialogs are dropped and the
    // run must show exactly one.
    dialogs->clear();
    form->btnAjustarClick();
    c.setDefaultLockTimeout(antes);
    // Rolling back discards the other side's 19, so the 20 read below is the balance from before
    // both attempts.
    tr->rollback();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Não foi possível ajustar o estoque. \r\nDois usuários tentaram atualizar o "
                                                           "saldo do mesmo item.\r\nTente ajustar novamente.")});
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 20);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G1"), 2).toInt(), 8);
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM HIST_AJUSTE_INVENTARIO")), 0);
    // The marks on the listed lines must be withdrawn along with the database work, or the screen
    // would show lines as adjusted that were not.
    for (form->cdsItem->First(); !form->cdsItem->Eof(); form->cdsItem->Next())
        EXPECT_TRUE(form->cdsItem->FieldByName(QStringLiteral("AJUSTADO"))->AsString().isEmpty());
}
