// Audit-court withdrawal report benchmark: many dispensing lines of one
// month with entries, exits and adjustments around them; the report from
// the button to the laid-out pages (rows, then every row's balance from the
// movements read once), beside isql-fb running the listing with the six
// per-row lookups as correlated subqueries. The balances of both are
// compared row by row.
//
//   bench_retirada_tc [lines] [runs]      (5 lines per dispensing)
//   (without arguments: at two sizes, a process each, so that growth shows)
//   BENCH_KEEP=1 keeps the database (its folder is printed) to look at plans by hand.
#include "BenchUtil.h"
#include "ImpressaoMedida.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "USel_RetiradaMedicam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// The listing with the balance worked out row by row in the database.
QString porLinha()
{
    // Each balance starts from the present stock of the medicine and validity, over all lots and
    // warehouses, and undoes what came after the row's date: later entries and adjustments with
    // tipoop 1 are subtracted, later exits, adjustments with tipoop 0 and dispensings are added
    // back. With 100 in stock, a later entry of 30 and a later dispensing of 10, the row shows 100
    // - 30 + 10 = 80. Dispensings of the same day are ordered by code, so the row's own one counts
    // as already taken out. main reads the columns by position.
    return QStringLiteral(
               "select d.cod as coddistr, m.cod, d2.valid, d.data,"
               " (select coalesce(sum(qt), 0) from estmed x where x.cod = m.cod and x.valid = d2.valid)"
               " - (select coalesce(sum(e2.quant), 0) from entradas2 e2 inner join entradas e on e.codi_entrada = e2.codentr"
               "    where e2.codpeca = m.cod and e2.valid = d2.valid and e.tipomat = 'Medicamento' and e.data > d.data)"
               " - (select coalesce(sum(b.quant), 0) from mvestoque2 b inner join mvestoque a on a.cod = b.codmv"
               "    where b.codpeca = m.cod and b.valid = d2.valid and a.tipoop = 1 and a.tipoest = 1 and a.data > d.data)"
               " + (select coalesce(sum(s2.quant), 0) from saidas2 s2 inner join saidas s on s.cod = s2.codsai"
               "    where s2.codpeca = m.cod and s2.valid = d2.valid and s.tipomat = 'Medicamento' and s.data > d.data)"
               " + (select coalesce(sum(b.quant), 0) from mvestoque2 b inner join mvestoque a on a.cod = b.codmv"
               "    where b.codpeca = m.cod and b.valid = d2.valid and a.tipoop = 0 and a.tipoest = 1 and a.data > d.data)"
               " + (select coalesce(sum(y2.qtd), 0) from distrib2 y2 inner join distrib y on y.cod = y2.coddistr"
               "    where y2.codmed = m.cod and y2.valid = d2.valid and (y.data > d.data or (y.data = d.data and y.cod > d.cod)))"
               " as saldo"
               " from pacientes p, medic m, distrib2 d2, unidadesdemedida u, distrib d"
               " where p.codi_pacientes = d.codpa and m.cod = d2.codmed and m.umed = u.codi_unidades and d2.coddistr = d.cod"
               " and d.data between '2019-03-01' and '2019-03-31' order by m.nome");
}

} // namespace

int main(int argc, char** argv)
{
    // A result of zero or more ends this process with that exit code; only a negative one lets it
    // go on and measure.
    if (const int rc = emCadaTamanho(argc, argv, {{"25000"}, {"100000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // Sizes are rounded down to whole dispensings of five lines, with at least one: 25000 lines
    // give 5000 dispensings, 12 give 2 and so 10 lines. The printouts therefore use dispensacoes *
    // 5 and not the argument.
    const int dispensacoes = std::max(1, linhas / 5);
    const int medicamentos = 500;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // Forced writes are off only in this copy of the parameters; p stays as it is for the
        // connection the report uses. Firebird keeps the setting in the database itself, which is
        // why religaForcedWrites has to follow once this connection is closed.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("DISTRIB"), QStringLiteral("DISTRIB2"), QStringLiteral("ENTRADAS2"), QStringLiteral("SAIDAS2"),
                 QStringLiteral("MVESTOQUE2")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (:I, 'ALMOXARIFADO ' || :I);"), 4);
        // A code that already exists is updated instead of failing as a duplicate. Codes 1 to 10
        // must all be there, because MEDIC takes its unit from MOD(:I, 10) + 1 and the listing
        // drops medicines without one.
        bloco(*tr, QStringLiteral("UPDATE OR INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (:I, 'UNIDADE ' || :I) "
                                  "MATCHING (CODI_UNIDADES);"),
              10);
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO, CLASSE) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MED ' || :I, MOD(:I, 10) + 1, 0.25 * MOD(:I, 37) + 0.1, 1);"),
              medicamentos);
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (:I, 'PACIENTE ' || :I);"), 5000);
        // Four validities per medicine, stocked in two warehouses.
        bloco(*tr, QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (MOD(:I - 1, %1) + 1, 'L' || MOD(:I, 2), "
                                  "DATEADD(((:I - 1) / %1) MONTH TO DATE '2030-01-01'), MOD(:I, 2) + 1, MOD(:I, 300) + 50);")
                       .arg(medicamentos),
              medicamentos * 8);
        // Dispensings over March 2019, five lines each.
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (:I, MOD(:I, 5000) + 1, "
                                  "DATEADD(MOD(:I, 31) DAY TO DATE '2019-03-01'), MOD(:I, 4) + 1);"),
              dispensacoes);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 7919, %1) + 1, DATEADD(MOD(:I, 4) MONTH TO DATE '2030-01-01'), 'L0', MOD(:I, 9) + 1);")
                       .arg(medicamentos),
              dispensacoes * 5);
        // Entries, exits and adjustments of the same validities around them.
        const int outros = std::max(1, linhas / 5);
        // Days 0 to 44 after 20 February reach 5 April, so movements fall before, inside and after
        // March. TIPOMAT has to be spelled as in porLinha, or the entries would drop out of its
        // balance.
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (:I, "
                                  "DATEADD(MOD(:I, 45) DAY TO DATE '2019-02-20'), 1, 'Medicamento');"),
              outros / 5);
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 31, %1) + 1, DATEADD(MOD(:I, 4) MONTH TO DATE '2030-01-01'), 'L0', MOD(:I, 50) + 1);")
                       .arg(medicamentos),
              outros);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS (COD, DATA, TIPOMAT, ORGAO, ALMO) VALUES (:I, "
                                  "DATEADD(MOD(:I, 45) DAY TO DATE '2019-02-20'), 'Medicamento', 1, 1);"),
              outros / 10);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, QUANT, LOTE, VALID) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 17, %1) + 1, MOD(:I, 9) + 1, 'L0', DATEADD(MOD(:I, 4) MONTH TO DATE '2030-01-01'));")
                       .arg(medicamentos),
              outros / 2);
        // TIPOOP alternates, 1 for odd codes and 0 for even ones, so both adjustment lookups of
        // porLinha have data; TIPOEST must be 1 for either to see it.
        bloco(*tr, QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, ALMO, TIPOEST, TIPOOP) VALUES (:I, "
                                  "DATEADD(MOD(:I, 45) DAY TO DATE '2019-02-20'), 1, 1, MOD(:I, 2));"),
              outros / 10);
        bloco(*tr, QStringLiteral("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT) VALUES ((:I - 1) / 5 + 1, "
                                  "MOD(:I * 13, %1) + 1, 'L0', DATEADD(MOD(:I, 4) MONTH TO DATE '2030-01-01'), MOD(:I, 7) + 1);")
                       .arg(medicamentos),
              outros / 2);
        tr->commit();
        // The indices come back only after the commit, over the finished rows, and the statistics
        // follow so that they describe the full tables.
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        db.close();
        std::printf("dispensings: %d, lines: %d, medicines: %d, other movement lines: %d (filled in %.1f s)\n", dispensacoes,
                    dispensacoes * 5, medicamentos, outros * 2, double(t.elapsed()) / 1000.0);
        std::fflush(stdout);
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

    // The balances of both ways, row by row.
    {
        DbConnection& c = dmConexao->SQLConexao;
        auto tr = c.startTransaction(DbTxOptions::snapshotReading());
        TfrmRel_RetiradaMedicam rel;
        // Both ways read through the same snapshot transaction, so a difference cannot come from
        // data changing between them. The pointer is cleared before the commit because rel lives
        // on until the end of the block and would otherwise still refer to a finished transaction.
        rel.Transacao = tr.get();
        rel.Inicia();
        qint64 diferentes = 0, total = 0;
        for (const QVariantList& r : tr->select(porLinha())) {
            ++total;
            // The arguments are medicine, validity, date and dispensing; the dispensing code
            // settles the order within one day, as in the SQL. A mismatch is counted and printed
            // but does not alter the exit code.
            if (rel.Saldo(r.value(1).toLongLong(), r.value(2).toDate(), r.value(3).toDate(), r.value(0).toLongLong())
                != r.value(4).toLongLong())
                ++diferentes;
        }
        rel.Transacao = nullptr;
        tr->commit();
        std::printf("balances compared: %lld rows, %lld different\n", total, diferentes);
    }

    TfrmSel_RetiradaMedicam f;
    // The period must be the one written into porLinha, otherwise the two timings would cover
    // different rows.
    f.mk_data_inicial->setText(QStringLiteral("01/03/2019"));
    f.mk_data_final->setText(QStringLiteral("31/03/2019"));
    std::vector<double> nosso, deles, pico;
    int paginas = 0;
    for (int i = 0; i < vezes; ++i) {
        const TImpressaoMedida m = medeImpressao([&] { f.btnImprimirClick(); });
        nosso.push_back(m.ms);
        paginas = m.paginas;
        pico.push_back(m.picoMb);
        deles.push_back(isqlSelect(banco, porLinha()));
    }
    std::printf("\naudit-court withdrawals, %d lines (%d pages; median of %d runs)\n", dispensacoes * 5, paginas, vezes);
    std::printf("  %-58s %9.1f ms\n", "isql-fb, listing with the six lookups per row", mediana(deles));
    std::printf("  %-58s %9.1f ms\n", "button to laid-out report", mediana(nosso));
    imprimePicos(58, pico);
    // Nothing here deletes dmConexao, so the connection is closed by hand while the temporary
    // folder object is still alive.
    dmConexao->SQLConexao.close();
    return 0;
}
