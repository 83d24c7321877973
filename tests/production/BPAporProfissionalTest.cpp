// BPA typed per professional: lines gather in the window and the save writes
// them as new rows with their audit, all or none; the add's refusals, the
// closed competence, the professional change, the edit by double click, the
// locate dialog, closing with pending lines and the listing.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UBPAporProfissional.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "ULinhasBPAProf.h"
#include "ULocalizaBPAProf.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Opens the window over a seeded database and gives the tests helpers that work it as the clerk
// would: focus, keys, Tab, then the button's slot. Three objects carry the state of a test: the
// open window in form, the rows reached through db, and dialogs, which records what was shown and
// supplies the answers queued for it. An answer has to be queued before the step that asks.
class BPAporProfissionalTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // The window takes its opening values from here, so they are set before abre(): unit 1 and
        // 20/11/2026 appear in the edits, and 7 ends up in USUARIO of the rows saved.
        dmGeral->CodigoUsuario = S("7");
        dmGeral->DataSessao = QDate(2026, 11, 20);
        dmConexao->CodigoUnidade = S("1");
        dmConexao->NomeUnidade = S("UBS CENTRO");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('225125', 'MEDICO CLINICO', 'S')");
        x("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('223505', 'ENFERMEIRO', 'S')");
        x("INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (41, 'ANA MEDICA', '700000000000001', 'S')");
        x("INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (42, 'BRUNO ENFERMEIRO', '700000000000002', 'S')");
        x("INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (43, 'CARLA OUTRA UNIDADE', '700000000000003', 'S')");
        x("INSERT INTO ATIVIDADESP (COD, NOME) VALUES (1, 'CLINICA GERAL')");
        x("INSERT INTO ATIVIDADESP (COD, NOME) VALUES (2, 'ENFERMAGEM')");
        // Each professional has one CBO in one unit. 41 and 42 belong to unit 1, the one in use;
        // 43 belongs to unit 2 and serves as the professional the window has to refuse.
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO) VALUES (41, 1, 1, '225125')");
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO) VALUES (42, 2, 1, '223505')");
        x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO) VALUES (43, 2, 2, '223505')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) VALUES ('0301010064', 'CONSULTA MEDICA', 'N', 'S')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) VALUES ('0101010010', 'ATIVIDADE EDUCATIVA', 'N', 'S')");
        x("INSERT INTO PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) VALUES ('0303010010', 'SO APAC', 'N', 'S')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0301010064', '01')");
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0101010010', '01')");
        // Registered under 03 alone, so this procedure exists and has a name but is refused by the
        // consolidated BPA; the two under 01 are accepted.
        x("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0303010010', '03')");
        // One stored line of each professional of the unit.
        x("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
          "VALUES (1, '2026-11-03', 202611, '225125', 41, '0301010064', 30, 3, 0)");
        x("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
          "VALUES (1, '2026-11-04', 202611, '223505', 42, '0101010010', 20, 7, 0)");
        flag("BPA_Valida_Idade", "N");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        abre();
    }
    // The static flag is put back first, since it would otherwise carry over into the next test of
    // the process. The locate dialog goes before the window whose lines it searches, and the
    // window goes before the base class takes down what it set up.
    void TearDown() override
    {
        TFuncaoConfig::ModalNaoBloqueia = false;
        if (QWidget* w = TFuncaoConfig::LocalizaForm(S("frmLocalizaBPAProf"))) delete w;
        form.reset();
        ShellTest::TearDown();
    }
    void abre()
    {
        // The new window is built before the old one, if any, is destroyed. Focus needs an active
        // window: without the activation and the event round, setFocus in the helpers would not
        // bring the enter and exit handlers into play.
        form = std::make_unique<TfrmBPAporProfissional>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
    }
    void flag(const char* campo, const char* valor)
    {
        db.execute(S("delete from config_aux where upper(campo) = upper(?)"), {S(campo)});
        db.execute(S("insert into config_aux (cod, campo, tipo, flag) "
                     "values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, 'F', ?)"),
                   {S(campo), S(valor)});
    }
    // Types into the edit from the keyboard and leaves it with Tab.
    void tecla(QLineEdit* e, const char* texto)
    {
        // Entering may already fill the field by itself, so the events are run before selecting
        // all; what is typed then replaces that proposal rather than adding to it.
        e->setFocus();
        QCoreApplication::processEvents();
        e->selectAll();
        // keyClicks with an empty text sends nothing, so emptying a field takes a Backspace over
        // the selection.
        if (*texto) QTest::keyClicks(e, S(texto));
        else QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void competencia(const char* data, const char* comp)
    {
        // setText runs no exit handler, so the competence's handler is called by hand; it sets the
        // status and switches the add button on or off.
        form->edtDataBPA->setText(S(data));
        form->edtCompet->setText(S(comp));
        form->edtCompetExit();
    }
    // Leaving the code field is the step that looks the professional up and loads his lines, so a
    // test that needs another competence sets it first.
    void profissional(const char* codigo) { tecla(form->edtCodServ, codigo); }
    // One line typed field by field as the keyboard does, then "Item &+".
    void linha(const char* cbo, const char* proced, const char* idade, const char* quant)
    {
        // Entering the CBO fills the professional's only one and moves on.
        form->edtCodCBO->setFocus();
        QCoreApplication::processEvents();
        if (form->edtCodCBO->text() != S(cbo)) tecla(form->edtCodCBO, cbo);
        tecla(form->edtCodProced, proced);
        tecla(form->edtIdade, idade);
        // The quantity is set without keys, so moving the focus to the button is what makes its
        // exit handler run before the add.
        form->edtQuantid->setFocus();
        form->edtQuantid->setText(S(quant));
        form->btnMais->setFocus();
        QCoreApplication::processEvents();
        form->btnMaisClick();
    }
    // Stored lines as FUNC:CBO:PROCED:QTD, by code.
    QString guardadas()
    {
        // Ordered by code, which grows with each insert, so a saved line stands at the end and a
        // replaced one changes place. The expected strings rely on that.
        QStringList r;
        for (const auto& l : db.select(S("SELECT FUNC, CBO, PROCED, QTD FROM BPADET ORDER BY COD")))
            r << QStringList{l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString()}.join(':');
        return r.join(' ');
    }
    int auditorias(const char* operacao)
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        return log.selectValue(S("SELECT COUNT(*) FROM LOGAR WHERE UPPER(TABELA) = 'BPADET' AND OPERACAO = ?"), {S(operacao)})
            .toInt();
    }
    void seleciona(int linha)
    {
        form->grdBPAProf->setCurrentIndex(form->grdBPAProf->model()->index(linha, 0));
        QCoreApplication::processEvents();
    }
    QString celula(int linha, int coluna) { return form->grdBPAProf->model()->index(linha, coluna).data().toString(); }
    std::unique_ptr<TfrmBPAporProfissional> form;
};

} // namespace

TEST_F(BPAporProfissionalTest, TheSaveInsertsEveryAddedLineAsANewRowWithItsAudit)
{
    EXPECT_EQ(form->edtCodUnid->text(), S("1"));
    EXPECT_EQ(form->edtDataBPA->text(), S("20/11/2026"));
    EXPECT_EQ(form->edtCompet->text(), S("11/2026"));
    competencia("10/11/2026", "11/2026");
    EXPECT_EQ(form->edtStatus->text(), S("Aberta"));
    EXPECT_TRUE(form->btnMais->isEnabled());
    profissional("41");
    EXPECT_EQ(form->edtNomeServ->text(), S("ANA MEDICA"));
    ASSERT_EQ(form->grdBPAProf->model()->rowCount(), 1);
    EXPECT_EQ(form->edtTotProc->text(), S(" proced.: 1"));
    EXPECT_EQ(form->edtTotQtdd->text(), S(" quant..: 3"));
    EXPECT_EQ(form->dbedtDescProced->text(), S("CONSULTA MEDICA"));

    // Equal to the stored line: still a line of its own.
    linha("225125", "0301010064", "30", "2");
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    // Added and removed again before the save: nothing of it is written.
    linha("225125", "0101010010", "40", "5");
    // One stored line plus two pending, and 3 + 2 + 5 gives the 10 below. Pending lines join the
    // end of the grid, so the one of quantity 5 is row 2.
    ASSERT_EQ(form->grdBPAProf->model()->rowCount(), 3);
    EXPECT_EQ(form->edtTotQtdd->text(), S(" quant..: 10"));
    EXPECT_TRUE(form->edtIdade->text().isEmpty());
    seleciona(2);
    dialogs->answer(mbYes);
    form->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Excluir este item ?"));
    EXPECT_EQ(form->grdBPAProf->model()->rowCount(), 2);
    EXPECT_EQ(guardadas(), S("41:225125:0301010064:3 42:223505:0101010010:7"));

    // F4 saves, the field being left runs its checks first.
    dialogs->clear();
    form->edtIdade->setFocus();
    QTest::keyClick(form->edtIdade, Qt::Key_F4);
    EXPECT_EQ(dialogs->lastText(), S("Procedimentos do Profissional ANA MEDICA foram gravados"));
    EXPECT_EQ(guardadas(), S("41:225125:0301010064:3 42:223505:0101010010:7 41:225125:0301010064:2"));
    EXPECT_EQ(db.selectValue(S("select USUARIO from BPADET where QTD = 2")).toInt(), 7);
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADET where ID_SERVICO = '' and ID_CLASSIFICACAO is null")).toInt(), 1);
    // The line of quantity 5, added and removed before the save, leaves neither an insertion nor a
    // removal in the audit; only the one that stayed counts.
    EXPECT_EQ(auditorias("I"), 1);
    EXPECT_EQ(auditorias("E"), 0);
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 0);
    // The saved line has moved from the end of the grid to the top, so row 1, selected below, is
    // the stored line of quantity 3.
    EXPECT_EQ(celula(0, 6), S("2"));   // newest first
    EXPECT_TRUE(form->edtCodCBO->text().isEmpty());

    // A removal is written with its audit; the other professional's line stays.
    seleciona(1);
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnMenosClick();
    form->btnGravaClick();
    EXPECT_EQ(guardadas(), S("42:223505:0101010010:7 41:225125:0301010064:2"));
    EXPECT_EQ(auditorias("E"), 1);
}

TEST_F(BPAporProfissionalTest, TheAddRefusesBadLinesInOrderAndKeepsNothing)
{
    competencia("10/11/2026", "11/2026");
    profissional("41");
    // Puts the fields in order without running a handler, codes and names alike, so each case
    // starts from a line the add would take and breaks one thing in it.
    const auto valida = [&] {
        form->edtNomeUnid->setText(S("UBS CENTRO"));
        form->edtDataBPA->setText(S("10/11/2026"));
        form->edtCompet->setText(S("11/2026"));
        form->edtCodServ->setText(S("41"));
        form->edtNomeServ->setText(S("ANA MEDICA"));
        form->edtCodCBO->setText(S("225125"));
        form->edtNomCBO->setText(S("MEDICO CLINICO"));
        form->edtCodProced->setText(S("0301010064"));
        form->edtNomProced->setText(S("CONSULTA MEDICA"));
        form->edtIdade->setText(S("30"));
        form->edtQuantid->setText(S("1"));
    };
    struct Caso {
        const char* mensagem;
        std::function<void()> estraga;
    };
    // The unit, the professional, the CBO and the procedure are judged by their names, which the
    // cases clear. The last two change a code and leave the old name standing, so that check
    // passes and the one behind it is reached: 43 fails on the unit, 0303010010 on its register.
    // Ages 121 and -1 sit just outside the range 0 to 120.
    const Caso casos[] = {
        {"Unidade inválida.", [&] { form->edtNomeUnid->clear(); }},
        {"Data inválida.", [&] { form->edtDataBPA->setText(S("31/02/2026")); }},
        {"Competência inválida.", [&] { form->edtCompet->setText(S("13/2026")); }},
        {"Funcionario inválido.", [&] { form->edtNomeServ->clear(); }},
        {"C.B.O. inválido.", [&] { form->edtNomCBO->clear(); }},
        {"Procedimento inválido.", [&] { form->edtNomProced->clear(); }},
        {"Idade inválida.", [&] { form->edtIdade->clear(); }},
        {"Quantidade inválida.", [&] { form->edtQuantid->clear(); }},
        {"Informe uma idade entre 0 e 120 anos.", [&] { form->edtIdade->setText(S("121")); }},
        {"Informe uma idade entre 0 e 120 anos.", [&] { form->edtIdade->setText(S("-1")); }},
        {"Quantidade inválida.", [&] { form->edtQuantid->setText(S("0")); }},
        {"Este servidor não pertence a esta unidadde.", [&] { form->edtCodServ->setText(S("43")); }},
        {"Este procedimento não pertence ao BPA Consolidado.", [&] { form->edtCodProced->setText(S("0303010010")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        valida();
        c.estraga();
        dialogs->clear();
        form->btnMaisClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem)) << dialogs->texts().join(S("|")).toStdString();
        EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 0);
    }

    // A CBO the professional does not hold is cleared, and the add refuses.
    dialogs->clear();
    valida();
    form->edtCodCBO->setText(S("223505"));
    form->edtCodCBOExit();
    EXPECT_EQ(dialogs->lastText(), S("Não é um CBO válido para este Servidor."));
    EXPECT_TRUE(form->edtCodCBO->text().isEmpty());
    EXPECT_TRUE(form->edtNomCBO->text().isEmpty());
    form->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), S("C.B.O. inválido."));

    // A refused professional leaves no name behind for the add to take.
    dialogs->clear();
    profissional("43");
    EXPECT_TRUE(form->edtNomeServ->text().isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 0);
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADET")).toInt(), 2);
}

TEST_F(BPAporProfissionalTest, AClosedCompetenceKeepsTheAddOffAndRefusesRemovalAndSave)
{
    db.execute(S("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                 "VALUES (1, '2026-10-03', 202610, '225125', 41, '0301010064', 30, 4, 0)"));
    // The row in BPANOVO closes 10/2026, not the line in BPADET, which has EXC 0. A value of 3
    // closes the competence here, and 4 does the same for 11/2026 further down.
    db.execute(S("insert into BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) values (1, '0301010064', 202610, 1, 3)"));
    competencia("05/10/2026", "10/2026");
    EXPECT_EQ(dialogs->lastText(), S("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_FALSE(form->btnMais->isEnabled());
    profissional("41");
    ASSERT_EQ(form->grdBPAProf->model()->rowCount(), 1);
    dialogs->clear();
    seleciona(0);
    form->btnMenosClick();
    EXPECT_EQ(dialogs->texts(), QStringList{S("Competência do BPA encerrada. Verificar na Gerência.")});
    EXPECT_EQ(form->grdBPAProf->model()->rowCount(), 1);

    // Lines typed while open, then the competence is closed: the save refuses.
    competencia("10/11/2026", "11/2026");
    EXPECT_TRUE(form->btnMais->isEnabled());
    profissional("41");
    linha("225125", "0301010064", "30", "2");
    // Closing the competence while the line is pending shows that the save looks at it again and
    // does not rely on the status read when it was typed.
    db.execute(S("insert into BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) values (2, '0301010064', 202611, 1, 4)"));
    dialogs->clear();
    form->btnGravaClick();
    EXPECT_TRUE(dialogs->wasShown(S("Competência do BPA encerrada. Verificar na Gerência.")));
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 1);
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADET")).toInt(), 3);

    // Closed lines on BPADET alone only show the status.
    db.execute(S("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                 "VALUES (1, '2026-09-03', 202609, '225125', 41, '0301010064', 30, 1, 4)"));
    dialogs->clear();
    // The pending line of 11/2026 survives this change of competence, as the count further down
    // asserts. With no BPANOVO row for 202609, EXC 4 on the stored line changes the status text
    // but neither disables the add nor shows a message.
    competencia("10/09/2026", "09/2026");
    EXPECT_EQ(form->edtStatus->text(), S("Encerrada"));
    EXPECT_TRUE(form->btnMais->isEnabled());
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();

    // The line pending for the closed competence does not hold the window open.
    ASSERT_EQ(form->cdsBPAProf->ChangeCount(), 1);
    // Closing gives up the line and lets the window go after a single message, without asking
    // whether to save, since a Yes could not be carried out. The four rows left are the three from
    // before and the September one.
    form->close();
    EXPECT_EQ(dialogs->texts(), QStringList{S("Competência do BPA encerrada. Verificar na Gerência.")});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADET")).toInt(), 4);
}

TEST_F(BPAporProfissionalTest, AnotherProfessionalAsksToSaveThePendingLines)
{
    competencia("10/11/2026", "11/2026");
    profissional("41");
    linha("225125", "0301010064", "30", "2");
    // Leaving the same professional again keeps his pending line.
    profissional("41");
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 1);

    // The passes build on each other. No drops the pending line of 41 and moves to 42, where a
    // line of quantity 6 is typed; Yes then saves that line while going back to 41. Swapping the
    // answers would break the expected strings.
    for (int resposta : {mbNo, mbYes}) {
        SCOPED_TRACE(resposta);
        dialogs->clear();
        dialogs->answer(resposta);
        profissional(resposta == mbNo ? "42" : "41");
        // The first dialog is checked, not the last, because on Yes the message of the save
        // follows the question.
        EXPECT_EQ(dialogs->shown.value(0).text, S("Salvar alterações deste Servidor ?"));
        EXPECT_EQ(dialogs->shown.value(0).caption, S("Salvar"));
        EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 0);
        if (resposta == mbNo) {
            EXPECT_EQ(db.selectValue(S("select count(*) from BPADET")).toInt(), 2);
            EXPECT_EQ(celula(0, 2), S("42"));
            linha("223505", "0101010010", "20", "6");
        } else {
            EXPECT_TRUE(dialogs->wasShown(S("Procedimentos do Profissional BRUNO ENFERMEIRO foram gravados")));
            EXPECT_EQ(guardadas(), S("41:225125:0301010064:3 42:223505:0101010010:7 42:223505:0101010010:6"));
            EXPECT_EQ(celula(0, 2), S("41"));
        }
    }
}

TEST_F(BPAporProfissionalTest, ADoubleClickTakesTheLineBackForChangeUnlessALineIsBeingTyped)
{
    competencia("10/11/2026", "11/2026");
    profissional("41");
    seleciona(0);
    // An age alone is enough to count as a line being typed; the double click is refused and the
    // row stays in the grid.
    form->edtIdade->setText(S("5"));
    form->grdBPAProfDblClick();
    EXPECT_EQ(dialogs->lastText(), S("Atenção. Outro procedimento já aguardando inclusão."));
    EXPECT_EQ(form->grdBPAProf->model()->rowCount(), 1);

    form->edtIdade->clear();
    dialogs->clear();
    form->grdBPAProfDblClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    // The line leaves the grid and goes into the fields, its own date 03/11/2026 replacing the
    // 10/11/2026 that was there.
    EXPECT_EQ(form->grdBPAProf->model()->rowCount(), 0);
    EXPECT_EQ(form->edtDataBPA->text(), S("03/11/2026"));
    EXPECT_EQ(form->edtNomCBO->text(), S("MEDICO CLINICO"));
    EXPECT_EQ(form->edtNomProced->text(), S("CONSULTA MEDICA"));
    EXPECT_EQ(form->edtIdade->text(), S("30"));
    EXPECT_EQ(form->edtQuantid->text(), S("3"));
    form->edtQuantid->setText(S("9"));
    form->btnMaisClick();
    form->btnGravaClick();
    // A change is written as a removal plus an insertion: the line comes back with a new code,
    // behind the line of 42, and keeps its date.
    EXPECT_EQ(guardadas(), S("42:223505:0101010010:7 41:225125:0301010064:9"));
    EXPECT_EQ(db.selectValue(S("select DATA from BPADET where QTD = 9")).toDate(), QDate(2026, 11, 3));
}

TEST_F(BPAporProfissionalTest, LocateFindsFromTheFirstLineThenTheNextOne)
{
    dialogs->clear();
    form->btnLocalizaClick();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para procurar."));
    competencia("10/11/2026", "11/2026");
    profissional("41");
    // Neither of these two lines is saved, so the search runs over the rows in the window, pending
    // ones included. Both carry the date on the screen, 10/11/2026, and the stored one 03/11/2026.
    linha("225125", "0101010010", "40", "1");
    linha("225125", "0301010064", "31", "1");
    ASSERT_EQ(form->grdBPAProf->model()->rowCount(), 3);   // 0301010064, 0101010010, 0301010064
    // Lets the opening click return with the dialog still up; a modal dialog that blocks would
    // leave the test no way to fill it in.
    TFuncaoConfig::ModalNaoBloqueia = true;
    form->btnLocalizaClick();
    auto* localiza = qobject_cast<TfrmLocalizaBPAProf*>(TFuncaoConfig::LocalizaForm(S("frmLocalizaBPAProf")));
    ASSERT_NE(localiza, nullptr) << dialogs->lastText().toStdString();
    EXPECT_TRUE(localiza->chkPrimeiro->isChecked());
    EXPECT_EQ(localiza->windowTitle(), S("Localizar"));

    struct Caso {
        const char* proced;
        const char* idade;
        const char* data;
        bool primeiro;
        int linha;           // RecNo found, 0 for none
        const char* mensagem;
    };
    // The cases run as a chain. 0301010064 is found in row 1 from the start, then in row 3 past
    // the other procedure, then no more. Filled criteria must all match: with the same procedure
    // and age, 03/11/2026 finds row 1 and 04/11/2026 finds nothing.
    for (const Caso& c : {Caso{"", "", "", true, 0, "Nenhum parametro de pesquisa preenchido"},
                          Caso{"", "", "31/02/2026", true, 0, "Data inválida"},
                          Caso{"0301010064", "", "", true, 1, ""},
                          Caso{"0301010064", "", "", false, 3, ""},
                          Caso{"0301010064", "", "", false, 0, "Não Localizado"},
                          Caso{"", "40", "10/11/2026", true, 2, ""},
                          Caso{"0301010064", "30", "03/11/2026", true, 1, ""},
                          Caso{"0301010064", "30", "04/11/2026", true, 0, "Não Localizado"}}) {
        SCOPED_TRACE(std::string(c.proced) + "/" + c.idade + "/" + c.data);
        dialogs->clear();
        localiza->edtPesqProc->setText(S(c.proced));
        localiza->edtIdade->setText(S(c.idade));
        localiza->edtData->setText(S(c.data));
        // The box is only ticked here, never cleared; for the continuing cases it stays as the
        // last hit left it, unticked.
        if (c.primeiro) localiza->chkPrimeiro->setChecked(true);
        localiza->btnProcurarClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        if (c.linha > 0) {
            EXPECT_EQ(form->cdsBPAProf->RecNo(), c.linha);
            EXPECT_FALSE(localiza->chkPrimeiro->isChecked());
            EXPECT_EQ(form->grdBPAProf->currentIndex().row(), c.linha - 1);
        }
    }
    // Typing a procedure starts from the first line again.
    localiza->chkPrimeiro->setChecked(false);
    localiza->edtPesqProc->clear();
    localiza->edtPesqProc->setFocus();
    QTest::keyClicks(localiza->edtPesqProc, S("0"));
    EXPECT_TRUE(localiza->chkPrimeiro->isChecked());
}

TEST_F(BPAporProfissionalTest, ClosingWithPendingLinesAsksAndARefusedSaveKeepsThemAll)
{
    db.execute(S("CREATE EXCEPTION E_LINHA_RECUSADA 'linha recusada'"));
    // Refuses just an insert of quantity 99, so the database fails at the last of the three
    // changes, with a removal and a good insert ahead of it.
    db.execute(S("CREATE TRIGGER TG_BPADET_RECUSA FOR BPADET ACTIVE BEFORE INSERT AS "
                 "BEGIN IF (NEW.QTD = 99) THEN EXCEPTION E_LINHA_RECUSADA; END"));
    competencia("10/11/2026", "11/2026");
    profissional("41");
    seleciona(0);
    dialogs->answer(mbYes);
    form->btnMenosClick();
    linha("225125", "0301010064", "30", "2");
    linha("225125", "0101010010", "40", "99");   // the database refuses the last line
    // One removal and two additions are pending, while the grid shows two rows: the stored one is
    // gone and both new ones are in it.
    ASSERT_EQ(form->cdsBPAProf->ChangeCount(), 3);

    dialogs->clear();
    // The database's refusal brings a dialog no answer was queued for, so unscripted dialogs are
    // let through for the rest of this test.
    dialogs->onUnscripted = nullptr;
    form->btnGravaClick();
    EXPECT_TRUE(dialogs->wasShown(S("linha recusada"))) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_FALSE(dialogs->wasShown(S("foram gravados")));
    // All or none: the removal and the line of quantity 2, both acceptable by themselves, are not
    // kept when the other is refused. The audit shows nothing either, although it is in another
    // database.
    EXPECT_EQ(guardadas(), S("41:225125:0301010064:3 42:223505:0101010010:7"));
    EXPECT_EQ(auditorias("I") + auditorias("E"), 0);
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 3);
    EXPECT_EQ(form->grdBPAProf->model()->rowCount(), 2);

    // Another professional with Yes: the failed save keeps this one and his lines.
    dialogs->clear();
    dialogs->answer(mbYes);
    profissional("42");
    EXPECT_EQ(dialogs->shown.value(0).text, S("Salvar alterações deste Servidor ?"));
    // The code typed was 42; after the failed save the field goes back to 41, so the lines on
    // screen and the professional shown still agree.
    EXPECT_EQ(form->edtCodServ->text(), S("41"));
    EXPECT_EQ(form->edtNomeServ->text(), S("ANA MEDICA"));
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 3);
    EXPECT_EQ(auditorias("I") + auditorias("E"), 0);

    // Closing asks; a save that fails again keeps the window open with the lines.
    dialogs->clear();
    dialogs->answer(mbYes);
    form->close();
    EXPECT_EQ(dialogs->shown.value(0).text, S("Deseja salvar o registro?"));
    EXPECT_EQ(dialogs->shown.value(0).caption, S("Morvexa"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 3);

    // With the line mended, Yes saves them all on closing.
    seleciona(1);
    dialogs->answer(mbYes);
    form->btnMenosClick();
    linha("225125", "0101010010", "40", "4");
    dialogs->clear();
    dialogs->answer(mbYes);
    form->close();
    EXPECT_TRUE(dialogs->wasShown(S("Procedimentos do Profissional ANA MEDICA foram gravados")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(guardadas(), S("42:223505:0101010010:7 41:225125:0301010064:2 41:225125:0101010010:4"));
    EXPECT_EQ(auditorias("I"), 2);
    EXPECT_EQ(auditorias("E"), 1);

    // No keeps nothing of the pending lines.
    abre();
    competencia("10/11/2026", "11/2026");
    profissional("42");
    linha("223505", "0101010010", "20", "1");
    dialogs->clear();
    dialogs->answer(mbNo);
    form->close();
    EXPECT_EQ(dialogs->lastText(), S("Deseja salvar o registro?"));
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADET")).toInt(), 3);
}

TEST_F(BPAporProfissionalTest, TheListingShowsEveryProfessionalsLinesOfTheCompetence)
{
    db.execute(S("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                 "VALUES (1, '2026-11-05', 202611, '225125', 41, '0101010010', 12, 2, 0)"));
    // A line of the same competence in unit 2, which the listing must leave out: Contagem is 3,
    // from two lines of 41 and one of 42.
    db.execute(S("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                 "VALUES (2, '2026-11-05', 202611, '223505', 43, '0101010010', 12, 2, 0)"));
    competencia("10/11/2026", "11/2026");
    RecordingReportOutput saida;
    form->btnRelatorioClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QStringList linhas = saida.lastPreviewed()->pageLines(0);
    const QString pagina = linhas.join(S("\n"));
    for (const char* texto : {"Boletim de Produção Ambulatorial por Profissional", "Unidade: 1  UBS CENTRO",
                              "Data: 10/11/2026", "Competência: 11/2026", "Contagem: 3", "Funcionário", "C.B.O.",
                              "Quantidade"})
        EXPECT_TRUE(pagina.contains(S(texto))) << texto << "\n" << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(S("CARLA"))) << pagina.toStdString();
    // By professional, then procedure.
    const auto posicao = [&](const char* texto) { return pagina.indexOf(S(texto)); };
    // indexOf gives the first hit, which is the line of 41, as 42 has the same procedure further
    // on. Both lines of 41 come before 42, with 0101010010 ahead of 0301010064.
    EXPECT_LT(posicao("ATIVIDADE EDUCATIVA"), posicao("CONSULTA MEDICA"));
    EXPECT_LT(posicao("CONSULTA MEDICA"), posicao("BRUNO ENFERMEIRO"));

    dialogs->clear();
    form->edtCodUnid->clear();
    form->btnRelatorioClick();
    EXPECT_EQ(dialogs->lastText(), S("Unidade inválida."));
}

TEST_F(BPAporProfissionalTest, LookupsOfferTheUnitsRowsBoundAndHideInactiveClassifications)
{
    const auto x = [&](const char* sql) { db.execute(S(sql)); };
    x("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
      "VALUES (1, '2025-12-03', 202512, '225125', 41, '0301010064', 30, 1, 0)");
    // 12/2025 is offered and 10/2025 is not, so the lookup's reach backwards ends between the two.
    // 08/2026 is recent, but its line has EXC 3 and it is left out as well.
    x("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
      "VALUES (1, '2025-10-03', 202510, '225125', 41, '0301010064', 30, 1, 0)");
    x("INSERT INTO BPADET (UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
      "VALUES (1, '2026-08-03', 202608, '225125', 41, '0301010064', 30, 1, 3)");
    x("insert into SERVICO (ID, DESCRICAO, ATIVO) values ('0101', 'SERV A', 'S')");
    x("insert into SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO, ATIVO) values ('0101', '001', 'CLAS A', 'S')");
    x("insert into SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO, ATIVO) values ('0101', '002', 'CLAS B', 'N')");
    x("insert into PROCEDNOVO_SERV_CLAS values (202611, '0301010064', '0101', '001')");
    x("insert into PROCEDNOVO_SERV_CLAS values (202611, '0301010064', '0101', '002')");
    competencia("10/11/2026", "11/2026");
    // Set without running handlers: the lookups read these edits as their conditions, the CBO
    // lookup the professional, the classification lookup the procedure and the service.
    form->edtCodServ->setText(S("41"));
    form->edtNomeServ->setText(S("ANA MEDICA"));
    form->edtCodCBO->setText(S("225125"));
    form->edtCodProced->setText(S("0301010064"));
    form->edtCodServico->setText(S("0101"));
    struct Caso {
        QToolButton* botao;
        const char* titulo;
        QStringList oferecidos;
        QLineEdit* edit;
    };
    // The lists leave out rows that exist: professional 43 of unit 2, CBO 223505 of the nurse,
    // procedure 0303010010 of register 03 and the inactive classification 002. The first entry of
    // each list is what the edit must receive.
    const Caso casos[] = {
        {form->spbtnPesqCompet, "Pesquisa de Competência", {S("11/2026"), S("12/2025")}, form->edtCompet},
        {form->spbtnPesqMed, "Pesquisa de Servidor", {S("41"), S("42")}, form->edtCodServ},
        {form->spbtnPesqCBO, "Pesquisa de CBO", {S("225125")}, form->edtCodCBO},
        {form->spbtnPesqProced, "Pesquisa de Procedimentos Consolidados", {S("0101010010"), S("0301010064")}, form->edtCodProced},
        {form->spbtnPesqClass, "Pesquisa de Classificação", {S("001")}, form->edtCodClass},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        QStringList oferecidos;
        QString titulo;
        // The search form calls this hook when it is shown. The hook loads all the rows, notes the
        // code of each and accepts the first, so the click below returns with the edit filled.
        TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
            p.CarregaTudo();
            titulo = p.windowTitle();
            for (int linha = 0; linha < p.dscPesqGen->rowCount(); ++linha)
                oferecidos << p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(linha), 0).toString().trimmed();
            p.DefineLinhaAtual(0);
            p.btnOKClick();
        };
        dialogs->clear();
        c.botao->click();
        // The hook is static and its lambda refers to locals of this pass, so it is cleared before
        // they go out of scope.
        TfrmPesq_Generica::AoExibir = nullptr;
        EXPECT_EQ(titulo, S(c.titulo));
        EXPECT_EQ(oferecidos, c.oferecidos);
        EXPECT_EQ(c.edit->text(), c.oferecidos.value(0));
        // Put back what the next lookup needs.
        form->edtCompet->setText(S("11/2026"));
        // The procedure lookup, for instance, leaves 0101010010 in its edit, and the
        // classification lookup would then find nothing: only 0301010064 has rows in
        // PROCEDNOVO_SERV_CLAS.
        form->edtCodServ->setText(S("41"));
        form->edtNomeServ->setText(S("ANA MEDICA"));
        form->edtCodCBO->setText(S("225125"));
        form->edtCodProced->setText(S("0301010064"));
        form->edtCodServico->setText(S("0101"));
    }
}

TEST_F(BPAporProfissionalTest, OpensByTheMenusName)
{
    // The fixture's own window goes first, so the one found by name below can only be the one
    // AbreForm opened.
    form.reset();
    TFuncaoConfig::AbreForm(S("frmBPAPorProfissional"), 0, 0, 0);
    QWidget* aberta = TFuncaoConfig::LocalizaForm(S("frmBPAporProfissional"));
    auto* janela = qobject_cast<TfrmBPAporProfissional*>(aberta);
    ASSERT_NE(janela, nullptr) << dialogs->lastText().toStdString();
    EXPECT_EQ(janela->windowTitle(), S("Digitação BPA por Profissional"));
    EXPECT_EQ(janela->edtNomeUnid->text(), S("UBS CENTRO"));
    // Nothing in TearDown knows this window, as form is empty, so the test deletes it.
    delete aberta;
}

TEST_F(BPAporProfissionalTest, OnlyAProcedureTheCboMayDoIsProposedSoNothingIsSaidBeforeOneIsTyped)
{
    flag("CruzaBPA_CBO", "N");
    // The procedure now has a CBO list holding the nurse's alone, which shuts out the doctor's
    // 225125. 0301010064 has no such row and is still accepted for the doctor.
    db.execute(S("INSERT INTO PROCEDNOVO_CBO (PROCED_COD, COD_CBO) VALUES ('0101010010', '223505')"));
    // The doctor's procedures: first one only the nurse's CBO may do, then
    // one registered for APAC only, then his consultation.
    db.execute(S("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO, AUTOM) VALUES (1, 41, 1, '0101010010', '225125', 'N')"));
    db.execute(S("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO, AUTOM) VALUES (2, 41, 1, '0303010010', '225125', 'N')"));
    db.execute(S("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO, AUTOM) VALUES (3, 41, 1, '0301010064', '225125', 'N')"));
    competencia("20/11/2026", "11/2026");
    dialogs->clear();
    profissional("41");   // the CBO is his only one: the focus goes on to the procedure
    ASSERT_EQ(QApplication::focusWidget(), form->edtCodProced);
    EXPECT_EQ(form->edtCodProced->text(), S("0301010064"));
    QTest::keyClick(form->edtCodProced, Qt::Key_Tab);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();
    EXPECT_EQ(form->edtNomProced->text(), S("CONSULTA MEDICA"));

    // Nothing the CBO may do: nothing proposed, nothing said on leaving.
    db.execute(S("DELETE FROM FUNCPROCED WHERE COD = 3"));
    // Entering again repeats the search for a proposal. Only the two unfit procedures remain, so
    // the field ends up empty rather than holding on to 0301010064.
    form->edtCodProced->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->edtCodProced->text().isEmpty());
    QTest::keyClick(form->edtCodProced, Qt::Key_Tab);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();
    // Typed by the clerk, the crossing still refuses it.
    tecla(form->edtCodProced, "0101010010");
    EXPECT_TRUE(dialogs->wasShown(S("Cruzamento de CBO e Procedimento não encontrado")));
    EXPECT_TRUE(form->edtNomProced->text().isEmpty());
}

// Lines stored under the typed line's code and above the BPADET generator
// (rows fed by another installation): F4 saves it under a free code, with no
// engine text.
TEST_F(BPAporProfissionalTest, F4SavesAlsoWhenTheGeneratorLagsBehindTheLines)
{
    profissional("41");
    linha("225125", "0301010064", "30", "2");
    // GEN_ID with step 0 reads the generator without moving it. With the generator at 5, d = 1 and
    // d = 2 give codes 5 and 6: the first is the code the typed line already took, the second the
    // one the generator would give next. The save has to go past both.
    db.execute(S("INSERT INTO BPADET (COD, UNID, DATA, COMP, CBO, FUNC, PROCED, IDADE, QTD, EXC) "
                 "SELECT GEN_ID(GEN_BPADET, 0) + d - 1, 1, '2026-11-03', 202611, '223505', 42, '0101010010', 15, 9, 0 "
                 "FROM (SELECT 1 AS d FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE)"));
    dialogs->clear();
    form->edtIdade->setFocus();
    QTest::keyClick(form->edtIdade, Qt::Key_F4);
    EXPECT_EQ(dialogs->lastText(), S("Procedimentos do Profissional ANA MEDICA foram gravados"))
        << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(db.selectValue(S("select count(*) from BPADET where FUNC = 41 and QTD = 2")).toInt(), 1);
    EXPECT_EQ(form->cdsBPAProf->ChangeCount(), 0);
}
