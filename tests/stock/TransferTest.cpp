// Transfers between warehouses: the balances of both warehouses moved in the
// save's transaction, the checks, the refused save that changes nothing, the
// guarded deletion and the warehouse rights.
#include "SaidaFixture.h"

#include "FakeReportGenerator.h"
#include "UEstoque_Insuficiente.h"
#include "UTransferEstoque.h"

#include <QToolButton>

using namespace Saidas;

namespace {

// Fills in transfers as a user would and compares stored balances before and after. Most tests run
// cabecalho() for the item type and destination, then item() for each line, since the lines are
// checked against the chosen type and the origin's stock. Handlers are called directly instead of
// through focus and clicks. Expected balances follow from the seeded ones: what leaves the origin
// must appear at the destination, and a refusal must leave both as they were.
class TransferTest : public SaidaTestBase {
protected:
    void fecha() override
    {
        // AoExibir is static and may hold a lambda that captures a test's local variables by
        // reference. Left set, it would outlive them and be called by a later test.
        TfrmEstoque_Insuficiente::AoExibir = nullptr;
        form.reset();
    }
    TfrmTransferEstoque* abre() { return mostra(form); }

    // Choosing an index in code does not emit activated, so the signal is sent explicitly to run
    // the form's reaction to the type. The destination comes second because its check follows the
    // type. A tipo that is not in the list gives index -1, that is, no selection.
    static void cabecalho(TfrmTransferEstoque* f, const QString& tipo, const QString& destino)
    {
        f->cmbTipoItens->setCurrentIndex(f->cmbTipoItens->findText(tipo));
        Q_EMIT f->cmbTipoItens->activated(f->cmbTipoItens->currentIndex());
        digita(f->dbedtCodDestin, destino);
        f->dbedtCodDestinExit();
    }
    // Follows the order of the screen: the code is resolved first, then batch and expiry date
    // identify the stock whose balance is shown, and only then is the quantity entered and the
    // line added. A refused line leaves cdsItem unchanged, so callers check RecordCount() or the
    // last dialog.
    static void item(TfrmTransferEstoque* f, const QString& cod, const QString& lote, const QDate& validade,
                     const QString& quant)
    {
        f->edtCodigo->setText(cod);
        f->edtCodigoExit();
        f->edtLote->setText(lote);
        f->edtValidade->setText(dia(validade));
        f->MostraSaldoLote();
        f->edtQuant->setText(quant);
        f->btnMaisClick();
    }
    // The argument is appended right after FROM, so a caller may pass a table name followed by a
    // WHERE clause.
    int conta(const QString& tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

    std::unique_ptr<TfrmTransferEstoque> form;
};

} // namespace

TEST_F(TransferTest, SavingMovesBothWarehousesAndDeletingMovesThemBack)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 30);
    lote(db, 6, QStringLiteral("C1"), Validade, 8);
    // The destination already holds 4 of this batch, so the save must add to an existing row here,
    // while batch C1 needs a new one.
    db.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, 'L1', ?, 2, 4, 1)"), {Validade});
    TfrmTransferEstoque* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Transferência"));
    EXPECT_EQ(f->edtNomeRemet->text(), QStringLiteral("Central"));
    cabecalho(f, QStringLiteral("Medicamento"), QStringLiteral("2"));
    EXPECT_EQ(f->edtNomeDestin->text(), QStringLiteral("Posto Norte"));
    item(f, QStringLiteral("5"), QStringLiteral("L1"), Validade, QStringLiteral("10"));
    // Once a line exists, type and destination are locked, since the lines were accepted for that
    // pair.
    EXPECT_TRUE(f->cmbTipoItens->isEnabled() == false);
    EXPECT_TRUE(f->dbedtCodDestin->isReadOnly());
    item(f, QStringLiteral("6"), QStringLiteral("C1"), Validade, QStringLiteral("8"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 2) << shown().toStdString();
    f->btnGravarClick();
    // 30 - 10 = 20 stays at the origin, and 4 + 10 = 14 is reached at the destination.
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("L1")), 20) << shown().toStdString();
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("L1"), 2), 14);
    // A batch the destination did not hold is created there.
    EXPECT_EQ(saldoMed(db, 6, QStringLiteral("C1")), 0);
    EXPECT_EQ(saldoMed(db, 6, QStringLiteral("C1"), 2), 8);
    const auto t = db.select(QStringLiteral("SELECT COD, REMET, DESTIN, TIPOITENS, USU FROM TRANSFER"));
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0][1].toInt(), 1);
    EXPECT_EQ(t[0][2].toInt(), 2);
    EXPECT_EQ(t[0][3].toString(), QStringLiteral("Medicamento"));
    EXPECT_EQ(conta(QStringLiteral("TRANSFER2 WHERE CODTRANSFER = ") + t[0][0].toString()), 2);
    EXPECT_EQ(f->cdsTransfer->State(), TDataSetState::dsInsert);

    // Printing goes through the report generator with the transfer's code.
    FakeReportGenerator gerador;
    f->btnCancelarClick();
    // Drops the pending new row, so that Locate can move to the transfer just saved.
    f->cdsTransfer->Cancel();
    ASSERT_TRUE(f->cdsTransfer->Locate(QStringLiteral("COD"), t[0][0]));
    // A saved transfer takes no more lines.
    EXPECT_FALSE(f->btnMais->isEnabled());
    gerador.nomeDocumento = QStringLiteral("TRANSFERENCIA");
    f->btnImprimirClick();
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    EXPECT_EQ(gerador.chamadas[0].parametros,
              (QStringList{QStringLiteral("cod_transferencia"), QStringLiteral("tipo"), QStringLiteral("user_session")}));
    // The values match the parameter names above by position, and the code travels as text.
    EXPECT_EQ(gerador.chamadas[0].valores, (QVariantList{t[0][0].toString(), 1, QStringLiteral("MASTER")}));
    EXPECT_EQ(gerador.chamadas[0].documentoPadrao, QStringLiteral("TRANSFERENCIA"));

    // Deleting returns both quantities.
    dialogs->clear();
    // The answer has to be queued before the click, because the deletion asks its question inside
    // the handler.
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("TRANSFER")), 0) << shown().toStdString();
    EXPECT_EQ(conta(QStringLiteral("TRANSFER2")), 0);
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("L1")), 30);
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("L1"), 2), 4);
    EXPECT_EQ(saldoMed(db, 6, QStringLiteral("C1")), 8);
    // The batch created by the save ends at 8 - 8 = 0, and 8 units are back at the origin.
    EXPECT_EQ(saldoMed(db, 6, QStringLiteral("C1"), 2), 0);
}

// Both lines pass the check made when they are added; the second one fails only at the save. The
// refusal must therefore also undo whatever was done for the first.
TEST_F(TransferTest, OriginEmptiedBeforeTheSaveChangesNothing)
{
    loteMat(db, 50, QStringLiteral("M1"), Validade, 10);
    loteMat(db, 52, QStringLiteral("G1"), Validade, 10);
    TfrmTransferEstoque* f = abre();
    cabecalho(f, QStringLiteral("Material"), QStringLiteral("2"));
    // The line that can be moved is entered before the one that will fail. If the save kept part
    // of its work, G1 would read 7 at the origin and 3 at the destination.
    item(f, QStringLiteral("52"), QStringLiteral("G1"), Validade, QStringLiteral("3"));
    item(f, QStringLiteral("50"), QStringLiteral("M1"), Validade, QStringLiteral("10"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 2) << shown().toStdString();
    // Another workstation takes the origin's batch meanwhile.
    db.execute(QStringLiteral("UPDATE ESTMAT SET QT = 4 WHERE COD = 50"));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O item LUVA, lote M1 não possui saldo suficiente no almoxarifado de origem.")))
        << shown().toStdString();
    EXPECT_EQ(conta(QStringLiteral("TRANSFER")), 0);
    EXPECT_EQ(conta(QStringLiteral("TRANSFER2")), 0);
    EXPECT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 4);
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("G1")), 10);
    EXPECT_EQ(saldoMat(db, 52, QStringLiteral("G1"), 2), -1);
    // The typed transfer is still on screen.
    EXPECT_EQ(f->cdsItem->RecordCount(), 2);
    // The header is still an unsaved insert, so the user can correct the lines and save again.
    EXPECT_EQ(f->cdsTransfer->UpdateStatus(), TUpdateStatus::usInserted);
}

// Taking a transfer back needs the whole quantity at the destination. Here 10 arrived and 7
// remain, so the deletion must stop and name what is short.
TEST_F(TransferTest, DeletingAfterTheDestinationDispensedIsStopped)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 30);
    TfrmTransferEstoque* f = abre();
    cabecalho(f, QStringLiteral("Medicamento"), QStringLiteral("2"));
    item(f, QStringLiteral("5"), QStringLiteral("L1"), Validade, QStringLiteral("10"));
    f->btnGravarClick();
    ASSERT_EQ(saldoMed(db, 5, QStringLiteral("L1"), 2), 10) << shown().toStdString();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT COD FROM TRANSFER")).toLongLong();
    // The destination dispensed 3 of them.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 7 WHERE COD = 5 AND ALMO = 2"));
    QStringList visto;
    // Copies the fields while the shortage window is being shown, because the window is not
    // available to the test after the handler returns.
    TfrmEstoque_Insuficiente::AoExibir = [&](TfrmEstoque_Insuficiente& d) {
        visto = {d.edtCodigo->text(), d.edtQuantidade->text(), d.edtSaldo->text(), d.edtAlmoxarifado->text()};
    };
    f->btnCancelarClick();
    f->cdsTransfer->Cancel();
    ASSERT_TRUE(f->cdsTransfer->Locate(QStringLiteral("COD"), cod));
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    // The balance read is the destination's, and so is the warehouse named.
    EXPECT_EQ(visto, (QStringList{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("Posto Norte")}));
    // Nothing is half undone: the transfer stays, the origin keeps 20 instead of going back to 30,
    // and the destination keeps its 7.
    EXPECT_EQ(conta(QStringLiteral("TRANSFER")), 1);
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("L1")), 20);
    EXPECT_EQ(saldoMed(db, 5, QStringLiteral("L1"), 2), 7);
}

TEST_F(TransferTest, HeaderAndItemChecks)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 30);
    TfrmTransferEstoque* f = abre();
    // No type chosen.
    f->edtCodigo->setText(QStringLiteral("5"));
    f->edtCodigoExit();
    // This text ends with a space where the next one ends with a full stop: the two handlers have
    // separate messages.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tipo de Item deve ser selecionado "));
    f->spbtnPesqDestinClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tipo de Item deve ser selecionado."));
    // Warehouse 1 is the origin, so choosing it as destination makes both ends the same.
    cabecalho(f, QStringLiteral("Medicamento"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Almoxarifados Origem e Destino não pode ser o mesmo"));
    digita(f->dbedtCodDestin, QStringLiteral("77"));
    f->dbedtCodDestinExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Almoxarifados de Destino informado é inválido"));
    // A refused destination is also cleared from the record, so it cannot be saved by accident
    // later.
    EXPECT_TRUE(f->cdsTransfer->FieldByName(QStringLiteral("DESTIN"))->IsNull());
    // Gives the header valid values, so that each refusal below comes from the item itself.
    cabecalho(f, QStringLiteral("Medicamento"), QStringLiteral("2"));
    struct Caso {
        QString cod, lote;
        QDate validade;
        QString quant, mensagem;
    };
    // Each case breaks a single field and keeps the others valid, which ties the message to that
    // field. The last one asks for 31 with 30 in stock, one above the limit.
    const QVector<Caso> casos{
        {QString(), QStringLiteral("L1"), Validade, QStringLiteral("1"), QStringLiteral("Medicamento deve ser informado")},
        {QStringLiteral("5"), QString(), Validade, QStringLiteral("1"), QStringLiteral("Número do lote inválido")},
        {QStringLiteral("5"), QStringLiteral("L1"), QDate(), QStringLiteral("1"), QStringLiteral("Data de validade inválida")},
        {QStringLiteral("5"), QStringLiteral("L1"), Validade, QString(), QStringLiteral("Quantidade deve ser informada")},
        {QStringLiteral("5"), QStringLiteral("LX"), Validade, QStringLiteral("1"), QStringLiteral("Lote [LX] inexistente no almoxarifado [1]")},
        {QStringLiteral("5"), QStringLiteral("L1"), Validade, QStringLiteral("31"), QStringLiteral("Quantidade solicitada maior do que em estoque")},
    };
    for (const Caso& c : casos) {
        // Clearing first keeps a message of the previous case from satisfying this one.
        dialogs->clear();
        item(f, c.cod, c.lote, c.validade, c.quant);
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.mensagem.toStdString();
        EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    }
    // Twice the same batch: one line.
    item(f, QStringLiteral("5"), QStringLiteral("L1"), Validade, QStringLiteral("2"));
    item(f, QStringLiteral("5"), QStringLiteral("L1"), Validade, QStringLiteral("2"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluído."));
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // "Item -" removes the line of the new transfer after the question, whatever the destination holds.
    dialogs->answer(mbYes);
    f->btnMenosClick();
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    // With no lines left, the type may be changed again.
    EXPECT_TRUE(f->cmbTipoItens->isEnabled());
    // Dated tomorrow: refused.
    item(f, QStringLiteral("5"), QStringLiteral("L1"), Validade, QStringLiteral("2"));
    f->dbedtDataEnter();
    // The date is written to the dataset field itself, and the same unsaved transfer is then
    // reused for the retroactive check.
    f->cdsTransfer->SetValue(QStringLiteral("DATA"), QDate::currentDate().addDays(1));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data da transferência não pode ser posterior a hoje"));
    // Dated yesterday while the batch moved today: refused as retroactive.
    db.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (900, ?, 1, 'Medicamento')"),
               {QDate::currentDate()});
    // The issue uses the same medicine, batch and expiry date as the transfer line, in warehouse 1
    // and dated today. A transfer dated yesterday would come before it.
    db.execute(QStringLiteral("INSERT INTO SAIDAS2 (CODSAI, CODPECA, LOTE, VALID, QUANT) VALUES (900, 5, 'L1', ?, 1)"), {Validade});
    f->cdsTransfer->SetValue(QStringLiteral("DATA"), QDate::currentDate().addDays(-1));
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                                  "lançamentos destes materiais/medicamentos após a data informada."));
    // Neither refused date left a row behind.
    EXPECT_EQ(conta(QStringLiteral("TRANSFER")), 0);
}

TEST_F(TransferTest, AUserSeesAndDeletesOnlyTheTransfersOfHisWarehouses)
{
    db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (3, 'Posto Sul')"));
    const QDate d = QDate::currentDate();
    // The three transfers cover the possible positions of warehouse 1: origin in 71, destination
    // in 72 and absent in 73.
    for (const auto& [cod, remet, destin] : {std::tuple{71, 1, 2}, std::tuple{72, 2, 1}, std::tuple{73, 2, 3}})
        db.execute(QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (?, ?, ?, ?, 'Medicamento')"),
                   {cod, d, remet, destin});
    // The user is changed before the form opens, so that the form is built with this user's
    // rights.
    dmGeral->CodigoUsuario = QStringLiteral("5");
    TfrmTransferEstoque* f = abre();
    // Leaves the new row the form starts on, so that the loop walks over stored transfers.
    f->cdsTransfer->Cancel();
    QStringList vistos;
    for (f->cdsTransfer->First(); !f->cdsTransfer->Eof(); f->cdsTransfer->Next())
        vistos << f->cdsTransfer->FieldByName(QStringLiteral("COD"))->AsString();
    // 71 and 72 are listed because warehouse 1 is at one end; 73 runs from 2 to 3 and is left out.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("71"), QStringLiteral("72")}));
    // Transfer 72 came from warehouse 2: this user may not take it back.
    ASSERT_TRUE(f->cdsTransfer->Locate(QStringLiteral("COD"), 72));
    // No answer is queued: the refusal is the last dialog, and all three transfers remain.
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Somente o almoxarifado de origem pode excluir esta transferência."));
    EXPECT_EQ(conta(QStringLiteral("TRANSFER")), 3);
}

TEST_F(TransferTest, AUserRestrictedToReadingOnlyBrowses)
{
    db.execute(QStringLiteral("INSERT INTO TRANSFER (COD, DATA, REMET, DESTIN, TIPOITENS) VALUES (71, ?, 1, 2, 'Medicamento')"),
               {QDate::currentDate()});
    // The permission row is tied to the form in two steps: its MMNOME equals the entry added to
    // MenuNomes, and the entry added with it to MenuHints carries the form's name.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'ransferncia1', 1)"));
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmConexao->MenuNomes << QStringLiteral("ransferncia1");
    dmConexao->MenuHints << QStringLiteral("[ALMOX]frmTransferEstoque");
    TfrmTransferEstoque* f = abre();
    for (QWidget* w : std::initializer_list<QWidget*>{f->btnGravar, f->btnCancelar, f->btnExcluir, f->btnMais})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Without the right to write, the form opens on the stored transfer instead of a new row,
    // which is why the destination's name is already filled in.
    EXPECT_EQ(f->cdsTransfer->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->edtNomeDestin->text(), QStringLiteral("Posto Norte"));
}
