/*
 * Runs the audit functions, from LogarDataSet and LogarCabecalho down to the single-record calls,
 * against real databases and compares what was stored. The fixture loads three code-list rows,
 * starts the modules, sets user code 7 and opens cds on the rows; a test then leaves changes
 * pending in cds and hands it to LogarDataSet, which both logs and applies them. Applied data is
 * read back through db, while the headers in logar and the field rows in logar2 are read through
 * SQLConnLog. The modules must be started before cds takes its connection from dmConexao.
 */
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ULogar.h"

#include <memory>

class LogarTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (1, 'SEXO', 'Sexos')"));
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (2, 'RACA', 'Raças')"));
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (3, 'COR', 'Cores')"));
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("7");
        cds = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsTipo"));
        cds->SetConnection(&dmConexao->SQLConexao);
        cds->CommandText = QStringLiteral("select COD, NOME, DESCR, TIPO from TAB_TIPO order by COD");
        cds->Open();
        // The log names a field by its DisplayLabel, so NOME is expected as "Nome" in logar2. A
        // field without a label of its own, such as VALOR in the in-memory test, is logged under
        // its field name.
        cds->FieldByName(QStringLiteral("NOME"))->DisplayLabel = QStringLiteral("Nome");
    }
    void TearDown() override
    {
        // cds was given a pointer to the connection inside dmConexao, so it is destroyed before
        // the base class takes its own state down.
        cds.reset();
        ShellTest::TearDown();
    }
    QVector<QVariantList> log(const QString& sql) { return dmConexao->SQLConnLog.select(sql); }
    QVector<QVariantList> cabecalhos()
    {
        return log(QStringLiteral("select Tabela, Chave, Usuario, Operacao from logar order by Cod"));
    }
    QVector<QVariantList> campos()
    {
        // The join gives each field row the operation of its header, and the order by i.Cod keeps
        // the order of writing. A field row whose header has been deleted drops out of the result.
        return log(QStringLiteral("select l.Operacao, i.campo, i.valor from logar2 i join logar l on l.Cod = i.logar order by i.Cod"));
    }
    std::unique_ptr<TClientDataSet> cds;
};

TEST_F(LogarTest, InsertionLogsTheFieldsWithAValue)
{
    cds->Append();
    // Zero counts as no value for the log: COD is missing from the expected field rows, although
    // the row itself is stored with COD = 0.
    cds->SetValue(QStringLiteral("COD"), 0);
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("D'ÁGUA"));
    // The appended record has not been posted. LogarDataSet takes it in as it stands, logs it,
    // applies it and returns the number of apply errors, here 0; ChangeCount is 0 afterwards.
    EXPECT_EQ(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("chave 1"), QStringLiteral("M")), 0);
    EXPECT_EQ(cabecalhos(), (QVector<QVariantList>{{QStringLiteral("TabTipo"), QStringLiteral("chave 1"), 7LL, QStringLiteral("I")}}));
    EXPECT_EQ(campos(), (QVector<QVariantList>{{QStringLiteral("I"), QStringLiteral("Nome"), QStringLiteral("D'ÁGUA")}}));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 0")).toString(), QStringLiteral("D'ÁGUA"));
    EXPECT_EQ(cds->ChangeCount(), 0);
}

TEST_F(LogarTest, ChangeLogsOnlyTheFieldsThatDiffer)
{
    cds->Edit();   // current record: 1 SEXO Sexos
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("GENERO"));
    cds->SetValue(QStringLiteral("TIPO"), QVariant());   // null before and after
    // A key text that starts with "|" names a field, and the header gets that field's value from
    // the row: "|COD" on the first row is stored as "1". Plain text such as "chave 1" is stored as
    // given.
    EXPECT_EQ(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("|COD"), QStringLiteral("M")), 0);
    EXPECT_EQ(cabecalhos(), (QVector<QVariantList>{{QStringLiteral("TabTipo"), QStringLiteral("1"), 7LL, QStringLiteral("A")}}));
    EXPECT_EQ(campos(), (QVector<QVariantList>{{QStringLiteral("A"), QStringLiteral("Nome"), QStringLiteral("Orig.: SEXO   Novo.: GENERO")}}));

    // An edit that changes nothing writes and applies nothing.
    cds->Edit();
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("GENERO"));
    EXPECT_EQ(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("|COD"), QStringLiteral("M")), 0);
    EXPECT_EQ(cabecalhos().size(), 1);
}

TEST_F(LogarTest, DetailModeWalksChangedRowsAndTheCopy)
{
    struct Caso { const char* modo; QVector<QVariantList> esperado; };
    const Caso casos[] = {
        // "D": the deletion from the copy, then every changed row with its own key.
        {"D", {{QStringLiteral("E"), QStringLiteral("2")}, {QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("A"), QStringLiteral("3")}}},
        // "d" is not "D": only the current record's change.
        {"d", {{QStringLiteral("E"), QStringLiteral("2")}, {QStringLiteral("A"), QStringLiteral("3")}}},
    };
    for (const Caso& c : casos) {
        // Row 2 was put back directly in the database at the end of the previous pass, so the data
        // set is reopened to see all three rows. The label is then set again for the new opening.
        cds->Close();
        cds->Open();
        cds->FieldByName(QStringLiteral("NOME"))->DisplayLabel = QStringLiteral("Nome");
        dmConexao->SQLConnLog.execute(QStringLiteral("delete from logar"));
        cds->Locate(QStringLiteral("COD"), 2);
        cds->Delete();
        cds->Locate(QStringLiteral("COD"), 1);
        cds->Edit();
        // The mode letter is part of the value so that both passes make a real change: the first
        // stores "xD", the second "xd". A fixed text would equal the stored one in the second pass
        // and would not be logged.
        cds->SetValue(QStringLiteral("DESCR"), QStringLiteral("x") + QString::fromLatin1(c.modo));
        // Moving to row 3 posts the edit still open on row 1, which is why "D" finds a change
        // there without an explicit Post.
        cds->Locate(QStringLiteral("COD"), 3);
        cds->Edit();
        cds->SetValue(QStringLiteral("DESCR"), QStringLiteral("y") + QString::fromLatin1(c.modo));
        cds->Post();
        EXPECT_EQ(LogarDataSet(cds.get(), QStringLiteral("Itens"), QStringLiteral("#COD"), QString::fromLatin1(c.modo)), 0);
        EXPECT_EQ(log(QStringLiteral("select Operacao, Chave from logar order by Cod")), c.esperado) << c.modo;
        // Three rows less the deleted one leaves 2 in both modes, so the deletion is applied under
        // "d" as well as "D".
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO")).toInt(), 2);
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (2, 'RACA', 'Raças')"));
    }
    // The deleted row's fields went with its header.
    EXPECT_TRUE(campos().contains(QVariantList{QStringLiteral("E"), QStringLiteral("Nome"), QStringLiteral("RACA")}));
}

TEST_F(LogarTest, PipeKeyGivesEachInsertedRowItsOwnCode)
{
    for (int cod : {10, 11}) {
        cds->Append();
        cds->SetValue(QStringLiteral("COD"), cod);
        cds->SetValue(QStringLiteral("NOME"), QStringLiteral("LISTA %1").arg(cod));
    }
    // The second Append posted row 10, and row 11 is still being inserted. "|COD" is read from
    // each row in turn, which gives the keys 10 and 11 rather than the current record's key twice.
    EXPECT_EQ(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("|COD"), QStringLiteral("M")), 0);
    EXPECT_EQ(log(QStringLiteral("select Operacao, Chave from logar order by Cod")),
              (QVector<QVariantList>{{QStringLiteral("I"), QStringLiteral("10")}, {QStringLiteral("I"), QStringLiteral("11")}}));
}

TEST_F(LogarTest, SwitchOffStillApplies)
{
    db.execute(QStringLiteral("UPDATE CONFIG SET LOG_SISTEMA = 'X'"));
    // LOG_SISTEMA is changed after the fixture has started the modules, so they are started again
    // to take up the new value, and cds is pointed at the connection they now offer.
    ASSERT_TRUE(startModules());
    cds->SetConnection(&dmConexao->SQLConexao);
    cds->Edit();
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("GENERO"));
    EXPECT_EQ(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("1"), QStringLiteral("M")), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 1")).toString(), QStringLiteral("GENERO"));
    EXPECT_TRUE(cabecalhos().isEmpty());
    EXPECT_EQ(LogarCabecalho(QStringLiteral("T"), QStringLiteral("1"), QStringLiteral("I")), QString());
    EXPECT_TRUE(cabecalhos().isEmpty());
}

TEST_F(LogarTest, FailuresLeaveNoAuditRows)
{
    // The apply fails (unique name): without a reconcile handler the error
    // reaches the caller; with one, the count of errors comes back.
    for (bool comHandler : {false, true}) {
        // Drops the change that the failed apply of the previous pass left pending, so each pass
        // starts from the stored "SEXO" and has a single change.
        cds->CancelUpdates();
        cds->Edit();
        cds->SetValue(QStringLiteral("NOME"), QStringLiteral("RACA"));
        int reconciliados = 0;
        cds->OnReconcileError = nullptr;
        if (comHandler)
            cds->OnReconcileError = [&](TClientDataSet&, const DbError&, TUpdateKind, const TDeltaRecord&) { ++reconciliados; };
        if (comHandler) EXPECT_EQ(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("1"), QStringLiteral("M")), 1);
        else EXPECT_THROW(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("1"), QStringLiteral("M")), DbError);
        EXPECT_EQ(reconciliados, comHandler ? 1 : 0);
        EXPECT_TRUE(cabecalhos().isEmpty());
        // A failed apply keeps the change pending, so the user's edit is not lost and can be
        // corrected or cancelled.
        EXPECT_EQ(cds->ChangeCount(), 1);
    }
    // A key field the dataset lacks, and a log database that cannot be
    // reached: the error comes before anything is applied.
    cds->OnReconcileError = nullptr;
    cds->CancelUpdates();
    cds->Edit();
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("GENERO"));
    EXPECT_THROW(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("|CODIGO"), QStringLiteral("M")), DbError);
    // The log connection is closed last because cabecalhos() reads through it; the checks after
    // this point use db and cds alone.
    dmConexao->SQLConnLog.close();
    EXPECT_THROW(LogarDataSet(cds.get(), QStringLiteral("TabTipo"), QStringLiteral("1"), QStringLiteral("M")), DbError);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 1")).toString(), QStringLiteral("SEXO"));
    EXPECT_EQ(cds->ChangeCount(), 1);
}

TEST_F(LogarTest, HeaderCodeIsItsOwnEvenWithALaterHeaderOfTheSameUser)
{
    // Another workstation of the same user wrote a later header of the table.
    DbConnection outra;
    outra.open(TestDb::params(logFile));
    outra.execute(QStringLiteral("insert into logar (Cod, Tabela, Chave, Usuario, Operacao) values (5000, 'Pacientes', 'outra', 7, 'A')"));
    // Table and user match the foreign header 5000, so a code looked up as the latest for that
    // pair would be 5000. The row found under the returned code must carry the key "minha".
    const QString cod = LogarCabecalho(QStringLiteral("Pacientes"), QStringLiteral("minha"), QStringLiteral("I"));
    EXPECT_NE(cod, QStringLiteral("5000"));
    EXPECT_EQ(log(QStringLiteral("select Chave from logar where Cod = ") + QString::number(cod.toLongLong())),
              (QVector<QVariantList>{{QStringLiteral("minha")}}));
}

TEST_F(LogarTest, SingleRecordOperationsOnTheirOwn)
{
    TClientDataSet mem(nullptr, QStringLiteral("cdsMem"));
    mem.AddField(QStringLiteral("DATA"), DbType::Date)->DisplayLabel = QStringLiteral("Data");
    mem.AddField(QStringLiteral("VALOR"), DbType::Numeric, 0, 2);
    mem.AddField(QStringLiteral("QTD"), DbType::Integer);
    mem.CreateDataSet();
    // A deletion of nothing writes nothing.
    LogarExclusao(QStringLiteral("k"), QStringLiteral("Mem"), &mem);
    EXPECT_TRUE(cabecalhos().isEmpty());

    mem.Append();
    mem.SetValue(QStringLiteral("DATA"), QDate(2020, 2, 1));
    mem.SetValue(QStringLiteral("VALOR"), 2500.5);
    mem.SetValue(QStringLiteral("QTD"), 0);
    mem.Post();
    // Merging makes the inserted row the baseline. LogarInclusao still logs its current values,
    // while LogarAlteracao finds no difference and writes nothing until the next Edit.
    mem.MergeChangeLog();
    LogarInclusao(QStringLiteral("k"), QStringLiteral("Mem"), &mem);
    // No pending change: nothing.
    LogarAlteracao(QStringLiteral("k"), QStringLiteral("Mem"), &mem);
    mem.Edit();
    mem.SetValue(QStringLiteral("DATA"), QDate(2021, 4, 3));
    mem.SetValue(QStringLiteral("VALOR"), QVariant());
    LogarAlteracao(QStringLiteral("k"), QStringLiteral("Mem"), &mem);
    // Values are logged as display text: day first for dates, a decimal comma for 2500.5, and
    // nothing after "Novo.: " for a null. QTD is 0 and appears in neither operation.
    EXPECT_EQ(campos(), (QVector<QVariantList>{
                            {QStringLiteral("I"), QStringLiteral("Data"), QStringLiteral("01/02/2020")},
                            {QStringLiteral("I"), QStringLiteral("VALOR"), QStringLiteral("2500,5")},
                            {QStringLiteral("A"), QStringLiteral("Data"), QStringLiteral("Orig.: 01/02/2020   Novo.: 03/04/2021")},
                            {QStringLiteral("A"), QStringLiteral("VALOR"), QStringLiteral("Orig.: 2500,5   Novo.: ")},
                        }));
}
