// Home-care attendance benchmark: the window opened over many sheets (each
// with a condition and a procedure in each list), then moving through them
// with the lookups and the three lists as each move reads them, beside isql-fb
// running the list SELECT and the same per-move statements.
//
//   bench_atend_domiciliar [sheets] [moves] [runs]
//   (without arguments: at two sizes, a process each)
#include "BenchUtil.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UAtendimentoDomiciliar.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// The database is made in steps that depend on each other: scripts, fill, statistics, forced
// writes, and only then the data modules that the window works through. Each run then builds a new
// window, times its opening and its moves, and collects the SQL for the sheets it visited, so that
// isql-fb reads those same sheets afterwards. Returns 1 when a script fails.
int main(int argc, char** argv)
{
    // With a size given, emCadaTamanho returns -1 and this process goes on to measure. Without
    // one, it starts a child per size, and the parent leaves here with the worst exit code. The
    // call stands before QApplication, so the fork happens while no Qt application exists.
    if (const int rc = emCadaTamanho(argc, argv, {{"30000"}, {"100000"}}); rc >= 0) return rc;
    // QApplication picks its platform plugin when it is constructed, so this has to come first. A
    // platform chosen by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    const int fichas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int movimentos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    // aplicaScripts creates the file through a connection of its own, gone by the time it returns,
    // so the fill below opens an existing database.
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // Only this copy turns forced writes off. p stays unchanged, because the window's
        // connection is opened with it later.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        // The bulk rows and the per-move statements repeat these codes: unit 1, professional 50,
        // CBO 223505, team 1, procedures 1 and 2. The FUNCESP and EQUIPE2 rows are what let
        // professional 50 and team 1 pass the lookup conditions, so change the codes in all these
        // places together.
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('223505', 'ENFERMEIRO', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA ENFERMEIRA', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '223505', 'S')",
                              "INSERT INTO EQUIPE (COD, DESCRICAO, COD_INE, UNIDADE, ATIVO) VALUES (1, 'ESF 1', '0000000001', 1, 'S')",
                              "INSERT INTO EQUIPE2 (CODEQUIPE, CODFUNC) VALUES (1, 50)",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (1, '0301070024', 'ACOMPANHAMENTO AD', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (2, '0101010010', 'OUTRO', 'S')"})
            tr->execute(QString::fromUtf8(s));
        bloco(*tr, QStringLiteral("INSERT INTO ATEND_DOMICILIAR (COD, COD_PROFISSIONAL, COD_CBO, COD_UNIDADE, COD_EQUIPE, TURNO, DATA_FICHA, "
                                  "DATA_NASCIMENTO, SEXO_CIDADAO, COD_LOCAL_ATENDIMENTO, MODALID_AD, TIPO_ATENDIMENTO, MOTIVO_SAIDA, "
                                  "POS_OBITO, UUID_FICHA) VALUES (:I, 50, '223505', 1, 1, 'M', DATEADD(-MOD(:I, 700) DAY TO CURRENT_DATE), "
                                  "'1950-01-01', 'F', 4, 1, 7, 1, 'N', '1234567-' || :I);"),
              fichas);
        // Condition codes run from 1 to 24 and start over: sheet 23 gets 24, sheet 24 gets 1.
        bloco(*tr, QStringLiteral("INSERT INTO ATEND_DOMICILIAR_COND_AVAL (COD_ATEND_DOMICILIAR, COD_CONDICAO_AVALIADA) VALUES (:I, "
                                  "MOD(:I, 24) + 1);"),
              fichas);
        // Both procedure lists live in one table and are told apart by LISTA_PRINCIPAL: procedure
        // 1 goes in here with 'S', procedure 2 below with 'N'.
        bloco(*tr, QStringLiteral("INSERT INTO ATEND_DOMICILIAR_PROCEDIMENTO (COD_ATEND_DOMICILIAR, COD_PROCEDIMENTO, LISTA_PRINCIPAL) "
                                  "VALUES (:I, 1, 'S');"),
              fichas);
        bloco(*tr, QStringLiteral("INSERT INTO ATEND_DOMICILIAR_PROCEDIMENTO (COD_ATEND_DOMICILIAR, COD_PROCEDIMENTO, LISTA_PRINCIPAL) "
                                  "VALUES (:I, 2, 'N');"),
              fichas);
        tr->commit();
        // Statistics are taken after the bulk insert. Taken earlier, they would describe nearly
        // empty tables and could lead the optimizer to plans unfit for this size.
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = true;
    // A message without a scripted answer is printed, so that it shows up beside the figures.
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept here, since the lines below reach both modules through dmGeral and
    // dmConexao. Both must therefore be constructed before the connection is opened.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    // This is the unit the sheets were filled with and the one written into the list SELECT.
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->NomeUsuario = QStringLiteral("ANA");
    std::printf("home-care sheets: %d (one condition, one procedure in each list)\n", fichas);

    const QString lista = QStringLiteral("select * from ATEND_DOMICILIAR where COD_UNIDADE = 1 order by DATA_FICHA, COD");
    std::vector<double> abrir, moverNosso, listaIsql, moverIsql;
    // What a move reads, as the window runs it (one sheet's code, the unit).
    auto porMovimento = [](qint64 cod) {
        const QString c = QString::number(cod);
        // One arg call replaces every %1, so the sheet's code lands in the condition statement and
        // in both procedure statements. The other values are fixed to match the fill: professional
        // 50, unit 1, team 1, place 4.
        return QStringLiteral(
                   "select f.COD, f.NOME, fe.CBO from FUNCIONARIOS f join FUNCESP fe on fe.CODFUNC = f.COD where (f.ATIVO = 'S' and "
                   "fe.ATIVO = 'S' and fe.UNID = 1) or (f.COD = 50 and fe.CBO = (select first 1 x.COD_CBO from ATEND_DOMICILIAR x "
                   "where x.COD_PROFISSIONAL = f.COD)) order by 2, 3;\n"
                   "select c.COD_ATEND_DOMICILIAR, c.COD_CONDICAO_AVALIADA, s.DESCRICAO from ATEND_DOMICILIAR_COND_AVAL c join "
                   "CONDICAO_AVALIADA_SAD s on s.COD = c.COD_CONDICAO_AVALIADA where c.COD_ATEND_DOMICILIAR = %1 order by 3;\n"
                   "select d.COD_ATEND_DOMICILIAR, d.COD_PROCEDIMENTO, d.LISTA_PRINCIPAL, p.CODIGO, p.NOME from "
                   "ATEND_DOMICILIAR_PROCEDIMENTO d join PROCEDNOVO p on p.ID_PROCEDNOVO = d.COD_PROCEDIMENTO where "
                   "d.COD_ATEND_DOMICILIAR = %1 and d.LISTA_PRINCIPAL = 'S' order by p.NOME;\n"
                   "select d.COD_ATEND_DOMICILIAR, d.COD_PROCEDIMENTO, d.LISTA_PRINCIPAL, p.CODIGO, p.NOME from "
                   "ATEND_DOMICILIAR_PROCEDIMENTO d join PROCEDNOVO p on p.ID_PROCEDNOVO = d.COD_PROCEDIMENTO where "
                   "d.COD_ATEND_DOMICILIAR = %1 and d.LISTA_PRINCIPAL = 'N' order by p.NOME;\n"
                   "select COD, DESCRICAO from LOCAL_ATENDIMENTO where (ATIVO = 'S' and coalesce(DISPONIVEL_MARCAD_CONS_ALIMENT, 'S') = "
                   "'S') or COD = 4 order by COD;\n"
                   "select e.COD, e.COD_INE, e.DESCRICAO from EQUIPE e where exists (select 1 from EQUIPE2 m where m.CODEQUIPE = e.COD "
                   "and m.CODFUNC = 50) and ((e.ATIVO = 'S' and coalesce(trim(e.COD_INE), '') <> '' and (e.UNIDADE = 1 or 1 = -1)) or "
                   "e.COD = 1) order by e.DESCRICAO;\n")
            .arg(c);
    };
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        // The clock starts before the constructor, so building the window, showing it and handling
        // the first pending events are all counted.
        t.start();
        TfrmAtendimentoDomiciliar f;
        f.FormStyle = TfrmCustomBase::fsNormal;
        f.show();
        app.processEvents();
        abrir.push_back(ms(t));
        linhas = f.cdsFicha->RecordCount();
        // The window opens on a blank sheet. That edit is dropped and the cursor put on the first
        // row before the moves begin.
        f.CancelaEdicao(false);
        f.cdsFicha->First();
        QString script;
        t.restart();
        for (int m = 0; m < movimentos; ++m) {
            f.btnNext->click();
            // COD is read after the click, so the script names the sheet just reached, in the
            // order of the visits.
            script += porMovimento(f.cdsFicha->Value(QStringLiteral("COD")).toLongLong());
        }
        moverNosso.push_back(ms(t));
        listaIsql.push_back(isqlSelect(banco, lista));
        // The whole script goes through one isql-fb process: 500 moves make 3000 statements, with
        // process start and attach paid once.
        moverIsql.push_back(isql(banco, script));
    }
    std::printf("\nhome-care window opened (%d rows; median of %d runs, ms)\n", linhas, vezes);
    // mediana takes the middle of the sorted times, the upper one for an even count. A run where
    // isql-fb failed enters as -1.
    std::printf("  %-52s %9.1f\n", "isql-fb, the list SELECT", mediana(listaIsql));
    std::printf("  %-52s %9.1f\n", "window created, list loaded, blank sheet", mediana(abrir));
    std::printf("\nmoving through %d sheets, lookups and lists reopened (median of %d runs, ms)\n", movimentos, vezes);
    std::printf("  %-52s %9.1f\n", "isql-fb, the six per-move statements each move", mediana(moverIsql));
    std::printf("  %-52s %9.1f\n", "the window's moves (next button)", mediana(moverNosso));
    std::printf("  %-52s %9.2f\n", "  per move", mediana(moverNosso) / movimentos);
    // Closed before main returns, because the temporary folder holding the database is removed
    // when dir is destroyed.
    dmConexao->SQLConexao.close();
    return 0;
}
