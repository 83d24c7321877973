// Other domain helpers of TFuncaoLocal: holidays, schedule slots, late
// vaccines, the health card, patient warnings, warehouse filter, labels,
// code-edit keys, the reception opener and the receipt printer's port.
#include "TestDb.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "ReceiptPrinter.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// The schedule and vaccine functions take dates as text, so tests that calculate with QDate
// convert them here.
QString BR(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Register window opened by F3 in the key test.
class TfrmTesteTecla : public QWidget {};

// Stand-in of the reception window (attendance subsystem): the parts the
// opener on an attendance works with.
class TfrmRecepcao : public QWidget {
public:
    // The single record is posted, which takes the dataset out of insert state. The dsEdit state
    // checked in the reception test therefore comes from the opener and not from this constructor.
    TfrmRecepcao()
    {
        cdsAtendNovo = new TClientDataSet(this, QStringLiteral("cdsAtendNovo"));
        cdsAtendNovo->setObjectName(QStringLiteral("cdsAtendNovo"));
        cdsAtendNovo->AddField(QStringLiteral("CODIGO"), DbType::BigInt);
        cdsAtendNovo->CreateDataSet();
        cdsAtendNovo->Append();
        cdsAtendNovo->SetValue(QStringLiteral("CODIGO"), 1);
        cdsAtendNovo->Post();
        auto* layout = new QVBoxLayout(this);
        dbedtCodigo = new QLineEdit(this);
        dbedtCodigo->setObjectName(QStringLiteral("dbedtCodigo"));
        // Created after dbedtCodigo and so later in the tab order; finding the focus here shows
        // that the opener placed it.
        dbedtDataFAA = new QLineEdit(this);
        dbedtDataFAA->setObjectName(QStringLiteral("dbedtDataFAA"));
        layout->addWidget(dbedtCodigo);
        layout->addWidget(dbedtDataFAA);
    }
    TClientDataSet* cdsAtendNovo;
    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtDataFAA;
};

} // namespace

// Registration happens outside the unnamed namespace, which is closed for it and reopened
// afterwards. The tests then find the windows by the class name without its leading T, such as
// "frmTesteTecla".
REGISTRA_CLASSE(TfrmTesteTecla);
REGISTRA_CLASSE(TfrmRecepcao);

namespace {

// Adds row builders to the database, scripted dialogs and temporary directory that come from
// ShellTest, so a test can state its data in a few lines.
class DiversosTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base must run first because the database and modules used below come from it. The
        // fatal ASSERT skips the test body if the modules do not start, but Google Test still
        // calls TearDown.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // An ordinary user, so that rules which exempt the administrator apply; tests needing the
        // administrator switch to code 1 themselves.
        dmGeral->CodigoUsuario = QStringLiteral("7");
    }
    void TearDown() override
    {
        // The openers create windows that no test owns, so they are collected here.
        // topLevelWidgets() returns a list by value, which allows deleting during the loop, and
        // the windows go before the base fixture is taken down.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TfrmTesteTecla*>(w) || dynamic_cast<TfrmRecepcao*>(w)) delete w;
        ShellTest::TearDown();
    }

    // Deletes before inserting, so a repeated call replaces the parameter instead of leaving two
    // rows; the name is matched without regard to case. Tests change parameters between calls and
    // expect the next call to follow the new value.
    void param(const char* campo, const char* flag, int dias = 0)
    {
        db.execute(QStringLiteral("delete from config_aux where upper(campo) = upper(?)"), {S(campo)});
        db.execute(QStringLiteral("insert into config_aux (cod, campo, tipo, flag, dias) "
                                  "values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, 'F', ?, ?)"),
                   {S(campo), S(flag), dias});
    }
    // An invalid QVariant as ano stores a null year and marks the holiday as fixed; a real year
    // stores feriado_fixo = 0.
    void feriado(int cod, const char* descricao, int dia, int mes, QVariant ano)
    {
        db.execute(QStringLiteral("insert into feriados (cod, descricao, dia, mes, ano, feriado_fixo) values (?, ?, ?, ?, ?, ?)"),
                   {cod, S(descricao), dia, mes, ano, ano.isValid() ? 0 : 1});
    }
    // The name is built from the code, which lets the duplicate-card message be predicted: patient
    // 200 is "PACIENTE 200". No municipality is expressed by an empty cidade.
    void paciente(int cod, const char* cidade, const char* nsus = "")
    {
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades, nsus) values (?, ?, ?, ?)"),
                   {cod, QStringLiteral("PACIENTE %1").arg(cod), S(cidade), S(nsus)});
    }
    void medicamento(int cod, const char* nome, int vacina = 0)
    {
        db.execute(QStringLiteral("insert into medic (cod, nome, nomeabr, vacina) values (?, ?, ?, ?)"),
                   {cod, S(nome), S(nome), vacina});
    }
    // Returns what was shown since the last dialogs->clear(), so an exact comparison also proves
    // that nothing else appeared.
    QStringList mensagens() const { return dialogs->texts(); }
};

} // namespace

// ---------------------------------------------------------------- holidays

TEST_F(DiversosTest, HolidaysWithoutAYearRepeatEveryYear)
{
    feriado(1, "NATAL", 25, 12, QVariant());
    feriado(2, "EMANCIPACAO 2019", 24, 12, 2019);
    // This row stays in the table while years without that day are looked up, so it must neither
    // disturb other holidays nor move to 28/02 or 01/03 in 2023.
    feriado(3, "BISSEXTO", 29, 2, QVariant());      // fixed holiday on 29/02
    feriado(4, "DIA A", 1, 5, QVariant());
    feriado(5, "DIA B", 1, 5, 2024);
    struct Caso {
        QDate data;
        bool feriado;
        const char* descricao;
    } casos[] = {
        {{2019, 12, 25}, true, "NATAL"},
        {{2023, 12, 25}, true, "NATAL"},              // a year without 29/02
        {{2031, 12, 25}, true, "NATAL"},
        {{2019, 12, 24}, true, "EMANCIPACAO 2019"},
        {{2020, 12, 24}, false, ""},
        {{2024, 2, 29}, true, "BISSEXTO"},
        {{2023, 2, 28}, false, ""},
        {{2023, 3, 1}, false, ""},
        {{2025, 5, 1}, true, "DIA A"},
        {{2024, 5, 2}, false, ""},
    };
    // Both functions are asked about the same day because they have to agree: a day that is no
    // holiday has an empty description.
    for (const Caso& c : casos) {
        EXPECT_EQ(TFuncaoLocal::EhFeriado(c.data), c.feriado) << BR(c.data).toStdString();
        EXPECT_EQ(TFuncaoLocal::DescricaoFeriado(c.data), S(c.descricao)) << BR(c.data).toStdString();
    }
    // Two holidays on one day: both descriptions.
    QStringList dois = TFuncaoLocal::DescricaoFeriado(QDate(2024, 5, 1)).split(QLatin1Char(','));
    // The test does not depend on the order in which the two names are joined, so they are sorted
    // first. The separator is a bare comma, without a space.
    std::sort(dois.begin(), dois.end());
    EXPECT_EQ(dois, (QStringList{S("DIA A"), S("DIA B")}));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(DiversosTest, AHolidayCheckThatCannotReadTheTableCountsAsAHoliday)
{
    // With the connection closed the two functions fail differently: EhFeriado answers true, so an
    // unreadable day is treated as closed, while DescricaoFeriado returns an empty text. Each
    // shows one message.
    dmConexao->SQLConexao.close();
    EXPECT_TRUE(TFuncaoLocal::EhFeriado(QDate(2024, 3, 12)));
    // Fatal on purpose: the next line indexes the first message, which would be out of range in an
    // empty list.
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].startsWith(S("Não foi possível verificar se 12/03/2024 é feriado")));
    dialogs->clear();
    EXPECT_EQ(TFuncaoLocal::DescricaoFeriado(QDate(2024, 3, 12)), QString());
    EXPECT_EQ(mensagens().size(), 1);
}

// ---------------------------------------------------------------- schedule slots

TEST_F(DiversosTest, SlotsOfAScheduleOnADay)
{
    db.execute(S("insert into funcionarios (cod, nome, ativo) values (5, 'ANA', 'S')"));
    db.execute(S("insert into funcionarios (cod, nome, ativo) values (6, 'BIA', 'N')"));
    // Schedules 1 and 2 belong to the same professional, unit and specialty. From 01/06/2024 the
    // newer one replaces the older, so their slots are not added together.
    db.execute(S("insert into grade_horario (cod, med, unid, esp, inicio) values (1, 5, 1, 2, '2024-01-01')"));
    db.execute(S("insert into grade_horario (cod, med, unid, esp, inicio) values (2, 5, 1, 2, '2024-06-01')"));
    db.execute(S("insert into grade_horario (cod, med, unid, esp, inicio) values (3, 6, 1, 2, '2024-01-01')"));
    auto slot = [&](int cod, int grade, const char* dia, int quant, int ativo, QVariant inicio, QVariant fim) {
        db.execute(S("insert into funchora (codigo, comp, dia, quant, ativo, dtinicio, dtterm) values (?, ?, ?, ?, ?, ?, ?)"),
                   {cod, grade, S(dia), quant, ativo, inicio, fim});
    };
    // Schedule 1 stays open-ended, so its 10 places would still match in June; the expected 7 on
    // 03/06 shows that only schedule 2, with 4 + 3, is counted.
    slot(1, 1, "Segunda-Feira", 10, 1, QDate(2024, 1, 1), QVariant());
    slot(2, 2, "Segunda-Feira", 4, 1, QDate(2024, 6, 1), QVariant());
    slot(3, 2, "Segunda-Feira", 3, 1, QDate(2024, 6, 1), QVariant());
    slot(4, 2, "Segunda-Feira", 50, 0, QDate(2024, 6, 1), QVariant());     // inactive
    slot(5, 2, "Terça-Feira", 6, 1, QDate(2024, 6, 1), QVariant());        // open end
    slot(6, 2, "Quarta-Feira", 5, 1, QDate(2024, 6, 1), QDate(2024, 6, 30));
    slot(7, 3, "Segunda-Feira", 9, 1, QDate(2024, 1, 1), QVariant());
    // An exception replaces the weekly total during its days, both limits included: 0 places on
    // 01/07 and 2 on 05/08. Quarta-Feira on 03/07 falls in the first one and also gives 0.
    db.execute(S("insert into func_excessao (cod, grade_cod, tipo, dtinic, dtterm, qtddia) values (1, 2, 'R', '2024-07-01', '2024-07-10', 0)"));
    db.execute(S("insert into func_excessao (cod, grade_cod, tipo, dtinic, dtterm, qtddia) values (2, 2, 'R', '2024-08-05', '2024-08-05', 2)"));

    struct Caso {
        const char* escala;      // Inicio_Escala
        // Inicio_Escala decides whether a slot's own validity is checked. On 17/07/2024 the
        // Wednesday slot, which ended on 30/06, still gives 5 with "N" but 0 with "S".
        const char* prof;
        QDate data;
        int diaSemana;
        int vagas;
    } casos[] = {
        {"N", "5", {2024, 5, 6}, 1, 10},     // only the first schedule had started
        {"N", "5", {2024, 6, 3}, 1, 7},      // the newest schedule; the inactive slot does not count
        {"N", "5", {2024, 7, 1}, 1, 0},      // an exception of 0 wins over the weekly slots
        {"N", "5", {2024, 7, 3}, 3, 0},
        {"N", "5", {2024, 8, 5}, 1, 2},
        {"N", "5", {2024, 7, 17}, 3, 5},     // validity not looked at
        {"S", "5", {2024, 7, 17}, 3, 0},     // after the slot's end
        {"S", "5", {2025, 1, 7}, 2, 6},      // open end counts up to 31/12/2222
        {"N", "5", {2024, 6, 6}, 4, 0},      // no slot on Thursdays
        {"N", "5", {2023, 12, 25}, 1, 0},    // before any schedule
        {"N", "6", {2024, 5, 6}, 1, 0},      // inactive professional
    };
    for (const Caso& c : casos) {
        // Guards the table itself: a date on the wrong weekday would give 0 places for a reason
        // the row does not mean to test.
        ASSERT_EQ(c.data.dayOfWeek(), c.diaSemana) << BR(c.data).toStdString();
        param("Inicio_Escala", c.escala);
        EXPECT_EQ(TFuncaoLocal::QuantidadeAgenda(S("1"), S("2"), S(c.prof), BR(c.data)), c.vagas)
            << c.escala << " " << BR(c.data).toStdString();
    }
    // A blank date or an empty unit gives 0 places without a message, so a form that is only
    // partly filled can ask safely.
    EXPECT_EQ(TFuncaoLocal::QuantidadeAgenda(S("1"), S("2"), S("5"), S("  /  /    ")), 0);
    EXPECT_EQ(TFuncaoLocal::QuantidadeAgenda(S(""), S("2"), S("5"), S("06/05/2024")), 0);
    EXPECT_TRUE(mensagens().isEmpty());
}

// ---------------------------------------------------------------- late vaccines

TEST_F(DiversosTest, LateVaccines)
{
    medicamento(1, "VACINA A", 1);
    medicamento(2, "VACINA B", 1);
    medicamento(3, "DIPIRONA", 0);
    // The calendar holds ages in months: vaccine 1 has doses due at 2 and 4, vaccine 2 one at 12.
    // Patient 100 has only the first of these, patient 101 both doses of vaccine 1.
    db.execute(S("insert into vacina_cal (cod, codvacina, tipo, idade) values (10, 1, 0, 2)"));
    db.execute(S("insert into vacina_cal (cod, codvacina, tipo, idade) values (11, 1, 1, 4)"));
    db.execute(S("insert into vacina_cal (cod, codvacina, tipo, idade) values (20, 2, 0, 12)"));
    const QDate hoje = dmGeral->DataSessao;
    paciente(100, "4305108");
    paciente(101, "4305108");
    db.execute(S("insert into vacina_his (cod, codpac, coddose, data) values (1, 100, 10, current_date)"));
    db.execute(S("insert into vacina_his (cod, codpac, coddose, data) values (2, 101, 10, current_date)"));
    db.execute(S("insert into vacina_his (cod, codpac, coddose, data) values (3, 101, 11, current_date)"));
    const QString atrasadaA = S("Vacina [VACINA A] está atrasada");

    // 6 months old: the second dose of A (due at 4 months) is late.
    EXPECT_TRUE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), BR(hoje.addMonths(-6)), true));
    EXPECT_EQ(mensagens(), QStringList{atrasadaA});
    dialogs->clear();
    // The last argument changes the result but not the warning: with false the same message is
    // shown and the function still returns false.
    EXPECT_FALSE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), BR(hoje.addMonths(-6)), false));
    EXPECT_EQ(mensagens(), QStringList{atrasadaA});
    // Both doses of A given, B not due yet.
    dialogs->clear();
    // At 6 months the dose of vaccine 2, due at 12, is still ahead, so a patient with both doses
    // of vaccine 1 has nothing late.
    EXPECT_FALSE(TFuncaoLocal::VerificaVacinaAtrasada(S("101"), BR(hoje.addMonths(-6)), true));
    EXPECT_TRUE(mensagens().isEmpty());
    // Nothing checked without a birth date or with the warning off.
    EXPECT_FALSE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), S("  /  /    "), true));
    param("Vacina_Atrasada", "N");
    EXPECT_FALSE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), BR(hoje.addMonths(-6)), true));
    EXPECT_TRUE(mensagens().isEmpty());

    // Oldest age checked: exactly the parameter's years still checked.
    param("Vacina_Atrasada", "S");
    // The limit is held in years in the dias column. With 1, an age of 12 months is still checked
    // and 13 is not. At exactly 12 months no message appears for vaccine 2, whose dose is due at
    // that age.
    param("IdadeMax_Vacina", "", 1);
    EXPECT_TRUE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), BR(hoje.addMonths(-12)), true));
    EXPECT_EQ(mensagens(), QStringList{atrasadaA});
    dialogs->clear();
    EXPECT_FALSE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), BR(hoje.addMonths(-13)), true));
    EXPECT_TRUE(mensagens().isEmpty());
    // 0 reads as 18 years.
    param("IdadeMax_Vacina", "", 0);
    EXPECT_TRUE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), BR(hoje.addYears(-18)), true));
    dialogs->clear();
    EXPECT_FALSE(TFuncaoLocal::VerificaVacinaAtrasada(S("100"), BR(hoje.addYears(-18).addMonths(-1)), true));
    EXPECT_TRUE(mensagens().isEmpty());
}

// ---------------------------------------------------------------- the health card

TEST_F(DiversosTest, NationalHealthCard)
{
    paciente(200, "4305108", "123456789010000");
    // A card needs 15 digits whose sum, weighted 15 down to 1, is a multiple of 11:
    // 123456789010000 gives 440 = 40 * 11, and a last digit of 9 makes it 449. Wrong length or all
    // zeros gives one message; a bad sum or a letter gives another, which for a professional names
    // the professional.
    struct Caso {
        const char* numero;
        const char* paciente;
        bool ehPaciente;
        bool resultado;
        const char* aviso;
        bool duplicado = false;   // looked for only when messages are on
    } casos[] = {
        {"", "", true, true, nullptr},
        {"   ", "", false, true, nullptr},
        {"000000000000000", "", true, false, "Número do Cartão do SUS Inválido"},
        {"12345678901000", "", false, false, "Número do Cartão do SUS Inválido"},
        {"1234567890100000", "", true, false, "Número do Cartão do SUS Inválido"},
        {"123456789010000", "200", true, true, nullptr},          // the patient's own card
        {" 123456789010000 ", "", true, true, nullptr},
        {"100000000000090", "", true, true, nullptr},             // first digit 1, provisional rule
        {"300000000000050", "", true, true, nullptr},             // any first digit
        {"123456789010009", "", true, false, "Número do Cartão do SUS inválido."},
        {"123456789010009", "", false, false, "Número do CNS do Profissional inválido."},
        {"12345678901000A", "", true, false, "Número do Cartão do SUS inválido."},
        {"123456789010000", "201", true, false, "Cartão do SUS já existente para PACIENTE 200", true},
        {"123456789010000", "201", false, true, nullptr},         // a professional's card
    };
    for (const Caso& c : casos) {
        for (bool mensagens_ : {true, false}) {
            dialogs->clear();
            // The search for another patient with the same card runs only when messages are on, so
            // the duplicate row is accepted in silent mode. A caller that validates silently gets
            // no uniqueness check.
            const bool esperado = c.duplicado && !mensagens_ ? true : c.resultado;
            EXPECT_EQ(TFuncaoLocal::ValidaCNS(S(c.numero), S(c.paciente), c.ehPaciente, mensagens_), esperado)
                << c.numero << " " << c.paciente << " " << mensagens_;
            if (mensagens_ && c.aviso) EXPECT_EQ(mensagens(), QStringList{S(c.aviso)}) << c.numero;
            else EXPECT_TRUE(mensagens().isEmpty()) << c.numero;
        }
    }
    // Required cards.
    param("SUS_Obrigatorio", "S");
    param("CNS_Obrigatorio", "S");
    dialogs->clear();
    EXPECT_FALSE(TFuncaoLocal::ValidaCNS(S(" "), S(""), true, true));
    EXPECT_FALSE(TFuncaoLocal::ValidaCNS(S(""), S(""), false, true));
    EXPECT_EQ(mensagens(), (QStringList{S("Cartão do SUS é obrigatório"), S("Número do CNS do Profissional é obrigatório")}));
}

// ---------------------------------------------------------------- patient warnings

TEST_F(DiversosTest, PatientOfAnotherMunicipality)
{
    db.execute(S("insert into cidades (codi_cidades, nome_cidades) values (4305108, 'CAXIAS DO SUL')"));
    db.execute(S("insert into cidades (codi_cidades, nome_cidades) values (4314902, 'PORTO ALEGRE')"));
    // The patient's municipality is compared with this one, so patient 300 is local and passes
    // without a question.
    dmConexao->PrefeituraCidade = S("4305108");
    paciente(300, "4305108");
    paciente(301, "4314902");
    paciente(302, "");
    const QString pergunta = S("Paciente cadastrado em [PORTO ALEGRE]. Continuar o atendimento?");

    EXPECT_FALSE(TFuncaoLocal::PacienteOutroMunicipio(S("300")));
    // An unknown patient code is treated like a local one: no question and no block.
    EXPECT_FALSE(TFuncaoLocal::PacienteOutroMunicipio(S("999")));
    EXPECT_TRUE(mensagens().isEmpty());
    // The answer has to be queued before the call that opens the question. True means the
    // attendance must stop, so mbYes leads to false and mbNo to true.
    dialogs->answer(mbYes);
    EXPECT_FALSE(TFuncaoLocal::PacienteOutroMunicipio(S("301")));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, pergunta);
    EXPECT_EQ(dialogs->shown[0].caption, S("Morvexa"));
    EXPECT_EQ(dialogs->shown[0].buttons, mbYes | mbNo);
    dialogs->clear();
    dialogs->answer(mbNo);
    EXPECT_TRUE(TFuncaoLocal::PacienteOutroMunicipio(S("301")));
    // A patient without municipality is asked about too; the text join never breaks.
    dialogs->clear();
    dialogs->answer(mbNo);
    EXPECT_TRUE(TFuncaoLocal::PacienteOutroMunicipio(S("302")));
    EXPECT_EQ(mensagens(), QStringList{S("Paciente cadastrado em []. Continuar o atendimento?")});

    // Blocking turns the question into a plain notice: no answer is queued because none is asked
    // for, and the result is true.
    param("Bloq_Outro_Municipio", "S");
    dialogs->clear();
    EXPECT_TRUE(TFuncaoLocal::PacienteOutroMunicipio(S("301")));
    EXPECT_EQ(mensagens(), QStringList{S("Paciente cadastrado em [PORTO ALEGRE].")});
    // Switches the whole check off and takes precedence over the block, which is still set to "S"
    // from the step before.
    param("Outro_Municipio", "N");
    dialogs->clear();
    EXPECT_FALSE(TFuncaoLocal::PacienteOutroMunicipio(S("301")));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(DiversosTest, MedicineAllergy)
{
    medicamento(10, "AMOXICILINA");
    medicamento(11, "DIPIRONA");
    paciente(300, "4305108");
    db.execute(S("insert into pacxale (pac, med) values (300, 10)"));
    EXPECT_TRUE(TFuncaoLocal::PacienteAlergico(S("300"), S("10")));
    EXPECT_EQ(mensagens(), QStringList{S("Paciente possui ALERGIA a AMOXICILINA")});
    dialogs->clear();
    EXPECT_FALSE(TFuncaoLocal::PacienteAlergico(S("300"), S("11")));
    // Empty codes are not an error: no allergy is reported and no message appears.
    EXPECT_FALSE(TFuncaoLocal::PacienteAlergico(S(""), S("")));
    EXPECT_TRUE(mensagens().isEmpty());
    // An allergy that cannot be read stops the dispensing.
    dmConexao->SQLConexao.close();
    // The same pair gave false while the table could be read. Without the connection the function
    // returns true, so callers that stop on true also stop when the answer is unknown.
    EXPECT_TRUE(TFuncaoLocal::PacienteAlergico(S("300"), S("11")));
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].startsWith(S("Não foi possível verificar as alergias do paciente.")));
}

TEST_F(DiversosTest, AllergyWarningSwitchedOff)
{
    medicamento(10, "AMOXICILINA");
    db.execute(S("insert into pacxale (pac, med) values (300, 10)"));
    // The allergy row exists, so the false below comes from the parameter and not from missing
    // data.
    param("Paciente_Alergia", "N");
    EXPECT_FALSE(TFuncaoLocal::PacienteAlergico(S("300"), S("10")));
    EXPECT_TRUE(mensagens().isEmpty());
}

// ---------------------------------------------------------------- warehouse filter

TEST_F(DiversosTest, WarehouseFilterOfStockReports)
{
    // The permitted codes are kept as a parenthesised list; filling the edit removes the
    // parentheses and gives "1,4,7".
    dmConexao->AlmoxarifadosPermitidos = S("(1,4,7)");
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* chk = new QCheckBox(&janela);
    auto* edt = new QLineEdit(&janela);
    layout->addWidget(chk);
    layout->addWidget(edt);

    // Switch off: nothing is filled and nothing is required.
    TFuncaoLocal::PreencheAlmoxRelatorio(chk, edt);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_TRUE(TFuncaoLocal::ValidaAlmoxRelatorio(chk, edt));

    param("Relat_Almox_Autor", "S");
    TFuncaoLocal::PreencheAlmoxRelatorio(chk, edt);
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(edt->text(), S("1,4,7"));
    EXPECT_TRUE(TFuncaoLocal::ValidaAlmoxRelatorio(chk, edt));
    edt->clear();
    // Box and list are required together: a ticked box with an empty list is refused, and so is a
    // list with the box unticked. Both cases use the same message.
    EXPECT_FALSE(TFuncaoLocal::ValidaAlmoxRelatorio(chk, edt));
    chk->setChecked(false);
    edt->setText(S("1"));
    EXPECT_FALSE(TFuncaoLocal::ValidaAlmoxRelatorio(chk, edt));
    EXPECT_EQ(mensagens(), (QStringList{S("Nenhum almoxarifado foi selecionado"), S("Nenhum almoxarifado foi selecionado")}));
    // A code outside the user's warehouses, typed or inside a range, is refused when printing too.
    chk->setChecked(true);
    // A range is expanded before checking: "4-7" covers 5 and 6, and only the first forbidden
    // code, 5, is reported even though both ends are permitted.
    for (const char* lista : {"1,9", "4-7"}) {
        dialogs->clear();
        edt->setText(S(lista));
        EXPECT_FALSE(TFuncaoLocal::ValidaAlmoxRelatorio(chk, edt)) << lista;
        EXPECT_EQ(mensagens(), QStringList{S(lista[0] == '1' ? "Almoxarifado [9] não autorizado" : "Almoxarifado [5] não autorizado")});
    }
    dialogs->clear();
    chk->setChecked(false);

    // Stray commas are cleaned, ",1,,4," becoming "1,4", but forbidden codes are only reported and
    // stay in the edit for the user to correct. An empty edit also brings a message.
    struct Caso {
        const char* digitado;
        const char* arrumado;
        const char* aviso;
    } casos[] = {
        {",1,,4,", "1,4", nullptr},
        {"1,3", "1,3", "Almoxarifado [3] não autorizado"},
        {"4-7", "4-7", "Almoxarifado [5] não autorizado"},
        {"7", "7", nullptr},
        {"", "", "Almoxarifado deve ser informado"},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        edt->setText(S(c.digitado));
        TFuncaoLocal::ValidaAlmoxDigitados(edt);
        EXPECT_EQ(edt->text(), S(c.arrumado));
        EXPECT_EQ(mensagens(), c.aviso ? QStringList{S(c.aviso)} : QStringList()) << c.digitado;
    }

    // The administrator is exempt from filling and requiring.
    dmGeral->CodigoUsuario = S("1");
    dialogs->clear();
    chk->setChecked(false);
    edt->clear();
    TFuncaoLocal::PreencheAlmoxRelatorio(chk, edt);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_TRUE(TFuncaoLocal::ValidaAlmoxRelatorio(chk, edt));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(DiversosTest, WarehouseSearchOffersTheUsersWarehouses)
{
    db.execute(S("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (1, 'CENTRAL')"));
    db.execute(S("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (3, 'OUTRO')"));
    db.execute(S("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (4, 'FARMACIA')"));
    dmConexao->AlmoxarifadosPermitidos = S("(1,4)");
    param("Relat_Almox_Autor", "S");
    QCheckBox chk;
    QLineEdit edt;
    edt.setText(S("1"));
    QStringList oferecidos;
    int buscas = 0;
    // Runs when the search window is shown and plays the user: loads the rows, notes what is
    // offered, picks warehouse 4 and confirms. It is a static member, so the setting outlives this
    // test unless it is cleared.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& f) {
        ++buscas;
        f.CarregaTudo();
        TClientDataSet* ds = f.cdsPesqGen;
        const int cod = ds->FieldByName(S("COD"))->Index();
        const int nome = ds->FieldByName(S("NOME"))->Index();
        int escolhida = -1;
        for (int linha = 0; linha < f.dscPesqGen->rowCount(); ++linha) {
            // Shown rows and stored records have different indexes. Values are read through the
            // record index from Origem, while the row to select must remain the shown one.
            const int origem = f.dscPesqGen->Origem(linha);
            oferecidos << f.dscPesqGen->ValorCampo(origem, nome).toString();
            if (f.dscPesqGen->ValorCampo(origem, cod).toInt() == 4) escolhida = linha;
        }
        f.DefineLinhaAtual(escolhida);
        f.btnOKClick();
    };
    // With the box unticked the window must not open at all; the counter proves it, since the edit
    // alone would look the same.
    TFuncaoLocal::PesquisaAlmoxarifado(&chk, &edt);   // box not ticked: no search
    EXPECT_EQ(buscas, 0);
    chk.setChecked(true);
    TFuncaoLocal::PesquisaAlmoxarifado(&chk, &edt);
    // The callback captures local variables by reference and must not survive them, so it is
    // removed before the test ends.
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(oferecidos, (QStringList{S("CENTRAL"), S("FARMACIA")}));
    // The choice is added to the codes already typed, joined by a comma and a space, instead of
    // replacing them.
    EXPECT_EQ(edt.text(), S("1, 4"));
}

TEST_F(DiversosTest, MedicineTypeCondition)
{
    db.execute(S("insert into tab_tipo (cod, nome) values (1, 'TIPO_MEDICAM')"));
    auto item = [&](int cod, const char* nome, const char* sigla, const char* ativo) {
        db.execute(S("insert into tab_nome (cod, nome, sigla, tab_tipo_cod, ativo, usuario_cod) values (?, ?, ?, 1, ?, 1)"),
                   {cod, S(nome), S(sigla), S(ativo)});
    };
    QCheckBox chk;
    // Without the tick the list is ignored and the condition is empty, so it can be appended to a
    // query unconditionally.
    EXPECT_EQ(TFuncaoLocal::SQLFiltroTipoMedicamento(&chk, S("1"), S("Sigla"), S("m.tipo")), QString());
    chk.setChecked(true);
    EXPECT_EQ(TFuncaoLocal::SQLFiltroTipoMedicamento(&chk, S("1"), S("Sigla"), S("m.tipo")), QString());   // empty list
    item(1, "COMPRIMIDO", "CP", "S");
    item(2, "XAROPE", "XP", "S");
    item(3, "POMADA", "PM", "N");
    // Codes are translated through the item table, with campo choosing between the abbreviation
    // and the name. An unknown code alone gives no condition, but next to others it stays as its
    // own text: "1, 9" compares with 'CP' or '9'. Several values are wrapped in an outer pair of
    // parentheses so that the OR stays inside the AND.
    struct Caso {
        const char* lista;
        const char* campo;
        const char* condicao;
    } casos[] = {
        {"", "Sigla", ""},
        {"1", "Sigla", " AND (m.tipo = 'CP')"},
        {" 2 ", "Nome", " AND (m.tipo = 'XAROPE')"},
        {"9", "Sigla", ""},
        {"3", "Sigla", ""},                                                   // inactive item
        {"1,2", "Sigla", " AND ((m.tipo = 'CP') OR (m.tipo = 'XP'))"},
        {"1, 9", "Sigla", " AND ((m.tipo = 'CP') OR (m.tipo = '9'))"},
        {"(2)", "Sigla", " AND (m.tipo = 'XP')"},
        {"1-2", "Sigla", " AND ((m.tipo = 'CP') OR (m.tipo = 'XP'))"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFuncaoLocal::SQLFiltroTipoMedicamento(&chk, S(c.lista), S(c.campo), S("m.tipo")), S(c.condicao)) << c.lista;
    EXPECT_TRUE(mensagens().isEmpty());

    // Anything but codes and ranges is refused before the report runs.
    for (const char* ruim : {"1) OR (1=1", "1;DROP TABLE X", "1-2-3", "a-b", "1,x' or '1'='1"}) {
        dialogs->clear();
        // The refusal shows a single message and then raises EAbort, so the caller never receives
        // a condition built from such a list.
        EXPECT_THROW(TFuncaoLocal::SQLFiltroTipoMedicamento(&chk, S(ruim), S("Sigla"), S("m.tipo")), EAbort) << ruim;
        ASSERT_EQ(mensagens().size(), 1) << ruim;
        EXPECT_TRUE(mensagens()[0].startsWith(S("Código inválido na lista: ["))) << mensagens()[0].toStdString();
    }
}

// ---------------------------------------------------------------- labels and lookups

TEST_F(DiversosTest, LabelsAndNames)
{
    // A local type with just a Text member is enough for the report variants, which means they
    // depend on that member and not on a particular label class.
    struct Rotulo {
        QString Text;
    } rotulo;
    QLineEdit edt;
    const char* sexos[][2] = {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"", "Indefinido"}, {"X", "Indefinido"}};
    for (const auto& s : sexos) {
        TFuncaoLocal::SexoExtenso(S(s[0]), &edt);
        EXPECT_EQ(edt.text(), S(s[1]));
        TFuncaoLocal::SexoExtensoRel(S(s[0]), &rotulo);
        EXPECT_EQ(rotulo.Text, S(s[1]));
    }
    const char* racas[][2] = {{"1", "Branca"}, {"2", "Preta"}, {"3", "Parda"}, {"4", "Amarela"},
                              {"5", "Indígena"}, {"9", "Indefinida"}, {"", "Indefinida"}, {"A", "Indefinida"}};
    for (const auto& r : racas) {
        TFuncaoLocal::RacaCorRel(S(r[0]), &rotulo);
        EXPECT_EQ(rotulo.Text, S(r[1])) << r[0];
    }
    // Weight divided by height squared, with two decimals and a decimal comma: 70 / (1.75 * 1.75)
    // = 22.857, shown as 22,86. Point and comma are both read. A zero or empty height gives an
    // empty text instead of a division by zero, an unreadable weight counts as 0, and thousands
    // are not separated.
    const char* imc[][3] = {{"70", "1.75", "22,86"}, {"70", "1,75", "22,86"}, {"70,5", "1,75", "23,02"},
                            {"70", "0", ""}, {"70", "", ""}, {"abc", "1,75", "0,00"}, {"7000", "1", "7000,00"}};
    for (const auto& i : imc) EXPECT_EQ(TFuncaoLocal::CalculaIMC(S(i[0]), S(i[1])), S(i[2])) << i[0] << " " << i[1];

    db.execute(S("insert into unidadesdemedida (codi_unidades, nome_unidades, sigla) values (3, 'COMPRIMIDO', 'CP')"));
    db.execute(S("insert into fornecedores (codi_fornecedores, nome_fornecedores) values (8, 'DISTRIBUIDORA SUL')"));
    EXPECT_EQ(TFuncaoLocal::NomeUnidadeMedida(S("3")), S("COMPRIMIDO"));
    EXPECT_EQ(TFuncaoLocal::NomeFornecedor(S("8")), S("DISTRIBUIDORA SUL"));
    // Empty, unknown and non-numeric codes give the same fallback text, and none of them may raise
    // a database message.
    for (const char* codigo : {"", "9", "abc"}) {
        EXPECT_EQ(TFuncaoLocal::NomeUnidadeMedida(S(codigo)), S("Não Informado"));
        EXPECT_EQ(TFuncaoLocal::NomeFornecedor(S(codigo)), S("Não Informado"));
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

// ---------------------------------------------------------------- windows

TEST_F(DiversosTest, SearchKeysOfACodeEdit)
{
    dmGeral->CodigoUsuario = S("1");
    QPushButton botao;
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] { ++cliques; });
    // F2 can arrive as the Windows key code 113 or as Qt's own constant, and both must click the
    // search button.
    for (int f2 : {113, int(Qt::Key_F2)}) {
        int tecla = f2;
        TFuncaoLocal::TeclaPesquisa(S("frmTesteTecla"), &botao, tecla, false);
    }
    EXPECT_EQ(cliques, 2);
    int tecla = Qt::Key_A;
    TFuncaoLocal::TeclaPesquisa(S("frmTesteTecla"), &botao, tecla, false);
    tecla = 114;
    // F3 with an empty window name does nothing; in particular it does not fall back to clicking
    // the button.
    TFuncaoLocal::TeclaPesquisa(S(""), &botao, tecla, false);
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(TFuncaoConfig::LocalizaForm(S("frmTesteTecla")), nullptr);
    // F3 opens the register window by its name.
    tecla = 114;
    // F3 does not touch the button, so a null one is accepted here.
    TFuncaoLocal::TeclaPesquisa(S("frmTesteTecla"), nullptr, tecla, true);
    QWidget* form = TFuncaoConfig::LocalizaForm(S("frmTesteTecla"));
    ASSERT_NE(form, nullptr);
    EXPECT_NE(dynamic_cast<TfrmTesteTecla*>(form), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cliques, 2);
}

TEST_F(DiversosTest, ReceptionOpensOnTheAttendance)
{
    dmGeral->CodigoUsuario = S("1");
    // The spaces around the number must be removed before it reaches the code edit, which is
    // expected to show just "123".
    TFuncaoLocal::AbreRecepcao(S(" 123 "));
    auto* form = dynamic_cast<TfrmRecepcao*>(TFuncaoConfig::LocalizaForm(S("frmRecepcao")));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->cdsAtendNovo->State(), TDataSetState::dsEdit);
    EXPECT_EQ(form->dbedtCodigo->text(), S("123"));
    // QWidget::focusWidget() gives the child that has or would get the focus in this window, so
    // the check does not need the window to be active.
    EXPECT_EQ(form->focusWidget(), form->dbedtDataFAA);
    EXPECT_TRUE(mensagens().isEmpty());
    // Opened again while it is open: the record already in edit stays so.
    TFuncaoLocal::AbreRecepcao(S("124"));
    EXPECT_EQ(form->dbedtCodigo->text(), S("124"));
    EXPECT_EQ(form->cdsAtendNovo->State(), TDataSetState::dsEdit);
}

// ---------------------------------------------------------------- receipt printer port

namespace {
// Records each call in order and reports success. Only the result of closing can be changed,
// because that is the failure the test provokes; the numeric arguments of FormataTX are ignored.
struct ImpressoraQueRegistra : IReceiptPrinter {
    QStringList chamadas;
    int resultadoFecha = 1;
    int IniciaPorta(const QString& porta) override { chamadas << S("IniciaPorta ") + porta; return 1; }
    int FechaPorta() override { chamadas << S("FechaPorta"); return resultadoFecha; }
    int ConfiguraModeloImpressora(int modelo) override { chamadas << S("Modelo %1").arg(modelo); return 1; }
    int FormataTX(const QString& t, int, int, int, int, int) override { chamadas << S("FormataTX ") + t; return 1; }
};
} // namespace

TEST_F(DiversosTest, ReceiptPrinterPortOpensAfterClosingAndSettingTheModel)
{
    ImpressoraQueRegistra fake;
    // The replacement is global and fake lives on the stack, so the previous printer is kept here
    // and must be put back before the test returns.
    IReceiptPrinter* anterior = SetReceiptPrinter(&fake);
    TFuncaoLocal::AbrePortaImpressora(S(" LPT1 "));
    // The order matters: the port is closed first, the model is set while it is closed, and only
    // then is it opened, with the spaces around its name removed.
    EXPECT_EQ(fake.chamadas, (QStringList{S("FechaPorta"), S("Modelo 4"), S("IniciaPorta LPT1")}));
    EXPECT_TRUE(mensagens().isEmpty());
    // A failed close is reported and the port is opened all the same.
    fake.chamadas.clear();
    // Anything but a success from closing, here 0, produces a warning, yet the model and the
    // opening still follow.
    fake.resultadoFecha = 0;
    TFuncaoLocal::AbrePortaImpressora(S("COM2"));
    EXPECT_EQ(fake.chamadas, (QStringList{S("FechaPorta"), S("Modelo 4"), S("IniciaPorta COM2")}));
    EXPECT_EQ(mensagens(), QStringList{S("Problemas ao fechar a porta de Comunicação.")});
    SetReceiptPrinter(anterior);

    // The program's printer writing to a file.
    const QString arquivo = dir->path() + S("/recibo.prn");
    // With the former printer restored, the path takes the place of a port name and the output can
    // be read back as bytes.
    TFuncaoLocal::AbrePortaImpressora(arquivo);
    EXPECT_EQ(FormataTX(S("RECIBO Nº 1\r\n"), 2, 0, 0, 0, 0), 1);
    TFuncaoLocal::AbrePortaImpressora(arquivo);   // before every print; the file keeps the first copy
    EXPECT_EQ(FormataTX(S("RECIBO Nº 1\r\n"), 2, 0, 0, 0, 0), 1);
    EXPECT_EQ(FechaPorta(), 1);
    auto* real = dynamic_cast<TReceiptPrinter*>(ReceiptPrinter());
    ASSERT_NE(real, nullptr);
    // Model 4 was set by AbrePortaImpressora on the real printer too, not only recorded by the
    // fake.
    EXPECT_EQ(real->Modelo(), 4);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The ordinal sign leaves as the single byte A7 and not as its two UTF-8 bytes. Both receipts
    // are present, so opening the same file again appends to it. The space after \xA7 also ends
    // the escape, which would otherwise take in any hexadecimal digit that followed.
    EXPECT_EQ(f.readAll(), QByteArray("RECIBO N\xA7 1\r\nRECIBO N\xA7 1\r\n"));
}
