// Transport register listings: the six vehicle layouts with brand and fuel
// names, the driver layouts with the licence category, distances in the
// chosen order, material values, and the refused lists of the four windows.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "U_relatorio_cadastros_tr.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Prints the transport listings through their selection windows and compares the text of the
// previewed document. SetUp stores a small fixed set of vehicles, drivers, distances and
// materials; imprime opens a window, lets the case set its options, runs the print method and
// returns the document, or null when nothing was previewed. From its text, linhas keeps the lines
// with given beginnings, in document order, and these are compared with the expected ones. The
// expected strings follow from the SetUp rows, so changing a row there changes the results of
// several cases.
QString S(const char* t) { return QString::fromUtf8(t); }

class RelCadastrosTransporteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The rows are uneven on purpose of the checks: FIAT has code 3 and VW code 1, so name
        // order differs from code order; vehicle 3 has no fuel, driver 2 no category and driver 3
        // category 0. The brand and fuel inserts select their type from TAB_TIPO and would add
        // nothing if that type were not there.
        for (const char* sql :
             {"INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 3, 'FIAT', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'MARCA_VEICULO'",
              "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 1, 'VW', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'MARCA_VEICULO'",
              "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 1, 'DIESEL', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'COMBUSTIVEL'",
              "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 3, 'GASOLINA', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'COMBUSTIVEL'",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ANO, COR, MARCA, COMBUSTIVEL, CHASSI, PATRIMONIO, PASSAGEIRO, "
              "CAPACIDADE, CONSMINIMO, CONSMAXIMO, ATIVO) "
              "VALUES (1, 'T', 'VAN0001', 'VAN', 2020, 'BRANCA', 3, 1, 'CH1', 'P1', 12, 70, 8.5, 10, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ANO, COR, MARCA, COMBUSTIVEL, ATIVO) "
              "VALUES (2, 'T', 'CAR0002', 'CARRO', 2018, 'PRATA', 1, 3, 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ANO, COR, MARCA, ATIVO) VALUES (3, 'T', 'MOT0003', 'MOTO', 2015, 'AZUL', 3, 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, CPF, NASCIMENTO, CATEGORIA, REGISTRO, OBSERVA, ATIVO) "
              "VALUES (1, 'ANA', '111', '12345678901', '1980-02-03', 5, 'R1', 'NOTURNO', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, ATIVO) VALUES (2, 'BETO', '222', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, IDETI, CATEGORIA, ATIVO) VALUES (3, 'CAIO', '333', 0, 'S')",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (1, 'PONTO A', 'ZETA', 120)",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (2, 'BETA', 'ALFA', 80)",
              "INSERT INTO DISTANCIAS (COD, SAIDA, CHEGADA, KM) VALUES (3, 'ACESSO', 'CAPITAL', 15)",
              "INSERT INTO MATERIAL_TRANSPORTE (COD, DESCRICAO, VALOR) VALUES (1, 'PNEU', 350.5)",
              "INSERT INTO MATERIAL_TRANSPORTE (COD, DESCRICAO, VALOR) VALUES (2, 'OLEO', 0)"})
            db.execute(QLatin1String(sql));
    }
    // The window class is named by the caller, the other two types are deduced. The print method
    // comes as a member pointer, because the window it runs on exists only inside this call.
    template <class Janela, class Prepara, class Imprime>
    std::shared_ptr<const TReportDocument> imprime(Prepara prepara, Imprime imprime)
    {
        Janela f;
        prepara(f);
        // The recorder is not handed to the print method, so it has to exist before that runs.
        // Being local, it starts empty on each call and never holds a document of an earlier
        // print.
        RecordingReportOutput saida;
        // Messages are cleared just before printing, so a caller that gets null can read the
        // reason in lastText.
        dialogs->clear();
        (f.*imprime)();
        // The shared pointer keeps the document alive after the window and the recorder are gone.
        // If several were previewed, the last one counts.
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    static QStringList linhas(const QString& texto, const QStringList& inicios)
    {
        QStringList r;
        // The beginning is compared with the raw line, before simplified trims it and folds its
        // spaces, so a line with leading blanks would not match.
        for (const QString& l : texto.split(QLatin1Char('\n')))
            for (const QString& i : inicios)
                if (l.startsWith(i)) {
                    r << l.simplified();
                    // Stops at the first match, so a line that fits two beginnings is listed once.
                    break;
                }
        return r;
    }
};

} // namespace

TEST_F(RelCadastrosTransporteTest, EveryVehicleLayoutPrintsItsTitleGroupsAndCounts)
{
    using F = Tfrm_relatorio_veiculos_tr;
    // The cases combine both detail levels with no grouping, grouping by brand and grouping by
    // fuel; combustivel is only set together with quebra.
    struct Caso {
        bool detalhado, quebra, combustivel;
        const char* titulo;
        QStringList linhas;   // group headers, vehicle lines and counts
    };
    // Only vehicle 1 is followed by its own line in the simple layouts; the other two show up
    // through the group counts. "Marca:" catches group headers as well as the brand line of the
    // detailed layouts.
    const QStringList marcas{S("Marca:"), S("Combustível:"), S("1 |"), S("Código: | 1"), S("Total de Veículos:")};
    // Groups come in name order with the missing value first: the empty fuel header holds vehicle
    // 3, then DIESEL and GASOLINA with one each. By brand, FIAT counts vehicles 1 and 3, and VW
    // vehicle 2. The simple lines leave out the column they are grouped by, and the detailed lines
    // print the brand's code while the header prints its name.
    const std::vector<Caso> casos{
        {false, false, false, "Cadastro de Veículos Simplificado",
         {S("1 | VAN0001 | VAN | 2020 | BRANCA | DIESEL | FIAT"), S("Total de Veículos: | 3")}},
        {false, true, false, "Cadastro de Veículos Simplificado Classificado por Grupo",
         {S("Marca: | FIAT"), S("1 | VAN0001 | VAN | 2020 | BRANCA | DIESEL"), S("Total de Veículos: | 2"), S("Marca: | VW"),
          S("Total de Veículos: | 1")}},
        {false, true, true, "Cadastro de Veículos Simplificado Classificado por Grupo",
         {S("Combustível:"), S("Total de Veículos: | 1"), S("Combustível: | DIESEL"), S("1 | VAN0001 | VAN | 2020 | BRANCA | FIAT"),
          S("Total de Veículos: | 1"), S("Combustível: | GASOLINA"), S("Total de Veículos: | 1")}},
        {true, false, false, "Cadastro de Veículos Detalhado",
         {S("Código: | 1 | Placa: | VAN0001 | Veículo: | VAN"), S("Marca: | 3 | Chassi: | CH1 | Ano: | 2020"),
          S("Marca: | 1 | Chassi: | Ano: | 2018"), S("Marca: | 3 | Chassi: | Ano: | 2015"), S("Total de Veículos: | 3")}},
        {true, true, false, "Cadastro de Veículos Detalhado Classificado por Grupo",
         {S("Marca: | FIAT"), S("Código: | 1 | Placa: | VAN0001 | Veículo: | VAN"), S("Total de Veículos: | 2"), S("Marca: | VW"),
          S("Total de Veículos: | 1")}},
        {true, true, true, "Cadastro de Veículos Detalhado Classificado por Grupo",
         {S("Combustível:"), S("Marca: | 3 | Chassi: | Ano: | 2015"), S("Total de Veículos: | 1"), S("Combustível: | DIESEL"),
          S("Código: | 1 | Placa: | VAN0001 | Veículo: | VAN"), S("Marca: | 3 | Chassi: | CH1 | Ano: | 2020"), S("Total de Veículos: | 1"),
          S("Combustível: | GASOLINA"), S("Marca: | 1 | Chassi: | Ano: | 2018"), S("Total de Veículos: | 1")}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        const auto doc = imprime<F>(
            [&c](F& f) {
                f.ck_detalhado->setChecked(c.detalhado);
                f.ck_quebra->setChecked(c.quebra);
                // The fuel button is only touched when wanted; otherwise the cases rely on brand
                // being the window's initial grouping.
                if (c.combustivel) f.rd_combustivel->setChecked(true);
            },
            &F::btnImprimirClick);
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        const QString texto = doc->text();
        // The line break is part of the comparison because the plain title is also the start of
        // the grouped one; without it a grouped layout would pass as the plain one.
        EXPECT_TRUE(texto.contains(S(c.titulo) + QLatin1Char('\n'))) << texto.toStdString();
        EXPECT_EQ(linhas(texto, marcas), c.linhas) << texto.toStdString();
        if (c.detalhado) {
            // Numbers are printed with two decimals and a comma: capacity 70 becomes 70,00 and the
            // consumption of 8.5 becomes 8,50.
            EXPECT_TRUE(texto.contains(S("Tanque: | 70,00 | Consumo Máximo: | 10,00 | Consumo Mínimo: | 8,50")));
            // When fuel is the group, its name stands in the header and must be gone from the
            // vehicle's own line.
            EXPECT_EQ(texto.contains(S("Combustível: | DIESEL | Passageiros: | 12")), !c.combustivel);
        }
    }
}

TEST_F(RelCadastrosTransporteTest, DriversPrintTheirCategoryTextAlsoAsGroupHeader)
{
    using F = Tfrm_relatorio_motorista_tr;
    struct Caso {
        bool detalhado;
        // Id of the button in rgQuebra: 0 prints one list, 1 groups by category.
        int quebra;
        QStringList linhas;
    };
    // Driver 3 has no beginning of his own here, so in the simple layouts he appears only in the
    // totals and in the header of category A.
    const QStringList marcas{S("Categoria:"), S("1 |"), S("2 |"), S("Total de Motorista:")};
    // The stored position is printed as text: 5 gives AB, 0 gives A, and a null gives "Não
    // Informado", which must not be mixed up with 0. As headers they come in the order null, A,
    // AB. The CPF 12345678901 gets its points and dash, and 1980-02-03 is printed day first.
    for (const Caso& c :
         {Caso{false, 0, {S("1 | ANA | 111 | 123.456.789-01 | 03/02/1980 | AB"), S("2 | BETO | 222 | Não Informado"), S("Total de Motorista: | 3")}},
          Caso{false, 1, {S("Categoria: | Não Informado"), S("2 | BETO | 222"), S("Total de Motorista: | 1"), S("Categoria: | A"),
                          S("Total de Motorista: | 1"), S("Categoria: | AB"), S("1 | ANA | 111 | 123.456.789-01 | 03/02/1980"),
                          S("Total de Motorista: | 1")}},
          Caso{true, 0, {S("Categoria: | AB | Registro: | R1 | Validade:"), S("Categoria: | Não Informado | Registro: | Validade:"),
                         S("Categoria: | A | Registro: | Validade:"),
                         S("Total de Motorista: | 3")}},
          Caso{true, 1, {S("Categoria: | Não Informado"), S("Total de Motorista: | 1"), S("Categoria: | A"), S("Total de Motorista: | 1"),
                         S("Categoria: | AB"), S("Total de Motorista: | 1")}}}) {
        SCOPED_TRACE(testing::Message() << c.detalhado << c.quebra);
        const auto doc = imprime<F>(
            [&c](F& f) {
                f.ck_detalhado->setChecked(c.detalhado);
                f.rgQuebra->button(c.quebra)->setChecked(true);
            },
            &F::bt_okClick);
        ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
        EXPECT_EQ(linhas(doc->text(), marcas), c.linhas) << doc->text().toStdString();
        // The note belongs to ANA and is expected in both detailed layouts, with and without
        // groups.
        if (c.detalhado) EXPECT_TRUE(doc->text().contains(S("Observação: | NOTURNO")));
    }
    // The category list: item 5 keeps ANA; no item chosen finds nobody, also
    // not a driver the register saved without category (-1).
    db.execute(S("UPDATE MOTORISTA SET CATEGORIA = -1 WHERE COD = 2"));
    for (int item : {5, -1}) {
        const auto doc = imprime<F>(
            [item](F& f) {
                // The box is ticked in both passes, so -1 stands for an active filter without a
                // choice, not for an unfiltered list.
                f.ck_categoria->setChecked(true);
                f.cbx_categoria->setCurrentIndex(item);
            },
            &F::bt_okClick);
        if (item < 0) {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
        } else {
            ASSERT_NE(doc, nullptr);
            // All three codes are searched for, so a driver the filter let through by mistake
            // would show up beside ANA.
            EXPECT_EQ(linhas(doc->text(), {S("1 |"), S("2 |"), S("3 |")}), QStringList{S("1 | ANA | 111 | 123.456.789-01 | 03/02/1980 | AB")});
        }
    }
}

TEST_F(RelCadastrosTransporteTest, DistancesInTheChosenOrderAndMaterialValues)
{
    using D = Tfrm_relatorio_distancia_tr;
    struct Caso {
        // A function that fetches the button instead of the button itself, since the window is
        // only created later inside imprime.
        QRadioButton* (*ordem)(D&);
        QStringList codigos;
    };
    // By departure the order is ACESSO, BETA, PONTO A, so codes 3, 2, 1; by arrival it is ALFA,
    // CAPITAL, ZETA, so codes 2, 3, 1. The three orders all differ, so a button wired to the wrong
    // column is noticed.
    for (const Caso& c : {Caso{[](D& f) { return f.rd_codigo; }, {S("1"), S("2"), S("3")}},
                          Caso{[](D& f) { return f.rd_origem; }, {S("3"), S("2"), S("1")}},
                          Caso{[](D& f) { return f.rd_destino; }, {S("2"), S("3"), S("1")}}}) {
        const auto doc = imprime<D>([&c](D& f) { c.ordem(f)->setChecked(true); }, &D::bt_okClick);
        ASSERT_NE(doc, nullptr);
        QStringList codigos;
        // Takes the text before the first separator, so "2 | BETA | ALFA | 80" is reduced to "2".
        for (const QString& l : linhas(doc->text(), {S("1 |"), S("2 |"), S("3 |")})) codigos << l.section(S(" | "), 0, 0);
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_TRUE(doc->text().contains(S("Total de Distâncias: | 3")));
    }
    const auto destino = imprime<D>([](D& f) { f.rd_destino->setChecked(true); }, &D::bt_okClick);
    ASSERT_NE(destino, nullptr);
    // One whole line is compared as well, because the loop above looks at the codes only and would
    // not notice swapped departure and arrival columns.
    EXPECT_EQ(linhas(destino->text(), {S("2 |")}), QStringList{S("2 | BETA | ALFA | 80")});

    using M = Tfrm_relatorio_material_tr;
    const auto doc = imprime<M>([](M& f) { f.rd_descricao->setChecked(true); }, &M::bt_okClick);
    ASSERT_NE(doc, nullptr);
    // OLEO comes before PNEU although its code is higher, which shows the sort by description. A
    // value of zero is printed as 0,00 and not left blank.
    EXPECT_EQ(linhas(doc->text(), {S("1 |"), S("2 |"), S("Total")}),
              (QStringList{S("2 | OLEO | 0,00"), S("1 | PNEU | 350,50"), S("Total de Materiais: | 2")}));
    // Alignment is not part of the text, so the cells of the first page are searched for the two
    // values and checked there; other cells are passed over.
    for (const auto& linha : doc->pageCells(0))
        for (const TReportCell& cel : linha)
            if (cel.text == S("350,50") || cel.text == S("0,00")) EXPECT_EQ(cel.align, 2) << cel.text.toStdString();
}

TEST_F(RelCadastrosTransporteTest, APastedListThatIsNotCodesIsRefusedInEveryWindow)
{
    // Both lists begin with the valid code 1, so a window that read only the leading number would
    // print a listing instead of refusing.
    for (const char* lista : {"1,z", "1;2"}) {
        SCOPED_TRACE(lista);
        const QString l = S(lista);
        // Only the start of the message is compared. Since imprime clears the dialogs first, the
        // message read here belongs to the window printed just before.
        const auto recusado = [this] {
            EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista"))) << dialogs->lastText().toStdString();
        };
        using V = Tfrm_relatorio_veiculos_tr;
        // The comma joins both settings in one statement: the filter is ticked and the bad list
        // entered before printing, and null shows that no document was previewed.
        EXPECT_EQ(imprime<V>([&l](V& f) { f.ck_marca->setChecked(true), f.edtMarca->setText(l); }, &V::btnImprimirClick), nullptr);
        recusado();
        using M = Tfrm_relatorio_motorista_tr;
        EXPECT_EQ(imprime<M>([&l](M& f) { f.ck_motorista->setChecked(true), f.edt_motorista->setText(l); }, &M::bt_okClick), nullptr);
        recusado();
        using D = Tfrm_relatorio_distancia_tr;
        EXPECT_EQ(imprime<D>([&l](D& f) { f.ck_distancia->setChecked(true), f.edt_distancia->setText(l); }, &D::bt_okClick), nullptr);
        recusado();
        using T = Tfrm_relatorio_material_tr;
        EXPECT_EQ(imprime<T>([&l](T& f) { f.ck_material->setChecked(true), f.edt_material->setText(l); }, &T::bt_okClick), nullptr);
        recusado();
    }
    // A checked range filters.
    using V = Tfrm_relatorio_veiculos_tr;
    // Both ends of the range count: "2-3" keeps vehicles 2 and 3 and drops vehicle 1, hence the
    // total of 2.
    const auto doc = imprime<V>([](V& f) { f.ck_veiculo->setChecked(true), f.edtVeiculo->setText(S("2-3")); }, &V::btnImprimirClick);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->text().contains(S("Total de Veículos: | 2")));
}

TEST_F(RelCadastrosTransporteTest, EveryWindowAndLayoutIsRegisteredByName)
{
    // Classes are looked up here by a string, so the compiler would not notice a renamed or
    // unregistered one. The list also holds reservation, trip and expense names that the cases
    // above do not print; a class that gets a new name has to be changed here too.
    for (const char* nome :
         {"Tfrm_relatorio_veiculos_tr", "Tfrm_relatorio_motorista_tr", "Tfrm_relatorio_distancia_tr", "Tfrm_relatorio_material_tr",
          "Tfrm_rel_veiculo_tr", "Tfrm_rel_veiculo_grup_tr", "Tfrm_rel_veiculo_class_tr", "Tfrm_rel_veiculo_det_tr",
          "Tfrm_rel_veiculo_det_grup_tr", "Tfrm_rel_veiculo_det_class_tr", "Tfrm_rel_motorista_tr", "Tfrm_rel_motorista_grupo_tr",
          "Tfrm_rel_motorista_det_tr", "Tfrm_rel_motorista_det_grupo_tr", "Tfrm_rel_distancia_tr", "Tfrm_rel_material_tr",
          "Tfrm_relatorio_reserva_tr", "Tfrm_rel_reserva_veiculos", "Tfrm_rel_reserva_grupo_veiculos", "Tfrm_rel_reserva_class_veiculos",
          "Tfrm_relatorio_transporte", "Tfrm_rel_transporte", "Tfrm_rel_transporte_paciente", "Tfrm_relatorio_viagem_tr",
          "Tfrm_rel_viagem_tr", "Tfrm_rel_viagem_grupo_tr", "TFrmRelatorioMotorista", "TFrmRelatorioViagem", "TFrmRelViagem",
          "TFrmRelViagemVeiculo", "Tfrm_relatorio_despesa_tr", "Tfrm_rel_despesa_tr", "Tfrm_rel_despesa_grupo_tr",
          "Tfrm_rel_despesa_class_tr"})
        EXPECT_TRUE(TClassRegistry::Existe(S(nome))) << nome;
}
