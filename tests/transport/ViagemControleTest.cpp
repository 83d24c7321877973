// Trip control: the odometer rules of a leg, the refusals of adding one,
// completing the last leg, removing legs, the trip control saved and deleted
// with its legs, the reservation copied in, the clash warning and the
// vehicle sheet.
#include "TestDb.h"

#include "LocalSettings.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UViagem_Controle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class ViagemControleTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN', 12, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (2, 'T', 'OLD0002', 'VELHO', 4, 'N')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (3, 'T', 'NEW0003', 'NOVO', 4, 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO', '1', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (2, 'PEDRO', '2', 'S')",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'PREFEITURA', 'CAPITAL', 120)",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (2, 'CAPITAL', 'PREFEITURA', 120)",
              // Trip control 10 of the van: one leg, 400 to 520.
              "INSERT INTO VIAGEM (COD, VEICULO, DESCRICAO) VALUES (10, 1, 'IDA A CAPITAL')",
              "INSERT INTO VIAGEM2 (COD, CODVIAGEM, MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, HORACHEGADA, "
              "KMCHEGADA) VALUES (100, 10, 1, 1, '2030-06-10', '07:00', 400, '2030-06-10', '10:00', 520)",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA, DATACHEGADA, HORACHEGADA, DESCRICAO) "
              "VALUES (50, 3, 2, '2030-06-12', '06:30', '2030-06-13', '18:00', 'CONSULTAS NA CAPITAL')"})
            db.execute(QLatin1String(sql));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TfrmViagem_Controle* abre(int viagem = 0)
    {
        form = std::make_unique<TfrmViagem_Controle>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        if (viagem) {
            form->cdsViagem->Cancel();
            EXPECT_TRUE(form->cdsViagem->Locate(S("COD"), viagem));
        }
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    void veiculo(int cod)
    {
        // Typed and left as a user does: the look-up runs on leaving.
        form->dbedtCodVeiculo->setFocus();
        QApplication::processEvents();
        digita(form->dbedtCodVeiculo, QString::number(cod));
        form->memo_descricao->setFocus();
        QApplication::processEvents();
    }
    // Driver, place and departure of a leg; the arrival when given.
    void perna(int motorista, int local, const char* dataSaida, const char* horaSaida, const QString& kmSaida,
               const char* dataChegada = "", const char* horaChegada = "", const QString& kmChegada = QString())
    {
        form->edtCodMotorista->setText(QString::number(motorista));
        form->edtCodMotoristaExit();
        form->edt_cod_local->setText(QString::number(local));
        form->edt_cod_localExit();
        form->msk_data_saida->setText(S(dataSaida));
        form->msk_hora_saida->setText(S(horaSaida));
        form->edt_km_saida->setText(kmSaida);
        form->msk_data_chegada->setText(S(dataChegada));
        form->msk_hora_chegada->setText(S(horaChegada));
        form->edt_km_chegada->setText(kmChegada);
    }
    // The list as text: one row per leg, the visible columns joined.
    QStringList lista() const
    {
        QStringList linhas;
        for (int r = 0; r < form->grdItinerario->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < 10; ++k) c << (form->grdItinerario->item(r, k) ? form->grdItinerario->item(r, k)->text() : QString());
            linhas << c.join(S("|"));
        }
        return linhas;
    }
    int pernas(int viagem) { return db.selectValue(S("SELECT COUNT(*) FROM VIAGEM2 WHERE CODVIAGEM = ?"), {viagem}).toInt(); }
    std::unique_ptr<TfrmViagem_Controle> form;
};

const QString kPernaGravada = S("JOAO|PREFEITURA|10/06/2030|07:00|400|CAPITAL|10/06/2030|10:00|520|120");

} // namespace

TEST_F(ViagemControleTest, TheOdometerStartsAtTheLastArrivalAndNeverGoesBack)
{
    TfrmViagem_Controle* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), S("11"));
    veiculo(1);
    EXPECT_EQ(f->edtNomeVeiculo->text(), S("VAN"));
    EXPECT_EQ(f->edt_km_saida->text(), S("520"));
    f->edt_km_saidaEnter();
    f->edt_km_saida->setText(S("480"));
    EXPECT_FALSE(f->edt_km_saidaExit());
    EXPECT_EQ(dialogs->lastText(), S("Kilometragem  de Saída inferior a última!"));
    EXPECT_EQ(f->edt_km_saida->text(), S("520"));   // the refused reading does not stay
    f->edt_km_saidaEnter();
    f->edt_km_saida->setText(S("530"));
    EXPECT_TRUE(f->edt_km_saidaExit());

    // An arrival reading that differs from the registered 120 km asks; Yes adds the leg.
    struct Caso {
        const char* chegada;
        bool pergunta;
        const char* percorrida;
    };
    for (const Caso& c : {Caso{"660", true, "140"}, Caso{"640", false, "120"}}) {
        SCOPED_TRACE(c.chegada);
        abre();
        veiculo(1);
        perna(1, 1, "12/06/2030", "06:00", S("520"), "12/06/2030", "11:00", S(c.chegada));
        dialogs->clear();
        if (c.pergunta) dialogs->answer(mbYes);
        form->edt_km_chegadaExit();
        EXPECT_EQ(dialogs->shown.size(), c.pergunta ? 1 : 0);
        if (c.pergunta) {
            EXPECT_EQ(dialogs->lastText(), S("Distancia do Cadastro Diferente da kilometragem do Hodometro, Deseja Continuar?"));
        } else {
            form->btnMaisClick();
        }
        EXPECT_EQ(lista(), QStringList{S("JOAO|PREFEITURA|12/06/2030|06:00|520|CAPITAL|12/06/2030|11:00|") + S(c.chegada) + S("|")
                                       + S(c.percorrida)});
        EXPECT_EQ(form->edt_km_saida->text(), S(c.chegada));   // the next leg starts there
    }
    // No on the question keeps the leg out.
    abre();
    veiculo(1);
    perna(1, 1, "12/06/2030", "06:00", S("520"), "12/06/2030", "11:00", S("700"));
    dialogs->answer(mbNo);
    form->edt_km_chegadaExit();
    EXPECT_EQ(lista(), QStringList{S("|||||||||")});

    // An arrival below the departure is refused.
    dialogs->clear();
    form->edt_km_chegada->setText(S("500"));
    EXPECT_FALSE(form->edt_km_chegadaExit());
    EXPECT_EQ(dialogs->lastText(), S("Kilometragem de Chegada Menor que a Kilometragem de Saída!"));
}

TEST_F(ViagemControleTest, AddingALegRefusesWhatIsMissingAndAnOpenLegBlocksTheNext)
{
    struct Caso {
        const char* nome;
        std::function<void(TfrmViagem_Controle*)> tira;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"driver", [](TfrmViagem_Controle* f) { f->edtCodMotorista->setText(S("99")); f->edtCodMotoristaExit(); }, "Campo Motorista Vazio!"},
        {"place", [](TfrmViagem_Controle* f) { f->edt_cod_local->setText(S("99")); f->edt_cod_localExit(); }, "Campo Local Vazio!"},
        {"departure date", [](TfrmViagem_Controle* f) { f->msk_data_saida->clear(); }, "Campo Data de Saída Vazio!"},
        {"departure time", [](TfrmViagem_Controle* f) { f->msk_hora_saida->clear(); }, "Campo Hora de Saída Vazio!"},
        {"departure km", [](TfrmViagem_Controle* f) { f->edt_km_saida->clear(); }, "Campo Km de Saída Vazio!"},
        {"arrival date", [](TfrmViagem_Controle* f) { f->msk_data_chegada->clear(); }, "Campo Data de Chegada Vazio!"},
        {"arrival time", [](TfrmViagem_Controle* f) { f->msk_hora_chegada->clear(); }, "Campo Hora de Chegada Vazio!"},
        {"arrival km", [](TfrmViagem_Controle* f) { f->edt_km_chegada->clear(); }, "Campo Km de Chegada Vazio!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmViagem_Controle* f = abre();
        veiculo(1);
        perna(1, 1, "12/06/2030", "06:00", S("520"), "12/06/2030", "11:00", S("640"));
        c.tira(f);
        dialogs->clear();
        f->btnMaisClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(f->cdsItinerario->RecordCount(), 0);
    }

    // A leg with departure only is open: the next one waits for its arrival.
    TfrmViagem_Controle* f = abre();
    veiculo(1);
    perna(1, 1, "12/06/2030", "06:00", S("520"));
    f->btnMaisClick();
    EXPECT_EQ(lista(), QStringList{S("JOAO|PREFEITURA|12/06/2030|06:00|520|||||")});
    EXPECT_TRUE(f->edt_km_saida->text().isEmpty());
    perna(1, 2, "13/06/2030", "06:00", S("640"), "13/06/2030", "11:00", S("760"));
    dialogs->clear();
    f->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), S("Preencher Chegada do Último Itinerário Primeiro!"));
    EXPECT_EQ(f->cdsItinerario->RecordCount(), 1);

    // Saving with a vehicle but no leg, or with an inactive vehicle.
    abre();
    veiculo(3);
    dialogs->clear();
    form->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Lista do Itinerário da Viagem Vazia!"));
    veiculo(2);
    EXPECT_EQ(dialogs->lastText(), S("Veículo está inativado"));
    perna(1, 1, "12/06/2030", "06:00", S("0"), "12/06/2030", "11:00", S("120"));
    form->btnMaisClick();
    dialogs->clear();
    form->btnGravar->click();
    EXPECT_TRUE(dialogs->wasShown(S("Campo Veículo Vazio!"))) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VIAGEM")).toInt(), 1);
}

TEST_F(ViagemControleTest, ATripControlIsSavedWithItsLegsUnderItsCode)
{
    TfrmViagem_Controle* f = abre();
    veiculo(1);
    f->memo_descricao->setPlainText(S("RETORNO"));
    perna(1, 2, "12/06/2030", "06:00", S("520"), "12/06/2030", "09:00", S("640"));
    f->btnMaisClick();
    perna(2, 1, "12/06/2030", "13:00", S("640"));
    f->btnMaisClick();
    // Another window saved trip control 11 meanwhile: this one becomes 12.
    db.execute(S("INSERT INTO VIAGEM (COD, VEICULO) VALUES (11, 3)"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código 12"))) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(db.select(S("SELECT VEICULO, DESCRICAO, USUARIO_COD FROM VIAGEM WHERE COD = 12")),
              (QVector<QVariantList>{{1, S("RETORNO"), 1}}));
    const auto linhas = db.select(S("SELECT MOTORISTA, LOCAL, DATASAIDA, HORASAIDA, KMSAIDA, DATACHEGADA, HORACHEGADA, KMCHEGADA, "
                                    "USUARIO_COD FROM VIAGEM2 WHERE CODVIAGEM = 12 ORDER BY HORASAIDA"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], (QVariantList{1, 2, QDate(2030, 6, 12), QTime(6, 0), 520, QDate(2030, 6, 12), QTime(9, 0), 640, 1}));
    EXPECT_EQ(linhas[1], (QVariantList{2, 1, QDate(2030, 6, 12), QTime(13, 0), 640, QVariant(), QVariant(), QVariant(), 1}));
    // Leg codes come from their generator, each distinct from the stored one.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(DISTINCT COD) FROM VIAGEM2")).toInt(), 3);
    EXPECT_GT(db.selectValue(S("SELECT MIN(COD) FROM VIAGEM2 WHERE CODVIAGEM = 12")).toInt(), 100);
    EXPECT_EQ(f->dbedtCodigo->text(), S("13"));   // a new trip control follows

    // The next trip control of the van starts from 640, the highest arrival.
    veiculo(1);
    EXPECT_EQ(f->edt_km_saida->text(), S("640"));

    // Deleting takes the trip control and all its legs.
    abre(12);
    EXPECT_EQ(lista().size(), 2);
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), S("Excuído com Sucesso!"));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VIAGEM WHERE COD = 12")).toInt(), 0);
    EXPECT_EQ(pernas(12), 0);
    EXPECT_EQ(pernas(10), 1);
}

TEST_F(ViagemControleTest, CompletingRemovingAndCancellingLegsListWhatTheSaveStores)
{
    // Completing the last stored leg, then cancelling, lists it unchanged.
    TfrmViagem_Controle* f = abre(10);
    EXPECT_EQ(lista(), QStringList{kPernaGravada});
    f->btnEditaClick();
    EXPECT_EQ(f->btnMenos->text(), S("&Cancela"));
    EXPECT_FALSE(f->btnEdita->isEnabled());
    EXPECT_TRUE(f->edt_km_saida->isReadOnly());
    EXPECT_EQ(f->edt_km_saida->text(), S("400"));
    EXPECT_EQ(lista(), QStringList{S("|||||||||")});
    f->btnMenosClick();
    EXPECT_EQ(f->btnMenos->text(), S("&Remove"));
    EXPECT_EQ(lista(), QStringList{kPernaGravada});

    // A pending open leg is listed again after a cancelled completion, and
    // completing it stores the arrival only.
    perna(2, 2, "11/06/2030", "08:00", S("520"));
    f->btnMaisClick();
    f->btnEditaClick();
    f->btnMenosClick();
    ASSERT_EQ(lista().size(), 2);
    EXPECT_EQ(lista()[1], S("PEDRO|CAPITAL|11/06/2030|08:00|520|||||"));
    f->btnEditaClick();
    f->edtCodMotorista->setText(S("1"));   // a driver changed meanwhile is not stored with the leg
    f->edtCodMotoristaExit();
    f->msk_data_chegada->setText(S("11/06/2030"));
    f->msk_hora_chegada->setText(S("12:00"));
    f->edt_km_chegada->setText(S("640"));
    f->btnMaisClick();
    EXPECT_EQ(lista()[1], S("PEDRO|CAPITAL|11/06/2030|08:00|520|PREFEITURA|11/06/2030|12:00|640|120"));
    // A leg added and removed before the save is not stored.
    perna(1, 1, "12/06/2030", "08:00", S("640"), "12/06/2030", "12:00", S("760"));
    f->btnMaisClick();
    ASSERT_EQ(lista().size(), 3);
    f->grdItinerario->setCurrentCell(0, 0);
    dialogs->clear();
    f->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Aviso! Só é possível excluir sempre o último itinerário!"));
    f->grdItinerario->setCurrentCell(2, 0);
    dialogs->answer(mbYes);
    f->btnMenosClick();
    EXPECT_EQ(lista().size(), 2);
    f->btnGravar->click();
    EXPECT_EQ(db.select(S("SELECT MOTORISTA, KMSAIDA, KMCHEGADA FROM VIAGEM2 WHERE CODVIAGEM = 10 ORDER BY KMSAIDA")),
              (QVector<QVariantList>{{1, 400, 520}, {2, 520, 640}}));

    // Removing a stored leg deletes it at once; removing the only one leaves the blank row.
    abre(10);
    form->grdItinerario->setCurrentCell(1, 0);
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Deseja realmete Excluir o Itinerário da Viagem?"));
    EXPECT_EQ(pernas(10), 1);
    EXPECT_EQ(lista(), QStringList{kPernaGravada});
    dialogs->answer(mbYes);
    form->btnMenosClick();
    EXPECT_EQ(pernas(10), 0);
    EXPECT_EQ(lista(), QStringList{S("|||||||||")});
    form->close();   // nothing is left to save
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VIAGEM WHERE COD = 10")).toInt(), 1);
}

TEST_F(ViagemControleTest, AReservationFillsTheTripAndTheDepartureClashWarns)
{
    TfrmViagem_Controle* f = abre();
    digita(f->dbedtReserva, S("50"));
    f->dbedtReservaExit();
    EXPECT_EQ(f->memo_descricao->toPlainText(), S("CONSULTAS NA CAPITAL"));
    EXPECT_EQ(f->msk_data_saida->text(), S("12/06/2030"));
    EXPECT_EQ(f->msk_hora_saida->text(), S("06:30"));
    EXPECT_EQ(f->edtCodMotorista->text(), S("2"));
    EXPECT_EQ(f->edtNomeMotorista->text(), S("PEDRO"));
    EXPECT_EQ(f->dbedtCodVeiculo->text(), S("3"));
    EXPECT_EQ(f->edtNomeVeiculo->text(), S("NOVO"));
    // Tied to the reservation, no clash is told.
    dialogs->clear();
    f->msk_hora_saida->setText(S("07:00"));
    f->msk_hora_saidaExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Without a reservation, a departure inside one of the vehicle's reservations warns.
    struct Caso {
        const char* data;
        const char* hora;
        const char* chegada;
        bool avisa;
    };
    const Caso casos[] = {
        {"12/06/2030", "07:00", "", true},     // after the reserved departure
        {"12/06/2030", "06:00", "", false},    // before it
        {"13/06/2030", "17:00", "13/06/2030", true},   // before the reserved return
        {"13/06/2030", "19:00", "13/06/2030", false},  // after it
        {"14/06/2030", "07:00", "", false},    // outside the reservation
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.data) + " " + c.hora);
        abre();
        veiculo(3);
        form->edt_cod_local->setText(S("1"));
        form->msk_data_saida->setText(S(c.data));
        form->msk_data_chegada->setText(S(c.chegada));
        form->msk_hora_saida->setText(S(c.hora));
        dialogs->clear();
        EXPECT_TRUE(form->msk_hora_saidaExit());
        EXPECT_EQ(dialogs->lastText(), c.avisa ? S("Data e Hora de Saída Já Agendados para esse Veículo!") : QString());
    }

    // Dates and times are converted; an arrival before the departure takes the departure's date.
    dialogs->clear();
    form->msk_data_saida->setText(S("12/06/2030"));
    form->msk_data_chegada->setText(S("10/06/2030"));
    EXPECT_TRUE(form->msk_data_chegadaExit());
    EXPECT_EQ(form->msk_data_chegada->text(), S("12/06/2030"));
    form->msk_data_chegada->setText(S("31/02/2030"));
    EXPECT_FALSE(form->msk_data_chegadaExit());
    EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
    form->msk_data_chegada->setText(S("13/06/2030"));
    form->msk_hora_chegada->setText(S("25:10"));
    EXPECT_FALSE(form->msk_hora_chegadaExit());
    EXPECT_EQ(dialogs->lastText(), S("Hora Inválida!"));
}

TEST_F(ViagemControleTest, TheVehicleSheetCarriesTheFirstLegsDeparture)
{
    RecordingReportOutput saida;
    TfrmViagem_Controle* f = abre();
    dialogs->clear();
    f->btnPlanilhaClick();
    EXPECT_EQ(dialogs->lastText(), S("Lista do Itinerário da Viagem Vazia!"));
    EXPECT_TRUE(saida.previewed.empty());
    abre(10);
    perna(2, 2, "11/06/2030", "08:00", S("520"));
    form->btnMaisClick();
    form->btnPlanilhaClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString texto = saida.previewed[0]->pageText(0);
    for (const char* t : {"Planilha do Veículo", "Motorista: | JOAO", "Veículo: | VAN0001", "Controle: | 10",
                          "PREFEITURA | 10/06/2030 | 400 | 07:00", "SAÍDA", "CHEGADA", "Abastecimentos", "NF",
                          "Problemas ocorridos no período"})
        EXPECT_TRUE(texto.contains(S(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(S("PEDRO")));
}

TEST_F(ViagemControleTest, AReadOnlyUserSeesTheLastTripControlAndItsLegsWithoutChangingThem)
{
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'ControledeViagem3', 1)"));
    dmConexao->MenuNomes = QStringList{S("ControledeViagem3")};
    dmConexao->MenuHints = QStringList{S("frmViagem_Controle")};
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    TfrmViagem_Controle* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), S("10"));
    EXPECT_EQ(f->edtNomeVeiculo->text(), S("VAN"));
    EXPECT_EQ(lista(), QStringList{kPernaGravada});
    for (QPushButton* b : {f->btnGravar, f->btnExcluir, f->btnMais, f->btnMenos, f->btnEdita})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->btnPlanilha->isEnabled());
    perna(1, 1, "12/06/2030", "06:00", S("520"));
    f->btnMaisClick();
    f->close();
    EXPECT_EQ(pernas(10), 1);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VIAGEM")).toInt(), 1);
}

// The leg's rules hold however "&Adiciona" is reached: clicked from the
// arrival reading (its exit skipped for the click), pressed with its
// mnemonic from a field whose exit never ran, or after the question. A
// refused reading adds nothing and leaves no VIAGEM2 row; a leg is added
// once, and the next leg's typed place is looked up.
TEST_F(ViagemControleTest, AddPressedFromAFieldKeepsTheReadingRules)
{
    const auto digitaEm = [](QLineEdit* e, const char* t) {
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, S(t));
    };
    const auto clicaAdiciona = [this] {
        QTest::mouseClick(form->btnMais, Qt::LeftButton);
        QApplication::processEvents();
    };
    struct Caso {
        const char* nome;
        const char* kmSaida;
        const char* kmChegada;
        int resposta;   // the distance question's answer; 0: not asked
        bool saidaPorUltimo;   // the departure reading typed last, the add clicked from it
        const char* mensagem;
        QStringList lista;
    };
    const QString vazia = S("|||||||||");
    const Caso casos[] = {
        {"chegada abaixo da saída", "800", "780", 0, false, "Kilometragem de Chegada Menor que a Kilometragem de Saída!", {vazia}},
        {"distância diferente, Não", "800", "800", mbNo, false, "Distancia do Cadastro Diferente da kilometragem do Hodometro, Deseja Continuar?",
         {vazia}},
        {"distância diferente, Sim", "800", "800", mbYes, false, "Distancia do Cadastro Diferente da kilometragem do Hodometro, Deseja Continuar?",
         {S("JOAO|PREFEITURA|12/06/2030|06:00|800|CAPITAL|12/06/2030|11:00|800|0")}},
        {"saída abaixo da última", "700", "920", 0, true, "Kilometragem  de Saída inferior a última!", {vazia}},
        {"distância igual", "800", "920", 0, false, "", {S("JOAO|PREFEITURA|12/06/2030|06:00|800|CAPITAL|12/06/2030|11:00|920|120")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmViagem_Controle* f = abre();
        veiculo(1);
        const int codigo = f->dbedtCodigo->text().toInt();
        digitaEm(f->edtCodMotorista, "1");
        digitaEm(f->edt_cod_local, "1");
        digitaEm(f->msk_data_saida, "12062030");
        digitaEm(f->msk_hora_saida, "0600");
        if (!c.saidaPorUltimo) digitaEm(f->edt_km_saida, c.kmSaida);
        digitaEm(f->msk_data_chegada, "12062030");
        digitaEm(f->msk_hora_chegada, "1100");
        digitaEm(f->edt_km_chegada, c.kmChegada);
        if (c.saidaPorUltimo) digitaEm(f->edt_km_saida, c.kmSaida);
        dialogs->clear();
        if (c.resposta) dialogs->answer(c.resposta);
        clicaAdiciona();
        EXPECT_EQ(dialogs->texts(), *c.mensagem ? QStringList{S(c.mensagem)} : QStringList());
        EXPECT_EQ(lista(), c.lista);
        if (c.resposta && !dialogs->shown.isEmpty()) {   // the question is the product's, as every box
            EXPECT_EQ(dialogs->shown.first().caption, TdmGeral::TituloSistema());
            EXPECT_NE(dialogs->shown.first().caption, S("Halvero"));
        }
        if (QString(S(c.nome)).startsWith(S("chegada"))) EXPECT_TRUE(f->edt_km_chegada->text().isEmpty());   // the refused reading goes
        dialogs->clear();
        if (c.resposta == mbNo)
            for (int i = 0; i < 2; ++i) dialogs->answer(mbNo);   // leaving the reading for the save asks again
        f->btnGravar->click();
        const int esperadas = c.lista.first() == vazia ? 0 : 1;
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VIAGEM2 WHERE CODVIAGEM = ?"), {codigo}).toInt(), esperadas);
        if (esperadas == 0) EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VIAGEM2 WHERE KMCHEGADA < KMSAIDA")).toInt(), 0);
    }

    // A second leg pressed with "&Adiciona"'s mnemonic from its place field:
    // the place typed is looked up, the leg added.
    TfrmViagem_Controle* f = abre();
    veiculo(1);
    perna(1, 1, "12/06/2030", "06:00", S("520"), "12/06/2030", "11:00", S("640"));
    f->btnMaisClick();
    ASSERT_EQ(f->cdsItinerario->RecordCount(), 1);
    f->edt_cod_local->setText(S("2"));   // typed, its exit not run
    f->msk_data_saida->setText(S("13/06/2030"));
    f->msk_hora_saida->setText(S("06:00"));
    f->msk_data_chegada->setText(S("13/06/2030"));
    f->msk_hora_chegada->setText(S("11:00"));
    f->edt_km_chegada->setText(S("760"));
    dialogs->clear();
    f->btnMaisClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(lista(), (QStringList{S("JOAO|PREFEITURA|12/06/2030|06:00|520|CAPITAL|12/06/2030|11:00|640|120"),
                                   S("JOAO|CAPITAL|13/06/2030|06:00|640|PREFEITURA|13/06/2030|11:00|760|120")}));
}

// A trip control's code typed into "Código:" and left shows that trip
// control with its legs, as the keyboard leaves it (Tab); an unknown code
// starts a new one.
TEST_F(ViagemControleTest, ACodeTypedIntoTheCodeFieldLoadsThatTripControl)
{
    TfrmViagem_Controle* f = abre();
    ASSERT_EQ(f->dbedtCodigo->text(), S("11"));
    f->dbedtCodigo->setFocus();
    QApplication::processEvents();
    f->dbedtCodigo->selectAll();
    QTest::keyClicks(f->dbedtCodigo, S("10"));
    QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f->cdsViagem->FieldByName(S("COD"))->AsInteger(), 10);
    EXPECT_EQ(f->dbedtCodigo->text(), S("10"));
    EXPECT_EQ(f->edtNomeVeiculo->text(), S("VAN"));
    EXPECT_EQ(lista(), QStringList{kPernaGravada});
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();

    f->dbedtCodigo->setFocus();
    QApplication::processEvents();
    f->dbedtCodigo->selectAll();
    QTest::keyClicks(f->dbedtCodigo, S("99"));
    QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f->cdsViagem->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("11"));
}

// A deletion refused by the database, whose report fails itself (no error
// file can be written), leaves the trip control whole on screen and tells
// the system's message.
TEST_F(ViagemControleTest, ARefusedDeletionWhoseReportFailsKeepsTheTripControl)
{
    db.execute(S("CREATE EXCEPTION E_VIAGEM_FECHADA 'Viagem fechada'"));
    db.execute(S("CREATE TRIGGER TG_TESTE_VIAGEM_FECHADA FOR VIAGEM BEFORE DELETE AS BEGIN EXCEPTION E_VIAGEM_FECHADA; END"));
    ASSERT_TRUE(TConfigLocal::SetValue(S("pasta_log"), S("/dev/null/log")));
    TdmConexao::SetPastaPrograma(S("/dev/null/programa"));
    TfrmViagem_Controle* f = abre(10);
    dialogs->answer(mbYes);
    EXPECT_NO_THROW(f->btnExcluirViagemClick());
    EXPECT_EQ(dialogs->lastText(), S("Ocorreu um erro ao tentar excluir o registro."));
    EXPECT_EQ(f->dbedtCodigo->text(), S("10"));
    EXPECT_EQ(lista(), QStringList{kPernaGravada});
    EXPECT_EQ(pernas(10), 1);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VIAGEM")).toInt(), 1);
}
