// Booked exam report benchmark over many booked exams at 50 places: the
// "Sintético" view (the places' use per unit against what each unit
// reserved in the months of the period) of a month and of a year, from the
// button to the laid-out report, beside isql-fb running the same SELECTs.
//
//   bench_rel_exames [booked exams] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URelExameAgendado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Fills a year of booked exams, then times one report window over June 2025 and over the whole
// year, printing medians beside isql-fb. For each period the dates are set first, because both the
// window's SQL and its list of months are read from them to build the comparison script. That
// script is built once per period and reused in each run. The data modules must be connected and
// given their session values before the window is created.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    // Set before any window exists, so that dates and numbers are formatted the Brazilian way from
    // the start.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int exames = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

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
        // The exam table takes by far the most rows, so its secondary indexes are switched off for
        // the fill and rebuilt in one go, instead of being updated row by row.
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("AGENDA_EXAME")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (:I, 'UNIDADE ' || :I, 'S');"), 20);
        bloco(*tr, QStringLiteral("INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) "
                                  "VALUES (:I, 'LOCAL ' || :I, 1, '1', 1, 1);"),
              50);
        bloco(*tr, QStringLiteral("INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (:I, 'EXAME ' || :I);"), 30);
        // 1500 rows are 30 types times 50 places, each pair once. Integer division moves to the
        // next place after 30 types: row 31 is type 1 at place 2.
        bloco(*tr, QStringLiteral("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE, OPCAO) "
                                  "VALUES (MOD(:I - 1, 30) + 1, (:I - 1) / 30 + 1, 10 + MOD(:I, 40), 100, 'P');"),
              1500);
        // 12000 rows are 50 places times 12 months times 20 units, each combination once. Row 651
        // is place 1, month 202502, unit 2.
        bloco(*tr, QStringLiteral("INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (MOD(:I - 1, 50) + 1, "
                                  "202501 + MOD((:I - 1) / 50, 12), (:I - 1) / 600 + 1, 50000, 0);"),
              12000);
        // COMP is built from the same day offset as DATA, so month and date agree. Row 1000 is
        // unit 3, place 1, type 21, dated 2025-09-28 with COMP '09/2025', an emergency and not
        // cancelled.
        bloco(*tr, QStringLiteral("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, SOLICITACAO, DATA, "
                                  "COMP, EMERGENCIA, CANCELADO, ORDEM, EXC) VALUES (:I, MOD(:I, 100000) + 1, MOD(:I / 7, 20) + 1, 1, "
                                  "MOD(:I, 50) + 1, MOD(:I / 50, 30) + 1, DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), "
                                  "DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), "
                                  "LPAD(EXTRACT(MONTH FROM DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01')), 2, '0') || '/2025', "
                                  "IIF(MOD(:I, 5) = 0, 'E', 'N'), IIF(MOD(:I, 97) = 0, 'S', 'N'), 1, 0);"),
              exames);
        // The rows are committed before the indexes are rebuilt, and the statistics come last so
        // that they describe the finished indexes.
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = true;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->Administrador = true;
    // A fixed session date inside the year of the data, so that the session does not depend on the
    // day the benchmark is run.
    dmGeral->DataSessao = QDate(2025, 7, 15);
    dmConexao->CodigoUnidade = QStringLiteral("1");
    std::printf("booked exams: %d at 50 places, 20 units, 30 types (2025)\n", exames);

    // One window serves both periods and all runs; between periods only the dates change.
    Tfrm_relatorio_exame f;
    f.rgTipoRelat->button(2)->setChecked(true);   // "Sintético"
    for (const auto& [a, b] : {std::pair{QDate(2025, 6, 1), QDate(2025, 6, 30)}, std::pair{QDate(2025, 1, 1), QDate(2025, 12, 31)}}) {
        f.edtDataInicial->setDate(a);
        f.edtDataFinal->setDate(b);
        // The same work through isql-fb: the use, and what was reserved in each month.
        QVariantList params;
        // Read after both dates are set, so the text carries this period's values.
        QString script = comValores(f.MontaSQL(params), params) + QStringLiteral(";\n");
        // A month arrives as '06/2025' and is used in two forms: as it stands for AGENDA_EXAME,
        // and as the number 2025 * 100 + 6 = 202506 for VALOREX1. The inner DISTINCT makes a
        // type's quantity count once per unit and place, however many exams were booked.
        for (const QString& comp : f.Competencias())
            script += QStringLiteral("select X.UNIDADE, X.LOCAL, sum(T.QUANTIDADE) from (select distinct UNIDADE, LOCAL, TIPO from "
                                     "AGENDA_EXAME where COMP = '%1') X join TIPOXLOCAL T on T.TIPO = X.TIPO and T.LOCAL = X.LOCAL "
                                     "group by X.UNIDADE, X.LOCAL;\nselect UPS, LOCAL, VALOR from VALOREX1 where COMP = %2;\n")
                          .arg(comp)
                          .arg(comp.mid(3).toInt() * 100 + comp.left(2).toInt());
        std::vector<double> nosso, deles;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            // A new recorder for each run, in place before the button handler is called, so that
            // the last preview found is this run's own.
            RecordingReportOutput saida;
            QElapsedTimer t;
            t.start();
            f.btnImprimeClick();
            nosso.push_back(ms(t));
            // With nothing previewed the count is 0; back() must not be called on an empty list.
            paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
            // Runs after the report's time has been stored, so the two never overlap.
            deles.push_back(isql(banco, script));
        }
        std::printf("\n\"Sintético\", %s to %s (%d pages; median of %d runs, ms)\n", qPrintable(a.toString(QStringLiteral("dd/MM"))),
                    qPrintable(b.toString(QStringLiteral("dd/MM"))), paginas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the use and the reserved months", mediana(deles));
        std::printf("  %-44s %9.1f\n", "button to laid-out report", mediana(nosso));
    }
    // The connection is closed while the temporary folder still exists; the folder goes when main
    // returns.
    dmConexao->SQLConexao.close();
    return 0;
}
