// Monthly closing on a month of individual production: "Atualizar" and the
// consistency check of "Encerrar", beside isql-fb reading the individual
// lines with the check's query.
//
//   bench_encerramento [individual lines] [runs]
//
// The lines (default 200,000) are FAA procedures of one competence over 50
// units, every procedure individual; one patient per ten lines, one in a
// hundred without sex, so the run ends with findings (nothing is closed).
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBPA_Consistencia.h"
#include "UBPA_Encerramento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    const int pacientes = std::max(1000, total / 10);

    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
        DbConnection db;
        db.open(p);
        const QStringList indices =
            indicesSecundarios(db, {QStringLiteral("ATENDNOVO"), QStringLiteral("ATPROCEDNOVO"), QStringLiteral("PACIENTES")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        bloco(*tr,
              QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES, NSUS) "
                             "VALUES (:I, 'PACIENTE ' || :I, IIF(MOD(:I, 100) = 0, NULL, IIF(MOD(:I, 2) = 0, 'F', 'M')), "
                             "DATEADD(-MOD(:I * 37, 30000) DAY TO DATE '2025-01-01'), '700000000000005');"),
              pacientes);
        bloco(*tr,
              QStringLiteral("UPDATE OR INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES "
                             "(:I, 'UNIDADE ' || :I, 'UNIDADE DE SAUDE ' || :I, LPAD(:I, 7, '0')) MATCHING (COD);"),
              50);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, "
                                  "'98' || LPAD(:I, 13, '0'), 'S');"),
              300);
        bloco(*tr,
              QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, VALIDA_IDADE, IDADE_MIN, IDADE_MAX, SEXO, TPFINANC) VALUES "
                             "(LPAD(301010000 + :I, 10, '0'), 'PROCEDIMENTO ' || :I, 'S', 'S', 0, 110, "
                             "IIF(MOD(:I, 10) = 0, 'F', NULL), 'AB - ATENCAO BASICA'); "
                             "INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) "
                             "VALUES (LPAD(301010000 + :I, 10, '0'), '02', DATE '2020-01-01');"),
              60);
        bloco(*tr,
              QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, COMP, UNID, CARATER_COD) VALUES (:I, MOD(:I * 7919, %1) + 1, "
                             "DATE '2026-11-01' + MOD(:I, 30), 202611, MOD(:I, 50) + 1, 1); "
                             "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, CODCBO, FUNC, EXC) VALUES (:I, :I, "
                             "LPAD(301010000 + MOD(:I, 60) + 1, 10, '0'), '225125', MOD(:I, 300) + 1, 0);")
                  .arg(pacientes),
              total);
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        std::printf("lines: %d, patients: %d, filled in %.1f s\n", total, pacientes, double(t.elapsed()) / 1000.0);
    }
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    if (!aplicaScripts(log, QStringLiteral(MORVEXA_SOURCE_DIR "/database/log"), QStringLiteral("LOG"))) return 1;
    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    {
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    }
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest&) {};
    Dialogs::setBackend(&dialogos);
    TFuncaoConfig::ModalNaoBloqueia = true;
    new TdmGeral;
    new TdmConexao;
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->SQLConexao.execute(QStringLiteral(
        "insert into config_aux (cod, campo, tipo, flag) select coalesce(max(cod), 0) + 1, 'BPA_Valida_Sexo', 'F', 'S' from config_aux"));

    std::vector<double> atualiza, encerra, deles;
    int achados = 0, linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        dmConexao->SQLConexao.execute(QStringLiteral("delete from compet_ups"));
        TfrmBPA_Encerramento w;
        w.show();
        w.edtCompet->setText(QStringLiteral("11/2026"));
        QElapsedTimer t;
        t.start();
        w.btnAtualizarClick();
        atualiza.push_back(ms(t));
        for (int r = 1; r <= w.cdsEncerramento->RecordCount(); ++r) {
            w.cdsEncerramento->SetRecNo(r);
            w.btnMarcarClick();
        }
        t.restart();
        w.btnEncerrarClick();
        encerra.push_back(ms(t));
        TfrmBPA_Consistencia* c = w.Consistencia();
        achados = c ? c->Quantidade : 0;
        linhas = c ? c->cdsLinhasBPA->RecordCount() : 0;
        const QString sql = comValores(c->cdsIndividual->CommandText, {QStringLiteral("202611"), QStringLiteral("N")});
        deles.push_back(isql(banco, QStringLiteral("SET HEADING OFF;\nSET COUNT ON;\n") + sql + QLatin1Char(';')));
    }
    std::printf("\nMonthly closing, 50 units (%d check lines, %d findings; median of %d runs, ms)\n", linhas, achados, vezes);
    std::printf("  %-58s %9.1f\n", "isql-fb, the individual lines' query", mediana(deles));
    std::printf("  %-58s %9.1f\n", "Atualizar (50 new rows)", mediana(atualiza));
    std::printf("  %-58s %9.1f\n", "Encerrar (both queries, lines, check)", mediana(encerra));
    dmConexao->SQLConexao.close();
    return 0;
}
