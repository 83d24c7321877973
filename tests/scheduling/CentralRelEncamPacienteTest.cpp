// Referral centre's referrals by patient: per patient and state, items and
// queue requests alike, with the state's name.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralRelEncamPaciente.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Prints the referrals by patient and checks how the rows are grouped, totalled and filtered. Rows
// come from booking items and from requests with a speciality of their own, grouped by patient
// and, inside the patient, by state. The first test narrows one open form step by step, so filters
// set earlier stay active in later prints. The second adds two patients of the same name and cuts
// the text into one piece per patient to see whose rows are whose.
QString S(const char* t) { return QString::fromUtf8(t); }

class CentralRelEncamPacienteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // ANA has a waiting request and a marked booking with two items, of which just the first
        // has a place. BIA has one waiting request.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (8, 'BIA', 'S')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'CLINICA A')",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (2, 'ORTOPEDIA', 0)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, STATUS) VALUES (1, 7, 1, 1, '2024-02-05', 1)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, DATAENC, STATUS) VALUES (2, 7, '2024-02-06', 2)",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (1, 2, 2, 1, '2024-02-21')",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, DATAMARC) VALUES (2, 2, 1, '2024-02-22')",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS) VALUES (3, 8, 2, '2024-02-07', 1)",
             })
            db.execute(S(sql));
    }
    // The form goes first, before the base fixture's TearDown; otherwise it would stay alive until
    // the fixture object is destroyed.
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralRelEncamPacienteTest, PerPatientAndStateWithSubtotalsAndAPageEachOnRequest)
{
    auto* f = new TfrmCentralRlEncamPaciente;
    form.reset(f);
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::setActiveWindow(f);
    RecordingReportOutput saida;
    f->btnImprimir->click();
    // Stops the test here if nothing was previewed, because lastPreviewed() is read right after;
    // the dialog text shows the reason.
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Relatório de Encaminhamentos por Paciente - 01/02/2024 a 29/02/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Aguardando marcação")));
    // ANA: one request waiting, two items marked; BIA: one waiting
    EXPECT_EQ(t.count(S("Subtotal")), 3) << t.toStdString();
    // The state is a heading printed once per group, not on each row: ANA's two marked items share
    // one.
    EXPECT_EQ(t.count(S("Status:")), 3);
    EXPECT_TRUE(t.contains(S("21/02/2024")));
    EXPECT_TRUE(t.contains(S("22/02/2024")));
    EXPECT_LT(t.indexOf(S("ANA")), t.indexOf(S("BIA")));
    EXPECT_FALSE(t.contains(S("\f")));
    f->ckQuebraPaciente->setChecked(true);
    f->btnImprimir->click();
    // The break falls between patients, so two patients give one form feed and none follows the
    // last.
    EXPECT_EQ(saida.lastPreviewed()->text().count(S("\f")), 1);
    // State 2 leaves ANA's marked booking alone, and with it a single group; BIA has just a
    // waiting request.
    f->ckStatus->setChecked(true);
    f->edtStatus->setText(S("2"));
    f->btnImprimir->click();
    t = saida.lastPreviewed()->text();
    EXPECT_FALSE(t.contains(S("BIA")));
    EXPECT_EQ(t.count(S("Subtotal")), 1);
    // Place 1 is added to the state filter still in force. The item of 21/02 has that place; the
    // one of 22/02 has none, and a row without a place does not pass the filter.
    f->ckLocal->setChecked(true);
    f->edtLocal->setText(S("1"));
    f->btnImprimir->click();
    t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("21/02/2024")));
    EXPECT_FALSE(t.contains(S("22/02/2024")));
    // No row has place 2, so the message appears and no preview is added.
    f->edtLocal->setText(S("2"));
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    // The edit is enabled directly here, so that the list can be typed whatever state the form
    // left it in.
    f->edtPaciente->setEnabled(true);
    f->ckPaciente->setChecked(true);
    f->edtPaciente->setText(S("1;DROP"));
    f->btnImprimir->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]")));
    // The plain report, the one with page breaks, the one by state and the one by place make four;
    // the empty result and the refused list add nothing.
    EXPECT_EQ(saida.previewed.size(), 4u);
}

// Two patients of one name: each its own group, by code, with its own rows
// and total.
TEST_F(CentralRelEncamPacienteTest, PatientsOfOneNameAreGroupsApart)
{
    // The dates alternate between the two patients: 08/02 for 9, 09/02 for 10, 10/02 for 9 again.
    // Grouping by name would mix them into one block, and breaking on each change of code without
    // sorting by it would split patient 9 in two.
    for (const char* sql : {
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'MARIA DA SILVA', 'S')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (10, 'MARIA DA SILVA', 'S')",
             "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS) VALUES (4, 9, 1, '2024-02-08', 1)",
             "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS) VALUES (5, 10, 1, '2024-02-09', 1)",
             "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS) VALUES (6, 9, 2, '2024-02-10', 1)",
         })
        db.execute(S(sql));
    auto* f = new TfrmCentralRlEncamPaciente;
    form.reset(f);
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::setActiveWindow(f);
    RecordingReportOutput saida;
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    const QString t = saida.lastPreviewed()->text();
    // The name stands in the patient's heading and not on the rows, so two groups show it twice
    // even though there are three requests.
    EXPECT_EQ(t.count(S("MARIA DA SILVA")), 2) << t.toStdString();
    // The first section() takes what follows this patient's heading, the second cuts it at the
    // next patient's. If the heading is not found the piece is empty, and the checks for its dates
    // below fail.
    const QString nove = t.section(S("Paciente: | 9 | MARIA DA SILVA"), 1, 1).section(S("Paciente:"), 0, 0);
    const QString dez = t.section(S("Paciente: | 10 | MARIA DA SILVA"), 1, 1).section(S("Paciente:"), 0, 0);
    EXPECT_TRUE(nove.contains(S("08/02/2024")) && nove.contains(S("10/02/2024")) && !nove.contains(S("09/02/2024")))
        << t.toStdString();
    EXPECT_TRUE(dez.contains(S("09/02/2024")) && !dez.contains(S("08/02/2024"))) << t.toStdString();
    // The comparison is case-sensitive, so the "Subtotal" lines cannot match "Total" and this is
    // the patient's own total.
    EXPECT_TRUE(nove.contains(S("Total | 2"))) << t.toStdString();
    EXPECT_TRUE(dez.contains(S("Total | 1"))) << t.toStdString();
}
