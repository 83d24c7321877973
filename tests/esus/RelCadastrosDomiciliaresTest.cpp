// Household registration count: one row per family of the household, the
// household's own micro-area, the living-condition headings, location and
// lists, the heading checks before the period checks.
#include "ContagemEsusFixture.h"

#include "UPesq_Generica.h"
#include "UfrmRelAtivColetivas.h"
#include "UContagemEsus.h"
#include "UfrmRelCadastrosDomiciliares.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

using namespace contagem;

// Seeds five households, of which four fall in September 2019 and give five rows: household 1
// twice, for its two families, and 2, 3 and 4 once. Household 5 is dated 1 October and must stay
// out of the counts.
class RelCadastrosDomiciliaresTest : public ContagemTest<TfrmRelCadastrosDomiciliares> {
protected:
    void SetUp() override
    {
        // Must come first: the rows below refer to units, professionals, family 1 and micro-area
        // 5, which this list does not insert.
        ContagemTest::SetUp();
        // Neighbouring literals without a comma form one statement, as in the long inserts, so a
        // lost comma would join two statements into one. Families and households come before the
        // rows that refer to them.
        for (const char* s :
             {"INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (6, 'MICRO SEIS')",
              "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (2, 'FAMILIA B')",
              "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (3, 'FAMILIA C')",
              // two families; urban house with every living condition
              "INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_PROFISSIONAL, COD_MICROAREA) VALUES (1, '2019-09-02', 1, 50, 5)",
              "INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (1, 1, 1)",
              "INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (2, 1, 2)",
              "INSERT INTO DOMICILIO_COND_MORADIA (COD_DOMICILIO_COND_MORADIA, COD_DOMICILIO, COD_LOCAL_MORADIA, "
              "COD_TP_DOMICILIO, COD_TP_ACESSO, COD_DEST_LIXO, COD_TP_TRATAMENTO_AGUA, COD_SITUACAO_MORADIA_TERRA, "
              "COD_MAT_PAREDE_EXT, COD_TP_ESCOAM_SANIT, COD_TP_ABASTEC_AGUA, COD_AREA_PROD_RURAL) "
              "VALUES (1, 1, 83, 85, 89, 93, 97, 75, 109, 122, 117, 101)",
              // no family, no living conditions (its patient lives in micro-area 5 elsewhere)
              "INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_PROFISSIONAL, COD_MICROAREA) VALUES (2, '2019-09-03', 2, 51, 6)",
              // one family, rural apartment
              "INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_PROFISSIONAL, COD_MICROAREA) VALUES (3, '2019-09-30', 1, 50, 6)",
              "INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (3, 3, 3)",
              "INSERT INTO DOMICILIO_COND_MORADIA (COD_DOMICILIO_COND_MORADIA, COD_DOMICILIO, COD_LOCAL_MORADIA, "
              "COD_TP_DOMICILIO, COD_TP_ACESSO, COD_DEST_LIXO, COD_TP_TRATAMENTO_AGUA, COD_SITUACAO_MORADIA_TERRA, "
              "COD_AREA_PROD_RURAL) VALUES (3, 3, 84, 86, 90, 94, 152, 81, 102)",
              // a type of household outside the e-SUS codes
              "INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE) VALUES (4, '2019-09-01', 1)",
              "INSERT INTO DOMICILIO_COND_MORADIA (COD_DOMICILIO_COND_MORADIA, COD_DOMICILIO, COD_LOCAL_MORADIA, "
              "COD_TP_DOMICILIO) VALUES (4, 4, 83, 999)",
              "INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE) VALUES (5, '2019-10-01', 1)"})
            db.execute(S(s));
        // The form is opened again now that the households exist.
        abre();
    }
    // Finds a box by its object name. A name that is not found is reported but null is still
    // returned, since the fatal ASSERT macros cannot be used in a function that returns a value.
    static QCheckBox* caixa(TfrmRelCadastrosDomiciliares& f, const char* nome)
    {
        auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(nome));
        EXPECT_TRUE(c) << nome;
        return c;
    }
    // The heading ticked with only the named boxes left ticked.
    static void apenas(TfrmRelCadastrosDomiciliares& f, QCheckBox* cabecalho, std::initializer_list<const char*> marcados)
    {
        // The heading is clicked first because its boxes are disabled until then, and click() does
        // nothing on a disabled button.
        cabecalho->click();
        // Maps the heading to the widget that holds its boxes. The garbage group is the fallback,
        // so another heading needs its own branch here or it would change the garbage boxes.
        const QString grupo = cabecalho->objectName() == QLatin1String("chkFiltrarTipoDomicilio") ? S("grpTipoDomicilio")
            : cabecalho->objectName() == QLatin1String("chkFiltrarTpAcessoDomic")                ? S("grpTpAcessoDomic")
            : cabecalho->objectName() == QLatin1String("chkFiltrarTratAguaDomic")                ? S("grpTratAguaDomic")
                                                                                                 : S("grpDestLixo");
        for (QCheckBox* b : f.findChild<QWidget*>(grupo)->findChildren<QCheckBox*>()) {
            bool fica = false;
            for (const char* m : marcados) fica = fica || b->objectName() == QLatin1String(m);
            // Clicks just the boxes whose state differs from the wanted one, since a click
            // toggles. With an empty list every ticked box of the group ends up unticked.
            if (b->isChecked() != fica) b->click();
        }
    }
};

// Unit 1 counts 4, from household 1 twice plus 3 and 4, and unit 2 counts 1, from household 2. The
// date of household 1 appears twice for the same reason.
TEST_F(RelCadastrosDomiciliaresTest, AHouseholdWithTwoFamiliesIsListedTwice)
{
    form->rgAgrupar->button(2)->click();   // "Unidade"
    const QString t = imprime();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(S("Relatório de Cadastros Domiciliares")));
    const int a = int(t.indexOf(S("Unidade: 1 - UBS A"))), b = int(t.indexOf(S("Unidade: 2 - UBS B")));
    ASSERT_GE(a, 0);
    // indexOf gives -1 for missing text, so being greater than a, which is at least 0, also proves
    // that unit 2 was printed.
    EXPECT_GT(b, a);
    EXPECT_EQ(quantidades(t), (QList<int>{4, 1}));
    EXPECT_EQ(t.count(S("02/09/2019")), 2);
    EXPECT_TRUE(t.contains(S("Não Possui")));   // the household without living conditions
    EXPECT_TRUE(t.contains(S("Urbana")));
    EXPECT_TRUE(t.contains(S("Apartamento")));
    // Printing also leaves its SQL in comandosql under the report's name; the newest entry that
    // mentions the living-condition table is the one checked.
    const auto log = db.select(S("select form from comandosql where sql containing 'domicilio_cond_moradia' order by dtalt desc"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.front().value(0).toString(), S("Quantidade de Cadastros Domiciliares"));
}

TEST_F(RelCadastrosDomiciliaresTest, FiltersKeepTheirHouseholds)
{
    using F = TfrmRelCadastrosDomiciliares;
    // The number is the count expected from the five rows. Families 1 to 3 give 3: household 1
    // twice and household 3. Urban gives 3: household 1 twice and household 4. The type heading
    // with every box ticked gives 4, because household 2, without living conditions, passes as not
    // informed while code 999 of household 4 matches no box.
    const std::tuple<const char*, Ajuste, int> casos[] = {
        {"all", {}, 5},
        {"family 1: its household once", [](F& f) { lista(f.familia, S("1")); }, 1},
        {"families 1 to 3 leave out households without family", [](F& f) { lista(f.familia, S("1-3")); }, 3},
        {"the household's own micro-area", [](F& f) { lista(f.microarea, S("5")); }, 2},
        {"urban", [](F& f) { f.rgLocalizacao->button(0)->click(); }, 3},
        {"rural", [](F& f) { f.rgLocalizacao->button(1)->click(); }, 1},
        {"type heading with every box leaves out a code outside the table",
         [](F& f) { f.chkFiltrarTipoDomicilio->click(); }, 4},
        {"type: not informed only", [](F& f) { apenas(f, f.chkFiltrarTipoDomicilio, {"chkTpDomicilioNaoInfo"}); }, 1},
        {"type: all but house",
         [](F& f) {
             // The two rows of household 1 drop out as houses and household 4 still matches no
             // box, which leaves the apartment, household 3, and household 2 as not informed.
             apenas(f, f.chkFiltrarTipoDomicilio,
                    {"chkTpDomicilioComodo", "chkTpDomicilioApartamento", "chkTpDomicilioOutro", "chkTpDomicilioNaoInfo"});
         }, 2},
        {"access: beaten earth", [](F& f) { apenas(f, f.chkFiltrarTpAcessoDomic, {"chkTpAcessoDomicChaoBatido"}); }, 1},
        {"water: mineral", [](F& f) { apenas(f, f.chkFiltrarTratAguaDomic, {"chkTratAguaDomicMineral"}); }, 1},
        {"garbage: collected", [](F& f) { apenas(f, f.chkFiltrarDestLixo, {"chkDestLixoColetado"}); }, 2},
        {"garbage: burnt or buried", [](F& f) { apenas(f, f.chkFiltrarDestLixo, {"chkDestLixoQueimEnterrado"}); }, 1},
        {"land: partner only", [](F& f) { f.chkcompCondMoradPosseUsoTerra->Marca(102); }, 1},
        {"housing: own or street",
         [](F& f) {
             // Codes marked in the same list are alternatives: 75 brings household 1 twice and 81
             // brings household 3.
             f.chkcompCondMoradSitMorad->Marca(75);
             f.chkcompCondMoradSitMorad->Marca(81);
         }, 3},
        {"walls: brick with plaster", [](F& f) { f.chkcompCondMoradMatPred->Marca(109); }, 2},
        {"sewage and water supply", [](F& f) {
             // Household 1 is the one with these two codes, and its two families make the 2.
             f.chkcompCondMoradFormaEscSanit->Marca(122);
             f.chkcompCondMoradAbastAgua->Marca(117);
         }, 2},
    };
    for (const auto& [nome, ajuste, esperado] : casos) {
        SCOPED_TRACE(nome);
        // Filters must not carry over between cases: rural follows the micro-area 5 case, and
        // household 3, the rural one, lies in micro-area 6, so a leftover filter would give 0
        // instead of 1.
        abre(ajuste);
        // The comparison is with a list of one element, so without a chosen grouping the report
        // must print exactly one count.
        EXPECT_EQ(quantidades(imprime()), QList<int>{esperado});
    }
}

// Boxes start ticked but disabled, and the heading changes whether they can be used, not their
// ticks.
TEST_F(RelCadastrosDomiciliaresTest, HeadingsEnableTheirBoxesAndTheListsHoldTheirItems)
{
    form->FormShow(form.get());
    QCheckBox* casa = caixa(*form, "chkTpDomicilioCasa");
    EXPECT_TRUE(casa->isChecked());
    EXPECT_FALSE(casa->isEnabled());
    form->chkFiltrarTipoDomicilio->click();
    EXPECT_TRUE(casa->isEnabled());
    // Unticked while enabled, so that the next click on the heading shows whether disabling would
    // restore the tick.
    casa->click();
    form->chkFiltrarTipoDomicilio->click();
    EXPECT_FALSE(casa->isEnabled());
    EXPECT_FALSE(casa->isChecked());   // keeps its tick
    EXPECT_EQ(caixa(*form, "chkDestLixoQueimEnterrado")->toolTip(), S("Queimado/Enterrado"));
    // The list sizes are fixed numbers here; adding or removing an item in the form means changing
    // them.
    EXPECT_EQ(form->chkcompCondMoradSitMorad->count(), 8);
    EXPECT_EQ(form->chkcompCondMoradMatPred->count(), 8);
    EXPECT_EQ(form->chkcompCondMoradFormaEscSanit->count(), 6);
    EXPECT_EQ(form->chkcompCondMoradAbastAgua->count(), 5);
    EXPECT_EQ(form->chkcompCondMoradPosseUsoTerra->count(), 8);
    EXPECT_EQ(form->chkcompCondMoradPosseUsoTerra->itemText(1), S("Parceiro(a) / Meeiro(a)"));
    // Marked as 81 then 75 but returned as "75,81": the result does not follow the order of
    // marking.
    form->chkcompCondMoradSitMorad->Marca(81);
    form->chkcompCondMoradSitMorad->Marca(75);
    EXPECT_EQ(form->chkcompCondMoradSitMorad->CodigosMarcados(), S("75,81"));
}

// The family search lists the families with their responsible member, the
// team search the active teams; the chosen key is appended to the list.
TEST_F(RelCadastrosDomiciliaresTest, FamilyAndTeamSearchesAppendTheChosenKey)
{
    QStringList vistos;
    // The hook stands in for the user when the search window is shown: it loads all rows, notes
    // the title, picks the first row and confirms. It is static and holds a reference to a local
    // variable, so it has to be cleared before the test ends.
    TfrmPesq_Generica::AoExibir = [&vistos](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        vistos << p.windowTitle();
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    form->FormShow(form.get());
    form->familia->botao->click();   // unticked: nothing
    EXPECT_TRUE(vistos.isEmpty());
    // The filter now holds 3. The search returns family 1, which is added after a comma and a
    // blank, giving "3, 1" and keeping the typed code.
    lista(form->familia, S("3"));
    form->familia->botao->click();
    TfrmPesq_Generica::AoExibir = nullptr;
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos.front().contains(S("Família com Resp. Familiar")));
    EXPECT_EQ(form->familia->edit->text(), S("3, 1"));
    // The team search: the active teams with their unit.
    db.execute(S("INSERT INTO EQUIPE (COD, DESCRICAO, UNIDADE, ATIVO) VALUES (7, 'EQUIPE SETE', 1, 'S')"));
    // Inactive, so it must not be among the rows read; the search is left with team 7 alone.
    db.execute(S("INSERT INTO EQUIPE (COD, DESCRICAO, UNIDADE, ATIVO) VALUES (8, 'EQUIPE OITO', 1, 'N')"));
    int linhas = 0;
    TfrmPesq_Generica::AoExibir = [&linhas](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        // Read after CarregaTudo, so that the number covers the whole result and not just a first
        // portion.
        linhas = p.LinhasLidas();
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    form->equipe->check->click();
    form->equipe->botao->click();
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(linhas, 1);
    // The edit was empty, so the key stands alone, without a separator.
    EXPECT_EQ(form->equipe->edit->text(), S("7"));
}

// Most cases break more than one rule at once, and the first dialog shows which check runs
// earlier.
TEST_F(RelCadastrosDomiciliaresTest, ChecksInOrder)
{
    using F = TfrmRelCadastrosDomiciliares;
    // Taken from the server's clock, so the case with tomorrow's date does not depend on the clock
    // of the test machine.
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    // Leaves a heading without any ticked box and also clears the final date. The message about
    // the heading must win over the one about the period.
    const auto nenhum = [](F& f, QCheckBox* cabecalho) {
        apenas(f, cabecalho, {});
        f.dteDataFinal->SetDateValue(QDate());
    };
    const std::pair<Ajuste, const char*> casos[] = {
        {[nenhum](F& f) {
             // Type and garbage are both empty, and type is reported.
             nenhum(f, f.chkFiltrarTipoDomicilio);
             nenhum(f, f.chkFiltrarDestLixo);
         }, "Selecione ao menos um Tipo de Domicílio como filtro"},
        {[nenhum](F& f) {
             // Access comes before water; the next case sets water against garbage, which
             // completes the order type, access, water, garbage.
             nenhum(f, f.chkFiltrarTpAcessoDomic);
             nenhum(f, f.chkFiltrarTratAguaDomic);
         }, "Selecione ao menos um Tipo de Acesso ao Domicílio como filtro"},
        {[nenhum](F& f) {
             nenhum(f, f.chkFiltrarTratAguaDomic);
             nenhum(f, f.chkFiltrarDestLixo);
         }, "Selecione ao menos um Tratamento de Água no Domicílio como filtro"},
        {[nenhum](F& f) { nenhum(f, f.chkFiltrarDestLixo); }, "Selecione ao menos um Destino do Lixo como filtro"},
        {[](F& f) { f.dteDataFinal->SetDateValue(QDate()); }, "Informe o período"},
        {[hoje](F& f) { f.dteDataInicial->SetDateValue(hoje.addDays(1)); },
         "A data inicial e/ou final informada não pode ser posterior a data atual"},
        {[](F& f) { f.dteDataInicial->SetDateValue(QDate(2019, 10, 1)); }, "A data inicial não pode ser posterior a data final"},
        {[](F& f) { lista(f.familia, S("1 e 2")); }, "O filtro \"Família\" aceita apenas códigos"},
        {[](F& f) { f.chkcompCondMoradPosseUsoTerra->Marca(108); }, "Nada para imprimir no período selecionado"},
    };
    for (const auto& [ajuste, mensagem] : casos) {
        SCOPED_TRACE(mensagem);
        abre(ajuste);
        // Drops whatever was shown while opening the form, so the first entry below comes from
        // printing.
        dialogs->clear();
        // A failed check must yield no report text as well as a message.
        EXPECT_TRUE(imprime().isEmpty());
        ASSERT_FALSE(dialogs->shown.isEmpty());
        // Compares the beginning only, so text after the message is accepted.
        EXPECT_TRUE(dialogs->shown.front().text.startsWith(S(mensagem))) << dialogs->shown.front().text.toStdString();
    }
}

// Through runs of two families (households without a professional or a
// micro-area, labels with accents) the text is, for every group and order,
// the one of one sort over every family.
TEST_F(RelCadastrosDomiciliaresTest, ShortSortedRunsPrintTheTextOfOneSort)
{
    // The run length is static and shared by whatever uses TLinhasContagem. The guard puts it back
    // on every exit, including the early return of the ASSERT in the loop.
    const int antes = ContagemEsus::TLinhasContagem::LinhasPorTrecho;
    const auto restaura = qScopeGuard([antes] { ContagemEsus::TLinhasContagem::LinhasPorTrecho = antes; });
    // The issue time is removed from both texts, as two prints may fall in different seconds.
    static const QRegularExpression emitido(QStringLiteral("Emitido em [0-9/]+ [0-9:]+"));
    for (QAbstractButton* grupo : form->rgAgrupar->buttons())
        for (QAbstractButton* ordem : form->rgOrdem->buttons()) {
            SCOPED_TRACE(testing::Message() << grupo->text().toStdString() << " / " << ordem->text().toStdString());
            grupo->click();
            ordem->click();
            // Far above the five rows, so they are sorted in one run; with the limit of 2 set
            // below they no longer fit in one and have to be merged.
            ContagemEsus::TLinhasContagem::LinhasPorTrecho = 1000000;
            const QString umaVez = imprime().replace(emitido, QString());
            ContagemEsus::TLinhasContagem::LinhasPorTrecho = 2;
            const QString emTrechos = imprime().replace(emitido, QString());
            // Makes sure there is a real report with a row lacking data; two empty texts would
            // compare equal and prove nothing.
            ASSERT_TRUE(umaVez.contains(S("Não Possui")));
            EXPECT_TRUE(emTrechos == umaVez) << emTrechos.toStdString() << "\n----\n" << umaVez.toStdString();
        }
}

} // namespace
