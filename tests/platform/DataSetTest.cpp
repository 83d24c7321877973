#include "DataSet.h"
#include "DataBinding.h"
#include "ListaChaves.h"
#include "TestDb.h"

class DataSetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute(QStringLiteral("CREATE TABLE T_CAD (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30) NOT NULL, "
                                  "VALOR NUMERIC(15,2), NASC DATE)"));
        db.execute(QStringLiteral("CREATE SEQUENCE GEN_T_CAD"));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_T_CAD RESTART WITH 9"));
        db.execute(QStringLiteral("INSERT INTO T_CAD VALUES (1, 'ANA', 10.5, '2000-01-31')"));
        db.execute(QStringLiteral("INSERT INTO T_CAD VALUES (2, 'BIA', NULL, NULL)"));
        ds.SetConnection(&db);
        ds.CommandText = QStringLiteral("select c.*, 'x' as CALC, coalesce(c.VALOR, 0) as VALOR_OU_ZERO, case when c.NASC is null then 'N' else 'S' end as TEM_NASC from T_CAD c where COD >= :MIN order by COD");
        ds.SetParam(QStringLiteral("MIN"), 0);
        ds.SetKeyGenerator(QStringLiteral("COD"), QStringLiteral("GEN_T_CAD"));
    }
    TClientDataSet ds{nullptr, QStringLiteral("cdsCad")};
    QVector<QVariantList> rows() { return db.select(QStringLiteral("SELECT COD, NOME, VALOR, NASC FROM T_CAD ORDER BY COD")); }
};

TEST_F(DataSetTest, EditsInsertsDeletesAndAppliesInOneTransaction)
{
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("COD"))->InKey);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NASC"))->AsString(), QStringLiteral("31/01/2000"));
    EXPECT_THROW(ds.SetValue(QStringLiteral("NOME"), QStringLiteral("X")), DbError);   // browse mode

    ds.Edit();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("ANA MARIA"));
    ds.SetValue(QStringLiteral("VALOR"), QStringLiteral("1.234,56"));
    ds.Post();
    EXPECT_EQ(ds.UpdateStatus(), TUpdateStatus::usModified);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME"))->OldValue().toString(), QStringLiteral("ANA"));
    ds.Next();
    ds.Delete();
    ds.Append();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("CAIO"));
    ds.SetValue(QStringLiteral("NASC"), QStringLiteral("29/02/2024"));
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 3);

    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("COD"))->AsInteger(), 10);   // key from the generator
    const auto r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("ANA MARIA"));
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 1234.56);
    EXPECT_EQ(r[1][0].toInt(), 10);
    EXPECT_EQ(r[1][3].toDate(), QDate(2024, 2, 29));
}

// Rows stored above the generator (an import, a merge): a new row's key from
// the generator skips the stored keys, and a few rounds of them, instead of failing.
TEST_F(DataSetTest, AKeyFromAGeneratorBehindTheTableSkipsTheStoredKeys)
{
    for (int c : {10, 11, 12, 40})
        db.execute(QStringLiteral("INSERT INTO T_CAD (COD, NOME) VALUES (?, 'IMPORTADO')"), {c});
    ds.Open();
    ds.Append();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("CAIO"));
    ds.Post();
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("COD"))->AsInteger(), 41);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM T_CAD WHERE COD = 41")).toString(), QStringLiteral("CAIO"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_T_CAD, 0) FROM RDB$DATABASE")).toInt(), 41);
}

TEST_F(DataSetTest, FailedApplyWritesNothingAndKeepsChangesPending)
{
    ds.Open();
    ds.Edit();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("MUDOU"));
    ds.Post();
    ds.Append();
    ds.SetValue(QStringLiteral("COD"), 2);   // duplicate key
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("DUP"));
    ds.Post();
    QString reconciled;
    ds.OnReconcileError = [&](TClientDataSet&, const DbError& e, TUpdateKind k, const TDeltaRecord&) {
        reconciled = e.isUniqueViolation() && k == TUpdateKind::ukInsert ? QStringLiteral("pk") : e.message();
    };
    EXPECT_EQ(ds.ApplyUpdates(0), 1);
    EXPECT_EQ(reconciled, QStringLiteral("pk"));
    EXPECT_EQ(ds.ChangeCount(), 2);
    EXPECT_EQ(rows()[0][1].toString(), QStringLiteral("ANA"));   // the first change was rolled back too

    // An edit undone by hand is no change; CancelUpdates restores the rows.
    ds.CancelUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.First();
    ds.Edit();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("X"));
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("ANA"));
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST_F(DataSetTest, RowChangedByAnotherUserIsReportedNotOverwritten)
{
    ds.Open();
    db.execute(QStringLiteral("DELETE FROM T_CAD WHERE COD = 1"));
    ds.Edit();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("Z"));
    ds.Post();
    EXPECT_THROW(ds.ApplyUpdates(0), DbError);   // no reconcile handler: the error reaches the caller
    EXPECT_EQ(ds.ChangeCount(), 1);
}

TEST_F(DataSetTest, RowsKeyedOnEveryColumnAreFoundWhenAColumnIsNull)
{
    // Keyed on every column read (a table without a primary key): BIA's VALOR and NASC are null.
    ds.Open();
    ds.SetKeyFields({QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("NASC")});
    ds.Last();
    ds.Edit();
    ds.SetValue(QStringLiteral("VALOR"), QStringLiteral("7,00"));
    ds.Post();
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_DOUBLE_EQ(rows()[1][2].toDouble(), 7.0);

    ds.Close();
    ds.Open();
    ds.SetKeyFields({QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("NASC")});
    ds.Last();
    ds.Delete();
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(rows().size(), 1);

    // A null key column still does not match a row that has a value there.
    ds.Close();
    ds.Open();
    ds.SetKeyFields({QStringLiteral("COD"), QStringLiteral("NASC")});
    db.execute(QStringLiteral("UPDATE T_CAD SET NASC = NULL WHERE COD = 1"));
    ds.Close();
    ds.Open();
    db.execute(QStringLiteral("UPDATE T_CAD SET NASC = '2001-01-01' WHERE COD = 1"));
    ds.Edit();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("Z"));
    ds.Post();
    EXPECT_THROW(ds.ApplyUpdates(0), DbError);
}

TEST_F(DataSetTest, PacketsReadRowsAsAskedAndAGridFetchesTheRest)
{
    auto tr = db.startTransaction();
    DbStatement(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 3; BEGIN WHILE (I <= 25) DO BEGIN "
                                    "INSERT INTO T_CAD (COD, NOME) VALUES (:I, 'N' || :I); I = I + 1; END END"),
                false)
        .execute();
    tr->commit();
    ds.PacketRecords = 10;
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 10);
    EXPECT_TRUE(ds.PacketsPending());

    // A view over the model fetches the next packet as inserted rows.
    TDataSetModel modelo(&ds);
    int inseridas = 0;
    QObject::connect(&modelo, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int a, int b) { inseridas += b - a + 1; });
    ASSERT_TRUE(modelo.canFetchMore({}));
    modelo.fetchMore({});
    EXPECT_EQ(inseridas, 10);
    EXPECT_EQ(modelo.rowCount(), 20);

    // Next past the last row read goes on into the next packet; the last
    // packet, short, ends the cursor.
    ds.SetRecNo(20);
    ds.Next();
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.Value(QStringLiteral("COD")).toInt(), 21);
    EXPECT_EQ(ds.RecordCount(), 25);
    EXPECT_FALSE(ds.PacketsPending());
    EXPECT_EQ(ds.GetNextPacket(), 0);

    // Locate reads as far as it must; Last reads to the end.
    ds.Close();
    ds.Open();
    EXPECT_TRUE(ds.Locate(QStringLiteral("COD"), 15));
    EXPECT_EQ(ds.RecordCount(), 20);
    EXPECT_FALSE(ds.Locate(QStringLiteral("COD"), 99));
    EXPECT_EQ(ds.RecordCount(), 25);
    ds.Close();
    ds.Open();
    ds.Last();
    EXPECT_EQ(ds.Value(QStringLiteral("COD")).toInt(), 25);
    EXPECT_FALSE(ds.PacketsPending());

    // A row written after the open is read by a later packet (read committed),
    // and closing with packets pending ends the cursor's transaction.
    ds.Close();
    ds.Open();
    db.execute(QStringLiteral("INSERT INTO T_CAD (COD, NOME) VALUES (30, 'NOVO')"));
    ds.FetchAll();
    EXPECT_EQ(ds.RecordCount(), 26);
    const QString outras = QStringLiteral("select count(*) from mon$transactions where mon$attachment_id = "
                                          "current_connection and mon$transaction_id <> current_transaction");
    ds.Close();
    ds.Open();
    EXPECT_EQ(db.selectValue(outras).toInt(), 1);
    ds.Close();
    EXPECT_EQ(db.selectValue(outras).toInt(), 0);
}

TEST_F(DataSetTest, ComputedColumnsAreNeverWrittenBack)
{
    ds.Open();
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("VALOR_OU_ZERO"))->AsFloat(), 10.5);
    ds.Next();
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("VALOR_OU_ZERO"))->AsFloat(), 0.0);
    ds.Edit();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("BIANCA"));
    ds.SetValue(QStringLiteral("VALOR_OU_ZERO"), 3);
    ds.SetValue(QStringLiteral("TEM_NASC"), QStringLiteral("S"));
    ds.Post();
    ds.Append();
    ds.SetValue(QStringLiteral("NOME"), QStringLiteral("CAIO"));
    ds.SetValue(QStringLiteral("VALOR_OU_ZERO"), 5);
    ds.Post();
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    const auto r = rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[1][1].toString(), QStringLiteral("BIANCA"));
    EXPECT_TRUE(r[1][2].isNull());   // the expression's value never reaches VALOR
    EXPECT_EQ(r[2][1].toString(), QStringLiteral("CAIO"));
    EXPECT_TRUE(r[2][2].isNull());
}

// A list read by key moves as the dataset of every row does, holding the
// codes and the current row only.
TEST_F(DataSetTest, AListReadByKeyMovesAsTheDatasetOfEveryRow)
{
    db.execute(QStringLiteral("INSERT INTO T_CAD VALUES (3, 'CAIO', NULL, NULL)"));
    db.execute(QStringLiteral("INSERT INTO T_CAD VALUES (4, 'AAA', NULL, NULL)"));
    TClientDataSet linha(nullptr, QStringLiteral("cdsLinha"));
    linha.SetConnection(&db);
    linha.CommandText = QStringLiteral("select * from T_CAD where COD = ?");
    linha.SetParams({QVariant(qint64(-1))});
    linha.Open();
    TListaChaves lista(&linha);
    lista.CommandText = QStringLiteral("select COD from T_CAD where COD >= ? order by NOME");
    lista.Params = {2};
    auto mostra = [&] {
        return linha.IsEmpty() ? QStringLiteral("-") : QStringLiteral("%1 %2/%3").arg(linha.Value(QStringLiteral("NOME")).toString())
                                                           .arg(lista.RecNo()).arg(lista.RecordCount());
    };
    // Moves, in the order of the keys' statement; a move past either end stays.
    const QList<QPair<const char*, const char*>> passos = {
        {"N", "BIA 2/3"}, {"N", "CAIO 3/3"}, {"N", "CAIO 3/3"}, {"P", "BIA 2/3"}, {"F", "AAA 1/3"}, {"P", "AAA 1/3"}, {"L", "CAIO 3/3"}};
    ASSERT_TRUE(lista.Navega(QStringLiteral("F")));   // read at the first move
    EXPECT_EQ(mostra(), QStringLiteral("AAA 1/3"));
    EXPECT_EQ(linha.RecordCount(), 1);
    for (const auto& [letra, esperado] : passos) {
        lista.Navega(QLatin1String(letra));
        EXPECT_EQ(mostra(), QLatin1String(esperado)) << letra;
    }
    EXPECT_FALSE(lista.Locate(1));   // outside the list's condition
    ASSERT_TRUE(lista.Locate(2));
    lista.CarregaLinha();
    EXPECT_EQ(mostra(), QStringLiteral("BIA 2/3"));
    // A row deleted leaves; the next one is current, the one before at the end.
    lista.Remove();
    lista.CarregaLinha();
    EXPECT_EQ(mostra(), QStringLiteral("CAIO 2/2"));
    lista.Remove();
    lista.CarregaLinha();
    EXPECT_EQ(mostra(), QStringLiteral("AAA 1/1"));
    lista.SetRecNo(9);
    EXPECT_EQ(lista.RecNo(), 1);
    // Rows appended before the list is read stay at its end, the last current.
    lista.Close();
    lista.Append(4);
    lista.Append(3);
    lista.Open();
    lista.CarregaLinha();
    EXPECT_EQ(mostra(), QStringLiteral("CAIO 3/3"));
    lista.First();
    lista.CarregaLinha();
    EXPECT_EQ(mostra(), QStringLiteral("BIA 1/3"));
    lista.Next();
    EXPECT_EQ(lista.Chave(), 4);
    // Read again on the same position.
    db.execute(QStringLiteral("INSERT INTO T_CAD VALUES (5, 'ZE', NULL, NULL)"));
    lista.Refresh();
    EXPECT_EQ(mostra(), QStringLiteral("BIA 2/4"));
    // An empty list moves nowhere unless a new row is in hand.
    lista.CommandText = QStringLiteral("select COD from T_CAD where COD > ?");
    lista.Params = {99};
    lista.Close();
    lista.Open();
    EXPECT_FALSE(lista.Navega(QStringLiteral("N")));
    linha.Append();
    EXPECT_TRUE(lista.Navega(QStringLiteral("N")));
    EXPECT_TRUE(linha.IsEmpty());
}

// A list reopened at every move keeps its statement prepared: each open reads
// the rows of its own values and what was committed meanwhile, inside the
// caller's transaction or its own; another text, or the connection opened
// again, prepares anew.
TEST_F(DataSetTest, AKeptStatementReadsTheRowsOfEachOpen)
{
    TClientDataSet lista(nullptr, QStringLiteral("cdsLista"));
    lista.SetConnection(&db);
    lista.KeepPrepared = true;
    lista.CommandText = QStringLiteral("select COD, NOME from T_CAD where COD >= ? order by COD");
    auto nomes = [&] {
        QStringList r;
        for (int i = 0; i < lista.RecordCount(); ++i) r << lista.RowValue(i, 1).toString();
        return r.join(QLatin1Char(','));
    };
    const struct {
        int minimo;
        const char* nomes;
    } casos[] = {{0, "ANA,BIA"}, {2, "BIA"}, {3, ""}, {1, "ANA,BIA"}};
    for (const auto& c : casos) {
        auto tr = db.startReadTransaction();
        lista.Close();
        lista.SetParams({c.minimo});
        lista.OpenIn(*tr);
        tr->commit();
        EXPECT_EQ(nomes(), QString::fromLatin1(c.nomes)) << c.minimo;
        EXPECT_FALSE(lista.PacketsPending());
    }
    db.execute(QStringLiteral("INSERT INTO T_CAD VALUES (3, 'CAIO', NULL, NULL)"));
    lista.Close();
    lista.SetParams({2});
    lista.Open();
    EXPECT_EQ(nomes(), QStringLiteral("BIA,CAIO"));
    lista.Close();
    lista.CommandText = QStringLiteral("select COD, NOME from T_CAD where COD <= ? order by COD desc");
    lista.Open();
    EXPECT_EQ(nomes(), QStringLiteral("BIA,ANA"));
    db.close();
    db.open(TestDb::params(mainFile));
    lista.Close();
    lista.Open();
    EXPECT_EQ(nomes(), QStringLiteral("BIA,ANA"));
    // The rows still edit and apply as a list's.
    lista.Edit();
    lista.SetValue(QStringLiteral("NOME"), QStringLiteral("BEATRIZ"));
    lista.Post();
    ASSERT_EQ(lista.ApplyUpdates(0), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM T_CAD WHERE COD = 2")).toString(), QStringLiteral("BEATRIZ"));
}
