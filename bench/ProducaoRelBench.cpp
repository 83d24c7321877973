// The production reports on a year of production: "BPA por Competência"
// with "Relatório + Resumo" on the last month and the summary of
// "Procedimentos por Profissional" over the twelve months, each beside
// isql-fb running the statements the window logged.
//
//   bench_producao_rel [FAA lines per month] [months] [runs]
//
// The FAA lines (default 200,000 a month over 12 months ending with 11/2026)
// are those of the closing's benchmark: 50 units, 300 professionals, 60
// individualized procedures. The last month also has one line typed per
// professional for every ten FAA lines, on ten consolidated procedures;
// every professional holds an occupation (a physician's for odd codes).
//
//   BENCH_KEEP=1 keeps the database (its folder is printed).
#include "ProducaoBench.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UConsultasporProfissional.h"
#include "USel_BPACompetencia.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// The padding counts bytes, not letters, so a name with accents would shift the column of numbers;
// the names passed below are plain ASCII.
void linha(const char* nome, double valor) { std::printf("  %-62s %9.1f\n", nome, valor); }

// The statements through isql-fb, one after the other, each with its values.
double isqlTodos(const QString& banco, const QStringList& sqls, const QList<QVariantList>& valores)
{
    // One script and one call of isql-fb for all statements, so its start is counted once in the
    // total. Without headings the output is mostly rows.
    QString script = QStringLiteral("SET HEADING OFF;\n");
    // value(i) gives an empty list when there are fewer value lists than statements, so a
    // statement without parameters needs no entry. The semicolon is what makes isql-fb run each
    // statement.
    for (qsizetype i = 0; i < sqls.size(); ++i) script += comValores(sqls[i], valores.value(i)) + QStringLiteral(";\n");
    return isql(banco, script);
}

} // namespace

// Fills the production of the months, adds typed lines and occupations, and opens a session
// through abreSessao. Each report is then printed by calling its button's handler, after which the
// last two statements logged on the connection are replayed by isql-fb. The order within a run
// matters: the log is read right after the print, before other queries of the benchmark can push
// those statements out of the last two.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int porMes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    // Kept within 1 to 12: 0 or a text that is not a number becomes 1, and 24 becomes 12. This
    // changes the filling only; the second report asks for twelve months in any case.
    const int meses = argc > 2 ? qBound(1, QString::fromLocal8Bit(argv[2]).toInt(), 12) : 12;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
    const int digitadas = porMes / 10;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        QElapsedTimer t;
        // Started before the first insert and read after the statistics, so the printed seconds
        // include turning the indices back on.
        t.start();
        // Does its own commit and index handling for the FAA tables; the two tables filled below
        // are therefore treated separately.
        preencheProducaoFAA(db, porMes, meses);
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("BPADET"), QStringLiteral("FUNCESP")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        // UPDATE OR INSERT with MATCHING also works when the scripts have already created the
        // occupation, where a plain INSERT could hit a duplicate key.
        tr->execute(QStringLiteral("UPDATE OR INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, IMPORTADO_SIA) "
                                   "VALUES ('225125', 'MEDICO CLINICO', 1, 'S') MATCHING (CODIGO)"));
        tr->execute(QStringLiteral("UPDATE OR INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, IMPORTADO_SIA) "
                                   "VALUES ('223505', 'ENFERMEIRO', 0, 'S') MATCHING (CODIGO)"));
        // Professional 1 gets unit 2 and the occupation 225125, professional 2 gets unit 3 and
        // 223505. The 300 matches the professionals made by preencheProducaoFAA.
        bloco(*tr,
              QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (:I, 1, MOD(:I, 50) + 1, "
                             "IIF(MOD(:I, 2) = 1, '225125', '223505'), 'S');"),
              300);
        // Codes 0301100001 to 0301100010, apart from the 0301010001 to 0301010060 of the FAA
        // lines, and with register '01' where those have '02'.
        bloco(*tr,
              QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, VALIDA_IDADE, IDADE_MIN, IDADE_MAX, TPFINANC) VALUES "
                             "(LPAD(301100000 + :I, 10, '0'), 'PROCEDIMENTO CONSOLIDADO ' || :I, 'S', 'N', 0, 130, "
                             "'AB - ATENCAO BASICA'); "
                             "INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) "
                             "VALUES (LPAD(301100000 + :I, 10, '0'), '01', DATE '2020-01-01');"),
              10);
        bloco(*tr,
              QStringLiteral("INSERT INTO BPADET (COD, UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) VALUES (:I, "
                             "MOD(:I, 50) + 1, DATE '2026-11-01' + MOD(:I, 30), 202611, '223505', MOD(:I, 300) + 1, "
                             "LPAD(301100000 + MOD(:I, 10) + 1, 10, '0'), MOD(:I, 90), 1 + MOD(:I, 5), 0);"),
              digitadas);
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        std::printf("FAA lines: %d a month over %d months, typed lines in 11/2026: %d, filled in %.1f s\n", porMes, meses,
                    digitadas, double(t.elapsed()) / 1000.0);
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    // The last argument prints the first three unexpected messages, which helps to see why a print
    // gave no layout.
    if (!abreSessao(dir, banco, dialogos, true)) return 1;
    DbConnection& c = dmConexao->SQLConexao;
    RecordingReportOutput saida;

    // "BPA por Competência", 11/2026, every choice at its default.
    std::vector<double> competencia, competenciaDeles;
    int linhasAnalitico = 0, paginasAnalitico = 0, linhasResumo = 0;
    for (int i = 0; i < vezes; ++i) {
        TfrmSel_BPACompetencia w;
        w.show();
        w.edtCompetencia->setText(QStringLiteral("11/2026"));
        // Emptied before the timer starts, so that the check below counts the layouts of this run
        // alone.
        saida.previewed.clear();
        QElapsedTimer t;
        t.start();
        w.btnImprimeClick();
        competencia.push_back(ms(t));
        // The analytic layout and the summary are expected; this also guards the access to the
        // first element just below.
        if (saida.previewed.size() != 2) {
            std::fprintf(stderr, "expected two layouts, got %zu: %s\n", saida.previewed.size(),
                         qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
            return 1;
        }
        paginasAnalitico = saida.previewed[0]->pageCount();
        QString from;
        QVariantList valores;
        // Called for the values bound to the production's FROM; the text in from is not used
        // afterwards.
        w.MontaFromProducao(from, valores);
        const QStringList sqls = comandos(c, 2);
        // Both statements rest on the same FROM, so the same values are passed twice.
        competenciaDeles.push_back(isqlTodos(banco, sqls, {valores, valores}));
        auto tr = c.startReadTransaction();
        // Wrapping the logged statement counts its rows without fetching them. It runs after both
        // measurements and so adds to neither.
        linhasAnalitico = tr->selectValue(QStringLiteral("select count(*) from (") + sqls[0] + QLatin1Char(')'), valores).toInt();
        linhasResumo = tr->selectValue(QStringLiteral("select count(*) from (") + sqls[1] + QLatin1Char(')'), valores).toInt();
        tr->commit();
    }

    // "Procedimentos por Profissional", summary of the twelve months to 11/2026.
    std::vector<double> profissional, profissionalDeles;
    int paginasProfissional = 0;
    for (int i = 0; i < vezes; ++i) {
        TfrmConsultasporProfissional w;
        w.show();
        w.edtCompet->setText(QStringLiteral("11/2026"));
        // Twelve months ending with 11/2026, that is from 2025-12-01 to 2026-11-30. With the
        // analytic box off a single layout is expected.
        w.edtMeses->setValue(12);
        w.ChkProfCons->setChecked(false);
        w.chkAnalitico->setChecked(false);
        w.chkMedicina->setChecked(false);
        w.chkAtivos->setChecked(true);
        saida.previewed.clear();
        QElapsedTimer t;
        t.start();
        w.btnImprimirClick();
        profissional.push_back(ms(t));
        if (saida.previewed.size() != 1) {
            std::fprintf(stderr, "expected the summary, got %zu layouts: %s\n", saida.previewed.size(),
                         qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
            return 1;
        }
        paginasProfissional = saida.previewed[0]->pageCount();
        // Written by hand, so it has to follow the month and the number of months typed into the
        // window above; otherwise isql-fb would read another period than the report.
        const QVariantList periodo{QDate(2025, 12, 1), QDate(2026, 11, 30)};
        // The first statement, the professionals, takes no values; the second takes the two dates.
        profissionalDeles.push_back(isqlTodos(banco, comandos(c, 2), {{}, periodo}));
    }

    std::printf("\nProduction reports (median of %d runs, ms)\n", vezes);
    std::printf(" BPA por Competência 11/2026, Relatório + Resumo (%d + %d rows, %d analytic pages)\n", linhasAnalitico,
                linhasResumo, paginasAnalitico);
    linha("isql-fb, the analytic and the synthetic statements", mediana(competenciaDeles));
    linha("Imprimir (both statements, both layouts)", mediana(competencia));
    std::printf(" Procedimentos por Profissional, summary of 12 months to 11/2026 (%d pages)\n", paginasProfissional);
    linha("isql-fb, the professionals and the year's production", mediana(profissionalDeles));
    linha("Imprimir (both statements, the layout)", mediana(profissional));
    // c is the session's own connection; closing it ends the work on the database while its folder
    // is still there.
    c.close();
    return 0;
}
