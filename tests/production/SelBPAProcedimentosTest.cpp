// "Conferência de Procedimentos": the production lines by registration
// instrument, financing and origin, with their break sums; its refusals.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "USel_BPAProcedimentos.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class SelBPAProcedimentosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into ups (cod, codcnes, razao, nfan) values (1, '1111111', 'SMS', 'POSTO CENTRAL')");
        x("insert into funcionarios (cod, nome, ativo) values (40, 'DRA ANA', 'S')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, nsus) "
          "values (1, 'ANA', '2000-01-01', '700000000000005')");
        // 0000000001 consolidated only (basic care); 0000000003 both instruments.
        x("insert into procednovo (codigo, nome, tpfinanc) values ('0000000001', 'CONSULTA BASICA', 'AB - ATENCAO BASICA')");
        x("insert into procednovo (codigo, nome, tpfinanc) values ('0000000003', 'PROCEDIMENTO MISTO', 'MAC - MEDIA')");
        x("insert into procedregistro (procednovo, registro, inic_valid) values ('0000000001', '01', '2020-01-01')");
        x("insert into procedregistro (procednovo, registro, inic_valid) values ('0000000003', '01', '2020-01-01')");
        x("insert into procedregistro (procednovo, registro, inic_valid) values ('0000000003', '02', '2020-01-01')");
        // F: an FAA of the mixed procedure, CBO 111111.
        x("insert into atendnovo (cod, pac, data, comp, unid) values (1, 1, '2026-11-10', 202611, 1)");
        x("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (1, '0000000003', '111111', 40, 0)");
        // G: a group sheet of the consolidated-only procedure, CBO 333333: never listed.
        x("insert into faagrupo (cod, func_cod, data, unid_cod, cbo_cod, proced_cod, comp) "
          "values (1, 40, '2026-11-10', 1, '333333', '0000000001', '202611')");
        x("insert into faagrupo2 (cod, faagrupo_cod, pac_cod) values (1, 1, 1)");
        // P: a BPA line of 2, CBO 444444.
        x("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd) "
          "values (1, '2026-11-12', 202611, '444444', 40, '0000000001', 20, 2)");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }

    void flag(const char* valor)
    {
        db.execute(S("delete from config_aux where upper(campo) = 'BPA_INDIV_P_CONSOL'"));
        db.execute(S("insert into config_aux (cod, campo, tipo, flag) values "
                     "((select coalesce(max(cod), 0) + 1 from config_aux), 'BPA_INDIV_P_CONSOL', 'F', ?)"),
                   {S(valor)});
    }

    // The report's text, or empty with the message in dialogs.
    QString imprime(TfrmSel_BPAProcedimentos& f)
    {
        RecordingReportOutput saida;
        dialogs->clear();
        f.btnImprimirClick();
        return saida.previewed.empty() ? QString() : saida.previewed.back()->text();
    }
};

} // namespace

TEST_F(SelBPAProcedimentosTest, InstrumentFinancingAndOriginChoices)
{
    struct Caso {
        const char* nome;
        const char* flag;
        int registro, financiamento, origem;
        QStringList cbos;   // the lines listed, by their CBO; empty: nothing to print
        const char* total;
    };
    const QStringList todos = {S("111111"), S("444444")};
    const std::vector<Caso> casos = {
        {"ambos N", "N", 0, 0, 0, todos, "3 procedimentos"},
        {"ambos S", "S", 0, 0, 0, todos, "3 procedimentos"},
        {"consolidado N", "N", 1, 0, 0, {S("444444")}, "2 procedimentos"},
        {"consolidado S", "S", 1, 0, 0, todos, "3 procedimentos"},
        {"individualizado N", "N", 2, 0, 0, {S("111111")}, "1 procedimentos"},
        {"individualizado S", "S", 2, 0, 0, {}, nullptr},
        {"atencao basica", "N", 0, 1, 0, {S("444444")}, "2 procedimentos"},
        {"media complexidade", "N", 0, 2, 0, {S("111111")}, "1 procedimentos"},
        {"origem FAA", "N", 0, 0, 1, {S("111111")}, "1 procedimentos"},
        {"origem BPA profissional", "N", 0, 0, 2, {S("444444")}, "2 procedimentos"},
        {"origem grupo", "N", 0, 0, 6, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        flag(c.flag);
        TfrmSel_BPAProcedimentos f;
        f.edtCompet->setText(S("11/2026"));
        f.rgRegistro->button(c.registro)->setChecked(true);
        f.rgFinanciamento->button(c.financiamento)->setChecked(true);
        f.rgOrigem->button(c.origem)->setChecked(true);
        const QString texto = imprime(f);
        if (!c.total) {
            EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
            EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
            continue;
        }
        ASSERT_FALSE(texto.isEmpty()) << dialogs->lastText().toStdString();
        for (const QString& cbo : {S("111111"), S("333333"), S("444444")})
            EXPECT_EQ(texto.count(cbo), c.cbos.contains(cbo) ? 1 : 0) << cbo.toStdString() << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(S(c.total))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(S("Relatório de Conferência de Procedimentos para competência.: 11/2026")));
        EXPECT_TRUE(texto.contains(S("Tipo de Financiamento.: ") + f.rgFinanciamento->checkedButton()->text()));
        EXPECT_TRUE(texto.contains(S("Instrumento de Registro.: ") + f.rgRegistro->checkedButton()->text()));
    }
}

TEST_F(SelBPAProcedimentosTest, BreaksPeriodListsAndRefusals)
{
    flag("N");
    {   // break by procedure over a period: one sum per procedure
        TfrmSel_BPAProcedimentos f;
        f.edtCompet->clear();
        f.MskDataInicial->setDate(QDate(2026, 11, 1));
        f.MskDataFinal->setDate(QDate(2026, 11, 30));
        f.MskDataInicialExit();
        EXPECT_EQ(f.edtDiaInicial->text(), S("DOM"));
        f.rgQuebra->button(2)->setChecked(true);
        const QString texto = imprime(f);
        ASSERT_FALSE(texto.isEmpty()) << dialogs->lastText().toStdString();
        EXPECT_TRUE(texto.contains(S("Relatório de Conferência de Procedimentos-01/11/2026 a 30/11/2026"))) << texto.toStdString();
        const QString misto = texto.section(S("Procedimento: 0000000003 |  - PROCEDIMENTO MISTO"), 1);
        const QString basica = texto.section(S("Procedimento: 0000000001 |  - CONSULTA BASICA"), 1).section(S("Procedimento: "), 0, 0);
        EXPECT_TRUE(basica.contains(S("Total: 2"))) << texto.toStdString();
        EXPECT_TRUE(misto.contains(S("Total: 1"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(S("3 procedimentos")));
    }
    {   // a competence typed clears the dates
        TfrmSel_BPAProcedimentos f;
        f.MskDataInicial->setDate(QDate(2026, 11, 1));
        f.edtCompet->setText(S("11/2026"));
        f.edtCompetExit();
        EXPECT_EQ(f.MskDataInicial->date(), f.MskDataInicial->minimumDate());
        f.rgQuebra->button(0)->setChecked(true);
        EXPECT_TRUE(imprime(f).contains(S("Nome da Unidade: 1 |  - POSTO CENTRAL")));
    }
    struct Caso {
        const char* nome;
        std::function<void(TfrmSel_BPAProcedimentos&)> prepara;
        const char* mensagem;   // nullptr: the report printed with total
        const char* total;
    };
    const std::vector<Caso> casos = {
        {"competencia invalida", [](auto& f) { f.edtCompet->setText(S("13/2026")); }, "Competência inválida", nullptr},
        {"sem datas", [](auto& f) { f.edtCompet->clear(); }, "Ambas Datas devem ser preenchidas", nullptr},
        {"unidade colada com apostrofo",
         [](auto& f) {
             f.chkUnidade->setChecked(true);
             f.edtUnidade->setText(S("1'"));
         },
         "O valor [1'] do campo \"Unidade\" não é um número válido.", nullptr},
        {"cbo com apostrofo nao encontra nada",
         [](auto& f) {
             f.chkCBO->setChecked(true);
             f.edtCBO->setText(S("44'4444"));
         },
         "Sem dados para emitir.", nullptr},
        {"faixa de cbo",
         [](auto& f) {
             f.chkCBO->setChecked(true);
             f.edtCBO->setText(S("400000-499999"));
         },
         nullptr, "2 procedimentos"},
        {"profissional e idade",
         [](auto& f) {
             f.chkProfissional->setChecked(true);
             f.edtProfissional->setText(S("40"));
             f.chkIdade->setChecked(true);
             f.edtIdade1->setText(S("21"));
             f.edtIdade2->setText(S("99"));
         },
         nullptr, "1 procedimentos"},
        {"lista nao marcada nao filtra", [](auto& f) { f.edtProcedimento->setText(S("0000000009")); }, nullptr,
         "3 procedimentos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmSel_BPAProcedimentos f;
        f.edtCompet->setText(S("11/2026"));
        c.prepara(f);
        const QString texto = imprime(f);
        if (c.mensagem) {
            EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        } else {
            EXPECT_TRUE(texto.contains(S(c.total))) << dialogs->lastText().toStdString() << texto.toStdString();
        }
        EXPECT_TRUE(f.btnImprimir->isEnabled());
    }
    // The monthly closing opens it by its registered name.
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmSel_BPAProcedimentos")));
}
