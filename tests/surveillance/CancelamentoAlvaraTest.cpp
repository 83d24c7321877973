// Licence cancellation: one per establishment, the licence lists marking a
// cancelled licence, deleting the cancellation, a cancellation without a
// licence, navigation dropping an unsaved one and the read-only user.
#include "TestDb.h"

#include "UCancelamentoAlvara.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEmissaoAlvara.h"
#include "UEstabelecimento.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The window is a member rather than a local of each test, so TearDown can destroy it at a fixed
// moment, even when an ASSERT ends a test early.
class CancelamentoAlvaraTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Licences 1 and 2 share establishment 3, which the one-per-establishment rule needs.
        // Licence 3 belongs to establishment 6, whose trade name is a single space.
        for (const char* sql : {
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (6, 'BANCA LTDA', ' ', 1, 'S')",
                 "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, ANO, NUMERO, DTHEM) VALUES (1, 1, 3, 2026, 1, '2026-01-02 10:00')",
                 "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, ANO, NUMERO, DTHEM) VALUES (2, 2, 3, 2026, 2, '2026-02-02 10:00')",
                 "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, ANO, NUMERO, DTHEM) VALUES (3, 3, 6, 2026, 3, '2026-03-02 10:00')",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The hook is static and would outlive the test, while the lambda put in it refers to a
        // local variable. The window then goes before the base class takes down what it set up.
        TfrmPesq_Generica::AoExibir = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    // The pointer is borrowed from the form member; another call destroys the window it points to.
    TfrmCancelamentoAlvara* abre()
    {
        form = std::make_unique<TfrmCancelamentoAlvara>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // LIST joins the licence codes with commas, so one comparison checks both number and content:
    // "1" is a single row for licence 1, and an empty table gives an empty string.
    QString cancelados() { return db.selectValue(QStringLiteral("SELECT LIST(CODALVARA) FROM VSCANCELAALVARA")).toString(); }
    std::unique_ptr<TfrmCancelamentoAlvara> form;
};

} // namespace

// The steps share one window and one table, in order: refused, saved, refused again, dropped,
// shown in the lists, deleted. The list checks need the row saved earlier.
TEST_F(CancelamentoAlvaraTest, OneCancellationPerEstablishmentShownInTheLicenceLists)
{
    TfrmCancelamentoAlvara* f = abre();
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("1"));
    // Without a licence: refused, and the licence search opens.
    bool abriu = false;
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica&) { abriu = true; };
    f->dbedtData->setText(QStringLiteral("05/03/2026"));
    // setText() does not emit textEdited, which Qt keeps for edits by the user. It is emitted by
    // hand so that the date counts as typed.
    Q_EMIT f->dbedtData->textEdited(f->dbedtData->text());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Alvará não preenchido."));
    EXPECT_TRUE(abriu);
    TfrmPesq_Generica::AoExibir = nullptr;
    dialogs->clear();
    // Stands in for a choice made in the search window. The date typed before the refusal is not
    // entered again, so this save also shows that it was kept.
    f->EscolheAlvara(1);
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Registro inserido com sucesso"));
    EXPECT_EQ(cancelados(), QStringLiteral("1"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USUARIO_ID FROM VSCANCELAALVARA")).toInt(), 1);
    // Another licence of the same establishment: refused.
    dialogs->clear();
    // Licence 2 has no cancellation of its own; it is refused because licence 1 of the same
    // establishment 3 has one.
    f->EscolheAlvara(2);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este estabelecimento já tem um cancelamento cadastrado."));
    EXPECT_EQ(cancelados(), QStringLiteral("1"));
    // The trade name, or the company name when it is blank.
    f->btnCancelar->click();
    f->EscolheAlvara(3);
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("BANCA LTDA"));
    // Moving drops the unsaved one without a word.
    dialogs->clear();
    // The choice of licence 3 is still unsaved here. The table stays at "1" and the screen goes
    // back to the stored record.
    f->btnFirst->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(cancelados(), QStringLiteral("1"));
    EXPECT_EQ(f->edtNumero->text(), QStringLiteral("1"));
    // Both licence lists mark the cancelled licence.
    {
        // The window is created after the save, so its list is read with the cancellation in
        // place. Cancel() precedes Locate() so that no record under edit is in the way of the
        // move.
        TfrmEmissaoAlvara a;
        a.FormStyle = TfrmCustomBase::fsNormal;
        a.show();
        a.cdsAlvara->Cancel();
        ASSERT_TRUE(a.cdsAlvara->Locate(QStringLiteral("CODIGO"), 1));
        EXPECT_EQ(a.edtStatus->text(), QStringLiteral("CANCELADO"));
        ASSERT_TRUE(a.cdsAlvara->Locate(QStringLiteral("CODIGO"), 2));
        // Licence 2 stays unmarked although its establishment has a cancellation: the mark follows
        // the licence, not the establishment.
        EXPECT_TRUE(a.edtStatus->text().trimmed().isEmpty());
    }
    // Each call opens a new window, so the status comes from the database as it is then, before
    // and after the deletion. CarregaDetalhes() must run before cdsAlvaras is read. Locate() is
    // checked with EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    auto statusNoCadastro = [this] {
        TfrmEstabelecimento e;
        e.FormStyle = TfrmCustomBase::fsNormal;
        e.show();
        e.cdsEstab->Cancel();
        EXPECT_TRUE(e.cdsEstab->Locate(QStringLiteral("COD"), 3));
        e.CarregaDetalhes();
        const int s = e.cdsAlvaras->FieldByName(QStringLiteral("STATUS"))->Index();
        return e.cdsAlvaras->RowValue(0, s).toString().trimmed();
    };
    EXPECT_EQ(statusNoCadastro(), QStringLiteral("CANCELADO"));
    // Deleted: the licence is valid again.
    f->btnFirst->click();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(cancelados(), QString());
    EXPECT_EQ(statusNoCadastro(), QString());
}

// A cancellation the database refuses: the system's message with the
// exception's own words, no trigger or engine wording; nothing is stored.
TEST_F(CancelamentoAlvaraTest, ARefusedSaveShowsTheSystemsMessage)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'cancelamento recusado'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR VSCANCELAALVARA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    TfrmCancelamentoAlvara* f = abre();
    // Date and licence are both filled in so that the form's own checks pass and the insert
    // reaches the trigger.
    f->dbedtData->setText(QStringLiteral("05/03/2026"));
    Q_EMIT f->dbedtData->textEdited(f->dbedtData->text());
    f->EscolheAlvara(1);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\rcancelamento recusado")))
        << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // Every dialog is searched, not just the last, so the trigger's name cannot slip through in an
    // earlier one.
    for (const TDialogRequest& r : dialogs->shown) EXPECT_FALSE(r.text.contains(QLatin1String("TG_TESTE"))) << r.text.toStdString();
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("Registro inserido com sucesso")));
    EXPECT_EQ(cancelados(), QString());
}

TEST_F(CancelamentoAlvaraTest, AReadOnlyUserCannotSaveOrDelete)
{
    // With a stored cancellation the window can show licence 1 at opening, which gives the user
    // something to read.
    db.execute(QStringLiteral("INSERT INTO VSCANCELAALVARA (CODIGO, CODALVARA) VALUES (1, 1)"));
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'CancelamentodeAlvara1', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("CancelamentodeAlvara1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmCancelamentoAlvara")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    TfrmCancelamentoAlvara* f = abre();
    EXPECT_EQ(f->edtNumero->text(), QStringLiteral("1"));
    for (QPushButton* b : {f->btnGravar, f->btnCancelar, f->btnExcluir}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // These calls go past the disabled buttons. The result "1" shows that licence 3 was neither
    // added nor put in the place of licence 1.
    f->EscolheAlvara(3);
    f->SalvaPendencias(false);
    EXPECT_EQ(cancelados(), QStringLiteral("1"));
}
