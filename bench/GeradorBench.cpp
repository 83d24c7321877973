// Report generator benchmark: a stored document over many rows printed from
// a screen's call to a PDF file (loading the document, its dataset read in a
// read-only transaction, the band layout, the PDF), beside isql-fb running
// the document's SELECT; and the load and the save of a document of 500
// components.
//
//   bench_gerador [rows] [runs]
#include "AmostrasGerador.h"
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UGenerator.h"
#include "UPrincipalGerador.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// The printer is a PDF file.
class SaidaPdf : public IReportOutput {
public:
    // The object registers itself as the output for all printing, so it must stay alive while
    // documents print. Whoever creates it has to reset the backend before it goes out of scope.
    explicit SaidaPdf(QString arquivo) : m_arquivo(std::move(arquivo)) { TReportOutput::setBackend(this); }
    // A previewed document would leave no PDF and no page count; guarda stores the documents with
    // PREVIEW 'N'.
    void preview(TReportDocumentPtr, QWidget*) override {}
    bool print(TReportDocumentPtr d, QWidget*) override { return printDefault(d); }
    bool printDefault(TReportDocumentPtr d) override
    {
        // Kept for the summary line, which is printed after the documents are gone. It stays 0 if
        // nothing reached the printer.
        paginas = d->pageCount();
        return TReportExport::Pdf(*d, m_arquivo);
    }
    int paginas = 0;

private:
    QString m_arquivo;
};

// Stores a document as one GERADOR row and a GERADORDOC row for each line, in a single
// transaction, so a failure midway leaves no half document. The code returned is what a parameter
// row needs to refer to it.
qint64 guarda(DbConnection& db, const QString& nome, const QVector<TLinhaGeradorDoc>& linhas)
{
    const qint64 cod = db.nextGeneratorValue(QStringLiteral("GEN_GERADOR"));
    auto tr = db.startTransaction();
    // MIN without GROUP BY yields exactly one row, so one header is inserted whatever number of
    // categories exists; the lowest code is used.
    tr->execute(QStringLiteral("INSERT INTO GERADOR (COD, NOME, CATEGORIA_COD, TIPO, PREVIEW) "
                               "SELECT ?, ?, MIN(COD), 1, 'N' FROM CATEGORIA"),
                {cod, nome});
    for (const TLinhaGeradorDoc& l : linhas)
        tr->execute(QStringLiteral("INSERT INTO GERADORDOC (COD, GERADORCOD, NOME, PARENT, ORDEM, VALOR) "
                                   "VALUES (GEN_ID(GEN_GERADORDOC, 1), ?, ?, ?, ?, ?)"),
                    {cod, l.Nome, l.Parent, l.Ordem, l.Valor});
    tr->commit();
    return cod;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 120000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    // The document and isql-fb share this text, so both read the same rows. INICIO is also the
    // name in CATEGORIA_PARAMETROS and in the call to Imprimir; a rename has to reach all of them.
    const QString comando = QStringLiteral("SELECT COD, NOME, UF, VALOR FROM BENCH_DADOS WHERE COD >= :INICIO ORDER BY UF, COD");
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        db.execute(QStringLiteral("CREATE TABLE BENCH_DADOS (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), UF CHAR(2), "
                                  "VALOR NUMERIC(15,2))"));
        // Same columns as the ORDER BY of the command, so Firebird can follow the index instead of
        // sorting all the rows.
        db.execute(QStringLiteral("CREATE INDEX IX_BENCH_DADOS_UF ON BENCH_DADOS (UF, COD)"));
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // The two letters come from remainders by 26 and 7, which share no factor, so there are
        // 182 different pairs. Row 30 gets 'EC' (remainders 4 and 2), and row 300 gets 11100 mod
        // 10000 = 1100, that is 11.00.
        bloco(*tr, QStringLiteral("INSERT INTO BENCH_DADOS (COD, NOME, UF, VALOR) VALUES (:I, 'PACIENTE ' || :I, "
                                  "ASCII_CHAR(65 + MOD(:I, 26)) || ASCII_CHAR(65 + MOD(:I, 7)), MOD(:I * 37, 10000) / 100.0);"),
              linhas);
        tr->commit();
        const qint64 cod = guarda(db, QStringLiteral("Lista grande"), Amostras::LinhasRelatorio(comando));
        db.execute(QStringLiteral("INSERT INTO CATEGORIA_PARAMETROS (COD, GERADOR_COD, ORDEM, NOME, TEXTO, TIPO_DADO, PARAMETRO, "
                                  "REQUERIDO) VALUES (GEN_ID(GEN_CATEGORIA_PARAMETROS, 1), ?, 1, 'INICIO', 'Início', 1, 'S', 'S')"),
                   {cod});
        // A document of 500 components: the sample's 17 and 483 labels on its detail band.
        auto grande = Amostras::LinhasRelatorio(comando);
        // The number in the name keeps the 483 labels distinct. The third argument of Label cycles
        // from 4 to 13: label 12 gets 4 + 2 = 6.
        for (int i = 0; i < 483; ++i) {
            const QString nome = QStringLiteral("QRLabelExtra%1").arg(i);
            grande.append({nome, QStringLiteral("QRBandDetalhe"), 7,
                           Amostras::Label(nome, QStringLiteral("Rótulo número %1 com '</INICIO>'").arg(i), 4 + i % 10, 1)});
        }
        guarda(db, QStringLiteral("Quinhentos"), grande);
        atualizaEstatisticas(db);
        db.close();
    }
    // Needed before the timings: the save measured below commits, and a commit costs less while
    // forced writes are off.
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("1");
    TGenerator gerador(dmConexao->SQLConexao);
    std::printf("rows: %d\n", linhas);
    {
        const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
        SaidaPdf saida(pdf);
        std::vector<double> nosso, deles;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            // Names and values pair up by position, so INICIO receives 1 and every row qualifies.
            // The call returns after SaidaPdf has written the file, which puts the export inside
            // the measured time.
            gerador.Imprimir(QStringLiteral("TfrmBench"), QStringLiteral("btnImprime"), QStringLiteral("Lista grande"),
                             {QStringLiteral("INICIO")}, {1});
            nosso.push_back(ms(t));
            // QString::replace changes the string it is called on, hence the copy of comando.
            deles.push_back(isqlSelect(banco, QString(comando).replace(QStringLiteral(":INICIO"), QStringLiteral("1"))));
        }
        // saida is destroyed at the end of this block; without the reset the backend would keep
        // pointing at it.
        TReportOutput::setBackend(nullptr);
        std::printf("\ndocument over %d rows to PDF (%d pages, %.1f MB; median of %d runs, ms)\n", linhas, saida.paginas,
                    QFileInfo(pdf).size() / 1048576.0, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the document's SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "print call to PDF written", mediana(nosso));
    }
    {
        std::vector<double> carga, grava;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            // From the second round on, this opens what the previous round saved under the same
            // name. A failed open or save ends the program with code 1, so no median is printed
            // from broken runs.
            const bool ok = gerador.Janela()->AbreDocumento(QStringLiteral("Quinhentos"));
            carga.push_back(ms(t));
            if (!ok) return 1;
            TOpcoesSalvar o;
            o.Nome = QStringLiteral("Quinhentos");
            o.Categoria = 1;
            // Leaves the filling of the options out of the save's time.
            t.restart();
            if (!gerador.GravaDocumento(o)) return 1;
            grava.push_back(ms(t));
        }
        // The controls and datasets are counted from the open document, plus one component that is
        // in neither list.
        std::printf("\ndocument of %zu components (median of %d runs, ms)\n",
                    gerador.Janela()->Documento().Controles.size() + gerador.Janela()->Documento().DataSets.size() + 1, vezes);
        std::printf("  %-44s %9.1f\n", "open by name: rows read and components built", mediana(carga));
        std::printf("  %-44s %9.1f\n", "save under its name (one transaction)", mediana(grava));
    }
    // The document is closed while the generator's connection is still open.
    gerador.FechaDocumento();
    dmConexao->SQLConexao.close();
    return 0;
}
