/*
 * Exercises the master and detail base TfrmBase_Mov through two descendants: a TAB_TIPO list with
 * TAB_NOME items, and a stock exit in SAIDAS whose SAIDAS2 lines move the ESTMED balance. A new
 * master is posted first and the items after it, because each item copies the master's COD;
 * btnGravarClick then writes them all. The checks compare what reached the tables with what
 * ChangeCount says the window still holds, to show that a save is complete or leaves nothing
 * behind. A second connection or an open transaction plays the other workstation.
 */
#include "TestDb.h"

#include "Abort.h"
#include "DataBinding.h"
#include "UBase_Mov.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// A small movement over TAB_TIPO (master) and its TAB_NOME items (detail).
class TfrmTesteMov : public TfrmBase_Mov {
    Q_OBJECT
public:
    TfrmTesteMov()
    {
        setObjectName(QStringLiteral("frmTesteMov"));
        FormStyle = fsNormal;
        // Names the detail column that holds the master's key. The base needs it to carry the
        // items along when a save has to move the master to another key.
        CampoLigacaoDetalhe = QStringLiteral("TAB_TIPO_COD");
        DataBinding::bindEdit(dbedtCodigo, cdsMestre, QStringLiteral("COD"));
        DataBinding::bindEdit(dbedtNome, cdsMestre, QStringLiteral("NOME"));
        cdsDetalhe->CommandText = QStringLiteral("Select seq, cod, nome, tab_tipo_cod, usuario_cod from tab_nome "
                                                 "where tab_tipo_cod = :tipo order by seq");
        // Runs before each opening of the detail and ties it to the current master. With the
        // master closed an invalid value is passed; as SQL NULL it equals no tab_tipo_cod, so no
        // item would match.
        cdsDetalhe->BeforeOpen = [this](TClientDataSet& ds) {
            ds.SetParam(QStringLiteral("tipo"), cdsMestre->Active() ? cdsMestre->Value(QStringLiteral("COD")) : QVariant());
        };
        // SEQ comes from the generator, which is why item() leaves it unset.
        cdsDetalhe->SetKeyGenerator(QStringLiteral("SEQ"), QStringLiteral("GEN_TAB_NOME"));
    }
    void FormShow(QObject* Sender) override
    {
        TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTesteMov"), QStringLiteral("TAB_TIPO"), QStringLiteral("COD"),
                                          QStringLiteral("NOME"), QStringLiteral("USUARIO_COD"));
        dmGeral->FormularioAtual = QStringLiteral("TfrmTesteMov");
        TfrmBase_Mov::FormShow(Sender);
    }
    void cdsMestreBeforeOpen(TClientDataSet& DataSet) override
    {
        // Ordering by cod makes First and Last the lowest and the highest code, which the
        // navigation in the tests counts on.
        DataSet.CommandText = QStringLiteral("Select cod, nome, descr, tipo, usuario_cod from tab_tipo order by cod");
    }
    bool SalvaPendencias(bool Pergunta) override
    {
        // An unchanged master ends here with true. Otherwise the base saves without a question
        // from this class, since Pergunta is only passed on.
        if (TFuncaoConfig::SemAlteracaoPendente(cdsMestre, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
            return true;
        return TfrmBase_Mov::SalvaPendencias(Pergunta);
    }
    // What the descendant's btnMais does: one item for the current master.
    void item(int cod, const QString& nome)
    {
        cdsDetalhe->Append();
        cdsDetalhe->SetValue(QStringLiteral("COD"), cod);
        cdsDetalhe->SetValue(QStringLiteral("NOME"), nome);
        // The key is copied at this moment, so the master must already stand on the right record.
        // If the save later changes that key, the copy has to be changed too.
        cdsDetalhe->SetValue(QStringLiteral("TAB_TIPO_COD"), cdsMestre->Value(QStringLiteral("COD")));
        cdsDetalhe->SetValue(QStringLiteral("USUARIO_COD"), 1);
        // Post only puts the item among the detail's pending changes; the row reaches TAB_NOME
        // with btnGravarClick.
        cdsDetalhe->Post();
    }
};

// An exit window: SAIDAS (its kind word stands in the name edit) and its
// SAIDAS2 lines, moving the ESTMED balance inside the save.
class TfrmTesteSaida : public TfrmBase_Mov {
    Q_OBJECT
public:
    TfrmTesteSaida()
    {
        setObjectName(QStringLiteral("frmTesteSaida"));
        FormStyle = fsNormal;
        CampoLigacaoDetalhe = QStringLiteral("CODSAI");
        DataBinding::bindEdit(dbedtCodigo, cdsMestre, QStringLiteral("COD"));
        DataBinding::bindEdit(dbedtNome, cdsMestre, QStringLiteral("TIPOMAT"));
        cdsDetalhe->CommandText = QStringLiteral("Select cod_saida2, codsai, codpeca, lote, valid, quant from saidas2 "
                                                 "where codsai = :cod order by cod_saida2");
        // Same tie as in the list window: the lines are read for the COD of the current exit, and
        // for none while the master is closed.
        cdsDetalhe->BeforeOpen = [this](TClientDataSet& ds) {
            ds.SetParam(QStringLiteral("cod"), cdsMestre->Active() ? cdsMestre->Value(QStringLiteral("COD")) : QVariant());
        };
        cdsDetalhe->SetKeyGenerator(QStringLiteral("COD_SAIDA2"), QStringLiteral("GEN_SAIDAS2"));
    }
    void FormShow(QObject* Sender) override
    {
        TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmTesteSaida"), QStringLiteral("SAIDAS"), QStringLiteral("COD"),
                                          QStringLiteral("TIPOMAT"), QStringLiteral("USU"));
        dmGeral->FormularioAtual = QStringLiteral("TfrmTesteSaida");
        TfrmBase_Mov::FormShow(Sender);
    }
    void cdsMestreBeforeOpen(TClientDataSet& DataSet) override
    {
        DataSet.CommandText = QStringLiteral("Select cod, data, almo, tipomat, usu from saidas order by cod");
    }
    // Called by the base during its save with the transaction it saves in. The balance has to be
    // moved through that Transacao and no other, or a refused line could leave a changed balance
    // without its exit.
    void MovimentaEstoque(DbTransaction& Transacao) override
    {
        // With "S" the quantities are taken off the balance: a line of 3 from a lot holding 10
        // leaves 7. A lot that holds too little stops the save with a message.
        TFuncaoLocal::AtualizaSaldoEstoque(nullptr, cdsMestre, cdsDetalhe, QStringLiteral("S"), QStringLiteral("ESTMED"),
                                           QStringLiteral("SAIDAS2"), QStringLiteral("CODPECA"), QStringLiteral("QUANT"),
                                           QString(), QStringLiteral("ALMO"), QStringLiteral("COD"), Transacao);
    }
    // Fills and posts the header of the new exit. COD is not set here because the new record
    // already carries the proposed key, which item() then copies.
    void cabecalho()
    {
        cdsMestre->SetValue(QStringLiteral("TIPOMAT"), QStringLiteral("Medicamento"));
        cdsMestre->SetValue(QStringLiteral("ALMO"), 1);
        cdsMestre->SetValue(QStringLiteral("DATA"), QDate(2026, 3, 2));
        cdsMestre->Post();
    }
    void item(const QString& lote, int quant)
    {
        cdsDetalhe->Append();
        cdsDetalhe->SetValue(QStringLiteral("CODSAI"), cdsMestre->Value(QStringLiteral("COD")));
        // Piece 5, the expiry date below and store 1 of the header match the ESTMED rows made in
        // SetUp, so a test varies only the lot and the quantity.
        cdsDetalhe->SetValue(QStringLiteral("CODPECA"), 5);
        cdsDetalhe->SetValue(QStringLiteral("LOTE"), lote);
        cdsDetalhe->SetValue(QStringLiteral("VALID"), QDate(2030, 12, 31));
        cdsDetalhe->SetValue(QStringLiteral("QUANT"), quant);
        cdsDetalhe->Post();
    }
};

} // namespace

class BaseMovTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Codes 1 and 2 are stored, so a new master is offered 3. CORES has one item and SABORES
        // none, which gives the scroll test a full and an empty detail.
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (1, 'CORES', 1)"));
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (2, 'SABORES', 1)"));
        // SEQ is drawn from the same generator the window uses, so items added later cannot
        // collide with this row.
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, USUARIO_COD) VALUES (GEN_ID(GEN_TAB_NOME, 1), 1, 'AZUL', 1, 1)"));
    }
    void TearDown() override
    {
        // The window and its deferred deletions are finished before the shell beneath it is taken
        // down.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    TfrmTesteMov* abre()
    {
        form = std::make_unique<TfrmTesteMov>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        // The focus is left where it is, so no exit handler of the code edit runs. The signal is
        // emitted by hand because setText does not send it.
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    QStringList itens(int tipo)
    {
        QStringList r;
        // SEQ grows with each item stored, so the names come back in the order they were added.
        for (const auto& l : db.select(QStringLiteral("SELECT NOME FROM TAB_NOME WHERE TAB_TIPO_COD = ? ORDER BY SEQ"), {tipo}))
            r << l[0].toString();
        return r;
    }
    std::unique_ptr<TfrmTesteMov> form;
};

class BaseMovEstoqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Must come before startModules, so that the setting is already there when the modules
        // start; the audit counts in the tests depend on it.
        db.execute(QStringLiteral("UPDATE CONFIG SET LOG_SISTEMA = 'S'"));
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("7");
        db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (5, 'Dipirona 500mg', 'DIPIRONA')"));
        // Two lots of 10 each in store 1. With two, a test can have one line that fits and one
        // that does not in the same exit.
        for (const char* lote : {"L1", "L2"})
            db.execute(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU) VALUES (5, ?, '2030-12-31', 1, 10, 1)"),
                       {QString::fromLatin1(lote)});
    }
    void TearDown() override
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    TfrmTesteSaida* abre()
    {
        form = std::make_unique<TfrmTesteSaida>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    int saldo(const char* lote)
    {
        // A lot without a row would read as 0 as well, so a 0 from here does not prove that the
        // row exists.
        return db.selectValue(QStringLiteral("SELECT QT FROM ESTMED WHERE COD = 5 AND LOTE = ?"), {QString::fromLatin1(lote)}).toInt();
    }
    int conta(const char* sql) { return db.selectValue(QString::fromLatin1(sql)).toInt(); }
    // Counts LOGAR in the separate log database. The main database has a table of the same name,
    // which the tests read through conta.
    int contaLog() { return dmConexao->SQLConnLog.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR")).toInt(); }
    std::unique_ptr<TfrmTesteSaida> form;
};

TEST_F(BaseMovTest, MasterAndItemsAreSavedTogetherAndAKeyTakenMeanwhileMovesBoth)
{
    TfrmTesteMov* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Movimento Base"));
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    digita(f->dbedtNome, QStringLiteral("TAMANHOS"));
    // The master is posted before the items so that they can take its COD, here 3.
    f->cdsMestre->Post();
    f->item(1, QStringLiteral("P"));
    f->item(2, QStringLiteral("G"));
    // Another workstation saves its list under key 3 meanwhile.
    DbConnection outra;
    outra.open(TestDb::params(mainFile));
    // Key 3 was free when the window proposed it and is taken only now, so the conflict shows up
    // during the save and not before.
    outra.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (3, 'OUTRA', 9)"));
    f->btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 3")).toString(), QStringLiteral("OUTRA"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 4")).toString(), QStringLiteral("TAMANHOS"));
    EXPECT_TRUE(itens(3).isEmpty());
    // Both items were appended with TAB_TIPO_COD 3. The save must rewrite them to 4 together with
    // the master, or they would end up in the other workstation's list.
    EXPECT_EQ(itens(4), (QStringList{QStringLiteral("P"), QStringLiteral("G")}));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O registro foi gravado com o código 4")));
    EXPECT_EQ(f->cdsMestre->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("5"));
}

// An item the database refuses leaves the new master unsaved as well: never a
// master without its items. Everything stays on screen to be corrected.
TEST_F(BaseMovTest, RefusedItemSavesNeitherTheMasterNorTheOtherItems)
{
    TfrmTesteMov* f = abre();
    digita(f->dbedtNome, QStringLiteral("TAMANHOS"));
    f->cdsMestre->Post();
    f->item(1, QStringLiteral("P"));
    f->item(1, QStringLiteral("G"));   // same code twice in one list
    EXPECT_THROW(f->btnGravarClick(), EAbort);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros")));
    // The value is valid only if a row was found, so this says that master 3 is absent.
    EXPECT_FALSE(db.selectValue(QStringLiteral("SELECT 1 FROM TAB_TIPO WHERE COD = 3")).isValid());
    EXPECT_TRUE(itens(3).isEmpty());
    // One pending master and two pending items: the refused save has not marked anything as
    // stored, so it can be corrected and tried again.
    EXPECT_EQ(f->cdsMestre->ChangeCount(), 1);
    EXPECT_EQ(f->cdsDetalhe->ChangeCount(), 2);
}

TEST_F(BaseMovTest, ScrollKeepsUnsavedItemsAndRemovingAsksFirst)
{
    TfrmTesteMov* f = abre();
    f->btnFirstClick();
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("CORES"));
    ASSERT_EQ(f->cdsDetalhe->RecordCount(), 1);
    f->btnNextClick();
    EXPECT_EQ(f->cdsDetalhe->RecordCount(), 0);
    // Removing from an empty detail asks nothing.
    f->btnMenosClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    f->item(1, QStringLiteral("DOCE"));
    // The grid keeps the unsaved item across a scroll of the master.
    f->cdsMestre->First();
    // The master is on CORES now, but the one row is DOCE, added under SABORES. Reading the detail
    // again would have lost it.
    EXPECT_EQ(f->cdsDetalhe->RecordCount(), 1);
    EXPECT_EQ(f->cdsDetalhe->Value(QStringLiteral("NOME")).toString(), QStringLiteral("DOCE"));
    // With the pending item gone the detail may follow the master again. The master already stands
    // on the first record, so it goes to the last and back to make a real scroll.
    f->cdsDetalhe->CancelUpdates();
    f->cdsMestre->Last();
    f->cdsMestre->First();
    ASSERT_EQ(f->cdsDetalhe->RecordCount(), 1);
    EXPECT_EQ(f->cdsDetalhe->Value(QStringLiteral("NOME")).toString(), QStringLiteral("AZUL"));
    // No keeps the item; Yes removes it, and the save deletes the row.
    dialogs->answer(mbNo);
    f->btnMenosClick();
    EXPECT_EQ(f->cdsDetalhe->RecordCount(), 1);
    dialogs->answer(mbYes);
    f->btnMenosClick();
    EXPECT_EQ(f->cdsDetalhe->RecordCount(), 0);
    // The removal is so far only a pending change in the window; AZUL stays in the table until the
    // save below.
    EXPECT_EQ(itens(1), QStringList{QStringLiteral("AZUL")});
    f->btnGravarClick();
    EXPECT_TRUE(itens(1).isEmpty());
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(BaseMovTest, DeleteRemovesItemsThenMaster)
{
    TfrmTesteMov* f = abre();
    // CORES is the first record and owns AZUL, so there is a row to delete in both tables.
    f->btnFirstClick();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_TRUE(itens(1).isEmpty());
    EXPECT_FALSE(db.selectValue(QStringLiteral("SELECT 1 FROM TAB_TIPO WHERE COD = 1")).isValid());
    EXPECT_EQ(f->cdsMestre->State(), TDataSetState::dsInsert);
}

TEST_F(BaseMovTest, SavingANewMasterWithEmptyNameStillAdvancesTheGenerator)
{
    db.execute(QStringLiteral("CREATE SEQUENCE GEN_TAB_TIPO"));
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_TAB_TIPO RESTART WITH 10"));
    TfrmTesteMov* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("11"));
    // The base's own save (a descendant would have stopped it with a message).
    EXPECT_THROW(f->TfrmBase_Mov::SalvaPendencias(false), EAbort);
    // The sequence stood at 10 and 11 was only proposed; the failed save has drawn it. Generators
    // are not rolled back with a transaction, so the number is used up although no row 11 exists.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_TIPO, 0) FROM RDB$DATABASE")).toInt(), 11);
    EXPECT_FALSE(db.selectValue(QStringLiteral("SELECT 1 FROM TAB_TIPO WHERE COD = 11")).isValid());
}

TEST_F(BaseMovEstoqueTest, HeaderBalanceItemsAndBothAuditsAreSavedTogetherOrNotAtAll)
{
    TfrmTesteSaida* f = abre();
    // Refused: the second line takes more than L2 holds. Nothing is written,
    // neither audit keeps a row, and the exit stays on screen.
    f->cabecalho();
    f->item(QStringLiteral("L1"), 3);
    // L2 holds 10, so 11 is refused, while the 3 of the line before it would fit.
    f->item(QStringLiteral("L2"), 11);
    EXPECT_THROW(f->btnGravarClick(), EAbort);
    // The whole list is compared, so any further message, such as a general save error, would fail
    // the test.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O item 5, lote L2 não possui saldo suficiente.")});
    // L1 still has 10: the line that could be served was undone along with the refused one.
    EXPECT_EQ(saldo("L1"), 10);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SAIDAS"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SAIDAS2"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOGAR"), 0);
    EXPECT_EQ(contaLog(), 0);
    EXPECT_EQ(f->cdsMestre->ChangeCount(), 1);
    EXPECT_EQ(f->cdsDetalhe->ChangeCount(), 2);

    // Corrected, it is saved with its balance and audited in both databases.
    dialogs->clear();
    // Edit works on the current line, so the test stops here if the L2 line is not found and does
    // not change another one.
    ASSERT_TRUE(f->cdsDetalhe->Locate(QStringLiteral("LOTE"), QStringLiteral("L2")));
    f->cdsDetalhe->Edit();
    f->cdsDetalhe->SetValue(QStringLiteral("QUANT"), 2);
    f->cdsDetalhe->Post();
    // Kept before the save, because afterwards the window stands on a new exit with another code.
    const QVariant cod = f->cdsMestre->Value(QStringLiteral("COD"));
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // 10 less 3 leaves 7 in L1, and 10 less the corrected 2 leaves 8 in L2. The refused attempt
    // has taken nothing, and the lines add up to 5.
    EXPECT_EQ(saldo("L1"), 7);
    EXPECT_EQ(saldo("L2"), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SAIDAS"), 1);
    EXPECT_EQ(conta("SELECT SUM(QUANT) FROM SAIDAS2"), 5);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOGAR WHERE ESTADO = 'I'"), 3);   // header and two lines
    EXPECT_EQ(contaLog(), 2);                                                 // the two lines

    // A saved line changed in place moves the balance by the difference.
    f->cdsMestre->Cancel();   // the new exit the window offers
    ASSERT_TRUE(f->cdsMestre->Locate(QStringLiteral("COD"), cod));
    // Locating the exit has brought its saved lines back into the detail, so the L1 line is found
    // there.
    ASSERT_TRUE(f->cdsDetalhe->Locate(QStringLiteral("LOTE"), QStringLiteral("L1")));
    f->cdsDetalhe->Edit();
    f->cdsDetalhe->SetValue(QStringLiteral("QUANT"), 7);
    f->cdsDetalhe->Post();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The line goes from 3 to 7, so only the 4 more are taken: 7 less 4 is 3. Taking the full 7
    // again would have left 0. The lines now add up to 7 plus 2.
    EXPECT_EQ(saldo("L1"), 3);
    EXPECT_EQ(conta("SELECT SUM(QUANT) FROM SAIDAS2"), 9);
}

TEST_F(BaseMovEstoqueTest, ALockHeldLongerThanTheWaitGivesTheWindowsMessageAndKeepsTheExit)
{
    TfrmTesteSaida* f = abre();
    auto outra = db.startTransaction();
    // The update stays uncommitted, so this transaction keeps the L1 row locked while the window
    // tries to save.
    outra->execute(QStringLiteral("UPDATE ESTMED SET QT = QT - 1 WHERE LOTE = 'L1'"));
    // Set before the save so that it gives up soon; outra is committed only after the click
    // returns, and a wait without end would never finish.
    dmConexao->SQLConexao.setDefaultLockTimeout(1);
    f->cabecalho();
    f->item(QStringLiteral("L1"), 3);
    EXPECT_THROW(f->btnGravarClick(), EAbort);
    outra->commit();
    // Stops the test when there is no message, since the lines below read the first one by index.
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Informação"));
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Não foi possível gravar o registro. \r\nDois usuários tentaram atualizar o "
                                                      "saldo do mesmo item.\r\nTente gravar novamente."));
    // 10 less the 1 taken by the other transaction. The window's 3 are not in it.
    EXPECT_EQ(saldo("L1"), 9);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SAIDAS"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOGAR"), 0);
    EXPECT_EQ(contaLog(), 0);
    EXPECT_EQ(f->cdsDetalhe->ChangeCount(), 1);
    // Once the other workstation is done the same save goes through.
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The retry works on the balance as it is now: 9 less 3 leaves 6, so the other workstation's
    // change is kept.
    EXPECT_EQ(saldo("L1"), 6);
}

#include "BaseMovTest.moc"
