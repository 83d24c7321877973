// The integrity test on a real database: orphan values (a null one among
// them), the same table on both sides, a two-column key not offered, the
// list search, and the access codes kept as installation settings.
#include "TestDb.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UIntegridadeBanco.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Each test starts with a new window over tables whose rows are known by number. The tables go in
// before startModules() and the window comes last, so its lists already find them.
class IntegridadeBancoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        db.execute(QStringLiteral("CREATE TABLE T_PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        // No foreign key is declared on PAI_ID or OUTRO, so the database accepts rows that point
        // at no parent.
        db.execute(QStringLiteral("CREATE TABLE T_FILHO (COD INTEGER NOT NULL PRIMARY KEY, PAI_ID INTEGER, OUTRO INTEGER)"));
        db.execute(QStringLiteral("CREATE TABLE T_DOIS (A INTEGER NOT NULL, B INTEGER NOT NULL, PRIMARY KEY (A, B))"));
        for (int id : {1, 2}) db.execute(QStringLiteral("INSERT INTO T_PAI (ID) VALUES (?)"), {id});
        // Columns are COD, PAI_ID, OUTRO. The parents are 1 and 2, so PAI_ID has the value 3 twice
        // and one null as orphans, while OUTRO holds only 1 and 2 and has none.
        const QVariantList filhos[] = {{1, 1, 1}, {2, 3, 2}, {3, QVariant(), 1}, {4, 3, 2}, {5, 2, 1}};
        for (const QVariantList& f : filhos) db.execute(QStringLiteral("INSERT INTO T_FILHO (COD, PAI_ID, OUTRO) VALUES (?, ?, ?)"), f);
        // A failure here leaves SetUp at once and the test body is skipped, but TearDown still
        // runs, with form still null.
        ASSERT_TRUE(startModules());
        TConfigLocal::SetValue(QStringLiteral("codigo_integridade_1"), QStringLiteral("cod-um"));
        TConfigLocal::SetValue(QStringLiteral("codigo_integridade_2"), QStringLiteral("cod-dois"));
        form = std::make_unique<TfrmIntegridadeBanco>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Returns false when no row matches the text exactly, case included, so callers wrap it in
    // ASSERT_TRUE rather than go on with the previous selection.
    static bool escolhe(QTableWidget* g, const QString& texto)
    {
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->item(i, 0)->text() == texto) {
                g->setCurrentCell(i, 0);
                return true;
            }
        return false;
    }
    static QStringList coluna(QTableWidget* g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, 0)->text();
        return r;
    }
    // setText() moves no focus, so the exit handler is called by hand to have the code checked.
    void senha(const QString& s)
    {
        form->edtSenha->setText(s);
        form->edtSenhaExit();
    }
    std::unique_ptr<TfrmIntegridadeBanco> form;
};

TEST_F(IntegridadeBancoTest, CodigoDeAcessoHabilitaConsistir)
{
    // The cases share one window and their order matters: the last one expects the button still
    // enabled because the third enabled it.
    struct Caso {
        const char* digitado;
        bool habilitado;
        const char* mensagem;
    } casos[] = {
        {"errado", false, "Senha incorreta"},
        {"", false, "Senha incorreta"},
        {"cod-dois", true, ""},
        {"errado", true, "Senha incorreta"},   // once enabled it stays so
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        senha(QString::fromUtf8(c.digitado));
        EXPECT_EQ(form->btnConsiste->isEnabled(), c.habilitado) << c.digitado;
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.digitado;
    }
    // With no codes set, nothing opens it.
    TConfigLocal::SetValue(QStringLiteral("codigo_integridade_1"), QString());
    TConfigLocal::SetValue(QStringLiteral("codigo_integridade_2"), QString());
    // A new window is needed, since the button of the old one is already enabled.
    form = std::make_unique<TfrmIntegridadeBanco>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    // The typed text and both stored codes are now empty, and this equality must not count as a
    // match.
    senha(QString());
    EXPECT_FALSE(form->btnConsiste->isEnabled());
    for (const TDialogRequest& d : dialogs->shown) EXPECT_FALSE(d.text.contains(QStringLiteral("cod-")));
}

TEST_F(IntegridadeBancoTest, OrfaosETabelasIguais)
{
    senha(QStringLiteral("cod-um"));
    const QStringList pk = coluna(form->grdPrimary);
    EXPECT_TRUE(pk.contains(QStringLiteral("T_PAI")));
    EXPECT_FALSE(pk.contains(QStringLiteral("T_DOIS")));
    EXPECT_EQ(form->lblPrimary->text(), QStringLiteral("Tabela da PK (%1)").arg(pk.size()));

    // The table is chosen before its field, because grdCampos lists the columns of the selected
    // table: COD, PAI_ID and OUTRO here.
    ASSERT_TRUE(escolhe(form->grdForeign, QStringLiteral("T_FILHO")));
    EXPECT_EQ(form->lblCampos->text(), QStringLiteral("Campos da FK (3)"));
    ASSERT_TRUE(escolhe(form->grdCampos, QStringLiteral("PAI_ID")));
    ASSERT_TRUE(escolhe(form->grdPrimary, QStringLiteral("T_PAI")));
    EXPECT_EQ(form->edtCampoPK->text(), QStringLiteral("ID"));
    form->btnConsisteClick();
    // Each orphan value is listed once, null first as an empty text: 3 stands in rows 2 and 4 but
    // gives one line, so the label counts 2.
    EXPECT_EQ(coluna(form->grdOrfaos), (QStringList{QString(), QStringLiteral("3")}));
    EXPECT_EQ(form->lblOrfaos->text(), QStringLiteral("Registros Orfãos (2)"));

    dialogs->clear();
    // T_PAI stays selected on the key side. Zero rows also proves that the two orphans of the
    // previous run were removed from the grid.
    ASSERT_TRUE(escolhe(form->grdCampos, QStringLiteral("OUTRO")));
    form->btnConsisteClick();
    EXPECT_EQ(form->grdOrfaos->rowCount(), 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhuma inconsistência encontrada - "));

    ASSERT_TRUE(escolhe(form->grdForeign, QStringLiteral("T_PAI")));
    form->btnConsisteClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecionar tabelas diferentes"));
}

TEST_F(IntegridadeBancoTest, PesquisaFiltraAsListas)
{
    const int todas = form->grdForeign->rowCount();
    form->edtPesqForeign->setText(QStringLiteral("t_f"));
    EXPECT_EQ(coluna(form->grdForeign), QStringList{QStringLiteral("T_FILHO")});
    EXPECT_EQ(form->lblForeign->text(), QStringLiteral("Tabela da FK (1)"));
    // Coming back from one row to the full count shows that the filter works on the whole list,
    // not on what the last search left.
    form->edtPesqForeign->setText(QStringLiteral("t"));
    EXPECT_EQ(form->grdForeign->rowCount(), todas);
    form->edtPesqPrimary->setText(QStringLiteral("_PAI"));
    EXPECT_EQ(coluna(form->grdPrimary), QStringList{QStringLiteral("T_PAI")});
    form->edtPesqPrimary->clear();
    // Emptying the box is expected to leave the filtered row as it was; T_FILHO, which also has a
    // one-column key, does not appear.
    EXPECT_EQ(coluna(form->grdPrimary), QStringList{QStringLiteral("T_PAI")});
}

} // namespace
