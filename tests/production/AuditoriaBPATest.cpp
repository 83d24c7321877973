// Repairs on the remounted BPA: ages outside the procedure's range, corrected
// in place, and CBO and procedure pairs the crossing table does not allow,
// replaced in the three tables that carry them.
#include "TestDb.h"

#include "UAuditProcedimentos.h"
#include "UConsistenciaBPA_Idade.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Decodes the literal as UTF-8, so accented text such as "Inconsistências" compares equal to what
// the windows show.
QString S(const char* t) { return QString::fromUtf8(t); }

// The fixture seeds one set of rows that serves both windows: the age list reads bpanovo against
// the age range of the procedure, and the audit compares CBO and procedure pairs with
// procednovo_cbo. The helpers open a window already set to 11/2026 but run no query. A test must
// press btnConsiste or btnConsultar itself before it reads a list.
class AuditoriaBPATest : public ShellTest {
protected:
    // The base set-up and the modules come first, because the lines after them use dmGeral and db.
    // A failed ASSERT_TRUE leaves the method before a row is inserted.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // Most tests run as user 1. The last test switches to user 2 to be refused the age list.
        dmGeral->CodigoUsuario = S("1");
        // The five bpanovo rows differ on purpose. For 0301010064 the range is 10 to 20: code 1 is
        // too young at 5, code 2 too old at 25, and code 3 fits at 15 but carries a CBO without a
        // crossing. Code 4 is aged 50 under a procedure with valida_idade 'N', so its age does not
        // count, while its CBO does. Code 5 breaks both rules, but in 202610, and shows that the
        // other month stays out. A change to one row shifts the counts in several tests.
        const QStringList sql = {
            "insert into ups (cod, codcnes, razao, nfan) values (3, '3333333', 'UBS TRES', 'UBS TRES')",
            "insert into ups (cod, codcnes, razao, nfan) values (5, '5555555', 'UBS CINCO', 'UBS CINCO')",
            "insert into procednovo (codigo, nome, valida_idade, idade_min, idade_max, exige_cbo) "
            "values ('0301010064', 'CONSULTA', 'S', 10, 20, 'S')",
            "insert into procednovo (codigo, nome, valida_idade, idade_min, idade_max, exige_cbo) "
            "values ('0101010010', 'ATIVIDADE', 'N', 10, 20, 'N')",
            "insert into cbo (codigo, descricao) values ('225125', 'MEDICO CLINICO')",
            "insert into cbo (codigo, descricao) values ('223505', 'ENFERMEIRO')",
            "insert into procednovo_cbo (cod_cbo, proced_cod) values ('225125', '0301010064')",
            "insert into procednovo_cbo (cod_cbo, proced_cod) values ('223505', '0301010064')",
            "insert into procednovo_cbo (cod_cbo, proced_cod) values ('223505', '0101010010')",
            // codes 1..5 in this order
            "insert into bpanovo (codigo, cbomed, proced, idade, qtd, comp, unid) values (1, '225125', '0301010064', 5, 1, 202611, 3)",
            "insert into bpanovo (codigo, cbomed, proced, idade, qtd, comp, unid) values (2, '999999', '0301010064', 25, 2, 202611, 5)",
            "insert into bpanovo (codigo, cbomed, proced, idade, qtd, comp, unid) values (3, '999999', '0301010064', 15, 3, 202611, 3)",
            "insert into bpanovo (codigo, cbomed, proced, idade, qtd, comp, unid) values (4, '515105', '0101010010', 50, 4, 202611, 3)",
            "insert into bpanovo (codigo, cbomed, proced, idade, qtd, comp, unid) values (5, '999999', '0301010064', 5, 5, 202610, 3)",
            "insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
            "values (3, '2026-11-03', 202611, '999999', 41, '0301010064', 15, 3, 0)",
            "insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
            "values (3, '2026-10-03', 202610, '999999', 41, '0301010064', 15, 3, 0)",
            "insert into atendnovo (cod, pac, data, comp, unid) values (10, 1, '2026-11-14', 202611, 3)",
            "insert into atprocednovo (codat, codproced, codcbo, func) values (10, '0101010010', '515105', 40)",
            "insert into atprocednovo (codat, codproced, codcbo, func) values (10, '0301010064', '999999', 40)",
        };
        for (const QString& s : sql) db.execute(s);
    }
    std::unique_ptr<TFrmConsistenciaBPA_Idade> idades()
    {
        auto w = std::make_unique<TFrmConsistenciaBPA_Idade>();
        // The unique_ptr owns the window. With delete-on-close left on, closing it would free it a
        // second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->edtCompetencia->setText(S("11/2026"));
        return w;
    }
    // Column 0 of the age list holds the bpanovo code, so the result can be compared with the
    // codes inserted in SetUp, in list order.
    QStringList codigos(TFrmConsistenciaBPA_Idade& w)
    {
        QStringList l;
        for (int i = 0; i < w.cdsIdades->RecordCount(); ++i) l << w.cdsIdades->RowValue(i, 0).toString();
        return l;
    }
    std::unique_ptr<TfrmAuditProcedimentos> auditor()
    {
        auto w = std::make_unique<TfrmAuditProcedimentos>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->edtCompetencia->setText(S("11/2026"));
        return w;
    }
    // Column 1 of the grid holds a combo box as a cell widget, not an item. A cell without one, or
    // row -1 from a failed search, gives an empty list, because the loop condition tests the
    // pointer first.
    QStringList itens(TfrmAuditProcedimentos& w, int linha)
    {
        QStringList l;
        auto* c = qobject_cast<QComboBox*>(w.grdPares->cellWidget(linha, 1));
        for (int i = 0; c && i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // Finds a row by old CBO (column 0) and procedure (column 2), so the tests do not depend on
    // the order of the pairs. It gives -1 when no row matches.
    int linhaDe(TfrmAuditProcedimentos& w, const char* antigo, const char* proced)
    {
        for (int i = 0; i < w.grdPares->rowCount(); ++i)
            if (w.grdPares->item(i, 0) && w.grdPares->item(i, 0)->text() == S(antigo) && w.grdPares->item(i, 2)->text() == S(proced))
                return i;
        return -1;
    }
};

TEST_F(AuditoriaBPATest, AgeListShowsRowsOutsideTheRangeOfProceduresThatCheckAge)
{
    struct Caso { const char* unidade; QStringList codigos; const char* mensagem; };
    // Three filters on the same data: a blank unit covers all units and finds codes 1 and 2, unit
    // 5 keeps code 2, and unit 7 has no bpanovo rows. Codes 3 and 4 must stay out of each list,
    // one for being in range and the other for a procedure that does not check age.
    for (const Caso& c : {Caso{"", {S("1"), S("2")}, "Existem Inconsistências que necessitam ser ajustadas, conforme as idades "
                                                       "relacionadas. Favor ajustá-las e após executar o Remonta BPA."},
                          Caso{"5", {S("2")}, "Existem Inconsistências que necessitam ser ajustadas, conforme as idades "
                                               "relacionadas. Favor ajustá-las e após executar o Remonta BPA."},
                          Caso{"7", {}, "Ok, não existem Consistências para efetuar"}}) {
        SCOPED_TRACE(c.unidade);
        auto w = idades();
        w->edtUnidade->setText(S(c.unidade));
        w->btnConsisteClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(codigos(*w), c.codigos);
        // The grid can be used only while there is something to correct.
        EXPECT_EQ(w->grdIdades->isEnabled(), !c.codigos.isEmpty());
    }
    auto w = idades();
    w->btnConsisteClick();
    ASSERT_EQ(w->cdsIdades->RecordCount(), 2);
    // The two columns hold the distance to the limit that was broken: 10 - 5 = 5 years short for
    // code 1, and 25 - 20 = 5 years over for code 2.
    EXPECT_EQ(w->cdsIdades->RowValue(0, w->cdsIdades->FieldByName(S("FALTA_IDADE_MIN"))->Index()).toInt(), 5);
    EXPECT_EQ(w->cdsIdades->RowValue(1, w->cdsIdades->FieldByName(S("FALTA_IDADE_MAX"))->Index()).toInt(), 5);
    EXPECT_EQ(w->cdsIdades->RowValue(0, w->cdsIdades->FieldByName(S("NOME_UNIDADE"))->Index()).toString(), S("UBS TRES"));

    // This is the look of an emptied month field whose slash remains. It has to count as not
    // filled in.
    w->edtCompetencia->setText(S("  /    "));
    w->btnConsisteClick();
    EXPECT_EQ(dialogs->lastText(), S("Informe a competência."));
}

TEST_F(AuditoriaBPATest, TypedAgeIsWrittenAtOnceAndARefusedOneLeavesTheRowAsItWas)
{
    auto w = idades();
    w->btnConsisteClick();
    QAbstractItemModel* m = w->grdIdades->model();
    // Row 0 is code 1, aged 5, and column 4 is the age. The same index is read again after each
    // refused value, before "Gravar" rebuilds the list.
    const QModelIndex idade = m->index(0, 4);
    EXPECT_TRUE(m->flags(idade) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
    // A refusal has to show in four places: setData returns false, the message appears, the cell
    // still displays 5 and the table still holds 5. The empty text is refused too, so an age
    // cannot be blanked here.
    for (const char* ruim : {"abc", "-1", "1.5", ""}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(m->setData(idade, S(ruim), Qt::EditRole));
        EXPECT_EQ(dialogs->lastText(), S("Idade inválida: informe um número inteiro de 0 ou mais."));
        EXPECT_EQ(m->data(idade, Qt::DisplayRole).toString(), S("5"));
        EXPECT_EQ(db.selectValue(S("select idade from bpanovo where codigo = 1")).toInt(), 5);
    }
    // The table is read straight after setData, before "Gravar", which proves that the edit itself
    // writes. The value 12 lies within 10 to 20, so the later check drops code 1.
    EXPECT_TRUE(m->setData(idade, S("12"), Qt::EditRole));
    EXPECT_EQ(db.selectValue(S("select idade from bpanovo where codigo = 1")).toInt(), 12);
    EXPECT_EQ(m->data(idade, Qt::DisplayRole).toString(), S("12"));

    // "Gravar" runs the check again: the corrected row leaves the list
    w->btnGravarClick();
    EXPECT_EQ(codigos(*w), QStringList{S("2")});
}

TEST_F(AuditoriaBPATest, ChangingTheCompetenceClearsTheUnit)
{
    auto w = idades();
    w->edtUnidade->setText(S("3"));
    w->edtUnidadeExit();
    EXPECT_EQ(w->edtNomeUnidade->text(), S("UBS TRES"));
    w->edtCompetencia->setFocus();
    w->edtCompetencia->setCursorPosition(0);
    // The change is typed as a key press on the focused field, so it passes through the field's
    // own key handling as a clerk's typing would.
    QTest::keyClick(w->edtCompetencia, Qt::Key_1);
    EXPECT_TRUE(w->edtUnidade->text().isEmpty());
    EXPECT_TRUE(w->edtNomeUnidade->text().isEmpty());
}

TEST_F(AuditoriaBPATest, AuditListsPairsTheCrossingTableRefusesAndOffersTheAllowedCbos)
{
    auto w = auditor();
    w->btnConsultarClick();
    // Two rows, though the pair 999999 and 0301010064 occurs in bpanovo, bpadet and atprocednovo:
    // a pair is listed once per month. The pair of code 1 is in the crossing table and does not
    // appear.
    ASSERT_EQ(w->grdPares->rowCount(), 2);
    const int consulta = linhaDe(*w, "999999", "0301010064");
    const int atividade = linhaDe(*w, "515105", "0101010010");
    ASSERT_GE(consulta, 0);
    ASSERT_GE(atividade, 0);
    EXPECT_EQ(w->grdPares->item(consulta, 3)->text(), S("CONSULTA"));
    // a procedure that requires a CBO offers no "Não exige CBO"
    EXPECT_EQ(itens(*w, consulta), (QStringList{S(""), S("223505 - ENFERMEIRO"), S("225125 - MEDICO CLINICO")}));
    // With exige_cbo 'N' the choice without a CBO comes second, after the blank entry. Only 223505
    // is crossed with this procedure, so 225125 is not offered.
    EXPECT_EQ(itens(*w, atividade), (QStringList{S(""), S("Não exige CBO"), S("223505 - ENFERMEIRO")}));

    w->edtCompetencia->setText(S("13/2026"));
    w->btnConsultarClick();
    EXPECT_EQ(dialogs->lastText(), S("Competência inválida"));
}

TEST_F(AuditoriaBPATest, AuditOpensWideEnoughForEveryColumnOfALongList)
{
    // Sixty more CBOs without a crossing, 300000 to 300059, each make a pair of their own: 60 + 2
    // = 62 rows. A list this long needs a vertical scroll bar, which takes width from the columns.
    for (int i = 0; i < 60; ++i)
        db.execute(S("insert into bpanovo (codigo, cbomed, proced, idade, qtd, comp, unid) values (?, ?, '0301010064', 15, 1, 202611, 3)"),
                   {100 + i, QString::number(300000 + i)});
    auto w = auditor();
    w->btnConsultarClick();
    ASSERT_EQ(w->grdPares->rowCount(), 62);
    // Lets pending layout events run, so that the widths measured below are the final ones.
    QCoreApplication::processEvents();
    int colunas = 0;
    for (int c = 0; c < w->grdPares->columnCount(); ++c) colunas += w->grdPares->columnWidth(c);
    EXPECT_GE(w->grdPares->viewport()->width(), colunas);
    EXPECT_EQ(w->grdPares->horizontalScrollBar()->maximum(), 0);
}

TEST_F(AuditoriaBPATest, AuditReplacesTheCboInTheThreeTablesOfTheCompetence)
{
    auto w = auditor();
    w->btnConsultarClick();
    // Index 0 is the blank entry. Index 1 is 223505 for this pair, but "Não exige CBO" for the
    // next one, which is stored as null.
    qobject_cast<QComboBox*>(w->grdPares->cellWidget(linhaDe(*w, "999999", "0301010064"), 1))->setCurrentIndex(1);
    qobject_cast<QComboBox*>(w->grdPares->cellWidget(linhaDe(*w, "515105", "0101010010"), 1))->setCurrentIndex(1);
    w->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Conversão efetuada com sucesso"));
    EXPECT_EQ(w->grdPares->rowCount(), 1);
    // Codes 2 and 3 belong to units 5 and 3, so the replacement reaches the pair in both units.
    EXPECT_EQ(db.selectValue(S("select list(cbomed) from bpanovo where codigo in (2, 3)")).toString(), S("223505,223505"));
    EXPECT_TRUE(db.selectValue(S("select cbomed from bpanovo where codigo = 4")).isNull());   // "Não exige CBO"
    EXPECT_EQ(db.selectValue(S("select cbomed from bpanovo where codigo = 5")).toString(), S("999999"));   // other month
    EXPECT_EQ(db.selectValue(S("select cbo from bpadet where comp = 202611")).toString(), S("223505"));
    EXPECT_EQ(db.selectValue(S("select cbo from bpadet where comp = 202610")).toString(), S("999999"));
    EXPECT_EQ(db.selectValue(S("select count(*) from atprocednovo where codcbo = '223505' and codproced = '0301010064'")).toInt(), 1);
    EXPECT_EQ(db.selectValue(S("select count(*) from atprocednovo where codcbo is null and codproced = '0101010010'")).toInt(), 1);
}

TEST_F(AuditoriaBPATest, AFailureAtTheThirdTableLeavesThePairUnchangedEverywhere)
{
    // The exception has to exist before the trigger that names it. With updates of atprocednovo
    // refused, the counts at the end show whether the changes to the other two tables were undone
    // with it.
    db.execute(S("create exception e_teste_auditor 'falha de teste'"));
    db.execute(S("create trigger tg_teste_auditor for atprocednovo before update as begin exception e_teste_auditor; end"));
    auto w = auditor();
    w->btnConsultarClick();
    qobject_cast<QComboBox*>(w->grdPares->cellWidget(linhaDe(*w, "999999", "0301010064"), 1))->setCurrentIndex(1);
    w->btnGravarClick();
    // Only the start of the message is compared, since the text that follows it is not fixed here.
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro ao converter o CBO 999999 do procedimento 0301010064, nada foi alterado")));
    // The counts are those of SetUp, over both months: codes 2, 3 and 5 in bpanovo, two rows in
    // bpadet and one in atprocednovo.
    EXPECT_EQ(db.selectValue(S("select count(*) from bpanovo where cbomed = '999999'")).toInt(), 3);
    EXPECT_EQ(db.selectValue(S("select count(*) from bpadet where cbo = '999999'")).toInt(), 2);
    EXPECT_EQ(db.selectValue(S("select count(*) from atprocednovo where codcbo = '999999'")).toInt(), 1);
}

TEST_F(AuditoriaBPATest, OnlyTheAdministratorOpensTheAgeListByName)
{
    dmGeral->CodigoUsuario = S("2");
    dmConexao->NomeUsuario = S("JOSE");
    EXPECT_EQ(TFuncaoConfig::CriaForm(S("FrmConsistenciaBPA_Idade"), false, false, 1), nullptr);
    EXPECT_EQ(dialogs->lastText(), S("Usuário [JOSE] não tem Permissão para acessar esta tela"));
}

}  // namespace
