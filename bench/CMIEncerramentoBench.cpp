// Specialist centre benchmark: the monthly closing of the quota balances
// (every unit's and speciality's balance renewed from the quota in force at
// the renewal date, with the date moved, in one transaction) over many
// balance rows; beside isql-fb running the same UPDATE.
//
//   bench_cmi_encerramento [balance rows] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "UCMIConfigCotas.h"
#include "UFuncaoGeral.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    dbPrepareEnvironment();
    QCoreApplication app(argc, argv);
    const int saldos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    const QDate renovacao(2027, 1, 31);
    DbConnection db;
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        db.open(enchendo);
        auto tr = db.startTransaction();
        // Units of 50 specialities each; every pair with three quota rows,
        // the last from after the renewal date.
        bloco(*tr, QStringLiteral("INSERT INTO CMISALDOCOTA (UNID_COD, ESPEC_COD, QUANT, QTDPROX) VALUES "
                                  "((:I - 1) / 50 + 1, MOD(:I - 1, 50) + 1, MOD(:I, 7), MOD(:I, 3));"),
              saldos);
        for (const char* data : {"2026-01-01", "2026-06-01", "2027-02-15"})
            bloco(*tr, QStringLiteral("INSERT INTO CMIHISTCOTA (UNID_COD, ESPEC_COD, QTDMENSAL, QTDADIC, DATA, CMPTATUAL) VALUES "
                                      "((:I - 1) / 50 + 1, MOD(:I - 1, 50) + 1, MOD(:I, 11) + 5, 0, DATE '%1', 0);")
                           .arg(QLatin1String(data)),
                  saldos);
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    db.open(p);
    std::printf("balance rows: %d, quota history rows: %d\n", saldos, 3 * saldos);
    const QString sql = comValores(TfrmCMIConfigCotas::SqlEncerramento(), {renovacao, 1, renovacao});
    std::vector<double> nosso, deles;
    int renovadas = 0;
    for (int i = 0; i < vezes; ++i) {
        db.execute(QStringLiteral("UPDATE CONFIG SET CMIDTRENOV = ?"), {renovacao});
        QElapsedTimer t;
        t.start();
        renovadas = TfrmCMIConfigCotas::EncerraCotas(db, renovacao, 1);
        nosso.push_back(ms(t));
        // isql-fb: the same UPDATE, committed.
        deles.push_back(isql(banco, sql + QStringLiteral(";\ncommit;")));
    }
    std::printf("\nmonthly closing, %d rows renewed (median of %d runs, ms)\n", renovadas, vezes);
    std::printf("  %-44s %9.1f\n", "isql-fb, the UPDATE", mediana(deles));
    std::printf("  %-44s %9.1f\n", "the closing (rows and date)", mediana(nosso));
    db.close();
    return 0;
}
