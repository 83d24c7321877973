// Generic lookup benchmark: a lookup over many rows (five columns), its time
// to show the first rows, to read the whole result and to filter while
// typing, and the process's peak memory, beside the same SELECT run by
// isql-fb (wall time and peak memory by /usr/bin/time -v).
//
//   bench_pesq_generica [rows] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using bench::mediana;
using bench::memoria;
using bench::zeraPico;

namespace {

// A value of -1 means no measurement; mb can stay so while ms is valid, when the report of time
// can't be read.
struct Isql {
    double ms = -1;
    double mb = -1;   // peak resident memory
};

// The SELECT through isql-fb under /usr/bin/time -v, its output read and
// thrown away.
Isql isql(const QString& banco, const QString& sql)
{
    Isql r;
    QTemporaryDir dir;
    // With -o the memory report goes to its own file and doesn't mix with the query output.
    const QString relatorio = dir.filePath(QStringLiteral("time.txt"));
    // Started before the process, so the start of isql-fb and its connection count too.
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/time"), {QStringLiteral("-v"), QStringLiteral("-o"), relatorio, QStringLiteral("isql-fb"),
                                              QStringLiteral("-user"), QStringLiteral("MASTER"), QStringLiteral("-q"), banco});
    if (!p.waitForStarted()) return r;
    p.write((sql + QStringLiteral(";\nexit;\n")).toUtf8());
    // Ends the input, so isql-fb can't wait for more commands.
    p.closeWriteChannel();
    qint64 bytes = 0;
    // Reading while the process runs keeps the result from piling up in QProcess, which would
    // inflate the memory of this very process. The second condition collects what is still
    // buffered after the exit; a wait that times out only goes round again.
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(1000);
        bytes += p.readAll().size();
    }
    p.waitForFinished(-1);
    // time passes on the exit code of the command it ran. A run without any output is also taken
    // as failed, and both fields stay at -1.
    if (p.exitCode() != 0 || bytes == 0) return r;
    r.ms = double(t.nsecsElapsed()) / 1e6;
    QFile f(relatorio);
    if (f.open(QIODevice::ReadOnly)) {
        // The figure follows the last colon of its line and is in kilobytes: 51200 becomes 50 MB.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.contains("Maximum resident set size")) r.mb = l.split(':').last().trimmed().toDouble() / 1024.0;
    }
    return r;
}

// Times are in milliseconds. All but fechamento come from the first of the two lookups in
// pesquisa.
struct Medida {
    double primeiras = 0;   // call -> first rows in the grid, painted
    double todas = 0;       // call -> whole result read
    double iniciais = 0;    // slowest keystroke, initials, whole result
    double qualquer = 0;    // slowest keystroke, any part, whole result
    double fechamento = 0;  // call -> return after an early choice
    double pico = 0;        // peak resident memory while the lookup was open (MB)
    int linhas = 0;
};

// Types the text one letter at a time ("p", "pa", "pac"...) and returns the slowest step, since a
// single long pause is what a user notices. Clearing the field beforehand is not timed.
double digitaLento(TfrmPesq_Generica& w, const QString& texto)
{
    double pior = 0;
    w.edtPesquisa->clear();
    for (int i = 1; i <= texto.size(); ++i) {
        QElapsedTimer t;
        t.start();
        w.edtPesquisa->setText(texto.left(i));   // one keystroke: the whole filter runs
        // repaint() paints at once, whereas update() would leave the painting for later and out of
        // the time.
        w.grdPesquisa->viewport()->repaint();
        pior = std::max(pior, double(t.nsecsElapsed()) / 1e6);
    }
    return pior;
}

// Opens the lookup twice: once to read and filter everything, once to leave at the first moment.
// The measuring happens in the AoExibir hook, which runs while Pesquisa is still in progress.
Medida pesquisa(const QString& sql)
{
    TfrmPesq_Generica* w = PesqGenerica();
    Medida m;
    QElapsedTimer t;
    // Holds m and t by reference, so it must not stay installed after this function returns; it is
    // replaced before the second lookup.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& f) {
        // Without a forced paint the time would stop before the rows are on the screen.
        f.grdPesquisa->viewport()->repaint();
        m.primeiras = double(t.nsecsElapsed()) / 1e6;
        while (!f.CargaCompleta()) QCoreApplication::processEvents();
        // The loop above keeps the event loop turning so the loading can go on; the filters below
        // therefore work on the complete result.
        m.todas = double(t.nsecsElapsed()) / 1e6;
        m.linhas = f.dscPesqGen->rowCount();
        f.chkIniciais->setChecked(true);
        // Matches the beginning of the generated names, while the text of the second filter occurs
        // only inside them, as in "PACIENTE 512 DE SOUZA".
        m.iniciais = digitaLento(f, QStringLiteral("paciente 12"));
        f.chkIniciais->setChecked(false);
        m.qualquer = digitaLento(f, QStringLiteral("12 de s"));
        // Read after both filters and before closing, so the peak covers loading and filtering.
        m.pico = memoria("VmHWM:");
        f.close();
    };
    w->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    w->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    w->AdicionaColuna(QStringLiteral("UF"), QStringLiteral("UF"), QStringLiteral("C"), 35);
    w->AdicionaColuna(QStringLiteral("NASC"), QStringLiteral("Nascimento"), QStringLiteral("C"), 80);
    w->AdicionaColuna(QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("D"), 80);
    // Resetting the peak here leaves out whatever earlier runs reached. The timer starts after the
    // columns are set up, so that work is not counted.
    zeraPico();
    t.start();
    w->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"), sql, false);

    // A user who picks the first row at once.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& f) { f.btnOKClick(); };
    // The columns are given again for the second lookup, only two this time, though the SELECT
    // still returns five.
    w->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    w->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    t.start();
    w->Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("COD"), QStringLiteral("NOME"), sql, false);
    // Includes whatever the window needs to abandon the rest of the result; waiting for all rows
    // would show up here.
    m.fechamento = double(t.nsecsElapsed()) / 1e6;
    TfrmPesq_Generica::AoExibir = nullptr;
    return m;
}

// Each round runs isql-fb and then the lookup, so a slow spell of the machine touches both sides.
// Memory before the scenario is read once, ahead of the first round.
void cenario(const char* nome, const QString& banco, const QString& sql, int vezes)
{
    std::vector<double> is, ism, pr, to, in, qu, fe, pi;
    int linhas = 0;
    const double antes = memoria("VmRSS:");
    for (int i = 0; i < vezes; ++i) {
        const Isql r = isql(banco, sql);
        is.push_back(r.ms);
        ism.push_back(r.mb);
        const Medida m = pesquisa(sql);
        pi.push_back(m.pico);
        pr.push_back(m.primeiras);
        to.push_back(m.todas);
        in.push_back(m.iniciais);
        qu.push_back(m.qualquer);
        fe.push_back(m.fechamento);
        linhas = m.linhas;
    }
    // Denominator of the ratios below: 0.50x means the lookup took half the time of isql-fb.
    const double base = mediana(is);
    std::printf("\n%s (%d rows; median of %d runs, ms)\n", nome, linhas, vezes);
    std::printf("  %-44s %9.1f\n", "isql-fb, same SELECT (start to end)", base);
    std::printf("  %-44s %9.1f MB\n", "isql-fb, peak resident memory", mediana(ism));
    std::printf("  %-44s %9.1f MB (first run %.1f)\n", "lookup: process peak while open", mediana(pi), pi.front());
    std::printf("  %-44s %9.1f MB\n", "process before the scenario", antes);
    std::printf("  %-44s %9.1f   %.2fx isql\n", "lookup: first rows shown", mediana(pr), mediana(pr) / base);
    std::printf("  %-44s %9.1f   %.2fx isql\n", "lookup: whole result read", mediana(to), mediana(to) / base);
    std::printf("  %-44s %9.1f\n", "lookup: early choice, call to return", mediana(fe));
    std::printf("  %-44s %9.1f\n", "filter keystroke, initials (slowest)", mediana(in));
    std::printf("  %-44s %9.1f\n", "filter keystroke, any part (slowest)", mediana(qu));
}

} // namespace

// Fills a table of its own and runs three scenarios on the same rows. Their order counts, because
// the index is created between the first and the second.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    // The file sits in the temporary directory, so it vanishes with it at the end of main.
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    {
        DbConnection db;
        DbConnectParams p;
        p.database = banco;
        p.user = QStringLiteral("MASTER");
        db.create(p);
        db.execute(QStringLiteral("CREATE TABLE PAC_PESQ (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
                                  "UF CHAR(2), NASC DATE, VALOR NUMERIC(15, 2))"));
        auto tr = db.startTransaction();
        DbStatement fill(*tr, QStringLiteral(
                             "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                             "INSERT INTO PAC_PESQ VALUES (:I, 'PACIENTE ' || MOD(:I * 7919, %1) || "
                             "IIF(MOD(:I, 3) = 0, ' DE SOUZA', ' DA SILVA'), IIF(MOD(:I, 2) = 0, 'SC', 'RS'), "
                             "DATEADD(MOD(:I * 37, 30000) DAY TO DATE '1930-01-01'), MOD(:I * 131, 100000) / 100.0); I = I + 1; END END")
                             .arg(linhas),
                         false);
        fill.execute();
        // The lookup and isql-fb use other connections, which see only committed rows.
        tr->commit();
    }
    new TdmGeral;
    new TdmConexao;
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    dmConexao->SQLConexao.open(p);

    const QString sql = QStringLiteral("SELECT COD, NOME, UF, NASC, VALOR FROM PAC_PESQ ORDER BY NOME");
    std::printf("rows: %d\n", linhas);
    // Has to run while NOME has no index, or the engine could skip the sort this case is about.
    cenario("ORDER BY NOME, no index (the engine sorts first)", banco, sql, vezes);
    dmConexao->SQLConexao.execute(QStringLiteral("CREATE INDEX IX_PAC_PESQ_NOME ON PAC_PESQ (NOME)"));
    cenario("ORDER BY NOME, index on NOME (rows come at once)", banco, sql, vezes);
    cenario("no ORDER BY (the lookup sorts by the filter column)", banco,
            QStringLiteral("SELECT COD, NOME, UF, NASC, VALOR FROM PAC_PESQ"), vezes);
    // The window goes while the connection and QApplication still exist; a widget must not outlive
    // the application object.
    delete frmPesq_Generica;
    dmConexao->SQLConexao.close();
    return 0;
}
