// The specialist centre's quota comparison: three periods of thirty days or
// of calendar months, the quota in force at each period's end, the counted
// appointments and the quotas left unused.
#include "TestDb.h"

#include "UCMIRemanejamento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class CMIRemanejamentoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        const char* sql[] = {
            "update config set cmicodups = 9, cmitotal = 100, cmidistr = 20, cmidtrenov = '2027-06-30'",
            "insert into ups (cod, nfan) values (3, 'POSTO TRES')",
            "insert into ups (cod, nfan) values (4, 'POSTO QUATRO')",
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            // Unit 3: 5 a month, 8 (with 2 additional) from 31 May; unit 4: 3 from 1 January.
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 10, 5, 0, '2027-01-01')",
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (3, 10, 6, 2, '2027-05-31')",
            "insert into cmihistcota (unid_cod, espec_cod, qtdmensal, qtdadic, data) values (4, 10, 3, 0, '2027-01-01')",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    void TearDown() override
    {
        delete janela.data();
        ShellTest::TearDown();
    }
    void agenda(int unid, const char* data, int sit, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            db.execute(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, dtreg, sit) values (5, 1, 10, ?, ?, '2027-01-02', ?)"),
                       {unid, S(data), sit});
    }
    QStringList linha(int l)
    {
        QStringList r;
        for (int c = 0; c < 11; ++c) r << janela->grdComparacao->item(l, c)->text().trimmed();
        return r;
    }
    QPointer<TfrmCMIRemanejamento> janela;
};

} // namespace

TEST_F(CMIRemanejamentoTest, ThreePeriodsOfQuotasAndConsultations)
{
    agenda(3, "2027-06-01", 1, 3);
    agenda(3, "2027-06-15", 2, 6);   // over the quota
    agenda(3, "2027-06-20", 4);      // transferred: not counted
    agenda(3, "2027-05-10", 3);      // a reconsultation was made: counted
    agenda(4, "2027-04-02", 5);      // cancelled
    janela = new TfrmCMIRemanejamento;
    janela->FormStyle = TfrmCustomBase::fsNormal;
    janela->show();
    QApplication::processEvents();
    EXPECT_EQ(janela->edtDtFinal->text(), S("30/06/2027"));
    EXPECT_EQ(janela->lblCompet[0]->text(), S("02/04/2027 a 01/05/2027"));
    EXPECT_EQ(janela->lblCompet[1]->text(), S("02/05/2027 a 31/05/2027"));
    EXPECT_EQ(janela->lblCompet[2]->text(), S("01/06/2027 a 30/06/2027"));
    EXPECT_EQ(janela->grdComparacao->item(0, 2)->text(), S("Cotas"));
    // The row dated on the last day of period 2 counts only from period 3.
    EXPECT_EQ(linha(1), (QStringList{"3", "POSTO TRES", "5", "0", "5", "5", "1", "4", "8", "9", "-1"}));
    EXPECT_EQ(linha(2), (QStringList{"4", "POSTO QUATRO", "3", "0", "3", "3", "0", "3", "3", "0", "3"}));
    EXPECT_EQ(janela->grdComparacao->item(1, 2)->text(), S("      5"));
    // By registration date every appointment falls before the periods.
    janela->chkDtAgendam->setChecked(false);
    janela->MontaComparacao();
    EXPECT_EQ(linha(1)[9], S("0"));
    // Calendar months ending on 15 January.
    janela->edtDtFinal->setText(S("15/01/2027"));
    janela->chk30Dias->click();
    EXPECT_EQ(janela->lblCompet[0]->text(), S("17/10/2026 a 15/11/2026"));
    EXPECT_EQ(janela->lblCompet[1]->text(), S("16/11/2026 a 15/12/2026"));
    EXPECT_EQ(janela->lblCompet[2]->text(), S("16/12/2026 a 15/01/2027"));
    EXPECT_EQ(linha(1)[8], S("5"));
    EXPECT_EQ(linha(1)[2], S("0"));
    EXPECT_EQ(TfrmCMIRemanejamento::Centraliza(S("12345678901234567")), S("12345678901234567"));
}
