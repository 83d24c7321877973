// The payment of consultations as the clerk types it: a full payment date
// takes the consultation's value, anything else empties it, the save writes
// every line or none, and the list printed for the payment.
#include "TestDb.h"

#include "Dialogs.h"
#include "ReportPreview.h"
#include "UConfConsMed.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The tests drive the window as the clerk would and compare three things: the grid (texto), the
// total shown, and the stored rows (pagamento). Professionals 5 to 8 cover one autonomous
// activity, two of them, an inactive person and a link of another kind.
class ConfConsMedTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2027, 3, 20);
        // Set before the window is created, which opens with this unit already filled in.
        dmConexao->CodigoUnidade = S("1");
        // A dialog reported as unscripted fails the test with its text, so an unexpected question
        // can't go by unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        auto x = [this](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
        // An update or insert, so it works whether or not unit 1 already exists.
        x("update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)");
        x("insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')");
        x("insert into ATIVIDADESP (COD, NOME) values (11, 'PEDIATRIA')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO, CPF, FONE) values (5, 'DR ANA', 'S', '12345678901', '5555-0001')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DR MULTI', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (7, 'DR INATIVO', 'N')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (8, 'DR VINCULADO', 'S')");
        // Each text holds the professional, the activity, the kind of link and the value of a
        // consultation. The window takes links of kind 'A'; the 'V' of professional 8 is there to
        // be left out.
        const char* atividades[] = {"(5, 10, 'A', 50)", "(6, 10, 'A', 30)", "(6, 11, 'A', 40)", "(7, 10, 'A', 20)",
                                    "(8, 10, 'V', 60)"};
        // The closing parenthesis is replaced by the columns that all rows share: "(5, 10, 'A',
        // 50)" becomes "(5, 10, 'A', 50, 1, '225125', 'S')". Every occurrence is replaced, so a
        // tuple may hold just one ")".
        for (const char* a : atividades)
            db.execute(S("insert into FUNCESP (CODFUNC, CODESP, VINC, VALOR, UNID, CBO, ATIVO) values ") +
                       S(a).replace(S(")"), S(", 1, '225125', 'S')")));
        // Two schedules of the same professional, one per speciality. A booking reaches its
        // speciality through COMP, the schedule's code, so booking 4 with COMP 2 belongs to
        // speciality 11 and stays out of a list for 10.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')");
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 5, 1, 11, '2020-01-01', '2099-12-31')");
        for (int i = 0; i < 4; ++i)
            x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (?, ?)",
              {100 + i, QStringList{S("ANA"), S("BETO"), S("CAIO"), S("DIANA")}[i]});
        // Unpaid; paid 45 on the 12th; a payment date without value; another speciality's.
        x("insert into AGENDA_CONSULTA (CODIGO, DATAREQ, DATA, PAC, ORDEM, COMP, STATUS) values (1, '2027-03-01', '2027-03-10', 100, 1, 1, 'NÃO')");
        x("insert into AGENDA_CONSULTA (CODIGO, DATAREQ, DATA, PAC, ORDEM, COMP, STATUS, VALOR, DTPG) "
          "values (2, '2027-03-02', '2027-03-11', 101, 1, 1, 'SIM', 45, '2027-03-12')");
        // Requested in March for a consultation in April: it is listed by request day and left out
        // by consultation day.
        x("insert into AGENDA_CONSULTA (CODIGO, DATAREQ, DATA, PAC, ORDEM, COMP, STATUS, DTPG) "
          "values (3, '2027-03-03', '2027-04-12', 102, 1, 1, 'NÃO', '2027-03-05')");
        x("insert into AGENDA_CONSULTA (CODIGO, DATAREQ, DATA, PAC, ORDEM, COMP, STATUS) values (4, '2027-03-04', '2027-03-10', 103, 1, 2, 'NÃO')");
    }
    void TearDown() override
    {
        // The hook is static and outlives the window. Left set by a test that stopped early, it
        // would make the saves of later tests fail.
        TfrmConfConsMed::AntesDeConfirmar = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    TfrmConfConsMed* abre()
    {
        form = std::make_unique<TfrmConfConsMed>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::processEvents();
        // The period is typed in after the window is shown, so the tests don't depend on the dates
        // it proposes.
        form->mk_data_inicial->setText(S("01/03/2027"));
        form->mk_data_final->setText(S("31/03/2027"));
        return form.get();
    }
    // Setting a text in code doesn't leave the field, so the exit handlers are called by hand, in
    // the clerk's order. The professional comes first because his exit may fill in the speciality.
    // Without esp that choice stands; with esp it is overwritten before the speciality's own exit
    // looks it up.
    void escolhe(const char* medico, const char* esp = nullptr)
    {
        form->edtMedico->setText(S(medico));
        form->edtMedicoExit();
        if (esp) form->edtEspec->setText(S(esp));
        form->edtEspecExit();
    }
    // A cell without an item reads as empty text, so this can't tell a missing cell from a blank
    // one.
    QString texto(int r, int c) { return form->grdConfirma->item(r, c) ? form->grdConfirma->item(r, c)->text() : QString(); }
    // Gives the stored payment as "date|value", for example "16/03/2027|50". Null columns leave
    // their side empty, so an unpaid booking reads "|". The booking has to exist, as the first row
    // is read without a check.
    QString pagamento(int codigo)
    {
        const auto r = db.select(S("select DTPG, VALOR from AGENDA_CONSULTA where CODIGO = ?"), {codigo});
        return r[0][0].toDate().toString(S("dd/MM/yyyy")) + S("|") + (r[0][1].isNull() ? QString() : QString::number(r[0][1].toDouble()));
    }
    std::unique_ptr<TfrmConfConsMed> form;
};

} // namespace

TEST_F(ConfConsMedTest, AFullPaymentDateTakesTheValueAndTheSaveWritesEveryLine)
{
    TfrmConfConsMed* f = abre();
    EXPECT_EQ(f->edtNomeUnidade->text(), S("UBS CENTRO"));
    escolhe("5");
    EXPECT_EQ(f->edtNomeMedico->text(), S("DR ANA"));
    EXPECT_EQ(f->edtEspec->text(), S("10"));       // his only autonomous activity
    EXPECT_EQ(f->edtNomeEspec->text(), S("CLINICO"));
    EXPECT_DOUBLE_EQ(f->ValorConsulta, 50);
    f->btnConsulta->click();
    // Only the bookings of that speciality's schedule, by request day.
    ASSERT_EQ(f->grdConfirma->rowCount(), 3);
    EXPECT_EQ(texto(0, TfrmConfConsMed::colPaciente), S("ANA"));
    EXPECT_EQ(texto(1, TfrmConfConsMed::colValor), S("45,00"));
    EXPECT_EQ(texto(1, TfrmConfConsMed::colPago), S("12/03/2027"));
    EXPECT_EQ(texto(2, TfrmConfConsMed::colValor), QString());
    EXPECT_EQ(texto(2, TfrmConfConsMed::colPago), S("05/03/2027"));
    // The third line has a payment date but no value and adds nothing to the total.
    EXPECT_EQ(f->lblTotal->text(), S("Valor Total: 45,00"));
    // Filling the grid also sets cell texts, but must not count as a change by the clerk.
    EXPECT_FALSE(f->Alterado);

    struct Passo {
        int linha;
        const char* pago;
        const char* valor;
        const char* total;
    };
    const Passo passos[] = {
        {0, "15/03/2027", "50,00", "95,00"},      // a full date: the current value
        {1, "13/03/2027", "50,00", "100,00"},     // a paid line retyped: the current value, not 45
        {1, "13/03/20", "", "50,00"},             // incomplete: no value
        {0, "31/02/2027", "", "0,00"},            // impossible: no value
        {0, "16/03/2027", "50,00", "50,00"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.pago);
        // Changing the item's text makes the table signal a change, so the window reacts without
        // an editor being opened.
        f->grdConfirma->item(p.linha, TfrmConfConsMed::colPago)->setText(S(p.pago));
        EXPECT_EQ(texto(p.linha, TfrmConfConsMed::colValor), S(p.valor));
        EXPECT_EQ(f->lblTotal->text(), S("Valor Total: ") + S(p.total));
    }
    EXPECT_TRUE(f->Alterado);
    // The date is typed and the value follows from it, so only the first of these two cells may be
    // editable.
    EXPECT_TRUE(f->grdConfirma->item(0, TfrmConfConsMed::colPago)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f->grdConfirma->item(0, TfrmConfConsMed::colValor)->flags() & Qt::ItemIsEditable);
    f->btnGravar->click();
    EXPECT_FALSE(f->Alterado);
    EXPECT_EQ(pagamento(1), S("16/03/2027|50"));
    EXPECT_EQ(pagamento(2), S("|"));              // the incomplete date cleared that payment
    EXPECT_EQ(pagamento(3), S("|"));              // a date without value is unpaid
    // Booking 4 wasn't in the list, so the save had nothing to write for it.
    EXPECT_EQ(pagamento(4), S("|"));
    // By consultation day: the booking of April is outside the period.
    f->rbConsulta->setChecked(true);
    // The save has cleared Alterado, so listing again asks nothing. A question here would have no
    // prepared answer.
    f->btnConsulta->click();
    EXPECT_EQ(f->grdConfirma->rowCount(), 2);
}

TEST_F(ConfConsMedTest, AFailingSaveWritesNoneAndKeepsTheChanges)
{
    TfrmConfConsMed* f = abre();
    escolhe("5");
    f->btnConsulta->click();
    f->grdConfirma->item(0, TfrmConfConsMed::colPago)->setText(S("15/03/2027"));
    f->grdConfirma->item(1, TfrmConfConsMed::colPago)->setText(S(""));
    // The hook gets the save's own transaction and runs a statement on a table that doesn't exist.
    // The save fails as a whole, and neither the new payment nor the cleared one may reach the
    // table.
    TfrmConfConsMed::AntesDeConfirmar = [](DbTransaction& tr) { tr.execute(S("update TABELA_QUE_NAO_EXISTE set X = 1")); };
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não foi possível gravar os pagamentos")));
    // The change stays marked and the grid keeps what was typed, so the clerk can save again
    // without retyping.
    EXPECT_TRUE(f->Alterado);
    EXPECT_EQ(pagamento(1), S("|"));
    EXPECT_EQ(pagamento(2), S("12/03/2027|45"));
    EXPECT_EQ(texto(0, TfrmConfConsMed::colValor), S("50,00"));
    // Listing again asks; Yes saves first.
    TfrmConfConsMed::AntesDeConfirmar = nullptr;
    // The question comes up inside the click, so its answer has to be prepared beforehand.
    dialogs->answer(mbYes);
    f->btnConsulta->click();
    EXPECT_EQ(dialogs->lastText(), S("Salvar alterações ?"));
    EXPECT_EQ(pagamento(1), S("15/03/2027|50"));
    EXPECT_EQ(pagamento(2), S("|"));
    // No discards.
    f->grdConfirma->item(0, TfrmConfConsMed::colPago)->setText(S(""));
    dialogs->answer(mbNo);
    // After No the list is read again from the table, so the emptied date comes back as the stored
    // 15/03/2027.
    f->btnConsulta->click();
    EXPECT_FALSE(f->Alterado);
    EXPECT_EQ(pagamento(1), S("15/03/2027|50"));
    EXPECT_EQ(texto(0, TfrmConfConsMed::colPago), S("15/03/2027"));
    // Closing with a change whose save fails keeps the window open.
    f->grdConfirma->item(0, TfrmConfConsMed::colPago)->setText(S(""));
    TfrmConfConsMed::AntesDeConfirmar = [](DbTransaction& tr) { tr.execute(S("update TABELA_QUE_NAO_EXISTE set X = 1")); };
    // Yes asks for the save, which the hook makes fail. Closing has to be given up then, or the
    // change would be lost with the window.
    dialogs->answer(mbYes);
    f->btnFechar->click();
    // Pending events are handled first, so that a close still waiting in the queue would show in
    // the next checks.
    QApplication::processEvents();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não foi possível gravar os pagamentos")));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Alterado);
    EXPECT_EQ(pagamento(1), S("15/03/2027|50"));
}

TEST_F(ConfConsMedTest, TheChoicesAndTheRefusalsSpeak)
{
    TfrmConfConsMed* f = abre();
    struct Caso {
        const char* medico;
        const char* nome;
        const char* especialidade;      // filled in by itself
        const char* mensagem;           // nullptr: nothing said
    };
    const Caso casos[] = {
        {"6", "DR MULTI", "", nullptr},                 // several autonomous activities: the user chooses
        {"7", "DR INATIVO", "10", "Servidor inativo, impossivel fazer a confirmação"},
        {"8", "", "", nullptr},                         // no autonomous link
    };
    // The cases share one window. The dialogs and the speciality are cleared on each pass, so that
    // a message or code found afterwards comes from this professional and not from the one before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.medico);
        dialogs->clear();
        f->edtEspec->clear();
        f->edtMedico->setText(S(c.medico));
        f->edtMedicoExit();
        EXPECT_EQ(f->edtNomeMedico->text(), S(c.nome));
        EXPECT_EQ(f->edtEspec->text(), S(c.especialidade));
        if (c.mensagem) EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        else EXPECT_TRUE(dialogs->shown.isEmpty());
    }
    // Professional 6 has two links, worth 30 and 40. The chosen speciality, 11, decides for 40.
    escolhe("6", "11");
    EXPECT_EQ(f->edtNomeEspec->text(), S("PEDIATRIA"));
    EXPECT_DOUBLE_EQ(f->ValorConsulta, 40);

    // Without a listing.
    f->edtNomeEspec->clear();
    // Set by hand, since without listed lines there is no cell whose change could set it.
    f->Alterado = true;
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Primeiro faça uma consulta"));
    // Taken back so that the next listing doesn't first ask whether to save.
    f->Alterado = false;
    f->btnRelatorio->click();
    EXPECT_EQ(dialogs->lastText(), S("Faça uma consulta antes de imprimir"));
    // The code 11 is still in its field; the cleared name is enough for the refusal. A speciality
    // counts as valid once it has been looked up.
    f->btnConsulta->click();
    EXPECT_EQ(dialogs->lastText(), S("Especialidade inválida"));
    // The speciality's name is still empty as well, so this message shows that the unit is checked
    // first.
    f->edtUnidade->setText(S("99"));
    f->edtUnidadeExit();
    f->btnConsulta->click();
    EXPECT_EQ(dialogs->lastText(), S("Unidade inválida"));
    f->edtMedico->setText(S("5"));
    f->edtMedicoExit();
    EXPECT_EQ(dialogs->lastText(), S("Preencha primeiro a unidade"));
    // No bookings in the period: one empty line and nothing to print.
    f->edtUnidade->setText(S("1"));
    // The unit has to be valid again before escolhe(), because the professional is refused without
    // it.
    f->edtUnidadeExit();
    escolhe("5");
    f->mk_data_inicial->setText(S("01/05/2027"));
    f->mk_data_final->setText(S("31/05/2027"));
    f->btnConsulta->click();
    // An empty result still shows a line, so the row count alone doesn't tell whether there are
    // bookings.
    EXPECT_EQ(f->grdConfirma->rowCount(), 1);
    EXPECT_EQ(f->lblTotal->text(), S("Valor Total: 0,00"));
    // A listing was made this time, so the message differs from the one given before any listing.
    f->btnRelatorio->click();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir!"));
}

TEST_F(ConfConsMedTest, ThePaymentListPrintsTheProfessionalAndTheTotals)
{
    // Created before the print, so that it is there to receive the report.
    RecordingReportOutput saida;
    TfrmConfConsMed* f = abre();
    escolhe("5");
    f->btnConsulta->click();
    f->btnRelatorio->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S(" | ")).toStdString();
    // Runs of blanks and line breaks become one blank, so the expected parts don't depend on the
    // layout.
    const QString t = saida.previewed.back()->text().simplified();
    // "Valor: 50,00" is the professional's current value, while BETO's line keeps the 45,00 he was
    // paid. The total of patients counts all 3 lines, paid or not; the total value adds up just
    // the paid 45,00.
    for (const QString& parte :
         {S("PÁGINA: 1"), S("CONSULTAS PAGAS PELA SMAS"), S("CLINICO"), S("Dr.(a) DR ANA"), S("Cpf: 12345678901"),
          S("Fone: 5555-0001"), S("Valor: 50,00"), S("Periodo: 01/03/2027 a 31/03/2027"),
          S("Data Requisição | Nome do Paciente | Data Consulta | Valor | Pago"),
          S("02/03/2027 | BETO | 11/03/2027 | 45,00 | 12/03/2027"), S("Total de pacientes: 3"), S("Valor Total: 45,00")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
}

// A date typed into "Pago" and ended with Enter stays in its cell with its
// value and every line of the list stays shown; the window opens wide
// enough for the columns the clerk works in.
TEST_F(ConfConsMedTest, EnterAfterAPaymentDateKeepsTheListAndTheWindowFitsItsColumns)
{
    TfrmConfConsMed* f = abre();
    // Qt gives a focus widget only for an active window, and the cell's editor is found through it
    // further down.
    QApplication::setActiveWindow(f);
    escolhe("5");
    f->btnConsulta->click();
    ASSERT_EQ(f->grdConfirma->rowCount(), 3);
    QTableWidget* g = f->grdConfirma;
    int colunas = 0;
    // Hidden columns take no room and are left out of the sum.
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c)) colunas += g->columnWidth(c);
    EXPECT_GE(g->viewport()->width(), colunas);
    EXPECT_GE(g->viewport()->height(), 3 * g->rowHeight(0));

    g->setFocus(Qt::TabFocusReason);
    g->setCurrentCell(0, TfrmConfConsMed::colPago);
    // Opens the cell's editor, which takes the focus. It is the path of real typing, unlike the
    // setText of the other tests.
    g->editItem(g->item(0, TfrmConfConsMed::colPago));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // With everything selected, the typed digits replace what the cell held.
    editor->selectAll();
    // Digits alone are typed; the slashes of 15/03/2027 are put in by the editor.
    QTest::keyClicks(editor, S("15032027"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(texto(0, TfrmConfConsMed::colPago), S("15/03/2027"));
    EXPECT_EQ(texto(0, TfrmConfConsMed::colValor), S("50,00"));
    // The 45 already paid plus the 50 of this line.
    EXPECT_EQ(f->lblTotal->text(), S("Valor Total: 95,00"));
    EXPECT_TRUE(g->showGrid());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    EXPECT_GE(g->viewport()->width(), colunas);
    // A row could vanish in three ways, each checked: hidden, with no height, or scrolled out of
    // the visible part.
    for (int r = 0; r < g->rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(g->isRowHidden(r));
        EXPECT_GT(g->rowHeight(r), 0);
        EXPECT_TRUE(g->viewport()->rect().intersects(g->visualItemRect(g->item(r, TfrmConfConsMed::colPaciente))));
    }
    EXPECT_EQ(texto(1, TfrmConfConsMed::colPaciente), S("BETO"));
    EXPECT_EQ(texto(2, TfrmConfConsMed::colPago), S("05/03/2027"));
}
