// Stock movement benchmark: 3,000 medicines over two warehouses and about a
// million movement lines of two years (entries, exits, dispensings,
// transfers); the movement window in values at last-entry price, at the
// average price, and the list broken by warehouse, from the button to the
// laid-out report, beside isql-fb running the per-item statements of the
// period sums (incoming and outgoing) and the two price lookups for every
// medicine. The window reads the same sums set-wise in one snapshot.
//
// The per-item statements are slow enough that isql-fb runs them for a
// sample of the medicines (every tenth); the figure printed is scaled up
// to the whole catalogue.
//
//   bench_movimento_estoque [movement lines] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFiltrosRelMovEst.h"
#include "UMovEstoque.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {
// The per-item statements of the period sums and the price lookups.
QString porItem(int item, const QString& ini, const QString& fim)
{
    // Becomes %6 in each statement, so the SQL carries literals and needs no bound values.
    const QString i = QString::number(item);
    // The lambda takes col before q, but the template uses q as %4 and col as %5; swapping them
    // would sum the medicine codes instead of the quantities. Every origem must alias the header
    // as a, with the data column, and the lines as b. The first sum covers what came before ini,
    // the second the period with both end days included, and Coalesce turns the null sum of a
    // medicine without lines into 0.
    auto ramo = [&](const char* origem, const char* col, const char* q, const char* filtro) {
        return QStringLiteral("Select Coalesce(sum(case when a.data < %1 then %4 else 0 end),0), "
                              "Coalesce(sum(case when a.data between %1 and %2 then %4 else 0 end),0) from %3 where %5 = %6%7")
            .arg(ini, fim, QLatin1String(origem), QLatin1String(q), QLatin1String(col), i, QLatin1String(filtro));
    };
    // Gives one row per source, not a grand total. Union All matters here: a plain Union would
    // merge sources with equal sums, such as two rows of 0 and 0.
    const QString ent = ramo("impl a inner join impl2 b on b.codimpl = a.cod", "b.codpeca", "b.quant", " and a.tipop = 'Medicamento'")
        + QStringLiteral(" Union All ")
        + ramo("entradas a inner join entradas2 b on b.codentr = a.codi_entrada", "b.codpeca", "b.quant",
               " and a.tipomat = 'Medicamento'")
        + QStringLiteral(" Union All ")
        + ramo("transfer a inner join transfer2 b on b.codtransfer = a.cod", "b.item", "b.quant", " and a.tipoitens = 'Medicamento'")
        + QStringLiteral(" Union All ")
        + ramo("mvestoque a inner join mvestoque2 b on b.codmv = a.cod", "b.codpeca", "b.quant", " and a.tipoop = 1 and a.tipoest = 1");
    // Transfers appear here as well as among the incoming rows, with the same filter, because no
    // warehouse is asked for: what leaves one warehouse enters another. Dispensings take no type
    // filter, and the mvestoque branch differs from the incoming one only in tipoop.
    const QString sai = ramo("distrib a inner join distrib2 b on b.coddistr = a.cod", "b.codmed", "b.qtd", "")
        + QStringLiteral(" Union All ")
        + ramo("saidas a inner join saidas2 b on b.codsai = a.cod", "b.codpeca", "b.quant", " and a.tipomat = 'Medicamento'")
        + QStringLiteral(" Union All ")
        + ramo("transfer a inner join transfer2 b on b.codtransfer = a.cod", "b.item", "b.quant", " and a.tipoitens = 'Medicamento'")
        + QStringLiteral(" Union All ")
        + ramo("mvestoque a inner join mvestoque2 b on b.codmv = a.cod", "b.codpeca", "b.quant", " and a.tipoop = 0 and a.tipoest = 1");
    // Takes the newest entry line of the medicine, the higher entry code deciding between entries
    // of one day. The comparison on valor also drops lines with a null price. %1 receives the
    // operator together with the date, so one template serves both limits.
    const QString preco = QStringLiteral(
        "Select first 1 e2.valor from entradas2 e2 inner join entradas en on en.codi_entrada = e2.codentr"
        " where e2.valor >= 0  and en.tipomat = 'Medicamento' and en.data %1 and e2.codpeca = %2"
        " order by en.data desc, en.CODI_ENTRADA desc");
    // Four statements per medicine: incoming, outgoing, the price strictly before the period and
    // the price up to and including its last day.
    return ent + QStringLiteral(";\n") + sai + QStringLiteral(";\n") + preco.arg(QStringLiteral("< ") + ini, i)
        + QStringLiteral(";\n") + preco.arg(QStringLiteral("<= ") + fim, i) + QStringLiteral(";\n");
}
} // namespace

// Runs in a fixed order: build and fill the database, open it through the data modules, time the
// per-item script, time the window's own statements in isql-fb, then time the window itself. Exits
// with 1 when the schema scripts can't be applied.
int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set by the caller is kept, so the bench can also run on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Text that is not a number turns into 0, not into the default.
    const int movimentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int medicamentos = 3000;
    // Lines per kind: entries 20 %, exits 30 %, dispensings 40 %, transfers 10 %.
    const int lEnt = movimentos / 5, lSai = movimentos * 3 / 10, lDis = movimentos * 4 / 10, lTra = movimentos / 10;

    // The directory and the database in it are removed when main returns, which is why the
    // connection is closed explicitly at the end.
    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // A copy, so that only the fill runs without forced writes; p is used unchanged for the
        // measured connection.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        // Only the tables that get bulk rows are listed; the small ones keep their indices during
        // the fill.
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("ENTRADAS"), QStringLiteral("ENTRADAS2"), QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS2"),
                 QStringLiteral("DISTRIB"), QStringLiteral("DISTRIB2"), QStringLiteral("TRANSFER"), QStringLiteral("TRANSFER2"),
                 QStringLiteral("ESTMED")});
        QElapsedTimer t;
        t.start();
        // Switched off before the fill transaction starts and on again after its commit, so each
        // index is built once over finished rows instead of being maintained for every insert.
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        // These three rows are parents: every dispensing points to patient 1 and every medicine to
        // class 1.
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        tr->execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'PACIENTE')"));
        tr->execute(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (1, 'CLASSE', 0)"));
        // Codes 1 and 2 are the values that MOD(:I, 2) + 1 yields in the statements below.
        bloco(*tr, QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (:I, 'ALMOXARIFADO ' || :I);"), 2);
        // Prices repeat every 37 medicines and run from 0.10 (:I = 37) to 9.10 (:I = 36).
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO, CLASSE, QTMIN) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MED ' || :I, 1, 0.25 * MOD(:I, 37) + 0.1, 1, 100);"),
              medicamentos);
        // Two rows per medicine through integer division: :I = 1 gives medicine 1 in warehouse 2,
        // :I = 2 gives medicine 1 in warehouse 1, :I = 3 starts medicine 2.
        bloco(*tr, QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES ((:I + 1) / 2, 'L', DATE '2030-01-31', "
                                  "MOD(:I, 2) + 1, 1000);"),
              medicamentos * 2);
        // Spreads the headers over today and the 729 days before it. Within each cycle of 730 a
        // higher code is an older date, so the latest entry can't be found by its code alone.
        const QString dia = QStringLiteral("DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE)");
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, TIPOMAT, CODI_ALMOXARIFADO) VALUES (:I, %1, 'Medicamento', "
                                  "MOD(:I, 2) + 1);").arg(dia),
              lEnt / 5);
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, QUANT, VALOR, LOTE, VALID) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 7919, %1) + 1, 20, 0.01 * MOD(:I, 500) + 0.5, 'L', DATE '2030-01-31');").arg(medicamentos),
              lEnt);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS (COD, DATA, TIPOMAT, ALMO) VALUES (:I, %1, 'Medicamento', MOD(:I, 2) + 1);").arg(dia),
              lSai / 5);
        // Same scheme as the entry lines with another multiplier, so the medicines come in a
        // different order. The product passes 32 bits: 300,000 * 104729 is about 31.4 billion.
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, QUANT, LOTE, VALID) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 104729, %1) + 1, 1, 'L', DATE '2030-01-31');").arg(medicamentos),
              lSai);
        // Four lines per dispensing, hence the division by 4 here and in the line statement,
        // against 5 for the other kinds.
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (:I, 1, %1, MOD(:I, 2) + 1);").arg(dia), lDis / 4);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, QTD, LOTE, VALID) VALUES (:I, (:I - 1) / 4 + 1, "
                                  "MOD(:I * 15485863, %1) + 1, 1, 'L', DATE '2030-01-31');").arg(medicamentos),
              lDis);
        bloco(*tr, QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (:I, %1, MOD(:I, 2) + 1, "
                                  "2 - MOD(:I, 2), 'Medicamento');").arg(dia),
              lTra / 5);
        // The lot carries the line number here, unlike the constant lot of the other kinds, so no
        // two lines are alike.
        bloco(*tr, QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, QUANT, LOTE, VALID) VALUES ((:I - 1) / 5 + 1, "
                                  "MOD(:I * 32452843, %1) + 1, 1, 'L' || :I, DATE '2030-01-31');").arg(medicamentos),
              lTra);
        tr->commit();
        ativaIndices(db, indices, true);
        // The fill wrote the keys 1 to lEnt itself without drawing on the sequence; moving it past
        // them keeps later generated keys from colliding. The two below do the same for their
        // tables.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ENTRADAS2 RESTART WITH %1").arg(lEnt + 1));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_SAIDAS2 RESTART WITH %1").arg(lSai + 1));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_DISTRIB2 RESTART WITH %1").arg(lDis + 1));
        // Comes after the load and the index reactivation, so it works on the final data.
        atualizaEstatisticas(db);
        db.close();
        std::printf("medicines: %d, movement lines: entries %d, exits %d, dispensings %d, transfers %d (filled in %.1f s)\n",
                    medicamentos, lEnt, lSai, lDis, lTra, double(t.elapsed()) / 1000.0);
        std::fflush(stdout);
    }
    // Runs once the filling connection is closed, before anything is measured.
    religaForcedWrites(banco);
    // Declared before the window, so it outlives it. With no one to answer dialogs, unexpected
    // ones are printed and show up among the figures.
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept; the code below reaches both modules through dmGeral and
    // dmConexao.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();

    // The last month.
    const QDate fim = QDate::currentDate(), ini = fim.addDays(-30);
    // Quoted ISO dates, which Firebird reads the same way under any locale. With both ends
    // included the period spans 31 days.
    const QString iniSql = QLatin1Char('\'') + ini.toString(Qt::ISODate) + QLatin1Char('\'');
    const QString fimSql = QLatin1Char('\'') + fim.toString(Qt::ISODate) + QLatin1Char('\'');
    QString script;
    // Medicines 1, 11, ... 2991 are run, 300 of 3000, and the time is multiplied by the same step.
    // The fill spreads lines evenly over the medicines, so the sample stands for the rest.
    const int passo = 10;
    for (int m = 1; m <= medicamentos; m += passo) script += porItem(m, iniSql, fimSql);

    TFrmFiltrosRelMovEstMed f;
    f.FormShow(&f);
    f.mk_data_inicial->setText(ini.toString(QStringLiteral("dd/MM/yyyy")));
    f.mk_data_final->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
    f.ChkSemMovimentacao->setChecked(false);
    // preco and quebra are button ids in the window's two button groups.
    struct Caso {
        const char* nome;
        int preco, quebra;
    };
    const Caso casos[] = {{"values at last-entry price", 1, 0}, {"values at average price", 2, 0}, {"break by warehouse", 1, 1}};
    std::vector<double> deles;
    for (int i = 0; i < vezes; ++i) deles.push_back(isql(banco, script) * passo);
    std::printf("\nstock movement of %d medicines over a month, %d movement lines (median of %d runs)\n", medicamentos, movimentos,
                vezes);
    std::printf("  %-55s %9.1f ms\n", "isql-fb, per-item sums and price lookups (scaled)", mediana(deles));
    // The window's own set-wise statements, through isql-fb.
    {
        // The transaction is needed only to build the command texts; it is committed before
        // isql-fb runs them.
        auto tr = dmConexao->SQLConexao.startTransaction(DbTxOptions::snapshotReading());
        TMovEstoque mov(*tr, true);
        // An isql-fb script has no bound parameters, so the values are written into the SQL text.
        auto texto = [](const TMovEstoque::TComando& c) { return comValores(c.sql, c.params) + QStringLiteral(";\n"); };
        // The two price statements use the same limits as the lookups in porItem: ini with false,
        // fim with true.
        const QString ultima = texto(mov.ComandoSomas(QString(), ini, ini, fim, true)) + texto(mov.ComandoUltimaEntrada(ini, false, true))
            + texto(mov.ComandoUltimaEntrada(fim, true, true));
        const QString medio = texto(mov.ComandoPrecoMedio(fim));
        tr->commit();
        std::vector<double> a, b;
        for (int i = 0; i < vezes; ++i) {
            a.push_back(isql(banco, ultima));
            b.push_back(isql(banco, medio));
        }
        std::printf("  %-55s %9.1f ms\n", "isql-fb, the window's sums and two price statements", mediana(a));
        std::printf("  %-55s %9.1f ms\n", "isql-fb, the window's average-price movements", mediana(b));
    }
    for (const Caso& c : casos) {
        // click() goes through the buttons' signals as a user's choice would, so the window's own
        // handlers run.
        f.rgTipoPreco->button(c.preco)->click();
        f.chkImplantacao->setChecked(false);
        f.RdgQuebra->button(c.quebra)->click();
        std::vector<double> nosso;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            // A fresh output per run makes the last preview belong to this run, and it must exist
            // before the button handler prints. The time is taken before the pages are counted and
            // before the output is destroyed, so neither is included.
            QElapsedTimer t;
            t.start();
            RecordingReportOutput saida;
            f.btnImprimirClick();
            nosso.push_back(ms(t));
            paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
        }
        std::printf("  %-55s %9.1f ms (%d pages)\n", (QStringLiteral("button to laid-out report, ") + QLatin1String(c.nome)).toUtf8().constData(),
                    mediana(nosso), paginas);
    }
    dmConexao->SQLConexao.close();
    return 0;
}
