// Professionals' schedule report: slots grouped by unit, professional and
// speciality with the three counts, filters by code lists and weekday.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URelEscalaServidor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>

namespace {

// Prints the schedule report from rows it inserts itself and checks what reaches the preview.
// SetUp starts the modules, fills units, specialities, professionals, slots and hours, then
// creates the form; the tests set its boxes and fields, call btnImprimirClick and read the
// document recorded in saida. Four of the five hour rows are expected in the unfiltered report,
// and the tests' counts come from those four. Documents add up in saida within a test, so a second
// print is expected to bring its size to 2.
class RelEscalaServidorTest : public ShellTest {
protected:
    // A fatal failure here, such as startModules returning false, keeps the test body from
    // running, but TearDown still runs.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Turns a dialog nobody prepared for into a test failure that carries its text, so the log
        // shows the message and not just a missing preview.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The comp column of funchora holds the slot's code: hour rows 1 and 2 belong to slot 10,
        // row 3 to slot 11, row 4 to slot 12 and row 5 to slot 13. ANA thus has two specialities
        // in unit 1 and BETO one listed speciality in unit 2.
        const QStringList sql = {
            "insert into ups (cod, nfan) values (1, 'UBS CENTRO')",
            "insert into ups (cod, nfan) values (2, 'UBS NORTE')",
            "insert into atividadesp (cod, nome) values (1, 'CLINICO')",
            "insert into atividadesp (cod, nome) values (2, 'PEDIATRIA')",
            "insert into funcionarios (cod, nome) values (1, 'ANA')",
            "insert into funcionarios (cod, nome) values (2, 'BETO')",
            "insert into grade_horario (cod, med, unid, esp, inicio) values (10, 1, 1, 1, '2024-01-02')",
            "insert into grade_horario (cod, med, unid, esp, inicio) values (11, 1, 1, 2, '2024-01-02')",
            "insert into grade_horario (cod, med, unid, esp, inicio) values (12, 2, 2, 1, '2024-01-02')",
            "insert into grade_horario (cod, med, unid, esp) values (13, 2, 2, 9)",   // speciality unknown: not listed
            "insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (1, 10, 'Quarta-Feira', 8, '08:00', '12:00', 1)",
            "insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (2, 10, 'Domingo', 4, '08:00', '10:00', 0)",
            "insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (3, 11, 'Segunda-Feira', 6, '13:00', '17:00', 1)",
            "insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (4, 12, 'Segunda-Feira', 5, '07:00', '11:00', 1)",
            "insert into funchora (codigo, comp, dia, quant, hora, final, ativo) values (5, 13, 'Segunda-Feira', 5, '07:00', '11:00', 1)",
        };
        for (const QString& s : sql) db.execute(s);
        form = std::make_unique<TFrmRelEscalaServidor>();
    }
    void TearDown() override
    {
        // The form goes before the base tears down what it was created on. If SetUp stopped early
        // the pointer is null and reset does nothing.
        form.reset();
        ShellTest::TearDown();
    }
    RecordingReportOutput saida;
    std::unique_ptr<TFrmRelEscalaServidor> form;
};

} // namespace

TEST_F(RelEscalaServidorTest, GroupsCountsAndInactiveSlotsInThePdf)
{
    form->ckUnidade->setChecked(true);   // ticked with an empty list: no condition
    form->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const TReportDocument& doc = *saida.lastPreviewed();
    // Inactive hours are listed too, and Domingo comes before Quarta-Feira although it was
    // inserted after it. The start date is the slot's inicio, so 2024-01-02 prints as 02/01/2024
    // on both rows of slot 10.
    EXPECT_EQ(doc.detailRows(), (QVector<QStringList>{
                                    {"Domingo", "4", "08:00", "10:00", "02/01/2024", "Inativo"},
                                    {"Quarta-Feira", "8", "08:00", "12:00", "02/01/2024", "Ativo"},
                                    {"Segunda-Feira", "6", "13:00", "17:00", "02/01/2024", "Ativo"},
                                    {"Segunda-Feira", "5", "07:00", "11:00", "02/01/2024", "Ativo"},
                                }));
    const QString pdf = dir->path() + QStringLiteral("/escala.pdf");
    QString erro;
    ASSERT_TRUE(TReportExport::Pdf(doc, pdf, &erro)) << erro.toStdString();
    QProcess p;
    // Needs pdftotext on the path; the last argument sends the text to standard output. If the
    // program cannot start, waitForFinished returns false and the test stops here.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Runs of blanks and line breaks become one space, so the phrases below may span several
    // printed lines whatever the column spacing.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* parte : {"Relatório Escala Funcionários", "Unidade: 1 UBS CENTRO", "Servidor: 1 ANA", "Especialidade: 1 CLINICO",
                              "Dia Quantidade Hora Inicial Hora Final Início Status", "Domingo 4 08:00 10:00 02/01/2024 Inativo",
                              "Especialidade: 2 PEDIATRIA", "Unidade: 2 UBS NORTE", "Servidor: 2 BETO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // speciality totals 2, 1 and 1; professional totals 3 and 1; overall 4
    EXPECT_TRUE(texto.contains(QStringLiteral("Inativo Quarta-Feira 8 08:00 12:00 02/01/2024 Ativo Total: 2 Especialidade: 2")))
        << texto.toStdString();
    // ANA's second speciality has 1 row and ANA has 2 + 1 = 3. The header of unit 2 follows at
    // once, so no total is expected for the unit.
    EXPECT_TRUE(texto.contains(QStringLiteral("Ativo Total: 1 Total: 3 Unidade: 2"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ativo Total: 1 Total: 1 Total: 4"))) << texto.toStdString();
}

TEST_F(RelEscalaServidorTest, FiltersByCodeListsAndWeekday)
{
    form->ckServidor->setChecked(true);
    form->edtServidor->setText(QStringLiteral("1"));
    form->ckEspecialidade->setChecked(true);
    // The range takes in speciality 2 only, as slot 1's other speciality is outside it. With
    // professional 1 that leaves slot 11 and its single hour row.
    form->edtEspecialidade->setText(QStringLiteral("2-5"));
    form->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(saida.lastPreviewed()->detailRows().size(), 1);
    // The lists keep their text but no longer count once unticked: BETO's Monday row is expected
    // below, though professional 1 is still typed in.
    form->ckServidor->setChecked(false);
    form->ckEspecialidade->setChecked(false);
    form->cbDiaSemana->setCurrentText(QStringLiteral("Segunda-Feira"));
    form->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    // Hour rows 3 and 4. Row 5 is a Monday too, but its slot has the unknown speciality.
    EXPECT_EQ(saida.lastPreviewed()->detailRows().size(), 2);
    form->cbDiaSemana->setCurrentText(QStringLiteral("Sábado"));
    form->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
}

// Units, professionals and specialities of one name: each its own group, by code.
TEST_F(RelEscalaServidorTest, NamesakesBreakByTheirCodes)
{
    db.execute(QStringLiteral("update ups set nfan = 'UBS CENTRO' where cod = 2"));
    db.execute(QStringLiteral("update funcionarios set nome = 'ANA' where cod = 2"));
    db.execute(QStringLiteral("update atividadesp set nome = 'CLINICO' where cod = 2"));
    form->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString t = saida.lastPreviewed()->text();
    // Breaking on the name alone would give one unit header here, since both units are now UBS
    // CENTRO.
    EXPECT_EQ(t.count(QStringLiteral("Unidade: | ")), 2) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Servidor: | ")), 2) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Especialidade: | ")), 3) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Total:")), 6) << t.toStdString();   // 3 specialities, 2 professionals, overall
}

// The code lists keep, of a paste, what typing would.
TEST_F(RelEscalaServidorTest, APasteIntoAListKeepsWhatTypingWould)
{
    for (QLineEdit* e : {form->edtUnidade, form->edtServidor, form->edtEspecialidade}) {
        SCOPED_TRACE(e->objectName().toStdString());
        // The field is enabled directly, without ticking its box, and emptied so that the result
        // holds the pasted text alone.
        e->setEnabled(true);
        e->clear();
        e->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("100) OR (1=1"));
        e->paste();
        // Letters, blanks, brackets and the equals sign drop out; the digits 100, 1 and 1 stay and
        // run together.
        EXPECT_EQ(e->text(), QStringLiteral("10011"));
    }
}
