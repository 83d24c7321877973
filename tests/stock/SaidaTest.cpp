// Exits of medicines and materials to a requesting body: the save through the
// exit procedures, the header and item checks, the retroactive refusal, the
// insufficient balance at save, the deletion and the receipts.
#include "SaidaFixture.h"

#include "ComprovanteImpressoraGravada.h"
#include "FakeReportGenerator.h"
#include "NoDia.h"
#include "ReportDocument.h"
#include "UFuncaoLocal.h"
#include "USaidaMateriais.h"
#include "USaidaMedicamentos.h"
#include "uQrSaidas.h"

#include <QPlainTextEdit>

using namespace Saidas;

namespace {

// Drives the medicine and material exit windows through their fields and button handlers, then
// compares the dialogs, the datasets on screen and the database rows. The base fixture seeds the
// pharmacy; a test adds its batches, opens a window with abreMed or abreMat, and usually goes
// through cabecalho, item and btnGravarClick in that order. The windows are owned by med and mat,
// so a test can have one of each open, or reset one and open it again. A saved exit is followed at
// once by a new one on screen, so a test that returns to the saved exit first cancels the new one
// and then locates the old by COD.
class SaidaTest : public SaidaTestBase {
protected:
    // Destroys both windows. Resetting an empty pointer does nothing, so this also suits tests
    // that opened one window or have already reset med.
    void fecha() override
    {
        med.reset();
        mat.reset();
    }
    TfrmSaidaMedicamentos* abreMed() { return mostra(med); }
    TfrmSaidaMateriais* abreMat() { return mostra(mat); }

    // Runs the enter handler and then writes the field directly. The exit handler of the date is
    // not called, so a past date set this way is first judged by the save.
    static void data(TfrmSaidaEstoque* f, const QDate& d)
    {
        f->dbedtDataEnter();
        f->cdsSaida->SetValue(QStringLiteral("DATA"), d);
    }
    // Another exit, dated d, of one unit of the batch (a later movement).
    void saidaDireta(qint64 cod, const QDate& d, int item, const QString& lote, const QString& tipo = QStringLiteral("Medicamento"))
    {
        db.execute(QStringLiteral("INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (?, ?, 1, ?)"), {cod, d, tipo});
        db.execute(QStringLiteral("INSERT INTO SAIDAS2 (CODSAI, CODPECA, LOTE, VALID, QUANT) VALUES (?, ?, ?, ?, 1)"),
                   {cod, item, lote, Validade});
    }
    // A table name cannot be bound as a parameter, so it is joined to the SQL text. Pass fixed
    // table names.
    int conta(const QString& tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

    std::unique_ptr<TfrmSaidaMedicamentos> med;
    std::unique_ptr<TfrmSaidaMateriais> mat;
};

} // namespace

TEST_F(SaidaTest, NewExitMovesTheBalanceOnceAndAChangedNoteMovesNothing)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 10);
    TfrmSaidaMedicamentos* f = abreMed();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Saida de Medicamentos"));
    EXPECT_EQ(f->edtNomeAlmox->text(), QStringLiteral("Central"));
    // Only the active kinds of exit are offered.
    ASSERT_EQ(f->cmbTipoSaida->count(), 1);
    cabecalho(f);
    EXPECT_EQ(f->edtNomeOrgao->text(), QStringLiteral("SECRETARIA DE EDUCACAO"));
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("4"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("DIPIRONA"));
    f->btnGravarClick();
    // 10 - 4 = 6. A balance moved twice would show 2.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 6) << shown().toStdString();
    const auto s = db.select(QStringLiteral("SELECT COD, ALMO, ORGAO, TIPOMAT, COD_TIPO_SAIDA_ESTOQUE, USU FROM SAIDAS"));
    ASSERT_EQ(s.size(), 1);
    const qint64 cod = s[0][0].toLongLong();
    EXPECT_EQ(s[0][1].toInt(), 1);
    EXPECT_EQ(s[0][2].toInt(), 40);
    EXPECT_EQ(s[0][3].toString(), QStringLiteral("Medicamento"));
    // The stored value is the COD of the kind, 1, and not its index in the combo box, 0.
    EXPECT_EQ(s[0][4].toInt(), 1);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments. Comparing the whole result also proves that there is one item row and no more.
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODSAI, CODPECA, LOTE, QUANT, USUARIO_COD FROM SAIDAS2")),
              (QVector<QVariantList>{{cod, 5, QStringLiteral("L1"), 4, 1}}));
    // The save button started the next exit.
    EXPECT_EQ(f->cdsSaida->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);

    // The saved exit: only notes and kind can change, and saving them moves no stock.
    f->btnCancelarClick();
    f->cdsSaida->Cancel();
    ASSERT_TRUE(f->cdsSaida->Locate(QStringLiteral("COD"), cod));
    EXPECT_FALSE(f->btnMais->isEnabled());
    EXPECT_FALSE(f->dbedtCodOrgao->isEnabled());
    EXPECT_TRUE(f->dbmemObsv->isEnabled());
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // Locate leaves the dataset browsing, so it has to be put in edit state before a value is set.
    f->cdsSaida->Edit();
    f->cdsSaida->SetValue(QStringLiteral("OBSV"), QStringLiteral("entregue na escola"));
    f->btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT OBSV FROM SAIDAS")).toString(), QStringLiteral("entregue na escola"))
        << shown().toStdString();
    // Saving the header again must not run the items a second time, which would bring the balance
    // down to 2.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 6);
    EXPECT_EQ(conta(QStringLiteral("SAIDAS2")), 1);
}

TEST_F(SaidaTest, AnExitBegunBeforeMidnightOnAMonthsLastDayIsSavedAfterIt)
{
    // Logged in on 31 January (the session's day), the exit begun at 23:59.
    if (!NoDia(QDateTime(QDate(2027, 1, 31), QTime(23, 59, 54)))) return;
    // The session's day stays on 31 January while the clock moves on to 1 February. From then on
    // the session's month and the current month differ, which is the case under test.
    dmGeral->DataSessao = QDate(2027, 1, 31);
    dmConexao->BloqueiaCompetenciaFarmacia = true;   // Bloq_Alt_Farm_Compet 'S', the seeded default
    lote(db, 5, QStringLiteral("L1"), Validade, 10);
    TfrmSaidaMedicamentos* f = abreMed();
    EXPECT_EQ(f->dbedtData->text(), QStringLiteral("31/01/2027"));
    cabecalho(f);
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("4"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
    ASSERT_TRUE(EsperaDia(QDate(2027, 2, 1)));
    // The database server has to have reached the new day as well, or a save that relies on its
    // CURRENT_DATE would not be tested across the change of month.
    ASSERT_EQ(db.selectValue(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate(), QDate(2027, 2, 1));
    // Leaving the date, the proposed day or the new one, is not refused.
    for (const char* d : {"31/01/2027", "01/02/2027"}) {
        dialogs->clear();
        f->dbedtDataEnter();
        f->dbedtData->setText(QLatin1String(d));
        f->dbedtDataExit();
        EXPECT_TRUE(dialogs->shown.isEmpty()) << d << ": " << shown().toStdString();
        EXPECT_EQ(f->cdsSaida->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    }
    // The loop ended on 01/02/2027, so the proposed day is typed back before the save, which has
    // to store 31/01/2027.
    f->dbedtDataEnter();
    f->dbedtData->setText(QStringLiteral("31/01/2027"));
    f->dbedtDataExit();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("Competência"))) << shown().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DATA FROM SAIDAS")).toDate(), QDate(2027, 1, 31)) << shown().toStdString();
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 6);
    // The saved exit may still be changed and deleted within the session's month.
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBloqueada(QStringLiteral("31/01/2027"), true));
}

TEST_F(SaidaTest, HeaderChecksRefuseInThePartsOrder)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 10);
    TfrmSaidaMedicamentos* f = abreMed();
    // The header is still empty, so "+" must stop at the requesting body before it looks at the
    // item. Each later step supplies just what the last message asked for, which brings up the
    // next check: body, then kind of exit, then the missing items.
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Orgão requisitante inválido!"));
    // The fixture seeds body 40 alone, so 99 is unknown. This message comes from leaving the
    // field, not from a button.
    digita(f->dbedtCodOrgao, QStringLiteral("99"));
    f->dbedtCodOrgaoExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código do orgão requisitor inválido ou não cadatrado!"));
    // The -1 makes cabecalho skip the kind of exit, so the body is now valid and the kind is the
    // next thing missing.
    cabecalho(f, QStringLiteral("40"), -1);
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o tipo de saída!"));
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user. The test emits it so that the window learns of the choice.
    f->cmbTipoSaida->setCurrentIndex(0);
    Q_EMIT f->cmbTipoSaida->activated(0);
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum item incluido, impossível gravar!"));
    EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 0);

    // Materials: the date comes before the body, and there is no kind of exit.
    TfrmSaidaMateriais* m = abreMat();
    EXPECT_FALSE(m->cmbTipoSaida->isVisible());
    // 31 February does not exist, and no body has been typed either. Getting the date message
    // therefore proves that the date is checked first.
    m->dbedtData->setText(QStringLiteral("31/02/2024"));
    item(m, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data inválida!"));
}

TEST_F(SaidaTest, MedicineItemChecks)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 10);
    // An expired batch that still has stock. It is emptied further down for the check made on
    // leaving the batch field.
    lote(db, 5, QStringLiteral("L0"), QDate::currentDate().addDays(-3), 4);
    TfrmSaidaMedicamentos* f = abreMed();
    cabecalho(f);
    struct Caso {
        QString cod, validade, lote, quant, mensagem;
    };
    // Most rows spoil one value of an otherwise valid entry. The expired case types yesterday,
    // while L0 really expired three days ago; the answer is still "vencido", so the typed date is
    // judged before it is matched with the batch. The last row asks for 11 of the 10 units in
    // stock.
    const QVector<Caso> casos{
        {QString(), dia(Validade), QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("Informe o medicamento.")},
        {QStringLiteral("5"), QString(), QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("Informe a validade do medicamento.")},
        {QStringLiteral("5"), dia(QDate::currentDate().addDays(-1)), QStringLiteral("L0"), QStringLiteral("1"),
         QStringLiteral("Medicamento vencido!")},
        {QStringLiteral("5"), dia(Validade), QString(), QStringLiteral("1"), QStringLiteral("Informe o lote do medicamento.")},
        {QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("0"), QStringLiteral("Informe a quantidade do medicamento.")},
        {QStringLiteral("6"), dia(Validade), QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("Lote ou validade inválido.")},
        {QStringLiteral("5"), dia(Validade), QStringLiteral("LX"), QStringLiteral("1"), QStringLiteral("Lote [LX] inexistente no almoxarifado [1]")},
        {QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("11"), QStringLiteral("Saldo insuficiente!")},
    };
    for (const Caso& c : casos) {
        // Without this, a case that showed no dialog could pass on the message of the case before
        // it.
        dialogs->clear();
        item(f, c.cod, c.validade, c.lote, c.quant);
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.cod.toStdString() << " " << c.lote.toStdString();
        EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    }
    // An unknown and an inactive code, and a barcode.
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, CODB) VALUES (8, 'Velho', 'VELHO', 0, '7891000000008')"));
    db.execute(QStringLiteral("UPDATE MEDIC SET CODB = '7891000000005' WHERE COD = 5"));
    f->edtCodPeca->setText(QStringLiteral("77"));
    f->edtCodPecaExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe este código de Medicamento!"));
    f->edtCodPeca->setText(QStringLiteral("8"));
    f->edtCodPecaExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código de Medicamento está inativo"));
    // The code field also takes a barcode: on leaving it, the text is replaced by the medicine's
    // own code and the short name is filled in.
    f->edtCodPeca->setText(QStringLiteral("7891000000005"));
    f->edtCodPecaExit();
    EXPECT_EQ(f->edtCodPeca->text(), QStringLiteral("5"));
    EXPECT_EQ(f->edtNomePeca->text(), QStringLiteral("DIPIRONA"));
    // A batch with no stock left gives the batch message when it is left.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 0 WHERE LOTE = 'L0'"));
    f->edtValidade->setText(dia(QDate::currentDate().addDays(-3)));
    f->edtLote->setText(QStringLiteral("L0"));
    f->edtLoteExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum medicamento em estoque para o Lote informado."));

    // The same batch twice: one line with the summed quantity.
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("5"));
    dialogs->clear();
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("3"));
    // The message appears even though the quantity is taken: 5 + 3 = 8, still within the 10 in
    // stock. The material window shows a similar message but leaves its line unchanged.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluído."));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1);
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger(), 8);
    // Leaving the batch shows what the list has not taken yet.
    f->edtCodPeca->setText(QStringLiteral("5"));
    f->edtCodPecaExit();
    f->edtValidade->setText(dia(Validade));
    f->edtLote->setText(QStringLiteral("L1"));
    f->edtLoteExit();
    // 10 in stock less the 8 already on the list gives 2, although nothing has been saved yet.
    EXPECT_EQ(f->edtSaldo->text(), QStringLiteral("2"));
    f->edtQuant->setText(QStringLiteral("3"));
    // Typing the quantity is enough to update the figure, with no exit handler called: 2 - 3 = -1.
    // The display may go below zero; refusing such a quantity is left to "+".
    EXPECT_EQ(f->edtSaldo->text(), QStringLiteral("-1"));
}

TEST_F(SaidaTest, MaterialItemChecks)
{
    loteMat(db, 50, QStringLiteral("M1"), Validade, 10);
    TfrmSaidaMateriais* f = abreMat();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Saida de Materiais"));
    cabecalho(f);
    struct Caso {
        QString cod, validade, lote, quant, mensagem;
    };
    // These texts differ from those of the medicine window, and an empty quantity counts as zero
    // here. The first date has neither a valid day nor a valid month, so it fails as a date before
    // expiry matters.
    const QVector<Caso> casos{
        {QStringLiteral("50"), QStringLiteral("32/13/2024"), QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("Data de validade inválida!")},
        {QStringLiteral("50"), dia(QDate::currentDate().addDays(-1)), QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("Material vencido!")},
        {QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QString(), QStringLiteral("Quantidade não pode ser nula ou zero!")},
        {QStringLiteral("50"), dia(Validade), QStringLiteral("MX"), QStringLiteral("1"), QStringLiteral("Lote [MX] inexistente no almoxarifado [1]")},
        {QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("11"), QStringLiteral("Saldo insuficiente!")},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        item(f, c.cod, c.validade, c.lote, c.quant);
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.validade.toStdString() << " " << c.lote.toStdString();
        EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    }
    // Material 51 is seeded with ATIVO 0.
    f->edtCodPeca->setText(QStringLiteral("51"));
    f->edtCodPecaExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código de Material está inativo"));
    // The same batch twice: refused, one line with 5.
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("5"));
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("3"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Material já incluído."));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1);
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger(), 5);
    f->btnGravarClick();
    // 10 - 5 = 5. Had the second line been added to the first, the balance would be 2.
    EXPECT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 5) << shown().toStdString();
    // Both windows write to SAIDAS, and this column tells their exits apart.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIPOMAT FROM SAIDAS")).toString(), QStringLiteral("Material"));
}

TEST_F(SaidaTest, RetroactiveExitIsRefusedWhenTheBatchMovedLater)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 10);
    loteMat(db, 50, QStringLiteral("M1"), Validade, 10);
    // One later movement for each kind of item, both dated today, so that an exit dated yesterday
    // comes before them.
    saidaDireta(900, QDate::currentDate(), 5, QStringLiteral("L1"));
    saidaDireta(901, QDate::currentDate(), 50, QStringLiteral("M1"), QStringLiteral("Material"));
    const QDate ontem = QDate::currentDate().addDays(-1);
    const QString retroMed = QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                            "lançamentos deste(s) medicamento(s) após a data informada.");
    const QString retroMat = QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                            "lançamentos destes materiais após a data informada.");
    {
        TfrmSaidaMedicamentos* f = abreMed();
        cabecalho(f);
        data(f, ontem);
        item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("2"));
        f->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), retroMed);
        // Just the two exits inserted directly; the refused one left no header behind.
        EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 2);
        // Dated today it is saved.
        data(f, QDate::currentDate());
        f->btnGravarClick();
        EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 3) << shown().toStdString();
    }
    // With Distr_Altera at 500 the medicine window does not check; the material window still does.
    parametro(db, QStringLiteral("Distr_Altera"), QStringLiteral("N"), 500);
    {
        // Destroys the first window, whose pointer must not be used any more; each block therefore
        // has its own f.
        med.reset();
        TfrmSaidaMedicamentos* f = abreMed();
        cabecalho(f);
        data(f, ontem);
        item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("2"));
        dialogs->clear();
        f->btnGravarClick();
        EXPECT_FALSE(dialogs->wasShown(retroMed));
        EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 4) << shown().toStdString();
        // Two saved exits of 2 units: 10 - 2 - 2 = 6. The unit inserted directly never touched the
        // balance.
        EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 6);
    }
    TfrmSaidaMateriais* m = abreMat();
    cabecalho(m);
    data(m, ontem);
    item(m, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("2"));
    m->btnGravarClick();
    // The material window keeps its check under the same parameter, and the count stays at 4.
    EXPECT_EQ(dialogs->lastText(), retroMat);
    EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 4);
}

TEST_F(SaidaTest, InsufficientBalanceAtSaveKeepsTheTypedExitOnScreen)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 10);
    lote(db, 6, QStringLiteral("C1"), Validade, 10);
    TfrmSaidaMedicamentos* f = abreMed();
    cabecalho(f);
    // This line has enough stock and the next one will not. The pair shows whether a failing line
    // also undoes the good one.
    item(f, QStringLiteral("6"), dia(Validade), QStringLiteral("C1"), QStringLiteral("2"));
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("4"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 2);
    // Meanwhile the batch was taken down to 3.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 3 WHERE COD = 5"));
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(dialogs->shown.size(), 1) << shown().toStdString();
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Saldo insuficiente"));
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("O medicamento 5 - DIPIRONA, lote L1")))
        << dialogs->shown[0].text.toStdString();
    // Firebird adds "At procedure" lines with the call stack to an error raised in a procedure.
    // They must be cut before the text reaches the user.
    EXPECT_FALSE(dialogs->shown[0].text.contains(QLatin1String("At procedure")));
    EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 0);
    EXPECT_EQ(conta(QStringLiteral("SAIDAS2")), 0);
    // Medicine 6 had plenty for its 2 units, yet it keeps all 10: the exit is saved whole or not
    // at all.
    EXPECT_EQ(saldo(db, 6, QStringLiteral("C1")), 10);
    // The typed exit is still there, unsaved and editable.
    EXPECT_EQ(f->cdsItem->RecordCount(), 2);
    EXPECT_EQ(f->cdsSaida->UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_EQ(f->edtNomeOrgao->text(), QStringLiteral("SECRETARIA DE EDUCACAO"));
    EXPECT_TRUE(f->btnMais->isEnabled());
    // Once the stock is back it saves as typed.
    db.execute(QStringLiteral("UPDATE ESTMED SET QT = 10 WHERE COD = 5"));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << shown().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SAIDAS2")), 2);
    // 10 - 4 = 6 here and 10 - 2 = 8 below. Each line is deducted once although the save was tried
    // twice.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("L1")), 6);
    EXPECT_EQ(saldo(db, 6, QStringLiteral("C1")), 8);
}

TEST_F(SaidaTest, DeletionReturnsTheStock)
{
    loteMat(db, 50, QStringLiteral("M1"), Validade, 10);
    TfrmSaidaMateriais* f = abreMat();
    cabecalho(f);
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("4"));
    f->btnGravarClick();
    ASSERT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 6) << shown().toStdString();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT COD FROM SAIDAS")).toLongLong();
    f->btnCancelarClick();
    f->cdsSaida->Cancel();
    ASSERT_TRUE(f->cdsSaida->Locate(QStringLiteral("COD"), cod));
    // No keeps it.
    dialogs->answer(mbNo);
    f->btnExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 1);
    ASSERT_TRUE(f->cdsSaida->Locate(QStringLiteral("COD"), cod));
    // Another workstation deleted it first: the procedure answers "N", nothing changes.
    {
        TfrmSaidaMateriais* g = f;
        // These plain deletes remove the exit without returning its units, and the window still
        // shows it. The balance has to stay at 10 - 4 = 6; a deletion that gave stock back for a
        // missing exit would show 10.
        db.execute(QStringLiteral("DELETE FROM SAIDAS2"));
        db.execute(QStringLiteral("DELETE FROM SAIDAS"));
        dialogs->clear();
        dialogs->answer(mbYes);
        g->btnExcluirClick();
        EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Erro ao excluir saída."))) << shown().toStdString();
        EXPECT_FALSE(dialogs->wasShown(QStringLiteral("excluída com sucesso")));
        EXPECT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 6);
    }
    // Saved again and deleted: the stock comes back.
    cabecalho(f);
    item(f, QStringLiteral("50"), dia(Validade), QStringLiteral("M1"), QStringLiteral("4"));
    f->btnGravarClick();
    // The second exit starts from 6, as the units of the first never came back: 6 - 4 = 2.
    ASSERT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 2);
    // The new exit is the one row in the table, so this query needs no filter.
    const qint64 cod2 = db.selectValue(QStringLiteral("SELECT COD FROM SAIDAS")).toLongLong();
    f->btnCancelarClick();
    f->cdsSaida->Cancel();
    ASSERT_TRUE(f->cdsSaida->Locate(QStringLiteral("COD"), cod2));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Saída [%1] excluída com sucesso").arg(cod2));
    // Back to 6 and not to 10: the deletion returns just the 4 units of this exit.
    EXPECT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 6);
    EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 0);
    // After a deletion the window is ready for a new exit, as it is after a save.
    EXPECT_EQ(f->cdsSaida->State(), TDataSetState::dsInsert);
}

TEST_F(SaidaTest, ReceiptOnTheReceiptPrinterAndPageVoucher)
{
    // A fixed validity, because the expected receipt spells the date out and Validade moves with
    // the current day.
    lote(db, 5, QStringLiteral("L1"), QDate(2030, 6, 30), 100);
    parametro(db, QStringLiteral("Bematech_Saida_Med"), QStringLiteral("S"));
    impressoraNoIni(QStringLiteral("COM1"), QStringLiteral("1"));
    // The receipt takes the name after "Distribuidor:" from this row, not from NomeUsuario, which
    // the fixture sets to MASTER.
    db.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'ADMINISTRADOR' WHERE CODIGO = 1"));
    ImpressoraGravada impressora;
    TfrmSaidaMedicamentos* f = abreMed();
    cabecalho(f);
    item(f, QStringLiteral("5"), QStringLiteral("30/06/2030"), QStringLiteral("L1"), QStringLiteral("12"));
    // Printing a new exit saves it first.
    f->btnImprimirClick();
    EXPECT_EQ(conta(QStringLiteral("SAIDAS")), 1) << shown().toStdString();
    ASSERT_EQ(impressora.textos.size(), 2) << shown().toStdString();
    // Two copies come out, and they must be identical.
    EXPECT_EQ(impressora.textos[0], impressora.textos[1]);
    const QString hoje = dia(QDate::currentDate());
    // The columns are made by padding with spaces, so the text is compared character by character,
    // blank lines included. A change in any column width shows up here.
    const QString esperado = QStringLiteral("                     PREFEITURA DE TESTE\r\n"
                                            "\r\n"
                                            "                    Saída de Medicamento\r\n"
                                            "\r\n"
                                            "Data: ")
        + hoje
        + QStringLiteral("\r\n"
                         "Distribuidor: ADMINISTRADOR\r\n"
                         "Medicamento                    Validade  Lote      Quant\r\n"
                         "---------------------------------------------------------\r\n"
                         "DIPIRONA                      30/06/2030 L1          12\r\n"
                         "---------------------------------------------------------\r\n"
                         "\r\n\r\n\r\n\r\n\r\n"
                         "           ---------------------------------------\r\n"
                         " \r\n\r\n\r\n\r\n\r\n\r\n \r\n\r\n\r\n");
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(impressora.textos[0].toStdString(), esperado.toStdString());

    // Without the switch the page voucher is built from the same list.
    TqrSaida::TRotulos r;
    r.Codigo = QStringLiteral("7");
    r.NomeOrgao = QStringLiteral("SECRETARIA DE EDUCACAO");
    r.Usuario = QStringLiteral("MASTER");
    // Printing saved the exit and left the window on a new one. Dropping that and moving to the
    // last record brings the saved item back into cdsItem, which the voucher reads.
    f->cdsSaida->Cancel();
    f->cdsSaida->Last();
    TqrSaida voucher(QStringLiteral("Comprovante de Saida de Medicamentos"), f->cdsItem, r);
    const QString texto = voucher.Gera()->pageText(0);
    // The voucher shows the full name, "Dipirona 500mg", where the receipt printer gets the short
    // one. The texts hold accents, so they are decoded as UTF-8 before the search.
    for (const char* t : {"Comprovante de Saida de Medicamentos", "Orgão Requisitante:", "Dipirona 500mg", "30/06/2030",
                          "___________________________________________", "SECRETARIA DE EDUCACAO", "Usuário:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

TEST_F(SaidaTest, ComprovPrintsTheGeneratorDocumentAndAReadOnlyUserCannotChange)
{
    lote(db, 5, QStringLiteral("L1"), Validade, 10);
    FakeReportGenerator gerador;
    TfrmSaidaMedicamentos* f = abreMed();
    cabecalho(f);
    item(f, QStringLiteral("5"), dia(Validade), QStringLiteral("L1"), QStringLiteral("1"));
    f->btnGravarClick();
    const qint64 cod = db.selectValue(QStringLiteral("SELECT COD FROM SAIDAS")).toLongLong();
    f->btnCancelarClick();
    f->cdsSaida->Cancel();
    ASSERT_TRUE(f->cdsSaida->Locate(QStringLiteral("COD"), cod));
    // The menu's popup handler runs before the click, in the order a user would cause.
    f->pmComprovPopup();
    f->btnComprovClick();
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    EXPECT_EQ(gerador.chamadas.last().parametros, QStringList{QStringLiteral("CODIGO")});
    // The exit's code is handed over as text, not as a number.
    EXPECT_EQ(gerador.chamadas.last().valores, QVariantList{QString::number(cod)});
    EXPECT_EQ(gerador.chamadas.first().categoria, QStringLiteral("Comprovante"));
    // The window is closed before the user changes, so that the next one opens under the new
    // user's permissions.
    med.reset();

    // A user restricted to reading this window: no save, cancel or deletion.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Medicamentos5', 1)"));
    dmGeral->CodigoUsuario = QStringLiteral("5");
    // The menu name matches the permission row just inserted, and the hint added with it names the
    // window. Together they link user 5's permission to this window.
    dmConexao->MenuNomes << QStringLiteral("Medicamentos5");
    dmConexao->MenuHints << QStringLiteral("[ALMOX]frmSaidaMedicamentos");
    TfrmSaidaMedicamentos* g = abreMed();
    EXPECT_FALSE(g->btnGravar->isEnabled());
    EXPECT_FALSE(g->btnCancelar->isEnabled());
    EXPECT_FALSE(g->btnExcluir->isEnabled());
    EXPECT_FALSE(g->btnMais->isEnabled());
    // For other users the window opens on a new exit. Here it stays browsing, so nothing can be
    // typed in that could not be saved.
    EXPECT_EQ(g->cdsSaida->State(), TDataSetState::dsBrowse);
}

TEST_F(SaidaTest, MaterialExitReceiptOnTheReceiptPrinter)
{
    loteMat(db, 50, QStringLiteral("M1"), QDate(2031, 1, 15), 10);
    // Materials have a receipt switch of their own, separate from the one for medicines.
    parametro(db, QStringLiteral("Bematech_Saida_Mat"), QStringLiteral("S"));
    impressoraNoIni(QStringLiteral("LPT1"), QStringLiteral("0"));
    db.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'ADMINISTRADOR' WHERE CODIGO = 1"));
    ImpressoraGravada impressora;
    TfrmSaidaMateriais* f = abreMat();
    cabecalho(f);
    item(f, QStringLiteral("50"), QStringLiteral("15/01/2031"), QStringLiteral("M1"), QStringLiteral("7"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
    f->btnImprimirClick();
    // Printing saved the new exit first: 10 - 7 = 3.
    EXPECT_EQ(saldoMat(db, 50, QStringLiteral("M1")), 3) << shown().toStdString();
    // Comparing the whole list fixes the order as well: the port is closed, the model is set, and
    // then the port is opened. An extra call would fail the test too.
    EXPECT_EQ(impressora.chamadas, (QStringList{QStringLiteral("FechaPorta"), QStringLiteral("Modelo 4"),
                                                QStringLiteral("IniciaPorta LPT1")}));
    // One copy here, against two in the medicine test.
    ASSERT_EQ(impressora.textos.size(), 1) << shown().toStdString();
    // Same layout as the medicine receipt, with its own title and column heading. The item appears
    // under its short name, LUVA.
    const QString esperado = QStringLiteral("                     PREFEITURA DE TESTE\r\n"
                                            "\r\n"
                                            "                     Saída de Materiais\r\n"
                                            "\r\n"
                                            "Data: ")
        + dia(QDate::currentDate())
        + QStringLiteral("\r\n"
                         "Distribuidor: ADMINISTRADOR\r\n"
                         "Material                        Validade  Lote      Quant\r\n"
                         "---------------------------------------------------------\r\n"
                         "LUVA                          15/01/2031 M1           7\r\n"
                         "---------------------------------------------------------\r\n"
                         "\r\n\r\n\r\n\r\n\r\n"
                         "           ---------------------------------------\r\n"
                         " \r\n\r\n\r\n\r\n\r\n\r\n \r\n\r\n\r\n");
    EXPECT_EQ(impressora.textos[0].toStdString(), esperado.toStdString());
}
