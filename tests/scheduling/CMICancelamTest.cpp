// Cancellation and rescheduling of specialist centre appointments: the quota
// back to the appointment's own unit (the next period's count after the
// renewal date), the reception's FAA removed, the refused situations, a
// second station writing nothing; the marked rows moved with their note.
#include "TestDb.h"

#include "UCMICancelam.h"
#include "UCMIReagendamento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Works on two windows, cancellation and rescheduling, over rows made by agenda(). Unit 3 owns the
// appointments and starts with quant 2 and qtdprox 1; the session runs in unit 4, whose zeros
// reveal a credit given to the wrong unit.
class CMICancelamTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Eleven days before the renewal date of 31/01/2027, so January dates belong to the
        // current period and February ones to the next.
        dmGeral->DataSessao = QDate(2027, 1, 20);
        dmGeral->CodigoUsuario = S("7");
        dmConexao->CodigoUnidade = S("4");   // cancelled from another unit's session
        const char* sql[] = {
            "update config set cmicodups = 9, cmidtrenov = '2027-01-31'",
            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (6, 'DR. NOVO', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')",
            "insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 2, 1)",
            "insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (4, 10, 0, 0)",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test that opened only one window, or none,
        // needs no check here.
        delete canc.data();
        delete reag.data();
        ShellTest::TearDown();
    }
    // Inserts an appointment of patient 1 in unit 3 at 09:00 and returns its code. The reception
    // date is filled only when an FAA is given, so the two are both set or both null.
    qint64 agenda(const char* data, int sit, QVariant faa = QVariant(), int med = 5)
    {
        auto tr = db.startTransaction();
        const qint64 cod = tr->selectValue(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, hora, sit, faa_cod, dtrecep, obsv) "
                                " values (?, 1, 10, 3, ?, '09:00', ?, ?, ?, 'nota antiga') returning cod"),
                                          {med, S(data), sit, faa, faa.isValid() ? QVariant(QDate(2027, 1, 10)) : QVariant()})
                              .toLongLong();
        // Until the commit the row is visible to this transaction alone, and the window could not
        // find it.
        tr->commit();
        return cod;
    }
    // Current count first, next period's second. A missing row also reads as {0, 0}.
    std::pair<int, int> saldo(int unid)
    {
        const auto r = db.select(S("select quant, qtdprox from cmisaldocota where unid_cod = ? and espec_cod = 10"), {unid});
        return {r.value(0).value(0).toInt(), r.value(0).value(1).toInt()};
    }
    // Keeps only the latest window in canc, so it is called once between a SetUp and its TearDown.
    TfrmCMICancelam* abre()
    {
        canc = new TfrmCMICancelam;
        canc->FormStyle = TfrmCustomBase::fsNormal;
        canc->show();
        QApplication::processEvents();
        return canc;
    }
    // The exit handler is what loads the appointment; it is called by hand because setText moves
    // no focus.
    void carrega(qint64 cod)
    {
        canc->dbedtCod->setText(QString::number(cod));
        canc->dbedtCodExit();
    }
    QPointer<TfrmCMICancelam> canc;
    QPointer<TfrmCMIReagendamento> reag;
};

} // namespace

TEST_F(CMICancelamTest, ReceivedAppointmentLosesItsFaaAndCreditsItsOwnUnit)
{
    // The FAA's header and one procedure row tied to it by codat; the cancellation has to remove
    // both.
    db.execute(S("insert into atendnovo (cod, pac, data) values (987, 1, '2027-01-10')"));
    db.execute(S("insert into atprocednovo (codigo, codat) values (1, 987)"));
    const qint64 cod = agenda("2027-01-10", 2, 987);
    abre();
    carrega(cod);
    // A warning, not a refusal: the patient's name is filled in all the same.
    EXPECT_EQ(dialogs->lastText(), S("Já foi feita Recepção desta Agenda. A FAA dela será excluída."));
    EXPECT_EQ(canc->edtNomePac->text(), S("ANA"));
    canc->btnGravarClick();
    // No reason is marked yet, so the save stops here and the appointment stays loaded for the
    // next attempt.
    EXPECT_EQ(dialogs->lastText(), S("Selecionar Motivo do Cancelamento"));
    canc->rbNaoCompareceu->setChecked(true);
    canc->btnGravarClick();
    const auto r = db.select(S("select sit, faa_cod, dtrecep, usuario_cod from cmiagenda where cod = ?"), {cod});
    // The two sevens are unrelated: the first is the situation for a patient who did not come, the
    // last is the session user. Between them, the FAA and the reception date are back to null.
    EXPECT_EQ(r[0], (QVariantList{7, QVariant(), QVariant(), 7}));
    EXPECT_EQ(db.selectValue(S("select count(*) from atendnovo where cod = 987")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("select count(*) from atprocednovo where codat = 987")).toInt(), 0);
    EXPECT_EQ(saldo(3), (std::pair<int, int>{3, 1}));   // its own unit, not the session's
    EXPECT_EQ(saldo(4), (std::pair<int, int>{0, 0}));
    EXPECT_FALSE(canc->btnGravar->isEnabled());
}

TEST_F(CMICancelamTest, NextPeriodAppointmentLowersTheNextCount)
{
    // 05/02 lies after the renewal date of 31/01, so this appointment had been counted in qtdprox.
    const qint64 cod = agenda("2027-02-05", 1);
    abre();
    carrega(cod);
    canc->rbPaciente->setChecked(true);
    canc->btnGravarClick();
    EXPECT_EQ(db.selectValue(S("select sit from cmiagenda where cod = ?"), {cod}).toInt(), 5);
    // quant keeps its 2 and qtdprox goes from 1 to 0: a next-period cancellation lowers a count of
    // bookings, while a current one raises a balance.
    EXPECT_EQ(saldo(3), (std::pair<int, int>{2, 0}));
}

TEST_F(CMICancelamTest, RefusedSituationsAndASecondStation)
{
    // Situations that are already final, each with its own message; 1 and 2 are the ones the other
    // tests cancel.
    const struct {
        int sit;
        const char* mensagem;
    } casos[] = {{3, "Esta Consulta gerou uma Reconsulta "}, {4, "Esta Consulta foi Transferida "},
                 {5, "Esta Consulta ja foi Cancelada pelo Paciente"}, {6, "Esta Consulta ja foi Cancelada pela Secretaria"},
                 {7, "O Paciente não compareceu nesta Consulta"}};
    // One window serves all the cases, so each load also has to replace the state the previous one
    // left.
    abre();
    for (const auto& c : casos) {
        carrega(agenda("2027-01-22", c.sit));
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_FALSE(canc->btnGravar->isEnabled());
        EXPECT_TRUE(canc->Bloqueado);
    }
    canc->dbedtCod->setText(S("999999"));
    canc->dbedtCodExit();
    EXPECT_EQ(dialogs->lastText(), S("Agenda não localizada"));
    // Loaded here, cancelled meanwhile by another station: nothing written.
    const qint64 cod = agenda("2027-01-22", 1);
    carrega(cod);
    // The static call changes the database without touching the window, which goes on holding the
    // appointment as it loaded it. The last argument is the user recorded, 8 here against 7 in the
    // session.
    EXPECT_TRUE(TfrmCMICancelam::Cancela(dmConexao->SQLConexao, cod, 1, 6, 8));
    canc->rbSecretaria->setChecked(true);
    canc->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Esta agenda foi alterada em outra estação. Nada foi gravado."));
    // Started at 2, raised to 3 by the static call; a second credit would make it 4.
    EXPECT_EQ(saldo(3), (std::pair<int, int>{3, 1}));   // credited once
    EXPECT_EQ(db.selectValue(S("select usuario_cod from cmiagenda where cod = ?"), {cod}).toInt(), 8);
}

TEST_F(CMICancelamTest, ReschedulingMovesTheMarkedRows)
{
    // Of the four rows only a and b fit the first search: c is attended and d belongs to doctor 6.
    const qint64 a = agenda("2027-01-21", 1);
    const qint64 b = agenda("2027-01-22", 1);
    const qint64 c = agenda("2027-01-22", 2);    // attended: not listed
    const qint64 d = agenda("2027-01-23", 1, QVariant(), 6);
    reag = new TfrmCMIReagendamento;
    reag->FormStyle = TfrmCustomBase::fsNormal;
    reag->show();
    // With a new doctor given, the original one becomes mandatory, as the second refusal below
    // shows.
    reag->edtCodMedNovo->setText(S("6"));
    reag->btnMostrarClick();
    EXPECT_EQ(dialogs->lastText(), S("Data da Consulta Original não preenchida"));
    reag->edtDataEnter(reag->edtDtInicial);
    // Entering the first date field leaves the session date in the final one; the test then types
    // its own range over it.
    EXPECT_EQ(reag->edtDtFinal->text(), S("20/01/2027"));
    reag->edtDtFinal->setText(S("25/01/2027"));
    reag->edtDtInicial->setText(S("21/01/2027"));
    reag->edtDtNova->setText(S("01/02/2027"));
    reag->edtDtNovaExit();
    // 01/02/2027 is a Monday; the weekday is filled in when the date field is left.
    EXPECT_EQ(reag->edtDiaSemana->text(), S("Seg"));
    reag->btnMostrarClick();
    EXPECT_EQ(dialogs->lastText(), S("Médico da Consulta Original não preenchido"));
    reag->edtCodMedOrig->setText(S("5"));
    reag->edtMedicoExit(reag->edtCodMedOrig, reag->edtNomeMedOrig);
    EXPECT_EQ(reag->edtNomeMedOrig->text(), S("DR. CARDOSO"));
    reag->btnMostrarClick();
    EXPECT_EQ(reag->lblListadas->text(), S("2 Consultas Listadas"));
    reag->btnMarcarTodosClick();
    EXPECT_EQ(reag->lblSelecionadas->text(), S("2 Consultas Selecionadas"));
    EXPECT_EQ(reag->btnMarcarTodos->text(), S("Desmarcar"));
    // Row 0 is the earliest appointment, a. Unmarking it after marking everything leaves only b to
    // be moved.
    reag->AlternaMarca(0);
    EXPECT_EQ(reag->Marcadas, 1);
    reag->btnGravarClick();
    // Ordered by code, which is the order of creation, so r[0] to r[3] are a, b, c and d.
    const auto r = db.select(S("select cod, data, med_cod, obsv, hora from cmiagenda order by cod"));
    EXPECT_EQ(r[0][1].toDate(), QDate(2027, 1, 21));
    EXPECT_EQ(r[0][3].toString(), S("nota antiga"));
    EXPECT_EQ(r[1][0].toLongLong(), b);
    EXPECT_EQ(r[1][1].toDate(), QDate(2027, 2, 1));
    EXPECT_EQ(r[1][2].toInt(), 6);
    // The old note is replaced by the date the appointment had before the move; the time is kept
    // at 09:00. Unmarked a still has its old note.
    EXPECT_EQ(r[1][3].toString(), S("Data Original da Consulta.: 22/01/2027"));
    EXPECT_EQ(r[1][4].toTime(), QTime(9, 0));
    EXPECT_EQ(r[2][1].toDate(), QDate(2027, 1, 22));
    EXPECT_EQ(saldo(3), (std::pair<int, int>{2, 1}));   // balances untouched
    EXPECT_FALSE(reag->btnGravar->isEnabled());
    Q_UNUSED(a);
    Q_UNUSED(c);
    Q_UNUSED(d);
    // Without a new doctor each row keeps its own.
    reag->edtDtInicial->setText(S("21/01/2027"));
    reag->edtDtFinal->setText(S("25/01/2027"));
    reag->edtDtNova->setText(S("03/02/2027"));
    reag->btnMostrarClick();
    // These two are a and d: b now lies on 01/02, outside the range, and c is attended. Listing d,
    // of doctor 6, shows that the search is no longer narrowed to doctor 5.
    EXPECT_EQ(reag->lblListadas->text(), S("2 Consultas Listadas"));
    reag->btnMarcarTodosClick();
    reag->btnGravarClick();
    EXPECT_EQ(db.selectValue(S("select med_cod from cmiagenda where cod = ?"), {d}).toInt(), 6);
    EXPECT_EQ(db.selectValue(S("select data from cmiagenda where cod = ?"), {d}).toDate(), QDate(2027, 2, 3));
}

// A failure at each statement of the cancellation leaves the appointment, its
// FAA and the quota as they were; neither "Fechar" nor another F4 after it
// cancels anything, even once the statement would pass.
TEST_F(CMICancelamTest, AFailedCancellationLeavesEverythingAsItWas)
{
    // The triggers raise only while CONFIG_AUX holds a 'falha' row, so the fault can be switched
    // off later by deleting that row, leaving the rest as it is. The balance appears twice because
    // each date changes a different count.
    const struct {
        const char* gatilho;
        const char* data;   // after the renewal date the next period's count is lowered
    } casos[] = {
        {"CREATE TRIGGER TG_TESTE FOR CMIAGENDA BEFORE UPDATE AS BEGIN IF (EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'falha')) THEN EXCEPTION EX_TESTE; END", "2027-01-10"},
        {"CREATE TRIGGER TG_TESTE FOR CMISALDOCOTA BEFORE UPDATE AS BEGIN IF (EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'falha')) THEN EXCEPTION EX_TESTE; END", "2027-01-10"},
        {"CREATE TRIGGER TG_TESTE FOR CMISALDOCOTA BEFORE UPDATE AS BEGIN IF (EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'falha')) THEN EXCEPTION EX_TESTE; END", "2027-02-05"},
        {"CREATE TRIGGER TG_TESTE FOR ATPROCEDNOVO BEFORE DELETE AS BEGIN IF (EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'falha')) THEN EXCEPTION EX_TESTE; END", "2027-01-10"},
        {"CREATE TRIGGER TG_TESTE FOR ATENDNOVO BEFORE DELETE AS BEGIN IF (EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'falha')) THEN EXCEPTION EX_TESTE; END", "2027-01-10"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gatilho);
        SCOPED_TRACE(c.data);
        // Google Test has already prepared the first case; the others rebuild the fixture
        // themselves. They reuse the exception and trigger names, so each needs a database without
        // them. The last round is torn down by Google Test.
        if (n++ > 0) {
            TearDown();
            SetUp();
        }
        db.execute(S("CREATE EXCEPTION EX_TESTE 'falha injetada'"));
        db.execute(S(c.gatilho));
        // Arms the fault. The rows inserted after it are not affected, as the triggers act on
        // updates and deletes only.
        db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) SELECT COALESCE(MAX(COD), 0) + 1, 'falha', 'F', 'S' FROM CONFIG_AUX"));
        db.execute(S("insert into atendnovo (cod, pac, data) values (987, 1, '2027-01-10')"));
        db.execute(S("insert into atprocednovo (codigo, codat) values (1, 987)"));
        const qint64 cod = agenda(c.data, 2, 987);
        // Gathers into one row everything a cancellation touches: the appointment's fields, both
        // counts of unit 3 and the number of FAA rows. Comparing two such rows covers all the
        // statements at once.
        const auto estado = [&] {
            return db.select(S("select a.sit, a.faa_cod, a.dtrecep, a.usuario_cod, s.quant, s.qtdprox, "
                               " (select count(*) from atendnovo where cod = 987), (select count(*) from atprocednovo where codat = 987) "
                               " from cmiagenda a cross join cmisaldocota s where a.cod = ? and s.unid_cod = 3"),
                             {cod});
        };
        const auto antes = estado();
        // Without this, two empty results would compare equal and the test would prove nothing.
        ASSERT_EQ(antes.size(), 1);
        abre();
        carrega(cod);
        canc->rbPaciente->setChecked(true);
        // Drops the warning about the FAA shown at loading, so that the error must be the one and
        // only message of the save.
        dialogs->clear();
        // A real click, which does nothing on a disabled button, so it also requires the loaded
        // appointment to have enabled it.
        canc->btnGravar->click();
        EXPECT_EQ(dialogs->texts(), QStringList{S("Houve um erro ao gravar o registro. Contate o suporte.")});
        EXPECT_EQ(estado(), antes);

        // The statement would pass now: F4 and "Fechar" still write nothing.
        db.execute(S("DELETE FROM CONFIG_AUX WHERE CAMPO = 'falha'"));
        dialogs->clear();
        // The fault is gone by now, so a cancellation attempted by this key would succeed and show
        // up in estado().
        QTest::keyClick(canc->dbedtCod, Qt::Key_F4);
        canc->btnFechar->click();
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
        EXPECT_EQ(estado(), antes);
        EXPECT_FALSE(canc->isVisible());
    }
}
