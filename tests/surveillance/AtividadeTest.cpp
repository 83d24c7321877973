// Activity catalogue and activity groups: new records, save refusals, the
// delete guards, memberships kept until the group is saved, and codes taken
// by another workstation meanwhile.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "Vigil5.h"
#include "uGrupoAtiv.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Activity 1 has a licence fee and an activity code, activity 2 has neither, and no group is
// seeded. New activities therefore start at code 3 and new groups at code 1, the numbers the tests
// rely on.
class AtividadeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR, TXALV, CODIGO_ATIVIDADE) VALUES (1, 'PADARIA', 150.5, 1091101)"));
        db.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (2, 'ACOUGUE')"));
    }
    void TearDown() override
    {
        ativ.reset();
        grupo.reset();
        ShellTest::TearDown();
    }
    // Calling this again with the same pointer replaces the form. The new one is built before the
    // assignment destroys the old one, so both exist for a moment, and pointers returned earlier
    // are invalid afterwards.
    template <class T>
    T* mostra(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f.get();
    }
    // The signal is emitted by hand because setText alone does not count as typing: Qt emits
    // textEdited only for input by the user.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    std::unique_ptr<TfrmAtividadeEconomica> ativ;
    std::unique_ptr<TfrmGrupoAtiv> grupo;
};

} // namespace

TEST_F(AtividadeTest, AnUnknownTypedCodeStartsANewActivityWithTheNextFreeCode)
{
    TfrmAtividadeEconomica* f = mostra(ativ);
    EXPECT_EQ(f->cdsAtividade->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // A stored code shows its activity; an unknown one the next free code, not the typed one.
    f->dbedtCodigoEnter();
    digita(f->dbedtCodigo, QStringLiteral("1"));
    f->dbedtCodigoExit();
    EXPECT_EQ(f->dbedtDescr->text(), QStringLiteral("PADARIA"));
    // Enter, typing and exit are called in the order a focus change would give.
    f->dbedtCodigoEnter();
    digita(f->dbedtCodigo, QStringLiteral("77"));
    f->dbedtCodigoExit();
    EXPECT_EQ(f->cdsAtividade->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(AtividadeTest, SaveRefusalsAndWhatIsSaved)
{
    // A zero code keeps the new record the form opens with; another code loads that stored
    // activity for editing.
    struct Caso {
        int codigo;              // 0: a new activity
        const char* descr;
        const char* codAtividade;
        const char* mensagem;    // empty: saved
    };
    // The order matters because accepted cases change the table for those after them. The refused
    // FARMACIA must leave no row behind, since the same description is saved as new further down.
    // The final count of 3 is the two seeded activities plus that one.
    const Caso casos[] = {
        {0, "", "", "Atividade Econômica deve ser informada"},
        {0, "PADARIA", "", "Atividade Econômica já está cadastrada"},
        {0, "FARMACIA", "1091101", "Já existe Atividade Econômica cadastrada com este código de atividade"},
        {2, "ACOUGUE", "1091101", "Já existe Atividade Econômica cadastrada com este código de atividade"},
        {2, "PADARIA", "", ""},        // an edit may repeat a description
        {0, "FARMACIA", "", ""},       // no activity code: saved
        {1, "PADARIA", "1091101", ""}, // its own code unchanged
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.descr) + " " + c.codAtividade);
        TfrmAtividadeEconomica* f = mostra(ativ);
        // The form opens inserting, so the new record is cancelled before a stored one is looked
        // for.
        if (c.codigo) {
            f->cdsAtividade->Cancel();
            ASSERT_TRUE(f->cdsAtividade->Locate(QStringLiteral("CODIGO"), c.codigo));
        }
        dialogs->clear();
        digita(f->dbedtDescr, QString::fromUtf8(c.descr));
        digita(f->dbedtCodAtividade, QLatin1String(c.codAtividade));
        // The code is read before the click, so the check looks up the record that was on screen
        // when it was saved, wherever the form stands afterwards.
        const QString codigo = f->dbedtCodigo->text();
        f->btnGravar->click();
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_NE(f->cdsAtividade->State(), TDataSetState::dsBrowse);   // still on screen
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
            EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DESCR FROM ATIESTAB WHERE CODIGO = ?"), {codigo.toInt()}).toString(),
                      QString::fromUtf8(c.descr));
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ATIESTAB")).toInt(), 3);
    // Activity 1 was saved again by the last case, and its fee must come through unchanged.
    EXPECT_EQ(valor(QStringLiteral("SELECT TXALV FROM ATIESTAB WHERE CODIGO = 1")).toDouble(), 150.5);
}

TEST_F(AtividadeTest, DeleteGuardsInTheirOrder)
{
    db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO) VALUES (1, 'MERCADO')"));
    struct Caso {
        const char* vinculo;
        const char* mensagem;   // empty: the question, answered Yes
    };
    // The first three cases each tie activity 2 to something: a group, an establishment's
    // secondary list in ATISEC, and an establishment's own ATIP. The last case leaves it free, so
    // only there does the delete get as far as its question.
    const Caso casos[] = {
        {"UPDATE ATIESTAB SET GRUPO = 5 WHERE CODIGO = 2", "Atividade pertence a um grupo de atividades"},
        {"INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (1, 2)", "Impossivel excluir, atividade cadastrada para estabelecimentos"},
        {"UPDATE ESTAB SET ATIP = 2", "Impossivel excluir, atividade cadastrada para estabelecimentos"},
        {"", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vinculo);
        // Links from the previous case are undone first, so a refusal can only come from the link
        // of the current case.
        db.execute(QStringLiteral("UPDATE ATIESTAB SET GRUPO = NULL"));
        db.execute(QStringLiteral("DELETE FROM ATISEC"));
        db.execute(QStringLiteral("UPDATE ESTAB SET ATIP = NULL"));
        if (*c.vinculo) db.execute(QLatin1String(c.vinculo));
        TfrmAtividadeEconomica* f = mostra(ativ);
        f->cdsAtividade->Cancel();
        ASSERT_TRUE(f->cdsAtividade->Locate(QStringLiteral("CODIGO"), 2));
        dialogs->clear();
        // Yes is queued only when the question is expected; a guard refuses without asking.
        if (!*c.mensagem) dialogs->answer(mbYes);
        f->btnExcluir->click();
        const bool existe = valor(QStringLiteral("SELECT COUNT(*) FROM ATIESTAB WHERE CODIGO = 2")).toInt() == 1;
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(existe);
        } else {
            ASSERT_EQ(dialogs->shown.size(), 1);
            EXPECT_EQ(dialogs->shown.first().text, QStringLiteral("Excluir o registro ?"));
            EXPECT_EQ(dialogs->shown.first().caption, QStringLiteral("Excluir"));
            EXPECT_FALSE(existe);
        }
    }
}

// The form already shows code 3 when another workstation stores a row under it. The save has to
// move LANCHONETE to 4, leave the other row alone and tell the user the new code.
TEST_F(AtividadeTest, ACodeTakenMeanwhileGivesTheNextOne)
{
    TfrmAtividadeEconomica* f = mostra(ativ);
    db.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (3, 'OUTRA ESTACAO')"));
    digita(f->dbedtDescr, QStringLiteral("LANCHONETE"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 4")));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCR FROM ATIESTAB WHERE CODIGO = 4")).toString(), QStringLiteral("LANCHONETE"));
}

// Adding or removing an activity changes only the list on screen; ATIESTAB.GRUPO follows when the
// group is saved. The test goes through cancel, save, a second group and removal, each step
// starting from what the previous one stored.
TEST_F(AtividadeTest, GroupMembershipsWaitForTheGroupsSave)
{
    TfrmGrupoAtiv* f = mostra(grupo);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    digita(f->dbedtNome, QStringLiteral("ALIMENTOS"));
    for (const char* cod : {"1", "2"}) {
        digita(f->edtCodAtiv, QLatin1String(cod));
        f->edtCodAtivExit();
        f->btnAdicionaItem->click();
    }
    EXPECT_EQ(f->dbgAtividades->model()->rowCount(), 2);
    // Two rows in the grid but none in the table: the memberships are still pending.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ATIESTAB WHERE GRUPO IS NOT NULL")).toInt(), 0);
    // Cancelar lets both go.
    f->btnCancelar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VSGRUPOATIV")).toInt(), 0);
    EXPECT_EQ(f->dbgAtividades->model()->rowCount(), 0);

    digita(f->dbedtNome, QStringLiteral("ALIMENTOS"));
    digita(f->edtCodAtiv, QStringLiteral("1"));
    f->edtCodAtivExit();
    f->btnAdicionaItem->click();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT GRUPO FROM ATIESTAB WHERE CODIGO = 1")).toInt(), 1);

    // A second group: an activity of the first has no description here and is refused.
    digita(f->dbedtNome, QStringLiteral("CARNES"));
    digita(f->edtCodAtiv, QStringLiteral("1"));
    f->edtCodAtivExit();
    f->btnAdicionaItem->click();
    // The lookup gives no name for activity 1, since it already belongs to group 1, and adding a
    // row without a name is what gets refused.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atividade não preenchida"));
    dialogs->clear();
    // Removing from the first group, saved, frees it.
    f->btnCancelar->click();
    f->cdsGrupo->Cancel();
    ASSERT_TRUE(f->cdsGrupo->Locate(QStringLiteral("COD"), 1));
    // Locate moves the dataset directly, so the list of activities is brought to group 1 by this
    // call.
    f->FiltraAtividades();
    ASSERT_EQ(f->dbgAtividades->model()->rowCount(), 1);
    // The row to remove is chosen by making it the current one in the grid.
    f->dbgAtividades->setCurrentIndex(f->dbgAtividades->model()->index(0, 0));
    f->btnRemoveItem->click();
    EXPECT_EQ(f->dbgAtividades->model()->rowCount(), 0);
    f->btnGravar->click();
    // A freed activity has a null group, not 0, and so it can be added to a group again.
    EXPECT_TRUE(valor(QStringLiteral("SELECT GRUPO FROM ATIESTAB WHERE CODIGO = 1")).isNull());
}

// The refused save must keep the pending activity, because the second save only adds the name and
// still has to store the membership. Deleting the group then clears GRUPO on its activity and
// leaves the activity itself in place.
TEST_F(AtividadeTest, GroupWithoutNameIsRefusedAndADeletedGroupLetsItsActivitiesGo)
{
    TfrmGrupoAtiv* f = mostra(grupo);
    digita(f->edtCodAtiv, QStringLiteral("2"));
    f->edtCodAtivExit();
    f->btnAdicionaItem->click();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do Grupo deve ser informado"));
    EXPECT_EQ(f->dbgAtividades->model()->rowCount(), 1);   // kept on screen
    dialogs->clear();
    digita(f->dbedtNome, QStringLiteral("CARNES"));
    f->btnGravar->click();
    ASSERT_EQ(valor(QStringLiteral("SELECT GRUPO FROM ATIESTAB WHERE CODIGO = 2")).toInt(), 1);

    f->cdsGrupo->Cancel();
    ASSERT_TRUE(f->cdsGrupo->Locate(QStringLiteral("COD"), 1));
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VSGRUPOATIV")).toInt(), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT GRUPO FROM ATIESTAB WHERE CODIGO = 2")).isNull());
}

// Activity 2 was added while the group still had code 1, which another workstation then takes.
// When the save moves the group to 2, the pending membership must move with it; otherwise the
// activity would end up in the other workstation's group.
TEST_F(AtividadeTest, AGroupCodeTakenMeanwhileTakesItsActivitiesAlong)
{
    TfrmGrupoAtiv* f = mostra(grupo);
    digita(f->dbedtNome, QStringLiteral("SERVICOS"));
    digita(f->edtCodAtiv, QStringLiteral("2"));
    f->edtCodAtivExit();
    f->btnAdicionaItem->click();
    db.execute(QStringLiteral("INSERT INTO VSGRUPOATIV (COD, NOME) VALUES (1, 'OUTRA ESTACAO')"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 2")));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM VSGRUPOATIV WHERE COD = 2")).toString(), QStringLiteral("SERVICOS"));
    EXPECT_EQ(valor(QStringLiteral("SELECT GRUPO FROM ATIESTAB WHERE CODIGO = 2")).toInt(), 2);
}

// Codes typed into the group window as the keyboard leaves them (Tab): a
// group's code shows that group with its activities, an activity's code
// shows the activity's name.
TEST_F(AtividadeTest, TheGroupWindowLooksUpTypedCodes)
{
    db.execute(QStringLiteral("INSERT INTO VSGRUPOATIV (COD, NOME) VALUES (1, 'ALIMENTOS')"));
    db.execute(QStringLiteral("INSERT INTO VSGRUPOATIV (COD, NOME) VALUES (2, 'CARNES')"));
    db.execute(QStringLiteral("UPDATE ATIESTAB SET GRUPO = 2 WHERE CODIGO = 2"));
    db.execute(QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (3, 'BAR')"));
    TfrmGrupoAtiv* f = mostra(grupo);
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // Uses real focus and the Tab key, so the lookups run through the form's own event handling
    // and not through direct calls. Events are processed after each focus change, so that the
    // handlers have finished before the next step.
    const auto tecla = [](QLineEdit* e, const char* texto) {
        e->setFocus();
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(texto));
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    };
    tecla(f->dbedtCodigo, "2");
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("CARNES"));
    ASSERT_EQ(f->dbgAtividades->model()->rowCount(), 1);
    EXPECT_EQ(f->dbgAtividades->model()->index(0, 1).data().toString(), QStringLiteral("ACOUGUE"));
    tecla(f->edtCodAtiv, "3");
    EXPECT_EQ(f->edtDescrAtiv->text(), QStringLiteral("BAR"));
    // Activity 2 belongs to group 2, so its name stays empty. Leaving the box raises no dialog; in
    // the earlier test the refusal comes only with the add button.
    tecla(f->edtCodAtiv, "2");   // already in a group
    EXPECT_EQ(f->edtDescrAtiv->text(), QString());
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
}
