// Water surveillance registers: sampling places with their families and
// photos, analyses, results with their pesticides and the pesticide
// register; the guards of their deletions and the one-transaction saves.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "cad_agrotoxico.h"
#include "cad_analise.h"
#include "cad_poco.h"
#include "cad_resultado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Tests drive a real form through its widgets and then read the tables through db, so both what
// the user sees and what was stored are checked. The forms belong to the fixture, while the
// dialogs, the database and the modules come from ShellTest, which must be set up first and torn
// down last.
class AguaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here ends SetUp, and googletest then skips the test body but still runs
        // TearDown, so TearDown has to cope with forms that were never created.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // ADD_FAILURE is not fatal: the test fails with the dialog's text in the log but runs on,
        // so later checks still report.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The two TAB_NOME rows share COD 1 and differ only in their type, so a lookup must filter
        // by type: 1 is POCO ARTESIANO as a place type and CLORACAO as a treatment. Their INSERT
        // ... SELECT takes the type's code by name and would insert nothing, without an error, if
        // that TAB_TIPO row were absent. The codes seeded here fix the next codes the tests
        // expect, such as 2 for a new place.
        for (const char* sql : {
                 "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (10, 'FAMILIA SOUZA')",
                 "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (11, 'FAMILIA LIMA')",
                 "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                 "SELECT 1, 'POCO ARTESIANO', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_POCO'",
                 "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                 "SELECT 1, 'CLORACAO', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TRATAMENTO'",
                 "INSERT INTO POCO (COD, NOME) VALUES (1, 'POCO DA ESCOLA')",
                 "INSERT INTO LABORATORIOS (CODI_LABORATORIOS, NOME_LABORATORIOS) VALUES (2, 'LACEN')",
                 "INSERT INTO AGROTOXICO (COD, NOME) VALUES (1, 'GLIFOSATO')",
                 "INSERT INTO AGROTOXICO (COD, NOME) VALUES (2, 'ATRAZINA')",
                 "INSERT INTO ANALISE (COD, DATA, HORA, RESPONSAVEL, POCO) VALUES (1, '2026-03-01', '09:00', 'ANA', 1)",
             })
            db.execute(QString::fromUtf8(sql));
    }
    // The forms go before the base is torn down. Left to the fixture's destructor they would
    // outlive ShellTest::TearDown. Resetting a pointer that was never filled does nothing, so
    // tests need not care which forms they opened.
    void TearDown() override
    {
        poco.reset();
        analise.reset();
        resultado.reset();
        agro.reset();
        ShellTest::TearDown();
    }
    // Ownership stays with the fixture's pointer passed in; the raw pointer returned is for use
    // within the test only. The form style is set before show(), and the window is made the active
    // one because no user is there to activate it.
    template <class T>
    T* mostra(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f.get();
    }
    // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for user input. The
    // signal is therefore emitted by hand, so that code listening for typing reacts as it would to
    // the keyboard.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    std::unique_ptr<Tfrm_cad_poco> poco;
    std::unique_ptr<Tfrm_analise> analise;
    std::unique_ptr<Tfrm_resultado> resultado;
    std::unique_ptr<Tfrm_agrotoxico> agro;
};

} // namespace

// One form instance goes through a failed save, a repeated save of the same pending rows and a
// delete. The steps build on each other: the delete at the end needs place 2 and its families 10
// and 99 from the save before it.
TEST_F(AguaTest, PlaceWithItsFamiliesSavedAndDeletedTogether)
{
    Tfrm_cad_poco* f = mostra(poco);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    digita(f->dbedtNome, QStringLiteral("NASCENTE DO MORRO"));
    digita(f->edt_cod_tipo, QStringLiteral("1"));
    // Setting text moves no focus, so the exit handlers are called directly; it is after them that
    // the descriptions are expected in the boxes beside the codes.
    f->edt_cod_tipoExit();
    digita(f->edt_cod_tratamento, QStringLiteral("1"));
    f->edt_cod_tratamentoExit();
    EXPECT_EQ(f->edt_tipo->text(), QStringLiteral("POCO ARTESIANO"));
    EXPECT_EQ(f->edt_tratamento->text(), QStringLiteral("CLORACAO"));
    f->edtCodFamilia->setText(QStringLiteral("10"));
    f->edtCodFamiliaExit();
    EXPECT_EQ(f->edtNomeFamilia->text(), QStringLiteral("FAMILIA SOUZA"));
    f->btnMais->click();
    f->edtCodFamilia->setText(QStringLiteral("10"));
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Família ja existente"));
    f->edtCodFamilia->setText(QStringLiteral("99"));   // no such family: listed without a description
    f->btnMais->click();
    // Family 10 counts once, since its second attempt was refused, and 99 is the other row: 2 in
    // total.
    EXPECT_EQ(f->cdsFamilia->RecordCount(), 2);
    // The second family row fails: neither the place nor its families are written.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha de teste'"));
    // The trigger raises only for family 99, so a row for family 10 can get through. Finding no
    // rows at all afterwards then shows that the whole save was rolled back, not just the failing
    // insert.
    db.execute(QStringLiteral("CREATE TRIGGER T_FAMXPOC FOR FAMXPOC BEFORE INSERT AS BEGIN "
                              "IF (NEW.FAMILIA = 99) THEN EXCEPTION E_TESTE; END"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->shown.isEmpty());
    // The system's message with the exception's own words; the trigger and the
    // engine's wording only in the error record.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\rfalha de teste")))
        << dialogs->texts().join(QStringLiteral("|")).toStdString();
    for (const TDialogRequest& r : dialogs->shown) EXPECT_FALSE(r.text.contains(QLatin1String("T_FAMXPOC"))) << r.text.toStdString();
    // The one place left is the seeded POCO 1; place 2 must not have been written.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM POCO")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMXPOC")).toInt(), 0);
    db.execute(QStringLiteral("DROP TRIGGER T_FAMXPOC"));
    dialogs->clear();
    // Nothing is retyped between the two saves. The second can only succeed if the form kept the
    // place and both families pending after the failure.
    f->btnGravar->click();
    // The inner query sorts the families before LIST joins them, which gives the expected text its
    // order: 10, then 99.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(FAMILIA) FROM (SELECT FAMILIA FROM FAMXPOC WHERE POCO = 2 ORDER BY FAMILIA)")).toString(),
              QStringLiteral("10,99"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || ':' || TRATAMENTO FROM POCO WHERE COD = 2")).toString(), QStringLiteral("1:1"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));

    // Delete: its families and photos go with it.
    db.execute(QStringLiteral("INSERT INTO FOTOS (COD, TIPO, POCO_COD) VALUES (1, 'P', 2)"));
    f->btnLastClick();   // the untouched new record is dropped
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->cdsFamilia->RecordCount(), 1);   // the list joins the family register
    dialogs->clear();
    // The answer is queued before the click because the question is raised and answered inside it.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Local excluído"));
    // Three counts are joined into one text, so 000 means no place 2, no family link and no photo;
    // RDB$DATABASE serves as a table with exactly one row. The FAMXPOC count also covers family
    // 99, which the form's list did not show, so the delete has to work on the table and not on
    // the visible rows.
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM POCO WHERE COD = 2) || (SELECT COUNT(*) FROM FAMXPOC) || "
                                   "(SELECT COUNT(*) FROM FOTOS) FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("000"));
}

// Place 1 is held by two references at once, the seeded analysis and the collection booked here.
// The analysis is reported first; only when it is deleted does the same click reach the message
// about the booking.
TEST_F(AguaTest, APlaceInUseIsNotDeleted)
{
    db.execute(QStringLiteral("INSERT INTO AGENDA_COLETA (COD, DATA, HORA, UNIDADE, POCO) VALUES (1, '2026-03-01', '08:00', 1, 1)"));
    Tfrm_cad_poco* f = mostra(poco);
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esse Local de Água está vinculado á uma Análise de Água"));
    db.execute(QStringLiteral("DELETE FROM ANALISE"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esse Local de Água está vinculado á uma Agendamento de Análise de Água"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM POCO")).toInt(), 1);
}

// The checks of the save run in a fixed order. At the first click both the hour and the place are
// empty and the hour is reported; once it is filled, the place is reported; with both filled the
// save goes through in silence.
TEST_F(AguaTest, AnalysisChecksAndItsDeleteGuard)
{
    Tfrm_analise* f = mostra(analise);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->dbedtData->text(), dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    digita(f->dbedtResponsavel, QStringLiteral("CARLOS"));
    digita(f->dbedtHora, QString());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Hora Vazio"));
    digita(f->dbedtHora, QStringLiteral("14:30"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Local Coleta Vazio"));
    digita(f->dbedtCodLocal, QStringLiteral("1"));
    dialogs->clear();
    f->btnGravar->click();
    // In the text compared below, 14:30:00.0000:1:0 is the hour, place 1 and a requesting body of
    // 0, where the 0 comes from COALESCE and stands for NULL.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // Without a requesting body it is saved.
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(HORA AS VARCHAR(13)) || ':' || POCO || ':' || COALESCE(REQUISITANTE, 0) FROM ANALISE "
                                   "WHERE COD = 2"))
                  .toString(),
              QStringLiteral("14:30:00.0000:1:0"));
    // The result is tied to analysis 1, not to the one just saved, so the form has to move to the
    // first record before the delete is tried.
    db.execute(QStringLiteral("INSERT INTO RESULTADO (COD, ANALISE, LABORATORIO, RESPONSAVEL) VALUES (1, 1, 2, 'LAB')"));
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->edtNomeLocal->text(), QStringLiteral("POCO DA ESCOLA"));
    EXPECT_EQ(f->dbedtHora->text(), QStringLiteral("09:00"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Essa Análise de Água está vinculada á um Resultado da Análise"));
}

TEST_F(AguaTest, ResultWithDecimalsPesticidesInOneTransactionAndOnePerAnalysis)
{
    // An analysis takes one result, so a second analysis is needed for the later part, where
    // another result is started.
    db.execute(QStringLiteral("INSERT INTO ANALISE (COD, DATA, HORA, RESPONSAVEL, POCO) VALUES (2, '2026-03-02', '10:00', 'BIA', 1)"));
    Tfrm_resultado* f = mostra(resultado);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->cboxTotal->currentIndex(), -1);
    digita(f->dbedtAnalise, QStringLiteral("1"));
    f->dbedtAnaliseExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    digita(f->dbedtCodLabor, QStringLiteral("2"));
    f->dbedtCodLaborExit();
    EXPECT_EQ(f->edtNomeLaborat->text(), QStringLiteral("LACEN"));
    digita(f->dbedtResponsavel, QStringLiteral("LAB"));
    // Decimals are typed with a comma. 0,7 and 1,25 must reach the table as 0.70 and 1.25.
    digita(f->dbedtTurbidez, QStringLiteral("0,7"));
    digita(f->dbedtFluoreto, QStringLiteral("1,25"));
    f->cboxTermo->setCurrentIndex(1);
    // Pesticides: a pesticide still pending is refused like a stored one.
    f->edtCodAgrotoxico->setText(QStringLiteral("1"));
    f->edtCodAgrotoxicoExit();
    f->edtQuantid->setText(QStringLiteral("3"));
    f->btnMais->click();
    f->edtCodAgrotoxico->setText(QStringLiteral("1"));
    // The refused duplicate carries another quantity on purpose: the stored list later shows 1=3,
    // so the pending 3 was neither replaced by 4 nor added to it.
    f->edtQuantid->setText(QStringLiteral("4"));
    f->btnMais->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esse Agrotóxico já foi inserido"));
    f->edtCodAgrotoxico->setText(QStringLiteral("2"));
    f->edtQuantid->setText(QStringLiteral("5"));
    f->btnMais->click();
    EXPECT_EQ(f->cdsAgrotoxico->RecordCount(), 2);
    // A failure at the second pesticide leaves no result and no pesticide row.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha de teste'"));
    // Pesticide 1 passes the trigger and pesticide 2 fails, so the 00 read afterwards proves that
    // the result and the first pesticide were undone together.
    db.execute(QStringLiteral("CREATE TRIGGER T_ANAXAGRO FOR ANAXAGRO BEFORE INSERT AS BEGIN "
                              "IF (NEW.AGROTOXICO = 2) THEN EXCEPTION E_TESTE; END"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM RESULTADO) || (SELECT COUNT(*) FROM ANAXAGRO) FROM RDB$DATABASE")).toString(),
              QStringLiteral("00"));
    db.execute(QStringLiteral("DROP TRIGGER T_ANAXAGRO"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The casts fix two decimals whatever the scale of the columns. The last two values are combo
    // box indexes: -1 for cboxTotal, which was left without a choice, and 1 for cboxTermo.
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(TURBIDEZ AS NUMERIC(9,2)) || ':' || CAST(FLUORETO AS NUMERIC(9,2)) || ':' || COLIFORME_TOTAL || ':' || COLIFORME FROM RESULTADO")).toString(),
              QStringLiteral("0.70:1.25:-1:1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(AGROTOXICO || '=' || QTD) FROM (SELECT * FROM ANAXAGRO WHERE RESULTADO = 1 ORDER BY 2)"))
                  .toString(),
              QStringLiteral("1=3,2=5"));

    // A second result for the analysis: refused on leaving the field, and by
    // the table when another workstation saved one meanwhile.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    digita(f->dbedtAnalise, QStringLiteral("1"));
    f->dbedtAnaliseExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Análise não existe ou já possui resultado registrado"));
    digita(f->dbedtAnalise, QStringLiteral("2"));
    dialogs->clear();
    f->dbedtAnaliseExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    digita(f->dbedtCodLabor, QStringLiteral("2"));
    digita(f->dbedtResponsavel, QStringLiteral("OUTRO"));
    // This row arrives after the exit handler accepted analysis 2, so only the save can still
    // notice it. Code 50 differs from the form's pending code 2, which makes the analysis the only
    // clash between the two results.
    db.execute(QStringLiteral("INSERT INTO RESULTADO (COD, ANALISE, LABORATORIO, RESPONSAVEL) VALUES (50, 2, 2, 'OUTRA ESTACAO')"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Análise não existe ou já possui resultado registrado"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RESULTADO WHERE ANALISE = 2")).toInt(), 1);

    // Its own analysis is not refused on a stored result; deleting it takes its pesticides.
    f->btnCancelarClick();
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->dbedtTurbidez->text(), QStringLiteral("0,7000"));
    EXPECT_EQ(f->cboxTotal->currentIndex(), -1);
    EXPECT_EQ(f->cboxTermo->currentIndex(), 1);
    dialogs->clear();
    // The exit handler runs here on a stored result. Analysis 1 does have a result, but it is this
    // very one, so the check must leave the record itself out.
    f->dbedtAnaliseExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM RESULTADO WHERE COD = 1) || (SELECT COUNT(*) FROM ANAXAGRO) "
                                   "FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("00"));
}

// Pesticide 2 is used by a result and pesticide 3 is created by the test. The final count of 3 is
// the two seeded pesticides plus MANCOZEBE, so the refused delete removed nothing.
TEST_F(AguaTest, PesticideRegisterGuardsItsDelete)
{
    db.execute(QStringLiteral("INSERT INTO RESULTADO (COD, ANALISE, LABORATORIO, RESPONSAVEL) VALUES (1, 1, 2, 'LAB')"));
    db.execute(QStringLiteral("INSERT INTO ANAXAGRO (RESULTADO, AGROTOXICO, QTD) VALUES (1, 2, 1)"));
    Tfrm_agrotoxico* f = mostra(agro);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Descrição do Agrotóxico deve ser informada"));
    digita(f->dbedtNome, QStringLiteral("MANCOZEBE"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM AGROTOXICO WHERE COD = 3")).toString(), QStringLiteral("MANCOZEBE"));
    f->btnFirstClick();
    f->btnNextClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esse Agrotóxico está vinculado á um Resultado de Análise"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AGROTOXICO")).toInt(), 3);
}
