// Trips report: reservations with the trip that served them, the counts of
// trips, reservations and passengers, the kilometres of the first leg, each
// passenger once per reservation, and the lists that filter only when ticked.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "URelatorioViagem.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Labels such as "Código" and "Veículos" are UTF-8 in the source and must be decoded as such to
// match the report's text.
QString S(const char* t) { return QString::fromUtf8(t); }

// A test prints with imprime and picks the lines it cares about with linhas, by how they start.
// SetUp gives a small set of reservations whose expected lines are written out in full; tests that
// need more add rows on top, so their results also contain reservations 50, 51 and 52.
class RelViagensTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Leaves SetUp if the modules don't start; GoogleTest then doesn't run the test body,
        // which relies on them.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2030, 6, 10);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Reservation 50 has trip 1 with two legs, 52 has trip 2 with one leg that has not
        // arrived, and 51 has no trip. Reservation 53 was made in June but leaves in July, so the
        // period must go by departure. The first leg runs from 1200 to 1350, which is 150 km; both
        // legs would give 200, and the distance table says 120, so each source gives a different
        // number.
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
    // The tick and the list of drivers are separate fields so that a test can leave a list in the
    // edit with its box off. Designated initializers in the tests depend on the order of the
    // fields.
    struct Opcoes {
        bool passageiros = true;
        bool porVeiculo = false;
        bool ckMotorista = false;
        QString motoristas;
        QString inicial = S("01/06/2030");
    };
    // Fills a new form, clicks OK and returns the last previewed document, or nullptr when the run
    // was refused or found nothing. The final date is fixed at 30 June; the initial one can vary
    // to provoke the refusals of the period.
    std::shared_ptr<const TReportDocument> imprime(const Opcoes& o)
    {
        TFrmRelatorioViagem f;
        f.mk_data_inicial->setText(o.inicial);
        f.mk_data_final->setText(S("30/06/2030"));
        f.ChbListaPassageiros->setChecked(o.passageiros);
        f.chkQuebra->setChecked(o.porVeiculo);
        // The box is ticked while the list goes in and then put in the state the test asks for. An
        // unticked run thus sees a list that was entered and afterwards switched off.
        f.ck_motorista->setChecked(true);
        f.edt_motorista->setText(o.motoristas);
        f.ck_motorista->setChecked(o.ckMotorista);
        // The recorder must be in place when the click prints, and clearing the messages ties
        // lastText() to this run.
        RecordingReportOutput saida;
        dialogs->clear();
        f.bt_okClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    // Keeps the lines that begin with one of the given texts, in the order of the document. The
    // match is at the start, so "Total" finds "Total Viagens:" and "Total de Passageiros:" but not
    // "Sub Total", which needs an entry of its own.
    static QStringList linhas(const QString& texto, const QStringList& inicios)
    {
        QStringList r;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            for (const QString& i : inicios)
                if (l.startsWith(i)) {
                    // The blanks of the layout are collapsed, and the break adds a line once even
                    // if two starts fit it.
                    r << l.simplified();
                    break;
                }
        return r;
    }
};

} // namespace

// Inside CAPITAL the vehicles go by description, CARRO before VAN BRANCA, although their codes are
// 2 and 1. The subtotals add the blocks: trips 0 + 1, reservations 1 + 1, passengers 1 + 2.
// Joining the two legs of trip 1 with its two passengers gives four rows, from which ANA and BETO
// must still come out once each.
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
    // The departure line is checked apart because its start is not among those asked of linhas
    // above.
    EXPECT_TRUE(texto.contains(S("Data Saida: 05/06/2030 | Hora: 08:00 | Km: 1200")));
}

// Switching the passengers off must also remove their heading, their totals and the reservation
// date, in both layouts.
TEST_F(RelViagensTest, WithoutThePassengerListNoPassengerLinePrints)
{
    for (bool porVeiculo : {false, true}) {
        SCOPED_TRACE(porVeiculo);
        const auto doc = imprime({.passageiros = false, .porVeiculo = porVeiculo});
        ASSERT_NE(doc, nullptr);
        const QString texto = doc->text();
        // These are searched anywhere in the text, so a driver, vehicle or place whose name
        // contains "ANA" would break the test if added to SetUp.
        for (const char* ausente : {"ANA", "CAIO", "Paciente", "Passageiros", "Data da Reserva"})
            EXPECT_FALSE(texto.contains(S(ausente))) << ausente;
        // One line for each of reservations 50, 51 and 52. The subtotals don't count here, since
        // their lines start with "Sub".
        EXPECT_EQ(linhas(texto, {S("Total Viagens:")}).size(), 3);
        EXPECT_TRUE(texto.contains(S("Km Percorrido: 150")));
    }
}

// VAN BRANCA, vehicle 1, comes before CARRO, vehicle 2, which is not the alphabetical order of the
// layout by destination. Within the van the newest reservation date comes first, 3 June before 1
// June.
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
    // ANA's reservation has two legs, and this layout too must print her once.
    EXPECT_EQ(texto.count(S("ANA")), 1);
}

// The vehicles and their reservation dates are read first, then each one's
// reservations: a reservation without its date still prints, last in its
// vehicle, as in the order of every reservation read at once.
TEST_F(RelViagensTest, ByVehicleAReservationWithoutItsDateComesLastInItsVehicle)
{
    // Reservation 49 has the lowest code and no date, so finding it last shows that the missing
    // date and not the code places it. Reservation 54 shares the date of 52 and has to follow it
    // without displacing 50.
    db.execute(S("INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (49, 1, 3, '2030-06-08', 'CAPITAL')"));
    db.execute(S("INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) "
                 "VALUES (54, '2030-06-03', 1, 3, '2030-06-09', 'CAPITAL')"));
    const auto doc = imprime({.porVeiculo = true});
    ASSERT_NE(doc, nullptr);
    const QString texto = doc->text();
    QStringList ordem;
    // The code line is reduced to its last cell, the reservation's code, which is there with or
    // without a trip: "Cod. Viagem: | Cod. Reserva: | 51" gives 51. The other lines are kept
    // whole.
    for (const QString& l : linhas(texto, {S("Veiculo:"), S("Data da Reserva:"), S("Cod. Viagem:"), S("Sub Total")}))
        ordem << (l.startsWith(S("Cod. Viagem:")) ? l.section(S(" | "), -1) : l);
    // Each reservation's block: its codes, then its reservation date.
    EXPECT_EQ(ordem, (QStringList{S("Veiculo: VAN BRANCA"), S("52"), S("Data da Reserva: 03/06/2030"), S("54"),
                                  S("Data da Reserva: 03/06/2030"), S("50"), S("Data da Reserva: 01/06/2030"), S("49"),
                                  S("Data da Reserva:"),
                                  S("Sub Total Viagens: | 2 | Sub Total Reservas: | 4 | Sub Total Passageiros: | 2"),
                                  S("Veiculo: CARRO"), S("51"), S("Data da Reserva: 02/06/2030"),
                                  S("Sub Total Viagens: | 0 | Sub Total Reservas: | 1 | Sub Total Passageiros: | 1")}))
        << texto.toStdString();
}

// Reservations 50, 51 and 52 have drivers 3, 7 and 5. The list "3,7" leaves out 52, while the
// range "3-7" brings it back through driver 5. Reservation 51 has no trip, so its match on 7 has
// to come from the driver of the reservation itself.
TEST_F(RelViagensTest, ATypedDriverListFiltersOnlyWhileTicked)
{
    struct Caso {
        bool marcado;
        const char* lista;
        QStringList reservas;
    };
    // With the box off, the first case must give all three reservations although the list is
    // filled. The codes are expected in printing order: CARRO's 51 before the van's 50 in CAPITAL,
    // then 52 in PORTO.
    for (const Caso& c : {Caso{false, "3,7", {S("51"), S("50"), S("52")}}, Caso{true, "3,7", {S("51"), S("50")}},
                          Caso{true, "3-7", {S("51"), S("50"), S("52")}}, Caso{true, "5", {S("52")}}}) {
        SCOPED_TRACE(testing::Message() << c.marcado << " " << c.lista);
        const auto doc = imprime({.ckMotorista = c.marcado, .motoristas = S(c.lista)});
        ASSERT_NE(doc, nullptr);
        QStringList reservas;
        // The last cell of the line is the reservation's code, whether or not a trip code stands
        // before it.
        for (const QString& l : linhas(doc->text(), {S("Cod. Viagem:")})) reservas << l.section(S(" | "), -1);
        EXPECT_EQ(reservas, c.reservas);
    }
}

// The cases cover two malformed lists, a missing initial date, an initial date after the final
// one, and a valid code that matches nothing. In the two date cases the driver box is ticked with
// an empty list, and the message must still be the one about the dates.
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
        // The start of the message is enough, because the refusal of a list goes on with the
        // rejected text.
        EXPECT_TRUE(dialogs->lastText().startsWith(S(c.mensagem))) << dialogs->lastText().toStdString();
    }
}

// Reservations of one destination and one vehicle description (two vans of
// the same description, one of them with two reservations), whose legs and
// passengers the engine could return in any order among them: each
// reservation prints in a block of its own, under its own driver and trip,
// with its own passengers; the destination's subtotals count them all.
TEST_F(RelViagensTest, EachReservationPrintsInItsOwnBlock)
{
    // Sorted by day, the legs belong to trips 910, 912 and 910 again; sorted by name, the
    // passengers belong to reservations 910, 912, 910 and 911. A report that opened a block at
    // each change of reservation in such rows would print 910 twice. The two vans share the
    // description VAN, so that text can't separate them either.
    for (const char* sql :
         {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (4, 'T', 'VAN0004', 'VAN', 'S')",
          "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (5, 'T', 'VAN0005', 'VAN', 'S')",
          "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (8, 'CARLOS MOTORISTA', 'S')",
          "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (9, 'DIRCEU', 'S')",
          "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) "
          "VALUES (910, '2030-06-04', 4, 8, '2030-06-10', 'SERRA')",
          "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) "
          "VALUES (911, '2030-06-04', 4, 8, '2030-06-11', 'SERRA')",
          "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) "
          "VALUES (912, '2030-06-04', 5, 9, '2030-06-10', 'SERRA')",
          "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (910, 4, 'IDA', 910)",
          "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (912, 5, 'IDA', 912)",
          // Legs of the two trips on alternate days.
          "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
          "VALUES (910, 910, 8, 1, '2030-06-10', 100, '2030-06-10', 110)",
          "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
          "VALUES (911, 912, 9, 1, '2030-06-11', 500, '2030-06-11', 530)",
          "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
          "VALUES (912, 910, 8, 1, '2030-06-12', 110, '2030-06-12', 120)",
          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (91, 'ALICE')",
          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (92, 'BRUNO')",
          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (93, 'CELIA')",
          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (94, 'DORA')",
          "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (910, 91, 'HOSP A')",
          "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (912, 92, 'HOSP B')",
          "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (910, 93, 'HOSP A')",
          "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (911, 94, 'HOSP C')"})
        db.execute(QLatin1String(sql));
    // The driver's line is asked for here, unlike in the earlier tests, because the driver shows
    // whether a block stands under the right reservation.
    const QStringList inicios{S("Destino:"), S("Veiculo:"), S("Motorista:"), S("Cod. Viagem:"), S("Total"), S("Sub Total"),
                              S("ALICE"), S("BRUNO"), S("CELIA"), S("DORA")};
    const auto doc = imprime({});
    ASSERT_NE(doc, nullptr);
    QStringList serra = linhas(doc->text(), inicios);
    // From the destination's header on (repeated at the top of a new page).
    serra = serra.mid(serra.indexOf(S("Destino: SERRA")));
    serra.removeAll(S("Destino: SERRA"));
    // The blocks run 910, 911, 912: both reservations of vehicle 4 come before vehicle 5, although
    // 911 leaves on 11 June and 912 on 10 June. Reservation 911 has no trip and adds 0, which
    // gives 2 trips, 3 reservations and 2 + 1 + 1 = 4 passengers.
    EXPECT_EQ(serra.join(QLatin1Char('\n')), (QStringList{
                                  S("Veiculo: VAN"), S("Motorista: CARLOS MOTORISTA | Descrição:"),
                                  S("Cod. Viagem: | 910 | Cod. Reserva: | 910"), S("Total Viagens: | 1 | Total Reservas: | 1"),
                                  S("ALICE | HOSP A"), S("CELIA | HOSP A"), S("Total de Passageiros: | 2"),
                                  S("Veiculo: VAN"), S("Motorista: CARLOS MOTORISTA | Descrição:"),
                                  S("Cod. Viagem: | Cod. Reserva: | 911"), S("Total Viagens: | 0 | Total Reservas: | 1"),
                                  S("DORA | HOSP C"), S("Total de Passageiros: | 1"),
                                  S("Veiculo: VAN"), S("Motorista: DIRCEU | Descrição:"),
                                  S("Cod. Viagem: | 912 | Cod. Reserva: | 912"), S("Total Viagens: | 1 | Total Reservas: | 1"),
                                  S("BRUNO | HOSP B"), S("Total de Passageiros: | 1"),
                                  S("Sub Total Viagens: | 2 | Sub Total Reservas: | 3 | Sub Total Passageiros: | 4")})
                                  .join(QLatin1Char('\n')));
    // By vehicle, the two reservations of the first van made on one day.
    const auto porVeiculo = imprime({.porVeiculo = true});
    ASSERT_NE(porVeiculo, nullptr);
    QStringList reservas;
    for (const QString& l : linhas(porVeiculo->text(), {S("Cod. Viagem:")})) reservas << l.section(S(" | "), -1);
    // The pattern keeps the codes that begin with 91 and so drops 50, 51 and 52 of SetUp, which
    // this layout prints as well.
    EXPECT_EQ(reservas.filter(QRegularExpression(S("^91"))), (QStringList{S("910"), S("911"), S("912")}));
}

// A long report, a destination of 400 reservations and one reservation
// with more rows (two legs of 300 passengers) than the report keeps in
// memory at once: the text of every page, by destination and by vehicle,
// with and without the passenger list, is the one this layout gives (its
// digest), and the counts of the long reservation and of the destination
// are whole.
TEST_F(RelViagensTest, ALongReportPrintsTheSameTextWhateverItsLength)
{
    // The loop below spreads reservations 1401 to 1450 over vehicles 1 to 3 with MOD(I, 3) + 1, so
    // a third vehicle has to exist first.
    db.execute(S("INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (3, 'T', 'ONI0003', 'ONIBUS', 'S')"));
    db.execute(S("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                 "WHILE (I <= 60) DO BEGIN "
                 "  INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1000 + :I, IIF(:I = 60, '  ', 'PAC ' || LPAD(:I, 2, '0'))); "
                 "  I = I + 1; END "
                 "I = 1; "
                 "WHILE (I <= 450) DO BEGIN "
                 "  INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA, LOCALCHEGADA, DESCRICAO) "
                 "    VALUES (1000 + :I, DATEADD(MOD(:I, 4) DAY TO DATE '2030-06-01'), IIF(:I <= 400, 1, MOD(:I, 3) + 1), "
                 "    IIF(MOD(:I, 2) = 0, 3, 5), DATEADD(MOD(:I, 25) DAY TO DATE '2030-06-02'), '06:00', "
                 "    IIF(:I <= 400, 'GRANDE', 'DESTINO ' || MOD(:I, 5)), 'VIAGEM ' || :I); "
                 "  IF (MOD(:I, 7) <> 0) THEN BEGIN "
                 "    INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (1000 + :I, 1, 'CONTROLE ' || :I, 1000 + :I); "
                 "    INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
                 "      VALUES (2000 + 2 * :I, 1000 + :I, 3, 1, DATEADD(MOD(:I, 25) DAY TO DATE '2030-06-02'), '06:00', 1000 + :I, "
                 "      DATEADD(MOD(:I, 25) DAY TO DATE '2030-06-02'), 1100 + 2 * :I); "
                 "    INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA) "
                 "      VALUES (2001 + 2 * :I, 1000 + :I, 3, 1, DATEADD(MOD(:I, 25) DAY TO DATE '2030-06-02'), '14:00', 1100 + 2 * :I); "
                 "  END "
                 "  INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO, HORA, ESPECIALIDADE) VALUES (1000 + :I, 1001 + MOD(3 * :I, 60), "
                 "    'HOSP ' || MOD(:I, 4), '09:00', 5); "
                 "  INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (1000 + :I, 1001 + MOD(3 * :I + 1, 60), 'HOSP X'); "
                 "  INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO, HORA) VALUES (1000 + :I, 1001 + MOD(3 * :I + 2, 60), NULL, '10:15'); "
                 "  I = I + 1; END "
                 "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA, LOCALCHEGADA) "
                 "  VALUES (1500, '2030-06-01', 1, 3, '2030-06-20', '07:00', 'GRANDE'); "
                 "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (1500, 1, 'LOTADA', 1500); "
                 "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
                 "  VALUES (5000, 1500, 3, 1, '2030-06-20', '07:00', 10, '2030-06-20', 40); "
                 "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA) "
                 "  VALUES (5001, 1500, 3, 1, '2030-06-20', '15:00', 40); "
                 "I = 1; "
                 "WHILE (I <= 300) DO BEGIN "
                 "  INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1100 + :I, 'PAS ' || LPAD(:I, 3, '0')); "
                 "  INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO) VALUES (1500, 1100 + :I, 'HOSP L'); "
                 "  I = I + 1; END END"));
    // A digest covers the whole text of one combination, so a change to a wording, to the order,
    // to the layout or to the rows of SetUp alters it. The exact counts further down help to tell
    // a lost row from a change of wording.
    struct Caso {
        bool passageiros, porVeiculo;
        const char* digesto;
    };
    for (const Caso& c : {Caso{true, false, "22e5271c66653e1370a9178011e2573f1509268be56016eca0761064946a8fa3"},
                          Caso{true, true, "f93d93f58757642dd2b23a775b1862b22da35d6d7dc5ddacedd654cac642a9a9"},
                          Caso{false, false, "cf207c1047a63970a0a8e93fe0fc413827d9b60ab3c3842e1251fedc104aaae3"},
                          Caso{false, true, "deebf26a2c7e4abcca167c91ebdf6c0b64008362eca3363ff743ac0af0e6c796"}}) {
        SCOPED_TRACE(testing::Message() << c.passageiros << " " << c.porVeiculo);
        const auto doc = imprime({.passageiros = c.passageiros, .porVeiculo = c.porVeiculo});
        ASSERT_NE(doc, nullptr);
        // The print date is today's.
        const QString texto = doc->text().replace(QDate::currentDate().toString(S("dd/MM/yyyy")), S("<hoje>"));
        // The digest is compared as lowercase hex, the form toHex() gives. On a mismatch the hash
        // says nothing about the cause, so the number of pages and characters is added as a first
        // clue.
        EXPECT_EQ(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString(), c.digesto)
            << doc->pageCount() << " pages, " << texto.size() << " characters";
        // Of the first 400 reservations 57 are multiples of 7, so 343 have a trip, and reservation
        // 1500 makes 344. Of their 1200 passengers the blank name falls on every 20th reservation,
        // 20 times in all, and is not counted: 1200 - 20 + 300 = 1480.
        if (c.passageiros && !c.porVeiculo) {
            // 401 reservations of one destination and vehicle, 344 with a
            // trip; 400 of three passengers each (one without a name), one
            // of 300 passengers, each printed once.
            EXPECT_TRUE(texto.contains(S("Sub Total Viagens: | 344 | Sub Total Reservas: | 401 | Sub Total Passageiros: | 1480")))
                << texto.left(3000).toStdString();
            EXPECT_TRUE(texto.contains(S("Total de Passageiros: | 300")));
            // The line break in front counts names at the start of a line. Two legs must still
            // give 300 and not 600.
            EXPECT_EQ(texto.count(S("\nPAS ")), 300);
        }
    }
}
