/*
 * Drives the register window base TfrmBase_Cad through a small descendant over TAB_TIPO and checks
 * both what the edits show and what the table holds afterwards. A test typically changes rows
 * through db, opens the window with abre, acts through digita, tecla or the click handlers, and
 * then reads back through nome, total and the dataset state. The fixture seeds codes 10, 20 and
 * 30, so without a generator the first key offered is 31. Answers go into dialogs before the
 * action that asks for them, because the question is put inside that action.
 */
#include "TestDb.h"

#include "Abort.h"
#include "DataBinding.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

// A small register over TAB_TIPO, as a descendant fulfils the contract.
class TfrmTesteCad : public TfrmBase_Cad {
    Q_OBJECT
public:
    // Raised on every call of SalvaPendencias, also when nothing was pending, so a test can tell
    // that a move went through the save check even if it stored nothing.
    int salvamentos = 0;
    bool soBase = false;   // no checks of its own: the base saves alone
    TfrmTesteCad()
    {
        // The same text is put into dmConexao->MenuHints by SetUp, beside the menu name TesteCad1
        // under which a MENUSU row gives the permission. Change them together.
        setObjectName(QStringLiteral("frmTesteCad"));
        FormStyle = fsNormal;
        DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
        DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME"));
    }
    void FormShow(QObject* Sender) override
    {
        // The table and its key, name and user columns are registered under the class name, and
        // FormularioAtual is set to that name, before the base handler runs, so both are in place
        // when it opens the record.
        TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTesteCad"), QStringLiteral("TAB_TIPO"), QStringLiteral("COD"),
                                          QStringLiteral("NOME"), QStringLiteral("USUARIO_COD"));
        dmGeral->FormularioAtual = QStringLiteral("TfrmTesteCad");
        TfrmBase_Cad::FormShow(Sender);
    }
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override
    {
        // The base goes first so that the query set below is the one left standing. Ordering by
        // cod makes the last record the one with the highest code.
        TfrmBase_Cad::cdsCadastroBeforeOpen(DataSet);
        DataSet.CommandText = QStringLiteral("Select cod, nome, descr, tipo, usuario_cod from tab_tipo order by cod");
    }
    // True lets the caller go on, whether the record was saved, had nothing to save or was
    // dropped. Only the last path really saves, and there the base decides the result.
    bool SalvaPendencias(bool Pergunta) override
    {
        ++salvamentos;
        if (soBase) return TfrmBase_Cad::SalvaPendencias(Pergunta);
        if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
            return true;
        // With Pergunta false the question is skipped and the save goes ahead. A No cancels the
        // changes and still returns true, so the move that asked carries on without them.
        if (Pergunta && !Confirma(QStringLiteral("Deseja salvar o registro?"), QStringLiteral("Morvexa"))) {
            TFuncaoConfig::CancelaTodos();
            return true;
        }
        return TfrmBase_Cad::SalvaPendencias(Pergunta);
    }
};

void tecla(QWidget* w, int key, const QString& texto = QString())
{
    // sendEvent delivers the key press before it returns, so the caller can check the effect on
    // its next line.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
}

} // namespace

class BaseCadTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // User 1 has no MENUSU row in these tests and gets full permission. A test that wants
        // another user changes this before abre, since the window settles its permission while it
        // is being shown.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->MenuNomes << QStringLiteral("TesteCad1");
        dmConexao->MenuHints << QStringLiteral("frmTesteCad");
        // Stores LISTA 1 to LISTA 3 under 10, 20 and 30. The gaps leave codes such as 77 free for
        // a lookup that finds nothing.
        for (int i = 1; i <= 3; ++i) tipo(i * 10, QStringLiteral("LISTA %1").arg(i));
    }
    void TearDown() override
    {
        // The window must go while the modules and the database it uses still exist. No event loop
        // runs here, so objects given to deleteLater are only freed by sending the DeferredDelete
        // events by hand.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    void tipo(int cod, const QString& nome)
    {
        // Writes straight to the table, so an open window does not notice the row and no generator
        // is advanced.
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (?, ?, 1)"), {cod, nome});
    }
    TfrmTesteCad* abre()
    {
        // The fixture keeps ownership and the caller gets a borrowed pointer, valid until form is
        // reset or abre is called again.
        form = std::make_unique<TfrmTesteCad>();
        form->show();
        // Qt gives real focus changes only within the active window; without this the setFocus in
        // digita would not make the code edit lose focus.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // As a person would: the edit gets the focus (the code edit's exit runs), then the text.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        // setText alone does not emit textEdited, so the signal is sent by hand to make the
        // binding take the text as typed. Tests that call only setText rely on that difference.
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    QString nome(int cod)
    {
        // A missing row also yields an empty string, which the delete test uses to see that the
        // record is gone.
        return db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = ?"), {cod}).toString();
    }
    int total() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO")).toInt(); }
    std::unique_ptr<TfrmTesteCad> form;
};

TEST_F(BaseCadTest, ReadOnlyUserSeesTheLastRecordWithSaveCancelDeleteDisabled)
{
    dmGeral->CodigoUsuario = QStringLiteral("5");
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'TesteCad1', 1)"));
    TfrmTesteCad* f = abre();
    EXPECT_TRUE(f->SomenteLeitura);
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("30"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("LISTA 3"));
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    // No new record, and F4 does not save.
    f->NovoRegistro();
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsBrowse);
    tecla(f->dbedtNome, Qt::Key_F4);
    EXPECT_EQ(total(), 3);
}

TEST_F(BaseCadTest, FullPermissionStartsANewRecordUnderTheNextKey)
{
    // esperado is the code shown on opening and also the one the record is saved under.
    struct Caso {
        bool generator;
        int esperado;
    };
    // The order matters, because the sequence made in the second pass stays. First the highest
    // code 30 gives 31; then the sequence, standing at 42, gives 43 although the table ends at 31.
    for (const Caso& c : {Caso{false, 31}, Caso{true, 43}}) {
        if (c.generator) {
            db.execute(QStringLiteral("CREATE SEQUENCE GEN_TAB_TIPO"));
            db.execute(QStringLiteral("ALTER SEQUENCE GEN_TAB_TIPO RESTART WITH 42"));
        }
        TfrmTesteCad* f = abre();
        EXPECT_FALSE(f->SomenteLeitura) << c.generator;
        EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->dbedtCodigo->text(), QString::number(c.esperado)) << c.generator;
        EXPECT_TRUE(f->dbedtNome->text().isEmpty());
        EXPECT_TRUE(f->btnGravar->isEnabled());
        // Saving an empty name leaves the generator alone.
        f->btnGravarClick();
        // GEN_ID with step 0 reads the sequence without advancing it. It is still 42 although 43
        // is on screen, so the code is proposed without being drawn; only the real save below
        // takes it to 43.
        if (c.generator)
            EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_TIPO, 0) FROM RDB$DATABASE")).toInt(), 42);
        // F4 saves with the key shown and the user; a new record follows.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        digita(f->dbedtNome, QStringLiteral("NOVA %1").arg(c.esperado));
        tecla(f->dbedtNome, Qt::Key_F4);
        EXPECT_EQ(nome(c.esperado), QStringLiteral("NOVA %1").arg(c.esperado));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USUARIO_COD FROM TAB_TIPO WHERE COD = ?"), {c.esperado}).toInt(), 1);
        EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->dbedtCodigo->text(), QString::number(c.esperado + 1));
        if (c.generator)
            EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_TIPO, 0) FROM RDB$DATABASE")).toInt(), 43);
        form.reset();
    }
}

TEST_F(BaseCadTest, TypedCodeShowsItsRecordOrANewOneUnderTheNextKey)
{
    TfrmTesteCad* f = abre();
    struct Caso {
        QString digitado;
        TDataSetState estado;
        QString codigo, nome;
    };
    // The cases share one window, each starting from what the one before left: 77 is typed over
    // record 20, the empty text over a new record. A code without a row is not adopted, so 77
    // gives 31, the highest stored code plus one.
    const Caso casos[] = {
        {QStringLiteral("20"), TDataSetState::dsBrowse, QStringLiteral("20"), QStringLiteral("LISTA 2")},
        {QStringLiteral("77"), TDataSetState::dsInsert, QStringLiteral("31"), QString()},
        {QString(), TDataSetState::dsInsert, QStringLiteral("31"), QString()},
        {QStringLiteral("10"), TDataSetState::dsBrowse, QStringLiteral("10"), QStringLiteral("LISTA 1")},
    };
    for (const Caso& c : casos) {
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, c.digitado);
        f->dbedtCodigoExit();
        EXPECT_EQ(f->cdsCadastro->State(), c.estado) << c.digitado.toStdString();
        EXPECT_EQ(f->dbedtCodigo->text(), c.codigo) << c.digitado.toStdString();
        EXPECT_EQ(f->dbedtNome->text(), c.nome) << c.digitado.toStdString();
    }
    // Filled without typing (an input method, an accessibility client): the text is the code.
    f->dbedtCodigoEnter();
    f->dbedtCodigo->setText(QStringLiteral("20"));
    f->dbedtCodigoExit();
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("LISTA 2"));
    // Only digits and Backspace reach the code edit; Tab passes so that the edit is left.
    for (const auto& [k, aceito] : {std::pair{QChar(u'7'), true}, {QChar(u'a'), false}, {QChar(8), true}, {QChar(u'-'), false},
                                    {QChar(u'\t'), true}}) {
        // The handler takes the key by reference and refuses it by making it null, so it needs a
        // copy it can change.
        QChar c = k;
        f->dbedtCodigoKeyPress(c);
        EXPECT_EQ(!c.isNull(), aceito);
    }
    EXPECT_EQ(total(), 3);
}

// Leaving the code of a new record untouched stores nothing, however often,
// so the next key proposed is still free.
TEST_F(BaseCadTest, UntouchedNewRecordIsNeverStored)
{
    TfrmTesteCad* f = abre();
    // Leaves out the descendant's own check, so the base itself has to notice that the record is
    // untouched.
    f->soBase = true;
    for (int vez = 0; vez < 2; ++vez) {
        f->dbedtCodigoEnter();
        f->dbedtCodigoExit();
        EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("31"));
    }
    f->btnGravarClick();
    f->btnFirstClick();
    EXPECT_EQ(total(), 3);
    // btnFirstClick has moved away from the new record, so Cancel is used to get another one. It
    // must again be 31, as nothing was stored meanwhile.
    f->btnCancelarClick();
    digita(f->dbedtNome, QStringLiteral("NOVA"));
    f->btnGravarClick();
    EXPECT_EQ(nome(31), QStringLiteral("NOVA"));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("32"));
    EXPECT_EQ(total(), 4);
}

TEST_F(BaseCadTest, FecharClosesTheMdiFrame)
{
    QMdiArea area;
    auto* f = new TfrmTesteCad;
    f->FormStyle = TfrmCustomBase::fsMDIChild;
    // The subwindow takes the form over, so it is not held in the fixture's form. The QPointer
    // turns null when the frame is destroyed, which is what the test waits for.
    QPointer<QMdiSubWindow> sub = area.addSubWindow(f);
    area.show();
    sub->show();
    ASSERT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
    f->btnFechar->click();
    // Closing only schedules the deletion; it is carried out here, before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(total(), 3);
}

// The saved record stays where it was inserted until the window is opened
// again, so the checks below follow the code on screen, not an order.
TEST_F(BaseCadTest, NavigationSavesFirstAndCancelStartsANewRecord)
{
    TfrmTesteCad* f = abre();
    digita(f->dbedtNome, QStringLiteral("NAVEGADA"));
    dialogs->answer(mbYes);   // "Deseja salvar o registro?"
    f->btnFirstClick();
    EXPECT_EQ(nome(31), QStringLiteral("NAVEGADA"));
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->btnPrior->toolTip(), QStringLiteral("1 de 4"));
    // Taken after the first move, so that the three moves below are counted alone. From 1 of 4
    // they go to 2, to 4 and back to 3, with one call each although nothing is pending.
    const int antes = f->salvamentos;
    f->btnNextClick();
    f->btnLastClick();
    f->btnPriorClick();
    EXPECT_EQ(f->salvamentos, antes + 3);
    EXPECT_EQ(f->btnPrior->toolTip(), QStringLiteral("3 de 4"));
    const int codigo = f->dbedtCodigo->text().toInt();
    EXPECT_EQ(f->dbedtNome->text(), nome(codigo));

    // An edit answered No is dropped by the move.
    digita(f->dbedtNome, QStringLiteral("ALTERADA"));
    dialogs->answer(mbNo);
    f->btnNextClick();
    EXPECT_NE(nome(codigo), QStringLiteral("ALTERADA"));
    EXPECT_EQ(f->btnPrior->toolTip(), QStringLiteral("4 de 4"));

    // Cancel drops the edit and starts a new record.
    const int outro = f->dbedtCodigo->text().toInt();
    // Read before the edit, so that the stored name can be compared with itself after Cancel.
    const QString antigo = nome(outro);
    digita(f->dbedtNome, QStringLiteral("DESCARTADA"));
    f->btnCancelarClick();
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("32"));
    EXPECT_EQ(nome(outro), antigo);
    EXPECT_EQ(total(), 4);
    // The Yes and the No have both been used up, so each was really asked for. Cancel needed no
    // answer.
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(BaseCadTest, DeleteAsksAndDoesNothingWithoutCodeNameOrYes)
{
    TfrmTesteCad* f = abre();
    // A new record has no name: nothing asked.
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    f->dbedtCodigoEnter();
    digita(f->dbedtCodigo, QStringLiteral("20"));
    f->dbedtCodigoExit();
    // Record 20 is tried twice: No leaves all three rows, Yes leaves 10 and 30 and the window goes
    // on to a new record.
    dialogs->answer(mbNo);
    f->btnExcluirClick();
    EXPECT_EQ(total(), 3);
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Deseja realmente excluir o registro?")));
    EXPECT_EQ(total(), 2);
    EXPECT_TRUE(nome(20).isEmpty());
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(BaseCadTest, EmptyTableDeleteDoesNothing)
{
    db.execute(QStringLiteral("DELETE FROM TAB_TIPO"));
    TfrmTesteCad* f = abre();
    // With no row to count from, the first key offered is 1.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    f->dbedtCodigo->setText(QStringLiteral("1"));
    f->dbedtNome->setText(QStringLiteral("X"));   // shown, not typed into the record
    f->btnExcluirClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

// Another workstation (its own attachment) saves under the key this window
// shows: the save goes on under the next key, the other's row untouched.
// With a generator, 52 went to this save's own advance and the retry draws 53.
TEST_F(BaseCadTest, KeyTakenByAnotherWorkstationMovesToTheNextKey)
{
    // mostrado is the code on screen when the other workstation takes it, gravado the one this
    // window's record ends up under.
    struct Caso {
        bool generator;
        int mostrado, gravado;
    };
    for (const Caso& c : {Caso{false, 31, 32}, Caso{true, 51, 53}}) {
        if (c.generator) {
            db.execute(QStringLiteral("CREATE SEQUENCE GEN_TAB_TIPO"));
            db.execute(QStringLiteral("ALTER SEQUENCE GEN_TAB_TIPO RESTART WITH 50"));
        }
        TfrmTesteCad* f = abre();
        ASSERT_EQ(f->dbedtCodigo->text(), QString::number(c.mostrado));
        // Leaves the code edit while its code is still free. Left to digita, its exit would run
        // after the other row exists and could bring that row up instead of keeping the new
        // record.
        f->dbedtNome->setFocus(Qt::TabFocusReason);
        DbConnection outra;
        outra.open(TestDb::params(mainFile));
        // Advances the sequence from 50 to 51, as the other workstation's own save would.
        if (c.generator) outra.execute(QStringLiteral("SELECT GEN_ID(GEN_TAB_TIPO, 1) FROM RDB$DATABASE"));
        outra.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (?, ?, 9)"),
                      {c.mostrado, QStringLiteral("DA OUTRA %1").arg(c.mostrado)});
        digita(f->dbedtNome, QStringLiteral("DESTA %1").arg(c.mostrado));
        f->btnGravarClick();
        EXPECT_EQ(nome(c.mostrado), QStringLiteral("DA OUTRA %1").arg(c.mostrado));
        EXPECT_EQ(nome(c.gravado), QStringLiteral("DESTA %1").arg(c.mostrado));
        EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O registro foi gravado com o código %1").arg(c.gravado)))
            << dialogs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(dialogs->wasShown(QStringLiteral("Ocorreu um erro")));
        EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->cdsCadastro->ChangeCount(), 1);   // only the new record
        // The messages of this pass must not satisfy or spoil the wasShown checks of the next.
        dialogs->clear();
        form.reset();
    }
}

// Rows stored without the generator (an import, another installation) under
// more codes than a save tries one by one, after the code was proposed: the
// save still goes through, past them, and says so.
TEST_F(BaseCadTest, AGeneratorFarBehindItsTableNeverStopsTheSave)
{
    db.execute(QStringLiteral("CREATE SEQUENCE GEN_TAB_TIPO"));
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_TAB_TIPO RESTART WITH 100"));
    TfrmTesteCad* f = abre();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("101"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    // Codes 101 to 115 are filled while the sequence still stands at 100, so the code on screen
    // and the fourteen after it are taken and 116 is the first free one.
    for (int i = 1; i <= 15; ++i) tipo(100 + i, QStringLiteral("IMPORTADO %1").arg(i));
    digita(f->dbedtNome, QStringLiteral("NOVO"));
    f->btnGravarClick();
    EXPECT_EQ(nome(116), QStringLiteral("NOVO")) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O registro foi gravado com o código 116")))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("Ocorreu um erro")));
}

// A duplicate name is not a key conflict: reported, nothing saved, the record stays.
TEST_F(BaseCadTest, OtherUniqueViolationIsReportedAndKeepsTheRecord)
{
    TfrmTesteCad* f = abre();
    digita(f->dbedtNome, QStringLiteral("LISTA 2"));
    // The save reports in a dialog and then leaves by EAbort, so callers must expect the exception
    // as well as the message. LISTA 2 already belongs to code 20, and another key would not help,
    // so 31 stays.
    EXPECT_THROW(f->btnGravarClick(), EAbort);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros")));
    EXPECT_EQ(total(), 3);
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("LISTA 2"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("31"));
}

#include "BaseCadTest.moc"
