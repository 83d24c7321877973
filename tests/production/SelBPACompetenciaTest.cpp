// Production by competence: the instrument, origin and list choices over the
// production procedure, the break sums and the synthetic summary.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "USel_BPACompetencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The whole number printed after the label (the first one), -1 when absent.
int numeroApos(const QString& texto, const QString& rotulo)
{
    // The label is escaped because it is searched as plain text, dots included. Blanks may follow
    // it, then the digits are taken up to the first other character.
    const auto m = QRegularExpression(QRegularExpression::escape(rotulo) + S("\\s*(\\d+)")).match(texto);
    // The expected sums are positive, so -1 for a missing label can never pass as one of them.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Fixture whose registered lines add up to 17: 2 from the attendance, 7 + 5 typed and 3 typed by
// date. By procedure that is CONSULTA 1, AFERICAO 10 and PALESTRA 6. The expected sums in the
// tests are parts of these figures, so a change to one quantity here moves many of them.
class SelBPACompetenciaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into ups (cod, nfan) values (3, 'UBS CENTRO')");
        x("insert into ups (cod, nfan) values (4, 'UBS NORTE')");
        // The medico column is what the physician choice relies on: 225125 counts as a physician
        // and 223505 does not.
        x("insert into cbo (codigo, descricao, medico) values ('225125', 'MEDICO CLINICO', 1)");
        x("insert into cbo (codigo, descricao, medico) values ('223505', 'ENFERMEIRO', 0)");
        // CONSULTA individualized only, AFERICAO consolidated only (age not
        // validated), PALESTRA both
        x("insert into procednovo (codigo, nome, tpfinanc, valida_idade) "
          "values ('0301010064', 'CONSULTA MEDICA', 'MAC - MEDIA E ALTA COMPLEXIDADE', 'S')");
        x("insert into procednovo (codigo, nome, tpfinanc, valida_idade) "
          "values ('0301100039', 'AFERICAO', 'AB - ATENCAO BASICA', 'N')");
        x("insert into procednovo (codigo, nome, tpfinanc, valida_idade) "
          "values ('0101010010', 'PALESTRA', 'AB - ATENCAO BASICA', 'S')");
        // Register '01' stands for consolidated and '02' for individualized. PALESTRA gets a row
        // for both, so its lines need a further rule to settle the instrument.
        x("insert into procedregistro (procednovo, registro) values ('0301010064', '02')");
        x("insert into procedregistro (procednovo, registro) values ('0301100039', '01')");
        x("insert into procedregistro (procednovo, registro) values ('0101010010', '01')");
        x("insert into procedregistro (procednovo, registro) values ('0101010010', '02')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (1, 'ANA', '2000-03-15')");
        // F: one attendance of unit 3 (age 26) with CONSULTA and PALESTRA, professional 40
        x("insert into atendnovo (cod, pac, data, comp, unid) values (10, 1, '2026-11-14', 202611, 3)");
        x("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (10, '0301010064', '225125', 40, 0)");
        x("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (10, '0101010010', '225125', 40, 0)");
        // P: typed lines; unit 9 is not registered and is left out
        x("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
          "values (4, '2026-11-03', 202611, '223505', 41, '0301100039', 30, 7, 0)");
        x("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
          "values (3, '2026-11-03', 202611, '225125', 40, '0101010010', 40, 5, 0)");
        // The quantity of 100 is far above the rest on purpose: if the unregistered unit slipped
        // in, the total would jump from 17 to 117.
        x("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
          "values (9, '2026-11-03', 202611, '225125', 40, '0301100039', 30, 100, 0)");
        // D: typed by date, without professional
        x("insert into bpadata (unid, datapro, cbomed, proced, idade, qtd, comp) "
          "values (4, '2026-11-20', '223505', '0301100039', 50, 3, '202611')");
        // professional 40 holds the physician's occupation in two units
        x("insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (40, 1, 3, '225125', 'S')");
        // With this second row, a plain join to funcesp would find professional 40 twice and count
        // the lines twice, giving 14 in place of 7 for the physician choice.
        x("insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (40, 2, 4, '225125', 'S')");
        // A dialog reported as unscripted makes the test fail with its text, so an unexpected
        // question is not passed over in silence.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    // Sets the parameter that decides where individualized lines of a procedure with both
    // registers are counted. The old row is deleted first, whatever the case of its name, so
    // repeated calls leave one row.
    void flag(const char* valor)
    {
        db.execute(S("delete from config_aux where upper(campo) = 'BPA_INDIV_P_CONSOL'"));
        // The next code is the highest plus one; coalesce makes it 1 when the table is empty.
        db.execute(S("insert into config_aux (cod, campo, tipo, flag) "
                     "values ((select coalesce(max(cod), 0) + 1 from config_aux), 'BPA_INDIV_P_CONSOL', 'F', ?)"),
                   {S(valor)});
    }
    static void competencia(TfrmSel_BPACompetencia& f) { f.edtCompetencia->setText(S("11/2026")); }
    // Presses the print button and returns the documents that would have been previewed, or an
    // empty vector if the window refused or found nothing.
    std::vector<std::shared_ptr<const TReportDocument>> imprime(TfrmSel_BPACompetencia& f)
    {
        // The recorder lives only for this call. The documents are held by shared pointers, so the
        // copies in the result outlast it.
        RecordingReportOutput saida;
        f.btnImprimeClick();
        return {saida.previewed.begin(), saida.previewed.end()};
    }
    // The procedure's own sums per break key over the registered units.
    std::map<QString, int> somasDoProcedimento(const QString& chave)
    {
        std::map<QString, int> somas;
        // The break key is a column name and cannot be a bound parameter, so it is joined into the
        // text; it comes from the fixed table of the test. The cast gives numeric and text keys
        // one map type. The unit filter is what keeps the 100 of unit 9 out.
        const auto linhas = db.select(S("select cast(") + chave + S(" as varchar(20)), sum(bp.qtd)"
                                            " from f_gera_proced_bpa(null, null, '202611') bp"
                                            " inner join procednovo pn on pn.codigo = bp.proced"
                                            " where bp.unid in (select cod from ups) group by 1"));
        for (const auto& l : linhas) somas[l[0].toString().trimmed()] = l[1].toInt();
        return somas;
    }
};

} // namespace

// Runs the synthetic report once for each choice and compares its printed sum with the figure
// worked out from the fixture.
TEST_F(SelBPACompetenciaTest, SummaryFollowsInstrumentOriginAndListChoices)
{
    // A case holds the parameter value, the choice made in the window, the expected sum and texts
    // that must be printed.
    struct Caso {
        const char* nome;
        const char* indivConsol;
        std::function<void(TfrmSel_BPACompetencia&)> escolha;
        int soma;  // 0: nothing to print
        QStringList presentes;
    };
    const auto origem = [](int i) { return [i](TfrmSel_BPACompetencia& f) { f.rbOrigem[i]->setChecked(true); }; };
    const auto registro = [](int i) { return [i](TfrmSel_BPACompetencia& f) { f.rbRegistro[i]->setChecked(true); }; };
    // Consolidated gives AFERICAO 10 + typed PALESTRA 5 = 15, and individualized the 2 of the
    // attendance. With the parameter at "S" the attendance's PALESTRA changes sides: 16 and 1.
    // Both instruments together give 17 either way. The origins split the same total into 2 + 12 +
    // 3. With the professional shown the sum is 14, as the 3 typed by date have none. A ticked
    // unit box without text filters nothing.
    const std::vector<Caso> casos = {
        {"ambos", "N", [](auto&) {}, 17,
         {S("Instrumento de Registro.: Ambos Registros"), S("Tipo de Financiamento.: TODOS"),
          S("0301010064 | CONSULTA MEDICA | 1"), S("Contagem de Procedimentos: 3")}},
        {"consolidado", "N", registro(1), 15, {S("Instrumento de Registro.: Consolidado")}},
        {"consolidado com individual de procedimento duplo", "S", registro(1), 16, {}},
        {"individualizado", "N", registro(2), 2, {S("Instrumento de Registro.: Individualizado")}},
        {"individualizado sem os duplos", "S", registro(2), 1, {}},
        {"ambos com o parametro", "S", [](auto&) {}, 17, {}},
        {"origem faa", "N", origem(1), 2, {}},
        {"origem profissional", "N", origem(2), 12, {}},
        {"origem por data", "N", origem(3), 3, {}},
        {"origem vigilancia", "N", origem(4), 0, {}},
        {"origem exame", "N", origem(5), 0, {}},
        {"origem faa grupo", "N", origem(6), 0, {}},
        {"origem e-sus", "N", origem(7), 0, {}},
        {"financiamento", "N",
         [](auto& f) { f.cboxFinanciamento->setCurrentText(S("MAC - MEDIA E ALTA COMPLEXIDADE")); }, 1,
         {S("Tipo de Financiamento.: MAC - MEDIA E ALTA COMPLEXIDADE")}},
        {"unidade marcada vazia", "N", [](auto& f) { f.chkUnidade->setChecked(true); }, 17, {}},
        {"faixa de unidade", "N",
         [](auto& f) {
             f.chkUnidade->setChecked(true);
             // A range with equal ends keeps unit 3 alone: 2 from the attendance and 5 typed make
             // 7.
             f.edtUnidade->setText(S("3-3"));
         },
         7, {}},
        {"cbo e procedimentos", "N",
         [](auto& f) {
             f.chkCBO->setChecked(true);
             // The two filters apply together. The CBO leaves 7, and the procedure list then drops
             // CONSULTA, leaving 6. AFERICAO is on the list but adds nothing, as its lines have
             // CBO 223505.
             f.edtCBO->setText(S("225125"));
             f.chkProcedimento->setChecked(true);
             f.edtProcedimento->setText(S("0101010010,0301100039"));
         },
         6, {}},
        {"codigo maior que a coluna", "N",
         [](auto& f) {
             f.chkProcedimento->setChecked(true);
             // The first ten digits are AFERICAO's code. Cutting the value to the column's length
             // would print 10; the expected result is no data and no database error.
             f.edtProcedimento->setText(S("03011000391234"));
         },
         0, {}},
        {"servidor", "N",
         [](auto& f) {
             f.chkServidor->setChecked(true);
             // Professional 41 has only the typed line of 7.
             f.edtServidor->setText(S("41"));
         },
         7, {}},
        {"medico uma vez por linha", "N", [](auto& f) { f.chkMedico->setChecked(true); }, 7, {}},
        {"com servidor", "N", [](auto& f) { f.chkComServidor->setChecked(true); }, 14, {}},
        {"idade", "N",
         [](auto& f) {
             f.chkIdade->setChecked(true);
             // Both ends are included. Only the typed AFERICAO has age 30; the other lines have
             // ages 26, 40 and 50.
             f.edtIdadeIni->setText(S("30"));
             f.edtIdadeFin->setText(S("30"));
         },
         7, {}},
        {"maior quantidade primeiro", "N", [](auto& f) { f.rbOrdem[2]->setChecked(true); }, 17,
         {S("0301100039 | AFERICAO | 10\n0101010010 | PALESTRA | 6\n0301010064 | CONSULTA MEDICA | 1")}},
        {"por nome", "N", [](auto&) {}, 17,
         {S("AFERICAO | 10\n0301010064 | CONSULTA MEDICA | 1\n0101010010 | PALESTRA | 6")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        flag(c.indivConsol);
        // A new window per case, so a filter ticked in one case does not carry over to the next.
        TfrmSel_BPACompetencia f;
        f.show();
        competencia(f);
        // Option 2 is the summary alone. The case's choice follows, so it acts on a window that
        // already has its competence and layout.
        f.rbRelatorio[2]->setChecked(true);
        c.escolha(f);
        dialogs->clear();
        const auto docs = imprime(f);
        // A sum of 0 means that no document may be produced, only the message; an empty report
        // would fail here.
        if (!c.soma) {
            EXPECT_TRUE(docs.empty());
            EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
            continue;
        }
        ASSERT_EQ(docs.size(), 1u) << dialogs->lastText().toStdString();
        const QString texto = docs[0]->text();
        EXPECT_TRUE(texto.contains(S("Relatório Sintético de Procedimentos para competência.: 11/2026"))) << texto.toStdString();
        EXPECT_EQ(numeroApos(texto, S("Soma dos procedimentos: ")), c.soma) << texto.toStdString();
        for (const QString& p : c.presentes) EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    }
    // Printing also records its commands in comandosql; at least one row must stand under this
    // form name after the cases above.
    EXPECT_GT(db.selectValue(S("select count(*) from comandosql where form = 'BPA por Competência'")).toInt(), 0);
}

// Takes the expected sums from the production procedure and not from constants, one set for each
// kind of break.
TEST_F(SelBPACompetenciaTest, AnalyticBreakSumsAgreeWithTheProductionProcedure)
{
    struct Caso { int quebra; const char* rotulo; const char* chave; };
    // The sums to be met are 7 and 10 by unit, 7 and 10 by CBO, 1, 10 and 6 by procedure, and 2,
    // 7, 5 and 3 for ages 26, 30, 40 and 50. Each set adds up to 17.
    const Caso casos[] = {
        {0, "Nome da Unidade: ", "bp.unid"},
        {1, "CBO: ", "bp.cbo"},
        {2, "Procedimento: ", "bp.proced"},
        {3, "Idade: ", "bp.idade"},
    };
    flag("N");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        TfrmSel_BPACompetencia f;
        f.show();
        competencia(f);
        f.rbRelatorio[1]->setChecked(true);
        f.rbQuebra[c.quebra]->setChecked(true);
        const auto docs = imprime(f);
        ASSERT_EQ(docs.size(), 1u) << dialogs->lastText().toStdString();
        const QString texto = docs[0]->text();
        EXPECT_TRUE(texto.contains(S("Relatório Analítico de Procedimentos para competência.: 11/2026")));
        EXPECT_TRUE(texto.contains(S("Instrumento de Registro.: Ambos Registros")));
        // every break, in order, with the procedure's sum of its key
        const std::map<QString, int> esperado = somasDoProcedimento(S(c.chave));
        std::map<QString, int> impresso;
        // Captures the first word after the label as the key, then skips as few lines as it can to
        // the next sum. The lazy skip matters: a greedy one would pair the first key with the last
        // sum of the report.
        const QRegularExpression quebra(QRegularExpression::escape(S(c.rotulo))
                                        + S("(\\S+)[^\\n]*\\n(?:.*\\n)*?.*Soma dos procedimentos: (\\d+)"));
        for (auto it = quebra.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            // A key printed under two breaks would overwrite its first sum and so differ from the
            // expected map.
            impresso[m.captured(1)] = m.captured(2).toInt();
        }
        EXPECT_EQ(impresso, esperado) << texto.toStdString();
        int total = 0;
        for (const auto& [chave, soma] : esperado) total += soma;
        EXPECT_EQ(numeroApos(texto, S("Somatório geral dos procedimentos: ")), total) << texto.toStdString();
        // Ties the comparison to the fixture, so that two results that agree but are both empty or
        // wrong do not pass.
        EXPECT_EQ(total, 17);
    }
    {
        TfrmSel_BPACompetencia f;
        f.show();
        competencia(f);
        f.rbRelatorio[1]->setChecked(true);
        // With no document, at(0) throws and fails the test in place of reading past the end of
        // the vector.
        const QString texto = imprime(f).at(0)->text();
        // These counters count printed rows, not quantities. Unit 3 has three: CONSULTA at 26 and
        // PALESTRA at 26 and 40. Unit 4 has AFERICAO at 30 and 50, which makes 5.
        for (const char* parte : {"Nome da Unidade: 3 - UBS CENTRO", "Nome da Unidade: 4 - UBS NORTE",
                                  "Procedimentos listados: 3", "Total de Procedimentos listados: 5",
                                  "Revisão Tecnico Administrativo", "Órgão Gestor Local", "Órgão Gestor Estadual",
                                  "Tipo de Financiamento.: TODOS"})
            EXPECT_TRUE(texto.contains(S(parte))) << parte << "\n" << texto.toStdString();
    }

    // Grouped by the procedure's age validation, AFERICAO (ages 30 and 50)
    // falls under age 0 while the age filter still tests the real age;
    // "Relatório + Resumo" prints both layouts, read here from the PDF.
    struct Agrupa { bool filtro; int somaIdade0; };
    // Without the filter the lines of 7 and 3 meet at age 0 and give 10. The filter from 41 to 60
    // leaves the line of age 50, hence 3. If it tested the grouped age, 0 would lie outside the
    // range and nothing would be printed.
    for (const Agrupa a : {Agrupa{false, 10}, Agrupa{true, 3}}) {
        SCOPED_TRACE(a.filtro);
        TfrmSel_BPACompetencia f;
        f.show();
        competencia(f);
        f.chkAgrupaIdade->setChecked(true);
        f.rbQuebra[3]->setChecked(true);
        if (a.filtro) {
            f.chkIdade->setChecked(true);
            f.edtIdadeIni->setText(S("41"));
            f.edtIdadeFin->setText(S("60"));
        }
        const auto docs = imprime(f);
        // No report type is chosen, so the default applies: the analytic document comes first and
        // the summary second.
        ASSERT_EQ(docs.size(), 2u);
        // Takes the text between the heading of age 0 and its sum line, so a name printed under
        // another age cannot satisfy the check.
        const QString idade0 = docs[0]->text().section(S("Idade: 0"), 1).section(S("Soma dos"), 0, 0);
        EXPECT_TRUE(idade0.contains(S("AFERICAO"))) << docs[0]->text().toStdString();
        // The search starts after the heading of age 0, because numeroApos returns the first sum
        // it meets.
        EXPECT_EQ(numeroApos(docs[0]->text().section(S("Idade: 0"), 1), S("Soma dos procedimentos: ")), a.somaIdade0);
        EXPECT_TRUE(docs[1]->text().contains(S("Relatório Sintético")));
        if (a.filtro) continue;
        // The folder is removed with the PDF when this round of the loop ends.
        QTemporaryDir dir;
        const QString pdf = dir.path() + S("/analitico.pdf");
        QString erro;
        ASSERT_TRUE(TReportExport::Pdf(*docs[0], pdf, &erro)) << erro.toStdString();
        QProcess p;
        // Needs the pdftotext program on the machine. With -layout the cells of a row stay on one
        // line, and the final hyphen sends the text to standard output.
        p.start(S("pdftotext"), {S("-layout"), pdf, S("-")});
        // Also false if the program could not be started, so a machine without it fails here and
        // not at a misleading text comparison.
        ASSERT_TRUE(p.waitForFinished(30000));
        // Runs of blanks shrink to one, which frees the texts below from the width of the column
        // gaps.
        const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        // In the row "0301100039 AFERICAO 223505 0 10" the two ages have become one line at age 0
        // with 7 + 3.
        for (const char* parte : {"Relatório Analítico de Procedimentos para competência.: 11/2026",
                                  "Procedimento CBO Idade Quant", "Idade: 0", "0301100039 AFERICAO 223505 0 10",
                                  "Soma dos procedimentos: 10", "Somatório geral dos procedimentos: 17"})
            EXPECT_TRUE(texto.contains(S(parte))) << parte << "\n" << texto.toStdString();
    }
}

// A refusal must both show its exact message and produce no document.
TEST_F(SelBPACompetenciaTest, RefusesBadPeriodAndPastedListsWithoutPrinting)
{
    // Builds a choice that switches to the date mode and fills both ends. The pointers are
    // captured as they are, which holds because the callers pass string literals.
    const auto porData = [](const char* ini, const char* fim) {
        return [ini, fim](TfrmSel_BPACompetencia& f) {
            f.rbData->setChecked(true);
            f.edtDataIni->setText(S(ini));
            f.edtDataFin->setText(S(fim));
        };
    };
    struct Caso { const char* nome; std::function<void(TfrmSel_BPACompetencia&)> escolha; const char* mensagem; };
    // The dates are checked for presence, then for validity, then for order. 31/02/2026 has the
    // right shape but is no day of the calendar, so it is refused by validity.
    const std::vector<Caso> casos = {
        {"competencia", [](auto& f) { f.edtCompetencia->setText(S("13/2026")); }, "Competência inválida"},
        // the competence still shown in the date mode does not stand in for the dates
        {"datas vazias", porData("", ""), "Ambas Datas devem ser preenchidas"},
        {"data final vazia", porData("01/11/2026", ""), "Ambas Datas devem ser preenchidas"},
        {"data invalida", porData("31/02/2026", "30/11/2026"), "Data Inicial inválida"},
        {"datas invertidas", porData("30/11/2026", "01/11/2026"),
         "Data Inicial 30/11/2026 deve ser Menor que a Data Final 01/11/2026"},
        {"servidor com letras",
         [](auto& f) {
             competencia(f);
             f.chkServidor->setChecked(true);
             // Set as text the way a paste would bring it; the whole value is quoted back in the
             // message since it has no comma to split it.
             f.edtServidor->setText(S("40' OR 1=1"));
         },
         "O valor [40' OR 1=1] do campo \"Servidor\" não é um número válido."},
        {"unidade colada",
         [](auto& f) {
             competencia(f);
             f.chkUnidade->setChecked(true);
             // The list is split before the check, so the message quotes only the faulty item 4-x
             // and not the valid 3.
             f.edtUnidade->setText(S("3,4-x"));
         },
         "O valor [4-x] do campo \"Unidade\" não é um número válido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmSel_BPACompetencia f;
        f.show();
        c.escolha(f);
        dialogs->clear();
        EXPECT_TRUE(imprime(f).empty());
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
    }
    // Dates that pass the period check
    TfrmSel_BPACompetencia f;
    f.show();
    // No competence is filled in here: the dates alone choose the lines. The fixture's days, 3, 14
    // and 20 November, lie within the range, so the sum is again 17 and only the title changes.
    porData("01/11/2026", "30/11/2026")(f);
    f.rbRelatorio[2]->setChecked(true);
    const auto docs = imprime(f);
    ASSERT_EQ(docs.size(), 1u) << dialogs->lastText().toStdString();
    const QString texto = docs[0]->text();
    EXPECT_TRUE(texto.contains(S("Relatório Sintético de Procedimentos - 01/11/2026 a 30/11/2026"))) << texto.toStdString();
    EXPECT_EQ(numeroApos(texto, S("Soma dos procedimentos: ")), 17) << texto.toStdString();
}

// Covers what the window does to its own fields, without printing.
TEST_F(SelBPACompetenciaTest, PeriodControlsFollowTheChosenType)
{
    TfrmSel_BPACompetencia f;
    f.show();
    EXPECT_EQ(f.cboxFinanciamento->itemText(0), S("TODOS"));
    EXPECT_EQ(f.cboxFinanciamento->itemText(1), S("AB - ATENCAO BASICA"));
    EXPECT_TRUE(f.edtCompetencia->isEnabled());
    EXPECT_FALSE(f.edtDataIni->isEnabled());
    f.rbData->setChecked(true);
    // The two ways of giving a period exclude each other: choosing dates disables the competence.
    EXPECT_FALSE(f.edtCompetencia->isEnabled());
    EXPECT_TRUE(f.edtDataIni->isEnabled());
    // leaving the dates: weekdays, and the competence is cleared
    f.edtDataIni->setText(S("02/11/2026"));
    // Called directly, because setText alone does not make the field lose the focus.
    f.edtDataIniExit();
    // 2 November 2026 is a Monday.
    EXPECT_EQ(f.edtDiaIni->text(), S("SEG"));
    // The slash is removed before the test for emptiness, since the field may keep it as part of
    // its mask.
    EXPECT_TRUE(QString(f.edtCompetencia->text()).remove(QLatin1Char('/')).trimmed().isEmpty());
    f.edtDataIni->clear();
    f.edtDataIniExit();
    // An emptied date must clear the weekday as well, or the SEG of the earlier date would stay
    // beside a blank field.
    EXPECT_TRUE(f.edtDiaIni->text().isEmpty());
    f.rbRelatorio[2]->setChecked(true);
    // The same three buttons serve different orders, and their captions follow the report type.
    // The third is quantity descending in the summary and age in the other layout, so its index
    // means nothing without the type.
    EXPECT_EQ(f.rbOrdem[0]->text(), S("Nome Proc"));
    EXPECT_EQ(f.rbOrdem[2]->text(), S("Qtd.Desc"));
    f.rbRelatorio[0]->setChecked(true);
    // Going back to the first type must restore its captions, so the change works in both
    // directions.
    EXPECT_EQ(f.rbOrdem[0]->text(), S("Cód.CBO"));
    EXPECT_EQ(f.rbOrdem[2]->text(), S("Idade"));
}
