/*
 * Checks the text, network, progress, database and search helpers of the shell. The text and
 * network tests call static functions and need no setup, while the progress tests drive a window
 * built on the stack. The database tests run in fixtures that start the modules and then, for the
 * searches, add rows. Search windows are operated through the AoExibir hook, which each test sets
 * before calling Pesquisa and which TearDown resets. Results are read partly from globals such as
 * frmPesq_Generica and frmProgress, so the cleanup between tests matters.
 */
#include "TestDb.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "fCustomBase.h"
#include "fFuncao.h"
#include "fProgress.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

// ---------------------------------------------------------------- text helpers

TEST(FuncoesTexto, TabelaDoSQL)
{
    // The expected name is the word after FROM in upper case, with quotes dropped and line breaks
    // treated as blanks. It ends at the first character that cannot belong to an identifier, so
    // rdb$database gives RDB. A FROM that opens the text or has nothing after it gives an empty
    // string.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("select a, b from pacientes p where p.cod = 1"), QStringLiteral("PACIENTES")},
        {QStringLiteral("SELECT *\nFROM\n   \"Cidades\" c"), QStringLiteral("CIDADES")},
        {QStringLiteral("select cod from tab_nome"), QStringLiteral("TAB_NOME")},
        {QStringLiteral("select gen_id(x, 1) from rdb$database"), QStringLiteral("RDB")},
        {QStringLiteral("FROM pacientes"), QString()},
        {QStringLiteral("select 1"), QString()},
        {QStringLiteral("select x from"), QString()},
    };
    for (const auto& c : casos) EXPECT_EQ(TfrmFuncoes::TabelaDoSQL(c.first), c.second) << c.first.toStdString();
}

TEST(FuncoesTexto, CaractereIdentificador)
{
    for (const char* s : {"A", "z", "0", "9", "_"}) EXPECT_TRUE(TfrmFuncoes::CaractereIdentificador(QString::fromLatin1(s))) << s;
    // Exactly one character is accepted, so both the empty string and AB fail. The refusal of $
    // matches the RDB result expected from TabelaDoSQL.
    for (const char* s : {"", " ", "$", "\"", ".", "AB"}) EXPECT_FALSE(TfrmFuncoes::CaractereIdentificador(QString::fromLatin1(s))) << s;
    // Accented letters do not count, although Unicode classes them as letters.
    EXPECT_FALSE(TfrmFuncoes::CaractereIdentificador(QStringLiteral("Ç")));
}

TEST(FuncoesTexto, CompletaTexto)
{
    // With tira "S", dots and commas are removed before the length is measured. A lado of 2 pads
    // on the left; 1 and 0 pad on the right.
    struct Caso {
        QString texto, preenche;
        int tamanho;
        QString tira;
        int lado;
        QString esperado;
    };
    // Stripped, 9.876,5 becomes 98765, five characters, so three zeros bring it to 8; unstripped
    // it has seven and gets one. An empty preenche pads with blanks. Text longer than tamanho
    // comes back whole instead of being cut, and 1.234 stripped already fills its 4 places.
    const QList<Caso> casos = {
        {QStringLiteral("9.876,5"), QStringLiteral("0"), 8, QStringLiteral("S"), 2, QStringLiteral("00098765")},
        {QStringLiteral("9.876,5"), QStringLiteral("0"), 8, QStringLiteral("N"), 2, QStringLiteral("09.876,5")},
        {QStringLiteral("AB"), QString(), 5, QStringLiteral("N"), 1, QStringLiteral("AB   ")},
        {QStringLiteral("AB"), QStringLiteral("*"), 4, QStringLiteral("N"), 0, QStringLiteral("AB**")},
        {QStringLiteral("ABCDEF"), QStringLiteral("0"), 4, QStringLiteral("N"), 2, QStringLiteral("ABCDEF")},
        {QStringLiteral("1.234"), QStringLiteral("0"), 4, QStringLiteral("S"), 2, QStringLiteral("1234")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TfrmFuncoes::CompletaTexto(c.texto, c.preenche, c.tamanho, c.tira, c.lado), c.esperado)
            << c.texto.toStdString() << " " << c.lado;
}

TEST(FuncoesTexto, TiraAcentos)
{
    // Each accented letter becomes one plain letter of the same case, so the length of the text
    // does not change.
    EXPECT_EQ(TfrmFuncoes::TiraAcentos(QStringLiteral("áâãéêíôóõúüñçÁÂÃÉÊÍÓÖÕÔÚÜÑÇ")),
              QStringLiteral("aaaeeiooouuncAAAEEIOOOOUUNC"));
    EXPECT_EQ(TfrmFuncoes::TiraAcentos(QStringLiteral("Conceição do Pará")), QStringLiteral("Conceicao do Para"));
}

TEST(FuncoesRede, IPLocal)
{
    const QString ip = TfrmFuncoes::IPLocal(false);
    // A machine without a network may yield an empty address, which is accepted. The pattern
    // checks only the dotted shape, not that each number is at most 255.
    if (!ip.isEmpty()) EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(ip).hasMatch()) << ip.toStdString();
    const QString comNome = TfrmFuncoes::IPLocal(true);
    // The blank is expected even when the address is empty, so the text then starts with it.
    EXPECT_EQ(comNome, ip + QLatin1Char(' ') + QSysInfo::machineHostName());
}

// ---------------------------------------------------------------- progress window

TEST(FuncoesProgresso, TenItemsShowTenToOneHundredPercent)
{
    TfrmProgress p;
    // Constructing the window is enough to publish it in the global frmProgress.
    EXPECT_EQ(frmProgress, &p);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Processando..."));
    QStringList vistos;
    for (int i = 0; i < 10; ++i) {
        // The first argument is the total, not the position: each call moves the bar on by one
        // step, so the call with i = 3 shows 40%.
        p.Atualiza(10, QStringLiteral("Exportando %1").arg(i + 1), true);
        vistos << p.lblPercent->text();
    }
    EXPECT_EQ(vistos, (QStringList{"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"}));
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.Progress->value(), 10);
    EXPECT_EQ(p.Progress->maximum(), 10);
    EXPECT_EQ(p.lblProgress->text(), QStringLiteral("Exportando 10"));
    // A further call stays at the end.
    p.Atualiza(10, QStringLiteral("fim"), true);
    EXPECT_EQ(p.lblPercent->text(), QStringLiteral("100%"));
    // Shown again, it starts over.
    p.hide();
    p.Atualiza(3, QStringLiteral("outra"), true);
    // The count restarted when the hidden window was shown again, so this is step 1 of 3.
    EXPECT_EQ(p.lblPercent->text(), QStringLiteral("33%"));
    p.Atualiza(3, QStringLiteral("outra"), true);
    // Two of three is 66.67, which shows that the percentage is rounded to nearest and not cut to
    // 66.
    EXPECT_EQ(p.lblPercent->text(), QStringLiteral("67%"));
}

TEST(FuncoesProgresso, MaximumZeroShowsZeroAndMessageOnlyHidesTheBar)
{
    TfrmProgress p;
    p.Atualiza(0, QStringLiteral("Aguarde"), true);
    // With a total of zero there is nothing to divide by, so the percentage stays at 0 however
    // many calls follow.
    EXPECT_EQ(p.lblPercent->text(), QStringLiteral("0%"));
    EXPECT_EQ(p.Progress->value(), 0);
    EXPECT_GT(p.Progress->maximum(), 0);   // an empty range would be a busy bar
    p.Atualiza(0, QStringLiteral("Aguarde"), true);
    EXPECT_EQ(p.lblPercent->text(), QStringLiteral("0%"));
    // With the last argument false only the message changes; the bar and the percentage are
    // hidden.
    p.Atualiza(5, QStringLiteral("Só a mensagem"), false);
    EXPECT_FALSE(p.Progress->isVisible());
    EXPECT_FALSE(p.lblPercent->isVisible());
    EXPECT_EQ(p.lblProgress->text(), QStringLiteral("Só a mensagem"));
    p.Atualiza(5, QStringLiteral("com barra"), true);
    EXPECT_TRUE(p.Progress->isVisible());
    // 20% is step 1 of 5, so neither the two calls with a zero total nor the message-only call
    // left a step counted.
    EXPECT_EQ(p.lblPercent->text(), QStringLiteral("20%"));
}

// ---------------------------------------------------------------- database helpers

class FuncoesBancoTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture must run first, as the modules start on top of it. If startModules
        // fails, the assertion leaves this method before dmGeral is used.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }
    void TearDown() override
    {
        // The hooks capture local variables of the test body by reference, and those are gone by
        // now, so the hook is cleared before anything else. The windows are then deleted ahead of
        // the base teardown; deleting a null pointer does nothing, so tests that never created
        // them need no special case.
        TfrmPesq_Generica::AoExibir = nullptr;
        delete frmPesq_Generica;
        delete frmFuncoes;
        ShellTest::TearDown();
    }
};

TEST_F(FuncoesBancoTest, ConsultaGeneratorAndConfig)
{
    TfrmFuncoes* f = Funcoes();
    EXPECT_TRUE(f->Consulta(QStringLiteral("SELECT VERSAO FROM CONFIG")));
    // A valid query without rows returns false, while a query the database rejects throws DbError.
    // Callers can therefore tell "not found" from "failed".
    EXPECT_FALSE(f->Consulta(QStringLiteral("SELECT VERSAO FROM CONFIG WHERE 1 = 0")));
    EXPECT_THROW(f->Consulta(QStringLiteral("SELECT NADA FROM CONFIG")), DbError);

    // With the last argument false the next value is read without being consumed.
    const qint64 proximo = TfrmFuncoes::ValorGeneratorAux(&dmConexao->SQLConexao, QStringLiteral("LOGAR"), false);
    EXPECT_EQ(TfrmFuncoes::ValorGeneratorAux(nullptr, QStringLiteral("LOGAR"), false), proximo);   // did not move
    // Taking the value returns the same number that was previewed: if the preview said 8, this
    // call returns 8 as well.
    EXPECT_EQ(TfrmFuncoes::ValorGeneratorAux(&dmConexao->SQLConexao, QStringLiteral("LOGAR"), true), proximo);
    EXPECT_EQ(TfrmFuncoes::ValorGeneratorAux(&dmConexao->SQLConnLog, QStringLiteral("LOGAR"), false) > 0, true);

    // A null connection is accepted here too. The database used by the test must carry the same
    // version as the build.
    EXPECT_EQ(TfrmFuncoes::LeConfig(nullptr, QStringLiteral("VERSAO")), QStringLiteral(MORVEXA_VERSION));
    EXPECT_THROW(TfrmFuncoes::LeConfig(nullptr, QStringLiteral("COLUNA_QUE_NAO_EXISTE")), DbError);
}

TEST_F(FuncoesBancoTest, BuscaPorCodigoFillsClearsAndWarns)
{
    db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (42, 'SANTA CATARINA', 'SC')"));
    TfrmCustomBase form;
    auto* lay = new QVBoxLayout(&form);
    auto* rotulo = new QLabel(QStringLiteral("&Código"), &form);
    auto* edtCod = new QLineEdit(&form);
    // The buddy link ties the label to the code field, and the warning further down takes its
    // field name from that label, without the ampersand.
    rotulo->setBuddy(edtCod);
    auto* edtNome = new QLineEdit(&form);
    auto* edtSigla = new QLineEdit(&form);
    TClientDataSet cds(&form, QStringLiteral("cdsTeste"));
    cds.AddField(QStringLiteral("SIGLA"), DbType::Varchar, 2);
    cds.CreateDataSet();
    cds.Append();
    // Posting leaves one blank record outside edit mode, so the dsEdit state checked later can
    // only come from the lookup.
    cds.Post();
    DataBinding::bindEdit(edtSigla, &cds, QStringLiteral("SIGLA"));
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(rotulo), static_cast<QWidget*>(edtCod), static_cast<QWidget*>(edtNome),
                       static_cast<QWidget*>(edtSigla)})
        lay->addWidget(w);
    const QString sql = QStringLiteral("SELECT NOME_UEFE, SIGL_UEFE FROM UEFE WHERE CODI_UEFE = ");
    TfrmFuncoes* f = Funcoes();

    // An unchanged code does not query (this text would fail).
    edtCod->setText(QStringLiteral("42"));
    // ValorAnterior equal to the text of the field marks the code as unchanged.
    form.ValorAnterior = QStringLiteral("42");
    f->BuscaPorCodigo(QStringLiteral("SELECT FROM"), edtCod, {edtNome, edtSigla});
    EXPECT_EQ(edtNome->text(), QString());

    // A code found: plain edit and data edit receive the columns.
    form.ValorAnterior.clear();
    // Columns go to the targets by position: NOME_UEFE to edtNome and SIGL_UEFE to edtSigla.
    f->BuscaPorCodigo(sql + QStringLiteral("42"), edtCod, {edtNome, edtSigla});
    EXPECT_EQ(edtNome->text(), QStringLiteral("SANTA CATARINA"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("SIGLA"))->AsString(), QStringLiteral("SC"));
    // The record is left in edit mode, so the lookup does not post it.
    EXPECT_EQ(cds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(edtSigla->text(), QStringLiteral("SC"));

    // Not found: targets cleared and the caption of the code's label named.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    edtCod->setText(QStringLiteral("7"));
    f->BuscaPorCodigo(sql + QStringLiteral("7"), edtCod, {edtNome, edtSigla});
    EXPECT_EQ(edtNome->text(), QString());
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("SIGLA"))->IsNull());
    // An assertion is used because the next lines index the list, which must not be empty.
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Information);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Nenhum registro encontrado para Código."));

    // An empty code clears without querying.
    edtNome->setText(QStringLiteral("x"));
    edtCod->clear();
    // The broken SQL would throw if it were run, and the dialog count staying at 1 shows that an
    // empty code gives no warning either.
    f->BuscaPorCodigo(QStringLiteral("SELECT FROM"), edtCod, {edtNome});
    EXPECT_EQ(edtNome->text(), QString());
    EXPECT_EQ(dialogs->shown.size(), 1);
}

// ---------------------------------------------------------------- standard searches

namespace {
// A neighbourhood register standing in for the real one while a test runs.
class TfrmBairroTeste : public TfrmCustomBase {
public:
    // The object name is what the create-button test looks for among the open windows.
    TfrmBairroTeste() { setObjectName(QStringLiteral("frmBairro")); }
};
} // namespace

// Adds rows that refer to each other, parents before children: state 42, its two cities, then two
// districts of LAGES. The CENTRALLOCAL row points to 4219002, which is why its search is expected
// to describe URUBICI.
class PesqMontaTest : public FuncoesBancoTest {
protected:
    void SetUp() override
    {
        FuncoesBancoTest::SetUp();
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (42, 'SANTA CATARINA', 'SC')"));
        tr->execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (4209300, 'LAGES', 42)"));
        tr->execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (4219002, 'URUBICI', 42)"));
        tr->execute(QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES) VALUES (10, 'CENTRO', 4209300)"));
        tr->execute(QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES) VALUES (11, 'CORAL', 4209300)"));
        tr->execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (5, 'RUA XV DE NOVEMBRO')"));
        tr->execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME, MUNICIPIO) VALUES (3, 'HOSPITAL REGIONAL', 4219002)"));
        // Without the commit, queries in other transactions would not see these rows.
        tr->commit();
    }
};

TEST_F(PesqMontaTest, IndiceFormulario)
{
    EXPECT_EQ(TPesq_Monta::IndiceFormulario(QStringLiteral("frmMunicipio")), TPesq_Monta::frmMunicipio);
    EXPECT_EQ(TPesq_Monta::IndiceFormulario(QStringLiteral("frmBairro")), 1);
    // Upper and lower case are treated alike, and an unknown name gives -1.
    EXPECT_EQ(TPesq_Monta::IndiceFormulario(QStringLiteral("FRMLOGRADOURO")), 2);
    EXPECT_EQ(TPesq_Monta::IndiceFormulario(QStringLiteral("frmCentralLocal")), 3);
    EXPECT_EQ(TPesq_Monta::IndiceFormulario(QStringLiteral("frmPaises")), -1);
}

TEST_F(PesqMontaTest, StandardSearchesShowTheirColumnsAndReturnTheCode)
{
    struct Caso {
        QString tipo, titulo;
        QStringList titulos;
        QString primeiro;   // first row shown
        QString chave;
    };
    const QList<Caso> casos = {
        {QStringLiteral("frmMunicipio"), QStringLiteral("Pesquisa de Município"),
         {QStringLiteral("Código"), QStringLiteral("Nome do Município"), QStringLiteral("UF")}, QStringLiteral("LAGES"),
         QStringLiteral("4209300")},
        {QStringLiteral("frmBairro"), QStringLiteral("Pesquisa de Bairros"),
         {QStringLiteral("Código"), QStringLiteral("Nome do Bairro")}, QStringLiteral("CENTRO"), QStringLiteral("10")},
        {QStringLiteral("frmLogradouro"), QStringLiteral("Pesquisa de Logradouros"),
         {QStringLiteral("Código"), QStringLiteral("Nome do Logradouro")}, QStringLiteral("RUA XV DE NOVEMBRO"),
         QStringLiteral("5")},
        {QStringLiteral("frmCentralLocal"), QStringLiteral("Pesquisa de Local da CM"),
         {QStringLiteral("Código"), QStringLiteral("Nome do Local")}, QStringLiteral("HOSPITAL REGIONAL"), QStringLiteral("3")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        QStringList titulos;
        QString primeiro, descricao;
        bool exibiu = false;
        // The hook runs while Pesquisa is still in progress, so it copies what the window shows
        // and then presses btnOK itself in place of a user.
        TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
            exibiu = true;
            for (int i = 0; i < w.dscPesqGen->columnCount(); ++i)
                titulos << w.dscPesqGen->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            // Column 0 holds the code, so the name is read from column 1.
            primeiro = w.dscPesqGen->index(0, 1).data().toString();
            // A hidden description is recorded as empty, which lets one comparison below cover
            // both its visibility and its text.
            descricao = w.dbedtDescr->isVisible() ? w.dbedtDescr->text() : QString();
            EXPECT_EQ(w.windowTitle(), c.titulo);
            w.btnOK->click();
        };
        QLineEdit edit;
        // The button name is built from the form name without its first three letters: frmBairro
        // gives spbtnPesqBairro.
        TPesq_Monta::Pesquisa(c.tipo, QStringLiteral("spbtnPesq") + c.tipo.mid(3), false, &edit, nullptr);
        EXPECT_TRUE(exibiu);
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(primeiro, c.primeiro);
        // The search window outlives the call, so the chosen key can still be read from it here.
        EXPECT_EQ(frmPesq_Generica->ChaveRetorno, c.chave);
        EXPECT_EQ(edit.text(), QString());   // without a check box the caller takes the key
        EXPECT_EQ(descricao, c.tipo == QLatin1String("frmCentralLocal") ? QStringLiteral("URUBICI") : QString());
    }
}

TEST_F(PesqMontaTest, CheckedBoxAppendsTheCodeAndUncheckedBoxRunsNoSearch)
{
    QLineEdit edit;
    QCheckBox check;
    int exibicoes = 0;
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        ++exibicoes;
        // The first search picks row 0, code 10, and the second picks row 1, code 11. The edit
        // then holds "10, 11", with no separator before the first code.
        w.DefineLinhaAtual(exibicoes == 1 ? 0 : 1);
        w.btnOK->click();
    };
    check.setChecked(true);
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, &edit, &check);
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, &edit, &check);
    EXPECT_EQ(exibicoes, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("10, 11"));
    check.setChecked(false);
    // Three calls that must return without opening a window: an unchecked box, an unknown form,
    // and a button whose name is not that of a search button. The counter therefore stays at 2 and
    // the edit keeps its text.
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, &edit, &check);
    TPesq_Monta::Pesquisa(QStringLiteral("frmPaises"), QStringLiteral("spbtnPesqPais"), false, &edit, nullptr);
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("btnOutro"), false, &edit, nullptr);
    EXPECT_EQ(exibicoes, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("10, 11"));
}

TEST_F(PesqMontaTest, CreateButtonOpensTheRegisterInsteadOfSearching)
{
    // The registry outlasts this test, so the factory already registered, if there is one, is kept
    // to be put back at the end.
    const TFabricaForm anterior = TClassRegistry::Acha(QStringLiteral("TfrmBairro"));
    TClassRegistry::Registra(QStringLiteral("TfrmBairro"), [] { return static_cast<QWidget*>(new TfrmBairroTeste); });
    bool pesquisou = false;
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica&) { pesquisou = true; };
    // No edit or check box is passed, since opening the register returns no key.
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnCriaBairro"), true, nullptr, nullptr);
    QWidget* aberto = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmBairro") && w->isVisible()) aberto = w;
    // A non-fatal check, so that the cleanup below still runs when no window was found; deleting
    // the null pointer is then harmless.
    EXPECT_NE(aberto, nullptr);
    EXPECT_FALSE(pesquisou);
    delete aberto;
    // When nothing was registered before, the entry is removed; otherwise later tests would be
    // given the test form.
    if (anterior) TClassRegistry::Registra(QStringLiteral("TfrmBairro"), anterior);
    else TClassRegistry::Remove(QStringLiteral("TfrmBairro"));
}
