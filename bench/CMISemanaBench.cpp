// Specialist centre benchmark: the week view of a month (the first week and
// the four reached by "Próxima"), the doctors of each day and the booked and
// capacity check of each cell, with many bookings in the table; beside
// isql-fb running the same statements with their values written in.
//
//   bench_cmi_semana [bookings] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMIAgendaSemana.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Loads doctors, schedules and bookings into a temporary database, then times a new week window
// walking through the current month and compares it with isql-fb running one doctors' statement
// per day of that month. The script is built once, before the timed runs, from the window's own
// SqlMedicosDia and ValoresMedicosDia, and the same loop counts the checked cells. Unit 9 ties the
// parts together: CONFIG, the schedule rows, the window's UnidadeCMI and the statement values all
// have to name it.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int agendamentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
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
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("CMIAGENDA")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("UPDATE CONFIG SET CMICODUPS = 9"));
        tr->execute(QStringLiteral("INSERT INTO UPS (COD, NFAN) VALUES (9, 'CMI CENTRAL')"));
        bloco(*tr, QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME, MEDICO) VALUES (:I, 'ESPECIALIDADE ' || :I, 1);"), 10);
        // 200 doctors; the first 30 work at the centre, three per speciality,
        // two lines on each weekday from Monday to Friday.
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'MEDICO ' || :I, 'S');"), 200);
        // Doctors 1, 11 and 21 share speciality 1, doctors 2, 12 and 22 speciality 2, and so on.
        // The validity of a year to each side of today keeps the whole current month inside the
        // schedule.
        bloco(*tr, QStringLiteral("INSERT INTO GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) VALUES "
                                  "(:I, :I, 9, MOD(:I - 1, 10) + 1, DATEADD(-1 YEAR TO CURRENT_DATE), DATEADD(1 YEAR TO CURRENT_DATE));"),
              30);
        // The speciality formula is the same as in GRADE_HORARIO above; change both together, or a
        // doctor's two records disagree.
        bloco(*tr, QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (:I, MOD(:I - 1, 10) + 1, 9, '225125', 'S');"),
              30);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCHORA (CODIGO, COMP, DIA, QUANT, HORA, FINAL, ATIVO) VALUES (:I, "
                                  "MOD(:I - 1, 30) + 1, DECODE(MOD((:I - 1) / 30, 5), 0, 'Segunda-Feira', 1, 'Terça-Feira', "
                                  "2, 'Quarta-Feira', 3, 'Quinta-Feira', 'Sexta-Feira'), 6, "
                                  "IIF((:I - 1) / 150 = 0, TIME '08:00', TIME '13:00'), IIF((:I - 1) / 150 = 0, TIME '12:00', "
                                  "TIME '17:00'), 1);"),
              300);
        // Dates run from 365 days back to 364 ahead. As 10 and 4 both divide 200, a doctor's
        // bookings all share one speciality, the same as in the schedule, and one SIT: doctors 1,
        // 5, 9 and so on have 1, the others 2. Changing the 200 breaks both ties.
        bloco(*tr, QStringLiteral("INSERT INTO CMIAGENDA (COD, MED_COD, PAC_COD, ESPEC_COD, UNID_COD, DATA, HORA, SIT, TIPO) "
                                  "VALUES (:I, MOD(:I, 200) + 1, :I, MOD(:I, 10) + 1, MOD(:I, 40) + 1, "
                                  "DATEADD(MOD(:I, 730) - 365 DAY TO CURRENT_DATE), TIME '08:00', IIF(MOD(:I, 4) = 0, 1, 2), 0);"),
              agendamentos);
        // The rows above brought their own codes without drawing on the sequence, so it is moved
        // up to the number loaded.
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_CMIAGENDA RESTART WITH %1").arg(agendamentos));
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        db.close();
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
    std::printf("bookings: %d, doctors at the centre: 30 (300 schedule lines)\n", agendamentos);

    const QDate primeiro(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // The statements the window runs for the month, with their values: one
    // per day, the first week's without the check.
    QString script;
    int celulas = 0;
    for (QDate d = primeiro; d.month() == primeiro.month(); d = d.addDays(1)) {
        // dayOfWeek() is 1 for Monday to 7 for Sunday, and the remainder turns Sunday into 0, so
        // weeks start on Sunday. In a month starting on a Wednesday the limit is 8 - 3 = 5: days 1
        // to 4 go unchecked and the check starts on Sunday the 5th. A month starting on Sunday is
        // checked from the 8th.
        const bool verifica = d.day() >= 8 - (primeiro.dayOfWeek() % 7);
        const QVariantList valores = TfrmCMIAgendaSemana::ValoresMedicosDia(9, QVariant(), d, verifica);
        // The statement and its values are both made with the same verifica; with different flags
        // the values might not fit the placeholders.
        script += comValores(TfrmCMIAgendaSemana::SqlMedicosDia(false, verifica), valores) + QLatin1Char(';');
        if (verifica)
            celulas += int(dmConexao->SQLConexao.select(TfrmCMIAgendaSemana::SqlMedicosDia(false, true), valores).size());
    }
    std::vector<double> nosso, deles;
    for (int i = 0; i < vezes; ++i) {
        TfrmCMIAgendaSemana f;
        f.UnidadeCMI = QStringLiteral("9");
        f.edtMesAno->setText(primeiro.toString(QStringLiteral("MM/yyyy")));
        QElapsedTimer t;
        t.start();
        f.MostraPrimeiraSemana();
        // A month touches at most six weeks: with 31 days from a Saturday, one day falls in the
        // first week and the other 30 in the next five. The first week plus five clicks covers
        // that case.
        for (int s = 0; s < 5; ++s) f.btnProximaClick();
        nosso.push_back(ms(t));
        deles.push_back(isql(banco, script));
    }
    std::printf("\nweek view of a month, %d checked cells (median of %d runs, ms)\n", celulas, vezes);
    std::printf("  %-44s %9.1f\n", "isql-fb, the same statements", mediana(deles));
    std::printf("  %-44s %9.1f\n", "the five weeks shown", mediana(nosso));
    dmConexao->SQLConexao.close();
    return 0;
}
