// Exam types with their prices at the places, and the groups of types: the
// save rules, the refusals of a price row, and the delete guards.
#include "ExamesFixture.h"

#include "UGrupoExames.h"
#include "UTipo_Exame.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Holds the one helper these tests share. The class sits in an unnamed namespace that closes
// before the tests begin; they still see it because they are in the same source file.
class TipoExameTest : public ExamesTest {
protected:
    // Enters price rows as a user would, one tuple of place, price and quantity per row. Setting a
    // text does not make a field lose the focus, so the place's exit handler is called by hand
    // before the row is added. Nothing is asserted here: a refused row shows only in the recorded
    // dialogs and the row count, which the caller has to check.
    void precos(TfrmTipo_Exame* f, std::initializer_list<std::tuple<const char*, const char*, const char*>> linhas)
    {
        for (const auto& [local, valor, quant] : linhas) {
            f->edtLocal->setText(S(local));
            f->edtLocalExit();
            f->edtValor->setText(S(valor));
            f->edtQuant->setText(S(quant));
            f->btnMaisClick();
        }
    }
};

} // namespace

TEST_F(TipoExameTest, ANewTypeIsSavedWithItsPricesAndWithoutAGroup)
{
    db.execute(S("INSERT INTO GRUPOEXAMES (COD, NOME) VALUES (5, 'SANGUE')"));
    auto* f = abre<TfrmTipo_Exame>();
    // Types 1 and 2 are already in the table, so the window offers 3.
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    digita(f->dbedtNome, S("UREIA"));
    f->dbmemOrientacoes->setPlainText(S("JEJUM DE 8 HORAS"));
    // Prices are typed in the Brazilian form, so "1.030,00" must reach the table as 1030.0 and
    // "12,50" as 12.5. The second row leaves the quantity empty, which must be stored as NULL and
    // not as 0.
    precos(f, {{"1", "12,50", "40"}, {"2", "1.030,00", ""}});
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    f->btnGravar->click();
    EXPECT_EQ(db.select(S("SELECT DESCRICAO, GRUPO, CAST(ORIENTACOES AS VARCHAR(100)) FROM TIPO_EXAME WHERE COD = 3")),
              (QVector<QVariantList>{{S("UREIA"), QVariant(), S("JEJUM DE 8 HORAS")}}));
    // OPCAO 'P' and user 1 are never entered by the test, so the save has to supply them. ORDER BY
    // keeps the comparison with the expected list independent of the storage order.
    EXPECT_EQ(db.select(S("SELECT LOCAL, VALOR, QUANTIDADE, OPCAO, CONVENIO, USUARIO_COD FROM TIPOXLOCAL WHERE TIPO = 3 ORDER BY LOCAL")),
              (QVector<QVariantList>{{1, 12.5, 40, S("P"), QVariant(), 1}, {2, 1030.0, QVariant(), S("P"), QVariant(), 1}}));
    // The window stands on a new type after the save; the group typed and then emptied is no group.
    EXPECT_EQ(f->dbedtCodigo->text(), S("4"));
    digita(f->dbedtNome, S("TGO"));
    digita(f->dbedtGrupo, S("5"));
    f->dbedtGrupoExit();
    EXPECT_EQ(f->edtNomeGrupo->text(), S("SANGUE"));
    // The group was already resolved to SANGUE, and the test does not call the exit handler again
    // after emptying the field. The save itself must therefore read the emptied field as NULL.
    digita(f->dbedtGrupo, QString());
    f->btnGravar->click();
    EXPECT_TRUE(db.selectValue(S("SELECT GRUPO FROM TIPO_EXAME WHERE COD = 4")).isNull());
    digita(f->dbedtNome, S("TGP"));
    digita(f->dbedtGrupo, S("5"));
    f->btnGravar->click();
    // The two fives are unrelated: the type gets code 5 as the third one saved in this window (3,
    // 4, 5), while the group is the row inserted at the start.
    EXPECT_EQ(db.selectValue(S("SELECT GRUPO FROM TIPO_EXAME WHERE COD = 5")).toInt(), 5);
}

TEST_F(TipoExameTest, APriceRowIsRefusedWithTheFieldToMend)
{
    auto* f = abre<TfrmTipo_Exame>();
    digita(f->dbedtNome, S("UREIA"));
    // This accepted row is the baseline: the last case collides with its place 1, and the count of
    // 1 below would rise if a refused row slipped in.
    precos(f, {{"1", "10,00", "5"}});
    struct Caso {
        const char* local;
        const char* valor;
        const char* mensagem;
        // A pointer to member lets the table name a field apart from any window; it is applied to
        // the open one with f->*c.foco.
        QLineEdit* TfrmTipo_Exame::*foco;
    };
    // Each case breaks one rule only. Place 99 is filled in but gets the same message as a blank
    // one, and the repeated place 1 comes with a valid price, so nothing but the duplicate can
    // refuse it.
    const Caso casos[] = {
        {"", "10,00", "Campo Local Vazio!", &TfrmTipo_Exame::edtLocal},
        {"99", "10,00", "Campo Local Vazio!", &TfrmTipo_Exame::edtLocal},
        {"2", "", "Campo Valor Vazio!", &TfrmTipo_Exame::edtValor},
        {"1", "8,00", "Local Ja Cadastrado!", &TfrmTipo_Exame::edtLocal},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The first two cases expect the same text, so a message left from the case before could
        // hide a missing one.
        dialogs->clear();
        precos(f, {{c.local, c.valor, ""}});
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), f->*c.foco);
        EXPECT_EQ(f->cdsTipoxLocal->RecordCount(), 1);
    }
    dialogs->clear();
    digita(f->dbedtNome, QString());
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Campo Descrição Vazio!"));
    // The accepted price row is still held by the window when the save is refused for the empty
    // name. A count of 0 shows that prices are not written ahead of their type.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TIPOXLOCAL")).toInt(), 0);
}

TEST_F(TipoExameTest, ATypeWithBookingsStaysAndAnUnusedOneGoesWithItsPrices)
{
    db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, OPCAO) VALUES (1, 1, 10, 'P')"));
    db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, OPCAO) VALUES (2, 1, 15, 'P')"));
    db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, OPCAO) VALUES (2, 2, 18, 'P')"));
    db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (7, 'ANA')"));
    // The booking has code 0, so a guard that took a zero code to mean "none found" would miss it.
    db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, LOCAL, TIPO, EXC) VALUES (0, 7, 1, 1, 0)"));
    auto* f = abre<TfrmTipo_Exame>();
    struct Caso {
        int tipo;
        const char* mensagem;
        int tipos, precos;   // left afterwards
    };
    // The start is 2 types and 3 prices. The refusal for type 1 leaves both counts alone; deleting
    // type 2 takes its two prices along, which leaves 1 and 1.
    const Caso casos[] = {{1, "Não é possível excluir! Possui Agendamento de Exame !", 2, 3}, {2, "Excluído com Sucesso!", 1, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        dialogs->clear();
        digita(f->dbedtCodigo, QString::number(c.tipo));
        f->dbedtCodigoExit();
        ASSERT_EQ(f->dbedtNome->text(), c.tipo == 1 ? S("HEMOGRAMA") : S("GLICEMIA"));
        // Type 1 was given one price and type 2 two, so the code doubles as the expected number of
        // rows.
        EXPECT_EQ(f->cdsTipoxLocal->RecordCount(), c.tipo);
        // The answer has to be queued before the click, since the question is asked while the
        // click is being handled.
        if (c.tipo == 2) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TIPO_EXAME")).toInt(), c.tipos);
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TIPOXLOCAL")).toInt(), c.precos);
    }
    // A removed price row goes at the next save.
    digita(f->dbedtCodigo, S("1"));
    f->dbedtCodigoExit();
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnMenosClick();
    // Confirming the removal only takes the row out of the window's dataset; the table keeps it
    // until the save below.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TIPOXLOCAL")).toInt(), 1);
    f->btnGravar->click();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TIPOXLOCAL")).toInt(), 0);
}

TEST_F(TipoExameTest, AnUnknownTypedCodeStartsANewTypeUnderTheNextFreeCode)
{
    auto* f = abre<TfrmTipo_Exame>();
    digita(f->dbedtCodigo, S("50"));
    f->dbedtCodigoExit();
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    digita(f->dbedtNome, S("UREIA"));
    f->btnGravar->click();
    // Looked up by description, so a type wrongly stored under the typed 50 would be found and
    // fail the comparison.
    EXPECT_EQ(db.selectValue(S("SELECT COD FROM TIPO_EXAME WHERE DESCRICAO = 'UREIA'")).toInt(), 3);
}

TEST_F(TipoExameTest, GroupsNeedANameAndStayWhileATypeUsesThem)
{
    db.execute(S("INSERT INTO GRUPOEXAMES (COD, NOME) VALUES (1, 'SANGUE')"));
    db.execute(S("INSERT INTO GRUPOEXAMES (COD, NOME) VALUES (2, 'IMAGEM')"));
    // This reference is what protects group 1 from deletion below; no type is given group 2.
    db.execute(S("UPDATE TIPO_EXAME SET GRUPO = 1 WHERE COD = 1"));
    auto* f = abre<TfrmGrupoExames>();
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    // Blanks alone must count as no name.
    digita(f->dbedtNome, S("   "));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Nome do grupo não preenchido"));
    digita(f->dbedtNome, S("URINA"));
    digita(f->dbedtQuant, S("12"));
    f->btnGravar->click();
    EXPECT_EQ(db.select(S("SELECT NOME, QUANT FROM GRUPOEXAMES WHERE COD = 3")), (QVector<QVariantList>{{S("URINA"), 12}}));
    struct Caso {
        int grupo;
        const char* mensagem;   // empty: deleted
    };
    for (const Caso& c : {Caso{1, "Impossível excluir, há exames cadastrados neste grupo"}, Caso{2, ""}}) {
        SCOPED_TRACE(c.grupo);
        dialogs->clear();
        digita(f->dbedtCodigo, QString::number(c.grupo));
        f->dbedtCodigoExit();
        if (!*c.mensagem) dialogs->answer(mbYes);
        f->btnExcluir->click();
        if (*c.mensagem) EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM GRUPOEXAMES WHERE COD = ?"), {c.grupo}).toInt(), *c.mensagem ? 1 : 0);
    }
}
