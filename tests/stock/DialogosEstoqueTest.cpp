// The insufficient-stock and forbidden-deletion windows, as the shell's
// balance helpers show them.
#include "TestDb.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstoque_Insuficiente.h"
#include "UExclusaoProibida.h"
#include "UFuncaoLocal.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Written into the stock rows and into the item set alike, so a lot matches on both sides. The
// window is expected to show it as 30/06/2031.
const QDate Validade(2031, 6, 30);

// Each test fills the database, installs a hook on the window it expects, calls the balance helper
// with an in-memory item set and compares what the hook copied. The hooks are static, so they
// outlive a test unless TearDown resets them.
class DialogosEstoqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the modules are started next, because dmConexao is used
        // right after. The ASSERT leaves SetUp at once when the modules do not start.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmConexao->NomeAlmoxarifado = QStringLiteral("Central");
        // Code 1 and the name Central agree with the session's warehouse name, so the name
        // expected in the window holds for both.
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
    }
    void TearDown() override
    {
        // The hooks capture locals of the test by reference. Left in place, they would write to
        // variables that no longer exist when a later test opens the window.
        TfrmEstoque_Insuficiente::AoExibir = nullptr;
        TfrmExclusaoProibida::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // Builds a detached item set, one row per tuple of code, lot and quantity. The name is made
    // from the code, so 5 gives ITEM 5, and every row gets the same expiry date.
    static std::unique_ptr<TClientDataSet> itens(const QVector<std::tuple<int, QString, int>>& linhas)
    {
        auto ds = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsItens"));
        ds->AddField(QStringLiteral("COD"), DbType::Integer);
        ds->AddField(QStringLiteral("NOMEABR"), DbType::Varchar, 100);
        ds->AddField(QStringLiteral("LOTE"), DbType::Varchar, 10);
        ds->AddField(QStringLiteral("VALID"), DbType::Date);
        ds->AddField(QStringLiteral("QUANT"), DbType::Integer);
        // The field list must be complete before this call, which creates the empty set that the
        // loop then fills.
        ds->CreateDataSet();
        for (const auto& [cod, lote, qt] : linhas) {
            ds->Append();
            ds->SetValue(QStringLiteral("COD"), cod);
            ds->SetValue(QStringLiteral("NOMEABR"), QStringLiteral("ITEM %1").arg(cod));
            ds->SetValue(QStringLiteral("LOTE"), lote);
            ds->SetValue(QStringLiteral("VALID"), Validade);
            ds->SetValue(QStringLiteral("QUANT"), qt);
            ds->Post();
        }
        // Folds the appended rows into the base data, so that they count as existing rows and not
        // as pending inserts.
        ds->MergeChangeLog();
        return ds;
    }
};

} // namespace

TEST_F(DialogosEstoqueTest, InsufficientStockNamesTheKindTheQuantityAndTheBalance)
{
    // Material 8 gets no stock row here, and the window is expected to show -1 for it, not 0.
    // Medicine 5 gets one lot of 2 units, less than the 3 asked for below.
    db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOMEABR) VALUES (8, 'SERINGA')"));
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR) VALUES (5, 'DIPIRONA')"));
    db.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (5, 'L1', ?, 1, 2)"), {Validade});
    struct Caso {
        const char* tabela;
        int cod;
        const char* rotulo;
        const char* saldo;
    };
    // The last case repeats medicine 5 with the table name in capitals: the spelling of the name
    // must not change the label or the balance.
    for (const Caso& c : {Caso{"EstMat", 8, "Material.:", "-1"}, Caso{"EstMed", 5, "Medicam.:", "2"},
                          Caso{"ESTMED", 5, "Medicam.:", "2"}}) {
        SCOPED_TRACE(c.tabela);
        // Declared inside the loop, so a case whose window never opens compares an empty list and
        // fails, instead of passing on the texts of the case before.
        QStringList visto;
        TfrmEstoque_Insuficiente::AoExibir = [&](TfrmEstoque_Insuficiente& f) {
            visto = {f.windowTitle(), f.lblItem->text(), f.edtCodigo->text(), f.edtLote->text(), f.edtValidade->text(),
                     f.edtQuantidade->text(), f.edtSaldo->text(), f.edtAlmoxarifado->text()};
        };
        // Asks for 3 units of L1, where the medicine has 2 and the material none, so the check
        // must return false.
        auto its = itens({{c.cod, QStringLiteral("L1"), 3}});
        EXPECT_FALSE(TFuncaoLocal::VerificaSaldo(its.get(), QStringLiteral("1"), QString::fromLatin1(c.tabela),
                                                 QStringLiteral("COD"), QStringLiteral("NOMEABR"), QStringLiteral("QUANT")));
        // The expected texts stand in the order in which the hook collects them; a field added to
        // one list must be added at the same place in the other.
        EXPECT_EQ(visto, (QStringList{QStringLiteral("Estoque Insuficiente"), QString::fromLatin1(c.rotulo),
                                      QString::number(c.cod), QStringLiteral("L1"), QStringLiteral("30/06/2031"),
                                      QStringLiteral("3"), QString::fromLatin1(c.saldo), QStringLiteral("Central")}));
    }
    // The shortage is told by its own window alone, with no message box besides it.
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(DialogosEstoqueTest, ForbiddenDeletionListsOnlyTheItemsThatMovedLater)
{
    // Three medicines are handed to the helper, but distribution 40 has lines for 5 and 7 only, so
    // 6 is the one that must be left out.
    for (int cod : {5, 6, 7})
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR) VALUES (?, ?)"), {cod, QStringLiteral("ITEM %1").arg(cod)});
    // 10 March 2026 falls after the 01/03/2026 passed to the helper, which is what makes this a
    // later movement.
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (40, 1, '2026-03-10', 1)"));
    db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (40, 5, ?, 'L1', 1, 0)"),
               {Validade});
    db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (40, 7, ?, 'L1', 1, 0)"),
               {Validade});
    QString titulo, aviso, motivo;
    QVector<int> codigos;
    TfrmExclusaoProibida::AoExibir = [&](TfrmExclusaoProibida& f) {
        titulo = f.windowTitle();
        aviso = f.lblAviso->text();
        motivo = f.dbedtMotivo->text();
        // Column 1 of the window's list carries the item code. The codes are gathered in row
        // order, so the comparison below checks the order as well.
        for (int r = 0; r < f.cdsItens->RecordCount(); ++r) codigos << f.cdsItens->RowValue(r, 1).toInt();
    };
    auto its = itens({{5, QStringLiteral("L1"), 4}, {6, QStringLiteral("L1"), 4}, {7, QStringLiteral("L1"), 4}});
    // True means that a later movement was found. The name field comes before the code field here,
    // the reverse of the order VerificaSaldo takes them in.
    EXPECT_TRUE(TFuncaoLocal::VerificaMovimentoPosterior(its.get(), QStringLiteral("Medicamento"), QStringLiteral("1"),
                                                         QStringLiteral("01/03/2026"), QStringLiteral("NOMEABR"),
                                                         QStringLiteral("COD")));
    EXPECT_EQ(codigos, (QVector<int>{5, 7}));
    EXPECT_EQ(titulo, QStringLiteral("Medicamento com movimento posterior a 01/03/2026"));
    EXPECT_EQ(aviso, QStringLiteral("Medicamento não pode ser excluído. O estoque poderá ficar negativo."));
    // The number in the reason is the COD of the DISTRIB row inserted above.
    EXPECT_EQ(motivo, QStringLiteral("Distribuição número 40"));
}
