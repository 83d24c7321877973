// Vaccination benchmark: the late vaccines report over many patients and a
// 30-entry card calendar (from the button to the laid-out report, beside
// isql-fb running the same candidate SELECT), and one patient's card of 20
// vaccines (leaving the patient code to the filled grid), and the card
// listing of 1,000 patients (button to laid-out report, beside isql-fb
// running its list SELECT). The reports print their peak memory above the
// window's own.
//
//   bench_vacinacao [patients] [runs]
//   (without arguments: at two sizes, a process each, so that growth shows)
#include "BenchUtil.h"
#include "ImpressaoMedida.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "USel_VacinasAtrasadas.h"
#include "UVacina_Paciente.h"
#include "U_relatorio_listas.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    if (const int rc = emCadaTamanho(argc, argv, {{"100000"}, {"300000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int pacientes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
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
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // 20 vaccines; the first 10 carry 3 card-calendar entries each (30),
        // the others 1 each for the card of 20 vaccines.
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, VACINA) VALUES (:I, 'VACINA ' || :I, "
                                  "'VAC ' || :I, 1, 1);"),
              20);
        bloco(*tr, QStringLiteral("INSERT INTO VACINA_CAL (CODVACINA, TIPO, IDADE) VALUES (MOD(:I - 1, 10) + 1, "
                                  "(:I - 1) / 10 + 1, MOD(:I * 7, 120));"),
              30);
        bloco(*tr, QStringLiteral("INSERT INTO VACINA_CAL (CODVACINA, TIPO, IDADE) VALUES (:I + 10, 1, 2);"), 10);
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, ATIVO, FALECIDO) "
                                  "VALUES (:I, 'PACIENTE ' || :I, DATEADD(-MOD(:I, 3650) DAY TO CURRENT_DATE), 'S', 'N');"),
              pacientes);
        // Every third patient has the first calendar dose of vaccine 1.
        bloco(*tr, QStringLiteral("IF (MOD(:I, 3) = 0) THEN INSERT INTO VACINA_HIS (COD, CODPAC, CODDOSE, DATA, ABATE) "
                                  "VALUES (:I, :I, 1, CURRENT_DATE, 'N');"),
              pacientes);
        tr->commit();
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
    std::printf("patients: %d, card-calendar entries: 40 (30 in the report's vaccines)\n", pacientes);

    {
        TfrmSel_VacinasAtrasadas f;
        f.edtDtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        f.ck_vacina->setChecked(true);
        f.edt_vacina->setText(QStringLiteral("1-10"));
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            const TImpressaoMedida m = medeImpressao([&] { f.btnImprimeClick(); });
            nosso.push_back(m.ms);
            paginas = m.paginas;
            pico.push_back(m.picoMb);
            // The reference date is the statement's one bound value.
            QString sql = comandos(dmConexao->SQLConexao, 1).value(0);
            sql.replace(QLatin1Char('?'), QDate::currentDate().toString(QStringLiteral("''yyyy-MM-dd''")));
            deles.push_back(isqlSelect(banco, sql));
        }
        std::printf("\nlate vaccines report, by vaccine (%d pages; median of %d runs)\n", paginas, vezes);
        std::printf("  %-50s %9.1f ms\n", "isql-fb, the report's SELECT", mediana(deles));
        std::printf("  %-50s %9.1f ms\n", "button to laid-out report", mediana(nosso));
        imprimePicos(50, pico);
    }
    {
        TfrmVacina_Paciente f;
        std::vector<double> nosso;
        for (int i = 0; i < vezes; ++i) {
            f.edt_cod_paciente->setText(QStringLiteral("3"));
            QElapsedTimer t;
            t.start();
            f.edt_cod_pacienteExit();
            nosso.push_back(ms(t));
        }
        std::printf("\none card of 20 vaccines (median of %d runs, ms)\n", vezes);
        std::printf("  %-44s %9.1f\n", "leaving the code to the filled card", mediana(nosso));
    }
    {
        Tfrm_relatorio_vacinacao f;
        f.ck_paciente->setChecked(true);
        f.edt_paciente->setText(QStringLiteral("1-1000"));
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            const TImpressaoMedida m = medeImpressao([&] { f.bt_okClick(); });
            nosso.push_back(m.ms);
            paginas = m.paginas;
            pico.push_back(m.picoMb);
            deles.push_back(isqlSelect(banco, comandos(dmConexao->SQLConexao, 1).value(0)));
        }
        std::printf("\ncard listing of 1,000 patients, 40 entries each (%d pages; median of %d runs)\n", paginas, vezes);
        std::printf("  %-50s %9.1f ms\n", "isql-fb, the list SELECT", mediana(deles));
        std::printf("  %-50s %9.1f ms\n", "button to laid-out report", mediana(nosso));
        imprimePicos(50, pico);
    }
    dmConexao->SQLConexao.close();
    return 0;
}
