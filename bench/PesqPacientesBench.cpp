// Patient search benchmark: many synthetic patients; the search with an
// empty name, with a common initial, in CPF order, by a whole and a part of
// a card and a CPF, by a birth year, from a birth date on and with no date:
// time to show the first rows, to read the whole result with its count, and
// peak memory, beside isql-fb running the same SELECT; and the full
// register's opening.
//
//   bench_pesq_pacientes [patients] [runs] [abertura]
//   BENCH_KEEP=1 keeps the database (its folder is printed); BENCH_BANCO=<file>
//   runs on such a kept database without filling it again.
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPaciente.h"
#include "UPesquisaPacientes.h"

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
#include <functional>
#include <vector>

using bench::comValores;
using bench::mediana;
using bench::memoria;
using bench::zeraPico;

namespace {

// Outcome of one isql-fb run. Both fields start at -1, and a run that fails keeps them so; cenario
// takes a negative ms as the sign of failure and leaves that run out of its medians.
struct Isql {
    double ms = -1;
    double mb = -1;
};

// Runs the SELECT in isql-fb as a child of /usr/bin/time -v and gives back the time from start to
// exit with the peak memory of the process. The time therefore includes starting isql-fb,
// connecting and printing the rows, not just the query. The sql must come without a final
// semicolon, since one is added here.
Isql isql(const QString& banco, const QString& sql)
{
    Isql r;
    QTemporaryDir dir;
    const QString relatorio = dir.filePath(QStringLiteral("time.txt"));
    QElapsedTimer t;
    t.start();
    QProcess p;
    // With -o the report of time goes to its own file, so it never mixes with the output read from
    // the pipe.
    p.start(QStringLiteral("/usr/bin/time"), {QStringLiteral("-v"), QStringLiteral("-o"), relatorio, QStringLiteral("isql-fb"),
                                              QStringLiteral("-user"), QStringLiteral("MASTER"), QStringLiteral("-q"), banco});
    if (!p.waitForStarted()) return r;
    p.write((sql + QStringLiteral(";\nexit;\n")).toUtf8());
    // Closing the input gives isql-fb an end of file after the buffered text is written, so it
    // cannot sit waiting for more commands.
    p.closeWriteChannel();
    qint64 bytes = 0;
    // The output has to be drained while the process runs: a full pipe would block isql-fb and the
    // wait would never end. The second condition picks up what is still buffered after it exits.
    // The 1000 ms is a ceiling, as the wait returns as soon as data arrives.
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(1000);
        bytes += p.readAll().size();
    }
    p.waitForFinished(-1);
    // An empty result prints nothing: only a failure of isql-fb has no time.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return r;
    (void)bytes;
    // The clock is read before the report file is opened, so parsing it is not part of the time.
    r.ms = double(t.nsecsElapsed()) / 1e6;
    QFile f(relatorio);
    if (f.open(QIODevice::ReadOnly)) {
        // The report gives this figure in kilobytes after the last colon of its line: 51200
        // becomes 50.0 MB.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.contains("Maximum resident set size")) r.mb = l.split(':').last().trimmed().toDouble() / 1024.0;
    }
    return r;
}

// Figures of one search run. Both times are in ms and count from the same start, so todas includes
// primeiras; sql is the search's own statement with its values written in.
struct Medida {
    double primeiras = 0;
    double todas = 0;
    double pico = 0;
    int linhas = 0;
    QString sql;
};

using Prepara = std::function<void(TfrmPesquisaPacientes&)>;

// Drives the real search window through one run. The work is done in the AoExibir hook, installed
// before Pesquisa is called: it fills the window, times the search and closes the window, which
// hands control back here with m filled.
Medida pesquisa(const Prepara& prepara)
{
    TfrmPesquisaPacientes* w = PesquisaPacientes();
    Medida m;
    TfrmPesquisaPacientes::AoExibir = [&](TfrmPesquisaPacientes& f) {
        prepara(f);
        QVariantList valores;
        // The statement is taken after prepara has set the fields and before the clock starts, so
        // it matches what the button is about to run and building it costs no measured time. The
        // values are then written into the text because isql-fb receives it as a plain script.
        f.MontaSQL(m.sql, valores);
        m.sql = comValores(m.sql, valores);
        // Reset after the setup, so the VmHWM read below speaks of this search and not of an
        // earlier, larger one.
        zeraPico();
        QElapsedTimer t;
        t.start();
        f.btnConsultarClick();
        // repaint paints at once, where update would merely queue it; without it the first figure
        // could end before the rows were drawn.
        f.grdPesqPac->viewport()->repaint();
        m.primeiras = double(t.nsecsElapsed()) / 1e6;
        while (!f.CargaCompleta()) QCoreApplication::processEvents();
        m.todas = double(t.nsecsElapsed()) / 1e6;
        // Read once the load is complete, so it is the size of the whole result.
        m.linhas = f.dsPesqPac->rowCount();
        m.pico = memoria("VmHWM:");
        f.close();
    };
    QString codigo;
    w->Pesquisa(codigo);
    // The hook is static and holds references to m and prepara, which end with this call; left in
    // place, it would point at dead objects the next time the window is shown.
    TfrmPesquisaPacientes::AoExibir = nullptr;
    return m;
}

// Measures one scenario vezes times and prints the medians. In each turn the search goes first,
// because it yields the statement that isql-fb then runs.
void cenario(const char* nome, const QString& banco, const Prepara& prepara, int vezes)
{
    std::vector<double> is, ism, pr, to, pi;
    int linhas = 0;
    QString sql;
    // Resident memory before the first run, printed beside the peak to show how much of it was
    // there already. It includes what earlier scenarios left resident.
    const double antes = memoria("VmRSS:");
    for (int i = 0; i < vezes; ++i) {
        const Medida m = pesquisa(prepara);
        const Isql r = isql(banco, m.sql);
        is.push_back(r.ms);
        ism.push_back(r.mb);
        pi.push_back(m.pico);
        pr.push_back(m.primeiras);
        to.push_back(m.todas);
        linhas = m.linhas;
        sql = m.sql;
    }
    // A failed isql-fb run has no time: its figures and ratios say so
    // instead of counting it.
    std::vector<double> isOk, ismOk;
    // Both lists are filtered by the same test, so a time and its memory stay paired. With times
    // 120, -1 and 130, the median is taken over 120 and 130.
    for (size_t i = 0; i < is.size(); ++i)
        if (is[i] >= 0) {
            isOk.push_back(is[i]);
            ismOk.push_back(ism[i]);
        }
    // -1 here means that no isql-fb run worked, and the lines below test for it before printing a
    // time or a ratio.
    const double base = isOk.empty() ? -1 : mediana(isOk);
    std::printf("\n%s (%d rows; median of %d runs, ms)\n  %s\n", nome, linhas, vezes, qPrintable(sql));
    {
        // The inner block ends the read transaction before the next scenario starts. The plan is
        // asked for the text with its literals, the same text isql-fb ran, and simplified puts it
        // on one line.
        auto tr = dmConexao->SQLConexao.startReadTransaction();
        std::printf("  %s\n", qPrintable(DbStatement(*tr, sql).plan().simplified()));
    }
    // Ratio to the isql-fb median: 150 ms against 100 ms prints 1.50x isql. The test also keeps a
    // zero base out of the division.
    auto razao = [&](double v) {
        return base > 0 ? QStringLiteral("%1x isql").arg(v / base, 0, 'f', 2) : QStringLiteral("(isql-fb failed)");
    };
    if (base >= 0) {
        std::printf("  %-44s %9.1f\n", "isql-fb, same SELECT (start to end)", base);
        std::printf("  %-44s %9.1f MB\n", "isql-fb, peak resident memory", mediana(ismOk));
    } else {
        std::printf("  %-44s %9s\n", "isql-fb, same SELECT (start to end)", "failed");
    }
    std::printf("  %-44s %9.1f   %s\n", "search: first rows shown", mediana(pr), qPrintable(razao(mediana(pr))));
    std::printf("  %-44s %9.1f   %s\n", "search: whole result read, counted", mediana(to), qPrintable(razao(mediana(to))));
    std::printf("  %-44s %9.1f MB (before: %.1f)\n", "search: process peak while reading", mediana(pi), antes);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is built, which is when Qt picks its platform. A value
    // given by the caller wins, so the windows can still be watched.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Also used with a kept database, where it is not read back from the table: the whole card and
    // whole CPF scenarios derive their patient from it, so it should not exceed the number that
    // database was filled with.
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    // BENCH_BANCO names a database an earlier run kept (BENCH_KEEP=1): its
    // patients are used again and only the scripts it lacks are applied.
    QTemporaryDir dir;
    const QString guardado = qEnvironmentVariable("BENCH_BANCO");
    const QString banco = guardado.isEmpty() ? bench::arquivoBanco(dir) : guardado;
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    // The connection lives in this branch alone and is gone before the application opens its own.
    if (!guardado.isEmpty()) {
        DbConnection db;
        db.open(p);
        ScriptEngine e(db);
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        std::printf("patients: %s (kept database)\n",
                    qPrintable(db.selectValue(QStringLiteral("select count(*) from pacientes")).toString()));
    } else {
        // Filled as a restore would: forced writes off and the secondary
        // indexes of the patients built once at the end.
        DbConnectParams enchendo = p;
        // Set on a copy, so p keeps the normal settings for the measured connection.
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.create(enchendo);
        ScriptEngine e(db);
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        // Listed before they are switched off, so that the same list can switch them on again
        // after the fill.
        const QStringList indices = bench::indicesSecundarios(db, {QStringLiteral("PACIENTES")});
        QElapsedTimer t;
        t.start();
        bench::ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        DbStatement bairros(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
                                                "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I); "
                                                "I = I + 1; END END"),
                            false);
        // Codes 1 to 50 are the ones the patients point to with MOD(:I, 50) + 1, so this goes
        // before them.
        bairros.execute();
        // Names from a few first names and surnames; one in ten inactive.
        DbStatement fill(
            *tr,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NPAI_PACIENTES, NASC_PACIENTES, "
                "SEXO_PACIENTES, ATIVO, CPF, NSUS, CODI_BAIRROS, FONE_PACIENTES, FONE2, RGID_PACIENTES, MATRIC) VALUES (:I, "
                "DECODE(MOD(:I * 7, 10), 0, 'MARIA', 1, 'JOSE', 2, 'ANA', 3, 'JOAO', 4, 'MARCOS', 5, 'PAULA', 6, 'CARLOS', "
                "7, 'LUCIA', 8, 'PEDRO', 'MARTA') || ' ' || DECODE(MOD(:I * 13, 7), 0, 'SILVA', 1, 'SOUZA', 2, 'OLIVEIRA', "
                "3, 'SANTOS', 4, 'LIMA', 5, 'PEREIRA', 'COSTA') || ' ' || MOD(:I * 7919, %1), "
                "'MAE ' || MOD(:I * 31, %1), 'PAI ' || MOD(:I * 17, %1), DATEADD(MOD(:I * 37, 32000) DAY TO DATE '1930-01-01'), "
                "IIF(MOD(:I, 2) = 0, 'F', 'M'), IIF(MOD(:I, 10) = 0, 'N', 'S'), LPAD(MOD(:I * 104729, 99999999999), 11, '0'), "
                "'7' || LPAD(:I, 14, '0'), MOD(:I, 50) + 1, '4933' || LPAD(MOD(:I, 10000), 4, '0'), "
                "'4999' || LPAD(MOD(:I * 3, 100000), 5, '0'), LPAD(:I, 9, '0'), 'PR' || :I); I = I + 1; END END")
                .arg(linhas),
            false);
        fill.execute();
        tr->commit();
        // After the commit, so the rebuild covers the new rows and does not meet an open
        // transaction on the same table.
        bench::ativaIndices(db, indices, true);
        // Some indexes date from when the tables were empty; fresh statistics let the optimizer
        // choose plans for the filled ones.
        bench::atualizaEstatisticas(db);
        std::printf("patients: %d (filled in %.1f s)\n", linhas, double(t.elapsed()) / 1000.0);
    }
    // The fill ran with forced writes off; a new database gets them back before it is measured.
    if (guardado.isEmpty()) bench::religaForcedWrites(banco);
    // Messages are printed, never waited for.
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // Neither pointer is kept: both objects are reached through dmGeral and dmConexao from here
    // on. The dialog backend is already set, so a message shown while they are built is printed
    // too.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);

    // A third argument "abertura" measures only the full register's opening.
    const bool soAbertura = argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("abertura");
    if (!soAbertura) {
    cenario("empty name, status Ativo, by name", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpNome);
        f.edtValor->clear();
    }, vezes);
    // The fill gives MARIA, MARCOS and MARTA to three patients in ten, but the MARIAs are all
    // inactive, so a search of active patients finds two in ten.
    cenario("common initial \"MA\", Iniciais Nome ticked", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpNome);
        f.chkIniciais->setChecked(true);
        f.edtValor->setText(QStringLiteral("MA"));
    }, vezes);
    cenario("CPF order, nothing typed, status Todos", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineStatus(TfrmPesquisaPacientes::stTodos);
        f.DefineTipo(TfrmPesquisaPacientes::tpCPF);
    }, vezes);
    // The card and the CPF of the patient in the middle of the register.
    const qint64 meio = std::max(1, linhas / 2) + 1;   // an active one (one in ten is not)
    // Repeats the card formula of the fill and must change with it. For 500000 patients meio is
    // 250001 and the card 700000000250001.
    const QString cns = QStringLiteral("7") + QString::number(meio).rightJustified(14, QLatin1Char('0'));
    // The CPF formula of the fill. 250001 * 104729 is 26182354729, beyond 32 bits, hence the
    // qint64 of meio.
    const QString cpf = QString::number((meio * 104729) % 99999999999LL).rightJustified(11, QLatin1Char('0'));
    cenario("whole CNS (15 digits), Cartão do SUS", banco, [&](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpCartaoSUS);
        f.edtValor->setText(cns);
    }, vezes);
    // In a register of 500000 these digits occur in the cards of patients 1234, 12340 to 12349 and
    // 123400 to 123499.
    cenario("part of a CNS \"0001234\", Cartão do SUS", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpCartaoSUS);
        f.edtValor->setText(QStringLiteral("0001234"));
    }, vezes);
    cenario("whole CPF (11 digits)", banco, [&](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpCPF);
        // CPF and dates are typed in edtMascara, names and cards in edtValor.
        f.edtMascara->setText(cpf);
    }, vezes);
    cenario("part of a CPF \"123456\"", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpCPF);
        f.edtMascara->setText(QStringLiteral("123456"));
    }, vezes);
    // Birth dates are spread evenly over 32000 days from 1930, so the 366 days of 1980 hold about
    // 5,700 of 500000 patients.
    cenario("birth date, one year (01/01/1980 to 31/12/1980)", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpNascimento);
        f.edtMascara->setText(QStringLiteral("01011980"));
        f.MskDataFinal->setText(QStringLiteral("31121980"));
    }, vezes);
    // From 2010 on there are 2780 of the 32000 days, about 43,000 of 500000 patients.
    cenario("birth date from 01/01/2010 on, no final date", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpNascimento);
        f.edtMascara->setText(QStringLiteral("01012010"));
    }, vezes);
    cenario("birth date, no date typed (everyone by birth date, name)", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpNascimento);
    }, vezes);
    cenario("card with no patient (no rows)", banco, [](TfrmPesquisaPacientes& f) {
        f.DefineTipo(TfrmPesquisaPacientes::tpCartaoSUS);
        // Filled cards start with 7, so this one matches nobody and the scenario times an empty
        // result.
        f.edtValor->setText(QStringLiteral("999999999999999"));
    }, vezes);

    }
    // The full register's opening: the navigation list of every code and a new patient.
    {
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        std::vector<double> ab;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            // A new form for each run, so building it is measured along with showing it; hiding
            // and deleting it fall outside the time.
            auto* f = new TfrmPaciente;
            f->FormStyle = TfrmCustomBase::fsNormal;
            f->show();
            // Handles the events that show leaves queued, so they count as part of the opening.
            QCoreApplication::processEvents();
            ab.push_back(double(t.nsecsElapsed()) / 1e6);
            f->hide();
            delete f;
        }
        std::printf("\nfull register opening (median of %d, ms)  %9.1f\n", vezes, mediana(ab));
        // Its largest part: the navigation list of every code, read alone.
        std::vector<double> nav;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            // Declared inside the loop so that no run finds rows already loaded by the one before.
            TClientDataSet lista(nullptr, QStringLiteral("cdsNavegacao"));
            lista.SetConnection(&dmConexao->SQLConexao);
            lista.CommandText = QStringLiteral("Select codi_pacientes from pacientes order by codi_pacientes");
            lista.Open();
            nav.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("  navigation list of every code read alone     %9.1f\n", mediana(nav));
    }
    // The search window goes before the connection it reads from is closed.
    delete PesquisaPacientes();
    dmConexao->SQLConexao.close();
    return 0;
}
