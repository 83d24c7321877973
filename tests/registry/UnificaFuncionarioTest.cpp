// Professional merge: E's schedules fold into K's with their slots,
// exceptions and bookings; activities, users, procedures and team links move
// without duplicates; every reference moves; all of it in one transaction.
#include "TestDb.h"

#include "UAjusteFuncionario.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Merges professional 2 into professional 1 through the window and compares the affected tables as
// one text. SetUp gives both of them rows that clash and gives professional 2 some that do not, so
// one merge covers dropping duplicates as well as moving rows. A test enters the two codes with
// lados, presses the merge button and checks the dialog, then the tables through lista or estado.
class UnificaFuncionarioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Schedule 20 has the same unit and specialty as 10, so it can fold into it; 21 is in unit
        // 2, where professional 1 has none. Activities, users, procedures and teams follow the
        // same pattern: professional 2 has one entry that professional 1 also holds and one that
        // is new. The sequence is moved well past the seeded schedule codes, so a generated code
        // differs from the highest code plus one, which would be 22.
        const QStringList sql = {
            "alter sequence GEN_GRADE_HORARIO_ID restart with 100",
            "insert into ups (cod, nfan, func) values (1, 'UBS CENTRO', 2)",
            "insert into ups (cod, nfan) values (2, 'UBS NORTE')",
            "insert into atividadesp (cod, nome) values (1, 'CLINICO')",
            "insert into funcionarios (cod, nome, cns, ativo) values (1, 'ANA (K)', '898001160599806', 'S')",
            "insert into funcionarios (cod, nome, cns, ativo) values (2, 'ANA (E)', '', 'S')",
            "insert into grade_horario (cod, med, unid, esp) values (10, 1, 1, 1)",
            "insert into grade_horario (cod, med, unid, esp, inicio) values (20, 2, 1, 1, '2024-01-01')",
            "insert into grade_horario (cod, med, unid, esp, inicio, final) values (21, 2, 2, 1, '2024-01-01', '2999-01-01')",
            "insert into funchora (codigo, comp, dia) values (200, 20, 'Segunda-Feira')",
            "insert into funchora (codigo, comp, dia) values (210, 21, 'Terça-Feira')",
            "insert into func_excessao (cod, grade_cod) values (300, 20)",
            "insert into agenda_consulta (codigo, comp) values (400, 20)",
            "insert into funcesp (codfunc, codesp, unid, cbo, vinc) values (1, 1, 1, '225125', 'V')",
            "insert into funcesp (codfunc, codesp, unid, cbo, vinc) values (2, 1, 1, '225125', 'A')",
            "insert into funcesp (codfunc, codesp, unid, cbo, vinc, reg) values (2, 1, 2, '225125', 'V', '')",
            "insert into usuariosfunc (funcionario, usuario) values (1, 1)",
            "insert into usuariosfunc (funcionario, usuario) values (2, 1)",
            "insert into usuariosfunc (funcionario, usuario) values (2, 5)",
            "insert into funcproced (cod, med, espec, unid, cbo, proced, autom) values (1, 1, 1, 1, '225125', 'P1', 'N')",
            "insert into funcproced (cod, med, espec, unid, cbo, proced, autom) values (2, 2, 1, 1, '225125', 'P1', 'S')",
            "insert into funcproced (cod, med, espec, unid, cbo, proced, autom) values (3, 2, 1, 1, '225125', 'P2', 'S')",
            "insert into equipe (cod, descricao, unidade) values (5, 'ESF 5', 1)",
            "insert into equipe (cod, descricao, unidade) values (6, 'ESF 6', 2)",
            "insert into equipe2 (codequipe, codfunc) values (5, 1)",
            "insert into equipe2 (codequipe, codfunc) values (5, 2)",
            "insert into equipe2 (codequipe, codfunc, padrao) values (6, 2, 'S')",
            "insert into atendnovo (cod, pac, data, med, cod_prof_compartilhado) values (1, 1, '2024-01-01', 2, 2)",
            "insert into as_oficina (cod, func_cod) values (1, 2)",
        };
        // Nothing is caught here, so a refused insert stops SetUp and the test fails before the
        // window opens.
        for (const QString& s : sql) db.execute(s);
        form = std::make_unique<TfrmUnifica_Funcionario>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Fills the kept side, then the one to be removed, and leaves each field as a user would. The
    // order matters: the check for equal codes can only fire once both are known.
    void lados(const QString& k, const QString& e)
    {
        form->edtCodMantem->setText(k);
        form->edtCodMantemExit();
        form->edtCodDeleta->setText(e);
        form->edtCodDeletaExit();
    }
    // Joins columns with ':' and rows with a space, so two schedules read like "10:1:1 20:2:1".
    QString lista(const QString& sql)
    {
        QStringList r;
        for (const auto& l : db.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    // Everything the merge may touch, as one text.
    QString estado()
    {
        // Sections are separated by " | " and sorted where the seed puts several rows in a table,
        // so equal contents give equal text. A null original is read as 0, which makes the first
        // section "1:0 2:0" before a merge. A table newly touched by the merge should be added
        // here, or the rollback test will not notice it.
        return lista(QStringLiteral("select cod, coalesce(original, 0) from funcionarios order by cod")) + " | "
            + lista(QStringLiteral("select cod, med, unid from grade_horario order by cod")) + " | "
            + lista(QStringLiteral("select codigo, comp from funchora order by codigo")) + " | "
            + lista(QStringLiteral("select grade_cod from func_excessao")) + " | "
            + lista(QStringLiteral("select comp from agenda_consulta")) + " | "
            + lista(QStringLiteral("select codfunc, unid, vinc from funcesp order by codfunc, unid")) + " | "
            + lista(QStringLiteral("select funcionario, usuario from usuariosfunc order by funcionario, usuario")) + " | "
            + lista(QStringLiteral("select med, proced, autom from funcproced order by med, proced")) + " | "
            + lista(QStringLiteral("select codequipe, codfunc, padrao from equipe2 order by codequipe, codfunc")) + " | "
            + lista(QStringLiteral("select med, cod_prof_compartilhado from atendnovo")) + " | "
            + lista(QStringLiteral("select func from ups where cod = 1")) + " | " + lista(QStringLiteral("select func_cod from as_oficina"));
    }
    std::unique_ptr<TfrmUnifica_Funcionario> form;
};

} // namespace

TEST_F(UnificaFuncionarioTest, ChecksBeforeTheMerge)
{
    form->btnUnificaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Profissional que será mantido não informado"));
    // Equal codes are reported on leaving the second field. The merge then finds no professional
    // to remove, so the refused code did not stay in force.
    lados(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Códigos dos profissionais devem ser diferentes"));
    form->btnUnificaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Profissional a ser substituido não informado"));
    // K without CNS cannot absorb one with CNS.
    lados(QStringLiteral("2"), QStringLiteral("1"));
    form->btnUnificaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("CNS do Profissional apenas no cadastro que será excluído"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from funcionarios")), QStringLiteral("2"));
}

TEST_F(UnificaFuncionarioTest, MergeFoldsSchedulesListsAndReferencesIntoTheKeptProfessional)
{
    lados(QStringLiteral("1"), QStringLiteral("2"));
    // Professional 2 has one activity in unit 1 and another in unit 2, both loaded when the field
    // is left.
    EXPECT_EQ(form->cdsAtividDeleta->RecordCount(), 2);
    form->btnUnificaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Profissional 2 foi excluído.\r\nHistórico dele ficou com 1."));
    // Professional 1 had no schedule in unit 2, so the row found here is the one the merge created
    // for schedule 21.
    const qint64 nova = db.selectValue(QStringLiteral("select cod from grade_horario where med = 1 and unid = 2")).toLongLong();
    ASSERT_EQ(nova, 101);   // drawn from the generator, not max + 1
    const QString n = QString::number(nova);
    // Slot 200, the exception and the booking move from schedule 20 to 10, and slot 210 follows
    // the new schedule. On clashes the kept professional's row wins: the activity in unit 1 stays
    // V rather than A, and P1 stays N rather than S. User 5, procedure P2 and team 6 move over.
    // The first section, 1:2, shows that professional 1 remains and records 2 as its original.
    EXPECT_EQ(estado(), QStringLiteral("1:2 | 10:1:1 ") + n + QStringLiteral(":1:2 | 200:10 210:") + n
                            + QStringLiteral(" | 10 | 10 | 1:1:V 1:2:V | 1:1 1:5 | 1:P1:N 1:P2:S | 5:1:N 6:1:S | 1:1 | 1 | 1"));
    // Both sides are cleared after success, so a second click cannot repeat the merge with the old
    // codes.
    EXPECT_TRUE(form->edtCodMantem->text().isEmpty());
    EXPECT_EQ(form->cdsAtividMantem->RecordCount(), 0);
}

// The trigger makes the update of AS_OFICINA fail, after other tables have been changed. The
// tables must then read exactly as before, with no half-moved schedules or links.
TEST_F(UnificaFuncionarioTest, FailureAtTheLastRepointLeavesBothProfessionalsUntouched)
{
    db.execute(QStringLiteral("create exception E_TESTE_FALHA 'falha injetada'"));
    db.execute(QStringLiteral("create trigger T_TESTE_FALHA for AS_OFICINA before update as begin exception E_TESTE_FALHA; end"));
    // Taken before the codes are entered, so the comparison also covers changes made while looking
    // up the two professionals.
    const QString antes = estado();
    lados(QStringLiteral("1"), QStringLiteral("2"));
    form->btnUnificaClick();
    // The fixed start and the database's own text are checked separately, because what the driver
    // puts between them is not part of the test.
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro ao unificar profissional. Contate o suporte o seguinte erro: ")));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha injetada"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(estado(), antes);
    // The button must be usable again, so the merge can be retried once the cause is gone.
    EXPECT_TRUE(form->btnUnifica->isEnabled());
}
