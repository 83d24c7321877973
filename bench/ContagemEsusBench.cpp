// e-SUS count reports benchmark: the household registration count over a
// year of households (two families each, every living condition recorded)
// with the four living-condition headings and a list set, and the home-care
// attendance count over the same year, each beside isql-fb running the same
// statement with its values written in; the peak memory of each report
// above the window's own.
//
//   bench_contagem_esus [households] [home-care sheets] [runs]
//   (without arguments: at two sizes, a process each, so that growth shows)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UfrmRelAtivColetivas.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UfrmRelAtendimentoDomiciliar.h"
#include "UfrmRelCadastrosDomiciliares.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace bench;

namespace {

// Fills a new database and then takes the two report windows through three passes: imprime for the
// prints and their memory, le for the row reading and isql-fb, mostra for the medians. The passes
// share one vector of Medida, and its abre function builds a fresh, already filtered window for
// each run. While a print is timed, PreviaContada stands in as the report output, so a finished
// document is only counted in pages and no preview opens. The database must be filled and
// dmConexao connected before abre is first called.
struct PreviaContada : IReportOutput {
    int paginas = 0;
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~PreviaContada() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { paginas = doc->pageCount(); }
    bool print(TReportDocumentPtr doc, QWidget*) override
    {
        paginas = doc->pageCount();
        return true;
    }
};

// What one report measured: its prints first (each run's peak above the
// window's), then its rows read and sorted and isql-fb, so that no print runs
// after a step that held every row.
struct Medida {
    const char* nome;
    std::function<TfrmRelContagemEsus*()> abre;
    // One entry per run: nosso is the rows read and sorted, rel the click up to the preview, deles
    // isql-fb, the three in milliseconds; pico is the memory growth during the print.
    std::vector<double> nosso, rel, deles, pico;
    // Each run overwrites both, so what gets printed is the count of the last run.
    int linhas = 0, paginas = 0;
};

void imprime(Medida& m, int vezes)
{
    for (int v = 0; v < vezes; ++v) {
        // The window is built, shown and filtered before the peak is reset, so that its own memory
        // is not charged to the report.
        std::unique_ptr<TfrmRelContagemEsus> f(m.abre());
        zeraPico();
        // The peak (VmHWM) is read at the end and the resident size (VmRSS) of this moment taken
        // off: 180 before and a peak of 230 charge the report with 50.
        const double antes = memoria("VmRSS:");
        QElapsedTimer t;
        t.start();
        {
            // The output is swapped just for this block. The clock is read before the block ends,
            // so putting the former output back is not timed.
            PreviaContada previa;
            f->btnImprimir->click();
            m.rel.push_back(ms(t));
            m.paginas = previa.paginas;
        }
        m.pico.push_back(memoria("VmHWM:") - antes);
    }
}

void le(Medida& m, const QString& banco, int vezes)
{
    for (int v = 0; v < vezes; ++v) {
        std::unique_ptr<TfrmRelContagemEsus> f(m.abre());
        QString sql;
        QVariantList params;
        // The statement and its values come from the same window that is then timed, so isql-fb
        // runs with equal filters. Building the text stays outside the clock.
        f->MontaConsulta(sql, params);
        QElapsedTimer t;
        t.start();
        // Nothing is laid out here; the gap between this time and the one in rel is roughly what
        // the layout and the preview cost.
        m.linhas = int(f->Linhas().size());
        m.nosso.push_back(ms(t));
        // isql-fb takes no bound values, so comValores writes them into the text. With list and
        // heading off it prints plain rows.
        m.deles.push_back(isql(banco, QStringLiteral("set list off; set heading off;\n") + comValores(sql, params)
                                          + QStringLiteral(";\n")));
    }
}

void mostra(const Medida& m, int vezes)
{
    std::printf("\n%s (%d rows; median of %d runs, ms)\n", m.nome, m.linhas, vezes);
    std::printf("  %-52s %9.1f\n", "isql-fb, the same statement", mediana(m.deles));
    std::printf("  %-52s %9.1f\n", "the rows read and sorted", mediana(m.nosso));
    // The ratio is taken between the two medians, not run by run: 300 ms against 200 ms shows as
    // 1.50x.
    std::printf("  %-52s %9.1f  (%.2fx isql-fb)\n", "the report to its preview", mediana(m.rel), mediana(m.rel) / mediana(m.deles));
    std::printf("  %-52s %9d\n", "  pages", m.paginas);
    imprimePicos(52, m.pico);
}

} // namespace

int main(int argc, char** argv)
{
    // A result of zero or more is the exit code of a run that has already been done size by size;
    // a negative one means that this process does the measuring itself. It is asked first, before
    // a QApplication or a database exists.
    if (const int rc = emCadaTamanho(argc, argv, {{"25000", "25000"}, {"100000", "100000"}}); rc >= 0) return rc;
    // Qt reads the platform when QApplication is built, so it has to be set before that. A value
    // given by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    const int domicilios = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int atendimentos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;
    const int vezes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;

    // The folder and the database in it are removed when main returns, so the connection is closed
    // before that.
    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    // The period ends yesterday and spans one year: an end of 2025-06-30 gives a start of
    // 2024-07-01, both days counted.
    const QDate fim = QDate::currentDate().addDays(-1), inicio = fim.addYears(-1).addDays(1);
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        bloco(*tr, QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (:I, 'UBS ' || :I, 'UNIDADE', 1000000 + :I);"), 40);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'AGENTE ' || :I, 'S');"), 200);
        bloco(*tr, QStringLiteral("INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (:I, 'MICRO ' || :I);"), 100);
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE SERRA AZUL')"));
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) VALUES "
                                  "(:I, 'PACIENTE ' || :I, '1980-01-01', IIF(MOD(:I, 2) = 0, 'F', 'M'), 'S');"),
              20000);
        // The remainder runs from 0 to 364, so rows spread evenly from the first day of the
        // period: row 365 falls on the first day and row 364 on the one 364 days later. No row
        // falls before the start or after the end.
        const QString d = QStringLiteral("DATEADD(MOD(:I, 365) DAY TO CAST('%1' AS DATE))").arg(inicio.toString(Qt::ISODate));
        bloco(*tr, QStringLiteral("INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_PROFISSIONAL, COD_MICROAREA) VALUES "
                                  "(:I, %1, MOD(:I, 40) + 1, MOD(:I, 200) + 1, MOD(:I, 100) + 1);").arg(d),
              domicilios);
        bloco(*tr, QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (:I, 'FAMILIA ' || :I);"), domicilios * 2);
        // Integer division pairs the families: 1 and 2 go to household 1, 3 and 4 to household 2.
        // This is why twice as many rows are written as there are households.
        bloco(*tr, QStringLiteral("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES "
                                  "(:I, (:I + 1) / 2, :I);"),
              domicilios * 2);
        // Each column draws on its own run of consecutive codes, and the runs adjoin without
        // overlapping: 75 to 82 for the land situation, 83 and 84 for the place, 85 to 88 for the
        // type, and so on up to 127. The report further down marks 75 to 81, seven of the eight
        // land codes.
        bloco(*tr, QStringLiteral("INSERT INTO DOMICILIO_COND_MORADIA (COD_DOMICILIO_COND_MORADIA, COD_DOMICILIO, COD_LOCAL_MORADIA, "
                                  "COD_TP_DOMICILIO, COD_TP_ACESSO, COD_DEST_LIXO, COD_TP_TRATAMENTO_AGUA, COD_SITUACAO_MORADIA_TERRA, "
                                  "COD_MAT_PAREDE_EXT, COD_TP_ESCOAM_SANIT, COD_TP_ABASTEC_AGUA, COD_AREA_PROD_RURAL) VALUES "
                                  "(:I, :I, 83 + MOD(:I, 2), 85 + MOD(:I, 4), 89 + MOD(:I, 4), 93 + MOD(:I, 4), 97 + MOD(:I, 4), "
                                  "75 + MOD(:I, 8), 109 + MOD(:I, 8), 122 + MOD(:I, 6), 117 + MOD(:I, 5), 101 + MOD(:I, 8));"),
              domicilios);
        bloco(*tr, QStringLiteral("INSERT INTO ATEND_DOMICILIAR (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_PACIENTE, TURNO, "
                                  "COD_LOCAL_ATENDIMENTO, SEXO_CIDADAO) VALUES (:I, %1, MOD(:I, 40) + 1, MOD(:I, 200) + 1, "
                                  "MOD(:I, 20000) + 1, IIF(MOD(:I, 3) = 0, 'M', 'T'), 4, 'F');").arg(d),
              atendimentos);
        tr->commit();
        // Firebird does not refresh index selectivity as rows are inserted, so without this the
        // optimizer would plan both sides from the figures of nearly empty tables.
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = true;
    dialogos.onUnscripted = [](const TDialogRequest&) {};
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept because the rest of the program reaches both modules through the
    // globals dmGeral and dmConexao. The windows need them connected before they are built.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    std::printf("households: %d (two families each), home-care sheets: %d, 40 units, %s to %s\n", domicilios, atendimentos,
                qPrintable(inicio.toString(QStringLiteral("dd/MM/yyyy"))), qPrintable(fim.toString(QStringLiteral("dd/MM/yyyy"))));
    const auto periodo = [&](TfrmRelContagemEsus* f) {
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        f->dteDataInicial->SetDateValue(inicio);
        f->dteDataFinal->SetDateValue(fim);
        f->rgAgrupar->button(2)->click();   // the households by unit, the attendances by patient
    };
    std::vector<Medida> medidas;
    medidas.push_back({"households, every heading and one list, grouped by unit", [&] {
                           auto* f = new TfrmRelCadastrosDomiciliares;
                           periodo(f);
                           // A click is used because setChecked does not emit clicked, and
                           // handlers tied to that signal would not run.
                           for (QCheckBox* c : {f->chkFiltrarTipoDomicilio, f->chkFiltrarTpAcessoDomic,
                                                f->chkFiltrarTratAguaDomic, f->chkFiltrarDestLixo})
                               c->click();
                           for (int c = 75; c <= 81; ++c) f->chkcompCondMoradSitMorad->Marca(c);
                           // The caller owns the window: imprime and le put it in a unique_ptr and
                           // so destroy it after each run.
                           return static_cast<TfrmRelContagemEsus*>(f);
                       }});
    medidas.push_back({"home-care attendances, grouped by patient", [&] {
                           auto* f = new TfrmRelAtendimentoDomiciliar;
                           periodo(f);
                           return static_cast<TfrmRelContagemEsus*>(f);
                       }});
    for (Medida& m : medidas) imprime(m, vezes);
    for (Medida& m : medidas) le(m, banco, vezes);
    for (const Medida& m : medidas) mostra(m, vezes);
    dmConexao->SQLConexao.close();
    return 0;
}
