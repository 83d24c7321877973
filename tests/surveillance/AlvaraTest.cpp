// Licence issue: numbering per year, the save's refusals, the establishment's
// stamp and the fee row written with the licence or not at all, numbering by
// the establishment's code, deleting with the stamp recomputed, printing
// through the report generator and the DARM of the fee.
#include "FakeReportGenerator.h"
#include "TestDb.h"

#include "ReportExport.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEmissaoAlvara.h"
#include "UEstabelecimento.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The seeded establishments stand for one situation each: 3 can be licensed and has a fee of
// 123.45, 4 has ended its activities, 5 has no main activity, and 6 has an activity whose fee is
// 0. The tests choose among them by code.
class AlvaraTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The expected year comes from the session date, not from the computer's clock.
        ano = dmGeral->DataSessao.year();
        // The end date is bound as today's date, so the refusal of establishment 4 covers the
        // limit where the activities end on the very day of the test.
        db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO, DTFIM) VALUES (4, 'BAR LTDA', 'BAR', 1, 'S', ?)"),
                   {QDate::currentDate()});
        for (const char* sql : {
                 "INSERT INTO ATIESTAB (CODIGO, DESCR, TXALV) VALUES (1, 'PADARIA', 123.45)",
                 "INSERT INTO ATIESTAB (CODIGO, DESCR, TXALV) VALUES (2, 'BANCA', 0)",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO, NUM, IM) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S', '12', 'IM-9')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO) VALUES (5, 'SEM ATIVIDADE LTDA', 'SEM ATIV', 'S')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (6, 'BANCA LTDA', 'BANCA', 2, 'S')",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // The fixture owns the form, and the pointer returned is valid until the form is replaced or
    // TearDown resets it.
    TfrmEmissaoAlvara* abre()
    {
        form = std::make_unique<TfrmEmissaoAlvara>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Fills what a licence needs before it can be saved. The establishment's exit handler runs
    // before the remaining boxes are typed, as it would for a user going through the form. The
    // issue date keeps the value the form proposed.
    static void preenche(TfrmEmissaoAlvara* f, const QString& estab = QStringLiteral("3"))
    {
        digita(f->dbedtEstab, estab);
        f->dbedtEstabExit();
        digita(f->dbedtRetirador, QStringLiteral("JOAO"));
        digita(f->edtDtValidade, QStringLiteral("31/12/2026"));
    }
    // Returns the stamp as issue date, validity and licence number, in that order. value(0) gives
    // an empty list when there is no such establishment, so a comparison fails instead of reading
    // out of range.
    QVariantList estab(int cod)
    {
        return db.select(QStringLiteral("SELECT DTEM, DTVAL, NRALVARA FROM ESTAB WHERE COD = ?"), {cod}).value(0);
    }
    // A table name cannot be bound as a parameter, so it is joined into the text; the callers pass
    // literals.
    int conta(const char* t) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(); }
    // The new code is the highest one plus 1, and COALESCE makes it 1 when the table is empty.
    void parametro(const QString& campo, const QString& flag)
    {
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG, ATIVO) "
                                  "VALUES ((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), ?, ?, 'S')"),
                   {campo, flag});
    }
    int ano = 0;
    std::unique_ptr<TfrmEmissaoAlvara> form;
};

} // namespace

TEST_F(AlvaraTest, ALicenceIsNumberedInItsYearStampsTheEstablishmentAndBooksTheFee)
{
    TfrmEmissaoAlvara* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Emissão Alvarás"));
    EXPECT_EQ(f->dbedtNumero->text(), QStringLiteral("1"));
    EXPECT_EQ(f->dbedtAno->text(), QString::number(ano));
    // The refusals of the save, each keeping the licence unsaved.
    struct Caso {
        const char* estab;
        const char* validade;
        const char* retirador;
        // Null selects the longer text about deactivated establishments, which is held in a
        // QString outside the table of cases.
        const char* mensagem;
    };
    const QString desativado = QStringLiteral("Não é permitido incluir ou alterar alvará para estabelecimentos desativados.\n"
                                              "Verifique a Data de Fim das Atividades.");
    // Each case breaks a single thing: an unknown code, an ended establishment, a missing
    // activity, a 31st of February, an empty name. The form is shared by the cases, so the three
    // boxes are retyped every time and no bad value carries over into the next one.
    for (const Caso& c : {Caso{"99", "31/12/2026", "JOAO", "Código do estabelecimento inválido."},
                          Caso{"4", "31/12/2026", "JOAO", nullptr},
                          Caso{"5", "31/12/2026", "JOAO", "Este estabelecimento esta sem atividade principal cadastrada."},
                          Caso{"3", "31/02/2026", "JOAO", "Data de Validade inválida."},
                          Caso{"3", "31/12/2026", "", "Nome da pessoa que retira inválido."}}) {
        digita(f->dbedtEstab, QLatin1String(c.estab));
        f->dbedtEstabExit();
        digita(f->edtDtValidade, QLatin1String(c.validade));
        digita(f->dbedtRetirador, QLatin1String(c.retirador));
        f->btnGravar->click();
        EXPECT_EQ(dialogs->lastText(), c.mensagem ? QString::fromUtf8(c.mensagem) : desativado) << c.estab;
        EXPECT_EQ(conta("EMALVARA"), 0);
        dialogs->clear();
    }
    // The issue box emptied.
    preenche(f);
    // The proposed issue time is kept, both to put it back after the refusal and to work out the
    // expected stamp.
    const QString emissao = f->edtDtEmissao->text();
    digita(f->edtDtEmissao, QString());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Emissão inválida."));
    dialogs->clear();
    digita(f->edtDtEmissao, emissao);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Alvará gravado para este estabelecimento")});
    const auto alvara = db.select(QStringLiteral("SELECT CODIGO, COD, ESTAB, ANO, NUMERO, DTVAL, ESPECIF, MODELO FROM EMALVARA")).value(0);
    EXPECT_EQ(alvara, (QVariantList{1, 1, 3, ano, 1, QDate(2026, 12, 31), QStringLiteral("EMISSÃO DE ALVARÁ SANITÁRIO"),
                                    QStringLiteral("PERSONALIZADO")}));
    // The stamp holds a date only, so the time is cut off. Taking the day from the box instead of
    // the clock keeps the check right if midnight passes during the test.
    const QDate dia = QDateTime::fromString(emissao, QStringLiteral("dd/MM/yyyy HH:mm:ss")).date();
    EXPECT_EQ(estab(3), (QVariantList{dia, QDate(2026, 12, 31), QStringLiteral("1/%1").arg(ano)}));
    // The amount is cast to text so that 123.45 is compared digit by digit and not as a
    // floating-point number.
    EXPECT_EQ(db.select(QStringLiteral("SELECT ESTAB, CAST(VALOR AS VARCHAR(20)), DOCUM, DESCR FROM COBVIGIL")),
              (QVector<QVariantList>{{3, QStringLiteral("123.45"), QStringLiteral("1"), QStringLiteral("Retirada Alvara")}}));
    // The next new licence of the year takes 2; an activity without a fee books nothing.
    f->NovoParaEstabelecimento(6);
    EXPECT_EQ(f->dbedtNumero->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("BANCA"));
    digita(f->dbedtRetirador, QStringLiteral("ANA"));
    // Entering the empty validity box proposes today plus twelve months; the handler is called
    // directly because no focus moves here.
    f->edtDtValidadeEnter();
    EXPECT_EQ(f->edtDtValidade->text(), QDate::currentDate().addMonths(12).toString(QStringLiteral("dd/MM/yyyy")));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(conta("EMALVARA"), 2);
    // Still the one fee from the first licence: the activity of establishment 6 charges 0.
    EXPECT_EQ(conta("COBVIGIL"), 1);
    EXPECT_EQ(estab(6).value(2).toString(), QStringLiteral("2/%1").arg(ano));
}

// A new licence saved with its validity left empty is valid for twelve
// months; the establishment typed after "Gravar (F4)" starts the next
// licence, the stored one keeping its own establishment.
TEST_F(AlvaraTest, EmptyValidityIsTwelveMonthsAndTheNextEstablishmentStartsANewLicence)
{
    TfrmEmissaoAlvara* f = abre();
    digita(f->dbedtEstab, QStringLiteral("3"));
    f->dbedtEstabExit();
    digita(f->dbedtRetirador, QStringLiteral("JOAO"));
    digita(f->edtDtValidade, QString());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Alvará gravado para este estabelecimento")});
    const QDate doze = QDate::currentDate().addMonths(12);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DTVAL FROM EMALVARA WHERE ESTAB = 3")).toDate(), doze);
    // The default validity must reach the establishment's stamp as well as the licence.
    EXPECT_EQ(estab(3).value(1).toDate(), doze);
    // Still shown, the saved licence; the next establishment's code typed over it.
    EXPECT_EQ(f->dbedtNumero->text(), QStringLiteral("1"));
    dialogs->clear();
    f->dbedtEstab->setFocus();
    f->dbedtEstab->selectAll();
    // Real key presses are needed here, as the first key has two effects: it turns the saved
    // licence on screen into a new record, and it must itself survive that change. The box
    // therefore has to read 6 while the dataset is inserting and the number has moved on to 2.
    QTest::keyClicks(f->dbedtEstab, QStringLiteral("6"));
    EXPECT_EQ(f->dbedtEstab->text(), QStringLiteral("6"));
    EXPECT_EQ(f->cdsAlvara->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtNumero->text(), QStringLiteral("2"));
    f->dbedtEstabExit();
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("BANCA"));
    digita(f->dbedtRetirador, QStringLiteral("ANA"));
    // The empty validity is filled on leaving the box here, a different path from entering it.
    f->edtDtValidadeExit();
    EXPECT_EQ(f->edtDtValidade->text(), doze.toString(QStringLiteral("dd/MM/yyyy")));
    f->btnGravar->click();
    // Establishment 3 and JOAO are still on licence 1, so typing over the shown licence did not
    // edit the stored row.
    EXPECT_EQ(db.select(QStringLiteral("SELECT ESTAB, NUMERO, RETIRADOR FROM EMALVARA ORDER BY CODIGO")),
              (QVector<QVariantList>{{3, 1, QStringLiteral("JOAO")}, {6, 2, QStringLiteral("ANA")}}));
    EXPECT_EQ(estab(3).value(2).toString(), QStringLiteral("1/%1").arg(ano));
}

// The trigger rejects every insert into COBVIGIL. Establishment 3 is the right one for this
// because its activity has a fee; with a fee of 0 no such row would be written and the failure
// would never occur.
TEST_F(AlvaraTest, AFailureAtTheFeeRowLeavesNoLicenceAndNoStamp)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR COBVIGIL BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    TfrmEmissaoAlvara* f = abre();
    preenche(f);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Houve um erro na gravação do registro, por favor contate o suporte"));
    EXPECT_EQ(conta("EMALVARA"), 0);
    EXPECT_EQ(estab(3), (QVariantList{QVariant(), QVariant(), QVariant()}));
    // The change survives the failed save, which is why the second click, with the trigger gone,
    // can store the licence and its fee without anything being retyped.
    EXPECT_EQ(f->cdsAlvara->ChangeCount(), 1);   // still pending
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(conta("EMALVARA"), 1);
    EXPECT_EQ(conta("COBVIGIL"), 1);
}

TEST_F(AlvaraTest, NumberedByTheEstablishmentsCodeWhenTheInstallationSaysSo)
{
    // The parameter is stored before either form is created, so it is in place whenever they read
    // it.
    parametro(QStringLiteral("Nro_Alvara_Estab"), QStringLiteral("S"));
    TfrmEstabelecimento e;
    e.FormStyle = TfrmCustomBase::fsNormal;
    e.show();
    // Cancels the record the form has open, so that Locate can move to the stored establishment 3.
    e.cdsEstab->Cancel();
    ASSERT_TRUE(e.cdsEstab->Locate(QStringLiteral("COD"), 3));
    e.btnEmitirAlvara->click();
    // The button creates the licence form itself, so the test finds it by name. It is not held by
    // the fixture's pointer, and the test deletes it at the end.
    auto* f = qobject_cast<TfrmEmissaoAlvara*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmEmissaoAlvara")));
    ASSERT_NE(f, nullptr) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(f->dbedtNumero->text(), QStringLiteral("3"));
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    // Typed while inserting: the typed establishment's code.
    digita(f->dbedtEstab, QStringLiteral("6"));
    f->dbedtEstabExit();
    EXPECT_EQ(f->dbedtNumero->text(), QStringLiteral("6"));
    delete f;
}

// Two licences are issued to establishment 3 with typed dates, 10/01/2026 and 10/02/2026, so which
// one is the latest does not depend on the day the test runs.
TEST_F(AlvaraTest, DeletingRecomputesTheStampFromTheLatestRemainingLicenceAndRemovesTheFee)
{
    TfrmEmissaoAlvara* f = abre();
    preenche(f);
    digita(f->edtDtEmissao, QStringLiteral("10/01/2026 09:00:00"));
    f->btnGravar->click();
    f->NovoParaEstabelecimento(3);
    digita(f->dbedtRetirador, QStringLiteral("JOAO"));
    digita(f->edtDtValidade, QStringLiteral("30/06/2027"));
    digita(f->edtDtEmissao, QStringLiteral("10/02/2026 09:00:00"));
    f->btnGravar->click();
    EXPECT_EQ(estab(3), (QVariantList{QDate(2026, 2, 10), QDate(2027, 6, 30), QStringLiteral("2/%1").arg(ano)}));
    EXPECT_EQ(conta("COBVIGIL"), 2);
    dialogs->clear();
    // restam is the number of licences left after each delete. The fee rows must shrink in step, 1
    // and then 0, and moving to the last record puts the form on the licence to delete next.
    for (int restam : {1, 0}) {
        dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(conta("EMALVARA"), restam);
        EXPECT_EQ(conta("COBVIGIL"), restam);
        f->btnLast->click();
    }
    // With no licence left there is nothing to take the stamp from, so its three fields go back to
    // null.
    EXPECT_EQ(estab(3), (QVariantList{QVariant(), QVariant(), QVariant()}));
}

TEST_F(AlvaraTest, PrintingSavesAndAsksTheGeneratorThenTheDarmCarriesTheFee)
{
    // Records the calls made to the report generator, so the test can check which screen, button
    // and parameters were passed without producing a report.
    FakeReportGenerator gerador;
    db.execute(QStringLiteral("UPDATE PREFEITURA SET UF = 'SC'"));
    TfrmEmissaoAlvara* f = abre();
    preenche(f);
    digita(f->edtDtEmissao, QStringLiteral("10/03/2026 09:00:00"));
    digita(f->dbedtValor, QStringLiteral("123,45"));
    f->btnImprimir->click();
    // The licence was never saved explicitly; printing had to do it first, since the generator is
    // given the code of a stored licence, here 1.
    EXPECT_EQ(conta("EMALVARA"), 1);
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    EXPECT_EQ(gerador.chamadas[0].tela, QStringLiteral("frmEmissaoAlvara"));
    EXPECT_EQ(gerador.chamadas[0].controle, QStringLiteral("btnImprimir"));
    EXPECT_EQ(gerador.chamadas[0].parametros, QStringList{QStringLiteral("CODIGO")});
    EXPECT_EQ(gerador.chamadas[0].valores, QVariantList{1});
    EXPECT_TRUE(f->NovoAlvaraPendente);
    f->popupGeradorPopup();
    EXPECT_EQ(gerador.chamadas.last().categoria, QStringLiteral("Alvara"));
    EXPECT_EQ(gerador.chamadas.last().indiceImagem, 4);

    const TReportDocumentPtr darm = TVigilRP19a(QStringLiteral("123,45"), QStringLiteral("PROC 7")).Monta(1);
    ASSERT_EQ(darm->pageCount(), 1);
    EXPECT_EQ(darm->pageSize(), QSizeF(210, 153));
    const QString texto = darm->pageText(0);
    EXPECT_EQ(texto.count(QStringLiteral("123,45")), 3) << texto.toStdString();
    // The dated texts follow from the issue date typed above, 10/03/2026: the month 03/2026, and
    // the same day after the process text and after 0001. SC comes from the state set at the start
    // of the test.
    for (const char* t : {"03/2026", "PROC 7 - 10/03/2026", "0001 - 10/03/2026", "PADARIA LTDA", "SC", "TOTAL GERAL",
                          "Documento de Arrecadação de Receitas Municipais - DARM"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texto.contains(QStringLiteral("RS")));
    // The same text in the PDF, when the tools to read one are here.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the test ends here and counts as passed; the page's text has already been
    // checked in memory.
    if (pdftotext.isEmpty()) return;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("darm.pdf"));
    QString erro;
    ASSERT_TRUE(TReportExport::Pdf(*darm, pdf, &erro)) << erro.toStdString();
    QProcess p;
    // The dash sends the extracted text to standard output. The PDF lives in a temporary directory
    // that is removed with dir, so it has to be read within this test.
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString doPdf = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(doPdf.count(QStringLiteral("123,45")), 3) << doPdf.toStdString();
    EXPECT_TRUE(doPdf.contains(QStringLiteral("03/2026")));
    EXPECT_TRUE(doPdf.contains(QStringLiteral("0001 - 10/03/2026")));
}
