// Two workstations mark one request of the referral centre through a
// Firebird server on loopback: one marking and one transport request; the
// other workstation is told and writes nothing.
#include "EstacaoServidor.h"

#include "UCentralMarcacao.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// Sets two connections to one Firebird server against each other: the TfrmCentralMarcacao window
// under test, and outra, which plays the second workstation. Both work on request 10, which SetUp
// stores unmarked with status 1. A test fills the window, lets outra change the request without
// committing, then clicks save and reads the result through outra. Everything runs in one thread,
// so whatever the other workstation does during the save has to happen inside a dialog, through
// the hook of DialogosComGancho.
#define S QStringLiteral

// Answers as scripted, after running the hook on the question that follows
// a lock conflict.
class DialogosComGancho : public ScriptedDialogs {
public:
    // Empty by default, and then the dialogs behave like the plain scripted ones.
    std::function<void()> aoPerguntarDeNovo;
    TDialogAnswer show(const TDialogRequest& r, QWidget* parent) override
    {
        // The hook runs before the answer is given, so the other workstation's change is complete
        // by the time the save tries again.
        if (aoPerguntarDeNovo && r.text.contains(S("deseja tentar novamente?"))) aoPerguntarDeNovo();
        return ScriptedDialogs::show(r, parent);
    }
};

class CentralMarcacaoServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves that function only, so without this check
        // the lines below would use a server and modules that may not be there.
        if (HasFatalFailure()) return;
        // Destroys the old dialogs before the new ones are built; a plain assignment would do it
        // the other way round.
        dialogs.reset();
        dialogs = std::make_unique<DialogosComGancho>();
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // A connection of its own to the same database, so its locks and uncommitted changes meet
        // those of the window as a second client's would.
        outra.open(servidor->params(principal));
        for (const char* sql : {"INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')",
                                "INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (4, 'SUS ESTADUAL')",
                                "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)",
                                "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (7, 'HOSPITAL A')",
                                "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (9, 'HOSPITAL B')",
                                "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, CONVENIO, DATA, STATUS, ORDEM) VALUES (10, 1, 3, 4, '2024-02-01', 1, 1)"})
            outra.execute(QString::fromUtf8(sql));
        // A lock held by the other workstation is reported at once.
        dmConexao->SQLConexao.setDefaultLockTimeout(0);
    }
    void TearDown() override
    {
        // The window goes first, and the transaction before the connection it was started on.
        form.reset();
        transacao.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;
    // A member and not a local, so that the hook can commit it and TearDown can release it when a
    // test stops half way.
    std::unique_ptr<DbTransaction> transacao;
    std::unique_ptr<TfrmCentralMarcacao> form;
};

} // namespace

// The other marking is uncommitted when the save starts, so the first attempt meets a lock. It is
// committed while the question is open, so the second attempt finds the request already marked and
// must stop.
TEST_F(CentralMarcacaoServidorTest, TheWorkstationThatMarksSecondIsToldAndWritesNoTransportRequest)
{
    form = std::make_unique<TfrmCentralMarcacao>();
    TfrmCentralMarcacao* f = form.get();
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->dbedtCodAgend->text(), S("10"));
    f->dbedtDtMarcacao->setFocus(Qt::TabFocusReason);
    f->dbedtDtConsulta->setFocus(Qt::TabFocusReason);
    // The window asks for 1 March at place 7, the other workstation for 2 March at place 9; the
    // different values show whose marking was stored.
    f->cdsAgenda->SetValue(S("DATACONSULTA"), QDate(2024, 3, 1));
    f->dbedtLocal->setFocus(Qt::TabFocusReason);
    f->dbedtLocal->setText(S("7"));
    Q_EMIT f->dbedtLocal->textEdited(S("7"));
    f->chkReservar->setFocus(Qt::TabFocusReason);
    // Asks for transport as well, so a save that went through would add a second row to
    // SEMRESERVA.
    f->chkReservar->setChecked(true);

    // The other workstation marks the same request, with its vehicle, and
    // has not committed yet when this one saves.
    transacao = outra.startTransaction();
    // One affected row confirms that the request was still unmarked and that this transaction now
    // holds it.
    ASSERT_EQ(transacao->execute(S("UPDATE CENTRALAGENDA SET STATUS = 2, DATAMARCACAO = '2024-02-15', DATACONSULTA = '2024-03-02', "
                                   "LOCAL = 9 WHERE COD = 10 AND (STATUS < 2 OR STATUS IS NULL)")),
              1);
    transacao->execute(S("INSERT INTO SEMRESERVA (COD, CODPAC, MOTIVO, CONFIRM, DATA, DESTINO_COD) "
                         "VALUES (gen_id(GEN_SEMRESERVA, 1), 1, 0, 0, '2024-03-02', 9)"));
    // The cast holds because SetUp put a DialogosComGancho there.
    static_cast<DialogosComGancho*>(dialogs.get())->aoPerguntarDeNovo = [this] {
        // If the question came up again the transaction would already be closed, so it is
        // committed just once.
        if (transacao && transacao->isActive()) transacao->commit();
    };
    dialogs->answer(mbYes);
    f->btnGravar->click();

    const QStringList textos = dialogs->texts();
    // Exactly two messages: one question about the lock, then the refusal. A third would mean that
    // the retry met the lock again or that the save was reported as done.
    ASSERT_EQ(textos.size(), 2) << textos.join(S(" | ")).toStdString();
    EXPECT_EQ(textos[0], S("Há outro usuario acessando este registro, deseja tentar novamente?"));
    EXPECT_EQ(textos[1], S("Esta solicitação já foi marcada em outra estação. Nada foi gravado."));
    const auto r = outra.select(S("SELECT STATUS, LOCAL, DATACONSULTA FROM CENTRALAGENDA WHERE COD = 10"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toInt(), 2);
    EXPECT_EQ(r[0][1].toInt(), 9);
    EXPECT_EQ(r[0][2].toDate(), QDate(2024, 3, 2));
    const auto transporte = outra.select(S("SELECT DESTINO_COD FROM SEMRESERVA"));
    // The single row is the other workstation's, with destination 9.
    ASSERT_EQ(transporte.size(), 1);
    EXPECT_EQ(transporte[0][0].toInt(), 9);
}

// The other workstation holds the request while this one saves and the clerk
// gives up: nothing is written, "gravado" is not said and what was typed
// stays; once the other lets go, the next F4 writes that marking.
TEST_F(CentralMarcacaoServidorTest, AMarkingGivenUpOnALockIsKeptAndWrittenByTheNextSave)
{
    form = std::make_unique<TfrmCentralMarcacao>();
    TfrmCentralMarcacao* f = form.get();
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->dbedtCodAgend->text(), S("10"));
    f->dbedtDtMarcacao->setFocus(Qt::TabFocusReason);
    f->dbedtDtConsulta->setFocus(Qt::TabFocusReason);
    f->cdsAgenda->SetValue(S("DATACONSULTA"), QDate(2024, 3, 1));
    f->dbedtLocal->setFocus(Qt::TabFocusReason);
    f->dbedtLocal->setText(S("7"));
    Q_EMIT f->dbedtLocal->textEdited(S("7"));
    f->chkReservar->setFocus(Qt::TabFocusReason);
    f->chkReservar->setChecked(true);

    transacao = outra.startTransaction();
    // Touches the remark alone and leaves the status at 1, so what stops the save is the lock and
    // not a marking made elsewhere.
    ASSERT_EQ(transacao->execute(S("UPDATE CENTRALAGENDA SET OBSV = 'em uso' WHERE COD = 10")), 1);
    dialogs->answer(mbNo);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{S("Há outro usuario acessando este registro, deseja tentar novamente?")});
    EXPECT_EQ(outra.selectValue(S("SELECT STATUS FROM CENTRALAGENDA WHERE COD = 10")).toInt(), 1);
    EXPECT_EQ(outra.selectValue(S("SELECT COUNT(*) FROM SEMRESERVA")).toInt(), 0);
    // Still in edit with the typed place and date, which is what lets the later saves run without
    // retyping.
    EXPECT_EQ(f->cdsAgenda->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f->dbedtLocal->text(), S("7"));
    EXPECT_EQ(f->dbedtDtConsulta->text(), S("01/03/2024"));

    // Still held: a second F4 is told again, never "gravado".
    dialogs->clear();
    dialogs->answer(mbNo);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{S("Há outro usuario acessando este registro, deseja tentar novamente?")});
    EXPECT_EQ(outra.selectValue(S("SELECT STATUS FROM CENTRALAGENDA WHERE COD = 10")).toInt(), 1);

    // The rollback frees the request unchanged, and no answer is scripted because no question
    // should follow.
    transacao->rollback();
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{S("Agendamento 10 gravado")});
    const auto r = outra.select(S("SELECT STATUS, LOCAL, DATACONSULTA, DATAMARCACAO FROM CENTRALAGENDA WHERE COD = 10"));
    ASSERT_EQ(r.size(), 1);
    // Status 2 with the values typed before the two refusals, and the session date as marking
    // date.
    EXPECT_EQ(r[0], (QVariantList{2, 7, QDate(2024, 3, 1), QDate(2024, 2, 15)}));
    const auto transporte = outra.select(S("SELECT DESTINO_COD, DATA FROM SEMRESERVA"));
    ASSERT_EQ(transporte.size(), 1);
    // One transport request after three save attempts: the two given up left none behind.
    EXPECT_EQ(transporte[0], (QVariantList{7, QDate(2024, 3, 1)}));
}
