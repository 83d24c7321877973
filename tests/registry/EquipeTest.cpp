// Health teams with their professionals.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_equipe.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Drives the team window Tfrm_equipe through its own handlers against a test database, then checks
// the dialogs it raised and the rows left in equipe and equipe2. SetUp seeds an area, a unit and
// three professionals, one of them inactive, before it builds the form, so a test begins with the
// form already inserting a new team. Tests type with digita, add people with membro, press buttons
// by calling their click methods and compare query results flattened by lista. Dialogs are
// recorded in order, and an answer has to be queued before the click that asks for it.
class EquipeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here leaves SetUp at once and skips the test body; form is then still
        // null, which the reset in TearDown accepts.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        db.execute(QStringLiteral("insert into area (cod, descricao, segmento) values (1, 'AREA NORTE', 1)"));
        db.execute(QStringLiteral("insert into ups (cod, nfan) values (1, 'UBS CENTRO')"));
        db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (10, 'ANA', 'S')"));
        db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (11, 'BETO', 'S')"));
        db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (12, 'CARLA INATIVA', 'N')"));
        form = std::make_unique<Tfrm_equipe>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form works with the modules and the database, so it is destroyed before the base
        // class tears its part down.
        form.reset();
        ShellTest::TearDown();
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        // setText does not emit textEdited, so the signal is sent by hand to make the form react
        // as it does to typing.
        Q_EMIT e->textEdited(texto);
    }
    void membro(const QString& codigo)
    {
        form->edtCodServ->setText(codigo);
        // setText moves no focus, so the exit handler is called directly; it has to run before the
        // add button, which relies on its outcome.
        form->edtCodServExit();
        form->btnMaisClick();
    }
    QString lista(const QString& sql)
    {
        // Columns are joined with a colon and rows with a space, so rows (1,10) and (1,11) read
        // "1:10 1:11".
        QStringList r;
        for (const auto& l : db.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    std::unique_ptr<Tfrm_equipe> form;
};

} // namespace

TEST_F(EquipeTest, TeamIsSavedOnlyWithEveryFieldAndAMember)
{
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("1"));
    // -1 means nothing chosen yet; index 0 is already a real choice.
    EXPECT_EQ(form->cbPopulacao->currentIndex(), -1);
    digita(form->dbedtDescricao, QStringLiteral("ESF 1"));
    // The steps accumulate: each fills one more field and the next save must name the first one
    // still missing. Area 9 is not in the seed, so typing it still counts as an empty area.
    const struct {
        std::function<void()> preenche;
        const char* mensagem;
    } passos[] = {
        {[] {}, "Campo Área Vazio!"},
        {[this] { digita(form->dbedtCodArea, QStringLiteral("9")); }, "Campo Área Vazio!"},
        {[this] { digita(form->dbedtCodArea, QStringLiteral("1")); }, "Campo População Vazio!"},
        {[this] { form->cbPopulacao->setCurrentIndex(2); }, "Campo Bucal Vazio!"},
        {[this] { form->cbBucal->setCurrentIndex(1); }, "Campo Unidade Vazio!"},
        {[this] { digita(form->dbedtCodUnid, QStringLiteral("1")); }, "Equipe não possui profissionais!"},
    };
    for (const auto& p : passos) {
        p.preenche();
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(p.mensagem));
    }
    EXPECT_EQ(lista(QStringLiteral("select count(*) from equipe")), QStringLiteral("0"));

    membro(QStringLiteral("12"));
    // Adding code 12 leaves two dialogs: the inactive notice, then the empty field complaint.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Servidor está Inativo. Não pode ser incluído")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Profissional Vazio!"));
    form->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Profissional Vazio!"));
    membro(QStringLiteral("10"));
    membro(QStringLiteral("10"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Profissional já inserido!"));
    membro(QStringLiteral("11"));
    form->btnGravarClick();
    // The combo boxes are stored as their indexes, here 2 and 1.
    EXPECT_EQ(lista(QStringLiteral("select cod, descricao, area, unidade, populacao, bucal from equipe")),
              QStringLiteral("1:ESF 1:1:1:2:1"));
    EXPECT_EQ(lista(QStringLiteral("select codequipe, codfunc from equipe2 order by codfunc")), QStringLiteral("1:10 1:11"));
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("2"));
}

TEST_F(EquipeTest, TeamWhoseCodeWasTakenKeepsItsMembersUnderTheNewCode)
{
    digita(form->dbedtDescricao, QStringLiteral("ESF 2"));
    digita(form->dbedtCodArea, QStringLiteral("1"));
    digita(form->dbedtCodUnid, QStringLiteral("1"));
    form->cbPopulacao->setCurrentIndex(0);
    form->cbBucal->setCurrentIndex(0);
    membro(QStringLiteral("10"));
    // Takes code 1 while the form still shows it, after the member was added under that code.
    db.execute(QStringLiteral("insert into equipe (cod, descricao) values (1, 'OUTRA')"));
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("gravado com o código 2")));
    EXPECT_EQ(lista(QStringLiteral("select codequipe, codfunc from equipe2")), QStringLiteral("2:10"));
}

TEST_F(EquipeTest, StoredTeamShowsFirstChoicesForEmptyValuesAndDeletesWithMembers)
{
    db.execute(QStringLiteral("insert into equipe (cod, descricao, area, unidade) values (5, 'ANTIGA', 1, 1)"));
    db.execute(QStringLiteral("insert into equipe2 (codequipe, codfunc) values (5, 10)"));
    form->btnCancelarClick();
    // a team being inserted is discarded without the deletion message
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    // Just the question was shown, with no message after it.
    EXPECT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(lista(QStringLiteral("select count(*) from equipe")), QStringLiteral("1"));

    form->cdsEquipe->Cancel();
    // Team 5 was inserted after the form had opened its dataset, so reopening is needed to see it.
    form->cdsEquipe->Close();
    form->cdsEquipe->Open();
    form->btnFirstClick();
    EXPECT_EQ(form->dbedtDescricao->text(), QStringLiteral("ANTIGA"));
    // populacao and bucal are null in the row, yet the boxes show index 0 and not -1.
    EXPECT_EQ(form->cbPopulacao->currentIndex(), 0);
    EXPECT_EQ(form->cbBucal->currentIndex(), 0);
    EXPECT_EQ(form->edtNomeArea->text(), QStringLiteral("AREA NORTE"));
    EXPECT_EQ(form->edtNomeUnid->text(), QStringLiteral("UBS CENTRO"));
    EXPECT_EQ(form->cdsMembros->RecordCount(), 1);
    // saving it stores the shown indexes
    form->cdsEquipe->Edit();
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select populacao, bucal from equipe where cod = 5")), QStringLiteral("0:0"));

    form->cdsEquipe->Cancel();
    form->btnFirstClick();
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Equipe Excluída !"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from equipe")), QStringLiteral("0"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from equipe2")), QStringLiteral("0"));
}
