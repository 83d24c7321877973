// The synchronisation of a workstation's local copy (an embedded file) with
// the server database (on a Firebird server on loopback): server codes for
// every copied row, references carried over, balances moved, and one server
// transaction for the whole run.
#include "EstacaoServidor.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "USincronizarDados.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class SincronizarDadosTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        QDir().mkpath(dir->path() + QStringLiteral("/origem"));
        arquivoOrigem = TestDb::copyInto(dir->path() + QStringLiteral("/origem")).first;
        origem.open(TestDb::params(arquivoOrigem));
        srv.open(servidor->params(principal));
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Synchronised a moment ago: only what the test writes is new.
        srv.execute(S("UPDATE CONFIG SET DATA_SINCRONISMO = DATEADD(-1 SECOND TO CURRENT_TIMESTAMP)"));
        // The server already holds other rows, so its codes differ from the origin's.
        for (const char* sql : {
                 "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (9001, 'SERRA ALTA')",
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (9001, 'RUA DAS FLORES')",
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (9002, 'RUA VELHA')",
                 "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES) VALUES (9001, 'CENTRO SUL', 9001)",
                 "INSERT INTO MEDIC (COD, NOME) VALUES (9001, 'DIPIRONA 500MG')",
                 "INSERT INTO MEDIC (COD, NOME, VACINA) VALUES (9002, 'VACINA BCG', 1)",
                 "INSERT INTO MATERIAL (COD, NOME) VALUES (9001, 'SERINGA 5ML')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (9001, 'ANA LIMA', 'RITA LIMA')",
                 "INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (9001, 9002, 1, 0)",
                 "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (9001, 'L1', '2030-01-31', 1, 5)",
             })
            srv.execute(S(sql));
        for (const char* sql : {
                 "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (71, 'SERRA ALTA')",
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (71, 'Rua das Flores')",
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (72, 'RUA NOVA')",
                 "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES) VALUES (71, 'CENTRO SUL', 71)",
                 "INSERT INTO MEDIC (COD, NOME) VALUES (71, 'DIPIRONA 500MG')",
                 "INSERT INTO MEDIC (COD, NOME, VACINA) VALUES (72, 'VACINA BCG', 1)",
                 "INSERT INTO MATERIAL (COD, NOME) VALUES (71, 'SERINGA 5ML')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, CODI_RUAS, CODI_BAIRROS) "
                 "VALUES (71, 'Ana Lima', 'rita lima', 72, 71)",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, CODI_RUAS) "
                 "VALUES (72, 'JOSE NOVO', 'MARIA NOVO', 71)",
                 "INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (71, 72, 1, 0)",
             })
            origem.execute(S(sql));
    }
    void TearDown() override
    {
        origem.close();
        srv.close();
        EstacaoServidorTest::TearDown();
    }

    bool sincroniza(QString* erro, bool estoque = false, std::function<void(DbTransaction&)> antes = {})
    {
        TSincronizacao s(origem, srv);
        s.Usuario = QStringLiteral("1");
        s.MoveEstoque = estoque;
        s.Aviso = [this](const QString& m) { avisos << m; };
        s.AntesDoCommit = std::move(antes);
        s.AjustaGeradores();
        const bool ok = s.Executa(erro);
        gravados = s.Gravados;
        return ok;
    }
    qint64 n(const char* sql) { return srv.selectValue(S(sql)).toLongLong(); }
    QVariant v(const char* sql) { return srv.selectValue(S(sql)); }

    QString arquivoOrigem;
    DbConnection origem, srv;
    QStringList avisos;
    QMap<QString, int> gravados;
};

TEST_F(SincronizarDadosTest, RegistrosCasamPorNomeEMovimentosChegamComCodigosDoServidor)
{
    for (const char* sql : {
             "INSERT INTO FAMILIA (COD, DESCRICAO, RUA) VALUES (71, 'FAMILIA LIMA', 72)",
             "INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (71, 71)",
             "INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (71, 12345)",   // patient found nowhere
             "INSERT INTO PACXALE (PAC, MED) VALUES (71, 71)",
             "INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT, CODI_ALMOXARIFADO) VALUES (71, 'Medicamento', 1)",
             "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, LOTE, VALID, QUANT) VALUES (71, 71, 71, 'L1', '2030-01-31', 10)",
             "INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT, CODI_ALMOXARIFADO) VALUES (72, 'Material', 1)",
             "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, LOTE, VALID, QUANT) VALUES (72, 72, 71, 'M1', '2030-01-31', 4)",
             "INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (71, 71, 1)",
             "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, LOTE, VALID, QTD) VALUES (71, 71, 71, 'L1', '2030-01-31', 2)",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA) VALUES (71, 71, '2024-03-01')",
             "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED) VALUES (71, 71, '0301010064')",
             "INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (71, 71)",
             "INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (72, 5555)",
             "INSERT INTO VACINAS_ABE (COD, VACINA, LOTE) VALUES (71, 72, 'V1')",
             "INSERT INTO VACINA_HIS (COD, CODPAC, CODDOSE, DATA) VALUES (71, 71, 71, '2024-03-01')",
         })
        origem.execute(S(sql));
    QString erro;
    ASSERT_TRUE(sincroniza(&erro)) << erro.toStdString();

    // A street matched ignoring case; a street named anew is added, the old one stays.
    EXPECT_EQ(n("SELECT COUNT(*) FROM RUAS WHERE UPPER(NOME_RUAS) = 'RUA DAS FLORES'"), 1);
    const qint64 ruaNova = n("SELECT CODI_RUAS FROM RUAS WHERE NOME_RUAS = 'RUA NOVA'");
    EXPECT_GT(ruaNova, 9002);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RUAS WHERE CODI_RUAS = 9002 AND NOME_RUAS = 'RUA VELHA'"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM BAIRROS WHERE NOME_BAIRROS = 'CENTRO SUL'"), 1);
    EXPECT_EQ(n("SELECT CODI_CIDADES FROM BAIRROS WHERE CODI_BAIRROS = 9001"), 9001);
    // The patient matched by name and mother's name ignoring case, with the server's street code.
    EXPECT_EQ(n("SELECT COUNT(*) FROM PACIENTES WHERE UPPER(NOME_PACIENTES) = 'ANA LIMA'"), 1);
    EXPECT_EQ(n("SELECT CODI_RUAS FROM PACIENTES WHERE CODI_PACIENTES = 9001"), ruaNova);
    const qint64 jose = n("SELECT CODI_PACIENTES FROM PACIENTES WHERE NOME_PACIENTES = 'JOSE NOVO'");
    EXPECT_GT(jose, 9001);
    EXPECT_EQ(n("SELECT CODI_RUAS FROM PACIENTES WHERE NOME_PACIENTES = 'JOSE NOVO'"), 9001);
    // The family and its members: the one whose patient is found nowhere is not written.
    const qint64 familia = n("SELECT COD FROM FAMILIA WHERE DESCRICAO = 'FAMILIA LIMA'");
    EXPECT_EQ(n("SELECT RUA FROM FAMILIA WHERE DESCRICAO = 'FAMILIA LIMA'"), ruaNova);
    EXPECT_EQ(srv.select(S("SELECT CODPESSOA FROM FAMILIA2 WHERE CODFAMILIA = ?"), {familia}).size(), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM FAMILIA2 WHERE CODPESSOA = 12345"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PACXALE WHERE PAC = 9001 AND MED = 9001"), 1);
    // Entries: new headers, their items under them with the server's item codes.
    EXPECT_EQ(n("SELECT COUNT(*) FROM ENTRADAS2 E JOIN ENTRADAS H ON H.CODI_ENTRADA = E.CODENTR "
                "WHERE H.TIPOMAT = 'Medicamento' AND E.CODPECA = 9001 AND E.QUANT = 10 AND H.CODI_ENTRADA <> 71"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM ENTRADAS2 E JOIN ENTRADAS H ON H.CODI_ENTRADA = E.CODENTR "
                "WHERE H.TIPOMAT = 'Material' AND E.CODPECA = 9001 AND E.QUANT = 4"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM DISTRIB D JOIN DISTRIB2 I ON I.CODDISTR = D.COD "
                "WHERE D.CODPA = 9001 AND I.CODMED = 9001 AND I.QTD = 2"), 1);
    // Attendance with its procedure; the consultation follows its attendance's new code.
    const qint64 atend = n("SELECT COD FROM ATENDNOVO WHERE PAC = 9001");
    EXPECT_EQ(srv.select(S("SELECT CODIGO FROM ATPROCEDNOVO WHERE CODAT = ?"), {atend}).size(), 1);
    EXPECT_EQ(srv.select(S("SELECT COD FROM CONSULTANOVO WHERE CODREP = ?"), {atend}).size(), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM CONSULTANOVO WHERE CODREP IS NULL"), 1);
    // Vial and dose on the server's vaccine, patient and calendar entry.
    EXPECT_EQ(n("SELECT VACINA FROM VACINAS_ABE WHERE LOTE = 'V1'"), 9002);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VACINA_HIS WHERE CODPAC = 9001 AND CODDOSE = 9001"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VACINA_CAL WHERE CODVACINA = 9002"), 1);
    // Without the flag no balance moves.
    EXPECT_EQ(n("SELECT QT FROM ESTMED WHERE COD = 9001 AND LOTE = 'L1'"), 5);
    EXPECT_EQ(n("SELECT COUNT(*) FROM ESTMAT"), 0);

    // A second run with nothing changed copies nothing and adds no calendar row.
    ASSERT_TRUE(sincroniza(&erro)) << erro.toStdString();
    EXPECT_TRUE(gravados.isEmpty()) << gravados.keys().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM VACINA_CAL WHERE CODVACINA = 9002"), 1);
}

TEST_F(SincronizarDadosTest, PacienteDuplicadoNoServidorFicaComOCodigoDeMesmoNome)
{
    // The server has three patients of these names; the origin's code names a later one.
    srv.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (50, 'ANA LIMA', 'RITA LIMA')"));
    srv.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (71, 'Ana Lima', 'RITA LIMA')"));
    origem.execute(S("INSERT INTO AGENDA_CONSULTA (CODIGO, PAC) VALUES (71, 71)"));
    QString erro;
    ASSERT_TRUE(sincroniza(&erro)) << erro.toStdString();
    EXPECT_EQ(n("SELECT PAC FROM AGENDA_CONSULTA WHERE CODIGO <> 71 ORDER BY CODIGO DESC ROWS 1"), 71);
    EXPECT_TRUE(avisos.contains(S("Nome do paciente duplicado.: 71 - Ana Lima"))) << avisos.join(QLatin1Char('|')).toStdString();
}

TEST_F(SincronizarDadosTest, PacienteAlteradoVaiAondeVaoAsLinhasQueOCitam)
{
    // Two server patients of one name and mother each time. Under the origin's
    // code the server has the exact name (841) or the name in other case (851):
    // the changed patient and the rows that refer to it go to 841, and to the
    // first of the two (850).
    for (const char* sql : {
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (840, 'CARLOS SOUZA', 'JOANA SOUZA')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (841, 'CARLOS SOUZA', 'JOANA SOUZA')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (850, 'BIA SOUZA', 'JOANA SOUZA')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (851, 'Bia Souza', 'JOANA SOUZA')",
         })
        srv.execute(S(sql));
    for (const char* sql : {
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, FONE_PACIENTES) "
             "VALUES (841, 'CARLOS SOUZA', 'JOANA SOUZA', '3333-0841')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, FONE_PACIENTES) "
             "VALUES (851, 'BIA SOUZA', 'JOANA SOUZA', '3333-0851')",
             "INSERT INTO AGENDA_CONSULTA (CODIGO, PAC) VALUES (841, 841)",
             "INSERT INTO AGENDA_CONSULTA (CODIGO, PAC) VALUES (851, 851)",
         })
        origem.execute(S(sql));
    QString erro;
    ASSERT_TRUE(sincroniza(&erro)) << erro.toStdString();
    const struct {
        const char* fone;
        qint64 destino, outro;
    } casos[] = {{"3333-0841", 841, 840}, {"3333-0851", 850, 851}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fone);
        EXPECT_EQ(srv.selectValue(S("SELECT FONE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = ?"), {c.destino}).toString(),
                  S(c.fone));
        EXPECT_TRUE(srv.selectValue(S("SELECT FONE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = ?"), {c.outro}).isNull());
        EXPECT_EQ(srv.select(S("SELECT CODIGO FROM AGENDA_CONSULTA WHERE PAC = ?"), {c.destino}).size(), 1);
        EXPECT_TRUE(srv.select(S("SELECT CODIGO FROM AGENDA_CONSULTA WHERE PAC = ?"), {c.outro}).isEmpty());
    }
    EXPECT_EQ(n("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES BETWEEN 840 AND 851"), 4);
    // Shown for the patient's row and for the row that refers to it.
    EXPECT_EQ(avisos.count(S("Nome do paciente duplicado.: 841 - CARLOS SOUZA")), 2) << avisos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(avisos.filter(S("851")).size(), 0) << avisos.join(QLatin1Char('|')).toStdString();
}

TEST_F(SincronizarDadosTest, DistribuicaoDePacienteDesconhecidoParaARodada)
{
    origem.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (71, 12345, 1)"));
    const qint64 ruas = n("SELECT COUNT(*) FROM RUAS");
    QString erro;
    EXPECT_FALSE(sincroniza(&erro));
    EXPECT_TRUE(erro.contains(S("O paciente 12345"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(S("DISTRIB"))) << erro.toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM RUAS"), ruas);
}

TEST_F(SincronizarDadosTest, EstoqueMoveComOsMovimentosEFaltaDeSaldoDesfazTudo)
{
    origem.execute(S("INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT, CODI_ALMOXARIFADO) VALUES (71, 'Medicamento', 1)"));
    origem.execute(S("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, LOTE, VALID, QUANT) VALUES (71, 71, 71, 'L1', '2030-01-31', 10)"));
    origem.execute(S("INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT, CODI_ALMOXARIFADO) VALUES (72, 'Material', 1)"));
    origem.execute(S("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, LOTE, VALID, QUANT) VALUES (72, 72, 71, 'M1', '2030-01-31', 4)"));
    QString erro;
    ASSERT_TRUE(sincroniza(&erro, true)) << erro.toStdString();
    EXPECT_EQ(n("SELECT QT FROM ESTMED WHERE COD = 9001 AND LOTE = 'L1' AND ALMO = 1"), 15);
    EXPECT_EQ(n("SELECT QT FROM ESTMAT WHERE COD = 9001 AND LOTE = 'M1' AND ALMO = 1"), 4);

    // A dispensing beyond the balance: the run fails and leaves nothing on the server.
    const QVariant antes = v("SELECT DATA_SINCRONISMO FROM CONFIG");
    origem.execute(S("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (73, 'RUA DA FALHA')"));
    origem.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (71, 71, 1)"));
    origem.execute(S("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, LOTE, VALID, QTD) VALUES (71, 71, 71, 'L1', '2030-01-31', 16)"));
    EXPECT_FALSE(sincroniza(&erro, true));
    EXPECT_TRUE(erro.contains(S("O item 9001, lote L1 não possui saldo suficiente."))) << erro.toStdString();
    EXPECT_EQ(n("SELECT QT FROM ESTMED WHERE COD = 9001 AND LOTE = 'L1' AND ALMO = 1"), 15);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RUAS WHERE NOME_RUAS = 'RUA DA FALHA'"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM DISTRIB"), 0);
    EXPECT_EQ(v("SELECT DATA_SINCRONISMO FROM CONFIG"), antes);
}

TEST_F(SincronizarDadosTest, FalhaNoUltimoAlvoDeixaOServidorComoEstava)
{
    srv.execute(S("CREATE EXCEPTION EX_TESTE_SINC 'recusado pelo teste'"));
    srv.execute(S("CREATE TRIGGER TG_TESTE_SINC FOR VACINA_HIS BEFORE INSERT AS BEGIN EXCEPTION EX_TESTE_SINC; END"));
    origem.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA) VALUES (71, 71, '2024-03-01')"));
    origem.execute(S("INSERT INTO VACINA_HIS (COD, CODPAC, CODDOSE, DATA) VALUES (71, 71, 71, '2024-03-01')"));
    const qint64 pacientes = n("SELECT COUNT(*) FROM PACIENTES"), ruas = n("SELECT COUNT(*) FROM RUAS");
    const QVariant antes = v("SELECT DATA_SINCRONISMO FROM CONFIG");
    QString erro;
    EXPECT_FALSE(sincroniza(&erro, true));
    EXPECT_TRUE(erro.contains(S("VACINA_HIS"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(S("recusado pelo teste"))) << erro.toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM PACIENTES"), pacientes);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RUAS"), ruas);
    EXPECT_EQ(n("SELECT COUNT(*) FROM ATENDNOVO"), 0);
    EXPECT_EQ(v("SELECT DATA_SINCRONISMO FROM CONFIG"), antes);
}

TEST_F(SincronizarDadosTest, FiltroPelaHoraDaUltimaSincronizacao)
{
    // Synchronised yesterday at 23:59:59: today's rows, at an earlier hour, are copied.
    srv.execute(S("UPDATE CONFIG SET DATA_SINCRONISMO = ?"), {QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59))});
    origem.execute(S("INSERT INTO AGENDA_CONSULTA (CODIGO, PAC) VALUES (71, 72)"));
    QString erro;
    // A row changed while the run reads comes in the next run.
    ASSERT_TRUE(sincroniza(&erro, false, [this](DbTransaction&) {
        origem.execute(S("INSERT INTO AGENDA_CONSULTA (CODIGO, PAC) VALUES (72, 72)"));
    })) << erro.toStdString();
    EXPECT_EQ(gravados.value(S("AGENDA_CONSULTA")), 1);
    ASSERT_TRUE(sincroniza(&erro)) << erro.toStdString();
    EXPECT_EQ(gravados.value(S("AGENDA_CONSULTA")), 1);
    EXPECT_EQ(gravados.value(S("PACIENTES")), 0);

    // A never synchronised server takes every row.
    srv.execute(S("UPDATE CONFIG SET DATA_SINCRONISMO = NULL"));
    ASSERT_TRUE(sincroniza(&erro)) << erro.toStdString();
    EXPECT_EQ(gravados.value(S("AGENDA_CONSULTA")), 2);
    EXPECT_GE(gravados.value(S("PACIENTES")), 2);
}

TEST_F(SincronizarDadosTest, GeradoresSoSobem)
{
    srv.execute(S("ALTER SEQUENCE GEN_DISTRIB RESTART WITH 500"));
    srv.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (300, 9001, 1)"));
    srv.execute(S("ALTER SEQUENCE GEN_RUAS RESTART WITH 1"));
    TSincronizacao s(origem, srv);
    s.AjustaGeradores();
    EXPECT_EQ(n("SELECT GEN_ID(GEN_DISTRIB, 0) FROM RDB$DATABASE"), 500);
    EXPECT_EQ(n("SELECT GEN_ID(GEN_RUAS, 0) FROM RDB$DATABASE"), n("SELECT MAX(CODI_RUAS) FROM RUAS"));
    // A dispensing saved by another workstation meanwhile keeps its own code.
    origem.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (71, 71, 1)"));
    QString erro;
    ASSERT_TRUE(sincroniza(&erro, false, [this](DbTransaction&) {
        DbConnection outra;
        outra.open(servidor->params(principal));
        const qint64 c = outra.nextGeneratorValue(S("GEN_DISTRIB"));
        outra.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (?, 9001, 1)"), {c});
    })) << erro.toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM DISTRIB"), 3);
}

TEST_F(SincronizarDadosTest, MilharesDePacientesLevamSeusAtendimentosEConsultas)
{
    // More patients and attendances than the run's files first make room for:
    // half the patients are on the server by name and mother (in other case),
    // half are new; each has an attendance and a consultation citing it.
    srv.execute(S("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= 3000) DO BEGIN "
                  "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) "
                  "VALUES (100000 + :I, 'PESSOA ' || :I, 'MAE ' || :I); I = I + 2; END END"));
    origem.execute(S("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
                     "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) "
                     "VALUES (1000 + :I, 'Pessoa ' || :I, 'mae ' || :I); "
                     "INSERT INTO ATENDNOVO (COD, PAC, DATA) VALUES (1000 + :I, 1000 + :I, '2024-03-01'); "
                     "INSERT INTO CONSULTANOVO (COD, CODREP, DADOS_CLINICOS) VALUES (1000 + :I, 1000 + :I, 'Pessoa ' || :I); "
                     "I = I + 1; END END"));
    QString erro;
    ASSERT_TRUE(sincroniza(&erro)) << erro.toStdString();
    EXPECT_EQ(gravados.value(S("PACIENTES")), 3000 + 2);   // and the two of every test
    EXPECT_EQ(n("SELECT COUNT(*) FROM PACIENTES WHERE NOME_PACIENTES STARTING WITH 'Pessoa '"), 3000);
    // The server's own patients kept their codes; the new ones took new codes.
    EXPECT_EQ(n("SELECT COUNT(*) FROM PACIENTES WHERE NOME_PACIENTES STARTING WITH 'Pessoa ' "
                "AND CODI_PACIENTES = 100000 + CAST(SUBSTRING(NOME_PACIENTES FROM 8) AS INTEGER)"),
              1500);
    // Every consultation cites the attendance of its own patient.
    EXPECT_EQ(n("SELECT COUNT(*) FROM CONSULTANOVO C JOIN ATENDNOVO A ON A.COD = C.CODREP "
                "JOIN PACIENTES P ON P.CODI_PACIENTES = A.PAC WHERE P.NOME_PACIENTES = C.DADOS_CLINICOS"),
              3000);
    EXPECT_EQ(n("SELECT COUNT(DISTINCT CODREP) FROM CONSULTANOVO WHERE DADOS_CLINICOS STARTING WITH 'Pessoa '"), 3000);
}

TEST_F(SincronizarDadosTest, JanelaRodaUmaVezEAvisaCaminhoErrado)
{
    auto escreveIni = [this](const QString& origemTexto) {
        QFile ini(TdmConexao::PastaPrograma() + QStringLiteral("/Morvexa.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Append));
        QTextStream out(&ini);
        out << "dataorigem=" << origemTexto << "\n"
            << "datadestino=" << servidor->endereco(principal) << "\n";
    };
    origem.close();
    escreveIni(dir->path() + QStringLiteral("/nao_existe.fdb"));
    {
        TfrmSincronizarDados f;
        f.show();
        f.FormShow(&f);
        EXPECT_FALSE(f.edtOrigem->isEnabled());
        f.btnAtualizarClick();
        EXPECT_EQ(dialogs->lastText(), S("Verificar caminho na DATAORIGEM do Morvexa.ini"));
        EXPECT_TRUE(f.btnAtualizar->isEnabled());
    }
    dialogs->clear();
    QFile::remove(TdmConexao::PastaPrograma() + QStringLiteral("/Morvexa.ini"));
    QFile ini(TdmConexao::PastaPrograma() + QStringLiteral("/Morvexa.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[TBODbxFirebird]\n");
    ini.close();
    escreveIni(arquivoOrigem);
    TfrmSincronizarDados f;
    f.show();
    f.FormShow(&f);
    EXPECT_EQ(f.edtOrigem->text(), arquivoOrigem);
    f.btnAtualizar->click();
    EXPECT_EQ(dialogs->lastText(), S("Processo Finalizado.")) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f.btnAtualizar->isEnabled());
    EXPECT_EQ(n("SELECT COUNT(*) FROM PACIENTES WHERE NOME_PACIENTES = 'JOSE NOVO'"), 1);
    // One run per opening.
    dialogs->clear();
    f.btnAtualizar->click();
    f.btnAtualizarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

} // namespace
