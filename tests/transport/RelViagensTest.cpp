// Trips report: reservations with the trip that served them, the counts of
// trips, reservations and passengers, the kilometres of the first leg, each
// passenger once per reservation, and the lists that filter only when ticked.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "URelatorioViagem.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class RelViagensTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2030, 6, 10);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN BRANCA', 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (2, 'T', 'CAR0002', 'CARRO', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (3, 'ZECA', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (5, 'BIA', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (7, 'ANTONIO', 'S')",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'PONTO A', 'PONTO B', 120)",
              "INSERT INTO ATIVIDADESP (COD, NOME) VALUES (5, 'CARDIOLOGIA')",
              "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA, DESCRICAO) "
              "VALUES (50, '2030-06-01', 1, 3, '2030-06-05', 'CAPITAL', 'CONSULTAS')",
              "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) "
              "VALUES (51, '2030-06-02', 2, 7, '2030-06-06', 'CAPITAL')",
              "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) "
              "VALUES (52, '2030-06-03', 1, 5, '2030-06-07', 'PORTO')",
              "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) "
              "VALUES (53, '2030-06-03', 1, 5, '2030-07-07', 'FORA')",
              "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (1, 1, 'IDA', 50)",
              "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (2, 1, 'PORTO', 52)",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
              "VALUES (1, 1, 3, 1, '2030-06-05', '08:00', 1200, '2030-06-05', 1350)",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
              "VALUES (2, 1, 3, 1, '2030-06-06', 1350, '2030-06-06', 1400)",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA) VALUES (3, 2, 5, 1, '2030-06-07', 900)",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (57, 'ANA')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (58, 'BETO')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (59, 'CAIO')",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO, HORA, ESPECIALIDADE) VALUES (50, 57, 'HOSP A', '09:30', 5)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (50, 58, 'HOSP B')",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (51, 59, 'HOSP C')"})
            db.execute(QLatin1String(sql));
    }
    struct Opcoes {
        bool passageiros = true;
        bool porVeiculo = false;
        bool ckMotorista = false;
        QString motoristas;
        QString inicial = S("01/06/2030");
    };
    std::shared_ptr<const TReportDocument> imprime(const Opcoes& o)
    {
        TFrmRelatorioViagem f;
        f.mk_data_inicial->setText(o.inicial);
        f.mk_data_final->setText(S("30/06/2030"));
        f.ChbListaPassageiros->setChecked(o.passageiros);
        f.chkQuebra->setChecked(o.porVeiculo);
        f.ck_motorista->setChecked(true);
        f.edt_motorista->setText(o.motoristas);
        f.ck_motorista->setChecked(o.ckMotorista);
        RecordingReportOutput saida;
        dialogs->clear();
        f.bt_okClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    static QStringList linhas(const QString& texto, const QStringList& inicios)
    {
        QStringList r;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            for (const QString& i : inicios)
                if (l.startsWith(i)) {
                    r << l.simplified();
                    break;
                }
        return r;
    }
};

} // namespace

TEST_F(RelViagensTest, ByDestinationCountsTripsReservationsAndEachPassengerOnce)
{
    const auto doc = imprime({});
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_TRUE(texto.contains(S("Relatório de Viagens - 01/06/2030 a 30/06/2030")));
    // The reservation without a trip counts no trip; the first leg's readings
    // give the kilometres; the two-leg trip lists its passengers once.
    EXPECT_EQ(linhas(texto, {S("Destino:"), S("Veiculo:"), S("Cod."), S("Data Chegada:"), S("Total"), S("Sub Total"), S("ANA"),
                             S("BETO"), S("CAIO")}),
              (QStringList{S("Destino: CAPITAL"), S("Veiculo: CARRO"), S("Cod. Viagem: | Cod. Reserva: | 51"),
                           S("Data Chegada: | Hora: | Km: | Km Percorrido:"), S("Total Viagens: | 0 | Total Reservas: | 1"),
                           S("CAIO | HOSP C"), S("Total de Passageiros: | 1"), S("Veiculo: VAN BRANCA"),
                           S("Cod. Viagem: | 1 | Cod. Reserva: | 50"), S("Data Chegada: 05/06/2030 | Hora: | Km: 1350 | Km Percorrido: 150"),
                           S("Total Viagens: | 1 | Total Reservas: | 1"), S("ANA | HOSP A | CARDIOLOGIA | 09:30"), S("BETO | HOSP B"),
                           S("Total de Passageiros: | 2"),
                           S("Sub Total Viagens: | 1 | Sub Total Reservas: | 2 | Sub Total Passageiros: | 3"), S("Destino: PORTO"),
                           S("Veiculo: VAN BRANCA"), S("Cod. Viagem: | 2 | Cod. Reserva: | 52"),
                           S("Data Chegada: | Hora: | Km: | Km Percorrido:"), S("Total Viagens: | 1 | Total Reservas: | 1"),
                           S("Total de Passageiros: | 0"),
                           S("Sub Total Viagens: | 1 | Sub Total Reservas: | 1 | Sub Total Passageiros: | 0")}))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Data Saida: 05/06/2030 | Hora: 08:00 | Km: 1200")));
}

TEST_F(RelViagensTest, WithoutThePassengerListNoPassengerLinePrints)
{
    for (bool porVeiculo : {false, true}) {
        SCOPED_TRACE(porVeiculo);
        const auto doc = imprime({.passageiros = false, .porVeiculo = porVeiculo});
        ASSERT_NE(doc, nullptr);
        const QString texto = doc->text();
        for (const char* ausente : {"ANA", "CAIO", "Paciente", "Passageiros", "Data da Reserva"})
            EXPECT_FALSE(texto.contains(S(ausente))) << ausente;
        EXPECT_EQ(linhas(texto, {S("Total Viagens:")}).size(), 3);
        EXPECT_TRUE(texto.contains(S("Km Percorrido: 150")));
    }
}

TEST_F(RelViagensTest, ByVehicleGroupsTheVehicleThenTheReservationDate)
{
    const auto doc = imprime({.porVeiculo = true});
    ASSERT_NE(doc, nullptr);
    const QString texto = doc->text();
    EXPECT_TRUE(texto.contains(S("Relatório de Viagens por Veículos - 01/06/2030 a 30/06/2030")));
    EXPECT_EQ(linhas(texto, {S("Veiculo:"), S("Data da Reserva:"), S("Sub Total")}),
              (QStringList{S("Veiculo: VAN BRANCA"), S("Data da Reserva: 03/06/2030"), S("Data da Reserva: 01/06/2030"),
                           S("Sub Total Viagens: | 2 | Sub Total Reservas: | 2 | Sub Total Passageiros: | 2"), S("Veiculo: CARRO"),
                           S("Data da Reserva: 02/06/2030"),
                           S("Sub Total Viagens: | 0 | Sub Total Reservas: | 1 | Sub Total Passageiros: | 1")}))
        << texto.toStdString();
    EXPECT_EQ(texto.count(S("ANA")), 1);
}

TEST_F(RelViagensTest, ATypedDriverListFiltersOnlyWhileTicked)
{
    struct Caso {
        bool marcado;
        const char* lista;
        QStringList reservas;
    };
    for (const Caso& c : {Caso{false, "3,7", {S("51"), S("50"), S("52")}}, Caso{true, "3,7", {S("51"), S("50")}},
                          Caso{true, "3-7", {S("51"), S("50"), S("52")}}, Caso{true, "5", {S("52")}}}) {
        SCOPED_TRACE(testing::Message() << c.marcado << " " << c.lista);
        const auto doc = imprime({.ckMotorista = c.marcado, .motoristas = S(c.lista)});
        ASSERT_NE(doc, nullptr);
        QStringList reservas;
        for (const QString& l : linhas(doc->text(), {S("Cod. Viagem:")})) reservas << l.section(S(" | "), -1);
        EXPECT_EQ(reservas, c.reservas);
    }
}

TEST_F(RelViagensTest, RefusalsOfThePeriodAndOfPastedLists)
{
    struct Caso {
        const char* inicial;
        const char* lista;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"01/06/2030", "3,x", "Código inválido na lista"}, Caso{"01/06/2030", "3;7", "Código inválido na lista"},
                          Caso{"", "", "Ambas Datas devem ser preenchidas"},
                          Caso{"01/07/2030", "", "Data Inicial 01/07/2030 deve ser Menor que a Data Final 30/06/2030"},
                          Caso{"01/06/2030", "99", "Sem dados para emitir!"}}) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(imprime({.ckMotorista = true, .motoristas = S(c.lista), .inicial = S(c.inicial)}), nullptr);
        EXPECT_TRUE(dialogs->lastText().startsWith(S(c.mensagem))) << dialogs->lastText().toStdString();
    }
}
