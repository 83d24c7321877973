// Exam booking benchmark over many booked exams at 50 places: the usage
// lists of a month, the place exit of the booking window (place name, money
// and quantity balances, daily quotas) and the daily-quota lookup of the
// coming 30 days, each beside isql-fb running the same SELECTs.
//
//   bench_exames [booked exams] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCotas_Laboratorio.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UMarcacaoExames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Loads the year 2025, then times three things in turn: the usage lists and the place exit on one
// booking window, and the quota lookup on a window of its own. The dates, the unit and the place
// are fixed, because the SELECTs given to isql-fb repeat them as literals; a change to a field's
// value below must be made in those texts too, or the two sides no longer do the same work.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int exames = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    // Without the tables nothing below can run, so a failed script ends the benchmark with code 1.
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        // The names are kept in a list so that exactly the indexes switched off here are switched
        // on again after the load. With them active, each of the million inserts would also have
        // to maintain every index; activating them afterwards builds each one in a single go.
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("AGENDA_EXAME")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO, HIA) VALUES (:I, 'UNIDADE ' || :I, 'S', '07:00');"), 20);
        // Every place gets positive daily quotas, 40 normal and 10 emergency, and a unit, so all
        // 50 pass the filter of the daily-quota SELECT. Place 7 belongs to unit 8.
        bloco(*tr, QStringLiteral("INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, QTDIARIA_NORMAL, "
                                  "QTDIARIA_EMERG, UNID_COD) VALUES (:I, 'LOCAL ' || :I, 1, '1', 1, 1, 40, 10, MOD(:I, 20) + 1);"),
              50);
        bloco(*tr, QStringLiteral("INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (:I, 'EXAME ' || :I);"), 30);
        // 30 types by 50 places give 1500 rows, each pair once, through integer division: :I = 31
        // is type 1 at place 2 with the value 41, and :I = 1500 is type 30 at place 50. The usage
        // SELECT joins on this pair, so a duplicate would count an exam's value twice.
        bloco(*tr, QStringLiteral("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE, OPCAO) "
                                  "VALUES (MOD(:I - 1, 30) + 1, (:I - 1) / 30 + 1, 10 + MOD(:I, 40), 0, 'P');"),
              1500);
        // Quotas of the 20 units at the 50 places for the 12 months of 2025.
        bloco(*tr, QStringLiteral("INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (MOD(:I - 1, 50) + 1, "
                                  "202501 + MOD((:I - 1) / 50, 12), (:I - 1) / 600 + 1, 50000, 0);"),
              12000);
        // The booked exams, spread over the days of 2025, the places, types and units.
        bloco(*tr, QStringLiteral("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, SOLICITACAO, DATA, "
                                  "COMP, EMERGENCIA, CANCELADO, ORDEM, EXC) VALUES (:I, MOD(:I, 100000) + 1, MOD(:I / 7, 20) + 1, 1, "
                                  "MOD(:I, 50) + 1, MOD(:I / 50, 30) + 1, DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), "
                                  "DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), "
                                  "LPAD(EXTRACT(MONTH FROM DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01')), 2, '0') || '/2025', "
                                  "IIF(MOD(:I, 5) = 0, 'E', 'N'), IIF(MOD(:I, 97) = 0, 'S', 'N'), 1, 0);"),
              exames);
        // The rows above brought their own codes, 1 to exames, without using the sequence. It is
        // moved past them so that a code drawn from it later does not meet one already taken.
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_AGENDA_EXAME RESTART WITH ") + QString::number(exames + 1));
        tr->commit();
        // Only after the commit, when the rows are final; the statistics follow, as they describe
        // the rebuilt indexes.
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
    // A fixed day inside the loaded year, not today's date, so that every run of the benchmark
    // asks for the same rows.
    dmGeral->DataSessao = QDate(2025, 6, 2);
    // The same unit as edtUnidade below and as UNIDADE = 1 and UPS = 1 in the SELECTs.
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->SQLConexao.execute(QStringLiteral("UPDATE CONFIG_AUX SET FLAG = 'S' WHERE CAMPO = 'Exame_CotaDiaria'"));
    dmConexao->SQLConexao.execute(QStringLiteral(
        "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) SELECT COALESCE(MAX(COD), 0) + 1, 'Exame_CotaDiaria', 'F', 'S' "
        "FROM CONFIG_AUX WHERE NOT EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'Exame_CotaDiaria')"));
    std::printf("booked exams: %d at 50 places, 20 units, 30 types (2025)\n", exames);

    TFrmMarcacaoExames f;
    f.edtUnidade->setText(QStringLiteral("1"));
    // setText moves no focus, so the exit handlers are called by hand to make the window take in
    // the unit and, further down, the exam date. None of this is timed.
    f.edtUnidadeExit();
    f.edtDataSolic->setText(QStringLiteral("02/06/2025"));
    f.edtDataExame->setText(QStringLiteral("16/06/2025"));
    f.edtDataExameExit();
    // Common part of both SELECTs. It stops inside the WHERE clause so that a unit filter can be
    // added before the GROUP BY; the brackets around the OR terms keep that filter valid for all
    // of them. June holds 30 of the 365 days, so about 82000 of a million exams match before the
    // cancelled ones are left out.
    const QString usoUnidade = QStringLiteral(
        "select a.LOCAL, sum(coalesce(x.VALOR, 0)) from AGENDA_EXAME a join TIPOXLOCAL x on x.LOCAL = a.LOCAL and x.TIPO = a.TIPO "
        "where a.COMP = '06/2025' and (a.CANCELADO = 'N' or a.CANCELADO is null or a.CANCELADO = '')");
    {
        std::vector<double> nosso, deles;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            f.CarregaUso();
            nosso.push_back(ms(t));
            // Both statements go in one isql-fb call, first unit 1 and then all units, to match
            // the two lists that one CarregaUso rebuilds.
            deles.push_back(isql(banco, usoUnidade + QStringLiteral(" and a.UNIDADE = 1 group by a.LOCAL;\n") + usoUnidade
                                            + QStringLiteral(" group by a.LOCAL;")));
        }
        std::printf("\nusage lists of a month, unit and municipality (median of %d runs, ms)\n", vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the two SELECTs", mediana(deles));
        std::printf("  %-44s %9.1f\n", "rebuilding the two lists", mediana(nosso));
    }
    {
        std::vector<double> nosso, deles;
        for (int i = 0; i < vezes; ++i) {
            // Set again before each run and outside the clock; the exit handler alone is timed.
            f.edtLocal->setText(QStringLiteral("7"));
            QElapsedTimer t;
            t.start();
            f.edtLocalExit();
            nosso.push_back(ms(t));
            // The literals stand for the fields set above: place 7, unit 1, June and the 16th. The
            // quota row of that place, month and unit is :I = 257, and the 20 units at 50000 each
            // make the municipality's sum 1000000. Of a million exams, 274 fall on place 7 and
            // that day, the first being number 2356, before cancelled ones are left out. IS
            // DISTINCT FROM also counts a null EMERGENCIA as not an emergency, which a plain <>
            // would drop.
            deles.push_back(isql(
                banco,
                QStringLiteral("select u.HIA from LOCAL_EXAME l join UPS u on u.COD = l.UNID_COD where l.CODIGO = 7;\n"
                               "select l.NOME from LOCAL_EXAME l where l.CODIGO = 7 and exists (select 1 from VALOREX1 v "
                               "where v.LOCAL = l.CODIGO and v.UPS = 1);\n"
                               "select sum(coalesce(VALOR, 0)) from VALOREX1 where LOCAL = 7 and COMP = 202506;\n"
                               "select sum(coalesce(VALOR, 0)) from VALOREX1 where LOCAL = 7 and COMP = 202506 and UPS = 1;\n"
                               "select QTDIARIA_NORMAL, QTDIARIA_EMERG from LOCAL_EXAME where CODIGO = 7;\n"
                               "select count(*) from AGENDA_EXAME a where a.LOCAL = 7 and (a.DATA = '2025-06-16' or "
                               "(a.DATA is null and a.SOLICITACAO = '2025-06-16')) and a.EMERGENCIA is distinct from 'E' and "
                               "(a.CANCELADO = 'N' or a.CANCELADO is null or a.CANCELADO = '');\n"
                               "select count(*) from AGENDA_EXAME a where a.LOCAL = 7 and (a.DATA = '2025-06-16' or "
                               "(a.DATA is null and a.SOLICITACAO = '2025-06-16')) and a.EMERGENCIA = 'E' and "
                               "(a.CANCELADO = 'N' or a.CANCELADO is null or a.CANCELADO = '');")));
        }
        std::printf("\nplace exit: name, balances and daily quotas (median of %d runs, ms)\n", vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the same SELECTs", mediana(deles));
        std::printf("  %-44s %9.1f\n", "leaving the place field", mediana(nosso));
    }
    {
        TfrmCotas_Laboratorio c;
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            // The first day must agree with the SELECT below: 30 days from 2 June, both ends
            // counted, finish on 1 July.
            c.Carrega(QDate(2025, 6, 2));
            nosso.push_back(ms(t));
            linhas = c.cdsCotas->RecordCount();
            // The first SELECT gives the quotas, the second what is taken of them by day, place
            // and kind. A patient with several exams on the same day, place and kind counts once
            // because of DISTINCT, and an exam without DATA falls on its SOLICITACAO day.
            deles.push_back(isql(
                banco,
                QStringLiteral("select CODIGO, coalesce(QTDIARIA_NORMAL, 0), coalesce(QTDIARIA_EMERG, 0) from LOCAL_EXAME "
                               "where UNID_COD is not null and (QTDIARIA_NORMAL > 0 or QTDIARIA_EMERG > 0) order by CODIGO;\n"
                               "select coalesce(a.DATA, a.SOLICITACAO), a.LOCAL, a.EMERGENCIA, count(distinct a.PACIENTE) "
                               "from AGENDA_EXAME a where (a.DATA between '2025-06-02' and '2025-07-01' or (a.DATA is null and "
                               "a.SOLICITACAO between '2025-06-02' and '2025-07-01')) and a.EMERGENCIA in ('N', 'E') and "
                               "(a.CANCELADO = 'N' or a.CANCELADO is null or a.CANCELADO = '') group by 1, 2, 3;")));
        }
        std::printf("\ndaily-quota lookup, 30 days x 50 places (%d rows; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the two SELECTs", mediana(deles));
        std::printf("  %-44s %9.1f\n", "filling the lookup's list", mediana(nosso));
    }
    dmConexao->SQLConexao.close();
    return 0;
}
