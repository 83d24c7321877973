// Dispensing of medicines: the document, its save with the stock movement,
// the deletion, and the checks of patient, prescription and items.
#include "DistribuicaoFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Farmacia;

namespace {

const QDate Validade1 = QDate::currentDate().addMonths(6);

class DistribMedicTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        cria(db);
        lote(db, 5, QStringLiteral("L1"), Validade1, 3);
        lote(db, 6, QStringLiteral("C1"), Validade1, 10);
        lote(db, 7, QStringLiteral("I1"), Validade1, 10);
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TfrmDistribMedic* abre()
    {
        form = std::make_unique<TfrmDistribMedic>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    int distribuicoes() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB")).toInt(); }
    std::unique_ptr<TfrmDistribMedic> form;
};

} // namespace

TEST_F(DistribMedicTest, DispensingTwoOfThreeAndDeletingItRestoresTheLot)
{
    TfrmDistribMedic* f = abre();
    const qint64 proximo = db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_DISTRIB, 0) + 1 FROM RDB$DATABASE")).toLongLong();
    EXPECT_EQ(f->dbedtCodigo->text().toLongLong(), proximo);
    preenche(f, QStringLiteral("10"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("MARIA DA SILVA"));
    item(f, QStringLiteral("5"), QStringLiteral("2"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    f->btnGravarClick();
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 1);
    const auto d = db.select(QStringLiteral("SELECT COD, CODPA, ALMO, TPRECEITA FROM DISTRIB"));
    ASSERT_EQ(d.size(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    const qint64 cod = d[0][0].toLongLong();
    EXPECT_EQ(cod, db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_DISTRIB, 0) FROM RDB$DATABASE")).toLongLong());
    EXPECT_EQ(d[0][3].toString(), QStringLiteral("Simples"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT SUM(QTD) FROM DISTRIB2 WHERE CODDISTR = ?"), {cod}).toInt(), 2);
    // A new dispensing follows the save.
    EXPECT_EQ(f->cdsDistrMedic->State(), TDataSetState::dsInsert);

    // Back on the saved one, it is deleted within the days allowed.
    f->cdsDistrMedic->Cancel();
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), cod));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Distribuição [%1] excluída com sucesso").arg(cod));
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 3);
    EXPECT_EQ(distribuicoes(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB2")).toInt(), 0);
}

TEST_F(DistribMedicTest, DeletionIsAllowedUpToTheDaysOfTheParameterOnly)
{
    parametro(db, QStringLiteral("Distr_Exclui"), QString(), 3);
    for (int dias : {3, 4}) {
        db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, TPRECEITA) VALUES (?, 10, ?, 1, 'Simples')"),
                   {100 + dias, hoje().addDays(-dias)});
        db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (?, 5, ?, 'L1', 1, 0)"),
                   {100 + dias, Validade1});
    }
    TfrmDistribMedic* f = abre();
    f->cdsDistrMedic->Cancel();
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), 104));
    dialogs->clear();
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("A Distribuição só pode ser excluída até 3 dias após ter sido feita")});
    EXPECT_EQ(distribuicoes(), 2);
    ASSERT_TRUE(f->cdsDistrMedic->Locate(QStringLiteral("COD"), 103));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Distribuição [103] excluída com sucesso"));
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 4);
}
