// The simplified patient register: its checks in order, the code range, the
// hand-back to the reception, the guarded deletion, and two workstations
// saving new patients at once through a Firebird server on loopback.
#include "EstacaoServidor.h"
#include "TestDb.h"

#include "UCadPac_Simpl.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UPaciente_Retorno.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// A valid CPF and CNS.
const QString kCPF = QStringLiteral("52998224725");

// Fills a new patient so that the form's checks let it through; a test then spoils the one field
// it is about. The values go straight into the dataset, except the race, which is chosen in the
// combo and passed on by its click handler. The mother's name is built from the patient's, "MAE DE
// ANA" for ANA, which lets the two-workstation test verify that a row was not mixed with another.
// The current record must be in an editable state.
void preenche(TfrmCadPac_Simpl& f, const QString& nome)
{
    TClientDataSet* p = f.cdsPaciente;
    p->SetValue(QStringLiteral("NOME_PACIENTES"), nome);
    p->SetValue(QStringLiteral("NMAE_PACIENTES"), QStringLiteral("MAE DE ") + nome);
    p->SetValue(QStringLiteral("CODI_CIDADES"), 3550308);
    p->SetValue(QStringLiteral("CODI_BAIRROS"), 1);
    p->SetValue(QStringLiteral("CODI_RUAS"), 1);
    p->SetValue(QStringLiteral("NUME_PACIENTES"), QStringLiteral("12"));
    p->SetValue(QStringLiteral("NASC_PACIENTES"), QDate(1990, 5, 1));
    p->SetValue(QStringLiteral("SEXO_PACIENTES"), QStringLiteral("F"));
    f.cboxRaca->setCurrentIndex(f.cboxRaca->findText(QStringLiteral("4 - Amarela")));
    f.cboxRacaClick();
}

} // namespace

// Fixture for the single-workstation tests. SetUp prepares the rows the form looks up and then
// opens it, so each test starts with a form already waiting on a new patient. The tests change the
// dataset or the form's option fields, call the handlers and compare dialogs, focus and rows.
class CadPacSimplTest : public ShellTest {
public:
    using DbTest::db;
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->PrefeituraCidade = QStringLiteral("3550308");
        dmConexao->PrefeituraUF = QStringLiteral("SP");
        // The saved patient is expected to carry this country code, 55, though the tests never set
        // it.
        db.execute(QStringLiteral("insert into paises (codi_pais, nome_pais) values (55, 'Brasil')"));
        // Ethnicity 7 hangs on the type named ETNIA_INDIGENA. The insert takes its type code from
        // a select, so without that type no row would be created.
        db.execute(QStringLiteral("insert into tab_nome (cod, nome, tab_tipo_cod, ativo, sigla, usuario_cod) select 7, "
                                  "'YANOMAMI', cod, 'S', 'Y1', 1 from tab_tipo where nome = 'ETNIA_INDIGENA'"));
        abre();
    }
    void TearDown() override
    {
        form.reset();
        // Objects released with deleteLater wait for the event loop, which does not run between
        // tests. This carries out the pending deletions before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    void abre()
    {
        form = std::make_unique<TfrmCadPac_Simpl>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
public:
    // Public, like db above, because the lambdas of the case table use it through a
    // CadPacSimplTest reference. TEST_F bodies belong to a derived class, and C++ does not let
    // those reach protected members through a reference to the base.
    void defineFlag(const QString& nome, const QString& valor)
    {
        // The old row is removed whatever the case of its name, so a flag has one row at a time.
        // The insert then numbers itself from the highest code, or with 1 when the table is empty.
        db.execute(QStringLiteral("delete from config_aux where upper(campo) = upper(?)"), {nome});
        db.execute(QStringLiteral("insert into config_aux (cod, campo, tipo, flag) values ((select coalesce(max(cod), 0) + 1 "
                                  "from config_aux), ?, 'F', ?)"),
                   {nome, valor});
    }
protected:
    // Sets the range of patient codes. The config dataset is reopened because it would otherwise
    // still hold the range it read before the update. A range of 0 to 0 stands for no range.
    void faixa(int fxi, int fxf)
    {
        db.execute(QStringLiteral("update config set fxi = ?, fxf = ?"), {fxi, fxf});
        dmGeral->config->Close();
        dmGeral->config->Open();
    }
    int pacientes() { return db.selectValue(QStringLiteral("select count(*) from pacientes")).toInt(); }

    std::unique_ptr<TfrmCadPac_Simpl> form;
};

TEST_F(CadPacSimplTest, ChecksRunInOrderWithTheirMessageAndFocus)
{
    // One refused save: muda spoils a complete patient, mensagem is the text expected, and foco
    // names the widget that must receive the focus, or is null when the focus is not checked.
    struct Caso {
        const char* nome;
        std::function<void(CadPacSimplTest&, TfrmCadPac_Simpl&)> muda;
        QString mensagem;
        std::function<QWidget*(TfrmCadPac_Simpl&)> foco;
    };
    // Builds the common kind of muda, which overwrites one field. The name and value are captured
    // by copy because the lambda runs long after this call has returned; an empty QVariant clears
    // the field.
    auto campo = [](const char* c, QVariant v) {
        return [c, v](CadPacSimplTest&, TfrmCadPac_Simpl& f) { f.cdsPaciente->SetValue(QLatin1String(c), v); };
    };
    const QDate amanha = QDate::currentDate().addDays(1);
    // Each case breaks one thing in an otherwise complete record, so the message can come only
    // from the check in question. Some values are filled in and still count as missing: two spaces
    // for the mother, "0" for the house number. A required CPF left empty gives the same message
    // as an invalid one.
    const Caso casos[] = {
        {"mae", campo("NMAE_PACIENTES", QStringLiteral("  ")), QStringLiteral("Nome da mãe do paciente não preenchido."),
         [](TfrmCadPac_Simpl& f) { return f.dbedtNomeMae; }},
        {"municipio", campo("CODI_CIDADES", QVariant()), QStringLiteral("Código do Município não preenchido."),
         [](TfrmCadPac_Simpl& f) { return f.dbedtCodCidade; }},
        {"bairro", campo("CODI_BAIRROS", QVariant()), QStringLiteral("Bairro deve ser informado!"),
         [](TfrmCadPac_Simpl& f) { return f.dbedtCodBairro; }},
        {"rua", campo("CODI_RUAS", QVariant()), QStringLiteral("Logradouro deve ser informado!"),
         [](TfrmCadPac_Simpl& f) { return f.dbedtCodRua; }},
        {"numero zero", campo("NUME_PACIENTES", QStringLiteral("0")), QStringLiteral("Número deve ser informado!"),
         [](TfrmCadPac_Simpl& f) { return f.dbedtNumero; }},
        {"fone",
         [](CadPacSimplTest& t, TfrmCadPac_Simpl& f) {
             t.defineFlag(QStringLiteral("FONE_Obrigatorio"), QStringLiteral("S"));
             f.FoneObrigatorio = QStringLiteral("S");
         },
         QStringLiteral("Digite um número de telefone"), [](TfrmCadPac_Simpl& f) { return f.dbedtFoneFixo; }},
        {"cpf invalido", campo("CPF", QStringLiteral("12345678900")), QStringLiteral("CPF inválido!"),
         [](TfrmCadPac_Simpl& f) { return f.dbedtCPF; }},
        {"cpf obrigatorio", [](CadPacSimplTest&, TfrmCadPac_Simpl& f) { f.CPFObrigatorio = QStringLiteral("S"); },
         QStringLiteral("CPF inválido!"), [](TfrmCadPac_Simpl& f) { return f.dbedtCPF; }},
        {"cpf duplicado",
         [](CadPacSimplTest& t, TfrmCadPac_Simpl& f) {
             // Plants another patient with the same CPF; the message must identify that row as "77
             // - JOSE".
             t.db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, cpf) values (77, 'JOSE', ?)"), {kCPF});
             f.cdsPaciente->SetValue(QStringLiteral("CPF"), kCPF);
         },
         QStringLiteral("CPF já existente para 77 - JOSE"), [](TfrmCadPac_Simpl& f) { return f.dbedtCPF; }},
        {"identidade", [](CadPacSimplTest&, TfrmCadPac_Simpl& f) { f.RGObrigatorio = QStringLiteral("S"); },
         QStringLiteral("Campo referente a identidade (número) deve ser preenchido"),
         [](TfrmCadPac_Simpl& f) { return f.dbedtIdent; }},
        {"nascimento vazio", campo("NASC_PACIENTES", QVariant()), QStringLiteral("Data de Nascimento inválida."),
         [](TfrmCadPac_Simpl& f) { return f.dbedtDtNasc; }},
        {"nascimento amanha", campo("NASC_PACIENTES", amanha), QStringLiteral("Data de Nascimento inválida."),
         [](TfrmCadPac_Simpl& f) { return f.dbedtDtNasc; }},
        {"sexo", campo("SEXO_PACIENTES", QVariant()), QStringLiteral("Sexo do Paciente não preenchido."),
         [](TfrmCadPac_Simpl& f) { return f.dbcbbSexo; }},
        {"raca", [](CadPacSimplTest&, TfrmCadPac_Simpl& f) { f.cboxRaca->setCurrentIndex(-1); },
         QStringLiteral("Raça do paciente DEVE ser informada."), [](TfrmCadPac_Simpl& f) { return f.cboxRaca; }},
        {"etnia",
         [](CadPacSimplTest&, TfrmCadPac_Simpl& f) {
             f.cboxRaca->setCurrentIndex(f.cboxRaca->findText(QStringLiteral("5 - Indígena")));
             f.cboxRacaClick();
         },
         QStringLiteral("Etnia é obrigatória para a raça indígena."), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts every case on a fresh new record, dropping whatever the refused save before it
        // left in the form.
        form->btnCancelarClick();
        preenche(*form, QStringLiteral("ANA"));
        c.muda(*this, *form);
        // Cleared only now, so that lastText can hold nothing but what the save says.
        dialogs->clear();
        dialogs->answerOk();
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        // Holds only while the form is the active window, which abre() sees to.
        if (c.foco) EXPECT_EQ(QApplication::focusWidget(), c.foco(*form));
        // The duplicate case brings its own patient, so one row is right there and none elsewhere.
        // Converting to std::string compares the text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(pacientes(), c.nome == std::string("cpf duplicado") ? 1 : 0);
        EXPECT_EQ(form->cdsPaciente->State(), TDataSetState::dsInsert);
        // Cases share one form and one database. A requirement left on, or the planted patient
        // left in the table, would make a later case fail for the wrong reason.
        form->FoneObrigatorio = form->CPFObrigatorio = form->RGObrigatorio = QStringLiteral("N");
        db.execute(QStringLiteral("delete from pacientes"));
    }
    // The indigenous race with an ethnicity saves.
    form->btnCancelarClick();
    preenche(*form, QStringLiteral("ANA"));
    form->cboxRaca->setCurrentIndex(form->cboxRaca->findText(QStringLiteral("5 - Indígena")));
    form->cboxRacaClick();
    EXPECT_TRUE(form->dblookupEtnia->isEnabled());
    // The first entry must be the ethnicity seeded in SetUp, as the stored row is expected to
    // carry 7.
    form->dblookupEtnia->setCurrentIndex(0);
    form->dblookupEtniaExit();
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    const auto linha = db.select(QStringLiteral("select raca, cod_etnia, codi_pais, falecido, doador, ativo, codi_pacientes "
                                                "from pacientes"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("5"));
    EXPECT_EQ(linha[0][1].toInt(), 7);
    EXPECT_EQ(linha[0][2].toInt(), 55);   // Brazil's code of PAISES
    // The test never fills in deceased, donor and active; the register supplies N, N and S when it
    // saves.
    EXPECT_EQ(linha[0][3].toString(), QStringLiteral("N"));
    EXPECT_EQ(linha[0][4].toString(), QStringLiteral("N"));
    EXPECT_EQ(linha[0][5].toString(), QStringLiteral("S"));
}

TEST_F(CadPacSimplTest, CodesStayInTheInstallationsRange)
{
    faixa(5000, 5999);
    // With no patient in the range, the first code is its lower bound.
    EXPECT_EQ(form->ProximoCodigo(), 5000);
    db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes) values (5998, 'X')"));
    // 5998 is taken, so 5999 follows, the last code allowed. Once that is taken too, the result is
    // 0 together with the warning.
    EXPECT_EQ(form->ProximoCodigo(), 5999);
    db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes) values (5999, 'Y')"));
    dialogs->answerOk();
    EXPECT_EQ(form->ProximoCodigo(), 0);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código do paciente acima faixa alocada.")));
    // a new patient cannot be saved then
    db.execute(QStringLiteral("delete from pacientes where codi_pacientes = 5998"));
    form->btnCancelarClick();
    preenche(*form, QStringLiteral("BIA"));
    db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes) values (5998, 'Z')"));
    dialogs->clear();
    dialogs->answerOk();
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código do paciente acima faixa alocada.")));
    // The warning alone is not enough: no row may have been written for BIA.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from pacientes where nome_pacientes = 'BIA'")).toInt(), 0);
    // without a range: the maximum plus one; an unknown typed code starts a new patient under the next code
    faixa(0, 0);
    db.execute(QStringLiteral("delete from pacientes"));
    form->btnCancelarClick();
    EXPECT_EQ(form->dbedtCodPac->text(), QStringLiteral("1"));
    form->CodigoRetorno = QStringLiteral("900");
    // CarregaPaciente looks for the code held in CodigoRetorno, which must be set first.
    form->CarregaPaciente();
    EXPECT_EQ(form->dbedtCodPac->text(), QStringLiteral("1"));
    // a patient saved elsewhere after the list was read is found, not replaced by a new one
    db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes) values (950, 'OUTRA ESTACAO')"));
    form->CodigoRetorno = QStringLiteral("950");
    form->CarregaPaciente();
    EXPECT_EQ(form->dbedtNomePac->text(), QStringLiteral("OUTRA ESTACAO"));
    // Browse state shows that a stored patient was loaded; a new one would leave the dataset in
    // insert.
    EXPECT_EQ(form->cdsPaciente->State(), TDataSetState::dsBrowse);
}

// A reception window as the hand-back finds it.
class TfrmRecepcaoSimpl : public QWidget {
    Q_OBJECT
public:
    // The test never passes this window to the form, which has to find it among the open ones;
    // hence the object names on the window and on its dataset. The one empty row posted here gives
    // the hand-back a record in which to write PAC.
    TfrmRecepcaoSimpl()
    {
        setObjectName(QStringLiteral("frmRecepcao"));
        cdsAtendNovo = new TClientDataSet(this);
        cdsAtendNovo->setObjectName(QStringLiteral("cdsAtendNovo"));
        cdsAtendNovo->AddField(QStringLiteral("PAC"), DbType::BigInt);
        cdsAtendNovo->CreateDataSet();
        cdsAtendNovo->Append();
        cdsAtendNovo->Post();
    }
    TClientDataSet* cdsAtendNovo;
    int saidas = 0;
public slots:
    // Counts the calls, so the test can tell no hand-back from exactly one.
    void dbedtCodPacExit() { ++saidas; }
};

TEST_F(CadPacSimplTest, OpenedForTheReceptionHandsBackOnlyACommittedSave)
{
    TfrmRecepcaoSimpl recepcao;
    recepcao.show();
    // Puts the form in the mode used when the reception opens it; it must be set before saving.
    form->Origem = 1;
    // a refused check hands nothing back and keeps the register open
    preenche(*form, QStringLiteral("CAIO"));
    form->cdsPaciente->SetValue(QStringLiteral("SEXO_PACIENTES"), QVariant());
    dialogs->answerOk();
    form->btnGravarClick();
    EXPECT_EQ(recepcao.saidas, 0);
    EXPECT_TRUE(form->isVisible());
    // Only the sex is supplied, so the second save also shows that the refused one kept the other
    // fields.
    form->cdsPaciente->SetValue(QStringLiteral("SEXO_PACIENTES"), QStringLiteral("M"));
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    const qint64 codigo = db.selectValue(QStringLiteral("select codi_pacientes from pacientes where nome_pacientes = 'CAIO'")).toLongLong();
    EXPECT_EQ(recepcao.saidas, 1);
    // The code handed back is compared with the one stored, not with the one the form displayed.
    EXPECT_EQ(recepcao.cdsAtendNovo->FieldByName(QStringLiteral("PAC"))->AsLargeInt(), codigo);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CadPacSimplTest, DeletionRunsTheRegistersGuardsFirst)
{
    preenche(*form, QStringLiteral("DORA"));
    form->btnGravarClick();
    const qint64 codigo = db.selectValue(QStringLiteral("select codi_pacientes from pacientes")).toLongLong();
    db.execute(QStringLiteral("insert into familia (cod, descricao) values (1, 'F')"));
    // The link to a family is what blocks the deletion. The refusal must come before any question,
    // and removing this row alone is enough to reach the confirmation.
    db.execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa) values (1, ?)"), {codigo});
    form->CodigoRetorno = QString::number(codigo);
    form->CarregaPaciente();
    ASSERT_EQ(form->dbedtNomePac->text(), QStringLiteral("DORA"));
    dialogs->answerOk();
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esse paciente está cadastrada em uma família."));
    EXPECT_EQ(pacientes(), 1);

    db.execute(QStringLiteral("delete from familia2"));
    // No first, then Yes, to show that the answer decides and not merely that the question was
    // asked.
    dialogs->answer(mbNo);
    form->btnExcluirClick();
    EXPECT_EQ(pacientes(), 1);
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja Excluir o Registro?"));
    EXPECT_EQ(pacientes(), 0);
    EXPECT_EQ(form->cdsPaciente->State(), TDataSetState::dsInsert);
}

// ---------------------------------------------------------------- two workstations

namespace {

// Fixture for the race: the form works over the server connection while a second connection plays
// the other workstation. The form is not created here because the test starts the other thread
// first.
class CadPacSimplConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function. Without this
        // check the lines below would use modules that may never have started.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        dmConexao->PrefeituraCidade = QStringLiteral("3550308");
        // The same range is written out in gravaOutraEstacao. Both sides must draw from it, or
        // their codes would never collide.
        dmConexao->SQLConexao.execute(QStringLiteral("UPDATE CONFIG SET FXI = 7000, FXF = 7999"));
        dmGeral->config->Close();
        dmGeral->config->Open();
    }
    void TearDown() override
    {
        form.reset();
        EstacaoServidorTest::TearDown();
    }

    std::unique_ptr<TfrmCadPac_Simpl> form;
};

// The other workstation's simplified register: the next code of the range,
// again under the next code when the key refuses it.
void gravaOutraEstacao(DbConnection& c, const QString& nome)
{
    // Every attempt opens a new transaction and reads the maximum again, so a code lost to the
    // form is replaced by the next one. The limit keeps a persistent conflict from looping
    // forever.
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        auto tr = c.startTransaction();
        try {
            // An empty range yields 6999 + 1 = 7000, its first code.
            const qint64 codigo =
                tr->selectValue(QStringLiteral("select coalesce(max(codi_pacientes), 6999) + 1 from pacientes where "
                                               "codi_pacientes between 7000 and 7999"))
                    .toLongLong();
            tr->execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (?, ?, ?)"),
                        {codigo, nome, nome});
            tr->commit();
            return;
        } catch (const DbError& e) {
            // A code already taken or a lock conflict is the expected outcome of the race and
            // leads to another attempt. Other errors are passed on to the caller.
            if (!e.isUniqueViolation() && !e.isDeadlock()) throw;
        }
    }
    throw DbError(QStringLiteral("a outra estação não conseguiu gravar"));
}

} // namespace

TEST_F(CadPacSimplConcorrenciaTest, BothWorkstationsSaveNewPatientsAtOnceUnderDistinctCodes)
{
    const int rodadas = 12;
    std::mutex m;
    std::condition_variable cv;
    // Number of rounds the other thread may run, guarded by m. Being a count and not a flag, it
    // loses no release when the form gets ahead: the thread simply catches up.
    int liberadas = 0;
    std::atomic<bool> falhou{false};
    std::string erro;
    std::thread outra([&] {
        // An exception leaving a thread function would end the whole process, so it is kept as
        // text and reported after the join.
        try {
            DbConnection c;
            c.open(servidor->params(principal));
            for (int i = 0; i < rodadas; ++i) {
                {
                    std::unique_lock<std::mutex> l(m);
                    // Round i needs i + 1 releases: round 0 waits until the count is 1. The
                    // predicate also covers a notification sent before the wait began.
                    cv.wait(l, [&] { return liberadas > i; });
                }
                gravaOutraEstacao(c, QStringLiteral("B %1").arg(i));
            }
        } catch (const std::exception& e) {
            falhou = true;
            erro = e.what();
        }
    });

    form = std::make_unique<TfrmCadPac_Simpl>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    QApplication::setActiveWindow(form.get());
    int trocas = 0;
    for (int i = 0; i < rodadas; ++i) {
        // Read before saving, since a successful save moves the form on to the next patient.
        const QString proposto = form->dbedtCodPac->text();
        const QString nome = QStringLiteral("A %1").arg(i);
        preenche(*form, nome);
        {
            // The other workstation saves at the same moment, proposed the same code.
            std::lock_guard<std::mutex> l(m);
            ++liberadas;
        }
        cv.notify_all();
        // Odd rounds give the other workstation 30 ms to commit first, which makes the proposed
        // code likely to be taken; even rounds let both save as close together as they can.
        if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        form->btnGravarClick();
        const QString gravado =
            dmConexao->SQLConexao
                .selectValue(QStringLiteral("select codi_pacientes from pacientes where nome_pacientes = ?"), {nome})
                .toString();
        if (gravado.isEmpty()) {
            // let the other workstation finish before failing
            {
                std::lock_guard<std::mutex> l(m);
                // Releases all remaining rounds at once. Otherwise the thread would wait forever
                // and join would never return; and a std::thread destroyed while still joinable
                // terminates the process.
                liberadas = rodadas;
            }
            cv.notify_all();
            outra.join();
            FAIL() << nome.toStdString() << ": " << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
        }
        if (gravado != proposto) ++trocas;
    }
    // Must come before the checks: it guarantees that all rows of the other workstation are in,
    // and makes erro, a plain string, safe to read here.
    outra.join();
    ASSERT_FALSE(falhou) << erro;

    auto& c = dmConexao->SQLConexao;
    // 12 rounds on two workstations make 24 rows, all inside the range.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientes where codi_pacientes between 7000 and 7999")).toInt(),
              2 * rodadas);
    // 24 different names as well, so no patient was stored twice in place of another.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(distinct nome_pacientes) from pacientes")).toInt(), 2 * rodadas);
    // each row is whole: its mother is its own
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientes where nome_pacientes starting with 'A' and "
                                           "nmae_pacientes = 'MAE DE ' || nome_pacientes"))
                  .toInt(),
              rodadas);
    // every changed code was told, and nothing else was said
    int avisos = 0;
    for (const QString& t : dialogs->texts()) {
        if (t.startsWith(QStringLiteral("Este paciente foi gravado com o código [ "))) ++avisos;
        else ADD_FAILURE() << t.toStdString();
    }
    // At least one collision must have happened, or the run would have proved nothing about it.
    EXPECT_GT(trocas, 0);
    // One notice for each changed code: a silent change or a notice without a change would break
    // the equality.
    EXPECT_EQ(avisos, trocas);
}

#include "CadPacSimplTest.moc"
