// Dates, periods, competences and ages of TFuncaoGeral.
#include "Abort.h"
#include "Dialogs.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Text that does not match dd/MM/yyyy gives an invalid QDate instead of failing the test. Two
// invalid QDates compare equal, so a mistyped expected date could match an invalid result
// unnoticed.
QDate D(const char* texto) { return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy")); }
// Decodes UTF-8 because the expected messages carry accents; the tables use Latin-1 only for
// dates, which are plain ASCII.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// Each test gets a fresh fixture from Google Test: a session date fixed at 15/03/2024, a dialog
// recorder and a window with masked edits. A test may therefore change the session date or the
// edits without affecting the next one.
class DatasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is not stored here: the following line already reaches the object through the
        // global dmGeral, and TearDown deletes it through that same pointer.
        new TdmGeral;
        dmGeral->DataSessao = D("15/03/2024");
        dialogs = std::make_unique<ScriptedDialogs>();
        // ADD_FAILURE records a non-fatal failure, so a dialog handed to this callback fails the
        // test with its text in the report while the remaining checks still run.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela.get());
        edtInicial = novaData(layout);
        edtFinal = novaData(layout);
        edtCompetencia = new QLineEdit(janela.get());
        // In a Qt input mask each 9 is a digit and the part after the semicolon is the blank
        // character. text() leaves blanks out but keeps separators, so an untouched edit reads "/"
        // here and "//" with the date mask.
        edtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
        layout->addWidget(edtCompetencia);
        outro = new QLineEdit(janela.get());
        layout->addWidget(outro);
    }
    void TearDown() override
    {
        // Destroying the window destroys the edits it parents, so the raw pointers need no delete
        // and must not be used after this line.
        janela.reset();
        dialogs.reset();
        delete dmGeral;
    }
    // The mask keeps letters out but accepts impossible dates such as 31/02/2024 and partly filled
    // ones, so both can reach the functions under test. The edit belongs to janela, not to the
    // caller.
    QLineEdit* novaData(QVBoxLayout* layout)
    {
        auto* e = new QLineEdit(janela.get());
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        layout->addWidget(e);
        return e;
    }
    // QApplication::focusWidget() only reports a widget in the active window, so tests that check
    // focus must call this first. Starting with the focus on outro makes a later move to a date
    // edit visible.
    void mostraJanela()
    {
        janela->show();
        QApplication::setActiveWindow(janela.get());
        outro->setFocus();
        QApplication::processEvents();
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<QWidget> janela;
    QLineEdit* edtInicial = nullptr;
    QLineEdit* edtFinal = nullptr;
    QLineEdit* edtCompetencia = nullptr;
    // Takes no part in the date functions; it only holds the focus before a call.
    QLineEdit* outro = nullptr;
};

TEST_F(DatasTest, EmptyAndValidDateTexts)
{
    // One text goes through three predicates whose answers differ. "31/12/2024 23:59:59" is a
    // valid date-time but not a valid date, while "31/12/2024" is both. A text can also fail all
    // three, as "29/02/2023" does: not empty, yet not a date.
    struct Caso { const char* texto; bool vazia; bool valida; bool dataHora; };
    // The zero date counts as empty only without the trailing space: "00/00/0000" is empty,
    // "00/00/0000 " is neither empty nor valid. Single-digit days and months are accepted, the
    // year-first form is not.
    const Caso casos[] = {
        {"", true, false, false},
        {"   ", true, false, false},
        {"  /  /    ", true, false, false},
        {"00/00/0000", true, false, false},
        {"00/00/0000 ", false, false, false},
        {"//", true, false, false},                      // a Qt date mask left untouched
        {"  /  /       :  :  ", true, false, false},
        {"31/12/2024", false, true, true},
        {"1/2/2024", false, true, true},
        {"29/02/2024", false, true, true},
        {"29/02/2023", false, false, false},
        {"31/04/2024", false, false, false},
        {"12/3 /    ", false, false, false},
        {"2024-03-12", false, false, false},
        {"31/12/2024 23:59:59", false, false, true},
        {"31/12/2024 24:00", false, false, false},
    };
    for (const Caso& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(TFuncaoGeral::DataVazia(t), c.vazia) << c.texto;
        EXPECT_EQ(TFuncaoGeral::DataValida(t), c.valida) << c.texto;
        EXPECT_EQ(TFuncaoGeral::DataHoraValida(t), c.dataHora) << c.texto;
    }
    // A blank mask raises an error in the conversion instead of giving an invalid date, so callers
    // have to test for emptiness first. Surrounding spaces and missing leading zeros are
    // tolerated.
    EXPECT_THROW(TFuncaoGeral::TextoParaData(QStringLiteral("  /  /    ")), EConvertError);
    EXPECT_EQ(TFuncaoGeral::TextoParaData(QStringLiteral(" 5/3/2024 ")), D("05/03/2024"));
}

TEST_F(DatasTest, DateLimitsAgainstTheSessionDate)
{
    // antes and depois are days counted from the session date; -1 removes the limit on that side
    // and 0 stops at the session date itself. With antes = 5 the earliest accepted date is 15 - 5
    // = 10/03/2024, so 09/03 is refused and the message names 10/03. An invalid or blank date is
    // refused even with both limits off.
    struct Caso { const char* data; int antes; int depois; bool ok; const char* mensagem; };
    const Caso casos[] = {
        {"01/01/1990", -1, 0, true, nullptr},
        {"15/03/2024", -1, 0, true, nullptr},
        {"16/03/2024", -1, 0, false, "A Data não pode ser Maior que 15/03/2024"},
        {"10/03/2024", 5, -1, true, nullptr},
        {"09/03/2024", 5, -1, false, "A Data não pode ser Menor que 10/03/2024"},
        {"20/03/2024", 5, 5, true, nullptr},
        {"21/03/2024", -1, 5, false, "A Data não pode ser Maior que 20/03/2024"},
        {"01/01/2999", -1, -1, true, nullptr},
        {"32/01/2024", -1, -1, false, "Data Inválida"},
        {"  /  /    ", -1, -1, false, "Data Inválida"},
    };
    for (const Caso& c : casos) {
        // The recorder accumulates texts, so it is emptied for each case; otherwise the comparison
        // of the whole list would include the messages of earlier rows.
        dialogs->clear();
        EXPECT_EQ(TFuncaoGeral::ValidaDataLimite(QString::fromLatin1(c.data), c.antes, c.depois), c.ok) << c.data;
        EXPECT_EQ(dialogs->texts(), c.mensagem ? QStringList{S(c.mensagem)} : QStringList{}) << c.data;
    }
}

TEST_F(DatasTest, PeriodChecks)
{
    // umaVazia allows one end of the period to stay open; two blank ends pass even without it.
    // When one end is open the other is not validated either, which is why "99/99/9999" passes.
    // Equal dates form a valid one-day period.
    struct Caso { const char* ini; const char* fim; bool umaVazia; bool ok; const char* mensagem; };
    const Caso casos[] = {
        {"  /  /    ", "", false, true, nullptr},
        {"01/03/2024", "  /  /    ", false, false, "Ambas Datas devem ser preenchidas"},
        {"", "01/03/2024", false, false, "Ambas Datas devem ser preenchidas"},
        {"01/03/2024", "  /  /    ", true, true, nullptr},
        {"99/99/9999", "  /  /    ", true, true, nullptr},   // not compared
        {"01/03/2024", "01/03/2024", false, true, nullptr},
        {"02/03/2024", "01/03/2024", false, false, "Data Inicial 02/03/2024 deve ser Menor que a Data Final 01/03/2024"},
    };
    for (const Caso& c : casos) {
        // Switching messages off must change only what is shown, never the result, so each row
        // runs both ways against the same expected value.
        for (bool mostra : {true, false}) {
            dialogs->clear();
            EXPECT_EQ(TFuncaoGeral::ValidaPeriodo(QString::fromLatin1(c.ini), QString::fromLatin1(c.fim), c.umaVazia, mostra), c.ok)
                << c.ini << " " << c.fim;
            EXPECT_EQ(dialogs->texts(), c.mensagem && mostra ? QStringList{S(c.mensagem)} : QStringList{});
        }
    }
    // With both ends filled, an impossible date is not answered with false: the conversion throws.
    // A caller with unchecked input must be ready for the exception.
    EXPECT_THROW(TFuncaoGeral::ValidaPeriodo(QStringLiteral("31/02/2024"), QStringLiteral("01/03/2024"), false, true),
                 EConvertError);
}

TEST_F(DatasTest, PeriodOfMaskedEditsReportsTheFirstProblem)
{
    // PeriodoInvalido returns true for a bad period, the reverse of ValidaPeriodo. The rows fix
    // the order of its checks: blanks first, then the initial date, the final date and last their
    // order. So "31/02/2024" with a blank final date complains about the blank, not about the
    // impossible day.
    struct Caso { const char* ini; const char* fim; const char* mensagem; };
    const Caso casos[] = {
        {"", "01/03/2024", "Ambas Datas devem ser preenchidas"},
        {"01/03/2024", "", "Ambas Datas devem ser preenchidas"},
        {"31/02/2024", "", "Ambas Datas devem ser preenchidas"},
        {"31/02/2024", "01/03/2024", "Data Inicial inválida"},
        {"12/3", "01/03/2024", "Data Inicial inválida"},
        {"01/03/2024", "32/03/2024", "Data Final inválida"},
        {"02/03/2024", "01/03/2024", "Data Inicial 02/03/2024 deve ser Menor que a Data Final 01/03/2024"},
        {"01/03/2024", "01/03/2024", nullptr},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        // Text set on a masked edit is fitted to the mask, so "12/3" leaves the year blank: not
        // empty, but not a date either.
        edtInicial->setText(QString::fromLatin1(c.ini));
        edtFinal->setText(QString::fromLatin1(c.fim));
        EXPECT_EQ(TFuncaoGeral::PeriodoInvalido(edtInicial, edtFinal), c.mensagem != nullptr) << c.ini << " " << c.fim;
        EXPECT_EQ(dialogs->texts(), c.mensagem ? QStringList{S(c.mensagem)} : QStringList{});
    }
}

TEST_F(DatasTest, PeriodOfDatePickers)
{
    QDateEdit ini, fim;
    // A QDateEdit always holds a date, so blank is expressed by the minimum date together with a
    // special value text. The minimum must be set before the date that is taken from it.
    ini.setMinimumDate(D("01/01/1900"));
    ini.setSpecialValueText(QStringLiteral(" "));
    ini.setDate(ini.minimumDate());   // blank
    fim.setDate(D("10/03/2024"));
    EXPECT_TRUE(TFuncaoGeral::PeriodoPickerInvalido(&ini, &fim));
    EXPECT_EQ(dialogs->lastText(), S("Ambas Datas devem ser preenchidas"));

    dialogs->clear();
    ini.setDate(D("11/03/2024"));
    EXPECT_TRUE(TFuncaoGeral::PeriodoPickerInvalido(&ini, &fim));
    EXPECT_EQ(dialogs->lastText(), S("Data Inicial 11/03/2024 deve ser Menor que a Data Final 10/03/2024"));

    dialogs->clear();
    ini.setDate(D("10/03/2024"));
    EXPECT_FALSE(TFuncaoGeral::PeriodoPickerInvalido(&ini, &fim));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(DatasTest, CompetenceValidity)
{
    // The limits are counted in years, not months: with 0 and 0 and a session in 03/2024, 01/2024
    // still passes. With antes = 1, 03/2023 passes and 03/2022 does not. -1 lifts the limit on
    // that side, but the month must still be 1 to 12.
    struct Caso { const char* competencia; int antes; int depois; bool ok; };
    const Caso casos[] = {
        {"01/2024", 0, 0, true},   {"12/2024", -1, -1, true}, {"13/2024", -1, -1, false},
        {"00/2024", -1, -1, false}, {"03/2022", 1, 0, false}, {"03/2023", 1, 0, true},
        {"03/2025", 1, 0, false},  {"03/2025", 0, 1, true},   {"03/1990", -1, 5, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoGeral::CompetenciaValida(QString::fromLatin1(c.competencia), c.antes, c.depois), c.ok) << c.competencia;
    // An impossible month gives false, whereas a blank or non-numeric competence throws; the two
    // kinds of bad input reach the caller differently.
    EXPECT_THROW(TFuncaoGeral::CompetenciaValida(QStringLiteral("  /    "), -1, -1), EConvertError);
    EXPECT_THROW(TFuncaoGeral::CompetenciaValida(QStringLiteral("ab/2024"), -1, -1), EConvertError);
}

TEST_F(DatasTest, DateMustFallInTheCompetenceOrTheMonthAfter)
{
    mostraJanela();
    // The month after rolls over the year: for 12/2023, 15/01/2024 is accepted and 01/02/2024 is
    // not. An impossible date such as 31/02/2024 gets the same message as one outside the months.
    struct Caso { const char* data; const char* competencia; bool dentro; };
    const Caso casos[] = {
        {"01/03/2024", "03/2024", true},  {"30/04/2024", "03/2024", true}, {"29/02/2024", "03/2024", false},
        {"01/05/2024", "03/2024", false}, {"15/01/2024", "12/2023", true}, {"31/12/2023", "12/2023", true},
        {"01/02/2024", "12/2023", false}, {"31/02/2024", "02/2024", false},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        // A refused case leaves the focus on edtInicial, so it is moved away again; otherwise the
        // focus check of the next refused row would pass without the function doing anything.
        outro->setFocus();
        edtInicial->setText(QString::fromLatin1(c.data));
        edtCompetencia->setText(QString::fromLatin1(c.competencia));
        if (c.dentro) {
            EXPECT_NO_THROW(TFuncaoGeral::ValidaDataCompetencia(edtInicial, edtCompetencia)) << c.data;
            EXPECT_TRUE(dialogs->shown.isEmpty());
        } else {
            // Refusal is signalled by EAbort rather than a return value, after the message has
            // been shown and the focus set on the date edit.
            EXPECT_THROW(TFuncaoGeral::ValidaDataCompetencia(edtInicial, edtCompetencia), EAbort) << c.data;
            EXPECT_EQ(dialogs->lastText(), S("A Data ") + QString::fromLatin1(c.data) + S(" está fora da competência."));
            EXPECT_EQ(QApplication::focusWidget(), edtInicial);
        }
    }
}

TEST_F(DatasTest, AdjustPeriodRewritesTheEditLeftAndCarriesItOver)
{
    mostraJanela();
    edtInicial->setText(QStringLiteral("5/3/2024"));
    edtFinal->setText(QStringLiteral("31/03/2024"));
    // The last argument tells which edit was left: 1 for the initial date, 0 for the final one.
    // The edit left is rewritten with leading zeros, and the other changes only if the period
    // would run backwards; here 31/03 is later than 05/03 and stays.
    TFuncaoGeral::AjustaPeriodo(edtInicial, edtFinal, 1);
    EXPECT_EQ(edtInicial->text(), S("05/03/2024"));
    EXPECT_EQ(edtFinal->text(), S("31/03/2024"));

    // The initial date after the final one: the final receives it.
    edtInicial->setText(QStringLiteral("10/04/2024"));
    TFuncaoGeral::AjustaPeriodo(edtInicial, edtFinal, 1);
    EXPECT_EQ(edtFinal->text(), S("10/04/2024"));

    // Leaving the final edit with a date before the initial one.
    edtFinal->setText(QStringLiteral("01/04/2024"));
    // Now the final date wins: 01/04 is before the initial 10/04, so the initial date is pulled
    // back to 01/04 instead of the new value being refused.
    TFuncaoGeral::AjustaPeriodo(edtInicial, edtFinal, 0);
    EXPECT_EQ(edtInicial->text(), S("01/04/2024"));
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // The other edit still empty: no comparison, no message.
    edtFinal->clear();
    edtInicial->setText(QStringLiteral("02/04/2024"));
    TFuncaoGeral::AjustaPeriodo(edtInicial, edtFinal, 1);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(edtFinal->text(), S("//"));

    // An impossible date: message, and the focus goes back to it.
    edtInicial->setText(QStringLiteral("31/02/2024"));
    TFuncaoGeral::AjustaPeriodo(edtInicial, edtFinal, 1);
    EXPECT_EQ(dialogs->texts(), QStringList{S("Data Inválida!")});
    EXPECT_EQ(QApplication::focusWidget(), edtInicial);
}

TEST_F(DatasTest, CurrentMonthAndCompetenceFollowTheDaysRule)
{
    // A session day below dias selects the previous month: day 5 with 10 gives February, day 10
    // with 10 stays in March. A value of 25 switches the rule off, so day 5 stays in March, while
    // 24 still applies and takes 01/01/2024 back to December 2023.
    struct Caso { const char* sessao; int dias; const char* ini; const char* fim; const char* competencia; };
    const Caso casos[] = {
        {"05/03/2024", 10, "01/02/2024", "29/02/2024", "02/2024"},
        {"10/03/2024", 10, "01/03/2024", "31/03/2024", "03/2024"},
        {"05/03/2024", 0, "01/03/2024", "31/03/2024", "03/2024"},
        {"05/03/2024", 25, "01/03/2024", "31/03/2024", "03/2024"},
        {"01/01/2024", 24, "01/12/2023", "31/12/2023", "12/2023"},
    };
    for (const Caso& c : casos) {
        dmGeral->DataSessao = D(c.sessao);
        TFuncaoGeral::PeriodoMesAtual(edtInicial, edtFinal, c.dias);
        EXPECT_EQ(edtInicial->text(), QString::fromLatin1(c.ini)) << c.sessao << " " << c.dias;
        EXPECT_EQ(edtFinal->text(), QString::fromLatin1(c.fim)) << c.sessao << " " << c.dias;
        TFuncaoGeral::CompetenciaAtual(edtCompetencia, c.dias);
        EXPECT_EQ(edtCompetencia->text(), QString::fromLatin1(c.competencia)) << c.sessao << " " << c.dias;
    }
}

TEST_F(DatasTest, CompetenceSteps)
{
    edtCompetencia->setText(QStringLiteral("12/2023"));
    TFuncaoGeral::MudaCompetencia(edtCompetencia, true);
    EXPECT_EQ(edtCompetencia->text(), S("01/2024"));
    TFuncaoGeral::MudaCompetencia(edtCompetencia, false);
    TFuncaoGeral::MudaCompetencia(edtCompetencia, false);
    EXPECT_EQ(edtCompetencia->text(), S("11/2023"));

    // Empty: first the current competence (10 days rule), then the step.
    dmGeral->DataSessao = D("05/03/2024");
    edtCompetencia->clear();
    // Session day 5 is below 10, so the empty edit first becomes 02/2024; the step forward then
    // gives 03/2024, not 04/2024.
    TFuncaoGeral::MudaCompetencia(edtCompetencia, true);
    EXPECT_EQ(edtCompetencia->text(), S("03/2024"));

    // quantidade includes the starting month, so the move is one less: 12/2023 with 2 gives
    // 01/2024, and 03/2024 with 25 backwards goes 24 months to 03/2022. Both 1 and 0 leave the
    // competence as it is, and a blank one is returned unchanged.
    struct Caso { const char* competencia; int quantidade; bool avanca; const char* resultado; };
    const Caso casos[] = {
        {"12/2023", 2, true, "01/2024"}, {"12/2023", 3, false, "10/2023"}, {"01/2024", 13, true, "01/2025"},
        {"03/2024", 25, false, "03/2022"}, {"05/2024", 1, true, "05/2024"}, {"05/2024", 0, false, "05/2024"},
        {"  /    ", 5, true, "  /    "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoGeral::SomaCompetencia(QString::fromLatin1(c.competencia), c.quantidade, c.avanca),
                  QString::fromLatin1(c.resultado))
            << c.competencia << " " << c.quantidade;
    EXPECT_THROW(TFuncaoGeral::SomaCompetencia(QStringLiteral("13/2024"), 2, true), EConvertError);
}

TEST_F(DatasTest, PeriodOfACompetenceAndReportTitle)
{
    // The strings start with a dummy value so that the checks prove both outputs are written,
    // including the blank competence, which must clear them rather than leave the previous period
    // in place.
    QString ini = QStringLiteral("x"), fim = QStringLiteral("x");
    edtCompetencia->setText(QStringLiteral("02/2024"));
    TFuncaoGeral::PeriodoCompetencia(edtCompetencia, ini, fim);
    EXPECT_EQ(ini, S("01/02/2024"));
    EXPECT_EQ(fim, S("29/02/2024"));
    edtCompetencia->clear();
    TFuncaoGeral::PeriodoCompetencia(edtCompetencia, ini, fim);
    EXPECT_TRUE(ini.isEmpty() && fim.isEmpty());

    QLabel rotulo;
    edtInicial->setText(QStringLiteral("01/03/2024"));
    edtFinal->setText(QStringLiteral("31/03/2024"));
    TFuncaoGeral::TituloPeriodo(&rotulo, QStringLiteral("Atendimentos"), edtInicial, edtFinal);
    EXPECT_EQ(rotulo.text(), S("Atendimentos - 01/03/2024 a 31/03/2024"));
}

TEST_F(DatasTest, NamesOfMonthsAndWeekdays)
{
    EXPECT_EQ(TFuncaoGeral::NomeMes(3), S("Março"));
    EXPECT_EQ(TFuncaoGeral::NomeMes(12), S("Dezembro"));
    // Numbers outside 1 to 12 give an empty name, with no exception.
    EXPECT_TRUE(TFuncaoGeral::NomeMes(0).isEmpty());
    EXPECT_TRUE(TFuncaoGeral::NomeMes(13).isEmpty());
    EXPECT_EQ(TFuncaoGeral::CompetenciaExtenso(QStringLiteral("03/2024")), S("Março/2024"));
    EXPECT_EQ(TFuncaoGeral::CompetenciaAnoMes(QStringLiteral("03/2024")), S("202403"));

    // curto cuts the name to three letters and wins over feira, so 04/03/2024 with both set is
    // "Seg". feira adds "-Feira" only to working days: Sunday remains "Domingo".
    struct Caso { const char* data; bool feira; bool curto; const char* nome; };
    const Caso casos[] = {
        {"04/03/2024", true, true, "Seg"},     {"04/03/2024", true, false, "Segunda-Feira"},
        {"04/03/2024", false, false, "Segunda"}, {"03/03/2024", true, false, "Domingo"},
        {"09/03/2024", true, true, "Sáb"},     {"06/03/2024", true, false, "Quarta-Feira"},
        {"05/03/2024", false, true, "Ter"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TFuncaoGeral::DiaSemana(D(c.data), c.feira, c.curto), S(c.nome)) << c.data;
    EXPECT_TRUE(TFuncaoGeral::DiaSemana(QDate(), true, true).isEmpty());
    EXPECT_TRUE(TFuncaoGeral::FimDeSemana(D("09/03/2024")));
    EXPECT_TRUE(TFuncaoGeral::FimDeSemana(D("10/03/2024")));
    EXPECT_FALSE(TFuncaoGeral::FimDeSemana(D("08/03/2024")));
}

TEST_F(DatasTest, NextMonthAndDateBuilding)
{
    // The day is capped at the length of the next month, and February is capped at 28 even in leap
    // year 2024: 29/01/2024 gives 28/02/2024. The day is not restored to the month end afterwards,
    // so 28/02 gives 28/03.
    struct Caso { const char* de; const char* para; };
    const Caso casos[] = {
        {"31/01/2024", "28/02/2024"}, {"29/01/2024", "28/02/2024"}, {"31/03/2024", "30/04/2024"},
        {"15/12/2023", "15/01/2024"}, {"31/07/2024", "31/08/2024"}, {"31/08/2024", "30/09/2024"},
        {"28/02/2024", "28/03/2024"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TFuncaoGeral::MesSeguinte(D(c.de)), D(c.para)) << c.de;
    // An invalid date returns the session date itself, not the month after it.
    EXPECT_EQ(TFuncaoGeral::MesSeguinte(QDate()), D("15/03/2024"));

    // A day past the end of the month is lowered to its last day, here with leap years respected:
    // 29/02/2024 stays. Day 0 and months 0 or 13 are not adjusted and throw.
    EXPECT_EQ(TFuncaoGeral::CodificaData(2023, 2, 30), D("28/02/2023"));
    EXPECT_EQ(TFuncaoGeral::CodificaData(2024, 2, 29), D("29/02/2024"));
    EXPECT_EQ(TFuncaoGeral::CodificaData(2023, 2, 29), D("28/02/2023"));
    EXPECT_EQ(TFuncaoGeral::CodificaData(2024, 4, 31), D("30/04/2024"));
    EXPECT_THROW(TFuncaoGeral::CodificaData(2023, 2, 0), EConvertError);
    EXPECT_THROW(TFuncaoGeral::CodificaData(2023, 13, 30), EConvertError);
    EXPECT_THROW(TFuncaoGeral::CodificaData(2023, 0, 1), EConvertError);
}

// Ages count completed years and months: the day before a birthday is
// still the younger age.
TEST_F(DatasTest, AgesCountCompletedYearsAndMonths)
{
    // Idade is measured against the computer's date, unlike IdadeEmMeses below, which uses the
    // session date; so these birth dates are derived from today instead of being fixed. A birth
    // date in the future gives 0.
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(TFuncaoGeral::Idade(hoje.addYears(-18)), 18);
    EXPECT_EQ(TFuncaoGeral::Idade(hoje.addYears(-18).addDays(1)), 17);
    EXPECT_EQ(TFuncaoGeral::Idade(hoje.addYears(-17).addMonths(-7)), 17);
    EXPECT_EQ(TFuncaoGeral::Idade(hoje), 0);
    EXPECT_EQ(TFuncaoGeral::Idade(hoje.addDays(10)), 0);

    // session date 15/03/2024
    struct Caso { const char* nascimento; int meses; };
    // A month counts once its day is reached: 15/02 gives 1 and 16/02 gives 0 on 15/03. For
    // 15/08/2006 it is 17 years and 7 months, 17 * 12 + 7 = 211.
    const Caso casos[] = {
        {"15/03/2024", 0},  {"16/02/2024", 0},  {"15/02/2024", 1},  {"15/08/2006", 211},
        {"16/03/2006", 215},   // one day before the 18th birthday
        {"15/03/2006", 216}, {"15/03/1964", 720}, {"31/01/2024", 1}, {"20/03/2024", 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(TFuncaoGeral::IdadeEmMeses(D(c.nascimento)), c.meses) << c.nascimento;
    // Integer division turns completed months into completed years: 215 / 12 = 17, the day before
    // the 18th birthday.
    EXPECT_EQ(TFuncaoGeral::IdadeEmMeses(D("16/03/2006")) / 12, 17);
}

TEST_F(DatasTest, AgeText)
{
    struct Caso { const char* nascimento; const char* referencia; const char* texto; };
    // Whole units are counted first and the rest in days: from 31/01/2023 one month ends on 28/02,
    // and 3 days lead to 03/03. Units of zero are left out, as in "24 anos, 1 dia". The same day
    // and month gives the birthday text, even at 0 years; 29/02/2020 on 28/02/2023 gives plain "3
    // anos". A birth after the reference shows both dates instead of an age.
    const Caso casos[] = {
        {"15/03/2024", "15/03/2024", "Completando 0 anos hoje"},
        {"15/03/2023", "15/03/2024", "Completando 1 anos hoje"},
        {"24/02/2024", "15/03/2024", "Recem Nascido com 20 dias"},
        {"14/03/2024", "15/03/2024", "Recem Nascido com 1 dia"},
        {"15/02/2024", "16/03/2024", "Recem Nascido com 30 dias"},
        {"15/01/2024", "15/03/2024", "Bebê com 2 meses"},
        {"01/01/2024", "15/03/2024", "Bebê com 2 meses, 14 dias"},
        {"31/01/2023", "03/03/2023", "Bebê com 1 mes, 3 dias"},
        // 61 days, one month and 30 days: not "2 meses, 1 dia"
        {"01/07/2023", "31/08/2023", "Bebê com 1 mes, 30 dias"},
        {"16/03/2023", "15/03/2024", "Bebê com 11 meses, 28 dias"},
        {"15/02/2023", "15/03/2024", "1 ano, 1 mes"},
        {"10/05/2010", "15/03/2024", "13 anos, 10 meses, 5 dias"},
        {"14/03/2000", "15/03/2024", "24 anos, 1 dia"},
        {"29/02/2020", "28/02/2023", "3 anos"},
        {"20/03/2024", "15/03/2024", "Hoje 15/03/2024 Data Nascto 20/03/2024"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoGeral::IdadeExtenso(D(c.nascimento), D(c.referencia)), S(c.texto)) << c.nascimento;

    // The first argument selects the unit, 1 days, 2 months, 3 years; the second is the quantity,
    // where only 1 takes the singular and 0 the plural.
    EXPECT_EQ(TFuncaoGeral::TextoUnidadeTempo(1, 1), S("1 dia"));
    EXPECT_EQ(TFuncaoGeral::TextoUnidadeTempo(1, 0), S("0 dias"));
    EXPECT_EQ(TFuncaoGeral::TextoUnidadeTempo(2, 1), S("1 mes"));
    EXPECT_EQ(TFuncaoGeral::TextoUnidadeTempo(2, 5), S("5 meses"));
    EXPECT_EQ(TFuncaoGeral::TextoUnidadeTempo(3, 1), S("1 ano"));
    EXPECT_EQ(TFuncaoGeral::TextoUnidadeTempo(3, 40), S("40 anos"));
}

TEST_F(DatasTest, BirthdayNearAndTheAgeEdit)
{
    // Both limits are inclusive around 15/03: with 7 and 3, birthdays from 08/03 to 18/03 are
    // near, while 07/03 and 19/03 are not. -1 closes that side altogether, so 10/03 is refused
    // with antes = -1.
    struct Caso { const char* nascimento; int antes; int depois; bool perto; };
    const Caso casos[] = {
        {"15/03/1980", 0, 0, true},   {"08/03/1980", 7, 3, true},  {"07/03/1980", 7, 3, false},
        {"18/03/1980", 7, 3, true},   {"19/03/1980", 7, 3, false}, {"10/03/1980", -1, 3, false},
        {"16/03/1980", 7, -1, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoGeral::AniversarioProximo(c.antes, c.depois, D(c.nascimento), D("15/03/2024")), c.perto)
            << c.nascimento;
    // The birthday is placed in the reference year, and 29/02 does not exist in 2023. MostraIdade
    // has to cope with this case, as checked further down.
    EXPECT_THROW(TFuncaoGeral::AniversarioProximo(7, 3, D("29/02/2020"), D("01/03/2023")), EConvertError);

    QLineEdit idade;
    // Read before the first call, because MostraIdade changes the palette and the normal colour
    // could no longer be taken from the edit.
    const QColor normal = QApplication::palette(&idade).color(QPalette::Text);
    TFuncaoGeral::MostraIdade(&idade, D("17/03/1980"), D("15/03/2024"));
    EXPECT_EQ(idade.text(), S("43 anos, 11 meses, 27 dias"));
    EXPECT_TRUE(idade.font().bold());
    EXPECT_EQ(idade.palette().color(QPalette::Text), QColor(Qt::red));

    // The same edit is used again to show that bold and red are undone when the birthday is far,
    // not merely left unset.
    TFuncaoGeral::MostraIdade(&idade, D("10/01/1980"), D("15/03/2024"));
    EXPECT_EQ(idade.text(), S("44 anos, 2 meses, 5 dias"));
    EXPECT_FALSE(idade.font().bold());
    EXPECT_EQ(idade.palette().color(QPalette::Text), normal);

    // 29 February in a year without it: the text, and the colour as it was.
    TFuncaoGeral::MostraIdade(&idade, D("08/03/1980"), D("15/03/2024"));
    // The previous call left the edit red, since 08/03 is within reach of 15/03. This call must
    // let no exception out and still write the age, while the red remains from before.
    TFuncaoGeral::MostraIdade(&idade, D("29/02/2020"), D("01/03/2023"));
    EXPECT_EQ(idade.text(), S("3 anos, 1 dia"));
    EXPECT_EQ(idade.palette().color(QPalette::Text), QColor(Qt::red));

    // No birth date: the edit is left alone.
    TFuncaoGeral::MostraIdade(&idade, QDate(), D("15/03/2024"));
    EXPECT_EQ(idade.text(), S("3 anos, 1 dia"));
}

} // namespace
