// Benefit classes register.
#include "TestDb.h"

#include "UCadClassBeneficio.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Exercises the form for benefit classes, on a database seeded with class 1, "Alimentação", and
// class 2, "Transporte". Navigation happens by typing a code and leaving the field, which may
// first raise a question about unsaved changes, so answers must be scripted before the move.
// Stored values are checked with direct selects, apart from what the form displays.
class CadClassBeneficioTest : public ShellTest {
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
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TFrmCadClassBeneficio* abre()
    {
        form = std::make_unique<TFrmCadClassBeneficio>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // Types a code and then focuses the description, because the form reacts when the code field
    // loses the focus. Expects an open form.
    void vaiPara(const QString& codigo)
    {
        digita(form->dbedtCodigo, codigo);
        form->dbedtDescricao->setFocus(Qt::TabFocusReason);
    }
    // Reads the table, not the form, so it shows what was really saved. A missing class gives an
    // empty string.
    QString descricao(int codigo)
    {
        return db.selectValue(QStringLiteral("SELECT DESCRICAO FROM TIPOBENEFICIOS WHERE CODIGO_TIPOBEN = %1").arg(codigo)).toString();
    }
    int total() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TIPOBENEFICIOS")).toInt(); }
    std::unique_ptr<TFrmCadClassBeneficio> form;
};

} // namespace

TEST_F(CadClassBeneficioTest, ADescriptionIsUniqueOnlyWhenAClassIsCreated)
{
    TFrmCadClassBeneficio* f = abre();
    EXPECT_EQ(f->cdsTipoBeneficio->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // A new class may not reuse a stored description: the save is refused and the table keeps its
    // two rows.
    digita(f->dbedtDescricao, QStringLiteral("Alimentação"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Classificação já cadastrada"));
    EXPECT_EQ(total(), 2);

    digita(f->dbedtDescricao, QStringLiteral("Moradia"));
    f->btnGravar->click();
    EXPECT_EQ(descricao(3), QStringLiteral("Moradia"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));

    // An existing class may take a description already used.
    vaiPara(QStringLiteral("2"));
    EXPECT_EQ(f->dbedtDescricao->text(), QStringLiteral("Transporte"));
    digita(f->dbedtDescricao, QStringLiteral("Moradia"));
    f->btnGravar->click();
    EXPECT_EQ(descricao(2), QStringLiteral("Moradia"));
    EXPECT_EQ(total(), 3);
}

TEST_F(CadClassBeneficioTest, LeavingTheCodeOffersToSaveAndTypingOverACodeChangesNoKey)
{
    TFrmCadClassBeneficio* f = abre();
    digita(f->dbedtDescricao, QStringLiteral("Saúde"));
    // The new class 3 has a typed description and is not saved yet, so leaving its code raises the
    // question. The answer has to be waiting before the focus moves.
    dialogs->answer(mbYes);
    vaiPara(QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja salvar o registro?"));
    EXPECT_EQ(descricao(3), QStringLiteral("Saúde"));
    EXPECT_EQ(f->dbedtDescricao->text(), QStringLiteral("Alimentação"));

    // Typing another code over a stored class moves to that code; the class keeps its own.
    vaiPara(QStringLiteral("2"));
    EXPECT_EQ(f->dbedtDescricao->text(), QStringLiteral("Transporte"));
    EXPECT_EQ(descricao(1), QStringLiteral("Alimentação"));
    // 99 is not stored, and the form does not adopt it: it starts a new class under the next code,
    // 4, since "Saúde" has just taken 3.
    vaiPara(QStringLiteral("99"));
    EXPECT_EQ(f->cdsTipoBeneficio->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
    // The two seeded classes and "Saúde"; the new record under code 4 exists only in the form.
    EXPECT_EQ(total(), 3);
}

TEST_F(CadClassBeneficioTest, AClassInUseIsNotDeleted)
{
    db.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, CODIGO_TIPOBEN) VALUES (1, 'Cesta', 1)"));
    // Two benefits point to class 1, and the refusal quotes that count.
    db.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, CODIGO_TIPOBEN) VALUES (2, 'Leite', 1)"));
    TFrmCadClassBeneficio* f = abre();
    vaiPara(QStringLiteral("1"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não é possível excluir este tipo de benefício, pois existe(m) 2 benefício(s) referentes a ele!"));
    EXPECT_EQ(total(), 2);

    vaiPara(QStringLiteral("2"));
    // Nothing uses class 2, so the question is reached; the answer No must leave both rows in
    // place.
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(total(), 2);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    // Class 1 is the row that remains, still held by its benefits.
    EXPECT_EQ(total(), 1);
    EXPECT_EQ(f->cdsTipoBeneficio->State(), TDataSetState::dsInsert);
}
