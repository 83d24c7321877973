/*
 * Drives the users register and the password change window through their real widgets and
 * handlers, then compares the screen, the message boxes and the tables. UsuariosBase starts the
 * modules, logs in by setting the global session fields and stores two users; the two derived
 * fixtures add what their window needs. Helpers such as digita, vaiPara and liga imitate typing,
 * leaving an edit and pressing a button, so a change travels from widget to dataset and reaches
 * the database on saving. Answers to message boxes are queued before the call that opens them, and
 * recorded texts are cleared just before the step under test.
 */
#include "TestDb.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "PasswordHash.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"
#include "UTrocaSenha.h"
#include "UUsuarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Objects released with deleteLater die only when their event is delivered. The tests do not
// return to an event loop for that, so the deletion is forced here.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Types a text into an edit as the user does (a bound edit after F2).
void digita(QLineEdit* e, const QString& texto)
{
    // A bound edit in browse state needs its dataset put into edit state before the text changes.
    // Edits without a link, read-only ones and datasets already inserting or editing go straight
    // to setText.
    if (TFieldDataLink* link = DataBinding::linkOf(e);
        link && link->DataSet()->State() == TDataSetState::dsBrowse && !e->isReadOnly())
        link->DataSet()->Edit();
    e->setText(texto);
    // Qt does not emit textEdited for setText, so it is emitted by hand; handlers that react only
    // to typing would otherwise not run.
    Q_EMIT e->textEdited(texto);
}

} // namespace

// Base of both fixtures. After SetUp there are three users: 1 is MASTER, 2 and 3 are added here.
// Tests rely on that: the next free code is 4 and a refused save leaves three rows. One user has a
// hashed password and the other a clear one, so both kinds of stored value are covered.
class UsuariosBase : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        logaComo(QStringLiteral("1"), QStringLiteral("MASTER"), true);
        db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, PWD, ATIVO, NIVEL, TIPO_ALMOX) "
                                  "VALUES (2, 'JOAO DA SILVA', 'JOAO', ?, 1, 'N', 'A')"),
                   {PasswordHash::hash(QStringLiteral("joao123"))});
        // An old installation's row: the password still in clear.
        db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, PWD, ATIVO, NIVEL, TIPO_ALMOX) "
                                  "VALUES (3, 'MARIA SOUZA', 'MARIA', 'Segredo', 1, 'N', 'D')"));
    }
    void TearDown() override
    {
        // This hook and the flag below are static and outlive the test. The hook set by the search
        // test captures a local variable by reference, so it must not remain set for a later test.
        TfrmPesq_Generica::AoExibir = nullptr;
        TFuncaoConfig::ModalNaoBloqueia = false;
        // Widgets waiting for deletion go first, while the modules and the database are still
        // there.
        processaExclusoes();
        ShellTest::TearDown();
    }
    // Sets the session fields directly, without the login window. The administrator flag is
    // independent of the NIVEL column, so a test can make JOAO an administrator without touching
    // his row.
    void logaComo(const QString& codigo, const QString& login, bool administrador)
    {
        dmGeral->CodigoUsuario = codigo;
        dmGeral->Administrador = administrador;
        dmConexao->NomeUsuario = login;
    }
    QString pwd(const QString& login)
    {
        return db.selectValue(QStringLiteral("SELECT PWD FROM USUARIOS WHERE USERNAME = ?"), {login}).toString();
    }
};

// Adds the records a user can be linked to. Some are there to be refused: unit 3 is inactive and
// class 6 has TIPO 1, while class 5 with TIPO 0 is accepted.
class UsuariosTest : public UsuariosBase {
protected:
    void SetUp() override
    {
        UsuariosBase::SetUp();
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'UPS CENTRO', 'S')"));
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (2, 'UPS NORTE', 'S')"));
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (3, 'UPS ANTIGA', 'N')"));
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'FARMACIA')"));
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'ALMOX CENTRAL')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (10, 'ANA MEDICA', 'S')"));
        db.execute(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (5, 'ANALGESICOS', 0)"));
        db.execute(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (6, 'GRUPO GERAL', 1)"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (100, 'JOSE PACIENTE')"));
    }
    void TearDown() override
    {
        // The window is destroyed before the base stops the modules it works with.
        form.reset();   // no closing: a test leaves what it wants pending
        UsuariosBase::TearDown();
    }
    TfrmUsuarios& abre()
    {
        // The new window is built first and the previous one is destroyed by the assignment,
        // without being closed and so without a question about pending changes. A reference from
        // an earlier call is invalid from then on.
        form = std::make_unique<TfrmUsuarios>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus only inside the active window; without this the checks that run
        // on leaving an edit would not be triggered by setFocus.
        QApplication::setActiveWindow(form.get());
        return *form;
    }
    // Moves the window to a stored user by typing his code.
    void vaiPara(TfrmUsuarios& f, const QString& codigo)
    {
        // The enter and exit handlers are called directly, in the order a focus change would run
        // them. The ASSERT at the end leaves only this helper: the test is marked as failed, but
        // its body goes on.
        f.dbedtCodigoEnter();
        digita(f.dbedtCodigo, codigo);
        f.dbedtCodigoExit();
        ASSERT_EQ(f.cdsUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsString(), codigo);
    }
    // Takes the three steps of a user: type the code, leave the edit so that the name is looked
    // up, and add the item. The link is then only in the window's dataset; the table gets it on
    // saving.
    void liga(TfrmUsuarios& f, TfrmUsuarios::TLigacao lg, const QString& codigo)
    {
        digita(f.Caixa(lg).edtCod, codigo);
        f.CodigoLigacaoExit(lg);
        f.ItemIncluiClick(lg);
    }
    void alternaChave(TfrmUsuarios& f, const QString& campo)
    {
        // The double click acts on the current row, so the dataset has to be placed on the switch
        // first. Calling the helper twice restores the first state.
        ASSERT_TRUE(f.cdsConfig->Locate(QStringLiteral("CAMPO"), campo));
        f.grdConfigDblClick();
    }
    QStringList chavesDe(qint64 usuario)
    {
        // Reads the names stored for one user, sorted so that comparisons do not depend on the
        // order of insertion. The flag is not filtered, so an empty list means there are no rows
        // at all.
        QStringList r;
        for (const auto& l : db.select(QStringLiteral("SELECT CAMPO FROM USUARIOSCONF WHERE USUARIOS = ? ORDER BY CAMPO"),
                                       {usuario}))
            r << l.value(0).toString();
        return r;
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toInt(); }
    // Expects the window to be inserting, as it is right after abre for a user who may write.
    void preencheNovo(TfrmUsuarios& f, const QString& nome, const QString& login, const QString& senha)
    {
        digita(f.dbedtNome, nome);
        digita(f.dbedtUsername, login);
        digita(f.dbedtSenha, senha);
    }

    std::unique_ptr<TfrmUsuarios> form;
};

// ---------------------------------------------------------------- users register

TEST_F(UsuariosTest, NewUserIsSavedHashedWithLinksSwitchesAndTheNextKey)
{
    db.execute(QStringLiteral("UPDATE CONFIG SET LOG_SISTEMA = 'S'"));
    TfrmUsuarios& f = abre();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Usuários"));
    EXPECT_EQ(f.size(), QSize(719, 450));
    EXPECT_EQ(f.pgcUsuario->currentWidget(), f.tsUPSAlmox);
    EXPECT_EQ(f.cdsUsuarios->State(), TDataSetState::dsInsert);
    // The highest stored code is 3, so the window proposes 4.
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("4"));
    EXPECT_TRUE(f.rbAlmoxAmbos->isChecked());
    EXPECT_FALSE(f.dbedtSenha->isReadOnly());
    // The grid lists every switch the program knows, not just stored ones: this new user has none
    // stored and still sees 18. A switch added to the program changes this number.
    EXPECT_EQ(f.cdsConfig->RecordCount(), 18);
    EXPECT_EQ(f.lblPacCod->buddy(), f.dbedtPacCod);

    preencheNovo(f, QStringLiteral("CARLOS LIMA"), QStringLiteral("carlos"), QStringLiteral("Abc123"));
    EXPECT_EQ(f.dbedtUsername->text(), QStringLiteral("CARLOS"));   // typed in upper case
    // The CPF is typed with punctuation, stored as bare digits, here 52998224725, and shown with
    // punctuation again when the user is reopened.
    digita(f.dbedtCPF, QStringLiteral("529.982.247-25"));
    liga(f, TfrmUsuarios::lgUPS, QStringLiteral("1"));
    // Two warehouses exist, hence the two rows expected in USUARIOSALMO after saving.
    f.TodosClick(TfrmUsuarios::lgAlmox);
    liga(f, TfrmUsuarios::lgFunc, QStringLiteral("10"));
    liga(f, TfrmUsuarios::lgClasse, QStringLiteral("5"));
    liga(f, TfrmUsuarios::lgUsu, QStringLiteral("2"));
    alternaChave(f, QStringLiteral("Pesquisa_Zebrado"));
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();

    const auto u = db.select(QStringLiteral("SELECT NOME, USERNAME, PWD, CPF, TIPO_ALMOX, ATIVO, NIVEL, USU FROM USUARIOS "
                                            "WHERE CODIGO = 4"));
    ASSERT_EQ(u.size(), 1);
    EXPECT_EQ(u[0][0].toString(), QStringLiteral("CARLOS LIMA"));
    EXPECT_EQ(u[0][1].toString(), QStringLiteral("CARLOS"));
    EXPECT_TRUE(PasswordHash::isHash(u[0][2].toString()));
    EXPECT_TRUE(PasswordHash::verify(u[0][2].toString(), QStringLiteral("abc123")));   // case never matters
    EXPECT_EQ(u[0][3].toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(u[0][4].toString(), QStringLiteral("A"));
    EXPECT_EQ(u[0][5].toInt(), 1);
    EXPECT_EQ(u[0][6].toString(), QStringLiteral("N"));
    EXPECT_EQ(u[0][7].toInt(), 1);
    // USUARIOS holds the user who owns the link, and USUARIO_COD the logged user who made it, here
    // MASTER with code 1.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSUPS WHERE USUARIOS = 4 AND UPS = 1 AND USUARIO_COD = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSALMO WHERE USUARIOS = 4 AND USUARIO_COD = 1")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSFUNC WHERE USUARIO = 4 AND FUNCIONARIO = 10")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCLASSE WHERE USUARIOS = 4 AND CLASSMED_COD = 5 "
                                   "AND TIPO = 'MED' AND COD > 0")),
              1);
    // In this table the names mean something else: USUARIOS_COD is the owner and USUARIO_COD the
    // linked user, so 2 here is JOAO and not the author of the row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSUSU WHERE USUARIOS_COD = 4 AND USUARIO_COD = 2")), 1);
    EXPECT_EQ(chavesDe(4), QStringList{QStringLiteral("Pesquisa_Zebrado")});
    EXPECT_EQ(conta(QStringLiteral("SELECT USUARIO_COD FROM USUARIOSCONF WHERE USUARIOS = 4")), 1);
    // The change audit keeps that a password was set, never its hash.
    const auto audit = db.select(QStringLiteral("SELECT VALOR_NEW FROM LOGARITEM WHERE CAMPO = 'PWD'"));
    ASSERT_EQ(audit.size(), 1);
    EXPECT_EQ(audit[0][0].toString(), QStringLiteral("********"));

    // A new user is ready under the next code, with nothing linked.
    EXPECT_EQ(f.cdsUsuarios->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("5"));
    EXPECT_EQ(f.cdsUsuariosUPS->RecordCount(), 0);

    // Shown again: the links and the switch (on first), never the stored value.
    vaiPara(f, QStringLiteral("4"));
    EXPECT_EQ(f.cdsUsuariosAlmo->RecordCount(), 2);
    // Column 1 of the box's model shows the name that belongs to the linked code, which is looked
    // up and not typed.
    EXPECT_EQ(f.Caixa(TfrmUsuarios::lgUPS).modelo->index(0, 1).data().toString(), QStringLiteral("UPS CENTRO"));
    EXPECT_EQ(f.cdsConfig->RowValue(0, f.cdsConfig->FieldByName(QStringLiteral("CAMPO"))->Index()).toString(),
              QStringLiteral("Pesquisa_Zebrado"));
    EXPECT_EQ(f.dbedtCPF->text(), QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(f.dbedtSenha->isReadOnly());
    // An encoded Argon2 hash contains dollar signs and the word argon. Finding either in an edit
    // would mean that the stored value had reached the screen, so every edit of the window is
    // searched below.
    EXPECT_FALSE(f.dbedtSenha->text().contains(QLatin1Char('$')));
    for (QLineEdit* e : f.findChildren<QLineEdit*>()) EXPECT_FALSE(e->text().contains(QStringLiteral("argon"))) << e->objectName().toStdString();
}

TEST_F(UsuariosTest, SaveIsRefusedWithoutRequiredFieldsOrWithALoginInUse)
{
    // The three required fields share one message, and a name made of blanks counts as empty. The
    // last row fills everything in, so that only the login already used by user 2 can stop the
    // save.
    struct Caso {
        const char* nome;
        const char* login;
        const char* senha;
        const char* mensagem;
    } casos[] = {
        {"PEDRO", "PEDRO", "", "Nome de usuario, Login e Senha devem ser preenchidos"},
        {"PEDRO", "", "x1", "Nome de usuario, Login e Senha devem ser preenchidos"},
        {"   ", "PEDRO", "x1", "Nome de usuario, Login e Senha devem ser preenchidos"},
        {"PEDRO", "JOAO", "x1", "Este nome de usuario já existe."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Each round gets a new window, so nothing typed in the round before is carried over.
        TfrmUsuarios& f = abre();
        preencheNovo(f, QString::fromUtf8(c.nome), QString::fromUtf8(c.login), QString::fromUtf8(c.senha));
        // A pending link is added to show that a refused save keeps the detail rows as well as the
        // main record.
        liga(f, TfrmUsuarios::lgUPS, QStringLiteral("2"));
        dialogs->clear();
        f.btnGravarClick();
        EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        // Nothing written; the record and its link stay on screen.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")), 3);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSUPS")), 0);
        EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("4"));
        EXPECT_EQ(f.cdsUsuariosUPS->RecordCount(), 1);
        EXPECT_EQ(f.dbedtUsername->text(), QString::fromUtf8(c.login));
    }
    // A user's own login is no duplicate.
    TfrmUsuarios& f = abre();
    vaiPara(f, QStringLiteral("2"));
    digita(f.dbedtNome, QStringLiteral("JOAO DA SILVA JR"));
    dialogs->clear();
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 2")).toString(),
              QStringLiteral("JOAO DA SILVA JR"));
}

TEST_F(UsuariosTest, SwitchesWriteOnlyWhatChangedForThatUser)
{
    // Both users get the same switch, so removing it for user 2 must match the user and not just
    // the name of the switch.
    for (int u : {2, 3})
        db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG, USUARIO_COD) VALUES (?, 'Backup_Automat', 'S', 1)"),
                   {u});
    TfrmUsuarios& f = abre();
    vaiPara(f, QStringLiteral("2"));
    const int flag = f.cdsConfig->FieldByName(QStringLiteral("FLAG"))->Index();
    EXPECT_EQ(f.cdsConfig->RowValue(0, flag).toString(), QStringLiteral("S"));   // on first
    // On and off again: nothing is stored.
    alternaChave(f, QStringLiteral("Aviso_qtdMin"));
    alternaChave(f, QStringLiteral("Aviso_qtdMin"));
    // Off for this user only.
    alternaChave(f, QStringLiteral("Backup_Automat"));
    f.btnGravarClick();
    // Off is stored as a missing row, not as a row with another flag. The switch toggled twice has
    // left no row either.
    EXPECT_TRUE(chavesDe(2).isEmpty());
    EXPECT_EQ(chavesDe(3), QStringList{QStringLiteral("Backup_Automat")});
    // A switch alone is a change worth the question when leaving.
    vaiPara(f, QStringLiteral("3"));
    alternaChave(f, QStringLiteral("MedMat_Vencido"));
    // Queued before btnFirstClick, since the question comes up inside that call. Answering No must
    // drop the pending switch and leave the stored one alone.
    dialogs->answer(mbNo);
    f.btnFirstClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Deseja salvar o registro?")));
    EXPECT_EQ(chavesDe(3), QStringList{QStringLiteral("Backup_Automat")});
}

TEST_F(UsuariosTest, TodosAddsOnlyWhatIsNotLinkedYet)
{
    db.execute(QStringLiteral("INSERT INTO USUARIOSUPS (UPS, USUARIOS, USUARIO_COD) VALUES (1, 2, 1)"));
    TfrmUsuarios& f = abre();
    vaiPara(f, QStringLiteral("2"));
    ASSERT_EQ(f.cdsUsuariosUPS->RecordCount(), 1);
    // One unit is linked already, so the first call adds two and the second none: 1, 3, 3. The
    // inactive unit comes along here although typing its code is refused elsewhere.
    f.TodosClick(TfrmUsuarios::lgUPS);
    EXPECT_EQ(f.cdsUsuariosUPS->RecordCount(), 3);   // every unit, the inactive one too
    f.TodosClick(TfrmUsuarios::lgUPS);
    EXPECT_EQ(f.cdsUsuariosUPS->RecordCount(), 3);
    f.btnGravarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSUPS WHERE USUARIOS = 2")), 3);
}

TEST_F(UsuariosTest, LinkCodesAreCheckedBeforeTheyAreAdded)
{
    // The messages are compared as one text, so their number and order count too. Class 6 exists
    // but is not accepted, and it produces two messages over the two calls. Unit 3 exists but is
    // inactive and gets the same answer as the unknown unit 99. Rows with a name shown are the
    // ones that add a line.
    struct Caso {
        TfrmUsuarios::TLigacao lg;
        const char* codigo;
        const char* nomeMostrado;
        const char* mensagens;   // "|" between the messages shown, in order
        int linhas;
    } casos[] = {
        {TfrmUsuarios::lgClasse, "6", "", "Somente contas analíticas podem ser cadastradas|Classe inválida", 0},
        {TfrmUsuarios::lgClasse, "5", "ANALGESICOS", "", 1},
        {TfrmUsuarios::lgUPS, "3", "", "UPS inválida", 0},         // inactive
        {TfrmUsuarios::lgUPS, "99", "", "UPS inválida", 0},
        {TfrmUsuarios::lgAlmox, "7", "", "Almoxarifado inválido.", 0},
        {TfrmUsuarios::lgFunc, "", "", "Servidor inválido", 0},
        {TfrmUsuarios::lgUsu, "9", "", "Usuário inválido", 0},
        {TfrmUsuarios::lgUsu, "3", "MARIA SOUZA", "", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.lg) + " " + c.codigo);
        TfrmUsuarios& f = abre();
        dialogs->clear();
        TfrmUsuarios::TCaixaLigacao& cx = f.Caixa(c.lg);
        digita(cx.edtCod, QString::fromUtf8(c.codigo));
        f.CodigoLigacaoExit(c.lg);
        // Read between the two calls, because it is leaving the edit, not adding the item, that
        // looks up the name.
        EXPECT_EQ(cx.edtNome->text(), QString::fromUtf8(c.nomeMostrado));
        f.ItemIncluiClick(c.lg);
        EXPECT_EQ(dialogs->texts().join(QLatin1Char('|')), QString::fromUtf8(c.mensagens));
        EXPECT_EQ(cx.cds->RecordCount(), c.linhas);
    }
    // A code already in the list; code edits take digits only.
    TfrmUsuarios& f = abre();
    f.Caixa(TfrmUsuarios::lgAlmox).edtCod->setFocus();
    // Real key events are needed here: digita uses setText and would not send the characters one
    // by one through the edit's key handling. Of "2a-" only the 2 remains.
    QTest::keyClicks(f.Caixa(TfrmUsuarios::lgAlmox).edtCod, QStringLiteral("2a-"));
    EXPECT_EQ(f.Caixa(TfrmUsuarios::lgAlmox).edtCod->text(), QStringLiteral("2"));
    f.Caixa(TfrmUsuarios::lgAlmox).btnInc->setFocus();   // leaving shows the name
    EXPECT_EQ(f.Caixa(TfrmUsuarios::lgAlmox).edtNome->text(), QStringLiteral("ALMOX CENTRAL"));
    f.Caixa(TfrmUsuarios::lgAlmox).btnInc->click();
    EXPECT_EQ(f.cdsUsuariosAlmo->RecordCount(), 1);
    dialogs->clear();
    liga(f, TfrmUsuarios::lgAlmox, QStringLiteral("2"));
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Almoxarifado já cadastrado.")});
    EXPECT_EQ(f.cdsUsuariosAlmo->RecordCount(), 1);
    // Classes and users are removed only after the question.
    liga(f, TfrmUsuarios::lgClasse, QStringLiteral("5"));
    dialogs->clear();
    dialogs->answer(mbNo);
    f.ItemExcluiClick(TfrmUsuarios::lgClasse);
    EXPECT_EQ(f.cdsUsuariosClasse->RecordCount(), 1);
    dialogs->answer(mbYes);
    f.ItemExcluiClick(TfrmUsuarios::lgClasse);
    EXPECT_EQ(f.cdsUsuariosClasse->RecordCount(), 0);
    // One question for the answer No, which kept the class, and one for Yes, which removed it.
    EXPECT_EQ(dialogs->texts(), QStringList(2, QStringLiteral("Deseja realmente excluir o registro?")));
    f.ItemExcluiClick(TfrmUsuarios::lgAlmox);
    EXPECT_EQ(f.cdsUsuariosAlmo->RecordCount(), 0);
}

TEST_F(UsuariosTest, CpfAndPatientAreCheckedOnLeaving)
{
    TfrmUsuarios& f = abre();
    // Leaving an invalid CPF: the message, and the focus back.
    f.dbedtCPF->setFocus();
    // The first check digit is wrong. The nine digits weighted 10 down to 2 add up to 90, which
    // leaves 2 when divided by 11, so the digit should be 11 - 2 = 9 and not 4. For 529.982.247
    // the sum is 295, the remainder 9 and the digit 2, which matches.
    digita(f.dbedtCPF, QStringLiteral("111.222.333-44"));
    f.dbedtPacCod->setFocus();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("CPF inválido")});
    EXPECT_TRUE(f.dbedtCPF->hasFocus());
    dialogs->clear();
    digita(f.dbedtCPF, QStringLiteral("529.982.247-25"));
    f.dbedtPacCod->setFocus();
    EXPECT_TRUE(dialogs->texts().isEmpty());
    // A patient code nobody has.
    digita(f.dbedtPacCod, QStringLiteral("555"));
    // The focus is moved for real, so that the test covers the exit handler as well as the return
    // of the focus to the wrong edit.
    f.dbedtRG->setFocus();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Código de Paciente não Cadastrado")});
    EXPECT_TRUE(f.dbedtPacCod->hasFocus());
    dialogs->clear();
    digita(f.dbedtPacCod, QStringLiteral("100"));
    f.dbedtRG->setFocus();
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(f.cdsUsuarios->FieldByName(QStringLiteral("PAC_COD"))->AsLargeInt(), 100);
}

TEST_F(UsuariosTest, AKeyTakenByAnotherWorkstationIsRetriedUnderTheNext)
{
    TfrmUsuarios& f = abre();
    // The code on screen is a proposal and reserves nothing: it is still free in the table until
    // somebody saves.
    ASSERT_EQ(f.dbedtCodigo->text(), QStringLiteral("4"));
    preencheNovo(f, QStringLiteral("CARLOS LIMA"), QStringLiteral("CARLOS"), QStringLiteral("abc"));
    liga(f, TfrmUsuarios::lgUPS, QStringLiteral("1"));
    liga(f, TfrmUsuarios::lgClasse, QStringLiteral("5"));
    alternaChave(f, QStringLiteral("Alerta_Preventivo"));
    // Meanwhile another workstation saves its user under code 4.
    db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, PWD) VALUES (4, 'OUTRO', 'OUTRO', 'x')"));
    f.btnGravarClick();
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("O código 4 foi usado por outro usuário.\r\nO registro foi gravado com o código 5.")});
    // The other workstation's row must survive untouched; the retry is an insert under a new key,
    // not an overwrite.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USERNAME FROM USUARIOS WHERE CODIGO = 4")).toString(), QStringLiteral("OUTRO"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USERNAME FROM USUARIOS WHERE CODIGO = 5")).toString(), QStringLiteral("CARLOS"));
    // Links and switches were entered while the window showed 4. They have to follow the user to
    // 5, because rows left under 4 would belong to OUTRO.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSUPS WHERE USUARIOS = 5")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCLASSE WHERE USUARIOS = 5")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSUPS WHERE USUARIOS = 4")), 0);
    EXPECT_EQ(chavesDe(5), QStringList{QStringLiteral("Alerta_Preventivo")});
    EXPECT_TRUE(chavesDe(4).isEmpty());
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("6"));
}

TEST_F(UsuariosTest, OnlyAnAdministratorChangesTheAdministratorMark)
{
    logaComo(QStringLiteral("2"), QStringLiteral("JOAO"), false);
    {
        // The inner block ends the life of this reference before the second call of abre destroys
        // the window it refers to.
        TfrmUsuarios& f = abre();
        vaiPara(f, QStringLiteral("3"));
        EXPECT_FALSE(f.dbchkNivel->isEnabled());
        // Even written past the check box, the mark is not stored.
        f.cdsUsuarios->Edit();
        // Goes past the disabled check box by writing to the dataset. NIVEL must still be N after
        // saving, so the rule cannot rest on the widget alone.
        f.cdsUsuarios->SetValue(QStringLiteral("NIVEL"), QStringLiteral("S"));
        f.btnGravarClick();
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NIVEL FROM USUARIOS WHERE CODIGO = 3")).toString(), QStringLiteral("N"));
    }
    logaComo(QStringLiteral("1"), QStringLiteral("MASTER"), true);
    TfrmUsuarios& f = abre();
    vaiPara(f, QStringLiteral("3"));
    EXPECT_TRUE(f.dbchkNivel->isEnabled());
    // The stored value is N, so one click turns it into S.
    f.dbchkNivel->click();
    f.btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NIVEL FROM USUARIOS WHERE CODIGO = 3")).toString(), QStringLiteral("S"));
}

TEST_F(UsuariosTest, MasterLoginAndStoredPasswordsAreReadOnly)
{
    // Done before the window opens and loads the users, so that MARIA is shown as a user without a
    // password.
    db.execute(QStringLiteral("UPDATE USUARIOS SET PWD = NULL WHERE CODIGO = 3"));
    TfrmUsuarios& f = abre();
    vaiPara(f, QStringLiteral("1"));
    // Login and password are locked for different reasons: the login because this is user 1, the
    // password because one is already stored. User 2 below has only the second lock.
    EXPECT_TRUE(f.dbedtUsername->isReadOnly());
    EXPECT_TRUE(f.dbedtSenha->isReadOnly());
    vaiPara(f, QStringLiteral("2"));
    EXPECT_FALSE(f.dbedtUsername->isReadOnly());
    EXPECT_TRUE(f.dbedtSenha->isReadOnly());
    // Without a stored password one may be typed; it is stored hashed.
    vaiPara(f, QStringLiteral("3"));
    EXPECT_FALSE(f.dbedtSenha->isReadOnly());
    digita(f.dbedtSenha, QStringLiteral("nova"));
    // Typing through digita moved the dataset from browse to edit, which is what gives the save
    // something to write.
    EXPECT_EQ(f.cdsUsuarios->State(), TDataSetState::dsEdit);
    f.btnGravarClick();
    EXPECT_TRUE(PasswordHash::verify(pwd(QStringLiteral("MARIA")), QStringLiteral("NOVA")));
}

TEST_F(UsuariosTest, TypedCodeMovesToTheUserOrStartsANewOne)
{
    TfrmUsuarios& f = abre();
    vaiPara(f, QStringLiteral("3"));
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("MARIA SOUZA"));
    // TIPO_ALMOX D selects this button. The value A, as stored for a new user, belongs to
    // rbAlmoxAmbos.
    EXPECT_TRUE(f.rbAlmoxMedicamentos->isChecked());
    // A code nobody has: a new user with the next code, not the typed one.
    f.dbedtCodigoEnter();
    digita(f.dbedtCodigo, QStringLiteral("77"));
    f.dbedtCodigoExit();
    EXPECT_EQ(f.cdsUsuarios->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("4"));
    // A change left behind is offered for saving first; a failed check keeps it on screen.
    vaiPara(f, QStringLiteral("2"));
    // The emptied name makes the save fail. The path is: leave user 2 for code 3, answer Yes, get
    // the message about required fields, and stay on user 2.
    digita(f.dbedtNome, QString());
    f.dbedtCodigoEnter();
    digita(f.dbedtCodigo, QStringLiteral("3"));
    dialogs->answer(mbYes);
    // The failed save ends the handler with EAbort, so the move to user 3 does not take place and
    // the edit shows 2 again.
    EXPECT_THROW(f.dbedtCodigoExit(), EAbort);
    // The extra parentheses keep the macro from treating the comma inside the braces as the start
    // of a third argument.
    EXPECT_EQ(dialogs->texts(), (QStringList{QStringLiteral("Deseja salvar o registro?"),
                                             QStringLiteral("Nome de usuario, Login e Senha devem ser preenchidos")}));
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f.cdsUsuarios->State(), TDataSetState::dsEdit);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 2")).toString(),
              QStringLiteral("JOAO DA SILVA"));
    // Cancel drops it and starts a new user.
    f.btnCancelarClick();
    EXPECT_EQ(f.cdsUsuarios->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("4"));
    vaiPara(f, QStringLiteral("2"));
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("JOAO DA SILVA"));
}

TEST_F(UsuariosTest, UserSearchAndNavigation)
{
    TfrmUsuarios& f = abre();
    QString titulo;
    // The search window hands itself to this hook when it is shown, and the hook plays the user:
    // load the rows, filter, choose the first and confirm. The hook must be in place before F2 is
    // pressed, because the search runs within that key event.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        titulo = p.windowTitle();
        p.CarregaTudo();
        p.edtPesquisa->setText(QStringLiteral("MARIA"));
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    // F2 in the code edit opens the search.
    f.dbedtCodigo->setFocus();
    QTest::keyClick(f.dbedtCodigo, Qt::Key_F2);
    EXPECT_TRUE(titulo.contains(QStringLiteral("Usuários")));
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("MARIA SOUZA"));
    QApplication::setActiveWindow(&f);   // back from the search
    // The codes are 1, 2 and 3, so first, next and last visit each of them once. Nothing was
    // changed, hence no question on the way.
    f.btnFirstClick();
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("1"));
    f.btnNextClick();
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("2"));
    f.btnLastClick();
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(UsuariosTest, ReadOnlyUserSeesTheLastUserAndCannotChangeAnything)
{
    // Read-only access is put together from this permission row and the two lists below. The menu
    // name must be spelled the same in the table and in MenuNomes, and its hint, which names the
    // window, is added at the matching place in MenuHints. All of it is set before the window is
    // opened.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (2, 'Usurios1', 1)"));
    dmConexao->MenuNomes << QStringLiteral("Usurios1");
    dmConexao->MenuHints << QStringLiteral("frmUsuarios");
    logaComo(QStringLiteral("2"), QStringLiteral("JOAO"), false);
    TfrmUsuarios& f = abre();
    EXPECT_TRUE(f.SomenteLeitura);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnCancelar->isEnabled());
    EXPECT_FALSE(f.Caixa(TfrmUsuarios::lgUPS).btnInc->isEnabled());
    // A user who may not write gets no new record to fill in; the window opens browsing, on the
    // highest code.
    EXPECT_EQ(f.cdsUsuarios->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.dbedtNome->isReadOnly());
    // The handlers are called directly, past the disabled buttons, so they have to refuse by
    // themselves.
    f.TodosClick(TfrmUsuarios::lgUPS);
    f.grdConfigDblClick();
    EXPECT_EQ(f.cdsUsuariosUPS->RecordCount(), 0);
    EXPECT_TRUE(f.SalvaPendencias(true));   // never asks
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(UsuariosTest, SavingRefreshesTheLoggedUsersSessionLists)
{
    // The logged user and the edited user are the same here, which is the case in which the
    // session's lists must follow the save without a new login.
    logaComo(QStringLiteral("2"), QStringLiteral("JOAO"), true);
    TfrmUsuarios& f = abre();
    vaiPara(f, QStringLiteral("2"));
    f.TodosClick(TfrmUsuarios::lgUPS);
    liga(f, TfrmUsuarios::lgAlmox, QStringLiteral("2"));
    liga(f, TfrmUsuarios::lgClasse, QStringLiteral("5"));
    f.btnGravarClick();
    // Each list is a text in parentheses with commas between the codes. Without links it is an
    // empty text and not "()", as the professionals show.
    EXPECT_EQ(dmConexao->UnidadesPermitidas, QStringLiteral("(1,2,3)"));
    EXPECT_EQ(dmConexao->AlmoxarifadosPermitidos, QStringLiteral("(2)"));
    EXPECT_EQ(dmConexao->ProfissionaisPermitidos, QString());
    EXPECT_EQ(dmConexao->ClassesPermitidas, QStringLiteral("(5)"));
}

TEST_F(UsuariosTest, ClosingWithAFailedCheckKeepsTheWindowAndTheTyping)
{
    TfrmUsuarios& f = abre();
    // The missing password makes the save fail after the answer Yes, and close() must then return
    // false and leave the window open.
    preencheNovo(f, QStringLiteral("CARLOS"), QStringLiteral("CARLOS"), QString());
    dialogs->answer(mbYes);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("CARLOS"));
    // Answering No gives the typing up and closes.
    dialogs->clear();
    dialogs->answer(mbNo);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")), 3);
}

// ---------------------------------------------------------------- password change

class TrocaSenhaTest : public UsuariosBase {
protected:
    void SetUp() override
    {
        UsuariosBase::SetUp();
        // Set once the base is ready; the base's TearDown sets this static flag back to false.
        TFuncaoConfig::ModalNaoBloqueia = true;
    }
    // The test owns the window it gets, so the window is destroyed at the end of the test body,
    // before TearDown runs.
    std::unique_ptr<TfrmTrocaSenha> abre()
    {
        auto f = std::make_unique<TfrmTrocaSenha>();
        f->show();
        return f;
    }
    static void preenche(TfrmTrocaSenha& f, const QString& antiga, const QString& nova, const QString& repeticao)
    {
        f.edtSenhaAntiga->setText(antiga);
        f.edtNovaSenha->setText(nova);
        f.edtRepeticao->setText(repeticao);
    }
};

TEST_F(TrocaSenhaTest, UserChangesHisOwnPasswordOnlyWithTheOldOne)
{
    logaComo(QStringLiteral("2"), QStringLiteral("JOAO"), false);
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Troca de senha"));
    // isVisibleTo asks about the widget within its window and does not depend on the window itself
    // being on screen.
    EXPECT_TRUE(f->edtUsuario->isVisibleTo(f.get()));
    EXPECT_EQ(f->edtUsuario->text(), QStringLiteral("JOAO"));
    EXPECT_TRUE(f->edtUsuario->isReadOnly());
    EXPECT_FALSE(f->cboUsuario->isVisibleTo(f.get()));
    EXPECT_TRUE(f->edtSenhaAntiga->isVisibleTo(f.get()));
    EXPECT_EQ(f->edtNovaSenha->echoMode(), QLineEdit::Password);

    // Each row can fail in one way only: blanks count as no password, then the two new values
    // differ, and last they agree but the old one is wrong.
    struct Caso {
        const char* antiga;
        const char* nova;
        const char* repeticao;
        const char* mensagem;
    } casos[] = {
        {"joao123", "  ", "  ", "Informe a nova senha"},
        {"joao123", "nova1", "nova2", "Nova senha e Repetição não conferem"},
        {"errada", "nova1", "nova1", "Senha antiga do usuario não confere"},
    };
    // The stored text itself is kept for comparison. After each refusal it must be identical,
    // which a new hash of the same password would not have to be.
    const QString antes = pwd(QStringLiteral("JOAO"));
    for (const Caso& c : casos) {
        dialogs->clear();
        preenche(*f, QString::fromUtf8(c.antiga), QString::fromUtf8(c.nova), QString::fromUtf8(c.repeticao));
        f->btnGravarClick();
        // An ASSERT, because the lines below read the first entry of the list.
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Troca de senha"));
        EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Warning);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(pwd(QStringLiteral("JOAO")), antes);
    }
    dialogs->clear();
    // The old password was stored as joao123 and is typed in capitals, so the comparison of the
    // old one ignores case as well.
    preenche(*f, QStringLiteral("JOAO123"), QStringLiteral("Nova1"), QStringLiteral("Nova1"));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    EXPECT_TRUE(PasswordHash::verify(pwd(QStringLiteral("JOAO")), QStringLiteral("nova1")));
    EXPECT_NE(pwd(QStringLiteral("JOAO")), antes);
    EXPECT_FALSE(f->isVisible());
    // Opened again: nothing typed is left; both windows open by name.
    f->show();
    EXPECT_TRUE(f->edtSenhaAntiga->text().isEmpty());
    EXPECT_TRUE(f->edtNovaSenha->text().isEmpty());
    EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("TfrmTrocaSenha")));
    EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("TfrmUsuarios")));
}

TEST_F(TrocaSenhaTest, ClearPasswordOfAnOldInstallationIsAcceptedAndReplacedByAHash)
{
    logaComo(QStringLiteral("3"), QStringLiteral("MARIA"), false);
    auto f = abre();
    // The stored value is the clear text Segredo. It is accepted in capitals, and the save then
    // puts a hash in its place.
    preenche(*f, QStringLiteral("SEGREDO"), QStringLiteral("outra"), QStringLiteral("outra"));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    EXPECT_TRUE(PasswordHash::isHash(pwd(QStringLiteral("MARIA"))));
    EXPECT_TRUE(PasswordHash::verify(pwd(QStringLiteral("MARIA")), QStringLiteral("OUTRA")));
    EXPECT_TRUE(TfrmTrocaSenha::SenhaConfere(QStringLiteral("Segredo"), QStringLiteral("sEGREDO")));
    // Two empty texts do not match, so a user without a stored password does not pass by leaving
    // the old password empty.
    EXPECT_FALSE(TfrmTrocaSenha::SenhaConfere(QString(), QString()));
}

TEST_F(TrocaSenhaTest, AdministratorChoosesAnyLoginAndNeedsNoOldPassword)
{
    // The login MASTER is offered only when MASTER himself is logged in; JOAO, although an
    // administrator, does not find it in his list. The order follows the codes and not the
    // alphabet, and the logged user is preselected.
    struct Caso {
        const char* codigo;
        const char* login;
        QStringList lista;
    } casos[] = {
        {"1", "MASTER", {QStringLiteral("MASTER"), QStringLiteral("JOAO"), QStringLiteral("MARIA")}},
        {"2", "JOAO", {QStringLiteral("JOAO"), QStringLiteral("MARIA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login);
        logaComo(QString::fromUtf8(c.codigo), QString::fromUtf8(c.login), true);
        auto f = abre();
        EXPECT_FALSE(f->edtSenhaAntiga->isVisibleTo(f.get()));
        EXPECT_FALSE(f->lblSenhaAntiga->isVisibleTo(f.get()));
        EXPECT_TRUE(f->cboUsuario->isVisibleTo(f.get()));
        QStringList lista;
        for (int i = 0; i < f->cboUsuario->count(); ++i) lista << f->cboUsuario->itemText(i);
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(f->cboUsuario->currentText(), QString::fromUtf8(c.login));
    }
    // JOAO, an administrator, changes MARIA's password.
    auto f = abre();
    // The last round of the loop left JOAO logged in as administrator. Choosing another login in
    // the combo box must also update UsuarioEscolhido, the field that names whose password is
    // changed.
    f->cboUsuario->setCurrentIndex(f->cboUsuario->findText(QStringLiteral("MARIA")));
    EXPECT_EQ(f->UsuarioEscolhido, QStringLiteral("MARIA"));
    // Kept to show that the change reaches the chosen login and not the one that is logged in.
    const QString joao = pwd(QStringLiteral("JOAO"));
    dialogs->clear();
    preenche(*f, QString(), QStringLiteral("troca"), QStringLiteral("troca"));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    EXPECT_TRUE(PasswordHash::verify(pwd(QStringLiteral("MARIA")), QStringLiteral("TROCA")));
    EXPECT_EQ(pwd(QStringLiteral("JOAO")), joao);
}

TEST_F(TrocaSenhaTest, ALoginThatIsGoneIsReportedAsAFailure)
{
    logaComo(QStringLiteral("1"), QStringLiteral("MASTER"), true);
    auto f = abre();
    // The combo box does not offer this login, so the field is set directly. It stands for a user
    // removed after the window was opened: no row is left to change, and that must not be reported
    // as success.
    f->UsuarioEscolhido = QStringLiteral("NINGUEM");
    preenche(*f, QString(), QStringLiteral("abc"), QStringLiteral("abc"));
    dialogs->answerOk();
    f->btnGravarClick();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Erro ao alterar a Senha.\r\n")));
    EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Error);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Troca de senha"));
    // After this failure the window closes, whereas a refused check leaves it open for another
    // attempt.
    EXPECT_FALSE(f->isVisible());
}

// A code typed into a link box and left without "Item +": F4 stores it with
// the user (a stored user too); a code that names nothing refuses the save and
// the user, with what was typed, stays on screen.
TEST_F(UsuariosTest, ALinkCodeTypedWithoutItemPlusGoesWithTheSave)
{
    struct Caso {
        TfrmUsuarios::TLigacao lg;
        const char* codigo;
        const char* contagem;   // rows of user 4 for the code
    };
    // The three boxes are tried one after another on the same user. The first code goes with the
    // insert of user 4, the other two with saves of that user once stored.
    const Caso casos[] = {
        {TfrmUsuarios::lgFunc, "10", "SELECT COUNT(*) FROM USUARIOSFUNC WHERE USUARIO = 4 AND FUNCIONARIO = 10"},
        {TfrmUsuarios::lgUPS, "2", "SELECT COUNT(*) FROM USUARIOSUPS WHERE USUARIOS = 4 AND UPS = 2"},
        {TfrmUsuarios::lgAlmox, "1", "SELECT COUNT(*) FROM USUARIOSALMO WHERE USUARIOS = 4 AND ALMOXARIFADOS = 1"},
    };
    TfrmUsuarios& f = abre();
    preencheNovo(f, QStringLiteral("CARLOS LIMA"), QStringLiteral("CARLOS"), QStringLiteral("x"));
    // Nothing named by 99: refused, nothing stored, the typing kept.
    digita(f.Caixa(TfrmUsuarios::lgFunc).edtCod, QStringLiteral("99"));
    dialogs->clear();
    f.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Servidor inválido"));
    // The user is not written either: a pending code that cannot be resolved stops the whole save,
    // not just the link.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 4")), 0);
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("CARLOS LIMA"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // In the first round this replaces the refused 99 in the same box, and the record kept on
        // screen is then saved as user 4.
        digita(f.Caixa(c.lg).edtCod, QString::fromLatin1(c.codigo));   // typed, F4 straight away
        dialogs->clear();
        f.btnGravarClick();
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(QString::fromLatin1(c.contagem)), 1);
        // The box is emptied once its code has been taken over, so the next save does not find it
        // pending again.
        EXPECT_TRUE(f.Caixa(c.lg).edtCod->text().isEmpty());
        vaiPara(f, QStringLiteral("4"));   // the next one on the stored user
    }
    // A code already linked is simply taken as it is.
    digita(f.Caixa(TfrmUsuarios::lgFunc).edtCod, QStringLiteral("10"));
    // Pressing the add button for a linked code gives a message and no row; on saving, the
    // repeated code also adds none, so the count stays at 1.
    f.btnGravarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSFUNC WHERE USUARIO = 4")), 1);
}
