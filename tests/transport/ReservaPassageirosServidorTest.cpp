// Two workstations through a Firebird server on loopback put passengers on
// new trips shown under the same code: each trip keeps its own code and each
// passenger stays on his own trip.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UReserva_COMPassag.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class ReservaPassageirosServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->Administrador = true;
        dmConexao->PrefeituraCidade = S("4305108");
        outra.open(servidor->params(principal));
        outra.execute(S("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN', 12, 'S')"));
        for (int p = 1; p <= 2; ++p)
            outra.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_CIDADES) VALUES (?, ?, '4305108')"),
                          {p, p == 1 ? S("ANA") : S("BRUNO")});
    }
    void TearDown() override
    {
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
};

} // namespace

TEST_F(ReservaPassageirosServidorTest, TwoStationsSavingTheSameProposedTripKeepTheirPassengersApart)
{
    // The other station's trip is saved under the code shown here, with its passenger,
    // without moving the generator (a station that typed the code itself).
    struct Caso {
        const char* nome;
        bool geradorAvanca;
    };
    for (const Caso& c : {Caso{"the other took the generator's value", true}, Caso{"the other wrote the code itself", false}}) {
        SCOPED_TRACE(c.nome);
        outra.execute(S("DELETE FROM RESXPAC"));
        outra.execute(S("DELETE FROM RESERVA"));
        auto f = std::make_unique<TfrmReserva_COMPassag>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        const qint64 proposto = f->dbedtCodigo->text().toLongLong();
        f->dbedtCodVeiculo->setText(S("1"));
        Q_EMIT f->dbedtCodVeiculo->textEdited(S("1"));
        f->dbedtCodVeiculoExit();
        f->edt_cod_pac->setText(S("1"));
        f->edt_cod_pacExit();
        f->bt_adicionarClick();
        if (c.geradorAvanca) outra.selectValue(S("SELECT GEN_ID(GEN_RESERVA, 1) FROM RDB$DATABASE"));
        outra.execute(S("INSERT INTO RESERVA (COD, VEICULO) VALUES (?, 1)"), {proposto});
        outra.execute(S("INSERT INTO RESXPAC (CODRES, CODPAC) VALUES (?, 2)"), {proposto});
        dialogs->clear();
        f->btnGravar->click();
        EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código ") + QString::number(proposto + 1)))
            << dialogs->texts().join(S(" | ")).toStdString();
        EXPECT_EQ(outra.select(S("SELECT CODRES, CODPAC FROM RESXPAC ORDER BY CODRES")),
                  (QVector<QVariantList>{{proposto, 2}, {proposto + 1, 1}}));
        EXPECT_EQ(outra.selectValue(S("SELECT COUNT(*) FROM RESERVA")).toInt(), 2);
    }
}
