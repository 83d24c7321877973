// Driver register: the licence category, the CPF and date checks, the save
// rules and the delete guards.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_motorista_tr.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the driver form on a test database, types and clicks as a user would, and compares the
// saved rows, the form's fields and the last dialog with what is expected. SetUp starts the
// modules and leaves driver 1 in the table; a case adds its own rows and user rights with SQL and
// then calls abre, which hands out a fresh form. Rights and rows must be in place before abre,
// because the checks read what the form shows on opening. The fixture owns the form, so it has to
// be destroyed before the base class tears down.
class MotoristaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog that reaches this handler fails the test and prints its text, so a case that
        // expects a question has to queue the answer before the click.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO DA SILVA', '123', 'S')"));
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so without this reset the form would still exist
        // while the base class takes its surroundings apart.
        form.reset();
        ShellTest::TearDown();
    }
    Tfrm_motorista_tr* abre()
    {
        // The new form is built before the assignment destroys the previous one. Pointers from an
        // earlier abre dangle afterwards, which is why callers reassign f.
        form = std::make_unique<Tfrm_motorista_tr>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        // Qt emits textEdited only for a user's typing, not for setText, so the signal is sent by
        // hand for handlers that listen to it.
        Q_EMIT e->textEdited(t);
    }
    std::unique_ptr<Tfrm_motorista_tr> form;
};

} // namespace

TEST_F(MotoristaTest, CategoryIsStoredAsItsPositionAndShownAgain)
{
    struct Caso {
        const char* nome;
        int indice;        // chosen in the list, -1 none
        int armazenado;
    };
    // The stored value is the position in the list: ANA picks item 7 and 7 is saved. BETO's -1
    // must really be in the column, since toInt would turn a NULL into 0, which is CARLA's first
    // item.
    const Caso casos[] = {{"ANA", 7, 7}, {"BETO", -1, -1}, {"CARLA", 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_motorista_tr* f = abre();
        // The code is already on the form before saving. It is copied here because the next abre
        // destroys this form, and Locate needs it then.
        const QString codigo = f->dbedtCodigo->text();
        digita(f->dbedtNome, QLatin1String(c.nome));
        digita(f->dbedtIdentidade, QStringLiteral("99"));
        // Setting the index from code does not move the focus, so the enter and exit handlers are
        // called around it in the order a user would trigger them.
        f->cboxCategoriaEnter();
        f->cboxCategoria->setCurrentIndex(c.indice);
        f->cboxCategoriaExit();
        f->btnGravar->click();
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CATEGORIA FROM MOTORISTA WHERE NOME = ?"), {QLatin1String(c.nome)}).toInt(),
                  c.armazenado);
        f = abre();
        // A fresh form stands ready for a new driver, so that entry is dropped before moving to
        // the saved one.
        f->cdsMotorista->Cancel();
        ASSERT_TRUE(f->cdsMotorista->Locate(QStringLiteral("COD"), codigo.toLongLong()));
        EXPECT_EQ(f->cboxCategoria->currentIndex(), c.indice);
    }
    EXPECT_EQ(form->cboxCategoria->itemText(7), QStringLiteral("AD"));
}

TEST_F(MotoristaTest, CpfAndDatesAreCheckedWhenLeftAndARefusedValueNeverReachesTheRecord)
{
    Tfrm_motorista_tr* f = abre();
    struct Caso {
        const char* cpf;
        const char* mensagem;   // empty: taken
        const char* gravado;
    };
    // For 123.456.789 the check digits work out as 09, so 00 is refused, while 529.982.247 does
    // give 25. Points, dash and the mask's underscores are removed before storing, so an untouched
    // mask leaves an empty field.
    const Caso casos[] = {
        {"123.456.789-00", "Campo CPF Inválido!", ""},
        {"529.982.247-25", "", "52998224725"},
        {"123.456.789-0_", "", "1234567890"},   // ten digits are not checked
        {"___.___.___-__", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cpf);
        dialogs->clear();
        f->msk_cpf->setText(QLatin1String(c.cpf));
        // The exit method returns true when the value is taken, which is the case where the
        // expected message has no first character.
        EXPECT_EQ(f->msk_cpfExit(), !*c.mensagem);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        if (*c.mensagem) continue;
        EXPECT_EQ(f->cdsMotorista->FieldByName(QStringLiteral("CPF"))->AsString(), QLatin1String(c.gravado));
    }
    dialogs->clear();
    // February has no day 31, so the exit is refused and the field stays null instead of taking a
    // shifted date.
    f->dbedtDtNascto->setText(QStringLiteral("31/02/1980"));
    EXPECT_FALSE(f->DataExit(f->dbedtDtNascto));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inválida!"));
    EXPECT_TRUE(f->cdsMotorista->FieldByName(QStringLiteral("NASCIMENTO"))->IsNull());
    f->dbedtDtNascto->setText(QStringLiteral("15/03/1980"));
    EXPECT_TRUE(f->DataExit(f->dbedtDtNascto));
    EXPECT_EQ(f->cdsMotorista->FieldByName(QStringLiteral("NASCIMENTO"))->AsDate(), QDate(1980, 3, 15));

    // The same unsaved record goes on from here: the missing identity stops the first save, and
    // the second one must carry the birth date entered above into the table.
    dialogs->clear();
    digita(f->dbedtNome, QStringLiteral("PEDRO"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Identidade Vazio!"));
    digita(f->dbedtIdentidade, QStringLiteral("4455"));
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NASCIMENTO FROM MOTORISTA WHERE NOME = 'PEDRO'")).toDate(), QDate(1980, 3, 15));
}

TEST_F(MotoristaTest, DeleteGuards)
{
    // Driver 2 has no links and is never the target; the count of 1 at the end shows that deleting
    // driver 1 left it alone.
    db.execute(QStringLiteral("INSERT INTO MOTORISTA (COD, NOME, IDETI) VALUES (2, 'LIVRE', '1')"));
    // The trip-control legs and the expense lines, as their registers make them, once they are here.
    for (const auto& [tabela, colunas] :
         {std::pair{"VIAGEM2", "COD INTEGER NOT NULL PRIMARY KEY, MOTORISTA INTEGER"},
          std::pair{"TRDESPESAS2", "TRDESPESAS BIGINT NOT NULL, TRITENS INTEGER NOT NULL, MOTORISTA INTEGER"}})
        if (db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {QString::fromLatin1(tabela)}).toInt() == 0)
            db.execute(QStringLiteral("CREATE TABLE ") + QLatin1String(tabela) + QStringLiteral(" (") + QLatin1String(colunas)
                       + QStringLiteral(")"));
    struct Caso {
        const char* vinculo;
        const char* mensagem;   // empty: deleted
    };
    // The links all point to driver 1. The case without a link must stay last, because it deletes
    // the driver the others need.
    const Caso casos[] = {
        {"INSERT INTO RESERVA (COD, MOTORISTA) VALUES (1, 1)", "Não pode ser excluído, possue viagem agendada!"},
        {"INSERT INTO VIAGEM2 (COD, MOTORISTA) VALUES (1, 1)", "Não pode ser excluído, possue vínculos!"},
        {"INSERT INTO TRDESPESAS2 (TRDESPESAS, TRITENS, MOTORISTA) VALUES (1, 1, 1)", "Não pode ser excluído, possue vínculos!"},
        {"", "Excluído com Sucesso!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vinculo);
        // Links of the previous case are removed first, so each refusal comes from one table
        // alone.
        for (const char* t : {"RESERVA", "VIAGEM2", "TRDESPESAS2"}) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        if (*c.vinculo) db.execute(QLatin1String(c.vinculo));
        Tfrm_motorista_tr* f = abre();
        f->cdsMotorista->Cancel();
        ASSERT_TRUE(f->cdsMotorista->Locate(QStringLiteral("COD"), 1));
        dialogs->clear();
        const bool apaga = !*c.vinculo;
        // Only the deletion expects a question. A refusal has to come without one, so no answer is
        // queued for it.
        if (apaga) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MOTORISTA WHERE COD = 1")).toInt(), apaga ? 0 : 1);
    }
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MOTORISTA")).toInt(), 1);
}

TEST_F(MotoristaTest, AReadOnlyUserSeesTheLastDriverWithoutSaveCancelOrDelete)
{
    // Code 2 is higher than the code 1 from SetUp, which makes this the last driver, the one the
    // form must show.
    db.execute(QStringLiteral("INSERT INTO MOTORISTA (COD, NOME, IDETI) VALUES (2, 'ULTIMO', '1')"));
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Motorista1', 1)"));
    // The two lists are read by position: the form name in the hints belongs to the menu name at
    // the same index, and that menu name is the one in user 5's permission row.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Motorista1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frm_motorista_tr")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    Tfrm_motorista_tr* f = abre();
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("ULTIMO"));
}
