// Transport reports benchmark: the trips report with its passenger list and
// the patient transport summary over many reservations of one month, each
// with a controlled trip of two legs and three passengers (from the button
// to the laid-out report, beside isql-fb running the same SELECTs), and
// the peak memory of each report above the window's own.
//
//   bench_transporte_rel [reservations] [runs]
//   (without arguments: at two sizes, a process each, so that growth shows)
#include "BenchUtil.h"
#include "ImpressaoMedida.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URelatorioViagem.h"
#include "U_relatorio_transporte.h"

#include <QApplication>
#include <QButtonGroup>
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
    if (const int rc = emCadaTamanho(argc, argv, {{"20000"}, {"120000"}}); rc >= 0) return rc;
    // Qt picks its platform plugin when QApplication is constructed, so the variable has to be set
    // before that; a value already given from outside is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int reservas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // Writes are unforced only for this load; the application's connection further down opens
        // with the untouched p, after religaForcedWrites has run.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // The small tables must be as large as the moduli used further down: 20 vehicles, 10
        // drivers, 15 distances, 30 specialties and 10000 patients. With fewer rows, codes such as
        // MOD(:I, 20) + 1 would point at nothing.
        bloco(*tr, QStringLiteral("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (:I, 'T', 'VEI' || :I, "
                                  "'VEICULO ' || :I, 'S');"),
              20);
        bloco(*tr, QStringLiteral("INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (:I, 'MOTORISTA ' || :I, 'S');"), 10);
        bloco(*tr, QStringLiteral("INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (:I, 'ORIGEM ' || :I, 'DESTINO ' || :I, 100);"),
              15);
        bloco(*tr, QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME) VALUES (:I, 'ESPECIALIDADE ' || :I);"), 30);
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, ATIVO, FALECIDO) "
                                  "VALUES (:I, 'PACIENTE ' || :I, DATEADD(-MOD(:I, 20000) DAY TO DATE '2030-01-01'), 'S', 'N');"),
              10000);
        bloco(*tr, QStringLiteral(
                       "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA, LOCALCHEGADA, DESCRICAO) "
                       "VALUES (:I, DATEADD(-MOD(:I, 10) DAY TO DATE '2030-06-01'), MOD(:I, 20) + 1, MOD(:I, 10) + 1, "
                       "DATEADD(MOD(:I, 30) DAY TO DATE '2030-06-01'), '06:00', 'DESTINO ' || MOD(:I, 15), 'VIAGEM ' || :I); "
                       "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (:I, MOD(:I, 20) + 1, 'CONTROLE ' || :I, :I); "
                       "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
                       "VALUES (2 * :I, :I, MOD(:I, 10) + 1, MOD(:I, 15) + 1, DATEADD(MOD(:I, 30) DAY TO DATE '2030-06-01'), "
                       "'06:00', 1000, DATEADD(MOD(:I, 30) DAY TO DATE '2030-06-01'), 1100); "
                       "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
                       "VALUES (2 * :I + 1, :I, MOD(:I, 10) + 1, MOD(:I + 1, 15) + 1, DATEADD(MOD(:I, 30) DAY TO DATE '2030-06-01'), "
                       "'14:00', 1100, DATEADD(MOD(:I, 30) DAY TO DATE '2030-06-01'), 1200); "
                       "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, DESTINO, HORA, ESPECIALIDADE) VALUES (:I, MOD(3 * :I, 10000) + 1, "
                       "MOD(:I, 7), 'HOSPITAL ' || MOD(:I, 5), '09:00', MOD(:I, 30) + 1); "
                       "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, DESTINO, HORA, ESPECIALIDADE) VALUES (:I, MOD(3 * :I + 1, 10000) + 1, "
                       "MOD(:I + 1, 7), 'HOSPITAL ' || MOD(:I + 1, 5), '10:00', MOD(:I + 1, 30) + 1); "
                       "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, DESTINO, HORA) VALUES (:I, MOD(3 * :I + 2, 10000) + 1, "
                       "MOD(:I + 2, 7), 'HOSPITAL ' || MOD(:I + 2, 5), '11:00');"),
              reservas);
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The results of new are not kept: the constructors set the globals dmGeral and dmConexao,
    // which the next lines already use.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    // A fixed day inside the loaded month, so that nothing depending on the session date varies
    // with the day the benchmark is run.
    dmGeral->DataSessao = QDate(2030, 6, 15);
    std::printf("reservations: %d, each with a trip of 2 legs and 3 passengers, in one month\n", reservas);

    // The parameter is auto& because two different window types go through it; both need edits
    // with these names. The period covers every departure date loaded above.
    const auto periodo = [](auto& f) {
        f.mk_data_inicial->setText(QStringLiteral("01/06/2030"));
        f.mk_data_final->setText(QStringLiteral("30/06/2030"));
    };
    // Taken once, before any report window exists, and printed with both layouts as the same
    // baseline; it is not subtracted from isql-fb's figure.
    const double antes = memoria("VmRSS:");
    for (bool porVeiculo : {false, true}) {
        TFrmRelatorioViagem f;
        periodo(f);
        f.ChbListaPassageiros->setChecked(true);
        f.chkQuebra->setChecked(porVeiculo);
        QVariantList params;
        // The options have to be set before MontaSQL is called, since the same window then prints:
        // SQL and report must share period and grouping. The values are written into the text
        // because isql-fb runs a plain script without bound parameters.
        const QString sql = comValores(f.MontaSQL(params), params);
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            const TImpressaoMedida m = medeImpressao([&] { f.bt_okClick(); });
            nosso.push_back(m.ms);
            paginas = m.paginas;
            pico.push_back(m.picoMb);
            deles.push_back(isqlSelect(banco, sql));
        }
        std::printf("\ntrips report with passengers, %s (%d pages; median of %d runs)\n",
                    porVeiculo ? "by vehicle" : "by destination", paginas, vezes);
        std::printf("  %-50s %9.1f ms\n", "isql-fb, the row SELECT", mediana(deles));
        std::printf("  %-50s %9.1f ms\n", "button to laid-out report", mediana(nosso));
        imprimePicos(50, pico);
        // Measured in one extra run outside the timing loop. The statement goes in as a script
        // here, so its closing semicolon is added by hand.
        std::printf("  %-50s %9.1f MB (this process before the prints: %.1f)\n", "isql-fb's process peak, the row SELECT",
                    isqlPicoMb(banco, sql + QLatin1Char(';')), antes);
    }
    {
        Tfrm_relatorio_transporte f;
        periodo(f);
        QVariantList params;
        QString script;
        // SqlResumo is called once, before the first pass of the loop, so params is already filled
        // when comValores first gets it. The statements are joined into a single script, and one
        // isql call below times them all together.
        for (const QString& s : f.SqlResumo(params)) script += comValores(s, params) + QStringLiteral(";\n");
        std::vector<double> nosso, deles, pico;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            const TImpressaoMedida m = medeImpressao([&] { f.bt_okClick(); });
            nosso.push_back(m.ms);
            paginas = m.paginas;
            pico.push_back(m.picoMb);
            deles.push_back(isql(banco, script));
        }
        std::printf("\npatient transport summary, four counts (%d pages; median of %d runs)\n", paginas, vezes);
        std::printf("  %-50s %9.1f ms\n", "isql-fb, the four SELECTs", mediana(deles));
        std::printf("  %-50s %9.1f ms\n", "button to laid-out report", mediana(nosso));
        imprimePicos(50, pico);
    }
    // The connection is closed explicitly because dmConexao is not deleted before main returns and
    // the temporary folder object goes away.
    dmConexao->SQLConexao.close();
    return 0;
}
