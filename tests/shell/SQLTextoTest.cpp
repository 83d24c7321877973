// SQL text pieces: dates, periods, values, code lists and record statements.
#include "TestDb.h"

#include "Abort.h"
#include "DataSet.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Extends the database fixture with a TdmGeral whose session date is fixed. The tests compare the
// SQL text built by TFuncaoGeral and TFuncaoLocal, and many also run it on db, because a condition
// can look right and still select the wrong rows. Refusals go through one helper that expects both
// a message and an EAbort.
class SQLTextoTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base comes first and is torn down last, so the TdmGeral lives entirely within the
        // base fixture's set-up.
        DbTest::SetUp();
        geral = new TdmGeral;
        // The period functions are not handed this date, yet their results depend on it; a fixed
        // day keeps the expected texts the same on any run.
        geral->DataSessao = QDate(2024, 12, 25);
    }
    void TearDown() override
    {
        delete geral;
        DbTest::TearDown();
    }

    // The text is refused: a message and a silent abort.
    void recusado(const std::function<void()>& chamada, const QString& inicioMensagem)
    {
        // Without this, a message left by an earlier refusal could satisfy the check below.
        dialogs->clear();
        EXPECT_THROW(chamada(), EAbort);
        // Only the beginning is compared, so a caller may pass just the part of the message it
        // cares about.
        EXPECT_TRUE(dialogs->lastText().startsWith(inicioMensagem)) << dialogs->lastText().toStdString();
    }

    // The condition goes directly after WHERE, so it must not be empty or begin with "and".
    // Callers holding a piece that starts with " and" put "0=0" in front of it.
    int conta(const QString& condicao)
    {
        return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM FERIADOS WHERE ") + condicao).toInt();
    }

    // Owned by the fixture: created in SetUp and deleted in TearDown.
    TdmGeral* geral = nullptr;
};

QStringList lista(std::initializer_list<const char*> itens)
{
    // The literals hold accented names such as "Terça", so they are decoded as UTF-8.
    QStringList l;
    for (const char* i : itens) l << QString::fromUtf8(i);
    return l;
}

} // namespace

TEST_F(SQLTextoTest, DateLiteralsAndPeriods)
{
    // The slashes become dots because Firebird reads a dotted date as day.month.year, but a
    // slashed one as month/day/year.
    EXPECT_EQ(TFuncaoGeral::DataSQL(QStringLiteral("25/12/2024")), QStringLiteral("Cast('25.12.2024' as date)"));
    EXPECT_EQ(TFuncaoGeral::DataSQL(QString()), QStringLiteral("Cast(null as date)"));
    EXPECT_EQ(TFuncaoGeral::DataSQLValor(QDate(2024, 3, 1)), QStringLiteral("Cast('01.03.2024' as date)"));
    // RDB$DATABASE has exactly one row, which makes it the usual source for evaluating a single
    // expression.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ") + TFuncaoGeral::DataSQL(QStringLiteral("25/12/2024")) + QStringLiteral(" FROM RDB$DATABASE")).toDate(),
              QDate(2024, 12, 25));
    // The empty mask is not empty here: the database rejects the literal.
    EXPECT_THROW(db.selectValue(QStringLiteral("SELECT ") + TFuncaoGeral::DataSQL(QStringLiteral("  /  /    ")) + QStringLiteral(" FROM RDB$DATABASE")),
                 DbError);
    // A typed quote stays inside the literal.
    EXPECT_EQ(TFuncaoGeral::DataSQL(QStringLiteral("1/1/2024') or ('1")), QStringLiteral("Cast('1.1.2024'') or (''1' as date)"));

    // Counted back from the session date: 25 December less 30 days is 25 November.
    EXPECT_EQ(TFuncaoGeral::FiltroDiasAtras(QStringLiteral("a.data >="), 30), QStringLiteral(" a.data >= Cast('25.11.2024' as date)"));

    // For a period, an empty text, the blank mask and "00/00/0000" each count as no date. With
    // neither date the session day is used, with one the period is open on the other side, and
    // with both it becomes BETWEEN.
    const struct {
        const char* inicial;
        const char* final_;
        const char* esperado;
    } periodos[] = {
        {"", "", "DATA = Cast('25.12.2024' as date)"},
        {"  /  /    ", "00/00/0000", "DATA = Cast('25.12.2024' as date)"},
        {"", "10/01/2025", "DATA <= Cast('10.01.2025' as date)"},
        {"01/12/2024", "  /  /    ", "DATA >= Cast('01.12.2024' as date)"},
        {"01/12/2024", "10/01/2025", "DATA between Cast('01.12.2024' as date) and Cast('10.01.2025' as date)"},
    };
    for (const auto& p : periodos)
        EXPECT_EQ(TFuncaoGeral::FiltroPeriodo(QStringLiteral("DATA"), QString::fromUtf8(p.inicial), QString::fromUtf8(p.final_)),
                  QString::fromUtf8(p.esperado));
    // A field name goes into the statement bare, where doubling quotes cannot protect it, so
    // anything that is not a plain name is refused.
    recusado([] { TFuncaoGeral::FiltroPeriodo(QStringLiteral("DATA or 1=1 or DATA"), QString(), QString()); },
             QStringLiteral("Nome de tabela ou campo inválido no comando SQL"));
    // This argument holds a field and its operator together; the operator is accepted, but extra
    // terms in front of the field are not.
    recusado([] { TFuncaoGeral::FiltroDiasAtras(QStringLiteral("1=1 or a.data >="), 3); },
             QStringLiteral("Nome de tabela ou campo inválido no comando SQL"));
}

TEST_F(SQLTextoTest, WeekdayColumnNamesEveryDay)
{
    // The piece begins and ends with a space, so it can stand directly between SELECT and FROM, as
    // the query below does.
    const QString sql = TFuncaoGeral::SQLDiaSemana(QStringLiteral("d"));
    EXPECT_TRUE(sql.startsWith(QStringLiteral(" CASE EXTRACT(WEEKDAY FROM d) WHEN 0 THEN 'Domingo' WHEN 1 THEN 'Segunda'")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" WHEN 6 THEN 'Sábado' Else 'Inválido' END DiaSem ")));
    const QStringList esperado = lista({"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"});
    for (int i = 0; i < 7; ++i) {
        const QDate dia = QDate(2024, 12, 22).addDays(i);   // a Sunday
        // The inner select turns the parameter into a column named d, the name the CASE refers to.
        // Running all seven days proves that the names line up with Firebird's numbering, which
        // starts at 0 for Sunday.
        const auto linhas = db.select(QStringLiteral("SELECT") + sql + QStringLiteral("FROM (SELECT CAST(? AS DATE) d FROM RDB$DATABASE)"), {dia});
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0][0].toString(), esperado[i]);
    }
}

TEST_F(SQLTextoTest, ValuePieces)
{
    // An empty text gives null even where quotes are asked for, and so does a pair of quotes with
    // nothing inside. A quoted value has its inner quotes doubled; an unquoted one must be a
    // number, since nothing would enclose it in the statement.
    const struct {
        const char* texto;
        bool aspas;
        const char* esperado;
    } valores[] = {{"", true, "null"}, {"''", true, "null"}, {"", false, "null"},
                   {"D'Ávila", true, "'D''Ávila'"}, {"12.5", false, "12.5"}, {"-3", false, "-3"}};
    for (const auto& v : valores)
        EXPECT_EQ(TFuncaoGeral::ValorOuNull(QString::fromUtf8(v.texto), v.aspas), QString::fromUtf8(v.esperado)) << v.texto;
    recusado([] { TFuncaoGeral::ValorOuNull(QStringLiteral("1; delete from usuarios"), false); },
             QStringLiteral("O valor [1; delete from usuarios] não é um número válido."));

    // A decimal comma would split the number into two values inside a statement, so it becomes a
    // point.
    EXPECT_EQ(TFuncaoGeral::VirgulaPorPonto(QStringLiteral("1,5")), QStringLiteral("1.5"));
    EXPECT_EQ(TFuncaoGeral::VirgulaPorPonto(QStringLiteral("-12")), QStringLiteral("-12"));
    // The order of choice is the value, then the given default, then -1 when both are empty.
    EXPECT_EQ(TFuncaoGeral::ValorPadrao(QString(), QString()), QStringLiteral("-1"));
    EXPECT_EQ(TFuncaoGeral::ValorPadrao(QString(), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(TFuncaoGeral::ValorPadrao(QStringLiteral("5"), QStringLiteral("0")), QStringLiteral("5"));
    // Typed text stands in SQL: anything but a number is refused.
    recusado([] { TFuncaoGeral::VirgulaPorPonto(QStringLiteral("1,5) or (1=1")); },
             QStringLiteral("O valor [1,5) or (1=1] não é um número válido."));
    recusado([] { TFuncaoGeral::ValorPadrao(QStringLiteral("5 or 1=1"), QString()); },
             QStringLiteral("O valor [5 or 1=1] não é um código numérico válido."));
}

TEST_F(SQLTextoTest, FieldLiteralsByType)
{
    TClientDataSet ds(nullptr, QStringLiteral("cds"));
    // One row describes both a field and its value, so field i of the dataset belongs to casos[i].
    // Null wins over the type, numeric and double values are quoted while integers are not, and
    // the big integer is beyond 32 bits. The binary case passes its length, as a zero byte would
    // otherwise end the data.
    const struct {
        DbType tipo;
        QVariant valor;
        const char* esperado;
    } casos[] = {
        {DbType::Numeric, 12.5, "'12.5'"},
        {DbType::Double, 0.1, "'0.1'"},
        {DbType::Integer, QVariant(), "NULL"},
        {DbType::Integer, 42, "42"},
        {DbType::BigInt, Q_INT64_C(5000000000), "5000000000"},
        {DbType::Varchar, QStringLiteral("D'Ávila"), "'D''Ávila'"},
        {DbType::Char, QStringLiteral("S"), "'S'"},
        {DbType::TextBlob, QStringLiteral("linha"), "'linha'"},
        {DbType::Date, QDate(2024, 12, 25), "'25.12.2024'"},
        {DbType::Timestamp, QDateTime(QDate(2024, 12, 25), QTime(13, 45, 10)), "'25.12.2024 13:45:10'"},
        {DbType::Time, QTime(8, 5, 0), "'08:05:00'"},
        {DbType::Boolean, true, "TRUE"},
        {DbType::BinaryBlob, QByteArray("\x41\xFF\x00", 3), "x'41FF00'"},
    };
    // The name uses the count before the field is added, which gives F0, F1 and so on without
    // duplicates.
    for (const auto& c : casos) ds.AddField(QStringLiteral("F%1").arg(ds.FieldCount()), c.tipo, 20);
    ds.CreateDataSet();
    ds.Append();
    // Values can be set only while the record is being inserted, that is between Append and Post.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields()[size_t(i)]->SetValue(casos[i].valor);
    ds.Post();
    for (int i = 0; i < ds.FieldCount(); ++i)
        EXPECT_EQ(TFuncaoGeral::ValorSQL(ds.Fields()[size_t(i)].get()), QString::fromUtf8(casos[i].esperado)) << i;
}

TEST_F(SQLTextoTest, SplittingAndExpandingCodeLists)
{
    // Blanks, parentheses and empty items disappear. With expansion "3-5" becomes 3, 4 and 5,
    // without it the range stays one item, and a descending range such as "5-3" yields nothing
    // instead of a refusal.
    const struct {
        const char* lista;
        bool expande;
        QStringList esperado;
    } casos[] = {
        {"1,3-5", true, lista({"1", "3", "4", "5"})},
        {"5-3", true, {}},
        {" (1), ( 2 ) ,,7 ", true, lista({"1", "2", "7"})},
        {"1, 3-5", false, lista({"1", "3-5"})},
        {",", false, {}},
        {"", false, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFuncaoGeral::SeparaLista(QString::fromUtf8(c.lista), QStringLiteral(","), c.expande), c.esperado) << c.lista;
    // The separator is a parameter, and without expansion the items need not be numbers.
    EXPECT_EQ(TFuncaoGeral::SeparaLista(QStringLiteral("a;b ;c"), QStringLiteral(";"), false), lista({"a", "b", "c"}));

    recusado([] { TFuncaoGeral::SeparaLista(QStringLiteral("1,a-3"), QStringLiteral(","), true); },
             QStringLiteral("Código inválido na lista: [a-3]."));
    recusado([] { TFuncaoGeral::SeparaLista(QStringLiteral("1,2 or 1=1"), QStringLiteral(","), true); },
             QStringLiteral("Código inválido na lista: [2 or 1=1]."));
    // Expanding creates one entry per code, so a range this wide is refused before it can fill the
    // memory.
    recusado([] { TFuncaoGeral::SeparaLista(QStringLiteral("1-999999999"), QStringLiteral(","), true); },
             QStringLiteral("A faixa [1-999999999] tem códigos demais"));

    EXPECT_TRUE(TFuncaoGeral::EstaNaLista(QStringLiteral("4"), QStringLiteral("1,3-5")));
    // The code is compared as written: "04" does not match the 4 inside 3-5.
    EXPECT_FALSE(TFuncaoGeral::EstaNaLista(QStringLiteral("04"), QStringLiteral("1,3-5")));
    EXPECT_FALSE(TFuncaoGeral::EstaNaLista(QStringLiteral("2"), QStringLiteral("1,3-5")));
    EXPECT_TRUE(TFuncaoGeral::EstaNaLista(QStringLiteral("1"), QStringLiteral("(1),3-5")));
    // The same range that is refused for expansion is accepted here, so membership does not depend
    // on the expansion limit.
    EXPECT_TRUE(TFuncaoGeral::EstaNaLista(QStringLiteral("150000"), QStringLiteral("1-999999999")));
    // An empty code is not a member of an empty list.
    EXPECT_FALSE(TFuncaoGeral::EstaNaLista(QString(), QString()));
}

TEST_F(SQLTextoTest, ListConditionsSelectTheTypedCodes)
{
    // Codes 1 to 8 give each condition below a known number of rows to hit.
    for (int c = 1; c <= 8; ++c) db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO) VALUES (?, ?)"), {c, QStringLiteral("F%1").arg(c)});
    // Gives one row a description with an apostrophe, so the quoted list further down has to find
    // it through the doubled quote.
    db.execute(QStringLiteral("UPDATE FERIADOS SET DESCRICAO = 'D''Ávila' WHERE COD = 8"));

    EXPECT_EQ(TFuncaoGeral::FiltroLista(QStringLiteral("COD"), QStringLiteral("1, 3-5"), false), QStringLiteral("COD = 1 OR COD BETWEEN 3 AND 5 "));
    // The single code 1 and the range 3 to 5 select four rows.
    EXPECT_EQ(conta(TFuncaoGeral::FiltroLista(QStringLiteral("COD"), QStringLiteral("1, 3-5"), false)), 4);
    // A field name qualified by its table is allowed, and the parentheses and empty items around
    // the 7 are ignored.
    EXPECT_EQ(conta(TFuncaoGeral::FiltroLista(QStringLiteral("FERIADOS.COD"), QStringLiteral("(7),,"), false)), 1);
    EXPECT_EQ(TFuncaoGeral::FiltroLista(QStringLiteral("DESCRICAO"), QStringLiteral("D'Ávila, F2"), true),
              QStringLiteral("DESCRICAO = 'D''Ávila' OR DESCRICAO = 'F2' "));
    EXPECT_EQ(conta(TFuncaoGeral::FiltroLista(QStringLiteral("DESCRICAO"), QStringLiteral("D'Ávila, F2"), true)), 2);
    // A list without codes gives an empty text, not a condition that is true for everything. The
    // caller has to leave out its WHERE or AND in that case.
    EXPECT_EQ(TFuncaoGeral::FiltroLista(QStringLiteral("COD"), QStringLiteral("  "), false), QString());
    EXPECT_EQ(TFuncaoGeral::FiltroLista(QStringLiteral("COD"), QStringLiteral(","), false), QString());

    // Anything but whole numbers in an unquoted list is refused.
    for (const char* ruim : {"1) or (1=1", "1, 2-x", "1-2-3", "-1", "1.5", "0x1F"}) {
        recusado([&] { TFuncaoGeral::FiltroLista(QStringLiteral("COD"), QString::fromUtf8(ruim), false); },
                 QStringLiteral("Código inválido na lista: ["));
    }
    // Reads the message left by the last case of the loop; its ending tells the user which forms
    // are accepted.
    EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("Informe códigos numéricos separados por vírgula ou faixas como 3-6.")));
    recusado([] { TFuncaoGeral::FiltroLista(QStringLiteral("COD=COD or COD"), QStringLiteral("1"), false); },
             QStringLiteral("Nome de tabela ou campo inválido no comando SQL: [COD=COD or COD]"));

    QCheckBox check;
    // The unchecked box switches the condition off although the list holds a code.
    EXPECT_EQ(TFuncaoGeral::FiltroListaMarcado(&check, QStringLiteral("COD"), QStringLiteral("1"), false), QString());
    check.setChecked(true);
    // Unlike FiltroLista, this form brings its own " and (" and closes the parenthesis, so the ORs
    // stay together behind earlier conditions.
    EXPECT_EQ(TFuncaoGeral::FiltroListaMarcado(&check, QStringLiteral("COD"), QStringLiteral("1,2"), false), QStringLiteral(" and (COD = 1 OR COD = 2 )"));
    EXPECT_EQ(TFuncaoGeral::FiltroListaMarcado(&check, QStringLiteral("COD"), QStringLiteral(""), false), QString());
    EXPECT_EQ(TFuncaoGeral::FiltroListaMarcado(&check, QStringLiteral("COD"), QStringLiteral(",,"), false), QString());
    // "0=0" stands in for the earlier conditions of a real query; codes 2, 3 and 6 match three
    // rows.
    EXPECT_EQ(conta(QStringLiteral("0=0") + TFuncaoGeral::FiltroListaMarcado(&check, QStringLiteral("COD"), QStringLiteral("2-3, 6"), false)), 3);

    EXPECT_EQ(TFuncaoGeral::FiltroEntre(&check, QStringLiteral("COD"), QStringLiteral("2"), QStringLiteral("4")), QStringLiteral(" and (COD between 2 and 4)"));
    // Both bounds are needed: with one missing there is no condition, not a range open on one
    // side.
    EXPECT_EQ(TFuncaoGeral::FiltroEntre(&check, QStringLiteral("COD"), QStringLiteral("2"), QString()), QString());
    recusado([&] { TFuncaoGeral::FiltroEntre(&check, QStringLiteral("COD"), QStringLiteral("2"), QStringLiteral("4) or (1=1")); },
             QStringLiteral("O valor [4) or (1=1] não é um código numérico válido."));
    check.setChecked(false);
    EXPECT_EQ(TFuncaoGeral::FiltroEntre(&check, QStringLiteral("COD"), QStringLiteral("2"), QStringLiteral("4")), QString());
}

// The list condition and the warehouse condition of the stock sums read a
// typed list by one rule: the same codes, the same refusals, each naming the
// whole item as typed.
TEST_F(SQLTextoTest, ListAndWarehouseConditionsReadATypedListAlike)
{
    for (int c = 1; c <= 8; ++c) db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO) VALUES (?, ?)"), {c, QStringLiteral("F%1").arg(c)});
    // The count is the number of rows the list must select among codes 1 to 8: "1, 3-5,,8" gives
    // 1, 3, 4, 5 and 8, so five. A count of -1 marks a list without codes, for which both
    // functions must return an empty text.
    const struct {
        const char* lista;
        int linhas;
    } aceitas[] = {
        {"1,,2", 2}, {",1,2,", 2}, {"(1),(2)", 2}, {" 3 , 5 ", 2}, {"2-4", 3}, {"1, 3-5,,8", 5}, {"7", 1}, {",,", -1}, {"", -1},
    };
    for (const auto& c : aceitas) {
        const QString lista = QString::fromUtf8(c.lista);
        const QString filtro = TFuncaoGeral::FiltroLista(QStringLiteral("COD"), lista, false);
        const QString almo = TFuncaoLocal::SQLFiltroCampo(QStringLiteral("COD"), lista);
        // An accepted list must not raise a message in either function.
        EXPECT_TRUE(dialogs->shown.isEmpty()) << c.lista << ": " << dialogs->lastText().toStdString();
        if (c.linhas < 0) {
            EXPECT_EQ(filtro, QString()) << c.lista;
            EXPECT_EQ(almo, QString()) << c.lista;
            continue;
        }
        EXPECT_EQ(conta(filtro), c.linhas) << c.lista;
        // This piece starts with " and", so it needs a condition in front of it, while the one
        // from FiltroLista can stand alone.
        EXPECT_EQ(conta(QStringLiteral("0=0") + almo), c.linhas) << c.lista << ": " << almo.toStdString();
    }
    // Single codes are gathered into one IN list, whereas FiltroLista writes an equality for each;
    // the texts differ but select the same rows.
    EXPECT_EQ(TFuncaoLocal::SQLFiltroCampo(QStringLiteral("a.almo"), QStringLiteral("1,,2")), QStringLiteral(" and a.almo in (1,2)"));

    // The second column is the item that the message must name, trimmed of its outer blanks. In
    // "4, 2-x" the valid 4 is passed over and "2-x" is named.
    const struct {
        const char* lista;
        const char* nomeado;
    } recusadas[] = {
        {"1) OR 1=1 --", "1) OR 1=1 --"},
        {"1, 2) or (1=1", "2) or (1=1"},
        {"1--", "1--"},
        {"1-2-3", "1-2-3"},
        {"4, 2-x", "2-x"},
        {"-1", "-1"},
        {"1.5", "1.5"},
    };
    // Including the closing bracket in the expected text proves that the item is named to its end;
    // a prefix check without it would also accept a longer item.
    const QString fim = QStringLiteral("].\r\nInforme códigos numéricos separados por vírgula ou faixas como 3-6.");
    for (const auto& c : recusadas) {
        const QString lista = QString::fromUtf8(c.lista);
        const QString esperado = QStringLiteral("Código inválido na lista: [") + QString::fromUtf8(c.nomeado) + fim;
        recusado([&] { TFuncaoGeral::FiltroLista(QStringLiteral("COD"), lista, false); }, esperado);
        recusado([&] { TFuncaoLocal::SQLFiltroCampo(QStringLiteral("COD"), lista); }, esperado);
        // Splitting with expansion follows the same rule and must give the very same message.
        recusado([&] { TFuncaoGeral::SeparaLista(lista, QStringLiteral(","), true); }, esperado);
    }
}

TEST_F(SQLTextoTest, ListTextTidying)
{
    // The comma left at the end by code that appends "code," in a loop is dropped before the
    // parentheses are added.
    EXPECT_EQ(TFuncaoGeral::ListaEntreParenteses(QStringLiteral("1,2,3,")), QStringLiteral("(1,2,3)"));
    // An empty list stays empty, because "()" is not valid after IN.
    EXPECT_EQ(TFuncaoGeral::ListaEntreParenteses(QString()), QString());
    EXPECT_EQ(TFuncaoGeral::ListaEntreParenteses(QStringLiteral("1,2")), QStringLiteral("(1,2)"));
    EXPECT_EQ(TFuncaoGeral::RemoveParenteses(QStringLiteral("(1),(2)")), QStringLiteral("1,2"));

    const struct {
        const char* antes;
        const char* depois;
    } casos[] = {{",1,,2,", "1,2"}, {",", ""}, {"1,2", "1,2"}, {",,,1", ",1"}, {"", ""}};
    // The edit's own text is changed in place, so the result is read back from the widget.
    QLineEdit edit;
    for (const auto& c : casos) {
        edit.setText(QString::fromUtf8(c.antes));
        TFuncaoGeral::AjustaVirgulas(&edit);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.depois)) << c.antes;
    }
}

// The statements are run on the database: each must touch exactly its row.
TEST_F(SQLTextoTest, RecordStatementsReproduceTheChangeInTheDatabase)
{
    TClientDataSet ds(nullptr, QStringLiteral("cdsEmail"));
    ds.SetConnection(&db);
    // The order of these columns is also the order of the fields in the statements expected below.
    ds.CommandText = QStringLiteral("select COD, FLAG, DATA_ENVIO, CODPESSOA, ASSUNTO, CORPO, MSGERRO from EMAIL_LOG");
    ds.Open();
    // Nothing has changed since opening, so there is no statement to build.
    EXPECT_EQ(TFuncaoGeral::SQLAtualizacao(QStringLiteral("EMAIL_LOG"), &ds), QString());

    // Insert: every field but the Tag-2 one.
    ds.FieldByName(QStringLiteral("MSGERRO"))->Tag = 2;
    ds.Append();
    // The values cover an integer, text with a quote, a timestamp with milliseconds and a number
    // beyond 32 bits. CORPO is left unset and must appear as NULL, not be skipped.
    ds.FieldByName(QStringLiteral("COD"))->SetValue(7);
    ds.FieldByName(QStringLiteral("FLAG"))->SetValue(QStringLiteral("S"));
    ds.FieldByName(QStringLiteral("DATA_ENVIO"))->SetValue(QDateTime(QDate(2024, 12, 25), QTime(13, 45, 10, 120)));
    ds.FieldByName(QStringLiteral("CODPESSOA"))->SetValue(Q_INT64_C(5000000000));
    ds.FieldByName(QStringLiteral("ASSUNTO"))->SetValue(QStringLiteral("Consulta d'hoje"));
    ds.FieldByName(QStringLiteral("MSGERRO"))->SetValue(QStringLiteral("não gravar"));
    ds.Post();
    const QString insercao = TFuncaoGeral::SQLAtualizacao(QStringLiteral("EMAIL_LOG"), &ds);
    EXPECT_EQ(insercao, QStringLiteral("insert into EMAIL_LOG(COD, FLAG, DATA_ENVIO, CODPESSOA, ASSUNTO, CORPO) "
                                       "values(7, 'S', '25.12.2024 13:45:10.120', 5000000000, 'Consulta d''hoje', NULL)"));
    EXPECT_EQ(db.execute(insercao), 1);
    // Makes the posted values the new baseline. Without it the edit below would still belong to a
    // pending insert, and there would be no stored values to find the row by.
    ds.MergeChangeLog();
    auto linha = db.select(QStringLiteral("SELECT FLAG, DATA_ENVIO, ASSUNTO, MSGERRO FROM EMAIL_LOG WHERE COD = 7"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("S"));
    EXPECT_EQ(linha[0][1].toDateTime(), QDateTime(QDate(2024, 12, 25), QTime(13, 45, 10, 120)));
    // The value set on the Tag-2 field never reached the table.
    EXPECT_TRUE(linha[0][3].isNull());

    // A second row that the statements must leave alone.
    db.execute(QStringLiteral("INSERT INTO EMAIL_LOG (COD, FLAG, ASSUNTO) VALUES (8, 'S', 'Outro')"));

    // Update: found by the values as read (a null one included).
    ds.Edit();
    // CORPO remains null, so the WHERE must also cope with a field that has no value.
    ds.FieldByName(QStringLiteral("FLAG"))->SetValue(QStringLiteral("N"));
    ds.FieldByName(QStringLiteral("ASSUNTO"))->SetValue(QStringLiteral("Retorno"));
    ds.Post();
    const QString alteracao = TFuncaoGeral::SQLAtualizacao(QStringLiteral("EMAIL_LOG"), &ds);
    // The SET part takes the new values and includes the unchanged COD, while the WHERE part takes
    // the old ones, hence FLAG='S' there.
    EXPECT_TRUE(alteracao.startsWith(QStringLiteral("update EMAIL_LOG set COD = 7, FLAG = 'N', ")));
    EXPECT_TRUE(alteracao.contains(QStringLiteral(" where COD=7 and FLAG='S' and ")));
    // A null is matched with "is null", since "=" against null is never true and the update would
    // find no row.
    EXPECT_TRUE(alteracao.endsWith(QStringLiteral("CORPO is null"))) << alteracao.toStdString();
    EXPECT_FALSE(alteracao.contains(QStringLiteral("MSGERRO")));
    EXPECT_EQ(db.execute(alteracao), 1);
    // The delete below identifies the row by its present values, so the update has to be the
    // baseline first.
    ds.MergeChangeLog();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ASSUNTO FROM EMAIL_LOG WHERE COD = 7")).toString(), QStringLiteral("Retorno"));
    // Row 8 also had FLAG 'S'; that it keeps it shows the other fields of the WHERE narrowed the
    // update to one row.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT FLAG FROM EMAIL_LOG WHERE COD = 8")).toString(), QStringLiteral("S"));

    // Delete: the non-empty fields of the row.
    const QString exclusao = TFuncaoGeral::SQLExclusao(QStringLiteral("EMAIL_LOG"), &ds);
    EXPECT_TRUE(exclusao.startsWith(QStringLiteral("Delete from EMAIL_LOG where COD=7 and FLAG='N' and ")));
    // Unlike the update, the delete leaves null fields out of its WHERE.
    EXPECT_FALSE(exclusao.contains(QStringLiteral("CORPO")));
    EXPECT_EQ(db.execute(exclusao), 1);
    // Only the second row, with code 8, is left.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM EMAIL_LOG")).toInt(), 1);

    // Nothing to identify the row: no statement at all.
    TClientDataSet vazio(nullptr, QStringLiteral("cdsVazio"));
    vazio.AddField(QStringLiteral("COD"), DbType::Integer);
    vazio.AddField(QStringLiteral("NOME"), DbType::Varchar, 20);
    vazio.CreateDataSet();
    vazio.Append();
    // A text of blanks counts as empty, and COD was never set, so no field is left for a WHERE.
    // The result must be an empty text, because a delete without conditions would clear the table.
    vazio.FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("  "));
    vazio.Post();
    EXPECT_EQ(TFuncaoGeral::SQLExclusao(QStringLiteral("EMAIL_LOG"), &vazio), QString());
    // The table name is checked like a field name: the trailing "--" would turn the rest of the
    // statement into a comment.
    recusado([&] { TFuncaoGeral::SQLExclusao(QStringLiteral("EMAIL_LOG where 1=1 --"), &ds); },
             QStringLiteral("Nome de tabela ou campo inválido no comando SQL"));
}

TEST_F(SQLTextoTest, BinaryValueSurvivesTheInsertStatement)
{
    TClientDataSet ds(nullptr, QStringLiteral("cdsAtalho"));
    ds.SetConnection(&db);
    ds.CommandText = QStringLiteral("select COD, ICONE, NIVEL from ATALHO");
    ds.Open();
    // The bytes include a zero and a quote, which would end a C string or an SQL literal too
    // early; the explicit length keeps the eight bytes together.
    const QByteArray icone("\x89PNG\x00\x01'\xFF", 8);
    ds.Append();
    ds.FieldByName(QStringLiteral("COD"))->SetValue(1);
    ds.FieldByName(QStringLiteral("ICONE"))->SetValue(icone);
    ds.FieldByName(QStringLiteral("NIVEL"))->SetValue(QStringLiteral("1"));
    ds.Post();
    // Stops the test unless exactly one row was inserted, since the reads below rely on it.
    ASSERT_EQ(db.execute(TFuncaoGeral::SQLAtualizacao(QStringLiteral("ATALHO"), &ds)), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ICONE FROM ATALHO WHERE COD = 1")).toByteArray(), icone);
    // The field after the binary one must arrive too, which shows that the literal was closed at
    // the right place.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NIVEL FROM ATALHO WHERE COD = 1")).toString(), QStringLiteral("1"));
}
