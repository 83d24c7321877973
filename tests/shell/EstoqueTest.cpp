// Stock balance helpers: balance of a lot, sufficiency, the balance writer,
// later movements, the movement history, period sums and prices.
#include "TestDb.h"

#include "Abort.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoLocal.h"
#include "ULogar.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace {

// Default VALID of the lots these tests seed. The balance key includes the validity, so
// saldoInicial, saldo and Linha share this one value; if one of them used another date, a seeded
// row would read as missing. The literal '2030-12-31' in some statements below is the same day.
const QDate Validade(2030, 12, 31);

// Day/month/year text, the form in which the TFuncaoLocal calls below that take a date as a string
// receive it. ExisteMovimentoPosterior and its items variant take a QDate instead.
QString d(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

// Fixture for the stock helpers: it seeds two warehouses, one medicine and one material, builds
// client datasets like those a movement window holds, and runs the balance writer through grava.
// Results are read back through db, the audit through the log connection, and messages through
// dialogs. Tests that loop over cases clear the tables and dialogs they reuse, because SetUp runs
// once per test and not once per case.
class EstoqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed assertion here ends SetUp at once, before dmGeral is used, and googletest then
        // skips the test body.
        ASSERT_TRUE(startModules());
        // The user code expected later in USU of ESTMED and MEDIC and in the audit rows.
        // saldoInicial writes USU 1, so finding 7 in a balance row shows that the writer touched
        // it.
        dmGeral->CodigoUsuario = QStringLiteral("7");
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'Posto')"));
        // Item 5 is the medicine and item 8 the material used throughout. The PRECO of 1 is the
        // starting value against which the price update test detects a change or its absence.
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, PRECO) VALUES (5, 'Dipirona 500mg', 'DIPIRONA', 1)"));
        db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, PRECO) VALUES (8, 'Seringa 5ml', 'SERINGA', 1)"));
    }
    void TearDown() override
    {
        // The handlers that tests install capture their local variables by reference and are held
        // outside the test object. Left installed, they would point at destroyed locals when a
        // later test triggered them.
        TFuncaoLocal::DefineJanelaEstoqueInsuficiente({});
        TFuncaoLocal::DefineJanelaExclusaoProibida({});
        ShellTest::TearDown();
    }

    void saldoInicial(const QString& tabela, int cod, const QString& lote, int almo, int qt, const QDate& valid = Validade)
    {
        // Only the table name is pasted into the text, since a name cannot be a bound parameter.
        // The values are bound, which is why lots such as L'1 or A'B can be seeded without
        // escaping.
        db.execute(QStringLiteral("INSERT INTO %1 (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, ?, ?, ?, ?, 1)").arg(tabela),
                   {cod, lote, valid, almo, qt});
    }
    // QT of the row, none when the row does not exist.
    std::optional<int> saldo(const QString& tabela, int cod, const QString& lote, int almo = 1, const QDate& valid = Validade)
    {
        const QVariant v = db.selectValue(
            QStringLiteral("SELECT QT FROM %1 WHERE COD = ? AND LOTE = ? AND VALID = ? AND ALMO = ?").arg(tabela),
            {cod, lote, valid, almo});
        // Keeps a missing row apart from a row holding 0. The writer tests need both: an exit of
        // 10 from 10 leaves a row with 0, while an exit from a missing row must leave no row at
        // all.
        return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    }
    void configAux(const QString& campo, const QString& flag)
    {
        // MATCHING (CAMPO) makes a second call for the same parameter replace its flag instead of
        // adding a row, so a test can switch S to N. The subselect gives COD 1 in an empty table
        // and otherwise one more than the highest.
        db.execute(QStringLiteral("UPDATE OR INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) VALUES "
                                  "((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), ?, 'F', ?) MATCHING (CAMPO)"),
                   {campo, flag});
    }

    // Header (COD, ALMO) and items of a dispensing, as a movement window holds them.
    std::unique_ptr<TClientDataSet> cabecalho(int cod, int almo)
    {
        // The result has one posted row and the cursor on it. The names COD and ALMO must agree
        // with the last field names that grava hands to the writer, which finds the document
        // number and the warehouse through them.
        auto ds = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsCabecalho"));
        ds->AddField(QStringLiteral("COD"), DbType::Integer);
        ds->AddField(QStringLiteral("ALMO"), DbType::Integer);
        ds->CreateDataSet();
        ds->Append();
        ds->SetValue(QStringLiteral("COD"), cod);
        ds->SetValue(QStringLiteral("ALMO"), almo);
        ds->Post();
        return ds;
    }
    // One item line in short form. The two defaults at the end let most tests give only item, lot
    // and quantity, so the field order matters to every brace list below.
    struct Linha {
        int cod;
        QString lote;
        int qtd;
        QString nome = QStringLiteral("DIPIRONA");
        QDate valid = Validade;
    };
    // Builds the item lines of a document. With gravadas true the lines count as already saved,
    // and only what a test changes afterwards is pending; with false every line is a pending
    // insertion, as in a new document.
    std::unique_ptr<TClientDataSet> itens(const QVector<Linha>& linhas, bool gravadas)
    {
        auto ds = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsItens"));
        ds->AddField(QStringLiteral("CODMED"), DbType::Integer);
        ds->AddField(QStringLiteral("NOMEABR"), DbType::Varchar, 100);
        ds->AddField(QStringLiteral("LOTE"), DbType::Varchar, 10);
        ds->AddField(QStringLiteral("VALID"), DbType::Date);
        ds->AddField(QStringLiteral("QTD"), DbType::Integer);
        ds->AddField(QStringLiteral("QUANT"), DbType::Integer);
        ds->AddField(QStringLiteral("VALOR"), DbType::Double);
        ds->CreateDataSet();
        for (const Linha& l : linhas) acrescenta(ds.get(), l);
        // Merging empties the change log while keeping the rows. Without it the writer would take
        // the old lines for new ones and move their full quantity again.
        if (gravadas) ds->MergeChangeLog();
        // Tests that call Edit straight after itens rely on the cursor standing on the first line.
        ds->First();
        return ds;
    }
    // Posts one line and leaves the cursor on it. Called after itens has merged the log, it adds a
    // pending insertion to an otherwise saved document. QTD and QUANT get the same number, so the
    // set fits functions that use either name; VALOR stays empty until a test sets it.
    static void acrescenta(TClientDataSet* ds, const Linha& l)
    {
        ds->Append();
        ds->SetValue(QStringLiteral("CODMED"), l.cod);
        ds->SetValue(QStringLiteral("NOMEABR"), l.nome);
        ds->SetValue(QStringLiteral("LOTE"), l.lote);
        ds->SetValue(QStringLiteral("VALID"), l.valid);
        ds->SetValue(QStringLiteral("QTD"), l.qtd);
        ds->SetValue(QStringLiteral("QUANT"), l.qtd);
        ds->Post();
    }

    // The save of a movement window: the writer inside the movement save.
    // Returns false when the writer aborted (the save rolled back).
    bool grava(const QString& tipo, TClientDataSet* cab, TClientDataSet* its, const QString& tabela = QStringLiteral("ESTMED"),
               const std::function<void(DbTransaction&)>& depois = {})
    {
        // A new copy for each save, declared outside the try so that it outlives the callback that
        // receives its address. Nothing of one save's delta reaches the next through it.
        TCopiaDelta copia;
        try {
            // A false result has two sources: the writer's EAbort, caught below, and a lock
            // conflict, for which GravaMovimento itself shows the message passed as its last
            // argument. Tests tell them apart by the dialog text.
            return TFuncaoLocal::GravaMovimento(
                dmConexao->SQLConexao,
                [&](DbTransaction& tr, TPendingApply&) {
                    TFuncaoLocal::AtualizaSaldoEstoque(&copia, cab, its, tipo, tabela, QStringLiteral("DISTRIB2"),
                                                       QStringLiteral("CODMED"), QStringLiteral("QTD"),
                                                       QStringLiteral("NOMEABR"), QStringLiteral("ALMO"),
                                                       QStringLiteral("COD"), tr);
                    // Runs in the same transaction, after the balances moved and before the
                    // commit. Tests use it to make the save fail late, to look at the audit in
                    // mid-save or to close the log connection.
                    if (depois) depois(tr);
                },
                MensagemBloqueio);
        } catch (const EAbort&) {
            // Only the silent abort becomes false. Other exceptions, such as a DbError from
            // depois, go on to the test, which can then expect them with EXPECT_THROW.
            return false;
        }
    }
    static inline const QString MensagemBloqueio = QStringLiteral("Dois usuários tentaram atualizar o saldo do mesmo medicamento.");
    // Reads through the log connection and not through db, so it shows what the log database holds
    // at that moment, even in the middle of a save. The columns are used by position: 0 table, 1
    // key, 2 user, 3 operation.
    QVector<QVariantList> auditoria()
    {
        return dmConexao->SQLConnLog.select(QStringLiteral("select Tabela, Chave, Usuario, Operacao from logar order by Cod"));
    }
};

} // namespace

// ---------------------------------------------------------------- balance of a lot

TEST_F(EstoqueTest, SaldoLoteReadsTheRowAndMinusOneWhenThereIsNone)
{
    // -1 is the answer for no row, distinct from a real balance of 0. Most cases below change one
    // part of the key against the seeded L1 row of 12, so each part is shown to take part in the
    // search.
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("L1"), 1, 12);
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("A'B"), 1, 3);
    struct Caso {
        const char* almo;
        const char* item;
        QString lote;
        QString validade;
        int esperado;
    } casos[] = {
        {"1", "5", QStringLiteral("L1"), d(Validade), 12},
        {"1", "5", QStringLiteral("A'B"), d(Validade), 3},                     // quote in the lot
        {"2", "5", QStringLiteral("L1"), d(Validade), -1},                     // other warehouse
        {"1", "5", QStringLiteral("L1"), d(Validade.addDays(-1)), -1},          // other validity
        {"1", "5", QStringLiteral("L1' or '1'='1"), d(Validade), -1},          // never SQL
        {"1", "5", QStringLiteral("L1"), QStringLiteral("31/02/2030"), -1},     // not a date
        {"1", "5 or 1=1", QStringLiteral("L1"), d(Validade), -1},              // a failed query reads -1
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoLocal::SaldoLote(QStringLiteral("ESTMED"), QString::fromLatin1(c.almo), QString::fromLatin1(c.item),
                                          c.lote, c.validade),
                  c.esperado)
            << c.item << " " << c.lote.toStdString() << " " << c.validade.toStdString();
}

TEST_F(EstoqueTest, VerificaSaldoStopsAtTheFirstShortRowAndShowsMinusOneForAMissingLot)
{
    // Available: 10 in L1 and 2 in L2. L9 is never seeded, so it stands for a lot without a
    // balance row.
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("L1"), 1, 10);
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("L2"), 1, 2);
    // Copy of what the stock window was asked to show. The handler reorders its arguments to fit
    // this struct, so the brace list in the append must follow the field order here.
    struct Mostrado {
        int saldo, quantidade;
        QString lote, nome, codigo, validade;
    };
    QVector<Mostrado> mostrados;
    // Installed once for all cases and appending to the list, so the size of the list tells how
    // often the window was opened. The first two arguments are not checked.
    TFuncaoLocal::DefineJanelaEstoqueInsuficiente(
        [&](const QString&, const QString&, int saldo, int quantidade, const QString& validade, const QString& lote,
            const QString& nome, const QString& codigo) { mostrados.append({saldo, quantidade, lote, nome, codigo, validade}); });

    // In the second case L1 passes with 3 of 10, L2 fails with 5 of 2 and the check ends there:
    // L9, missing as well, is not reported. In the third case L9 comes first and counts as -1, so
    // even a quantity of 0 exceeds it and L2 is not reached.
    struct Caso {
        QVector<Linha> linhas;
        bool cabe;
        std::optional<Mostrado> mostra;
    } casos[] = {
        {{{5, QStringLiteral("L1"), 10}, {5, QStringLiteral("L2"), 2}}, true, std::nullopt},
        {{{5, QStringLiteral("L1"), 3}, {5, QStringLiteral("L2"), 5}, {5, QStringLiteral("L9"), 1}}, false,
         Mostrado{2, 5, QStringLiteral("L2"), QStringLiteral("DIPIRONA"), QStringLiteral("5"), d(Validade)}},
        // A lot without a balance row is short even for nothing.
        {{{5, QStringLiteral("L9"), 0}, {5, QStringLiteral("L2"), 5}}, false,
         Mostrado{-1, 0, QStringLiteral("L9"), QStringLiteral("DIPIRONA"), QStringLiteral("5"), d(Validade)}},
    };
    for (const Caso& c : casos) {
        mostrados.clear();
        auto its = itens(c.linhas, true);
        // Starting on the last line makes the RecNo check below meaningful: the function has to
        // walk the lines from the top whatever the current row, and leave the cursor on the first
        // one, even when it stopped at the second.
        its->Last();
        EXPECT_EQ(TFuncaoLocal::VerificaSaldo(its.get(), QStringLiteral("1"), QStringLiteral("ESTMED"),
                                              QStringLiteral("CODMED"), QStringLiteral("NOMEABR"), QStringLiteral("QTD")),
                  c.cabe);
        EXPECT_EQ(its->RecNo(), 1);
        // Exactly one window for a short document, even when several lines are short. As a fatal
        // assertion it also guards the indexing of mostrados[0] below.
        ASSERT_EQ(mostrados.size(), c.mostra ? 1 : 0);
        if (!c.mostra) continue;
        EXPECT_EQ(mostrados[0].saldo, c.mostra->saldo);
        EXPECT_EQ(mostrados[0].quantidade, c.mostra->quantidade);
        EXPECT_EQ(mostrados[0].lote, c.mostra->lote);
        EXPECT_EQ(mostrados[0].nome, c.mostra->nome);
        EXPECT_EQ(mostrados[0].codigo, c.mostra->codigo);
        EXPECT_EQ(mostrados[0].validade, c.mostra->validade);
    }
    // Without the stock window installed the same is told in a message box.
    TFuncaoLocal::DefineJanelaEstoqueInsuficiente({});
    // One line asking 5 from L2, which holds 2. The numbers that went to the window as arguments
    // are now expected inside the text of the message.
    auto its = itens({{5, QStringLiteral("L2"), 5}}, true);
    EXPECT_FALSE(TFuncaoLocal::VerificaSaldo(its.get(), QStringLiteral("1"), QStringLiteral("ESTMED"),
                                             QStringLiteral("CODMED"), QStringLiteral("NOMEABR"), QStringLiteral("QTD")));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Estoque Insuficiente"));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Medicam.: 5 - DIPIRONA")));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Quantidade: 5   Saldo: 2")));
}

// ---------------------------------------------------------------- balance writer

TEST_F(EstoqueTest, WriterMovesTheBalanceAndRefusesAnExitLargerThanIt)
{
    // antes is the balance before the save, none meaning no row; depois is the expected balance
    // after it. Exits of 10 and 11 from 10 mark the boundary: the first leaves 0 and is accepted,
    // the second would leave -1 and is refused with the 10 kept.
    struct Caso {
        std::optional<int> antes;
        const char* tipo;
        int qtd;
        std::optional<int> depois;
        bool grava;
    } casos[] = {
        {std::nullopt, "E", 10, 10, true},            // first entry creates the row
        {std::nullopt, "S", 10, std::nullopt, false}, // exit from a missing row
        {10, "S", 10, 0, true},
        {10, "S", 11, 10, false},
        {10, "e", 5, 15, true},                        // kind in any case
        {10, "s", 4, 6, true},
    };
    // Raised before use, so the cases save documents 101 to 106 and no two share a number.
    int doc = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.qtd));
        db.execute(QStringLiteral("DELETE FROM ESTMED"));
        dialogs->clear();
        if (c.antes) saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("L'1"), 1, *c.antes);
        auto cab = cabecalho(++doc, 1);
        // Not merged, so the line is a pending insertion and the writer moves its whole quantity.
        auto its = itens({{5, QStringLiteral("L'1"), c.qtd}}, false);
        EXPECT_EQ(grava(QString::fromLatin1(c.tipo), cab.get(), its.get()), c.grava);
        // Compares optionals: for the refused exit from a missing lot the row must still not
        // exist, which a comparison of plain numbers would confuse with a row of 0.
        EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("L'1")), c.depois);
        if (c.grava) {
            EXPECT_TRUE(dialogs->shown.isEmpty());
            // The seeded rows carry USU 1 and the first case has no row beforehand, so 7 proves
            // that both the update and the insert record the current user.
            EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USU FROM ESTMED")).toInt(), 7);
        } else {
            // Comparing the whole list also proves that the refusal is told only once.
            EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O item DIPIRONA, lote L'1 não possui saldo suficiente.")});
        }
    }
}

TEST_F(EstoqueTest, DeletedAndChangedLinesMoveTheBalanceBack)
{
    // The same edits are saved once as an exit and once as an entry. The table of deltas below is
    // written for an entry, and s turns the sign for an exit.
    for (const char* tipo : {"S", "E"}) {
        SCOPED_TRACE(tipo);
        const int s = QLatin1String(tipo) == QLatin1String("S") ? -1 : 1;   // sign of the kind
        db.execute(QStringLiteral("DELETE FROM ESTMED"));
        // 20 in each lot is enough for every move in both directions. The largest single move is
        // 6, so no line is refused and only the arithmetic is under test.
        for (const char* lote : {"A", "B", "C", "D", "E", "F", "G"})
            saldoInicial(QStringLiteral("ESTMED"), 5, QString::fromLatin1(lote), 1, 20);
        auto cab = cabecalho(300, 1);
        // The document as saved earlier. D and G are absent: D receives the line that leaves C,
        // and G gets a new line.
        auto its = itens({{5, QStringLiteral("A"), 4}, {5, QStringLiteral("B"), 4}, {5, QStringLiteral("C"), 5},
                          {5, QStringLiteral("E"), 3}, {5, QStringLiteral("F"), 6}},
                         true);
        // Each call posts one separate change, so a line can be altered twice before the save. The
        // assertion is inside a lambda without a result, so a failed search leaves only the lambda
        // and the test goes on.
        const auto muda = [&](const char* lote, const char* campo, const QVariant& valor) {
            ASSERT_TRUE(its->Locate(QStringLiteral("LOTE"), QString::fromLatin1(lote)));
            its->Edit();
            its->SetValue(QString::fromLatin1(campo), valor);
            its->Post();
        };
        ASSERT_TRUE(its->Locate(QStringLiteral("LOTE"), QStringLiteral("A")));
        its->Delete();                                                   // A: 4 back
        muda("B", "QTD", 7);                                             // B: 3 more
        muda("C", "LOTE", QStringLiteral("D"));                          // C: 5 back, D: 6 taken
        // The same line as in the call above, now found under its new lot D. The writer must
        // compare the saved state, C with 5, against the final one, D with 6; the intermediate D
        // with 5 must not be counted.
        muda("D", "QTD", 6);
        // A changed line whose item, lot, validity and quantity stay the same gives back and takes
        // the same amount, so the balance must remain 20.
        muda("E", "NOMEABR", QStringLiteral("DIPIRONA GOTAS"));          // E: nothing to move
        muda("F", "QTD", 2);                                             // F: 4 back
        acrescenta(its.get(), {5, QStringLiteral("G"), 2});              // G: 2 taken
        ASSERT_TRUE(grava(QString::fromLatin1(tipo), cab.get(), its.get()));
        EXPECT_TRUE(dialogs->shown.isEmpty());
        // Example for A, whose delta is -4: the deleted exit gives 4 back, 20 + (-1)(-4) = 24,
        // while the deleted entry takes 4 away, 20 - 4 = 16. For D the exit leaves 14 and the
        // entry 26.
        for (const auto& [lote, delta] : std::vector<std::pair<const char*, int>>{
                 {"A", -4}, {"B", 3}, {"C", -5}, {"D", 6}, {"E", 0}, {"F", -4}, {"G", 2}})
            EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QString::fromLatin1(lote)), 20 + s * delta) << lote;
    }
    // Each inserted or deleted line audited under the item table with "document, item".
    const auto log = auditoria();
    // Two audit rows for each kind, the deletion of A and the insertion of G, over two passes. The
    // changed lines B, C, E and F leave no row here. The log is not cleared between the passes,
    // hence 4.
    ASSERT_EQ(log.size(), 4);
    for (const QVariantList& l : log) {
        EXPECT_EQ(l[0].toString(), QStringLiteral("DISTRIB2"));
        EXPECT_EQ(l[1].toString(), QStringLiteral("300, 5"));
        EXPECT_EQ(l[2].toInt(), 7);
    }
    QStringList operacoes;
    for (const QVariantList& l : log) operacoes << l[3].toString();
    operacoes.sort();
    EXPECT_EQ(operacoes, (QStringList{QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("I")}));
}

TEST_F(EstoqueTest, AChangedLineThatWouldTakeMoreThanTheBalanceIsRefused)
{
    // What counts is the difference between the old and the new quantity. An exit raised from 4 to
    // 7 needs 3 more: 2 in stock are too few, 3 leave exactly 0. An entry lowered from 10 to 8
    // withdraws 2 from the 5 left and gives 3; lowered to 4 it would withdraw 6 and reach -1.
    struct Caso {
        const char* tipo;
        int saldo, antes, depois;
        std::optional<int> resultado;   // none: refused, balance kept
    } casos[] = {
        {"S", 2, 4, 7, std::nullopt},   // 3 more than the 2 left
        {"S", 3, 4, 7, 0},
        {"E", 5, 10, 8, 3},             // 5 of the 10 already gone: 2 fewer fit
        {"E", 5, 10, 4, std::nullopt},  // 6 fewer do not
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.antes) + " -> " + std::to_string(c.depois));
        db.execute(QStringLiteral("DELETE FROM ESTMED"));
        dialogs->clear();
        saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("B"), 1, c.saldo);
        auto cab = cabecalho(310, 1);
        // Merged first and edited afterwards, so the change log holds a modification with both the
        // old and the new quantity and not an insertion.
        auto its = itens({{5, QStringLiteral("B"), c.antes}}, true);
        its->Edit();
        its->SetValue(QStringLiteral("QTD"), c.depois);
        its->Post();
        EXPECT_EQ(grava(QString::fromLatin1(c.tipo), cab.get(), its.get()), c.resultado.has_value());
        // A refused case has no expected result, and value_or then demands the balance from before
        // the save.
        EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("B")), c.resultado.value_or(c.saldo));
        if (c.resultado) {
            EXPECT_TRUE(dialogs->shown.isEmpty());
        } else {
            EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O item DIPIRONA, lote B não possui saldo suficiente.")});
            // The refused change stays in the change log, so the user can correct the line and
            // save again.
            EXPECT_EQ(its->ChangeCount(), 1);
        }
    }
}

TEST_F(EstoqueTest, ALineMovedWithinTheMovementCountsWhatItGivesBackFirst)
{
    // The exit of 4 from A is deleted and one of 6 added: 2 + 4 - 6 = 0.
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("A"), 1, 2);
    auto cab = cabecalho(320, 1);
    auto its = itens({{5, QStringLiteral("A"), 4}}, true);
    // Posted before the deletion. Taken in this order, the changes would first meet 2 - 6 = -4 and
    // be refused; the save succeeds only when the 4 given back counts before the 6 taken.
    acrescenta(its.get(), {5, QStringLiteral("A"), 6});
    // Both lines have lot A, so the old one can be found only by its quantity.
    ASSERT_TRUE(its->Locate(QStringLiteral("QTD"), 4));
    its->Delete();
    EXPECT_TRUE(grava(QStringLiteral("S"), cab.get(), its.get()));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("A")), 0);
}

TEST_F(EstoqueTest, AnUnknownKindOrAShortLineWritesNothingAndAuditsNothing)
{
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("A"), 1, 5);
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("B"), 1, 1);
    auto cab = cabecalho(400, 1);
    // The line of A fits, 2 of 5, and the line of B does not, 3 of 1. The other name, AAS, lets
    // the message show which of the two was refused.
    auto its = itens({{5, QStringLiteral("A"), 2}, {5, QStringLiteral("B"), 3, QStringLiteral("AAS")}}, false);

    // The kind is refused before any balance moves, and the lines remain pending, so the same
    // dataset serves the next save.
    EXPECT_FALSE(grava(QStringLiteral("X"), cab.get(), its.get()));
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Tipo de Estoque (Entrada ou Saida) incorreto.")});

    dialogs->clear();
    EXPECT_FALSE(grava(QStringLiteral("S"), cab.get(), its.get()));
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O item AAS, lote B não possui saldo suficiente.")});
    // The first line went back with the rolled back save.
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("A")), 5);
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("B")), 1);
    // The line of A had already been accepted when B was refused, yet it leaves no audit row
    // either: an audit entry must not describe a movement that was rolled back.
    EXPECT_TRUE(auditoria().isEmpty());
    // The item changes stay pending for the user to correct.
    EXPECT_EQ(its->ChangeCount(), 2);
}

TEST_F(EstoqueTest, ALockHeldByAnotherWorkstationReachesTheCallerAndChangesNothing)
{
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("A"), 1, 5);
    // Another workstation's exit of the same lot, not yet committed.
    auto outra = db.startTransaction();
    // Stays uncommitted until the end of the test, so this row remains locked while the writer
    // tries to update it.
    outra->execute(QStringLiteral("UPDATE ESTMED SET QT = QT - 1 WHERE COD = 5 AND LOTE = 'A'"));

    auto cab = cabecalho(500, 1);
    auto its = itens({{5, QStringLiteral("A"), 2}}, false);
    DbTxOptions espera;
    // A short wait, so that the conflict is reported soon instead of the test waiting for a
    // transaction that it ends itself, further down.
    espera.lockTimeout = 1;
    // The writer is called here without grava, in a transaction owned by the test, because
    // GravaMovimento would turn the lock error into a message and the exception could not be
    // examined.
    auto tr = dmConexao->SQLConexao.startTransaction(espera);
    TCopiaDelta copia;
    try {
        TFuncaoLocal::AtualizaSaldoEstoque(&copia, cab.get(), its.get(), QStringLiteral("S"), QStringLiteral("ESTMED"),
                                           QStringLiteral("DISTRIB2"), QStringLiteral("CODMED"), QStringLiteral("QTD"),
                                           QStringLiteral("NOMEABR"), QStringLiteral("ALMO"), QStringLiteral("COD"), *tr);
        // A non-fatal failure, so the rollback and the commit below still run and no open
        // transaction is left behind.
        ADD_FAILURE() << "the lock was not reported";
    } catch (const DbError& e) {
        // The window recognises it and shows its two-users message.
        EXPECT_TRUE(e.isDeadlock() || e.isLockTimeout()) << e.message().toStdString();
        // The text is checked besides the two flags: it has to contain "deadlock" even when the
        // error is a lock timeout.
        EXPECT_TRUE(e.message().contains(QLatin1String("deadlock"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
    tr->rollback();
    outra->commit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // 5 - 1 = 4: only the other workstation's exit counts, nothing of the refused 2.
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("A")), 4);
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(EstoqueTest, ALockHeldLongerThanTheWaitGivesTheLockMessageAndSavesNothing)
{
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("A"), 1, 5);
    auto outra = db.startTransaction();
    outra->execute(QStringLiteral("UPDATE ESTMED SET QT = QT - 1 WHERE COD = 5 AND LOTE = 'A'"));
    // Set on the connection because grava opens its transaction inside GravaMovimento and offers
    // no way to pass a timeout for a single save.
    dmConexao->SQLConexao.setDefaultLockTimeout(1);   // tempo_espera_bloqueio

    auto cab = cabecalho(510, 1);
    auto its = itens({{5, QStringLiteral("A"), 2}}, false);
    // Unlike the test above, this goes through the full save, so the lock error ends as a false
    // result and a message, not as an exception in the caller.
    EXPECT_FALSE(grava(QStringLiteral("S"), cab.get(), its.get()));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Informação"));
    EXPECT_EQ(dialogs->shown[0].text, MensagemBloqueio);
    // Committed only after the failed save. Ending this transaction earlier would release the lock
    // and let the save go through.
    outra->commit();
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("A")), 4);
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_EQ(its->ChangeCount(), 1);
}

TEST_F(EstoqueTest, TheAuditOfAMovementIsWrittenOnlyOnceItCommitted)
{
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("A"), 1, 5);
    auto cab = cabecalho(520, 1);
    auto its = itens({{5, QStringLiteral("A"), 2}}, false);
    // A statement of the save fails after the balance moved.
    int antes = -1;
    // The writer succeeds here and the failing statement comes after it, in the same transaction.
    // This separates a late failure from a refusal: a DbError reaches the test and the balance
    // already reduced goes back to 5.
    EXPECT_THROW(grava(QStringLiteral("S"), cab.get(), its.get(), QStringLiteral("ESTMED"),
                       [&](DbTransaction& tr) {
                           // antes starts at -1, so the 0 expected afterwards proves both that the
                           // callback ran and that nothing had been audited although the balance
                           // had moved by then.
                           antes = int(auditoria().size());
                           tr.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR) VALUES (520)"));
                       }),
                 DbError);
    EXPECT_EQ(antes, 0);
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("A")), 5);
    EXPECT_EQ(its->ChangeCount(), 1);

    // The same dataset is saved again without being rebuilt. grava leaves the TPendingApply
    // argument unused, and the line is still pending, so this save takes 2 from 5 and the third
    // takes 2 from 3.
    EXPECT_TRUE(grava(QStringLiteral("S"), cab.get(), its.get(), QStringLiteral("ESTMED"),
                      [&](DbTransaction&) { antes = int(auditoria().size()); }));
    EXPECT_EQ(antes, 0);
    EXPECT_EQ(auditoria().size(), 1);
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("A")), 3);

    // A log database lost meanwhile cannot undo the saved movement: the
    // audit that could not be written goes to the error report.
    EXPECT_TRUE(grava(QStringLiteral("S"), cab.get(), its.get(), QStringLiteral("ESTMED"),
                      [&](DbTransaction&) { dmConexao->SQLConnLog.close(); }));
    // The log connection is closed before the commit, yet the save reports success and the balance
    // falls to 1. The audit must therefore be written after the commit, where its failure can only
    // be reported.
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5, QStringLiteral("A")), 1);
    QFile erros(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(erros.readAll()).contains(QStringLiteral("Auditoria da movimentação não gravada")));
}

// ---------------------------------------------------------------- movements of a lot

namespace {

// One movement of every kind of lot 5/L1/31-12-2030 (medicine) or 8/L1
// (material) in warehouse 1, each on its own day of March 2024.
void movimentos(DbConnection& db, bool medicamento, int base = 0)
{
    // The header tables record the kind in two ways, as the text in k or, in MVESTOQUE.TIPOEST, as
    // the number in n, 1 for medicine and 0 for material. The same lot L1 exists for both, so
    // queries that ignored the kind would mix them.
    const int item = medicamento ? 5 : 8;
    const QString k = medicamento ? QStringLiteral("Medicamento") : QStringLiteral("Material");
    const int n = medicamento ? 1 : 0;
    const QVariant v = Validade;
    // Shifts the document numbers so that two calls can fill the same tables together. The view
    // tests add the material set with base 100, giving entry 111 beside entry 11.
    auto c = [base](int codigo) { return codigo + base; };
    auto dia = [](int d) { return QDate(2024, 3, d); };
    db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (?, ?, 1, ?)"), {c(11), dia(1), k});
    db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (?, ?, 'L1', ?, 100, 2)"), {c(11), item, v});
    db.execute(QStringLiteral("INSERT INTO IMPL (COD, DATA, ALMO, TIPOP) VALUES (?, ?, 1, ?)"), {c(12), dia(2), k});
    db.execute(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, LOTE, VALID, QUANT) VALUES (?, ?, 'L1', ?, 50)"), {c(12), item, v});
    // TIPOOP 1 makes this adjustment an entry, while document 17 below has 0 and is an exit. The
    // history test expects E and S accordingly.
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, ALMO, TIPOOP, TIPOEST) VALUES (?, ?, 1, 1, ?)"), {c(14), dia(4), n});
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT) VALUES (?, ?, 'L1', ?, 7)"), {c(14), item, v});
    // REMET 2 and DESTIN 1: this transfer brings 6 into warehouse 1 and takes 6 out of warehouse
    // 2. Document 20 goes the other way with 8. They are the only movements that concern warehouse
    // 2.
    db.execute(QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (?, ?, 2, 1, ?)"), {c(15), dia(5), k});
    db.execute(QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, LOTE, VALID, QUANT) VALUES (?, ?, 'L1', ?, 6)"), {c(15), item, v});
    // Dispensings and their returns have separate tables for each kind, with the item column named
    // CODMED or CODMAT, so these rows need two sets of statements.
    if (medicamento) {
        db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (?, 1, ?, 1)"), {c(16), dia(6)});
        db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, LOTE, VALID, QTD) VALUES (?, ?, 'L1', ?, 5)"), {c(16), item, v});
        // The return has the code of dispensing 16 and is written without a warehouse; only the
        // dispensing header carries ALMO 1. The return of entries below is tied to entry 11 in the
        // same way.
        db.execute(QStringLiteral("INSERT INTO DEVDISTR (COD, DATA) VALUES (?, ?)"), {c(16), dia(3)});
        db.execute(QStringLiteral("INSERT INTO DEVDISTR2 (CODDISTR, CODMED, LOTE, VALID, QTD) VALUES (?, ?, 'L1', ?, 1)"), {c(16), item, v});
    } else {
        db.execute(QStringLiteral("INSERT INTO DISTRIBMAT (COD, CODPA, DATA, ALMO) VALUES (?, 1, ?, 1)"), {c(16), dia(6)});
        db.execute(QStringLiteral("INSERT INTO DISTRIBMAT2 (CODDISTR, CODMAT, LOTE, VALID, QTD) VALUES (?, ?, 'L1', ?, 5)"), {c(16), item, v});
        db.execute(QStringLiteral("INSERT INTO DEVDISTRMAT (COD, DATA) VALUES (?, ?)"), {c(16), dia(3)});
        db.execute(QStringLiteral("INSERT INTO DEVDISTRMAT2 (CODDISTR, CODMAT, LOTE, VALID, QTD) VALUES (?, ?, 'L1', ?, 1)"), {c(16), item, v});
    }
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, ALMO, TIPOOP, TIPOEST) VALUES (?, ?, 1, 0, ?)"), {c(17), dia(7), n});
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT) VALUES (?, ?, 'L1', ?, 3)"), {c(17), item, v});
    db.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (?, ?, 1, ?)"), {c(18), dia(8), k});
    db.execute(QStringLiteral("INSERT INTO SAIDAS2 (CODSAI, CODPECA, LOTE, VALID, QUANT) VALUES (?, ?, 'L1', ?, 4)"), {c(18), item, v});
    db.execute(QStringLiteral("INSERT INTO DEVENTR (COD, DATA) VALUES (?, ?)"), {c(11), dia(9)});
    db.execute(QStringLiteral("INSERT INTO DEVENTR2 (CODDEV, CODPECA, LOTE, VALID, QUANT) VALUES (?, ?, 'L1', ?, 2)"), {c(11), item, v});
    db.execute(QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (?, ?, 1, 2, ?)"), {c(20), dia(10), k});
    db.execute(QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, LOTE, VALID, QUANT) VALUES (?, ?, 'L1', ?, 8)"), {c(20), item, v});
}

} // namespace

TEST_F(EstoqueTest, HistoryListsTheTenKindsOfMovementOfTheLot)
{
    for (bool medicamento : {true, false}) {
        SCOPED_TRACE(medicamento ? "medicamento" : "material");
        movimentos(db, medicamento);
        const QString item = medicamento ? QStringLiteral("5") : QStringLiteral("8");
        // Builds the query text for the kind of the current pass. Item and validity are fixed,
        // while operator, date, lot and warehouse vary, so each check below differs from the full
        // list in few conditions.
        auto sql = [&](const char* operador, const QString& data, const QString& lote = QStringLiteral("L1"),
                       const QString& almo = QStringLiteral("1")) {
            return medicamento
                ? TFuncaoLocal::SQLMovimentoMedicamento(item, almo, d(Validade), lote, data, QString::fromLatin1(operador))
                : TFuncaoLocal::SQLMovimentoMaterial(item, almo, d(Validade), lote, data, QString::fromLatin1(operador));
        };
        // The order is appended to the returned text, so the SQL must end where such a clause can
        // follow. Column 1 is the date, and with one movement a day the order of the rows is
        // unique.
        auto linhas = dmConexao->SQLConexao.select(sql(">=", QStringLiteral("01/03/2024")) + QStringLiteral(" order by 1"));
        QStringList vistas;
        for (const QVariantList& l : linhas)
            vistas << l[0].toDate().toString(QStringLiteral("dd")) + QLatin1Char(' ') + l[1].toString() + QLatin1Char(' ')
                    + l[2].toString() + QLatin1Char(' ') + l[3].toString();
        EXPECT_EQ(vistas, (QStringList{
                              QStringLiteral("01 E Entrada número 11 100"),
                              QStringLiteral("02 E Implantação número 12 50"),
                              QStringLiteral("03 E Devolução número 16 1"),
                              QStringLiteral("04 E Ajuste de estoque número 14 7"),
                              QStringLiteral("05 E Transferência número 15 6"),
                              QStringLiteral("06 S Distribuição número 16 5"),
                              QStringLiteral("07 S Ajuste de estoque número 17 3"),
                              QStringLiteral("08 S Saida número 18 4"),
                              QStringLiteral("09 S Devolução de entradas número 11 2"),
                              QStringLiteral("10 S Transferência número 20 8"),
                          }));
        // Both operators exclude the date itself: after 8 March only days 9 and 10 remain, before
        // 2 March only day 1.
        EXPECT_EQ(dmConexao->SQLConexao.select(sql(">", QStringLiteral("08/03/2024"))).size(), 2);
        EXPECT_EQ(dmConexao->SQLConexao.select(sql("<", QStringLiteral("02/03/2024"))).size(), 1);
        // Another lot, another warehouse (only the transfers touch warehouse 2).
        EXPECT_TRUE(dmConexao->SQLConexao.select(sql(">=", QStringLiteral("01/03/2024"), QStringLiteral("L2"))).isEmpty());
        // Seen from warehouse 2 the two transfers change direction, but they are still the only
        // two rows.
        EXPECT_EQ(dmConexao->SQLConexao.select(sql(">=", QStringLiteral("01/03/2024"), QStringLiteral("L1"), QStringLiteral("2"))).size(), 2);
        // What comes from outside enters only as a checked number or a quoted text.
        EXPECT_TRUE(dmConexao->SQLConexao.select(sql(">=", QStringLiteral("01/03/2024"), QStringLiteral("L1' or ''='"))).isEmpty());
        EXPECT_THROW(sql("; delete", QStringLiteral("01/03/2024")), EAbort);
        // Each item table is emptied before its header table, so no header goes while its lines
        // still refer to it. The clearing also lets the second pass reuse the same document
        // numbers, since both passes use base 0.
        for (const char* t : {"ENTRADAS2", "ENTRADAS", "IMPL2", "IMPL", "MVESTOQUE2", "MVESTOQUE", "TRANSFER2", "TRANSFER",
                              "DISTRIB2", "DISTRIB", "DEVDISTR2", "DEVDISTR", "DISTRIBMAT2", "DISTRIBMAT", "DEVDISTRMAT2",
                              "DEVDISTRMAT", "SAIDAS2", "SAIDAS", "DEVENTR2", "DEVENTR"})
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    EXPECT_THROW(TFuncaoLocal::SQLMovimentoMedicamento(QStringLiteral("5 or 1=1"), QStringLiteral("1"), d(Validade),
                                                       QStringLiteral("L1"), QStringLiteral("01/03/2024"), QStringLiteral(">")),
                 EAbort);
}

TEST_F(EstoqueTest, LaterMovementThroughTheViewGivesItsOrigin)
{
    // Medicine movements with numbers from 11 to 20; the material ones follow with 111 to 120, on
    // the same days and with the same lot and validity.
    movimentos(db, true);
    movimentos(db, false, 100);   // the same lot of a material: told apart by the kind
    // The search is strictly after the date and the origin is that of the next movement. From 7
    // March it is the exit of the 8th, from 1 March the opening stock of the 2nd although others
    // follow, and from 10 March there is none. Item 8 asked as a medicine finds nothing, since its
    // movements belong to the materials.
    struct Caso {
        const char* tipo;
        QDate data;
        int item;
        int almo;
        QString lote;
        bool existe;
        const char* origem;
    } casos[] = {
        {"MED", QDate(2024, 3, 7), 5, 1, QStringLiteral("L1"), true, "SAI"},
        {"med", QDate(2024, 3, 5), 5, 1, QStringLiteral("L1"), true, "DIS"},
        {"MED", QDate(2024, 3, 1), 5, 1, QStringLiteral("L1"), true, "IMP"},
        {"MED", QDate(2024, 3, 10), 5, 1, QStringLiteral("L1"), false, ""},
        {"MED", QDate(2024, 3, 1), 5, 1, QStringLiteral("L2"), false, ""},
        {"MED", QDate(2024, 3, 1), 8, 1, QStringLiteral("L1"), false, ""},
        {"Mat", QDate(2024, 3, 8), 8, 1, QStringLiteral("L1"), true, "DEVE"},
        {"MAT", QDate(2024, 3, 9), 8, 2, QStringLiteral("L1"), true, "TRF"},
    };
    for (const Caso& c : casos) {
        // New for each case, so an origin left over from an earlier one cannot satisfy the
        // comparison. When nothing moved later it must be empty.
        QString origem;
        EXPECT_EQ(TFuncaoLocal::ExisteMovimentoPosterior(QString::fromLatin1(c.tipo), c.almo, c.data, c.item, Validade,
                                                         c.lote, origem),
                  c.existe)
            << c.tipo << " " << c.data.toString().toStdString();
        EXPECT_EQ(origem, QString::fromLatin1(c.origem));
    }
    QString origem;
    // try and catch instead of EXPECT_THROW, because the text of the exception is part of what is
    // checked.
    try {
        TFuncaoLocal::ExisteMovimentoPosterior(QStringLiteral("XYZ"), 1, QDate(2024, 3, 1), 5, Validade, QStringLiteral("L1"), origem);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Parametro Invalido!");
    }
}

// A document's items asked at once answer as the items asked one by one:
// true as soon as one of them (in any position) moved after the date.
TEST_F(EstoqueTest, LaterMovementOfADocumentsItemsAnswersAsEachItemAsked)
{
    movimentos(db, true);
    movimentos(db, false, 100);
    // The building blocks of the documents: l1 moved later as a medicine, l2 is a lot that never
    // moved, and outro has movements only as a material. For MED, then, only l1 can make the
    // answer true, and for MAT only outro.
    const QVector<Linha> l1{{5, QStringLiteral("L1"), 1}}, l2{{5, QStringLiteral("L2"), 1}}, outro{{8, QStringLiteral("L1"), 1}};
    struct Caso {
        const char* tipo;
        QDate data;
        int almo;
        QVector<Linha> linhas;
        bool existe;
    } casos[] = {
        {"MED", QDate(2024, 3, 7), 1, l1, true},
        {"MED", QDate(2024, 3, 10), 1, l1, false},
        {"MED", QDate(2024, 3, 1), 1, l2 + outro, false},
        {"MED", QDate(2024, 3, 1), 1, l2 + outro + l1, true},
        {"MED", QDate(2024, 3, 1), 1, l1 + l2, true},
        {"med", QDate(2024, 3, 5), 1, l2 + l1 + outro, true},
        {"Mat", QDate(2024, 3, 8), 1, l1 + outro, true},
        {"MAT", QDate(2024, 3, 9), 2, l2 + outro, true},
        {"MAT", QDate(2024, 3, 10), 1, l2 + outro, false},
        {"MED", QDate(2024, 3, 1), 1, {}, false},
    };
    for (const Caso& c : casos) {
        const QString tipo = QString::fromLatin1(c.tipo);
        // Becomes true at the first item found and then asks no further. It is compared first with
        // the table and then with the answer for the whole document, so a wrong expectation and a
        // disagreement between the functions show up separately.
        bool umPorUm = false;
        for (const Linha& l : c.linhas) {
            QString origem;
            umPorUm = umPorUm || TFuncaoLocal::ExisteMovimentoPosterior(tipo, c.almo, c.data, l.cod, l.valid, l.lote, origem);
        }
        EXPECT_EQ(umPorUm, c.existe);
        auto its = itens(c.linhas, true);
        EXPECT_EQ(TFuncaoLocal::ExisteMovimentoPosteriorItens(tipo, c.almo, c.data, its.get(), QStringLiteral("CODMED")), umPorUm)
            << c.tipo << " " << c.data.toString().toStdString() << " " << c.linhas.size();
        // The overload with a numeric kind uses the same coding as TIPOEST, 1 for medicine and 0
        // for material, and must agree with the text version.
        EXPECT_EQ(TFuncaoLocal::ExisteMovimentoPosteriorItens(tipo.toUpper() == QLatin1String("MED") ? 1 : 0, c.almo, c.data,
                                                              its.get(), QStringLiteral("CODMED")),
                  umPorUm);
    }
    // A bad kind is refused as by the one-item test; no items, nothing to ask.
    auto its = itens(l1, true);
    EXPECT_THROW(TFuncaoLocal::ExisteMovimentoPosteriorItens(QStringLiteral("XYZ"), 1, QDate(2024, 3, 1), its.get(), QStringLiteral("CODMED")),
                 std::invalid_argument);
    auto vazio = itens({}, true);
    // The same invalid kind as above does not throw here: with no items the function answers false
    // before the kind matters.
    EXPECT_FALSE(TFuncaoLocal::ExisteMovimentoPosteriorItens(QStringLiteral("XYZ"), 1, QDate(2024, 3, 1), vazio.get(),
                                                             QStringLiteral("CODMED")));
}

TEST_F(EstoqueTest, DeletionGuardListsTheItemsWhoseLotMovedLater)
{
    movimentos(db, true);
    // The 42 is independent of the movements above. It only has to come back as QtdEstq, which
    // shows that this figure is read from the balance table and not summed from the history.
    saldoInicial(QStringLiteral("ESTMED"), 5, QStringLiteral("L1"), 1, 42);
    QVector<TItemExclusaoProibida> linhas;
    QString titulo, aviso;
    int altura = 0;
    TFuncaoLocal::DefineJanelaExclusaoProibida(
        [&](const QString& t, const QString& a, int h, const QVector<TItemExclusaoProibida>& l) {
            titulo = t;
            aviso = a;
            altura = h;
            linhas = l;
        });
    // The entry of 1 March: its lot L1 moved later; lot L7 never did.
    auto its = itens({{5, QStringLiteral("L7"), 3, QStringLiteral("AAS")}, {5, QStringLiteral("L1"), 100}}, true);
    // As in the sufficiency test, the cursor starts at the end and must be back on the first line
    // after the check. The line that gets listed is the second, so the check has to go past the
    // unmoved L7.
    its->Last();
    auto verifica = [&] {
        return TFuncaoLocal::VerificaMovimentoPosterior(its.get(), QStringLiteral("Medicamento"), QStringLiteral("1"),
                                                        QStringLiteral("01/03/2024"), QStringLiteral("NOMEABR"),
                                                        QStringLiteral("CODMED"));
    };
    EXPECT_TRUE(verifica());
    EXPECT_EQ(its->RecNo(), 1);
    EXPECT_EQ(titulo, QStringLiteral("Medicamento com movimento posterior a 01/03/2024"));
    EXPECT_EQ(aviso, QStringLiteral("Medicamento não pode ser excluído. O estoque poderá ficar negativo."));
    EXPECT_EQ(altura, 220);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Almo, 1);
    EXPECT_EQ(linhas[0].Cod, QStringLiteral("5"));
    EXPECT_EQ(linhas[0].NomeAbr, QStringLiteral("DIPIRONA"));
    EXPECT_EQ(linhas[0].Lote, QStringLiteral("L1"));
    EXPECT_EQ(linhas[0].Valid, Validade);
    // The quantity to be removed comes from the item line itself, 100, while the stock beside it
    // comes from the balance row, 42.
    EXPECT_EQ(linhas[0].QtdExcl, 100);
    EXPECT_EQ(linhas[0].QtdEstq, 42);
    EXPECT_TRUE(linhas[0].Motivo.contains(QStringLiteral("número"))) << linhas[0].Motivo.toStdString();

    // One item: its message.
    its->Locate(QStringLiteral("LOTE"), QStringLiteral("L1"));
    // Looks at the current line only, unlike VerificaMovimentoPosterior, which walks the whole
    // set. The Locate before each call therefore decides which item is asked about.
    EXPECT_TRUE(TFuncaoLocal::ItemComMovimento(its.get(), QStringLiteral("Medicamento"), QStringLiteral("1"),
                                               QStringLiteral("01/03/2024"), QStringLiteral("NOMEABR"), QStringLiteral("CODMED")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Houve movimentações para o Medicamento DIPIRONA. Não será excluído"));
    its->Locate(QStringLiteral("LOTE"), QStringLiteral("L7"));
    EXPECT_FALSE(TFuncaoLocal::ItemComMovimento(its.get(), QStringLiteral("Medicamento"), QStringLiteral("1"),
                                                QStringLiteral("01/03/2024"), QStringLiteral("NOMEABR"), QStringLiteral("CODMED")));
    // After the last movement, or for another kind, nothing is listed.
    linhas.clear();
    // The last movement is on 10 March itself, and a movement on the given day is not a later one.
    EXPECT_FALSE(TFuncaoLocal::VerificaMovimentoPosterior(its.get(), QStringLiteral("Medicamento"), QStringLiteral("1"),
                                                          QStringLiteral("10/03/2024"), QStringLiteral("NOMEABR"),
                                                          QStringLiteral("CODMED")));
    EXPECT_FALSE(TFuncaoLocal::VerificaMovimentoPosterior(its.get(), QStringLiteral("Vacina"), QStringLiteral("1"),
                                                          QStringLiteral("01/03/2024"), QStringLiteral("NOMEABR"),
                                                          QStringLiteral("CODMED")));
    EXPECT_TRUE(linhas.isEmpty());
    // Switched off by the parameter.
    configAux(QStringLiteral("Excluir_Mov_Entrada"), QStringLiteral("N"));
    dialogs->clear();
    // The call that gave true above, on the same data. linhas was emptied before and must stay so,
    // which shows that the window was not opened again.
    EXPECT_FALSE(verifica());
    its->Locate(QStringLiteral("LOTE"), QStringLiteral("L1"));
    EXPECT_FALSE(TFuncaoLocal::ItemComMovimento(its.get(), QStringLiteral("Medicamento"), QStringLiteral("1"),
                                                QStringLiteral("01/03/2024"), QStringLiteral("NOMEABR"), QStringLiteral("CODMED")));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

// ---------------------------------------------------------------- period sums

TEST_F(EstoqueTest, PeriodSumsSplitBeforeAndWithinThePeriodPerWarehouse)
{
    movimentos(db, true);   // warehouse 1: in 100+50+7(adj)+6(tr), out 5+3(adj)+4+8(tr); warehouse 2: in 8, out 6
    // Before the period in warehouse 2 and after it in warehouse 1.
    db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (30, '2024-02-10', 2, 'Medicamento')"));
    db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, LOTE, VALID, QUANT) VALUES (30, 5, 'L3', '2030-12-31', 40)"));
    db.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (31, '2024-04-01', 1, 'Medicamento')"));
    db.execute(QStringLiteral("INSERT INTO SAIDAS2 (CODSAI, CODPECA, LOTE, VALID, QUANT) VALUES (31, 5, 'L1', '2030-12-31', 90)"));
    // Warehouse 1 without adjustments: entries 100 + 50 + 6 = 156, exits 5 + 4 + 8 = 17;
    // adjustments add 7 and 3. Warehouse 2 has 8 in and 6 out through the transfers, plus 40 from
    // February as the earlier balance. For "1,2" with adjustments: 163 + 8 = 171 and 20 + 6 = 26.
    // An empty list means all warehouses. Returns, 1 and 2, are not in these sums, nor is the
    // April exit of 90.
    struct Caso {
        const char* almox;
        bool ajustes;
        double entAnt, entPer, saiAnt, saiPer;
    } casos[] = {
        {"1", false, 0, 156, 0, 17},
        {"1", true, 0, 163, 0, 20},
        {"2", false, 40, 8, 0, 6},
        {"1,2", true, 40, 171, 0, 26},
        {"", false, 40, 164, 0, 23},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.almox) + (c.ajustes ? " com ajustes" : ""));
        // The sums are delivered in fields of dmConexao, not as results. The -1 makes a field that
        // a call failed to set visible, which would otherwise still hold the value of the case
        // before.
        dmConexao->QtdEntradaAnterior = dmConexao->QtdEntradaPeriodo = -1;
        dmConexao->QtdSaidaAnterior = dmConexao->QtdSaidaPeriodo = -1;
        TFuncaoLocal::SomaEntradasMedicamento(QStringLiteral("5"), QString::fromLatin1(c.almox), QStringLiteral("01/03/2024"),
                                              QStringLiteral("31/03/2024"), c.ajustes);
        TFuncaoLocal::SomaSaidasMedicamento(QStringLiteral("5"), QString::fromLatin1(c.almox), QStringLiteral("01/03/2024"),
                                            QStringLiteral("31/03/2024"), c.ajustes);
        EXPECT_EQ(dmConexao->QtdEntradaAnterior, c.entAnt);
        EXPECT_EQ(dmConexao->QtdEntradaPeriodo, c.entPer);
        EXPECT_EQ(dmConexao->QtdSaidaAnterior, c.saiAnt);
        EXPECT_EQ(dmConexao->QtdSaidaPeriodo, c.saiPer);
    }
    // Materials are another kind: none of the above counts.
    TFuncaoLocal::SomaEntradasMaterial(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("01/03/2024"),
                                       QStringLiteral("31/03/2024"), true);
    // The last case left 164 in this field, so 0 proves that the material sum was calculated and
    // found nothing.
    EXPECT_EQ(dmConexao->QtdEntradaPeriodo, 0);
}

TEST_F(EstoqueTest, WarehouseConditionIsAnEqualityOrAListOfNumbers)
{
    // An empty value gives no condition at all, which selects every warehouse. The values 7 and
    // 123 show that a lone number may come out as an equality or as a list with one element; both
    // select the same rows.
    struct Caso {
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"", ""},
        {"7", " and a.almo = 7"},
        {"12,15", " and a.almo in (12,15)"},
        {"123", " and a.almo in (123)"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoLocal::SQLFiltroCampo(QStringLiteral("a.almo"), QString::fromLatin1(c.valor)), QString::fromLatin1(c.esperado));
    // Both parts of the condition are checked: the value must consist of numbers and commas, and
    // the field must be a plain column name. Anything else aborts before a text is returned.
    EXPECT_THROW(TFuncaoLocal::SQLFiltroCampo(QStringLiteral("a.almo"), QStringLiteral("1) or (1=1")), EAbort);
    EXPECT_THROW(TFuncaoLocal::SQLFiltroCampo(QStringLiteral("a.almo; drop"), QStringLiteral("1")), EAbort);
}

// ---------------------------------------------------------------- prices

TEST_F(EstoqueTest, MovingAveragePriceValuesEveryMovementAndListsIt)
{
    // One movement to insert. valor is used only for impl and entradas, since the tables of exits
    // and transfers get no price here.
    struct Mov {
        const char* tabela;   // impl, entradas, distrib, transfer
        QDate data;
        int quant;
        double valor;
    };
    // First case: January leaves 20 units worth 20, average 1. The exit of 5 costs 5, leaving 15
    // worth 15. The entry of 5 at 4 adds 20, so 20 units are worth 35, average 1.75. The transfer
    // of 3 is worth 5.25 and counts on both sides: entries 25.25, exits 5 + 5.25 = 10.25. It also
    // takes two lines of the listing, which makes 6 with the March entry left out.
    struct Caso {
        const char* nome;
        QVector<Mov> movs;
        double anterior, entradas, saidas;
        int linhas;
    } casos[] = {
        // Opening stock without a price: the exit is valued at 0 until a priced entry.
        {"preco medio",
         {{"impl", QDate(2024, 1, 10), 10, 0},
          {"entradas", QDate(2024, 1, 15), 10, 2.0},
          {"distrib", QDate(2024, 2, 5), 5, 0},
          {"entradas", QDate(2024, 2, 10), 5, 4.0},
          {"transfer", QDate(2024, 2, 20), 3, 0},
          {"entradas", QDate(2024, 3, 10), 99, 50.0}},
         20.0, 25.25, 10.25, 6},
        // An exit before any entry, then a priced entry while the balance is
        // still not above 0: the average stays 0.
        {"saldo negativo",
         {{"distrib", QDate(2024, 2, 1), 10, 0}, {"entradas", QDate(2024, 2, 2), 5, 4.0}, {"distrib", QDate(2024, 2, 3), 1, 0}},
         0, 20.0, 0, 3},
    };
    // Never reset between cases, so each movement has its own document number, starting at 41.
    int cod = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.execute(QStringLiteral("DELETE FROM MEDIC WHERE COD = 6"));
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (6, 'Teste', 'TESTE')"));
        for (const Mov& m : c.movs) {
            ++cod;
            const QString t = QString::fromLatin1(m.tabela);
            if (t == QLatin1String("impl")) {
                db.execute(QStringLiteral("INSERT INTO IMPL (COD, DATA, ALMO, TIPOP) VALUES (?, ?, 1, 'Medicamento')"), {cod, m.data});
                db.execute(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (?, 6, 'L', '2030-01-01', ?, ?)"),
                           {cod, m.quant, m.valor});
            } else if (t == QLatin1String("entradas")) {
                db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (?, ?, 1, 'Medicamento')"), {cod, m.data});
                db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (?, 6, 'L', '2030-01-01', ?, ?)"),
                           {cod, m.quant, m.valor});
            } else if (t == QLatin1String("distrib")) {
                db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (?, 1, ?, 1)"), {cod, m.data});
                db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, LOTE, VALID, QTD) VALUES (?, 6, 'L', '2030-01-01', ?)"), {cod, m.quant});
            } else {
                // The transfer leaves warehouse 1 for warehouse 2. The calculation is not given a
                // warehouse, so it sees both sides of it.
                db.execute(QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (?, ?, 1, 2, 'Medicamento')"), {cod, m.data});
                db.execute(QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, LOTE, VALID, QUANT) VALUES (?, 6, 'L', '2030-01-01', ?)"), {cod, m.quant});
            }
        }
        // The period is February. Movements before it form ValorAnterior, those within it the
        // entries and exits, and the later ones are left out.
        TFuncaoLocal::CalculaPrecoMedio(QStringLiteral("6"), QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"),
                                        QStringLiteral("Medicamento"));
        EXPECT_DOUBLE_EQ(dmConexao->ValorAnterior, c.anterior);
        EXPECT_DOUBLE_EQ(dmConexao->ValorEntradas, c.entradas);
        EXPECT_DOUBLE_EQ(dmConexao->ValorSaidas, c.saidas);

        QFile f(QDir(programFolder).filePath(QStringLiteral("Help/Preco Medio.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList texto = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The three extra lines are the title, the rule below it and the closing rule. The
        // movements therefore start at index 2, and texto[3] below is the second movement.
        ASSERT_EQ(texto.size(), c.linhas + 3);
        EXPECT_EQ(texto.first(), QStringLiteral("  Data     Tipo Tab  Quant   Saldo   Preço   Pr.Med     Valor    Acumul "));
        EXPECT_EQ(texto[1], QStringLiteral("* -------------------------------------------------------------------- * "));
        EXPECT_EQ(texto.last(), texto[1]);
        for (const char* t : {"IMPL2", "IMPL", "ENTRADAS2", "ENTRADAS", "DISTRIB2", "DISTRIB", "TRANSFER2", "TRANSFER"})
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        if (QLatin1String(c.nome) == QLatin1String("preco medio")) {
            // The priced entry of 15 January: quantity, balance, price, average, line value, stock value.
            EXPECT_EQ(texto[3], QStringLiteral(" 15/01/2024  E  ent     10      20  2,0000   1,0000   20,0000   20,0000"));
            // Columns 36 to 41 hold the price. texto[4] is the dispensing of 5 February, which has
            // no price of its own, so dots stand there instead of a number.
            EXPECT_EQ(texto[4].mid(36, 6), QStringLiteral("    ..")) << texto[4].toStdString();
        }
    }
    // No movement: totals 0 and the listing left as it was.
    dmConexao->ValorEntradas = 5;
    // The tables were emptied at the end of the last case, so item 6 has no movement left. The 5
    // stored just before shows that the total is really reset and not merely untouched.
    TFuncaoLocal::CalculaPrecoMedio(QStringLiteral("6"), QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"),
                                    QStringLiteral("Medicamento"));
    EXPECT_EQ(dmConexao->ValorEntradas, 0);
}

TEST_F(EstoqueTest, ImplantationValuesComeFromTheFirstLaterPricedEntry)
{
    db.execute(QStringLiteral("INSERT INTO IMPL (COD, DATA, ALMO, TIPOP) VALUES (1, '2024-01-10', 1, 'Medicamento')"));
    db.execute(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (1, 5, 'L1', '2030-12-31', 10, 0)"));
    // VALOR is not given here, while the line above has 0: an opening line without a value and one
    // with 0 must both be filled.
    db.execute(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, LOTE, VALID, QUANT) VALUES (1, 5, 'L9', '2030-12-31', 10)"));
    db.execute(QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (1, 8, 'M1', '2030-12-31', 10, 0)"));
    // For L1 the entry of 1 February with the same lot wins with 3.5, although lot L2 was priced
    // earlier, on 20 January. L9 has no entry of its own lot and takes the first priced one of the
    // item, 7. Entry 4 is earlier than both but has the value 0 and is passed over.
    struct Entrada {
        int cod;
        const char* data;
        const char* tipomat;
        int peca;
        const char* lote;
        double valor;
    } entradas[] = {
        {1, "2024-01-05", "Medicamento", 5, "L1", 1.0},   // before the load: ignored
        {2, "2024-01-20", "Medicamento", 5, "L2", 7.0},   // same item, other lot: the second pass
        {3, "2024-02-01", "Medicamento", 5, "L1", 3.5},   // same lot: the first pass
        {4, "2024-01-15", "Medicamento", 5, "L1", 0.0},   // no value
        {5, "2024-01-15", "Material", 8, "M1", 9.0},      // another kind
    };
    for (const Entrada& e : entradas) {
        db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (?, ?, 1, ?)"),
                   {e.cod, QString::fromLatin1(e.data), QString::fromLatin1(e.tipomat)});
        db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, LOTE, VALID, QUANT, VALOR) VALUES (?, ?, ?, '2030-12-31', 1, ?)"),
                   {e.cod, e.peca, QString::fromLatin1(e.lote), e.valor});
    }
    TFuncaoLocal::AtualizaValorImplantacao();
    const auto linhas = db.select(QStringLiteral("SELECT LOTE, VALOR FROM IMPL2 ORDER BY LOTE"));
    // Ordered by lot, the rows are L1, L9 and M1, and the indexes below rely on this. M1 keeps its
    // 0.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(linhas[0][1].toDouble(), 3.5);
    EXPECT_EQ(linhas[1][0].toString(), QStringLiteral("L9"));
    EXPECT_DOUBLE_EQ(linhas[1][1].toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(linhas[2][1].toDouble(), 0.0);   // only an entry of another kind has a value
    // No override cursor may be left on the application after the run.
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(EstoqueTest, ItemPricesFollowTheNewEntryLinesInTheChosenTransaction)
{
    // One line already saved. It is changed below but must not set the price, because only lines
    // added to the document do.
    auto its = itens({{5, QStringLiteral("L1"), 10}}, true);
    its->Edit();
    its->SetValue(QStringLiteral("VALOR"), 9.0);   // an old line changed: no price
    its->Post();
    acrescenta(its.get(), {5, QStringLiteral("L2"), 10});
    // acrescenta leaves the cursor on the new line, so this edit completes the inserted line. It
    // still counts as new, and its 2.75 is the price expected later, not the 9 of the old line.
    its->Edit();
    its->SetValue(QStringLiteral("VALOR"), 2.75);
    its->Post();
    auto preco = [&] { return db.selectValue(QStringLiteral("SELECT PRECO FROM MEDIC WHERE COD = 5")).toDouble(); };

    // The caller's transaction: nothing stays when it rolls back.
    auto tr = dmConexao->SQLConexao.startTransaction();
    // With a transaction given, the function must neither commit nor open one of its own. The
    // rollback that follows would otherwise leave the new price behind.
    TFuncaoLocal::AtualizaPrecoItem(nullptr, its.get(), QStringLiteral("medic"), QStringLiteral("CODMED"), tr.get());
    tr->rollback();
    EXPECT_DOUBLE_EQ(preco(), 1.0);
    // Its own transaction.
    TFuncaoLocal::AtualizaPrecoItem(nullptr, its.get(), QStringLiteral("MEDIC"), QStringLiteral("CODMED"));
    // The same pending lines as in the rolled back call. Without a transaction argument the
    // function commits by itself, so the price is visible to db at once.
    EXPECT_DOUBLE_EQ(preco(), 2.75);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USU FROM MEDIC WHERE COD = 5")).toInt(), 7);
    // Another table is never written.
    db.execute(QStringLiteral("UPDATE MEDIC SET PRECO = 1"));
    // PRECO was set back to 1 just before, so an unchanged 1 shows that the call wrote nothing to
    // the medicine table either.
    TFuncaoLocal::AtualizaPrecoItem(nullptr, its.get(), QStringLiteral("ALMOXARIFADOS"), QStringLiteral("CODMED"));
    EXPECT_DOUBLE_EQ(preco(), 1.0);
    // A failure: its message, a silent abort.
    TCopiaDelta copia;
    // The item dataset has no field SEM_CAMPO, which provokes the failure. The user sees one
    // message, and the caller gets an EAbort that needs no second one.
    EXPECT_THROW(TFuncaoLocal::AtualizaPrecoItem(&copia, its.get(), QStringLiteral("MEDIC"), QStringLiteral("SEM_CAMPO")), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(QLatin1String("Erro ao gravar item"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(dialogs->shown.size() == 1);
}

// ---------------------------------------------------------------- checks while items are typed

TEST_F(EstoqueTest, DuplicateLinesAreFoundAndShown)
{
    auto its = itens({{5, QStringLiteral("A"), 1}, {8, QStringLiteral("B"), 1}, {9, QStringLiteral("C"), 1}}, true);
    // registro is the expected position afterwards: a hit moves the cursor to the line found, a
    // miss leaves it on the first. The item code may come as a number or as text, as the "9"
    // shows, and lots differ by case, so b is not B.
    struct Caso {
        QVariant item;
        QString lote;
        QDate valid;
        const char* tipo;
        bool achou;
        int registro;
        const char* mensagem;
    } casos[] = {
        {8, QStringLiteral("B"), Validade, "MED", true, 2, "Medicamento já incluído."},
        {QStringLiteral("9"), QStringLiteral("C"), Validade, "MAT", true, 3, "Material já incluído."},
        {8, QStringLiteral("B"), Validade.addDays(1), "MED", false, 1, ""},   // another validity
        {8, QStringLiteral("b"), Validade, "MED", false, 1, ""},              // another lot
        {7, QStringLiteral("B"), Validade, "MED", false, 1, ""},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        its->First();
        EXPECT_EQ(TFuncaoLocal::ItemLoteJaIncluido(its.get(), QStringLiteral("CODMED;LOTE;VALID"), c.item, c.lote, d(c.valid),
                                                   QString::fromLatin1(c.tipo)),
                  c.achou);
        EXPECT_EQ(its->RecNo(), c.registro);
        // The messages contain accents and are stored as UTF-8, so they are compared through
        // fromUtf8. The Latin-1 conversion serves only to test for an empty text, which means that
        // no message was expected.
        EXPECT_EQ(dialogs->lastText(), QString::fromLatin1(c.mensagem).isEmpty() ? QString() : QString::fromUtf8(c.mensagem));
    }
    dialogs->clear();
    its->First();
    EXPECT_TRUE(TFuncaoLocal::ItemJaIncluido(its.get(), QStringLiteral("CODMED"), QStringLiteral("MED"), 9));
    EXPECT_EQ(its->RecNo(), 3);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluído."));
    EXPECT_FALSE(TFuncaoLocal::ItemJaIncluido(its.get(), QStringLiteral("CODMED"), QStringLiteral("MED"), 6));
}

TEST_F(EstoqueTest, LotEditTurnsUpperCaseOnlyWhenTheParameterSaysSo)
{
    QLineEdit edit;
    edit.setMaxLength(10);
    // Types key by key, so the text passes through the edit's validator as it would for a user.
    // The field is cleared first, because the same edit serves all the steps.
    auto digita = [&](const char* texto) {
        edit.clear();
        QTest::keyClicks(&edit, QString::fromLatin1(texto));
        return edit.text();
    };
    // No parameter has been stored by this test yet, and the text stays as typed: upper case has
    // to be switched on explicitly.
    TFuncaoLocal::AjustaMaiusculasLote(&edit);
    EXPECT_EQ(digita("ab1"), QStringLiteral("ab1"));
    configAux(QStringLiteral("Lote_Maiusculas"), QStringLiteral("S"));
    TFuncaoLocal::AjustaMaiusculasLote(&edit);
    TFuncaoLocal::AjustaMaiusculasLote(&edit);   // twice: the same
    EXPECT_EQ(digita("ab1"), QStringLiteral("AB1"));
    configAux(QStringLiteral("Lote_Maiusculas"), QStringLiteral("N"));
    TFuncaoLocal::AjustaMaiusculasLote(&edit);
    EXPECT_EQ(digita("ab1"), QStringLiteral("ab1"));
    // Switching the parameter off must also take away the validator installed earlier; otherwise
    // an edit adjusted once would go on converting.
    EXPECT_EQ(edit.validator(), nullptr);
}
