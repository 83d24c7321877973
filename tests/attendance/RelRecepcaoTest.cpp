// "Relatório Recepção": the five layouts, their footer counts and the chart.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UGrafico.h"
#include "USel_RecepcaoAtendim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Prints the reception report through the real form, captures what would be previewed and checks
// the text against five attendances (FAAs) stored by SetUp. Each test sets the period, the kind of
// attendance and the grouping on the form, then calls its print or chart handler directly. The
// expected counts depend on the seeded rows, so changing one FAA or line there shifts footers in
// several tests.
class RelRecepcaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed start returns from SetUp here, before the seeding.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog that no test has answered in advance becomes a test failure with its text.
        // Tests that expect a message therefore queue a reply before the click.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // CBO 225125 is flagged medico = 1 and 223505 is flagged 0. The grouped test relies on
        // this to keep the lines of 12 and drop the line of 13.
        const QStringList sql = {
            "insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')",
            "insert into ups (cod, nfan) values (1, 'UBS CENTRO')",
            "insert into ups (cod, nfan) values (2, 'UBS SUL')",
            "insert into funcionarios (cod, nome, ativo) values (12, 'DRA ANA', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (13, 'ENF BETO', 'S')",
            "insert into cbo (codigo, descricao, medico) values ('225125', 'MEDICO CLINICO', 1)",
            "insert into cbo (codigo, descricao, medico) values ('223505', 'ENFERMEIRO', 0)",
            "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (12, 1, 1, '225125', 'S')",
            "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (13, 2, 1, '223505', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'CARLOS')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'DORA')",
        };
        for (const QString& s : sql) db.execute(s);
        // Unit 1 holds FAAs 1, kFaaLonga and 4, and unit 2 holds 3 and 6. Three FAAs have
        // procedure lines, four lines in all, and FAAs 3 and 4 have none. That gives 3 and 4 as
        // totals for the report with lines, and 5 and 4 for both kinds together.
        faa(1, 1, 1, kDia, 12, 13);
        linha(1, 12, "225125", "0301010064");
        linha(1, 13, "223505", "0301010030");
        // The doctor of this FAA is 13 while its single line is made by 12, so counting by the
        // FAA's doctor and counting by the line's professional give different results.
        faa(kFaaLonga, 1, 2, kDia.addDays(1), 13, 0);
        linha(kFaaLonga, 12, "225125", "0301010072");
        faa(3, 2, 1, kDia, 12, 0);
        // Neither doctor nor nurse: this FAA feeds the group "Sem Informações" of the analytic
        // report.
        faa(4, 1, 2, kDia.addDays(1), 0, 0);
        faa(6, 2, 1, kDia, 12, 0);
        linha(6, 12, "225125", "0301010064");
    }
    // Zero for med or enf means nobody and is stored as NULL, not as code 0.
    void faa(qint64 cod, int unid, int pac, const QDate& data, int med, int enf)
    {
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid, med, enferm, mot) values (?, ?, ?, ?, ?, ?, 'DOR')"),
                   {cod, pac, data, unid, med ? QVariant(med) : QVariant(), enf ? QVariant(enf) : QVariant()});
    }
    void linha(qint64 faa, int func, const char* cbo, const char* proced)
    {
        db.execute(QStringLiteral("insert into atprocednovo (codat, func, codcbo, codproced, exc) values (?, ?, ?, ?, 0)"),
                   {faa, func, QString::fromLatin1(cbo), QString::fromLatin1(proced)});
    }
    // Writes the period as dd/MM/yyyy text into the two edits, both ends being included in the
    // report.
    void periodo(TfrmSel_RecepcaoAtendim& f, const QDate& a, const QDate& b)
    {
        f.MaskEdit1->setText(a.toString(QStringLiteral("dd/MM/yyyy")));
        f.MaskEdit2->setText(b.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // Setting the index from code is followed by an explicit call of the click handler, which is
    // what adapts the other controls to the kind chosen.
    void tipo(TfrmSel_RecepcaoAtendim& f, int t)
    {
        f.rgTipoAtend->setCurrentIndex(t);
        f.rgTipoAtendClick();
    }
    // Returns the text of the last previewed report, or an empty string when the print was refused
    // or found no data. The recorder has to exist before the click, and the text is copied out
    // before it is destroyed on return.
    QString imprime(TfrmSel_RecepcaoAtendim& f)
    {
        RecordingReportOutput saida;
        f.btnImprimeClick();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
    // Fourteen digits, too large for a 32-bit integer, hence qint64 for FAA codes in these
    // helpers.
    static constexpr qint64 kFaaLonga = 12345670000005LL;
    const QDate kDia{2026, 3, 10};
};

} // namespace

// The name column shows who made the line, not the FAA's doctor: the row of 11/03 reads DRA ANA
// although that FAA's doctor is 13.
TEST_F(RelRecepcaoTest, WithLinesListsTheLinesAndCountsDistinctFaasPerUnit)
{
    TfrmSel_RecepcaoAtendim form;
    periodo(form, kDia, kDia.addDays(5));
    const QString t = imprime(form);
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Atendimentos com Procedimentos - 10/03/2026 a 15/03/2026")));
    // A 14-character FAA code prints its last seven characters.
    EXPECT_TRUE(t.contains(QStringLiteral("11/03/2026 | DRA ANA | DORA | DOR | 0000005 | 0301010072"))) << t.toStdString();
    // The full number must not appear anywhere, which shows that the code is shortened and not
    // printed twice.
    EXPECT_FALSE(t.contains(QString::number(kFaaLonga)));
    // Unit 1 has two lines in FAA 1 and one in the long FAA: 3 procedures but 2 attendances,
    // because an FAA with several lines counts once.
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade de Procedimentos: 3 | Total Atendimentos: 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade de Procedimentos: 1 | Total Atendimentos: 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Atendimentos Geral: 3 | Quant. de Procedimentos Geral: 4")));
    // One print leaves one row in comandosql under the report's name.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from comandosql where form = 'Relatório Recepção'")).toInt(), 1);

    // "Prof.Consulta:" 12: the lines made by professional 12 ...
    form.profCons.check->setChecked(true);
    form.profCons.edit->setText(QStringLiteral("12"));
    const QString com = imprime(form);
    EXPECT_FALSE(com.contains(QStringLiteral("0301010030"))) << com.toStdString();
    EXPECT_TRUE(com.contains(QStringLiteral("Quantidade de Procedimentos: 2 | Total Atendimentos: 2")));
    // ... and without lines, the FAAs whose doctor is 12.
    tipo(form, TfrmSel_RecepcaoAtendim::taSem);
    // Choosing the kind without lines leaves the order on unit.
    EXPECT_EQ(form.rgOrdena->currentIndex(), int(TfrmSel_RecepcaoAtendim::orUnidade));
    EXPECT_FALSE(form.rgagrupar->isVisible() && form.rgagrupar->isEnabled());
    const QString sem = imprime(form);
    // FAA 3 is the one attendance without lines whose doctor is 12. FAA 4 also has no lines but
    // has no doctor, so the total is 1.
    EXPECT_TRUE(sem.contains(QStringLiteral("10/03/2026 | DRA ANA | 3 | CARLOS"))) << sem.toStdString();
    EXPECT_TRUE(sem.contains(QStringLiteral("Total de Atendimentos: 1")));

    // A pasted list that is not codes runs nothing.
    form.profCons.edit->setText(QStringLiteral("12) or (1=1"));
    // The reply is queued first because the message appears while the print handler is still
    // running.
    dialogs->answerOk();
    EXPECT_TRUE(imprime(form).isEmpty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Código inválido")));
}

// Only lines whose CBO is a doctor's remain once chkExerce is ticked: one each in FAAs 1,
// kFaaLonga and 6. The grand total is therefore 3 attendances and 3 procedures, and ENF BETO gets
// no group.
TEST_F(RelRecepcaoTest, GroupedByProfessionalAndBothKindsCountDoctorsLinesOnly)
{
    TfrmSel_RecepcaoAtendim form;
    periodo(form, kDia, kDia.addDays(5));
    form.rgagrupar->setCurrentIndex(2);
    form.chkExerce->setChecked(true);
    const QString g = imprime(form);
    EXPECT_TRUE(g.contains(QStringLiteral("Servidor: | DRA ANA | 12"))) << g.toStdString();
    EXPECT_FALSE(g.contains(QStringLiteral("Servidor: | ENF BETO")));
    // Professional 12 has three lines overall, so a footer of 2 and 2 is the part made in unit 1:
    // the groups break by unit as well.
    EXPECT_TRUE(g.contains(QStringLiteral("Atendimentos pelo Servidor: 2 | Quantidade de Procedimentos: 2")));
    EXPECT_TRUE(g.contains(QStringLiteral("Total Geral de Atendimentos: 3 | Quant. de procedimentos Geral: 3")));

    // "Todos Atendim." after a grouping: the analytic report, although the grouping is hidden.
    tipo(form, TfrmSel_RecepcaoAtendim::taTodos);
    // With the tick left on, the line made by 13 would be missing and the total of 4 procedures
    // below could not be reached.
    form.chkExerce->setChecked(false);
    const QString a = imprime(form);
    EXPECT_TRUE(a.contains(QStringLiteral("Relat. Analítico de Atendimentos COM e SEM Procedimentos"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral(" -    Sem Informações    | 1")));
    // The analytic report counts under the FAA's doctor. In unit 1 doctor 12 has FAA 1 alone, with
    // two lines, one of them made by 13, hence 1 attendance and 2 procedures. Counted by the
    // lines' professional it would read 2 and 2.
    EXPECT_TRUE(a.contains(QStringLiteral("12 - DRA ANA | 1 | 2")));
    EXPECT_TRUE(a.contains(QStringLiteral("Total Geral:  | 5 | 4")));

    // The plain listing of both kinds: the kind with lines first, its own FAA count per unit.
    form.rgagrupar->setCurrentIndex(0);
    form.chkExerce->setChecked(true);
    const QString todos = imprime(form);
    EXPECT_LT(todos.indexOf(QStringLiteral("2 - Com Procedimentos")), todos.indexOf(QStringLiteral("1 - Sem Procedimentos")))
        << todos.toStdString();
    // Unit 1 in the part with lines: FAAs 1 and kFaaLonga with one doctor's line each. The nurse's
    // line in FAA 1 is left out by the tick.
    EXPECT_TRUE(todos.contains(QStringLiteral("Total de Atendimentos por Unidade: 2\nQuant. de procedimentos por Unidade: 2")));
    EXPECT_TRUE(todos.contains(QStringLiteral("0000005 | 11/03/2026")));
}

TEST_F(RelRecepcaoTest, OnlyAttendancesWithoutLinesAndTheChartPerDay)
{
    TfrmSel_RecepcaoAtendim form;
    periodo(form, kDia.addDays(1), kDia.addDays(1));
    // On 11/03 there are the long FAA and FAA 4. With this line deleted neither has procedures, so
    // the form's starting kind, with lines, finds nothing.
    db.execute(QStringLiteral("delete from atprocednovo where codat = ?"), {kFaaLonga});
    dialogs->answerOk();
    EXPECT_TRUE(imprime(form).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    tipo(form, TfrmSel_RecepcaoAtendim::taTodos);
    const QString t = imprime(form);
    EXPECT_TRUE(t.contains(QStringLiteral("1 - Sem Procedimentos")));
    // A kind without rows prints no heading at all.
    EXPECT_FALSE(t.contains(QStringLiteral("2 - Com Procedimentos"))) << t.toStdString();

    // An invalid period stops the print with the shell's message.
    form.MaskEdit2->setText(QStringLiteral("31/02/2026"));
    dialogs->answerOk();
    EXPECT_TRUE(imprime(form).isEmpty());
    // The two dialogs are the one for no data and the one for the invalid period. The print
    // between them showed none.
    EXPECT_EQ(dialogs->shown.size(), 2);

    // The chart: attendances per day of the period, no filter applied.
    periodo(form, kDia, kDia.addDays(5));
    // Unit 2 is selected, yet the chart still counts both units: FAAs 1, 3 and 6 on 10/03 and the
    // long FAA and 4 on 11/03, giving 3 and 2. With the filter applied the first bar would be 2
    // and the second would not exist.
    form.unid.check->setChecked(true);
    form.unid.edit->setText(QStringLiteral("2"));
    form.btnGraficoClick();
    ASSERT_TRUE(form.frmGrafico);
    // The period spans six days but days without attendances produce no point.
    ASSERT_EQ(form.frmGrafico->Pontos.size(), 2);
    EXPECT_EQ(form.frmGrafico->Pontos[0].Valor, 3);
    EXPECT_EQ(form.frmGrafico->Pontos[0].Rotulo, QStringLiteral("10/03/2026"));
    EXPECT_EQ(form.frmGrafico->Pontos[1].Valor, 2);
    EXPECT_EQ(form.frmGrafico->TituloLegenda, QStringLiteral("Atendimentos"));
    // The chart window stays alive after the click, so the test deletes it itself.
    delete form.frmGrafico.data();
}

// The chart reads the period edits as they stand, bound: a blank date finds
// nothing, an impossible one is the database's error, reported, never a chart
// of another period.
TEST_F(RelRecepcaoTest, TheChartTakesThePeriodAsTyped)
{
    struct Caso {
        const char* inicial;
        const char* final;
        int pontos;          // -1: refused with an error
    } casos[] = {
        {"10/03/2026", "11/03/2026", 2},
        {"11/03/2026", "11/03/2026", 1},
        {"12/03/2026", "10/03/2026", 0},
        {"", "11/03/2026", 0},
        {"31/02/2026", "11/03/2026", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicial);
        TfrmSel_RecepcaoAtendim form;
        form.MaskEdit1->setText(QString::fromLatin1(c.inicial));
        form.MaskEdit2->setText(QString::fromLatin1(c.final));
        // Only the refused case expects a dialog. In the others an unexpected one is reported as
        // unscripted.
        if (c.pontos < 0) dialogs->answerOk();
        form.btnGraficoClick();
        // The chart window is created even when its query fails, so a refusal shows as an empty
        // chart plus one dialog.
        ASSERT_TRUE(form.frmGrafico);
        if (c.pontos < 0) {
            EXPECT_EQ(dialogs->shown.size(), 1);
            EXPECT_TRUE(form.frmGrafico->Pontos.isEmpty());
        } else {
            EXPECT_EQ(form.frmGrafico->Pontos.size(), c.pontos);
        }
        delete form.frmGrafico.data();
        // The count of dialogs is checked per case, so the list has to start empty each time.
        dialogs->clear();
    }
}

// Two units of one name (and two professionals of one name): each its own
// group, by code, in every layout.
TEST_F(RelRecepcaoTest, UnitsOfOneNameBreakByTheirCodesInEveryLayout)
{
    db.execute(QStringLiteral("update ups set nfan = 'UBS CENTRO' where cod = 2"));
    db.execute(QStringLiteral("update funcionarios set nome = 'DRA ANA' where cod = 13"));
    // The kinds with and without lines each contain both units, so a single kind gives 2 unit
    // footers and both kinds together give 4. Grouping by name would merge the units and halve
    // these numbers.
    struct Caso {
        int tipo, agrupar, ordem;
        const char* rodape;   // the unit footer's text
        int grupos;           // unit groups expected
    } casos[] = {
        {TfrmSel_RecepcaoAtendim::taCom, 0, TfrmSel_RecepcaoAtendim::orData, "Total Atendimentos: ", 2},
        {TfrmSel_RecepcaoAtendim::taCom, 0, TfrmSel_RecepcaoAtendim::orCodigo, "Total Atendimentos: ", 2},
        {TfrmSel_RecepcaoAtendim::taCom, 1, TfrmSel_RecepcaoAtendim::orData, "Total de Atendimentos por Unidade: ", 2},
        {TfrmSel_RecepcaoAtendim::taSem, 0, TfrmSel_RecepcaoAtendim::orData, "Sub-Total de Atendimentos: ", 2},
        {TfrmSel_RecepcaoAtendim::taSem, 0, TfrmSel_RecepcaoAtendim::orUnidade, "Sub-Total de Atendimentos: ", 2},
        {TfrmSel_RecepcaoAtendim::taTodos, 1, TfrmSel_RecepcaoAtendim::orData, "Sub-Total por Unidade: ", 4},
        {TfrmSel_RecepcaoAtendim::taTodos, 0, TfrmSel_RecepcaoAtendim::orData, "Total de Atendimentos por Unidade: ", 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.agrupar << " " << c.ordem);
        TfrmSel_RecepcaoAtendim form;
        periodo(form, kDia, kDia.addDays(5));
        // The kind comes before grouping and order because its handler changes other controls and
        // could undo a choice already made.
        tipo(form, c.tipo);
        form.rgagrupar->setCurrentIndex(c.agrupar);
        form.rgOrdena->setCurrentIndex(c.ordem);
        const QString t = imprime(form);
        EXPECT_EQ(t.count(QString::fromUtf8(c.rodape)), c.grupos) << t.toStdString();
        if (c.tipo == TfrmSel_RecepcaoAtendim::taCom && c.agrupar == 0) {
            // Had the equal names been merged, the footer would show 4 procedures in 3
            // attendances.
            EXPECT_TRUE(t.contains(QStringLiteral("Quantidade de Procedimentos: 3 | Total Atendimentos: 2")));
            EXPECT_TRUE(t.contains(QStringLiteral("Quantidade de Procedimentos: 1 | Total Atendimentos: 1")));
        }
        if (c.agrupar == 1 && c.tipo == TfrmSel_RecepcaoAtendim::taCom) {
            // The two professionals named alike in unit 1 are two servers.
            EXPECT_EQ(t.count(QStringLiteral("Servidor: | DRA ANA | 12")), 2) << t.toStdString();
            // Professional 12 has lines in both units and so appears twice, while 13 has one line,
            // in unit 1.
            EXPECT_EQ(t.count(QStringLiteral("Servidor: | DRA ANA | 13")), 1) << t.toStdString();
        }
    }
}
