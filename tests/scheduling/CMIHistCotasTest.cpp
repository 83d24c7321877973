// Quotas per unit and speciality at the specialist centre: the running
// balance, history kept for a row older than fifteen days, new balance rows,
// removal, additional quotas added once, and the count of distributed quotas
// moved by each window's own change.
#include "TestDb.h"

#include "UCMIHistCotas.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Drives the quota window through its fields and handlers and then reads the database. A change
// passes through three stages: the edit fields, the window's list with btnItemMaisClick, and the
// tables with btnGravarClick. Checks on stored values therefore come after the save.
class CMIHistCotasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // A dialog reported as unscripted fails the test with its text, so an unexpected question
        // does not go unnoticed. Answers are queued before the call that asks.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // All ages of quota rows count from this date. The row of 20/01 is 10 days old and the row
        // of 10/01 is 20, one on each side of the fifteen-day limit.
        dmGeral->DataSessao = QDate(2027, 1, 30);
        dmGeral->CodigoUsuario = S("7");
        // The config row allows 40 quotas with 36 already distributed, which leaves 4 to give out.
        // The arithmetic of the tests starts from these figures.
        const char* sql[] = {
            "update config set cmicodups = 9, cmitotal = 40, cmidistr = 36, cmidtrenov = '2027-01-31'",
            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
            "insert into ups (cod, nfan) values (4, 'POSTO QUATRO')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (20, 'ORTOPEDIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (30, 'PEDIATRIA', 1)",
            // Unit 3: cardiology changed 10 days ago, orthopaedics 20 days ago.
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data, cmptatual) values (3, 10, 10, 0, '2027-01-20', 1)",
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data, cmptatual) values (3, 20, 6, 0, '2027-01-10', 1)",
            "insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 10, 2, 0)",
            "insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (3, 20, 1, 0)",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    // The windows go before the base class takes down what they work on. A QPointer turns null
    // when its window is destroyed, so deleting one already gone does nothing.
    void TearDown() override
    {
        delete janela.data();
        delete outra.data();
        ShellTest::TearDown();
    }
    // Takes the pointer by reference so that the same steps can open either window, and TearDown
    // can find it afterwards.
    TfrmCMIHistCotas* abre(QPointer<TfrmCMIHistCotas>& j)
    {
        j = new TfrmCMIHistCotas;
        j->FormStyle = TfrmCustomBase::fsNormal;
        j->show();
        QApplication::processEvents();
        j->AbreCotas();   // unit 3, the first
        return j;
    }
    // Visiveis gives indexes into Cotas, but the result here is the position among the visible
    // rows, as TomaLinha and the grid's model expect. It is -1 when the speciality is not shown.
    int linha(TfrmCMIHistCotas* j, int espec)
    {
        const auto v = j->Visiveis();
        for (int i = 0; i < v.size(); ++i)
            if (j->Cotas[v[i]].Espec == espec) return i;
        return -1;
    }
    // Loads the row into the edit fields and types the new monthly quota. setText moves no focus,
    // so the exit handler is called by hand. The change is not in the list until btnItemMaisClick.
    void altera(TfrmCMIHistCotas* j, int espec, const char* mensal)
    {
        j->TomaLinha(linha(j, espec));
        j->edtMensal->setText(S(mensal));
        j->edtMensalExit();
    }
    // Reads the stored count, so it moves only when a window saves.
    int distribuidas() { return db.selectValue(S("select cmidistr from config")).toInt(); }
    QPointer<TfrmCMIHistCotas> janela, outra;
};

} // namespace

TEST_F(CMIHistCotasTest, RunningBalanceAndHistory)
{
    abre(janela);
    // 40 in total less 36 distributed.
    EXPECT_EQ(janela->edtSaldoGeral->text(), S("4"));
    ASSERT_EQ(janela->Visiveis().size(), 2);
    // 10 to 15 with a balance of 4: refused; to 14: accepted, balance 0.
    altera(janela, 10, "15");
    EXPECT_EQ(dialogs->lastText(), S("Esta Cota foi já foi alterada dia 20/01/2027"));   // in place
    janela->btnItemMaisClick();
    EXPECT_EQ(dialogs->lastText(), S("Não existema Cotas suficientes."));
    // The refused edit is still open in the fields, so only the number changes. Going from 10 to
    // 14 costs 4, which uses up the whole balance.
    janela->edtMensal->setText(S("14"));
    janela->btnItemMaisClick();
    EXPECT_EQ(janela->edtSaldoGeral->text(), S("0"));
    // Orthopaedics dated 20 days ago: kept as history, the new row from today.
    altera(janela, 20, "5");
    // The row is 20 days old, past the limit, so the edit takes the session's date instead of
    // changing the old row in place.
    EXPECT_EQ(janela->edtData->text(), S("30/01/2027"));
    janela->btnItemMaisClick();
    // Lowering the quota from 6 to 5 gives one back.
    EXPECT_EQ(janela->edtSaldoGeral->text(), S("1"));
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Registro Salvo.")) << dialogs->texts().join(S("|")).toStdString();
    const auto r = db.select(S("select espec_cod, qtdmensal, data, cmptatual from cmihistcota where unid_cod = 3 order by espec_cod, data"));
    ASSERT_EQ(r.size(), 3);
    // Cardiology keeps its single row and its date of 20/01. Orthopaedics has two: the old one
    // with cmptatual 0 and the new one with 1.
    EXPECT_EQ(r[0], (QVariantList{10, 14, QDate(2027, 1, 20), 1}));
    EXPECT_EQ(r[1], (QVariantList{20, 6, QDate(2027, 1, 10), 0}));
    EXPECT_EQ(r[2], (QVariantList{20, 5, QDate(2027, 1, 30), 1}));
    // 36 plus 4 for cardiology less 1 for orthopaedics.
    EXPECT_EQ(distribuidas(), 39);
    // A new speciality creates its balance row at the monthly quota.
    janela->edtCodEspec->setText(S("30"));
    janela->edtCodEspecExit();
    // One quota is all that is left, 40 less 39, so this new row brings the count exactly to the
    // total.
    janela->edtMensal->setText(S("1"));
    janela->btnItemMaisClick();
    janela->btnGravarClick();
    EXPECT_EQ(db.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 30")).toInt(), 1);
    EXPECT_EQ(distribuidas(), 40);
    // Removal gives the quota back; a speciality with bookings cannot go.
    db.execute(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit) values (5, 1, 10, 4, '2027-01-05', 1)"));
    // The remove button works on the grid's current row, so that row is selected first.
    janela->grdCotas->setCurrentIndex(janela->grdCotas->model()->index(linha(janela, 10), 0));
    janela->btnItemMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Esta Especialidade já foi utilizada"));
    janela->grdCotas->setCurrentIndex(janela->grdCotas->model()->index(linha(janela, 30), 0));
    dialogs->answer(mbYes);
    janela->btnItemMenosClick();
    // Removal also waits for the save; then the count drops from 40 to 39 and the quota row is
    // gone.
    janela->btnGravarClick();
    EXPECT_EQ(distribuidas(), 39);
    EXPECT_EQ(db.selectValue(S("select count(*) from cmihistcota where unid_cod = 3 and espec_cod = 30")).toInt(), 0);
}

TEST_F(CMIHistCotasTest, AdditionalQuotaAddedOnce)
{
    abre(janela);
    janela->TomaLinha(linha(janela, 10));
    janela->edtAdicional->setText(S("5"));
    dialogs->answer(mbYes);
    janela->edtAdicionalExit();
    EXPECT_EQ(dialogs->lastText(), S("Somar 5 ao saldo já existente de 2 ?"));
    janela->btnItemMaisClick();
    janela->btnGravarClick();
    // The balance of 2 plus the additional 5.
    EXPECT_EQ(db.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 10")).toInt(), 7);
    // Another change and save: not added again.
    altera(janela, 10, "11");
    janela->btnItemMaisClick();
    janela->btnGravarClick();
    EXPECT_EQ(db.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 10")).toInt(), 7);
    EXPECT_EQ(db.selectValue(S("select qtdadic from cmihistcota where unid_cod = 3 and espec_cod = 10")).toInt(), 5);
    // Another unit typed with a change pending asks first; No discards it.
    janela->TomaLinha(linha(janela, 20));
    janela->edtAdicional->setText(S("3"));
    dialogs->answer(mbYes);
    janela->edtAdicionalExit();
    janela->btnItemMaisClick();
    janela->dbedtCodUps->setText(S("4"));
    // The No has to be queued before the exit handler, because the question about saving comes up
    // inside it.
    dialogs->answer(mbNo);
    janela->dbedtCodUpsExit();
    EXPECT_TRUE(dialogs->wasShown(S("Salvar alterações ?")));
    EXPECT_EQ(janela->edtNomeUps->text(), S("POSTO QUATRO"));
    // The fixture gives unit 4 no quotas, so the list is empty once the unit has changed.
    EXPECT_TRUE(janela->Cotas.isEmpty());
    // Still 1 and not 4: the 3 accepted in the window never reached the database.
    EXPECT_EQ(db.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 20")).toInt(), 1);
}

TEST_F(CMIHistCotasTest, TwoWindowsDistributingAtOnceBothCount)
{
    abre(janela);
    // Both windows open with 36 distributed and a balance of 4, so each accepts its own addition
    // without knowing of the other's.
    abre(outra);
    janela->edtCodEspec->setText(S("30"));
    janela->edtCodEspecExit();
    janela->edtMensal->setText(S("3"));
    janela->btnItemMaisClick();
    outra->Navegar(S("N"));   // unit 4
    outra->edtCodEspec->setText(S("30"));
    outra->edtCodEspecExit();
    outra->edtMensal->setText(S("2"));
    outra->btnItemMaisClick();
    janela->btnGravarClick();
    outra->btnGravarClick();
    // Each save adds its own difference to the stored count. Writing back 36 plus its own change
    // would leave 38 after the second save and lose the first window's 3.
    EXPECT_EQ(distribuidas(), 36 + 3 + 2);
    // The second window shows the shared result after its save: 40 less 41. The balance can
    // therefore go below zero when windows overlap.
    EXPECT_EQ(outra->edtSaldoGeral->text(), S("-1"));
}

TEST_F(CMIHistCotasTest, WithoutATotalTheWindowCloses)
{
    db.execute(S("update config set cmitotal = null"));
    // The helper abre is not used here because it would go on to load quotas after the message.
    janela = new TfrmCMIHistCotas;
    janela->FormStyle = TfrmCustomBase::fsNormal;
    janela->show();
    EXPECT_EQ(dialogs->lastText(), S("Configurar Total de Cotas a Distribuir"));
}

// Rows stored above their generators (a database restored or merged): the
// new quota and its balance row take free codes and the save goes through.
TEST_F(CMIHistCotasTest, GeneratorsBehindTheirTablesNeverStopTheSave)
{
    // Rows stored above both generators' values, without them.
    const auto proximo = [this](const char* g) {
        return db.selectValue(S("select gen_id(") + S(g) + S(", 0) + 1 from rdb$database")).toLongLong();
    };
    // Both values are read before the inserts below, which store rows under exactly these codes.
    const qint64 hist = proximo("gen_cmihistcota"), saldo = proximo("gen_cmisaldocota");
    db.execute(S("insert into cmihistcota (cod, unid_cod, espec_cod, qtdmensal, qtdadic, data, cmptatual) "
                 "values (?, 4, 10, 1, 0, '2027-01-20', 1)"),
               {hist});
    db.execute(S("insert into cmisaldocota (cod, unid_cod, espec_cod, quant, qtdprox) values (?, 4, 10, 1, 0)"), {saldo});
    abre(janela);
    janela->edtCodEspec->setText(S("30"));
    janela->edtCodEspecExit();
    janela->edtMensal->setText(S("1"));
    janela->btnItemMaisClick();
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Registro Salvo.")) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(db.selectValue(S("select quant from cmisaldocota where unid_cod = 3 and espec_cod = 30")).toInt(), 1);
    EXPECT_EQ(db.selectValue(S("select count(*) from cmihistcota where unid_cod = 3 and espec_cod = 30")).toInt(), 1);
    // Two balances from the fixture, the one inserted above and the one the save made.
    EXPECT_EQ(db.selectValue(S("select count(*) from cmisaldocota")).toInt(), 4);
    EXPECT_EQ(distribuidas(), 37);
}
