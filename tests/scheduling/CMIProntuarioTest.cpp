// The specialist centre's patient record: the doctor linked to the user, the
// consultations of received appointments up to today, the earlier
// attendances' memo, and only the record text written.
#include "TestDb.h"

#include "UCMIPesquisa.h"
#include "UCMIProntuario.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The data hangs on one chain: user 7 is linked to employee 5 by usuariosfunc, that doctor has the
// appointments, each appointment names an attendance in faa_cod, and consultanovo points back to
// the attendance through codrep.
class CMIProntuarioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // This date is "today" for the record, which makes the appointment of 21 January a future
        // one. Moving it changes which consultations are listed.
        dmGeral->DataSessao = QDate(2027, 1, 20);
        dmGeral->CodigoUsuario = S("7");
        const char* sql[] = {
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into usuariosfunc (funcionario, usuario) values (5, 7)",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (1, 'ANA', '1980-01-21')",
            // Attendances of the patient: 100 (received, SIT 2), 101 (cancelled after), 102 (tomorrow),
            // 90 and 91 earlier ones (91 with triage only), 92 with a reason.
            "insert into atendnovo (cod, pac, data, med, mot) values (100, 1, '2027-01-18', 5, 'DOR NO PEITO')",
            "insert into atendnovo (cod, pac, data, med) values (101, 1, '2027-01-19', 5)",
            "insert into atendnovo (cod, pac, data, med) values (102, 1, '2027-01-21', 5)",
            "insert into atendnovo (cod, pac, data, med, mot, pressao1, pressao2, peso) values (92, 1, '2026-12-01', 6, 'CONTROLE', 12, 8, 70.5)",
            "insert into atendnovo (cod, pac, data, med, pressao1) values (91, 1, '2026-11-01', 6, 13)",
            "insert into consultanovo (cod, codrep, pront) values (500, 100, 'texto inicial')",
            "insert into consultanovo (cod, codrep) values (501, 101)",
            "insert into consultanovo (cod, codrep) values (502, 102)",
            "insert into consultanovo (cod, codrep, pront) values (492, 92, 'exames normais')",
            "insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit, faa_cod) values (5, 1, 10, 3, '2027-01-18', 2, 100)",
            "insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit, faa_cod) values (5, 1, 10, 3, '2027-01-19', 6, 101)",
            "insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit, faa_cod) values (5, 1, 10, 3, '2027-01-21', 1, 102)",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    void TearDown() override
    {
        TfrmCMIPesquisa::AoExibir = nullptr;
        // QPointer turns null if the window has already been destroyed, and deleting null does
        // nothing, so this holds whether or not the window still exists.
        delete janela.data();
        ShellTest::TearDown();
    }
    QPointer<TfrmCMIProntuario> janela;
};

} // namespace

// Of the three appointments just the one of attendance 100 qualifies: 101 has situation 6, and 102
// is dated tomorrow with situation 1. The code shown is that of the consultation, 500, not that of
// the attendance.
TEST_F(CMIProntuarioTest, RecordTextOfTheDoctorsConsultations)
{
    janela = new TfrmCMIProntuario;
    janela->FormStyle = TfrmCustomBase::fsNormal;
    janela->show();
    // Lets events queued by show() run before the fields are read.
    QApplication::processEvents();
    EXPECT_EQ(janela->edtNomeMed->text(), S("DR. CARDOSO"));
    ASSERT_EQ(janela->Consultas.size(), 1);
    EXPECT_EQ(janela->dbedtCodFAA->text(), S("500"));
    EXPECT_EQ(janela->edtNomePac->text(), S("ANA"));
    // The expected age comes from the same function, so the check ties the field to the birth date
    // without fixing a number that could change with the calendar.
    EXPECT_EQ(janela->edtIdade->text(), QString::number(TFuncaoGeral::Idade(QDate(1980, 1, 21))));
    // Attendance 92 is the one listed. 91 has a blood pressure but neither a reason nor a
    // consultation, and it is left out; 100 is the consultation on screen. The weight 70.5 appears
    // with a decimal comma.
    EXPECT_EQ(janela->memAnteriores->toPlainText(),
              S("Data.: 01/12/2026  Nr.FAA.: 92\nTriagem.: Pressao 12  8  Peso 70,5\nMotivo.: CONTROLE\nexames normais\n"
                "---------------------------------\n "));
    janela->dbmemProntuario->setPlainText(S("paciente estável"));
    janela->dbedtCodPac->setText(S("2"));   // never written
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Registro Salvo."));
    EXPECT_EQ(db.selectValue(S("select pront from consultanovo where cod = 500")).toString(), S("paciente estável"));
    // The patient code typed above must not reach the attendance: it still belongs to patient 1
    // after the save.
    EXPECT_EQ(db.selectValue(S("select pac from atendnovo where cod = 100")).toInt(), 1);
    // The doctor's attendances search answers the consultation's code.
    int linhas = -1;
    TfrmCMIPesquisa::AoExibir = [&](TfrmCMIPesquisa& j) {
        j.edtValor->setText(S("AN"));
        j.btnConsultarClick();
        linhas = j.cdsPesquisa->RecordCount();
        if (linhas > 0) EXPECT_EQ(j.cdsPesquisa->FieldByName(S("Código"))->AsString(), S("500"));
    };
    janela->spbtnPacClick();
    EXPECT_EQ(linhas, 1);
}

// Without the usuariosfunc row, user 7 leads to no doctor. The message is checked right after
// show(), with no processEvents between them, so it has to come while the window is being shown.
TEST_F(CMIProntuarioTest, AUserWithoutADoctorCannotOpen)
{
    db.execute(S("delete from usuariosfunc"));
    janela = new TfrmCMIProntuario;
    janela->FormStyle = TfrmCustomBase::fsNormal;
    janela->show();
    EXPECT_EQ(dialogs->lastText(), S("Cadastrar Servidor no Controle / Usuarios / Servidor."));
}
