// Two workstations through a Firebird server on loopback save new vehicles,
// drivers, routes with their stops, companions and trips under the same
// proposed code: each row keeps its own code and each stop stays on its own
// route.
#include "EstacaoServidor.h"

#include "UAcompanhante.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_distancia_tr.h"
#include "U_motorista_tr.h"
#include "U_veiculo_tr.h"
#include "UReserva_Veiculo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The forms under test save through the application's own connection while outra writes to the
// same database as a second workstation. Each test lets a form propose a code, has outra store a
// row under it, and only then saves the form, which must move to the next code without losing or
// overwriting either row.
class CadastrosConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the modules and the server are used.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->Administrador = true;
        dmConexao->TipoVeiculo = S("T");
        outra.open(servidor->params(principal));
        // These two places are the stops that the route case adds by their codes 1 and 2.
        outra.execute(S("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'HOSPITAL REGIONAL')"));
        outra.execute(S("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (2, 'APAE')"));
    }
    void TearDown() override
    {
        // The second connection is closed before the base takes down its side.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    // The caller owns the form, so it decides when the window closes; several forms may be open at
    // once.
    template <class T>
    std::unique_ptr<T> abre()
    {
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    DbConnection outra;   // the other workstation
};

} // namespace

TEST_F(CadastrosConcorrenciaTest, ACodeTheOtherWorkstationSavedFirstGivesWayToTheNext)
{
    // preenche hands back each form as TfrmCadEndereco, whose code field and save button are all
    // the loop needs to treat the four windows alike.
    struct Caso {
        const char* tabela;
        const char* outraGrava;   // the other workstation's row under code 1
        std::function<std::unique_ptr<TfrmCadEndereco>()> preenche;
    };
    const Caso casos[] = {
        {"VEICULOS", "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO) VALUES (1, 'T', 'OUT0001', 'OUTRA', 4)",
         [this] {
             auto f = abre<Tfrm_veiculo_tr>();
             digita(f->DbePlaca, S("VAN0001"));
             digita(f->DbeDescricao, S("VAN"));
             digita(f->DbeNumeroPass, S("12"));
             return std::unique_ptr<TfrmCadEndereco>(std::move(f));
         }},
        {"MOTORISTA", "INSERT INTO MOTORISTA (COD, NOME, IDETI) VALUES (1, 'OUTRO', '9')",
         [this] {
             auto f = abre<Tfrm_motorista_tr>();
             digita(f->dbedtNome, S("JOSE"));
             digita(f->dbedtIdentidade, S("123"));
             return std::unique_ptr<TfrmCadEndereco>(std::move(f));
         }},
        {"TRACOMPANHANTES", "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (1, 'OUTRO', 'RG9', 30)",
         [this] {
             auto f = abre<TfrmAcompanhante>();
             digita(f->dbedtNome, S("MARIA"));
             digita(f->dbedtIdade, S("44"));
             digita(f->dbedtIdentidade, S("RG1"));
             return std::unique_ptr<TfrmCadEndereco>(std::move(f));
         }},
        {"DISTANCIAS", "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'OUTRA', 'VILA', 5)",
         [this] {
             auto f = abre<Tfrm_distancia_tr>();
             digita(f->dbedtLocalSaida, S("PREFEITURA"));
             digita(f->dbedtLocalChegada, S("CAPITAL"));
             digita(f->dbedtDistancia, S("120"));
             for (const char* local : {"1", "2"}) {
                 // The order matters: the code is put in the field, the exit handler runs as if
                 // the user had left it, and only then is the stop added.
                 f->edtLocal->setText(S(local));
                 f->edtLocalExit();
                 f->btnMaisClick();
             }
             return std::unique_ptr<TfrmCadEndereco>(std::move(f));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        dialogs->clear();
        // The form must be filled in before outra writes. With the other row already stored, the
        // form would not be holding a code that gets taken under it, and the collision would not
        // be tested.
        std::unique_ptr<TfrmCadEndereco> f = c.preenche();
        EXPECT_EQ(f->dbedtCodigo->text(), S("1"));
        // Code 1 is now stored by the other workstation while the open form still shows it as its
        // own.
        outra.execute(S(c.outraGrava));
        // The other workstation's route has its own stop.
        if (S(c.tabela) == S("DISTANCIAS"))
            outra.execute(S("INSERT INTO DISTANCIAS2 (COD, DISTANCIAS_COD, LOCAL_COD) "
                            "VALUES (GEN_ID(GEN_DISTANCIAS2, 1), 1, 2)"));
        f->btnGravar->click();
        EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código 2"))) << dialogs->texts().join(S(" | ")).toStdString();
        const QString tabela = S(c.tabela);
        // Two rows mean that the save neither replaced the other workstation's row nor was
        // dropped.
        EXPECT_EQ(outra.selectValue(S("SELECT COUNT(*) FROM ") + tabela).toInt(), 2);
        f.reset();
    }
    const auto paradas = outra.select(S("SELECT DISTANCIAS_COD, LOCAL_COD FROM DISTANCIAS2 ORDER BY DISTANCIAS_COD, LOCAL_COD"));
    // The pair {1, 2} is the other workstation's stop; {2, 1} and {2, 2} are the form's, which
    // followed their route from code 1 to 2. Stops saved under the proposed code would show up as
    // extra rows of route 1.
    EXPECT_EQ(paradas, (QVector<QVariantList>{{1, 2}, {2, 1}, {2, 2}}));
    // The typed values under code 2 show which row moved: the form's, not the one stored first.
    EXPECT_EQ(outra.selectValue(S("SELECT NOME FROM MOTORISTA WHERE COD = 2")).toString(), S("JOSE"));
    EXPECT_EQ(outra.selectValue(S("SELECT PLACA FROM VEICULOS WHERE COD = 2")).toString(), S("VAN0001"));
    EXPECT_EQ(outra.selectValue(S("SELECT NOME FROM TRACOMPANHANTES WHERE COD = 2")).toString(), S("MARIA"));
}

TEST_F(CadastrosConcorrenciaTest, ATripCodeTheOtherWorkstationTookGivesWayToTheNext)
{
    outra.execute(S("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN', 12, 'S')"));
    dmGeral->DataSessao = QDate(2030, 6, 5);
    auto f = abre<TfrmReserva_Veiculo>();
    EXPECT_EQ(f->dbedtCodigo->text(), S("1"));
    digita(f->dbedtVeiculo, S("1"));
    digita(f->dbedtLocalSaida, S("PREFEITURA"));
    digita(f->dbedtLocalCheg, S("CAPITAL"));
    // The date is set without the typing signal, so its exit handler is called directly and has to
    // accept the value before the save.
    f->dbedtDtSaida->setText(S("05/06/2030"));
    ASSERT_TRUE(f->dbedtDtSaidaExit());
    // The other workstation's trip window takes code 1 from the generator and saves it.
    const qint64 outro = outra.selectValue(S("SELECT GEN_ID(GEN_RESERVA, 1) FROM RDB$DATABASE")).toLongLong();
    outra.execute(S("INSERT INTO RESERVA (COD, VEICULO, LOCALSAIDA, LOCALCHEGADA, DATASAIDA) VALUES (?, 1, 'POSTO', 'VILA', '2030-06-05')"),
                  {outro});
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código 2"))) << dialogs->texts().join(S(" | ")).toStdString();
    // Both trips survive, told apart by their destination: VILA under the code drawn first,
    // CAPITAL under the next.
    EXPECT_EQ(outra.select(S("SELECT COD, LOCALCHEGADA FROM RESERVA ORDER BY COD")),
              (QVector<QVariantList>{{1, S("VILA")}, {2, S("CAPITAL")}}));
}
