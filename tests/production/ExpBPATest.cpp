// The two BPA exports on a small municipality: three units (one reporting
// through another, one reporting through none), lines of several origins, a
// patient with accents and a full address. The expected bytes are written
// here field by field.
#include "TestDb.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExp_BPAConsolidado.h"
#include "UExp_BPAIndividual.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>


namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Gives one byte per character, so a field padded to a width in characters keeps that width in
// bytes; in UTF-8 the Ú of SAÚDE would take two bytes and shift what follows. A character above
// 0xFF becomes '?', and 0x80 to 0x9F, where the code page differs from Latin-1, must not occur in
// the expected texts.
QByteArray cp1252(const QString& s)
{
    QByteArray b;
    for (QChar c : s) b.append(char(c.unicode() <= 0xFF ? c.unicode() : '?'));  // the texts here are Latin-1
    return b;
}

// Fixture shared by both export windows. SetUp seeds the units, procedures and production that the
// expected figures depend on, so a changed quantity, age or procedure here changes control numbers
// and file lines in several tests.
class ExpBPATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        // Unit 2 reports through unit 1, while unit 3 has no geraunidade. The procedures with
        // registro '01' come out in the consolidated file and the one with '02' in the individual
        // file. The quantities 3 (unit 2) and 2 (unit 1) give the sum 5 for unit 1; the attendance
        // of unit 3 carries no quantity and is exported as one.
        const QStringList sql = {
            "insert into ups (cod, codcnes, razao, nfan, sigla, cpfcnpj, geraunidade) "
            "values (1, '1111111', 'SECRETARIA MUNICIPAL DE SAÚDE', 'SMS', 'SMS', '12.345.678/0001-99', 1)",
            "insert into ups (cod, codcnes, razao, nfan, geraunidade) values (2, '2222222', 'UBS NORTE', 'UBS NORTE', 1)",
            "insert into ups (cod, codcnes, razao, nfan) values (3, '3333333', 'UBS SUL', 'UBS SUL')",
            "insert into procednovo (codigo, nome, valida_idade, tpfinanc) values ('0301010064', 'CONSULTA', 'S', 'AB - ATENCAO BASICA')",
            "insert into procednovo (codigo, nome, valida_idade, tpfinanc) values ('0101010010', 'ATIVIDADE', 'N', 'MAC - MEDIA E ALTA COMPLEXIDADE')",
            "insert into procednovo (codigo, nome, valida_idade) values ('0301010072', 'CONSULTA ESPEC', 'S')",
            "insert into procedregistro (procednovo, registro, inic_valid) values ('0301010064', '01', '2020-01-01')",
            "insert into procedregistro (procednovo, registro, inic_valid) values ('0101010010', '01', '2020-01-01')",
            "insert into procedregistro (procednovo, registro, inic_valid) values ('0301010072', '02', '2020-01-01')",
            // P in unit 2 (reports through 1), D in unit 1
            "insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
            "values (2, '2026-11-03', 202611, '223505', 41, '0301010064', 30, 3, 0)",
            "insert into bpadata (unid, datapro, cbomed, proced, idade, qtd, comp) "
            "values (1, '2026-11-04', '322205', '0101010010', 12, 2, '202611')",
            // F in unit 3, individual
            "insert into funcionarios (cod, nome, cns, ativo) values (40, 'DRA ANA', '980016281953789', 'S')",
            "insert into bairros (codi_bairros, nome_bairros) values (5, 'SÃO CRISTÓVÃO')",
            "insert into ruas (codi_ruas, nome_ruas, cod_tipo) values (6, 'AVENIDA BRASÍLIA', '8')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes, nsus, codi_cidades, raca, "
            "cepe_pacientes, codi_ruas, comp_pacientes, nume_pacientes, codi_bairros, fone_pacientes, email) "
            "values (1, 'JOÃO DA CONCEIÇÃO', '2000-03-15', 'M', '700000000000005', '4314902', '3', '96200100', 6, 'CASA 2', '45', 5, "
            "'(53) 3232-1000', 'joao@exemplo.org')",
            "insert into atendnovo (cod, pac, data, comp, unid, carater_cod) values (10, 1, '2026-11-14', 202611, 3, 1)",
            "insert into atprocednovo (codat, codproced, codcbo, func, exc, cid10) values (10, '0301010072', '225125', 40, 0, 'J069')",
        };
        for (const QString& s : sql) db.execute(s);
        arquivo = QDir(dir->path()).filePath(S("saida.txt"));
    }

    // Opens either window in the state the tests start from: 11/2026, with unit 1 as the
    // responsible one, whose name and number fill the header. Setting text from code does not move
    // the focus, so the exit handler is called by hand.
    template <class W>
    std::unique_ptr<W> abre()
    {
        auto w = std::make_unique<W>();
        w->show();
        w->edtCompet->setText(S("11/2026"));
        w->edtUPSResp->setText(S("1"));
        w->edtUPSRespExit();
        return w;
    }
    // A missing file and an empty one both come back as an empty array, so a comparison with
    // expected bytes fails in either case instead of stopping the test.
    QByteArray lido()
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds the header line without its line end. The line count includes the header itself, so
    // one detail line is passed as 2. The control number needs no padding: it is a remainder of 0
    // to 1110 plus 1111, hence four digits in every case.
    QString cabecalho(int linhas, int folhas, int controle)
    {
        // Names are padded with blanks on the right, to 30 places for the first and 6 for the
        // short one, and the CNPJ loses its punctuation: 12.345.678/0001-99 becomes
        // 12345678000199.
        return S("01#BPA#202611") + QString::number(linhas).rightJustified(6, QLatin1Char('0'))
               + QString::number(folhas).rightJustified(6, QLatin1Char('0')) + QString::number(controle)
               + S("SECRETARIA MUNICIPAL DE SAÚDE ") + S("SMS   ") + S("12345678000199")
               + S("SECRETARIA MUNICIPAL DE SAÚDE           ") + S("M") + blanks(10);
    }
    QString arquivo;
};

// Follows the consolidated export from the list of units to the bytes on disk. Unit 2 is not in
// the list but comes along with unit 1, and the attendance of unit 3 stays out because its
// procedure belongs to the individual file.
TEST_F(ExpBPATest, ConsolidatedFileSumsThroughTheReportingUnitByteByByte)
{
    // a line of unit 3 opens a sheet of its own CNES
    db.execute(S("insert into bpadata (unid, datapro, cbomed, proced, idade, qtd, comp) "
                 "values (3, '2026-11-05', '322205', '0101010010', 5, 4, '202611')"));
    auto w = abre<TfrmExp_BPAConsolidado>();
    w->edtGeraUPS->setText(S("1, 3"));
    w->edtGeraUPSExit();
    w->btnCalcularClick();
    EXPECT_TRUE(dialogs->shown.size() >= 1);
    bool avisou = false;
    // All dialogs are searched, not just the last one, since the notice need not be the final
    // message of the calculation.
    for (const auto& r : dialogs->shown) avisou |= r.text == S("UPS 2 também será gerada !");
    EXPECT_TRUE(avisou);
    ASSERT_TRUE(w->btnExportar->isEnabled());
    // Each line adds its quantity and its procedure code as a number: 503030093 in total, which
    // leaves 401 after division by 1111, so the control number is 1512. The LL suffix keeps the
    // sum in 64 bits before the result is narrowed to int.
    const int controle = int((3 + 301010064LL + 2 + 101010010LL + 4 + 101010010LL) % 1111 + 1111);
    EXPECT_EQ(w->edtControle->text(), QString::number(controle));
    // Despite the name of the field, this is the sum of the quantities, 3 + 2 + 4 = 9; the ages
    // 30, 12 and 5 would give 47.
    EXPECT_EQ(w->edtSomaIdade->text(), S("9"));

    // The refusal for lack of a file must leave the calculation usable, because the next export
    // runs without calculating again.
    w->btnExportarClick();   // no file chosen yet
    EXPECT_EQ(dialogs->lastText(), S("Arquivo de exportação inválido"));

    w->edtArquivo->setText(arquivo);
    w->btnExportarClick();
    // The line of unit 2 carries CNES 1111111, that of the unit it reports through. Within one
    // CNES the line number runs 01, 02; at the change to 3333333 the sheet goes from 001 to 002
    // and the line restarts at 01. The age is written only where valida_idade is 'S': 030 for the
    // first procedure, but 000 for the other, although its rows hold 12 and 5.
    const QByteArray esperado = cp1252(cabecalho(4, 1, controle)) + "\r\n"
                                + cp1252(S("02") + S("1111111") + S("202611") + S("223505") + S("001") + S("01")
                                         + S("0301010064") + S("030") + S("000003") + S("BPA")) + "\r\n"
                                + cp1252(S("02") + S("1111111") + S("202611") + S("322205") + S("001") + S("02")
                                         + S("0101010010") + S("000") + S("000002") + S("BPA")) + "\r\n"
                                + cp1252(S("02") + S("3333333") + S("202611") + S("322205") + S("002") + S("01")
                                         + S("0101010010") + S("000") + S("000004") + S("BPA")) + "\r\n";
    EXPECT_EQ(lido(), esperado);
    EXPECT_EQ(dialogs->lastText(), S("Arquivo exportado com sucesso. Campo de controle número: ") + QString::number(controle));
    // A successful export uses up the calculation: the button stays off until "Calcular" runs
    // again.
    EXPECT_FALSE(w->btnExportar->isEnabled());
}

// With no geraunidade the line keeps CNES 3333333, while the header still names unit 1, the
// responsible one. The single line also shows how each kind of patient field is cut, padded or
// converted.
TEST_F(ExpBPATest, IndividualFileKeepsAUnitWithoutReportingUnitUnderItsOwnCnes)
{
    auto w = abre<TfrmExp_BPAIndividual>();
    w->edtGeraUPS->setText(S("3"));
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnExportar->isEnabled()) << dialogs->lastText().toStdString();
    // One procedure of quantity 1: 301010073 leaves 177 after division by 1111, so the control
    // number is 1288.
    const int controle = int((1 + 301010072LL) % 1111 + 1111);
    EXPECT_EQ(w->edtControle->text(), QString::number(controle));
    w->edtArquivo->setText(arquivo);
    w->btnExportarClick();
    // Several values are derived: the age is 026, since the birthday of 15 March has passed by 14
    // November 2026; the city 4314902 loses its last digit; the phone is reduced to digits and
    // filled to eleven with a zero. Padding differs by field: the street is filled with blanks on
    // the right, the district with blanks on the left, and the complement with zeros on the left,
    // as in 0000CASA 2.
    const QString linha = S("03") + S("3333333") + S("202611") + S("980016281953789") + S("225125") + S("20261114")
                          + S("001") + S("01") + S("0301010072") + S("700000000000005") + S("M") + S("431490")
                          + S("J069") + S("026") + S("000001") + S("01") + S("0000000000000") + S("BPA")
                          + S("JOÃO DA CONCEIÇÃO             ") + S("20000315") + S("03") + blanks(4) + S("010")
                          + S("000") + S("000") + blanks(26) + S("96200100") + S("008")
                          + S("AVENIDA BRASÍLIA              ") + S("0000CASA 2") + S("00045")
                          + S("                 SÃO CRISTÓVÃO") + S("05332321000")
                          + S("joao@exemplo.org                        ");
    // Checks the expectation itself first, so a miscounted blank in the literals above is reported
    // as a wrong length and not as a difference in the exported file.
    ASSERT_EQ(linha.size(), 328);
    EXPECT_EQ(lido(), cp1252(cabecalho(2, 1, controle)) + "\r\n" + cp1252(linha) + "\r\n");
}

// Covers input refused by each window, a destination that cannot be created, and an option changed
// after a good calculation. The windows word the same refusal differently, so the messages are
// compared per window.
TEST_F(ExpBPATest, RefusalsAndAChangeAfterCalculatingBlocksTheExport)
{
    auto w = abre<TfrmExp_BPAConsolidado>();
    struct Caso { const char* compet; const char* ups; const char* mensagem; };
    // The third case leaves the list of units empty; the fourth has an item that is not a unit
    // code, which is refused and quoted whole in the message. None of the cases may enable the
    // export.
    for (const Caso& c : {Caso{"13/2026", "1", "Competência [13/2026] inválida"},
                          Caso{"11/2020", "1", "Competência [11/2020] inválida"},
                          Caso{"11/2026", "", "Informe a UPS para exportar."},
                          Caso{"11/2026", "1) OR 1=1 --", "Item inválido em Gerar UPS: [1) OR 1=1 --]"}}) {
        // Without this, the message of the previous case could still be the last one and hide a
        // calculation that said nothing.
        dialogs->clear();
        w->edtCompet->setText(S(c.compet));
        w->edtGeraUPS->setText(S(c.ups));
        w->btnCalcularClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << c.compet << " " << c.ups;
        EXPECT_FALSE(w->btnExportar->isEnabled());
    }
    w->edtCompet->setText(S("11/2026"));
    // A unit that reports through another is turned down when it is named itself, and the message
    // gives the unit to use instead, here 1. Unit 9 is not in the table and gets a different
    // message.
    w->edtGeraUPS->setText(S("2"));
    dialogs->clear();
    w->edtGeraUPSExit();
    EXPECT_EQ(dialogs->lastText(), S("Esta UPS esta associada a UPS.: [1]"));
    w->edtGeraUPS->setText(S("9"));
    w->edtGeraUPSExit();
    EXPECT_EQ(dialogs->lastText(), S("UPS inexistente não preenchido "));

    w->edtGeraUPS->setText(S("1"));
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnExportar->isEnabled());
    // The folders nao/existe are not there, so the file cannot even be opened. This is a different
    // message from the one for a write that fails after the export has begun.
    const QString semPasta = QDir(dir->path()).filePath(S("nao/existe/PA111111.NOV"));
    w->edtArquivo->setText(semPasta);
    w->btnExportarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não foi possível criar o arquivo "))) << dialogs->lastText().toStdString();
    EXPECT_FALSE(QFile::exists(semPasta));
    // Changing an option counts as a change of the input, so the figures calculated before no
    // longer allow an export.
    w->rbExames->setChecked(true);
    EXPECT_FALSE(w->btnExportar->isEnabled());
    w->edtArquivo->setText(arquivo);
    // Calling the handler directly bypasses the disabled button, so this shows that the handler
    // also refuses to write without a valid calculation.
    w->btnExportarClick();
    EXPECT_FALSE(QFile::exists(arquivo));

    auto ind = abre<TfrmExp_BPAIndividual>();
    ind->edtGeraUPS->setText(S("3"));
    // With every kind of attendance unchecked no line could be chosen, and the window refuses
    // instead of calculating an empty result.
    for (int i = 0; i < ind->cklCarater->count(); ++i) ind->cklCarater->item(i)->setCheckState(Qt::Unchecked);
    ind->btnCalcularClick();
    EXPECT_EQ(dialogs->lastText(), S("Carater de atendimento inválido"));
    // The kinds are still unchecked, so getting the message about the month shows that the month
    // is checked first.
    ind->edtCompet->setText(S("13/2026"));
    ind->btnCalcularClick();
    EXPECT_EQ(dialogs->lastText(), S("Competencia inválida"));
}

// Both windows share the button handler through the base class but differ in the subfolder, BPA/
// or BPA/Indiv/, and in the wording for a bad month. The proposal is only a starting point: the
// field takes the path the user picks.
TEST_F(ExpBPATest, TheFileButtonProposesTheNameInTheDataFolder)
{
    TConfigLocal::SetValue(S("pasta_dados"), dir->path());
    for (int individual = 0; individual < 2; ++individual) {
        std::unique_ptr<TfrmExp_BPA> w;
        if (individual) w = abre<TfrmExp_BPAIndividual>();
        else w = abre<TfrmExp_BPAConsolidado>();
        dialogs->clear();
        // No unit has been entered yet, so there is no CNES to build a file name from.
        w->spbtnArquivoClick();
        EXPECT_EQ(dialogs->lastText(), S("UPS não preenchida ou CNES inválido"));
        w->edtGeraUPS->setText(S("1"));
        const QString escolhido = QDir(dir->path()).filePath(S("escolhido.txt"));
        // The answer is queued before the click because the handler asks for the file and uses the
        // reply within the same call.
        dialogs->answer(mbOK, escolhido);
        w->spbtnArquivoClick();
        ASSERT_FALSE(dialogs->shown.isEmpty());
        const QString pasta = individual ? S("BPA/Indiv/") : S("BPA/");
        EXPECT_EQ(dialogs->shown.last().kind, TDialogRequest::SaveFile);
        // The value of the request is the name proposed to the user. It joins PA, six digits of
        // the seven-digit CNES 1111111, and the month of 11/2026 as the extension NOV.
        EXPECT_EQ(dialogs->shown.last().value, QDir(dir->path()).filePath(pasta + S("PA111111.NOV")));
        EXPECT_EQ(w->edtArquivo->text(), escolhido);
        w->edtCompet->setText(S("13/2026"));
        w->spbtnArquivoClick();
        EXPECT_EQ(dialogs->lastText(), individual ? S("Competência invalida") : S("Competência [13/2026] inválida"));
    }
}

// The warnings about a missing card stop at ten so that a long export does not drown the user in
// dialogs, but the limit must not drop lines from the file.
TEST_F(ExpBPATest, TwelvePatientsWithoutCardGiveTenWarningsAndTwelveLines)
{
    // Codes 100 to 111 stay clear of patient 1 and attendance 10 from SetUp; each number serves as
    // both patient and attendance code.
    for (int p = 100; p < 112; ++p) {
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes) values (?, ?, '1990-01-01', 'F')"),
                   {p, S("PACIENTE %1").arg(p)});
        db.execute(S("insert into atendnovo (cod, pac, data, comp, unid) values (?, ?, '2026-11-10', 202611, 3)"), {p, p});
        db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (?, '0301010072', '225125', 40, 0)"), {p});
    }
    auto w = abre<TfrmExp_BPAIndividual>();
    w->edtGeraUPS->setText(S("3"));
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnExportar->isEnabled());
    w->edtArquivo->setText(arquivo);
    // Drops what the calculation showed, so that only the dialogs of the export are counted.
    dialogs->clear();
    w->btnExportarClick();
    int avisos = 0;
    for (const auto& r : dialogs->shown) avisos += r.text.startsWith(S("Cartão do SUS não preenchido para [PACIENTE "));
    EXPECT_EQ(avisos, 10);
    EXPECT_EQ(w->AvisosCNS(), 10);
    // SetUp adds one attendance in unit 3, of a patient who has a card: 13 detail lines and the
    // header make 14 line ends.
    EXPECT_EQ(lido().count("\r\n"), 1 + 13);   // header, twelve patients and the first one
}

// One procedure gets a null financing type and the other an empty one, and a single entry of the
// list must admit both. A plain comparison with '' in SQL would miss the null row and give 2
// instead of 5.
TEST_F(ExpBPATest, NotInformedFinancingAdmitsNullAndBlankTypes)
{
    db.execute(S("update procednovo set tpfinanc = null where codigo = '0301010064'"));
    db.execute(S("update procednovo set tpfinanc = '' where codigo = '0101010010'"));
    db.execute(S("insert into procednovo (codigo, nome, tpfinanc) values ('0999999999', 'OUTRO', 'VIGILANCIA EM SAUDE')"));
    auto w = abre<TfrmExp_BPAConsolidado>();
    // The entry is looked up by its text, so the test does not depend on its position; the
    // assertion after the loop guards the pointer before it is used.
    QListWidgetItem* nao = nullptr;
    for (int i = 0; i < w->cklFinanciamento->count(); ++i)
        if (w->cklFinanciamento->item(i)->text() == S("[NÃO INFORMADO]")) nao = w->cklFinanciamento->item(i);
    ASSERT_NE(nao, nullptr);
    nao->setCheckState(Qt::Checked);
    w->edtGeraUPS->setText(S("1"));
    w->btnCalcularClick();
    // The 3 of unit 2, which has the null type, plus the 2 of unit 1, which has the empty one.
    EXPECT_EQ(w->edtSomaIdade->text(), S("5"));
}

// Runs the same steps on both windows: calculate, repeat, change the list, calculate again.
// Figures must belong to the fields as they stand, and the notice about unit 2 is repeated only
// once the list has changed.
TEST_F(ExpBPATest, FiguresOfAnEarlierCalculationNeverStayAndTheReportingNoticeComesOncePerList)
{
    // Counts the notices since the last clear, so each step below clears the dialogs before its
    // click.
    const auto avisos = [&] {
        int n = 0;
        for (const auto& r : dialogs->shown) n += r.text == S("UPS 2 também será gerada !");
        return n;
    };
    auto con = abre<TfrmExp_BPAConsolidado>();
    auto ind = abre<TfrmExp_BPAIndividual>();
    struct Janela {
        TfrmExp_BPA* w;
        QList<QLineEdit*> figuras;
    };
    // Pairs each window with its own result fields, two for the consolidated one and three for the
    // individual one, so the loop body can work through the base class.
    for (const Janela& j : {Janela{con.get(), {con->edtControle, con->edtSomaIdade}},
                            Janela{ind.get(), {ind->edtControle, ind->edtQtdProced, ind->edtTotalGeral}}}) {
        SCOPED_TRACE(j.w->objectName().toStdString());
        // True only when every field is empty. Its negation therefore means that at least one is
        // filled, not that all are.
        const auto vazias = [&] {
            bool v = true;
            for (QLineEdit* e : j.figuras) v = v && e->text().isEmpty();
            return v;
        };
        j.w->edtGeraUPS->setText(S("1, 3"));
        dialogs->clear();
        j.w->btnCalcularClick();
        ASSERT_TRUE(j.w->btnExportar->isEnabled()) << dialogs->lastText().toStdString();
        EXPECT_EQ(avisos(), 1);
        EXPECT_FALSE(vazias());
        dialogs->clear();
        j.w->btnCalcularClick();   // the same list: the notice was given
        EXPECT_EQ(avisos(), 0);
        EXPECT_FALSE(vazias());
        // The same two units in another order: the text of the list is what counts, so the figures
        // go and the notice is due again.
        j.w->edtGeraUPS->setText(S("3, 1"));   // a changed field: the figures go with the calculation
        EXPECT_TRUE(vazias());
        EXPECT_FALSE(j.w->btnExportar->isEnabled());
        dialogs->clear();
        j.w->btnCalcularClick();
        EXPECT_EQ(avisos(), 1);
        ASSERT_FALSE(vazias());
    }
    // a refused "Calcular" over unchanged fields: nothing of the earlier one is shown
    db.execute(S("delete from atprocednovo"));
    dialogs->clear();
    // The last pass of the loop left this window calculated with its figures filled. No field has
    // changed since, so the clearing has to come from "Calcular" itself.
    ind->btnCalcularClick();
    EXPECT_EQ(dialogs->lastText(), S("Não há registros nesta competência"));
    EXPECT_TRUE(ind->edtControle->text().isEmpty());
    EXPECT_TRUE(ind->edtQtdProced->text().isEmpty());
    EXPECT_TRUE(ind->edtTotalGeral->text().isEmpty());
    EXPECT_FALSE(ind->btnExportar->isEnabled());
}

// The failure comes after the file has been started, unlike a folder that is missing from the
// outset. The calculation must survive it, so that the user can export again without
// recalculating.
TEST_F(ExpBPATest, AFailedWriteSaysSoAndLeavesTheStatusOfTheCalculation)
{
    // a patient without card: its warning comes while the file is being written
    db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes) "
                 "values (100, 'SEM CARTAO', '1990-01-01', 'F')"));
    db.execute(S("insert into atendnovo (cod, pac, data, comp, unid) values (100, 100, '2026-11-10', 202611, 3)"));
    db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (100, '0301010072', '225125', 40, 0)"));
    auto w = abre<TfrmExp_BPAIndividual>();
    w->edtGeraUPS->setText(S("3"));
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnExportar->isEnabled());
    const QString pastaSaida = QDir(dir->path()).filePath(S("saida"));
    ASSERT_TRUE(QDir().mkpath(pastaSaida));
    const QString destino = QDir(pastaSaida).filePath(S("PA333333.NOV"));
    w->edtArquivo->setText(destino);
    // The folder goes away under the export: the file cannot be completed.
    dialogs->autoOk = false;
    // The warning is raised between two writes, which makes it a fixed point at which to remove
    // the folder. With autoOk off the hook sees the dialog; other dialogs pass through it without
    // effect.
    dialogs->onUnscripted = [&](const TDialogRequest& r) {
        if (r.text.startsWith(S("Cartão do SUS não preenchido"))) QDir(pastaSaida).removeRecursively();
    };
    dialogs->clear();
    w->btnExportarClick();
    dialogs->autoOk = true;
    // The hook holds references to locals of this test and would remove the folder again during
    // the second export, so it is taken off first.
    dialogs->onUnscripted = nullptr;
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro ao gravar o arquivo "))) << dialogs->lastText().toStdString();
    // The status goes back to that of the calculation; a status from the middle of the export
    // would suggest that a file exists.
    EXPECT_EQ(w->edtStatus->text(), S("Preparado"));
    EXPECT_FALSE(QFile::exists(destino));
    ASSERT_TRUE(w->btnExportar->isEnabled());
    ASSERT_TRUE(QDir().mkpath(pastaSaida));
    // The same path and the same calculation now succeed, and only now does the status change to
    // exported.
    w->btnExportarClick();   // the folder is back
    EXPECT_EQ(w->edtStatus->text(), S("Exportado"));
    EXPECT_TRUE(QFile::exists(destino));
}

}  // namespace
