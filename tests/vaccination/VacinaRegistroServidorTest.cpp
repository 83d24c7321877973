// Two workstations through a Firebird server on loopback give the last unit
// of a lot at once: one dose is saved and takes it, the other is told and
// writes nothing.
#include "EstacaoServidor.h"

#include "Abort.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UVacina_Registro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

// The record window works on the program's own connection, while outra is a second connection to
// the same server database and plays the other workstation. Checks read through outra, so they see
// what was really committed.
class VacinaRegistroServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function; without this check the
        // code below would go on with a server that may not be there.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        TFuncaoConfig::ModalNaoBloqueia = true;
        outra.open(servidor->params(principal));
        for (const char* sql : {
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (1, 'ANA', '2020-01-01')",
                 "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (2, 'BRUNO', '2020-01-01')",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (10, 1, 0)",
                 "update or insert into local_atendimento (cod, descricao, ativo, disponivel_marcad_cons_aliment) values (7, 'SALA DE VACINA', 'S', 'S') matching (cod)",
                 "update or insert into estrategia_vacinacao (cod, descricao) values (1, 'ROTINA') matching (cod)",
                 "insert into estmed (cod, lote, valid, almo, qt) values (10, 'L2', '2099-01-01', 1, 1)",
             })
            outra.execute(QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        form.reset();
        outra.close();
        TFuncaoConfig::ModalNaoBloqueia = false;
        EstacaoServidorTest::TearDown();
    }
    void abre(qint64 paciente)
    {
        form = std::make_unique<TfrmVacina_Registro>();
        form->RegistraDose(paciente, 10, QStringLiteral("BCG"), QStringLiteral("1"));
        form->rbManha->setChecked(true);
        // Chosen by its code, as the list may hold other places before it.
        form->dblcLocalAtendimento->setCurrentIndex(form->dblcLocalAtendimento->findData(7));
        form->dblcEstrategia->setCurrentIndex(0);
        form->edtCodProfissional->setText(QStringLiteral("3"));
        form->edtCBO->setText(QStringLiteral("225125"));
        form->edt_lote->setText(QStringLiteral("L2"));
    }
    // Returns the message shown, or an empty text if there was none. EAbort is swallowed because a
    // refused save may end that way; other exceptions still reach the test.
    QString grava()
    {
        dialogs->clear();
        try {
            form->btnGravarClick();
        } catch (const EAbort&) {
        }
        return dialogs->lastText();
    }
    int qt() { return outra.selectValue(QStringLiteral("select qt from estmed where cod = 10 and lote = 'L2'")).toInt(); }
    int doses(int paciente)
    {
        return outra.selectValue(QStringLiteral("select count(*) from vacina_his where codpac = ?"), {paciente}).toInt();
    }
    DbConnection outra;   // the other workstation
    std::unique_ptr<TfrmVacina_Registro> form;
};

} // namespace

TEST_F(VacinaRegistroServidorTest, TheLastUnitOfALotGoesToOneDoseAndTheOtherStationIsTold)
{
    // Both stations run in this one thread, so a save waiting without limit for the lock would
    // never let the test reach the commit that frees it.
    dmConexao->SQLConexao.setDefaultLockTimeout(1);
    abre(1);
    // The other station has taken the last unit for its own dose and not committed yet.
    auto tr = outra.startTransaction();
    // The balance goes from 1 to 0 inside an open transaction, which holds the row against the
    // window's save.
    tr->execute(QStringLiteral("update estmed set qt = qt - 1 where cod = 10 and lote = 'L2'"));
    tr->execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, lote, abate, data) "
                               "values ((select coalesce(max(cod), 0) + 1 from vacina_his), 2, "
                               "(select cod from vacina_cal where codvacina = 10 and tipo = 1), 'L2', 'S', current_date)"));
    EXPECT_EQ(grava(), QStringLiteral("O estoque deste lote está em uso em outra estação. Tente gravar novamente."));
    // A refused save leaves the result empty, so the window's caller cannot take it for a saved
    // dose.
    EXPECT_TRUE(form->Resultado.isEmpty());
    tr->commit();
    // 0 and not -1: the refused save took nothing from the lot.
    EXPECT_EQ(qt(), 0);
    EXPECT_EQ(doses(2), 1);
    EXPECT_EQ(doses(1), 0);
    // Tried again: the lot has no balance left, and nothing of this dose is written.
    EXPECT_EQ(grava(), QStringLiteral("Lote Inexistente, Sem Saldo ou Vencido"));
    EXPECT_EQ(doses(1), 0);
    EXPECT_EQ(qt(), 0);
}
