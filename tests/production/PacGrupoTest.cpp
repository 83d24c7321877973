// Patient groups: the save's refusals, the active flag, the code taken from
// the generator at the save, and the list of groups of known users.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPac_Grupo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Drives the patient group window as a user would and compares what it leaves in PAC_GRUPO.
// SetUp() stores a city, a district and a street and then opens the window, since the city of
// dmConexao is shown as soon as it opens. The tests fill fields, call the exit handlers or send
// keys, save, and read the table back through grupos(). Saving a new group leaves the window on
// the next new one, so a test that wants to change a stored group has to move to it first.
QString S(const char* t) { return QString::fromUtf8(t); }

class PacGrupoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->PrefeituraCidade = S("4106902");
        // Written as an update or insert so that it also works when the table already has this
        // city.
        db.execute(S("update or insert into CIDADES (CODI_CIDADES, NOME_CIDADES) values (4106902, 'CURITIBA') matching (CODI_CIDADES)"));
        db.execute(S("insert into BAIRROS (CODI_BAIRROS, NOME_BAIRROS) values (10, 'CENTRO')"));
        db.execute(S("insert into RUAS (CODI_RUAS, NOME_RUAS) values (20, 'RUA XV')"));
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        abre();
    }
    void TearDown() override
    {
        // The window goes first, while the modules and database it works on are still up. With no
        // window opened, reset() does nothing.
        form.reset();
        ShellTest::TearDown();
    }
    void abre()
    {
        form = std::make_unique<TfrmPac_Grupo>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // The window is made active and its pending events are run so that focus changes and typed
        // keys reach its fields.
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
    }
    QString grupos()
    {
        QStringList r;
        for (const auto& l : db.select(S("select COD, NOME, CIDADE_COD, BAIRRO_COD, RUA_COD, NUMERO, ATIVO, USUARIO_COD from PAC_GRUPO order by COD"))) {
            QStringList c;
            // NULL is spelled out so that a field left empty in the table can be told from one
            // holding an empty text.
            for (const QVariant& v : l) c << (v.isNull() ? S("null") : v.toString());
            r << c.join(S(":"));
        }
        return r.join(S(" "));
    }
    std::unique_ptr<TfrmPac_Grupo> form;
};

} // namespace

TEST_F(PacGrupoTest, TheSaveRefusesWhatIsMissingAndStoresTheActiveFlag)
{
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(form->edtNomeCidade->text(), S("CURITIBA"));
    EXPECT_TRUE(form->dbchkAtivo->isChecked());
    struct Caso {
        const char* nome;
        const char* cidade;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"   ", "4106902", "Nome do grupo não preenchido."},
        {"HIPERTENSOS", "9999999", "Código do Município não preenchido."},
        {"HIPERTENSOS", "", "Código do Município não preenchido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        form->dbedtNome->setText(S(c.nome));
        form->dbedtCodCidade->setText(S(c.cidade));
        // setText() moves no focus, so the exit handler that looks up the city is called by hand.
        // An unknown city ends in the same refusal as an empty one.
        form->dbedtCodCidadeExit();
        dialogs->clear();
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(grupos(), QString());
        EXPECT_EQ(form->dbedtNome->text(), S(c.nome));   // what was typed stays
    }
    form->dbedtCodCidade->setText(S("4106902"));
    form->dbedtCodBairro->setText(S("10"));
    form->dbedtCodBairroExit();
    EXPECT_EQ(form->edtNomeBairro->text(), S("CENTRO"));
    form->dbedtCodRua->setText(S("20"));
    form->dbedtNumero->setText(S("123"));
    form->dbchkAtivo->setChecked(false);
    form->btnGravarClick();
    // The three refused saves used up no code: the first group stored is 1. The N is the unchecked
    // box and the last 1 the user set in SetUp().
    EXPECT_EQ(grupos(), S("1:HIPERTENSOS:4106902:10:20:123:N:1"));
    // A new group follows; one with an empty name is nothing to save.
    EXPECT_EQ(form->CodigoGravado(), 0);
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));
    dialogs->clear();
    form->btnGravarClick();
    // An empty name passes without a message, whereas the three spaces of the first case were
    // refused.
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(PacGrupoTest, AChangedGroupAdvancesTheGeneratorAndGroupsOfRemovedUsersAreNotListed)
{
    form->dbedtNome->setText(S("GESTANTES"));
    form->btnGravarClick();
    // After the save the window is on a new group; moving to the last one makes the next save a
    // change of group 1 instead of a second insert.
    form->btnLastClick();
    ASSERT_EQ(form->CodigoGravado(), 1);
    form->dbedtNome->setText(S("GESTANTES DO CENTRO"));
    form->dbmemObsv->setPlainText(S("terças"));
    form->btnGravarClick();
    EXPECT_EQ(grupos(), S("1:GESTANTES DO CENTRO:4106902:null:null:null:S:1"));
    EXPECT_EQ(form->dbedtCodigo->text(), S("3"));   // the change took code 2
    // The code typed of a group shows it; an unknown one starts a new group.
    form->dbedtCodigo->setFocus();
    form->dbedtCodigoEnter();
    form->dbedtCodigo->setText(S("1"));
    form->dbedtCodigoExit();
    EXPECT_EQ(form->dbedtNome->text(), S("GESTANTES DO CENTRO"));
    EXPECT_EQ(form->dbmemObsv->toPlainText(), S("terças"));

    db.execute(S("insert into PAC_GRUPO (COD, NOME, CIDADE_COD, USUARIO_COD, ATIVO) values (50, 'DE USUARIO REMOVIDO', 4106902, 999, 'S')"));
    // The old window is destroyed before the new one is built, and the list is read afresh. The
    // table now has two groups, but user 999 does not exist, so one is listed.
    form.reset();
    abre();
    EXPECT_EQ(form->cdsGrupo->RecordCount(), 1);
    EXPECT_FALSE(form->cdsGrupo->Locate(S("COD"), 50));
}

// Typed as a clerk types: the name and the free fields take any key, the
// code fields digits only.
TEST_F(PacGrupoTest, TheNameTakesTheKeysTypedAndOnlyTheCodeFieldsAreDigitsOnly)
{
    struct Caso {
        // A pointer to member: the table names the field, and the loop finds it in the open
        // window.
        QLineEdit* TfrmPac_Grupo::*campo;
        const char* digitado;
        const char* fica;
    };
    const Caso casos[] = {
        {&TfrmPac_Grupo::dbedtNome, "GESTANTES 2", "GESTANTES 2"},
        {&TfrmPac_Grupo::dbedtNumero, "12A", "12A"},
        {&TfrmPac_Grupo::dbedtCEP, "80010", "80010"},
        {&TfrmPac_Grupo::dbedtCodBairro, "1A0", "10"},
        {&TfrmPac_Grupo::dbedtCodRua, "2X0", "20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        QLineEdit* e = form.get()->*c.campo;
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        e->clear();
        // Keys are sent one by one because setText() would not go through the key handling. In a
        // code field "1A0" loses only the A and leaves 10.
        QTest::keyClicks(e, S(c.digitado));
        EXPECT_EQ(e->text(), S(c.fica));
    }
    // A real Tab leaves the field, so the street's name is looked up without calling the exit
    // handler.
    QTest::keyClick(form->dbedtCodRua, Qt::Key_Tab);
    EXPECT_EQ(form->edtNomeRua->text(), S("RUA XV"));
    form->btnGravarClick();
    EXPECT_EQ(grupos(), S("1:GESTANTES 2:4106902:10:20:12A:S:1"));
}
