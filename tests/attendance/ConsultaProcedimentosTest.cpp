// The searches of the consultation's procedure tab.
#include "ConsultaJanelaFixture.h"

#include "UPesq_Generica.h"

#include <QToolButton>

namespace {

// Drives the generic search window without a user: a static hook runs when that window shows,
// reads its rows and presses OK on one of them.
class ConsultaProcedimentosTest : public ConsultaJanelaTest {
protected:
    void TearDown() override
    {
        // The hook is static and its lambda holds references to locals of pesquisa, so it must not
        // outlive the test that set it.
        TfrmPesq_Generica::AoExibir = nullptr;
        ConsultaJanelaTest::TearDown();
    }
    // Runs the search; the rows offered (first column), choosing the one given.
    QStringList pesquisa(QToolButton* botao, const QString& escolhe = QString())
    {
        QStringList oferecidos;
        TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& f) {
            f.CarregaTudo();
            // Stays -1 when no row matches; there is no break, so of several equal rows the last
            // one is chosen.
            int escolhida = -1;
            for (int linha = 0; linha < f.dscPesqGen->rowCount(); ++linha) {
                const QString v = f.dscPesqGen->ValorCampo(f.dscPesqGen->Origem(linha), 0).toString().trimmed();
                oferecidos << v;
                if (v == escolhe) escolhida = linha;
            }
            // Leaving without OK chooses nothing, which lets a caller ask only for the list of
            // rows.
            if (escolhida < 0) return;
            f.DefineLinhaAtual(escolhida);
            f.btnOKClick();
        };
        botao->setEnabled(true);   // the CBO search is off while the professional's CBO is fixed
        botao->click();
        // Empty when the click was refused with a message, because the hook then never ran.
        return oferecidos;
    }
};

} // namespace

TEST_F(ConsultaProcedimentosTest, SearchesOfTheProcedureTab)
{
    db.execute(QStringLiteral("INSERT INTO CBO (CODIGO, DESCRICAO) VALUES ('225125', 'MEDICO CLINICO')"));
    db.execute(QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0301010064', 'CONSULTA MEDICA', 'S')"));
    db.execute(QStringLiteral("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0301010064', '02')"));
    db.execute(QStringLiteral("INSERT INTO CID10 (COD, DESCR) VALUES ('J00', 'NASOFARINGITE AGUDA')"));
    // Both CIDs exist, but only J00 is linked to the procedure; the two settings at the end
    // therefore give one row and two.
    db.execute(QStringLiteral("INSERT INTO CID10 (COD, DESCR) VALUES ('I10', 'HIPERTENSAO')"));
    db.execute(QStringLiteral("INSERT INTO PROCEDNOVO_CID (PROCED_COD, COD_CID) VALUES ('0301010064', 'J00')"));
    abre();
    EXPECT_EQ(pesquisa(form->spbtnPesqCBO, QStringLiteral("225125")), QStringList{QStringLiteral("225125")});
    EXPECT_EQ(form->edtDescrCBO->text(), QStringLiteral("MEDICO CLINICO"));
    // Service and CID need a procedure.
    pesquisa(form->spbtnPesqServico);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Procedimento não selecionado."));
    pesquisa(form->spbtnPesqCID2);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código do procedimento inválido"));
    pesquisa(form->spbtnPesqClass);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Serviço não selecionado."));
    // The chosen procedure stays in the window, and the CID searches below pass the check that
    // refused them above.
    EXPECT_EQ(pesquisa(form->spbtnPesqProced, QStringLiteral("0301010064")), QStringList{QStringLiteral("0301010064")});
    EXPECT_EQ(form->edtNomeProced->text(), QStringLiteral("CONSULTA MEDICA"));
    // CruzaBPA_CID "N": only the procedure's CIDs; otherwise every CID.
    db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG) VALUES "
                              "((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), 'CruzaBPA_CID', 'N')"));
    EXPECT_EQ(pesquisa(form->spbtnPesqCID2, QStringLiteral("J00")), QStringList{QStringLiteral("J00")});
    EXPECT_EQ(form->edtNomeCIDProc->text(), QStringLiteral("NASOFARINGITE AGUDA"));
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET FLAG = 'S' WHERE CAMPO = 'CruzaBPA_CID'"));
    // The setting changed while the window was open, and the next search has to follow it: J00 and
    // I10.
    EXPECT_EQ(pesquisa(form->spbtnPesqCID2).size(), 2);
}
