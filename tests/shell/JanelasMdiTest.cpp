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
        TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTesteJanelaCad"), QStringLiteral("TAB_TIPO"), QStringLiteral("COD"),
                                          QStringLiteral("NOME"), QStringLiteral("USUARIO_COD"));
        dmGeral->FormularioAtual = QStringLiteral("TfrmTesteJanelaCad");
        TfrmBase_Cad::FormShow(Sender);
    }
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override
    {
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
        cdsDetalhe->BeforeOpen = [this](TClientDataSet& ds) {
            ds.SetParam(QStringLiteral("tipo"), cdsMestre->Active() ? cdsMestre->Value(QStringLiteral("COD")) : QVariant());
        };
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
    bool SalvaPendencias(bool Pergunta) override
    {
        if (TFuncaoConfig::SemAlteracaoPendente(cdsMestre, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
            return true;
        return TfrmBase_Mov::SalvaPendencias(Pergunta);
    }
};
REGISTRA_CLASSE(TfrmTesteJanelaCad);
REGISTRA_CLASSE(TfrmTesteJanelaMov);

class JanelasMdiTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
        for (int c : {1, 2})
            db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR, USUARIO_COD) VALUES (?, ?, ?, 1)"),
                       {c, QStringLiteral("LISTA%1").arg(c), QStringLiteral("Lista %1").arg(c)});
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                                  "VALUES (GEN_ID(GEN_TAB_NOME, 1), 1, 'ITEM', 2, 'S', 1)"));
        principal = std::make_unique<TF_Halvero>();
        principal->show();
        QApplication::setActiveWindow(principal.get());
    }
    void TearDown() override
    {
        if (principal) principal->MDIArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ShellTest::TearDown();
    }
    // Opens the window as the menu does (an MDI child) and gives its frame.
    QMdiSubWindow* abre(const QString& nome)
    {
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
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    std::unique_ptr<TF_Halvero> principal;
};

TEST_F(JanelasMdiTest, FecharClosesTheWindowTogetherWithItsFrame)
{
    // Every window of the shell that the menu (or a chart) opens, and the bases.
    const char* janelas[] = {"frm_feriado",       "frmCad_Nome",   "frmConexoes",          "frmPrefeitura",
                             "frmConfigSistema",  "frmGrafico",    "frmTesteJanelaMov",    "frmTesteJanelaCad",
                             "frmMensagem",       "frmAtalho",     "frmUsuarios",          "frmConfig_Aux",
                             "frmPermissaoAcesso", "frmTrocaSenha", "frm_relatorio_usuario"};
    for (const char* nome : janelas) {
        SCOPED_TRACE(nome);
        QPointer<QMdiSubWindow> sub = abre(QString::fromLatin1(nome));
        ASSERT_FALSE(sub.isNull());
        QPointer<QWidget> janela = sub->widget();
        auto* fechar = janela->findChild<QAbstractButton*>(QStringLiteral("btnFechar"));
        if (!fechar) fechar = janela->findChild<QAbstractButton*>(QStringLiteral("bt_fechar"));
        ASSERT_NE(fechar, nullptr);
        fechar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sub.isNull());
        EXPECT_TRUE(janela.isNull());
        EXPECT_TRUE(area()->subWindowList().isEmpty());
        if (sub) sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace

#include "JanelasMdiTest.moc"
