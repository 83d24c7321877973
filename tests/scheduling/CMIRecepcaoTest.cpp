// Reception at the specialist centre: one FAA on the appointment's date at the
// session's unit, the doctor's automatic procedure only when it is the only
// one, the appointment attended in the same transaction (a second station or
// a failure writes nothing), the refusals and the FAA print's checks.
#include "TestDb.h"

#include "UCMIRecepcao.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UImprimeFAA.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The values are chosen so that mixed-up fields show: the session is at unit 9 on 20 January,
// while the appointments belong to unit 3 and are dated 22 January. The funcesp and funcproced
// rows tie doctor 5, speciality 10 and unit 9 to one automatic procedure.
class CMIRecepcaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        dmGeral->DataSessao = QDate(2027, 1, 20);
        dmGeral->CodigoUsuario = S("7");
        dmConexao->CodigoUnidade = S("9");
        const char* sql[] = {
            "update config set cmicodups = 9, ficha = '2'",
            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
            "insert into ups (cod, nfan) values (9, 'CMI CENTRAL')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')",
            "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (5, 10, 9, '225120', 'S')",
            "insert into funcproced (cod, med, espec, unid, proced, autom) values (1, 5, 10, 9, '0301010072', 'S')",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    void TearDown() override
    {
        delete janela.data();
        ShellTest::TearDown();
    }
    // Creates an appointment and answers its generated code. The insert runs in its own
    // transaction because "returning" hands back a value, and the commit makes the row visible to
    // the window's transactions.
    qint64 agenda(int sit = 1, const char* data = "2027-01-22")
    {
        auto tr = db.startTransaction();
        const qint64 cod = tr->selectValue(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit) "
                                             " values (5, 1, 10, 3, ?, '09:00', ?) returning cod"),
                                           {S(data), sit})
                               .toLongLong();
        tr->commit();
        return cod;
    }
    // Must come before carrega, which uses janela unchecked. One call per test: TearDown deletes
    // just the window janela points to.
    TfrmCMIRecepcao* abre()
    {
        janela = new TfrmCMIRecepcao;
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
        QApplication::processEvents();
        return janela;
    }
    // Setting the text in code does not make the field lose focus, so the exit handler that loads
    // the appointment is called directly.
    void carrega(qint64 cod)
    {
        janela->dbedtCod->setText(QString::number(cod));
        janela->dbedtCodExit();
    }
    QPointer<TfrmCMIRecepcao> janela;
};

} // namespace

TEST_F(CMIRecepcaoTest, OneFaaWithTheAutomaticProcedure)
{
    const qint64 cod = agenda();
    abre();
    carrega(cod);
    EXPECT_TRUE(janela->btnGravar->isEnabled());
    janela->btnGravarClick();
    const auto a = db.select(S("select sit, dtrecep, faa_cod, usuario_cod from cmiagenda where cod = ?"), {cod});
    // The appointment is marked attended (situation 2) with the session's date as its reception
    // date, and faa_cod leads to the new FAA read below.
    EXPECT_EQ(a[0][0].toInt(), 2);
    EXPECT_EQ(a[0][1].toDate(), QDate(2027, 1, 20));
    const auto f = db.select(S("select unid, pac, med, data, usu, sit from atendnovo where cod = ?"), {a[0][2]});
    ASSERT_EQ(f.size(), 1);
    // The FAA takes its unit from the session (9, not the appointment's 3) but its date from the
    // appointment (22 January, not 20). The user is the one of the session.
    EXPECT_EQ(f[0], (QVariantList{9, 1, 5, QDate(2027, 1, 22), 7, S("0")}));
    const auto p = db.select(S("select codproced, codcbo, exc, func from atprocednovo where codat = ?"), {a[0][2]});
    ASSERT_EQ(p.size(), 1);
    // The procedure comes from funcproced and its CBO from the doctor's funcesp row.
    EXPECT_EQ(p[0], (QVariantList{S("0301010072"), S("225120"), 0, 5}));
    // A second save writes nothing; the print refuses model 2.
    janela->btnGravarClick();
    EXPECT_EQ(db.selectValue(S("select count(*) from atendnovo")).toInt(), 1);
    janela->btnImprimeFAAClick();
    EXPECT_EQ(dialogs->lastText(), S("Modelo de FAA inexistente 2"));
    // The number is padded with zeros to fourteen digits and split after the seventh: 987 becomes
    // 0000000 and 0000987.
    EXPECT_EQ(FormataNumeroFAA(S("987")), S("0000000-0000987"));
    // With model 1, an incomplete address is refused.
    db.execute(S("update config set ficha = '1'"));
    // Patient ANA was stored with just a code and a name, so the address check has to stop the
    // print. The new model takes effect in the window already open.
    janela->btnImprimeFAAClick();
    EXPECT_EQ(dialogs->lastText(), S("Complete o Endereço do Paciente para que possa ser impresso a FAA"));
}

TEST_F(CMIRecepcaoTest, TwoAutomaticProceduresAndTheSameDay)
{
    // With this row the doctor has two automatic procedures, so neither can be picked for him and
    // the FAA is made without one.
    db.execute(S("insert into funcproced (cod, med, espec, unid, proced, autom) values (2, 5, 10, 9, '0301010080', 'S')"));
    const qint64 primeira = agenda();
    const auto r = TfrmCMIRecepcao::Recebe(dmConexao->SQLConexao, primeira, 9, 9, 7, QDate(2027, 1, 20));
    EXPECT_FALSE(r.Existente);
    EXPECT_EQ(db.selectValue(S("select count(*) from atprocednovo")).toInt(), 0);
    // The same patient, doctor and date: the FAA is reused.
    const qint64 segunda = agenda();
    abre();
    carrega(segunda);
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Ja existe uma FAA nesta Data para este Paciente"));
    // The second appointment is still received, but it points to the FAA made for the first one.
    EXPECT_EQ(db.selectValue(S("select faa_cod from cmiagenda where cod = ?"), {segunda}).toLongLong(), r.Faa);
    // A second station receiving the first appointment again writes nothing.
    EXPECT_EQ(TfrmCMIRecepcao::Recebe(dmConexao->SQLConexao, primeira, 9, 9, 8, QDate(2027, 1, 20)).Faa, 0);
    EXPECT_EQ(db.selectValue(S("select count(*) from atendnovo")).toInt(), 1);
}

TEST_F(CMIRecepcaoTest, RefusalsAndAFailureAtTheAppointmentUpdate)
{
    const struct {
        int sit;
        const char* mensagem;
    } casos[] = {{2, "Esta Consulta ja foi realizada"}, {4, "Esta Consulta foi Transferida "},
                 {5, "Esta Consulta ja foi Cancelada pelo Paciente"}, {7, "O Paciente não compareceu nesta Consulta"}};
    abre();
    for (const auto& c : casos) {
        // One window loads the four appointments in turn, so the button has to be disabled on each
        // load.
        carrega(agenda(c.sit));
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_FALSE(janela->btnGravar->isEnabled());
    }
    // A failure at the appointment's update leaves no FAA; the save can be tried again.
    const qint64 cod = agenda();
    db.execute(S("create exception e_teste_recepcao 'falha de teste'"));
    // The trigger fails just the change to situation 2, so creating and loading appointments still
    // works. The zero counts after the save show that no FAA or procedure stays behind when that
    // update fails.
    db.execute(S("create trigger tg_teste_recepcao for cmiagenda before update as begin "
                 "if (new.sit = 2) then exception e_teste_recepcao; end"));
    carrega(cod);
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Houve um erro ao gravar o registro. Contate o suporte."));
    EXPECT_EQ(db.selectValue(S("select count(*) from atendnovo")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("select count(*) from atprocednovo")).toInt(), 0);
    db.execute(S("drop trigger tg_teste_recepcao"));
    // Saves again without reloading: the window must still hold the appointment after the failure.
    // The trigger has to be dropped first, or this save would fail too.
    janela->btnGravarClick();
    EXPECT_EQ(db.selectValue(S("select sit from cmiagenda where cod = ?"), {cod}).toInt(), 2);
    EXPECT_EQ(db.selectValue(S("select count(*) from atendnovo")).toInt(), 1);
}
