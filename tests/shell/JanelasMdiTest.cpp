// The shell's windows inside the main window's MDI area, opened as the menu
// opens them: closing takes the frame with the window, and the buttons of a
// window act on that window whichever window is active.
#include "TestDb.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UBase_Cad.h"
#include "UBase_Mov.h"
#include "UCad_Generico.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UPrincipal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A register over TAB_TIPO, as a descendant of the register base builds it.
class TfrmTesteJanelaCad : public TfrmBase_Cad {
    Q_OBJECT
public:
    TfrmTesteJanelaCad()
    {
        setObjectName(QStringLiteral("frmTesteJanelaCad"));
        DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
        DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME"));
    }
    void FormShow(QObject* Sender) override
    {
        // The registry entry and FormularioAtual are set before the base FormShow runs, so the
        // base already finds this window's entry as the current one. Each show overwrites
        // FormularioAtual, which means that with two windows open it names the one shown last.
        TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTesteJanelaCad"), QStringLiteral("TAB_TIPO"), QStringLiteral("COD"),
                                          QStringLiteral("NOME"), QStringLiteral("USUARIO_COD"));
        dmGeral->FormularioAtual = QStringLiteral("TfrmTesteJanelaCad");
        TfrmBase_Cad::FormShow(Sender);
    }
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override
    {
        // The order by cod fixes what the first record is: btnFirst and First() land on code 1,
        // LISTA1.
        DataSet.CommandText = QStringLiteral("Select cod, nome, descr, tipo, usuario_cod from tab_tipo order by cod");
    }
};

// A movement over TAB_TIPO and its TAB_NOME items.
class TfrmTesteJanelaMov : public TfrmBase_Mov {
    Q_OBJECT
public:
    TfrmTesteJanelaMov()
    {
        setObjectName(QStringLiteral("frmTesteJanelaMov"));
        CampoLigacaoDetalhe = QStringLiteral("TAB_TIPO_COD");
        DataBinding::bindEdit(dbedtCodigo, cdsMestre, QStringLiteral("COD"));
        DataBinding::bindEdit(dbedtNome, cdsMestre, QStringLiteral("NOME"));
        cdsDetalhe->CommandText = QStringLiteral("Select seq, cod, nome, tab_tipo_cod, usuario_cod from tab_nome "
                                                 "where tab_tipo_cod = :tipo order by seq");
        // The parameter is read from the master each time the items open, so they follow the
        // master's current record: with COD 2 the query finds the ITEM row that SetUp stores, with
        // COD 1 it finds none. While the master is closed the parameter is null, and a comparison
        // with null matches no row, so the item list comes up empty.
        cdsDetalhe->BeforeOpen = [this](TClientDataSet& ds) {
            ds.SetParam(QStringLiteral("tipo"), cdsMestre->Active() ? cdsMestre->Value(QStringLiteral("COD")) : QVariant());
        };
        // This is the generator that SetUp advances for its own ITEM row, so a number drawn from
        // it later differs from that row's SEQ.
        cdsDetalhe->SetKeyGenerator(QStringLiteral("SEQ"), QStringLiteral("GEN_TAB_NOME"));
    }
    void FormShow(QObject* Sender) override
    {
        TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTesteJanelaMov"), QStringLiteral("TAB_TIPO"), QStringLiteral("COD"),
                                          QStringLiteral("NOME"), QStringLiteral("USUARIO_COD"));
        dmGeral->FormularioAtual = QStringLiteral("TfrmTesteJanelaMov");
        TfrmBase_Mov::FormShow(Sender);
    }
    void cdsMestreBeforeOpen(TClientDataSet& DataSet) override
    {
        DataSet.CommandText = QStringLiteral("Select cod, nome, descr, tipo, usuario_cod from tab_tipo order by cod");
    }
    // Answers true at once when nothing is pending, so a window left untouched can be closed or
    // navigated without reaching the base's saving. Only a changed record goes on to the base,
    // with Pergunta passed through as received.
    bool SalvaPendencias(bool Pergunta) override
    {
        if (TFuncaoConfig::SemAlteracaoPendente(cdsMestre, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
            return true;
        return TfrmBase_Mov::SalvaPendencias(Pergunta);
    }
};
// The tests open both windows through a name held as text and never construct them directly, so
// each class has to be registered under its name.
REGISTRA_CLASSE(TfrmTesteJanelaCad);
REGISTRA_CLASSE(TfrmTesteJanelaMov);

// Runs every test against a real main window over a small database: two lists, and one item that
// belongs to the second. The main window is built after the rows are stored and destroyed before
// the base fixture is torn down.
class JanelasMdiTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failure here leaves SetUp before principal exists, yet TearDown still runs; that is
        // why TearDown tests the pointer.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
        // Gives code 1 the name LISTA1 and code 2 the name LISTA2. The tests rely on these being
        // the only codes: anything above 2 counts as a leftover of a case.
        for (int c : {1, 2})
            db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR, USUARIO_COD) VALUES (?, ?, ?, 1)"),
                       {c, QStringLiteral("LISTA%1").arg(c), QStringLiteral("Lista %1").arg(c)});
        // The item hangs on list 2, so the deletion of list 1 in a test leaves no item without its
        // list.
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                                  "VALUES (GEN_ID(GEN_TAB_NOME, 1), 1, 'ITEM', 2, 'S', 1)"));
        principal = std::make_unique<TF_Halvero>();
        principal->show();
        QApplication::setActiveWindow(principal.get());
    }
    void TearDown() override
    {
        // Order matters. The windows close while the main window and the database still exist, the
        // deferred deletions are then carried out by hand because no event loop is running to do
        // it, and only after that do the main window and the base fixture go.
        if (principal) principal->MDIArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ShellTest::TearDown();
    }
    // Opens the window as the menu does (an MDI child) and gives its frame.
    QMdiSubWindow* abre(const QString& nome)
    {
        // AbreForm hands back no window, so the new frame is recognised by the count: with one
        // window open before, there must be two after, and in creation order the last is the new
        // one, whichever is active. Null means that the call added no frame to the area, or more
        // than one.
        const int antes = int(area()->subWindowList().size());
        TFuncaoConfig::AbreForm(nome, 0, 1, 2);
        const QList<QMdiSubWindow*> subs = area()->subWindowList(QMdiArea::CreationOrder);
        if (subs.size() != antes + 1) return nullptr;
        return subs.last();
    }
    QMdiArea* area() { return principal->MDIArea(); }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    static void digita(QLineEdit* e, const QString& texto)
    {
        // setText alone does not emit textEdited, the signal Qt keeps for a user's typing, so it
        // is emitted by hand. No focus is needed, which lets a test type into a window that is not
        // the active one.
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    std::unique_ptr<TF_Halvero> principal;
};

// Opens each window in turn, presses its own close button and expects both the frame and the
// widget inside it to be destroyed, not merely hidden.
TEST_F(JanelasMdiTest, FecharClosesTheWindowTogetherWithItsFrame)
{
    // Every window of the shell that the menu (or a chart) opens, and the bases.
    const char* janelas[] = {"frm_feriado",       "frmCad_Nome",   "frmConexoes",          "frmPrefeitura",
                             "frmConfigSistema",  "frmGrafico",    "frmTesteJanelaMov",    "frmTesteJanelaCad",
                             "frmMensagem",       "frmAtalho",     "frmUsuarios",          "frmConfig_Aux",
                             "frmPermissaoAcesso", "frmTrocaSenha", "frm_relatorio_usuario"};
    for (const char* nome : janelas) {
        SCOPED_TRACE(nome);
        // QPointer turns null when its object is destroyed, so the checks after the click can ask
        // whether the window is gone without touching freed memory.
        QPointer<QMdiSubWindow> sub = abre(QString::fromLatin1(nome));
        ASSERT_FALSE(sub.isNull());
        QPointer<QWidget> janela = sub->widget();
        auto* fechar = janela->findChild<QAbstractButton*>(QStringLiteral("btnFechar"));
        // The close button goes by one of two names, depending on the window.
        if (!fechar) fechar = janela->findChild<QAbstractButton*>(QStringLiteral("bt_fechar"));
        ASSERT_NE(fechar, nullptr);
        fechar->click();
        // Closing may only schedule the deletion; this carries it out, so the pointers below show
        // the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sub.isNull());
        EXPECT_TRUE(janela.isNull());
        EXPECT_TRUE(area()->subWindowList().isEmpty());
        // Reached with a live frame only when a check above has failed. Closing it keeps the next
        // window's checks from failing for the same cause.
        if (sub) sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
}

// A base window's buttons, and its closing, work on that window while another
// window with a record being typed is the active one: the other window's
// record is neither saved, cancelled nor lost.
TEST_F(JanelasMdiTest, BaseWindowButtonsActOnTheirOwnWindowWhileAnotherIsActive)
{
    // The trace prints the action as its number: "action 0" is Gravar, "action 4" is Excluir.
    enum Acao { Gravar, Cancelar, Primeiro, Fechar, Excluir };
    struct Caso {
        const char* janela;   // the window whose button is pressed
        const char* outra;    // the active window, with a record being typed
        Acao acao;
        bool gravada;         // the window's typed record is stored
    };
    const Caso casos[] = {
        {"frmTesteJanelaCad", "frmTesteJanelaMov", Gravar, true},
        {"frmTesteJanelaCad", "frmTesteJanelaMov", Cancelar, false},
        {"frmTesteJanelaCad", "frmTesteJanelaMov", Primeiro, true},   // saved before moving
        {"frmTesteJanelaCad", "frmTesteJanelaMov", Fechar, true},     // saved on closing
        {"frmTesteJanelaMov", "frmTesteJanelaCad", Gravar, true},
        {"frmTesteJanelaMov", "frmTesteJanelaCad", Cancelar, false},
        {"frmTesteJanelaMov", "frmTesteJanelaCad", Primeiro, true},
        {"frmTesteJanelaMov", "frmTesteJanelaCad", Fechar, true},
        // The first list is deleted; the other window's datasets are not emptied.
        {"frmTesteJanelaCad", "frmTesteJanelaMov", Excluir, false},
        {"frmTesteJanelaMov", "frmTesteJanelaCad", Excluir, false},
    };
    const auto nome = [](QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("dbedtNome")); };
    // Register windows keep their record in cdsCadastro, movement windows in cdsMestre; the second
    // name is tried only when the first is absent.
    const auto dados = [](QWidget* w) {
        auto* ds = w->findChild<TClientDataSet*>(QStringLiteral("cdsCadastro"));
        return ds ? ds : w->findChild<TClientDataSet*>(QStringLiteral("cdsMestre"));
    };
    // Asks the database, not the dataset, so a record that is merely typed does not count as
    // stored. The text goes between the quotes as it is, so it must hold no apostrophe.
    const auto guardado = [&](const char* texto) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO WHERE NOME = '") + QLatin1String(texto) + QLatin1Char('\'')) > 0;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " action " + std::to_string(c.acao));
        // The other window is opened last: it is the active one, with the focus.
        QPointer<QMdiSubWindow> sub = abre(QString::fromLatin1(c.janela));
        ASSERT_FALSE(sub.isNull());
        // Its code field is left before the other window opens (leaving it
        // saves the window under the registry entry of the last one opened).
        if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
        QPointer<QMdiSubWindow> subOutra = abre(QString::fromLatin1(c.outra));
        ASSERT_FALSE(subOutra.isNull());
        QWidget* janela = sub->widget();
        QWidget* outra = subOutra->widget();
        digita(nome(janela), QStringLiteral("PROPRIA DIGITADA"));
        digita(nome(outra), QStringLiteral("OUTRA DIGITADA"));
        // Typing through digita moves no focus, so the window opened last must still be active
        // here. Without that the case would prove nothing about acting on an inactive window.
        ASSERT_EQ(area()->activeSubWindow(), subOutra.data());
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();

        switch (c.acao) {
        case Gravar: janela->findChild<QAbstractButton*>(QStringLiteral("btnGravar"))->click(); break;
        case Cancelar: janela->findChild<QAbstractButton*>(QStringLiteral("btnCancelar"))->click(); break;
        case Primeiro: janela->findChild<QAbstractButton*>(QStringLiteral("btnFirst"))->click(); break;
        // Closes through the frame, not through the window's button, so the saving on close is
        // exercised from the outside.
        case Fechar: sub->close(); break;
        case Excluir:
            // The typed record is dropped first, so that the deletion meets a stored one: First()
            // then stands on code 1.
            dados(janela)->Cancel();
            dados(janela)->First();
            ASSERT_EQ(nome(janela)->text(), QStringLiteral("LISTA1"));
            // The answer is set before the click because the question comes up, and has to be
            // answered, while click() is still running.
            dialogs->answer(mbYes);
            janela->findChild<QAbstractButton*>(QStringLiteral("btnExcluir"))->click();
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO WHERE COD = 1")), 0);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_TIPO WHERE COD = 2")), 1);
            // The confirmation was expected; clearing it lets the check after the switch catch
            // only dialogs that were not.
            dialogs->clear();
            break;
        }
        // After Fechar this destroys the window, which turns sub null and leaves janela pointing
        // at nothing valid. The lines below use janela only for the other actions or behind a test
        // of sub.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(guardado("PROPRIA DIGITADA"), c.gravada);
        EXPECT_FALSE(guardado("OUTRA DIGITADA"));
        EXPECT_EQ(nome(outra)->text(), QStringLiteral("OUTRA DIGITADA"));
        EXPECT_EQ(dados(outra)->State(), TDataSetState::dsInsert);
        if (c.acao == Primeiro) EXPECT_EQ(dados(janela)->State(), TDataSetState::dsBrowse);   // on a stored record
        if (c.acao == Cancelar) EXPECT_TRUE(nome(janela)->text().isEmpty());
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();

        // Closing a window saves what is typed in it, as the Fechar cases show, so both records
        // are cancelled first. Otherwise "OUTRA DIGITADA" would be stored by the clean-up.
        dados(outra)->Cancel();
        if (sub) dados(janela)->Cancel();
        area()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(area()->subWindowList().isEmpty());
        // Brings the table back to the two rows of SetUp for the next case: saved records go, and
        // list 1 is put back if Excluir removed it or rewritten with the same values if not.
        db.execute(QStringLiteral("DELETE FROM TAB_TIPO WHERE COD > 2"));
        db.execute(QStringLiteral("UPDATE OR INSERT INTO TAB_TIPO (COD, NOME, DESCR, USUARIO_COD) "
                                  "VALUES (1, 'LISTA1', 'Lista 1', 1) MATCHING (COD)"));
        dialogs->clear();
    }
}

// The navigation of a window whose save is its own moves its records also
// while no window of the program is active (an accessibility client pressing
// the button while another program has the focus).
TEST_F(JanelasMdiTest, NavigationMovesItsOwnRecordsWhileNoWindowIsActive)
{
    TFuncaoConfig::ModalNaoBloqueia = true;
    // The flag is static and would outlast this test. A destructor resets it on every way out,
    // including the early return of a failed ASSERT.
    struct Volta {
        ~Volta() { TFuncaoConfig::ModalNaoBloqueia = false; }
    } volta;
    struct Caso {
        const char* classe;
        std::function<void()> abre;
        const char* dados;
        const char* campo;
    };
    const Caso casos[] = {
        {"TfrmCad_Generico", [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("LISTA2"), false); }, "cdsPrincipal", "dbeNome"},
        {"TfrmUsuarios", [] { TFuncaoConfig::AbreForm(QStringLiteral("frmUsuarios"), 0, 1, 2); }, "cdsUsuarios", "dbedtNome"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        QApplication::setActiveWindow(principal.get());
        c.abre();
        QPointer<QWidget> janela;
        // The openers return no window and it may not sit in the MDI area, so it is searched for
        // among all widgets by exact class name. Only a visible one counts.
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(c.classe)) janela = w;
        ASSERT_FALSE(janela.isNull());
        auto* ds = janela->findChild<TClientDataSet*>(QLatin1String(c.dados));
        auto* campo = janela->findChild<QLineEdit*>(QLatin1String(c.campo));
        ASSERT_TRUE(ds && campo);
        EXPECT_EQ(ds->State(), TDataSetState::dsInsert);   // a new record is offered
        // From here no window is active, so a button that looked for its dataset through the
        // active window would find none.
        QApplication::setActiveWindow(nullptr);
        janela->findChild<QAbstractButton*>(QStringLiteral("btnFirst"))->click();
        EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
        // Leaving the offered new record must end on a stored one: browsing, at record 1, with a
        // name in the field.
        EXPECT_EQ(ds->RecNo(), 1);
        EXPECT_FALSE(campo->text().isEmpty());
        // A window inside the MDI area has its frame as parent, and the frame is what must be
        // closed; a window standing alone is closed itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) sub->close();
        else janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace

#include "JanelasMdiTest.moc"
