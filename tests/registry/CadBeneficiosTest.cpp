// Benefits register.
#include "TestDb.h"

#include "UCadBeneficios.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Exercises the benefits form through its edits and buttons, on a database seeded with two classes
// and one benefit, "Cesta básica" in class 1. Each test opens the form itself with abre(), after
// adding any rows the form must find at opening. The typing helpers raise the signals that a
// user's input would raise, and the results are read both from the dialogs and from the tables.
class CadBeneficiosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        db.execute(QStringLiteral("INSERT INTO TIPOBENEFICIOS (CODIGO_TIPOBEN, DESCRICAO) VALUES (1, 'Alimentação')"));
        db.execute(QStringLiteral("INSERT INTO TIPOBENEFICIOS (CODIGO_TIPOBEN, DESCRICAO) VALUES (2, 'Transporte')"));
        db.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, VALOR, CODIGO_TIPOBEN) VALUES (1, 'Cesta básica', 85.5, 1)"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TFrmCadBeneficios* abre()
    {
        form = std::make_unique<TFrmCadBeneficios>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus only to widgets of the active window, and the tests depend on
        // focus entering and leaving the edits.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // Imitates a user: the field takes the focus, which makes the previous field lose it, and
    // textEdited is emitted by hand because setText stays silent about it.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // Picks a class by its visible text. findText returns -1 for an unknown name, and the
    // assertion stops there before that index could clear the selection. setCurrentIndex does not
    // emit activated, the signal of a user's choice, so it follows by hand.
    void classe(const QString& nome)
    {
        const int i = form->dblcbTipoBen->findText(nome);
        ASSERT_GE(i, 0);
        form->dblcbTipoBen->setCurrentIndex(i);
        Q_EMIT form->dblcbTipoBen->activated(i);
    }
    void preenche(const QString& tipo, const QString& descricao, const QString& valor)
    {
        classe(tipo);
        digita(form->dbedtDescricao, descricao);
        digita(form->dbedtValor, valor);
    }
    int total() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM BENEFICIOS")).toInt(); }
    std::unique_ptr<TFrmCadBeneficios> form;
};

} // namespace

TEST_F(CadBeneficiosTest, ADescriptionMayRepeatOnlyUnderAnotherClass)
{
    TFrmCadBeneficios* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    // Only the description is typed, so the missing class is what the save must complain about.
    digita(f->dbedtDescricao, QStringLiteral("Passe"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Classificação do beneficio deve ser informada!"));

    // Same description and same class as the seeded benefit 1: refused, with the code of the
    // existing row in the message.
    preenche(QStringLiteral("Alimentação"), QStringLiteral("Cesta básica"), QStringLiteral("10"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Já existe uma classificação de código: 1 com esta mesma descrição e esta classificação!"));
    EXPECT_EQ(total(), 1);

    // Only the class now differs in what makes a duplicate, and the save goes through. The value
    // is typed with a decimal comma: "12,50" must reach the table as 12.5.
    preenche(QStringLiteral("Transporte"), QStringLiteral("Cesta básica"), QStringLiteral("12,50"));
    f->btnGravar->click();
    const auto r = db.select(QStringLiteral("SELECT DESCRICAO, VALOR, CODIGO_TIPOBEN FROM BENEFICIOS WHERE CODIGO_BENEFICIO = 2"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("Cesta básica"));
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 12.5);
    EXPECT_EQ(r[0][2].toInt(), 2);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
}

TEST_F(CadBeneficiosTest, ACodeTakenMeanwhileSavesUnderTheNext)
{
    TFrmCadBeneficios* f = abre();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    // Another workstation saves benefits 2 and 3 while this one is typing.
    db.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, CODIGO_TIPOBEN) VALUES (2, 'Leite', 1)"));
    db.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, CODIGO_TIPOBEN) VALUES (3, 'Gás', 1)"));
    preenche(QStringLiteral("Transporte"), QStringLiteral("Passe escolar"), QStringLiteral("4"));
    f->btnGravar->click();
    // The form proposed 2, but 2 and 3 are now taken, so the row goes in under 4 and the user is
    // told the new code.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este benefício foi gravado com o código: 4"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DESCRICAO FROM BENEFICIOS WHERE CODIGO_BENEFICIO = 4")).toString(),
              QStringLiteral("Passe escolar"));
    // The row that took the proposed code must survive untouched.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DESCRICAO FROM BENEFICIOS WHERE CODIGO_BENEFICIO = 2")).toString(),
              QStringLiteral("Leite"));
}

TEST_F(CadBeneficiosTest, ABenefitInUseIsNotDeletedAndTheLastLeavesABlankRecord)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
    db.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE) VALUES (1, 1)"));
    db.execute(QStringLiteral("INSERT INTO MVBENEFICIOS (CODIGO_CAB, CODIGO_BENEFICIO, QUANTIDADE) VALUES (1, 1, 1)"));
    // Two movements with quantities 1 and 2: the refusal below says 2, so it counts rows and does
    // not add up quantities, which would give 3.
    db.execute(QStringLiteral("INSERT INTO MVBENEFICIOS (CODIGO_CAB, CODIGO_BENEFICIO, QUANTIDADE) VALUES (1, 1, 2)"));
    TFrmCadBeneficios* f = abre();
    digita(f->dbedtCodigo, QStringLiteral("1"));
    // Moving the focus away from the code field is what loads benefit 1.
    f->dbedtDescricao->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(f->dbedtDescricao->text(), QStringLiteral("Cesta básica"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não é possível excluir este benefício, pois existe(m) 2 benefício(s) referentes a ele!"));
    EXPECT_EQ(total(), 1);

    db.execute(QStringLiteral("DELETE FROM MVBENEFICIOS"));
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excluir o registro ?"));
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(f->cdsBeneficios->State(), TDataSetState::dsInsert);
    // After the last benefit is deleted the new record has no proposed code, unlike the 2 seen
    // when the form opens on a filled table. Saving it with everything else filled in is therefore
    // refused for the code alone.
    EXPECT_TRUE(f->dbedtCodigo->text().isEmpty());
    preenche(QStringLiteral("Transporte"), QStringLiteral("Passe"), QStringLiteral("3"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código deve ser informado!"));
    EXPECT_EQ(total(), 0);
}
