// The triage window: the list it opens on, the checks and the save of an FAA
// with its procedures and the patient's observation (all or nothing), the
// finish, the cancel, the procedure entry and the prints.
#include "RecepcaoFixture.h"

#include "ClassRegistry.h"
#include "FakeReportGenerator.h"
#include "ReportPreview.h"
#include "UDateEdit.h"
#include "UGraficoPressao.h"
#include "UGraficoTriagem.h"
#include "UImprimeFAA.h"
#include "UPesq_Generica.h"
#include "UTriagem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Recepcao;

namespace {

// Drives the triage window by filling its edits and calling their enter, exit and click handlers
// in the order a user would trigger them, then compares the dialogs shown and the stored rows. The
// helpers share one database: faa stores an attendance, abre opens the window on the list, vaiPara
// moves to an FAA and procedimento adds a row. An FAA must be stored before abre, because the
// window works on the list it read when it opened.
class TriagemTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        dmConexao->UnidadesPermitidas = S("(1)");
        cria(db);
        // A procedure of individual registration for the nurse.
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0301100012', 'AFERICAO DE PRESSAO ARTERIAL', 'S')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0214010015', 'GLICEMIA CAPILAR', 'S')");
        // The registration '02' is what lets the triage accept these two procedures. A test
        // further down covers the other combinations.
        for (const char* p : {"0301100012", "0214010015"})
            db.execute(S("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) VALUES (?, '02', '2100-01-01')"),
                       {S(p)});
        // Refused saves are checked against this observation, so it must differ from every text
        // the tests type.
        x("UPDATE PACIENTES SET OBSE_PACIENTES = 'ALERGICA A DIPIRONA', FONE_PACIENTES = '3333-4444' "
          "WHERE CODI_PACIENTES = 10");
    }
    void TearDown() override
    {
        // The windows are collected as QPointers first, because deleting one may destroy others
        // and the pointer then reads null instead of dangling. Tests can thus end with their
        // window still open.
        QList<QPointer<QWidget>> janelas;
        for (QWidget* w : QApplication::topLevelWidgets()) janelas << w;
        for (const QPointer<QWidget>& w : janelas)
            if (w && qobject_cast<TfrmTriagem*>(w.data())) delete w.data();
        // The hook is static and one test gives it a lambda that refers to local variables, so it
        // must not survive that test.
        TfrmPesq_Generica::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    void x(const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); }
    // An FAA received dias days ago at unit unid, typed by user usu, with
    // doctor 20 and the character ELETIVO; nurse 21 unless told otherwise.
    qint64 faa(qint64 cod, int pac = 10, int dias = 0, int unid = 1, int usu = 1, QVariant enf = 21)
    {
        // Without a nurse the nurse's CBO is NULL too. The date is counted back from today, which
        // keeps the FAA inside or outside the window's range of days whenever the test runs.
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, MED_CBO, ENFERM, ENFERM_CBO, "
                     "CARATER_COD, FINALIZADO) VALUES (?, ?, ?, '0900', ?, ?, 'DOR', 20, '225125', ?, ?, 1, 'N')"),
                   {cod, pac, QDate::currentDate().addDays(-dias), unid, usu, enf,
                    enf.isNull() ? QVariant() : QVariant(S("223505"))});
        return cod;
    }
    // Opens and activates the window, which keyboard focus depends on, and lets pending events run
    // before the test looks at it.
    TfrmTriagem* abre()
    {
        auto* f = new TfrmTriagem;
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        return f;
    }
    // The FAA of that number on screen.
    void vaiPara(TfrmTriagem* f, qint64 cod)
    {
        // The enter handler runs before the number changes and the exit handler after, as when the
        // field is really visited. The exit does the search.
        f->edtNroFAAEnter();
        f->edtNroFAA->setText(QString::number(cod));
        f->edtNroFAAExit();
    }
    // A procedure typed by nurse 21.
    void procedimento(TfrmTriagem* f, const char* proced, const char* cid = "")
    {
        // The order matters: professional, CBO, procedure and CID are each confirmed by their exit
        // handler before the add button reads them.
        f->edtCodServ->setText(S("21"));
        f->edtCodServExit();
        f->edtCodCBO->setText(S("223505"));
        f->edtCodCBOExit();
        f->edtCodProced->setText(S(proced));
        f->edtCodProcedExit();
        f->edtCodCID->setText(S(cid));
        f->edtCodCIDExit();
        f->btnMaisClick();
    }
    // Returns the first row, or an empty list when nothing matches. Callers that index the result
    // need a row to exist.
    QVariantList linha(const char* sql, const QVariantList& p = {})
    {
        const auto l = db.select(S(sql), p);
        return l.isEmpty() ? QVariantList() : l[0];
    }
    int conta(const char* sql, const QVariantList& p = {}) { return db.selectValue(S(sql), p).toInt(); }
    // All dialogs so far in one string, used to explain a failed expectation.
    QString mostrado() { return dialogs->texts().join(QLatin1Char('|')); }
};

} // namespace

TEST_F(TriagemTest, OpensOnTheOldestFaaOfTheUnitWithinTheDaysAndClosesOnAnEmptyList)
{
    {
        // With no FAA stored yet the window reports the empty list and raises ListaVazia.
        TfrmTriagem* f = abre();
        EXPECT_TRUE(f->ListaVazia);
        EXPECT_TRUE(dialogs->wasShown(S("Nenhum Recepção / FAA encontrada")));
        delete f;
    }
    // Of these four, 30 and 31 remain in the list. The window starts on 30, received two days ago,
    // ahead of 31 from yesterday.
    faa(30, 10, 2);
    faa(31, 13, 1);
    faa(32, 10, 40);   // older than FAA_Consulta's 30 days
    faa(33, 10, 1, 2); // another unit
    dmGeral->CodigoUsuario = S("5");   // not the administrator: the session's unit only
    TfrmTriagem* f = abre();
    ASSERT_EQ(f->cdsTriagem->RecordCount(), 2);
    EXPECT_EQ(f->edtNroFAA->text(), S("30"));
    EXPECT_EQ(f->edtNomePac->text(), S("MARIA DA SILVA"));
    EXPECT_EQ(f->edtFone->text(), S("3333-4444"));
    EXPECT_EQ(f->MemoObsPac->toPlainText(), S("ALERGICA A DIPIRONA"));
    EXPECT_EQ(f->edtNomeUnid->text(), S("UBS CENTRO"));
    EXPECT_EQ(f->edtNomeMedico->text(), S("DR JOSE"));
    EXPECT_EQ(f->edtNomeEnferm->text(), S("ENF ANA"));
    EXPECT_EQ(f->cboxCarater->currentText(), S("ELETIVO"));
    EXPECT_TRUE(f->btnFinalizar->isEnabled());
    // An FAA outside the list is not found; the list stays where it was.
    dialogs->clear();
    // FAA 33 exists in the database but belongs to unit 2, so the search in the list fails and the
    // number on screen goes back to 30.
    vaiPara(f, 33);
    EXPECT_TRUE(dialogs->wasShown(S("FAA não localizada")));
    EXPECT_EQ(f->edtNroFAA->text(), S("30"));
    vaiPara(f, 31);
    EXPECT_EQ(f->edtNomePac->text(), S("JOAO SOUZA"));
    // Opened by name, another window moves it the same way.
    delete f;
    TFuncaoConfig::AbreForm(S("frmTriagem"), 0, 0, 0);
    auto* porNome = qobject_cast<TfrmTriagem*>(TFuncaoConfig::LocalizaForm(S("frmTriagem")));
    ASSERT_NE(porNome, nullptr);
    porNome->edtNroFAA->setText(S("31"));
    // The handler is reached by its name, as another window would do it without knowing the class.
    // The direct connection runs it before the next line.
    QMetaObject::invokeMethod(porNome, "edtNroFAAExit", Qt::DirectConnection);
    // The dataset itself must have moved to 31, not merely the text in the edit.
    EXPECT_EQ(porNome->cdsTriagem->Value(S("COD")).toLongLong(), 31);
}

TEST_F(TriagemTest, OnlyTheUsersOwnFaasWhenAskedAndTheGeneratorIsOnlyRaised)
{
    // Typed by user 1 and by user 7. With Triag_Usuario on, the session's user sees the first one
    // alone.
    faa(40, 10, 1, 1, 1);
    faa(41, 13, 0, 1, 7);
    parametro(db, S("Triag_Usuario"), S("S"));
    parametro(db, S("Atual_Gener_FAA"), S("S"));
    x("INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED) VALUES (500, 40, '0301100012')");
    // The generator starts at 100, below the stored code 500. Opening the window must lift it to
    // 500, so that later keys do not collide with existing rows.
    x("ALTER SEQUENCE GEN_ATPROCEDNOVO RESTART WITH 100");
    TfrmTriagem* f = abre();
    EXPECT_EQ(f->cdsTriagem->RecordCount(), 1);
    // GEN_ID with step 0 reads the current value without advancing it.
    EXPECT_EQ(db.selectValue(S("SELECT GEN_ID(GEN_ATPROCEDNOVO, 0) FROM RDB$DATABASE")).toLongLong(), 500);
    vaiPara(f, 41);
    EXPECT_TRUE(dialogs->wasShown(S("FAA não localizada")));
    EXPECT_EQ(f->edtNroFAA->text(), S("40"));
    delete f;
    // Above the stored codes it stays where it is.
    x("ALTER SEQUENCE GEN_ATPROCEDNOVO RESTART WITH 9000");
    // Opening and closing is enough to run the adjustment. Since 9000 is already above 500, the
    // value must not be lowered.
    delete abre();
    EXPECT_EQ(db.selectValue(S("SELECT GEN_ID(GEN_ATPROCEDNOVO, 0) FROM RDB$DATABASE")).toLongLong(), 9000);
}

TEST_F(TriagemTest, SavesVitalsProceduresAndObservationTogether)
{
    faa(50);
    TfrmTriagem* f = abre();
    digita(f->dbedtPressao1, S("130"));
    digita(f->dbedtPressao2, S("85"));
    digita(f->dbedtPeso, S("72,5"));
    digita(f->dbedtAltura, S("1,70"));
    f->dbedtPesoExit();
    // 72.5 divided by 1.70 squared (2.89) is 25.087, shown with a decimal comma and two places.
    EXPECT_EQ(f->edtIMC->text(), S("25,09"));
    digita(f->dbedtPrandial, S("78"));
    digita(f->dbedtAcompanhante, S("jose"));
    // The companion's name is turned into capitals while it is typed.
    EXPECT_EQ(f->dbedtAcompanhante->text(), S("JOSE"));
    f->dbmemObsTriagem->setPlainText(S("PACIENTE ANSIOSO"));
    f->medtInicio->setText(S("18/12/2026 10:00:00"));
    // The start time needs the signal as well, since setText alone does not count as an edit.
    Q_EMIT f->medtInicio->textEdited(f->medtInicio->text());
    f->MemoObsPac->setPlainText(S("ALERGICA A DIPIRONA E AAS"));
    procedimento(f, "0301100012");
    procedimento(f, "0214010015", "");
    // Both rows must be in the dataset before saving. Otherwise the count in the table would say
    // nothing about the save.
    ASSERT_EQ(f->cdsProced->RecordCount(), 2) << mostrado().toStdString();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Triagem da FAA [50] gravada com sucesso."))) << mostrado().toStdString();
    const QVariantList a = linha("SELECT PRESSAO1, PRESSAO2, PESO, ALTURA, PRANDIAL, NOME_ACOMPANHANTE, OBSV_TRIAGEM, "
                                 "TRIAGEM_INIC, TRIAGEM_TERM, MOT FROM ATENDNOVO WHERE COD = 50");
    EXPECT_EQ(a[0].toInt(), 130);
    EXPECT_EQ(a[1].toInt(), 85);
    EXPECT_DOUBLE_EQ(a[2].toDouble(), 72.5);
    EXPECT_DOUBLE_EQ(a[3].toDouble(), 1.7);
    EXPECT_EQ(a[4].toInt(), 78);
    EXPECT_EQ(a[5].toString(), S("JOSE"));
    EXPECT_EQ(a[6].toString(), S("PACIENTE ANSIOSO"));
    EXPECT_EQ(a[7].toDateTime(), QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    // No end time was typed, so the column stays NULL and is not filled with the current time.
    EXPECT_TRUE(a[8].isNull());
    // The reason was not edited here and must come through the save unchanged.
    EXPECT_EQ(a[9].toString(), S("DOR"));
    // The CID was left blank on both rows and is stored as NULL, not as an empty string.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 50 AND FUNC = 21 AND CODCBO = '223505' "
                    "AND USUARIO_COD = 1 AND CID10 IS NULL"),
              2);
    EXPECT_EQ(db.selectValue(S("SELECT OBSE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 10")).toString(),
              S("ALERGICA A DIPIRONA E AAS"));
    // The screen is emptied for the next FAA.
    EXPECT_TRUE(f->edtNroFAA->text().isEmpty());
    EXPECT_FALSE(f->cdsProced->Active());
}

TEST_F(TriagemTest, RefusalsWriteNothingNotEvenTheObservation)
{
    // The missing nurse makes the save fail by itself, so each of the other cases fills in nurse
    // 21 to reach its own rule.
    faa(60, 10, 0, 1, 1, QVariant());   // no nurse yet
    struct Caso {
        const char* nome;
        std::function<void(TfrmTriagem*)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem número da FAA",
         [](TfrmTriagem* f) {
             digita(f->dbedtCodEnferm, S("21"));
             f->edtNroFAA->clear();
         },
         "Informar o número da FAA."},
        {"sem enfermeiro", [](TfrmTriagem*) {}, "Informar o enfermeiro."},
        {"sem carater",
         [](TfrmTriagem* f) {
             digita(f->dbedtCodEnferm, S("21"));
             // Index -1 leaves the combo without a selection.
             f->cboxCarater->setCurrentIndex(-1);
         },
         "Informar o caráter de atendimento."},
        {"término antes do início",
         [](TfrmTriagem* f) {
             digita(f->dbedtCodEnferm, S("21"));
             // The end, 09:30, lies half an hour before the start on the same day.
             f->medtInicio->setText(S("18/12/2026 10:00:00"));
             f->medtTermino->setText(S("18/12/2026 09:30:00"));
             Q_EMIT f->medtTermino->textEdited(f->medtTermino->text());
         },
         "Data de Término não pode ser anterior a de início."},
        {"horário inválido",
         [](TfrmTriagem* f) {
             digita(f->dbedtCodEnferm, S("21"));
             // February has no 31st, so the text fills the mask but is not a date.
             f->medtInicio->setText(S("31/02/2026 10:00:00"));
             Q_EMIT f->medtInicio->textEdited(f->medtInicio->text());
         },
         "Data/Hora inválida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmTriagem* f = abre();
        // Every case first changes all three things that are saved, the FAA, the observation and a
        // procedure, so that a partial write would show in one of the checks below.
        digita(f->dbedtPressao1, S("120"));
        f->MemoObsPac->setPlainText(S("NOVA OBSERVACAO"));
        procedimento(f, "0301100012");
        c.prepara(f);
        // Messages from the typing are dropped, so the one found must come from the save.
        dialogs->clear();
        EXPECT_FALSE(f->SalvaPendencias(false));
        EXPECT_TRUE(dialogs->wasShown(S(c.mensagem))) << mostrado().toStdString();
        EXPECT_TRUE(linha("SELECT PRESSAO1 FROM ATENDNOVO WHERE COD = 60")[0].isNull());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 0);
        EXPECT_EQ(db.selectValue(S("SELECT OBSE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 10")).toString(),
                  S("ALERGICA A DIPIRONA"));
        // What was typed is still on screen.
        EXPECT_EQ(f->cdsProced->ChangeCount(), 1);
        delete f;
    }
    // The observation changed alone is saved.
    TfrmTriagem* f = abre();
    // The FAA still has no nurse, yet this save succeeds: the nurse is not demanded when the
    // observation is all that changed.
    f->MemoObsPac->setPlainText(S("SO A OBSERVACAO"));
    EXPECT_TRUE(f->SalvaPendencias(false));
    EXPECT_EQ(db.selectValue(S("SELECT OBSE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 10")).toString(),
              S("SO A OBSERVACAO"));
}

TEST_F(TriagemTest, AFailureAtTheLastProcedureRowLeavesEverythingAsItWas)
{
    faa(70);
    x("UPDATE ATENDNOVO SET PESO = 60 WHERE COD = 70");
    x("CREATE EXCEPTION EX_TESTE_TRIAGEM 'falha de teste'");
    // The trigger rejects the second procedure in the database itself, after the window's own
    // checks have passed. By then other writes of the same save may have been made, and they must
    // be undone.
    x("CREATE TRIGGER TG_TESTE_TRIAGEM FOR ATPROCEDNOVO BEFORE INSERT AS BEGIN "
      "IF (NEW.CODPROCED = '0214010015') THEN EXCEPTION EX_TESTE_TRIAGEM; END");
    TfrmTriagem* f = abre();
    digita(f->dbedtPeso, S("64"));
    f->MemoObsPac->setPlainText(S("OBSERVACAO NOVA"));
    // The accepted procedure goes in first and the rejected one last, which lets the failure come
    // as late as possible.
    procedimento(f, "0301100012");
    procedimento(f, "0214010015");
    ASSERT_EQ(f->cdsProced->ChangeCount(), 2);
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_FALSE(dialogs->wasShown(S("gravada com sucesso")));
    EXPECT_TRUE(dialogs->wasShown(S("falha de teste"))) << mostrado().toStdString();
    // The weight is back at the 60 stored before the window opened, not the 64 typed.
    EXPECT_DOUBLE_EQ(linha("SELECT PESO FROM ATENDNOVO WHERE COD = 70")[0].toDouble(), 60);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 0);
    EXPECT_EQ(db.selectValue(S("SELECT OBSE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 10")).toString(),
              S("ALERGICA A DIPIRONA"));
    // Still pending on screen: without the failing row the save goes through.
    EXPECT_EQ(f->cdsProced->ChangeCount(), 2);
    // The last row is the one the trigger rejects. With it gone, the weight, the observation and
    // the other procedure are stored by the same button.
    f->cdsProced->Last();
    f->cdsProced->Delete();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Triagem da FAA [70] gravada com sucesso."))) << mostrado().toStdString();
    EXPECT_DOUBLE_EQ(linha("SELECT PESO FROM ATENDNOVO WHERE COD = 70")[0].toDouble(), 64);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 70"), 1);
    EXPECT_EQ(db.selectValue(S("SELECT OBSE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 10")).toString(),
              S("OBSERVACAO NOVA"));
}

TEST_F(TriagemTest, FinishStoresTheFlagAndAnFaaWithAConsultationCannotBeFinished)
{
    faa(80);
    faa(81);
    // CODREP ties the consultation to FAA 81, and its existence alone disables the finish button
    // there.
    x("INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (1, 81)");
    TfrmTriagem* f = abre();
    // The confirmation appears inside the click, so the answer has to be queued first.
    dialogs->answer(mbYes);
    f->btnFinalizarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Deseja gravar e finalizar o atendimento? Esta operação não poderá ser desfeita.")));
    EXPECT_TRUE(dialogs->wasShown(S("Triagem da FAA [80] gravada com sucesso."))) << mostrado().toStdString();
    EXPECT_EQ(linha("SELECT FINALIZADO FROM ATENDNOVO WHERE COD = 80")[0].toString(), S("S"));
    // The save emptied the screen, so the FAA is called up again to see the state of the button.
    vaiPara(f, 80);
    EXPECT_FALSE(f->btnFinalizar->isEnabled());
    EXPECT_EQ(f->btnFinalizar->toolTip(), S("Atendimento já está finalizado."));
    vaiPara(f, 81);
    EXPECT_FALSE(f->btnFinalizar->isEnabled());
    // A refused finish gives the flag back.
    faa(82, 13, 0, 1, 1, QVariant());
    delete f;
    // FAA 82 was stored after the first window had read its list, so a new window is needed to
    // find it.
    f = abre();
    vaiPara(f, 82);
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnFinalizarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Informar o enfermeiro.")));
    EXPECT_TRUE(f->btnFinalizar->isEnabled());
    // The finish sets the flag before the checks refuse the save. It must return to N in the
    // dataset, or a later ordinary save would finish the attendance.
    EXPECT_EQ(f->cdsTriagem->Value(S("FINALIZADO")).toString(), S("N"));
    EXPECT_EQ(linha("SELECT FINALIZADO FROM ATENDNOVO WHERE COD = 82")[0].toString(), S("N"));
}

TEST_F(TriagemTest, ProcedureEntryDuplicatesCancelAndRemoval)
{
    faa(90);
    TfrmTriagem* f = abre();
    // A procedure of consolidated registration is refused.
    f->edtCodServ->setText(S("21"));
    f->edtCodServExit();
    EXPECT_EQ(f->edtNomeServ->text(), S("ENF ANA"));
    f->edtCodCBO->setText(S("223505"));
    f->edtCodCBOExit();
    f->edtCodProced->setText(S("0301100039"));
    dialogs->clear();
    // The handler's result tells the caller whether the code was accepted.
    EXPECT_FALSE(f->edtCodProcedExit());
    EXPECT_TRUE(dialogs->wasShown(S("Esse procedimento é de registro consolidado ou está inativo.")));
    // Without a procedure nothing is added.
    f->btnMaisClick();
    EXPECT_TRUE(dialogs->wasShown(S("Procedimento inválido")));
    EXPECT_EQ(f->cdsProced->RecordCount(), 0);
    // The same procedure twice: refused by default, accepted when allowed.
    procedimento(f, "0301100012");
    dialogs->clear();
    procedimento(f, "0301100012");
    EXPECT_TRUE(dialogs->wasShown(S("Procedimento ja incluido nesta triagem")));
    EXPECT_EQ(f->cdsProced->RecordCount(), 1);
    // The parameter is changed while the window is open and already applies to the next add, so it
    // is read at that moment and not just at opening.
    parametro(db, S("Triag_Proced"), S("S"));
    procedimento(f, "0301100012");
    EXPECT_EQ(f->cdsProced->RecordCount(), 2);
    // Removing asks first.
    dialogs->answer(mbNo);
    f->btnMenosClick();
    EXPECT_EQ(f->cdsProced->RecordCount(), 2);
    dialogs->answer(mbYes);
    f->btnMenosClick();
    EXPECT_EQ(f->cdsProced->RecordCount(), 1);
    // Cancel drops the unsaved rows.
    f->btnCancelarClick();
    EXPECT_FALSE(f->cdsProced->Active());
    // Calling the FAA up again opens the procedures afresh. None are found, since nothing had been
    // stored.
    vaiPara(f, 90);
    EXPECT_EQ(f->cdsProced->RecordCount(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 0);
}

TEST_F(TriagemTest, ProfessionalChecksAndVitalSignWarnings)
{
    faa(100);
    TfrmTriagem* f = abre();
    // A doctor typed as the nurse: warned, yet the FAA can be saved.
    digita(f->dbedtCodEnferm, S("22"));
    dialogs->clear();
    f->dbedtCodEnfermExit();
    EXPECT_TRUE(dialogs->wasShown(S("Verificar configuração do CBO 225125"))) << mostrado().toStdString();
    EXPECT_EQ(f->edtNomeEnferm->text(), S("DR PEDRO"));
    dialogs->clear();
    EXPECT_TRUE(f->SalvaPendencias(false)) << mostrado().toStdString();
    // The CBO is stored together with the professional and replaces the nurse's 223505 from the
    // seed.
    EXPECT_EQ(linha("SELECT ENFERM, ENFERM_CBO FROM ATENDNOVO WHERE COD = 100"), (QVariantList{22, S("225125")}));
    // A professional of no link in the unit.
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (24, 'ENF FORA', 'S')");
    // Professional 24 is active but linked to unit 2 alone, while the FAA belongs to unit 1.
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (24, 2, 2, '223505', 'S')");
    digita(f->dbedtCodEnferm, S("24"));
    dialogs->clear();
    f->dbedtCodEnfermExit();
    EXPECT_TRUE(dialogs->wasShown(S("O Profissional não pertence a Unidade")));
    // Drops the professional just refused, so that the weight cases start from the stored FAA.
    f->btnCancelarClick();
    // Weight and height warnings; the index follows.
    struct Caso {
        const char *peso, *altura;
        bool avisoPeso, avisoAltura;
    };
    vaiPara(f, 100);
    // The weights 0,5 and 250 fall outside 1 to 200. The height 175 is in centimetres where metres
    // are expected, and 70 with 1,75 passes both checks.
    for (const Caso& c : {Caso{"0,5", "", true, false}, Caso{"250", "", true, false}, Caso{"70", "175", false, true},
                          Caso{"70", "1,75", false, false}}) {
        SCOPED_TRACE(std::string(c.peso) + " / " + c.altura);
        digita(f->dbedtPeso, S(c.peso));
        digita(f->dbedtAltura, S(c.altura));
        dialogs->clear();
        f->dbedtPesoExit();
        f->dbedtAlturaExit();
        EXPECT_EQ(dialogs->wasShown(S("Peso deve estar entre 1 e 200 Kg")), c.avisoPeso);
        EXPECT_EQ(dialogs->wasShown(S("Altura deve ser informada em Metros ")), c.avisoAltura);
    }
    // Left from the last case: 70 divided by 1.75 squared (3.0625) is 22.857.
    EXPECT_EQ(f->edtIMC->text(), S("22,86"));
}

TEST_F(TriagemTest, TheDoctorSearchOffersTheActiveDoctorsOfTheFaasUnitAndStoresTheChosenCbo)
{
    // Left out: a doctor of another unit, one no longer active, one whose link is no longer active.
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (25, 'DR OUTRA UNIDADE', 'S')");
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (25, 1, 2, '225125', 'S')");
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (26, 'DR INATIVO', 'N')");
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (26, 1, 1, '225125', 'S')");
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (27, 'DR DESLIGADO', 'S')");
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (27, 1, 1, '225125', 'N')");
    faa(100);
    TfrmTriagem* f = abre();
    QStringList oferecidos;
    // The hook works the search window in place of a user. It loads all rows, notes the codes
    // offered, selects 22 and confirms, so the button click below can return.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        for (int l = 0; l < p.dscPesqGen->rowCount(); ++l) {
            // Origem converts the displayed row to the row in the source before the first field,
            // the code, is read.
            const QString v = p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(l), 0).toString().trimmed();
            oferecidos << v;
            if (v == QLatin1String("22")) p.DefineLinhaAtual(l);
        }
        p.btnOKClick();
    };
    f->SpeedButton1->click();
    // Doctors 20 and 22 are the ones offered, in this order. None of 25, 26 and 27 appears.
    EXPECT_EQ(oferecidos, (QStringList{S("20"), S("22")}));
    EXPECT_EQ(f->edtNomeMedico->text(), S("DR PEDRO"));
    dialogs->clear();
    EXPECT_TRUE(f->SalvaPendencias(false)) << mostrado().toStdString();
    // Doctor and CBO change together, taken from the row chosen in the search.
    EXPECT_EQ(linha("SELECT MED, MED_CBO FROM ATENDNOVO WHERE COD = 100"), (QVariantList{22, S("225125")}));
}

TEST_F(TriagemTest, PrintsTheSheetTheFaaAndTheGeneratorDocument)
{
    faa(110);
    x("UPDATE ATENDNOVO SET PRESSAO1 = 120, PRESSAO2 = 80, PRANDIAL = 72, ALTURA = 1.65, PESO = 61.5, "
      "OBSV_TRIAGEM = 'SEM QUEIXAS' WHERE COD = 110");
    // Recorder and fake generator must exist before the first print button is pressed, as they
    // take the place of the real outputs.
    RecordingReportOutput saida;
    FakeReportGenerator gerador;
    TfrmTriagem* f = abre();
    f->btnImprimirIClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString texto = saida.previewed[0]->pageText(0);
    EXPECT_EQ(saida.previewed[0]->pageCount(), 1);
    // The sheet writes decimals with a comma, the height 1.65 as 1,65 and the weight 61.5 as
    // 61,50. The value 72 comes from the column PRANDIAL.
    for (const char* t : {"Relatório de Triagem", "Recepção:", "110", "MARIA DA SILVA", "UBS CENTRO", "3333-4444",
                          "ALERGICA A DIPIRONA", "Freq. Cardíaca (bpm)", "72", "Altura (m)", "1,65", "61,50",
                          "SEM QUEIXAS", "ELETIVO", "Carater de Atendiento"})
        EXPECT_TRUE(texto.contains(S(t))) << t << "\n" << texto.toStdString();
    // PRANDIAL is printed as the heart rate, so the column's own name must not appear as a label.
    EXPECT_FALSE(texto.contains(S("Prandial")));
    // The generator's document gets the FAA number.
    f->btnImprimirIIClick();
    // One call in all, made under the names of the window and the button, with COD as its single
    // parameter.
    ASSERT_EQ(gerador.conta(S("Imprimir")), 1);
    EXPECT_EQ(gerador.chamadas[0].tela, S("frmTriagem"));
    EXPECT_EQ(gerador.chamadas[0].controle, S("btnImprimirII"));
    EXPECT_EQ(gerador.chamadas[0].parametros, QStringList{S("COD")});
    EXPECT_EQ(gerador.chamadas[0].valores, QVariantList{110});
    f->ppmModeloIIPopup();
    ASSERT_EQ(gerador.conta(S("MontaMenuModelos")), 1);
    // Opening the menu is the second call recorded, hence index 1.
    EXPECT_EQ(gerador.chamadas[1].categoria, S("Comprovante"));
    // The FAA sheet in the configured model, previewed.
    x("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, SIGLA_UEFE) VALUES ('4300001', 'VILA NOVA', 'RS')");
    x("UPDATE PACIENTES SET CODI_CIDADES = '4300001' WHERE CODI_PACIENTES = 10");
    x("UPDATE CONFIG SET FICHA = '1'");
    f->btnImprimirFAAClick();
    // This preview is added after the triage sheet, so it is the second in the recorder.
    ASSERT_EQ(saida.previewed.size(), 2u) << mostrado().toStdString();
    EXPECT_TRUE(saida.previewed[1]->pageText(0).contains(S("MARIA DA SILVA")));
}

TEST_F(TriagemTest, TheChartButtonsOpenTheChartsOnTheFaasPatient)
{
    faa(120);
    // An earlier FAA of the same patient gives the charts a second reading.
    faa(121, 10, 3);
    x("UPDATE ATENDNOVO SET PESO = 61.5, PRESSAO1 = 120, PRESSAO2 = 80 WHERE COD = 120");
    x("UPDATE ATENDNOVO SET PESO = 63, PRESSAO1 = 135, PRESSAO2 = 90 WHERE COD = 121");
    TfrmTriagem* f = abre();
    // The list opens on the oldest FAA, 121, so the window is moved to 120 before the charts are
    // opened.
    vaiPara(f, 120);
    f->btnGraficoClick();
    auto* grafico = qobject_cast<TfrmGraficoTriagem*>(TFuncaoConfig::LocalizaForm(S("frmGraficoTriagem")));
    ASSERT_NE(grafico, nullptr);
    EXPECT_EQ(grafico->edtCodPac->text(), S("10"));
    EXPECT_EQ(grafico->edtNomePac->text(), S("MARIA DA SILVA"));
    ASSERT_TRUE(grafico->cdsTriagem->Active());
    EXPECT_EQ(grafico->cdsTriagem->RecordCount(), 2);   // the patient's two weights
    EXPECT_TRUE(grafico->btnConsulta->isEnabled());
    f->btnPressaoClick();
    auto* pressao = qobject_cast<TfrmGraficoPressao*>(TFuncaoConfig::LocalizaForm(S("frmGraficoPressao")));
    ASSERT_NE(pressao, nullptr);
    EXPECT_EQ(pressao->edtCodPac->text(), S("10"));
    // Two readings with a systolic and a diastolic value each make four bars. The first is 120,
    // from today's FAA, and not 135 from three days ago.
    ASSERT_EQ(pressao->Barras.size(), 4);
    EXPECT_EQ(pressao->Barras[0].Valor, 120);   // newest first
    // TearDown deletes triage windows only, so the chart windows are removed here.
    delete grafico;
    delete pressao;
}

// After "Cancelar" the FAA typed again shows its own codes and vitals, not
// only the names looked up beside them.
TEST_F(TriagemTest, TheFaaTypedAgainAfterCancelShowsItsCodesAndVitals)
{
    faa(90);
    x("UPDATE ATENDNOVO SET PESO = 70, PRESSAO1 = 120 WHERE COD = 90");
    TfrmTriagem* f = abre();
    vaiPara(f, 90);
    // The first four fields are the codes of unit, patient, doctor and nurse, compared with fixed
    // values below. The rest are compared with their own text from before the cancel.
    const QList<QLineEdit*> campos = {f->dbedtCodUnid, f->dbedtCodPac,    f->dbedtCodMedico,
                                      f->dbedtCodEnferm, f->dbedtPeso,   f->dbedtPressao1, f->dbedtData};
    QStringList antes;
    for (QLineEdit* e : campos) antes << e->text();
    EXPECT_EQ(antes.mid(0, 4), (QStringList{S("1"), S("10"), S("20"), S("21")}));
    // Makes sure that the weight was shown at first. Two blank texts would compare equal later and
    // prove nothing.
    EXPECT_FALSE(f->dbedtPeso->text().isEmpty());
    f->btnCancelarClick();
    // The cancel must really empty the field, otherwise the comparison after the second search
    // could pass on text left over.
    EXPECT_TRUE(f->dbedtPeso->text().isEmpty());
    vaiPara(f, 90);
    QStringList depois;
    for (QLineEdit* e : campos) depois << e->text();
    // Every field must read exactly as before, so the fields are filled from the row again after
    // the dataset was closed and reopened.
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(f->edtNomeMedico->text(), S("DR JOSE"));
}

// One rule decides which procedures the triage takes, for the entry and for
// "Item +" alike, even when the code is changed after a name was shown.
TEST_F(TriagemTest, TheEntryAndTheAddTakeTheSameProcedures)
{
    struct Caso {
        const char* codigo;
        const char* ativo;
        QStringList registros;
        bool aceito;
    };
    // A procedure is accepted when it is active and has registration '02', whether or not it also
    // has another one. With '01' alone, with no registration at all or when inactive, it is
    // refused.
    const Caso casos[] = {
        {"0101010010", "S", {S("02")}, true},
        {"0101010028", "S", {S("01"), S("02")}, true},
        {"0101010036", "S", {S("01")}, false},
        {"0101010044", "N", {S("02")}, false},
        {"0101010052", "S", {}, false},
    };
    for (const Caso& c : casos) {
        db.execute(S("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES (?, ?, ?)"),
                   {S(c.codigo), S("PROC ") + S(c.codigo), S(c.ativo)});
        for (const QString& r : c.registros)
            db.execute(S("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) VALUES (?, ?, '2100-01-01')"),
                       {S(c.codigo), r});
    }
    faa(90);
    TfrmTriagem* f = abre();
    vaiPara(f, 90);
    // With repeats allowed, the duplicate rule cannot be what refuses a row in the loop.
    parametro(db, S("Triag_Proced"), S("S"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The entry.
        dialogs->clear();
        f->edtCodServ->setText(S("21"));
        f->edtCodServExit();
        f->edtCodCBO->setText(S("223505"));
        f->edtCodCBOExit();
        f->edtCodProced->setText(S(c.codigo));
        EXPECT_EQ(f->edtCodProcedExit(), c.aceito);
        EXPECT_EQ(dialogs->wasShown(S("Esse procedimento é de registro consolidado ou está inativo.")), !c.aceito);
        // The add, with the name of an accepted procedure still on screen.
        f->edtCodProced->setText(S("0301100012"));
        ASSERT_TRUE(f->edtCodProcedExit());
        // The code is changed without running the exit handler, so the name on screen still
        // belongs to 0301100012. The add has to check the code now in the field.
        f->edtCodProced->setText(S(c.codigo));
        const int antes = f->cdsProced->RecordCount();
        dialogs->clear();
        f->btnMaisClick();
        // Two of the five codes are accepted, so the dataset grows by one in the first two rounds
        // and stays as it is in the others.
        EXPECT_EQ(f->cdsProced->RecordCount(), antes + (c.aceito ? 1 : 0));
        EXPECT_EQ(dialogs->wasShown(S("Esse procedimento é de registro consolidado ou está inativo.")), !c.aceito);
    }
    dialogs->answer(mbYes);
    f->btnGravarClick();
    // The two accepted procedures reach the table, and the count below confirms that none of the
    // three refused codes did.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 90"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODPROCED IN ('0101010036', '0101010044', '0101010052')"), 0);
}

// The procedure proposed on entering the field (the professional's only one)
// is replaced by a code typed over it, never kept with the typing dropped.
TEST_F(TriagemTest, ACodeTypedOverTheProposedProcedureReplacesIt)
{
    faa(90);
    TfrmTriagem* f = abre();
    vaiPara(f, 90);
    f->edtCodServ->setText(S("21"));
    f->edtCodServExit();
    f->edtCodCBO->setText(S("223505"));
    f->edtCodCBOExit();
    // Focus starts on another field, so that going to the procedure field is a real entry and
    // triggers the proposal.
    f->edtCodCID->setFocus(Qt::OtherFocusReason);
    // Entering by tab and by mouse are both tried, because a click places the cursor and can clear
    // a selection. Typed digits would then be inserted into the proposed code instead of replacing
    // it.
    for (const bool clique : {false, true}) {
        SCOPED_TRACE(clique ? "clique" : "tab");
        if (clique) QTest::mouseClick(f->edtCodProced, Qt::LeftButton, {}, f->edtCodProced->rect().center());
        else f->edtCodProced->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // In the second round the field still holds 0301100012 from the first, and entering it
        // must bring the proposal back.
        ASSERT_EQ(f->edtCodProced->text(), S("0301100039"));   // the nurse's only procedure, proposed
        // Real key events are needed here: setText would replace the content whatever the cursor
        // or selection.
        QTest::keyClicks(f->edtCodProced, S("0301100012"));
        EXPECT_EQ(f->edtCodProced->text(), S("0301100012"));
        dialogs->clear();
        EXPECT_TRUE(f->edtCodProcedExit());
        EXPECT_FALSE(dialogs->wasShown(S("Esse procedimento é de registro consolidado ou está inativo.")));
        // Leaves the field, so that the next round enters it anew.
        f->edtCodCID->setFocus(Qt::OtherFocusReason);
    }
}
