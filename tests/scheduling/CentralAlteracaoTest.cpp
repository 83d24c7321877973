// Referral centre request alteration: the period loaded, the checks of the
// save, the delete that releases the waiting entry and the receipt.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralAlteracao.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// In this file S is a macro around QStringLiteral and takes literals only. Text held in a const
// char* goes through QString::fromUtf8 instead.
#define S QStringLiteral

// Every test starts with three requests of one patient: 1 lies outside the loaded period, 2 has a
// registered doctor and no place, and 3 has a typed doctor's name, a place and a consultation
// date. The window opens on 3.
class CentralAlteracaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // The loaded period is counted back from this date, not from today, so the fixed dates of
        // the requests keep their meaning.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (5, 'DR CASA')"));
        db.execute(S("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (4, 'SUS ESTADUAL')"));
        db.execute(S("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)"));
        db.execute(S("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (77, 'CIDADE SEDE')"));
        db.execute(S("INSERT INTO CENTRALLOCAL (COD, NOME, MUNICIPIO) VALUES (7, 'HOSPITAL A', 77)"));
        // 90 days before the session date: out of the period; 89 days: in it.
        const char* linhas[] = {
            "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, DATAENC, STATUS, MEDICOSOL) VALUES (1, 1, 3, 4, '2023-11-17', '2023-11-17', 1, 5)",
            "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, DATAENC, STATUS, MEDICOSOL) VALUES (2, 1, 3, 4, '2023-11-18', '2023-11-18', 1, 5)",
            "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, DATAENC, STATUS, NOMESOL, LOCAL, DATACONSULTA) "
            "VALUES (3, 1, 3, 4, '2024-02-10', '2024-02-10', 2, 'DR FORA', 7, '2024-03-01')"};
        for (const char* l : linhas) db.execute(QString::fromUtf8(l));
    }
    void TearDown() override
    {
        // The hook is static and outlives the test. Left in place it would call a lambda whose
        // captured counter no longer exists.
        TfrmPesq_Generica::AoExibir = nullptr;
        // The window goes before the base is torn down, as it still works with what startModules
        // set up.
        form.reset();
        ShellTest::TearDown();
    }
    // The fixture owns the window; the returned pointer is valid until TearDown or the next call.
    TfrmCentralAlteracao* abre()
    {
        auto* f = new TfrmCentralAlteracao;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // A widget gets the keyboard focus only inside the active window, and these tests rely on
        // fields noticing that the focus has left them.
        QApplication::setActiveWindow(f);
        return f;
    }
    // Stands in for a user's typing: setText alone does not emit textEdited, so the signal is sent
    // by hand. A code is looked up only when the focus then moves to another field.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralAlteracaoTest, OnlyTheRequestsOfThePeriodAreLoadedAndTheLastIsShownWithItsNames)
{
    auto* f = abre();
    // Requests 2 and 3; request 1 is in the table but too old to be loaded.
    EXPECT_EQ(f->cdsAlteracao->RecordCount(), 2);
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
    EXPECT_EQ(f->edtNomeMed->text(), S("DR FORA"));   // outside doctor: the typed name
    EXPECT_EQ(f->edtNomeStatus->text(), S("Marcada"));
    EXPECT_EQ(f->edtNomeConv->text(), S("SUS ESTADUAL"));
    EXPECT_EQ(f->edtNomeTipo->text(), S("CARDIOLOGIA"));
    EXPECT_EQ(f->edtNomeLocal->text(), S("HOSPITAL A"));
    EXPECT_EQ(f->edtCidade->text(), S("CIDADE SEDE"));

    digita(f->dbedtCodigo, S("2"));
    // Leaving the code field triggers the search that moves the window to request 2.
    f->dbedtCodPac->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cdsAlteracao->FieldByName(S("COD"))->AsInteger(), 2);
    // Request 2 stores doctor 5, so the name comes from the register, not from a typed NOMESOL as
    // in request 3.
    EXPECT_EQ(f->edtNomeMed->text(), S("DR CASA"));
    // Request 2 has no place, so the name shown for request 3 must have been cleared.
    EXPECT_TRUE(f->edtNomeLocal->text().isEmpty());

    digita(f->dbedtCodigo, S("1"));   // older than the period
    f->dbedtCodPac->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogs->lastText(), S("Agendamento não encontrado"));
    // After the failed search the window returns to the last request instead of staying on a code
    // it does not hold.
    EXPECT_EQ(f->cdsAlteracao->FieldByName(S("COD"))->AsInteger(), 3);
    // The codes typed for searching went into the record's own code field; this makes sure that
    // none of them was stored as a change to request 3.
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM CENTRALAGENDA WHERE COD = 3 AND STATUS = 2")), 1);
}

TEST_F(CentralAlteracaoTest, TheStateIsSetByHandAndTheOutsideDoctorsRequestSaves)
{
    auto* f = abre();
    digita(f->dbedtStatus, S("4"));
    // The name of the state is looked up when the field is left, before the save.
    f->dbedtCodConv->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->edtNomeStatus->text(), S("Não compareceu"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Agendamento Alterado"));
    EXPECT_EQ(conta(S("SELECT STATUS FROM CENTRALAGENDA WHERE COD = 3")), 4);
    // The request has no registered doctor, only a typed name; the save must accept that and keep
    // the name.
    EXPECT_EQ(db.selectValue(S("SELECT NOMESOL FROM CENTRALAGENDA WHERE COD = 3")).toString(), S("DR FORA"));
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));   // the window stays on the request
}

TEST_F(CentralAlteracaoTest, ASaveIsRefusedWhileANameIsMissing)
{
    // A pointer to member names the field, so one loop can spoil a different field of the same
    // window in each case.
    struct Caso {
        QLineEdit* TfrmCentralAlteracao::*edit;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {&TfrmCentralAlteracao::dbedtStatus, "", "Estado da consulta inválido"},
        {&TfrmCentralAlteracao::dbedtStatus, "9", "Estado da consulta inválido"},
        {&TfrmCentralAlteracao::dbedtCodPac, "99", "Paciente inválido"},
        {&TfrmCentralAlteracao::dbedtMedSolic, "99", "Médico solicitante inválido"},
        {&TfrmCentralAlteracao::dbedtCodTipo, "99", "Tipo de exame/consulta inválido"},
    };
    auto* f = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Undoes the previous case first. With two wrong fields at once the message could belong
        // to the earlier one.
        f->btnCancelar->click();
        digita(f->*c.edit, QString::fromUtf8(c.texto));
        // Moves the focus away, so the spoiled code is looked up and its name found missing before
        // the save.
        f->dbmmObsv->setFocus(Qt::TabFocusReason);
        f->btnGravar->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        // The refused record stays in edit, so the user can correct it without typing everything
        // again.
        EXPECT_EQ(f->cdsAlteracao->State(), TDataSetState::dsEdit);
    }
    f->btnCancelar->click();
    f->cdsAlteracao->Edit();
    // Emptied in the dataset, not in the date control, which tests the check of the save itself.
    // Edit() has to come first, since a field can be changed only while the record is being
    // edited.
    f->cdsAlteracao->FieldByName(S("DATAENC"))->SetValue(QVariant());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Data do encaminhamento inválida"));
    // One query covers the fields spoiled above except the requesting doctor: a count of 1 means
    // that none of the refused values reached the table.
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM CENTRALAGENDA WHERE COD = 3 AND STATUS = 2 AND PAC = 1 AND TIPO = 3 AND DATAENC IS NOT NULL")), 1);
}

TEST_F(CentralAlteracaoTest, TheTypeSearchNeedsTheAgreement)
{
    int buscas = 0;
    // Runs whenever the search window would be shown, so the counter tells whether the refusal
    // came before the search.
    TfrmPesq_Generica::AoExibir = [&buscas](TfrmPesq_Generica&) { ++buscas; };
    auto* f = abre();
    digita(f->dbedtCodConv, QString());
    f->dbedtCodTipo->setFocus(Qt::TabFocusReason);
    f->spbtnPesqTipo->click();
    EXPECT_EQ(dialogs->lastText(), S("Preencha o convênio"));
    EXPECT_EQ(buscas, 0);
    EXPECT_TRUE(f->edtNomeConv->text().isEmpty());
}

TEST_F(CentralAlteracaoTest, DeletingRemovesTheItemsAndReleasesTheWaitingEntry)
{
    // The request gets an item of its own and a waiting entry that is marked and points to it; the
    // delete has to deal with both.
    db.execute(S("INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD) VALUES (1, 3, 3, 7)"));
    db.execute(S("INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, MARCADO, AGENDA_COD, DTMARC) VALUES (5, 1, 3, 'S', 3, '2024-02-10')"));
    auto* f = abre();
    // The answer is queued before the click that asks. The first round says no and must leave the
    // request in place.
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), S("Deseja realmente excluir o registro?"));
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM CENTRALAGENDA WHERE COD = 3")), 1);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), S("Paciente retornou a Lista de Espera"));
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM CENTRALAGENDA WHERE COD = 3")), 0);
    EXPECT_EQ(conta(S("SELECT COUNT(*) FROM CENTRALAGENDA2")), 0);
    // A released entry has MARCADO 'N' and no request code, which reads "N-". COALESCE is needed
    // because joining a null makes the whole text null.
    EXPECT_EQ(db.selectValue(S("SELECT MARCADO || COALESCE(AGENDA_COD, '-') FROM CENTRALESPERA")).toString(), S("N-"));
    EXPECT_EQ(f->cdsAlteracao->RecordCount(), 1);
    // The window moves on to the request that is left.
    EXPECT_EQ(f->dbedtCodigo->text(), S("2"));
}

TEST_F(CentralAlteracaoTest, TheReceiptShowsTheRequestAndOneWithoutPlaceIsEmpty)
{
    // Has to exist before the click: it collects the previews, so the text of the receipt can be
    // read.
    RecordingReportOutput saida;
    auto* f = abre();
    f->btnComprov1->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S(" | ")).toStdString();
    // simplified() reduces every run of blanks and line breaks to one space, so the layout of the
    // receipt does not matter.
    const QString t = saida.previewed.back()->text().simplified();
    for (const QString& parte : {S("Comprovante de Agendamento"), S("ANA"), S("CARDIOLOGIA"), S("01/03/2024"), S("HOSPITAL A")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    f->btnPrior->click();
    EXPECT_EQ(f->dbedtCodigo->text(), S("2"));
    f->btnComprov1->click();
    ASSERT_EQ(saida.previewed.size(), 2u);
    // Request 2 has no place: a preview is still produced, the second one, but it does not show
    // the patient.
    EXPECT_FALSE(saida.previewed.back()->text().contains(S("ANA")));
}

TEST_F(CentralAlteracaoTest, AReadOnlyUserSeesTheLastRequestAndCannotSaveOrDelete)
{
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'AlteraodeConsultaExame1', 1)"));
    // The two lists are matched by position: the menu item named in the permission row stands
    // beside the name of this window. All of this must be set before the window opens.
    dmConexao->MenuNomes = QStringList{S("AlteraodeConsultaExame1")};
    dmConexao->MenuHints = QStringList{S("frmCentralAlteracao")};
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    auto* f = abre();
    EXPECT_TRUE(f->SomenteLeitura);
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    // Cancel stays available to a read-only user here, while the window of the places disables it
    // as well.
    EXPECT_TRUE(f->btnCancelar->isEnabled());
    EXPECT_TRUE(f->dbedtStatus->isReadOnly());
}
