// The small registers of the pharmacy: suppliers of three kinds, warehouses,
// units of measure, laboratories and requesting bodies.
#include "TestDb.h"

#include "Abort.h"
#include "UAlmoxarifado.h"
#include "UCadFornecedor.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "ULaboratorio.h"
#include "UOrgaoReq.h"
#include "UUnidadeMedida.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Types into an edit as a user would. QLineEdit emits textEdited only for user edits, not for
// setText, so the signal is emitted by hand; without it, handlers listening for typing would not
// see the change. The focus goes first, so that the edit left behind gets its focus-out before the
// new text arrives.
void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus(Qt::TabFocusReason);
    e->setText(texto);
    Q_EMIT e->textEdited(texto);
}

} // namespace

// Fixture for the register windows. Each test runs with user 1 and supplier kind Farm unless it
// changes them, and the fixture owns at most one window at a time through form.
class CadastrosFarmaciaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed ASSERT returns from SetUp at once, so the data modules below are not touched
        // when they could not be started.
        ASSERT_TRUE(startModules());
        // The save routines stamp this user code into the rows; tests below look for it as USU = 1
        // or USUARIO_COD = 1.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The supplier window takes its kind from here, so a test that wants another kind must set
        // it before calling abre.
        dmConexao->TipoFornecedor = QStringLiteral("Farm");
    }
    // Order matters: the window goes first, then the deletions queued with deleteLater are carried
    // out, and only then does the base class clean up. No event loop runs between tests, so
    // without the flush such objects would outlive the test that made them.
    void TearDown() override
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Opens a window of type T and hands out a borrowed pointer. The fixture keeps the ownership:
    // the pointer is valid until the next abre, form.reset or TearDown.
    template <class T>
    T* abre()
    {
        // The old window is destroyed before the new one is built. With only the reset further
        // down, T's constructor would run while the previous window was still alive.
        form.reset();
        auto* f = new T;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        // Qt gives keyboard focus only within the active window, so without this the setFocus
        // calls and the hasFocus checks of the tests would not work.
        QApplication::setActiveWindow(f);
        return f;
    }
    // The code typed into the code edit and left, as a user moves to a record.
    static void vaiPara(TfrmBase_Cad* f, const QString& codigo)
    {
        // The enter and exit handlers are called directly, in the order a user would cause them,
        // with the text set in between. The exit handler does the lookup: a known code leaves the
        // dataset in dsBrowse, an unknown one in dsInsert.
        f->dbedtCodigo->setFocus(Qt::TabFocusReason);
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, codigo);
        f->dbedtCodigoExit();
    }
    // Reads one number. NULL and text that is no number come back as 0, so an expected 0 proves
    // little unless the query is a COUNT.
    int conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toInt(); }
    std::unique_ptr<TfrmBase_Cad> form;
};

// ---------------------------------------------------------------- suppliers

TEST_F(CadastrosFarmaciaTest, SupplierWindowWithoutAKindClosesAtOnce)
{
    // This kind is none of the three the supplier window accepts, as the next test lists them.
    dmConexao->TipoFornecedor = QStringLiteral("Assi");
    auto* f = abre<TfrmCadFornecedor>();
    // Pending events are run before looking, so that a close queued while the window was being
    // shown has taken effect. The inactive dataset shows that no supplier rows were opened either.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->cdsCadastro->Active());
}

TEST_F(CadastrosFarmaciaTest, SupplierKindsDecideTheFlagsRuleTheCaptionAndTheRowsShown)
{
    // The row of kind Transporte holds code 7, so the first new code on show is 8. It also serves
    // as the record that one kind finds and the other two do not.
    db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, NOME_FANTASIA, TIPO) "
                              "VALUES (7, 'VIAÇÃO', 'VIAÇÃO', 'Transporte')"));
    // tipo is the short kind given to the window, texto the word expected both in the caption and
    // in the TIPO column, and salva tells whether a record with its flags turned off is accepted.
    struct Caso {
        QString tipo, texto;
        bool salva;
    };
    const Caso casos[] = {{QStringLiteral("Farm"), QStringLiteral("Farmacia"), false},
                          {QStringLiteral("Tran"), QStringLiteral("Transporte"), true},
                          {QStringLiteral("Serv"), QStringLiteral("Serviço"), true}};
    // The next code expected on show. It grows only after a successful save: Farm is refused at 8,
    // so Tran also starts at 8 and stores it, and Serv starts at 9.
    int codigo = 8;
    for (const Caso& c : casos) {
        dmConexao->TipoFornecedor = c.tipo;
        auto* f = abre<TfrmCadFornecedor>();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Fornecedores - ") + c.texto);
        EXPECT_EQ(f->dbedtCodigo->text(), QString::number(codigo));
        // A code of another kind is not found here: a new record of this kind.
        vaiPara(f, QStringLiteral("7"));
        EXPECT_EQ(f->cdsCadastro->State(), c.tipo == QLatin1String("Tran") ? TDataSetState::dsBrowse : TDataSetState::dsInsert);
        // Cancelling returns to a new record. For Tran the window stands on supplier 7 at this
        // point, and typing on would change that row instead of adding one.
        f->btnCancelarClick();
        // The apostrophe makes the name pass through the duplicate check and the save as text that
        // would break an SQL statement built by plain joining.
        digita(f->dbedtNome, QStringLiteral("O'BRIEN ") + c.texto);
        // Entering the trade name while it is empty copies the supplier name into it, so the user
        // need not type it twice.
        f->dbedtFantasiaEnter();
        EXPECT_EQ(f->dbedtFantasia->text(), QStringLiteral("O'BRIEN ") + c.texto);
        // SupplierCnpjRules saves Farm suppliers without touching these boxes, so the first two
        // clicks turn flags off, not on; that is what brings up the refusal for Farm. The third
        // click makes the supplier international, so that the empty CNPJ is not what stops the
        // save.
        f->dbchkDistribuidor->click();
        f->dbchkFabricante->click();
        f->dbchkInternacional->click();
        dialogs->clear();
        f->btnGravarClick();
        EXPECT_EQ(dialogs->wasShown(QStringLiteral("Informe se o fornecedor é um distribuidor ou fabricante")), !c.salva);
        // The kind's full word is part of the condition, so a row saved under another kind would
        // not be counted.
        const int gravados = conta(QStringLiteral("SELECT COUNT(*) FROM FORNECEDORES WHERE TIPO = ? AND NOME_FORNECEDORES = ?"),
                                   {c.texto, QStringLiteral("O'BRIEN ") + c.texto});
        EXPECT_EQ(gravados, c.salva ? 1 : 0) << c.tipo.toStdString();
        if (c.salva) {
            // Looking the row up by codigo also proves that the code on show before the save is
            // the one that was stored.
            EXPECT_EQ(conta(QStringLiteral("SELECT USU FROM FORNECEDORES WHERE CODI_FORNECEDORES = ?"), {codigo}), 1);
            ++codigo;
        }
    }
}

TEST_F(CadastrosFarmaciaTest, SupplierCnpjRules)
{
    auto* f = abre<TfrmCadFornecedor>();
    // One row for each outcome of the CNPJ rule at saving time. Being international excuses a
    // missing CNPJ but not a wrong one.
    struct Caso {
        QString cnpj;
        bool internacional;
        QString mensagem;   // empty: saved
    };
    // The last digit makes the difference. For 112223330001 the first weighted sum is 102, 102 mod
    // 11 is 3, so the first check digit is 11 - 3 = 8; the second sum is 120, 120 mod 11 is 10,
    // which gives 1. So 81 is right and 80 is wrong.
    const Caso casos[] = {
        {QString(), false, QStringLiteral("Informe o CNPJ")},
        {QStringLiteral("11222333000180"), false, QStringLiteral("Informe um CNPJ válido")},
        {QStringLiteral("11222333000180"), true, QStringLiteral("Informe um CNPJ válido")},
        {QString(), true, QString()},
        {QStringLiteral("11222333000181"), false, QString()},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // One window serves all cases. Cancelling drops what a refused case left behind and gives
        // a new record, with the international box unticked again; the click further down relies
        // on that, as it only toggles.
        f->btnCancelarClick();
        // The number grows for refused cases too, so the names stored are FORNECEDOR 4 and
        // FORNECEDOR 5. The repeated name further down depends on this count.
        const QString nome = QStringLiteral("FORNECEDOR %1").arg(++n);
        digita(f->dbedtNome, nome);
        digita(f->dbedtFantasia, nome);
        digita(f->dbedtCNPJ, c.cnpj);
        if (c.internacional) f->dbchkInternacional->click();
        dialogs->clear();
        f->btnGravarClick();
        const bool gravou = conta(QStringLiteral("SELECT COUNT(*) FROM FORNECEDORES WHERE NOME_FORNECEDORES = ?"), {nome}) == 1;
        EXPECT_EQ(gravou, c.mensagem.isEmpty()) << c.cnpj.toStdString();
        if (!c.mensagem.isEmpty()) EXPECT_TRUE(dialogs->wasShown(c.mensagem)) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    }
    // The typed CNPJ is checked when its edit is left.
    f->btnCancelarClick();
    digita(f->dbedtCNPJ, QStringLiteral("123"));
    dialogs->clear();
    // The handler returns false when it refuses the value, which is how the caller learns that the
    // edit should not be left.
    EXPECT_FALSE(f->dbedtCNPJExit());
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("CNPJ inválido")));
    // A repeated name is told and still saved.
    f->btnCancelarClick();
    // The fourth case above has stored this name, so a second save takes the count from 1 to 2.
    // Ticking international lets the record through without a CNPJ, leaving the name as the only
    // thing to tell.
    digita(f->dbedtNome, QStringLiteral("FORNECEDOR 4"));
    digita(f->dbedtFantasia, QStringLiteral("OUTRO"));
    f->dbchkInternacional->click();
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Razão Social do Fornecedor já cadastrado")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FORNECEDORES WHERE NOME_FORNECEDORES = 'FORNECEDOR 4'")), 2);
}

TEST_F(CadastrosFarmaciaTest, SupplierCodeAndCnpjAreLeftWithTabAndRunTheirChecks)
{
    // Unlike vaiPara, this test calls no handler itself: real key events move the focus, which
    // proves that the checks are wired to leaving the edits.
    db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (7, 'DROGARIA SETE', 'Farmacia')"));
    // Both directions are tried, because Tab and Shift+Tab reach the edit as different keys and
    // move the focus to different neighbours.
    for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        auto* f = abre<TfrmCadFornecedor>();
        // A code typed and left brings its record up.
        f->dbedtCodigo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f->dbedtCodigo->hasFocus());
        // The edit already shows the next free code. It is selected so that the typed 7 replaces
        // it and is not added to its digits.
        f->dbedtCodigo->selectAll();
        QTest::keyClicks(f->dbedtCodigo, QStringLiteral("7"));
        QTest::keyClick(f->dbedtCodigo, tecla);
        EXPECT_FALSE(f->dbedtCodigo->hasFocus());
        EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("DROGARIA SETE"));
        // A wrong CNPJ is told on leaving; a right one lets the focus go.
        f->dbedtCNPJ->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f->dbedtCNPJ->hasFocus());
        dialogs->clear();
        QTest::keyClicks(f->dbedtCNPJ, QStringLiteral("123"));
        QTest::keyClick(f->dbedtCNPJ, tecla);
        // The whole list is compared, so the message must come exactly once. A check run both by
        // the key and by the loss of focus would show it twice and fail here.
        EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("CNPJ inválido")});
        f->dbedtCNPJ->setFocus(Qt::TabFocusReason);
        // The refused 123 is still in the edit; selecting it lets the right number take its place.
        f->dbedtCNPJ->selectAll();
        dialogs->clear();
        QTest::keyClicks(f->dbedtCNPJ, QStringLiteral("11222333000181"));
        QTest::keyClick(f->dbedtCNPJ, tecla);
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
        EXPECT_FALSE(f->dbedtCNPJ->hasFocus());
        // The CNPJ typed into supplier 7 is dropped, so the second direction starts from the same
        // stored row as the first.
        f->btnCancelarClick();
        form.reset();
    }
}

// ---------------------------------------------------------------- deletion guards

// Each register refuses to delete a code another table still names: the
// message of the guard, the row kept. Without references the row goes.
TEST_F(CadastrosFarmaciaTest, DeletionGuardsKeepCodesStillInUse)
{
    // Every register gets one row with code 5, so that a single number serves all cases and each
    // reference below can point at it.
    db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (5, 'CENTRAL')"));
    db.execute(QStringLiteral("INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (5, 'CAIXA')"));
    db.execute(QStringLiteral("INSERT INTO LABORATORIOS (CODI_LABORATORIOS, NOME_LABORATORIOS) VALUES (5, 'LACEN')"));
    db.execute(QStringLiteral("INSERT INTO ORGAOREQ (COD, NOME, CNES) VALUES (5, 'SECRETARIA', '1234567')"));
    db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, NOME_FANTASIA, TIPO) "
                              "VALUES (5, 'DISTRIBUIDORA', 'DISTRIB', 'Farmacia')"));
    const QString almox = QStringLiteral("Existe Medicamento ou Material em Estoque neste Almoxarifado, Impossivel Excluir");
    const QString transf = QStringLiteral("Existe Transferência para este Almoxarifado, Impossivel Excluir");
    const QString unidade = QStringLiteral("Unidade de medida cadastrada em medicamentos/materiais. Não será excluída");
    const QString fornec = QStringLiteral("Este Fornecedor está em uso em outra tabela. Não será excluído");
    // janela picks the window in abreJanela; tabela and chave tell where to look for the row
    // afterwards. Each case puts in a single reference, so the message can come from one guard
    // only.
    struct Caso {
        QString janela, tabela, chave;
        QString referencia;   // the row that names code 5
        QString mensagem;
        bool perguntaAntes;   // the supplier asks before looking
    };
    // The references are as bare as the tables allow, since the existence of the row is what
    // counts. The ESTMED row has a quantity of 0, for example, and the warehouse is still kept.
    const Caso casos[] = {
        {QStringLiteral("almox"), QStringLiteral("ALMOXARIFADOS"), QStringLiteral("CODI_ALMOXARIFADO"),
         QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (1, 'L', '2030-01-01', 5, 0)"), almox, false},
        {QStringLiteral("almox"), QStringLiteral("ALMOXARIFADOS"), QStringLiteral("CODI_ALMOXARIFADO"),
         QStringLiteral("INSERT INTO TRANSFER (COD, DESTIN) VALUES (1, 5)"), transf, false},
        {QStringLiteral("almox"), QStringLiteral("ALMOXARIFADOS"), QStringLiteral("CODI_ALMOXARIFADO"),
         QStringLiteral("INSERT INTO REQMED (COD, ALMOX) VALUES (1, 5)"),
         QStringLiteral("Existe Requisição de Medicamento para este Almoxarifado, Impossivel Excluir"), false},
        {QStringLiteral("unidade"), QStringLiteral("UNIDADESDEMEDIDA"), QStringLiteral("CODI_UNIDADES"),
         QStringLiteral("INSERT INTO MATERIAL (COD, NOME, UNMEDIDA) VALUES (1, 'LUVA', 5)"), unidade, false},
        {QStringLiteral("unidade"), QStringLiteral("UNIDADESDEMEDIDA"), QStringLiteral("CODI_UNIDADES"),
         QStringLiteral("INSERT INTO MEDIC (COD, NOME, UMED) VALUES (1, 'DIPIRONA', 5)"), unidade, false},
        {QStringLiteral("laboratorio"), QStringLiteral("LABORATORIOS"), QStringLiteral("CODI_LABORATORIOS"),
         QStringLiteral("INSERT INTO RESULTADO (COD, LABORATORIO) VALUES (1, 5)"),
         QStringLiteral("Impossivel excluir, Laboratório consta em Resultado de Análise de Água"), false},
        {QStringLiteral("orgao"), QStringLiteral("ORGAOREQ"), QStringLiteral("COD"),
         QStringLiteral("INSERT INTO REQMED (COD, ORGAO) VALUES (1, 5)"),
         QStringLiteral("Há requisição de medicamento para este orgão, impossivel excluir"), false},
        {QStringLiteral("orgao"), QStringLiteral("ORGAOREQ"), QStringLiteral("COD"),
         QStringLiteral("INSERT INTO ANALISE (COD, REQUISITANTE) VALUES (1, 5)"),
         QStringLiteral("Há Análise de Água para este Orgão, impossivel excluir"), false},
        {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDORES"), QStringLiteral("CODI_FORNECEDORES"),
         QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, CODI_FORN) VALUES (1, 5)"), fornec, true},
        {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDORES"), QStringLiteral("CODI_FORNECEDORES"),
         QStringLiteral("INSERT INTO FARM_JUDICIAL (COD, FORNEC_COD) VALUES (1, 5)"), fornec, true},
        {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDORES"), QStringLiteral("CODI_FORNECEDORES"),
         QStringLiteral("INSERT INTO TRDESPESAS (COD, FORNECEDORES) VALUES (1, 5)"), fornec, true},
    };
    // The return type is spelled out because each branch yields a pointer to a different window
    // class; a lambda cannot deduce one common type from them. A name not listed opens the
    // supplier window.
    const auto abreJanela = [this](const QString& j) -> TfrmBase_Cad* {
        if (j == QLatin1String("almox")) return abre<TfrmAlmoxarifado>();
        if (j == QLatin1String("unidade")) return abre<TfrmUnidadeMedida>();
        if (j == QLatin1String("laboratorio")) return abre<TfrmLaboratorio>();
        if (j == QLatin1String("orgao")) return abre<TfrmOrgaoReq>();
        return abre<TfrmCadFornecedor>();
    };
    for (const Caso& c : casos) {
        // Takes the third word of the statement: "INSERT INTO ESTMED (COD, ..." gives ESTMED. This
        // needs single spaces between the words and one before the bracket.
        const QString tabelaRef = c.referencia.section(QLatin1Char(' '), 2, 2);
        db.execute(c.referencia);
        TfrmBase_Cad* f = abreJanela(c.janela);
        vaiPara(f, QStringLiteral("5"));
        // The record must have been found before deleting. In dsInsert there would be no stored
        // row to guard, and a kept row would prove nothing.
        ASSERT_EQ(f->cdsCadastro->State(), TDataSetState::dsBrowse) << c.janela.toStdString();
        dialogs->clear();
        // Only the supplier window asks before it looks for references, so only there is an answer
        // queued. The check that none is pending proves that the question was really put.
        if (c.perguntaAntes) dialogs->answer(mbYes);
        f->btnExcluirClick();
        // The last message is compared, not the whole list, because for a supplier the question
        // comes before the refusal.
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << tabelaRef.toStdString();
        EXPECT_EQ(dialogs->pending(), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela + QStringLiteral(" WHERE ") + c.chave
                        + QStringLiteral(" = 5")),
                  1)
            << tabelaRef.toStdString();
        // The reference goes again, so that the next case meets only its own, and the final round
        // finds none at all.
        db.execute(QStringLiteral("DELETE FROM ") + tabelaRef);
    }
    // Nothing names them any more: each goes after the question.
    for (const QString& j : {QStringLiteral("almox"), QStringLiteral("unidade"), QStringLiteral("laboratorio"),
                             QStringLiteral("orgao"), QStringLiteral("fornecedor")}) {
        TfrmBase_Cad* f = abreJanela(j);
        // The same code 5 is still there for every register, since each deletion above was
        // refused.
        vaiPara(f, QStringLiteral("5"));
        dialogs->clear();
        dialogs->answer(mbYes);
        f->btnExcluirClick();
        EXPECT_EQ(dialogs->pending(), 0) << j.toStdString();
        // After a deletion the window does not stay on the vanished row but offers a new record.
        EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsInsert) << j.toStdString();
    }
    for (const QString& t : {QStringLiteral("ALMOXARIFADOS"), QStringLiteral("UNIDADESDEMEDIDA"),
                             QStringLiteral("LABORATORIOS"), QStringLiteral("ORGAOREQ"), QStringLiteral("FORNECEDORES")})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + t), 0) << t.toStdString();
}

// ---------------------------------------------------------------- read-only users

TEST_F(CadastrosFarmaciaTest, RestrictedUserSeesTheLastRecordWithSaveCancelDeleteDisabled)
{
    // Two warehouses show that the last record is opened, not the first.
    db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'A')"));
    db.execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (2, 'B')"));
    db.execute(QStringLiteral("INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (3, 'CX')"));
    db.execute(QStringLiteral("INSERT INTO LABORATORIOS (CODI_LABORATORIOS, NOME_LABORATORIOS) VALUES (4, 'LAB')"));
    db.execute(QStringLiteral("INSERT INTO ORGAOREQ (COD, NOME) VALUES (6, 'ORGAO')"));
    db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (8, 'F', 'Farmacia')"));
    // The highest supplier code belongs to another kind. The Farm window must pass over it and
    // show 8, not 9.
    db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (9, 'T', 'Transporte')"));
    // Another user than the fixture's, since the permission rows below are written for code 5.
    dmGeral->CodigoUsuario = QStringLiteral("5");
    const QStringList hints = {QStringLiteral("frmAlmoxarifado"), QStringLiteral("frmUnidadeMedida"),
                               QStringLiteral("frmLaboratorio"), QStringLiteral("frmOrgaoReq"),
                               QStringLiteral("frmCadFornecedor")};
    // The two menu lists run in parallel: the same index gives an item's name and the window it
    // opens. A window finds its right that way: frmAlmoxarifado is hint 0, its name is Item0, and
    // the MENUSU row of user 5 for Item0 has PERMISSAO 1, which here means read-only.
    for (int i = 0; i < hints.size(); ++i) {
        dmConexao->MenuNomes << QStringLiteral("Item%1").arg(i);
        dmConexao->MenuHints << hints.at(i);
        db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, ?, 1)"),
                   {QStringLiteral("Item%1").arg(i)});
    }
    // The windows are held as functions and opened one by one in the loop. Opening them while the
    // list is built would leave dangling pointers, as each abre destroys the window before it.
    const QList<std::pair<std::function<TfrmBase_Cad*()>, QString>> casos = {
        {[this] { return abre<TfrmAlmoxarifado>(); }, QStringLiteral("2")},
        {[this] { return abre<TfrmUnidadeMedida>(); }, QStringLiteral("3")},
        {[this] { return abre<TfrmLaboratorio>(); }, QStringLiteral("4")},
        {[this] { return abre<TfrmOrgaoReq>(); }, QStringLiteral("6")},
        {[this] { return abre<TfrmCadFornecedor>(); }, QStringLiteral("8")},
    };
    for (const auto& [cria, ultimo] : casos) {
        TfrmBase_Cad* f = cria();
        EXPECT_TRUE(f->SomenteLeitura) << f->objectName().toStdString();
        EXPECT_EQ(f->dbedtCodigo->text(), ultimo) << f->objectName().toStdString();
        EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(f->btnGravar->isEnabled());
        EXPECT_FALSE(f->btnCancelar->isEnabled());
        EXPECT_FALSE(f->btnExcluir->isEnabled());
    }
    // Opening a window read-only must be silent: no message for any of the five.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
}

// ---------------------------------------------------------------- warehouses

// Two windows show the same next code; the second to save takes the
// generator's next value and is told. The generator is not advanced by showing.
TEST_F(CadastrosFarmaciaTest, NewWarehouseTakesItsKeyFromTheGeneratorAndIsToldWhenItDiffers)
{
    // With the generator at 10, the next key to be handed out is 11.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_ALMOXARIFADOS RESTART WITH 10"));
    // This window is kept outside form, because the abre below would otherwise destroy it and
    // there would be no second window to compete with.
    auto primeira = std::make_unique<TfrmAlmoxarifado>();
    primeira->FormStyle = TfrmCustomBase::fsNormal;
    primeira->show();
    auto* f = abre<TfrmAlmoxarifado>();
    // Both show 11, so the number on show is a forecast and not a reserved key.
    EXPECT_EQ(primeira->dbedtCodigo->text(), QStringLiteral("11"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("11"));
    EXPECT_EQ(f->dbchkAtivo->isChecked(), true);
    // The other window saves first.
    QApplication::setActiveWindow(primeira.get());
    digita(primeira->dbedtNome, QStringLiteral("PRIMEIRO"));
    primeira->rgTipo->Marca(QStringLiteral("D"));
    primeira->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // After the save this window moves on to a new record and forecasts 12, the very key the other
    // window is about to take.
    EXPECT_EQ(primeira->dbedtCodigo->text(), QStringLiteral("12"));
    QApplication::setActiveWindow(f);
    digita(f->dbedtNome, QStringLiteral("SEGUNDO"));
    f->rgTipoEstab->Marca(QStringLiteral("F"));
    f->btnGravarClick();
    // The shown 11 is gone, so the save takes 12 from the generator and says so. The first window,
    // whose key matched, had nothing to tell.
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("O código 11 foi usado por outro usuário.\r\nO registro foi gravado com o código 12.")});
    // Joining with || gives NULL as soon as one part is NULL, so the single comparison proves that
    // name, type and the active flag S were all stored.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_ALMOXARIFADO || TIPO || ATIVO FROM ALMOXARIFADOS WHERE CODI_ALMOXARIFADO = 11")).toString(),
              QStringLiteral("PRIMEIRODS"));
    // The final 1 is the user code set in SetUp.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_ALMOXARIFADO || TIPO_ESTABELECIMENTO || USU FROM ALMOXARIFADOS WHERE CODI_ALMOXARIFADO = 12")).toString(),
              QStringLiteral("SEGUNDOF1"));
    // A step of 0 reads the generator without moving it. Two saves took it from 10 to 12, so
    // neither showing the windows nor the forecasts advanced it.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_ALMOXARIFADOS, 0) FROM RDB$DATABASE")).toInt(), 12);
    // An empty name is refused.
    digita(f->dbedtNome, QStringLiteral(" "));
    dialogs->clear();
    f->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Nome não foi preenchido")));
    primeira.reset();
}

// ---------------------------------------------------------------- units, laboratories, bodies

TEST_F(CadastrosFarmaciaTest, UnitsLaboratoriesAndBodiesCheckWhatTheyStore)
{
    // A unit with an empty description is discarded without a question.
    auto* u = abre<TfrmUnidadeMedida>();
    digita(u->dbedtSigla, QStringLiteral("CX"));
    // The pending entry has only its short form filled in. The call still reports success, meaning
    // the window may go on, yet it stores nothing.
    EXPECT_TRUE(u->SalvaPendencias(true));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM UNIDADESDEMEDIDA")), 0);
    u->btnCancelarClick();
    digita(u->dbedtNome, QStringLiteral("CAIXA"));
    u->btnGravarClick();
    // The first unit stored has code 1, so the discarded entry above used up no key.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_UNIDADES FROM UNIDADESDEMEDIDA WHERE CODI_UNIDADES = 1")).toString(),
              QStringLiteral("CAIXA"));

    // Laboratories: name required and unique when inserting; a rename passes.
    auto* l = abre<TfrmLaboratorio>();
    // After each save the window is ready for the next new record, so no cancel is needed between
    // the names. They get the codes 1 and 2.
    for (const QString& nome : {QStringLiteral("LAB D'OESTE"), QStringLiteral("LACEN")}) {
        digita(l->dbedtNome, nome);
        l->btnGravarClick();
    }
    digita(l->dbedtNome, QStringLiteral("LAB D'OESTE"));
    dialogs->clear();
    l->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Laboratório já cadastrado")});
    // The refused entry has to be dropped before moving to another record, or it would still be
    // pending.
    l->btnCancelarClick();
    // Code 2 is LACEN. Renaming it to the name of laboratory 1 goes through without a message,
    // since the check for repeated names applies to inserts only; two rows then share the name.
    vaiPara(l, QStringLiteral("2"));
    digita(l->dbedtNome, QStringLiteral("LAB D'OESTE"));
    dialogs->clear();
    l->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LABORATORIOS WHERE NOME_LABORATORIOS = 'LAB D''OESTE'")), 2);

    // Bodies: a CNPJ or a CNES of 7 characters.
    auto* o = abre<TfrmOrgaoReq>();
    struct Caso {
        QString nome, cnpj, cnes, mensagem;
    };
    // The order counts. The fourth case stores SAUDE, which makes the fifth a repeated name. The
    // fifth is not saved, so its CNPJ is still unused when the sixth stores it. The CNES needs 7
    // characters: 123456 is refused, 1234567 passes.
    const Caso casos[] = {
        {QStringLiteral("SAUDE"), QString(), QString(), QStringLiteral("É obrigatório informar o CNPJ ou o CNES do órgão requisitante")},
        {QStringLiteral("SAUDE"), QString(), QStringLiteral("123456"), QStringLiteral("O CNES informado é inválido")},
        {QStringLiteral("SAUDE"), QStringLiteral("11222333000180"), QString(), QStringLiteral("O CNPJ informado é inválido")},
        {QStringLiteral("SAUDE"), QString(), QStringLiteral("1234567"), QString()},
        {QStringLiteral("SAUDE"), QStringLiteral("11222333000181"), QString(), QStringLiteral("Orgao já cadastrado")},
        {QStringLiteral("EDUCAÇÃO"), QStringLiteral("11222333000181"), QString(), QString()},
    };
    for (const Caso& c : casos) {
        // Clears what a refused case left in the edits and begins a new record.
        o->btnCancelarClick();
        digita(o->dbedtNome, c.nome);
        digita(o->dbedtCNPJ, c.cnpj);
        digita(o->dbedtCNES, c.cnes);
        dialogs->clear();
        o->btnGravarClick();
        if (c.mensagem.isEmpty()) EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        else EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem}) << c.nome.toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORGAOREQ")), 2);
    // Both saved rows carry a date and the user's code, though nothing in the window was typed for
    // either.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORGAOREQ WHERE DATA IS NOT NULL AND USUARIO_COD = 1")), 2);
    // A stored body emptied of its name is refused.
    vaiPara(o, QStringLiteral("1"));
    digita(o->dbedtNome, QString());
    dialogs->clear();
    o->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Nome do orgão deve ser informado")});
}

// ---------------------------------------------------------------- supplier address and search

#include "UPesq_Generica.h"

#include <QToolButton>

TEST_F(CadastrosFarmaciaTest, SupplierAddressCodesShowTheirNamesAndSearchesFillThem)
{
    // Supplier 3 names a country and a city but no state, so two of the three address names can be
    // filled on opening and the third must stay empty.
    db.execute(QStringLiteral("INSERT INTO PAISES (CODI_PAIS, NOME_PAIS) VALUES (1, 'BRASIL')"));
    db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE) VALUES (43, 'RIO GRANDE DO SUL')"));
    db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (5, 'PORTO ALEGRE')"));
    db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, NOME_FANTASIA, TIPO, "
                              "PAIS_FORNECEDORES, MUNICIPIO_FORNECEDORES, DISTRIBUIDOR, FORNEC_INTERNACIONAL) "
                              "VALUES (3, 'LAB SUL', 'SUL', 'Farmacia', 1, 5, 'S', 'S')"));
    db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, NOME_FANTASIA, TIPO) "
                              "VALUES (4, 'AUTO PEÇAS', 'AP', 'Transporte')"));
    // The code the search hook should pick; it is changed before each search. vistas collects what
    // every search window showed.
    QString escolha;
    QStringList vistas;
    // The hook is called with each search window as it is shown and plays the user. It notes the
    // title and the codes in the first column, then picks the row whose code equals escolha. If
    // the code is not listed, it leaves the window alone.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        QStringList linhas;
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r) linhas << w.dscPesqGen->index(r, 0).data().toString();
        vistas << w.windowTitle() + QLatin1Char(':') + linhas.join(QLatin1Char(','));
        const int r = int(linhas.indexOf(escolha));
        if (r < 0) return;
        // The row must be current before OK is pressed, because OK takes the current row.
        w.DefineLinhaAtual(r);
        w.btnOK->click();
    };
    auto* f = abre<TfrmCadFornecedor>();
    // The search lists the window's kind only; the chosen supplier is shown with its address names.
    escolha = QStringLiteral("3");
    f->spbtnPesqCod->click();
    ASSERT_EQ(vistas.size(), 1);
    // The colon comes straight before the list, so the ending ":3" means that 3 is the only row.
    // With supplier 4 listed as well, it would read ":3,4".
    EXPECT_TRUE(vistas.at(0).endsWith(QStringLiteral(":3"))) << vistas.at(0).toStdString();
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("LAB SUL"));
    EXPECT_EQ(f->Pais.Nome->text(), QStringLiteral("BRASIL"));
    EXPECT_EQ(f->Municipio.Nome->text(), QStringLiteral("PORTO ALEGRE"));
    EXPECT_TRUE(f->Estado.Nome->text().isEmpty());
    // The state search fills the code, puts the record into edit and shows the name.
    escolha = QStringLiteral("43");
    f->Estado.Pesquisa->click();
    EXPECT_EQ(f->cdsCadastro->FieldByName(QStringLiteral("ESTADO_FORNECEDORES"))->AsString(), QStringLiteral("43"));
    EXPECT_EQ(f->Estado.Nome->text(), QStringLiteral("RIO GRANDE DO SUL"));
    EXPECT_EQ(f->cdsCadastro->State(), TDataSetState::dsEdit);
    QApplication::setActiveWindow(f);   // the search window has gone
    f->btnGravarClick();
    // The state was written to the dataset by the search, not typed, and the save must still pick
    // it up.
    EXPECT_EQ(conta(QStringLiteral("SELECT ESTADO_FORNECEDORES FROM FORNECEDORES WHERE CODI_FORNECEDORES = 3")), 43);
    // An unknown code leaves the name empty.
    f->btnCancelarClick();
    digita(f->Pais.Codigo, QStringLiteral("99"));
    // The name lookup is called directly with the country's group of edits, so no change of focus
    // is needed to run it.
    f->MostraNome(f->Pais);
    EXPECT_TRUE(f->Pais.Nome->text().isEmpty());
    // The hook is static and refers to local variables of this test, so it has to be taken out
    // before they go.
    TfrmPesq_Generica::AoExibir = nullptr;
}
