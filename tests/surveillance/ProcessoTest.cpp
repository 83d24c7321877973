// Sanitary process register: numbering by the generator at posting time,
// typed numbers out of sequence, the status rule, numbers taken by another
// workstation meanwhile, the hand-over from the establishment register and
// the visits attached to a process.
#include "TestDb.h"

#include "Abort.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstabelecimento.h"
#include "UFuncaoConfig.h"
#include "UProcesso.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Fixture with one establishment (3) and one process status. The year is taken from the session's
// date, so the expected numbers do not depend on a fixed year.
class ProcessoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')"));
        // NFANTASIA ends in a blank here; the windows are expected to show "PAO BOM  -  PADARIA
        // LTDA", with two blanks on either side of the dash.
        db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM ', 1, 'S')"));
        // The type's code is looked up by name. If STATUS_PROCESSO did not exist, this statement
        // would insert nothing and raise no error, and the status list would lack this entry.
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, ORDEM, USUARIO_COD) "
                                  "SELECT 1, 'EM ANDAMENTO', COD, 'S', 1, 1 FROM TAB_TIPO WHERE NOME = 'STATUS_PROCESSO'"));
        // Read after startModules, since the session's date comes from a module.
        ano = dmGeral->DataSessao.year();
    }
    void TearDown() override
    {
        // The window is destroyed while the base fixture's environment is still up. Some tests
        // have already emptied the pointer or never filled it, which makes no difference here.
        form.reset();
        ShellTest::TearDown();
    }
    // Opens the window as the fixture's own; the pointer returned is valid until the next call or
    // until form is reset.
    TfrmProcesso* abre()
    {
        form = std::make_unique<TfrmProcesso>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Fills in what a new process needs to be saved: establishment and status. Changing the values
    // from code does not go through the user's path, so both handlers are called explicitly, each
    // after its value is in place.
    void preenche(TfrmProcesso* f)
    {
        digita(f->dbedtEstab, QStringLiteral("3"));
        f->dbedtEstabExit();
        f->cbStatus->setCurrentIndex(0);
        f->cbStatusChange();
    }
    // Lists the processes as year/number in ascending order. The inner query does the sorting,
    // because LIST joins rows in the order in which it receives them.
    QString processos()
    {
        return db.selectValue(QStringLiteral("SELECT LIST(ANO || '/' || NUMERO, ',') FROM (SELECT ANO, NUMERO FROM VSPROCESSO ORDER BY ANO, NUMERO)"))
            .toString();
    }
    int ano = 0;
    std::unique_ptr<TfrmProcesso> form;
};

} // namespace

TEST_F(ProcessoTest, ANewProcessTakesTheGeneratorsValueAtPostingTime)
{
    TfrmProcesso* f = abre();
    EXPECT_EQ(f->edtAno->text(), QString::number(ano));
    // Showing the forecast does not use the number up: the next call on the generator, made below,
    // still obtains 1.
    EXPECT_EQ(f->edtNumero->text(), QStringLiteral("1"));   // the forecast
    preenche(f);
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM  -  PADARIA LTDA"));
    // This takes 1 after the forecast was shown. The save therefore stores 2 instead of the
    // displayed 1, and the following forecast is 3.
    db.nextGeneratorValue(QStringLiteral("GEN_VSPROCESSO"));   // another workstation numbered one
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(processos(), QStringLiteral("%1/2").arg(ano));
    // The process records the session's user, set as "1" in SetUp.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USUARIO_COD FROM VSPROCESSO")).toInt(), 1);
    EXPECT_EQ(f->edtNumero->text(), QStringLiteral("3"));   // the next new one
    // Left without a status: discarded without a word.
    digita(f->dbedtEstab, QStringLiteral("3"));
    // A new record with an establishment but no status is dropped without a message or a row. A
    // stored process edited without a status is treated differently: it is refused with a message,
    // as the next test shows.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(processos(), QStringLiteral("%1/2").arg(ano));
}

TEST_F(ProcessoTest, TypedYearAndNumber)
{
    // Seeded without a status, so that it can be displayed but not saved again until one is given.
    db.execute(QStringLiteral("INSERT INTO VSPROCESSO (ANO, NUMERO, ESTAB_COD, OBSV) VALUES (?, 7, 3, 'DENUNCIA')"), {ano - 1});
    TfrmProcesso* f = abre();
    // A stored one is shown.
    f->edtAno->setText(QString::number(ano - 1));
    // A process is identified by year and number together, so both boxes are filled before the
    // exit handler searches.
    f->edtNumero->setText(QStringLiteral("7"));
    f->edtNumeroExit();
    EXPECT_EQ(f->dbedtObsv->text(), QStringLiteral("DENUNCIA"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // Editing it without a status is refused.
    digita(f->dbedtObsv, QStringLiteral("DENUNCIA APURADA"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o Status."));
    // Drops the refused edit, so that the next lookup does not start with a pending change.
    f->btnCancelar->click();
    dialogs->clear();
    // An unknown one, answered No: nothing; Yes: exactly that process, the generator untouched.
    for (int resposta : {int(mbNo), int(mbYes)}) {
        f->edtAno->setText(QString::number(ano));
        f->edtNumero->setText(QStringLiteral("500"));
        dialogs->answer(resposta);
        f->edtNumeroExit();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Gerar processo fora da sequência ?"));
    }
    preenche(f);
    f->btnGravar->click();
    // Last year's process 7 sorts first, and the new one has exactly the typed number 500.
    EXPECT_EQ(processos(), QStringLiteral("%1/7,%2/500").arg(ano - 1).arg(ano));
    // GEN_ID with a step of 0 reads the generator without advancing it. Zero means that neither
    // the forecast nor the typed number consumed a value.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_VSPROCESSO, 0) FROM RDB$DATABASE")).toInt(), 0);
    // The year out of the range only warns.
    dialogs->clear();
    // Two years ahead is outside the accepted range. The comparison with a list of one text also
    // checks that no second dialog followed.
    f->edtAno->setText(QString::number(ano + 2));
    f->edtAnoExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("ANO fora do intervalo")});
}

TEST_F(ProcessoTest, NumbersTakenByAnotherWorkstationMeanwhile)
{
    TfrmProcesso* f = abre();
    // A typed number saved meanwhile elsewhere: refused, still on screen.
    f->edtAno->setText(QString::number(ano));
    f->edtNumero->setText(QStringLiteral("40"));
    // Number 40 is still free when the window checks it, so the question about the sequence is
    // asked and needs its answer queued.
    dialogs->answer(mbYes);
    f->edtNumeroExit();
    preenche(f);
    // The direct insert comes after the window's check, so the clash can be discovered only when
    // saving.
    db.execute(QStringLiteral("INSERT INTO VSPROCESSO (ANO, NUMERO, ESTAB_COD) VALUES (?, 40, 3)"), {ano});
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O processo 40/%1 já foi gravado por outro usuário.").arg(ano));
    // The typed number is not replaced by another, and the pending record is kept, so the user can
    // still change or cancel it.
    EXPECT_EQ(f->cdsProcesso->ChangeCount(), 1);   // still pending
    EXPECT_EQ(f->edtNumero->text(), QStringLiteral("40"));
    f->btnCancelar->click();
    // The generator's number typed elsewhere out of sequence: the next one, told.
    db.execute(QStringLiteral("INSERT INTO VSPROCESSO (ANO, NUMERO, ESTAB_COD) VALUES (?, 1, 3)"), {ano});
    // The window now holds a new record with an automatic number. The generator yields 1, which
    // the insert above has taken, so the save goes on to 2. Unlike a typed number, an automatic
    // one may be replaced, provided the user is told.
    preenche(f);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 2"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(processos(), QStringLiteral("%1/1,%1/2,%1/40").arg(ano));
}

TEST_F(ProcessoTest, TheEstablishmentRegisterHandsItsEstablishmentOver)
{
    TfrmEstabelecimento estab;
    estab.FormStyle = TfrmCustomBase::fsNormal;
    estab.show();
    // Ends any edit the window opened with before moving to establishment 3, the record that is
    // handed over.
    estab.cdsEstab->Cancel();
    ASSERT_TRUE(estab.cdsEstab->Locate(QStringLiteral("COD"), 3));
    estab.btnIncluirProcesso->click();
    // The process window is created by the button's handler, so it has to be found by name. The
    // cast gives null if there is none or if it is of another class, and the test stops there with
    // the dialogs' texts.
    auto* p = qobject_cast<TfrmProcesso*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmProcesso")));
    ASSERT_NE(p, nullptr) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // The window arrives already inserting, with the establishment filled in; the status is the
    // one thing left to supply before saving.
    EXPECT_EQ(p->cdsProcesso->State(), TDataSetState::dsInsert);
    EXPECT_EQ(p->dbedtEstab->text(), QStringLiteral("3"));
    EXPECT_EQ(p->edtNomeEstab->text(), QStringLiteral("PAO BOM  -  PADARIA LTDA"));
    p->cbStatus->setCurrentIndex(0);
    p->cbStatusChange();
    p->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ESTAB_COD FROM VSPROCESSO")).toInt(), 3);
    // This window does not belong to the fixture's pointer, so the test deletes it itself, before
    // the establishment window goes out of scope.
    delete p;
}

TEST_F(ProcessoTest, VisitsOfAProcessAndOfAnEstablishment)
{
    // The visits' columns and marks, as their register makes them, once it is here.
    for (const char* sql : {"ALTER TABLE VSVISITA ADD ESTAB_COD INTEGER, ADD TIPO_COD INTEGER, ADD DATA DATE, ADD HORA TIME, "
                            "ADD DOCTO VARCHAR(15), ADD OBSV BLOB SUB_TYPE TEXT",
                            "CREATE TABLE VSVISITA2 (COD INTEGER, VISITA_COD BIGINT, TIPO VARCHAR(3))"}) {
        // A statement fails when its columns or table already exist, and that error is ignored so
        // the test runs on either schema. Each has its own try, so one failure does not skip the
        // other.
        try {
            db.execute(QLatin1String(sql));
        } catch (const DbError&) {
        }
    }
    db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (8, 'FISCAL ANA')"));
    // The status is referred to by its SEQ, not by the COD given in SetUp. The same value serves
    // as the visits' type and the process's status.
    const int tipo = db.selectValue(QStringLiteral("SELECT n.SEQ FROM TAB_NOME n JOIN TAB_TIPO t ON t.COD = n.TAB_TIPO_COD "
                                                   "WHERE t.NOME = 'STATUS_PROCESSO'")).toInt();
    // Visits 1 and 2 have inspector 8 and visit 3 has a null one; all three belong to
    // establishment 3 and are attached to process 9 below.
    for (int v : {1, 2, 3})
        db.execute(QStringLiteral("INSERT INTO VSVISITA (COD, FISCAL_COD, ESTAB_COD, TIPO_COD, OBSV) VALUES (?, ?, 3, ?, 'VISITA')"),
                   {v, v == 3 ? QVariant() : QVariant(8), tipo});
    db.execute(QStringLiteral("INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO) VALUES (1, 1, 'MUL')"));
    db.execute(QStringLiteral("INSERT INTO VSPROCESSO (ANO, NUMERO, ESTAB_COD, STATUS) VALUES (?, 9, 3, ?)"), {ano, tipo});
    for (int v : {1, 2, 3}) db.execute(QStringLiteral("INSERT INTO VSPROCESSO2 (ANO, NUMERO, VISITA_COD) VALUES (?, 9, ?)"), {ano, v});
    TfrmProcesso* f = abre();
    f->cdsProcesso->Cancel();
    ASSERT_TRUE(f->cdsProcesso->Locate(QStringLiteral("NUMERO"), 9));
    // Locate only moves the dataset; this call brings the status box and the visits into line with
    // the new record.
    f->AposMover();
    EXPECT_EQ(f->cbStatus->currentText(), QStringLiteral("EM ANDAMENTO"));
    // The visit without an inspector is not listed; the fine is marked.
    ASSERT_EQ(f->cdsVisitas->RecordCount(), 2);
    // The list stands on its first record, visit 1, the one given the 'MUL' mark above.
    EXPECT_EQ(f->cdsVisitas->FieldByName(QStringLiteral("MULTA"))->AsString(), QStringLiteral("S"));
    // The establishment lists the process once per attached visit of its own.
    form.reset();
    TfrmEstabelecimento e;
    e.FormStyle = TfrmCustomBase::fsNormal;
    e.show();
    e.cdsEstab->Cancel();
    ASSERT_TRUE(e.cdsEstab->Locate(QStringLiteral("COD"), 3));
    // Called after Locate so that the detail lists belong to establishment 3.
    e.CarregaDetalhes();
    // One process with three attached visits gives three rows. The visits list also has three,
    // including the one without an inspector that the process window leaves out.
    EXPECT_EQ(e.cdsProcessos->RecordCount(), 3);
    EXPECT_EQ(e.cdsVisitas->RecordCount(), 3);
}
