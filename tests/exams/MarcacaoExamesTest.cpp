// Exam booking: the header rules, the checks of "Item &+" with their quota
// messages, the save of a booking in one transaction with its waiting entry,
// the delete and the receipt and notice.
#include "ExamesFixture.h"

#include "FakeReportGenerator.h"
#include "UEnviarEmailExame.h"
#include "UMarcacaoExames.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Tests the booking window from header to stored rows, with a recorder here in place of the e-mail
// notice. The fixture seeds prices and monthly allowances; cabecalho then fills the header and
// item adds one exam, in the order a clerk would. Items live in the window's dataset until a save
// writes them to AGENDA_EXAME, so tests compare the grid and the database separately. Quota tests
// switch parameters in CONFIG_AUX and read the refusal from the dialogs.
class EnviarEmailGravado : public IEnviarEmail {
public:
    explicit EnviarEmailGravado(QStringList& log) : m_log(log) {}
    void SetPaciente(const QString& v) override { m_log << QStringLiteral("pac=") + v; }
    void SetMedico(const QString& v) override { m_log << QStringLiteral("med=") + v; }
    void SetUnidade(const QString& v) override { m_log << QStringLiteral("ups=") + v; }
    // The date is logged in ISO form, so a request of 12/03/2024 is compared as dat=2024-03-12.
    void SetSolicitacao(const QDate& v) override { m_log << QStringLiteral("dat=") + v.toString(Qt::ISODate); }
    // Only logs the call, so the test does not stop in a modal window.
    void ShowModal() override { m_log << QStringLiteral("show"); }

private:
    // A reference to the test's list: the list must outlive the object, and it still holds the
    // entries after the window has let the object go.
    QStringList& m_log;
};

class MarcacaoExamesTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        // The session's unit, which a user without a list of units is held to.
        dmConexao->CodigoUnidade = S("1");
        // Patient 8 is deceased and 9 inactive, for the refusals; 10 is a second valid patient.
        // Type 2 has no price at place 2, and type 3 is priced 0 at place 1. Unit 1 has 1000 of
        // money at both places for March 2024. The quantities start at 0, which refuses nothing in
        // these tests.
        for (const char* sql : {
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')",
                 "INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO) VALUES ('225125', 'MEDICO CLINICO', 1)",
                 "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (5, 1, 1, '225125', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (8, 'BETO', 'S', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'CIDA', 'N')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (10, 'DITO', 'S')",
                 "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (3, 'UREIA')",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (1, 1, 10, 0)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (2, 1, 20, 0)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (3, 1, 0, 0)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, QUANTIDADE) VALUES (1, 2, 30, 0)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 1, 1000, 0)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (2, 202403, 1, 1000, 0)",
             })
            db.execute(S(sql));
    }
    // Replaces the row of the parameter, so a test can switch it back and forth. The window reads
    // some parameters at the moment of a check, so a change also works while it is open.
    void config(const char* campo, const char* valor)
    {
        db.execute(S("DELETE FROM CONFIG_AUX WHERE CAMPO = ?"), {S(campo)});
        db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) SELECT COALESCE(MAX(COD), 0) + 1, ?, 'F', ? FROM CONFIG_AUX"),
                   {S(campo), S(valor)});
    }
    // A saved exam of another patient at a place on 14/03/2024.
    void outroExame(int local, int tipo, const char* emerg, int pac = 10)
    {
        // CODIGO goes in as 0 and the database numbers the row itself. The row belongs to unit 2,
        // so it fills the quotas of the place but does not use the money of unit 1.
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, SOLICITACAO, COMP, "
                     "EMERGENCIA, EXC) VALUES (0, ?, 2, 5, ?, ?, '2024-03-14', '2024-03-01', '03/2024', ?, 0)"),
                   {pac, local, tipo, S(emerg)});
    }
    TFrmMarcacaoExames* abreMarcacao()
    {
        auto* f = abre<TFrmMarcacaoExames>();
        return f;
    }
    // Fills the header in an order where each exit handler finds what it needs. An ASSERT that
    // fails here ends only this helper, and the calling test goes on.
    static void cabecalho(TFrmMarcacaoExames* f, const char* pac = "7")
    {
        f->edtDataSolic->setText(S("12/03/2024"));
        ASSERT_TRUE(f->edtDataSolicExit());
        f->edtDataExame->setText(S("14/03/2024"));
        ASSERT_TRUE(f->edtDataExameExit());
        f->edtUnidade->setText(S("1"));
        ASSERT_TRUE(f->edtUnidadeExit());
        f->edtProfissional->setText(S("5"));
        ASSERT_TRUE(f->edtProfissionalExit());
        // Entering the CBO field fills it from the professional's row in FUNCESP, so this has to
        // come after the professional.
        f->edtCBOEnter();
        ASSERT_EQ(f->edtCBO->text(), S("225125"));
        f->edtCodPac->setText(S(pac));
        f->edtCodPacExit(f);
    }
    // The place goes in before the type, because the type's exit handler looks for a price at that
    // place and clears the type when there is none.
    static void item(TFrmMarcacaoExames* f, const char* local, const char* tipo, bool emergencia = false)
    {
        f->edtLocal->setText(S(local));
        f->edtLocalExit();
        f->edtTipo->setText(S(tipo));
        f->edtTipoExit();
        f->edtHora->setText(S("08:00"));
        f->chkEmergencia->setChecked(emergencia);
        f->btnMaisClick();
    }
    // Counts the items in the window, saved or not; it says nothing about AGENDA_EXAME.
    int itens(TFrmMarcacaoExames* f) { return f->cdsItens->RecordCount(); }
};

} // namespace

TEST_F(MarcacaoExamesTest, ItemChecksRefuseInOrderAndTheSamePlaceAndTypeTwice)
{
    auto* f = abreMarcacao();
    // The date goes in before the item fields: a place brought in without one raises "Data do
    // Exame deve ser informada", as the F6 test shows.
    f->edtDataExame->setText(S("14/03/2024"));
    ASSERT_TRUE(f->edtDataExameExit());
    struct Caso {
        std::function<void()> preenche;
        const char* mensagem;
    };
    // The order of the cases matters. The first clears the unit and each later one mends what the
    // case before complained about, so the next check in line is the one that refuses. The unit,
    // professional and CBO are set without their exit handlers: "Item &+" reads the fields itself.
    const Caso casos[] = {
        {[f] { f->edtUnidade->clear(); }, "Unidade de saude inválida."},
        {[f] { f->edtUnidade->setText(S("1")); }, "Servidor inválido."},
        {[f] { f->edtProfissional->setText(S("5")); }, "CBO inválido."},
        {[f] { f->edtCBO->setText(S("225125")); }, "Paciente não selecionado."},
        {[f] {
             f->edtCodPac->setText(S("7"));
             f->edtCodPacExit(nullptr);
             f->edtLocal->setText(S("99"));
             f->edtLocalExit();
         },
         "Local inválido."},
        {[f] {
             f->edtLocal->setText(S("1"));
             f->edtLocalExit();
         },
         "Tipo de exame inválido."},
        {[f] {
             f->edtTipo->setText(S("1"));
             f->edtTipoExit();
         },
         "Hora inválida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogs->clear();
        c.preenche();
        f->btnMaisClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(itens(f), 0);
    }
    dialogs->clear();
    item(f, "1", "1");
    EXPECT_EQ(itens(f), 1) << dialogs->texts().join(S(" | ")).toStdString();
    // The pair of place and type is what may not repeat. The same type at place 2 is accepted just
    // below.
    item(f, "1", "1");
    EXPECT_EQ(dialogs->lastText(), S("HEMOGRAMA já cadastrado neste agendamento."));
    item(f, "2", "1");
    EXPECT_EQ(itens(f), 2);
    // A type without a price row at the place is no item of it.
    dialogs->clear();
    f->edtLocal->setText(S("2"));
    f->edtLocalExit();
    f->edtTipo->setText(S("2"));
    f->edtTipoExit();
    EXPECT_EQ(dialogs->lastText(), S("Tipo de Exame não cadastro neste local"));
    EXPECT_TRUE(f->edtTipo->text().isEmpty());
}

TEST_F(MarcacaoExamesTest, AFullNormalDayTellsAndMovesTheItemToEmergencyWhenBlocked)
{
    config("Exame_CotaDiaria", "S");
    // Two normal exams a day at place 1, and the two rows of other patients on 14/03 use them up
    // before the window opens.
    db.execute(S("UPDATE LOCAL_EXAME SET QTDIARIA_NORMAL = 2, QTDIARIA_EMERG = 0 WHERE CODIGO = 1"));
    outroExame(1, 1, "N");
    outroExame(1, 2, "N");
    struct Caso {
        const char* bloqNorm;
        int emergencia;        // daily emergency quota
        int itens;             // in the grid afterwards
        const char* marca;     // of the item added
    };
    // With blocking off the message is only told and the item stays "N". With blocking on and no
    // emergency quota it is refused. With an emergency quota of 2 the same item is added as "E".
    const Caso casos[] = {{"N", 0, 1, "N"}, {"S", 0, 0, ""}, {"S", 2, 1, "E"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.bloqNorm) + " " + std::to_string(c.emergencia));
        config("Exame_BloqNorm", c.bloqNorm);
        db.execute(S("UPDATE LOCAL_EXAME SET QTDIARIA_EMERG = ? WHERE CODIGO = 1"), {c.emergencia});
        // A new window for each case starts with an empty grid, so an item from the case before is
        // not counted.
        auto* f = abreMarcacao();
        cabecalho(f);
        // Clears what the header may have told, so the text found below comes from adding the
        // item.
        dialogs->clear();
        item(f, "1", "1");
        EXPECT_TRUE(dialogs->wasShown(S("A cota diária de exames normais já foi atingida."))) << dialogs->texts().join(S(" | ")).toStdString();
        // Stops before the field is read when the count is wrong, since the mark belongs to an
        // item that has to be there.
        ASSERT_EQ(itens(f), c.itens);
        if (c.itens) EXPECT_EQ(f->cdsItens->FieldByName(S("EMERGENCIA"))->AsString(), S(c.marca));
    }
}

TEST_F(MarcacaoExamesTest, AnUnsavedEmergencyItemCountsAgainstTheEmergencyQuota)
{
    config("Exame_CotaDiaria", "S");
    config("Exame_BloqEmer", "S");
    // The normal quota is left wide at 10, so the single emergency exam of the day is the limit
    // under test.
    db.execute(S("UPDATE LOCAL_EXAME SET QTDIARIA_NORMAL = 10, QTDIARIA_EMERG = 1 WHERE CODIGO = 1"));
    auto* f = abreMarcacao();
    cabecalho(f);
    item(f, "1", "1", true);
    ASSERT_EQ(itens(f), 1);
    dialogs->clear();
    // Nothing is saved yet: 0 stored rows and 1 item in the grid already reach the quota of 1, so
    // the second emergency item is refused.
    item(f, "1", "2", true);
    EXPECT_EQ(dialogs->lastText(), S("A cota diária de exames de emergência já foi atingida."));
    EXPECT_EQ(itens(f), 1);
    // With the daily quotas off no daily check runs and the boxes stay 0.
    config("Exame_CotaDiaria", "N");
    item(f, "1", "2", true);
    EXPECT_EQ(itens(f), 2);
    // Two emergency items stand in the grid, and the box still reads 0 because it is not filled
    // while the daily quota is off.
    EXPECT_EQ(f->lblEmergTotal->text(), S("0"));
}

TEST_F(MarcacaoExamesTest, QuantityAndMoneyQuotasRefuseWhenBlocked)
{
    struct Caso {
        std::initializer_list<std::pair<const char*, const char*>> parametros;
        const char* preparo;
        const char* tipo;
        const char* mensagem;
        int itens;
    };
    // Unit 1 already has two exams worth 20 at place 1. A QTDE of 2 is therefore reached: with
    // Exame_Bloqueio on the item is refused, without it only told. Type 3, priced 0, passes
    // without a message. A unit allowance of 25 leaves 5 and a place allowance of 35 leaves 15,
    // both less than the 20 of type 2.
    const Caso casos[] = {
        {{{"Exame_QtdporUPS", "S"}, {"Exame_Bloqueio", "S"}}, "UPDATE VALOREX1 SET QTDE = 2 WHERE LOCAL = 1", "1",
         "Os 2 exames já foram agendados", 0},
        {{{"Exame_QtdporUPS", "S"}, {"Exame_Bloqueio", "N"}}, "UPDATE VALOREX1 SET QTDE = 2 WHERE LOCAL = 1", "1",
         "Os 2 exames já foram agendados", 1},
        {{{"Exame_QtdporUPS", "S"}, {"Exame_Bloqueio", "S"}}, "UPDATE VALOREX1 SET QTDE = 2 WHERE LOCAL = 1", "3", "", 1},
        {{{"Exame_Bloqueio_UPS", "S"}}, "UPDATE VALOREX1 SET VALOR = 25 WHERE LOCAL = 1 AND UPS = 1", "1",
         "Unidade não possui saldo para agendar exame neste laboratório.", 0},
        {{{"Exame_Bloqueio", "S"}}, "UPDATE VALOREX1 SET VALOR = 35 WHERE LOCAL = 1", "1",
         "Não há saldo para agendar exame neste laboratório.", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Parameters and allowances outlive a case in the database, so the three flags are
        // switched off and the tables put back before the case sets its own.
        for (const char* p : {"Exame_QtdporUPS", "Exame_Bloqueio", "Exame_Bloqueio_UPS"}) config(p, "N");
        for (const auto& [p, v] : c.parametros) config(p, v);
        db.execute(S("DELETE FROM AGENDA_EXAME"));
        db.execute(S("UPDATE VALOREX1 SET VALOR = 1000, QTDE = 0"));
        db.execute(S(c.preparo));
        // Two rows of the unit this month at the place: 20 of money used.
        for (int pac : {7, 10})
            db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, SOLICITACAO, COMP, EXC) "
                         "VALUES (0, ?, 1, 5, 1, 1, '2024-03-05', '2024-03-01', '03/2024', 0)"),
                       {pac});
        auto* f = abreMarcacao();
        cabecalho(f, "10");
        dialogs->clear();
        // Type 1 in the table is booked as type 2. At 10, type 1 would make 20 + 10 = 30 and still
        // fit into 35, so the last case would not refuse.
        item(f, "1", c.tipo == S("1") ? "2" : c.tipo);
        // An empty text in the table stands for no dialog at all, which is a stricter check than
        // the search for one message.
        if (*c.mensagem) EXPECT_TRUE(dialogs->wasShown(S(c.mensagem))) << dialogs->texts().join(S(" | ")).toStdString();
        else EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
        EXPECT_EQ(itens(f), c.itens);
    }
}

TEST_F(MarcacaoExamesTest, TheFirstItemOfAMonthWithoutUsagePassesTheUnitMoneyCheck)
{
    config("Exame_Bloqueio_UPS", "S");
    // With an allowance of 0, the first item passes because the month has no usage at the place
    // yet. Once that unsaved item counts as usage, the second is refused.
    db.execute(S("UPDATE VALOREX1 SET VALOR = 0"));
    auto* f = abreMarcacao();
    cabecalho(f);
    item(f, "1", "1");
    EXPECT_EQ(itens(f), 1);
    dialogs->clear();
    item(f, "1", "2");
    EXPECT_EQ(dialogs->lastText(), S("Unidade não possui saldo para agendar exame neste laboratório."));
    EXPECT_EQ(itens(f), 1);
}

TEST_F(MarcacaoExamesTest, SavingFromTheWaitingListStoresEverythingOrNothing)
{
    // Waiting entry 4 starts as not booked; the save has to turn it to "SIM" together with the new
    // rows, or leave it alone.
    db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, LOCAL, TIPO, AGENDADO) VALUES (4, '2024-03-01', 7, 1, 1, 1, 'NÃO')"));
    // A failure injected at the last item.
    db.execute(S("CREATE EXCEPTION EX_TESTE 'falha de teste'"));
    // The trigger fails for type 2 only while CONFIG_AUX has a row named falha, so the test can
    // turn the failure off by deleting that row and save again.
    db.execute(S("CREATE TRIGGER TG_TESTE FOR AGENDA_EXAME BEFORE INSERT POSITION 5 AS BEGIN "
                 "IF (NEW.TIPO = 2 AND EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'falha')) THEN EXCEPTION EX_TESTE; END"));
    config("falha", "S");
    auto* f = abreMarcacao();
    cabecalho(f);
    // Ties the booking to waiting entry 4, as choosing it from the list would.
    f->CodListaExame = S("4");
    // Type 1 is added first and passes the trigger; the failure at type 2 then has an earlier
    // insert to undo.
    item(f, "1", "1");
    item(f, "1", "2");
    ASSERT_EQ(itens(f), 2);
    dialogs->clear();
    f->btnGravar->click();
    // The clerk reads the system's words (and the database rule's own text);
    // the statement and the engine's text go to the error log.
    EXPECT_EQ(dialogs->lastText(), S("Ocorreu uma falha ao gravar o agendamento. Nada foi gravado; contate o suporte.\r\r"
                                     "falha de teste"));
    // Words of the statement and the trigger's name must not reach the dialog; the log is searched
    // for them next.
    for (const char* bruto : {"insert into", "AGENDA_EXAME", "TG_TESTE", "exception"})
        EXPECT_FALSE(dialogs->lastText().contains(S(bruto), Qt::CaseInsensitive)) << bruto;
    {
        QFile erros(TfrmCustomBase::ArquivoErros());
        ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
        const QString registro = QString::fromUtf8(erros.readAll());
        for (const char* trecho : {"insert into AGENDA_EXAME (", "TG_TESTE", "falha de teste"})
            EXPECT_TRUE(registro.contains(S(trecho))) << trecho << "\n" << registro.toStdString();
    }
    // The transaction took back the insert of type 1 too, and the waiting entry is still free.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM AGENDA_EXAME")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT AGENDADO FROM LISTA_EXAME WHERE COD = 4")).toString(), S("NÃO"));
    // The items and their unsaved changes survive the failure, so the clerk can save again without
    // typing them anew.
    EXPECT_EQ(itens(f), 2);
    EXPECT_GT(f->cdsItens->ChangeCount(), 0);

    db.execute(S("DELETE FROM CONFIG_AUX WHERE CAMPO = 'falha'"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    // Both rows carry the header's unit, professional and CBO, and both point at waiting entry 4.
    // COMP is the month of the exam date, and USUARIO_COD is the session's user 1. ORDER BY TIPO
    // fixes the order for the comparison.
    EXPECT_EQ(db.select(S("SELECT TIPO, LOCAL, UNIDADE, MEDICO, CBO_COD, COMP, EMERGENCIA, VALPREF, LISTA_EXAME_COD, ORDEM, "
                          "ESPECIALIDADE, USUARIO_COD FROM AGENDA_EXAME ORDER BY TIPO")),
              (QVector<QVariantList>{{1, 1, 1, 5, S("225125"), S("03/2024"), S("N"), 1.0, 4, 1, 1, 1},
                                     {2, 1, 1, 5, S("225125"), S("03/2024"), S("N"), 1.0, 4, 1, 1, 1}}));
    // The new rows have received real numbers in place of 0.
    EXPECT_GT(db.selectValue(S("SELECT MIN(CODIGO) FROM AGENDA_EXAME")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT AGENDADO FROM LISTA_EXAME WHERE COD = 4")).toString(), S("SIM"));
    // The window stands on a new booking.
    EXPECT_TRUE(f->edtCodPac->text().isEmpty());
    EXPECT_EQ(itens(f), 0);
}

TEST_F(MarcacaoExamesTest, APaidBookingStaysAndADeletedOneFreesItsWaitingEntry)
{
    // The entry starts as "SIM", so a return to "NÃO" can only come from the delete.
    db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, LOCAL, TIPO, AGENDADO) VALUES (4, '2024-03-01', 7, 1, 1, 1, 'SIM')"));
    // The two rows share patient, unit, professional and request date, so the window shows them as
    // one booking with two items.
    for (int tipo : {1, 2})
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, CBO_COD, LOCAL, TIPO, DATA, SOLICITACAO, COMP, "
                     "LISTA_EXAME_COD, EXC) VALUES (0, 7, 1, 5, '225125', 1, ?, '2024-03-14', CURRENT_DATE, '03/2024', 4, 0)"),
                   {tipo});
    // Only one of the two items is paid, and that is enough to keep the whole booking.
    db.execute(S("UPDATE AGENDA_EXAME SET DTPG = CURRENT_DATE WHERE TIPO = 2"));
    auto* f = abreMarcacao();
    dialogs->answer(mbNo);   // nothing to save: no question; the answer is for the delete
    dialogs->clear();
    f->btnLastClick();
    // Makes sure the stored booking is on screen; the delete works on the booking shown.
    ASSERT_EQ(f->edtCodPac->text(), S("7"));
    ASSERT_EQ(itens(f), 2);
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), S("Exame já pago, impossivel excluir"));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM AGENDA_EXAME")).toInt(), 2);
    // With the payment gone the same delete removes both rows and sets the waiting entry back to
    // not booked.
    db.execute(S("UPDATE AGENDA_EXAME SET DTPG = NULL"));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM AGENDA_EXAME")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT AGENDADO FROM LISTA_EXAME WHERE COD = 4")).toString(), S("NÃO"));
}

TEST_F(MarcacaoExamesTest, HeaderRules)
{
    auto* f = abreMarcacao();
    // A unit outside a user's list; the administrator may type any.
    dmGeral->Administrador = false;
    dmConexao->UnidadesPermitidas = S("(1)");
    // The refusal leaves the 2 in the field, which is why the exit can simply be repeated once the
    // user is an administrator.
    f->edtUnidade->setText(S("2"));
    EXPECT_FALSE(f->edtUnidadeExit());
    EXPECT_EQ(dialogs->lastText(), S("Usuário NÃO tem permissão para acessar esta UPS"));
    dmGeral->Administrador = true;
    EXPECT_TRUE(f->edtUnidadeExit());
    EXPECT_EQ(f->edtNomeUnidade->text(), S("POSTO VILA"));
    // Deceased and inactive patients.
    struct Paciente {
        const char* codigo;
        const char* mensagem;
    };
    // A deceased patient is reported as not found, while an inactive one has a message of its own.
    // Neither leaves a name in the header.
    for (const Paciente& p : {Paciente{"8", "Paciente não encontrado!"},
                              Paciente{"9", "Paciente está desativado, impossivel fazer a agendamento."}}) {
        dialogs->clear();
        f->edtCodPac->setText(S(p.codigo));
        f->edtCodPacExit(nullptr);
        EXPECT_EQ(dialogs->lastText(), S(p.mensagem));
        EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    }
    f->edtCodPac->setText(S("7"));
    f->edtCodPacExit(nullptr);
    // A valid patient also sets the shared history key, made of "AGE-" and the patient's code.
    EXPECT_EQ(dmConexao->ChaveHistorico, S("AGE-7"));
    // Holidays and weekends: 15/03/2024 is a Friday made a holiday.
    db.execute(S("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (1, 'FERIADO', 15, 3, 2024, 0)"));
    config("Bloq_Atend_Feriado", "S");
    config("Bloq_Fim_de_Semana", "S");
    dialogs->clear();
    f->edtDataExame->setText(S("15/03/2024"));
    // "Yes" moves the date on by one day, from Friday the 15th to Saturday the 16th. The new date
    // goes through the weekend check and fails it, so the exit returns false with the 16th left in
    // the field.
    dialogs->answer(mbYes);
    EXPECT_FALSE(f->edtDataExameExit());
    EXPECT_EQ(f->edtDataExame->text(), S("16/03/2024"));
    EXPECT_EQ(dialogs->lastText(), S("Exame não pode ser agendado para fim de semana"));
    f->edtDataExame->setText(S("14/03/2024"));
    ASSERT_TRUE(f->edtDataExameExit());
    dialogs->clear();
    f->edtDataSolic->setText(S("15/03/2024"));
    EXPECT_FALSE(f->edtDataSolicExit());
    EXPECT_EQ(dialogs->lastText(), S("Essa Data esta registrada como Feriado."));
    // Without the holiday block the user is asked, and "No" refuses the date and empties the
    // field.
    config("Bloq_Atend_Feriado", "N");
    f->edtDataSolic->setText(S("15/03/2024"));
    dialogs->answer(mbNo);
    EXPECT_FALSE(f->edtDataSolicExit());
    // The input mask keeps its slashes in an empty field, so they are removed before the test for
    // emptiness.
    EXPECT_TRUE(f->edtDataSolic->text().remove(QLatin1Char('/')).trimmed().isEmpty());
}

TEST_F(MarcacaoExamesTest, ABookingWithTwoExamDatesShowsTwiceAndItsDateStaysWithoutPermission)
{
    // The rows agree in the whole header and differ only in the exam date, so the booking appears
    // in the list once for each date.
    for (const char* dia : {"2024-03-14", "2024-03-18"})
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, CBO_COD, LOCAL, TIPO, DATA, SOLICITACAO, COMP, EXC) "
                     "VALUES (0, 7, 1, 5, '225125', 1, 1, ?, CURRENT_DATE, '03/2024', 0)"),
                   {QDate::fromString(S(dia), Qt::ISODate)});
    config("Alteracao_dt_Exames", "N");
    auto* f = abreMarcacao();
    EXPECT_EQ(f->cdsAgenda->RecordCount(), 2);
    f->btnFirstClick();
    EXPECT_EQ(f->edtDataExame->text(), S("14/03/2024"));
    // Both positions show the two items of the booking; moving on changes the exam date in the
    // header, not the grid.
    EXPECT_EQ(itens(f), 2);
    f->btnNextClick();
    EXPECT_EQ(f->edtDataExame->text(), S("18/03/2024"));
    EXPECT_EQ(itens(f), 2);
    dialogs->clear();
    f->edtDataExame->setText(S("20/03/2024"));
    EXPECT_FALSE(f->edtDataExameExit());
    EXPECT_EQ(dialogs->lastText(), S("Data do Exame não pode ser alterada"));
    // The refused date is replaced by the stored one, so the field is neither empty nor left at
    // the 20th.
    EXPECT_EQ(f->edtDataExame->text(), S("18/03/2024"));
}

TEST_F(MarcacaoExamesTest, ReceiptAndNotice)
{
    FakeReportGenerator gerador;
    QStringList log;
    // FabricaEnviarEmail returns a reference to a factory shared by the program, so the earlier
    // one is kept here and put back at the end. The replacement captures log by reference, and
    // both live in this test.
    const TFabricaEnviarEmail anterior = FabricaEnviarEmail();
    FabricaEnviarEmail() = [&log] { return std::unique_ptr<IEnviarEmail>(new EnviarEmailGravado(log)); };
    struct Caso {
        const char* vias;
        const char* email;
        const char* sms;
        int impressoes;
        bool aviso;
    };
    // The first column decides between one and two prints. Either "S" among e-mail and SMS brings
    // the notice, and an empty e-mail text stands for a null column.
    const Caso casos[] = {{"N", "N", "N", 1, false}, {"S", "S", "N", 2, true}, {"N", "", "S", 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vias);
        config("Comprovante_2vias", c.vias);
        db.execute(S("UPDATE PACIENTES SET EMAIL_CHK = ?, SMS_CHK = ? WHERE CODI_PACIENTES = 7"),
                   {*c.email ? QVariant(S(c.email)) : QVariant(), S(c.sms)});
        // Bookings of the previous case are removed, so the count below is exactly the one this
        // receipt saved.
        db.execute(S("DELETE FROM AGENDA_EXAME"));
        gerador.chamadas.clear();
        log.clear();
        auto* f = abreMarcacao();
        cabecalho(f);
        item(f, "1", "1");
        // Printing the receipt saves the booking first; the row is in the table before btnGravar
        // is clicked.
        f->btnComprovClick();
        ASSERT_EQ(gerador.chamadas.size(), c.impressoes);
        EXPECT_EQ(gerador.chamadas.front().parametros, (QStringList{S("ups"), S("med"), S("pac"), S("dat")}));
        // The report gets the codes of unit, professional and patient in the order of the names
        // above, with the request date as it is shown in the field.
        EXPECT_EQ(gerador.chamadas.front().valores, (QVariantList{S("1"), S("5"), S("7"), S("12/03/2024")}));
        EXPECT_EQ(gerador.chamadas.front().tela, S("FrmMarcacaoExames"));
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM AGENDA_EXAME")).toInt(), 1);
        // The signal is emitted by hand, standing in for a right click on the button; it asks the
        // generator to build the menu of models.
        Q_EMIT f->btnComprov->customContextMenuRequested(QPoint(1, 1));
        EXPECT_EQ(gerador.chamadas.last().metodo, S("MontaMenuModelos"));
        EXPECT_EQ(gerador.chamadas.last().categoria, S("Comprovante"));
        EXPECT_EQ(gerador.chamadas.last().indiceImagem, 4);
        // Closes the menu opened by the signal, since an open popup would take the input away from
        // the window.
        for (QMenu* m : f->findChildren<QMenu*>()) m->close();
        f->btnGravar->click();
        // The whole log is compared, so a missing value, a different order or a second notice
        // would fail. The receipt alone already stored the row, and the save still gives the
        // notice.
        EXPECT_EQ(log, c.aviso ? (QStringList{S("pac=7"), S("med=5"), S("ups=1"), S("dat=2024-03-12"), S("show")}) : QStringList{});
    }
    FabricaEnviarEmail() = anterior;
}

TEST_F(MarcacaoExamesTest, ThePatientRegisterReturnsItsPatientIntoTheOpenBooking)
{
    auto* f = abreMarcacao();
    // The register names only the origin, not a window, and the call has to find the open booking
    // and fill both code and name.
    TRet_Pac::RetornaPaciente(TRet_Pac::OrigemMarcacaoExames, S("7"));
    EXPECT_EQ(f->edtCodPac->text(), S("7"));
    EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
}

TEST_F(MarcacaoExamesTest, RemovingItemsAndSavingOnlyTheObservation)
{
    // The three rows share one header and get the numbers 1, 2 and 3, which the statements below
    // rely on. Rows 1 and 2 are for 14/03 and row 3 is for 18/03.
    for (const char* dia : {"2024-03-14", "2024-03-14", "2024-03-18"})
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, CBO_COD, LOCAL, TIPO, DATA, SOLICITACAO, COMP, EXC) "
                     "VALUES (0, 7, 1, 5, '225125', 1, 1, ?, CURRENT_DATE, '03/2024', 0)"),
                   {QDate::fromString(S(dia), Qt::ISODate)});
    db.execute(S("UPDATE AGENDA_EXAME SET TIPO = 2 WHERE CODIGO = 2"));
    db.execute(S("UPDATE AGENDA_EXAME SET DTPG = CURRENT_DATE WHERE CODIGO = 1"));
    auto* f = abreMarcacao();
    f->btnFirstClick();
    ASSERT_EQ(itens(f), 3);
    // A paid item stays; an unpaid one goes at the next save, not at removal.
    ASSERT_TRUE(f->cdsItens->Locate(S("CODIGO"), 1));
    f->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Exame já pago, impossivel excluir"));
    ASSERT_TRUE(f->cdsItens->Locate(S("CODIGO"), 3));
    dialogs->answer(mbYes);
    f->btnMenosClick();
    // The removal is so far a pending change: two items in the window, three rows in the table
    // until the save.
    EXPECT_EQ(itens(f), 2);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM AGENDA_EXAME")).toInt(), 3);
    ASSERT_TRUE(f->SalvaPendencias(false));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM AGENDA_EXAME")).toInt(), 2);
    // The only item left of a booking is not removed.
    db.execute(S("DELETE FROM AGENDA_EXAME WHERE CODIGO = 2"));
    // Leaves the paid row 1 on 14/03 and a new row on 18/03, one for each exam date, so the
    // observation can be seen to reach one of them.
    db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, CBO_COD, LOCAL, TIPO, DATA, SOLICITACAO, COMP, EXC) "
                 "VALUES (0, 7, 1, 5, '225125', 1, 2, '2024-03-18', CURRENT_DATE, '03/2024', 0)"));
    // Opening g destroys the window behind f, so f is not used from here on.
    auto* g = abreMarcacao();
    g->btnFirstClick();
    ASSERT_EQ(itens(g), 2);
    dialogs->clear();
    // An observation typed alone goes to the rows of the exam date shown.
    g->memObs->setPlainText(S("TRAZER PEDIDO"));
    ASSERT_TRUE(g->SalvaPendencias(false));
    // The booking opened on 14/03, so that row has the text and the row of 18/03 stays null.
    EXPECT_EQ(db.select(S("SELECT CAST(OBSV AS VARCHAR(50)) FROM AGENDA_EXAME ORDER BY DATA")),
              (QVector<QVariantList>{{S("TRAZER PEDIDO")}, {QVariant()}}));
    db.execute(S("DELETE FROM AGENDA_EXAME WHERE DATA = '2024-03-18'"));
    auto* h = abreMarcacao();
    h->btnFirstClick();
    ASSERT_EQ(itens(h), 1);
    // The item left is row 1, which is also paid. The message shows that the rule about the last
    // item is applied before the one about payment.
    h->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Não é possível remover o item. Exclua o agendamento."));
}

TEST_F(MarcacaoExamesTest, TheGuidanceOfTheTypeShowsWhileTheMouseIsOverItsLabel)
{
    db.execute(S("UPDATE TIPO_EXAME SET ORIENTACOES = 'JEJUM DE 8 HORAS' WHERE COD = 1"));
    auto* f = abreMarcacao();
    // Only the text is set, without the exit handler: the guidance is looked up from the code in
    // the field when the mouse enters the label.
    f->edtTipo->setText(S("1"));
    QEvent entra(QEvent::Enter), sai(QEvent::Leave);
    // The events are sent straight to the label, so the test does not depend on where the mouse
    // pointer is.
    QApplication::sendEvent(f->lblOrientacoes, &entra);
    EXPECT_TRUE(f->pnlOrientacoes->isVisible());
    EXPECT_EQ(f->memOrientacoes->toPlainText(), S("JEJUM DE 8 HORAS"));
    QApplication::sendEvent(f->lblOrientacoes, &sai);
    EXPECT_FALSE(f->pnlOrientacoes->isVisible());
    f->edtTipo->setText(S("2"));   // no guidance: nothing shown
    QApplication::sendEvent(f->lblOrientacoes, &entra);
    EXPECT_FALSE(f->pnlOrientacoes->isVisible());
}

TEST_F(MarcacaoExamesTest, EarlierExamsOfTheTypeAreToldAndTheItemIsStillAdded)
{
    // The same patient and type at another place on another day, which gives the first of the two
    // messages.
    db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, HORA, SOLICITACAO, COMP, EXC) "
                 "VALUES (0, 7, 1, 5, 2, 1, '2024-03-01', '09:00', '2024-02-20', '03/2024', 0)"));
    // The same place, type and day as the item about to be added, which gives the second message.
    db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, HORA, SOLICITACAO, COMP, EXC) "
                 "VALUES (0, 7, 1, 5, 1, 1, '2024-03-14', '10:00', '2024-03-10', '03/2024', 0)"));
    auto* f = abreMarcacao();
    cabecalho(f);
    dialogs->clear();
    item(f, "1", "1");
    // Comparing the complete list fixes the order of the messages and shows that nothing else was
    // told.
    EXPECT_EQ(dialogs->texts(),
              (QStringList{S("Já existe um Exame Agendado na Data: 01/03/2024 às 09:00:00 para o Local: 2 - CLINICA IMAGEM "
                             "Solicitada em: 20/02/2024"),
                           S("Exame já Agendado para a Data: 14/03/2024 Hora: 10:00:00 Local: LABORATORIO SAO JOSE Tipo: HEMOGRAMA")}));
    EXPECT_EQ(itens(f), 1);
    // A user other than the administrator without a list of units keeps the session unit.
    dmGeral->Administrador = false;
    dmConexao->UnidadesPermitidas.clear();
    // The flag and the list are changed before the window opens, because the expected state is the
    // one it opens with: the unit locked at the session's unit 1.
    auto* g = abreMarcacao();
    EXPECT_TRUE(g->edtUnidade->isReadOnly());
    EXPECT_EQ(g->edtUnidade->text(), S("1"));
}

TEST_F(MarcacaoExamesTest, TheTypesMonthlyQuantityAndARecentRequestAreTold)
{
    config("Exame_Bloqueio", "S");
    // Three exams of type 1 a month at place 1, which the three rows below reach exactly.
    db.execute(S("UPDATE TIPOXLOCAL SET QUANTIDADE = 3 WHERE TIPO = 1 AND LOCAL = 1"));
    db.execute(S("DELETE FROM CONFIG_AUX WHERE CAMPO = 'Repet_Exame'"));
    // Written directly because config stores flags, while this parameter keeps a number of days in
    // DIAS.
    db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) SELECT COALESCE(MAX(COD), 0) + 1, 'Repet_Exame', 'D', 5 FROM CONFIG_AUX"));
    // Three rows of the month, a cancelled one among them; the patient's own request of two days before.
    outroExame(1, 1, "N");
    outroExame(1, 1, "N");
    // The cancelled row still counts: two rows of patient 10 and this one make the 3 of the quota.
    // Its request of 10/03 is 2 days before the header's 12/03, inside the 5 days set above.
    db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, SOLICITACAO, COMP, CANCELADO, EXC) "
                 "VALUES (0, 7, 1, 5, 1, 1, '2024-03-20', '2024-03-10', '03/2024', 'S', 0)"));
    auto* f = abreMarcacao();
    cabecalho(f);
    f->edtLocal->setText(S("1"));
    f->edtLocalExit();
    dialogs->clear();
    f->edtTipo->setText(S("1"));
    f->edtTipoExit();
    EXPECT_EQ(dialogs->texts(), (QStringList{S("As 3 cotas de HEMOGRAMA já foram agendadas"),
                                             S("Este paciente já executou este tipo de exame a 2 dias atrás.")}));
    // The focus goes back to the place, but the type's name stays on screen, so the messages do
    // not clear the field.
    EXPECT_EQ(QApplication::focusWidget(), f->edtLocal);
    EXPECT_EQ(f->lblQtdUsada->text(), S("3"));
    EXPECT_EQ(f->edtNomeTipo->text(), S("HEMOGRAMA"));
}

// A waiting entry chosen with F6 brings its place with the place's name,
// also before the exam date is typed, and "Item &+" takes it as it stands.
TEST_F(MarcacaoExamesTest, AWaitingEntryChosenWithF6BringsItsPlaceByName)
{
    db.execute(S("INSERT INTO LISTA_EXAME (COD, DATA, PAC, UNIDADE, LOCAL, TIPO, AGENDADO) VALUES (4, '2024-03-01', 7, 1, 2, 1, 'NÃO')"));
    // The second pass chooses the same entry again. That works because neither pass saves, so the
    // entry stays "NÃO".
    for (bool dataAntes : {true, false}) {
        SCOPED_TRACE(dataAntes);
        auto* f = abreMarcacao();
        f->edtDataSolic->setText(S("12/03/2024"));
        ASSERT_TRUE(f->edtDataSolicExit());
        if (dataAntes) {
            f->edtDataExame->setText(S("14/03/2024"));
            ASSERT_TRUE(f->edtDataExameExit());
        }
        // The hook runs when the search window is shown and acts for the user: load the rows,
        // stand on the first and press OK. It must be set before the key press and is cleared
        // after it, so later searches are not answered by it.
        TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& w) {
            w.CarregaTudo();
            w.DefineLinhaAtual(0);
            w.btnOK->click();
        };
        f->edtCodPac->setFocus(Qt::TabFocusReason);
        dialogs->clear();
        QTest::keyClick(f->edtCodPac, Qt::Key_F6);
        TfrmPesq_Generica::AoExibir = nullptr;
        EXPECT_EQ(f->edtCodPac->text(), S("7"));
        EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
        EXPECT_EQ(f->edtLocal->text(), S("2"));
        EXPECT_EQ(f->edtNomeLocal->text(), S("CLINICA IMAGEM"));
        EXPECT_EQ(f->edtTipo->text(), S("1"));
        EXPECT_EQ(f->edtNomeTipo->text(), S("HEMOGRAMA"));
        EXPECT_EQ(f->CodListaExame, S("4"));
        // The missing date is told, but the choice is kept: the checks above expect place, type
        // and names in both passes.
        EXPECT_EQ(dialogs->texts().contains(S("Data do Exame deve ser informada")), !dataAntes);
        if (!dataAntes) {
            f->edtDataExame->setText(S("14/03/2024"));
            ASSERT_TRUE(f->edtDataExameExit());
        }
        // The rest of the header is filled without touching the place or type again. The helper
        // item is not used, because it would type them anew and hide a place that came without its
        // name.
        f->edtUnidade->setText(S("1"));
        ASSERT_TRUE(f->edtUnidadeExit());
        f->edtProfissional->setText(S("5"));
        ASSERT_TRUE(f->edtProfissionalExit());
        f->edtCBOEnter();
        f->edtHora->setText(S("08:00"));
        dialogs->clear();
        f->btnMaisClick();
        EXPECT_FALSE(dialogs->texts().contains(S("Local inválido."))) << dialogs->texts().join(S(" | ")).toStdString();
        ASSERT_EQ(itens(f), 1);
        // The item carries both the code and the name of the place taken from the waiting entry.
        EXPECT_EQ(f->cdsItens->FieldByName(S("LOCAL"))->AsInteger(), 2);
        EXPECT_EQ(f->cdsItens->FieldByName(S("NOME"))->AsString(), S("CLINICA IMAGEM"));
        // Destroys the window with its unsaved item before the next pass opens a new one.
        form.reset();
    }
}

// "Excluir" of the only booking leaves an empty window, not the deleted one.
TEST_F(MarcacaoExamesTest, DeletingTheOnlyBookingEmptiesTheWindow)
{
    db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, CBO_COD, LOCAL, TIPO, DATA, SOLICITACAO, COMP, EXC) "
                 "VALUES (0, 7, 1, 5, '225125', 1, 1, '2024-03-14', CURRENT_DATE, '03/2024', 0)"));
    auto* f = abreMarcacao();
    f->btnLastClick();
    ASSERT_EQ(f->edtCodPac->text(), S("7"));
    // The booking has to be loaded first, or the empty fields checked after the delete would prove
    // nothing.
    ASSERT_EQ(itens(f), 1);
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM AGENDA_EXAME")).toInt(), 0);
    EXPECT_TRUE(f->edtCodPac->text().isEmpty());
    EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    EXPECT_TRUE(f->edtProfissional->text().isEmpty());
    EXPECT_EQ(itens(f), 0);
    // The list of bookings is empty too, so there is no record left for the window to stand on.
    EXPECT_EQ(f->cdsAgenda->RecordCount(), 0);
}

// " Saldo Financeiro  por Unidade" beside the total: the unit's money used
// at the place this month and its balance, read again when the place is
// left (a price changed meanwhile counts), the items added included.
TEST_F(MarcacaoExamesTest, TheUnitsBalanceShowsWithTheTotalAndFollowsAChangedPrice)
{
    config("Exame_Centraliz", "N");
    // Unit 1 used 2 x 10 at place 1 in March; unit 2 used 10 there.
    for (int pac : {7, 10})
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, SOLICITACAO, COMP, EXC) "
                     "VALUES (0, ?, 1, 5, 1, 1, '2024-03-05', '2024-03-01', '03/2024', 0)"),
                   {pac});
    outroExame(1, 1, "N");
    // Unit 2 gets an allowance of 500, so the total for place 1 is 1000 + 500 = 1500 while unit 1
    // has its own 1000.
    db.execute(S("INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 2, 500, 0)"));
    auto* f = abreMarcacao();
    cabecalho(f, "10");
    struct Passo {
        const char* nome;
        std::function<void()> faz;
        const char *usadoTotal, *saldoTotal, *usadoUnidade, *saldoUnidade;
    };
    // At first 30 of 1500 are used in all and 20 of 1000 by the unit. At a price of 15 the three
    // exams cost 45 and the unit's two 30. The new item of type 2 adds 20 to both, giving 65 and
    // 50. Leaving the place again changes nothing, so the unsaved item is not counted twice.
    const Passo passos[] = {
        {"place typed", [&] { f->edtLocal->setText(S("1")); f->edtLocalExit(); }, "30,00", "1.470,00", "20,00", "980,00"},
        {"price changed",
         [&] {
             db.execute(S("UPDATE TIPOXLOCAL SET VALOR = 15 WHERE TIPO = 1 AND LOCAL = 1"));
             f->edtLocal->setText(S("1"));
             f->edtLocalExit();
         },
         "45,00", "1.455,00", "30,00", "970,00"},
        {"item added", [&] { item(f, "1", "2"); }, "65,00", "1.435,00", "50,00", "950,00"},
        {"place left again", [&] { f->edtLocal->setText(S("1")); f->edtLocalExit(); }, "65,00", "1.435,00", "50,00", "950,00"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        // The steps build on each other in one window, so their order in the table is part of the
        // test.
        p.faz();
        EXPECT_EQ(f->lblUsadoTotal->text(), S(p.usadoTotal));
        EXPECT_EQ(f->lblSaldoTotal->text(), S(p.saldoTotal));
        EXPECT_EQ(f->lblUsadoUnidade->text(), S(p.usadoUnidade));
        EXPECT_EQ(f->lblSaldoUnidade->text(), S(p.saldoUnidade));
    }
}
