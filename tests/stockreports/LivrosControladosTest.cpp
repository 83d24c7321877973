// Controlled-drug books: balances of a quarter or a year taken back from
// today's stock, acquisitions, sales and covers, and the window checks.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "U_bspo.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds a small pharmacy database, presses OK on a BMPO or BSPO form and compares the text of the
// previewed documents with figures worked out by hand. Balances, acquisitions and sales come from
// the same seeded movements, so changing one quantity in SetUp shifts expectations in several
// tests at once. Documents are read by position: Tfrm_bspo gives balance, acquisitions and cover,
// while Tfrm_bspo2 puts a sales list before the cover. The printing tests call FormShow first,
// which fills in year, unit and responsible person; the check table sets year and unit itself.
class LivrosControladosTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // Fixes "today" inside the second quarter: the first quarter is closed, the second still
        // open, the year field opens as 2019 and the cover is dated 15/05/2019.
        dmGeral->DataSessao = QDate(2019, 5, 15);
        // Unit 1 is complete: func points to employee 5, and autorizacao is what the covers print
        // as licence or authorisation number.
        x("insert into ups (cod, razao, nfan, cpfcnpj, autorizacao, func, fone, fax) values "
          "(1, 'FARMACIA MUNICIPAL LTDA', 'FARMACIA MUNICIPAL', '12345678000199', 'AUT-77', 5, '1133334444', '1133335555')");
        // Unit 2 has no func, so it exists but must be refused for want of a responsible person.
        x("insert into ups (cod, razao, nfan) values (2, 'POSTO SEM RESPONSAVEL', 'POSTO')");
        x("insert into funcionarios (cod, nome) values (5, 'ANA FARMACEUTICA')");
        // The reg and orgao values reach the covers as "C.R.F" and "Região".
        x("insert into funcesp (codfunc, codesp, unid, cbo, reg, orgao) values (5, 65, 1, '223405', 'CRF-123', 'CRF-SP')");
        x("insert into cidades (codi_cidades, nome_cidades) values (10, 'VILA NOVA')");
        // The update below has no WHERE and needs a row to act on; with the table empty it would
        // change nothing and the cover would lose its address.
        if (db.selectValue(S("select count(*) from prefeitura")).toInt() == 0)
            x("insert into prefeitura (nome) values ('PREFEITURA')");
        x("update prefeitura set endereco = 'RUA DA SAUDE, 1', cidade = 10");
        medic(1, "CLONAZEPAM 2MG", 1, 1.0);
        medic(2, "DIPIRONA", 1, 1.0);
        medic(3, "DIAZEPAM 10MG", 1, 1.0);
        x("insert into compoativos (codi_compoativos, nome_compoativos, dcb, controlado) values (1, 'CLONAZEPAM', '02200', '1')");
        x("insert into compoativos (codi_compoativos, nome_compoativos, dcb, controlado) values (2, 'FENOBARBITAL', '03900', '1')");
        x("insert into compoativos (codi_compoativos, nome_compoativos, dcb, controlado) values (3, 'DIPIRONA', '01100', '0')");
        x("insert into compoativos (codi_compoativos, nome_compoativos, dcb, controlado) values (4, 'DIAZEPAM', '02900', '1')");
        // One unit of medicine 1 holds qtd x emb = 20 x 30 = 600 mg of this component; the BSPO
        // weights follow from that product.
        x("insert into medcompo (codmed, codcompo, qtd, emb) values (1, 1, 20, 30)");
        // A second controlled component in the same medicine, 500 x 20 = 10000 mg a unit, so each
        // movement of medicine 1 is reported under two substances.
        x("insert into medcompo (codmed, codcompo, qtd, emb) values (1, 2, 500, 20)");
        x("insert into medcompo (codmed, codcompo, qtd, emb) values (2, 3, 500, 10)");
        // Medicine 3 has a controlled component but neither stock nor movements, which is what
        // produces the all-zero DIAZEPAM row.
        x("insert into medcompo (codmed, codcompo, qtd, emb) values (3, 4, 10, 20)");
        x("insert into fornecedores (codi_fornecedores, nome_fornecedores, cnpj_fornecedores) values (1, 'LAB ALFA', '11222333000144')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, cpf) values (10, 'MARIA', '12345678901')");
        // Lots A and B lie in different warehouses; the balance starts from their sum, 60 + 40 =
        // 100.
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'A', '2030-01-31', 1, 60)");
        x("insert into estmed (cod, lote, valid, almo, qt) values (1, 'B', '2030-01-31', 2, 40)");
        // Plenty of stock, but its only component has controlado '0', so DIPIRONA must stay out of
        // the books.
        x("insert into estmed (cod, lote, valid, almo, qt) values (2, 'A', '2030-01-31', 1, 500)");
        // First quarter: an entry on its first day, an initial load, an exit
        // on its last day; a material exit of the same code never counts.
        x("insert into entradas (codi_entrada, data, codi_almoxarifado, tipomat, codi_forn, notaf) "
          "values (1, '2019-01-01', 1, 'Medicamento', 1, 'NF-9')");
        x("insert into entradas2 (codentr, codpeca, valid, lote, quant, valor) values (1, 1, '2030-01-31', 'A', 50, 1)");
        x("insert into impl (cod, data, almo, tipop) values (1, '2019-02-01', 1, 'Medicamento')");
        x("insert into impl2 (codimpl, codpeca, quant, lote, valid) values (1, 1, 20, 'A', '2030-01-31')");
        saida(1, "2019-03-31", "Medicamento", 1, 1);
        linha(1, 1, 10, "A", "2030-01-31");
        saida(2, "2019-02-10", "Material", 1, 1);
        linha(2, 1, 99, "A", "2030-01-31");
        // Second quarter (not ended on the session day): dispensings, two
        // equal lines among them, an exit, and inventory adjustments.
        x("insert into distrib (cod, codpa, data, almo) values (1, 10, '2019-04-01', 1)");
        x("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (1, 1, 1, '2030-01-31', 'A', 5)");
        x("insert into distrib (cod, codpa, data, almo) values (2, 10, '2019-04-10', 1)");
        x("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (2, 2, 1, '2030-01-31', 'A', 3)");
        // Same patient, day and quantity as the line before, only the lot differs. The sales list
        // shows no lot, so both print alike and dropping duplicates would lose 3 units.
        x("insert into distrib2 (cod_distrib2, coddistr, codmed, valid, lote, qtd) values (3, 2, 1, '2030-01-31', 'B', 3)");
        saida(3, "2019-04-15", "Medicamento", 1, 1);
        linha(3, 1, 4, "A", "2030-01-31");
        // Here tipoop 1 adds to stock and tipoop 0, two lines down, takes from it; going back in
        // time the signs turn round, -7 and +2.
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (1, '2019-04-20', 1, 1, 1)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (1, 1, 'A', '2030-01-31', 7)");
        x("insert into mvestoque (cod, data, almo, tipoest, tipoop) values (2, '2019-05-01', 1, 1, 0)");
        x("insert into mvestoque2 (codmv, codpeca, lote, valid, quant) values (2, 1, 'A', '2030-01-31', 2)");
        // A transfer between warehouses is no movement of the municipality.
        x("insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2019-04-02', 1, 2, 'Medicamento')");
        x("insert into transfer2 (codtransfer, item, lote, valid, quant) values (1, 1, 'A', '2030-01-31', 30)");
        dmConexao->CodigoUnidade = S("1");
    }

    // Takes the base form, so the same helper prints both books. It returns the previewed
    // documents in order, or an empty list when the form refuses to print.
    std::vector<std::shared_ptr<const TReportDocument>> imprime(Tfrm_bspo& f)
    {
        // The recorder is handed to nobody: it only has to be alive while the button is clicked.
        // The returned pointers share ownership, so the documents outlive it.
        RecordingReportOutput saida;
        f.bt_okClick();
        return {saida.previewed.begin(), saida.previewed.end()};
    }
    static QStringList linhas(const TReportDocument& d) { return RelEstoqueTest::linhas(d); }
    // Looks within one line at a time; a text that the report breaks over two lines is not found.
    static bool contem(const TReportDocument& d, const QString& s)
    {
        for (const QString& l : linhas(d))
            if (l.contains(s)) return true;
        return false;
    }
};

} // namespace

// Runs the same form for a closed quarter, the open quarter and the whole year, each time on a
// fresh window so that no earlier choice lingers.
TEST_F(LivrosControladosTest, BmpoBalanceOfAQuarterOrTheYear)
{
    struct Caso {
        const char* nome;
        // A pointer to member, because the form does not exist yet when the table is built; it is
        // bound to each new form in the loop.
        QRadioButton* Tfrm_bspo::*opcao;
        QStringList linhas;
        const char* periodo;
    };
    // The five numbers are opening, acquired, sold, a column that stays 0 here, and closing. The
    // opening is worked back from the others: first quarter 110 + 10 - 70 = 50, second 100 + 15 -
    // 0 = 115, year 100 + 25 - 70 = 55. The 70 is the entry of 50 plus the initial load of 20.
    const Caso casos[] = {
        // Final 100 + 4 + 11 later exits and dispensings - 7 + 2 adjustments;
        // the entry of the first day and the exit of the last day count.
        {"1º trimestre", &Tfrm_bspo::rd_tri1,
         {S("02200 | CLONAZEPAM | CLONAZEPAM 2MG | CLONAZEPAM 2MG | 50 | 70 | 10 | 0 | 110"),
          S("02900 | DIAZEPAM | DIAZEPAM 10MG | DIAZEPAM 10MG | 0 | 0 | 0 | 0 | 0"),
          S("03900 | FENOBARBITAL | CLONAZEPAM 2MG | CLONAZEPAM 2MG | 50 | 70 | 10 | 0 | 110")},
         "PERIODICIDADE: TRIMESTRAL: 1º ( X ) 2º ( ) 3º ( ) 4º ( ) - ANUAL ( )"},
        // Not ended: the final stock is today's.
        {"2º trimestre", &Tfrm_bspo::rd_tri2,
         {S("02200 | CLONAZEPAM | CLONAZEPAM 2MG | CLONAZEPAM 2MG | 115 | 0 | 15 | 0 | 100"),
          S("02900 | DIAZEPAM | DIAZEPAM 10MG | DIAZEPAM 10MG | 0 | 0 | 0 | 0 | 0"),
          S("03900 | FENOBARBITAL | CLONAZEPAM 2MG | CLONAZEPAM 2MG | 115 | 0 | 15 | 0 | 100")},
         "PERIODICIDADE: TRIMESTRAL: 1º ( ) 2º ( X ) 3º ( ) 4º ( ) - ANUAL ( )"},
        {"anual", &Tfrm_bspo::rd_anual,
         {S("02200 | CLONAZEPAM | CLONAZEPAM 2MG | CLONAZEPAM 2MG | 55 | 70 | 25 | 0 | 100"),
          S("02900 | DIAZEPAM | DIAZEPAM 10MG | DIAZEPAM 10MG | 0 | 0 | 0 | 0 | 0"),
          S("03900 | FENOBARBITAL | CLONAZEPAM 2MG | CLONAZEPAM 2MG | 55 | 70 | 25 | 0 | 100")},
         "PERIODICIDADE: TRIMESTRAL: 1º ( ) 2º ( ) 3º ( ) 4º ( ) - ANUAL ( X )"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrm_bspo f;
        f.FormShow(&f);
        EXPECT_EQ(f.msk_exercicio->text(), S("2019"));
        EXPECT_EQ(f.edtResponsavel->text(), S("ANA FARMACEUTICA"));
        EXPECT_EQ(f.edtCNPJ->text(), S("12345678000199"));
        (f.*c.opcao)->setChecked(true);
        const auto docs = imprime(f);
        // ASSERT rather than EXPECT, since the lines below index into the list; the messages shown
        // by the form explain a refusal.
        ASSERT_EQ(docs.size(), 3u) << mensagens().join(S("; ")).toStdString();
        QStringList rows;
        // The simplified() call folds runs of blanks, so column padding does not matter to the
        // comparison.
        for (const QStringList& r : docs[0]->detailRows()) rows << r.join(S(" | ")).simplified();
        // The rows are not sorted first, so their order by the leading code is checked too.
        EXPECT_EQ(rows, c.linhas) << docs[0]->text().toStdString();
        EXPECT_TRUE(contem(*docs[0], S(c.periodo))) << docs[0]->text().toStdString();
        EXPECT_TRUE(contem(*docs[0], S("C.N.P.J.: 12345678000199")));
        EXPECT_TRUE(contem(*docs[0], S("PAG 1")));
    }
}

TEST_F(LivrosControladosTest, BmpoAcquisitionsAndCover)
{
    Tfrm_bspo f;
    f.FormShow(&f);
    f.rd_tri1->setChecked(true);
    const auto docs = imprime(f);
    ASSERT_EQ(docs.size(), 3u) << mensagens().join(S("; ")).toStdString();
    QStringList rows;
    for (const QStringList& r : docs[1]->detailRows()) rows << r.join(S(" | ")).simplified();
    // The BMPO counts units, so both components show the same 50. The initial load of 20, part of
    // the balance's 70, is not listed here because it has no supplier or invoice.
    EXPECT_EQ(rows, (QStringList{S("02200 | CLONAZEPAM | CLONAZEPAM 2MG | CLONAZEPAM 2MG | LAB ALFA | 11222333000144 | NF-9 | 50"),
                                 S("03900 | FENOBARBITAL | CLONAZEPAM 2MG | CLONAZEPAM 2MG | LAB ALFA | 11222333000144 | NF-9 | 50")}))
        << docs[1]->text().toStdString();
    const QString capa = docs[2]->text().simplified();
    // The address joins the street from prefeitura with the name of city 10; the period is the
    // first and last day of the chosen quarter.
    for (const char* t : {"Razão Social: | FARMACIA MUNICIPAL LTDA", "Endereço: | RUA DA SAUDE, 1 - VILA NOVA",
                          "Nº da Licença de Funcionamento: | AUT-77", "Trimestral: | 1º", "Período: | 01/01/2019 à 31/03/2019",
                          "Preenchido por: | ANA FARMACEUTICA", "C.R.F: | CRF-123", "Região: | CRF-SP", "Data: | 15/05/2019",
                          "Pag. 00"})
        EXPECT_TRUE(capa.contains(S(t))) << t << "\n" << capa.toStdString();
    EXPECT_FALSE(capa.contains(S("Anual: | X")));
}

TEST_F(LivrosControladosTest, BspoInKilogramsSalesAndCover)
{
    Tfrm_bspo2 f;
    f.FormShow(&f);
    f.rd_tri2->setChecked(true);
    const auto docs = imprime(f);
    ASSERT_EQ(docs.size(), 4u) << mensagens().join(S("; ")).toStdString();
    // Each component converts the same units with its own QTD and EMB.
    const QString bal = docs[0]->text().simplified();
    // Opening 115, sold 15 and closing 100 units, turned into kilograms. At 600 mg a unit, 115
    // gives 69000 mg = 0,069; at 10000 mg a unit it gives 1,150.
    for (const char* t : {"ESTOQUE INICIAL | 0,069", "VENDA | 0,009", "ESTOQUE FINAL | 0,060",   // 20 x 30 mg
                          "ESTOQUE INICIAL | 1,150", "VENDA | 0,150", "ESTOQUE FINAL | 1,000",   // 500 x 20 mg
                          "AQUISIÇÃO | 0,000", "Trimestre: 1º ( ) 2º ( X ) 3º ( ) 4º ( )", "Nº DA AUTORIZAÇÃO: AUT-77"})
        EXPECT_TRUE(bal.contains(S(t))) << t << "\n" << bal.toStdString();
    // One row for each controlled component, the unmoved DIAZEPAM included.
    EXPECT_EQ(docs[0]->detailRows().size(), 3);
    // Acquisitions of the quarter: none.
    EXPECT_TRUE(docs[1]->detailRows().isEmpty());
    EXPECT_TRUE(contem(*docs[1], S("BALANÇO DE AQUISIÇÕES")));
    // Sales: every dispensing line, the two equal ones both, and the exit
    // with no CPF; each for both components.
    QStringList vendas;
    for (const QStringList& r : docs[2]->detailRows()) vendas << r.join(S(" | ")).simplified();
    // Sorted so that the test does not depend on print order; a digit sorts before "|", which puts
    // the exit without CPF after the dispensings of equal weight.
    vendas.sort();
    // Weights are rounded to three decimals: 3 units are 0,0018 and 4 units 0,0024, both printed
    // as 0,002, while 5 units are exactly 0,003.
    EXPECT_EQ(vendas, (QStringList{S("02200 | CLONAZEPAM | 0,002 | KG | 12345678901 | MARIA | 2 | 10/04/2019"),
                                   S("02200 | CLONAZEPAM | 0,002 | KG | 12345678901 | MARIA | 2 | 10/04/2019"),
                                   S("02200 | CLONAZEPAM | 0,002 | KG | | POSTO CENTRO | 3 | 15/04/2019"),
                                   S("02200 | CLONAZEPAM | 0,003 | KG | 12345678901 | MARIA | 1 | 01/04/2019"),
                                   S("03900 | FENOBARBITAL | 0,030 | KG | 12345678901 | MARIA | 2 | 10/04/2019"),
                                   S("03900 | FENOBARBITAL | 0,030 | KG | 12345678901 | MARIA | 2 | 10/04/2019"),
                                   S("03900 | FENOBARBITAL | 0,040 | KG | | POSTO CENTRO | 3 | 15/04/2019"),
                                   S("03900 | FENOBARBITAL | 0,050 | KG | 12345678901 | MARIA | 1 | 01/04/2019")}))
        << vendas.join(S("\n")).toStdString();
    const QString capa = docs[3]->text().simplified();
    for (const char* t : {"Total de folhas utilizadas: | 3", "Trimestral: | 2º", "Portaria Nº 344/98", "Nº da Autorização: | AUT-77",
                          "C.R.F./Q.: | CRF-123"})
        EXPECT_TRUE(capa.contains(S(t))) << t << "\n" << capa.toStdString();
}

TEST_F(LivrosControladosTest, BspoAcquisitionsInRealKilograms)
{
    Tfrm_bspo2 f;
    f.FormShow(&f);
    f.rd_tri1->setChecked(true);
    const auto docs = imprime(f);
    ASSERT_EQ(docs.size(), 4u) << mensagens().join(S("; ")).toStdString();
    QStringList rows;
    for (const QStringList& r : docs[1]->detailRows()) rows << r.join(S(" | ")).simplified();
    // The entry of 50 units weighs 50 x 600 mg = 0,030 kg for one component and 50 x 10000 mg =
    // 0,500 kg for the other; the initial load is again left out.
    EXPECT_EQ(rows, (QStringList{S("02200 | CLONAZEPAM | 0,030 | KG | 11222333000144 | LAB ALFA | NF-9 | 01/01/2019"),
                                 S("03900 | FENOBARBITAL | 0,500 | KG | 11222333000144 | LAB ALFA | NF-9 | 01/01/2019")}))
        << docs[1]->text().toStdString();
    // The exit of the quarter's last day is its one sale.
    EXPECT_EQ(docs[2]->detailRows().size(), 2);
    EXPECT_TRUE(contem(*docs[2], S("PAG 1")));
}

// Each case breaks one thing and expects no document and exactly one message. The two books word
// their messages differently, so the texts are kept apart by the bspo flag.
TEST_F(LivrosControladosTest, YearAndUnitChecks)
{
    struct Caso {
        bool bspo;
        const char* ano;
        const char* unidade;
        const char* mensagem;
    };
    const Caso casos[] = {
        {false, "", "1", "Campo Exercício Vazio!"},
        {true, "", "1", "Campo Exercício Vazio"},
        {false, "2019", "", "Campo Unidade Vazio!"},
        {true, "2019", "", "Campo Unidade Vazio"},
        {false, "2019", "99", "UPS inválida ou não cadastrada"},
        {true, "2019", "99", "UPS inválida ou não cadastrada"},
        {false, "2019", "2", "Código do funcionario responsavel não cadastrado"},
        {true, "2019", "2", "UPS sem registro de funcionario responsavel"},
        {true, "19", "1", "Exercício inválido!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ano) + "/" + c.unidade + (c.bspo ? " BSPO" : " BMPO"));
        // FormShow is not called here, so the year and unit are just what the table sets.
        std::unique_ptr<Tfrm_bspo> f(c.bspo ? new Tfrm_bspo2 : new Tfrm_bspo);
        f->msk_exercicio->setText(S(c.ano));
        f->edt_unidade->setText(S(c.unidade));
        dialogs->clear();
        EXPECT_TRUE(imprime(*f).empty());
        EXPECT_EQ(mensagens(), QStringList{S(c.mensagem)});
        // After a refusal the button must be usable again, or the user could not correct the field
        // and retry.
        EXPECT_TRUE(f->bt_ok->isEnabled());
    }
    // The BMPO refuses to leave an unknown unit and clears what it showed.
    Tfrm_bspo f;
    // Fills in the data of unit 1 first; otherwise the empty fields checked at the end would prove
    // nothing.
    f.FormShow(&f);
    f.edt_unidade->setText(S("99"));
    dialogs->clear();
    // False means that focus must stay in the unit field.
    EXPECT_FALSE(f.edt_unidadeExit());
    EXPECT_EQ(mensagens(), QStringList{S("UPS inválida ou não cadastrada")});
    EXPECT_TRUE(f.edtResponsavel->text().isEmpty());
    EXPECT_TRUE(f.edtCNPJ->text().isEmpty());
}

TEST_F(LivrosControladosTest, RegisteredUnderTheirMenuNames)
{
    for (const char* nome : {"frm_bspo", "frm_bspo2"}) {
        SCOPED_TRACE(nome);
        // Classes are registered with the leading T, while the object name checked below goes
        // without it.
        const TFabricaForm fabrica = TClassRegistry::Acha(S("T") + S(nome));
        ASSERT_TRUE(static_cast<bool>(fabrica));
        // The factory returns a bare pointer that the caller owns.
        std::unique_ptr<QWidget> w(fabrica());
        EXPECT_EQ(w->objectName(), S(nome));
    }
}
