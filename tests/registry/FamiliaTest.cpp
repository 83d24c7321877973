// Family register: members, head of the family, current household, save and
// deletion; two workstations adding one patient to two families.
#include "FbServer.h"
#include "TestDb.h"

#include "DataBinding.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_Familia.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextStream>

namespace {

// Patients 1..4 alive, 5 deceased; relationships 1 PAI, 2 MAE, 3 FILHO.
void dadosFamilia(DbConnection& c)
{
    // The type's code is looked up by name, so the relationships are attached to whatever number
    // the database gives it.
    const qint64 tipo =
        c.selectValue(QStringLiteral("select cod from tab_tipo where upper(nome) = 'PARENTESCO'")).toLongLong();
    const char* parentes[] = {"PAI", "MAE", "FILHO"};
    // seq continues from the highest one present, with coalesce covering an empty table, while cod
    // is fixed at 1 to 3 because the tests type those numbers.
    for (int i = 0; i < 3; ++i)
        c.execute(QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
                                 "values ((select coalesce(max(seq), 0) + 1 from tab_nome), ?, ?, ?, 'S', 1)"),
                  {i + 1, QString::fromLatin1(parentes[i]), tipo});
    const char* nomes[] = {"JOAO", "MARIA", "PEDRO", "ANA", "FINADO"};
    // Everyone gets the same birth date; the test that checks an age sets its own.
    for (int i = 0; i < 5; ++i)
        c.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, falecido, ativo) "
                                 "values (?, ?, '1980-05-01', ?, 'S')"),
                  {i + 1, QString::fromLatin1(nomes[i]), i == 4 ? QStringLiteral("S") : QStringLiteral("N")});
}

// Turns a result into one comparable string, with colons between columns and spaces between rows.
// A null becomes empty text, so a row (90, 2, null) reads "90:2:". Queries that can return several
// rows need an order by to compare reliably.
QString lista(DbConnection& c, const QString& sql)
{
    QStringList r;
    for (const auto& l : c.select(sql)) {
        QStringList col;
        for (const auto& v : l) col << v.toString();
        r << col.join(QLatin1Char(':'));
    }
    return r.join(QLatin1Char(' '));
}

// Adds a member the way a clerk does: type a code, leave the field, then press the add button. The
// exit handlers are called directly because setText moves no focus, and they must run before the
// click that uses what they found.
void membro(Tfrm_Familia& f, const QString& paciente, const QString& parentesco)
{
    f.edt_cod_pac->setText(paciente);
    f.edt_cod_pacExit();
    f.edt_cod_pare->setText(parentesco);
    f.edt_cod_pareExit();
    f.btnMaisPessoaClick();
}

// MarcaResponsavel works on the current record, so the cursor is moved first. linha counts from 1,
// unlike the rows of the grid model.
void marca(Tfrm_Familia& f, int linha)
{
    f.cdsMembros->SetRecNo(linha);
    f.MarcaResponsavel();
}

// Reads the head mark of each row by position, leaving the current record where it is. Three
// members that were never marked would give ",,".
QString responsaveis(Tfrm_Familia& f)
{
    QStringList r;
    const int i = f.cdsMembros->FieldByName(QStringLiteral("RESPONS"))->Index();
    for (int l = 0; l < f.cdsMembros->RecordCount(); ++l) r << f.cdsMembros->RowValue(l, i).toString();
    return r.join(QLatin1Char(','));
}

// The form is not built in SetUp, because several tests insert families or households first and
// the window has to open on them; they call abre once their rows are in place.
class FamiliaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Turns an unexpected question into a failure, so a test that queues no answer also proves
        // that nothing was asked.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        dadosFamilia(db);
    }
    void TearDown() override
    {
        // The window goes first, while the modules and the database it uses are still there.
        form.reset();
        ShellTest::TearDown();
    }
    void abre()
    {
        // make_unique builds the new window before the assignment destroys an old one. A test that
        // reopens the form therefore calls form.reset() first, so that two windows never exist
        // together.
        form = std::make_unique<Tfrm_Familia>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        // setText alone does not emit textEdited, so the form would not take the text as typed.
        Q_EMIT e->textEdited(texto);
    }
    std::unique_ptr<Tfrm_Familia> form;
};

} // namespace

TEST_F(FamiliaTest, FamilyIsSavedWithItsMembersAndOneHead)
{
    abre();
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("1"));
    form->btnGravarClick();   // nothing typed: nothing to save
    digita(form->dbedtNomeFam, QStringLiteral("FAMILIA SILVA"));
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A família deve possuir pelo menos um membro"));

    // Patient and relationship are both empty here, and the relationship is the one reported
    // first.
    form->btnMaisPessoaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Parentesco Vazio!"));
    membro(*form, QStringLiteral("5"), QStringLiteral("3"));   // deceased: not found
    // With a relationship given, the patient becomes the missing field: code 5 was typed but did
    // not resolve to anybody.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Paciente Vazio!"));
    membro(*form, QStringLiteral("1"), QStringLiteral("1"));
    // The repeat is caught although nothing is saved yet; the message names code 1, which this
    // family has only provisionally.
    membro(*form, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente já cadastrado na Familia.: 1"));
    membro(*form, QStringLiteral("2"), QStringLiteral("2"));
    membro(*form, QStringLiteral("3"), QStringLiteral("3"));
    ASSERT_EQ(form->cdsMembros->RecordCount(), 3);
    // A successful add empties the patient field for the next entry.
    EXPECT_EQ(form->edt_cod_pac->text(), QString());

    // Saving checks for members first and for a head second, so this refusal appears only now that
    // the list has three rows.
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecionar o responsável familiar"));
    marca(*form, 1);
    EXPECT_EQ(responsaveis(*form), QStringLiteral("S,,"));
    marca(*form, 2);   // a second head turns the first off
    // N marks a head that was turned off, while a row that was never marked stays empty. The
    // difference survives the save, as the query below shows.
    EXPECT_EQ(responsaveis(*form), QStringLiteral("N,S,"));
    // The grid shows the mark as a check box in column 4. Model rows start at 0, so row 1 is the
    // second member.
    EXPECT_EQ(form->dsMembros->data(form->dsMembros->index(1, 4), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(form->dsMembros->data(form->dsMembros->index(0, 4), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    form->pgcFamilia->setCurrentIndex(1);
    // No signal is sent by hand here, because setPlainText on a QPlainTextEdit already emits
    // textChanged.
    form->dbedtMemo->setPlainText(QStringLiteral("MORA PERTO DO RIO"));
    form->btnGravarClick();

    // usuario_cod is the CodigoUsuario set in SetUp, and veiculo is stored as 0 although nothing
    // was entered for it.
    EXPECT_EQ(lista(db, QStringLiteral("select cod, descricao, obs, usuario_cod, veiculo from familia")),
              QStringLiteral("1:FAMILIA SILVA:MORA PERTO DO RIO:1:0"));
    // The insertion time changes from run to run, so only its presence is checked, as ok or x.
    // coalesce makes the missing mark of patient 3 visible as a dash.
    EXPECT_EQ(lista(db, QStringLiteral("select codfamilia, codpessoa, parentesco, coalesce(respons, '-'), usuario_cod, "
                                       "iif(dtt_ins_familia is null, 'x', 'ok') from familia2 order by codpessoa")),
              QStringLiteral("1:1:1:N:1:ok 1:2:2:S:1:ok 1:3:3:-:1:ok"));
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("2"));   // a new family is started
    EXPECT_EQ(form->cdsFamilia->State(), TDataSetState::dsInsert);

    // Back on the saved family: its members, the head turned off and saved.
    dmConexao->CodigoFamilia = 1;
    form.reset();
    abre();
    EXPECT_EQ(form->dbedtNomeFam->text(), QStringLiteral("FAMILIA SILVA"));
    EXPECT_EQ(form->dbedtMemo->toPlainText(), QStringLiteral("MORA PERTO DO RIO"));
    EXPECT_EQ(form->cdsMembros->RecordCount(), 3);
    // The window reads the requested family while opening and resets the request to 0, so a later
    // opening is not sent back to family 1.
    EXPECT_EQ(dmConexao->CodigoFamilia, 0);
    membro(*form, QStringLiteral("4"), QStringLiteral("3"));
    dialogs->answer(mbYes);
    // Removal acts on the current record, so the cursor goes to patient 3 first; the queued Yes
    // confirms it.
    form->cdsMembros->Locate(QStringLiteral("CODPESSOA"), 3);
    form->btnMenosPessoaClick();
    form->btnGravarClick();
    // One save carries both changes: 4 was added, 3 was removed, and 1 and 2 stay untouched.
    EXPECT_EQ(lista(db, QStringLiteral("select codpessoa from familia2 where codfamilia = 1 order by codpessoa")),
              QStringLiteral("1 2 4"));
}

TEST_F(FamiliaTest, MembersGridShowsTheAgeOfANewMemberAndOfASavedOne)
{
    // Born fifteen years and ten days before today, so the age is 15 on whatever day the test runs
    // and no birthday falls on the run itself.
    db.execute(QStringLiteral("update pacientes set nasc_pacientes = dateadd(-15 year to current_date) - 10 "
                              "where codi_pacientes = 3"));
    abre();
    digita(form->dbedtNomeFam, QStringLiteral("FAMILIA SOUZA"));
    membro(*form, QStringLiteral("3"), QStringLiteral("3"));
    ASSERT_EQ(form->cdsMembros->RecordCount(), 1);
    // Captures this and not the window, so the same lambda reads column 2 of the reopened form as
    // well.
    const auto idade = [this] { return form->dsMembros->data(form->dsMembros->index(0, 2), Qt::DisplayRole).toString(); };
    // The member is not saved yet, so this age cannot come from a stored family2 row; after
    // reopening, the same value has to come from one.
    EXPECT_EQ(idade(), QStringLiteral("15"));
    marca(*form, 1);
    form->btnGravarClick();
    // Fatal on purpose: reopening on family 1 proves nothing if the save did not store the member.
    ASSERT_EQ(lista(db, QStringLiteral("select codpessoa from familia2")), QStringLiteral("3"));
    dmConexao->CodigoFamilia = 1;
    form.reset();
    abre();
    ASSERT_EQ(form->cdsMembros->RecordCount(), 1);
    EXPECT_EQ(idade(), QStringLiteral("15"));
}

TEST_F(FamiliaTest, PatientOfAnotherFamilyIsRefusedAndHouseholdTabShowsTheCurrentOne)
{
    db.execute(QStringLiteral("insert into familia (cod, descricao) values (7, 'OUTRA')"));
    db.execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa, respons) values (7, 4, 'S')"));
    db.execute(QStringLiteral("insert into microarea (cod, descricao) values (3, 'MICRO TRES')"));
    db.execute(QStringLiteral("insert into ruas (codi_ruas, nome_ruas) values (9, 'RUA NOVE')"));
    // Newest household left; the one before is the current one.
    db.execute(QStringLiteral("insert into domicilio (cod, dt_cadastro, cod_rua, numero, cod_microarea) "
                              "values (1, '2020-01-01', 9, '10', 3)"));
    db.execute(QStringLiteral("insert into domicilio (cod, dt_cadastro, cod_rua, numero) values (2, '2022-01-01', 9, '99')"));
    db.execute(QStringLiteral("insert into domicilio (cod, dt_cadastro, cod_rua, numero) values (3, '2019-01-01', 9, '5')"));
    // Household 1 from 2020 has a null familia_mudou, which has to count as still living there.
    db.execute(QStringLiteral("insert into domicilio_familia (cod_domicilio_familia, cod_domicilio, cod_familia, familia_mudou) "
                              "values (1, 1, 7, null)"));
    // Household 2 has the latest date, 2022, but the family moved out, so it must be passed over.
    db.execute(QStringLiteral("insert into domicilio_familia (cod_domicilio_familia, cod_domicilio, cod_familia, familia_mudou) "
                              "values (2, 2, 7, 'S')"));
    // Household 3 is also still valid, but its date of 2019 is older than that of household 1, so
    // it must lose to it.
    db.execute(QStringLiteral("insert into domicilio_familia (cod_domicilio_familia, cod_domicilio, cod_familia, familia_mudou) "
                              "values (3, 3, 7, 'N')"));
    abre();
    // Family 7 already exists, yet the proposed code is 1, so it is not taken as the highest code
    // plus one.
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("1"));
    membro(*form, QStringLiteral("4"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente já cadastrado na Familia.: 7"));
    // The refusal happens while adding, before any save, and leaves the list empty.
    EXPECT_EQ(form->cdsMembros->RecordCount(), 0);

    // The window opened on a new family; that insertion is dropped before moving to family 7.
    form->cdsFamilia->Cancel();
    ASSERT_TRUE(form->cdsFamilia->Locate(QStringLiteral("COD"), 7));
    // Called directly so that the household fields belong to family 7 when they are read below.
    form->cdsFamiliaAfterScroll();
    EXPECT_EQ(form->CampoDomicilio(QStringLiteral("COD_DOMICILIO"))->text(), QStringLiteral("1"));
    EXPECT_EQ(form->CampoDomicilio(QStringLiteral("NOME_RUA"))->text(), QStringLiteral("RUA NOVE"));
    EXPECT_EQ(form->CampoDomicilio(QStringLiteral("NUMERO"))->text(), QStringLiteral("10"));
    EXPECT_EQ(form->CampoDomicilio(QStringLiteral("NOME_MICROAREA"))->text(), QStringLiteral("MICRO TRES"));

    // Saving the family copies its household's address to the members.
    digita(form->dbedtNomeFam, QStringLiteral("OUTRA FAMILIA"));
    form->btnGravarClick();
    EXPECT_EQ(lista(db, QStringLiteral("select descricao from familia where cod = 7")), QStringLiteral("OUTRA FAMILIA"));
    // Street 9 and number 10 come from household 1; numbers 99 and 5 would show that another
    // household had been picked.
    EXPECT_EQ(lista(db, QStringLiteral("select codi_ruas, nume_pacientes from pacientes where codi_pacientes = 4")),
              QStringLiteral("9:10"));

    // Every household left: the tab is empty.
    db.execute(QStringLiteral("update domicilio_familia set familia_mudou = 'S'"));
    // The update went straight to the database, so the window is cancelled, moved to family 7 and
    // scrolled again before the fields are read.
    form->btnCancelarClick();
    ASSERT_TRUE(form->cdsFamilia->Locate(QStringLiteral("COD"), 7));
    form->cdsFamiliaAfterScroll();
    EXPECT_EQ(form->CampoDomicilio(QStringLiteral("COD_DOMICILIO"))->text(), QString());
    EXPECT_EQ(form->CampoDomicilio(QStringLiteral("NOME_RUA"))->text(), QString());
}

TEST_F(FamiliaTest, RefusedMemberLeavesNoFamilyNoMemberAndNoAddressChange)
{
    db.execute(QStringLiteral("insert into domicilio (cod, dt_cadastro, cod_rua, numero) values (1, '2020-01-01', 9, '10')"));
    // Ties the household to family code 2 before such a family exists; it is there for the second
    // save, which ends up under that code.
    db.execute(QStringLiteral("insert into domicilio_familia (cod_domicilio_familia, cod_domicilio, cod_familia) values (1, 1, 2)"));
    abre();
    digita(form->dbedtNomeFam, QStringLiteral("NOVA"));
    membro(*form, QStringLiteral("1"), QStringLiteral("1"));
    membro(*form, QStringLiteral("2"), QStringLiteral("2"));
    marca(*form, 1);
    // Meanwhile patient 2 joined family 90, and code 1 was taken.
    db.execute(QStringLiteral("insert into familia (cod, descricao) values (90, 'OUTRA')"));
    db.execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa) values (90, 2)"));
    // Drops earlier dialogs, so the list compared below holds just what this save shows.
    dialogs->clear();
    form->btnGravarClick();
    // The member's refusal names the patient; the engine's text is not shown.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Paciente já cadastrado na Familia.: 90\r\nPaciente: 2 - MARIA")});
    // The cursor is left on the refused member, ready to be removed.
    EXPECT_EQ(form->cdsMembros->FieldByName(QStringLiteral("CODPESSOA"))->AsString(), QStringLiteral("2"));
    // The save is all or nothing: the family row, patient 1, who was acceptable, and the address
    // copy must all be absent after patient 2 is refused.
    EXPECT_EQ(lista(db, QStringLiteral("select cod from familia")), QStringLiteral("90"));
    EXPECT_EQ(lista(db, QStringLiteral("select codfamilia, codpessoa from familia2")), QStringLiteral("90:2"));
    EXPECT_EQ(lista(db, QStringLiteral("select count(*) from pacientes where codi_ruas is not null")), QStringLiteral("0"));

    // Without that member the family goes in under the next code, with the
    // household of its code copied to the members.
    dialogs->answer(mbYes);
    form->cdsMembros->Locate(QStringLiteral("CODPESSOA"), 2);
    form->btnMenosPessoaClick();
    form->btnGravarClick();
    // Firebird generators stand outside transactions, so a number drawn by a refused save is not
    // handed out again; the family goes in as 2, the code the household is tied to.
    EXPECT_EQ(lista(db, QStringLiteral("select cod from familia order by cod")), QStringLiteral("2 90"));
    EXPECT_EQ(lista(db, QStringLiteral("select codfamilia, codpessoa, respons from familia2 order by codpessoa")),
              QStringLiteral("2:1:S 90:2:"));
    // Only patient 1 receives street 9. Patient 2 belongs to family 90 and keeps a null street.
    EXPECT_EQ(lista(db, QStringLiteral("select codi_pacientes, codi_ruas from pacientes where codi_ruas is not null")),
              QStringLiteral("1:9"));
}

TEST_F(FamiliaTest, FamilyServedByAWaterPlaceIsNotDeleted)
{
    // Families 1 and 2 each get the patient with their own number as head.
    for (int f : {1, 2}) {
        db.execute(QStringLiteral("insert into familia (cod, descricao) values (?, 'F')"), {f});
        db.execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa, respons) values (?, ?, 'S')"), {f, f});
    }
    // Ties only family 1 to a water place, so family 2 can show that an ordinary deletion still
    // works.
    db.execute(QStringLiteral("insert into famxpoc (poco, familia) values (4, 1)"));
    // The families were inserted with fixed codes and drew nothing from the generator, so it is
    // moved past them; the window then proposes 3.
    db.execute(QStringLiteral("alter sequence gen_familia restart with 2"));
    abre();
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("3"));
    ASSERT_TRUE(form->cdsFamilia->Locate(QStringLiteral("COD"), 1));
    // No answer is queued: the refusal has to come before any confirmation is asked, otherwise the
    // unscripted dialog fails the test.
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Essa Familia está vinculada á um Local de Água"));
    ASSERT_TRUE(form->cdsFamilia->Locate(QStringLiteral("COD"), 2));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(lista(db, QStringLiteral("select cod from familia")), QStringLiteral("1"));
    // The members of family 2 went with it, and those of family 1 are intact.
    EXPECT_EQ(lista(db, QStringLiteral("select codfamilia from familia2")), QStringLiteral("1"));
    // After a deletion the window goes straight on to a new family.
    EXPECT_EQ(form->cdsFamilia->State(), TDataSetState::dsInsert);
}

namespace {

// Two workstations on a Firebird server: this window and another
// workstation's program writing the same tables.
class FamiliaConcorrenciaTest : public ::testing::Test {
protected:
    // One server serves the whole suite. A start failure is only stored here, and SetUp then
    // reports its text as the failure of each test.
    static void SetUpTestSuite()
    {
        servidor = new FbServer;
        QString erro;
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
        // Each test works on its own copies in a temporary directory, so its rows do not reach
        // another test. The first file is the main database and the second goes to the databLOG
        // entry.
        const auto arquivos = TestDb::copyInto(dir->path());
        principal = arquivos.first;
        dialogs = std::make_unique<ScriptedDialogs>();
        const QString programa = dir->path() + QStringLiteral("/programa");
        QDir().mkpath(programa);
        // Set before the first SetValue below, so that the user and password are written with the
        // test's configuration directory in force.
        qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
        TConfigLocal::SetValue(QStringLiteral("usuario_banco"), servidor->usuario());
        TConfigLocal::SetValue(QStringLiteral("senha_banco"), servidor->senha());
        TdmConexao::SetPastaPrograma(programa);
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\n"
            << "database=" << servidor->endereco(arquivos.first) << "\n"
            << "databLOG=" << servidor->endereco(arquivos.second) << "\n"
            << "database_port=" << servidor->porta() << "\n";
        // Closed before DataModuleCreate runs, so the connection settings are already in the file
        // when they are needed.
        ini.close();
        // Neither pointer is kept here: both modules are reached through the globals dmGeral and
        // dmConexao, and TearDown deletes them.
        new TdmGeral;
        new TdmConexao;
        ASSERT_TRUE(dmConexao->DataModuleCreate());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Seeds through the module's own connection, which is open only once DataModuleCreate has
        // succeeded.
        dadosFamilia(dmConexao->SQLConexao);
    }
    void TearDown() override
    {
        form.reset();
        // Objects released with deleteLater wait for an event loop, and none is running here.
        // Delivering the event now destroys them while the modules still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The modules are deleted in the reverse of their creation order, and the directory with
        // the database files goes last.
        delete dmConexao;
        delete dmGeral;
        dialogs.reset();
        dir.reset();
    }
    static inline FbServer* servidor = nullptr;
    static inline QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    QString principal;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<Tfrm_Familia> form;
};

} // namespace

TEST_F(FamiliaConcorrenciaTest, OnePatientAddedToTwoNewFamiliesAtOnceStaysInOne)
{
    form = std::make_unique<Tfrm_Familia>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    QApplication::setActiveWindow(form.get());
    form->dbedtNomeFam->setText(QStringLiteral("PRIMEIRA"));
    Q_EMIT form->dbedtNomeFam->textEdited(form->dbedtNomeFam->text());
    // Both patients are still free, so the check made while adding lets them in. The conflict
    // arises only afterwards.
    membro(*form, QStringLiteral("1"), QStringLiteral("1"));
    membro(*form, QStringLiteral("2"), QStringLiteral("2"));
    marca(*form, 1);
    ASSERT_EQ(form->dbedtCodigo->text(), QStringLiteral("1"));

    // The other workstation, having passed the same check, saves first.
    DbConnection outra;
    // Opens a separate connection to the same database file through the server, as a second
    // workstation would.
    DbConnectParams p = TestDb::params(servidor->endereco(principal));
    p.user = servidor->usuario();
    p.password = servidor->senha();
    outra.open(p);
    {
        auto tr = outra.startTransaction();
        // Draws from the shared generator and gets 1, the very code the window shows; showing a
        // code does not reserve it.
        const qint64 cod = tr->nextGeneratorValue(QStringLiteral("GEN_FAMILIA"));
        tr->execute(QStringLiteral("insert into familia (cod, descricao) values (?, 'SEGUNDA')"), {cod});
        tr->execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa, respons) values (?, 2, 'S')"), {cod});
        // Committed before the window saves, so the other family is visible to the check made at
        // that moment.
        tr->commit();
    }
    dialogs->clear();
    form->btnGravarClick();
    // Patient 2 passed the check when added, so this refusal shows that membership is checked
    // again at the save. It is the only dialog, and no engine text comes with it.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Paciente já cadastrado na Familia.: 1\r\nPaciente: 2 - MARIA")});
    // Read through the other connection, which sees committed rows only: patient 1 was not left
    // behind by the refused save.
    EXPECT_EQ(lista(outra, QStringLiteral("select codfamilia, codpessoa from familia2")), QStringLiteral("1:2"));

    // Without him the first family is saved under a code of its own.
    dialogs->answer(mbYes);
    form->cdsMembros->Locate(QStringLiteral("CODPESSOA"), 2);
    form->btnMenosPessoaClick();
    form->btnGravarClick();
    // Code 1 went to the other workstation and 2 was used up by the refused save, so the family is
    // stored as 3.
    EXPECT_EQ(lista(outra, QStringLiteral("select cod, descricao from familia order by cod")),
              QStringLiteral("1:SEGUNDA 3:PRIMEIRA"));
    EXPECT_EQ(lista(outra, QStringLiteral("select codfamilia, codpessoa from familia2 order by codpessoa")),
              QStringLiteral("3:1 1:2"));
}

// A deletion the database refuses: the clerk reads the system's words (a
// named exception's own), the engine's text goes to the error log, and the
// family stays.
TEST_F(FamiliaTest, ARefusedDeletionTellsTheSystemsWordsAndLogsTheEngineText)
{
    db.execute(QStringLiteral("insert into familia (cod, descricao) values (1, 'F')"));
    db.execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa, respons) values (1, 1, 'S')"));
    db.execute(QStringLiteral("create exception e_teste_familia 'Família em acompanhamento'"));
    // Raises the named exception before any row of familia is deleted, so the database refuses the
    // deletion even after the clerk has confirmed it.
    db.execute(QStringLiteral("create trigger tg_teste_familia for familia before delete as begin exception e_teste_familia; end"));
    // Family 1 was inserted with a fixed code, so the generator is moved on to keep the window
    // from proposing that code.
    db.execute(QStringLiteral("alter sequence gen_familia restart with 1"));
    abre();
    ASSERT_TRUE(form->cdsFamilia->Locate(QStringLiteral("COD"), 1));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    // After the fixed sentence the clerk sees only the text given to the exception, without its
    // name or the trigger's.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ocorreu uma falha ao excluir a família: \r\n\r\nMensagem: Família em acompanhamento"));
    // Goes through all the dialogs, not just the last, because engine text in an earlier one would
    // reach the clerk as well.
    for (const QString& t : dialogs->texts()) {
        EXPECT_FALSE(t.contains(QStringLiteral("TG_TESTE_FAMILIA"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("exception"), Qt::CaseInsensitive)) << t.toStdString();
    }
    EXPECT_EQ(lista(db, QStringLiteral("select cod from familia")), QStringLiteral("1"));
    // Firebird stores unquoted names in upper case, so the trigger created in lower case is
    // searched for in capitals. Its presence proves that the engine's full text was kept in the
    // log.
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("TG_TESTE_FAMILIA")));
}
