// Consultation benchmark: many synthetic FAAs, each with its consultation,
// and a day of FAAs still waiting: the consultation window's list of every
// consultation (the codes in code order and the consultation shown, read by
// its code) with its moves, the list as the window read it before (every
// column of every row) and the search of receptions without consultation,
// beside isql-fb running the same SELECTs. Without arguments it runs at
// 250,000 and 1,000,000 consultations, each in a process of its own.
//
//   bench_consulta [consultations] [runs]
#include "BenchUtil.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "ListaChaves.h"
#include "ScriptEngine.h"
#include "UConsultaMedica.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesqRecepcoes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace bench;

namespace {

// isql-fb from start to end, memos written out, its output read and dropped.
double tempoIsql(const QString& banco, const QString& sql)
{
    // isql-fb runs a statement once it meets the terminator, which is added here, so callers pass
    // the SELECT without a semicolon.
    return isql(banco, QStringLiteral("SET BLOB ALL;\n") + sql + QLatin1Char(';'));
}

// Runs the two sides in turn, so that a change in the machine's load or the file cache touches
// both, and prints the median of each. nosso does the work and returns its row count; the count of
// the last run is the one shown. vezes must be at least 1, or there is nothing to take a median
// of.
void compara(const char* nome, const QString& banco, const QString& sqlIsql, int vezes,
             const std::function<int()>& nosso)
{
    std::vector<double> a, b;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        linhas = nosso();
        // Taken in nanoseconds and divided, to keep the fractions of a millisecond.
        a.push_back(double(t.nsecsElapsed()) / 1e6);
        b.push_back(tempoIsql(banco, sqlIsql));
    }
    std::printf("\n%s (%d rows; median of %d runs, ms)\n", nome, linhas, vezes);
    std::printf("  %-40s %9.1f\n", "isql-fb, same SELECT (start to end)", mediana(b));
    std::printf("  %-40s %9.1f\n", "ours", mediana(a));
}

} // namespace

int main(int argc, char** argv)
{
    // A result of 0 or more means the sizes were already run in child processes and is the exit
    // code; a negative one means this process does the measuring. It comes first so that the
    // parent builds no application or database, and one size's memory cannot show in the peak of
    // another.
    if (const int rc = emCadaTamanho(argc, argv, {{"250000"}, {"1000000"}}); rc >= 0) return rc;
    // A platform already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int consultas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // 250,000 consultations give 25,000 patients; small runs still get 1000.
    const int pacientes = std::max(1000, consultas / 10);
    const int semConsulta = 300;   // today's FAAs still waiting

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        // Without forced writes the fill does not wait for the disk at each page. This applies to
        // the fill alone: the setting is turned back on before anything is measured.
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        QElapsedTimer t;
        t.start();
        auto tr = db.startTransaction();
        DbStatement pac(*tr,
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES) VALUES (:I, "
                                       "'PACIENTE ' || :I, IIF(MOD(:I, 2) = 0, 'F', 'M')); I = I + 1; END END")
                            .arg(pacientes),
                        false);
        pac.execute();
        // The FAAs below use professionals MOD(I, 300) + 1, that is 1 to 300, so this count and
        // that divisor belong together.
        DbStatement med(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                                            "INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (:I, 'PROFISSIONAL ' || :I); "
                                            "I = I + 1; END END"),
                        false);
        med.execute();
        // Two years of FAAs, each with its consultation; then today's FAAs without one.
        DbStatement faa(*tr,
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO, COD_LOCAL_ATEND) "
                                       "VALUES (:I, MOD(:I * 7919, %2) + 1, DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), "
                                       "MOD(:I, 20) + 1, MOD(:I, 300) + 1, 'CONSULTA', IIF(:I <= %3, 'S', 'N'), 1); "
                                       "IF (:I <= %3) THEN INSERT INTO CONSULTANOVO (COD, CODREP, PRONT, INICIO) VALUES "
                                       "(:I, :I, 'Paciente relata dor ha ' || MOD(:I, 9) || ' dias. Conduta: repouso.', "
                                       "CURRENT_TIMESTAMP); I = I + 1; END END")
                            .arg(consultas + semConsulta)
                            .arg(pacientes)
                            .arg(consultas),
                        false);
        // FAA and consultation share the same code, which lets the window be sent to a known code
        // later. With 25,000 patients, FAA 1 gets patient 7920, yesterday's date, unit 2 and
        // professional 2. Codes above the number of consultations get 'N' and no consultation.
        faa.execute();
        // The loop spread these FAAs over dates and professionals too. Moving them to today and
        // professional 1 makes the reception search at the end return exactly these 300.
        DbStatement hoje(*tr, QStringLiteral("UPDATE ATENDNOVO SET DATA = CURRENT_DATE, MED = 1 WHERE COD > %1").arg(consultas),
                         false);
        hoje.execute();
        tr->commit();
        // Comes after the commit, when the filled tables can be seen by other transactions.
        atualizaEstatisticas(db);
        db.close();
        std::printf("consultations: %d, FAAs waiting today: %d, patients: %d (filled in %.1f s)\n", consultas,
                    semConsulta, pacientes, double(t.elapsed()) / 1000.0);
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    // Nobody is there to answer a dialog, so an unexpected message goes to the output.
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept here: the code below reaches both modules through the globals
    // dmGeral and dmConexao, and they live until the process ends.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    // No login runs in the bench, so the user, date and unit of the session are set by hand before
    // a window is created.
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");

    // The window's list with "all consultations": the codes in code order,
    // the first consultation read whole; then the last one, and one by code.
    const QString chaves = QStringLiteral("select cod from consultanovo  order by cod");
    const QString linha = QStringLiteral("select * from consultanovo where cod = %1");
    std::printf("\nprocess before the window: %.1f MB resident\n", memoria("VmRSS"));
    {
        std::vector<double> abre, ultima, codigo, picos;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            // Resets the peak before the window exists, so that each run reports its own.
            zeraPico();
            {
                // A new window for each run; the inner block destroys it before the next one
                // starts.
                TfrmConsultaMedica f;
                f.MostraTodas = true;
                QElapsedTimer t;
                t.start();
                f.ReabreConsultas();
                abre.push_back(ms(t));
                t.restart();
                // Moving and reading the row are timed together, as both are needed before the
                // last consultation can be shown.
                f.ListaConsultas()->Last();
                f.ListaConsultas()->CarregaLinha();
                ultima.push_back(ms(t));
                t.restart();
                // A different code in each run, 125000, 125001 and 125002 at 250,000, so a row
                // just read is not measured again. The isql-fb loop below asks for the same codes.
                f.ListaConsultas()->Locate(qint64(consultas / 2 + i));
                f.ListaConsultas()->CarregaLinha();
                codigo.push_back(ms(t));
                linhas = f.ListaConsultas()->RecordCount();
                // The list holds codes, and the consultation's data set should hold just the one
                // shown. Any other count would mean that more was read than the timings are meant
                // to cover.
                if (f.cdsConsulta->RecordCount() != 1) std::printf("  [the window holds %d rows]\n", f.cdsConsulta->RecordCount());
                // Read while the window is still open and holds its list.
                picos.push_back(memoria("VmHWM"));
            }
        }
        std::vector<double> isqlChaves, isqlLinha;
        for (int i = 0; i < vezes; ++i) {
            isqlChaves.push_back(tempoIsql(banco, chaves));
            isqlLinha.push_back(tempoIsql(banco, linha.arg(consultas / 2 + i)));
        }
        std::printf("\nconsultation window, all consultations (%d in the list; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-52s %9.1f\n", "isql-fb, the codes SELECT (start to end)", mediana(isqlChaves));
        std::printf("  %-52s %9.1f\n", "isql-fb, one consultation by code (start to end)", mediana(isqlLinha));
        std::printf("  %-52s %9.1f\n", "ours: list read, first consultation read", mediana(abre));
        std::printf("  %-52s %9.1f\n", "ours: to the last one", mediana(ultima));
        std::printf("  %-52s %9.1f\n", "ours: to a code", mediana(codigo));
        // The first run's peak is the main figure. Later runs may include memory the process kept
        // from earlier ones, so they are listed in brackets.
        std::printf("  %-52s %9.1f MB (each run:", "process peak while the window works", picos.front());
        for (double pico : picos) std::printf(" %.1f", pico);
        std::printf(")\n");
        // This call does not pass through tempoIsql, so it brings its own semicolon.
        std::printf("  %-52s %9.1f MB\n", "isql-fb peak, the codes SELECT", isqlPicoMb(banco, chaves + QLatin1Char(';')));
    }
    // The list as the window read it before: every column of every row.
    leituraDeTudo(dmConexao->SQLConexao, QStringLiteral("select * from consultanovo  order by cod"),
                  "the list as read before, every column of every row", "isql-fb, same SELECT (start to end)",
                  [&](const QString& sql) { return tempoIsql(banco, sql); });
    // The reception search of professional 1 over the last 30 days.
    const QString recepcoes = QStringLiteral(
        "select a.cod nrofaa, a.data, c.cod nrocons, a.pac, p.nome_pacientes nomepac, a.med codmed, f.nome, a.mot "
        "from atendnovo a join pacientes p on p.codi_pacientes = a.pac "
        "left join funcionarios f on f.cod = a.med left join consultanovo c on c.codrep = a.cod where "
        "a.data > %1 and a.med = %2 and a.finalizado = 'N' order by a.data desc, a.cod");
    // The SELECT compares with >, so the day exactly 30 days ago is left out.
    const QDate desde = QDate::currentDate().addDays(-30);
    // Both sides use one text with two places to fill: isql-fb gets the quoted date and the
    // professional as literals, the window gets question marks and the same values as parameters.
    compara("receptions without consultation, 30 days, professional 1", banco,
            recepcoes.arg(QLatin1Char('\'') + desde.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''),
                          QStringLiteral("1")),
            vezes, [&] {
                // Creating and destroying the window is part of the time on our side.
                TfrmPesqRecepcoes f;
                f.CarregaRecepcoes(QStringLiteral("NroFAA"), QStringLiteral("NomePac"),
                                   recepcoes.arg(QStringLiteral("?"), QStringLiteral("?")), {desde, 1});
                return f.LinhasVisiveis();
            });
    // The data module is not destroyed, so the connection is closed here, before the temporary
    // directory that holds the database is removed on return.
    dmConexao->SQLConexao.close();
    return 0;
}
