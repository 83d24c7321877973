// Reception report and patient summary benchmark: many synthetic FAAs with
// their procedure lines; the reception report "COM Procedim." (its unit
// footer counts included) and "Todos Atendim." over a month, and the patient
// summary over the same month, each from the button to the laid-out report,
// beside isql-fb running the same SQL; the reports' peak memory above the
// window's own (VmHWM - VmRSS).
//
//   bench_rel_recepcao [faas] [runs]      (3 procedure lines for every 2 FAAs)
//   (without arguments: at two sizes, a process each, so that growth shows)
//   BENCH_KEEP=1 keeps the database (its folder is printed) to look at plans by hand.
#include "BenchUtil.h"
#include "ImpressaoMedida.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "USel_RecepcaoAtendim.h"
#include "USel_ResumoPaciente.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace bench;

namespace {

void mede(const char* nome, const QString& banco, const std::function<void()>& imprime, int sqls,
          const QVariantList& valores, const std::function<QString(const QString&)>& extra, int vezes)
{
    std::vector<double> nosso, deles, pico;
    int paginas = 0;
    for (int i = 0; i < vezes; ++i) {
        const TImpressaoMedida m = medeImpressao(imprime);
        nosso.push_back(m.ms);
        paginas = m.paginas;
        pico.push_back(m.picoMb);
        QString script;
        for (const QString& s : comandos(dmConexao->SQLConexao, sqls)) {
            // Each statement takes the bound values from the first on.
            script += comValores(s, valores) + QStringLiteral(";\n");
            if (extra) script += comValores(extra(s), valores) + QStringLiteral(";\n");
        }
        deles.push_back(isql(banco, script));
    }
    std::printf("\n%s (%d pages; median of %d runs, ms)\n", nome, paginas, vezes);
    std::printf("  %-44s %9.1f\n", "isql-fb, same SELECTs (start to end)", mediana(deles));
    std::printf("  %-44s %9.1f\n", "button to laid-out report", mediana(nosso));
    imprimePicos(44, pico);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (const int rc = emCadaTamanho(argc, argv, {{"500000"}, {"2000000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int faas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int pacientes = std::max(1000, faas / 10);

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // The fill writes without forced writes (a page is not synced to disk
        // on every write) and with the secondary indexes of the big tables
        // inactive; they are rebuilt once the rows are in, and forced writes
        // are back on before anything is measured.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        const QStringList indices =
            indicesSecundarios(db, {QStringLiteral("ATENDNOVO"), QStringLiteral("ATPROCEDNOVO"), QStringLiteral("PACIENTES")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) VALUES (:I, "
                                  "'PACIENTE ' || :I, DATEADD(-MOD(:I, 30000) DAY TO CURRENT_DATE));"),
              pacientes);
        bloco(*tr, QStringLiteral("UPDATE OR INSERT INTO UPS (COD, NFAN) VALUES (:I, 'UNIDADE ' || :I) MATCHING (COD);"), 20);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, 'S');"), 300);
        // Two years of FAAs over 20 units, written day by day as a reception
        // writes them (BENCH_SCATTER=1: each day's FAAs spread over the whole
        // table instead); every other FAA has one line, the others two.
        const QString data = qEnvironmentVariableIsSet("BENCH_SCATTER")
            ? QStringLiteral("DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE)")
            : QStringLiteral("DATEADD(-CAST((%1 - :I) * 730 / %1 AS INTEGER) DAY TO CURRENT_DATE)").arg(faas);
        bloco(*tr, QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MED, ENFERM, MOT, COD_LOCAL_ATEND) "
                                  "VALUES (:I, MOD(:I * 7919, %1) + 1, %2, '0800', "
                                  "MOD(:I, 20) + 1, 1, MOD(:I, 300) + 1, MOD(:I, 7) + 1, 'CONSULTA', 1); "
                                  "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, FUNC, CODCBO, CODPROCED, EXC) VALUES "
                                  "(:I * 2, :I, MOD(:I, 300) + 1, '225125', '0301010064', 0); "
                                  "IF (MOD(:I, 2) = 0) THEN INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, FUNC, CODCBO, CODPROCED, EXC) "
                                  "VALUES (:I * 2 + 1, :I, MOD(:I + 1, 300) + 1, '225125', '0301010072', 0);")
                       .arg(pacientes)
                       .arg(data),
              faas);
        tr->commit();
        const double linhas = double(t.elapsed()) / 1000.0;
        ativaIndices(db, indices, true);
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH %1").arg(faas));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATPROCEDNOVO RESTART WITH %1").arg(faas * 2 + 2));
        atualizaEstatisticas(db);
        db.close();
        std::printf("FAAs: %d, procedure lines: %d, patients: %d (filled in %.1f s: rows %.1f s, indexes %.1f s)\n", faas,
                    faas + faas / 2, pacientes, double(t.elapsed()) / 1000.0, linhas, double(t.elapsed()) / 1000.0 - linhas);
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

    const QDate fim = QDate::currentDate(), inicio = fim.addDays(-29);
    const QVariantList periodo{inicio, fim};
    auto poePeriodo = [&](QLineEdit* a, QLineEdit* b) {
        a->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
        b->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
    };
    {
        TfrmSel_RecepcaoAtendim f;
        poePeriodo(f.MaskEdit1, f.MaskEdit2);
        // The unit footers' count reads the same FROM and WHERE.
        auto contagem = [](const QString& sql) {
            return QStringLiteral("select A.UNID, count(distinct A.COD)")
                + sql.mid(sql.indexOf(QStringLiteral(" from ATENDNOVO"))).section(QStringLiteral(" order by"), 0, 0)
                + QStringLiteral(" group by A.UNID");
        };
        mede("reception report, COM Procedim., 30 days, with the unit footer counts", banco, [&] { f.btnImprimeClick(); },
             1, periodo, contagem, vezes);
        f.rgTipoAtend->setCurrentIndex(TfrmSel_RecepcaoAtendim::taTodos);
        f.rgTipoAtendClick();
        // The union takes the period twice; the footer count reads the part with lines.
        mede("reception report, Todos Atendim., 30 days", banco, [&] { f.btnImprimeClick(); }, 1,
             periodo + periodo, [](const QString& sql) {
                 const QString com = sql.section(QStringLiteral(" union all "), 1);
                 return QStringLiteral("select A.UNID, count(distinct A.COD)")
                     + com.mid(com.indexOf(QStringLiteral(" from ATENDNOVO"))).section(QStringLiteral(" order by"), 0, 0)
                     + QStringLiteral(" group by A.UNID");
             }, vezes);
    }
    {
        TfrmSel_ResumoPaciente f;
        poePeriodo(f.mk_data_inicial, f.mk_data_final);
        f.edtQtdAtend->setText(QStringLiteral("0"));
        // Nine areas: each statement takes (first, period, having).
        std::vector<double> nosso, deles;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            RecordingReportOutput saida;
            QElapsedTimer t;
            t.start();
            f.btnImprimeClick();
            nosso.push_back(ms(t));
            paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
            QString script;
            for (const QString& s : comandos(dmConexao->SQLConexao, 9)) script += comValores(s, {6, inicio, fim, 0}) + QStringLiteral(";\n");
            deles.push_back(isql(banco, script));
        }
        std::printf("\npatient summary, 30 days, nine areas (%d pages; median of %d runs, ms)\n", paginas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, same SELECTs (start to end)", mediana(deles));
        std::printf("  %-44s %9.1f\n", "button to laid-out report", mediana(nosso));
    }
    dmConexao->SQLConexao.close();
    return 0;
}
