// The consultation save, all or nothing, and the delete of a consultation
// with its FAA: record texts, key retry, one consultation per FAA, failure
// injected at the last row.
#include "TestDb.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "TelaConsultaFixture.h"
#include "UGravacaoConsulta.h"

namespace {

using namespace consulta_teste;

// Saves and deletes consultations against a test database and checks the rows afterwards. SetUp
// seeds one patient and FAAs 100 and 101, sets the key generator and opens a Tela. The save tests
// fill that Tela, build a TGravacaoConsulta from it and call Grava. Results are read back through
// two connections: db for the clinical tables and log for the audit table LOGAR, which is a
// separate database. Only RecordTexts works on plain strings, with no rows involved.
class GravacaoConsultaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->LogAtivo = true;
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
        faa(db, 100);
        faa(db, 101);
        // Leaves the generator at 9, so the first key a save can draw is 10, the number the tests
        // also give to tela.nova.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_CONSULTANOVO RESTART WITH 9"));
        log.open(TestDb::params(logFile));
        // Key -1 matches no stored consultation, so the screen starts empty. The edit test passes
        // 10 here to load a stored one.
        tela.abre(dmConexao->SQLConexao, -1);
    }
    void TearDown() override
    {
        // Assigning an empty Tela releases the datasets opened on dmConexao's connection before
        // ShellTest takes the modules down.
        tela = Tela();
        log.close();
        ShellTest::TearDown();
    }
    // Meant for COUNT queries: QVariant::toInt also turns a null into 0, so a null result can't be
    // told from a zero.
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    int auditoria() { return log.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR")).toInt(); }
    // Collects the dialog texts so that a failed save prints its reason next to the assertion.
    QStringList mensagens()
    {
        QStringList r;
        for (const auto& d : dialogs->shown) r << d.text;
        return r;
    }
    DbConnection log;
    Tela tela;
    // Attempt counter for the key retry. Its address goes into the save object, so it lives in the
    // fixture and outlasts each save.
    int tentativa = 1;
};

} // namespace

TEST_F(GravacaoConsultaTest, RecordTexts)
{
    using G = TGravacaoConsulta;
    // The fixture's fixed time `agora` in written form; the expected texts below depend on the two
    // agreeing.
    const QString carimbo = QStringLiteral("18/12/2026 10:15:30");
    // PRONT: empty memo keeps it, empty PRONT takes the memo, else separator, stamp and text.
    EXPECT_EQ(G::ComposicaoProntuario(QStringLiteral("antes"), QString(), agora), QStringLiteral("antes"));
    // The first text goes in bare: no separator, no stamp and no trailing line break.
    EXPECT_EQ(G::ComposicaoProntuario(QString(), QStringLiteral("novo"), agora), QStringLiteral("novo"));
    // The time appears twice, once inside the date stamp and once after "as". Both come from the
    // same `agora`.
    EXPECT_EQ(G::ComposicaoProntuario(QStringLiteral("antes"), QStringLiteral("novo"), agora),
              QStringLiteral("antes\r\n--------------\r\n") + carimbo + QStringLiteral("  as  10:15:30\r\nnovo\r\n"));
    // Sections.
    EXPECT_EQ(G::TextoSecaoProntuario(QStringLiteral("Queixa"), QStringLiteral("Q"), QString(), agora), QStringLiteral("Q"));
    // With no earlier text the section opens with its label, "Queixa: tosse". With earlier text,
    // as in the next case, the label is left out and the stamp separates old from new.
    EXPECT_EQ(G::TextoSecaoProntuario(QStringLiteral("Queixa"), QString(), QStringLiteral("tosse"), agora),
              QStringLiteral("Queixa: tosse\r\n\r\n"));
    EXPECT_EQ(G::TextoSecaoProntuario(QStringLiteral("Queixa"), QStringLiteral("Q"), QStringLiteral("febre"), agora),
              QStringLiteral("Q  ") + carimbo + QStringLiteral("\r\n  febre\r\n\r\n"));
    // An empty section gives a null QVariant, not an empty string, so the column is stored as
    // NULL. The next test sees this in SUBJETIVO.
    EXPECT_TRUE(G::TextoSecaoInsercao(QStringLiteral("Exame: "), QString()).isNull());
    EXPECT_EQ(G::TextoSecaoInsercao(QStringLiteral("Exame: "), QStringLiteral("ok")).toString(), QStringLiteral("Exame: ok"));
}

TEST_F(GravacaoConsultaTest, NewConsultationWithEverythingOnItThenAnEditAppendsToTheRecord)
{
    // The three numbers are the keys of the consultation, its FAA and its prescription, as the
    // queries further down show.
    tela.nova(10, 100, 500);
    TGravacaoConsulta g = tela.gravacao(&tentativa);
    g.Prontuario = QStringLiteral("Paciente estável");
    g.Secoes.Exame = QStringLiteral("normal");
    g.Secoes.Queixa = QStringLiteral("dor de cabeça");
    // The third member marks a certificate as changed. Only the first has it, so one ATESTADO row
    // and one audit row are expected from two entries.
    g.Atestados = {{QStringLiteral("TRAT"), QStringLiteral("Atesto tratamento"), true, {}},
                   {QStringLiteral("COMP"), QStringLiteral("não mexido"), false, {}}};
    ASSERT_TRUE(g.Grava(dmConexao->SQLConexao)) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.CodigoFinal, 10);
    // GEN_ID with step 0 reads the generator without moving it. Going from 9 to 10 shows that the
    // save drew exactly one number.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_CONSULTANOVO, 0) FROM RDB$DATABASE")).toLongLong(), 10);
    const auto linha = db.select(QStringLiteral("SELECT CODREP, PRONT, EXAME, QUEIXA, SUBJETIVO, CID, INICIO, DTALT "
                                                "FROM CONSULTANOVO WHERE COD = 10"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toLongLong(), 100);
    EXPECT_EQ(linha[0][1].toString(), QStringLiteral("Paciente estável"));
    EXPECT_EQ(linha[0][2].toString(), QStringLiteral("Exame: normal"));
    EXPECT_EQ(linha[0][3].toString(), QStringLiteral("Queixa: dor de cabeça"));
    // No text was given for this section, so the column has to be NULL and not a bare label.
    EXPECT_TRUE(linha[0][4].isNull());
    EXPECT_EQ(linha[0][5].toString().trimmed(), QStringLiteral("J00"));
    EXPECT_EQ(linha[0][6].toDateTime(), agora);
    EXPECT_FALSE(linha[0][7].isNull());
    // The child rows hang from different parents: procedures from the FAA (100), medicines from
    // the prescription (500), the others from the consultation (10).
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 100")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RECEITAMED WHERE CONSULTA_COD = 10")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATMEDICNOVO WHERE RECEITAMED_COD = 500")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM REQUISICAO_EXAME WHERE COD_CONSULTA = 10")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATESTADO WHERE CONSULTA_COD = 10")), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MED_CBO FROM ATENDNOVO WHERE COD = 100")).toString(),
              QStringLiteral("225125"));
    // The audit key joins the consultation and its FAA: "10 - 100".
    EXPECT_EQ(log.selectValue(QStringLiteral("SELECT CHAVE FROM LOGAR WHERE TABELA = 'ConsultaNovo'")).toString(),
              QStringLiteral("10 - 100"));
    EXPECT_EQ(log.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR WHERE TABELA = 'Atestado'")).toInt(), 1);

    // The stored consultation edited: an empty memo keeps PRONT, new text appends.
    Tela outra;
    // A second screen loads consultation 10 from the database, so the edit starts from stored
    // values and not from what the first screen still holds.
    outra.abre(dmConexao->SQLConexao, 10);
    TGravacaoConsulta e = outra.gravacao(&tentativa);
    ASSERT_TRUE(e.Grava(dmConexao->SQLConexao));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT PRONT FROM CONSULTANOVO WHERE COD = 10")).toString(),
              QStringLiteral("Paciente estável"));
    e.Prontuario = QStringLiteral("Retorno");
    // The same save object is used again on the same screen; only the memo has changed since the
    // last call.
    ASSERT_TRUE(e.Grava(dmConexao->SQLConexao));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT PRONT FROM CONSULTANOVO WHERE COD = 10")).toString(),
              QStringLiteral("Paciente estável\r\n--------------\r\n18/12/2026 10:15:30  as  10:15:30\r\nRetorno\r\n"));
}

TEST_F(GravacaoConsultaTest, FailureAtTheLastRowWritesNothing)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    // The trigger rejects the exam request row. Rows written before it in the same save must then
    // be rolled back, which the counts below check table by table.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR REQUISICAO_EXAME BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    tela.nova(10, 100, 500);
    TGravacaoConsulta g = tela.gravacao(&tentativa);
    g.Prontuario = QStringLiteral("texto");
    g.Atestados = {{QStringLiteral("TRAT"), QStringLiteral("Atesto"), true, {}}};
    // Grava reports the database error in a dialog and returns false; the exception does not reach
    // the caller.
    EXPECT_FALSE(g.Grava(dmConexao->SQLConexao));
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_TRUE(dialogs->shown.last().text.startsWith(QStringLiteral("Erro durante a gravação.: ")));
    // The FAA existed before the save, so counting ATENDNOVO rows would prove nothing. MED_CBO is
    // tested instead, because the save fills it in.
    for (const char* sql : {"SELECT COUNT(*) FROM CONSULTANOVO", "SELECT COUNT(*) FROM ATPROCEDNOVO",
                            "SELECT COUNT(*) FROM RECEITAMED", "SELECT COUNT(*) FROM ATMEDICNOVO",
                            "SELECT COUNT(*) FROM ATESTADO", "SELECT COUNT(*) FROM REQUISICAO_EXAME",
                            "SELECT COUNT(*) FROM ATENDNOVO WHERE MED_CBO IS NOT NULL"})
        EXPECT_EQ(conta(QLatin1String(sql)), 0) << sql;
    // LOGAR is in another database, so a rollback in db could not remove an audit row. Zero means
    // none was written for the failed save.
    EXPECT_EQ(auditoria(), 0);
    // What was typed is still pending on screen.
    EXPECT_EQ(tela.consulta->State(), TDataSetState::dsInsert);
    // The change logs still hold their rows, so the user can correct the problem and save again
    // without retyping.
    EXPECT_EQ(tela.proced->ChangeCount(), 1);
    EXPECT_EQ(tela.exames->ChangeCount(), 1);
}

TEST_F(GravacaoConsultaTest, DeleteRemovesTheConsultationItsRowsAndItsFAAOrNothing)
{
    tela.nova(10, 100, 500);
    TGravacaoConsulta g = tela.gravacao(&tentativa);
    g.Atestados = {{QStringLiteral("COMP"), QStringLiteral("Atesto"), true, {}}};
    ASSERT_TRUE(g.Grava(dmConexao->SQLConexao));
    // A copied medicine carries CODAT 0: found through its prescription.
    db.execute(QStringLiteral("INSERT INTO ATMEDICNOVO (RECEITAMED_COD, MEDIC_COD, CODAT) VALUES (500, 8, 0)"));
    // This table refers to the consultation by its own COD, so the row has to go together with
    // consultation 10.
    db.execute(QStringLiteral("INSERT INTO ATRECEITANOVO (COD) VALUES (10)"));
    // The save above has already written audit rows; the failed delete is measured against this
    // number and not against zero.
    const int auditoriaAntes = auditoria();
    // One list serves both passes: every count must stay above zero after the failed delete and be
    // zero after the good one. The last query names FAA 100 because FAA 101 has to survive.
    const QStringList tabelas = {QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO"),
                                 QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO"),
                                 QStringLiteral("SELECT COUNT(*) FROM RECEITAMED"),
                                 QStringLiteral("SELECT COUNT(*) FROM ATMEDICNOVO"),
                                 QStringLiteral("SELECT COUNT(*) FROM ATESTADO"),
                                 QStringLiteral("SELECT COUNT(*) FROM REQUISICAO_EXAME"),
                                 QStringLiteral("SELECT COUNT(*) FROM ATRECEITANOVO"),
                                 QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = 100")};

    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    // Blocks the removal of the FAA itself. Child rows deleted earlier in the same transaction
    // must come back.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR ATENDNOVO BEFORE DELETE AS BEGIN EXCEPTION E_TESTE; END"));
    // Unlike Grava, the delete lets DbError through, so its caller has to handle it.
    EXPECT_THROW(TExclusaoConsulta::Exclui(dmConexao->SQLConexao, 10, 100), DbError);
    for (const QString& sql : tabelas) EXPECT_GT(conta(sql), 0) << sql.toStdString();
    EXPECT_EQ(auditoria(), auditoriaAntes);

    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE"));
    TExclusaoConsulta::Exclui(dmConexao->SQLConexao, 10, 100);
    for (const QString& sql : tabelas) EXPECT_EQ(conta(sql), 0) << sql.toStdString();
    // The neighbouring FAA shows that the delete is limited to the key it was given.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = 101")), 1);
    EXPECT_EQ(log.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR WHERE OPERACAO = 'E' AND TABELA = 'ConsultaNovo'"))
                  .toInt(),
              1);
}

TEST_F(GravacaoConsultaTest, AfterSixCollisionsTheConsultationIsNotStored)
{
    // Key 10 is already taken by a consultation of the other FAA, so storing the new one under 10
    // collides.
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (10, 101)"));
    tela.nova(10, 100, 500);
    // Starting the counter at six lets a single collision reach the limit, with no need to stage
    // six of them.
    tentativa = 6;
    TGravacaoConsulta g = tela.gravacao(&tentativa);
    EXPECT_FALSE(g.Grava(dmConexao->SQLConexao));
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_TRUE(dialogs->shown.last().text.startsWith(QStringLiteral("Consulta não será gravada\r\n")));
    // The one row left is the one inserted at the top; the rejected consultation left neither
    // itself nor its prescription.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RECEITAMED")), 0);
}
