// Two workstations through a Firebird server on loopback allocate the same
// confirmed request to two trips: the first save takes it, the second is
// refused with nothing written.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UReserva_SEMPassag.h"

#include <QApplication>
#include <QLineEdit>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The main connection is this workstation and outra plays the second one, both on the same
// database, so each window works with its own connection.
class ListaEsperaServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone. Without this
        // check the code below would run on a setup that did not finish.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->Administrador = true;
        dmGeral->DataSessao = QDate(2030, 3, 1);
        dmConexao->PrefeituraCidade = S("4305108");
        outra.open(servidor->params(principal));
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN', 12, 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO', '1', 'S')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (50, 1, 1, '2030-03-05', 'CAPITAL')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (51, 1, 1, '2030-03-06', 'CAPITAL')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, CODI_CIDADES) VALUES (1, 'ANA', '1980-01-01', '4305108')",
              "INSERT INTO SEMRESERVA (COD, CODPAC, DATA, MOTIVO, CONFIRM) VALUES (1, 1, '2030-03-01', 0, 1)"})
            outra.execute(QLatin1String(sql));
    }
    void TearDown() override
    {
        // The second connection is closed before the base class takes down its side.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    // A window of the list on a workstation's connection, the request selected for the trip.
    std::unique_ptr<TfrmReserva_SEMPassag> estacao(DbConnection* conexao, const char* viagem)
    {
        auto f = std::make_unique<TfrmReserva_SEMPassag>();
        // The datasets are moved to the other connection before show(), so the window's lists are
        // read through it. Null leaves the window on the default connection.
        if (conexao)
            for (TClientDataSet* ds : {f->cdsSemReserva, f->cdsResXPac, f->cdsReserva}) ds->SetConnection(conexao);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        f->edtCodReserva->setText(S(viagem));
        f->edtCodReservaExit();
        EXPECT_TRUE(f->cdsSemReserva->Locate(S("CODPAC"), 1));
        f->AlternaSelecao();
        f->btnDireitaClick();
        EXPECT_EQ(f->cdsResXPac->RecordCount(), 1);
        return f;
    }
    DbConnection outra;   // the other workstation
};

} // namespace

TEST_F(ListaEsperaServidorTest, OneRequestAllocatedOnTwoStationsGoesOnOneTripOnly)
{
    auto aqui = estacao(nullptr, "50");
    // Both windows load the request while it is still confirmed and free. Neither has saved yet,
    // so each one can allocate it on screen and the conflict appears at the save.
    auto ali = estacao(&outra, "51");
    dialogs->clear();
    ali->btnGravaClick();
    EXPECT_EQ(dialogs->lastText(), S("Reserva de Passageiros gravada."));
    dialogs->clear();
    aqui->btnGravaClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Uma solicitação desta lista foi alocada ou excluída em outra estação")))
        << dialogs->lastText().toStdString();
    // Read through the other connection, which shows what was really committed: one passenger row,
    // on trip 51, whose window saved first.
    EXPECT_EQ(outra.select(S("SELECT CODRES, CODPAC FROM RESXPAC")), (QVector<QVariantList>{{51, 1}}));
    // The request went from 1 to 2 with the first save, and the refused save left that as it was.
    EXPECT_EQ(outra.selectValue(S("SELECT CONFIRM FROM SEMRESERVA WHERE COD = 1")).toInt(), 2);
    EXPECT_GT(aqui->cdsResXPac->ChangeCount(), 0);   // kept pending on screen
    EXPECT_GT(aqui->cdsSemReserva->ChangeCount(), 0);
}
