// Transport waiting list: seats and children counted, requests added with
// their checks, confirmed, selected and allocated to a trip under its seats
// and its date window, returned, reordered, and both lists saved together.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UReserva_SEMPassag.h"
#include "UReserva_Veiculo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Ages, the date of the list and the limit for departures are all counted from this day.
const QDate kHoje(2030, 3, 1);   // a Friday

// One window lives in form, and the helpers drive its handlers. In these tests CONFIRM is 0 for a
// request not yet confirmed, 1 for a confirmed one and 2 once it is allocated to a trip.
class ListaEsperaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = kHoje;
        dmConexao->PrefeituraCidade = S("4305108");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Vehicle 1 has four seats, the limit the allocation tests work against. The companions
        // cover an adult, an unknown age, a child of 4 and one without identity, so each check has
        // a case of its own.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, PASSAGEIRO, ATIVO) VALUES (1, 'T', 'AAA0001', 'CARRO', 4, 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (1, 'JOAO', '1', 'S')",
              "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (1, 'MAE ADULTA', 'A1', 30)",
              "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (2, 'SEM IDADE', 'A2', NULL)",
              "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (3, 'IRMAO PEQUENO', 'A3', 4)",
              "INSERT INTO TRACOMPANHANTES (COD, NOME, IDENTIDADE, IDADE) VALUES (4, 'SEM DOCUMENTO', NULL, 50)",
              "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (7, 'HOSPITAL REGIONAL')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA, LOCALSAIDA, LOCALCHEGADA) "
              "VALUES (50, 1, 1, '2030-03-10', 'PREFEITURA', 'CAPITAL')"})
            db.execute(QLatin1String(sql));
        // Requests written here by hand keep codes below the generator's.
        db.selectValue(S("SELECT GEN_ID(GEN_SEMRESERVA, 500) FROM RDB$DATABASE"));
        // 1..4 adults of 40 years, 5 a child of 3, 6 a child of exactly 2190 days, 7 without birth date.
        struct P {
            int cod;
            const char* nome;
            QDate nasc;
        };
        // 2190 days is 6 × 365. Counted back from 1 March 2030 it gives 2 March 2024, one day
        // short of a sixth birthday, and the patient is still counted as a child.
        const P pacientes[] = {{1, "ANA", kHoje.addYears(-40)},       {2, "BRUNO", kHoje.addYears(-40)},
                               {3, "CARLA", kHoje.addYears(-40)},     {4, "DAVI", kHoje.addYears(-40)},
                               {5, "EDU", kHoje.addYears(-3)},        {6, "FABI", kHoje.addDays(-2190)},
                               {7, "GUTO", QDate()}};
        // An invalid QDate is bound as null, which is how GUTO comes to have no birth date.
        // Identities are built from the code, so patient 1 gets 101.
        for (const P& p : pacientes)
            db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, RGID_PACIENTES, NASC_PACIENTES, CODI_CIDADES, "
                         "FONE_PACIENTES) VALUES (?, ?, ?, ?, '4305108', '5133334444')"),
                       {p.cod, QLatin1String(p.nome), QStringLiteral("10%1").arg(p.cod), p.nasc.isValid() ? QVariant(p.nasc) : QVariant()});
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Requests have to be in the table before this call to be in the list it shows. The earlier
    // window is destroyed without close(), so its pending changes are dropped with no question
    // asked.
    TfrmReserva_SEMPassag* abre()
    {
        form = std::make_unique<TfrmReserva_SEMPassag>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // A request of the list date, as the list keeps it.
    void pedido(int cod, int paciente, int confirm, int acomp = 0, const char* data = "2030-03-01")
    {
        // An acomp of 0 is written as null, meaning no companion. The destination is the one place
        // registered in SetUp.
        db.execute(S("INSERT INTO SEMRESERVA (COD, CODPAC, DATA, MOTIVO, CONFIRM, ACOMP, DESTINO_COD) VALUES (?, ?, ?, 0, ?, ?, 7)"),
                   {cod, paciente, QLatin1String(data), confirm, acomp ? QVariant(acomp) : QVariant()});
    }
    void viagem(const QString& codigo)
    {
        form->edtCodReserva->setText(codigo);
        form->edtCodReservaExit();
    }
    // Marks the list's request of this patient for the trip.
    void seleciona(int paciente)
    {
        // In a helper, ASSERT_TRUE returns from the helper and not from the test, so a patient not
        // found fails the test but the following steps still run.
        ASSERT_TRUE(form->cdsSemReserva->Locate(S("CODPAC"), paciente));
        // This is a toggle: calling seleciona a second time for the same patient takes the mark
        // off again.
        form->AlternaSelecao();
    }
    int conta(const char* sql) { return db.selectValue(QLatin1String(sql)).toInt(); }
    std::unique_ptr<TfrmReserva_SEMPassag> form;
};

} // namespace

TEST_F(ListaEsperaTest, SeatsAndChildrenOfTheList)
{
    struct Caso {
        const char* nome;
        int acompDoAdulto;   // 0: no list at all
        const char* assentos;
        const char* menores;
    };
    // In the first case ANA and both companions take seats and EDU is the one child, as an unknown
    // age counts as an adult: 3 and 1. In the second, ANA and EDU's companion take seats, while
    // EDU and the companion of 4 are children: 2 and 2.
    const Caso casos[] = {
        {"a child with an adult companion, an adult with one of unknown age", 2, "3", "1"},
        {"the adult's companion a child of 4", 3, "2", "2"},
        {"an empty list", 0, "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the requests of the previous case are removed before
        // the window is opened again.
        db.execute(S("DELETE FROM SEMRESERVA"));
        if (c.acompDoAdulto) {
            pedido(1, 5, 0, 1);
            pedido(2, 1, 0, c.acompDoAdulto);
        }
        TfrmReserva_SEMPassag* f = abre();
        EXPECT_EQ(f->LblContPassageiros->text(), QLatin1String(c.assentos));
        // The second label carries the number of children, which do not count as seats in the
        // first.
        EXPECT_EQ(f->LblOcupantesVeiculo->text(), QLatin1String(c.menores));
    }
}

TEST_F(ListaEsperaTest, AllocationKeepsToTheSeatsAndSkipsWhoIsAlreadyAboard)
{
    // Capacity 4, three passengers aboard: ANA, BRUNO, CARLA.
    for (int p = 1; p <= 3; ++p) db.execute(S("INSERT INTO RESXPAC (CODRES, CODPAC, ORDEM) VALUES (50, ?, ?)"), {p, p - 1});
    pedido(10, 2, 1);      // BRUNO again: already aboard
    pedido(11, 4, 1, 1);   // DAVI, adult with a companion: does not fit
    pedido(12, 6, 1, 1);   // FABI, 2190 days old, with a companion: fits
    pedido(14, 7, 1, 1);   // GUTO, age unknown, with a companion: an adult, does not fit
    TfrmReserva_SEMPassag* f = abre();
    viagem(S("50"));
    // Label21 shows the seats taken on the trip and Label28 the capacity of its vehicle.
    EXPECT_EQ(f->Label21->text(), S("3"));
    EXPECT_EQ(f->Label28->text(), S("4"));
    for (int p : {2, 4}) seleciona(p);
    f->btnDireitaClick();
    // Both messages come from one click: BRUNO is skipped and the loop goes on to DAVI, who would
    // need 3 + 2 = 5 seats of 4.
    EXPECT_EQ(dialogs->texts(), (QStringList{S("Passageiro BRUNO já alocado."), S("Número de passageiros acima do permitido.")}));
    EXPECT_EQ(f->cdsResXPac->RecordCount(), 3);
    dialogs->clear();
    seleciona(4);   // unmarked again
    // GUTO's unknown age makes him an adult, so with his companion he too would bring the trip to
    // 5.
    seleciona(7);
    f->btnDireitaClick();
    EXPECT_EQ(dialogs->texts(), (QStringList{S("Passageiro BRUNO já alocado."), S("Número de passageiros acima do permitido.")}));
    EXPECT_EQ(f->cdsResXPac->RecordCount(), 3);
    dialogs->clear();
    seleciona(7);
    // FABI takes no seat as a child and her companion takes one: 3 + 1 = 4, exactly the capacity,
    // which is still allowed.
    seleciona(6);
    f->btnDireitaClick();   // BRUNO still marked: told again, FABI goes
    EXPECT_EQ(dialogs->texts(), QStringList{S("Passageiro BRUNO já alocado.")});
    ASSERT_EQ(f->cdsResXPac->RecordCount(), 4);
    // The three aboard have the positions 0 to 2, so the new passenger goes to the end with 3. The
    // cursor stays on the row just added.
    EXPECT_EQ(f->cdsResXPac->FieldByName(S("ORDEM"))->AsInteger(), 3);
    EXPECT_EQ(f->Label21->text(), S("4"));   // FABI a child, her companion a seat
    EXPECT_EQ(f->Label8->text(), S("1"));
    f->btnGravaClick();
    EXPECT_EQ(dialogs->lastText(), S("Reserva de Passageiros gravada."));
    // Saving also updates the waiting list: the request goes from confirmed to allocated along
    // with the passenger row.
    EXPECT_EQ(conta("SELECT CONFIRM FROM SEMRESERVA WHERE COD = 12"), 2);
    EXPECT_EQ(conta("SELECT ACOMPANHANTE FROM RESXPAC WHERE CODRES = 50 AND CODPAC = 6"), 1);

    // With the seat label at the capacity nothing moves, whatever is selected.
    dialogs->clear();
    seleciona(4);
    f->btnDireitaClick();
    // The wording differs from the refusal above: here the trip is already full, at 4 of 4, before
    // the selection is weighed up.
    EXPECT_EQ(dialogs->lastText(), S("Número máximo de passageiros atingido."));
    EXPECT_EQ(f->cdsResXPac->RecordCount(), 4);

    // A request without confirmation cannot be selected.
    db.execute(S("DELETE FROM SEMRESERVA WHERE COD = 14"));
    // Request 14 of the same patient was deleted first, so searching by patient can find just this
    // unconfirmed one.
    pedido(13, 7, 0);
    abre();
    viagem(S("50"));
    dialogs->clear();
    seleciona(7);
    EXPECT_EQ(dialogs->lastText(), S("Confirme a reserva do paciente antes de reservar o veículo."));
}

TEST_F(ListaEsperaTest, ATripDepartsWithinTheDaysOfTheList)
{
    struct Caso {
        const char* saida;
        bool aceita;
    };
    // The list is of 1 March, so the last day accepted is 1 + 15 = 16 March. The 17th is one day
    // too late, and 28 February lies before the list.
    for (const Caso& c : {Caso{"2030-03-16", true}, Caso{"2030-03-17", false}, Caso{"2030-02-28", false}}) {
        SCOPED_TRACE(c.saida);
        db.execute(S("DELETE FROM RESXPAC"));
        db.execute(S("DELETE FROM SEMRESERVA"));
        db.execute(S("UPDATE RESERVA SET DATASAIDA = ? WHERE COD = 50"), {QLatin1String(c.saida)});
        pedido(1, 1, 1);
        TfrmReserva_SEMPassag* f = abre();
        viagem(S("50"));
        seleciona(1);
        // Cleared after the selection, so the dialog checked below can come from the allocation
        // alone.
        dialogs->clear();
        f->btnDireitaClick();
        EXPECT_EQ(f->cdsResXPac->RecordCount(), c.aceita ? 1 : 0);
        EXPECT_EQ(dialogs->lastText(), c.aceita ? QString() : S("Data da Saída até 15 dias a partir da lista de espera"));
        // The window is destroyed rather than closed. In the accepted case it still has an unsaved
        // allocation, and close() would ask about it.
        form.reset();
    }
}

TEST_F(ListaEsperaTest, AllocationAndAddSaveTogetherAndAFailedSaveKeepsEverythingPending)
{
    pedido(1, 1, 1);
    TfrmReserva_SEMPassag* f = abre();
    viagem(S("50"));
    seleciona(1);
    f->btnDireitaClick();
    // A second patient added: both lists go to the database at once.
    f->edt_cod_pac->setText(S("2"));
    f->edt_cod_pacExit();
    f->cboxMotivo->setCurrentIndex(0);
    f->edt_DestPac->setText(S("7"));
    f->edt_DestPacExit();
    // Adding a request also saves the allocation pending from before: ANA's passenger row is found
    // in the table further down, although the save button is not used in this part.
    f->btnMaisClick();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    // The new request confirmed and allocated, then the window closed without saving.
    ASSERT_TRUE(f->cdsSemReserva->Locate(S("CODPAC"), 2));
    // A new request starts unconfirmed and could not be selected. This takes it from 0 to 1, on
    // screen only.
    f->AlternaConfirmacao();
    seleciona(2);
    f->btnDireitaClick();
    ASSERT_EQ(f->cdsResXPac->RecordCount(), 2);
    // The answer is queued first because close() shows its question before it returns.
    dialogs->answer(mbNo);
    f->close();
    EXPECT_EQ(dialogs->texts(), QStringList{S("A reserva foi alterada. Deseja salvar?")});
    dialogs->clear();
    form.reset();
    // The two tables must agree: a request marked as allocated needs a passenger row for the same
    // patient. Saving one list without the other would break this.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SEMRESERVA s WHERE s.CONFIRM = 2 AND NOT EXISTS "
                    "(SELECT 1 FROM RESXPAC x WHERE x.CODPAC = s.CODPAC)"),
              0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RESXPAC WHERE CODRES = 50 AND CODPAC = 1"), 1);
    // Answering No dropped the confirmation as well as the allocation, so the request is back as
    // it was when added.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SEMRESERVA WHERE CODPAC = 2 AND CONFIRM = 0 AND DATA = '2030-03-01'"), 1);
    EXPECT_EQ(conta("SELECT USUARIO_COD FROM SEMRESERVA WHERE CODPAC = 2"), 1);

    // A save that fails writes neither list and keeps both pending.
    db.execute(S("CREATE EXCEPTION E_TESTE_LISTA 'falha de teste'"));
    // The trigger fails the passenger insert. Any change already made to SEMRESERVA in the same
    // save has to be undone with it, which the check for CONFIRM 0 below proves.
    db.execute(S("CREATE TRIGGER T_TESTE_LISTA FOR RESXPAC BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_LISTA; END"));
    f = abre();
    viagem(S("50"));
    ASSERT_TRUE(f->cdsSemReserva->Locate(S("CODPAC"), 2));
    f->AlternaConfirmacao();
    seleciona(2);
    f->btnDireitaClick();
    dialogs->clear();
    f->btnGravaClick();
    EXPECT_EQ(dialogs->lastText(), S("Ocorreu um erro na tentativa de salvar os dados."));
    EXPECT_EQ(conta("SELECT CONFIRM FROM SEMRESERVA WHERE CODPAC = 2"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RESXPAC WHERE CODPAC = 2"), 0);
    // ANA comes from the table and BRUNO is still pending on screen, so the user need not repeat
    // the work.
    EXPECT_EQ(f->cdsResXPac->RecordCount(), 2);
    EXPECT_GT(f->cdsResXPac->ChangeCount(), 0);
    EXPECT_GT(f->cdsSemReserva->ChangeCount(), 0);
    // With the cause gone, a second click on the same window saves the changes it kept, with no
    // new selection.
    db.execute(S("DROP TRIGGER T_TESTE_LISTA"));
    f->btnGravaClick();
    EXPECT_EQ(dialogs->lastText(), S("Reserva de Passageiros gravada."));
    EXPECT_EQ(conta("SELECT CONFIRM FROM SEMRESERVA WHERE CODPAC = 2"), 2);
    // ANA holds position 0, so the passenger added after her is 1.
    EXPECT_EQ(conta("SELECT ORDEM FROM RESXPAC WHERE CODPAC = 2"), 1);
}

TEST_F(ListaEsperaTest, AReturnedPassengerIsANewRequestOfTheDateShownAndTheStopsStayInOrder)
{
    for (int p = 1; p <= 3; ++p) db.execute(S("INSERT INTO RESXPAC (CODRES, CODPAC, ORDEM, CONFIRMADO) VALUES (50, ?, ?, 1)"), {p, p - 1});
    pedido(1, 2, 2);   // BRUNO's request that put him on the trip
    TfrmReserva_SEMPassag* f = abre();
    // The list is moved to 4 March while the trip's original request is of 1 March, so the date of
    // the new request tells which of the two was used.
    f->mskDataLista->setText(S("04/03/2030"));
    f->mskDataListaExit();
    viagem(S("50"));
    // Down on the first of three swaps 0 and 1; up on the first does nothing.
    f->cdsResXPac->First();
    // One handler serves both buttons and tells them apart by its argument. Up changes nothing
    // here; down then swaps ANA from 0 to 1 and BRUNO to 0, with the cursor staying on ANA.
    f->btnUpClick(f->btnUp);
    f->btnUpClick(f->btnDown);
    EXPECT_EQ(f->cdsResXPac->FieldByName(S("CODPAC"))->AsInteger(), 1);
    EXPECT_EQ(f->cdsResXPac->FieldByName(S("ORDEM"))->AsInteger(), 1);
    f->cdsResXPac->Last();
    // CARLA is already last, at position 2, and down leaves her there.
    f->btnUpClick(f->btnDown);
    EXPECT_EQ(f->cdsResXPac->FieldByName(S("ORDEM"))->AsInteger(), 2);
    // BRUNO (now first) is marked and returned.
    ASSERT_TRUE(f->cdsResXPac->Locate(S("CODPAC"), 2));
    // The grid's clicked signal is emitted by hand to mark the row. RecNo counts from 1 and model
    // rows from 0, hence the subtraction.
    f->dbgResXPac->clicked(f->dbgResXPac->model()->index(f->cdsResXPac->RecNo() - 1, 0));
    f->btnEsquerdaClick();
    f->btnGravaClick();
    // Before the return the order was BRUNO 0, ANA 1, CARLA 2. The gap he leaves is closed, so ANA
    // becomes 0 and CARLA 1.
    EXPECT_EQ(db.select(S("SELECT CODPAC, ORDEM FROM RESXPAC ORDER BY ORDEM")), (QVector<QVariantList>{{1, 0}, {3, 1}}));
    // The old request keeps its 2 and its date. The return adds a second one, already confirmed
    // and dated 4 March, which can be allocated again without another confirmation.
    EXPECT_EQ(db.select(S("SELECT CODPAC, CONFIRM, DATA FROM SEMRESERVA ORDER BY COD")),
              (QVector<QVariantList>{{2, 2, QDate(2030, 3, 1)}, {2, 1, QDate(2030, 3, 4)}}));
    // The list shown is that of 4 March and holds just the returned request, one adult without
    // companion.
    EXPECT_EQ(f->LblContPassageiros->text(), S("1"));
}

TEST_F(ListaEsperaTest, TheChecksOfANewRequestInOrderWriteNothing)
{
    db.execute(S("UPDATE CONFIG_AUX SET FLAG = 'S' WHERE CAMPO = 'FONE_Obrigatorio'"));
    // The update above changes nothing if the setting has no row, so one is inserted in that case.
    // Either way the phone is required from here on.
    if (conta("SELECT COUNT(*) FROM CONFIG_AUX WHERE CAMPO = 'FONE_Obrigatorio'") == 0)
        db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) VALUES (900, 'FONE_Obrigatorio', 'F', 'S')"));
    db.execute(S("UPDATE PACIENTES SET FONE_PACIENTES = NULL WHERE CODI_PACIENTES = 4"));
    struct Caso {
        const char* nome;
        int paciente;
        int acomp;
        bool motivo;
        bool destino;
        const char* mensagem;
    };
    // Each refused case has one thing wrong and the rest filled in, so the message can be traced
    // to its check. In the last case the patient's age is unknown, which counts as an adult and
    // makes the child companion acceptable.
    const Caso casos[] = {
        {"two children", 5, 3, true, true, "Favor verifique a idade do acompanhante ou do passageiro, que não podem ser os 2 menores que 7 Anos !"},
        {"no phone", 4, 0, true, true, "Favor Preencher o Telefone ou Celular do Paciente"},
        {"no reason", 1, 0, false, true, "Preencher Motivo!"},
        {"a companion without identity", 1, 4, true, true, "Acompanhante sem identidade"},
        {"no destination", 1, 0, true, false, "Preencher Destino!"},
        {"a child of unknown age with a child companion is taken", 7, 3, true, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmReserva_SEMPassag* f = abre();
        f->edt_cod_pac->setText(QString::number(c.paciente));
        dialogs->clear();
        f->edt_cod_pacExit();
        f->edtCodAcomp->setText(c.acomp ? QString::number(c.acomp) : QString());
        f->edtCodAcompExit();
        if (c.motivo) f->cboxMotivo->setCurrentIndex(1);
        if (c.destino) {
            f->edt_DestPac->setText(S("7"));
            f->edt_DestPacExit();
        }
        // Leaving the fields may already have shown something. Clearing here limits the check to
        // what the add button says.
        dialogs->clear();
        f->btnMaisClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        // The expected message decides the outcome: with a text no row may be written, without one
        // exactly one is. The accepted case comes last because its row stays in the table and
        // would upset the count of a case after it.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM SEMRESERVA"), *c.mensagem ? 0 : 1);
        if (!*c.mensagem) {
            EXPECT_EQ(db.select(S("SELECT CODPAC, MOTIVO, ACOMP, DESTINO_COD, CONFIRM FROM SEMRESERVA")),
                      (QVector<QVariantList>{{7, 1, 3, 7, 0}}));
            EXPECT_EQ(f->cdsSemReserva->RecordCount(), 1);
            // A request that was taken leaves the entry fields empty, ready for the next one.
            EXPECT_TRUE(f->edt_cod_pac->text().isEmpty());
        }
        form.reset();
    }
}

TEST_F(ListaEsperaTest, ARequestOfTheReferralCentreIsListedLikeAnyOther)
{
    // The request takes its code from the generator, as one written outside this window would.
    // SetUp moved the generator to 500, so this one is 501.
    db.execute(S("INSERT INTO SEMRESERVA (COD, CODPAC, DATA, HORA, MOTIVO, CONFIRM, DESTINO_COD) "
                 "VALUES (GEN_ID(GEN_SEMRESERVA, 1), 3, '2030-03-01', '14:30', 0, 0, 7)"));
    TfrmReserva_SEMPassag* f = abre();
    ASSERT_EQ(f->dbgSemReserva->model()->rowCount(), 1);
    // The consultation time as the list shows it: hours and minutes.
    EXPECT_EQ(f->dbgSemReserva->model()->index(0, 4).data().toString(), S("14:30"));
    // The row stores codes alone. The names of patient, destination and reason are looked up for
    // the list, with reason 0 shown as CONSULTA.
    EXPECT_EQ(f->cdsSemReserva->FieldByName(S("PACIENTE_NOME"))->AsString(), S("CARLA"));
    EXPECT_EQ(f->cdsSemReserva->FieldByName(S("DESTINO_NOME"))->AsString(), S("HOSPITAL REGIONAL"));
    EXPECT_EQ(f->cdsSemReserva->FieldByName(S("MOTIVO_NOME"))->AsString(), S("CONSULTA"));
    EXPECT_EQ(f->LblContPassageiros->text(), S("1"));
    // Edited, it is a new request with a new code.
    f->dbgSemReservaDblClick();
    EXPECT_EQ(f->edt_paciente->text(), S("CARLA"));
    EXPECT_EQ(f->msk_hora->text(), S("14:30"));
    EXPECT_EQ(f->cboxMotivo->currentText(), S("CONSULTA"));
    f->chkConfirmado->setChecked(true);
    f->btnMaisClick();
    // Editing does not update the row: 501 is gone and the request is stored under the next code,
    // 502, with its time kept and the confirmation from the checkbox.
    EXPECT_EQ(db.select(S("SELECT COD, CODPAC, CONFIRM, HORA FROM SEMRESERVA")), (QVector<QVariantList>{{502, 3, 1, QTime(14, 30)}}));
    // The same patient again on the day: asked, and No adds nothing.
    f->edt_cod_pac->setText(S("3"));
    f->edt_cod_pacExit();
    f->cboxMotivo->setCurrentIndex(0);
    f->edt_DestPac->setText(S("7"));
    f->edt_DestPacExit();
    dialogs->clear();
    dialogs->answer(mbNo);
    f->btnMaisClick();
    EXPECT_EQ(dialogs->texts(), QStringList{S("Paciente Já Agendado neste dia. Incluir novamente ?")});
    // The one row is still request 502, since the refused repeat was not stored.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SEMRESERVA"), 1);
}

TEST_F(ListaEsperaTest, TheIdentityTypedOverIsWrittenWhereItWasShown)
{
    // EDU now has a birth certificate number and no identity number. The field then stands for
    // CERTIDAO, while for ANA, who has an identity, it stands for RGID_PACIENTES.
    db.execute(S("UPDATE PACIENTES SET RGID_PACIENTES = NULL, CERTIDAO = '555' WHERE CODI_PACIENTES = 5"));
    struct Caso {
        int paciente;
        const char* coluna;
    };
    for (const Caso& c : {Caso{5, "CERTIDAO"}, Caso{1, "RGID_PACIENTES"}}) {
        SCOPED_TRACE(c.coluna);
        TfrmReserva_SEMPassag* f = abre();
        f->edt_cod_pac->setText(QString::number(c.paciente));
        f->edt_cod_pacExit();
        // Real focus changes are used here because leaving the field is what writes the value.
        // processEvents lets the pending events run before the next step.
        f->edt_id->setFocus();
        QApplication::processEvents();
        // The apostrophe would end a string literal in SQL put together from text, so it must
        // arrive in the column unchanged.
        f->edt_id->setText(S("9988'77"));
        f->edtFone->setFocus();
        QApplication::processEvents();
        // A column name cannot be bound as a parameter. It is joined into the statement from the
        // table of cases above, while the patient's code is bound.
        EXPECT_EQ(db.selectValue(S("SELECT ") + QLatin1String(c.coluna) + S(" FROM PACIENTES WHERE CODI_PACIENTES = ?"), {c.paciente}).toString(),
                  S("9988'77"));
        form.reset();
    }
    // The number typed for EDU went to the certificate and did not fill the empty identity column
    // as well.
    EXPECT_EQ(db.selectValue(S("SELECT RGID_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 5")), QVariant());
}

TEST_F(ListaEsperaTest, TheTripWindowHandsASavedTripBack)
{
    // Lets the modal window open without holding up the caller, so that the test can go on and
    // fill it in.
    TFuncaoConfig::ModalNaoBloqueia = true;
    TfrmReserva_SEMPassag* f = abre();
    f->sbtCadReservaClick();
    // QPointer turns null if the window is deleted on closing. The visibility check and the delete
    // at the end depend on this, and deleting a null pointer does nothing.
    QPointer<TfrmReserva_Veiculo> viagem = qobject_cast<TfrmReserva_Veiculo*>(TFuncaoConfig::LocalizaForm(S("frmReserva_Veiculo")));
    ASSERT_NE(viagem, nullptr);
    EXPECT_EQ(viagem->Marca, 1);
    // Copied before the save, as the trip window may no longer exist when the code is compared.
    const QString codigo = viagem->dbedtCodigo->text();
    auto escreve = [](QLineEdit* e, const char* t) {
        e->setText(S(t));
        Q_EMIT e->textEdited(S(t));
    };
    escreve(viagem->dbedtVeiculo, "1");
    viagem->dbedtVeiculoExit();
    escreve(viagem->dbedtLocalSaida, "PREFEITURA");
    escreve(viagem->dbedtLocalCheg, "CAPITAL");
    viagem->dbedtDtSaida->setText(S("05/03/2030"));
    viagem->dbedtDtSaidaExit();
    viagem->btnGravar->click();
    // The flag is static and would otherwise stay on for later tests in the same process.
    TFuncaoConfig::ModalNaoBloqueia = false;
    // The list window receives the code of the saved trip and loads it as if it had been typed:
    // the vehicle's name and its capacity of 4 are there too.
    EXPECT_EQ(f->edtCodReserva->text(), codigo);
    EXPECT_EQ(f->edtNomeVeiculo->text(), S("CARRO"));
    EXPECT_EQ(f->Label28->text(), S("4"));
    EXPECT_TRUE(!viagem || !viagem->isVisible());
    delete viagem.data();
}

TEST_F(ListaEsperaTest, TheListIsFilteredFromTwoCharactersAndSortedByTheClickedTitle)
{
    pedido(1, 1, 0);   // ANA
    pedido(2, 2, 0);   // BRUNO
    pedido(3, 3, 0);   // CARLA
    TfrmReserva_SEMPassag* f = abre();
    QAbstractItemModel* grade = f->dbgSemReserva->model();
    // Reads column 1, the patient's name, from the model each time it is called, so one lambda
    // serves before and after filtering and sorting.
    auto nomes = [grade] {
        QStringList n;
        for (int r = 0; r < grade->rowCount(); ++r) n << grade->index(r, 1).data().toString();
        return n;
    };
    struct Caso {
        const char* texto;
        QStringList nomes;
    };
    // A single R leaves all three names, although ANA does not contain it, so one character is no
    // filter. From two on, the text is matched anywhere in the name and without regard to case:
    // "ar" finds CARLA.
    for (const Caso& c : {Caso{"R", {S("ANA"), S("BRUNO"), S("CARLA")}}, Caso{"ar", {S("CARLA")}}, Caso{"", {S("ANA"), S("BRUNO"), S("CARLA")}}}) {
        SCOPED_TRACE(c.texto);
        f->edtPesq->setText(S(c.texto));
        EXPECT_EQ(nomes(), c.nomes);
    }
    // The navigator moves the list's current request.
    f->dbnavEspera->findChild<QToolButton*>(S("dbnavEsperaLast"))->click();
    EXPECT_EQ(f->cdsSemReserva->FieldByName(S("PACIENTE_NOME"))->AsString(), S("CARLA"));
    // The navigator's buttons are found by object name, made of the navigator's own name and the
    // action.
    f->dbnavEspera->findChild<QToolButton*>(S("dbnavEsperaPrior"))->click();
    EXPECT_EQ(f->cdsSemReserva->FieldByName(S("PACIENTE_NOME"))->AsString(), S("BRUNO"));
    // The list is already sorted by patient name, so asking for the same column again reverses the
    // order.
    f->OrdenaPorColuna(S("PACIENTE_NOME"));   // the column in use turns round
    EXPECT_EQ(nomes(), (QStringList{S("CARLA"), S("BRUNO"), S("ANA")}));
    EXPECT_TRUE(grade->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // Space on the "Con" cell confirms the current request, and the list keeps it.
    f->dbgSemReserva->setFocus();
    // After the reversal row 0 is CARLA. Making that cell current also moves the dataset's cursor,
    // so the key acts on her request.
    f->dbgSemReserva->setCurrentIndex(grade->index(0, 0));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, S(" "));
    QApplication::sendEvent(f->dbgSemReserva, &espaco);
    EXPECT_EQ(f->cdsSemReserva->FieldByName(S("PACIENTE_NOME"))->AsString(), S("CARLA"));
    EXPECT_EQ(f->cdsSemReserva->FieldByName(S("CONFIRM"))->AsInteger(), 1);
    // Leaving with it pending asks; Yes saves.
    dialogs->answer(mbYes);
    f->close();
    EXPECT_TRUE(dialogs->wasShown(S("A reserva foi alterada. Deseja salvar?")));
    EXPECT_EQ(conta("SELECT CONFIRM FROM SEMRESERVA WHERE COD = 3"), 1);
}

TEST_F(ListaEsperaTest, AnotherTripIsNotTakenWhileThePendingListsCannotBeSaved)
{
    db.execute(S("INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (51, 1, 1, '2030-03-05')"));
    db.execute(S("CREATE EXCEPTION E_TESTE_LISTA2 'falha de teste'"));
    // The allocation cannot be inserted, which makes the save fail after the user has agreed to
    // it.
    db.execute(S("CREATE TRIGGER T_TESTE_LISTA2 FOR RESXPAC BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_LISTA2; END"));
    pedido(1, 1, 1);
    TfrmReserva_SEMPassag* f = abre();
    viagem(S("50"));
    seleciona(1);
    f->btnDireitaClick();
    dialogs->answer(mbYes);
    viagem(S("51"));
    EXPECT_EQ(dialogs->texts(), (QStringList{S("A reserva foi alterada. Deseja salvar?"), S("Ocorreu um erro na tentativa de salvar os dados.")}));
    // viagem had already put 51 in the field. As the save failed, the code goes back to 50 and the
    // window keeps showing the trip its pending passenger belongs to.
    EXPECT_EQ(f->edtCodReserva->text(), S("50"));
    EXPECT_EQ(f->cdsResXPac->RecordCount(), 1);
    EXPECT_GT(f->cdsSemReserva->ChangeCount(), 0);
    // Answered No, the allocation is dropped and the other trip shows.
    dialogs->clear();
    dialogs->answer(mbNo);
    viagem(S("51"));
    EXPECT_EQ(f->edtCodReserva->text(), S("51"));
    EXPECT_EQ(f->cdsResXPac->RecordCount(), 0);
    // The request is in the list again. Its change to allocated existed on screen alone, so the
    // table still has it as confirmed.
    EXPECT_EQ(f->dbgSemReserva->model()->rowCount(), 1);
    EXPECT_EQ(conta("SELECT CONFIRM FROM SEMRESERVA WHERE COD = 1"), 1);
}
