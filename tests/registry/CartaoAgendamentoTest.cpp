// Appointment card: the checks of the patient register's button, the
// selection dialog and the front and back layouts.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UPaciente.h"
#include "UPaciente_Retorno.h"
#include "uImprimeCartaoAgendamento.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the appointment card from the patient register's button, through the selection dialog, to
// the front and back documents. SetUp seeds patient 50 and its linked rows, cartao() brings that
// patient up and presses the button, and dialogo() finds the resulting window by its name. The
// dialog stays open after the click because SetUp turns a static switch on, so TearDown must close
// a leftover window and turn the switch off again. Printed output is read through a
// RecordingReportOutput, which a test creates before it prints.
class CartaoAgendamentoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The rows form one chain that the card's cells depend on: patient 50 is in family 4
        // (FAMILIA2), family 4 lives in household 9 (DOMICILIO_FAMILIA), household 9 lies in
        // micro-area 3, and AREA2 puts micro-area 3 in area 7. Changing a code here changes the
        // row of cells expected on the front.
        const QStringList sql = {
            "INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (35, 'SAO PAULO', 'SP')",
            "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (3550308, 'SAO PAULO', 35)",
            "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (1, 'CENTRO')",
            "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA DIREITA')",
            "INSERT INTO UPS (COD, NFAN, ATIVO, REFERENCIA, MUNICIPIO, LOCAL) VALUES (1, 'UPS CENTRO', 'S', 'ABCDEF', '7890', '12')",
            "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, RACA, UPS, "
            "CODI_CIDADES, CODI_BAIRROS, CODI_RUAS, NUME_PACIENTES, NUMCARTAOAGENDA, NSUS, UF, FONE_PACIENTES) VALUES (50, "
            "'MARIA DA SILVA', 'ANA DA SILVA', '1980-05-10', 'F', '1', 1, '3550308', 1, 1, '100', '00123', '898001234567890', "
            "'SP', '1133334444')",
            "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (4, 'FAMILIA SILVA')",
            "INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, PARENTESCO, RESPONS) VALUES (4, 50, 1, 'S')",
            "INSERT INTO AREA (COD, DESCRICAO) VALUES (7, 'AREA SETE')",
            "INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (3, 'MICRO TRES')",
            "INSERT INTO AREA2 (CODAREA, CODMICRO) VALUES (7, 3)",
            "INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_MICROAREA, COD_RUA, COD_BAIRRO, COD_MUNICIPIO, NUMERO) "
            "VALUES (9, '2020-01-01', 3, 1, 1, 3550308, '100')",
            "INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (1, 9, 4)",
        };
        for (const QString& s : sql) db.execute(s);
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        dmConexao->PrefeituraCidade = QStringLiteral("3550308");
        dmConexao->PrefeituraUF = QStringLiteral("SP");
        // Lets the button's click return while the selection dialog is still open, which is what
        // allows a test to go on and inspect it.
        TFuncaoConfig::ModalNaoBloqueia = true;
    }
    void TearDown() override
    {
        // The switch is static and outlives the fixture, so leaving it on would carry over into
        // later tests.
        TFuncaoConfig::ModalNaoBloqueia = false;
        // A test may end with the dialog open or without one ever shown, hence the lookup and the
        // null check. It is deleted before the register that opened it.
        if (QWidget* d = TRet_Pac::JanelaAberta(QStringLiteral("frmImprimeCartaoAgendamento"))) delete d;
        form.reset();
        // Objects released with deleteLater wait for an event loop, and none runs between tests.
        // Flushing them here destroys them before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // The register on patient 50; the button pressed.
    void cartao()
    {
        // The register is built once per test and kept, so a test that presses the button
        // repeatedly works on the same window.
        if (!form) {
            form = std::make_unique<TfrmPaciente>();
            form->FormStyle = TfrmCustomBase::fsNormal;
            form->show();
            QApplication::setActiveWindow(form.get());
        }
        form->dbedtCodigo->setText(QStringLiteral("50"));
        // QLineEdit::setText does not emit textEdited, so the signal is raised by hand to make the
        // code count as typed. The exit handler is then called directly, since no focus change
        // takes place here.
        Q_EMIT form->dbedtCodigo->textEdited(QStringLiteral("50"));
        form->dbedtCodigoExit();
        form->btnCartao->click();
    }
    TfrmImprimeCartaoAgendamento* dialogo()
    {
        // Gives null both when no such window is open and when the window found has another type.
        return qobject_cast<TfrmImprimeCartaoAgendamento*>(TRet_Pac::JanelaAberta(QStringLiteral("frmImprimeCartaoAgendamento")));
    }
    std::unique_ptr<TfrmPaciente> form;
};

} // namespace

TEST_F(CartaoAgendamentoTest, CompletePatientPreviewsFrontThenBack)
{
    RecordingReportOutput saida;
    cartao();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    TfrmImprimeCartaoAgendamento* d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CodigoPaciente, 50);
    EXPECT_TRUE(d->rbFrenteVerso->isChecked());
    d->btnImprimir->click();
    // Must stop the test on failure, because entries 0 and 1 are read below. Two documents come
    // from the front-and-back choice that the dialog starts with.
    ASSERT_EQ(saida.previewed.size(), 2u);
    const QString frente = saida.previewed[0]->text();
    for (const char* t : {"CARTÃO DE AGENDAMENTO", "MARIA DA SILVA", "ANA DA SILVA", "10/05/1980", "RUA DIREITA", "CENTRO",
                          "SAO PAULO", "898001234567890", "FEMININO", "CÓD. SISTEMA:", "devolvido à unidade de origem."})
        EXPECT_TRUE(frente.contains(QString::fromUtf8(t))) << t << "\n" << frente.toStdString();
    // The cells: municipality 7890, local 12, register 00123; area 7, micro-area 3, family 4.
    EXPECT_TRUE(frente.contains(QStringLiteral("\n7 | 8 | 9 | 0 | 1 | 2 | 0 | 0 | 1 | 2 | 3 | 7 | 3 | 4\n")))
        << frente.toStdString();
    EXPECT_TRUE(frente.contains(QStringLiteral("\n10/05/1980 | M | F | X\n")));   // the X in the F box
    const QString verso = saida.previewed[1]->text();
    EXPECT_TRUE(verso.contains(QStringLiteral("ESPECIALIDADE")));
    EXPECT_TRUE(verso.contains(QStringLiteral("NOME DO PROFISSIONAL")));
    EXPECT_EQ(saida.previewed[0]->pageCount(), 1);
}

TEST_F(CartaoAgendamentoTest, FirstEmptyItemIsToldAndNothingOpens)
{
    // Each statement empties one item and leaves the others filled, so the message identifies the
    // check that fired. NULL and an empty string both count as empty: the house number and the
    // municipality use '', most of the others NULL.
    const struct {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"UPDATE PACIENTES SET UPS = NULL", "Campo da UPS do Paciente esta vazio."},
        {"UPDATE PACIENTES SET NMAE_PACIENTES = NULL", "Campo Nome da Mãe do Paciente esta vazio."},
        {"UPDATE PACIENTES SET NUME_PACIENTES = ''", "Campo Número do Endereço do Paciente esta vazio."},
        {"UPDATE PACIENTES SET NUMCARTAOAGENDA = NULL", "Campo Nº Registro do Paciente esta vazio."},
        // Without a family, even with everything else filled.
        {"DELETE FROM FAMILIA2", "Campo Família do Paciente esta vazio."},
        {"UPDATE PACIENTES SET SEXO_PACIENTES = NULL", "Campo Sexo do Paciente esta vazio."},
        {"UPDATE UPS SET MUNICIPIO = ''", "Campo Município da UPS esta vazio."},
        {"UPDATE UPS SET LOCAL = NULL", "Campo Local da UPS esta vazio."},
    };
    RecordingReportOutput saida;
    for (const auto& c : casos) {
        // The change is committed before the button is pressed, so the register's own queries can
        // see it.
        auto tr = db.startTransaction();
        tr->execute(QString::fromUtf8(c.sql));
        tr->commit();
        dialogs->clear();
        cartao();
        // Comparing the whole list also proves that the check stops at one message.
        EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.sql;
        EXPECT_EQ(dialogo(), nullptr);
        // Restored for the next case.
        db.execute(QStringLiteral("UPDATE PACIENTES SET UPS = 1, NMAE_PACIENTES = 'ANA DA SILVA', NUME_PACIENTES = '100', "
                                  "NUMCARTAOAGENDA = '00123', SEXO_PACIENTES = 'F'"));
        db.execute(QStringLiteral("UPDATE UPS SET MUNICIPIO = '7890', LOCAL = '12'"));
        // Only the family case removed this row. MATCHING makes the statement insert it then and
        // merely update it in the other cases, so no second membership appears.
        db.execute(QStringLiteral("UPDATE OR INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, PARENTESCO, RESPONS) "
                                  "VALUES (4, 50, 1, 'S') MATCHING (CODFAMILIA, CODPESSOA)"));
    }
    // The recorder was created before the loop, so this covers all the cases together.
    EXPECT_TRUE(saida.previewed.empty());
}

TEST_F(CartaoAgendamentoTest, BackOnlyPrintsTheEmptyGridWithoutThePatient)
{
    RecordingReportOutput saida;
    // The dialog is built directly, so the checks behind the register's button play no part here.
    TfrmImprimeCartaoAgendamento d;
    d.CodigoPaciente = 999;   // no such patient: the query is not run
    d.rbVerso->setChecked(true);
    d.btnImprimirClick();
    // One document instead of two, because only the back was chosen.
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString verso = saida.previewed[0]->text();
    for (const char* t : {"UNIDADE", "ORIGEM", "DESTINO", "CONSULTA", "(DIA, MÊS, ANO)", "MARCADA", "REALIZADO", "SIM", "NÃO"})
        EXPECT_TRUE(verso.contains(QString::fromUtf8(t))) << t;
    // MARIA DA SILVA does exist in the database as patient 50, so her absence shows that the grid
    // is not filled from some other patient.
    EXPECT_FALSE(verso.contains(QStringLiteral("MARIA")));
}
