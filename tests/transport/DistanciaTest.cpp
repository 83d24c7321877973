// Routes and their stops: the stop list's order, the save of a route with its
// stops in one go, the checks and the delete guards.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_distancia_tr.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture with one stored route, so a new one is offered code 2, and three places to stop at.
// Place 3 has no municipality, which lets a stop without a city be added as well.
class DistanciaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (7, 'CAPITAL')"));
        db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME, MUNICIPIO) VALUES (1, 'HOSPITAL REGIONAL', 7)"));
        db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME, MUNICIPIO) VALUES (2, 'CLINICA DE OLHOS', 7)"));
        db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (3, 'APAE')"));
        db.execute(QStringLiteral("INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'PREFEITURA', 'CAPITAL', 120)"));
    }
    void TearDown() override
    {
        // The window has to go while the fixture's database is still up, and the member itself
        // would be destroyed only after TearDown.
        form.reset();
        ShellTest::TearDown();
    }
    // Replaces the window held in form, which destroys the former one and ends the use of pointers
    // from earlier calls. The helper parada works on form directly, so this must have been called
    // first.
    Tfrm_distancia_tr* abre()
    {
        form = std::make_unique<Tfrm_distancia_tr>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Adds a stop the way the user does: place code, leaving the field, order, plus button.
    // Setting the text moves no focus, so the exit handler that looks the place up is called by
    // hand.
    void parada(const QString& local, const QString& ordem)
    {
        form->edtLocal->setText(local);
        form->edtLocalExit();
        form->edtOrdem->setText(ordem);
        form->btnMaisClick();
    }
    // Sorted by place code and not by stop order, so the result tells which stops are stored but
    // nothing about their sequence.
    QStringList paradas(int rota)
    {
        QStringList r;
        for (const QVariantList& l : db.select(QStringLiteral("SELECT LOCAL_COD FROM DISTANCIAS2 WHERE DISTANCIAS_COD = ? ORDER BY LOCAL_COD"), {rota}))
            r << l.value(0).toString();
        return r;
    }
    std::unique_ptr<Tfrm_distancia_tr> form;
};

} // namespace

TEST_F(DistanciaTest, ARouteAndItsStopsSaveTogetherUnderTheCodeTheRouteGets)
{
    Tfrm_distancia_tr* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    f->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Local deve ser preenchido"));
    f->edtLocal->setText(QStringLiteral("1"));
    f->edtLocalExit();
    EXPECT_EQ(f->edtNomeLocal->text(), QStringLiteral("HOSPITAL REGIONAL"));
    EXPECT_EQ(f->edtNomeCidade->text(), QStringLiteral("CAPITAL"));
    // Two stops share order 2 and the third has none, so the list read back later has to use both
    // the rule for a missing order and the place name as tie-breaker.
    parada(QStringLiteral("1"), QStringLiteral("2"));
    parada(QStringLiteral("2"), QStringLiteral("2"));
    parada(QStringLiteral("3"), QString());
    EXPECT_TRUE(f->edtLocal->text().isEmpty());
    EXPECT_EQ(f->cdsLocal->RecordCount(), 3);

    // Stops pending with an empty route: the route's checks speak.
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
    };
    // The rows are steps of one story and build on each other. A row with a message presses save
    // and expects that refusal; a row without one types its value into the departure or the
    // arrival, so that the next save gets one check further.
    const Caso casos[] = {
        {"saida", "", "Campo Local de Saída Vazio!"},
        {"saida", "PREFEITURA", ""},
        {"chegada", "", "Campo Local de Chegada Vazio!"},
        {"chegada", "HOSPITAL", ""},
        {"km", "", "Campo Distância em Km Vazio!"},
    };
    for (const Caso& c : casos) {
        // An empty message is recognised by its first character being the terminating zero.
        if (!*c.mensagem) {
            digita(QLatin1String(c.campo) == QLatin1String("saida") ? f->dbedtLocalSaida : f->dbedtLocalChegada, QLatin1String(c.valor));
            continue;
        }
        f->btnGravar->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
    }
    // The refused saves must not have written the three stops, which so far exist only in the
    // window.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTANCIAS2")).toInt(), 0);

    // Another workstation saves route 2 meanwhile: this one and its stops take 3.
    db.execute(QStringLiteral("INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (2, 'POSTO', 'VILA', 5)"));
    digita(f->dbedtDistancia, QStringLiteral("85"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("gravado com o código 3")));
    // The stops must carry the code the route finally got, 3, and not the 2 shown while they were
    // entered.
    EXPECT_EQ(paradas(3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT KM FROM DISTANCIAS WHERE COD = 3")).toInt(), 85);
    EXPECT_EQ(f->cdsDistancia->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->cdsLocal->RecordCount(), 0);

    // Read again: no order first, then by order and place name.
    f->cdsDistancia->Cancel();
    ASSERT_TRUE(f->cdsDistancia->Locate(QStringLiteral("COD"), 3));
    QStringList nomes;
    for (f->cdsLocal->First(); !f->cdsLocal->Eof(); f->cdsLocal->Next()) nomes << f->cdsLocal->FieldByName(QStringLiteral("NOMELOC"))->AsString();
    // APAE has no order and comes first; the other two both have order 2, so CLINICA DE OLHOS
    // precedes HOSPITAL REGIONAL by name.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("APAE"), QStringLiteral("CLINICA DE OLHOS"), QStringLiteral("HOSPITAL REGIONAL")}));

    // One stop removed and saved: two stay.
    f->cdsLocal->First();
    dialogs->answer(mbYes);
    f->btnMenosClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente Excluir o Local ?"));
    f->btnGravar->click();
    // The first stop in the list was APAE, place 3, so places 1 and 2 remain.
    EXPECT_EQ(paradas(3), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(DistanciaTest, DeleteGuardsAndARouteThatGoesTakesItsStops)
{
    // RDB$RELATIONS is Firebird's own list of tables. The table is created only where the schema
    // lacks it, since a second CREATE TABLE would fail.
    if (db.selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VIAGEM2'")).toInt() == 0)
        db.execute(QStringLiteral("CREATE TABLE VIAGEM2 (COD INTEGER NOT NULL PRIMARY KEY, LOCAL INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO DISTANCIAS2 (COD, DISTANCIAS_COD, LOCAL_COD, ORDEM) VALUES (1, 1, 1, 1)"));
    db.execute(QStringLiteral("INSERT INTO DISTANCIAS2 (COD, DISTANCIAS_COD, LOCAL_COD, ORDEM) VALUES (2, 1, 2, 2)"));
    struct Caso {
        const char* vinculo;
        const char* mensagem;
    };
    // The row without a link has to stay last: it deletes route 1, which the rows before it need.
    const Caso casos[] = {
        {"INSERT INTO VIAGEM2 (COD, LOCAL) VALUES (1, 1)", "Não pode ser excluído, possue vínculos!"},
        {"INSERT INTO RESERVA (COD, DISTANCIAS_COD) VALUES (1, 1)", "Não pode ser excluído, possue vínculos!"},
        {"", "Excuído com Sucesso!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vinculo);
        // Emptying both tables each round leaves only the link of the current row, so a refusal
        // can't come from the previous one.
        for (const char* t : {"RESERVA", "VIAGEM2"}) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        if (*c.vinculo) db.execute(QLatin1String(c.vinculo));
        Tfrm_distancia_tr* f = abre();
        f->cdsDistancia->Cancel();
        ASSERT_TRUE(f->cdsDistancia->Locate(QStringLiteral("COD"), 1));
        EXPECT_EQ(f->cdsLocal->RecordCount(), 2);
        dialogs->clear();
        const bool apaga = !*c.vinculo;
        // A linked route is refused before any question is asked, so an answer is queued only for
        // the round that really deletes.
        if (apaga) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DISTANCIAS WHERE COD = 1")).toInt(), apaga ? 0 : 1);
        // A refusal must leave both stops in place, and a successful delete must leave none
        // behind.
        EXPECT_EQ(paradas(1).size(), apaga ? 0 : 2);
    }
}

TEST_F(DistanciaTest, AReadOnlyUserSeesTheLastRouteWithoutSaveCancelOrDelete)
{
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Distncia1', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("Distncia1")};
    // The hint stands at the same position as its menu name in the line above, which ties the
    // window to the MENUSU row of user 5.
    dmConexao->MenuHints = QStringList{QStringLiteral("frm_distancia_tr")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    Tfrm_distancia_tr* f = abre();
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnCancelar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    // Route 1 is the only one stored, so its departure shows that the window opened on a record
    // and not on an empty new one.
    EXPECT_EQ(f->dbedtLocalSaida->text(), QStringLiteral("PREFEITURA"));
}
