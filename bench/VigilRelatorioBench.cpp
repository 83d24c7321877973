// Sanitary surveillance reports benchmark: the establishment register
// report (with the latest licence of each establishment) and the visit
// history (with the irregularities of each visit), statement to the
// laid-out document, beside isql-fb running the same SELECTs (for the
// history: the main SELECT and one irregularity SELECT per visit), and the
// peak memory of each report above the window's own.
//
//   bench_vigil_relatorio [establishments] [visits] [runs]
//   (without arguments: at two sizes, a process each, so that growth shows)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URelEstabVigil.h"
#include "URelHistVigil.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Times two report windows, the establishment register and the visit history, against isql-fb on a
// generated database. The filling connection lives in its own block and is closed before the data
// modules open the file. Each report then has a block of its own, so the first window is destroyed
// before the second is measured. One recording output serves both: it receives the finished
// documents, from which the page counts are read, and is emptied after each run.
int main(int argc, char** argv)
{
    // Both sizes keep four visits to an establishment, so growth between them comes from volume
    // alone.
    if (const int rc = emCadaTamanho(argc, argv, {{"12500", "50000"}, {"50000", "200000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int estabs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int visitas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        // Speeds up the fill; the setting stays in the file until it is turned back on below.
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO VSGRUPOATIV (COD, NOME) VALUES (:I, 'GRUPO ' || :I);"), 10);
        bloco(*tr, QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR, GRUPO) VALUES (:I, 'ATIVIDADE ' || :I, MOD(:I, 10) + 1);"), 200);
        bloco(*tr, QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I);"), 100);
        bloco(*tr, QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (:I, 'RUA ' || :I);"), 1000);
        // Each MOD + 1 must stay within the counts filled just above: establishment 1250 gets
        // activity 51 of 200, district 51 of 100 and street 251 of 1,000.
        bloco(*tr, QStringLiteral("INSERT INTO ESTAB (COD, NCAD, RAZAO, NFANTASIA, CNPJ, CEP, ATIP, ATIVO, BAIRRO, LOGRAD, NUM) "
                                  "VALUES (:I, :I, 'RAZAO ' || :I, 'FANTASIA ' || :I, '12345678000199', '88000000', "
                                  "MOD(:I, 200) + 1, 'S', MOD(:I, 100) + 1, MOD(:I, 1000) + 1, '10');"),
              estabs);
        // Two licences for each establishment.
        bloco(*tr, QStringLiteral("INSERT INTO EMALVARA (COD, CODIGO, ESTAB, DTHEM, DTVAL) VALUES (:I, :I, MOD(:I, %1) + 1, "
                                  "DATEADD(MOD(:I, 700) DAY TO TIMESTAMP '2024-01-01 00:00:00'), "
                                  "DATEADD(MOD(:I, 700) + 365 DAY TO DATE '2024-01-01'));").arg(estabs),
              2 * estabs);
        // The type's code is looked up in the table that the scripts filled, not assumed. 9001 is
        // the key that every visit below carries as its type.
        tr->execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                                   "SELECT 9001, 1, 'ROTINA', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'"));
        // Twenty irregularities with keys 9100 to 9119, the range that 9100 + MOD(:I, 20) draws
        // from. The second number serves as code and as part of the name: i = 3 gives key 9103,
        // code 103 and a name ending in 103.
        for (int i = 0; i < 20; ++i)
            tr->execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                                       "SELECT %1, %2, 'Irregularidade ação %2', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'")
                            .arg(9100 + i)
                            .arg(100 + i));
        // The day offset runs from 0 to 364, so every visit falls within 2026 and the period typed
        // into the history window selects them all.
        bloco(*tr, QStringLiteral("INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, TIPO_COD, TXMULTA) VALUES (:I, MOD(:I, %1) + 1, "
                                  "DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'), 9001, 10);").arg(estabs),
              visitas);
        // An infraction notice with two irregularities on one visit in four.
        bloco(*tr, QStringLiteral("INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO, ANO, NUMERO) SELECT :I, :I, 'AI', 2026, :I FROM RDB$DATABASE WHERE MOD(:I, 4) = 0;"),
              visitas);
        // RDB$DATABASE has exactly one row, so the WHERE turns the insert into a conditional one:
        // three numbers in four add nothing.
        bloco(*tr, QStringLiteral("INSERT INTO VSIRREGUL (COD, IRREGUL_COD, VISITA2_COD) SELECT :I, 9100 + MOD(:I, 20), :I "
                                  "FROM RDB$DATABASE WHERE MOD(:I, 4) = 0;"),
              visitas);
        // The second irregularity of the same notice. Adding the number of visits keeps its key
        // clear of the first set, and the shift by 7 guarantees a different irregularity, which
        // the report's DISTINCT would otherwise merge: visit 4 gets 9104 and 9111.
        bloco(*tr, QStringLiteral("INSERT INTO VSIRREGUL (COD, IRREGUL_COD, VISITA2_COD) SELECT :I + %1, 9100 + MOD(:I + 7, 20), :I "
                                  "FROM RDB$DATABASE WHERE MOD(:I, 4) = 0;").arg(visitas),
              visitas);
        tr->commit();
        // Brings the index selectivity in line with the filled tables, so that both sides get
        // plans suited to this volume.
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
    // A fixed date, like those of the generated rows, so that the outcome does not depend on the
    // day the benchmark is run.
    dmGeral->DataSessao = QDate(2026, 4, 15);
    std::printf("establishments: %d (2 licences each), visits: %d (one in four with 2 irregularities)\n", estabs, visitas);
    // Declared outside both blocks because it has to outlive the windows that print to it.
    RecordingReportOutput saida;
    {
        TfrmRelCadastroEstab f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            // The peak is reset before the resident size is read, so the difference taken after
            // the report covers this run alone and leaves out what the window already held.
            zeraPico();
            const double antes = memoria("VmRSS:");
            QElapsedTimer t;
            t.start();
            f.btnImprimirClick();
            nosso.push_back(ms(t));
            // Without a document, for instance when a message came up instead, the page count is
            // 0.
            paginas = saida.lastPreviewed() ? saida.lastPreviewed()->pageCount() : 0;
            // Frees the document so that it does not weigh on the next run's starting size or pass
            // for its result. The peak read next is a high-water mark, which freeing does not
            // lower.
            saida.previewed.clear();
            pico.push_back(memoria("VmHWM:") - antes);
            // The statement comes from the window in the state it has just printed in, so both
            // sides run the same one.
            deles.push_back(isqlSelect(banco, f.MontaSQL()));
        }
        std::printf("\nregister report (%d establishments, %d pages; median of %d runs, ms)\n", estabs, paginas, vezes);
        std::printf("  %-52s %9.1f\n", "isql-fb, the SELECT with its licence lookups", mediana(deles));
        std::printf("  %-52s %9.1f\n", "Imprimir to the laid-out document", mediana(nosso));
        imprimePicos(52, pico);
    }
    {
        TVigil13a f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        // The period has to be switched on for the SELECT to contain the BETWEEN that is replaced
        // further down.
        f.data.check->setChecked(true);
        f.data.ini->setText(QStringLiteral("01/01/2026"));
        f.data.fim->setText(QStringLiteral("31/12/2026"));
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            zeraPico();
            const double antes = memoria("VmRSS:");
            QElapsedTimer t;
            t.start();
            f.btnImprimirClick();
            nosso.push_back(ms(t));
            paginas = saida.lastPreviewed() ? saida.lastPreviewed()->pageCount() : 0;
            saida.previewed.clear();
            pico.push_back(memoria("VmHWM:") - antes);
            // The window returns its parameter values here, but isql-fb cannot bind them, so the
            // dates go into the text as literals. They must match the period typed above, and the
            // replacement depends on the exact spelling of the BETWEEN.
            QVariantList par;
            QString sql = f.MontaSQL(par);
            sql.replace(QStringLiteral("between ? and ?"), QStringLiteral("between '2026-01-01' and '2026-12-31'"));
            QString script = sql + QLatin1Char(';');
            // One statement per visit, as the visit codes run from 1 without gaps; three in four
            // return no row. The script is built after the time and the peak were taken, so its
            // size counts in neither.
            for (int v = 1; v <= visitas; ++v)
                script += QStringLiteral("\nselect distinct tn.nome from vsvisita v, vsvisita2 v2, vsirregul i, tab_nome tn "
                                         "where v.cod = v2.visita_cod and v2.cod = i.visita2_cod and i.irregul_cod = tn.seq "
                                         "and v.cod = %1;")
                              .arg(v);
            deles.push_back(isql(banco, script));
        }
        std::printf("\nvisit history (%d visits, %d pages; median of %d runs, ms)\n", visitas, paginas, vezes);
        std::printf("  %-52s %9.1f\n", "isql-fb, main SELECT + one irregularity SELECT each", mediana(deles));
        std::printf("  %-52s %9.1f\n", "Imprimir to the laid-out document", mediana(nosso));
        imprimePicos(52, pico);
    }
    // Releases the database file before the temporary folder is removed on return.
    dmConexao->SQLConexao.close();
    return 0;
}
