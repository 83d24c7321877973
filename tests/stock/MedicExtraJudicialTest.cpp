// Extra medicines and the court-ordered supplies that name them.
#include "DistribuicaoFixture.h"

#include "UMedic_Extra.h"
#include "UMedic_Judicial.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

using namespace Farmacia;

namespace {

// Both windows run on a database seeded with contrasting pairs: a refused and an accepted class,
// an active and an inactive patient, a pharmacy and a transport supplier. Each test opens only the
// window it needs.
class MedicExtraJudicialTest : public JanelaEstoqueTest {
protected:
    void SetUp() override
    {
        JanelaEstoqueTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the flag is tested
        // before the inserts rely on what it prepared.
        if (HasFatalFailure()) return;
        const auto x = [&](const QString& sql) { db.execute(sql); };
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        // TIPO 1 is the synthetic class that a medicine may not take; class 2, with TIPO 0, is
        // accepted.
        x(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (1, 'ANALGESICOS', 1)"));
        x(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (2, 'ANALGESICOS SIMPLES', 0)"));
        x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (10, 'MARIA DA SILVA', 'S', 'N')"));
        x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (12, 'ANA INATIVA', 'N', 'N')"));
        x(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (30, 'DROGARIA', 'Farmacia')"));
        x(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (31, 'AUTO PECAS', 'Transporte')"));
        // Leaves the generator so that the next draw gives 5, the code the first test expects on
        // screen and in the saved row.
        x(QStringLiteral("ALTER SEQUENCE GEN_MEDIC_EXTRA RESTART WITH 4"));
    }
    void fecha() override
    {
        // A test opens one window, so the other pointer is null here; reset does nothing on it.
        extra.reset();
        judicial.reset();
    }
    std::unique_ptr<TfrmMedic_Extra> extra;
    std::unique_ptr<TfrmMedic_Judicial> judicial;
};

} // namespace

// Follows one window through new, duplicate, renamed and deleted medicines. The code on screen is
// a forecast; the real one is drawn from the generator when the row is saved, so the two can
// differ.
TEST_F(MedicExtraJudicialTest, ExtraMedicinesTakeTheGeneratorAtTheSave)
{
    TfrmMedic_Extra* f = abre(extra);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Medicamentos (Extras)"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("5"));
    EXPECT_TRUE(f->dbchkAtivo->isChecked());
    // Cancelling shows the same next code again.
    digita(f->dbedtNome, QStringLiteral("X"));
    // Giving up the record must not use up a number: the code shown next is still 5, and the save
    // below gets it.
    f->btnCancelarClick();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("5"));
    // A synthetic class is refused.
    digita(f->dbedtClasse, QStringLiteral("1"));
    // The exit handler runs the class check. The refusal also empties the field, so the code 1
    // cannot reach the save.
    f->dbedtClasseExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Somente contas analíticas podem ser cadastradas"));
    EXPECT_EQ(f->dbedtClasse->text(), QString());
    digita(f->dbedtClasse, QStringLiteral("2"));
    f->dbedtClasseExit();
    EXPECT_EQ(f->edtNomeClasse->text(), QStringLiteral("ANALGESICOS SIMPLES"));
    digita(f->dbedtNome, QStringLiteral("TRAMADOL"));
    f->btnGravar->click();
    // A null operand makes the whole SQL concatenation null, so this one comparison also proves
    // that ATIVO and USUARIO_COD, which the test never types, were filled: S and user 1.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME || ':' || CLASSE_COD || ':' || ATIVO || ':' || USUARIO_COD FROM MEDIC_EXTRA WHERE COD = 5")).toString(),
              QStringLiteral("TRAMADOL:2:S:1"));
    // Another workstation took 6 meanwhile: saved under 7 and told; the name must be new.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("6"));
    // Draws 6 without storing a row. The window goes on showing 6 until its own save draws 7.
    db.execute(QStringLiteral("SELECT GEN_ID(GEN_MEDIC_EXTRA, 1) FROM RDB$DATABASE"));
    digita(f->dbedtNome, QStringLiteral("TRAMADOL"));
    f->btnGravar->click();
    // The name check comes before the draw: had the refused save taken a number, CANABIDIOL would
    // be stored under 8 and not 7.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do medicamento já cadastrado"));
    digita(f->dbedtNome, QStringLiteral("CANABIDIOL"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 6 foi usado por outro usuário.\r\nO registro foi gravado com o código 7."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COD FROM MEDIC_EXTRA WHERE NOME = 'CANABIDIOL'")).toInt(), 7);
    // Renaming to another's name passes: the test is only for new rows.
    f->cdsCadastro->Cancel();
    // The save left the window on a new row, hence the Cancel before moving to a stored one.
    // ASSERT ends the test if 7 is not found, as the rename would then hit another row.
    ASSERT_TRUE(f->cdsCadastro->Locate(QStringLiteral("COD"), 7));
    digita(f->dbedtNome, QStringLiteral("TRAMADOL"));
    f->btnGravar->click();
    // Codes 5 and 7 now share the name.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MEDIC_EXTRA WHERE NOME = 'TRAMADOL'")).toInt(), 2);
    // A medicine named by a prescription is not deleted.
    db.execute(QStringLiteral("INSERT INTO ATMEDICNOVO (RECEITAMED_COD, EXTRA_COD, QT) VALUES (1, 5, 1)"));
    f->cdsCadastro->Cancel();
    ASSERT_TRUE(f->cdsCadastro->Locate(QStringLiteral("COD"), 5));
    // Only code 5 is named in ATMEDICNOVO. No answer is queued, because the refusal takes the
    // place of the confirmation.
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este medicamento consta em Receitas na Consulta. Não pode ser excluido"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MEDIC_EXTRA")).toInt(), 2);
    f->cdsCadastro->Cancel();
    ASSERT_TRUE(f->cdsCadastro->Locate(QStringLiteral("COD"), 7));
    // Code 7 has no prescription, so the deletion gets as far as the question. The answer must be
    // queued before the click that asks it.
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MEDIC_EXTRA")).toInt(), 1);
}

// Takes one record through its checks in turn: a bad patient, medicine, validity and supplier,
// then a save that passes.
TEST_F(MedicExtraJudicialTest, CourtOrderedSupplyNeedsAPharmacySupplierAndAnActiveMedicine)
{
    db.execute(QStringLiteral("INSERT INTO MEDIC_EXTRA (COD, NOME, ATIVO) VALUES (1, 'TRAMADOL', 'S')"));
    db.execute(QStringLiteral("INSERT INTO MEDIC_EXTRA (COD, NOME, ATIVO) VALUES (2, 'ANTIGO', 'N')"));
    TfrmMedic_Judicial* f = abre(judicial);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Medicamento Judicial"));
    // Opened empty; leaving the empty code fills the defaults.
    EXPECT_EQ(f->dbedtQuant->text(), QString());
    // The defaults come from entering and leaving an empty code, not from opening the window:
    // quantity 1, code 1, store 1 and today's date.
    f->dbedtCodigoEnter();
    f->dbedtCodigoExit();
    EXPECT_EQ(f->dbedtQuant->text(), QStringLiteral("1"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->edtNomeAlmox->text(), QStringLiteral("Central"));
    EXPECT_EQ(f->cdsJudicial->FieldByName(QStringLiteral("DATA_RETIR"))->AsDate(), hoje());
    // Patient, medicine and validity checks.
    digita(f->dbedtCodPac, QStringLiteral("12"));
    f->dbedtCodPacExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente está desativado, impossivel fazer a distribuição."));
    digita(f->dbedtCodPac, QStringLiteral("10"));
    f->dbedtCodPacExit();
    digita(f->dbedtMedic, QStringLiteral("2"));
    f->dbedtMedicExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código de Medicamento está inativo"));
    EXPECT_EQ(f->dbedtMedic->text(), QString());
    digita(f->dbedtMedic, QStringLiteral("1"));
    f->dbedtMedicExit();
    // Emptied so that the next check sees only what the validity field reports; the refusals
    // before it would make it fail.
    dialogs->clear();
    digita(f->dbedtValidade, hoje().toString(QStringLiteral("dd/MM/yyyy")));
    f->dbedtValidadeExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The limit is the current day: today passed without a word, yesterday brings the message.
    digita(f->dbedtValidade, hoje().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    f->dbedtValidadeExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Validade dever ser maior que hoje"));
    // A transport supplier is no supplier here.
    digita(f->dbedtFornec, QStringLiteral("31"));
    f->dbedtFornecExit();
    // A supplier of the wrong TIPO gets no name on leaving the field, and the save then stops on
    // that missing name.
    EXPECT_EQ(f->edtNomeFornec->text(), QString());
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do Fornecedor não foi preenchido"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM FARM_JUDICIAL")).toInt(), 0);
    digita(f->dbedtFornec, QStringLiteral("30"));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // Read in order: patient 10, medicine 1, supplier 30, quantity 1, store 1, user 1. Quantity
    // and store were never typed; they are the defaults filled at the start.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT PAC_COD || ':' || MEDIC_COD || ':' || FORNEC_COD || ':' || QUANT || ':' || ALMOX_COD || ':' || USUARIO_COD "
                                            "FROM FARM_JUDICIAL WHERE COD = 1")).toString(),
              QStringLiteral("10:1:30:1:1:1"));
    // The next record starts empty.
    EXPECT_EQ(f->cdsJudicial->State(), TDataSetState::dsInsert);
    // Empty and not 1: the new record gets its defaults only when its code field is left, as at
    // the opening.
    EXPECT_EQ(f->dbedtQuant->text(), QString());
}
