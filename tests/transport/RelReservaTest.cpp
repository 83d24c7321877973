// Trip sheets of the reservation report: passengers with their identity,
// motive and companion, the empty trip, the passengers' order, the grouped
// sheets on pages of their own and the equipment checklist.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "U_relatorio_reserva_tr.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The expected labels carry accents stored as UTF-8 bytes, so they are decoded explicitly; read as
// Latin-1, "Código:" would match no line of a report.
QString S(const char* t) { return QString::fromUtf8(t); }

// Each test describes a run in Opcoes, has imprime fill and print a form, and reads the previewed
// document back as text. When no document comes back, the last text kept by dialogs tells the
// reason. The form is new in each run, while rows inserted by a test stay for its later runs.
class RelReservaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The assertion leaves SetUp on failure, and GoogleTest then skips the test body, so no
        // test works with a dmGeral that was not started.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // The birth dates below are set against this date: CAIO turns 18 exactly on it, though he
        // is 17 on the departure of 5 June, and BETO is 9. Moving it by one day earlier makes CAIO
        // a minor and puts his expected row without a certificate in doubt.
        dmGeral->DataSessao = QDate(2030, 6, 10);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Trips 10, 11 and 12 leave in June and trip 13 in July, outside the period imprime asks
        // for. Trip 11 has no passengers. Neighbouring literals without a comma between them are
        // one statement, so a comma added inside a split INSERT breaks it in two.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN BRANCA', 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (2, 'T', 'CAR0002', 'CARRO', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (1, 'ZECA', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (2, 'ANTONIO', 'S')",
              "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (1, 'MAE ACOMP', 'A1', 40)",
              "INSERT INTO RESERVA (COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA, LOCALCHEGADA, DESCRICAO) "
              "VALUES (10, '2030-06-01', 1, 1, '2030-06-05', '06:00', 'CAPITAL', 'CONSULTAS')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (11, 2, 2, '2030-06-06', 'PORTO')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (12, 1, 2, '2030-06-07', 'SERRA')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (13, 1, 1, '2030-07-07', 'FORA')",
              // ANA with RG; BETO a child with a certificate only; CAIO an adult without RG, with a companion.
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, RGID_PACIENTES, NASC_PACIENTES, FONE_PACIENTES) "
              "VALUES (57, 'ANA', 'R57', '1980-01-01', '3333-1111')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CERTIDAO, NASC_PACIENTES) VALUES (58, 'BETO', 'C58', '2020-06-11')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CERTIDAO, NASC_PACIENTES) VALUES (59, 'CAIO', 'C59', '2012-06-10')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (60, 'DORA')",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO, HORA, MOTIVO, OBS) VALUES (10, 57, 'HOSPITAL B', '09:00', 1, 'JEJUM')",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO, HORA, MOTIVO) VALUES (10, 58, 'HOSPITAL C', '07:00', 6)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO, HORA, MOTIVO, ACOMPANHANTE) VALUES (10, 59, 'HOSPITAL A', '08:00', 2, 1)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO, HORA, MOTIVO) VALUES (12, 60, 'CLINICA', '10:00', 4)"})
            db.execute(QLatin1String(sql));
    }
    // The tests fill this with designated initializers, which must follow the order of
    // declaration; moving a field stops those calls from compiling.
    struct Opcoes {
        int quebra = 0;   // 0 none, 1 vehicle, 2 driver
        bool equipamentos = false;
        // The form exists only inside imprime, so a test can't hand over a button; it hands over a
        // function that picks one from the form. Null leaves the order the form starts with.
        QRadioButton* (*ordem)(Tfrm_relatorio_reserva_tr&) = nullptr;
        QString reservas;
    };
    // Prints the trips of June 2030 with a fresh form and returns the last previewed document, or
    // nullptr when nothing was previewed. The optional avancar receives the state of ck_avancar
    // after the run.
    std::shared_ptr<const TReportDocument> imprime(const Opcoes& o, bool* avancar = nullptr)
    {
        Tfrm_relatorio_reserva_tr f;
        f.mk_data_inicial->setText(S("01/06/2030"));
        f.mk_data_final->setText(S("30/06/2030"));
        f.ck_quebra->setChecked(o.quebra != 0);
        // Break 1 touches no radio button, so the vehicle break rests on being what a new form has
        // selected.
        if (o.quebra == 2) f.rd_motorista->setChecked(true);
        f.ChKImprimeEquipBordo->setChecked(o.equipamentos);
        if (o.ordem) o.ordem(f)->setChecked(true);
        f.ck_reserva->setChecked(!o.reservas.isEmpty());
        f.edt_reserva->setText(o.reservas);
        // The recorder has to exist before the click to catch the preview, and the messages are
        // cleared first so that lastText() can't report an earlier run.
        RecordingReportOutput saida;
        dialogs->clear();
        f.bt_okClick();
        if (avancar) *avancar = f.ck_avancar->isChecked();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    // Returns the lines that contain a mark, in the order of the text and not of the marks. Marks
    // match anywhere in a line and by case, so new fixture names must not contain a mark such as
    // "ANA".
    static QStringList linhas(const QString& texto, const QStringList& marcas)
    {
        QStringList r;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            for (const QString& m : marcas)
                if (l.contains(m)) {
                    // Blanks are collapsed for comparison, and the break keeps a line that holds
                    // two marks from being added twice.
                    r << l.simplified();
                    break;
                }
        return r;
    }
};

} // namespace

TEST_F(RelReservaTest, PlainSheetsPrintPassengersIdentitiesMotivesAndCompanion)
{
    const auto doc = imprime({});
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    // One code line for each of trips 10, 11 and 12; a fourth would mean that trip 13 of July got
    // in.
    EXPECT_EQ(linhas(texto, {S("Código:")}).size(), 3) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Veículo: | VAN0001 - VAN BRANCA"))) << texto.toStdString();
    // Order by name; the child prints the certificate, the adult without RG
    // nothing; motive 6 is blank; the companion on a line of its own.
    EXPECT_EQ(linhas(texto, {S("ANA"), S("BETO"), S("CAIO"), S("Acompanhante.:"), S("DORA"), S("Não Há")}),
              (QStringList{S("ANA | R57 | HOSPITAL B | EXAMES | 09:00 | 3333-1111 | JEJUM"), S("BETO | C58 | HOSPITAL C | 07:00"),
                           S("CAIO | HOSPITAL A | INTERNAÇÃO | 08:00"),
                           S("Acompanhante.: | MAE ACOMP | Idade.: | 40 | Identidade.: | A1"), S("Não Há Pacientes!"),
                           S("DORA | CLINICA | VISITA | 10:00")}));
    EXPECT_FALSE(texto.contains(S("Equipamentos de Bordo:")));
}

// The same three trips go through the plain layout and both grouped ones, each recognised by a
// heading of its own.
TEST_F(RelReservaTest, EveryLayoutPrintsTheEmptyTripAndOnlyThePlainOneTheCompanion)
{
    struct Caso {
        int quebra;
        const char* cabecalho;
        bool acompanhante;
    };
    for (const Caso& c : {Caso{0, "Veículo: | VAN0001 - VAN BRANCA", true}, Caso{1, "Veículo: | CAR0002 - CARRO", false},
                          Caso{2, "Motorista: | ANTONIO", false}}) {
        SCOPED_TRACE(c.quebra);
        const auto doc = imprime({.quebra = c.quebra});
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        const QString texto = doc->text();
        EXPECT_EQ(texto.count(S("Não Há Pacientes!")), 1);
        EXPECT_EQ(texto.contains(S("Acompanhante.:")), c.acompanhante);
        EXPECT_TRUE(texto.contains(S(c.cabecalho))) << texto.toStdString();
        // The column headings are printed once per trip, the empty trip 11 included, hence 3 in
        // each layout.
        EXPECT_EQ(texto.count(S("Paciente | RG/Certidão | Local da Consulta | Motivo | Hora | Telefone | Observação")), 3);
    }
}

// Trip 10 is built so that the three orders differ: ANA goes to B at 09:00, BETO to C at 07:00 and
// CAIO to A at 08:00. A button wired to the wrong column can't pass by chance.
TEST_F(RelReservaTest, PassengersFollowTheChosenOrder)
{
    using F = Tfrm_relatorio_reserva_tr;
    struct Caso {
        QRadioButton* (*ordem)(F&);
        QStringList nomes;
    };
    for (const Caso& c : {Caso{[](F& f) { return f.rd_hora; }, {S("BETO"), S("CAIO"), S("ANA")}},
                          Caso{[](F& f) { return f.rd_destino; }, {S("CAIO"), S("ANA"), S("BETO")}},
                          Caso{[](F& f) { return f.rd_nome; }, {S("ANA"), S("BETO"), S("CAIO")}}}) {
        SCOPED_TRACE(c.nomes.join(S(",")).toStdString());
        for (int quebra : {0, 1}) {
            const auto doc = imprime({.quebra = quebra, .ordem = c.ordem, .reservas = S("10")});
            ASSERT_NE(doc, nullptr);
            QStringList nomes;
            // Passenger rows are found by their destination, which starts with HOSPITAL for all of
            // trip 10, and the first cell is the name.
            for (const QString& l : linhas(doc->text(), {S("HOSPITAL")})) nomes << l.section(S(" | "), 0, 0);
            EXPECT_EQ(nomes, c.nomes) << quebra;
        }
    }
}

TEST_F(RelReservaTest, GroupsAndEquippedTripsTakePagesOfTheirOwn)
{
    struct Caso {
        int quebra;
        bool equipamentos;
        int paginas;       // pages printed: one per trip or group
        int checklists;
    };
    // Without a break or checklist the three trips share one page. The checklist alone separates
    // them into 3 pages. Under a break it is printed per group: vehicle 1 has trips 10 and 12 and
    // vehicle 2 has trip 11, so there are 2 pages and 2 lists.
    for (const Caso& c : {Caso{0, false, 1, 0}, Caso{0, true, 3, 3}, Caso{1, false, 2, 0}, Caso{1, true, 2, 2}, Caso{2, true, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.quebra << " " << c.equipamentos);
        bool avancar = false;
        const auto doc = imprime({.quebra = c.quebra, .equipamentos = c.equipamentos}, &avancar);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->pageCount(), c.paginas);
        // The box is expected ticked after the run whenever pages are separated, by a break or by
        // the checklist, although imprime never sets it.
        EXPECT_EQ(avancar, c.quebra != 0 || c.equipamentos);
        EXPECT_EQ(doc->text().count(S("Equipamentos de Bordo:")), c.checklists);
        if (c.checklists) EXPECT_TRUE(doc->text().contains(S("Assinatura Motorista")));
    }
    // By driver: ANTONIO's trips 11 and 12 on the first page, ZECA's on the second.
    const auto doc = imprime({.quebra = 2});
    ASSERT_NE(doc, nullptr);
    // Pages are counted from 0. Groups follow the driver's name: ANTONIO comes first although his
    // code is 2 and ZECA's is 1.
    EXPECT_EQ(linhas(doc->pageText(0), {S("Código:")}).size(), 2);
    EXPECT_TRUE(doc->pageText(1).contains(S("Motorista: | ZECA")));
}

// One list holds a letter and the other a wrong separator, and both the plain and the grouped run
// must refuse them with the same message.
TEST_F(RelReservaTest, APastedListThatIsNotCodesIsRefusedBeforeAnyQuery)
{
    for (int quebra : {0, 1}) {
        for (const char* lista : {"10,a", "10;12"}) {
            SCOPED_TRACE(lista);
            EXPECT_EQ(imprime({.quebra = quebra, .reservas = S(lista)}), nullptr);
            EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista"))) << dialogs->lastText().toStdString();
        }
    }
    // A well-formed code that matches no trip passes the list check and ends in the message for an
    // empty result.
    EXPECT_EQ(imprime({.reservas = S("99")}), nullptr);
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}

// Two drivers of one name: each its own group and page, by code, with its own
// trips and checklist.
TEST_F(RelReservaTest, DriversOfOneNameAreGroupsApart)
{
    // Driver 3 leaves on 8 and 10 June and driver 4 on 9 June. Merging by name would give one page
    // for both, and ordering by name and date alone would split driver 3 around driver 4.
    for (const char* sql : {"INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (3, 'MARIA DA SILVA', 'S')",
                            "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (4, 'MARIA DA SILVA', 'S')",
                            "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (14, 1, 3, '2030-06-08', 'NORTE')",
                            "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (15, 2, 4, '2030-06-09', 'SUL')",
                            "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALCHEGADA) VALUES (16, 1, 3, '2030-06-10', 'LESTE')"})
        db.execute(QLatin1String(sql));
    const auto doc = imprime({.quebra = 2, .equipamentos = true});
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    // ANTONIO, the two drivers named MARIA DA SILVA and ZECA make 4 pages. The count is asserted
    // before pages 1 and 2 are read below.
    ASSERT_EQ(doc->pageCount(), 4) << doc->text().toStdString();
    EXPECT_EQ(doc->text().count(S("Equipamentos de Bordo:")), 4);
    const QString tres = doc->pageText(1), quatro = doc->pageText(2);
    for (const QString& p : {tres, quatro}) EXPECT_TRUE(p.contains(S("Motorista: | MARIA DA SILVA"))) << p.toStdString();
    // The destinations tell the two equal headings apart: NORTE and LESTE are trips 14 and 16 of
    // driver 3, SUL is trip 15 of driver 4.
    EXPECT_TRUE(tres.contains(S("NORTE")) && tres.contains(S("LESTE")) && !tres.contains(S("SUL"))) << tres.toStdString();
    EXPECT_TRUE(quatro.contains(S("SUL")) && !quatro.contains(S("NORTE")) && !quatro.contains(S("LESTE"))) << quatro.toStdString();
}
