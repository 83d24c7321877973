// The patient history report: the ticked sections with their totals.
#include "HistoricoFixture.h"

#include "ReportPreview.h"
#include "URelHistoricoPaciente.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Each test gets the report window for patient 123 with a start date one year before hoje. A test
// inserts its rows, ticks sections with soMarca(), prints through imprime() and searches the text
// of the recorded preview.
class HistoricoRelatorioTest : public HistoricoFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs before the window is built, and TearDown releases the window before
        // the base TearDown, so rel never outlives what the base fixture prepared.
        HistoricoFixture::SetUp();
        paciente();
        rel = std::make_unique<TfrmRelHistoricoPaciente>();
        rel->CodigoPaciente = 123;
        // The window takes its start date as dd/MM/yyyy text, not as a QDate.
        rel->DataInicio = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    }
    void TearDown() override
    {
        rel.reset();
        HistoricoFixture::TearDown();
    }
    // Clears every tick first, so ticks left from an earlier print in the same test cannot add
    // sections. An empty list leaves nothing ticked.
    void soMarca(std::initializer_list<QCheckBox*> caixas)
    {
        rel->btnDesmarca->click();
        for (QCheckBox* c : caixas) c->setChecked(true);
    }
    // The recorder lives only for this call, so the returned text belongs to this click. Without a
    // preview the result is an empty string, on which every "does not contain" check would pass;
    // callers therefore also check that some text is there.
    QString imprime()
    {
        RecordingReportOutput saida;
        rel->btnImprime->click();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
    // The edge of the period: rows dated on this day, the day before it and hoje show which
    // sections apply the start date and whether the day itself counts.
    const QDate inicio = hoje.addYears(-1);
    std::unique_ptr<TfrmRelHistoricoPaciente> rel;
};

} // namespace

TEST_F(HistoricoRelatorioTest, NothingTickedSaysSoAndPrintsNothing)
{
    soMarca({});
    // The test keeps its own recorder instead of calling imprime(), because an empty string from
    // there could also be a preview without text.
    RecordingReportOutput saida;
    // The answer must be ready before the click, since the message opens while the click is being
    // handled.
    dialogs->answerOk();
    rel->btnImprime->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados não selecionados"));
    EXPECT_TRUE(saida.previewed.empty());
}

TEST_F(HistoricoRelatorioTest, ConsultationsPrintTheirRecordAndProceduresWithTotals)
{
    faa(1001, hoje.addDays(-3));
    faa(1002, hoje.addDays(-2));
    faa(999, inicio.addDays(-1));   // before the start date
    consulta(501, 1001, QStringLiteral("FEBRE ALTA"), QStringLiteral("CONDUTA:"));
    consulta(502, 1002, QStringLiteral("PRONT:"));
    // Both procedures belong to FAA 1001 and none to 1002, so the two "Proc:" lines and the total
    // of 2 come from 1001 alone.
    procedimento(1001);
    procedimento(1001);
    soMarca({rel->chkConsultas});
    const QString t = imprime();
    // Stops here on an empty text, because the negative checks below would pass on it and prove
    // nothing.
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Histórico de 123 - ANA LIMA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Consultas Médicas")));
    EXPECT_TRUE(t.contains(QStringLiteral("1001")));
    EXPECT_TRUE(t.contains(QStringLiteral("FEBRE ALTA")));
    EXPECT_FALSE(t.contains(QStringLiteral("CONDUTA:")));   // a heading alone is no record
    EXPECT_FALSE(t.contains(QStringLiteral("PRONT:")));
    // Searches the whole text for these digits, so other test data that prints must not contain
    // 999.
    EXPECT_FALSE(t.contains(QStringLiteral("999")));
    EXPECT_EQ(t.count(QStringLiteral("Proc:")), 2);            // the FAA without procedures prints none
    EXPECT_TRUE(t.contains(QStringLiteral("0301010064 - CONSULTA MEDICA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Consultas: 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Procedimentos: 2")));
    EXPECT_FALSE(t.contains(QStringLiteral("Endereço:")));   // register data not ticked
    EXPECT_FALSE(t.contains(QStringLiteral("Distribuição de Medicamentos")));
}

TEST_F(HistoricoRelatorioTest, EachTickedSectionPrintsWithItsTotalAndDateRule)
{
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, VACINA) VALUES (9, 'DIPIRONA', 0)"));
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, VACINA) VALUES (2, 'PENTA', 1)"));
    exec(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'CENTRAL')"));
    // Dated exactly on the start date and still expected in the print: for dispensing the first
    // day is included, unlike the consultation bookings below.
    exec(QStringLiteral("INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (77, 123, ?, 1)"), {inicio});
    exec(QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (1, 77, 9, ?, 'L1', 20)"),
         {hoje});
    // The line without a quantity counts as a line but adds nothing to the sum: "Total: 2" for the
    // lines, "Quantidade Total: 20" for 20 plus NULL.
    exec(QStringLiteral("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD) VALUES (2, 77, 9, ?, 'L2', NULL)"),
         {hoje});
    exec(QStringLiteral("INSERT INTO MOTORISTA (COD, NOME) VALUES (1, 'JOAO')"));
    // Years before the start date and still expected, with "CAPITAL" and a total of 1: the
    // transport section is not cut at the start date.
    exec(QStringLiteral("INSERT INTO RESERVA (COD, RESERVA, DATASAIDA, LOCALCHEGADA) VALUES (1, '2001-01-01', '2001-01-02', 'CAPITAL')"));
    // Reason 2 prints as "INTERNAÇÃO".
    exec(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO) VALUES (1, 123, 2)"));
    // Dose type 3 prints as "1º Reforço", and the vaccine name PENTA is reached through CODVACINA
    // 2.
    exec(QStringLiteral("INSERT INTO VACINA_CAL (COD, CODVACINA, TIPO, IDADE) VALUES (20, 2, 3, 2)"));
    exec(QStringLiteral("INSERT INTO VACINA_HIS (COD, CODPAC, CODDOSE, DATA, LOTE) VALUES (1, 123, 20, ?, 'LT9')"), {hoje});
    // The same dose given before the start date. Its lot must be missing and the vaccine total
    // must stay at 1.
    exec(QStringLiteral("INSERT INTO VACINA_HIS (COD, CODPAC, CODDOSE, DATA, LOTE) VALUES (2, 123, 20, '2001-01-01', 'OLD')"));
    exec(QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME) VALUES (1, 'CLINICO')"));
    exec(QStringLiteral("INSERT INTO GRADE_HORARIO (COD, MED, ESP) VALUES (1, 50, 1)"));
    // Consultation bookings count only after the start date.
    exec(QStringLiteral("INSERT INTO AGENDA_CONSULTA (CODIGO, DATA, PAC, COMP) VALUES (1, ?, 123, 1)"), {inicio});
    // Of the two bookings only this one counts, which gives "Total Agendamentos: 1".
    exec(QStringLiteral("INSERT INTO AGENDA_CONSULTA (CODIGO, DATA, PAC, COMP) VALUES (2, ?, 123, 1)"), {hoje});
    exec(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ, VEZESDIA) VALUES (123, 9, 1, '8/8H', 3)"));
    exec(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME) VALUES (1, 'CARDIOLOGIA')"));
    exec(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATA, STATUS, COMPARECIMENTO) VALUES (1, 123, 1, ?, 2, 'S')"),
         {hoje.addDays(-1)});

    soMarca({rel->chkDadosPessoais, rel->chkRetirada, rel->chkTransportes, rel->chkVacinas, rel->chkAgendConsultas,
             rel->chkUsoContinuo, rel->chkCentral});
    const QString t = imprime();
    // The search is case sensitive, so "Sim" and "SIM" are two separate checks. A failure prints
    // the missing text together with the whole report.
    for (const char* s : {"Doador de Sangue:", "Sim", "Cartão SUS:", "700000000000001", "Distribuição de Medicamentos",
                          "DIPIRONA", "Total: 2", "Quantidade Total: 20", "Transporte", "INTERNAÇÃO", "CAPITAL",
                          "Total Transporte: 1", "Vacinas", "PENTA", "1º Reforço", "LT9", "Total Vacinas: 1",
                          "Total Agendamentos: 1", "Medico", "Medicamentos de Uso Contínuo", "8/8H",
                          "Total Medicamentos Contínuos: 1", "Central de Marcação", "CARDIOLOGIA", "SIM",
                          "Total Marcações: 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("OLD")));
    EXPECT_FALSE(t.contains(QStringLiteral("Consultas Médicas")));
    EXPECT_FALSE(t.contains(QStringLiteral("Beneficios")));

    // Only the continuous medicines.
    soMarca({rel->chkUsoContinuo});
    const QString so = imprime();
    EXPECT_TRUE(so.contains(QStringLiteral("Total Medicamentos Contínuos: 1")));
    EXPECT_FALSE(so.contains(QStringLiteral("Distribuição de Medicamentos")));
    EXPECT_FALSE(so.contains(QStringLiteral("Central de Marcação")));
    // Every query was logged under the window's caption.
    EXPECT_GT(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")).toInt(), 0);
}

TEST_F(HistoricoRelatorioTest, CodedTextsOfTransportAndVaccines)
{
    // One code feeds both functions, so each row gives the transport reason and the vaccine dose
    // for the same value. Code 6 is "CONSULTA" again as a reason but blank as a dose. Code 7 and
    // NULL give a single space in both, not an empty string.
    const struct {
        QVariant v;
        const char* motivo;
        const char* dose;
    } casos[] = {{0, "CONSULTA", "1ª Dose"}, {1, "EXAMES", "2ª Dose"}, {2, "INTERNAÇÃO", "3ª Dose"},
                 {3, "ACOMPANHANTE", "1º Reforço"}, {4, "VISITA", "2º Reforço"}, {5, "OUTROS", " "},
                 {6, "CONSULTA", " "}, {7, " ", " "}, {QVariant(), " ", " "}};
    for (const auto& c : casos) {
        EXPECT_EQ(TqrHistoricoPaciente::TextoMotivo(c.v), QString::fromUtf8(c.motivo)) << c.v.toString().toStdString();
        EXPECT_EQ(TqrHistoricoPaciente::TextoDose(c.v), QString::fromUtf8(c.dose)) << c.v.toString().toStdString();
    }
}

// A section whose query fails shows that query and is left out; the other
// ticked sections still print.
TEST_F(HistoricoRelatorioTest, AFailingSectionShowsItsQueryAndTheOthersStillPrint)
{
    exec(QStringLiteral("INSERT INTO MEDIC (COD, NOMEABR, VACINA) VALUES (9, 'DIPIRONA', 0)"));
    // The allergy points to the same medicine as the continuous use below. "DIPIRONA" can
    // therefore come from either section, and only the missing "8/8H" shows that the failing one
    // was left out.
    exec(QStringLiteral("INSERT INTO PACXALE (PAC, MED) VALUES (123, 9)"));
    exec(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ) VALUES (123, 9, 1, '8/8H')"));
    // The continuous medicines' table lost a column the section reads.
    exec(QStringLiteral("ALTER TABLE PACMED DROP VEZESDIA"));
    soMarca({rel->chkAlergias, rel->chkUsoContinuo});
    dialogs->answerOk();
    const QString t = imprime();
    // The message must carry the failing query itself, recognised by its table and the dropped
    // column. Letter case is ignored because SQL names may be written either way.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("pacmed"), Qt::CaseInsensitive)) << dialogs->lastText().toStdString();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("vezesdia"), Qt::CaseInsensitive));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Total Alergias: 1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DIPIRONA")));
    EXPECT_FALSE(t.contains(QStringLiteral("8/8H")));
}
