// Surveillance benchmark: the establishment register opened on many
// establishments (construction to the new record on screen, the record read
// by its code) and moved through (last, prior, next, first), its memory, and
// the establishment lookup by legal name (a common word and the empty text
// listing every active one), beside isql-fb running the same SELECTs.
//
//   bench_estabelecimento [establishments] [runs]
//   (without arguments: 50000 and 500000 establishments, each in its own process)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstabelecimento.h"
#include "UPesqEstabelec.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace bench;

namespace {
const QString kSqlEstab = QStringLiteral("Select * from Estab order by COD");   // every row, as the register once read
// Run once beside each timed opening. It fetches a single row, the lowest COD, so its time should
// hardly grow with the table, while kSqlEstab reads every row.
const QString kSqlPrimeiro = QStringLiteral("select first 1 * from ESTAB order by COD asc");
}

// Fills a temporary database over a connection of its own, opens the measured connection and the
// data modules, times the openings, walks the last opened window through the four moves, then
// times the two lookups. Each timing stops before isql-fb runs its SELECT, so neither side counts
// the other. The number of runs must be at least 1: the moves use the window that the last opening
// leaves in f, and the report reads the first entry of picos.
int main(int argc, char** argv)
{
    // A result of zero or more ends the process here, before any QApplication or database exists;
    // a negative one lets this process go on and measure.
    if (const int rc = emCadaTamanho(argc, argv, {{"50000"}, {"500000"}}); rc >= 0) return rc;
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // value already set in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int estabs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // A copy, so that only the filling connection gets forcedWrites = 0; p stays unchanged for
        // the measured one.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I);"), 100);
        // The codes 1 to 300, like the 100 neighbourhoods above, are the ones MOD(:I, 300) + 1 and
        // MOD(:I, 100) + 1 point to below. Establishment 20, for example, is 'PADARIA 20 LTDA',
        // inactive, in neighbourhood 21 with activity 21.
        bloco(*tr, QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (:I, 'ATIVIDADE ' || :I);"), 300);
        // One in ten is a bakery; one in twenty is inactive.
        bloco(*tr, QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, CNPJ, ATIVO, BAIRRO, ATIP, DTUR, OBS) VALUES (:I, "
                                  "IIF(MOD(:I, 10) = 0, 'PADARIA ', 'COMERCIO ') || :I || ' LTDA', 'FANTASIA ' || :I, "
                                  "LPAD(:I, 14, '0'), IIF(MOD(:I, 20) = 0, 'N', 'S'), MOD(:I, 100) + 1, MOD(:I, 300) + 1, "
                                  "CURRENT_DATE, 'OBSERVACAO DO ESTABELECIMENTO ' || :I);"),
              estabs);
        // Committed first, so that the statistics are taken over the filled tables.
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    // A message nobody scripted is printed among the timings, which shows that a figure near it
    // includes an unexpected dialog.
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    // The backend is held by address, so dialogos must outlive every window; being declared before
    // them, it is destroyed after them.
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept: the lines below reach both modules through dmGeral and dmConexao,
    // and main does not delete them.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    std::printf("establishments: %d (300 activities, 100 neighbourhoods)\n", estabs);

    {
        std::vector<double> nosso, deles, picos;
        int linhas = 0;
        const double antes = memoria("VmRSS");
        std::unique_ptr<TfrmEstabelecimento> f;
        for (int i = 0; i < vezes; ++i) {
            // The previous window goes before the peak is reset and the base is read. Otherwise
            // make_unique would build the new window while the old one still lived, and the peak
            // would hold both.
            f.reset();
            zeraPico();
            const double base = memoria("VmRSS");
            QElapsedTimer t;
            t.start();
            f = std::make_unique<TfrmEstabelecimento>();
            f->FormStyle = TfrmCustomBase::fsNormal;
            f->show();
            // Handles the events that show() left pending while the clock still runs, so the
            // figure reaches a window that is really on screen.
            QApplication::processEvents();
            nosso.push_back(ms(t));
            // Peak resident memory less what the process held just before: a base of 80 MB and a
            // peak of 95 MB give 15.
            picos.push_back(memoria("VmHWM") - base);
            linhas = f->cdsEstab->RecordCount();
            deles.push_back(isqlSelect(banco, kSqlPrimeiro));
        }
        std::printf("\nregister opened (%d establishment(s) held; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, every row (the former opening)", isqlSelect(banco, kSqlEstab));
        std::printf("  %-44s %9.1f\n", "isql-fb, the opening's keyed SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "construction to the new record shown", mediana(nosso));
        QString cada;
        for (double p : picos) cada += QString::asprintf(" %.1f", p);
        // The first opening stands for the cost, since later ones can reuse memory the process
        // already holds and so look smaller. The list in brackets shows them all.
        std::printf("  %-44s %9.1f MB (each opening:%s)\n", "peak of the first opening above before it", picos.front(), qPrintable(cada));
        std::printf("  %-44s %9.1f MB\n", "isql-fb peak, every row", isqlPicoMb(banco, kSqlEstab));
        // The moves, each one keyed statement (and the position's counts).
        const struct {
            const char* nome;
            // A member pointer of the base class, called through the TfrmEstabelecimento in f.
            void (TfrmCadEndereco::*clique)();
            const char* sql;
        } movimentos[] = {{"last", &TfrmCadEndereco::btnLastClick, "select first 1 * from ESTAB order by COD desc"},
                          {"prior", &TfrmCadEndereco::btnPriorClick, "select first 1 * from ESTAB where COD < %1 order by COD desc"},
                          {"next", &TfrmCadEndereco::btnNextClick, "select first 1 * from ESTAB where COD > %1 order by COD asc"},
                          {"first", &TfrmCadEndereco::btnFirstClick, "select first 1 * from ESTAB order by COD asc"}};
        std::printf("\nmoves (one run each, ms; isql-fb: the move's SELECT and the position's two counts)\n");
        for (const auto& m : movimentos) {
            // Read before the click, because afterwards the field shows the record moved to. Each
            // move starts where the one before ended: with 50000 establishments the codes go
            // 50000, 49999, 50000, 1, so "prior" is compared with COD < 50000.
            const QString atual = f->dbedtCodigo->text();
            QElapsedTimer t;
            t.start();
            (f.get()->*m.clique)();
            const double nos = ms(t);
            QString sql = QString::fromLatin1(m.sql);
            // An empty code becomes 0 to keep the statement valid; "last" and "first" have no %1
            // and stay as they are.
            if (sql.contains(QLatin1String("%1"))) sql = sql.arg(atual.isEmpty() ? QStringLiteral("0") : atual);
            // The first count takes the code shown after the move, as it gives the position
            // reached: 49999 of 50000 after "prior".
            const double eles = isql(banco, sql + QStringLiteral("; select count(*) from ESTAB where COD <= ") + f->dbedtCodigo->text()
                                                + QStringLiteral("; select count(*) from ESTAB;"));
            std::printf("  %-8s to %-8s %9.1f   isql-fb %9.1f   hint \"%s\"\n", m.nome, qPrintable(f->dbedtCodigo->text()), nos, eles,
                        qPrintable(f->btnNext->toolTip()));
        }
        f.reset();
        std::printf("  %-44s %9.1f MB (before the window %.1f MB)\n", "process peak, register only", memoria("VmHWM"), antes);
    }
    const struct {
        const char* nome;
        const char* texto;
    } buscas[] = {{"lookup by legal name \"PADARIA\", active only", "PADARIA"},
                  {"lookup with the empty text, active only", ""}};
    for (const auto& b : buscas) {
        // One window serves all runs of a search, and its construction stays outside the clock.
        TfrmPesqEstabelec f;
        f.edtPesquisa->setText(QLatin1String(b.texto));
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            f.btnConsultarClick();
            nosso.push_back(ms(t));
            linhas = f.cdsEstab->RecordCount();
            // CommandText is read after the click, so isql-fb gets the statement the window has
            // just used, with %PADARIA% or, for the empty text, %% as its value. Every twentieth
            // establishment is both bakery and inactive, so of 50000 there are 5000 bakeries, 2500
            // of them active, and 47500 active in all.
            deles.push_back(isqlSelect(banco, comValores(f.cdsEstab->CommandText,
                                                         {QStringLiteral("%") + QLatin1String(b.texto) + QStringLiteral("%")})));
        }
        std::printf("\n%s (%d rows; median of %d runs, ms)\n", b.nome, linhas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the same SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "Consultar to the filled grid", mediana(nosso));
    }
    std::printf("  %-44s %9.1f MB\n", "process peak, lookups included", memoria("VmHWM"));
    dmConexao->SQLConexao.close();
    return 0;
}
