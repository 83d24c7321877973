/*
 * Drives the medicine register window against a test database, then reads back the tables, the
 * dataset and the dialogs. Each test starts with medicine 5 stored and the sequence at 40, so a
 * new medicine is shown as 6 and saved as 41. Small helpers replay a user's events, because the
 * window's checks run when a field is left or a button pressed. Dialogs are recorded: a question
 * needs its answer queued before the click that raises it, and the record is cleared where only
 * later messages count.
 */
#include "MedicamentoTestBase.h"

#include "UMedicamento.h"
#include "UMedicamentoSaldos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Adds one priced medicine with a barcode to the base data. Its code, name, barcode and price are
// used by the tests as the existing neighbour: the duplicate name, the used barcode, the stock
// value.
class MedicamentoTest : public ProdutoTest {
protected:
    void SetUp() override
    {
        ProdutoTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, CODB, UMED, PRECO) "
                                  "VALUES (5, 'DIPIRONA 500MG', 'DIP', '7891000000012', 1, 0.5)"));
        // The next number drawn is 41, far from the forecast 6, so a save that kept the forecast
        // would be noticed.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_MEDIC RESTART WITH 40"));
    }
    TfrmMedicamento* abreMedicamento() { return abre<TfrmMedicamento>(); }
    // The least a medicine needs to be saved.
    static void preenche(TfrmMedicamento* f, const QString& nome)
    {
        digita(f->dbedtNome, nome);
        // The short name is cut to 20 characters: "AMOXICILINA D'ÁGUA 500MG" gives "AMOXICILINA
        // D'ÁGUA 5".
        digita(f->dbedtNomeAbr, nome.left(20));
        digita(f->dbedtUnidade, QStringLiteral("1"));
    }
    // Leaving the code field comes before the add button, as for a user. A refused code shows its
    // message and adds no row, so the helper also serves the tests of refusals.
    static void programa(TfrmMedicamento* f, const QString& cod)
    {
        f->edtCodPrograma->setText(cod);
        f->edtCodProgramaExit();
        f->btnMaisProgrClick();
    }
    // Works like programa, with two amounts besides the code. The defaults 500 and 20 are the
    // values the first test finds in MEDCOMPO.
    static void componente(TfrmMedicamento* f, const QString& cod, const QString& dose = QStringLiteral("500"),
                           const QString& embal = QStringLiteral("20"))
    {
        f->edtCodCompon->setText(cod);
        f->edtCodComponExit();
        f->edtQtdDose->setText(dose);
        f->edtQtdEmbal->setText(embal);
        f->btnMaisComponClick();
    }
    static void escolhe(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        // In a helper ASSERT leaves only the helper: the test is marked as failed but goes on,
        // with the combo unchanged.
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice. Without
        // this line a handler on that signal would not run.
        Q_EMIT combo->activated(i);
    }
    void mostra(TfrmMedicamento* f, int cod)
    {
        // Entering, typing and leaving the code field is what loads a stored medicine; the exit
        // does the search.
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, QString::number(cod));
        f->dbedtCodigoExit();
    }
    QString medic(int cod, const QString& campo)
    {
        // A column name cannot be a bound parameter, so campo is joined to the text and only the
        // code is bound. A null column comes back as an empty string.
        return db.selectValue(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM MEDIC WHERE COD = ?"), {cod}).toString();
    }
};

} // namespace

// Covers the whole life of a medicine with lists: forecast 6, saved as 41 with one program and one
// component, shown again, and saved once more without the component.
TEST_F(MedicamentoTest, NewMedicineIsSavedWithItsListsUnderTheGeneratorCodeToldOnce)
{
    TfrmMedicamento* f = abreMedicamento();
    EXPECT_EQ(f->cdsMedicam->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("6"));   // highest code + 1, shown until the save
    EXPECT_EQ(f->cdsCompAtivo->RecordCount(), 0);
    EXPECT_EQ(f->pnlSaldos->Quantidade(), 0);
    preenche(f, QStringLiteral("AMOXICILINA D'ÁGUA 500MG"));
    programa(f, QStringLiteral("1"));
    componente(f, QStringLiteral("1"));
    // The same component twice is refused before any save.
    componente(f, QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Componente ativo já incluido"));
    // The refused second entry must not leave a half-made row in the list.
    EXPECT_EQ(f->cdsCompAtivo->RecordCount(), 1);
    EXPECT_TRUE(grava(f));

    // The apostrophe and the accented letter must survive the save unchanged.
    EXPECT_EQ(medic(41, QStringLiteral("NOME")), QStringLiteral("AMOXICILINA D'ÁGUA 500MG"));
    EXPECT_EQ(medic(41, QStringLiteral("USU")), QStringLiteral("1"));
    // Neither this value nor ATIVO was entered by the test; they are what a new medicine gets by
    // itself.
    EXPECT_EQ(medic(41, QStringLiteral("MIP")), QStringLiteral("N"));
    EXPECT_EQ(medic(41, QStringLiteral("ATIVO")), QStringLiteral("1"));
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODMED, CODCOMPO, QTD, EMB, EXC FROM MEDCOMPO")),
              (QVector<QVariantList>{{41, 1, 500, 20, 0}}));
    EXPECT_EQ(db.select(QStringLiteral("SELECT MEDIC, PROGRAMAS, EXC FROM MEDPROGRAMAS")), (QVector<QVariantList>{{41, 1, 0}}));
    // Filtered because the refused component also left a message in the record; what matters is
    // that the code is told exactly once.
    EXPECT_EQ(dialogs->texts().filter(QStringLiteral("foi gravada com o código")),
              QStringList{QStringLiteral("Esta Medicamento foi gravada com o código [41]")});
    // One insert is logged per row saved, the medicine first and its lists after it, each with the
    // final code 41 as key.
    EXPECT_EQ(dmConexao->SQLConnLog.select(QStringLiteral("SELECT TABELA, CHAVE, OPERACAO FROM LOGAR ORDER BY COD")),
              (QVector<QVariantList>{{QStringLiteral("Medic"), QStringLiteral("41"), QStringLiteral("I")},
                                     {QStringLiteral("MedProgramas"), QStringLiteral("41"), QStringLiteral("I")},
                                     {QStringLiteral("MedCompo"), QStringLiteral("41"), QStringLiteral("I")}}));
    // A new record follows, with empty lists.
    EXPECT_EQ(f->cdsMedicam->State(), TDataSetState::dsInsert);
    // The forecast is again the highest code plus one, now 41 + 1.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("42"));
    EXPECT_EQ(f->cdsPrograma->RecordCount(), 0);

    // Shown again: its lists follow it; a component removed is gone at the next save.
    mostra(f, 41);
    EXPECT_EQ(f->cdsPrograma->RecordCount(), 1);
    EXPECT_EQ(f->cdsCompAtivo->FieldByName(QStringLiteral("NOME_COMPOATIVOS"))->AsString(), QStringLiteral("DIPIRONA"));
    // Removing a row asks first, so the answer is queued ahead of the click.
    dialogs->answer(mbYes);
    f->btnMenosComponClick();
    // Taking a row out of a list must put the medicine itself into edit, although none of its own
    // fields changed; the next save then carries the removal.
    EXPECT_EQ(f->cdsMedicam->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDCOMPO")), 0);
    // Medicine 5 and 41: the second save changed the row and did not add another.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDIC")), 2);
}

// A refused row of a list leaves nothing saved: no medicine, no list, no audit.
TEST_F(MedicamentoTest, RefusedComponentRowLeavesNothingSavedAndNoAudit)
{
    TfrmMedicamento* f = abreMedicamento();
    preenche(f, QStringLiteral("DIAZEPAM 10MG"));
    // Program and component are both valid at this point; the component loses its record only
    // after it is in the list.
    programa(f, QStringLiteral("1"));
    componente(f, QStringLiteral("1"));
    // Another workstation deletes the component meanwhile.
    db.execute(QStringLiteral("DELETE FROM COMPOATIVOS WHERE CODI_COMPOATIVOS = 1"));
    // The result is not used here; the tables below tell what the save left behind.
    grava(f);
    // Only the seeded medicine 5 remains, so the new row did not outlive the refused component.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDIC")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDPROGRAMAS")), 0);
    EXPECT_EQ(auditoria(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOGAR")), 0);
    // The record stays on screen, unsaved.
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("DIAZEPAM 10MG"));
    // The component is still a pending change in the dataset. Were it marked as saved, the second
    // attempt would store the medicine without it.
    EXPECT_GT(f->cdsCompAtivo->ChangeCount(), 0);
    // Saved again once the component is back: all of it, on one code, told once.
    db.execute(QStringLiteral("INSERT INTO COMPOATIVOS (CODI_COMPOATIVOS, NOME_COMPOATIVOS, CONTROLADO) VALUES (1, 'DIPIRONA', '0')"));
    dialogs->clear();
    EXPECT_TRUE(grava(f));
    // Still 41, the first number of the sequence. Firebird does not roll sequences back, so a
    // second draw would show here as 42.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Esta Medicamento foi gravada com o código [41]")});
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODMED, CODCOMPO FROM MEDCOMPO")), (QVector<QVariantList>{{41, 1}}));
    EXPECT_EQ(db.select(QStringLiteral("SELECT MEDIC, PROGRAMAS FROM MEDPROGRAMAS")), (QVector<QVariantList>{{41, 1}}));
    // One row each for the medicine, its program and its component; the failed attempt added none.
    EXPECT_EQ(auditoria(), 3);
}

// A medicine marked MIP may not hold a controlled component. The test saves one without the mark,
// sets the mark and is refused, then lifts the control from the component and saves.
TEST_F(MedicamentoTest, MipWithAControlledComponentAnywhereInTheListIsRefused)
{
    TfrmMedicamento* f = abreMedicamento();
    preenche(f, QStringLiteral("CALMANTE"));
    componente(f, QStringLiteral("1"));
    componente(f, QStringLiteral("2"));   // controlled, second row
    // Puts the cursor on the harmless first row, so a check that read only the current row would
    // miss the controlled one.
    f->cdsCompAtivo->First();
    ASSERT_TRUE(grava(f));
    mostra(f, 41);
    // The mark is set only now: with MIP off, the same two components were saved without
    // objection.
    f->chkMIP->click();
    EXPECT_FALSE(grava(f));
    // Needed before last(), which may not be called on an empty list.
    ASSERT_FALSE(dialogs->shown.isEmpty());
    const TDialogRequest& caixa = dialogs->shown.last();
    EXPECT_EQ(caixa.caption, QStringLiteral("Validação"));
    EXPECT_EQ(caixa.icon, TMsgIcon::Warning);
    // The text names three possible causes together, even though only the controlled component was
    // entered here.
    EXPECT_EQ(caixa.text, QStringLiteral("Verifique as informações abaixo: \r\n\r\n - Este medicamento não pode ser isento de "
                                         "prescrição médica (MIP) pois contém um ou mais dos itens abaixo: \r\n • Tipo de "
                                         "Substância\r\n • Livro Controle Especial\r\n • Componente Ativo Controlado"));
    // The refusal left the stored value alone; the mark exists only on screen.
    EXPECT_EQ(medic(41, QStringLiteral("MIP")), QStringLiteral("N"));
    // A substance list alone refuses it too.
    f->btnCancelarClick();
    // The unsaved mark on 41 was cancelled first. Medicine 5 has no components, so the refusal
    // must come from the substance chosen below.
    mostra(f, 5);
    escolhe(f->cbxTpSubstancia, QStringLiteral("C1"));
    f->chkMIP->click();
    EXPECT_FALSE(grava(f));
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Validação"));
    // The component no longer controlled releases the first medicine at its next save.
    f->btnCancelarClick();
    // The control is lifted in the component's own table, so the check has to use the present
    // value there and not one kept with the medicine.
    db.execute(QStringLiteral("UPDATE COMPOATIVOS SET CONTROLADO = '0' WHERE CODI_COMPOATIVOS = 2"));
    mostra(f, 41);
    f->chkMIP->click();
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(medic(41, QStringLiteral("MIP")), QStringLiteral("S"));
}

// Barcode messages are warnings: they appear on leaving the field, and a code that drew one can
// still be saved.
TEST_F(MedicamentoTest, BarcodeCheckWarnsAndTheValueStillSaves)
{
    TfrmMedicamento* f = abreMedicamento();
    preenche(f, QStringLiteral("PARACETAMOL"));
    struct Caso {
        QString codigo, mensagem;
    };
    // The first code has 12 digits, one too few. The second has 13 but belongs to medicine 5. The
    // third repeats the first: the warning must come again, and the short code is left as the one
    // to be saved.
    const Caso casos[] = {
        {QStringLiteral("789100000001"), QStringLiteral("Código de Barras deve ter 13 digitos.")},
        {QStringLiteral("7891000000012"), QStringLiteral("Código de Barras já usado para 5 - DIP")},
        {QStringLiteral("789100000001"), QStringLiteral("Código de Barras deve ter 13 digitos.")},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        digita(f->DbeCodigoBarras, c.codigo);
        f->DbeCodigoBarrasExit();
        // Compares the whole list, so each exit must give its one message and no other.
        EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem}) << c.codigo.toStdString();
    }
    // CATMAT typed with blanks is stored without them.
    f->chkEnviarHorus->click();
    digita(f->dbedtCatmat, QStringLiteral(" BR 0267 715 "));
    escolhe(f->cbxTipoProduto, QStringLiteral("Básico"));
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(medic(41, QStringLiteral("CODB")), QStringLiteral("789100000001"));
    // Blanks are dropped inside the code as well as at its ends: " BR 0267 715 " becomes
    // BR0267715.
    EXPECT_EQ(medic(41, QStringLiteral("CODCATMAT")), QStringLiteral("BR0267715"));
    // The list shows a word, the table keeps its letter: Básico is stored as B.
    EXPECT_EQ(medic(41, QStringLiteral("TIPO_PRODUTO")), QStringLiteral("B"));
    EXPECT_EQ(medic(41, QStringLiteral("ENVIADO_HORUS")), QStringLiteral("S"));
}

// The book is derived from two choices, the medicine type and the substance list, and is worked
// out anew after each of them.
TEST_F(MedicamentoTest, BookFollowsMedicineTypeAndSubstanceList)
{
    // Case, the hyphen and the accent make no difference. The texts are UTF-8 literals, so
    // fromUtf8 is needed for the accented ones.
    for (const char* t : {"antibiotico", "Anti-Bióticos", "ANTIMICROBIANOS", "anti-microbiano"})
        EXPECT_TRUE(TfrmMedicamento::EhAntimicrobiano(QString::fromUtf8(t))) << t;
    // The whole text has to match: one letter too many, a leading blank or an empty text is
    // refused.
    for (const char* t : {"", "antibioticoss", "Analgésico", " antibiotico"})
        EXPECT_FALSE(TfrmMedicamento::EhAntimicrobiano(QString::fromUtf8(t))) << t;

    TfrmMedicamento* f = abreMedicamento();
    preenche(f, QStringLiteral("CEFALEXINA"));
    struct Passo {
        QString tipo, lista, livro;
    };
    // Each step chooses the type (when given), then the list (when given).
    const Passo passos[] = {
        {QStringLiteral("Anti-Bióticos"), QString(), QStringLiteral("ANTIMICROBIANOS")},
        {QString(), QStringLiteral("B1"), QStringLiteral("A3_B1_B2")},
        {QString(), QStringLiteral("C3"), QStringLiteral("ANTIMICROBIANOS")},
        {QStringLiteral("Analgésico"), QStringLiteral("C5"), QStringLiteral("C1_C2_C4_C5")},
        {QString(), QStringLiteral("A1"), QString()},
    };
    // The steps build on each other in one window. The antibiotic type gives ANTIMICROBIANOS, B1
    // takes over with its own book, and C3 returns to the book of the type. With the type changed
    // to Analgésico, C5 gives its own book and A1 leaves the field empty.
    for (const Passo& p : passos) {
        // An empty text means that this choice stays as the previous step left it.
        if (!p.tipo.isEmpty()) escolhe(f->cbxTipoMedicamento, p.tipo);
        if (!p.lista.isEmpty()) escolhe(f->cbxTpSubstancia, p.lista);
        EXPECT_EQ(f->cdsMedicam->FieldByName(QStringLiteral("LIVRO_SUBSTANCIA"))->AsString(), p.livro)
            << p.tipo.toStdString() << " " << p.lista.toStdString();
    }
    // The book may still be picked by hand; the type is saved as its list row.
    escolhe(f->cbxLivroSubstancia, QStringLiteral("Antimicrobianos"));
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(medic(41, QStringLiteral("LIVRO_SUBSTANCIA")), QStringLiteral("ANTIMICROBIANOS"));
    // The table keeps a code for the type, not its text; showing the medicine again at the end
    // must turn the code back into the same text.
    EXPECT_EQ(medic(41, QStringLiteral("COD_TIPO_MEDICAMENTO")), QStringLiteral("502"));
    // Choosing the book by hand did not touch the substance list, which is still A1.
    EXPECT_EQ(medic(41, QStringLiteral("TPSUBSTANCIA")), QStringLiteral("A1"));
    mostra(f, 41);
    EXPECT_EQ(f->cbxTipoMedicamento->currentText(), QStringLiteral("Analgésico"));
}

// Each case spoils one thing in a record that would otherwise be saved, and the save must stop
// with the message for that thing and write nothing.
TEST_F(MedicamentoTest, ChecksBeforeSavingStopAtTheirMessage)
{
    // Class 10 has TIPO 1 and is refused; class 11 has TIPO 0 and is accepted in the last part.
    db.execute(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (10, 'ANALGESICOS', 1)"));
    db.execute(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME, TIPO) VALUES (11, 'DIPIRONAS', 0)"));
    struct Caso {
        const char* nome;
        // Runs on a window already filled by preenche, just before the save.
        std::function<void(TfrmMedicamento*)> prepara;
        QString mensagem;
    };
    const Caso casos[] = {
        {"abreviado", [](TfrmMedicamento* f) { f->cdsMedicam->SetValue(QStringLiteral("NOMEABR"), QVariant()); },
         QStringLiteral("Falta nome abreviado do medicamento")},
        {"unidade", [](TfrmMedicamento* f) { f->cdsMedicam->SetValue(QStringLiteral("UMED"), QVariant()); },
         QStringLiteral("Digite a unidade de medida do medicamento")},
        {"classe desconhecida",
         [](TfrmMedicamento* f) {
             digita(f->dbedtClasse, QStringLiteral("99"));
             // Leaving the field may show a message of its own, but the record of dialogs is
             // cleared later; the expected text is the one from the save.
             f->dbedtClasseExit();
         },
         QStringLiteral("Classificação inválida")},
        {"classe sintetica obrigatoria",
         [this](TfrmMedicamento* f) {
             // Changed while the window is already open, so the setting has to be read at the
             // check. With '0' an empty class is accepted.
             db.execute(QStringLiteral("UPDATE CONFIG SET CK_CLASSMED = '1'"));
             digita(f->dbedtClasse, QStringLiteral("10"));
             f->dbedtClasseExit();
             EXPECT_EQ(dialogs->lastText(), QStringLiteral("Somente contas analíticas podem ser cadastradas"));
             // The refused class is taken out of the record again. That is why the save then
             // complains of an empty class and not of class 10.
             EXPECT_TRUE(f->cdsMedicam->FieldByName(QStringLiteral("CLASSE"))->IsNull());
         },
         QStringLiteral("Classe esta vazia")},
        {"horus sem catmat", [](TfrmMedicamento* f) { f->chkEnviarHorus->click(); },
         QStringLiteral("Medicamentos do Programa Horus devem ter o CATMAT e Tipo Produto preenchidos")},
        {"nome de outro", [](TfrmMedicamento* f) { digita(f->dbedtNome, QStringLiteral("DIPIRONA 500MG")); },
         QStringLiteral("Nome já cadastrado para medicamento [5]")},
    };
    for (const Caso& c : casos) {
        // Undoes what the class case switched on; otherwise the cases after it would stop at the
        // empty class before reaching their own check.
        db.execute(QStringLiteral("UPDATE CONFIG SET CK_CLASSMED = '0'"));
        TfrmMedicamento* f = abreMedicamento();
        preenche(f, QStringLiteral("NOVO"));
        c.prepara(f);
        // Comes after prepara, so that messages from preparing the record cannot pass for the
        // message of the save.
        dialogs->clear();
        grava(f);
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.nome;
        // Only the seeded medicine 5 is there: the refused record was not written.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDIC")), 1) << c.nome;
        EXPECT_EQ(f->pgcMedicamento->currentWidget(), f->tabCadastro) << c.nome;
    }
    // An analytic class passes; the HORUS labels follow the box.
    TfrmMedicamento* f = abreMedicamento();
    preenche(f, QStringLiteral("NOVO"));
    digita(f->dbedtClasse, QStringLiteral("11"));
    f->dbedtClasseExit();
    EXPECT_EQ(f->edtNomeClasse->text(), QStringLiteral("DIPIRONAS"));
    f->chkEnviarHorus->click();
    // Blue marks the fields as required while the box is on. The second click turns it off again,
    // which also lets the save below pass without a CATMAT.
    EXPECT_EQ(f->lblCatmat->styleSheet(), QStringLiteral("color: blue;"));
    f->chkEnviarHorus->click();
    EXPECT_EQ(f->lblTipoProduto->styleSheet(), QStringLiteral("color: black;"));
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(medic(41, QStringLiteral("CLASSE")), QStringLiteral("11"));
}

// Entries to the two lists are checked at the add button, one condition at a time, and a refused
// entry must leave both lists as they were.
TEST_F(MedicamentoTest, ListEntryChecks)
{
    TfrmMedicamento* f = abreMedicamento();
    struct Caso {
        QString codigo, dose, embal, mensagem;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Primeiro digite um código de componente ativo")},
        {QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Componente ativo não encontrado")},
        {QStringLiteral("1"), QString(), QStringLiteral("1"), QStringLiteral("Quantidade do Componente Ativo por Dose esta vazia")},
        {QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("Quantidade de Doses por Embalagem esta vazia")},
    };
    for (const Caso& c : casos) {
        // The same window takes the cases one after another, so each call overwrites the code and
        // both amounts of the one before.
        componente(f, c.codigo, c.dose, c.embal);
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
    }
    // The first element names std::pair because the type of the braced list is deduced from it;
    // the second is converted to that type.
    for (const auto& [codigo, mensagem] : {std::pair{QString(), QStringLiteral("Selecione um programa")},
                                           {QStringLiteral("9"), QStringLiteral("Programa inválido!")}}) {
        programa(f, codigo);
        EXPECT_EQ(dialogs->lastText(), mensagem);
    }
    programa(f, QStringLiteral("1"));
    // The second entry of program 1 is the duplicate; the count of 1 at the end shows that it was
    // not added.
    programa(f, QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Programa já incluído"));
    // None of the four refused components got into the list, which also makes it the empty list
    // the next click needs.
    EXPECT_EQ(f->cdsCompAtivo->RecordCount(), 0);
    f->btnMenosComponClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há nada para remover"));
    EXPECT_EQ(f->cdsPrograma->RecordCount(), 1);
}

// Puts a reference to medicine 5 into one table after another and tries to delete it. Each must
// stop the deletion with its own message; at the end, a reference that belongs to a material must
// not.
TEST_F(MedicamentoTest, DeletionGuards)
{
    struct Caso {
        // Statements run in order: where a movement has a header and lines, the header comes
        // first.
        QStringList sql;
        QString mensagem;
    };
    const QString emUso = QStringLiteral("Este Medicamento está em uso em outra tabela. Não será excluído");
    // The stock row has quantity 0 and still blocks, since its existence is what counts. In the
    // movement tables the line holds only the code 5; whether that is a medicine or a material is
    // told by the type in the header.
    const Caso casos[] = {
        {{QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (5, 'L1', '2030-01-01', 1, 0)")},
         QStringLiteral("Este medicamento possui movimentação no estoque. Impossível excluir")},
        {{QStringLiteral("INSERT INTO REQMED2 (COD, CODREQ, MED) VALUES (1, 1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO VACINA_CAMP (COD, CODVACINA) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO VACINA_CAL (COD, CODVACINA) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO VACINA_FAIXA (COD, VACINA_COD) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO PACXALE (PAC, MED) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO PACMED (CODPA, CODMED) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO ATMEDICNOVO (MEDIC_COD) VALUES (5)")}, emUso},
        {{QStringLiteral("INSERT INTO AUTORR2 (CODAUT, CODMED) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO DEVDISTR2 (CODDISTR, CODMED) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO DISTRIB2 (CODDISTR, CODMED, VALID, LOTE) VALUES (1, 5, '2030-01-01', 'L1')")}, emUso},
        {{QStringLiteral("INSERT INTO MEDIC_LABORAT (MEDIC_COD) VALUES (5)")}, emUso},
        {{QStringLiteral("INSERT INTO ALMOXARIF2 (MEDIC_COD) VALUES (5)")}, emUso},
        {{QStringLiteral("INSERT INTO TRANSFMEDIC (MEDIC_COD) VALUES (5)")}, emUso},
        {{QStringLiteral("INSERT INTO MEDPROGRAMAS (MEDIC, PROGRAMAS) VALUES (5, 1)")}, emUso},
        {{QStringLiteral("INSERT INTO MEDCOMPO (CODMED, CODCOMPO) VALUES (5, 1)")}, emUso},
        {{QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT) VALUES (1, 'Medicamento')"),
          QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA) VALUES (1, 1, 5)")},
         QStringLiteral("Este medicamento consta em Entradas, não pode ser excluido")},
        {{QStringLiteral("INSERT INTO IMPL (COD, TIPOP) VALUES (1, 'Medicamento')"),
          QStringLiteral("INSERT INTO IMPL2 (CODIMPL, CODPECA) VALUES (1, 5)")},
         QStringLiteral("Este medicamento consta em Implantação, não pode ser excluido")},
        {{QStringLiteral("INSERT INTO SAIDAS (COD, TIPOMAT) VALUES (1, 'Medicamento')"),
          QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA) VALUES (1, 1, 5)")},
         QStringLiteral("Este medicamento consta em Saídas, não pode ser excluido")},
        {{QStringLiteral("INSERT INTO TRANSFER (COD, TIPOITENS) VALUES (1, 'Medicamento')"),
          QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM) VALUES (1, 5)")},
         QStringLiteral("Este medicamento consta em Transferências, não pode ser excluido")},
        {{QStringLiteral("INSERT INTO MVESTOQUE (COD, TIPOEST) VALUES (1, 1)"),
          QStringLiteral("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID) VALUES (1, 5, 'L1', '2030-01-01')")},
         QStringLiteral("Este medicamento consta em Ajuste de Estoque, não pode ser excluido")},
    };
    // Line tables stand before their headers, the order that a foreign key between them would
    // demand. A table added to the cases must be added here too, or its row would go on blocking
    // the cases after it.
    static const char* const limpa[] = {"ESTMED", "REQMED2", "VACINA_CAMP", "VACINA_CAL", "VACINA_FAIXA", "PACXALE",
                                        "PACMED", "ATMEDICNOVO", "AUTORR2", "DEVDISTR2", "DISTRIB2", "MEDIC_LABORAT",
                                        "ALMOXARIF2", "TRANSFMEDIC", "MEDPROGRAMAS", "MEDCOMPO", "ENTRADAS2", "ENTRADAS",
                                        "IMPL2", "IMPL", "SAIDAS2", "SAIDAS", "TRANSFER2", "TRANSFER", "MVESTOQUE2",
                                        "MVESTOQUE"};
    TfrmMedicamento* f = abreMedicamento();
    for (const Caso& c : casos) {
        for (const QString& s : c.sql) db.execute(s);
        // Loads the medicine again for each case, so the deletion acts on a stored record and not
        // on a new one.
        mostra(f, 5);
        dialogs->clear();
        // No answer is queued: a guard must stop the deletion before the user is asked to confirm
        // it. The comparison with a single message below would fail on a question as well.
        EXPECT_FALSE(exclui(f)) << c.sql.first().toStdString();
        EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem}) << c.sql.first().toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDIC WHERE COD = 5")), 1);
        // Returns to a medicine without references before the next case.
        for (const char* t : limpa) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    // Movements of a material with the same code do not hold the medicine; "No" keeps it.
    db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT) VALUES (1, 'Material')"));
    // The line carries code 5, but its header 1 is of type Material, so it is no use of the
    // medicine.
    db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA) VALUES (1, 1, 5)"));
    mostra(f, 5);
    // Being asked at all shows that the guards let the deletion through; "No" then leaves the row
    // in place.
    dialogs->answer(mbNo);
    EXPECT_FALSE(exclui(f));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDIC WHERE COD = 5")), 1);
    dialogs->answer(mbYes);
    EXPECT_TRUE(exclui(f));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MEDIC WHERE COD = 5")), 0);
    // After the deletion the window goes on to a new record.
    EXPECT_EQ(f->cdsMedicam->State(), TDataSetState::dsInsert);
}

// Three batches of medicine 5 cover the cases: expired in store 2, valid to the end of today but
// with nothing left, and valid for 30 more days.
TEST_F(MedicamentoTest, StockPanelShowsBatchesWithTotalsHidesZerosAndPaintsExpired)
{
    // The day is taken from the database server, so the expected days left do not depend on this
    // machine's clock or on the date of the run.
    const QDate hoje = db.selectValue(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate();
    struct Lote {
        int almo;
        QString lote;
        QDate valid;
        int qt;
    };
    // Inserted out of order, so that the sorted lines below are the panel's own work and not the
    // order of storing.
    const Lote lotes[] = {{2, QStringLiteral("B1"), hoje.addDays(-1), 10}, {1, QStringLiteral("A2"), hoje, 0},
                          {1, QStringLiteral("A1"), hoje.addDays(30), 1990}};
    for (const Lote& l : lotes)
        db.execute(QStringLiteral("INSERT INTO ESTMED (COD, ALMO, LOTE, VALID, QT) VALUES (5, ?, ?, ?, ?)"),
                   {l.almo, l.lote, l.valid, l.qt});
    TfrmMedicamento* f = abreMedicamento();
    mostra(f, 5);
    TPainelSaldos* p = f->pnlSaldos;
    // Joins columns 0, 1 and 4 of each visible row: store, batch and days left. One comparison
    // then checks the rows, their order and the day count, such as 2/B1/-1 for yesterday.
    auto linhas = [p] {
        QStringList r;
        for (int i = 0; i < p->dscEstoque->rowCount(); ++i)
            r << p->dscEstoque->index(i, 0).data().toString() + QLatin1Char('/') + p->dscEstoque->index(i, 1).data().toString()
                    + QLatin1Char('/') + p->dscEstoque->index(i, 4).data().toString();
        return r;
    };
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1/A1/30"), QStringLiteral("1/A2/0"), QStringLiteral("2/B1/-1")}));
    // The count is 10 + 0 + 1990 = 2000, and at the price of 0.5 that makes 1.000,00.
    const QString totais = QStringLiteral("Contagem: 2000     Valor Total: R$ 1.000,00");
    EXPECT_EQ(p->lblTotais->text(), totais);
    // The batch valid until yesterday is painted; the one valid today is not.
    EXPECT_EQ(p->dscEstoque->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), TModeloSaldos::CorVencido());
    // The text colour is tested on another column than the background.
    EXPECT_EQ(p->dscEstoque->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), TModeloSaldos::CorTextoVencido());
    // A2 has 0 days left and no background of its own: a batch expires only after its last day.
    EXPECT_FALSE(p->dscEstoque->index(1, 0).data(Qt::BackgroundRole).isValid());

    p->chkOcultarZerados->click();
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1/A1/30"), QStringLiteral("2/B1/-1")}));
    // The hidden batch A2 has quantity 0, so hiding it cannot change the totals.
    EXPECT_EQ(p->lblTotais->text(), totais);
    // The choice stays while the window moves between medicines.
    f->btnCancelarClick();
    // Cancel leads to a new medicine, which has no batches, so rows and totals must be cleared and
    // not left over from medicine 5.
    EXPECT_EQ(p->dscEstoque->rowCount(), 0);
    EXPECT_EQ(p->lblTotais->text(), QStringLiteral("Contagem: 0     Valor Total: R$ 0,00"));
    mostra(f, 5);
    // Two rows and not three: the zero batch is still hidden when the medicine comes back.
    EXPECT_EQ(p->dscEstoque->rowCount(), 2);
    EXPECT_TRUE(p->chkOcultarZerados->isChecked());
}

// Pressing F5 on the price field fills the missing prices of stored medicines from their entries.
// Medicines 6 and 7 get one; 5 already has a price and 8 appears only in a material's entry.
TEST_F(MedicamentoTest, PriceFillTakesTheNewestEntryValueOfMedicinesWithoutPrice)
{
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO) VALUES (6, 'B', 'B', 1, 0)"));
    // Here PRECO is left null, while 6 and 8 have 0; both count as having no price.
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED) VALUES (7, 'C', 'C', 1)"));
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED, PRECO) VALUES (8, 'D', 'D', 1, 0)"));
    struct Item {
        int entrada;
        QString data, tipo;
        int peca;
        double valor;
    };
    // For 6 the entry of March wins over January, giving 2.5. For 7 the newest entry has value 0
    // and is passed over, so the older 3.75 is taken. The March value 9.0 must not replace the 0.5
    // of medicine 5.
    const Item itens[] = {
        {1, QStringLiteral("2024-01-10"), QStringLiteral("Medicamento"), 6, 1.25},
        {2, QStringLiteral("2024-03-10"), QStringLiteral("Medicamento"), 6, 2.5},    // newest for 6
        {2, QStringLiteral("2024-03-10"), QStringLiteral("Medicamento"), 5, 9.0},    // 5 has a price
        {3, QStringLiteral("2024-05-10"), QStringLiteral("Medicamento"), 7, 0},      // no value
        {1, QStringLiteral("2024-01-10"), QStringLiteral("Medicamento"), 7, 3.75},
        {4, QStringLiteral("2024-06-10"), QStringLiteral("Material"), 8, 4.0},       // a material's entry
    };
    int item = 0;
    for (const Item& i : itens) {
        // Entries 1 and 2 occur twice in the list; MATCHING updates the header already there,
        // where a plain insert would try to add it again.
        db.execute(QStringLiteral("UPDATE OR INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, TIPOMAT) VALUES (?, ?, ?) "
                                  "MATCHING (CODI_ENTRADA)"),
                   {i.entrada, QDate::fromString(i.data, Qt::ISODate), i.tipo});
        db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALOR) VALUES (?, ?, ?, ?)"),
                   {++item, i.entrada, i.peca, i.valor});
    }
    TfrmMedicamento* f = abreMedicamento();
    f->DbePreco->setFocus();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // sendEvent delivers the key at once, so the filling is over and its message recorded when the
    // next line runs.
    QApplication::sendEvent(f->DbePreco, &f5);
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("2 preços foram atualizados")});
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD, PRECO FROM MEDIC ORDER BY COD")),
              (QVector<QVariantList>{{5, 0.5}, {6, 2.5}, {7, 3.75}, {8, 0.0}}));
    EXPECT_EQ(f->cdsMedicam->State(), TDataSetState::dsInsert);
    // The filled prices went straight to the table and did not become pending changes of the open
    // window.
    EXPECT_EQ(f->cdsMedicam->ChangeCount(), 1);   // only the new record
}

// A permission row for the user turns the window read-only. It then opens on a stored medicine, as
// there is nothing this user could enter in a new one.
TEST_F(MedicamentoTest, RestrictedUserSeesTheLastMedicineReadOnly)
{
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED) VALUES (9, 'ZINCO', 'ZN', 1)"));
    // User, menu and permission are set before the window opens, because they decide the state it
    // opens in.
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmConexao->MenuNomes << QStringLiteral("Cadastro1");
    // The two lists run in parallel: the hint at the same position ties the menu item Cadastro1 to
    // this window, and MENUSU names the menu item.
    dmConexao->MenuHints << QStringLiteral("frmMedicamento");
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Cadastro1', 1)"));
    TfrmMedicamento* f = abreMedicamento();
    EXPECT_TRUE(f->SomenteLeitura);
    // The highest stored code, not the forecast 10 of a new record.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("9"));
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
}

// Text that the window fills in by itself must be selected when the field is entered, so that
// typing replaces it. Entering by mouse and by key are both tried, as Qt treats them differently.
TEST_F(MedicamentoTest, PreFilledCodeAndAbbreviatedNameAreReplacedByTyping)
{
    enum Entrada { Clique, Tecla };
    for (Entrada como : {Clique, Tecla}) {
        SCOPED_TRACE(como == Clique ? "click" : "key");
        TfrmMedicamento* f = abreMedicamento();
        ASSERT_FALSE(f->dbedtCodigo->text().isEmpty());
        // The next code shown is replaced, not prefixed.
        f->dbedtNome->setFocus(Qt::TabFocusReason);
        // A click normally sets the cursor and selects nothing, and QLineEdit selects its text for
        // a Tab but not for OtherFocusReason. In both cases the selection has to come from the
        // window.
        if (como == Clique) QTest::mouseClick(f->dbedtCodigo, Qt::LeftButton);
        else f->dbedtCodigo->setFocus(Qt::OtherFocusReason);
        // Lets work posted on the change of focus run before the keys arrive.
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->dbedtCodigo->hasFocus());
        QTest::keyClicks(f->dbedtCodigo, QStringLiteral("4300001"));
        // Without the selection the keys would join the code already shown, for instance 6 and
        // 4300001 as 64300001.
        EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4300001"));
        f->btnCancelarClick();
        // The name copied into the abbreviated name is replaced too.
        f->dbedtNome->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f->dbedtNome, QStringLiteral("PARACETAMOL 750MG"));
        if (como == Clique) QTest::mouseClick(f->dbedtNomeAbr, Qt::LeftButton);
        else QTest::keyClick(f->dbedtNome, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->dbedtNomeAbr->hasFocus());
        EXPECT_EQ(f->dbedtNomeAbr->selectedText(), QStringLiteral("PARACETAMOL 750MG"));
        QTest::keyClicks(f->dbedtNomeAbr, QStringLiteral("PARACET"));
        // Read from the dataset and not the field: this is the value a save would store.
        EXPECT_EQ(f->cdsMedicam->FieldByName(QStringLiteral("NOMEABR"))->AsString(), QStringLiteral("PARACET"));
        // A code field of the register is left with Tab and runs its exit.
        f->dbedtUnidade->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f->dbedtUnidade, QStringLiteral("1"));
        QTest::keyClick(f->dbedtUnidade, Qt::Key_Tab);
        EXPECT_FALSE(f->dbedtUnidade->hasFocus());
        // Nothing calls the exit handler here; the name of unit 1 appears only if the Tab key
        // really left the field.
        EXPECT_EQ(f->edtNomeUnidade->text(), QStringLiteral("COMPRIMIDO"));
        f->btnCancelarClick();
        // Destroys the window so that the second way of entering starts from a fresh one.
        form.reset();
    }
}

// The book picked by hand is stored, however it was picked (from the list
// or by its first letter) and on a new or a shown medicine.
TEST_F(MedicamentoTest, BookPickedByHandIsStored)
{
    enum Modo { Lista, Letra };
    // Four passes: a new and a stored medicine, each with the book chosen from the list and by its
    // first letter.
    for (const bool existente : {false, true}) {
        for (const Modo modo : {Lista, Letra}) {
            SCOPED_TRACE(std::to_string(existente) + " " + std::to_string(int(modo)));
            // Clears the book left by earlier passes; otherwise medicine 5 would already hold the
            // expected value in its second pass.
            db.execute(QStringLiteral("UPDATE MEDIC SET LIVRO_SUBSTANCIA = NULL"));
            TfrmMedicamento* f = abreMedicamento();
            if (existente) {
                mostra(f, 5);
                // Makes sure that medicine 5 was loaded, as the pass would otherwise test a new
                // record again.
                ASSERT_EQ(f->dbedtNome->text(), QStringLiteral("DIPIRONA 500MG"));
            } else {
                // The number keeps the names apart (CEFALEXINA 0 and CEFALEXINA 1), since a name
                // already stored for another medicine is refused.
                preenche(f, QStringLiteral("CEFALEXINA ") + QString::number(int(modo)));
            }
            QComboBox* c = f->cbxLivroSubstancia;
            // Beside the box: what fills it, and that a choice comes after them.
            EXPECT_TRUE(f->lblLivroRegra->text().contains(QStringLiteral("Tipo de Substância")));
            c->setFocus(Qt::TabFocusReason);
            if (modo == Lista) escolhe(c, QStringLiteral("Antimicrobianos"));
            else QTest::keyClicks(c, QStringLiteral("A"));
            ASSERT_EQ(c->currentText().toStdString(), "Antimicrobianos");
            // The choice must be in the record before the save; text that changed only in the box
            // would be lost.
            EXPECT_EQ(f->cdsMedicam->FieldByName(QStringLiteral("LIVRO_SUBSTANCIA"))->AsString().toStdString(), "ANTIMICROBIANOS");
            EXPECT_TRUE(grava(f)) << dialogs->texts().join(QLatin1Char('|')).toStdString();
            // Codes come from a rising sequence, so the highest one is the medicine just saved.
            const int cod = existente ? 5 : db.selectValue(QStringLiteral("SELECT MAX(COD) FROM MEDIC")).toInt();
            EXPECT_EQ(medic(cod, QStringLiteral("LIVRO_SUBSTANCIA")), QStringLiteral("ANTIMICROBIANOS"));
            form.reset();
        }
    }
}
