// Login window: password check, allowed units and warehouses, session, the
// steps after the login and the CONECTA row.
#include "FbServer.h"
#include "TestDb.h"

#include "DataBinding.h"
#include "PasswordHash.h"
#include "UConexoes.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "ULogin.h"
#include "UPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

QStringList itens(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// "(1,2,3)" as a set of codes.
QSet<QString> codigos(const QString& lista)
{
    // The brackets are removed and empty parts skipped, so "(2,1)" and "(1,2)" compare equal, and
    // an empty list gives an empty set.
    QString s = lista;
    s.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList l = s.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return QSet<QString>(l.begin(), l.end());
}

// Runs acao while another workstation holds its transaction outra open;
// outra commits once a statement containing trecho is seen waiting on the
// database (at most 8 s, well within the lock timeout). True when it was.
bool esperaPelaOutra(const QString& arquivo, DbTransaction& outra, const QString& trecho, const std::function<void()>& acao)
{
    // Written by the watching thread and read by the caller after the join; the watcher's lambda
    // holds it by reference, so this function must not return while that thread runs.
    std::atomic<bool> viuEspera{false};
    std::thread vigia([&] {
        try {
            DbConnection monitor;
            // The watcher needs a connection of its own, since the login is blocked on its own
            // one. MON$STATE = 1 selects statements being executed, so the other workstation's
            // finished statement does not count even when its text contains trecho.
            monitor.open(TestDb::params(arquivo));
            // The other workstation commits as soon as the login is seen waiting; the bound only ends a
            // login that never waits, so a login slowed down by a busy machine still gets there.
            for (const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                 std::chrono::steady_clock::now() < limite && !viuEspera; QThread::msleep(20))
                viuEspera = monitor.selectValue(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                                               "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                               "AND MON$SQL_TEXT CONTAINING ?"),
                                                {trecho})
                                .toInt()
                    > 0;
        } catch (const DbError&) {
        }
        // The commit stands outside the try block, so it is reached when the wait was seen, when
        // the time ran out and when the monitor raised a DbError. Without it acao would stay
        // blocked on the lock.
        outra.commit();
    });
    try {
        // acao runs on the calling thread because it drives widgets. If it throws, the watcher is
        // joined before the exception goes on, as destroying a std::thread that is still joinable
        // ends the process.
        acao();
    } catch (...) {
        vigia.join();
        throw;
    }
    vigia.join();
    return viuEspera;
}

} // namespace

class LoginTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The rows are chosen to tell the rules apart: unit 3 is inactive, unit 123 has a
        // three-digit code, and the warehouses have the types D, T, A and null.
        auto tr = db.startTransaction();
        for (const QVariantList& u : QList<QVariantList>{{1, QStringLiteral("1111111"), QStringLiteral("CENTRO"), QStringLiteral("S")},
                                                          {2, QStringLiteral("2222222"), QStringLiteral("POSTO NORTE"), QStringLiteral("S")},
                                                          {3, QStringLiteral("3333333"), QStringLiteral("POSTO FECHADO"), QStringLiteral("N")},
                                                          {123, QStringLiteral("1231231"), QStringLiteral("UNIDADE GRANDE"), QStringLiteral("S")}})
            tr->execute(QStringLiteral("INSERT INTO UPS (COD, CODCNES, NFAN, ATIVO) VALUES (?, ?, ?, ?)"), u);
        for (const QVariantList& a : QList<QVariantList>{{1, QStringLiteral("FARMACIA CENTRAL"), QStringLiteral("D")},
                                                          {2, QStringLiteral("DEPOSITO"), QStringLiteral("T")},
                                                          {3, QStringLiteral("ALMOX GERAL"), QStringLiteral("A")},
                                                          {4, QStringLiteral("OUTRO"), QVariant()}})
            tr->execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (?, ?, ?)"), a);
        // JOAO: hashed password, units 1 2 3, every warehouse, type D.
        // MARIA: an old clear password, unit 2, type T. PEDRO: inactive. ANA: only an inactive unit.
        const QString insereUsuario = QStringLiteral(
            "INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, PWD, ATIVO, NIVEL, TIPO_ALMOX, UNID_COD, ALMOX_COD) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // JOAO has unit 2 and warehouse 3 stored as his defaults, which the window is expected to
        // preselect. MARIA has none stored, so her window shows what is chosen without a default.
        tr->execute(insereUsuario, {10, QStringLiteral("Joao"), QStringLiteral("JOAO"), PasswordHash::hash(QStringLiteral("Segredo1")),
                                    1, QStringLiteral("N"), QStringLiteral("D"), 2, 3});
        tr->execute(insereUsuario, {11, QStringLiteral("Maria"), QStringLiteral("MARIA"), QStringLiteral("abc123"), 1,
                                    QStringLiteral("S"), QStringLiteral("T"), QVariant(), QVariant()});
        tr->execute(insereUsuario, {12, QStringLiteral("Pedro"), QStringLiteral("PEDRO"), QStringLiteral("x"), 0,
                                    QStringLiteral("N"), QStringLiteral("A"), QVariant(), QVariant()});
        tr->execute(insereUsuario, {13, QStringLiteral("Ana"), QStringLiteral("ANA"), QStringLiteral("ana"), 1,
                                    QStringLiteral("N"), QStringLiteral("A"), QVariant(), QVariant()});
        tr->execute(QStringLiteral("UPDATE USUARIOS SET PWD = ? WHERE CODIGO = 1"), {PasswordHash::hash(QStringLiteral("master"))});
        // Each pair is unit, then user. JOAO is also given the inactive unit 3, which must not be
        // offered to him; it is the only unit ANA has, so she is refused.
        for (const QVariantList& p : QList<QVariantList>{{1, 10}, {2, 10}, {3, 10}, {2, 11}, {3, 13}})
            tr->execute(QStringLiteral("INSERT INTO USUARIOSUPS (UPS, USUARIOS) VALUES (?, ?)"), p);
        for (const QVariantList& p : QList<QVariantList>{{1, 10}, {2, 10}, {3, 10}, {4, 10}, {1, 11}, {2, 11}})
            tr->execute(QStringLiteral("INSERT INTO USUARIOSALMO (ALMOXARIFADOS, USUARIOS) VALUES (?, ?)"), p);
        // JOAO's own list holds only the inactive 101, while the one active professional is 100.
        // The result therefore shows which rule was used: "(101)" for his own list, "(100)" for
        // the administrator's.
        tr->execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (100, 'ATIVO', 'S')"));
        tr->execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (101, 'INATIVO', 'N')"));
        tr->execute(QStringLiteral("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (101, 10)"));
        tr->execute(QStringLiteral("INSERT INTO USUARIOSCLASSE (COD, USUARIOS, CLASSMED_COD) VALUES (1, 10, 5)"));
        tr->execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) VALUES (9001, 'Usuario_Conectado', 'F', 'S')"));
        tr->execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) VALUES (9002, 'Login_UPS_Almox', 'F', 'S')"));
        // The rows must be committed before startModules, because the connections of the modules
        // do not see another transaction's uncommitted rows.
        tr->commit();
        ASSERT_TRUE(startModules());
    }

    void TearDown() override
    {
        // Both windows are destroyed while the modules still exist; the base class teardown comes
        // after them.
        login.reset();
        principal.reset();
        ShellTest::TearDown();
    }

    TfrmLogin& abre()
    {
        // Replaces the window of an earlier login, so a test may log in several times and login
        // then refers to the latest window.
        login = std::make_unique<TfrmLogin>();
        login->show();
        return *login;
    }

    // The user typed and the field left.
    void usuario(const QString& nome)
    {
        login->edtUsuario->setText(nome);
        // setText moves no focus, so the exit handler is called by hand. It looks the user up and
        // fills the unit and warehouse lists, which the login needs before "Entrar".
        login->edtUsuarioExit();
    }

    // A whole login on a new window; true when it went through.
    bool entra(const QString& nome, const QString& senha)
    {
        abre();
        usuario(nome);
        login->edtSenha->setText(senha);
        login->btnEntrarClick();
        // Being hidden is not enough: Esc hides the window too, but sets Cancelado. Both
        // conditions together mean that the login was accepted.
        return !login->isVisible() && !login->Cancelado;
    }

    // A null result reads as 0 here and as an empty text in texto(), so neither helper can tell a
    // null column from a zero or an empty one.
    qint64 conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toLongLong(); }
    QString texto(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toString(); }
    void flag(const QString& campo, const QString& valor)
    {
        // This is an update, so the parameter must already have a row; SetUp inserts the two that
        // these tests switch.
        db.execute(QStringLiteral("UPDATE CONFIG_AUX SET FLAG = ? WHERE CAMPO = ?"), {valor, campo});
    }

    std::unique_ptr<TfrmLogin> login;
    std::unique_ptr<TF_Halvero> principal;
};

TEST_F(LoginTest, PasswordIsCheckedInUpperCaseAndAClearOneBecomesItsHash)
{
    // The order of the cases matters for MARIA. "ABC123" is compared with her clear password and
    // turns it into a hash, and "abc123" is then checked against that hash, so both ways of
    // storing ignore case.
    struct Caso {
        const char* usuario;
        const char* senha;
        bool entra;
    };
    // Refused tries first: none of them may leave a CONECTA row.
    const Caso casos[] = {
        {"JOAO", "segredo2", false}, {"MARIA", "abc124", false},
        {"JOAO", "segredo1", true},  {"JOAO", "SEGREDO1", true}, {"MARIA", "ABC123", true},
        {"MARIA", "abc123", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " / " + c.senha);
        dialogs->clear();
        const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA"));
        const QString senha = QString::fromLatin1(c.senha);
        EXPECT_EQ(entra(QString::fromLatin1(c.usuario), senha), c.entra);
        // The password itself is never shown.
        for (const QString& t : dialogs->texts()) EXPECT_FALSE(t.contains(senha, Qt::CaseInsensitive)) << t.toStdString();
        const qint64 depois = conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA"));
        if (c.entra) {
            // A login adds exactly one row, and the rows of the logins just before it stay because
            // they are recent. A refused try leaves the count as it was.
            EXPECT_EQ(depois, antes + 1);
            EXPECT_EQ(dmConexao->NomeUsuario, QString::fromLatin1(c.usuario));
        } else {
            EXPECT_EQ(depois, antes);
            EXPECT_TRUE(login->isVisible());
            EXPECT_EQ(login->focusWidget(), login->edtSenha);
        }
    }
    // The clear password was accepted once and replaced by its hash.
    const QString pwd = texto(QStringLiteral("SELECT PWD FROM USUARIOS WHERE CODIGO = 11"));
    EXPECT_TRUE(PasswordHash::isHash(pwd));
    EXPECT_TRUE(PasswordHash::verify(pwd, QStringLiteral("abc123")));
}

TEST_F(LoginTest, WrongPasswordGivesSenhaInvalidaAndNoConectaRow)
{
    abre();
    usuario(QStringLiteral("MARIA"));
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        login->edtSenha->setText(QStringLiteral("errada"));
        // Return in the password field acts as "Entrar" does. Each of the three refusals puts the
        // focus back in the field, so the next try can be typed at once.
        QTest::keyClick(login->edtSenha, Qt::Key_Return);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Senha inválida"));
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(login->focusWidget(), login->edtSenha);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA")), 0);
    // A clear password that did not match stays as it was.
    EXPECT_EQ(texto(QStringLiteral("SELECT PWD FROM USUARIOS WHERE CODIGO = 11")), QStringLiteral("abc123"));
    // Any number of tries: the right one still enters, by the Enter key too.
    login->edtSenha->setText(QStringLiteral("abc123"));
    QTest::keyClick(login->edtSenha, Qt::Key_Return);
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(login->Cancelado);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA WHERE USUARIO = 'MARIA'")), 1);
}

TEST_F(LoginTest, ListsOfferTheAllowedUnitsAndWarehouses)
{
    // Gives MARIA a second unit, so that her list has more than one entry and includes the
    // three-digit code.
    db.execute(QStringLiteral("INSERT INTO USUARIOSUPS (UPS, USUARIOS) VALUES (123, 11)"));
    // What a lookup offers and what it puts in the session are separate expectations. ups and
    // almox are the combo entries in order; permitidas and almoxPermitidos are the codes kept in
    // dmConexao, compared without order. JOAO is not offered warehouse 2 because of its type, yet
    // his permitted set still contains it.
    struct Caso {
        const char* usuario;
        const char* loginUpsAlmox;
        QStringList ups;
        QString upsEscolhida;
        QStringList almox;
        QString almoxEscolhido;
        QSet<QString> permitidas;
        QSet<QString> almoxPermitidos;
    };
    // Entries are sorted by name, and codes are padded to at least two digits: 1 becomes "[01]"
    // and 123 stays "[123]". Unit 3 is missing even from this full list because it is inactive.
    const QStringList todasUps{QStringLiteral("[01] - CENTRO"), QStringLiteral("[02] - POSTO NORTE"), QStringLiteral("[123] - UNIDADE GRANDE")};
    const Caso casos[] = {
        // Allowed units that are active, by name; a "D" user never sees a "T" warehouse.
        {"JOAO", "S", {QStringLiteral("[01] - CENTRO"), QStringLiteral("[02] - POSTO NORTE")}, QStringLiteral("[02] - POSTO NORTE"),
         {QStringLiteral("Nenhum"), QStringLiteral("[03] - ALMOX GERAL"), QStringLiteral("[01] - FARMACIA CENTRAL"), QStringLiteral("[04] - OUTRO")},
         QStringLiteral("[03] - ALMOX GERAL"), {QStringLiteral("1"), QStringLiteral("2")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        // A three-digit code is shown whole; a "T" user never sees a "D" warehouse.
        {"MARIA", "S", {QStringLiteral("[02] - POSTO NORTE"), QStringLiteral("[123] - UNIDADE GRANDE")},
         QStringLiteral("[02] - POSTO NORTE"), {QStringLiteral("Nenhum"), QStringLiteral("[02] - DEPOSITO")}, QStringLiteral("Nenhum"),
         {QStringLiteral("2"), QStringLiteral("123")}, {QStringLiteral("1"), QStringLiteral("2")}},
        // "Login_UPS_Almox" "N": every active unit and every warehouse to everybody.
        {"JOAO", "N", todasUps, QStringLiteral("[02] - POSTO NORTE"),
         {QStringLiteral("Nenhum"), QStringLiteral("[03] - ALMOX GERAL"), QStringLiteral("[01] - FARMACIA CENTRAL"), QStringLiteral("[04] - OUTRO")},
         QStringLiteral("[03] - ALMOX GERAL"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("123")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        // The built-in administrator always gets everything.
        {"MASTER", "S", todasUps, QStringLiteral("[01] - CENTRO"),
         {QStringLiteral("Nenhum"), QStringLiteral("[03] - ALMOX GERAL"), QStringLiteral("[02] - DEPOSITO"), QStringLiteral("[01] - FARMACIA CENTRAL"),
          QStringLiteral("[04] - OUTRO")},
         QStringLiteral("Nenhum"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("123")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " Login_UPS_Almox=" + c.loginUpsAlmox);
        flag(QStringLiteral("Login_UPS_Almox"), QString::fromLatin1(c.loginUpsAlmox));
        abre();
        usuario(QString::fromLatin1(c.usuario));
        EXPECT_EQ(itens(login->cboxUPS), c.ups);
        // The preselected entry is the user's stored default when there is one, as unit 2 for
        // JOAO. MARIA has no default and gets the first unit of her list, and "Nenhum" as
        // warehouse.
        EXPECT_EQ(login->cboxUPS->currentText(), c.upsEscolhida);
        EXPECT_EQ(itens(login->cboxAlmox), c.almox);
        EXPECT_EQ(login->cboxAlmox->currentText(), c.almoxEscolhido);
        EXPECT_EQ(codigos(dmConexao->UnidadesPermitidas), c.permitidas);
        EXPECT_EQ(codigos(dmConexao->AlmoxarifadosPermitidos), c.almoxPermitidos);
        EXPECT_EQ(login->focusWidget(), login->edtSenha);
        EXPECT_TRUE(dialogs->shown.isEmpty());
    }
    // Professionals: the user's own list; the administrator every active one.
    abre();
    usuario(QStringLiteral("JOAO"));
    EXPECT_EQ(dmConexao->ProfissionaisPermitidos, QStringLiteral("(101)"));
    EXPECT_EQ(dmConexao->ClassesPermitidas, QStringLiteral("(5)"));
    EXPECT_EQ(dmGeral->CodigoUsuario, QStringLiteral("10"));
    EXPECT_FALSE(dmGeral->Administrador);
    // The second lookup is made in the same window, so the values of JOAO have to be replaced: his
    // class list "(5)" becomes empty for the administrator, and the professionals change from
    // "(101)" to "(100)".
    usuario(QStringLiteral("MASTER"));
    EXPECT_EQ(dmConexao->ProfissionaisPermitidos, QStringLiteral("(100)"));
    EXPECT_EQ(dmConexao->ClassesPermitidas, QString());
    EXPECT_TRUE(dmGeral->Administrador);
}

TEST_F(LoginTest, RefusedUsersClearTheListsAndCannotLogIn)
{
    struct Caso {
        const char* usuario;
        const char* senha;
        QString mensagem;
    };
    const Caso casos[] = {
        {"NINGUEM", "x", QStringLiteral("Atenção.: Usuário Inexistente !!!")},
        {"PEDRO", "x", QStringLiteral("Atenção.: Este usuário está Inativo !!!")},
        {"ANA", "ana", QStringLiteral("Atenção.: A UPS do usuário esta inativa.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        abre();
        // A user looked up before leaves nothing behind for the next one.
        usuario(QStringLiteral("JOAO"));
        // The lists must really be filled at this point, or finding them empty after the refusal
        // would prove nothing.
        ASSERT_GT(login->cboxUPS->count(), 0);
        dialogs->clear();
        usuario(QString::fromLatin1(c.usuario));
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        EXPECT_EQ(login->cboxUPS->count(), 0);
        EXPECT_EQ(login->cboxAlmox->count(), 0);
        EXPECT_EQ(login->focusWidget(), login->edtUsuario);
        login->edtSenha->setText(QString::fromLatin1(c.senha));
        // Pressing "Entrar" looks the refused user up again, so the reason for the refusal comes
        // back instead of a message about the password or the empty unit list.
        login->btnEntrarClick();
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        EXPECT_TRUE(login->isVisible());
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA")), 0);
}

TEST_F(LoginTest, EmptyFieldsAndNoUnitStopTheLogin)
{
    abre();
    // The checks run in a fixed order: user, then password, then unit. Each step of this test
    // fills in just what the previous message asked for, and the focus must land on the field that
    // is still wanting.
    login->btnEntrarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Insira o nome do usuário"));
    EXPECT_EQ(login->focusWidget(), login->edtUsuario);
    usuario(QStringLiteral("JOAO"));
    login->btnEntrarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Insira a Senha de Acesso"));
    EXPECT_EQ(login->focusWidget(), login->edtSenha);
    login->edtSenha->setText(QStringLiteral("segredo1"));
    // Index -1 removes the choice but keeps the entries, so this is a permitted user who has not
    // chosen a unit, not a user without units.
    login->cboxUPS->setCurrentIndex(-1);
    login->btnEntrarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("UPS deve ser informada"));
    EXPECT_EQ(login->focusWidget(), login->cboxUPS);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA")), 0);
}

TEST_F(LoginTest, UnitAndWarehouseAreKeptByCodeAndFillTheSession)
{
    // Same names as other rows: only the code tells them apart.
    db.execute(QStringLiteral("INSERT INTO UPS (COD, CODCNES, NFAN, ATIVO) VALUES (7, '7777777', 'POSTO NORTE', 'S')"));
    db.execute(QStringLiteral("INSERT INTO USUARIOSUPS (UPS, USUARIOS) VALUES (7, 10)"));
    db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (5, 'FARMACIA CENTRAL', 'D')"));
    db.execute(QStringLiteral("INSERT INTO USUARIOSALMO (ALMOXARIFADOS, USUARIOS) VALUES (5, 10)"));
    abre();
    usuario(QStringLiteral("JOAO"));
    // The code is stored as text in the item data. Units 2 and 7 are both named "POSTO NORTE" and
    // warehouses 1 and 5 both "FARMACIA CENTRAL", so choosing or resolving them by name could end
    // at the wrong row.
    login->cboxUPS->setCurrentIndex(login->cboxUPS->findData(QStringLiteral("7")));
    login->cboxAlmox->setCurrentIndex(login->cboxAlmox->findData(QStringLiteral("5")));
    ASSERT_EQ(login->cboxUPS->currentText(), QStringLiteral("[07] - POSTO NORTE"));
    login->edtSenha->setText(QStringLiteral("Segredo1"));
    login->btnEntrarClick();
    ASSERT_FALSE(login->isVisible());

    EXPECT_EQ(dmConexao->NomeUsuario, QStringLiteral("JOAO"));
    EXPECT_EQ(dmConexao->CodigoUnidade, QStringLiteral("7"));
    EXPECT_EQ(dmConexao->NomeUnidade, QStringLiteral("POSTO NORTE"));
    EXPECT_EQ(dmConexao->CNESUnidade, QStringLiteral("7777777"));
    EXPECT_EQ(dmConexao->CodigoAlmoxarifado, QStringLiteral("5"));
    EXPECT_EQ(dmConexao->NomeAlmoxarifado, QStringLiteral("FARMACIA CENTRAL"));
    // The choice becomes the user's default.
    EXPECT_EQ(conta(QStringLiteral("SELECT UNID_COD FROM USUARIOS WHERE CODIGO = 10")), 7);
    // The stored defaults were unit 2 and warehouse 3, so 7 and 5 can only come from the choice
    // made in this login.
    EXPECT_EQ(conta(QStringLiteral("SELECT ALMOX_COD FROM USUARIOS WHERE CODIGO = 10")), 5);
    // The parameters were seeded.
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX")), 100);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF WHERE USUARIOS = 10")), 0);
    // The database sees the session.
    const QVector<QVariantList> ctx = dmConexao->SQLConexao.select(QStringLiteral(
        "SELECT RDB$GET_CONTEXT('USER_SESSION', 'MORVEXA_USERNAME'), RDB$GET_CONTEXT('USER_SESSION', 'MORVEXA_IDUSUARIO'), "
        "RDB$GET_CONTEXT('USER_SESSION', 'MORVEXA_ADMIN'), RDB$GET_CONTEXT('USER_SESSION', 'MORVEXA_IDUNIDADE'), "
        "RDB$GET_CONTEXT('USER_SESSION', 'MORVEXA_IDALMOXARIF') FROM RDB$DATABASE"));
    // The context was read through the connection of dmConexao on purpose. USER_SESSION variables
    // belong to one attachment, so db, which is a different connection, would find them null.
    ASSERT_EQ(ctx.size(), 1);
    EXPECT_EQ(ctx[0][0].toString(), QStringLiteral("JOAO"));
    EXPECT_EQ(ctx[0][1].toString(), QStringLiteral("10"));
    EXPECT_EQ(ctx[0][2].toString(), QStringLiteral("N"));
    EXPECT_EQ(ctx[0][3].toString(), QStringLiteral("7"));
    EXPECT_EQ(ctx[0][4].toString(), QStringLiteral("5"));

    // "Nenhum" leaves the stored warehouse alone and empties the session's.
    abre();
    usuario(QStringLiteral("JOAO"));
    // Entry 0 is "Nenhum". The session is left without a warehouse, while ALMOX_COD keeps the 5
    // stored by the login before.
    login->cboxAlmox->setCurrentIndex(0);
    login->edtSenha->setText(QStringLiteral("segredo1"));
    login->btnEntrarClick();
    ASSERT_FALSE(login->isVisible());
    EXPECT_EQ(dmConexao->CodigoAlmoxarifado, QString());
    EXPECT_EQ(dmConexao->NomeAlmoxarifado, QString());
    EXPECT_EQ(conta(QStringLiteral("SELECT ALMOX_COD FROM USUARIOS WHERE CODIGO = 10")), 5);
}

TEST_F(LoginTest, ConnectionRowsAreCleanedUpAndTheNewOneRegistered)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // The ages lie on both sides of the two limits. For the same user, 200 minutes is deleted and
    // 100 is kept; for another user, 200 minutes is kept and 1500, which is more than the 1440 of
    // a day, is deleted.
    const QList<QVariantList> linhas{
        {1, QStringLiteral("JOAO"), agora.addSecs(-200 * 60)},    // same user, 200 minutes: deleted
        {2, QStringLiteral("OUTRO"), agora.addSecs(-200 * 60)},   // another user, 200 minutes: kept
        {3, QStringLiteral("OUTRO"), agora.addSecs(-1500 * 60)},  // older than a day: deleted
        {4, QStringLiteral("JOAO"), agora.addSecs(-100 * 60)},    // same user, 100 minutes: kept
    };
    for (const QVariantList& l : linhas)
        db.execute(QStringLiteral("INSERT INTO CONECTA (CODIGO, USUARIO, DTH) VALUES (?, ?, ?)"), l);
    // The main window must exist before the login, because the login hands it the code of the new
    // connection row.
    principal = std::make_unique<TF_Halvero>();
    ASSERT_TRUE(entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")));

    QStringList restantes;
    for (const QVariantList& l : db.select(QStringLiteral("SELECT CODIGO, USUARIO FROM CONECTA ORDER BY CODIGO")))
        restantes << l[0].toString() + QLatin1Char(' ') + l[1].toString();
    // The new row takes 5, the code after the highest one, 4. The gaps left by the deleted rows 1
    // and 3 are not filled.
    EXPECT_EQ(restantes, (QStringList{QStringLiteral("2 OUTRO"), QStringLiteral("4 JOAO"), QStringLiteral("5 JOAO")}));
    const QVector<QVariantList> nova = db.select(QStringLiteral("SELECT HOST, DTH FROM CONECTA WHERE CODIGO = 5"));
    ASSERT_EQ(nova.size(), 1);
    EXPECT_EQ(nova[0][0].toString(), QSysInfo::machineHostName());
    // The time stored is compared with the clock within two minutes, so a slow run does not fail
    // the test.
    EXPECT_LE(std::abs(nova[0][1].toDateTime().secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(login->CodigoConexao, QStringLiteral("5"));
    EXPECT_EQ(principal->CodigoConexao, QStringLiteral("5"));
    // The insertion is in the audit log.
    DbConnection log;
    log.open(TestDb::params(logFile));
    const QVector<QVariantList> audit = log.select(QStringLiteral("SELECT CHAVE, OPERACAO, USUARIO FROM LOGAR WHERE TABELA = 'Conecta'"));
    ASSERT_EQ(audit.size(), 1);
    // The audit key starts with the row's code and the user name. Only that start is compared, as
    // the rest of the text varies from run to run.
    EXPECT_TRUE(audit[0][0].toString().startsWith(QStringLiteral("5 - JOAO - "))) << audit[0][0].toString().toStdString();
    EXPECT_EQ(audit[0][1].toString(), QStringLiteral("I"));
    EXPECT_EQ(audit[0][2].toLongLong(), 10);
}

TEST_F(LoginTest, UsuarioConectadoNLeavesConectaAlone)
{
    flag(QStringLiteral("Usuario_Conectado"), QStringLiteral("N"));
    db.execute(QStringLiteral("INSERT INTO CONECTA (CODIGO, USUARIO, DTH) VALUES (1, 'JOAO', ?)"),
               {QDateTime::currentDateTime().addSecs(-2000 * 60)});
    principal = std::make_unique<TF_Halvero>();
    ASSERT_TRUE(entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")));
    // The row is 2000 minutes old and belongs to the same user, so the clean-up would have deleted
    // it on both limits. A count of 1 shows that neither the clean-up nor the registration took
    // place.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA")), 1);
    EXPECT_TRUE(login->CodigoConexao.isEmpty());
    EXPECT_TRUE(principal->CodigoConexao.isEmpty());
}

TEST_F(LoginTest, TwoWorkstationsWithTheSameCodeTheLaterTakesTheNext)
{
    // Another workstation registers code 1 just before this one does.
    db.execute(QStringLiteral(
        "CREATE TRIGGER TG_TESTE_CONECTA FOR CONECTA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
        "IF (NEW.USUARIO = 'JOAO' AND NEW.CODIGO = 1) THEN IN AUTONOMOUS TRANSACTION DO "
        "INSERT INTO CONECTA (CODIGO, USUARIO, DTH) VALUES (1, 'OUTRA ESTACAO', CURRENT_TIMESTAMP); END"));
    // The trigger commits its own row 1 in an autonomous transaction, so the login's insert of
    // code 1 then meets a duplicate key. The trigger does not fire its body again for that inner
    // row, whose user is different, nor for the second try with code 2, which goes through.
    ASSERT_TRUE(entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")));
    QStringList linhas;
    for (const QVariantList& l : db.select(QStringLiteral("SELECT CODIGO, USUARIO FROM CONECTA ORDER BY CODIGO")))
        linhas << l[0].toString() + QLatin1Char(' ') + l[1].toString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 OUTRA ESTACAO"), QStringLiteral("2 JOAO")}));
    EXPECT_EQ(login->CodigoConexao, QStringLiteral("2"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(LoginTest, AnotherWorkstationCleaningUpTheSameOldRowDoesNotStopTheLogin)
{
    db.execute(QStringLiteral("INSERT INTO CONECTA (CODIGO, USUARIO, DTH) VALUES (1, 'JOAO', ?)"),
               {QDateTime::currentDateTime().addSecs(-200 * 60)});
    // The other workstation has deleted the row and not committed yet.
    auto outra = db.startTransaction();
    // The uncommitted deletion holds the row's lock, so the login's clean-up of the same row has
    // to wait. After the commit there is nothing left for it to delete, and the login must take
    // that as done.
    outra->execute(QStringLiteral("DELETE FROM CONECTA WHERE CODIGO = 1"));
    bool entrou = false;
    const bool viuEspera = esperaPelaOutra(mainFile, *outra, QStringLiteral("DELETE FROM CONECTA"),
                                           [&] { entrou = entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")); });
    // Without this check the test could pass with no conflict at all, for instance if the clean-up
    // had skipped the row.
    EXPECT_TRUE(viuEspera) << "the login did not wait for the other workstation";
    EXPECT_TRUE(entrou);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // The old row is gone and the login's own row is the only one, found under the code that the
    // window reports.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA WHERE USUARIO = 'JOAO' AND CODIGO = ?"),
                    {login->CodigoConexao.toLongLong()}),
              1);
}

TEST_F(LoginTest, PrinterSettingsOfConfigIniMigrateOnce)
{
    struct Caso {
        const char* ini;
        QVariantList esperado;   // IMP_MODELO, IMP_PORTA, ALMOX_COD, IMP_VIAS
    };
    const Caso casos[] = {
        {"[Impressora]\nImpressora=2\nPorta=COM2\nDuasVias=1\n[codigos]\nAlmoxarifado=4\n",
         {QStringLiteral("2"), QStringLiteral("COM2"), 4, 1}},
        {"[Impressora]\nImpressora=\nPorta=\n", {QStringLiteral("0"), QStringLiteral("LPT1"), 1, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ini);
        // The migration runs for a user whose port is not set. Clearing the columns makes JOAO
        // such a user again in each pass; MARIA is then given a port, so her settings must
        // survive.
        db.execute(QStringLiteral("UPDATE USUARIOS SET IMP_MODELO = NULL, IMP_PORTA = NULL, IMP_VIAS = NULL"));
        db.execute(QStringLiteral("UPDATE USUARIOS SET IMP_MODELO = '1', IMP_PORTA = 'LPT2', IMP_VIAS = 0 WHERE CODIGO = 11"));
        QFile f(QDir(programFolder).filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.ini);
        // Closing writes the buffered text to disk, which must happen before the login reads the
        // file.
        f.close();
        ASSERT_TRUE(entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")));
        const QVector<QVariantList> r =
            db.select(QStringLiteral("SELECT IMP_MODELO, IMP_PORTA, ALMOX_COD, IMP_VIAS FROM USUARIOS WHERE CODIGO = 10"));
        // Trimmed because only the model itself matters here, not any blanks that pad the column.
        // In the second case the empty entries give model "0" and port "LPT1".
        EXPECT_EQ(r[0][0].toString().trimmed(), c.esperado[0].toString());
        EXPECT_EQ(r[0][1].toString(), c.esperado[1].toString());
        EXPECT_EQ(r[0][2].toInt(), c.esperado[2].toInt());
        EXPECT_EQ(r[0][3].toInt(), c.esperado[3].toInt());
        // A user whose port is set is left alone.
        ASSERT_TRUE(entra(QStringLiteral("MARIA"), QStringLiteral("abc123")));
        const QVector<QVariantList> m = db.select(QStringLiteral("SELECT IMP_MODELO, IMP_PORTA, IMP_VIAS FROM USUARIOS WHERE CODIGO = 11"));
        EXPECT_EQ(m[0][0].toString().trimmed(), QStringLiteral("1"));
        EXPECT_EQ(m[0][1].toString(), QStringLiteral("LPT2"));
        EXPECT_EQ(m[0][2].toInt(), 0);
    }
}

TEST_F(LoginTest, DefaultShortcutPicturesFillOnlyEmptyRows)
{
    QDir(programFolder).mkpath(QStringLiteral("Icones"));
    QImage img(8, 8, QImage::Format_RGB32);
    // The picture is made here and not shipped with the tests. Writing JPEG depends on a Qt image
    // plugin, so the test is skipped where saving fails.
    img.fill(Qt::red);
    if (!img.save(QDir(programFolder).filePath(QStringLiteral("Icones/Coracao1.jpg")), "JPG"))
        GTEST_SKIP() << "no JPEG writer";
    ASSERT_TRUE(img.save(QDir(programFolder).filePath(QStringLiteral("Icones/Sair.jpg")), "JPG"));
    // The form name selects the picture file: "Pacientes1" uses Coracao1.jpg and "Sair1" uses
    // Sair.jpg. The bytes "XYZ" are no valid image, which shows that a row counts as filled by
    // having content, whatever that content is.
    const QList<QVariantList> linhas{
        {1, QStringLiteral("Pacientes1"), QVariant()},           // empty, picture present: filled
        {2, QStringLiteral("Sair1"), QByteArray("XYZ")},         // has a picture: kept
        {3, QStringLiteral("Agendar1"), QVariant()},             // picture file missing: left empty
        {4, QStringLiteral("pacientes1"), QVariant()},           // name differs in case: left empty
    };
    for (const QVariantList& l : linhas) db.execute(QStringLiteral("INSERT INTO ATALHO (COD, FORM, ICONE) VALUES (?, ?, ?)"), l);
    ASSERT_TRUE(entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")));
    const QByteArray bmp = db.selectValue(QStringLiteral("SELECT ICONE FROM ATALHO WHERE COD = 1")).toByteArray();
    // The file is a JPEG but the column receives a BMP, whose data begins with "BM". Loading it
    // back and comparing the size proves that it is a whole picture and not just the header.
    EXPECT_TRUE(bmp.startsWith("BM"));
    QImage lida;
    EXPECT_TRUE(lida.loadFromData(bmp, "BMP"));
    EXPECT_EQ(lida.size(), QSize(8, 8));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ICONE FROM ATALHO WHERE COD = 2")).toByteArray(), QByteArray("XYZ"));
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT ICONE FROM ATALHO WHERE COD = 3")).isNull());
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT ICONE FROM ATALHO WHERE COD = 4")).isNull());
}

TEST_F(LoginTest, AnotherWorkstationStoringTheSameShortcutPictureDoesNotStopTheLogin)
{
    QDir(programFolder).mkpath(QStringLiteral("Icones"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    if (!img.save(QDir(programFolder).filePath(QStringLiteral("Icones/Coracao1.jpg")), "JPG"))
        GTEST_SKIP() << "no JPEG writer";
    db.execute(QStringLiteral("INSERT INTO ATALHO (COD, FORM) VALUES (1, 'Pacientes1')"));
    // The other workstation has stored its picture and not committed yet.
    auto outra = db.startTransaction();
    // The row lock is held from here on. Until the commit, other connections still see the column
    // empty, so the login decides to fill it and then waits on its update.
    outra->execute(QStringLiteral("UPDATE ATALHO SET ICONE = ? WHERE COD = 1"), {QByteArray("BMOUTRA")});
    bool entrou = false;
    // The text searched for has the table name in quotes, as the login's statement has it; the
    // update made above by the other workstation has none and so cannot be mistaken for it.
    const bool viuEspera = esperaPelaOutra(mainFile, *outra, QStringLiteral("UPDATE \"ATALHO\""),
                                           [&] { entrou = entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")); });
    EXPECT_TRUE(viuEspera) << "the login did not wait for the other workstation";
    EXPECT_TRUE(entrou);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // The other workstation's bytes must still be there: after waiting, the login leaves the
    // picture that was committed first.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ICONE FROM ATALHO WHERE COD = 1")).toByteArray(), QByteArray("BMOUTRA"));
}

TEST_F(LoginTest, ProgramDateKeepsTheNewestAndWarnsAnOlderProgram)
{
    // The program's date is the modification date of the running executable, so the cases are
    // built relative to it and hold whenever the tests were built.
    const QDate programa = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    struct Caso {
        QVariant gravada;
        QVariant esperada;
        QString mensagem;
    };
    // A missing or older stored date is replaced by the program's own. A date 10 days ahead stays
    // as it is, and the user of the older program is warned with that date.
    const Caso casos[] = {
        {QVariant(), programa, QString()},
        {programa.addDays(-30), programa, QString()},
        {programa.addDays(10), programa.addDays(10),
         QStringLiteral("A Data do Programa mais atual é ") + programa.addDays(10).toString(QStringLiteral("dd/MM/yyyy"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.gravada.toString().toStdString());
        db.execute(QStringLiteral("UPDATE CONFIG SET DTULTEXPORT = ?"), {c.gravada});
        dialogs->clear();
        ASSERT_TRUE(entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DTULTEXPORT FROM CONFIG")).toDate(), c.esperada.toDate());
        // Comparing the two conditions also checks the silent cases: with no message expected, the
        // warning must not have been shown.
        EXPECT_EQ(dialogs->wasShown(QStringLiteral("A Data do Programa mais atual")), !c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) EXPECT_TRUE(dialogs->texts().contains(c.mensagem));
    }
}

TEST_F(LoginTest, LeavingTheWindowCancelsTheLogin)
{
    const bool naoBloqueia = TFuncaoConfig::ModalNaoBloqueia;
    // Executa has to block as it does in the program, because its return value is what this test
    // checks.
    TFuncaoConfig::ModalNaoBloqueia = false;
    // Puts the global switch back when the test ends, including when an assertion returns early,
    // so the tests that follow find it as it was.
    struct Volta {
        bool v;
        ~Volta() { TFuncaoConfig::ModalNaoBloqueia = v; }
    } volta{naoBloqueia};
    // "Fechar" on the modal window: the caller learns that nobody logged in.
    QTimer::singleShot(0, [] {
        // The timer is set before Executa because that call does not return until the window
        // closes; the click is then delivered by the modal loop. Executa creates its own window,
        // so it has to be found among the visible top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmLogin*>(w); l && l->isVisible()) l->btnFechar->click();
    });
    EXPECT_FALSE(TfrmLogin::Executa());

    // Esc leaves it as "Fechar" does; Alt+F4 is swallowed.
    abre();
    // The key goes to the user field and not to the window, so the window must also catch it when
    // a child has the focus.
    QTest::keyClick(login->edtUsuario, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(login->Cancelado);
    QTest::keyClick(login->edtUsuario, Qt::Key_Escape);
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(login->Cancelado);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA")), 0);

    // A whole login through the modal showing.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmLogin*>(w); l && l->isVisible()) {
                // The same steps as entra(), but on the window that Executa owns and with a click
                // on the real button, so that the modal call ends with true.
                l->edtUsuario->setText(QStringLiteral("JOAO"));
                l->edtUsuarioExit();
                l->edtSenha->setText(QStringLiteral("segredo1"));
                l->btnEntrar->click();
            }
    });
    EXPECT_TRUE(TfrmLogin::Executa());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONECTA WHERE USUARIO = 'JOAO'")), 1);
}

TEST_F(LoginTest, ConnectedUsersListShowsTheRowsAndRefreshes)
{
    ASSERT_TRUE(entra(QStringLiteral("JOAO"), QStringLiteral("segredo1")));
    ASSERT_TRUE(entra(QStringLiteral("MARIA"), QStringLiteral("abc123")));
    TfrmConexoes f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Usuários conectados no sistema"));
    EXPECT_EQ(f.edtCaminho->text(), mainFile);
    QStringList titulos, usuarios;
    for (int c = 0; c < f.dsConexoes->columnCount(); ++c) titulos << f.dsConexoes->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Nome do Usuário"), QStringLiteral("Data Conexão"), QStringLiteral("Nome do computador"),
                                    QStringLiteral("Número do IP")}));
    for (int r = 0; r < f.dsConexoes->rowCount(); ++r) usuarios << f.dsConexoes->index(r, 0).data().toString();
    // Sorted because the order of the rows in the list is not part of what is checked.
    usuarios.sort();
    EXPECT_EQ(usuarios, (QStringList{QStringLiteral("JOAO"), QStringLiteral("MARIA")}));
    EXPECT_EQ(f.btnAtualizar->toolTip(), QStringLiteral("2 registros"));
    // The row is inserted through another connection, so the open list does not have it yet. The
    // click reads the table again, and both the row count and the tooltip go from 2 to 3.
    db.execute(QStringLiteral("INSERT INTO CONECTA (CODIGO, USUARIO, DTH) VALUES (50, 'OUTRO', CURRENT_TIMESTAMP)"));
    f.btnAtualizar->click();
    EXPECT_EQ(f.dsConexoes->rowCount(), 3);
    EXPECT_EQ(f.btnAtualizar->toolTip(), QStringLiteral("3 registros"));
}

// ---------------------------------------------------------------- workstations on a server

namespace {

// Workstations reach one database through a Firebird server on loopback.
class LoginServidorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = new FbServer;
        QString erro;
        // The error text is only kept here; SetUp checks it, so each test of the suite fails with
        // the server's own message. The server is started once and shared, while every test gets a
        // new folder and database.
        if (!servidor->inicia(&erro)) erroServidor = erro;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(erroServidor.isEmpty()) << "servidor Firebird: " << erroServidor.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        // Only the server opens this file.
        principal = TestDb::copyInto(dir->path()).first;
        DbConnection c;
        // The server alone opens the copied file, so even the fixture's own inserts go through the
        // server's parameters.
        c.open(servidor->params(principal));
        c.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'CENTRO', 'S')"));
        c.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (2, 'POSTO NORTE', 'S')"));
        c.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, ATIVO, UNID_COD) VALUES (10, 'Joao', 'JOAO', 1, 1)"));
    }

    // Static because the suite's set-up and tear-down functions are static and the server outlives
    // the single fixture objects.
    static FbServer* servidor;
    static QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    QString principal;
};

FbServer* LoginServidorTest::servidor = nullptr;
QString LoginServidorTest::erroServidor;

} // namespace

TEST_F(LoginServidorTest, EightWorkstationsLoggingInAsOneUserAllStoreTheirChoice)
{
    constexpr int Estacoes = 8;
    // Another workstation is storing the same user's choice and has not
    // committed yet: all eight meet its lock, then its commit, at once.
    DbConnection outra;
    outra.open(servidor->params(principal));
    auto trOutra = outra.startTransaction();
    // This uncommitted update keeps the user's row locked. It stores unit 1 and the workstations
    // store 2, so the final value tells whose update came last.
    trOutra->execute(QStringLiteral("Update Usuarios set Unid_Cod = 1 Where Codigo = 10"));

    std::vector<std::unique_ptr<DbConnection>> conexoes;
    for (int i = 0; i < Estacoes; ++i) {
        conexoes.push_back(std::make_unique<DbConnection>());
        // The connections are opened before any thread starts, one for each thread, so the threads
        // have nothing left to do but run the command and meet at the lock together.
        conexoes.back()->open(servidor->params(principal));
    }
    // Guards falhas, which several threads may append to; QStringList has no locking of its own.
    // The counter gravadas is atomic and needs no lock.
    std::mutex mx;
    QStringList falhas;
    std::atomic<int> gravadas{0};
    std::vector<std::thread> estacoes;
    for (int i = 0; i < Estacoes; ++i)
        estacoes.emplace_back([&, i] {
            // Step 6 of "Entrar", half of them with a warehouse.
            const TfrmLogin::TComando cmd = TfrmLogin::ComandoPadraoUsuario(
                QStringLiteral("10"), QStringLiteral("2"), i % 2 ? QString::number(i) : QString());
            // A DbError is caught inside the thread, as an exception leaving a thread's function
            // would end the whole process. It is collected as text and reported after the join.
            try {
                TFuncaoConfig::ExecutaIsolado(*conexoes[i], cmd.first, cmd.second);
                ++gravadas;
            } catch (const DbError& e) {
                std::lock_guard<std::mutex> g(mx);
                falhas << e.message();
            }
        });
    // Well within the lock timeout: every workstation is seen waiting, then the other one commits.
    DbConnection monitor;
    monitor.open(servidor->params(principal));
    int esperando = 0;
    // Polls every 20 ms until all eight updates are seen running. The searched text is written out
    // in this very query, so leaving out CURRENT_CONNECTION keeps the monitor from counting
    // itself, and the other workstation's finished update is not in state 1.
    for (const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(8);
         std::chrono::steady_clock::now() < limite && esperando < Estacoes; QThread::msleep(20))
        esperando = monitor.selectValue(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                                       "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                       "AND MON$SQL_TEXT CONTAINING 'Update Usuarios set Unid_Cod'"))
                        .toInt();
    // The commit has to come before the joins, since the threads are waiting for this lock. It is
    // reached even when fewer than eight were seen; the check on esperando then fails.
    trOutra->commit();
    for (auto& t : estacoes) t.join();

    EXPECT_EQ(esperando, Estacoes);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gravadas.load(), Estacoes);
    // With 1 stored by the other workstation, 2 shows that the waiting updates were carried out
    // after its commit and not dropped.
    EXPECT_EQ(monitor.selectValue(QStringLiteral("SELECT UNID_COD FROM USUARIOS WHERE CODIGO = 10")).toInt(), 2);
}

// The keyboard on a refused user: the box comes once for the name left, never
// again for the same name on the next moves (the box itself moves the focus),
// once more on "Entrar"; a user without any unit is told that, not that his
// unit is inactive; a user with an active unit sees no box at all.
TEST_F(LoginTest, ARefusedUserGetsOneBoxPerActionAndTheRightReason)
{
    // SEMUPS has unit 1 as his default but no row in USUARIOSUPS. A default is no permission, so
    // he is refused as having no unit released.
    db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, PWD, ATIVO, NIVEL, UNID_COD) "
                              "VALUES (14, 'Sem', 'SEMUPS', ?, 1, 'N', 1)"),
               {PasswordHash::hash(QStringLiteral("x"))});
    struct Caso {
        const char* usuario;
        QString mensagem;   // empty: no box
    };
    const Caso casos[] = {
        {"ANA", QStringLiteral("Atenção.: A UPS do usuário esta inativa.")},
        {"SEMUPS", QStringLiteral("Atenção.: Nenhuma UPS liberada para o usuário.")},
        {"JOAO", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        abre();
        // Focus is followed through QApplication::focusWidget(), which works only for the active
        // window, so the window is activated and its pending events are handled before any key is
        // sent.
        QApplication::setActiveWindow(login.get());
        login->edtUsuario->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        dialogs->clear();
        QTest::keyClicks(login->edtUsuario, QString::fromLatin1(c.usuario));
        // Tab leaves the field through the real focus change, unlike usuario(), which calls the
        // exit handler directly. Counting the boxes makes sense only on this path.
        QTest::keyClick(login->edtUsuario, Qt::Key_Tab);
        const int esperado = c.mensagem.isEmpty() ? 0 : 1;
        EXPECT_EQ(dialogs->shown.size(), esperado);
        if (!esperado) {
            EXPECT_EQ(QApplication::focusWidget(), login->edtSenha);
            continue;
        }
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        // Enter and Tab from wherever the focus went: nothing new for the same name.
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Return}) {
            // The key is sent to whichever widget has the focus at that moment, since the refusal
            // may have moved it. With no focused widget there would be nowhere to send it.
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), k);
        }
        EXPECT_EQ(dialogs->shown.size(), 1);
        // "Entrar" refuses once more, with one box.
        login->edtSenha->setText(QStringLiteral("x"));
        dialogs->clear();
        login->btnEntrar->click();
        // Comparing the whole list checks the text and the number of boxes at once. ANA's password
        // is not "x", yet the box names the unit, so this refusal comes before the password check.
        EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem});
        EXPECT_TRUE(login->isVisible());
    }
}
