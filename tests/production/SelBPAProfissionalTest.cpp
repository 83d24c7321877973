// "Relatório BPA por Profissional": the analytic, summary and synthetic
// layouts over the production procedure, the zebra lines, the active
// professionals rule, the refusals and the chart per professional.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UGrafico.h"
#include "USel_BPAProfissional.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QLineEdit>

#include <functional>
#include <map>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class SelBPAProfissionalTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into ups (cod, nfan) values (1, 'POSTO CENTRAL')");
        x("insert into ups (cod, nfan) values (2, 'POSTO SUL')");
        x("insert into funcionarios (cod, nome, ativo) values (40, 'ANA', 'S')");
        // inactive during the competence, and before it
        x("insert into funcionarios (cod, nome, ativo, data) values (41, 'BRUNO', 'N', '2026-11-15')");
        x("insert into funcionarios (cod, nome, ativo, data) values (42, 'CARLA', 'N', '2026-10-20')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (1, 'PACIENTE', '1996-01-01')");
        x("insert into procednovo (codigo, nome) values ('0301010064', 'CONSULTA MEDICA')");
        x("insert into procednovo (codigo, nome) values ('0301100039', 'AFERICAO DE PRESSAO')");
        x("insert into procednovo (codigo, nome) values ('0000000009', 'SEM REGISTRO')");
        x("insert into procedregistro (procednovo, registro) values ('0301010064', '02')");
        x("insert into procedregistro (procednovo, registro) values ('0301100039', '01')");
        const char* bpa[][6] = {
            // unit, date, professional, procedure, age, quantity
            {"1", "2026-11-05", "40", "0301100039", "30", "3"},
            {"1", "2026-11-06", "40", "0301100039", "30", "2"},
            {"2", "2026-11-07", "40", "0301100039", "40", "4"},
            {"1", "2026-11-09", "41", "0301100039", "50", "5"},
            {"1", "2026-11-09", "42", "0301100039", "50", "7"},
            {"1", "2026-11-09", "40", "0000000009", "50", "100"},   // no instrument: never reported
        };
        for (const auto& l : bpa)
            db.execute(S("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
                         "values (?, ?, 202611, '225125', ?, ?, ?, ?, 0)"),
                       {S(l[0]), S(l[1]), S(l[2]), S(l[3]), S(l[4]), S(l[5])});
        // an FAA with two procedure rows (age 30 at the date)
        x("insert into atendnovo (cod, pac, data, comp, unid) values (1, 1, '2026-11-10', 202611, 1)");
        x("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (1, '0301010064', '225125', 40, 0)");
        x("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (1, '0301010064', '225125', 40, 0)");
        // surveillance production, without age
        x("insert into vsproced (cod, comp, unid, cbo, procednovo, func, qtd, data) "
          "values (1, '202611', 1, '225125', '0301100039', 40, 6, '2026-11-08')");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }

    static void tipo(TfrmSel_BPAProfissional& f, int t)
    {
        f.rgTipo->button(t)->setChecked(true);
    }
    // The document previewed, or null with the message in dialogs.
    std::shared_ptr<const TReportDocument> imprime(TfrmSel_BPAProfissional& f)
    {
        RecordingReportOutput saida;
        dialogs->clear();
        f.btnImprimeClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    QString texto(TfrmSel_BPAProfissional& f)
    {
        const auto doc = imprime(f);
        return doc ? doc->text() : QString();
    }
    int comandosGravados()
    {
        return db.selectValue(S("select count(*) from comandosql where form = 'Relatório BPA por Profissional' "
                                "and sql containing 'f_gera_proced_bpa'"))
            .toInt();
    }
};

} // namespace

TEST_F(SelBPAProfissionalTest, AnalyticGroupsUnitsAndProfessionalsWithTheirSums)
{
    TfrmSel_BPAProfissional f;
    f.edtCompet->setText(S("11/2026"));
    const int antes = comandosGravados();
    const QString t = texto(f);
    ASSERT_FALSE(t.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(comandosGravados(), antes + 1);
    EXPECT_TRUE(t.contains(S("Relatório BPA por Profissional - Analítico - Competência: 11/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Data | C.B.O. | Procedimento | Idade | Quantidade")));
    // Unit 1: the typed lines, the FAA's two rows summed, the surveillance line.
    const QString u1 = t.section(S("Unidade: 1 | POSTO CENTRAL"), 1).section(S("Unidade: 2"), 0, 0);
    EXPECT_TRUE(u1.contains(S("Profissional: | 40 | ANA")));
    for (const char* linha : {"05/11/2026 | 225125 | 0301100039 | AFERICAO DE PRESSAO | 30 | 3",
                              "06/11/2026 | 225125 | 0301100039 | AFERICAO DE PRESSAO | 30 | 2",
                              "08/11/2026 | 225125 | 0301100039 | AFERICAO DE PRESSAO | 6",
                              "10/11/2026 | 225125 | 0301010064 | CONSULTA MEDICA | 30 | 2"})
        EXPECT_TRUE(u1.contains(S(linha))) << linha << "\n" << t.toStdString();
    EXPECT_TRUE(u1.contains(S("Subtotal por procedimento/idade: 4 | Soma Subtotal: 13")));
    EXPECT_TRUE(u1.contains(S("Total de procedimento da UPS: 4 | Soma Total: 13")));
    // Inactive professionals, unregistered procedures: left out.
    for (const char* fora : {"BRUNO", "CARLA", "SEM REGISTRO"}) EXPECT_FALSE(t.contains(S(fora))) << fora;
    const QString u2 = t.section(S("Unidade: 2 | POSTO SUL"), 1);
    EXPECT_TRUE(u2.contains(S("07/11/2026 | 225125 | 0301100039 | AFERICAO DE PRESSAO | 40 | 4")));
    EXPECT_TRUE(u2.contains(S("Total de procedimento da UPS: 1 | Soma Total: 4")));
    EXPECT_TRUE(t.contains(S("Total Geral de Procedimentos: 5 | Soma Total: 17")));
    EXPECT_TRUE(t.contains(S("Data: ")) && t.contains(S("Página: 1")));
}

// Two units of one name are two units: the break goes by the unit's code.
TEST_F(SelBPAProfissionalTest, AnalyticBreaksTwoUnitsOfOneNameByTheirCodes)
{
    db.execute(S("update ups set nfan = 'POSTO CENTRAL' where cod = 2"));
    TfrmSel_BPAProfissional f;
    f.edtCompet->setText(S("11/2026"));
    const QString t = texto(f);
    ASSERT_FALSE(t.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_TRUE(t.contains(S("Unidade: 1 | POSTO CENTRAL"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Unidade: 2 | POSTO CENTRAL"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Total de procedimento da UPS: 4 | Soma Total: 13"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Total de procedimento da UPS: 1 | Soma Total: 4"))) << t.toStdString();
}

// Two professionals of one name are two professionals, in the analytic and
// the synthetic per professional.
TEST_F(SelBPAProfissionalTest, ProfessionalsOfOneNameBreakByTheirCodes)
{
    db.execute(S("insert into funcionarios (cod, nome, ativo) values (43, 'ANA', 'S')"));
    db.execute(S("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
                 "values (1, '2026-11-05', 202611, '225125', 43, '0301100039', 30, 9, 0)"));
    TfrmSel_BPAProfissional f;
    f.edtCompet->setText(S("11/2026"));
    const QString t = texto(f);
    ASSERT_FALSE(t.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(t.count(S("Profissional: | 40 | ANA")), 2) << t.toStdString();   // in both units
    EXPECT_EQ(t.count(S("Profissional: | 43 | ANA")), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Subtotal por procedimento/idade: 1 | Soma Subtotal: 9"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Subtotal por procedimento/idade: 4 | Soma Subtotal: 13"))) << t.toStdString();

    tipo(f, TfrmSel_BPAProfissional::tpSintetico);
    f.chkAgrupar->setChecked(true);
    const QString s = texto(f);
    ASSERT_FALSE(s.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(s.count(S("Profissional: | 40 | ANA")), 1) << s.toStdString();
    EXPECT_EQ(s.count(S("Profissional: | 43 | ANA")), 1) << s.toStdString();
    EXPECT_TRUE(s.contains(S("Quantidade procedimento/Idade: 1 | Total Quantidade: 9"))) << s.toStdString();
}

TEST_F(SelBPAProfissionalTest, SummaryPerUnitOrPerProfessional)
{
    struct Caso {
        const char* nome;
        bool agrupar, ativos;
        QStringList linhas;
        QStringList ausentes;
    };
    const std::vector<Caso> casos = {
        {"por unidade", false, true,
         {S("Unidade: 1 | POSTO CENTRAL"), S("40 | ANA | 13"), S("Total da UPS: 13"), S("Unidade: 2 | POSTO SUL"),
          S("40 | ANA | 4"), S("Total da UPS: 4"), S("Total Geral: 17")},
         {S("BRUNO")}},
        {"por servidor", true, true, {S("40 | ANA | 17"), S("Total Geral: 17")}, {S("Unidade:"), S("Total da UPS")}},
        // inactive on the 15th: still listed; inactive before the 1st: never
        {"inativos na competencia", true, false, {S("40 | ANA | 17"), S("41 | BRUNO | 5"), S("Total Geral: 22")},
         {S("CARLA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmSel_BPAProfissional f;
        f.edtCompet->setText(S("11/2026"));
        tipo(f, TfrmSel_BPAProfissional::tpResumido);
        ASSERT_TRUE(f.chkAgrupar->isEnabled());
        f.chkAgrupar->setChecked(c.agrupar);
        f.chkAtivos->setChecked(c.ativos);
        const QString t = texto(f);
        EXPECT_TRUE(t.contains(S("Relatório BPA por Profissional - Resumo - Competência: 11/2026"))) << t.toStdString();
        EXPECT_TRUE(t.contains(S("Código | Nome | Quantidade")));
        for (const QString& l : c.linhas) EXPECT_TRUE(t.contains(l)) << l.toStdString() << "\n" << t.toStdString();
        for (const QString& l : c.ausentes) EXPECT_FALSE(t.contains(l)) << l.toStdString();
    }
    // An empty summary is still previewed.
    TfrmSel_BPAProfissional f;
    f.edtCompet->setText(S("12/2026"));
    tipo(f, TfrmSel_BPAProfissional::tpResumido);
    const auto doc = imprime(f);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(doc->text().contains(S("Total Geral: 0"))) << doc->text().toStdString();
}

TEST_F(SelBPAProfissionalTest, SyntheticTotalsAndZebraLines)
{
    TfrmSel_BPAProfissional f;
    f.edtCompet->setText(S("11/2026"));
    EXPECT_FALSE(f.chkZebrado->isEnabled());   // analytic: no zebra lines
    tipo(f, TfrmSel_BPAProfissional::tpSintetico);
    ASSERT_TRUE(f.chkZebrado->isEnabled());
    f.chkZebrado->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_TRUE(doc) << dialogs->lastText().toStdString();
    const QString t = doc->text();
    EXPECT_TRUE(t.contains(S("Relatório BPA por Profissional - Sintético - Competência: 11/2026"))) << t.toStdString();
    EXPECT_EQ(doc->detailRows(),
              (QVector<QStringList>{{S("225125"), S("0301010064"), S("CONSULTA MEDICA"), S("30"), S("2")},
                                    {S("225125"), S("0301100039"), S("AFERICAO DE PRESSAO"), QString(), S("6")},
                                    {S("225125"), S("0301100039"), S("AFERICAO DE PRESSAO"), S("30"), S("5")},
                                    {S("225125"), S("0301100039"), S("AFERICAO DE PRESSAO"), S("40"), S("4")}}));
    EXPECT_TRUE(t.contains(S("Total Geral Procedimento/Idade: 4 | Total Geral Quantidade: 17")));
    // First, third ... detail rows grey DDDDDD, the others white.
    std::map<quint32, bool> cinza;
    for (const TReportOp* op = doc->opsBegin(0); op != doc->opsEnd(0); ++op) {
        if (TReportDocument::bandKind(*op) != TBandKind::Detail) continue;
        cinza.emplace(op->band, false);
        if (op->kind == TReportOpKind::Rect && doc->style(op->style).brush == QColor(0xDD, 0xDD, 0xDD)) cinza[op->band] = true;
    }
    std::vector<bool> obtido;
    for (const auto& [banda, c] : cinza) obtido.push_back(c);
    EXPECT_EQ(obtido, std::vector<bool>({true, false, true, false}));

    // Without the tick, and grouped by professional with the inactive one of the month.
    f.chkZebrado->setChecked(false);
    f.chkAgrupar->setChecked(true);
    f.chkAtivos->setChecked(false);
    const auto grupo = imprime(f);
    ASSERT_TRUE(grupo);
    bool algumCinza = false;
    for (const TReportOp* op = grupo->opsBegin(0); op != grupo->opsEnd(0); ++op)
        algumCinza |= op->kind == TReportOpKind::Rect && grupo->style(op->style).brush == QColor(0xDD, 0xDD, 0xDD);
    EXPECT_FALSE(algumCinza);
    const QString g = grupo->text();
    const QString ana = g.section(S("Profissional: | 40 | ANA"), 1).section(S("Profissional:"), 0, 0);
    EXPECT_TRUE(ana.contains(S("Quantidade procedimento/Idade: 4 | Total Quantidade: 17"))) << g.toStdString();
    const QString bruno = g.section(S("Profissional: | 41 | BRUNO"), 1);
    EXPECT_TRUE(bruno.contains(S("225125 | 0301100039 | AFERICAO DE PRESSAO | 50 | 5")));
    EXPECT_TRUE(bruno.contains(S("Quantidade procedimento/Idade: 1 | Total Quantidade: 5")));
    EXPECT_TRUE(g.contains(S("Total Geral Procedimento/Idade: 5 | Total Geral Quantidade: 22")));
}

TEST_F(SelBPAProfissionalTest, PeriodListsAndRefusals)
{
    {   // a date typed clears the competence, a competence the dates
        TfrmSel_BPAProfissional f;
        f.edtCompet->setText(S("11/2026"));
        f.maskedit1->setText(S("01/11/2026"));
        EXPECT_TRUE(QString(f.edtCompet->text()).remove(QLatin1Char('/')).trimmed().isEmpty());
        f.maskedit2->setText(S("06/11/2026"));
        const QString t = texto(f);
        EXPECT_TRUE(t.contains(S("Relatório BPA por Profissional - Analítico - 01/11/2026 a 06/11/2026"))) << t.toStdString();
        EXPECT_TRUE(t.contains(S("Total Geral de Procedimentos: 2 | Soma Total: 5"))) << t.toStdString();
        tipo(f, TfrmSel_BPAProfissional::tpResumido);
        EXPECT_TRUE(texto(f).contains(S("Relatório BPA por Profissional - Resumo - 01/11/2026 a 06/11/2026")));
        f.sbtPriorCompetClick(true);
        EXPECT_EQ(f.maskedit1->text(), S("//"));
        EXPECT_EQ(f.maskedit2->text(), S("//"));
        EXPECT_FALSE(f.edtCompet->text().remove(QLatin1Char('/')).trimmed().isEmpty());
    }
    struct Caso {
        const char* nome;
        std::function<void(TfrmSel_BPAProfissional&)> prepara;
        const char* mensagem;   // nullptr: printed, with this total
        const char* total;
    };
    const std::vector<Caso> casos = {
        {"competencia invalida", [](auto& f) { f.edtCompet->setText(S("13/2026")); }, "Competência inválida", nullptr},
        {"sem competencia nem datas", [](auto& f) { f.edtCompet->clear(); }, "Ambas Datas devem ser preenchidas", nullptr},
        {"sem producao", [](auto& f) { f.edtCompet->setText(S("12/2026")); }, "Sem dados para emitir.", nullptr},
        {"unidade colada com apostrofo",
         [](auto& f) {
             f.chkUnidade->setChecked(true);
             f.edtUnidade->setText(S("1'"));
         },
         "O valor [1'] do campo \"Unidade\" não é um número válido.", nullptr},
        {"procedimento com letras",
         [](auto& f) {
             f.chkProcedimento->setChecked(true);
             f.edtProcedimento->setText(S("0301010064 or 1=1"));
         },
         "O valor [0301010064 or 1=1] do campo \"Procedimento\" não é um número válido.", nullptr},
        {"faixa de unidades", [](auto& f) {
             f.chkUnidade->setChecked(true);
             f.edtUnidade->setText(S("2-9"));
         }, nullptr, "Total Geral de Procedimentos: 1 | Soma Total: 4"},
        {"procedimento e profissional", [](auto& f) {
             f.chkProcedimento->setChecked(true);
             f.edtProcedimento->setText(S("0301010064"));
             f.chkFuncionario->setChecked(true);
             f.edtFuncionario->setText(S("40,41"));
         }, nullptr, "Total Geral de Procedimentos: 1 | Soma Total: 2"},
        {"lista nao marcada nao filtra", [](auto& f) { f.edtUnidade->setText(S("9")); }, nullptr,
         "Total Geral de Procedimentos: 5 | Soma Total: 17"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmSel_BPAProfissional f;
        f.edtCompet->setText(S("11/2026"));
        c.prepara(f);
        const QString t = texto(f);
        if (c.mensagem) {
            EXPECT_TRUE(t.isEmpty()) << t.toStdString();
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        } else {
            EXPECT_TRUE(t.contains(S(c.total))) << dialogs->lastText().toStdString() << t.toStdString();
        }
    }
}

TEST_F(SelBPAProfissionalTest, ChartSumsTypedLinesAndCountsAttendanceRows)
{
    struct Caso {
        const char* nome;
        std::function<void(TfrmSel_BPAProfissional&)> prepara;
        std::vector<std::pair<const char*, double>> pontos;   // empty: refused with the message
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        // ANA: typed 3 + 2 + 4 + 100, two FAA rows, surveillance 6
        {"todos", [](auto&) {}, {{"ANA", 117}, {"BRUNO", 5}, {"CARLA", 7}}, nullptr},
        {"unidade 2", [](auto& f) {
             f.chkUnidade->setChecked(true);
             f.edtUnidade->setText(S("2"));
         }, {{"ANA", 4}}, nullptr},
        {"procedimento da FAA", [](auto& f) {
             f.chkProcedimento->setChecked(true);
             f.edtProcedimento->setText(S("0301010064"));
         }, {{"ANA", 2}}, nullptr},
        {"sem competencia", [](auto& f) { f.edtCompet->clear(); }, {}, "Competência não informada"},
        {"competencia invalida", [](auto& f) { f.edtCompet->setText(S("00/2026")); }, {}, "Competência inválida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmSel_BPAProfissional f;
        f.edtCompet->setText(S("11/2026"));
        c.prepara(f);
        dialogs->clear();
        f.btnGraficoClick();
        if (c.mensagem) {
            EXPECT_FALSE(f.frmGrafico);
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
            continue;
        }
        ASSERT_TRUE(f.frmGrafico) << dialogs->lastText().toStdString();
        TfrmGrafico& g = *f.frmGrafico;
        ASSERT_EQ(g.Pontos.size(), qsizetype(c.pontos.size()));
        for (size_t i = 0; i < c.pontos.size(); ++i) {
            EXPECT_EQ(g.Pontos[qsizetype(i)].Rotulo, S(c.pontos[i].first));
            EXPECT_EQ(g.Pontos[qsizetype(i)].Valor, c.pontos[i].second);
        }
        EXPECT_EQ(g.TituloLegenda, S("Procedimentos"));
        EXPECT_EQ(g.PontosPorPagina, 15);
        EXPECT_EQ(g.grafico->title(), S("Procedimentos da Competência 11/2026"));
        delete f.frmGrafico.data();
    }
}
