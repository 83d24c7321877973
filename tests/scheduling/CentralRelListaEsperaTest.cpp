// The referral centre's waiting-list report: the request period (or the
// session date), booked or not, urgent only, the list filters, the refused
// list, the empty result and the logged statement.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralRelListaEspera.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractButton>

namespace {

// Prints the waiting-list report under many combinations of period, mark, urgency and code
// filters, and checks the text, the messages and the statement log. SetUp saves four entries and
// opens the form, so each test starts from a fresh form with its default choices. imprime() clicks
// the button and returns the new text, or an empty string when the print was refused or had no
// rows. The number of entries in the report's last line is what most cases are judged by.
QString S(const char* t) { return QString::fromUtf8(t); }

class CentralRelListaEsperaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // Each entry differs where a filter needs it: 1 is urgent and the only one with doctor,
        // place and insurance; 2 is the only one already booked; 3 was asked for on the session
        // date; 4 is of January, outside the default period.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NSUS, FONE_PACIENTES, FONE2, ATIVO) "
                 "VALUES (7, 'ANA', '700000000000007', '1111', '', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FONE_PACIENTES, FONE2, ATIVO) VALUES (8, 'BIA', '2222', '3333', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR. SOUZA', 'S')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'CLINICA A')",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)",
                 "INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (1, 'ESTADUAL')",
                 "INSERT INTO CENTRALESPERA (COD, PAC_COD, MED_COD, TIPO_COD, LOCAL_COD, CONV_COD, DTSOLIC, MARCADO, URGENCIA) "
                 "VALUES (1, 7, 5, 1, 1, 1, '2024-02-05', 'N', 'S')",
                 "INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, DTSOLIC, MARCADO, URGENCIA) VALUES (2, 8, 1, '2024-02-03', 'S', 'N')",
                 "INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, DTSOLIC, MARCADO, URGENCIA) VALUES (3, 8, 1, '2024-02-15', 'N', 'N')",
                 "INSERT INTO CENTRALESPERA (COD, PAC_COD, TIPO_COD, DTSOLIC, MARCADO, URGENCIA) VALUES (4, 7, 1, '2024-01-20', 'N', 'N')",
             })
            db.execute(S(sql));
        // The session date is already set at this point; the form takes its default period from
        // it, as the first test checks.
        f = new TfrmSel_ListaEsperaCM;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
    }
    // Destroys the form ahead of the base clean-up. f points to the same object and must not be
    // used after this.
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // The printed text, or empty when nothing was previewed.
    QString imprime()
    {
        // The count before the click is what tells a new preview from the one left by an earlier
        // print.
        const size_t antes = saida.previewed.size();
        f->btnImprimir->click();
        return saida.previewed.size() == antes ? QString() : saida.lastPreviewed()->text().simplified();
    }
    // Borrowed from form below, which owns the window; f just keeps the concrete type so that the
    // tests can reach its controls.
    TfrmSel_ListaEsperaCM* f = nullptr;
    std::unique_ptr<TfrmCustomBase> form;
    RecordingReportOutput saida;
};

} // namespace

TEST_F(CentralRelListaEsperaTest, ListsTheEntriesOfThePeriodByTheirMark)
{
    EXPECT_EQ(f->mskDataInicial->text(), S("01/02/2024"));
    EXPECT_EQ(f->mskDataFinal->text(), S("29/02/2024"));
    // Without any choice made, the form lists the entries not yet booked: 1 and 3 of February.
    // Entry 2 is booked and entry 4 is too early.
    QString t = imprime();
    EXPECT_TRUE(t.contains(S("Lista de espera da Central de Marcação"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("05/02/2024 | 7 | ANA | CARDIOLOGIA | CLINICA A | DR. SOUZA | 700000000000007 | 1111"))) << t.toStdString();
    // This entry has no place, doctor or card number, and the missing values leave no gap in the
    // text. The phone is the second one, 3333; ANA above has none there, so her first is shown.
    EXPECT_TRUE(t.contains(S("15/02/2024 | 8 | BIA | CARDIOLOGIA | 3333"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("2 agendamentos listados")));
    EXPECT_LT(t.indexOf(S("05/02/2024")), t.indexOf(S("15/02/2024")));
    EXPECT_FALSE(t.contains(S("20/01/2024")));
    // code of the mark, dates typed, entries expected
    struct Caso { int marca; bool urgencia; const char *inicial, *final; int linhas; const char* titulo; };
    // Mark 0 is not booked, 1 booked, 2 both. With both dates blank the session date is used,
    // which finds entry 3 alone. With just the start blank the period is open backwards: up to
    // 05/02 it takes 20/01, 03/02 and 05/02. With just the end blank it is open forwards: from
    // 10/02 it finds the one of 15/02.
    const Caso casos[] = {{1, false, "01/02/2024", "29/02/2024", 1, "Lista de espera da Central de Marcação"},
                          {2, false, "01/02/2024", "29/02/2024", 3, "Lista de espera da Central de Marcação"},
                          {2, true, "01/02/2024", "29/02/2024", 1, "Lista de espera da Central de Marcação (Urgência)"},
                          {2, false, "  /  /    ", "  /  /    ", 1, "Lista de espera da Central de Marcação"},   // the session date
                          {2, false, "  /  /    ", "05/02/2024", 3, "Lista de espera da Central de Marcação"},
                          {0, false, "10/02/2024", "  /  /    ", 1, "Lista de espera da Central de Marcação"}};
    for (const Caso& c : casos) {
        f->rgAgendados->button(c.marca)->setChecked(true);
        f->ckUrgencia->setChecked(c.urgencia);
        f->mskDataInicial->setText(S(c.inicial));
        f->mskDataFinal->setText(S(c.final));
        t = imprime();
        EXPECT_TRUE(t.contains(QString::number(c.linhas) + S(" agendamentos listados")))
            << c.marca << " " << c.inicial << "-" << c.final << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(S(c.titulo)));
        EXPECT_EQ(t.contains(S("(Urgência)")), c.urgencia);
    }
}

TEST_F(CentralRelListaEsperaTest, FiltersRefuseABadListAndAnEmptyResultPrintsNothing)
{
    // Both marks are allowed, so that the code filters alone decide what is left of February's
    // three entries.
    f->rgAgendados->button(2)->setChecked(true);
    const std::pair<QCheckBox*, QLineEdit*> filtros[] = {{f->ckMedico, f->edtMedico}, {f->ckLocal, f->edtLocal},
                                                         {f->ckConvenio, f->edtConvenio}, {f->ckPaciente, f->edtPaciente}};
    for (const auto& [ck, ed] : filtros) {
        ck->setChecked(true);
        // The range 1-7 covers doctor 5, place 1, insurance 1 and patient 7, all of entry 1. The
        // other February entries have no doctor, place or insurance and belong to patient 8, so
        // each filter leaves exactly one.
        ed->setText(S("1-7"));
        EXPECT_TRUE(imprime().contains(S("1 agendamentos listados"))) << ck->objectName().toStdString();
        // Switched off again so that the next filter is tried alone.
        ck->setChecked(false);
    }
    // the patient list takes any key: what is not a list is refused and nothing runs
    f->ckPaciente->setChecked(true);
    f->edtPaciente->setText(S("1;DROP"));
    // Printed statements are logged in ComandoSQL. The count taken here has to be the same after
    // the refusal, which shows that the list is checked before anything is logged.
    const int comandos = db.selectValue(S("select count(*) from ComandoSQL")).toInt();
    EXPECT_TRUE(imprime().isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(S("select count(*) from ComandoSQL")).toInt(), comandos);
    // A valid code that no entry has: unlike the refused list, this one does run, and its
    // statement is logged although it finds nothing.
    f->edtPaciente->setText(S("9"));
    EXPECT_TRUE(imprime().isEmpty());
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    // Takes the newest log row; COD decides when two rows have the same time.
    const auto linhas = db.select(S("select first 1 FORM, SQL from ComandoSQL order by DTALT desc, COD desc"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(0).toString(), S("Lista de Espera da Central de Marcação"));
    EXPECT_TRUE(linhas[0].value(1).toString().contains(S("from CENTRALESPERA E"))) << linhas[0].value(1).toString().toStdString();
}
