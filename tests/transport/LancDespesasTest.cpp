// Expense entries: the lines and their total, the same item merged into one
// line, the refusals of the save, the entry saved and deleted with its lines,
// the trip's vehicle, the authorisation print and a read-only user.
#include "FakeReportGenerator.h"
#include "LocalSettings.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ULancDespesas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Holds one window at a time in form. The helpers type into its fields and call its exit and click
// handlers directly, so most steps need no real focus change. Results are then read from the
// window, from its datasets or straight from the tables.
class LancDespesasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // The fixed session date makes dates predictable: it is what a new entry shows as
        // 05/06/2030 and what is saved when nobody types a date.
        dmGeral->DataSessao = QDate(2030, 6, 5);
        // A dialog the test has not scripted is reported with its text. ADD_FAILURE marks the test
        // as failed without stopping it, so the later checks still run.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The expected totals rest on these unit values: DIESEL 10, FILTRO 5.5 and LAVAGEM 30.
        // Vehicle 2 and driver 2 are inactive, for the warnings, and trip 50 uses vehicle 3 so
        // that its vehicle can be told from the ones typed by hand.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN', 12, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (2, 'T', 'OLD0002', 'VELHO', 4, 'N')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (3, 'T', 'CAR0003', 'CARRO', 4, 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO', '1', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (2, 'PEDRO', '2', 'N')",
              "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (7, 'POSTO CENTRAL', 'Transporte')",
              "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (8, 'FARMACIA', 'Medicamento')",
              "INSERT INTO TRITENS (COD, DESCRICAO, VLRUNITARIO, COMBUSTIVEL) VALUES (1, 'DIESEL', 10, 1)",
              "INSERT INTO TRITENS (COD, DESCRICAO, VLRUNITARIO, COMBUSTIVEL) VALUES (2, 'FILTRO', 5.5, 0)",
              "INSERT INTO TRITENS (COD, DESCRICAO, VLRUNITARIO, COMBUSTIVEL) VALUES (3, 'LAVAGEM', 30, 0)",
              "INSERT INTO RESERVA (COD, VEICULO, DATASAIDA) VALUES (50, 3, '2030-06-12')"})
            db.execute(QLatin1String(sql));
    }
    void TearDown() override
    {
        // The window is destroyed while what the base class set up still exists, since its
        // datasets work on that database.
        form.reset();
        ShellTest::TearDown();
    }
    // Without a code the window stays on what it opens with: a new entry for a user who may write,
    // the last entry for a read-only one. The pointer returned is owned by form and dangles after
    // the next abre, which builds the new window before destroying the old one.
    TfrmLancDespesas* abre(int lancamento = 0)
    {
        form = std::make_unique<TfrmLancDespesas>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        if (lancamento) {
            // Opening may have begun a new entry. It is dropped first, so that the search does not
            // start from a record still being edited.
            form->cdsDespesas->Cancel();
            EXPECT_TRUE(form->cdsDespesas->Locate(S("COD"), lancamento));
        }
        return form.get();
    }
    // Qt emits textEdited for user typing but not for setText, so the signal is sent by hand to
    // reach whatever listens for typing.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    void veiculo(int cod)
    {
        digita(form->dbedtVeiculo, QString::number(cod));
        form->dbedtVeiculoExit();
    }
    // An item with its value (empty: the item's own), quantity and discount.
    void linha(int item, const QString& valor, const QString& qtd, const QString& desconto = QString(), int motorista = 0)
    {
        form->edtCodItem->setText(QString::number(item));
        // Leaving the item fills in its value and resets the quantity to 1. This has to come
        // before the fields below are set, or it would overwrite the quantity the test asks for.
        form->edtCodItemExit();
        if (!valor.isEmpty()) form->edtValor->setText(valor);
        form->edtQuant->setText(qtd);
        form->edtDesconto->setText(desconto);
        // Zero means no driver. Adding a line also empties the driver field, as a line added after
        // one with driver 1 is saved with a null driver.
        if (motorista) {
            form->edtCodMotorista->setText(QString::number(motorista));
            form->edtCodMotoristaExit();
        }
        form->bt_adicionarClick();
    }
    // Counts rows in the table, so lines that are still pending on screen are not included.
    int linhas(int lancamento) { return db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS2 WHERE TRDESPESAS = ?"), {lancamento}).toInt(); }
    std::unique_ptr<TfrmLancDespesas> form;
};

} // namespace

TEST_F(LancDespesasTest, LinesAddUpAndTheSameItemBecomesOneLine)
{
    TfrmLancDespesas* f = abre();
    // The code is shown before the save but is not final: if another station takes it meanwhile,
    // the save picks the next one, as the following test checks.
    EXPECT_EQ(f->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(f->dbedtData->text(), S("05/06/2030"));
    veiculo(1);
    // Leaving the item puts its value, the quantity 1 and the entry's date in.
    f->edtCodItem->setText(S("1"));
    // The 7 is there to be overwritten: leaving the item must put the quantity back to 1 even when
    // something was already typed.
    f->edtQuant->setText(S("7"));
    f->edtCodItemExit();
    EXPECT_EQ(f->edtNomeDesp->text(), S("DIESEL"));
    EXPECT_EQ(f->edtValor->text(), S("10,00"));
    EXPECT_EQ(f->edtQuant->text(), S("1"));
    EXPECT_EQ(f->msk_data_chegada->text(), S("05/06/2030"));
    f->edtQuant->setText(S("2"));
    f->edtDesconto->setText(S("1,00"));
    // The subtotal follows the fields without leaving them. The discount counts once per line, not
    // per unit: 2 × 10.00 − 1.00 = 19.00, where a discount per unit would give 18.00.
    EXPECT_EQ(f->edtSubTotal->text(), S("19,00"));
    f->bt_adicionarClick();
    linha(2, QString(), S("1"));
    // 19.00 from DIESEL plus 1 × 5.50 from FILTRO, whose value was left to the item itself.
    EXPECT_EQ(f->lblTotal->text(), S("Total Geral: 24,50"));
    EXPECT_TRUE(f->edtCodItem->text().isEmpty());

    // The same item again: one line, quantities summed; the value is replaced only on Yes.
    struct Caso {
        int resposta;
        double valor;
        const char* total;
    };
    // The order of the two rounds matters. No keeps 5.50 and sums the quantity to 2: 19.00 + 11.00
    // = 30.00. As the values still differ, the second round asks again; Yes applies 6.00 to the
    // whole quantity of 3: 19.00 + 18.00 = 37.00.
    for (const Caso& c : {Caso{mbNo, 5.5, "Total Geral: 30,00"}, Caso{mbYes, 6.0, "Total Geral: 37,00"}}) {
        dialogs->clear();
        dialogs->answer(c.resposta);
        linha(2, S("6,00"), S("1"));
        EXPECT_EQ(dialogs->lastText(), S("Valores dos itens diferem, alterar valor atual do item?"));
        EXPECT_EQ(f->cdsItemDesp->RecordCount(), 2);
        ASSERT_TRUE(f->cdsItemDesp->Locate(S("TRITENS"), 2));
        EXPECT_DOUBLE_EQ(f->cdsItemDesp->FieldByName(S("VALOR"))->AsFloat(), c.valor);
        EXPECT_EQ(f->lblTotal->text(), S(c.total));
    }
    // The cursor is still on item 2 from the Locate in the loop. The quantity is the first 1 plus
    // 1 from each round, so answering No refused the new value but not the quantity.
    EXPECT_DOUBLE_EQ(f->cdsItemDesp->FieldByName(S("QTD"))->AsFloat(), 3);
    // The same value asks nothing.
    dialogs->clear();
    linha(2, S("6,00"), S("1"));
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // A quantity that is not a number adds nothing; an unknown item neither.
    dialogs->clear();
    // Item 3 exists and brings its own value, so the quantity is the one thing wrong with this
    // line. Item 99 below has no row in TRITENS, which is why its value is given by hand.
    linha(3, QString(), S("dois"));
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Quantidade inválida"))) << dialogs->lastText().toStdString();
    linha(99, S("4,00"), S("1"));
    EXPECT_EQ(f->cdsItemDesp->RecordCount(), 2);

    // Removing a line.
    ASSERT_TRUE(f->cdsItemDesp->Locate(S("TRITENS"), 2));
    dialogs->clear();
    // Removing asks for confirmation, so the answer is queued before the click handler runs.
    dialogs->answer(mbYes);
    f->bt_removerClick();
    EXPECT_EQ(f->lblTotal->text(), S("Total Geral: 19,00"));
}

TEST_F(LancDespesasTest, AnEntryIsSavedAndDeletedWithItsLines)
{
    TfrmLancDespesas* f = abre();
    veiculo(1);
    digita(f->dbedtDocto, S("NF 123"));
    digita(f->dbedtFornec, S("7"));
    f->dbedtFornecExit();
    EXPECT_EQ(f->edtNomeForn->text(), S("POSTO CENTRAL"));
    linha(1, QString(), S("2"), S("1,00"), 1);
    linha(2, QString(), S("1"));
    // The mileage goes to the next line added. The two lines above were added before it was
    // filled, so they are saved with a null KM and item 3 gets 12345.
    f->edt_km_chegada->setText(S("12345"));
    linha(3, QString(), S("1"), QString(), 2);   // an inactive driver's code stays with the line
    EXPECT_EQ(dialogs->lastText(), S("Motorista está inativado"));
    // Another workstation saved entry 1 meanwhile: this one becomes 2, its lines with it.
    db.execute(S("INSERT INTO TRDESPESAS (COD, VEICULOS) VALUES (1, 3)"));
    dialogs->clear();
    // click() goes through the button's signal, as a user would, and does nothing on a disabled
    // button. The direct handler calls in the helpers skip that test.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código 2"))) << dialogs->texts().join(S(" | ")).toStdString();
    // Nobody typed DATA: it comes from the session date. VEICULOS and FORNECEDORES are the codes
    // typed, not the names shown.
    EXPECT_EQ(db.select(S("SELECT DATA, VEICULOS, FORNECEDORES, DOCUMENTO FROM TRDESPESAS WHERE COD = 2")),
              (QVector<QVariantList>{{QDate(2030, 6, 5), 1, 7, S("NF 123")}}));
    // VALOR is the unit value, so DIESEL keeps 10 and not its subtotal of 19. A discount left
    // empty is stored as 0, while a missing mileage or driver is stored as null.
    EXPECT_EQ(db.select(S("SELECT TRITENS, VALOR, QTD, DESCONTO, DATA, KM, MOTORISTA FROM TRDESPESAS2 WHERE TRDESPESAS = 2 ORDER BY TRITENS")),
              (QVector<QVariantList>{{1, 10.0, 2.0, 1.0, QDate(2030, 6, 5), QVariant(), 1},
                                     {2, 5.5, 1.0, 0.0, QDate(2030, 6, 5), QVariant(), QVariant()},
                                     {3, 30.0, 1.0, 0.0, QDate(2030, 6, 5), S("12345"), 2}}));
    // After a successful save the window is already on a new entry, numbered after the 2 just
    // written.
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));

    // Shown again, the entry has its names, lines and total.
    abre(2);
    // The first window was destroyed by abre(2), so f must not be used from here on and the checks
    // go through form.
    EXPECT_EQ(form->edtNomeVeic->text(), S("VAN"));
    EXPECT_EQ(form->edtNomeForn->text(), S("POSTO CENTRAL"));
    // The total is worked out again from the stored lines: 19.00 + 5.50 + 30.00 = 54.50.
    EXPECT_EQ(form->lblTotal->text(), S("Total Geral: 54,50"));
    // Deleting removes the entry and its three lines.
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnExcluir->click();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS WHERE COD = 2")).toInt(), 0);
    EXPECT_EQ(linhas(2), 0);
    // Entry 1 of the other workstation is still there, so the deletion touched just the entry on
    // screen.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS")).toInt(), 1);
}

TEST_F(LancDespesasTest, TheSaveWantsAnActiveVehicleAndLines)
{
    TfrmLancDespesas* f = abre();
    veiculo(2);
    EXPECT_EQ(dialogs->lastText(), S("Veículo está inativado"));
    // The inactive vehicle's name is not filled in, and the save below treats the entry as having
    // no vehicle.
    EXPECT_TRUE(f->edtNomeVeic->text().isEmpty());
    // A line can be added without a valid vehicle. With one present, the refusal that follows can
    // be put down to the vehicle.
    linha(1, QString(), S("1"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->wasShown(S("Veiculo não selecionado"))) << dialogs->texts().join(S(" | ")).toStdString();
    veiculo(1);
    dialogs->clear();
    dialogs->answer(mbYes);
    // Now the vehicle is valid and the one line is taken away, which leaves the missing lines as
    // the reason for the second refusal.
    f->bt_removerClick();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->wasShown(S("Itens não inseridos")));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS")).toInt(), 0);

    // A trip chosen gives its vehicle.
    abre();
    digita(form->dbedtReserva, S("50"));
    form->dbedtReservaExit();
    EXPECT_EQ(form->cdsDespesas->FieldByName(S("VEICULOS"))->AsInteger(), 3);
    // A new entry left without vehicle and lines goes without a word.
    abre();
    // A document number alone changes the entry, yet closing neither asks about it nor saves it,
    // because there is no vehicle and no line to keep.
    digita(form->dbedtDocto, S("X"));
    dialogs->clear();
    form->close();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS")).toInt(), 0);
}

TEST_F(LancDespesasTest, TheAuthorisationPrintsTheEntryCode)
{
    // Created before the window so that it is in place for the print. Each request lands in
    // chamadas with its window, button and parameters, where the test can read them.
    FakeReportGenerator gerador;
    db.execute(S("INSERT INTO TRDESPESAS (COD, VEICULOS) VALUES (4, 1)"));
    TfrmLancDespesas* f = abre(4);
    f->btnImprimir->click();
    // This is an ASSERT because the lines after it index element 0, which would be out of range if
    // nothing had been recorded.
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].tela, S("frmLancDespesas"));
    EXPECT_EQ(gerador.chamadas[0].controle, S("btnImprimir"));
    EXPECT_EQ(gerador.chamadas[0].parametros, QStringList{S("CODIGO")});
    EXPECT_EQ(gerador.chamadas[0].valores, QVariantList{S("4")});
    // Emptied so that the request made by the popup is again element 0.
    gerador.chamadas.clear();
    f->popupComprovPopup();
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].categoria, S("Transporte"));
    EXPECT_EQ(gerador.chamadas[0].indiceImagem, 4);
    EXPECT_EQ(gerador.chamadas[0].botao, f->btnImprimir);
}

TEST_F(LancDespesasTest, AReadOnlyUserSeesTheLastEntryWithoutChangingIt)
{
    db.execute(S("INSERT INTO TRDESPESAS (COD, VEICULOS) VALUES (4, 1)"));
    // DESCONTO is left null and counts as zero in the total: 3 × 10 = 30.00.
    db.execute(S("INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (4, 1, 10, 3)"));
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Lancamentos3', 1)"));
    // The permission row is kept under a menu name. These two lists tie that name to the window,
    // one entry in each at the same position.
    dmConexao->MenuNomes = QStringList{S("Lancamentos3")};
    dmConexao->MenuHints = QStringList{S("frmLancDespesas")};
    // The user has to be switched before the window opens, as the rights are already visible in
    // its buttons right after opening.
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    TfrmLancDespesas* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), S("4"));
    EXPECT_EQ(f->lblTotal->text(), S("Total Geral: 30,00"));
    for (QPushButton* b : {f->btnGravar, f->btnCancelar, f->btnExcluir, f->bt_adicionar, f->bt_remover})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // linha calls the handler directly and so gets past the disabled button. The table must still
    // hold one line after closing.
    linha(2, QString(), S("1"));
    f->close();
    EXPECT_EQ(linhas(4), 1);
}

// A deletion the database refuses keeps the window on its entry: nothing is
// gone, and a second "Excluir" is refused the same way, never deleting the
// entry beside it.
TEST_F(LancDespesasTest, ARefusedDeletionStaysOnItsEntry)
{
    // Entry 2 sits between two neighbours, so a cursor that slips either way after the refusal
    // would show another code. Its total is 2 × 5.50 = 11.00.
    for (const char* sql :
         {"INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, DOCUMENTO) VALUES (1, '2030-06-01', 1, 'NF 1')",
          "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, DOCUMENTO) VALUES (2, '2030-06-02', 1, 'NF 2')",
          "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, DOCUMENTO) VALUES (3, '2030-06-03', 3, 'NF 3')",
          "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD, DESCONTO) VALUES (1, 1, 10, 1, 0)",
          "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD, DESCONTO) VALUES (2, 2, 5.5, 2, 0)",
          "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD, DESCONTO) VALUES (3, 3, 30, 1, 0)",
          "CREATE EXCEPTION E_DESPESA_FECHADA 'Despesa de mes fechado'"})
        db.execute(QLatin1String(sql));
    // The trigger fires before the delete and raises for code 2 alone, so entries 1 and 3 can
    // still be deleted. The exception it names must exist first.
    db.execute(S("CREATE TRIGGER TG_TESTE_DESPESA_FECHADA FOR TRDESPESAS BEFORE DELETE AS BEGIN "
                 "IF (OLD.COD = 2) THEN EXCEPTION E_DESPESA_FECHADA; END"));
    TfrmLancDespesas* f = abre(2);
    EXPECT_EQ(f->dbedtCodigo->text(), S("2"));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        dialogs->clear();
        dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_TRUE(dialogs->wasShown(S("Despesa de mes fechado"))) << dialogs->texts().join(S(" | ")).toStdString();
        EXPECT_EQ(f->dbedtCodigo->text(), S("2"));
        EXPECT_EQ(f->dbedtDocto->text(), S("NF 2"));
        EXPECT_EQ(f->lblTotal->text(), S("Total Geral: 11,00"));
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS")).toInt(), 3);
        // The lines are counted too: if they were deleted ahead of their entry, the refusal must
        // have brought them back.
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS2")).toInt(), 3);
    }
    // The entry beside it is still deleted when asked for.
    f->cdsDespesas->Locate(S("COD"), 3);
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(db.select(S("SELECT COD FROM TRDESPESAS ORDER BY COD")), (QVector<QVariantList>{{1}, {2}}));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS2 WHERE TRDESPESAS = 3")).toInt(), 0);
}


// A refusal whose report fails itself (no error file can be written in the
// log folder nor in the program's) still leaves the window on its entry
// with its lines, and the clerk reads the system's message.
TEST_F(LancDespesasTest, ARefusedDeletionWhoseReportFailsStaysOnItsEntry)
{
    for (const char* sql :
         {"INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, DOCUMENTO) VALUES (1, '2030-06-01', 1, 'NF 1')",
          "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, DOCUMENTO) VALUES (2, '2030-06-02', 1, 'NF 2')",
          "INSERT INTO TRDESPESAS (COD, DATA, VEICULOS, DOCUMENTO) VALUES (3, '2030-06-03', 3, 'NF 3')",
          "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD, DESCONTO) VALUES (2, 2, 5.5, 2, 0)",
          "INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD, DESCONTO) VALUES (3, 3, 30, 1, 0)",
          "CREATE EXCEPTION E_DESPESA_FECHADA 'Despesa de mes fechado'"})
        db.execute(QLatin1String(sql));
    db.execute(S("CREATE TRIGGER TG_TESTE_DESPESA_FECHADA FOR TRDESPESAS BEFORE DELETE AS BEGIN "
                 "IF (OLD.COD = 2) THEN EXCEPTION E_DESPESA_FECHADA; END"));
    // /dev/null is a device and not a folder, so nothing can be created below it, whatever rights
    // the user has. The program's folder gets the same kind of path, which closes the second place
    // for the error file.
    ASSERT_TRUE(TConfigLocal::SetValue(S("pasta_log"), S("/dev/null/log")));
    TdmConexao::SetPastaPrograma(S("/dev/null/programa"));
    TfrmLancDespesas* f = abre(2);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        dialogs->clear();
        dialogs->answer(mbYes);
        // The handler is called directly because an exception must reach this line to be caught by
        // the check; Qt does not support exceptions thrown through its signal and slot calls.
        EXPECT_NO_THROW(f->btnExcluirLanctoClick());
        EXPECT_EQ(dialogs->lastText(), S("Ocorreu um erro ao tentar excluir o registro."));
        EXPECT_EQ(f->dbedtCodigo->text(), S("2"));
        EXPECT_EQ(f->dbedtDocto->text(), S("NF 2"));
        EXPECT_EQ(f->lblTotal->text(), S("Total Geral: 11,00"));
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS")).toInt(), 3);
        // Entry 1 has no line in this test, so the full count is two.
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRDESPESAS2")).toInt(), 2);
    }
}
