// Count reports of the individual registration, eligibility and food-marker
// sheets: a year of sheets of 40 units, one month of every unit counted by
// professional (rows read and sorted, and the report to its preview), and a
// year of one unit with a list of professionals, beside isql-fb running the
// same statements with their values written in.
//
//   bench_rel_contagem_fichas [sheets of each kind] [runs]
#include "BenchUtil.h"
#include "PreviaContada.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "URelCadastro.h"
#include "UfrmRelAvalElegibilidadeAdmissao.h"
#include "UfrmRelCadastroIndividual.h"
#include "UfrmRelMarcadoresConsumoAlimentar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace bench;

// Fills a new database in a temporary folder with rows computed from a counter, then drives three
// report windows through the same two queries and prints the median timings. The windows share one
// base class, so a single loop sets dates, grouping and filters on whichever one the table's
// factory makes. Each run times the reading of the rows, then the print button, then isql-fb on
// the SQL the window built. The filling connection must be closed, and forced writes back on,
// before the application's own connection opens, and that connection must be open before any
// window is created.
int main(int argc, char** argv)
{
    // Qt reads this variable while QApplication is constructed, so it has to be set first; a value
    // already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    // Text that is not a number becomes 0, not the default. With 120000 sheets, each of the 365
    // days gets 328 or 329 of each kind.
    const int fichas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 120000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    // The sheets spread over the 365 days before 2019-12-31, 40 units, 100
    // professionals, 20 teams, 5,000 patients (a third of the food-marker
    // sheets without one), two places of care.
    const QString dia = QStringLiteral("DATEADD(-MOD(:I, 365) DAY TO DATE '2019-12-31')");
    {
        // A copy, so that p keeps its own forced-writes setting for the connection that is
        // measured later.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"));
        bloco(*tr, QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (:I, 'UBS ' || :I, 'UNIDADE ' || :I, "
                                  "LPAD(:I, 7, '0'));"),
              40);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (1000 + :I, 'PROFISSIONAL ' || :I, 'S');"), 100);
        bloco(*tr, QStringLiteral("INSERT INTO EQUIPE (COD, DESCRICAO, UNIDADE, ATIVO) VALUES (:I, 'EQUIPE ' || :I, MOD(:I, 40) + 1, "
                                  "'S');"),
              20);
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES, ATIVO) "
                                  "VALUES (100000 + :I, 'PACIENTE ' || :I, IIF(MOD(:I, 2) = 0, 'F', 'M'), "
                                  "DATEADD(-MOD(:I, 30000) DAY TO DATE '2019-01-01'), 'S');"),
              5000);
        tr->execute(QStringLiteral("INSERT INTO LOCAL_ATENDIMENTO (COD, DESCRICAO) VALUES (901, 'UBS CENTRAL')"));
        tr->execute(QStringLiteral("INSERT INTO LOCAL_ATENDIMENTO (COD, DESCRICAO) VALUES (902, 'DOMICILIO')"));
        // The moduli tie each sheet to rows inserted above. Sheet 1207 gets professional 1008,
        // unit 8, team 8 and a date 112 days before 2019-12-31, which is 2019-09-10. Offsets run
        // from 0 to 364, so every date falls inside 2019.
        bloco(*tr, QStringLiteral("INSERT INTO CADASTRO_INDIVIDUAL (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_EQUIPE, DATA_FICHA, "
                                  "NOME_COMPLETO, SEXO_CIDADAO, DATA_NASCIMENTO, UUID_FICHA) VALUES (:I, 1001 + MOD(:I, 100), "
                                  "MOD(:I, 40) + 1, MOD(:I, 20) + 1, %1, 'CIDADAO ' || :I, IIF(MOD(:I, 2) = 0, 'F', 'M'), "
                                  "DATE '1980-01-01', 'U-' || :I);")
                       .arg(dia),
              fichas);
        // The shift is one letter of 'MTN': sheet 4 has remainder 1, so position 2, 'T'. Patient
        // codes run from 100001 to 105000.
        bloco(*tr, QStringLiteral("INSERT INTO AVALIAC_ELEGIBIL_ADMISSAO (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_EQUIPE, "
                                  "COD_PACIENTE, DATA_FICHA, TURNO, SEXO_CIDADAO, NOME_COMPLETO) VALUES (:I, 1001 + MOD(:I, 100), "
                                  "MOD(:I, 40) + 1, MOD(:I, 20) + 1, 100001 + MOD(:I, 5000), %1, "
                                  "SUBSTRING('MTN' FROM MOD(:I, 3) + 1 FOR 1), IIF(MOD(:I, 2) = 0, 'F', 'M'), 'CIDADAO ' || :I);")
                       .arg(dia),
              fichas);
        // Sheets whose number divides by 3 have no patient, so the report also meets NULL patient
        // codes. Even numbers get place 901, odd ones 902.
        bloco(*tr, QStringLiteral("INSERT INTO MARCADORES_CONSUMO_ALIMENT (COD, COD_PROFISSIONAL, COD_UNIDADE, COD_EQUIPE, "
                                  "COD_LOCAL_ATENDIMENTO, COD_PACIENTE, NOME_COMPLETO, DATA_NASCIMENTO, SEXO_CIDADAO, DATA_FICHA) "
                                  "VALUES (:I, 1001 + MOD(:I, 100), MOD(:I, 40) + 1, MOD(:I, 20) + 1, 901 + MOD(:I, 2), "
                                  "IIF(MOD(:I, 3) = 0, NULL, 100001 + MOD(:I, 5000)), 'CIDADAO ' || :I, "
                                  "DATEADD(-MOD(:I, 3000) DAY TO CURRENT_DATE), 'F', %1);")
                       .arg(dia),
              fichas);
        // Committed before the statistics are updated, because that step gets the connection and
        // not this transaction, and has to see the new rows.
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    // Turns forced writes back on before anything is measured, once the filling connection is
    // closed.
    religaForcedWrites(banco);
    // Has to outlive every window, since the dialog layer is given its address. Messages with no
    // scripted answer are printed, so an unexpected one shows in the results.
    ScriptedDialogs dialogos;
    dialogos.autoOk = true;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The results of both new expressions are dropped: the objects are reached afterwards through
    // dmGeral and dmConexao, and they live until the process ends.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    std::printf("sheets of each kind: %d (a year, 40 units, 100 professionals)\n", fichas);

    struct Relatorio {
        const char* nome;
        // Makes a new window of the concrete class and hands it over as the common base, which is
        // all the loop below needs.
        std::function<std::unique_ptr<TfrmRelContagemEsus>()> cria;
    };
    const Relatorio relatorios[] = {
        {"individual registrations", [] { return std::make_unique<TfrmRelCadastroIndividual>(); }},
        {"eligibility and admission", [] { return std::make_unique<TfrmRelAvalElegibilidadeAdmissao>(); }},
        {"food-consumption markers", [] { return std::make_unique<TfrmRelMarcadoresConsumoAlimentar>(); }},
    };
    // A month of every unit grouped by professional; a year of unit 7 for a
    // list of 30 professionals.
    struct Consulta {
        const char* nome;
        QDate inicio, fim;
        // True adds the unit and professional filters; false leaves both unticked, so every unit
        // is counted.
        bool listas;
    };
    const Consulta consultas[] = {{"December, every unit, by professional", QDate(2019, 12, 1), QDate(2019, 12, 31), false},
                                  {"the year, unit 7, 30 professionals", QDate(2019, 1, 1), QDate(2019, 12, 31), true}};
    for (const Relatorio& r : relatorios) {
        for (const Consulta& c : consultas) {
            std::vector<double> nosso, rel, deles;
            int linhas = 0, paginas = 0;
            for (int v = 0; v < vezes; ++v) {
                // A new window for each run, so that no rows or filter settings carry over from
                // the run before.
                auto f = r.cria();
                f->FormStyle = TfrmCustomBase::fsNormal;
                f->show();
                f->dteDataInicial->SetDateValue(c.inicio);
                f->dteDataFinal->SetDateValue(c.fim);
                // A click, unlike setting the checked state, also fires the handlers tied to
                // clicking, as a user's choice would.
                f->rgAgrupar->button(3)->click();   // "Profissional" in the three
                if (c.listas) {
                    f->unidade->check->click();
                    f->unidade->edit->setText(QStringLiteral("7"));
                    QString l;
                    // Builds "1001,1002,...,1030" with no leading comma. Unit 7 holds the sheets
                    // whose remainder by 40 is 6, and those belong to professionals 1007, 1027,
                    // 1047, 1067 and 1087, so 1007 and 1027 are the two on the list that bring
                    // rows.
                    for (int i = 1001; i <= 1030; ++i) l += (l.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(i);
                    f->profissional->check->click();
                    f->profissional->edit->setText(l);
                }
                QString sql;
                QVariantList params;
                // Taken after every filter is set and before the timer starts, so isql-fb gets the
                // statement for this very selection and building it is not timed.
                f->MontaConsulta(sql, params);
                QElapsedTimer t;
                t.start();
                // Timed before the print button is pressed, so this figure stands for the rows
                // alone, without layout.
                linhas = int(f->Linhas().size());
                nosso.push_back(ms(t));
                // Created before the click so that it is in place when the preview opens; its page
                // count is read afterwards.
                PreviaContada previa;
                t.restart();
                f->btnImprimir->click();
                rel.push_back(ms(t));
                // The row and page counts kept are those of the last run; the data and filters are
                // the same in every run of a query.
                paginas = previa.paginas;
                // isql-fb has no bound parameters, so the values are written into the text.
                // Headings and list mode are off to keep its output to plain rows.
                deles.push_back(isql(banco, QStringLiteral("set list off; set heading off;\n") + comValores(sql, params)
                                                + QStringLiteral(";\n")));
            }
            std::printf("\n%s: %s (%d rows; median of %d runs, ms)\n", r.nome, c.nome, linhas, vezes);
            std::printf("  %-52s %9.1f\n", "isql-fb, the same statement", mediana(deles));
            std::printf("  %-52s %9.1f\n", "the rows read and sorted", mediana(nosso));
            std::printf("  %-52s %9.1f\n", "the report to its preview", mediana(rel));
            std::printf("  %-52s %9d\n", "  pages", paginas);
        }
    }
    // Closed before main returns, because the temporary folder holding the database is removed
    // when dir is destroyed.
    dmConexao->SQLConexao.close();
    return 0;
}
