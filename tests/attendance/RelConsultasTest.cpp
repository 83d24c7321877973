// Attendance reports over the production lines and the consultations:
// "Relatório Consultas" and the consultations of a month by age.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "USel_ConsultaAtendim.h"
#include "uRelRegistroConsultas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Drives two report forms against a seeded database and compares the text of the previewed report
// with totals worked out by hand. SetUp loads the shared units, professionals, CBO codes and
// patients, and the tests add their own attendances through faa and proced, or by direct inserts
// for the consultations. A button click runs inside um, which hands back the preview text, or an
// empty string when nothing was previewed. Answers to dialogs have to be queued before the click
// that raises them. Within a test one form is reused, so boxes, dates and lists set in one step
// still apply in the next.
class RelConsultasTest : public ShellTest {
protected:
    // The base set-up and startModules have to come first, since the lines after them use dmGeral,
    // dialogs and db. A failed ASSERT_TRUE leaves SetUp at once, and GoogleTest then skips the
    // test body.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Any dialog without a queued answer fails the test, so the steps that queue nothing also
        // prove that the form asked nothing.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The city code decides who counts as a resident: CARLOS and DORA share 4300100 with the
        // prefeitura, EVA has 4399999. The medico flag is 1 for 225125 and 0 for 223505, which the
        // doctors-only option depends on.
        const QStringList sql = {
            "insert into prefeitura (nome, cidade) values ('PREFEITURA DE SERRA AZUL', 4300100)",
            "insert into ups (cod, nfan) values (1, 'UBS CENTRO')",
            "insert into ups (cod, nfan) values (2, 'UBS SUL')",
            "insert into funcionarios (cod, nome, ativo) values (12, 'DRA ANA', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (13, 'ENF BETO', 'S')",
            "insert into cbo (codigo, descricao, medico) values ('225125', 'MEDICO CLINICO', 1)",
            "insert into cbo (codigo, descricao, medico) values ('223505', 'ENFERMEIRO', 0)",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, codi_cidades) "
            "values (1, 'CARLOS', '2020-03-10', '4300100')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, codi_cidades) "
            "values (2, 'DORA', '1950-01-01', '4300100')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, codi_cidades) "
            "values (3, 'EVA', '1990-06-01', '4399999')",
        };
        for (const QString& s : sql) db.execute(s);
    }
    void faa(qint64 cod, qint64 pac, const QDate& data, int unid, int med)
    {
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid, med) values (?, ?, ?, ?, ?)"),
                   {cod, pac, data, unid, med});
    }
    // Adds one procedure line to the attendance whose cod is passed as faa; calling it twice with
    // one faa gives that attendance two lines. The professional is stored here as well as in
    // atendnovo, so callers pass the same code to both helpers.
    void proced(qint64 faa, int func, const QString& cbo, const QString& proced)
    {
        db.execute(QStringLiteral("insert into atprocednovo (codat, func, codcbo, codproced, exc) values (?, ?, ?, ?, 0)"),
                   {faa, func, cbo, proced});
    }
    // The recorder is never passed to the action, so it has to exist before the action runs and
    // stay alive until the text is read. If the action previews several reports, only the last one
    // is returned.
    template <class F>
    QString um(F acao)
    {
        RecordingReportOutput saida;
        acao();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
};

} // namespace

// Unit 1 gets attendances 1 and 2 with three procedure lines, unit 2 gets attendance 3 with one.
// That makes 3 attendances and 4 procedures in March; attendance 4 falls on 10 April and must not
// be counted.
TEST_F(RelConsultasTest, ConsultationReportSumsLinesPerPatientProfessionalAndDate)
{
    const QDate d(2026, 3, 10);
    faa(1, 1, d, 1, 12);
    proced(1, 12, QStringLiteral("225125"), QStringLiteral("0301010064"));
    proced(1, 12, QStringLiteral("225125"), QStringLiteral("0301010072"));
    faa(2, 0, d.addDays(1), 1, 12);   // no patient behind the code
    proced(2, 12, QStringLiteral("225125"), QStringLiteral("0301010064"));
    faa(3, 2, d, 2, 13);
    proced(3, 13, QStringLiteral("223505"), QStringLiteral("0301010030"));
    faa(4, 2, d.addMonths(1), 2, 13);  // outside the period
    proced(4, 13, QStringLiteral("223505"), QStringLiteral("0301010030"));

    TfrmSel_ConsultaAtendim form;
    form.mk_data_inicial->setText(QStringLiteral("01/03/2026"));
    form.mk_data_final->setText(QStringLiteral("31/03/2026"));
    const QString t = um([&] { form.bt_okClick(); });
    // Two lines of one patient, professional, CBO and date: one line, both codes.
    const QString linha = t.section(QStringLiteral("10/03/2026 | 2 | "), 1).section(QLatin1Char('\n'), 0, 0);
    // The two codes are looked for separately, so their order within the line is free. CARLOS was
    // born on 10/03/2020 and is seen on 10/03/2026, so his age is exactly 6. Had the lines not
    // been merged, the "| 2 |" separator would be absent, linha would be empty and this check
    // would fail.
    EXPECT_TRUE(linha.contains(QStringLiteral("0301010064")) && linha.contains(QStringLiteral("0301010072"))
                && linha.endsWith(QStringLiteral(" | 225125 | CARLOS | 10/03/2020 | 6")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("11/03/2026 | 1 | 0301010064 | 225125 | Paciente não identificado")));
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Consultas - 01/03/2026 a 31/03/2026")));
    // Each unit's footer counts its own lines; the summary counts all.
    EXPECT_TRUE(t.contains(QStringLiteral("Pacientes atendidos.: 2        Atendimentos.:  | 2"))) << t.toStdString();
    // Unit 1 shows 3 procedures but 2 attendances, because attendance 1 carries two lines:
    // attendances are counted once by code, not once per line.
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Procedimentos da UPS: | 3\nTotal de Atendimentos na UPS:  | 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Procedimentos da UPS: | 1\nTotal de Atendimentos na UPS:  | 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Geral de Atendimentos:  | 3\nTotal Geral de Procedimentos: | 4")));
    // Checked after a single print, before the later clicks on the same form.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from comandosql where form = 'Relatório Consultas'")).toInt(), 1);

    // Speciality break, doctors only, a unit list.
    form.chkQuebraEspec->setChecked(true);
    form.chkExerce->setChecked(true);
    const QString espec = um([&] { form.bt_okClick(); });
    EXPECT_TRUE(espec.contains(QStringLiteral("Relatório de Consultas por Especialidade")));
    EXPECT_TRUE(espec.contains(QStringLiteral("Especialidade: | MEDICO CLINICO")));
    // DORA's only March line is under CBO 223505, whose medico flag is 0, so the doctors-only
    // option removes her.
    EXPECT_FALSE(espec.contains(QStringLiteral("DORA")));

    // Age band: 10 to 5 refused before any query; 0 to 10 keeps the child.
    form.chkIdade->setChecked(true);
    form.speIdadeIni->setValue(10);
    form.speIdadeFim->setValue(5);
    dialogs->answerOk();
    EXPECT_TRUE(um([&] { form.bt_okClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Faixa etária inválida, a idade inicial não pode ser maior que a idade final"));
    form.speIdadeIni->setValue(0);
    form.speIdadeFim->setValue(10);
    const QString idade = um([&] { form.bt_okClick(); });
    EXPECT_TRUE(idade.contains(QStringLiteral("CARLOS"))) << idade.toStdString();
    // The attendance with patient 0 is by a doctor and was within the dates, so only the age band
    // can drop it: with no patient row there is no birth date to give an age.
    EXPECT_FALSE(idade.contains(QStringLiteral("não identificado")));

    // A pasted list that is not codes runs nothing.
    form.unidade.check->setChecked(true);
    form.unidade.edit->setText(QStringLiteral("1 or 1=1"));
    dialogs->answerOk();
    // The age band is valid again by now, so the refusal can come only from the unit list.
    EXPECT_TRUE(um([&] { form.bt_okClick(); }).isEmpty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Código inválido")));
}

TEST_F(RelConsultasTest, ConsultationsByAgeCountResidentsAndOthersPerDay)
{
    // Consultations of March: CARLOS (5 on the 10th), DORA (76), EVA (other municipality).
    const QDate d(2026, 3, 10);
    faa(1, 1, d, 1, 12);
    faa(2, 2, d, 1, 12);
    faa(3, 3, d, 2, 13);
    faa(4, 2, d.addDays(2), 2, 12);
    faa(5, 2, d.addDays(3), 1, 12);   // an FAA without consultation
    // Attendances 1 to 4 get a consultation row; 5 gets none, so day 13 must add nothing to the
    // totals.
    for (int c = 1; c <= 4; ++c)
        db.execute(QStringLiteral("insert into consultanovo (cod, codrep) values (?, ?)"), {c, c});

    TfrmRelQtdConsulta form;
    // The index counts from zero, so 2 is March and 5, used further down, is June.
    form.cbbmes->setCurrentIndex(2);
    form.edtAno->setText(QStringLiteral("2026"));
    // No unit ticked: asked first; No prints nothing.
    dialogs->answer(mbNo);
    EXPECT_TRUE(um([&] { form.btn_okClick(); }).isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("A UPS não foi selecionada.")));
    dialogs->answer(mbYes);
    const QString t = um([&] { form.btn_okClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório Quantidade de Consultas por Idade"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Março de 2026")));
    // Day 10: one 5-9, one 60+, two residents, one other, three in all.
    EXPECT_TRUE(t.contains(QStringLiteral("10 | 0 | 0 | 1 | 0 | 0 | 0 | 0 | 0 | 1 | 2 | 1 | 3"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("12 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 1 | 1 | 0 | 1")));
    // The footer's last column is the residents' total plus the others.
    EXPECT_TRUE(t.contains(QStringLiteral("Total | 0 | 0 | 1 | 0 | 0 | 0 | 0 | 0 | 2 | 3 | 1 | 4")));

    // Unit and professional lists reach the procedure as text it splits itself.
    form.unidade->check->setChecked(true);
    form.unidade->edit->setText(QStringLiteral("1-1"));
    const QString unidade = um([&] { form.btn_okClick(); });
    EXPECT_TRUE(unidade.contains(QStringLiteral("Unidade: 1-1"))) << unidade.toStdString();
    // Unit 1 keeps attendances 1 and 2, both of residents: one in the third band, one in the last,
    // 2 + 0 = 2. No answer is queued for this click, so the question about a missing unit must not
    // appear once the box is ticked.
    EXPECT_TRUE(unidade.contains(QStringLiteral("Total | 0 | 0 | 1 | 0 | 0 | 0 | 0 | 0 | 1 | 2 | 0 | 2")));
    // A professional list typed while its box is unticked does not filter.
    form.profissional->edit->setText(QStringLiteral("13"));
    EXPECT_TRUE(um([&] { form.btn_okClick(); }).contains(QStringLiteral("Total | 0 | 0 | 1 | 0 | 0 | 0 | 0 | 0 | 1 | 2 | 0 | 2")));
    form.profissional->check->setChecked(true);
    dialogs->answerOk();
    // Professional 13 has only attendance 3, in unit 2, while the unit list still says 1-1. The
    // two filters apply together and leave no rows, which ends in a message rather than an empty
    // preview.
    EXPECT_TRUE(um([&] { form.btn_okClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nada para imprimir no período selecionado"));

    // The year: empty or not a number is refused.
    for (const char* ano : {"", "20x6"}) {
        form.edtAno->setText(QString::fromLatin1(ano));
        dialogs->answerOk();
        EXPECT_TRUE(um([&] { form.btn_okClick(); }).isEmpty());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o ano"));
    }
    // A month without consultations.
    form.edtAno->setText(QStringLiteral("2026"));
    form.cbbmes->setCurrentIndex(5);
    // With the professional filter left on, even March would be empty; unticking it makes the
    // month alone the reason for the message.
    form.profissional->check->setChecked(false);
    dialogs->answerOk();
    EXPECT_TRUE(um([&] { form.btn_okClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nada para imprimir no período selecionado"));
    // A list holding anything but codes: refused, nothing run.
    form.cbbmes->setCurrentIndex(2);
    // March has rows for unit 1, so an empty result here comes from the list's text and not from
    // missing data.
    form.unidade->edit->setText(QStringLiteral("1;2"));
    dialogs->answerOk();
    EXPECT_TRUE(um([&] { form.btn_okClick(); }).isEmpty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Código inválido")));
}

// Two units of one name, two professionals of one name: each its own group,
// by code, with and without the speciality break.
TEST_F(RelConsultasTest, UnitsAndProfessionalsOfOneNameBreakByTheirCodes)
{
    db.execute(QStringLiteral("update ups set nfan = 'UBS CENTRO' where cod = 2"));
    db.execute(QStringLiteral("update funcionarios set nome = 'DRA ANA' where cod = 13"));
    const QDate d(2026, 3, 10);
    faa(1, 1, d, 1, 12);
    proced(1, 12, QStringLiteral("225125"), QStringLiteral("0301010064"));
    faa(2, 2, d, 1, 13);
    proced(2, 13, QStringLiteral("225125"), QStringLiteral("0301010064"));
    faa(3, 3, d.addDays(1), 2, 12);
    proced(3, 12, QStringLiteral("225125"), QStringLiteral("0301010064"));
    // Returns to unit 1 and professional 12 on a later day, after rows of other groups. Rows taken
    // in date order alone would open this group twice and raise the heading counts.
    faa(4, 1, d.addDays(2), 1, 12);
    proced(4, 12, QStringLiteral("225125"), QStringLiteral("0301010064"));

    TfrmSel_ConsultaAtendim form;
    form.mk_data_inicial->setText(QStringLiteral("01/03/2026"));
    form.mk_data_final->setText(QStringLiteral("31/03/2026"));
    // Every line has CBO 225125, so the speciality break adds no further groups and the same
    // counts hold in both passes.
    for (bool espec : {false, true}) {
        SCOPED_TRACE(espec);
        form.chkQuebraEspec->setChecked(espec);
        const QString t = um([&] { form.bt_okClick(); });
        EXPECT_EQ(t.count(QStringLiteral("Unidade de Saúde: | UBS CENTRO")), 2) << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("Profissional | DRA ANA")), 3) << t.toStdString();
        // CARLOS has both attendances of this group, so patients are counted once, 1, against 2
        // attendances.
        EXPECT_EQ(t.count(QStringLiteral("Pacientes atendidos.: 1        Atendimentos.:  | 2")), 1) << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("Pacientes atendidos.: 1        Atendimentos.:  | 1")), 2) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Total de Procedimentos da UPS: | 3\nTotal de Atendimentos na UPS:  | 3")));
        EXPECT_TRUE(t.contains(QStringLiteral("Total de Procedimentos da UPS: | 1\nTotal de Atendimentos na UPS:  | 1")));
    }
}
