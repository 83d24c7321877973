// Hospital admission requests: the register, its checks and searches, the
// national form and the list report of a period.
#include "TestDb.h"

#include "FakeReportGenerator.h"
#include "ReportPreview.h"
#include "ULaudoInt_Hospitalar.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URel_LaudoHospitalar.h"
#include "USel_LaudoAIH.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives two forms as a user would, the hospital request register and the list report of a period,
// and compares what they show, store, print and ask. Each fixture starts the modules on a test
// database, inserts the reference rows its tests count on and owns the form. Keystrokes, clicks
// and dialog answers go in; results are read back from the dataset, the database, the recorded
// dialogs or the captured report text. Parameters and user rights must be set before the form that
// reads them is opened, and dialog answers before the action that asks.
QString S(const char* t) { return QString::fromUtf8(t); }

// Holds the register form and the helpers that type into it and read it back. The rows inserted in
// SetUp are the source of the names and codes expected throughout the tests, so changing one of
// them changes expected texts elsewhere.
class LaudoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here leaves SetUp, and the framework then skips the test body, so no
        // test runs against modules that did not start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        // Turns a dialog reported as unscripted into a test failure that carries its text.
        // ADD_FAILURE is not fatal, so the test goes on and later mismatches are reported as well.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into cidades (codi_cidades, nome_cidades) values (4106902, 'CURITIBA')");
        x("insert into bairros (codi_bairros, nome_bairros) values (3, 'CENTRO')");
        x("insert into ruas (codi_ruas, nome_ruas) values (5, 'RUA DAS FLORES')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, nmae_pacientes, nsus, nasc_pacientes, "
          "fone_pacientes, codi_ruas, nume_pacientes, comp_pacientes, codi_bairros, codi_cidades, uf, cepe_pacientes, rgid_pacientes) "
          "values (10, 'MARIA SOUZA', 'F', 'JOANA SOUZA', '700000000000005', '1980-03-04', '4133334444', 5, '120', 'AP 2', 3, "
          "'4106902', 'PR', '80010000', '12345')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, nmae_pacientes) values (11, 'JOSE LIMA', 'M', 'RITA LIMA')");
        // The value in fax is what the establishment search copies to CNESSOL: choosing HOSPITAL
        // REGIONAL is expected to give 7654321 there.
        x("insert into convenios (cod, nome, fax) values (1, 'HOSPITAL REGIONAL', '7654321')");
        // The executing establishment is taken from nfan and codcnes, so the search yields UBS
        // CENTRO and 1234567 and not the text in razao.
        x("insert into ups (cod, razao, nfan, codcnes) values (1, 'SECRETARIA', 'UBS CENTRO', '1234567')");
        x("insert into cid10 (cod, descr) values ('J18', 'PNEUMONIA')");
        x("insert into cid10 (cod, descr) values ('I10', 'HIPERTENSAO')");
        x("insert into procednovo (codigo, nome, ativo) values ('0303140151', 'TRATAMENTO DE PNEUMONIA', 'S')");
        x("insert into procedregistro (procednovo, registro, inic_valid) values ('0303140151', '03', '2020-01-01')");
        // With laudo set to 1 he is offered as a writer of requests. His cns is empty, which is
        // why the tests expect CPF and 52998224725 as his document.
        x("insert into funcionarios (cod, nome, cpf, cns, laudo, ativo) values (40, 'DR PAULO', '52998224725', '', 1, 'S')");
        x("insert into profaut (cod, nome, orgaoemissor, nrdocumento, tpdocumento) values (1, 'DRA AUTORIZA', 'CRM-PR', '123456789010000', 'CNS')");
    }
    void TearDown() override
    {
        // These handlers are static and outlive the fixture, while the lambdas put in them capture
        // locals of a test by reference. Left set, they would be called in a later test with
        // dangling references.
        TfrmPesq_Generica::AoExibir = nullptr;
        TfrmPesquisaPacientes::AoExibir = nullptr;
        // The form goes before the base teardown because its dataset works on what the base has
        // set up.
        form.reset();
        ShellTest::TearDown();
    }
    // Replaces a configuration parameter: rows of the same name in any letter case are deleted
    // first, so one value remains. Type D stores the value in dias, another type in flag;
    // parametro("Laudo_Consulta", "D", 10) leaves one row with dias = 10. The coalesce makes the
    // first code 1 when the table is empty.
    void parametro(const char* campo, const char* tipo, const QVariant& valor)
    {
        db.execute(S("delete from config_aux where upper(campo) = upper(?)"), {QLatin1String(campo)});
        db.execute(QStringLiteral("insert into config_aux (cod, campo, tipo, %1) values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, ?, ?)")
                       .arg(QLatin1String(tipo) == QLatin1String("D") ? S("dias") : S("flag")),
                   {QLatin1String(campo), QLatin1String(tipo), valor});
    }
    // Opens a new form in place of the current one. The new form is built before the old one is
    // destroyed, because the assignment releases the old pointer last. Configuration, user and
    // rights have to be set before this call.
    void abre()
    {
        form = std::make_unique<TfrmLaudoInt_Hospitalar>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    // Types through real key events, so the field's own input handling and its leave checks run.
    // The old text is selected first and is overwritten; an empty text has no keys to send, so
    // Delete clears the selection instead. The final Tab goes to the widget that has the focus by
    // then, which need not be e any more, and leaving the field is what triggers lookups and
    // messages.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else QTest::keyClicks(e, texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Chooses an entry as a user would. setCurrentIndex does not emit activated, so the signal is
    // raised by hand. A missing entry fails the assertion, which returns from this helper but does
    // not stop the calling test.
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    // A request that can be saved: patient and both establishments.
    void preenche(const QString& paciente = S("10"))
    {
        digita(form->dbedtEstSol, S("HOSPITAL REGIONAL"));
        digita(form->dbedtEstExe, S("UBS CENTRO"));
        digita(form->dbedtCodPac, paciente);
    }
    // Reads the form's dataset and not the table, so edits that are not saved yet are visible.
    // Null and empty text look alike here; a test that must tell them apart asks the field with
    // IsNull.
    QString campo(const char* nome) const { return form->cdsLaudo->FieldByName(QLatin1String(nome))->AsString(); }
    // Flattens a result to one string for comparison: columns joined by a colon, rows by a space.
    // Rows (1, 10) and (2, 11) give "1:10 2:11", a null column leaves nothing between its colons,
    // and no rows give an empty string. More than one row needs an order by in the query to
    // compare reliably.
    QString lista(const QString& sql)
    {
        QStringList r;
        for (const auto& l : db.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    std::unique_ptr<TfrmLaudoInt_Hospitalar> form;
};

} // namespace

// Follows one form through a dropped request, two refused saves, a stored one and a cancelled one,
// checking after each what the next new request starts with.
TEST_F(LaudoTest, SaveChecksAndTheNewRequestsThatFollow)
{
    // Must precede the opening, because the form applies it to its first new request: with S the
    // CARATER field starts as 02-URGÊNCIA.
    parametro("Laudo_AIH_Carater", "F", S("S"));
    abre();
    // The first request ever copies no establishments; the only professional
    // writing requests is chosen with his document.
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(campo("ESTSOL"), QString());
    EXPECT_EQ(campo("CARATER"), S("02-URGÊNCIA"));
    EXPECT_EQ(campo("NOMEPROF") + S("|") + campo("TPDOC") + S("|") + campo("NDOC"), S("DR PAULO|CPF|52998224725"));
    EXPECT_EQ(form->dbedtData->text(), TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()));
    EXPECT_EQ(form->pgcLaudo->currentWidget(), form->tbsIdentificacao);

    // Without a patient the request is dropped without a question.
    digita(form->dbedtEstSol, S("HOSPITAL REGIONAL"));
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(lista(S("select count(*) from laudointhosp")), S("0"));
    // The form is inserting again with ESTSOL empty, so the typed HOSPITAL REGIONAL went away with
    // the dropped request and was not carried into the new one.
    EXPECT_EQ(form->cdsLaudo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(campo("ESTSOL"), QString());

    // With a patient, each establishment in its turn.
    const struct {
        const char* estSol;
        const char* estExe;
        const char* mensagem;
    } casos[] = {
        {"", "UBS CENTRO", "Estabelecimento solicitante não preenchido"},
        {"HOSPITAL REGIONAL", "", "Estabelecimento executante não preenchido"},
        {"HOSPITAL REGIONAL", "UBS CENTRO", ""},
    };
    // A refused save leaves the request open, so the next turn retypes its fields. The third turn
    // completes both establishments and is stored.
    for (const auto& c : casos) {
        digita(form->dbedtCodPac, S("10"));
        digita(form->dbedtEstSol, S(c.estSol));
        digita(form->dbedtEstExe, S(c.estExe));
        digita(form->dbedtCnesExe, S("1234567"));
        // Cleared after the typing, so lastText can only come from the save; it is empty when the
        // save shows nothing.
        dialogs->clear();
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << c.estSol << "/" << c.estExe;
    }
    // A single row with code 1 proves that the two refused saves stored nothing and used up no
    // code.
    EXPECT_EQ(lista(S("select cod, paciente, estsol, estexe, cnesexe, carater, nomeprof from laudointhosp")),
              S("1:10:HOSPITAL REGIONAL:UBS CENTRO:1234567:02-URGÊNCIA:DR PAULO"));

    // Every later request copies the establishments of the highest code, loaded or not.
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));
    EXPECT_EQ(campo("ESTSOL") + S("|") + campo("ESTEXE") + S("|") + campo("CNESEXE"), S("HOSPITAL REGIONAL|UBS CENTRO|1234567"));
    db.execute(S("insert into laudointhosp (cod, data, estsol, cnessol, estexe, cnesexe) "
                 "values (9, '2001-01-01', 'SANTA CASA', '1111111', 'UBS NORTE', '2222222')"));
    // Cancelling starts another new request, which looks at the table again: the highest code is
    // now 9, so 10 is proposed and the establishments come from row 9, although its date is from
    // 2001 and row 1 was saved by this form.
    form->btnCancelarClick();
    EXPECT_EQ(form->dbedtCodigo->text(), S("10"));
    EXPECT_EQ(campo("ESTSOL") + S("|") + campo("CNESSOL") + S("|") + campo("ESTEXE") + S("|") + campo("CNESEXE"),
              S("SANTA CASA|1111111|UBS NORTE|2222222"));
}

// Limits the register to a number of days and checks the limit on typed codes and on the code
// search, while the numbering still looks at the whole table.
TEST_F(LaudoTest, OnlyTheRequestsOfTheConfiguredDaysAreReachable)
{
    // With 10 days the request dated 3 days ago is inside the period and the one dated 20 days ago
    // is outside.
    parametro("Laudo_Consulta", "D", 10);
    const QDate hoje = TFuncaoGeral::DataSessao();
    db.execute(S("insert into laudointhosp (cod, data, paciente, estsol, estexe, resp, cid10princ, proced) "
                 "values (1, ?, 10, 'HOSPITAL', 'UBS', 'A MESMA', 'J18', '0303140151')"), {hoje.addDays(-3)});
    db.execute(S("insert into laudointhosp (cod, data, paciente, estsol, estexe) values (2, ?, 11, 'ANTIGO', 'UBS')"),
               {hoje.addDays(-20)});
    abre();
    // Request 2 is out of reach but still counts for the next code: the highest stored code is 2,
    // so 3 is proposed and cannot collide with it.
    EXPECT_EQ(form->dbedtCodigo->text(), S("3"));

    // A code outside the period is treated as not found: the form returns to its new request 3 and
    // does not show the old row.
    digita(form->dbedtCodigo, S("2"));
    EXPECT_EQ(form->dbedtCodigo->text(), S("3"));
    EXPECT_EQ(form->cdsLaudo->State(), TDataSetState::dsInsert);

    digita(form->dbedtCodigo, S("1"));
    EXPECT_EQ(form->cdsLaudo->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form->dbedtEstSol->text(), S("HOSPITAL"));
    // These fields come from other tables through the codes in the request and in the patient's
    // row: street 5, neighbourhood 3, city 4106902, ICD J18 and the procedure. The postal code
    // 80010000 is shown as 80010-000 and the sex F as Feminino.
    const QStringList mostrados{form->edtNomePac->text(), form->edtSexo->text(), form->edtMae->text(), form->edtNomeRua->text(),
                                form->edtNomeBairro->text(), form->edtNomeCidade->text(), form->edtIBGE->text(),
                                form->edtCep->text(), form->edtNasc->text(), form->edtDescrCid10Princ->text(),
                                form->edtNomeProced->text()};
    EXPECT_EQ(mostrados.join(S("|")), S("MARIA SOUZA|Feminino|JOANA SOUZA|RUA DAS FLORES|CENTRO|CURITIBA|4106902|80010-000|"
                                        "04/03/1980|PNEUMONIA|TRATAMENTO DE PNEUMONIA"));
    EXPECT_EQ(form->dbedtResp->toolTip(), S("A Mesma - Mãe.: JOANA SOUZA"));

    // The code search lists the same period, the chosen request is shown.
    QStringList listados;
    // Runs when the search window is shown and plays the user: it loads the rows, notes the first
    // column of each and accepts the first row. It has to be set before F2 is pressed.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        w.CarregaTudo();
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r) listados << w.dscPesqGen->index(r, 0).data().toString();
        w.DefineLinhaAtual(0);
        w.btnOKClick();
    };
    form->btnCancelarClick();
    form->dbedtCodigo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->dbedtCodigo, Qt::Key_F2);
    // Just code 1 is listed, so the search applies the same limit of 10 days as typing a code
    // does.
    EXPECT_EQ(listados.join(S(",")), S("1"));
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
}

// Moving to another request and closing the window both ask whether to save. When the save is
// refused, the move or the close must be given up, or the typed data would be lost.
TEST_F(LaudoTest, ARefusedSaveKeepsTheRequestWhenMovingOrClosing)
{
    // Gives the First button a request to go to, and gives the new request an establishment to
    // copy, which is emptied below to make the save fail.
    db.execute(S("insert into laudointhosp (cod, data, paciente, estsol, estexe) values (1, ?, 11, 'HOSPITAL', 'UBS')"),
               {TFuncaoGeral::DataSessao()});
    abre();
    digita(form->dbedtCodPac, S("10"));
    digita(form->dbedtEstExe, S("UBS CENTRO"));
    // Focus by Tab makes a QLineEdit select its text, so the single Delete removes the whole
    // copied HOSPITAL. The field is not left afterwards, so the save has to pick up the change
    // itself.
    form->dbedtEstSol->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->dbedtEstSol, Qt::Key_Delete);
    // Queued before the click, because the question is asked and answered inside it.
    dialogs->answer(mbYes);
    form->btnFirstClick();
    EXPECT_EQ(dialogs->texts().join(S("|")), S("Deseja salvar o registro?|Estabelecimento solicitante não preenchido"));
    EXPECT_EQ(form->cdsLaudo->State(), TDataSetState::dsInsert);
    dialogs->clear();
    dialogs->answer(mbYes);
    form->close();
    EXPECT_EQ(dialogs->texts().join(S("|")), S("Deseja salvar o registro?|Estabelecimento solicitante não preenchido"));
    EXPECT_TRUE(form->isVisible());
    // The values typed before both attempts are still in the dataset, so neither refusal reloaded
    // or cleared the request.
    EXPECT_EQ(campo("PACIENTE") + S(":") + campo("ESTEXE"), S("10:UBS CENTRO"));
    dialogs->clear();
    // Answering no is the way out: the request is discarded, the window closes and just the row
    // inserted at the start remains.
    dialogs->answer(mbNo);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(lista(S("select count(*) from laudointhosp")), S("1"));
}

// The cases fix how the text is built. An empty text, or one with MESM near its start in either
// letter case, becomes A Mesma for sex F and O Mesmo otherwise, also when the sex is unknown.
// Other text is kept and the mother's name appended, so PAI: JOAO becomes PAI: JOAO - Mãe.: ANA.
// Text that already names the mother, as in "tia mae: rosa", stays as it is.
TEST_F(LaudoTest, ResponsibleTextOfThePrintedForm)
{
    const struct {
        const char* sexo;
        const char* resp;
        const char* esperado;
    } casos[] = {
        {"F", "", "A Mesma - Mãe.: ANA"},
        {"M", "", "O Mesmo - Mãe.: ANA"},
        {"F", "a mesma", "A Mesma - Mãe.: ANA"},
        {"M", "  O MESMO PACIENTE", "O Mesmo - Mãe.: ANA"},
        {"F", "PACIENTE A MESMA", "PACIENTE A MESMA - Mãe.: ANA"},   // "MESM" past the first 10 characters
        {"F", "tia mae: rosa", "tia mae: rosa"},
        {"M", "PAI: JOAO", "PAI: JOAO - Mãe.: ANA"},
        {"", "", "O Mesmo - Mãe.: ANA"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TfrmLaudoInt_Hospitalar::TextoResponsavel(S(c.sexo), S("ANA"), S(c.resp)), S(c.esperado)) << c.resp;
}

// Renders the form from rows built in memory, so null, empty and filled columns can be combined
// freely without the register or its query.
TEST_F(LaudoTest, NationalFormCarriesTheNumberedFieldsAndMarks)
{
    struct Caso {
        const char* nome;
        QVariant rua, bairro;
        const char* complemento;
        QVariant tpacid, vinculo;
        // Empty when no address is expected to be printed.
        const char* endereco;
        int marcaAcidente;   // 33, 34, 35 or 0
        const char* vinculoMarcado;
    };
    // A null street or neighbourhood blanks the whole address, while an empty neighbourhood name
    // just drops the part after the dash. Accident types 0, 1 and 2 mark fields 33, 34 and 35; 3
    // and null mark none. The link is a position from 0 to 5, and null leaves its boxes empty.
    const Caso casos[] = {
        {"full", S("RUA A"), S("CENTRO"), "AP 2", 1, 4, "RUA A, 120/ AP 2 - CENTRO", 34, "( X ) APOSENTADO"},
        {"no complement", S("RUA A"), S("CENTRO"), "", 0, 0, "RUA A, 120 - CENTRO", 33, "( X ) EMPREGADO"},
        {"empty neighbourhood name", S("RUA A"), S(""), "", 2, 5, "RUA A, 120", 35, "( X ) NÃO SEGURADO"},
        {"no neighbourhood row", S("RUA A"), QVariant(), "", 3, QVariant(), "", 0, ""},
        {"no street row", QVariant(), S("CENTRO"), "", QVariant(), QVariant(), "", 0, ""},
    };
    // Names and values are matched by position, so a column added here needs its value at the same
    // place in linha; both hold 47 entries.
    const QStringList nomes{S("COD"), S("ESTSOL"), S("CNESSOL"), S("ESTEXE"), S("CNESEXE"), S("NOME_PACIENTES"), S("PRONT"),
                            S("NSUS"), S("NASC_PACIENTES"), S("SEXO_PACIENTES"), S("RESP"), S("NMAE_PACIENTES"),
                            S("FONE_PACIENTES"), S("NOME_RUAS"), S("NUME_PACIENTES"), S("COMP_PACIENTES"), S("NOME_BAIRROS"),
                            S("NOME_CIDADES"), S("CODI_CIDADES"), S("UF"), S("CEPE_PACIENTES"), S("SINTCLINICOS"), S("JUSTIF"),
                            S("RESEXAMES"), S("DIAGINICIAL"), S("CID10PRINC"), S("CID10SEC"), S("CID10CA"), S("NOMEPROCED"),
                            S("PROCED"), S("CLINICA"), S("CARATER"), S("NDOC"), S("NOMEPROF"), S("DTSOLICIT"), S("TPACID"),
                            S("CNPJSEG"), S("NBILHETE"), S("SERIE"), S("CNPJEMP"), S("CNAEEMP"), S("CBOR"), S("VINCULO"),
                            S("PROFAUT"), S("CODORGAOEM"), S("NDOCAUT"), S("DTAUT")};
    for (const Caso& c : casos) {
        const bool cheio = QLatin1String(c.nome) == QLatin1String("full");
        // Gives the value in the full case and null in the others. It wraps the nine columns
        // printed in boxed fields, so one flag decides whether their cells are expected.
        const auto v = [&](const char* t) { return cheio ? QVariant(S(t)) : QVariant(); };
        QVariantList linha{77, S("HOSPITAL REGIONAL"), v("7654321"), S("UBS CENTRO"), v("1234567"), S("MARIA - RG: 123"), S("P-9"),
                           v("700000000000005"), QDate(1980, 3, 4), S("F"), S(""), S("JOANA"), v("4133334444"), c.rua, S("120"),
                           S(c.complemento), c.bairro, S("CURITIBA"), S("4106902"), S("PR"), v("80010000"), S("FEBRE ALTA"),
                           S("DISPNEIA"), S("RX ALTERADO"), S("PNEUMONIA"), S("J18"), S("I10"), S(""), S("TRATAMENTO"),
                           S("0303140151"), S("CLÍNICA"), S("02-URGÊNCIA"), v("52998224725"), S("DR PAULO"), QDate(2026, 12, 1),
                           c.tpacid, v("11222333000181"), S("B1"), S("S1"), v("11222333000181"), S("8610"), S("515105"),
                           c.vinculo, S("DRA AUTORIZA"), S("CRM-PR"), v("123456789010000"), QDate(2026, 12, 2)};
        TListReportSource fonte(nomes, {linha});
        TfrmRel_LaudoHospitalar rel;
        const auto doc = rel.qrpPrincipal.Render(fonte);
        ASSERT_EQ(doc->pageCount(), 1);
        const QString texto = doc->pageText(0);
        SCOPED_TRACE(c.nome);

        // The numbered captions in the form's order.
        qsizetype pos = 0;
        // Each search starts where the previous caption was found, so a caption printed too early
        // is missed and fails the test. Fields 33 to 35 are left out here and checked further down
        // together with their marks.
        for (int n = 1; n <= 49; ++n) {
            if (n >= 33 && n <= 35) continue;
            const qsizetype achado = texto.indexOf(QString::number(n) + S(" - "), pos);
            ASSERT_GE(achado, 0) << "field " << n;
            pos = achado;
        }
        for (const char* t : {"SUS", "Sistema Único de Saúde", "Ministério da Saúde",
                              "LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR", "Documento: | 77",
                              "Indentificação do Estabelecimento de Saúde", "10 - NOME DA MÃE OU RESPONSAVEL",
                              "A Mesma - Mãe.: JOANA", "MARIA - RG: 123",
                              "19 - PRINCIPAIS RESULTADOS DE PROVAS DIAGNÓSTICAS (RESULTADOS DE EXAMES REALIZADOS)",
                              "29 - Nº DOCUMENTO (CNS/CPF) DO PROFISSIONAL SOLICITANTE/ASSISTENTE",
                              "42 - VINCULO COM A PREVIDÊNCIA", "49 - Nº DA AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR"})
            EXPECT_TRUE(texto.contains(S(t))) << t;
        EXPECT_TRUE(texto.contains(S("(   ) Masc. 1     ( X ) Fem. 3")));
        EXPECT_TRUE(texto.contains(S("FEBRE ALTA")));
        EXPECT_TRUE(texto.contains(S("04/03/1980")));
        // Field 12 and the marks.
        const QStringList linhas = doc->pageLines(0);
        const int iEndereco = int(linhas.indexOf(S("12 - ENDEREÇO(RUA, Nº, BAIRRO)")));
        ASSERT_GE(iEndereco, 0);
        // An empty address prints no line of its own, so the line after caption 12 is then the
        // caption of field 13.
        const QString depoisEndereco = linhas.value(iEndereco + 1);
        if (*c.endereco) EXPECT_EQ(depoisEndereco, S(c.endereco));
        else EXPECT_TRUE(depoisEndereco.startsWith(S("13 - "))) << depoisEndereco.toStdString();
        const QStringList rotulos{S("ACIDENTE DE TRÂNSITO"), S("ACIDENTE DE TRABALHO TÍPICO"), S("ACIDENTE DE TRABALHO TRAJETO")};
        // Exactly the expected field may carry the cross: in the full case type 1 gives 34, so i =
        // 1 is crossed and i = 0 and i = 2 are blank. With 0 expected, no i matches.
        for (int i = 0; i < 3; ++i) {
            const QString marca = c.marcaAcidente == 33 + i ? S("(  X  )") : S("(     )");
            EXPECT_TRUE(texto.contains(QString::number(33 + i) + S(" - ") + marca + QLatin1Char(' ') + rotulos.at(i))) << i;
        }
        // The accident marks have two blanks on each side of the X and are not counted here. The
        // full case therefore gives 2, one for the sex and one for APOSENTADO, and a null link
        // gives 1.
        EXPECT_EQ(texto.count(S("( X ) ")), (*c.vinculoMarcado ? 1 : 0) + 1);   // plus the sex box
        if (*c.vinculoMarcado) EXPECT_TRUE(texto.contains(S(c.vinculoMarcado)));
        // The row has no column for the document type, so the CNS and CPF boxes stay unmarked even
        // when a document number is printed.
        EXPECT_TRUE(texto.contains(S("(  ) CNS   (  ) CPF")));

        // Boxed fields keep their cells only while empty.
        int divisores = 0;
        // Counts the drawn lines; the comparison yields 0 or 1. The full case expects none at all,
        // so the page has no other lines that could disturb the count.
        for (const TReportOp& op : doc->pageOps(0)) divisores += op.kind == TReportOpKind::Line;
        int esperados = 0;
        if (!cheio)
            for (int n : {2, 4, 7, 11, 16, 29, 36, 39, 46}) esperados += TfrmRel_LaudoHospitalar::DivisoresCampo(n);
        EXPECT_EQ(divisores, esperados);
        if (cheio) {
            for (const char* t : {"7654321", "1234567", "700000000000005", "4133334444", "80010000", "52998224725",
                                  "11222333000181", "123456789010000"})
                EXPECT_TRUE(texto.contains(S(t))) << t;
        }
    }
    // Pins the divider counts to literal numbers, because the loop takes its expectation from the
    // same function and would also pass if both sides were zero. A field has one divider fewer
    // than cells: 6 for a 7-digit code, 14 for a 15-digit one.
    EXPECT_EQ(TfrmRel_LaudoHospitalar::DivisoresCampo(2) + TfrmRel_LaudoHospitalar::DivisoresCampo(4)
                  + TfrmRel_LaudoHospitalar::DivisoresCampo(7) + TfrmRel_LaudoHospitalar::DivisoresCampo(11)
                  + TfrmRel_LaudoHospitalar::DivisoresCampo(16) + TfrmRel_LaudoHospitalar::DivisoresCampo(29)
                  + TfrmRel_LaudoHospitalar::DivisoresCampo(36) + TfrmRel_LaudoHospitalar::DivisoresCampo(39)
                  + TfrmRel_LaudoHospitalar::DivisoresCampo(46),
              6 + 6 + 14 + 7 + 7 + 14 + 13 + 13 + 14);
}

// Takes one form through the outcomes of the print button in turn: dropped, refused by the save,
// stored but not printable, and printed. The steps build on each other, since the database starts
// without requests.
TEST_F(LaudoTest, PrintSavesFirstAndRefusesWhatItCannotPrint)
{
    abre();
    // It is not handed to the form; while it exists, previews end up in its list, so it must be
    // created before the first print.
    RecordingReportOutput saida;
    // A new request without a patient is dropped: nothing to print.
    form->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));

    // A refused save.
    dialogs->clear();
    // The table is still empty, so no establishments were copied and a patient alone is not enough
    // for the save.
    digita(form->dbedtCodPac, S("10"));
    form->btnImprimirClick();
    // Two messages in this order: the first from the save check, the second from the print, which
    // stops because the save failed.
    EXPECT_EQ(dialogs->texts().join(S("|")),
              S("Estabelecimento solicitante não preenchido|Não é possível imprimir, pois houve um erro na gravação. Contate o suporte."));

    // Saved with nothing but patient and establishments, then stopped.
    dialogs->clear();
    preenche();
    form->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), S("Sintomas Clínicos ou Justificativa ou Resultado não cadastrado"));
    // The request was stored under code 1 before the print was refused, so the missing texts stop
    // the print and not the save.
    EXPECT_EQ(lista(S("select cod, paciente from laudointhosp")), S("1:10"));
    EXPECT_TRUE(saida.previewed.empty());

    // With the three texts it prints and a new request starts.
    dialogs->clear();
    form->pgcLaudo->setCurrentWidget(form->tbsJustificativa);
    form->dbmmSintClinicos->setPlainText(S("FEBRE"));
    form->dbmmJustif->setPlainText(S("DISPNEIA"));
    form->dbmmResExames->setPlainText(S("RX"));
    form->btnImprimirClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString texto = saida.previewed.back()->text();
    EXPECT_TRUE(texto.contains(S("MARIA SOUZA - RG: 12345"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("RUA DAS FLORES, 120/ AP 2 - CENTRO")));
    EXPECT_TRUE(texto.contains(S("CURITIBA")));
    // Still a single row: the second print updated request 1 with the texts and did not insert
    // another. The casts turn the long text columns into short strings for the comparison.
    EXPECT_EQ(lista(S("select cast(sintclinicos as varchar(20)), cast(resexames as varchar(20)) from laudointhosp")), S("FEBRE:RX"));
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));
    EXPECT_EQ(db.selectValue(S("select count(*) from comandosql where form = ?"), {form->windowTitle()}).toInt(), 2);

    // A patient without an identity number prints a blank after "RG: ".
    dialogs->clear();
    preenche(S("11"));
    form->dbmmSintClinicos->setPlainText(S("A"));
    form->dbmmJustif->setPlainText(S("B"));
    form->dbmmResExames->setPlainText(S("C"));
    form->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_TRUE(saida.previewed.back()->text().contains(S("JOSE LIMA - RG:")));
}

// Goes through the checks and copies made when a field is left or an entry is chosen. Wrong
// numbers are reported but stay in the field, so the user can correct them.
TEST_F(LaudoTest, LeavingFieldsChecksDocumentsAndCopiesTheProfessionals)
{
    // She has both numbers filled and the CNS is expected to win; DR PAULO, whose cns is empty,
    // falls back to his CPF.
    db.execute(S("insert into funcionarios (cod, nome, cpf, cns, laudo, ativo) values (41, 'DRA LUCIA', '11111111111', '123456789010000', 1, 'S')"));
    // With laudo 0 this professional must not be offered, which is why the list holds two names
    // although three are stored.
    db.execute(S("insert into funcionarios (cod, nome, cns, laudo, ativo) values (42, 'SEM LAUDO', '1', 0, 'S')"));
    abre();
    // Leaving the code field drops the untouched new request: start typing elsewhere.
    form->dbedtDtSolicit->setFocus(Qt::TabFocusReason);
    // Two professionals write requests: none is chosen.
    EXPECT_EQ(form->dbcbNomeProf->count(), 2);
    EXPECT_EQ(campo("NOMEPROF"), QString());
    escolhe(form->dbcbNomeProf, S("DRA LUCIA"));
    EXPECT_EQ(campo("TPDOC") + S(":") + campo("NDOC"), S("CNS:123456789010000"));
    escolhe(form->dbcbNomeProf, S("DR PAULO"));
    EXPECT_EQ(campo("TPDOC") + S(":") + campo("NDOC"), S("CPF:52998224725"));

    const struct {
        const char* numero;
        const char* mensagem;
    } documentos[] = {
        {"000000000000000", "Número do Cartão do SUS Inválido"},
        {"123456789010001", "Número do CNS do Profissional inválido."},
        {"123456789010000", ""},
        {"52998224700", "Número de CPF inválido"},
        {"52998224725", ""},
        {"12345", "Número do CPF / CNS inválido"},
        {"", ""},
    };
    // The length decides the check: 15 digits are tested as CNS, 11 as CPF, another length is
    // refused and an empty field is accepted. The CNS ending in 0000 has a weighted sum of 440,
    // divisible by 11; ending in 0001 it gives 441 and fails. The CPF digits 529982247 require 25
    // at the end, so 00 is refused.
    for (const auto& d : documentos) {
        dialogs->clear();
        digita(form->dbedtNDoc, S(d.numero));
        EXPECT_EQ(dialogs->lastText(), S(d.mensagem)) << d.numero;
        EXPECT_EQ(campo("NDOC"), S(d.numero));
    }
    const struct {
        const char* cnpj;
        const char* mensagem;
    } cnpjs[] = {{"11222333000180", "CNPJ inválido"}, {"11222333000181", ""}, {"", ""}};
    // Both company numbers go through the same cases. The digits 112223330001 require 81 at the
    // end, so 80 is refused. The empty case comes last and leaves both fields blank for the save
    // at the end of the test.
    for (QLineEdit* e : {form->dbedtCnpjSeg, form->dbedtCnpjEmp})
        for (const auto& c : cnpjs) {
            dialogs->clear();
            digita(e, S(c.cnpj));
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << c.cnpj;
        }
    // The 0 in the second part of the mask keeps the punctuation out of the stored value, so the
    // field holds just the 14 digits.
    EXPECT_EQ(form->cdsLaudo->FieldByName(S("CNPJSEG"))->EditMask, S("99.999.999\\/9999\\-99;0;_"));

    // The authorizing professional's documents are copied; a new choice clears them first.
    escolhe(form->dbcbProfAut, S("DRA AUTORIZA"));
    EXPECT_EQ(campo("CODORGAOEM") + S(":") + campo("TPDOCAUT") + S(":") + campo("NDOCAUT"), S("CRM-PR:CNS:123456789010000"));
    db.execute(S("insert into profaut (cod, nome) values (2, 'DR SEM DOCUMENTO')"));
    // The new row was inserted after the list had been read. Opening the drop-down reads it again;
    // without this, escolhe would not find the name.
    form->dbcbProfAut->showPopup();
    form->dbcbProfAut->hidePopup();
    escolhe(form->dbcbProfAut, S("DR SEM DOCUMENTO"));
    // The second professional has no documents, so empty fields show that those of DRA AUTORIZA
    // were cleared and not left beside another name.
    EXPECT_EQ(campo("CODORGAOEM") + S(":") + campo("TPDOCAUT") + S(":") + campo("NDOCAUT"), S("::"));

    // The page of the procedure gives the accident type and the link their "none".
    EXPECT_TRUE(form->cdsLaudo->FieldByName(S("TPACID"))->IsNull());
    // Showing the page is enough to replace the nulls by 3 and 5, the values for no accident and
    // not insured, without a click on either group.
    form->pgcLaudo->setCurrentWidget(form->tbsProcedimento);
    EXPECT_EQ(campo("TPACID") + S(":") + campo("VINCULO"), S("3:5"));
    EXPECT_TRUE(form->grpTpAcid->button(3)->isChecked());
    form->grpTpAcid->button(1)->click();
    form->grpVinculo->button(0)->click();
    EXPECT_EQ(campo("TPACID") + S(":") + campo("VINCULO"), S("1:0"));
    EXPECT_FALSE(form->grpTpAcid->button(3)->isChecked());

    // ICD and procedure codes show their names on leaving.
    digita(form->dbedtProced, S("0303140151"));
    EXPECT_EQ(form->edtNomeProced->text(), S("TRATAMENTO DE PNEUMONIA"));
    form->pgcLaudo->setCurrentWidget(form->tbsJustificativa);
    // The typed i10 is turned into capitals before the lookup, so it finds I10 and the dataset
    // keeps the capital form.
    digita(form->dbedtCid10Sec, S("i10"));
    EXPECT_EQ(campo("CID10SEC") + S(":") + form->edtDescrCid10Sec->text(), S("I10:HIPERTENSAO"));
    // An unknown code loses its description but is not refused: Z99 stays in the field and is
    // stored by the save below.
    digita(form->dbedtCid10Sec, S("Z99"));
    EXPECT_EQ(form->edtDescrCid10Sec->text(), QString());

    preenche();
    form->btnGravarClick();
    // The stored row shows the last state of the fields: accident type 1, link 0, the blanked
    // document and CNPJ as empty columns, and the type CPF left from the last valid number.
    EXPECT_EQ(lista(S("select tpacid, vinculo, ndoc, tpdoc, cnpjemp, profaut, proced, cid10sec from laudointhosp")),
              S("1:0::CPF::DR SEM DOCUMENTO:0303140151:Z99"));
}

// Starts the searches by key, by button or by direct call, and checks the copied values and the
// field that receives the focus next, so typing can go on after a search.
TEST_F(LaudoTest, SearchesFillTheEstablishmentsThePatientAndTheCodes)
{
    abre();
    // Each search chooses its first row.
    QStringList nomes;
    // Serves the four generic searches below. It answers from inside the search window, so the
    // calls that open the searches can return.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        w.CarregaTudo();
        nomes << w.windowTitle();
        w.DefineLinhaAtual(0);
        w.btnOKClick();
    };
    form->dbedtEstSol->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->dbedtEstSol, Qt::Key_F2);
    EXPECT_EQ(campo("ESTSOL") + S(":") + campo("CNESSOL"), S("HOSPITAL REGIONAL:7654321"));
    EXPECT_EQ(form->focusWidget(), form->dbedtCnesSol);
    form->spbtnPesqEstExeClick();
    EXPECT_EQ(campo("ESTEXE") + S(":") + campo("CNESEXE"), S("UBS CENTRO:1234567"));
    form->PesquisaCid(form->dbedtCid10CA);
    // I10 was inserted after J18 but is the first row of the search, so the list is sorted and
    // does not follow the order of insertion.
    EXPECT_EQ(campo("CID10CA") + S(":") + form->edtDescrCid10CA->text(), S("I10:HIPERTENSAO"));
    EXPECT_EQ(form->focusWidget(), form->dbedtDiagInicial);
    form->spbtnPesqProcedClick();
    EXPECT_EQ(campo("PROCED"), S("0303140151"));
    EXPECT_EQ(form->focusWidget(), form->dbcbClinica);
    TfrmPesq_Generica::AoExibir = nullptr;

    // The patient search is a window of its own type with its own handler: it searches by the name
    // JOSE, which matches one patient, and a double click takes that row.
    TfrmPesquisaPacientes::AoExibir = [](TfrmPesquisaPacientes& p) {
        p.DefineTipo(TfrmPesquisaPacientes::tpNome);
        p.edtValor->setText(S("JOSE"));
        p.btnConsultarClick();
        p.grdPesqPacDblClick();
    };
    // The procedure search left another page in front, and a field on a hidden page cannot take
    // the focus for F2.
    form->pgcLaudo->setCurrentWidget(form->tbsIdentificacao);
    form->dbedtCodPac->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->dbedtCodPac, Qt::Key_F2);
    EXPECT_EQ(campo("PACIENTE"), S("11"));
    EXPECT_EQ(form->edtNomePac->text() + S(":") + form->edtSexo->text(), S("JOSE LIMA:Masculino"));
    EXPECT_EQ(form->dbedtResp->toolTip(), S("O Mesmo - Mãe.: RITA LIMA"));
    EXPECT_EQ(form->focusWidget(), form->dbedtPront);

    // F6 opens the simplified register by name on the typed patient; no window gets it back.
    form->dbedtCodPac->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->dbedtCodPac, Qt::Key_F6);
    QWidget* cadastro = TRet_Pac::JanelaAberta(S("frmCadPac_Simpl"));
    ASSERT_NE(cadastro, nullptr);
    EXPECT_EQ(cadastro->property("Origem").toInt(), 0);
    EXPECT_EQ(cadastro->property("CodigoRetorno").toString(), S("11"));
    // The register stays open after the key press, so it is deleted here before the fixture tears
    // down the database.
    delete cadastro;
}

// Covers the receipt call, the deletion and a user with restricted rights. The second half
// replaces the form, since the rights are read when it is opened.
TEST_F(LaudoTest, ReceiptDeletionAndReadOnlyUser)
{
    db.execute(S("insert into laudointhosp (cod, data, paciente, estsol, estexe) values (4, ?, 10, 'HOSPITAL', 'UBS')"),
               {TFuncaoGeral::DataSessao()});
    abre();
    FakeReportGenerator gerador;
    gerador.nomeDocumento = S("Comprovante AIH");
    // Loads request 4 first, because the receipt is given the code of the request being shown.
    digita(form->dbedtCodigo, S("4"));
    Q_EMIT form->btnComprov->customContextMenuRequested(QPoint(1, 1));
    form->btnComprov->click();
    // Stops the test unless there are two calls, since the entries 0 and 1 are read below. The
    // right click gives the first call and the left click the second.
    ASSERT_EQ(gerador.chamadas.size(), 2);
    const auto& menu = gerador.chamadas.at(0);
    EXPECT_EQ(menu.metodo + S(":") + menu.categoria + S(":") + menu.tela + S(":") + QString::number(menu.indiceImagem),
              S("MontaMenuModelos:Comprovante:frmLaudoInt_Hospitalar:4"));
    EXPECT_EQ(menu.popup, form->popComprov);
    const auto& imp = gerador.chamadas.at(1);
    EXPECT_EQ(imp.metodo + S(":") + imp.tela + S(":") + imp.controle + S(":") + imp.documentoPadrao,
              S("Imprimir:frmLaudoInt_Hospitalar:btnComprov:Comprovante AIH"));
    EXPECT_EQ(imp.parametros, QStringList{S("COD")});
    EXPECT_EQ(imp.valores, QVariantList{qint64(4)});

    // Answering no must leave the row in place; the same button is then pressed again with yes and
    // removes it.
    dialogs->answer(mbNo);
    form->btnExcluirClick();
    EXPECT_EQ(lista(S("select count(*) from laudointhosp")), S("1"));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), S("Deseja realmente excluir o registro?"));
    EXPECT_EQ(dialogs->shown.last().caption, TdmGeral::TituloSistema());
    EXPECT_EQ(lista(S("select count(*) from laudointhosp")), S("0"));
    EXPECT_EQ(form->cdsLaudo->State(), TDataSetState::dsInsert);

    db.execute(S("insert into laudointhosp (cod, data, paciente, estsol, estexe) values (5, ?, 11, 'SANTA CASA', 'UBS')"),
               {TFuncaoGeral::DataSessao()});
    // Rights are looked up by menu entry and not by form: user 5 has permission 1 on AIH1, and the
    // two lists below, matched by position, tie AIH1 to the form's name.
    db.execute(S("insert into menusu (codusu, mmnome, permissao) values (5, 'AIH1', 1)"));
    dmConexao->MenuNomes = QStringList{S("AIH1")};
    dmConexao->MenuHints = QStringList{S("frmLaudoInt_Hospitalar")};
    dmGeral->CodigoUsuario = S("5");
    // Set together with the user code and before the form opens, so the permission in menusu takes
    // effect.
    dmGeral->Administrador = false;
    abre();
    EXPECT_TRUE(form->SomenteLeitura);
    // A user who may not write gets the stored request shown at once, where the other tests find a
    // new request on opening.
    EXPECT_EQ(form->dbedtEstSol->text(), S("SANTA CASA"));
    EXPECT_EQ(form->edtNomePac->text(), S("JOSE LIMA"));
    for (QWidget* w : std::initializer_list<QWidget*>{form->btnGravar, form->btnCancelar, form->btnExcluir})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // With nothing to save the call reports success, so leaving the form is not blocked, and the
    // table still has its one row.
    EXPECT_TRUE(form->SalvaPendencias(true));
    EXPECT_EQ(lista(S("select count(*) from laudointhosp")), S("1"));
}

// ---------------------------------------------------------------- list report

namespace {

// Opens the report selection over four requests chosen so that the filters give different results:
// three in November with accident types 0, 1 and 2, and one in December without a type.
class SelLaudoAIHTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (1, 'ANA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'BIA')");
        x("insert into pacientes (codi_pacientes, nome_pacientes) values (3, 'CAIO')");
        x("insert into procednovo (codigo, nome) values ('0303140151', 'TRATAMENTO DE PNEUMONIA')");
        // code, date, patient, procedure, accident type
        x("insert into laudointhosp (cod, data, paciente, proced, tpacid, estsol, estexe, resp) "
          "values (1, '2026-11-03', 1, '0303140151', 0, 'HOSP A', 'UBS A', 'A MESMA')");
        // This procedure has no row in procednovo, yet the request is expected in the lists, so a
        // missing procedure name must not drop a request.
        x("insert into laudointhosp (cod, data, paciente, proced, tpacid, estsol, estexe) values (2, '2026-11-10', 2, '0409999999', 1, 'HOSP B', 'UBS B')");
        x("insert into laudointhosp (cod, data, paciente, proced, tpacid, estsol, estexe) values (3, '2026-11-20', 3, '0303140151', 2, 'HOSP C', 'UBS C')");
        // Dated one day after the period used in the tests, with the patient and procedure of
        // request 1, so a filter that ignored the period would show 4 beside 1.
        x("insert into laudointhosp (cod, data, paciente, proced, estsol, estexe) values (4, '2026-12-01', 1, '0303140151', 'HOSP D', 'UBS D')");
        form = std::make_unique<TfrmSel_LaudoAIH>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // The codes printed, the count line and the title; empty with the message in dialogs.
    QString imprime()
    {
        // Created anew for each call, so the preview taken below belongs to this print and not to
        // an earlier one.
        RecordingReportOutput saida;
        dialogs->clear();
        form->btnImprimirClick();
        if (saida.previewed.empty()) return QString();
        const auto doc = saida.previewed.back();
        const QString texto = doc->text();
        QStringList codigos;
        // The report text puts a bar between printed cells, so a code is found after its caption
        // and the escaped bar.
        static const QRegularExpression codigo(S("Código: \\| (\\d+)"));
        for (auto m = codigo.globalMatch(texto); m.hasNext();) codigos << m.next().captured(1);
        codigos.sort();   // the report imposes no order
        // Takes what stands between the count caption and the end of its line. Requests 1 and 3
        // give "1,3|2", so the codes and the printed total are checked together.
        return codigos.join(S(",")) + S("|") + texto.section(S("Contagem: "), 1).section(QLatin1Char('\n'), 0, 0);
    }
    std::unique_ptr<TfrmSel_LaudoAIH> form;
};

} // namespace

// Checks first the dates, then the filters, then the printed text. One form serves all the cases,
// so each case has to set every control it depends on.
TEST_F(SelLaudoAIHTest, PeriodListsAndAccidentType)
{
    const struct {
        const char* ini;
        const char* fim;
        const char* mensagem;
    } periodos[] = {
        {"", "30/11/2026", "Ambas Datas devem ser preenchidas"},
        {"31/02/2026", "30/11/2026", "Data Inicial inválida"},
        {"01/11/2026", "31/11/2026", "Data Final inválida"},
        {"30/11/2026", "01/11/2026", "Data Inicial 30/11/2026 deve ser Menor que a Data Final 01/11/2026"},
    };
    // The cases are one missing date, one impossible start, one impossible end and a reversed
    // period. In each, nothing may reach the preview and the message must name the problem.
    for (const auto& p : periodos) {
        form->MskDataInicial->setText(S(p.ini));
        form->MskDataFinal->setText(S(p.fim));
        EXPECT_EQ(imprime(), QString());
        EXPECT_EQ(dialogs->lastText(), S(p.mensagem)) << p.ini << " " << p.fim;
    }

    struct Caso {
        const char* pacientes;    // null: box not ticked
        const char* procedimentos;
        int tipo;                 // position in the radio group
        const char* esperado;
    };
    // Codes may be given as a list or a range, so 2-3 selects patients 2 and 3. A ticked box left
    // empty filters nothing. Radio position 0 takes all accident types and positions 1 to 3 stand
    // for stored types 0 to 2. The last case is empty because patient 2 has type 1 and position 3
    // asks for type 2.
    const Caso casos[] = {
        {nullptr, nullptr, 0, "1,2,3|3"},
        {"1,3", nullptr, 0, "1,3|2"},
        {"2-3", nullptr, 0, "2,3|2"},
        {"", nullptr, 0, "1,2,3|3"},
        {nullptr, "0303140151", 0, "1,3|2"},
        {"1-2", "0303140151,0409999999", 0, "1,2|2"},
        {nullptr, nullptr, 1, "1|1"},
        {nullptr, nullptr, 2, "2|1"},
        {nullptr, nullptr, 3, "3|1"},
        {"2", nullptr, 3, ""},
    };
    form->MskDataInicial->setText(S("01/11/2026"));
    form->MskDataFinal->setText(S("30/11/2026"));
    for (const Caso& c : casos) {
        form->paciente.check->setChecked(c.pacientes != nullptr);
        form->paciente.edit->setText(c.pacientes ? S(c.pacientes) : QString());
        form->procedimento.check->setChecked(c.procedimentos != nullptr);
        form->procedimento.edit->setText(c.procedimentos ? S(c.procedimentos) : QString());
        form->grpTipoAcidente->button(c.tipo)->setChecked(true);
        // The null string returned when nothing is printed compares equal to the empty expected
        // text.
        EXPECT_EQ(imprime(), S(c.esperado)) << (c.pacientes ? c.pacientes : "-") << " " << c.tipo;
        if (!*c.esperado) EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    }

    // Title, the detail block and the procedure's name.
    form->paciente.check->setChecked(false);
    form->procedimento.check->setChecked(false);
    // Position 1 leaves just request 1, so the texts checked below come from a single detail block
    // and the count is 1.
    form->grpTipoAcidente->button(1)->setChecked(true);
    RecordingReportOutput saida;
    form->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString texto = saida.previewed.back()->text();
    for (const char* t : {"Relatório Laudo AIH - 01/11/2026 a 30/11/2026", "Código: | 1 | Data: | 03/11/2026",
                          "Estab.Sol.: | HOSP A | Est.Exe: | UBS A", "Paciente: | ANA | Resp.: | A MESMA",
                          "Procedimento: | 0303140151 | TRATAMENTO DE PNEUMONIA", "Contagem: 1"})
        EXPECT_TRUE(texto.contains(S(t))) << t << "\n" << texto.toStdString();
}

// The proposed period is a whole month: the current one from the 10th on, the previous one before
// that. On 5 March 2026 it is 01/02/2026 to 28/02/2026.
TEST_F(SelLaudoAIHTest, OpensOnTheCurrentMonth)
{
    const QDate hoje = TFuncaoGeral::DataSessao();
    // Year and month are both taken from ref, so in early January the period falls in December of
    // the year before.
    const QDate ref = hoje.day() < 10 ? hoje.addMonths(-1) : hoje;
    EXPECT_EQ(form->MskDataInicial->text(), TFuncaoGeral::FormataData(QDate(ref.year(), ref.month(), 1)));
    EXPECT_EQ(form->MskDataFinal->text(), TFuncaoGeral::FormataData(QDate(ref.year(), ref.month(), ref.daysInMonth())));
}
