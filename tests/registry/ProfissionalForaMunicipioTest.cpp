// Outside prescribers: the checks of CPF, CRM with its state, speciality and
// CBO, duplicates, the key drawn at the save, and the delete refused for a
// prescriber named in a dispensing.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UProfissionalForaMunicipio.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Runs the prescriber form against the test database and checks each outcome in two places: the
// message the form shows and the rows left in profissional_fora_municipio. SetUp seeds one
// speciality, one CBO and, where the table is empty, two states, then opens the form. The tests
// save through grava, which returns the message, and count through quantos.
class ProfissionalForaMunicipioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // ADD_FAILURE marks the test as failed without ending it, so the text of an unexpected
        // dialog reaches the output and the later checks still run.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into atividadesp (cod, nome) values (1, 'CLINICO')"));
        db.execute(QStringLiteral("insert into cbo (codigo, descricao, ativo, importado_sia) values ('225125', 'MEDICO', 'S', 'S')"));
        // min over an empty table gives null, which toInt turns into 0, so 0 here means that no
        // state is registered yet.
        uf = db.selectValue(QStringLiteral("select min(codi_uefe) from uefe")).toInt();
        if (uf == 0) {
            db.execute(QStringLiteral("insert into uefe (codi_uefe, nome_uefe, sigl_uefe) values (35, 'SAO PAULO', 'SP')"));
            db.execute(QStringLiteral("insert into uefe (codi_uefe, nome_uefe, sigl_uefe) values (33, 'RIO DE JANEIRO', 'RJ')"));
            // 33 is the lower of the two codes just inserted, the same one the min query would
            // have returned; the max below then gives 35.
            uf = 33;
        }
        // The case of one CRM in two states needs outraUf to differ from uf, so the table must
        // hold at least two states.
        outraUf = db.selectValue(QStringLiteral("select max(codi_uefe) from uefe")).toInt();
        form = std::make_unique<TfrmProfissionalForaMunicipio>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down; left to the member's own destructor,
        // it would outlive ShellTest::TearDown.
        form.reset();
        ShellTest::TearDown();
    }
    // Fills the new prescriber and saves; returns the message shown (empty when saved quietly).
    QString grava(const QString& nome, const QString& cpf, const QString& crm, int estado, const QVariant& esp = {},
                  const QString& cbo = {})
    {
        // grava opens no record itself: it writes to the one the form has pending. After a refused
        // save, or when a fresh record is wanted, the caller runs NovoProfissionalFora first.
        TClientDataSet* c = form->cdsProfissional;
        c->SetValue(QStringLiteral("NOME"), nome);
        // Empty text and state 0 are stored as null, so a field left out reaches the checks as
        // absent rather than as an empty value.
        c->SetValue(QStringLiteral("CPF"), cpf.isEmpty() ? QVariant() : QVariant(cpf));
        c->SetValue(QStringLiteral("CRM"), crm.isEmpty() ? QVariant() : QVariant(crm));
        c->SetValue(QStringLiteral("COD_UEFE_CRM"), estado ? QVariant(estado) : QVariant());
        c->SetValue(QStringLiteral("COD_ESPECIALIDADE"), esp);
        c->SetValue(QStringLiteral("COD_CBO"), cbo.isEmpty() ? QVariant() : QVariant(cbo));
        // lastText alone could return the message of an earlier save, so the count of dialogs
        // before the click tells whether this save showed one.
        const int antes = int(dialogs->shown.size());
        form->btnGravarClick();
        return int(dialogs->shown.size()) > antes ? dialogs->lastText() : QString();
    }
    int quantos() { return db.selectValue(QStringLiteral("select count(*) from profissional_fora_municipio")).toInt(); }
    int uf = 0, outraUf = 0;
    std::unique_ptr<TfrmProfissionalForaMunicipio> form;
};

} // namespace

// The rows of the table are saves made one after the other in one database, so their order
// matters: the full ANA row must be stored before EDU repeats its CRM and state and FABI its CPF.
TEST_F(ProfissionalForaMunicipioTest, ChecksAndDuplicates)
{
    // The CPF check digits decide two rows. For 529982247 the weighted sum is 295, and 2950 mod 11
    // gives 2; with that 2 added the sum is 347, and 3470 mod 11 gives 5, so the ending 25 holds.
    // For 123456789 the digits come out as 0 and 9, so the ending 00 is refused.
    const struct {
        const char* nome;
        const char* cpf;
        const char* crm;
        int estado;
        QVariant esp;
        const char* cbo;
        const char* mensagem;
    } casos[] = {
        {" ", "", "", 0, {}, "", "Nome Invalido"},
        {"ANA", "12345678900", "", 0, {}, "", "CPF é invalido"},
        {"ANA", "11111111111", "", 0, {}, "", "CPF é invalido"},   // both sums pass, eleven equal digits
        {"ANA", "", "", uf, {}, "", "Codigo CRM Invalido"},
        {"ANA", "", "1234", 0, {}, "", "Estado Que o CRM Foi Emitido Deve Ser Informado"},
        {"ANA", "", "", 0, 9, "", "Codigo da Especialidade Invalido"},
        {"ANA", "", "", 0, 1, "999999", "Codigo do CBO Invalido"},
        {"ANA", "52998224725", "1234", uf, 1, "225125", ""},
        {"BIA", "", "", 0, {}, "", ""},                     // no CPF and no CRM: both may exist
        {"CAIO", "", "", 0, {}, "", ""},
        {"DORA", "", "1234", outraUf, {}, "", ""},          // same CRM in another state
        {"EDU", "", "1234", uf, {}, "", "CRM ou CPF ja cadastrado"},
        {"FABI", "52998224725", "", 0, {}, "", "CRM ou CPF ja cadastrado"},
    };
    for (const auto& c : casos) {
        const QString m = grava(QString::fromUtf8(c.nome), QLatin1String(c.cpf), QLatin1String(c.crm), c.estado, c.esp,
                                QLatin1String(c.cbo));
        EXPECT_EQ(m, QString::fromUtf8(c.mensagem)) << c.nome;
        if (!m.isEmpty()) {
            // A refused record stays pending, so it is dropped and a new one opened. After a quiet
            // save the loop goes straight on, because the form already has a new record waiting.
            form->cdsProfissional->Cancel();
            form->NovoProfissionalFora();
        }
    }
    // Only the four rows with an empty message were stored: ANA, BIA, CAIO and DORA.
    EXPECT_EQ(quantos(), 4);
}

TEST_F(ProfissionalForaMunicipioTest, KeyIsDrawnAtTheSaveAndADispensedPrescriberStays)
{
    // The code shown is only a forecast. The draw below takes 1 from the generator, so the save
    // gets 2.
    EXPECT_EQ(form->edtCodigo->text(), QStringLiteral("1"));
    // Another workstation drew the shown code meanwhile.
    db.nextGeneratorValue(QStringLiteral("GEN_PROF_FORA_MUNICIPIO_ID"));
    // The saved code differs from the one shown, yet there is no message: the number drawn was
    // free.
    EXPECT_EQ(grava(QStringLiteral("ANA"), {}, {}, 0), QString());
    EXPECT_EQ(db.selectValue(QStringLiteral("select id_profissional_fora_municipio from profissional_fora_municipio")).toInt(), 2);

    db.execute(QStringLiteral("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (1, 'CENTRAL')"));
    // The last value, 2, is the ID the save just took, which ties this dispensing to the
    // prescriber.
    db.execute(QStringLiteral("insert into distrib (cod, codpa, almo, cod_med_fora_munic) values (1, 1, 1, 2)"));
    // After the save the form stands on a new record, which must be cancelled before moving to the
    // stored one.
    form->cdsProfissional->Cancel();
    form->cdsProfissional->First();
    // The answer is queued before the click because the confirmation opens and is answered inside
    // btnExcluirClick.
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Medico não pode ser excluido, pois está vinculado a uma distribuição de medicamento."));
    EXPECT_EQ(quantos(), 1);
    // Only the dispensing is removed between the two attempts, so the second one succeeding shows
    // that it was what held the first back.
    db.execute(QStringLiteral("delete from distrib"));
    form->cdsProfissional->First();
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(quantos(), 0);
}

TEST_F(ProfissionalForaMunicipioTest, IdStoredWithoutTheGeneratorGivesWayToTheNextFreeOneAndTheUserIsTold)
{
    // Rows stored without the generator (an import): the IDs it draws next are taken.
    db.execute(QStringLiteral("insert into profissional_fora_municipio (id_profissional_fora_municipio, nome) values (1, 'VELHO')"));
    // The generator has not moved, so the save draws 1 and 2, finds both taken, and settles on 3.
    db.execute(QStringLiteral("insert into profissional_fora_municipio (id_profissional_fora_municipio, nome) values (2, 'ANTIGO')"));
    form->NovoProfissionalFora();
    EXPECT_EQ(grava(QStringLiteral("ANA"), {}, {}, 0),
              QStringLiteral("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 3."));
    EXPECT_EQ(db.selectValue(QStringLiteral("select nome from profissional_fora_municipio where id_profissional_fora_municipio = 3"))
                  .toString(),
              QStringLiteral("ANA"));
    // The generator moved past them: the next one is quiet.
    EXPECT_EQ(grava(QStringLiteral("BIA"), {}, {}, 0), QString());
    // The generator stands at 3 after the previous save, so this one draws 4 at the first try.
    EXPECT_EQ(db.selectValue(QStringLiteral("select nome from profissional_fora_municipio where id_profissional_fora_municipio = 4"))
                  .toString(),
              QStringLiteral("BIA"));
    // Two seeded rows and two saved through the form.
    EXPECT_EQ(quantos(), 4);
}
