// Referral centre reports benchmark over many requests, half of them queue
// requests and half item bookings of four items each: the referrals by
// speciality (synthetic and analytic), by requesting doctor (synthetic) and
// by patient of one period, from the button to the laid-out report, beside
// isql-fb running the same two-branch SELECT.
//
//   bench_rel_central [requests] [runs]
//   (without arguments: at two sizes, a process each, so that growth shows)
#include "BenchUtil.h"
#include "ImpressaoMedida.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UCentralRelEncamEspec.h"
#include "UCentralRelEncamMedico.h"
#include "UCentralRelEncamPaciente.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace bench;

// Fills requests of both kinds, opens the session directly on the database, and hands each report
// to one helper that prints it several times and replays the logged SELECT in isql-fb. Every call
// of the helper has to pass the values the window binds, in their order, because the log gives the
// statement and the values are written into it here. Status, period and layout are set on the
// window before the call.
int main(int argc, char** argv)
{
    // A result of 0 or more is the exit code of a call that has already measured the sizes in
    // processes of their own. A negative one means that this process goes on and measures one size
    // itself, so the line stands before any setup.
    if (const int rc = emCadaTamanho(argc, argv, {{"125000"}, {"500000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int pedidos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // With 500000 requests the queue has codes 1 to 250000 and the bookings 250001 to 500000. An
    // odd number leaves the extra request to the bookings.
    const int fila = pedidos / 2;   // queue requests 1..fila; item bookings after them, 4 items each

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        // Set on the copy, so the session's p keeps its own value; religaForcedWrites follows once
        // this connection is closed.
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("CENTRALAGENDA"), QStringLiteral("CENTRALAGENDA2")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // The count is the divisor of the patient code in the requests below, so both must change
        // together. The same holds for the doctors, specialities, places and agreements.
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (:I, 'PACIENTE ' || :I, 'S');"),
              100000);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'MEDICO ' || :I, 'S');"), 200);
        bloco(*tr, QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (:I, 'ESPECIALIDADE ' || :I, MOD(:I, 2));"), 60);
        bloco(*tr, QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (:I, 'LOCAL ' || :I);"), 30);
        bloco(*tr, QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (:I, 'CONVENIO ' || :I);"), 10);
        // Requests referred over the days of 2025: the queue ones waiting or marked, the bookings marked.
        bloco(*tr, QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATAENC, MEDICOSOL, STATUS, DATAMARCACAO, "
                                  "DATACONSULTA, LOCAL) VALUES (:I, MOD(:I, 100000) + 1, IIF(:I <= %1, MOD(:I, 60) + 1, NULL), "
                                  "MOD(:I, 10) + 1, DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), MOD(:I, 200) + 1, "
                                  "IIF(:I <= %1, MOD(:I, 2) + 1, 2), DATEADD(MOD(:I, 365) + 5 DAY TO DATE '2025-01-01'), "
                                  "IIF(:I <= %1 AND MOD(:I, 2) = 1, DATEADD(MOD(:I, 365) + 20 DAY TO DATE '2025-01-01'), NULL), "
                                  "IIF(:I <= %1, MOD(:I, 30) + 1, NULL));")
                      .arg(fila),
              pedidos);
        // Four items in a row share a booking through whole division: with a queue of 250000,
        // items 1 to 4 belong to 250001 and item 5 to 250000 + 4 / 4 + 1 = 250002. The date
        // repeats that expression to land ten days after the referral day of the booking: 250001
        // is referred on 2025-12-08 and its items are marked for 2025-12-18.
        bloco(*tr, QStringLiteral("INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, LOCAL_COD, DATAMARC, "
                                  "QUANT) VALUES (:I, %1 + (:I - 1) / 4 + 1, MOD(:I, 10) + 1, MOD(:I, 60) + 1, MOD(:I, 30) + 1, "
                                  "DATEADD(MOD(%1 + (:I - 1) / 4 + 1, 365) + 10 DAY TO DATE '2025-01-01'), 1);")
                      .arg(fila),
              (pedidos - fila) * 4);
        tr->commit();
        ativaIndices(db, indices, true);
        // Runs after the indices are back on, so that their statistics describe the loaded rows.
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = true;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    // The dialogs object is a local of main and has to live as long as windows may show messages.
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->Administrador = true;
    // Fixed, so that the runs do not depend on the day; the measured periods all lie in June,
    // before it.
    dmGeral->DataSessao = QDate(2025, 7, 15);
    dmConexao->CodigoUnidade = QStringLiteral("1");
    std::printf("requests: %d referred in 2025 (%d in the queue, %d bookings with %d items)\n", pedidos, fila, pedidos - fila,
                (pedidos - fila) * 4);

    // Each print, then isql-fb with the logged statement and the period written in.
    const auto mede = [&](const char* nome, const QDate& a, const QDate& b, const QVariantList& valores,
                          const std::function<void()>& imprime) {
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            // One call gives time, pages and peak memory of the same print. The pages are those of
            // the last run, while the other two are kept for each run.
            const TImpressaoMedida m = medeImpressao(imprime);
            nosso.push_back(m.ms);
            paginas = m.paginas;
            pico.push_back(m.picoMb);
            // Read straight after the print, while the report's SELECT is still the last statement
            // logged. value(0) gives an empty text when nothing was logged.
            const QString sql = comandos(dmConexao->SQLConexao, 1).value(0);
            deles.push_back(isqlSelect(banco, comValores(sql, valores)));
        }
        std::printf("\n%s, %s to %s (%d pages; median of %d runs, ms)\n", nome, qPrintable(a.toString(QStringLiteral("dd/MM"))),
                    qPrintable(b.toString(QStringLiteral("dd/MM"))), paginas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the two-branch SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "button to laid-out report", mediana(nosso));
        imprimePicos(44, pico);
    };
    // Types both dates as text in the day/month/year form, the way a user fills the fields.
    const auto periodo = [](QLineEdit* i, QLineEdit* f, const QDate& a, const QDate& b) {
        i->setText(a.toString(QStringLiteral("dd/MM/yyyy")));
        f->setText(b.toString(QStringLiteral("dd/MM/yyyy")));
    };
    // The month serves the synthetic reports and its first seven days the analytic one and the one
    // by patient.
    const QDate junho(2025, 6, 1), fimJunho(2025, 6, 30), semana(2025, 6, 7);
    {
        TfrmCentralRlEncamEspec f;
        f.cbStatus->setCurrentIndex(1);   // "Consulta Marcada"
        periodo(f.mskDataInicial, f.mskDataFinal, junho, fimJunho);
        f.rbSintetico->setChecked(true);
        // Period and status appear twice, once for each branch of the SELECT. The 2 is the status
        // bound for the combo's entry 1, and also the value the filling gives to odd queue
        // requests and to all bookings.
        mede("referrals by speciality, synthetic, marked", junho, fimJunho, {junho, fimJunho, 2, junho, fimJunho, 2}, [&] { f.btnImprimirClick(); });
        f.rbAnalitico->setChecked(true);
        // The window is used again, so the status chosen above still holds and the values keep
        // their six places; only the layout and the end of the period change.
        periodo(f.mskDataInicial, f.mskDataFinal, junho, semana);
        mede("referrals by speciality, analytic, marked", junho, semana, {junho, semana, 2, junho, semana, 2}, [&] { f.btnImprimirClick(); });
    }
    {
        TfrmCentralRlEncamMedico f;
        periodo(f.mskDataInicial, f.mskDataFinal, junho, fimJunho);
        f.rbSintetico->setChecked(true);
        // No status is chosen in this window, so each branch takes just the two dates, four values
        // in all.
        mede("referrals by requesting doctor, synthetic", junho, fimJunho, {junho, fimJunho, junho, fimJunho}, [&] { f.btnImprimirClick(); });
    }
    {
        TfrmCentralRlEncamPaciente f;
        periodo(f.mskDataInicial, f.mskDataFinal, junho, semana);
        mede("referrals by patient", junho, semana, {junho, semana, junho, semana}, [&] { f.btnImprimirClick(); });
    }
    // Closed explicitly before main returns and the temporary folder object is destroyed.
    dmConexao->SQLConexao.close();
    return 0;
}
