// Exam history filters, the per-patient report with its subtotals and list
// filters, and the open-exams search.
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UExamesAbertos.h"
#include "UHistoricoExames.h"
#include "URelExamePaciente.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

namespace {

// Checks three windows that read the same four booked exams: the history, the per-patient report
// and the open-exams search. SetUp adds patients, professionals, prices and exams whose request
// and scheduling dates fall in different months, so that each filter lets a different set through.
// The tests fill the edits, call the exit and click handlers directly, and compare row counts,
// report text and the last dialog. An expected count can be worked out from the seeded rows alone.
class HistoricoExamesTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the inserts would run without a started session.
        if (HasFatalFailure()) return;
        // Exams 1, 3 and 4 belong to patient 7 and exam 2 to patient 8. Exam 3 is cancelled, exam
        // 4 was requested in February, and exam 2 was requested in March for a day in April. Type
        // 1 costs 10 at place 1 and type 2 costs 32.50 at place 2.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (8, 'ANA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (9, 'BIA', 'S', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (6, 'DRA LIA', 'S')",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (1, 1, 10)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (2, 2, 32.5)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, EXC) VALUES (1, 7, 1, 1, 1, 5, 3, '2024-03-01', '2024-03-20', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, EXC) VALUES (2, 8, 1, 2, 2, 6, 3, '2024-03-02', '2024-04-02', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, EXC, CANCELADO) VALUES (3, 7, 1, 2, 2, 5, 4, '2024-03-05', '2024-03-25', 0, 'S')",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, EXC) VALUES (4, 7, 1, 1, 1, 5, 3, '2024-02-10', '2024-02-20', 0)",
             })
            db.execute(S(sql));
    }
};

TEST_F(HistoricoExamesTest, HistoryFiltersByTheNamedCodesAndTheFilledPeriods)
{
    auto* f = abre<TfrmHistoricoExames>();
    // The request period starts on the first day of the session's month. It stays as it is through
    // the cases below and keeps exam 4, requested on 10/02, out of them.
    EXPECT_EQ(f->mskSolInicial->text(), S("01/03/2024"));
    EXPECT_EQ(f->lblQuant->text(), S("Quant. 0"));
    struct Caso {
        const char* paciente;
        const char* servidor;
        const char* ageIni;
        const char* ageFim;
        int linhas;
    };
    // Patient 7 gives 2, exams 1 and 3, because exam 4 fails the request period. Professional 6
    // gives exam 2 alone.
    for (const Caso& c : {
             Caso{"", "", "01/03/2024", "31/03/2024", 2},   // request and scheduling in March: 1 and 3 (cancelled too)
             Caso{"", "", "01/03/2024", "", 3},             // one empty scheduling date: that period is ignored
             Caso{"7", "", "", "", 2},
             Caso{"", "99", "", "", 3},                     // a professional nobody is adds no condition
             Caso{"", "6", "", "", 1},
         }) {
        SCOPED_TRACE(std::string(c.paciente) + "/" + c.servidor + "/" + c.ageIni + "/" + c.ageFim);
        f->edtPaciente->setText(S(c.paciente));
        // setText does not move the focus, so the handler for leaving the field is called by hand.
        f->edtPacienteExit();
        f->edtServidor->setText(S(c.servidor));
        f->edtServidorExit();
        f->mskAgeInicial->setText(S(c.ageIni));
        f->mskAgeFinal->setText(S(c.ageFim));
        f->btnConsultarClick();
        EXPECT_EQ(f->grdHistorico->rowCount(), c.linhas);
        EXPECT_EQ(f->lblQuant->text(), S("Quant. ") + QString::number(c.linhas));
    }
    // The last case left exam 2 alone in the grid, so its professional 6 and place 2 are the names
    // expected in the detail edits.
    f->grdHistorico->setCurrentCell(0, 0);
    EXPECT_EQ(f->edtServidorLinha->text(), S("DRA LIA"));
    EXPECT_EQ(f->edtLocalLinha->text(), S("CLINICA IMAGEM"));

    // Both scheduling dates are filled here, so the period counts and the impossible 31 February
    // is refused instead of ignored.
    f->mskAgeInicial->setText(S("31/02/2024"));
    f->mskAgeFinal->setText(S("31/03/2024"));
    f->btnConsultarClick();
    EXPECT_EQ(dialogs->lastText(), S("Data de agendamento inicial inválida"));
    // Emptying one scheduling date switches that period off again, so the message comes from the
    // request period: no exam was requested in January 2020.
    f->mskAgeInicial->clear();
    f->mskSolInicial->setText(S("01/01/2020"));
    f->mskSolFinal->setText(S("31/01/2020"));
    f->btnConsultarClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum Registro Encontrado!"));
}

TEST_F(HistoricoExamesTest, PerPatientReportGroupsByPatientWithSubtotals)
{
    auto* f = abre<TfrmRelExamePaciente>();
    EXPECT_EQ(f->mskDataInicial->text(), S("01/02/2024"));   // the 12th: the previous month
    EXPECT_EQ(f->edtDiaInicial->text(), S("QUI"));
    // The period applies to the request date: exam 2 takes place on 02/04 and is still printed,
    // while exam 4 is left out.
    f->mskDataInicial->setText(S("01/03/2024"));
    f->mskDataFinal->setText(S("31/03/2024"));
    // an unchecked list is ignored even with codes in it
    f->edtTipo->setText(S("1"));
    // The recorder has to exist before the click, since the previews it receives are what the test
    // reads.
    RecordingReportOutput saida;
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Relatório de Exames por Paciente - 01/03/2024 a 31/03/2024")));
    // the two patients named ANA are two groups, each with its own exams:
    // 7 with 10 + 32,50, 8 with 32,50; 75,00 in all
    EXPECT_EQ(t.count(S("Subtotal:")), 2) << t.toStdString();
    // The first cut takes the text after this patient's header and the second stops at the next
    // header, so one patient's dates and subtotal cannot satisfy the checks for the other.
    const QString sete = t.section(S("Paciente: | 7 | ANA"), 1, 1).section(S("Paciente:"), 0, 0);
    const QString oito = t.section(S("Paciente: | 8 | ANA"), 1, 1).section(S("Paciente:"), 0, 0);
    EXPECT_TRUE(sete.contains(S("20/03/2024")) && sete.contains(S("25/03/2024")) && !sete.contains(S("02/04/2024")))
        << t.toStdString();
    // 10 for exam 1 and 32,50 for exam 3 make 42,50, so a cancelled exam is still counted and
    // summed.
    EXPECT_TRUE(sete.contains(S("Subtotal: | 42,50 | Quantidade: | 2"))) << t.toStdString();
    EXPECT_TRUE(oito.contains(S("02/04/2024")) && !oito.contains(S("20/03/2024"))) << t.toStdString();
    EXPECT_TRUE(oito.contains(S("Subtotal: | 32,50 | Quantidade: | 1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("75,00")));
    EXPECT_TRUE(t.contains(S("Quantidade Total Exames:")));

    // With the box checked, the code 1 typed earlier takes effect and leaves exam 1 as the one
    // exam of March.
    f->ckTipo->setChecked(true);
    f->btnImprimirClick();
    t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("10,00")));
    EXPECT_FALSE(t.contains(S("32,50")));
    f->edtTipo->setText(S("3"));
    f->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    // Still two previews: a report without rows shows the message and opens none.
    EXPECT_EQ(saida.previewed.size(), 2u);
}

TEST_F(HistoricoExamesTest, OpenExamsSearchByTheTypedFields)
{
    auto* f = abre<TfrmExamesAbertos>();
    f->edtPaciente->setText(S("9"));
    f->edtPacienteExit();
    // Patient 9 exists but is marked FALECIDO, and the search treats such a patient as not found.
    EXPECT_EQ(dialogs->lastText(), S("Paciente não encontrado!"));
    f->edtPaciente->setText(S("7"));
    f->edtPacienteExit();
    EXPECT_EQ(f->edtNomePaciente->text(), S("ANA"));
    f->btnPesquisarClick();
    // No date or specialty is set yet, so patient 7 gets the cancelled exam 3 and the February
    // exam 4 as well as exam 1.
    EXPECT_EQ(f->grdExames->rowCount(), 3);
    // Specialty 3 drops exam 3 and the start date drops exam 4, which leaves exam 1.
    f->edtEspecialidade->setText(S("3"));
    f->mskDataDe->setText(S("01/03/2024"));
    f->btnPesquisarClick();
    // An ASSERT, because item(0, 2) of an empty grid is null and the next line would dereference
    // it.
    ASSERT_EQ(f->grdExames->rowCount(), 1);
    EXPECT_EQ(f->grdExames->item(0, 2)->text(), S("20/03/2024"));
    EXPECT_EQ(f->edtDescricao->text(), S("HEMOGRAMA"));
}

} // namespace
