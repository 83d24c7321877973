// Registry reports: benefits and their movements, micro-areas, patients by
// disease and patients per program.
#include "TestDb.h"

#include "Abort.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFiltrosBeneficios.h"
#include "UFiltrosMovBeneficios.h"
#include "UFiltrosRelDoencasPac.h"
#include "UPacientesProgramas.h"
#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "U_relatorio_microarea.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <functional>
#include <QRegularExpression>

// Two prints of one report may fall on two seconds of the clock a footer
// shows: the clock readings are left out when they are compared.
static QString semRelogio(QString texto)
{
    // Matches 14:05 as well as 14:05:09. Dates written with slashes have no colon and stay in the
    // comparison. Being static, the pattern is compiled once.
    static const QRegularExpression relogio(QStringLiteral("\\b\\d{2}:\\d{2}(:\\d{2})?\\b"));
    return texto.replace(relogio, QString());
}


namespace {

// Checks the reports through their text. A test seeds rows, sets the widgets of a filter form,
// calls its print handler under a recording output and searches the captured text, where the cells
// of a line are parted by " | " and the lines by a line break. The forms are locals of the tests
// and so are gone before the base TearDown runs.
class RelCadastraisTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void sql(const QStringList& linhas)
    {
        for (const QString& s : linhas) db.execute(s);
    }
    // Ticks the box as well as filling the edit. A test that wants text in a filter that is off
    // must untick the box after this call.
    static void lista(RelCadastro::TFiltroLista& f, const QString& texto)
    {
        f.check->setChecked(true);
        f.edit->setText(texto);
    }
    // The text of every report previewed by the action.
    template <class F>
    QStringList imprime(F acao)
    {
        // The recorder must exist before the action runs, and it lasts for this call only, so each
        // call sees just its own previews. A print refused by a message gives an empty list.
        RecordingReportOutput saida;
        acao();
        QStringList textos;
        for (const auto& d : saida.previewed) textos << d->text();
        return textos;
    }
    template <class F>
    QString um(F acao)
    {
        const QStringList t = imprime(acao);
        // Gives the last preview, or an empty string when nothing was printed. An empty string
        // passes any check that a text is absent, so such a check needs a positive one beside it.
        return t.isEmpty() ? QString() : t.last();
    }
    int comandosSQL(const QString& titulo)
    {
        // Counts the statements logged under a form's window title, which tells whether a print
        // got as far as logging its select.
        return db.selectValue(QStringLiteral("select count(*) from comandosql where form = ?"), {titulo}).toInt();
    }
};

} // namespace

// Covers the plain list, the grouped list, filters that are off, and the two ways of getting no
// report: nothing selected and a list that is not codes.
TEST_F(RelCadastraisTest, BenefitListGroupsByClassAndIgnoresUncheckedFilters)
{
    sql({"insert into tipobeneficios (codigo_tipoben, descricao) values (1, 'ALIMENTACAO')",
         "insert into tipobeneficios (codigo_tipoben, descricao) values (2, 'TRANSPORTE')",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (1, 'CESTA', 80, 1)",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (2, 'PASSAGEM', 5, 2)",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (3, 'LEITE', 3, 1)"});
    TFrmFiltrosBeneficios form;
    // By description the codes come out as 1, 3, 2 (CESTA, LEITE, PASSAGEM), which cannot be
    // mistaken for code order.
    form.rgOrdem->setCurrentIndex(TFrmFiltrosBeneficios::orDescricao);
    const QString plano = um([&] { form.btnImprimirClick(); });
    EXPECT_TRUE(plano.contains(QStringLiteral("1 | CESTA | ALIMENTACAO\n3 | LEITE | ALIMENTACAO\n2 | PASSAGEM | TRANSPORTE")))
        << plano.toStdString();
    EXPECT_TRUE(plano.contains(QStringLiteral("Quantidade Total de Benefícios: 3")));
    // Grouped: ordered by class whatever was chosen; one count per class.
    form.chkQuebra->setChecked(true);
    // Chosen only to be overridden: printing with the break on moves the radio group itself to
    // classification, as the next check reads back.
    form.rgOrdem->setCurrentIndex(TFrmFiltrosBeneficios::orCodigo);
    const QString grupos = um([&] { form.btnImprimirClick(); });
    EXPECT_EQ(form.rgOrdem->currentIndex(), int(TFrmFiltrosBeneficios::orClassificacao));
    EXPECT_TRUE(grupos.contains(QStringLiteral("Relatótio de Benefícios  Agrupado por Classificação"))) << grupos.toStdString();
    // ALIMENTACAO holds benefits 1 and 3, TRANSPORTE only benefit 2.
    EXPECT_TRUE(grupos.contains(QStringLiteral("Quantidade de Benefícios por Classificação: 2")));
    EXPECT_TRUE(grupos.contains(QStringLiteral("Quantidade de Benefícios por Classificação: 1")));
    EXPECT_LT(grupos.indexOf(QStringLiteral("CESTA")), grupos.indexOf(QStringLiteral("PASSAGEM")));
    // A filter whose box is off is ignored even with codes in its edit.
    lista(form.benef, QStringLiteral("2"));
    // Benefit 2 is of class 2, so if this list still counted next to class 1 nothing would be
    // selected. The total of 2 shows that only the class filter was applied.
    form.benef.check->setChecked(false);
    lista(form.classif, QStringLiteral("1"));
    const QString classe = um([&] { form.btnImprimirClick(); });
    EXPECT_TRUE(classe.contains(QStringLiteral("Quantidade Total de Benefícios: 2"))) << classe.toStdString();
    // More than one class in the edit: the benefit search restricts to no class.
    EXPECT_EQ(TFrmFiltrosBeneficios::CondicaoClasse(QStringLiteral("1,2"), QStringLiteral("c")), QStringLiteral(" where c = 0"));
    // One code gives a condition on that class.
    EXPECT_EQ(TFrmFiltrosBeneficios::CondicaoClasse(QStringLiteral("2"), QStringLiteral("c")), QStringLiteral(" where c = 2"));
    // Nothing selected, and a pasted list that is not codes.
    form.classif.edit->setText(QStringLiteral("9"));
    dialogs->answerOk();
    EXPECT_TRUE(imprime([&] { form.btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // Not a list of codes, so the user gets the message about an invalid code rather than the one
    // for an empty result.
    form.classif.edit->setText(QStringLiteral("1) or (1=1"));
    dialogs->answerOk();
    EXPECT_TRUE(imprime([&] { form.btnImprimirClick(); }).isEmpty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Código inválido"))) << dialogs->lastText().toStdString();
}

TEST_F(RelCadastraisTest, BenefitMovementsModelOneValuesAndModelTwoPatients)
{
    sql({"insert into tipobeneficios (codigo_tipoben, descricao) values (1, 'ALIMENTACAO')",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (1, 'CESTA', 10, 1)",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (2, 'LEITE', 4, 1)",
         "insert into convenios (cod, nome) values (1, 'FARMACIA POPULAR')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'BRUNO')",
         "insert into cabmvbeneficio (codigo_cab, codigo_paciente, data_solicitacao, data_autorizacao, porcentagem, "
         "cod_farmacia, observacao, usuario_cod) values (10, 1, '2026-03-01', '2026-03-05', 50, 1, 'LINHA 1\nLINHA 2', 1)",
         "insert into cabmvbeneficio (codigo_cab, codigo_paciente, data_solicitacao, data_autorizacao, porcentagem) "
         "values (11, 2, '2026-03-02', '2026-03-06', 100)",
         "insert into mvbeneficios (cod, codigo_cab, codigo_beneficio, valor_solicitado, quantidade) values (1, 10, 1, 10, 3)",
         "insert into mvbeneficios (cod, codigo_cab, codigo_beneficio, valor_solicitado, quantidade) values (2, 11, 2, 4, 1)",
         "insert into mvbeneficios (cod, codigo_cab, codigo_beneficio, valor_solicitado, quantidade) values (3, 11, 1, 10, 2)"});
    TFrmFiltrosMovBeneficios form;
    const QString m1 = um([&] { form.btnImprimeClick(); });
    // 50 %, 3 x 10,00: 30,00 requested and 15,00 authorised.
    EXPECT_TRUE(m1.contains(QStringLiteral("10 | CESTA | FARMACIA POPULAR | ALIMENTACAO | R$ 10,00 | R$ 30,00 | 3 | 05/03/2026 | 50,00 % | R$ 15,00")))
        << m1.toStdString();
    // The note is stored with a line break and printed with a space in its place, so it stays on
    // one line of the report.
    EXPECT_TRUE(m1.contains(QStringLiteral("Observações.: | LINHA 1 LINHA 2")));
    EXPECT_TRUE(m1.contains(QStringLiteral("Movimentação de Benefícios agrupados por Paciente")));
    // Group totals of BRUNO: 4 + 20 requested, all authorised; report totals over both.
    EXPECT_TRUE(m1.contains(QStringLiteral("Valor total solicitado: | R$ 24,00 | 3")));
    // Requested: 30,00 + 24,00 = 54,00. Authorised: 15,00 + 24,00 = 39,00, since only header 10 is
    // cut by half.
    EXPECT_TRUE(m1.contains(QStringLiteral("Valor total geral solicitado: | R$ 54,00\nValor total geral da porcentagem autorizada: | R$ 39,00")))
        << m1.toStdString();
    // One print so far, one statement logged under this form's title.
    EXPECT_EQ(comandosSQL(form.windowTitle()), 1);

    // Period: both dates required.
    form.ChkDataRes->setChecked(true);
    form.edtDataIni->setText(QStringLiteral("06/03/2026"));
    // With the box ticked and the end date empty, the print stops at the message and previews
    // nothing.
    form.edtDataFim->clear();
    dialogs->answerOk();
    EXPECT_TRUE(imprime([&] { form.btnImprimeClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("informe o parâmetro data final!"));
    form.edtDataFim->setText(QStringLiteral("31/03/2026"));
    form.rgQuebra->setCurrentIndex(TFrmFiltrosMovBeneficios::qbBeneficio);
    // The period is held against the authorisation date. Header 10, authorised on 05/03, falls out
    // and header 11, authorised on 06/03, stays; both were requested before the period begins, so
    // a test on the request date would leave no rows.
    const QString periodo = um([&] { form.btnImprimeClick(); });
    EXPECT_FALSE(periodo.contains(QStringLiteral("ANA"))) << periodo.toStdString();
    EXPECT_TRUE(periodo.contains(QStringLiteral("agrupados por Benefício - 06/03/2026 a 31/03/2026")));
    EXPECT_TRUE(periodo.contains(QStringLiteral("Benefício: | CESTA")));

    // Model II: the patients counted, the quantities summed.
    form.ChkDataRes->setChecked(false);
    // The period is switched off first, so both headers count again in model II.
    form.chkModelo2->setChecked(true);
    form.chkSubTotal->setChecked(true);
    form.rgQuebra->setCurrentIndex(TFrmFiltrosMovBeneficios::qbPaciente);
    const QString m2 = um([&] { form.btnImprimeClick(); });
    // The quantities add up to 3 + 1 + 2 = 6 over two patients.
    EXPECT_TRUE(m2.contains(QStringLiteral("6 benefício(s)\n2 Paciente(s).")))<< m2.toStdString();
    // Patient 2 has two benefit rows under header 11; with the break by patient they form one
    // group of 2.
    EXPECT_TRUE(m2.contains(QStringLiteral("2 listado(s)")));
    lista(form.paciente, QStringLiteral("2"));
    EXPECT_TRUE(um([&] { form.btnImprimeClick(); }).contains(QStringLiteral("1 Paciente(s).")));
}

// Lists micro-areas with their agent. Area 5 has no agent and area 6 names agent 99, who is not
// registered; both stay out, which leaves 4 of the 6.
TEST_F(RelCadastraisTest, MicroAreasByAgentListsAndGroups)
{
    sql({"insert into funcionarios (cod, nome, ativo) values (12, 'CARLA', 'S')",
         "insert into funcionarios (cod, nome, ativo) values (15, 'ANA', 'S')",
         "insert into funcionarios (cod, nome, ativo) values (20, 'ZECA', 'S')",
         "insert into microarea (cod, descricao, agente) values (1, 'RIO', 12)",
         "insert into microarea (cod, descricao, agente) values (2, 'MORRO', 15)",
         "insert into microarea (cod, descricao, agente) values (3, 'CENTRO', 15)",
         "insert into microarea (cod, descricao, agente) values (4, 'VALE', 20)",
         "insert into microarea (cod, descricao) values (5, 'SEM AGENTE')",
         "insert into microarea (cod, descricao, agente) values (6, 'FANTASMA', 99)"});
    Tfrm_relatorio_microarea form;
    // One print per case. An empty agentes leaves the agent box off; ordem 0 sorts by code and 1
    // by description; esperado must appear in the text as a block and ausente must be missing from
    // it.
    struct Caso {
        const char* agentes;
        bool quebra;
        int ordem;
        const char* esperado;
        const char* ausente;
    } casos[] = {
        {"", false, 0, "1 | RIO | CARLA\n2 | MORRO | ANA\n3 | CENTRO | ANA\n4 | VALE | ZECA\nTotal de Microárea: 4", "SEM AGENTE"},
        {"12,15-18", false, 1, "3 | CENTRO | ANA\n2 | MORRO | ANA\n1 | RIO | CARLA\nTotal de Microárea: 3", "VALE"},
        {"", true, 1, "Agente de Saúde: | ANA\n3 | CENTRO\n2 | MORRO\nTotal de Microárea: 2\nAgente de Saúde: | CARLA\n1 | RIO\n"
                      "Total de Microárea: 1", "FANTASMA"},
    };
    for (const Caso& c : casos) {
        // Looks at the first character: a null terminator means an empty text and so an unticked
        // box. In the second case 12,15-18 takes agents 12 and 15 and leaves out 20, whose area is
        // VALE.
        form.agente.check->setChecked(*c.agentes != 0);
        form.agente.edit->setText(QString::fromLatin1(c.agentes));
        form.chkQuebra->setChecked(c.quebra);
        form.rgOrdem->setCurrentIndex(c.ordem);
        const QString t = um([&] { form.bt_okClick(); });
        // The grouped case expects ANA before CARLA although her code, 15, is the higher one: the
        // groups follow the agents' names. Within ANA's group, description order puts area 3
        // before area 2.
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.esperado))) << c.agentes << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QString::fromUtf8(c.ausente)));
        // The heading about the agent must appear when the break is on and be missing when it is
        // off.
        EXPECT_EQ(t.contains(QStringLiteral("Classificado por Agente")), c.quebra);
    }
    // The last case left the agent box off, so this list alone empties the result: there is no
    // area 77.
    lista(form.microarea, QStringLiteral("77"));
    dialogs->answerOk();
    EXPECT_TRUE(imprime([&] { form.bt_okClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // The agent search: active agents only, once each.
    sql({"insert into cbo (codigo, descricao, agente) values ('515105', 'AGENTE COMUNITARIO', 'S')",
         "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (12, 1, 1, '515105', 'S')",
         "insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (12, 1, 2, '515105', 'S')"});
    // The search's own select is run inside a count. section keeps the text before the first "
    // order by", so the subquery carries no sorting.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from (") + form.agente.sql.section(QStringLiteral(" order by"), 0, 0)
                             + QStringLiteral(")")).toInt(), 1);
}

// Two classes of one name: each its own group, by code, with its own count.
TEST_F(RelCadastraisTest, BenefitListBreaksClassesOfOneNameByTheirCodes)
{
    // Benefit 2 belongs to the second class, so by benefit code the classes run 1, 2, 1. Breaking
    // by name would give one heading with three benefits; breaking as the codes come would give
    // three headings.
    sql({"insert into tipobeneficios (codigo_tipoben, descricao) values (1, 'ALIMENTACAO')",
         "insert into tipobeneficios (codigo_tipoben, descricao) values (2, 'ALIMENTACAO')",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (1, 'CESTA', 80, 1)",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (2, 'LEITE', 5, 2)",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (3, 'PAO', 3, 1)"});
    TFrmFiltrosBeneficios form;
    form.chkQuebra->setChecked(true);
    const QString t = um([&] { form.btnImprimirClick(); });
    // Two headings of the same text, one for each class code.
    EXPECT_EQ(t.count(QStringLiteral("Classificação: | ALIMENTACAO")), 2) << t.toStdString();
    // Benefits 1 and 3 stand together under class 1 with nothing between them.
    EXPECT_TRUE(t.contains(QStringLiteral("1 | CESTA\n3 | PAO\nQuantidade de Benefícios por Classificação: 2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2 | LEITE\nQuantidade de Benefícios por Classificação: 1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade Total de Benefícios: 3")));
}

// Two patients, classes and benefits of one name: in both models, by each
// break, each its own group, by code, with its own rows and totals; the
// patients counted by code.
TEST_F(RelCadastraisTest, BenefitMovementsBreakNamesakesByTheirCodes)
{
    // Movement 2 belongs to header 11 and lies between movements 1 and 3 of header 10, so the
    // groups only come out whole if the rows are sorted by code.
    sql({"insert into tipobeneficios (codigo_tipoben, descricao) values (1, 'ALIMENTACAO')",
         "insert into tipobeneficios (codigo_tipoben, descricao) values (2, 'ALIMENTACAO')",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (1, 'CESTA', 10, 1)",
         "insert into beneficios (codigo_beneficio, descricao, valor, codigo_tipoben) values (2, 'CESTA', 4, 2)",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'MARIA DA SILVA')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'MARIA DA SILVA')",
         "insert into cabmvbeneficio (codigo_cab, codigo_paciente, data_solicitacao, data_autorizacao, porcentagem) "
         "values (10, 1, '2026-03-01', '2026-03-05', 100)",
         "insert into cabmvbeneficio (codigo_cab, codigo_paciente, data_solicitacao, data_autorizacao, porcentagem) "
         "values (11, 2, '2026-03-02', '2026-03-06', 100)",
         "insert into mvbeneficios (cod, codigo_cab, codigo_beneficio, valor_solicitado, quantidade) values (1, 10, 1, 10, 3)",
         "insert into mvbeneficios (cod, codigo_cab, codigo_beneficio, valor_solicitado, quantidade) values (2, 11, 2, 4, 1)",
         "insert into mvbeneficios (cod, codigo_cab, codigo_beneficio, valor_solicitado, quantidade) values (3, 10, 1, 10, 2)"});
    TFrmFiltrosMovBeneficios form;
    // Patient 1, class 1 and benefit 1 meet only in header 10, and patient 2, class 2 and benefit
    // 2 only in header 11. The same totals therefore hold for each break, and only the group
    // heading changes.
    const struct {
        int quebra;
        const char* cabecalho;
    } quebras[] = {{TFrmFiltrosMovBeneficios::qbPaciente, "Paciente Beneficiado: | MARIA DA SILVA"},
                   {TFrmFiltrosMovBeneficios::qbClassificacao, "Classificação: | ALIMENTACAO"},
                   {TFrmFiltrosMovBeneficios::qbBeneficio, "Benefício: | CESTA"}};
    for (const auto& q : quebras) {
        // Adds the break to any failure message, as the three rounds share the same checks.
        SCOPED_TRACE(q.quebra);
        form.rgQuebra->setCurrentIndex(q.quebra);
        // Model I: header 10 has 3 + 2 of 10,00, header 11 one of 4,00.
        form.chkModelo2->setChecked(false);
        const QString m1 = um([&] { form.btnImprimeClick(); });
        EXPECT_EQ(m1.count(QString::fromUtf8(q.cabecalho)), 2) << m1.toStdString();
        // (3 + 2) x 10,00 = 50,00 for quantity 5. One group under the shared name would show 54,00
        // and 6.
        EXPECT_TRUE(m1.contains(QStringLiteral("Valor total solicitado: | R$ 50,00 | 5"))) << m1.toStdString();
        EXPECT_TRUE(m1.contains(QStringLiteral("Valor total solicitado: | R$ 4,00 | 1"))) << m1.toStdString();
        // Model II: the count of each group, two patients.
        form.chkModelo2->setChecked(true);
        // Asks model II for the line with the number listed in each group, which is counted below.
        form.chkSubTotal->setChecked(true);
        const QString m2 = um([&] { form.btnImprimeClick(); });
        EXPECT_EQ(m2.count(QString::fromUtf8(q.cabecalho)), 2) << m2.toStdString();
        // One group lists two rows and the other lists one.
        EXPECT_EQ(m2.count(QStringLiteral("2 listado(s)")), 1) << m2.toStdString();
        EXPECT_EQ(m2.count(QStringLiteral("1 listado(s)")), 1) << m2.toStdString();
        // The names are equal, so counting patients by name would give 1 here.
        EXPECT_TRUE(m2.contains(QStringLiteral("6 benefício(s)\n2 Paciente(s)."))) << m2.toStdString();
    }
}

// Two agents of one name: each its own group, by code, with its own count.
TEST_F(RelCadastraisTest, MicroAreasBreakAgentsOfOneNameByTheirCodes)
{
    // Agent 12 has areas 1 and 3, agent 15 has area 2 in between, and both carry one name.
    sql({"insert into funcionarios (cod, nome, ativo) values (12, 'MARIA DA SILVA', 'S')",
         "insert into funcionarios (cod, nome, ativo) values (15, 'MARIA DA SILVA', 'S')",
         "insert into microarea (cod, descricao, agente) values (1, 'RIO', 12)",
         "insert into microarea (cod, descricao, agente) values (2, 'MORRO', 15)",
         "insert into microarea (cod, descricao, agente) values (3, 'CENTRO', 12)"});
    Tfrm_relatorio_microarea form;
    form.chkQuebra->setChecked(true);
    // Both orders are tried because the choice sorts the areas inside a group and must not mix the
    // two agents.
    for (int ordem : {0, 1}) {
        form.rgOrdem->setCurrentIndex(ordem);
        const QString t = um([&] { form.bt_okClick(); });
        EXPECT_EQ(t.count(QStringLiteral("Agente de Saúde: | MARIA DA SILVA")), 2) << t.toStdString();
        // Code order gives RIO (1) before CENTRO (3); description order turns the two around. The
        // count stays 2 either way.
        EXPECT_TRUE(t.contains(ordem == 0 ? QStringLiteral("1 | RIO\n3 | CENTRO\nTotal de Microárea: 2")
                                          : QStringLiteral("3 | CENTRO\n1 | RIO\nTotal de Microárea: 2")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("2 | MORRO\nTotal de Microárea: 1"))) << t.toStdString();
    }
}

// Covers the two list filters, patients of one name side by side, the shading of alternate lines,
// and the messages for an empty list and an empty result.
TEST_F(RelCadastraisTest, PatientsByDiseaseFiltersGroupsAndZebra)
{
    // The birth date is worked out from the current date, so the age printed is 30 on whatever day
    // the test runs. Patient 1 has both diseases, the others one each.
    sql({"insert into doencas (cod, nome) values (7, 'DIABETES')",
         "insert into doencas (cod, nome) values (8, 'HIPERTENSAO')",
         "insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, nasc_pacientes, nsus) "
         "values (1, 'ANA', 'F', dateadd(-30 year to current_date), '123')",
         "insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes) values (3, 'JOSE', 'I')",
         "insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes) values (4, 'JOSE', 'M')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (5, 'MARIA')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (6, 'NINGUEM')",
         "insert into pacxdoe (pac, doenca) values (1, 7)", "insert into pacxdoe (pac, doenca) values (1, 8)",
         "insert into pacxdoe (pac, doenca) values (3, 7)", "insert into pacxdoe (pac, doenca) values (4, 8)",
         "insert into pacxdoe (pac, doenca) values (5, 7)", "insert into pacxdoe (pac, doenca) values (6, 8)"});
    TFrmFiltrosRelDoencasPac form;
    // 1,3-5 leaves out patient 6. Disease 7 then drops patient 4, who has only 8, so patients 1, 3
    // and 5 remain and the total is 3.
    lista(form.paciente, QStringLiteral("1,3-5"));
    lista(form.doenca, QStringLiteral("7"));
    const QString t = um([&] { form.BtnOkClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Paciente: | 1 | ANA\nCartão SUS: | 123 | Sexo: | Feminino | Idade: | 30 anos"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Paciente: | 3 | JOSE\nCartão SUS: | Sexo: | Idade:\nDoenças\n7 | DIABETES"))) << t.toStdString();
    // Patient 1 also has disease 8: the filter acts on the disease lines, not just on the choice
    // of patients.
    EXPECT_FALSE(t.contains(QStringLiteral("HIPERTENSAO")));
    EXPECT_FALSE(t.contains(QStringLiteral("NINGUEM")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Pacientes: 3")));
    // Two patients of one name side by side, in either order: two groups,
    // each with its own diseases, two patients.
    form.doenca.check->setChecked(false);
    // Only the two patients named JOSE remain, now with the disease filter off, so each shows the
    // one disease of their own.
    lista(form.paciente, QStringLiteral("3-4"));
    for (int ordem : {0, 1}) {
        form.RdgOrdena->setCurrentIndex(ordem);
        const QString jose = um([&] { form.BtnOkClick(); });
        EXPECT_TRUE(jose.contains(QStringLiteral("Paciente: | 3 | JOSE\nCartão SUS: | Sexo: | Idade:\nDoenças\n7 | DIABETES\n")))
            << ordem << "\n" << jose.toStdString();
        // Sex, disease and code differ from those of patient 3, so a mix of the two groups would
        // show.
        EXPECT_TRUE(jose.contains(QStringLiteral("Paciente: | 4 | JOSE\nCartão SUS: | Sexo: | Masculino | Idade:\nDoenças\n8 | HIPERTENSAO\n")))
            << ordem << "\n" << jose.toStdString();
        EXPECT_TRUE(jose.contains(QStringLiteral("Total Pacientes: 2"))) << ordem;
    }
    // Zebra: the detail lines alternate, grey first.
    form.paciente.check->setChecked(false);
    form.ChkZebrado->setChecked(true);
    // This recorder spans two prints, shaded and plain, so its list grows from 1 to 2.
    RecordingReportOutput saida;
    form.BtnOkClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_TRUE(saida.previewed.back()->text().contains(QStringLiteral("Total Pacientes: 5")));
    // Six disease lines: the 1st, 3rd and 5th shaded light grey.
    auto sombras = [](const TReportDocument& d) {
        QVector<quint32> linhas;
        QSet<quint32> cinza;
        for (const TReportOp* op = d.opsBegin(0); op != d.opsEnd(0); ++op) {
            // Headers, footers and titles are skipped, so only disease lines count.
            if (op->bandKind != quint8(TBandKind::Detail)) continue;
            // One line is drawn by several operations that share a band number, and a new number
            // starts a new line. This relies on the operations of a band following each other.
            if (linhas.isEmpty() || linhas.last() != op->band) linhas << op->band;
            // A line counts as shaded when one of its operations is a rectangle filled with this
            // grey.
            if (op->kind == TReportOpKind::Rect && d.style(op->style).brush == QColor(0xDD, 0xDD, 0xDD)) cinza << op->band;
        }
        QString s;
        for (quint32 b : linhas) s += cinza.contains(b) ? QLatin1Char('#') : QLatin1Char('.');
        return s;
    };
    // Patient 1 has two lines and the other four patients one each, six in all. The shading runs
    // on across the groups; started afresh for each patient it would read #.####.
    EXPECT_EQ(sombras(*saida.previewed.back()), QStringLiteral("#.#.#."));
    form.ChkZebrado->setChecked(false);
    form.BtnOkClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    // With the box off the same six lines are there and none has the grey rectangle.
    EXPECT_EQ(sombras(*saida.previewed.back()), QStringLiteral("......"));
    // A ticked empty list and an empty result.
    lista(form.paciente, QString());
    // A ticked box with no codes is refused with a message of its own, apart from the one for a
    // valid list that finds nobody.
    dialogs->answerOk();
    EXPECT_TRUE(imprime([&] { form.BtnOkClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe um valor para o parâmetro selecionado"));
    lista(form.paciente, QStringLiteral("99"));
    dialogs->answerOk();
    EXPECT_TRUE(imprime([&] { form.BtnOkClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem Dados para emitir!"));
}

// Runs the synthetic report by program and by patient, then the analytic one, which previews two
// documents: the detail and a summary by medicine.
TEST_F(RelCadastraisTest, PatientsPerProgramSyntheticAnalyticAndSummary)
{
    // Patients 1 and 2 belong to unit 1 and patient 3 to no unit. Only program 1 has linked
    // medicines, 10 and 12; medicine 11 is taken by patients 1 and 3 but linked to no program.
    sql({"insert into ups (cod, nfan) values (1, 'UBS CENTRO')",
         "insert into programas (codi_programa, nome_programa) values (1, 'HIPERDIA')",
         "insert into programas (codi_programa, nome_programa) values (2, 'SAUDE MENTAL')",
         "insert into pacientes (codi_pacientes, nome_pacientes, ups, sexo_pacientes, nasc_pacientes) "
         "values (1, 'ANA', 1, 'F', dateadd(-60 year to current_date))",
         "insert into pacientes (codi_pacientes, nome_pacientes, ups, sexo_pacientes, nasc_pacientes) "
         "values (2, 'BIA', 1, 'F', dateadd(-40 year to current_date))",
         "insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes) values (3, 'CAIO', 'M')",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (1, 1)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (1, 2)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (2, 1)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (3, 2)",
         "insert into medic (cod, nome, nomeabr) values (10, 'CAPTOPRIL 25MG', 'CAPTOPRIL')",
         "insert into medic (cod, nome, nomeabr) values (11, 'FLUOXETINA 20MG', 'FLUOXETINA')",
         "insert into medic (cod, nome, nomeabr) values (12, 'DIPIRONA 500MG', 'DIPIRONA')",
         "insert into medprogramas (medic, programas) values (10, 1)",
         "insert into medprogramas (medic, programas) values (12, 1)",
         "insert into pacmed (codpa, codmed, quant) values (1, 10, 30)",
         "insert into pacmed (codpa, codmed, quant) values (1, 11, 20)",
         "insert into pacmed (codpa, codmed, quant) values (2, 10, 60)",
         "insert into pacmed (codpa, codmed, quant) values (3, 11, 10)"});
    TFrmPacientesProgramas form;
    // By program: ANA under both programs, counted once in the unit.
    form.RGOrdem->setCurrentIndex(1);
    const QString porPrograma = um([&] { form.bt_okClick(); });
    EXPECT_TRUE(porPrograma.contains(QStringLiteral("Programa | 1 | HIPERDIA"))) << porPrograma.toStdString();
    // Patient 1 is enrolled in both programs and so is printed twice, while the unit total below
    // still counts two patients.
    EXPECT_EQ(porPrograma.count(QStringLiteral("ANA    Idade 60")), 2);
    EXPECT_TRUE(porPrograma.contains(QStringLiteral("Total Pacientes 2.   Total Programas 2.")));
    EXPECT_TRUE(porPrograma.contains(QStringLiteral("Total Pacientes 1.   Total Programas 1.")));   // CAIO without unit
    // The programs are added up over the groups, 2 + 1 = 3, although only two programs exist.
    EXPECT_TRUE(porPrograma.contains(QStringLiteral("Total Geral Pacientes 3.   Total Geral Programas 3.")));
    // Only the first age: the second takes it; 60 exactly is listed.
    form.RGOrdem->setCurrentIndex(0);
    form.edtIdadeIni->setText(QStringLiteral("60"));
    // Leaving the second age box while it is empty copies the first age into it, so the range
    // becomes 60 to 60.
    form.edtIdadeFimExit();
    EXPECT_EQ(form.edtIdadeFim->text(), QStringLiteral("60"));
    const QString idade = um([&] { form.bt_okClick(); });
    EXPECT_TRUE(idade.contains(QStringLiteral("Paciente | 1 | ANA | Idade | 60"))) << idade.toStdString();
    // BIA is 40 and outside the range.
    EXPECT_FALSE(idade.contains(QStringLiteral("BIA")));
    // The ages would otherwise still narrow the prints that follow.
    form.edtIdadeIni->clear();
    form.edtIdadeFim->clear();
    // Unticked patient list: no condition.
    lista(form.paciente, QStringLiteral("2"));
    // Patient 2 stays in the edit with the box off. With this choice of sex two patients come out,
    // ANA and BIA; if the list still counted, the total would be 1.
    form.paciente.check->setChecked(false);
    form.cbSexo->setCurrentIndex(2);
    EXPECT_TRUE(um([&] { form.bt_okClick(); }).contains(QStringLiteral("Total Geral Pacientes 2.")));
    form.cbSexo->setCurrentIndex(0);

    // Analytic: only programs with linked medicines; then the summary.
    form.chkboxMedicam->setChecked(true);
    // The analytic report does not offer the choice of order.
    EXPECT_FALSE(form.RGOrdem->isEnabled());
    const QStringList todos = imprime([&] { form.bt_okClick(); });
    // The detail is at index 0 and the summary at index 1, so both must exist before they are
    // read.
    ASSERT_EQ(todos.size(), 2);
    // Program 2 has no linked medicine, so it is missing along with patient 3, who is enrolled
    // only there.
    EXPECT_FALSE(todos[0].contains(QStringLiteral("SAUDE MENTAL"))) << todos[0].toStdString();
    EXPECT_TRUE(todos[0].contains(QStringLiteral("10 | CAPTOPRIL | 30")));
    // A program's part lists every medicine its patients take, linked to it or not.
    EXPECT_TRUE(todos[0].contains(QStringLiteral("11 | FLUOXETINA | 20")));    // ANA's, under HIPERDIA
    // Patient 1 takes 10 and 11, patient 2 takes 10: three medicine lines for two patients.
    EXPECT_TRUE(todos[0].contains(QStringLiteral("2 |  pacientes com  | 3 |  medicamentos neste programa"))) << todos[0].toStdString();
    // 30 from patient 1 and 60 from patient 2.
    EXPECT_TRUE(todos[1].contains(QStringLiteral("10 | CAPTOPRIL | 90"))) << todos[1].toStdString();
    // Now only medicines linked to the program count, so 11 leaves both documents while the 90 of
    // medicine 10 stands.
    form.chkboxVincul->setChecked(true);
    const QStringList vinculados = imprime([&] { form.bt_okClick(); });
    ASSERT_EQ(vinculados.size(), 2);
    EXPECT_FALSE(vinculados[0].contains(QStringLiteral("FLUOXETINA")));
    EXPECT_FALSE(vinculados[1].contains(QStringLiteral("FLUOXETINA")));
    EXPECT_TRUE(vinculados[1].contains(QStringLiteral("10 | CAPTOPRIL | 90")));
    // Program 2 has no linked medicine, so both the detail and the summary are empty.
    lista(form.programa, QStringLiteral("2"));
    // Two answers, because each of the two reports shows its own message. These are the first
    // dialogs of this test, so the count below is exactly 2.
    dialogs->answerOk();
    dialogs->answerOk();
    EXPECT_TRUE(imprime([&] { form.bt_okClick(); }).isEmpty());
    EXPECT_EQ(dialogs->shown.size(), 2);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir!"));
}

// Two units, programs and patients of one name: each its own group, by code.
TEST_F(RelCadastraisTest, PatientsPerProgramBreakNamesakesByTheirCodes)
{
    // Unit 1 has patient 1 in program 1 and patient 2 in programs 1 and 2; unit 2 has patient 3 in
    // program 1. Units, programs and patients each share one name, so only the codes can part the
    // groups.
    sql({"insert into ups (cod, nfan) values (1, 'UBS CENTRO')",
         "insert into ups (cod, nfan) values (2, 'UBS CENTRO')",
         "insert into programas (codi_programa, nome_programa) values (1, 'HIPERDIA')",
         "insert into programas (codi_programa, nome_programa) values (2, 'HIPERDIA')",
         "insert into pacientes (codi_pacientes, nome_pacientes, ups) values (1, 'ANA', 1)",
         "insert into pacientes (codi_pacientes, nome_pacientes, ups) values (2, 'ANA', 1)",
         "insert into pacientes (codi_pacientes, nome_pacientes, ups) values (3, 'ANA', 2)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (1, 1)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (2, 1)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (2, 2)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (3, 1)",
         "insert into medic (cod, nome, nomeabr) values (10, 'CAPTOPRIL 25MG', 'CAPTOPRIL')",
         "insert into medprogramas (medic, programas) values (10, 1)",
         "insert into medprogramas (medic, programas) values (10, 2)",
         "insert into pacmed (codpa, codmed, quant) values (1, 10, 30)",
         "insert into pacmed (codpa, codmed, quant) values (2, 10, 30)",
         "insert into pacmed (codpa, codmed, quant) values (3, 10, 30)"});
    TFrmPacientesProgramas form;
    form.RGOrdem->setCurrentIndex(1);
    const QString porPrograma = um([&] { form.bt_okClick(); });
    // Unit 1 counts patients 1 and 2 and programs 1 and 2; unit 2 counts patient 3 and program 1.
    EXPECT_EQ(porPrograma.count(QStringLiteral("Total Pacientes 2.   Total Programas 2.")), 1) << porPrograma.toStdString();
    EXPECT_EQ(porPrograma.count(QStringLiteral("Total Pacientes 1.   Total Programas 1.")), 1) << porPrograma.toStdString();
    // Program 1 appears once in each unit, program 2 only in unit 1.
    EXPECT_EQ(porPrograma.count(QStringLiteral("Programa | 1 | HIPERDIA")), 2) << porPrograma.toStdString();
    EXPECT_EQ(porPrograma.count(QStringLiteral("Programa | 2 | HIPERDIA")), 1) << porPrograma.toStdString();
    form.RGOrdem->setCurrentIndex(0);
    const QString porPaciente = um([&] { form.bt_okClick(); });
    // Matches the totals of the units only: in the general total the word Geral stands between
    // Total and Pacientes.
    EXPECT_EQ(porPaciente.count(QStringLiteral("Total Pacientes ")), 2) << porPaciente.toStdString();
    // By patient each code has exactly one heading, patient 2 included, who has two programs.
    for (const char* p : {"Paciente | 1 | ANA", "Paciente | 2 | ANA", "Paciente | 3 | ANA"})
        EXPECT_EQ(porPaciente.count(QString::fromUtf8(p)), 1) << p << "\n" << porPaciente.toStdString();

    form.chkboxMedicam->setChecked(true);
    const QStringList analitico = imprime([&] { form.bt_okClick(); });
    ASSERT_EQ(analitico.size(), 2);
    const QString& t = analitico[0];
    EXPECT_EQ(t.count(QStringLiteral(" medicamentos nesta unidade")), 2) << t.toStdString();
    // Three program groups: programs 1 and 2 in unit 1, and program 1 in unit 2.
    EXPECT_EQ(t.count(QStringLiteral(" medicamentos neste programa")), 3) << t.toStdString();
    // Patient 2 is printed under both programs, patient 1 under one.
    EXPECT_EQ(t.count(QStringLiteral("Paciente.: | 2 | ANA")), 2) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Paciente.: | 1 | ANA")), 1) << t.toStdString();

    // The program and patient lists together: the summary sums what both name.
    lista(form.programa, QStringLiteral("1"));
    // Program 1 alone would give 30 + 30 + 30 = 90. Patients 1 and 3 together with it give 60, so
    // both lists must reach the summary.
    lista(form.paciente, QStringLiteral("1,3"));
    const QStringList ambos = imprime([&] { form.bt_okClick(); });
    ASSERT_EQ(ambos.size(), 2);
    EXPECT_TRUE(ambos[1].contains(QStringLiteral("10 | CAPTOPRIL | 60"))) << ambos[1].toStdString();
}

// A pasted list holding anything but codes and ranges is refused with the
// list's message before any statement is logged or opened.
TEST_F(RelCadastraisTest, EveryReportRefusesAPastedListAndRunsNothing)
{
    // The forms are declared before the table because its rows hold pointers to their filters and
    // handlers that use them.
    TFrmFiltrosBeneficios beneficios;
    TFrmFiltrosMovBeneficios movimentos;
    Tfrm_relatorio_microarea microareas;
    TFrmFiltrosRelDoencasPac doencas;
    TFrmPacientesProgramas programas;
    // Each case names a filter of one form, the text pasted into it and the handler that prints.
    // Forms used twice switch model inside the handler and stay switched, so the case for the
    // first model must come before that for the second.
    struct Caso {
        const char* nome;
        QWidget* janela;
        RelCadastro::TFiltroLista* filtro;
        const char* colado;
        std::function<void()> imprime;
    } casos[] = {
        {"benefit list", &beneficios, &beneficios.benef, "1) or (1=1", [&] { beneficios.btnImprimirClick(); }},
        {"movements, model I", &movimentos, &movimentos.classif, "1 or 1=1", [&] { movimentos.btnImprimeClick(); }},
        {"movements, model II", &movimentos, &movimentos.paciente, "2;delete from pacientes",
         [&] {
             movimentos.chkModelo2->setChecked(true);
             movimentos.btnImprimeClick();
         }},
        {"micro-areas", &microareas, &microareas.agente, "12,15-x", [&] { microareas.bt_okClick(); }},
        {"patients by disease", &doencas, &doencas.doenca, "7'--", [&] { doencas.BtnOkClick(); }},
        {"programs, synthetic", &programas, &programas.ups, "1,2a", [&] { programas.bt_okClick(); }},
        {"programs, analytic", &programas, &programas.programa, "1-2 or 1=1",
         [&] {
             programas.chkboxMedicam->setChecked(true);
             programas.bt_okClick();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lista(*c.filtro, QString::fromLatin1(c.colado));
        dialogs->answerOk();
        EXPECT_TRUE(imprime(c.imprime).isEmpty());
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código inválido na lista"))) << dialogs->lastText().toStdString();
        // No statement logged under the form's title: the refusal came before the select was
        // recorded.
        EXPECT_EQ(comandosSQL(c.janela->windowTitle()), 0);
        // The next case may use another list of the same form, so this one is switched off to
        // leave only the new text to be refused.
        c.filtro->check->setChecked(false);
    }
}

// Lists of codes and ranges on both filters, each bound as it is typed.
TEST_F(RelCadastraisTest, PatientsByDiseaseListsOfCodesAndRanges)
{
    sql({"insert into doencas (cod, nome) values (7, 'DIABETES')", "insert into doencas (cod, nome) values (8, 'HIPERTENSAO')"});
    // Each of the eleven patients gets both diseases, so the lines expected are the patients
    // matched times the diseases matched.
    for (int p = 1; p <= 11; ++p) {
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes) values (?, ?)"),
                   {p, QStringLiteral("P%1").arg(p, 2, 10, QLatin1Char('0'))});
        db.execute(QStringLiteral("insert into pacxdoe (pac, doenca) values (?, 7)"), {p});
        db.execute(QStringLiteral("insert into pacxdoe (pac, doenca) values (?, 8)"), {p});
    }
    TFrmFiltrosRelDoencasPac form;
    form.RdgOrdena->setCurrentIndex(0);
    // impressos holds the two-digit numbers of the patients expected, in order, and linhas the
    // number of disease lines. The second case gives 6 patients x 2 diseases = 12. The third
    // accepts blanks around the codes and 6-6 as a range of one. In the last, 10-12 finds only 10
    // and 11, and 1-7,9 only disease 7, which gives 2.
    struct Caso {
        const char* pacientes;   // null: box unticked
        const char* doencas;
        const char* impressos;
        int linhas;
    } casos[] = {
        {"1,3-5", "7", "01 03 04 05", 4},
        {"3-5,8-10", nullptr, "03 04 05 08 09 10", 12},
        {" 2, 11 ,6-6", "8-8", "02 06 11", 3},
        {"10-12", "1-7,9", "10 11", 2},
    };
    for (const Caso& c : casos) {
        // A null list means the box is off; its edit then gets an empty text.
        form.paciente.check->setChecked(c.pacientes != nullptr);
        form.paciente.edit->setText(QString::fromLatin1(c.pacientes ? c.pacientes : ""));
        form.doenca.check->setChecked(c.doencas != nullptr);
        form.doenca.edit->setText(QString::fromLatin1(c.doencas ? c.doencas : ""));
        const QString t = um([&] { form.BtnOkClick(); });
        QStringList impressos;
        for (int p = 1; p <= 11; ++p) {
            // Padding to two digits keeps one name from being the start of another, as P1 would be
            // of P10.
            const QString nome = QStringLiteral("P%1").arg(p, 2, 10, QLatin1Char('0'));
            // The name must fill the last cell of its line; mid(1) then drops the P, which leaves
            // the number to compare.
            if (t.contains(QStringLiteral("| ") + nome + QLatin1Char('\n'))) impressos << nome.mid(1);
        }
        EXPECT_EQ(impressos.join(QLatin1Char(' ')), QString::fromLatin1(c.impressos)) << c.pacientes << "\n" << t.toStdString();
        // The disease names are counted over the whole text, so a line printed twice or under a
        // wrong patient changes the sum.
        EXPECT_EQ(t.count(QStringLiteral("DIABETES")) + t.count(QStringLiteral("HIPERTENSAO")), c.linhas);
    }
}

// The program search offers the programs of the patients in the patient
// edit (its codes and ranges bound); the choice replaces the program edit.
TEST_F(RelCadastraisTest, ProgramSearchOffersThePatientsPrograms)
{
    // Program 4 has nobody enrolled, and the codes 2 and 4 belong to no patient.
    sql({"insert into programas (codi_programa, nome_programa) values (1, 'HIPERDIA')",
         "insert into programas (codi_programa, nome_programa) values (2, 'SAUDE MENTAL')",
         "insert into programas (codi_programa, nome_programa) values (3, 'TABAGISMO')",
         "insert into programas (codi_programa, nome_programa) values (4, 'SEM INSCRITOS')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (3, 'CAIO')",
         "insert into pacientes (codi_pacientes, nome_pacientes) values (5, 'EVA')",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (1, 1)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (3, 2)",
         "insert into pacientesxprogramas (codi_paciente, codi_programa) values (5, 3)"});
    TFrmPacientesProgramas form;
    form.programa.check->setChecked(true);
    QStringList oferecidos;
    // Plays the user while the search window is open: it notes the names offered, goes to the
    // first row and presses OK. The click that opened the search then returns by itself.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        oferecidos.clear();
        for (int i = 0; i < w.dscPesqGen->rowCount(); ++i) oferecidos << w.dscPesqGen->index(i, 1).data().toString();
        w.DefineLinhaAtual(0);
        w.btnOK->click();
    };
    // An empty patient edit offers each program that has someone enrolled, which leaves out
    // program 4. In the third case 1,4-5 finds patients 1 and 5, hence programs 1 and 3. Patient 2
    // does not exist, so nothing is offered.
    struct Caso {
        const char* pacientes;
        const char* oferecidos;
        const char* escolhido;
    } casos[] = {
        {"", "HIPERDIA,SAUDE MENTAL,TABAGISMO", "1"},
        {"3", "SAUDE MENTAL", "2"},
        {"1,4-5", "HIPERDIA,TABAGISMO", "1"},
        {"2", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pacientes);
        // An old code that no search offers, so the check below shows that the choice replaces it
        // instead of being added to it.
        form.programa.edit->setText(QStringLiteral("9"));
        form.paciente.edit->setText(QString::fromLatin1(c.pacientes));
        form.spbtnPesqProgClick();
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QString::fromLatin1(c.oferecidos));
        // With nothing to choose from, what happens to the edit is left open.
        if (*c.escolhido) EXPECT_EQ(form.programa.edit->text(), QString::fromLatin1(c.escolhido));
    }
    // A patient edit holding anything but codes: refused, no search shown.
    oferecidos = {QStringLiteral("-")};
    form.paciente.edit->setText(QStringLiteral("1) or (1=1"));
    dialogs->answerOk();
    // The handler is called directly, so an EAbort raised to stop it would end the test. It is
    // caught here, and the checks below decide.
    try {
        form.spbtnPesqProgClick();
    } catch (const EAbort&) {
    }
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("-")});
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código inválido na lista"))) << dialogs->lastText().toStdString();
    // The hook is static and holds references to locals of this test, so it must be cleared before
    // they go out of scope.
    TfrmPesq_Generica::AoExibir = nullptr;
}

// The list reports read their rows from the select while they lay the pages
// out: over more rows than are read at once, with bound values and a group,
// the text is the one the same layout gives over its dataset holding every
// row; no row still gives the message and no preview.
TEST_F(RelCadastraisTest, ListReportsReadTheirRowsStraightFromTheSelect)
{
    // One block run inside the database inserts the 1500 patients. Sex follows the code modulo 3
    // (0 gives F, 1 gives M, 2 gives null), and each seventh patient has no birth date, so null
    // groups and null cells are laid out too.
    db.execute(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 1500) do begin "
                              "insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, nasc_pacientes) values "
                              "(:i, 'PACIENTE ' || :i, iif(mod(:i, 3) = 0, 'F', iif(mod(:i, 3) = 1, 'M', null)), "
                              "iif(mod(:i, 7) = 0, null, dateadd(:i day to date '1950-01-01'))); i = i + 1; end end"));
    // Sorted by sex first because the layout breaks on that field: the rows of one group must come
    // together.
    const QString sql = QStringLiteral("select p.codi_pacientes, p.nome_pacientes, p.sexo_pacientes, p.nasc_pacientes "
                                       "from pacientes p where p.codi_pacientes between ? and ? "
                                       "order by p.sexo_pacientes, p.codi_pacientes");
    // Builds one layout for both report objects, so any difference in the text can only come from
    // the way the rows are read.
    const auto monta = [](TfrmCustomRel& rel) {
        rel.qrlTituloRel->Text = QStringLiteral("Pacientes por Sexo");
        TReportGroup& g = rel.qrpPrincipal.AddGroup(QStringLiteral("SEXO_PACIENTES"));
        g.Header(6).AddField(0, 0, 60, 5, QStringLiteral("SEXO_PACIENTES")).prefix(QStringLiteral("Sexo: "));
        // The count in the group footer depends on each row being seen exactly once, so a row lost
        // or repeated between two reads would change it.
        g.Footer(6).AddCount(0, 0, 60, 5).prefix(QStringLiteral("Pacientes: "));
        rel.DetailBand1->Height = 5;
        rel.DetailBand1->AddField(0, 0, 20, 5, QStringLiteral("CODI_PACIENTES")).right();
        rel.DetailBand1->AddField(22, 0, 100, 5, QStringLiteral("NOME_PACIENTES"));
        rel.DetailBand1->AddField(124, 0, 30, 5, QStringLiteral("NASC_PACIENTES")).format(TReportFormat::Date());
    };
    RecordingReportOutput saida;
    TfrmCustomRel lido;
    monta(lido);
    // The first way: the select and its two values are handed to Emite, which prints without the
    // test opening the dataset.
    RelComum::Emite(lido, sql, {10, 1400}, QStringLiteral("Teste"));
    TfrmCustomRel guardado;
    monta(guardado);
    guardado.cdsPrincipal->CommandText = sql;
    // The second way: the same select and values, with the dataset opened before the report is
    // laid out from it.
    guardado.cdsPrincipal->SetParams({10, 1400});
    guardado.cdsPrincipal->Open();
    TFuncaoConfig::VisualizaRelatorio(guardado);
    // Both previews are read by index below, the one read from the select first.
    ASSERT_EQ(saida.previewed.size(), 2u);
    const QString texto = saida.previewed[0]->text();
    // The range takes in both its ends: patient 1400 is printed and 1401 is not, which shows that
    // the bound values took effect.
    EXPECT_TRUE(texto.contains(QStringLiteral("PACIENTE 1400")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PACIENTE 1401")));
    // Compared inside EXPECT_TRUE, so a mismatch does not print both long texts. The clock
    // readings are taken out of each side first.
    EXPECT_TRUE(semRelogio(texto) == semRelogio(saida.previewed[1]->text()));
    dialogs->answerOk();
    // The same report object is used a second time, now over codes beyond the 1500 that exist.
    RelComum::Emite(lido, sql, {5000, 6000}, QStringLiteral("Teste"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // Still the two previews from before: the empty result added none.
    EXPECT_EQ(saida.previewed.size(), 2u);
}
