// The specialist centre's quota settings and monthly closing: every balance
// with a quota in force renewed with its date in one transaction, the closing
// days, a failure leaving everything as it was, the settings saved, and the
// administrator's balance correction.
#include "TestDb.h"

#include "UCMIConfigCotas.h"
#include "UCMICorrigeSaldo.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Builds balances with their quota history, then runs the closing, the settings and the correction
// against them. The quotas 99 and 55 used by saldo() are decoys: either number in a result means
// the wrong history row was taken.
class CMIConfigCotasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // One day before the renewal date, inside the days in which the closing button is enabled.
        dmGeral->DataSessao = QDate(2027, 1, 30);
        dmGeral->CodigoUsuario = S("7");
        // The total of 100 and the 60 distributed give the free 40 checked on the screen.
        const char* sql[] = {
            "update config set cmicodups = 9, cmitotal = 100, cmidistr = 60, cmidtrenov = '2027-01-31'",
            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
            "insert into ups (cod, nfan) values (4, 'POSTO QUATRO')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (20, 'ORTOPEDIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (30, 'PEDIATRIA', 1)",
        };
        for (const char* s : sql) db.execute(S(s));
        // Removes any such setting, whatever its letter case, so that the row inserted next is the
        // only one and the days are surely 15.
        db.execute(S("delete from config_aux where upper(campo) = 'CMI_RECONSULTA'"));
        db.execute(S("insert into config_aux (cod, campo, dias) values ((select coalesce(max(cod), 0) + 1 from config_aux), 'CMI_Reconsulta', 15)"));
    }
    void TearDown() override
    {
        delete janela.data();
        ShellTest::TearDown();
    }
    // A balance row and, when quota > 0, its history: an old row and the one in force.
    void saldo(int unid, int espec, int quant, QVariant prox, int cota)
    {
        // prox may be a null QVariant, which stores a next-period count that was never set.
        db.execute(S("insert into cmisaldocota (unid_cod, espec_cod, quant, qtdprox) values (?, ?, ?, ?)"), {unid, espec, quant, prox});
        // Zero or less means a balance without any history, the case the closing has to leave
        // alone.
        if (cota <= 0) return;
        // The superseded quota, with cmptatual 0 and an older date.
        db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data, cmptatual) values (?, ?, 99, 0, '2026-01-01', 0)"),
                   {unid, espec});
        // The quota in force on 31/01/2027. The later row below also has cmptatual 1, so only its
        // date, 15/02/2027, sets the two apart.
        db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data, cmptatual) values (?, ?, ?, 0, '2026-06-01', 1)"),
                   {unid, espec, cota});
        // A quota from after the renewal date is not yet in force.
        db.execute(S("insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data, cmptatual) values (?, ?, 55, 0, '2027-02-15', 1)"),
                   {unid, espec});
    }
    // A null count reads as 0 here, so a test that has to tell null from zero must query the
    // column itself.
    std::pair<int, int> le(int unid, int espec)
    {
        const auto r = db.select(S("select quant, qtdprox from cmisaldocota where unid_cod = ? and espec_cod = ?"), {unid, espec});
        return {r.value(0).value(0).toInt(), r.value(0).value(1).toInt()};
    }
    QDate renovacao() { return db.select(S("select cmidtrenov from config")).value(0).value(0).toDate(); }
    // Events are processed before returning, so work queued by the opening is done when the checks
    // begin.
    TfrmCMIConfigCotas* abre()
    {
        janela = new TfrmCMIConfigCotas;
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
        QApplication::processEvents();
        return janela;
    }
    QPointer<TfrmCMIConfigCotas> janela;
};

} // namespace

TEST_F(CMIConfigCotasTest, ClosingRenewsEveryBalanceWithAQuotaInForce)
{
    saldo(3, 10, 4, 3, 10);     // 10 - 3 = 7
    saldo(3, 20, 10, 3, 10);    // the same quota as its balance: still 7
    saldo(4, 10, 0, 2, 6);      // no balance left: 6 - 2, renewed although "Com Saldo" hides it
    saldo(4, 20, 5, 2, 0);      // no quota in force: untouched
    saldo(4, 30, -2, QVariant(), 8);   // a next-period count never set counts none
    abre();
    EXPECT_TRUE(janela->btnEncerramento->isEnabled());
    // The list shows all five balances, including the one without a quota.
    EXPECT_EQ(janela->cdsCotas->RecordCount(), 5);
    EXPECT_EQ(janela->edtSaldo->text(), S("40"));
    janela->chkComSaldo->setChecked(true);
    // Only the balances 4, 10 and 5 are above zero; 0 and -2 are hidden.
    EXPECT_EQ(janela->cdsCotas->RecordCount(), 3);
    janela->cdsCotas->First();
    // 10 is the quota in force; 99 or 55 would come from the other history rows.
    EXPECT_EQ(janela->cdsCotas->FieldByName(S("NOVO"))->AsInteger(), 10);
    // The closing asks two questions, so both answers are queued before it starts, in the order
    // they are asked.
    dialogs->answer(mbOK);
    dialogs->answer(mbYes);
    janela->btnEncerramentoClick();
    // Five balances less the one without a quota. The filter is still on, so the closing does not
    // work from the visible rows.
    EXPECT_TRUE(dialogs->wasShown(S("4 cotas tiveram seu saldo atualizado")));
    // The new balance is the quota less qtdprox, and qtdprox returns to 0. What was left is not
    // carried over: -2 with a quota of 8 becomes 8, not 6.
    const struct {
        int unid, espec, quant, prox;
    } esperado[] = {{3, 10, 7, 0}, {3, 20, 7, 0}, {4, 10, 4, 0}, {4, 20, 5, 2}, {4, 30, 8, 0}};
    for (const auto& e : esperado)
        EXPECT_EQ(le(e.unid, e.espec), (std::pair<int, int>{e.quant, e.prox})) << e.unid << "/" << e.espec;
    EXPECT_EQ(renovacao(), QDate(2027, 2, 28));
    EXPECT_EQ(janela->dbedtDtRenov->text(), S("28/02/2027"));
    // With the date moved to 28/02, the session day of 30/01 is far too early for the next
    // closing.
    EXPECT_FALSE(janela->btnEncerramento->isEnabled());
}

TEST_F(CMIConfigCotasTest, RenewalDateAndClosingDays)
{
    // The date moves by the same day of the next month.
    const struct {
        // 31/03 becomes 30/04 because April is shorter, and 15/12 crosses into the next year.
        QDate de, para;
    } datas[] = {{{2027, 1, 31}, {2027, 2, 28}}, {{2028, 1, 31}, {2028, 2, 28}}, {{2027, 3, 31}, {2027, 4, 30}},
                 {{2027, 12, 15}, {2028, 1, 15}}};
    saldo(3, 10, 4, 3, 10);
    for (const auto& d : datas) {
        // Puts the stored date where the case needs it, because EncerraCotas closes only when it
        // matches the date passed in.
        db.execute(S("update config set cmidtrenov = ?"), {d.de});
        EXPECT_EQ(TfrmCMIConfigCotas::EncerraCotas(dmConexao->SQLConexao, d.de, 7), 1);
        EXPECT_EQ(renovacao(), d.para);
    }
    // A second station closing the same date writes nothing.
    db.execute(S("update cmisaldocota set quant = 1, qtdprox = 1"));
    // The last case left 15/01/2028 stored, so 15/12/2027 is a date already closed, and the call
    // throws instead of returning 0.
    EXPECT_THROW(TfrmCMIConfigCotas::EncerraCotas(dmConexao->SQLConexao, QDate(2027, 12, 15), 7), std::runtime_error);
    EXPECT_EQ(le(3, 10), (std::pair<int, int>{1, 1}));
    // No quota in force: the date stays.
    db.execute(S("delete from cmihistcota"));
    db.execute(S("update config set cmidtrenov = '2027-01-31'"));
    // Nothing to renew is not an error: the call returns 0 and the month is not used up.
    EXPECT_EQ(TfrmCMIConfigCotas::EncerraCotas(dmConexao->SQLConexao, QDate(2027, 1, 31), 7), 0);
    EXPECT_EQ(renovacao(), QDate(2027, 1, 31));
    // "Encerram." from five days before the date to two after.
    const struct {
        QDate hoje;
        bool ativo;
    } dias[] = {{{2027, 1, 25}, false}, {{2027, 1, 26}, true}, {{2027, 2, 2}, true}, {{2027, 2, 3}, false}};
    // One day on each side of both limits: 25/01 is six days before 31/01 and 26/01 five, 02/02 is
    // two days after and 03/02 three. The history is empty by now, so the button depends on the
    // dates alone.
    for (const auto& d : dias) {
        // Set before opening, so that the new window works out the button's state from this day.
        dmGeral->DataSessao = d.hoje;
        abre();
        EXPECT_EQ(janela->btnEncerramento->isEnabled(), d.ativo) << d.hoje.toString().toStdString();
        delete janela.data();
    }
    // Without a renewal date: no rows, no closing.
    db.execute(S("update config set cmidtrenov = null"));
    abre();
    // Accepts a dataset left closed as well as one opened with no rows.
    EXPECT_FALSE(janela->cdsCotas->Active() && janela->cdsCotas->RecordCount() > 0);
    EXPECT_FALSE(janela->btnEncerramento->isEnabled());
}

TEST_F(CMIConfigCotasTest, AFailureAtTheLastRowLeavesEverything)
{
    saldo(3, 10, 4, 3, 10);
    saldo(4, 10, 2, 1, 6);
    db.execute(S("create exception e_teste_cota 'falha de teste'"));
    // Refuses unit 4 only, so the row of unit 3 can be updated before the failure.
    db.execute(S("create trigger tg_teste_cota for cmisaldocota before update as begin "
                 "if (new.unid_cod = 4) then exception e_teste_cota; end"));
    abre();
    dialogs->answer(mbOK);
    dialogs->answer(mbYes);
    janela->btnEncerramentoClick();
    // The rule's own words; the trigger and the engine's wording only in the error log.
    EXPECT_EQ(dialogs->lastText(), S("Falha no Encerramento Mensal: nenhum saldo foi alterado.\nMensagem: falha de teste"));
    // A closing that kept its partial work would show 7 and 0 here.
    EXPECT_EQ(le(3, 10), (std::pair<int, int>{4, 3}));
    EXPECT_EQ(le(4, 10), (std::pair<int, int>{2, 1}));
    EXPECT_EQ(renovacao(), QDate(2027, 1, 31));
    // Cancel at either question does nothing.
    dialogs->clear();
    // With the trigger gone, the user's answers are all that can stop the closing.
    db.execute(S("drop trigger tg_teste_cota"));
    abre();
    // Only one answer is queued: after Cancel the second question must not be asked, or it would
    // reach the unscripted handler.
    dialogs->answer(mbCancel);
    janela->btnEncerramentoClick();
    dialogs->answer(mbOK);
    dialogs->answer(mbNo);
    janela->btnEncerramentoClick();
    EXPECT_EQ(le(3, 10), (std::pair<int, int>{4, 3}));
    EXPECT_TRUE(janela->btnEncerramento->isEnabled());
}

TEST_F(CMIConfigCotasTest, SettingsSavedTogether)
{
    abre();
    EXPECT_EQ(janela->edtDiasReconsulta->text(), S("15"));
    EXPECT_EQ(janela->dbedtCodUps->text(), S("9"));
    janela->dbedtTotal->clear();
    janela->dbedtTotalExit();
    EXPECT_EQ(dialogs->lastText(), S("Total de Cotas nao preenchido"));
    // An empty total counts as zero: 0 - 60 = -60. The message does not stop the recalculation.
    EXPECT_EQ(janela->edtSaldo->text(), S("-60"));
    janela->dbedtTotal->setText(S("120"));
    janela->dbedtTotalExit();
    EXPECT_EQ(janela->edtSaldo->text(), S("60"));
    // Enter and exit handlers are called around the change in the order the focus would, since the
    // messages about the date come from them.
    janela->dbedtDtRenovEnter();
    janela->dbedtDtRenov->setText(S("10/01/2027"));
    janela->dbedtDtRenovExit();
    // The whole list is compared, so the order counts and nothing else may have been shown. Both
    // date messages only inform: 10/01/2027 is saved below.
    EXPECT_EQ(dialogs->texts(), (QStringList{S("Total de Cotas nao preenchido"), S("Trocar a data apenas após o Encerramento Mensal"),
                                             S("Data será alterada para antes de Hoje.")}));
    janela->dbchkBloqCota->setChecked(true);
    janela->edtDiasReconsulta->setText(S("20"));
    janela->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Configurações Gravadas."));
    const auto r = db.select(S("select cmitotal, cmibloqcota, cmidtrenov, cmicodups from config"));
    EXPECT_EQ(r.value(0).value(0).toInt(), 120);
    EXPECT_EQ(r.value(0).value(1).toInt(), 1);
    EXPECT_EQ(r.value(0).value(2).toDate(), QDate(2027, 1, 10));
    // The reconsultation days live in config_aux, apart from the other settings in config, so they
    // are read separately.
    EXPECT_EQ(TFuncaoConfig::LeConfigAuxDias(S("CMI_Reconsulta"), 0), 20);
    // Only the days changed: they are written too.
    janela->edtDiasReconsulta->setText(S("25"));
    janela->btnGravarClick();
    EXPECT_EQ(TFuncaoConfig::LeConfigAuxDias(S("CMI_Reconsulta"), 0), 25);
}

TEST_F(CMIConfigCotasTest, CorrectionByTheAdministratorOnly)
{
    saldo(3, 10, 4, 3, 10);
    // Three dates up to the renewal date and one after it. The appointment added next, in
    // situation 5, is cancelled and must not be counted.
    for (const char* d : {"2027-01-05", "2027-01-20", "2027-01-31", "2027-02-03"})
        db.execute(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit) values (5, 1, 10, 3, ?, 1)"), {S(d)});
    db.execute(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit) values (5, 1, 10, 3, '2027-01-06', 5)"));
    abre();
    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(janela->grdCotas, &f7);
    // The refusal is silent: user 7 gets neither the window nor a hint that the key exists.
    EXPECT_EQ(janela->grdCotas->toolTip(), QString());
    // The window opened by F7 is not handed to the test, so it is searched for among all the
    // widgets. The cast gives both returns the same type, which the lambda needs.
    const auto correcao = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* x = qobject_cast<TfrmCMICorrigeSaldo*>(w)) return x;
        return static_cast<TfrmCMICorrigeSaldo*>(nullptr);
    };
    EXPECT_EQ(correcao(), nullptr);
    // Changed while the settings window is open; the same key now works, so the user is checked at
    // each press.
    dmGeral->CodigoUsuario = S("1");
    QApplication::sendEvent(janela->grdCotas, &f7);
    TfrmCMICorrigeSaldo* c = correcao();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->edtDtInicial->text(), S("01/01/2027"));
    EXPECT_EQ(c->edtDtFinal->text(), S("31/01/2027"));
    EXPECT_EQ(c->edtTotal->text(), S("10"));
    EXPECT_EQ(c->edtGravadoAtual->text(), S("4"));
    EXPECT_FALSE(c->btnGravar->isEnabled());
    c->btnCalcularClick();
    // 10 less the appointments of 05/01, 20/01 and 31/01 gives 7: the renewal date itself still
    // belongs to the current period. The one on 03/02 makes the next count 1.
    EXPECT_EQ(c->edtCalculadoAtual->text(), S("7"));
    EXPECT_EQ(c->edtCalculadoProx->text(), S("1"));
    // Differs from both the recorded 4 and the calculated 7, so the saved value shows which of the
    // three was taken.
    c->edtDigitadoAtual->setText(S("6"));
    // A refused save tells the rule's words, the window stays, nothing changes.
    db.execute(S("create exception e_teste_saldo 'saldo recusado'"));
    db.execute(S("create trigger tg_teste_saldo for cmisaldocota before update as begin exception e_teste_saldo; end"));
    dialogs->clear();
    c->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Erro ao gravar o saldo. Contate o suporte.\nMensagem: saldo recusado"));
    EXPECT_EQ(le(3, 10), (std::pair<int, int>{4, 3}));
    // Stops the test if the window has gone, because c is used again below.
    ASSERT_EQ(correcao(), c);
    db.execute(S("drop trigger tg_teste_saldo"));
    c->btnGravarClick();
    // The typed 6 is stored as the balance, together with the calculated 1 for the next period in
    // place of 3.
    EXPECT_EQ(le(3, 10), (std::pair<int, int>{6, 1}));
    QApplication::processEvents();
}

// The opening's fix of next-period counts never set: a failure is told, not
// swallowed, and changes nothing.
TEST_F(CMIConfigCotasTest, AFailingFixOfTheNextPeriodCountsAtOpeningIsTold)
{
    saldo(3, 10, 4, QVariant(), 10);
    db.execute(S("create exception e_teste_prox 'falha de teste'"));
    // Refuses only an update that leaves qtdprox at 0, which is the change from null made at
    // opening. Inserting the row above was not affected.
    db.execute(S("create trigger tg_teste_prox for cmisaldocota before update as begin "
                 "if (new.qtdprox = 0) then exception e_teste_prox; end"));
    dialogs->clear();
    abre();
    ASSERT_EQ(dialogs->shown.size(), 1) << dialogs->texts().join(S(" | ")).toStdString();
    // The system's words with the rule's own; the statement stays in the error log.
    EXPECT_EQ(dialogs->lastText(), S("Ocorreu uma falha ao executar o comando.\r\n\r\nMensagem: falha de teste"));
    // Reads the column directly because le() would show a null as 0 and hide the difference.
    EXPECT_TRUE(db.selectValue(S("select qtdprox from cmisaldocota where unid_cod = 3")).isNull());
    // The failure does not keep the list from opening with its row.
    EXPECT_EQ(janela->cdsCotas->RecordCount(), 1);
}
