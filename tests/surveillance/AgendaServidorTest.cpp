// Two workstations through a Firebird server on loopback book the same date
// and time at once, for different units and places: the table keeps one row
// and the workstation that comes second is told.
#include "EstacaoServidor.h"

#include "UDMGeral.h"
#include "agendar_agua.h"

#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <thread>

namespace {

class AgendaServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        outra.open(servidor->params(principal));
        outra.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'UBS CENTRO', 'S')"));
        outra.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (2, 'UBS RURAL', 'S')"));
        outra.execute(QStringLiteral("INSERT INTO POCO (COD, NOME) VALUES (1, 'POCO DA ESCOLA')"));
        outra.execute(QStringLiteral("INSERT INTO POCO (COD, NOME) VALUES (2, 'NASCENTE')"));
    }
    void TearDown() override
    {
        form.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
    std::unique_ptr<Tfrm_agendar_a> form;
};

} // namespace

TEST_F(AgendaServidorTest, TheSecondBookingOfADateAndTimeIsRefused)
{
    form = std::make_unique<Tfrm_agendar_a>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    const QDate dia = dmGeral->DataSessao.addDays(2);
    form->msk_data->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    form->msk_hora->setText(QStringLiteral("10:15"));
    form->edt_cod_unid->setText(QStringLiteral("1"));
    form->edt_cod_unidExit();
    form->edt_responsavel->setText(QStringLiteral("TECNICO"));
    form->edt_cod_poco->setText(QStringLiteral("1"));
    form->edt_cod_pocoExit();
    form->edt_requisitante->setText(QStringLiteral("SECRETARIA"));
    // The other workstation writes the same date and time (under the code this
    // one proposes too) and commits while this one's insert waits on it.
    auto tr = outra.startTransaction();
    tr->execute(QStringLiteral("INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO) VALUES (1, ?, '10:15', 2, 2)"), {dia});
    std::thread confirma([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        tr->commit();
    });
    form->btnAdiciona->click();
    confirma.join();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data e Hora com Agenda"));
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT LIST(COD || ':' || UNIDADE) FROM AGENDA_COLETA")).toString(), QStringLiteral("1:2"));
    EXPECT_EQ(form->cdsColeta->ChangeCount(), 0);
}
