// Areas with their micro-areas, and micro-areas with their agent.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_area.h"
#include "U_microarea.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Drives the area and micro-area windows against a seeded test database, then reads the tables
// back with plain SQL. A test opens one window with abre, fills fields through digita, calls the
// window's handlers directly and compares the dialog text or the output of lista. Answers to
// questions are queued before the click that asks them. The fixture owns both windows, and the
// tests share two micro-areas, both looked after by professional 10.
class TerritorioTest : public ShellTest {
protected:
    // The base SetUp and startModules come first because dmGeral and the inserts depend on them. A
    // failed ASSERT_TRUE leaves SetUp at once, and GoogleTest then skips the test body but still
    // runs TearDown.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // ADD_FAILURE is not fatal, so the test is marked as failed but runs on and its later
        // expectations are still reported.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // Segment 1 is active and segment 2 inactive, which the segment checks rely on. Each
        // statement has its own try, so a DbError drops that row alone and the loop goes on with
        // the next.
        for (const char* sql : {
                 "insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) select 9001, 1, 'URBANO', cod, 'S', 1 "
                 "from tab_tipo where nome = 'SEGMENTO'",
                 "insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) select 9002, 2, 'ANTIGO', cod, 'N', 1 "
                 "from tab_tipo where nome = 'SEGMENTO'",
                 "insert into cbo (codigo, descricao, agente) values ('515105', 'AGENTE COMUNITARIO', 'S')",
                 "insert into cbo (codigo, descricao, agente) values ('225125', 'MEDICO', 'N')",
                 "insert into funcionarios (cod, nome, ativo) values (10, 'ANA AGENTE', 'S')",
                 "insert into funcionarios (cod, nome, ativo) values (11, 'BETO MEDICO', 'S')",
                 "insert into funcionarios (cod, nome, ativo) values (12, 'CARLA SEM ATIVIDADE', 'S')",
                 "insert into funcespe (cod) values (1)",
             })
            try { db.execute(QString::fromUtf8(sql)); } catch (const DbError&) { }
        // Professional 10 gets an occupation flagged 'S' for agents and 11 gets one flagged 'N',
        // while 12 gets no row here. Those are the three cases of the agent test.
        db.execute(QStringLiteral("insert into funcesp (codfunc, codesp, unid, cbo) values (10, 1, 1, '515105')"));
        db.execute(QStringLiteral("insert into funcesp (codfunc, codesp, unid, cbo) values (11, 1, 1, '225125')"));
        db.execute(QStringLiteral("insert into microarea (cod, descricao, agente) values (1, 'MICRO UM', 10)"));
        db.execute(QStringLiteral("insert into microarea (cod, descricao, agente) values (2, 'MICRO DOIS', 10)"));
    }
    // The windows go before the base teardown. Left to the fixture's destructor, they would
    // outlive it, since GoogleTest runs TearDown first.
    void TearDown() override
    {
        area.reset();
        micro.reset();
        ShellTest::TearDown();
    }
    // Works for either window. The fixture keeps ownership, so the returned pointer is valid only
    // until the member is reset or filled again.
    template <class T> T* abre(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f.get();
    }
    // QLineEdit does not emit textEdited when setText changes the text, so the signal is raised by
    // hand to look like typing. Focus does not move either, which is why tests call the Exit
    // handlers themselves.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    // Follows the order a user would cause: fill the field, leave it, press the button. Needs
    // abre(area) first, because area is null until then.
    void adicionaMicro(const QString& codigo)
    {
        area->edt_cod_micro->setText(codigo);
        area->edt_cod_microExit();
        area->bt_adicionarClick();
    }
    // Flattens a result into one string, with ':' between columns and a space between rows, so the
    // rows (1,1) and (1,2) give "1:1 1:2". No rows give an empty string. Queries that can return
    // several rows need an ORDER BY to compare reliably.
    QString lista(const QString& sql) const
    {
        QStringList r;
        // The method is const, so db is const here too; the cast lets select be called on it.
        for (const auto& l : const_cast<DbConnection&>(db).select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    std::unique_ptr<Tfrm_area> area;
    std::unique_ptr<Tfrm_microarea> micro;
};

} // namespace

TEST_F(TerritorioTest, AreaSavesWithItsMicroAreasAndRefusesRepeatedOnes)
{
    abre(area);
    // No area is stored yet, so the window opens on a new record with code 1.
    EXPECT_EQ(area->dbedtCodigo->text(), QStringLiteral("1"));
    digita(area->dbedtNome, QStringLiteral("AREA NORTE"));
    adicionaMicro(QStringLiteral("1"));
    adicionaMicro(QStringLiteral("2"));
    // pending in the list, not yet stored
    adicionaMicro(QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Microárea já inserida!"));
    // Only micro-areas 1 and 2 exist, so an unknown code gets the same message as an empty field.
    adicionaMicro(QStringLiteral("99"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Microárea Vazio!"));

    // no segment, an inactive one, then a valid one
    area->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Segmento Vazio!"));
    // Segment 2 exists but is inactive, and the save treats it as if none had been given.
    digita(area->dbedtSegmento, QStringLiteral("2"));
    area->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Segmento Vazio!"));
    // Two micro-areas are waiting in the list, yet a refused save must not write them.
    EXPECT_EQ(lista(QStringLiteral("select count(*) from area2")), QStringLiteral("0"));
    digita(area->dbedtSegmento, QStringLiteral("1"));
    area->dbedtSegmentoExit();
    EXPECT_EQ(area->edtNomeSegmento->text(), QStringLiteral("URBANO"));
    area->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select cod, descricao, segmento from area")), QStringLiteral("1:AREA NORTE:1"));
    EXPECT_EQ(lista(QStringLiteral("select codarea, codmicro from area2 order by codmicro")), QStringLiteral("1:1 1:2"));
    // After a save the window moves on to a new record, which takes the next code.
    EXPECT_EQ(area->dbedtCodigo->text(), QStringLiteral("2"));

    // back on the stored area: a stored pair is refused, a removal is saved
    area->btnFirstClick();
    EXPECT_EQ(area->cdsMicro->RecordCount(), 2);
    adicionaMicro(QStringLiteral("2"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Microárea já inserida!"));
    // The first row is micro-area 1, so removing it must leave the pair 1:2.
    area->cdsMicro->First();
    dialogs->answer(mbYes);
    area->bt_removerClick();
    area->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select codarea, codmicro from area2")), QStringLiteral("1:2"));
}

// The window took code 1 on opening, and the direct insert then occupies it. The save must pick 2
// and store the pending micro-area under that code, giving 2:1 rather than attaching it to the
// other area.
TEST_F(TerritorioTest, AreaWhoseCodeWasTakenMovesWithItsListToTheNextCode)
{
    abre(area);
    digita(area->dbedtNome, QStringLiteral("AREA SUL"));
    digita(area->dbedtSegmento, QStringLiteral("1"));
    adicionaMicro(QStringLiteral("1"));
    // another workstation saves area 1 meanwhile
    db.execute(QStringLiteral("insert into area (cod, descricao, segmento) values (1, 'OUTRA', 1)"));
    area->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("gravado com o código 2")));
    EXPECT_EQ(lista(QStringLiteral("select cod, descricao from area order by cod")), QStringLiteral("1:OUTRA 2:AREA SUL"));
    EXPECT_EQ(lista(QStringLiteral("select codarea, codmicro from area2")), QStringLiteral("2:1"));
}

// Area 1 is used by a team and must stay. Area 2 is used by none, so it goes together with its
// area2 row, while both micro-areas remain.
TEST_F(TerritorioTest, AreaDeletionKeepsTeamsAreasAndTheMicroAreas)
{
    db.execute(QStringLiteral("insert into area (cod, descricao, segmento) values (1, 'COM EQUIPE', 1)"));
    db.execute(QStringLiteral("insert into area (cod, descricao, segmento) values (2, 'LIVRE', 1)"));
    db.execute(QStringLiteral("insert into area2 (codarea, codmicro) values (2, 1)"));
    db.execute(QStringLiteral("insert into equipe (cod, descricao, area) values (1, 'EQ', 1)"));
    abre(area);
    // The window opens on a new record, which has to be abandoned before moving to the stored
    // areas.
    area->btnCancelarClick();
    area->cdsArea->Cancel();
    area->btnFirstClick();
    area->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Essa Área está vinculada á uma Equipe de Saúde"));
    area->btnNextClick();
    EXPECT_EQ(area->dbedtNome->text(), QStringLiteral("LIVRE"));
    dialogs->answer(mbYes);
    area->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excluído com Sucesso!"));
    EXPECT_EQ(lista(QStringLiteral("select cod from area")), QStringLiteral("1"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from area2")), QStringLiteral("0"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from microarea")), QStringLiteral("2"));
}

// Tries professionals 11, 12 and 10 in turn on a new micro-area, which gets code 3 because SetUp
// stored 1 and 2.
TEST_F(TerritorioTest, MicroAreaAgentMustHoldAnAgentsOccupation)
{
    abre(micro);
    EXPECT_EQ(micro->dbedtCodigo->text(), QStringLiteral("3"));
    digita(micro->dbedtNome, QStringLiteral("MICRO TRES"));

    digita(micro->dbedtCodAgente, QStringLiteral("11"));
    micro->dbedtCodAgenteExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("CBO do Agente de Saúde está incorreto.: 225125"));
    EXPECT_TRUE(micro->edtNomeAgente->text().isEmpty());

    // no activity at all: no name, and the save asks for the agent
    dialogs->clear();
    digita(micro->dbedtCodAgente, QStringLiteral("12"));
    micro->dbedtCodAgenteExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    micro->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo Agente Vazio!"));

    // an agent already looking after another micro-area is told, not refused
    digita(micro->dbedtCodAgente, QStringLiteral("10"));
    micro->dbedtCodAgenteExit();
    EXPECT_EQ(micro->edtNomeAgente->text(), QStringLiteral("ANA AGENTE"));
    // Agent 10 already has MICRO UM and MICRO DOIS. Only the shared start is compared, so it does
    // not matter which one is named.
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Este(a) agente ja esta vinculado(a) a  MICRO")));
    micro->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select cod, descricao, agente from microarea where cod = 3")),
              QStringLiteral("3:MICRO TRES:10"));

    // a second micro-area of the same name is refused
    digita(micro->dbedtNome, QStringLiteral("MICRO TRES"));
    digita(micro->dbedtCodAgente, QStringLiteral("10"));
    micro->dbedtCodAgenteExit();
    // Drops the notice about the agent's other micro-areas, leaving only the dialogs of the save
    // to be searched.
    dialogs->clear();
    micro->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("MicroArea já cadastrada")));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from microarea")), QStringLiteral("3"));
}

// Micro-area 1 is listed by an area and is refused. Micro-area 2 is in no list and goes once the
// question is answered, so only code 1 is left.
TEST_F(TerritorioTest, MicroAreaListedByAnAreaIsNotDeleted)
{
    db.execute(QStringLiteral("insert into area (cod, descricao, segmento) values (1, 'A', 1)"));
    db.execute(QStringLiteral("insert into area2 (codarea, codmicro) values (1, 1)"));
    abre(micro);
    micro->cdsMicroArea->Cancel();
    micro->btnFirstClick();
    micro->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Essa MicroÁrea está vinculada á uma Área"));
    micro->btnNextClick();
    dialogs->answer(mbYes);
    micro->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excuído com Sucesso!"));
    EXPECT_EQ(lista(QStringLiteral("select cod from microarea")), QStringLiteral("1"));
}
