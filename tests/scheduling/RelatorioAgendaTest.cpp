// The booked consultations and waiting list reports as printed (their text):
// the value column under the accounting switch, ages in completed years,
// the groups per unit, speciality and professional, the page breaks, the
// order and the period checks.
#include "TestDb.h"

#include "Dialogs.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URelatorioAgenda.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// All bookings are placed relative to this day, which lies inside the March period that abre fills
// in.
const QDate kDia(2027, 3, 15);

// Both report windows share one base class, so imprime serves either. Each has its own pointer,
// which lets a test hold the two open together and run the same cases over them.
class RelatorioAgendaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = kDia;
        dmConexao->CodigoUnidade = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        auto x = [this](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
        x("update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)");
        x("update or insert into UPS (COD, NFAN, ATIVO) values (2, 'UBS NORTE', 'S') matching (COD)");
        x("insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR ANA', 'S')");
        // DR BETO gets a schedule below but no FUNCESP row, hence no value. His booking must still
        // be listed, at zero.
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DR BETO', 'S')");
        // DR ANA's consultation is worth 50; DR BETO has no activity row.
        x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO, VALOR) values (5, 10, 1, '225125', 'S', 50)");
        // A booking names its schedule through COMP and carries no unit, speciality or
        // professional itself: COMP 1 leads to DR ANA and COMP 2 to DR BETO, both in unit 1 under
        // speciality 10.
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')");
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 6, 1, 10, '2020-01-01', '2099-12-31')");
        // LUCAS turns 30 in two days: 29 years old today.
        const QDate hoje = QDate::currentDate();
        // Birth dates are reckoned from the real current day, not from the session's 2027 date, so
        // the expected ages hold whenever the tests run. LUCAS is still 29, while BRUNA has her
        // birthday today and already counts as 40.
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) values (100, 'LUCAS', ?)",
          {hoje.addYears(-30).addDays(2)});
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) values (101, 'BRUNA', ?)",
          {hoje.addYears(-40)});
        // With no birth date the age column is empty and disappears when the text is simplified,
        // so ALICE's expected row goes from her name straight to the date.
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (102, 'ALICE')");
        // The code serves as the order number too, and user 7 is the last column of the printed
        // rows.
        auto reserva = [this](int cod, const QDate& d, int pac, int comp, const char* hora) {
            db.execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS, USUARIO_COD) "
                         "values (?, ?, ?, ?, ?, ?, 'NÃO', 7)"),
                       {cod, d, pac, S(hora), cod, comp});
        };
        reserva(1, kDia, 100, 1, "08:00");
        reserva(2, kDia.addDays(1), 101, 1, "08:30");
        reserva(3, kDia, 102, 2, "09:00");
        reserva(4, kDia.addMonths(2), 101, 1, "08:00");     // outside the period
    }
    void TearDown() override
    {
        // Both windows go before the base class takes down the modules; a pointer that was never
        // filled is simply null.
        agenda.reset();
        espera.reset();
        ShellTest::TearDown();
    }
    void contabil(const char* flag)
    {
        // The new code is one above the highest stored; coalesce turns the null maximum of an
        // empty table into 0, so the first code is 1. The tests call this before opening the
        // window, whose check box they read straight away.
        db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                     "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'Agendam_Contabil', 'F', ?)"),
                   {S(flag)});
    }
    template <class T> T* abre(std::unique_ptr<T>& f)
    {
        // The caller's pointer owns the window. Opening the same kind again replaces the earlier
        // one, while a window held by the other pointer stays open.
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::processEvents();
        // The dates are written after the window is shown, so they replace any it fills in while
        // opening.
        f->mk_data_inicial->setText(S("01/03/2027"));
        f->mk_data_final->setText(S("31/03/2027"));
        return f.get();
    }
    QString imprime(TfrmRelatorioAgendaBase* f, int* paginas = nullptr)
    {
        // Comparing the preview count before and after the click tells a new report from an old
        // one. When nothing was printed the result is a null string and paginas keeps its former
        // value, so a page count means something only after a successful print.
        const size_t antes = saida.previewed.size();
        f->bt_ok->click();
        if (saida.previewed.size() == antes) return QString();
        if (paginas) *paginas = saida.previewed.back()->pageCount();
        return saida.previewed.back()->text().simplified();
    }
    RecordingReportOutput saida;
    std::unique_ptr<Tfrm_relatorio_agenda> agenda;
    std::unique_ptr<Tfrm_relatorio_espera> espera;
};

} // namespace

TEST_F(RelatorioAgendaTest, WithoutTheAccountingSwitchEveryValueIsZero)
{
    Tfrm_relatorio_agenda* f = abre(agenda);
    // No switch row was stored, so the box is both unticked and locked, and DR ANA's value of 50
    // must not reach the report.
    EXPECT_FALSE(f->ckContabil->isChecked());
    EXPECT_FALSE(f->ckContabil->isEnabled());
    const QString t = imprime(f);
    // On failure the dialog texts are shown, as they tell why nothing was printed.
    ASSERT_FALSE(t.isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    // LUCAS and BRUNA are booked with DR ANA and ALICE with DR BETO, which gives group totals of 2
    // and 1 and a general count of 3.
    for (const QString& parte :
         {S("Consultas Agendadas - 01/03/2027 a 31/03/2027"), S("Unidade: UBS CENTRO"), S("Especial.: CLINICO"),
          S("Profissional: DR ANA"), S("100 | LUCAS | 29 | 15/03/2027 08:00 | NÃO | 0,00 | 7"),
          S("101 | BRUNA | 40 | 16/03/2027 08:30 | NÃO | 0,00 | 7"), S("Profissional: DR BETO"),
          S("Total de Pacientes: 2 | Total.: 0,00"), S("Total de Pacientes: 1 | Total.: 0,00"),
          S("3 pacientes listados | Total Geral.: 0,00")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(S("15/05/2027 08:00")));   // the booking outside the period (the footer carries today)
}

TEST_F(RelatorioAgendaTest, TheAccountingSwitchPrintsTheProfessionalsValueOrZeroWithoutHisActivity)
{
    contabil("S");
    Tfrm_relatorio_agenda* f = abre(agenda);
    EXPECT_TRUE(f->ckContabil->isChecked());
    EXPECT_TRUE(f->ckContabil->isEnabled());
    // DR ANA's two bookings at 50,00 make 100,00. ALICE's booking adds 0,00 because DR BETO has no
    // activity row, so the general total is 100,00 as well.
    const QString t = imprime(f);
    for (const QString& parte : {S("100 | LUCAS | 29 | 15/03/2027 08:00 | NÃO | 50,00 | 7"), S("Total.: 100,00"),
                                 S("102 | ALICE | 15/03/2027 09:00 | NÃO | 0,00 | 7"), S("Total Geral.: 100,00")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    // Unticked by the clerk: zero again.
    f->ckContabil->setChecked(false);
    // The switch only enables and presets the box; the state of the box at printing decides
    // whether values appear.
    EXPECT_TRUE(imprime(f).contains(S("Total Geral.: 0,00")));
}

TEST_F(RelatorioAgendaTest, GroupsOrderPagesAndLists)
{
    Tfrm_relatorio_agenda* f = abre(agenda);
    int paginas = 0;
    // Without page advance the two professionals' groups share one page.
    QString t = imprime(f, &paginas);
    EXPECT_EQ(paginas, 1);
    EXPECT_LT(t.indexOf(S("LUCAS")), t.indexOf(S("BRUNA")));      // by date
    f->rbNome->setChecked(true);
    t = imprime(f);
    EXPECT_LT(t.indexOf(S("BRUNA")), t.indexOf(S("LUCAS")));      // by name
    f->ckAvancarPagina->setChecked(true);
    // One page for each professional's group: DR ANA's and DR BETO's.
    imprime(f, &paginas);
    EXPECT_EQ(paginas, 2);
    // The professional list, codes bound.
    f->ckMedico->setChecked(true);
    // Code 6 is DR BETO, whose only booking is ALICE's.
    f->edtMedico->setText(S("6"));
    t = imprime(f);
    EXPECT_TRUE(t.contains(S("ALICE")));
    EXPECT_FALSE(t.contains(S("LUCAS")));
    // A well-formed range, but the professionals are 5 and 6. It is accepted and finds nothing, so
    // the answer is the empty-result message and not a refusal of the list.
    f->edtMedico->setText(S("1-4"));
    dialogs->clear();
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}

TEST_F(RelatorioAgendaTest, AFinalDateBeforeTheInitialOneIsCopied)
{
    Tfrm_relatorio_agenda* f = abre(agenda);
    // The window opens with 1 to 31 March. A final date of 10 February is earlier than the initial
    // one, so leaving the field pulls the initial date back to it.
    f->mk_data_final->setText(S("10/02/2027"));
    // Setting text by code does not move the focus, so the exit handler is called directly.
    f->mk_data_finalExit();
    EXPECT_EQ(f->mk_data_inicial->text(), S("10/02/2027"));
    // The reverse case: 20 February is later than the final date of 10 February, so this time the
    // final date follows.
    f->mk_data_inicial->setText(S("20/02/2027"));
    f->mk_data_inicialExit();
    EXPECT_EQ(f->mk_data_final->text(), S("20/02/2027"));
    f->mk_data_inicial->setText(S("31/02/2027"));
    f->mk_data_inicialExit();
    EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
}

TEST_F(RelatorioAgendaTest, TheWaitingListGroupsAnEntryWithoutProfessionalUnderAnEmptyDoctor)
{
    auto x = [this](const char* sql) { db.execute(S(sql)); };
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (1, 100, 1, 10, 5, '2027-03-10', 'NÃO')");
    // The null professional must not drop the entry from the report. AGENDADO is 'SIM' here and
    // 'NÃO' in the first entry, and both are listed.
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (2, 101, 1, 10, null, '2027-03-11', 'SIM')");
    // Left out: no unit; another month.
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (3, 102, 99, 10, 5, '2027-03-12', 'NÃO')");
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (4, 102, 1, 10, 5, '2027-04-12', 'NÃO')");
    Tfrm_relatorio_espera* f = abre(espera);
    const QString t = imprime(f);
    // The empty doctor's name vanishes when blanks are collapsed, so "Médico(a):" is followed at
    // once by BRUNA's row. Each expected text runs from heading to total, which proves that the
    // group holds that single patient.
    for (const QString& parte : {S("Lista de Espera - 01/03/2027 a 31/03/2027"), S("Especialidade: CLINICO"),
                                 S("Médico(a): 101 | BRUNA | 11/03/2027 | SIM Total de Pacientes: 1"),
                                 S("Médico(a): DR ANA 100 | LUCAS | 10/03/2027 | NÃO Total de Pacientes: 1")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    // Both entries left out belong to ALICE, so her absence covers the unknown unit 99 and the
    // April date at once.
    EXPECT_FALSE(t.contains(S("ALICE")));
    EXPECT_FALSE(t.contains(S("listados")));
}

// Two units of one name are two groups (and pages with "Avançar Página"):
// the break goes by the codes of unit, speciality and professional.
TEST_F(RelatorioAgendaTest, TwoUnitsOfOneNameAreTwoGroupsInBothReports)
{
    auto x = [this](const char* sql) { db.execute(S(sql)); };
    x("update UPS set NFAN = 'UBS CENTRO' where COD = 2");
    // DR ANA also serves unit 2: one booking and one waiting entry there.
    x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (3, 5, 2, 10, '2020-01-01', '2099-12-31')");
    // COMP 3 is the schedule just added, so this booking belongs to unit 2 with the same
    // speciality and professional as in unit 1.
    x("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS, USUARIO_COD) "
      "values (5, '2027-03-15', 102, '10:00', 1, 3, 'NÃO', 7)");
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (1, 100, 1, 10, 5, '2027-03-10', 'NÃO')");
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (2, 101, 2, 10, 5, '2027-03-11', 'NÃO')");
    struct Caso {
        TfrmRelatorioAgendaBase* janela;
        // Serves as the expected page count and as the number of unit headings, because each group
        // has a page of its own and starts with its heading.
        int paginas;
        QStringList totais;
        QString merged;   // the total of the two units taken as one
    };
    // The bookings form three groups: unit 1 with DR ANA (2), unit 1 with DR BETO (1) and unit 2
    // with DR ANA (1). The waiting list forms two of one patient each. Grouped by the unit's name,
    // DR ANA's would become one of 3 and the waiting list's one of 2, which are the merged totals
    // that must not appear.
    const Caso casos[] = {
        {abre(agenda), 3, {S("Total de Pacientes: 2 |"), S("Total de Pacientes: 1 |")}, S("Total de Pacientes: 3")},
        {abre(espera), 2, {S("Total de Pacientes: 1")}, S("Total de Pacientes: 2")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela->objectName().toStdString());
        c.janela->ckAvancarPagina->setChecked(true);
        int paginas = 0;
        const QString t = imprime(c.janela, &paginas);
        ASSERT_FALSE(t.isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
        EXPECT_EQ(paginas, c.paginas) << t.toStdString();
        EXPECT_EQ(t.count(S("Unidade: UBS CENTRO")), c.paginas) << t.toStdString();
        for (const QString& total : c.totais) EXPECT_TRUE(t.contains(total)) << total.toStdString() << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(c.merged)) << t.toStdString();
    }
}

// Two or three lists ticked together: their codes are bound in the order of
// the statement, so the entries they name are printed.
TEST_F(RelatorioAgendaTest, SeveralListsTogetherPrintWhatTheyName)
{
    auto x = [this](const char* sql) { db.execute(S(sql)); };
    // Booked on the waiting list with DR ANA, while BRUNA's entry below has no professional; a
    // professional list therefore leaves only LUCAS there.
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (1, 100, 1, 10, 5, '2027-03-15', 'NÃO')");
    x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, MED_COD, DATA, AGENDADO) values (2, 101, 1, 10, null, '2027-03-15', 'NÃO')");
    struct Caso {
        const char *unidade, *especialidade, *medico;   // null: box not ticked
        QStringList pacientes;
    };
    // The codes 1, 10 and 5 all differ, so binding them in the wrong order, say 10 as the unit and
    // 1 as the speciality, would find no row and fail the check for an empty report.
    const Caso casos[] = {
        {"1", "10", nullptr, {S("LUCAS"), S("BRUNA")}},
        {nullptr, "10", "5", {S("LUCAS")}},
        {"1", nullptr, "5", {S("LUCAS")}},
        {"1", "10", "5", {S("LUCAS")}},
    };
    for (TfrmRelatorioAgendaBase* f : {static_cast<TfrmRelatorioAgendaBase*>(abre(espera)), static_cast<TfrmRelatorioAgendaBase*>(abre(agenda))})
        for (const Caso& c : casos) {
            SCOPED_TRACE(f->objectName().toStdString() + " " + (c.unidade ? c.unidade : "-") + " " + (c.especialidade ? c.especialidade : "-")
                         + " " + (c.medico ? c.medico : "-"));
            // The pairs stand in the same order as valores below; the loop matches them by index.
            const std::pair<QCheckBox*, QLineEdit*> listas[] = {
                {f->ckUnidade, f->edtUnidade}, {f->ckEspecialidade, f->edtEspecialidade}, {f->ckMedico, f->edtMedico}};
            const char* valores[] = {c.unidade, c.especialidade, c.medico};
            for (int i = 0; i < 3; ++i) {
                // Box and text are both set in every round, so nothing ticked or typed for the
                // previous case carries over.
                listas[i].first->setChecked(valores[i] != nullptr);
                listas[i].second->setText(valores[i] ? S(valores[i]) : QString());
            }
            dialogs->clear();
            const QString t = imprime(f);
            ASSERT_FALSE(t.isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
            // Only presence is checked: with professional 5, BRUNA is missing from the waiting
            // list but rightly printed among the bookings.
            for (const QString& p : c.pacientes) EXPECT_TRUE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
            // ALICE is booked with DR BETO and has no waiting entry, so a list naming professional
            // 5 must exclude her from both reports.
            if (c.medico) EXPECT_FALSE(t.contains(S("ALICE"))) << t.toStdString();
        }
}

// The three lists of both reports keep, of a paste, what typing would.
TEST_F(RelatorioAgendaTest, APasteIntoAListKeepsWhatTypingWould)
{
    for (TfrmRelatorioAgendaBase* f : {static_cast<TfrmRelatorioAgendaBase*>(abre(espera)), static_cast<TfrmRelatorioAgendaBase*>(abre(agenda))})
        for (QLineEdit* e : {f->edtUnidade, f->edtEspecialidade, f->edtMedico}) {
            SCOPED_TRACE(f->objectName().toStdString() + " " + e->objectName().toStdString());
            // The field is enabled directly, so the outcome does not depend on its check box.
            e->setEnabled(true);
            e->clear();
            e->setFocus();
            QApplication::clipboard()->setText(S("100) OR (1=1"));
            e->paste();
            // Brackets, letters, blanks and the equals sign are dropped, and the digits 100, 1 and
            // 1 close up.
            EXPECT_EQ(e->text(), S("10011"));
        }
}
