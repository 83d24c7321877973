// Two workstations through a Firebird server on loopback type the same BPA
// line by date at once: the later one waits on the other's new row and ends
// adding to it, so one row holds both quantities.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDigitBPAData.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <thread>

namespace {

// Plays two workstations in one process: the form under test adds a line on the main thread while
// a second connection holds the same line in an open transaction. A helper thread polls the
// server's statement list through a third connection and then commits that transaction. The order
// matters: the other row is inserted first, the helper thread starts next, and only then is the
// form's add clicked.
QString S(const char* t) { return QString::fromUtf8(t); }

class DigitBPADataConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the server's parameters are used.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2026, 11, 20);
        dmConexao->CodigoUnidade = S("1");
        dmConexao->NomeUnidade = S("UBS CENTRO");
        outra.open(servidor->params(principal));
        monitor.open(servidor->params(principal));
        outra.execute(S("insert into CBO (CODIGO, DESCRICAO, ATIVO) values ('225125', 'MEDICO CLINICO', 'S')"));
        outra.execute(S("insert into PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, IDADE_MIN, IDADE_MAX, ATIVO) "
                        "values ('0301010064', 'CONSULTA MEDICA', 'S', 0, 1300, 'S')"));
        outra.execute(S("insert into PROCEDREGISTRO (PROCEDNOVO, REGISTRO) values ('0301010064', '01')"));
    }
    void TearDown() override
    {
        // The form and both extra connections are released before the base takes down what they
        // work on.
        form.reset();
        monitor.close();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;
    DbConnection monitor;
    std::unique_ptr<TfrmDigitBPAData> form;
};

} // namespace

TEST_F(DigitBPADataConcorrenciaTest, TheSameNewCombinationFromTwoWorkstationsEndsInOneRowWithTheSum)
{
    form = std::make_unique<TfrmDigitBPAData>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    QApplication::setActiveWindow(form.get());
    form->MaskEdit1->setText(S("10/11/2026"));
    form->edtCompet->setText(S("11/2026"));
    form->edtCompetExit();
    form->edtCodCBO->setText(S("225125"));
    form->edtCodCBOExit();
    form->edtCodProced->setText(S("0301010064"));
    form->edtCodProcedExit();
    form->edtIdade->setText(S("30"));
    form->edtQuant->setText(S("2"));

    // The other workstation has stored the same line, not yet committed.
    auto tr = outra.startTransaction();
    // Unit, date, occupation, procedure, age and competence equal what the form holds, and service
    // and classification are blank in both. A difference in the combination would give two rows
    // instead of a sum.
    tr->execute(S("insert into BPADATA (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP, ID_SERVICO, ID_CLASSIFICACAO) "
                  "values (1, '2026-11-10', '225125', '0301010064', 30, 4, '202611', '', '')"));
    // It commits once this workstation's statement is waiting on its row.
    bool viuEspera = false;
    std::thread confirma([&] {
        for (int i = 0; i < 2000 && !viuEspera; ++i) {
            // Firebird freezes the monitoring tables at their first read in a transaction, so each
            // round needs a new one to see fresh state.
            auto m = monitor.startTransaction();
            viuEspera = m->selectValue(S("select count(*) from MON$STATEMENTS where MON$STATE = 1 "
                                         "and MON$SQL_TEXT containing 'merge into BPADATA'"))
                            .toInt()
                > 0;
            m->commit();
        }
        // The commit follows even when the 2000 rounds run out, so the main thread is not left
        // waiting for this row.
        tr->commit();
    });
    // This call can block until the other transaction ends, which is why the commit cannot come
    // from this thread.
    form->btnMaisClick();
    // The join comes before the flag is read, since the helper thread writes it without a lock.
    confirma.join();
    EXPECT_TRUE(viuEspera);
    EXPECT_EQ(dialogs->texts().join(S("|")), QString());
    const auto linhas = monitor.select(S("select QTD from BPADATA"));
    ASSERT_EQ(linhas.size(), 1);
    // The other workstation's 4 plus the 2 typed here; the window's total has to show the same 6.
    EXPECT_EQ(linhas[0][0].toInt(), 6);
    EXPECT_EQ(form->Label8->text(), S("6"));
}
