// Stock procedures of the database: each document kind moves the balance
// with its document or not at all, deletions give the stock back, and the
// adjustment records its movement.
#include "TestDb.h"

#include "UEstoqueErros.h"

#include <QDate>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// Every lot shares this expiry date; the expected error sentences spell it as 30/06/2031.
const QDate Validade(2031, 6, 30);

// The helpers work on one narrow set of data: warehouse 1, medicine 5, material 8, the expiry
// Validade and, unless told otherwise, lot L1. entrada, saida and distrib only write a document
// with its line; the balance moves when a test runs the procedure for it.
class ProcedimentosEstoqueTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        // The minimum 10 and unit 3 are read back by the minimum stock test, and the short name
        // DIPIRONA appears in the refusal sentences, so changing this row changes those
        // expectations.
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, QTMIN, UMED) VALUES (5, 'Dipirona 500mg', 'DIPIRONA', 10, 3)"));
        db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, QTMIN, UNMEDIDA) VALUES (8, 'Seringa 5ml', 'SERINGA', 10, 4)"));
    }
    // A table name cannot be a bound parameter, so it is put into the text with arg; the values
    // stay bound.
    void estoque(const QString& tabela, int cod, int qt, const QString& lote = QStringLiteral("L1"))
    {
        db.execute(QStringLiteral("INSERT INTO %1 (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, ?, ?, 1, ?, 1)").arg(tabela),
                   {cod, lote, Validade, qt});
    }
    // An empty result means there is no row for the lot, which the tests tell apart from a row
    // with balance 0.
    std::optional<int> saldo(const QString& tabela, int cod, const QString& lote = QStringLiteral("L1"))
    {
        const QVariant v = db.selectValue(
            QStringLiteral("SELECT QT FROM %1 WHERE COD = ? AND LOTE = ? AND VALID = ? AND ALMO = 1").arg(tabela),
            {cod, lote, Validade});
        return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    }
    // Runs statements in one transaction; the error text, empty on commit.
    QString executa(const QStringList& comandos)
    {
        auto tr = db.startTransaction();
        try {
            // The commit is inside the try as well, so an error raised only at commit is also
            // rolled back and returned as text.
            for (const QString& c : comandos) tr->execute(c);
            tr->commit();
            return QString();
        } catch (const DbError& e) {
            tr->rollback();
            return e.message();
        }
    }
    // The header goes in before its line, which refers to it by cod. A nonzero requis marks a
    // requisition reception, whose deletion is expected to leave the stock alone.
    void entrada(qint64 cod, const QString& tipo, int item, int quant, qint64 requis = 0)
    {
        db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT, REQUIS, USU) "
                                  "VALUES (?, CURRENT_DATE, 1, ?, ?, 1)"),
                   {cod, tipo, requis});
        db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, VALID, LOTE, QUANT) VALUES (?, ?, ?, 'L1', ?)"),
                   {cod, item, Validade, quant});
    }
    void saida(qint64 cod, const QString& tipo, int item, int quant)
    {
        db.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT, USU) VALUES (?, CURRENT_DATE, 1, ?, 1)"),
                   {cod, tipo});
        db.execute(QStringLiteral("INSERT INTO SAIDAS2 (CODSAI, CODPECA, VALID, LOTE, QUANT) VALUES (?, ?, ?, 'L1', ?)"),
                   {cod, item, Validade, quant});
    }
    // The line is fixed to medicine 5, so a dispensing differs from another only by number and
    // quantity.
    void distrib(qint64 cod, int quant)
    {
        db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, USU) VALUES (?, 1, CURRENT_DATE, 1, 1)"), {cod});
        db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (?, 5, ?, 'L1', ?, 0)"),
                   {cod, Validade, quant});
    }
};

// An empty antes starts the case without a balance row, and an empty depois expects that there is
// still none. erro must be "" and not null when no error is expected, because its first character
// is read.
struct CasoMovimento {
    const char* nome;
    const char* tabela;   // balance table
    int item;
    std::optional<int> antes;
    const char* procedimento;
    const char* documento;   // "E" entry, "S" exit, "D" dispensing (document holds 3 units)
    const char* tipo;
    std::optional<int> depois;
    const char* erro;   // start of the sentence of the exception, or empty
};

} // namespace

TEST_F(ProcedimentosEstoqueTest, MovementProceduresMoveTheBalanceOrRaiseTheNamedException)
{
    // Each document holds 3 units, so an entry onto 4 gives 7 and an exit from 3 gives 0. An exit
    // from 2 is refused and leaves 2, and an exit from a missing lot must not create it.
    const CasoMovimento casos[] = {
        {"medicine entry adds", "ESTMED", 5, 4, "PR_ENTRADAMED_MOV_ESTMED", "E", "E", 7, ""},
        {"medicine entry creates the lot", "ESTMED", 5, std::nullopt, "PR_ENTRADAMED_MOV_ESTMED", "E", "E", 3, ""},
        {"material entry adds", "ESTMAT", 8, 1, "PR_ENTRADAMAT_MOV_ESTMAT", "E", "E", 4, ""},
        {"medicine exit takes", "ESTMED", 5, 3, "PR_SAIDAMED_MOV_ESTMED", "S", "S", 0, ""},
        {"medicine exit short", "ESTMED", 5, 2, "PR_SAIDAMED_MOV_ESTMED", "S", "S", 2,
         "O medicamento 5 - DIPIRONA, lote L1, validade 30/06/2031"},
        {"material exit from missing lot", "ESTMAT", 8, std::nullopt, "PR_SAIDAMAT_MOV_ESTMAT", "S", "S", std::nullopt,
         "O material 8 - SERINGA, lote L1, validade 30/06/2031"},
        {"material exit takes", "ESTMAT", 8, 10, "PR_SAIDAMAT_MOV_ESTMAT", "S", "S", 7, ""},
        {"dispensing takes", "ESTMED", 5, 3, "PR_DISTRIB_MOV_ESTMED", "D", "S", 0, ""},
        {"dispensing short", "ESTMED", 5, 1, "PR_DISTRIB_MOV_ESTMED", "D", "S", 1, "O medicamento 5 - DIPIRONA"},
    };
    // Documents stay in the database between cases, so each case takes a new number, starting at
    // 101.
    qint64 cod = 100;
    for (const CasoMovimento& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString tabela = QString::fromLatin1(c.tabela);
        // Only the balance is cleared, so the lot holds just what this case puts there.
        db.execute(QStringLiteral("DELETE FROM %1").arg(tabela));
        if (c.antes) estoque(tabela, c.item, *c.antes);
        const QString tipoMat = tabela == QLatin1String("ESTMED") ? QStringLiteral("Medicamento") : QStringLiteral("Material");
        ++cod;
        const QString doc = QString::fromLatin1(c.documento);
        if (doc == QLatin1String("E")) entrada(cod, tipoMat, c.item, 3);
        else if (doc == QLatin1String("S")) saida(cod, tipoMat, c.item, 3);
        else distrib(cod, 3);
        const QString erro = executa({QStringLiteral("EXECUTE PROCEDURE %1(%2, '%3')")
                                          .arg(QString::fromLatin1(c.procedimento))
                                          .arg(cod)
                                          .arg(QString::fromLatin1(c.tipo))});
        // executa has already committed or rolled back, so this reads the final balance in both
        // outcomes.
        EXPECT_EQ(saldo(tabela, c.item), c.depois);
        if (*c.erro) {
            EXPECT_TRUE(erro.contains(QLatin1String("except_saldo_insuficiente"), Qt::CaseInsensitive)) << erro.toStdString();
            // The error text carries the exception name, then the sentence, then the call trace.
            // Both sentences, for "O medicamento" and "O material", begin with "O m", which is how
            // the start is found.
            const int inicio = erro.indexOf(QLatin1String("O m"));
            // Fatal, because the checks below need a real position to cut from.
            ASSERT_GE(inicio, 0) << erro.toStdString();
            // A prefix is enough: some cases give the sentence up to the expiry date, another only
            // up to the product name.
            EXPECT_TRUE(erro.mid(inicio).startsWith(QString::fromUtf8(c.erro))) << erro.toStdString();
            // This also fails when the trace is absent, since indexOf then gives -1. The sentence
            // must come before the trace.
            EXPECT_LT(inicio, erro.indexOf(QLatin1String("At procedure")));
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
    }
}

// Each line of 3 fits the balance of 5 by itself, but together they need 6. The first would leave
// 2 and the second cannot be met, so the whole document must fail and the balance stay at 5.
TEST_F(ProcedimentosEstoqueTest, DocumentWithTwoLinesOfOneLotTakesBothOrNothing)
{
    estoque(QStringLiteral("ESTMED"), 5, 5);
    distrib(1, 3);
    db.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (1, 5, ?, 'L1', 3, 0)"),
               {Validade});
    EXPECT_FALSE(executa({QStringLiteral("EXECUTE PROCEDURE PR_DISTRIB_MOV_ESTMED(1, 'S')")}).isEmpty());
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5), 5);
}

TEST_F(ProcedimentosEstoqueTest, DeletionsGiveTheStockBackAndRemoveTheDocument)
{
    struct Caso {
        const char* nome;
        int antes;
        // Run inside the loop, after the balance is set; the lambdas call the fixture's helpers,
        // so they cannot outlive the test.
        std::function<void()> documento;
        const char* comando;
        std::optional<int> depois;
        const char* status;   // out_status read, or empty for an executable procedure without one
        bool falha;
    };
    // Deleting an entry of 4 takes 10 down to 6, but from 2 it would go below zero and is refused.
    // Deleting an exit of 4 takes 1 up to 5, and a dispensing of 2 takes 1 up to 3. The entry with
    // requisition 77 leaves 2 as it was, and a missing document answers N without touching the
    // stock.
    const Caso casos[] = {
        {"entry deleted takes it out", 10, [&] { entrada(1, QStringLiteral("Medicamento"), 5, 4); },
         "EXECUTE PROCEDURE PR_DEL_ENTRADA(1, 'Medicamento')", 6, "", false},
        {"entry deleted below zero", 2, [&] { entrada(2, QStringLiteral("Medicamento"), 5, 4); },
         "EXECUTE PROCEDURE PR_DEL_ENTRADA(2, 'Medicamento')", 2, "", true},
        {"requisition reception moved no stock", 2, [&] { entrada(3, QStringLiteral("Medicamento"), 5, 4, 77); },
         "EXECUTE PROCEDURE PR_DEL_ENTRADA(3, 'Medicamento')", 2, "", false},
        {"exit deleted gives back", 1, [&] { saida(4, QStringLiteral("Medicamento"), 5, 4); },
         "SELECT OUT_STATUS FROM PR_DEL_SAIDA(4, 'Medicamento')", 5, "S", false},
        {"exit missing", 1, [] {}, "SELECT OUT_STATUS FROM PR_DEL_SAIDA(99, 'Medicamento')", 1, "N", false},
        {"dispensing deleted gives back", 1, [&] { distrib(5, 2); }, "EXECUTE PROCEDURE PR_DEL_DISTRIB(5)", 3, "S", false},
        {"dispensing missing", 1, [] {}, "EXECUTE PROCEDURE PR_DEL_DISTRIB(98)", 1, "N", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Documents are deliberately not cleared here: the counts after the loop depend on what
        // the procedures themselves removed.
        db.execute(QStringLiteral("DELETE FROM ESTMED"));
        estoque(QStringLiteral("ESTMED"), 5, c.antes);
        c.documento();
        auto tr = db.startTransaction();
        QString status, erro;
        try {
            // selectValue serves both command forms. A procedure that returns nothing leaves
            // status empty, and it is compared only when the case names one.
            status = tr->selectValue(QString::fromLatin1(c.comando)).toString();
            // The balance is read outside this transaction, so it must be finished, by commit or
            // rollback, before the checks.
            tr->commit();
        } catch (const DbError& e) {
            erro = e.message();
            tr->rollback();
        }
        EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5), c.depois);
        EXPECT_EQ(erro.isEmpty(), !c.falha) << erro.toStdString();
        if (c.falha) EXPECT_TRUE(erro.contains(QLatin1String("O medicamento 5 - DIPIRONA"))) << erro.toStdString();
        if (*c.status) EXPECT_EQ(status, QString::fromLatin1(c.status));
    }
    // What was deleted is gone with its lines; the refused deletion left everything.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS")).toInt(), 1);
    // Of entries 1, 2 and 3 only number 2 remains, because its deletion was refused, and it must
    // still have its line.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS2 WHERE CODENTR = 2")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM SAIDAS2")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB2")).toInt(), 0);
}

// The procedure receives the counted balance, not a difference, and answers with a status, the
// signed difference and the number of the movement it recorded.
TEST_F(ProcedimentosEstoqueTest, AdjustmentSetsTheBalanceAndItsMovementIsInTheMovementView)
{
    struct Caso {
        const char* nome;
        std::optional<int> antes;
        int nova;
        std::optional<int> depois;
        // New balance minus the old one, a missing lot counting as 0: 10 - 4 = 6, 3 - 10 = -7, 2 -
        // 0 = 2.
        int ajustada;
        // 1 when the balance rises, 0 when it falls.
        int tipoOp;   // -1: no movement
    };
    const Caso casos[] = {
        {"raise", 4, 10, 10, 6, 1},
        {"lower", 10, 3, 3, -7, 0},
        {"same", 3, 3, 3, 0, -1},
        {"new lot", std::nullopt, 2, 2, 2, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.execute(QStringLiteral("DELETE FROM ESTMED"));
        if (c.antes) estoque(QStringLiteral("ESTMED"), 5, *c.antes);
        auto tr = db.startTransaction();
        const auto r = tr->select(QStringLiteral("EXECUTE PROCEDURE PR_AJUSTA_ESTOQUE(1, 5, 'L1', ?, 1, 7, 'Contagem', ?)"),
                                  {Validade, c.nova});
        // Committed first, because the balance and the movement are then read through db and not
        // through tr.
        tr->commit();
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].toString(), QStringLiteral("S"));
        EXPECT_EQ(r[0][1].toInt(), c.ajustada);
        EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5), c.depois);
        // A count equal to the balance records nothing, so the movement number is null and there
        // is no row to look up.
        if (c.tipoOp < 0) {
            EXPECT_TRUE(r[0][2].isNull());
            continue;
        }
        const qint64 id = r[0][2].toLongLong();
        // The view row is matched to the movement by its values: date, warehouse, product, lot,
        // expiry, quantity and direction. Movements of earlier cases are still there, and they
        // stay apart because the cases give 6 in, 7 out and 2 in. A new case repeating a quantity
        // and direction could match more than one row and fail the size check.
        const auto mov = db.select(
            QStringLiteral("SELECT V.QUANT, V.TIPO_OPERACAO, V.ORIGEM, M.TIPOOP FROM MVESTOQUE M "
                           "JOIN MVESTOQUE2 M2 ON M2.CODMV = M.COD "
                           "JOIN VW_MOVIMENTACAO_ESTOQUE V ON V.ORIGEM = 'AJU' AND V.DATA = M.DATA AND V.ALMOX = M.ALMO "
                           "AND V.TIPO_PRODUTO = M.TIPOEST AND V.CODPECA = M2.CODPECA AND V.LOTE = M2.LOTE AND V.VALID = M2.VALID "
                           "AND V.QUANT = M2.QUANT AND V.TIPO_OPERACAO = IIF(M.TIPOOP = 1, 'E', 'S') "
                           "WHERE M.COD = ?"),
            {id});
        ASSERT_EQ(mov.size(), 1);
        // The view keeps the quantity positive, so lowering by 7 shows 7 and the direction is told
        // by the operation type.
        EXPECT_EQ(mov[0][0].toInt(), std::abs(c.ajustada));
        EXPECT_EQ(mov[0][3].toInt(), c.tipoOp);
    }
    // A negative count is refused with the sentence and changes nothing.
    auto tr = db.startTransaction();
    EXPECT_THROW(tr->execute(QStringLiteral("EXECUTE PROCEDURE PR_AJUSTA_ESTOQUE(1, 5, 'L1', ?, 1, 7, 'x', -1)"), {Validade}),
                 DbError);
    tr->rollback();
    // 2 is what the last case, the new lot, left behind; adding a case after it changes this
    // number.
    EXPECT_EQ(saldo(QStringLiteral("ESTMED"), 5), 2);
}

// The balance compared with the minimum is the sum over the lots. Medicine 5 has 4 + 5 = 9 against
// 10 and is listed, while material 8 has 12 against 10 and is not.
TEST_F(ProcedimentosEstoqueTest, MinimumStockViewsListProductsBelowTheirMinimum)
{
    estoque(QStringLiteral("ESTMED"), 5, 4);
    estoque(QStringLiteral("ESTMED"), 5, 5, QStringLiteral("L2"));
    estoque(QStringLiteral("ESTMAT"), 8, 12);
    // No balance row at all: it must still be listed, with quantity 0. ATIVO is left out, so this
    // also relies on a new medicine being active by default.
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, QTMIN) VALUES (6, 'SEM ESTOQUE', 2)"));
    // Just as short of its minimum as medicine 6, but inactive, so the view must leave it out.
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, QTMIN, ATIVO) VALUES (7, 'INATIVO', 2, 0)"));
    const auto med = db.select(QStringLiteral("SELECT COD, QTMIN, QT, COD_UNID_MEDIDA FROM VW_QT_MIN_MEDICAMENTO ORDER BY COD"));
    ASSERT_EQ(med.size(), 2);
    // Code, minimum, summed balance and unit of measure, in the order of the select.
    EXPECT_EQ(med[0], (QVariantList{5, 10, 9, 3}));
    EXPECT_EQ(med[1][0].toInt(), 6);
    EXPECT_EQ(med[1][2].toInt(), 0);
    EXPECT_TRUE(db.select(QStringLiteral("SELECT * FROM VW_QT_MIN_MATERIAIS")).isEmpty());
}

// Real database errors are provoked first and kept, then classified and shown. Each is copied into
// a variable declared outside its try, so that it survives the catch block.
TEST_F(ProcedimentosEstoqueTest, ErrorsOfTheStockSavesAreToldApartAndShownWithTheirTexts)
{
    estoque(QStringLiteral("ESTMED"), 5, 1);
    distrib(1, 3);
    // This local name hides the fixture's saldo helper for the rest of the test.
    DbError saldo{QString()};
    try {
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("EXECUTE PROCEDURE PR_DISTRIB_MOV_ESTMED(1, 'S')"));
    } catch (const DbError& e) {
        saldo = e;
    }
    // Another workstation holds the lot: a transaction that does not wait.
    auto outra = db.startTransaction();
    // Left uncommitted on purpose: the pending update is what makes the next transaction collide
    // on the row.
    outra->execute(QStringLiteral("UPDATE ESTMED SET QT = QT + 1"));
    DbError conflito{QString()};
    try {
        DbTxOptions semEspera;
        // With a wait, the test would block on itself, since outra is only released further down
        // in this same thread.
        semEspera.lockTimeout = 0;
        auto tr = db.startTransaction(semEspera);
        tr->execute(QStringLiteral("UPDATE ESTMED SET QT = QT - 1"));
    } catch (const DbError& e) {
        conflito = e;
    }
    // The row must be free again, or the next update would meet the lock instead of the rule
    // against negative balances.
    outra->rollback();
    DbError check{QString()};
    try {
        // No stock procedure is involved here, so the error comes without the sentence about the
        // product and belongs to a different class than SaldoInsuficiente.
        db.execute(QStringLiteral("UPDATE ESTMED SET QT = -1"));
    } catch (const DbError& e) {
        check = e;
    }
    EXPECT_EQ(TEstoqueErros::Classifica(saldo), TErroEstoque::SaldoInsuficiente);
    EXPECT_EQ(TEstoqueErros::Classifica(conflito), TErroEstoque::Concorrencia) << conflito.message().toStdString();
    EXPECT_EQ(TEstoqueErros::Classifica(check), TErroEstoque::Saldo);
    EXPECT_EQ(TEstoqueErros::Classifica(std::runtime_error("falhou")), TErroEstoque::Outro);

    const QString dois = QStringLiteral("Dois usuários");
    // Three sources of text: a short balance shows the sentence from the database, a conflict
    // shows the text passed by the caller, and anything else shows the prefix followed by the
    // exception's message.
    TEstoqueErros::MostraErroGravacao(saldo, dois, QStringLiteral("Falha: "));
    TEstoqueErros::MostraErroGravacao(conflito, dois, QStringLiteral("Falha: "));
    TEstoqueErros::MostraErroGravacao(std::runtime_error("falhou"), dois, QStringLiteral("Falha: "));
    ASSERT_EQ(dialogs->shown.size(), 3);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Saldo insuficiente"));
    // Balance 1 and quantity 3 come from the lot and the dispensing set up at the top of the test.
    EXPECT_EQ(dialogs->shown[0].text.toStdString(),
              "O medicamento 5 - DIPIRONA, lote L1, validade 30/06/2031, não possui saldo suficiente no almoxarifado 1 "
              "(saldo 1, quantidade 3).");
    EXPECT_EQ(dialogs->shown[1].caption, QStringLiteral("Informação"));
    EXPECT_EQ(dialogs->shown[1].text, dois);
    EXPECT_EQ(dialogs->shown[2].caption, QStringLiteral("Erro ao Gravar"));
    EXPECT_EQ(dialogs->shown[2].text, QStringLiteral("Falha: falhou"));
    // Only the sentence is kept: the line before it and the trace from "At procedure" on are
    // dropped.
    EXPECT_EQ(TEstoqueErros::FraseSaldoInsuficiente(QStringLiteral("x\nO material 8 - SERINGA.\nAt procedure 'P'")),
              QStringLiteral("O material 8 - SERINGA."));
}
