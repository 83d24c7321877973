// Referral centre registers: specialities with their price lines,
// agreements and places of care.
#include "TestDb.h"

#include "UCentralConvenios.h"
#include "UCentralLocal.h"
#include "UCentralTipos.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shared by the three registers. It starts them with an empty set of tables and a fixed session;
// each test inserts the rows it needs before opening its window.
class CentralCadastrosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Price lines are stored with this date, which the test of the types checks.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Opens any of the registers. There is one owner for all of them, so a second call destroys
    // the window opened before.
    template <class T>
    T* abre()
    {
        auto* f = new T;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Focus changes take effect only in the active window, and the registers look up a code
        // when its field loses the focus.
        QApplication::setActiveWindow(f);
        return f;
    }
    // Emits textEdited by hand, because setText does not, and the windows would not take the text
    // as typed.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralCadastrosTest, AgreementNamesAreUniqueAndAPriceLineGuardsTheDeleteBeforeTheQuestion)
{
    db.execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME, QUANT, LIMITE) VALUES (1, 'SUS ESTADUAL', 10, 1000)"));
    auto* f = abre<TfrmCentralConvenios>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Central de Marcação - Convênios"));
    // The register opens on a new record with the next code, 2 after the existing 1.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    digita(f->dbedtNome, QStringLiteral("SUS ESTADUAL"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este nome de convênio já está cadastrado"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALCONVENIOS")), 1);
    digita(f->dbedtNome, QStringLiteral("CONSÓRCIO"));
    digita(f->dbedtQuant, QStringLiteral("25"));
    // The comma is the decimal mark: the column must end up with 1500.5.
    digita(f->dbedtLimite, QStringLiteral("1500,50"));
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QUANT FROM CENTRALCONVENIOS WHERE COD = 2")).toInt(), 25);
    EXPECT_DOUBLE_EQ(db.selectValue(QStringLiteral("SELECT LIMITE FROM CENTRALCONVENIOS WHERE COD = 2")).toDouble(), 1500.5);
    // After a save the window is ready for the next agreement.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));

    // A known code moves to its row; renaming it to the other's name is refused.
    digita(f->dbedtCodigo, QStringLiteral("2"));
    // Leaving the code field looks the code up. Because 2 exists, the window moves to its row
    // instead of renumbering the new record.
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("CONSÓRCIO"));
    digita(f->dbedtNome, QStringLiteral("SUS ESTADUAL"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este nome de convênio já está cadastrado"));
    // The agreement's own name is put back and saved, so the refused edit is not still pending
    // when the next code is typed.
    digita(f->dbedtNome, QStringLiteral("CONSÓRCIO"));
    f->btnGravar->click();

    // An unknown code starts a new record.
    digita(f->dbedtCodigo, QStringLiteral("77"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    // Code 77 has no row, so a blank insertion begins. It is never saved, which the count at the
    // end of the test confirms.
    EXPECT_EQ(f->cdsConvenios->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(f->dbedtNome->text().isEmpty());

    // The guard comes before the question.
    db.execute(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)"));
    // A price line now uses agreement 1, which is what must block its deletion.
    db.execute(QStringLiteral("INSERT INTO CENTRALTIPOXCONVENIOS (CODCONVENIOS, CODTIPO, VALOR, QUANT, DATA) VALUES (1, 1, 10, 1, '2024-01-01')"));
    digita(f->dbedtCodigo, QStringLiteral("1"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    dialogs->clear();
    f->btnExcluir->click();
    // The whole list is compared: one message and no question before it.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Impossivel excluir, cadastro consta em tipos de exame/consulta")});
    digita(f->dbedtCodigo, QStringLiteral("2"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    // Agreement 2 has no price line, so this time the question is asked and needs an answer.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excluir este convênio?"));
    // Only agreement 1 is left: 2 was deleted and 77 never stored.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALCONVENIOS")), 1);
}

TEST_F(CentralCadastrosTest, TypeSavesWithItsPriceLinesAndRefusesARepeatedAgreement)
{
    db.execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (4, 'SUS ESTADUAL')"));
    db.execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (5, 'CONSÓRCIO')"));
    auto* f = abre<TfrmCentralTipos>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Central Marcação - Especialidades"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    digita(f->dbedtNome, QStringLiteral("ULTRASSOM"));
    // Choosing the exam button is what stores TIPO 1 further down.
    f->rbExame->click();

    // A line is refused while the agreement's name is empty.
    digita(f->edtCodConvenio, QStringLiteral("9"));
    // Agreement 9 does not exist, so leaving its field finds no name. The add button checks that
    // name, not the code.
    f->edtQuant->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f->edtNomeConvenio->text().isEmpty());
    f->btnItemMais->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome não preenchido"));
    digita(f->edtCodConvenio, QStringLiteral("4"));
    f->edtQuant->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->edtNomeConvenio->text(), QStringLiteral("SUS ESTADUAL"));
    digita(f->edtQuant, QStringLiteral("10"));
    digita(f->edtValor, QStringLiteral("45,90"));
    f->btnItemMais->click();
    EXPECT_EQ(f->cdsConvenios->RecordCount(), 1);
    // Adding a line clears the entry fields for the next agreement.
    EXPECT_TRUE(f->edtCodConvenio->text().isEmpty());
    digita(f->edtCodConvenio, QStringLiteral("4"));
    f->btnItemMais->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Convênio já inserido"));
    // Lines are collected in cdsConvenios only; until the type itself is saved none of them is in
    // the database.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPOXCONVENIOS")), 0);

    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIPO FROM CENTRALTIPO WHERE COD = 1")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QUANT FROM CENTRALTIPOXCONVENIOS WHERE CODTIPO = 1 AND CODCONVENIOS = 4")).toInt(), 10);
    EXPECT_DOUBLE_EQ(db.selectValue(QStringLiteral("SELECT VALOR FROM CENTRALTIPOXCONVENIOS WHERE CODTIPO = 1")).toDouble(), 45.9);
    // The line takes the session date, although nobody typed one.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DATA FROM CENTRALTIPOXCONVENIOS WHERE CODTIPO = 1")).toDate(), QDate(2024, 2, 15));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    // The window has moved on to new type 2, which must not inherit the lines of type 1.
    EXPECT_EQ(f->cdsConvenios->RecordCount(), 0);

    // A new type left without a name is discarded silently.
    dialogs->clear();
    // Compare the register of places, which answers an empty name with a message.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPO")), 1);

    // Back on the first type its lines are read again; a removed line goes at the save.
    f->btnFirst->click();
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("ULTRASSOM"));
    EXPECT_TRUE(f->rbExame->isChecked());
    ASSERT_EQ(f->cdsConvenios->RecordCount(), 1);
    // The line stores only the agreement's code, so its name has to be fetched again when the
    // lines are read.
    EXPECT_EQ(f->cdsConvenios->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("SUS ESTADUAL"));
    dialogs->answer(mbYes);
    f->btnItemMenos->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir este convênio?"));
    // Taking the line out of the grid is not enough; this save carries the removal to the table.
    f->btnGravar->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPOXCONVENIOS")), 0);
}

TEST_F(CentralCadastrosTest, TypeSaveFailureLeavesTypeAndLinesUnsavedAndDeleteIsGuarded)
{
    db.execute(QStringLiteral("INSERT INTO CENTRALCONVENIOS (COD, NOME) VALUES (4, 'SUS ESTADUAL')"));
    // The price line's write fails inside the save.
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE 'falha injetada'"));
    // Fails the insertion of the line, not of the type, so it shows whether the two are stored
    // together.
    db.execute(QStringLiteral("CREATE TRIGGER TR_TESTE FOR CENTRALTIPOXCONVENIOS BEFORE INSERT AS BEGIN EXCEPTION EX_TESTE; END"));
    auto* f = abre<TfrmCentralTipos>();
    digita(f->dbedtNome, QStringLiteral("CARDIOLOGIA"));
    digita(f->edtCodConvenio, QStringLiteral("4"));
    f->btnItemMais->click();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Contate o Suporte"));
    // No type without its lines: the failed line must take the type down with it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPO")), 0);
    db.execute(QStringLiteral("DROP TRIGGER TR_TESTE"));
    // Saves again without typing anything. Both rows appear, so the failed save had kept the type
    // and its line in the window.
    f->btnGravar->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPO")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPOXCONVENIOS")), 1);

    // A type used by a request stays; one unused goes with its lines.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
    // A request of type 1 now exists and must block the deletion, even though the user says yes.
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS) VALUES (1, 1, 1, 1)"));
    f->btnFirst->click();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, este registro esta cadastrado em marcação de consultas"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPO")), 1);
    db.execute(QStringLiteral("DELETE FROM CENTRALAGENDA"));
    dialogs->answer(mbYes);
    // With the request gone the same deletion goes through.
    f->btnExcluir->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPO")), 0);
    // The price line had no delete of its own, so it was removed along with its type.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALTIPOXCONVENIOS")), 0);
}

TEST_F(CentralCadastrosTest, PlaceTakesTheSessionMunicipalityAndRefusesOnlyANewRepeatedName)
{
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (4106902, 'CURITIBA')"));
    db.execute(QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (3, 'Centro')"));
    db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (8, 'RUA XV')"));
    db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'HOSPITAL A')"));
    // Has to be set before the window opens, because the new place takes its municipality from
    // here at that moment.
    dmConexao->PrefeituraCidade = QStringLiteral("4106902");
    auto* f = abre<TfrmCentralLocal>();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->dbedtMunicipio->text(), QStringLiteral("4106902"));
    EXPECT_EQ(f->edtNomeMunicipio->text(), QStringLiteral("CURITIBA"));
    f->btnGravar->click();
    // A place without a name is refused with a message, not dropped silently like a type.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do local vazio"));
    digita(f->dbedtNome, QStringLiteral("HOSPITAL A"));
    digita(f->dbedtLograd, QStringLiteral("8"));
    digita(f->dbedtBairro, QStringLiteral("3"));
    // Typing in the next field already takes the focus from the street; the district is typed last
    // and needs this explicit move to be looked up.
    f->dbedtMunicipio->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->edtNomeLograd->text(), QStringLiteral("RUA XV"));
    // The district is stored as 'Centro' and shown in capitals.
    EXPECT_EQ(f->edtNomeBairro->text(), QStringLiteral("CENTRO"));
    digita(f->dbedtNum, QStringLiteral("100"));
    f->btnGravar->click();
    // The message gives the code of the place that already has the name.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome de local já esta cadastrado no Código 1"));
    digita(f->dbedtNome, QStringLiteral("HOSPITAL B"));
    f->btnGravar->click();
    // Checks four columns in one value. A null in any of them would make the joined text null, so
    // the comparison also proves that all four were filled.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LOGRAD || '-' || NUM || '-' || BAIRRO_COD || '-' || MUNICIPIO FROM CENTRALLOCAL WHERE COD = 2"))
                  .toString(),
              QStringLiteral("8-100-3-4106902"));

    // Renaming a place to another's name is accepted.
    digita(f->dbedtCodigo, QStringLiteral("2"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->edtNomeLograd->text(), QStringLiteral("RUA XV"));
    digita(f->dbedtNome, QStringLiteral("HOSPITAL A"));
    f->btnGravar->click();
    // Two places now share the name. The check covers new records only, whereas the agreements
    // refuse a repeated name when one is renamed too.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALLOCAL WHERE NOME = 'HOSPITAL A'")), 2);

    // A place used by a request cannot be deleted; the question comes first.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
    // The request uses place 1, which protects it from deletion; place 2 stays unused.
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, LOCAL, STATUS) VALUES (1, 1, 1, 2)"));
    digita(f->dbedtCodigo, QStringLiteral("1"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // The full list fixes the order: first the question, then the refusal. The agreements do it
    // the other way round.
    EXPECT_EQ(dialogs->texts(), (QStringList{QStringLiteral("Excluir este registro ?"),
                                             QStringLiteral("Impossivel excluir, este registro encontra-se em Marcação de Consulta")}));
    digita(f->dbedtCodigo, QStringLiteral("2"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // Place 2 went and place 1 stayed.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CENTRALLOCAL")), 1);
}

TEST_F(CentralCadastrosTest, AReadOnlyUserSeesTheLastPlaceAndCannotSave)
{
    db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'HOSPITAL A')"));
    db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (2, 'HOSPITAL B')"));
    // The permission belongs to user 5 and to a menu item, which the two lists below tie to this
    // window by position.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'LocaisdeConsultaEx1', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("LocaisdeConsultaEx1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmCentralLocal")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    auto* f = abre<TfrmCentralLocal>();
    EXPECT_TRUE(f->SomenteLeitura);
    // A user who may write gets a new record on opening; a read-only user gets the last place
    // already stored.
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("HOSPITAL B"));
    EXPECT_FALSE(f->btnGravar->isEnabled());
    // With no way to edit there is nothing to undo, so Cancel is off as well.
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
}
