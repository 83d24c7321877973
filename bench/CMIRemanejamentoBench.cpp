// Specialist centre benchmark: the quota comparison of a speciality over
// three periods, unit by unit, with many appointments in the table; beside
// isql-fb running the same statements with their values written in.
//
//   bench_cmi_remanejamento [appointments] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMIRemanejamento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Fills a temporary database, then in each run times MontaComparacao on a new window and isql-fb
// on a script put together from that window's own SQL functions, and prints the two medians. The
// load uses its own connection, closed before the measured one in dmConexao is opened. Dialog
// backend, data modules and session values are all in place before the first window is made.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to run before
    // it; a value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int agendamentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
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
        // With the indices off, the load does not pay for their upkeep row by row. They go off
        // before the transaction starts and on again only after its commit, and the statistics are
        // taken last, over the full table.
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("CMIAGENDA")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("UPDATE CONFIG SET CMITOTAL = 1000, CMIDISTR = 500, CMIDTRENOV = CURRENT_DATE"));
        bloco(*tr, QStringLiteral("INSERT INTO UPS (COD, NFAN) VALUES (:I, 'UNIDADE ' || :I);"), 60);
        bloco(*tr, QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME, MEDICO) VALUES (:I, 'ESPECIALIDADE ' || :I, 1);"), 10);
        // Each of 60 units has a quota of each speciality, changed every month for two years.
        bloco(*tr, QStringLiteral("INSERT INTO CMIHISTCOTA (UNID_COD, ESPEC_COD, QTDMENSAL, QTDADIC, DATA, CMPTATUAL) VALUES "
                                  "(MOD(:I, 60) + 1, MOD(:I / 60, 10) + 1, MOD(:I, 9) + 3, MOD(:I, 2), "
                                  "DATEADD(-(:I / 600) MONTH TO CURRENT_DATE), 0);"),
              600 * 24);
        // Row 400 is doctor 11, speciality 1, unit 41, dated 35 days back and registered 42 days
        // back, with SIT 2. As 10 divides 60, speciality 1 has appointments only in units 1, 11,
        // 21, 31, 41 and 51, though all 60 units have quotas for it.
        bloco(*tr, QStringLiteral("INSERT INTO CMIAGENDA (COD, MED_COD, PAC_COD, ESPEC_COD, UNID_COD, DATA, DTREG, HORA, SIT, TIPO) "
                                  "VALUES (:I, MOD(:I, 30) + 1, :I, MOD(:I, 10) + 1, MOD(:I, 60) + 1, "
                                  "DATEADD(-MOD(:I, 365) DAY TO CURRENT_DATE), DATEADD(-MOD(:I, 365) - 7 DAY TO CURRENT_DATE), "
                                  "TIME '08:00', MOD(:I, 7) + 1, 0);"),
              agendamentos);
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    std::printf("appointments: %d, units: 60, specialities: 10, quota rows: %d\n", agendamentos, 600 * 24);

    const QDate hoje = QDate::currentDate();
    QString script = QStringLiteral("select u.unid_cod, p.nfan from (select distinct unid_cod from cmihistcota where espec_cod = 1) u "
                                    "left join ups p on p.cod = u.unid_cod order by u.unid_cod;");
    // The quota statement takes just the period's end, the appointments statement both ends.
    // comValores gets the values as a plain list, so their order has to follow the placeholders of
    // each statement.
    for (const auto& [inicio, fim] : TfrmCMIRemanejamento::Periodos(hoje, true)) {
        script += comValores(TfrmCMIRemanejamento::SqlCotas(), {1, fim, 1}) + QLatin1Char(';');
        script += comValores(TfrmCMIRemanejamento::SqlConsultas(true), {1, inicio, fim}) + QLatin1Char(';');
    }
    std::vector<double> nosso, deles;
    for (int i = 0; i < vezes; ++i) {
        // A new window per run keeps one run's comparison from serving the next; building it and
        // filling its two fields stay outside the time.
        TfrmCMIRemanejamento f;
        f.dbedtCodEspec->setText(QStringLiteral("1"));
        f.edtDtFinal->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
        QElapsedTimer t;
        t.start();
        f.MontaComparacao();
        nosso.push_back(ms(t));
        deles.push_back(isql(banco, script));
    }
    std::printf("\nquota comparison of one speciality, 3 periods of 30 days (median of %d runs, ms)\n", vezes);
    std::printf("  %-44s %9.1f\n", "isql-fb, the same statements", mediana(deles));
    std::printf("  %-44s %9.1f\n", "the comparison built", mediana(nosso));
    dmConexao->SQLConexao.close();
    return 0;
}
