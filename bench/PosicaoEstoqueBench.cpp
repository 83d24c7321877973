// Stock position benchmark: a year of synthetic exits and dispensings
// (about a million movement lines), 5,000 medicines with 50,000 balance
// rows; the analytic position a year back (the medicine rows of
// pr_rel_estoque, then the lot lines of each medicine taken back to the
// day) from the button to the laid-out report, beside isql-fb running the
// same procedure select and the same lot query for every medicine. Then
// the BMPO of last year for 300 controlled medicines over the same history
// (the balance, acquisitions and cover), beside isql-fb running the
// balance list and the sums of each of its rows.
//
//   bench_posicao_estoque [movement lines] [runs]
//   (without arguments: at two sizes, a process each, so that growth shows)
//   BENCH_KEEP=1 keeps the database (its folder is printed) to look at plans by hand.
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_bspo.h"
#include "U_rel_medicamento_estoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {
// A named marker written out as a literal, longest names first.
QString literal(QString sql, const QList<QPair<QString, QString>>& valores)
{
    // Replacement follows the order of the list and ignores case. If in_tipo came before
    // in_tipo_preco, the marker :in_tipo_preco would turn into null_preco and the statement would
    // break; a marker added to a list has to respect this.
    for (const auto& v : valores) sql.replace(QLatin1Char(':') + v.first, v.second, Qt::CaseInsensitive);
    return sql;
}
} // namespace

int main(int argc, char** argv)
{
    // A result of 0 or more means the sizes were run in processes of their own, and it becomes the
    // exit code. A negative one means that this process is to do the measuring itself. It comes
    // before QApplication, so the parent builds none.
    if (const int rc = emCadaTamanho(argc, argv, {{"250000"}, {"1000000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int movimentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int medicamentos = 5000, lotes = 10;   // 5 lots in each of two warehouses
    // The dispensings take what is left, so the two always add up to movimentos: 250000 gives
    // 150000 exit lines and 100000 dispensing lines.
    const int linhasSaida = movimentos * 6 / 10, linhasDispensa = movimentos - linhasSaida;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    // Creates the schema before the fill, which is why the connection below opens the file and
    // does not create it.
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        // Off for the fill alone; p stays untouched for the measured connection, and
        // religaForcedWrites follows once the fill is closed.
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS2"), QStringLiteral("DISTRIB"), QStringLiteral("DISTRIB2"),
                 QStringLiteral("ESTMED")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // The one patient to whom all the dispensings below are made.
        tr->execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'PACIENTE')"));
        bloco(*tr, QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (:I, 'ALMOXARIFADO ' || :I);"), 2);
        // Codes 1 to 20 are those the medicines use through MOD(:I, 20) + 1. UPDATE OR INSERT
        // copes with codes the scripts have already filled.
        bloco(*tr, QStringLiteral("UPDATE OR INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (:I, 'UNIDADE ' || :I) "
                                  "MATCHING (CODI_UNIDADES);"),
              20);
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO, CLASSE, QTMIN) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MED ' || :I, MOD(:I, 20) + 1, 0.25 * MOD(:I, 37) + 0.1, 1, 100);"),
              medicamentos);
        // Lot k of a medicine: warehouse k mod 2 + 1, its own validity.
        bloco(*tr, QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES ((:I - 1) / %1 + 1, 'L' || MOD(:I, %1), "
                                  "DATEADD(MOD(:I, %1) MONTH TO DATE '2030-01-31'), MOD(:I, 2) + 1, 1000);")
                       .arg(lotes),
              medicamentos * lotes);
        // Two years of exits (five lines each) and dispensings (four lines
        // each), every line on one of the balance rows.
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS (COD, DATA, TIPOMAT, ALMO) VALUES (:I, DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), "
                                  "'Medicamento', MOD(:I, 2) + 1);"),
              linhasSaida / 5);
        bloco(*tr, QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, QUANT, LOTE, VALID) VALUES (:I, (:I - 1) / 5 + 1, "
                                  "MOD(:I * 7919, %1) + 1, 1, 'L' || MOD(:I, %2), DATEADD(MOD(:I, %2) MONTH TO DATE '2030-01-31'));")
                       .arg(medicamentos)
                       .arg(lotes),
              linhasSaida);
        // Dates spread over 730 days, so about half the movements are later than the day a year
        // back and have to be undone to reach that day's balance.
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (:I, 1, DATEADD(-MOD(:I, 730) DAY TO CURRENT_DATE), "
                                  "MOD(:I, 2) + 1);"),
              linhasDispensa / 4);
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, QTD, LOTE, VALID) VALUES (:I, (:I - 1) / 4 + 1, "
                                  "MOD(:I * 104729, %1) + 1, 1, 'L' || MOD(:I, %2), DATEADD(MOD(:I, %2) MONTH TO DATE '2030-01-31'));")
                       .arg(medicamentos)
                       .arg(lotes),
              linhasDispensa);
        // 300 controlled medicines, one component each; the unit of the
        // books with its responsible professional.
        const int controlados = 300;
        bloco(*tr, QStringLiteral("INSERT INTO COMPOATIVOS (CODI_COMPOATIVOS, NOME_COMPOATIVOS, DCB, CONTROLADO) VALUES "
                                  "(:I, 'SUBSTANCIA ' || :I, LPAD(:I, 5, '0'), '1');"),
              controlados);
        bloco(*tr, QStringLiteral("INSERT INTO MEDCOMPO (CODMED, CODCOMPO, QTD, EMB) VALUES (:I * 16, :I, 10, 30);"), controlados);
        tr->execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (5, 'FARMACEUTICA')"));
        // Refers to professional 5, inserted just before. This is the unit chosen later as
        // CodigoUnidade.
        tr->execute(QStringLiteral("INSERT INTO UPS (COD, RAZAO, NFAN, CPFCNPJ, FUNC) VALUES (1, 'FARMACIA', 'FARMACIA', '1', 5)"));
        tr->commit();
        // After the commit, so that the indexes are built over rows already in place.
        ativaIndices(db, indices, true);
        // The lines were given their keys by the loop; the sequences restart past them so that a
        // later insert does not repeat a key.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_SAIDAS2 RESTART WITH %1").arg(linhasSaida + 1));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_DISTRIB2 RESTART WITH %1").arg(linhasDispensa + 1));
        // Without fresh statistics the optimizer could plan as if the tables were still empty.
        atualizaEstatisticas(db);
        db.close();
        std::printf("controlled medicines: 300\n");
        std::printf("medicines: %d, balance rows: %d, exit lines: %d, dispensing lines: %d (filled in %.1f s)\n", medicamentos,
                    medicamentos * lotes, linhasSaida, linhasDispensa, double(t.elapsed()) / 1000.0);
        // Shown before the long measurements start, even when the output goes to a file and is
        // buffered.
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

    const QDate dia = QDate::currentDate().addDays(-365);
    Tfrm_relatorio_estoque_medicamento f;
    // The form is not shown on screen, so its opening step is called by hand, and before the
    // fields are set, so that defaults it may fill in do not replace them.
    f.FormShow(&f);
    f.edtData->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    // click and not setChecked, so that whatever the form does when a user ticks the box happens
    // here too.
    f.chkAnalitico->click();
    const QString data = QLatin1Char('\'') + dia.toString(Qt::ISODate) + QLatin1Char('\'');
    // The same statements for isql-fb: the medicine rows, then each
    // medicine's lots (no break: every warehouse, the lots merged).
    QString script = literal(Tfrm_relatorio_estoque_medicamento::SQLMedicamentos(),
                             {{QStringLiteral("in_tipo_preco"), QStringLiteral("null")},
                              {QStringLiteral("in_medicmnto"), QStringLiteral("null")},
                              {QStringLiteral("in_quebra"), QStringLiteral("0")},
                              {QStringLiteral("in_almox"), QStringLiteral("null")},
                              {QStringLiteral("in_classe"), QStringLiteral("null")},
                              {QStringLiteral("in_progr"), QStringLiteral("null")},
                              {QStringLiteral("in_tipo"), QStringLiteral("null")},
                              {QStringLiteral("in_local"), QStringLiteral("null")},
                              {QStringLiteral("in_data"), QStringLiteral("cast(") + data + QStringLiteral(" as date)")},
                              {QStringLiteral("in_ordena"), QStringLiteral("2")},
                              {QStringLiteral("in_ativo"), QStringLiteral("1")},
                              {QStringLiteral("ponto_reposicao"), QStringLiteral("'N'")},
                              {QStringLiteral("saldo_zero"), QStringLiteral("'S'")}})
        + QStringLiteral(";\n");
    // One lot query for each medicine, so the script holds 5001 statements with the medicine rows.
    // The options must stay equal to those of the form, or the two sides would time different
    // work.
    for (int m = 1; m <= medicamentos; ++m)
        script += literal(Tfrm_relatorio_estoque_medicamento::SQLLoteValid(),
                          {{QStringLiteral("out_cod_medicmnto"), QString::number(m)},
                           {QStringLiteral("out_almox"), QStringLiteral("null")},
                           {QStringLiteral("saldo_zero"), QStringLiteral("'S'")},
                           {QStringLiteral("quebra"), QStringLiteral("0")},
                           {QStringLiteral("data"), data}})
            + QStringLiteral(";\n");
    std::vector<double> nosso, deles, pico;
    int paginas = 0;
    for (int i = 0; i < vezes; ++i) {
        // Reset and baseline together: the figure kept below is the peak reached in this run less
        // the memory resident before it, so the growth due to the report.
        zeraPico();
        const double antes = memoria("VmRSS:");
        QElapsedTimer t;
        t.start();
        {
            // Receives the laid-out report, whose pages are counted while it still exists. It is
            // released at the end of the block; the high-water mark read afterwards still holds
            // the memory it used.
            RecordingReportOutput saida;
            f.btnImprimirClick();
            // The time is taken before the pages are counted.
            nosso.push_back(ms(t));
            // A run that previews no report counts as 0 pages.
            paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
        }
        pico.push_back(memoria("VmHWM:") - antes);
        // Runs after the peak has been read, so it has no part in that figure.
        deles.push_back(isql(banco, script));
    }
    std::printf("\nanalytic stock position a year back, %d medicines, %d balance rows, %d movement lines "
                "(%d pages; median of %d runs)\n",
                medicamentos, medicamentos * lotes, movimentos, paginas, vezes);
    std::printf("  %-55s %9.1f ms\n", "isql-fb, procedure select and the lot query per medicine", mediana(deles));
    std::printf("  %-55s %9.1f ms\n", "button to laid-out report", mediana(nosso));
    imprimePicos(55, pico);

    // The BMPO of last year: the after-period sums run up to today.
    const QDate hoje = QDate::currentDate();
    // The last full calendar year, whatever the day of the run: at any time in 2025 it is
    // 2024-01-01 to 2024-12-31.
    const QDate ini(hoje.year() - 1, 1, 1), fim(hoje.year() - 1, 12, 31);
    // The unit inserted above with its responsible professional, chosen before the form is built.
    dmConexao->CodigoUnidade = QStringLiteral("1");
    Tfrm_bspo b;
    b.FormShow(&b);
    b.msk_exercicio->setText(QString::number(ini.year()));
    const auto dt = [](const QDate& d) { return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\''); };
    // The list the BMPO starts from, one row for each controlled medicine with its component; the
    // sums of each row follow as separate statements.
    QString livro = QStringLiteral(
        "SELECT c.dcb, c.nome_compoativos, m.nomeabr, m.nome, '0' as perda, m.cod FROM medic m, medcompo mc, compoativos c "
        "WHERE m.cod = mc.codmed AND mc.codcompo = c.codi_compoativos AND c.controlado = 1 ORDER BY c.dcb;\n");
    // 300 repeats controlados, which is local to the fill block, and i * 16 repeats its choice of
    // medicines; a change there has to be made here and in the printed texts. For 2024 the period
    // runs from 2024-01-01 to 2024-12-31 and the later sums from 2025-01-01 to today.
    for (int i = 1; i <= 300; ++i)
        livro += literal(TSaldosControlados::SQL(), {{QStringLiteral("med"), QString::number(i * 16)},
                                                     {QStringLiteral("ini"), dt(ini)},
                                                     {QStringLiteral("fim"), dt(fim)},
                                                     {QStringLiteral("depois"), dt(fim.addDays(1))},
                                                     {QStringLiteral("hoje"), dt(hoje)}})
            + QStringLiteral(";\n");
    std::vector<double> livroNosso, livroDeles;
    int folhas = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        {
            RecordingReportOutput saida;
            // One press lays out three layouts, and the time covers them all.
            b.bt_okClick();
            livroNosso.push_back(ms(t));
            // The first one previewed is the balance, the layout whose pages are reported; the
            // stock position above takes the last.
            folhas = saida.previewed.empty() ? 0 : saida.previewed.front()->pageCount();
        }
        livroDeles.push_back(isql(banco, livro));
    }
    std::printf("\nBMPO of last year, 300 controlled medicines, %d movement lines (balance of %d pages; median of %d runs)\n",
                movimentos, folhas, vezes);
    std::printf("  %-55s %9.1f ms\n", "isql-fb, the balance list and the sums of each row", mediana(livroDeles));
    std::printf("  %-55s %9.1f ms\n", "button to the three laid-out layouts", mediana(livroNosso));
    dmConexao->SQLConexao.close();
    return 0;
}
