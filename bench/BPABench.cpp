// BPA exports on a month of production: the consolidated and the individual
// "Calcular" and "Exportar" for every unit, beside isql-fb reading the same
// rows with the export's query.
//
//   bench_bpa [procedure lines] [runs]
//
// The lines (default 1,000,000) are one competence over 50 units: nine in ten
// are FAA procedures (a third of the procedures individual, a third
// consolidated, a third both), the rest BPA typed per professional. The
// patients (one per ten lines) have streets and neighbourhoods.
//
//   BENCH_KEEP=1 keeps the database (its folder is printed).
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExp_BPAConsolidado.h"
#include "UExp_BPAIndividual.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// Names are padded to 58 columns so that the figures line up. Used for milliseconds and for
// megabytes alike.
void linha(const char* nome, double valor) { std::printf("  %-58s %9.1f\n", nome, valor); }

// Measures one export window. W is the window's class, and sql is a callable that returns the
// export's query for a given window and appends its bound values to params. Each run uses a new
// window, so nothing calculated in one run is left for the next. The printed line and byte counts
// are those of the last run, while the peak is the highest of the runs.
template <class W, class Sql>
void mede(const char* titulo, const QString& banco, const QString& pasta, int vezes, Sql sql)
{
    std::vector<double> calc, exp, deles;
    qint64 linhas = 0, bytes = 0;
    double pico = 0;
    for (int i = 0; i < vezes; ++i) {
        // Resetting the peak before the window exists keeps the fill and earlier runs out of this
        // run's VmHWM.
        zeraPico();
        W w;
        w.show();
        // Matches the competence 202611 written by the fill. Another month here would find none of
        // the filled lines.
        w.edtCompet->setText(QStringLiteral("11/2026"));
        w.edtUPSResp->setText(QStringLiteral("1"));
        // Called directly, because setText moves no focus and so causes no exit from the field.
        w.edtUPSRespExit();
        // The queries built in main list the same units 1 to 50. Change both together, or isql-fb
        // reads other rows than the window.
        w.edtGeraUPS->setText(QStringLiteral("1-50"));
        QElapsedTimer t;
        t.start();
        w.btnCalcularClick();
        calc.push_back(ms(t));
        linhas = w.NumeroLinhas();
        // Each run writes a file of its own, PA0.NOV, PA1.NOV and so on, so no run overwrites an
        // earlier one. The restart below leaves this preparation out of the export's time.
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("PA%1.NOV").arg(i));
        w.edtArquivo->setText(arquivo);
        t.restart();
        w.btnExportarClick();
        exp.push_back(ms(t));
        bytes = QFileInfo(arquivo).size();
        pico = std::max(pico, memoria("VmHWM"));
        QVariantList params;
        // comValores takes params by reference and reads it only once it runs. By then sql has
        // filled the list, although both are arguments of the same call.
        const QString texto = comValores(sql(w, params), params);
        deles.push_back(isql(banco, QStringLiteral("SET HEADING OFF;\n") + texto + QLatin1Char(';')));
    }
    std::printf("\n%s (%lld file lines, %lld bytes; median of %d runs, ms)\n", titulo, linhas, bytes, vezes);
    linha("isql-fb, the export's query", mediana(deles));
    linha("Calcular", mediana(calc));
    linha("Exportar", mediana(exp));
    linha("peak memory of the process (MB)", pico);
    // Each run beside its own isql-fb read: the goal holds in every run.
    for (size_t i = 0; i < calc.size(); ++i) {
        const double nosso = calc[i] + exp[i];
        // isql gives -1 when it fails, and a ratio against that would mean nothing. Otherwise, 800
        // ms plus 400 ms against 1000 ms prints 1.20x.
        if (deles[i] > 0)
            std::printf("  run %zu: Calcular + Exportar %9.1f, isql-fb %9.1f: %.2fx isql\n", i + 1, nosso, deles[i],
                        nosso / deles[i]);
        else
            std::printf("  run %zu: Calcular + Exportar %9.1f, isql-fb failed\n", i + 1, nosso);
    }
}

} // namespace

// Fills the database with secondary indexes off, turns them back on, and then measures both
// exports over the same rows. The filling connection is closed before the data modules open
// theirs, and forced writes are restored in between.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    // Sets the locale that default-constructed QLocale objects use, before any window is created.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // Dividing first keeps the product within int and rounds down to tens. With 25 lines, 18 are
    // FAA and the remaining 7 typed, so the two parts always add up to the total.
    const int faas = total / 10 * 9;
    // Small runs still get 1000 patients: 5000 lines would otherwise give only 500.
    const int pacientes = std::max(1000, total / 10);

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        // The file is created with forced writes already off, and this one connection runs the
        // scripts and then the fill.
        db.create(enchendo);
        ScriptEngine e(db);
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        // The names are collected once, because the same list is needed again to reactivate the
        // indexes after the fill.
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("ATENDNOVO"), QStringLiteral("ATPROCEDNOVO"), QStringLiteral("PACIENTES"), QStringLiteral("BPADET")});
        QElapsedTimer t;
        t.start();
        // While inactive, these indexes are not maintained for each inserted row. Indexes behind
        // keys are not in the list and stay active.
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        bloco(*tr, QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I);"), 100);
        bloco(*tr, QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS, COD_TIPO) VALUES (:I, 'RUA ' || :I, '81');"), 1000);
        // Streets, neighbourhoods and birth dates are derived from the counter and stay within the
        // 1000 streets and 100 neighbourhoods just inserted. Patient 1 is born 37 days before
        // 2025-01-01, and the spread is just under 30000 days, about 82 years.
        bloco(*tr,
              QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES, NSUS, "
                             "CODI_CIDADES, RACA, CEPE_PACIENTES, CODI_RUAS, NUME_PACIENTES, CODI_BAIRROS, FONE_PACIENTES) "
                             "VALUES (:I, 'PACIENTE ' || :I, IIF(MOD(:I, 2) = 0, 'F', 'M'), "
                             "DATEADD(-MOD(:I * 37, 30000) DAY TO DATE '2025-01-01'), '7' || LPAD(:I, 14, '0'), '4300001', '1', "
                             "'96200000', MOD(:I, 1000) + 1, MOD(:I, 900) + 1, MOD(:I, 100) + 1, '5332320000');"),
              pacientes);
        // Matching on COD updates a unit that already exists instead of failing on its key. Every
        // tenth unit points to the one before it, 10 to 9 and 20 to 19, and the others have null.
        bloco(*tr,
              QStringLiteral("UPDATE OR INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES, SIGLA, CPFCNPJ, GERAUNIDADE) VALUES "
                             "(:I, 'UNIDADE ' || :I, 'UNIDADE DE SAUDE ' || :I, LPAD(:I, 7, '0'), 'US', '12345678000199', "
                             "IIF(MOD(:I, 10) = 0, :I - 1, NULL)) MATCHING (COD);"),
              50);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, "
                                  "'98' || LPAD(:I, 13, '0'), 'S');"),
              300);
        // The remainder by 3 decides the registers: procedure 1 gets only '02', procedure 2 only
        // '01', procedure 3 both. LPAD restores the leading zero, so procedure 1 is 0301010001,
        // the form the lines below must repeat.
        bloco(*tr,
              QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, VALIDA_IDADE, TPFINANC) VALUES "
                             "(LPAD(301010000 + :I, 10, '0'), 'PROCEDIMENTO ' || :I, 'S', 'S', 'AB - ATENCAO BASICA'); "
                             "IF (MOD(:I, 3) <> 1) THEN INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) "
                             "VALUES (LPAD(301010000 + :I, 10, '0'), '01', DATE '2020-01-01'); "
                             "IF (MOD(:I, 3) <> 2) THEN INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) "
                             "VALUES (LPAD(301010000 + :I, 10, '0'), '02', DATE '2020-01-01');"),
              60);
        // Each round writes one attendance and its one procedure under the same code. The
        // multiplier scatters neighbouring rows over the patients: with 100,000 of them, row 1
        // goes to patient 7920 and row 2 to 15839. The patient count is filled in here, because
        // bloco replaces only the %1 of its own opening text. Dates stay between 1 and 30
        // November.
        bloco(*tr,
              QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, COMP, UNID, CARATER_COD) VALUES (:I, MOD(:I * 7919, %1) + 1, "
                             "DATE '2026-11-01' + MOD(:I, 30), 202611, MOD(:I, 50) + 1, 1); "
                             "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, CODCBO, FUNC, EXC) VALUES (:I, :I, "
                             "LPAD(301010000 + MOD(:I, 60) + 1, 10, '0'), '225125', MOD(:I, 300) + 1, 0);")
                  .arg(pacientes),
              faas);
        // Typed lines carry an age from 0 to 89 and a quantity from 1 to 5, and no patient.
        bloco(*tr,
              QStringLiteral("INSERT INTO BPADET (COD, UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) VALUES (:I, "
                             "MOD(:I, 50) + 1, DATE '2026-11-01' + MOD(:I, 30), 202611, '223505', MOD(:I, 300) + 1, "
                             "LPAD(301010000 + MOD(:I, 60) + 1, 10, '0'), MOD(:I, 90), 1 + MOD(:I, 5), 0);"),
              total - faas);
        // The rows are committed before the indexes return, so each index is built over the
        // finished tables, and the statistics then describe the full data.
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        std::printf("lines: %d (FAA %d, typed %d), patients: %d, filled in %.1f s\n", total, faas, total - faas, pacientes,
                    double(t.elapsed()) / 1000.0);
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    int avisos = 0;
    dialogos.onUnscripted = [&avisos](const TDialogRequest& r) {
        // Only the first three messages are printed, to keep a repeated one from burying the
        // figures. The counter is captured by reference, so it has to outlive the windows that use
        // this backend.
        if (++avisos <= 3) std::printf("  [message] %s\n", qPrintable(r.text));
    };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");

    mede<TfrmExp_BPAConsolidado>("Consolidated BPA, units 1-50", banco, dir.path(), vezes,
                                 [](TfrmExp_BPAConsolidado& w, QVariantList& params) {
                                     // The same units as the "1-50" typed into the window, given
                                     // as a list because the query builder takes codes and not the
                                     // field's text.
                                     QList<qint64> u;
                                     for (int i = 1; i <= 50; ++i) u << i;
                                     return w.SqlConsolidado(u, params);
                                 });
    mede<TfrmExp_BPAIndividual>("Individual BPA, units 1-50", banco, dir.path(), vezes,
                                [](TfrmExp_BPAIndividual& w, QVariantList& params) {
                                    QList<qint64> u;
                                    for (int i = 1; i <= 50; ++i) u << i;
                                    return w.SqlIndividual(u, params);
                                });
    dmConexao->SQLConexao.close();
    return 0;
}
