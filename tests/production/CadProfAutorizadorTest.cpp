// Professionals who authorize hospital admission requests.
#include "TestDb.h"

#include "UCadProfAutorizador.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Drives the register of authorizing professionals through key presses, mouse clicks and button
// handlers, then compares the dialogs shown, the fields and the rows stored. SetUp stores
// professionals 1 and 2 before it opens the form, so a new record is proposed as code 3. The tests
// type through digita and tipo, set a configuration flag through parametro and read rows back as
// one string through lista. Answers to questions have to be queued on dialogs before the action
// that asks them, since a dialog reported as unscripted fails the test.
class CadProfAutorizadorTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed assertion leaves SetUp here and the test body is then skipped; TearDown still
        // runs, where resetting an empty form does nothing.
        ASSERT_TRUE(startModules());
        // Saved rows carry this user code: it is the last part of the strings the first test
        // expects from profaut.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        db.execute(QStringLiteral("insert into profaut (cod, nome, nrdocumento, tpdocumento) values (1, 'ANA LIMA', '52998224725', 'CPF')"));
        // BRUNO REIS has a document kind but no number, so his nrdocumento is null.
        db.execute(QStringLiteral("insert into profaut (cod, nome, tpdocumento) values (2, 'BRUNO REIS', 'CNS')"));
        form = std::make_unique<TfrmCadProfAutorizador>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus within the active window. Without this
        // QApplication::focusWidget() could be null and the Tab sent by digita would have no
        // receiver.
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form was built after the base fixture was set up, so it goes before the base is
        // taken down.
        form.reset();
        ShellTest::TearDown();
    }
    // Replaces the text of a field as a user would and leaves it with Tab, which is what sets off
    // the checks the form makes on exit. Selecting everything first makes the first key overwrite
    // the old text instead of adding to it.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        // keyClicks with an empty string sends no key at all, so clearing a field needs a Delete
        // on the selected text.
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else QTest::keyClicks(e, texto);
        // The Tab goes to whatever holds the focus now, which need not be the field that was typed
        // into.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Chooses the document kind and confirms that it reached the dataset. Any text other than CPF
    // or empty presses End, so CNS is reached by being the last entry of the list.
    void tipo(const QString& t)
    {
        if (t.isEmpty()) {
            // No kind chosen, as a new record starts.
            form->dbcbTpDocumento->setCurrentIndex(-1);
            // The field is nulled directly as well, so the record has no kind whatever the combo
            // does when its index is changed by code.
            form->cdsProfAut->SetValue(QStringLiteral("TPDOCUMENTO"), QVariant());
            return;
        }
        // Chosen with the keyboard: Home for the first kind, End for the last.
        form->dbcbTpDocumento->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->dbcbTpDocumento, t == QLatin1String("CPF") ? Qt::Key_Home : Qt::Key_End);
        // An assertion that fails here leaves this helper alone; the calling test is marked as
        // failed but goes on.
        ASSERT_EQ(form->cdsProfAut->FieldByName(QStringLiteral("TPDOCUMENTO"))->AsString(), t);
    }
    // Leaves exactly one config_aux row for the parameter. The comparison in upper case also
    // removes a row whose name is spelled in another case, which would otherwise stand beside the
    // new one.
    void parametro(const char* campo, const char* flag)
    {
        db.execute(QStringLiteral("delete from config_aux where upper(campo) = upper(?)"), {QLatin1String(campo)});
        // The key is the highest code plus one; coalesce makes it 1 when the table is empty.
        db.execute(QStringLiteral("insert into config_aux (cod, campo, tipo, flag) "
                                  "values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, 'F', ?)"),
                   {QLatin1String(campo), QLatin1String(flag)});
    }
    // Turns a result into one string to compare: columns joined by a colon, rows by a space, null
    // as nothing. A row with CPF, 52998224725 and user 1 reads CPF:52998224725:1, and a query
    // without rows gives an empty string.
    QString lista(const QString& sql)
    {
        QStringList r;
        for (const auto& l : db.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    std::unique_ptr<TfrmCadProfAutorizador> form;
};

} // namespace

// The cases share one form and build on each other. A refused save leaves the same new record on
// screen for the next case, while a successful one moves the form on to the next code.
TEST_F(CadProfAutorizadorTest, DocumentAndNameAreCheckedBeforeTheSave)
{
    // Codes 1 and 2 are taken by the rows from SetUp.
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("3"));
    digita(form->dbedtNome, QStringLiteral("carla dias"));
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("CARLA DIAS"));
    // The order of the rows matters. The first is refused and the second saves the same record as
    // code 3; the next three are refused at code 4, which the sixth then saves. CNS_Obrigatorio
    // bites for the kind CNS alone: with S an empty CNS number is refused, but an empty CPF is
    // stored.
    const struct {
        const char* tipo;
        const char* numero;
        const char* obrigatorio;   // CNS_Obrigatorio
        const char* mensagem;      // of the save; empty: saved
    } casos[] = {
        {"", "52998224725", "N", "Informe o tipo do documento (CPF ou CNS)."},
        {"", "", "N", ""},
        {"CPF", "52998224700", "N", "Número do CPF inválido"},
        {"CNS", "12345", "N", "Número do Cartão do SUS Inválido"},
        {"CNS", "", "S", "Número do CNS do Profissional é obrigatório"},
        {"CNS", "", "N", ""},
        {"CPF", "", "S", ""},
        {"CNS", "123456789010000", "S", ""},
        {"CPF", "52998224725", "N", ""},
    };
    int codigo = 3;
    for (const auto& c : casos) {
        parametro("CNS_Obrigatorio", c.obrigatorio);
        // The name is empty after a successful save. The code is worked into the new name because
        // a new record may not repeat a stored one.
        if (form->dbedtNome->text().isEmpty()) digita(form->dbedtNome, QStringLiteral("PROF %1").arg(codigo));
        tipo(QLatin1String(c.tipo));
        digita(form->dbedtNrDocumento, QLatin1String(c.numero));
        // Leaving the number field runs a check of its own, so its message is cleared here and
        // what remains comes from the save.
        dialogs->clear();
        form->btnGravarClick();
        const QString esperado = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(dialogs->lastText(), esperado) << c.tipo << " " << c.numero;
        if (esperado.isEmpty()) {
            // With no kind and no number the row reads ::1, the last part being the user code.
            EXPECT_EQ(lista(QStringLiteral("select tpdocumento, coalesce(nrdocumento, ''), usuario_cod from profaut where cod = %1").arg(codigo)),
                      QStringLiteral("%1:%2:1").arg(QLatin1String(c.tipo), QLatin1String(c.numero)));
            // codigo advances here, on success alone, and the form must already propose that next
            // code.
            EXPECT_EQ(form->dbedtCodigo->text(), QString::number(++codigo));
        }
    }

    // Leaving the number checks it at once and keeps it.
    tipo(QStringLiteral("CPF"));
    dialogs->clear();
    digita(form->dbedtNrDocumento, QStringLiteral("11111111112"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Número do CPF inválido"));
    EXPECT_EQ(form->dbedtNrDocumento->text(), QStringLiteral("11111111112"));

    // An empty name, and a name another professional has, on a new record.
    form->btnCancelarClick();
    // A name made of blanks counts as empty.
    digita(form->dbedtNome, QStringLiteral("   "));
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do profissional vazio"));
    digita(form->dbedtNome, QStringLiteral("ANA LIMA"));
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do profissional já existente"));
    // Still one row: the refused duplicate was not stored.
    EXPECT_EQ(lista(QStringLiteral("select count(*) from profaut where nome = 'ANA LIMA'")), QStringLiteral("1"));

    // An existing one may take another's name.
    form->btnCancelarClick();
    // Typing a stored code brings up that professional for editing, and there the duplicate name
    // check does not apply.
    digita(form->dbedtCodigo, QStringLiteral("2"));
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("BRUNO REIS"));
    digita(form->dbedtNome, QStringLiteral("ANA LIMA"));
    // The list still holds the earlier messages, and the next check expects it to be empty.
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(lista(QStringLiteral("select count(*) from profaut where nome = 'ANA LIMA'")), QStringLiteral("2"));
}

TEST_F(CadProfAutorizadorTest, UnknownCodeStartsANewRecordAndAnEmptyOneIsDropped)
{
    // No row has code 50. The form does not keep the typed code but starts a record under the next
    // one, 3.
    digita(form->dbedtCodigo, QStringLiteral("50"));
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("3"));
    // This makes the record differ from an untouched one while its name stays empty; moving away
    // then drops it without asking.
    digita(form->dbedtOrgaoEmissor, QStringLiteral("SSP"));
    form->btnFirstClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from profaut")), QStringLiteral("2"));
}

TEST_F(CadProfAutorizadorTest, ProfessionalNamedInARequestIsNotDeleted)
{
    // The request holds the professional by name and not by code, which is why a change of name
    // later frees the row for deletion.
    db.execute(QStringLiteral("insert into laudointhosp (cod, profaut) values (1, 'ANA LIMA')"));
    digita(form->dbedtCodigo, QStringLiteral("1"));
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, existe nome do profissional no cadastro de laudos"));
    // One dialog in all: the refusal comes in place of the question whether to delete, not after
    // it.
    EXPECT_EQ(dialogs->shown.size(), 1);

    // Renamed, the request keeps the old name and no longer holds the professional.
    digita(form->dbedtNome, QStringLiteral("ANA LIMA SOUZA"));
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select profaut from laudointhosp")), QStringLiteral("ANA LIMA"));
    // The code is typed again to bring the renamed professional back up after the save.
    digita(form->dbedtCodigo, QStringLiteral("1"));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    // One row remains, that of code 2, and the form goes from the deletion straight to a new
    // record.
    EXPECT_EQ(lista(QStringLiteral("select cod from profaut")), QStringLiteral("2"));
    EXPECT_EQ(form->cdsProfAut->State(), TDataSetState::dsInsert);
}

TEST_F(CadProfAutorizadorTest, AReadOnlyUserBrowsesTheLastProfessionalAndSavesNothing)
{
    db.execute(QStringLiteral("insert into menusu (codusu, mmnome, permissao) values (5, 'ProfissionalAutorizador1', 1)"));
    // The lists run in step: the same position gives the menu item, under which the permission is
    // stored, and the form it opens.
    dmConexao->MenuNomes = QStringList{QStringLiteral("ProfissionalAutorizador1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmCadProfAutorizador")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    // The permission, menu lists and user are set first and a new form is built under them. The
    // new form exists before the assignment destroys the one from SetUp.
    form = std::make_unique<TfrmCadProfAutorizador>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    EXPECT_TRUE(form->SomenteLeitura);
    // A read-only user gets the last stored record, code 2, where others get a new one.
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("BRUNO REIS"));
    for (QWidget* w : std::initializer_list<QWidget*>{form->btnGravar, form->btnCancelar, form->btnExcluir})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // True means that nothing holds the user back, and the unchanged count below shows that
    // nothing was written.
    EXPECT_TRUE(form->SalvaPendencias(true));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from profaut")), QStringLiteral("2"));
}

// A save that is refused must also stop the move or the closing that asked for it, otherwise the
// typed text would be lost. The loop tries several ways out from one and the same state, which
// each refusal has to leave intact.
TEST_F(CadProfAutorizadorTest, ARefusedSaveKeepsTheRecordAndWhatWasTypedOnMovingOrClosing)
{
    digita(form->dbedtCodigo, QStringLiteral("1"));
    ASSERT_EQ(form->dbedtNome->text(), QStringLiteral("ANA LIMA"));
    digita(form->dbedtOrgaoEmissor, QStringLiteral("SSP"));
    digita(form->dbedtNrDocumento, QStringLiteral("52998224700"));
    // The middle part is empty because no issuing body is stored yet; typing SSP has to leave this
    // string as it is until a save succeeds.
    const QString gravado = QStringLiteral("ANA LIMA::52998224725");
    const QString consulta = QStringLiteral("select nome, coalesce(orgaoemissor, ''), nrdocumento from profaut where cod = 1");
    ASSERT_EQ(lista(consulta), gravado);

    // Each way out is answered Yes to the question and stopped by the number's check.
    const struct {
        const char* acao;
        std::function<void()> faz;
    } saidas[] = {
        {"next", [&] { QTest::mouseClick(form->btnNext, Qt::LeftButton); }},
        {"last", [&] { QTest::mouseClick(form->btnLast, Qt::LeftButton); }},
        {"first", [&] { QTest::mouseClick(form->btnFirst, Qt::LeftButton); }},
        {"Esc", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close", [&] { form->close(); }},
        {"Fechar", [&] { QTest::mouseClick(form->btnFechar, Qt::LeftButton); }},
    };
    // The clerk is in the name (the number's own exit check has had its say).
    const auto responde = [&](int resposta) {
        form->dbedtNome->setFocus(Qt::TabFocusReason);
        dialogs->clear();
        dialogs->answer(resposta);
    };
    for (const auto& s : saidas) {
        responde(mbYes);
        s.faz();
        // value(0) gives an empty text when no dialog was shown, so a missing question fails the
        // comparison instead of reading outside the list.
        EXPECT_EQ(dialogs->texts().value(0), QStringLiteral("Deseja salvar o registro?")) << s.acao;
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Número do CPF inválido")) << s.acao;
        EXPECT_TRUE(form->isVisible()) << s.acao;
        EXPECT_EQ(form->cdsProfAut->State(), TDataSetState::dsEdit) << s.acao;
        EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("1")) << s.acao;
        EXPECT_EQ(form->dbedtOrgaoEmissor->text(), QStringLiteral("SSP")) << s.acao;
        EXPECT_EQ(form->dbedtNrDocumento->text(), QStringLiteral("52998224700")) << s.acao;
        EXPECT_EQ(lista(consulta), gravado) << s.acao;
    }

    // Declined, the typing goes and the move is made; mended, the save goes through and the move too.
    responde(mbNo);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("BRUNO REIS"));
    EXPECT_EQ(lista(consulta), gravado);
    // Going back shows that the declined text is really gone: the issuing body is empty again.
    form->btnPriorClick();
    ASSERT_EQ(form->dbedtNome->text(), QStringLiteral("ANA LIMA"));
    EXPECT_TRUE(form->dbedtOrgaoEmissor->text().isEmpty());
    // The bad number went with the declined edit, so this time the record holds the stored CPF,
    // which passes the check.
    digita(form->dbedtOrgaoEmissor, QStringLiteral("SSP"));
    responde(mbYes);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    // The question alone was shown, with no message from a check after it.
    EXPECT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("BRUNO REIS"));
    EXPECT_EQ(lista(consulta), QStringLiteral("ANA LIMA:SSP:52998224725"));
}
