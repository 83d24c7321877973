/*
 * Drives the screens that maintain and print generic code/name lists: the register form, the
 * selection form with its report, and the code search that both of them open. Each test starts
 * from the same two seeded lists, calls the forms' handlers or sends them keys, then compares what
 * is on screen with what SQL reads back. Questions and messages go through dialogs, searches
 * through the static hook AoExibir, and printed pages through a RecordingReportOutput. An answer,
 * a hook or a recorder has to be in place before the call that uses it, because that call runs to
 * its end before the test goes on.
 */
#include "TestDb.h"

#include "DataBinding.h"
#include "ReportPreview.h"
#include "UCad_Generico.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"
#include "URel_Generico.h"
#include "USel_Generico.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Objects released with deleteLater() are destroyed only when their DeferredDelete event is
// handled. The tests run no event loop of their own, so these events are delivered here by hand.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A key pressed on a control, as the window system delivers it.
void tecla(QWidget* w, int key, const QString& texto = QString())
{
    // sendEvent delivers at once, so the control has already reacted when tecla returns. The text
    // is what a line edit inserts; a key such as F2 is sent without text and can act only through
    // its key code.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}

// Rows of a report's pages: the lines between the column header and the
// summary, as "code | name".
QStringList itensDoRelatorio(const TReportDocument& doc, QStringList* paginas = nullptr)
{
    QStringList itens;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList linhas = doc.pageLines(p);
        // Taken before any filtering, so the caller also gets the title and header lines. Pages
        // are appended to whatever the list already holds.
        if (paginas) *paginas << linhas.join(QLatin1Char('\n'));
        // Starts again on each page because the column header is repeated there. Without the
        // reset, the title lines of page two would be counted as items.
        bool dados = false;
        for (const QString& l : linhas) {
            if (l.startsWith(QStringLiteral("Código | Nome"))) {
                dados = true;
                continue;
            }
            // Leaves only the current page; the outer loop still goes on to the next one.
            if (l.contains(QStringLiteral("registro(s) listado(s)"))) break;
            if (dados && !l.trimmed().isEmpty()) itens << l;
        }
    }
    return itens;
}

} // namespace

// Fixture with the seeded lists and the helpers for typing and reading back. List 3 has items 1 to
// 3 and list 7 has item 10, and the codes expected throughout the tests follow from these numbers.
class GenericoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
        // An UPDATE only, so it relies on the base fixture having left a row in CONFIG. The report
        // test looks for this text and the PREFEITURA name on every page.
        db.execute(QStringLiteral("UPDATE CONFIG SET DIZER = 'Saúde para todos'"));
        // A fatal failure here leaves SetUp and keeps the test body from running, so dmGeral is
        // not touched when the modules did not start.
        ASSERT_TRUE(startModules());
        // The user code ends up in USUARIO_COD of the rows the forms write. Tests that need
        // another user replace it before they create a form.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Two lists; the first has three items (the third inactive).
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (3, 'MOTIVO_ALTA', 'Motivos de Alta')"));
        // The gap between 3 and 7 is useful: a new list must get 8, the maximum plus one, while
        // the row count plus one would give 3, which is taken.
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (7, 'COR_OLHOS', 'Cores dos Olhos')"));
        item(3, 1, QStringLiteral("CURA"));
        item(3, 2, QStringLiteral("TRANSFERENCIA"));
        // Inactive, yet its code still counts: the next free code in list 3 is 4. The report has
        // to leave it out.
        item(3, 3, QStringLiteral("OBITO"), QStringLiteral("N"));
        item(7, 10, QStringLiteral("AZUL"));
    }
    void TearDown() override
    {
        // The hooks set by the tests capture local variables by reference. One left in place would
        // write to variables that no longer exist when a later test opens a search.
        TfrmPesq_Generica::AoExibir = nullptr;
        TFuncaoConfig::ModalNaoBloqueia = false;
        // Runs before the base teardown, so forms waiting for deletion are gone by then.
        processaExclusoes();
        ShellTest::TearDown();
    }
    // Writes straight to the table, past the register, so it can also play another workstation
    // saving while a form is open. USUARIO_COD is fixed at 1, which tells these rows from ones
    // saved by a form under another user.
    void item(int tipo, qint64 cod, const QString& nome, const QString& ativo = QStringLiteral("S"))
    {
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (?, ?, ?, ?, 1)"),
                   {cod, nome, tipo, ativo});
    }
    // Reads the stored name, not the form's copy, so a check can tell a saved change from one
    // still pending on screen. The list is part of the key because each list numbers its own
    // items.
    QString nomeDoItem(int tipo, qint64 cod)
    {
        return db.selectValue(QStringLiteral("SELECT NOME FROM TAB_NOME WHERE TAB_TIPO_COD = ? AND COD = ?"), {tipo, cod})
            .toString();
    }
    // Types a text into a bound edit as the user does, after F2 (the
    // dataset in edit).
    static void digita(QLineEdit* e, const QString& texto)
    {
        // Only a browsing dataset needs the switch; one already in edit or insert takes the text
        // as it is. A read-only control leaves the dataset in browse, which the read-only test
        // depends on.
        if (TFieldDataLink* link = DataBinding::linkOf(e); link && link->DataSet()->State() == TDataSetState::dsBrowse
                                                           && !e->isReadOnly())
            link->DataSet()->Edit();
        // setText skips any validator and sends no key events, so key filters are tested with
        // tecla instead.
        e->setText(texto);
        // QLineEdit emits textEdited for typing but not for setText. Without this line, anything
        // that listens for user edits would miss the change.
        Q_EMIT e->textEdited(texto);
    }
};

// ---------------------------------------------------------------- register

TEST_F(GenericoTest, NewListIsCreatedAndItsFirstItemGetsCodeOne)
{
    // The constructor alone adds a list it does not find, so the row can be checked before the
    // form is shown.
    TfrmCad_Generico form(nullptr, false, QStringLiteral("SITUACAO_VISITA"));
    const auto linha = db.select(QStringLiteral("SELECT COD, DESCR, TIPO, USUARIO_COD FROM TAB_TIPO WHERE NOME = 'SITUACAO_VISITA'"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toInt(), 8);          // max + 1
    EXPECT_TRUE(linha[0][1].isNull());
    EXPECT_TRUE(linha[0][2].isNull());
    EXPECT_EQ(linha[0][3].toInt(), 1);
    EXPECT_EQ(form.TipoCod, 8);
    EXPECT_TRUE(form.TipoDescr.isEmpty());

    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    // No description yet: the list is named by its key name.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cadastro SITUACAO_VISITA"));
    // The form opens on a new row, not on an empty browse. An empty list starts at code 1.
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("1"));
    EXPECT_TRUE(form.dbchkAtivo->isChecked());
    EXPECT_FALSE(form.dbedtSigla->isVisibleTo(&form));
    form.close();
}

TEST_F(GenericoTest, CodesFollowEachListAndSaveWritesTheUser)
{
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // The second argument decides whether the extra fields appear: true shows dbedtSigla here,
    // while the test above passes false and finds it hidden.
    TfrmCad_Generico form(nullptr, true, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cadastro Motivos de Alta"));
    EXPECT_TRUE(form.dbedtSigla->isVisibleTo(&form));
    EXPECT_TRUE(form.lblValor->isVisibleTo(&form));
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("4"));   // independent of the other list's 10

    digita(form.dbeNome, QStringLiteral("EVASAO"));
    digita(form.dbedtSigla, QStringLiteral("EV"));
    // Typed with a decimal comma and stored as the number 12.5.
    digita(form.dbedtValor, QStringLiteral("12,50"));
    form.btnGravarClick();
    const auto salvo = db.select(QStringLiteral("SELECT NOME, ATIVO, SIGLA, VALOR, USUARIO_COD FROM TAB_NOME "
                                                "WHERE TAB_TIPO_COD = 3 AND COD = 4"));
    ASSERT_EQ(salvo.size(), 1);
    EXPECT_EQ(salvo[0][0].toString(), QStringLiteral("EVASAO"));
    // Never typed in this test: a new row starts out active.
    EXPECT_EQ(salvo[0][1].toString(), QStringLiteral("S"));
    EXPECT_EQ(salvo[0][2].toString(), QStringLiteral("EV"));
    EXPECT_DOUBLE_EQ(salvo[0][3].toDouble(), 12.5);
    // The seeded rows carry user 1, so 5 can only come from the form's own save.
    EXPECT_EQ(salvo[0][4].toInt(), 5);
    // A new item is ready under the next code.
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("5"));
    EXPECT_TRUE(form.dbeNome->text().isEmpty());
    form.close();
}

TEST_F(GenericoTest, TypedCodeJumpsToItsItemOrKeepsAFreeOne)
{
    TfrmCad_Generico form(nullptr, false, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();

    // An existing code in the new row: its item is shown.
    digita(form.dbeCod, QStringLiteral("2"));
    // Setting the text moves no focus, so the exit handler is called by hand after each typed
    // code.
    form.dbeCodExit();
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("TRANSFERENCIA"));
    // The blank new row was dropped by the jump, so nothing is left to save.
    EXPECT_EQ(form.cdsPrincipal->ChangeCount(), 0);

    // Leaving the code of the item being changed keeps the change.
    digita(form.dbeNome, QStringLiteral("TRANSFERENCIA EXTERNA"));
    // The field still holds 2, the code of the current item, so there is nothing to jump to and
    // the edit goes on.
    form.dbeCodExit();
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsEdit);
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("TRANSFERENCIA EXTERNA"));
    form.btnGravarClick();
    EXPECT_EQ(nomeDoItem(3, 2), QStringLiteral("TRANSFERENCIA EXTERNA"));

    // Another code typed on an item jumps to that one; the change is dropped.
    digita(form.dbeCod, QStringLiteral("1"));
    form.dbeCodExit();
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("CURA"));
    digita(form.dbeCod, QStringLiteral("2"));
    form.dbeCodExit();
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("TRANSFERENCIA EXTERNA"));
    // A code typed over an item is a search and must not renumber it. After going to 1 and back,
    // item 2 still has its own code and item 1 its own name.
    EXPECT_EQ(form.cdsPrincipal->FieldByName(QStringLiteral("COD"))->AsLargeInt(), 2);
    EXPECT_EQ(nomeDoItem(3, 1), QStringLiteral("CURA"));

    // A free code: a new row with that code.
    digita(form.dbeCod, QStringLiteral("90"));
    form.dbeCodExit();
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("90"));
    digita(form.dbeNome, QStringLiteral("ALTA A PEDIDO"));
    form.btnGravarClick();
    EXPECT_EQ(nomeDoItem(3, 90), QStringLiteral("ALTA A PEDIDO"));
    // The maximum plus one again: after 90 comes 91, and the free codes from 4 to 89 are not
    // filled.
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("91"));
    form.close();
}

TEST_F(GenericoTest, CancelLeavesANewEmptyItem)
{
    TfrmCad_Generico form(nullptr, false, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    digita(form.dbeCod, QStringLiteral("1"));
    form.dbeCodExit();
    digita(form.dbeNome, QStringLiteral("CURA CLINICA"));
    // Cancelling does more than restore item 1: it moves on to a new row. Its code is 4 because
    // nothing was saved and the maximum is still 3.
    form.btnCancelarClick();
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("4"));
    EXPECT_TRUE(form.dbeNome->text().isEmpty());
    EXPECT_EQ(nomeDoItem(3, 1), QStringLiteral("CURA"));
    EXPECT_EQ(form.cdsPrincipal->ChangeCount(), 1);   // the new item only
    form.close();
}

TEST_F(GenericoTest, SaveQuestionAndRefusals)
{
    TfrmCad_Generico form(nullptr, false, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    digita(form.dbeCod, QStringLiteral("1"));
    form.dbeCodExit();

    // No discards, Yes saves.
    digita(form.dbeNome, QStringLiteral("CURA TOTAL"));
    // Has to be set before the call, which returns only once its question has been answered.
    dialogs->answer(mbNo);
    // The result is true for No as well as for Yes, so it does not tell whether the record was
    // saved.
    EXPECT_TRUE(form.SalvaPendencias(true));
    EXPECT_EQ(dialogs->shown.last().text, QStringLiteral("Deseja salvar o registro?"));
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Morvexa"));
    EXPECT_EQ(dialogs->shown.last().icon, TMsgIcon::Warning);
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("CURA"));
    EXPECT_EQ(nomeDoItem(3, 1), QStringLiteral("CURA"));
    digita(form.dbeNome, QStringLiteral("CURA TOTAL"));
    dialogs->answer(mbYes);
    EXPECT_TRUE(form.SalvaPendencias(true));
    EXPECT_EQ(nomeDoItem(3, 1), QStringLiteral("CURA TOTAL"));

    // A blank name is refused with a message and the item stays.
    digita(form.dbeNome, QStringLiteral("   "));
    // Spaces alone count as blank. The message comes first, then EAbort stops the save before
    // anything reaches the table.
    EXPECT_THROW(form.btnGravarClick(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a descrição."));
    EXPECT_EQ(nomeDoItem(3, 1), QStringLiteral("CURA TOTAL"));

    form.close();
}

TEST_F(GenericoTest, CodeTakenByAnotherWorkstationMovesToTheNextFreeOne)
{
    TfrmCad_Generico form(nullptr, false, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    // The code is picked when the new row is started, not when it is saved, which leaves time for
    // somebody else to take it.
    ASSERT_EQ(form.dbeCod->text(), QStringLiteral("4"));
    item(3, 4, QStringLiteral("ABANDONO"));   // saved elsewhere meanwhile
    digita(form.dbeNome, QStringLiteral("EVASAO"));
    // Code 4 was proposed by the form, so the save may move the item to 5 and tell the user. The
    // next row is then offered 6.
    form.btnGravarClick();
    EXPECT_EQ(nomeDoItem(3, 4), QStringLiteral("ABANDONO"));
    EXPECT_EQ(nomeDoItem(3, 5), QStringLiteral("EVASAO"));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("gravado com o código 5")));
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("6"));
    form.close();

    // A code typed by the user is never changed behind its back.
    TfrmCad_Generico outro(nullptr, false, QStringLiteral("MOTIVO_ALTA"));
    outro.FormStyle = TfrmCustomBase::fsNormal;
    outro.show();
    digita(outro.dbeCod, QStringLiteral("40"));
    outro.dbeCodExit();
    // Inserted after the exit handler found 40 free. Had it been there earlier, the form would
    // have jumped to that item instead of keeping the new row.
    item(3, 40, QStringLiteral("OUTRA"));
    digita(outro.dbeNome, QStringLiteral("MINHA"));
    // The refused save is reported; the item stays on screen and no new
    // item is started.
    EXPECT_THROW(outro.btnGravarClick(), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros")));
    EXPECT_EQ(nomeDoItem(3, 40), QStringLiteral("OUTRA"));
    EXPECT_EQ(outro.cdsPrincipal->FieldByName(QStringLiteral("COD"))->AsLargeInt(), 40);
    EXPECT_EQ(outro.dbeNome->text(), QStringLiteral("MINHA"));
    // The refused row is still pending, so the user's typing is not lost.
    EXPECT_EQ(outro.cdsPrincipal->ChangeCount(), 1);
    // Cancelar drops it and starts a new item.
    outro.btnCancelarClick();
    EXPECT_EQ(outro.cdsPrincipal->State(), TDataSetState::dsInsert);
    // The stored 40 belongs to the other workstation's row, and the maximum plus one gives 41.
    EXPECT_EQ(outro.dbeCod->text(), QStringLiteral("41"));
    EXPECT_EQ(outro.cdsPrincipal->ChangeCount(), 1);   // the new item only
    outro.close();
}

TEST_F(GenericoTest, ReadOnlyUserSeesTheLastItemAndCannotSave)
{
    dmGeral->CodigoUsuario = QStringLiteral("2");
    // The row of the menu item that opens this list.
    dmConexao->MenuHints << QStringLiteral("[G_CAD]COR_OLHOS") << QStringLiteral("[G_CAD]MOTIVO_ALTA");
    dmConexao->MenuNomes << QStringLiteral("mnuCorOlhos") << QStringLiteral("mnuMotivoAlta");
    // PERMISSAO 1 makes the form read-only for this user; without a row, as for COR_OLHOS, it
    // stays writable.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (2, 'mnuMotivoAlta', 1)"));
    {
        TfrmCad_Generico outra(nullptr, false, QStringLiteral("COR_OLHOS"));
        outra.FormStyle = TfrmCustomBase::fsNormal;
        outra.show();
        EXPECT_FALSE(outra.SomenteLeitura);   // another list's item has no row
        outra.close();
    }
    TfrmCad_Generico form(nullptr, false, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    EXPECT_TRUE(form.SomenteLeitura);
    EXPECT_FALSE(form.btnGravar->isEnabled());
    EXPECT_FALSE(form.btnCancelar->isEnabled());
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsBrowse);
    // Name order and code order differ here: by code the last item would be OBITO with 3.
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("TRANSFERENCIA"));   // last by name
    EXPECT_TRUE(form.dbeNome->isReadOnly());
    // The dataset never enters edit, so only the control's text changes and there is nothing
    // pending to ask about.
    digita(form.dbeNome, QStringLiteral("OUTRO"));
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(form.SalvaPendencias(true));   // nothing asked, nothing saved
    EXPECT_EQ(nomeDoItem(3, 2), QStringLiteral("TRANSFERENCIA"));
    form.close();
}

TEST_F(GenericoTest, CodeSearchLocatesTheChosenItem)
{
    TfrmCad_Generico form(nullptr, false, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    // The code field takes digits only.
    form.dbeCod->setFocus();
    // Puts the cursor after the proposed 4 with nothing selected, so the accepted 7 gives 47. With
    // the text selected, the 7 would replace it.
    form.dbeCod->end(false);
    tecla(form.dbeCod, Qt::Key_A, QStringLiteral("a"));
    tecla(form.dbeCod, Qt::Key_Minus, QStringLiteral("-"));
    tecla(form.dbeCod, Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(form.dbeCod->text(), QStringLiteral("47"));
    // Drops the typed 47, so the search starts from a fresh row.
    form.btnCancelarClick();
    QString caption;
    // Stands in for the user inside the search. It loads the rows, types the text and only then
    // picks row 0, because the typed text decides which item is there.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        caption = p.windowTitle();
        p.CarregaTudo();
        p.edtPesquisa->setText(QStringLiteral("OB"));
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    tecla(form.dbeCod, Qt::Key_F2);   // F2 in the code field opens the search
    EXPECT_EQ(caption, QStringLiteral("Pesquisa de Motivos de Alta"));
    EXPECT_EQ(form.cdsPrincipal->State(), TDataSetState::dsBrowse);
    // OBITO is inactive, so the register's search offers inactive items too, unlike the one in the
    // selection form.
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("OBITO"));

    // Closing the search without a choice changes nothing.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) { p.reject(); };
    form.btnPesqCodigoClick();
    EXPECT_EQ(form.dbeNome->text(), QStringLiteral("OBITO"));
    form.close();
}

TEST_F(GenericoTest, OpenerShowsTheRegisterForItsList)
{
    // Lets the opener return while the form is still on screen; otherwise the test could not go on
    // to inspect it.
    TFuncaoConfig::ModalNaoBloqueia = true;
    TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("COR_OLHOS"), true);
    TfrmCad_Generico* form = nullptr;
    // The opener hands back no pointer, so the form is looked up among the top-level windows.
    // Hidden ones are skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmCad_Generico*>(w); f && f->isVisible()) form = f;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->TipoCod, 7);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro Cores dos Olhos"));
    EXPECT_TRUE(form->dbedtOrdem->isVisibleTo(form));
    EXPECT_EQ(form->dbeCod->text(), QStringLiteral("11"));
    form->close();
    // Carries out any deletion that close() has put off, so the pointer must not be used after
    // this.
    processaExclusoes();
}

// ---------------------------------------------------------------- selection and report

TEST_F(GenericoTest, ReportListsTheActiveItemsOfTheListPageByPage)
{
    // Enough items for several pages; every fifth one inactive.
    db.execute(QStringLiteral("DELETE FROM TAB_NOME WHERE TAB_TIPO_COD = 3"));
    int ativos = 0;
    for (int i = 1; i <= 150; ++i) {
        // Of the 150 items, 30 are inactive and 120 remain for the report.
        const bool ativo = i % 5 != 0;
        // The number is padded to three digits, so item 7 is "MOTIVO 007" and name order matches
        // code order.
        item(3, i, QStringLiteral("MOTIVO %1").arg(i, 3, 10, QLatin1Char('0')), ativo ? QStringLiteral("S") : QStringLiteral("N"));
        ativos += ativo;
    }
    // It is not passed to the form: existing while the report is printed is enough to receive it,
    // so it has to be created before the print call.
    RecordingReportOutput saida;
    TfrmSel_Generico form(nullptr, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatório de Motivos de Alta"));
    EXPECT_EQ(form.lblCodigo->text(), QStringLiteral("Motivos de Alta.:"));
    EXPECT_TRUE(form.rbDescricao->isChecked());
    // The form starts on order by description. Choosing the code is what puts 'ORDER BY n.Cod'
    // into the logged statement checked at the end.
    form.rbCodigo->setChecked(true);
    form.btnImprimirClick();

    ASSERT_EQ(saida.previewed.size(), 1u);
    const TReportDocument& doc = *saida.lastPreviewed();
    // With a single page, the checks below would not show that the headers are repeated.
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_EQ(doc.caption(), QStringLiteral("Relatório de Motivos de Alta"));
    QStringList paginas;
    const QStringList itens = itensDoRelatorio(doc, &paginas);
    ASSERT_EQ(itens.size(), ativos);
    // n counts printed rows while i runs over the codes, so n moves only for active items. The
    // code column is not padded: item 7 reads "7 | MOTIVO 007".
    int n = 0;
    for (int i = 1; i <= 150; ++i) {
        if (i % 5 == 0) continue;
        EXPECT_EQ(itens.at(n++), QStringLiteral("%1 | MOTIVO %2").arg(i).arg(i, 3, 10, QLatin1Char('0')));
    }
    // Every page carries the header, the title and its number.
    for (int p = 0; p < paginas.size(); ++p) {
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("PREFEITURA DE VALE VERDE"))) << p;
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Saúde para todos"))) << p;
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Relatório de Motivos de Alta"))) << p;
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Página %1").arg(p + 1))) << p;
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Código | Nome"))) << p;
    }
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("%1 registro(s) listado(s)").arg(ativos)));
    // The statement went to the ring of report commands under the caption.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL WHERE FORM = 'Relatório de Motivos de Alta' "
                                            "AND SQL CONTAINING 'ORDER BY n.Cod'"))
                  .toInt(),
              1);
    form.close();
}

TEST_F(GenericoTest, CodeListAndOrderChooseTheItems)
{
    item(3, 4, QStringLiteral("ABANDONO"));
    item(3, 5, QStringLiteral("EVASAO"));
    item(3, 8, QStringLiteral("ALTA"));
    // One print run: the text of the code field, the order chosen and the rows expected on paper.
    struct Caso {
        const char* lista;
        bool porCodigo;
        QStringList esperado;
    };
    // "1,3-5" stands for 1, 3, 4 and 5, with both ends of the range included. An empty list sets
    // no limit and prints all the active items, and stray commas are ignored, so ",8,," means just
    // 8.
    const Caso casos[] = {
        {"1,3-5", true, {"1 | CURA", "4 | ABANDONO", "5 | EVASAO"}},   // 3 is inactive
        {"1,3-5", false, {"4 | ABANDONO", "1 | CURA", "5 | EVASAO"}},
        {"", false, {"4 | ABANDONO", "8 | ALTA", "1 | CURA", "5 | EVASAO", "2 | TRANSFERENCIA"}},
        {",8,,", true, {"8 | ALTA"}},
    };
    for (const Caso& c : casos) {
        // Created anew for each case, so the count of one preview is not added up over the loop.
        RecordingReportOutput saida;
        TfrmSel_Generico form(nullptr, QStringLiteral("MOTIVO_ALTA"));
        form.edtCodigo->setText(QString::fromLatin1(c.lista));
        (c.porCodigo ? form.rbCodigo : form.rbDescricao)->setChecked(true);
        form.btnImprimirClick();
        ASSERT_EQ(saida.previewed.size(), 1u) << c.lista;
        EXPECT_EQ(itensDoRelatorio(*saida.lastPreviewed()), c.esperado) << c.lista;
        EXPECT_TRUE(form.edtCodigo->text().isEmpty() || !form.edtCodigo->text().startsWith(QLatin1Char(',')));
    }
}

TEST_F(GenericoTest, NothingToPrintAndUnknownList)
{
    RecordingReportOutput saida;
    TfrmSel_Generico form(nullptr, QStringLiteral("MOTIVO_ALTA"));
    form.edtCodigo->setText(QStringLiteral("3"));   // inactive only
    form.btnImprimirClick();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));

    // A code list that is not a list of codes is refused before any query.
    form.edtCodigo->setText(QStringLiteral("1;2"));
    // setText got the semicolon past the key filter, so the print handler has to check the list
    // itself.
    EXPECT_THROW(form.btnImprimirClick(), EAbort);
    EXPECT_TRUE(saida.previewed.empty());

    // The selection form refuses an unknown list in its constructor, whereas the register would
    // create it.
    EXPECT_THROW(TfrmSel_Generico(nullptr, QStringLiteral("NAO_EXISTE")), EAbort);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("NAO_EXISTE")));
}

TEST_F(GenericoTest, ListWithLowerCaseNamePrintsItsItems)
{
    // A list created by the register under a mixed-case name.
    {
        // The register creates the list and saves item 1 in it. The inner scope destroys the form
        // before the selection form looks the list up under the same spelling.
        TfrmCad_Generico cad(nullptr, false, QStringLiteral("Tipo_Visita"));
        cad.FormStyle = TfrmCustomBase::fsNormal;
        cad.show();
        digita(cad.dbeNome, QStringLiteral("DOMICILIAR"));
        cad.btnImprimir->setEnabled(true);
        cad.btnGravarClick();
        cad.close();
    }
    RecordingReportOutput saida;
    TfrmSel_Generico form(nullptr, QStringLiteral("Tipo_Visita"));
    form.btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(itensDoRelatorio(*saida.lastPreviewed()), QStringList{QStringLiteral("1 | DOMICILIAR")});
}

TEST_F(GenericoTest, CodeSearchAppendsToTheCodeList)
{
    TfrmSel_Generico form(nullptr, QStringLiteral("MOTIVO_ALTA"));
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    // Digits, "," and "-" only.
    form.edtCodigo->setFocus();
    // All four go out as Key_unknown, so the filter can only judge the text: "1" and "," stay, "x"
    // and ";" are dropped.
    for (const QString& t : {QStringLiteral("1"), QStringLiteral("x"), QStringLiteral(","), QStringLiteral(";")})
        tecla(form.edtCodigo, Qt::Key_unknown, t);
    EXPECT_EQ(form.edtCodigo->text(), QStringLiteral("1,"));
    // Leaving the field removes the trailing comma, so the chosen code is later appended to a
    // clean "1".
    form.edtCodigoExit();
    EXPECT_EQ(form.edtCodigo->text(), QStringLiteral("1"));
    QStringList visto;
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        // Read before any text is typed, so visto holds all that the search offers. Column 1 is
        // the name.
        for (int i = 0; i < p.dscPesqGen->rowCount(); ++i) visto << p.dscPesqGen->index(i, 1).data().toString();
        p.edtPesquisa->setText(QStringLiteral("TR"));
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    form.spbtnPesqCodClick();
    EXPECT_EQ(visto, (QStringList{QStringLiteral("CURA"), QStringLiteral("TRANSFERENCIA")}));   // active only
    // TRANSFERENCIA has code 2, which is added after ", " and does not replace the code already
    // there.
    EXPECT_EQ(form.edtCodigo->text(), QStringLiteral("1, 2"));
    form.close();
}
