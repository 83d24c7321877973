// The CID report: plain or grouped by procedure, its code lists bound.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMGeral.h"
#include "U_relatorio_cid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

// Keeps accented text such as "Doenças" whole when literals become QString; plain ASCII codes pass
// through unchanged.
QString S(const char* t) { return QString::fromUtf8(t); }

// Holds three diagnoses linked to procedures and one, Z00, linked to none. The tests set the
// form's filters and grouping, print through imprime and search the document's text, so totals
// below follow from the links seeded here.
class RelatorioCidTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0101010010', 'CONSULTA AMBULATORIAL', 'S')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0201010020', 'BIOPSIA', 'S')");
        x("INSERT INTO CID10 (COD, DESCR) VALUES ('A00', 'COLERA')");
        x("INSERT INTO CID10 (COD, DESCR) VALUES ('B01', 'VARICELA')");
        x("INSERT INTO CID10 (COD, DESCR) VALUES ('C50', 'NEOPLASIA DA MAMA')");
        x("INSERT INTO CID10 (COD, DESCR) VALUES ('Z00', 'SEM PROCEDIMENTO')");
        // Four links for three diagnoses: B01 belongs to both procedures. The plain list must show
        // it once, for a total of 3, while a grouped list shows it under each procedure.
        x("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('A00', '0101010010')");
        x("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('B01', '0101010010')");
        x("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('B01', '0201010020')");
        x("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('C50', '0201010020')");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    // Returns the last previewed document, or null when nothing was printed. It does not clear
    // earlier dialogs, so a caller that checks lastText has to do that first, as the loop below
    // does.
    std::shared_ptr<const TReportDocument> imprime(Tfrm_relatorio_cid& form)
    {
        RecordingReportOutput saida;
        form.btnImprimirClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
};

} // namespace

// The table checks the plain list under each filter; the second part prints grouped by procedure
// and checks order, count and pages within a group.
TEST_F(RelatorioCidTest, ListsDiagnosesLinkedToProceduresPlainOrByProcedure)
{
    struct Caso {
        const char* nome;
        std::function<void(Tfrm_relatorio_cid&)> selecao;
        QStringList impressos;
        QStringList ausentes;
        // Null marks a case where no row matches and the form must answer with the no-data
        // message.
        const char* total;
    };
    // A filter acts only when its box is ticked and its list has content: ticked with an empty
    // list, or filled but not ticked, all three linked diagnoses are printed.
    const std::vector<Caso> casos = {
        {"todos", [](auto&) {}, {S("Cadastro do CID(Cadastro Internacional de Doenças)"), S("A00 | COLERA")},
         {S("SEM PROCEDIMENTO")}, "Total de Cadastro: 3"},
        {"cid marcado com lista vazia", [](auto& f) { f.chkCID->setChecked(true); }, {S("VARICELA")}, {}, "Total de Cadastro: 3"},
        {"faixa de cid em minusculas",
         [](auto& f) {
             // Lower case is accepted, and the upper end need not exist as a code: a00-b99 takes
             // in A00 and B01 and leaves out C50.
             f.chkCID->setChecked(true);
             f.edtCID->setText(S("a00-b99"));
         },
         {S("COLERA"), S("VARICELA")}, {S("NEOPLASIA")}, "Total de Cadastro: 2"},
        {"lista nao marcada nao filtra", [](auto& f) { f.edtCID->setText(S("A00")); }, {S("NEOPLASIA")}, {},
         "Total de Cadastro: 3"},
        {"procedimento",
         [](auto& f) {
             // Only B01 and C50 are linked to this procedure, hence a total of 2 without A00.
             f.chkProcedimento->setChecked(true);
             f.edtProcedimento->setText(S("0201010020"));
         },
         {S("VARICELA"), S("NEOPLASIA")}, {S("COLERA")}, "Total de Cadastro: 2"},
        {"cid com apostrofo",
         [](auto& f) {
             // The apostrophe is part of the value searched for; no code equals it, so the result
             // is an empty report and not an SQL error.
             f.chkCID->setChecked(true);
             f.edtCID->setText(S("A0'0"));
         },
         {}, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_cid f;
        EXPECT_FALSE(f.edtCID->isEnabled());
        c.selecao(f);
        dialogs->clear();
        const auto doc = imprime(f);
        // The branch must leave the loop pass here, since there is no document to read any text
        // from.
        if (!c.total) {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
            continue;
        }
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        const QString texto = doc->text();
        for (const QString& t : c.impressos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
        EXPECT_TRUE(texto.contains(S(c.total))) << texto.toStdString();
    }

    // Grouped by procedure, a page per procedure.
    Tfrm_relatorio_cid f;
    // The three options work together: grouping by procedure, a new page for each group, and
    // diagnoses ordered by name inside it.
    f.chkQuebraProcedimento->setChecked(true);
    f.chkAvancaPagina->setChecked(true);
    f.rbOrdemNome->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr);
    const QString texto = doc->text();
    EXPECT_TRUE(texto.contains(S("Classificado por Grupo")));
    // Takes the text between the two procedure names, which works because BIOPSIA is printed
    // before CONSULTA AMBULATORIAL.
    const QString biopsia = texto.section(S("BIOPSIA"), 1).section(S("CONSULTA AMBULATORIAL"), 0, 0);
    EXPECT_TRUE(biopsia.contains(S("NEOPLASIA DA MAMA")));
    // The count is per group: B01 and C50 under this procedure, not the 3 of the whole list.
    EXPECT_TRUE(biopsia.contains(S("Total de Cadastro: 2"))) << texto.toStdString();
    // By code B01 would come before C50; by name NEOPLASIA precedes VARICELA, so this order shows
    // that the name option took effect. indexOf gives -1 for a missing text, so the earlier check
    // that NEOPLASIA is present matters here.
    EXPECT_LT(biopsia.indexOf(S("NEOPLASIA")), biopsia.indexOf(S("VARICELA")));
    EXPECT_EQ(doc->pageCount(), 2);
}

// Two procedures of one name: each its own group, by code, with its own
// diagnoses and count.
TEST_F(RelatorioCidTest, ProceduresOfOneNameAreGroupsApart)
{
    // Shares the name of 0201010020 but not its code, so grouping by name alone would merge the
    // two into one block with A00, B01 and C50.
    db.execute(S("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0301010030', 'BIOPSIA', 'S')"));
    db.execute(S("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('A00', '0301010030')"));
    db.execute(S("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('B01', '0301010030')"));
    Tfrm_relatorio_cid f;
    f.chkQuebraProcedimento->setChecked(true);
    const auto doc = imprime(f);
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_EQ(texto.count(S("Procedimento: | BIOPSIA")), 2) << texto.toStdString();
    // 0201010020 first (B01, C50), then 0301010030 (A00, B01)
    const QString primeira = texto.section(S("Procedimento: | BIOPSIA"), 1, 1);
    // Cut at the next procedure heading, so that diagnoses of a group printed after this one are
    // not taken for its own.
    const QString segunda = texto.section(S("Procedimento: | BIOPSIA"), 2, 2).section(S("Procedimento:"), 0, 0);
    // B01 is in both groups and proves nothing about the split; A00 and C50 each belong to just
    // one of them and tell the groups apart.
    EXPECT_TRUE(primeira.contains(S("C50")) && primeira.contains(S("B01")) && !primeira.contains(S("A00"))) << texto.toStdString();
    EXPECT_TRUE(primeira.contains(S("Total de Cadastro: 2")));
    EXPECT_TRUE(segunda.contains(S("A00")) && segunda.contains(S("B01")) && !segunda.contains(S("C50"))) << texto.toStdString();
    EXPECT_TRUE(segunda.contains(S("Total de Cadastro: 2")));
}
