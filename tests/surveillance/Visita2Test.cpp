// Earlier visit register: the fee booked once whatever the number of saves,
// charges at the catalogue value, paid charges kept, an establishment whose
// activities ended refused; visit types and evolution entries; two
// workstations saving new visits at once (server on loopback).
#include "EstacaoServidor.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "Vigil6.h"
#include "Vigil7.h"
#include "Vigil8.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Two fixtures drive the real form objects by typing into their fields, calling exit handlers and
// clicking buttons, then compare dialog texts and query results with exact strings. These rows are
// the shared seed: establishment 3 is active, 4 has ended, and irregularities 1 and 2 cost 100 and
// 50. One fixture loads them through its local database, the other through a second connection
// that plays the other workstation. Forms must be open before a test types into them, and they are
// destroyed before the base fixture shuts down.
const char* const kDados[] = {
    "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 'S')",
    "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO, DTFIM) VALUES (4, 'BAR LTDA', 'BAR FECHADO', 'N', '2025-12-31')",
    "INSERT INTO TPVISITA (CODIGO, DESCRICAO) VALUES (1, 'ROTINA')",
    "INSERT INTO VSIRREG (COD, NOME, VALOR) VALUES (1, 'SEM ALVARA', 100)",
    "INSERT INTO VSIRREG (COD, NOME, VALOR) VALUES (2, 'LIXO EXPOSTO', 50)",
};

// QLineEdit::setText emits textChanged but not textEdited, so the signal is raised by hand to
// reach handlers that react to user typing.
void digita(QLineEdit* e, const QString& t)
{
    e->setText(t);
    Q_EMIT e->textEdited(t);
}

// Fills a visit for establishment 3, type 1, and adds irregularity 1, but leaves saving to the
// caller. The exit handlers are called directly, after their field is filled, so the steps do not
// depend on real focus changes. The fee is text with a decimal comma, such as "12,50", or empty
// for no fee.
void preencheVisita(TfrmVisita2* f, const char* taxa)
{
    digita(f->dbedtEstab, QStringLiteral("3"));
    f->dbedtEstabExit();
    digita(f->dbedtTipo, QStringLiteral("1"));
    f->dbedtTipoExit();
    digita(f->dbedtTxMulta, QLatin1String(taxa));
    f->edtCodIrreg->setText(QStringLiteral("1"));
    f->edtCodIrregExit();
    f->btnMaisItemClick();
}

class Visita2Test : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // ADD_FAILURE is non-fatal: a dialog reported here marks the test as failed, yet the test
        // runs on and later checks still report.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql : kDados) db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The forms go before the base teardown; left to the member destructors they would outlive
        // what ShellTest::TearDown takes down.
        visita.reset();
        tipo.reset();
        evol.reset();
        ShellTest::TearDown();
    }
    template <class T>
    T* mostra(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f.get();
    }
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    std::unique_ptr<TfrmVisita2> visita;
    std::unique_ptr<TfrmTipoVisita> tipo;
    std::unique_ptr<TfrmProcEvolutivo> evol;
};

} // namespace

TEST_F(Visita2Test, FeeBookedOnceAndChargesAtTheCatalogueValue)
{
    TfrmVisita2* f = mostra(visita);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    digita(f->dbedtEstab, QStringLiteral("4"));
    f->dbedtEstabExit();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Estabelecimento desativado. Verifique a Data de Fim das Atividades. [BAR FECHADO]"));
    EXPECT_TRUE(f->dbedtEstab->text().isEmpty());
    preencheVisita(f, "12,50");
    // The same irregularity a second time must be refused without changing the total: 100 for the
    // item plus 12.50 for the fee stays 112,50, not 212,50.
    f->edtCodIrreg->setText(QStringLiteral("1"));
    f->edtCodIrregExit();
    f->btnMaisItemClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Irregularidade já inserida"));
    EXPECT_EQ(f->edtTotal->text(), QStringLiteral("112,50"));
    // Drops the two refusals above, so the empty check after the save covers the save alone.
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR || ':' || EXC FROM VSCOBR WHERE VSALVARA = 1")).toString(), QStringLiteral("100.00:0"));
    // LIST joins all rows, so a fee booked twice would show up as "12.50:3,12.50:3" and fail.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(VALOR || ':' || ESTAB) FROM COBVIGIL")).toString(), QStringLiteral("12.50:3"));
    // Saved again (and again): still one entry.
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    for (int i = 0; i < 2; ++i) {
        // Each round writes a different text, RETORNO 0 then RETORNO 1, so both saves have a real
        // change to store.
        f->cdsVisita->Edit();
        f->cdsVisita->SetValue(QStringLiteral("OBS"), QStringLiteral("RETORNO %1").arg(i));
        f->btnGravar->click();
        f->btnFirstClick();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || ':' || MAX(VALOR) FROM COBVIGIL")).toString(), QStringLiteral("1:12.50"));
    // Without a fee: none.
    f->cdsVisita->Edit();
    f->cdsVisita->SetValue(QStringLiteral("TXMULTA"), 0);
    f->btnGravar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM COBVIGIL")).toInt(), 0);

    // A paid charge is kept and blocks the visit's deletion.
    db.execute(QStringLiteral("UPDATE VSCOBR SET DTPGTO = CURRENT_DATE, VLRPAGO = 100"));
    // The payment was written straight to the table, so the form goes back to the record to load
    // it before the refusals are tried.
    f->btnFirstClick();
    ASSERT_EQ(f->cdsCobranca->RecordCount(), 1);
    dialogs->clear();
    f->btnMenosItemClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Irregularidade já paga, impossivel excluir"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
    // Unpaid: removing the stored charge deletes it at the save; the visit goes with its charges.
    db.execute(QStringLiteral("UPDATE VSCOBR SET DTPGTO = NULL"));
    f->btnLastClick();
    f->btnFirstClick();
    f->btnMenosItemClick();
    f->btnGravar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VSCOBR")).toInt(), 0);
    // Irregularity 2 is put in by SQL so that the visit has an unpaid charge again when it is
    // deleted.
    db.execute(QStringLiteral("INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR, EXC) VALUES (1, 2, 50, 0)"));
    f->btnFirstClick();
    // The answer is queued before the click, because the deletion asks for confirmation while the
    // click is still being handled.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // The two counts are joined as text, so "00" means no visit and no charge remain. RDB$DATABASE
    // is Firebird's one-row system table, used to select plain expressions.
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM VSALVARA) || (SELECT COUNT(*) FROM VSCOBR) FROM RDB$DATABASE")).toString(),
              QStringLiteral("00"));
}

TEST_F(Visita2Test, VisitTypesAndEvolutionEntries)
{
    // This visit uses type 1, which is what makes the deletion of that type fail further down.
    // Type 1 is seeded, so the new record opens with code 2.
    db.execute(QStringLiteral("INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA) VALUES (9, 3, 1, '2026-03-01')"));
    TfrmTipoVisita* t = mostra(tipo);
    EXPECT_EQ(t->dbedtCodigo->text(), QStringLiteral("2"));
    t->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite uma descrição"));
    digita(t->dbedtNome, QStringLiteral("DENUNCIA"));
    t->btnGravar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM TPVISITA WHERE CODIGO = 2")).toString(), QStringLiteral("DENUNCIA"));
    t->btnFirstClick();
    ASSERT_EQ(t->dbedtCodigo->text(), QStringLiteral("1"));
    t->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, este tipo consta em cadastro de visitas"));

    TfrmProcEvolutivo* e = mostra(evol);
    EXPECT_EQ(e->dbedtData->text(), dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    digita(e->dbedtEstab, QStringLiteral("4"));
    e->dbedtEstabExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este estabelecimento está desativado.\nVerifique a Data de Fim das Atividades."));
    EXPECT_TRUE(e->dbedtEstab->text().isEmpty());
    digita(e->dbedtNome, QStringLiteral("NOTIFICADO"));
    e->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Estabelecimento inválido"));
    // The exit handler is not called this time, so the save itself has to accept the typed code 3.
    digita(e->dbedtEstab, QStringLiteral("3"));
    dialogs->clear();
    e->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CODESTAB || ':' || DESCRICAO FROM EVALVARA")).toString(), QStringLiteral("3:NOTIFICADO"));
}

namespace {

class Visita2ServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the code below would go on to use a server that may not have started.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        outra.open(servidor->params(principal));
        for (const char* sql : kDados) outra.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        form.reset();
        // The second connection is closed while the server fixture is still up, after the form and
        // before the base teardown.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;
    std::unique_ptr<TfrmVisita2> form;
};

} // namespace

TEST_F(Visita2ServidorTest, EachChargeStaysOnItsOwnVisit)
{
    form = std::make_unique<TfrmVisita2>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    // The form has already offered number 1 before the other workstation takes it, which sets up
    // the collision.
    ASSERT_EQ(form->dbedtCodigo->text(), QStringLiteral("1"));
    preencheVisita(form.get(), "");
    // The other workstation saved visit 1 with its own charge first.
    outra.execute(QStringLiteral("INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA) VALUES (1, 3, 1, CURRENT_DATE)"));
    outra.execute(QStringLiteral("INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR, EXC) VALUES (1, 2, 50, 0)"));
    // Number 1 is now taken, so the save must move the visit to 2, tell the user, and carry its
    // charge along to the new number.
    form->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este registro foi gravado com o código número 2"));
    // The expected text reads visit:irregularity. The other station's charge 2 stays on visit 1
    // and the form's charge 1 lands on visit 2; a charge saved under the old number would give
    // "1:1". The inner ORDER BY keeps the joined list in a fixed order.
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT LIST(VSALVARA || ':' || VSIRREG) FROM (SELECT * FROM VSCOBR ORDER BY 1)")).toString(),
              QStringLiteral("1:2,2:1"));
}
