// Exit report benchmark: many synthetic exits with their lines; the exit
// report of medicines with the break by warehouse (detail, summary and the
// name lookups of the exit headers and lines) from the button to the
// laid-out report, beside isql-fb running its two statements.
//
//   bench_relatorio_saida [lines] [runs]      (5 lines per exit)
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
#include "U_relatorio_saida.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Builds a temporary Firebird database full of generated exits, then times the same report two
// ways over it. Everything runs in order inside main: scripts and bulk rows through a connection
// of their own, then the global data modules on a second connection, then the report form. The
// form supplies both sides of the comparison, since its button is what gets timed and its own SQL
// texts are what isql-fb runs. The form's dates and break must therefore be set before those texts
// are taken.
int main(int argc, char** argv)
{
    // A result of zero or more means the sizes were already run in child processes, so this one
    // ends with their code; a negative result means carry on here.
    if (const int rc = emCadaTamanho(argc, argv, {{"125000"}, {"500000"}}); rc >= 0) return rc;
    // Qt reads the platform when QApplication is constructed, so this has to come first; a value
    // already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // The row count follows from the exits, not from the argument: 12 lines give 2 exits and 10
    // lines, and 0 still gives one exit with 5 lines.
    const int saidas = std::max(1, linhas / 5);
    const int medicamentos = 2000;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        // Set on a copy, so that p, used later for the measured connection, keeps its own value.
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS2")});
        QElapsedTimer t;
        t.start();
        // The indexes are off while the rows go in and come back after the commit, so they are
        // built once instead of being updated by each insert.
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (:I, 'ALMOXARIFADO ' || :I);"), 10);
        bloco(*tr, QStringLiteral("INSERT INTO ORGAOREQ (COD, NOME) VALUES (:I, 'ORGAO ' || :I);"), 50);
        bloco(*tr, QStringLiteral("UPDATE OR INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (:I, 'UNIDADE ' || :I) "
                                  "MATCHING (CODI_UNIDADES);"),
              20);
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO, CLASSE) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MED ' || :I, MOD(:I, 20) + 1, 0.25 * MOD(:I, 37) + 0.1, 1);"),
              medicamentos);
        // Exits over March 2019, each with five lines.
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS (COD, DATA, TIPOMAT, ORGAO, ALMO) VALUES (:I, DATEADD(MOD(:I, 31) DAY TO DATE '2019-03-01'), "
                                  "'Medicamento', MOD(:I, 50) + 1, MOD(:I, 10) + 1);"),
              saidas);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, QUANT, LOTE, VALID) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 7919, %1) + 1, MOD(:I, 9) + 1, 'L' || MOD(:I, 100), DATE '2030-01-31');")
                       .arg(medicamentos),
              saidas * 5);
        tr->commit();
        ativaIndices(db, indices, true);
        // The lines were inserted with explicit keys, so the sequence is moved past the highest
        // one; 125000 lines restart it at 125001.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_SAIDAS2 RESTART WITH %1").arg(saidas * 5 + 1));
        atualizaEstatisticas(db);
        db.close();
        std::printf("exits: %d, exit lines: %d, medicines: %d (filled in %.1f s)\n", saidas, saidas * 5, medicamentos,
                    double(t.elapsed()) / 1000.0);
        std::fflush(stdout);
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept here; the code below reaches both modules through dmGeral and
    // dmConexao, so they must be created before the connection is opened.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();

    Tfrm_relatorio_saida f;
    f.mk_data_inicial->setText(QStringLiteral("01/03/2019"));
    f.mk_data_final->setText(QStringLiteral("31/03/2019"));
    f.rgQuebra->button(1)->click();
    QString detalhe, resumo;
    // Taken after the dates and the break are chosen, and outside the timed part.
    f.MontaRelMedicamentoGrupo(detalhe, resumo);
    std::vector<double> nosso, deles, pico;
    int paginas = 0;
    for (int i = 0; i < vezes; ++i) {
        const TImpressaoMedida m = medeImpressao([&] { f.btnImprimeClick(); });
        nosso.push_back(m.ms);
        paginas = m.paginas;
        pico.push_back(m.picoMb);
        // Each turn runs the report and then isql-fb on the same file, so a slow spell of the
        // machine tends to touch both series.
        deles.push_back(isql(banco, detalhe + QStringLiteral(";\n") + resumo + QStringLiteral(";\n")));
    }
    std::printf("\nexit report, medicines by warehouse, %d lines (%d pages; median of %d runs)\n", saidas * 5, paginas, vezes);
    std::printf("  %-50s %9.1f ms\n", "isql-fb, detail and summary SELECTs (start to end)", mediana(deles));
    std::printf("  %-50s %9.1f ms\n", "button to laid-out report", mediana(nosso));
    imprimePicos(50, pico);
    dmConexao->SQLConexao.close();
    return 0;
}
