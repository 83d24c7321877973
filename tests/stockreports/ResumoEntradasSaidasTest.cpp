// Entries and exits summary: the database function's balances, prices and
// transfer rule, the window's checks and arguments, and the query on the
// worker (waiting panel, buttons, closing while it runs, its error).
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "UDateEdit.h"
#include "URelResumoEntradasSaidasMedic.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Header for replacing the procedure's body while its parameters and result columns stay the same,
// so the window's call still fits. It ends in AS, and funcaoLenta appends the body.
const char* const kAssinatura =
    "ALTER PROCEDURE F_RESUMO_ENTRADAS_SAIDAS_MEDIC (IN_DATA_INICIAL DATE, IN_DATA_FINAL DATE, "
    "IN_LIST_ALMOXARIFADOS VARCHAR(1000), IN_LIST_MEDICAMENTOS VARCHAR(1000), IN_LIST_CLASSES VARCHAR(1000), "
    "IN_LIST_TIPO_MEDIC VARCHAR(1000), IN_TIPO_PRECO VARCHAR(20), IN_CONSIDERAR_TRANSFER DOM_BOOLEAN, "
    "IN_CONSIDERAR_ENTR_VLR_ZERADO DOM_BOOLEAN) RETURNS (OUT_COD BIGINT, OUT_NOME VARCHAR(100), "
    "OUT_PRECO_CALC_VLR_SLD_INICIAL DOUBLE PRECISION, OUT_PRECO_CALC_VLR_PERIODO DOUBLE PRECISION, "
    "OUT_SLD_INICIAL_QTDE DOUBLE PRECISION, OUT_SLD_INICIAL_VLR DOUBLE PRECISION, OUT_ENTRADAS_QTDE DOUBLE PRECISION, "
    "OUT_ENTRADAS_VLR DOUBLE PRECISION, OUT_SAIDAS_QTDE DOUBLE PRECISION, OUT_SAIDAS_VLR DOUBLE PRECISION, "
    "OUT_SLD_FINAL_QTDE DOUBLE PRECISION, OUT_SLD_FINAL_VLR DOUBLE PRECISION) AS ";

// The seeded movements are the source of the figures expected in these tests. For medicine 1 in
// February 2020: opening 100, entries 50 + 20 by transfer, exits 30 + 20 by transfer, closing 100
// + 70 - 50 = 120. A change to one movement changes many expected rows.
class ResumoEntradasSaidasTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        db.execute(S("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"));
        medic(1, "DIPIRONA", 1, 2.0, 1);
        medic(2, "AMOXICILINA", 2, 0.5, 2);
        // Never moves, so it has no row in the summary; a later test filters on it to get an empty
        // result.
        medic(3, "PARADO", 1, 9.0, 1);
        // The one movement before February: it makes the opening balance of 100 and gives medicine
        // 1 a last price of 3.
        entrada(1, "2020-01-10", 1, 1, 100, 3.0);
        entrada(2, "2020-02-05", 1, 1, 50, 0);   // a donation: no value
        entrada(3, "2020-02-07", 2, 2, 40, 1.25);
        saida(1, "2020-02-10", "Medicamento", 1, 1);
        linha(1, 1, 30);
        // Both ends of this transfer matter: it leaves warehouse 1 and enters warehouse 2, so its
        // effect depends on which warehouses are listed.
        db.execute(S("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2020-02-12', 1, 2, 'Medicamento')"));
        db.execute(S("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 1, 'L1', '2030-01-31', 20)"));
    }
    void entrada(qint64 cod, const char* data, int almox, int medic, int quant, double valor)
    {
        // The entry and its single line share the code given. The lot is fixed, so only quantity
        // and value tell entries of a medicine apart.
        db.execute(S("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (?, ?, ?, 'Medicamento')"),
                   {cod, S(data), almox});
        db.execute(S("insert into entradas2 (codentr, codpeca, lote, valid, quant, valor) values (?, ?, 'L1', '2030-01-31', ?, ?)"),
                   {cod, medic, quant, valor});
    }
    // The function's body replaced: busy for the given milliseconds, then
    // one row (or the statement's error when falha).
    void funcaoLenta(int ms, bool falha = false)
    {
        // The loop reads CAST('NOW') each time because CURRENT_TIMESTAMP stays fixed during a
        // statement and would never reach the end time. When falha is set, the text 'X' fails to
        // convert to an integer before SUSPEND, so the error arrives and no row does.
        db.execute(S(kAssinatura) + S("DECLARE VARIABLE V_FIM TIMESTAMP; BEGIN "
                                      "V_FIM = DATEADD(%1 MILLISECOND TO CAST('NOW' AS TIMESTAMP)); "
                                      "WHILE (CAST('NOW' AS TIMESTAMP) < V_FIM) DO OUT_COD = 0; "
                                      "OUT_COD = %2; OUT_NOME = 'LENTO'; OUT_SLD_INICIAL_QTDE = 1; OUT_SLD_INICIAL_VLR = 2; "
                                      "OUT_ENTRADAS_QTDE = 3; OUT_ENTRADAS_VLR = 4; OUT_SAIDAS_QTDE = 1; OUT_SAIDAS_VLR = 2; "
                                      "OUT_SLD_FINAL_QTDE = 3; OUT_SLD_FINAL_VLR = 4; SUSPEND; END")
                       .arg(ms)
                       .arg(falha ? S("CAST('X' AS INTEGER)") : S("7")));
    }
    static void periodo(TfrmRelResumoEntradasSaidasMedic& f, const QDate& ini, const QDate& fim)
    {
        f.dteDataInicial->SetDateValue(ini);
        f.dteDataFinal->SetDateValue(fim);
    }
    // 2020 is a leap year, so the 29th is the true end of the month. The January entry falls
    // before this period and the other seeded movements inside it.
    static void fevereiro(TfrmRelResumoEntradasSaidasMedic& f) { periodo(f, QDate(2020, 2, 1), QDate(2020, 2, 29)); }
    // Runs the events until the worker's run has ended.
    static void espera(TfrmRelResumoEntradasSaidasMedic& f)
    {
        // The wait handles events instead of sleeping, since the window needs its event loop to
        // move on. After a minute it gives up without failing, and the caller's own checks must
        // notice.
        QElapsedTimer t;
        t.start();
        while (f.Consultando() && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::shared_ptr<const TReportDocument> imprimeEEspera(TfrmRelResumoEntradasSaidasMedic& f)
    {
        // Must outlive the wait, because the preview opens after the query has ended and not
        // during the click. A null result means that nothing was previewed, which several tests
        // expect.
        RecordingReportOutput saida;
        f.btnImprimirClick();
        espera(f);
        return saida.lastPreviewed();
    }
    // Medicine code → the function's figures, the function called with the
    // given dates and arguments.
    QMap<qint64, QVector<double>> resumo(const QVariantList& args)
    {
        QMap<qint64, QVector<double>> r;
        // The two dates come first, so args must bring the other seven values in the order of the
        // procedure's parameters, nine in all.
        QVariantList p{S("2020-02-01"), S("2020-02-29")};
        p << args;
        for (const QVariantList& l : db.select(S("select out_cod, out_preco_calc_vlr_sld_inicial, out_preco_calc_vlr_periodo, "
                                                 "out_sld_inicial_qtde, out_entradas_qtde, out_saidas_qtde, out_sld_final_qtde, "
                                                 "out_sld_inicial_vlr, out_entradas_vlr, out_saidas_vlr, out_sld_final_vlr "
                                                 "from f_resumo_entradas_saidas_medic(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                               p)) {
            QVector<double> v;
            // Column 0 is the medicine code and becomes the key. The other ten follow the order of
            // the select, which is also the order of the expected vectors: two prices, four
            // quantities, four values.
            for (int i = 1; i < l.size(); ++i) v << l[i].toDouble();
            r.insert(l[0].toLongLong(), v);
        }
        return r;
    }
    static QStringList corpo(const TReportDocument& doc)
    {
        // Keeps the printed order, so the tests can check sorting. Code 7 is the row made by
        // funcaoLenta; headings and the period line are dropped.
        QStringList r;
        for (const QString& s : linhas(doc))
            if (s.startsWith(S("1 |")) || s.startsWith(S("2 |")) || s.startsWith(S("7 |")) || s.startsWith(S("Total:")))
                r << s;
        return r;
    }
};

// A null that still has the string type: it is passed where a list or the price type is not given,
// and compared with what the window passes.
const QVariant nulo{QMetaType(QMetaType::QString)};

} // namespace

TEST_F(ResumoEntradasSaidasTest, BalancesPricesAndTransfers)
{
    const int tipo = db.selectValue(S("select cod from tab_tipo where nome = 'TIPO_MEDICAM'")).toInt();
    // The filter and the register use different numbers: the medicine stores the sequence 8001,
    // while the "medicine type" case asks for code 7.
    db.execute(S("insert into tab_nome (seq, cod, nome, tab_tipo_cod, usuario_cod) values (8001, 7, 'GENERICO', ?, 1)"), {tipo});
    db.execute(S("update medic set cod_tipo_medicamento = 8001 where cod = 2"));
    using V = QVector<double>;
    using M = QMap<qint64, V>;
    struct Caso {
        const char* nome;
        QVariantList args;   // lists (warehouses, medicines, classes, types), price, transfers, zero-value entries
        M esperado;          // price before, price of the period, opening, entries, exits, closing, then the values
    };
    const QVariant ultima = S("ULTIMA_ENTRADA");
    // Opening value is opening quantity times the price before the period; the other three values
    // use the period's price. In the first case medicine 1 opens at 100 * 3 = 300, but the
    // donation sets the period's price to 0, so even the closing 120 are worth 0. Leaving out zero
    // values brings back the January price of 3: 70 * 3 = 210, 50 * 3 = 150, 120 * 3 = 360. A null
    // price type uses the register price of 2.
    const Caso casos[] = {
        // The last entry before the period prices the opening; the donation
        // is the last one of the period. Medicine 2 had no entry before:
        // its register price. A medicine without movement gives no row.
        {"last entry", {nulo, nulo, nulo, nulo, ultima, S("S"), S("S")},
         M{{1, V{3, 0, 100, 70, 50, 120, 300, 0, 0, 0}}, {2, V{0.5, 1.25, 0, 40, 0, 40, 0, 50, 0, 50}}}},
        {"last entry with a value", {nulo, nulo, nulo, nulo, ultima, S("S"), S("N")},
         M{{1, V{3, 3, 100, 70, 50, 120, 300, 210, 150, 360}}, {2, V{0.5, 1.25, 0, 40, 0, 40, 0, 50, 0, 50}}}},
        {"register price", {nulo, nulo, nulo, nulo, nulo, S("S"), S("N")},
         M{{1, V{2, 2, 100, 70, 50, 120, 200, 140, 100, 240}}, {2, V{0.5, 0.5, 0, 40, 0, 40, 0, 20, 0, 20}}}},
        // The transfer leaves warehouse 1 whether transfers count or not
        // (its other end is outside the list); between listed warehouses
        // it counts only when asked.
        {"one warehouse", {S("1"), nulo, nulo, nulo, nulo, S("S"), S("N")},
         M{{1, V{2, 2, 100, 50, 50, 100, 200, 100, 100, 200}}}},
        {"one warehouse, no transfers", {S("1"), nulo, nulo, nulo, nulo, S("N"), S("N")},
         M{{1, V{2, 2, 100, 50, 50, 100, 200, 100, 100, 200}}}},
        {"range, no transfers", {S(" 1 - 2 "), nulo, nulo, nulo, nulo, S("N"), S("N")},
         M{{1, V{2, 2, 100, 50, 30, 120, 200, 100, 60, 240}}, {2, V{0.5, 0.5, 0, 40, 0, 40, 0, 20, 0, 20}}}},
        {"unregistered warehouse", {S("5"), nulo, nulo, nulo, nulo, S("S"), S("N")}, M{}},
        {"medicine", {nulo, S("2,3"), nulo, nulo, nulo, S("S"), S("N")}, M{{2, V{0.5, 0.5, 0, 40, 0, 40, 0, 20, 0, 20}}}},
        {"class", {nulo, nulo, S("1"), nulo, nulo, S("S"), S("N")}, M{{1, V{2, 2, 100, 70, 50, 120, 200, 140, 100, 240}}}},
        {"medicine type", {nulo, nulo, nulo, S("7"), nulo, S("S"), S("N")}, M{{2, V{0.5, 0.5, 0, 40, 0, 40, 0, 20, 0, 20}}}},
    };
    // The whole map is compared, so a surplus medicine fails as well as a missing one. Exact
    // equality of doubles works because the prices 3, 2, 1.25 and 0.5 have exact binary forms.
    for (const Caso& c : casos) EXPECT_EQ(resumo(c.args), c.esperado) << c.nome;
}

TEST_F(ResumoEntradasSaidasTest, ChecksBeforeTheRun)
{
    TfrmRelResumoEntradasSaidasMedic f;
    f.FormShow(&f);
    const QDate hoje = QDate::currentDate();
    struct Caso {
        QDate ini, fim;
        const char* mensagem;
    };
    // Each case breaks one rule: no start date, no end date, dates in the wrong order, and an end
    // date of tomorrow.
    const Caso casos[] = {
        {QDate(), hoje, "Informe o período"},
        {QDate(2020, 2, 1), QDate(), "Informe o período"},
        {QDate(2020, 3, 1), QDate(2020, 2, 1), "A data inicial não pode ser posterior a data final"},
        {QDate(2020, 2, 1), hoje.addDays(1), "A data inicial e/ou final informada não pode ser posterior a data atual"},
    };
    for (const Caso& c : casos) {
        // The dialogs of the case before are dropped, so the count of one below belongs to this
        // case alone.
        dialogs->clear();
        periodo(f, c.ini, c.fim);
        EXPECT_EQ(imprimeEEspera(f), nullptr) << c.mensagem << " " << dialogs->texts().join(S("; ")).toStdString();
        ASSERT_EQ(dialogs->shown.size(), 1) << c.mensagem;
        EXPECT_EQ(dialogs->shown[0].caption, S("Validação"));
        EXPECT_EQ(dialogs->shown[0].text, S(c.mensagem));
    }
    // Today is a valid final date; the medicine never moved.
    dialogs->clear();
    periodo(f, hoje.addDays(-3), hoje);
    // The filter needs both the tick and the text; without the tick, the run would not be limited
    // to the medicine that never moved.
    f.chkMedicamento->setChecked(true);
    f.Medicamento.edt->setText(S("3"));
    EXPECT_EQ(imprimeEEspera(f), nullptr);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, S("Informação"));
    EXPECT_EQ(dialogs->shown[0].text, S("Nenhum dado retornado no período selecionado"));
}

TEST_F(ResumoEntradasSaidasTest, ArgumentsFollowTheWindow)
{
    TfrmRelResumoEntradasSaidasMedic f;
    f.FormShow(&f);
    fevereiro(f);
    EXPECT_TRUE(f.rdbUltimaEntrada->isChecked());
    EXPECT_TRUE(f.chkConsiderarEntrComValorZerado->isChecked());
    // Button 1 sorts by name and button 0 by code, as the report test below shows.
    EXPECT_EQ(f.rgOrdem->checkedId(), 1);
    struct Caso {
        bool ultima, zerado;
        QVariant tipoPreco, zeradoArg;
    };
    // The zero-value argument is "S" only for last entry with the box ticked. In the third case
    // the box is ticked but the register price is chosen, so "N" must be passed all the same.
    const Caso casos[] = {
        {true, true, S("ULTIMA_ENTRADA"), S("S")},
        {true, false, S("ULTIMA_ENTRADA"), S("N")},
        {false, true, nulo, S("N")},
        {false, false, nulo, S("N")},
    };
    for (const Caso& c : casos) {
        (c.ultima ? f.rdbUltimaEntrada : f.rdbPrecoCadastro)->setChecked(true);
        f.chkConsiderarEntrComValorZerado->setChecked(c.zerado);
        EXPECT_EQ(f.chkConsiderarEntrComValorZerado->isEnabled(), c.ultima);
        // The positions follow the procedure's parameters: 0 and 1 dates, 2 warehouses, 3
        // medicines, 4 classes, 5 types, 6 price type, 7 transfers, 8 zero-value entries.
        const QVariantList a = f.Argumentos();
        ASSERT_EQ(a.size(), 9);
        EXPECT_EQ(a[6], c.tipoPreco);
        EXPECT_EQ(a[7], QVariant(S("S")));
        EXPECT_EQ(a[8], c.zeradoArg);
    }
    // A filter passes its text only while ticked and not empty.
    f.chkMedicamento->setChecked(true);
    f.Medicamento.edt->setText(S("1, 3-4"));
    // The class gets text without a tick, and the type below gets a tick without text. Each half
    // alone must give a null argument, checked at positions 4 and 5.
    f.Classe.edt->setText(S("2"));
    f.chkTipoMedic->setChecked(true);
    const QVariantList a = f.Argumentos();
    EXPECT_EQ(a[0], QVariant(QDate(2020, 2, 1)));
    EXPECT_EQ(a[1], QVariant(QDate(2020, 2, 29)));
    EXPECT_TRUE(a[2].isNull());
    EXPECT_EQ(a[3], QVariant(S("1, 3-4")));
    EXPECT_TRUE(a[4].isNull());
    EXPECT_TRUE(a[5].isNull());
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmRelResumoEntradasSaidasMedic")));
}

TEST_F(ResumoEntradasSaidasTest, ReportLinesAndTotal)
{
    TfrmRelResumoEntradasSaidasMedic f;
    f.FormShow(&f);
    fevereiro(f);
    // Register prices make the lines easy to follow: 100 units at 2,00 are 200,000, and 40 at 0,50
    // are 20,000.
    f.rdbPrecoCadastro->setChecked(true);
    // Sorting by code has to be chosen, as the window starts with the name order.
    f.rgOrdem->button(0)->setChecked(true);
    auto doc = imprimeEEspera(f);
    ASSERT_TRUE(doc) << dialogs->texts().join(S("; ")).toStdString();
    const QStringList l = corpo(*doc);
    ASSERT_EQ(l.size(), 3) << l.join(S("\n")).toStdString();
    EXPECT_EQ(l[0], S("1 | DIPIRONA | 100,000 | 200,000 | 70,000 | 140,000 | 50,000 | 100,000 | 120,000 | 240,000"));
    EXPECT_EQ(l[1], S("2 | AMOXICILINA | 0,000 | 0,000 | 40,000 | 20,000 | 0,000 | 0,000 | 40,000 | 20,000"));
    // Each total is its column's sum.
    const auto numero = [](const QString& s) { return QString(s).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    const QStringList total = l[2].split(S(" | "));
    ASSERT_EQ(total.size(), 9);
    // The offsets differ because a total line has one cell before its figures and a medicine line
    // has two, code and name. For i = 0 the check is 100 = 100 + 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(numero(total[i + 1]), numero(l[0].split(S(" | "))[i + 2]) + numero(l[1].split(S(" | "))[i + 2])) << i;
    EXPECT_TRUE(linhas(*doc).contains(S("Período: 01/02/2020 até 29/02/2020")));
    EXPECT_TRUE(linhas(*doc).contains(S("Resumo de Entradas e Saídas de Medicamentos")));
    // "Nome" sorts on the name.
    f.rgOrdem->button(1)->setChecked(true);
    // The same window prints a second time, so this also shows that a finished run leaves it ready
    // for another.
    doc = imprimeEEspera(f);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(corpo(*doc)[0].startsWith(S("2 | AMOXICILINA")));
}

TEST_F(ResumoEntradasSaidasTest, SlowQueryKeepsTheWindowWaiting)
{
    // Three and a half seconds leave time for the first text and at least two changes at one per
    // second, which the check for three texts needs.
    funcaoLenta(3500);
    TfrmRelResumoEntradasSaidasMedic f;
    f.resize(600, 500);
    f.FormShow(&f);
    fevereiro(f);
    // Declared before the click and kept to the end, since the preview opens during the event loop
    // below.
    RecordingReportOutput saida;
    f.btnImprimirClick();
    // The click has returned while the query is still running, which shows that the window is not
    // blocked.
    ASSERT_TRUE(f.Consultando());
    QStringList textos;
    // Once false it stays false, so a single moment with an enabled button or a hidden panel fails
    // the test.
    bool botoesDesligados = true;
    QElapsedTimer t;
    t.start();
    while (f.Consultando() && t.elapsed() < 60000) {
        botoesDesligados = botoesDesligados && !f.btnImprimir->isEnabled() && !f.btnFechar->isEnabled()
                           && !f.pnlAguarde->isHidden();
        // A text is stored only when it differs from the last one, so the list holds the changes
        // and not one entry for each pass.
        if (textos.isEmpty() || textos.last() != f.pnlAguarde->text()) textos << f.pnlAguarde->text();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(botoesDesligados);
    // A new text every second, round the three.
    ASSERT_GE(textos.size(), 3) << textos.join(S("|")).toStdString();
    // The shorter texts are padded with spaces to the same length, and those spaces are part of
    // the comparison.
    const QStringList ciclo{S("Aguarde, consultando.  "), S("Aguarde, consultando.. "), S("Aguarde, consultando...")};
    // The remainder wraps the list round: the text at index 3 must be the first one again.
    for (int i = 0; i < textos.size(); ++i) EXPECT_EQ(textos[i], ciclo[i % 3]) << i;
    EXPECT_TRUE(f.pnlAguarde->isHidden());
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    EXPECT_TRUE(f.btnFechar->isEnabled());
    ASSERT_TRUE(saida.lastPreviewed());
    // The procedure returned one row, so the totals repeat its figures.
    EXPECT_EQ(corpo(*saida.lastPreviewed()),
              (QStringList{S("7 | LENTO | 1,000 | 2,000 | 3,000 | 4,000 | 1,000 | 2,000 | 3,000 | 4,000"),
                           S("Total: | 1,000 | 2,000 | 3,000 | 4,000 | 1,000 | 2,000 | 3,000 | 4,000")}));
}

TEST_F(ResumoEntradasSaidasTest, ErrorOfTheQueryShownAfterThePanel)
{
    // No delay, so the error may arrive almost at once; the panel and the buttons must still
    // return to their resting state.
    funcaoLenta(0, true);
    TfrmRelResumoEntradasSaidasMedic f;
    f.FormShow(&f);
    fevereiro(f);
    dialogs->clear();
    EXPECT_EQ(imprimeEEspera(f), nullptr);
    EXPECT_TRUE(f.pnlAguarde->isHidden());
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    EXPECT_TRUE(f.btnFechar->isEnabled());
    // The error must be reported exactly once, and no message about missing data may follow it.
    ASSERT_EQ(dialogs->shown.size(), 1);
    // Two texts are accepted: one that begins with the window's title, or the general message.
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(S("Tela.: Resumo de Entradas e Saídas de Medicamentos"))
                || dialogs->shown[0].text == S("Ocorreu um erro, contatar o Suporte Técnico"))
        << dialogs->shown[0].text.toStdString();
}

TEST_F(ResumoEntradasSaidasTest, ClosingWhileTheQueryRuns)
{
    // Much longer than the rest of the test needs, so a run that has ended after close() was ended
    // by closing and not by finishing.
    funcaoLenta(20000);
    RecordingReportOutput saida;
    // Created on the heap so that it can be destroyed in the middle of the test, while the event
    // loop and saida live on.
    auto* f = new TfrmRelResumoEntradasSaidasMedic;
    f->FormShow(f);
    fevereiro(*f);
    f->btnImprimirClick();
    ASSERT_TRUE(f->Consultando());
    // These 300 milliseconds of event handling let the worker get into the query, so the close
    // meets a run in progress.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    dialogs->clear();
    f->close();
    // The run must be over by the time close() returns, because the window is deleted on the next
    // line.
    EXPECT_FALSE(f->Consultando());
    delete f;
    // Delivers what was still queued when the window went away; such an event must not open a
    // preview or a dialog.
    QCoreApplication::processEvents();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("; ")).toStdString();
    // The database is free again for the next work.
    EXPECT_EQ(db.selectValue(S("select count(*) from medic")).toInt(), 3);
}

TEST_F(ResumoEntradasSaidasTest, RestrictedUserPrintsHisWarehousesOnly)
{
    // Comes before FormShow, after which the warehouse filter is already ticked and filled with
    // the user's own list, 1 and 2.
    usuarioRestrito();
    TfrmRelResumoEntradasSaidasMedic f;
    f.FormShow(&f);
    fevereiro(f);
    f.rdbPrecoCadastro->setChecked(true);
    EXPECT_TRUE(f.chkAlmoxarifado->isChecked());
    EXPECT_EQ(f.Almoxarifado.edt->text(), S("1,2"));
    struct Caso {
        bool marcado;
        const char* lista;
        const char* mensagem;   // null: the report prints
    };
    // For this user an empty filter does not mean all warehouses: an unticked box and an empty
    // list are both refused. Warehouse 9 is outside his list, and the message names it without the
    // permitted 1.
    const Caso casos[] = {
        {true, "1,9", "Almoxarifado [9] não autorizado"},
        {false, "1", "Nenhum almoxarifado foi selecionado"},
        {true, "", "Nenhum almoxarifado foi selecionado"},
        {true, "2", nullptr},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        f.chkAlmoxarifado->setChecked(c.marcado);
        f.Almoxarifado.edt->setText(S(c.lista));
        const auto doc = imprimeEEspera(f);
        if (c.mensagem) {
            EXPECT_EQ(doc, nullptr) << c.lista;
            // The whole list is compared, so a second message would fail the case too.
            EXPECT_EQ(mensagens(), QStringList{S(c.mensagem)}) << c.lista;
        } else {
            ASSERT_TRUE(doc);
            // Warehouse 2 received the transfer and amoxicillin's entry.
            EXPECT_EQ(corpo(*doc),
                      (QStringList{S("2 | AMOXICILINA | 0,000 | 0,000 | 40,000 | 20,000 | 0,000 | 0,000 | 40,000 | 20,000"),
                                   S("1 | DIPIRONA | 0,000 | 0,000 | 20,000 | 40,000 | 0,000 | 0,000 | 20,000 | 40,000"),
                                   S("Total: | 0,000 | 0,000 | 60,000 | 60,000 | 0,000 | 0,000 | 60,000 | 60,000")}));
        }
    }
}
