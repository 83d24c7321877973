// The month-end of a new installation, on a database made by the creation
// program: the national tables come from small files in the national formats
// (the occupation file and the SIGTAP dBASE tables, written here), a month of
// attendances, the closing of the competence and both BPA files, checked
// against the file layout.
#include "TestDb.h"

#include "DbfEscritor.h"
#include "LocalSettings.h"
#include "UBPA_Encerramento.h"
#include "UCadastroCBO.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExp_BPAConsolidado.h"
#include "UExp_BPAIndividual.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UImportacaoCBO.h"
#include "UImportacaoSUS.h"
#include "UVacina_Registro.h"
#include "HorusServico.h"
#include "UExportacaoEsus.h"
#include "UExportacaoHORUSv2.h"
#include "UDateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// One byte per character, as the dBASE field widths need: "ATENÇÃO" takes 7 bytes here but 9 in
// UTF-8.
QByteArray B(const char* t) { return TFuncaoGeral::Windows1252(QString::fromUtf8(t)); }

const QString kSenha = S("Segredo do fim do mes");

// Swaps the database of the base fixture for one made by the creation program, so whatever a test
// doesn't insert or import itself has to come from that program.
class FimDoMesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The base fixture's connection is closed here because the same db object is reopened
        // below on the new file.
        db.close();
        const QString pasta = dir->path() + S("/instalacao");
        QProcess p;
        // The municipality travels as one argument with three parts split by semicolons. Its code,
        // 4106902, is used again for the patient and comes out as 410690 in the individual BPA
        // file.
        p.start(QCoreApplication::applicationDirPath() + S("/morvexa-criabanco"),
                {S("--banco"), pasta + S("/MORVEXA.FDB"), S("--log"), pasta + S("/QuorinLOG.FDB"), S("--senha-master-stdin"),
                 S("--unidade"), S("UBS Vale Verde"), S("--prefeitura"), S("Prefeitura Municipal de Vale Verde"),
                 S("--municipio"), S("4106902;Vale Verde;80010-000")});
        ASSERT_TRUE(p.waitForStarted(30000));
        // The newline ends the password line, and closing the channel gives the program an end of
        // input, so it can't sit waiting for more.
        p.write((kSenha + QLatin1Char('\n')).toUtf8());
        p.closeWriteChannel();
        // Up to five minutes are allowed for creating the databases. The exit code is checked
        // next, before the file is opened, and the program's error output is shown if it is not
        // zero.
        ASSERT_TRUE(p.waitForFinished(300000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        db.open(TestDb::params(pasta + S("/MORVEXA.FDB")));
        // The settings must name the new databases before startModules runs, which is why this
        // comes after the creation and not at the top.
        writeIni({S("database=") + pasta + S("/MORVEXA.FDB"), S("databLOG=") + pasta + S("/QuorinLOG.FDB"),
                  S("database_port=3050")});
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        dados = dir->filePath(S("dados"));
        TConfigLocal::SetValue(S("pasta_dados"), dados);
        // A static flag outlives the test, so TearDown has to put it back or later tests in the
        // same process would inherit it.
        TFuncaoConfig::ModalNaoBloqueia = true;
        // From here a dialog the test didn't script is reported as a failure with its caption and
        // text, but doesn't stop the test. Tests that expect such dialogs replace this handler.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
        };
    }
    // googletest calls this even when an assertion in SetUp failed, so the flag is restored in
    // that case too.
    void TearDown() override
    {
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    QVariant valor(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p); }
    // A file that can't be opened gives an empty array. Split into lines that is a single empty
    // element, so the callers' demand for at least two lines catches it.
    static QByteArray lido(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The occupation file of the labour ministry: code and description, Windows-1252.
    QString arquivoCBO()
    {
        const QString arquivo = dir->filePath(S("CBO2002 - Ocupacao.txt"));
        // The file is closed when f goes out of scope on return, so the content is on disk before
        // the import window reads it.
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The six-digit code is followed directly by the description, with no separator. The
        // descriptions are in mixed case here, while the test expects them in capitals in the
        // table.
        f.write(TFuncaoGeral::Windows1252(S("225125Médico clínico\r\n223505Enfermeiro\r\n322205Técnico de enfermagem\r\n")));
        return arquivo;
    }
    // The SIGTAP tables of competence 11/2026: an individual consultation
    // with its doctor and diagnosis, a collective activity of the nurse.
    QString pastaSIGTAP()
    {
        const QString pasta = dir->filePath(S("sigtap"));
        QDir().mkpath(pasta);
        const auto arq = [&](const char* nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); };
        // The code is split into nine digits and a check digit: 030101006 and 4 make 0301010064,
        // the form the database and the BPA files use. The crossing tables below carry the nine
        // digits alone.
        EXPECT_TRUE(dbfGrava(arq("s_pa.dbf"),
                             {{"PA_ID", 'C', 9}, {"PA_DV", 'C', 1}, {"PA_DC", 'C', 60}, {"PA_CTF", 'C', 2},
                              {"PA_IDADEMN", 'N', 4}, {"PA_IDADEMX", 'N', 4}, {"PA_SEXO", 'C', 1}, {"PA_IDEBPA", 'C', 1},
                              {"PA_TOTAL", 'N', 12, 2}, {"PA_EXIGCBO", 'C', 1}, {"PA_CPX", 'C', 1}, {"PA_CMP", 'C', 6}},
                             {{"030101006", "4", B("CONSULTA MEDICA EM ATENÇÃO PRIMÁRIA"), "01", "0", "130", "I", "N", "0.00",
                               "S", "1", "202611"},
                              {"010101001", "0", "ATIVIDADE EDUCATIVA EM GRUPO", "01", "0", "999", "I", "N", "0.00", "N", "1",
                               "202611"}}));
        // Each procedure gets one occupation: the doctor's 225125 for the consultation, the
        // nurse's 223505 for the group activity. The attendances recorded later use these same
        // pairs.
        EXPECT_TRUE(dbfGrava(arq("s_pacbo.dbf"), {{"PACBO_PA", 'C', 9}, {"PACBO_CBO", 'C', 6}, {"PACBO_CMP", 'C', 6}},
                             {{"030101006", "225125", "202611"}, {"010101001", "223505", "202611"}}));
        EXPECT_TRUE(dbfGrava(arq("s_pacid.dbf"), {{"PACID_PA", 'C', 9}, {"PACID_CID", 'C', 4}, {"PACID_CMP", 'C', 6}},
                             {{"030101006", "J069", "202611"}}));
        EXPECT_TRUE(dbfGrava(arq("s_cid.dbf"), {{"CD_COD", 'C', 4}, {"CD_DESCR", 'C', 100}, {"RESTRSEXO", 'C', 1}},
                             {{"J069", B("J069 Infecção aguda das vias aéreas superiores NE"), "5"}}));
        // The class row carries the service code in front: service 159 and class 001 make 159001.
        // The next table refers to the two parts separately.
        EXPECT_TRUE(dbfGrava(arq("s_cdn.dbf"), {{"CDN_TB", 'C', 2}, {"CDN_IT", 'C', 6}, {"CDN_DSCR", 'C', 60}},
                             {{"05", "159", B("ATENÇÃO BÁSICA")}, {"06", "159001", "CONSULTA"}}));
        EXPECT_TRUE(dbfGrava(arq("s_pasrv.dbf"),
                             {{"PASRV_CMP", 'C', 6}, {"PASRV_PA", 'C', 9}, {"PASRV_SRV", 'C', 3}, {"PASRV_CSF", 'C', 3}},
                             {{"202611", "030101006", "159", "001"}}));
        // The register type separates the two procedures: 02 for the consultation, which the test
        // finds again in PROCEDREGISTRO and in the individual file, and 01 for the group activity,
        // which goes to the consolidated one.
        EXPECT_TRUE(dbfGrava(arq("s_proced.dbf"), {{"PA_ID", 'C', 9}, {"PA_DV", 'C', 1}, {"PA_TPREG", 'C', 20}, {"PA_CMP", 'C', 6}},
                             {{"030101006", "4", "02", "202611"}, {"010101001", "0", "01", "202611"}}));
        return pasta;
    }
    QString dados;
};

} // namespace

TEST_F(FimDoMesTest, NationalTablesImportedThenTheCompetenceClosedAndBothBpaFilesWritten)
{
    // 1. The occupations, then the procedure table with its crossings, as the
    //    first steps of a new installation order them.
    {
        // Each step has its window in a block of its own, so it is destroyed before the next step.
        // The steps build on each other: the exports need the attendances, and those need the
        // imported procedures and occupations.
        TfrmImportacaoCBO w;
        w.show();
        w.edtArqPrincipal->setText(arquivoCBO());
        dialogs->clear();
        w.bbtImportar->click();
        EXPECT_TRUE(dialogs->lastText().startsWith(S("Arquivo de log da importação gerado em \""))) << dialogs->lastText().toStdString();
        EXPECT_TRUE(dialogs->lastText().endsWith(S("LogImportacaoCBO.log\"")));
    }
    // Two columns are checked in one value: the description in capitals, then N, as this
    // occupation hasn't come from the SIGTAP tables yet. A null in either column would make the
    // whole value null and fail as well.
    EXPECT_EQ(valor(S("SELECT DESCRICAO || IMPORTADO_SIA FROM CBO WHERE CODIGO = '225125'")).toString(), S("MÉDICO CLÍNICO" "N"));
    {
        TfrmImportacaoSUS w;
        w.show();
        w.cboxImportacao->setCurrentIndex(TfrmImportacaoSUS::opBPAMagnetico);
        w.edtCaminho->setText(pastaSIGTAP());
        w.chkCruzamentoCBO->setChecked(true);
        w.chkCruzamentoCID->setChecked(true);
        // Calculating reads the folder and enables the import button. The assertion stops the test
        // here, since all the later steps rely on the imported tables.
        w.btnCalcularClick();
        ASSERT_TRUE(w.btnImporta->isEnabled()) << dialogs->lastText().toStdString();
        // The competence isn't typed in: the window must take 202611 from the tables themselves.
        EXPECT_EQ(w.Competencia(), S("202611"));
        w.btnImportaClick();
        EXPECT_EQ(dialogs->lastText(), S("Processo concluido"));
        EXPECT_TRUE(QFile::exists(w.ArquivoLog())) << w.ArquivoLog().toStdString();
    }
    // Both procedures written to s_pa.dbf must be there and active, no more and no fewer.
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM PROCEDNOVO WHERE ATIVO = 'S'")).toInt(), 2);
    EXPECT_EQ(valor(S("SELECT REGISTRO FROM PROCEDREGISTRO WHERE PROCEDNOVO = '0301010064'")).toString(), S("02"));
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM PROCEDNOVO_CBO WHERE PROCED_COD = '0301010064' AND COD_CBO = '225125'")).toInt(), 1);
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM PROCEDNOVO_CID WHERE PROCED_COD = '0301010064' AND COD_CID = 'J069'")).toInt(), 1);
    // The occupation now came with the table: its roles can be ticked.
    EXPECT_EQ(valor(S("SELECT DESCRICAO || IMPORTADO_SIA FROM CBO WHERE CODIGO = '225125'")).toString(), S("MÉDICO CLÍNICO" "S"));
    {
        TFrmCadastroCBO w;
        w.show();
        w.dbedtCodigo->setText(S("225125"));
        // setText emits textChanged but not textEdited, so the signal that typing would send is
        // raised by hand. The exit handler is called directly for the same reason: the focus never
        // moves.
        Q_EMIT w.dbedtCodigo->textEdited(w.dbedtCodigo->text());
        w.dbedtCodigoExit();
        // The record must be loaded before the box is ticked, or the save below would not concern
        // occupation 225125.
        ASSERT_EQ(w.cdsCBO->FieldByName(S("CODIGO"))->AsString(), S("225125"));
        EXPECT_TRUE(w.dbchkMedico->isEnabled());
        w.dbchkMedico->click();
        w.btnGravarClick();
    }
    EXPECT_EQ(valor(S("SELECT MEDICO FROM CBO WHERE CODIGO = '225125'")).toInt(), 1);

    // 2. The month the day repeated: the unit's national codes, a doctor and
    //    a nurse, a patient's consultation and a group activity.
    for (const char* sql :
         {"UPDATE UPS SET CODCNES = '1234567', RAZAO = 'SECRETARIA MUNICIPAL DE SAUDE DE VALE VERDE', SIGLA = 'UBSVV', "
          "CPFCNPJ = '11222333000181' WHERE COD = 1",
          "INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (40, 'DRA ANA LIMA', '980016281953789', 'S')",
          "INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (41, 'ENF BETO', '980016281953797', 'S')",
          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, NSUS, CODI_CIDADES, RACA) "
          "VALUES (1, 'JOAO PEDRO DA SILVA', '1990-03-15', 'M', '700000000000005', '4106902', '3')",
          "INSERT INTO ATENDNOVO (COD, PAC, DATA, COMP, UNID, CARATER_COD) VALUES (10, 1, '2026-11-14', 202611, 1, 1)",
          "INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC, EXC, CID10) VALUES (10, '0301010064', '225125', 40, 0, 'J069')",
          "INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
          "VALUES (1, '2026-11-20', 202611, '223505', 41, '0101010010', 36, 12, 0)"})
        db.execute(S(sql));

    // 3. The closing of 11/2026.
    {
        // The month is fixed at 11/2026, whatever day the test runs on. It matches the COMP of the
        // attendances above and the competence of the imported tables.
        TfrmBPA_Encerramento w;
        w.show();
        w.ckbApenasAtual->setChecked(false);
        w.edtCompet->setText(S("11/2026"));
        w.btnAtualizarClick();
        bool marcou = false;
        // Record numbers start at 1. The marking button works on the current record, so the loop
        // moves to each row and presses it where the competence, held as year and month in one
        // integer, is 202611.
        for (int r = 1; r <= w.cdsEncerramento->RecordCount(); ++r) {
            w.cdsEncerramento->SetRecNo(r);
            if (w.cdsEncerramento->FieldByName(S("COMPET"))->AsInteger() == 202611) {
                w.btnMarcarClick();
                marcou = true;
            }
        }
        // Without this an empty list would go on to the closing with nothing marked.
        ASSERT_TRUE(marcou);
        dialogs->clear();
        w.btnEncerrarClick();
        EXPECT_EQ(dialogs->lastText(), S("Nenhuma inconsistência encontrada. A Competência está encerrada")) << dialogs->texts().join(S("|")).toStdString();
    }
    EXPECT_EQ(valor(S("SELECT ENCERRADA FROM COMPET_UPS WHERE COMPET = 202611 AND UNID_COD = 1")).toString(), S("S"));

    // 4. Both BPA files, line by line against the layout.
    const auto exporta = [&](auto& w, const QString& arquivo) {
        // Works for both export windows because their controls and handlers have the same names.
        // The exit handlers are called after setText since no focus change triggers them, and
        // calculating has to come before the export it enables.
        w.show();
        w.edtCompet->setText(S("11/2026"));
        w.edtUPSResp->setText(S("1"));
        w.edtUPSRespExit();
        w.edtGeraUPS->setText(S("1"));
        w.edtGeraUPSExit();
        w.btnCalcularClick();
        // Fatal assertions can't be used in a function that returns a value, so this lambda checks
        // with EXPECT and the callers assert the line count.
        EXPECT_TRUE(w.btnExportar->isEnabled()) << dialogs->lastText().toStdString();
        w.edtArquivo->setText(arquivo);
        w.btnExportarClick();
        EXPECT_TRUE(dialogs->lastText().startsWith(S("Arquivo exportado com sucesso."))) << dialogs->lastText().toStdString();
        // Splitting at the line feed leaves the carriage return on each line, which is why the
        // expected lengths are one above the layout's.
        return lido(arquivo).split('\n');
    };
    // 01#BPA#, competence, lines (the header counted), sheets, control,
    // origin (30), its initials (6), CNPJ (14), destination (40), "M", 10 blanks.
    const auto confereCabecalho = [](const QByteArray& l, int detalhes) {
        // The line count includes the header: one detail gives 000002, followed by 000001 for the
        // sheets. The control field at offsets 25 to 28 isn't compared here, just covered by the
        // total length.
        EXPECT_TRUE(l.startsWith("01#BPA#202611" + QByteArray::number(detalhes + 1).rightJustified(6, '0') + "000001"))
            << l.toStdString();
        EXPECT_EQ(l.size(), 131) << l.toStdString();   // 130 and the carriage return
        // The unit's name, SECRETARIA MUNICIPAL DE SAUDE DE VALE VERDE, is cut at 30 characters,
        // which falls right after the blank that follows SAUDE.
        EXPECT_EQ(l.mid(29, 30), QByteArray("SECRETARIA MUNICIPAL DE SAUDE ")) << l.toStdString();
        // The initials are padded from five to six characters, so the CNPJ begins at offset 65.
        EXPECT_EQ(l.mid(59, 20), QByteArray("UBSVV 11222333000181")) << l.toStdString();
        // The same name again, this time cut at 40 characters, which ends it in the middle of
        // VERDE.
        EXPECT_EQ(l.mid(79, 40), QByteArray("SECRETARIA MUNICIPAL DE SAUDE DE VALE VE")) << l.toStdString();
        EXPECT_EQ(l.mid(119, 12), QByteArray("M          \r")) << l.toStdString();
    };
    {
        // The group activity alone belongs here: quantity 12 becomes 000012, and the age 36 stored
        // with it is written as 000. One detail in the header shows that the consultation stayed
        // out.
        TfrmExp_BPAConsolidado w;
        const QList<QByteArray> l = exporta(w, dir->filePath(S("PAPRC.NOV")));
        ASSERT_GE(l.size(), 2);
        confereCabecalho(l[0], 1);
        // 02, CNES, competence, CBO, sheet, line, procedure, age (000: the
        // table does not check it), quantity, origin
        EXPECT_EQ(l[1], QByteArray("02" "1234567" "202611" "223505" "001" "01" "0101010010" "000" "000012" "BPA\r"));
    }
    {
        TfrmExp_BPAIndividual w;
        const QList<QByteArray> l = exporta(w, dir->filePath(S("PAIRC.NOV")));
        ASSERT_GE(l.size(), 2);
        // Again a single detail: the group activity must not appear in the individual file.
        confereCabecalho(l[0], 1);
        EXPECT_EQ(l[1].size(), 329) << l[1].toStdString();   // 328 and the carriage return
        // 03, CNES, competence, professional's CNS, CBO, date, sheet, line,
        // procedure, patient's CNS, sex, municipality (6), CID, age, quantity
        EXPECT_TRUE(l[1].startsWith("03" "1234567" "202611" "980016281953789" "225125" "20261114" "001" "01" "0301010064"
                                    "700000000000005" "M" "410690" "J069" "036" "000001"))
            << l[1].toStdString();
        // The origin mark BPA is followed by the patient's name with nothing between them. The
        // patient, born on 1990-03-15 and seen on 2026-11-14, was 36, hence the age 036 in the
        // line above.
        EXPECT_TRUE(l[1].contains("BPAJOAO PEDRO DA SILVA")) << l[1].toStdString();
    }
}

// A new installation records its first dose: the place and strategy lists
// the dose window demands hold their national values.
TEST_F(FimDoMesTest, TheFirstDoseFindsThePlacesAndStrategiesItAsksFor)
{
    // Just the vaccine, its calendar entry and the patient are inserted. Places and strategies are
    // left out on purpose of the check: they must already be in the new database.
    for (const char* sql :
         {"INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, VACINA) VALUES (10, 'VACINA BCG', 'BCG', 1, 1)",
          "INSERT INTO VACINA_CAL (CODVACINA, TIPO, IDADE) VALUES (10, 1, 0)",
          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES) "
          "VALUES (1, 'MARIA', '2026-11-01', 'F')"})
        db.execute(S(sql));
    QStringList locais, estrategias;
    // The hook is handed the dose window, copies both lists while the controls exist and closes
    // it, so no dose gets recorded. It holds references to the two local lists.
    TfrmVacina_Registro::AoExibir = [&](TfrmVacina_Registro& r) {
        for (int i = 0; i < r.dblcLocalAtendimento->count(); ++i) locais << r.dblcLocalAtendimento->itemText(i);
        for (int i = 0; i < r.dblcEstrategia->count(); ++i) estrategias << r.dblcEstrategia->itemText(i);
        r.close();
    };
    // The window is closed without a dose, so messages on the way are accepted here instead of
    // failing the test through the handler set in SetUp.
    dialogs->onUnscripted = [](const TDialogRequest&) {};
    TfrmVacina_Registro w;
    w.RegistraDose(1, 10, S(" BCG"), S("1"));
    // The hook is static and refers to locals of this test, so it must be removed before they go
    // out of scope.
    TfrmVacina_Registro::AoExibir = nullptr;
    // Exact counts also prove that the hook ran once: zero would mean the window never appeared,
    // and twenty that it appeared twice.
    EXPECT_EQ(locais.size(), 10) << locais.join(S(", ")).toStdString();
    EXPECT_TRUE(locais.contains(S("UBS")));
    EXPECT_EQ(estrategias.size(), 12) << estrategias.join(S(", ")).toStdString();
    EXPECT_TRUE(estrategias.contains(S("Rotina")));
    EXPECT_TRUE(estrategias.contains(S("Campanha indiscriminada")));
}

// The month's other exports: e-SUS up to the integrator's start (after
// "Integrar com e-SUS" is ticked), and the HORUS batch of the month's entry
// of a medicine marked for it, sent to the local service.
TEST_F(FimDoMesTest, TheMonthGoesToESusAndItsEntryToHorus)
{
    // e-SUS: the integrator of version 3.2 in the program folder's "esus" folder.
    QTemporaryDir programa;
    TdmConexao::SetPastaPrograma(programa.path());
    QDir(programa.path()).mkpath(S("esus"));
    {
        // The block closes the file before the export looks for it. Its content doesn't matter, as
        // the starter replaced below never runs it; the name carries the version 3.2 as 32.
        QFile jar(QDir(programa.path()).filePath(S("esus/Sarvendo-32.jar")));
        ASSERT_TRUE(jar.open(QIODevice::WriteOnly));
        jar.write("jar");
    }
    db.execute(S("UPDATE CONFIG SET INTEGRACAO_ESUS = 'S', INTEGRACAO_ESUS_VERSAO_API = '3.2'"));
    // The configuration was changed by SQL behind the open dataset, so it is reopened to pick up
    // the new values.
    dmGeral->config->Close();
    dmGeral->config->Open();
    QString iniciado;
    QStringList argumentos;
    // Stands in for the real start: it notes the program and its arguments and reports success, so
    // no Java is needed. It writes to locals by reference and is therefore removed after the
    // export.
    TfrmExportacaoEsus::SetIniciaIntegrador([&](const QString& p, const QStringList& a) {
        iniciado = p;
        argumentos = a;
        return true;
    });
    {
        QTemporaryDir saida;
        TfrmExportacaoEsus w;
        w.FormStyle = TfrmCustomBase::fsNormal;
        w.show();
        w.Caixa(1)->setChecked(true);
        w.edtDiretorio->setText(saida.path() + S("/"));
        w.btnExportar->click();
        EXPECT_EQ(iniciado, S("java")) << dialogs->texts().join(S("|")).toStdString();
        // Asserted before the elements are read, as indexing a shorter list would be out of range.
        ASSERT_GE(argumentos.size(), 2);
        EXPECT_EQ(argumentos[0], S("-jar"));
        EXPECT_EQ(argumentos[1], QDir(programa.path()).filePath(S("esus/Sarvendo-32.jar")));
    }
    TfrmExportacaoEsus::SetIniciaIntegrador(nullptr);
    // The finished export must have left one row in the control table.
    EXPECT_EQ(valor(S("SELECT COUNT(*) FROM CONTROLE_ENVIO_ESUS")).toInt(), 1);

    // HORUS: the unit's codes, the pharmacy, a medicine with the HORUS mark,
    // its CATMAT and type, and an entry of the month.
    HorusServico servico;
    // The local service supplies its own address and namespace root, so these settings have to be
    // written before the export window sends anything.
    TConfigLocal::SetValue(S("horus_namespace"), HorusServico::RaizNamespace());
    TConfigLocal::SetValue(S("horus_host_homologacao"), servico.Endereco());
    TConfigLocal::SetValue(S("horus_tempo_limite"), S("5"));
    // The rows form one chain: entry 1 of 2026-11-05 brings 100 units of medicine 20, lot L1, from
    // supplier 1 into store 1. The medicine is marked for HORUS and the entry's item is still N,
    // not sent.
    for (const char* sql :
         {"UPDATE UPS SET CODCNES = '0012345', CODSIA = '7654321' WHERE COD = 1",
          "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO, TIPO_ESTABELECIMENTO) "
          "VALUES (1, 'FARMACIA CENTRAL', 'D', 'F')",
          "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO, DISTRIBUIDOR, CNPJ_FORNECEDORES, "
          "FORNEC_INTERNACIONAL) VALUES (1, 'DISTRIBUIDORA SAUDE', 'Farmacia', 'S', '11222333000181', 'N')",
          "INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO, VACINA, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO, COD_FABRICANTE, PRECO) "
          "VALUES (20, 'AMOXICILINA 500MG', 'AMOXICILINA', 1, 0, 'S', 'BR0267715', 'B', 1, 0.5)",
          "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, NOTAF) "
          "VALUES (1, '2026-11-05', 1, 'Compra', 'Medicamento', 1, 'NF-1')",
          "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (20, 'L1', '2027-12-31', 1, 100)",
          "INSERT INTO ENTRADAS2 (CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) "
          "VALUES (1, 20, '2027-12-31', 'L1', 100, 'N')"})
        db.execute(S(sql));
    // The environment is passed as a parameter and must be the one whose host was set above, or
    // the batch would not reach the local service.
    db.execute(S("UPDATE CONFIG SET HORUS_AMBIENTE = ?, HORUS_HOM_USUARIO = 'hom', HORUS_HOM_SENHA = 'senha-hom'"),
               {THorusConfig::Homologacao()});
    {
        TfrmExportacaoHORUSv2 w;
        w.FormShow(&w);
        w.edtCompetencia->setText(S("11/2026"));
        w.cbxTipoEnvio->setCurrentIndex(0);   // the entries
        w.btnConsDadosClick();
        // One record proves that the month's unsent entry was found; sending an empty selection
        // would tell nothing.
        ASSERT_EQ(w.cdsEntradas->RecordCount(), 1) << dialogs->texts().join(S("|")).toStdString();
        dialogs->clear();
        w.btnEnviarClick();
        EXPECT_TRUE(dialogs->lastText().startsWith(S("Protocolo: PROT1"))) << dialogs->texts().join(S("|")).toStdString();
    }
    // One batch and no more must have arrived, and the assertion also guards the access to the
    // first element below.
    ASSERT_EQ(servico.recebidos.size(), 1);
    EXPECT_TRUE(servico.TodosValidos());
    EXPECT_TRUE(QString::fromUtf8(servico.recebidos[0].corpo).contains(S("BR0267715")));
    // The item went from N to S and keeps the protocol number returned by the service: S and PROT1
    // read together as SPROT1.
    EXPECT_EQ(valor(S("SELECT ENVIADO_HORUS || PROTOCOLO_HORUS FROM ENTRADAS2 WHERE CODENTR = 1")).toString(), S("SPROT1"));
}
