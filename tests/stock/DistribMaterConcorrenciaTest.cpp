// Material dispensings of one batch from two workstations through a Firebird
// server on loopback: the batch never goes below zero; the second
// workstation is refused whether it finds the batch already taken when it
// checks or only when it writes.
#include "EstacaoServidor.h"
#include "SaidaFixture.h"

#include "UDMConexao.h"
#include "UDistribMater.h"
#include "UEstoque_Insuficiente.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using namespace Saidas;

namespace {

class DistribMaterConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        sessao();
        Saidas::cria(dmConexao->SQLConexao);
        loteMat(dmConexao->SQLConexao, 50, QStringLiteral("M1"), Validade, 5);
    }
    void TearDown() override
    {
        TfrmEstoque_Insuficiente::AoExibir = nullptr;
        EstacaoServidorTest::TearDown();
    }
};

struct EstacaoDistrib {
    std::shared_ptr<DbConnection> conexao;
    std::unique_ptr<TfrmDistribMater> janela;
    EstacaoDistrib()
    {
        conexao = dmConexao->NovaConexaoPrincipal();
        janela = std::make_unique<TfrmDistribMater>();
        janela->ConexaoDistrib = conexao.get();
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
        QApplication::setActiveWindow(janela.get());
        digita(janela->dbedtCodPac, QStringLiteral("10"));
        janela->dbedtCodPacExit();
        janela->edtCodMater->setText(QStringLiteral("50"));
        janela->edtCodMaterExit();
        janela->edtValidade->setText(dia(Validade));
        janela->edtLote->setText(QStringLiteral("M1"));
        janela->edtQuant->setText(QStringLiteral("4"));
        janela->btnMaisClick();
    }
};

} // namespace

TEST_F(DistribMaterConcorrenciaTest, TheSecondWorkstationIsRefusedAndKeepsItsDispensing)
{
    auto& c = dmConexao->SQLConexao;
    EstacaoDistrib a, b;
    ASSERT_EQ(a.janela->cdsItem->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(b.janela->cdsItem->RecordCount(), 1);
    dialogs->clear();
    a.janela->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // B checks the batch again before writing: the insufficient-stock dialog.
    QString saldoVisto;
    TfrmEstoque_Insuficiente::AoExibir = [&](TfrmEstoque_Insuficiente& d) { saldoVisto = d.edtSaldo->text(); };
    b.janela->btnGravarClick();
    EXPECT_EQ(saldoVisto, QStringLiteral("1"));
    EXPECT_EQ(b.janela->cdsItem->RecordCount(), 1);
    EXPECT_EQ(b.janela->cdsDistrMater->State(), TDataSetState::dsInsert);
    EXPECT_EQ(saldoMat(c, 50, QStringLiteral("M1")), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIBMAT")).toInt(), 1);
}

TEST_F(DistribMaterConcorrenciaTest, ABatchTakenBetweenTheCheckAndTheWriteIsRefusedByTheBalanceWriter)
{
    auto& c = dmConexao->SQLConexao;
    // The administrator's saves wait while Concorrencia.txt exists: A saves
    // exactly while B waits there, after B checked the batch.
    parametro(c, QStringLiteral("Concorrencia"), QStringLiteral("S"));
    const QString marca = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Concorrencia.txt"));
    EstacaoDistrib a, b;
    ASSERT_EQ(b.janela->cdsItem->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    {
        QFile f(marca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool aGravou = false;
    QTimer::singleShot(0, a.janela.get(), [&] {
        QFile::remove(marca);
        a.janela->btnGravarClick();
        aGravou = true;
    });
    dialogs->clear();
    b.janela->btnGravarClick();
    ASSERT_TRUE(aGravou);
    // (B's preview code was taken by A: its new code is announced before the write.)
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O item LUVA, lote M1 não possui saldo suficiente.")))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // Never below zero; one dispensing saved with its item; B's still on screen.
    EXPECT_EQ(saldoMat(c, 50, QStringLiteral("M1")), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIBMAT")).toInt(), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIBMAT2")).toInt(), 1);
    EXPECT_EQ(b.janela->cdsItem->RecordCount(), 1);
    EXPECT_EQ(b.janela->cdsDistrMater->UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_EQ(b.janela->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
}
