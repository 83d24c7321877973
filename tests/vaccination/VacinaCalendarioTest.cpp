// Vaccine calendar: the dose-kind list, the two calendars' rules (one kind
// per vaccine on the card, one kind and age on the report), the removal
// guarded by doses given, and the read-only user.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UTipoDose.h"
#include "UVacinaCalendario.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Every window test runs on this fixture: the database and modules come up first, then the test
// adds its own rows, calls abre, and drives the window by calling its handlers directly. Results
// are read twice, from the grids through linhas and from the tables through conta, so a list that
// disagrees with the database shows up. The window is not opened in SetUp, because rows and user
// rights have to be in place before it is built.
class VacinaCalendarioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed ASSERT returns from SetUp at once, so dmGeral is not touched unless the modules
        // started; GoogleTest then skips the test body but still runs TearDown.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // ADD_FAILURE is not fatal: the test is marked as failed with the dialog's text and still
        // runs on to its other checks.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)"));
        // Differs from code 10 in vacina = 0, which lets a test show that an existing medicine is
        // refused when it is not a vaccine.
        db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, ativo, vacina) values (11, 'DIPIRONA', 'DIPI', 1, 0)"));
    }
    void TearDown() override
    {
        // The window goes before the base teardown, so that it does not outlive what the base
        // fixture set up.
        form.reset();
        ShellTest::TearDown();
    }
    void abre()
    {
        form = std::make_unique<TfrmVacinaCalendario>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus only inside the active window; without this the setFocus and
        // hasFocus steps would depend on the window manager.
        QApplication::setActiveWindow(form.get());
    }
    void vacina(const QString& codigo)
    {
        // setText does not move the focus, so the exit handler has to be called by hand to load
        // the vaccine.
        form->edt_cod_vacina->setText(codigo);
        form->edt_cod_vacinaExit();
    }
    // The kind is given as the combo's index, which equals the kind's code: index 11 is stored and
    // listed as "Tratamento com uma dose". Index 0 is the blank entry and -1 is no selection at
    // all.
    void adiciona(bool relatorio, int tipo, const QString& idade)
    {
        (relatorio ? form->cbx_tipo2 : form->cbx_tipo)->setCurrentIndex(tipo);
        (relatorio ? form->edt_idade2 : form->edt_idade)->setText(idade);
        // Without this, lastText would still hold the refusal of an earlier call; cleared, it
        // stays empty after an accepted row, which is what the case tables expect.
        dialogs->clear();
        if (relatorio)
            form->bt_adicionar2Click();
        else
            form->bt_adicionarClick();
    }
    // Gives each row as "kind|age", for example "1ª Dose|2". QTableWidget::item returns null for a
    // cell that was never filled, so this needs both cells set, even in the placeholder row, which
    // comes out as "|".
    static QStringList linhas(QTableWidget* g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 0)->text() + QLatin1Char('|') + g->item(i, 1)->text();
        return r;
    }
    int conta(const QString& tabela)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text. The count
        // covers vaccine 10 alone.
        return db.selectValue(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where codvacina = 10")).toInt();
    }
    std::unique_ptr<TfrmVacinaCalendario> form;
};

} // namespace

// A plain TEST, since these static functions need neither database nor window.
TEST(TiposDose, NamesInWordsAndDigitsAndTheUnknownCodes)
{
    struct Caso {
        int codigo;
        const char* nome;
        const char* digitos;
    };
    // Covers both ends of the valid range, 1 and 38, and the codes just outside it. The number of
    // doses cannot be worked out from the code: 11 to 30 suggests code minus 10, yet 31 stands for
    // 24 doses, not 21.
    const Caso casos[] = {
        {1, "1ª Dose", "1ª Dose"},
        {6, "1º Reforço", "1º Reforço"},
        {11, "Tratamento com uma dose", "Tratamento com 1 dose"},
        {30, "Tratamento com vinte doses", "Tratamento com 20 doses"},
        {31, "Tratamento com vinte quatro doses", "Tratamento com 24 doses"},
        {38, "Reforço", "Reforço"},
        {0, "Não Informado", "Não Informado"},
        {39, "Não Informado", "Não Informado"},
        {-1, "Não Informado", "Não Informado"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TTiposDose::Nome(c.codigo), QString::fromUtf8(c.nome)) << c.codigo;
        EXPECT_EQ(TTiposDose::NomeDigitos(c.codigo), QString::fromUtf8(c.digitos)) << c.codigo;
    }
    const QStringList itens = TTiposDose::ItensSelecao();
    // One blank entry plus 38 kinds. It is an ASSERT because the lines below index the list, up to
    // 38.
    ASSERT_EQ(itens.size(), 39);
    EXPECT_TRUE(itens[0].isEmpty());
    for (int i = 1; i <= 38; ++i) EXPECT_EQ(itens[i], TTiposDose::NomeDigitos(i)) << i;
}

TEST_F(VacinaCalendarioTest, CardCalendarTakesOneRowPerKindAndTheDatabaseGivesTheCodes)
{
    abre();
    vacina(QStringLiteral("11"));   // a medicine that is not a vaccine leaves the window cleared
    EXPECT_TRUE(form->edt_vacina->text().isEmpty());
    // Kind and age are both valid here, so the missing vaccine is the one thing left to refuse.
    adiciona(false, 1, QStringLiteral("2"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Vacina Vazio!"));

    vacina(QStringLiteral("10"));
    EXPECT_EQ(form->edt_vacina->text(), QStringLiteral("BCG"));
    EXPECT_EQ(linhas(form->grid), QStringList{QStringLiteral("|")});   // an empty list shows one empty row

    struct Caso {
        int tipo;
        const char* idade;
        const char* mensagem;   // empty: accepted
    };
    // The cases build on each other, so their order matters: kind 1 at age 4 is refused because
    // kind 1 at age 2 was accepted just before. The blank entry 0 is refused like no selection,
    // unlike on the report calendar.
    const Caso casos[] = {
        {-1, "2", "Campo Dose Vazio!"},
        {0, "2", "Campo Dose Vazio!"},
        {1, "", "Campo Idade Vazio!"},
        {1, "2", ""},
        {1, "4", "Tipo já inserido!"},
        {2, "4", ""},
        {11, "6", ""},
    };
    for (const Caso& c : casos) {
        adiciona(false, c.tipo, QString::fromLatin1(c.idade));
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.tipo << " " << c.idade;
    }
    // Three of the seven cases were accepted; a refused one must leave no row behind.
    EXPECT_EQ(conta(QStringLiteral("vacina_cal")), 3);
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from vacina_cal where cod is null or dtalt is null")).toInt(), 0);
    // The grid shows the wording of Nome ("uma dose"), not that of NomeDigitos ("1 dose").
    EXPECT_EQ(linhas(form->grid), (QStringList{QStringLiteral("1ª Dose|2"), QStringLiteral("2ª Dose|4"),
                                               QStringLiteral("Tratamento com uma dose|6")}));
    // The last case was accepted, and an accepted row empties both fields.
    EXPECT_EQ(form->cbx_tipo->currentIndex(), -1);
    EXPECT_TRUE(form->edt_idade->text().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("vacina_cal2")), 0);   // the report calendar is apart
}

TEST_F(VacinaCalendarioTest, ReportCalendarTakesOneKindAtSeveralAgesAndTheEmptyKind)
{
    abre();
    vacina(QStringLiteral("10"));
    // What must be unique here is the pair of kind and age: 1 at 4 joins 1 at 2, and only the
    // repeated 1 at 2 is refused. The blank entry is stored as kind 0, while -1 is still refused.
    const struct {
        int tipo;
        const char* idade;
        const char* mensagem;
    } casos[] = {
        {-1, "2", "Campo Dose Vazio!"},
        {1, "2", ""},
        {1, "4", ""},
        {1, "2", "Tipo e Idade já inserido!"},
        {0, "12", ""},
    };
    for (const auto& c : casos) {
        adiciona(true, c.tipo, QString::fromLatin1(c.idade));
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.tipo << " " << c.idade;
    }
    // Firebird's list() joins values in the order it reads them, so the sorting is done in the
    // inner select.
    EXPECT_EQ(db.selectValue(QStringLiteral("select list(tipo || ':' || idade, ' ') from "
                                            "(select tipo, idade from vacina_cal2 order by tipo, idade)"))
                  .toString(),
              QStringLiteral("0:12 1:2 1:4"));
    EXPECT_EQ(linhas(form->grid2), (QStringList{QStringLiteral("Não Informado|12"), QStringLiteral("1ª Dose|2"),
                                                QStringLiteral("1ª Dose|4")}));
    // Removed without a check for doses, after the delete question.
    form->grid2->setCurrentCell(1, 0);
    // The answer has to be queued before the click, because the question is asked inside the
    // handler.
    dialogs->answer(mbYes);
    form->bt_remover2Click();
    // Only the selected age went; the other row of the same kind is still there.
    EXPECT_EQ(linhas(form->grid2), (QStringList{QStringLiteral("Não Informado|12"), QStringLiteral("1ª Dose|4")}));
    EXPECT_EQ(conta(QStringLiteral("vacina_cal2")), 2);
}

TEST_F(VacinaCalendarioTest, CardRowWithADoseStaysAndOneWithoutGoesAfterTheQuestion)
{
    db.execute(QStringLiteral("insert into vacina_cal (codvacina, tipo, idade) values (10, 1, 0)"));
    db.execute(QStringLiteral("insert into vacina_cal (codvacina, tipo, idade) values (10, 2, 2)"));
    // The insert gave no cod, so it is read back: a dose points to the calendar row's cod, not to
    // its kind.
    const qint64 comDose = db.selectValue(QStringLiteral("select cod from vacina_cal where tipo = 1")).toLongLong();
    db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, abate) values (1, 1, ?, 'N')"), {comDose});
    abre();
    vacina(QStringLiteral("10"));
    // Rows are listed by kind, so row 0 is the one with a dose and row 1 the one without.
    form->grid->setCurrentCell(0, 0);
    form->bt_removerClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não pode ser excluído, existe histórico!"));
    EXPECT_EQ(conta(QStringLiteral("vacina_cal")), 2);

    form->grid->setCurrentCell(1, 0);
    dialogs->answer(mbNo);
    form->bt_removerClick();
    EXPECT_EQ(conta(QStringLiteral("vacina_cal")), 2);
    // The row is not selected again: after the "no", the same row must still be current for this
    // second click.
    dialogs->answer(mbYes);
    form->bt_removerClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir esse item?"));
    EXPECT_EQ(conta(QStringLiteral("vacina_cal")), 1);
    EXPECT_EQ(linhas(form->grid), QStringList{QStringLiteral("1ª Dose|0")});

    // Another vaccine code clears both lists; letters never reach the code.
    form->edt_cod_vacina->setFocus();
    form->edt_cod_vacina->clear();
    // Typed key by key, because text put in by setText would bypass an input validator.
    QTest::keyClicks(form->edt_cod_vacina, QStringLiteral("a1b"));
    EXPECT_EQ(form->edt_cod_vacina->text(), QStringLiteral("1"));
    form->edt_cod_vacinaExit();
    EXPECT_EQ(linhas(form->grid), QStringList{QStringLiteral("|")});
}

TEST_F(VacinaCalendarioTest, ReadOnlyUserSeesTheListsWithoutTheFourButtons)
{
    db.execute(QStringLiteral("insert into vacina_cal (codvacina, tipo, idade) values (10, 1, 0)"));
    // The right reaches the window in two steps: MMNOME matches an entry of MenuNomes, and the
    // entry at the same position in MenuHints names the window.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'CalendriodeVacina2', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("CalendriodeVacina2")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmVacinaCalendario")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    abre();
    EXPECT_TRUE(form->SomenteLeitura);
    // isVisible is also false while a parent is hidden, so this check means something only because
    // abre has already shown the window.
    for (QPushButton* b : {form->bt_adicionar, form->bt_remover, form->bt_adicionar2, form->bt_remover2})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    vacina(QStringLiteral("10"));
    EXPECT_EQ(linhas(form->grid), QStringList{QStringLiteral("1ª Dose|0")});
}

TEST_F(VacinaCalendarioTest, TabOutOfTheVaccineCodeLoadsBothCalendars)
{
    db.execute(QStringLiteral("insert into vacina_cal2 (codvacina, tipo, idade) values (10, 9, 12)"));
    abre();
    form->edt_cod_vacina->setFocus();
    QTest::keyClicks(form->edt_cod_vacina, QStringLiteral("10"));
    // No handler is called by hand here: the Tab key alone must move the focus and set off the
    // loading that the other tests trigger directly.
    QTest::keyClick(form->edt_cod_vacina, Qt::Key_Tab);
    EXPECT_FALSE(form->edt_cod_vacina->hasFocus());
    EXPECT_EQ(form->edt_vacina->text(), QStringLiteral("BCG"));
    EXPECT_EQ(linhas(form->grid2), QStringList{QStringLiteral("Única|12")});
}
