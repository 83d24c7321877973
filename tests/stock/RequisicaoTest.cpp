// Requisitions of materials and medicines: items, save, financial account,
// deletion and the reception of served items as material entries.
#include "DistribuicaoFixture.h"

#include "URequisicaoMaterial.h"
#include "URequisicaoMedicamento.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Farmacia;

namespace {

// Drives both requisition windows through the handlers their fields and buttons call, then reads
// the tables to see what was stored. The static helpers take the common TfrmRequisicao, so the
// same steps serve materials and medicines: orgao fills the requester, item adds a line and
// abreCodigo brings up a saved code. financeiro and lancamentos set up and read the financial
// account.
class RequisicaoTest : public JanelaEstoqueTest {
protected:
    void SetUp() override
    {
        JanelaEstoqueTest::SetUp();
        if (HasFatalFailure()) return;
        const auto x = [&](const QString& sql) { db.execute(sql); };
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'Posto')"));
        x(QStringLiteral("INSERT INTO ORGAOREQ (COD, NOME) VALUES (3, 'ESCOLA MUNICIPAL')"));
        x(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (50, 'Luva', 'LUVA', 1, 6)"));
        x(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (51, 'Gaze', 'GAZE', 1, 1)"));
        // ATIVO 0, for the refusal of an inactive material.
        x(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (52, 'Seringa', 'SERINGA', 0, 1)"));
        x(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, PRECO) VALUES (5, 'Dipirona', 'DIPIRONA', 1, 2)"));
        // The single stock row; the reception test relies on its 40 units staying as they are.
        x(QStringLiteral("INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT) VALUES (50, 'L1', '2099-01-01', 1, 40)"));
    }
    void fecha() override
    {
        mat.reset();
        med.reset();
    }
    static void orgao(TfrmRequisicao* f, const QString& cod)
    {
        digita(f->dbedtOrgao, cod);
        f->dbedtOrgaoExit();
    }
    // Runs all four steps even when the code is refused on exit, so a bad code can raise one
    // message from the exit and another from the add button.
    static void item(TfrmRequisicao* f, const QString& cod, const QString& quant)
    {
        f->edtCodProduto->setText(cod);
        f->edtCodProdutoExit();
        f->edtQuant->setText(quant);
        f->btnMaisClick();
    }
    // The exit handler does more than load: for a material requisition with served items waiting
    // it also creates their entries.
    static void abreCodigo(TfrmRequisicao* f, const QString& cod)
    {
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, cod);
        f->dbedtCodigoExit();
    }
    // Switches the control on and posts the opening credit as entry 1. The tests call it before
    // they open a window, so that the window starts with this balance.
    void financeiro(double credito)
    {
        parametro(db, QStringLiteral("Controle_Financ"), QStringLiteral("S"));
        db.execute(QStringLiteral("INSERT INTO LCTOSCONTRFIN (COD, DATA, TIPOL, DESCRICAO, VALOR) VALUES (1, CURRENT_DATE, 'C', 'VERBA', ?)"),
                   {credito});
    }
    // Leaves out entry 1, the opening credit, and returns the rest in code order as
    // "type:description:value" joined by '|'. The cast fixes two decimals. With no further entries
    // LIST is null and the result is an empty string.
    QString lancamentos()
    {
        return db.selectValue(QStringLiteral("SELECT LIST(TIPOL || ':' || DESCRICAO || ':' || CAST(VALOR AS NUMERIC(18,2)), '|') "
                                             "FROM (SELECT * FROM LCTOSCONTRFIN WHERE COD > 1 ORDER BY COD)"))
            .toString();
    }
    std::unique_ptr<TfrmRequisMater> mat;
    std::unique_ptr<TfrmRequisMedic> med;
};

} // namespace

TEST_F(RequisicaoTest, MaterialItemsMergeBeforeTheSaveAndAreFrozenAfterIt)
{
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_REQMAT RESTART WITH 6"));
    TfrmRequisMater* f = abre(mat);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Requisição de Material"));
    // The window shows the coming code without taking it from the generator, which is why another
    // workstation can still get 7 below.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("7"));
    EXPECT_EQ(f->edtNomeAlmox->text(), QStringLiteral("Central"));
    // The save's checks, in order.
    orgao(f, QStringLiteral("3"));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum item incluido, impossivel gravar."));
    item(f, QStringLiteral("52"), QStringLiteral("1"));
    // Two messages come from one call: the inactive code is reported on exit, and the add button
    // then finds no material.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Código de Material está inativo")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material não encontrado"));
    // An empty quantity is treated as zero.
    item(f, QStringLiteral("50"), QString());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade não pode ser zero"));
    item(f, QStringLiteral("50"), QStringLiteral("2"));
    EXPECT_EQ(f->edtCodMaterial->text(), QString());
    item(f, QStringLiteral("51"), QStringLiteral("4"));
    // The second request for material 50 joins the first, 2 + 3 = 5, so the list keeps two rows.
    item(f, QStringLiteral("50"), QStringLiteral("3"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 2);
    // Another workstation took requisition 7 meanwhile: the save takes the generator's next code.
    db.execute(QStringLiteral("SELECT GEN_ID(GEN_REQMAT, 1) FROM RDB$DATABASE"));
    f->btnGravarClick();
    const auto itens = db.select(QStringLiteral("SELECT COD, MAT, QUANT, ATEND, LOTE, EXC FROM REQMAT2 WHERE CODREQ = 8 ORDER BY MAT"));
    ASSERT_EQ(itens.size(), 2) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(itens[0][0], itens[1][0]);
    EXPECT_EQ(itens[0][2].toInt(), 5);
    // ATEND holds the requisition's final code 8 and not the 7 first shown, so it has to be filled
    // in after the code is settled.
    EXPECT_EQ(itens[0][3].toInt(), 8);
    EXPECT_EQ(itens[0][4].toString(), QStringLiteral("SL"));
    EXPECT_EQ(itens[0][5].toInt(), 0);
    // The digits are VINC 1, ORGAO 3, ALMOX 1 and USU 1.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT VINC || ORGAO || ALMOX || USU FROM REQMAT WHERE COD = 8")).toString(),
              QStringLiteral("1311"));
    // The saved requisition again: its material cannot be requested once more.
    abreCodigo(f, QStringLiteral("8"));
    EXPECT_EQ(f->cdsItens->RecordCount(), 2);
    // Before the save the same step would have added to the quantity; on a saved requisition it is
    // refused.
    item(f, QStringLiteral("50"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido alterar a quantidade de um material já requisitado."));
}

// Material items lower the shown balance as they are added, while medicine debits are posted to
// the account by later saves. The test follows both on one account of 10,00.
TEST_F(RequisicaoTest, FinancialControlRefusesAnItemAboveTheBalanceAndDebitsOnce)
{
    financeiro(10);
    TfrmRequisMater* f = abre(mat);
    EXPECT_TRUE(f->grpSaldoFinanc->isVisibleTo(f));
    EXPECT_EQ(f->edtSaldoFinanc->text(), QStringLiteral("10,00"));
    orgao(f, QStringLiteral("3"));
    item(f, QStringLiteral("50"), QStringLiteral("2"));
    // Two units at 6 make 12,00 against 10,00, so the item is refused and the list stays empty.
    // One unit fits and leaves 4,00.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Saldo insuficiente para requisitar este material\rSaldo: 10,00\rRequisitado: 12,00"));
    EXPECT_EQ(f->cdsItens->RecordCount(), 0);
    item(f, QStringLiteral("50"), QStringLiteral("1"));
    EXPECT_EQ(f->edtSaldoFinanc->text(), QStringLiteral("4,00"));

    // A medicine requisition's items (EXC 2) are debited by the saves after the first, once.
    TfrmRequisMedic* m = abre(med);
    orgao(m, QStringLiteral("3"));
    m->grpTipoReq->button(0)->click();
    item(m, QStringLiteral("5"), QStringLiteral("3"));
    // The type can no longer be changed once the requisition has an item.
    EXPECT_FALSE(m->dbrgTipoReq->isEnabled());
    // An item removed before the save gives its value back to the balance shown.
    EXPECT_EQ(m->edtSaldoFinanc->text(), QStringLiteral("10,00"));
    item(m, QStringLiteral("5"), QStringLiteral("4"));
    // The answer is set before the click because the question comes up inside the handler.
    dialogs->answer(mbYes);
    m->btnMenosClick();
    EXPECT_EQ(m->cdsItens->RecordCount(), 1);
    // The line removed is the second, 4 × 2 = 8, and 10 + 8 gives 18,00.
    EXPECT_EQ(m->edtSaldoFinanc->text(), QStringLiteral("18,00"));
    m->btnGravarClick();
    const QString cod = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM REQMED")).toString();
    // The first save posts nothing to the account.
    EXPECT_EQ(lancamentos(), QString());
    // A different note each time makes both saves real changes. The first of the two posts the
    // debit of 3 × 2 = 6.00 and the second must not repeat it.
    for (const QString& obs : {QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA")}) {
        abreCodigo(m, cod);
        m->DBMemo1->setPlainText(obs);
        m->btnGravarClick();
    }
    EXPECT_EQ(lancamentos(), QStringLiteral("D:DÉBITO REQ. MEDICAMENTO NÚMERO ") + cod + QStringLiteral(":6.00"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT OBS FROM REQMED WHERE COD = ?"), {cod}).toString(), QStringLiteral("SEGUNDA"));

    // Deleting a material requisition credits its EXC 0 and 1 items, whatever its situation.
    db.execute(QStringLiteral("INSERT INTO REQMAT (COD, DATA, ALMOX, ORGAO, VINC) VALUES (30, CURRENT_DATE, 1, 3, 3)"));
    db.execute(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, EXC) VALUES (300, 30, 51, 4, 0)"));
    db.execute(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, EXC) VALUES (301, 30, 50, 1, 1)"));
    // This line must stay out of the credit: EXC 0 gives 4 × 1 and EXC 1 gives 1 × 6, together
    // 10.00, while this one would add 30.
    db.execute(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, EXC) VALUES (302, 30, 50, 5, 2)"));
    // The window still holds the unsaved item from above, so the edit is dropped before the
    // refresh that lets it see requisition 30.
    f->btnCancelarClick();
    f->cdsRequis->Cancel();
    f->cdsRequis->Refresh();
    abreCodigo(f, QStringLiteral("30"));
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM REQMAT2 WHERE CODREQ = 30")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM REQMAT WHERE COD = 30")).toInt(), 0);
    EXPECT_TRUE(lancamentos().endsWith(QStringLiteral("|C:CRÉDITO EXCLUSÃO REQ. MATERIAL NÚMERO 30:10.00"))) << lancamentos().toStdString();
}

// Bringing up the requisition turns its EXC 4 lines into entries, one for each invoice number.
// Four lines make three entries: one without a number, NF-1 with two lines, and NF-2.
TEST_F(RequisicaoTest, ServedItemsBecomeEntriesOnceWithoutMovingTheBalance)
{
    const auto x = [&](const QString& sql) { db.execute(sql); };
    x(QStringLiteral("INSERT INTO REQMAT (COD, DATA, ALMOX, ORGAO, VINC, TIPO, DTALT) VALUES (9, '2026-03-02', 1, 3, 2, 'Entrada', '2026-03-02 10:00:00')"));
    x(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, LOTE, EXC, NOTAF, FORN, VALOR) VALUES (91, 9, 50, 4, 'A1', 4, 'NF-2', 7, 1.5)"));
    x(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, LOTE, EXC, NOTAF, FORN, VALOR) VALUES (92, 9, 51, 6, 'B1', 4, 'NF-1', 7, 0)"));
    x(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, LOTE, EXC, NOTAF, FORN, VALOR) VALUES (93, 9, 50, 2, 'A2', 4, 'NF-1', 7, 2)"));
    x(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, LOTE, EXC, NOTAF) VALUES (94, 9, 51, 1, 'D1', 4, NULL)"));
    x(QStringLiteral("ALTER SEQUENCE GEN_ENTRADAS RESTART WITH 40"));
    // A failure at the third entry line leaves nothing behind.
    x(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha forçada'"));
    // Lot A1 is on NF-2, whose entry comes last, so the failure strikes after earlier entries were
    // inserted and shows that the whole reception is one transaction.
    x(QStringLiteral("CREATE TRIGGER TG_TESTE FOR ENTRADAS2 BEFORE INSERT AS BEGIN IF (NEW.LOTE = 'A1') THEN EXCEPTION E_TESTE; END"));
    TfrmRequisMater* f = abre(mat);
    abreCodigo(f, QStringLiteral("9"));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha forçada"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS2")).toInt(), 0);
    // The lines keep EXC 4 and an empty ATEND, so the next attempt can still receive all of them.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM REQMAT2 WHERE EXC = 4 AND ATEND IS NULL")).toInt(), 4);

    x(QStringLiteral("DROP TRIGGER TG_TESTE"));
    f->btnCancelarClick();
    abreCodigo(f, QStringLiteral("9"));
    const auto entradas = db.select(QStringLiteral("SELECT CODI_ENTRADA, TIPO, NOTAF, CODI_FORN, REQUIS, TIPOMAT, DATA, CODI_ALMOXARIFADO "
                                                   "FROM ENTRADAS ORDER BY CODI_ENTRADA"));
    ASSERT_EQ(entradas.size(), 3);
    QStringList tipos;
    for (const auto& e : entradas) {
        tipos << e[1].toString() + QLatin1Char(':') + e[2].toString();
        EXPECT_EQ(e[4].toInt(), 9);
        EXPECT_EQ(e[5].toString(), QStringLiteral("Material"));
        // The entry takes the requisition's date, not the day it is received.
        EXPECT_EQ(e[6].toDate(), QDate(2026, 3, 2));
    }
    // Without an invoice number the entry is a donation, otherwise a purchase.
    EXPECT_EQ(tipos.join(QLatin1Char(',')), QStringLiteral("Doação:,Compra:NF-1,Compra:NF-2"));
    EXPECT_GE(entradas[0][0].toLongLong(), 41);
    // Every served row points at its own entry.
    const auto linhas = db.select(QStringLiteral("SELECT r.COD, r.EXC, e.NOTAF, i.QUANT, i.LOTE, i.VALOR FROM REQMAT2 r "
                                                 "JOIN ENTRADAS e ON e.CODI_ENTRADA = r.ATEND "
                                                 "JOIN ENTRADAS2 i ON i.CODENTR = e.CODI_ENTRADA AND i.LOTE = r.LOTE ORDER BY r.COD"));
    ASSERT_EQ(linhas.size(), 4);
    // EXC goes from 4 to 3 on reception, which keeps the line from being received again.
    for (const auto& l : linhas) EXPECT_EQ(l[1].toInt(), 3);
    EXPECT_EQ(linhas[0][2].toString(), QStringLiteral("NF-2"));
    EXPECT_DOUBLE_EQ(linhas[0][5].toDouble(), 1.5);
    EXPECT_EQ(linhas[3][2].toString(), QString());
    // Still the seeded 40 units in one row: the entries are recorded without adding to the stock.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT SUM(QT) FROM ESTMAT")).toInt(), 40);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ESTMAT")).toInt(), 1);
    // Brought up again: nothing more.
    f->btnCancelarClick();
    abreCodigo(f, QStringLiteral("9"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS")).toInt(), 3);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS2")).toInt(), 4);
}

TEST_F(RequisicaoTest, UsersSeeOnlyTheirWarehousesRequisitions)
{
    // Requisition 1 belongs to warehouse 2 and requisition 2 to warehouse 1, the one user 5 can
    // see here.
    db.execute(QStringLiteral("INSERT INTO REQMED (COD, DATA, ALMOX, ORGAO, VINC) VALUES (1, CURRENT_DATE, 2, 3, 1)"));
    db.execute(QStringLiteral("INSERT INTO REQMED (COD, DATA, ALMOX, ORGAO, VINC) VALUES (2, CURRENT_DATE, 1, 3, 1)"));
    dmGeral->CodigoUsuario = QStringLiteral("5");
    TfrmRequisMedic* m = abre(med);
    // The next code counts the hidden requisitions too; otherwise it could repeat one from another
    // warehouse.
    EXPECT_EQ(m->dbedtCodigo->text(), QStringLiteral("3"));
    abreCodigo(m, QStringLiteral("1"));
    // The hidden code is not found, so the window stays on a new requisition instead of showing
    // that one.
    EXPECT_EQ(m->cdsRequis->State(), TDataSetState::dsInsert);
    abreCodigo(m, QStringLiteral("2"));
    EXPECT_EQ(m->cdsRequis->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(m->edtNomeOrgao->text(), QStringLiteral("ESCOLA MUNICIPAL"));
    // A served medicine requisition is not deleted.
    db.execute(QStringLiteral("UPDATE REQMED SET VINC = 3 WHERE COD = 2"));
    // The status was changed behind the window, so it has to reload and find the row again before
    // the delete can see VINC 3.
    m->cdsRequis->Refresh();
    m->cdsRequis->Locate(QStringLiteral("COD"), 2);
    m->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Requisição já atendida, impossivel excluir"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM REQMED")).toInt(), 2);
}

// Covers two collisions: item codes already used are replaced during the save, while a requisition
// code that cannot be obtained stops the save altogether.
TEST_F(RequisicaoTest, TakenItemCodesMoveOnAndAFailedCodeTakeStopsTheSave)
{
    TfrmRequisMater* f = abre(mat);
    orgao(f, QStringLiteral("3"));
    item(f, QStringLiteral("50"), QStringLiteral("2"));
    item(f, QStringLiteral("51"), QStringLiteral("1"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 2);
    // Another workstation saved an item under the first code this window gave.
    db.execute(QStringLiteral("INSERT INTO REQMAT (COD, DATA, ALMOX, ORGAO, VINC) VALUES (90, CURRENT_DATE, 1, 3, 1)"));
    db.execute(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, EXC, ATEND) VALUES (1, 90, 51, 7, 0, 90)"));
    // Read before the save, because afterwards the window stands on a new requisition.
    const QString cod = f->dbedtCodigo->text();
    f->btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(MAT || '=' || QUANT) FROM (SELECT * FROM REQMAT2 WHERE CODREQ = ? ORDER BY MAT)"),
                             {cod})
                  .toString(),
              QStringLiteral("50=2,51=1"))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // The other workstation's item keeps its quantity of 7, so the save did not write over it.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT QUANT FROM REQMAT2 WHERE COD = 1")).toInt(), 7);

    // The requisition's own code cannot be taken: nothing is saved.
    orgao(f, QStringLiteral("3"));
    item(f, QStringLiteral("50"), QStringLiteral("4"));
    // Without its generator the save cannot get a code.
    db.execute(QStringLiteral("DROP SEQUENCE GEN_REQMAT"));
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Erro ao gravar"));
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro ao gravar requisição de material!\r\n\r\n")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM REQMAT")).toInt(), 2);
    // One item from the other workstation and two from the first save; the failed save left no
    // line behind.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM REQMAT2")).toInt(), 3);
    // The requisition stays open for entry after the failure.
    EXPECT_EQ(f->cdsRequis->State(), TDataSetState::dsInsert);
}

TEST_F(RequisicaoTest, ADeletedRequisitionsCodeIsNotGivenAgainWhileItsLinesRemain)
{
    financeiro(100);
    TfrmRequisMedic* m = abre(med);
    ASSERT_EQ(m->dbedtCodigo->text(), QStringLiteral("1"));
    orgao(m, QStringLiteral("3"));
    m->grpTipoReq->button(0)->click();
    item(m, QStringLiteral("5"), QStringLiteral("3"));
    m->btnGravarClick();
    // The debit comes with a save after the first, so the requisition is brought up again and
    // changed.
    abreCodigo(m, QStringLiteral("1"));
    m->DBMemo1->setPlainText(QStringLiteral("DE NOVO"));
    m->btnGravarClick();
    ASSERT_EQ(lancamentos(), QStringLiteral("D:DÉBITO REQ. MEDICAMENTO NÚMERO 1:6.00"));
    // Deleted, its debit stays: a new requisition does not take its code.
    abreCodigo(m, QStringLiteral("1"));
    dialogs->answer(mbYes);
    m->btnExcluirClick();
    ASSERT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM REQMED")).toInt(), 0);
    // REQMED is empty now, so the highest code plus one would be 1 again, a number the account
    // already has a debit for.
    EXPECT_EQ(m->dbedtCodigo->text(), QStringLiteral("2"));
    orgao(m, QStringLiteral("3"));
    m->grpTipoReq->button(0)->click();
    item(m, QStringLiteral("5"), QStringLiteral("2"));
    m->btnGravarClick();
    abreCodigo(m, QStringLiteral("2"));
    m->DBMemo1->setPlainText(QStringLiteral("OUTRA"));
    m->btnGravarClick();
    // The second requisition gets a debit of its own, 2 × 2 = 4.00, under its own number.
    EXPECT_EQ(lancamentos(), QStringLiteral("D:DÉBITO REQ. MEDICAMENTO NÚMERO 1:6.00|D:DÉBITO REQ. MEDICAMENTO NÚMERO 2:4.00"));
}

TEST_F(RequisicaoTest, AUserWhoOnlyReadsReceivesNoServedItems)
{
    db.execute(QStringLiteral("INSERT INTO REQMAT (COD, DATA, ALMOX, ORGAO, VINC, TIPO) VALUES (9, CURRENT_DATE, 1, 3, 2, 'Entrada')"));
    db.execute(QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT, QUANT, LOTE, EXC, NOTAF) VALUES (91, 9, 50, 4, 'A1', 4, 'NF-1')"));
    // The right is stored by menu name, and the two lists below connect that name to the window,
    // so all three rows are needed to make it read-only.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Requisies1', 1)"));
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmConexao->MenuNomes << QStringLiteral("Requisies1");
    dmConexao->MenuHints << QStringLiteral("[ALMOX]frmRequisMater");
    TfrmRequisMater* f = abre(mat);
    ASSERT_TRUE(f->SomenteLeitura);
    EXPECT_FALSE(f->btnGravar->isEnabled());
    abreCodigo(f, QStringLiteral("9"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("9"));
    // Bringing up this requisition would create an entry for a user who may write; here the line
    // keeps EXC 4 and waits.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT EXC FROM REQMAT2 WHERE COD = 91")).toInt(), 4);
}

TEST_F(RequisicaoTest, WithoutAPositiveBalanceMaterialsAreNotTested)
{
    // The account at zero and below: the control is on, but no item is refused or counted.
    for (const double saldo : {0.0, -5.0}) {
        SCOPED_TRACE(saldo);
        // financeiro posts its credit as entry 1 each time, so the previous round's row has to go
        // first.
        db.execute(QStringLiteral("DELETE FROM LCTOSCONTRFIN"));
        financeiro(saldo);
        TfrmRequisMater* f = abre(mat);
        orgao(f, QStringLiteral("3"));
        dialogs->clear();
        // Two units at 6 would be far above either balance, yet the item is accepted and the
        // balance is not reduced.
        item(f, QStringLiteral("50"), QStringLiteral("2"));
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f->cdsItens->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(f->SaldoFinanceiro, saldo);
        // The next round needs a new window that reads the new balance.
        mat.reset();
    }
}

TEST_F(RequisicaoTest, ATypedDateIsTakenWithoutABoxAtEveryKey)
{
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_REQMAT RESTART WITH 6"));
    TfrmRequisMater* f = abre(mat);
    // Two days back, so that today's date left in the field would not pass the check.
    const QDate data = QDate::currentDate().addDays(-2);
    dialogs->clear();
    f->dbedtData->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f->dbedtData->hasFocus());
    // While the eight digits are being typed the date is incomplete, and no message may appear at
    // any of these steps.
    for (QChar c : data.toString(QStringLiteral("ddMMyyyy"))) {
        QTest::keyClick(f->dbedtData, c.toLatin1());
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    }
    // Moving the focus away ends the edit of the date field before the save, as it would for a
    // user.
    f->dbedtOrgao->setFocus(Qt::TabFocusReason);
    orgao(f, QStringLiteral("3"));
    item(f, QStringLiteral("50"), QStringLiteral("2"));
    f->btnGravarClick();
    // The generator was set to 6, so the saved requisition has code 7.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DATA FROM REQMAT WHERE COD = 7")).toDate(), data)
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
}
