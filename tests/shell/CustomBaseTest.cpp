/*
 * Drives TfrmCustomBase through small forms built in code and checks what reaches the widgets, the
 * datasets and the test database. The fixture starts the modules and fills two rows of TAB_TIPO;
 * the test forms override SalvaPendencias to save, refuse or abort, so that a close or a move can
 * be seen to obey the answer. Keys go as events straight to a control, and message boxes take
 * answers queued in `dialogs` before the action that asks. Forms in an MDI area are freed on
 * close, so those tests hold them by QPointer and flush the deferred deletions before looking.
 */
#include "TestDb.h"

#include "DataBinding.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULogar.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// A key pressed on a control, as the window system delivers it.
void tecla(QWidget* w, int key, const QString& texto = QString())
{
    // sendEvent runs the handlers before it returns, so a test can check the effect at once. The
    // release goes to the same control, which therefore has to outlive the press even when the key
    // closes its window.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &release);
}

// deleteLater only posts an event, and no event loop runs here to deliver it. The null receiver
// means that pending deletions of every object are carried out.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Counts the key presses a control receives.
class ContaTeclas : public QObject {
public:
    using QObject::QObject;
    // Key codes in the order of arrival, so that a key delivered twice shows up as a second entry.
    QList<int> teclas;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Nothing is consumed: returning false lets the control go on and handle the key itself.
        if (e->type() == QEvent::KeyPress) teclas << static_cast<QKeyEvent*>(e)->key();
        return false;
    }
};

} // namespace

// A register of TAB_TIPO that follows the save contract.
class TfrmTesteBase : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmTesteBase(QWidget* parent = nullptr) : TfrmCustomBase(parent)
    {
        setObjectName(QStringLiteral("frmTesteBase"));
        // No connection is set here. The base FormShow gives the dataset the main one, so it
        // cannot be opened in the constructor.
        cdsTipo = new TClientDataSet(this, QStringLiteral("cdsTipo"));
        cdsTipo->CommandText = QStringLiteral("select COD, NOME, DESCR, TIPO from TAB_TIPO order by COD");
        auto* lay = new QVBoxLayout(this);
        // The order of creation is also the focus order of Qt: dbedtNome, edtBusca, memoObs,
        // btnGravar. The Enter test relies on memoObs coming after edtBusca.
        dbedtNome = new QLineEdit(this);
        dbedtNome->setObjectName(QStringLiteral("dbedtNome"));
        edtBusca = new QLineEdit(this);
        edtBusca->setObjectName(QStringLiteral("edtBusca"));
        memoObs = new QPlainTextEdit(this);
        memoObs->setObjectName(QStringLiteral("memoObs"));
        btnGravar = new QPushButton(QStringLiteral("&Gravar (F4)"), this);
        btnGravar->setObjectName(QStringLiteral("btnGravar"));
        // The casts give the braced list a single element type; with the different widget pointers
        // the loop would not compile.
        for (QWidget* w : {static_cast<QWidget*>(dbedtNome), static_cast<QWidget*>(edtBusca),
                           static_cast<QWidget*>(memoObs), static_cast<QWidget*>(btnGravar)})
            lay->addWidget(w);
        connect(btnGravar, &QPushButton::clicked, this, &TfrmTesteBase::btnGravarClick);
    }

    void FormShow(QObject* Sender) override
    {
        // The base goes first because it connects the dataset that Abre opens. The Active check
        // keeps a second show from opening and binding it again.
        TfrmCustomBase::FormShow(Sender);
        if (!cdsTipo->Active()) Abre();
    }

    void Abre()
    {
        cdsTipo->Open();
        // Set only once, after the first opening; the F5 test uses this label to see that a
        // reopening keeps the field settings.
        cdsTipo->FieldByName(QStringLiteral("NOME"))->DisplayLabel = QStringLiteral("Nome");
        DataBinding::bindEdit(dbedtNome, cdsTipo, QStringLiteral("NOME"));
    }

    // True lets the caller go on: nothing was pending, the user discarded the changes, or they
    // were applied. False means that a check or the database refused the save and the record is
    // still there to be corrected.
    bool SalvaPendencias(bool Pergunta) override
    {
        ++salvamentos;
        // This call is more than a question: a new record whose NOME is empty is cancelled by it
        // and then counts as nothing pending. The class name is how it finds this form among the
        // open ones.
        if (TFuncaoConfig::SemAlteracaoPendente(cdsTipo, QStringLiteral("NOME"), QString::fromLatin1(metaObject()->className()),
                                                SomenteLeitura))
            return true;
        // With Pergunta false the && stops before the dialog, so the save button saves without
        // asking. Only the answer No discards the changes.
        if (Pergunta
            && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                                mbYes | mbNo)
                == mbNo) {
            cdsTipo->Cancel();
            return true;
        }
        // Checked before Post, so that the refused record stays in edit with what the user typed.
        if (cdsTipo->FieldByName(QStringLiteral("NOME"))->AsString().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Nome está vazio!"), dbedtNome);
            return false;
        }
        cdsTipo->Post();
        // ApplyUpdates returns the number of records that failed. Posted changes that were not
        // applied stay in the dataset, so the next call finds them pending again.
        return cdsTipo->ApplyUpdates(0) == 0;
    }

    void btnGravarClick()
    {
        ++cliques;
        // A click is already a request to save, so the question is skipped.
        SalvaPendencias(false);
    }

    TClientDataSet* cdsTipo;
    QLineEdit* dbedtNome;
    QLineEdit* edtBusca;
    QPlainTextEdit* memoObs;
    QPushButton* btnGravar;
    // Passed on to SemAlteracaoPendente, which then reports nothing pending whatever the state of
    // the dataset.
    bool SomenteLeitura = false;
    int cliques = 0;
    int salvamentos = 0;
};

// The base form as it stands, and one whose check stops the close.
class TfrmSoBase : public TfrmCustomBase {
    Q_OBJECT
public:
    using TfrmCustomBase::TfrmCustomBase;
};

class TfrmQueAborta : public TfrmCustomBase {
    Q_OBJECT
public:
    TfrmQueAborta() { setObjectName(QStringLiteral("frmQueAborta")); }
    bool SalvaPendencias(bool) override
    {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"));
        // Abort leaves the function without an answer, which is why no return follows. The close
        // that called the hook has to stop there and keep the window.
        Abort();
    }
};

// A save of its own that answers false when it saved nothing.
class TfrmNadaSalvo : public TfrmCustomBase {
    Q_OBJECT
public:
    TfrmNadaSalvo() { setObjectName(QStringLiteral("frmNadaSalvo")); }
    // Together with a dataset that does not count as pending, this shows that a false answer alone
    // must not lock the window open.
    bool SalvaPendencias(bool) override { return false; }
};

// Each test starts with started modules and the same two lists, so counts and codes in the tests
// are relative to these rows.
class CustomBaseTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // dmGeral is used on the next line, so a failed start has to end the set-up here.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("7");
        // Forms read TAB_TIPO ordered by COD, so SEXO is the current record after opening. RACA
        // serves as the name already taken in the failed save.
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (1, 'SEXO', 'Sexos')"));
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (2, 'RACA', 'Raças')"));
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    // Gives an empty text when the file cannot be opened, so a log that was never written fails
    // the comparison of the caller.
    QString erros()
    {
        QFile f(TfrmCustomBase::ArquivoErros());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(CustomBaseTest, ShowWiresDatasetsFieldsAndEdits)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    // A dataset on the log connection keeps it (Tag 1); one with its own
    // reconcile handler keeps the handler; the after-update hook is replaced.
    auto* sdsLog = new TClientDataSet(&form, QStringLiteral("sdsLog"));
    // Tag and connection have to be set before the show, since it is the show that hands out
    // connections.
    sdsLog->Tag = 1;
    sdsLog->SetConnection(&dmConexao->SQLConnLog);
    bool reconcileProprio = false, hookAntigo = false;
    sdsLog->OnReconcileError = [&](TClientDataSet&, const DbError&, TUpdateKind, const TDeltaRecord&) { reconcileProprio = true; };
    form.cdsTipo->AfterUpdateRecord = [&](TClientDataSet&, DbTransaction&, const TDeltaRecord&) { hookAntigo = true; };

    // Field formats by Tag (an in-memory dataset with designed fields).
    auto* cdsValores = new TClientDataSet(&form, QStringLiteral("cdsValores"));
    cdsValores->Tag = 3;
    TField* valor = cdsValores->AddField(QStringLiteral("VALOR"), DbType::Double);
    valor->Tag = 2;
    TField* qtd = cdsValores->AddField(QStringLiteral("QTD"), DbType::Integer);
    qtd->Tag = 3;
    // Has no Tag, so the format given here has to survive the show.
    TField* semTag = cdsValores->AddField(QStringLiteral("PRECO"), DbType::Numeric, 0, 2);
    semTag->DisplayFormat = QStringLiteral("#,##0.0");
    TField* negativo = cdsValores->AddField(QStringLiteral("TAXA"), DbType::Float);
    negativo->Tag = -1;
    TField* data = cdsValores->AddField(QStringLiteral("DATA"), DbType::Date);
    // Creates the dataset in memory from the fields added above; there is no query behind it.
    cdsValores->CreateDataSet();

    // Mask edits by the length of their mask.
    struct Mascara { const char* antes; const char* depois; };
    // The whole string counts, suffix included: 99/99/9999 has 10 characters and ;1;_ adds 4,
    // which makes 14 and gains a leading "!". At 12 the mask is replaced by one of month and year,
    // while 13 and the empty mask stay as they are.
    const Mascara mascaras[] = {
        {"99/99/9999;1;_", "!99/99/9999;1;_"},   // 14
        {"99/99/99;1;_", "!99/9999;1;_"},        // 12
        {"99/99/999;1;_", "99/99/999;1;_"},      // 13: kept
        {"", ""},
    };
    QList<QLineEdit*> mascarados;
    for (const Mascara& m : mascaras) {
        auto* e = new QLineEdit(&form);
        e->setProperty("EditMask", QString::fromLatin1(m.antes));
        mascarados << e;
    }
    auto* edtFixo = new QLineEdit(&form);
    // The Tag is what sets this edit apart from edtBusca in the focus check further down.
    edtFixo->setProperty("Tag", 1);
    auto* btnOk = new QPushButton(QStringLiteral("OK"), &form);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(10, 200, 75, 25);

    // Everything the wiring is to act on must exist by now: the show formats the fields, changes
    // the masks, connects the datasets and sets the height.
    form.show();

    EXPECT_EQ(form.ModuloConexao, dmConexao);
    EXPECT_EQ(form.cdsTipo->Connection(), &dmConexao->SQLConexao);
    EXPECT_EQ(sdsLog->Connection(), &dmConexao->SQLConnLog);
    // The Tag gives the digits: 2 on the Double asks for two decimals, 3 on the Integer for three
    // digits padded with zeros, and -1 for no decimals.
    EXPECT_EQ(valor->DisplayFormat, QStringLiteral("0,.00"));
    EXPECT_EQ(qtd->DisplayFormat, QStringLiteral("000"));
    EXPECT_EQ(semTag->DisplayFormat, QStringLiteral("#,##0.0"));
    EXPECT_EQ(negativo->DisplayFormat, QStringLiteral("0,."));
    // The date field gets its mask although it has no Tag.
    EXPECT_EQ(data->EditMask, QStringLiteral("99/99/9999;1;_"));
    for (int i = 0; i < mascarados.size(); ++i)
        EXPECT_EQ(mascarados[i]->property("EditMask").toString(), QString::fromLatin1(mascaras[i].depois)) << i;
    // The height follows the lower edge of btnOk: top 200 plus height 25 plus a margin of 35 makes
    // 260.
    EXPECT_EQ(form.height(), 200 + 25 + 35);
    EXPECT_FALSE(form.BorderIcons & TfrmCustomBase::biMinimize);
    EXPECT_TRUE(form.BorderIcons & TfrmCustomBase::biSystemMenu);

    // A reconcile handler of its own stays; the base one fills the others.
    sdsLog->OnReconcileError(*sdsLog, DbError(QStringLiteral("x")), TUpdateKind::ukInsert, TDeltaRecord());
    // True only if the lambda installed before the show is still the one in place.
    EXPECT_TRUE(reconcileProprio);
    EXPECT_TRUE(bool(form.cdsTipo->OnReconcileError));

    // The edit's text when it gets the focus; an edit with a Tag is left alone.
    form.edtBusca->setText(QStringLiteral("ANTES"));
    // Sent as an event instead of calling setFocus, so the check does not depend on the window
    // being active.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(form.edtBusca, &entra);
    EXPECT_EQ(form.ValorAnterior, QStringLiteral("ANTES"));
    edtFixo->setText(QStringLiteral("FIXO"));
    QApplication::sendEvent(edtFixo, &entra);
    // Still the text of edtBusca: had the tagged edit been followed, this would read FIXO.
    EXPECT_EQ(form.ValorAnterior, QStringLiteral("ANTES"));

    // Shown again: the same wiring, nothing doubled.
    form.hide();
    form.show();
    EXPECT_EQ(qtd->DisplayFormat, QStringLiteral("000"));
    // With its "!" the mask now has 15 characters, so the case for 14 no longer fits. Wiring done
    // twice over would show here as a second "!".
    EXPECT_EQ(mascarados[0]->property("EditMask").toString(), QStringLiteral("!99/99/9999;1;_"));

    // The replaced after-update hook is not run by a save.
    form.cdsTipo->Edit();
    form.cdsTipo->SetValue(QStringLiteral("DESCR"), QStringLiteral("Sexo"));
    // There is no Post before it: ApplyUpdates has to take in the record still being edited, or
    // the new DESCR would not be in the table read below.
    EXPECT_EQ(form.cdsTipo->ApplyUpdates(0), 0);
    EXPECT_FALSE(hookAntigo);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DESCR FROM TAB_TIPO WHERE COD = 1")).toString(), QStringLiteral("Sexo"));
}

TEST_F(CustomBaseTest, PositionRuleOnlyForCreate)
{
    TfrmSoBase criado;
    criado.Position = TfrmCustomBase::poDesigned;
    criado.FormStyle = TfrmCustomBase::fsNormal;
    // Both coordinates are off the screen, and the show is expected to bring each of them back to
    // 0.
    criado.move(-20, -30);
    criado.show();
    EXPECT_EQ(criado.pos(), QPoint(0, 0));

    // The tag argument picks the other constructor, whose forms keep the place they were given,
    // here even a negative left edge.
    TfrmSoBase simples(TfrmCustomBase::TCriaSimples{});
    simples.Position = TfrmCustomBase::poDesigned;
    simples.FormStyle = TfrmCustomBase::fsNormal;
    simples.move(-20, 40);
    simples.show();
    EXPECT_EQ(simples.pos(), QPoint(-20, 40));
}

TEST_F(CustomBaseTest, KeysF2F4F5AndTheControlStillGetsThem)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    int aberturas = 0;
    // Installed after the show, so the first opening is not counted and only reopenings by F5 are.
    form.cdsTipo->AfterOpen = [&](TClientDataSet&) { ++aberturas; };
    ContaTeclas contador;
    form.dbedtNome->installEventFilter(&contador);

    // F2: a data edit puts its dataset into edit; a plain edit does not.
    tecla(form.edtBusca, Qt::Key_F2);
    EXPECT_EQ(form.cdsTipo->State(), TDataSetState::dsBrowse);
    tecla(form.dbedtNome, Qt::Key_F2);
    EXPECT_EQ(form.cdsTipo->State(), TDataSetState::dsEdit);
    // Leaves the edit state again, so that F5 starts from a dataset with nothing pending.
    form.cdsTipo->Cancel();

    // F5 reopens every client dataset once; the fields keep their settings.
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (3, 'COR')"));
    // The row was inserted behind the dataset's back, so the count can only go from 2 to 3 if the
    // query is really run again.
    tecla(form.dbedtNome, Qt::Key_F5);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(form.cdsTipo->RecordCount(), 3);
    EXPECT_EQ(form.cdsTipo->FieldByName(QStringLiteral("NOME"))->DisplayLabel, QStringLiteral("Nome"));
    // The control received each key once.
    EXPECT_EQ(contador.teclas, (QList<int>{Qt::Key_F2, Qt::Key_F5}));

    // F4 clicks btnGravar, unless it is disabled or hidden (read-only window).
    struct Caso { bool habilitado; bool visivel; int cliques; };
    // The key goes to edtBusca in each case: the form has to find the button itself and respect
    // its state.
    const Caso casos[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Caso& c : casos) {
        form.cliques = 0;
        form.btnGravar->setEnabled(c.habilitado);
        form.btnGravar->setVisible(c.visivel);
        tecla(form.edtBusca, Qt::Key_F4);
        EXPECT_EQ(form.cliques, c.cliques) << c.habilitado << c.visivel;
    }
}

// A control whose own key handling opens another window (a search dialog):
// that window's keys are still seen first by its form.
TEST_F(CustomBaseTest, KeysOfAWindowOpenedByAControlReachItsForm)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    TfrmSoBase pesquisa;
    // Esc closes this form, which lives on the stack. Normal style makes the close hide it,
    // whereas the default style would have it freed.
    pesquisa.FormStyle = TfrmCustomBase::fsNormal;
    auto* edtPesquisa = new QLineEdit(&pesquisa);
    // eventFilter is a plain virtual, so this local struct works without Q_OBJECT. Returning false
    // lets F8 travel on after the search has closed.
    struct AbrePesquisa : QObject {
        QWidget* janela;
        QWidget* edit;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
                // Runs while the F8 press of the first form is still being delivered, so the Esc
                // below is a key event nested in another. The key handling has to cope with this
                // and send each key to the form of its own control.
                janela->show();
                tecla(edit, Qt::Key_Escape);   // the user leaves the search
            }
            return false;
        }
    } abre;
    abre.janela = &pesquisa;
    abre.edit = edtPesquisa;
    form.edtBusca->installEventFilter(&abre);
    tecla(form.edtBusca, Qt::Key_F8);
    // Esc must close the search only; if it were credited to the outer form, that one would vanish
    // instead.
    EXPECT_FALSE(pesquisa.isVisible());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(CustomBaseTest, EnterMovesOnExceptInAMemo)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    form.edtBusca->setFocus();
    form.edtBusca->setText(QStringLiteral("abc"));
    bool returnPressed = false;
    QObject::connect(form.edtBusca, &QLineEdit::returnPressed, [&] { returnPressed = true; });
    tecla(form.edtBusca, Qt::Key_Return, QStringLiteral("\r"));
    // focusWidget() tells the focus inside the form even when the window is not active, which
    // hasFocus() would require.
    EXPECT_EQ(form.focusWidget(), form.memoObs);
    EXPECT_FALSE(returnPressed);   // consumed

    form.memoObs->setPlainText(QStringLiteral("linha"));
    // Without this the cursor would stand at the start and the new line would come before the
    // text.
    form.memoObs->moveCursor(QTextCursor::End);
    tecla(form.memoObs, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(form.memoObs->toPlainText(), QStringLiteral("linha\n"));
    EXPECT_EQ(form.focusWidget(), form.memoObs);
}

TEST_F(CustomBaseTest, EscClosesAnMdiChildAndFreesIt)
{
    QMdiArea area;
    // Created on the heap with the default style because the close is expected to free it.
    auto* form = new TfrmSoBase;
    form->setObjectName(QStringLiteral("frmSoBase"));
    auto* edit = new QLineEdit(form);
    QMdiSubWindow* sub = area.addSubWindow(form);
    area.show();
    sub->show();
    QPointer<TfrmSoBase> vivo = form;
    // The subwindow is watched too: closing must not leave an empty frame in the area.
    QPointer<QMdiSubWindow> janela = sub;
    tecla(edit, Qt::Key_Escape);
    processaExclusoes();
    EXPECT_TRUE(vivo.isNull());
    EXPECT_TRUE(janela.isNull());
}

TEST_F(CustomBaseTest, ClosingAsksToSaveInWindowsThatOverrideTheHook)
{
    struct Caso { int resposta; const char* digitado; const char* nomeNoBanco; };
    // The cases share one row and run in this order. The first saves SEXOS; the second types
    // GENEROS and answers No, so SEXOS has to remain.
    const Caso casos[] = {{mbYes, "SEXOS", "SEXOS"}, {mbNo, "GENEROS", "SEXOS"}};
    for (const Caso& c : casos) {
        QMdiArea area;
        auto* form = new TfrmTesteBase;
        QMdiSubWindow* sub = area.addSubWindow(form);
        area.show();
        sub->show();
        form->cdsTipo->Edit();
        form->cdsTipo->SetValue(QStringLiteral("NOME"), QString::fromLatin1(c.digitado));
        // Cleared for each case so that the count of one message below covers this close alone.
        dialogs->clear();
        dialogs->answer(c.resposta);
        QPointer<TfrmTesteBase> vivo = form;
        // The dialog is asked and answered inside this call, which is why the answer had to be
        // queued first.
        EXPECT_TRUE(sub->close());
        processaExclusoes();
        EXPECT_TRUE(vivo.isNull());
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Deseja salvar o registro?"));
        EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Salvar"));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 1")).toString(),
                  QString::fromLatin1(c.nomeNoBanco));
    }
}

TEST_F(CustomBaseTest, BaseFormAloneClosesWithoutAskingAndNormalFormsOnlyHide)
{
    QMdiArea area;
    auto* form = new TfrmSoBase;
    auto* cds = new TClientDataSet(form, QStringLiteral("cdsTipo"));
    cds->CommandText = QStringLiteral("select COD, NOME from TAB_TIPO");
    QMdiSubWindow* sub = area.addSubWindow(form);
    area.show();
    sub->show();
    cds->Open();
    cds->Edit();
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("OUTRO"));
    // In the base class true only reports that changes exist, unlike the override above, where it
    // lets the window go. The form without datasets below answers false, and both close without a
    // question.
    EXPECT_TRUE(form->SalvaPendencias(true));   // base: "there are changes"
    QPointer<TfrmSoBase> vivo = form;
    EXPECT_TRUE(sub->close());
    processaExclusoes();
    EXPECT_TRUE(vivo.isNull());
    // The typed OUTRO is dropped without a word, since a form that does not override the hook has
    // no save to offer.
    EXPECT_TRUE(dialogs->shown.isEmpty());

    TfrmSoBase normal;
    normal.FormStyle = TfrmCustomBase::fsNormal;
    normal.show();
    EXPECT_FALSE(normal.SalvaPendencias(true));
    EXPECT_TRUE(normal.close());
    EXPECT_FALSE(normal.isVisible());   // hidden, kept for the next opening
}

TEST_F(CustomBaseTest, NewRecordWithEmptyRequiredFieldIsCancelledSilentlyAndAnAbortKeepsTheWindow)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    form.cdsTipo->Append();
    // Only COD is filled. NOME stays empty, so the record counts as one the user never really
    // began, and the close cancels it.
    form.cdsTipo->SetValue(QStringLiteral("COD"), 9);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(form.cdsTipo->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form.cdsTipo->ChangeCount(), 0);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The two rows of the set-up; the record with code 9 never reached the table.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO")), 2);

    TfrmQueAborta aborta;
    aborta.FormStyle = TfrmCustomBase::fsNormal;
    aborta.show();
    // The abort is caught within the close and turned into a refusal; it must not escape to the
    // caller.
    EXPECT_FALSE(aborta.close());
    EXPECT_TRUE(aborta.isVisible());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data inválida"));
}

TEST_F(CustomBaseTest, ASaveStoppedByACheckKeepsTheRecordOnMovingAndClosing)
{
    QMdiArea area;
    auto* form = new TfrmTesteBase;
    QMdiSubWindow* sub = area.addSubWindow(form);
    area.show();
    sub->show();
    form->dbedtNome->setFocus(Qt::TabFocusReason);
    form->dbedtNome->selectAll();
    // A real key press, so that the edit state comes from the binding of the edit and not from a
    // call to Edit.
    QTest::keyClick(form->dbedtNome, Qt::Key_Delete);
    ASSERT_EQ(form->cdsTipo->State(), TDataSetState::dsEdit);
    // Runs an action with Yes queued and expects exactly two messages in order, the question and
    // then the complaint about the name. Afterwards the form must still be on record 1, in edit,
    // with the name still empty.
    const auto refusa = [&](const char* acao, const std::function<void()>& faz) {
        dialogs->clear();
        dialogs->answer(mbYes);
        faz();
        EXPECT_EQ(dialogs->texts(), QStringList({QStringLiteral("Deseja salvar o registro?"), QStringLiteral("Nome está vazio!")}))
            << acao;
        EXPECT_EQ(form->cdsTipo->State(), TDataSetState::dsEdit) << acao;
        EXPECT_EQ(form->cdsTipo->FieldByName(QStringLiteral("COD"))->AsInteger(), 1) << acao;
        EXPECT_TRUE(form->dbedtNome->text().isEmpty()) << acao;
    };
    refusa("next", [&] {
        // Ties the action to this form for as long as the object lives, so it must stay in scope
        // until Navega returns.
        const TFuncaoConfig::TJanelaEmAcao emAcao(form);
        TFuncaoConfig::Navega(nullptr, nullptr, form->cdsTipo, QStringLiteral("N"));
    });
    refusa("close", [&] { EXPECT_FALSE(sub->close()); });
    EXPECT_TRUE(sub->isVisible());
    // The refused saves never reached the database.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 1")).toString(), QStringLiteral("SEXO"));

    // A save that answers false with nothing left being typed lets the window go.
    TfrmNadaSalvo nada;
    nada.FormStyle = TfrmCustomBase::fsNormal;
    auto* ajuda = new TClientDataSet(&nada, QStringLiteral("cdsAjuda"));
    ajuda->CommandText = QStringLiteral("select COD, NOME from TAB_TIPO");
    // A dataset with Tag 3 does not count as pending, so the edit begun below does not hold the
    // window although the hook answers false.
    ajuda->Tag = 3;
    ajuda->SetConnection(&dmConexao->SQLConexao);
    nada.show();
    ajuda->Open();
    ajuda->Edit();
    ajuda->SetValue(QStringLiteral("NOME"), QStringLiteral("FILTRO"));
    EXPECT_TRUE(nada.close());
    EXPECT_FALSE(nada.isVisible());
}

TEST_F(CustomBaseTest, SemAlteracaoPendenteCases)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    auto* cdsItens = new TClientDataSet(&form, QStringLiteral("cdsItens"));
    cdsItens->AddField(QStringLiteral("X"), DbType::Integer);
    cdsItens->CreateDataSet();
    const QString classe = QStringLiteral("TfrmTesteBase");
    TClientDataSet* cds = form.cdsTipo;
    // Asks the same question with one argument varied at a time; the defaults are the required
    // field NOME and a window that may write.
    auto semPendencia = [&](const QString& campo = QStringLiteral("NOME"), bool leitura = false) {
        return TFuncaoConfig::SemAlteracaoPendente(cds, campo, classe, leitura);
    };

    EXPECT_TRUE(semPendencia());
    // Read-only: never pending, whatever the state.
    cds->Edit();
    // The same edit state gives true here and false on the next check, so the read-only flag has
    // to win over the state.
    EXPECT_TRUE(semPendencia(QStringLiteral("NOME"), true));
    // In edit state.
    EXPECT_FALSE(semPendencia());
    cds->Cancel();
    // Another dataset with user edits; Tag 3 and "cdsDelta" ones are ignored.
    cdsItens->Append();
    cdsItens->SetValue(QStringLiteral("X"), 1);
    // After Post this dataset is back in browse, so only its unapplied change can make it count.
    cdsItens->Post();
    EXPECT_FALSE(semPendencia());
    cdsItens->Tag = 3;
    EXPECT_TRUE(semPendencia());
    // Undone first, so that the name alone accounts for the next result.
    cdsItens->Tag = 0;
    cdsItens->Name = QStringLiteral("cdsDeltaItens");
    EXPECT_TRUE(semPendencia());
    // An insertion with the required field filled is pending; empty, it is cancelled.
    cds->Append();
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("NOVO"));
    EXPECT_FALSE(semPendencia());
    cds->SetValue(QStringLiteral("NOME"), QVariant());
    // The call itself cancels the insertion, as the state checked next shows; asking is not free
    // of effects.
    EXPECT_TRUE(semPendencia());
    EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
    // Without a required field the insertion stays.
    cds->Append();
    EXPECT_TRUE(semPendencia(QString()));
    // True does not mean that the dataset is back in browse: with no required field given, the
    // open insertion is left for the caller.
    EXPECT_EQ(cds->State(), TDataSetState::dsInsert);
    cds->Cancel();
    // Changes posted but not applied (a failed save) are still pending.
    cds->Edit();
    cds->SetValue(QStringLiteral("DESCR"), QStringLiteral("mudou"));
    cds->Post();
    EXPECT_FALSE(semPendencia());
    cds->CancelUpdates();
    EXPECT_TRUE(semPendencia());
    // A window that is not open.
    EXPECT_FALSE(TFuncaoConfig::SemAlteracaoPendente(cds, QStringLiteral("NOME"), QStringLiteral("TfrmNaoAberto"), false));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Formulário [frmNaoAberto] não encontrado)"));
    // The lookup: the exact name, else a name that holds it.
    EXPECT_EQ(TFuncaoConfig::LocalizaForm(QStringLiteral("frmtestebase")), &form);
    EXPECT_EQ(TFuncaoConfig::LocalizaForm(QStringLiteral("TesteB")), &form);
}

TEST_F(CustomBaseTest, AuditOfTheMainDatabaseFollowsTheSwitchAndTheSave)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    TClientDataSet* cds = form.cdsTipo;

    // Switch off: nothing written.
    cds->Edit();
    cds->SetValue(QStringLiteral("DESCR"), QStringLiteral("Gêneros"));
    ASSERT_EQ(cds->ApplyUpdates(0), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOGAR")), 0);

    // Switch on; another workstation wrote a header with a higher code meanwhile.
    db.execute(QStringLiteral("UPDATE CONFIG SET LOG_SISTEMA = 'S'"));
    // The header written by the next save has to get a code of its own beside this one; the query
    // below leaves this row out.
    db.execute(QStringLiteral("INSERT INTO LOGAR (COD, ESTADO, NOMETABELA) VALUES (900000, 'I', 'OUTRA')"));
    cds->Edit();
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("GENERO"));
    cds->SetValue(QStringLiteral("DESCR"), QString::fromUtf8("Gênero"));
    ASSERT_EQ(cds->ApplyUpdates(0), 0);
    const auto cab = db.select(QStringLiteral("SELECT COD, ESTADO, NOMETABELA, DATA FROM LOGAR WHERE COD <> 900000"));
    ASSERT_EQ(cab.size(), 1);
    EXPECT_EQ(cab[0][1].toString(), QStringLiteral("A"));
    EXPECT_EQ(cab[0][2].toString(), QStringLiteral("TAB_TIPO"));
    EXPECT_EQ(cab[0][3].toDate(), db.selectValue(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate());
    const auto itens = db.select(QStringLiteral("SELECT CAMPO, VALOR_OLD, VALOR_NEW, LOGAR_COD FROM LOGARITEM ORDER BY COD"));
    // DESCR was saved earlier as Gêneros with the switch off, so that is the old value its item
    // has to show.
    ASSERT_EQ(itens.size(), 2);   // COD and TIPO did not change
    EXPECT_EQ(itens[0][0].toString(), QStringLiteral("NOME"));
    EXPECT_EQ(itens[0][1].toString(), QStringLiteral("SEXO"));
    EXPECT_EQ(itens[0][2].toString(), QStringLiteral("GENERO"));
    EXPECT_EQ(itens[1][1].toString(), QString::fromUtf8("Gêneros"));
    // Items belong to their header by LOGAR_COD, so each has to carry the code the header really
    // got.
    for (const auto& i : itens) EXPECT_EQ(i[3].toLongLong(), cab[0][0].toLongLong());

    // Insertion: the fields with a value; deletion: the header.
    db.execute(QStringLiteral("DELETE FROM LOGARITEM"));
    db.execute(QStringLiteral("DELETE FROM LOGAR"));
    cds->Append();
    cds->SetValue(QStringLiteral("COD"), 5);
    // The quote has to reach both the table and the audit unchanged, which text pasted into SQL
    // without escaping would break.
    cds->SetValue(QStringLiteral("NOME"), QStringLiteral("O'HARA"));
    // Moving posts the new record. The dataset then holds 1, 2 and 5, so Prior lands on 2 and RACA
    // is the one deleted.
    cds->Last();
    cds->Prior();
    cds->Delete();
    ASSERT_EQ(cds->ApplyUpdates(0), 0);
    EXPECT_EQ(db.select(QStringLiteral("SELECT ESTADO FROM LOGAR ORDER BY COD")),
              (QVector<QVariantList>{{QStringLiteral("E")}, {QStringLiteral("I")}}));
    EXPECT_EQ(db.select(QStringLiteral("SELECT i.CAMPO, i.VALOR_NEW, i.VALOR_OLD FROM LOGARITEM i JOIN LOGAR l ON l.COD = i.LOGAR_COD ORDER BY i.COD")),
              (QVector<QVariantList>{{QStringLiteral("COD"), QStringLiteral("5"), QString()},
                                     {QStringLiteral("NOME"), QStringLiteral("O'HARA"), QString()}}));
}

TEST_F(CustomBaseTest, FailedSaveLeavesNoAuditAndReportsTheError)
{
    db.execute(QStringLiteral("UPDATE CONFIG SET LOG_SISTEMA = 'S'"));
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    form.activateWindow();
    form.dbedtNome->setFocus();
    // Lets the activation take effect. The error log names the active window and control, so the
    // test cannot go on without it.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &form);
    // The name of another list: unique key violation when applied.
    form.cdsTipo->Append();
    form.cdsTipo->SetValue(QStringLiteral("COD"), 7);
    form.cdsTipo->SetValue(QStringLiteral("NOME"), QStringLiteral("RACA"));
    // Post only stores the record in the dataset; the duplicate name is refused when the changes
    // are applied.
    form.cdsTipo->Post();
    // The result is the number of failed records, here 1.
    EXPECT_EQ(LogarDataSet(form.cdsTipo, QStringLiteral("TabTipo"), QStringLiteral("|COD"), QStringLiteral("M")), 1);

    // The switch is on, so an audit written outside the transaction of the failed save would be
    // left here. The log database is checked as well.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOGAR")), 0);
    EXPECT_EQ(dmConexao->SQLConnLog.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR")).toInt(), 0);
    EXPECT_EQ(form.cdsTipo->ChangeCount(), 1);   // still pending
    const TDialogRequest aviso = dialogs->shown.last();
    EXPECT_EQ(aviso.caption, QStringLiteral("Aviso"));
    EXPECT_EQ(aviso.icon, TMsgIcon::Warning);
    // The system's words for the refusal; the constraint only in the error log.
    EXPECT_EQ(aviso.text, QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\r"
                                         "Já existe um registro com esta chave."));

    const QString texto = erros();
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // Ends the test before the indexing below could run past the end of a short log. The indexes
    // count from the top of the file, so this entry has to be its first.
    ASSERT_GE(linhas.size(), 10) << texto.toStdString();
    EXPECT_TRUE(QDateTime::fromString(linhas[0], QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid()) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("IP: ")));
    EXPECT_EQ(linhas[2], QStringLiteral("Tela ativa: frmTesteBase"));
    EXPECT_EQ(linhas[3], QStringLiteral("Controle ativo: dbedtNome"));
    EXPECT_TRUE(linhas[4].startsWith(QStringLiteral("Mensagem nativa: ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Mensagem nativa: ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("UNQ_TAB_TIPO_NOME")));
    // The record is written field by field in the order of the query, and empty fields are listed
    // too.
    EXPECT_TRUE(texto.contains(QStringLiteral("Mensagem aplicação: Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\n"
                                              "            Objeto: cdsTipo\r\n"
                                              "            Evento: Inclusão\r\n"
                                              "COD=7\r\nNOME=RACA\r\nDESCR=\r\nTIPO=\r\n")));
    // A line of 59 dashes closes the entry and separates it from the next.
    EXPECT_TRUE(texto.endsWith(QString(59, QLatin1Char('-')) + QStringLiteral("\r\n")));
    // Nothing goes to the shared update folder.
    dmConexao->PathATLZ = dir->path() + QStringLiteral("/atualizador");
    // Called directly with an error that names no constraint, to see the general message for a
    // failed save.
    form.ErroGravacao(*form.cdsTipo, DbError(QStringLiteral("falhou")));
    EXPECT_FALSE(QFile::exists(dmConexao->PathATLZ + QStringLiteral("/Erros.txt")));
    EXPECT_TRUE(erros().contains(QStringLiteral("Mensagem nativa: falhou\r\nMensagem aplicação: Ocorreu um erro ao tentar salvar os dados.\r\n"
                                                "               Objeto: cdsTipo\r\n")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ocorreu um erro ao tentar salvar os dados."));
}

TEST_F(CustomBaseTest, ErrorFileFallsBackToTheProgramFolder)
{
    // The log folder is a file: it cannot be created.
    const QString bloqueio = dir->path() + QStringLiteral("/bloqueio");
    // A folder cannot be made below a path that is a file, so this fails on any platform without
    // touching permissions.
    QFile f(bloqueio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TConfigLocal::SetValue(QStringLiteral("pasta_log"), bloqueio + QStringLiteral("/log"));
    TfrmCustomBase::RegistraErro(QStringLiteral("primeiro"));
    // The second entry must be added after the first; both are looked for in the same file.
    TfrmCustomBase::RegistraErro(QStringLiteral("segundo"));
    QFile programa(programFolder + QStringLiteral("/Erros.txt"));
    ASSERT_TRUE(programa.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(programa.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("primeiro\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("segundo\r\n")));
    // An entry given only a text has no line for a native message.
    EXPECT_FALSE(texto.contains(QStringLiteral("Mensagem nativa")));

    TdmConexao::SetPastaPrograma(bloqueio + QStringLiteral("/programa"));
    // With both folders blocked the error has to reach the caller, since there is nowhere left to
    // write it.
    EXPECT_THROW(TfrmCustomBase::RegistraErro(QStringLiteral("terceiro")), std::runtime_error);
    // The program folder is static and would stay wrong for later tests. EXPECT_THROW does not end
    // the test, so this runs after a failure too.
    TdmConexao::SetPastaPrograma(programFolder);
}

TEST_F(CustomBaseTest, DeleteKeyClearsLookupsAndCheckBoxes)
{
    TfrmTesteBase form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    auto* combo = new QComboBox(&form);
    // Each item shows one text and stores another: the field holds SEXO, which selects index 0.
    combo->addItem(QStringLiteral("Sexo"), QStringLiteral("SEXO"));
    combo->addItem(QStringLiteral("Raça"), QStringLiteral("RACA"));
    DataBinding::bindComboBox(combo, form.cdsTipo, QStringLiteral("NOME"));
    auto* chk = new QCheckBox(&form);
    DataBinding::bindCheckBox(chk, form.cdsTipo, QStringLiteral("TIPO"));
    auto* chkSimples = new QCheckBox(&form);
    chkSimples->setChecked(true);
    ASSERT_EQ(combo->currentIndex(), 0);

    // Only Delete clears; Backspace must leave the selection alone.
    form.LimpaControle(Qt::Key_Backspace, combo);
    EXPECT_EQ(combo->currentIndex(), 0);
    form.LimpaControle(Qt::Key_Delete, combo);
    // Clearing has to put the dataset into edit by itself, so that the null becomes a change that
    // can be saved or cancelled.
    EXPECT_EQ(form.cdsTipo->State(), TDataSetState::dsEdit);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(form.cdsTipo->FieldByName(QStringLiteral("NOME"))->IsNull());
    form.cdsTipo->Cancel();

    form.cdsTipo->Edit();
    form.cdsTipo->SetValue(QStringLiteral("TIPO"), QStringLiteral("S"));
    // Gives TIPO a value to lose and returns to browse, so the edit state found below can only
    // come from the clearing.
    form.cdsTipo->Post();
    form.LimpaControle(Qt::Key_Delete, chk);
    EXPECT_EQ(form.cdsTipo->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(form.cdsTipo->FieldByName(QStringLiteral("TIPO"))->IsNull());
    // A null field is shown as the third state, which tells "not answered" from unchecked.
    EXPECT_EQ(chk->checkState(), Qt::PartiallyChecked);
    // A check box without a dataset is cleared to the same third state.
    form.LimpaControle(Qt::Key_Delete, chkSimples);
    EXPECT_EQ(chkSimples->checkState(), Qt::PartiallyChecked);
}

#include "CustomBaseTest.moc"
