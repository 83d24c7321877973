// Applied vaccines report: the doses of the period for active living
// patients and active vaccines, the three breaks and their columns, the
// period rules and the lists of codes.
#include "TestDb.h"

#include "Abort.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "USel_VacinasAplicadas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Joins the lines into one text, so a single comparison covers content, order and number of lines,
// and a failure prints both sides line by line.
std::string texto(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// Fixture for the report window. A test sets the filters on form and calls imprime; the preview is
// recorded in saida, where todas collects its lines and corpo cuts off everything up to the column
// titles. The same window serves all runs of a test, so a filter stays set until the test changes
// it.
class VacinasAplicadasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Vaccine 10 has a class and 11 has none, and 20 is inactive. Patients 1 and 2 are active
        // and living with different sex, age and neighbourhood; 3 is deceased and 4 inactive. A
        // dose of 3, 4 or vaccine 20 must never reach the report.
        for (const char* sql : {
                 "insert into class_med (codred, nome) values (7, 'IMUNOBIOLOGICOS')",
                 "insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')",
                 "insert into bairros (codi_bairros, nome_bairros) values (2, 'ALTO')",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina, classe) values (10, 'VACINA BCG', 'BCG', 1, 1, 7)",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (11, 'VACINA HEPATITE B', 'HEPB', 1, 1)",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (20, 'VACINA VELHA', 'VELHA', 0, 1)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 1, 0)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (11, 2, 1)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (20, 1, 0)",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido, sexo_pacientes, codi_bairros) values (1, 'ANA', '2000-07-01', 'S', 'N', 'F', 1)",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido, sexo_pacientes, codi_bairros) values (2, 'EVA', '2020-01-01', 'S', 'N', 'M', 2)",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) values (3, 'BRUNO MORTO', '2020-01-01', 'S', 'S')",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido) values (4, 'CAIO INATIVO', '2020-01-01', 'N', 'N')",
             })
            db.execute(QString::fromLatin1(sql));
        // cod, patient, vaccine, kind, date, lot, stock flag
        const struct {
            int cod, pac, vac, tipo;
            const char* data;
            // A null lot is stored as NULL and goes with stock flag N; doses with a lot get S.
            const char* lote;
        } doses[] = {
            {1, 1, 10, 1, "2025-06-10", "L1"},  {2, 1, 11, 2, "2025-06-20", nullptr}, {3, 2, 10, 1, "2025-06-15", "L2"},
            {4, 3, 10, 1, "2025-06-15", "L3"},  {5, 4, 10, 1, "2025-06-15", "L4"},    {6, 1, 20, 1, "2025-06-15", "L5"},
            {7, 2, 11, 2, "2025-07-01", "L6"},
        };
        // The insert looks up the calendar entry by vaccine and kind, as its code is given by the
        // database. A pair missing from vacina_cal would insert no row and raise no error. In
        // June, doses 1, 2 and 3 are reportable; 4, 5 and 6 fail on patient or vaccine, and 7
        // falls on 1 July.
        for (const auto& d : doses)
            db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, lote, abate) select ?, ?, cod, ?, ?, ? "
                                      "from vacina_cal where codvacina = ? and tipo = ?"),
                       {d.cod, d.pac, QDate::fromString(QString::fromLatin1(d.data), Qt::ISODate),
                        d.lote ? QVariant(QString::fromLatin1(d.lote)) : QVariant(), d.lote ? "S" : "N", d.vac, d.tipo});
        form = std::make_unique<TfrmSel_VacinasAplicadas>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // June 2025 is the starting period for each test; those about the period overwrite it.
        form->edtDtInic->setText(QStringLiteral("01/06/2025"));
        form->edtDtFinal->setText(QStringLiteral("30/06/2025"));
    }
    void TearDown() override
    {
        // The window goes first, while the modules and the recorder saida still exist.
        form.reset();
        ShellTest::TearDown();
    }
    // Puts the lines of the latest preview together, page after page, or returns nothing if no
    // report has been shown. Titles and footers of the pages are included, so the callers have to
    // trim them.
    QStringList todas()
    {
        QStringList r;
        if (saida.previewed.empty()) return r;
        const auto& doc = *saida.lastPreviewed();
        for (int p = 0; p < doc.pageCount(); ++p) r << doc.pageLines(p);
        return r;
    }
    // Lines after the column titles (an empty value leaves no cell) (group headers, details and summary).
    QStringList corpo(const QString& primeiroTitulo)
    {
        const QStringList t = todas();
        // The first line that begins with the given title marks the start. Without a match the
        // result is empty, and the caller's comparison fails with the expected lines printed.
        for (int i = 0; i < t.size(); ++i)
            if (t[i].startsWith(primeiroTitulo)) return t.mid(i + 1);
        return {};
    }
    // Runs the report and absorbs the EAbort that a refused run may raise. The caller learns the
    // outcome from the number of previews in saida and from the last dialog.
    void imprime()
    {
        try {
            form->bt_okClick();
        } catch (const EAbort&) {
        }
    }
    RecordingReportOutput saida;
    std::unique_ptr<TfrmSel_VacinasAplicadas> form;
};

} // namespace

// Prints the same three doses without break, by vaccine and by patient, and compares the column
// titles, group headers, rows and total of each.
TEST_F(VacinasAplicadasTest, TheThreeBreaksAndTheirColumns)
{
    struct Caso {
        // Both are button numbers in their groups. For quebra, 0 is no break, 1 breaks by vaccine
        // and 2 by patient.
        int quebra, ordem;
        QString titulos;
        QStringList linhas;
    };
    // Empty values leave no cell, so some rows are shorter: dose 2 has no lot and reads "2ª Dose |
    // 25", and HEPB has no class, so its date follows the name directly. In the two cases with a
    // break EVA comes before ANA, the reverse of the name order, which shows that the chosen order
    // was applied.
    const Caso casos[] = {
        // Without break the order stays by patient name whatever was chosen.
        {0, 2, QStringLiteral("Nome do Paciente | Nome da Vacina | Data | Dose | Lote | Idade"),
         {QStringLiteral("ANA | BCG | 10/06/2025 | 1ª Dose | L1 | 25"), QStringLiteral("ANA | HEPB | 20/06/2025 | 2ª Dose | 25"),
          QStringLiteral("EVA | BCG | 15/06/2025 | 1ª Dose | L2 | 5"), QStringLiteral("3 vacinas aplicadas")}},
        {1, 1, QStringLiteral("Nome do Paciente | Nome do Bairro | Data | Dose | Lote | Idade"),
         {QStringLiteral("Vacina | BCG"), QStringLiteral("EVA | ALTO | 15/06/2025 | 1ª Dose | L2 | 5"),
          QStringLiteral("ANA | CENTRO | 10/06/2025 | 1ª Dose | L1 | 25"), QStringLiteral("Vacina | HEPB"),
          QStringLiteral("ANA | CENTRO | 20/06/2025 | 2ª Dose | 25"), QStringLiteral("3 vacinas aplicadas")}},
        {2, 2, QStringLiteral("Nome da Vacina | Classe da Vacina | Data | Dose | Lote | Idade"),
         {QStringLiteral("Paciente | EVA | Data Nascto | 01/01/2020 | Bairro.: | ALTO"),
          QStringLiteral("BCG | IMUNOBIOLOGICOS | 15/06/2025 | 1ª Dose | L2 | 5"),
          QStringLiteral("Paciente | ANA | Data Nascto | 01/07/2000 | Bairro.: | CENTRO"),
          QStringLiteral("BCG | IMUNOBIOLOGICOS | 10/06/2025 | 1ª Dose | L1 | 25"),
          QStringLiteral("HEPB | 20/06/2025 | 2ª Dose | 25"), QStringLiteral("3 vacinas aplicadas")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        // click() runs the same handling as a user's choice, and the next line checks its effect:
        // the order group is enabled when there is a break and disabled when there is none.
        form->rgQuebra->button(c.quebra)->click();
        EXPECT_EQ(form->rgOrdem->button(0)->parentWidget()->isEnabled(), c.quebra != 0);
        // setChecked works on a disabled button, where click() would do nothing. That lets the
        // first case choose order 2 and show that it is ignored.
        form->rgOrdem->button(c.ordem)->setChecked(true);
        imprime();
        ASSERT_FALSE(saida.previewed.empty());
        EXPECT_FALSE(todas().filter(QStringLiteral("Vacinas Aplicadas - 01/06/2025 a 30/06/2025")).isEmpty());
        // The loop after this line drops what the page prints below the total. If the total were
        // missing, the list would run empty and the comparison would fail.
        QStringList l = corpo(c.titulos);
        while (!l.isEmpty() && !l.last().contains(QStringLiteral("vacinas aplicadas"))) l.removeLast();
        EXPECT_EQ(texto(l), texto(c.linhas));
    }
}

// Changes the period, the patient list, the age range and the sex, and checks which doses remain.
TEST_F(VacinasAplicadasTest, PeriodListsAgeAndSex)
{
    struct Caso {
        const char* inicial;
        const char* final_;
        bool ckPac;
        const char* pacientes;
        bool ckIdade;
        const char* idadeIni;
        const char* idadeFim;
        // Button number in rgSexo: 0 does not filter, and 1 leaves EVA, stored with sex M.
        int sexo;
        QStringList linhas;   // empty: "Sem dados para emitir."
    };
    // The blank mask "  /  /    " leaves one side of the period open: up to 30/06 drops dose 7,
    // and from 01/07 on finds dose 7 alone. The list "2-4" is a range, of which EVA is the one
    // reportable patient. Ages 20 to 30 keep ANA with 25 and drop EVA with 5. A period of one day
    // includes that day.
    const Caso casos[] = {
        // One side open.
        {"  /  /    ", "30/06/2025", false, "", false, "", "", 0,
         {QStringLiteral("ANA | BCG | 10/06/2025 | 1ª Dose | L1 | 25"), QStringLiteral("ANA | HEPB | 20/06/2025 | 2ª Dose | 25"),
          QStringLiteral("EVA | BCG | 15/06/2025 | 1ª Dose | L2 | 5")}},
        // Without a final date the age stays empty.
        {"01/07/2025", "  /  /    ", false, "", false, "", "", 0, {QStringLiteral("EVA | HEPB | 01/07/2025 | 2ª Dose | L6")}},
        {"01/06/2025", "30/06/2025", true, "2-4", false, "", "", 0, {QStringLiteral("EVA | BCG | 15/06/2025 | 1ª Dose | L2 | 5")}},
        {"01/06/2025", "30/06/2025", false, "", true, "20", "30", 0,
         {QStringLiteral("ANA | BCG | 10/06/2025 | 1ª Dose | L1 | 25"), QStringLiteral("ANA | HEPB | 20/06/2025 | 2ª Dose | 25")}},
        {"01/06/2025", "30/06/2025", false, "", false, "", "", 1, {QStringLiteral("EVA | BCG | 15/06/2025 | 1ª Dose | L2 | 5")}},
        // Only the deceased and the inactive have doses of that day.
        {"15/06/2025", "15/06/2025", true, "3-4", false, "", "", 0, {}},
    };
    for (const Caso& c : casos) {
        // The label needs one std::string among the parts, since two plain C strings cannot be
        // added.
        SCOPED_TRACE(c.inicial + std::string(" ") + c.final_ + " " + c.pacientes);
        // Every filter is set in every case, also to empty or off, because the window is reused
        // and a filter from the case before would narrow this one.
        form->edtDtInic->setText(QString::fromLatin1(c.inicial));
        form->edtDtFinal->setText(QString::fromLatin1(c.final_));
        form->ck_paciente->setChecked(c.ckPac);
        form->edt_paciente->setText(QString::fromLatin1(c.pacientes));
        form->ChkBoxIdade->setChecked(c.ckIdade);
        form->EdtIdadInic->setText(QString::fromLatin1(c.idadeIni));
        form->EdtIdadFim->setText(QString::fromLatin1(c.idadeFim));
        form->rgSexo->button(c.sexo)->setChecked(true);
        // saida keeps the reports of earlier cases, so success is measured as one more than
        // before, and "no data" as no change.
        const size_t antes = saida.previewed.size();
        dialogs->clear();
        imprime();
        if (c.linhas.isEmpty()) {
            EXPECT_EQ(saida.previewed.size(), antes);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
            continue;
        }
        ASSERT_EQ(saida.previewed.size(), antes + 1);
        QStringList l = corpo(QStringLiteral("Nome do Paciente"));
        // Keeps the detail rows and drops the total and the page lines. BRUNO and CAIO are in the
        // pattern on purpose: a row of theirs that slipped into the report must stay in the list
        // and break the comparison.
        l = l.filter(QRegularExpression(QStringLiteral("^(ANA|EVA|BRUNO|CAIO) \\|")));
        EXPECT_EQ(texto(l), texto(c.linhas));
    }
}

// Checks the default period first, then two refusals, each of which must leave the number of
// previews at 1.
TEST_F(VacinasAplicadasTest, BothDatesEmptyTakeTheSessionDateAndABadDateOrListItemIsRefused)
{
    // Dose 3 is moved to the session date, so the test does not depend on the day it runs.
    db.execute(QStringLiteral("update vacina_his set data = ? where cod = 3"), {TFuncaoGeral::DataSessao()});
    form->edtDtInic->clear();
    form->edtDtFinal->clear();
    imprime();
    ASSERT_EQ(saida.previewed.size(), 1u);
    // The expected row ends with the lot: the final date was left empty, and then no age is
    // printed.
    const QString esperada = QStringLiteral("EVA | BCG | ") + TFuncaoGeral::DataSessao().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" | 1ª Dose | L2");
    // The filter keeps rows with a cell that starts with L, here the lot, and so removes the total
    // line.
    EXPECT_EQ(texto(corpo(QStringLiteral("Nome do Paciente")).filter(QStringLiteral("| L"))), esperada.toStdString());
    form->edtDtInic->setText(QStringLiteral("31/02/2025"));
    dialogs->clear();
    imprime();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data Inválida"));
    EXPECT_EQ(saida.previewed.size(), 1u);
    // The bad date is removed first, or the next run would stop at the date again and not reach
    // the vaccine list.
    form->edtDtInic->clear();
    form->ck_vacina->setChecked(true);
    // The 10 is valid and the x is not; one bad item refuses the whole list, and the message names
    // that item.
    form->edt_vacina->setText(QStringLiteral("10,x"));
    dialogs->clear();
    imprime();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código inválido na lista: [x]")));
    EXPECT_EQ(saida.previewed.size(), 1u);
}

// Two vaccines and two patients of one name: each its own group, by code,
// in every order.
TEST_F(VacinasAplicadasTest, NamesakesBreakByTheirCodes)
{
    // Vaccine 12 shares the short name BCG with vaccine 10, and patients 5 and 6 share name, birth
    // date and neighbourhood. The code is what tells the two patients apart, and grouping by a
    // printed name would merge them.
    for (const char* sql : {
             "insert into medic (cod, nome, nomeabr, ativo, vacina) values (12, 'VACINA BCG 2', 'BCG', 1, 1)",
             "insert into vacina_cal (codvacina, tipo, idade) values (12, 1, 0)",
             "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido, codi_bairros) values (5, 'MARIA DA SILVA', '2000-07-01', 'S', 'N', 1)",
             "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, ativo, falecido, codi_bairros) values (6, 'MARIA DA SILVA', '2000-07-01', 'S', 'N', 1)",
         })
        db.execute(QString::fromLatin1(sql));
    const struct {
        int cod, pac, vac;
        const char* data;
    } doses[] = {{8, 5, 10, "2025-06-11"}, {9, 6, 12, "2025-06-12"}};
    for (const auto& d : doses)
        db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, lote, abate) select ?, ?, cod, ?, 'L', 'S' "
                                  "from vacina_cal where codvacina = ? and tipo = 1"),
                   {d.cod, d.pac, QDate::fromString(QString::fromLatin1(d.data), Qt::ISODate), d.vac});
    // The range 5-6 keeps the doses seeded in SetUp out of the report.
    form->ck_paciente->setChecked(true);
    form->edt_paciente->setText(QStringLiteral("5-6"));
    // The header "Vacina | BCG" is expected twice with one row under each. Merged by name, it
    // would appear once with two rows.
    const QStringList porVacina = {QStringLiteral("Vacina | BCG"), QStringLiteral("MARIA DA SILVA | CENTRO | 11/06/2025 | 1ª Dose | L | 25"),
                                   QStringLiteral("Vacina | BCG"), QStringLiteral("MARIA DA SILVA | CENTRO | 12/06/2025 | 1ª Dose | L | 25"),
                                   QStringLiteral("2 vacinas aplicadas")};
    // The second row has no class cell because vaccine 12 was inserted without a class.
    const QStringList porPaciente = {
        QStringLiteral("Paciente | MARIA DA SILVA | Data Nascto | 01/07/2000 | Bairro.: | CENTRO"),
        QStringLiteral("BCG | IMUNOBIOLOGICOS | 11/06/2025 | 1ª Dose | L | 25"),
        QStringLiteral("Paciente | MARIA DA SILVA | Data Nascto | 01/07/2000 | Bairro.: | CENTRO"),
        QStringLiteral("BCG | 12/06/2025 | 1ª Dose | L | 25"), QStringLiteral("2 vacinas aplicadas")};
    // Two breaks with three orders make six runs. The result must be the same in each order, as
    // the two doses have equal names, birth dates and neighbourhoods.
    for (const int quebra : {1, 2})
        for (int ordem = 0; ordem < 3; ++ordem) {
            SCOPED_TRACE(testing::Message() << "break " << quebra << ", order " << ordem);
            form->rgQuebra->button(quebra)->click();
            form->rgOrdem->button(ordem)->setChecked(true);
            imprime();
            // The first column title depends on the break: patient names lead when the groups are
            // vaccines, and vaccine names when the groups are patients.
            QStringList l = corpo(quebra == 1 ? QStringLiteral("Nome do Paciente") : QStringLiteral("Nome da Vacina"));
            while (!l.isEmpty() && !l.last().contains(QStringLiteral("vacinas aplicadas"))) l.removeLast();
            EXPECT_EQ(texto(l), texto(quebra == 1 ? porVacina : porPaciente));
        }
}
