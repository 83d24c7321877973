#include "TestDb.h"

#include "DataBinding.h"
#include "UBase_Mov.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A movement over TAB_TIPO with its code field, as the registers have it.
class TfrmTesteTeclado : public TfrmBase_Mov {
    Q_OBJECT
public:
    TfrmTesteTeclado()
    {
        setObjectName(QStringLiteral("frmTesteTeclado"));
        FormStyle = fsNormal;
        CampoLigacaoDetalhe = QStringLiteral("TAB_TIPO_COD");
        DataBinding::bindEdit(dbedtCodigo, cdsMestre, QStringLiteral("COD"));
        DataBinding::bindEdit(dbedtNome, cdsMestre, QStringLiteral("NOME"));
        cdsDetalhe->CommandText = QStringLiteral("Select seq, cod, nome, tab_tipo_cod, usuario_cod from tab_nome "
                                                 "where tab_tipo_cod = :tipo order by seq");
        cdsDetalhe->BeforeOpen = [this](TClientDataSet& ds) {
            ds.SetParam(QStringLiteral("tipo"), cdsMestre->Active() ? cdsMestre->Value(QStringLiteral("COD")) : QVariant());
        };
        memo = new QPlainTextEdit(this);
        setTabOrder(btnFechar, memo);
    }
    void FormShow(QObject* Sender) override
    {
        TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTesteTeclado"), QStringLiteral("TAB_TIPO"), QStringLiteral("COD"),
                                          QStringLiteral("NOME"), QStringLiteral("USUARIO_COD"));
        dmGeral->FormularioAtual = QStringLiteral("TfrmTesteTeclado");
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
    QPlainTextEdit* memo;
};

// Fills an empty edit when it is entered, as a window copies a name into a
// short name.
class PreencheAoEntrar : public QObject {
public:
    PreencheAoEntrar(QLineEdit* e, QString texto) : QObject(e), m_texto(std::move(texto)) { e->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* edit = static_cast<QLineEdit*>(o);
        if (e->type() == QEvent::FocusIn && edit->text().isEmpty()) edit->setText(m_texto);
        return false;
    }

private:
    QString m_texto;
};

} // namespace

class InteracaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (1, 'CORES', 1)"));
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (2, 'SABORES', 1)"));
        form = std::make_unique<TfrmTesteTeclado>();
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    std::unique_ptr<TfrmTesteTeclado> form;
};

// Tab and Shift+Tab leave every field, code fields whose key filter lets
// only digits through included, and the field's exit check runs: the code
// typed brings its record up.
TEST_F(InteracaoTest, TabAndShiftTabLeaveCodeFieldsAndRunTheirExit)
{
    TfrmTesteTeclado* f = form.get();
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtNome->text(), QStringLiteral("CORES"));
    struct Caso {
        const char* nome;
        QLineEdit* campo;
        QString digitado;
        bool volta;            // Shift+Tab
        QWidget* destino;
    };
    const QList<Caso> casos = {
        {"code, Tab", f->dbedtCodigo, QStringLiteral("2"), false, f->dbedtNome},
        {"name, Shift+Tab", f->dbedtNome, QString(), true, f->dbedtCodigo},
        {"item code, Tab", f->edtCodItem, QStringLiteral("15"), false, f->btnMais},
        {"item code, Shift+Tab", f->edtCodItem, QStringLiteral("15"), true, f->dbedtNome},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.campo->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.campo);
        if (!c.digitado.isEmpty()) {
            c.campo->selectAll();
            QTest::keyClicks(c.campo, c.digitado + QStringLiteral("x"));   // the filter still refuses letters
            EXPECT_EQ(c.campo->text(), c.digitado);
        }
        if (c.volta) QTest::keyClick(c.campo, Qt::Key_Backtab, Qt::ShiftModifier);
        else QTest::keyClick(c.campo, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.destino);
    }
    // The code's exit found record 2.
    EXPECT_EQ(f->cdsMestre->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("SABORES"));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();

    // Tab leaves a memo too; Ctrl+Tab puts a tab into it.
    f->memo->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->memo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f->memo->toPlainText(), QStringLiteral("\t"));
    EXPECT_EQ(QApplication::focusWidget(), f->memo);
    QTest::keyClick(f->memo, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f->memo);
    EXPECT_EQ(f->memo->toPlainText(), QStringLiteral("\t"));
}

// A field that holds text selects it when entered, by Tab or by a click, so
// what is typed replaces it; a second click places the caret.
TEST_F(InteracaoTest, PreFilledFieldSelectsItsTextOnEntry)
{
    TfrmTesteTeclado* f = form.get();
    ASSERT_EQ(f->cdsMestre->State(), TDataSetState::dsInsert);
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));   // the next code
    f->edtCodItem->setFocus(Qt::OtherFocusReason);

    // Click into the pre-filled code, type a code.
    QTest::mouseClick(f->dbedtCodigo, Qt::LeftButton, {}, QPoint(f->dbedtCodigo->width() - 4, f->dbedtCodigo->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), f->dbedtCodigo);
    EXPECT_EQ(f->dbedtCodigo->selectedText(), QStringLiteral("3"));
    QTest::keyClicks(f->dbedtCodigo, QStringLiteral("4300001"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4300001"));

    // A click in the focused field places the caret; nothing is selected.
    QTest::mouseClick(f->dbedtCodigo, Qt::LeftButton, {}, QPoint(3, f->dbedtCodigo->height() / 2));
    EXPECT_FALSE(f->dbedtCodigo->hasSelectedText());
    EXPECT_EQ(f->dbedtCodigo->cursorPosition(), 0);

    // Entered by Tab, the name typed replaces the text it holds.
    f->dbedtNome->setText(QStringLiteral("ANTIGO"));
    f->dbedtCodigo->setFocus(Qt::OtherFocusReason);
    f->dbedtCodigo->setText(QStringLiteral("3"));
    QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->dbedtNome);
    QTest::keyClicks(f->dbedtNome, QStringLiteral("NOVO"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("NOVO"));

    // An empty field entered by a click takes the caret where clicked, as always.
    f->edtCodItem->clear();
    QTest::mouseClick(f->edtCodItem, Qt::LeftButton);
    QTest::keyClicks(f->edtCodItem, QStringLiteral("12"));
    EXPECT_EQ(f->edtCodItem->text(), QStringLiteral("12"));

    // A field the window fills on its entry: the click selects what it got.
    auto* abreviado = new QLineEdit(f);
    abreviado->setGeometry(0, 0, 120, 22);
    abreviado->show();
    new PreencheAoEntrar(abreviado, QStringLiteral("DIPIRONA SODICA 500MG"));
    QTest::mouseClick(abreviado, Qt::LeftButton, {}, QPoint(100, 11));
    ASSERT_EQ(QApplication::focusWidget(), abreviado);
    QTest::keyClicks(abreviado, QStringLiteral("DIPIRONA"));
    EXPECT_EQ(abreviado->text(), QStringLiteral("DIPIRONA"));
}

// Qt's own dialogs and buttons speak Portuguese; the program's texts stay.
TEST(TraducaoQt, StandardButtonsAndFileDialogReadPortuguese)
{
    QDialogButtonBox botoes(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Open)->text(), QStringLiteral("Abrir"));

    QMessageBox caixa;
    caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(caixa.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));

    QFileDialog dialogo(nullptr, QStringLiteral("Exportar"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    auto* rotuloNome = dialogo.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    auto* rotuloPasta = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_TRUE(rotuloNome && rotuloPasta);
    EXPECT_EQ(rotuloNome->text().remove(QLatin1Char('&')), QStringLiteral("Nome do arquivo:"));
    EXPECT_NE(rotuloPasta->text(), QStringLiteral("Look in:"));
    auto* caixaBotoes = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(caixaBotoes);
    EXPECT_EQ(caixaBotoes->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Exportar"));
}

#include "InteracaoTest.moc"
