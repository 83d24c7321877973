// Scratch queries, generators, next codes and record stamps.
#include "TestDb.h"

#include "Abort.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QCheckBox>

namespace {

class ConsultasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
    }

    // Inserts in the order given, so a list such as 3, 1, 2 shows whether a query really sorts.
    // Code 2 gets the description "Feriado 2", which lets a test tell from the text which row it
    // is on.
    void feriados(std::initializer_list<int> codigos)
    {
        for (int c : codigos)
            db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO) VALUES (?, ?)"),
                       {c, QStringLiteral("Feriado %1").arg(c)});
    }
};

// A client dataset in memory with the given fields and rows.
std::unique_ptr<TClientDataSet> memoria(const QVector<QPair<QString, DbType>>& campos, const QVector<QVariantList>& linhas)
{
    auto ds = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsTeste"));
    // The same size, 60, is passed for every field whatever its type.
    for (const auto& c : campos) ds->AddField(c.first, c.second, 60);
    ds->CreateDataSet();
    for (const auto& l : linhas) {
        ds->Append();
        // Values go to fields by position. A row may be shorter than the field list, which leaves
        // the remaining fields unset, but it must not be longer, because the index is not checked.
        for (int i = 0; i < l.size(); ++i) ds->Fields()[size_t(i)]->SetValue(l[i]);
        ds->Post();
    }
    // Turns the appended rows into the unchanged baseline. Without it they would still count as
    // pending inserts, and the later checks on UpdateStatus and ChangeCount would not measure what
    // the helper under test did.
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

} // namespace

TEST_F(ConsultasTest, ScratchQueriesCountRowsAndStayOpenOnTheFirstRow)
{
    feriados({3, 1, 2});
    // Pairs each query function with the dataset it fills, so one loop runs the same checks on all
    // four pairs.
    struct Caso {
        // Default arguments do not apply through a function pointer, so the calls below pass an
        // empty parameter list explicitly.
        int (*abre)(const QString&, const QVariantList&);
        // A pointer to a member, resolved against dmGeral inside the loop once the modules exist.
        TClientDataSet* TdmGeral::*ds;
    };
    const Caso casos[] = {{&TFuncaoGeral::AbreSQL1, &TdmGeral::SDS1},
                          {&TFuncaoGeral::AbreSQL2, &TdmGeral::SDS2},
                          {&TFuncaoGeral::AbreSQL3, &TdmGeral::SDS3},
                          {&TFuncaoGeral::AbreSQL4, &TdmGeral::SDS4}};
    for (const Caso& c : casos) {
        TClientDataSet* ds = dmGeral->*c.ds;
        EXPECT_EQ(c.abre(QStringLiteral("select cod, descricao from feriados order by cod"), {}), 3);
        ASSERT_TRUE(ds->Active()) << ds->Name.toStdString();
        // The rows went in as 3, 1, 2, so finding "Feriado 1" shows both the sorting and the
        // cursor resting on the first row.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Feriado 1"));
        // Bound parameters: a typed text never becomes SQL.
        EXPECT_EQ(c.abre(QStringLiteral("select cod from feriados where descricao = ?"), {QStringLiteral("Feriado 2' or '1'='1")}), 0);
        // Codes 2 and 3 are above 1, which gives the count of 2 and leaves the cursor on code 2.
        // The same dataset is reused, so each call replaces the previous result.
        EXPECT_EQ(c.abre(QStringLiteral("select cod from feriados where cod > ? order by cod"), {1}), 2);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 2);
    }
}

// A failed read is never "no row": a lock or holiday test written as
// "AbreSQL1(...) > 0" or "== 0" must not go on as if nothing was found.
TEST_F(ConsultasTest, DatabaseErrorInAScratchQueryReachesTheCallerAndLeavesTheDatasetClosed)
{
    feriados({1});
    // SDS1 is opened successfully first, so that the failing query afterwards has an open dataset
    // to close.
    ASSERT_EQ(TFuncaoGeral::AbreSQL1(QStringLiteral("select cod from feriados")), 1);
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. The
    // comparison ignores case, since Firebird turns unquoted names into upper case.
    try {
        TFuncaoGeral::AbreSQL1(QStringLiteral("select cod from feriados_que_nao_existe"));
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("FERIADOS_QUE_NAO_EXISTE"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
    EXPECT_FALSE(dmGeral->SDS1->Active());
    // A statement cut off after "where" is a syntax error, a different failure from the missing
    // table above, and goes through another dataset.
    EXPECT_THROW(TFuncaoGeral::AbreSQL3(QStringLiteral("select cod from feriados where")), DbError);
    EXPECT_FALSE(dmGeral->SDS3->Active());
    // The dataset is usable again afterwards.
    EXPECT_EQ(TFuncaoGeral::AbreSQL1(QStringLiteral("select descricao from feriados")), 1);
    EXPECT_EQ(dmGeral->SDS1->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Feriado 1"));
    // A lost connection is an error too, not an empty answer.
    dmConexao->SQLConexao.close();
    // The connection is closed only at the end, since the earlier steps still need it.
    EXPECT_THROW(TFuncaoGeral::AbreSQL2(QStringLiteral("select cod from feriados")), DbError);
}

TEST_F(ConsultasTest, NextCodeIgnoresCodesFromOneHundredMillionUp)
{
    // An empty table starts at 1.
    EXPECT_EQ(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FERIADOS"), QStringLiteral("COD")), 1);
    feriados({1, 2, 100000001});
    // The highest code that counts is 2, so the answer is 3 although 100000001 is stored. Table
    // and field names are accepted in lower or mixed case.
    EXPECT_EQ(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Feriados"), QStringLiteral("cod")), 3);
    feriados({99999999});
    // 99999999 is the last code that counts. The answer 100000000 shows that the limit applies to
    // the codes read and not to the code returned.
    EXPECT_EQ(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FERIADOS"), QStringLiteral("COD")), 100000000);
}

TEST_F(ConsultasTest, GeneratorReadWithoutIncrementDoesNotMove)
{
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_LOGAR RESTART WITH 40"));
    // With false the function tells which number would come next, 41 after 40, without taking it;
    // that is why the second call gives 41 again.
    EXPECT_EQ(TFuncaoGeral::ValorGenerator(QStringLiteral("LOGAR"), false), 41);
    EXPECT_EQ(TFuncaoGeral::ValorGenerator(QStringLiteral("LOGAR"), false), 41);
    // The read goes through SDS3 and closes it again, unlike the AbreSQL functions, which leave
    // their dataset open.
    EXPECT_FALSE(dmGeral->SDS3->Active());
    // With true the number is taken: the first call gives the 41 announced above and the second
    // gives 42.
    EXPECT_EQ(TFuncaoGeral::ValorGenerator(QStringLiteral("LOGAR"), true), 41);
    EXPECT_EQ(TFuncaoGeral::ValorGenerator(QStringLiteral("LOGAR"), true), 42);
    // Adds 5 to 42. This function wants the full sequence name, while ValorGenerator is given the
    // name without GEN_.
    EXPECT_EQ(TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_LOGAR"), 5), 47);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_LOGAR, 0) FROM RDB$DATABASE")).toLongLong(), 47);
    // A missing generator is an error for the caller.
    EXPECT_THROW(TFuncaoGeral::ValorGenerator(QStringLiteral("NAO_EXISTE"), true), DbError);
    EXPECT_FALSE(dmGeral->SDS3->Active());
}

// Names that the helpers put into SQL text must be plain identifiers.
TEST_F(ConsultasTest, TableAndFieldNamesThatAreNotIdentifiersAreRefused)
{
    feriados({1});
    // Each entry puts SQL text into a different helper or argument. The quoted table name is
    // refused as well, although SQL itself would allow it. The duplicate check is called with
    // dsInsert because in other states it returns before looking at the names.
    const std::function<void()> chamadas[] = {
        [] { TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FERIADOS where 1=0 union select 7 from rdb$database"), QStringLiteral("COD")); },
        [] { TFuncaoGeral::ValorGenerator(QStringLiteral("LOGAR, 100) from rdb$database --"), true); },
        [] { TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_LOGAR, 9"), 1); },
        [] { TFuncaoGeral::BuscaCampo(QStringLiteral("FERIADOS"), QStringLiteral("(select first 1 pwd from usuarios)"), QStringLiteral("COD"), QStringLiteral("1"), false); },
        [] { TFuncaoGeral::ExisteValor(QStringLiteral("\"FERIADOS\""), QStringLiteral("COD"), QStringLiteral("1")); },
        [] { TFuncaoGeral::DuplicadoNaInclusao(TDataSetState::dsInsert, QStringLiteral("FERIADOS"), QStringLiteral("1=1 or DESCRICAO"), QStringLiteral("x")); },
    };
    for (const auto& chamada : chamadas) {
        dialogs->clear();
        // EAbort instead of DbError shows that the helper stopped the call itself, after telling
        // the user, and not the server.
        EXPECT_THROW(chamada(), EAbort);
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Nome de tabela ou campo inválido no comando SQL: [")))
            << dialogs->lastText().toStdString();
    }
}

TEST_F(ConsultasTest, LookupsByCodeAndByText)
{
    feriados({1, 2});
    // The doubled apostrophe is SQL escaping; the stored name is D'ÁVILA, chosen because an
    // apostrophe breaks a literal that is joined in unescaped.
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (1, 'D''ÁVILA')"));

    // The arguments are table, result column, search column and value. The final false means the
    // value is a number, and blanks around it are tolerated.
    EXPECT_EQ(TFuncaoGeral::BuscaCampo(QStringLiteral("FERIADOS"), QStringLiteral("DESCRICAO"), QStringLiteral("COD"), QStringLiteral(" 2 "), false),
              QStringLiteral("Feriado 2"));
    // No matching row gives an empty string and not an error.
    EXPECT_EQ(TFuncaoGeral::BuscaCampo(QStringLiteral("FERIADOS"), QStringLiteral("DESCRICAO"), QStringLiteral("COD"), QStringLiteral("9"), false),
              QString());
    // The final true means the value is text, so the whole-number rule does not apply to it.
    EXPECT_EQ(TFuncaoGeral::BuscaCampo(QStringLiteral("TAB_TIPO"), QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("D'ÁVILA"), true),
              QStringLiteral("1"));
    // The order differs from BuscaCampo: here the search column and its text come before the
    // result column.
    EXPECT_EQ(TFuncaoGeral::BuscaCampoPorTexto(QStringLiteral("TAB_TIPO"), QStringLiteral("NOME"), QStringLiteral("D'ÁVILA"), QStringLiteral("COD")),
              QStringLiteral("1"));
    // The whole text is compared as one name, so the condition inside it has no effect and no row
    // matches.
    EXPECT_EQ(TFuncaoGeral::BuscaCampoPorTexto(QStringLiteral("TAB_TIPO"), QStringLiteral("NOME"), QStringLiteral("x' or '1'='1"), QStringLiteral("COD")),
              QString());
    EXPECT_TRUE(TFuncaoGeral::ExisteValor(QStringLiteral("FERIADOS"), QStringLiteral("COD"), QStringLiteral("1")));
    // A negative number passes as a whole number; it simply finds no row.
    EXPECT_FALSE(TFuncaoGeral::ExisteValor(QStringLiteral("FERIADOS"), QStringLiteral("COD"), QStringLiteral("-1")));
    // A query error is not "empty" either.
    EXPECT_THROW(TFuncaoGeral::BuscaCampo(QStringLiteral("FERIADOS"), QStringLiteral("NAO_EXISTE"), QStringLiteral("COD"), QStringLiteral("1"), false), DbError);
    EXPECT_THROW(TFuncaoGeral::ExisteValor(QStringLiteral("FERIADOS"), QStringLiteral("NAO_EXISTE"), QStringLiteral("1")), DbError);

    // Unquoted values must be whole numbers.
    for (const QString& valor : {QStringLiteral("1 or 1=1"), QStringLiteral(""), QStringLiteral("1,5"), QStringLiteral("0x10")}) {
        // The empty text, the decimal comma and the hexadecimal form are refused just like the SQL
        // fragment.
        dialogs->clear();
        EXPECT_THROW(TFuncaoGeral::ExisteValor(QStringLiteral("FERIADOS"), QStringLiteral("COD"), valor), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor [") + valor + QStringLiteral("] não é um código numérico válido."));
        EXPECT_THROW(TFuncaoGeral::BuscaCampo(QStringLiteral("FERIADOS"), QStringLiteral("DESCRICAO"), QStringLiteral("COD"), valor, false), EAbort);
    }
}

TEST_F(ConsultasTest, DuplicateOnlyCheckedWhileInserting)
{
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (1, 'D''ÁVILA')"));
    // Any other state runs no query: not even a bad table name is noticed.
    EXPECT_FALSE(TFuncaoGeral::DuplicadoNaInclusao(TDataSetState::dsEdit, QStringLiteral("NAO_EXISTE"), QString(), QStringLiteral("x")));
    // The name does exist in the table, so the false comes from the state and not from the search.
    EXPECT_FALSE(TFuncaoGeral::DuplicadoNaInclusao(TDataSetState::dsBrowse, QStringLiteral("TAB_TIPO"), QString(), QStringLiteral("D'ÁVILA")));
    // With an empty field name the row is still found by its NOME, so callers may leave the field
    // out for such tables.
    EXPECT_TRUE(TFuncaoGeral::DuplicadoNaInclusao(TDataSetState::dsInsert, QStringLiteral("TAB_TIPO"), QString(), QStringLiteral("D'ÁVILA")));
    EXPECT_FALSE(TFuncaoGeral::DuplicadoNaInclusao(TDataSetState::dsInsert, QStringLiteral("TAB_TIPO"), QStringLiteral("NOME"), QStringLiteral("OUTRO")));
    // The same missing table that went unnoticed in dsEdit now raises an error, which shows that
    // inserting really runs the query.
    EXPECT_THROW(TFuncaoGeral::DuplicadoNaInclusao(TDataSetState::dsInsert, QStringLiteral("NAO_EXISTE"), QString(), QStringLiteral("x")), DbError);
}

TEST_F(ConsultasTest, ServerClockAndItsLocalFallback)
{
    const QDateTime servidor = TFuncaoGeral::DataHoraServidor();
    const QDateTime banco = db.selectValue(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    // The two clock reads happen one after the other, so a few seconds of difference are allowed;
    // secsTo is signed, hence the absolute value.
    EXPECT_LE(std::abs(servidor.secsTo(banco)), 5);
    // The clock is read through SDS1, which stays open on that result. A caller that still needs
    // its own rows in SDS1 loses them by asking for the time.
    EXPECT_TRUE(dmGeral->SDS1->Active());
    dmConexao->SQLConexao.close();
    // Without a connection the function answers with the local clock instead of throwing, in
    // contrast to the scratch queries.
    const QDateTime local = TFuncaoGeral::DataHoraServidor();
    EXPECT_LE(std::abs(local.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(ConsultasTest, EsusIntegrationVersion)
{
    // The result is a small number for each known version, from 1 for 1.3 to 6 for 3.2. It is 0
    // when integration is off, even with a known version stored, and also when the version is
    // unknown, like 3.1, or empty.
    const struct {
        const char* integra;
        const char* versao;
        int esperado;
    } casos[] = {{"N", "3.0", 0}, {"S", "1.3", 1}, {"S", "2.0", 2}, {"S", "2.1", 3}, {"S", "2.2", 4},
                 {"S", "3.0", 5}, {"S", "3.2", 6}, {"S", "3.1", 0}, {"S", "", 0}};
    for (const auto& c : casos) {
        db.execute(QStringLiteral("UPDATE CONFIG SET INTEGRACAO_ESUS = ?, INTEGRACAO_ESUS_VERSAO_API = ?"),
                   {QString::fromLatin1(c.integra), QString::fromLatin1(c.versao)});
        // The row was changed by a direct UPDATE, so the config dataset must be reopened to load
        // the new values before the function is called.
        dmGeral->config->Close();
        dmGeral->config->Open();
        EXPECT_EQ(TFuncaoGeral::VersaoIntegracaoEsus(), c.esperado) << c.integra << " " << c.versao;
    }
}

TEST_F(ConsultasTest, UserStampOnTheRecord)
{
    dmGeral->CodigoUsuario = QStringLiteral("7");
    auto ds = memoria({{QStringLiteral("COD"), DbType::Integer}, {QStringLiteral("USUARIO_COD"), DbType::BigInt},
                       {QStringLiteral("USU"), DbType::Integer}},
                      {{1, 1, 1}});
    // The dataset has no field XXX, so the call must leave it alone and not even enter edit mode.
    TFuncaoGeral::GravaUsuario(ds.get(), QStringLiteral("XXX"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(TFuncaoGeral::EmEdicao(ds.get()));

    // Without a field name the stamp goes to USUARIO_COD. The helper puts the dataset into edit
    // mode itself but does not post.
    TFuncaoGeral::GravaUsuario(ds.get());
    EXPECT_TRUE(TFuncaoGeral::EmEdicao(ds.get()));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("USUARIO_COD"))->AsLargeInt(), 7);
    // The dataset is already being edited, so this second stamp joins the same pending change.
    TFuncaoGeral::GravaUsuario(ds.get(), QStringLiteral("USU"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("USU"))->AsInteger(), 7);
    ds->Post();
    // The row counts as modified, not inserted, because memoria merged its change log.
    EXPECT_EQ(ds->UpdateStatus(), TUpdateStatus::usModified);
}

TEST_F(ConsultasTest, HeaderCodeFromTheGeneratorGoesIntoEveryItem)
{
    dmGeral->CodigoUsuario = QStringLiteral("3");
    // After a restart with 10 the next number taken is 11, as in the generator test above.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_LOGAR RESTART WITH 10"));
    auto cab = memoria({{QStringLiteral("CODIGO"), DbType::BigInt}, {QStringLiteral("USUARIO_COD"), DbType::BigInt}}, {});
    // The items carry the provisional 999 of the header, so a row missed by the update would be
    // noticed.
    auto itens = memoria({{QStringLiteral("ITEM"), DbType::Integer}, {QStringLiteral("CODIGO_CAB"), DbType::BigInt}},
                         {{1, 999}, {2, 999}, {3, 999}});
    itens->SetRecNo(2);

    cab->Append();
    cab->FieldByName(QStringLiteral("CODIGO"))->SetValue(999);   // provisional number
    // The provisional 999 is replaced by 11 in the header and in all three items, and the user is
    // told the new code. The empty last argument makes the user stamp go to USUARIO_COD.
    TFuncaoGeral::AtribuiCodigoGenerator(cab.get(), itens.get(), QStringLiteral("CODIGO"), QStringLiteral("CODIGO_CAB"),
                                         QStringLiteral("LOGAR"), QStringLiteral("Requisição"), QString());
    EXPECT_EQ(cab->FieldByName(QStringLiteral("CODIGO"))->AsLargeInt(), 11);
    EXPECT_EQ(cab->FieldByName(QStringLiteral("USUARIO_COD"))->AsLargeInt(), 3);
    for (itens->First(); !itens->Eof(); itens->Next())
        EXPECT_EQ(itens->FieldByName(QStringLiteral("CODIGO_CAB"))->AsLargeInt(), 11);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta Requisição foi gravada com o código [11]"));

    // Back on the item that was current.
    itens->SetRecNo(2);
    // Writes 12 into every item, which needs a walk through the rows; the checks below make sure
    // that the cursor returns to item 2.
    TFuncaoGeral::PropagaCodigo(itens.get(), QStringLiteral("CODIGO_CAB"), QString(), QStringLiteral("12"));
    EXPECT_EQ(itens->RecNo(), 2);
    EXPECT_EQ(itens->FieldByName(QStringLiteral("ITEM"))->AsInteger(), 2);

    // The typed key already equals the generator's new value: nothing more.
    dialogs->clear();
    auto cab2 = memoria({{QStringLiteral("CODIGO"), DbType::BigInt}, {QStringLiteral("USUARIO_COD"), DbType::BigInt}}, {});
    cab2->Append();
    // The sequence stands at 11, so the next number is 12, the same as the key set here. No
    // message appears and the user column stays empty.
    cab2->FieldByName(QStringLiteral("CODIGO"))->SetValue(12);
    TFuncaoGeral::AtribuiCodigoGenerator(cab2.get(), itens.get(), QStringLiteral("CODIGO"), QStringLiteral("CODIGO_CAB"),
                                         QStringLiteral("LOGAR"), QStringLiteral("Requisição"), QStringLiteral("XXX"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(cab2->FieldByName(QStringLiteral("USUARIO_COD"))->AsString(), QString());

    // A header that is not being inserted keeps its code.
    auto cab3 = memoria({{QStringLiteral("CODIGO"), DbType::BigInt}, {QStringLiteral("USUARIO_COD"), DbType::BigInt}}, {{5, 1}});
    // cab3 is in browse state with code 5, so neither its code nor the sequence may change.
    TFuncaoGeral::AtribuiCodigoGenerator(cab3.get(), itens.get(), QStringLiteral("CODIGO"), QStringLiteral("CODIGO_CAB"),
                                         QStringLiteral("LOGAR"), QStringLiteral("Requisição"), QString());
    EXPECT_EQ(cab3->FieldByName(QStringLiteral("CODIGO"))->AsLargeInt(), 5);
    // 12 is the number taken for cab2; the call for cab3 took none.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_LOGAR, 0) FROM RDB$DATABASE")).toLongLong(), 12);
}

TEST_F(ConsultasTest, AuditColumnsByInsertOrChange)
{
    dmConexao->NomeUsuario = QStringLiteral("ANA");
    // The order matters, because RowValue below addresses columns by index: 1 is SYS_USR_INS and 3
    // is SYS_USR_ALT.
    const QVector<QPair<QString, DbType>> campos = {
        {QStringLiteral("COD"), DbType::Integer},          {QStringLiteral("SYS_USR_INS"), DbType::Varchar},
        {QStringLiteral("SYS_DTT_INS"), DbType::Timestamp}, {QStringLiteral("SYS_USR_ALT"), DbType::Varchar},
        {QStringLiteral("SYS_DTT_ALT"), DbType::Timestamp}};
    // Only COD is given, so the four audit columns start out null.
    auto ds = memoria(campos, {{1}, {2}, {3}});
    const QDateTime antes = db.selectValue(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();

    // A changed row: the "alt" pair, on the current row only.
    ds->SetRecNo(2);
    // The dataset is in browse state, so the change pair is written. The helper enters edit mode
    // and posts by itself, which leaves the dataset back in browse.
    GravaCamposAuditoria(ds.get(), false);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SYS_USR_ALT"))->AsString(), QStringLiteral("ANA"));
    EXPECT_LE(std::abs(ds->FieldByName(QStringLiteral("SYS_DTT_ALT"))->AsDateTime().secsTo(antes)), 5);
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("SYS_USR_INS"))->IsNull());
    // RowValue counts rows from 0 while SetRecNo counts from 1, so rows 0 and 2 are the neighbours
    // of record 2.
    EXPECT_TRUE(ds->RowValue(0, 3).isNull());
    EXPECT_TRUE(ds->RowValue(2, 3).isNull());

    // A new row: the "ins" pair; with the all-rows flag every row gets it.
    ds->Append();
    ds->FieldByName(QStringLiteral("COD"))->SetValue(4);
    // The insert state selects the "ins" pair for every row, so the three older rows receive it as
    // well.
    GravaCamposAuditoria(ds.get(), true);
    for (int r = 0; r < ds->RecordCount(); ++r) EXPECT_EQ(ds->RowValue(r, 1).toString(), QStringLiteral("ANA")) << r;
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 4);   // back on the new row

    // Without the columns nothing happens.
    auto simples = memoria({{QStringLiteral("COD"), DbType::Integer}}, {{1}});
    GravaCamposAuditoria(simples.get(), false);
    // A count of 0 shows that the row was not even edited and posted.
    EXPECT_EQ(simples->ChangeCount(), 0);
}

TEST_F(ConsultasTest, TypedValueIntoAFieldOfOneOrEveryRow)
{
    auto vazio = memoria({{QStringLiteral("V"), DbType::Varchar}}, {});
    // With no rows there is nothing to write to, and the helper must not append one.
    DefineCampoDataSet(vazio.get(), QStringLiteral("V"), {DbType::Varchar, QStringLiteral("x")}, false);
    EXPECT_EQ(vazio->RecordCount(), 0);

    const struct {
        DbType tipo;
        // The value may come in another type than the field: the text 8 ends up as the number 8 in
        // the integer field.
        QVariant valor;
        QVariant esperado;
    } casos[] = {
        {DbType::Varchar, QStringLiteral("abc"), QStringLiteral("abc")},
        {DbType::SmallInt, 7, 7},
        {DbType::Integer, QStringLiteral("8"), 8},
        {DbType::Double, 2.5, 2.5},
        {DbType::Timestamp, QDateTime(QDate(2024, 12, 25), QTime(10, 30)), QDateTime(QDate(2024, 12, 25), QTime(10, 30))},
        {DbType::Boolean, true, QVariant()},   // not written, the row is still posted
    };
    for (const auto& c : casos) {
        auto ds = memoria({{QStringLiteral("COD"), DbType::Integer}, {QStringLiteral("V"), c.tipo}}, {{1}, {2}, {3}});
        ds->SetRecNo(3);
        // True limits the write to the current row, here record 3, which is index 2 in RowValue.
        // Mind that the flag of GravaCamposAuditoria works the other way round: there, true means
        // every row.
        DefineCampoDataSet(ds.get(), QStringLiteral("V"), {c.tipo, c.valor}, true);
        EXPECT_EQ(ds->RowValue(2, 1), c.esperado);
        EXPECT_TRUE(ds->RowValue(0, 1).isNull());
        DefineCampoDataSet(ds.get(), QStringLiteral("V"), {c.tipo, c.valor}, false);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(ds->RowValue(r, 1), c.esperado);
        // After writing every row the cursor must be back on record 3, with nothing left in edit
        // mode.
        EXPECT_EQ(ds->RecNo(), 3);
        EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    }
}

TEST_F(ConsultasTest, CheckToggleAndMaskedWrites)
{
    auto ds = memoria({{QStringLiteral("FLAG"), DbType::Char}, {QStringLiteral("DATA"), DbType::Date}},
                      {{QStringLiteral("N"), QDate(2024, 1, 2)}});
    QCheckBox check;
    // The test opens the edit itself, so the writes that follow share one pending change until the
    // Post further down.
    ds->Edit();
    check.setChecked(true);
    // The last two arguments are the values for checked and unchecked.
    TFuncaoGeral::GravaCheck(&check, ds.get(), QStringLiteral("FLAG"), QStringLiteral("S"), QStringLiteral("N"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLAG"))->AsString(), QStringLiteral("S"));
    check.setChecked(false);
    TFuncaoGeral::GravaCheck(&check, ds.get(), QStringLiteral("FLAG"), QStringLiteral("S"), QStringLiteral("N"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLAG"))->AsString(), QStringLiteral("N"));

    // The last argument is the mask as it looks when nothing was typed. A filled text is read as
    // day, month and year.
    TFuncaoGeral::GravaCampoOuLimpa(ds.get(), QStringLiteral("DATA"), QStringLiteral("25/12/2024"), QStringLiteral("/  /"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DATA"))->AsDate(), QDate(2024, 12, 25));
    // Without its outer blanks this text equals the empty mask, so the field is cleared to null
    // instead of being parsed as a date.
    TFuncaoGeral::GravaCampoOuLimpa(ds.get(), QStringLiteral("DATA"), QStringLiteral("  /  /    "), QStringLiteral("/  /"));
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("DATA"))->IsNull());
    ds->Post();

    // The flag is N after the Post above, so the first call turns it to S and the next one back to
    // N. The helper edits and posts by itself, which is why the state is browse again.
    TFuncaoGeral::AlternaCampo(ds.get(), QStringLiteral("FLAG"), QStringLiteral("N"), QStringLiteral("S"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLAG"))->AsString(), QStringLiteral("S"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    TFuncaoGeral::AlternaCampo(ds.get(), QStringLiteral("FLAG"), QStringLiteral("N"), QStringLiteral("S"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLAG"))->AsString(), QStringLiteral("N"));
}

TEST_F(ConsultasTest, ColumnTotals)
{
    auto ds = memoria({{QStringLiteral("QTD"), DbType::Integer}, {QStringLiteral("VALOR"), DbType::Numeric},
                       {QStringLiteral("PRECO"), DbType::Varchar}},
                      {{2, 10.5, QStringLiteral("R$ 1.000,50")}, {3, QVariant(), QString()}, {QVariant(), 1.25, QStringLiteral("2,00")}});
    // The cursor is moved to the end so that a sum which started at the current row would miss
    // rows.
    ds->Last();
    // 2 + 3 with the null counted as zero gives 5; a quantity total alone comes as a plain whole
    // number.
    EXPECT_EQ(TFuncaoGeral::SomaColuna(ds.get(), QStringLiteral("QTD"), QString()), QStringLiteral("5"));
    // The sum leaves the cursor on the first row and does not return to the last one, so callers
    // that care about their position must restore it.
    EXPECT_EQ(ds->RecNo(), 1);
    // 10.5 + 1.25 = 11.75, formatted as Brazilian currency because a value column is given.
    EXPECT_EQ(TFuncaoGeral::SomaColuna(ds.get(), QString(), QStringLiteral("VALOR")), QStringLiteral("R$ 11,75"));
    // With both columns each row is multiplied before adding: 2 × 10.5 = 21, and the other two
    // rows give zero because one factor is null.
    EXPECT_EQ(TFuncaoGeral::SomaColuna(ds.get(), QStringLiteral("QTD"), QStringLiteral("VALOR")), QStringLiteral("R$ 21,00"));
    // Prices held as text are parsed with the dot for thousands and the comma for decimals: 2 ×
    // 1000.50 = 2001.00. The empty price and the null quantity add nothing.
    EXPECT_EQ(TFuncaoGeral::SomaColuna(ds.get(), QStringLiteral("QTD"), QStringLiteral("PRECO")), QStringLiteral("R$ 2.001,00"));
}
