// Trip with passengers: the seats counted with the passenger being added and
// his companion, the refusals of the add, what a passenger row stores, the
// trip and its passengers saved together, the corrections of the patient
// register made at once, the delete and the documents of the trip.
#include "FakeReportGenerator.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UReserva_COMPassag.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for the tests on the trip form: SetUp fills the database with vehicles, patients and
// trip 50, abre opens the form over that data, and digita and paciente fill its fields the way a
// user would. Results are then read from the form's datasets, from the dialogs or straight from
// the tables through db, so that what the form shows and what was stored are checked apart.
class ReservaPassageirosTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The modules must be up before the lines below touch dmGeral and dmConexao. A failed
        // ASSERT_TRUE leaves SetUp at once, and googletest then skips the test body but still runs
        // TearDown.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2030, 6, 5);
        dmConexao->PrefeituraCidade = QStringLiteral("4305108");
        // ADD_FAILURE marks the test as failed without stopping it, so a question nobody scripted
        // shows up with its text and the later checks still run.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Vehicle 1 has 4 seats and vehicle 2 has 11, while vehicle 3 leaves PASSAGEIRO null for
        // the unknown capacity case. Trip 50 is stored with its code written out, and the tests of
        // new trips count on it being the only one: they expect 51 to be proposed next.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'AAA0001', 'CARRO', 4, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (2, 'T', 'AAA0002', 'VAN', 11, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (3, 'T', 'AAA0003', 'SEM LUGARES', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO', '1', 'S')",
              "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (1, 'MARIA ACOMP', 'A1', 40)",
              "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (7, 'HOSPITAL REGIONAL')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALSAIDA, LOCALCHEGADA) "
              "VALUES (50, 1, 1, '2030-06-12', 'PREFEITURA', 'CAPITAL')"})
            db.execute(QLatin1String(sql));
        const char* nomes[] = {"ANA", "BRUNO", "CARLA", "DAVI", "EVA"};
        // The identity is built from the number, so patient 3 gets 103. Only patient 5, EVA, is
        // marked as deceased.
        for (int p = 1; p <= 5; ++p)
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, RGID_PACIENTES, NASC_PACIENTES, "
                                      "CODI_CIDADES, FALECIDO) VALUES (?, ?, ?, '1980-01-01', '4305108', ?)"),
                       {p, QLatin1String(nomes[p - 1]), QStringLiteral("10%1").arg(p), p == 5 ? QStringLiteral("S") : QStringLiteral("N")});
        // Trip 50 carries 3: ANA with her companion and BRUNO.
        db.execute(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC, ACOMPANHANTE, MOTIVO) VALUES (50, 1, 1, 1)"));
        // BRUNO has no companion and takes one seat, so trip 50 has 2 rows but 3 seats taken. The
        // tests check both numbers, and they must not be mixed up.
        db.execute(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO) VALUES (50, 2, 4)"));
    }
    void TearDown() override
    {
        // The form has to go before the base class tears down. Left to the destructor of the
        // fixture, it would outlive whatever ShellTest::TearDown releases.
        form.reset();
        ShellTest::TearDown();
    }
    // Opens a fresh form and drops the one before it, so a pointer from an earlier call dangles
    // after the next one. With 0 the form stays on the record it opens with; with a code it moves
    // to that stored trip. The new form is built before the assignment destroys the old one, so
    // both exist for a moment.
    TfrmReserva_COMPassag* abre(int viagem = 0)
    {
        form = std::make_unique<TfrmReserva_COMPassag>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        if (viagem) {
            // The form may open on a new trip, and that pending record is given up before moving
            // to the stored one.
            form->cdsReserva->Cancel();
            // An ASSERT macro returns without a value and would not compile in a method that
            // returns a pointer, so a trip that is not found fails the test but lets it go on.
            EXPECT_TRUE(form->cdsReserva->Locate(QStringLiteral("COD"), viagem));
        }
        return form.get();
    }
    // QLineEdit emits textEdited only for typing, not for setText, so the signal is sent by hand.
    // Without it, code that listens for user edits would not notice the change.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Fills the patient and then the companion, calling each exit handler directly because focus
    // does not move here. A 0 leaves the field empty. It adds nothing to the trip: the tests call
    // bt_adicionarClick for that.
    void paciente(int cod, int acompanhante = 0)
    {
        form->edt_cod_pac->setText(cod ? QString::number(cod) : QString());
        form->edt_cod_pacExit();
        form->edtCodAcomp->setText(acompanhante ? QString::number(acompanhante) : QString());
        form->edtCodAcompExit();
    }
    // Counts the rows stored in the table, not those pending in the form, and leaves companions
    // out: trip 50 gives 2 although 3 seats are taken.
    int passageiros(int viagem) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESXPAC WHERE CODRES = ?"), {viagem}).toInt(); }
    // Owns the open form; the raw pointers that abre returns are valid only until the next abre or
    // TearDown.
    std::unique_ptr<TfrmReserva_COMPassag> form;
};

} // namespace

// Each case reopens trip 50 and none presses save, so passengers added in one case are gone in the
// next and the count starts at 3 again.
TEST_F(ReservaPassageirosTest, AddingAPassengerCountsHimAndHisCompanionAndRefusesWhatCannotGo)
{
    struct Caso {
        const char* nome;
        int paciente;
        int acompanhante;
        bool vaiAntes;         // BRUNO is removed and CARLA added first: 4 aboard with ANA's companion
        const char* mensagem;  // empty: taken
    };
    // Of 4 seats 3 are taken. CARLA alone makes 4 and goes; with a companion she would make 5 and
    // is refused. The message names the seats already taken, not the total that was asked for.
    // Code 99 has no companion behind it, so she counts as 1 again.
    const Caso casos[] = {
        {"an adult alone takes the last seat", 3, 0, false, ""},
        {"with a companion he does not fit", 3, 1, false, "Veículo Lotado com 3 Passageiros"},
        {"a full vehicle", 4, 0, true, "Veículo Lotado com 4 Passageiros"},
        {"already on the trip", 2, 0, false, "Paciente já agendado para esta Viagem!"},
        {"no patient", 0, 0, false, "Preencher Paciente!"},
        {"an unknown companion code counts no one", 3, 99, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmReserva_COMPassag* f = abre(50);
        EXPECT_EQ(f->edtQtdPassag->text(), QStringLiteral("3"));
        // CARLA joins the 3 already counted, which fills the fourth seat, so DAVI is refused even
        // without a companion.
        if (c.vaiAntes) {
            paciente(3);
            f->bt_adicionarClick();
            ASSERT_EQ(f->edtQtdPassag->text(), QStringLiteral("4"));
        }
        // Cleared after the preparation, so an empty mensagem means that the add itself raised no
        // dialog.
        dialogs->clear();
        paciente(c.paciente, c.acompanhante);
        f->bt_adicionarClick();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        // The 2 stored rows, plus CARLA when she was added first, plus the passenger when no
        // refusal is expected. The full vehicle gives 2 + 1 + 0 = 3.
        EXPECT_EQ(f->cdsResXPac->RecordCount(), 2 + (c.vaiAntes ? 1 : 0) + (*c.mensagem ? 0 : 1));
    }

    // The patient look-up refuses the unknown and the deceased, taking nothing.
    struct Busca {
        int paciente;
        const char* mensagem;
    };
    // The add button is not pressed here: the refusal comes from the exit handlers that paciente
    // calls, and the name must stay blank.
    for (const Busca& b : {Busca{5, "Paciente EVA é falecido"}, Busca{77, "Paciente Inexistente"}}) {
        TfrmReserva_COMPassag* f = abre(50);
        dialogs->clear();
        paciente(b.paciente);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(b.mensagem));
        EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    }

    // A vehicle without a known capacity takes no passenger.
    db.execute(QStringLiteral("UPDATE RESERVA SET VEICULO = 3 WHERE COD = 50"));
    // Reopened after the update so that the form reads the trip with vehicle 3, whose capacity is
    // null.
    abre(50);
    dialogs->clear();
    paciente(3);
    form->bt_adicionarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Capacidade do veículo desconhecida"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(form->cdsResXPac->RecordCount(), 2);
}

// Follows a new trip from the proposed code to the stored rows and back into the grid, with the
// generator moved by someone else just before the save.
TEST_F(ReservaPassageirosTest, ANewTripAndItsPassengersAreSavedTogetherUnderTheGeneratorsCode)
{
    TfrmReserva_COMPassag* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("51"));
    digita(f->dbedtCodVeiculo, QStringLiteral("2"));
    f->dbedtCodVeiculoExit();
    EXPECT_EQ(f->edtCapacidade->text(), QStringLiteral("11"));
    // No reason chosen; a registered place, then its name typed over.
    paciente(3);
    // Leaving the code field looks up the name of place 7. Typing another name afterwards must
    // break the link to the code, which is why the row below is expected with the typed text and a
    // null DESTINO_COD.
    f->edt_DestPac->setText(QStringLiteral("7"));
    f->edt_DestPacExit();
    EXPECT_EQ(f->edtNomDestino->text(), QStringLiteral("HOSPITAL REGIONAL"));
    digita(f->edtNomDestino, QStringLiteral("CLINICA DO CENTRO"));
    f->msk_hora->setText(QStringLiteral("08:30"));
    f->bt_adicionarClick();
    // A reason chosen, a registered place and a companion.
    paciente(4, 1);
    f->cboxMotivo->setCurrentIndex(f->cboxMotivo->findText(QStringLiteral("VISITA")));
    f->edt_DestPac->setText(QStringLiteral("7"));
    f->edt_DestPacExit();
    f->bt_adicionarClick();
    // CARLA takes 1 seat, DAVI and his companion 2.
    EXPECT_EQ(f->edtQtdPassag->text(), QStringLiteral("3"));
    // The other window of trips takes 51 meanwhile.
    db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_RESERVA, 1) FROM RDB$DATABASE"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 52"))) << dialogs->lastText().toStdString();
    // After btnGravar the form is already on the next new trip, so it shows 53 and not the 52 just
    // stored.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("53"));
    const auto linhas = db.select(QStringLiteral("SELECT CODPAC, MOTIVO, DESTINO, DESTINO_COD, HORA, ACOMPANHANTE FROM RESXPAC "
                                                 "WHERE CODRES = 52 ORDER BY CODPAC"));
    ASSERT_EQ(linhas.size(), 2);
    // The values follow the order of the SELECT. With no reason chosen MOTIVO is stored as 0, not
    // null, while the missing place code and companion stay null.
    EXPECT_EQ(linhas[0], (QVariantList{3, 0, QStringLiteral("CLINICA DO CENTRO"), QVariant(), QTime(8, 30), QVariant()}));
    EXPECT_EQ(linhas[1].value(1).toInt(), 4);
    EXPECT_EQ(linhas[1].value(3).toInt(), 7);
    EXPECT_EQ(linhas[1].value(5).toInt(), 1);

    // The grid names the reasons, and shows the typed destination.
    abre(52);
    // The call to abre above destroyed the form behind f, so from here on only form may be used.
    ASSERT_EQ(form->cdsResXPac->RecordCount(), 2);
    form->cdsResXPac->First();
    EXPECT_EQ(form->cdsResXPac->FieldByName(QStringLiteral("MOTIVONOME"))->AsString(), QStringLiteral("CONSULTA"));
    EXPECT_EQ(form->cdsResXPac->FieldByName(QStringLiteral("NOMEDESTINO"))->AsString(), QStringLiteral("CLINICA DO CENTRO"));
    form->cdsResXPac->Next();
    EXPECT_EQ(form->cdsResXPac->FieldByName(QStringLiteral("NOMEDESTINO"))->AsString(), QStringLiteral("HOSPITAL REGIONAL"));
    EXPECT_EQ(form->edtQtdPassag->text(), QStringLiteral("3"));
    struct Nome {
        QVariant codigo;
        const char* nome;
    };
    // Only 0 to 5 have a name. Codes on either side give an empty text, and so does null, which
    // must not be read as 0 and shown as CONSULTA.
    for (const Nome& n : {Nome{0, "CONSULTA"}, Nome{1, "EXAMES"}, Nome{2, "INTERNAÇÃO"}, Nome{3, "ACOMPANHANTE"}, Nome{4, "VISITA"},
                          Nome{5, "OUTROS"}, Nome{6, ""}, Nome{-1, ""}, Nome{QVariant(), ""}})
        EXPECT_EQ(TfrmReserva_COMPassag::NomeMotivo(n.codigo), QString::fromUtf8(n.nome));
}

TEST_F(ReservaPassageirosTest, ARefusedPassengerSavesNothingAndKeepsEverything)
{
    TfrmReserva_COMPassag* f = abre();
    digita(f->dbedtCodVeiculo, QStringLiteral("2"));
    f->dbedtCodVeiculoExit();
    paciente(3);
    f->bt_adicionarClick();
    // Another workstation put CARLA on trip 51 meanwhile.
    db.execute(QStringLiteral("INSERT INTO RESERVA (COD, VEICULO) VALUES (51, 2)"));
    // The row is stored under 52 and not 51: the save finds 51 taken and moves on to 52, where its
    // own row for patient 3 meets this one. The trip insert works and the passenger fails, which
    // is the order needed to prove that the trip is rolled back too.
    db.execute(QStringLiteral("INSERT INTO RESXPAC (CODRES, CODPAC) VALUES (52, 3)"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro ao tentar incluir passageiro na reserva.\n")))
        << dialogs->lastText().toStdString();
    // Only trips 50 and 51 are there, so the trip written just before the refused passenger did
    // not stay behind.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA")).toInt(), 2);
    EXPECT_EQ(f->cdsResXPac->RecordCount(), 1);
    // The passenger must still count as a pending change, or the second save would have nothing to
    // write for him.
    EXPECT_GT(f->cdsResXPac->ChangeCount(), 0);
    // Taken off the other trip, the same save goes through under the code
    // the failed save drew (51 was stored without the generator: skipped),
    // and no other user is blamed for it.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("52"));
    db.execute(QStringLiteral("DELETE FROM RESXPAC WHERE CODRES = 52"));
    dialogs->clear();
    f->btnGravar->click();
    // All dialogs of the save are searched, not just the last one, since the notice could come
    // before another message.
    EXPECT_FALSE(dialogs->texts().join(QStringLiteral("|")).contains(QStringLiteral("outro usuário")))
        << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(passageiros(52), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT VEICULO FROM RESERVA WHERE COD = 52")).toInt(), 2);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA")).toInt(), 3);
}

// A save that failed for another reason (here the database refusing the
// trip) drew code 51; the next save uses it and tells no one it was taken.
TEST_F(ReservaPassageirosTest, AFailedSaveDrewTheCodeTheNextSaveUses)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    // The trigger refuses every insert into RESERVA whatever its code, so the failure has nothing
    // to do with a code already in use.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR RESERVA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    TfrmReserva_COMPassag* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("51"));
    digita(f->dbedtCodVeiculo, QStringLiteral("2"));
    f->dbedtCodVeiculoExit();
    paciente(3);
    f->bt_adicionarClick();
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA")).toInt(), 1);
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->texts().join(QStringLiteral("|")).contains(QStringLiteral("outro usuário")))
        << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // A save that drew a new code instead of keeping the first one would store the passenger under
    // 52 and leave this count at 0.
    EXPECT_EQ(passageiros(51), 1);
}

// A generator left behind the trips after the code was proposed (rows fed by
// an import or another installation): the save skips the codes the table
// holds instead of failing on them, and says the code shown was taken.
TEST_F(ReservaPassageirosTest, AGeneratorBehindTheTripsNeverStopsTheSave)
{
    // Opened before the trips below are inserted, so 51 is already on screen when it gets taken.
    TfrmReserva_COMPassag* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("51"));
    // Trips stored above the generator's value, without it, after the proposal.
    // More of them than a save tries codes one by one.
    for (int c = 51; c <= 62; ++c) db.execute(QStringLiteral("INSERT INTO RESERVA (COD, VEICULO) VALUES (?, 1)"), {c});
    digita(f->dbedtCodVeiculo, QStringLiteral("2"));
    f->dbedtCodVeiculoExit();
    paciente(4);
    f->bt_adicionarClick();
    dialogs->clear();
    f->btnGravar->click();
    // Codes 51 to 62 are twelve stored trips, so the first free one is 63. Vehicle 2 tells the
    // saved trip from those twelve, which use vehicle 1.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 63"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(passageiros(63), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT VEICULO FROM RESERVA WHERE COD = 63")).toInt(), 2);
}

TEST_F(ReservaPassageirosTest, AnIdentityCorrectedInPlaceStaysAfterCancel)
{
    TfrmReserva_COMPassag* f = abre(50);
    paciente(3);
    // The write hangs on the field losing focus, so the focus is really moved, and processEvents
    // lets pending events run before the test goes on.
    f->edtIdent->setFocus();
    QApplication::processEvents();
    f->edtIdent->setText(QStringLiteral("998877"));
    f->edtCertidao->setFocus();   // leaving the identity writes it
    QApplication::processEvents();
    // Cancel gives up the edits of the trip, but the identity already went to PACIENTES and must
    // survive it.
    f->btnCancelar->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT RGID_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 3")).toString(),
              QStringLiteral("998877"));
    // Leaving a field unchanged writes nothing.
    db.execute(QStringLiteral("UPDATE PACIENTES SET CERTIDAO = '55' WHERE CODI_PACIENTES = 3"));
    // The certificate was changed in the table behind the form. If leaving the untouched field
    // wrote its text anyway, the 55 would be lost.
    f->edtCell->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CERTIDAO FROM PACIENTES WHERE CODI_PACIENTES = 3")).toString(), QStringLiteral("55"));
}

TEST_F(ReservaPassageirosTest, DeleteTakesThePassengersOrIsRefused)
{
    // The table is created only when the test database lacks it, with just the two columns the
    // first case fills.
    if (db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VIAGEM'")).toInt() == 0)
        db.execute(QStringLiteral("CREATE TABLE VIAGEM (COD INTEGER NOT NULL PRIMARY KEY, RESERVA INTEGER)"));
    struct Caso {
        const char* vinculo;
        const char* mensagem;
    };
    // Either link alone must block the delete. The case without a link comes last because it
    // removes trip 50, which the others need.
    const Caso casos[] = {
        {"INSERT INTO VIAGEM (COD, RESERVA) VALUES (1, 50)", "Não pode ser excluído, possue vínculos!"},
        {"INSERT INTO TRDESPESAS (COD, RESERVA) VALUES (1, 50)", "Não pode ser excluído, possue vínculos!"},
        {"", "Deseja realmente excluir o registro?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vinculo);
        // Removes the link of the previous case, so each refusal comes from its own table.
        for (const char* t : {"VIAGEM", "TRDESPESAS"}) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        if (*c.vinculo) db.execute(QLatin1String(c.vinculo));
        TfrmReserva_COMPassag* f = abre(50);
        const bool apaga = !*c.vinculo;
        dialogs->clear();
        // The answer is queued before the click because the question comes up during it. The
        // refused cases queue none, as they end before any question is put.
        if (apaga) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA WHERE COD = 50")).toInt(), apaga ? 0 : 1);
        EXPECT_EQ(passageiros(50), apaga ? 0 : 2);
        // With the trip gone the form moves on to a new record instead of staying on the deleted
        // one.
        if (apaga) EXPECT_EQ(f->cdsReserva->State(), TDataSetState::dsInsert);
    }
}

TEST_F(ReservaPassageirosTest, TheTripDocumentsSaveFirstAndPrintForTheTripCode)
{
    // Collects the requests for documents in chamadas, where each test step reads the screen,
    // button and parameters that were passed.
    FakeReportGenerator gerador;
    TfrmReserva_COMPassag* f = abre();
    digita(f->dbedtCodVeiculo, QStringLiteral("2"));
    dialogs->clear();
    f->btnViagem->click();   // no passengers yet
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8("Não há Passageiros!"));
    EXPECT_TRUE(gerador.chamadas.isEmpty());
    paciente(3);
    f->bt_adicionarClick();
    for (QPushButton* b : {f->btnViagem, f->btnComprov}) {
        SCOPED_TRACE(b->objectName().toStdString());
        gerador.chamadas.clear();
        // The first click has to save the trip before the document can be asked for by code; the
        // second finds it saved and must ask for 51 again instead of storing another trip.
        b->click();
        ASSERT_EQ(gerador.chamadas.size(), 1);
        EXPECT_EQ(gerador.chamadas[0].tela, QStringLiteral("frmReserva_COMPassag"));
        EXPECT_EQ(gerador.chamadas[0].controle, b->objectName());
        EXPECT_EQ(gerador.chamadas[0].parametros, QStringList{QStringLiteral("codigo")});
        EXPECT_EQ(gerador.chamadas[0].valores, QVariantList{51});
        EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("51"));   // still on the saved trip
    }
    // Two documents were requested but the passenger is stored once.
    EXPECT_EQ(passageiros(51), 1);
    gerador.chamadas.clear();
    f->popupRelatViagemPopup();
    ASSERT_EQ(gerador.chamadas.size(), 1);
    EXPECT_EQ(gerador.chamadas[0].categoria, QStringLiteral("Transporte"));
    EXPECT_EQ(gerador.chamadas[0].indiceImagem, 4);
    EXPECT_EQ(gerador.chamadas[0].botao, f->btnViagem);
}

namespace {
// Records the previewed documents instead of showing them.
struct PreviaGravada : IReportOutput {
    QVector<TReportDocumentPtr> docs;
    // Installed as the report output while the object is being built, keeping the one it replaces
    // so that the destructor can put it back. It must therefore live as long as the reports of the
    // test.
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~PreviaGravada() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { docs << doc; }
    // Returns true so that the caller takes the printing as done. Printed and previewed documents
    // go to the same list.
    bool print(TReportDocumentPtr doc, QWidget*) override { docs << doc; return true; }
};
} // namespace

TEST_F(ReservaPassageirosTest, TheSchedulingReceiptPrintsThreeCopiesForTheCurrentPassenger)
{
    PreviaGravada saida;
    // An empty identity makes the receipt turn to the certificate number.
    db.execute(QStringLiteral("UPDATE PACIENTES SET RGID_PACIENTES = '', CERTIDAO = '7788' WHERE CODI_PACIENTES = 1"));
    db.execute(QStringLiteral("UPDATE RESXPAC SET DESTINO = 'HOSPITAL DA CAPITAL', OBS = 'PRACA CENTRAL', HORA = '09:15' "
                              "WHERE CODRES = 50 AND CODPAC = 1"));
    TfrmReserva_COMPassag* f = abre();
    dialogs->clear();
    f->btnAgendamento->click();   // a new trip has no passengers
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8("Não há Passageiros!"));
    abre(50);
    // The receipt is made for the current row of the grid, so the test moves to ANA and later
    // checks that BRUNO is absent.
    ASSERT_TRUE(form->cdsResXPac->Locate(QStringLiteral("CODPAC"), 1));
    form->btnAgendamento->click();
    ASSERT_EQ(saida.docs.size(), 1);
    ASSERT_EQ(saida.docs[0]->pageCount(), 1);
    const QString texto = saida.docs[0]->pageText(0);
    // The three copies share one page, so each text must occur exactly three times. The count
    // finds parts of words too: test data that prints ANA inside another word would change it.
    for (const char* t : {"CONTROLE DE AGENDAMENTO DAS VIAGENS", "ANA", "HOSPITAL DA CAPITAL", "EXAMES", "PRACA CENTRAL", "09:15",
                          "12/06/2030", "PREFEITURA", "Assinatura Paciente", "Estado do Rio Grande do Sul"})
        EXPECT_EQ(texto.count(QString::fromUtf8(t)), 3) << t;
    EXPECT_EQ(texto.count(QStringLiteral("7788")), 1);   // the first copy falls back on the certificate
    EXPECT_FALSE(texto.contains(QStringLiteral("BRUNO")));
    EXPECT_TRUE(form->btnAgendamento->isEnabled());
}

TEST_F(ReservaPassageirosTest, AReadOnlyUserSeesTheLastTripAndItsPassengersWithoutChangingThem)
{
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Passageiro3', 1)"));
    // The two lists go together by position and tie the menu entry to this form. The permission in
    // MENUSU is given for that entry, and the user must not be an administrator for it to count;
    // all of it is set before the form opens.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Passageiro3")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmReserva_COMPassag")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    TfrmReserva_COMPassag* f = abre();
    for (QPushButton* b : {f->btnGravar, f->btnCancelar, f->btnExcluir, f->bt_adicionar, f->bt_remover})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // With no right to add, the form opens on the stored trip 50 instead of proposing 51.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("50"));
    EXPECT_EQ(f->edtDescVeiculo->text(), QStringLiteral("CARRO"));
    EXPECT_EQ(f->edtQtdPassag->text(), QStringLiteral("3"));
    paciente(3);
    // Calls the handler directly, past the disabled button, and then closes the form, which saves
    // for other users. The count shows that neither way stores a passenger.
    f->bt_adicionarClick();
    f->close();
    EXPECT_EQ(passageiros(50), 2);
}

TEST_F(ReservaPassageirosTest, ClosingSavesAnEditedTripWithoutAQuestionAndGivesUpAnEmptyNewOne)
{
    TfrmReserva_COMPassag* f = abre();
    // The typed name makes the record an edited one, yet without a vehicle or passengers closing
    // discards it and only trip 50 remains.
    digita(f->edtResponsavel, QStringLiteral("NINGUEM"));   // a new trip without vehicle or passengers
    f->close();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RESERVA")).toInt(), 1);
    f = abre(50);
    digita(f->edtResponsavel, QStringLiteral("CARLOS"));
    digita(f->edtRespFone, QStringLiteral("5199998888"));
    // No answer is queued, so the changes must reach the table without a question being put.
    f->close();
    EXPECT_EQ(db.select(QStringLiteral("SELECT RESPONSAVEL, RESP_FONE FROM RESERVA WHERE COD = 50")),
              (QVector<QVariantList>{{QStringLiteral("CARLOS"), QStringLiteral("5199998888")}}));
}
