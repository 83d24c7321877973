// Specialist centre benchmark: the free-slot search of a speciality with 30
// doctors over the next 60 days with many bookings in the table (our list
// built from its two queries, beside isql-fb running the same two SELECTs).
//
//   bench_cmi_vagas [bookings] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMIPesqAgenda.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Loads 30 doctors of one speciality at unit 9 and a large bookings table, then times MontaLista
// on a new window in each run, followed by isql-fb on the two statements the window class
// supplies. isql-fb only reads the rows of both SELECTs, while the window's time also includes
// turning schedule lines and bookings into a list. Unit 9 and speciality 10 are written out in the
// load, in the call and in the isql-fb values, and have to stay equal in all three.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int agendamentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        // Only the secondary indices of CMIAGENDA, by far the largest table here, are switched off
        // for the load; the other tables keep theirs.
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("CMIAGENDA")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO UPS (COD, NFAN) VALUES (9, 'CMI CENTRAL')"));
        tr->execute(QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME, MEDICO) VALUES (10, 'CARDIOLOGIA', 1)"));
        // 200 doctors; the first 30 work at the centre in speciality 10,
        // two lines on each weekday from Monday to Friday.
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'MEDICO ' || :I, 'S');"), 200);
        // COD and MED are the same number, so the COMP values 1 to 30 in FUNCHORA below reach both
        // the schedule row and its doctor.
        bloco(*tr, QStringLiteral("INSERT INTO GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) VALUES "
                                  "(:I, :I, 9, 10, DATEADD(-1 YEAR TO CURRENT_DATE), DATEADD(1 YEAR TO CURRENT_DATE));"),
              30);
        // The weekday changes every 30 rows and the shift every 150. Row 31 gives COMP 1 on
        // Terça-Feira from 08:00 to 12:00; row 151 gives COMP 1 on Segunda-Feira from 13:00 to
        // 17:00.
        bloco(*tr, QStringLiteral("INSERT INTO FUNCHORA (CODIGO, COMP, DIA, QUANT, HORA, FINAL, ATIVO) VALUES (:I, "
                                  "MOD(:I - 1, 30) + 1, DECODE(MOD((:I - 1) / 30, 5), 0, 'Segunda-Feira', 1, 'Terça-Feira', "
                                  "2, 'Quarta-Feira', 3, 'Quinta-Feira', 'Sexta-Feira'), 6, "
                                  "IIF((:I - 1) / 150 = 0, TIME '08:00', TIME '13:00'), IIF((:I - 1) / 150 = 0, TIME '12:00', "
                                  "TIME '17:00'), 1);"),
              300);
        // Bookings of every doctor over two years around today, most attended.
        bloco(*tr, QStringLiteral("INSERT INTO CMIAGENDA (COD, MED_COD, PAC_COD, ESPEC_COD, UNID_COD, DATA, HORA, SIT, TIPO) "
                                  "VALUES (:I, MOD(:I, 200) + 1, :I, 10, MOD(:I, 40) + 1, "
                                  "DATEADD(MOD(:I, 730) - 365 DAY TO CURRENT_DATE), TIME '08:00', IIF(MOD(:I, 4) = 0, 1, 2), 0);"),
              agendamentos);
        // The bookings carry codes 1 up to their count, set by hand, so the sequence is brought
        // level with them.
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_CMIAGENDA RESTART WITH %1").arg(agendamentos));
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    // The backend is given the address of this local, which lives until main ends and so outlasts
    // the windows made in the loop below.
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept here; the lines below reach the two modules through the globals
    // dmGeral and dmConexao.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    std::printf("bookings: %d, doctors at the centre: 30 (300 schedule lines)\n", agendamentos);

    const QDate hoje = QDate::currentDate();
    std::vector<double> nosso, deles;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        // Constructed before the timer starts, so just the search is measured, and made anew so
        // that no run finds the list of the one before.
        TfrmCMIPesqAgenda f;
        QElapsedTimer t;
        t.start();
        f.MontaLista(QStringLiteral("9"), hoje, QStringLiteral("10"));
        nosso.push_back(ms(t));
        // Read while the window still exists, as cdsVagas is reached through it; the last run's
        // count is the one printed.
        linhas = f.cdsVagas->RecordCount();
        // These values follow the placeholders, speciality before unit, whereas MontaLista takes
        // the unit first. The 60 days are written here by hand, so a change to the period the
        // window searches has to be repeated here for the two times to stay comparable.
        deles.push_back(isql(banco, comValores(TfrmCMIPesqAgenda::SqlLinhas(), {hoje, hoje, 10, 9}) + QLatin1Char(';')
                                        + comValores(TfrmCMIPesqAgenda::SqlMarcadas(), {hoje, hoje.addDays(60), 10, 9})
                                        + QLatin1Char(';')));
    }
    std::printf("\nfree-slot search, 60 days (%d rows listed; median of %d runs, ms)\n", linhas, vezes);
    std::printf("  %-44s %9.1f\n", "isql-fb, the two SELECTs", mediana(deles));
    std::printf("  %-44s %9.1f\n", "the list built", mediana(nosso));
    dmConexao->SQLConexao.close();
    return 0;
}
