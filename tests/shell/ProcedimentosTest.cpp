// Procedure rules and competence locks of TFuncaoLocal.
#include "TestDb.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The test sources hold accented Portuguese text as UTF-8, so decoding it explicitly keeps
// expected messages such as "não" comparable with the ones the dialogs recorded. A null pointer
// gives a null QString, which compares equal to an empty one.
QString S(const char* t) { return QString::fromUtf8(t); }
// Dates reach TFuncaoLocal as typed text, day first. An invalid QDate gives an empty string and
// not the blank mask "  /  /    ", so tests that need the mask write it out.
QString BR(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The tests fill this aggregate by position, so the field order is part of its use: inserting or
// moving a field silently changes existing initialisers. For example {"0000000010", nullptr, 10,
// 17, "S", "F", "S", "N", "S"} means null complexity, ages 10 to 17 checked, female only, active,
// CBO not required, CID required. Fields left out keep the defaults, which restrict nothing.
struct Proced {
    const char* codigo;
    const char* complex = nullptr;     // null stays null
    int min = 0, max = 999;
    const char* validaIdade = "N";
    const char* sexo = "I";
    const char* ativo = "S";
    const char* exigeCbo = "N";
    const char* exigeCid = "N";
};

class ProcedimentosTest : public ShellTest {
protected:
    // The data modules must be running before dmGeral is touched. ASSERT_TRUE leaves SetUp at once
    // when they fail to start, and GoogleTest then skips the test body.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("7");
    }

    // Sets an installation parameter to exactly one row. The old row is deleted first, matched
    // without regard to case, so a test can call this repeatedly for the same name and the last
    // flag wins. The key is the highest cod plus one, and coalesce makes it 1 when the table is
    // empty.
    void param(const char* campo, const char* flag)
    {
        db.execute(QStringLiteral("delete from config_aux where upper(campo) = upper(?)"), {S(campo)});
        db.execute(QStringLiteral("insert into config_aux (cod, campo, tipo, flag) "
                                  "values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, 'F', ?)"),
                   {S(campo), S(flag)});
    }

    // Inserts one procedure whose name is derived from its code. A null complex is bound as SQL
    // NULL and not as empty text, because the tests expect a null complexity to read as "NAO SE
    // APLICA".
    void procedimento(const Proced& p)
    {
        db.execute(QStringLiteral("insert into procednovo (codigo, nome, complex, idade_min, idade_max, valida_idade, sexo, "
                                  "ativo, exige_cbo, exige_cid) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {S(p.codigo), S("PROC ") + S(p.codigo), p.complex ? QVariant(S(p.complex)) : QVariant(), p.min, p.max,
                    S(p.validaIdade), S(p.sexo), S(p.ativo), S(p.exigeCbo), S(p.exigeCid)});
    }
    // Links a procedure to a registration instrument given as a two-character code. The default
    // start of validity lies far in the past, so the instrument is already in force on the
    // attendance date; a test passes a later date to get one that is not yet valid.
    void registro(const char* proced, const char* reg, const QDate& inicio = QDate(2010, 1, 1))
    {
        db.execute(QStringLiteral("insert into procedregistro (procednovo, registro, inic_valid) values (?, ?, ?)"),
                   {S(proced), S(reg), inicio});
    }
    void cboProcedimento(const char* proced, const char* cbo)
    {
        db.execute(QStringLiteral("insert into procednovo_cbo (cod_cbo, proced_cod, ativo) values (?, ?, 'S')"), {S(cbo), S(proced)});
    }
    void cidProcedimento(const char* proced, const char* cid)
    {
        db.execute(QStringLiteral("insert into procednovo_cid (cod_cid, proced_cod, ativo) values (?, ?, 'S')"), {S(cid), S(proced)});
    }
    void profissional(int cod, const char* nome, const char* ativo = "S", const char* cns = "")
    {
        db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo, cns) values (?, ?, ?, ?)"),
                   {cod, S(nome), S(ativo), S(cns)});
    }
    // Gives a professional an occupation in a unit. The esp argument tells apart several
    // activities of one person: professional 7 further down has an inactive one in unit 2 with esp
    // 1 and an active one in unit 1 with esp 2.
    void atividade(int func, int unid, const char* cbo, const char* ativo = "S", int esp = 1)
    {
        db.execute(QStringLiteral("insert into funcesp (codfunc, codesp, unid, cbo, ativo) values (?, ?, ?, ?, ?)"),
                   {func, esp, unid, S(cbo), S(ativo)});
    }
    // The name is built from the code, giving "PACIENTE 100" for code 100. The duplicate card test
    // relies on that, since the message it expects quotes the holder's name.
    void paciente(int cod, const char* sexo, const char* cidade, const char* nsus, const QDate& nasc = QDate(1990, 5, 1))
    {
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, codi_cidades, nsus, "
                                  "nasc_pacientes) values (?, ?, ?, ?, ?, ?)"),
                   {cod, QStringLiteral("PACIENTE %1").arg(cod), S(sexo), S(cidade), S(nsus), nasc});
    }
    // Adds one production line in which just the unit, the month as yyyymm and exc vary. The
    // closed-month test depends on these three; the other columns are fixed filler.
    void bpa(int unid, int comp, int exc)
    {
        db.execute(QStringLiteral("insert into bpanovo (proced, unid, comp, exc, qtd, idade) values ('0101010010', ?, ?, ?, 1, 0)"),
                   {unid, comp, exc});
    }
    // Returns the texts recorded since the last dialogs->clear(), in the order shown. Tests that
    // compare the whole list therefore clear it before the call they are checking.
    QStringList mensagens() const { return dialogs->texts(); }
};

// A valid definitive card.
const char* const kCnsValido = "123456789010000";

} // namespace

// ---------------------------------------------------------------- the procedure row

TEST_F(ProcedimentosTest, CBORequirementAndComplexityComeFromTheProcedureRow)
{
    procedimento({"0101010010", "AB - ATENCAO BASICA", 0, 999, "N", "I", "S", "S"});
    procedimento({"0202020020", nullptr, 0, 999, "N", "I", "S", "N"});
    // The codes with surrounding blanks show that the key is trimmed before the lookup: "
    // 0101010010 " finds the row, while "   " is treated as empty. A missing row errs on the
    // strict side, so the CBO is required, yet its complexity is empty and not "NAO SE APLICA".
    struct Caso {
        const char* codigo;
        bool exige;
        const char* complexidade;
    } casos[] = {
        {"", true, ""},                                // empty code: required, no complexity
        {"   ", true, ""},
        {"9999999999", true, ""},                      // unknown procedure
        {"0101010010", true, "AB - ATENCAO BASICA"},
        {" 0101010010 ", true, "AB - ATENCAO BASICA"},
        {"0202020020", false, "NAO SE APLICA"},        // null complexity
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TFuncaoLocal::ExigeCBO(S(c.codigo)), c.exige) << c.codigo;
        EXPECT_EQ(TFuncaoLocal::ComplexidadeProcedimento(S(c.codigo)), S(c.complexidade)) << c.codigo;
    }
    // Unknown and empty codes are answered through the return value alone, so neither lookup may
    // open a dialog.
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ProcedimentosTest, ComplexityWarningWhenTheUnitDoesNotServeIt)
{
    db.execute(QStringLiteral("insert into ups (cod, nfan, complex_atencao_basica, complex_media, complex_alta) "
                              "values (1, 'UBS', 'S', 'N', null)"));
    procedimento({"0000000001", "AB - ATENCAO BASICA"});
    procedimento({"0000000002", "MC - MEDIA COMPLEXIDADE"});
    procedimento({"0000000003", "AC - ALTA COMPLEXIDADE"});
    procedimento({"0000000004", nullptr});
    procedimento({"0000000005", "NAO SE APLICA"});

    bool b, m, a;
    // The three flags enter uninitialised, so the function has to write all of them. The second
    // call reuses them for unit 0, which has no row: b is still true from unit 1 and must come
    // back false.
    TFuncaoLocal::ComplexidadesUnidade(1, b, m, a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(m);
    EXPECT_FALSE(a);   // null counts as "N"
    TFuncaoLocal::ComplexidadesUnidade(0, b, m, a);
    EXPECT_FALSE(b || m || a);

    // The order of the cases matters, because a parameter once written stays in the table. The
    // first two run with no Complex_Unid_Proced row and show that the warning is on by default:
    // procedure 0000000002 is MC, unit 1 has complex_media 'N', so it warns. Unit 0 serves
    // nothing, so even basic care is warned about.
    struct Caso {
        int unidade;
        const char* proced;
        const char* parametro;   // Complex_Unid_Proced; nullptr = no row
        const char* aviso;       // nullptr = silent
    } casos[] = {
        {1, "0000000001", nullptr, nullptr},
        {1, "0000000002", nullptr, "Este procedimento é de complexidade MC - MEDIA COMPLEXIDADE e a unidade 1 não atende esta complexidade."},
        {1, "0000000003", "S", "Este procedimento é de complexidade AC - ALTA COMPLEXIDADE e a unidade 1 não atende esta complexidade."},
        {1, "0000000003", "N", nullptr},                 // the parameter turns the warning off
        {0, "0000000001", "S", "Este procedimento é de complexidade AB - ATENCAO BASICA e a unidade 0 não atende esta complexidade."},
        {1, "0000000004", "S", nullptr},                 // null: not applicable
        {1, "0000000005", "S", nullptr},
        {1, "", "S", nullptr},
    };
    for (const Caso& c : casos) {
        if (c.parametro) param("Complex_Unid_Proced", c.parametro);
        dialogs->clear();
        TFuncaoLocal::VerificaComplexidade(c.unidade, S(c.proced));
        if (c.aviso) EXPECT_EQ(mensagens(), QStringList{S(c.aviso)}) << c.proced;
        else EXPECT_TRUE(mensagens().isEmpty()) << c.proced;
    }
}

// ---------------------------------------------------------------- age and sex

TEST_F(ProcedimentosTest, AgeAndSexAgainstTheProcedure)
{
    procedimento({"0000000010", nullptr, 10, 17, "S", "F", "S", "N", "S"});
    procedimento({"0000000011", nullptr, 0, 999, "N", "M"});
    // Both limits are 999 although age validation is on. Read as a plain range this would refuse
    // nearly everyone, but the case with age 50 must pass, so 999 has to be treated as no limit.
    procedimento({"0000000012", nullptr, 999, 999, "S", "I"});
    param("BPA_Valida_Sexo", "S");
    param("BPA_Valida_Idade", "S");
    const QString foraDaFaixa = S("Procedimento [0000000010] aceito somente para paciente entre \r\n10 e 17 anos de idade. Este paciente tem %1.");
    // The case with age "-1" and sex "M" fixes the order of the checks: the procedure is for
    // women, yet the result is true with just the negative age message, so the function returns
    // before comparing the sex. Age "abc" becomes 0, falls below 10 and is refused with 0 in the
    // text. Age 18 with no sex shows that the range is tested even when the sex is not given.
    struct Caso {
        const char* proced;
        const char* idade;
        const char* sexo;
        bool resultado;
        QString mensagem;
    } casos[] = {
        {"0000000010", "10", "F", true, {}},                  // limits are inclusive
        {"0000000010", "17", "F", true, {}},
        {"0000000010", "9", "F", false, foraDaFaixa.arg(9)},
        {"0000000010", "18", "", false, foraDaFaixa.arg(18)},
        {"0000000010", "abc", "F", false, foraDaFaixa.arg(0)},   // not a number counts as 0
        {"0000000010", "-1", "M", true, S("Campo com idade negativa.")},
        {"0000000010", "12", "M", false, S("Procedimento [0000000010] aceito somente para paciente do sexo Feminino")},
        {"0000000011", "40", "F", false, S("Procedimento [0000000011] aceito somente para paciente do sexo Masculino")},
        {"0000000011", "40", "", true, {}},                   // sex not given: not checked
        {"0000000012", "50", "M", true, {}},                  // 999: no limit
        {"9999999999", "50", "M", true, {}},                  // unknown procedure: nothing to check
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        EXPECT_EQ(TFuncaoLocal::ValidaIdadeSexoProcedimento(S(c.proced), S(c.idade), S(c.sexo)), c.resultado)
            << c.proced << " " << c.idade << " " << c.sexo;
        if (c.mensagem.isEmpty()) EXPECT_TRUE(mensagens().isEmpty()) << c.proced << " " << c.idade;
        else EXPECT_EQ(mensagens(), QStringList{c.mensagem}) << c.proced << " " << c.idade;
    }
    // The procedure row stays in SDS1 for the caller.
    TFuncaoLocal::ValidaIdadeSexoProcedimento(S("0000000010"), S("12"), S("F"));
    // The row count is asserted and not merely expected, because the field read on the next line
    // makes sense only with a current record. EXIGE_CID is what a caller can go on to use without
    // a second query.
    ASSERT_EQ(dmGeral->SDS1->RecordCount(), 1);
    EXPECT_EQ(dmGeral->SDS1->FieldByName(S("EXIGE_CID"))->AsString(), S("S"));

    // Sex check switched off.
    param("BPA_Valida_Sexo", "N");
    dialogs->clear();
    // Procedure 0000000011 accepts men only, and the same arguments were refused above while the
    // parameter was "S". The changed result comes from the parameter alone.
    EXPECT_TRUE(TFuncaoLocal::ValidaIdadeSexoProcedimento(S("0000000011"), S("40"), S("F")));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ProcedimentosTest, AgeEditIsZeroedWhenNeitherTheInstallationNorTheProcedureValidatesAge)
{
    procedimento({"0000000011", nullptr, 30, 40, "N", "I"});
    param("BPA_Valida_Idade", "N");
    QWidget janela;
    // The edit is a child of janela, which deletes it at the end of the test. The parent also
    // matters to the function, which goes by the object name of the window holding the edit.
    auto* edtIdade = new QLineEdit(QStringLiteral("55"), &janela);
    // Age 55 lies outside 30 to 40, yet the call succeeds since nobody asks for the check. The
    // edit is overwritten with "0", so callers must expect their typed text to change.
    EXPECT_TRUE(TFuncaoLocal::ValidaIdadeSexoProcedimento(S("0000000011"), S("55"), S(""), edtIdade));
    EXPECT_EQ(edtIdade->text(), S("0"));
    // The BPA typing by professional keeps the typed age.
    janela.setObjectName(S("frmBPAporProfissional"));
    // The previous call has zeroed the edit, so the text must be typed again for the unchanged
    // "55" to prove anything.
    edtIdade->setText(S("55"));
    EXPECT_TRUE(TFuncaoLocal::ValidaIdadeSexoProcedimento(S("0000000011"), S("55"), S(""), edtIdade));
    EXPECT_EQ(edtIdade->text(), S("55"));
    // With the installation's check on, a procedure that does not validate age passes untouched.
    param("BPA_Valida_Idade", "S");
    janela.setObjectName(QString());
    EXPECT_TRUE(TFuncaoLocal::ValidaIdadeSexoProcedimento(S("0000000011"), S("55"), S(""), edtIdade));
    EXPECT_EQ(edtIdade->text(), S("55"));
}

// ---------------------------------------------------------------- CBO and CID crossings

TEST_F(ProcedimentosTest, CBOCrossingAndTheProfessionalsCBO)
{
    procedimento({"0000000020"});                    // active, no CBO rows: any occupation
    procedimento({"0000000021"});
    // Paired with 0000000020, which also has no CBO rows: the difference in ativo alone decides
    // whether a missing crossing means any occupation or none.
    procedimento({"0000000022", nullptr, 0, 999, "N", "I", "N"});   // inactive, no CBO rows
    cboProcedimento("0000000021", "225125");
    profissional(5, "ANA");
    atividade(5, 1, "225125");
    const QString semCruzamento = S("Cruzamento de CBO e Procedimento não encontrado");
    const QString naoPertence = S("Este C.B.O. não pertence a este funcionário.");
    // The parameter reads backwards: "N" makes the crossing and "S" skips it. In the first case
    // professional 5 does not hold 999999 and verificaProfissional is true, yet the call passes,
    // because a procedure open to any occupation returns before that check. The fourth case fails
    // the crossing and still goes on to the professional, so two messages appear in that order.
    // The last case shows that the professional is checked even with the crossing off.
    struct Caso {
        const char* parametro;
        const char* cbo;
        const char* proced;
        bool verificaProfissional;
        bool resultado;
        QStringList avisos;
    } casos[] = {
        {"N", "999999", "0000000020", true, true, {}},            // no rows: at once, professional not checked
        {"N", "225125", "0000000021", true, true, {}},
        {"N", "322205", "0000000021", false, false, {semCruzamento}},
        {"N", "322205", "0000000021", true, false, {semCruzamento, naoPertence}},   // both checks run
        {"N", "225125", "0000000022", false, false, {semCruzamento}},               // inactive: crossing required
        {"S", "322205", "0000000021", false, true, {}},           // crossing off
        {"", "322205", "0000000021", false, true, {}},            // only "N" turns it on
        {"", "322205", "0000000021", true, false, {naoPertence}},
    };
    for (const Caso& c : casos) {
        param("CruzaBPA_CBO", c.parametro);
        dialogs->clear();
        EXPECT_EQ(TFuncaoLocal::ValidaCBOProcedimento(S(c.cbo), S(c.proced), S("5"), c.verificaProfissional), c.resultado)
            << c.parametro << " " << c.cbo << " " << c.proced;
        EXPECT_EQ(mensagens(), c.avisos) << c.parametro << " " << c.cbo << " " << c.proced;
    }
}

// The CID rules differ from the CBO rules in two ways that must not be merged by mistake. An empty
// parameter makes the crossing here, whereas for the CBO it does not, and a procedure without CID
// rows refuses any CID given, whereas one without CBO rows accepts any occupation while active.
TEST_F(ProcedimentosTest, CIDCrossing)
{
    procedimento({"0000000030"});
    procedimento({"0000000031"});
    cidProcedimento("0000000031", "A09");
    const QString semCruzamento = S("Cruzamento de CID e Procedimento não encontrado");
    // exigeCid matters just when the CID is empty and the crossing is on: "S" gives the "exigido"
    // message and "N" passes. With the parameter at "S" even a required but empty CID is accepted.
    struct Caso {
        const char* parametro;
        const char* cid;
        const char* proced;
        const char* exigeCid;
        bool resultado;
        QString aviso;
    } casos[] = {
        {"", "A09", "0000000031", "N", true, {}},
        {"", "B01", "0000000031", "N", false, semCruzamento},        // empty parameter: crossing made
        {"N", "A09", "0000000030", "N", false, semCruzamento},       // no CID rows: any CID refused
        {"N", "", "0000000030", "S", false, S("Código de CID exigido para Procedimento 0000000030")},
        {"N", "", "0000000030", "N", true, {}},
        {"S", "B01", "0000000031", "S", true, {}},                   // crossing off
        {"S", "", "0000000030", "S", true, {}},
    };
    for (const Caso& c : casos) {
        param("CruzaBPA_CID", c.parametro);
        dialogs->clear();
        EXPECT_EQ(TFuncaoLocal::ValidaCIDProcedimento(S(c.cid), S(c.proced), S(c.exigeCid)), c.resultado)
            << c.parametro << " " << c.cid << " " << c.proced;
        EXPECT_EQ(mensagens(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
    }
}

// ---------------------------------------------------------------- one individual line

class LinhaIndividualTest : public ProcedimentosTest {
protected:
    // Starts from a line that passes, so that a failure points at the one thing a test changes.
    // Both crossings are off, the age and sex checks are on, and the APAC and AIH instruments are
    // hidden. Professional 5 holds 225125, the CBO that valida() sends, and patient 100 has
    // complete data while 101 lacks sex and card.
    void SetUp() override
    {
        ProcedimentosTest::SetUp();
        param("CruzaBPA_CBO", "S");
        param("CruzaBPA_CID", "S");
        param("BPA_Valida_Idade", "S");
        param("BPA_Valida_Sexo", "S");
        param("Registros_APAC_AIH", "N");
        profissional(5, "ANA", "S", "123456789012345");
        atividade(5, 1, "225125");
        paciente(100, "F", "4305108", kCnsValido);
        paciente(101, "", "4305108", "");          // no sex, no card
        // Read once for the whole test, so birth dates and the attendance date are counted from
        // the same day even if midnight passes while it runs.
        hoje = QDate::currentDate();
    }
    // Checks one line attended today by professional 5 with CBO 225125 and no CID. It clears the
    // dialogs first, so mensagens() afterwards holds this call's texts only. The sex argument does
    // not replace the patient's stored sex: patient 101 is refused for missing sex although "F" is
    // passed.
    bool valida(int paciente, const QDate& nasc, const char* proced, const char* sexo = "F")
    {
        dialogs->clear();
        return TFuncaoLocal::ValidaProcedimento(QString::number(paciente), BR(nasc), S(sexo), S("5"), BR(hoje),
                                                S(proced), S("225125"), QString());
    }
    QDate hoje;
};

TEST_F(LinhaIndividualTest, AgeCountsCompletedYears)
{
    procedimento({"0000000040", nullptr, 0, 17, "S"});
    // Instrument 01 alone makes this a consolidated line, so the patient data checks stay out of
    // the way and the age decides the result.
    registro("0000000040", "01");
    // 17 years and 7 months is 17, inside 0-17.
    EXPECT_TRUE(valida(100, hoje.addYears(-17).addMonths(-7), "0000000040")) << mensagens().join(S(" | ")).toStdString();
    EXPECT_TRUE(mensagens().isEmpty());
    // The day before the 18th birthday still 17; on the birthday 18.
    EXPECT_TRUE(valida(100, hoje.addYears(-18).addDays(1), "0000000040"));
    // The boundary is the birthday itself. With an attendance on 10 June 2027, a birth on 11 June
    // 2009 gives 17 and passes, while 10 June 2009 gives 18 and is refused by the 0 to 17 range.
    EXPECT_FALSE(valida(100, hoje.addYears(-18), "0000000040"));
    EXPECT_EQ(mensagens(), QStringList{S("Procedimento [0000000040] aceito somente para paciente entre \r\n0 e 17 anos de idade. Este paciente tem 18.")});
    // Born today: 0 years; born tomorrow: negative.
    EXPECT_TRUE(valida(100, hoje, "0000000040"));
    // Here a negative age refuses the line, unlike ValidaIdadeSexoProcedimento, which shows its
    // own message for "-1" but returns true.
    EXPECT_FALSE(valida(100, hoje.addDays(1), "0000000040"));
    EXPECT_EQ(mensagens(), QStringList{S("Paciente com idade negativa, por favor ajuste no cadastro de pacientes")});
    // No birth date.
    dialogs->clear();
    // Called directly because valida() formats a QDate and cannot produce the blank mask that an
    // unfilled date edit holds.
    EXPECT_FALSE(TFuncaoLocal::ValidaProcedimento(S("100"), S("  /  /    "), S("F"), S("5"), BR(hoje), S("0000000040"),
                                                  S("225125"), QString()));
    EXPECT_EQ(mensagens(), QStringList{S("Paciente sem data de nascimento cadastrada")});
}

TEST_F(LinhaIndividualTest, InstrumentsDecideWhetherThePatientChecksApply)
{
    const QDate nasc(1990, 5, 1);
    procedimento({"0000000050"});   // consolidated only
    registro("0000000050", "01");
    procedimento({"0000000051"});   // consolidated and individual
    registro("0000000051", "01");
    registro("0000000051", "02");
    procedimento({"0000000052"});   // only an instrument of another kind
    registro("0000000052", "03");
    procedimento({"0000000053"});   // individual, registered after the attendance's month
    // The instrument starts two months after the attendance, so it does not yet make the line
    // individual. The procedure still counts as having an instrument: patient 101 passes, with
    // neither the missing sex nor the missing instrument stopping the line.
    registro("0000000053", "02", hoje.addMonths(2));

    // Patient 101 has no sex: only the lines that reach the patient checks fail.
    EXPECT_TRUE(valida(101, nasc, "0000000050"));
    EXPECT_FALSE(valida(101, nasc, "0000000051"));
    EXPECT_EQ(mensagens(), QStringList{S("Sexo do paciente não informado")});
    EXPECT_TRUE(valida(101, nasc, "0000000053"));
    EXPECT_TRUE(valida(100, nasc, "0000000051"));

    // With Registros_APAC_AIH at "N", instrument 03 is left out of the search, so a procedure that
    // has no other one is refused outright, even for a patient with complete data.
    EXPECT_FALSE(valida(100, nasc, "0000000052"));
    EXPECT_EQ(mensagens(), QStringList{S("Instrumento de Registro não encontrado para este Procedimento")});
    // With the APAC and AIH instruments shown, instrument 3 is found.
    param("Registros_APAC_AIH", "S");
    EXPECT_TRUE(valida(100, nasc, "0000000052"));
}

TEST_F(LinhaIndividualTest, PatientAndProfessionalDataOfAnIndividualLine)
{
    const QDate nasc(1990, 5, 1);
    procedimento({"0000000060"});
    registro("0000000060", "02");
    paciente(102, "M", "43051", "");                  // municipality too short
    paciente(103, "F", "4305108", "");                // no card
    // This is kCnsValido with its last digit changed from 0 to 9. A card may be absent while it is
    // not required, but one that is filled in must still be valid.
    paciente(104, "F", "4305108", "123456789010009"); // wrong check digit
    // A CNS of five digits passes while CNS_Obrigatorio is unset. Once the parameter is "S", the
    // same value is refused with the "não preenchido" message, as if it were missing.
    profissional(6, "BIA", "S", "12345");
    atividade(6, 1, "225125");
    // The birth date, the sex argument and the procedure stay the same, so the stored patient and
    // the professional decide the result. Patients 102 and 103 both lack a card, but 102 is
    // stopped by its five-digit municipality.
    struct Caso {
        int paciente;
        const char* profissional;
        bool resultado;
        QString aviso;
    } casos[] = {
        {100, "5", true, {}},
        {102, "5", false, S("Município do paciente não preenchido")},
        {103, "5", true, {}},                                   // card not required
        {104, "5", false, S("Número do Cartão do SUS inválido.")},
        {100, "6", true, {}},                                   // professional's CNS not required
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        EXPECT_EQ(TFuncaoLocal::ValidaProcedimento(QString::number(c.paciente), BR(nasc), S("F"), S(c.profissional),
                                                   BR(hoje), S("0000000060"), S("225125"), QString()),
                  c.resultado)
            << c.paciente;
        EXPECT_EQ(mensagens(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.paciente;
    }
    // A card already held by another patient.
    paciente(105, "F", "4305108", kCnsValido);
    EXPECT_FALSE(valida(105, nasc, "0000000060"));
    EXPECT_EQ(mensagens(), QStringList{S("Cartão do SUS já existente para PACIENTE 100")});
    // Clearing the card leaves patient 100 as its sole holder again before the calls below use
    // that patient.
    db.execute(QStringLiteral("update pacientes set nsus = null where codi_pacientes = 105"));

    // Both requirements are on for the next two calls, each of which breaks just one. Patient 100
    // has a card but professional 6 has a short CNS; professional 5 has a full CNS but patient 103
    // has no card.
    param("CNS_Obrigatorio", "S");
    param("SUS_Obrigatorio", "S");
    dialogs->clear();
    EXPECT_FALSE(TFuncaoLocal::ValidaProcedimento(S("100"), BR(nasc), S("F"), S("6"), BR(hoje), S("0000000060"),
                                                  S("225125"), QString()));
    EXPECT_EQ(mensagens(), QStringList{S("CNS do Profissional não preenchido")});
    dialogs->clear();
    EXPECT_FALSE(TFuncaoLocal::ValidaProcedimento(S("103"), BR(nasc), S("F"), S("5"), BR(hoje), S("0000000060"),
                                                  S("225125"), QString()));
    EXPECT_EQ(mensagens(), QStringList{S("Cartão do SUS é obrigatório")});
}

TEST_F(LinhaIndividualTest, CrossingsRunInsideTheLineCheck)
{
    const QDate nasc(1990, 5, 1);
    procedimento({"0000000070", nullptr, 0, 999, "N", "I", "S", "N", "S"});
    registro("0000000070", "02");
    // Replaces the "S" set by SetUp, since "N" is the value that makes the CID crossing. valida()
    // sends no CID, and the procedure requires one.
    param("CruzaBPA_CID", "N");
    EXPECT_FALSE(valida(100, nasc, "0000000070"));
    EXPECT_EQ(mensagens(), QStringList{S("Código de CID exigido para Procedimento 0000000070")});
    // The professional must hold the CBO.
    dialogs->clear();
    // The CBO crossing is still off from SetUp, yet CBO 322205 is refused, because the line check
    // also asks whether professional 5 holds it.
    EXPECT_FALSE(TFuncaoLocal::ValidaProcedimento(S("100"), BR(nasc), S("F"), S("5"), BR(hoje), S("0000000070"),
                                                  S("322205"), S("A09")));
    // Just the first message is compared: the CID crossing is on and this procedure has no CID
    // rows, so the check of A09 can add a message of its own.
    EXPECT_EQ(mensagens().first(), S("Este C.B.O. não pertence a este funcionário."));
}

// ---------------------------------------------------------------- SQL pieces

TEST_F(ProcedimentosTest, InstrumentJoinText)
{
    // The text is compared to the letter, double blanks included. interna picks an inner or a left
    // join, and individual picks instrument 2 or 1. With the parameter at "S" the list also takes
    // 3, 4, 8 and 9, so {"S", false, false} ends in "in (1,3,4,8,9)".
    struct Caso {
        const char* parametro;
        bool interna, individual;
        const char* texto;
    } casos[] = {
        {"N", true, true, " inner  join procedregistro rg on rg.procednovo = p.codigo and cast(rg.Registro as integer) =  2 "},
        {"N", false, false, " left  join procedregistro rg on rg.procednovo = p.codigo and cast(rg.Registro as integer) =  1 "},
        {"S", true, true, " inner join procedregistro rg on rg.procednovo = p.codigo and cast(rg.Registro as integer) in (2,3,4,8,9) "},
        {"S", false, false, " left join procedregistro rg on rg.procednovo = p.codigo and cast(rg.Registro as integer) in (1,3,4,8,9) "},
    };
    for (const Caso& c : casos) {
        param("Registros_APAC_AIH", c.parametro);
        EXPECT_EQ(TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), c.interna, c.individual), S(c.texto));
    }
    // The join runs on the two-character instrument codes.
    procedimento({"0000000080"});
    registro("0000000080", "01");
    registro("0000000080", "02");
    procedimento({"0000000081"});
    registro("0000000081", "01");
    param("Registros_APAC_AIH", "N");
    // Codes are stored as "01" and "02", so the cast to integer is what lets them match 1 and 2.
    // Asking for the individual instrument with an inner join keeps 0000000080, which has "02",
    // and drops 0000000081, which has only "01". The blanks at both ends of the fragment keep it
    // apart from the SQL around it.
    const auto linhas = db.select(S("select p.codigo from procednovo p")
                                  + TFuncaoLocal::SQLInstrumentoRegistro(S("p.codigo"), true, true) + S(" order by 1"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0][0].toString(), S("0000000080"));
}

TEST_F(ProcedimentosTest, CBOFilterOfProcedureSearches)
{
    procedimento({"0000000090"});   // no CBO rows
    procedimento({"0000000091"});
    // This row guards the grouping of the filter. It has no CBO rows, so it would satisfy that
    // alternative, and it would turn up in the results if the "or" inside the filter escaped the
    // caller's p.ativo = 'S'.
    procedimento({"0000000092", nullptr, 0, 999, "N", "I", "N"});   // inactive, no rows
    cboProcedimento("0000000091", "225125");
    param("CruzaBPA_CBO", "S");
    // With the crossing off the filter is empty, so callers can append the result to their SQL
    // unconditionally.
    EXPECT_EQ(TFuncaoLocal::SQLFiltroCBO(S("225125")), QString());
    param("CruzaBPA_CBO", "N");
    // Builds the search as a caller does, with a condition of its own before the filter. The
    // filter therefore has to bring its own leading "and" and must leave room for an "order by"
    // after it.
    auto busca = [&](const QString& cbo) {
        QStringList r;
        for (const auto& l : db.select(S("select p.codigo from procednovo p where p.ativo = 'S'") + TFuncaoLocal::SQLFiltroCBO(cbo)
                                       + S(" order by 1")))
            r << l[0].toString();
        return r;
    };
    // The caller's own condition still holds for both alternatives.
    EXPECT_EQ(busca(S("225125")), (QStringList{S("0000000090"), S("0000000091")}));
    EXPECT_EQ(busca(S("322205")), QStringList{S("0000000090")});
    // A quote in the typed CBO stays inside the literal.
    EXPECT_EQ(busca(S("1' or '1'='1")), QStringList{S("0000000090")});
    EXPECT_TRUE(mensagens().isEmpty());
    // An empty CBO warns the user but still yields a usable filter: the search runs and finds the
    // procedures without CBO rows.
    EXPECT_EQ(busca(QString()), QStringList{S("0000000090")});
    EXPECT_EQ(mensagens(), QStringList{S("Informe primeiro o código do C.B.O.")});
}

// ---------------------------------------------------------------- the professional

TEST_F(ProcedimentosTest, ProfessionalOfTheUnit)
{
    profissional(5, "ANA");
    atividade(5, 1, "225125");
    profissional(6, "BIA", "N");
    atividade(6, 1, "223505");
    profissional(7, "CAIO");
    atividade(7, 2, "322205", "N");
    atividade(7, 1, "322205", "S", 2);
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* edtCodigo = new QLineEdit(&janela);
    auto* edtNome = new QLineEdit(&janela);
    auto* edtCBO = new QLineEdit(&janela);
    layout->addWidget(edtCodigo);
    layout->addWidget(edtNome);
    layout->addWidget(edtCBO);
    // The permitted professionals are kept as a bracketed list, ready for an SQL "in". Code 8 is
    // missing from it, which separates the two refusals below: with listaUsuario true it is not
    // authorised, with false the list is ignored and 8 simply does not belong to the unit.
    dmConexao->ProfissionaisPermitidos = S("(5,6,7)");
    // The name and CBO show how far a refused call got. They stay empty when no activity is found
    // in the unit, but are already filled when the activity is inactive or the unit is not among
    // the permitted ones. Professional 7 is refused in unit 2 and accepted in unit 1, so the state
    // of the activity in the given unit counts. The two blanks after "Profissional" belong to the
    // message.
    struct Caso {
        const char* codigo;
        const char* permitidas;
        const char* unidade;
        bool listaUsuario;
        bool resultado;
        const char* nome;
        const char* cbo;
        QString aviso;
    } casos[] = {
        {"5", "(1,2)", "1", true, true, "ANA", "225125", {}},
        {"8", "(1,2)", "1", true, false, "", "", S("Profissional não autorizado no cadastro de usuários")},
        {"8", "(1,2)", "1", false, false, "", "", S("Profissional  não pertence a esta unidade")},
        {"5", "(1,2)", "2", true, false, "", "", S("Profissional  não pertence a esta unidade")},
        {"6", "(1,2)", "1", true, false, "BIA", "223505", S("Profissional ou Atividade inativo. Não aceita digitação")},
        {"7", "(1,2)", "2", true, false, "CAIO", "322205", S("Profissional ou Atividade inativo. Não aceita digitação")},
        {"7", "(1,2)", "1", true, true, "CAIO", "322205", {}},
        {"5", "(3)", "1", true, false, "ANA", "225125", S("Usuário tem permissão para digitar apenas para UPS (3)")},
    };
    for (const Caso& c : casos) {
        edtCodigo->setText(S(c.codigo));
        edtNome->clear();
        edtCBO->clear();
        dialogs->clear();
        EXPECT_EQ(TFuncaoLocal::ValidaProfissional(edtCodigo, edtNome, edtCBO, S(c.permitidas), S(c.unidade), c.listaUsuario),
                  c.resultado)
            << c.codigo << " " << c.unidade;
        EXPECT_EQ(edtNome->text(), S(c.nome)) << c.codigo;
        EXPECT_EQ(edtCBO->text(), S(c.cbo)) << c.codigo;
        EXPECT_EQ(mensagens(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.codigo;
    }
    // Without a list of the user's professionals any professional of the unit is accepted.
    dmConexao->ProfissionaisPermitidos.clear();
    edtCodigo->setText(S("5"));
    // The CBO edit is optional, and null must be accepted for it.
    EXPECT_TRUE(TFuncaoLocal::ValidaProfissional(edtCodigo, edtNome, nullptr, S("(1)"), S("1"), true));
}

// ---------------------------------------------------------------- competence locks

TEST_F(ProcedimentosTest, PharmacyLockOfADate)
{
    // The session's day decides, not the server's clock (a login of 31 January past midnight).
    const QDate hoje(2027, 1, 31);
    // A fixed session date makes the month boundary exact: 01/01/2027 and 31/01/2027 are open, and
    // 31/12/2026 is locked.
    dmGeral->DataSessao = hoje;
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    dmConexao->BloqueiaCompetenciaFarmacia = true;
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBloqueada(BR(primeiro), true));
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBloqueada(BR(hoje), true));
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBloqueada(S("  /  /    "), true));
    EXPECT_TRUE(mensagens().isEmpty());
    // The last argument controls the message and not the answer: the date is locked either way,
    // first silently and then with the warning.
    EXPECT_TRUE(TFuncaoLocal::CompetenciaBloqueada(BR(primeiro.addDays(-1)), false));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(TFuncaoLocal::CompetenciaBloqueada(BR(primeiro.addDays(-1)), true));
    EXPECT_EQ(mensagens(), QStringList{S("Dados de Competência anterior não podem ser alterados")});
    dmConexao->BloqueiaCompetenciaFarmacia = false;
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBloqueada(BR(primeiro.addYears(-1)), true));
}

TEST_F(ProcedimentosTest, PharmacyLockOfADateField)
{
    // The session's day decides, not the server's clock (a login of 31 January past midnight).
    const QDate hoje(2027, 1, 31);
    dmGeral->DataSessao = hoje;
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    dmConexao->BloqueiaCompetenciaFarmacia = true;
    TClientDataSet ds(nullptr, S("cdsMov"));
    ds.AddField(S("DATA"), DbType::Date);
    ds.CreateDataSet();
    ds.Append();
    ds.SetValue(S("DATA"), hoje);
    ds.Post();
    QPushButton botao;
    int cliques = 0;
    // A lock acts on the form by clicking the button passed in, so the test counts clicks to see
    // that it happens exactly once per locked call and not at all otherwise.
    QObject::connect(&botao, &QPushButton::clicked, [&] { ++cliques; });
    const QString aviso = S("Competência do Campo DATA não pode ser modificada");
    // Both dates must fall in the session's month, so each row moves one of them out. With the
    // session on 31/01/2027, a stored 31/12/2026 locks even when today's date is typed, which
    // stops an old record from being moved into the open month.
    struct Caso {
        QVariant gravada;
        QDate digitada;
        bool bloqueada;
    } casos[] = {
        {hoje, primeiro, false},
        {primeiro, hoje, false},
        {hoje, primeiro.addDays(-1), true},          // typed date of the previous month
        {primeiro.addDays(-1), hoje, true},          // stored date of the previous month
        {QVariant(), hoje, true},                    // an empty stored date locks
    };
    for (const Caso& c : casos) {
        // The value can be set only in edit state, and the lock applies only there too. The date
        // is left unposted, so the function has to read the record's present value. The Cancel at
        // the end of the loop restores the posted row for the next case.
        ds.Edit();
        ds.SetValue(S("DATA"), c.gravada);
        dialogs->clear();
        cliques = 0;
        EXPECT_EQ(TFuncaoLocal::CompetenciaDataBloqueada(&ds, BR(c.digitada), S("DATA"), &botao, true), c.bloqueada)
            << c.gravada.toString().toStdString() << " " << BR(c.digitada).toStdString();
        EXPECT_EQ(cliques, c.bloqueada ? 1 : 0);
        EXPECT_EQ(mensagens(), c.bloqueada ? QStringList{aviso} : QStringList());
        ds.Cancel();
    }
    // Browsing, no typed date or the switch off: never locked.
    ds.Edit();
    // The stored date is now a year old and would lock in edit state. The calls that follow can
    // therefore return false only because of the browse state, the blank typed date, the null
    // dataset or the switch.
    ds.SetValue(S("DATA"), primeiro.addYears(-1));
    ds.Post();
    EXPECT_FALSE(TFuncaoLocal::CompetenciaDataBloqueada(&ds, BR(hoje), S("DATA"), &botao, true));
    ds.Edit();
    EXPECT_FALSE(TFuncaoLocal::CompetenciaDataBloqueada(&ds, S("  /  /    "), S("DATA"), &botao, true));
    EXPECT_FALSE(TFuncaoLocal::CompetenciaDataBloqueada(nullptr, BR(hoje), S("DATA"), &botao, true));
    dmConexao->BloqueiaCompetenciaFarmacia = false;
    EXPECT_FALSE(TFuncaoLocal::CompetenciaDataBloqueada(&ds, BR(hoje), S("DATA"), &botao, true));
    dialogs->clear();
    // Locked silently: the button is still clicked.
    dmConexao->BloqueiaCompetenciaFarmacia = true;
    cliques = 0;
    // The dataset is still in the edit state opened above, with the year-old date, so turning the
    // switch back on is enough to lock it.
    EXPECT_TRUE(TFuncaoLocal::CompetenciaDataBloqueada(&ds, BR(hoje), S("DATA"), &botao, false));
    EXPECT_EQ(cliques, 1);
    EXPECT_TRUE(mensagens().isEmpty());
}

// The rows differ in exc: with 3 and 4 the month counts as closed, with 0 and 2 as open. Unit 2
// has 202403 open and 202404 closed, so unit and month are matched together, and a pair without
// rows, such as unit 9, is open.
TEST_F(ProcedimentosTest, ClosedBPACompetence)
{
    bpa(1, 202403, 3);
    bpa(2, 202403, 2);
    bpa(2, 202404, 4);
    bpa(3, 202403, 0);
    struct Caso {
        const char* unidade;
        const char* competencia;
        bool encerrada;
    } casos[] = {
        {"1", "202403", true}, {"2", "202403", false}, {"2", "202404", true},
        {"3", "202403", false}, {"1", "202402", false}, {"9", "202403", false},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        EXPECT_EQ(TFuncaoLocal::CompetenciaBPAEncerrada(S(c.unidade), S(c.competencia), true), c.encerrada)
            << c.unidade << " " << c.competencia;
        EXPECT_EQ(mensagens(), c.encerrada ? QStringList{S("Competência do BPA encerrada. Verificar na Gerência.")} : QStringList());
    }
    dialogs->clear();
    EXPECT_TRUE(TFuncaoLocal::CompetenciaBPAEncerrada(S("1"), S("202403"), false));
    EXPECT_TRUE(mensagens().isEmpty());
}

// A lock whose check fails is reported and holds: never "open".
TEST_F(ProcedimentosTest, LocksHoldWhenTheDatabaseFails)
{
    dmConexao->BloqueiaCompetenciaFarmacia = true;
    const QDate hoje = QDate::currentDate();
    TClientDataSet ds(nullptr, S("cdsMov"));
    ds.AddField(S("DATA"), DbType::Date);
    ds.CreateDataSet();
    // The record is left in insert state without a Post, so the date lock further down is really
    // evaluated and not skipped as it is while browsing.
    ds.Append();
    ds.SetValue(S("DATA"), hoje);
    QPushButton botao;
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] { ++cliques; });

    // The connection is closed only after the setup is complete. The dataset lives in memory and
    // stays usable.
    dmConexao->SQLConexao.close();
    // The final false asks for silence, but that covers just the ordinary "encerrada" message. A
    // failed check is still reported, since the user would otherwise be locked out with no reason
    // given.
    EXPECT_TRUE(TFuncaoLocal::CompetenciaBPAEncerrada(S("1"), S("202403"), false));
    ASSERT_EQ(mensagens().size(), 1);
    // Only the beginning is compared, so the test does not depend on any wording that follows it.
    EXPECT_TRUE(mensagens()[0].startsWith(S("Não foi possível verificar se a competência do BPA está encerrada")));
    // The pharmacy locks go by the session's day and need no database.
    dialogs->clear();
    // The session date is set explicitly, because the pharmacy locks compare months against it.
    // The calls below must give both answers, open for today and locked for last month, with the
    // connection still closed.
    dmGeral->DataSessao = hoje;
    EXPECT_FALSE(TFuncaoLocal::CompetenciaBloqueada(BR(hoje), true));
    EXPECT_TRUE(TFuncaoLocal::CompetenciaBloqueada(BR(hoje.addMonths(-1)), false));
    EXPECT_FALSE(TFuncaoLocal::CompetenciaDataBloqueada(&ds, BR(hoje), S("DATA"), &botao, true));
    EXPECT_EQ(cliques, 0);
    EXPECT_TRUE(mensagens().isEmpty());
}
