// The expense catalogue: classes, items and material, with the duplicate
// names of new records, the references that keep a record, what a delete
// leaves on screen, the save question of the material and a read-only user.
#include "TestDb.h"

#include "UCadClasses.h"
#include "UCadItensDespesa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_material_tr.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// Decodes the literal as UTF-8 because the expected messages hold accented letters; read as
// Latin-1, the "ã" of "Não" would become two characters and the comparison would fail.
QString S(const char* t) { return QString::fromUtf8(t); }

// Fixture with small registers whose codes are known: classes 1 to 3, items 1 and 2, materials 1
// and 2. The codes the tests expect for new records follow from this (class 4, item 3, material
// 3), so another seed row changes them.
class CatalogoDespesasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // A dialog that reaches this handler fails the test with its text. A test therefore queues
        // its answers with dialogs->answer before the click that asks.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Item 1 belongs to class 1 and item 2 to class 2, which leaves class 3 as the one no item
        // refers to. The delete test relies on that.
        for (const char* sql : {"INSERT INTO TRCLASSES (COD, DESCRICAO) VALUES (1, 'COMBUSTIVEIS')",
                                "INSERT INTO TRCLASSES (COD, DESCRICAO) VALUES (2, 'PECAS')",
                                "INSERT INTO TRCLASSES (COD, DESCRICAO) VALUES (3, 'SERVICOS')",
                                "INSERT INTO TRITENS (COD, DESCRICAO, TRCLASSES, VLRUNITARIO, COMBUSTIVEL) VALUES (1, 'DIESEL', 1, 5.5, 1)",
                                "INSERT INTO TRITENS (COD, DESCRICAO, TRCLASSES, VLRUNITARIO, COMBUSTIVEL) VALUES (2, 'FILTRO', 2, 40, 0)",
                                "INSERT INTO MATERIAL_TRANSPORTE (COD, DESCRICAO, VALOR) VALUES (1, 'PNEU', 450)",
                                "INSERT INTO MATERIAL_TRANSPORTE (COD, DESCRICAO, VALOR) VALUES (2, 'OLEO', 30)"})
            db.execute(QLatin1String(sql));
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned, so without this reset the window
        // would outlive what the base class takes down.
        form.reset();
        ShellTest::TearDown();
    }
    // Opens a register window owned by form. The new window is built first and the former one is
    // then destroyed, so a pointer from an earlier call is dead after the next one. With codigo 0
    // the window stays as it opened; any other value moves it to that record, which must exist.
    template <class T>
    T* abre(int codigo = 0)
    {
        auto* f = new T();
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        if (codigo) {
            // For a user with full rights the window opens on a new record, so that one is dropped
            // before moving to a stored record.
            f->cdsCadastro->Cancel();
            // An ASSERT macro returns without a value and so can't be used in a function that
            // returns a pointer; a failed Locate is only recorded here and the test goes on.
            EXPECT_TRUE(f->cdsCadastro->Locate(S("COD"), codigo));
        }
        return f;
    }
    // QLineEdit emits textEdited only for typing by the user, not for setText, so the signal is
    // sent by hand to make the window react as to a keyboard entry.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // The table name is joined into the text because a placeholder can stand only for a value; the
    // code itself is bound.
    int conta(const char* tabela, int cod)
    {
        return db.selectValue(S("SELECT COUNT(*) FROM ") + QLatin1String(tabela) + S(" WHERE COD = ?"), {cod}).toInt();
    }
    std::unique_ptr<TfrmCadCatalogoTr> form;
};

} // namespace

TEST_F(CatalogoDespesasTest, ARecordInUseIsKeptAndAFreeOneGoes)
{
    // These three rows tie item 2 to an expense line and material 1 to a cost line. Class 1 needs
    // no extra row, as the seeded item 1 already refers to it.
    db.execute(S("INSERT INTO TRDESPESAS (COD, VEICULOS) VALUES (1, 1)"));
    db.execute(S("INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, VALOR, QTD) VALUES (1, 2, 40, 1)"));
    db.execute(S("INSERT INTO CUSTO2 (COD, CODCUSTO, MATERIAL) VALUES (1, 1, 1)"));
    struct Caso {
        const char* nome;
        // Each register is another window type, so the row carries a function that opens the right
        // one and returns it as the common base.
        std::function<TfrmCadCatalogoTr*(int)> abre;
        const char* tabela;
        int usado, livre;
        const char* mensagem;
        bool perguntaAntes;       // the question comes before the reference check
        bool novoDepois;          // a new record after the delete
    };
    // The order of the rows counts: the item row deletes item 1, the only item of class 1, so
    // class 1 has to be tried before it.
    const Caso casos[] = {
        {"class used by an item", [this](int c) { return abre<TfrmCadClasses>(c); }, "TRCLASSES", 1, 3,
         "Impossivel excluir, classe consta em cadastro de itens.", true, false},
        {"item used by a line", [this](int c) { return abre<TfrmCadItensDespesa>(c); }, "TRITENS", 2, 1,
         "Impossivel excluir, este item consta nas despesas.", true, true},
        {"material used by a cost line", [this](int c) { return abre<Tfrm_material_tr>(c); }, "MATERIAL_TRANSPORTE", 1, 2,
         "Não pode ser excluído, possue vínculo!", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmCadCatalogoTr* f = c.abre(c.usado);
        dialogs->clear();
        // The material refuses without asking, so no answer is queued for it. The other two show
        // the question and then the refusal, which gives two dialogs against one.
        if (c.perguntaAntes) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(dialogs->shown.size(), c.perguntaAntes ? 2 : 1);
        EXPECT_EQ(conta(c.tabela, c.usado), 1);

        // This opens a second window and destroys the first, so f must be assigned again before it
        // is used.
        f = c.abre(c.livre);
        dialogs->clear();
        dialogs->answer(mbYes);
        f->btnExcluir->click();
        // Checks the first dialog and not the last, since a success message may follow the
        // question, as it does for the material.
        EXPECT_EQ(dialogs->shown.first().text, S("Deseja realmente excluir o registro?"));
        EXPECT_EQ(conta(c.tabela, c.livre), 0);
        // Comparing the two booleans checks both directions: the class register must not be on a
        // new record after the delete, while the other two must be.
        EXPECT_EQ(f->cdsCadastro->State() == TDataSetState::dsInsert, c.novoDepois);
    }
    // Holds because the material is the last row of casos and nothing clears the dialogs after its
    // delete.
    EXPECT_EQ(dialogs->lastText(), S("Excuído com Sucesso!"));   // the material tells it
    // The class register stays on the neighbouring class.
    db.execute(S("INSERT INTO TRCLASSES (COD, DESCRICAO) VALUES (4, 'OUTROS')"));
    // Class 3 went in the loop, so 1, 2 and 4 are left. Deleting 4 has to land on 2, PECAS.
    TfrmCadClasses* classes = abre<TfrmCadClasses>(4);
    dialogs->clear();
    dialogs->answer(mbYes);
    classes->btnExcluir->click();
    EXPECT_EQ(conta("TRCLASSES", 4), 0);
    EXPECT_EQ(classes->dbedtNome->text(), S("PECAS"));
}

// The duplicate check concerns new records only: a new PECAS is refused and the count stays at 3,
// while class 3 renamed to PECAS is saved without a dialog, although class 2 has that name.
TEST_F(CatalogoDespesasTest, ANewRecordMayNotTakeAnotherOnesNameARenamedOneMay)
{
    TfrmCadClasses* c = abre<TfrmCadClasses>();
    EXPECT_EQ(c->dbedtCodigo->text(), S("4"));
    digita(c->dbedtNome, S("PECAS"));
    dialogs->clear();
    c->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Classe de Transporte já cadastrada"));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRCLASSES")).toInt(), 3);
    c = abre<TfrmCadClasses>(3);
    digita(c->dbedtNome, S("PECAS"));
    dialogs->clear();
    c->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT DESCRICAO FROM TRCLASSES WHERE COD = 3")).toString(), S("PECAS"));
    // A class whose name was cleared is refused with the class's own message.
    c = abre<TfrmCadClasses>(3);
    digita(c->dbedtNome, QString());
    dialogs->clear();
    c->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Descrição da classe deve ser preenchida"));

    TfrmCadItensDespesa* i = abre<TfrmCadItensDespesa>();
    digita(i->dbedtNome, S("DIESEL"));
    dialogs->clear();
    i->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Item de Despesa já cadastrado"));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRITENS")).toInt(), 2);
}

TEST_F(CatalogoDespesasTest, AnItemIsSavedWithItsClassValueAndFuelMarkUnderAFreeCode)
{
    TfrmCadItensDespesa* f = abre<TfrmCadItensDespesa>();
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    digita(f->dbedtNome, S("GASOLINA"));
    digita(f->dbedtClasse, S("1"));
    EXPECT_EQ(f->Edit1->text(), S("COMBUSTIVEIS"));
    digita(f->dbedtClasse, QString());
    EXPECT_TRUE(f->Edit1->text().isEmpty());   // a cleared class empties its name at once
    digita(f->dbedtClasse, S("1"));
    // Typed with a decimal comma; the database must hold the number 6.2.
    digita(f->dbedtValor, S("6,20"));
    f->DBCheckBox1->click();
    // Another workstation saved item 3 meanwhile.
    db.execute(S("INSERT INTO TRITENS (COD, DESCRICAO) VALUES (3, 'LAVAGEM')"));
    dialogs->clear();
    f->btnGravar->click();
    // The window proposed code 3 when it opened, but that code is taken by now, so the save has to
    // move on to 4 and tell the user.
    EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código 4"))) << dialogs->lastText().toStdString();
    const auto linhas = db.select(S("SELECT DESCRICAO, TRCLASSES, VLRUNITARIO, COMBUSTIVEL, DTALT FROM TRITENS WHERE COD = 4"));
    ASSERT_EQ(linhas.size(), 1);
    // The date column is left out of the comparison and checked on its own below. The outer
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(linhas[0].mid(0, 4), (QVariantList{S("GASOLINA"), 1, 6.2, 1}));
    EXPECT_TRUE(linhas[0].value(4).toDateTime().isValid());   // kept by the database
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("5"));
}

TEST_F(CatalogoDespesasTest, TheMaterialsQuestionAnsweredNoStartsANewMaterial)
{
    Tfrm_material_tr* f = abre<Tfrm_material_tr>(1);
    digita(f->dbedtDescricao, S("PNEU ARO 16"));
    dialogs->clear();
    dialogs->answer(mbNo);
    // SalvaPendencias returns true although the answer was No: the change is dropped, the window
    // may go on, and the row keeps the name PNEU.
    EXPECT_TRUE(f->SalvaPendencias(true));
    EXPECT_EQ(dialogs->lastText(), S("Deseja salvar o registro?"));
    EXPECT_EQ(f->cdsMatTransp->State(), TDataSetState::dsInsert);
    EXPECT_EQ(db.selectValue(S("SELECT DESCRICAO FROM MATERIAL_TRANSPORTE WHERE COD = 1")).toString(), S("PNEU"));
    // A new material needs its value.
    digita(f->dbedtDescricao, S("CORREIA"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Campo Valor Unitário Vazio!"));
    digita(f->dbedtValor, S("85,50"));
    // The refused save left the typed name in place, so adding the value is enough for the second
    // click to store material 3.
    f->btnGravar->click();
    EXPECT_EQ(db.select(S("SELECT DESCRICAO, VALOR FROM MATERIAL_TRANSPORTE WHERE COD = 3")),
              (QVector<QVariantList>{{S("CORREIA"), 85.5}}));
    // The class register answered No keeps the class shown.
    TfrmCadClasses* c = abre<TfrmCadClasses>(2);
    digita(c->dbedtNome, S("PECAS E ACESSORIOS"));
    dialogs->clear();
    dialogs->answer(mbNo);
    EXPECT_TRUE(c->SalvaPendencias(true));
    EXPECT_EQ(c->dbedtNome->text(), S("PECAS"));
    EXPECT_NE(c->cdsClasses->State(), TDataSetState::dsInsert);
}

TEST_F(CatalogoDespesasTest, AReadOnlyUserSeesTheLastRecordOfEachRegister)
{
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Classes3', 1)"));
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Itens3', 1)"));
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Material3', 1)"));
    // The two lists are read in parallel: the name at one position belongs to the window hint at
    // the same position, and the name is what the MENUSU rows above refer to. Keep both in the
    // same order.
    dmConexao->MenuNomes = QStringList{S("Classes3"), S("Itens3"), S("Material3")};
    dmConexao->MenuHints = QStringList{S("frmCadClasses"), S("frmCadItensDespesa"), S("frm_material_tr")};
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    struct Caso {
        std::function<TfrmCadCatalogoTr*()> abre;
        // The last record is the one with the highest code, not the last by name: for the material
        // it is OLEO (code 2), although PNEU sorts after it.
        const char* ultimo;
    };
    for (const Caso& c : {Caso{[this] { return abre<TfrmCadClasses>(); }, "SERVICOS"},
                          Caso{[this] { return abre<TfrmCadItensDespesa>(); }, "FILTRO"},
                          Caso{[this] { return abre<Tfrm_material_tr>(); }, "OLEO"}}) {
        SCOPED_TRACE(c.ultimo);
        TfrmCadCatalogoTr* f = c.abre();
        EXPECT_EQ(f->dbedtNome->text(), S(c.ultimo));
        for (QPushButton* b : {f->btnGravar, f->btnCancelar, f->btnExcluir}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        f->close();
    }
}
