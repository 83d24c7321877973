// Collection sheets benchmark: the individual registration window over many
// sheets (construction to the blank sheet, then the list's codes read at the
// first move, the last sheet and a sheet by code, the sheet shown read by its
// code) and the list as it read it before (every sheet whole); the household
// window over many households with their living conditions and families
// (construction to the blank sheet, the whole list loaded), and the household
// search with the persons of each household; each beside isql-fb running the
// same SELECT. Without arguments it runs at 100,000 and 500,000 sheets (20,000
// households), each in a process of its own.
//
//   bench_cadastros_esus [individual sheets] [households] [runs]
#include "BenchUtil.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCadastroDomiciliar.h"
#include "UCadastroIndividual.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Loads individual sheets and households into a temporary database and takes four groups of
// measurements on the same connection: the individual window move by move, the old whole-list
// read, the household window, and the household search. The individual window's moves build on
// each other, since the first one reads the list that the later ones use. Each isql-fb figure
// comes from the same database file, and medians are printed group by group. Peak memory is
// recorded too, for the individual window and for isql-fb reading the codes.
int main(int argc, char** argv)
{
    // A result of 0 or more means the sizes were run and is the exit code; a negative one lets
    // this process go on and measure by itself.
    if (const int rc = emCadaTamanho(argc, argv, {{"100000", "20000"}, {"500000", "20000"}}); rc >= 0) return rc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int individuais = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    // A sheet count given alone gets 100,000 households from here, not the 20,000 of the pairs
    // above.
    const int domicilios = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;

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
        // The rows loaded below refer to these codes: unit 1, professional 50, CBO 515105, state
        // 53 and city 5300108. A code changed here has to be changed there as well.
        for (const char* s : {"INSERT INTO PREFEITURA (NOME, UF, CIDADE) VALUES ('PREFEITURA', 'DF', 5300108)",
                              "INSERT INTO UPS (COD, NFAN, CODCNES) VALUES (1, 'UBS CENTRO', '1234567')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('515105', 'AGENTE COMUNITARIO', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '515105', 'S')",
                              "INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (53, 'DISTRITO FEDERAL', 'DF')",
                              "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (5300108, 'BRASILIA', 53)",
                              "INSERT INTO RUAS_TIPOS (CODIGO, NOME) VALUES ('R', 'RUA')"})
            tr->execute(QString::fromUtf8(s));
        // Households take districts MOD(:I, 200) + 1 and streets MOD(:I, 2000) + 1, so these
        // counts must not fall below 200 and 2000: the household list joins both tables with inner
        // joins and would lose the households left without a match.
        bloco(*tr, QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I);"), 200);
        bloco(*tr, QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS, COD_TIPO) VALUES (:I, 'RUA ' || :I, 'R');"), 2000);
        // Dates repeat every 700 rows, so many sheets share a day and COD settles their order.
        // With 100,000 sheets the list by date and code starts at sheet 699, the first one 699
        // days back, and ends at 99400, the highest multiple of 700, dated today.
        bloco(*tr, QStringLiteral("INSERT INTO CADASTRO_INDIVIDUAL (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, "
                                  "NOME_COMPLETO, DATA_NASCIMENTO, SEXO_CIDADAO, RACA_COR, NACIONALIDADE, TERMO_RECUSA_CADASTRO, "
                                  "RESPONSAVEL_FAMILIAR, FICHA_DE_ATUALIZACAO, UUID_FICHA, SYS_USR_INS) VALUES (:I, "
                                  "DATEADD(-MOD(:I, 700) DAY TO CURRENT_DATE), 1, 50, '515105', 'CIDADAO ' || :I, "
                                  "DATEADD(-MOD(:I, 30000) DAY TO CURRENT_DATE), 'F', 1, 1, 'N', 'N', 'N', "
                                  "'1234567-' || UUID_TO_CHAR(GEN_UUID()), 'ANA');"),
              individuais);
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_CADASTRO_INDIVIDUAL RESTART WITH ") + QString::number(individuais));
        // Two persons per household: family 3 gets person 5 as the responsible one and person 6 as
        // the other, so the two inserts into FAMILIA2 use each person exactly once.
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (:I, 'PESSOA ' || :I, 'S');"),
              domicilios * 2);
        bloco(*tr, QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (:I, 'FAMILIA ' || :I);"), domicilios);
        bloco(*tr, QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (:I, :I * 2 - 1, 'S');"), domicilios);
        bloco(*tr, QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (:I, :I * 2, 'N');"), domicilios);
        bloco(*tr, QStringLiteral("INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_PROFISSIONAL, CBO_PROFISSIONAL, "
                                  "TIPO_IMOVEL, COD_UF, COD_MUNICIPIO, COD_BAIRRO, COD_RUA, CEP, NUMERO, FICHA_ATUALIZADA, "
                                  "RECUSOU_CADASTRO_DOMICILIO, SEM_NUMERO) VALUES (:I, DATEADD(-MOD(:I, 700) DAY TO CURRENT_DATE), "
                                  "1, 50, '515105', 1, 53, 5300108, MOD(:I, 200) + 1, MOD(:I, 2000) + 1, '70000000', :I, 'N', 'N', "
                                  "'N');"),
              domicilios);
        bloco(*tr, QStringLiteral("INSERT INTO DOMICILIO_COND_MORADIA (COD_DOMICILIO_COND_MORADIA, COD_DOMICILIO, "
                                  "COD_LOCAL_MORADIA, COD_SITUACAO_MORADIA_TERRA) VALUES (:I, :I, 83, 75);"),
              domicilios);
        // Household, family and link row share one number, which gives each household a single
        // family.
        bloco(*tr, QStringLiteral("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA, "
                                  "RENDA_FAMILIAR, FAMILIA_MUDOU) VALUES (:I, :I, :I, 3, 'N');"),
              domicilios);
        // The codes in these tables were set by hand, so each sequence is raised to the number of
        // rows loaded.
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_DOMICILIO RESTART WITH ") + QString::number(domicilios));
        tr->execute(QStringLiteral("ALTER SEQUENCE DOMICILIO_COND_MORADIA RESTART WITH ") + QString::number(domicilios));
        tr->execute(QStringLiteral("ALTER SEQUENCE GEN_DOMICILIO_FAMILIA RESTART WITH ") + QString::number(domicilios));
        tr->commit();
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
    dmGeral->DataSessao = QDate::currentDate();
    // The session values match the loaded rows: unit 1 in UPS, and the state and city of the
    // PREFEITURA row.
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->NomeUsuario = QStringLiteral("ANA");
    dmConexao->PrefeituraUF = QStringLiteral("DF");
    dmConexao->PrefeituraCidade = QStringLiteral("5300108");
    std::printf("individual sheets: %d, households: %d (one living condition and one family of two each)\n", individuais, domicilios);

    // The pointer serves only to pass the window's type, which decltype reads; it is never
    // dereferenced, so callers hand over a null one.
    auto abre = [&](auto* tipo, const char* titulo, const QString& sql) {
        using Janela = std::remove_pointer_t<decltype(tipo)>;
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            // The clock starts before the constructor, so creation, loading and first display all
            // count. The inner block destroys the window before isql-fb runs, and that cost is
            // outside both times.
            t.start();
            {
                Janela f;
                f.FormStyle = TfrmCustomBase::fsNormal;
                f.show();
                // Handles the events that show() left queued, so that work is done before the time
                // is taken.
                app.processEvents();
                nosso.push_back(ms(t));
                linhas = f.cdsFicha->RecordCount();
                // The window opens on a new blank sheet; cancelling drops that pending record
                // before the window is destroyed.
                f.cdsFicha->Cancel();
            }
            deles.push_back(isqlSelect(banco, sql));
        }
        std::printf("\n%s (%d rows; median of %d runs, ms)\n", titulo, linhas, vezes);
        std::printf("  %-48s %9.1f\n", "isql-fb, the list SELECT", mediana(deles));
        std::printf("  %-48s %9.1f\n", "window created, list loaded, blank sheet", mediana(nosso));
    };
    {
        // The individual window: the blank sheet needs no sheet; the first
        // move reads the list's codes and the sheet shown.
        const QString chaves = QStringLiteral("select COD from CADASTRO_INDIVIDUAL order by DATA_FICHA, COD");
        const QString linha = QStringLiteral("select * from CADASTRO_INDIVIDUAL where COD = %1");
        std::printf("\nprocess before the window: %.1f MB resident\n", memoria("VmRSS"));
        std::vector<double> abertura, primeira, ultima, codigo, proxima, picos;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            // Resets the peak so that the VmHWM read at the end of this run belongs to this run
            // and not to the load or an earlier window.
            zeraPico();
            QElapsedTimer t;
            t.start();
            {
                TfrmCadastroIndividual f;
                f.FormStyle = TfrmCustomBase::fsNormal;
                f.show();
                app.processEvents();
                abertura.push_back(ms(t));
                t.restart();
                // This has to be the first move: it pays for reading the list's codes, and the
                // moves after it are timed with the list already there.
                f.btnFirst->click();
                primeira.push_back(ms(t));
                t.restart();
                f.btnLast->click();
                ultima.push_back(ms(t));
                t.restart();
                // Each run asks for another sheet, 50000, 50001 and 50002 with 100,000 sheets, so
                // no run repeats the lookup of an earlier one.
                f.PesquisaFicha(QString::number(individuais / 2 + i));
                codigo.push_back(ms(t));
                t.restart();
                // Goes on from the sheet just found. In date and code order, sheet 50000 is
                // followed by 50700, the next one with the same date, not by 50001.
                f.btnNext->click();
                proxima.push_back(ms(t));
                linhas = f.Lista()->RecordCount();
                // Lista() counts the whole list, while cdsFicha should hold just the sheet shown.
                // Any other count is printed, because the times and the peak would then describe a
                // window that loads more.
                if (f.cdsFicha->RecordCount() != 1) std::printf("  [the window holds %d sheets]\n", f.cdsFicha->RecordCount());
                picos.push_back(memoria("VmHWM"));
                f.cdsFicha->Cancel();
            }
        }
        std::vector<double> isqlChaves, isqlLinha;
        for (int i = 0; i < vezes; ++i) {
            isqlChaves.push_back(isqlSelect(banco, chaves));
            // The same codes the window looked up, so both sides fetch the same sheets.
            isqlLinha.push_back(isqlSelect(banco, linha.arg(individuais / 2 + i)));
        }
        std::printf("\nindividual registration window (%d sheets in the list; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-52s %9.1f\n", "isql-fb, the codes SELECT", mediana(isqlChaves));
        std::printf("  %-52s %9.1f\n", "isql-fb, one sheet by code", mediana(isqlLinha));
        std::printf("  %-52s %9.1f\n", "window created, blank sheet (first rows)", mediana(abertura));
        std::printf("  %-52s %9.1f\n", "\"|<\": the codes read, the first sheet shown", mediana(primeira));
        std::printf("  %-52s %9.1f\n", "\">|\": the last sheet shown", mediana(ultima));
        std::printf("  %-52s %9.1f\n", "a typed code: its sheet shown", mediana(codigo));
        std::printf("  %-52s %9.1f\n", "\">\": the next sheet shown", mediana(proxima));
        // The headline figure is the first run's peak; later runs start in a process that has
        // already held a window, so each run's value is listed after it.
        std::printf("  %-52s %9.1f MB (each run:", "process peak while the window works", picos.front());
        for (double pico : picos) std::printf(" %.1f", pico);
        std::printf(")\n");
        // isqlPicoMb is given the closing semicolon here, while isqlSelect takes the bare SELECT.
        std::printf("  %-52s %9.1f MB\n", "isql-fb peak, the codes SELECT", isqlPicoMb(banco, chaves + QLatin1Char(';')));
    }
    // The list as the window read it before: every sheet whole.
    leituraDeTudo(dmConexao->SQLConexao, QStringLiteral("select * from CADASTRO_INDIVIDUAL order by DATA_FICHA, COD, NOME_COMPLETO"),
                  "the list as read before, every sheet whole", "isql-fb, same SELECT",
                  [&](const QString& sql) { return isqlSelect(banco, sql); });
    abre(static_cast<TfrmCadastroDomiciliar*>(nullptr), "household registration window",
         QStringLiteral("select d.* from DOMICILIO d inner join UEFE u on u.CODI_UEFE = d.COD_UF inner join CIDADES c on "
                        "c.CODI_CIDADES = d.COD_MUNICIPIO inner join BAIRROS b on b.CODI_BAIRROS = d.COD_BAIRRO inner join RUAS r "
                        "on r.CODI_RUAS = d.COD_RUA order by d.DT_CADASTRO, d.COD"));
    {
        // A household shown with its lists (a move in the window).
        TfrmCadastroDomiciliar f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        // Leaves the blank sheet the window opens on, so that Locate below moves between stored
        // households.
        f.CancelaEdicao(false);
        std::vector<double> nosso;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            // One window serves all the runs, so its creation is not in the time. The code goes up
            // by one each run, because locating the household already shown would measure no move.
            f.cdsFicha->Locate(QStringLiteral("COD"), qint64(domicilios / 2 + i));
            nosso.push_back(ms(t));
        }
        std::printf("\nmoving to a household with its lists (median of %d runs, ms)\n", vezes);
        std::printf("  %-48s %9.1f\n", "locate to lists and names shown", mediana(nosso));
    }
    {
        const QString sql = TfrmCadastroDomiciliar::SqlPesquisa();
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            // A new dataset per run makes Open() read the rows again; connection and statement are
            // set before the clock starts.
            TClientDataSet ds(nullptr, QStringLiteral("cdsPesqGen"));
            ds.SetConnection(&dmConexao->SQLConexao);
            ds.CommandText = sql;
            QElapsedTimer t;
            t.start();
            ds.Open();
            nosso.push_back(ms(t));
            linhas = ds.RecordCount();
            deles.push_back(isqlSelect(banco, sql));
        }
        std::printf("\nhousehold search with its members (%d rows; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-48s %9.1f\n", "isql-fb, the search SELECT", mediana(deles));
        std::printf("  %-48s %9.1f\n", "the search's rows read", mediana(nosso));
    }
    // The data modules are never deleted in main, so the connection is closed by hand, before dir
    // goes out of scope and removes the directory with the database.
    dmConexao->SQLConexao.close();
    return 0;
}
