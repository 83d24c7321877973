// Merging two patients who travel on the same trip keeps one place for the
// kept patient there; his other trips take the removed patient's places.
#include "TestDb.h"

namespace {

class UnificaViagemTest : public DbTest {};

} // namespace

TEST_F(UnificaViagemTest, ATripHoldingBothPatientsKeepsTheKeptPatientsPlace)
{
    for (const char* sql :
         {"INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'MARIA DA SILVA')",
          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'MARIA SILVA')",
          "INSERT INTO RESERVA (COD) VALUES (10)", "INSERT INTO RESERVA (COD) VALUES (11)",
          "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, DESTINO) VALUES (10, 1, 1, 'HOSPITAL')",
          "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, DESTINO) VALUES (10, 2, 2, 'CLINICA')",
          "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, DESTINO) VALUES (11, 2, 4, 'APAE')"})
        db.execute(QLatin1String(sql));
    db.execute(QStringLiteral("EXECUTE PROCEDURE PR_UNIFICA_PACIENTE(1, 2, 1)"));
    const auto linhas = db.select(QStringLiteral("SELECT CODRES, CODPAC, MOTIVO, DESTINO FROM RESXPAC ORDER BY CODRES"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], (QVariantList{10, 1, 1, QStringLiteral("HOSPITAL")}));
    EXPECT_EQ(linhas[1], (QVariantList{11, 1, 4, QStringLiteral("APAE")}));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES = 2")).toInt(), 0);
}
