// Simplified patient list.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UFiltrosRelPacientesSimp.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

namespace {

// Prints the simplified patient list through its filter form and checks page shape, filters,
// groups and totals on the recorded document. SetUp inserts three patients and shows the form; the
// tests tick boxes, choose a grouping button in RdgAgrupar, call BtnImprimirClick and read the
// newest document in saida. One test follows the columns, the deceased and the voter-title filter,
// the other the grouping of places that share a name.
class RelPacientesSimpTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // ANA has no value at all in FALECIDO and ALICE has 'N'; both are expected as living. Only
        // BRUNO, with 'S', must stay out.
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO, TITULO_NUMERO, ZONA_TITULO) VALUES (1, 'ANA', NULL, '123', '10')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO, TITULO_NUMERO) VALUES (2, 'ALICE', 'N', '')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO) VALUES (3, 'BRUNO', 'S')"));
        form = std::make_unique<TFrmFiltrosRelPacientesSimp>();
        // Set before show, so the form opens in its normal style.
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    RecordingReportOutput saida;
    std::unique_ptr<TFrmFiltrosRelPacientesSimp> form;
};

} // namespace

TEST_F(RelPacientesSimpTest, AllColumnsTurnThePageLandscapeAndTheDeceasedAreNeverListed)
{
    form->BtnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const auto& doc = *saida.lastPreviewed();
    // The column boxes are still as the form opened with them, and the page must come out wider
    // than high.
    EXPECT_GT(doc.pageSize().width(), doc.pageSize().height());
    const QStringList t = doc.pageLines(0);
    EXPECT_FALSE(t.filter(QStringLiteral("ANA")).isEmpty());
    EXPECT_TRUE(t.filter(QStringLiteral("BRUNO")).isEmpty());
    // ANA and ALICE make the 2. The total must close the first page, so the list has to fit on it.
    EXPECT_EQ(t.last(), QStringLiteral("Total de Pacientes:  | 2"));

    // With these seven columns gone the same list must go back to a page higher than wide.
    for (QCheckBox* c : {form->ChkCampoCodPac, form->ChkCampoCPF, form->ChkCampoTitulo, form->ChkCampoMunicipio,
                         form->ChkCampoBairro, form->ChkCampoRuas, form->ChkCampoNumero})
        c->setChecked(false);
    form->RdgAgrupar->button(1)->setChecked(true);   // by initial letter
    // ANA, whose title number is '123', remains and ALICE drops out, taking the total from 2 to 1.
    form->ChkTituloInformado->setChecked(true);
    form->BtnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    const auto& doc2 = *saida.lastPreviewed();
    EXPECT_LT(doc2.pageSize().width(), doc2.pageSize().height());
    const QStringList t2 = doc2.pageLines(0);
    EXPECT_TRUE(t2.filter(QStringLiteral("ALICE")).isEmpty());
    EXPECT_EQ(t2.last(), QStringLiteral("Total de Pacientes:  | 1"));
}

// Two municipalities, neighbourhoods and streets of one name: each its own
// group, by code, with its own patients and footer.
TEST_F(RelPacientesSimpTest, PlacesOfOneNameBreakByTheirCodes)
{
    // Codes 1 and 2 share their name in all three tables, so only the code can tell the groups
    // apart.
    for (int c : {1, 2}) {
        db.execute(QStringLiteral("insert into cidades (codi_cidades, nome_cidades) values (?, 'SANTA LUZIA')"), {c});
        db.execute(QStringLiteral("insert into bairros (codi_bairros, nome_bairros) values (?, 'CENTRO')"), {c});
        db.execute(QStringLiteral("insert into ruas (codi_ruas, nome_ruas) values (?, 'RUA DAS FLORES')"), {c});
    }
    // By name the patients of the two places come in turn.
    const struct {
        int cod, lugar;
        const char* nome;
    } pacientes[] = {{10, 1, "ABEL"}, {11, 2, "BETO"}, {12, 1, "CAIO"}};
    // One place number fills city, neighbourhood and street, so the three groupings below must
    // split the patients alike: ABEL and CAIO in 1, BETO in 2.
    for (const auto& p : pacientes)
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, falecido, codi_cidades, codi_bairros, codi_ruas) "
                                  "values (?, ?, 'N', ?, ?, ?)"),
                   {p.cod, QString::fromLatin1(p.nome), p.lugar, p.lugar, p.lugar});
    form->chkPaciente->setChecked(true);
    // Keeps out the patients from SetUp, who have no place and would add to the groups.
    form->edtPaciente->setText(QStringLiteral("10-12"));
    const struct {
        int quebra;
        const char* nome;
    } casos[] = {{3, "SANTA LUZIA"}, {4, "CENTRO"}, {5, "RUA DAS FLORES"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quebra);
        form->RdgAgrupar->button(c.quebra)->setChecked(true);
        form->BtnImprimirClick();
        ASSERT_FALSE(saida.previewed.empty());
        const QString t = saida.lastPreviewed()->text();
        const QString nome = QString::fromLatin1(c.nome);
        // Headers print as code, dash and name. The two positions cut the text: the first group
        // runs up to the second header, the second to the end.
        const qsizetype um = t.indexOf(QStringLiteral("1 - ") + nome), dois = t.indexOf(QStringLiteral("2 - ") + nome);
        ASSERT_GE(um, 0) << t.toStdString();
        ASSERT_GT(dois, um) << t.toStdString();
        const QString primeiro = t.mid(um, dois - um), segundo = t.mid(dois);
        EXPECT_TRUE(primeiro.contains(QStringLiteral("ABEL")) && primeiro.contains(QStringLiteral("CAIO"))) << t.toStdString();
        EXPECT_FALSE(primeiro.contains(QStringLiteral("BETO"))) << t.toStdString();
        EXPECT_TRUE(segundo.contains(QStringLiteral("BETO"))) << t.toStdString();
        // Sorting by name alone and breaking by code would go 1, 2, 1 and print three footers;
        // breaking by name alone would print one.
        EXPECT_EQ(t.count(QStringLiteral("Total Geral de Pacientes:")), 2) << t.toStdString();
        // Each footer counts its own group's patients.
        EXPECT_TRUE(primeiro.contains(QStringLiteral("Total Geral de Pacientes:  | 2"))) << t.toStdString();
        EXPECT_TRUE(segundo.contains(QStringLiteral("Total Geral de Pacientes:  | 1"))) << t.toStdString();
    }
}
