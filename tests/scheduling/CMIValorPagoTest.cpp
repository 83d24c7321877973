// Payments of the specialist centre's doctors: the amounts per speciality,
// the attended unpaid appointments offered, the payment stored with its links
// in one transaction (each appointment paid once), and the receipt's lines.
#include "TestDb.h"

#include "UCMIValConsulta.h"
#include "UCMIValorPago.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Fixture for both windows of the payment module. It gives each test a session date, a user, two
// specialities, a doctor and a patient; amounts and appointments are left to the tests.
class CMIValorPagoTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base comes first, because db and dialogs are used right after it.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // Any dialog that reaches this handler fails the test and shows its text, so an unexpected
        // question does not pass unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        dmGeral->DataSessao = QDate(2027, 1, 20);
        // This user must come back as usuario_cod in the amounts saved through the window.
        dmGeral->CodigoUsuario = S("7");
        const char* sql[] = {
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (20, 'ORTOPEDIA', 1)",
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    void TearDown() override
    {
        // A QPointer turns null when its window is destroyed, and deleting null does nothing, so
        // both lines hold whichever windows a test opened. They go before the base is torn down.
        delete valores.data();
        delete pago.data();
        ShellTest::TearDown();
    }
    // Stores one appointment of doctor 5 and patient 1. sit 1 is booked and 2 received, tipo 1 is
    // a reconsultation, and the default pagto is null, meaning not yet paid.
    void agenda(int sit, int tipo, int espec = 10, QVariant pagto = QVariant())
    {
        db.execute(S("insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit, tipo, pagto_cod) values (5, 1, ?, 3, '2027-01-10', ?, ?, ?)"),
                   {espec, sit, tipo, pagto});
    }
    template <class T>
    T* abre(QPointer<T>& j)
    {
        // Kept in the QPointer before it is shown, so TearDown finds the window even if the test
        // stops early.
        j = new T;
        j->FormStyle = TfrmCustomBase::fsNormal;
        j->show();
        QApplication::processEvents();
        return j;
    }
    QPointer<TfrmCMIValConsulta> valores;
    QPointer<TfrmCMIValorPago> pago;
};

} // namespace

TEST_F(CMIValorPagoTest, AmountsPerSpeciality)
{
    abre(valores);
    valores->dbedtCodEspec->setText(S("10"));
    valores->dbedtCodEspecExit();
    EXPECT_EQ(valores->edtNomeEspec->text(), S("CARDIOLOGIA"));
    valores->dbedtVlrConsulta->setText(S("50,00"));
    valores->dbedtVlrRecons->setText(S("30"));
    // setText does not emit textEdited, so one real keystroke is needed to make the edit count as
    // typed. The keystroke alters the text, which is why the final amount is set again afterwards.
    QTest::keyClick(valores->dbedtVlrRecons, Qt::Key_0);   // typed: the record changed
    valores->dbedtVlrRecons->setText(S("30,00"));
    valores->btnGravarClick();
    auto r = db.select(S("select espec_cod, vlrconsulta, vlrrecons, usuario_cod from cmivalcons"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 30.0);
    EXPECT_EQ(r[0][3].toInt(), 7);
    // The same speciality again changes its row.
    valores->dbedtCodEspec->setText(S("10"));
    // The code now has a row, so leaving the field must bring that row up for editing. Had a new
    // record been started, the count below would be 2.
    valores->dbedtCodEspecExit();
    QTest::keyClick(valores->dbedtVlrConsulta, Qt::Key_5);
    valores->dbedtVlrConsulta->setText(S("55,50"));
    valores->btnGravarClick();
    r = db.select(S("select vlrconsulta from cmivalcons"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 55.5);
    EXPECT_FALSE(TfrmCMIValConsulta::Valor(S("x")).isValid());
    // The dot separates thousands and the comma decimals, and the result gets two places:
    // "1.234,5" becomes 1234.50. Text that is no number gives an invalid QVariant.
    EXPECT_EQ(TfrmCMIValConsulta::Valor(S("1.234,5")).toString(), S("1234.50"));
}

TEST_F(CMIValorPagoTest, PaymentOfMarkedAppointments)
{
    db.execute(S("insert into cmivalcons (espec_cod, vlrconsulta, vlrrecons) values (10, 50, 30)"));
    agenda(2, 0);
    agenda(2, 0);
    agenda(2, 1);        // a reconsultation
    agenda(1, 0);        // booked, not received
    agenda(2, 0, 20);    // a speciality without amounts
    // Payment 900 exists only so that one appointment can point to it; the later query leaves it
    // out by its code.
    db.execute(S("insert into cmivalpago (cod, med_cod, quant, vlrconsulta) values (900, 5, 1, 50)"));
    agenda(2, 0, 10, 900);   // paid already
    abre(pago);
    pago->dbedtCodMed->setText(S("5"));
    pago->dbedtCodMedExit();
    EXPECT_EQ(pago->edtNomeMed->text(), S("DR. CARDOSO"));
    // Of the six appointments three are offered. The booked one, the one of speciality 20 and the
    // one linked to payment 900 are left out.
    EXPECT_EQ(pago->cdsConsultas->RecordCount(), 3);
    pago->btnMarcarTodosClick();
    EXPECT_EQ(pago->edtQuantidade->text(), S("3"));
    // Two consultations at 50 and one reconsultation at 30 make 130.
    EXPECT_EQ(pago->edtValorTotal->text(), S("130,00"));
    // Takes the mark off the reconsultation: 130 - 30 = 100. The second call puts it back, so the
    // payment is saved with all three.
    pago->AlternaMarca(2);
    EXPECT_EQ(pago->edtValorTotal->text(), S("100,00"));
    pago->AlternaMarca(2);
    pago->dbedtData->setText(S("20/01/2027"));
    pago->btnGravarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Pagamento gravado com o código "))) << dialogs->lastText().toStdString();
    const auto p = db.select(S("select cod, quant, vlrconsulta, usuario_cod, dtpagto from cmivalpago where cod <> 900"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0][1].toInt(), 3);
    EXPECT_DOUBLE_EQ(p[0][2].toDouble(), 130.0);
    EXPECT_EQ(p[0][4].toDate(), QDate(2027, 1, 20));
    // Exactly the three marked appointments carry the new code, which rules out both a missing
    // link and an extra one.
    EXPECT_EQ(db.selectValue(S("select count(*) from cmiagenda where pagto_cod = ?"), {p[0][0]}).toInt(), 3);
    // The doctor has nothing left to pay.
    pago->dbedtCodMed->setText(S("5"));
    // Leaving the field again reads the list anew; the three appointments now have a payment and
    // drop out.
    pago->dbedtCodMedExit();
    EXPECT_EQ(pago->cdsConsultas->RecordCount(), 0);
    // The receipt.
    const QStringList linhas = TfrmCMIReciboMedico::Linhas(dmConexao->SQLConexao, p[0][0].toLongLong());
    EXPECT_EQ(linhas, (QStringList{S("     Eu, DR. CARDOSO, recebi a importância de R$ 130,00, referente as 3 consultas realizadas"),
                                   QString(), S("               ___________________________________"), S("        DR. CARDOSO"),
                                   QString()}));
    EXPECT_TRUE(TfrmCMIReciboMedico::Linhas(dmConexao->SQLConexao, 12345).isEmpty());
}

TEST_F(CMIValorPagoTest, TwoStationsPayEachAppointmentOnce)
{
    db.execute(S("insert into cmivalcons (espec_cod, vlrconsulta, vlrrecons) values (10, 50, 30)"));
    agenda(2, 0);
    agenda(2, 0);
    const auto cods = db.select(S("select cod from cmiagenda order by cod"));
    const QList<qint64> ambas{cods[0][0].toLongLong(), cods[1][0].toLongLong()};
    // Both stations listed the two appointments; the first pays one of them.
    EXPECT_GT(TfrmCMIValorPago::GravaPagamento(dmConexao->SQLConexao, 5, QDate(2027, 1, 20), {ambas[0]}, 7), 0);
    // The list holds one appointment already paid, so the call returns 0 and leaves the other one
    // unpaid too: a payment covers its whole list or nothing.
    EXPECT_EQ(TfrmCMIValorPago::GravaPagamento(dmConexao->SQLConexao, 5, QDate(2027, 1, 20), ambas, 8), 0);
    EXPECT_EQ(db.selectValue(S("select count(*) from cmivalpago")).toInt(), 1);
    EXPECT_EQ(db.selectValue(S("select count(*) from cmiagenda where pagto_cod is null")).toInt(), 1);
    // Through the window: told, nothing written.
    abre(pago);
    pago->dbedtCodMed->setText(S("5"));
    pago->dbedtCodMedExit();
    pago->btnMarcarTodosClick();
    // Pays the appointment behind the window's back, between the marking and the save. The window
    // still shows it as open, so only a check made while saving can notice.
    db.execute(S("update cmiagenda set pagto_cod = 999 where pagto_cod is null"));
    pago->dbedtData->setText(S("20/01/2027"));
    pago->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Alguma consulta marcada já foi paga em outra estação. Nada foi gravado."));
    EXPECT_EQ(db.selectValue(S("select count(*) from cmivalpago")).toInt(), 1);
    // "Recibo" of a payment not stored.
    pago->NovoPagamento();
    // Only a date is filled in, so there is no stored payment for the receipt to refer to.
    pago->dbedtData->setText(S("20/01/2027"));
    pago->btnReciboClick();
    EXPECT_EQ(dialogs->lastText(), S("Este pagamento não está gravado: não há recibo a emitir."));
}
