// Monthly closing on a month of individual production: "Atualizar" and the
// consistency check of "Encerrar", beside isql-fb reading the individual
// lines with the check's query.
//
//   bench_encerramento [individual lines] [runs]
//
// The lines (default 200,000) are FAA procedures of one competence over 50
// units, every procedure individual; one patient per ten lines, one in a
// hundred without sex, so the run ends with findings (nothing is closed).
#include "ProducaoBench.h"
#include "UBPA_Consistencia.h"
#include "UBPA_Encerramento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int pacientes = pacientesDaProducao(total);

    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
        DbConnection db;
        db.open(p);
        QElapsedTimer t;
        t.start();
        preencheProducaoFAA(db, total);
        atualizaEstatisticas(db);
        std::printf("lines: %d, patients: %d, filled in %.1f s\n", total, pacientes, double(t.elapsed()) / 1000.0);
    }
    ScriptedDialogs dialogos;
    if (!abreSessao(dir, banco, dialogos)) return 1;
    dmConexao->SQLConexao.execute(QStringLiteral(
        "insert into config_aux (cod, campo, tipo, flag) select coalesce(max(cod), 0) + 1, 'BPA_Valida_Sexo', 'F', 'S' from config_aux"));

    std::vector<double> atualiza, encerra, deles, picos, inteiras, picosInteiras;
    int linhasInteiras = 0;
    const double memAntes = memoria("VmRSS:");
    int achados = 0, linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        dmConexao->SQLConexao.execute(QStringLiteral("delete from compet_ups"));
        TfrmBPA_Encerramento w;
        w.show();
        w.edtCompet->setText(QStringLiteral("11/2026"));
        QElapsedTimer t;
        t.start();
        w.btnAtualizarClick();
        atualiza.push_back(ms(t));
        for (int r = 1; r <= w.cdsEncerramento->RecordCount(); ++r) {
            w.cdsEncerramento->SetRecNo(r);
            w.btnMarcarClick();
        }
        zeraPico();
        t.restart();
        w.btnEncerrarClick();
        encerra.push_back(ms(t));
        picos.push_back(memoria("VmHWM:"));
        TfrmBPA_Consistencia* c = w.Consistencia();
        achados = c ? c->Quantidade : 0;
        linhas = w.LinhasVerificadas;
        const QString sql = comValores(c->cdsIndividual->CommandText, {QStringLiteral("202611"), QStringLiteral("N")});
        deles.push_back(isql(banco, QStringLiteral("SET HEADING OFF;\nSET COUNT ON;\n") + sql + QLatin1Char(';')));
    }
    // Beside it, once all the runs are measured (what it leaves in the heap
    // would count in their peaks), both queries loaded whole into the lines,
    // as the consistency window can still do.
    {
        TfrmBPA_Consistencia c;
        c.Competencia = QStringLiteral("202611");
        zeraPico();
        QElapsedTimer t;
        t.start();
        c.AbreIndividual();
        c.AbreConsolidado();
        c.CarregaLinhasBPA(true);
        inteiras.push_back(ms(t));
        picosInteiras.push_back(memoria("VmHWM:"));
        linhasInteiras = c.cdsLinhasBPA->RecordCount();
    }
    std::printf("\nMonthly closing, 50 units (%d check lines, %d findings; median of %d runs, ms)\n", linhas, achados, vezes);
    std::printf("  %-58s %9.1f\n", "isql-fb, the individual lines' query", mediana(deles));
    std::printf("  %-58s %9.1f\n", "Atualizar (50 new rows)", mediana(atualiza));
    std::printf("  %-58s %9.1f   %.2fx isql\n", "Encerrar (individual lines read in slices, checked)", mediana(encerra),
                mediana(encerra) / mediana(deles));
    std::printf("  %-58s %9.1f MB (before: %.1f)\n", "Encerrar: process peak (largest of the runs)",
                *std::max_element(picos.begin(), picos.end()), memAntes);
    std::printf("  %-58s %9.1f   %.2fx isql\n", "both queries loaded whole into the lines (for comparison)", mediana(inteiras),
                mediana(inteiras) / mediana(deles));
    std::printf("  %-58s %9.1f MB (%d lines)\n", "  its process peak", mediana(picosInteiras), linhasInteiras);
    dmConexao->SQLConexao.close();
    return 0;
}
