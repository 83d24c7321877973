// The patient schema and the hand-back of a registered patient to the
// window that asked for it.
#include "TestDb.h"

#include "DataSet.h"
#include "UCadPac_Simpl.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPaciente_Retorno.h"

#include <QApplication>

#include <QLineEdit>
#include <QWidget>

// The schema the registers rely on: the patient's lists, the tables the
// deletion guards read, the code lists with their first items.
class EsquemaPacienteTest : public DbTest {};

TEST_F(EsquemaPacienteTest, PatientListsGuardTablesAndCodeLists)
{
    // Firebird stores unquoted names in upper case in rdb$relations, so the list is written in
    // upper case and compared as it is. The count is 1 when the table exists and 0 when it
    // doesn't; the streamed name tells which one of the list failed.
    for (const char* tabela :
         {"PACIENTESXPROGRAMAS", "PACMED", "PACIENTE_CONVENIO", "PACIENTE_GRUPO", "PACIENTES_PENAS", "AS_PACIENTE",
          "PROGRAMAS", "DOENCAS", "PACXDOE", "CONVENIOS", "CONVENIOS_MEDIC", "PAC_GRUPO", "FAMILIA", "FAMILIA2", "AREA",
          "AREA2", "MICROAREA", "DOMICILIO", "DOMICILIO_FAMILIA", "CENTRALAGENDA", "AGENDA_CONSULTA", "AGENDA_EXAME",
          "LISTA_ESPERA", "LISTA_EXAME", "RESXPAC", "SEMRESERVA", "BPAINDIV1", "LAUDOINTHOSP", "AUTORR", "EMPEQUIP",
          "DENUNCIA", "AS_FAMILIA2", "PACXGRUP", "AS_PACIENTE_PARECER", "AS_PRODUCAO2"})
        EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = ?"),
                                 {QString::fromLatin1(tabela)})
                      .toInt(),
                  1)
            << tabela;

    // The sort by tn.ordem is what gives the fixed positions below a meaning: index 1 is the
    // second item of the list, index 4 the fifth.
    const auto racas = db.select(QStringLiteral(
        "select tn.cod, tn.nome from tab_nome tn join tab_tipo tt on tt.cod = tn.tab_tipo_cod "
        "where tt.nome = 'RACA_COR' order by tn.ordem"));
    // Stops the test on another size, since reading items 1 and 4 of a shorter list would run past
    // its end.
    ASSERT_EQ(racas.size(), 5);
    EXPECT_EQ(racas[1][1].toString(), QStringLiteral("2 - Preta "));
    EXPECT_EQ(racas[4][1].toString(), QStringLiteral("5 - Indígena"));
    for (const char* lista : {"ETNIA_INDIGENA", "ESTADO_CIVIL", "ESCOLARIDADE", "ORGAO_RG", "TIPO_CERTIDAO", "PARENTESCO"})
        EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from tab_tipo where nome = ?"), {QString::fromLatin1(lista)})
                      .toInt(),
                  1)
            << lista;

    // agreement and group rows belong to an existing patient
    EXPECT_ANY_THROW(db.execute(QStringLiteral(
        "insert into paciente_convenio (cod, paciente_cod, convenio_cod) values (1, 999, 1)")));
    EXPECT_ANY_THROW(db.execute(QStringLiteral(
        "insert into paciente_grupo (cod_paciente_grupo, cod_grupo, cod_paciente) values (1, 1, 999)")));
}

// A reception as the hand-back finds it: its attendance dataset and its
// patient-code exit handler.
class TfrmRecepcaoTeste : public QWidget {
    Q_OBJECT
public:
    // Leaves one posted row with an empty PAC, so the dataset is at rest. A later dsEdit can then
    // only come from the call under test.
    TfrmRecepcaoTeste()
    {
        // The hand-back gets an origin number and a code, no pointer, so the window and its
        // dataset carry object names to be found by.
        setObjectName(QStringLiteral("frmRecepcao"));
        cdsAtendNovo = new TClientDataSet(this);
        cdsAtendNovo->setObjectName(QStringLiteral("cdsAtendNovo"));
        cdsAtendNovo->AddField(QStringLiteral("PAC"), DbType::BigInt);
        cdsAtendNovo->CreateDataSet();
        cdsAtendNovo->Append();
        cdsAtendNovo->Post();
    }
    TClientDataSet* cdsAtendNovo;
    QString pacienteNaSaida;
    int saidas = 0;
public slots:
    // Reads PAC at the moment of the call: a handler run before the code was written would record
    // an empty text.
    void dbedtCodPacExit()
    {
        ++saidas;
        pacienteNaSaida = cdsAtendNovo->FieldByName(QStringLiteral("PAC"))->AsString();
    }
};

// A caller of the other kind: its patient code sits in a plain line edit instead of a dataset
// field, so the text itself is what gets checked.
class TFrmMarcacaoExamesTeste : public QWidget {
    Q_OBJECT
public:
    TFrmMarcacaoExamesTeste()
    {
        setObjectName(QStringLiteral("FrmMarcacaoExames"));
        edtCodPac = new QLineEdit(this);
        edtCodPac->setObjectName(QStringLiteral("edtCodPac"));
    }
    QLineEdit* edtCodPac;
    int saidas = 0;
public slots:
    void edtCodPacExit() { ++saidas; }
};

TEST(RetornaPaciente, WritesTheCodeIntoTheCallerOfItsOriginAndRunsItsExit)
{
    TfrmRecepcaoTeste recepcao;
    TFrmMarcacaoExamesTeste exames;
    recepcao.show();
    exames.show();

    TRet_Pac::RetornaPaciente(1, QStringLiteral("5001"));
    EXPECT_EQ(recepcao.saidas, 1);
    EXPECT_EQ(recepcao.pacienteNaSaida, QStringLiteral("5001"));
    // The code is written but not posted: the row stays in edit and saving it is left to the
    // caller.
    EXPECT_EQ(recepcao.cdsAtendNovo->State(), TDataSetState::dsEdit);

    TRet_Pac::RetornaPaciente(4, QStringLiteral("77"));
    EXPECT_EQ(exames.edtCodPac->text(), QStringLiteral("77"));
    EXPECT_EQ(exames.saidas, 1);

    // scheduling passes 3: no window is written; a closed window is skipped
    TRet_Pac::RetornaPaciente(3, QStringLiteral("9"));
    TRet_Pac::RetornaPaciente(2, QStringLiteral("9"));
    TRet_Pac::RetornaPaciente(5, QStringLiteral("9"));
    // Still at one exit each: the three calls with code 9 reached neither window, and the 77 of
    // origin 4 stands.
    EXPECT_EQ(recepcao.saidas, 1);
    EXPECT_EQ(exames.saidas, 1);
    EXPECT_EQ(exames.edtCodPac->text(), QStringLiteral("77"));
}

class AbreCadastroTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes) values (42, 'ELISA')"));
    }
    void TearDown() override
    {
        // The test holds no owner for the register window, so it is looked up by name and deleted
        // before the base fixture takes down what it uses. The lookup may find nothing when the
        // test stopped before opening it.
        if (QWidget* w = TRet_Pac::JanelaAberta(QStringLiteral("frmCadPac_Simpl"))) delete w;
        ShellTest::TearDown();
    }
};

TEST_F(AbreCadastroTest, OpensTheRegisterForTheCallerWithItsOriginAndPatient)
{
    // Posted, so it starts at rest: the dsEdit checked at the end shows that opening the register
    // already puts the caller's row in edit, before any code is returned.
    TClientDataSet chamador;
    chamador.AddField(QStringLiteral("PAC"), DbType::BigInt);
    chamador.CreateDataSet();
    chamador.Append();
    chamador.Post();
    QWidget* cadastro = TRet_Pac::AbreCadastroPaciente(QStringLiteral("42"), false, 1, &chamador);
    ASSERT_NE(cadastro, nullptr);
    auto* simpl = qobject_cast<TfrmCadPac_Simpl*>(cadastro);
    ASSERT_NE(simpl, nullptr);
    EXPECT_EQ(simpl->Origem, 1);
    EXPECT_EQ(simpl->CodigoRetorno, QStringLiteral("42"));
    EXPECT_EQ(simpl->dbedtNomePac->text(), QStringLiteral("ELISA"));
    EXPECT_EQ(chamador.State(), TDataSetState::dsEdit);
}

#include "RetornoPacienteTest.moc"
