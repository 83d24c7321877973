// Earlier establishment register: the save checks on the activity dates and
// the principal activity, the secondary activities saved with the
// establishment, the delete guards in their order, and the actions refused
// for an establishment whose activities ended.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "Vigil4.h"
#include "Vigil7.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the earlier establishment register through its fields and buttons, and checks the dialogs
// it shows and the rows it leaves in the database. SetUp stores one active establishment, 3, and
// one ended, 4. Each test then opens the window with abre, after adding any rows of its own.
// digita stands for typing into a field, and valor reads a single value back from the database to
// compare with what the window did.
class Estabel2Test : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql : {
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')",
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (2, 'CONFEITARIA')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO, DTINI, DTFIM) "
                 "VALUES (4, 'BAR LTDA', 'BAR', 1, 'N', '2020-01-01', '2025-12-31')",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // The fixture keeps ownership; the returned pointer is borrowed and holds until TearDown or
    // another call of abre replaces the window.
    TfrmEstabel2* abre()
    {
        form = std::make_unique<TfrmEstabel2>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // In Qt setText does not emit textEdited, which is kept for edits by the user. The signal is
    // therefore emitted by hand, so that whatever listens for typing in the window reacts.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    std::unique_ptr<TfrmEstabel2> form;
};

} // namespace

TEST_F(Estabel2Test, ChecksAndSecondaryActivitiesSavedTogether)
{
    TfrmEstabel2* f = abre();
    // The highest stored code is 4, so a new establishment is proposed as 5.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("5"));
    digita(f->dbedtRazao, QStringLiteral("NOVA PADARIA LTDA"));
    // No secondary activity before a principal one.
    f->edtCodAtiSec->setText(QStringLiteral("2"));
    f->btnMaisAtivClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Primeiro é preciso cadastrar uma atividade principal."));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Estabelecimento sem ramo de atividade"));
    digita(f->dbedtAtip, QStringLiteral("1"));
    // Setting text moves no focus, so the exit handler is called directly. After it the name of
    // activity 1 is on display.
    f->dbedtAtipExit();
    EXPECT_EQ(f->edtNomeAtip->text(), QStringLiteral("PADARIA"));
    digita(f->dbedtDtIni, QStringLiteral("10/03/2026"));
    digita(f->dbedtDtFim, QStringLiteral("01/03/2026"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Termino das Atividades não pode ser anterior que Data de Inicio."));
    // Emptying the end date removes the conflict of 01/03 coming before 10/03; otherwise the saves
    // below would stop at the same message.
    digita(f->dbedtDtFim, QString());
    f->edtCodAtiSec->setText(QStringLiteral("2"));
    f->btnMaisAtivClick();
    // Activity 2 went in with the press before, so this second one must be refused. Code 99 is
    // refused for another reason: only 1 and 2 exist in ATIESTAB.
    f->edtCodAtiSec->setText(QStringLiteral("2"));
    f->btnMaisAtivClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atividade já adicionada."));
    f->edtCodAtiSec->setText(QStringLiteral("99"));
    f->btnMaisAtivClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código da atividade inválido."));
    // A failure writing the activity leaves no establishment either.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha de teste'"));
    // The trigger makes the save fail at the secondary activity. Establishment 5 must then be
    // absent as well, which holds only if both writes stand or fall together.
    db.execute(QStringLiteral("CREATE TRIGGER T_ATISEC FOR ATISEC BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->shown.isEmpty());
    EXPECT_FALSE(valor(QStringLiteral("SELECT COD FROM ESTAB WHERE COD = 5")).isValid());
    db.execute(QStringLiteral("DROP TRIGGER T_ATISEC"));
    dialogs->clear();
    // Nothing is typed again after the failed save: the window must still hold the establishment
    // and its activity for a second try.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The join finds a row only if both records were written. 'S' was never entered by the test,
    // so it comes from the save, and 2 is the activity added above.
    EXPECT_EQ(valor(QStringLiteral("SELECT E.ATIVO || ':' || A.CODATI FROM ESTAB E JOIN ATISEC A ON A.CODESTAB = E.COD WHERE E.COD = 5"))
                  .toString(),
              QStringLiteral("S:2"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("6"));
}

TEST_F(Estabel2Test, DeleteGuardsAndActionsOfAnEndedEstablishment)
{
    db.execute(QStringLiteral("INSERT INTO VSALVARA (CODIGO, ESTAB, DATA) VALUES (1, 3, '2026-03-01')"));
    // The only row in ATISEC, which is why the list of establishment 4 shows one record and the
    // whole table must be empty at the end.
    db.execute(QStringLiteral("INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (4, 2)"));
    // Contacts and a vehicle with its licence go with their establishment only.
    db.execute(QStringLiteral("INSERT INTO CONTATO (COD, ESTAB_COD, NOME) VALUES (1, 4, 'JOSE')"));
    db.execute(QStringLiteral("INSERT INTO CONTATO (COD, ESTAB_COD, NOME) VALUES (2, 3, 'MARIA')"));
    db.execute(QStringLiteral("INSERT INTO ESTAB_VEICULO (COD, ESTAB_COD, VEICULO_COD) VALUES (1, 4, 1)"));
    // The licence points to the vehicle row 1, not to an establishment, so deleting establishment
    // 4 has to reach it through ESTAB_VEICULO.
    db.execute(QStringLiteral("INSERT INTO VSALVARA_VEICULO (COD, ESTAB_VEICULO_COD, ANO, NUMERO) VALUES (1, 1, 2026, 1)"));
    TfrmEstabel2* f = abre();
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(f->cdsVisitas->RecordCount(), 0);   // a visit without a type is not listed
    // The visit blocks the delete even though the list on screen is empty, so the guard does not
    // depend on what is listed.
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossível excluir, estabelecimento possui Visita"));
    auto* visita = qobject_cast<TfrmVisita2*>(f->btnIncluirVisitaClick());
    // The cast gives null both when no window was opened and when it is of another type; the
    // assertion stops the test before the pointer is used.
    ASSERT_NE(visita, nullptr);
    EXPECT_EQ(visita->dbedtEstab->text(), QStringLiteral("3"));
    EXPECT_EQ(visita->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    // The answer has to be waiting before close() is called, because closing asks whether to keep
    // the visit.
    dialogs->answer(mbNo);   // the visit begun is not kept
    visita->close();
    QApplication::setActiveWindow(f);
    f->btnNextClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
    EXPECT_EQ(f->cdsAtiSec->RecordCount(), 1);
    // Empties the record of dialogs, so the count of 3 below is one refusal for each of the three
    // actions.
    dialogs->clear();
    EXPECT_EQ(f->btnIncluirVisitaClick(), nullptr);
    EXPECT_EQ(f->btnEmitirAlvaraClick(), nullptr);
    EXPECT_EQ(f->btnIncluirProcessoClick(), nullptr);
    EXPECT_EQ(dialogs->texts().count(QStringLiteral("O estabelecimento está desativado.\nVerifique a data de fim das atividades.")), 3);
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // The two counts are joined as text, not added: "00" says that establishment 4 is gone and
    // that no secondary activity remains.
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM ESTAB WHERE COD = 4) || (SELECT COUNT(*) FROM ATISEC) FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("00"));
    // LIST joins all remaining names, so this one comparison shows that JOSE was deleted with
    // establishment 4 and that MARIA of establishment 3 was kept.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(NOME) FROM CONTATO")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM ESTAB_VEICULO) + (SELECT COUNT(*) FROM VSALVARA_VEICULO) "
                                   "FROM RDB$DATABASE")).toInt(),
              0);
}
