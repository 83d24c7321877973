// Deletion of an FAA with its dependent rows, in the reception's own
// transaction or inside a caller's.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UExclusaoFAA.h"

namespace {

// Runs TExclusaoFAA::Exclui on seeded rows and counts what is left. SetUp seeds FAAs 10 and 11
// alike, so that one can be deleted while the other shows what had to stay. The tests pass either
// a null transaction, where the deletion settles its own work, or a caller's transaction, which
// must still be active afterwards. Counting walks the table list that TExclusaoFAA publishes, so
// the expected lists follow its order. The day limit is tested apart, without the fixture.
class ExclusaoFAATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // Both FAAs belong to this patient. MATRIC '77' is a marker: the tests read it back to see
        // that the deletion left the patient alone, or that the caller's own update was committed.
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, MATRIC) VALUES (1, 'ANA', '77')"));
        for (int faa : {10, 11}) semeia(faa);
    }
    // One row in every table that hangs on the FAA.
    void semeia(int faa)
    {
        // The FAA's number doubles as the key of its dependent rows, so consultation 10 belongs to
        // FAA 10; the prescription test relies on that.
        const QVariantList n{faa};
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA) VALUES (?, 1, CURRENT_DATE)"), n);
        db.execute(QStringLiteral("INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD) VALUES (?, ?)"), {faa, faa});
        db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (?, ?)"), {faa, faa});
        db.execute(QStringLiteral("INSERT INTO BPAINDIV2 (COD, ATENDNOVO) VALUES (?, ?)"), {faa, faa});
        db.execute(QStringLiteral("INSERT INTO FAA_DISTRIBMAT (COD, ATEND_COD, DISTRIBMAT_COD) VALUES (?, ?, 1)"), {faa, faa});
        db.execute(QStringLiteral("INSERT INTO FAA_DISTRIB (COD, ATEND_COD, DISTRIB_COD) VALUES (?, ?, 1)"), {faa, faa});
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO_CONDUTA_ATEND VALUES (?, 1)"), n);
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO_CONDICAO_AVALIADA VALUES (?, 1)"), n);
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO_CONDUTA_ATEND_ODONTO VALUES (?, 15)"), n);
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO_VIGILANC_SAUDE_BUCAL VALUES (?, 1)"), n);
        db.execute(QStringLiteral("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED) VALUES (?, '0301010064')"), n);
        // A second procedure, so this table counts 2; it is also the row that the failure trigger
        // refuses.
        db.execute(QStringLiteral("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED) VALUES (?, '0301010072')"), n);
    }
    // Rows of FAA faa in each of the eleven tables.
    QList<int> linhas(int faa)
    {
        QList<int> r;
        // Table and column names cannot be bound as parameters, so they go into the text; the
        // FAA's number is bound.
        for (const auto& [tabela, coluna] : TExclusaoFAA::Tabelas())
            r << db.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, coluna), {faa}).toInt();
        return r;
    }
    // Positions follow Tabelas(): the 2 stands tenth, for the two ATPROCEDNOVO rows, so reordering
    // that list means changing this one.
    static QList<int> todas() { return {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1}; }
    static QList<int> nenhuma() { return QList<int>(11, 0); }
    void falhaNaExclusaoDosProcedimentos()
    {
        db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE_FAA 'vinculado'"));
        // Refuses only procedure '0301010072'; a row of '0301010064' does not raise it. The
        // exception is created first because the trigger names it.
        db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_FAA FOR ATPROCEDNOVO ACTIVE BEFORE DELETE AS "
                                  "BEGIN IF (OLD.CODPROCED = '0301010072') THEN EXCEPTION EX_TESTE_FAA; END"));
    }
    DbConnection& conexao() { return dmConexao->SQLConexao; }
};

} // namespace

TEST_F(ExclusaoFAATest, RemovesEveryRowOfTheFaaAndNothingElse)
{
    // linhas() walks this same list, so a table dropped from it would simply go uncounted; the
    // fixed size catches that.
    ASSERT_EQ(TExclusaoFAA::Tabelas().size(), 11);
    EXPECT_TRUE(TExclusaoFAA::Exclui(conexao(), nullptr, 10));
    EXPECT_EQ(linhas(10), nenhuma());
    EXPECT_EQ(linhas(11), todas());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(), QStringLiteral("77"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(ExclusaoFAATest, AFailureHalfwayLeavesEveryRow)
{
    falhaNaExclusaoDosProcedimentos();
    EXPECT_FALSE(TExclusaoFAA::Exclui(conexao(), nullptr, 10));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Exclusão não permitida. Registro Vinculado a Outros Registro"));
    EXPECT_EQ(linhas(10), todas());
}

TEST_F(ExclusaoFAATest, InsideTheCallersTransactionTheCallerDecides)
{
    {
        auto tr = conexao().startTransaction();
        EXPECT_TRUE(TExclusaoFAA::Exclui(conexao(), tr.get(), 10));
        ASSERT_TRUE(tr->isActive());   // neither committed nor rolled back here
        tr->rollback();
    }
    // The rows are back, so the deletion ran inside the transaction just rolled back and not in
    // one of its own.
    EXPECT_EQ(linhas(10), todas());
    {
        auto tr = conexao().startTransaction();
        tr->execute(QStringLiteral("UPDATE PACIENTES SET MATRIC = '78' WHERE CODI_PACIENTES = 1"));
        EXPECT_TRUE(TExclusaoFAA::Exclui(conexao(), tr.get(), 10));
        tr->commit();
    }
    EXPECT_EQ(linhas(10), nenhuma());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(), QStringLiteral("78"));

    // A failure inside the caller's transaction leaves it open for the caller.
    falhaNaExclusaoDosProcedimentos();
    auto tr = conexao().startTransaction();
    // FAA 11, because 10 was deleted for good above.
    EXPECT_FALSE(TExclusaoFAA::Exclui(conexao(), tr.get(), 11));
    ASSERT_TRUE(tr->isActive());
    tr->rollback();
    EXPECT_EQ(linhas(11), todas());
}

TEST(ExclusaoFAARegras, DayLimit)
{
    const QDate hoje(2026, 12, 18);
    const QString um = QStringLiteral("A recepção só pode ser excluída até [1] dias após ter sido feita");
    // An empty text means the deletion is allowed, which needs an age in days below the limit.
    // With limit 1, today is age 0 and passes, yesterday is age 1 and is refused; with limit 2,
    // age 1 passes and age 2 is refused. A future date passes too.
    EXPECT_EQ(TExclusaoFAA::MensagemLimiteDias(hoje, hoje, 1), QString());
    EXPECT_EQ(TExclusaoFAA::MensagemLimiteDias(hoje.addDays(1), hoje, 1), QString());
    EXPECT_EQ(TExclusaoFAA::MensagemLimiteDias(hoje.addDays(-1), hoje, 1), um);
    EXPECT_EQ(TExclusaoFAA::MensagemLimiteDias(hoje.addDays(-1), hoje, 2), QString());
    EXPECT_EQ(TExclusaoFAA::MensagemLimiteDias(hoje.addDays(-2), hoje, 2),
              QStringLiteral("A recepção só pode ser excluída até [2] dias após ter sido feita"));
}

TEST_F(ExclusaoFAATest, TheConsultationsPrescriptionsAndCertificatesGoWithTheFaa)
{
    // These rows hang on the consultation, not on the FAA, and their tables are outside the eleven
    // that linhas() counts, so they are checked one by one below.
    db.execute(QStringLiteral("INSERT INTO RECEITAMED (COD, CONSULTA_COD) VALUES (100, 10)"));
    db.execute(QStringLiteral("INSERT INTO ATESTADO (COD, CONSULTA_COD) VALUES (200, 10)"));
    db.execute(QStringLiteral("INSERT INTO RECEITAMED (COD, CONSULTA_COD) VALUES (101, 11)"));
    ASSERT_TRUE(TExclusaoFAA::Exclui(conexao(), nullptr, 10));
    EXPECT_EQ(linhas(10), nenhuma());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RECEITAMED WHERE CONSULTA_COD = 10")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATESTADO")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RECEITAMED WHERE CONSULTA_COD = 11")).toInt(), 1);
}
