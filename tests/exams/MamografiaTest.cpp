// The mammography request: the user's units only (ranges too), each breast's
// boxes in their own columns ("True"/"False" for the right breast's
// radiological control), the save's checks, and a new row without a unit
// dropped silently.
#include "ExamesFixture.h"

#include "UMamografia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

namespace {

// Drives the mammography window through its exit handlers and then reads the stored row back from
// EXAME_MAMOGRAFIA. SetUp limits the user to a list of units and seeds a patient whose codes the
// window has to show. One test fills a request step by step up to the save and returns to it; the
// other follows what SalvaPendencias does with an unfinished row. Both rely on the window opening
// on a new row.
class MamografiaTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        // The list allows 1 and the range 3 to 5, so 4 is accepted although it is not written out,
        // and 2 is refused.
        dmConexao->UnidadesPermitidas = S("(1,3-5)");
        for (const char* sql : {
                 "UPDATE UPS SET CODCNES = '7654321', RAZAO = 'POSTO DE SAUDE CENTRO' WHERE COD = 1",
                 "INSERT INTO UPS (COD, NFAN, ATIVO, CODCNES, RAZAO) VALUES (4, 'POSTO NORTE', 'S', '4444444', 'POSTO NORTE')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NMAE_PACIENTES, ESCOLAR_COD, RACA, CODI_CIDADES, "
                 "CODI_RUAS) VALUES (7, 'ANA', 'S', 'F', 'MARIA', 11, '3', 10, 30)",
             })
            db.execute(S(sql));
    }
    // Types into the edit and then calls the given exit handler, as leaving the field would; the
    // member pointer lets one helper serve different fields.
    static void poe(QLineEdit* e, const QString& t, void (TfrmMamografia::*saida)(), TfrmMamografia* f)
    {
        digita(e, t);
        (f->*saida)();
    }
};

TEST_F(MamografiaTest, UnitsOfTheUserAndEachBreastsOwnColumns)
{
    auto* f = abre<TfrmMamografia>();
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
    // The fixture's user is an administrator, yet unit 2 is refused here and its code is cleared
    // from the field.
    poe(f->dbedtUnidade, S("2"), &TfrmMamografia::dbedtUnidadeExit, f);
    EXPECT_EQ(dialogs->lastText(), S("Usuário NÃO tem permissão para acessar esta UPS"));
    EXPECT_EQ(f->dbedtUnidade->text(), QString());
    poe(f->dbedtUnidade, S("4"), &TfrmMamografia::dbedtUnidadeExit, f);   // in the range 3-5
    EXPECT_EQ(f->dbedtNome->text(), S("POSTO NORTE"));
    EXPECT_EQ(f->dbedtCNES->text(), S("4444444"));
    // The save checks one field after another: with the unit given it asks for the municipality,
    // and with that given for the patient.
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Favor informar o Municipio para continuar."));
    poe(f->dbedtCodMun, S("10"), &TfrmMamografia::dbedtCodMunExit, f);
    EXPECT_EQ(f->edtNomeMun->text(), S("SANTA LUZIA"));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Favor informar o Paciente para continuar."));
    poe(f->dbedtCodPac, S("7"), &TfrmMamografia::dbedtCodPacExit, f);
    EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
    EXPECT_EQ(f->DadosPaciente.value(S("ESCOLAR_COD"))->text(), S("11"));   // codes, not names
    EXPECT_EQ(f->DadosPaciente.value(S("RACA"))->text(), S("3"));
    EXPECT_EQ(f->DadosPaciente.value(S("NOME_RUAS"))->text(), S("RUA DIREITA"));
    // The left and right boxes are clicked unevenly, so a value written to the other breast's
    // column would show in the row read below.
    for (const char* c : {"ME_LIN_PALPAVEL_AXI", "MD_NOD_LOCAL_QSL", "CON_RAD_MD_NODULO", "CON_RAD_ME_NODULO", "LES_CAN_ME_ADEN"})
        f->Caixas.value(S(c))->click();
    QComboBox* nodulo = f->Escolhas.value(S("NODULO"));
    nodulo->setCurrentIndex(2);   // "Sim, mama esquerda", chosen as a user does
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted by
    // hand.
    Q_EMIT nodulo->activated(2);
    // Earlier refusals are still in the list of dialogs, so a save without messages is shown by an
    // unchanged count.
    const int antes = int(dialogs->shown.size());
    f->btnGravarClick();
    EXPECT_EQ(int(dialogs->shown.size()), antes);
    const auto r = db.select(S("select COD_UNIDADE, CODCNES, COD_PACIENTEMAMO, ME_LIN_PALPAVEL_AXI, MD_LIN_PALPAVEL_AXI, MD_NOD_LOCAL_QSL, "
                               "ME_NOD_LOCAL_QSL, CON_RAD_MD_NODULO, CON_RAD_ME_NODULO, LES_CAN_ME_ADEN, NODULO, USU from EXAME_MAMOGRAFIA"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toInt(), 4);
    EXPECT_EQ(r[0].value(1).toString(), S("4444444"));
    EXPECT_EQ(r[0].value(2).toInt(), 7);
    EXPECT_EQ(r[0].value(3).toString(), S("S"));
    EXPECT_TRUE(r[0].value(4).isNull());   // the right breast's box never touched
    EXPECT_EQ(r[0].value(5).toString(), S("S"));
    // A box that was not clicked leaves its column null; no "N" is written for it.
    EXPECT_TRUE(r[0].value(6).isNull());
    // The two CON_RAD columns differ on purpose: the right breast stores "True" and the left "S"
    // for the same checked state.
    EXPECT_EQ(r[0].value(7).toString(), S("True"));
    EXPECT_EQ(r[0].value(8).toString(), S("S"));
    EXPECT_EQ(r[0].value(9).toString(), S("S"));
    EXPECT_EQ(r[0].value(10).toString(), S("B"));
    EXPECT_EQ(r[0].value(11).toInt(), 1);
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);   // a new request started
    EXPECT_EQ(f->edtNomePac->text(), QString());

    // back to the stored request
    f->btnFirstClick();
    EXPECT_EQ(f->dbedtNome->text(), S("POSTO NORTE"));
    EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
    // "True" has to be read back as checked just as "S" is, and a null column as unchecked.
    EXPECT_TRUE(f->Caixas.value(S("CON_RAD_MD_NODULO"))->isChecked());
    EXPECT_FALSE(f->Caixas.value(S("MD_LIN_PALPAVEL_AXI"))->isChecked());
}

TEST_F(MamografiaTest, ANewRowWithoutUnitIsDroppedAndOneWithAUnitAsks)
{
    auto* f = abre<TfrmMamografia>();
    // The row now holds typed data but no unit, which is what decides that it is dropped.
    poe(f->dbedtProntuario, S("123"), &TfrmMamografia::LimpaPaciente, f);
    EXPECT_TRUE(f->SalvaPendencias(true));   // no unit: dropped without a question
    EXPECT_TRUE(dialogs->shown.isEmpty());
    f->NovoRegistro();
    poe(f->dbedtUnidade, S("1"), &TfrmMamografia::dbedtUnidadeExit, f);
    // The answer is scripted before the call that asks. After "No" SalvaPendencias still returns
    // true, so the caller may go on, but nothing is stored.
    dialogs->answer(mbNo);
    EXPECT_TRUE(f->SalvaPendencias(true));
    EXPECT_EQ(dialogs->lastText(), S("Deseja salvar o registro?"));
    EXPECT_EQ(db.selectValue(S("select count(*) from EXAME_MAMOGRAFIA")).toInt(), 0);

    // a unit the user may not use, written without leaving the field, is refused by the save
    f->NovoRegistro();
    // digita alone skips the exit handler, so the unit reaches the save unchecked and the save
    // itself has to refuse it.
    digita(f->dbedtUnidade, S("2"));
    EXPECT_FALSE(f->SalvaPendencias(false));
    EXPECT_EQ(dialogs->lastText(), S("Usuário NÃO tem permissão para acessar esta UPS"));
    EXPECT_EQ(db.selectValue(S("select count(*) from EXAME_MAMOGRAFIA")).toInt(), 0);
    // Gives up the refused row, so that it is no longer pending when TearDown destroys the window.
    f->btnCancelarClick();
}

} // namespace
