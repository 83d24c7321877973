// The monthly closing on a small municipality: units 3 and 5 with
// attendances of January 2019 (unit 3 reports through no other unit), a typed
// consolidated line without unit, and a clean February.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UBPA_Consistencia.h"
#include "UBPA_Encerramento.h"
#include "UBPA_GravaEncerr.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Literals go through UTF-8 so that accented message texts such as "inconsistência" compare equal
// to what the windows show.
QString S(const char* t) { return QString::fromUtf8(t); }

// Gives each test a started application, a seeded database and an open closing window. The helpers
// drive the window through its own handlers and read results back from the tables, so the tests
// compare what was stored with what was shown.
class EncerramentoBPATest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base comes first because the database and the dialog recorder used below are
        // inherited from it.
        ShellTest::SetUp();
        // A failed ASSERT leaves SetUp at once and the test body is skipped. TearDown still runs,
        // and resetting the empty window pointer there does nothing.
        ASSERT_TRUE(startModules());
        // Lets a handler that opens a window return to the test, which then inspects that window.
        // The flag is static and outlives the fixture, so TearDown puts it back to false.
        TFuncaoConfig::ModalNaoBloqueia = true;
        // The first test expects this code in usuario_cod of the rows the update creates.
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        // Each January attendance carries its own fault: patient 1 has no sex, patient 2 is a man
        // on a women's procedure seen by professional 41 with a short CNS, and patient 3 has a
        // short card number. Born in June 1988, all three are 30 in January 2019, outside the
        // range 10 to 20. The expected findings below depend on these exact combinations, so a
        // changed row shifts several tests.
        const char* const sql[] = {
            "insert into ups (cod, codcnes, razao, nfan) values (1, '1111111', 'SMS', 'SMS')",
            "insert into ups (cod, codcnes, razao, nfan) values (3, '3333333', 'UBS SUL', 'UBS SUL')",
            "insert into ups (cod, codcnes, razao, nfan, geraunidade) values (5, '5555555', 'UBS NORTE', 'UBS NORTE', 5)",
            "insert into ups (cod, codcnes, razao, nfan) values (7, '7777777', 'UBS LESTE', 'UBS LESTE')",
            // women only, from 10 to 20 years, individual
            "insert into procednovo (codigo, nome, valida_idade, idade_min, idade_max, sexo) "
            "values ('0301010072', 'CONSULTA GINECO', 'S', 10, 20, 'F')",
            "insert into procedregistro (procednovo, registro, inic_valid) values ('0301010072', '02', '2018-01-01')",
            // any patient, individual
            "insert into procednovo (codigo, nome, valida_idade) values ('0301010064', 'CONSULTA', 'N')",
            "insert into procedregistro (procednovo, registro, inic_valid) values ('0301010064', '02', '2018-01-01')",
            // consolidated, from 10 to 20 years
            "insert into procednovo (codigo, nome, valida_idade, idade_min, idade_max) values ('0101010010', 'ATIVIDADE', 'S', 10, 20)",
            "insert into procedregistro (procednovo, registro, inic_valid) values ('0101010010', '01', '2018-01-01')",
            "insert into funcionarios (cod, nome, cns, ativo) values (40, 'DRA ANA', '980016281953789', 'S')",
            "insert into funcionarios (cod, nome, cns, ativo) values (41, 'DR BETO', '123', 'S')",
            // 30 years old in January 2019
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, nsus) values (1, 'SEM SEXO', '1988-06-01', '700000000000005')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes, nsus) "
            "values (2, 'HOMEM', '1988-06-01', 'M', '700000000000005')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes, nsus) "
            "values (3, 'CARTAO RUIM', '1988-06-01', 'F', '123')",
            "insert into atendnovo (cod, pac, data, comp, unid, carater_cod) values (10, 1, '2019-01-10', 201901, 3, 1)",
            "insert into atprocednovo (codat, codproced, codcbo, func, exc) values (10, '0301010072', '225125', 40, 0)",
            "insert into atendnovo (cod, pac, data, comp, unid, carater_cod) values (11, 2, '2019-01-11', 201901, 5, 1)",
            "insert into atprocednovo (codat, codproced, codcbo, func, exc) values (11, '0301010072', '225125', 41, 0)",
            "insert into atendnovo (cod, pac, data, comp, unid, carater_cod) values (12, 3, '2019-01-12', 201901, 3, 1)",
            "insert into atprocednovo (codat, codproced, codcbo, func, exc) values (12, '0301010064', '225125', 40, 0)",
            // a consolidated line of no unit, aged far outside its range
            "insert into bpadet (data, comp, cbo, func, proced, idade, qtd, exc) "
            "values ('2019-01-03', 201901, '223505', 41, '0101010010', 70, 3, 0)",
            // February: one clean attendance
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes, nsus) "
            "values (4, 'LIMPA', '2005-06-01', 'F', '700000000000005')",
            "insert into atendnovo (cod, pac, data, comp, unid, carater_cod) values (20, 4, '2019-02-10', 201902, 3, 1)",
            "insert into atprocednovo (codat, codproced, codcbo, func, exc) values (20, '0301010072', '225125', 40, 0)",
        };
        for (const char* s : sql) db.execute(S(s));
        // With the three parameters off, January still yields two findings, the missing sex and
        // the bad card. Tests that need more switch a parameter on themselves.
        for (const char* f : {"BPA_Valida_Idade", "BPA_Valida_Sexo", "CNS_Obrigatorio"}) flag(f, "N");
        w = std::make_unique<TfrmBPA_Encerramento>();
        w->show();
        // Unticked, the grid lists every competence, which the tests that mark January and
        // February together rely on.
        w->ckbApenasAtual->setChecked(false);
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what it was built on, the reverse of
        // SetUp.
        w.reset();
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    // Sets a parameter whether or not its row exists: an update that touches zero rows is followed
    // by an insert under the next free cod, which is 1 on an empty table. Names match regardless
    // of case. The two statements take their arguments in opposite order, value first in the
    // update and name first in the insert.
    void flag(const char* campo, const char* valor)
    {
        if (db.execute(S("update config_aux set flag = ? where upper(campo) = upper(?)"), {S(valor), S(campo)}) == 0)
            db.execute(S("insert into config_aux (cod, campo, tipo, flag) "
                         "select coalesce(max(cod), 0) + 1, ?, 'F', ? from config_aux"),
                       {S(campo), S(valor)});
    }
    // Takes the competence as typed, "MM/YYYY", whereas the tables hold it as the number YYYYMM:
    // "01/2019" is 201901. The handler both creates missing compet_ups rows and refills the grid,
    // dropping earlier marks.
    void atualiza(const char* competencia)
    {
        w->edtCompet->setText(S(competencia));
        w->btnAtualizarClick();
    }
    // Reads the table and not the grid, so it shows what was really written. The map is keyed by
    // unit, so two rows of one unit would collapse into one entry. Indexing a unit that has no row
    // gives an empty text, which fails the comparison with "N" or "S" without crashing.
    std::map<int, QString> linhas(int competencia)
    {
        std::map<int, QString> m;
        for (const auto& r : db.select(S("select unid_cod, encerrada from compet_ups where compet = ?"), {competencia}))
            m[r[0].toInt()] = r[1].toString();
        return m;
    }
    // Marks the grid rows of these competences; the current row is the last marked.
    void marca(std::set<int> competencias)
    {
        // SetRecNo counts from 1, while RowValue, used in other helpers, counts rows from 0.
        for (int r = 1; r <= w->cdsEncerramento->RecordCount(); ++r) {
            w->cdsEncerramento->SetRecNo(r);
            if (competencias.count(w->cdsEncerramento->FieldByName(S("COMPET"))->AsInteger())) w->btnMarcarClick();
        }
        // The loop above leaves the cursor on the last row of the grid, marked or not. Walking
        // back stops at the last marked row; with nothing marked the cursor ends on row 1.
        for (int r = w->cdsEncerramento->RecordCount(); r >= 1; --r) {
            w->cdsEncerramento->SetRecNo(r);
            if (w->cdsEncerramento->FieldByName(S("MARCADA"))->AsString() == S("S")) return;
        }
    }
    // Pairs of patient and message. A multiset ignores the order of the findings but still counts
    // repeats, so a finding reported twice fails the comparison. The findings window must exist,
    // hence the ASSERT on Consistencia() before each use.
    std::multiset<std::pair<qint64, QString>> achados()
    {
        std::multiset<std::pair<qint64, QString>> a;
        TClientDataSet* ds = w->Consistencia()->cdsInconsistencias;
        for (int r = 0; r < ds->RecordCount(); ++r)
            a.emplace(ds->RowValue(r, ds->FieldByName(S("PAC"))->Index()).toLongLong(),
                      ds->RowValue(r, ds->FieldByName(S("MENS"))->Index()).toString());
        return a;
    }
    std::unique_ptr<TfrmBPA_Encerramento> w;
};

// Unit 1 gets its row from the typed line whose unid is null, units 3 and 5 from their
// attendances. Unit 7 has no production and must get no row.
TEST_F(EncerramentoBPATest, UpdateCreatesTheRowsOfUnitsWithProductionOnceAndANullUnitCountsAsUnitOne)
{
    atualiza("01/2019");
    EXPECT_EQ(linhas(201901), (std::map<int, QString>{{1, S("N")}, {3, S("N")}, {5, S("N")}}));
    // Counts table rows, so a duplicate that the map above would hide makes this more than 3. It
    // also checks the user and the three export flags of new rows.
    EXPECT_EQ(db.selectValue(S("select count(*) from compet_ups where usuario_cod = 1 and export_basica = 'N' "
                               "and export_media = 'N' and export_indiv = 'N'")).toInt(), 3);
    // An unchanged batch counter shows that the second update sent nothing to the database, beyond
    // the row set looking the same.
    const int lotes = w->LotesAplicados;
    atualiza("01/2019");
    EXPECT_EQ(linhas(201901).size(), 3u);
    EXPECT_EQ(w->LotesAplicados, lotes);

    // the grid only: one competence with the box checked
    atualiza("02/2019");
    // Three January rows and the single February one, unit 3.
    EXPECT_EQ(w->edtQuantidade->text(), S("4"));
    w->ckbApenasAtual->setChecked(true);
    w->btnAtualizarClick();
    EXPECT_EQ(w->edtQuantidade->text(), S("1"));
    EXPECT_EQ(w->dbgrdEncerramento->model()->data(w->dbgrdEncerramento->model()->index(0, 2), Qt::DisplayRole).toString(),
              S("Fev/2019"));
    EXPECT_EQ(w->dbgrdEncerramento->model()->data(w->dbgrdEncerramento->model()->index(0, 4), Qt::DisplayRole).toString(),
              S("UBS SUL"));
}

// Units 100 to 219 give 120 new pairs. Three batches, each full but the last, mean a batch of 40
// to 59 rows; changing the batch size beyond that changes the expected count.
TEST_F(EncerramentoBPATest, ManyNewPairsAreAppliedInBatchesAndAPairOfAnotherWorkstationIsTakenAsPresent)
{
    for (int u = 100; u < 220; ++u) {
        db.execute(S("insert into ups (cod, codcnes, razao, nfan) values (?, '1', 'U', 'U')"), {u});
        db.execute(S("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
                     "values (?, '2019-03-03', 201903, '223505', 41, '0101010010', 15, 1, 0)"),
                   {u});
    }
    // The counter runs on over the life of the window, so the difference is what counts.
    const int antes = w->LotesAplicados;
    atualiza("03/2019");
    EXPECT_EQ(w->LotesAplicados - antes, 3);
    EXPECT_EQ(linhas(201903).size(), 120u);

    // a row waiting in the grid whose pair another workstation wrote meanwhile
    w->cdsEncerramento->Append();
    w->cdsEncerramento->SetValue(S("UNID_COD"), 7);
    w->cdsEncerramento->SetValue(S("COMPET"), 201903);
    w->cdsEncerramento->SetValue(S("MARCADA"), S("N"));
    w->cdsEncerramento->Post();
    // The same pair is written directly with 'S' while the grid row is still pending. ApplyUpdates
    // must then report zero errors, and the surviving 'S' shows that the pending row did not
    // overwrite the other one.
    db.execute(S("insert into compet_ups (unid_cod, compet, encerrada) values (7, 201903, 'S')"));
    EXPECT_EQ(w->cdsEncerramento->ApplyUpdates(0), 0);
    EXPECT_EQ(linhas(201903)[7], S("S"));
}

// One window runs the four cases in turn, so the parameters have to be read afresh on each run;
// values kept from the first run would fail the later cases.
TEST_F(EncerramentoBPATest, FindingsOfTheIndividualLinesFollowTheParametersAndCloseNothing)
{
    struct Caso { const char* idade; const char* sexo; const char* cns; std::multiset<std::pair<qint64, QString>> esperado; };
    const QString semSexo = S("Sexo do paciente não informado");
    const QString cartao = S("Cartão do SUS do paciente não preenchido");
    // Missing sex and bad card appear whatever the flags. The sex check adds patient 2 and not
    // patient 1, whose sex is unknown. The age check adds patients 1 and 2, aged 30 against 10 to
    // 20; patient 3 had a procedure without an age rule. The CNS check adds patient 2 through
    // professional 41.
    const Caso casos[] = {
        {"N", "N", "N", {{1, semSexo}, {3, cartao}}},
        {"N", "S", "N", {{1, semSexo}, {2, S("Sexo do paciente inválido para este procedimento")}, {3, cartao}}},
        {"S", "N", "N", {{1, semSexo}, {1, S("Procedimento aceito entre 10 e 20 anos de idade")}, {2, S("Procedimento aceito entre 10 e 20 anos de idade")}, {3, cartao}}},
        {"N", "N", "S", {{1, semSexo}, {2, S("CNS do servidor não preenchido")}, {3, cartao}}},
    };
    atualiza("01/2019");
    // Marked once for all cases: a run that ends with findings leaves the marks in place.
    marca({201901});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.idade) + c.sexo + c.cns);
        flag("BPA_Valida_Idade", c.idade);
        flag("BPA_Valida_Sexo", c.sexo);
        flag("CNS_Obrigatorio", c.cns);
        // Emptied per case, so that the message checked below cannot be left over from the
        // previous run.
        dialogs->clear();
        w->btnEncerrarClick();
        EXPECT_EQ(dialogs->lastText(), S("Corrigir as inconsistência e rodar o encerramento novamente"));
        ASSERT_TRUE(w->Consistencia());
        EXPECT_EQ(achados(), c.esperado);   // the consolidated line of age 70 never
        EXPECT_EQ(w->Consistencia()->edtQuantidade->text(), QString::number(c.esperado.size()));
        for (const auto& [u, e] : linhas(201901)) EXPECT_EQ(e, S("N")) << u;
    }

    // the finding's details and the printed list
    TfrmBPA_Consistencia* c = w->Consistencia();
    // The window still holds the last case, with the CNS check on. Patient 2 has exactly one
    // finding there, from attendance 11, so Locate can land on no other.
    EXPECT_TRUE(c->cdsInconsistencias->Locate(S("PAC"), 2));
    EXPECT_EQ(c->dbedtNomeFunc->text(), S("DR BETO"));
    EXPECT_EQ(c->dbedtNomeProc->text(), S("CONSULTA GINECO"));
    EXPECT_EQ(c->lblReferencia->text(), S("FAA.:"));
    EXPECT_EQ(c->edtReferencia->text(), S("11"));
    // Has to exist before the click, since it captures the report the print button sends to
    // preview.
    RecordingReportOutput saida;
    c->btnImprimir->click();
    ASSERT_TRUE(saida.lastPreviewed());
    const QString texto = TReportExport::Text(*saida.lastPreviewed());
    // Searches for the texts anywhere in the exported report; their position and order are not
    // checked.
    for (const char* t : {"Inconsistência", "Paciente Cod  -  Nome", "Func Cod  -  Nome", "2 - HOMEM", "41 - DR BETO",
                          "CNS do servidor não preenchido", "Quantidade de inconsistencias:"})
        EXPECT_TRUE(texto.contains(S(t))) << t;
}

// Patients, professionals and procedures are read in batches of codes: a
// month of more of them than one batch holds (the last batch not full) gives
// each line its own findings.
TEST_F(EncerramentoBPATest, FindingsOfAMonthOfManyPatientsAreThoseOfEachLine)
{
    flag("CNS_Obrigatorio", "S");
    std::multiset<std::pair<qint64, QString>> esperado;
    // The faults repeat with different periods, so they fall on shifting places within a batch and
    // sometimes together: i = 21 has neither sex nor a good card. There are 30 professionals for
    // 61 patients, so i = 4 and i = 34 share professional 204, whose CNS is bad, and both patients
    // 104 and 134 must get that finding.
    for (int i = 0; i < 61; ++i) {
        const int pac = 100 + i;
        const bool semSexo = i % 3 == 0, cartaoRuim = i % 7 == 0;
        const int func = 200 + i % 30;
        const bool cnsRuim = i % 30 == 4;
        // From i = 30 on the professional codes repeat, so inserting again would duplicate them.
        if (i < 30)
            db.execute(S("insert into funcionarios (cod, nome, cns, ativo) values (?, ?, ?, 'S')"),
                       {func, S("PROF %1").arg(i), cnsRuim ? S("12") : S("980016281953789")});
        // An empty QVariant is stored as null, which is how a patient without sex is made.
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes, nsus) "
                     "values (?, ?, '1988-06-01', ?, ?)"),
                   {pac, S("PAC %1").arg(i), semSexo ? QVariant() : QVariant(S("M")),
                    cartaoRuim ? S("123") : S("700000000000005")});
        db.execute(S("insert into atendnovo (cod, pac, data, comp, unid, carater_cod) values (?, ?, '2019-03-10', 201903, 3, 1)"),
                   {1000 + i, pac});
        db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (?, '0301010064', '225125', ?, 0)"),
                   {1000 + i, func});
        if (cartaoRuim) esperado.emplace(pac, S("Cartão do SUS do paciente não preenchido"));
        if (semSexo) esperado.emplace(pac, S("Sexo do paciente não informado"));
        if (cnsRuim) esperado.emplace(pac, S("CNS do servidor não preenchido"));
    }
    atualiza("03/2019");
    marca({201903});
    w->btnEncerrarClick();
    // One procedure per attendance, so 61 also shows that no line was skipped or read twice at a
    // batch border.
    EXPECT_EQ(w->LinhasVerificadas, 61);
    ASSERT_TRUE(w->Consistencia());
    EXPECT_EQ(achados(), esperado);
    EXPECT_TRUE(w->Consistencia()->cdsInconsistencias->Locate(S("PAC"), 103));
    EXPECT_EQ(w->Consistencia()->dbedtNomePac->text(), S("PAC 3"));
    // Patient 134 has the CNS finding and no other. The name comes from the professional inserted
    // at i = 4, not from the patient's own index.
    EXPECT_TRUE(w->Consistencia()->cdsInconsistencias->Locate(S("PAC"), 134));
    EXPECT_EQ(w->Consistencia()->dbedtNomeFunc->text(), S("PROF 4"));
}

// The closing walks the individual lines slice by slice: every slice size
// gives the lines of the individual query, each once, in its order, and
// never holds more than one slice.
TEST_F(EncerramentoBPATest, TheIndividualLinesWalkedInSlicesAreThoseOfTheIndividualQuery)
{
    // Used without the closing window, so the competence is set by hand, here as the text YYYYMM
    // and not as "MM/YYYY".
    TfrmBPA_Consistencia c;
    c.Competencia = S("201901");
    c.AbreIndividual();
    // All rows must be fetched before RecordCount is used as the limit of the loop below.
    c.cdsIndividual->FetchAll();
    QStringList esperadas;
    // Dates are written in ISO form, so that a row gives the same text from either dataset.
    const auto campo = [](TClientDataSet* ds, int r, const char* f) {
        const QVariant v = ds->RowValue(r, ds->FieldByName(S(f))->Index());
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
    };
    const char* const campos[] = {"UNID", "CBO", "PROCED", "IDADE", "FUNC", "PAC", "ORIGEM", "DATA", "CODIGO", "FAA", "TIPO_REGISTRO"};
    for (int r = 0; r < c.cdsIndividual->RecordCount(); ++r) {
        QStringList l;
        for (const char* f : campos) l << campo(c.cdsIndividual, r, f);
        esperadas << l.join(S("|"));
    }
    // Attendances 10, 11 and 12. The consolidated January line is no part of this query.
    ASSERT_EQ(esperadas.size(), 3);
    // The sizes cover one line per slice, a last slice that is not full (2 then 1), an exact fit,
    // and everything in one slice. The same object walks four times, so each walk has to start
    // again from the first line.
    for (int lote : {1, 2, 3, 5000}) {
        SCOPED_TRACE(lote);
        QStringList vistas;
        int maior = 0;
        // The callback runs once a slice is loaded in cdsLinhasBPA and has to copy the rows out,
        // because the next slice takes their place. The return value is the total of lines read.
        const int lidas = c.PercorreIndividual(lote, [&] {
            maior = std::max(maior, c.cdsLinhasBPA->RecordCount());
            for (int r = 0; r < c.cdsLinhasBPA->RecordCount(); ++r) {
                QStringList l;
                for (const char* f : campos) l << campo(c.cdsLinhasBPA, r, f);
                vistas << l.join(S("|"));
            }
        });
        EXPECT_EQ(lidas, 3);
        EXPECT_LE(maior, lote);
        // Lists compare element by element, so a lost, repeated or reordered line fails here.
        EXPECT_EQ(vistas, esperadas);
    }
}

TEST_F(EncerramentoBPATest, ACleanRunClosesTheMarkedRowsAndEveryMarkedCompetenceIsChecked)
{
    // Pressed while the grid has not been filled yet; this must not crash.
    w->btnEncerrarClick();
    atualiza("01/2019");
    atualiza("02/2019");
    w->btnEncerrarClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum Competência ou UPS selecionada"));

    // January has findings: marked with February, nothing closes
    marca({201901, 201902});
    // February's unit 3 comes first, then units 1, 3 and 5 of January. Every code is followed by a
    // comma and a space, the last one too. Called with false, it lists the rows without closing
    // them.
    EXPECT_EQ(w->ProcessaMarcadas(false), S("3, 1, 3, 5, "));
    w->btnEncerrarClick();
    EXPECT_EQ(dialogs->lastText(), S("Corrigir as inconsistência e rodar o encerramento novamente"));
    // February has no findings of its own, yet it stays open because January, marked in the same
    // run, has some.
    EXPECT_EQ(linhas(201902)[3], S("N"));

    w->btnAtualizarClick();   // marks are dropped
    marca({201902});
    w->btnEncerrarClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhuma inconsistência encontrada. A Competência está encerrada"));
    EXPECT_EQ(linhas(201902)[3], S("S"));
    EXPECT_EQ(linhas(201901)[3], S("N"));
    EXPECT_EQ(w->btnEncerrar->text(), S("Reabrir"));
}

TEST_F(EncerramentoBPATest, EncerrarRunsAgainAndAgainInOneWindowAfterTheFindingsWindowIsClosed)
{
    atualiza("01/2019");
    atualiza("02/2019");
    marca({201901});
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        dialogs->clear();
        w->btnEncerrarClick();
        EXPECT_EQ(dialogs->lastText(), S("Corrigir as inconsistência e rodar o encerramento novamente"));
        // A QPointer turns null when its object is deleted, which is what the check after the
        // close relies on.
        QPointer<TfrmBPA_Consistencia> c = w->Consistencia();
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isVisible());
        // With all parameters off, January gives the missing sex and the bad card. A list not
        // emptied between runs would show 4 on the second pass.
        EXPECT_EQ(c->Quantidade, 2);
        c->btnFechar->click();
        // Forces pending deleteLater calls to run now. Had closing the window scheduled its
        // deletion, the pointer would be null on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(c);   // closed, not freed under the closing window
        EXPECT_FALSE(c->isVisible());
        EXPECT_FALSE(w->edtAviso->isVisible());
    }
    // a press that comes in while a run reads (a delayed click) starts no run inside it
    dialogs->clear();
    // The zero timer fires at the first pass through the event loop, which may be inside the run
    // itself. Wherever the click arrives, one message and two findings are all that may come out.
    QTimer::singleShot(0, w->btnEncerrar, [&] { w->btnEncerrar->click(); });
    w->btnEncerrarClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->texts().count(S("Corrigir as inconsistência e rodar o encerramento novamente")), 1);
    ASSERT_TRUE(w->Consistencia());
    EXPECT_EQ(w->Consistencia()->Quantidade, 2);
    w->Consistencia()->btnFechar->click();
    // the clean competence, twice in a row: the second press still runs
    w->btnAtualizarClick();
    marca({201902});
    w->btnEncerrarClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhuma inconsistência encontrada. A Competência está encerrada"));
    EXPECT_FALSE(w->edtAviso->isVisible());
    // The first run closed the competence, and pressing the button on a closed row opens the hand
    // closing instead. The row is reopened in the table and the grid refreshed so that the second
    // press is a checking run again.
    db.execute(S("update compet_ups set encerrada = 'N' where compet = 201902"));
    w->btnAtualizarClick();
    marca({201902});
    dialogs->clear();
    w->btnEncerrarClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhuma inconsistência encontrada. A Competência está encerrada"));
    EXPECT_FALSE(w->edtAviso->isVisible());
    EXPECT_EQ(linhas(201902)[3], S("S"));
}

TEST_F(EncerramentoBPATest, ReopeningByHandNeedsAnObservationAndClosingAgainNone)
{
    atualiza("02/2019");
    db.execute(S("update compet_ups set encerrada = 'S' where compet = 201902"));
    w->btnAtualizarClick();
    marca({201902});
    // Presses the main button on a closed, marked row and returns the window this opens, or null.
    // ASSERT cannot be used in a lambda that returns a value, so the callers assert the pointer
    // before using it.
    const auto abre = [&] {
        w->btnEncerrarClick();
        auto* g = w->findChild<TfrmBPA_GravaEncerr*>();
        EXPECT_TRUE(g && g->isVisible());
        return g;
    };
    TfrmBPA_GravaEncerr* g = abre();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->edtCompetencia->text(), S("Fev/2019"));
    EXPECT_EQ(g->edtNomeUnidade->text(), S("UBS SUL"));
    EXPECT_TRUE(g->ckbEncerrada->isChecked());
    // Unticking the box turns the save into a reopening, which is refused while the observation is
    // empty; the row must then still be 'S'.
    g->ckbEncerrada->click();
    g->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Observação deve ser informada"));
    EXPECT_EQ(linhas(201902)[3], S("S"));
    g->memObsv->setPlainText(S("ERRO DE DIGITACAO"));
    g->btnGravar->click();
    // Joins flag and observation to check both at once: 'N' followed by "ERRO DE DIGITACAO".
    EXPECT_EQ(db.selectValue(S("select encerrada || obsv from compet_ups where compet = 201902")).toString(),
              S("NERRO DE DIGITACAO"));
    QCoreApplication::processEvents();

    // The observation is cleared as well, so the save below goes through without any text, neither
    // typed nor left in the row.
    db.execute(S("update compet_ups set encerrada = 'S', obsv = null where compet = 201902"));
    w->btnAtualizarClick();
    marca({201902});
    g = abre();
    ASSERT_TRUE(g);
    g->btnGravar->click();   // stays closed, no observation needed
    EXPECT_EQ(linhas(201902)[3], S("S"));
    EXPECT_FALSE(g->isVisible());
}

// Ticks by real key and mouse events through the view, where the other tests mostly call the
// handlers directly.
TEST_F(EncerramentoBPATest, SpaceOrOneClickInTheSelectionColumnTicksTheRow)
{
    atualiza("01/2019");
    QTableView* grade = w->dbgrdEncerramento;
    const auto marcada = [&](int linha) {
        return w->cdsEncerramento->RowValue(linha, w->cdsEncerramento->FieldByName(S("MARCADA"))->Index()).toString();
    };
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(1, 0));
    QTest::keyClick(grade, Qt::Key_Space);
    EXPECT_EQ(marcada(1), S("S"));
    // visualRect gives viewport coordinates, so the click has to be sent to the viewport and not
    // to the table itself.
    const QRect r = grade->visualRect(grade->model()->index(2, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(marcada(2), S("S"));
    // The expected text is built from rows 1 and 2 of the dataset itself, so the test does not
    // depend on which units they hold. Row 0, left unticked, must be missing from it.
    EXPECT_EQ(w->ProcessaMarcadas(false), w->cdsEncerramento->RowValue(1, w->cdsEncerramento->FieldByName(S("UNID_COD"))->Index()).toString()
                                              + S(", ")
                                              + w->cdsEncerramento->RowValue(2, w->cdsEncerramento->FieldByName(S("UNID_COD"))->Index()).toString()
                                              + S(", "));
    // Ticking edits a field of the dataset and so may leave pending changes. Applying them must
    // give no errors and leave the three table rows as they were.
    EXPECT_EQ(w->cdsEncerramento->ChangeCount() > 0 ? w->cdsEncerramento->ApplyUpdates(0) : 0, 0);   // the marks write nothing
    EXPECT_EQ(linhas(201901).size(), 3u);
}

TEST_F(EncerramentoBPATest, TheReferenceOfAFindingFollowsItsOrigin)
{
    struct Caso { const char* origem; const char* esus; const char* rotulo; const char* valor; };
    TfrmBPA_Consistencia c;
    // Starts from an empty list, so that the count at the end is exactly one finding per case.
    c.LimpaInconsistencias();
    // FAA is 10 and CODIGO is 77, so the value shown tells which field was used. F and G take FAA,
    // X takes CODIGO under another label, and E depends on ORIGEM_ESUS: the individual kind shows
    // CODIGO, the home visit shows its own name with the underscore turned into a space.
    for (const Caso& k : {Caso{"F", "", "FAA.:", "10"}, Caso{"X", "", "Agendam.:", "77"},
                          Caso{"E", "ATENDIMENTO_INDIVIDUAL", "FAA.:", "77"},
                          Caso{"E", "ATENDIMENTO_DOMICILIAR", "Origem:", "ATENDIMENTO DOMICILIAR"},
                          Caso{"G", "", "FAA.:", "10"}}) {
        SCOPED_TRACE(std::string(k.origem) + k.esus);
        // The finding is built from the current line, so the line of the previous case is removed
        // first. The findings themselves pile up over the cases.
        c.cdsLinhasBPA->EmptyDataSet();
        c.cdsLinhasBPA->Append();
        for (auto [f, v] : {std::pair{"UNID", "3"}, {"CBO", "225125"}, {"PROCED", "0301010064"}, {"FUNC", "40"}, {"PAC", "1"},
                            {"FAA", "10"}, {"CODIGO", "77"}, {"DATA", "2019-01-10"}, {"TIPO_REGISTRO", "I"}})
            c.cdsLinhasBPA->SetValue(S(f), S(v));
        c.cdsLinhasBPA->SetValue(S("ORIGEM"), S(k.origem));
        c.cdsLinhasBPA->SetValue(S("ORIGEM_ESUS"), S(k.esus));
        c.cdsLinhasBPA->Post();
        c.AdicionaInconsistencia(S("X"), S("SEM SEXO"), S("01/06/1988"));
        EXPECT_EQ(c.lblReferencia->text(), S(k.rotulo));
        EXPECT_EQ(c.edtReferencia->text(), S(k.valor));
    }
    EXPECT_EQ(c.Quantidade, 5);
    c.cdsInconsistencias->First();
    EXPECT_EQ(c.dbedtNomeFunc->text(), S("DRA ANA"));
    EXPECT_EQ(c.dbedtNomeProc->text(), S("CONSULTA"));
    // "01/06/1988" is read day first, as 1 June; month first would give 6 January.
    EXPECT_EQ(c.cdsInconsistencias->Value(S("NASC")).toDate(), QDate(1988, 6, 1));
    EXPECT_EQ(c.cdsInconsistencias->Value(S("DATA")).toDate(), QDate(2019, 1, 10));
}

}  // namespace

// The clerk's way to the hand closing: a row closed by a clean run, ticked
// in the grid, then "Reabrir".
TEST_F(EncerramentoBPATest, AClosedRowTickedInTheGridOpensTheHandClosing)
{
    atualiza("02/2019");
    QTableView* grade = w->dbgrdEncerramento;
    // The clicks below imitate a user, so the window is made the active one first.
    QApplication::setActiveWindow(w.get());
    const auto clica = [&](int linha, int coluna) {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    };
    int linha = -1;
    for (int r = 0; r < w->cdsEncerramento->RecordCount(); ++r)
        if (w->cdsEncerramento->RowValue(r, w->cdsEncerramento->FieldByName(S("COMPET"))->Index()).toInt() == 201902) linha = r;
    // Stops here if February has no row; -1 would otherwise be clicked as a row index.
    ASSERT_GE(linha, 0);
    clica(linha, 0);
    // A real click on the button, unlike calling its handler, has no effect when the button is
    // disabled, so this also shows that the button can be used.
    QTest::mouseClick(w->btnEncerrar, Qt::LeftButton);
    ASSERT_EQ(dialogs->lastText(), S("Nenhuma inconsistência encontrada. A Competência está encerrada"));
    ASSERT_EQ(linhas(201902)[3], S("S"));
    // Twice: a hand change leaves the window ready for the next one.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // The row is looked up again on each pass because the refresh at the end of the loop
        // refills the grid.
        for (int r = 0; r < w->cdsEncerramento->RecordCount(); ++r)
            if (w->cdsEncerramento->RowValue(r, w->cdsEncerramento->FieldByName(S("COMPET"))->Index()).toInt() == 201902) linha = r;
        dialogs->clear();
        clica(linha, 0);
        EXPECT_EQ(w->btnEncerrar->text(), S("Reabrir"));
        QTest::mouseClick(w->btnEncerrar, Qt::LeftButton);
        QCoreApplication::processEvents();
        // findChild could return the window closed on the previous pass, so the visible one is
        // picked from all of them.
        TfrmBPA_GravaEncerr* g = nullptr;   // the one closed before waits for its deletion
        for (auto* c : w->findChildren<TfrmBPA_GravaEncerr*>())
            if (c->isVisible()) g = c;
        ASSERT_TRUE(g) << dialogs->texts().join(S(" | ")).toStdString();
        EXPECT_EQ(g->edtCompetencia->text(), S("Fev/2019"));
        EXPECT_TRUE(g->ckbEncerrada->isChecked());
        // The observation is filled in before saving, since reopening without it is refused.
        g->memObsv->setPlainText(S("REABERTA"));
        g->ckbEncerrada->click();
        g->btnGravar->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(linhas(201902)[3], S("N"));
        // Puts the row back to closed and refreshes the grid, so the second pass starts from the
        // same state as the first.
        db.execute(S("update compet_ups set encerrada = 'S' where compet = 201902"));
        w->btnAtualizarClick();
    }
}
