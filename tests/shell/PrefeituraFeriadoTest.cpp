/*
 * Drives the holiday window and the municipality window through their own fields and handlers,
 * then checks what the user is told and what reaches the database. The fixture stores one
 * municipality and one city before the modules start, since the municipality tests load, edit and
 * save that single row. Holiday tests enter data through adiciona() and read the outcome from the
 * dialogs, from FERIADOS by SQL and from the grid through lista(). The lookups in TFuncaoLocal are
 * asked about the same rows, so form and lookups must agree on what a fixed and a movable holiday
 * mean.
 */
#include "TestDb.h"
#include "Digita.h"
#include "FalhaComando.h"

#include "Abort.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UPrefeitura.h"
#include "U_feriado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

class PrefeituraFeriadoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
        db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (4205, 'VALE VERDE')"));
        // A fatal failure here makes the framework skip the test body, so no test runs on
        // half-started modules; the user code is set only after the start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }
    // Types one holiday and clicks the add button.
    void adiciona(Tfrm_feriado& f, const QString& descricao, bool fixo, const QString& data)
    {
        (fixo ? f.rbFixo : f.rbMovel)->setChecked(true);
        // setChecked() does not emit clicked(), so the handler of the type choice is called by
        // hand, and before the date is entered for that type.
        f.rgTipoClick();
        f.edtDescricao->setText(descricao);
        f.medtData->setText(data);
        f.btnMaisClick();
    }
    // Counts the stored rows, listed or not, which is how a holiday of another year is still seen.
    int feriados() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM FERIADOS")).toInt(); }
    // Joins the first two grid columns of each row, date and description, as in "21/04/2025
    // Tiradentes". Both cells must hold an item, because item() returns null for an unset cell.
    QStringList lista(Tfrm_feriado& f)
    {
        QStringList r;
        for (int i = 0; i < f.sgFeriados->rowCount(); ++i)
            r << f.sgFeriados->item(i, 0)->text() + QStringLiteral(" ") + f.sgFeriados->item(i, 1)->text();
        return r;
    }
};

TEST_F(PrefeituraFeriadoTest, FixedChristmasIsAHolidayInEveryYear)
{
    Tfrm_feriado f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    adiciona(f, QStringLiteral("Natal"), true, QStringLiteral("25/12"));
    const auto linha = db.select(QStringLiteral("SELECT DIA, MES, ANO, FERIADO_FIXO, DESCRICAO FROM FERIADOS"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toInt(), 25);
    EXPECT_EQ(linha[0][1].toInt(), 12);
    // A fixed holiday is stored without a year; the null is what separates it from a movable one
    // that falls in a single year.
    EXPECT_TRUE(linha[0][2].isNull());
    EXPECT_EQ(linha[0][3].toInt(), 1);
    // The years mix leap years (2000, 2024) with common ones (2023, and 2100, which is divisible
    // by 100 but not by 400). The day before serves as the counter-check in each.
    for (int ano : {1999, 2000, 2023, 2024, 2025, 2030, 2100}) {
        EXPECT_TRUE(TFuncaoLocal::EhFeriado(QDate(ano, 12, 25))) << ano;
        EXPECT_EQ(TFuncaoLocal::DescricaoFeriado(QDate(ano, 12, 25)), QStringLiteral("Natal")) << ano;
        EXPECT_FALSE(TFuncaoLocal::EhFeriado(QDate(ano, 12, 24))) << ano;
    }
    // The grid shows a fixed holiday with the year of the session date, so the expected text takes
    // the year from there and not from the computer's clock.
    const int ano = TFuncaoGeral::DataSessao().year();
    EXPECT_EQ(lista(f), QStringList{QStringLiteral("25/12/%1 Natal").arg(ano)});
    EXPECT_TRUE(f.edtDescricao->text().isEmpty());
}

TEST_F(PrefeituraFeriadoTest, ImpossibleOrEmptyDatesAreRefusedAndNothingIsStored)
{
    struct Caso {
        const char* descricao;
        bool fixo;
        const char* data;
        const char* mensagem;
    };
    // Fixed dates are day and month, movable ones day, month and year. 2025 is a common year, so
    // its 29/02 is refused, and a year left as four blanks counts as an invalid date, not as an
    // empty one.
    const Caso casos[] = {
        {"Bissexto", true, "29/02", "Data Inválida!"},   // never a fixed holiday: missing in common years
        {"Abril", true, "31/04", "Data Inválida!"},
        {"Mes", true, "10/13", "Data Inválida!"},
        {"Movel", false, "29/02/2025", "Data Inválida!"},
        {"Movel", false, "12/03/    ", "Data Inválida!"},
        {"", true, "01/01", "Campo Descrição Vazio!"},
        {"Sem data", true, "", "Campo Data Vazio!"},
        {"Sem data", false, "", "Campo Data Vazio!"},
    };
    Tfrm_feriado f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    for (const Caso& c : casos) {
        // Without this, the message of the previous case could satisfy the check of a case that
        // shows none.
        dialogs->clear();
        adiciona(f, QString::fromUtf8(c.descricao), c.fixo, QString::fromLatin1(c.data));
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.descricao << " " << c.data;
    }
    EXPECT_EQ(feriados(), 0);
    // A movable 29/02 of a leap year is a real day.
    dialogs->clear();
    adiciona(f, QStringLiteral("Carnaval"), false, QStringLiteral("29/02/2028"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(feriados(), 1);
}

TEST_F(PrefeituraFeriadoTest, DuplicatesAndOtherYears)
{
    const int ano = TFuncaoGeral::DataSessao().year();
    Tfrm_feriado f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    adiciona(f, QStringLiteral("Tiradentes"), true, QStringLiteral("21/04"));
    adiciona(f, QStringLiteral("Tiradentes"), true, QStringLiteral("21/04"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Feriado Ja Cadastrado!"));
    dialogs->clear();
    adiciona(f, QStringLiteral("Corpus"), false, QStringLiteral("04/06/%1").arg(ano));
    adiciona(f, QStringLiteral("Corpus seguinte"), false, QStringLiteral("04/06/%1").arg(ano + 1));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // Four additions leave three rows: the second Tiradentes was refused, while Corpus is accepted
    // twice because the years differ.
    EXPECT_EQ(feriados(), 3);
    // The movable holiday of next year is stored but not listed.
    EXPECT_EQ(lista(f), (QStringList{QStringLiteral("21/04/%1 Tiradentes").arg(ano),
                                     QStringLiteral("04/06/%1 Corpus").arg(ano)}));
    // A movable holiday matches its own year only: stored for next year, it is found there and not
    // one year later.
    EXPECT_TRUE(TFuncaoLocal::EhFeriado(QDate(ano + 1, 6, 4)));
    EXPECT_FALSE(TFuncaoLocal::EhFeriado(QDate(ano + 2, 6, 4)));
    // Removing the selected row.
    f.sgFeriados->selectRow(0);
    // The answer is queued before the click because the confirmation is asked inside the handler.
    // Row 0 is Tiradentes, as the list checked above shows.
    dialogs->answer(mbYes);
    f.btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excluído com Sucesso!"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM FERIADOS WHERE DESCRICAO = 'Tiradentes'")).toInt(), 0);
    EXPECT_EQ(f.sgFeriados->rowCount(), 1);
}

TEST_F(PrefeituraFeriadoTest, ARefusedHolidayIsToldInTheSystemsWordsAndNothingIsStored)
{
    // The constraint makes the database itself refuse an otherwise valid holiday, so the failure
    // comes from the insert and not from the checks of the form.
    db.execute(QStringLiteral("ALTER TABLE FERIADOS ADD CONSTRAINT CHK_FERIADOS_TESTE CHECK (DESCRICAO <> 'Recusado')"));
    Tfrm_feriado f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    EXPECT_THROW(adiciona(f, QStringLiteral("Recusado"), true, QStringLiteral("21/04")), EAbort);
    // Exactly one message: the EAbort that leaves the handler must not bring a second one.
    ASSERT_EQ(dialogs->shown.size(), 1);
    EsperaFalhaDeComando(dialogs->lastText(), QStringLiteral("Um valor informado não é aceito pelo banco de dados."),
                         {QStringLiteral("insert into feriados (cod, descricao,dia, mes, ano, feriado_fixo)"),
                          QStringLiteral("CHK_FERIADOS_TESTE")});
    EXPECT_EQ(feriados(), 0);
}

// 29/02 without a year does not exist in 2023 or 2025, so code that builds a date from the stored
// day and month meets an impossible one there.
TEST_F(PrefeituraFeriadoTest, StoredFixedLeapDayBreaksNeitherListNorChecks)
{
    // A row kept from earlier data.
    db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (1, 'Antigo', 29, 2, NULL, 1)"));
    db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (2, 'Natal', 25, 12, NULL, 1)"));
    for (int ano : {2023, 2024, 2025})
        EXPECT_TRUE(TFuncaoLocal::EhFeriado(QDate(ano, 12, 25))) << ano;
    EXPECT_TRUE(TFuncaoLocal::EhFeriado(QDate(2028, 2, 29)));
    Tfrm_feriado f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // Only Natal is certain to be listed in any session year, so the check asks for at least one
    // row and not for two.
    EXPECT_GE(f.sgFeriados->rowCount(), 1);
}

TEST_F(PrefeituraFeriadoTest, MunicipalityCityTaxNumberAndSave)
{
    TfrmPrefeitura f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("PREFEITURA DE VALE VERDE"));
    // City code: known, unknown, empty.
    f.cdsPrincipal->Edit();
    f.cdsPrincipal->SetValue(QStringLiteral("CIDADE"), 4205);
    // The exit handler is called directly, because changing the value by code does not move the
    // focus out of the field.
    f.dbedtCodCidadeExit();
    EXPECT_EQ(f.dbedtNomeCidade->text(), QStringLiteral("VALE VERDE"));
    f.dbedtCodCidade->setText(QStringLiteral("999"));
    f.dbedtCodCidadeExit();
    EXPECT_TRUE(f.dbedtNomeCidade->text().isEmpty());
    f.dbedtCodCidade->setText(QString());
    f.dbedtCodCidadeExit();
    EXPECT_TRUE(f.dbedtNomeCidade->text().isEmpty());
    // Tax number: blank is not checked, a wrong one is reported.
    f.dbedtCNPJExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The last check digit decides. For 112223330001 the first weighted sum is 102, remainder 3 by
    // 11, giving 8; the second is 120, remainder 10, giving 1. So the ending 81 is right and 80 is
    // wrong.
    f.dbedtCNPJ->setText(QStringLiteral("11222333000180"));
    // setText() emits textChanged() but not textEdited(), so the signal of a user's typing is sent
    // by hand.
    Q_EMIT f.dbedtCNPJ->textEdited(f.dbedtCNPJ->text());
    f.dbedtCNPJExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("CNPJ inválido"));
    dialogs->clear();
    f.dbedtCNPJ->setText(QStringLiteral("11222333000181"));
    Q_EMIT f.dbedtCNPJ->textEdited(f.dbedtCNPJ->text());
    f.dbedtCNPJExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The city code was left empty by the steps above and is set again, so that the save has a
    // known city to store.
    f.cdsPrincipal->SetValue(QStringLiteral("CIDADE"), 4205);
    f.cdsPrincipal->SetValue(QStringLiteral("DIRETOR2"), QStringLiteral("Dra. Ana"));
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    const auto linha = db.select(QStringLiteral("SELECT CNPJ, CIDADE, DIRETOR2 FROM PREFEITURA"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(linha[0][1].toInt(), 4205);
    EXPECT_EQ(linha[0][2].toString(), QStringLiteral("Dra. Ana"));
}

TEST_F(PrefeituraFeriadoTest, MunicipalityTextsTakeLettersCodesTakeDigitsAndTheCEPEightDigits)
{
    TfrmPrefeitura f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    QApplication::setActiveWindow(&f);
    // Each field entered and typed key by key, as the clerk does.
    auto digita = [](QLineEdit* e, const QString& texto) {
        // The focus change is processed before the text is selected, so whatever the field does on
        // entry is over and the typing replaces the whole content.
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        e->selectAll();
        Digita(e, texto);
    };
    struct Caso {
        QLineEdit* edit;
        const char* digitado;
        const char* mostrado;
    };
    const Caso casos[] = {
        {f.dbedtNome, "Prefeitura Municipal de São José 2", "Prefeitura Municipal de São José 2"},
        {f.dbedtEndereco, "RUA DAS ACACIAS, 100 - CENTRO", "RUA DAS ACACIAS, 100 - CENTRO"},
        {f.dbedtSecret, "Dr. João Araújo", "Dr. João Araújo"},
        {f.dbedtDiretor1, "Ana Çelik", "Ana Çelik"},
        {f.dbedtDiretor2, "Dra. Ana Conceição", "Dra. Ana Conceição"},
        {f.dbedtUF, "SC", "SC"},
        // The city code and the tax number take digits alone.
        {f.dbedtCodCidade, "42a0b5", "4205"},
        {f.dbedtCNPJ, "11x222y333z000181", "11.222.333/0001-81"},
        // The CEP stops at its eighth digit.
        {f.dbedtCEP, "880104009", "88.010-400"},
    };
    for (const Caso& c : casos) {
        digita(c.edit, QString::fromUtf8(c.digitado));
        EXPECT_EQ(c.edit->text().toStdString(), c.mostrado) << c.edit->objectName().toStdString();
    }
    // The CEP is the last field typed and no other case takes the focus from it, so Tab leaves it
    // before the save.
    QTest::keyClick(f.dbedtCEP, Qt::Key_Tab);
    EXPECT_EQ(f.dbedtNomeCidade->text(), QStringLiteral("VALE VERDE"));
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    const auto linha = db.select(QStringLiteral("SELECT NOME, ENDERECO, SECRET, DIRETOR1, DIRETOR2, UF, CIDADE, CNPJ, CEP "
                                                "FROM PREFEITURA"));
    ASSERT_EQ(linha.size(), 1);
    // Same order as the columns of the SELECT. The CNPJ and the CEP are stored as bare digits:
    // 88.010-400 on the screen is 88010400 in the row.
    const char* gravado[] = {"Prefeitura Municipal de São José 2", "RUA DAS ACACIAS, 100 - CENTRO", "Dr. João Araújo",
                             "Ana Çelik", "Dra. Ana Conceição", "SC", "4205", "11222333000181", "88010400"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(linha[0][i].toString().toStdString(), gravado[i]) << i;
}
