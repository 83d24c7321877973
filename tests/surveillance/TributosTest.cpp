// The link with the municipal tax system, run against a data source of the
// SQLite ODBC driver whose tables answer under the schema name "bethadba"
// (a file attached under that name on the register's own connection): the
// push of a new establishment, its undoing when either side fails, the
// overwrite of a linked one, the login setting, and the import window.
#include "TestDb.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstabelecimento.h"
#include "UImportaEstabTributo.h"
#include "UTributos_Insere.h"
#include "Vigil4.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The login password for the tax database, in a spelling that no ordinary message would contain,
// so that mostrouSenha can look for it in the dialog texts. conectaTributos logs in with it and
// SetUp stores it as the "senha_tributos" setting.
const QString kSenha = QStringLiteral("s3gr3d0");
// An absolute path to the driver library, as found on 64-bit Debian-like Linux systems. SetUp
// skips the tests where no file is there, so a machine without the driver reports skips and not
// failures.
const char* const kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// The fixture looks at two databases: the register through db and the tax system through trib. The
// forms reach the tax system over a connection of their own, so a test compares what the form
// wrote with what an independent connection can read.
class TributosTest : public ShellTest {
protected:
    // The order matters: the data source files and the two environment variables must be in place
    // before the first connection, and the tables must exist before a form is opened. An ASSERT
    // that fails in here keeps the test body from running, though TearDown still runs.
    void SetUp() override
    {
        // The check stands before the base SetUp, so a skipped test starts no modules. m_arquivo
        // is then still empty, which tells TearDown that there are no environment variables to put
        // back.
        if (!QFile::exists(QLatin1String(kDriver))) GTEST_SKIP() << "driver ODBC do SQLite ausente";
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The data source of the test.
        const QString pasta = dir->path();
        // unixODBC splits its settings: odbcinst.ini maps a driver name to its library and
        // odbc.ini maps a data source to a driver name. "SQLite3" must therefore read the same in
        // both files, and "TRIBUTOS" must equal the CONEXAO value set in CONFIG below.
        QFile inst(pasta + QStringLiteral("/odbcinst.ini"));
        ASSERT_TRUE(inst.open(QIODevice::WriteOnly));
        inst.write(QStringLiteral("[SQLite3]\nDriver=%1\n").arg(QLatin1String(kDriver)).toUtf8());
        inst.close();
        QFile ini(pasta + QStringLiteral("/odbc.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[ODBC Data Sources]\nTRIBUTOS=SQLite3\n\n[TRIBUTOS]\nDriver=SQLite3\nDatabase=%1/trib.db\n")
                      .arg(pasta)
                      .toUtf8());
        ini.close();
        // The earlier values are taken before they are overwritten, because the variables belong
        // to the whole process and would otherwise leak into the tests that follow.
        m_sys = qgetenv("ODBCSYSINI");
        m_ini = qgetenv("ODBCINI");
        // ODBCSYSINI takes the directory that holds odbcinst.ini, while ODBCINI takes the full
        // path of the odbc.ini file; that is why one value ends in a file name and the other does
        // not.
        qputenv("ODBCSYSINI", pasta.toUtf8());
        qputenv("ODBCINI", (pasta + QStringLiteral("/odbc.ini")).toUtf8());
        // This is set only once the environment has been changed, because TearDown takes a
        // non-empty path as the sign that there is something to restore. conectaTributos also
        // binds it, so it must come before the first call.
        m_arquivo = pasta + QStringLiteral("/bethadba.db");
        conectaTributos(trib);
        // The rows fix the numbers the tests expect: the highest person is 40, the highest unit
        // 100 and the highest activity 9, so a push gives 41, 101 and 10. Unit 100 carries street,
        // neighbourhood and city texts that contradict the tables its codes point to, which shows
        // whether the import goes by the code or by the text. The name with an apostrophe must
        // pass through both databases unharmed.
        for (const char* sql : {
                 "create table bethadba.pessoas (i_pessoas integer primary key, nome varchar(100), nome_fantasia varchar(100), "
                 "tipo_pessoa varchar(1))",
                 "create table bethadba.pessoas_fisicas (i_pessoas integer, rg varchar(20), orgao_emis_rg varchar(20), cpf varchar(14))",
                 "create table bethadba.pessoas_juridicas (i_pessoas integer, responsavel integer, cnpj varchar(18), "
                 "inscricao_estadual varchar(20))",
                 "create table bethadba.contribuintes (i_pessoas integer, desativado varchar(1))",
                 "create table bethadba.economicos (i_economicos integer primary key, i_pessoas integer, i_ruas integer, "
                 "i_bairros integer, i_cidades integer, nome_rua varchar(60), nome_bairro varchar(60), nome_cidade varchar(60), "
                 "numero varchar(10), complemento varchar(30), cep varchar(9), uf varchar(2), end_carne varchar(1), tipo varchar(1))",
                 "create table bethadba.economicos_atividades (i_seq integer, i_atividades integer, i_economicos integer, "
                 "principal varchar(1), descricao_atividade varchar(300))",
                 "create table bethadba.ramos_atividades (i_atividades integer primary key, mascara varchar(20), descricao varchar(300), "
                 "tipo varchar(1), subst_trib varchar(1))",
                 "create table bethadba.ruas (i_ruas integer primary key, nome varchar(60))",
                 "create table bethadba.bairros (i_bairros integer primary key, nome varchar(60))",
                 "create table bethadba.cidades (i_cidades integer primary key, nome varchar(60))",
                 // A unit already there: a legal person with its responsible, two activities.
                 "insert into bethadba.pessoas values (39, 'JOSE RESPONSAVEL', null, 'F')",
                 "insert into bethadba.pessoas values (40, 'MERCADO D''OESTE LTDA', 'MERCADO D''OESTE', 'J')",
                 "insert into bethadba.pessoas_fisicas values (39, '1234567', 'SSP', '529.982.247-25')",
                 "insert into bethadba.pessoas_juridicas values (40, 39, '11.222.333/0001-81', '123456')",
                 "insert into bethadba.ruas values (5, 'RUA DAS FLORES')",
                 "insert into bethadba.bairros values (6, 'CENTRO')",
                 "insert into bethadba.cidades values (7, 'SAO JOAO DO TESTE')",
                 "insert into bethadba.economicos values (100, 40, 5, 6, 7, 'IGNORADA', 'IGNORADO', 'IGNORADA', '12', 'SALA 2', "
                 "'95.000-000', 'RS', 'E', 'F')",
                 "insert into bethadba.ramos_atividades values (8, '8', 'PADARIA', 'A', 'N')",
                 "insert into bethadba.ramos_atividades values (9, '9', 'SORVETERIA', 'A', 'N')",
                 "insert into bethadba.economicos_atividades values (1, 8, 100, 'S', 'PADARIA')",
                 "insert into bethadba.economicos_atividades values (2, 9, 100, 'N', 'SORVETERIA')",
             })
            trib.Executa(QString::fromUtf8(sql));
        // The two sides agree by name and not by number: CENTRO is 3 here and 6 there, PADARIA is
        // 1 here and 8 there. A mapping that copied codes would therefore give visibly wrong
        // values. "Confeitaria Fina" and "AV. BRASIL" have no counterpart there, for the cases
        // where nothing matches.
        for (const char* sql : {
                 "UPDATE CONFIG SET INTEGRATRIB = 1, TPINTEGRA = 1, CONEXAO = 'TRIBUTOS'",
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')",
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (2, 'Confeitaria Fina')",
                 "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (3, 'CENTRO')",
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (4, 'AV. BRASIL')",
                 "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, SIGLA_UEFE) VALUES (9999991, 'SAO JOAO DO TESTE', 'RS')",
             })
            db.execute(QString::fromUtf8(sql));
        TConfigLocal::SetValue(QStringLiteral("senha_tributos"), kSenha);
    }
    // The form goes first, since it holds an open connection to the data source and works on the
    // database that the base class then takes down.
    void TearDown() override
    {
        form.reset();
        if (!m_arquivo.isEmpty()) {
            qputenv("ODBCSYSINI", m_sys);
            qputenv("ODBCINI", m_ini);
        }
        ShellTest::TearDown();
    }
    // The data source with the tax schema attached, as the installation's would offer it.
    void conectaTributos(TOdbcConexao& c)
    {
        // In SQLite an attached database belongs to the connection that attached it. The prefix
        // "bethadba." thus works only on a connection that has been through this method, so trib
        // and the connection of an opened form both need the call.
        c.Conecta(QStringLiteral("TRIBUTOS"), TTributos::UsuarioTributos, kSenha);
        c.Executa(QStringLiteral("attach database ? as bethadba"), {m_arquivo});
    }
    // The returned pointer is owned by the member form: it dangles after form.reset() or after the
    // next call of this method. The window must be shown for isVisible() on its buttons to mean
    // anything.
    TfrmEstabel2* abre()
    {
        form = std::make_unique<TfrmEstabel2>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        // The form's connection is opened and attached here, ahead of any save or import, because
        // the form itself would know nothing of the attached file behind the schema name.
        conectaTributos(form->ConexaoTributos->Odbc);
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        // setText alone emits textChanged but not textEdited, which Qt keeps for typing by the
        // user. The signal is emitted by hand so that code listening for real edits sees this as
        // one.
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // A new establishment typed into the earlier register.
    void preenche(TfrmEstabel2* f, const QString& razao, const QString& cnpj, const QString& cpf, const QString& rtec)
    {
        // Empty arguments are typed too, so a form that has already saved one establishment cannot
        // carry a CNPJ or a technician over into the next. The fixed values differ on purpose: RG
        // 777 is the establishment's own and CRF99 the technician's, so a mix-up shows in
        // pessoas_fisicas. The codes 3, 4 and 1 point at the rows added in SetUp.
        digita(f->dbedtRazao, razao);
        digita(f->dbedtNFantasia, QStringLiteral("FANTASIA ") + razao);
        digita(f->dbedtCNPJ, cnpj);
        digita(f->dbedtCPF, cpf);
        digita(f->dbedtRG, QStringLiteral("777"));
        digita(f->dbedtIE, QStringLiteral("IE1"));
        digita(f->dbedtRTec, rtec);
        digita(f->dbedtReg, QStringLiteral("CRF99"));
        digita(f->dbedtOExp, QStringLiteral("CRF"));
        digita(f->dbedtCPFRes, QStringLiteral("52998224725"));
        digita(f->dbedtBairro, QStringLiteral("3"));
        digita(f->dbedtLograd, QStringLiteral("4"));
        digita(f->dbedtNum, QStringLiteral("55"));
        digita(f->dbedtUF, QStringLiteral("RS"));
        digita(f->dbedtAtip, QStringLiteral("1"));
    }
    // Rows of the tax database, one text per row.
    QStringList linhas(const QString& sql)
    {
        // A row becomes its columns joined by bars, for example "41|ANA TECNICA|<null>|F". Null
        // gets a mark of its own, since toString() would make it look the same as an empty text.
        QStringList r;
        const TOdbcLinhas l = trib.Consulta(sql);
        for (const QVariantList& linha : l.linhas) {
            QStringList v;
            for (const QVariant& x : linha) v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }
    int contagem()
    {
        // The sum starts at 9 with the rows of SetUp: 2 persons, 1 natural, 1 legal, no taxpayer,
        // 1 unit, 2 unit activities and 2 activities. An unchanged sum shows that no push left
        // rows behind, but not that contents stayed the same: a delete and an insert cancel out.
        // Where that matters, the rows themselves are compared.
        int n = 0;
        for (const char* t : {"pessoas", "pessoas_fisicas", "pessoas_juridicas", "contribuintes", "economicos",
                              "economicos_atividades", "ramos_atividades"})
            n += trib.Valor(QStringLiteral("select count(*) from bethadba.") + QLatin1String(t)).toInt();
        return n;
    }
    // No row gives an invalid value. Tests that need to tell "not saved" from "saved without a
    // number" therefore select COALESCE(ECONOMICO, 0), which is valid and 0 in the second case.
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    bool mostrouSenha() const
    {
        for (const QString& t : dialogs->texts())
            if (t.contains(kSenha)) return true;
        return false;
    }

    // As a separate connection to the same file, it sees what the form's connection has committed
    // and not what is still pending, so its counts also check that the push was committed.
    TOdbcConexao trib;   // the test's own look at the tax database
    std::unique_ptr<TfrmEstabel2> form;
    QString m_arquivo;
    QByteArray m_sys, m_ini;
};

} // namespace

TEST_F(TributosTest, TheSettingsDecideWhetherAnythingIsPushed)
{
    // INTEGRATRIB alone is enough to show the import button, but a push needs TPINTEGRA as well.
    // The middle case, 1 and 0, is the one that separates the two.
    const struct {
        int integratrib, tpintegra;
        bool importar, escreve;
    } casos[] = {{0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
    for (const auto& c : casos) {
        // The settings are changed before abre(), so that the new form meets them from its
        // construction on.
        db.execute(QStringLiteral("UPDATE CONFIG SET INTEGRATRIB = ?, TPINTEGRA = ?"), {c.integratrib, c.tpintegra});
        const int antes = contagem();
        TfrmEstabel2* f = abre();
        EXPECT_EQ(f->btnImportar->isVisible(), c.importar) << c.integratrib;
        // The name carries the two settings, giving "CASO 01", "CASO 10" and "CASO 11", so the
        // select below finds the row of this round and no other.
        const QString razao = QStringLiteral("CASO %1%2").arg(c.integratrib).arg(c.tpintegra);
        preenche(f, razao, QString(), QString(), QString());
        f->btnGravar->click();
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
        const QVariant economico = valor(QStringLiteral("SELECT COALESCE(ECONOMICO, 0) FROM ESTAB WHERE RAZAO = '") + razao + QLatin1Char('\''));
        ASSERT_TRUE(economico.isValid()) << "the establishment is saved in every case";
        EXPECT_EQ(economico.toInt() > 0, c.escreve);
        EXPECT_EQ(contagem() > antes, c.escreve);
        // Without this, the next abre() would construct its form while the old one still existed,
        // as the assignment destroys the old object only after the new one is built.
        form.reset();
    }
}

TEST_F(TributosTest, ANewEstablishmentGoesInAsPersonTaxpayerUnitAndActivities)
{
    TfrmEstabel2* f = abre();
    // The CNPJ passes its check digits and a technician is named, so this push has to write both
    // kinds of person: the technician as a natural one and the establishment as a legal one that
    // refers to it.
    preenche(f, QStringLiteral("PADARIA D'OESTE LTDA"), QStringLiteral("11222333000181"), QString(), QStringLiteral("ANA TECNICA"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The responsible person 41, the establishment 42 as a legal person, unit 101.
    EXPECT_EQ(linhas(QStringLiteral("select i_pessoas, nome, nome_fantasia, tipo_pessoa from bethadba.pessoas where i_pessoas > 40 "
                                    "order by 1")),
              (QStringList{QStringLiteral("41|ANA TECNICA|<null>|F"),
                           QStringLiteral("42|PADARIA D'OESTE LTDA|FANTASIA PADARIA D'OESTE LTDA|J")}));
    EXPECT_EQ(linhas(QStringLiteral("select i_pessoas, rg, orgao_emis_rg, cpf from bethadba.pessoas_fisicas where i_pessoas > 40")),
              QStringList{QStringLiteral("41|CRF99|CRF|52998224725")});
    EXPECT_EQ(linhas(QStringLiteral("select i_pessoas, responsavel, cnpj, inscricao_estadual from bethadba.pessoas_juridicas "
                                    "where i_pessoas > 40")),
              QStringList{QStringLiteral("42|41|11222333000181|IE1")});
    EXPECT_EQ(linhas(QStringLiteral("select i_pessoas, desativado from bethadba.contribuintes")), QStringList{QStringLiteral("42|N")});
    EXPECT_EQ(linhas(QStringLiteral("select i_economicos, i_pessoas, nome_rua, nome_bairro, numero, uf from bethadba.economicos "
                                    "where i_economicos > 100")),
              QStringList{QStringLiteral("101|42|AV. BRASIL|CENTRO|55|RS")});
    // The activity already known there (in upper case) keeps its number.
    EXPECT_EQ(linhas(QStringLiteral("select i_seq, i_atividades, principal, descricao_atividade from bethadba.economicos_atividades "
                                    "where i_economicos = 101")),
              QStringList{QStringLiteral("1|8|S|PADARIA")});
    // The unit number given by the tax database must come back into the register, for it is the
    // link that later saves use to find the unit.
    EXPECT_EQ(valor(QStringLiteral("SELECT ECONOMICO FROM ESTAB WHERE RAZAO = 'PADARIA D''OESTE LTDA'")).toInt(), 101);

    // Without CNPJ a natural person with RG and CPF; a CNPJ failing its check
    // digits goes without it; without RTEC the responsible is 0; a new
    // activity gets the next number, also as its mask.
    db.execute(QStringLiteral("INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (2, 2)"));   // stored before the push
    // Both cases run on the form left over from the first save. The second activity was stored for
    // code 2 in advance, which works only because the form gives that code to the next
    // establishment.
    const struct {
        const char* razao;
        const char* cnpj;
        const char* cpf;
        const char* pessoa;
        // The prefix names the table the row came from, so the expectation also fixes whether the
        // person was written as a natural or a legal one.
        const char* documento;
    } casos[] = {
        {"SEM CNPJ", "", "52998224725", "43|F", "pf:43|777|<null>|52998224725"},
        {"CNPJ ERRADO", "11222333000100", "", "44|J", "pj:44|0|<null>|IE1"},
    };
    for (const auto& c : casos) {
        // The form must already stand on a fresh record with the next code. The names are compared
        // as pointers, which is enough because c refers to the array's own element: the first
        // round expects 2, the other 3.
        ASSERT_EQ(f->dbedtCodigo->text().toInt(), c.razao == casos[0].razao ? 2 : 3);
        preenche(f, QLatin1String(c.razao), QLatin1String(c.cnpj), QLatin1String(c.cpf), QString());
        f->btnGravar->click();
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
        const QString p = QLatin1String(c.pessoa).left(2);
        EXPECT_EQ(linhas(QStringLiteral("select i_pessoas, tipo_pessoa from bethadba.pessoas where nome = '%1'").arg(QLatin1String(c.razao))),
                  QStringList{QLatin1String(c.pessoa)});
        // The union looks in both document tables at once; a single row in the result shows that
        // the person was written to one of them and not to both. For the wrong CNPJ the third
        // column is null although the person remains a legal one.
        const QStringList docs =
            linhas(QStringLiteral("select 'pf:' || i_pessoas, rg, orgao_emis_rg, cpf from bethadba.pessoas_fisicas where i_pessoas = %1 "
                                  "union all select 'pj:' || i_pessoas, responsavel, cnpj, inscricao_estadual "
                                  "from bethadba.pessoas_juridicas where i_pessoas = %1")
                       .arg(p));
        EXPECT_EQ(docs, QStringList{QLatin1String(c.documento)}) << c.razao;
    }
    // The next number is the highest plus one, 9 + 1 = 10. The table of activities gets the
    // description in upper case, while the unit's own row below keeps "Confeitaria Fina" as the
    // register spells it.
    EXPECT_EQ(linhas(QStringLiteral("select i_atividades, mascara, descricao from bethadba.ramos_atividades where i_atividades > 9")),
              QStringList{QStringLiteral("10|10|CONFEITARIA FINA")});
    EXPECT_EQ(linhas(QStringLiteral("select i_seq, i_atividades, principal, descricao_atividade from bethadba.economicos_atividades "
                                    "where i_economicos = 102 order by 1")),
              (QStringList{QStringLiteral("1|8|S|PADARIA"), QStringLiteral("2|10|N|Confeitaria Fina")}));
}

TEST_F(TributosTest, AFailureOnEitherSideLeavesNothingInTheTaxDatabase)
{
    const int antes = contagem();
    // At the activity insert: reported, nothing there, saved here without a number.
    trib.Executa(QStringLiteral("create trigger bethadba.falha_atividade before insert on economicos_atividades "
                                "begin select raise(abort, 'falha de teste'); end"));
    // The trigger lives in the attached file, so the form's connection runs into it although trib
    // created it. It strikes at the activities, so any person, taxpayer or unit rows written by
    // then have to be undone for the count to hold.
    TfrmEstabel2* f = abre();
    preenche(f, QStringLiteral("FALHA TRIBUTOS"), QStringLiteral("11222333000181"), QString(), QStringLiteral("ANA"));
    f->btnGravar->click();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->lastText().startsWith(
        QStringLiteral("Ocorreu um erro na tentativa de acessar o banco de dados, informe o seguinte texto ao suporte: \n")));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(contagem(), antes);
    // For a new establishment the register's save goes on in spite of the failed push: the row
    // must exist, with no number. The overwrite test below expects the opposite for a linked one.
    const QVariant economico = valor(QStringLiteral("SELECT COALESCE(ECONOMICO, 0) FROM ESTAB WHERE RAZAO = 'FALHA TRIBUTOS'"));
    ASSERT_TRUE(economico.isValid());
    EXPECT_EQ(economico.toInt(), 0);
    trib.Executa(QStringLiteral("drop trigger bethadba.falha_atividade"));

    // The establishment's own save refused: the tax rows go too, and the
    // pending establishment keeps no number.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha de teste'"));
    // The condition on the name confines the refusal to one establishment. With the tax side
    // working again, this turns the situation round: the push can succeed and the register's save
    // is what fails.
    db.execute(QStringLiteral("CREATE TRIGGER T_ESTAB_FALHA FOR ESTAB BEFORE INSERT AS BEGIN "
                              "IF (NEW.RAZAO = 'RECUSADO') THEN EXCEPTION E_TESTE; END"));
    dialogs->clear();
    preenche(f, QStringLiteral("RECUSADO"), QString(), QString(), QString());
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(contagem(), antes);
    EXPECT_FALSE(valor(QStringLiteral("SELECT 1 FROM ESTAB WHERE RAZAO = 'RECUSADO'")).isValid());
    // A number left in the pending record would link the establishment to a unit that has been
    // rolled back. The typed name must remain, so that the clerk can correct and save again.
    EXPECT_TRUE(f->cdsEstab->FieldByName(QStringLiteral("ECONOMICO"))->IsNull());
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("RECUSADO"));
    EXPECT_FALSE(mostrouSenha());
}

TEST_F(TributosTest, ALinkedEstablishmentOverwritesItsUnitInOneTransaction)
{
    // Establishment 3 is linked to the existing unit 100 and differs from it in name, documents
    // and address, so each value checked after the save tells which side it came from.
    // Establishment 4 below points at unit 555, which the tax database does not have.
    db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO, ECONOMICO, CNPJ, CPF, RG, IE, RTEC, OEXP, BAIRRO, UF, CEP) "
                              "VALUES (3, 'MERCADO NOVO LTDA', 'MERCADO NOVO', 1, 'S', 100, '11444777000161', '', '999', 'IE9', "
                              "'PEDRO TECNICO', 'SSP', 3, 'SC', '88000000')"));
    db.execute(QStringLiteral("INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (3, 2)"));
    db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, ATIP, ATIVO, ECONOMICO) VALUES (4, 'MERCADO VELHO LTDA', 1, 'S', 555)"));
    TfrmEstabel2* f = abre();
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // The rows are kept in full because contagem() could miss an overwrite that deletes and
    // inserts the same number of rows.
    const QStringList atividadesAntes = linhas(QStringLiteral("select * from bethadba.economicos_atividades order by i_seq"));

    // A failure of the tax database ends the save there: the establishment stays in edit and nothing changed.
    trib.Executa(QStringLiteral("create trigger bethadba.falha_atividade before insert on economicos_atividades "
                                "begin select raise(abort, 'falha de teste'); end"));
    digita(f->dbedtRazao, QStringLiteral("MERCADO NOVO S.A."));
    // The answer is queued before the click, as the question comes up while the save is still
    // running. The two dialogs counted below are this question and the error.
    dialogs->answer(mbYes);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->shown.size(), 2);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha de teste")));
    EXPECT_EQ(linhas(QStringLiteral("select * from bethadba.economicos_atividades order by i_seq")), atividadesAntes);
    EXPECT_EQ(valor(QStringLiteral("SELECT RAZAO FROM ESTAB WHERE COD = 3")).toString(), QStringLiteral("MERCADO NOVO LTDA"));
    // Staying out of browse lets the next click on save try again with the name already typed,
    // which is how the second half of the test goes on.
    EXPECT_NE(f->cdsEstab->State(), TDataSetState::dsBrowse);
    trib.Executa(QStringLiteral("drop trigger bethadba.falha_atividade"));

    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnGravar->click();
    ASSERT_EQ(dialogs->texts(), QStringList{QStringLiteral("Deseja sobrescrever os dados do tributos ?")});
    EXPECT_EQ(dialogs->shown.first().caption, QStringLiteral("Inserir"));
    EXPECT_EQ(valor(QStringLiteral("SELECT RAZAO FROM ESTAB WHERE COD = 3")).toString(), QStringLiteral("MERCADO NOVO S.A."));
    // Principal first, the secondary ones after; a description not there is added as it is.
    EXPECT_EQ(linhas(QStringLiteral("select i_seq, i_atividades, principal, descricao_atividade from bethadba.economicos_atividades "
                                    "where i_economicos = 100 order by 1")),
              (QStringList{QStringLiteral("1|8|S|PADARIA"), QStringLiteral("2|10|N|Confeitaria Fina")}));
    EXPECT_EQ(linhas(QStringLiteral("select uf, nome_bairro, cep, end_carne, tipo from bethadba.economicos where i_economicos = 100")),
              QStringList{QStringLiteral("SC|CENTRO|88000000|E|F")});
    // The overwrite reuses persons 39 and 40: both are renamed in place, the responsible included,
    // and no third person appears.
    EXPECT_EQ(linhas(QStringLiteral("select i_pessoas, nome, nome_fantasia from bethadba.pessoas order by 1")),
              (QStringList{QStringLiteral("39|PEDRO TECNICO|<null>"), QStringLiteral("40|MERCADO NOVO S.A.|MERCADO NOVO")}));
    EXPECT_EQ(linhas(QStringLiteral("select cnpj, inscricao_estadual from bethadba.pessoas_juridicas")),
              QStringList{QStringLiteral("11444777000161|IE9")});

    // A number the tax database does not have: told, nothing written there, saved here.
    f->btnLastClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
    // The count is taken anew, since the successful overwrite has meanwhile added activity 10 to
    // the tax database.
    const int antes = contagem();
    dialogs->clear();
    dialogs->answer(mbYes);
    digita(f->dbedtRazao, QStringLiteral("MERCADO VELHO"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Numero do cadastro do econômico inválido"));
    EXPECT_EQ(contagem(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT RAZAO FROM ESTAB WHERE COD = 4")).toString(), QStringLiteral("MERCADO VELHO"));
}

TEST_F(TributosTest, WithoutThePasswordSettingNothingIsWrittenAndTheRegisterSaves)
{
    // The form's connection is already open through abre(), so the refusal checked here comes from
    // the empty setting and not from a login that failed. The import button obeys the same rule
    // and returns no window.
    TConfigLocal::SetValue(QStringLiteral("senha_tributos"), QString());
    const int antes = contagem();
    TfrmEstabel2* f = abre();
    preenche(f, QStringLiteral("SEM SENHA"), QString(), QString(), QString());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{TTributos::MsgSemLogin});
    EXPECT_EQ(contagem(), antes);
    EXPECT_TRUE(valor(QStringLiteral("SELECT 1 FROM ESTAB WHERE RAZAO = 'SEM SENHA'")).isValid());
    dialogs->clear();
    EXPECT_EQ(f->btnImportarClick(), nullptr);
    EXPECT_EQ(dialogs->texts(), QStringList{TTributos::MsgSemLogin});
}

TEST_F(TributosTest, TheImportCreatesTheEstablishmentWithItsActivities)
{
    trib.Executa(QStringLiteral("insert into bethadba.pessoas values (50, 'ACOUGUE BOM', 'ACOUGUE', 'F')"));
    trib.Executa(QStringLiteral("insert into bethadba.economicos (i_economicos, i_pessoas, nome_rua, numero) values (200, 50, 'RUA B', '1')"));
    // With code 3 taken, the imported establishment has to get 4, which the later checks rely on.
    db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, ATIP, ATIVO) VALUES (3, 'OUTRO', 1, 'S')"));
    TfrmEstabel2* f = abre();
    ASSERT_TRUE(f->btnImportar->isVisible());
    TfrmImportaEstabTributo* j = f->btnImportarClick();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Importa Estabelecimentos -"));
    ASSERT_EQ(j->dbgLista->model()->rowCount(), 2);
    EXPECT_EQ(j->dbgLista->model()->index(0, 1).data().toString(), QStringLiteral("ACOUGUE BOM"));
    // Typing locates by the start of the name; backspace never eats the caption.
    QTest::keyClicks(j->dbgLista, QStringLiteral("mercx"));
    // No name begins with "mercx", yet the text stays in the caption. Taking back the x leaves
    // "merc", which matches MERCADO D'OESTE in row 1 without regard to case.
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Importa Estabelecimentos -mercx"));
    QTest::keyClick(j->dbgLista, Qt::Key_Backspace);
    EXPECT_EQ(j->dbgLista->currentIndex().row(), 1);
    // Six backspaces meet four remaining letters, so the last two find nothing to remove and must
    // leave the fixed part of the caption alone.
    for (int i = 0; i < 6; ++i) QTest::keyClick(j->dbgLista, Qt::Key_Backspace);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Importa Estabelecimentos -"));
    QTest::keyClicks(j->dbgLista, QStringLiteral("MER"));
    // QPointer turns null when its object is deleted, whereas j would simply dangle. The deletion
    // is deferred and the test runs no event loop, so the pending event is sent by hand before the
    // check.
    QPointer<TfrmImportaEstabTributo> janela(j);
    QTest::keyClick(j->dbgLista, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_TRUE(janela.isNull()) << "closed after the import";

    const QVector<QVariantList> e =
        db.select(QStringLiteral("SELECT COD, ECONOMICO, ATIP, ENDER, BAIRRO, CIDADE, CEP, UF, RAZAO, NFANTASIA, CNPJ, IE, RTEC, REG, OEXP, "
                                 "CPFRES, ATIVO FROM ESTAB WHERE ECONOMICO = 100"));
    ASSERT_EQ(e.size(), 1);
    QStringList v;
    for (const QVariant& x : e.first()) v << x.toString();
    // The street comes from code 5 and not from the text IGNORADA; neighbourhood and city were
    // matched by name to 3 and 9999991. CEP, CNPJ and CPF lose their punctuation, so "95.000-000"
    // becomes 95000000. The RG of the responsible person 39 lands in REG and its issuer in OEXP.
    EXPECT_EQ(v.join(QLatin1Char('|')), QStringLiteral("4|100|1|RUA DAS FLORES, 12/SALA 2|3|9999991|95000000|RS|MERCADO D'OESTE LTDA|"
                                                       "MERCADO D'OESTE|11222333000181|123456|JOSE RESPONSAVEL|1234567|SSP|52998224725|S"));
    // The activity not yet here is created with the next code and no fee.
    EXPECT_EQ(valor(QStringLiteral("SELECT A.CODIGO || ':' || A.DESCR || ':' || COALESCE(CAST(A.TXALV AS VARCHAR(20)), 'sem taxa') FROM ATISEC S "
                                   "JOIN ATIESTAB A ON A.CODIGO = S.CODATI WHERE S.CODESTAB = 4"))
                  .toString(),
              QStringLiteral("3:SORVETERIA:sem taxa"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
    EXPECT_EQ(f->dbedtRazao->text(), QStringLiteral("MERCADO D'OESTE LTDA"));

    // A unit no longer there is told; the list is emptied when the window closes.
    j = f->btnImportarClick();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->ImportaEconomico(999), -1);
    EXPECT_EQ(dialogs->lastText(), TTributos::MsgEconomicoInvalido);
    QTest::keyClick(j->dbgLista, Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM TIMPESTAB")).toInt(), 0);
}

TEST_F(TributosTest, TheCurrentRegisterPushesAtItsSaveAndShowsImportar)
{
    // abre() builds the other register form, so its steps are repeated here on a local pointer.
    // The tax connection has to be attached for this form as well.
    auto f = std::make_unique<TfrmEstabelecimento>();
    f->FormStyle = TfrmCustomBase::fsNormal;
    conectaTributos(f->ConexaoTributos->Odbc);
    f->show();
    QApplication::setActiveWindow(f.get());
    EXPECT_TRUE(f->btnImportar->isVisible());
    // A hand-typed tax number asks first; No still saves here.
    digita(f->dbedtRazao, QStringLiteral("FARMACIA DIGITADA"));
    digita(f->dbedtEconomico, QStringLiteral("77"));
    digita(f->dbedtAtip, QStringLiteral("1"));
    // digita moves no focus, so leaving the activity field is played by calling its exit handler
    // directly.
    f->dbedtAtipExit();
    const int antes = contagem();
    dialogs->answer(mbNo);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Deseja inserir este cadastro no tributos ?")});
    EXPECT_EQ(contagem(), antes);
    // The typed number is kept although the tax database has no unit 77: with No as the answer,
    // nothing is looked up or written there.
    EXPECT_EQ(valor(QStringLiteral("SELECT ECONOMICO FROM ESTAB WHERE RAZAO = 'FARMACIA DIGITADA'")).toInt(), 77);
    dialogs->clear();
    digita(f->dbedtRazao, QStringLiteral("FARMACIA CENTRAL"));
    digita(f->dbedtCNPJ, QStringLiteral("11444777000161"));
    digita(f->dbedtAtip, QStringLiteral("1"));
    f->dbedtAtipExit();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // Without a typed number no question is asked, and the push assigns 101, the first number
    // after 100. This also confirms that the declined save used up no number.
    EXPECT_EQ(valor(QStringLiteral("SELECT ECONOMICO FROM ESTAB WHERE RAZAO = 'FARMACIA CENTRAL'")).toInt(), 101);
    EXPECT_EQ(linhas(QStringLiteral("select p.tipo_pessoa, j.cnpj, j.responsavel from bethadba.pessoas p join bethadba.pessoas_juridicas j "
                                    "on j.i_pessoas = p.i_pessoas where p.nome = 'FARMACIA CENTRAL'")),
              QStringList{QStringLiteral("J|11444777000161|0")});
}

// An import the database refuses: the clerk reads the system's words (a
// named exception's own), the engine's text goes to the error log, nothing
// is written.
TEST_F(TributosTest, ARefusedImportTellsTheSystemsWordsAndLogsTheEngineText)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_ESTAB 'Estabelecimento bloqueado'"));
    // The trigger's name serves as a marker: it belongs to the engine's report of where the
    // exception arose, not to the exception's own message. Finding it in a dialog or in the log
    // tells which text went where.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_ESTAB FOR ESTAB BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ESTAB; END"));
    TfrmEstabel2* f = abre();
    ASSERT_TRUE(f->btnImportar->isVisible());
    TfrmImportaEstabTributo* j = f->btnImportarClick();
    ASSERT_NE(j, nullptr);
    dialogs->answerOk();
    EXPECT_EQ(j->ImportaEconomico(100), -1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ocorreu uma falha ao importar o estabelecimento.\r\nMensagem: Estabelecimento bloqueado"));
    for (const QString& t : dialogs->texts())
        EXPECT_FALSE(t.contains(QStringLiteral("TG_TESTE_ESTAB"), Qt::CaseInsensitive) || t.contains(QStringLiteral("insert into"), Qt::CaseInsensitive))
            << t.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ESTAB WHERE ECONOMICO = 100")).toInt(), 0);
    // The log is read after the import has returned. It must hold the technical text that the
    // dialogs were checked not to show.
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("TG_TESTE_ESTAB")));
    QTest::keyClick(j->dbgLista, Qt::Key_Escape);
}
