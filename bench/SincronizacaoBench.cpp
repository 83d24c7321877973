// The synchronisation of a workstation's local copy with the server: 10k
// changed rows of the workstation (patients, half of them already on the
// server by name and mother's name, dispensings with their items, FAAs with
// their procedures) sent into a server holding 100k patients, served by a
// Firebird server on loopback. Beside it, isql-fb running the same reads
// (the changed rows of the origin, the patients the run loads for matching).
//
//   bench_sincronizacao [server patients] [changed patients]
#include "BenchUtil.h"
#include "Db.h"
#include "FbServer.h"
#include "USincronizarDados.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace bench;

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    const int pacientesServidor = argc > 1 ? atoi(argv[1]) : 100000;
    const int alterados = argc > 2 ? atoi(argv[2]) : 2000;   // 5 rows each: 10k rows

    QTemporaryDir dir;
    const QString servidorArq = arquivoBanco(dir);
    const QString origemArq = dir.filePath(QStringLiteral("ORIGEM.FDB"));
    if (!aplicaScripts(servidorArq, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    QFile::copy(servidorArq, origemArq);
    {
        DbConnection s;
        DbConnectParams p;
        p.database = servidorArq;
        p.user = QStringLiteral("MASTER");
        s.open(p);
        auto tr = s.startTransaction();
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) "
                                  "VALUES (:I + 100, 'PACIENTE ' || :I, 'MAE ' || :I);"),
              pacientesServidor);
        tr->execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME) VALUES (500, 'DIPIRONA 500MG')"));
        tr->execute(QStringLiteral("UPDATE CONFIG SET DATA_SINCRONISMO = DATEADD(-1 SECOND TO CURRENT_TIMESTAMP)"));
        tr->commit();
        DbConnection o;
        p.database = origemArq;
        o.open(p);
        auto to = o.startTransaction();
        to->execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME) VALUES (7, 'DIPIRONA 500MG')"));
        // Half the changed patients are on the server by their names, half are new.
        bloco(*to, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES "
                                  "(:I, IIF(MOD(:I, 2) = 0, 'PACIENTE ' || :I, 'NOVO ' || :I), "
                                  "IIF(MOD(:I, 2) = 0, 'mae ' || :I, 'MAE NOVA ' || :I)); "
                                  "INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (:I, :I, 1); "
                                  "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, LOTE, VALID, QTD) "
                                  "VALUES (:I, :I, 7, 'L1', '2030-01-31', 1); "
                                  "INSERT INTO ATENDNOVO (COD, PAC, DATA) VALUES (:I, :I, '2024-03-01'); "
                                  "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED) VALUES (:I, :I, '0301010064');"),
              alterados);
        to->commit();
    }
    religaForcedWrites(servidorArq);

    FbServer servidor;
    QString erro;
    if (!servidor.inicia(&erro)) {
        std::fprintf(stderr, "servidor: %s\n", qPrintable(erro));
        return 1;
    }
    DbConnection origem, srv;
    DbConnectParams po;
    po.database = origemArq;
    po.user = QStringLiteral("MASTER");
    origem.open(po);
    srv.open(servidor.params(servidorArq));
    // What the run will read: the origin's rows changed since this moment.
    const QVariant ultima = srv.selectValue(QStringLiteral("SELECT FIRST 1 DATA_SINCRONISMO FROM CONFIG"));
    const double memAntes = memoria("VmRSS");
    QElapsedTimer t;
    t.start();
    TSincronizacao sinc(origem, srv);
    sinc.Usuario = QStringLiteral("1");
    sinc.AjustaGeradores();
    const bool ok = sinc.Executa(&erro);
    const double tempo = ms(t);
    const double pico = memoria("VmHWM");
    if (!ok) {
        std::fprintf(stderr, "sincronização: %s\n", qPrintable(erro));
        return 1;
    }
    // Rows written per table beside the changed rows of that table in the
    // origin (the medicine of the dispensed items is one of them: it is
    // matched by name and updated on the server).
    int linhas = 0, lidas = 0;
    QStringList porTabela;
    for (auto it = sinc.Gravados.cbegin(); it != sinc.Gravados.cend(); ++it) {
        const int n = origem.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTALT > ?").arg(it.key()), {ultima}).toInt();
        linhas += it.value();
        lidas += n;
        porTabela << QStringLiteral("%1 %2/%3").arg(it.key()).arg(it.value()).arg(n);
    }
    origem.close();
    srv.close();
    servidor.para();

    // The same reads through isql-fb: the origin's changed rows and the
    // server's patients loaded for matching.
    const QString filtro = QStringLiteral(" WHERE DTALT > DATEADD(-1 DAY TO CURRENT_TIMESTAMP)");
    QString leituras;
    for (const char* tb : {"PACIENTES", "DISTRIB", "DISTRIB2", "ATENDNOVO", "ATPROCEDNOVO", "MEDIC"})
        leituras += QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tb) + filtro + QStringLiteral(";\n");
    const double isqlOrigem = isql(origemArq, leituras);
    const double isqlServidor =
        isqlSelect(servidorArq, QStringLiteral("SELECT CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES FROM PACIENTES ORDER BY CODI_PACIENTES"));
    std::printf("synchronisation: %d rows written (%d changed rows read) into %d server patients: %.0f ms, "
                "memory %.0f MB before, peak %.0f MB\n",
                linhas, lidas, pacientesServidor, tempo, memAntes, pico);
    std::printf("  written/changed per table: %s\n", qPrintable(porTabela.join(QStringLiteral(", "))));
    std::printf("isql-fb same reads: origin changed rows %.0f ms, server patients %.0f ms\n", isqlOrigem, isqlServidor);
    return 0;
}
