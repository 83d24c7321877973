// Inventory adjustment by difference: the document moves the balance only
// when saved or deleted, in one transaction with its lines.
#include "AjusteFixture.h"

#include "UAjusteInvDif.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Inventario;

namespace {

const QDate Validade = QDate(2030, 6, 30);

// The fixture prepares three balances and opens no window: each test chooses the medicine or the
// material one, and some must store documents or change the user first. Both windows are held
// through their common base, so the helpers below serve either.
class AjusteInvDifTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        Farmacia::sessao();
        cria(db);
        saldo(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1"), Validade, 20);
        saldo(db, QStringLiteral("ESTMED"), 6, QStringLiteral("L2"), Validade, 5);
        saldo(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G1"), Validade, 8);
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Opens the window a test asks for; T has to derive from TFrmAjusteInvDif. Whatever the window
    // should find at opening, such as the user and existing documents, must be set before the
    // call.
    template <class T>
    void abre()
    {
        form = std::make_unique<T>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    // tipoOp is 1 for an inclusion, which adds to the balance, and 0 for an exclusion, which takes
    // from it. A new document needs this before its first line, as a line without a direction is
    // refused.
    void cabecalho(int tipoOp)
    {
        form->dbmemoObs->setPlainText(QStringLiteral("Contagem de fim de mês"));
        form->rgTipoAjusteClick(tipoOp);
    }
    // quant is the amount to add or take, not the new balance: 10 on a lot at 20 gives 30 for an
    // inclusion. The line goes to the list on screen and the stock stays as it is until the save.
    void linha(int item, const QString& lote, int quant)
    {
        form->edtCodItem->setText(QString::number(item));
        form->edtCodItemExit();
        form->edtValidade->setText(dataTexto(Validade));
        form->edtLote->setText(lote);
        form->edtLoteExit();
        // For materials the quantity before the adjustment is typed in from the stored balance;
        // for medicines that field is left to the window.
        if (!form->Tipo.EhMedicamento()) form->edtQuantAnt->setText(qt(db, form->Tipo.Tabela, item, lote).toString());
        form->edtQuant->setText(QString::number(quant));
        form->btnMaisClick();
    }
    qint64 gravaNovo()
    {
        // The code is read before the save, since a successful save moves the window on to a new
        // document with the next code. It is the proposed code, which holds as long as no other
        // document has taken it meanwhile.
        const qint64 cod = form->dbedtCodigo->text().toLongLong();
        form->btnGravarClick();
        return cod;
    }
    // Shows the saved document again.
    void mostra(qint64 cod)
    {
        form->dbedtCodigo->setText(QString::number(cod));
        form->dbedtCodigoExit();
        // An ASSERT needs a function returning void and leaves just this helper when it fails; the
        // calling test goes on.
        ASSERT_EQ(form->cdsAjuste->FieldByName(QStringLiteral("COD"))->AsLargeInt(), cod);
    }
    std::unique_ptr<TFrmAjusteInvDif> form;
};

} // namespace

TEST_F(AjusteInvDifTest, AnInclusionRaisesEveryBalanceAndKeepsWhatItHadBefore)
{
    abre<TFrmAjusteInvDifMed>();
    cabecalho(1);
    linha(5, QStringLiteral("L1"), 10);
    linha(6, QStringLiteral("L2"), 5);
    ASSERT_EQ(form->cdsItem->RecordCount(), 2) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // Nothing moves before the save.
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 20);
    const qint64 cod = gravaNovo();
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 30);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("L2")).toInt(), 10);
    const auto cab = db.select(QStringLiteral("SELECT TIPOEST, TIPOOP, ALMO, EXC, USUARIO_COD FROM MVESTOQUE WHERE COD = ?"), {cod});
    ASSERT_EQ(cab.size(), 1);
    // TIPOEST is 1 for medicines, and the following 1 in TIPOOP is the inclusion chosen in
    // cabecalho.
    EXPECT_EQ(cab[0], (QVariantList{1, 1, 1, 0, 1}));
    const auto itens = db.select(QStringLiteral("SELECT CODPECA, QUANT, QTDORIG, DESCRICAO, VENCIDO FROM MVESTOQUE2 WHERE CODMV = ? "
                                                "ORDER BY CODPECA"),
                                 {cod});
    ASSERT_EQ(itens.size(), 2);
    // QUANT is the amount added and QTDORIG the balance before it: 10 over 20 for item 5, then 5
    // over 5 for item 6.
    EXPECT_EQ(itens[0], (QVariantList{5, 10, 20, QStringLiteral("Ajuste de Inventário"), QStringLiteral("N")}));
    EXPECT_EQ(itens[1], (QVariantList{6, 5, 5, QStringLiteral("Ajuste de Inventário"), QStringLiteral("N")}));
    // The movement view sees it.
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM VW_MOVIMENTACAO_ESTOQUE WHERE ORIGEM = 'AJU' AND TIPO_OPERACAO = 'E'")), 2);
    // The window starts a new document under the next code.
    EXPECT_EQ(form->dbedtCodigo->text().toLongLong(), cod + 1);
}

TEST_F(AjusteInvDifTest, LineChecksRefuseWhatCannotBeAdjusted)
{
    abre<TFrmAjusteInvDifMed>();
    // No direction yet.
    form->dbmemoObs->setPlainText(QStringLiteral("Contagem"));
    linha(5, QStringLiteral("L1"), 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o tipo de ajuste, se for Exclusão ou Inclusão!"));
    form->rgTipoAjusteClick(0);
    // The balance of L2 is 5, so an exclusion of 7 is refused as soon as the line is added, before
    // anything is saved.
    linha(6, QStringLiteral("L2"), 7);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Saldo insuficiente para o ajuste de exclusão!"));
    linha(5, QStringLiteral("XX"), 1);
    // One line brings up both messages, so each is looked for among all those shown; lastText
    // would see just the later one.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Nenhum medicamento em estoque para o Lote informado.")));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Este medicamento não está no estoque deste almoxarifado!")));
    form->edtCodItem->setText(QStringLiteral("5"));
    form->edtCodItemExit();
    form->edtValidade->setText(dataTexto(Validade));
    form->edtLote->setText(QStringLiteral("L1"));
    form->edtQuant->setText(QStringLiteral("0"));
    form->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade não pode ser nula ou zero!"));
    // The four attempts above, without direction, above the balance, with an unknown lot and with
    // quantity zero, have left no line behind.
    EXPECT_EQ(form->cdsItem->RecordCount(), 0);
    // A material code in the medicine window.
    const qint64 mat = db.selectValue(QStringLiteral("SELECT NEXT VALUE FOR GEN_MVESTOQUE FROM RDB$DATABASE")).toLongLong();
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, ALMO) VALUES (?, CURRENT_DATE, 0, 1, 1)"), {mat});
    form->dbedtCodigo->setText(QString::number(mat));
    form->dbedtCodigoExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este código corresponde a um ajuste de estoque de Materiais"));
    // Without an observation nothing is saved.
    form->rgTipoAjusteClick(1);
    linha(5, QStringLiteral("L1"), 2);
    form->dbmemoObs->setPlainText(QString());
    // wasShown searches the dialogs kept so far, so they are cleared to make sure the message
    // comes from this save.
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Digite uma observação."))) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE2")), 0);
}

// Both lines pass when they are added, 3 of 20 and 4 of 5. The balance of item 6 then drops to 2,
// so the save has to check again. Item 5 could still be served, yet it must stay at 20 and not go
// to 17, because the document is stored whole or not at all.
TEST_F(AjusteInvDifTest, AnExclusionTheBalanceNoLongerCoversLeavesNothingStored)
{
    abre<TFrmAjusteInvDifMed>();
    cabecalho(0);
    linha(5, QStringLiteral("L1"), 3);
    linha(6, QStringLiteral("L2"), 4);
    ASSERT_EQ(form->cdsItem->RecordCount(), 2);
    // Another workstation dispensed the lot meanwhile.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 2 WHERE COD = 6"));
    const qint64 cod = gravaNovo();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O item CLONAZEPAM, lote L2 não possui saldo suficiente.")))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // cod is the code the window proposed; nothing may be stored under it after the refusal.
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE WHERE COD = ?"), {cod}), 0);
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE2")), 0);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 20);
    // The document stays on screen for correction.
    EXPECT_EQ(form->cdsItem->RecordCount(), 2);
}

TEST_F(AjusteInvDifTest, RemovingALineOfASavedInclusionNeedsItsQuantityInStock)
{
    abre<TFrmAjusteInvDifMed>();
    cabecalho(1);
    linha(5, QStringLiteral("L1"), 10);
    linha(6, QStringLiteral("L2"), 5);
    const qint64 cod = gravaNovo();
    // The saved inclusion took lot L1 to 30. With 4 left, undoing its 10 would give -6, so the
    // line may not be removed.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 4 WHERE COD = 5"));
    mostra(cod);
    ASSERT_TRUE(form->cdsItem->Locate(QStringLiteral("CODPECA"), 5));
    // The removal asks for confirmation, so the answer is given before the click. Even after a
    // yes, the balance check still refuses this line.
    dialogs->answer(mbYes);
    form->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível efetuar a exclusão deste item, o seu saldo ficará negativo\r"
                                                  "SALDO ATUAL: 4\rQUANTIDADE: 10"));
    EXPECT_EQ(form->cdsItem->RecordCount(), 2);
    // The other line goes, and its balance comes back on the save.
    ASSERT_TRUE(form->cdsItem->Locate(QStringLiteral("CODPECA"), 6));
    dialogs->answer(mbYes);
    form->btnMenosClick();
    form->btnGravarClick();
    // The inclusion had raised L2 from 5 to 10; without its line the balance is 5 again.
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("L2")).toInt(), 5);
    // The line of item 5, whose removal was refused, is the one that remains.
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE2 WHERE CODMV = ?"), {cod}), 1);
}

// Deletion runs each line backwards. The exclusion took L1 from 20 to 14 and gives the 6 back; the
// inclusion took L2 from 5 to 8 and its 3 are taken out again.
TEST_F(AjusteInvDifTest, DeletingADocumentReversesItsLines)
{
    abre<TFrmAjusteInvDifMed>();
    cabecalho(0);
    linha(5, QStringLiteral("L1"), 6);
    const qint64 exclusao = gravaNovo();
    // The save has started a new document, so the observation and the direction are filled in
    // again.
    cabecalho(1);
    linha(6, QStringLiteral("L2"), 3);
    const qint64 inclusao = gravaNovo();
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 14);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("L2")).toInt(), 8);
    mostra(exclusao);
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ajuste de Estoque [%1] excluído com sucesso").arg(exclusao));
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 5, QStringLiteral("L1")).toInt(), 20);
    mostra(inclusao);
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("L2")).toInt(), 5);
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE")), 0);
    EXPECT_EQ(conta(db, QStringLiteral("SELECT COUNT(*) FROM MVESTOQUE2")), 0);
}

TEST_F(AjusteInvDifTest, ADocumentOfAnotherDayIsFrozen)
{
    const qint64 cod = db.selectValue(QStringLiteral("SELECT NEXT VALUE FOR GEN_MVESTOQUE FROM RDB$DATABASE")).toLongLong();
    // The row is inserted directly to give it yesterday's date, which is what freezes it when it
    // is shown.
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, ALMO, OBS) VALUES (?, ?, 1, 1, 1, 'x')"),
               {cod, hoje().addDays(-1)});
    abre<TFrmAjusteInvDifMed>();
    mostra(cod);
    for (QPushButton* b : {form->btnGravar, form->btnExcluir, form->btnMais, form->btnMenos}) EXPECT_FALSE(b->isEnabled());
    form->btnCancelarClick();
    // Cancelling leaves the frozen document, and the four buttons work again.
    for (QPushButton* b : {form->btnGravar, form->btnExcluir, form->btnMais, form->btnMenos}) EXPECT_TRUE(b->isEnabled());
}

// Lot G1 goes from 8 to 5. The material window stores TIPOEST 0 and leaves VENCIDO null, where the
// medicine window writes 1 and N.
TEST_F(AjusteInvDifTest, TheMaterialWindowAdjustsMaterialsAndPrintsItsReceipt)
{
    abre<TFrmAjusteInvDifMat>();
    cabecalho(0);
    linha(50, QStringLiteral("G1"), 3);
    ASSERT_EQ(form->cdsItem->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // The receipt is printed during the save, so the recorder is created before it.
    RecordingReportOutput saida;
    form->chkImprimir->setChecked(true);
    const qint64 cod = gravaNovo();
    EXPECT_EQ(qt(db, QStringLiteral("ESTMAT"), 50, QStringLiteral("G1")).toInt(), 5);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIPOEST FROM MVESTOQUE WHERE COD = ?"), {cod}).toInt(), 0);
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT VENCIDO FROM MVESTOQUE2 WHERE CODMV = ?"), {cod}).isNull());
    // Stops the test before the pointer is followed if no receipt was previewed.
    ASSERT_TRUE(saida.lastPreviewed());
    const QString pagina = saida.lastPreviewed()->pageText(0);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Comprovante de Ajuste de Inventário de Exclusão de Materiais"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("GAZE")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Código do Ajuste: %1").arg(cod)));
}

// Both windows propose the same code because neither has saved yet. The first save takes it; the
// second must move to the next code, tell the user and store its line there, without touching the
// first document.
TEST_F(AjusteInvDifTest, TwoNewDocumentsAtOnceGetCodesOfTheirOwn)
{
    abre<TFrmAjusteInvDifMed>();
    TFrmAjusteInvDifMed outra;
    outra.FormStyle = TfrmCustomBase::fsNormal;
    outra.show();
    ASSERT_EQ(form->dbedtCodigo->text(), outra.dbedtCodigo->text());
    const qint64 proposto = form->dbedtCodigo->text().toLongLong();
    cabecalho(1);
    linha(5, QStringLiteral("L1"), 1);
    form->btnGravarClick();
    // The helpers work on form, so the second window is filled in step by step here.
    outra.dbmemoObs->setPlainText(QStringLiteral("Outra estação"));
    outra.rgTipoAjusteClick(1);
    outra.edtCodItem->setText(QStringLiteral("6"));
    outra.edtCodItemExit();
    outra.edtValidade->setText(dataTexto(Validade));
    outra.edtLote->setText(QStringLiteral("L2"));
    outra.edtLoteExit();
    outra.edtQuant->setText(QStringLiteral("2"));
    outra.btnMaisClick();
    outra.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta Ajuste Estoque foi gravada com o código [%1]").arg(proposto + 1));
    // The line has to follow its header to the new code; item 6 under proposto + 1 shows that it
    // did.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODPECA FROM MVESTOQUE2 WHERE CODMV = ?"), {proposto + 1}).toInt(), 6);
    EXPECT_EQ(qt(db, QStringLiteral("ESTMED"), 6, QStringLiteral("L2")).toInt(), 7);
}

// Document 901 belongs to warehouse 1 and 902 to warehouse 2, and user 7 is linked to warehouse 2
// alone. The restriction covers both the documents listed and the warehouse code typed in.
TEST_F(AjusteInvDifTest, AUserOtherThanTheAdministratorSeesOnlyHisWarehouses)
{
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, ALMO, OBS) VALUES (901, CURRENT_DATE, 1, 1, 1, 'a')"));
    db.execute(QStringLiteral("INSERT INTO MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, ALMO, OBS) VALUES (902, CURRENT_DATE, 1, 1, 2, 'b')"));
    db.execute(QStringLiteral("INSERT INTO USUARIOSALMO (ALMOXARIFADOS, USUARIOS) VALUES (2, 7)"));
    // The user is changed before the window opens, because the list checked right after opening is
    // already limited to his warehouses.
    dmGeral->CodigoUsuario = QStringLiteral("7");
    abre<TFrmAjusteInvDifMed>();
    EXPECT_FALSE(form->cdsAjuste->Locate(QStringLiteral("COD"), 901));
    EXPECT_TRUE(form->cdsAjuste->Locate(QStringLiteral("COD"), 902));
    // The session's warehouse 1 is not his.
    form->btnCancelarClick();
    form->edtCodAlmox->setText(QStringLiteral("1"));
    form->edtCodAlmoxExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não tem permissão de acesso ao almoxarifado 1"));
    // The refused code is also cleared from the field, so the window does not go on with a
    // warehouse the user may not use.
    EXPECT_TRUE(form->edtCodAlmox->text().isEmpty());
}
