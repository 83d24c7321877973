// The administrator's tools on large tables: the renumbering of the stock
// movement codes over 200k dispensings (two items each, a FAA link for one
// in four), and the change-log viewer searching 1M logged values by text in a
// week. Beside each, isql-fb running the same SQL (the renumbering's updates
// in one EXECUTE BLOCK on a copy of the same database; the viewer's query
// with its values written in).
//
//   bench_ferramentas [dispensings] [log values] [runs of the search]
//   (without arguments: at two sizes, a process each)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URemove_UPSAtiva.h"
#include "fProgress.h"
#include "uConsultaLOG.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// The renumbering's statements for the dispensings, run on the server.
const char* const RenumeraIsql =
    "set term ^;\n"
    "execute block as\n"
    "declare antigo bigint; declare novo bigint = 0;\n"
    "begin\n"
    "  for select cod from distrib order by cod into :antigo do begin\n"
    "    novo = novo + 1;\n"
    "    if (antigo <> novo) then begin\n"
    "      update distrib set cod = :novo where cod = :antigo;\n"
    "      update distrib2 set coddistr = :novo where coddistr = :antigo;\n"
    "      update devdistr set cod = :novo where cod = :antigo;\n"
    "      update devdistr2 set coddistr = :novo where coddistr = :antigo;\n"
    "      update faa_distrib set distrib_cod = :novo where distrib_cod = :antigo;\n"
    "    end\n"
    "  end\n"
    "end^\n"
    "set term ;^\n"
    "commit;\n";

} // namespace

int main(int argc, char** argv)
{
    // A result of zero or more is the exit code of a run already done at both sizes, so main stops
    // there. A negative one means this process does the measuring itself.
    if (const int rc = emCadaTamanho(argc, argv, {{"50000", "250000"}, {"200000", "1000000"}}); rc >= 0) return rc;
    // Set before QApplication exists, because Qt picks its platform plugin while that object is
    // built. A value already in the environment wins, so the windows can still be watched on a
    // real screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int distribuicoes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int valores = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    const QString copia = dir.filePath(QStringLiteral("BENCH_ISQL.FDB"));
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    if (!aplicaScripts(banco, scripts, QStringLiteral("MORVEXA")) || !aplicaScripts(log, scripts + QStringLiteral("/log"), QStringLiteral("LOG")))
        return 1;
    const QDate hoje = QDate::currentDate();
    {
        DbConnectParams p;
        p.database = banco;
        p.user = QStringLiteral("MASTER");
        // Only for the filling; religaForcedWrites is called on both files before anything is
        // timed.
        p.forcedWrites = 0;
        DbConnection db;
        db.open(p);
        auto tr = db.startTransaction();
        // Codes with gaps: 10, 13, 16 ...
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (7 + 3 * :I, 1, 1);"), distribuicoes);
        // MOD spreads the items evenly, two for each dispensing. With 200000 dispensings, :I = 1
        // and :I = 200001 both give 7 + 3 * 2 = 13, and :I = 200000 wraps round to the first code,
        // 10.
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, ALMO) VALUES "
                                  "(:I, 7 + 3 * (1 + MOD(:I, %1)), 1, DATE '2030-01-01', 'L1', 1, 1);")
                       .arg(distribuicoes),
              2 * distribuicoes);
        bloco(*tr, QStringLiteral("INSERT INTO FAA_DISTRIB (COD, ATEND_COD, DISTRIB_COD) VALUES (:I, :I, 7 + 12 * :I);"),
              distribuicoes / 4);
        tr->commit();
        atualizaEstatisticas(db);

        DbConnectParams pl = p;
        pl.database = log;
        DbConnection dl;
        dl.open(pl);
        // The 10080 minutes are seven days, so the changes run from today at 23:00 back to 23:01 a
        // week ago. The search below covers that whole span, which leaves the text as the
        // condition that narrows the result.
        auto tl = dl.startTransaction();
        // Four values a change over the last week; one value in 500 holds the text searched.
        bloco(*tl, QStringLiteral("INSERT INTO LOGAR (COD, TABELA, CHAVE, USUARIO, OPERACAO, DATAHORA) VALUES (:I, "
                                  "'PACIENTES', :I, 1, 'A', DATEADD(-MOD(:I, 10080) MINUTE TO CAST('%1 23:00' AS TIMESTAMP)));")
                       .arg(hoje.toString(Qt::ISODate)),
              valores / 4);
        // With 1,000,000 values there are 250,000 changes, and MOD gives each of them four values.
        // The text sits in 1,000,000 / 500 = 2000 values; the doubled quote is stored as a single
        // one.
        bloco(*tl, QStringLiteral("INSERT INTO LOGAR2 (COD, LOGAR, CAMPO, VALOR) VALUES (:I, 1 + MOD(:I, %1), 'NOME', "
                                  "IIF(MOD(:I, 500) = 0, 'MARIA D''AGULHA ' || :I, 'PACIENTE NUMERO ' || :I || ' DA SILVA'));")
                       .arg(valores / 4),
              valores);
        tl->commit();
        atualizaEstatisticas(dl);
    }
    religaForcedWrites(banco);
    religaForcedWrites(log);
    // The copy is taken here because both filling connections ended with the block above and the
    // codes still have their gaps. Made after the renumbering, it would leave isql-fb nothing to
    // do.
    if (!QFile::copy(banco, copia)) return 1;

    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    {
        // The block matters: at its end the stream is destroyed first and flushes its text, then
        // the file closes. DataModuleCreate runs only after that, so the settings are complete on
        // disk by then.
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    }
    ScriptedDialogs dialogos;
    new TdmGeral;
    new TdmConexao;
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = hoje;

    // Renumbering, once on each copy.
    {
        // Opening for writing is enough to create the file, which stays empty. The block closes it
        // before RemoveUPSAtiva runs.
        QFile marcador(programa + QStringLiteral("/UPS.txt"));
        if (!marcador.open(QIODevice::WriteOnly)) return 1;
    }
    // Given in advance, since nobody is there to press a button once the clock runs.
    dialogos.answer(mbYes);
    // The first window shown sets up Qt's fonts and style (in the program the
    // main window has): not the renumbering's time.
    Progresso()->show();
    app.processEvents();
    Progresso()->hide();
    QElapsedTimer t;
    t.start();
    // Timed once only: afterwards the codes are consecutive, and a second run would not have the
    // same work.
    const bool feito = RemoveUPSAtiva();
    const double tRenumera = ms(t);
    // Both queries check the outcome, outside the measured time. With 200000 dispensings the
    // highest code should fall from 600007 to 200000, and no item should be left pointing at a
    // code without its header. The figures are printed and do not alter the exit code.
    const qint64 maior = dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT MAX(COD) FROM DISTRIB")).toLongLong();
    const qint64 orfaos = dmConexao->SQLConexao
                              .selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTRIB2 I WHERE NOT EXISTS "
                                                          "(SELECT 1 FROM DISTRIB D WHERE D.COD = I.CODDISTR)"))
                              .toLongLong();
    // Runs on the copy that still has the gaps. The block walks the codes upwards and each new
    // code is below those still to come (10 becomes 1, 13 becomes 2), so an update never lands on
    // a code in use.
    const double tRenumeraIsql = isql(copia, QString::fromLatin1(RenumeraIsql));

    // Change-log search.
    auto* f = new TfrmConsultaLOG;
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    f->edtDataInicial->setDate(hoje.addDays(-7));
    f->edtDataFinal->setDate(hoje);
    f->edtFiltro->setText(QStringLiteral("D'AGULHA"));
    // Dates and text must stay equal to those set in the window above, or the two times measure
    // different searches. The window takes the text with one quote; here it is doubled for the SQL
    // literal.
    const QString sqlIsql =
        QStringLiteral("SELECT L.COD, L.OPERACAO, L.USUARIO, L.TABELA, L.DATAHORA, L.CHAVE, L2.CAMPO, L2.VALOR "
                       "FROM LOGAR L JOIN LOGAR2 L2 ON L2.LOGAR = L.COD "
                       "WHERE L.DATAHORA BETWEEN '%1 00:00:00' AND '%2 23:59:59' AND L2.VALOR CONTAINING 'D''AGULHA' "
                       "ORDER BY L.USUARIO, L.TABELA, L.DATAHORA, L2.CAMPO")
            .arg(hoje.addDays(-7).toString(Qt::ISODate), hoje.toString(Qt::ISODate));
    std::vector<double> tBusca, tBuscaIsql;
    int achados = 0;
    for (int i = 0; i < vezes; ++i) {
        tBuscaIsql.push_back(isqlSelect(log, sqlIsql));
        // Restarted after isql-fb has finished, so its time is not counted in the window's.
        t.restart();
        f->btnConsultarClick();
        tBusca.push_back(ms(t));
        achados = f->grdLOG->rowCount();
    }
    std::printf("dispensings: %d (items %d, FAA links %d), logged values: %d\n", distribuicoes, 2 * distribuicoes,
                distribuicoes / 4, valores);
    std::printf("renumbering %s: highest code %lld, items without header %lld\n", feito ? "done" : "NOT DONE", maior, orfaos);
    std::printf("change-log search: %d rows found\n", achados);
    std::printf("  %-56s %10.1f ms\n", "renumbering (program, one run)", tRenumera);
    // The ratio is program time over isql-fb time: 3000 ms against 1500 ms prints 2.00x, and below
    // 1 the program was faster.
    std::printf("  %-56s %10.1f ms   program %.2fx isql\n", "renumbering's updates, isql-fb EXECUTE BLOCK (one run)",
                tRenumeraIsql, tRenumera / tRenumeraIsql);
    std::printf("  %-56s %10.1f ms   (median of %d)\n", "change-log search (window, grid filled)", mediana(tBusca), vezes);
    std::printf("  %-56s %10.1f ms   window %.2fx isql\n", "change-log search, isql-fb (start to end)", mediana(tBuscaIsql),
                mediana(tBusca) / mediana(tBuscaIsql));
    // The window goes before the modules whose connection it searched through.
    delete f;
    delete dmConexao;
    delete dmGeral;
    return 0;
}
