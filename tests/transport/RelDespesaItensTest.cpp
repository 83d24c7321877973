// Expense item listing: the items of the trips' cost records with their
// origin, type and trip, the groups by origin and by type, the origin and
// type filters that apply only while ticked, the trip list and its search.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"
#include "U_relatorio_despesa_tr.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class RelDespesaItensTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Item 1 occurs in three cost records, items 2 and 3 in one each, which makes five
        // printable lines. Item 3 has a null origin. Item 4 is used by a single line whose cost
        // record 9 does not exist, and reservation 53 has no cost record; both must stay out of
        // what the tests read.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (1, 'ZECA', 'S')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (50, 1, 1, '2030-06-05')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (51, 1, 1, '2030-06-06')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (52, 1, 1, '2030-06-07')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (53, 1, 1, '2030-06-08')",
              "INSERT INTO DESPESAS (COD, DESCRICAO, TIPO, ORIGEM) VALUES (1, 'OLEO MOTOR', 0, 2)",
              "INSERT INTO DESPESAS (COD, DESCRICAO, TIPO, ORIGEM) VALUES (2, 'DIESEL', 2, 0)",
              "INSERT INTO DESPESAS (COD, DESCRICAO, TIPO, ORIGEM) VALUES (3, 'ALINHAMENTO', 1, NULL)",
              "INSERT INTO DESPESAS (COD, DESCRICAO, TIPO, ORIGEM) VALUES (4, 'SEM USO', 0, 1)",
              "INSERT INTO CUSTO (COD, RESERVA) VALUES (1, 50)",
              "INSERT INTO CUSTO (COD, RESERVA) VALUES (2, 51)",
              "INSERT INTO CUSTO (COD, RESERVA) VALUES (3, 52)",
              // Item 1 in three cost records; an item line of a missing cost record.
              "INSERT INTO CUSTO2 (COD, CODCUSTO, DESPESA) VALUES (1, 1, 1)",
              "INSERT INTO CUSTO2 (COD, CODCUSTO, DESPESA) VALUES (2, 2, 1)",
              "INSERT INTO CUSTO2 (COD, CODCUSTO, DESPESA) VALUES (3, 3, 1)",
              "INSERT INTO CUSTO2 (COD, CODCUSTO, DESPESA) VALUES (4, 1, 2)",
              "INSERT INTO CUSTO2 (COD, CODCUSTO, DESPESA) VALUES (5, 2, 3)",
              "INSERT INTO CUSTO2 (COD, CODCUSTO, DESPESA) VALUES (6, 9, 4)"})
            db.execute(QLatin1String(sql));
    }
    void TearDown() override
    {
        // AoExibir is static and outlives the test, while the function stored in it refers to a
        // local list of that test. Left in place, it would write to a destroyed list the next time
        // a search form is shown.
        TfrmPesq_Generica::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    struct Opcoes {
        int quebra = 0;   // 0 none, 1 origin, 2 type
        bool ckOrigem = false;
        // An index of -1 means no entry selected in a QComboBox, for tipo as well.
        int origem = -1;
        bool ckTipo = false;
        int tipo = -1;
        QString reservas;
        QString despesas;
    };
    std::shared_ptr<const TReportDocument> imprime(const Opcoes& o)
    {
        Tfrm_relatorio_despesa_tr f;
        f.ck_quebra->setChecked(o.quebra != 0);
        // The type is chosen explicitly, while grouping by origin relies on that being the form's
        // initial choice.
        if (o.quebra == 2) f.rd_tipo->setChecked(true);
        // The box is ticked while the index is set and gets its wanted state only afterwards. That
        // makes it possible to have an origin chosen with its filter off, which the filter test
        // needs; the type below follows the same steps.
        f.ck_origem->setChecked(true);
        f.cbx_origem->setCurrentIndex(o.origem);
        f.ck_origem->setChecked(o.ckOrigem);
        f.ck_tipo->setChecked(true);
        f.cbx_tipo->setCurrentIndex(o.tipo);
        f.ck_tipo->setChecked(o.ckTipo);
        // For the two typed lists the tick follows from the text, so an empty string means no
        // filter.
        f.ck_Reserva->setChecked(!o.reservas.isEmpty());
        f.edt_Reserva->setText(o.reservas);
        f.ck_despesa->setChecked(!o.despesas.isEmpty());
        f.edt_despesa->setText(o.despesas);
        RecordingReportOutput saida;
        dialogs->clear();
        f.bt_okClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    // Returns the matching lines in the order of the report, each at most once even if several
    // prefixes fit.
    static QStringList linhas(const QString& texto, const QStringList& inicios)
    {
        QStringList r;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            for (const QString& i : inicios)
                if (l.startsWith(i)) {
                    r << l.simplified();
                    break;
                }
        return r;
    }
    // The prefixes of the item rows, by item code. Code 4 is included so that its row would be
    // noticed if it were printed.
    const QStringList itens{S("1 |"), S("2 |"), S("3 |"), S("4 |")};
};

} // namespace

TEST_F(RelDespesaItensTest, EachCostLineOfAnItemPrintsWithItsTripOriginAndType)
{
    const auto doc = imprime({});
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    // The line break pins the end of the title, so a longer title with the same beginning does not
    // pass.
    EXPECT_TRUE(texto.contains(S("Cadastro de Despesa\n")));
    EXPECT_TRUE(texto.contains(S("Código | Descrição | Origem | Tipo | Reserva")));
    // The total counts cost lines and not different items: 3 + 1 + 1 = 5 for three items. The line
    // of item 4 is missing because its cost record is.
    EXPECT_EQ(linhas(texto, itens + QStringList{S("Total")}),
              (QStringList{S("1 | OLEO MOTOR | TROCA DE ÓLEO | PEÇA | 50"), S("1 | OLEO MOTOR | TROCA DE ÓLEO | PEÇA | 51"),
                           S("1 | OLEO MOTOR | TROCA DE ÓLEO | PEÇA | 52"), S("2 | DIESEL | ABASTECIMENTO | OUTROS | 50"),
                           S("3 | ALINHAMENTO | Não Informado | SERVIÇO | 51"), S("Total de Despesas: | 5")}));
}

TEST_F(RelDespesaItensTest, GroupsByOriginOrTypeCountEachGroup)
{
    const auto origem = imprime({.quebra = 1});
    ASSERT_NE(origem, nullptr);
    // The group without an origin comes first, then the codes 0 and 2. The groups add up to the
    // five lines of the plain listing, 1 + 1 + 3, and no further line beginning with "Total"
    // follows the last group.
    EXPECT_EQ(linhas(origem->text(), {S("Origem:"), S("Total")}),
              (QStringList{S("Origem: | Não Informado"), S("Total de Despesas: | 1"), S("Origem: | ABASTECIMENTO"),
                           S("Total de Despesas: | 1"), S("Origem: | TROCA DE ÓLEO"), S("Total de Despesas: | 3")}));
    // The value that forms the group is left out of the rows: here the origin, in the grouping by
    // type the type.
    EXPECT_TRUE(origem->text().contains(S("2 | DIESEL | OUTROS | 50")));
    const auto tipo = imprime({.quebra = 2});
    ASSERT_NE(tipo, nullptr);
    // The types come in the order of their codes 0, 1 and 2, not alphabetically, so OUTROS is
    // last.
    EXPECT_EQ(linhas(tipo->text(), {S("Tipo:"), S("Total")}),
              (QStringList{S("Tipo: | PEÇA"), S("Total de Despesas: | 3"), S("Tipo: | SERVIÇO"), S("Total de Despesas: | 1"),
                           S("Tipo: | OUTROS"), S("Total de Despesas: | 1")}));
    EXPECT_TRUE(tipo->text().contains(S("3 | ALINHAMENTO | Não Informado | 51")));
}

TEST_F(RelDespesaItensTest, OriginTypeAndListsFilterOnlyWhileTicked)
{
    struct Caso {
        Opcoes opcoes;
        int linhas;
    };
    // An origin or type chosen with its box unticked leaves all 5 lines. Ticked, origin 2 keeps
    // the three lines of item 1, type 1 the one of item 3, and origin 0 with type 2 the one of
    // item 2. The trip list "50" gives 4 although that trip has just two cost lines: 4 is every
    // line of the items found in it, three of item 1 and one of item 2.
    for (const Caso& c : {Caso{{.origem = 2}, 5}, Caso{{.ckOrigem = true, .origem = 2}, 3}, Caso{{.tipo = 2}, 5},
                          Caso{{.ckTipo = true, .tipo = 1}, 1}, Caso{{.ckOrigem = true, .origem = 0, .ckTipo = true, .tipo = 2}, 1},
                          Caso{{.reservas = S("50")}, 4}, Caso{{.despesas = S("2-3")}, 2}}) {
        const auto doc = imprime(c.opcoes);
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        EXPECT_EQ(linhas(doc->text(), itens).size(), c.linhas) << doc->text().toStdString();
    }
    for (const char* lista : {"50,k", "50;51"}) {
        SCOPED_TRACE(lista);
        // The bad list must be refused in the plain and in the grouped layout.
        for (int quebra : {0, 1}) {
            EXPECT_EQ(imprime({.quebra = quebra, .reservas = S(lista)}), nullptr);
            EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista"))) << dialogs->lastText().toStdString();
        }
    }
    // Item 4 exists, but with no line on an existing cost record there is nothing to print.
    EXPECT_EQ(imprime({.despesas = S("4")}), nullptr);
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}

TEST_F(RelDespesaItensTest, TheTripSearchListsOnlyTripsWithACostRecord)
{
    Tfrm_relatorio_despesa_tr f;
    // QAbstractButton::click() does nothing on a disabled button, so the box of the trip list is
    // ticked first, as a user would do.
    f.ck_Reserva->setChecked(true);
    QStringList codigos;
    // Called with the search form once it is shown; it loads all rows and collects the first
    // column. The list is captured by reference, which holds because the click runs the whole
    // search before it returns, and TearDown removes the function afterwards.
    TfrmPesq_Generica::AoExibir = [&codigos](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        const QAbstractItemModel* m = p.grdPesquisa->model();
        for (int r = 0; r < m->rowCount(); ++r) codigos << m->index(r, 0).data().toString();
    };
    f.spbtnPesqReserva->click();
    // Reservation 53 is missing from the result because no cost record points to it.
    EXPECT_EQ(codigos, (QStringList{S("50"), S("51"), S("52")}));
}
