// Two workstations through a Firebird server on loopback: medicine
// requisitions started at once get distinct codes, and the last unit of an
// equipment is lent once.
#include "EstacaoServidor.h"
#include "DistribuicaoFixture.h"

#include "UEmprestimoEquip.h"
#include "URequisicaoMedicamento.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <barrier>
#include <thread>

using namespace Farmacia;

namespace {

// The window under test works through dmConexao->SQLConexao, while outra is a second connection to
// the same server database that seeds the tables, acts as the other workstation and reads the
// results back. The windows belong to the fixture, so TearDown can destroy them before the
// connections go.
class RequisicaoConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the seeding would run on a server that may not have started.
        if (HasFatalFailure()) return;
        sessao();
        parametro(dmConexao->SQLConexao, QStringLiteral("Outro_Municipio"), QStringLiteral("N"));
        outra.open(servidor->params(principal));
        const auto x = [&](const QString& sql) { outra.execute(sql); };
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        x(QStringLiteral("INSERT INTO ORGAOREQ (COD, NOME) VALUES (3, 'ESCOLA')"));
        x(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (5, 'Dipirona', 'DIPIRONA', 1, 2)"));
        x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (10, 'MARIA', 'S', 'N')"));
        x(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (11, 'JOAO', 'S', 'N')"));
        // QUANT 2 is the ceiling for the loan tests: SLDEQUIP.SALDO counts the units that are out
        // and may not pass it.
        x(QStringLiteral("INSERT INTO EQUIPA (COD, NOME, MARCA, QUANT) VALUES (1, 'CADEIRA DE RODAS', 'X', 2)"));
    }
    void TearDown() override
    {
        // The windows go first because they still use what the base TearDown takes apart.
        med.reset();
        emp.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;
    std::unique_ptr<TfrmRequisMedic> med;
    std::unique_ptr<TFrmEmprestimoEquip> emp;
};

} // namespace

// Everything runs on one thread, so the order is fixed: the window shows code 1, the other side
// commits code 1, then the window saves and has to move to 2.
TEST_F(RequisicaoConcorrenciaTest, MedicineRequisitionsStartedAtOnceAreBothSaved)
{
    TfrmRequisMedic* f = abre(med);
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    digita(f->dbedtOrgao, QStringLiteral("3"));
    f->grpTipoReq->button(0)->click();
    f->edtCodMedicam->setText(QStringLiteral("5"));
    f->edtCodProdutoExit();
    f->edtQuant->setText(QStringLiteral("4"));
    f->btnMaisClick();
    // The other workstation started at the same moment, saw code 1 too, and saved first.
    auto tr = outra.startTransaction();
    // On the empty table MAX is null, COALESCE makes it 0 and the code comes out as 1, the one the
    // window already shows.
    const qint64 cod = tr->selectValue(QStringLiteral("SELECT COALESCE(MAX(COD), 0) + 1 FROM REQMED")).toLongLong();
    tr->execute(QStringLiteral("INSERT INTO REQMED (COD, DATA, ALMOX, ORGAO, VINC, EXC, RLBK, TIPO_REQ) VALUES (?, CURRENT_DATE, 1, 3, 1, 0, 0, 1)"), {cod});
    tr->execute(QStringLiteral("INSERT INTO REQMED2 (CODREQ, MED, QUANT, EXC) VALUES (?, 5, 9, 2)"), {cod});
    // Committed before the window saves, so the save meets a finished row and does not wait on a
    // lock.
    tr->commit();
    EXPECT_EQ(cod, 1);
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2."));
    // LIST gives one string such as "1=9,2=4". Its order is not guaranteed, so the parts are
    // counted here and the quantities are checked one by one below.
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT LIST(CODREQ || '=' || QUANT) FROM REQMED2 WHERE CODREQ IN (1, 2)")).toString().split(QLatin1Char(',')).size(), 2);
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT QUANT FROM REQMED2 WHERE CODREQ = 2")).toInt(), 4);
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT QUANT FROM REQMED2 WHERE CODREQ = 1")).toInt(), 9);
    // The other requisition was stored with TIPO_REQ 1, so a 0 here shows that header 2 is the
    // window's own.
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT TIPO_REQ FROM REQMED WHERE COD = 2")).toInt(), 0);
}

// This is a real race between two threads and either side may win. The checks accept both outcomes
// but require exactly one new loan.
TEST_F(RequisicaoConcorrenciaTest, TheLastUnitIsLentOnceWhenTwoWorkstationsLendAtOnce)
{
    // One of the two units is already out.
    outra.execute(QStringLiteral("INSERT INTO EMPEQUIP (COD, CODEQUIP, CODPA, DATAE, DEVOLV) VALUES (1, 1, 10, CURRENT_DATE, 0)"));
    // The counter has to agree with the loan seeded above: one unit out of two leaves room for one
    // more, since 1 < 2.
    outra.execute(QStringLiteral("INSERT INTO SLDEQUIP (EQUIP, SALDO) VALUES (1, 1)"));
    TFrmEmprestimoEquip* f = abre(emp);
    digita(f->dbedtCodEquip, QStringLiteral("1"));
    f->dbedtCodEquipExit();
    digita(f->dbedtCodPac, QStringLiteral("11"));
    f->dbedtCodPacExit();
    dialogs->clear();
    // The other workstation lends the same last unit at the same moment, as the window does.
    std::barrier juntos(2);
    // -1 means the thread reached no result, 0 that it was refused, 1 that it lent the unit and -2
    // that an unexpected database error stopped it.
    std::atomic<int> outraGravou{-1};
    std::thread t([&] {
        // The thread has its own connection, opened before the barrier so that connecting takes no
        // part in the race. outra is not touched again until the thread has been joined.
        DbConnection c;
        c.open(servidor->params(principal));
        c.setDefaultLockTimeout(60);
        juntos.arrive_and_wait();
        // Each round starts a new transaction, so a retry after a conflict sees the counter as the
        // winner left it.
        for (;;) {
            try {
                auto tr = c.startTransaction();
                // Test and increment are one statement, so no other loan can slip in between. With
                // SALDO 1 and QUANT 2 one row changes and SALDO becomes 2; at 2 the condition
                // fails, no row changes and the loan is refused. A null QUANT counts as 0 and
                // refuses too.
                const int subiu = tr->execute(QStringLiteral("UPDATE SLDEQUIP s SET s.SALDO = s.SALDO + 1 WHERE s.EQUIP = 1 AND s.SALDO < "
                                                             "(SELECT COALESCE(q.QUANT, 0) FROM EQUIPA q WHERE q.COD = s.EQUIP)"));
                if (subiu == 0) {
                    outraGravou = 0;
                    return;
                }
                // This side lends to patient 10 and the window to patient 11, which is how the
                // winner is told apart afterwards.
                tr->execute(QStringLiteral("INSERT INTO EMPEQUIP (COD, CODEQUIP, CODPA, DATAE, DEVOLV) VALUES (50, 1, 10, CURRENT_DATE, 0)"));
                tr->commit();
                outraGravou = 1;
                return;
            } catch (const DbError& e) {
                // Deadlock, update conflict and lock timeout are normal results of the race and
                // lead to another round. Anything else ends the loop, which would otherwise repeat
                // a lasting error forever.
                if (!e.isDeadlock() && !e.isUpdateConflict() && !e.isLockTimeout()) {
                    outraGravou = -2;
                    return;
                }
            }
        }
    });
    juntos.arrive_and_wait();
    f->btnGravarClick();
    // Joined before the first ASSERT, because a failed ASSERT returns from the test and destroying
    // a joinable thread ends the whole program.
    t.join();
    ASSERT_GE(outraGravou.load(), 0);
    const int daJanela = outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM EMPEQUIP WHERE CODPA = 11")).toInt();
    // Valid sums are 1 + 0 and 0 + 1; 2 would mean the unit was lent twice, 0 that nobody got it.
    EXPECT_EQ(daJanela + outraGravou.load(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT SALDO FROM SLDEQUIP WHERE EQUIP = 1")).toInt(), 2);
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM EMPEQUIP")).toInt(), 2);
    if (daJanela == 0) EXPECT_EQ(dialogs->lastText(), QStringLiteral("Toda quantidade disponivel já esta emprestada!"));
}

// SLDEQUIP has no row for the equipment yet, so both sides want to create it. The window has to
// wait, then raise the existing counter from 1 to 2, which QUANT 2 still allows.
TEST_F(RequisicaoConcorrenciaTest, TwoFirstLoansOfAnEquipmentShareItsNewCounter)
{
    TFrmEmprestimoEquip* f = abre(emp);
    digita(f->dbedtCodEquip, QStringLiteral("1"));
    f->dbedtCodEquipExit();
    digita(f->dbedtCodPac, QStringLiteral("11"));
    f->dbedtCodPacExit();
    dialogs->clear();
    // The other workstation's first loan of the same equipment holds its new
    // counter uncommitted while this one saves; it commits a moment later.
    DbConnection c;
    c.open(servidor->params(principal));
    auto tr = c.startTransaction();
    tr->execute(QStringLiteral("INSERT INTO SLDEQUIP (EQUIP, SALDO) VALUES (1, 1)"));
    tr->execute(QStringLiteral("INSERT INTO EMPEQUIP (COD, CODEQUIP, CODPA, DATAE, DEVOLV) VALUES (50, 1, 10, CURRENT_DATE, 0)"));
    // It commits once this workstation's save is seen waiting for its row on
    // the server (or after half a minute, should the save not wait at all).
    const qint64 esta = dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    std::thread t([&] {
        try {
            // A separate connection is needed, since the window's own is busy inside the blocked
            // save.
            DbConnection monitor;
            monitor.open(servidor->params(principal));
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < limite
                   && monitor.selectValue(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = ? "
                                                         "AND MON$STATE = 1 AND MON$SQL_TEXT CONTAINING 'SLDEQUIP'"),
                                          {esta}).toInt() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } catch (const DbError&) {
        }
        // Reached even when the monitor fails, because the catch above swallows the error;
        // otherwise the save would go on waiting for a row nobody commits.
        tr->commit();
    });
    f->btnGravarClick();
    t.join();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM EMPEQUIP")).toInt(), 2);
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT SALDO FROM SLDEQUIP WHERE EQUIP = 1")).toInt(), 2);
}
