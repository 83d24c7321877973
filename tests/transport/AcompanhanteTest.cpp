// Companion register: the companion handed over by the caller, the identity
// that belongs to one companion, the data taken from a patient and the
// delete guards.
#include "TestDb.h"

#include "UAcompanhante.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test starts with companions 1 (ANTONIO, RG1) and 2 (BEATRIZ, RG2) and opens the window
// through abre, which passes the wanted code in dmConexao rather than as an argument to the form.
// The checks read both the window's fields and the table, so a refused save or delete must also
// leave the rows as they were.
class AcompanhanteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog reported as unscripted fails the test with its text, so a question no test
        // answered beforehand cannot pass unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (1, 'ANTONIO', 'RG1', 40)"));
        db.execute(QStringLiteral("INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (2, 'BEATRIZ', 'RG2', 35)"));
    }
    void TearDown() override
    {
        // The form goes before the shell it works on. dmConexao is checked for null because
        // TearDown also runs when the assertion on startModules ended SetUp early.
        form.reset();
        if (dmConexao) dmConexao->CodigoAcompanhante = 0;
        ShellTest::TearDown();
    }
    TfrmAcompanhante* abre(qint64 codigo = 0)
    {
        // The code has to be in dmConexao before the form is built and shown; 0 asks for no
        // particular companion.
        dmConexao->CodigoAcompanhante = codigo;
        // A second call builds the new form before the assignment destroys the old one, and a
        // pointer returned earlier is dangling from then on.
        form = std::make_unique<TfrmAcompanhante>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        // setText alone does not emit textEdited, which Qt keeps for the user's typing, so the
        // signal is sent by hand for whatever listens to it.
        Q_EMIT e->textEdited(t);
    }
    std::unique_ptr<TfrmAcompanhante> form;
};

} // namespace

TEST_F(AcompanhanteTest, TheCallersCompanionIsShownAnUnknownOneStartsANewCompanion)
{
    struct Caso {
        qint64 codigo;
        const char* nome;
        bool novo;
    };
    // Code 2 exists; 0 and 77 match no row and both lead to an insert. With rows 1 and 2 stored,
    // the proposed code is 3 both times, since the proposal of the 0 case was never saved.
    for (const Caso& c : {Caso{2, "BEATRIZ", false}, Caso{0, "", true}, Caso{77, "", true}}) {
        SCOPED_TRACE(c.codigo);
        TfrmAcompanhante* f = abre(c.codigo);
        EXPECT_EQ(f->dbedtNome->text(), QLatin1String(c.nome));
        EXPECT_EQ(f->cdsAcomp->State() == TDataSetState::dsInsert, c.novo);
        if (c.novo) EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    }
}

TEST_F(AcompanhanteTest, AnIdentityBelongsToOneCompanion)
{
    TfrmAcompanhante* f = abre();
    digita(f->dbedtNome, QStringLiteral("CARLOS"));
    digita(f->dbedtIdade, QStringLiteral("50"));
    // RG1 is ANTONIO's, so this save must be refused; the count of 2 below shows that nothing was
    // written.
    digita(f->dbedtIdentidade, QStringLiteral("RG1"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Número de Identidade já está cadastrado"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TRACOMPANHANTES")).toInt(), 2);
    // The refusal leaves the window in use: name and age are still filled in, and changing the
    // identity is enough for the second save.
    digita(f->dbedtIdentidade, QStringLiteral("RG3"));
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TRACOMPANHANTES WHERE IDENTIDADE = 'RG3'")).toString(), QStringLiteral("CARLOS"));

    // A companion saved again with its own identity is accepted.
    f = abre(1);
    // Only the age changes, so RG1 is saved again on the row that already holds it. The duplicate
    // check must leave out the companion's own row or no edit could be saved.
    digita(f->dbedtIdade, QStringLiteral("41"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT IDADE FROM TRACOMPANHANTES WHERE COD = 1")).toInt(), 41);
}

TEST_F(AcompanhanteTest, DataTakenFromAPatientAndAPatientWithoutBirthDateGivesNothing)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, RGID_PACIENTES, NASC_PACIENTES) "
                              "VALUES (1, 'DORA', 'RG9', '2000-01-10')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, RGID_PACIENTES) VALUES (2, 'EDU', 'RG8')"));
    struct Caso {
        QDate hoje;
        int idade;
    };
    // DORA was born on 2000-01-10. 2039-12-31 is 14600 days later, exactly 40 x 365, and 40 is
    // expected; one day earlier, 14599 days, gives 39. The expected age therefore turns ten days
    // before the 40th birthday.
    for (const Caso& c : {Caso{QDate(2039, 12, 30), 39}, Caso{QDate(2039, 12, 31), 40}}) {
        TfrmAcompanhante* f = abre();
        // The session date, not the machine's clock, fixes the age, and it must be set before
        // TomaPaciente fills the fields.
        dmGeral->DataSessao = c.hoje;
        f->TomaPaciente(1);
        EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("DORA"));
        EXPECT_EQ(f->dbedtIdentidade->text(), QStringLiteral("RG9"));
        EXPECT_EQ(f->dbedtIdade->text(), QString::number(c.idade));
    }
    TfrmAcompanhante* f = abre();
    f->TomaPaciente(2);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Paciente sem data de nascimento")));
    EXPECT_TRUE(f->dbedtNome->text().isEmpty());
    EXPECT_TRUE(f->dbedtIdentidade->text().isEmpty());
}

TEST_F(AcompanhanteTest, DeleteGuards)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'DORA')"));
    struct Caso {
        std::vector<const char*> vinculos;
        const char* mensagem;   // empty: deleted
    };
    // The first case has both links and expects the message about reservations without a vehicle,
    // so that guard answers first. The deleting case stays last because the others need companion
    // 1 in the table.
    const Caso casos[] = {
        {{"INSERT INTO SEMRESERVA (COD, CODPAC, ACOMP) VALUES (1, 1, 1)",
          "INSERT INTO RESXPAC (CODRES, CODPAC, ACOMPANHANTE) VALUES (1, 1, 1)"},
         "Impossivel excluir, este acompanhante consta em Reserva de Passageiros sem veículo"},
        {{"INSERT INTO RESXPAC (CODRES, CODPAC, ACOMPANHANTE) VALUES (1, 1, 1)"},
         "Impossivel excluir, este acompanhante consta em Reserva de Passageiros com veículo"},
        {{}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Links left by the case before would block the delete or change which message comes up.
        for (const char* t : {"SEMRESERVA", "RESXPAC"}) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        for (const char* v : c.vinculos) db.execute(QLatin1String(v));
        TfrmAcompanhante* f = abre(1);
        dialogs->clear();
        const bool apaga = c.vinculos.empty();
        // Only the delete that goes through is given a Yes; the guarded cases are to stop with
        // their message.
        if (apaga) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TRACOMPANHANTES WHERE COD = 1")).toInt(), apaga ? 0 : 1);
        if (!apaga) EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
    }
}

TEST_F(AcompanhanteTest, AReadOnlyUserSeesTheLastCompanionWithoutSaveCancelOrDelete)
{
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Acompanhantes1', 1)"));
    // The menu name and the form name sit at the same index of the two lists, and MENUSU gives
    // user 5 the permission by that menu name. All of this is set before the window opens.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Acompanhantes1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmAcompanhante")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    TfrmAcompanhante* f = abre();
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    // Opened with code 0, the window would start a new companion for the user of the other tests;
    // here it shows the highest code, 2, instead.
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("BEATRIZ"));
}
