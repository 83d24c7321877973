// The occupations register: browse, code search, what may be completed and
// the save's refusals.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "UCadastroCBO.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Decodes literals as UTF-8, so accented text such as "MÉDICO CLÍNICO" compares equal to what the
// form and the database hold.
QString S(const char* t) { return QString::fromUtf8(t); }

// Each test starts from three occupations and drives a real form over the test database: abre()
// shows it, vaiPara() looks a code up, atual() reads where the dataset stands and linha() reads
// what was stored. Checks can thus tell what is on screen from what reached the table.
class CadastroCBOTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // A default user for the tests; the read-only test replaces it before abre(), since the
        // form's permission is checked as soon as it is open.
        dmGeral->CodigoUsuario = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE, ODONTO, DISTRIB, ATIVO, IMPORTADO_SIA) "
          "VALUES ('223505', 'ENFERMEIRO', 0, 'N', 'N', 'N', 'S', 'N')");
        // The only seeded row with IMPORTADO_SIA 'S', and the one whose description and roles the
        // tests expect to be editable.
        x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE, ODONTO, DISTRIB, ATIVO, IMPORTADO_SIA) "
          "VALUES ('225125', 'MEDICO CLINICO', 0, 'N', 'N', 'N', 'S', 'S')");
        // Has the highest code, so it is where the form is expected to stand after opening, after
        // a failed search and after a save. Its role columns are left out of the insert.
        x("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO, IMPORTADO_SIA) VALUES ('515105', 'AGENTE COMUNITARIO', 'S', 'N')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, TPFINANC, VALIDA_IDADE, ATIVO) "
          "VALUES ('0301010064', 'CONSULTA MEDICA', 'PAB', 'S', 'S')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0301010064', '01')");
        // A second register type for the same procedure: one link to 225125 times two registers
        // gives the two grid rows expected below.
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0301010064', '02')");
        x("INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('225125', '0301010064', 'S')");
        // A dialog no test prepared an answer for becomes a test failure that shows its text.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        // The form goes first, while the modules and database it works on are still up.
        form.reset();
        ShellTest::TearDown();
    }
    // The returned pointer is borrowed: the fixture owns the form, and another call or TearDown
    // destroys it.
    TFrmCadastroCBO* abre()
    {
        form = std::make_unique<TFrmCadastroCBO>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return form.get();
    }
    // A code typed into "Código:" and the field left.
    void vaiPara(const QString& codigo)
    {
        // The handlers are called directly, so no real keyboard focus is needed. Order matters:
        // enter, then text, then exit, which performs the search. QLineEdit::setText does not emit
        // textEdited, hence the explicit signal.
        form->dbedtCodigoEnter();
        form->dbedtCodigo->setText(codigo);
        Q_EMIT form->dbedtCodigo->textEdited(codigo);
        form->dbedtCodigoExit();
    }
    QString atual() { return form->cdsCBO->FieldByName(S("CODIGO"))->AsString(); }
    QVariantList linha(const char* codigo)
    {
        // The column order fixes the indexes used by the tests: 0 description, 1 MEDICO, 2 ODONTO,
        // 3 AGENTE, 4 DISTRIB, 5 ATIVO. An unknown code gives an empty list, so index the result
        // only for codes that exist.
        const auto r = db.select(S("SELECT DESCRICAO, MEDICO, ODONTO, AGENTE, DISTRIB, ATIVO FROM CBO WHERE CODIGO = ?"),
                                 {S(codigo)});
        return r.isEmpty() ? QVariantList() : r[0];
    }
    std::unique_ptr<TFrmCadastroCBO> form;
};

} // namespace

TEST_F(CadastroCBOTest, OpensByNameOnTheLastAndFindsOccupationsByTheTypedCode)
{
    // The menu opens it by its name.
    TFuncaoConfig::AbreForm(S("FrmCadastroCBO"), 0, 0, 0);
    QWidget* aberta = TFuncaoConfig::LocalizaForm(S("FrmCadastroCBO"));
    ASSERT_NE(qobject_cast<TFrmCadastroCBO*>(aberta), nullptr) << dialogs->lastText().toStdString();
    // This instance was not created by abre(), so the fixture does not own it; it is deleted here
    // before a second one opens.
    delete aberta;
    TFrmCadastroCBO* f = abre();
    EXPECT_FALSE(f->btnExcluir->isVisible());
    EXPECT_EQ(atual(), S("515105"));
    // Found: the occupation and its procedures, once per register type.
    vaiPara(S("225125"));
    EXPECT_EQ(atual(), S("225125"));
    EXPECT_EQ(f->dbmemDescricao->toPlainText(), S("MEDICO CLINICO"));
    const QAbstractItemModel* m = f->grdProcedimentos->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), S("Descrição do Procedimento"));
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), S("0301010064"));
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), S("CONSULTA MEDICA"));
    EXPECT_EQ(f->dbedtFinanciamento->text(), S("PAB"));
    EXPECT_EQ(f->dbedtValidaIdade->text(), S("S"));
    QStringList registros;
    for (int r = 0; r < 2; ++r) {
        // The register field follows the grid's current row, so each row is selected before
        // reading. The values are sorted afterwards, so the test does not depend on row order.
        f->grdProcedimentos->setCurrentIndex(m->index(r, 0));
        registros << f->dbedtRegistro->text();
    }
    registros.sort();
    EXPECT_EQ(registros, (QStringList{S("01"), S("02")}));
    // Absent: the last occupation and the message; nothing changed.
    dialogs->clear();
    vaiPara(S("999999"));
    EXPECT_EQ(dialogs->lastText(), S("CBO não localizado!"));
    EXPECT_EQ(atual(), S("515105"));
    EXPECT_EQ(f->grdProcedimentos->model()->rowCount(), 0);
    // Typing an unknown code must not insert it as a new occupation.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM CBO WHERE CODIGO IN ('999999')")).toInt(), 0);
    EXPECT_EQ(linha("515105")[0].toString(), S("AGENTE COMUNITARIO"));
}

TEST_F(CadastroCBOTest, OnlyOccupationsOfTheProcedureTableHaveTheirDescriptionAndRolesCompleted)
{
    TFrmCadastroCBO* f = abre();
    struct Caso {
        const char* codigo;
        bool editavel;
    };
    for (const Caso& c : {Caso{"223505", false}, Caso{"225125", true}, Caso{"515105", false}}) {
        SCOPED_TRACE(c.codigo);
        vaiPara(S(c.codigo));
        ASSERT_EQ(atual(), S(c.codigo));
        for (QWidget* w : std::initializer_list<QWidget*>{f->dbmemDescricao, f->dbchkMedico, f->dbchkOdonto, f->dbchkAgente,
                                                          f->dbchkDistrib})
            EXPECT_EQ(w->isEnabled(), c.editavel) << w->objectName().toStdString();
        // ATIVO stays editable in all three cases, unlike the description and the roles.
        EXPECT_TRUE(f->dbchkAtivo->isEnabled());
        // Beside the disabled boxes the window says what enables them.
        EXPECT_EQ(f->lblSemTabelaSIA->isVisibleTo(f), !c.editavel);
        EXPECT_TRUE(f->lblSemTabelaSIA->text().contains(S("Importação SUS"))) << f->lblSemTabelaSIA->text().toStdString();
    }
    // The roles of a doctor who prescribes: ticked and stored.
    vaiPara(S("225125"));
    f->dbchkMedico->click();
    f->dbchkDistrib->click();
    f->dbmemDescricao->setPlainText(S("MÉDICO CLÍNICO"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // MEDICO is stored as a number and the other flags as 'S' or 'N'. The two clicks turned MEDICO
    // from 0 to 1 and DISTRIB from 'N' to 'S'; ODONTO and AGENTE keep their seeded 'N'.
    EXPECT_EQ(linha("225125"), (QVariantList{S("MÉDICO CLÍNICO"), 1, S("N"), S("N"), S("S"), S("S")}));
    // A save leaves the form on the last occupation, so every later edit has to call vaiPara()
    // again.
    EXPECT_EQ(atual(), S("515105"));
    // Any occupation may be made inactive.
    vaiPara(S("223505"));
    f->dbchkAtivo->click();
    f->btnGravar->click();
    EXPECT_EQ(linha("223505")[5].toString(), S("N"));

    // Without a description the save is refused and nothing is stored.
    vaiPara(S("225125"));
    // Two blanks, not an empty text: whitespace alone counts as no description.
    f->dbmemDescricao->setPlainText(S("  "));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Informe a descrição da CBO!"));
    EXPECT_EQ(linha("225125")[0].toString(), S("MÉDICO CLÍNICO"));
    // Moving on with a pending change asks; No discards it.
    f->dbmemDescricao->setPlainText(S("OUTRA"));
    // The answer must be queued before the click, because the question is raised while btnFirst is
    // being handled.
    dialogs->answer(mbNo);
    f->btnFirst->click();
    EXPECT_EQ(dialogs->lastText(), S("Deseja salvar o registro?"));
    EXPECT_EQ(linha("225125")[0].toString(), S("MÉDICO CLÍNICO"));
}

TEST_F(CadastroCBOTest, AReadOnlyUserBrowsesWithoutChangingAnything)
{
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'CBOs1', 1)"));
    // The two lists are matched by position: menu item CBOs1 belongs to FrmCadastroCBO, which ties
    // the PERMISSAO row above to this form.
    dmConexao->MenuNomes = QStringList{S("CBOs1")};
    dmConexao->MenuHints = QStringList{S("FrmCadastroCBO")};
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    TFrmCadastroCBO* f = abre();
    EXPECT_TRUE(f->SomenteLeitura);
    EXPECT_EQ(atual(), S("515105"));
    // 225125 is chosen because its fields are enabled for a user with full rights, so finding them
    // disabled here shows the effect of the permission and not of the occupation.
    form->cdsCBO->Locate(S("CODIGO"), S("225125"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->btnGravar, f->btnCancelar, f->dbmemDescricao, f->dbchkMedico,
                                                      f->dbchkOdonto, f->dbchkAgente, f->dbchkDistrib, f->dbchkAtivo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Qt ignores click() on a disabled button, so the dataset must stay in browse state and MEDICO
    // must keep its seeded 0.
    f->dbchkMedico->click();
    EXPECT_EQ(f->cdsCBO->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(linha("225125")[1].toInt(), 0);
}
