// e-SUS export benchmark: a large month (FAAs and sheets of every kind, all
// units): the inconsistency routines beside isql-fb selecting from the same
// routines, the window's inconsistency report, and the run up to the start
// of the integrator (checks, earlier runs, the run's row, the arguments);
// then the sheet quantities report of the 40 units over the twelve months
// ending with that month beside isql-fb running the same statement.
//
//   bench_exportacao_esus [faas] [sheets of each kind] [runs]
#include "BenchUtil.h"
#include "PreviaContada.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UExportacaoEsus.h"
#include "UfrmSelRelQuantFichasEsus.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Fills one month with FAAs and sheets, a fixed share of them incomplete so that the inconsistency
// routines have rows to return, then runs three timed parts: the routines alone, the export window
// (report, then run) and the quantities report. The integrator itself is replaced by a function
// that only answers true, which must be in place before the first export window runs. Each timing
// is taken before isql-fb gets its turn.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    const int faas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int fichas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    // First day of the previous month. Year and month both come from the shifted date, so in
    // January this gives 1 December of the year before; on 31 March addMonths stops at the end of
    // February, which is still the right month.
    const QDate inicio(QDate::currentDate().addMonths(-1).year(), QDate::currentDate().addMonths(-1).month(), 1);
    // One month on and one day back gives the last day whatever the month's length: 1 February
    // 2025 leads to 28 February.
    const QDate fim = inicio.addMonths(1).addDays(-1);
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("UPDATE CONFIG SET integracao_esus = 'S', integracao_esus_versao_api = '2.1'"));
        // Units 1 to 40; every table below spreads its rows over them with MOD(:I, 40) + 1, so row
        // 40 goes to unit 1 and row 41 to unit 2.
        bloco(*tr, QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (:I, 'UBS ' || :I, 'UNIDADE', 1000000 + :I);"), 40);
        tr->execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA', 'S')"));
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE SERRA AZUL')"));
        // Every fiftieth patient has no NSUS, 400 of the 20000. The FAAs take patient MOD(:I,
        // 20000) + 1, so FAA 49, for one, belongs to patient 50 and has none.
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, NSUS, ATIVO) VALUES "
                                  "(:I, 'PACIENTE ' || :I, '1980-01-01', 'F', IIF(MOD(:I, 50) = 0, NULL, '700000000000005'), 'S');"),
              20000);
        const QString d = QStringLiteral("DATEADD(MOD(:I, 28) DAY TO CAST('%1' AS DATE))").arg(inicio.toString(Qt::ISODate));
        // One FAA in a hundred has no professional, 2000 of the default 200000; the others belong
        // to employee 50, inserted above.
        bloco(*tr, QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MED_CBO) VALUES (:I, MOD(:I, 20000) + 1, %1, MOD(:I, 40) + 1, "
                                  "IIF(MOD(:I, 100) = 0, NULL, 50), IIF(MOD(:I, 7) = 0, '223208', '225125'));")
                       .arg(d),
              faas);
        // One sheet in a hundred gets no identifier, so the default 50000 rows of a kind hold 500
        // without it. Like d, it is an expression placed in the INSERTs below and worked out for
        // each row.
        const QString uuid = QStringLiteral("IIF(MOD(:I, 100) = 0, NULL, 'U' || :I)");
        bloco(*tr, QStringLiteral("INSERT INTO MARCADORES_CONSUMO_ALIMENT (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, NOME_COMPLETO, "
                                  "DATA_NASCIMENTO, SEXO_CIDADAO, COD_LOCAL_ATENDIMENTO, UUID_FICHA) VALUES (:I, %1, MOD(:I, 40) + 1, 50, '223505', "
                                  "'ANA SOUZA', '2000-01-01', 'F', 1, %2);").arg(d, uuid),
              fichas);
        bloco(*tr, QStringLiteral("INSERT INTO ATEND_DOMICILIAR (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, DATA_NASCIMENTO, "
                                  "SEXO_CIDADAO, TURNO, COD_LOCAL_ATENDIMENTO, TIPO_ATENDIMENTO, UUID_FICHA) VALUES (:I, %1, MOD(:I, 40) + 1, 50, "
                                  "'223505', '1950-01-01', 'F', 'M', 4, 7, %2);").arg(d, uuid),
              fichas);
        bloco(*tr, QStringLiteral("INSERT INTO AVALIAC_ELEGIBIL_ADMISSAO (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, CNS_CIDADAO, "
                                  "DATA_NASCIMENTO, SEXO_CIDADAO, TURNO, COD_ORIGEM_ATENCAO_DOMICILIAR, CID10_PRINCIPAL, MODALID_AD, UUID_FICHA) "
                                  "VALUES (:I, %1, MOD(:I, 40) + 1, 50, '223505', '700000000000005', '1950-01-01', 'F', 'M', 1, 'I10', 1, %2);")
                       .arg(d, uuid),
              fichas);
        bloco(*tr, QStringLiteral("INSERT INTO FICHA_SINDROME_NEUROLOGICA (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, CNS_PACIENTE, "
                                  "NOME_PACIENTE, TURNO, UUID_FICHA) VALUES (:I, %1, MOD(:I, 40) + 1, 50, '223505', '700000000000005', 'ANA SOUZA', "
                                  "'M', COALESCE(%2, ''));").arg(d, uuid),
              fichas);
        bloco(*tr, QStringLiteral("INSERT INTO CADASTRO_INDIVIDUAL (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, NOME_COMPLETO, "
                                  "DATA_NASCIMENTO, SEXO_CIDADAO, UUID_FICHA) VALUES (:I, %1, MOD(:I, 40) + 1, 50, '223505', 'ANA SOUZA', "
                                  "'1980-01-01', 'F', %2);").arg(d, uuid),
              fichas);
        bloco(*tr, QStringLiteral("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE, TURNO, COD_TIPO_ATIV_COLETIVA, UUID_FICHA) VALUES "
                                  "(:I, %1, MOD(:I, 40) + 1, 'M', 5, %2);").arg(d, uuid),
              fichas);
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = true;
    // Messages are dropped here, not printed as they come.
    dialogos.onUnscripted = [](const TDialogRequest&) {};
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmConexao->CodigoUnidade = QStringLiteral("1");
    // Both folders live until main returns; the first plays the program's folder, the second
    // receives the export.
    QTemporaryDir programa, saida;
    TdmConexao::SetPastaPrograma(programa.path());
    // QFile creates no folders, so this one has to exist before the file is opened.
    QDir(programa.path()).mkpath(QStringLiteral("esus"));
    {
        QFile jar(QDir(programa.path()).filePath(QStringLiteral("esus/Sarvendo-21.jar")));
        jar.open(QIODevice::WriteOnly);
        jar.write("jar");
    }
    // Answering true without starting anything makes the timed run end where the integrator would
    // take over, so its own work is not in the figures.
    TfrmExportacaoEsus::SetIniciaIntegrador([](const QString&, const QStringList&) { return true; });
    std::printf("FAAs: %d, sheets of each kind: %d, 40 units, one month (%s to %s)\n", faas, fichas,
                qPrintable(inicio.toString(QStringLiteral("dd/MM/yyyy"))), qPrintable(fim.toString(QStringLiteral("dd/MM/yyyy"))));

    // The routines, all units, beside isql-fb.
    const QString periodo = QStringLiteral("'%1', '%2', NULL").arg(inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate));
    QString script;
    std::vector<double> nosso, deles;
    for (int v = 0; v < vezes; ++v) {
        QElapsedTimer t;
        t.start();
        int total = 0;
        // Emptied on every pass; otherwise the second pass would hand isql-fb each routine twice.
        script.clear();
        for (const char* f : {"CAD_INDIV", "CAD_DOM", "VISITA_DOM", "ATIV_COL", "MARC_CONS_ALIMENTAR", "AVALIA_ELEG_ADMISSAO",
                              "ATEND_DOMICILIAR", "COMPLEMENTAR", "PROCEDIMENTOS", "ATEND_INDIV", "ATEND_ODONTO"}) {
            // For February 2025 the first one reads: select * from
            // F_ESUS_INC_CAD_INDIV('2025-02-01', '2025-02-28', NULL). The same text goes to the
            // program's connection and into the script, so both sides run the same statements.
            const QString sql = QStringLiteral("select * from F_ESUS_INC_%1(%2)").arg(QLatin1String(f), periodo);
            total += int(dmConexao->SQLConexao.select(sql).size());
            script += sql + QStringLiteral(";\n");
        }
        nosso.push_back(ms(t));
        deles.push_back(isql(banco, QStringLiteral("set list off; set heading off;\n") + script));
        // The data does not change between passes, so the total is shown only once.
        if (v == 0) std::printf("inconsistent records found: %d\n", total);
    }
    std::printf("\nthe eleven inconsistency routines over the month, all units (median of %d runs, ms)\n", vezes);
    std::printf("  %-52s %9.1f\n", "isql-fb, selecting from the same routines", mediana(deles));
    std::printf("  %-52s %9.1f\n", "the rows read", mediana(nosso));

    std::vector<double> relatorio, execucao;
    int paginas = 0;
    for (int v = 0; v < vezes; ++v) {
        // A new window for each pass, built and filled in before the clock starts.
        TfrmExportacaoEsus f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        // Before the next line, as marking all boxes afterwards would tick that one again.
        f.MarcarTodos();
        f.Caixa(1)->setChecked(false);   // the registry's citizens are no sheets of the month
        f.dteDataInicio->SetDateValue(inicio);
        f.dteDataFim->SetDateValue(fim);
        f.edtDiretorio->setText(saida.path());
        // Has to exist before the report is made, as it is what counts the preview's pages; it is
        // read once the report has returned.
        PreviaContada previa;
        QElapsedTimer t;
        t.start();
        f.GeraRelatorioInconsistencias();
        relatorio.push_back(ms(t));
        paginas = previa.paginas;
        // Restarted so that the run's figure leaves out the report before it.
        t.restart();
        f.ExecutaIntegrador();
        execucao.push_back(ms(t));
        // The next run is not an earlier run's re-send: its row stays incomplete.
    }
    std::printf("\nthe window (median of %d runs, ms)\n", vezes);
    std::printf("  %-52s %9.1f\n", "inconsistency report, every kind, to its preview", mediana(relatorio));
    // paginas holds the last pass's count and is used again for the quantities report, so it is
    // printed before that loop overwrites it.
    std::printf("  %-52s %9d\n", "  pages", paginas);
    std::printf("  %-52s %9.1f\n", "the run up to the start of the integrator", mediana(execucao));

    // The quantities of every sheet kind, 40 units by 12 months.
    std::vector<double> quantNosso, quantRel, quantDeles;
    int linhasQuant = 0;
    for (int v = 0; v < vezes; ++v) {
        TfrmSelRelQuantidadeFichas f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        // Eleven months back from the month's first day, up to its last, makes twelve: for
        // February 2025, from 1 March 2024 to 28 February 2025. The rows filled above all lie in
        // the last of them.
        f.dteDataInicial->SetDateValue(inicio.addMonths(-11));
        f.dteDataFinal->SetDateValue(fim);
        QString sql;
        QVariantList params;
        f.MontaConsulta(sql, params);
        // isql-fb takes no parameters, so each value in turn replaces the first question mark
        // still left. This relies on one mark per parameter, in the same order, and on no value
        // containing a question mark itself. The v here is the parameter and hides the loop's
        // counter.
        for (const QVariant& v : params) sql.replace(sql.indexOf(QLatin1Char('?')), 1, v.toString());
        QElapsedTimer t;
        t.start();
        // Timed apart from the printing below, so that reading and sorting can be told from
        // building the pages.
        linhasQuant = int(f.Linhas().size());
        quantNosso.push_back(ms(t));
        PreviaContada previa;
        t.restart();
        // click() returns only after the directly connected handler has run, so the clock covers
        // the report up to its preview.
        f.btnImprimir->click();
        quantRel.push_back(ms(t));
        paginas = previa.paginas;
        quantDeles.push_back(isql(banco, QStringLiteral("set list off; set heading off;\n") + sql + QStringLiteral(";\n")));
    }
    std::printf("\nsheet quantities, 40 units by 12 months (%d rows; median of %d runs, ms)\n", linhasQuant, vezes);
    std::printf("  %-52s %9.1f\n", "isql-fb, the same statement", mediana(quantDeles));
    std::printf("  %-52s %9.1f\n", "the rows read and sorted", mediana(quantNosso));
    std::printf("  %-52s %9.1f\n", "the report to its preview", mediana(quantRel));
    std::printf("  %-52s %9d\n", "  pages", paginas);
    dmConexao->SQLConexao.close();
    return 0;
}
