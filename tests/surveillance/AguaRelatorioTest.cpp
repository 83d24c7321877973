// Water surveillance reports: results with coliforms not filled, places
// with and without families and their titles with a break, a code list with
// a range, a list that is no list refused before anything runs, analyses
// without a requesting body, bookings by unit, pesticides.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "relatorio_agendamento.h"
#include "relatorio_agrotoxico.h"
#include "relatorio_analise.h"
#include "relatorio_local_a.h"
#include "relatorio_resultado.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Fixture with eight places, two analyses made in March with one result each, and one booking.
// Reports are caught by the recording output, so tests read their text page by page.
class AguaRelatorioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The rows carry the cases the tests tell apart. Places 1 and 2 have a kind, the others
        // none, and only place 2 has a family. Result 1 has -1 in both coliform columns and no
        // pesticide; result 2 has 1 and 0 and one pesticide. Analysis 2 has no requesting body.
        // The kind's type is looked up by name in TAB_TIPO, so the lists seeded by the scripts
        // must be present.
        for (const char* sql : {
                 "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                 "SELECT 1, 'POCO ARTESIANO', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_POCO'",
                 "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (10, 'FAMILIA SOUZA')",
                 "INSERT INTO POCO (COD, NOME, TIPO) VALUES (1, 'POCO UM', 1)",
                 "INSERT INTO POCO (COD, NOME, TIPO) VALUES (2, 'POCO DOIS', 1)",
                 "INSERT INTO POCO (COD, NOME) VALUES (3, 'POCO TRES')",
                 "INSERT INTO POCO (COD, NOME) VALUES (4, 'POCO QUATRO')",
                 "INSERT INTO POCO (COD, NOME) VALUES (5, 'POCO CINCO')",
                 "INSERT INTO POCO (COD, NOME) VALUES (6, 'POCO SEIS')",
                 "INSERT INTO POCO (COD, NOME) VALUES (7, 'POCO SETE')",
                 "INSERT INTO POCO (COD, NOME) VALUES (8, 'POCO OITO')",
                 "INSERT INTO FAMXPOC (POCO, FAMILIA) VALUES (2, 10)",
                 "INSERT INTO LABORATORIOS (CODI_LABORATORIOS, NOME_LABORATORIOS) VALUES (2, 'LACEN')",
                 "INSERT INTO ORGAOREQ (COD, NOME) VALUES (1, 'SECRETARIA')",
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'UBS CENTRO', 'S')",
                 "INSERT INTO AGROTOXICO (COD, NOME) VALUES (1, 'GLIFOSATO')",
                 "INSERT INTO ANALISE (COD, DATA, HORA, RESPONSAVEL, POCO, REQUISITANTE) VALUES (1, '2026-03-01', '09:00', 'ANA', 1, 1)",
                 "INSERT INTO ANALISE (COD, DATA, HORA, RESPONSAVEL, POCO) VALUES (2, '2026-03-02', '10:00', 'BIA', 2)",
                 "INSERT INTO RESULTADO (COD, ANALISE, LABORATORIO, RESPONSAVEL, DATA, TURBIDEZ, COLIFORME_TOTAL, COLIFORME) "
                 "VALUES (1, 1, 2, 'LAB', '2026-04-10', 0.7, -1, -1)",
                 "INSERT INTO RESULTADO (COD, ANALISE, LABORATORIO, RESPONSAVEL, DATA, COLIFORME_TOTAL, COLIFORME) "
                 "VALUES (2, 2, 2, 'LAB', '2026-03-05', 1, 0)",
                 "INSERT INTO ANAXAGRO (RESULTADO, AGROTOXICO, QTD) VALUES (2, 1, 12)",
                 "INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO, RESPONSAVEL, REQUISITANTE) "
                 "VALUES (1, '2026-03-03', '08:00', 1, 1, 'TEC', 'SEC')",
             })
            db.execute(QString::fromUtf8(sql));
    }
    // The caller owns the window. Held in a local of the test body, it is destroyed before
    // TearDown stops the data modules.
    template <class T>
    std::unique_ptr<T> abre()
    {
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        return f;
    }
    // Dates are typed as the user would, in dd/MM/yyyy.
    static void periodo(TfrmRelAguaBase* f, const char* ini, const char* fim)
    {
        f->edtDataIni->setText(QLatin1String(ini));
        f->edtDataFim->setText(QLatin1String(fim));
    }
    // Prints and returns the text of all pages, one line per report line, or an empty string when
    // no report came out. The count is compared because lastPreviewed would otherwise hand back
    // the report of an earlier call.
    QString imprime(TfrmRelAguaBase* f)
    {
        const size_t antes = saida.previewed.size();
        f->btnImprimirClick();
        if (saida.previewed.size() == antes) return QString();
        QStringList l;
        const auto doc = saida.lastPreviewed();
        for (int p = 0; p < doc->pageCount(); ++p) l << doc->pageLines(p);
        return l.join(QLatin1Char('\n'));
    }
    // Pages of the latest report, which may come from an earlier print if the last one produced
    // nothing; 0 before the first.
    int paginas() const { return saida.lastPreviewed() ? saida.lastPreviewed()->pageCount() : 0; }
    // Constructed with the fixture, so it is in place before SetUp and keeps each report of the
    // test in previewed.
    RecordingReportOutput saida;
};

} // namespace

TEST_F(AguaRelatorioTest, ResultsWithoutColiformsAndTheirPesticides)
{
    auto f = abre<Tfrm_relatorio_resultado>();
    // Result 1 is dated 10 April, outside this period, but its analysis is from 1 March. Both
    // results must therefore be listed, which the total of 2 below confirms.
    periodo(f.get(), "01/03/2026", "31/03/2026");
    f->SetOrdem(1);   // by the result's date; still selected by the analysis date
    const QString t = imprime(f.get());
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Resultado de Análises - 01/03/2026 a 31/03/2026"))) << t.toStdString();
    // Both come from result 1, whose total and other coliform columns hold -1.
    EXPECT_EQ(t.count(QStringLiteral("Sem resultado")), 2) << t.toStdString();
    // Result 2 has 1 for total coliforms and 0 in the second column, which give this text and the
    // next.
    EXPECT_TRUE(t.contains(QStringLiteral("Presente")));
    EXPECT_TRUE(t.contains(QStringLiteral("Não dectado")));
    EXPECT_TRUE(t.contains(QStringLiteral("GLIFOSATO")));
    // Stands for result 1; the only pesticide row belongs to result 2.
    EXPECT_TRUE(t.contains(QStringLiteral("Não possue resultado de Agrotóxicos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Resultados: 2")));
    // "Avançar Página" without a break: one result per page.
    f->chkAvancaPagina->setChecked(true);
    // The text is not needed again, only the number of pages: two results, two pages.
    imprime(f.get());
    EXPECT_EQ(paginas(), 2);
}

TEST_F(AguaRelatorioTest, PlacesWithFamiliesAndCodeLists)
{
    auto f = abre<Tfrm_relatorio_local_a>();
    f->chkListarFamilia->setChecked(true);
    f->SetQuebra(4);   // Tipo Local
    f->local.check->setChecked(true);
    // Single codes and a range together: 2, 5, 6 and 7 are wanted, while 1, 3, 4 and 8 must stay
    // out.
    f->local.edit->setText(QStringLiteral("2,5-7"));
    QString t = imprime(f.get());
    // The title is put together from the options, the family part from the check box and the last
    // part from the chosen break.
    EXPECT_TRUE(t.contains(QStringLiteral("Cadastro de Locais por Família por Tipo Local"))) << t.toStdString();
    for (const char* nome : {"POCO DOIS", "POCO CINCO", "POCO SEIS", "POCO SETE"}) EXPECT_TRUE(t.contains(QLatin1String(nome))) << nome;
    for (const char* nome : {"POCO UM", "POCO TRES", "POCO QUATRO", "POCO OITO"}) EXPECT_FALSE(t.contains(QLatin1String(nome))) << nome;
    EXPECT_TRUE(t.contains(QStringLiteral("FAMILIA SOUZA")));
    // Of the four places listed only place 2 has a family, so 5, 6 and 7 each print this line.
    EXPECT_EQ(t.count(QStringLiteral("Não possue famílias")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo Local.:")));
    // A list that is not one is refused and nothing runs.
    const int logados = db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")).toInt();
    f->local.edit->setText(QStringLiteral("1;DROP"));
    const size_t antes = saida.previewed.size();
    f->btnImprimirClick();
    // No new report was previewed. The checks below add that the user was told, that nothing was
    // logged and that the eight places are still there.
    EXPECT_EQ(saida.previewed.size(), antes);
    EXPECT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")).toInt(), logados);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM POCO")).toInt(), 8);
    // The same text in the PDF, when the tools to read one are here.
    f->local.check->setChecked(false);
    // With the code filter off and no break, every place is listed again, including those without
    // a kind. Families are still on, which the PDF checks rely on.
    f->SetQuebra(0);
    t = imprime(f.get());
    EXPECT_TRUE(t.contains(QStringLiteral("POCO OITO")));   // no kind, no treatment: listed
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the tool the test ends here as passed, with the checks above already made.
    if (pdftotext.isEmpty()) return;
    // Hides the fixture's dir inside this test; the PDF goes with it when the test body ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("locais.pdf"));
    QString erro;
    ASSERT_TRUE(TReportExport::Pdf(*saida.lastPreviewed(), pdf, &erro)) << erro.toStdString();
    QProcess p;
    // The dash as output name makes pdftotext write to its standard output, read below as UTF-8.
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString doPdf = QString::fromUtf8(p.readAllStandardOutput());
    // Accented text is compared on purpose: it has to survive the way into the PDF and back.
    EXPECT_TRUE(doPdf.contains(QStringLiteral("Não possue famílias"))) << doPdf.toStdString();
    EXPECT_TRUE(doPdf.contains(QStringLiteral("Cadastro de Locais por Família")));
}

TEST_F(AguaRelatorioTest, AnalysesBookingsAndPesticides)
{
    auto a = abre<Tfrm_relatorio_analise>();
    periodo(a.get(), "01/03/2026", "31/03/2026");
    // Grouped by requesting body. Analysis 1 belongs to SECRETARIA; analysis 2 has none and must
    // not drop out of the report because of it.
    a->SetQuebra(1);
    QString t = imprime(a.get());
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Análises Classificado por Grupo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("SECRETARIA")));
    EXPECT_TRUE(t.contains(QStringLiteral("BIA")));   // no requesting body: listed
    auto g = abre<Tfrm_relatorio_agendamento>();
    periodo(g.get(), "01/03/2026", "31/03/2026");
    g->SetQuebra(1);
    t = imprime(g.get());
    EXPECT_TRUE(t.contains(QStringLiteral("Unidade.:"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("UBS CENTRO")));
    // The one seeded booking, of 3 March for unit 1.
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Agendamentos: 1")));
    // April has no booking, so no report is previewed, imprime returns an empty string and the
    // user gets a message instead.
    periodo(g.get(), "01/04/2026", "30/04/2026");
    EXPECT_TRUE(imprime(g.get()).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    auto r = abre<Tfrm_relatorio_agrotoxico>();
    // Printed without a period, unlike the two reports before it.
    t = imprime(r.get());
    EXPECT_TRUE(t.contains(QStringLiteral("GLIFOSATO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Agrotóxico")));
}
