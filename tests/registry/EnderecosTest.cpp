// Address registers: states, municipalities, neighbourhoods, streets,
// countries and the streets of a neighbourhood.
#include "TestDb.h"

#include "UBairro.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstado.h"
#include "ULogradouro.h"
#include "UMunicipio.h"
#include "UPaises.h"
#include "URuasdoBairro.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Exercises six address registers against a real database: how a new record gets its code, which
// duplicates are refused and which uses block a delete. abre() opens any of the forms into the one
// owned pointer, digita() fills an edit and announces it as typed, and a focus move to another
// edit triggers the lookup of a code. Several tests insert rows behind an open form, to play
// another workstation that saves first. The order of the steps matters, because a refused record
// stays in the window and is completed by the next lines.
class EnderecosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // T must derive from TfrmCustomBase, as the fixture keeps the form through that base. The
    // concrete pointer returned stays valid until the next call or TearDown.
    template <class T>
    T* abre()
    {
        auto* f = new T;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        // setText alone does not emit textEdited, so the signal follows by hand. Unlike key
        // strokes, this puts the text in as it stands in one step.
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    int conta(const QString& sql) { return db.selectValue(sql).toInt(); }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(EnderecosTest, StateNumbersByNextFreeCodeChecksTheAbbreviationAndIsGuarded)
{
    db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (1, 'Paraná', 'PR')"));
    auto* f = abre<TfrmEstado>();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    digita(f->dbedtNome, QStringLiteral("Santa Catarina"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sigla deve ser preenchida"));
    // Still only Paraná: the refusal stored nothing, and the name typed stays in the window for
    // the next attempt.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM UEFE")), 1);

    // Another workstation saves code 2 meanwhile: this one takes code 3.
    db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (2, 'São Paulo', 'SP')"));
    digita(f->dbedtUF, QStringLiteral("SC"));
    f->btnGravar->click();
    // The window offered 2, which São Paulo has taken meanwhile, so the record is stored as 3 and
    // the message gives the new number.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 3")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_UEFE FROM UEFE WHERE CODI_UEFE = 3")).toString(),
              QStringLiteral("Santa Catarina"));
    // USU receives the code of the user set in SetUp.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USU FROM UEFE WHERE CODI_UEFE = 3")).toInt(), 1);

    // Guards in order: a patient by the abbreviation, then a municipality by the code.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, UF) VALUES (1, 'ANA', 'PR')"));
    // State 1 now has both a patient, through PR, and a municipality. The message about the
    // patient therefore shows which guard comes first; state 3 has only a municipality and reaches
    // the second one.
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (4100, 'X', 1)"));
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (4200, 'Y', 3)"));
    digita(f->dbedtCodigo, QStringLiteral("1"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("Paraná"));
    f->btnExcluir->click();
    // The blank at the end belongs to the message and is compared too.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existe Paciente com endereço neste Estado "));
    digita(f->dbedtCodigo, QStringLiteral("3"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existe Cidade desse Estado "));
    // Removes the only use of state 3, so the delete gets as far as the question.
    db.execute(QStringLiteral("DELETE FROM CIDADES WHERE CODI_CIDADES = 4200"));
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excluir o registro ?"));
    // Three states were stored, and deleting Santa Catarina leaves Paraná and São Paulo.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM UEFE")), 2);
}

TEST_F(EnderecosTest, ANewDatabaseOffersTheNationalStreetTypes)
{
    // The test inserts nothing itself; the rows come with the newly created database.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS_TIPOS")), 279);
    auto* f = abre<TfrmLogradouro>();
    for (const auto& [codigo, nome] : {std::pair{"081", "RUA"}, {"008", "AVENIDA"}, {"100", "TRAVESSA"}, {"031", "ESTRADA"}}) {
        // The type codes are text, so the leading zeros belong to them. The name appears only once
        // the focus leaves the type edit.
        digita(f->dbedtTipo, QLatin1String(codigo));
        f->dbedtNome->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f->edtNomeTipo->text(), QLatin1String(nome)) << codigo;
        f->dbedtTipo->setFocus(Qt::TabFocusReason);
    }
}

TEST_F(EnderecosTest, StreetTakesItsCodeFromTheGeneratorAndTellsTheRealOne)
{
    db.execute(QStringLiteral("INSERT INTO RUAS_TIPOS (CODIGO, NOME) VALUES ('R', 'Rua')"));
    auto* f = abre<TfrmLogradouro>();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    f->btnGravar->click();   // nothing typed: nothing saved, the name is asked for
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do Logradouro deve ser informado"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS")), 0);
    digita(f->dbedtNome, QStringLiteral("RUA DAS FLORES"));
    digita(f->dbedtTipo, QStringLiteral("R"));
    // Leaving the type edit is what fetches the name for R.
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->edtNomeTipo->text(), QStringLiteral("Rua"));
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COD_TIPO FROM RUAS WHERE CODI_RUAS = 1")).toString(), QStringLiteral("R"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USU FROM RUAS WHERE CODI_RUAS = 1")).toInt(), 1);
    // After the save the window offers the next street code, here 2.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));

    // Another workstation takes code 2 from the generator meanwhile.
    db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (GEN_ID(GEN_RUAS, 1), 'AV BRASIL')"));
    // And a row was stored under code 3 without the generator.
    db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (3, 'TRAVESSA')"));
    // The name repeats that of street 1, so the record is refused for its name before any code is
    // settled.
    digita(f->dbedtNome, QStringLiteral("RUA DAS FLORES"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Logradouro já cadastrado"));
    digita(f->dbedtNome, QStringLiteral("RUA NOVA"));
    f->btnGravar->click();
    // The window offered 2. AV BRASIL took that from the generator and TRAVESSA holds 3, so the
    // first code that is free is 4.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Logradouro foi cadastrado com o código 4."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_RUAS FROM RUAS WHERE CODI_RUAS = 4")).toString(), QStringLiteral("RUA NOVA"));

    // A street in use by a family is not deleted; an unused one is.
    db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO, RUA) VALUES (1, 'SILVA', 1)"));
    // Street 1 is the one that family 1 refers to.
    digita(f->dbedtCodigo, QStringLiteral("1"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Logradouro está em uso em outra tabela. Não será excluído"));
    digita(f->dbedtCodigo, QStringLiteral("4"));
    f->dbedtNome->setFocus(Qt::TabFocusReason);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS WHERE CODI_RUAS = 4")), 0);
    // Codes 1 to 4 were stored and only 4 was deleted, so three streets remain.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RUAS")), 3);
}

TEST_F(EnderecosTest, MunicipalityKeepsTheTypedCodeAndIsGuarded)
{
    db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (41, 'Paraná', 'PR')"));
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (4106902, 'Curitiba')"));
    auto* f = abre<TfrmMunicipio>();
    // The form opens on a new record even though a municipality is stored, and the code is for the
    // user to type.
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert);
    // Both the code and the name belong to Curitiba. The message that follows is the one for the
    // name, so that check comes before the one for the code.
    digita(f->dbedtCodigo, QStringLiteral("4106902"));
    digita(f->dbedtNome, QStringLiteral("Curitiba"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Município já cadastrado"));
    digita(f->dbedtNome, QStringLiteral("Londrina"));
    digita(f->dbedtEstado, QStringLiteral("41"));
    // The focus has to leave the state edit for the state's name to be looked up.
    f->dbedtCEP->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->edtNomeEstado->text(), QStringLiteral("Paraná"));
    // The code typed belongs to Curitiba: refused, never renumbered.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("já pertence a outro município")));
    // Neither refusal stored a row or changed the count.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CIDADES")), 1);
    // The same pending record is kept after the refusal; with a free code its name and state are
    // saved as typed before.
    digita(f->dbedtCodigo, QStringLiteral("4113700"));
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_CIDADES FROM CIDADES WHERE CODI_CIDADES = 4113700")).toString(),
              QStringLiteral("Londrina"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODI_UEFE FROM CIDADES WHERE CODI_CIDADES = 4113700")).toInt(), 41);

    // A patient born there keeps it.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, COD_MUNICIPIO_NASC) VALUES (1, 'ANA', 4113700)"));
    // Drops a record still being entered, so that the move to the stored one starts without
    // pending changes.
    f->cdsCadastro->Cancel();
    // The delete acts on the current record, so the test must not go on unless this one was found.
    ASSERT_TRUE(f->cdsCadastro->Locate(QStringLiteral("CODI_CIDADES"), 4113700));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Município está em uso em outra tabela. Não será excluído"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CIDADES")), 2);
}

TEST_F(EnderecosTest, NeighbourhoodNamesAreUniqueOnInsertAndUseIsGuarded)
{
    db.execute(QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (1, 'CENTRO')"));
    // This unit is what makes neighbourhood 1 count as in use.
    db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, BAIRRO) VALUES (1, 'UBS', 1)"));
    auto* f = abre<TfrmBairro>();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    digita(f->dbedtNome, QStringLiteral("CENTRO"));
    f->btnGravar->click();
    // The name CENTRO is already stored under code 1. The pending record survives the refusal and
    // is saved under code 2 once renamed.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Bairro já cadastrado"));
    digita(f->dbedtNome, QStringLiteral("VILA NOVA"));
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_BAIRROS FROM BAIRROS WHERE CODI_BAIRROS = 2")).toString(),
              QStringLiteral("VILA NOVA"));
    // Leaves any new record before moving to the stored neighbourhood that is to be deleted.
    f->cdsCadastro->Cancel();
    ASSERT_TRUE(f->cdsCadastro->Locate(QStringLiteral("CODI_BAIRROS"), 1));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Bairro está em uso em outra tabela. Não será excluído"));
    // The refused delete left neighbourhood 1 in place, so the unused one has to be made current
    // before the next attempt.
    ASSERT_TRUE(f->cdsCadastro->Locate(QStringLiteral("CODI_BAIRROS"), 2));
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIRROS")), 1);
}

TEST_F(EnderecosTest, CountryInUseByAPatientIsNotDeleted)
{
    db.execute(QStringLiteral("INSERT INTO PAISES (CODI_PAIS, NOME_PAIS, SIGLA_PAIS) VALUES (10, 'BRASIL', 'BR')"));
    db.execute(QStringLiteral("INSERT INTO PAISES (CODI_PAIS, NOME_PAIS, SIGLA_PAIS) VALUES (20, 'CHILE', 'CL')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_PAIS) VALUES (1, 'ANA', 10)"));
    auto* f = abre<TfrmPaises>();
    // This register opens on a stored record, BRASIL, with the name read-only. That country is the
    // one patient 1 refers to.
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("BRASIL"));
    EXPECT_TRUE(f->dbedtNome->isReadOnly());
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, este país consta em pacientes"));
    // Moves on to CHILE, which no patient uses, so the delete reaches the question. No keeps both
    // countries; Yes leaves one.
    f->btnNext->click();
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PAISES")), 2);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PAISES")), 1);
}

TEST_F(EnderecosTest, StreetsOfANeighbourhoodCountEveryRegister)
{
    db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA A')"));
    db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (2, 'RUA B')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_CIDADES, CODI_BAIRROS, CODI_RUAS) VALUES (1, 'A', '5', 7, 1)"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_CIDADES, CODI_BAIRROS, CODI_RUAS) VALUES (2, 'B', '5', 7, 1)"));
    // Same city but neighbourhood 8: this patient must not be counted when neighbourhood 7 is
    // asked for.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_CIDADES, CODI_BAIRROS, CODI_RUAS) VALUES (3, 'C', '5', 8, 2)"));
    // Puts RUA B into the result through another register, as no patient of neighbourhood 7 lives
    // there.
    db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, NOME, CIDADE, BAIRRO, RUA) VALUES (1, 'X', 5, 7, 2)"));
    auto* f = abre<TfrmRuasdoBairro>();
    // Makes sure the neighbourhood is empty, whatever the form starts with, so that the refusal is
    // the one tested.
    f->edtCodBairro->clear();
    f->btnConsultar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Bairro deve ser informado"));
    f->edtCodCidade->setText(QStringLiteral("5"));
    f->edtCodBairro->setText(QStringLiteral("7"));
    f->btnConsultar->click();
    // This is the number of streets found, RUA A and RUA B, not the three registrations behind
    // them.
    EXPECT_EQ(f->edtQuant->text(), QStringLiteral("2"));
    TClientDataSet* ds = f->cdsRuas;
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME_RUAS"))->AsString(), QStringLiteral("RUA A"));
    // Patients 1 and 2 give RUA A its 2. RUA B gets 1 from CONVENIOS; it would show 2 if patient 3
    // of neighbourhood 8 were included.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CADASTROS"))->AsInteger(), 2);
    ds->Next();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CADASTROS"))->AsInteger(), 1);
}
