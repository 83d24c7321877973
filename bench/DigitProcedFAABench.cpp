// Procedure typing benchmark: many synthetic FAAs, procedures and CBO
// crossings; the window's FAA list (the last FAA_Consulta days of the allowed
// units) and its procedure lookup (instrument join and CBO crossing): time to
// read the whole result, beside isql-fb running the same SELECT.
//
//   bench_digit_proced_faa [faas] [runs] [procedures] [crossings]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDigit_ProcedFAA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {


// Times three SELECTs whose text comes from static functions of the typing window, without
// building that window. Main creates and fills a database, connects the data modules to it and
// hands each statement to mede. There a dataset on dmConexao's connection reads the result, and
// isql-fb then runs the same text with the values written in. The fill must be committed, its
// indexes active again and the shared connection open before mede is first called.
void mede(const char* nome, const QString& banco, const QString& sql, const QVariantList& valores, int vezes)
{
    std::vector<double> nosso, deles;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        // A new dataset for each run, so that rows kept from the run before cannot shorten this
        // one.
        TClientDataSet ds(nullptr, QStringLiteral("cdsBench"));
        ds.SetConnection(&dmConexao->SQLConexao);
        ds.CommandText = sql;
        ds.SetParams(valores);
        QElapsedTimer t;
        t.start();
        ds.Open();
        // The count is asked for before the clock is read, so whatever fetching it causes is part
        // of the time.
        linhas = ds.RecordCount();
        // Nanoseconds keep the fraction: 1,234,567 ns becomes 1.234567 ms, where elapsed() would
        // give 1.
        nosso.push_back(double(t.nsecsElapsed()) / 1e6);
        deles.push_back(isqlSelect(banco, comValores(sql, valores)));
    }
    std::printf("\n%s (%d rows; median of %d runs, ms)\n", nome, linhas, vezes);
    // This time also holds the start of the isql-fb process and its connection, while the dataset
    // works on a connection already open. On a short SELECT that difference weighs heavily.
    std::printf("  %-40s %9.1f\n", "isql-fb, same SELECT (start to end)", mediana(deles));
    std::printf("  %-40s %9.1f\n", "dataset opened, every row read", mediana(nosso));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    // From here on, a default QLocale formats in the Brazilian way. The printf results below keep
    // the decimal point unless the C locale says otherwise.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int faas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int procedimentos = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 5000;
    const int cruzamentos = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 250000;
    // One patient for ten FAAs, but no fewer than 1000: 2,000,000 FAAs give 200,000 patients, and
    // 5,000 FAAs still give 1000.
    const int pacientes = std::max(1000, faas / 10);

    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        // The fill writes without forced writes (a page is not synced to disk
        // on every write) and with the secondary indexes of the two big tables
        // inactive: they are rebuilt once, sorted, after the rows are in.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.create(enchendo);
        ScriptEngine e(db);
        // Ends at the first script that failed, since the inserts below need the complete schema.
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        // The names must match indexes that the scripts create, as ALTER INDEX fails on an unknown
        // name. The same list serves to switch them off and on again.
        const QStringList indices = {QStringLiteral("IX_ATENDNOVO_PAC"), QStringLiteral("IX_ATENDNOVO_DATA"),
                                     QStringLiteral("IX_ATENDNOVO_UNID_DATA"), QStringLiteral("IDX_PACIENTES_NOME"), QStringLiteral("IDX_PACIENTES_CPF"),
                                     QStringLiteral("IDX_PACIENTES_NSUS")};
        QElapsedTimer t;
        t.start();
        for (const QString& i : indices) db.execute(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(i));
        auto tr = db.startTransaction();
        // The loop runs inside the server, so one call writes all the patients. The names are
        // mixed by arithmetic: for 20, MOD(140 + 1, 10) is 1 and MOD(260, 7) is 1, which gives
        // JOSE SOUZA 20. The number at the end keeps the names distinct.
        DbStatement pac(*tr,
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES) VALUES (:I, "
                                       "DECODE(MOD(:I * 7 + :I / 20, 10), 0, 'MARIA', 1, 'JOSE', 2, 'ANA', 3, 'JOAO', 4, 'MARCOS', "
                                       "5, 'PAULA', 6, 'CARLOS', 7, 'LUCIA', 8, 'PEDRO', 'MARTA') || ' ' || "
                                       "DECODE(MOD(:I * 13, 7), 0, 'SILVA', 1, 'SOUZA', 2, 'OLIVEIRA', 3, 'SANTOS', "
                                       "4, 'LIMA', 5, 'PEREIRA', 'COSTA') || ' ' || :I, IIF(MOD(:I, 2) = 0, 'F', 'M')); "
                                       "I = I + 1; END END")
                            .arg(pacientes),
                        false);
        pac.execute();
        // A unit code that the scripts have already inserted is updated instead of clashing with
        // its key.
        DbStatement ups(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
                                            "UPDATE OR INSERT INTO UPS (COD, NFAN) VALUES (:I, 'UNIDADE ' || :I) MATCHING (COD); "
                                            "I = I + 1; END END"),
                        false);
        ups.execute();
        // Two years of FAAs over 20 units; the patients in turn.
        DbStatement faa(*tr,
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MED, MOT, COD_LOCAL_ATEND) "
                                       "VALUES (:I, MOD(:I * 7919, %2) + 1, DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), "
                                       "LPAD(MOD(:I, 24), 2, '0') || '00', MOD(:I, 20) + 1, 1, MOD(:I, 300) + 1, "
                                       "'CONSULTA', 1); I = I + 1; END END")
                            .arg(faas)
                            .arg(pacientes),
                        false);
        // The factor 7919 is prime, so as long as it does not divide the number of patients, each
        // patient comes up once before one repeats: with 200,000 patients, FAA 1 goes to patient
        // 7920 and FAA 2 to 15839. The dates run from today back to 729 days ago.
        faa.execute();
        // Procedures, each of individual registration, and CBO crossings over 500 occupations.
        DbStatement proc(*tr,
                         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                        "INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, COMPLEX) VALUES (LPAD(:I, 10, '0'), "
                                        "'PROCEDIMENTO ' || :I, IIF(MOD(:I, 10) = 0, 'N', 'S'), 'ATENCAO BASICA'); "
                                        "INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) VALUES "
                                        "(LPAD(:I, 10, '0'), IIF(MOD(:I, 3) = 0, '01', '02'), '2020-01-01'); "
                                        "I = I + 1; END END")
                             .arg(procedimentos),
                         false);
        // Both tables get the code padded to the same ten digits, 42 as 0000000042, or the
        // instrument join would find nothing. One procedure in ten is inactive and one in three
        // has registration 01.
        proc.execute();
        DbStatement cruz(*tr,
                         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                        "INSERT INTO PROCEDNOVO_CBO (PROCED_COD, COD_CBO, ATIVO) VALUES "
                                        "(LPAD(MOD(:I, %2) + 1, 10, '0'), LPAD(200000 + MOD(:I / %2, 500) * 7, 6, '0'), 'S'); "
                                        "I = I + 1; END END")
                             .arg(cruzamentos)
                             .arg(procedimentos),
                         false);
        // The remainder picks the procedure and the quotient the occupation. With 5000 procedures,
        // row 0 crosses procedure 1 with 200000 and row 5000 crosses it with 200007. The default
        // 250,000 rows thus give each procedure 50 occupations, and a pair would first repeat
        // after 2,500,000 rows.
        cruz.execute();
        // Committed before the indexes are switched on, so that their rebuild finds the rows.
        tr->commit();
        // Marks the end of the row phase; the time passed from here to the report line is shown as
        // the index phase.
        const double linhas = double(t.elapsed()) / 1000.0;
        for (const QString& i : indices) db.execute(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(i));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH %1").arg(faas));
        std::printf("procedures: %d, CBO crossings: %d\n", procedimentos, cruzamentos);
        std::printf("FAAs: %d, patients: %d (filled in %.1f s: rows %.1f s, indexes %.1f s)\n", faas, pacientes,
                    double(t.elapsed()) / 1000.0, linhas, double(t.elapsed()) / 1000.0 - linhas);
    }
    ScriptedDialogs dialogos;
    // A message that was not foreseen shows up among the results instead of being lost, which
    // helps to explain an odd figure.
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("2");   // not the administrator: the unit condition applies
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->UnidadesPermitidas = QStringLiteral("(1)");   // as the login keeps it

    // The window's list for a user of three units, as it reads it.
    mede("FAA list, 30 days, units 1, 2 and 3, by date and number", banco, TfrmDigit_ProcedFAA::SqlListaFAA(3),
         {1, 2, 3, 30}, vezes);
    // The code goes in twice, once to build the text and once as its bound value. It is the second
    // occupation of the fill (200000 + 1 * 7), so at the default sizes each procedure has a
    // crossing with it.
    mede("procedure lookup, individual registration, crossed with CBO 200007", banco,
         TfrmDigit_ProcedFAA::SqlPesquisaProcedimentos(true, QStringLiteral("200007")),
         {QStringLiteral("200007")}, vezes);
    // With no crossing the statement has no value to bind, so the list is empty and isql-fb gets
    // the text unchanged.
    mede("procedure lookup, individual registration, no crossing", banco,
         TfrmDigit_ProcedFAA::SqlPesquisaProcedimentos(false, QString()), {}, vezes);
    dmConexao->SQLConexao.close();
    return 0;
}
