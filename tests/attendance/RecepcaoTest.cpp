// The reception window: a new FAA saved whole, the refusals of the patient
// entry and of the save, changes of a saved FAA, the delete mode and the
// callers that drive the window from outside.
#include "RecepcaoFixture.h"

#include "Abort.h"
#include "ULogar.h"
#include "UFuncaoLocal.h"
#include "UPaciente_Retorno.h"
#include "ufrmMultiSelect.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Recepcao;

namespace {

class RecepcaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        dmConexao->LogAtivo = true;
        cria(db);
    }
    void TearDown() override
    {
        form.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmRecepcao*>(w)) delete w;
        TfrmRecepcao::AoExibirExclusao = nullptr;
        TfrmMultiSelect::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    TfrmRecepcao* abre()
    {
        form = std::make_unique<TfrmRecepcao>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return form.get();
    }
    // A saved FAA of patient pac dated dias days back, doctor 20 with one procedure.
    qint64 faaGravada(int pac, int dias = 0, const char* motivo = "DOR")
    {
        const qint64 cod = db.selectValue(S("SELECT GEN_ID(GEN_ATENDNOVO, 1) FROM RDB$DATABASE")).toLongLong();
        const QDate data = QDate::currentDate().addDays(-dias);
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, MED_CBO, COMP, CARATER_COD) "
                     "VALUES (?, ?, ?, '0900', 1, 1, ?, 20, '225125', ?, 1)"),
                   {cod, pac, data, S(motivo), data.toString(S("yyyyMM")).toInt()});
        db.execute(S("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC) VALUES (?, '0301010064', '225125', 20)"),
                   {cod});
        return cod;
    }
    int conta(const char* sql, const QVariantList& p = {}) { return db.selectValue(S(sql), p).toInt(); }
    QStringList auditorias()
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        QStringList r;
        for (const auto& l : log.select(S("SELECT CHAVE FROM LOGAR WHERE TABELA = 'AtendNovo' ORDER BY 1"))) r << l[0].toString();
        return r;
    }
    QString mostrado() { return dialogs->texts().join(QLatin1Char('|')); }
    std::unique_ptr<TfrmRecepcao> form;
};

} // namespace

TEST_F(RecepcaoTest, NewFaaShowsTheNextNumberAndIsSavedWholeUnderTheNumberDrawn)
{
    db.execute(S("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH 41"));
    TfrmRecepcao* f = abre();
    ASSERT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("42"));
    EXPECT_EQ(f->cdsAtendNovo->Value(S("DATA")).toDate(), QDate::currentDate());
    EXPECT_EQ(f->cdsAtendNovo->Value(S("COD_LOCAL_ATEND")).toInt(), 1);
    preenche(f, S("10"));
    EXPECT_EQ(f->dbedtNomePac->text(), S("MARIA DA SILVA"));
    EXPECT_EQ(f->edtSexo->text(), S("FEMININO"));
    EXPECT_EQ(f->edtNomeMed->text(), S("DR JOSE"));
    // The doctor's procedures: the default tick, the other unticked.
    ASSERT_EQ(f->cdsProcMed->RecordCount(), 2);
    f->cdsProcMed->First();
    EXPECT_EQ(f->cdsProcMed->Value(S("MARCA")).toString(), S("S"));
    // One conduct item.
    f->cdsCondutaAtend->Append();
    f->cdsCondutaAtend->SetValue(S("COD_ATEND"), f->cdsAtendNovo->Value(S("COD")));
    f->cdsCondutaAtend->SetValue(S("COD_CONDUTA_ATEND"), 1);
    f->cdsCondutaAtend->Post();
    // Another workstation saves first and takes 42.
    db.execute(S("SELECT GEN_ID(GEN_ATENDNOVO, 1) FROM RDB$DATABASE"));
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    const auto a = db.select(S("SELECT COD, PAC, MOT, MED, MED_CBO, COMP, CARATER_COD, UNID, USU, PLANTAO FROM ATENDNOVO"));
    EXPECT_EQ(a[0][0].toLongLong(), 43);
    EXPECT_EQ(a[0][1].toLongLong(), 10);
    EXPECT_EQ(a[0][2].toString(), S("FEBRE ALTA"));
    EXPECT_EQ(a[0][3].toLongLong(), 20);
    EXPECT_EQ(a[0][4].toString(), S("225125"));
    EXPECT_EQ(a[0][5].toInt(), QDate::currentDate().toString(S("yyyyMM")).toInt());
    EXPECT_EQ(a[0][6].toInt(), 1);
    EXPECT_EQ(a[0][7].toInt(), 1);
    EXPECT_EQ(a[0][8].toInt(), 1);
    EXPECT_FALSE(a[0][9].toString().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = 43"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 43 AND FUNC = 20 AND CODPROCED = '0301010064'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOTIVOS WHERE DESCR = 'FEBRE ALTA'"), 1);
    EXPECT_EQ(auditorias(), QStringList{S("43 - ") + QDate::currentDate().toString(S("dd/MM/yyyy"))});
    // A new FAA follows the save.
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("44"));
    EXPECT_TRUE(f->dbedtCodPac->text().isEmpty());
}

TEST_F(RecepcaoTest, OpensByNameAndAnswersThePatientRegistersHandBack)
{
    // The menu and the shell open it by its name.
    TFuncaoConfig::AbreForm(S("frmRecepcao"), 0, 0, 0);
    auto* f = qobject_cast<TfrmRecepcao*>(TFuncaoConfig::LocalizaForm(S("frmRecepcao")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    // The patient register hands a saved patient back to it.
    TRet_Pac::RetornaPaciente(TRet_Pac::OrigemRecepcao, S("13"));
    EXPECT_EQ(f->cdsAtendNovo->Value(S("PAC")).toLongLong(), 13);
    EXPECT_EQ(f->dbedtNomePac->text(), S("JOAO SOUZA"));
    EXPECT_EQ(f->edtSexo->text(), S("MASCULINO"));
    EXPECT_EQ(dmConexao->ChaveHistorico, S("FAA-13"));
    f->cdsAtendNovo->Cancel();
    delete f;
}

TEST_F(RecepcaoTest, PatientEntryRefusesUnknownDeceasedAndInactivePatients)
{
    TfrmRecepcao* f = abre();
    const struct {
        const char* pac;
        const char* texto;
    } casos[] = {{"99", "Paciente não cadastrado"},
                 {"11", "Paciente é falecido, impossivel fazer a recepção."},
                 {"12", "Paciente inativo, impossivel fazer a recepção."}};
    for (const auto& c : casos) {
        dialogs->clear();
        digita(f->dbedtCodPac, S(c.pac));
        try {
            f->dbedtCodPacExit();
        } catch (const EAbort&) {
            // An inactive patient also ends the caller's operation.
            EXPECT_STREQ(c.pac, "12");
        }
        EXPECT_EQ(dialogs->lastText(), S(c.texto)) << c.pac;
    }
    // An earlier attendance today is reported, with Repet_Consulta 0.
    faaGravada(10);
    dialogs->clear();
    digita(f->dbedtCodPac, S("10"));
    f->dbedtCodPacExit();
    EXPECT_EQ(mostrado().toStdString(), "O paciente já efetuou uma consulta hoje.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1);
}

TEST_F(RecepcaoTest, SaveRefusalsShowTheirTextAndWriteNothing)
{
    TfrmRecepcao* f = abre();
    // No character.
    digita(f->dbedtCodPac, S("13"));
    f->dbedtCodPacExit();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(mostrado(), S("Informar o caráter de atendimento."));
    // A required reason left empty.
    parametro(db, S("Recepcao_Motivo"), S("S"));
    preenche(f, S("13"), QString());
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(mostrado(), S("O Motivo de Atendimento é obrigatório na Recepção"));
    // Four days ahead.
    f->dbmemMotivo->setPlainText(S("DOR"));
    f->cdsAtendNovo->SetValue(S("DATA"), QDate::currentDate().addDays(4));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(mostrado(), S("Data não pode ser maior que data atual."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOTIVOS"), 0);
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    // Three days ahead is accepted; a reason not required is saved as a blank.
    parametro(db, S("Recepcao_Motivo"), S("N"));
    f->cdsAtendNovo->SetValue(S("DATA"), QDate::currentDate().addDays(3));
    f->dbmemMotivo->setPlainText(QString());
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO")).toString(), S(" "));
}

TEST_F(RecepcaoTest, ChangesOfASavedFaaFollowThePermissionAndTheClosedCompetence)
{
    const qint64 cod = faaGravada(10);
    TfrmRecepcao* f = abre();
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
    // Without permission to change a saved FAA.
    parametro(db, S("Altera_FAA_Gravada"), S("N"));
    f->dbmemMotivo->setPlainText(S("OUTRO MOTIVO"));
    escolhe(f->cboxCarater, S("ELETIVO"));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Usuário sem permissão para alterar FAA"))) << mostrado().toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO WHERE COD = ?"), {cod}).toString(), S("DOR"));
    // With permission, but the competence of the unit is closed.
    parametro(db, S("Altera_FAA_Gravada"), S("S"));
    db.execute(S("INSERT INTO BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) VALUES (1, '0301010064', ?, 1, 3)"),
               {QDate::currentDate().toString(S("yyyyMM")).toInt()});
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
    f->dbmemMotivo->setPlainText(S("OUTRO MOTIVO"));
    escolhe(f->cboxCarater, S("ELETIVO"));
    dialogs->clear();
    ASSERT_TRUE(f->SalvaPendencias(false));
    EXPECT_EQ(mostrado(), S("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO WHERE COD = ?"), {cod}).toString(), S("DOR"));
    EXPECT_EQ(f->cdsAtendNovo->Value(S("MOT")).toString(), S("DOR"));
    EXPECT_EQ(f->cdsAtendNovo->ChangeCount(), 0);
    // Open again, the change is written and audited under the FAA's key.
    db.execute(S("DELETE FROM BPANOVO"));
    f->dbmemMotivo->setPlainText(S("OUTRO MOTIVO"));
    dialogs->clear();
    ASSERT_TRUE(f->SalvaPendencias(false)) << mostrado().toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT MOT FROM ATENDNOVO WHERE COD = ?"), {cod}).toString(), S("OUTRO MOTIVO"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ?", {cod}), 1);
}

TEST_F(RecepcaoTest, ReplacingTheDoctorOfASavedFaaDropsHisProceduresOnlyWhenSaved)
{
    parametro(db, S("Altera_FAA_Gravada"), S("S"));
    const qint64 cod = faaGravada(13);
    TfrmRecepcao* f = abre();
    for (bool grava : {false, true}) {
        f->cdsAtendNovo->Cancel();
        ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), cod));
        digita(f->dbedtCodMed, S("22"));
        dialogs->clear();
        dialogs->answer(mbYes);
        f->dbedtCodMedExit();
        EXPECT_TRUE(dialogs->wasShown(S("Ao editar, os procedimentos do Profissional anterior serão excluídos. "
                                        "Deseja continuar?")))
            << mostrado().toStdString();
        // Nothing is deleted at the question.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 20", {cod}), 1);
        if (!grava) {
            f->btnCancelarClick();
            EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 20", {cod}), 1);
            continue;
        }
        escolhe(f->cboxCarater, S("ELETIVO"));
        dialogs->clear();
        f->btnGravarClick();
        EXPECT_EQ(db.selectValue(S("SELECT MED FROM ATENDNOVO WHERE COD = ?"), {cod}).toLongLong(), 22)
            << mostrado().toStdString();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 20", {cod}), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ? AND FUNC = 22 AND CODPROCED = '0301010072'",
                        {cod}),
                  1);
    }
}

TEST_F(RecepcaoTest, DeletionRemovesTheFaaWithinTheDayLimit)
{
    const qint64 ontem = faaGravada(10, 1);
    const qint64 hoje = faaGravada(13);
    db.execute(S("INSERT INTO ATENDNOVO_CONDUTA_ATEND VALUES (?, 1)"), {hoje});
    TfrmRecepcao* f = abre();
    // FAA_Exclui stored as 0 reads as 1: yesterday's FAA stays.
    parametro(db, S("FAA_Exclui"), S(""), 0);
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), ontem));
    dialogs->clear();
    f->btnExcluir->click();
    EXPECT_EQ(mostrado(), S("A recepção só pode ser excluída até [1] dias após ter sido feita"));
    f->cdsAtendNovo->Cancel();
    ASSERT_TRUE(f->cdsAtendNovo->Locate(S("COD"), hoje));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {hoje}), 0) << mostrado().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ?", {hoje}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = ?", {hoje}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {ontem}), 1);
    // A new FAA follows.
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    f->cdsAtendNovo->Cancel();
    EXPECT_FALSE(f->cdsAtendNovo->Locate(S("COD"), hoje));
}

TEST_F(RecepcaoTest, DeleteModeRunsInsideTheCallersTransaction)
{
    const qint64 cod = faaGravada(10);
    // An FAA outside the list is not found and nothing is shown.
    EXPECT_FALSE(TfrmRecepcao::ExcluiFAA(cod + 100, nullptr));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The day agenda's transaction: No, then "Cancelar" returns false.
    {
        auto tr = dmConexao->SQLConexao.startTransaction();
        tr->execute(S("UPDATE PACIENTES SET MATRIC = 'X' WHERE CODI_PACIENTES = 10"));
        dialogs->answer(mbNo);
        bool janelaAberta = false;
        TfrmRecepcao::AoExibirExclusao = [&](TfrmRecepcao& f) {
            janelaAberta = f.isVisible();
            EXPECT_EQ(f.btnFechar->text(), S("Cancelar"));
            EXPECT_FALSE(f.btnGravar->isVisibleTo(&f));
            f.btnFechar->click();
        };
        EXPECT_FALSE(TfrmRecepcao::ExcluiFAA(cod, nullptr, tr.get()));
        EXPECT_TRUE(janelaAberta);
        tr->rollback();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {cod}), 1);
    EXPECT_EQ(db.selectValue(S("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 10")).toString(), S("55"));
    // Yes: deleted inside the caller's transaction, which the caller commits.
    TfrmRecepcao::AoExibirExclusao = [](TfrmRecepcao& f) { f.btnFechar->click(); };
    {
        auto tr = dmConexao->SQLConexao.startTransaction();
        dialogs->answer(mbYes);
        EXPECT_TRUE(TfrmRecepcao::ExcluiFAA(cod, nullptr, tr.get())) << mostrado().toStdString();
        EXPECT_TRUE(tr->isActive());
        tr->commit();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = ?", {cod}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = ?", {cod}), 0);
}

// The day agenda: single-FAA mode, a new FAA filled from the booking, its
// own save action that closes the window.
TEST_F(RecepcaoTest, TheDayAgendaFillsANewFaaAndSavesItWithItsOwnAction)
{
    TfrmRecepcao f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.ModoUnicaFAA = true;
    f.CodFAAExclusao = 0;
    f.show();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.cdsAtendNovo->IsEmpty());
    f.NovaFAA();
    f.cdsAtendNovo->SetValue(S("PAC"), 10);
    f.cdsAtendNovo->SetValue(S("DATA"), QDate::currentDate());
    f.cdsAtendNovo->SetValue(S("MED"), 20);
    f.cdsAtendNovo->SetValue(S("HORA"), S("1015"));
    f.cdsAtendNovo->SetValue(S("UNID"), 1);
    f.cdsAtendNovo->SetValue(S("MOT"), S("RETORNO AGENDADO"));
    f.cdsAtendNovo->SetValue(S("AGENDA"), 77);
    f.dbedtCodUnidExit();
    f.dbedtCodMedExit();
    QMetaObject::invokeMethod(&f, "dbedtCodPacExit", Qt::DirectConnection);
    escolhe(f.cboxCarater, S("ELETIVO"));
    bool fechou = false;
    f.AcaoGravar = [&] {
        if (!f.SalvaPendencias(false) || !f.Gravou) return;
        fechou = true;
        f.ResultadoModal = 1;
        f.close();
    };
    dialogs->clear();
    f.btnGravar->click();
    EXPECT_TRUE(fechou) << mostrado().toStdString();
    EXPECT_FALSE(f.isVisible());
    const auto a = db.select(S("SELECT PAC, AGENDA, HORA, MED, MOT FROM ATENDNOVO"));
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0], (QVariantList{10, 77, S("1015"), 20, S("RETORNO AGENDADO")}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE FUNC = 20"), 1);
}

TEST_F(RecepcaoTest, TheShellPositionsTheWindowOnAnFaaByItsNumber)
{
    const qint64 cod = faaGravada(13);
    TFuncaoConfig::AbreForm(S("frmRecepcao"), 0, 0, 0);
    auto* f = qobject_cast<TfrmRecepcao*>(TFuncaoConfig::LocalizaForm(S("frmRecepcao")));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    TFuncaoLocal::AbreRecepcao(QString::number(cod));
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsBrowse) << mostrado().toStdString();
    EXPECT_EQ(f->cdsAtendNovo->Value(S("COD")).toLongLong(), cod);
    EXPECT_EQ(f->dbedtNomePac->text(), S("JOAO SOUZA"));
    // A number not in the list starts a new FAA.
    TFuncaoLocal::AbreRecepcao(QString::number(cod + 50));
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    delete f;
}

TEST_F(RecepcaoTest, PrimaryCareItemsAreAddedOnceAndTheSaveListsEveryFaultInOneBox)
{
    db.execute(S("UPDATE CONFIG SET INTEGRACAO_ESUS = 'S'"));
    parametro(db, S("Valida_info_FAA_ESUS"), S("S"));
    db.execute(S("INSERT INTO CONDUTA_ATENDIMENTO (COD, DESCRICAO) VALUES (1, 'RETORNO AGENDADO')"));
    db.execute(S("INSERT INTO CONDUTA_ATENDIMENTO (COD, DESCRICAO) VALUES (2, 'ALTA DO EPISODIO')"));
    db.execute(S("INSERT INTO CONDICAO_AVALIADA (COD, CODIGO_CIAP, DESCRICAO, LISTA_PRINCIPAL) VALUES (50, 'A01', 'DOR', 'N')"));
    TfrmRecepcao* f = abre();
    EXPECT_TRUE(f->gbxEsus->isVisibleTo(f));
    preenche(f, S("10"));
    // Every conduct marked, twice: each is listed once.
    TfrmMultiSelect::AoExibir = [](TfrmMultiSelect& m) {
        m.sbtnMarcarTodosClick();
        m.btnOKClick();
    };
    f->sbtnAddCondutaAtend->click();
    f->sbtnAddCondutaAtend->click();
    TfrmMultiSelect::AoExibir = nullptr;
    EXPECT_EQ(f->cdsCondutaAtend->RecordCount(), 2);
    // No primary-care type and no assessed condition: one box with both.
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(dialogs->shown.size(), 1) << mostrado().toStdString();
    EXPECT_EQ(dialogs->shown[0].caption, S("Validação"));
    const QString texto = dialogs->shown[0].text;
    EXPECT_TRUE(texto.startsWith(S("Validações Atendimento de Atenção Básica: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S(" - Informar o Tipo de Atendimento "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S(" - Informar a Condição Avaliada "))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(S("Local de Atendimento"))) << texto.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 0);
    // With a type and a CIAP2 condition it is saved with both conducts.
    f->cdsAtendNovo->SetValue(S("COD_TIPO_ATEND_AB"), 2);
    f->cdsAtendNovo->SetValue(S("CIAP2_01"), 50);
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND c JOIN ATENDNOVO a ON a.COD = c.COD_ATEND"), 2);
}
