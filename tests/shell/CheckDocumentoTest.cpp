// CPF and CNPJ check components, asked directly and watching an edit.
#include "Dialogs.h"
#include "UCheckDocumento.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

TEST(CheckDocumentoTest, CpfNumbers)
{
    struct Caso { const char* cpf; bool valido; };
    const Caso casos[] = {
        {"123.456.789-09", true},  {"12345678909", true},    {"529.982.247-25", true},
        {" 123 456 789_09 ", true},
        {"123.456.789/09", false},  // the slash is not allowed
        {"123.456.789-00", false}, {"123.456.789-19", false}, {"abc", false},
        {"", true},                {"___.___.___-__", true}, {"   .   .   -  ", true},
        {"1234567890", false},     {"123456789091", false},  // ten and twelve digits
        // Eleven equal digits pass both sums and are still refused.
        {"11111111111", false},    {"111.111.111-11", false}, {"000.000.000-00", false},
        {"99999999999", false},    {"111.111.111-10", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(TCheckCPF::IsValid(S(c.cpf)), c.valido) << c.cpf;
}

TEST(CheckDocumentoTest, CnpjNumbers)
{
    struct Caso { const char* cnpj; bool valido; };
    const Caso casos[] = {
        {"11.222.333/0001-81", true}, {"11222333000181", true},    {"45.997.418/0001-53", true},
        {"11.222.333/0001-80", false}, {"11.222.333/0001-91", false}, {"11.222.333\\0001-81", false},
        {"", true},                   {"__.___.___/____-__", true},
        {"1122233300018", false},     {"112223330001811", false},  // 13 and 15 digits
    };
    for (const Caso& c : casos) EXPECT_EQ(TCheckCGC::IsValid(S(c.cnpj)), c.valido) << c.cnpj;
}

TEST(CheckDocumentoTest, NumberPropertyKeepsItsVerdict)
{
    TCheckCPF cpf;
    EXPECT_TRUE(cpf.CPF().isEmpty());
    EXPECT_FALSE(cpf.Valid());
    cpf.SetValid(true);           // the value is ignored: the empty number is checked
    EXPECT_TRUE(cpf.Valid());
    cpf.SetCPF(S("123.456.789-00"));
    EXPECT_FALSE(cpf.Valid());
    cpf.SetValid(true);
    EXPECT_FALSE(cpf.Valid());
    cpf.setProperty("CPF", S("123.456.789-09"));
    EXPECT_EQ(cpf.CPF(), S("123.456.789-09"));
    EXPECT_TRUE(cpf.Valid());

    TCheckCGC cgc;
    cgc.SetCGC(S("11.222.333/0001-81"));
    EXPECT_TRUE(cgc.Valid());
    EXPECT_EQ(cgc.property("CGC").toString(), S("11.222.333/0001-81"));
    cgc.SetCGC(S("11.222.333/0001-82"));
    EXPECT_FALSE(cgc.Valid());
}

class CheckDocumentoEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela.get());
        painel = new QWidget(janela.get());
        auto* layoutPainel = new QVBoxLayout(painel);
        edtCPF = new QLineEdit(painel);
        layoutPainel->addWidget(edtCPF);
        edtOutro = new QLineEdit(janela.get());
        layout->addWidget(painel);
        layout->addWidget(edtOutro);
        janela->show();
        QApplication::setActiveWindow(janela.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        janela.reset();
        dialogs.reset();
    }
    // Types the text into the edit and tabs out of it.
    void saiCom(QLineEdit* edit, const QString& texto)
    {
        edit->setFocus(Qt::OtherFocusReason);
        edit->setText(texto);
        edtOutro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<QWidget> janela;
    QWidget* painel = nullptr;   // stands for a child window holding the edit
    QLineEdit* edtCPF = nullptr;
    QLineEdit* edtOutro = nullptr;
};

TEST_F(CheckDocumentoEditTest, InvalidNumberKeepsTheFocusAndSkipsTheOwnExitHandler)
{
    TCheckCPF check(janela.get());
    int saidas = 0, erros = 0;
    QObject* remetente = nullptr;
    check.SetFocusControl(edtCPF, [&](QObject* s) { ++saidas; remetente = s; });
    check.OnError = [&](QObject* s) { ++erros; remetente = s; };
    ASSERT_EQ(check.FocusControl(), edtCPF);

    saiCom(edtCPF, S("123.456.789-00"));
    EXPECT_EQ(QApplication::focusWidget(), edtCPF);
    EXPECT_EQ(edtCPF->selectedText(), S("123.456.789-00"));
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(remetente, edtCPF);
    EXPECT_EQ(saidas, 0);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, S("O CPF 123.456.789-00 informado é inválido."));
    EXPECT_EQ(dialogs->shown[0].caption, QGuiApplication::applicationDisplayName() + S(" - Erro"));
    EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Error);

    // A valid (or empty) number lets the user go and runs the own handler.
    dialogs->clear();
    remetente = nullptr;
    saiCom(edtCPF, S("123.456.789-09"));
    EXPECT_EQ(QApplication::focusWidget(), edtOutro);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(remetente, edtCPF);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    saiCom(edtCPF, QString());
    EXPECT_EQ(QApplication::focusWidget(), edtOutro);
    EXPECT_EQ(saidas, 2);
    EXPECT_EQ(erros, 1);

    // Closing the part of the window that holds the edit, with an invalid
    // number typed, is no exit.
    edtCPF->setFocus(Qt::OtherFocusReason);
    edtCPF->setText(S("1"));
    painel->hide();
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), edtCPF);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(erros, 1);
}

// A focus-out filter put on the edit before the component is the edit's
// own exit handler too.
class ContaSaidas : public QObject {
public:
    int saidas = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) ++saidas;
        return false;
    }
};

TEST_F(CheckDocumentoEditTest, CnpjTwinAndAnEarlierExitFilter)
{
    ContaSaidas proprio;
    edtCPF->installEventFilter(&proprio);
    TCheckCGC check;
    check.SetFocusControl(edtCPF);

    saiCom(edtCPF, S("11.222.333/0001-80"));
    EXPECT_EQ(QApplication::focusWidget(), edtCPF);
    EXPECT_EQ(proprio.saidas, 0);
    EXPECT_EQ(dialogs->lastText(), S("O CNPJ 11.222.333/0001-80 informado é inválido."));

    saiCom(edtCPF, S("11.222.333/0001-81"));
    EXPECT_EQ(QApplication::focusWidget(), edtOutro);
    EXPECT_EQ(proprio.saidas, 1);
}

TEST_F(CheckDocumentoEditTest, WatchedEditLifecycle)
{
    auto check = std::make_unique<TCheckCPF>();
    QCheckBox caixa(janela.get());
    check->SetFocusControl(edtCPF);
    check->SetFocusControl(&caixa);     // not an edit: the edit stays
    EXPECT_EQ(check->FocusControl(), edtCPF);

    // Another edit: the first one is no longer watched.
    check->SetFocusControl(edtOutro);
    EXPECT_EQ(check->FocusControl(), edtOutro);
    saiCom(edtCPF, S("1"));
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Another window taking the focus is no exit.
    edtOutro->setFocus(Qt::OtherFocusReason);
    edtOutro->setText(S("1"));
    QFocusEvent saida(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edtOutro, &saida);
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // The edit destroyed while holding an invalid number: the component
    // forgets it and checks nothing.
    delete edtOutro;
    edtOutro = nullptr;
    EXPECT_EQ(check->FocusControl(), nullptr);
    EXPECT_TRUE(check->EditExit(check.get()));

    // Null lets the edit go; destroying the component leaves the edit working.
    check->SetFocusControl(edtCPF);
    check->SetFocusControl(nullptr);
    EXPECT_EQ(check->FocusControl(), nullptr);
    check->SetFocusControl(edtCPF);
    check.reset();
    edtCPF->setFocus(Qt::OtherFocusReason);
    edtCPF->setText(S("1"));
    edtCPF->clearFocus();
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

} // namespace
