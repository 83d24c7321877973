// Cervical preventive exam benchmark over many exams of many women: the
// overdue alert shown after login and the overdue report by age band and by
// fertile age, each beside isql-fb running the same SELECT.
//
//   bench_preventivo [exams] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExame_Preventivo.h"
#include "UPreventivoSQL.h"
#include "USel_ExamePreventivo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Fills a database with women, attendances and exams, opens the program's session on it with a
// fixed date, and then measures two things in turn: the alert window from show() to its filled
// grid, and the overdue report in its two groupings. After each measured step isql-fb runs the
// matching SELECT with the values written in, so both sides work on the same data within the same
// run.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int exames = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    // Three women for every ten exams: 200000 exams give 60000 women with three or four exams
    // each. The floor of 1 matters because the number is a divisor in the MOD below; 3 exams would
    // give 9 / 10 = 0.
    const int mulheres = std::max(1, exames * 3 / 10);

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // A copy, so that forced writes are off just for the filling; the session further down
        // connects with p as it is.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        // Loading with these indices off and turning them on afterwards builds each one in one go
        // instead of row by row.
        const QStringList indices = indicesSecundarios(db, {QStringLiteral("EXAME_PREVENTIVO"), QStringLiteral("ATENDNOVO")});
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        tr->execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'UNIDADE 1', 'S')"));
        bloco(*tr, QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I);"), 50);
        bloco(*tr, QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (:I, 'RUA ' || :I);"), 500);
        // Women aged 10 to 79 on the 2nd of June 2025.
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES, "
                                  "CODI_BAIRROS, CODI_RUAS, NUME_PACIENTES, FONE_PACIENTES) VALUES (:I, 'PACIENTE ' || :I, 'S', 'F', "
                                  "DATEADD(-(10 * 365 + MOD(:I * 37, 70 * 365)) DAY TO DATE '2025-06-02'), MOD(:I, 50) + 1, "
                                  "MOD(:I, 500) + 1, MOD(:I, 900), '3333-' || MOD(:I, 10000));"),
              mulheres);
        // One FAA per exam, spread over 2019 to mid 2025; the next exam due a year later.
        bloco(*tr, QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (:I, MOD(:I, ") + QString::number(mulheres)
                       + QStringLiteral(") + 1, DATEADD(MOD(:I * 13, 2340) DAY TO DATE '2019-01-01'), 1, 1);"),
              exames);
        bloco(*tr, QStringLiteral("INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, TIPO_COD, DTEXAME, HREXAME, DTPROX) VALUES (:I, :I, 1, "
                                  "DATEADD(MOD(:I * 13, 2340) DAY TO DATE '2019-01-01'), '08:00', "
                                  "DATEADD(MOD(:I * 13, 2340) + 365 DAY TO DATE '2019-01-01'));"),
              exames);
        // Codes written by hand do not move a sequence by themselves, so it is brought up to the
        // last one here.
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_EXAME_PREVENTIVO RESTART WITH ") + QString::number(exames));
        // The indices are turned on through the connection, not through this transaction, so the
        // rows have to be committed first.
        tr->commit();
        ativaIndices(db, indices, true);
        atualizaEstatisticas(db);
        db.close();
    }
    // Runs after the filling connection is closed and before the session opens, so that the
    // measured part does not run with the filling's setting.
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = true;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    // The backend is a pointer to a local object, which therefore has to outlive every window
    // opened below.
    Dialogs::setBackend(&dialogos);
    RecordingReportOutput relatorios;
    new TdmGeral;
    new TdmConexao;
    // The connection is opened directly with p, so this benchmark needs neither an INI file nor a
    // log database. The data sets are connected after it.
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->Administrador = true;
    // A fixed session date keeps the list of overdue women the same on whatever day the benchmark
    // runs. It has to equal the date given to the alert's SELECT below.
    dmGeral->DataSessao = QDate(2025, 6, 2);
    dmConexao->CodigoUnidade = QStringLiteral("1");
    std::printf("preventive exams: %d of %d women (2019 to 2025)\n", exames, mulheres);

    {
        std::vector<double> nosso, deles;
        int linhas = 0;
        const QString sql = comValores(PreventivoSQL::Alerta(), {QDate(2025, 6, 2)});
        for (int i = 0; i < vezes; ++i) {
            TfrmAlerta_Preventivo a;
            a.FormStyle = TfrmCustomBase::fsNormal;
            QElapsedTimer t;
            t.start();
            a.show();
            // The span ends when show() returns; counting the rows and running isql-fb stay
            // outside it.
            nosso.push_back(ms(t));
            linhas = a.grdAlerta->rowCount();
            deles.push_back(isqlSelect(banco, sql));
        }
        std::printf("\noverdue alert after login (%d women listed; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the alert's SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "opening the alert window", mediana(nosso));
    }
    for (bool faixa : {true, false}) {
        std::vector<double> nosso, deles;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            TfrmSel_PreventivoIdade s;
            s.FormStyle = TfrmCustomBase::fsNormal;
            s.show();
            s.mk_data_inicial->setText(QStringLiteral("01/01/2024"));
            s.mk_data_final->setText(QStringLiteral("31/05/2025"));
            (faixa ? s.rbFaixaEtaria : s.rbPeriodoFertil)->setChecked(true);
            // The bands follow each other without gap or overlap, as 15 to 24 and then 25 to 34.
            // They are typed in for the fertile age too, where the other radio button is checked.
            const char* faixas[][2] = {{"15", "24"}, {"25", "34"}, {"35", "49"}, {"50", "64"}, {"65", "79"}};
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 2; ++c) s.strgrdPrevetivo->item(r, c)->setText(QLatin1String(faixas[r][c]));
            // Taken after the fields are set, because the text depends on them, and before the
            // timer starts, so that building it here is not counted.
            const QString sql = s.Sql();
            QElapsedTimer t;
            t.start();
            s.pImprimir();
            nosso.push_back(ms(t));
            // A run that previews nothing shows as 0 pages instead of reading from an empty list.
            paginas = relatorios.previewed.empty() ? 0 : relatorios.previewed.back()->pageCount();
            // Cleared so that the next run cannot take this document for its own.
            relatorios.previewed.clear();
            deles.push_back(isqlSelect(banco, sql));
        }
        std::printf("\noverdue women by %s (%d pages; median of %d runs, ms)\n", faixa ? "five age bands" : "fertile age", paginas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the report's SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "query and laid-out report", mediana(nosso));
    }
    // Closed before main returns, while the temporary folder still exists.
    dmConexao->SQLConexao.close();
    return 0;
}
