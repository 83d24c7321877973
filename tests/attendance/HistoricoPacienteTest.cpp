// The patient history window: the context chooses the patient and the first
// tab, blocked menu items hide tabs, the vaccine grid, the record memo.
#include "HistoricoFixture.h"

#include "UHistoricoPaciente.h"
#include "UMenuPrincipal.h"
#include "URelHistoricoPaciente.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

// Opens the patient history window for a context such as "FAA-123" and checks what its tabs, grids
// and memo show. Each test seeds rows first, then calls abre, because the window takes its patient
// and first tab from dmConexao->ChaveHistorico as it opens. Tests then move between tabs, or call
// the window's handlers directly, and compare the datasets with the seeded rows. Dialog answers
// are queued before the step that raises the dialog.
class HistoricoPacienteTest : public HistoricoFixture {
protected:
    void TearDown() override
    {
        // The window works on the shared data modules, so it must be gone before the base class
        // takes them down.
        form.reset();
        HistoricoFixture::TearDown();
    }
    // The context has to be set before the window is built. The returned pointer is not owned: the
    // next abre or form.reset() destroys the window behind it. On a repeated call the new window
    // is built while the old one still exists.
    TfrmHistoricoPaciente* abre(const QString& contexto = QString())
    {
        dmConexao->ChaveHistorico = contexto;
        form = std::make_unique<TfrmHistoricoPaciente>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // Works only for pages of the main tab control; pages of the inner pgcConsulta are checked
    // directly in the test.
    bool abaVisivel(QWidget* aba) { return form->pgcHistorico->isTabVisible(form->pgcHistorico->indexOf(aba)); }
    std::unique_ptr<TfrmHistoricoPaciente> form;
};

} // namespace

TEST_F(HistoricoPacienteTest, ContextPrefixChoosesTheFirstTabAndThePatient)
{
    paciente();
    faa(1001, hoje.addDays(-2));
    exec(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'CENTRAL')"));
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR) VALUES (9, 'DIPIRONA')"));
    // The prescriber is given as plain text in the dispensing itself; the prescriber field checked
    // below must show this name.
    exec(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, NMMEDICO) VALUES (77, 123, ?, 1, 'DR FORA')"),
         {hoje.addDays(-1)});
    exec(QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (1, 77, 9, ?, 'L1', 20)"),
         {hoje.addYears(1)});
    // Each prefix is paired with the object name of the tab it must open; the part after the dash
    // is the patient's code.
    const struct {
        const char* contexto;
        const char* aba;
    } casos[] = {{"DIS-123", "tbshtDistrib"}, {"PAC-123", "tbshtPessoais"}, {"FAA-123", "tbshtConsultaFAA"},
                 {"AGE-123", "tbshtAgendam"}, {"CTM-123", "tbshtCentral"},  {"XPR-123", "tbshtPreventivo"}};
    for (const auto& c : casos) {
        TfrmHistoricoPaciente* f = abre(QLatin1String(c.contexto));
        // Adds the context to the message of any failure in this round of the loop.
        SCOPED_TRACE(c.contexto);
        EXPECT_EQ(f->pgcHistorico->currentWidget()->objectName(), QLatin1String(c.aba));
        EXPECT_EQ(f->edtCodPac->text(), QStringLiteral("123"));
        EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("ANA LIMA"));
        EXPECT_EQ(f->CodigoPaciente, 123);
        // The value stays for the next opening.
        EXPECT_EQ(dmConexao->ChaveHistorico, QLatin1String(c.contexto));
    }
    // The active tab was loaded for the patient: the dispensing with its prescriber.
    TfrmHistoricoPaciente* f = abre(QStringLiteral("DIS-123"));
    // ASSERT and not EXPECT, because the fields checked next show the current record and need one
    // to exist.
    ASSERT_EQ(f->cdsDistribuicao->RecordCount(), 1);
    EXPECT_EQ(f->dbedtPrescritor->text(), QStringLiteral("DR FORA"));
    EXPECT_EQ(f->dbedtAlmoxarifado->text(), QStringLiteral("CENTRAL"));
    f = abre(QStringLiteral("FAA-123"));
    ASSERT_EQ(f->cdsAtendFAA->RecordCount(), 1);
    // Weight 80 and height 2 give 80 / (2 × 2) = 20, shown with two decimals and a comma.
    EXPECT_EQ(f->edtIMC->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f->pgcHistorico->currentWidget(), f->tbshtConsultaFAA);
}

TEST_F(HistoricoPacienteTest, UnknownPatientIsRefusedAndTheStartDateIsChecked)
{
    paciente();
    TfrmHistoricoPaciente* f = abre();
    // Without a context the start date is 1 January ten years back, which also decides which
    // seeded rows the other tests can see.
    EXPECT_EQ(f->mskDataInicio->text(), QStringLiteral("01/01/%1").arg(hoje.year() - 10));
    f->edtCodPac->setText(QStringLiteral("999"));
    // The answer is queued before the call that opens the dialog; a dialog without one would fail
    // the test.
    dialogs->answerOk();
    f->edtCodPacExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente inválido"));
    // -1 stands for "no patient", so a refused code leaves no earlier patient selected.
    EXPECT_EQ(f->CodigoPaciente, -1);
    dialogs->answerOk();
    // Printing checks the patient again by itself, so the refusal does not depend on leaving the
    // field first.
    f->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente inválido"));

    f->edtCodPac->setText(QStringLiteral("123"));
    // A valid patient is set first, so the refusals that follow can come only from the date.
    f->edtCodPacExit();
    // Well formed but not a day of the calendar, so a check of the format alone would let it
    // through.
    f->mskDataInicio->setText(QStringLiteral("31/02/2020"));
    dialogs->answerOk();
    f->mskDataInicioExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data inválida"));
    dialogs->answerOk();
    f->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data inválida"));
}

TEST_F(HistoricoPacienteTest, BlockedMenuItemsHideTabsAndDisableReportSections)
{
    paciente();
    // The names are menu item names as the code spells them, including the missing letters; they
    // must match exactly for a block to work.
    bloqueia({QStringLiteral("transporte"), QStringLiteral("Benefcios1"), QStringLiteral("Famlia1"),
              QStringLiteral("Pacientes1")});
    TfrmHistoricoPaciente* f = abre(QStringLiteral("PAC-123"));
    EXPECT_FALSE(abaVisivel(f->tbshtTranBen));
    EXPECT_FALSE(abaVisivel(f->tbshtFamilia));
    // Tabs tied to other menu items stay, which shows that the blocks are applied one by one.
    EXPECT_TRUE(abaVisivel(f->tbshtAgendam));
    EXPECT_TRUE(abaVisivel(f->tbshtVacinas));

    // The patients' lists are not read for a user blocked from the patient register.
    exec(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (1, 'ASMA')"));
    exec(QStringLiteral("INSERT INTO PACXDOE (PAC, DOENCA) VALUES (123, 1)"));
    // The patient does have a disease on record, so the empty list comes from the block and not
    // from missing data.
    f->pgcHistorico->setCurrentWidget(f->tbshtProgDoe);
    EXPECT_EQ(f->lstDoencas->count(), 0);

    f->btnImprimirClick();
    // The report window is found as a child of the history window. It is still open here because
    // the fixture set ModalNaoBloqueia.
    auto* rel = f->findChild<TfrmRelHistoricoPaciente*>();
    ASSERT_NE(rel, nullptr);
    EXPECT_EQ(rel->windowTitle(), QStringLiteral("Historico do Paciente ANA LIMA"));
    // Both states are checked because a disabled check box in Qt can still be ticked.
    for (QCheckBox* c : {rel->chkTransportes, rel->chkBeneficios, rel->chkProgramas, rel->chkAlergias, rel->chkDoencas,
                         rel->chkUsoContinuo}) {
        EXPECT_FALSE(c->isEnabled()) << c->text().toStdString();
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
    }
    for (QCheckBox* c : {rel->chkDadosPessoais, rel->chkConsultas, rel->chkVacinas, rel->chkCentral})
        EXPECT_TRUE(c->isEnabled() && c->isChecked()) << c->text().toStdString();
    // "Marca" never ticks a section the user may not see.
    rel->btnTodos->click();
    // The bulk button must skip disabled sections, or a blocked one would end up ticked.
    EXPECT_FALSE(rel->chkTransportes->isChecked());
}

// The blocked items are the main menu's own names: a name that is not an
// item of the tree would never be blocked.
TEST(HistoricoPacienteMenuTest, BlockedItemsAreItemsOfTheMainMenu)
{
    // Collects the names of the whole menu tree once, so each item can be looked up below.
    QSet<QString> nomes;
    for (const TItemMenu& i : ItensMenuPrincipal()) nomes << QString::fromLatin1(i.Nome);
    const QStringList itens = HistoricoPaciente::ItensDoMenu();
    // Pins the number of items, so adding or removing one in the history window has to be
    // reflected here.
    EXPECT_EQ(itens.size(), 13);
    for (const QString& item : itens) EXPECT_TRUE(nomes.contains(item)) << item.toStdString();
}

TEST_F(HistoricoPacienteTest, DoctorBookingsBlockedKeepsTheExamGrid)
{
    paciente();
    // Uses the window's own constant, so the test follows if the item is renamed.
    const QString medico = QLatin1String(HistoricoPaciente::kItemAgendaMedica);
    bloqueia({medico});
    TfrmHistoricoPaciente* f = abre(QStringLiteral("AGE-123"));
    EXPECT_TRUE(abaVisivel(f->tbshtAgendam));
    // isHidden tells whether the widget itself was hidden. isVisible would also be false just
    // because a parent is not on screen.
    EXPECT_TRUE(f->dbgrdAgendamMedico->isHidden());
    EXPECT_TRUE(f->lblAgendamMedico->isHidden());
    EXPECT_FALSE(f->dbgrdAgendamExame->isHidden());
    // Destroys the window so that the next one is built under the extended set of blocks.
    form.reset();
    // Adds to the block on doctor bookings, so now both halves of the tab are blocked and the
    // whole tab goes.
    bloqueia({QStringLiteral("exame")});
    f = abre(QStringLiteral("AGE-123"));
    EXPECT_FALSE(abaVisivel(f->tbshtAgendam));
    // The context asked for the bookings tab, but it is hidden, so the window falls back to the
    // personal data.
    EXPECT_EQ(f->pgcHistorico->currentWidget(), f->tbshtPessoais);
}

TEST_F(HistoricoPacienteTest, VaccineGridMarksLateDosesAndShowsAppliedOnes)
{
    paciente();
    // The VACINA flag decides which medicines become columns; DIPIRONA has 0 and must not appear.
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, VACINA) VALUES (1, 'BCG', 1)"));
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, VACINA) VALUES (2, 'PENTA', 1)"));
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, VACINA) VALUES (3, 'DIPIRONA', 0)"));
    // In the calendar TIPO picks the grid row, counting from the row below the titles: TIPO 0 is
    // row 1 and TIPO 3 is row 4, "1º Reforço". IDADE is the age in months at which the dose is
    // due.
    exec(QStringLiteral("INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (10, 1, 0, 0)"));
    exec(QStringLiteral("INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (20, 2, 0, 2)"));
    exec(QStringLiteral("INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (21, 2, 3, 12)"));
    // A calendar row for the plain medicine, so the test shows that the flag and not the calendar
    // keeps it out of the grid.
    exec(QStringLiteral("INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (30, 3, 0, 1)"));
    // CODDOSE points to calendar row 10, the first BCG dose, and not to the vaccine.
    exec(QStringLiteral("INSERT INTO VACINA_HIS (COD, CODPAC, CODDOSE, DATA, LOTE) VALUES (1, 123, 10, ?, 'LT9')"),
         {hoje.addMonths(-5)});
    TfrmHistoricoPaciente* f = abre(QStringLiteral("PAC-123"));
    f->pgcHistorico->setCurrentWidget(f->tbshtVacinas);
    QTableWidget* g = f->stgrdVacina;
    ASSERT_EQ(g->columnCount(), 3);   // titles, BCG, PENTA (not the plain medicine)
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("DOSES\\VACINAS"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("BCG"));
    EXPECT_EQ(g->item(4, 0)->text(), QStringLiteral("1º Reforço"));
    EXPECT_TRUE(g->isRowHidden(6));
    // An applied dose shows its date and lot. Being due at age 0, it would otherwise count as
    // late.
    EXPECT_EQ(g->item(1, 1)->text(),
              QStringLiteral("DATA: ") + hoje.addMonths(-5).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" LOTE: LT9"));
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("ATRASADA"));          // due at 2 months, patient of 5
    EXPECT_EQ(g->item(4, 2)->text(), QStringLiteral("DATA:__/__/____"));   // due at 12 months
    EXPECT_EQ(g->item(2, 2)->text(), QString());                           // not in the calendar
}

TEST_F(HistoricoPacienteTest, RecordMemoShowsTheCurrentFaaOrEveryFilledConsultation)
{
    paciente();
    // Switches on the option that the record tab depends on; its visibility is checked further
    // down.
    exec(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG) VALUES (9001, 'Prontuario_F11', 'S')"));
    TfrmHistoricoPaciente* f = abre(QStringLiteral("FAA-123"));
    f->MostraProntuario(true);
    // No FAA has been seeded yet, so the memo shows a message instead of being blank.
    EXPECT_EQ(f->mmoProntuario->toPlainText(), QStringLiteral("Nenhum Prontuário anterior"));
    // The window has already read an empty history, so it is closed before the FAAs are added.
    form.reset();

    faa(1001, hoje.addDays(-10));
    faa(1002, hoje.addDays(-5));
    consulta(501, 1001, QStringLiteral("PACIENTE COM FEBRE"), QStringLiteral("REPOUSO"));
    // The null text makes this consultation empty in PRONT and CONDUTA alike, although its FAA is
    // the newest.
    consulta(502, 1002, QString());   // every text empty
    f = abre(QStringLiteral("FAA-123"));
    EXPECT_TRUE(f->pgcConsulta->isTabVisible(f->pgcConsulta->indexOf(f->tbshtCons_Pront)));
    // The newest FAA is current: seven lines, all empty.
    EXPECT_EQ(f->mmoProntuario->toPlainText(), QString(6, QLatin1Char('\n')));
    // setChecked does not emit clicked, so the handler is called by hand on the next line.
    f->chkTodosPront->setChecked(true);
    f->chkTodosProntClick();
    const QString todos = f->mmoProntuario->toPlainText();
    // The memo with all consultations puts a header with date and FAA number before each one, then
    // only the texts that are filled: PRONT, then CONDUTA.
    EXPECT_TRUE(todos.startsWith(QStringLiteral("Data.: ") + hoje.addDays(-10).toString(QStringLiteral("dd/MM/yyyy"))
                                 + QStringLiteral("  Nr.FAA.: 1001\nPACIENTE COM FEBRE\nREPOUSO\n---")))
        << todos.toStdString();
    // FAA 1002 has a consultation without text, so not even its header may appear.
    EXPECT_FALSE(todos.contains(QStringLiteral("1002")));
}

TEST_F(HistoricoPacienteTest, ListsAreFilledOnceAndAPatientWithoutFamilyShowsNone)
{
    paciente();
    exec(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (1, 'HIPERDIA')"));
    exec(QStringLiteral("INSERT INTO PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) VALUES (123, 1)"));
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR) VALUES (9, 'DIPIRONA')"));
    // The allergy refers to a medicine by code; the list has to show the medicine's name.
    exec(QStringLiteral("INSERT INTO PACXALE (PAC, MED) VALUES (123, 9)"));
    exec(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ, VEZESDIA) VALUES (123, 9, 1, '8/8H', 3)"));
    // Another family, without patient 123.
    exec(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (5, 124)"));
    TfrmHistoricoPaciente* f = abre(QStringLiteral("PAC-123"));
    // Visits the tab, leaves it and returns. If the lists were filled again without being cleared,
    // the counts below would be 2.
    f->pgcHistorico->setCurrentWidget(f->tbshtProgDoe);
    f->pgcHistorico->setCurrentWidget(f->tbshtPessoais);
    f->pgcHistorico->setCurrentWidget(f->tbshtProgDoe);
    EXPECT_EQ(f->lstProgramas->count(), 1);
    EXPECT_EQ(f->lstAlergias->count(), 1);
    EXPECT_EQ(f->lstAlergias->item(0)->text(), QStringLiteral("DIPIRONA"));
    EXPECT_EQ(f->cdsContinuo->RecordCount(), 1);
    f->pgcHistorico->setCurrentWidget(f->tbshtFamilia);
    // Active with no rows means that the query ran and found no family, and that family 5, which
    // belongs to someone else, was not shown.
    EXPECT_TRUE(f->cdsFamilia->Active());
    EXPECT_EQ(f->cdsFamilia->RecordCount(), 0);
    // Joining the family shows the relative, not the patient.
    exec(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (5, 123)"));
    // Leaving the tab and coming back makes the family be read again, so the row just inserted is
    // seen.
    f->pgcHistorico->setCurrentWidget(f->tbshtPessoais);
    f->pgcHistorico->setCurrentWidget(f->tbshtFamilia);
    ASSERT_EQ(f->cdsFamilia->RecordCount(), 1);
    // Two people are now in family 5, yet one row is listed: the patient is left out of their own
    // family.
    EXPECT_EQ(f->cdsFamilia->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString(), QStringLiteral("JOSE LIMA"));
}

TEST_F(HistoricoPacienteTest, EveryTabReadsItsRowsForThePatientAfterTheStartDate)
{
    paciente();
    faa(1001, hoje.addDays(-3));
    // The window's default start is 1 January ten years ago, so this FAA must be missing from the
    // count of 1 expected below.
    faa(1000, QDate(2000, 1, 1));   // before the start date
    consulta(501, 1001, QStringLiteral("PRONT"));
    procedimento(1001);
    exec(QStringLiteral("INSERT INTO TPRECMEDICA (COD, NOME) VALUES (1, 'SIMPLES')"));
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR) VALUES (9, 'DIPIRONA')"));
    // The prescription hangs from consultation 501, which belongs to FAA 1001, so it is reached
    // only through that chain.
    exec(QStringLiteral("INSERT INTO RECEITAMED (COD, TPRECEITA_COD, CONSULTA_COD, DTELAB) VALUES (1, 1, 501, ?)"), {hoje});
    exec(QStringLiteral("INSERT INTO ATMEDICNOVO (RECEITAMED_COD, MEDIC_COD, QT, POSO) VALUES (1, 9, 2, '8/8H')"));
    exec(QStringLiteral("INSERT INTO ATESTADO (COD, CONSULTA_COD, CORPO) VALUES (1, 501, 'ATESTO')"));
    exec(QStringLiteral("INSERT INTO MATERIAL (COD, NOMEABR) VALUES (4, 'GAZE')"));
    // Only materials are handed out in this test, so the distribution tab shows 0 rows until the
    // type is switched to materials.
    exec(QStringLiteral("INSERT INTO DISTRIBMAT (COD, CODPA, DATA, ALMO) VALUES (1, 123, ?, 1)"), {hoje});
    exec(QStringLiteral("INSERT INTO DISTRIBMAT2 (CODDISTR, CODMAT, QTD) VALUES (1, 4, 3)"));
    exec(QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME) VALUES (1, 'CLINICO')"));
    exec(QStringLiteral("INSERT INTO GRADE_HORARIO (COD, MED, ESP) VALUES (1, 50, 1)"));
    exec(QStringLiteral("INSERT INTO AGENDA_CONSULTA (CODIGO, DATA, PAC, COMP, STATUS) VALUES (1, ?, 123, 1, 'SIM')"), {hoje});
    exec(QStringLiteral("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, SOLICITACAO) VALUES (1, 123, ?)"), {hoje});
    exec(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME) VALUES (1, 'CARDIOLOGIA')"));
    exec(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (1, 'CONSORCIO')"));
    // A booking with its type in the header and no item rows, marked 'N' for attendance and dated
    // yesterday. It is the one later shown as "NÃO".
    exec(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATA, STATUS, COMPARECIMENTO) VALUES (1, 123, 1, ?, 4, 'N')"),
         {hoje.addDays(-1)});
    // This booking has no type of its own; its content comes from the item inserted next, dated
    // five days ahead and so still to come.
    exec(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, DATA, STATUS) VALUES (2, 123, ?, 2)"), {hoje});
    // Quantity 2 at 10.5 each gives the subtotal of 21 checked below.
    exec(QStringLiteral("INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, CONVENIO_COD, TIPO_COD, DATAMARC, QUANT, VALOR) "
                        "VALUES (1, 2, 1, 1, ?, 2, 10.5)"),
         {hoje.addDays(5)});
    exec(QStringLiteral("INSERT INTO MOTORISTA (COD, NOME) VALUES (1, 'JOAO')"));
    exec(QStringLiteral("INSERT INTO VEICULOS (COD, DESCRICAO) VALUES (1, 'VAN')"));
    exec(QStringLiteral("INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (1, 1, 1, ?, 'CAPITAL')"),
         {hoje});
    // Ties the patient to trip 1; the trip itself carries no patient.
    exec(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO) VALUES (1, 123, 1)"));
    exec(QStringLiteral("INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, PRONT) VALUES (1, 1001, ?, 'NORMAL')"), {hoje});

    TfrmHistoricoPaciente* f = abre(QStringLiteral("PAC-123"));
    // One line per dataset, so a tab that feeds several datasets appears several times.
    const struct {
        QWidget* aba;
        TClientDataSet* ds;
        int linhas;
    } casos[] = {{f->tbshtConsultaFAA, f->cdsAtendFAA, 1},     {f->tbshtConsultaFAA, f->cdsProcedimentos, 1},
                 {f->tbshtDistrib, f->cdsDistribuicao, 0},     {f->tbshtAgendam, f->cdsAgendamMedico, 1},
                 {f->tbshtAgendam, f->cdsAgendamExame, 1},     {f->tbshtCentral, f->cdsCentral, 2},
                 {f->tbshtTranBen, f->cdsTransporte, 1},       {f->tbshtTranBen, f->cdsBeneficio, 0},
                 {f->tbshtPreventivo, f->cdsPreventivo, 1},    {f->tbsAtestadoReceita, f->cdsAtestado, 1},
                 {f->tbsAtestadoReceita, f->cdsReceita, 1},    {f->tbsAtestadoReceita, f->cdsReceitaMed, 1}};
    for (const auto& c : casos) {
        // Goes back to the first tab each time because QTabWidget signals only a real change of
        // page; without this step, repeated tabs would not be entered again.
        f->pgcHistorico->setCurrentWidget(f->tbshtPessoais);
        f->pgcHistorico->setCurrentWidget(c.aba);
        // A dataset must be open before its count means anything: an expected 0 has to come from a
        // query that ran.
        ASSERT_TRUE(c.ds->Active()) << c.ds->objectName().toStdString();
        EXPECT_EQ(c.ds->RecordCount(), c.linhas) << c.ds->objectName().toStdString();
    }
    // Materials instead of medicines: the prescriber column goes away.
    f->pgcHistorico->setCurrentWidget(f->tbshtDistrib);
    // setChecked does not call the click handler, so the next line does it to reload the list.
    f->rbMaterial->setChecked(true);
    f->rgTipoDistrClick();
    EXPECT_EQ(f->cdsDistribuicao->RecordCount(), 1);
    // Column 8 is the prescriber, which the dispensing of materials does not use.
    EXPECT_TRUE(f->dbgrdDistribuicao->isColumnHidden(8));
    // The referral centre: the item (future, waiting) and the typed booking (missed).
    f->pgcHistorico->setCurrentWidget(f->tbshtCentral);
    // The item is expected on the first record and the typed booking on the second, so the checks
    // below depend on this order.
    f->cdsCentral->First();
    EXPECT_EQ(f->cdsCentral->FieldByName(QStringLiteral("COMPARECIMENTO"))->AsString(), QStringLiteral("AGUARDANDO"));
    EXPECT_EQ(f->cdsCentral->FieldByName(QStringLiteral("SUBTOT"))->Value().toDouble(), 21.0);
    // The field follows the current record, so this holds only while the cursor is on the item.
    EXPECT_EQ(f->dbedtConvenio->text(), QStringLiteral("CONSORCIO"));
    f->cdsCentral->Next();
    EXPECT_EQ(f->cdsCentral->FieldByName(QStringLiteral("COMPARECIMENTO"))->AsString(), QStringLiteral("NÃO"));
    f->pgcHistorico->setCurrentWidget(f->tbshtTranBen);
    // Driver and vehicle are stored as codes in the trip; the fields must show their names.
    EXPECT_EQ(f->dbedtMotorista->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(f->dbedtVeiculo->text(), QStringLiteral("VAN"));
    f->pgcHistorico->setCurrentWidget(f->tbshtPessoais);
    // The donor flag was seeded as 'S' and is shown as a word.
    EXPECT_EQ(f->edtDoador->text(), QStringLiteral("Sim"));
    EXPECT_EQ(f->edtCartaoSus->text(), QStringLiteral("700000000000001"));
    EXPECT_FALSE(f->edtIdade->text().isEmpty());
}
