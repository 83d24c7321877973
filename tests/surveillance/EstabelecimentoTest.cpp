// Establishment register: the new record, the save rules and the one
// transaction of the establishment with its lists, contacts written back,
// the delete guards, the hand-overs, vehicles with their transport licences
// and the certificates.
#include "EstabelecimentoFixture.h"

#include "DataBinding.h"
#include "FakeReportGenerator.h"
#include "UFuncaoConfig.h"

#include <QTest>

namespace {

// The tests share the open form, the in-memory dialogs and the database. Rows put in through db go
// past the form's own rules, which lets a test set up states that the form would refuse or that
// another workstation would leave behind.
class EstabelecimentoTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below use the data modules, the dialogs
        // and db. A failed ASSERT here keeps the test body from running.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Given with its hyphen on purpose: the new record is expected to carry the digits only,
        // 85851000.
        dmConexao->PrefeituraCEP = QStringLiteral("85851-000");
        // A dialog that reaches this handler fails the test and puts the dialog's text in the
        // failure message.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        CadastrosDeEstabelecimento(db);
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture is taken down, so its destructor still
        // finds what the base set up.
        form.reset();
        ShellTest::TearDown();
    }
    TfrmEstabelecimento* abre()
    {
        // The returned pointer is not owned by the caller and lasts until the next abre() or
        // TearDown. On a second call the new form is built first and the old one destroyed
        // afterwards, so any pointer kept from the earlier call dangles.
        form = std::make_unique<TfrmEstabelecimento>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        // setText alone emits textChanged but not textEdited, which Qt keeps for typing by the
        // user. The signal is emitted by hand so that the slots listening for typed text run as
        // well.
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // The table name is joined into the SQL as it stands, so pass only literal table names.
    int conta(const char* tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
    // A saved establishment with the given end of activities.
    void estab(int cod, const char* razao, const char* dtfim = nullptr)
    {
        // Activity 1 and ATIVO 'S' are fixed. Without dtfim a null goes into DTFIM and the
        // establishment counts as still open; with it, the text must be an ISO date such as
        // 2025-01-10.
        db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, ATIP, ATIVO, DTFIM) VALUES (?, ?, 1, 'S', ?)"),
                   {cod, QLatin1String(razao), dtfim ? QVariant(QDate::fromString(QLatin1String(dtfim), Qt::ISODate)) : QVariant()});
    }
    // Owns the form under test. Tests work through the plain pointer that abre() returns.
    std::unique_ptr<TfrmEstabelecimento> form;
};

} // namespace

TEST_F(EstabelecimentoTest, OpensOnANewEstablishmentAndRefusesAnEndOfActivitiesAfterToday)
{
    // Code 7 is the highest one saved, so the new record below must propose 8.
    estab(7, "MERCADO");
    TfrmEstabelecimento* f = abre();
    EXPECT_EQ(f->cdsEstab->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("8"));
    EXPECT_EQ(f->cdsEstab->FieldByName(QStringLiteral("CEP"))->AsString(), QStringLiteral("85851000"));
    // The date comes from the session and not from the computer's clock, unlike the end of
    // activities, which is checked against today.
    EXPECT_EQ(f->cdsEstab->FieldByName(QStringLiteral("DTUR"))->Value().toDate(), dmGeral->DataSessao);
    EXPECT_TRUE(f->dbchkAtivo->isChecked());

    struct Caso {
        const char* razao;
        const char* atip;
        int diasFim;          // end of activities from today; 99: none
        const char* mensagem; // empty: saved
    };
    // The order matters. The three refused cases leave the same new record on screen for the next
    // one to overwrite, and the saved case comes last because it moves the form on to another
    // record.
    const Caso casos[] = {
        {"", "1", 99, "Digite a razão social do estabelecimento"},
        {"PADARIA PAO BOM", "", 99, "Estabelecimento sem ramo de atividade"},
        {"PADARIA PAO BOM", "1", 1, "Não é permitido data de fim das atividades superior a hoje."},
        {"PADARIA PAO BOM", "1", 0, ""},
    };
    // Taken once, so the dates typed and the date expected in the database rest on the same day.
    const QDate hoje = QDate::currentDate();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogs->clear();
        digita(f->dbedtRazao, QString::fromUtf8(c.razao));
        digita(f->dbedtAtip, QLatin1String(c.atip));
        // The value 99 types an empty date, 1 types tomorrow, which is refused, and 0 types today,
        // which is the last date accepted.
        digita(f->dbedtDtFim, c.diasFim == 99 ? QString() : hoje.addDays(c.diasFim).toString(QStringLiteral("dd/MM/yyyy")));
        f->btnGravar->click();
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            // The one row is MERCADO, inserted at the start; the refused record must not have
            // reached the table.
            EXPECT_EQ(conta("ESTAB"), 1);
            EXPECT_EQ(f->cdsEstab->State(), TDataSetState::dsInsert);   // still on screen
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
            EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DTFIM FROM ESTAB WHERE COD = 8")).toDate(), hoje);
            EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("9"));   // a new one started
        }
    }
}

// An end of activities in the past is enough to block the three buttons, although the row's ATIVO
// is still 'S'.
TEST_F(EstabelecimentoTest, ADeactivatedEstablishmentOpensNoVisitLicenceOrProcess)
{
    estab(1, "BAR FECHADO", "2025-01-10");
    TfrmEstabelecimento* f = abre();
    // The form opens on a record being inserted. Cancel drops it so that Locate can move to a
    // saved one; the other tests on saved establishments begin the same way.
    f->cdsEstab->Cancel();
    ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
    for (QPushButton* b : {f->btnIncluirVisita, f->btnEmitirAlvara, f->btnIncluirProcesso}) {
        SCOPED_TRACE(b->text().toStdString());
        dialogs->clear();
        b->click();
        // Exactly one message per button: the refusal must stop the action before anything else is
        // asked or shown.
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O estabelecimento está desativado.\rVerifique a data de fim das atividades."));
    }
    // The message alone would not prove the refusal, so this checks that no process window was
    // opened behind it.
    EXPECT_EQ(TFuncaoConfig::LocalizaForm(QStringLiteral("frmProcesso")), nullptr);
}

TEST_F(EstabelecimentoTest, TheEstablishmentAndEveryListGoInOneTransaction)
{
    TfrmEstabelecimento* f = abre();
    // Fills the record and puts one row in each of the five lists. All of it stays pending in the
    // form until the save.
    PreencheEstabelecimento(f, QStringLiteral("PADARIA CENTRAL"));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // The last certificate row is refused by the database.
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE_BOMBEIRO 'recusado'"));
    // ESTAB_PRAGA holds both kinds of certificate, 'P' for pest control and 'B' for the fire
    // brigade. Refusing only 'B' lets the other inserts go through first, so the zero counts below
    // show a real rollback and not a save that stopped at its first statement.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_BOMBEIRO FOR ESTAB_PRAGA BEFORE INSERT AS BEGIN "
                              "IF (NEW.TIPO = 'B') THEN EXCEPTION EX_TESTE_BOMBEIRO; END"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ocorreu um erro ao gravar registro. Contatar o suporte"));
    for (const char* t : {"ESTAB", "CONTATO", "ATISEC", "ESTAB_VEICULO", "ESTAB_PRAGA"}) EXPECT_EQ(conta(t), 0) << t;
    // After the failed save the form must still hold the record and the pending rows; otherwise
    // the second save would have nothing, or only a part, to write.
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("PADARIA CENTRAL"));
    for (TClientDataSet* ds : {f->cdsAtiSec, f->cdsContato, f->cdsVeiculo, f->cdsPraga, f->cdsBombeiro})
        EXPECT_EQ(ds->RecordCount(), 1) << ds->Name.toStdString();

    // Mended, saved again: everything, under the establishment's code.
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE_BOMBEIRO"));
    dialogs->clear();
    // The rows must still count as unsaved after the rollback. Had the first attempt marked them
    // as written, this save would skip them and the counts below would stay at 0.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(conta("ESTAB"), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONTATO WHERE ESTAB_COD = 1 AND DTCAD IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATISEC WHERE CODESTAB = 1 AND CODATI = 2")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ESTAB_VEICULO WHERE ESTAB_COD = 1 AND VEICULO_COD = 10")).toInt(), 1);
    // The inner query sorts before LIST joins the values, which gives the fixed text "B,P"
    // whatever the order of insertion.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(TIPO) FROM (SELECT TIPO FROM ESTAB_PRAGA WHERE ESTAB_COD = 1 ORDER BY TIPO)")).toString(),
              QStringLiteral("B,P"));
}

// Moving between the pages, by the keyboard or by clicking into each page's
// first box, asks nothing and keeps everything pending until the one
// "Gravar (F4)", which saves the establishment with every list.
TEST_F(EstabelecimentoTest, PageChangesKeepANewEstablishmentPendingUntilTheOneSave)
{
    TfrmEstabelecimento* f = abre();
    PreencheEstabelecimento(f, QStringLiteral("PADARIA CENTRAL"));
    dialogs->clear();
    // Two rounds, so that the change from the last page back to the first is covered too.
    for (int volta = 0; volta < 2; ++volta) {
        for (int i = 0; i < f->pgcEstab->count(); ++i) {
            f->pgcEstab->setCurrentIndex(i);
            // Events are processed after the page change and again after the focus change, so that
            // handlers queued by the one have run before the next step.
            QApplication::processEvents();
            // The widget that follows the page in the focus chain stands for its first box. Giving
            // it the focus also makes the box left behind run its leaving checks.
            if (QWidget* w = f->pgcEstab->currentWidget()->nextInFocusChain()) w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        // Ctrl+Tab and Ctrl+Shift+Tab are the tab widget's own keys for the next and the previous
        // page.
        QTest::keyClick(f->pgcEstab, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(f->pgcEstab, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Entering and leaving the empty vehicle box must not raise its invalid code message.
    f->edtCodVeiculo->setFocus();
    f->dbedtRazao->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // Nothing may be written by moving about; a count of 1 here would mean that a page change had
    // saved the record by itself.
    EXPECT_EQ(conta("ESTAB"), 0);
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("PADARIA CENTRAL"));
    for (TClientDataSet* ds : {f->cdsAtiSec, f->cdsContato, f->cdsVeiculo, f->cdsPraga, f->cdsBombeiro})
        EXPECT_EQ(ds->RecordCount(), 1) << ds->Name.toStdString();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(conta("ESTAB"), 1);
    for (const char* t : {"CONTATO", "ATISEC", "ESTAB_VEICULO"}) EXPECT_EQ(conta(t), 1) << t;
    // One pest control row and one fire brigade row share this table.
    EXPECT_EQ(conta("ESTAB_PRAGA"), 2);
}

TEST_F(EstabelecimentoTest, ACodeTakenMeanwhileMovesTheEstablishmentWithItsLists)
{
    TfrmEstabelecimento* f = abre();
    PreencheEstabelecimento(f, QStringLiteral("PADARIA NOVA"));
    // The form took code 1 when it opened on an empty table. This row takes the same code before
    // the save, as another workstation would.
    estab(1, "OUTRA ESTACAO");
    f->btnGravar->click();
    // The save does not fail on the duplicate: it takes the next code and tells the user which
    // one.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 2")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT RAZAO FROM ESTAB WHERE COD = 2")).toString(), QStringLiteral("PADARIA NOVA"));
    // The list rows were made while the record still had code 1. Any of them saved with the old
    // code would end up under OUTRA ESTACAO, so each list is counted under code 2.
    for (const char* sql : {"SELECT COUNT(*) FROM CONTATO WHERE ESTAB_COD = 2", "SELECT COUNT(*) FROM ATISEC WHERE CODESTAB = 2",
                            "SELECT COUNT(*) FROM ESTAB_VEICULO WHERE ESTAB_COD = 2",
                            "SELECT COUNT(*) FROM ESTAB_PRAGA WHERE ESTAB_COD = 2 AND TIPO = 'P'",
                            "SELECT COUNT(*) FROM ESTAB_PRAGA WHERE ESTAB_COD = 2 AND TIPO = 'B'"})
        EXPECT_EQ(db.selectValue(QLatin1String(sql)).toInt(), 1) << sql;
}

TEST_F(EstabelecimentoTest, SecondaryActivitiesAndContactsWrittenBack)
{
    estab(1, "MERCADO");
    db.execute(QStringLiteral("INSERT INTO CONTATO (COD, ESTAB_COD, NOME, RESPONS) VALUES (50, 1, 'JOAO', 'N')"));
    TfrmEstabelecimento* f = abre();
    f->cdsEstab->Cancel();
    ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
    // Moving to a record does not by itself give the test its lists, so they are loaded here
    // before the contact and activity boxes are used.
    f->CarregaDetalhes();
    struct Caso {
        const char* codigo;
        const char* mensagem;
    };
    // Activity 9 is refused as unknown, 2 is added, and 2 again is refused as a repeat. The cases
    // depend on each other, so their order must stay. For the accepted one the last text is empty
    // because the dialogs were just cleared.
    for (const Caso& c : {Caso{"9", "Código da atividade inválido."}, Caso{"2", ""}, Caso{"2", "Atividade já adicionada."}}) {
        dialogs->clear();
        f->edtCodAtiSec->setText(QLatin1String(c.codigo));
        f->btnAdicionaAtiSecClick();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
    }
    // Contacts: an empty name, a repeated one, a saved contact written back keeps its code.
    dialogs->clear();
    f->btnAdicionaContatoClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do Contato não preenchido ."));
    // Typed in small letters while the saved name is JOAO: the case does not make it a different
    // contact.
    f->edtNomeContato->setText(QStringLiteral("joao"));
    f->btnAdicionaContatoClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome já adicionado."));
    f->edtNomeContato->clear();
    dialogs->clear();
    f->dbgContato->setCurrentIndex(f->dbgContato->model()->index(0, 0));
    // Takes the contact out of the list and into the boxes. The row must remember its code 50
    // meanwhile, or writing it back would insert a second contact in place of updating the first.
    f->dbgContatoDblClick();
    EXPECT_EQ(f->edtNomeContato->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(f->dbgContato->model()->rowCount(), 0);   // out of the list while edited
    f->edtFoneContato->setText(QStringLiteral("4533334444"));
    f->chkResponsavel->setChecked(true);
    f->btnAdicionaContatoClick();
    // A contact added here, taken out and written back, is there once.
    f->edtNomeContato->setText(QStringLiteral("ANA"));
    f->btnAdicionaContatoClick();
    // JOAO was written back first and stands in row 0, so ANA is in row 1.
    const QModelIndex ana = f->dbgContato->model()->index(1, 0);
    f->dbgContato->setCurrentIndex(ana);
    QTest::keyClick(f->dbgContato, Qt::Key_Return);   // Enter takes it out, as a double-click
    EXPECT_EQ(f->edtNomeContato->text(), QStringLiteral("ANA"));
    f->btnAdicionaContatoClick();
    EXPECT_EQ(f->dbgContato->model()->rowCount(), 2);
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // One text checks both edits: the phone 4533334444 followed by the 'S' of the responsible box,
    // which was 'N' before.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT FONE || RESPONS FROM CONTATO WHERE COD = 50")).toString(), QStringLiteral("4533334444S"));
    // JOAO and ANA. A third row would mean that taking a contact out and writing it back had
    // duplicated it.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONTATO WHERE ESTAB_COD = 1")).toInt(), 2);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATISEC WHERE CODESTAB = 1")).toInt(), 1);
}

TEST_F(EstabelecimentoTest, DeleteGuardsAndTheListsGoingAlong)
{
    // The process starts on establishment 99, so it blocks nothing until the first case moves it
    // to 1.
    db.execute(QStringLiteral("INSERT INTO VSPROCESSO (ANO, NUMERO, ESTAB_COD) VALUES (2026, 1, 99)"));
    struct Caso {
        const char* vinculo;
        const char* mensagem;   // empty: deleted
    };
    const Caso casos[] = {
        {"UPDATE VSPROCESSO SET ESTAB_COD = 1", "Impossivel excluir, Estabelecimento possui Processo"},
        {"INSERT INTO DENUNCIA (COD, ESTAB_COD) VALUES (1, 1)", "Impossivel excluir, Estabelecimento possui Denúncia"},
        {"INSERT INTO VSPROCED (COD, ESTAB) VALUES (1, 1)", "Impossivel excluir, Estabelecimento possui Procedimento"},
        {"", ""},
    };
    // Inserted once for all the cases: the three refusals must leave it in place, and the last
    // case, which deletes it, has to stay last.
    estab(1, "MERCADO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vinculo);
        // The links of the earlier cases are undone first, so each case meets only its own guard
        // and the last one meets none.
        db.execute(QStringLiteral("UPDATE VSPROCESSO SET ESTAB_COD = 99"));
        db.execute(QStringLiteral("DELETE FROM DENUNCIA"));
        db.execute(QStringLiteral("DELETE FROM VSPROCED"));
        if (*c.vinculo) db.execute(QLatin1String(c.vinculo));
        TfrmEstabelecimento* f = abre();
        f->cdsEstab->Cancel();
        ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
        f->CarregaDetalhes();
        if (!*c.mensagem) {
            // Lists saved with it, deleted with it.
            f->edtNomeContato->setText(QStringLiteral("JOSE"));
            f->btnAdicionaContatoClick();
            f->edtCodVeiculo->setText(QStringLiteral("11"));
            f->btnAdicionaVeiculoClick();
            f->btnGravar->click();
            // After the save the form has gone on to a new record, so the saved one has to be
            // looked up again before it can be deleted.
            f->cdsEstab->Cancel();
            ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
            ASSERT_EQ(conta("CONTATO"), 1);
        }
        dialogs->clear();
        // The answer is queued only where the question is expected. A guard must refuse before the
        // user is asked to confirm.
        if (!*c.mensagem) dialogs->answer(mbYes);
        f->btnExcluir->click();
        const bool existe = conta("ESTAB") == 1;
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(existe);
        } else {
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
            EXPECT_FALSE(existe);
            // The contact and the vehicle link saved just above must go with the establishment and
            // leave no orphan rows.
            EXPECT_EQ(conta("CONTATO"), 0);
            EXPECT_EQ(conta("ESTAB_VEICULO"), 0);
        }
    }
}

TEST_F(EstabelecimentoTest, VehiclesAndTransportLicences)
{
    dmGeral->DataSessao = QDate(2026, 6, 15);   // the licences are numbered within the session's year
    estab(1, "MERCADO");
    estab(2, "ACOUGUE");
    // Vehicle 11 belongs to establishment 2 and already has licence 4/2026. This one pair of rows
    // serves the ownership check, the numbering and, later, the clash.
    db.execute(QStringLiteral("INSERT INTO ESTAB_VEICULO (COD, ESTAB_COD, VEICULO_COD) VALUES (900, 2, 11)"));
    db.execute(QStringLiteral("INSERT INTO VSALVARA_VEICULO (COD, ESTAB_VEICULO_COD, ANO, NUMERO) VALUES (900, 900, 2026, 4)"));
    // Records the report call in chamadas, so the test can read the screen, the button and the
    // parameters that were sent.
    FakeReportGenerator gerador;
    TfrmEstabelecimento* f = abre();
    f->cdsEstab->Cancel();
    ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
    f->CarregaDetalhes();
    // Adding: no code, the vehicle once.
    f->btnAdicionaVeiculoClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código do Veículo inválido."));
    f->edtCodVeiculo->setText(QStringLiteral("10"));
    // Leaving the code box is what fills in the plate, so the handler is called by hand after
    // setText.
    f->edtCodVeiculoExit();
    EXPECT_EQ(f->edtPlacaVeiculo->text(), QStringLiteral("AAA1111"));
    f->btnAdicionaVeiculoClick();
    f->edtCodVeiculo->setText(QStringLiteral("10"));
    f->btnAdicionaVeiculoClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Veículo já incluído."));
    dialogs->clear();
    // The other establishment's vehicle in the licence box.
    f->edtLicVeiculo->setText(QStringLiteral("11"));
    // The handler returns false when the vehicle is not among those of the establishment on
    // screen, even though it exists.
    EXPECT_FALSE(f->edtLicVeiculoExit());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este veículo não pertence a este estabelecimento"));
    dialogs->clear();
    // Two licences of the year: the numbers follow the saved one and the pending one.
    f->btnLicencaClick();
    EXPECT_EQ(f->edtLicPlaca->text(), QStringLiteral("AAA1111"));
    // The first number is 5, one above the saved 4, although that belongs to another
    // establishment: the numbers run by year over all of them. The second is 6 because the pending
    // 5 counts too; looking only in the database would give 5 again.
    for (const char* esperado : {"5", "6"}) {
        f->edtLicVeiculo->setText(QStringLiteral("10"));
        // The entry handlers fill in the empty boxes. The year goes before the number, since the
        // next number is looked up within the year.
        f->edtLicAnoEnter();
        f->edtLicEmissaoEnter();
        f->edtLicNumeroEnter();
        EXPECT_EQ(f->edtLicNumero->text(), QLatin1String(esperado));
        f->edtLicValidade->setText(QStringLiteral("31/12/2026"));
        f->btnAdicionaLicencaClick();
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    }
    // Adding a licence empties the boxes, so the next one starts from its own defaults.
    EXPECT_EQ(f->edtLicAno->text(), QString());
    // "Emiss.Licença" prints the current licence's year and number.
    f->dbgLicenca->setCurrentIndex(f->dbgLicenca->model()->index(1, 0));
    f->btnEmissLicenca->click();
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].tela, QStringLiteral("frmEstabelecimento"));
    EXPECT_EQ(gerador.chamadas[0].controle, QStringLiteral("btnEmissLicenca"));
    EXPECT_EQ(gerador.chamadas[0].parametros, (QStringList{QStringLiteral("ANO"), QStringLiteral("NUMERO")}));
    EXPECT_EQ(gerador.chamadas[0].valores, (QVariantList{2026, 6}));
    // Number 6 saved by another workstation meanwhile: refused, kept pending.
    db.execute(QStringLiteral("INSERT INTO VSALVARA_VEICULO (COD, ESTAB_VEICULO_COD, ANO, NUMERO) VALUES (901, 900, 2026, 6)"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A Licença para Transporte 6/2026 já foi gravada por outro usuário. Informe outro número."));
    // Only the row inserted at the start. The new vehicle link must not stay behind when its
    // licence is refused.
    EXPECT_EQ(conta("ESTAB_VEICULO"), 1);
    EXPECT_EQ(f->cdsLicenca->RecordCount(), 2);
    // The second licence takes another number and everything is saved.
    dialogs->clear();
    // Record numbers count from 1, unlike the grid's rows, so 2 is the licence numbered 6.
    f->cdsLicenca->SetRecNo(2);
    f->cdsLicenca->Edit();
    f->cdsLicenca->SetValue(QStringLiteral("NUMERO"), 7);
    f->cdsLicenca->Post();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // The licence reaches its establishment only through the vehicle link, hence the join. The
    // result "5,7" also shows that licences 4 and 6 of the other establishment are left out.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(NUMERO) FROM (SELECT l.NUMERO FROM VSALVARA_VEICULO l JOIN ESTAB_VEICULO e "
                                            "ON e.COD = l.ESTAB_VEICULO_COD WHERE e.ESTAB_COD = 1 ORDER BY l.NUMERO)"))
                  .toString(),
              QStringLiteral("5,7"));
}

TEST_F(EstabelecimentoTest, CertificateChecks)
{
    TfrmEstabelecimento* f = abre();
    digita(f->dbedtRazao, QStringLiteral("BAR"));
    // Pest control: the company, the same company on another date only, the one-week warning.
    f->btnAdicionaPragaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código do Fornecedor inválido."));
    f->edtPragaEmissao->setText(QStringLiteral("10/01/2026"));
    f->edtPragaValidade->setText(QStringLiteral("13/01/2026"));
    // From 10 to 13 January is three days, less than a week, which brings the warning. The next
    // pair, with the validity one day before the issue, brings the message on the order of the
    // dates.
    f->ValidadeCertificadoExit(f->edtPragaEmissao, f->edtPragaValidade);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de validade deve superior a 1 semana"));
    f->edtPragaValidade->setText(QStringLiteral("09/01/2026"));
    f->ValidadeCertificadoExit(f->edtPragaEmissao, f->edtPragaValidade);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inicial 10/01/2026 deve ser Menor que a Data Final 09/01/2026"));
    dialogs->clear();
    // The first row is added, the second is refused because supplier 5 already has a certificate
    // of 10/01, and the third is added under 11/01, which leaves two rows.
    for (const char* emissao : {"10/01/2026", "10/01/2026", "11/01/2026"}) {
        f->edtCodFornec->setText(QStringLiteral("5"));
        f->edtCodFornecExit();
        f->edtPragaEmissao->setText(QLatin1String(emissao));
        f->edtPragaValidade->setText(QStringLiteral("13/01/2026"));
        f->btnAdicionaPragaClick();
    }
    // The whole list of texts is compared, so this also shows that adding a certificate valid for
    // only two or three days does not repeat the one-week warning.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Fornecedor já incluído nesta data.")});
    EXPECT_EQ(f->cdsPraga->RecordCount(), 2);
    // Fire brigade: a description, one per issue date; the grid shows 80 characters.
    dialogs->clear();
    f->btnAdicionaBombeiroClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Descrição do alvará inválida."));
    // Longer than the 80 characters the grid shows, so a cut made for display can be told apart
    // from a cut made in the data.
    const QString longo = QString(100, QLatin1Char('X'));
    for (int i = 0; i < 2; ++i) {
        f->mmBombeiro->setPlainText(longo);
        f->edtBombEmissao->setText(QStringLiteral("01/02/2026"));
        f->edtBombValidade->setText(QStringLiteral("01/02/2027"));
        f->btnAdicionaBombeiroClick();
    }
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Emissão já incluída."));
    dialogs->clear();
    // The branch of activity is left out until here because only the save asks for it; without it
    // the save would be refused.
    digita(f->dbedtAtip, QStringLiteral("1"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    f->cdsEstab->Cancel();
    ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
    // The list is read back from the database, so the row checked below is the saved one and not
    // the pending one.
    f->CarregaDetalhes();
    ASSERT_EQ(f->cdsBombeiro->RecordCount(), 1);
    EXPECT_EQ(f->dbgBombeiro->model()->index(0, 0).data().toString(), longo.left(80));
    // The full 100 characters are stored; only the grid's text is shortened to 80.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT OBSV FROM ESTAB_PRAGA WHERE TIPO = 'B'")).toString(), longo);
}

TEST_F(EstabelecimentoTest, FieldChecksOnLeaving)
{
    TfrmEstabelecimento* f = abre();
    struct Caso {
        // Pointers to members name the box and its leaving handler, so the table needs no form
        // instance and one loop can serve the three fields.
        QLineEdit* TfrmEstabelecimento::*edit;
        void (TfrmEstabelecimento::*saida)();
        const char* texto;
        const char* mensagem;   // empty: none
    };
    // The wrong numbers fail on their check digits: 112223330001 takes 81, not 80, and 123456789
    // takes 09, not 00. An empty number is accepted, as the last case shows.
    const Caso casos[] = {
        {&TfrmEstabelecimento::dbedtCNPJ, &TfrmEstabelecimento::dbedtCNPJExit, "11222333000180", "CNPJ inválido"},
        {&TfrmEstabelecimento::dbedtCNPJ, &TfrmEstabelecimento::dbedtCNPJExit, "11222333000181", ""},
        {&TfrmEstabelecimento::dbedtCPF, &TfrmEstabelecimento::dbedtCPFExit, "12345678900", "CPF inválido"},
        {&TfrmEstabelecimento::dbedtCPF, &TfrmEstabelecimento::dbedtCPFExit, "52998224725", ""},
        {&TfrmEstabelecimento::dbedtCPFRes, &TfrmEstabelecimento::dbedtCPFResExit, "11111111112", "CPF inválido"},
        {&TfrmEstabelecimento::dbedtCPFRes, &TfrmEstabelecimento::dbedtCPFResExit, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        dialogs->clear();
        digita(f->*(c.edit), QLatin1String(c.texto));
        (f->*(c.saida))();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        // The value stays (the numbers show in their masks: their digits are what was typed).
        EXPECT_EQ(DataBinding::maskedValue(f->*(c.edit)), QLatin1String(c.texto));
    }
    // Start of activities after the request, end before the start: the date goes.
    dialogs->clear();
    // With the request on 1 March, a start on 2 March is refused and its field emptied. The start
    // on 1 February passes, and then an end on 31 January is refused.
    f->cdsEstab->SetValue(QStringLiteral("DTSOL"), QDate(2026, 3, 1));
    digita(f->dbedtDtIni, QStringLiteral("02/03/2026"));
    f->dbedtDtIniExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de inicio de atividade não pode ser maior que data da solicitação"));
    EXPECT_TRUE(f->cdsEstab->FieldByName(QStringLiteral("DTINI"))->IsNull());
    digita(f->dbedtDtIni, QStringLiteral("01/02/2026"));
    f->dbedtDtIniExit();
    digita(f->dbedtDtFim, QStringLiteral("31/01/2026"));
    f->dbedtDtFimExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Inicio das Atividades não pode ser maior que Data de Termino."));
    EXPECT_TRUE(f->cdsEstab->FieldByName(QStringLiteral("DTFIM"))->IsNull());
    // Only the date just typed is dropped; the start, already accepted, must survive the refusal
    // of the end.
    EXPECT_FALSE(f->cdsEstab->FieldByName(QStringLiteral("DTINI"))->IsNull());
    // The trade name takes the legal name; the real-estate box its sample.
    dialogs->clear();
    digita(f->dbedtRazao, QStringLiteral("PADARIA DO ZE"));
    // Entering the trade name while it is empty copies the legal name into it.
    f->dbedtFantasiaEnter();
    EXPECT_EQ(f->dbedtFantasia->text(), QStringLiteral("PADARIA DO ZE"));
    f->dbedtInscrImobDblClick();
    EXPECT_EQ(f->dbedtInscrImob->text(), QStringLiteral("1234567890123456789"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(EstabelecimentoTest, AnotherWindowShowsAnEstablishmentOnItsContacts)
{
    estab(1, "MERCADO");
    estab(2, "ACOUGUE");
    db.execute(QStringLiteral("INSERT INTO CONTATO (COD, ESTAB_COD, NOME) VALUES (1, 2, 'PEDRO')"));
    TfrmEstabelecimento* f = abre();
    // The form is still on its new record here, and the move to code 2 must happen without a
    // question. Page 1 is the contacts page.
    f->MostraEstabelecimento(2);
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("ACOUGUE"));
    EXPECT_EQ(f->pgcEstab->currentIndex(), 1);
    EXPECT_EQ(f->dbgContato->model()->rowCount(), 1);
    // An unknown code starts a new establishment.
    f->dbedtCodigoEnter();
    digita(f->dbedtCodigo, QStringLiteral("77"));
    f->dbedtCodigoExit();
    EXPECT_EQ(f->cdsEstab->State(), TDataSetState::dsInsert);
    // The typed 77 is not kept: the new record takes the next code after the highest saved one, 2
    // + 1 = 3. The contacts of the record shown before must leave the list as well.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(f->dbgContato->model()->rowCount(), 0);
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(EstabelecimentoTest, AReadOnlyUserSeesTheLastEstablishmentWithoutSaveCancelOrDelete)
{
    estab(1, "MERCADO");
    estab(2, "ACOUGUE");
    // The right is stored per user and menu item. The name here has to equal the one in MenuNomes,
    // and the hint at the same position names the form that the item opens.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Estabelecimentos1', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("Estabelecimentos1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmEstabelecimento")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // User, menu lists and the administrator flag are set before the form is opened, so they
    // already hold when it sets itself up.
    dmGeral->Administrador = false;
    TfrmEstabelecimento* f = abre();
    // With no right to insert, the form opens on the highest code, 2, and not on a new record.
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("ACOUGUE"));
    for (QPushButton* b : {f->btnGravar, f->btnCancelar, f->btnExcluir}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->btnImportar->isVisible());
    // The add button gives no message here; the contact is just not taken into the list.
    f->edtNomeContato->setText(QStringLiteral("NINGUEM"));
    f->btnAdicionaContatoClick();
    EXPECT_EQ(f->cdsContato->RecordCount(), 0);
}

TEST_F(EstabelecimentoTest, LicencesListedCancelledAndKeepingTheEstablishment)
{
    // The licences' columns and cancellations, as their windows make them, once they are here.
    for (const char* sql : {"ALTER TABLE EMALVARA ADD CODIGO INTEGER, ADD ESTAB INTEGER, ADD DTHEM TIMESTAMP, ADD DTVAL DATE, "
                            "ADD MODELO VARCHAR(30), ADD RETIRADOR VARCHAR(40)",
                            "CREATE TABLE VSCANCELAALVARA (CODIGO INTEGER, CODALVARA INTEGER)"}) {
        // Each statement has its own try, so one that fails because its columns or table are
        // already there does not keep the other from running.
        try {
            db.execute(QLatin1String(sql));
        } catch (const DbError&) {
        }
    }
    estab(1, "MERCADO");
    db.execute(QStringLiteral("INSERT INTO EMALVARA (COD, CODIGO, ESTAB, DTHEM, MODELO) VALUES (1, 1, 1, '2026-01-02 10:00', 'PERSONALIZADO')"));
    db.execute(QStringLiteral("INSERT INTO EMALVARA (COD, CODIGO, ESTAB, DTHEM, MODELO) VALUES (2, 2, 1, '2026-02-02 10:00', 'PERSONALIZADO')"));
    db.execute(QStringLiteral("INSERT INTO VSCANCELAALVARA (CODIGO, CODALVARA) VALUES (1, 1)"));
    // A second cancellation of the same licence. A plain join would list licence 1 twice, which
    // the count of 2 below rules out.
    db.execute(QStringLiteral("INSERT INTO VSCANCELAALVARA (CODIGO, CODALVARA) VALUES (2, 1)"));
    TfrmEstabelecimento* f = abre();
    f->cdsEstab->Cancel();
    ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
    f->CarregaDetalhes();
    ASSERT_EQ(f->cdsAlvaras->RecordCount(), 2);
    const int status = f->cdsAlvaras->FieldByName(QStringLiteral("STATUS"))->Index();
    EXPECT_EQ(f->cdsAlvaras->RowValue(0, status).toString(), QStringLiteral("CANCELADO"));
    // Trimmed because a status without text may come back filled with blanks.
    EXPECT_EQ(f->cdsAlvaras->RowValue(1, status).toString().trimmed(), QString());
    f->btnExcluir->click();
    // No answer is queued: the guard must refuse before the confirmation is asked. The cancelled
    // licence does not free the establishment either, as the two still count as issued.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, Estabelecimento possui Emissão de Alvará"));
    EXPECT_EQ(conta("ESTAB"), 1);
}

// The date boxes of the side pages carry the date mask: digits typed become
// a date, and a licence takes the validity typed so.
TEST_F(EstabelecimentoTest, TheSidePagesDateBoxesTakeTypedDigits)
{
    dmGeral->DataSessao = QDate(2026, 6, 15);
    estab(1, "MERCADO");
    TfrmEstabelecimento* f = abre();
    f->cdsEstab->Cancel();
    ASSERT_TRUE(f->cdsEstab->Locate(QStringLiteral("COD"), 1));
    f->CarregaDetalhes();
    for (QLineEdit* e : {f->edtLicEmissao, f->edtLicValidade, f->edtPragaEmissao, f->edtPragaValidade, f->edtBombEmissao,
                         f->edtBombValidade}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->clear();
        // In a masked box typing starts at the cursor, so it is put at the start; from elsewhere
        // the first digits would land in the wrong part of the date.
        e->setCursorPosition(0);
        QTest::keyClicks(e, QStringLiteral("31122026"));
        EXPECT_EQ(e->text(), QStringLiteral("31/12/2026"));
    }
    // A licence needs a vehicle of this establishment, so vehicle 10 is added before the licence
    // boxes are used.
    f->edtCodVeiculo->setText(QStringLiteral("10"));
    f->edtCodVeiculoExit();
    f->btnAdicionaVeiculoClick();
    f->btnLicencaClick();
    f->edtLicAnoEnter();
    f->edtLicNumeroEnter();
    f->edtLicValidade->clear();
    f->edtLicValidade->setCursorPosition(0);
    QTest::keyClicks(f->edtLicValidade, QStringLiteral("31122026"));
    // Clears what the steps above may have shown, so that the check below speaks only of adding
    // the licence.
    dialogs->clear();
    f->btnAdicionaLicencaClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    ASSERT_EQ(f->cdsLicenca->RecordCount(), 1);
    EXPECT_EQ(f->cdsLicenca->FieldByName(QStringLiteral("DTVALIDADE"))->AsDate(), QDate(2026, 12, 31));
}

// The register reads the record it shows by its code: it opens on the new
// record over the first one, moves in code order with the position among
// all the establishments, finds a typed code and, after a delete, shows the
// following one, holding one establishment whatever the register's size.
TEST_F(EstabelecimentoTest, MovesInCodeOrderHoldingOnlyTheRecordShown)
{
    // Inserted out of order, so that moving in code order cannot pass by following the order of
    // insertion.
    for (int c : {12, 3, 9, 5}) estab(c, qPrintable(QStringLiteral("ESTAB %1").arg(c)));
    TfrmEstabelecimento* f = abre();
    EXPECT_EQ(f->cdsEstab->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("13"));
    const struct {
        // The navigation handlers are declared in the base form, so the pointer has the base's
        // type and is called on the establishment form.
        void (TfrmCadEndereco::*clique)();
        const char* codigo;
        const char* dica;
    } passos[] = {
        {&TfrmCadEndereco::btnNextClick, "5", "2 de 4"},   // from the new record over the first one
        {&TfrmCadEndereco::btnNextClick, "9", "3 de 4"},
        {&TfrmCadEndereco::btnNextClick, "12", "4 de 4"},
        {&TfrmCadEndereco::btnNextClick, "12", "4 de 4"},   // the last stays
        {&TfrmCadEndereco::btnPriorClick, "9", "3 de 4"},
        {&TfrmCadEndereco::btnFirstClick, "3", "1 de 4"},
        {&TfrmCadEndereco::btnPriorClick, "3", "1 de 4"},   // the first stays
        {&TfrmCadEndereco::btnLastClick, "12", "4 de 4"},
    };
    for (const auto& p : passos) {
        (f->*p.clique)();
        EXPECT_EQ(f->dbedtCodigo->text(), QLatin1String(p.codigo));
        EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("ESTAB ") + QLatin1String(p.codigo));
        // The tool tip carries the position among the saved codes 3, 5, 9 and 12. With code 9
        // shown it reads "3 de 4".
        EXPECT_EQ(f->btnNext->toolTip(), QLatin1String(p.dica));
        // Only the record on screen is held in memory, so the position in the tool tip cannot come
        // from the dataset's own record count.
        EXPECT_EQ(f->cdsEstab->RecordCount(), 1);
    }
    // A code typed in the code box, one that is not there, one saved elsewhere meanwhile.
    auto vaiPara = [f](const QString& codigo) {
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, codigo);
        f->dbedtCodigoExit();
    };
    vaiPara(QStringLiteral("5"));
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("ESTAB 5"));
    // Saved after the form was opened. It can be found only if the typed code is looked up in the
    // database at that moment.
    estab(7, "ESTAB 7");
    vaiPara(QStringLiteral("7"));
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("ESTAB 7"));
    EXPECT_EQ(f->cdsEstab->RecordCount(), 1);
    f->btnNextClick();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("9"));
    // The codes are now 3, 5, 7, 9 and 12, so 9 is the fourth of five: both the position and the
    // total follow the row added meanwhile.
    EXPECT_EQ(f->btnNext->toolTip(), QStringLiteral("4 de 5"));
    // Deleted: the following one takes its place, as the next row did.
    f->btnPriorClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("7"));
    // The answer is queued before the click, because the handler asks for confirmation while it
    // runs.
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(conta("ESTAB"), 4);
    // After 7 is deleted the form stands on 9, so one step forward gives 12. Had it gone back to
    // 5, this step would stop at 9.
    f->btnNextClick();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("12"));
}
