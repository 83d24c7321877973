// Registry reports of teams and areas.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_relatorio_area.h"
#include "U_relatorio_equipe.h"
#include "U_relatorio_funcionarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Fixture of two areas, three professionals, two micro-areas and six teams. The forms are local to
// the tests, so the settings of one do not reach another.
class RelatorioEquipeAreaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The type's code is looked up by name, so the tests do not depend on the number the
        // database gave it.
        const qint64 segmento =
            db.selectValue(QStringLiteral("select cod from tab_tipo where upper(nome) = 'SEGMENTO'")).toLongLong();
        // The next seq is the highest plus one, or 1 in an empty table, where max gives null and
        // coalesce turns it into 0.
        db.execute(QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
                                  "values ((select coalesce(max(seq), 0) + 1 from tab_nome), 2, 'URBANO', ?, 'S', 1)"),
                   {segmento});
        // Referred rows come first: areas, staff and micro-areas before the rows that name them.
        // Both micro-areas belong to area 1, with CARLA (12) and ANA (10) as agents. Area 2 has
        // neither a segment nor a micro-area, which feeds the tests of empty groups and empty
        // details.
        const QStringList sql = {
            "insert into area (cod, descricao, segmento) values (1, 'AREA NORTE', 2)",
            "insert into area (cod, descricao) values (2, 'AREA SUL')",
            "insert into funcionarios (cod, nome, ativo) values (10, 'ANA', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (11, 'BETO', 'S')",
            "insert into funcionarios (cod, nome, ativo) values (12, 'CARLA AGENTE', 'S')",
            "insert into microarea (cod, descricao, agente) values (3, 'MICRO TRES', 12)",
            "insert into microarea (cod, descricao, agente) values (4, 'MICRO QUATRO', 10)",
            "insert into area2 (codarea, codmicro) values (1, 3)",
            "insert into area2 (codarea, codmicro) values (1, 4)",
            "insert into ups (cod, nfan) values (1, 'UBS CENTRO')",
        };
        for (const QString& s : sql) db.execute(s);
        // Team 2 alone is in area 2. Teams 1 to 3 carry the quilombola flag and teams 3 to 6 the
        // general one, so team 3 is the only one with both.
        for (int e = 1; e <= 6; ++e)
            db.execute(QStringLiteral("insert into equipe (cod, descricao, area, unidade, bucal, populacao_quilombolas, "
                                      "populacao_geral) values (?, ?, ?, 1, ?, ?, ?)"),
                       {e, QStringLiteral("ESF %1").arg(e), e == 2 ? 2 : 1, e % 2, e <= 3 ? "S" : "N", e >= 3 ? "S" : "N"});
        // Team 1: ANA also agent of a micro-area of its area; team 2 (south area) without anyone.
        db.execute(QStringLiteral("insert into equipe2 (codequipe, codfunc) values (1, 10)"));
        // With this row team 1 has ANA and BETO as members. ANA is also the agent of micro-area 4,
        // so she reaches the team by two ways and a plain union of the rows would list her twice.
        db.execute(QStringLiteral("insert into equipe2 (codequipe, codfunc) values (1, 11)"));
    }
    // Ticks a filter and replaces its list. The tick stays on the form for later prints, so a test
    // that prints again unticks what it no longer wants.
    static void lista(RelCadastro::TFiltroLista& f, const QString& texto)
    {
        f.check->setChecked(true);
        f.edit->setText(texto);
    }
    // Works on any form with a btnImprimirClick. The recorder is made before the click and lives
    // for one print, so the text returned can only come from that print. An empty string means
    // that nothing was previewed, which is how the tests see a refused list.
    template <class F>
    QString imprime(F& form)
    {
        RecordingReportOutput saida;
        form.btnImprimirClick();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
};

} // namespace

TEST_F(RelatorioEquipeAreaTest, TeamsListMembersWithTheAreasAgentsOnceAndTheirPopulation)
{
    Tfrm_relatorio_equipe form;
    lista(form.equipe, QStringLiteral("1,3-5"));
    // No team belongs to unit 9: were this filter applied, the report would come out empty.
    lista(form.unidade, QStringLiteral("9"));
    form.unidade.check->setChecked(false);   // unchecked: ignored whatever it holds
    const QString texto = imprime(form);
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(texto.contains(QStringLiteral("ESF %1").arg(e)), e != 2 && e != 6) << e;
    // Team 1: its members and its area's agents, ANA (both) once.
    const QString equipe1 = texto.section(QStringLiteral("1 | ESF 1"), 1).section(QStringLiteral("3 | ESF 3"), 0, 0);
    // The line breaks around the names make this check their order and that nobody stands between
    // them. CARLA is no member of the team and comes in only as an agent of area 1.
    EXPECT_TRUE(equipe1.contains(QStringLiteral("\nANA\nBETO\nCARLA AGENTE\n"))) << texto.toStdString();
    EXPECT_EQ(equipe1.count(QStringLiteral("ANA")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Modalidade 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("População Assistida: | Quilombolas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Equipes: 4")));

    // Quilombolas and Geral together: only teams flagged for both.
    form.equipe.check->setChecked(false);
    // Items 0 and 2 must be combined with "and": "or" would let in the six teams, since teams 1 to
    // 3 have one flag and 3 to 6 the other.
    form.chkPopulacao->setChecked(true);
    form.clbPopulacao->item(0)->setCheckState(Qt::Checked);
    form.clbPopulacao->item(2)->setCheckState(Qt::Checked);
    const QString ambos = imprime(form);
    EXPECT_TRUE(ambos.contains(QStringLiteral("ESF 3")));
    EXPECT_TRUE(ambos.contains(QStringLiteral("Total de Equipes: 1"))) << ambos.toStdString();

    // Grouped by area: the south team has nobody.
    form.chkPopulacao->setChecked(false);
    // With the team and population filters off, area 1 holds teams 1, 3, 4, 5 and 6 and area 2
    // holds team 2, hence the totals 5 and 1 below. Team 2 has no members, and its area has no
    // micro-area to lend it an agent.
    form.rgQuebra->setCurrentIndex(Tfrm_relatorio_equipe::qbArea);
    const QString grupos = imprime(form);
    EXPECT_TRUE(grupos.contains(QStringLiteral("Área: | AREA SUL"))) << grupos.toStdString();
    EXPECT_TRUE(grupos.contains(QStringLiteral("Equipe não possue profissionais")));
    EXPECT_TRUE(grupos.contains(QStringLiteral("Total de Equipes: 5")));
    EXPECT_TRUE(grupos.contains(QStringLiteral("Total de Equipes: 1")));

    // The form still has its grouping set; the malformed area list alone stops the print, and the
    // helper then returns an empty string.
    lista(form.area, QStringLiteral("1;DROP"));
    EXPECT_TRUE(imprime(form).isEmpty());
}

TEST_F(RelatorioEquipeAreaTest, AreasWithTheirMicroAreasAndAnEmptySegmentGroup)
{
    Tfrm_relatorio_area form;
    const QString texto = imprime(form);
    EXPECT_TRUE(texto.contains(QStringLiteral("1 | AREA NORTE | URBANO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("MICRO QUATRO")));
    // This text stands for the details of AREA SUL, which has no row in area2. The area itself is
    // still printed and counted in the total of 2.
    EXPECT_TRUE(texto.contains(QStringLiteral("Área não possue microáreas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Área: 2")));
    form.chkQuebraSegmento->setChecked(true);
    const QString grupos = imprime(form);
    EXPECT_TRUE(grupos.contains(QStringLiteral("Segmento: | URBANO"))) << grupos.toStdString();
    // One area under URBANO and one in the group without a segment: an area with a null segment
    // must not drop out when the report is grouped.
    EXPECT_EQ(grupos.count(QStringLiteral("Total de Área: 1")), 2);
    // Once the list names segment 2, the null segment of AREA SUL matches nothing and the area is
    // left out.
    lista(form.segmento, QStringLiteral("2"));
    EXPECT_FALSE(imprime(form).contains(QStringLiteral("AREA SUL")));
}

TEST_F(RelatorioEquipeAreaTest, ProfessionalsPrintOncePerSpecialtyAndUnit)
{
    db.execute(QStringLiteral("insert into ups (cod, nfan) values (2, 'UBS SUL')"));
    db.execute(QStringLiteral("insert into atividadesp (cod, nome) values (5, 'ENFERMAGEM')"));
    // The same person and specialty in units 1 and 2: two rows of funcesp that differ only in the
    // unit.
    db.execute(QStringLiteral("insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (10, 5, 1, '223505', 'S')"));
    db.execute(QStringLiteral("insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (10, 5, 2, '223505', 'S')"));
    Tfrm_relatorio_funcionarios form;
    form.rgOrdem->setCurrentIndex(0);
    const QString ativos = imprime(form);
    EXPECT_TRUE(ativos.contains(QStringLiteral("Cadastro de Funcionários Simplificado - Ativos")));
    EXPECT_EQ(ativos.count(QStringLiteral("ANA")), 2) << ativos.toStdString();   // two units
    EXPECT_FALSE(ativos.contains(QStringLiteral("BETO")));                       // no activity
    // The total counts printed lines, not people: ANA alone makes 2.
    EXPECT_TRUE(ativos.contains(QStringLiteral("Total de Funcionários: 2")));
    // Without the restriction to active ones, staff with no row in funcesp appear too, with Não
    // Informada in place of the specialty. BETO is such a case, although his own record is marked
    // active.
    form.rgAtivo->setCurrentIndex(Tfrm_relatorio_funcionarios::atNenhum);
    const QString todos = imprime(form);
    EXPECT_TRUE(todos.contains(QStringLiteral("11 | BETO | Não Informada"))) << todos.toStdString();
    form.chkEspecialidade->setChecked(true);
    form.chkDetalhado->setChecked(true);
    const QString grupos = imprime(form);
    EXPECT_TRUE(grupos.contains(QStringLiteral("Especialidade: | ENFERMAGEM"))) << grupos.toStdString();
    // Two groups of two: ANA twice under ENFERMAGEM, for her two units, and BETO with CARLA in the
    // group without a specialty.
    EXPECT_EQ(grupos.count(QStringLiteral("Total de Funcionários: 2")), 2) << grupos.toStdString();
}

TEST_F(RelatorioEquipeAreaTest, ProfessionalsOfTwoSpecialtiesOfOneNameAreTwoGroups)
{
    db.execute(QStringLiteral("insert into atividadesp (cod, nome) values (5, 'ENFERMAGEM')"));
    db.execute(QStringLiteral("insert into atividadesp (cod, nome) values (6, 'ENFERMAGEM')"));
    // ANA and CARLA get specialty 5 and BETO specialty 6. By name of person BETO falls between the
    // two, so a report that did not sort by specialty code first would split the group of 5.
    for (const auto& [func, esp] : {std::pair{10, 5}, std::pair{11, 6}, std::pair{12, 5}})
        db.execute(QStringLiteral("insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (?, ?, 1, '223505', 'S')"),
                   {func, esp});
    Tfrm_relatorio_funcionarios form;
    form.rgOrdem->setCurrentIndex(0);
    form.chkEspecialidade->setChecked(true);
    const QString t = imprime(form);
    EXPECT_EQ(t.count(QStringLiteral("Especialidade: | ENFERMAGEM")), 2) << t.toStdString();
    // The footer here reads Funcionário in the singular, while the detailed layout of the previous
    // test reads Funcionários; the searches have to follow each wording.
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Funcionário: 2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Funcionário: 1"))) << t.toStdString();
    // speciality 5 (ANA, CARLA), then speciality 6 (BETO)
    EXPECT_LT(t.indexOf(QStringLiteral("CARLA")), t.indexOf(QStringLiteral("BETO"))) << t.toStdString();
}

// Two units (or areas) of one name: each its own group, by code.
TEST_F(RelatorioEquipeAreaTest, TeamsOfUnitsAndAreasOfOneNameBreakByTheirCodes)
{
    db.execute(QStringLiteral("insert into ups (cod, nfan) values (2, 'UBS CENTRO')"));
    // Moves teams 5 and 6 to the second unit, leaving 1 to 4 in the first: totals 4 and 2. The
    // areas keep their split of 5 and 1.
    db.execute(QStringLiteral("update equipe set unidade = 2 where cod >= 5"));
    db.execute(QStringLiteral("update area set descricao = 'AREA NORTE' where cod = 2"));
    // One case for each kind of break: the header both groups share and the totals that tell them
    // apart.
    struct Caso {
        int quebra;
        const char* cabecalho;
        QStringList totais;
    } casos[] = {
        {Tfrm_relatorio_equipe::qbUnidade, "Unidade: | UBS CENTRO", {QStringLiteral("Total de Equipes: 4"), QStringLiteral("Total de Equipes: 2")}},
        {Tfrm_relatorio_equipe::qbArea, "Área: | AREA NORTE", {QStringLiteral("Total de Equipes: 5"), QStringLiteral("Total de Equipes: 1")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        Tfrm_relatorio_equipe form;
        form.rgQuebra->setCurrentIndex(c.quebra);
        const QString t = imprime(form);
        EXPECT_EQ(t.count(QString::fromUtf8(c.cabecalho)), 2) << t.toStdString();
        // Exactly two totals. Groups formed by name would merge into one with a total of 6.
        EXPECT_EQ(t.count(QStringLiteral("Total de Equipes: ")), 2) << t.toStdString();
        for (const QString& total : c.totais) EXPECT_TRUE(t.contains(total)) << total.toStdString() << "\n" << t.toStdString();
    }
}

// Two segments of one name: each its own group, by code, with its own areas
// and count.
TEST_F(RelatorioEquipeAreaTest, AreasBreakSegmentsOfOneNameByTheirCodes)
{
    const qint64 segmento = db.selectValue(QStringLiteral("select cod from tab_tipo where upper(nome) = 'SEGMENTO'")).toLongLong();
    db.execute(QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
                              "values ((select coalesce(max(seq), 0) + 1 from tab_nome), 3, 'URBANO', ?, 'S', 1)"),
               {segmento});
    // Segment 3 gets AREA SUL, while segment 2 has AREA NORTE and, from the next insert, AREA
    // LESTE: one group of two and one of one.
    db.execute(QStringLiteral("update area set segmento = 3 where cod = 2"));
    db.execute(QStringLiteral("insert into area (cod, descricao, segmento) values (3, 'AREA LESTE', 2)"));
    Tfrm_relatorio_area form;
    form.chkQuebraSegmento->setChecked(true);
    // Tries both orders, because the order of areas must apply only inside a segment. By area code
    // alone the segments would run 2, 3, 2 and the first would be broken in two, giving three
    // headers.
    for (int ordem : {0, 1}) {
        form.rgOrdem->setCurrentIndex(ordem);
        const QString t = imprime(form);
        EXPECT_EQ(t.count(QStringLiteral("Segmento: | URBANO")), 2) << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("Total de Área: 2")), 1) << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("Total de Área: 1")), 1) << t.toStdString();
        // The south area alone under the second group.
        const qsizetype sul = t.indexOf(QStringLiteral("2 | AREA SUL"));
        // A missing area gives -1 and fails here too, since the headers lie at 0 or beyond.
        EXPECT_GT(sul, t.lastIndexOf(QStringLiteral("Segmento: | URBANO")));
        // The search starts at the area, so the total found is one printed after it, not the
        // footer of an earlier group.
        EXPECT_GT(t.indexOf(QStringLiteral("Total de Área: 1"), sul), sul);
    }
}
