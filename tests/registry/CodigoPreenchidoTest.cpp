// Registers whose "Código:" is left through the shell's code exit: a code put
// into the edit whole (an accessibility client, an input method: no key, no
// edit signal) brings its record up on Tab as a typed one does.
#include "TestDb.h"

#include "UCadClassBeneficio.h"
#include "UDMGeral.h"
#include "UInstituicao.h"
#include "U_area.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

// Checks in three registers that a code reaches its record on Tab whether it was typed key by key
// or set as a whole. Each case inserts a row with code 5 and supplies a factory, which wraps its
// window in a Janela so that one loop can drive them all.
class CodigoPreenchidoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
};

// Gives the loop a common view of windows whose name edit differs, such as dbedtNome and
// dbedtDescricao. The struct owns the form; the two edits belong to that form and must not be used
// after it is gone.
struct Janela {
    std::unique_ptr<TfrmCustomBase> form;
    QLineEdit* codigo;
    QLineEdit* nome;
};

} // namespace

TEST_F(CodigoPreenchidoTest, ACodePutInWholeBringsItsRecordUpAsATypedOneDoes)
{
    const struct {
        const char* janela;
        const char* insercao;
        std::function<Janela()> cria;
    } casos[] = {
        {"áreas", "INSERT INTO AREA (COD, DESCRICAO) VALUES (5, 'REGISTRO CINCO')",
         [] {
             auto* f = new Tfrm_area;
             return Janela{std::unique_ptr<TfrmCustomBase>(f), f->dbedtCodigo, f->dbedtNome};
         }},
        {"instituições", "INSERT INTO CONVENIOS (COD, NOME, TIPO) VALUES (5, 'REGISTRO CINCO', 'F')",
         [] {
             auto* f = new TfrmInstituicao;
             return Janela{std::unique_ptr<TfrmCustomBase>(f), f->dbedtCodigo, f->dbedtNome};
         }},
        {"classes de benefício", "INSERT INTO TIPOBENEFICIOS (CODIGO_TIPOBEN, DESCRICAO) VALUES (5, 'REGISTRO CINCO')",
         [] {
             auto* f = new TFrmCadClassBeneficio;
             return Janela{std::unique_ptr<TfrmCustomBase>(f), f->dbedtCodigo, f->dbedtDescricao};
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        db.execute(QString::fromUtf8(c.insercao));
        for (bool digitado : {true, false}) {
            SCOPED_TRACE(digitado);
            // A new window for each way of filling, so the second pass cannot succeed on a record
            // that the first one left showing.
            Janela j = c.cria();
            j.form->FormStyle = TfrmCustomBase::fsNormal;
            j.form->show();
            QApplication::setActiveWindow(j.form.get());
            // If the edit already held 5, finding the record afterwards would prove nothing.
            ASSERT_NE(j.codigo->text(), QStringLiteral("5"));
            j.codigo->setFocus(Qt::TabFocusReason);
            if (digitado) {
                // The keys must replace the code on show rather than be added to it.
                j.codigo->selectAll();
                QTest::keyClicks(j.codigo, QStringLiteral("5"));
            } else {
                // Changes the text without a key press and without textEdited, so only the exit
                // itself can notice the new code.
                j.codigo->setText(QStringLiteral("5"));
            }
            QTest::keyClick(j.codigo, Qt::Key_Tab);
            EXPECT_EQ(j.codigo->text(), QStringLiteral("5"));
            EXPECT_EQ(j.nome->text(), QStringLiteral("REGISTRO CINCO"));
            j.form->close();
        }
    }
}
