// Windows read as a screen reader reads them: a caption on two lines names
// its field on one; a name box beside a code says whose name it shows.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class NomesAcessiveisTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        dmConexao->CodigoAlmoxarifado = S("1");
        dialogs->onUnscripted = [](const TDialogRequest&) {};
        TFuncaoConfig::ModalNaoBloqueia = true;
    }
    void TearDown() override
    {
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    static QString nome(QWidget* w, QString* valor = nullptr)
    {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i) return QString();
        if (valor) *valor = i->text(QAccessible::Value);
        return i->text(QAccessible::Name);
    }
};

} // namespace

TEST_F(NomesAcessiveisTest, FieldsAreNamedOnOneLineAndNameBoxesSayWhoseNameTheyShow)
{
    struct Campo {
        const char* janela;
        const char* campo;
        const char* nome;
    };
    const Campo campos[] = {
        {"FrmDistribMedic", "dbedtCodMedicoFora", "Médico Fora do Município"},
        {"frmConsultaMedica", "edtNomeDoutor", "Nome do médico"},
    };
    for (const Campo& c : campos) {
        SCOPED_TRACE(std::string(c.janela) + "." + c.campo);
        QPointer<QWidget> w = TFuncaoConfig::CriaForm(S(c.janela), false, true, 1);
        ASSERT_TRUE(w);
        w->show();
        QCoreApplication::processEvents();
        auto* campo = w->findChild<QWidget*>(S(c.campo));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(nome(campo).toStdString(), c.nome);
        w->close();
        delete w.data();
        QCoreApplication::processEvents();
    }
}
