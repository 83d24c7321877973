// Saving and deleting a request as the booking windows do it, with what the
// user is told: nothing pending, the question, a request date in the future,
// a slot taken meanwhile, and the deletion's refusals.
#include "TestDb.h"

#include "Dialogs.h"
#include "UAgendaSolicitacao.h"
#include "UDMGeral.h"

namespace {

// Decodes UTF-8 literals so that accented texts such as "NÃO" reach SQL and the comparisons as
// characters, not bytes.
QString S(const char* t) { return QString::fromUtf8(t); }

// Salva receives this text from its caller and shows it unchanged on a conflict, which lets a
// window choose its own closing sentence. The comparison is exact, including the \r\n breaks.
const char* kConflito = "Não foi possivel agendar horarios, \r\npois um dos horario selecionado já está reservado.\r\n"
                        "Verifique-os e corrija o agendamento";

class AgendaSolicitacaoTest : public ShellTest {
protected:
    // The user code 1 has to match the USUARIOS value that permissao() writes. A fatal failure of
    // startModules() here keeps the test body from running.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    // Date, hour line and patient are alike by default, so two results differ in Ordem alone:
    // vaga(1) and vaga(2) are two slots of one day for patient 100.
    TReservaAgenda vaga(int ordem, qint64 pac = 100)
    {
        TReservaAgenda r;
        r.Data = QDate::currentDate().addDays(7);
        r.Ordem = ordem;
        r.Horario = 1;
        r.Paciente = pac;
        return r;
    }
    // The old row goes first, so repeated calls leave one flag for the field, whichever value was
    // there before.
    void permissao(const char* flag)
    {
        db.execute(S("delete from USUARIOSCONF where CAMPO = 'Agenda_Comparec'"));
        db.execute(S("insert into USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) values (900, 1, 'Agenda_Comparec', ?)"), {S(flag)});
    }
    // Counts the whole table, so a row inserted for another workstation is included in the
    // expected numbers.
    int reservas() { return db.selectValue(S("select count(*) from AGENDA_CONSULTA")).toInt(); }
};

} // namespace

TEST_F(AgendaSolicitacaoTest, TheSaveAsksRefusesAFutureRequestDateAndWarnsOfATakenSlot)
{
    using Sv = TSolicitacaoAgenda::Salvamento;
    TSolicitacaoAgenda s;
    s.DataSolicitacao = QDate::currentDate();
    EXPECT_EQ(s.Salva(db, true, nullptr, S(kConflito)), Sv::NadaAGravar);
    EXPECT_TRUE(dialogs->shown.isEmpty());

    s.Novas = {vaga(1), vaga(2)};
    // Asked, No writes nothing.
    dialogs->answer(mbNo);
    EXPECT_EQ(s.Salva(db, true, nullptr, S(kConflito)), Sv::Recusado);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, S("Deseja salvar o registro?"));
    EXPECT_EQ(dialogs->shown[0].caption, S("Salvar"));
    EXPECT_EQ(dialogs->shown[0].defaultButton, int(mbNo));
    // A request date of tomorrow is refused, with or without the question.
    s.DataSolicitacao = QDate::currentDate().addDays(1);
    dialogs->clear();
    EXPECT_EQ(s.Salva(db, false, nullptr, S(kConflito)), Sv::Recusado);
    EXPECT_EQ(dialogs->lastText(), S("Data de solicitação não pode ser posterior a data atual"));
    EXPECT_EQ(reservas(), 0);
    // Another workstation took slot 2 meanwhile.
    db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, ORDEM, COMP, STATUS) values (500, ?, 200, 2, 1, 'NÃO')"),
               {vaga(2).Data});
    // The date must be acceptable again, or its refusal would hide the slot conflict.
    s.DataSolicitacao = QDate::currentDate();
    dialogs->clear();
    EXPECT_EQ(s.Salva(db, false, nullptr, S(kConflito)), Sv::Conflito);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, S(kConflito));
    EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Warning);
    EXPECT_EQ(dialogs->shown[0].caption, TdmGeral::TituloSistema());
    // The one row is the other workstation's. Slot 1 was free, yet it was not stored either: a
    // conflict on one slot stops the whole request, and Novas keeps both entries for correction.
    EXPECT_EQ(reservas(), 1);
    EXPECT_EQ(s.Novas.size(), 2);
    // Corrected, today's request saves after Yes.
    s.Novas[1].Ordem = 3;
    dialogs->answer(mbYes);
    EXPECT_EQ(s.Salva(db, true, nullptr, S(kConflito)), Sv::Gravado);
    EXPECT_EQ(reservas(), 3);
}

TEST_F(AgendaSolicitacaoTest, TheDeletionsRefusalsAndTheWholeDeletion)
{
    using E = TSolicitacaoAgenda::Exclusao;
    TSolicitacaoAgenda s;
    s.DataSolicitacao = QDate::currentDate();
    s.Novas = {vaga(1), vaga(2)};
    const QString pergunta = S("Realmente deseja apagar todos os agendamentos deste paciente?");
    // Granted first, so the refusal below comes from the unsaved state and not from a missing
    // right.
    permissao("S");
    // Never saved.
    EXPECT_EQ(s.Exclui(db, false, 2, pergunta), E::Recusada);
    EXPECT_EQ(dialogs->lastText(), S("Não é possível excluir agendamento que ainda não foi gravado "));
    ASSERT_EQ(s.Salva(db, false, nullptr, S(kConflito)), TSolicitacaoAgenda::Salvamento::Gravado);
    struct Caso {
        const char* flag;
        int reservas;
        int resposta;       // mbNone: no question expected
        E resultado;
        const char* texto;
    };
    // The count is handed in by the caller: the first case passes 0 while two rows are stored, and
    // is told there is nothing to delete. In the last case the question is also the last text, so
    // No adds no message.
    const Caso casos[] = {
        {"S", 0, mbNone, E::Recusada, "Não há horário a excluir."},
        {"N", 2, mbNone, E::Recusada, "Este usuário não tem permissão para excluir agendamento de paciente"},
        {"S", 2, mbNo, E::Desistiu, "Realmente deseja apagar todos os agendamentos deste paciente?"},
    };
    for (const Caso& c : casos) {
        permissao(c.flag);
        dialogs->clear();
        if (c.resposta != mbNone) dialogs->answer(c.resposta);
        EXPECT_EQ(s.Exclui(db, true, c.reservas, pergunta), c.resultado) << c.texto;
        EXPECT_EQ(dialogs->lastText(), S(c.texto));
        EXPECT_EQ(reservas(), 2);
    }
    // An attended booking refuses the whole deletion.
    permissao("S");
    // Marking slot 1 alone is enough to keep slot 2 as well, even after Yes.
    db.execute(S("update AGENDA_CONSULTA set STATUS = 'SIM' where ORDEM = 1"));
    dialogs->clear();
    dialogs->answer(mbYes);
    EXPECT_EQ(s.Exclui(db, true, 2, pergunta), E::Recusada);
    EXPECT_EQ(dialogs->lastText(), S("Não pode ser excluido agendamento marcado como comparecido."));
    EXPECT_EQ(reservas(), 2);
    db.execute(S("update AGENDA_CONSULTA set STATUS = 'NÃO'"));
    dialogs->answer(mbYes);
    EXPECT_EQ(s.Exclui(db, true, 2, pergunta), E::Excluida);
    EXPECT_EQ(reservas(), 0);
}
