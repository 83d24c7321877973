// Surveillance procedure production: the add-step refusals, the CBO that
// fills itself, the closed competence of the line's own unit, the lines of
// the user's units only, the read-only user, and the pending lines written
// in one transaction.
#include "TestDb.h"

#include "UCadProcedimentos.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The tests call the form's handlers and compare two places: linhas, the lines held by the open
// window, and the VSPROCED table, which changes only when a save runs.
class CadProcedimentosTest : public ShellTest {
protected:
    // The base SetUp and startModules() come first because dmGeral and dmConexao are written right
    // after them. A failed ASSERT_TRUE leaves SetUp at once, so nothing is seeded on modules that
    // did not start.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // This date gives the competence 03/2026, and every date used below is chosen around it.
        // Changing it shifts which of them are accepted.
        dmGeral->DataSessao = QDate(2026, 3, 10);
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->NomeUnidade = QStringLiteral("UBS CENTRO");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql : {
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'UBS CENTRO', 'S')",
                 "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (2, 'UBS NORTE', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (10, 'FISCAL UM', 'S')",
                 "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('352210', 'AGENTE DE SANEAMENTO', 'S')",
                 "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('223505', 'ENFERMEIRO', 'S')",
                 "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO) VALUES (10, 1, 1, '352210')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA) VALUES (1, 'PADARIA LTDA', 'PAO BOM')",
                 "INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, EXIGE_CBO) VALUES ('0102010072', 'INSPECAO SANITARIA', 'S', 'S')",
                 "INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, EXIGE_CBO) VALUES ('0102010099', 'LICENCIAMENTO', 'S', 'N')",
                 "INSERT INTO PROCEDNOVO_CBO (COD_CBO, PROCED_COD, ATIVO) VALUES ('352210', '0102010072', 'S')",
                 "INSERT INTO VSPROCED (COD, COMP, UNID, PROCEDNOVO, QTD, DATA) VALUES (900, '202603', 2, '0102010099', 1, '2026-03-02')",
             })
            db.execute(QString::fromUtf8(sql));
    }
    // The caller owns the window. Rows and user rights a test adds must be in place before this
    // call, since the tests check the grid and the buttons straight after it.
    std::unique_ptr<TfrmCadProcedimentos> abre()
    {
        auto f = std::make_unique<TfrmCadProcedimentos>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The text is set while the box has the focus, so whatever runs on leaving the box already
    // finds the new value.
    static void sai(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->setText(texto);
        e->clearFocus();
    }
    void linha(TfrmCadProcedimentos* f, const char* proced, const char* cbo, const char* data = "05/03/2026")
    {
        sai(f->edtProced, QLatin1String(proced));
        // Leaving the procedure box empties code and name when the code is refused. Both are put
        // back here so that a bad code still reaches btnIncluirClick, whose own check is the one
        // under test.
        f->edtNomeProced->setText(QStringLiteral("NOME ACHADO"));
        f->edtProced->setText(QLatin1String(proced));
        f->edtCBO->setText(QLatin1String(cbo));
        f->edtData->setText(QLatin1String(data));
    }
    int conta() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VSPROCED")).toInt(); }
};

} // namespace

// The steps build on each other: linhas goes from 1 to 2 to 3, and the table from 1 to 3 at the
// save and to 4 at the closing.
TEST_F(CadProcedimentosTest, AddStepRefusalsAndTheOneCboOfTheUnit)
{
    auto f = abre();
    EXPECT_EQ(f->mskCompetencia->text(), QStringLiteral("03/2026"));
    EXPECT_EQ(f->grdItens->rowCount(), 1);   // the administrator sees every unit
    // Each case breaks one rule only, so the message names the check that stopped it. In the last
    // one, 10/05/2026 lies two months after competence 03/2026; one month after is still accepted
    // further down.
    const struct {
        const char* proced;
        const char* cbo;
        const char* data;
        QString mensagem;
    } casos[] = {
        {"0301010072", "", "05/03/2026", QStringLiteral("Este procedimento não é de vigilância sanitária.")},
        {"0102010072", "", "05/03/2026", QStringLiteral("O CBO não pode ser vazio para este procedimento.")},
        {"0102010072", "223505", "05/03/2026", QStringLiteral("Esse procedimento não está vinculado ao C.B.O. selecionado.")},
        {"0102010099", "", "10/05/2026", QStringLiteral("A Data 10/05/2026 está fora da competência.")},
    };
    for (const auto& c : casos) {
        linha(f.get(), c.proced, c.cbo, c.data);
        // Cleared after linha(), because leaving the procedure box may show a message of its own.
        // What lastText() returns then comes from the add step.
        dialogs->clear();
        f->btnIncluirClick();
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.proced;
    }
    // The month after the competence is accepted; no CBO asked: null.
    linha(f.get(), "0102010099", "", "10/04/2026");
    dialogs->clear();
    f->btnIncluirClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(f->linhas.size(), 2);
    // One CBO for the professional in the unit: it fills itself.
    sai(f->edtServidor, QStringLiteral("10"));
    EXPECT_EQ(f->edtNomeServidor->text(), QStringLiteral("FISCAL UM"));
    // Entering the CBO box triggers the filling. FUNCESP has a single row for professional 10 in
    // unit 1, so there is nothing to choose and the focus moves on to the procedure.
    f->edtCBO->setFocus();
    EXPECT_EQ(f->edtCBO->text(), QStringLiteral("352210"));
    EXPECT_TRUE(f->edtProced->hasFocus());
    // Linked CBO: accepted; both pending lines written at "Gravar (F4)".
    linha(f.get(), "0102010072", "352210");
    f->btnIncluirClick();
    EXPECT_EQ(conta(), 1);
    f->btnGravarClick();
    EXPECT_EQ(conta(), 3);
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT CBO FROM VSPROCED WHERE PROCEDNOVO = '0102010099' AND UNID = 1")).isNull());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT FUNC FROM VSPROCED WHERE PROCEDNOVO = '0102010072'")).toInt(), 10);
    // A pending line is written when the window closes and the user agrees.
    linha(f.get(), "0102010099", "");
    f->btnIncluirClick();
    // The answer is queued before close(), as the question is asked while close() runs.
    dialogs->answer(mbYes);
    f->close();
    EXPECT_EQ(conta(), 4);
}

// A procedure of the table outside the surveillance group is told so on
// leaving its box; a code the table does not have is not found.
TEST_F(CadProcedimentosTest, AProcedureOfAnotherGroupIsToldItIsNotOfSanitarySurveillance)
{
    // With this row the first code exists but belongs to another group, while 0301019999 stays
    // absent, so the two refusals can be told apart.
    db.execute(QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, EXIGE_CBO) VALUES ('0301010072', 'CONSULTA MEDICA', 'S', 'N')"));
    auto f = abre();
    const struct {
        const char* proced;
        QString mensagem;
    } casos[] = {{"0301010072", QStringLiteral("Este procedimento não é de vigilância sanitária.")},
                 {"0301019999", QStringLiteral("Nenhum registro encontrado para 0301019999.")}};
    for (const auto& c : casos) {
        dialogs->clear();
        sai(f->edtProced, QLatin1String(c.proced));
        // Comparing the whole list also proves that one message was shown, not two.
        EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem}) << c.proced;
        EXPECT_TRUE(f->edtProced->text().isEmpty());
        EXPECT_TRUE(f->edtNomeProced->text().isEmpty());
    }
    dialogs->clear();
    // A valid code after two refusals shows that the box still works and that the name is looked
    // up afresh.
    sai(f->edtProced, QStringLiteral("0102010099"));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(f->edtNomeProced->text(), QStringLiteral("LICENCIAMENTO"));
}

TEST_F(CadProcedimentosTest, OneServiceAndClassificationFillThemselves)
{
    // One link only, and for 202603, the competence the session date gives. A second pair for this
    // procedure would leave a choice to make.
    for (const char* sql : {"INSERT INTO SERVICO (ID, DESCRICAO, ATIVO) VALUES ('101', 'VIGILANCIA', 'S')",
                            "INSERT INTO SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO) VALUES ('101', '002', 'INSPECAO')",
                            "INSERT INTO PROCEDNOVO_SERV_CLAS (COMPETENCIA, ID_PROCEDNOVO, ID_SERVICO, ID_CLASSIFICACAO) "
                            "VALUES (202603, '0102010099', '101', '002')"})
        db.execute(QString::fromUtf8(sql));
    auto f = abre();
    sai(f->edtProced, QStringLiteral("0102010099"));
    EXPECT_EQ(f->edtNomeProced->text(), QStringLiteral("LICENCIAMENTO"));
    EXPECT_FALSE(f->edtCBO->isEnabled());   // no CBO asked for this one
    // Entering the service box fills service and classification with their names, then passes over
    // the classification box to the patient.
    f->edtServico->setFocus();
    EXPECT_EQ(f->edtServico->text(), QStringLiteral("101"));
    EXPECT_EQ(f->edtNomeServico->text(), QStringLiteral("VIGILANCIA"));
    EXPECT_EQ(f->edtClassif->text(), QStringLiteral("002"));
    EXPECT_EQ(f->edtNomeClassif->text(), QStringLiteral("INSPECAO"));
    EXPECT_TRUE(f->edtPaciente->hasFocus());
    f->btnIncluirClick();
    f->btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ID_CLASSIFICACAO FROM VSPROCED WHERE UNID = 1")).toString(), QStringLiteral("002"));
}

TEST_F(CadProcedimentosTest, ClosedCompetenceOfTheLineUnitRefusesAddAndRemove)
{
    // Unit 2 gets a BPANOVO row for 202603 and unit 1 has none; this alone makes the two units
    // behave differently below.
    db.execute(QStringLiteral("INSERT INTO BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) VALUES (1, '0102010099', 202603, 2, 3)"));
    auto f = abre();
    // linha() does not touch the unit box, so the new line is meant for unit 2.
    f->edtUnidade->setText(QStringLiteral("2"));
    linha(f.get(), "0102010099", "");
    f->btnIncluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(f->linhas.size(), 1);
    // The stored line of unit 2, with unit 1 in the box: still refused.
    f->edtUnidade->setText(QStringLiteral("1"));
    f->grdItens->setCurrentCell(0, 0);
    // The same text is expected twice. Without this clearing, the second check would pass on the
    // message left by the refused add.
    dialogs->clear();
    f->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(f->linhas.size(), 1);
    // Unit 1 is open: a line is added and then removed before the save.
    linha(f.get(), "0102010099", "");
    f->btnIncluirClick();
    ASSERT_EQ(f->linhas.size(), 2);
    f->grdItens->setCurrentCell(1, 0);
    dialogs->answer(mbYes);
    f->btnExcluirClick();
    EXPECT_EQ(f->linhas.size(), 1);
    f->btnGravarClick();
    EXPECT_EQ(conta(), 1);
}

TEST_F(CadProcedimentosTest, OrdinaryUserSeesOwnUnitsAndRestrictedUserOnlyReads)
{
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    dmConexao->UnidadesPermitidas = QStringLiteral("(1)");
    db.execute(QStringLiteral("INSERT INTO VSPROCED (COD, COMP, UNID, PROCEDNOVO, QTD, DATA) VALUES (901, '202603', 1, '0102010099', 2, '2026-03-03')"));
    {
        // The block destroys this first window before the rights change; the second one is opened
        // under the new rights.
        auto f = abre();
        ASSERT_EQ(f->grdItens->rowCount(), 1);
        EXPECT_EQ(f->linhas.first().cod, 901);
        EXPECT_TRUE(f->btnGravar->isEnabled());
    }
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Procedimentos2', 1)"));
    // The two lists are read in parallel: the menu name at one position belongs to the form name
    // at the same position, and MENUSU refers to the menu name.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Procedimentos2")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmCadProcedimentos")};
    auto f = abre();
    EXPECT_EQ(f->grdItens->rowCount(), 1);
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    f->btnExcluirClick();
    EXPECT_EQ(conta(), 2);
}

// A save the database refuses tells the clerk the system's message; the
// engine's text (the trigger, its position) stays out of the box.
TEST_F(CadProcedimentosTest, ARefusedSaveShowsTheSystemsMessageNotTheEngines)
{
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_VSPROCED FOR VSPROCED BEFORE INSERT AS BEGIN "
                              "IF (NEW.QTD = 1) THEN NEW.COD = 1 / 0; END"));
    auto f = abre();
    linha(f.get(), "0102010099", "", "10/04/2026");
    f->btnIncluirClick();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_EQ(conta(), 1);
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível gravar os procedimentos."));
    EXPECT_EQ(f->linhas.size(), 2);
    EXPECT_EQ(std::count_if(f->linhas.begin(), f->linhas.end(), [](const auto& l) { return l.cod == 0; }), 1);
}
