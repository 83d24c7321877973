// The agenda windows' shared lookups: which units, specialities,
// professionals and waiting-list entries each offers, the unit list of a
// session, the name fills, and the search dialog with its two columns.
#include "TestDb.h"

#include "UAgendaPesquisas.h"
#include "UPesq_Generica.h"

namespace {

// Decodes as UTF-8, so accented literals such as 'NÃO' and "Código" reach the database and the
// comparisons intact.
QString S(const char* t) { return QString::fromUtf8(t); }

// Both the row tests and the name fills read the tables filled in SetUp, so a new row here can
// change the expected lists of several cases at once. The codes are chosen so that each row kept
// out fails on one condition, for example unit 3 on ATIVO and professional 8 on having no FUNCESP
// row.
class AgendaPesquisasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // "matching (COD)" overwrites a unit that already has this code, where a plain insert
        // would add a second row or fail on the key.
        x("update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)");
        x("update or insert into UPS (COD, NFAN, ATIVO) values (2, 'UBS AREIA', 'S') matching (COD)");
        x("update or insert into UPS (COD, NFAN, ATIVO) values (3, 'UBS FECHADA', 'N') matching (COD)");
        x("insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')");
        x("insert into ATIVIDADESP (COD, NOME) values (11, 'PEDIATRA')");
        x("insert into ATIVIDADESP (COD, NOME) values (12, 'DENTISTA')");
        x("insert into ATIVIDADESP (COD, NOME) values (13, 'GINECO')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR ZECA', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DRA ALICE', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (7, 'DR INATIVO', 'N')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (8, 'DR SEM ATIVIDADE', 'S')");
        // 5: clinic at unit 1 (activity in force); 6: paediatrics at unit 1
        // and clinic; 7 inactive; 8 without activity; a line not in use for 12.
        grade(1, 5, 1, 10, 1);
        grade(2, 6, 1, 11, 1);
        grade(3, 6, 1, 10, 1);
        grade(4, 7, 1, 10, 1);
        grade(5, 8, 1, 13, 1);
        // Speciality 12 has an active FUNCESP row for professional 5 but only this switched-off
        // line, so it must stay out of the specialities of unit 1.
        grade(6, 5, 1, 12, 0);
        grade(7, 5, 2, 10, 1);
        for (const auto& [f, e] : {std::pair{5, 10}, {6, 11}, {7, 10}, {5, 12}})
            x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (?, ?, 1, '225125', 'S')", {f, e});
        // Professional 6 holds speciality 10 at unit 1 with an inactive FUNCESP row but a running
        // schedule (grade 3). The test still expects him from Medico(1, 10).
        x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (6, 10, 1, '225125', 'N')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (100, 'ANA')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (101, 'BIA')");
        // Patient 101 has three entries and patient 100 has one. On 23/11 the two entries of 101
        // are either already booked ('SIM') or for speciality 11, so she would appear in the list
        // of that day if either condition were dropped.
        x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, DATA, AGENDADO) values (1, 100, 1, 10, '2026-11-23', 'NÃO')");
        x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, DATA, AGENDADO) values (2, 101, 1, 10, '2026-11-24', 'NÃO')");
        x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, DATA, AGENDADO) values (3, 101, 1, 10, '2026-11-23', 'SIM')");
        x("insert into LISTA_ESPERA (COD, PAC, UNID_COD, ESPEC_COD, DATA, AGENDADO) values (4, 101, 1, 11, '2026-11-23', 'NÃO')");
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while the lambda stored in it captures locals
        // of the test by reference. It has to be cleared before another test opens the dialog.
        TfrmPesq_Generica::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    void x(const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); }
    // Writes a schedule and its single weekly line under the same number, with COMP of the line
    // pointing to COD of the schedule. The ativo argument reaches only the line, so grade(6, 5, 1,
    // 12, 0) leaves a schedule with valid dates and no line in use.
    void grade(int cod, int med, int unid, int esp, int ativo)
    {
        x("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (?, ?, ?, ?, '2020-01-01', '2099-12-31')",
          {cod, med, unid, esp});
        x("insert into FUNCHORA (CODIGO, COMP, DIA, QUANT, ATIVO) values (?, ?, 'Segunda-Feira', 2, ?)", {cod, cod, ativo});
    }
    // Runs the lookup's own SQL with its own parameters and joins the first two columns, as in "10
    // CLINICO". A lookup must therefore select the code first and the name second.
    QStringList linhas(const TPesquisaAgenda& p)
    {
        QStringList r;
        for (const QVariantList& l : db.select(p.Sql, p.Parametros)) r << l[0].toString() + S(" ") + l[1].toString();
        return r;
    }
};

} // namespace

TEST_F(AgendaPesquisasTest, EachLookupOffersItsRows)
{
    struct Caso {
        const char* nome;
        TPesquisaAgenda pesquisa;
        QStringList linhas;
    };
    // The order of the rows is compared too: UBS AREIA (2) comes before UBS CENTRO (1), by name
    // and not by code. Unit 3 is in the allowed list {1, 3} but is inactive, so only unit 1
    // remains. An empty list means no restriction, not an empty result.
    const Caso casos[] = {
        {"units allowed", TAgendaPesquisas::Unidade({1, 3}), {S("1 UBS CENTRO")}},
        {"every active unit", TAgendaPesquisas::Unidade({}), {S("2 UBS AREIA"), S("1 UBS CENTRO")}},
        {"specialities", TAgendaPesquisas::Especialidade(1), {S("10 CLINICO"), S("11 PEDIATRA")}},
        {"professionals", TAgendaPesquisas::Medico(1, 10), {S("5 DR ZECA"), S("6 DRA ALICE")}},
        {"professionals of another unit", TAgendaPesquisas::Medico(2, 10), {S("5 DR ZECA")}},
        {"professionals of the day agenda", TAgendaPesquisas::MedicoDia(1), {S("5 DR ZECA"), S("6 DRA ALICE")}},
        {"waiting list", TAgendaPesquisas::Espera(1, 10), {S("100 ANA"), S("101 BIA")}},
        {"waiting list of a day", TAgendaPesquisas::Espera(1, 10, QDate(2026, 11, 23)), {S("100 ANA")}},
    };
    for (const Caso& c : casos) EXPECT_EQ(linhas(c.pesquisa), c.linhas) << c.nome;
    // The code a waiting-list search answers is the patient's, 100 for ANA, and not number 1 of
    // her entry.
    EXPECT_EQ(TAgendaPesquisas::Espera(1, 10).ColunaCodigo, S("Paciente"));
}

TEST_F(AgendaPesquisasTest, TheUnitListOfASession)
{
    struct Caso {
        const char* permitidas;
        bool administrador;
        QList<qint64> unidades;
        bool fixa;
    };
    // A list of permitted units wins even for an administrator, as the last case shows. With no
    // list, an ordinary user is held to the session's unit 4, while an administrator gets an empty
    // list, which Unidade reads as every active unit.
    const Caso casos[] = {
        {"(1, 2)", false, {1, 2}, false},
        {"", false, {4}, true},
        {"", true, {}, false},
        {"(2)", true, {2}, false},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails.
        bool fixa = !c.fixa;
        EXPECT_EQ(TAgendaPesquisas::Unidades(S(c.permitidas), 4, c.administrador, &fixa), c.unidades) << c.permitidas;
        EXPECT_EQ(fixa, c.fixa) << c.permitidas;
    }
}

TEST_F(AgendaPesquisasTest, TheSearchShowsCodeAndNameAndAnswersTheChosenCode)
{
    QStringList titulos, oferecidos;
    // Stands in for the user while the dialog is shown: it loads the rows, reads titles and codes,
    // picks a row and confirms. The rows must be loaded before the loops, which otherwise would
    // have nothing to read.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        for (int c = 0; c < p.dscPesqGen->columnCount(); ++c)
            titulos << p.dscPesqGen->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (int l = 0; l < p.dscPesqGen->rowCount(); ++l) {
            // ValorCampo is given the row number that Origem returns for the displayed row l,
            // whereas DefineLinhaAtual below takes l itself.
            const QString v = p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(l), 0).toString().trimmed();
            oferecidos << v;
            // Picks the second row on purpose: an answer of "5" would show that the dialog ignored
            // the selection.
            if (v == QLatin1String("6")) p.DefineLinhaAtual(l);
        }
        p.btnOKClick();
    };
    EXPECT_EQ(TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Medico(1, 10)), S("6"));
    EXPECT_EQ(oferecidos, (QStringList{S("5"), S("6")}));
    // Only the first two titles are compared, so further columns in the model do not matter here.
    EXPECT_EQ(titulos.mid(0, 2), (QStringList{S("Código"), S("Nome do Médico")}));
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica&) {};   // closed without a choice
    EXPECT_EQ(TAgendaPesquisas::Pesquisa(TAgendaPesquisas::Medico(1, 10)), QString());
}

TEST_F(AgendaPesquisasTest, NameFills)
{
    EXPECT_EQ(TAgendaPesquisas::NomeUnidade(db, 1), S("UBS CENTRO"));
    EXPECT_EQ(TAgendaPesquisas::NomeUnidade(db, 3), QString());   // inactive
    EXPECT_EQ(TAgendaPesquisas::NomeEspecialidade(db, 11), S("PEDIATRA"));
    // Unlike the unit's name, a professional's name is filled even when he is inactive. An unknown
    // code such as 99 gives an empty text.
    EXPECT_EQ(TAgendaPesquisas::NomeMedico(db, 7), S("DR INATIVO"));
    EXPECT_EQ(TAgendaPesquisas::NomeMedico(db, 99), QString());
}
