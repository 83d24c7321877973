// The database routines of the export and the count reports: months of a
// period, the inconsistencies of a kind, the sheets of a kind, and the run's
// row with every unit of a large municipality.
#include "TestDb.h"

namespace {

class RotinasEsusTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Unit 1 and professional 50 are what the sheets inserted by the tests refer to.
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA', 'S')"})
            db.execute(QString::fromUtf8(s));
    }
};

} // namespace

TEST_F(RotinasEsusTest, APeriodGivesEachOfItsWholeMonths)
{
    // The arguments are first month, first year, last month and last year. Each row carries the
    // month as text with its first and last day.
    const auto r = db.select(QStringLiteral("SELECT OUT_COMPETENCIA, OUT_INICIO_MES, OUT_FIM_MES FROM PR_PERIODO_COMPETENCIA(1, 2024, 3, 2024)"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("01/2024"));
    EXPECT_EQ(r[1][1].toDate(), QDate(2024, 2, 1));
    // 2024 is a leap year, so February must end on the 29th.
    EXPECT_EQ(r[1][2].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r[2][2].toDate(), QDate(2024, 3, 31));
    // Across a year boundary.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(OUT_COMPETENCIA) FROM PR_PERIODO_COMPETENCIA(11, 2023, 2, 2024)")).toString(),
              QStringLiteral("11/2023,12/2023,01/2024,02/2024"));
}

TEST_F(RotinasEsusTest, ASheetWithoutItsUuidIsInconsistentAndACompleteOneIsNot)
{
    // The two sheets have the same data apart from their code, their day and UUID_FICHA, so the
    // missing identifier is the one thing that can make the first inconsistent.
    db.execute(QStringLiteral("INSERT INTO MARCADORES_CONSUMO_ALIMENT (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, "
                              "NOME_COMPLETO, DATA_NASCIMENTO, SEXO_CIDADAO, COD_LOCAL_ATENDIMENTO, UUID_FICHA) VALUES "
                              "(1, '2024-02-10', 1, 50, '223505', 'ANA SOUZA', '2000-01-01', 'F', 1, NULL)"));
    db.execute(QStringLiteral("INSERT INTO MARCADORES_CONSUMO_ALIMENT (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, "
                              "NOME_COMPLETO, DATA_NASCIMENTO, SEXO_CIDADAO, COD_LOCAL_ATENDIMENTO, UUID_FICHA) VALUES "
                              "(2, '2024-02-11', 1, 50, '223505', 'ANA SOUZA', '2000-01-01', 'F', 1, '1234567-X')"));
    // The period and the unit are the filters; the row names the sheet, its professional and the
    // fields at fault as text.
    const auto r = db.select(QStringLiteral("SELECT OUT_COD, OUT_NOME_PROFISSIONAL, OUT_CAMPOS_INCONSISTENTES FROM "
                                            "F_ESUS_INC_MARC_CONS_ALIMENTAR('2024-02-01', '2024-02-29', 1)"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toLongLong(), 1);
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("PAULA"));
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("UUID da ficha"));
    // The routine that lists the sheets does not leave out the inconsistent one: both February
    // sheets come back, while the routine above gives just the first.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM F_ESUS_FCH_MARC_CONS_ALIMENTAR('2024-02-01', '2024-02-29', 1)")).toInt(), 2);
    // The same sheets fall outside March, so the period really filters.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM F_ESUS_FCH_MARC_CONS_ALIMENTAR('2024-03-01', '2024-03-31', 1)")).toInt(), 0);
    // Every routine the export calls answers.
    for (const char* f : {"CAD_INDIV", "CAD_DOM", "VISITA_DOM", "ATIV_COL", "AVALIA_ELEG_ADMISSAO", "ATEND_DOMICILIAR", "PROCEDIMENTOS",
                          "COMPLEMENTAR", "ATEND_INDIV", "ATEND_ODONTO"})
        EXPECT_NO_THROW(db.select(QStringLiteral("SELECT * FROM F_ESUS_INC_%1('2024-02-01', '2024-02-29', NULL)").arg(QLatin1String(f)))) << f;
    // This routine stands apart from the loop because it takes two arguments, not a period and a
    // unit.
    EXPECT_NO_THROW(db.select(QStringLiteral("SELECT * FROM F_ESUS_INC_CIDADAOS(NULL, 1)")));
}

TEST_F(RotinasEsusTest, AnActivityCountsOnceAndTheRunRowHoldsEveryUnit)
{
    db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE, TURNO, COD_TIPO_ATIV_COLETIVA, UUID_FICHA) VALUES "
                              "(1, '2024-02-10', 1, 'M', 5, 'U1')"));
    // Three participants turn the one activity into three rows once the tables are joined.
    for (int p = 1; p <= 3; ++p) {
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (?, 'P', 'S')"), {p});
        db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA_PARTICIPANTE (COD_ATIV_COLETIVA_PARTICIPANTE, COD_ATIV_COLETIVA, COD_PACIENTE) "
                                  "VALUES (?, 1, ?)"),
                   {p, p});
    }
    // The join gives three rows with the same identifier 'U1'; DISTINCT brings them back to 1,
    // where a plain count would give 3.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(DISTINCT f.OUT_UUID_FICHA) FROM F_ESUS_FCH_ATIV_COL('2024-02-01', '2024-02-29', 1) f "
                                            "LEFT JOIN ATIV_COLETIVA_PARTICIPANTE p ON p.COD_ATIV_COLETIVA = f.OUT_COD_ATIV_COLETIVA"))
                  .toInt(),
              1);
    // Codes 2000 to 40000 together with unit 1 make 40 units. Their joined list has 227
    // characters: 1 for the first, 8 times 5 and 31 times 6 for the others with their commas.
    for (int u = 2; u <= 40; ++u)
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (?, 'UBS', 'UNIDADE', ?)"),
                   {u * 1000, QString::number(1000000 + u)});
    // RDB$DATABASE has a single row, so this INSERT ... SELECT adds exactly one run. The inner
    // LIST joins the codes of all units into UPS_S.
    db.execute(QStringLiteral(
        "INSERT INTO CONTROLE_ENVIO_ESUS (ID_CONTROLE, DATA_INICIAL, DATA_FINAL, REENVIO, CIDADAOS, FICHA_CADASTRO_INDIVIDUAL, "
        "FICHA_CADASTRO_DOMICILIAR, FICHA_ATEND_INDIVIDUAL, FICHA_ATEND_ODONTO_INDIVIDUAL, FICHA_ATIVIDADE_COLETIVA, FICHA_PROCEDIMENTOS, "
        "FICHA_VISITA_DOMICILIAR, FICHA_ATENDIMENTO_DOMICILIAR, FICHA_AVALIACAO_ELEGIBILIDADE, FICHA_CONSUMO_ALIMENTAR, FICHA_COMPLEMENTAR, "
        "FICHA_VACINACAO, UPS_S) SELECT NEXT VALUE FOR GEN_CONTROLE_ENVIO_ESUS_ID, NULL, NULL, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
        "'N', 'N', 'N', 'N', 'N', (SELECT LIST(COD) FROM UPS) FROM RDB$DATABASE"));
    const auto r = db.select(QStringLiteral("SELECT CONCLUIDO, UPS_S FROM CONTROLE_ENVIO_ESUS")).front();
    // CONCLUIDO is not among the inserted columns, so its 'N' comes from the database itself.
    EXPECT_EQ(r[0].toString(), QStringLiteral("N"));
    // The stored list is handed back to be split into rows. Getting 40 proves that no code was cut
    // off on the way in or out.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM F_RETORNA_LISTA(?)"), {r[1]}).toInt(), 40);
}
