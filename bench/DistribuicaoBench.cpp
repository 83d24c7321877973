// Medicine dispensing benchmark: two years of synthetic dispensings (2M
// item lines by default, 20,000 patients, 5,000 medicines); the lot report
// per patient of one month (its lines and its summary counts) and the day
// grid of that month for the whole register, from the button to the laid-out
// report, beside isql-fb running the same statements.
//
//   bench_distribuicao [item lines] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_relatorio_distribuicao.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Fills the dispensing tables and then times two reports of the same window class by calling its
// print handler directly: first the lot report, then the day grid. In each run a
// RecordingReportOutput catches the previewed document for its page count, and isql-fb runs the
// statements obtained from the window classes. The fill has its own connection, closed before
// forced writes are turned back on and before dmConexao opens the database.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // The number of lines per dispensing sets both the count of headers and the header a line
    // points to, so the two inserts below must keep using the same value.
    const int medicamentos = 5000, pacientes = 20000, porDispensa = 4;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        // The names are looked up in the database, so an index added by a script is included
        // without a change here. The lookup comes before the switch-off, and the same list turns
        // them on again.
        const QStringList indices =
            indicesSecundarios(db, {QStringLiteral("DISTRIB"), QStringLiteral("DISTRIB2"), QStringLiteral("PACIENTES")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (:I, 'ALMOXARIFADO ' || :I);"), 2);
        bloco(*tr, QStringLiteral("UPDATE OR INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (:I, 'UNIDADE ' || :I) "
                                  "MATCHING (CODI_UNIDADES);"),
              20);
        // The price is never zero: it goes from 0.10 up to 9.10 (0.25 * 36 + 0.1). The unit of
        // measure stays within the 20 rows written just above.
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO, CLASSE) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MED ' || :I, MOD(:I, 20) + 1, 0.25 * MOD(:I, 37) + 0.1, 1);"),
              medicamentos);
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) VALUES (:I, "
                                  "'PACIENTE ' || :I, DATEADD(-MOD(:I, 30000) DAY TO DATE '2010-01-01'));"),
              pacientes);
        // 2,000,000 lines give 500,000 headers. As 7919 shares no factor with 20,000, the headers
        // pass through all the patients before one comes back: header 1 goes to patient 7920. The
        // two stores alternate.
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, MEDICO, USU) VALUES (:I, MOD(:I * 7919, %1) + 1, "
                                  "DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), MOD(:I, 2) + 1, 5, 1);")
                       .arg(pacientes),
              linhas / porDispensa);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, QTD, LOTE, VALID) VALUES (:I, (:I - 1) / %1 + 1, "
                                  "MOD(:I * 104729, %2) + 1, MOD(:I, 5) + 1, 'L' || MOD(:I, 10), DATE '2030-01-31');")
                       .arg(porDispensa)
                       .arg(medicamentos),
              linhas);
        tr->commit();
        ativaIndices(db, indices, true);
        // The fill numbers its lines itself and does not move the sequence, so the sequence is set
        // beyond the last number used.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_DISTRIB2 RESTART WITH %1").arg(linhas + 1));
        atualizaEstatisticas(db);
        db.close();
        std::printf("medicines: %d, patients: %d, dispensing lines: %d (filled in %.1f s)\n", medicamentos, pacientes, linhas,
                    double(t.elapsed()) / 1000.0);
        std::fflush(stdout);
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
    dmGeral->DataSessao = QDate::currentDate();

    // The last whole month.
    const QDate inicio = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    // One month on and one day back gives the right end for months of different length: 2024-02-01
    // leads to 2024-02-29.
    const QDate fim = inicio.addMonths(1).addDays(-1);
    Tfrm_relatorio_distribuicao f;
    // The window is never shown, so its show handler is called by hand. The dates follow it, so
    // that a value it may set cannot replace them.
    f.FormShow(&f);
    f.mk_data_inicial->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    f.mk_data_final->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
    // The text goes to isql-fb without comValores, so it already holds its values. For that reason
    // it is built after the two dates are in their fields.
    const QString sql = f.MontaSQL(false, false, 0);
    // The lines and the summary counts go into one script, so isql-fb is started and connected
    // once per run for both.
    const QString script = sql + QStringLiteral(";\n") + Tfrm_relatorio_distribuicao::SQLContagem(sql) + QStringLiteral(";\n");
    std::vector<double> nosso, deles;
    int paginas = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        {
            RecordingReportOutput saida;
            f.btnImprimirClick();
            nosso.push_back(ms(t));
            // The pages are counted after the clock is read. A run that previewed nothing gives 0,
            // because back() must not be called on an empty list.
            paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
        }
        deles.push_back(isql(banco, script));
    }
    std::printf("\nlot report per patient of one month, %d dispensing lines in the tables (%d pages; median of %d runs)\n", linhas,
                paginas, vezes);
    std::printf("  %-55s %9.1f ms\n", "isql-fb, the lines and the summary counts", mediana(deles));
    std::printf("  %-55s %9.1f ms\n", "button to laid-out report", mediana(nosso));

    Tfrm_relatorio_distribuicao g;
    g.FormShow(&g);
    // The same button now leads to the day grid, and the period is given as one month, MM/yyyy,
    // instead of two dates.
    g.ck_planilha->setChecked(true);
    g.mk_data_inicial->setText(inicio.toString(QStringLiteral("MM/yyyy")));
    // The medicines take no period, while the days and the totals each have two marks, filled with
    // the first and the last day of the month.
    const QString grade = Tfrm_rel_distribuicao_pla::SQLMedicamentos(QString()) + QStringLiteral(";\n")
        + comValores(Tfrm_rel_distribuicao_pla::SQLDias(QString()), {inicio, fim}) + QStringLiteral(";\n")
        + comValores(Tfrm_rel_distribuicao_pla::SQLTotais(), {inicio, fim}) + QStringLiteral(";\n");
    std::vector<double> gradeNossa, gradeDeles;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        {
            RecordingReportOutput saida;
            g.btnImprimirClick();
            gradeNossa.push_back(ms(t));
            // The variable is used again here, which works because the first report's pages have
            // already been printed.
            paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
        }
        gradeDeles.push_back(isql(banco, grade));
    }
    std::printf("\nday grid of one month, %d medicines (%d pages; median of %d runs)\n", medicamentos, paginas, vezes);
    std::printf("  %-55s %9.1f ms\n", "isql-fb, medicines, days grouped, totals", mediana(gradeDeles));
    std::printf("  %-55s %9.1f ms\n", "button to laid-out report", mediana(gradeNossa));
    dmConexao->SQLConexao.close();
    return 0;
}
