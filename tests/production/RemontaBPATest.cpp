// The remount of a competence's BPA and the competence management, on a small
// fixture that the production procedure reads too.
#include "TestDb.h"
#include "FalhaComando.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoLocal.h"
#include "UGerenciaBPANovo.h"
#include "URemontaBPA.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <map>
#include <memory>
#include <tuple>

namespace {

// The sources hold accented text as UTF-8 literals, so they pass through fromUtf8; a message such
// as "Competência" would not match the dialog text if it were read in another encoding.
QString S(const char* t) { return QString::fromUtf8(t); }

using Chave = std::tuple<QString, QString, int, qint64>;   // proced, cbo, age, unit
using Linhas = std::map<Chave, qint64>;                      // -> quantity

// Fixture for a remount of 11/2026. It can read bpanovo and the rows of the production procedure
// into the same kind of map, so a test compares the two with a plain equality. Units 3 and 5 are
// registered; unit 9 is the session's own and receives the lines that carry no unit.
class RemontaBPATest : public ShellTest {
protected:
    // A fatal assertion in here keeps the test body from running, so no test goes on to use
    // dmGeral or dmConexao when the modules have not started.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // User "1" is the one CriaForm admits to the restricted windows; the permission test
        // switches to "2" to be refused.
        dmGeral->CodigoUsuario = S("1");
        // The session's unit differs from units 3 and 5 used by the source rows, so a row under 9
        // can only come from a line without unit.
        dmConexao->CodigoUnidade = S("9");
        // Points the data folder at the test's own directory, where the inconsistency log is later
        // looked for under BPA/RemontaLog.txt.
        TConfigLocal::SetValue(S("pasta_dados"), dir->path());
        // The sources spell the same competence in three ways: the number 202611 (atendnovo,
        // bpadet), the text '202611' (bpadata, vsproced, faagrupo) and '11/2026' (agenda_exame).
        // The remount has to bring them together, so the spellings must stay as they are here. The
        // quantities that count add up to 18: 2 from the attendances, 7 + 2 + 1 typed, 3 of
        // surveillance, 1 booking and 2 group participants.
        const QStringList sql = {
            "insert into ups (cod, codcnes, razao, nfan) values (3, '3333333', 'UBS TRES', 'UBS TRES')",
            "insert into ups (cod, codcnes, razao, nfan) values (5, '5555555', 'UBS CINCO', 'UBS CINCO')",
            "insert into procednovo (codigo, nome, valida_idade, idade_min, idade_max, tpfinanc) "
            "values ('0301010064', 'CONSULTA', 'S', 0, 110, 'AB - ATENCAO BASICA')",
            "insert into procednovo (codigo, nome, valida_idade, idade_min, idade_max, tpfinanc) "
            "values ('0101010010', 'ATIVIDADE', 'N', 10, 20, 'MAC - MEDIA E ALTA COMPLEXIDADE')",
            "insert into procednovo (codigo, nome, valida_idade, idade_min, idade_max, tpfinanc) "
            "values ('0202020380', 'HEMOGRAMA', 'S', 0, 130, 'MAC - MEDIA E ALTA COMPLEXIDADE')",
            // born 1996-05-10: 30 at the attendances of November 2026, 29 before the birthday
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (1, 'ANA', '1996-05-10')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (2, 'BIA', '1996-01-02')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (3, 'CAIO', '2016-11-20')",
            // F: two patients aged 30, same procedure, CBO and unit; one excluded line
            "insert into atendnovo (cod, pac, data, comp, unid) values (10, 1, '2026-11-14', 202611, 3)",
            "insert into atprocednovo (codat, codproced, codcbo, func, exc) values (10, '0301010064', '225125', 40, 0)",
            "insert into atprocednovo (codat, codproced, codcbo, func, exc) values (10, '0202020380', '225125', 40, 1)",
            "insert into atendnovo (cod, pac, data, comp, unid) values (11, 2, '2026-11-20', 202611, 3)",
            "insert into atprocednovo (codat, codproced, codcbo, func) values (11, '0301010064', '225125', 40)",
            // P and D: a procedure without age check, ages 12 and 40, one without unit
            "insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
            "values (5, '2026-11-03', 202611, '322205', 41, '0101010010', 12, 7, 0)",
            "insert into bpadata (unid, datapro, cbomed, proced, idade, qtd, comp) "
            "values (5, '2026-11-04', '322205', '0101010010', 40, 2, '202611')",
            "insert into bpadata (datapro, cbomed, proced, idade, qtd, comp) "
            "values ('2026-11-04', '322205', '0101010010', 3, 1, '202611')",
            // V: surveillance without age
            "insert into vsproced (cod, comp, unid, cbo, procednovo, func, qtd, data) "
            "values (1, '202611', 5, '', '0101010010', 42, 3, '2026-11-05')",
            // X: a booking, and a cancelled one
            "insert into grupoexames (cod, nome) values (1, 'LAB')",
            "insert into tipo_exame (cod, descricao, grupo, proced_cod) values (1, 'HEMOGRAMA', 1, '0202020380')",
            "insert into agenda_exame (codigo, paciente, unidade, medico, cbo_cod, data, tipo, comp, exc) "
            "values (50, 3, 5, 43, '221205', '2026-11-19', 1, '11/2026', 0)",
            "insert into agenda_exame (codigo, paciente, unidade, data, tipo, comp, exc, cancelado) "
            "values (51, 3, 5, '2026-11-20', 1, '11/2026', 0, 'S')",
            // G: a group sheet of two participants
            "insert into faagrupo (cod, func_cod, data, unid_cod, cbo_cod, proced_cod, comp) "
            "values (1, 44, '2026-11-06', 3, '515105', '0301010064', '202611')",
            "insert into faagrupo2 (cod, faagrupo_cod, pac_cod) values (1, 1, 1)",
            "insert into faagrupo2 (cod, faagrupo_cod, pac_cod) values (2, 1, 3)",
            // last month's rows of the competence: replaced by the remount, except for a left-out unit
            "insert into bpanovo (cbomed, proced, idade, qtd, ca, comp, unid, exc) "
            "values ('225125', '0301010064', 30, 9, '00', 202611, 3, 3)",
            "insert into bpanovo (cbomed, proced, idade, qtd, ca, comp, unid, exc) "
            "values ('322205', '0101010010', 0, 4, '00', 202611, 5, 3)",
            "insert into bpanovo (cbomed, proced, idade, qtd, ca, comp, unid, exc) "
            "values ('322205', '0101010010', 0, 6, '00', 202610, 5, 3)",
        };
        // Runs in list order, so patients, attendances and procedures exist before the rows that
        // refer to them.
        for (const QString& s : sql) db.execute(s);
    }

    // Reads one competence as a map of summed quantities. Two rows with the same key fall into one
    // entry, so the map alone does not show how many rows there are. A null CBO becomes an empty
    // text here and a null unit becomes 0; tests that care about null ask the database directly.
    Linhas bpanovo(int comp, QVariantList* excs = nullptr)
    {
        Linhas l;
        for (const QVariantList& r : db.select(S("select proced, cbomed, idade, unid, qtd, exc from bpanovo where comp = ?"), {comp})) {
            l[Chave{r.at(0).toString(), r.at(1).toString(), r.at(2).toInt(), r.at(3).toLongLong()}] += r.at(4).toLongLong();
            // Appends one value per row, duplicates included, which lets the caller check the mark
            // of the rows that the map would hide. The list is not cleared first.
            if (excs) *excs << r.at(5);
        }
        return l;
    }
    // The procedure's lines of the same sources, gathered as the remount gathers them.
    Linhas doProcedimento(int comp, qint64 unidadeSemUnidade)
    {
        Linhas l;
        // Repeats the gathering rules in SQL. A procedure with valida_idade 'N' goes to age 0, so
        // the typed lines aged 12 and 40 meet in one key with 7 + 2 = 9, and a missing age counts
        // as 0 too. The left join keeps lines whose procedure is not registered, and lines of
        // origin 'E' stay out.
        for (const QVariantList& r : db.select(
                 S("select f.proced, f.cbo, iif(p.valida_idade = 'N', 0, coalesce(f.idade, 0)), f.unid, f.qtd "
                   "from f_gera_proced_bpa(null, null, ?) f left join procednovo p on p.codigo = f.proced "
                   "where f.origem <> 'E'"),
                 {QString::number(comp)}))
            l[Chave{r.at(0).toString(), r.at(1).toString(), r.at(2).toInt(),
                    r.at(3).isNull() ? unidadeSemUnidade : r.at(3).toLongLong()}] += r.at(4).toLongLong();
        return l;
    }
    // Opens the window with the competence filled in and leaves the button to the test, which can
    // still set the left-out units. The caller owns the window through the returned pointer.
    std::unique_ptr<TfrmRemontaBPA> abre(const char* competencia)
    {
        auto w = std::make_unique<TfrmRemontaBPA>();
        w->show();
        // Filled after show, so nothing done while showing can replace the competence the test
        // asks for.
        w->edtCompetencia->setText(S(competencia));
        return w;
    }
};

// Checks the result twice: against rows worked out by hand, which fixes the rules, and against the
// production procedure, which fixes that both gather alike.
TEST_F(RemontaBPATest, RemountGathersTheSourcesAsTheProductionProcedureDoesAndReopensTheMonth)
{
    auto w = abre("11/2026");
    w->btnRemontaClick();
    EXPECT_EQ(dialogs->lastText(), S("Procedimentos remontados em 11/2026"));
    QVariantList excs;
    const Linhas l = bpanovo(202611, &excs);
    // Seven keys remain. The line marked exc 1 in atprocednovo and the cancelled booking 51 are
    // absent: either of them would add a HEMOGRAMA or raise the quantity of the one listed. The
    // old rows with quantities 9 and 4 are gone as well.
    const Linhas esperado = {
        {Chave{S("0301010064"), S("225125"), 30, 3}, 2},   // two attendances aged 30: one row of 2
        {Chave{S("0101010010"), S("322205"), 0, 5}, 9},    // no age check: 12 and 40 gathered at age 0
        {Chave{S("0101010010"), S(""), 0, 5}, 3},          // surveillance without CBO
        {Chave{S("0101010010"), S("322205"), 0, 9}, 1},    // a line without unit: the session's
        {Chave{S("0202020380"), S("221205"), 9, 5}, 1},    // the booking, aged 9 the day before the birthday
        {Chave{S("0301010064"), S("515105"), 30, 3}, 1},   // the group
        {Chave{S("0301010064"), S("515105"), 9, 3}, 1},
    };
    EXPECT_EQ(l, esperado);
    // The 9 is the session's unit, which the helper puts in place of a null unit so that its keys
    // can match those written by the remount.
    EXPECT_EQ(l, doProcedimento(202611, 9));
    // The count equals the size only if no row has another mark. The seeded rows of this month
    // carried 3, so a kept or copied mark would show here.
    EXPECT_EQ(excs.count(QVariant(0)), excs.size());      // a closed month comes back open
    // The map reads null and '' alike, so this asks the database whether the surveillance row's
    // empty CBO was stored as null. Quantity 3 picks that row out within unit 5.
    EXPECT_TRUE(db.selectValue(S("select cbomed from bpanovo where comp = 202611 and unid = 5 and qtd = 3")).isNull());
    // other competences untouched
    EXPECT_EQ(bpanovo(202610), (Linhas{{Chave{S("0101010010"), S("322205"), 0, 5}, 6}}));

    // a second remount gives the same rows
    w->btnRemontaClick();
    // Rows are replaced and not added to: if the first remount's rows stayed, the quantity 2 of
    // the first key would come back as 4.
    EXPECT_EQ(bpanovo(202611), esperado);
}

// A left-out unit is neither deleted nor gathered again. Unit 5 has sources worth 9 + 3 + 1, yet
// keeps its single old row of 4 with mark 3, while the other units are written anew.
TEST_F(RemontaBPATest, ALeftOutUnitKeepsItsRowsAndTheirMark)
{
    auto w = abre("11/2026");
    // A blank after the comma is accepted, and so is a code such as 7 that has no rows or
    // registration.
    w->edtUnidadesDesprezadas->setText(S("5, 7"));
    w->btnRemontaClick();
    ASSERT_EQ(dialogs->lastText(), S("Procedimentos remontados em 11/2026"));
    const auto unidade5 = db.select(S("select qtd, exc from bpanovo where comp = 202611 and unid = 5"));
    ASSERT_EQ(unidade5.size(), 1);
    EXPECT_EQ(unidade5.first().at(0).toInt(), 4);
    EXPECT_EQ(unidade5.first().at(1).toInt(), 3);
    // Three rows for unit 3: the consultation at age 30, and the group's procedure at ages 30 and
    // 9.
    EXPECT_EQ(db.selectValue(S("select count(*) from bpanovo where comp = 202611 and unid = 3 and exc = 0")).toInt(), 3);
    // a line without unit counts for the session's unit, which is not left out
    EXPECT_EQ(db.selectValue(S("select count(*) from bpanovo where comp = 202611 and unid = 9")).toInt(), 1);

    // leaving out the session's unit leaves out the lines without unit too
    w->edtUnidadesDesprezadas->setText(S("9"));
    w->btnRemontaClick();
    // This row was written by the first remount and is now kept. If the line without unit were
    // still gathered for unit 9, a second row would stand beside it.
    EXPECT_EQ(db.selectValue(S("select count(*) from bpanovo where comp = 202611 and unid = 9")).toInt(), 1);
    // Unit 5 is no longer left out, so its three keys are written again: 3 rows of unit 3, 3 of
    // unit 5 and the kept one of unit 9 make 7.
    EXPECT_EQ(db.selectValue(S("select count(*) from bpanovo where comp = 202611")).toInt(), 7);
}

// One age outside a procedure's limits is enough to stop the month from being replaced; the
// findings go to the log file and to the memo in the window.
TEST_F(RemontaBPATest, AgeOutsideTheRangeWritesTheLogAndLeavesTheMonthAsItWas)
{
    // The BPA folder is made beforehand, so the test does not depend on the remount creating it.
    QDir(dir->path()).mkpath(S("BPA"));
    // The booking's patient is 9, below the new minimum of 18.
    db.execute(S("update procednovo set idade_min = 18 where codigo = '0202020380'"));
    // The attendances' patients are 30, above the new maximum of 29. Together with the minimum
    // above, both kinds of message appear in one log.
    db.execute(S("update procednovo set idade_max = 29 where codigo = '0301010064'"));
    const Linhas antes = bpanovo(202611);
    auto w = abre("11/2026");
    w->btnRemontaClick();
    EXPECT_EQ(dialogs->lastText(), S("Houveram erros na remontagem!"));
    EXPECT_EQ(bpanovo(202611), antes);
    EXPECT_EQ(w->width(), 650);

    QFile f(QDir(dir->path()).filePath(S("BPA/RemontaLog.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    // Compared as raw bytes, which fixes the layout: Latin-1 accents (F3 and EA), CRLF line ends,
    // a leading blank, then columns of 15, 8 and 20 characters aligned right. "Idade 9 menor que
    // 18" has exactly 20 characters and fits; "Idade 30 maior que 29" has 21 and loses its first
    // letter.
    const QByteArray esperado = QByteArray("Relat\xF3rio de Inconsist\xEAncias do BPA de 11/2026\r\n"
                                           "Procedimento  Paciente  Descricao\r\n")
                                + " " + QByteArray("0202020380").rightJustified(15, ' ') + QByteArray("3").rightJustified(8, ' ')
                                + QByteArray("Idade 9 menor que 18").rightJustified(20, ' ') + "\r\n";
    EXPECT_TRUE(log.startsWith(esperado)) << log.toStdString();
    // a longer description keeps its last characters
    EXPECT_TRUE(log.contains(" " + QByteArray("0301010064").rightJustified(15, ' ') + QByteArray("1").rightJustified(8, ' ')
                             + "dade 30 maior que 29\r\n"));
    // The memo carries its own heading, worded differently from that of the file, so the two texts
    // cannot be compared with each other.
    EXPECT_TRUE(w->memInconsistencias->toPlainText().contains(S("Inconsistências no Processamento do BPA de 11/2026")));
    EXPECT_TRUE(w->memInconsistencias->toPlainText().contains(QString(50, QLatin1Char('-'))));
}

// Writing fails partway through the month, and afterwards the competence must hold its old rows,
// marks included.
TEST_F(RemontaBPATest, AFailureWhileWritingUndoesTheWholeRemount)
{
    // the unit without lines of its own is written late, after rows of other units
    db.execute(S("create exception e_teste_remonta 'falha de teste'"));
    // The trigger refuses only the row of unit 9, which exists because of the line without unit.
    // Rows of other units pass, so the rollback has something to undo.
    db.execute(S("create trigger tg_teste_remonta for bpanovo before insert as begin "
                 "if (new.unid = 9 and new.comp = 202611) then exception e_teste_remonta; end"));
    const Linhas antes = bpanovo(202611);
    auto w = abre("11/2026");
    w->btnRemontaClick();
    EXPECT_EQ(dialogs->lastText(), S("Erro ao tentar remontar, a remontagem foi desfeita. Contate o suporte!"));
    // Two dialogs are expected, the failed command first and the summary last. The size is
    // asserted before it is used, since size - 2 would otherwise give a negative index.
    ASSERT_GE(dialogs->shown.size(), 2);
    const QString falha = dialogs->shown.at(dialogs->shown.size() - 2).text;
    EsperaFalhaDeComando(falha, S("falha de teste"), {S("insert into bpanovo"), S("TG_TESTE_REMONTA")});
    EXPECT_EQ(bpanovo(202611), antes);
    // The map leaves out exc, so the marks are checked apart: the two seeded rows, of units 3 and
    // 5, must still carry 3.
    EXPECT_EQ(db.selectValue(S("select count(*) from bpanovo where comp = 202611 and exc = 3")).toInt(), 2);
}

// Each refusal has its own message, so the text tells which check stopped the remount.
TEST_F(RemontaBPATest, RefusalsRunNothing)
{
    struct Caso { const char* competencia; const char* desprezadas; const char* mensagem; };
    // The third list has an empty item between its commas. The last competence is well formed but
    // has no source lines, so it passes the format check and is refused for want of data.
    for (const Caso& c : {Caso{"", "", "Informe a competência."},
                          Caso{"13/2026", "", "Competência [13/2026] inválida"},
                          Caso{"11/2026", "5,,1234567890", "Unidades Desprezadas inválidas: informe códigos de unidade separados por vírgula."},
                          Caso{"12/2026", "", "Não existem digitações de BPA para serem remontadas na competência informada!"}}) {
        SCOPED_TRACE(c.competencia);
        // Compares 202611 whatever competence was asked for, because that is the month with rows
        // that could be lost.
        const Linhas antes = bpanovo(202611);
        auto w = abre(c.competencia);
        w->edtUnidadesDesprezadas->setText(S(c.desprezadas));
        w->btnRemontaClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(bpanovo(202611), antes);
        EXPECT_EQ(w->edtUnidadesDesprezadas->text(), S(c.desprezadas));   // kept for the clerk to mend
    }
}

// A remount also cleans the tables that cross procedures with CBO and CID. Each gets one row of a
// registered procedure and one of a code missing from procednovo.
TEST_F(RemontaBPATest, OrphanProcedureCrossingsAreRemoved)
{
    db.execute(S("insert into procednovo_cbo (cod_cbo, proced_cod) values ('225125', '0301010064')"));
    db.execute(S("insert into procednovo_cbo (cod_cbo, proced_cod) values ('225125', '0999999999')"));
    db.execute(S("insert into procednovo_cid (cod_cid, proced_cod) values ('J06', '0999999999')"));
    db.execute(S("insert into procednovo_cid (cod_cid, proced_cod) values ('J06', '0301010064')"));
    auto w = abre("11/2026");
    w->btnRemontaClick();
    // The list function joins the values with commas, so equality with one code proves both that
    // the orphan is gone and that the valid row stayed.
    EXPECT_EQ(db.selectValue(S("select list(proced_cod) from procednovo_cbo")).toString(), S("0301010064"));
    EXPECT_EQ(db.selectValue(S("select list(proced_cod) from procednovo_cid")).toString(), S("0301010064"));
}

// Access depends on the user's code; the user's name only appears in the refusal.
TEST_F(RemontaBPATest, OnlyTheAdministratorOpensBothWindowsByName)
{
    dmGeral->CodigoUsuario = S("2");
    dmConexao->NomeUsuario = S("JOSE");
    for (const char* nome : {"frmRemontaBPA", "GerenciaBPANovo"}) {
        SCOPED_TRACE(nome);
        // A refused window is not built: the caller gets a null pointer and must test for it.
        EXPECT_EQ(TFuncaoConfig::CriaForm(S(nome), false, false, 1), nullptr);
        EXPECT_EQ(dialogs->lastText(), S("Usuário [JOSE] não tem Permissão para acessar esta tela"));
    }
    dmGeral->CodigoUsuario = S("1");
    QWidget* f = TFuncaoConfig::CriaForm(S("frmRemontaBPA"), false, false, 1);
    // The cast checks the class of the window as well as its existence, as it gives null for a
    // null pointer or another type.
    EXPECT_NE(dynamic_cast<TfrmRemontaBPA*>(f), nullptr);
    delete f;
}

// A pair is one competence and one unit. The list may show a pair on several lines, one per
// financing group, but closing and reopening act on the rows of the whole pair.
TEST_F(RemontaBPATest, ManagementClosesAndReopensEveryRowOfAPair)
{
    // Gives unit 5 a procedure of the AB group beside its MAC one, so that the pair 202611 and 5
    // takes two lines of the list.
    db.execute(S("insert into bpanovo (cbomed, proced, idade, qtd, ca, comp, unid, exc) "
                 "values ('225125', '0301010064', 40, 1, '00', 202611, 5, 0)"));
    // Mark 4 is what the list shows as EXPORTADO, whereas mark 3 is shown as closed without a
    // suffix.
    db.execute(S("insert into bpanovo (cbomed, proced, idade, qtd, ca, comp, unid, exc) "
                 "values ('225125', '0301010064', 41, 1, '00', 202610, 3, 4)"));
    // Opens the month, since its seeded rows carry 3 and the test needs items 0 to 2 unchecked at
    // first.
    db.execute(S("update bpanovo set exc = 0 where comp = 202611"));
    auto w = std::make_unique<TGerenciaBPANovo>();
    // The unique_ptr owns the window; deletion on close would free it a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QStringList textos;
    for (int i = 0; i < w->chkLista->count(); ++i) textos << w->chkLista->item(i)->text();
    EXPECT_EQ(textos, (QStringList{S("11/2026 - 3 - ATENCAO BASICA - UBS TRES"), S("11/2026 - 5 - ATENCAO BASICA - UBS CINCO"),
                                   S("11/2026 - 5 - Média Complexidade - UBS CINCO"),
                                   S("10/2026 - 3 - ATENCAO BASICA - UBS TRES - EXPORTADO"),
                                   S("10/2026 - 5 - Média Complexidade - UBS CINCO")}));
    EXPECT_EQ(w->chkLista->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(w->chkLista->item(4)->checkState(), Qt::Checked);

    // the pair of unit 5 is listed under both groups: checking one closes all its rows
    w->chkLista->item(2)->setCheckState(Qt::Checked);
    // Unchecking the exported pair takes its mark from 4 back to 0. Item 1 is left unchecked
    // although it names the same pair as the checked item 2, so the changed line has to win over
    // the unchanged one.
    w->chkLista->item(3)->setCheckState(Qt::Unchecked);
    w->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Registro Gravado"));
    // With distinct, a single "3" means that both rows of the pair, one from each group, were
    // closed.
    EXPECT_EQ(db.selectValue(S("select list(distinct exc) from bpanovo where comp = 202611 and unid = 5")).toString(), S("3"));
    EXPECT_EQ(db.selectValue(S("select list(distinct exc) from bpanovo where comp = 202611 and unid = 3")).toString(), S("0"));
    EXPECT_EQ(db.selectValue(S("select list(distinct exc) from bpanovo where comp = 202610 and unid = 3")).toString(), S("0"));
    EXPECT_EQ(w->chkLista->item(1)->checkState(), Qt::Checked);   // the list is read again

    // Closing here is what other screens see: the same rows answer true for unit 5, and the third
    // argument true goes with the message. Unit 3 stays open in this month.
    EXPECT_TRUE(TFuncaoLocal::CompetenciaBPAEncerrada(S("5"), S("202611"), true));
    EXPECT_EQ(dialogs->lastText(), S("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBPAEncerrada(S("3"), S("202611"), true));

    // unchecking reopens the pair
    for (int i : {1, 2}) w->chkLista->item(i)->setCheckState(Qt::Unchecked);
    w->btnGravarClick();
    EXPECT_EQ(db.selectValue(S("select list(distinct exc) from bpanovo where comp = 202611 and unid = 5")).toString(), S("0"));
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBPAEncerrada(S("5"), S("202611"), false));

    // one "Gravar" is one transaction: a pair that fails leaves the others unchanged too
    db.execute(S("create exception e_teste_gerencia 'falha de teste'"));
    // Fails only when the pair of item 3 is updated. Item 1 belongs to another pair that could be
    // saved alone, so its rows show whether the two share one transaction.
    db.execute(S("create trigger tg_teste_gerencia for bpanovo before update as begin "
                 "if (new.unid = 3 and new.comp = 202610) then exception e_teste_gerencia; end"));
    w->chkLista->item(1)->setCheckState(Qt::Checked);
    w->chkLista->item(3)->setCheckState(Qt::Checked);
    w->btnGravarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro ao gravar, nada foi alterado")));
    EXPECT_EQ(db.selectValue(S("select list(distinct exc) from bpanovo where comp = 202611 and unid = 5")).toString(), S("0"));
    // After the failure the tick set above is gone, because the list goes back to what the
    // database holds.
    EXPECT_EQ(w->chkLista->item(1)->checkState(), Qt::Unchecked);   // the list shows the rows as they are
}

}  // namespace

// A list pasted into "Unidades Desprezadas:" keeps what typing would (digits,
// commas, hyphens and blanks); a list that still is none (set whole by the
// program) is refused with a word and nothing is remounted.
TEST_F(RemontaBPATest, APastedMalformedListOfLeftOutUnitsIsRefused)
{
    // In the second text the brackets, letters and equals sign drop out while both blanks stay,
    // which gives "5", two blanks and "11". The third passes the field's filter untouched but is
    // still no list, since a blank does not separate codes.
    const std::pair<const char*, const char*> casos[] = {{"5;DROP", "5"}, {"5) OR (1=1", "5  11"}, {"5 7", "5 7"}};
    for (const auto& [colado, fica] : casos) {
        SCOPED_TRACE(colado);
        const Linhas antes = bpanovo(202611);
        auto w = abre("11/2026");
        // Key events and the paste need the field to have the focus.
        w->edtUnidadesDesprezadas->setFocus(Qt::TabFocusReason);
        QApplication::clipboard()->setText(S(colado));
        QTest::keyClick(w->edtUnidadesDesprezadas, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w->edtUnidadesDesprezadas->text(), S(fica));
        QTest::keyClicks(w->edtUnidadesDesprezadas, S("x"));   // typing takes list characters only
        EXPECT_EQ(w->edtUnidadesDesprezadas->text(), S(fica));
        // setText goes around the filter for typed and pasted text, so the button's own check
        // meets the malformed list whole.
        w->edtUnidadesDesprezadas->setText(S(colado));
        // Emptied before the click, so the message read afterwards cannot be left over from an
        // earlier case.
        dialogs->clear();
        w->btnRemontaClick();
        EXPECT_EQ(dialogs->lastText(), S("Unidades Desprezadas inválidas: informe códigos de unidade separados por vírgula."));
        EXPECT_EQ(bpanovo(202611), antes);
    }
}
