// The FAA save, all or nothing: number drawn at save, lists and procedures
// under it, audit only for a committed save.
#include "TestDb.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UGravacaoFAA.h"

namespace {

// Saves FAAs through dmConexao and checks that the FAA, its conducts, its procedures, the reason
// and the patient's registration number are stored together or not at all. novaFAA fills the two
// datasets under a provisional number, gravacao wraps them in a TGravacaoFAA, and Grava then draws
// the final number. The audit is read from the separate log database, because rows there would not
// disappear with a rollback of the main one.
class GravacaoFAATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->LogAtivo = true;
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, MATRIC) VALUES (1, 'ANA', '10')"));
        // Leaves the generator at 41, so the first number shown to the user is 42.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH 41"));
        at = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsAtendNovo"));
        at->SetConnection(&dmConexao->SQLConexao);
        // No FAA has key -1, so the query brings the columns without rows and the dataset is ready
        // for an insert.
        at->CommandText = QStringLiteral("select * from atendnovo where cod = -1");
        at->SetKeyFields({QStringLiteral("COD")});
        at->Open();
        conduta = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsCondutaAtend"));
        conduta->SetConnection(&dmConexao->SQLConexao);
        conduta->CommandText = QStringLiteral("select * from atendnovo_conduta_atend where cod_atend = -1");
        conduta->Open();
    }
    void TearDown() override
    {
        // The datasets point to dmConexao's connection, so they are released before the base class
        // takes the modules down.
        conduta.reset();
        at.reset();
        ShellTest::TearDown();
    }
    // A new FAA as the reception starts it: the generator's value plus 1.
    qint64 novaFAA()
    {
        // Step 0 only looks at the generator. The number is a forecast that another station can
        // still take before the save.
        const qint64 mostrado = db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_ATENDNOVO, 0) FROM RDB$DATABASE")).toLongLong() + 1;
        at->Insert();
        at->SetValue(QStringLiteral("COD"), mostrado);
        at->SetValue(QStringLiteral("PAC"), 1);
        at->SetValue(QStringLiteral("DATA"), QDate(2026, 12, 18));
        at->SetValue(QStringLiteral("MOT"), QStringLiteral("FEBRE ALTA"));
        at->SetValue(QStringLiteral("COD_LOCAL_ATEND"), 1);
        // The conduct is posted under the forecast number, so the save has to renumber it together
        // with the FAA.
        conduta->Append();
        conduta->SetValue(QStringLiteral("COD_ATEND"), mostrado);
        conduta->SetValue(QStringLiteral("COD_CONDUTA_ATEND"), 3);
        conduta->Post();
        return mostrado;
    }
    TGravacaoFAA gravacao()
    {
        TGravacaoFAA g;
        g.Atendimento = at.get();
        g.ListasEsus = {conduta.get()};
        // The second procedure is the one the failure test rejects, and it comes last so that the
        // first is already inserted by then.
        g.Procedimentos = {{QStringLiteral("0301010064"), QStringLiteral("225125"), 50, {}, {}},
                           {QStringLiteral("0301010072"), QStringLiteral("225125"), 50, QStringLiteral("125"), QStringLiteral("001")}};
        g.Motivo = QStringLiteral("FEBRE ALTA");
        g.Paciente = 1;
        // Differs from the '10' seeded in SetUp, so the patient row shows whether the save reached
        // it.
        g.Matricula = QStringLiteral("99");
        g.Usuario = 1;
        return g;
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toInt(); }
    // Opens a connection of its own for each call, so it sees only audit rows that have been
    // committed.
    int auditorias()
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        return log.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR WHERE TABELA = 'AtendNovo'")).toInt();
    }
    QString chaveAuditoria()
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        return log.selectValue(QStringLiteral("SELECT FIRST 1 CHAVE FROM LOGAR WHERE TABELA = 'AtendNovo'")).toString();
    }
    std::unique_ptr<TClientDataSet> at, conduta;
};

} // namespace

TEST_F(GravacaoFAATest, NewFaaTakesItsNumberAtSaveWithItsItemsAndProcedures)
{
    const qint64 mostrado = novaFAA();
    EXPECT_EQ(mostrado, 42);
    // Another workstation saves first and takes 42.
    db.execute(QStringLiteral("SELECT GEN_ID(GEN_ATENDNOVO, 1) FROM RDB$DATABASE"));
    TGravacaoFAA g = gravacao();
    ASSERT_TRUE(g.Grava(dmConexao->SQLConexao));
    // The dataset showed 42, but that number was drawn meanwhile, so the save took 43 and wrote it
    // back into COD.
    EXPECT_EQ(at->Value(QStringLiteral("COD")).toLongLong(), 43);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = 43")), 1);
    // The conduct was posted under 42. Finding it under 43 shows that the child list followed the
    // new number.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = 43")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 43 AND FUNC = 50 AND EXC = 0")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MOTIVOS WHERE DESCR = 'FEBRE ALTA'")), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(), QStringLiteral("99"));
    EXPECT_EQ(auditorias(), 1);
    // The audit key is built from the final number and the date of the FAA, not from the number
    // first shown.
    EXPECT_EQ(chaveAuditoria(), QStringLiteral("43 - 18/12/2026"));

    // Saving again keeps one row per procedure and one reason.
    at->Edit();
    // Another edit of the same FAA; its procedures and reason are sent again unchanged and must
    // not be duplicated.
    at->SetValue(QStringLiteral("HORA"), QStringLiteral("0930"));
    TGravacaoFAA g2 = gravacao();
    ASSERT_TRUE(g2.Grava(dmConexao->SQLConexao));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 43")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MOTIVOS")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO")), 1);
}

TEST_F(GravacaoFAATest, FailureAtTheLastProcedureRowWritesNothing)
{
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE_PROC 'falha injetada'"));
    // Rejects one procedure code only. The FAA, the conduct and the first procedure get through,
    // so there is something to roll back.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_PROC FOR ATPROCEDNOVO ACTIVE BEFORE INSERT AS "
                              "BEGIN IF (NEW.CODPROCED = '0301010072') THEN EXCEPTION EX_TESTE_PROC; END"));
    const qint64 mostrado = novaFAA();
    TGravacaoFAA g = gravacao();
    // A database error leaves Grava as an exception, unlike the consultation save, which shows a
    // dialog and returns false.
    EXPECT_THROW(g.Grava(dmConexao->SQLConexao), DbError);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MOTIVOS")), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(), QStringLiteral("10"));
    EXPECT_EQ(auditorias(), 0);
    // The FAA stays pending under the number it showed, with what was typed.
    EXPECT_EQ(at->Value(QStringLiteral("COD")).toLongLong(), mostrado);
    EXPECT_EQ(at->Value(QStringLiteral("MOT")).toString(), QStringLiteral("FEBRE ALTA"));
    EXPECT_GT(at->ChangeCount(), 0);
    // Moves to the first record, since the cursor position after a failed save is not assumed.
    conduta->First();
    // The conducts must return to the shown number along with the FAA; otherwise the next save
    // would start with lists pointing at a number that was never stored.
    EXPECT_EQ(conduta->Value(QStringLiteral("COD_ATEND")).toLongLong(), mostrado);

    // Once the fault is gone the same FAA saves.
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE_PROC"));
    // A new save object works on the same datasets, so this succeeds only if the failed attempt
    // left their pending changes intact.
    TGravacaoFAA g2 = gravacao();
    ASSERT_TRUE(g2.Grava(dmConexao->SQLConexao));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO")), 2);
    // One audit row for two attempts: only the committed save counts.
    EXPECT_EQ(auditorias(), 1);
}
