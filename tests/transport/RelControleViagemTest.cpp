// Trip control report: the legs of each trip with the kilometres summed per
// trip, the vehicle groups, the driver filter on trips and legs, the
// passengers of the trip's reservation and the legs under each driver.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "U_relatorio_viagem_tr.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class RelControleViagemTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // A fixed session date inside the month of the report, so whatever reads it gets the same
        // day on every run.
        dmGeral->DataSessao = QDate(2030, 6, 10);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Trip 1 has three legs: 1000 to 1120, 1120 to 1200 and one without readings, so 120 + 80
        // = 200 km. Trip 2 has no reservation and runs 500 to 550, trip 3 runs 1300 to 1310. Trip
        // 4 departs in July and must stay out of the June report; its 900 km would stand out in
        // any sum. Legs 4 and 5 differ on purpose from the KM of their DISTANCIAS rows (50 against
        // 120, 10 against 80), so a total taken from that table would not match.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN BRANCA', 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (2, 'T', 'CAR0002', 'CARRO', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (1, 'ZECA', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (2, 'ANTONIO', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (3, 'BIA', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (5, 'CELSO', 'S')",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'PONTO A', 'PONTO B', 120)",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (2, 'PONTO B', 'PONTO C', 80)",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (50, 1, 2, '2030-06-05')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (51, 1, 2, '2030-06-07')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (57, 'ANA')",
              "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, HORA, DESTINO) VALUES (50, 57, 1, '09:00', 'HOSPITAL')",
              "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (1, 1, 'IDA CAPITAL', 50)",
              "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO) VALUES (2, 2, 'SEM RESERVA')",
              "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO, RESERVA) VALUES (3, 1, 'VOLTA', 51)",
              "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO) VALUES (4, 2, 'FORA')",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, HORACHEGADA, KMCHEGADA) "
              "VALUES (1, 1, 2, 1, '2030-06-05', '08:00', 1000, '2030-06-05', '10:00', 1120)",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, HORACHEGADA, KMCHEGADA) "
              "VALUES (2, 1, 3, 2, '2030-06-05', '11:00', 1120, '2030-06-06', '12:00', 1200)",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA) VALUES (3, 1, 5, 2, '2030-06-06', '13:00')",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
              "VALUES (4, 2, 1, 1, '2030-06-04', 500, '2030-06-04', 550)",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
              "VALUES (5, 3, 2, 2, '2030-06-07', 1300, '2030-06-07', 1310)",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, KMSAIDA, DATACHEGADA, KMCHEGADA) "
              "VALUES (6, 4, 1, 1, '2030-07-04', 0, '2030-07-04', 900)"})
            db.execute(QLatin1String(sql));
    }
    // The tests fill this with designated initializers, which C++ accepts only in the order of
    // declaration; moving a field breaks calls such as {.quebra = 2, .motoristas = ...}. For
    // quebra, 0 lists trips, 1 groups them by vehicle and 2 lists legs by driver. The defaults
    // give the plain trip layout without filter or passengers.
    struct Opcoes {
        int quebra = 0;
        int ordem = 0;
        bool passageiros = false;
        QString motoristas;
    };
    std::shared_ptr<const TReportDocument> imprime(const Opcoes& o)
    {
        Tfrm_relatorio_viagem_tr f;
        f.mk_data_inicial->setText(S("01/06/2030"));
        f.mk_data_final->setText(S("30/06/2030"));
        // QButtonGroup::button() returns null for an id that no button has, and the call on it
        // would crash. The options therefore have to be ids of the groups: 0 to 2 are used for
        // quebra, 0 and 1 for ordem.
        f.rgQuebra->button(o.quebra)->setChecked(true);
        f.rgOrdem->button(o.ordem)->setChecked(true);
        f.ChbListaPassageiros->setChecked(o.passageiros);
        // The filter is ticked exactly when a list is given, so an empty string stands for every
        // driver.
        f.ck_motorista->setChecked(!o.motoristas.isEmpty());
        f.edt_motorista->setText(o.motoristas);
        // Has to be alive during bt_okClick, which gets no reference to it; the previews are read
        // from it afterwards.
        RecordingReportOutput saida;
        dialogs->clear();
        f.bt_okClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    // Keeps the lines that begin with one of the given prefixes, in the order of the report and
    // not in that of the prefixes, so comparing the result also checks the sequence. The prefix is
    // tried on the line as it stands; blanks are reduced only in the copy that is returned.
    static QStringList linhas(const QString& texto, const QStringList& inicios)
    {
        QStringList r;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            for (const QString& i : inicios)
                if (l.startsWith(i)) {
                    r << l.simplified();
                    // One match is enough: without the break a line that fits two prefixes would
                    // be listed twice.
                    break;
                }
        return r;
    }
};

} // namespace

// The sums must restart at each trip: 200, 50 and 10. A sum that ran on would print 200, 250 and
// 260.
TEST_F(RelControleViagemTest, EachTripSumsItsLegsFromZeroInBothTripLayouts)
{
    struct Caso {
        int quebra, ordem;
        QStringList linhas;
    };
    // The trip prefixes include the start of the description, so other rows beginning with the
    // same number are not taken for trip headers.
    const QStringList marcas{S("Veículo:"), S("1 | IDA"), S("2 | SEM"), S("3 | VOLTA"), S("Total KM:")};
    // With ordem 1 the expected trips follow their first departures: trip 2 on 04/06, trip 1 on
    // 05/06, trip 3 on 07/06. With quebra 1 the vehicle moves from the trip line to a group
    // header, and CAR0002 comes before VAN0001 although its code is the higher one. Trip 4 appears
    // in none of the cases.
    for (const Caso& c :
         {Caso{0, 0, {S("1 | IDA CAPITAL | VAN0001 - VAN BRANCA"), S("Total KM: | 200"), S("2 | SEM RESERVA | CAR0002 - CARRO"),
                      S("Total KM: | 50"), S("3 | VOLTA | VAN0001 - VAN BRANCA"), S("Total KM: | 10")}},
          Caso{0, 1, {S("2 | SEM RESERVA | CAR0002 - CARRO"), S("Total KM: | 50"), S("1 | IDA CAPITAL | VAN0001 - VAN BRANCA"),
                      S("Total KM: | 200"), S("3 | VOLTA | VAN0001 - VAN BRANCA"), S("Total KM: | 10")}},
          Caso{1, 0, {S("Veículo: | CAR0002 - CARRO"), S("2 | SEM RESERVA"), S("Total KM: | 50"), S("Veículo: | VAN0001 - VAN BRANCA"),
                      S("1 | IDA CAPITAL"), S("Total KM: | 200"), S("3 | VOLTA"), S("Total KM: | 10")}}}) {
        SCOPED_TRACE(testing::Message() << c.quebra << " " << c.ordem);
        const auto doc = imprime({.quebra = c.quebra, .ordem = c.ordem});
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        EXPECT_EQ(linhas(doc->text(), marcas), c.linhas) << doc->text().toStdString();
        // The period stands in the title of the plain layout, but in a line of its own wording
        // once the trips are grouped by vehicle.
        EXPECT_TRUE(doc->text().contains(c.quebra ? S("De 01/06/2030 até 30/06/2030") : S("Controle de Viagem - 01/06/2030 a 30/06/2030")));
    }
    // The legs of the first trip: the one without readings prints none.
    const auto doc = imprime({});
    ASSERT_NE(doc, nullptr);
    // ANTONIO also drives the leg of trip 3, so the list is cut to its first three rows, the legs
    // of trip 1. Empty cells leave no trace in the text: the row of CELSO goes from the departure
    // time straight to the destination, without readings, arrival date or arrival time.
    EXPECT_EQ(linhas(doc->text(), {S("ANTONIO"), S("BIA"), S("CELSO")}).mid(0, 3),
              (QStringList{S("ANTONIO | PONTO A | 05/06/2030 | 08:00 | 1000 | PONTO B | 05/06/2030 | 10:00 | 1120"),
                           S("BIA | PONTO B | 05/06/2030 | 11:00 | 1120 | PONTO C | 06/06/2030 | 12:00 | 1200"),
                           S("CELSO | PONTO B | 06/06/2030 | 13:00 | PONTO C")}));
    // A trip without a reservation keeps the label and prints no number after it.
    EXPECT_EQ(linhas(doc->text(), {S("Itinerário")}),
              (QStringList{S("Itinerário da Viagem | Reserva: | 50"), S("Itinerário da Viagem | Reserva:"),
                           S("Itinerário da Viagem | Reserva: | 51")}));
}

TEST_F(RelControleViagemTest, ADriverFilterKeepsTheTripsAndLegsOfThoseDrivers)
{
    // The range takes in drivers 2 and 3; code 4 exists for no driver and does no harm.
    const auto doc = imprime({.motoristas = S("2-4")});
    ASSERT_NE(doc, nullptr);
    const QString texto = doc->text();
    // Trip 2 disappears because its one leg belongs to driver 1. Trip 1 stays but loses the leg of
    // CELSO, driver 5, and its total is still 200 because that leg has no readings. The leg of
    // trip 3 has no times, so its reading follows the date directly.
    EXPECT_EQ(linhas(texto, {S("1 | IDA"), S("2 | SEM"), S("3 | VOLTA"), S("Total KM:"), S("ANTONIO"), S("BIA"), S("CELSO"), S("ZECA")}),
              (QStringList{S("1 | IDA CAPITAL | VAN0001 - VAN BRANCA"),
                           S("ANTONIO | PONTO A | 05/06/2030 | 08:00 | 1000 | PONTO B | 05/06/2030 | 10:00 | 1120"),
                           S("BIA | PONTO B | 05/06/2030 | 11:00 | 1120 | PONTO C | 06/06/2030 | 12:00 | 1200"), S("Total KM: | 200"),
                           S("3 | VOLTA | VAN0001 - VAN BRANCA"), S("ANTONIO | PONTO B | 07/06/2030 | 1300 | PONTO C | 07/06/2030 | 1310"),
                           S("Total KM: | 10")}));
}

TEST_F(RelControleViagemTest, PassengersOfTheTripsReservationOnlyWhenAsked)
{
    const auto doc = imprime({.passageiros = true});
    ASSERT_NE(doc, nullptr);
    // Three headings, one for each trip of the period. Reservation 50 of trip 1 has ANA, whose
    // MOTIVO 1 prints as EXAMES. Trip 2 has no reservation and trip 3 has one without passengers;
    // both end in the same notice.
    EXPECT_EQ(linhas(doc->text(), {S("Lista de Passageiros"), S("ANA"), S("Não Há")}),
              (QStringList{S("Lista de Passageiros"), S("ANA | HOSPITAL | EXAMES | 09:00"), S("Lista de Passageiros"),
                           S("Não Há Pacientes!"), S("Lista de Passageiros"), S("Não Há Pacientes!")}));
    const auto sem = imprime({});
    ASSERT_NE(sem, nullptr);
    // Without the option neither the heading nor the notice for an empty list may appear.
    EXPECT_FALSE(sem->text().contains(S("Lista de Passageiros")));
    EXPECT_FALSE(sem->text().contains(S("Não Há Pacientes!")));
}

TEST_F(RelControleViagemTest, TheDriverLayoutListsEachLegUnderItsDriver)
{
    // Drivers 2 and 5 are picked so that one has legs in two trips and the other just a leg
    // without readings.
    const auto doc = imprime({.quebra = 2, .motoristas = S("2,5")});
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_TRUE(texto.contains(S("Controle de Viagem por Motorista")));
    EXPECT_TRUE(texto.contains(S("Cod | Veículo | Data Saida | Destino | Hora Saída | Hora Cheg. | Origem | Data Chegada | Nro Dias | Km Rodados")));
    // The leading 1 is the vehicle's code and not the trip's, since the leg of trip 3 shows it
    // too. ANTONIO sums 120 + 10 = 130 over both trips, and his header carries 50, the reservation
    // of his first leg. A leg that leaves and arrives on the same day counts as 1 day; the one
    // without an arrival counts 0 days and 0 km. The prefix "Cod |" catches both the driver header
    // and the column titles, so their alternation is checked as well.
    EXPECT_EQ(linhas(texto, {S("Cod |"), S("1 |"), S("Total KM:")}),
              (QStringList{S("Cod | 2 | Motorista | ANTONIO | Reserva : | 50"),
                           S("Cod | Veículo | Data Saida | Destino | Hora Saída | Hora Cheg. | Origem | Data Chegada | Nro Dias | Km Rodados"),
                           S("1 | VAN0001 - VAN BRANCA | 05/06/2030 | PONTO B | 08:00 | 10:00 | PONTO A | 05/06/2030 | 1 | 120"),
                           S("1 | VAN0001 - VAN BRANCA | 07/06/2030 | PONTO C | PONTO B | 07/06/2030 | 1 | 10"), S("Total KM: | 130"),
                           S("Cod | 5 | Motorista | CELSO | Reserva : | 50"),
                           S("Cod | Veículo | Data Saida | Destino | Hora Saída | Hora Cheg. | Origem | Data Chegada | Nro Dias | Km Rodados"),
                           S("1 | VAN0001 - VAN BRANCA | 06/06/2030 | PONTO C | 13:00 | PONTO B | 0"), S("Total KM: | 0")}))
        << texto.toStdString();
}

TEST_F(RelControleViagemTest, APastedListThatIsNotCodesIsRefusedBeforeAnyQuery)
{
    // Layouts 0 and 2 are both tried, so the refusal holds for the trip listing and for the driver
    // listing. A semicolon does not separate codes: "2;3" counts as one bad item and not as two
    // drivers.
    for (int quebra : {0, 2})
        for (const char* lista : {"2,b", "2;3"}) {
            SCOPED_TRACE(lista);
            EXPECT_EQ(imprime({.quebra = quebra, .motoristas = S(lista)}), nullptr);
            EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista"))) << dialogs->lastText().toStdString();
        }
    // A well-formed code without a driver passes the check of the list and ends in the message for
    // an empty report, compared here in full.
    EXPECT_EQ(imprime({.motoristas = S("99")}), nullptr);
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}
