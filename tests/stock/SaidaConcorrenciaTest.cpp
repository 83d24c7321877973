// Exits of one batch from two workstations through a Firebird server on
// loopback: the batch never goes below zero, one exit is saved with its items
// and the other is refused and stays on screen.
#include "EstacaoServidor.h"
#include "SaidaFixture.h"

#include "USaidaMedicamentos.h"

using namespace Saidas;

namespace {

// Runs the medicine exit window as separate workstations against one batch, then checks the
// dialogs and the rows left in the database. SetUp seeds the pharmacy through
// dmConexao->SQLConexao, and the tests read their results through that same connection, while each
// window saves on a connection of its own. EstacaoSaida ties one such connection to one window.
// The dialogs of both windows land in one shared list, which is why it is cleared before a step
// whose messages are judged.
class SaidaConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this test
        // the seeding would go on without a working server.
        if (HasFatalFailure()) return;
        sessao();
        Saidas::cria(dmConexao->SQLConexao);
    }
};

struct EstacaoSaida {
    // Declared before janela so that it is destroyed after it: the window holds only a raw pointer
    // to this connection.
    std::shared_ptr<DbConnection> conexao;
    std::unique_ptr<TfrmSaidaMedicamentos> janela;
    EstacaoSaida()
    {
        conexao = dmConexao->NovaConexaoPrincipal();
        janela = std::make_unique<TfrmSaidaMedicamentos>();
        janela->ConexaoSaida = conexao.get();
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
    }
};

} // namespace

TEST_F(SaidaConcorrenciaTest, TwoWorkstationsTakeTheSameBatchAndOnlyOneExitIsSaved)
{
    auto& c = dmConexao->SQLConexao;
    // Each exit takes 4 of these 5 units. Either fits alone, but together they need 8, so just one
    // can be saved.
    lote(c, 5, QStringLiteral("L1"), Validade, 5);
    EstacaoSaida a, b;
    for (EstacaoSaida* e : {&a, &b}) {
        TfrmSaidaMedicamentos* f = e->janela.get();
        QApplication::setActiveWindow(f);
        cabecalho(f);
        item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("4"));
        // B's line is accepted although A already lists 4 of the 5 units, because a typed line
        // does not lower the stored balance.
        ASSERT_EQ(f->cdsItem->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    }
    dialogs->clear();
    QApplication::setActiveWindow(a.janela.get());
    a.janela->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    QApplication::setActiveWindow(b.janela.get());
    b.janela->btnGravarClick();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Saldo insuficiente"));
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("O medicamento 5 - DIPIRONA, lote L1")))
        << dialogs->shown[0].text.toStdString();
    // B's exit is still on screen, unsaved.
    EXPECT_EQ(b.janela->cdsItem->RecordCount(), 1);
    EXPECT_EQ(b.janela->cdsSaida->UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_EQ(b.janela->edtNomeOrgao->text(), QStringLiteral("SECRETARIA DE EDUCACAO"));
    // 5 - 4 = 1. A second deduction would leave -3.
    EXPECT_EQ(saldo(c, 5, QStringLiteral("L1")), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS")).toInt(), 1);
    // Counts headers without items. Zero shows that the saved exit was written whole.
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS s WHERE NOT EXISTS "
                                           "(SELECT 1 FROM SAIDAS2 i WHERE i.CODSAI = s.COD)")).toInt(), 0);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT SUM(QUANT) FROM SAIDAS2")).toInt(), 4);
}

TEST_F(SaidaConcorrenciaTest, ABatchHeldByAnotherWorkstationRefusesSaveAndDeletionAndChangesNothing)
{
    auto& c = dmConexao->SQLConexao;
    lote(c, 5, QStringLiteral("L1"), Validade, 10);
    EstacaoSaida a;
    // The row is released later by this same thread, so a save that waited without limit would
    // never return. The timeout makes it give up instead.
    a.conexao->setDefaultLockTimeout(1);
    TfrmSaidaMedicamentos* f = a.janela.get();
    QApplication::setActiveWindow(f);
    cabecalho(f);
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("4"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();

    // Another workstation holds the batch's balance row and does not end its transaction.
    DbConnection outra;
    outra.open(servidor->params(principal));
    // Setting QT to itself changes no value, yet Firebird keeps the row locked until the
    // transaction ends. The caller has to keep the returned transaction and roll it back to free
    // the row.
    auto segura = [&] {
        auto tr = outra.startTransaction();
        tr->execute(QStringLiteral("UPDATE ESTMED SET QT = QT WHERE COD = 5 AND LOTE = 'L1'"));
        return tr;
    };
    auto trB = segura();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Não foi possível gravar a saída de medicamentos. \r\nDois usuários "
                                                           "tentaram atualizar o saldo do mesmo medicamento.\r\nTente gravar "
                                                           "novamente.")});
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS")).toInt(), 0);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS2")).toInt(), 0);
    // Nothing merged as if saved: the typed exit, with its item, is still pending.
    EXPECT_EQ(f->cdsSaida->UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    EXPECT_GT(f->cdsItem->ChangeCount(), 0);
    EXPECT_TRUE(f->btnMais->isEnabled());
    trB->rollback();

    // Once the other workstation is done, the same exit saves.
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saldo(c, 5, QStringLiteral("L1")), 6);
    const qint64 cod = c.selectValue(QStringLiteral("SELECT COD FROM SAIDAS")).toLongLong();

    // Its deletion while the row is held again is refused and gives nothing back.
    f->btnCancelarClick();
    f->cdsSaida->Cancel();
    ASSERT_TRUE(f->cdsSaida->Locate(QStringLiteral("COD"), cod));
    trB = segura();
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Não foi possível excluir a saída. \r\nDois usuários tentaram atualizar o "
                                                 "saldo do mesmo medicamento.\r\nTente excluir novamente.")))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("excluída com sucesso")));
    trB->rollback();
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS2 WHERE CODSAI = ?"), {cod}).toInt(), 1);
    // Still 10 - 4. A deletion that had returned the units would show 10.
    EXPECT_EQ(saldo(c, 5, QStringLiteral("L1")), 6);
}
