// Prescription types register.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UTpRecMedica.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the real form widget by widget against the test database, then checks both the table and
// the messages shown. SetUp stores two types, so the first free code is 3, and that number runs
// through the tests below. Each test opens the form with abre(), types through digita() and clicks
// the form's own buttons. The form belongs to the fixture, so it outlives the helper that opened
// it and is destroyed in TearDown.
class TpRecMedicaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog request that reaches this handler fails the test and puts its text in the
        // report, so a question nobody scripted cannot pass unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        db.execute(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, ORDEM, RECEITA, MODELO) VALUES (1, 'Simples', 1, 'N', '1')"));
        db.execute(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME, ORDEM, RECEITA, MODELO) VALUES (2, 'Controlada', 2, 'S', '2')"));
    }
    void TearDown() override
    {
        // The form goes first, while the modules started in SetUp are still there for its
        // destructor.
        form.reset();
        ShellTest::TearDown();
    }
    TfrmTpRecMedica* abre()
    {
        form = std::make_unique<TfrmTpRecMedica>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus only inside the active window, and the code lookup under test
        // depends on the focus leaving the field.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // setText() does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand. Taking the focus first also makes the previously edited field lose it, as
    // tabbing would.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    int total() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TPRECMEDICA")).toInt(); }
    std::unique_ptr<TfrmTpRecMedica> form;
};

} // namespace

TEST_F(TpRecMedicaTest, NewTypeStartsUnderTheNextCodeAndNeedsAName)
{
    TfrmTpRecMedica* f = abre();
    EXPECT_EQ(f->cdsTpRecMedica->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_FALSE(f->dbchkReceita->isChecked());
    // A new row without a name, and an existing type whose name was
    // cleared, are refused by F4.
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite primeiro o tipo da receita"));
    EXPECT_EQ(total(), 2);
    EXPECT_EQ(f->cdsTpRecMedica->State(), TDataSetState::dsInsert);
    // Moves from the pending new row to stored type 1; the next call takes the focus off the code,
    // then empties the name.
    digita(f->dbedtCodigo, QStringLiteral("1"));
    digita(f->dbedtNome, QString());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite primeiro o tipo da receita"));
    // The stored name must survive the refusal: the cleared field may not reach the table.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TPRECMEDICA WHERE COD = 1")).toString(), QStringLiteral("Simples"));
    f->btnCancelar->click();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));

    digita(f->dbedtNome, QStringLiteral("Antimicrobiano"));
    f->grpOrdem->button(3)->click();
    f->grpModelo->button(5)->click();
    f->dbchkReceita->click();
    f->btnGravar->click();
    const auto r = db.select(QStringLiteral("SELECT NOME, ORDEM, RECEITA, MODELO, CONTROLE_ESPECIAL FROM TPRECMEDICA WHERE COD = 3"));
    ASSERT_EQ(r.size(), 1);
    QStringList valores;
    for (const QVariant& v : r[0]) valores << v.toString();
    // CONTROLE_ESPECIAL is not touched by this test, so its N is the value a new type gets by
    // itself, while RECEITA turns to S through the click.
    EXPECT_EQ(valores.join(QLatin1Char('|')).toStdString(), "Antimicrobiano|3|S|5|N");
    // A new row follows.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
}

TEST_F(TpRecMedicaTest, ACodeTakenByAnotherWorkstationSavesUnderTheNextOne)
{
    TfrmTpRecMedica* f = abre();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // The row goes in after the form has already offered 3, so the save has to find 4 and tell the
    // user about the change.
    db.execute(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME) VALUES (3, 'Outra estação')"));
    digita(f->dbedtNome, QStringLiteral("Especial"));
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TPRECMEDICA WHERE COD = 4")).toString(), QStringLiteral("Especial"));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 4"))) << dialogs->lastText().toStdString();
}

TEST_F(TpRecMedicaTest, TypingACodeShowsItsTypeAndAnUnknownCodeStartsANewRow)
{
    TfrmTpRecMedica* f = abre();
    digita(f->dbedtCodigo, QStringLiteral("2"));
    // Leaving the code field is what triggers the search; typing alone is not relied on here.
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cdsTpRecMedica->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("Controlada"));
    EXPECT_TRUE(f->dbchkReceita->isChecked());
    EXPECT_TRUE(f->grpModelo->button(2)->isChecked());
    digita(f->dbedtCodigo, QStringLiteral("77"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cdsTpRecMedica->State(), TDataSetState::dsInsert);
    // The unknown 77 is not kept as the new code: the row starts under 3, the next after the
    // stored 1 and 2.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(TpRecMedicaTest, ATypeUsedByADispensingCannotBeDeleted)
{
    // TPRECEITA holds the type's name, not its code, so the row blocks type 2 through the text
    // 'Controlada'.
    db.execute(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, ALMO, TPRECEITA) VALUES (1, 1, 1, 'Controlada')"));
    TfrmTpRecMedica* f = abre();
    digita(f->dbedtCodigo, QStringLiteral("2"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossível excluir, foi recebida uma receita deste tipo."));
    EXPECT_EQ(total(), 2);

    digita(f->dbedtCodigo, QStringLiteral("1"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(total(), 2);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // The question is still the last text, so a successful deletion shows no further message.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    EXPECT_EQ(total(), 1);
    EXPECT_EQ(f->cdsTpRecMedica->State(), TDataSetState::dsInsert);
}
