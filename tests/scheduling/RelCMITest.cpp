// The specialist centre's reports as printed (their text): the situation
// items of the appointments report, the superseded quotas, the counts of
// consultations and reconsultations, the doctor's statement with its
// cancellations, the conference's "Diferentes", the paid consultations; the
// refused code lists, the empty result and the statement log.
#include "TestDb.h"

#include "Dialogs.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "URelCMI.h"

#include <QApplication>
#include <QClipboard>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The literals hold accented text such as "Conferência"; reading them explicitly as UTF-8 makes
// them compare equal to the printed text.
QString S(const char* t) { return QString::fromUtf8(t); }

// Seeds a small set of appointments, quotas and payments whose totals can be worked out by hand.
// Each test opens one selection window with abre, prints through imprime and compares the text;
// the codes 101 to 109 identify the appointments throughout.
class RelCMITest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2027, 3, 20);
        dmConexao->CodigoUnidade = S("3");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The two ups rows use "update or insert", so a unit already stored under that code is
        // renamed instead of raising a duplicate. The payment of 130 for 3 consultations agrees
        // with the prices of speciality 10 and the appointments linked to it below: 102 and 104 at
        // 50, and 103, with tipo 1, at 30.
        const char* sql[] = {
            "update or insert into ups (cod, nfan) values (3, 'POSTO TRES') matching (cod)",
            "update or insert into ups (cod, nfan) values (4, 'POSTO QUATRO') matching (cod)",
            "insert into atividadesp (cod, nome) values (10, 'CARDIOLOGIA')",
            "insert into atividadesp (cod, nome) values (11, 'DERMATOLOGIA')",
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (6, 'DR. PELE', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (1, 'ANA', '1990-05-02')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'BRUNO')",
            "insert into cmivalcons (espec_cod, vlrconsulta, vlrrecons) values (10, 50, 30)",
            "insert into cmivalpago (cod, med_cod, dtpagto, quant, vlrconsulta) values (1, 5, '2027-03-18', 3, 130)",
            // Quotas: unit 3 cardiology 10 from January, 12 from March; unit 4 dermatology 5.
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, data) values (3, 10, 10, '2027-01-01')",
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, data) values (3, 10, 12, '2027-03-01')",
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, data) values (4, 11, 5, '2027-01-01')",
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, data) values (3, 11, 7, '2027-04-01')",
        };
        for (const char* s : sql) db.execute(S(s));
        // cod, unit, speciality, doctor, patient, day of March, sit, tipo, payment
        const int ag[][9] = {{101, 3, 10, 5, 1, 5, 1, 0, 0}, {102, 3, 10, 5, 2, 6, 2, 0, 1}, {103, 3, 10, 5, 1, 7, 2, 1, 1},
                             {104, 3, 10, 5, 2, 8, 2, 0, 1}, {105, 3, 10, 5, 1, 9, 5, 0, 0}, {106, 3, 10, 5, 2, 10, 6, 0, 0},
                             {107, 3, 10, 5, 1, 11, 7, 0, 0}, {108, 4, 11, 6, 2, 12, 1, 0, 0}, {109, 3, 10, 5, 1, 40, 1, 0, 0}};
        // The sixth number counts days from 1 March, so 40 gives 1 March plus 39 days, 9 April:
        // appointment 109 falls outside the March period on purpose. A payment of 0 is stored as
        // null, which leaves only 102, 103 and 104 paid.
        for (const auto& a : ag)
            db.execute(S("insert into cmiagenda (cod, unid_cod, espec_cod, med_cod, pac_cod, data, hora, sit, tipo, pagto_cod, dtreg) "
                         " values (?, ?, ?, ?, ?, ?, '09:00', ?, ?, ?, '2027-02-01')"),
                       {a[0], a[1], a[2], a[3], a[4], QDate(2027, 3, 1).addDays(a[5] - 1), a[6], a[7],
                        a[8] ? QVariant(1) : QVariant()});
        // Recorded balances: unit 3 cardiology agrees with the recount
        // (12 - 4 booked or attended in March = 8, one after it); unit 4 does not.
        db.execute(S("insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 8, 1)"));
        // Unit 4 has quota 5 and one booking, 108, so a recount gives 4 while 2 is recorded. The
        // conference test needs this difference.
        db.execute(S("insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (4, 11, 2, 0)"));
    }
    void TearDown() override
    {
        // The window is destroyed before the base class takes down what SetUp started.
        janela.reset();
        ShellTest::TearDown();
    }
    template <class T> T* abre()
    {
        // The window belongs to janela, so the returned pointer is good until the next abre or
        // TearDown. The dates go in after show and a pass of the event loop, replacing whatever
        // the window put there while opening. The initial date can be null: the quotas window has
        // only a final one.
        auto* f = new T;
        janela.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::processEvents();
        if (f->gbSelecao->mk_data_inicial) f->gbSelecao->mk_data_inicial->setText(S("01/03/2027"));
        f->gbSelecao->mk_data_final->setText(S("31/03/2027"));
        return f;
    }
    QString imprime(QPushButton* b)
    {
        // A print is recognised by the growth of the preview list during the click; if nothing was
        // added, a null string comes back and an older report is never taken for the new one.
        // simplified() turns line breaks and runs of blanks into single spaces, so an expected
        // text may run from one printed row into the next.
        const size_t antes = saida.previewed.size();
        b->click();
        if (saida.previewed.size() == antes) return QString();
        return saida.previewed.back()->text().simplified();
    }
    int comandos(const QString& form)
    {
        // Counts the logged statements under a report's title. A refused request is shown by this
        // count staying the same.
        return db.selectValue(S("select count(*) from comandosql where form = ?"), {form}).toInt();
    }
    RecordingReportOutput saida;
    std::unique_ptr<QWidget> janela;
};

} // namespace

TEST_F(RelCMITest, AppointmentsBySituation)
{
    auto* f = abre<TfrmSel_CMIAgendamentos>();
    // The unit filter starts ticked with the session's unit, which is why unit 4's appointment 108
    // is missing from the cases below.
    EXPECT_TRUE(f->gbSelecao->ckUnidade->isChecked());
    EXPECT_EQ(f->gbSelecao->edtUnidade->text(), S("3"));
    // The situation item and the appointments it lists (unit 3, March).
    const struct {
        // The same number picks the radio button and the title in Situacoes(). Going by the seeded
        // sit values, item 0 takes 1 and 2, item 6 takes 6 and 7, item 7 takes 5 to 7 and item 8
        // all seven; item 3 matches nothing and exercises the empty result.
        int item;
        QList<int> listados;
    } casos[] = {{0, {101, 102, 103, 104}}, {1, {101}},           {2, {102, 103, 104}}, {3, {}},
                 {5, {105}},                {6, {106, 107}},      {7, {105, 106, 107}}, {8, {101, 102, 103, 104, 105, 106, 107}}};
    for (const auto& c : casos) {
        f->rgSituacao->button(c.item)->setChecked(true);
        // Cleared for each case, so that the last text cannot be left over from an earlier one.
        dialogs->clear();
        const QString t = imprime(f->btnImprimir);
        if (c.listados.isEmpty()) {
            EXPECT_TRUE(t.isEmpty());
            EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
            continue;
        }
        EXPECT_TRUE(t.contains(S("Agendamentos da CMI (") + TfrmSel_CMIAgendamentos::Situacoes()[c.item] + S(")")))
            << t.toStdString();
        // Every seeded code is tried, not only the expected ones, so an extra row fails as well as
        // a missing one. 108 (unit 4) and 109 (April) must be absent in all cases.
        for (int cod = 101; cod <= 109; ++cod)
            EXPECT_EQ(t.contains(QString::number(cod) + S(" | ")), c.listados.contains(cod)) << c.item << " " << cod << t.toStdString();
        EXPECT_TRUE(t.contains(QString::number(c.listados.size()) + S(" agendamentos listados nesta UPS.")));
    }
    // The loop ended on item 8 with seven rows; going back to item 0 gives the four counted here.
    f->rgSituacao->button(0)->setChecked(true);
    const QString t = imprime(f->btnImprimir);
    for (const QString& parte : {S("Unidade.: 3 - POSTO TRES"), S("Especialidade.: 10 - CARDIOLOGIA"),
                                 S("101 | 1 - ANA | 02/05/1990 | 5 | 05/03/2027 | 1"), S("4 agendamentos listados."),
                                 S("Códigos da coluna SIT.:")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    // Order by patient: ANA's before BRUNO's.
    f->rbPaciente->setChecked(true);
    // 103 has the later day and the higher code, so it can precede 102 only when the patient's
    // name decides.
    const QString p = imprime(f->btnImprimir);
    EXPECT_LT(p.indexOf(S("103 | 1 - ANA")), p.indexOf(S("102 | 2 - BRUNO")));
    // The registration date: every appointment was registered in February.
    f->rbRegistro->setChecked(true);
    dialogs->clear();
    EXPECT_TRUE(imprime(f->btnImprimir).isEmpty());
    // A unit list "3,4" and the patient filter.
    f->rbAgendamento->setChecked(true);
    // The appointment date is chosen again first, as the registration date leaves March empty.
    // With both units and patient 2, the booking 108 of unit 4 comes in and ANA's rows drop out.
    f->gbSelecao->edtUnidade->setText(S("3,4"));
    f->gbSelecao->ckPaciente->setChecked(true);
    f->gbSelecao->edtPaciente->setText(S("2"));
    const QString q = imprime(f->btnImprimir);
    EXPECT_TRUE(q.contains(S("108 | 2 - BRUNO"))) << q.toStdString();
    EXPECT_FALSE(q.contains(S("- ANA")));
    EXPECT_GE(comandos(S("Relatório de Agendamentos")), 1);
}

TEST_F(RelCMITest, ARefusedListRunsNothing)
{
    auto* f = abre<TfrmSel_CMIAgendamentos>();
    const int antes = comandos(S("Relatório de Agendamentos"));
    // The text is set by code because keys and pastes would be filtered, as shown further down;
    // this way the check made at printing is reached.
    f->gbSelecao->edtUnidade->setText(S("1;DROP"));
    dialogs->clear();
    EXPECT_TRUE(imprime(f->btnImprimir).isEmpty());
    EXPECT_FALSE(dialogs->texts().isEmpty());
    EXPECT_EQ(comandos(S("Relatório de Agendamentos")), antes);
    // Keys other than digits, comma and hyphen do not reach the list.
    f->gbSelecao->edtUnidade->clear();
    f->gbSelecao->edtUnidade->setFocus();
    // The letter and the semicolon are dropped and the rest closes up: "1a;2-3" leaves "12-3".
    QTest::keyClicks(f->gbSelecao->edtUnidade, S("1a;2-3"));
    EXPECT_EQ(f->gbSelecao->edtUnidade->text(), S("12-3"));
    // Nor does a paste bring them.
    f->gbSelecao->edtUnidade->clear();
    QApplication::clipboard()->setText(S("100) OR (1=1"));
    f->gbSelecao->edtUnidade->paste();
    EXPECT_EQ(f->gbSelecao->edtUnidade->text(), S("10011"));
}

TEST_F(RelCMITest, QuotasListSupersededRows)
{
    auto* f = abre<TfrmSel_CMICotasUPS>();
    EXPECT_EQ(f->gbSelecao->mk_data_inicial, nullptr);
    // This replaces the 31 March set by abre. The quota of 7 starting on 1 April lies after either
    // date and must not show.
    f->gbSelecao->mk_data_final->setText(S("20/03/2027"));
    // Both cardiology quotas are expected, the newer 12 directly before the 10 it replaced. That
    // expected text spans two printed rows, which works because imprime joins them with a space.
    const QString t = imprime(f->btnImprimir);
    for (const QString& parte : {S("Relatório de Cotas por UPS até 20/03/2027"), S("Unidade.: 3 - POSTO TRES"),
                                 S("10 | CARDIOLOGIA | 12 | 01/03/2027 10 | CARDIOLOGIA | 10 | 01/01/2027"),
                                 S("Unidade.: 4 - POSTO QUATRO")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(S("| 01/04/2027")));   // after the final date (a row's date, not the footer's day)
}

TEST_F(RelCMITest, ConsultationsAndReconsultations)
{
    auto* f = abre<TfrmSel_CMIReconsultas>();
    const QString t = imprime(f->btnImprimir);
    EXPECT_TRUE(t.contains(S("Relatório de Reconsultas até 31/03/2027")));
    // Cardiology has two appointments with sit 2 and tipo 0 (102, 104) and one with tipo 1 (103),
    // hence 2 and 1; 101, still at sit 1, is not counted. Dermatology has none with sit 2 and is
    // printed with zeros instead of being left out.
    EXPECT_TRUE(t.contains(S("10 | CARDIOLOGIA | 2 | 1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("11 | DERMATOLOGIA | 0 | 0"))) << t.toStdString();
    f->gbSelecao->mk_data_final->setText(S("01/02/2027"));
    dialogs->clear();
    EXPECT_TRUE(imprime(f->btnImprimir).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Data de entrada é maior do que data de saída."));
    // February has no 31st, so the date itself is refused. The dialogs need no clearing here,
    // since the awaited text differs from the previous one.
    f->gbSelecao->mk_data_final->setText(S("31/02/2027"));
    EXPECT_TRUE(imprime(f->btnImprimir).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Data inicial ou data final inválida."));
}

TEST_F(RelCMITest, StatementListsCancellations)
{
    auto* f = abre<TfrmSel_CMIExtrato>();
    // The button is looked up by object name, so renaming it in the window breaks this line.
    EXPECT_TRUE(f->findChild<QRadioButton*>(S("rbAgenda"))->isChecked());
    const QString t = imprime(f->btnImprimir);
    // DR. CARDOSO's seven are 101 to 107, including 105 to 107, whose sit is 5, 6 or 7. DR. PELE's
    // only appointment is in unit 4, so the statement is not confined to the session's unit 3.
    for (const QString& parte : {S("Relatório de Extrato Médico até 31/03/2027"), S("Médico.: 5 - DR. CARDOSO"),
                                 S("105 | 1 - ANA"), S("106 | 2 - BRUNO"), S("107 | 1 - ANA"), S("7 agendamentos listados."),
                                 S("Médico.: 6 - DR. PELE"), S("1 agendamentos listados.")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(S("109 |")));
}

TEST_F(RelCMITest, ConferenceLeavesOutMatchingRows)
{
    auto* f = abre<TfrmSel_CMIConferencia>();
    EXPECT_TRUE(f->ckDiferentes->isChecked());
    // A hyphen gives a range, so units 3 and 4 are both compared.
    f->gbSelecao->edtUnidade->setText(S("3-4"));
    QString t = imprime(f->btnImprimir);
    EXPECT_TRUE(t.contains(S("Conferência de Cotas da CMI")));
    // Unit 4: quota 5, one booked, recorded 2: printed; unit 3 matches.
    EXPECT_TRUE(t.contains(S("11 - DERMATOLOGIA | 5 | 2 | 4 | 1 | 0 | 0"))) << t.toStdString();
    EXPECT_FALSE(t.contains(S("CARDIOLOGIA")));
    f->ckDiferentes->setChecked(false);
    t = imprime(f->btnImprimir);
    // Unit 3 shows quota 12, recorded 8, recounted 8 (12 less 4 booked), then 1 and 1 for the
    // following month, where 109 falls. Since both pairs agree, the row appears only with the box
    // unticked.
    EXPECT_TRUE(t.contains(S("10 - CARDIOLOGIA | 12 | 8 | 8 | 4 | 1 | 1"))) << t.toStdString();
    EXPECT_GE(comandos(S("Conferência de Cotas da CMI")), 2);
}

TEST_F(RelCMITest, PaidConsultations)
{
    auto* f = abre<TfrmSel_CMIConsPagas>();
    const QString t = imprime(f->btnImprimir);
    // Each paid appointment is a row dated with the payment's day, not its own. Two rows at 50,00
    // and one at 30,00 give the total of 130,00.
    for (const QString& parte : {S("Relatório de Consultas Pagas até 31/03/2027"), S("Unidade.: 3 - POSTO TRES"),
                                 S("18/03/2027 | DR. CARDOSO | ANA | CARDIOLOGIA | 30,00"),
                                 S("18/03/2027 | DR. CARDOSO | BRUNO | CARDIOLOGIA | 50,00"), S("3 consultas pagas nesta UPS."),
                                 S("Total Geral.: 130,00")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
    f->gbSelecao->ckMedico->setChecked(true);
    // Doctor 6 has only the unpaid 108, so nothing is left to print.
    f->gbSelecao->edtMedico->setText(S("6"));
    dialogs->clear();
    EXPECT_TRUE(imprime(f->btnImprimir).isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}
