// Family reports: filters, household words, break groups, synthetic list.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "U_rel_familia.h"
#include "U_relatorio_familia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <QRegularExpression>

// Two prints of one report may fall on two seconds of the clock a footer
// shows: the clock readings are left out when they are compared.
static QString semRelogio(QString texto)
{
    // Takes hh:mm with or without seconds, so 14:05 and 14:05:37 both go. Dates stay in the
    // comparison. Being static, the pattern is compiled once.
    static const QRegularExpression relogio(QStringLiteral("\\b\\d{2}:\\d{2}(:\\d{2})?\\b"));
    return texto.replace(relogio, QString());
}


namespace {

// Fixture of ten families, of which only 5 to 8 have a household and only 6 has members. The form
// is a member, so filters and options set for one print still hold for the next print of the same
// test.
class RelatorioFamiliaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The type's code is read from the database by name, because the segment inserted next has
        // to refer to it.
        const qint64 segmento =
            db.selectValue(QStringLiteral("select cod from tab_tipo where upper(nome) = 'SEGMENTO'")).toLongLong();
        db.execute(QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
                                  "values ((select coalesce(max(seq), 0) + 1 from tab_nome), 2, 'URBANO', ?, 'S', 1)"),
                   {segmento});
        // Area 1 has micro-area 3 and segment 2; area 2 has micro-area 4 and no segment. A
        // household names only its micro-area, so its area and segment are reached through area2.
        const QStringList sql = {
            "insert into area (cod, descricao, segmento) values (1, 'AREA NORTE', 2)",
            "insert into area (cod, descricao) values (2, 'AREA SUL')",
            "insert into microarea (cod, descricao) values (3, 'MICRO TRES')",
            "insert into microarea (cod, descricao) values (4, 'MICRO QUATRO')",
            "insert into area2 (codarea, codmicro) values (1, 3)",
            "insert into area2 (codarea, codmicro) values (2, 4)",
            "insert into ruas (codi_ruas, nome_ruas) values (9, 'RUA NOVE')",
            "insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, nasc_pacientes) "
            "values (1, 'JOAO', 'M', '1980-01-01')",
            "insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes) values (2, 'MARIA', 'F')",
        };
        for (const QString& s : sql) db.execute(s);
        // The number is padded to two digits so that no name is contained in another: unpadded, a
        // search for FAM 1 would also be met by FAM 10. Only family 6 gets a vehicle.
        for (int f = 1; f <= 10; ++f) {
            db.execute(QStringLiteral("insert into familia (cod, descricao, veiculo) values (?, ?, ?)"),
                       {f, QStringLiteral("FAM %1").arg(f, 2, 10, QLatin1Char('0')), f == 6 ? 1 : 0});
            // Families 1 to 4 and 9 and 10 stop here, without a household; reports must still list
            // them.
            if (f < 5 || f > 8) continue;
            // Families 5 and 6 in the north area, 7 and 8 in the south.
            db.execute(QStringLiteral("insert into domicilio (cod, dt_cadastro, cod_rua, numero, cod_microarea, valor_aluguel) "
                                      "values (?, '2020-01-01', 9, ?, ?, ?)"),
                       {f, QString::number(f * 10), f < 7 ? 3 : 4, f == 5 ? QVariant(350.5) : QVariant()});
            // Household, link and family share one number, so family 7 lives in household 7.
            db.execute(QStringLiteral("insert into domicilio_familia (cod_domicilio_familia, cod_domicilio, cod_familia) "
                                      "values (?, ?, ?)"),
                       {f, f, f});
            db.execute(QStringLiteral("insert into domicilio_cond_moradia (cod_domicilio_cond_moradia, cod_domicilio, cod_situacao_moradia_terra, "
                                      "cod_mat_parede_ext, cod_tp_abastec_agua, possui_energia_eletrica, cod_tp_escoam_sanit, "
                                      "cod_dest_lixo) values (?, ?, 77, 109, 117, 'REDE_PUBLICA', 123, 93)"),
                       {f, f});
        }
        // JOAO is marked as responsible for family 6 and MARIA, in the next row, is not. The other
        // families have nobody.
        db.execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa, respons) values (6, 1, 'S')"));
        db.execute(QStringLiteral("insert into familia2 (codfamilia, codpessoa) values (6, 2)"));
        form = std::make_unique<Tfrm_relatorio_familia>();
    }
    void TearDown() override
    {
        // Destroyed before the base teardown; the member's own destructor would run only after it.
        form.reset();
        ShellTest::TearDown();
    }
    // Ticks the filter and replaces its list; the tick lasts until a test removes it.
    static void lista(RelCadastro::TFiltroLista& f, const QString& texto)
    {
        f.check->setChecked(true);
        f.edit->setText(texto);
    }
    // Prints the form as it stands and returns the text. A new recorder for each call keeps
    // earlier prints out of the result, and an empty string means that the form previewed nothing.
    QString imprime()
    {
        RecordingReportOutput saida;
        form->bt_okClick();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
    std::unique_ptr<Tfrm_relatorio_familia> form;
};

} // namespace

TEST_F(RelatorioFamiliaTest, FamilyRangePrintsThoseFamiliesWithHouseholdWordsAndMembers)
{
    lista(form->familia, QStringLiteral("5-8"));
    form->rgOrdem->setCurrentIndex(Tfrm_relatorio_familia::orCodigo);
    const QString texto = imprime();
    ASSERT_FALSE(texto.isEmpty());
    // Both sides are compared for all ten families, so one too many fails as well as one missing.
    for (int f = 1; f <= 10; ++f)
        EXPECT_EQ(texto.contains(QStringLiteral("FAM %1").arg(f, 2, 10, QLatin1Char('0'))), f >= 5 && f <= 8) << f;
    // The words stand for codes stored in the household, and 350,50 is the rent of 350.5 of family
    // 5 with a decimal comma; the other three rents are null. The search respects case, so Possui
    // is not met by Não possui. Families 5, 7 and 8 supply the line about having no people.
    for (const char* t : {"Cadastro de Família", "Alugado", "Alvenaria com Revestimento", "Rede Encanada", "Rede Pública",
                          "Fossa Séptica", "Coletado", "350,50", "0,00", "URBANO", "AREA NORTE", "MICRO QUATRO", "RUA NOVE",
                          "Possui", "Não possui", "JOAO", "MASCULINO", "MARIA", "FEMININO", "Família não possui pessoas",
                          "Total de Famílias: 4"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(RelatorioFamiliaTest, BreakByAreaCountsEachGroupAndFiltersBySegment)
{
    form->rgQuebra->setCurrentIndex(Tfrm_relatorio_familia::qbArea);
    form->chkSimplificado->setChecked(true);
    const QString todas = imprime();
    EXPECT_TRUE(todas.contains(QStringLiteral("Cadastro de Família Simplificado Classificado por Grupo")));
    EXPECT_TRUE(todas.contains(QStringLiteral("Área: | AREA NORTE"))) << todas.toStdString();
    // North has families 5 and 6, south 7 and 8: the same total has to appear twice.
    EXPECT_EQ(todas.count(QStringLiteral("Total de Famílias: 2")), 2) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("Total de Famílias: 6")));   // families without a household
    // Segment 2 leads only to area 1. Family 7 falls out because its area has no segment, family 1
    // because it has no household to lead to one.
    lista(form->segmento, QStringLiteral("2"));
    const QString norte = imprime();
    EXPECT_TRUE(norte.contains(QStringLiteral("FAM 05")));
    EXPECT_FALSE(norte.contains(QStringLiteral("FAM 07")));
    EXPECT_FALSE(norte.contains(QStringLiteral("FAM 01")));
}

TEST_F(RelatorioFamiliaTest, SyntheticListsEveryFamilyWithItsMemberCount)
{
    // The synthetic list takes no notice of this filter: family 1 and the total of 10 are expected
    // below, though the range asks for 5 to 8.
    lista(form->familia, QStringLiteral("5-8"));
    form->chkSintetico->setChecked(true);
    form->rgOrdem->setCurrentIndex(Tfrm_relatorio_familia::orCodigo);
    const QString texto = imprime();
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de Famílias")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1 - FAM 01 | 0")));
    // Two members, JOAO and MARIA, and the micro-area of household 6. Family 1, without members or
    // household, is listed with 0 above.
    EXPECT_TRUE(texto.contains(QStringLiteral("6 - FAM 06 | 2 | MICRO TRES"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("10 Famílias listadas")));
}

TEST_F(RelatorioFamiliaTest, AnythingButCodesAndRangesIsRefused)
{
    // The message has to quote the refused text, and nothing may be previewed.
    lista(form->familia, QStringLiteral("1;DROP"));
    EXPECT_TRUE(imprime().isEmpty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("1;DROP"))) << dialogs->lastText().toStdString();
    // The patient list keeps only its whole numbers: a range counts for nothing.
    form->familia.check->setChecked(false);
    // The family filter is off by now, or its bad list would still stop the print. 5-8 holds no
    // whole number on its own, so the patient filter ends up without codes and restricts nothing:
    // ten families.
    lista(form->paciente, QStringLiteral("5-8"));
    form->rgOrdem->setCurrentIndex(Tfrm_relatorio_familia::orCodigo);
    EXPECT_TRUE(imprime().contains(QStringLiteral("Total de Famílias: 10")));
    // Of this list only the 2 is kept. Patient 2 is MARIA, who belongs to family 6, so one family
    // remains.
    lista(form->paciente, QStringLiteral("2,5-8"));
    const QString texto = imprime();
    EXPECT_TRUE(texto.contains(QStringLiteral("FAM 06")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Famílias: 1")));
}

// The report reads its families straight from the select while it lays the
// pages out: over more families than are read at once, with and without a
// break, full, simplified and synthetic, its text is the one the same layout
// gives over a dataset holding every family.
TEST_F(RelatorioFamiliaTest, ALongReportReadsAsTheSameLayoutOverADataSet)
{
    // One block on the server adds families 100 to 799, 700 in all. Multiples of 5 get no
    // household and multiples of 4 no member, so rows with gaps are spread over the whole run. Odd
    // numbers go to micro-area 4 and even ones to 3. Patients take ten times the family's number,
    // well clear of patients 1 and 2.
    db.execute(QStringLiteral(
        "execute block as declare i integer = 100; begin while (i < 800) do begin "
        "insert into familia (cod, descricao, veiculo, siab) values (:i, 'FAMILIA ' || :i, mod(:i, 2), 'S' || :i); "
        "if (mod(:i, 5) <> 0) then begin "
        "  insert into domicilio (cod, dt_cadastro, cod_rua, numero, cod_microarea, valor_aluguel) "
        "    values (:i, '2020-01-01', 9, :i, 3 + mod(:i, 2), iif(mod(:i, 3) = 0, 120, null)); "
        "  insert into domicilio_familia (cod_domicilio_familia, cod_domicilio, cod_familia) values (:i, :i, :i); "
        "end "
        "if (mod(:i, 4) <> 0) then begin "
        "  insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, nasc_pacientes) "
        "    values (10 * :i, 'PESSOA ' || :i, iif(mod(:i, 2) = 0, 'M', 'F'), dateadd(:i day to date '1970-01-01')); "
        "  insert into familia2 (codfamilia, codpessoa, respons) values (:i, 10 * :i, 'S'); "
        "end "
        "i = i + 1; end end"));
    // Pairs the options set on the form with the layout and the select that should give the same
    // report. Both are functions: each case needs a fresh report object, and the select must be
    // built only after the form has that case's options.
    struct Caso {
        const char* nome;
        int quebra;
        bool simplificado, sintetico;
        std::function<std::unique_ptr<TfrmCustomRel>()> layout;
        std::function<QString()> sql;
    };
    const Caso casos[] = {
        {"full", Tfrm_relatorio_familia::qbSem, false, false, [] { return std::make_unique<Tfrm_rel_familia>(); },
         [this] { return form->SqlSemQuebra(); }},
        {"simplified", Tfrm_relatorio_familia::qbSem, true, false, [] { return std::make_unique<Tfrm_rel_familia2>(); },
         [this] { return form->SqlSemQuebra(); }},
        {"by area", Tfrm_relatorio_familia::qbArea, false, false,
         [] {
             // Here the test builds the grouped layout itself, so it also has to name the break
             // field and its caption before the report is run.
             auto r = std::make_unique<Tfrm_rel_familia_group>();
             r->DefineQuebra(QStringLiteral("area"), QStringLiteral("Área:"));
             return std::unique_ptr<TfrmCustomRel>(std::move(r));
         },
         [this] { return form->SqlComQuebra(); }},
        {"synthetic", Tfrm_relatorio_familia::qbSem, false, true, [] { return std::make_unique<TfrmRel_FamiliaSintetico>(); },
         [this] { return form->SqlSintetico(); }},
    };
    form->rgOrdem->setCurrentIndex(Tfrm_relatorio_familia::orCodigo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The three options are set anew for each case, since the form is shared and would keep
        // those of the case before.
        form->rgQuebra->setCurrentIndex(c.quebra);
        form->chkSimplificado->setChecked(c.simplificado);
        form->chkSintetico->setChecked(c.sintetico);
        // First text: the form's own print. The second comes from the same select opened in the
        // layout's dataset and previewed directly.
        const QString texto = imprime();
        ASSERT_FALSE(texto.isEmpty());
        auto rel = c.layout();
        rel->cdsPrincipal->CommandText = c.sql();
        rel->cdsPrincipal->Open();
        // The 10 families of the fixture plus the 700 of the block. A smaller count would mean
        // that the reference text was itself incomplete.
        ASSERT_EQ(rel->cdsPrincipal->RecordCount(), 710);
        RecordingReportOutput saida;
        TFuncaoConfig::VisualizaRelatorio(*rel);
        ASSERT_EQ(saida.previewed.size(), 1u);
        // Compared inside EXPECT_TRUE, so a failure does not dump two reports of 710 families into
        // the log.
        EXPECT_TRUE(semRelogio(texto) == semRelogio(saida.previewed.back()->text()));
        // The last family in code order: two texts cut short at the same place would be equal, but
        // would lack this one.
        EXPECT_TRUE(texto.contains(QStringLiteral("FAMILIA 799")));
    }
}

// Streets, neighbourhoods, areas, micro-areas, segments, religions and agents
// of one name: families 5 and 6 under one, 7 and 8 under the other; each its
// own group, by code, with its own count, in either layout.
TEST_F(RelatorioFamiliaTest, BreaksOfOneNameGroupByTheirCodes)
{
    // Gives the code of a type from its name in capitals; SEGMENTO and RELIGIAO are looked up with
    // it.
    const auto tipo = [&](const char* nome) {
        return db.selectValue(QStringLiteral("select cod from tab_tipo where upper(nome) = ?"), {QString::fromLatin1(nome)}).toLongLong();
    };
    // One insert for three names: the parameters are the code, the name and the type. seq is
    // worked out from the table at each run, so the rows do not collide.
    const QString insNome = QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
                                           "values ((select coalesce(max(seq), 0) + 1 from tab_nome), ?, ?, ?, 'S', 1)");
    // Segment 3 repeats the name of segment 2, and religions 4 and 5 share theirs.
    db.execute(insNome, {3, QStringLiteral("URBANO"), tipo("SEGMENTO")});
    db.execute(insNome, {4, QStringLiteral("CATOLICA"), tipo("RELIGIAO")});
    db.execute(insNome, {5, QStringLiteral("CATOLICA"), tipo("RELIGIAO")});
    // Makes a pair of equal names for each break and gives the lower code to families 5 and 6 and
    // the higher to 7 and 8. For streets these are 9 and 10, for agents 12 and 15. Area 2 takes
    // the name of area 1 and moves to segment 3.
    for (const char* s : {"insert into ruas (codi_ruas, nome_ruas) values (10, 'RUA NOVE')",
                          "insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')",
                          "insert into bairros (codi_bairros, nome_bairros) values (2, 'CENTRO')",
                          "insert into funcionarios (cod, nome, ativo) values (12, 'MARIA DA SILVA', 'S')",
                          "insert into funcionarios (cod, nome, ativo) values (15, 'MARIA DA SILVA', 'S')",
                          "update area set descricao = 'AREA NORTE', segmento = 3 where cod = 2",
                          "update microarea set descricao = 'MICRO TRES', agente = 12 where cod = 3",
                          "update microarea set descricao = 'MICRO TRES', agente = 15 where cod = 4",
                          "update domicilio set cod_rua = 10, cod_bairro = 2 where cod in (7, 8)",
                          "update domicilio set cod_bairro = 1 where cod in (5, 6)",
                          "update familia set religiao = iif(cod < 7, 4, 5) where cod between 5 and 8"})
        db.execute(QString::fromLatin1(s));
    // Leaves out the six other families, which have no household and would form a group of their
    // own in breaks that depend on one.
    lista(form->familia, QStringLiteral("5-8"));
    const struct {
        int quebra;
        const char* cabecalho;
    } casos[] = {{Tfrm_relatorio_familia::qbLogradouro, "Logradouro: | RUA NOVE"}, {Tfrm_relatorio_familia::qbBairro, "Bairro: | CENTRO"},
                 {Tfrm_relatorio_familia::qbArea, "Área: | AREA NORTE"},         {Tfrm_relatorio_familia::qbMicroArea, "Microárea: | MICRO TRES"},
                 {Tfrm_relatorio_familia::qbSegmento, "Segmento: | URBANO"},      {Tfrm_relatorio_familia::qbReligiao, "Religião: | CATOLICA"},
                 {Tfrm_relatorio_familia::qbAgente, "Agente: | MARIA DA SILVA"}};
    // Seven breaks in two layouts, 14 prints with the same form and the same family filter.
    for (const bool simplificado : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << c.quebra << (simplificado ? " simplified" : " full"));
            form->rgQuebra->setCurrentIndex(c.quebra);
            form->chkSimplificado->setChecked(simplificado);
            const QString t = imprime();
            // The group headers: the lines of the caption and the name alone.
            const QStringList linhas = t.split(QLatin1Char('\n'));
            // Whole lines are compared, because a street or area name may also stand inside the
            // lines of a family, where a plain count would take it for a header.
            QList<qsizetype> cabecalhos;
            for (qsizetype i = 0; i < linhas.size(); ++i)
                if (linhas[i] == QString::fromUtf8(c.cabecalho)) cabecalhos << i;
            // Has to stop the test on failure: the second position is used as an index below.
            ASSERT_EQ(cabecalhos.size(), 2) << t.toStdString();
            // Two totals of 2; grouped by name there would be one group with 4.
            EXPECT_EQ(t.count(QStringLiteral("Total de Famílias: 2")), 2) << t.toStdString();
            // The second group holds families 7 and 8 only.
            const QString segundo = linhas.mid(cabecalhos[1]).join(QLatin1Char('\n'));
            // The higher code comes second, so the text from the second header to the end must
            // hold families 7 and 8, and the next check keeps 5 and 6 out of it.
            EXPECT_TRUE(segundo.contains(QStringLiteral("FAM 07")) && segundo.contains(QStringLiteral("FAM 08"))) << t.toStdString();
            EXPECT_FALSE(segundo.contains(QStringLiteral("FAM 05")) || segundo.contains(QStringLiteral("FAM 06"))) << t.toStdString();
        }
}
