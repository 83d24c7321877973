// Equipment register and loans: the counter of units on loan, the checks of a
// loan, deletion and the statement of commitment.
#include "DistribuicaoFixture.h"

#include "ReportDocument.h"
#include "SaidaRelatorioGravada.h"
#include "UEmprestimoEquip.h"
#include "UEquipamento.h"
#include "URel_AtestEmprestEquip.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

using namespace Farmacia;

namespace {

// Drives the loan window and the equipment register through their edits, check boxes and buttons,
// then judges the outcome by the messages recorded in dialogs and by rows read back with SQL. The
// fixture seeds two equipments and three patients, and its helper types and saves a whole loan.
// What ties the loan tests together is the pair EMPEQUIP, one row per loan, and SLDEQUIP, the
// units out per equipment, which have to move together.
QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Both window pointers start empty and a test opens what it needs through abre. The member
// saldo(int) hides Farmacia::saldo here, so saldo(1) reads the loan counter and not a medicine
// balance.
class EmprestimoEquipTest : public JanelaEstoqueTest {
protected:
    void SetUp() override
    {
        JanelaEstoqueTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the inserts would run on a session that did not start.
        if (HasFatalFailure()) return;
        dmConexao->NomeCidade = QStringLiteral("VILA NOVA");
        parametro(db, QStringLiteral("Outro_Municipio"), QStringLiteral("N"));
        const auto x = [&](const QString& sql) { db.execute(sql); };
        // Two units of equipment 1 are the limit that a third loan runs into.
        x(QStringLiteral("INSERT INTO EQUIPA (COD, NOME, MARCA, QUANT) VALUES (1, 'CADEIRA DE RODAS', 'JAGUARIBE', 2)"));
        x(QStringLiteral("INSERT INTO EQUIPA (COD, NOME, MARCA, QUANT) VALUES (2, 'MULETA', 'ORTO', 5)"));
        // The patients are inserted here and not by cria, where 11 is deceased and 12 inactive.
        // Patient 10 carries the certificate and book that the statement prints.
        x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO, FONE_PACIENTES, CERTIDAO, "
                         "LIVRO_CARTORIO) VALUES (10, 'MARIA DA SILVA', 'S', 'N', '3333-4444', '123456', 'B-12')"));
        x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (11, 'JOAO SOUZA', 'S', 'N')"));
        x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (12, 'ANA LIMA', 'S', 'N')"));
    }
    // Called by the base TearDown before the deferred deletions and the shell's own tear-down.
    // Resetting an empty pointer does nothing, so a test may open just one of the windows.
    void fecha() override
    {
        emp.reset();
        eq.reset();
    }
    // A new loan of equipment to patient, saved.
    void empresta(TFrmEmprestimoEquip* f, const QString& equip, const QString& pac)
    {
        // Typing from code does not move the focus, so each exit handler is called by hand before
        // the save. A refused loan stays in the window, and the next call types over it.
        digita(f->dbedtCodEquip, equip);
        f->dbedtCodEquipExit();
        digita(f->dbedtCodPac, pac);
        f->dbedtCodPacExit();
        f->btnGravarClick();
    }
    // SALDO counts the units out on loan, not those left: after one loan of equipment 1 it is 1.
    int saldo(int equip) { return db.selectValue(QStringLiteral("SELECT SALDO FROM SLDEQUIP WHERE EQUIP = ?"), {equip}).toInt(); }
    // Returned loans are counted too, so 3 rows can stand beside a SALDO of 2.
    int emprestimos() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM EMPEQUIP")).toInt(); }
    std::unique_ptr<TFrmEmprestimoEquip> emp;
    std::unique_ptr<TfrmEquipamento> eq;
};

} // namespace

// Follows SALDO of equipment 1, which has 2 units: 1, 2, a third refused, 1 after a return, 2
// again, 3 after unticking, 2 after a deletion. Each step builds on the state left by the one
// before, so they cannot be reordered.
TEST_F(EmprestimoEquipTest, TheCounterKeepsLoansWithinTheUnitsOwned)
{
    TFrmEmprestimoEquip* f = abre(emp);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Empréstimo de Equipamentos"));
    EXPECT_FALSE(f->dbedtDataD->isEnabled());
    // The first loan creates the counter; a patient with an open loan is asked about it.
    empresta(f, QStringLiteral("1"), QStringLiteral("10"));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saldo(1), 1);
    // The reply is set beforehand because the question comes up inside empresta.
    dialogs->answer(mbNo);
    empresta(f, QStringLiteral("1"), QStringLiteral("10"));
    EXPECT_EQ(dialogs->shown.first().text,
              QStringLiteral("Já existe(m) equipamento(s) emprestado(s) não devolvido(s) em nome deste paciente, continuar?"));
    EXPECT_EQ(saldo(1), 2);
    dialogs->clear();
    // The third of two units is refused and not saved.
    empresta(f, QStringLiteral("1"), QStringLiteral("11"));
    // Patient 11 has no open loan, so the refusal comes from the units alone.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Toda quantidade disponivel já esta emprestada!"));
    EXPECT_EQ(emprestimos(), 2);
    EXPECT_EQ(saldo(1), 2);
    // Returning one lets a new loan through.
    f->btnCancelarClick();
    // Leaves any record still being typed, so that First lands on a stored loan, here code 1.
    f->cdsEmprestimo->Cancel();
    f->cdsEmprestimo->First();
    f->dbchkDevolvido->click();
    EXPECT_TRUE(f->dbedtDataD->isEnabled());
    // Ticked without a date, then with tomorrow, the return is refused; today is accepted. SALDO
    // drops from 2 to 1 with that last save.
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de devolução inválida!"));
    digita(f->dbedtDataD, dia(hoje().addDays(1)));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de devolução maior que hoje!"));
    digita(f->dbedtDataD, dia(hoje()));
    f->btnGravarClick();
    EXPECT_EQ(saldo(1), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DEVOLV FROM EMPEQUIP WHERE COD = 1")).toInt(), 1);
    dialogs->clear();
    empresta(f, QStringLiteral("1"), QStringLiteral("12"));
    // Patient 12 has nothing on loan, so no question is expected here.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(emprestimos(), 3);
    EXPECT_EQ(saldo(1), 2);
    // Unticking a returned loan raises the counter without checking the units owned.
    f->cdsEmprestimo->Cancel();
    f->cdsEmprestimo->First();
    f->dbchkDevolvido->click();
    f->btnGravarClick();
    EXPECT_EQ(saldo(1), 3);
    // Deleting a loan still out lowers the counter; a returned one leaves it.
    f->cdsEmprestimo->Cancel();
    // All three loans are out at this point, the first having been unticked, so deleting the last
    // one must take SALDO from 3 to 2.
    f->cdsEmprestimo->Last();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(emprestimos(), 2);
    EXPECT_EQ(saldo(1), 2);
    // An equipment with loans is not deleted.
    TfrmEquipamento* e = abre(eq);
    digita(e->dbedtCodigo, QStringLiteral("1"));
    e->cdsCadastro->Cancel();
    // Equipment 1 still has two loans, which is what blocks its deletion.
    e->cdsCadastro->Locate(QStringLiteral("COD"), 1);
    e->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existe um emprestimo efetuado para este equipamento, impossivel excluir."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM EQUIPA")).toInt(), 2);
}

// A clash on the code makes the window save again under the next one. The counter must rise with
// the try that succeeds, or a single loan would count as two units.
TEST_F(EmprestimoEquipTest, ALoanWhoseCodeWasTakenMovesOnAndCountsOnce)
{
    TFrmEmprestimoEquip* f = abre(emp);
    // The code is taken when the window opens, which leaves room for the row inserted below to
    // claim it first.
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    // Another workstation lent a crutch under code 1 meanwhile.
    db.execute(QStringLiteral("INSERT INTO EMPEQUIP (COD, CODEQUIP, CODPA, DATAE, DEVOLV) VALUES (1, 2, 11, CURRENT_DATE, 0)"));
    // The other loan is written with plain SQL, so its counter is written as well; saldo(2) at the
    // end shows that the clash left it alone.
    db.execute(QStringLiteral("INSERT INTO SLDEQUIP (EQUIP, SALDO) VALUES (2, 1)"));
    empresta(f, QStringLiteral("1"), QStringLiteral("10"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODEQUIP || ':' || CODPA FROM EMPEQUIP WHERE COD = 2")).toString(),
              QStringLiteral("1:10"));
    // The counter rose once, not once per try.
    EXPECT_EQ(saldo(1), 1);
    EXPECT_EQ(saldo(2), 1);
}

TEST_F(EmprestimoEquipTest, LoanChecksAndTheStatement)
{
    TFrmEmprestimoEquip* f = abre(emp);
    // Unknown codes.
    empresta(f, QStringLiteral("9"), QStringLiteral("10"));
    // Code 9 is not in EQUIPA, and an unknown code is reported like an empty one. Patient 99 is
    // treated the same way.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Equipamento não preenchido"));
    empresta(f, QStringLiteral("2"), QStringLiteral("99"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente não preenchido"));
    // A return date before the loan date is refused; the same day is accepted.
    digita(f->dbedtDataE, dia(hoje()));
    f->dbchkDevolvido->click();
    digita(f->dbedtDataD, dia(hoje().addDays(-1)));
    // The check runs in the exit handler, which digita does not trigger.
    f->dbedtDataExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A data de devolução não pode ser menor que a data de empréstimo."));
    dialogs->clear();
    digita(f->dbedtDataD, dia(hoje()));
    f->dbedtDataExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // Drops the refused loan with its return mark, so that the next one starts as a plain loan.
    f->btnCancelarClick();
    empresta(f, QStringLiteral("2"), QStringLiteral("10"));
    ASSERT_EQ(emprestimos(), 1);
    // The statement of the saved loan.
    db.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'OPERADOR' WHERE CODIGO = 1"));
    f->cdsEmprestimo->Cancel();
    f->cdsEmprestimo->First();
    // Has to exist before the button is pressed, since the printed document is then looked up in
    // its docs.
    SaidaGravada saida;
    f->BtnAtestadoClick();
    ASSERT_EQ(saida.docs.size(), 1);
    const QString t = saida.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Atestado de Compromisso")));
    EXPECT_TRUE(t.contains(QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE DE VILA NOVA")));
    // The whole statement, whatever the lines it wraps into.
    EXPECT_TRUE(QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified().contains(QStringLiteral(
        "Atesto para os devidos fins que recebi da SECRETARIA MUNICIPAL DE SAÚDE DE VILA NOVA, na data de hoje, a título de "
        "empréstimo, um MULETA, marca ORTO e comprometo-me com o zelo e preservação do equipamento tendo em vista que "
        "trata-se de material público, devolvendo-o à SECRETARIA quando não mais se fizer necessário.")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Nome: MARIA DA SILVA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Certidao: 123456 - Livro: B-12"))) << t.toStdString();
    // The session runs as user 1, whose name was changed to OPERADOR above.
    EXPECT_TRUE(t.contains(QStringLiteral("Emprestado por: OPERADOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("VILA NOVA, ") + TfrmRel_AtestEmprestEquip::DataExtenso(hoje())));
    // The line above builds its expected text with the same function, so this fixed date pins the
    // format: no leading zero and the month in lower case.
    EXPECT_EQ(TfrmRel_AtestEmprestEquip::DataExtenso(QDate(2026, 3, 2)), QStringLiteral("2 de março de 2026"));
    // An unsaved loan prints nothing.
    f->btnCancelarClick();
    digita(f->dbedtCodEquip, QStringLiteral("2"));
    f->BtnAtestadoClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Primeiro grave o empréstimo."));
    // The count stays at 1, the statement printed earlier.
    EXPECT_EQ(saida.docs.size(), 1);
}

TEST_F(EmprestimoEquipTest, EquipmentRegisterNeedsANameAndMovesPastATakenCode)
{
    TfrmEquipamento* e = abre(eq);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Cadastro Equipamentos"));
    // Codes 1 and 2 are seeded, so the new record offers 3.
    EXPECT_EQ(e->dbedtCodigo->text(), QStringLiteral("3"));
    // Another workstation saved equipment 3 meanwhile.
    db.execute(QStringLiteral("INSERT INTO EQUIPA (COD, NOME, QUANT) VALUES (3, 'ANDADOR', 1)"));
    digita(e->dbedtNome, QStringLiteral("CAMA HOSPITALAR"));
    digita(e->dbedtMarca, QStringLiteral("ACME"));
    digita(e->dbedtQuant, QStringLiteral("4"));
    e->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 3 foi usado por outro usuário.\r\nO registro foi gravado com o código 4."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME || ':' || MARCA || ':' || QUANT FROM EQUIPA WHERE COD = 4")).toString(),
              QStringLiteral("CAMA HOSPITALAR:ACME:4"));
    // A stored equipment cannot lose its name.
    e->cdsCadastro->Cancel();
    ASSERT_TRUE(e->cdsCadastro->Locate(QStringLiteral("COD"), 4));
    digita(e->dbedtNome, QString());
    e->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do equipamento não pode ser nulo"));
    // Asked on leaving, "No" drops the typing.
    dialogs->answer(mbNo);
    // With "No" the call still returns true, and the stored name stays as it was.
    EXPECT_TRUE(e->SalvaPendencias(true));
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Salvar"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM EQUIPA WHERE COD = 4")).toString(), QStringLiteral("CAMA HOSPITALAR"));
}

// Sends real key events and moves the focus, where the other tests call the handlers directly. A
// half-typed date must raise no message.
TEST_F(EmprestimoEquipTest, DatesAreCheckedOnLeavingNotAtEveryKey)
{
    TFrmEmprestimoEquip* f = abre(emp);
    const QDate ontem = hoje().addDays(-1);
    // Sends one character at a time and looks for a dialog after each, so a failure names the key
    // that caused it.
    const auto tecla = [&](QWidget* w, const QString& texto) {
        for (QChar c : texto) {
            QTest::keyClick(w, c.toLatin1());
            EXPECT_TRUE(dialogs->shown.isEmpty()) << "at " << QString(c).toStdString() << ": " << dialogs->lastText().toStdString();
        }
    };
    dialogs->clear();
    f->dbedtDataE->setFocus(Qt::TabFocusReason);
    // The exit check depends on the field really having the focus, which in turn needs the active
    // window that abre provides.
    ASSERT_TRUE(f->dbedtDataE->hasFocus());
    tecla(f->dbedtDataE, ontem.toString(QStringLiteral("ddMMyyyy")));
    f->dbchkDevolvido->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cdsEmprestimo->FieldByName(QStringLiteral("DATAE"))->AsDate(), ontem);
    // A return date before the loan date: told once, when the field is left.
    f->dbchkDevolvido->click();
    // The field can take the focus only after the tick has enabled it.
    f->dbedtDataD->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f->dbedtDataD->hasFocus());
    tecla(f->dbedtDataD, ontem.addDays(-1).toString(QStringLiteral("ddMMyyyy")));
    f->dbedtCodEquip->setFocus(Qt::TabFocusReason);
    // Comparing the whole list proves that the message came once and that nothing else was shown.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("A data de devolução não pode ser menor que a data de empréstimo.")});
}
