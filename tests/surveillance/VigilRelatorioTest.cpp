// Sanitary surveillance reports: the procedure production of a period, the
// establishment lists, the visits and activities, and the licence and visit
// histories, read from their previewed pages.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UReportFilter.h"
#include "USel_VigilProced.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class VigilRelatorioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void executa(std::initializer_list<const char*> comandos)
    {
        for (const char* sql : comandos) db.execute(QString::fromUtf8(sql));
    }
    template <class T>
    std::unique_ptr<T> abre()
    {
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        return f;
    }
    template <class F>
    QString imprime(F&& acao)
    {
        const size_t antes = saida.previewed.size();
        acao();
        if (saida.previewed.size() == antes) return QString();
        QStringList l;
        const auto doc = saida.lastPreviewed();
        for (int p = 0; p < doc->pageCount(); ++p) l << doc->pageLines(p);
        return l.join(QLatin1Char('\n'));
    }
    RecordingReportOutput saida;
};

TEST_F(VigilRelatorioTest, ProceduresSumPerEstablishmentProcedureAndDay)
{
    executa({
        "INSERT INTO ESTAB (COD, RAZAO) VALUES (1, 'PADARIA LTDA')",
        "INSERT INTO ESTAB (COD, RAZAO) VALUES (2, 'BAR LTDA')",
        "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (7, 'ANA SOUZA')",
        "INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0102010072', 'INSPECAO SANITARIA', 'S')",
        "INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0102010099', 'LICENCIAMENTO', 'S')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PROCEDNOVO, QTD, DATA) VALUES (1, '202603', 1, 1, '0102010072', 2, '2026-03-05')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PROCEDNOVO, QTD, DATA) VALUES (2, '202603', 1, 1, '0102010072', 3, '2026-03-05')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PAC_COD, PROCEDNOVO, QTD, DATA) VALUES (3, '202603', 1, 1, 7, '0102010072', 4, '2026-03-05')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PROCEDNOVO, QTD, DATA) VALUES (4, '202603', 1, 2, '0102010099', 1, '2026-03-06')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, PROCEDNOVO, QTD, DATA) VALUES (5, '202603', 1, '0102010099', 6, '2026-03-07')",
    });
    auto f = abre<TfrmSel_VigilProced>();
    f->edtDataIni->setText(QStringLiteral("01/03/2026"));
    f->edtDataFim->setText(QStringLiteral("31/03/2026"));
    QString t = imprime([&] { f->btnImprimirClick(); });
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de procedimentos da vigilância no período - 01/03/2026 a 31/03/2026"))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("PADARIA LTDA")), 2) << t.toStdString();   // summed line, and the one with a person
    EXPECT_TRUE(t.contains(QStringLiteral("PADARIA LTDA - ANA SOUZA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 16")));
    EXPECT_GT(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")).toInt(), 0);
    // By procedure: the code kept as text with its leading zero; a range too.
    f->rfProcedimento->SetChecked(true);
    f->rfProcedimento->SetText(QStringLiteral("0102010099"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_FALSE(t.contains(QStringLiteral("PADARIA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("BAR LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 7")));
    f->rfProcedimento->SetText(QStringLiteral("0102010000-0102010080"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 9"))) << t.toStdString();
    // By person: the person's code.
    f->rfProcedimento->SetChecked(false);
    f->RadioGroup1->button(1)->click();
    EXPECT_EQ(f->rfEstabelecimento->Caption(), QStringLiteral("Paciente"));
    f->rfEstabelecimento->SetChecked(true);
    f->rfEstabelecimento->SetText(QStringLiteral("7"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 4"))) << t.toStdString();
    // A period without production.
    f->rfEstabelecimento->SetChecked(false);
    f->edtDataIni->setText(QStringLiteral("01/01/2026"));
    f->edtDataFim->setText(QStringLiteral("31/01/2026"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    f->edtDataIni->clear();
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a data inicial."));
}

} // namespace
