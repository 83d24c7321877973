// Stock position at a day: balances taken back from today's stock by the
// movements after the day, the lot lines under each medicine, the breaks,
// the reorder point, the zero switch and the two layouts.
#include "RelEstoqueFixture.h"

#include "U_rel_medicamento_estoque.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

namespace {

QString dia(int dias) { return QDate::currentDate().addDays(dias).toString(Qt::ISODate); }
QString diaBr(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

class RelatorioPosicaoEstoqueTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        db.execute(S("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"));
        medic(1, "DIPIRONA", 1, 2.0);
        medic(2, "AMOXICILINA", 2, 0.5, 2);
        db.execute(S("update medic set qtmin = 50 where cod = 2"));
        saldo(1, "L1", "2030-01-31", 1, 10);
        saldo(1, "L1", "2030-01-31", 2, 5);
        saldo(1, "L2", "2031-01-31", 2, 0);
        saldo(1, "L3", "2029-06-30", 1, 7);
        saldo(2, "Z", "2030-05-05", 1, 20);
        // After the chosen day (five days back): an exit of 4 of L1 from
        // warehouse 1, the last 6 of L2 leaving warehouse 2, and the entry
        // of all of L3. An exit dated after today is never taken back.
        saida(1, dia(-2).toUtf8().constData(), "Medicamento", 1, 1);
        linha(1, 1, 4, "L1", "2030-01-31");
        saida(2, dia(-1).toUtf8().constData(), "Medicamento", 1, 2);
        linha(2, 1, 6, "L2", "2031-01-31");
        saida(3, dia(3).toUtf8().constData(), "Medicamento", 1, 1);
        linha(3, 1, 3, "L1", "2030-01-31");
        db.execute(S("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat) values (1, ?, 1, 'Medicamento')"),
                   {dia(0)});
        db.execute(S("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (1, 1, '2029-06-30', 'L3', 7, 3)"));
    }
    void saldo(int cod, const char* lote, const char* valid, int almo, int qt)
    {
        db.execute(S("insert into estmed (cod, lote, valid, almo, qt) values (?, ?, ?, ?, ?)"), {cod, S(lote), S(valid), almo, qt});
    }
    static QStringList corpo(const TReportDocument& doc)
    {
        QStringList r;
        for (const QString& s : linhas(doc))
            for (const char* i : {"1 |", "2 |", "L1", "L2", "L3", "Z |", "Total em Estoque", "Almoxarifado:", "Classe:", "TOTAL"})
                if (s.startsWith(S(i))) {
                    r << s;
                    break;
                }
        return r;
    }
};

} // namespace

TEST_F(RelatorioPosicaoEstoqueTest, LotLinesAtTheDaySumToTheMedicineLine)
{
    const QString amox = S("2 | AMOXICILINA | FRASCO | 0,5000 | 20 | 10,00");
    const QString z = S("Z | 05/05/2030 | 20 | 10,00");
    const QString tz = S("Total em Estoque: | 20 | 10,00");
    struct Caso {
        int quebra;
        bool semZero;
        int dias;   // the chosen day, from today
        QStringList corpo;
    };
    const Caso casos[] = {
        // Lots of all warehouses merge; an exit after the day comes back,
        // the one dated after today does not.
        {0, false, -5,
         {amox, z, tz, S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 25 | 50,00"), S("L2 | 31/01/2031 | 6 | 12,00"),
          S("L1 | 31/01/2030 | 19 | 38,00"), S("L3 | 30/06/2029 | 0 | 0,00"), S("Total em Estoque: | 25 | 50,00"),
          S("TOTAL: 60,00")}},
        // The lot empty today that had stock then stays; the one with
        // stock today but none at the day goes.
        {0, true, -5,
         {amox, z, tz, S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 25 | 50,00"), S("L2 | 31/01/2031 | 6 | 12,00"),
          S("L1 | 31/01/2030 | 19 | 38,00"), S("Total em Estoque: | 25 | 50,00"), S("TOTAL: 60,00")}},
        // Today: the balances as they stand.
        {0, false, 0,
         {amox, z, tz, S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 22 | 44,00"), S("L2 | 31/01/2031 | 0 | 0,00"),
          S("L1 | 31/01/2030 | 15 | 30,00"), S("L3 | 30/06/2029 | 7 | 14,00"), S("Total em Estoque: | 22 | 44,00"),
          S("TOTAL: 54,00")}},
        // By warehouse: the lots split, one medicine line per warehouse.
        {1, false, -5,
         {S("Almoxarifado: CENTRAL"), amox, z, tz, S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 14 | 28,00"),
          S("L1 | 31/01/2030 | 14 | 28,00"), S("L3 | 30/06/2029 | 0 | 0,00"), S("Total em Estoque: | 14 | 28,00"),
          S("TOTAL: 38,00"), S("Almoxarifado: FARMACIA NORTE"), S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 11 | 22,00"),
          S("L2 | 31/01/2031 | 6 | 12,00"), S("L1 | 31/01/2030 | 5 | 10,00"), S("Total em Estoque: | 11 | 22,00"),
          S("TOTAL: 22,00")}},
        // By class: the lots of every warehouse merge again.
        {2, false, -5,
         {S("Classe: ANALGESICOS"), S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 25 | 50,00"), S("L2 | 31/01/2031 | 6 | 12,00"),
          S("L1 | 31/01/2030 | 19 | 38,00"), S("L3 | 30/06/2029 | 0 | 0,00"), S("Total em Estoque: | 25 | 50,00"),
          S("TOTAL: 50,00"), S("Classe: ANTIBIOTICOS"), amox, z, tz, S("TOTAL: 10,00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra * 100 + c.semZero * 10 - c.dias);
        Tfrm_relatorio_estoque_medicamento f;
        f.FormShow(&f);
        f.edtData->setText(diaBr(c.dias));
        f.rgQuebra->button(c.quebra)->click();
        f.chkZero->setChecked(c.semZero);
        f.chkAnalitico->click();
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.corpo) << doc->text().toStdString();
        EXPECT_TRUE(linhas(*doc).contains(S("Posição do Dia: ") + diaBr(c.dias)));
    }
}

TEST_F(RelatorioPosicaoEstoqueTest, ReorderPointFiltersAndPrices)
{
    struct Caso {
        const char* nome;
        std::function<void(Tfrm_relatorio_estoque_medicamento&)> ajusta;
        QStringList corpo;
    };
    const auto marca = [](Tfrm_relatorio_estoque_medicamento::TFiltroLista Tfrm_relatorio_estoque_medicamento::*filtro,
                          const char* texto) {
        return [filtro, texto](Tfrm_relatorio_estoque_medicamento& f) {
            (f.*filtro).ck->setChecked(true);
            (f.*filtro).edt->setText(S(texto));
        };
    };
    const Caso casos[] = {
        // Only the medicine below its minimum, without values, at today.
        {"reposicao", [](auto& f) { f.chkReposicao->click(); }, {S("2 | AMOXICILINA | FRASCO | 50 | 20")}},
        {"sem valores", [](auto& f) { f.chkFinanceiro->setChecked(true); },
         {S("2 | AMOXICILINA | FRASCO | 50 | 20"), S("1 | DIPIRONA | COMPRIMIDO | 0 | 25")}},
        // The lists reach the procedure with their ranges expanded.
        {"medicamentos", marca(&Tfrm_relatorio_estoque_medicamento::medicamento, "1-1,5"),
         {S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 25 | 50,00"), S("TOTAL: 50,00")}},
        {"classe", marca(&Tfrm_relatorio_estoque_medicamento::classe, "2-3"),
         {S("2 | AMOXICILINA | FRASCO | 0,5000 | 20 | 10,00"), S("TOTAL: 10,00")}},
        {"almoxarifado", marca(&Tfrm_relatorio_estoque_medicamento::almox, "2"),
         {S("2 | AMOXICILINA | FRASCO | 0,5000 | 0 | 0,00"), S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 11 | 22,00"),
          S("TOTAL: 22,00")}},
        // The last entry with a value, over every warehouse.
        {"ultima entrada", [](auto& f) { f.rgPreco->button(1)->click(); },
         {S("2 | AMOXICILINA | FRASCO | 0,0000 | 20 | 0,00"), S("1 | DIPIRONA | COMPRIMIDO | 3,0000 | 25 | 75,00"),
          S("TOTAL: 75,00")}},
        {"inativo", [this](auto&) { db.execute(S("update medic set ativo = 0 where cod = 2")); },
         {S("1 | DIPIRONA | COMPRIMIDO | 2,0000 | 25 | 50,00"), S("TOTAL: 50,00")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_estoque_medicamento f;
        f.FormShow(&f);
        f.edtData->setText(diaBr(-5));
        c.ajusta(f);
        const auto doc = imprime(f);
        ASSERT_NE(doc, nullptr) << mensagens().join(S("; ")).toStdString();
        EXPECT_EQ(corpo(*doc), c.corpo) << doc->text().toStdString();
    }
    db.execute(S("update medic set ativo = 1"));
}

TEST_F(RelatorioPosicaoEstoqueTest, OptionRulesAndRefusals)
{
    Tfrm_relatorio_estoque_medicamento f;
    f.FormShow(&f);
    EXPECT_TRUE(f.chkAtivos->isChecked());
    EXPECT_FALSE(f.chkAvancarPg->isEnabled());
    EXPECT_FALSE(f.lblMsgAlertaUltimaEntrada->isVisibleTo(&f));
    f.rgPreco->button(1)->click();
    EXPECT_TRUE(f.lblMsgAlertaUltimaEntrada->isVisibleTo(&f));
    // A break sets the order to the break's; a break other than the
    // warehouse switches the warehouse filter off.
    f.chkAlmoxarifado->setChecked(true);
    f.edtAlmoxarifado->setText(S("1"));
    f.rgQuebra->button(2)->click();
    EXPECT_EQ(f.rgOrdem->checkedId(), 0);
    EXPECT_FALSE(f.chkAlmoxarifado->isChecked());
    EXPECT_FALSE(f.chkAlmoxarifado->isEnabled());
    EXPECT_TRUE(f.edtAlmoxarifado->text().isEmpty());
    EXPECT_TRUE(f.chkAvancarPg->isEnabled());
    // The reorder point locks today's date, no values, zeros shown.
    f.edtData->setText(diaBr(-5));
    f.chkZero->setChecked(true);
    f.chkReposicao->click();
    EXPECT_EQ(f.edtData->text(), diaBr(0));
    EXPECT_FALSE(f.edtData->isEnabled());
    EXPECT_TRUE(f.chkFinanceiro->isChecked());
    EXPECT_FALSE(f.chkFinanceiro->isEnabled());
    EXPECT_FALSE(f.chkZero->isChecked());
    // Analytic unticks it and unlocks the three.
    f.chkAnalitico->click();
    EXPECT_FALSE(f.chkReposicao->isChecked());
    EXPECT_FALSE(f.chkReposicao->isEnabled());
    EXPECT_TRUE(f.edtData->isEnabled());
    EXPECT_TRUE(f.chkFinanceiro->isEnabled());

    struct Caso {
        const char* nome;
        std::function<void(Tfrm_relatorio_estoque_medicamento&)> ajusta;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem data", [](auto& g) { g.edtData->clear(); }, S("Informe a data final")},
        {"nada", [](auto& g) {
             g.chkMedicamento->setChecked(true);
             g.edtMedicamento->setText(S("99"));
         }, S("Nada para imprimir para os filtros selecionado")},
        {"restrito por classe", [this](auto& g) {
             usuarioRestrito();
             g.FormShow(&g);
             g.rgQuebra->button(2)->click();
         }, S("Nenhum almoxarifado foi selecionado")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_relatorio_estoque_medicamento g;
        g.FormShow(&g);
        c.ajusta(g);
        dialogs->clear();
        EXPECT_EQ(imprime(g), nullptr);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    }
}
