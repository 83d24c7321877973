// Reception rules without a window, and the schema the reception writes to.
#include "TestDb.h"
#include "UFuncaoLocal.h"
#include "URecepcaoRegras.h"

using namespace TRecepcaoRegras;

// Plantao() answers "S" outside the opening hours and "N" within them. It receives the hour
// without minutes, so the closing hour counts in full: with 08:00 to 17:00, hour 17 still gives
// "N" and hour 18 gives "S".
TEST(RecepcaoRegras, PlantaoAtTheOpeningHourBoundaries)
{
    const QTime oito(8, 0), dezessete(17, 0);
    struct Caso { int hora; QTime inicio, fim; const char* esperado; };
    // The last row has limits with minutes, 08:30 to 12:59, and hour 12 falls inside. A null QTime
    // stands for a limit the unit has not filled in.
    const Caso casos[] = {
        {7, oito, dezessete, "S"},   // 07:59 is before opening
        {8, oito, dezessete, "N"},
        {17, oito, dezessete, "N"},  // up to 17:59 with closing at 17:00
        {18, oito, dezessete, "S"},
        {0, QTime(), QTime(), "N"},  // a unit without hours: only hour 0
        {1, QTime(), QTime(), "S"},
        {23, QTime(), QTime(), "S"},
        {12, QTime(8, 30), QTime(12, 59), "N"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Plantao(c.hora, c.inicio, c.fim), QString::fromLatin1(c.esperado))
            << c.hora << " " << c.inicio.toString().toStdString();
}

// Both limits are inclusive: 200 kg and 3,00 m pass, 200,01 and 3,01 do not. Empty fields give no
// message, and comma and point are both read as the decimal sign.
TEST(RecepcaoRegras, WeightHeightAndBodyMassIndex)
{
    // The texts are compared letter by letter, including the space that ends the height message.
    const QString peso = QStringLiteral("Peso deve estar entre 1 e 200 Kg");
    const QString altura = QStringLiteral("Altura deve ser informada em Metros ");
    struct Caso { const char* peso; const char* altura; QString msgPeso, msgAltura; const char* imc; };
    // The index is weight divided by height squared, rounded to two places: 70 / (1,75 x 1,75) =
    // 70 / 3,0625 = 22,857, shown as "22,86". An empty or zero height gives an empty text, while a
    // zero or unreadable weight gives "0,00".
    const Caso casos[] = {
        {"", "", {}, {}, ""},
        {"200", "3,00", {}, {}, "22,22"},
        {"200,01", "3,01", peso, altura, "22,08"},
        {"0", "1,70", peso, {}, "0,00"},
        {"abc", "1.70", peso, {}, "0,00"},
        {"1", "0", {}, {}, ""},
        {"70", "1,75", {}, {}, "22,86"},
        {"72.5", "1.80", {}, {}, "22,38"},
        {"70", "175", {}, altura, "0,00"},
    };
    for (const Caso& c : casos) {
        const QString p = QString::fromUtf8(c.peso), a = QString::fromUtf8(c.altura);
        EXPECT_EQ(MensagemPeso(p), c.msgPeso) << c.peso;
        EXPECT_EQ(MensagemAltura(a), c.msgAltura) << c.altura;
        // The index does not depend on the two messages: 200,01 kg at 3,01 m is refused twice and
        // still yields "22,08". A height typed in centimetres, 175, makes the quotient so small
        // that it shows "0,00".
        EXPECT_EQ(TFuncaoLocal::CalculaIMC(p, a), QString::fromUtf8(c.imc)) << c.peso << " / " << c.altura;
    }
}

namespace {
// This heading stands once in front of the list of faults. The cases hold only the items and the
// loops put the heading before them.
const QString kCab = QStringLiteral("Validações Atendimento de Atenção Básica: \n\n");
// The three texts carry no line end, so the cases append it; ValidaAtencaoBasica() closes each
// item with a line feed.
const QString kUrgencia = QStringLiteral(
    " - Para Atendimento de Urgência o tipo de consulta odontológica deve ser "
    "\"PRIMEIRA CONSULTA ODONTOLÓGICA PROGRAMÁTICA\" ou \"CONSULTA DE MANUTENÇÃO EM ODONTOLOGIA\"");
// Expected when conduct 15 is given with dental consultation type 4 under API version 3; with type
// 2 the same conduct passes.
const QString kConcluido = QStringLiteral(
    " - A conduta \"Tratamento concluído\" só pode ser informado quando o tipo de consulta odontológica for "
    "\"1 - Primeira consulta odontológica programática\" ou \"2 - Consulta de retorno em odontologia\"");
// Expected when conduct 17 is given with dental consultation type 1 under API version 3.
const QString kAlta = QStringLiteral(
    " - A conduta \"Alta do episódio\" não pode ser informada quando o tipo de consulta odontológica for "
    "\"1 - Primeira consulta odontológica programática\" ou \"2 - Consulta de retorno em odontologia\"");

// Builds a dentist's FAA with place, surveillance and conduct filled, so a fault can come only
// from the arguments. The default version 2 keeps the conduct rules out of the rows that test the
// attendance type.
TDadosAtencaoBasica dentista(int tipo, int tipoOdonto, QList<int> condutas = {15}, int versao = 2)
{
    TDadosAtencaoBasica d;
    d.temLocal = true;
    d.odontologo = true;
    d.tipoAtendimento = tipo;
    d.tipoConsultaOdonto = tipoOdonto;
    d.condutasOdonto = condutas;
    d.vigilancias = 1;
    d.versaoApi = versao;
    return d;
}

// Builds an FAA that is not marked as a dentist's, with one conduct and a patient. Each entry of
// condicoes is the sex one listed condition is limited to; an empty entry sets no limit.
TDadosAtencaoBasica individual(QStringList condicoes, QString sexo = QStringLiteral("M"),
                               QString sexoTexto = QStringLiteral("MASCULINO"))
{
    TDadosAtencaoBasica d;
    d.temLocal = true;
    d.tipoAtendimento = 2;
    d.sexosCondicoes = condicoes;
    d.condutas = 1;
    d.temPaciente = true;
    d.sexo = sexo;
    d.sexoTexto = sexoTexto;
    return d;
}
} // namespace

// The attendance type decides what the dental type may be: type 1 is refused outright, 2 needs a
// dental type, 4 forbids one, and 6 takes 1 or 4 but not 2.
TEST(RecepcaoRegras, DentistsFaaChecks)
{
    // itens holds the expected faults without the heading, and primeiro the control of the first
    // fault in the order of the list.
    struct Caso { TDadosAtencaoBasica d; QString itens; TControleEsus primeiro; };
    const Caso casos[] = {
        {dentista(1, 0), QStringLiteral(" - O tipo de atendimento selecionado não é permitido para consulta/atendimento odontológico \n"),
         TControleEsus::TipoAtendimento},
        {dentista(2, 0), QStringLiteral(" - Informar o tipo de consulta odontológica \n"), TControleEsus::TipoConsultaOdonto},
        {dentista(2, 2), {}, TControleEsus::Nenhum},
        {dentista(4, 1), QStringLiteral(" - Em atendimento de Consulta Inicial ou Orientação NÃO é permitido informar o Tipo de Consulta Odontológica \n"),
         TControleEsus::TipoConsultaOdonto},
        {dentista(4, 0), {}, TControleEsus::Nenhum},
        {dentista(6, 2), kUrgencia + QLatin1Char('\n'), TControleEsus::TipoConsultaOdonto},
        {dentista(6, 4), {}, TControleEsus::Nenhum},
        {dentista(6, 1), {}, TControleEsus::Nenhum},
        // The conduct rules apply under API version 3 only.
        {dentista(2, 4, {15}, 3), kConcluido + QLatin1Char('\n'), TControleEsus::TipoConsultaOdonto},
        {dentista(6, 4, {15}, 2), {}, TControleEsus::Nenhum},
        {dentista(2, 1, {17}, 3), kAlta + QLatin1Char('\n'), TControleEsus::TipoConsultaOdonto},
        {dentista(2, 2, {15}, 3), {}, TControleEsus::Nenhum},
        // Every fault in one text, the first control first.
        {[] { auto d = dentista(0, 0, {}); d.temLocal = false; d.vigilancias = 0; return d; }(),
         QStringLiteral(" - Informar o Local de Atendimento \n - Informar o Tipo de Atendimento \n"
                        " - Informar o tipo de vigilância em saúde bucal \n"
                        " - Informar a Conduta de Atendimento Odontológico\n"),
         TControleEsus::Local},
    };
    for (const Caso& c : casos) {
        const auto r = ValidaAtencaoBasica(c.d);
        // With no fault the whole message must be empty; a heading left alone would fail here.
        EXPECT_EQ(r.mensagem, c.itens.isEmpty() ? QString() : kCab + c.itens)
            << c.d.tipoAtendimento << "/" << c.d.tipoConsultaOdonto;
        EXPECT_EQ(r.primeiro, c.primeiro) << c.d.tipoAtendimento << "/" << c.d.tipoConsultaOdonto;
    }
}

// A single condition of the wrong sex is enough to refuse: for a male patient the list {no limit,
// "F"} fails although its first entry fits.
TEST(RecepcaoRegras, IndividualFaaChecks)
{
    const QString sexoM = QStringLiteral(" - Condição Avaliada selecionada não é permitida para paciente do sexo MASCULINO\n");
    struct Caso { TDadosAtencaoBasica d; QString itens; TControleEsus primeiro; };
    // The refusal names the sex with sexoTexto. When the patient's sex is empty, an "F" condition
    // is still refused, but with the general wording instead of a blank name.
    const Caso casos[] = {
        {individual({QString()}), {}, TControleEsus::Nenhum},
        {individual({QStringLiteral("M")}), {}, TControleEsus::Nenhum},
        {individual({QString(), QStringLiteral("F")}), sexoM, TControleEsus::GradeCondicao},
        {individual({QStringLiteral("M")}, QStringLiteral("F"), QStringLiteral("FEMININO")),
         QStringLiteral(" - Condição Avaliada selecionada não é permitida para paciente do sexo FEMININO\n"),
         TControleEsus::GradeCondicao},
        {individual({QStringLiteral("F")}, QString(), QString()),
         QStringLiteral(" - Condição Avaliada selecionada não é permitida para o sexo deste paciente\n"),
         TControleEsus::GradeCondicao},
        // CIAP2-01 filled and no listed condition passes, but the conduct is still required.
        {[] { auto d = individual({}); d.temCiap2_01 = true; d.condutas = 0; return d; }(),
         QStringLiteral(" - Informar a Conduta de Atendimento \n"), TControleEsus::GradeConduta},
        {[] { auto d = individual({}); d.condutas = 0; return d; }(),
         QStringLiteral(" - Informar a Condição Avaliada \n - Informar a Conduta de Atendimento \n"),
         TControleEsus::GradeCondicao},
        // Without a patient the sex of the listed conditions is not judged.
        {[] { auto d = individual({QStringLiteral("F")}); d.temPaciente = false; return d; }(), {}, TControleEsus::Nenhum},
    };
    for (const Caso& c : casos) {
        const auto r = ValidaAtencaoBasica(c.d);
        EXPECT_EQ(r.mensagem, c.itens.isEmpty() ? QString() : kCab + c.itens) << c.d.sexosCondicoes.join(',').toStdString();
        EXPECT_EQ(r.primeiro, c.primeiro);
    }
}

using RecepcaoSchema = DbTest;

// The inserts leave CODIGO out, so the keys 1 and 2 must come from the database. The expected
// values need a generator nobody has drawn from yet.
TEST_F(RecepcaoSchema, ProcedureRowsTakeTheirKeyFromTheGeneratorAndLookupsSortIgnoringAccents)
{
    db.execute(QStringLiteral("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, EXC) VALUES (1, '0301010072', 0)"));
    db.execute(QStringLiteral("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, EXC) VALUES (1, '0301010064', 0)"));
    // The sorted inner SELECT sets the order in which LIST joins the keys into one text.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM ATPROCEDNOVO ORDER BY CODIGO)")).toString(),
              QStringLiteral("1,2"));

    db.execute(QStringLiteral("INSERT INTO CONDICAO_AVALIADA (COD, DESCRICAO, LISTA_PRINCIPAL) VALUES (1, 'Úlcera', 'N')"));
    db.execute(QStringLiteral("INSERT INTO CONDICAO_AVALIADA (COD, DESCRICAO, LISTA_PRINCIPAL) VALUES (2, 'tosse', 'N')"));
    db.execute(QStringLiteral("INSERT INTO CONDICAO_AVALIADA (COD, DESCRICAO, LISTA_PRINCIPAL) VALUES (3, 'Asma', 'N')"));
    // The codes run against the alphabet: Asma is 3, tosse 2 and Úlcera 1. Sorting by the
    // description therefore gives "3,2,1", which the order of insertion could not.
    EXPECT_EQ(db.selectValue(QStringLiteral(
                  "SELECT LIST(COD, ',') FROM (SELECT COD FROM CONDICAO_AVALIADA "
                  "ORDER BY CAST(DESCRICAO AS DOM_SORT_UPPER_ACENT_100))")).toString(),
              QStringLiteral("3,2,1"));

    // The codes the reception's checks rely on are there.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOCAL_ATENDIMENTO WHERE COD = 1 AND ATIVO = 'S'")).toInt(), 1);
    // Types 1, 2, 4 and 6 are the ones the dentist's checks above tell apart; renumbering this
    // table would make those checks judge the wrong type.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(COD, ',') FROM (SELECT COD FROM TIPO_ATENDIMENTO_AB ORDER BY COD)")).toString(),
              QStringLiteral("1,2,4,6"));
    // The rule on conduct 17 quotes this description in its message, so code and text must stay
    // together.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DESCRICAO FROM CONDUTA_ATENDIMENTO_ODONTO WHERE COD = 17")).toString(),
              QStringLiteral("Alta do episódio"));
}

// dias is the distance to the earlier attendance and repet the limit, inclusive: 10 days with
// limit 10 warns, 11 does not. Day 0 warns even with limit 0 and has its own wording.
TEST(RecepcaoRegras, EarlierAttendanceWarning)
{
    struct Caso { int dias, repet; const char* esperado; };
    const Caso casos[] = {
        {0, 0, "O paciente já efetuou uma consulta hoje."},
        {1, 0, ""},
        {3, 10, "O paciente já efetuou uma consulta a 3 dia(s) atrás."},
        {10, 10, "O paciente já efetuou uma consulta a 10 dia(s) atrás."},
        {11, 10, ""},
        {-1, 10, ""},   // an FAA dated before the newest one
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MensagemConsultaAnterior(c.dias, c.repet), QString::fromUtf8(c.esperado)) << c.dias << "/" << c.repet;
}

TEST(RecepcaoRegras, MissingPatientRegisterItems)
{
    // The present moment is passed in as a fixed value, so the row with a birth date in the future
    // holds on whatever day the tests run.
    const QDateTime agora(QDate(2026, 12, 18), QTime(10, 0));
    TCadastroPaciente completo;
    completo.nomeMae = QStringLiteral("JOANA");
    completo.raca = QStringLiteral("5");
    completo.cartaoSus = QStringLiteral("700000000000001");
    completo.nascimento = QDate(1990, 1, 1);
    completo.temMunicipioNasc = completo.temSexo = completo.temEtnia = true;
    EXPECT_EQ(FaltasCadastroPaciente(completo, true, agora), QString());

    // Ethnicity is missing here too, yet it is not listed, since it is asked for only with race 5.
    TCadastroPaciente vazio;
    EXPECT_EQ(FaltasCadastroPaciente(vazio, true, agora),
              QStringLiteral(" - Nome da Mãe\n - Data Nascimento inválida\n - Município de nascimento\n"
                             " - Sexo\n - Raça\n - Cartão SUS\n"));
    // Without the e-SUS integration the mother and the birth place are not asked for.
    EXPECT_EQ(FaltasCadastroPaciente(vazio, false, agora),
              QStringLiteral(" - Data Nascimento inválida\n - Sexo\n - Raça\n - Cartão SUS\n"));

    // Starts from the complete register and spoils two items. The race " 5 " with blanks around it
    // still counts as 5, so the missing ethnicity is reported.
    TCadastroPaciente indigena = completo;
    indigena.temEtnia = false;
    indigena.nascimento = QDate(2026, 12, 19);   // after the server's now
    indigena.raca = QStringLiteral(" 5 ");
    EXPECT_EQ(FaltasCadastroPaciente(indigena, true, agora), QStringLiteral(" - Data Nascimento inválida\n - Etnia\n"));
    // Race "6" is reported as a missing race, and because it is not 5 the ethnicity is no longer
    // asked for.
    indigena.raca = QStringLiteral("6");
    EXPECT_EQ(FaltasCadastroPaciente(indigena, true, agora), QStringLiteral(" - Data Nascimento inválida\n - Raça\n"));
}
