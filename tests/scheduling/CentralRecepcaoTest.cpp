// Referral centre intake: priority per type, the duplicate question, the
// patient's address written back with the request.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UCentralRecepcao.h"
#include "UDateEdit.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Exercises the intake window, which records a new referral request and, in the same save, writes
// the address typed for the patient back to PACIENTES. Most tests open it with abre, fill it with
// preenche, press btnGravar and compare the dialogs and both tables; the last one loads a stored
// request and prints it. The seed data steers the branches: patient 1 has no address while patient
// 2 has one, and agreement 4 covers type 1 but not type 2.
class CentralRecepcaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Becomes the DATAENC of a saved request, so it has to be fixed.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // Answers queued with dialogs->answer have to be in place before the click that asks; a
        // question that ends up here fails the test.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_RUAS, NUME_PACIENTES) VALUES (2, 'BIA', 8, '5')"));
        db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (8, 'RUA XV')"));
        db.execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (4, 'SUS ESTADUAL')"));
        db.execute(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)"));
        db.execute(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (2, 'ORTOPEDIA', 0)"));
        // The only pair of agreement and type on file. Type 2 exists, yet is refused under
        // agreement 4 because it has no row here.
        db.execute(QStringLiteral("INSERT INTO CENTRALTIPOXCONVENIOS (CODCONVENIOS, CODTIPO, DATA) VALUES (4, 1, '2024-01-01')"));
    }
    void TearDown() override
    {
        // Destroys the window before the base fixture goes, as it still holds open datasets.
        form.reset();
        ShellTest::TearDown();
    }
    // The window opens ready for a new request, so a test can type at once. form keeps ownership
    // of the returned pointer.
    TfrmCentralRecepcao* abre()
    {
        auto* f = new TfrmCentralRecepcao;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Changes the text as a user would but stays in the field; lookups wait for the focus to move
    // on.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // Patient, professional by name, agreement and type, as a clerk types them.
    void preenche(TfrmCentralRecepcao* f, const QString& pac, const QString& tipo)
    {
        digita(f->dbedtCodPac, pac);
        // Leaving the patient code loads the patient's data, which the address test below relies
        // on.
        f->dbedtMae->setFocus(Qt::TabFocusReason);
        // Patient 1 has no street and gets 8 and number 100; patient 2 already shows street 8,
        // number 5, and is left as stored.
        if (f->dbedtCodLograd->text().isEmpty()) {
            digita(f->dbedtCodLograd, QStringLiteral("8"));
            digita(f->dbedtNumero, QStringLiteral("100"));
        }
        f->edtNomeMed->setFocus(Qt::TabFocusReason);
        digita(f->edtNomeMed, QStringLiteral("DR FORA"));
        // The agreement goes in before the type, because whether a type is accepted depends on it.
        digita(f->dbedtCodConv, QStringLiteral("4"));
        digita(f->dbedtCodTipo, tipo);
        // Leaves the type field so that its name, or an empty one for a refused type, is settled
        // before the caller looks.
        f->cbxClassifRisco->setFocus(Qt::TabFocusReason);
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralRecepcaoTest, FirstRequestOfATypeGetsOrderOneLaterOnesTheLargestPlusOneAndTheAddressIsWrittenBack)
{
    auto* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    preenche(f, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(f->edtNomeLograd->text(), QStringLiteral("RUA XV"));
    EXPECT_EQ(f->edtNomeTipo->text(), QStringLiteral("CARDIOLOGIA"));
    f->btnGravar->click();
    // A plain save is silent here, so an empty list of dialogs means success.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->lastText().toStdString();
    // Order 1, as the type had no request yet, then STATUS 1 for waiting, the typed professional
    // and the session date.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ORDEM || '-' || STATUS || '-' || NOMESOL || '-' || DATAENC FROM CENTRALAGENDA WHERE COD = 1"))
                  .toString(),
              QStringLiteral("1-1-DR FORA-2024-02-15"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODI_RUAS || '/' || NUME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(),
              QStringLiteral("8/100"));

    // The type's requests were all marked: the next one still follows the largest.
    db.execute(QStringLiteral("UPDATE CENTRALAGENDA SET STATUS = 2, ORDEM = 7"));
    // The same window is used again without reopening: after a save it takes the next request.
    preenche(f, QStringLiteral("2"), QStringLiteral("1"));
    f->btnGravar->click();
    // 7 + 1 = 8, although the request holding 7 is no longer waiting. Counting waiting requests
    // only would have given 1.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ORDEM FROM CENTRALAGENDA WHERE PAC = 2")).toInt(), 8);
}

TEST_F(CentralRecepcaoTest, ATypeTheAgreementDoesNotCoverIsRefused)
{
    auto* f = abre();
    preenche(f, QStringLiteral("2"), QStringLiteral("2"));
    // The refused code is already visible as an empty name; the save then turns that into the
    // message.
    EXPECT_TRUE(f->edtNomeTipo->text().isEmpty());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tipo de exame/consulta inválido"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA")), 0);
}

TEST_F(CentralRecepcaoTest, ASecondRequestOfThePatientForTheTypeIsAskedAboutEvenWithAnUnnamedStatus)
{
    // STATUS 9 has no name in the window, and the question must still come up. Order 3 is the base
    // for the order checked at the end.
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATA, STATUS, ORDEM) VALUES (50, 2, 1, '2024-02-01', 9, 3)"));
    auto* f = abre();
    preenche(f, QStringLiteral("2"), QStringLiteral("1"));
    dialogs->answer(mbNo);
    f->btnGravar->click();
    // The brackets stay empty for the unnamed status; with STATUS 2 further down they hold
    // "Marcada".
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Este paciente já solicitou este exame em 01/02/2024\nNo código 50 (). Confirma inclusão desta solicitação ?"));
    // After the answer No only the seeded request 50 is there.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA")), 1);

    db.execute(QStringLiteral("UPDATE CENTRALAGENDA SET STATUS = 2"));
    // Cancelling discards the declined request and leaves the dataset inserting a new one, so
    // preenche can start over.
    f->btnCancelar->click();
    EXPECT_EQ(f->cdsRecepcao->State(), TDataSetState::dsInsert);
    preenche(f, QStringLiteral("2"), QStringLiteral("1"));
    dialogs->answer(mbYes);
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("No código 50 (Marcada)")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA")), 2);
    // Answering Yes adds the request behind the existing one: 3 + 1 = 4.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ORDEM FROM CENTRALAGENDA WHERE COD <> 50")).toInt(), 4);
}

TEST_F(CentralRecepcaoTest, AFailureOnThePatientUpdateLeavesNoRequest)
{
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE 'falha injetada'"));
    // Only updates of PACIENTES fail, so the request itself could be inserted. The test demands
    // that both writes stand or fall together.
    db.execute(QStringLiteral("CREATE TRIGGER TR_TESTE FOR PACIENTES BEFORE UPDATE AS BEGIN EXCEPTION EX_TESTE; END"));
    auto* f = abre();
    preenche(f, QStringLiteral("1"), QStringLiteral("1"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha injetada"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALAGENDA")), 0);
    // The address typed by preenche, street 8, did not reach patient 1 either.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE CODI_RUAS = 8 AND CODI_PACIENTES = 1")), 0);
}

TEST_F(CentralRecepcaoTest, ThePrintShowsTheReferralDocumentOfTheRequestShownOnItsSmallPage)
{
    db.execute(QStringLiteral("UPDATE PACIENTES SET NMAE_PACIENTES = 'MAE BIA', FONE_PACIENTES = '4433221100', COMP_PACIENTES = 'CASA 2' WHERE CODI_PACIENTES = 2"));
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (77, 'CIDADE SEDE')"));
    db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (88, 'RUA DAS FLORES')"));
    db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME, LOGRAD, NUM, COMPL, MUNICIPIO) VALUES (7, 'HOSPITAL A', 88, '120', 'FUNDOS', 77)"));
    // A marked request with every printed field filled in, so that each value can be searched for
    // in the document.
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, DATAENC, STATUS, ORDEM, LOCAL, DATACONSULTA, "
                              "HORACONSULTA, NUMAGEND, MEDICOAT, SEQUENCIA, SALA, NOMESOL) VALUES (50, 2, 1, 4, '2024-02-10', '2024-02-10', 2, 1, "
                              "7, '2024-03-01', '08:30', 'N-55', 'DR ATENDE', 'S3', 'SALA 4', 'DR FORA')"));
    RecordingReportOutput saida;
    auto* f = abre();
    f->btnImprimir->click();   // an untouched new request: nothing to print
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    EXPECT_TRUE(saida.previewed.empty());

    digita(f->dbedtCodigo, QStringLiteral("50"));
    // Leaving the code field is what loads request 50 in place of the new one.
    f->dbedtData->setFocus(Qt::TabFocusReason);
    // Fatal, because printing another request would make the checks below meaningless.
    ASSERT_EQ(f->cdsRecepcao->FieldByName(QStringLiteral("COD"))->AsInteger(), 50);
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    const auto& doc = saida.previewed.back();
    EXPECT_EQ(doc->pageSize(), QSizeF(147, 210));
    const QString t = doc->text().simplified();
    // Addresses are expected as street, number and complement in one text: RUA XV, 5 and CASA 2
    // come out as "RUA XV, 5 CASA 2". The place's address follows the same pattern.
    for (const QString& parte :
         {QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"), QStringLiteral("Documento de Referência e Contra Referência"),
          QStringLiteral("Paciente: | BIA"), QStringLiteral("RUA XV, 5 CASA 2"), QStringLiteral("MAE BIA"), QStringLiteral("4433221100"),
          QStringLiteral("Investigação e Diagnóstico:"), QStringLiteral("CARDIOLOGIA"), QStringLiteral("01/03/2024"), QStringLiteral("08:30"),
          QStringLiteral("N-55"), QStringLiteral("DR ATENDE"), QStringLiteral("S3"), QStringLiteral("SALA 4"), QStringLiteral("HOSPITAL A"),
          QStringLiteral("RUA DAS FLORES, 120 FUNDOS"), QStringLiteral("CIDADE SEDE"), QStringLiteral("Contra-Referência")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
}
