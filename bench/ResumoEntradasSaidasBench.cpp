// Entries and exits summary benchmark: two years of synthetic movements
// (about a million lines of entries, exits, dispensings and transfers over
// 5,000 medicines and four warehouses); the summary of last year from the
// button to the laid-out report (the function on the worker, the waiting
// panel, the report), and the function alone through our database layer,
// beside isql-fb running the same select. Two settings: every warehouse at
// the last entry's price, and one listed warehouse at the register price.
//
//   bench_resumo_entradas_saidas [movement lines] [runs]
//   BENCH_KEEP=1 keeps the database (its folder is printed) to look at plans by hand.
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "URelResumoEntradasSaidasMedic.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Compares three routes to the same result: the form from click to finished report, its SQL
// through the database layer, and isql-fb with the values written into the text. main first fills
// four kinds of movement with evenly spread, repeatable rows, then opens the application's modules
// on the finished database. Each case sets the form once, and the arguments of all three routes
// are taken from it, so they ask for the same thing. The routes run one after the other in every
// turn, and the medians are printed per case.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int movimentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int medicamentos = 5000, almoxarifados = 4;
    // Lines per document: entries 5, exits 5, dispensings 4, transfers 5.
    const int linhasEntrada = movimentos / 10, linhasTransf = movimentos / 10;
    // Dispensings take what the other three leave, so the parts add up to the requested total
    // whatever the rounding: 1000000 gives 100000 entries, 100000 transfers, 400000 exits and
    // 400000 dispensings.
    const int linhasSaida = movimentos * 4 / 10, linhasDispensa = movimentos - linhasEntrada - linhasTransf - linhasSaida;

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
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("ENTRADAS"), QStringLiteral("ENTRADAS2"), QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS2"),
                 QStringLiteral("DISTRIB"), QStringLiteral("DISTRIB2"), QStringLiteral("TRANSFER"), QStringLiteral("TRANSFER2")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // Every dispensing below is given to this one patient.
        tr->execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'PACIENTE')"));
        bloco(*tr, QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (:I, 'ALMOXARIFADO ' || :I);"),
              almoxarifados);
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO, CLASSE) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MED ' || :I, 1, 0.25 * MOD(:I, 37) + 0.1, MOD(:I, 10) + 1);"),
              medicamentos);
        // Spreads documents over 730 days ending today, so about half of them fall in last year,
        // the period of the report. The rows therefore depend on the day of the run.
        const QString dia = QStringLiteral("DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE)");
        const QString almox = QStringLiteral("MOD(:I, %1) + 1").arg(almoxarifados);
        const QString item = QStringLiteral("MOD(:I * %2, %1) + 1").arg(medicamentos);
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (:I, %1, %2, "
                                  "'Medicamento');").arg(dia, almox),
              linhasEntrada / 5);
        // One entry line in ten is a donation without a value.
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, QUANT, VALOR, LOTE, VALID) VALUES (:I, "
                                  "(:I - 1) / 5 + 1, %1, 50, IIF(MOD(:I, 10) = 0, 0, 0.01 * MOD(:I, 500) + 0.05), 'L1', "
                                  "DATE '2030-01-31');").arg(item.arg(31)),
              linhasEntrada);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS (COD, DATA, TIPOMAT, ALMO) VALUES (:I, %1, 'Medicamento', %2);").arg(dia, almox),
              linhasSaida / 5);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, QUANT, LOTE, VALID) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "%1, 1, 'L1', DATE '2030-01-31');").arg(item.arg(7919)),
              linhasSaida);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (:I, 1, %1, %2);").arg(dia, almox),
              linhasDispensa / 4);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, QTD, LOTE, VALID) VALUES (:I, (:I - 1) / 4 + 1, "
                                  "%1, 1, 'L1', DATE '2030-01-31');").arg(item.arg(104729)),
              linhasDispensa);
        // The destination is the warehouse after the origin, wrapping at the end: document 3 goes
        // from 4 to 1. The two can never be equal while there is more than one warehouse. The
        // first arg call fills %1 and %2 together, the second fills %3.
        bloco(*tr, QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (:I, %1, %2, "
                                  "MOD(:I + 1, %3) + 1, 'Medicamento');").arg(dia, almox).arg(almoxarifados),
              linhasTransf / 5);
        bloco(*tr, QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, QUANT, LOTE, VALID) VALUES ((:I - 1) / 5 + 1, %1, 2, "
                                  "'L1', DATE '2030-01-31');").arg(item.arg(6007)),
              linhasTransf);
        tr->commit();
        ativaIndices(db, indices, true);
        // These three tables received explicit keys, so their sequences are moved past them; the
        // transfer lines were inserted without one.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ENTRADAS2 RESTART WITH %1").arg(linhasEntrada + 1));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_SAIDAS2 RESTART WITH %1").arg(linhasSaida + 1));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_DISTRIB2 RESTART WITH %1").arg(linhasDispensa + 1));
        atualizaEstatisticas(db);
        db.close();
        std::printf("medicines: %d, warehouses: %d, entry lines: %d, exit lines: %d, dispensing lines: %d, transfer lines: %d "
                    "(filled in %.1f s)\n",
                    medicamentos, almoxarifados, linhasEntrada, linhasSaida, linhasDispensa, linhasTransf,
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

    const QDate hoje = QDate::currentDate();
    // The whole of the previous calendar year, both ends named.
    const QDate ini(hoje.year() - 1, 1, 1), fim(hoje.year() - 1, 12, 31);
    TfrmRelResumoEntradasSaidasMedic f;
    // The form is not opened with show(), so its show handler is called directly, ahead of the
    // values set below.
    f.FormShow(&f);
    f.dteDataInicial->SetDateValue(ini);
    f.dteDataFinal->SetDateValue(fim);
    // A null almox stands for every warehouse: it unticks the box and empties the field.
    struct Caso {
        const char* nome;
        bool ultima;
        const char* almox;
    };
    const Caso casos[] = {{"every warehouse, last entry", true, nullptr}, {"warehouse 2, register price", false, "2"}};
    for (const Caso& c : casos) {
        (c.ultima ? f.rdbUltimaEntrada : f.rdbPrecoCadastro)->setChecked(true);
        f.chkAlmoxarifado->setChecked(c.almox != nullptr);
        f.Almoxarifado.edt->setText(c.almox ? QString::fromLatin1(c.almox) : QString());
        // Read after the controls are set, because the arguments come from them. The same list
        // serves the bound statement and the isql-fb script.
        const QVariantList args = f.Argumentos();
        const QString sql = TfrmRelResumoEntradasSaidasMedic::SQLResumo() + QStringLiteral(" order by out_nome, out_cod");
        QString posicional = sql;
        // isql-fb has no bound parameters, so the names become question marks for comValores to
        // fill. None of these names is the beginning of another, so plain replacement cannot cut
        // one short. A parameter added to SQLResumo must be added here, or its name would reach
        // isql-fb unreplaced.
        for (const char* n : {"in_data_inicial", "in_data_final", "in_list_almoxarifados", "in_list_medicamentos",
                              "in_list_classes", "in_list_tipo_medic", "in_tipo_preco", "in_considerar_transfer",
                              "in_considerar_entr_vlr_zerado"})
            posicional.replace(QLatin1Char(':') + QLatin1String(n), QStringLiteral("?"));
        QVariantList literais = args;
        // A null that still carries a type is replaced by a plain empty QVariant, on a copy, so
        // args keeps its types for bindAll.
        for (QVariant& v : literais)
            if (v.isNull()) v = QVariant();
        const QString script = comValores(posicional, literais) + QLatin1Char(';');
        std::vector<double> janela, funcao, deles;
        int linhas = 0, paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            {
                // Records the previews of this one turn; its block ends after the page count is
                // read from it.
                RecordingReportOutput saida;
                // The click returns while the query is still on the worker, so events are
                // processed until Consultando turns false. Stopping the clock straight after the
                // click would leave out most of the work.
                f.btnImprimirClick();
                while (f.Consultando()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                janela.push_back(ms(t));
                // Read after the time is taken, so it costs nothing in the measure; with no
                // preview recorded the count is 0.
                paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
            }
            t.restart();
            {
                auto tr = dmConexao->SQLConexao.startTransaction(DbTxOptions::snapshotReading());
                DbStatement st(*tr, sql);
                st.bindAll(args);
                st.open();
                // Reset in each turn so that the count is that of one run. Rows are fetched to the
                // end without being used, which puts the whole transfer in the time.
                linhas = 0;
                while (st.fetch()) ++linhas;
                tr->commit();
            }
            funcao.push_back(ms(t));
            deles.push_back(isql(banco, script));
        }
        std::printf("\nsummary of last year, %s: %d rows, %d pages, %d movement lines (median of %d runs)\n", c.nome, linhas,
                    paginas, movimentos, vezes);
        std::printf("  %-55s %9.1f ms\n", "isql-fb, the same select", mediana(deles));
        std::printf("  %-55s %9.1f ms\n", "the select through our database layer", mediana(funcao));
        std::printf("  %-55s %9.1f ms\n", "button to laid-out report (worker and panel)", mediana(janela));
    }
    dmConexao->SQLConexao.close();
    return 0;
}
