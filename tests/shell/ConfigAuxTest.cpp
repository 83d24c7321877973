/*
 * Checks how the parameters in CONFIG_AUX and the per-user settings in USUARIOSCONF are read, and
 * how the window that edits the parameters behaves. Rows go straight into the tables and are read
 * back through TFuncaoConfig or through the window's three datasets for flags, days and links. The
 * window tests extend the readers' fixture: they seed nine parameters and a menu before the window
 * is created, because its group list comes from that menu. Edits stay pending in the datasets
 * until they are saved, so the tests look at the pending changes, the dialogs shown and the table
 * itself.
 */
#include "TestDb.h"

#include "DataBinding.h"
#include "UConfig_Aux.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Delivers a press and a release straight to the widget, which need not have the focus. sendEvent
// is synchronous and doesn't take ownership, so events on the stack are fine. They carry no text:
// use it for function and navigation keys, and QTest::keyClicks for typing.
void tecla(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Qt holds back deleteLater() until control returns to the event loop, and processEvents() alone
// doesn't run it here. Sending the DeferredDelete events explicitly destroys a closed window at
// once, so that its QPointer can be tested for null.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// Fixture for the readers, logged in as user 1. Tests that depend on dates insert their rows
// between semCarimbo() and comCarimbo().
class ConfigAuxTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }

    // The trigger stamps DTALT; switched off so the rows carry known dates.
    void parametro(int cod, const QString& campo, const QString& grupo, const QString& tipo, const QVariant& flag,
                   const QVariant& dias, const QVariant& valor, const QString& ativo = QStringLiteral("S"),
                   const QString& descricao = QString(), const QDateTime& dtalt = QDateTime(QDate(2024, 1, 1), QTime(8, 0)))
    {
        // An empty QVariant is bound as NULL, which is how a test leaves FLAG, DIAS or VALOR
        // unset. Without a description the row takes its own CAMPO as one.
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, DESCRICAO, GRUPO, TIPO, FLAG, DIAS, VALOR, ATIVO, DTALT) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {cod, campo, descricao.isEmpty() ? campo : descricao, grupo, tipo, flag, dias, valor, ativo, dtalt});
    }
    void semCarimbo() { db.execute(QStringLiteral("ALTER TRIGGER TG_CONFIG_AUX_BIU INACTIVE")); }
    // The trigger has to be active again before the code under test saves anything, or the saved
    // rows would keep their seeded dates.
    void comCarimbo() { db.execute(QStringLiteral("ALTER TRIGGER TG_CONFIG_AUX_BIU ACTIVE")); }
    QVariant valor(const QString& coluna, const QString& campo)
    {
        // A column name can't be a bound parameter, so it is joined into the statement and must be
        // a literal from the test. CAMPO is compared exactly, case included, unlike in the
        // readers.
        return db.selectValue(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM CONFIG_AUX WHERE CAMPO = ?"), {campo});
    }
};

// ---------------------------------------------------------------- readers

TEST_F(ConfigAuxTest, LeConfigAuxDevolveAColunaDoTipoSemDiferencaDeCaixa)
{
    semCarimbo();
    parametro(1, QStringLiteral("Letra_Maiuscula"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("S"), {}, {});
    parametro(2, QStringLiteral("Distr_Consulta"), QStringLiteral("Farmácia"), QStringLiteral("D"), {}, 30, {});
    parametro(3, QStringLiteral("GBAK_Firebird"), QStringLiteral("Geral"), QStringLiteral("L"), {}, {}, QStringLiteral("/opt/fb/"));
    parametro(4, QStringLiteral("Antigo"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("S"), {}, {}, QStringLiteral("N"));
    comCarimbo();
    struct Caso {
        const char* nome;
        const char* tipo;
        QString esperado;
    };
    // The letter picks the column: F reads FLAG, D reads DIAS and L reads VALOR, and the letter
    // itself may be in lower case. A null column, a missing row and an unknown letter such as X
    // give the same empty string, so a caller can't tell them apart.
    const Caso casos[] = {
        {"letra_maiuscula", "F", QStringLiteral("S")},
        {"LETRA_MAIUSCULA", "f", QStringLiteral("S")},
        {"Letra_Maiuscula", "D", QString()},          // null column
        {"distr_consulta", "D", QStringLiteral("30")},
        {"GBAK_FIREBIRD", "L", QStringLiteral("/opt/fb/")},
        {"Antigo", "F", QStringLiteral("S")},         // an inactive row is read all the same
        {"Nao_Existe", "F", QString()},
        {"Letra_Maiuscula", "X", QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoConfig::LeConfigAux(QLatin1String(c.nome), QLatin1String(c.tipo)), c.esperado) << c.nome << " " << c.tipo;
    // Callers compare a flag with "S", so a parameter that doesn't exist counts as switched off.
    EXPECT_FALSE(TFuncaoConfig::LeConfigAux(QStringLiteral("Nao_Existe"), QStringLiteral("F")) == QLatin1String("S"));
}

TEST_F(ConfigAuxTest, NomesQueSoDiferemNaCaixaLeemSempreALinhaDaGrafiaSemeada)
{
    // Stored before the seeded spelling and under a lower key, so that
    // neither storage order nor key order picks the seeded row.
    struct Caso {
        const char* perguntado;
        const char* esperado;
    };
    // A name with a seeded spelling leads to that row however it is asked for, even when another
    // row matches the asked spelling exactly: "letra_maiuscula" gives S from row 3, not N from row
    // 1. For other names the exact spelling decides.
    const Caso casos[] = {
        {"Letra_Maiuscula", "S"}, {"letra_maiuscula", "S"}, {"LETRA_MAIUSCULA", "S"},
        {"Concorrencia", "N"},    {"CONCORRENCIA", "N"},
        {"Outro_Nome", "A"},      {"OUTRO_NOME", "B"},      {"outro_nome", "C"},   // not seeded: the spelling asked for
    };
    parametro(1, QStringLiteral("letra_maiuscula"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("N"), {}, {});
    parametro(2, QStringLiteral("LETRA_MAIUSCULA"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("N"), {}, {});
    parametro(3, QStringLiteral("Letra_Maiuscula"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("S"), {}, {});
    // The flags are the reverse of the previous name's: here the seeded spelling holds N and the
    // stray one S. A reader that simply preferred S would pass the first group and fail this one.
    parametro(4, QStringLiteral("CONCORRENCIA"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("S"), {}, {});
    parametro(5, QStringLiteral("Concorrencia"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("N"), {}, {});
    parametro(7, QStringLiteral("Outro_Nome"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("A"), {}, {});
    // Inserted after row 7 but with the lower code 6, so that insertion order and code order
    // disagree. The last check expects B, the row with the lowest code.
    parametro(6, QStringLiteral("OUTRO_NOME"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("B"), {}, {});
    parametro(8, QStringLiteral("outro_nome"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("C"), {}, {});
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoConfig::LeConfigAux(QLatin1String(c.perguntado), QStringLiteral("F")), QLatin1String(c.esperado))
            << c.perguntado;
    // "Outro_Nome" asked in a spelling no row has: the oldest row.
    EXPECT_EQ(TFuncaoConfig::LeConfigAux(QStringLiteral("outro_NOME"), QStringLiteral("F")), QStringLiteral("B"));
}

TEST_F(ConfigAuxTest, LeConfigAuxDiasTrocaOZeroEOVazioPeloPadrao)
{
    semCarimbo();
    parametro(1, QStringLiteral("Vazio"), QStringLiteral("Geral"), QStringLiteral("D"), {}, {}, {});
    parametro(2, QStringLiteral("Zero"), QStringLiteral("Geral"), QStringLiteral("D"), {}, 0, {});
    parametro(3, QStringLiteral("Negativo"), QStringLiteral("Geral"), QStringLiteral("D"), {}, -5, {});
    parametro(4, QStringLiteral("Sete"), QStringLiteral("Geral"), QStringLiteral("D"), {}, 7, {});
    comCarimbo();
    struct Caso {
        const char* nome;
        int padrao;
        int esperado;
    };
    // Null, zero and a missing row give the default, while a negative value is a real one and is
    // kept: -5 stays -5 with a default of 30. A negative default doesn't replace a stored zero, so
    // "Zero" with -1 gives 0.
    const Caso casos[] = {
        {"Vazio", 30, 30}, {"Zero", 30, 30}, {"Zero", 0, 0},  {"Zero", -1, 0},
        {"Negativo", 30, -5}, {"Sete", 30, 7}, {"Falta", 12, 12},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoConfig::LeConfigAuxDias(QLatin1String(c.nome), c.padrao), c.esperado) << c.nome << " " << c.padrao;
}

TEST_F(ConfigAuxTest, LeConfigUsuarioDaNOuMenosUmSemLinha)
{
    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG, QTD) VALUES (1, 'Pesquisa_Zebrado', 'S', 3)"));
    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG, QTD) VALUES (1, 'Sem_Qtd', 'N', NULL)"));
    // Names that differ only in case, the seeded spelling stored last: it wins.
    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG, QTD) VALUES (1, 'mensagem_ups', 'N', 1)"));
    // Differs from the row above in both FLAG and QTD, so either column shows which row was read:
    // "mensagem_ups" must give 2, although the row spelt exactly that way holds 1.
    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG, QTD) VALUES (1, 'Mensagem_UPS', 'S', 2)"));
    struct Caso {
        const char* usuario;
        const char* nome;
        const char* tipo;
        QString esperado;
    };
    const Caso casos[] = {
        {"", "pesquisa_zebrado", "F", QStringLiteral("S")},   // empty user: the logged one
        {"1", "PESQUISA_ZEBRADO", "Q", QStringLiteral("3")},
        {"2", "Pesquisa_Zebrado", "F", QStringLiteral("N")},
        {"2", "Pesquisa_Zebrado", "Q", QStringLiteral("-1")},
        {"1", "Sem_Qtd", "Q", QString()},
        {"1", "Pesquisa_Zebrado", "X", QString()},
        {"abc", "Pesquisa_Zebrado", "F", QString()},
        {"1", "MENSAGEM_UPS", "F", QStringLiteral("S")},
        {"1", "mensagem_ups", "Q", QStringLiteral("2")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoConfig::LeConfigUsuario(QLatin1String(c.usuario), QLatin1String(c.nome), QLatin1String(c.tipo)),
                  c.esperado)
            << c.usuario << " " << c.nome << " " << c.tipo;
}

TEST_F(ConfigAuxTest, LeitoresNuncaFalhamComOBancoFora)
{
    semCarimbo();
    parametro(1, QStringLiteral("Letra_Maiuscula"), QStringLiteral("Geral"), QStringLiteral("F"), QStringLiteral("S"), {}, {});
    comCarimbo();
    // The row was stored before the connection closes, so the empty answer below comes from the
    // lost connection and not from a missing parameter.
    dmConexao->SQLConexao.close();
    EXPECT_EQ(TFuncaoConfig::LeConfigAux(QStringLiteral("Letra_Maiuscula"), QStringLiteral("F")), QString());
    EXPECT_EQ(TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Letra_Maiuscula"), 15), 15);
    // Without the database the answer is empty, not the N or -1 of a missing row. The second call
    // covers the path where the user is taken from the login.
    EXPECT_EQ(TFuncaoConfig::LeConfigUsuario(QStringLiteral("1"), QStringLiteral("Pesquisa_Zebrado"), QStringLiteral("F")), QString());
    EXPECT_EQ(TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Pesquisa_Zebrado"), QStringLiteral("Q")), QString());
}

// ---------------------------------------------------------------- the parameter window

class ConfigAuxJanelaTest : public ConfigAuxTest {
protected:
    void SetUp() override
    {
        ConfigAuxTest::SetUp();
        const QString F = QStringLiteral("F"), D = QStringLiteral("D"), L = QStringLiteral("L");
        const QString S = QStringLiteral("S"), N = QStringLiteral("N");
        const QString geral = QStringLiteral("Geral"), farmacia = QStringLiteral("Farmácia");
        // Distinct days in March 2024 give the newest-first order a single right answer.
        auto dia = [](int d) { return QDateTime(QDate(2024, 3, d), QTime(10, 0)); };
        semCarimbo();
        parametro(1, QStringLiteral("Letra_Maiuscula"), geral, F, N, {}, {}, S, QStringLiteral("Tornar letras maiúsculas"), dia(5));
        parametro(2, QStringLiteral("Bloq_Atend_Feriado"), geral, F, S, {}, {}, S, QStringLiteral("Bloquear atendimentos nos feriados"), dia(9));
        parametro(3, QStringLiteral("Bloq_Alt_Farm_Compet"), farmacia, F, N, {}, {}, S, QStringLiteral("Bloquear alterações na Farmácia"), dia(7));
        // The one inactive flag; it shows up only with the inactive rows or while a text filter is
        // in use.
        parametro(4, QStringLiteral("Selec_UltimoLote"), farmacia, F, N, {}, {}, N, QStringLiteral("Selecionar o último lote"), dia(1));
        parametro(5, QStringLiteral("Cad_Teste"), QStringLiteral("Cadastros"), F, S, {}, {}, S, QStringLiteral("Atualizar cadastros"), dia(2));
        parametro(6, QStringLiteral("Fora_Do_Menu"), QStringLiteral("Outros"), F, S, {}, {}, S, QStringLiteral("Grupo fora do menu"), dia(3));
        parametro(7, QStringLiteral("Distr_Consulta"), farmacia, D, {}, 30, {}, S, QStringLiteral("Dias para Consultar a Distribuição"), dia(4));
        parametro(8, QStringLiteral("Idade_Idoso"), geral, D, {}, 60, {}, S, QStringLiteral("Idade mínima do idoso"), dia(6));
        parametro(9, QStringLiteral("GBAK_Firebird"), geral, L, {}, {}, QStringLiteral("/opt/fb/"), S, QStringLiteral("Caminho do Firebird"), dia(8));
        comCarimbo();
        // The menu lists are parallel: entry i of one belongs to entry i of the others. "Entradas"
        // has the number 02.01, a submenu, and so gives no group; the ampersands are dropped from
        // the group names.
        dmConexao->MenuCaptions = {QStringLiteral("&Arquivos"), QStringLiteral("&Farmácia"), QStringLiteral("Entradas")};
        dmConexao->MenuNumeros = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("02.01")};
        janela = new TfrmConfig_Aux;
        janela->show();
        QApplication::setActiveWindow(janela);
    }

    void TearDown() override
    {
        // Tests that close the window have already destroyed it, and the QPointer is then null.
        if (janela) {
            // Whatever a test left pending is dropped without a question.
            for (TClientDataSet* ds : {janela->cdsFlag, janela->cdsDias, janela->cdsLink})
                if (ds->Active()) ds->CancelUpdates();
            // The window goes before the base TearDown, while the modules and the database it uses
            // still exist.
            delete janela.data();
        }
        ConfigAuxTest::TearDown();
    }

    // Descriptions of the rows the page's grid shows, in order.
    QStringList visiveis(QTableView* grid)
    {
        // Column 1 of the grids holds the description. Reading the grid's model and not the
        // dataset checks the filter and the order as the user sees them.
        QStringList r;
        for (int i = 0; i < grid->model()->rowCount(); ++i) r << grid->model()->index(i, 1).data().toString();
        return r;
    }
    // A fatal check inside a helper leaves only the helper: the failure is recorded, but the
    // calling test goes on with whatever record is current.
    void posiciona(TClientDataSet* ds, const QString& campo) { ASSERT_TRUE(ds->Locate(QStringLiteral("CAMPO"), campo)); }

    // The window destroys itself when closed, so a plain pointer would dangle; this one turns
    // null.
    QPointer<TfrmConfig_Aux> janela;
};

TEST_F(ConfigAuxJanelaTest, AbreComOsGruposDoMenuEAsLinhasAtivasPorData)
{
    QStringList grupos;
    for (int i = 0; i < janela->cbbGrupo->count(); ++i) grupos << janela->cbbGrupo->itemText(i);
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("Todos"), QStringLiteral("Geral"), QStringLiteral("Arquivos"), QStringLiteral("Farmácia")}));
    EXPECT_EQ(janela->height(), 503);
    EXPECT_EQ(janela->pgcParametros->currentWidget(), janela->tsMarcadores);
    // Active rows of the menu's groups and "Cadastros", newest change first.
    EXPECT_EQ(visiveis(janela->grdFlag),
              (QStringList{QStringLiteral("Bloquear atendimentos nos feriados"), QStringLiteral("Bloquear alterações na Farmácia"),
                           QStringLiteral("Tornar letras maiúsculas"), QStringLiteral("Atualizar cadastros")}));
    EXPECT_EQ(janela->edtQuantidade->text(), QStringLiteral("4 parâmetros"));
    EXPECT_EQ(janela->grdFlag->toolTip(), QStringLiteral("F6-Ativa ou Inativa o parâmetro. F8-Marca ou Desmarca."));
    // The date belongs to the current record, the first in the list, which was changed on 9 March.
    EXPECT_EQ(janela->dbedtAlterado->text(), QStringLiteral("09/03/2024 10:00:00"));

    janela->rbGrupoDescricao->click();
    EXPECT_EQ(visiveis(janela->grdFlag),
              (QStringList{QStringLiteral("Atualizar cadastros"), QStringLiteral("Bloquear alterações na Farmácia"),
                           QStringLiteral("Bloquear atendimentos nos feriados"), QStringLiteral("Tornar letras maiúsculas")}));

    // The group filters the three pages together, including those not in front: one flag, one day
    // count and no link remain.
    janela->cbbGrupo->setCurrentText(QStringLiteral("Farmácia"));
    EXPECT_EQ(visiveis(janela->grdFlag), QStringList{QStringLiteral("Bloquear alterações na Farmácia")});
    EXPECT_EQ(visiveis(janela->grdDias), QStringList{QStringLiteral("Dias para Consultar a Distribuição")});
    EXPECT_TRUE(visiveis(janela->grdLink).isEmpty());
    EXPECT_EQ(janela->edtQuantidade->text(), QStringLiteral("1 parâmetros"));

    // The quantity follows the page in front, and the text filter is disabled here.
    janela->pgcParametros->setCurrentWidget(janela->tsLink);
    EXPECT_FALSE(janela->edtFiltro->isEnabled());
    EXPECT_EQ(janela->edtQuantidade->text(), QStringLiteral("0 parâmetros"));
}

TEST_F(ConfigAuxJanelaTest, ItemDoMenuSomenteLeituraMostraOsParametrosSemDeixarAlterar)
{
    // The window from SetUp was opened by user 1 under the old menu, so another is created after
    // the user, the menu and the permission have been changed.
    delete janela.data();
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmConexao->MenuCaptions << QStringLiteral("Parâmetros");
    dmConexao->MenuNomes = {QStringLiteral("Processos1"), QStringLiteral("Processos2"), QStringLiteral("Entradas1"),
                            QStringLiteral("miParametros")};
    // The hint ties the menu item to the window: frmConfig_Aux leads to the fourth entry, its name
    // is miParametros, and the MENUSU row for user 5 and that name carries the permission that
    // makes the window read-only.
    dmConexao->MenuHints = {QString(), QString(), QString(), QStringLiteral("frmConfig_Aux")};
    dmConexao->MenuNumeros << QStringLiteral("01.01");
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'miParametros', 1)"));
    janela = new TfrmConfig_Aux;
    janela->show();
    EXPECT_TRUE(janela->SomenteLeitura);
    EXPECT_EQ(visiveis(janela->grdFlag).size(), 4);
    EXPECT_FALSE(janela->btnGravar->isEnabled());
    EXPECT_FALSE(janela->btnAlterar->isEnabled());
    posiciona(janela->cdsFlag, QStringLiteral("Letra_Maiuscula"));
    // Tries the ways of changing a row one after another: F8, a double click, F6 and unlocking the
    // days. The buttons being disabled doesn't cover these, as they reach the window by other
    // handlers.
    tecla(janela->grdFlag, Qt::Key_F8);
    janela->grdFlagDblClick();
    tecla(janela->grdFlag, Qt::Key_F6);
    janela->pgcParametros->setCurrentWidget(janela->tsDias);
    janela->grdDiasDblClick();
    EXPECT_TRUE(janela->dbedtDias->isReadOnly());
    for (TClientDataSet* ds : {janela->cdsFlag, janela->cdsDias, janela->cdsLink}) EXPECT_EQ(ds->ChangeCount(), 0);
    // With nothing pending the window closes without a question.
    janela->close();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("FLAG"), QStringLiteral("Letra_Maiuscula")).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("ATIVO"), QStringLiteral("Letra_Maiuscula")).toString(), QStringLiteral("S"));
}

TEST_F(ConfigAuxJanelaTest, F6InativaOParametroQueSaiDaListaEVoltaComInativas)
{
    janela->pgcParametros->setCurrentWidget(janela->tsDias);
    posiciona(janela->cdsDias, QStringLiteral("Idade_Idoso"));
    tecla(janela->grdDias, Qt::Key_F6);
    // The row leaves the list as soon as it is inactive, while the change is still pending and the
    // table untouched.
    EXPECT_EQ(visiveis(janela->grdDias), QStringList{QStringLiteral("Dias para Consultar a Distribuição")});
    EXPECT_EQ(janela->edtQuantidade->text(), QStringLiteral("1 parâmetros"));
    EXPECT_EQ(janela->cdsDias->ChangeCount(), 1);

    // The box swaps the lists and doesn't add to them: the active rows disappear and only the
    // inactive ones remain, the one just switched off among them.
    janela->chkInativas->click();
    EXPECT_EQ(visiveis(janela->grdDias), QStringList{QStringLiteral("Idade mínima do idoso")});
    EXPECT_EQ(visiveis(janela->grdFlag), QStringList{QStringLiteral("Selecionar o último lote")});

    janela->btnGravar->click();
    // The 2 is the page, not a number of rows: one row was changed, on the second page, and pages
    // without changes report nothing.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Parâmetros 2 gravados")}) << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("ATIVO"), QStringLiteral("Idade_Idoso")).toString(), QStringLiteral("N"));
}

TEST_F(ConfigAuxJanelaTest, FiltroDeTextoMostraTudoAteDuasLetrasEDepoisFiltraPelaDescricao)
{
    janela->cbbGrupo->setCurrentText(QStringLiteral("Geral"));
    QTest::keyClicks(janela->edtFiltro, QStringLiteral("bl"));
    EXPECT_EQ(janela->cbbGrupo->currentText(), QStringLiteral("Todos"));
    // Every flag of every group shown by the window, active or not.
    EXPECT_EQ(visiveis(janela->grdFlag).size(), 5);
    QTest::keyClicks(janela->edtFiltro, QStringLiteral("o"));
    EXPECT_EQ(visiveis(janela->grdFlag),
              (QStringList{QStringLiteral("Bloquear atendimentos nos feriados"), QStringLiteral("Bloquear alterações na Farmácia")}));

    // Down moves the grid's record; Enter in the filter switches its flag.
    tecla(janela->edtFiltro, Qt::Key_Down);
    EXPECT_EQ(janela->cdsFlag->FieldByName(QStringLiteral("CAMPO"))->AsString(), QStringLiteral("Bloq_Alt_Farm_Compet"));
    tecla(janela->edtFiltro, Qt::Key_Return);
    EXPECT_EQ(janela->cdsFlag->FieldByName(QStringLiteral("FLAG"))->AsString(), QStringLiteral("S"));
    tecla(janela->edtFiltro, Qt::Key_Up);
    EXPECT_EQ(janela->cdsFlag->FieldByName(QStringLiteral("CAMPO"))->AsString(), QStringLiteral("Bloq_Atend_Feriado"));
}

TEST_F(ConfigAuxJanelaTest, GravarAplicaAsTresPaginasPelaChave)
{
    // F8 and a double click switch flags; the days and the link are typed.
    posiciona(janela->cdsFlag, QStringLiteral("Bloq_Alt_Farm_Compet"));
    tecla(janela->grdFlag, Qt::Key_F8);
    posiciona(janela->cdsFlag, QStringLiteral("Bloq_Atend_Feriado"));
    janela->grdFlagDblClick();
    janela->pgcParametros->setCurrentWidget(janela->tsDias);
    posiciona(janela->cdsDias, QStringLiteral("Distr_Consulta"));
    EXPECT_TRUE(janela->dbedtDias->isReadOnly());
    janela->grdDiasDblClick();
    EXPECT_FALSE(janela->dbedtDias->isReadOnly());
    EXPECT_TRUE(janela->dbedtDias->font().bold());
    // Selecting first makes the typed text replace the old value: 30 becomes 45 and is not
    // extended by it.
    janela->dbedtDias->selectAll();
    QTest::keyClicks(janela->dbedtDias, QStringLiteral("45"));
    // The days were typed on a page that is no longer in front when saving starts, so the save has
    // to cover the three pages.
    janela->pgcParametros->setCurrentWidget(janela->tsLink);
    janela->btnAlterarClick();
    janela->dbedtValor->selectAll();
    QTest::keyClicks(janela->dbedtValor, QStringLiteral("/usr/fb/"));
    janela->dbedtValorExit();
    // Meanwhile another workstation changes a description: it is kept.
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET DESCRICAO = 'Outro texto' WHERE CAMPO = 'Bloq_Atend_Feriado'"));
    // False before the save and true after it: the new S in Bloq_Alt_Farm_Compet reaches the
    // running program without a restart.
    ASSERT_FALSE(dmConexao->BloqueiaCompetenciaFarmacia);

    tecla(janela->grdLink, Qt::Key_F4);

    // One message for each page, in page order. Page 1 had two changed rows and still reports
    // once.
    EXPECT_EQ(dialogs->texts(), (QStringList{QStringLiteral("Parâmetros 1 gravados"), QStringLiteral("Parâmetros 2 gravados"),
                                             QStringLiteral("Parâmetros 3 gravados")}))
        << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("FLAG"), QStringLiteral("Bloq_Alt_Farm_Compet")).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("FLAG"), QStringLiteral("Bloq_Atend_Feriado")).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("DESCRICAO"), QStringLiteral("Bloq_Atend_Feriado")).toString(), QStringLiteral("Outro texto"));
    EXPECT_EQ(valor(QStringLiteral("DIAS"), QStringLiteral("Distr_Consulta")).toInt(), 45);
    EXPECT_EQ(valor(QStringLiteral("VALOR"), QStringLiteral("GBAK_Firebird")).toString(), QStringLiteral("/usr/fb/"));
    // The trigger stamped the change.
    EXPECT_GT(valor(QStringLiteral("DTALT"), QStringLiteral("Distr_Consulta")).toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    EXPECT_EQ(janela->cdsDias->ChangeCount() + janela->cdsFlag->ChangeCount() + janela->cdsLink->ChangeCount(), 0);
    EXPECT_TRUE(dmConexao->BloqueiaCompetenciaFarmacia);
    // Saving locks the edits again and takes away the bold type that marked them as open.
    EXPECT_TRUE(janela->dbedtDias->isReadOnly());
    EXPECT_TRUE(janela->dbedtValor->isReadOnly());
    EXPECT_FALSE(janela->dbedtDias->font().bold());
}

TEST_F(ConfigAuxJanelaTest, FecharComAlteracaoPendentePerguntaSeSalva)
{
    struct Caso {
        int resposta;
        const char* digitado;
        int diasGravados;
    };
    // The order matters: Yes stores 45, then No throws away the 99, and the 45 from the first
    // round must still be there.
    for (const Caso c : {Caso{mbYes, "45", 45}, Caso{mbNo, "99", 45}}) {
        // The first round ends with the window destroyed, so the second needs a new one.
        if (!janela) {
            janela = new TfrmConfig_Aux;
            janela->show();
            QApplication::setActiveWindow(janela);
        }
        janela->pgcParametros->setCurrentWidget(janela->tsDias);
        posiciona(janela->cdsDias, QStringLiteral("Distr_Consulta"));
        janela->grdDiasDblClick();
        janela->dbedtDias->selectAll();
        QTest::keyClicks(janela->dbedtDias, QLatin1String(c.digitado));
        dialogs->clear();
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        dialogs->answer(c.resposta);
        janela->btnFechar->click();
        processaExclusoes();
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Aviso"));
        EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Deseja Salvar as alterações pendentes ?"));
        EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Information);
        EXPECT_TRUE(janela.isNull());
        EXPECT_EQ(valor(QStringLiteral("DIAS"), QStringLiteral("Distr_Consulta")).toInt(), c.diasGravados);
    }
}

TEST_F(ConfigAuxJanelaTest, AlteracaoRecusadaPeloBancoFicaPendenteEAJanelaNaoFecha)
{
    posiciona(janela->cdsFlag, QStringLiteral("Letra_Maiuscula"));
    tecla(janela->grdFlag, Qt::Key_F8);
    // Another workstation removed the row meanwhile.
    db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = 'Letra_Maiuscula'"));
    janela->btnGravar->click();
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("gravados")));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros")));
    // A refused change is kept as pending, so the user doesn't lose it.
    EXPECT_EQ(janela->cdsFlag->ChangeCount(), 1);

    // Saving on close fails again: the window stays with the change.
    dialogs->clear();
    dialogs->answer(mbYes);
    janela->btnFechar->click();
    processaExclusoes();
    // Fatal because the lines below use the window again.
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->cdsFlag->ChangeCount(), 1);

    // No is the way out: it drops the change that can't be saved and lets the window close.
    dialogs->answer(mbNo);
    janela->btnFechar->click();
    processaExclusoes();
    EXPECT_TRUE(janela.isNull());
}
