#include "TestDb.h"

#include "Abort.h"
#include "DataBinding.h"
#include "UBase_Mov.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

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
        CampoLigacaoDetalhe = QStringLiteral("TAB_TIPO_COD");
        DataBinding::bindEdit(dbedtCodigo, cdsMestre, QStringLiteral("COD"));
        DataBinding::bindEdit(dbedtNome, cdsMestre, QStringLiteral("NOME"));
        cdsDetalhe->CommandText = QStringLiteral("Select seq, cod, nome, tab_tipo_cod, usuario_cod from tab_nome "
                                                 "where tab_tipo_cod = :tipo order by seq");
        cdsDetalhe->BeforeOpen = [this](TClientDataSet& ds) {
            ds.SetParam(QStringLiteral("tipo"), cdsMestre->Active() ? cdsMestre->Value(QStringLiteral("COD")) : QVariant());
        };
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
        DataSet.CommandText = QStringLiteral("Select cod, nome, descr, tipo, usuario_cod from tab_tipo order by cod");
    }
    bool SalvaPendencias(bool Pergunta) override
    {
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
        cdsDetalhe->SetValue(QStringLiteral("TAB_TIPO_COD"), cdsMestre->Value(QStringLiteral("COD")));
        cdsDetalhe->SetValue(QStringLiteral("USUARIO_COD"), 1);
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
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (1, 'CORES', 1)"));
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (2, 'SABORES', 1)"));
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, USUARIO_COD) VALUES (GEN_ID(GEN_TAB_NOME, 1), 1, 'AZUL', 1, 1)"));
    }
    void TearDown() override
    {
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
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    QStringList itens(int tipo)
    {
        QStringList r;
        for (const auto& l : db.select(QStringLiteral("SELECT NOME FROM TAB_NOME WHERE TAB_TIPO_COD = ? ORDER BY SEQ"), {tipo}))
            r << l[0].toString();
        return r;
    }
    std::unique_ptr<TfrmTesteMov> form;
};

TEST_F(BaseMovTest, MasterAndItemsAreSavedTogetherAndAKeyTakenMeanwhileMovesBoth)
{
    TfrmTesteMov* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Movimento Base"));
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    digita(f->dbedtNome, QStringLiteral("TAMANHOS"));
    f->cdsMestre->Post();
    f->item(1, QStringLiteral("P"));
    f->item(2, QStringLiteral("G"));
    // Another workstation saves its list under key 3 meanwhile.
    DbConnection outra;
    outra.open(TestDb::params(mainFile));
    outra.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, USUARIO_COD) VALUES (3, 'OUTRA', 9)"));
    f->btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 3")).toString(), QStringLiteral("OUTRA"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 4")).toString(), QStringLiteral("TAMANHOS"));
    EXPECT_TRUE(itens(3).isEmpty());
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
    EXPECT_FALSE(db.selectValue(QStringLiteral("SELECT 1 FROM TAB_TIPO WHERE COD = 3")).isValid());
    EXPECT_TRUE(itens(3).isEmpty());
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
    EXPECT_EQ(f->cdsDetalhe->RecordCount(), 1);
    EXPECT_EQ(f->cdsDetalhe->Value(QStringLiteral("NOME")).toString(), QStringLiteral("DOCE"));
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
    EXPECT_EQ(itens(1), QStringList{QStringLiteral("AZUL")});
    f->btnGravarClick();
    EXPECT_TRUE(itens(1).isEmpty());
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(BaseMovTest, DeleteRemovesItemsThenMaster)
{
    TfrmTesteMov* f = abre();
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
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_TIPO, 0) FROM RDB$DATABASE")).toInt(), 11);
    EXPECT_FALSE(db.selectValue(QStringLiteral("SELECT 1 FROM TAB_TIPO WHERE COD = 11")).isValid());
}

#include "BaseMovTest.moc"
