// Two workstations saving FAAs through a Firebird server on loopback.
#include "TestDb.h"

#include "DataSet.h"
#include "FbServer.h"
#include "UGravacaoFAA.h"

namespace {

// One workstation: its connection, its FAA list and its conducts list.
struct Estacao {
    // Declared before the datasets that point to it. Members are destroyed in reverse order, so
    // the datasets go first and never hold a dead connection.
    DbConnection conexao;
    std::unique_ptr<TClientDataSet> at, conduta;
    // With faa -1 both lists open empty, ready for a new FAA. With a real key they load that FAA
    // as it stands at this moment, which becomes the "old values" of a later conflict check.
    void abre(const DbConnectParams& p, qint64 faa)
    {
        conexao.open(p);
        at = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsAtendNovo"));
        at->SetConnection(&conexao);
        at->CommandText = QStringLiteral("select * from atendnovo where cod = ?");
        at->SetParams({faa});
        // A change locates the row by its key and every value as read (the
        // dataset layer compares with "=", so columns read as null are left out).
        at->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord& d, bool&) {
            // Blob fields never take part in the match. The isEmpty test comes first because a
            // record without old values has nothing to index.
            for (const auto& f : ds.Fields())
                f->InKey = !f->IsBlob() && (d.OldValues.isEmpty() || !d.OldValues[f->Index()].isNull());
        };
        at->Open();
        conduta = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsCondutaAtend"));
        conduta->SetConnection(&conexao);
        conduta->CommandText = QStringLiteral("select * from atendnovo_conduta_atend where cod_atend = ?");
        conduta->SetParams({faa});
        conduta->Open();
    }
    qint64 novaFAA(int itemConduta)
    {
        // Reads the generator with step 0, so nothing is reserved: two stations asking before
        // either saves get the same number.
        const qint64 mostrado = conexao.selectValue(QStringLiteral("SELECT GEN_ID(GEN_ATENDNOVO, 0) FROM RDB$DATABASE")).toLongLong() + 1;
        // The FAA row is left in insert state without a Post, as an open form would have it, while
        // the conduct row is posted under the shown number.
        at->Insert();
        at->SetValue(QStringLiteral("COD"), mostrado);
        at->SetValue(QStringLiteral("PAC"), 1);
        at->SetValue(QStringLiteral("DATA"), QDate(2026, 12, 18));
        at->SetValue(QStringLiteral("COD_LOCAL_ATEND"), 1);
        conduta->Append();
        conduta->SetValue(QStringLiteral("COD_ATEND"), mostrado);
        conduta->SetValue(QStringLiteral("COD_CONDUTA_ATEND"), itemConduta);
        conduta->Post();
        return mostrado;
    }
    // The save object holds plain pointers to this station's datasets, so the station must outlive
    // it.
    TGravacaoFAA gravacao(const QString& procedimento)
    {
        TGravacaoFAA g;
        g.Atendimento = at.get();
        g.ListasEsus = {conduta.get()};
        g.Procedimentos = {{procedimento, QStringLiteral("225125"), 50, {}, {}}};
        g.Paciente = 1;
        g.Matricula = QStringLiteral("10");
        return g;
    }
};

// Starts one Firebird server for the whole suite and gives each test its own copy of the database.
// `banco` is a further connection, beside those of the stations, used to seed rows and to check
// what was really committed.
class GravacaoFAAConcorrenciaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = new FbServer;
        QString erro;
        // The start error is kept and not raised here; SetUp then fails each test with this text.
        if (!servidor->inicia(&erro)) erroServidor = erro;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(erroServidor.isEmpty()) << "servidor Firebird: " << erroServidor.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        // copyInto returns a pair; its first member is the path of the main database, which the
        // server opens.
        principal = TestDb::copyInto(dir->path()).first;
        banco.open(servidor->params(principal));
        banco.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, MATRIC) VALUES (1, 'ANA', '10')"));
    }
    // Closes the database before the fixture is destroyed and QTemporaryDir removes the directory
    // holding its file.
    void TearDown() override { banco.close(); }
    int conta(const QString& sql) { return banco.selectValue(sql).toInt(); }

    static inline FbServer* servidor = nullptr;
    static inline QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    QString principal;
    DbConnection banco;
};

} // namespace

TEST_F(GravacaoFAAConcorrenciaTest, BothShowTheSameNumberAndSaveUnderDistinctOnes)
{
    Estacao a, b;
    a.abre(servidor->params(principal), -1);
    b.abre(servidor->params(principal), -1);
    // Both numbers are read before either station saves, which is what makes them equal.
    const qint64 na = a.novaFAA(1), nb = b.novaFAA(2);
    EXPECT_EQ(na, nb);
    TGravacaoFAA ga = a.gravacao(QStringLiteral("0301010064"));
    TGravacaoFAA gb = b.gravacao(QStringLiteral("0301010072"));
    ASSERT_TRUE(ga.Grava(a.conexao));
    ASSERT_TRUE(gb.Grava(b.conexao));
    // The number is read back from the dataset because the save replaces the shown one with the
    // number it draws.
    const qint64 ca = a.at->Value(QStringLiteral("COD")).toLongLong();
    const qint64 cb = b.at->Value(QStringLiteral("COD")).toLongLong();
    EXPECT_NE(ca, cb);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO")), 2);
    // LIST joins the values found with commas. If both conducts landed under one FAA the result
    // would be "1,2", so comparing with a single value checks both the content and the count.
    for (const auto& [cod, item, proc] : {std::tuple{ca, 1, "0301010064"}, std::tuple{cb, 2, "0301010072"}}) {
        EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT LIST(COD_CONDUTA_ATEND) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = ?"),
                                    {cod}).toString(),
                  QString::number(item));
        EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT LIST(CODPROCED) FROM ATPROCEDNOVO WHERE CODAT = ?"), {cod}).toString(),
                  QString::fromLatin1(proc));
    }
}

TEST_F(GravacaoFAAConcorrenciaTest, SecondChangeOfOneFaaReportsTheConflictAndWritesNothing)
{
    banco.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, COD_LOCAL_ATEND, MOT) VALUES (7, 1, '2026-12-18', 1, 'DOR')"));
    Estacao a, b;
    // Both stations load FAA 7 before either writes, so each remembers MOT as 'DOR'.
    a.abre(servidor->params(principal), 7);
    b.abre(servidor->params(principal), 7);
    a.at->Edit();
    a.at->SetValue(QStringLiteral("MOT"), QStringLiteral("DOR FORTE"));
    b.at->Edit();
    b.at->SetValue(QStringLiteral("MOT"), QStringLiteral("FEBRE"));
    TGravacaoFAA ga = a.gravacao(QStringLiteral("0301010064"));
    // This commit changes MOT to 'DOR FORTE'. Station b's update still looks for 'DOR' and so
    // finds no row.
    ASSERT_TRUE(ga.Grava(a.conexao));

    TGravacaoFAA gb = b.gravacao(QStringLiteral("0301010072"));
    // A value different from the stored '10' makes a partly written save visible in PACIENTES.
    gb.Matricula = QStringLiteral("55");
    QString erro;
    // Captures the message passed to the reconcile handler. `erro` is held by reference, so it has
    // to be declared before the save and live through it.
    b.at->OnReconcileError = [&](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
        erro = QString::fromUtf8(e.what());
    };
    // The conflict goes to the handler and Grava returns false; it is not thrown.
    EXPECT_FALSE(gb.Grava(b.conexao));
    EXPECT_EQ(erro, QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
    EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT MOT FROM ATENDNOVO WHERE COD = 7")).toString(), QStringLiteral("DOR FORTE"));
    // Only a's procedure is listed, so b's was not kept although its FAA update was the part that
    // failed.
    EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT LIST(CODPROCED) FROM ATPROCEDNOVO WHERE CODAT = 7")).toString(),
              QStringLiteral("0301010064"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = 7")), 0);
    EXPECT_EQ(banco.selectValue(QStringLiteral("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(), QStringLiteral("10"));
    // Station b's edit is still in its change log after the refusal.
    EXPECT_GT(b.at->ChangeCount(), 0);
}
