// Validators of documents and numbers of TFuncaoGeral.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>

#include <stdexcept>

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

// Gives each test its own scripted dialogs, so that messages can be checked without a user and
// none are carried over from one test to the next.
class ValidacaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        // A dialog that arrives here fails the test and prints its text, but the test keeps
        // running.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    std::unique_ptr<ScriptedDialogs> dialogs;
};

TEST_F(ValidacaoTest, HealthCardNumbers)
{
    struct Caso { const char* cns; bool valido; };
    // The first eleven digits are weighed from 15 down to 5. For 12345678900 the sum is 435, the
    // remainder by 11 is 6, and 11 - 6 gives the check digit 5. When the result is 10, as for
    // 20000000003 (sum 45, remainder 1), 2 is added to the sum: 47 leaves 3, so the number ends in
    // "001" and 8. Numbers starting with 7 weigh all fifteen digits: 7 x 15 + 5 x 1 = 110, a
    // multiple of 11.
    const Caso casos[] = {
        {"123456789000005", true},    // definitive, check digit 5
        {"123456789000006", false},
        {"123456789010000", true},    // remainder 0 gives check digit 0
        {"200000000030018", true},    // D = 10: "001" and the recomputed digit
        {"200000000030000", false},   // the same 11 digits with "000"
        {"200000000030008", false},
        {"200000000030010", false},
        {"123456789000105", false},   // the middle digits must be "000"
        {"700000000000005", true},    // provisional: weighed sum multiple of 11
        {"700000000000006", false},
        {"898001091850004", false},
        {"000000000000000", false},   // first digit 0
        {"300000000000000", false},
        {"1234567890000050", false},  // 16 characters
        {"12345678900000", false},
        {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(TFuncaoGeral::ValidaCNS(QString::fromLatin1(c.cns)), c.valido) << c.cns;
    // A letter among the weighed digits raises a conversion error and does not give false. In a
    // number starting with 7 the last position is weighed too, so the letter there raises as well.
    EXPECT_THROW(TFuncaoGeral::ValidaCNS(QStringLiteral("12345678a000005")), EConvertError);
    EXPECT_THROW(TFuncaoGeral::ValidaCNS(QStringLiteral("70000000000000x")), EConvertError);
    EXPECT_FALSE(TFuncaoGeral::ValidaCNS(QStringLiteral("1234567890000x5")));   // not weighed: only compared
}

TEST_F(ValidacaoTest, PisNumbers)
{
    struct Caso { const char* pis; bool valido; };
    // The ten leading digits are weighed 3, 2, 9, 8, 7, 6, 5, 4, 3, 2. For 1205641254 the sum is
    // 149, the remainder by 11 is 6, and 11 - 6 gives the check digit 5. Blanks around the number
    // are ignored, but punctuation is refused.
    const Caso casos[] = {
        {"12056412545", true},  {"12056412547", false},
        {"12345678900", true},  // remainder 0: check digit 0
        {"19000000010", true},  // remainder 1: check digit 0
        {"19000000011", false},
        {" 12056412545 ", true},
        // short or lettered texts are never a PIS (missing digits would count as 0)
        {"4", false}, {"1234567890", false}, {"1234567890X", false}, {"120.564.125-45", false},
        {"", false}, {"           ", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(TFuncaoGeral::ValidaPIS(QString::fromLatin1(c.pis)), c.valido) << c.pis;
}

TEST_F(ValidacaoTest, EmailAddresses)
{
    struct Caso { const char* email; bool valido; };
    // A quoted part before the "@" may hold blanks and escaped quotes, though not a carriage
    // return. Accented letters are accepted up to code 255.
    const Caso casos[] = {
        {"joao.silva@prefeitura.rs.gov.br", true},
        {"a@b.co", true},
        {"maria-souza+saude@x-y.com", true},
        {"\"joao da silva\"@saude.gov.br", true},
        {"\"a\\\"b\"@x.com", true},
        {"joão@saude.com.br", true},
        {"a@x--y.com", true},
        {"a@exemplo", false},          // no "." after the "@"
        {"a..b@x.com", false},
        {".a@x.com", false},
        {"a.@x.com", false},
        {"a@x-.com", false},           // a hyphen must be followed by a letter or digit
        {"a@1x.com", false},           // a label starts with a letter
        {"a@x.com.", false},
        {"a@x.c_m", false},
        {"a b@x.com", false},
        {"a@@x.com", false},
        {"@x.com", false},
        {"\"a\rb\"@x.com", false},
        {"", false},
    };
    // The addresses are read as UTF-8, because one of them holds an accented letter that has to
    // arrive as a single character.
    for (const Caso& c : casos) EXPECT_EQ(EmailValido(S(c.email)), c.valido) << c.email;
    EXPECT_FALSE(EmailValido(S("a\u20ac@x.com")));   // above code 255
}

TEST_F(ValidacaoTest, AllowedCharactersOfFreeTexts)
{
    // The second argument says whether digits are allowed. This text has digits, accents and
    // punctuation and passes without a dialog.
    EXPECT_TRUE(TFuncaoGeral::CaracteresValidos(S("Rua São João, 125 (fundos) - 50% / B+C."), true));
    EXPECT_TRUE(dialogs->shown.isEmpty());

    EXPECT_FALSE(TFuncaoGeral::CaracteresValidos(S("Rua Sete, 125"), false));
    // The comma before the number is accepted, so the first refused character is the 1. One
    // message is shown for it, although 2 and 5 would be refused too.
    EXPECT_EQ(dialogs->texts(), QStringList{S("Caracter  [1]  inválido")});

    // Clears the record, so that the next comparison sees just the message of the next call.
    dialogs->clear();
    EXPECT_FALSE(TFuncaoGeral::CaracteresValidos(S("Ana; Maria"), true));
    EXPECT_EQ(dialogs->texts(), QStringList{S("Caracter  [;]  inválido")});

    EXPECT_TRUE(TFuncaoGeral::LetraOuDigito(QChar(0xE7), false));   // ç
    EXPECT_FALSE(TFuncaoGeral::LetraOuDigito(QLatin1Char('7'), false));
    EXPECT_TRUE(TFuncaoGeral::LetraOuDigito(QLatin1Char('7'), true));
    EXPECT_FALSE(TFuncaoGeral::LetraOuDigito(QLatin1Char('_'), true));
}

TEST_F(ValidacaoTest, FirstEmptyEditIsReportedAndFocused)
{
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* nome = new QLineEdit(&janela);
    auto* marca = new QCheckBox(&janela);
    auto* obs = new QPlainTextEdit(&janela);
    auto* cpf = new QLineEdit(&janela);
    cpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(marca), static_cast<QWidget*>(obs),
                       static_cast<QWidget*>(cpf)})
        layout->addWidget(w);
    janela.show();
    // focusWidget reports a control only in the active window, so the window is shown and
    // activated and its events are processed before focus is checked.
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
    // The two lists run in parallel: the label at an index names the control at the same index, so
    // both have to change together.
    const QList<QWidget*> controles{nome, marca, obs, cpf};
    const QStringList rotulos{S("Nome"), S("Ativo"), S("Observação"), S("CPF")};

    nome->setText(QStringLiteral("ANA"));
    // True means that an empty edit was found. The check box is passed over, and obs, the first
    // empty one, gets the message and the focus.
    EXPECT_TRUE(TFuncaoGeral::CampoNaoPreenchido(controles, rotulos));
    EXPECT_EQ(dialogs->texts(), QStringList{S("Observação não preenchido")});
    EXPECT_EQ(QApplication::focusWidget(), obs);

    // A masked edit is never exactly empty; the check box is no edit.
    dialogs->clear();
    obs->setPlainText(QStringLiteral("x"));
    EXPECT_FALSE(TFuncaoGeral::CampoNaoPreenchido(controles, rotulos));
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Now the first control is empty, which shows that the search follows the order of the list.
    nome->clear();
    EXPECT_TRUE(TFuncaoGeral::CampoNaoPreenchido(controles, rotulos));
    EXPECT_EQ(dialogs->lastText(), S("Nome não preenchido"));
    EXPECT_EQ(QApplication::focusWidget(), nome);
}

TEST_F(ValidacaoTest, DocumentValidator)
{
    struct Caso { const char* documento; int tipo; const char* complemento; bool valido; };
    // CPF, CNPJ, PIS and CEP may carry their usual punctuation, unlike in ValidaPIS, which refuses
    // it. 111.111.111-11 is refused although its check digits are arithmetically right. For a CEP
    // the complement is the state the code must belong to, and an empty one skips that comparison:
    // 95010-000 passes for RS and fails for SC. The GTIN cases that pass have 8, 12, 13 and 14
    // digits.
    const Caso casos[] = {
        {"123.456.789-09", docCPF, "", true},      {"12345678909", docCPF, "", true},
        {"123.456.789-00", docCPF, "", false},     {"111.111.111-11", docCPF, "", false},
        {"", docCPF, "", false},                   {"1234567890", docCPF, "", false},
        {"123 456 789 09", docCPF, "", false},
        {"11.222.333/0001-81", docCNPJ, "", true}, {"11222333000180", docCNPJ, "", false},
        {"00.000.000/0000-00", docCNPJ, "", false},
        {"RS", docUF, "", true},                   {"sp", docUF, "", true},  {"XX", docUF, "", false},
        {"EX", docUF, "", true},
        {"120.5641.254-5", docPIS, "", true},      {"12056412547", docPIS, "", false},
        {"95010-000", docCEP, "RS", true},         {"95010000", docCEP, "", true},
        {"95010-000", docCEP, "SC", false},        {"01310-100", docCEP, "SP", true},
        {"69301-000", docCEP, "RR", true},         {"69301-000", docCEP, "AM", false},
        {"73000-000", docCEP, "DF", true},         {"73800-000", docCEP, "GO", true},
        {"9501000", docCEP, "RS", false},          {"00999-999", docCEP, "", false},
        {"95010-000", docCEP, "XX", false},        {"95O10-000", docCEP, "RS", false},
        {"4111 1111 1111 1111", docCartaoCredito, "", false},   // blanks are not ignored
        {"4111111111111111", docCartaoCredito, "", true},
        {"4111111111111112", docCartaoCredito, "", false},
        {"7891000315507", docGTIN, "", true},      {"7891000315508", docGTIN, "", false},
        {"96385074", docGTIN, "", true},           {"012345678905", docGTIN, "", true},
        {"17891000315504", docGTIN, "", true},     {"789100031550", docGTIN, "", false},
    };
    // With false as third argument an invalid document is reported through the result; with true
    // it raises EDocumentoInvalido, as checked below.
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaDocumento(S(c.documento), c.tipo, false, S(c.complemento)), c.valido)
            << c.documento << " tipo " << c.tipo;

    EXPECT_NO_THROW(ValidaDocumento(S("123.456.789-09"), docCPF, true));
    try {
        ValidaDocumento(S("95010-000"), docCEP, true, S("SC"));
        // Reached only if the call above returned, which would mean that the expected error was
        // not raised.
        ADD_FAILURE() << "no error raised";
    } catch (const EDocumentoInvalido& e) {
        EXPECT_EQ(e.Mensagem(), S("CEP inválido"));
    }
    // Kinds without a validator in this program never give a verdict.
    for (int tipo : {int(docInscEstadual), int(docNumCheque), int(docSuframa), 10, -1})
        EXPECT_THROW(ValidaDocumento(S("123"), tipo, false), std::invalid_argument) << tipo;
}

// Adds nothing of its own; it takes db and startModules from ShellTest and gives these tests a
// separate suite name.
class ValidacaoShellTest : public ShellTest {};

TEST_F(ValidacaoShellTest, KeyViolationIsRecognisedInTheDatabaseText)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
    QString texto;
    try {
        // The same key is inserted twice on purpose, to get the real text of the database and not
        // one made up for the test.
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'BIA')"));
    } catch (const DbError& e) {
        texto = e.message();
    }
    // Stops here if no error was raised, as the checks below would have no text to work on.
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(TFuncaoGeral::ViolacaoChave(texto));
    // The optional second argument narrows the answer to one constraint, so another key's name
    // gives false for the same text.
    EXPECT_TRUE(TFuncaoGeral::ViolacaoChave(texto, QStringLiteral("PK_PACIENTES")));
    EXPECT_FALSE(TFuncaoGeral::ViolacaoChave(texto, QStringLiteral("PK_CABMVBENEFICIO")));

    // An unformatted message names no constraint: any name is accepted.
    const QString cru = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"@1\" on table \"@2\"");
    EXPECT_TRUE(TFuncaoGeral::ViolacaoChave(cru, QStringLiteral("PK_CABMVBENEFICIO")));
    // A foreign key error is not a key violation in this sense, even when the constraint name
    // matches.
    EXPECT_FALSE(TFuncaoGeral::ViolacaoChave(QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\""),
                                             QStringLiteral("FK_X")));
    EXPECT_FALSE(TFuncaoGeral::ViolacaoChave(QStringLiteral("lock conflict on no wait transaction")));
}

TEST_F(ValidacaoShellTest, DuplicateCpfOfAnotherPatient)
{
    ASSERT_TRUE(startModules());
    // Patient 10 owns the CPF and patient 11 has none, so the cases can ask from the owner's side
    // and from another patient's side.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CPF) VALUES (10, 'ANA LIMA', '12345678909')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CPF) VALUES (11, 'BIA', NULL)"));

    struct Caso { const char* cpf; qint64 codigo; bool duplicado; const char* paciente; };
    // The code is that of the patient being edited: the CPF of patient 10 is a duplicate for 11
    // but not for 10. Blanks around the CPF are ignored, and a blank CPF matches nobody, not even
    // the patient whose CPF is NULL.
    const Caso casos[] = {
        {"12345678909", 11, true, "10 - ANA LIMA"},
        {" 12345678909 ", 11, true, "10 - ANA LIMA"},
        {"12345678909", 10, false, ""},        // the patient's own CPF
        {"12345678909", 0, false, ""},         // a new patient is never checked
        {"52998224725", 11, false, ""},
        {"   ", 11, false, ""},
        {"123.456.789-09", 11, false, ""},     // longer than the column: on no patient
        {"1' or 1=1--", 11, false, ""},
    };
    for (const Caso& c : casos) {
        // Starts with a leftover text to prove that the call clears the name when there is no
        // duplicate.
        QString paciente = QStringLiteral("lixo");
        EXPECT_EQ(CPFDuplicado(S(c.cpf), c.codigo, paciente), c.duplicado) << c.cpf << " " << c.codigo;
        EXPECT_EQ(paciente, S(c.paciente)) << c.cpf;
    }
}

} // namespace
