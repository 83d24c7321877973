// Referral centre's booked consultations: from the marked requests, or from
// the booking items when the centre books by item; the " Tipo " choice.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralRelConsMarcadas.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Prints the booked-consultations report from its form and checks the captured text. A test opens
// the form with abre(), sets its choices, and calls imprime(), which clicks the print button and
// hands back the text of the new preview. The session date is set before the form is created, and
// the form opens on that date's month, February 2024. The report reads the marked requests until a
// Central_Limite row with flag S is in CONFIG_AUX; from then on it lists the booking items. S
// turns the UTF-8 literals into QString so that accented texts compare correctly.
QString S(const char* t) { return QString::fromUtf8(t); }

class CentralRelConsMarcadasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // Requests 1 and 2 are marked, one for a consultation (TIPO 0) and one for an exam (TIPO
        // 1). Booking 4 has its data in two items and was marked on 10/02, while the items
        // themselves fall in March. In a February report they can therefore appear only by the
        // booking's marking date.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA FILA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (8, 'BIA ITENS', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'CIA EXAME', 'S')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'CLINICA A')",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (2, 'RAIO X', 1)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, CONVENIO, DATAENC, DATACONSULTA, HORACONSULTA, STATUS) "
                 "VALUES (1, 7, 1, 1, 3, '2024-01-05', '2024-02-20', '09:15', 2)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, DATACONSULTA, STATUS) VALUES (2, 9, 2, 1, '2024-01-05', '2024-02-21', 2)",
                 // marked, then given up: out of the queue list
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, DATACONSULTA, STATUS) VALUES (3, 9, 1, 1, '2024-01-05', '2024-02-22', 3)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, DATAENC, DATAMARCACAO, STATUS) VALUES (4, 8, '2024-01-06', '2024-02-10', 1)",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, CONVENIO_COD, DATAMARC, HORAMARC) "
                 "VALUES (1, 4, 1, 1, 5, '2024-03-01', '10:40')",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (2, 4, 2, 1, '2024-03-02')",
             })
            db.execute(S(sql));
    }
    // The form is destroyed before the base fixture takes its own things down. Left to the
    // unique_ptr alone, it would live on until the fixture's destructor, after TearDown.
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // The fixture owns the form: the returned pointer is good until TearDown or until abre() is
    // called again, which deletes the form before it.
    TfrmCentralRlConsMarcadas* abre()
    {
        auto* f = new TfrmCentralRlConsMarcadas;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Comparing the number of previews before and after the click tells a refused print from a
    // successful one. Without it, a refusal would return the text of the report printed before.
    QString imprime(TfrmCentralRlConsMarcadas* f, RecordingReportOutput& saida)
    {
        const size_t antes = saida.previewed.size();
        f->btnImprime->click();
        return saida.previewed.size() > antes ? saida.lastPreviewed()->text() : QString();
    }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralRelConsMarcadasTest, QueueModeListsTheMarkedRequestsAndTheTypeChoiceSplitsThem)
{
    auto* f = abre();
    // The day fields show the abbreviated weekday of the period's dates; the first and the last
    // day of February 2024 are both Thursdays.
    EXPECT_EQ(f->edtDiaInicial->text(), S("QUI"));   // 01/02/2024
    EXPECT_EQ(f->edtDiaFinal->text(), S("QUI"));     // 29/02/2024
    RecordingReportOutput saida;
    QString t = imprime(f, saida);
    EXPECT_TRUE(t.contains(S("Relatório de Consultas Marcadas - 01/02/2024 a 29/02/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("ANA FILA")));
    EXPECT_TRUE(t.contains(S("09:15")));
    EXPECT_EQ(t.count(S("CIA EXAME")), 1);   // the given-up request stays out
    EXPECT_FALSE(t.contains(S("BIA ITENS")));
    // ANA's consultation and CIA's one marked exam make the two.
    EXPECT_TRUE(t.contains(S("Total: | 2"))) << t.toStdString();
    // The choice goes by the TIPO of the speciality: 0 is a consultation, 1 an exam.
    f->rbConsultas->setChecked(true);
    t = imprime(f, saida);
    EXPECT_TRUE(t.contains(S("ANA FILA")));
    EXPECT_FALSE(t.contains(S("CIA EXAME")));
    f->rbExames->setChecked(true);
    t = imprime(f, saida);
    EXPECT_FALSE(t.contains(S("ANA FILA")));
    EXPECT_TRUE(t.contains(S("CIA EXAME")));
    f->rbAmbos->setChecked(true);
    f->rbOrdemPaciente->setChecked(true);
    f->ckPaciente->setChecked(true);
    // A range in the list takes in the codes between its ends, so 8-9 leaves out patient 7.
    f->edtPaciente->setText(S("8-9"));
    t = imprime(f, saida);
    EXPECT_FALSE(t.contains(S("ANA FILA")));
    // One bad entry refuses the whole list: nothing is printed for the valid 7 either, and the
    // message names just the part that failed.
    f->edtPaciente->setText(S("7,x"));
    EXPECT_TRUE(imprime(f, saida).isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [x]"))) << dialogs->lastText().toStdString();
}

TEST_F(CentralRelConsMarcadasTest, ItemModeListsTheItemsByTheBookingsMarkingDate)
{
    // Saved before the form opens, this flag puts the report into item mode.
    db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                 "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'Central_Limite', 'F', 'S')"));
    auto* f = abre();
    RecordingReportOutput saida;
    QString t = imprime(f, saida);
    // The booking appears once for each of its two items, the consultation and the exam.
    EXPECT_EQ(t.count(S("BIA ITENS")), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(S("10:40")));
    // This is the marking date of the booking; the dates of the items are 01/03 and 02/03.
    EXPECT_TRUE(t.contains(S("10/02/2024")));
    // ANA's request is marked in the same period but has no item, so this mode does not show it.
    EXPECT_FALSE(t.contains(S("ANA FILA")));
    f->rbExames->setChecked(true);
    t = imprime(f, saida);
    EXPECT_EQ(t.count(S("BIA ITENS")), 1);
    // One day past the marking date of 10/02 the booking drops out, although its items lie later
    // still.
    f->mskDataInicial->setText(S("11/02/2024"));
    EXPECT_TRUE(imprime(f, saida).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}
