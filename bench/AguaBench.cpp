// Complaints and water surveillance benchmark: the complaint register opened
// on many complaints, the places report with their families and the results
// report with their pesticides (statement to the laid-out document), beside
// isql-fb running the same SELECTs (for the reports: the main SELECT and one
// sub-list SELECT per printed row).
//
//   bench_agua [places] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "Vigil2.h"
#include "relatorio_local_a.h"
#include "relatorio_resultado.h"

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

// Builds a throwaway database, closes the connection that filled it, then starts the data modules
// on that database and takes three measurements in turn: the complaint register, the places report
// and the results report. Each run times the window in this process and then isql-fb on the same
// SQL, and each block prints the medians of both. The process ends with 1 when the schema scripts
// cannot be applied.
int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this must come before it. A value
    // already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int pocos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // Only the filling connection uses this copy with forced writes off; the measured
        // connection opens with the untouched p.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (:I, 'PACIENTE ' || :I);"), 20000);
        // Both people stay within the 20,000 patients and are never the same one: for :I = 19995
        // they are 19996 and 3.
        bloco(*tr, QStringLiteral("INSERT INTO DENUNCIA (COD, DATA, ANO, RECLAMANTE, RECLAMADO, FUNCIONARIO, RECLAMACAO, CONCLUIDA) "
                                  "VALUES (:I, CURRENT_DATE, 2026, MOD(:I, 20000) + 1, MOD(:I + 7, 20000) + 1, 1, "
                                  "'RECLAMACAO ' || :I, MOD(:I, 2));"),
              4 * pocos);
        // Twice as many families as places, though the links below reach only family pocos + 1;
        // the rest are there for table size.
        bloco(*tr, QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (:I, 'FAMILIA ' || :I);"), 2 * pocos);
        bloco(*tr, QStringLiteral("INSERT INTO POCO (COD, NOME) VALUES (:I, 'LOCAL ' || :I);"), pocos);
        // Two families for two places in three.
        bloco(*tr, QStringLiteral("INSERT INTO FAMXPOC (POCO, FAMILIA) SELECT :I, :I FROM RDB$DATABASE WHERE MOD(:I, 3) > 0;"), pocos);
        // Place 1 ends up with families 1 and 2, place 2 with 2 and 3, place 3 with none.
        // RDB$DATABASE has a single row, so each step inserts one link or nothing.
        bloco(*tr, QStringLiteral("INSERT INTO FAMXPOC (POCO, FAMILIA) SELECT :I, :I + 1 FROM RDB$DATABASE WHERE MOD(:I, 3) > 0;"), pocos);
        tr->execute(QStringLiteral("INSERT INTO LABORATORIOS (CODI_LABORATORIOS, NOME_LABORATORIOS) VALUES (1, 'LACEN')"));
        bloco(*tr, QStringLiteral("INSERT INTO AGROTOXICO (COD, NOME) VALUES (:I, 'AGROTOXICO ' || :I);"), 50);
        // The modulus gives each place exactly one analysis: with 5,000 places, analysis 1 goes to
        // place 2 and analysis 5000 to place 1. The dates run from 1 to 28 March 2026, inside the
        // period typed into the results report below.
        bloco(*tr, QStringLiteral("INSERT INTO ANALISE (COD, DATA, HORA, RESPONSAVEL, POCO) VALUES (:I, DATEADD(MOD(:I, 28) DAY TO "
                                  "DATE '2026-03-01'), '09:00', 'RESP ' || :I, MOD(:I, %1) + 1);").arg(pocos),
              pocos);
        bloco(*tr, QStringLiteral("INSERT INTO RESULTADO (COD, ANALISE, LABORATORIO, RESPONSAVEL, DATA, TURBIDEZ, COLIFORME_TOTAL, "
                                  "COLIFORME) VALUES (:I, :I, 1, 'LAB', DATE '2026-04-01', 0.7, MOD(:I, 4) - 1, MOD(:I, 3));"),
              pocos);
        bloco(*tr, QStringLiteral("INSERT INTO ANAXAGRO (RESULTADO, AGROTOXICO, QTD) VALUES (:I, MOD(:I, 50) + 1, :I);"), pocos);
        tr->commit();
        // Inserting rows does not refresh Firebird's index selectivity, so it is brought up to
        // date once the load is committed and before any plan is measured.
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
    // Opened directly with p, without an INI file, and before ConectaDataSets and the windows that
    // use this connection.
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    // A fixed session date, later than every analysis and result loaded, keeps it independent of
    // the day of the run.
    dmGeral->DataSessao = QDate(2026, 4, 15);
    std::printf("places: %d (%d complaints, %d analyses with results, 2 families for 2 places in 3)\n", pocos, 4 * pocos, pocos);

    {
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            auto f = std::make_unique<TfrmDenuncia>();
            f->FormStyle = TfrmCustomBase::fsNormal;
            f->show();
            QApplication::processEvents();
            // The clock covers construction, showing and the first pending events. Counting the
            // records and destroying the window stay outside it.
            nosso.push_back(ms(t));
            linhas = f->cdsDenuncia->RecordCount();
            f.reset();
            deles.push_back(isqlSelect(banco, QStringLiteral("Select * from Denuncia order by cod")));
        }
        std::printf("\ncomplaint register opened (%d complaints read; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-48s %9.1f\n", "isql-fb, the register's SELECT", mediana(deles));
        std::printf("  %-48s %9.1f\n", "construction to the new complaint shown", mediana(nosso));
    }
    // Declared outside the two report blocks because both read their page count from its last
    // preview.
    RecordingReportOutput saida;
    // isql-fb: the main SELECT, then every sub-list SELECT in one script.
    const auto isqlComSubListas = [&](const QString& principal, const QString& sub) {
        // Number i stands for a place in one report and for a result in the other, since both
        // tables are numbered by :I. With 5,000 places the script holds 5,001 SELECTs. The text is
        // copied first because replace changes the string it is called on, and every question mark
        // in it is replaced.
        QString script = principal + QLatin1Char(';');
        for (int i = 1; i <= pocos; ++i) script += QLatin1Char('\n') + QString(sub).replace(QLatin1Char('?'), QString::number(i)) + QLatin1Char(';');
        return isql(banco, script);
    };
    {
        Tfrm_relatorio_local_a f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        f.chkListarFamilia->setChecked(true);
        std::vector<double> nosso, deles;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            f.btnImprimirClick();
            nosso.push_back(ms(t));
            // Stays 0 when no preview was recorded, so a heading with 0 pages means the report
            // never got that far.
            paginas = saida.lastPreviewed() ? saida.lastPreviewed()->pageCount() : 0;
            // MontaSQL is asked on the same window after the click, so isql-fb runs the SELECT for
            // the same options.
            deles.push_back(isqlComSubListas(f.MontaSQL(), QStringLiteral("select cast(f.cod as varchar(20)) as cod, f.descricao from "
                                                                          "familia f, famxpoc fp where fp.familia = f.cod and fp.poco = ?")));
        }
        std::printf("\nplaces report with families (%d places, %d pages; median of %d runs, ms)\n", pocos, paginas, vezes);
        std::printf("  %-48s %9.1f\n", "isql-fb, main SELECT + one family SELECT each", mediana(deles));
        std::printf("  %-48s %9.1f\n", "Imprimir to the laid-out document", mediana(nosso));
    }
    {
        Tfrm_relatorio_resultado f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        // The period covers the dates of the analyses; the results themselves are dated 1 April.
        f.edtDataIni->setText(QStringLiteral("01/03/2026"));
        f.edtDataFim->setText(QStringLiteral("31/03/2026"));
        std::vector<double> nosso, deles;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            f.btnImprimirClick();
            nosso.push_back(ms(t));
            paginas = saida.lastPreviewed() ? saida.lastPreviewed()->pageCount() : 0;
            deles.push_back(isqlComSubListas(f.MontaSQL(), QStringLiteral("select cast(aa.qtd as varchar(20)) as qtd, a.nome from "
                                                                          "agrotoxico a, anaxagro aa where a.cod = aa.agrotoxico and "
                                                                          "aa.resultado = ?")));
        }
        std::printf("\nresults report with pesticides (%d results, %d pages; median of %d runs, ms)\n", pocos, paginas, vezes);
        std::printf("  %-48s %9.1f\n", "isql-fb, main SELECT + one pesticide SELECT each", mediana(deles));
        std::printf("  %-48s %9.1f\n", "Imprimir to the laid-out document", mediana(nosso));
    }
    // Closed by hand before the return, which also removes the temporary directory holding the
    // database.
    dmConexao->SQLConexao.close();
    return 0;
}
