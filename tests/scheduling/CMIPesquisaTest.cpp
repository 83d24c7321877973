// The specialist centre's lookup window: stored searches with their default
// parameter, the value placed as a bound comparand, the callers' filter
// rules, the keys that choose or close, and scratch queries.
#include "TestDb.h"

#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// Literals are decoded as UTF-8, so accented names such as "Código" or "Médico" keep their
// characters when they are compared with captions, field names and messages.
QString S(const char* t) { return QString::fromUtf8(t); }

// AoExibir is the hook that stands in for the user: AbrePesquisa calls it while the window is
// open, and it works the controls and reads the dataset. Each test sets its own hook and filter
// rules on a window built anew in SetUp, so no rule carries over from one test to the next.
class CMIPesquisaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // ADD_FAILURE marks the test as failed but lets it run on, so the dialog's text is
        // reported together with whatever fails after it.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(S("insert into ATIVIDADESP (COD, NOME, MEDICO) values (10, 'CARDIOLOGIA', 1)"));
        db.execute(S("insert into ATIVIDADESP (COD, NOME, MEDICO) values (20, 'ORTOPEDIA', 1)"));
        db.execute(S("insert into FUNCIONARIOS (COD, NOME) values (5, 'DR. D''AVILA')"));
        // The doubled apostrophe in the row above is SQL escaping: the stored name is DR. D'AVILA.
        // The same holds for patient 2, whose name the apostrophe case looks for.
        db.execute(S("insert into FUNCIONARIOS (COD, NOME) values (6, 'DRA. MARIA')"));
        // Each string completes the insert: doctor 5 in speciality 10 and doctor 6 in speciality
        // 20, both at unit 9. The rules :pUnid#9, :pEspe#10 and :pMedi#5 in the first test refer
        // to these codes.
        for (const char* f : {"(5, 10, 9, '225120')", "(6, 20, 9, '225120')"})
            db.execute(S("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO) values ") + S(f));
        db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) values (1, 'ANA SOUZA', 'JOANA')"));
        db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) values (2, 'BRUNO D''AVILA', 'ANA')"));
        // Three bookings: two booked, one attended with its sheet.
        db.execute(S("insert into CMIAGENDA (DATA, HORA, PAC_COD, ESPEC_COD, MED_COD, UNID_COD, SIT, TIPO) "
                     "values ('2026-11-23', '08:00', 1, 10, 5, 1, 1, 0)"));
        // COD is not given in these inserts. The bookings take 1, 2 and 3 in the order they are
        // inserted, and the expected lists name those codes, so reordering or adding a booking in
        // between changes the results.
        db.execute(S("insert into CMIAGENDA (DATA, HORA, PAC_COD, ESPEC_COD, MED_COD, UNID_COD, SIT, TIPO) "
                     "values ('2026-11-24', '09:00', 2, 20, 6, 1, 1, 0)"));
        db.execute(S("insert into CMIAGENDA (DATA, HORA, PAC_COD, ESPEC_COD, MED_COD, UNID_COD, SIT, TIPO, FAA_COD) "
                     "values ('2026-11-10', '10:00', 2, 10, 5, 1, 2, 0, 77)"));
        pesquisa = std::make_unique<TfrmCMIPesquisa>();
    }
    void TearDown() override
    {
        // The hook is static and outlives the fixture, while the lambdas put in it hold references
        // to a test's locals. Clearing it keeps a later window from calling into a finished test.
        TfrmCMIPesquisa::AoExibir = nullptr;
        // The window goes before the base teardown. Left to the member's destructor it would still
        // exist while ShellTest::TearDown runs.
        pesquisa.reset();
        ShellTest::TearDown();
    }
    // Adds one parameter of a stored search; rows with the same indice form one search and ordem
    // ranks them. The consulta must stop right after "like", or have just a group by or order by
    // after it, because the comparand is put in at that point.
    void linha(const char* indice, const char* param, int ordem, const char* consulta, const char* pesq = "Teste")
    {
        db.execute(S("insert into PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM) values (?, ?, ?, ?, ?)"),
                   {S(indice), S(param), S(pesq), S(consulta), ordem});
    }
    // Opens the search, runs it with the value (or period) on the parameter
    // and answers the codes listed.
    QStringList roda(const QString& indice, const QString& param, const QString& valor, int opcao = 0,
                     const QString& fim = QString())
    {
        QStringList codigos;
        // The lambda runs inside the AbrePesquisa call below, so its references to the arguments
        // and to codigos are still valid, and the list is filled by the time roda returns it.
        TfrmCMIPesquisa::AoExibir = [&](TfrmCMIPesquisa& j) {
            // An empty param leaves the parameter the window chose by itself, which is how the
            // default is tested with a real query. The choice comes before the values because it
            // decides whether the single value or the two dates are visible.
            if (!param.isEmpty()) j.cmbParametros->setCurrentText(param);
            j.cmbOpcoes->setCurrentIndex(opcao);
            if (j.edtValor->isVisible()) j.edtValor->setText(valor);
            else {
                j.edtDtInicial->setText(valor);
                j.edtDtFinal->setText(fim);
            }
            j.btnConsultarClick();
            // A refused run leaves the dataset closed and the list empty, the same answer as a
            // query without rows. Callers that expect a refusal therefore check the dialog as
            // well.
            if (!j.cdsPesquisa->Active()) return;
            for (j.cdsPesquisa->First(); !j.cdsPesquisa->Eof(); j.cdsPesquisa->Next())
                codigos << j.cdsPesquisa->FieldByName(S("Código"))->AsString();
        };
        pesquisa->AbrePesquisa(indice);
        return codigos;
    }
    // Delivers a key press straight to the widget and returns once it is handled; no release
    // follows. QKeyEvent does not derive the text from the key code, so a handler that looks at
    // the typed character needs texto as well as k.
    void tecla(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texto = QString())
    {
        QKeyEvent e(QEvent::KeyPress, k, m, texto);
        QApplication::sendEvent(w, &e);
    }
    std::unique_ptr<TfrmCMIPesquisa> pesquisa;
};

} // namespace

// Opens each stored search once and, inside that one opening, runs every parameter it offers. The
// hook chooses no row, so AbrePesquisa must answer 0 each time.
TEST_F(CMIPesquisaTest, EveryStoredSearchRunsAndAnswersItsKeyAsCodigo)
{
    // The rules the callers set: the situation, the unit, the speciality, the doctor.
    pesquisa->Filtro1 = S(":pSitu#1");
    pesquisa->Filtro2 = S(":pUnid#9");
    pesquisa->Filtro3 = S(":pEspe#10");
    struct Caso {
        const char* indice;
        const char* padrao;   // parameter selected at opening
        int parametros;
    };
    const Caso casos[] = {{"CMIAGENDA", "Nome do Paciente", 4}, {"CMIESPEC", "Nome da Especialidade", 2},
                          {"ESPEC", "Nome da Especialidade", 2},  {"MEDICO", "Nome do Médico", 2},
                          {"UNIDADE", "Nome da Unidade", 3},      {"UPS", "Nome da Unidade", 3},
                          {"SERVIDOR", "Nome do Servidor", 3},    {"CMIFAAMED", "Nome do Paciente", 2}};
    for (const Caso& c : casos) {
        // The doctor's search takes a doctor where the others take a speciality. It stands last in
        // the table, so the speciality rule needs no restoring; a case added after it would run
        // with :pMedi#5.
        if (QLatin1String(c.indice) == QLatin1String("CMIFAAMED")) pesquisa->Filtro3 = S(":pMedi#5");
        QStringList params;
        QString padrao;
        TfrmCMIPesquisa::AoExibir = [&](TfrmCMIPesquisa& j) {
            // Read before the loop below moves the selection, otherwise it would give the last
            // parameter instead of the default.
            padrao = j.cmbParametros->currentText();
            for (int i = 0; i < j.cmbParametros->count(); ++i) {
                j.cmbParametros->setCurrentIndex(i);
                params << j.cmbParametros->currentText();
                if (j.edtValor->isVisible()) {
                    EXPECT_FALSE(j.edtDtInicial->isVisible());
                } else {
                    j.edtDtInicial->setText(S("01/01/2026"));
                    j.edtDtFinal->setText(S("31/12/2026"));
                }
                j.btnConsultarClick();
                // A failed ASSERT returns from the lambda alone: the remaining parameters of this
                // search are skipped, but the loop over the searches goes on.
                ASSERT_TRUE(j.cdsPesquisa->Active()) << c.indice << " / " << params.last().toStdString();
                EXPECT_NE(j.cdsPesquisa->FindField(S("Código")), nullptr) << c.indice;
            }
        };
        EXPECT_EQ(pesquisa->AbrePesquisa(S(c.indice)), 0) << c.indice;
        EXPECT_EQ(padrao, S(c.padrao)) << c.indice;
        EXPECT_EQ(params.size(), c.parametros) << c.indice;
        EXPECT_TRUE(pesquisa->windowTitle().startsWith(S("Pesquisa por "))) << c.indice;
    }
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
}

// Runs value searches first and then period searches on the same window, changing the rules in
// between. The order matters, since several checks read the SQL text and values left by the run
// before them.
TEST_F(CMIPesquisaTest, ValuesFindTheirRowsAsBoundComparands)
{
    pesquisa->Filtro1 = S(":pSitu#1");
    pesquisa->Filtro2.clear();
    pesquisa->Filtro3.clear();
    struct Caso {
        const char* param;
        const char* valor;
        int opcao;
        QStringList codigos;
    };
    // opcao 0 looks for the value anywhere, 1 at the start and 2 at the end. With "ANA" and 2 the
    // comparand is "%ANA", which neither ANA SOUZA nor BRUNO D'AVILA ends with, so the list is
    // empty. The apostrophe gets into the field because roda uses setText, which does not pass
    // through the filter on typed keys. The lists are compared in order, so {2, 1} also fixes the
    // sorting.
    const Caso casos[] = {
        {"Nome do Paciente", "", 0, {S("2"), S("1")}},         // "%%": every booked row
        {"Nome do Paciente", "SOUZA", 0, {S("1")}},
        {"Nome do Paciente", "ANA", 1, {S("1")}},              // begins with
        {"Nome do Paciente", "ANA", 2, {}},                    // ends with
        {"Nome do Paciente", "D'AVILA", 2, {S("2")}},          // an apostrophe reaches SQL bound
        {"Médico", "MARIA", 0, {S("2")}},
        {"Código do Agendamento", "1", 0, {S("1")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(roda(S("CMIAGENDA"), S(c.param), S(c.valor), c.opcao), c.codigos) << c.param << " " << c.valor;
    // The comparand is bound, not written into the text.
    EXPECT_FALSE(pesquisa->SqlPesquisa().contains(S("'")));
    // This is what the last case of the table left behind: value "1" with option 0, wrapped as
    // "%1%". A new last case changes the expected value.
    EXPECT_EQ(pesquisa->ValoresPesquisa(), QVariantList{S("%1%")});
    // A period: the attended booking is no longer "booked"; only the first rule applies.
    pesquisa->Filtro1 = S(":pSitu#2");
    pesquisa->Filtro2 = S(":pUnid#não é número");
    // Booking 3, dated 10/11/2026 and with situation 2, lies between the two dates. It is listed
    // although Filtro2 is malformed, which shows that a period search does not look at the second
    // rule.
    EXPECT_EQ(roda(S("CMIAGENDA"), S("Data da Consulta"), S("01/11/2026"), 0, S("15/11/2026")), QStringList{S("3")});
    EXPECT_TRUE(pesquisa->SqlPesquisa().endsWith(S(" between ? and ?")));
    // The same broken second rule refuses a value search.
    EXPECT_TRUE(roda(S("CMIAGENDA"), S("Nome do Paciente"), S("ANA")).isEmpty());
    EXPECT_TRUE(dialogs->wasShown(S("Filtro da pesquisa inválido: :pUnid#não é número")));
    // A refused period runs nothing.
    dialogs->clear();
    EXPECT_TRUE(roda(S("CMIAGENDA"), S("Data da Consulta"), S("15/11/2026"), 0, S("01/11/2026")).isEmpty());
    EXPECT_TRUE(dialogs->wasShown(S("deve ser Menor que a Data Final")));
}

// T_NOMES has two parameters with "Nome" in them, at ORDEM 2 and 3, and the later one must be
// selected. T_SEMNOME has none, and Cidade is expected.
TEST_F(CMIPesquisaTest, TheDefaultParameterIsTheLastNameOne)
{
    linha("T_NOMES", "Código", 1, "select codi_pacientes as \"Código\" from pacientes where cast(codi_pacientes as varchar(18)) like");
    linha("T_NOMES", "Nome", 2, "select codi_pacientes as \"Código\" from pacientes where nome_pacientes like");
    linha("T_NOMES", "Nome da Mãe", 3, "select codi_pacientes as \"Código\" from pacientes where nmae_pacientes like");
    // rdb$database is Firebird's one-row system table, so this row holds a valid query that needs
    // no data of its own. The test opens T_SEMNOME but does not run it.
    linha("T_SEMNOME", "Mãe", 2, "select 1 as \"Código\" from rdb$database where 'a' like");
    linha("T_SEMNOME", "Cidade", 2, "select 1 as \"Código\" from rdb$database where 'a' like", "");
    struct Caso {
        const char* indice;
        const char* padrao;
        const char* titulo;
    };
    // A search without a noun keeps the previous caption.
    const Caso casos[] = {{"T_NOMES", "Nome da Mãe", "Pesquisa por Teste"}, {"T_SEMNOME", "Cidade", "Pesquisa por Teste"}};
    for (const Caso& c : casos) {
        QString padrao;
        TfrmCMIPesquisa::AoExibir = [&](TfrmCMIPesquisa& j) { padrao = j.cmbParametros->currentText(); };
        pesquisa->setWindowTitle(S("Pesquisa"));
        pesquisa->AbrePesquisa(S(c.indice));
        EXPECT_EQ(padrao, S(c.padrao));
    }
    // JOA occurs in JOANA, the mother of patient 1, and in neither patient's own name. A hit
    // therefore proves that "Nome da Mãe" was the parameter used, not "Nome".
    EXPECT_EQ(roda(S("T_NOMES"), QString(), S("JOA")), QStringList{S("1")});
    // An unknown search is told and never shown.
    bool exibida = false;
    TfrmCMIPesquisa::AoExibir = [&](TfrmCMIPesquisa&) { exibida = true; };
    EXPECT_EQ(pesquisa->AbrePesquisa(S("NAO_EXISTE")), 0);
    EXPECT_FALSE(exibida);
    EXPECT_EQ(dialogs->lastText(), S("Parâmetro da pesquisa não encontrado."));
}

TEST_F(CMIPesquisaTest, TheComparandGoesBeforeGroupByOrOrderBy)
{
    struct Caso {
        const char* texto;
        const char* resultado;
    };
    const Caso casos[] = {
        {"select a from t where b like order by a", "select a from t where b like  ? order by a"},
        {"select a, count(*) from t where b like group by a order by a", "select a, count(*) from t where b like  ? group by a order by a"},
        {"select a from t where b like", "select a from t where b like ?"},
    };
    // In front of a clause the result has two spaces before the mark, at the end of the text just
    // one. When both clauses are present the mark goes before group by, the earlier one; placed
    // after it, the mark would no longer follow "like".
    for (const Caso& c : casos) EXPECT_EQ(TfrmCMIPesquisa::PosicionaComparando(S(c.texto), S("?")), S(c.resultado));
    // Both against the database.
    linha("T_GRUPO", "Nome", 1, "select pac_cod as \"Código\", count(*) as qt from cmiagenda ag join pacientes p "
                               "on p.codi_pacientes = ag.pac_cod where p.nome_pacientes like group by pac_cod order by pac_cod");
    // Patient 2 has two bookings, 2 and 3, which the grouping folds into one row. The query has no
    // :pSitu placeholder, so the attended booking counts as well.
    EXPECT_EQ(roda(S("T_GRUPO"), QString(), S("BRUNO")), QStringList{S("2")});
    EXPECT_EQ(roda(S("T_GRUPO"), QString(), S("")), (QStringList{S("1"), S("2")}));
}

// AplicaFiltro edits the text in place and answers whether the rule is well formed. "#" takes one
// number and "@" a list, which also turns "= :pSitu" into "in (1,2)". A well-formed rule whose
// placeholder is not found is accepted and changes nothing; a malformed one is refused and leaves
// the text untouched.
TEST_F(CMIPesquisaTest, FilterRulesReplaceWholeNumbersOnly)
{
    struct Caso {
        const char* regra;
        const char* texto;
        bool aceita;
        const char* resultado;
    };
    const Caso casos[] = {
        {":pSitu#1", "where sit = :pSitu and x = :pSitu", true, "where sit = 1 and x = 1"},
        {":pSitu@1,2", "where sit = :pSitu and", true, "where sit in (1,2) and"},
        {":pSitu@1, 2", "where sit=:pSitu", true, "where sit=:pSitu"},            // not preceded by "= "
        {":pUnid#3", "where unid = :pUnidade", true, "where unid = :pUnidade"},   // another placeholder
        {":pSitu#1 or 1=1", "where sit = :pSitu", false, "where sit = :pSitu"},
        {":pSitu@1,x", "where sit = :pSitu", false, "where sit = :pSitu"},
        {":pUnid#", "where unid = :pUnid", false, "where unid = :pUnid"},
        {"pSitu#1", "where sit = :pSitu", false, "where sit = :pSitu"},
        {"", "where sit = :pSitu", true, "where sit = :pSitu"},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, because AplicaFiltro writes into the string it is given.
        QString sql = S(c.texto);
        EXPECT_EQ(TfrmCMIPesquisa::AplicaFiltro(sql, S(c.regra)), c.aceita) << c.regra;
        EXPECT_EQ(sql, S(c.resultado)) << c.regra;
    }
    // Through the window: a list of situations.
    pesquisa->Filtro1 = S(":pSitu@1,2");
    pesquisa->Filtro2.clear();
    pesquisa->Filtro3.clear();
    EXPECT_EQ(roda(S("CMIAGENDA"), S("Código do Agendamento"), S("")), (QStringList{S("1"), S("2"), S("3")}));
}

// Each case opens the search, lists the two booked rows and performs one action. The answer is 0
// when nothing was chosen, 1 for a chosen row and 2 for btnNovo.
TEST_F(CMIPesquisaTest, KeysInTheGridChooseOrClose)
{
    pesquisa->Filtro1 = S(":pSitu#1");
    pesquisa->Filtro2.clear();
    pesquisa->Filtro3.clear();
    struct Caso {
        const char* nome;
        std::function<void(TfrmCMIPesquisa&)> acao;
        int retorno;
        bool aberta;         // still open when the action ends
        // An empty codigo skips the check of the row. In the cases that choose one, grid row 0 is
        // booking 2 and row 1 is booking 1, the order in which the search lists them.
        const char* codigo;  // row the dataset stands on
    };
    const Caso casos[] = {
        {"letter", [this](TfrmCMIPesquisa& j) { tecla(j.grdPesquisa, Qt::Key_X, Qt::NoModifier, S("x")); }, 0, false, ""},
        {"enter on the second row",
         [this](TfrmCMIPesquisa& j) {
             j.grdPesquisa->setCurrentIndex(j.grdPesquisa->model()->index(1, 0));
             tecla(j.grdPesquisa, Qt::Key_Return, Qt::NoModifier, S("\r"));
         },
         1, false, "1"},
        {"double click",
         [](TfrmCMIPesquisa& j) {
             j.grdPesquisa->setCurrentIndex(j.grdPesquisa->model()->index(0, 0));
             j.grdPesquisaDblClick();
         },
         1, false, "2"},
        {"shift+s shows the text and keeps the window",
         [this](TfrmCMIPesquisa& j) {
             // A plain x closes the window in the first case. Here the same key comes right after
             // Shift+S, and the window must stay open.
             tecla(j.grdPesquisa, Qt::Key_S, Qt::ShiftModifier, S("S"));
             tecla(j.grdPesquisa, Qt::Key_X, Qt::NoModifier, S("x"));
         },
         0, true, ""},
        {"esc", [](TfrmCMIPesquisa& j) { QTest::keyClick(j.grdPesquisa, Qt::Key_Escape); }, 0, false, ""},
        {"novo", [](TfrmCMIPesquisa& j) { j.btnNovoClick(); }, 2, false, ""},
        {"esc in the value", [](TfrmCMIPesquisa& j) { QTest::keyClick(j.edtValor, Qt::Key_Escape); }, 0, false, ""},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        bool aberta = false;
        TfrmCMIPesquisa::AoExibir = [&](TfrmCMIPesquisa& j) {
            j.btnConsultarClick();   // both booked rows
            ASSERT_EQ(j.cdsPesquisa->RecordCount(), 2);
            c.acao(j);
            // Taken inside the hook, while AbrePesquisa is still running; afterwards it would no
            // longer show what the action itself did.
            aberta = j.isVisible();
        };
        EXPECT_EQ(pesquisa->AbrePesquisa(S("CMIAGENDA")), c.retorno) << c.nome;
        EXPECT_EQ(aberta, c.aberta) << c.nome;
        // The dataset stays open and on the chosen row after the window closes, and callers read
        // the key from it in this way.
        if (*c.codigo) EXPECT_EQ(pesquisa->cdsPesquisa->FieldByName(S("Código"))->AsString(), S(c.codigo)) << c.nome;
        if (c.retorno == 2) EXPECT_EQ(pesquisa->cdsPesquisa->RecordCount(), 2) << c.nome;   // left as it was
    }
    // The shown text is the search's own.
    dialogs->clear();
    TfrmCMIPesquisa::AoExibir = [this](TfrmCMIPesquisa& j) {
        j.btnConsultarClick();
        tecla(j.grdPesquisa, Qt::Key_S, Qt::ShiftModifier, S("S"));
    };
    pesquisa->AbrePesquisa(S("CMIAGENDA"));
    EXPECT_TRUE(dialogs->lastText().startsWith(S("select ag.cod as \"Código\"")));
    // The rule's number is written into the text (ag.sit = 1) while the searched value remains a
    // bound mark, placed ahead of order by.
    EXPECT_TRUE(dialogs->lastText().contains(S("ag.sit = 1 and upper(pa.nome_pacientes) like  cast(? as varchar(255)) order by")));
}

TEST_F(CMIPesquisaTest, TheValueRefusesPercentAndApostropheAndTurnsUpper)
{
    pesquisa->show();
    pesquisa->cmbParametrosChange();
    // Real key strokes, unlike the setText used in roda, so the field's filter sees them one by
    // one: of the eight characters typed, the apostrophe and the percent sign are dropped and the
    // other six become DAVILA.
    QTest::keyClicks(pesquisa->edtValor, S("d'a%vila"));
    EXPECT_EQ(pesquisa->edtValor->text(), S("DAVILA"));
    pesquisa->hide();
}

TEST_F(CMIPesquisaTest, ScratchQueriesAndTheOneInstance)
{
    EXPECT_TRUE(pesquisa->AbreConsulta(S("select nome from funcionarios where cod = ?"), {6}));
    EXPECT_EQ(pesquisa->cdsConsulta->FieldByName(S("nome"))->AsString(), S("DRA. MARIA"));
    // False without a message means no row was found; the failing query below also answers false,
    // but shows one. The result alone does not tell the two apart.
    EXPECT_FALSE(pesquisa->AbreConsulta(S("select nome from funcionarios where cod = 99")));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_FALSE(pesquisa->AbreConsulta(S("select nada from tabela_que_nao_existe")));
    EXPECT_EQ(dialogs->lastText(), S("Erro na Consulta a dados. Contate Suporte."));
    // The shared instance: the window made last, else one made on first use.
    EXPECT_EQ(CMIPesquisa(), pesquisa.get());
    // Destroying the window also sets frmCMIPesquisa to null. That lets the next CMIPesquisa()
    // call make a new window instead of returning a dead pointer.
    pesquisa.reset();
    EXPECT_EQ(frmCMIPesquisa, nullptr);
    TfrmCMIPesquisa* primeira = CMIPesquisa();
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(CMIPesquisa(), primeira);
    // The fixture's pointer was reset above and does not own this instance, so the test deletes it
    // itself.
    delete primeira;
    EXPECT_EQ(frmCMIPesquisa, nullptr);
}
