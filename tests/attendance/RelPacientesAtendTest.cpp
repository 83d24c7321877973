// The patient summary across areas and the attendance and medicine history.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URel_HistorAtend.h"
#include "USel_ResumoPaciente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Fixture for both patient reports: two units and one neighbourhood, with the attendances left to
// each test. The tests add patients through paciente() and read a report as plain text through
// um(), then cut that text by its section titles.
class RelPacientesAtendTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')"));
        db.execute(QStringLiteral("insert into ups (cod, nfan) values (1, 'UBS CENTRO')"));
        db.execute(QStringLiteral("insert into ups (cod, nfan) values (2, 'UBS SUL')"));
    }
    // A bairro of 0 and an empty cidade are stored as null. paciente(3, "CELIA") therefore has
    // neither, which the tests use for patients that a municipality list must leave out.
    void paciente(int cod, const QString& nome, int bairro = 0, const QString& cidade = QString())
    {
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, codi_bairros, codi_cidades, "
                                  "sexo_pacientes, nsus) values (?, ?, ?, ?, 'F', '700')"),
                   {cod, nome, bairro ? QVariant(bairro) : QVariant(), cidade.isEmpty() ? QVariant() : QVariant(cidade)});
    }
    // Runs the print with a recorder in place and returns the text of the last preview. The
    // recorder must exist before the action runs, and it goes away on return. An empty string
    // means nothing was previewed, which is how the tests detect a refused or empty report.
    template <class F>
    QString um(F acao)
    {
        RecordingReportOutput saida;
        acao();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
    const QDate kDia{2026, 3, 10};
};

} // namespace

TEST_F(RelPacientesAtendTest, PatientSummaryListsTheMostFrequentPerArea)
{
    // Twelve patients; patient n has n + 5 receptions (unit 1) and n + 5 vaccinations.
    qint64 cod = 1;
    // Odd patients live in CENTRO and even ones have no neighbourhood. Patient 12 alone has
    // receptions at unit 2, so a list with unit 1 removes exactly one name.
    for (int n = 1; n <= 12; ++n) {
        // Two digits with a leading zero, so that a search for one name cannot match the start of
        // another, as "PACIENTE 1" would match "PACIENTE 12".
        paciente(n, QStringLiteral("PACIENTE %1").arg(n, 2, 10, QLatin1Char('0')), n % 2 ? 1 : 0);
        for (int k = 0; k < n + 5; ++k) {
            db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid) values (?, ?, ?, ?)"),
                       {cod, n, kDia, n == 12 ? 2 : 1});
            db.execute(QStringLiteral("insert into vacina_his (cod, codpac, data) values (?, ?, ?)"), {cod, n, kDia});
            // The code runs on across the patients, since it numbers the rows of both tables: 6
            // for the first patient, 7 for the second, up to 17 for the last.
            ++cod;
        }
    }
    TfrmSel_ResumoPaciente form;
    form.mk_data_inicial->setText(QStringLiteral("01/03/2026"));
    form.mk_data_final->setText(QStringLiteral("31/03/2026"));
    // The minimum is exclusive. With 10, patient n qualifies when n + 5 > 10, so patients 6 to 12
    // remain, which is 7 lines. A quantity of 5 cuts those to 5, and 20 with a minimum of 0 lets
    // all 12 through.
    struct Caso {
        const char* qtd;
        const char* minimo;
        int ordem;
        int linhasRecepcao;
    } casos[] = {
        {"4", "10", 0, 7},    // 4 prints 10; only above 10 records: patients 6..12
        {"5", "10", 0, 5},
        {"20", "0", 0, 12},
    };
    for (const Caso& c : casos) {
        form.EditRegistros->setText(QString::fromLatin1(c.qtd));
        form.edtQtdAtend->setText(QString::fromLatin1(c.minimo));
        const QString t = um([&] { form.btnImprimeClick(); });
        // Keeps the text after the reception title and before the vaccination title. The same
        // patients appear again under vaccinations, so counting over the whole report would double
        // the lines.
        const QString recepcao = t.section(QStringLiteral("RECEPÇÃO"), 1).section(QStringLiteral("VACINA"), 0, 0);
        EXPECT_EQ(recepcao.count(QStringLiteral("PACIENTE ")), c.linhasRecepcao) << c.qtd << "\n" << t.toStdString();
    }
    EXPECT_EQ(form.EditRegistros->text(), QStringLiteral("20"));
    form.EditRegistros->setText(QStringLiteral("4"));
    form.edtQtdAtend->setText(QStringLiteral("10"));
    const QString t = um([&] { form.btnImprimeClick(); });
    // The print writes the quantity it used back into the field: 4 becomes 10, while the 20 of the
    // last case stayed as typed.
    EXPECT_EQ(form.EditRegistros->text(), QStringLiteral("10"));
    EXPECT_TRUE(t.contains(QStringLiteral("Resumo de Atendimentos por Paciente - 01/03/2026 a 31/03/2026")));
    // The most frequent first: patient 12 with 17 records; no record below 11.
    EXPECT_TRUE(t.contains(QStringLiteral("RECEPÇÃO\n12 | PACIENTE 12 | 17"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("11 | PACIENTE 11 | 16 | CENTRO")));
    // Patient 5 has exactly 10 records, the minimum itself, and is left out.
    EXPECT_FALSE(t.contains(QStringLiteral("PACIENTE 05")));
    // The unit list restricts the areas that have a unit, not the others.
    form.unidade.check->setChecked(true);
    form.unidade.edit->setText(QStringLiteral("1"));
    const QString unidade = um([&] { form.btnImprimeClick(); });
    const QString recepcao = unidade.section(QStringLiteral("RECEPÇÃO"), 1).section(QStringLiteral("VACINA"), 0, 0);
    // Patient 12 loses the reception line because those rows are at unit 2, and keeps the
    // vaccination line because vacina_his is filled without a unit.
    EXPECT_FALSE(recepcao.contains(QStringLiteral("PACIENTE 12"))) << unidade.toStdString();
    EXPECT_TRUE(unidade.section(QStringLiteral("VACINA"), 1).contains(QStringLiteral("PACIENTE 12")));
    // An unticked area leaves no section.
    form.chkVacina->setChecked(false);
    const QString semVacina = um([&] { form.btnImprimeClick(); });
    EXPECT_FALSE(semVacina.contains(QStringLiteral("VACINA")));
    EXPECT_TRUE(semVacina.contains(QStringLiteral("FARMÁCIA")));
    // By neighbourhood: the patients without one together.
    form.unidade.check->setChecked(false);
    form.rgOrdem->setCurrentIndex(2);
    // The cut ends at BENEFÍCIOS this time, because the vaccination box was unticked above and its
    // title is no longer there to stop at.
    const QString bairro = um([&] { form.btnImprimeClick(); })
                               .section(QStringLiteral("RECEPÇÃO"), 1).section(QStringLiteral("BENEFÍCIOS"), 0, 0);
    const QStringList linhas = bairro.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Counts how often neighbouring lines switch between CENTRO and no neighbourhood. Two solid
    // groups give exactly one switch. Ordered by frequency, patients 12, 11, 10 down to 6 would
    // alternate and give six.
    int mudancas = 0;
    for (int i = 1; i < linhas.size(); ++i)
        mudancas += linhas[i].contains(QStringLiteral("CENTRO")) != linhas[i - 1].contains(QStringLiteral("CENTRO"));
    EXPECT_EQ(mudancas, 1) << bairro.toStdString();
    // A pasted list that is not codes runs nothing.
    form.paciente.check->setChecked(true);
    form.paciente.edit->setText(QStringLiteral("1 or 1=1"));
    dialogs->answerOk();
    EXPECT_TRUE(um([&] { form.btnImprimeClick(); }).isEmpty());
}

// The age is the completed years at the report's date: one day before the
// 56th birthday is 55, on the birthday 56 (days / 365 would say 56 and 56).
TEST_F(RelPacientesAtendTest, PatientSummaryAgeIsInCompletedYears)
{
    // Today comes from the database, so the birthdays below are placed around the server's date
    // and not around the clock of the machine that runs the test.
    const QDate hoje = db.selectValue(QStringLiteral("select current_date from rdb$database")).toDate();
    // Patient 1 turns 56 tomorrow and is still 55; patient 2 turns 56 today. Patient 3 is one day
    // short of the first birthday, which must print 0 and not a blank. Patient 4 turned 30
    // yesterday.
    const struct {
        int cod;
        QDate nascimento;
        int idade;
    } casos[] = {
        {1, hoje.addYears(-56).addDays(1), 55},
        {2, hoje.addYears(-56), 56},
        {3, hoje.addYears(-1).addDays(1), 0},
        {4, hoje.addYears(-30).addDays(-1), 30},
    };
    for (const auto& c : casos) {
        paciente(c.cod, QStringLiteral("PACIENTE %1").arg(c.cod));
        db.execute(QStringLiteral("update pacientes set nasc_pacientes = ? where codi_pacientes = ?"), {c.nascimento, c.cod});
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid) values (?, ?, ?, 1)"), {c.cod, c.cod, hoje});
    }
    TfrmSel_ResumoPaciente form;
    form.mk_data_inicial->setText(hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    form.mk_data_final->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Each patient has a single record and the minimum is exclusive, so it must be 0 for them to
    // be listed.
    form.edtQtdAtend->setText(QStringLiteral("0"));
    const QString t = um([&] { form.btnImprimeClick(); });
    const QString recepcao = t.section(QStringLiteral("RECEPÇÃO"), 1).section(QStringLiteral("BENEFÍCIOS"), 0, 0);
    for (const auto& c : casos) {
        // Takes the rest of the patient's own line, from the bar after the name to the line end.
        const QString linha = recepcao.section(QStringLiteral("PACIENTE %1 |").arg(c.cod), 1).section(QLatin1Char('\n'), 0, 0);
        // The bar is part of the match: an expected age of 0 is sought as "| 0", which a line
        // ending in "| 30" does not satisfy.
        EXPECT_TRUE(linha.endsWith(QStringLiteral("| %1").arg(c.idade)))
            << c.cod << ": [" << linha.toStdString() << "]\n" << t.toStdString();
    }
}

TEST_F(RelPacientesAtendTest, HistoryListsAttendancesAndMedicinesPerPatient)
{
    paciente(1, QStringLiteral("BRUNO"), 1, QStringLiteral("4300100"));
    paciente(2, QStringLiteral("ANA"), 0, QStringLiteral("4399999"));
    paciente(3, QStringLiteral("CELIA"));
    db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (12, 'DRA ANA', 'S')"));
    db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (13, 'ENF BETO', 'S')"));
    db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr) values (10, 'CAPTOPRIL 25MG', 'CAPTOPRIL')"));
    // A unid of 0 is stored as null, which makes an attendance without a known unit.
    auto faa = [&](qint64 cod, int pac, int med, int unid) {
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid, med, mot) values (?, ?, ?, ?, ?, 'CONSULTA')"),
                   {cod, pac, kDia, unid ? QVariant(unid) : QVariant(), med});
    };
    faa(12345670000099LL, 1, 12, 1);
    faa(2, 1, 13, 1);
    faa(3, 1, 12, 0);         // no known unit: left out of the lines
    faa(4, 2, 12, 1);
    // CELIA has a dispensing and no attendance, so she can enter the report through the medicines
    // alone. Its professional is 13, which matters once the list is narrowed to 12.
    db.execute(QStringLiteral("insert into distrib (cod, codpa, data, medico, almo) values (50, 3, ?, 13, 1)"), {kDia});
    db.execute(QStringLiteral("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd, dias) "
                              "values (1, 50, 10, '2027-01-01', 'L1', 30, 30)"));
    TfrmRel_HistorAtend form;
    form.mk_data_inicial->setText(QStringLiteral("01/03/2026"));
    form.mk_data_final->setText(QStringLiteral("31/03/2026"));
    const QString t = um([&] { form.bt_okClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Histórico de Atendimentos de 01/03/2026 a 31/03/2026")));
    // ANA has the higher code but comes first, so the order is by name. The "DRA ANA" in BRUNO's
    // lines stands after his name, so this would still fail if he were printed first.
    EXPECT_LT(t.indexOf(QStringLiteral("ANA")), t.indexOf(QStringLiteral("BRUNO")));
    EXPECT_FALSE(t.contains(QStringLiteral("CELIA")));   // medicines only
    EXPECT_TRUE(t.contains(QStringLiteral("10/03/2026 | DRA ANA | CONSULTA | UBS CENTRO | 0000099"))) << t.toStdString();
    // BRUNO counts with two attendances and ANA with one. BRUNO's third has no unit and is missing
    // from the total as well as from the lines.
    EXPECT_TRUE(t.contains(QStringLiteral("2 pacientes | 3 atendimentos | 0 medicamentos")));

    // With medicines: the patient who only received medicines, without an attendance section.
    form.chkMedicamento->setChecked(true);
    const QString m = um([&] { form.bt_okClick(); });
    // CELIA is the last name in the order, so everything after it belongs to her or to the totals,
    // and the missing attendance heading can be checked on this part alone.
    const QString celia = m.section(QStringLiteral("CELIA"), 1);
    // The medicine appears under its short name from nomeabr, and the line ends with the
    // dispensing's code, 50.
    EXPECT_TRUE(celia.contains(QStringLiteral("CAPTOPRIL | 30 | 10/03/2026 | 30 | 50"))) << m.toStdString();
    EXPECT_FALSE(celia.contains(QStringLiteral("Data Atend.")));
    EXPECT_TRUE(m.contains(QStringLiteral("3 pacientes | 3 atendimentos | 1 medicamentos")));

    // The professional list restricts the patients and their lines; the municipality only the patients.
    form.medico.check->setChecked(true);
    form.medico.edit->setText(QStringLiteral("12"));
    form.municipio.check->setChecked(true);
    form.municipio.edit->setText(QStringLiteral("4300100"));
    // Both lists are ticked and medicines are still on. ANA falls out by municipality; CELIA has
    // no municipality and her dispensing is by 13. BRUNO stays, with just the attendance that has
    // both professional 12 and a unit, hence 1, 1 and 0.
    const QString f = um([&] { form.bt_okClick(); });
    EXPECT_FALSE(f.contains(QStringLiteral("CELIA")));
    EXPECT_FALSE(f.contains(QStringLiteral("ENF BETO"))) << f.toStdString();
    EXPECT_TRUE(f.contains(QStringLiteral("1 pacientes | 1 atendimentos | 0 medicamentos")));

    // Required lists, and nothing found.
    form.medico.edit->clear();
    dialogs->answerOk();
    EXPECT_TRUE(um([&] { form.bt_okClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Médico está vazio!"));
    form.medico.check->setChecked(false);
    // 1 is accepted as a code but no patient lives there, so the print gets past the list check
    // and ends with the no-data message instead.
    form.municipio.edit->setText(QStringLiteral("1"));
    dialogs->answerOk();
    EXPECT_TRUE(um([&] { form.bt_okClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir!"));
}

TEST_F(RelPacientesAtendTest, HistoryCutsOnlyFaaNumbersOfFourteenCharacters)
{
    paciente(1, QStringLiteral("BRUNO"));
    // Length decides the cut. 12345670000099 has 14 characters and loses the first seven, leaving
    // 0000099 with its zeros. With 13 or 15 characters nothing is cut, although those numbers look
    // much the same.
    struct Caso {
        qint64 faa;
        // The bar before and the line break after pin both ends of the number, so an uncut
        // 12345670000099 cannot pass for 0000099.
        const char* impresso;
    } casos[] = {
        {12345670000099LL, "| 0000099\n"},          // 14: from the 8th character on
        {1234567000009LL, "| 1234567000009\n"},     // 13: whole
        {123456700000999LL, "| 123456700000999\n"}, // 15: whole
        {4321, "| 4321\n"},
    };
    for (const Caso& c : casos)
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid, mot) values (?, 1, ?, 1, 'CONSULTA')"),
                   {c.faa, kDia});
    TfrmRel_HistorAtend form;
    form.mk_data_inicial->setText(QStringLiteral("01/03/2026"));
    form.mk_data_final->setText(QStringLiteral("31/03/2026"));
    // The added line break lets the match work even if a number were the last thing in the text.
    const QString t = um([&] { form.bt_okClick(); }) + QLatin1Char('\n');
    for (const Caso& c : casos) EXPECT_TRUE(t.contains(QString::fromLatin1(c.impresso))) << c.faa << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1 pacientes | 4 atendimentos")));
}

// One patient with two records in each area, all at unit 2: the unit list
// restricts exactly the four areas that have a unit column.
TEST_F(RelPacientesAtendTest, PatientSummaryUnitListRestrictsOnlyTheAreasWithAUnit)
{
    paciente(1, QStringLiteral("ZULMIRA"), 1);
    // Two records in each area, because the minimum is set to 1 below and must be exceeded.
    for (int i = 1; i <= 2; ++i) {
        const QVariantList v{i, kDia};
        db.execute(QStringLiteral("insert into reserva (cod, datasaida) values (?, ?)"), v);
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid) values (?, 1, ?, 2)"), v);
        db.execute(QStringLiteral("insert into cabmvbeneficio (codigo_cab, codigo_paciente, data_solicitacao, unid_cod) "
                                  "values (?, 1, ?, 2)"), v);
        // A transport record takes two rows: reserva holds the date and resxpac ties the patient
        // to it by the same code.
        db.execute(QStringLiteral("insert into resxpac (codres, codpac) values (?, 1)"), {i});
        db.execute(QStringLiteral("insert into vacina_his (cod, codpac, data) values (?, 1, ?)"), v);
        // each booking in its own slot of the day
        db.execute(QStringLiteral("insert into agenda_consulta (codigo, pac, data, ordem) values (?, 1, ?, ?)"), {i, kDia, i});
        db.execute(QStringLiteral("insert into agenda_exame (codigo, paciente, solicitacao, unidade) values (?, 1, ?, 2)"), v);
        db.execute(QStringLiteral("insert into centralagenda (cod, pac, datamarcacao) values (?, 1, ?)"), v);
        db.execute(QStringLiteral("insert into cmiagenda (cod, pac_cod, data, unid_cod) values (?, 1, ?, 2)"), v);
        db.execute(QStringLiteral("insert into distrib (cod, codpa, data, almo) values (?, 1, ?, 1)"), v);
    }
    TfrmSel_ResumoPaciente form;
    form.mk_data_inicial->setText(QStringLiteral("01/03/2026"));
    form.mk_data_final->setText(QStringLiteral("31/03/2026"));
    form.edtQtdAtend->setText(QStringLiteral("1"));
    // The titles must stand in the order the report prints them, since areas() ends each section
    // where the next title begins. The position in this list is also the position in the expected
    // strings.
    const QStringList titulos = {QStringLiteral("RECEPÇÃO"), QStringLiteral("BENEFÍCIOS"), QStringLiteral("TRANSPORTE"),
                                 QStringLiteral("VACINA"), QStringLiteral("AGENDAMENTO MÉDICO"),
                                 QStringLiteral("AGENDAMENTO DE EXAME"), QStringLiteral("CENTRAL DE MARCAÇÃO"),
                                 QStringLiteral("CENTRAL MARCAÇÃO INTERNA"), QStringLiteral("FARMÁCIA")};
    // "#" where the area lists the patient, "." where it lists nobody.
    auto areas = [&](const QString& t) {
        QString s;
        for (int i = 0; i < titulos.size(); ++i) {
            // The line break keeps the search to places where the title ends its line.
            const int a = int(t.indexOf(titulos[i] + QLatin1Char('\n')));
            const int b = i + 1 < titulos.size() ? int(t.indexOf(titulos[i + 1] + QLatin1Char('\n'))) : int(t.size());
            // The title is expected even when the area lists nobody; a "." means an empty section,
            // not a missing one.
            EXPECT_GE(a, 0) << titulos[i].toStdString();
            // Code 1 with a count of 2: the area must have found both records, not just the
            // patient.
            s += t.mid(a, b - a).contains(QStringLiteral("1 | ZULMIRA | 2 |")) ? QLatin1Char('#') : QLatin1Char('.');
        }
        return s;
    };
    // With unit 1 the rows at unit 2 drop out of receptions, benefits, exam bookings and the
    // internal centre, positions 1, 2, 6 and 8 of "..###.#.#". The last case joins a single code
    // and a range that together skip 2, so it must give the same result as "1".
    struct Caso {
        const char* unidades;   // null: box unticked
        const char* esperado;
    } casos[] = {
        {nullptr, "#########"},
        {"2", "#########"},
        {"1", "..###.#.#"},
        {"1,3-9", "..###.#.#"},
    };
    for (const Caso& c : casos) {
        // One window serves all the cases, so box and text are both set each time; the null case
        // unticks the box and empties the text.
        form.unidade.check->setChecked(c.unidades != nullptr);
        form.unidade.edit->setText(QString::fromLatin1(c.unidades ? c.unidades : ""));
        const QString t = um([&] { form.btnImprimeClick(); });
        EXPECT_EQ(areas(t), QString::fromLatin1(c.esperado)) << (c.unidades ? c.unidades : "-") << "\n" << t.toStdString();
    }
}

// The patient and municipality lists ticked together, for the attendances and
// the dispensings: their codes are bound in the order of the statement, so
// the print names the patients both lists hold.
TEST_F(RelPacientesAtendTest, HistoryPatientAndMunicipalityListsTogether)
{
    paciente(1, QStringLiteral("BRUNO"), 1, QStringLiteral("4300100"));
    paciente(2, QStringLiteral("ANITA"), 0, QStringLiteral("4399999"));
    paciente(3, QStringLiteral("CELIA"), 0, QStringLiteral("4300100"));
    db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr) values (10, 'CAPTOPRIL 25MG', 'CAPTOPRIL')"));
    for (int pac = 1; pac <= 2; ++pac)
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid, mot) values (?, ?, ?, 1, 'CONSULTA')"), {pac, pac, kDia});
    // CELIA is reachable by her dispensing alone, so she shows that both lists also apply to the
    // medicines.
    db.execute(QStringLiteral("insert into distrib (cod, codpa, data, almo) values (50, 3, ?, 1)"), {kDia});
    db.execute(QStringLiteral("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd, dias) "
                              "values (1, 50, 10, '2027-01-01', 'L1', 30, 30)"));
    // In the first case ANITA is in the patient list but lives elsewhere, and CELIA lives in the
    // right place but is not in the list; BRUNO alone meets both. In the last, 1-3 holds all three
    // and the municipality removes ANITA, while CELIA comes in through the medicines.
    struct Caso {
        const char *pacientes, *municipios;
        bool medicamentos;
        QStringList listados, fora;
    } casos[] = {
        {"1,2", "4300100", false, {QStringLiteral("BRUNO")}, {QStringLiteral("ANITA"), QStringLiteral("CELIA")}},
        {"2", "4399999", false, {QStringLiteral("ANITA")}, {QStringLiteral("BRUNO"), QStringLiteral("CELIA")}},
        {"1-3", "4300100", true, {QStringLiteral("BRUNO"), QStringLiteral("CELIA")}, {QStringLiteral("ANITA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pacientes);
        // A new window for each case, so no tick or text is left over from the case before.
        TfrmRel_HistorAtend form;
        form.mk_data_inicial->setText(QStringLiteral("01/03/2026"));
        form.mk_data_final->setText(QStringLiteral("31/03/2026"));
        form.paciente.check->setChecked(true);
        form.paciente.edit->setText(QString::fromLatin1(c.pacientes));
        form.municipio.check->setChecked(true);
        form.municipio.edit->setText(QString::fromLatin1(c.municipios));
        form.chkMedicamento->setChecked(c.medicamentos);
        const QString t = um([&] { form.bt_okClick(); });
        // Stops the test on an empty report, because the names that must be absent would all pass
        // on an empty text. Codes bound in the wrong order would end here: a patient code compared
        // with 4300100 finds nobody.
        ASSERT_FALSE(t.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
        for (const QString& p : c.listados) EXPECT_TRUE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
        for (const QString& p : c.fora) EXPECT_FALSE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
    }
}
