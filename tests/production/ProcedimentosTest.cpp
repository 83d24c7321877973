// The procedure register: its filters over a small procedure table, the
// occupation and diagnosis filters, and the change dialog storing the flags.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UProcedimentos.h"

#include <QHeaderView>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <functional>

namespace {

// Checks the procedure register window: which procedures its filters list, how the occupation and
// diagnosis grids follow the current row, and what the change dialog stores. SetUp() fills small
// tables in which each procedure differs in a way some filter must notice; abre() opens a new
// window on them and codigos() reads a grid back as a list of codes. The main list has one row per
// procedure and register type, so a procedure with two types appears twice and counts twice. The
// change dialog is reached by name through TFuncaoConfig, in a mode where it does not hold up the
// test.
QString S(const char* t) { return QString::fromUtf8(t); }

class ProcedimentosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // With this set, a click that opens a modal dialog returns at once and the test can go on
        // to work the dialog. It is a static shared by the tests, so TearDown() sets it back.
        TFuncaoConfig::ModalNaoBloqueia = true;
        const auto proc = [&](const char* codigo, const char* nome, const char* financ, int min, int max, const char* ativo) {
            db.execute(S("INSERT INTO PROCEDNOVO (CODIGO, NOME, TPFINANC, IDADE_MIN, IDADE_MAX, ATIVO, VALOR, EXIGE_CBO, "
                         "EXIGE_CID, PACTO) VALUES (?, ?, ?, ?, ?, ?, 10, 'N', 'N', 'N')"),
                       {S(codigo), S(nome), S(financ), min, max, S(ativo)});
        };
        proc("0101010010", "CONSULTA AMBULATORIAL", "PAB", 0, 110, "S");
        // Both age limits are 999, beyond the window's upper limit of 110, yet the procedure is
        // expected in the list at opening.
        proc("0201010020", "BIOPSIA", "MAC", 999, 999, "S");
        proc("0301010030", "CURATIVO", "PAB", 5, 109, "S");
        // Inactive and with a register type other than the two BPA ones, so it takes both a wider
        // status and all register types to list it.
        proc("0401010040", "RETIRADO DA TABELA", "PAB", 0, 999, "N");
        // Gets no register row, so it is listed only when all register types are chosen. The
        // apostrophe in its name is for the name search.
        proc("0501010050", "BANHO D'AGUA", "PAB", 20, 60, "S");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0101010010', '01')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0101010010', '02')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0201010020', '02')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0301010030', '01')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0401010040', '03')");
        x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, ATIVO) VALUES ('225125', 'MEDICO CLINICO', 1, 'S')");
        x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, ATIVO) VALUES ('223505', 'ENFERMEIRO', 0, 'S')");
        x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, ATIVO) VALUES ('999990', 'OCUPACAO EXTINTA', 0, 'N')");
        x("INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('225125', '0101010010', 'S')");
        x("INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('223505', '0101010010', 'S')");
        x("INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('225125', '0301010030', 'S')");
        // The one occupation of 0201010020 is inactive, which lets the occupation filter be tried
        // with a code that is refused elsewhere but still finds a row.
        x("INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('999990', '0201010020', 'S')");
        x("INSERT INTO CID10 (COD, DESCR) VALUES ('A00', 'COLERA')");
        x("INSERT INTO CID10 (COD, DESCR) VALUES ('B01', 'VARICELA')");
        x("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('A00', '0201010020')");
        x("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('B01', '0201010020')");
        x("INSERT INTO PROCEDNOVO_CID (COD_CID, PROCED_COD) VALUES ('B01', '0101010010')");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        // A dialog left open by a failed check is removed before the window it was opened from.
        // When there is none, LocalizaForm() gives null and the delete does nothing.
        delete TFuncaoConfig::LocalizaForm(S("frmProced_Altera"));
        form.reset();
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    TfrmProcedimentos* abre()
    {
        // Replaces the window of an earlier call, which is destroyed here: pointers taken from it
        // are no longer valid.
        form = std::make_unique<TfrmProcedimentos>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return form.get();
    }
    // The codes listed, one per row, in the grid's order.
    static QStringList codigos(const QTableView* grade)
    {
        // Reads column 0, which holds the code in the procedure, occupation and diagnosis grids
        // alike. Repeated codes are kept, since the number of rows is part of what is checked.
        QStringList r;
        const QAbstractItemModel* m = grade->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->data(m->index(i, 0)).toString();
        return r;
    }
    std::unique_ptr<TfrmProcedimentos> form;
};

} // namespace

TEST_F(ProcedimentosTest, FiltersRebuildTheProcedureList)
{
    // The menu opens it by its name.
    TFuncaoConfig::AbreForm(S("frmProcedimentos"), 0, 0, 0);
    QWidget* aberta = TFuncaoConfig::LocalizaForm(S("frmProcedimentos"));
    ASSERT_NE(qobject_cast<TfrmProcedimentos*>(aberta), nullptr) << dialogs->lastText().toStdString();
    // This window was opened by name and is not held by the fixture, so the test deletes it
    // itself.
    delete aberta;
    TfrmProcedimentos* f = abre();
    const QString c1 = S("0101010010"), c2 = S("0201010020"), c3 = S("0301010030"), c4 = S("0401010040"),
                  c5 = S("0501010050");
    // At opening: both BPA register types, active procedures, ages 0 to 110.
    EXPECT_EQ(codigos(f->grdProcedimentos), (QStringList{c1, c1, c2, c3}));
    EXPECT_EQ(f->edtQtdeProced->text(), S("4"));
    EXPECT_EQ(f->cboxTipoFinanc->count(), 3);   // blank, MAC, PAB

    struct Caso {
        const char* nome;
        std::function<void(TfrmProcedimentos*)> filtro;
        QStringList esperados;
    };
    // Each case starts from the settings at opening: active procedures of both BPA register types.
    // A case that expects 0501010050 or 0401010040 therefore chooses all register types first.
    const std::vector<Caso> casos = {
        {"todos registros", [](auto* f) { f->rbRegTodos->click(); }, {c1, c1, c2, c3, c5}},
        {"consolidado", [](auto* f) { f->rbRegConsolidado->click(); }, {c1, c3}},
        {"individualizado", [](auto* f) { f->rbRegIndividualizado->click(); }, {c1, c2}},
        {"idade minima 10",
         [](auto* f) {
             f->rbRegTodos->click();
             // The procedure's minimum age must reach the limit: 20 and 999 pass, 0 and 5 do not.
             f->edtIdadeMin->setValue(10);
             f->AbreProcedimentos();
         },
         {c2, c5}},
        {"idade minima 10 e consolidado",
         [](auto* f) {
             // Both filters hold together: register '01' leaves the procedures with minimum ages 0
             // and 5, and the age limit of 10 removes both.
             f->edtIdadeMin->setValue(10);
             f->rbRegConsolidado->click();
         },
         {}},
        {"idade maxima 109",
         [](auto* f) {
             // A maximum of 110 is over the limit and 109 is just within it. The procedure with
             // 999 stays listed all the same.
             f->edtIdadeMax->setValue(109);
             f->AbreProcedimentos();
         },
         {c2, c3}},
        {"inativos", [](auto* f) { f->rbRegTodos->click(); f->rbStatusInativos->click(); }, {c4}},
        {"todos os status",
         [](auto* f) {
             f->rbRegTodos->click();
             f->rbStatusTodos->click();
         },
         {c1, c1, c2, c3, c4, c5}},
        {"nome com apostrofo",
         [](auto* f) {
             f->rbRegTodos->click();
             // Found in "BANHO D'AGUA": the search takes part of a name in either case, and the
             // apostrophe counts as a letter of the text and must not end the SQL literal.
             f->edtPesq->setText(S("d'ag"));
             f->AbreProcedimentos();
         },
         {c5}},
        {"financiamento",
         [](auto* f) {
             f->cboxTipoFinanc->setCurrentText(S("MAC"));
             f->AbreProcedimentos();
         },
         {c2}},
        {"codigo digitado",
         [](auto* f) {
             f->edtProced->setText(S("0301010030"));
             // Leaving the code field applies the filter by itself, with no call to
             // AbreProcedimentos().
             f->edtProcedExit();
         },
         {c3}},
        {"codigo colado com comando", [](auto* f) {
             f->edtProced->setText(S("1;DROP"));
             f->edtProcedExit();
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        c.filtro(form.get());
        EXPECT_EQ(codigos(form->grdProcedimentos), c.esperados);
        // The count is of rows, not of different procedures: two rows of 0101010010 count as 2.
        EXPECT_EQ(form->edtQtdeProced->text(), QString::number(c.esperados.size()));
    }
    // The window is still that of the last case, whose text is no procedure's code, so no name is
    // shown. The table keeps its five rows.
    EXPECT_EQ(form->edtNomeProced->text(), QString());
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PROCEDNOVO")).toInt(), 5);

    // The typed code shows its name; the order only rearranges the rows read.
    f = abre();
    f->edtProced->setText(c3);
    f->edtProcedExit();
    EXPECT_EQ(f->edtNomeProced->text(), S("CURATIVO"));
    f->edtProced->clear();
    f->edtProcedExit();
    f->rbOrdemDescricao->click();
    // By name: BIOPSIA, CONSULTA AMBULATORIAL twice, CURATIVO.
    EXPECT_EQ(codigos(f->grdProcedimentos), (QStringList{c2, c1, c1, c3}));
}

TEST_F(ProcedimentosTest, OccupationAndDiagnosisGridsFollowTheProcedureOrFreezeOnTheTypedCode)
{
    TfrmProcedimentos* f = abre();
    // The first procedure's occupations and diagnoses, the doctor's mark.
    EXPECT_EQ(codigos(f->grdCBO), (QStringList{S("223505"), S("225125")}));
    // Column 2 shows the MEDICO flag as a check box. The codes checked above fix the rows: 225125,
    // stored with 1, is row 1, and 223505, stored with 0, is row 0.
    EXPECT_EQ(f->grdCBO->model()->data(f->grdCBO->model()->index(1, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(f->grdCBO->model()->data(f->grdCBO->model()->index(0, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(codigos(f->grdCID), (QStringList{S("B01")}));
    EXPECT_EQ(f->edtQtdeCBO->text(), S("2"));
    // The last row is 0301010030, which has one occupation and no diagnosis, so both grids must
    // have been read again for it.
    f->btnLast->click();
    EXPECT_EQ(f->dbedtNome->text(), S("CURATIVO"));
    EXPECT_EQ(codigos(f->grdCBO), (QStringList{S("225125")}));
    EXPECT_EQ(f->edtQtdeCID->text(), S("0"));

    // An occupation typed: only its procedures; its grid stays on it.
    f->edtCBO->setText(S("225125"));
    f->edtCBOExit();
    EXPECT_EQ(codigos(f->grdProcedimentos), (QStringList{S("0101010010"), S("0101010010"), S("0301010030")}));
    EXPECT_EQ(f->edtNomeCBO->text(), S("MEDICO CLINICO"));
    // The first procedure also has occupation 223505; seeing only 225125 shows that the grid no
    // longer follows the row.
    f->btnFirst->click();
    EXPECT_EQ(codigos(f->grdCBO), (QStringList{S("225125")}));
    // An inactive one is said so and filters all the same.
    dialogs->clear();
    f->edtCBO->setText(S("999990"));
    f->edtCBOExit();
    EXPECT_EQ(dialogs->lastText(), S("C.B.O. inativo. Não será aceito"));
    EXPECT_EQ(codigos(f->grdProcedimentos), (QStringList{S("0201010020")}));
    // Cleared: no filter from the next reading on.
    f->edtCBO->clear();
    f->edtCBOExit();
    // Emptying the field does not have to refresh the list; the test reads it again before
    // counting the 4 rows of the opening.
    f->AbreProcedimentos();
    EXPECT_EQ(f->edtQtdeProced->text(), S("4"));

    // A diagnosis typed in lower case.
    f->edtCID->setText(S("b01"));
    f->edtCIDExit();
    // The typed b01 has to match the stored B01. Two procedures have it, and the first is listed
    // for each of its two register types.
    EXPECT_EQ(codigos(f->grdProcedimentos), (QStringList{S("0101010010"), S("0101010010"), S("0201010020")}));
    EXPECT_EQ(f->edtNomeCID->text(), S("VARICELA"));
    EXPECT_EQ(codigos(f->grdCID), (QStringList{S("B01")}));
    // Quote, semicolon and dashes are taken as part of the code, which matches no diagnosis: both
    // lists end up empty without an SQL error.
    f->edtCID->setText(S("X';--"));
    f->edtCIDExit();
    EXPECT_EQ(f->edtQtdeProced->text(), S("0"));
    EXPECT_EQ(f->edtQtdeCID->text(), S("0"));
    // On an empty list there is nothing to change.
    dialogs->clear();
    f->btnAltera->click();
    EXPECT_EQ(dialogs->lastText(), S("Selecione um procedimento"));
    // The message takes the place of the dialog, which must not have been created.
    EXPECT_EQ(TFuncaoConfig::LocalizaForm(S("frmProced_Altera")), nullptr);
}

TEST_F(ProcedimentosTest, ChangeDialogStoresTheFlagsOfTheProcedureByItsCode)
{
    TfrmProcedimentos* f = abre();
    // The procedure listed twice (two register types): the change reaches its one row.
    ASSERT_EQ(f->cdsProcedimentos->FieldByName(S("CODIGO"))->AsString(), S("0101010010"));
    f->btnAltera->click();
    auto* d = qobject_cast<TfrmProced_Altera*>(TFuncaoConfig::LocalizaForm(S("frmProced_Altera")));
    ASSERT_NE(d, nullptr) << dialogs->lastText().toStdString();
    EXPECT_EQ(d->windowTitle(), S("Alteração de Procedimentos"));
    EXPECT_EQ(d->dbedtNome->text(), S("CONSULTA AMBULATORIAL"));
    // The abbreviation was stored empty; entering the field fills it with the procedure's name,
    // and the save below stores it.
    d->dbedtAbrevEnter();
    EXPECT_EQ(d->dbedtAbrev->text(), S("CONSULTA AMBULATORIAL"));
    d->dbchkExigeCBO->click();
    d->dbchkPacto->click();
    d->btnGravar->click();
    QCoreApplication::processEvents();
    const auto linha = db.select(S("SELECT ABREV, EXIGE_CBO, EXIGE_CID, PACTO FROM PROCEDNOVO WHERE CODIGO = '0101010010'"));
    ASSERT_EQ(linha.size(), 1);
    // The two flags clicked went from N to S; EXIGE_CID was not touched and stays N.
    EXPECT_EQ(linha[0], (QVariantList{S("CONSULTA AMBULATORIAL"), S("S"), S("N"), S("S")}));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PROCEDREGISTRO WHERE PROCEDNOVO = '0101010010'")).toInt(), 2);
    // The window behind the dialog shows the stored flag without being reopened, and its list
    // still has 4 rows.
    EXPECT_EQ(f->dbedtExigeCBO->text(), S("S"));
    EXPECT_EQ(f->edtQtdeProced->text(), S("4"));
    // The tooltip is set when the pointer comes over the field, so the event is sent directly in
    // place of a mouse move.
    QEvent entra(QEvent::Enter);
    QCoreApplication::sendEvent(f->dbedtComplex, &entra);
    EXPECT_EQ(f->dbedtComplex->toolTip(), S("CONSULTA AMBULATORIAL"));

    // Cancel gives the row back as it was stored.
    f->btnAltera->click();
    // The dialog is looked up again after the second click, as the pointer from the first opening
    // may no longer be valid.
    d = qobject_cast<TfrmProced_Altera*>(TFuncaoConfig::LocalizaForm(S("frmProced_Altera")));
    ASSERT_NE(d, nullptr);
    d->dbchkExigeCID->click();
    d->btnCancelar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->dbedtExigeCID->text(), S("N"));
    // The cancel must also take the dataset out of editing, besides undoing the flag on screen and
    // leaving the table as it was.
    EXPECT_EQ(f->cdsProcedimentos->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(db.selectValue(S("SELECT EXIGE_CID FROM PROCEDNOVO WHERE CODIGO = '0101010010'")).toString(), S("N"));
}

// No column title of the lists is cut: each column is at least as wide as
// its title needs in the window's font.
TEST_F(ProcedimentosTest, ColumnTitlesAreNotCut)
{
    TfrmProcedimentos* f = abre();
    for (QTableView* g : f->findChildren<QTableView*>()) {
        QHeaderView* h = g->horizontalHeader();
        for (int c = 0; c < h->count(); ++c) {
            // A hidden column has width 0 in the header and would fail the comparison, though it
            // has no title to cut.
            if (g->isColumnHidden(c)) continue;
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c))
                << g->objectName().toStdString() << " "
                << g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
        }
    }
}
