// Street merge: by hand and the administrator's automatic pass.
#include "TestDb.h"
#include "FalhaComando.h"

#include "UDMGeral.h"
#include "UUnifica_Rua.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Fixture for the street window, with user code 1 by default; that code is what makes the
// automatic panel visible.
class UnificaRuaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        // The window is destroyed while the modules and the database of the base class are still
        // up.
        form.reset();
        ShellTest::TearDown();
    }
    // The fixture keeps ownership; the returned pointer is good until TearDown or the next call.
    TfrmUnifica_Rua* abre()
    {
        form = std::make_unique<TfrmUnifica_Rua>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // The code is given by the test and does not come from GEN_RUAS, so the generator does not
    // advance for these rows.
    void rua(qint64 cod, const QString& nome)
    {
        db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (?, ?)"), {cod, nome});
    }
    // Returns the first column of the first row as a number, so it serves for reading a street
    // code as well as for a count.
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    std::unique_ptr<TfrmUnifica_Rua> form;
};

} // namespace

TEST_F(UnificaRuaTest, TickedStreetsMoveEveryReferenceToTheStreetThatStays)
{
    rua(1, "RUA DAS FLORES");
    rua(2, "R DAS FLORES");
    rua(3, "RUA DAS FLORES ");
    rua(4, "AV DAS FLORES");
    // Each street's references sit in a different table, so one run shows that the merge reaches
    // patients, families and homes, while the agreement on street 4 must stay.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_RUAS) VALUES (1, 'ANA', 2)"));
    db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO, RUA) VALUES (1, 'SILVA', 3)"));
    db.execute(QStringLiteral("INSERT INTO DOMICILIO (COD, COD_RUA) VALUES (1, 2)"));
    db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, NOME, RUA) VALUES (1, 'X', 4)"));
    auto* f = abre();
    // Replacing before anything is listed must end in a message.
    f->btnSubstituirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Lista de Logradouros esta vazia"));
    f->edtProcurado->setText(QStringLiteral("DAS FLORES"));
    f->btnListarClick();
    ASSERT_EQ(f->clbUnifica->count(), 4);
    // Ticked: 1 (the target itself, skipped), 2 and 3; 4 stays out.
    for (int i = 0; i < 4; ++i) {
        // Record numbers start at 1 and list items at 0, so record i + 1 belongs to item i. The
        // code has to be read from the data set to know which street is being ticked.
        f->cdsUnifica->SetRecNo(i + 1);
        const qint64 cod = f->cdsUnifica->FieldByName(QStringLiteral("CODI_RUAS"))->AsLargeInt();
        f->clbUnifica->item(i)->setCheckState(cod == 4 ? Qt::Unchecked : Qt::Checked);
    }
    f->edtSubstituto->setText(QStringLiteral("RUA DAS FLORES"));
    f->btnSubstituirClick();
    // Three are ticked but two are counted, because street 1 is the target and is not merged into
    // itself. Streets 1 and 4 remain.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("2 Logradouros Unificados"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT CODI_RUAS FROM PACIENTES")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT RUA FROM FAMILIA")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COD_RUA FROM DOMICILIO")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT RUA FROM CONVENIOS")), 4);
    EXPECT_EQ(f->clbUnifica->count(), 0);

    // A name no street has is created under the generator's next code.
    f->edtProcurado->setText(QStringLiteral("AV DAS"));
    // Only street 4 matches this text, so item 0 is that street.
    f->btnListarClick();
    f->clbUnifica->item(0)->setCheckState(Qt::Checked);
    f->edtSubstituto->setText(QStringLiteral("AVENIDA DAS FLORES"));
    f->btnSubstituirClick();
    const qint64 nova = db.selectValue(QStringLiteral("SELECT CODI_RUAS FROM RUAS WHERE NOME_RUAS = 'AVENIDA DAS FLORES'")).toLongLong();
    // GEN_ID with a step of 0 reads the generator without advancing it, so the two values agree
    // only if the new street took the last code drawn.
    EXPECT_EQ(nova, db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_RUAS, 0) FROM RDB$DATABASE")).toLongLong());
    EXPECT_EQ(conta(QStringLiteral("SELECT RUA FROM CONVENIOS")), nova);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS WHERE CODI_RUAS = 4")), 0);
}

TEST_F(UnificaRuaTest, AutomaticPassKeepsTheLowestCodeAndAFailureKeepsThatStreet)
{
    // RUA X has three rows and RUA Y two, so the repeat quantity can be tested against both.
    for (qint64 c : {10, 11, 12}) rua(c, "RUA X");
    rua(20, "RUA Y");
    rua(21, "RUA Y");
    // Both patients live on a street that is not the lowest of its group, so each must be moved:
    // 12 to 10 and 21 to 20.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_RUAS) VALUES (1, 'ANA', 12)"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_RUAS) VALUES (2, 'BIA', 21)"));
    db.execute(QStringLiteral("create trigger TG_TESTE_RUA for RUAS active before delete position 0 as "
                              "begin if (old.CODI_RUAS = 21) then exception E_UNIFICA_PACIENTE 'rua presa'; end"));
    auto* f = abre();
    ASSERT_TRUE(f->pnlAutomatico->isVisible());   // the administrator (code 1)
    // No name occurs four times, so nothing is found. With 2 both names are found, although RUA X
    // occurs three times: the quantity is a minimum.
    f->edtQtdRepet->setText(QStringLiteral("4"));
    f->btnConsultarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existem logradouros duplicados para esta quantidade"));
    f->edtQtdRepet->setText(QStringLiteral("2"));
    f->btnConsultarClick();
    EXPECT_EQ(f->edtTotal->text(), QStringLiteral("2"));
    ASSERT_TRUE(f->btnUnificar->isEnabled());
    f->btnUnificarClick();
    // RUA Y (2 rows) comes first; its merge is refused whole and the run stops.
    EsperaFalhaDeComando(dialogs->lastText(), QStringLiteral("rua presa"),
                         {QStringLiteral("delete from RUAS where CODI_RUAS = 21"), QStringLiteral("TG_TESTE_RUA")});
    // Patient 2 is still on street 21, so the move to 20 was undone together with the refused
    // deletion.
    EXPECT_EQ(conta(QStringLiteral("SELECT CODI_RUAS FROM PACIENTES WHERE CODI_PACIENTES = 2")), 21);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS WHERE NOME_RUAS = 'RUA Y'")), 2);
    db.execute(QStringLiteral("drop trigger TG_TESTE_RUA"));
    // Enabled by hand so that the second run does not depend on the state the failed one left the
    // button in.
    f->btnUnificar->setEnabled(true);
    f->btnUnificarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Unificação de Logradouro concluída"));
    EXPECT_EQ(conta(QStringLiteral("SELECT CODI_RUAS FROM PACIENTES WHERE CODI_PACIENTES = 1")), 10);
    EXPECT_EQ(conta(QStringLiteral("SELECT CODI_RUAS FROM PACIENTES WHERE CODI_PACIENTES = 2")), 20);
    // One street per name is left, 10 and 20.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS")), 2);
}

TEST_F(UnificaRuaTest, OtherUsersNeverSeeTheAutomaticPass)
{
    // Replaces the code set in SetUp, and does so before the window is opened.
    dmGeral->CodigoUsuario = QStringLiteral("7");
    auto* f = abre();
    EXPECT_FALSE(f->pnlAutomatico->isVisible());
}
