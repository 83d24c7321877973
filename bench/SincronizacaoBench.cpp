// The synchronisation of a workstation's local copy with the server: 10k
// changed rows of the workstation (patients, half of them already on the
// server by name and mother's name, dispensings with their items, FAAs with
// their procedures) sent into a server holding 100k patients, served by a
// Firebird server on loopback. Beside it, isql-fb running the same reads
// (the changed rows of the origin, the patients the run loads for matching).
//
// Two sizes in one run (each on databases of its own, the peak taken anew),
// so that growth shows.
//
//   bench_sincronizacao [--porta N] [server patients] [changed patients] [changed patients, second size]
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

namespace {

struct Resultado {
    int linhas = 0, lidas = 0;
    double tempo = 0, memAntes = 0, pico = 0, isqlOrigem = 0, isqlServidor = 0;
    QStringList porTabela;
};

bool roda(int porta, int pacientesServidor, int alterados, Resultado& r)
{
    QTemporaryDir dir;
    const QString servidorArq = arquivoBanco(dir);
    const QString origemArq = dir.filePath(QStringLiteral("ORIGEM.FDB"));
    if (!aplicaScripts(servidorArq, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return false;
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
    if (!servidor.inicia(&erro, porta)) {
        std::fprintf(stderr, "servidor: %s\n", qPrintable(erro));
        return false;
    }
    std::printf("server on port %d\n", servidor.porta());
    DbConnection origem, srv;
    DbConnectParams po;
    po.database = origemArq;
    po.user = QStringLiteral("MASTER");
    origem.open(po);
    srv.open(servidor.params(servidorArq));
    // What the run will read: the origin's rows changed since this moment.
    const QVariant ultima = srv.selectValue(QStringLiteral("SELECT FIRST 1 DATA_SINCRONISMO FROM CONFIG"));
    r.memAntes = memoria("VmRSS");
    zeraPico();
    QElapsedTimer t;
    t.start();
    bool ok = false;
    QMap<QString, int> gravados;
    {
        TSincronizacao sinc(origem, srv);
        sinc.Usuario = QStringLiteral("1");
        sinc.AjustaGeradores();
        ok = sinc.Executa(&erro);
        gravados = sinc.Gravados;
    }
    r.tempo = ms(t);
    r.pico = memoria("VmHWM");
    if (!ok) {
        std::fprintf(stderr, "sincronização: %s\n", qPrintable(erro));
        return false;
    }
    // Rows written per table beside the changed rows of that table in the
    // origin (the medicine of the dispensed items is one of them: it is
    // matched by name and updated on the server).
    for (auto it = gravados.cbegin(); it != gravados.cend(); ++it) {
        const int n = origem.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTALT > ?").arg(it.key()), {ultima}).toInt();
        r.linhas += it.value();
        r.lidas += n;
        r.porTabela << QStringLiteral("%1 %2/%3").arg(it.key()).arg(it.value()).arg(n);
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
    r.isqlOrigem = isql(origemArq, leituras);
    r.isqlServidor = isqlSelect(servidorArq, QStringLiteral("SELECT CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES "
                                                            "FROM PACIENTES ORDER BY CODI_PACIENTES"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int porta = 0;
    const int iPorta = int(args.indexOf(QStringLiteral("--porta")));
    if (iPorta >= 0 && iPorta + 1 < args.size()) {
        porta = args.at(iPorta + 1).toInt();
        args.remove(iPorta, 2);
    }
    const int pacientesServidor = args.size() > 0 ? args.at(0).toInt() : 100000;
    // 5 rows each: 10k and 40k changed rows.
    const int tamanhos[] = {args.size() > 1 ? args.at(1).toInt() : 2000, args.size() > 2 ? args.at(2).toInt() : 8000};

    for (const int alterados : tamanhos) {
        if (alterados <= 0) continue;
        Resultado r;
        if (!roda(porta, pacientesServidor, alterados, r)) return 1;
        std::printf("synchronisation: %d rows written (%d changed rows read) into %d server patients: %.0f ms, "
                    "memory %.0f MB before, peak %.0f MB (%.0f MB above)\n",
                    r.linhas, r.lidas, pacientesServidor, r.tempo, r.memAntes, r.pico, r.pico - r.memAntes);
        std::printf("  written/changed per table: %s\n", qPrintable(r.porTabela.join(QStringLiteral(", "))));
        std::printf("  isql-fb same reads: origin changed rows %.0f ms, server patients %.0f ms\n", r.isqlOrigem, r.isqlServidor);
        std::fflush(stdout);
    }
    return 0;
}
