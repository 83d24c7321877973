// Benefit grants: header, items, value block, patient write-back, receipts.
#include "Abort.h"
#include "FakeReportGenerator.h"
#include "TestDb.h"

#include "UCadPac_Simpl.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UMovBeneficios.h"
#include "UNumEdit.h"
#include "UPaciente_Retorno.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

namespace {

// Fixture that owns one grant window on a database with two benefit classes, one benefit in each,
// and two patients. The helpers fill the window as a user would but call the exit handlers
// directly, so most tests do not depend on focus. abre() has to run before them.
class MovBeneficiosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A fixed session date keeps the tests independent of the clock: it is the request date
        // stored by default and the "today" of the date checks.
        dmGeral->DataSessao = QDate(2026, 3, 10);
        // An unscripted dialog fails the test with its text but lets it run on.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        db.execute(QStringLiteral("INSERT INTO TIPOBENEFICIOS (CODIGO_TIPOBEN, DESCRICAO) VALUES (1, 'Alimentação')"));
        db.execute(QStringLiteral("INSERT INTO TIPOBENEFICIOS (CODIGO_TIPOBEN, DESCRICAO) VALUES (2, 'Transporte')"));
        db.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, VALOR, CODIGO_TIPOBEN) VALUES (1, 'Cesta básica', 85.5, 1)"));
        // Passe belongs to class 2 only, so asking for it under class 1 finds nothing.
        db.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, VALOR, CODIGO_TIPOBEN) VALUES (2, 'Passe', 4.25, 2)"));
        // Patient 1 has phone, NIS, CPF and postcode filled, to show what a save changes and what
        // it leaves. Patient 2 has only a name.
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FONE_PACIENTES, BOLSAFAM, CPF, "
                                  "CEPE_PACIENTES) VALUES (1, 'ANA', '1111', '12345', '12345678901', '01001000')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'BRUNO')"));
        // Leaves the generator at 41: the first grant is shown as 42.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_CABMVBENEFICIO RESTART WITH 41"));
    }
    void TearDown() override
    {
        // The window is destroyed while the modules it works with are still up.
        form.reset();
        ShellTest::TearDown();
    }
    // Ownership stays with the fixture; the pointer is valid until TearDown or the next call.
    TFrmMovBeneficios* abre()
    {
        form = std::make_unique<TFrmMovBeneficios>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        // setText() alone does not emit textEdited, and the value block recalculates as the user
        // types.
        Q_EMIT e->textEdited(texto);
    }
    void paciente(const QString& codigo)
    {
        // The code is typed first and then the exit is run, which looks the patient up and fills
        // the block.
        digita(form->dbedtCodPac, codigo);
        form->dbedtCodPacExit();
    }
    // Class, benefit (its value comes from the register unless given), quantity, invoice.
    void item(const QString& classe, const QString& beneficio, const QString& quantidade, const QString& valor = {},
              const QString& nf = {}, const QString& dataNF = {})
    {
        // The order matters. The class limits which benefits are found, and leaving the benefit
        // code fills in its value.
        form->edtCodClass->setText(classe);
        form->edtCodClassExit();
        form->edtCodBenef->setText(beneficio);
        form->edtCodBenefExit();
        // A given value is set after that exit, which would otherwise replace it with the
        // register's. With {} the register's value stays.
        if (!valor.isEmpty()) form->edtValorUnit->setText(valor);
        form->edtQuantidade->setText(quantidade);
        form->edtNFNumero->setText(nf);
        form->edtNFData->SetDateText(dataNF);
        form->BtnAddItem->click();
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    // Counts the rows shown, which can be fewer than those in the dataset while an item is being
    // edited.
    int linhasNaGrade() { return form->dbgItens->model()->rowCount(); }

    std::unique_ptr<TFrmMovBeneficios> form;
};

} // namespace

TEST_F(MovBeneficiosTest, AGrantIsSavedWithItsConsumedNumberItemsAndThePatientsChangedPhone)
{
    // Stands in for the report generator and records the calls, so nothing is printed and the
    // arguments can be checked.
    FakeReportGenerator gerador;
    TFrmMovBeneficios* f = abre();
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("42"));
    EXPECT_EQ(f->cdsCabMvBeneficio->State(), TDataSetState::dsInsert);
    // A new grant starts with the whole requested total authorised.
    EXPECT_EQ(f->edtPorcentagem->Value(), 100);
    paciente(QStringLiteral("1"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("ANA"));
    // The CPF is stored as bare digits and shown with its mask.
    EXPECT_EQ(f->edtCPF->text(), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(f->edtBolsaFam->text(), QStringLiteral("12345"));
    // Enter and exit are called around the change because the pair decides whether the patient
    // counts as altered.
    f->CampoPacienteEnter(f->edtFone);
    f->edtFone->setText(QStringLiteral("2222"));
    f->CampoPacienteExit(f->edtFone);
    EXPECT_TRUE(f->PacienteAlterado);

    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"));
    // The invoice date is typed as day/month/year: 5 March, as the stored date confirms.
    item(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3"), {}, QStringLiteral("778"), QStringLiteral("05/03/2026"));
    EXPECT_EQ(linhasNaGrade(), 2);
    EXPECT_DOUBLE_EQ(f->edtTotalSolicitado->Value(), 183.75);   // 85,50 x 2 + 4,25 x 3
    f->chkImprimirAposGravar->setChecked(true);
    f->btnGravar->click();

    const auto cab = db.select(QStringLiteral("SELECT CODIGO_CAB, CODIGO_PACIENTE, USUARIO_COD, DATA_SOLICITACAO FROM CABMVBENEFICIO"));
    ASSERT_EQ(cab.size(), 1);
    EXPECT_EQ(cab[0][0].toLongLong(), 42);
    EXPECT_EQ(cab[0][1].toLongLong(), 1);
    EXPECT_EQ(cab[0][2].toLongLong(), 1);
    // The request date was not typed; it comes from the session date.
    EXPECT_EQ(cab[0][3].toDate(), QDate(2026, 3, 10));
    const auto itens = db.select(QStringLiteral(
        "SELECT CODIGO_CAB, CODIGO_BENEFICIO, VALOR_SOLICITADO, QUANTIDADE, NF_NUMERO, NF_DATA_EMISSAO FROM MVBENEFICIOS ORDER BY COD"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0][0].toLongLong(), 42);
    EXPECT_DOUBLE_EQ(itens[0][2].toDouble(), 85.5);
    // Without an invoice both columns are stored as null, not as an empty text or a zero date.
    EXPECT_TRUE(itens[0][4].isNull());
    EXPECT_TRUE(itens[0][5].isNull());   // no invoice, no date
    EXPECT_EQ(itens[1][0].toLongLong(), 42);
    EXPECT_EQ(itens[1][4].toString(), QStringLiteral("778"));
    EXPECT_EQ(itens[1][5].toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT FONE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(),
              QStringLiteral("2222"));
    // The patient is written back because of the phone, and the postcode, which this test does not
    // touch, has to survive that.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CEPE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(),
              QStringLiteral("01001000"));
    // One save moved the generator by exactly one, from 41 to 42.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_CABMVBENEFICIO, 0) FROM RDB$DATABASE")).toLongLong(), 42);

    // Printed after the save, with the stored number.
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    // The assertion above guarantees that there is a last call to refer to.
    const auto& c = gerador.chamadas.last();
    EXPECT_EQ(c.tela, QStringLiteral("FrmMovBeneficios"));
    EXPECT_EQ(c.controle, QStringLiteral("btnComprov1"));
    EXPECT_TRUE(c.documentoPadrao.isEmpty());
    EXPECT_EQ(c.parametros, QStringList{QStringLiteral("CODIGO")});
    // The receipt gets 42 although the screen has already moved on to 43 when the test looks.
    EXPECT_EQ(c.valores, QVariantList{QStringLiteral("42")});
    // "Gravar e Inserir": a new grant follows.
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("43"));
    // The fields and the grid are empty, so nothing of the saved grant leaks into the next one.
    EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    EXPECT_EQ(linhasNaGrade(), 0);
}

TEST_F(MovBeneficiosTest, ReceiptButtonsAndTheirPopupsCallTheGenerator)
{
    FakeReportGenerator gerador;
    // The grant is stored directly so that there is one to navigate to; the receipts need only its
    // number.
    db.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE) VALUES (7, 1)"));
    TFrmMovBeneficios* f = abre();
    // Goes to the highest stored grant, here the only one.
    f->btnLastClick();
    ASSERT_EQ(f->DbeCodigoMov->text(), QStringLiteral("7"));
    f->btnComprov2->click();
    // The argument selects the receipt: 1 stands for pmComprov1 and btnComprov1, as the last two
    // checks show.
    f->pmComprovPopup(1);
    // The size is asserted because the checks below index both calls.
    ASSERT_EQ(gerador.chamadas.size(), 2);
    EXPECT_EQ(gerador.chamadas[0].controle, QStringLiteral("btnComprov2"));
    EXPECT_EQ(gerador.chamadas[0].valores, QVariantList{QStringLiteral("7")});
    const auto& m = gerador.chamadas[1];
    EXPECT_EQ(m.metodo, QStringLiteral("MontaMenuModelos"));
    EXPECT_EQ(m.categoria, QStringLiteral("Beneficio"));
    EXPECT_EQ(m.tela, QStringLiteral("FrmMovBeneficios"));
    EXPECT_EQ(m.indiceImagem, 4);
    EXPECT_EQ(m.popup, f->pmComprov1);
    EXPECT_EQ(m.botao, f->btnComprov1);
}

TEST_F(MovBeneficiosTest, ValueBlockKeepsPercentageAndAuthorisedValueWithinTheRequestedTotal)
{
    TFrmMovBeneficios* f = abre();
    paciente(QStringLiteral("2"));
    // Nothing requested yet: any authorised value comes back to 0, and so does the percentage.
    digita(f->edtValorAutorizado, QStringLiteral("50"));
    EXPECT_EQ(f->edtValorAutorizado->Value(), 0);
    EXPECT_EQ(f->edtPorcentagem->Value(), 0);

    // The given 100 replaces the register's 85.50, so the requested total is 2 x 100 = 200.
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("100"));
    EXPECT_EQ(f->edtPorcentagem->Value(), 0);   // the share typed stays: none
    EXPECT_EQ(f->edtValorAutorizado->Value(), 0);
    EXPECT_EQ(f->edtTotalSolicitado->Value(), 200);
    // A share above 100 is cut to 100, which authorises the full 200.
    digita(f->edtPorcentagem, QStringLiteral("150"));
    EXPECT_EQ(f->edtPorcentagem->Value(), 100);
    EXPECT_EQ(f->edtValorAutorizado->Value(), 200);
    // 25 % of 200 is 50. Changing the share recalculates the authorised value.
    digita(f->edtPorcentagem, QStringLiteral("25"));
    EXPECT_EQ(f->edtValorAutorizado->Value(), 50);
    // The rule also works the other way: 900 is cut to the requested 200, and the share follows to
    // 100.
    digita(f->edtValorAutorizado, QStringLiteral("900"));
    EXPECT_EQ(f->edtValorAutorizado->Value(), 200);
    EXPECT_EQ(f->edtPorcentagem->Value(), 100);
    // 30 of 200 is 15 %, and these are the two figures that the save must store.
    digita(f->edtValorAutorizado, QStringLiteral("30"));
    EXPECT_EQ(f->edtPorcentagem->Value(), 15);
    f->btnGravar->click();
    const auto r = db.select(QStringLiteral("SELECT PORCENTAGEM, VALOR_AUTORIZADO FROM CABMVBENEFICIO"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 15);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 30);
}

TEST_F(MovBeneficiosTest, ItemsShowTheirBenefitAndThePercentageHoldsAsTheRequestedTotalGrows)
{
    TFrmMovBeneficios* f = abre();
    paciente(QStringLiteral("2"));
    EXPECT_EQ(f->edtPorcentagem->Value(), 100);
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("100"));
    // The share stays at 100 when the first item arrives, so the authorised value rises from 0 to
    // 200.
    EXPECT_EQ(f->edtPorcentagem->Value(), 100);
    EXPECT_EQ(f->edtValorAutorizado->Value(), 200);
    digita(f->edtPorcentagem, QStringLiteral("25"));
    EXPECT_EQ(f->edtValorAutorizado->Value(), 50);
    // The second benefit's code is filled without its exit running (a click straight on "Adicionar").
    f->edtCodClass->setText(QStringLiteral("2"));
    f->edtCodClassExit();
    f->edtCodBenef->setText(QStringLiteral("2"));
    // The benefit's exit would have filled in the value, so here it is typed by hand.
    f->edtValorUnit->setText(QStringLiteral("100"));
    f->edtQuantidade->setText(QStringLiteral("1"));
    f->BtnAddItem->click();
    // 200 + 1 x 100.
    EXPECT_EQ(f->edtTotalSolicitado->Value(), 300);
    // When the total changes the share is the fixed side: the authorised value becomes 25 % of
    // 300, which is 75, instead of staying at 50.
    EXPECT_EQ(f->edtPorcentagem->Value(), 25);
    EXPECT_EQ(f->edtValorAutorizado->Value(), 75);
    QAbstractItemModel* m = f->dbgItens->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Benefício"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Cesta básica"));
    // The description is found even though the code's exit did not run, so the grid does not rely
    // on that handler.
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("Passe"));
    // Removing an item keeps the share too.
    f->dbgItens->setCurrentIndex(m->index(1, 0));
    // Removing an item asks first, and the answer has to be waiting before the click.
    dialogs->answer(mbYes);
    f->BtnExcluiItem->click();
    // Back to a total of 200, of which 25 % is 50.
    EXPECT_EQ(f->edtValorAutorizado->Value(), 50);
    f->btnGravar->click();
    // Both columns are compared in one go. 25 and 50 are exact in binary, so no tolerance is
    // needed; on a mismatch the dialogs shown are printed as a hint.
    EXPECT_EQ(db.select(QStringLiteral("SELECT PORCENTAGEM, VALOR_AUTORIZADO FROM CABMVBENEFICIO")),
              (QVector<QVariantList>{{25.0, 50.0}}))
        << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(MovBeneficiosTest, ItemAndSaveChecksStopWithTheirMessages)
{
    TFrmMovBeneficios* f = abre();
    // The item itself is valid, so the missing patient is the only reason for the refusal.
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o código do Paciente"));
    paciente(QStringLiteral("1"));
    // The inputs handed to item() and the message expected for them. An empty value means "use the
    // register's".
    struct Caso {
        const char* beneficio;
        const char* quantidade;
        const char* valor;
        const char* nf;
        const char* data;
        const char* mensagem;
    };
    // Each case spoils one thing in an otherwise valid item of class 1. The last two give only one
    // half of the invoice, the number or the date, and both halves are required together.
    for (const Caso& c : {Caso{"", "1", "", "", "", "Informe o código do benefício!"},
                          Caso{"2", "1", "", "", "", "Valor não pode ser zero!"},   // benefit of another class: not found
                          Caso{"1", "0", "", "", "", "Quantidade não pode ser nula ou zero!"},
                          Caso{"1", "1", "", "55", "", "Nota fiscal deve conter o numero e a data de emissão."},
                          Caso{"1", "1", "", "", "01/03/2026", "Nota fiscal deve conter o numero e a data de emissão."}}) {
        // Without clearing, an old message could satisfy the check: the last two cases expect the
        // same text.
        dialogs->clear();
        item(QStringLiteral("1"), QLatin1String(c.beneficio), QLatin1String(c.quantidade), QLatin1String(c.valor),
             QLatin1String(c.nf), QLatin1String(c.data));
        // The messages contain accented letters and need UTF-8 decoding, while the inputs are
        // plain ASCII.
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.mensagem;
        EXPECT_EQ(linhasNaGrade(), 0);
    }
    // All the items were refused, so the grant has a patient but an empty grid.
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível gravar um benefício sem itens!"));
    // A null variant empties the date, which starts out filled.
    f->cdsCabMvBeneficio->SetValue(QStringLiteral("DATA_AUTORIZACAO"), QVariant());
    // The item is needed to get past the previous check; otherwise the save would stop again at
    // the missing items and not reach the date.
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A Data de autorização deve ser informada!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CABMVBENEFICIO")), 0);
}

TEST_F(MovBeneficiosTest, ARefusedItemLeavesNoHeaderAndNoChangedPatient)
{
    TFrmMovBeneficios* f = abre();
    paciente(QStringLiteral("1"));
    f->CampoPacienteEnter(f->edtFone);
    f->edtFone->setText(QStringLiteral("9999"));
    f->CampoPacienteExit(f->edtFone);
    // A valid item goes first, so the refusal comes when part of the grant could already have been
    // written.
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    // A benefit that does not exist (typed, with a value): the database refuses the item.
    item(QStringLiteral("1"), QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("10"));
    ASSERT_EQ(linhasNaGrade(), 2);
    // The wording of the database error is not checked, so its dialog is simply accepted and the
    // failing handler is removed.
    dialogs->autoOk = true;
    dialogs->onUnscripted = nullptr;
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->shown.isEmpty());
    // Header, the valid item and the patient's phone are undone together, because the save is a
    // single transaction.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CABMVBENEFICIO")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MVBENEFICIOS")), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT FONE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 1")).toString(),
              QStringLiteral("1111"));
    // Nothing lost: the grant is still on screen, pending.
    EXPECT_EQ(linhasNaGrade(), 2);
    EXPECT_EQ(f->edtFone->text(), QStringLiteral("9999"));
}

TEST_F(MovBeneficiosTest, EditingAnItemHidesItUntilAddedAgainAndOneEditAtATime)
{
    TFrmMovBeneficios* f = abre();
    paciente(QStringLiteral("1"));
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    item(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("4"));
    // The edit works on the grid's current row, here the second item.
    f->dbgItens->setCurrentIndex(f->dbgItens->model()->index(1, 0));
    f->EditaItem();
    // The item's fields are loaded into the edits and its row leaves the grid until it is added
    // again.
    EXPECT_EQ(linhasNaGrade(), 1);
    EXPECT_EQ(f->edtCodBenef->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtQuantidade->Value(), 4);
    // The second call shows its message and then raises EAbort, leaving the first edit in progress
    // as it was.
    EXPECT_THROW(f->EditaItem(), EAbort);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Já está sendo editado um registro.\r\n Conclua a edição antes de editar outro."));
    f->edtCodClass->setText(QStringLiteral("2"));
    f->edtQuantidade->setText(QStringLiteral("6"));
    f->BtnAddItem->click();
    EXPECT_EQ(linhasNaGrade(), 2);
    // The edited item replaces the old row; counting the dataset and not just the grid shows that
    // no hidden copy is left.
    EXPECT_EQ(f->cdsMvBeneficios->RecordCount(), 2);
    // 85.50 + 25.50 = 111.
    EXPECT_DOUBLE_EQ(f->edtTotalSolicitado->Value(), 85.5 + 4.25 * 6);

    dialogs->answer(mbYes);
    f->dbgItens->setCurrentIndex(f->dbgItens->model()->index(0, 0));
    f->BtnExcluiItem->click();
    EXPECT_EQ(linhasNaGrade(), 1);
    // Only the edited item remains: 4.25 x 6.
    EXPECT_DOUBLE_EQ(f->edtTotalSolicitado->Value(), 25.5);
    f->btnGravar->click();
    // The quantity is stored with two decimals, hence 6.00 in the text.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(CODIGO_BENEFICIO || ':' || QUANTIDADE) FROM MVBENEFICIOS")).toString(),
              QStringLiteral("2:6.00"));
}

TEST_F(MovBeneficiosTest, LeavingTheCodeFieldNeverDiscardsAGrantBeingEntered)
{
    // The figures agree with each other: the item below is worth 2 x 10 = 20, and 50 % of it is
    // the 10 authorised.
    db.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE, VALOR_AUTORIZADO, PORCENTAGEM) VALUES (5, 2, 10, 50)"));
    db.execute(QStringLiteral("INSERT INTO MVBENEFICIOS (CODIGO_CAB, CODIGO_BENEFICIO, VALOR_SOLICITADO, QUANTIDADE) VALUES (5, 1, 10, 2)"));
    TFrmMovBeneficios* f = abre();
    paciente(QStringLiteral("1"));
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    // The provisional number left as it was: nothing happens.
    f->DbeCodigoMovEnter();
    // Enter and exit run as a pair, as when the user passes through the field without changing it.
    f->DbeCodigoMovExit();
    EXPECT_EQ(f->cdsCabMvBeneficio->State(), TDataSetState::dsInsert);
    EXPECT_EQ(linhasNaGrade(), 1);
    // Another number: the save is offered first; refused, the typed grant is shown.
    f->DbeCodigoMovEnter();
    digita(f->DbeCodigoMov, QStringLiteral("5"));
    // Refusing the save lets go of the typed grant, and stored grant 5 is then loaded.
    dialogs->answer(mbNo);
    f->DbeCodigoMovExit();
    EXPECT_EQ(dialogs->shown.last().text, QStringLiteral("Deseja salvar o registro?"));
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("5"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(f->edtPorcentagem->Value(), 50);
    // The total is not among the columns inserted for the header; it is worked out from the item,
    // 10 x 2.
    EXPECT_EQ(f->edtTotalSolicitado->Value(), 20);
    // Only grant 5 is stored: answering No wrote nothing of the discarded one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CABMVBENEFICIO")), 1);

    // An unknown number: reported, and a new grant follows.
    f->DbeCodigoMovEnter();
    digita(f->DbeCodigoMov, QStringLiteral("99"));
    f->DbeCodigoMovExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Movimento não encontrado"));
    EXPECT_EQ(f->cdsCabMvBeneficio->State(), TDataSetState::dsInsert);
    // The number is 42 again, since a provisional number is shown without being taken from the
    // generator.
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("42"));
}

TEST_F(MovBeneficiosTest, SavingWithGravarKeepsTheGrantAndDeleteRemovesItWithItsItems)
{
    TFrmMovBeneficios* f = abre();
    // With this menu option checked the save stays on the grant instead of starting a new one.
    f->mniGravar->setChecked(true);
    paciente(QStringLiteral("2"));
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    f->btnGravar->click();
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("42"));
    // The window is browsing the stored grant, which is what allows a further item to be added to
    // it.
    EXPECT_EQ(f->cdsCabMvBeneficio->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(linhasNaGrade(), 1);

    // The stored grant takes another item and saves again.
    item(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"));
    f->btnGravar->click();
    // The second save adds the new item without storing the first one again, and the header is
    // reused under the same number.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MVBENEFICIOS WHERE CODIGO_CAB = 42")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CABMVBENEFICIO")), 1);

    // No keeps the grant; only the second click, answered Yes, deletes it.
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CABMVBENEFICIO")), 1);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->shown.last().text, QStringLiteral("Deseja realmente excluir o registro?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CABMVBENEFICIO")), 0);
    // The items go together with the header, so none is left pointing to a missing grant.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MVBENEFICIOS")), 0);
}

TEST_F(MovBeneficiosTest, RequestDateAfterTodayAndAuthorisationBeforeRequestAsk)
{
    TFrmMovBeneficios* f = abre();
    // Ten days after the session date of 10 March.
    f->cdsCabMvBeneficio->SetValue(QStringLiteral("DATA_SOLICITACAO"), QDate(2026, 3, 20));
    dialogs->answer(mbNo);
    // Answering No raises EAbort, which stops the handler there; after Yes it runs to its end.
    EXPECT_THROW(f->DbeDataSolicitacaoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A data de solicitação é maior que a data de hoje, continuar?"));
    dialogs->answer(mbYes);
    f->DbeDataSolicitacaoExit();
    dialogs->answer(mbYes);
    // The authorisation date still has its default, the session date.
    f->DbeDataAutorizacaoExit();   // 10/03 before 20/03
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A data de autorização é menor que a data de solicitação, continuar?"));
    f->cdsCabMvBeneficio->SetValue(QStringLiteral("DATA_AUTORIZACAO"), QVariant());
    // An empty authorisation date takes the request date, 20 March, and not the session date.
    f->DbeDataAutorizacaoExit();
    EXPECT_EQ(f->cdsCabMvBeneficio->FieldByName(QStringLiteral("DATA_AUTORIZACAO"))->AsDate(), QDate(2026, 3, 20));
}

TEST_F(MovBeneficiosTest, PatientFoundByNisAndStatusMemoWritesTheBlockBack)
{
    TFrmMovBeneficios* f = abre();
    // The NIS alone identifies the patient; the code is filled in from it.
    f->edtBolsaFam->setText(QStringLiteral("12345"));
    f->edtBolsaFamExit();
    EXPECT_EQ(f->dbedtCodPac->text(), QStringLiteral("1"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("ANA"));
    // Filling the block from the database does not count as a change by the user.
    EXPECT_FALSE(f->PacienteAlterado);
    // Clearing a phone alone marks nothing; the status memo does.
    f->CampoPacienteEnter(f->edtFone);
    f->edtFone->clear();
    f->CampoPacienteExit(f->edtFone);
    EXPECT_FALSE(f->PacienteAlterado);
    f->memStatusFin->setPlainText(QStringLiteral("Desempregado"));
    // setPlainText() leaves the document marked as unmodified, so the flag is set by hand to look
    // like typing.
    f->memStatusFin->document()->setModified(true);   // as typed
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    f->btnGravar->click();
    const auto p = db.select(QStringLiteral("SELECT STATUSFIN, FONE_PACIENTES, BOLSAFAM FROM PACIENTES WHERE CODI_PACIENTES = 1"));
    EXPECT_EQ(p[0][0].toString(), QStringLiteral("Desempregado"));
    // The memo marked the patient as altered, and the save then writes the whole block: the
    // cleared phone, which marked nothing by itself, is now stored as null.
    EXPECT_TRUE(p[0][1].isNull());
    // The NIS was left alone in the block and is written back unchanged.
    EXPECT_EQ(p[0][2].toString(), QStringLiteral("12345"));
}

TEST_F(MovBeneficiosTest, TheSimplifiedRegisterOpensWithOriginFiveAndHandsThePatientBack)
{
    TFrmMovBeneficios* f = abre();
    // The key is sent to the patient code edit, from where F6 opens the simplified register.
    f->dbedtCodPac->setFocus();
    QTest::keyClick(f->dbedtCodPac, Qt::Key_F6);
    QWidget* cadastro = TRet_Pac::JanelaAberta(QStringLiteral("frmCadPac_Simpl"));
    // Fatal, because the pointer is used right below.
    ASSERT_NE(cadastro, nullptr);
    // The origin tells the register which window to return its patient to; the same constant is
    // used for the hand-over.
    EXPECT_EQ(cadastro->property("Origem").toInt(), TRet_Pac::OrigemBeneficios);
    // The register's save hands its patient back.
    TRet_Pac::RetornaPaciente(TRet_Pac::OrigemBeneficios, QStringLiteral("2"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(f->cdsCabMvBeneficio->FieldByName(QStringLiteral("CODIGO_PACIENTE"))->AsString(), QStringLiteral("2"));
    // The register is a separate window that TearDown does not release, so the test deletes it.
    delete cadastro;
    item(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    f->btnGravar->click();
    // The patient handed back is really part of the grant and not only shown: the save stores code
    // 2.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CABMVBENEFICIO WHERE CODIGO_PACIENTE = 2")), 1);
}

TEST_F(MovBeneficiosTest, AReadOnlyUserSeesTheLastGrant)
{
    db.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE, VALOR_AUTORIZADO, PORCENTAGEM) VALUES (3, 1, 5, 10)"));
    // Grant 4 is the later of the two and the one to be shown. Its figures agree: the item is
    // worth 2 x 10 = 20, and 40 % of that is 8.
    db.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE, VALOR_AUTORIZADO, PORCENTAGEM) VALUES (4, 2, 8, 40)"));
    db.execute(QStringLiteral("INSERT INTO MVBENEFICIOS (CODIGO_CAB, CODIGO_BENEFICIO, VALOR_SOLICITADO, QUANTIDADE) VALUES (4, 2, 10, 2)"));
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'MovimentaodeBenefcios1', 1)"));
    // Name and hint are matched by position, which ties the permission row of user 5 to this
    // window.
    dmConexao->MenuNomes = QStringList{QStringLiteral("MovimentaodeBenefcios1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("FrmMovBeneficios")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    TFrmMovBeneficios* f = abre();
    EXPECT_TRUE(f->SomenteLeitura);
    // A stored grant is opened instead of a new one numbered 42.
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("4"));
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(linhasNaGrade(), 1);
    EXPECT_EQ(f->edtTotalSolicitado->Value(), 20);
    EXPECT_EQ(f->edtPorcentagem->Value(), 40);
    // The list needs an explicit element type so that pointers to different button classes can
    // share it.
    for (QWidget* w : std::initializer_list<QWidget*>{f->btnGravar, f->btnCancelar, f->btnExcluir, f->BtnAddItem})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}
