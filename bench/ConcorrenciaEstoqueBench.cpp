// Stock moves under contention, through a Firebird server on loopback: many
// connections take the last units of one lot at once (dispensings), and a mix
// of exits and transfers works the same lots of two warehouses, round after
// round. Counts what the callers saw (saved, short-stock refusals, anything
// else the engine said) and checks every round's balances against what was
// entered minus what was stored.
//
//   bench_concorrencia_estoque [rounds [connections [moves per connection]]]
//
// Defaults: 50 rounds, 16 connections, 20 moves each. Exit code 1 when a
// caller saw an engine error or a balance does not add up.
#include "FbServer.h"

#include "Abort.h"
#include "BenchUtil.h"
#include "Dialogs.h"
#include "UEstoqueErros.h"
#include "UFuncaoLocalEstoque.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Both codes must match the MEDIC and MATERIAL rows that main inserts. The isql-fb script in part
// 3 writes 5 and the expiry 2031-06-30 as literals, so a change here has to be made there too.
constexpr int Item = 5;
constexpr int Material = 8;
const QDate Validade(2031, 6, 30);

// One instance is shared by all the threads of a scenario and adds up over all rounds. The
// counters are atomic; the mutex guards the map alone. main reads the map without the lock, which
// holds because it does so after the threads were joined.
struct Contagem {
    std::atomic<long> gravadas{0}, recusadas{0}, bloqueios{0}, erros{0};
    QMutex mx;
    QMap<QString, int> textos;   // the engine's messages the callers saw, by count
    void erro(const QString& t)
    {
        ++erros;
        QMutexLocker g(&mx);
        // Messages are grouped by their first 300 characters, so two that differ later share one
        // entry.
        ++textos[t.left(300)];
    }
};

// One save through the movement windows' writer; what ended it is counted.
void grava(DbConnection& c, Contagem& n, const std::function<void(DbTransaction&)>& corpo)
{
    // Each call adds to exactly one counter and nothing is retried, so at the defaults the four
    // counters of a scenario add up to 50 x 16 x 20 = 16,000. An exception that is neither EAbort
    // nor a std::exception would leave the thread function and end the process.
    try {
        if (TFuncaoLocalEstoque::GravaMovimento(c, [&](DbTransaction& tr, TPendingApply&) { corpo(tr); },
                                                QStringLiteral("Dois usuários")))
            ++n.gravadas;
        else
            n.erro(QStringLiteral("registro recusado"));
    } catch (const EAbort&) {
        // Printed as "two-users" in the report; it does not change the exit code.
        ++n.bloqueios;
    } catch (const std::exception& e) {
        // The documents' procedures refuse by their exception, the relative
        // statements of the transfers by the balance's CHECK.
        const TErroEstoque tipo = TEstoqueErros::Classifica(e);
        // A refusal for lack of stock is an expected outcome here, since both scenarios ask for
        // more than there is. Any other kind is kept with its text and makes the run fail.
        if (tipo == TErroEstoque::SaldoInsuficiente || tipo == TErroEstoque::Saldo) ++n.recusadas;
        else n.erro(TEstoqueErros::Texto(e));
    }
}

// A dispensing of one unit of the lot, with the movement of its balance.
void dispensaUm(DbConnection& c, DbTransaction& tr, const QString& lote)
{
    // Generators work outside transactions in Firebird: connections never draw the same number,
    // and a refused save just leaves a gap in the codes.
    const qint64 cod = c.nextGeneratorValue(QStringLiteral("GEN_DISTRIB"));
    tr.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, EXC, USU) VALUES (?, 10, ?, 1, 0, 1)"),
               {cod, QDate(2026, 3, 2)});
    tr.execute(QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, LOTE, VALID, QTD, EXC, USU, ALMO) VALUES (?, ?, ?, ?, 1, 0, 1, 1)"),
               {cod, Item, lote, Validade});
    // The procedure receives nothing but the document's code, so header and item must already be
    // inserted in the same transaction. When it refuses, the exception passes through to grava and
    // the two inserts must go with it: main adds up DISTRIB2 and would count a leftover row as a
    // unit taken.
    tr.execute(QStringLiteral("execute procedure pr_distrib_mov_estmed(?, 'S')"), {cod});
}

// Each workstation's connection works on a thread of its own, all starting
// together.
void emParalelo(std::vector<std::unique_ptr<DbConnection>>& conexoes, const std::function<void(DbConnection&, int)>& trabalho)
{
    // The threads hold references to this counter, to n and to the callback, so the function may
    // not return before the joins. Only i is copied, because the loop goes on changing it.
    std::atomic<int> prontas{0};
    const int n = int(conexoes.size());
    std::vector<std::thread> fios;
    for (int i = 0; i < n; ++i)
        fios.emplace_back([&, i] {
            // A start barrier: each thread reports in and spins until all n have done so. Without
            // it the first threads could finish their moves before the last one exists, and there
            // would be little contention.
            ++prontas;
            while (prontas.load() < n) std::this_thread::yield();
            trabalho(*conexoes[size_t(i)], i);
        });
    // After the joins no station has a save under way, so the caller can compare balances with
    // documents.
    for (auto& f : fios) f.join();
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. The bench then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and the lower bounds turn that into one round,
    // two connections or one move.
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int conexoes = argc > 2 ? std::max(2, atoi(argv[2])) : 16;
    const int porConexao = argc > 3 ? std::max(1, atoi(argv[3])) : 20;
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest&) {};

    QTemporaryDir dir;
    const QString arquivo = bench::arquivoBanco(dir);
    // Setup failures return 2, which keeps them apart from 1, a run whose results are wrong.
    if (!bench::aplicaScripts(arquivo, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 2;
    {
        DbConnection c;
        DbConnectParams p;
        p.database = arquivo;
        p.user = QStringLiteral("MASTER");
        c.open(p);
        // Later statements use these codes as literals: warehouses 1 and 2, patient 10, medicine
        // 5, material 8.
        for (const char* s : {
                 "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')",
                 "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'Posto')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (10, 'MARIA DA SILVA', 'S', 'N')",
                 "INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO) VALUES (5, 'Dipirona 500mg', 'DIPIRONA', 1)",
                 "INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (8, 'Seringa 5ml', 'SERINGA', 1)"})
            c.execute(QString::fromUtf8(s));
    }
    FbServer servidor;
    QString erro;
    if (!servidor.inicia(&erro)) {
        std::fprintf(stderr, "servidor Firebird: %s\n", qPrintable(erro));
        return 2;
    }
    const DbConnectParams p = servidor.params(arquivo);
    // Used by the main thread alone, before and after each parallel phase: it enters the lots and
    // reads the results. Its inserts must be visible to the stations by the time the threads
    // start.
    DbConnection v;
    v.open(p);
    // The workstations attach one after the other, as they start, and stay.
    std::vector<std::unique_ptr<DbConnection>> estacoes;
    for (int i = 0; i < conexoes; ++i) {
        estacoes.push_back(std::make_unique<DbConnection>());
        estacoes.back()->open(p);
        // A lot in a warehouse is a single row, so with 16 connections a save may have 15 others
        // ahead of it.
        estacoes.back()->setDefaultLockTimeout(120);
    }

    Contagem ultimo, mistura;
    // Counts failed checks, not rounds: one round can add up to three, one for the dispensings and
    // one for each table of the mix.
    long desencontros = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (int r = 0; r < rodadas; ++r) {
        // 1. The last units of one lot: more asked than there is.
        const QString lote = QStringLiteral("U%1").arg(r);
        // Three quarters of what will be asked: 16 x 20 = 320 requests for 240 units, so 80 must
        // be refused. Even the smallest run, 2 x 1, gives 6 / 4 = 1 unit and not an empty lot.
        const int noLote = conexoes * porConexao * 3 / 4;
        v.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, ?, ?, 1, ?, 1)"),
                  {Item, lote, Validade, noLote});
        emParalelo(estacoes, [&](DbConnection& c, int) {
            for (int i = 0; i < porConexao; ++i)
                grava(c, ultimo, [&](DbTransaction& tr) { dispensaUm(c, tr, lote); });
        });
        const int resta = v.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = ? AND LOTE = ? AND ALMO = 1"),
                                        {Item, lote}).toInt();
        const int levado = v.selectValue(QStringLiteral("SELECT COALESCE(SUM(QTD), 0) FROM DISTRIB2 WHERE LOTE = ?"), {lote}).toInt();
        // Two conditions, as demand exceeds stock. The lot has to end at 0, and the units
        // dispensed have to equal those entered: 0 left with 241 dispensed out of 240 would mean a
        // lost update. Saves that end for another reason use up the spare requests; more than 80
        // of them leave stock behind and count here.
        if (resta != 0 || resta + levado != noLote) {
            ++desencontros;
            std::fprintf(stderr, "rodada %d, último: saldo %d + dispensado %d <> %d\n", r, resta, levado, noLote);
        }

        // 2. Exits (medicines and materials, through the document procedures)
        // and transfers between the two warehouses (relative statements),
        // on the same lots.
        const QString lm = QStringLiteral("M%1").arg(r);
        // Each of the four rows starts with a quarter of this, 320 / 4 = 80, so a table holds 160
        // units. About 80 exits per table at 2.5 units on average ask for some 200, which is why
        // refusals are expected here too.
        const int inicial = conexoes * porConexao;
        for (const char* t : {"ESTMED", "ESTMAT"})
            for (int almo : {1, 2})
                v.execute(QStringLiteral("INSERT INTO %1 (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, ?, ?, ?, ?, 1)")
                              .arg(QLatin1String(t)),
                          {QLatin1String(t) == QLatin1String("ESTMED") ? Item : Material, lm, Validade, almo, inicial / 4});
        emParalelo(estacoes, [&](DbConnection& c, int fio) {
            // The seed depends on round and thread, such as 3007 for thread 7 of round 3, so the
            // sequence of moves repeats from run to run. How the threads interleave still varies.
            QRandomGenerator sorte(quint32(r * 1000 + fio));
            for (int i = 0; i < porConexao; ++i) {
                const bool medicamento = sorte.bounded(2) == 0;
                const QString tabela = medicamento ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT");
                const int item = medicamento ? Item : Material;
                const int almo = 1 + int(sorte.bounded(2));
                const int q = 1 + int(sorte.bounded(4));
                if (sorte.bounded(2) == 0) {
                    grava(c, mistura, [&](DbTransaction& tr) {
                        const qint64 cod = c.nextGeneratorValue(QStringLiteral("GEN_SAIDAS"));
                        // Both tables use the same lot name, and SAIDAS2 does not say which one an
                        // item came from. The check after the round tells them apart by this
                        // TIPOMAT text, so the two must be spelled alike.
                        tr.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT, EXC, USU) VALUES (?, ?, ?, ?, 0, 1)"),
                                   {cod, QDate(2026, 3, 2), almo, medicamento ? QStringLiteral("Medicamento") : QStringLiteral("Material")});
                        tr.execute(QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, LOTE, VALID, QUANT, USUARIO_COD, EXC) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, 1, 0)"),
                                   {c.nextGeneratorValue(QStringLiteral("GEN_SAIDAS2")), cod, item, lm, Validade, q});
                        tr.execute(medicamento ? QStringLiteral("execute procedure pr_saidamed_mov_estmed(?, 'S')")
                                               : QStringLiteral("execute procedure pr_saidamat_mov_estmat(?, 'S')"),
                                   {cod});
                    });
                } else {
                    grava(c, mistura, [&](DbTransaction& tr) {
                        // The lower warehouse first, as the transfer window orders its rows.
                        const int destino = 3 - almo;
                        // A fixed order avoids deadlocks. If a transfer 1 to 2 and another 2 to 1
                        // each took its source first, both could hold one row and wait for the
                        // other. For almo = 2 the entry in warehouse 1 is therefore applied before
                        // the exit from 2, and a refusal of that exit has to undo the entry as
                        // well.
                        for (int a : {std::min(almo, destino), std::max(almo, destino)})
                            TFuncaoLocalEstoque::AplicaMovimentoSaldo(
                                tr, TFuncaoLocalEstoque::SQLAtualizaSaldo(tabela, lm, a == almo ? QStringLiteral("S") : QStringLiteral("E"),
                                                                          item, q, 1, a, Validade));
                    });
                }
            }
        });
        for (const char* t : {"ESTMED", "ESTMAT"}) {
            const bool med = QLatin1String(t) == QLatin1String("ESTMED");
            const int saldo = v.selectValue(QStringLiteral("SELECT SUM(QT) FROM %1 WHERE LOTE = ?").arg(QLatin1String(t)), {lm}).toInt();
            const int saiu = v.selectValue(QStringLiteral("SELECT COALESCE(SUM(I.QUANT), 0) FROM SAIDAS2 I JOIN SAIDAS S ON S.COD = I.CODSAI "
                                                          "WHERE I.LOTE = ? AND S.TIPOMAT = ?"),
                                           {lm, med ? QStringLiteral("Medicamento") : QStringLiteral("Material")}).toInt();
            const int negativos = v.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LOTE = ? AND QT < 0").arg(QLatin1String(t)),
                                                {lm}).toInt();
            // Transfers leave a table's total unchanged, so what is left plus the exits must give
            // what was entered, as in 35 + 125 = 160. The sum is written 2 * (inicial / 4) because
            // of integer division: 6 moves give 1 unit per row and 2 in all, not 3. Negative rows
            // are counted apart since the total hides them: -3 and 38 also make 35.
            if (saldo + saiu != 2 * (inicial / 4) || negativos) {
                ++desencontros;
                std::fprintf(stderr, "rodada %d, %s: saldo %d + saídas %d <> %d\n", r, t, saldo, saiu, 2 * (inicial / 4));
            }
        }
    }
    const double s = double(relogio.elapsed()) / 1000.0;

    // 3. The same dispensing without contention, one connection, beside
    // isql-fb running the same statements (one transaction a document).
    const int sozinhas = 2000;
    // Two lots of equal size, one for each side, so both start from the same stock. A remainder of
    // 0 shows that all 2000 dispensings were saved.
    v.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, 'S1', ?, 1, ?, 1)"),
              {Item, Validade, sozinhas});
    v.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (?, 'S2', ?, 1, ?, 1)"),
              {Item, Validade, sozinhas});
    Contagem sequencia;
    QElapsedTimer t1;
    t1.start();
    DbConnection& uma = *estacoes.front();
    for (int i = 0; i < sozinhas; ++i)
        grava(uma, sequencia, [&](DbTransaction& tr) { dispensaUm(uma, tr, QStringLiteral("S1")); });
    const double msCliente = bench::ms(t1);
    QString script;
    // isql-fb does not draw from GEN_DISTRIB. Its documents take the codes 900000000 to 900001999,
    // which must not meet any already in DISTRIB.
    const qint64 base = 900000000;
    for (int i = 0; i < sozinhas; ++i) {
        const QString cod = QString::number(base + i);
        // A single arg call fills all three %1 with the document's code.
        script += QStringLiteral("SET TRANSACTION READ WRITE READ COMMITTED RECORD_VERSION WAIT LOCK TIMEOUT 10;\n"
                                 "INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, EXC, USU) VALUES (%1, 10, '2026-03-02', 1, 0, 1);\n"
                                 "INSERT INTO DISTRIB2 (CODDISTR, CODMED, LOTE, VALID, QTD, EXC, USU, ALMO) "
                                 "VALUES (%1, 5, 'S2', '2031-06-30', 1, 0, 1, 1);\n"
                                 "EXECUTE PROCEDURE pr_distrib_mov_estmed(%1, 'S');\nCOMMIT;\n")
                      .arg(cod);
    }
    QElapsedTimer t2;
    // Building the script is left out of the time, but starting isql-fb and attaching are in it,
    // while the other side works on a connection already open.
    t2.start();
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), servidor.usuario(), QStringLiteral("-password"), servidor.senha(),
                                           QStringLiteral("-q"), servidor.endereco(arquivo)});
    // Stays at -1 if isql-fb cannot be started. The ratio is then printed as 0.00x and the run
    // still finishes.
    double msIsql = -1;
    if (isql.waitForStarted()) {
        isql.write((script + QStringLiteral("exit;\n")).toUtf8());
        // Closing the channel sends what was written and then marks the end of input. The wait has
        // no limit, as the default of 30 seconds could cut off a slow run.
        isql.closeWriteChannel();
        isql.waitForFinished(-1);
        msIsql = bench::ms(t2);
        const QByteArray erros = isql.readAllStandardError();
        if (!erros.trimmed().isEmpty()) std::fprintf(stderr, "isql-fb: %s\n", erros.left(400).constData());
    }
    const int restoCliente = v.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = ? AND LOTE = 'S1' AND ALMO = 1"), {Item}).toInt();
    const int restoIsql = v.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = ? AND LOTE = 'S2' AND ALMO = 1"), {Item}).toInt();
    const auto linha = [](const char* nome, Contagem& n) {
        std::printf("%-24s saved %7ld  short-stock refusals %7ld  two-users %5ld  engine errors %5ld\n", nome, n.gravadas.load(),
                    n.recusadas.load(), n.bloqueios.load(), n.erros.load());
        // Line breaks inside a message become spaces, to keep one line per message.
        for (auto i = n.textos.cbegin(); i != n.textos.cend(); ++i)
            std::printf("    %5d x %s\n", i.value(), qPrintable(QString(i.key()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    };
    std::printf("%d rounds, %d connections, %d moves each per scenario, %.1f s\n", rodadas, conexoes, porConexao, s);
    linha("last units (dispensing)", ultimo);
    linha("exits and transfers", mistura);
    std::printf("balances that do not add up: %ld\n", desencontros);
    std::printf("%d dispensings on one connection: %.0f ms through the save (%.2f ms each, left %d), isql-fb the same SQL %.0f ms "
                "(left %d): %.2fx\n",
                sozinhas, msCliente, msCliente / sozinhas, restoCliente, msIsql, restoIsql, msIsql > 0 ? msCliente / msIsql : 0.0);
    // Refusals, two-user endings and the results of part 3 are reported but leave the exit code
    // alone.
    return (ultimo.erros || mistura.erros || desencontros) ? 1 : 0;
}
