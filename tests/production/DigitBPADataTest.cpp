// BPA typed by date: lines summed per combination, the add's refusals, the
// closed competence, the ages the procedure does not ask for, and the
// listing's total beside the window's.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDigitBPAData.h"
#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Drives the entry window as a clerk would and checks three things after each step: the stored
// rows, the dialogs shown and the fields left on the screen. SetUp writes the occupations,
// procedures and settings first and opens the window last, and each test then sets the date and
// competence before it types lines. The typing helper moves the real keyboard focus, so the
// fields' own exit handling runs as well as the add. Dialog answers must be queued before the
// click that asks for them. The database and the dialog recorder are shared with the base fixture,
// and the form is released before that fixture goes down.
QString S(const char* t) { return QString::fromUtf8(t); }

class DigitBPADataTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("7");
        dmGeral->DataSessao = QDate(2026, 11, 20);
        dmConexao->CodigoUnidade = S("1");
        dmConexao->NomeUnidade = S("UBS CENTRO");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('225125', 'MEDICO CLINICO', 'S')");
        // Inactive, so the add refuses this occupation and the lookup does not offer it, even with
        // a professional of the unit registered under it.
        x("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('223505', 'ENFERMEIRO', 'N')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, IDADE_MIN, IDADE_MAX, ATIVO) "
          "VALUES ('0301010064', 'CONSULTA MEDICA', 'S', 0, 1300, 'S')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) VALUES ('0101010010', 'ATIVIDADE EDUCATIVA', 'N', 'S')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) VALUES ('0303010010', 'SO APAC', 'N', 'S')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0301010064', '01')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0101010010', '01')");
        // Registered only under '03', unlike the two above: the procedure lookup does not offer it
        // and the add refuses it.
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0303010010', '03')");
        flag("BPA_Valida_Idade", "N");
        // Turns a dialog without a prepared answer into a test failure that shows its text.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        form = std::make_unique<TfrmDigitBPAData>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        // Lets the events queued by showing and activating the window run before a test touches
        // its fields.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    void flag(const char* campo, const char* valor)
    {
        // Deleting first, without regard to case, leaves one row for the setting, so a test can
        // change a value that SetUp already wrote. The new code is the highest plus one, or 1 in
        // an empty table.
        db.execute(S("delete from config_aux where upper(campo) = upper(?)"), {S(campo)});
        db.execute(S("insert into config_aux (cod, campo, tipo, flag) "
                     "values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, 'F', ?)"),
                   {S(campo), S(valor)});
    }
    // Setting the text alone would not load anything; the exit handler checks the competence and
    // loads its lines and total.
    void competencia(const char* c)
    {
        form->edtCompet->setText(S(c));
        form->edtCompetExit();
    }
    // One line typed field by field, each left for the next as Tab does, and added.
    void digita(QLineEdit* e, const char* texto)
    {
        // Taking the focus makes the previous field run its exit handling before this one gets its
        // text. This field's own exit runs when the next one is entered.
        e->setFocus();
        QCoreApplication::processEvents();
        e->setText(S(texto));
    }
    void linha(const char* cbo, const char* proced, const char* servico, const char* idade, const char* quant)
    {
        // A refused age or quantity holds the focus until it is mended.
        form->edtIdade->clear();
        form->edtQuant->clear();
        digita(form->edtCodCBO, cbo);
        digita(form->edtCodProced, proced);
        digita(form->edtCodServico, servico);
        // A classification goes only with a service, so an empty service leaves both blank.
        digita(form->edtCodClass, *servico ? "001" : "");
        digita(form->edtIdade, idade);
        digita(form->edtQuant, quant);
        // Moving on to the button is what makes the quantity field run its exit; the click handler
        // called directly would not do that.
        form->btnMais->setFocus();
        QCoreApplication::processEvents();
        form->btnMaisClick();
    }
    // Gives each stored row as procedure:age:quantity:service:classification:user. The fixed sort
    // order makes the result independent of the order in which rows were added.
    QString guardadas()
    {
        QStringList r;
        for (const auto& l : db.select(S("select PROCED, IDADE, QTD, ID_SERVICO, ID_CLASSIFICACAO, USUARIO_COD from BPADATA "
                                         "order by PROCED, IDADE, ID_SERVICO")))
            r << l[0].toString() + S(":") + l[1].toString() + S(":") + l[2].toString() + S(":") + l[3].toString()
                    + S(":") + l[4].toString() + S(":") + l[5].toString();
        return r.join(S(" "));
    }
    std::unique_ptr<TfrmDigitBPAData> form;
};

} // namespace

TEST_F(DigitBPADataTest, EqualCombinationsAreSummedAndOtherServicesKeepTheirOwnRow)
{
    EXPECT_EQ(form->edtCodUnid->text(), S("1"));
    EXPECT_EQ(form->Edit1->text(), S("UBS CENTRO"));
    form->MaskEdit1->setText(S("10/11/2026"));
    // Entering an empty competence proposes the month of the date field, here 10/11/2026 giving
    // 11/2026.
    form->edtCompet->clear();
    form->edtCompetEnter();
    EXPECT_EQ(form->edtCompet->text(), S("11/2026"));
    form->edtCompetExit();
    EXPECT_EQ(form->Edit2->text(), S("Aberta"));
    // The first two lines merge into 2 + 3 = 5. The next two differ by their service and merge
    // into 4 + 1 = 5 of their own, and age 31 makes a third row with 1, which gives the total of
    // 11.
    linha("225125", "0301010064", "", "30", "2");
    linha("225125", "0301010064", "", "30", "3");
    linha("225125", "0301010064", "0101", "30", "4");
    linha("225125", "0301010064", "0101", "30", "1");
    linha("225125", "0301010064", "", "31", "1");
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    // The three colons in a row are the blank service and classification, and the 7 at the end is
    // the session's user.
    EXPECT_EQ(guardadas(), S("0301010064:30:5:::7 0301010064:30:5:0101:001:7 0301010064:31:1:::7"));
    EXPECT_EQ(form->dbgrdBPAData->model()->rowCount(), 3);
    EXPECT_EQ(form->Label8->text(), S("11"));
    // Age and quantity go for the next line; the rest stays.
    EXPECT_TRUE(form->edtIdade->text().isEmpty());
    EXPECT_EQ(form->edtCodProced->text(), S("0301010064"));

    // Ages the procedure does not ask for are stored as 0.
    linha("225125", "0101010010", "", "45", "2");
    linha("225125", "0101010010", "", "12", "1");
    // The typed ages 45 and 12 both become 0, so the two lines fall on one combination and add up
    // to 2 + 1 = 3.
    EXPECT_EQ(db.selectValue(S("select QTD from BPADATA where PROCED = '0101010010' and IDADE = 0")).toInt(), 3);

    // The listing sums what the window shows.
    RecordingReportOutput saida;
    // The recorder above must be in place before this click to catch the preview.
    form->Button1Click();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString pagina = saida.lastPreviewed()->pageLines(0).join(S("\n"));
    EXPECT_TRUE(pagina.contains(S("Unidade: 1 UBS CENTRO"))) << pagina.toStdString();
    // Compared with the window's own total, now 11 + 3 = 14, so a difference between listing and
    // window is found without a fixed figure. The count of 4 is the three earlier rows and the one
    // with age 0.
    EXPECT_TRUE(pagina.contains(S("Quantidade: ") + form->Label8->text())) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(S("Contagem: 4"))) << pagina.toStdString();

    // The delete asks, then takes the selected row away.
    form->dbgrdBPAData->setCurrentIndex(form->dbgrdBPAData->model()->index(0, 0));
    dialogs->answer(mbYes);
    form->btnMenosClick();
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADATA")).toInt(), 3);
}

TEST_F(DigitBPADataTest, TheAddRefusesBadLinesAndStoresNothing)
{
    form->MaskEdit1->setText(S("10/11/2026"));
    competencia("11/2026");
    struct Caso {
        const char* cbo;
        const char* proced;
        const char* idade;
        const char* quant;
        const char* mensagem;
    };
    // The first case leaves occupation and procedure both empty and expects the occupation's
    // message, which fixes the order of those two checks. The second has an occupation that exists
    // but is inactive and gets the same message.
    for (const Caso& c : {Caso{"", "", "30", "1", "Código do CBO inválido"},
                          Caso{"223505", "0301010064", "30", "1", "Código do CBO inválido"},
                          Caso{"225125", "0301010064", "x", "1", "Idade inválida"},
                          Caso{"225125", "0301010064", "30", "", "Quantidade inválida"},
                          Caso{"225125", "0301010064", "-1", "1", "Idade menor que 0"},
                          Caso{"225125", "0301010064", "111", "1", "Idade maior que a idade máxima permitida"},
                          Caso{"225125", "0301010064", "30", "0", "Quantidade menor que 1"},
                          Caso{"225125", "0301010064", "30", "-3", "Quantidade menor que 1"}}) {
        SCOPED_TRACE(c.mensagem);
        dialogs->clear();
        // Refusals are expected here, so the handler from SetUp is switched off to keep it from
        // failing the case.
        dialogs->onUnscripted = nullptr;
        linha(c.cbo, c.proced, "", c.idade, c.quant);
        // Only the last dialog is compared, so messages shown earlier, while the fields were being
        // left, do not matter.
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << dialogs->texts().join(S("|")).toStdString();
    }
    // A procedure registered only for other instruments passes its field
    // with the APAC and AIH registers on, and the add refuses it.
    flag("Registros_APAC_AIH", "S");
    dialogs->clear();
    linha("225125", "0303010010", "", "30", "1");
    EXPECT_EQ(form->Edit4->text(), S("SO APAC")) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(dialogs->lastText(), S("Este procedimento não pertence ao BPA Consolidado."));
    // Counted once at the end: none of the nine refused lines may have left a row.
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADATA")).toInt(), 0);
}

TEST_F(DigitBPADataTest, ClosedCompetenceRefusesAddAndDeleteAndAheadIsWarnedButLoaded)
{
    // Written straight to the table, because the window would refuse to add to this month once it
    // is closed.
    db.execute(S("insert into BPADATA (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP) "
                 "values (1, '2026-10-05', '225125', '0301010064', 30, 2, '202610')"));
    // This row, with EXC 3 for the same unit and month, is what makes the window treat October as
    // closed.
    db.execute(S("insert into BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) values (1, '0301010064', 202610, 1, 3)"));
    form->MaskEdit1->setText(S("05/10/2026"));
    competencia("10/2026");
    EXPECT_TRUE(dialogs->wasShown(S("Competência do BPA encerrada. Verificar na Gerência.")));
    EXPECT_EQ(form->Edit2->text(), S("Encerrada"));
    EXPECT_EQ(form->Label8->text(), S("2"));
    // The second round puts the status text in capitals and expects the same refusals, so the
    // closed state must be recognised whatever the case of that text.
    for (bool maiuscula : {false, true}) {
        if (maiuscula) form->Edit2->setText(form->Edit2->text().toUpper());
        dialogs->clear();
        linha("225125", "0301010064", "", "30", "1");
        EXPECT_EQ(dialogs->lastText(), S("Impossivel incluir, lote encerrado"));
        form->dbgrdBPAData->setCurrentIndex(form->dbgrdBPAData->model()->index(0, 0));
        form->btnMenosClick();
        EXPECT_EQ(dialogs->lastText(), S("Impossivel excluir, lote encerrado"));
    }
    // The sum is still the seeded 2: neither round added its 1 or removed the row.
    EXPECT_EQ(db.selectValue(S("select sum(QTD) from BPADATA")).toInt(), 2);

    // Two months ahead of the session: warned, still loaded; an empty
    // competence keeps what was shown.
    db.execute(S("insert into BPADATA (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP) "
                 "values (1, '2027-01-05', '225125', '0301010064', 30, 6, '202701')"));
    dialogs->clear();
    competencia("01/2027");
    // The session is in November 2026 and the limit named is one month later, so January is over
    // it. The warning does not stop the load: the status and the total of 6 already belong to
    // January.
    EXPECT_TRUE(dialogs->wasShown(S("Competência não pode ser superior a 12/2026")));
    EXPECT_EQ(form->Edit2->text(), S("Aberta"));
    EXPECT_EQ(form->Label8->text(), S("6"));
    form->edtCompet->clear();
    // Leaving the field empty must not reload or clear, so the total stays at January's 6.
    form->edtCompetExit();
    EXPECT_EQ(form->Label8->text(), S("6"));
}

TEST_F(DigitBPADataTest, OpensByNameAndFillsTheOnlyServiceAndClassificationOfTheCompetence)
{
    // The window from SetUp goes first, so that the search by name can only find the one opened by
    // name.
    form.reset();
    TFuncaoConfig::AbreForm(S("frmDigitBPAData"), 0, 0, 0);
    QWidget* aberta = TFuncaoConfig::LocalizaForm(S("frmDigitBPAData"));
    ASSERT_NE(qobject_cast<TfrmDigitBPAData*>(aberta), nullptr) << dialogs->lastText().toStdString();
    // The test deletes this window itself, because the fixture's pointer does not hold it.
    delete aberta;
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("insert into SERVICO (ID, DESCRICAO, ATIVO) values ('0101', 'SERV A', 'S')");
    x("insert into SERVICO (ID, DESCRICAO, ATIVO) values ('0102', 'SERV B', 'S')");
    x("insert into SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO) values ('0101', '001', 'CLAS A')");
    x("insert into SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO) values ('0102', '002', 'CLAS B')");
    // November has one service and classification for the procedure, October has two. Only the
    // single pair can be filled in without asking.
    x("insert into PROCEDNOVO_SERV_CLAS values (202611, '0301010064', '0101', '001')");
    x("insert into PROCEDNOVO_SERV_CLAS values (202610, '0301010064', '0101', '001')");
    x("insert into PROCEDNOVO_SERV_CLAS values (202610, '0301010064', '0102', '002')");
    // The table's latest competence is read when the window is shown.
    form = std::make_unique<TfrmDigitBPAData>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    struct Caso {
        const char* competencia;
        const char* servicoDaTabela;
        const char* servico;
        const char* classificacao;
    };
    // December has no rows of its own and falls back to 202611, the latest in the table, so it
    // fills the same pair as November. October finds its own rows, but two of them, and the fields
    // stay empty.
    for (const Caso& c : {Caso{"11/2026", "202611", "0101", "001"}, Caso{"12/2026", "202611", "0101", "001"},
                          Caso{"10/2026", "202610", "", ""}}) {
        SCOPED_TRACE(c.competencia);
        form->MaskEdit1->setText(S("10/11/2026"));
        competencia(c.competencia);
        EXPECT_EQ(form->CompetenciaServico(), S(c.servicoDaTabela));
        digita(form->edtCodCBO, "225125");
        digita(form->edtCodProced, "0301010064");
        // Leaves the procedure field first, so its name is already looked up when the service
        // field is entered and proposes its value.
        form->edtCodProced->clearFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->Edit4->text(), S("CONSULTA MEDICA"));
        form->edtCodServico->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->edtCodServico->text(), S(c.servico));
        EXPECT_EQ(form->edtCodClass->text(), S(c.classificacao));
        if (*c.servico) {
            EXPECT_EQ(form->edtNomeServico->text(), S("SERV A"));
            EXPECT_EQ(form->edtNomeClass->text(), S("CLAS A"));
            // With both values filled in, the focus skips service and classification and lands on
            // the age.
            EXPECT_TRUE(form->edtIdade->hasFocus());
        }
    }
}

TEST_F(DigitBPADataTest, LookupsOfferTheirRowsAndFillTheChosenKey)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("insert into BPADATA (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP) values (1, '2026-11-02', '225125', '0301010064', 1, 1, '202611')");
    x("insert into BPADATA (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP) values (1, '2025-12-02', '225125', '0301010064', 1, 1, '202512')");
    // Offered are only 11/2026 and 12/2025: this older month is not in the list, and the October
    // 2026 row below belongs to unit 2.
    x("insert into BPADATA (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP) values (1, '2025-10-02', '225125', '0301010064', 1, 1, '202510')");
    x("insert into BPADATA (UNID, DATAPRO, CBOMED, PROCED, IDADE, QTD, COMP) values (2, '2026-10-02', '225125', '0301010064', 1, 1, '202610')");
    x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO) values (1, 1, 1, '225125')");
    // This occupation is in use in the unit but inactive, so the lookup must leave it out.
    x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO) values (2, 2, 1, '223505')");
    x("insert into SERVICO (ID, DESCRICAO, ATIVO) values ('0101', 'SERV A', 'S')");
    x("insert into SERVICO (ID, DESCRICAO, ATIVO) values ('0102', 'SERV INATIVO', 'N')");
    x("insert into SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO) values ('0101', '001', 'CLAS A')");
    x("insert into SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO) values ('0101', '002', 'CLAS B')");
    x("insert into PROCEDNOVO_SERV_CLAS values (202611, '0301010064', '0101', '001')");
    // A second classification for the same service: the service lookup must still offer 0101 only
    // once, while the classification lookup offers both. Service 0102 in the next row is linked
    // too, but inactive.
    x("insert into PROCEDNOVO_SERV_CLAS values (202611, '0301010064', '0101', '002')");
    x("insert into PROCEDNOVO_SERV_CLAS values (202611, '0301010064', '0102', '001')");
    form->MaskEdit1->setText(S("10/11/2026"));
    competencia("11/2026");
    // The service lookup depends on the procedure and the classification lookup on the service, so
    // all the keys are set before the loop.
    form->edtCodCBO->setText(S("225125"));
    form->edtCodProced->setText(S("0301010064"));
    form->edtCodServico->setText(S("0101"));
    struct Caso {
        QToolButton* botao;
        const char* titulo;
        QStringList oferecidos;
        QLineEdit* edit;
        // The field that must have the focus after the choice, that is, the next one in the typing
        // order.
        QWidget* proximo;
    };
    const Caso casos[] = {
        {form->sbtCompetencia, "Pesquisa de Competência", {S("11/2026"), S("12/2025")}, form->edtCompet, form->edtCodCBO},
        {form->spbtnPesqCBO, "Pesquisa de CBO", {S("225125")}, form->edtCodCBO, form->edtCodProced},
        {form->sbtPesqProced, "Pesquisa de Procedimentos Consolidados", {S("0101010010"), S("0301010064")}, form->edtCodProced,
         form->edtCodServico},
        {form->spbtnPesqServico, "Pesquisa de Serviços", {S("0101")}, form->edtCodServico, form->edtCodClass},
        {form->spbtnPesqClass, "Pesquisa de Classificação", {S("001"), S("002")}, form->edtCodClass, form->edtIdade},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        QStringList oferecidos;
        QString titulo;
        // Stands in for the user while the lookup is open: it reads the title and the first column
        // of the rows, picks the last row and confirms. It has to be set before the click, since
        // the choice is made before the click returns.
        TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
            // Loads all rows first, so that the row count below covers the whole result.
            p.CarregaTudo();
            titulo = p.windowTitle();
            // Walks the rows as displayed and maps each to its source row, so the order is checked
            // as well as the content.
            for (int linha = 0; linha < p.dscPesqGen->rowCount(); ++linha)
                oferecidos << p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(linha), 0).toString().trimmed();
            p.DefineLinhaAtual(int(oferecidos.size()) - 1);
            p.btnOKClick();
        };
        dialogs->clear();
        c.botao->click();
        // The handler refers to local variables of this round and must not outlive them.
        TfrmPesq_Generica::AoExibir = nullptr;
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S("|")).toStdString();
        EXPECT_EQ(titulo, S(c.titulo));
        EXPECT_EQ(oferecidos, c.oferecidos);
        // The last row was picked, so the field must hold the last expected key, for example
        // 12/2025 for the competence.
        EXPECT_EQ(c.edit->text(), c.oferecidos.last());
        // Lets pending focus changes run before the focused field is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->focusWidget(), c.proximo);
        // The focus moves on through the fields' exits: put back what the
        // next lookup needs.
        form->edtCodCBO->setText(S("225125"));
        form->edtCodProced->setText(S("0301010064"));
        form->edtCodServico->setText(S("0101"));
    }
}
