// The one-record registers (diseases, programs, streets, states): a code
// filled into "Código:" and left with Tab brings that record up, however the
// edit was filled; F4 on a new record left empty gives the window's message.
#include "TestDb.h"

#include "UDMGeral.h"
#include "UDoencas.h"
#include "UEstado.h"
#include "ULogradouro.h"
#include "UPrograma.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class CadastrosCodigoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
};

struct Caso {
    const char* janela;
    std::function<TfrmCadEndereco*()> cria;
    const char* tabela;
    const char* insercao;   // two rows, codes 1 and 2, named UM and DOIS
    const char* mensagemVazio;
};

} // namespace

TEST_F(CadastrosCodigoTest, CodeLeftWithTabShowsItsRecordAndAnEmptyNewRecordIsRefusedByF4)
{
    const Caso casos[] = {
        {"doenças", [] { return new TfrmDoencas; }, "DOENCAS", "INSERT INTO DOENCAS (COD, NOME) VALUES (%1, '%2')",
         "Nome da Doença não preenchido."},
        {"programas", [] { return new TfrmProgramaCad; }, "PROGRAMAS",
         "INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (%1, '%2')", "Digite o nome do programa"},
        {"logradouros", [] { return new TfrmLogradouro; }, "RUAS", "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (%1, '%2')",
         "Nome do Logradouro deve ser informado"},
        {"estados", [] { return new TfrmEstado; }, "UEFE",
         "INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (%1, '%2', 'XX')", "Sigla deve ser preenchida"},
    };
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_RUAS RESTART WITH 2"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        for (const auto& [cod, nome] : {std::pair{1, "UM"}, std::pair{2, "DOIS"}})
            db.execute(QString::fromUtf8(c.insercao).arg(cod).arg(QLatin1String(nome)));
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.tabela);
        std::unique_ptr<TfrmCadEndereco> f(c.cria());
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));

        // F4 with nothing typed: the same refusal as a name of blanks.
        dialogs->clear();
        dialogs->answerOk();
        f->btnGravar->click();
        EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(c.mensagemVazio)});
        EXPECT_EQ(db.selectValue(conta).toInt(), 2);
        EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);

        // Filled without typing (an accessibility client, an input method), then Tab.
        dialogs->clear();
        f->dbedtCodigo->setFocus(Qt::MouseFocusReason);
        f->dbedtCodigo->setText(QStringLiteral("1"));
        QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), f->dbedtCodigo);
        EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("UM"));
        // Typed key by key over a browsed record, then Tab.
        f->dbedtCodigo->setFocus(Qt::MouseFocusReason);
        f->dbedtCodigo->selectAll();
        QTest::keyClicks(f->dbedtCodigo, QStringLiteral("2"));
        QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
        EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("DOIS"));
        EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
        EXPECT_TRUE(dialogs->shown.isEmpty());
        EXPECT_EQ(db.selectValue(conta).toInt(), 2);
    }
}
