// "Relatório de Pactuação": the agreed procedures of a unit and competence
// by group with their totals, the cervical smear counted from 25 to 59
// years, and the refusals.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URelPactuacao.h"

#include <QLineEdit>

#include <functional>

namespace {

// Decodes the literals as UTF-8, since titles and messages such as "Competência inválida" are
// compared letter by letter with what the form produces.
QString S(const char* t) { return QString::fromUtf8(t); }

// 63 characters long, so the report has to cut it: the first test expects the first 50, ending in
// "NOME MAIO".
const char* const kNomeLongo = "CONSULTA MEDICA EM ATENCAO BASICA COM UM NOME MAIOR QUE O CAMPO";

// Production comes from two sources: quantities stored in bpadet, and smears registered as
// attendances in atendnovo and atprocednovo. The tests type a unit and a competence, print through
// imprime and compare the document with these rows.
class RelPactuacaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // The first test relies on this value: FormShow is expected to fill in unit 1 and its
        // name.
        dmConexao->CodigoUnidade = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into ups (cod, nfan) values (1, 'POSTO CENTRAL')");
        x("insert into ups (cod, nfan) values (2, 'POSTO SUL')");
        x("insert into funcionarios (cod, nome, ativo) values (40, 'ANA', 'S')");
        // The name is bound as a parameter because it comes from the constant that the expected
        // row also uses.
        db.execute(S("insert into procednovo (codigo, nome) values ('0301010064', ?)"), {S(kNomeLongo)});
        x("insert into procednovo (codigo, nome) values ('0301010110', 'CONSULTA PRE-NATAL')");
        x("insert into procednovo (codigo, nome) values ('0301060053', 'CONSULTA DE URGENCIA')");
        x("insert into procednovo (codigo, nome) values ('0301010153', 'PRIMEIRA CONSULTA ODONTOLOGICA')");
        x("insert into procednovo (codigo, nome) values ('0302050027', 'ATENDIMENTO FISIOTERAPEUTICO')");
        x("insert into procednovo (codigo, nome) values ('0201020033', 'COLETA DE MATERIAL CITOPATOLOGICO')");
        // Has production in unit 1 but belongs to none of the four groups, so it must not appear
        // in the report.
        x("insert into procednovo (codigo, nome) values ('0301100039', 'AFERICAO DE PRESSAO')");
        // The 50 of unit 2 share a procedure with the 3 of unit 1; if the unit filter failed, the
        // row would show 53 instead of 3.
        const char* bpa[][3] = {
            // unit, procedure, quantity
            {"1", "0301010064", "3"}, {"1", "0301010110", "2"}, {"1", "0301060053", "1"}, {"1", "0301010153", "4"},
            {"1", "0302050027", "5"}, {"1", "0301100039", "9"}, {"2", "0301010064", "50"},
        };
        // Competence is stored as year and month in one number, so 202611 answers to "11/2026" on
        // the form.
        for (const auto& l : bpa)
            db.execute(S("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
                         "values (?, '2026-11-05', 202611, '225125', 40, ?, 30, ?, 0)"),
                       {S(l[0]), S(l[1]), S(l[2])});
        // Cervical smears on 10/11/2026 for women of 24, 25, 59 and 60 years and
        // a man of 30: the age is all that counts.
        const char* nascimentos[] = {"2002-06-01", "2001-11-10", "1967-01-01", "1966-11-10", "1996-01-01"};
        // One number serves as patient, attendance and link key, which keeps the three rows of
        // each smear together.
        int cod = 1;
        // Two birthdays fall on the attendance day itself: 2001-11-10 turns 25 that day and
        // counts, 1966-11-10 turns 60 and does not. With the 59-year-old and the man of 30, three
        // smears remain.
        for (const char* nasc : nascimentos) {
            db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes) "
                         "values (?, 'PACIENTE', ?, ?)"),
                       {cod, S(nasc), cod == 5 ? S("M") : S("F")});
            db.execute(S("insert into atendnovo (cod, pac, data, comp, unid) values (?, ?, '2026-11-10', 202611, 1)"), {cod, cod});
            // No quantity is given here, so each row stands for one smear and the expected total
            // of 3 is a count of rows.
            db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (?, '0201020033', '225125', 40, 0)"),
                       {cod});
            ++cod;
        }
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }

    // Prints and returns the last previewed document, or null when the form refused. Dialogs are
    // cleared before the click, so lastText afterwards belongs to this print. The shared pointer
    // keeps the document alive after the local recorder is gone.
    std::shared_ptr<const TReportDocument> imprime(TfrmRelPactuacao& f)
    {
        RecordingReportOutput saida;
        dialogs->clear();
        f.Button1Click();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
};

} // namespace

TEST_F(RelPactuacaoTest, GroupsTheAgreedProceduresOfTheUnit)
{
    TfrmRelPactuacao f;
    // Called by hand because the test never shows the form; this step fills in the unit fields
    // checked next.
    f.FormShow(&f);
    EXPECT_EQ(f.edtCodUnid->text(), S("1"));
    EXPECT_EQ(f.edtNomeUnid->text(), S("POSTO CENTRAL"));
    f.edtCompet->setText(S("11/2026"));
    const auto doc = imprime(f);
    ASSERT_TRUE(doc) << dialogs->lastText().toStdString();
    const QString t = doc->text();
    EXPECT_TRUE(t.contains(S("Relatório de Procedimentos de Pactuação - Competência: 11/2026"))) << t.toStdString();
    // 25 and 59 years counted (one of them a man), 24 and 60 not.
    EXPECT_EQ(doc->detailRows(),
              (QVector<QStringList>{
                  {S("0201020033"), S("COLETA DE MATERIAL CITOPATOLOGICO"), S("3")},
                  {S("0301010064"), S(kNomeLongo).left(50), S("3")},
                  {S("0301010110"), S("CONSULTA PRE-NATAL"), S("2")},
                  {S("0301060053"), S("CONSULTA DE URGENCIA"), S("1")},
                  {S("0301010153"), S("PRIMEIRA CONSULTA ODONTOLOGICA"), S("4")},
                  {S("0302050027"), S("ATENDIMENTO FISIOTERAPEUTICO"), S("5")},
              }));
    // Paired by index with totais below. The medical consultations add up three procedures: 3 + 2
    // + 1 = 6.
    const QStringList grupos = {S("COLETA DE EXAME CITOPATOLÓGICO"), S("CONSULTAS MÉDICAS"), S("CONSULTAS ODONTOLÓGICAS"),
                                S("FISIOTERAPIA")};
    const QStringList totais = {S("Total | 3"), S("Total | 6"), S("Total | 4"), S("Total | 5")};
    for (int i = 0; i < grupos.size(); ++i) {
        // Cuts the text from this group's heading to the next "Grupo:", so a title row or total
        // printed in another group cannot satisfy the checks.
        const QString bloco = t.section(S("Grupo: | ") + grupos[i], 1).section(S("Grupo:"), 0, 0);
        EXPECT_TRUE(bloco.contains(S("Procedimento | Nome | Quantidade"))) << grupos[i].toStdString() << "\n" << t.toStdString();
        EXPECT_TRUE(bloco.contains(totais[i])) << grupos[i].toStdString() << "\n" << t.toStdString();
    }
    EXPECT_EQ(t.count(S("Grupo:")), 4);
    EXPECT_FALSE(t.contains(S("AFERICAO")));
    // 18 would be the sum of the four groups, 3 + 6 + 4 + 5.
    EXPECT_FALSE(t.contains(S("Total | 18")));   // no overall total
    // A single print is expected to leave two rows in comandosql under this form name.
    EXPECT_EQ(db.selectValue(S("select count(*) from comandosql where form = 'Relatório de Pactuação'")).toInt(), 2);
}

TEST_F(RelPactuacaoTest, WithoutSmearsAndRefusals)
{
    {   // no cervical smear of the screened ages: the consultations still print under one group
        // Every patient becomes 16 at the attendance, below the lower limit of 25, so the smear
        // group loses all its rows while the bpadet quantities stay.
        db.execute(S("update pacientes set nasc_pacientes = '2010-01-01'"));
        TfrmRelPactuacao f;
        f.edtCompet->setText(S("11/2026"));
        f.edtCodUnid->setText(S("1"));
        const auto doc = imprime(f);
        ASSERT_TRUE(doc) << dialogs->lastText().toStdString();
        const QString t = doc->text();
        // The shortened word matches both the unaccented procedure name and the accented group
        // title.
        EXPECT_FALSE(t.contains(S("CITOPATOL"))) << t.toStdString();
        EXPECT_EQ(t.count(S("Grupo: | CONSULTAS MÉDICAS")), 1);
        EXPECT_TRUE(t.contains(S("Total | 6")));
    }
    struct Caso {
        const char* nome;
        const char* competencia;
        const char* unidade;
        const char* mensagem;
    };
    // The last case uses an existing unit and a valid competence, so it passes both checks and
    // fails only because unit 2 has its production in November. "1,2" is refused because the field
    // takes a single unit.
    const Caso casos[] = {
        {"competencia invalida", "13/2026", "1", "Competência inválida"},
        {"competencia vazia", "", "1", "Competência inválida"},
        {"unidade inexistente", "11/2026", "9", "Código da unidade inválido"},
        {"unidade vazia", "11/2026", "", "Código da unidade inválido"},
        {"lista de unidades", "11/2026", "1,2", "Código da unidade inválido"},
        {"sem producao", "10/2026", "2", "Não há dados para emitir"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmRelPactuacao f;
        f.edtCompet->setText(S(c.competencia));
        f.edtCodUnid->setText(S(c.unidade));
        // A null document counts as false. The message is compared after this call because imprime
        // clears the dialogs first.
        EXPECT_FALSE(imprime(f));
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
    }
    // Looks both forms up by class name; the second one is not opened in these tests, only its
    // registration is checked.
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmRelPactuacao")));
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmSel_BPAProfissional")));
}
