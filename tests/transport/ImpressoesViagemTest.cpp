// Prints of a trip's passengers from the waiting-list window, read as page
// text: the receipt's copies and state line, companions as rows, the order of
// the trip list, ticket numbers and identities, the road-authority list and
// the map address.
#include "FakeReportGenerator.h"
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPrincipal.h"
#include "UReserva_SEMPassag.h"
#include "UWebBrowser.h"
#include "LocalSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Titles and messages such as "Relatório de Bordo" hold accented letters, so the literals are
// decoded as UTF-8 and not as Latin-1.
QString S(const char* t) { return QString::fromUtf8(t); }

// Report output that keeps documents instead of showing them. It is the active backend for as long
// as the object lives, so it has to be declared before the click that prints. Objects that overlap
// must end in reverse order of creation, as local variables do.
struct PreviaGravada : IReportOutput {
    // Preview and print both add to this list, so a test doesn't depend on which of the two a
    // button uses.
    QVector<TReportDocumentPtr> docs;
    // The initialiser does two things at once: it installs this object and keeps the backend that
    // was active before, which the destructor puts back.
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~PreviaGravada() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { docs << doc; }
    bool print(TReportDocumentPtr doc, QWidget*) override
    {
        docs << doc;
        return true;
    }
    // Joins the pages of all recorded documents with a line break after each, so that the last
    // line of one page doesn't run into the first of the next when a test splits the text.
    QString texto() const
    {
        QString t;
        for (const auto& d : docs)
            for (int p = 0; p < d->pageCount(); ++p) t += d->pageText(p) + QLatin1Char('\n');
        return t;
    }
};

// Fixture around trip 123 with the passengers ANA (57), BETO (58) and CAIO (59). Only CAIO has a
// companion from the register, and each of the three has a different identity document, so the
// prints can be told apart by person.
class ImpressoesViagemTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // A fixed session date, four days before the seeded trip, keeps the tests independent of
        // the clock.
        dmGeral->DataSessao = QDate(2030, 3, 1);
        dmConexao->PrefeituraCidade = S("4305108");
        dmConexao->PrefeituraUF = S("SC");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The passengers are stored in the order ANA, BETO, CAIO, but BETO goes to place 7, the
        // first stop, and the others to place 8, the second. Stored order and stop order therefore
        // differ, and a print shows which one it follows. Only place 7 has a street, which the map
        // test needs.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ANO, RECEFI, MTUR, ATIVO) "
              "VALUES (1, 'T', 'VAN0001', 'VAN BRANCA', 12, 2020, 'RF-77', 'MT-88', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO MOTORISTA', '1', 'S')",
              "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (1, 'MAE ACOMP', 'A1', 40)",
              "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'CENTRAL')",
              "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (4205407, 'CAPITAL')",
              "INSERT INTO CENTRALLOCAL (COD, NOME, MUNICIPIO, LOGRAD) VALUES (7, 'HOSPITAL ZETA', 4205407, 1)",
              "INSERT INTO CENTRALLOCAL (COD, NOME, MUNICIPIO) VALUES (8, 'CLINICA ALFA', 4205407)",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'PREFEITURA', 'CAPITAL', 310)",
              "INSERT INTO DISTANCIAS2 (COD, DISTANCIAS_COD, LOCAL_COD, ORDEM) VALUES (1, 1, 7, 0)",
              "INSERT INTO DISTANCIAS2 (COD, DISTANCIAS_COD, LOCAL_COD, ORDEM) VALUES (2, 1, 8, 1)",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA, LOCALSAIDA, LOCALCHEGADA, DISTANCIAS_COD) "
              "VALUES (123, 1, 1, '2030-03-05', '06:00', 'PREFEITURA', 'CAPITAL', 1)",
              // 57 without RG with a CPF, 58 with CPF "-" and a certificate, 59 with RG and a register companion.
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CPF, CODI_RUAS, NUME_PACIENTES, UF) "
              "VALUES (57, 'ANA', '12345678901', 1, '10', 'SC')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CPF, CERTIDAO, UF) VALUES (58, 'BETO', '-', 'C58', 'SC')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, RGID_PACIENTES, UF) VALUES (59, 'CAIO', 'R59', 'SC')",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO_COD, HORA, MOTIVO, OBS, ORDEM) VALUES (123, 57, 8, '09:00', 1, 'PRACA', 0)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO_COD, HORA, MOTIVO, ORDEM) VALUES (123, 58, 7, '10:00', 0, 1)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, DESTINO_COD, HORA, MOTIVO, ACOMPANHANTE, ORDEM) "
              "VALUES (123, 59, 8, '08:00', 0, 1, 2)"})
            db.execute(QLatin1String(sql));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Opens the window and loads a trip. The code is set as text, which moves no focus, so the
    // exit handler is called by hand to read the trip. The former window is destroyed, and data
    // changed in the database afterwards needs a new call.
    TfrmReserva_SEMPassag* abre(const char* viagem = "123")
    {
        form = std::make_unique<TfrmReserva_SEMPassag>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        form->edtCodReserva->setText(S(viagem));
        form->edtCodReservaExit();
        return form.get();
    }
    // Lines of the text that hold one of the names, in the order printed.
    static QStringList ordem(const QString& texto, const QStringList& nomes)
    {
        // A name is added once for each line that holds it, so comparing the whole list also finds
        // a person printed twice or left out. Names on the same line come in the order of nomes.
        QStringList vistos;
        for (const QString& linha : texto.split(QLatin1Char('\n')))
            for (const QString& n : nomes)
                if (linha.contains(n)) vistos << n;
        return vistos;
    }
    std::unique_ptr<TfrmReserva_SEMPassag> form;
};

} // namespace

TEST_F(ImpressoesViagemTest, TheReceiptPrintsThreeCopiesWithTheStateLineOfTheMunicipality)
{
    struct Caso {
        const char* uf;
        const char* estado;
    };
    for (const Caso& c : {Caso{"RS", "Estado do Rio Grande do Sul"}, Caso{"SC", "Estado de Santa Catarina"}}) {
        SCOPED_TRACE(c.uf);
        dmConexao->PrefeituraUF = S(c.uf);
        // Declared inside the loop, so each state starts with an empty list and the count of one
        // document is per round.
        PreviaGravada saida;
        TfrmReserva_SEMPassag* f = abre();
        // The receipt is for the passenger selected in the list, so ANA is selected first; BETO
        // must not appear in it.
        ASSERT_TRUE(f->cdsResXPac->Locate(S("CODPAC"), 57));
        f->btnImprAgendamClick();
        ASSERT_EQ(saida.docs.size(), 1);
        const QString t = saida.texto();
        // Each text must occur exactly once per copy. count finds parts of words too, so a printed
        // seed value that contains ANA would upset the number.
        for (const char* s : {"CONTROLE DE AGENDAMENTO DAS VIAGENS", "ANA", "CLINICA ALFA", "EXAMES", "PRACA", "09:00", "05/03/2030", c.estado})
            EXPECT_EQ(t.count(S(s)), 3) << s;
        EXPECT_FALSE(t.contains(S("BETO")));
        EXPECT_TRUE(f->btnImprAgendam->isEnabled());
        // The button caption follows the state as well; the & marks the shortcut letter and is
        // part of the text.
        EXPECT_EQ(f->btnImprDAER->text(), S(c.uf) == S("RS") ? S("&Lista DAER") : S("&Lista DETER"));
    }
    // A trip without passengers prints nothing.
    PreviaGravada saida;
    db.execute(S("INSERT INTO RESERVA (COD, VEICULO, MOTORISTA) VALUES (124, 1, 1)"));
    abre("124");
    form->btnImprAgendamClick();
    form->btnImprBordoClick();
    // The dialogs were not cleared in this test, so the exact list also shows that the receipts
    // above raised none. The two messages differ in their last character.
    EXPECT_EQ(dialogs->texts(), (QStringList{S("Não há Passageiros."), S("Não há Passageiros!")}));
    EXPECT_TRUE(saida.docs.isEmpty());
}

TEST_F(ImpressoesViagemTest, ARegisterCompanionIsARowOfItsOwnInTheBoardingReportAndTheDriverSheet)
{
    PreviaGravada saida;
    TfrmReserva_SEMPassag* f = abre();
    f->btnImprBordoClick();
    f->btnImprPlanMotClick();
    // The documents lie in the order of the clicks: the boarding report at 0, the driver sheet at
    // 1.
    ASSERT_EQ(saida.docs.size(), 2);
    const QStringList nomes{S("ANA"), S("BETO"), S("CAIO"), S("MAE ACOMP")};
    // Stop order of the itinerary: HOSPITAL ZETA (BETO) first, then CLINICA ALFA.
    const QString bordo = saida.docs[0]->pageText(0);
    // BETO comes first for stop 0. ANA and CAIO share the second stop, and the companion follows
    // CAIO as an entry of her own.
    EXPECT_EQ(ordem(bordo, nomes), (QStringList{S("BETO"), S("ANA"), S("CAIO"), S("MAE ACOMP")}));
    EXPECT_TRUE(bordo.contains(S("Relatório de Bordo")));
    EXPECT_TRUE(bordo.contains(S("JOAO MOTORISTA")));
    EXPECT_TRUE(bordo.contains(S("VAN0001")));
    EXPECT_TRUE(bordo.contains(S("Equipamentos de bordo:")));
    const QString planilha = saida.docs[1]->pageText(0);
    EXPECT_EQ(ordem(planilha, nomes), (QStringList{S("BETO"), S("ANA"), S("CAIO"), S("MAE ACOMP")}));
    // Street 1 and house number 10 of ANA, put together from two tables.
    EXPECT_TRUE(planilha.contains(S("CENTRAL, 10")));
    EXPECT_TRUE(planilha.contains(S("Reserva:")));
    // Without itinerary every passenger is at stop 0: companion code order.
    db.execute(S("UPDATE RESERVA SET DISTANCIAS_COD = NULL"));
    // The same recorder serves the whole test, so without this the count below would be three.
    saida.docs.clear();
    // The window is opened again so that the trip is read without its itinerary.
    abre()->btnImprBordoClick();
    ASSERT_EQ(saida.docs.size(), 1);
    EXPECT_EQ(ordem(saida.docs[0]->pageText(0), nomes), (QStringList{S("ANA"), S("BETO"), S("CAIO"), S("MAE ACOMP")}));
}

TEST_F(ImpressoesViagemTest, TheTripListFollowsTheOrderSettingAndShowsTheCompanionUnderHisPassenger)
{
    struct Caso {
        const char* flag;
        QStringList ordem;
    };
    // By stop: BETO (stop 0), ANA, CAIO; by boarding text: "CLINICA ALFA / " (CAIO), "CLINICA ALFA / PRACA" (ANA),
    // "HOSPITAL ZETA / " (BETO).
    const Caso casos[] = {{"N", {S("BETO"), S("ANA"), S("CAIO"), S("MAE ACOMP")}}, {"S", {S("CAIO"), S("MAE ACOMP"), S("ANA"), S("BETO")}}};
    // With N the stops decide, with S the text "place / note". CAIO has no note, so his "CLINICA
    // ALFA / " is the beginning of ANA's "CLINICA ALFA / PRACA" and sorts before it. The companion
    // moves along with CAIO in both cases.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.flag);
        // Removes the setting, including the row of the previous round, so that exactly one value
        // is in force and code 901 can be used again.
        db.execute(S("DELETE FROM CONFIG_AUX WHERE CAMPO = 'Ordem_Viagem_Local'"));
        db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) VALUES (901, 'Ordem_Viagem_Local', 'F', ?)"), {QLatin1String(c.flag)});
        PreviaGravada saida;
        abre()->btnImprViagemClick();
        ASSERT_EQ(saida.docs.size(), 1);
        const QString t = saida.texto();
        EXPECT_EQ(ordem(t, {S("ANA"), S("BETO"), S("CAIO"), S("MAE ACOMP")}), c.ordem);
        EXPECT_TRUE(t.contains(S("Assinatura Motorista")));
        EXPECT_TRUE(t.contains(S("CLINICA ALFA / PRACA")));
    }
}

TEST_F(ImpressoesViagemTest, TheReservationReportGivesTicketNumbersAndTheIdentityThatExists)
{
    PreviaGravada saida;
    abre()->btnImprReservaClick();
    ASSERT_EQ(saida.docs.size(), 1);
    const QStringList linhas = saida.texto().split(QLatin1Char('\n'));
    // Finds the first line that holds both the name and the trip code, which passes over lines
    // that mention the name alone. Without a match it gives an empty string, and the contains
    // checks below fail.
    auto linhaDe = [&linhas](const char* nome) {
        for (const QString& l : linhas)
            if (l.contains(S(nome)) && l.contains(S("123"))) return l;
        return QString();
    };
    // The ticket number is the trip code followed by the passenger code: 123 and 57 give 12357.
    EXPECT_TRUE(linhaDe("ANA").contains(S("12357"))) << linhaDe("ANA").toStdString();
    EXPECT_TRUE(linhaDe("ANA").contains(S("12345678901")));   // no RG: the CPF
    EXPECT_TRUE(linhaDe("BETO").contains(S("C58")));          // CPF "-": the certificate
    // Here the companion stands on the passenger's own line, unlike in the boarding report, so
    // name and identity are looked for on the line of CAIO.
    EXPECT_TRUE(linhaDe("CAIO").contains(S("MAE ACOMP")));
    EXPECT_TRUE(linhaDe("CAIO").contains(S("A1")));
    // The 12 is the capacity of vehicle 1, not the number of people booked.
    EXPECT_TRUE(saida.texto().contains(S("12 passageiros")));
}

TEST_F(ImpressoesViagemTest, TheRoadAuthorityListTakesFiftySixPeopleAndTheTextsOfTheState)
{
    // The trip has no route code but the same departure and arrival as route 1, whose 310 km are
    // expected on the list below.
    db.execute(S("INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, LOCALSAIDA, LOCALCHEGADA) VALUES (200, 1, 1, 'PREFEITURA', 'CAPITAL')"));
    for (int i = 1; i <= 60; ++i) {
        // The two-digit number makes order by name, by code and by ORDEM the same, so "the first
        // 56" means the same people under each of them. Only person 1 gets no RG; all have a
        // certificate.
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, RGID_PACIENTES, CERTIDAO) VALUES (?, ?, ?, ?)"),
                   {1000 + i, QStringLiteral("PESSOA %1").arg(i, 2, 10, QLatin1Char('0')), i == 1 ? QVariant() : QVariant(QStringLiteral("RG%1").arg(i)),
                    QStringLiteral("CERT%1").arg(i)});
        db.execute(S("INSERT INTO RESXPAC (CODRES, CODPAC, ORDEM) VALUES (200, ?, ?)"), {1000 + i, i - 1});
    }
    struct Caso {
        const char* uf;
        const char* autoridade;
        const char* titulo;
    };
    for (const Caso& c : {Caso{"RS", "DAER", "DEPARTAMENTO AUTÔNOMO DE ESTRADAS DE RODAGEM"}, Caso{"SC", "DETER", "DEPARTAMENTO DE TRANSPORTES E TERMINAIS"}}) {
        SCOPED_TRACE(c.uf);
        dmConexao->PrefeituraUF = S(c.uf);
        PreviaGravada saida;
        abre("200")->btnImprDAERClick();
        ASSERT_EQ(saida.docs.size(), 1);
        // All 56 people have to fit on a single page.
        ASSERT_EQ(saida.docs[0]->pageCount(), 1);
        const QString t = saida.texto();
        EXPECT_TRUE(t.contains(S("RELAÇÃO DE PASSAGEIROS")));
        EXPECT_TRUE(t.contains(S(c.titulo)));
        EXPECT_TRUE(t.contains(S("Carimbo e Assinatura Fiscalização do ") + S(c.autoridade)));
        EXPECT_TRUE(t.contains(S("PESSOA 56")));
        // Persons 57 to 60 are on the trip but not on the list, and nothing but the length of the
        // list keeps them off.
        EXPECT_FALSE(t.contains(S("PESSOA 57")));
        EXPECT_TRUE(t.contains(S("CERT1")));    // no RG: the certificate
        // Person 2 has an RG, so the certificate must not show. CERT2 is also the beginning of
        // CERT20 to CERT29, which this line therefore covers too.
        EXPECT_FALSE(t.contains(S("CERT2")));
        for (const char* s : {"VAN0001", "2020", "RF-77", "MT-88", "310"}) EXPECT_TRUE(t.contains(S(s))) << s;
    }
}

TEST_F(ImpressoesViagemTest, TheGeneratorDocumentGoesWithTheTripCode)
{
    FakeReportGenerator gerador;
    TfrmReserva_SEMPassag* f = abre();
    f->btnImprComprov->click();
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].tela, S("frmReserva_SEMPassag"));
    EXPECT_EQ(gerador.chamadas[0].controle, S("btnImprComprov"));
    EXPECT_EQ(gerador.chamadas[0].documentoPadrao, QString());
    // Parameter names and values are two lists in parallel: "codigo" at position 0 goes with the
    // trip code 123 at position 0.
    EXPECT_EQ(gerador.chamadas[0].parametros, QStringList{S("codigo")});
    EXPECT_EQ(gerador.chamadas[0].valores, QVariantList{123});
    // Cleared so that the call made by the popup menu is the only one counted next.
    gerador.chamadas.clear();
    f->popupComprovPopup();
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].categoria, S("Transporte"));
}

TEST_F(ImpressoesViagemTest, TheMapSearchesTheEncodedDestination)
{
    QList<QUrl> abertos;
    // Replaces the function that opens an address, so that no browser starts. It returns true to
    // report success and refers to the local list abertos, so it must not stay installed once the
    // test has ended.
    TF_Halvero::AbreUrl = [&abertos](const QUrl& u) {
        abertos << u;
        return true;
    };
    db.execute(S("INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, LOCALCHEGADA) VALUES (125, 1, 1, 'CAPITAL')"));
    db.execute(S("INSERT INTO RESERVA (COD, VEICULO, MOTORISTA) VALUES (126, 1, 1)"));
    struct Caso {
        const char* viagem;
        int paciente;   // 0: no passenger
        const char* consulta;
    };
    // Passenger 58 goes to place 7 with the street CENTRAL. Passenger 57 goes to place 8, which
    // has no street, so the text starts with the comma before the city. Trip 125 has no passenger
    // and falls back on its arrival, and trip 126 has neither. In the query a space is %20 and a
    // comma %2C.
    const Caso casos[] = {
        {"123", 58, "rua%20CENTRAL%2C%20CAPITAL%2C%20SC"},
        {"123", 57, "%2C%20CAPITAL%2C%20SC"},
        {"125", 0, "CAPITAL%2C%20SC"},
        {"126", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.viagem);
        abertos.clear();
        dialogs->clear();
        TfrmReserva_SEMPassag* f = abre(c.viagem);
        if (c.paciente) ASSERT_TRUE(f->cdsResXPac->Locate(S("CODPAC"), c.paciente));
        f->spbtnMapaClick();
        if (!*c.consulta) {
            EXPECT_EQ(dialogs->lastText(), S("Endereço do Paciente ou Destino da Reserva não informado"));
            EXPECT_TRUE(abertos.isEmpty());
            continue;
        }
        ASSERT_EQ(abertos.size(), 1);
        // Without FullyEncoded, toString would turn %20 back into a space and the comparison would
        // not see the encoding.
        EXPECT_EQ(abertos[0].toString(QUrl::FullyEncoded), S("https://www.google.com/maps?q=") + S(c.consulta));
        // The tooltip gives the code of the destination: 7 for passenger 58, 8 for passenger 57.
        if (c.paciente) EXPECT_EQ(f->spbtnMapa->toolTip(), S("Destino.: ") + QString::number(c.paciente == 58 ? 7 : 8));
    }
    TF_Halvero::AbreUrl = nullptr;
    // The map is a top-level window that stays after the clicks, so it is removed here.
    // topLevelWidgets returns a list of its own, which deleting a window doesn't change.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmWebBrowser*>(w)) delete w;
    // Only an https address is opened.
    TfrmWebBrowser janela;
    // Navigate answers false for plain http, yet the window has its title all the same.
    EXPECT_FALSE(janela.Navigate(QUrl(S("http://exemplo.invalid/maps?q=x"))));
    EXPECT_EQ(janela.windowTitle(), S("Mapa online"));
}

TEST_F(ImpressoesViagemTest, TheMapIsOneWindowAndAnUnsafeAddressIsExplained)
{
    QList<QUrl> abertos;
    TF_Halvero::AbreUrl = [&abertos](const QUrl& u) {
        abertos << u;
        return true;
    };
    // Collects the existing map windows anew at each call, so the result never holds one that was
    // deleted in between.
    const auto janelas = [] {
        QList<TfrmWebBrowser*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<TfrmWebBrowser*>(w)) r << b;
        return r;
    };
    TfrmReserva_SEMPassag* f = abre("123");
    ASSERT_TRUE(f->cdsResXPac->Locate(S("CODPAC"), 58));
    for (int i = 0; i < 3; ++i) f->spbtnMapaClick();
    // Each click opens the address again, but all three share one window.
    EXPECT_EQ(abertos.size(), 3);
    ASSERT_EQ(janelas().size(), 1);
    EXPECT_EQ(janelas().first()->windowTitle(), S("Mapa online"));
    EXPECT_TRUE(janelas().first()->isVisible());
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // Closed, the next click makes it again.
    janelas().first()->close();
    // The closed window is deleted through a posted event, which would wait for an event loop that
    // the test doesn't run. Delivering these events here completes the deletion before the next
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janelas().isEmpty());
    // The window was really destroyed, so this click has to make a new one and must not use the
    // former pointer.
    f->spbtnMapaClick();
    EXPECT_EQ(janelas().size(), 1);

    // A plain http setting opens nothing and says why.
    for (TfrmWebBrowser* w : janelas()) delete w;
    abertos.clear();
    // The window f has been open all along, so the click has to read the setting at that moment
    // and not when the window was made.
    TConfigLocal::SetValue(S("endereco_mapa"), S("http://mapas.exemplo.invalid/maps?q="));
    f->spbtnMapaClick();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(janelas().isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(S("O endereço do mapa online configurado não foi aberto: http://mapas.exemplo.invalid")))
        << dialogs->lastText().toStdString();
    // The message must also name the scheme that is accepted, so the user can correct the setting.
    EXPECT_TRUE(dialogs->lastText().contains(S("https://")));
    // The installed function refers to the local list abertos, which ends with this test.
    TF_Halvero::AbreUrl = nullptr;
}
