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

class RelPacientesSimpTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO, TITULO_NUMERO, ZONA_TITULO) VALUES (1, 'ANA', NULL, '123', '10')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO, TITULO_NUMERO) VALUES (2, 'ALICE', 'N', '')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO) VALUES (3, 'BRUNO', 'S')"));
        form = std::make_unique<TFrmFiltrosRelPacientesSimp>();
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
    EXPECT_GT(doc.pageSize().width(), doc.pageSize().height());
    const QStringList t = doc.pageLines(0);
    EXPECT_FALSE(t.filter(QStringLiteral("ANA")).isEmpty());
    EXPECT_TRUE(t.filter(QStringLiteral("BRUNO")).isEmpty());
    EXPECT_EQ(t.last(), QStringLiteral("Total de Pacientes:  | 2"));

    for (QCheckBox* c : {form->ChkCampoCodPac, form->ChkCampoCPF, form->ChkCampoTitulo, form->ChkCampoMunicipio,
                         form->ChkCampoBairro, form->ChkCampoRuas, form->ChkCampoNumero})
        c->setChecked(false);
    form->RdgAgrupar->button(1)->setChecked(true);   // by initial letter
    form->ChkTituloInformado->setChecked(true);
    form->BtnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    const auto& doc2 = *saida.lastPreviewed();
    EXPECT_LT(doc2.pageSize().width(), doc2.pageSize().height());
    const QStringList t2 = doc2.pageLines(0);
    EXPECT_TRUE(t2.filter(QStringLiteral("ALICE")).isEmpty());
    EXPECT_EQ(t2.last(), QStringLiteral("Total de Pacientes:  | 1"));
}
