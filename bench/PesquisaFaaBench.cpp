// FAA benchmark: many synthetic FAAs; the FAA search by patient name and the
// reception's list (the last FAA_Consulta days of the unit, by date, hour and
// number): time to read the whole result, beside isql-fb running the same
// SELECT.
//
//   bench_pesquisa_faa [faas] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesquisaFaa.h"
#include "URecepcao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// Times one SELECT through the application's dataset and through isql-fb, in turns, and prints
// both medians. The dataset gets the values as parameters; isql-fb gets the same statement with
// them written into the text.
void mede(const char* nome, const QString& banco, const QString& sql, const QVariantList& valores, int vezes)
{
    std::vector<double> nosso, deles;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        // A new dataset for each run, so none starts with rows left from the last one.
        TClientDataSet ds(nullptr, QStringLiteral("cdsBench"));
        ds.SetConnection(&dmConexao->SQLConexao);
        ds.CommandText = sql;
        ds.SetParams(valores);
        QElapsedTimer t;
        t.start();
        ds.Open();
        // Asked for before the clock is read, so any reading the count needs is part of the time.
        linhas = ds.RecordCount();
        nosso.push_back(double(t.nsecsElapsed()) / 1e6);
        deles.push_back(isqlSelect(banco, comValores(sql, valores)));
    }
    std::printf("\n%s (%d rows; median of %d runs, ms)\n", nome, linhas, vezes);
    std::printf("  %-40s %9.1f\n", "isql-fb, same SELECT (start to end)", mediana(deles));
    std::printf("  %-40s %9.1f\n", "dataset opened, every row read", mediana(nosso));
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform when built, so this comes first; a platform chosen by the
    // caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int faas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // One patient for ten FAAs, never fewer than 1000: 2000000 FAAs give 200000 patients, 5000
    // give 1000.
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
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        // One list serves both to switch off and to switch on again. These names must exist in the
        // scripts' schema, since ALTER INDEX fails on an unknown one.
        const QStringList indices = {QStringLiteral("IX_ATENDNOVO_PAC"), QStringLiteral("IX_ATENDNOVO_DATA"),
                                     QStringLiteral("IX_ATENDNOVO_UNID_DATA"), QStringLiteral("IDX_PACIENTES_NOME"), QStringLiteral("IDX_PACIENTES_CPF"),
                                     QStringLiteral("IDX_PACIENTES_NSUS")};
        QElapsedTimer t;
        t.start();
        for (const QString& i : indices) db.execute(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(i));
        auto tr = db.startTransaction();
        // The term :I / 20 shifts the first name after each 20 patients. With 200000 patients,
        // unit 1 receives FAAs of patients 1, 21, 41 and so on, and by MOD(:I * 7, 10) alone these
        // would all be LUCIA: the search for MAR in that unit would find nobody.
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
        // Updates a unit whose code the scripts have already inserted, where a plain insert would
        // stop on the duplicate key.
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
        // With 200000 patients, FAA 20 goes to patient 158381, unit 1, 20 days ago, hour 2000.
        // Unit 1 takes the numbers divisible by 20, whose day offsets are multiples of 10, so the
        // 30-day window holds its FAAs of today, 10 and 20 days ago: about 4,100 of 2000000.
        faa.execute();
        // The rows are committed before the indexes are activated below, so that the rebuild
        // covers them.
        tr->commit();
        // Seconds up to here, including switching the indexes off; subtracted from the total
        // below, it leaves the time of the rebuild.
        const double linhas = double(t.elapsed()) / 1000.0;
        for (const QString& i : indices) db.execute(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(i));
        // The rows took their COD from the loop and not from the sequence, which therefore has to
        // be moved up to the end of the range they use.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH %1").arg(faas));
        std::printf("FAAs: %d, patients: %d (filled in %.1f s: rows %.1f s, indexes %.1f s)\n", faas, pacientes,
                    double(t.elapsed()) / 1000.0, linhas, double(t.elapsed()) / 1000.0 - linhas);
    }
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    // Set before the modules and forms are built, so that a message from them is printed and does
    // not hold up the run.
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    // Opened with p and not with the fill's copy, whose connection ended with the block above.
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("2");   // not the administrator: the unit condition applies
    // Session values are put in place by hand, as no login runs here, and before the search form
    // is built and asked for its SQL.
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->UnidadesPermitidas = QStringLiteral("(1)");   // as the login keeps it

    {
        // The form is never shown. It serves to turn its fields into the statement and values that
        // mede runs, so the figures hold no grid or painting time.
        TFrmPesquisaFaa f;
        f.grpTipo->button(TFrmPesquisaFaa::tpNome)->setChecked(true);
        // Matches MARIA, MARCOS and MARTA, three of the ten first names of the fill.
        f.EdtPesquisa->setText(QStringLiteral("MAR"));
        QString sql;
        QVariantList valores;
        f.MontaSQL(sql, valores);
        mede("FAA search, patient name \"MAR\", 30 days, unit 1", banco, sql, valores, vezes);
    }
    // The reception's list, as the window reads it for an ordinary user.
    mede("reception list, 30 days, unit 1, by date, hour, number", banco,
         TfrmRecepcao::SqlListaFAA()
             + QStringLiteral("where A.DATA > ? and A.UNID in (?) order by A.DATA, A.HORA, A.COD"),
         {QDate::currentDate().addDays(-30), 1}, vezes);
    // Closed before dir goes out of scope and removes the folder with the database file.
    dmConexao->SQLConexao.close();
    return 0;
}
