// Referral centre priority order and substitution.
#include "TestDb.h"

#include "UCentralOrdem.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Covers two windows that work on CENTRALAGENDA: one rearranges the waiting queue of a type, the
// other passes a marked appointment from one patient to a waiting one and logs it in CENTRALSUBST.
// SetUp seeds only patients 1 to 3, type 3 and employee 9; each test inserts its own requests
// before opening its window with abre. Typed codes take effect when the focus moves on, so the
// order of digita and setFocus calls matters. Results are read back from the tables as joined
// text, which lets one comparison cover several rows or columns.
class CentralOrdemTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // Fixed, so that no result depends on the day the tests run.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (int p = 1; p <= 3; ++p)
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (?, ?)"),
                       {p, QStringLiteral("PAC %1").arg(p)});
        db.execute(QStringLiteral("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (9, 'CLARA')"));
    }
    void TearDown() override
    {
        // The window goes first, while the database it works on is still there.
        form.reset();
        ShellTest::TearDown();
    }
    // T has to be a TfrmCustomBase with a default constructor, because form owns it through the
    // base pointer. The caller gets the concrete type back to reach its widgets, and must not
    // delete it.
    template <class T>
    T* abre()
    {
        auto* f = new T;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Needed for setFocus to deliver real focus events; an inactive window would only remember
        // the wish.
        QApplication::setActiveWindow(f);
        return f;
    }
    // Leaves the previous field, fills this one and sends the signal that setText omits. The new
    // code is looked up only once the focus goes elsewhere.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // Gives the order of each request as COD:ORDEM pairs sorted by COD, such as "1:2 2:1".
    // COALESCE keeps a request without an order in the text, since a NULL would wipe out its pair
    // and LIST skips NULLs.
    QString ordens() { return db.selectValue(QStringLiteral("SELECT LIST(COD || ':' || COALESCE(ORDEM, 0), ' ') FROM (SELECT COD, ORDEM FROM CENTRALAGENDA ORDER BY COD)")).toString(); }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralOrdemTest, TheQueueOfATypeIsRenumberedAsArranged)
{
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM, DATA) VALUES (1, 1, 3, 1, 5, '2024-01-01')"));
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM, DATA) VALUES (2, 2, 3, 1, 9, '2024-01-02')"));
    // Requests 3, with order 0, and 4, already marked, belong to the same type but stay out of the
    // queue. That is why the grid below has two rows and not four.
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM, DATA) VALUES (3, 3, 3, 1, 0, '2024-01-03')"));
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM, DATA) VALUES (4, 3, 3, 2, 2, '2024-01-03')"));
    auto* f = abre<TfrmCentralOrdem>();
    ASSERT_EQ(f->sgOrdem->rowCount(), 2);
    EXPECT_EQ(f->sgOrdem->item(0, 2)->text(), QStringLiteral("PAC 1"));
    f->spbtnSobe->click();   // the first row cannot go up
    EXPECT_EQ(f->sgOrdem->item(0, 0)->text(), QStringLiteral("1"));
    // Swaps the two rows, and the selection travels with request 1: the next press finds it in
    // last place and changes nothing.
    f->spbtnDesce->click();
    EXPECT_EQ(f->sgOrdem->item(0, 0)->text(), QStringLiteral("2"));
    f->spbtnDesce->click();   // nor the last one down
    EXPECT_EQ(f->sgOrdem->item(1, 0)->text(), QStringLiteral("1"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Gravação Efetuada"));
    // The new orders are the row positions, so 5 and 9 become 2 and 1 without gaps. Requests 3 and
    // 4, not listed, keep 0 and 2.
    EXPECT_EQ(ordens(), QStringLiteral("1:2 2:1 3:0 4:2"));
}

TEST_F(CentralOrdemTest, SubstitutionHandsTheAppointmentOverAndASecondSaveOnlyChangesTheJustification)
{
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM, DATACONSULTA, HORACONSULTA, LOCAL, SALA, DATAMARCACAO) "
                              "VALUES (1, 1, 3, 2, 1, '2024-03-01', '08:30', 7, 'S1', NULL)"));
    // Only this request has a DATAMARCACAO. It lets the test tell whether the handover keeps that
    // date or copies the empty one of request 1.
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM, DATAMARCACAO) VALUES (2, 2, 3, 1, 2, '2024-02-10')"));
    auto* f = abre<TfrmCentralSubstituicao>();
    f->edtCodConsulta->setText(QStringLiteral("1"));
    f->btnConsulta->click();
    EXPECT_EQ(f->edtPaciente->text(), QStringLiteral("PAC 1"));
    EXPECT_EQ(f->edtHora->text(), QStringLiteral("08:30"));
    // A patient without a waiting request of the type cannot receive it.
    digita(f->edtCodPac, QStringLiteral("3"));
    // Leaving the patient field runs the lookup. Patient 3 exists but has no request, so the name
    // stays empty and the save counts as having no patient.
    f->EditServidor->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Primeiro selecione a consulta e o paciente"));
    digita(f->edtCodPac, QStringLiteral("2"));
    // No FUNCIONARIOS row has code 55; the save refuses it after the patient has been accepted.
    digita(f->EditServidor, QStringLiteral("55"));
    f->mmJustif->setFocus(Qt::TabFocusReason);
    f->mmJustif->setPlainText(QStringLiteral("desistiu"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Servidor responsável não encontrado"));
    // Neither refused save touched the requests: 1 is still marked and 2 still waiting.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(STATUS) FROM CENTRALAGENDA")).toString(), QStringLiteral("2,1"));
    digita(f->EditServidor, QStringLiteral("9"));
    f->mmJustif->setFocus(Qt::TabFocusReason);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Substituição Efetuada"));
    // Request 2 takes over place, room and time from request 1 and becomes marked, but keeps its
    // own DATAMARCACAO. The long time value is how the database writes a TIME as text.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT STATUS || '-' || LOCAL || '-' || SALA || '-' || HORACONSULTA || '-' || DATAMARCACAO FROM CENTRALAGENDA WHERE COD = 2")).toString(),
              QStringLiteral("2-7-S1-08:30:00.0000-2024-02-10"));
    // The request that gave up its appointment ends with STATUS 3, neither waiting (1) nor marked
    // (2).
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT STATUS FROM CENTRALAGENDA WHERE COD = 1")).toInt(), 3);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODDESIST || '>' || CODINCLUSAO || ':' || FUNCRESP || ':' || JUSTIF FROM CENTRALSUBST")).toString(),
              QStringLiteral("1>2:9:desistiu"));

    // Shown again, a save only changes the justification.
    f->edtCodConsulta->setText(QStringLiteral("1"));
    f->btnConsulta->click();
    EXPECT_EQ(f->edtNomePac->text(), QStringLiteral("PAC 2"));
    f->mmJustif->setPlainText(QStringLiteral("mudou de cidade"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Substituição já efetuada"));
    // The count of 1 proves that the log row was updated and not added again; with a single row,
    // MAX simply returns its text.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) || ':' || MAX(JUSTIF) FROM CENTRALSUBST")).toString(), QStringLiteral("1:mudou de cidade"));
}

TEST_F(CentralOrdemTest, AFailureInTheLastWriteLeavesBothRequests)
{
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM, LOCAL) VALUES (1, 1, 3, 2, 1, 7)"));
    db.execute(QStringLiteral("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM) VALUES (2, 2, 3, 1, 2)"));
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE 'falha injetada'"));
    // Fails the insert of the log row only, so the updates of both requests can succeed first and
    // then have to be undone.
    db.execute(QStringLiteral("CREATE TRIGGER TR_TESTE FOR CENTRALSUBST BEFORE INSERT AS BEGIN EXCEPTION EX_TESTE; END"));
    auto* f = abre<TfrmCentralSubstituicao>();
    f->edtCodConsulta->setText(QStringLiteral("1"));
    f->btnConsulta->click();
    digita(f->edtCodPac, QStringLiteral("2"));
    digita(f->EditServidor, QStringLiteral("9"));
    f->mmJustif->setFocus(Qt::TabFocusReason);
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha injetada")));
    // Request 2 never had a place, hence the 0. A surviving handover would show 3 for the first
    // request or 2/7 for the second.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(STATUS || '/' || COALESCE(LOCAL, 0)) FROM CENTRALAGENDA")).toString(), QStringLiteral("2/7,1/0"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CENTRALSUBST")).toInt(), 0);
}
