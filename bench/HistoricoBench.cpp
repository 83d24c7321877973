// Patient history benchmark: one patient with 2,000 attendances (each with
// its consultation record and procedures) among many other patients' FAAs,
// with dispensing, bookings, referral-centre bookings, transport, benefits
// and vaccines of his own. Measured: the history window's "Todos
// Prontuários" (the click to the filled memo) and the history report with
// every section ticked (the button to the laid-out report), each beside
// isql-fb running the same SELECTs; the window's opening on "Consulta / FAA"
// is shown as well.
//
//   bench_historico [attendances of the patient] [other FAAs] [runs]
//   BENCH_KEEP=1 keeps the database; BENCH_STALE_STATS=1 skips the index statistics.
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UHistoricoPaciente.h"
#include "URelHistoricoPaciente.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// Prints one result line. printf pads by bytes, so the 48 counts UTF-8 bytes, and a longer label
// is printed whole and pushes its number to the right.
void linha(const char* texto, double valor) { std::printf("  %-48s %9.1f\n", texto, valor); }

} // namespace

// Works in three phases: a connection of its own fills a new database and is closed, the
// application's data modules are opened on that database, and then the window and the report are
// each timed in a loop. The figures printed are medians over the runs. It returns 1 only when the
// scripts cannot be applied.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is being constructed, so this has to come
    // first. A value already in the environment wins, which allows a run with real windows.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The defaults apply only when an argument is absent. Text that is not a number becomes 0,
    // because toInt returns 0 when it fails.
    const int atendimentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int outras = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
    // About ten FAAs for each other patient: 500,000 FAAs give 50,000 patients, while 5,000 still
    // give 1,000. The other FAAs choose their patient with a modulus of pacientes - 1, plus 2, so
    // they fall on patients 2 to pacientes and never on patient 1. The minimum also keeps that
    // modulus above zero.
    const int pacientes = std::max(1000, outras / 10);

    // The folder is removed when this object is destroyed at the end of main, unless it is being
    // kept, so the database in it must be closed by then.
    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // This connection serves only to fill the database. It is closed at the end of the block,
        // before the application opens its own.
        DbConnection db;
        db.open(p);
        QElapsedTimer t;
        t.start();
        // One transaction covers the whole fill, so the fixture is either complete or absent, and
        // the cost of a commit per row is avoided.
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        tr->execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG) VALUES (9001, 'Prontuario_F11', 'S')"));
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, DOADOR) "
                                  "VALUES (:I, 'PACIENTE ' || :I, DATEADD(-MOD(:I, 30000) - 3650 DAY TO CURRENT_DATE), "
                                  "'S');"),
              pacientes);
        // The attendances compute their professional as MOD(:I, 300) + 1, which gives 1 to 300.
        // Lowering this count would leave some of them pointing at nobody.
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, 'S');"), 300);
        // The number is glued to the text, not added to it: row 1 gives 0301010011 and row 20
        // gives 0301010030. Starting at 11 keeps the suffix at two digits and the code at ten
        // characters. The patient's procedures use 11 + MOD(:I, 20), which covers the same 11 to
        // 30.
        bloco(*tr, QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME) VALUES ('03010100' || (10 + :I), "
                                  "'PROCEDIMENTO ' || :I);"),
              20);
        // The patient's attendances over about eight years, each with its
        // consultation; one in ten has an empty record.
        bloco(*tr, QStringLiteral(
                       "INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MED, ENFERM, MOT, PESO, ALTURA, PRESSAO1, "
                       "PRESSAO2, OBSV_TRIAGEM) VALUES (:I, 1, DATEADD(-(:I * 3 / 2) DAY TO CURRENT_DATE), '0800', 1, 1, "
                       "MOD(:I, 300) + 1, MOD(:I, 7) + 1, 'DOR DE CABECA HA ' || MOD(:I, 9) || ' DIAS', 70 + MOD(:I, 20), "
                       "1.7, 120, 80, 'PACIENTE ORIENTADO'); "
                       "IF (MOD(:I, 10) = 0) THEN INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (:I, :I); "
                       "ELSE INSERT INTO CONSULTANOVO (COD, CODREP, PRONT, SUBJETIVO, OBJETIVO, EXAME, QUEIXA, CONDUTA, "
                       "INTERNACAO) VALUES (:I, :I, 'Paciente refere cefaleia frontal ha alguns dias, sem febre. "
                       "Nega vomitos. Consulta ' || :I, 'Dor em aperto, piora ao fim do dia.', "
                       "'Bom estado geral, corado, hidratado.', 'PA 120x80 FC 76 Tax 36,5', 'Cefaleia', "
                       "'Dipirona 500mg 6/6h se dor; retorno em 30 dias.', ''); "
                       "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, FUNC, CODCBO, CODPROCED, EXC) VALUES "
                       "(:I * 2, :I, MOD(:I, 300) + 1, '225125', '03010100' || (11 + MOD(:I, 20)), 0); "
                       "IF (MOD(:I, 2) = 0) THEN INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, FUNC, CODCBO, CODPROCED, EXC) "
                       "VALUES (:I * 2 + 1, :I, MOD(:I, 7) + 1, '223505', '0301010030', 0);"),
              atendimentos);
        // Everybody else's FAAs, with their consultations and procedures.
        bloco(*tr, QStringLiteral(
                       "INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MED, MOT) VALUES (%1 + :I, "
                       "MOD(:I * 7919, %2) + 2, DATEADD(-MOD(:I, 3000) DAY TO CURRENT_DATE), '0900', MOD(:I, 20) + 1, 1, "
                       "MOD(:I, 300) + 1, 'CONSULTA'); "
                       "INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (%1 + :I, %1 + :I, 'Retorno ' || :I); "
                       "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, FUNC, CODCBO, CODPROCED, EXC) VALUES "
                       "((%1 + :I) * 2, %1 + :I, MOD(:I, 300) + 1, '225125', '0301010011', 0);")
                       .arg(atendimentos)
                       .arg(pacientes - 1),
              outras);
        // His dispensing, continuous medicines, allergies, diseases, programs.
        tr->execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'CENTRAL')"));
        // Codes 1 to 40 are ordinary medicines and 41 to 50 are marked as vaccines. The dispensing
        // below takes MOD(..., 40) + 1 and stays in the first group. The vaccine calendar takes 40
        // + (:I + 2) / 3, which is 41 for rows 1 to 3 and 50 for rows 28 to 30.
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, VACINA) VALUES (:I, 'MEDICAMENTO ' || :I, "
                                  "'MEDICAMENTO ' || :I, IIF(:I > 40, 1, 0));"),
              50);
        // One dispensing every five days, the oldest 2,000 days back, with two items each. The
        // item keys :I * 2 and :I * 2 + 1 cannot collide. The second medicine is shifted by 7
        // within 40, so it always differs from the first: dispensing 33 has medicines 34 and 1.
        bloco(*tr, QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, NMMEDICO) VALUES (:I, 1, "
                                  "DATEADD(-(:I * 5) DAY TO CURRENT_DATE), 1, 'DR FORA'); "
                                  "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES "
                                  "(:I * 2, :I, MOD(:I, 40) + 1, DATEADD(365 DAY TO CURRENT_DATE), 'L' || :I, 30); "
                                  "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES "
                                  "(:I * 2 + 1, :I, MOD(:I + 7, 40) + 1, DATEADD(365 DAY TO CURRENT_DATE), 'M' || :I, 20);"),
              400);
        // Medicines 1 to 5 are the continuous ones, and the allergies on the next line are to 11,
        // 12 and 13, so the two lists do not overlap.
        bloco(*tr, QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ, VEZESDIA) VALUES (1, :I, 1, '8/8H', 3);"), 5);
        bloco(*tr, QStringLiteral("INSERT INTO PACXALE (PAC, MED, EXC) VALUES (1, :I + 10, 0);"), 3);
        // Each pass writes the catalogue row and then the patient's link to it, both from the same
        // :I, so the codes match. The programs below are done the same way.
        bloco(*tr, QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (:I, 'DOENCA ' || :I); "
                                  "INSERT INTO PACXDOE (PAC, DOENCA, EXC) VALUES (1, :I, 0);"),
              3);
        bloco(*tr, QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (:I, 'PROGRAMA ' || :I); "
                                  "INSERT INTO PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) VALUES (1, :I);"),
              2);
        // Vaccines: a calendar of ten vaccines, three doses each, half applied.
        bloco(*tr, QStringLiteral("INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (:I, 40 + (:I + 2) / 3, "
                                  "MOD(:I - 1, 3), MOD(:I, 3) * 4); "
                                  "IF (MOD(:I, 2) = 0) THEN INSERT INTO VACINA_HIS (COD, CODPAC, CODDOSE, DATA, LOTE) "
                                  "VALUES (:I, 1, :I, DATEADD(-(:I * 20) DAY TO CURRENT_DATE), 'LT' || :I);"),
              30);
        // Bookings, referral centre, transport and benefits.
        tr->execute(QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME) VALUES (1, 'CLINICO')"));
        tr->execute(QStringLiteral("INSERT INTO GRADE_HORARIO (COD, MED, ESP, UNID) VALUES (1, 50, 1, 1)"));
        // 200 bookings ten days apart and, below, 100 exams twenty days apart: both reach 2,000
        // days back, inside the ten years the report asks for.
        bloco(*tr, QStringLiteral("INSERT INTO AGENDA_CONSULTA (CODIGO, DATA, PAC, COMP, STATUS) VALUES (:I, "
                                  "DATEADD(-(:I * 10) DAY TO CURRENT_DATE), 1, 1, 'SIM');"),
              200);
        bloco(*tr, QStringLiteral("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, SOLICITACAO) VALUES (:I, 1, "
                                  "DATEADD(-(:I * 20) DAY TO CURRENT_DATE));"),
              100);
        tr->execute(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME) VALUES (1, 'CARDIOLOGIA')"));
        tr->execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (1, 'CONSORCIO')"));
        // The detail row repeats the code of its header, and its date is five days later: for row
        // 1 the header is 30 days ago and the detail 25 days ago. The oldest header is 1,500 days
        // back.
        bloco(*tr, QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, STATUS, COMPARECIMENTO) VALUES "
                                  "(:I, 1, 1, 1, DATEADD(-(:I * 30) DAY TO CURRENT_DATE), 4, 'S'); "
                                  "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, DATAMARC, "
                                  "QUANT, VALOR) VALUES (:I, :I, 1, 1, DATEADD(-(:I * 30) + 5 DAY TO CURRENT_DATE), 1, 50);"),
              50);
        tr->execute(QStringLiteral("INSERT INTO MOTORISTA (COD, NOME) VALUES (1, 'JOAO')"));
        tr->execute(QStringLiteral("INSERT INTO VEICULOS (COD, DESCRICAO) VALUES (1, 'VAN')"));
        // The departure is two days after the reservation. MOD(:I, 7) spreads the reasons over 0
        // to 6, so zero occurs as well.
        bloco(*tr, QStringLiteral("INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES "
                                  "(:I, DATEADD(-(:I * 40) DAY TO CURRENT_DATE), 1, 1, "
                                  "DATEADD(-(:I * 40) + 2 DAY TO CURRENT_DATE), 'CAPITAL'); "
                                  "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO) VALUES (:I, 1, MOD(:I, 7));"),
              50);
        tr->execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO) VALUES (1, 'CESTA BASICA')"));
        // Twenty requests sixty days apart, the oldest 1,200 days back, each with a single item
        // under the same number.
        bloco(*tr, QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE, DATA_SOLICITACAO, "
                                  "VALOR_AUTORIZADO) VALUES (:I, 1, DATEADD(-(:I * 60) DAY TO CURRENT_DATE), 100); "
                                  "INSERT INTO MVBENEFICIOS (COD, CODIGO_CAB, CODIGO_BENEFICIO, VALOR_SOLICITADO) VALUES "
                                  "(:I, :I, 1, 100);"),
              20);
        // Nothing filled so far can be seen from another connection until this commit, and the
        // window and the report read through a different one.
        tr->commit();
        // Index statistics as a restored database has them (indexes created
        // on empty tables keep a selectivity of 0, and the plans then pick
        // IX_ATENDNOVO_DATA over the patient's index); BENCH_STALE_STATS=1
        // leaves them as they are.
        if (!qEnvironmentVariableIsSet("BENCH_STALE_STATS")) {
            atualizaEstatisticas(db);
        }
        db.close();
        std::printf("patient 1: %d attendances; other FAAs: %d; patients: %d (filled in %.1f s)\n", atendimentos, outras,
                    pacientes, double(t.elapsed()) / 1000.0);
    }
    // Message boxes go to this object instead of the screen, where nobody could answer them. It is
    // registered by address, so it has to outlive the windows opened below.
    ScriptedDialogs dialogos;
    // Without the automatic OK, a message that was not expected reaches the handler on the next
    // line and is printed, so it shows up in the output among the timings.
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept here. The code below reaches both modules through dmGeral and
    // dmConexao, and nothing in main deletes them.
    new TdmGeral;
    new TdmConexao;
    // The application's connection uses the same parameters as the one that filled the database,
    // and it is opened before the data sets are connected.
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();

    // The history window opened by the reception for patient 1.
    {
        // One entry per run in each series: opening the window, the click on the check box, and
        // isql-fb.
        std::vector<double> abertura, todos, deles;
        int linhasMemo = 0, faas = 0;
        for (int i = 0; i < vezes; ++i) {
            // The constructor below takes no patient. This key, set before the window is built, is
            // what tells it whose history to open.
            dmConexao->ChaveHistorico = QStringLiteral("FAA-1");
            QElapsedTimer t;
            t.start();
            // Built after the timer starts, so the opening includes construction as well as
            // loading. The window is destroyed at the end of each round, so every run opens a new
            // one.
            TfrmHistoricoPaciente f;
            f.show();
            // Read as soon as show() returns. The loop never runs the event loop itself, so work
            // that is merely queued is not counted here.
            abertura.push_back(ms(t));
            faas = f.cdsAtendFAA->RecordCount();
            // The tab is changed before the timer restarts, so the switch counts neither as
            // opening nor as part of the click.
            f.pgcConsulta->setCurrentWidget(f.tbshtCons_Pront);
            t.restart();
            // click() calls the connected slots before it returns, so by the next line the memo
            // has been filled and the time covers query, fetch and text.
            f.chkTodosPront->click();
            todos.push_back(ms(t));
            // Counts the blocks of the memo, that is its paragraphs and not the lines as wrapped
            // on screen. It is read after the timing, so that it costs the result nothing.
            linhasMemo = f.mmoProntuario->blockCount();
            // SET BLOB ALL has isql-fb print the contents of blobs of every subtype, so it fetches
            // the record texts as the window does. The patient's code 1 takes the place of the
            // parameter.
            deles.push_back(isql(banco, QStringLiteral("SET BLOB ALL;\n")
                                            + comValores(HistoricoPaciente::SQLTodosProntuarios(), {1})
                                            + QLatin1Char(';')));
        }
        std::printf("\nhistory window, patient of %d FAAs (memo of %d lines; median of %d runs, ms)\n", faas, linhasMemo,
                    vezes);
        // The median keeps one slow run, such as a first one with cold caches, from shifting the
        // figure.
        linha("opening on \"Consulta / FAA\" (FAA list loaded)", mediana(abertura));
        linha("isql-fb, the \"Todos Prontuários\" SELECT", mediana(deles));
        linha("\"Todos Prontuários\": click to filled memo", mediana(todos));
    }

    // The history report with every section ticked, from ten years back.
    {
        // With 2,000 attendances the oldest is 3,000 days back, a little over eight years, so all
        // of them are in the period. With 3,000 it would be 4,500 days, over twelve years, and the
        // report would leave the earliest out.
        const QDate inicio(QDate::currentDate().year() - 10, 1, 1);
        std::vector<double> nosso, deles;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            // A new form for each run. No section box is touched here, so the report has whatever
            // the form ticks by itself.
            TfrmRelHistoricoPaciente rel;
            rel.CodigoPaciente = 1;
            rel.DataInicio = inicio.toString(QStringLiteral("dd/MM/yyyy"));
            // Has to exist before the button is clicked: it receives the finished report in place
            // of a preview window and keeps it for the page count. Being new in each round, it
            // holds reports of that run only.
            RecordingReportOutput saida;
            QElapsedTimer t;
            t.start();
            rel.btnImprime->click();
            nosso.push_back(ms(t));
            // Zero pages in the output means that no report reached the preview, in which case the
            // time beside it does not measure a layout.
            paginas = saida.previewed.empty() ? 0 : saida.previewed.back()->pageCount();
            // Fourteen statements; each takes its values from the first on.
            QString script = QStringLiteral("SET BLOB ALL;\n");
            // The 14 has to follow the number of statements the report runs, and comandos has to
            // be called before anything else uses the connection. A statement with two parameters
            // gets the patient and the start date; one with four gets the pair twice.
            for (const QString& s : comandos(dmConexao->SQLConexao, 14)) script += comValores(s, {1, inicio, 1, inicio}) + QStringLiteral(";\n");
            deles.push_back(isql(banco, script));
        }
        std::printf("\nhistory report, every section (%d pages; median of %d runs, ms)\n", paginas, vezes);
        linha("isql-fb, same SELECTs (start to end)", mediana(deles));
        linha("button to laid-out report", mediana(nosso));
    }
    // The data module is never destroyed, so the connection is closed by hand, before the
    // temporary folder is removed.
    dmConexao->SQLConexao.close();
    return 0;
}
