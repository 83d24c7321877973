// Collective activity benchmark: the activity search, with the participants
// of each activity as one text, over many activities of ten participants,
// beside isql-fb running the same SELECT.
//
//   bench_ativ_coletiva [activities] [runs]
#include "BenchUtil.h"
#include "DataSet.h"
#include "Db.h"
#include "UFichaAtivColetiva.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// No window is created, so a QCoreApplication is enough: the statement comes from the static
// SqlPesquisa and is read through a bare dataset. The fill has its own connection, closed before
// forced writes are restored and the measuring connection is opened.
int main(int argc, char** argv)
{
    dbPrepareEnvironment();
    QCoreApplication app(argc, argv);
    const int atividades = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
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
        auto tr = db.startTransaction();
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA MEDICA', 'S')"})
            tr->execute(QString::fromUtf8(s));
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (:I, 'PACIENTE ' || :I, 'S');"), 5000);
        // Dates spread over 700 days, and the activities belong to unit 1, the value the search is
        // given below.
        bloco(*tr, QStringLiteral("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE, TURNO, COD_TIPO_ATIV_COLETIVA) VALUES (:I, "
                                  "DATEADD(-MOD(:I, 700) DAY TO CURRENT_DATE), 1, 'M', 5);"),
              atividades);
        bloco(*tr, QStringLiteral("INSERT INTO ATIV_COLETIVA_PROFISSIONAL (COD, COD_ATIV_COLETIVA, COD_PROFISSIONAL, CBO, "
                                  "RESP_ATIV_COLETIVA) VALUES (:I, :I, 50, '225125', 'S');"),
              atividades);
        // Integer division groups the rows by ten: participants 1 to 10 belong to activity 1, and
        // 11 starts activity 2. Patients cycle through the 5000 inserted above: row 4999 gets
        // patient 5000, row 5000 gets patient 1.
        bloco(*tr, QStringLiteral("INSERT INTO ATIV_COLETIVA_PARTICIPANTE (COD_ATIV_COLETIVA_PARTICIPANTE, COD_ATIV_COLETIVA, "
                                  "COD_PACIENTE) VALUES (:I, (:I - 1) / 10 + 1, MOD(:I, 5000) + 1);"),
              atividades * 10);
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    DbConnection db;
    db.open(p);
    const QString sql = TfrmFichaAtivColetiva::SqlPesquisa();
    QString literal = sql;
    // isql-fb is handed plain text, so the bound unit is written in, with the same 1 that
    // SetParams passes below. The replacement needs this exact spelling: if SqlPesquisa words the
    // condition differently, the question mark stays in the text.
    literal.replace(QStringLiteral("a.COD_UNIDADE = ?"), QStringLiteral("a.COD_UNIDADE = 1"));
    std::vector<double> nosso, deles;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        // A new dataset per run, so that no run starts with rows already loaded.
        TClientDataSet ds(nullptr, QStringLiteral("cdsPesqGen"));
        ds.SetConnection(&db);
        ds.CommandText = sql;
        ds.SetParams({1});
        QElapsedTimer t;
        // Only Open is timed. The dataset's setup comes before the clock starts, and the row count
        // is taken after the time is stored.
        t.start();
        ds.Open();
        nosso.push_back(ms(t));
        linhas = ds.RecordCount();
        deles.push_back(isqlSelect(banco, literal));
    }
    std::printf("activities: %d, ten participants each\n", atividades);
    std::printf("\ncollective activity search (%d rows; median of %d runs, ms)\n", linhas, vezes);
    std::printf("  %-48s %9.1f\n", "isql-fb, the search SELECT", mediana(deles));
    std::printf("  %-48s %9.1f\n", "the search's rows read", mediana(nosso));
    // Closed while the temporary folder still exists, since dir removes it on leaving main.
    db.close();
    return 0;
}
