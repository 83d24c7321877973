// "Digitação Procedimentos" on a workstation of a Firebird server: the
// generator of the attendance procedures that lags behind its table is raised
// when the window opens with Atual_Gener_FAA set.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDigit_ProcedFAA.h"
#include "UFuncaoConfig.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class DigitProcedFAAServidorTest : public EstacaoServidorTest {};

} // namespace

TEST_F(DigitProcedFAAServidorTest, OpeningRaisesTheLaggingGeneratorOfTheAttendanceProcedures)
{
    dmGeral->CodigoUsuario = S("1");
    dmConexao->CodigoUnidade = S("1");
    DbConnection outra;
    outra.open(servidor->params(principal));
    outra.execute(S("insert into config_aux (cod, campo, tipo, flag) "
                    "values ((select coalesce(max(cod), 0) + 1 from config_aux), 'Atual_Gener_FAA', 'F', 'S')"));
    outra.execute(S("insert into ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, FUNC, CODCBO) values (500, 40, '0301100012', 21, '223505')"));
    outra.execute(S("ALTER SEQUENCE GEN_ATPROCEDNOVO RESTART WITH 100"));
    TFuncaoConfig::AbreForm(S("frmDigit_ProcedFAA"), 0, 0, 0);
    QWidget* f = TFuncaoConfig::LocalizaForm(S("frmDigit_ProcedFAA"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(outra.selectValue(S("select gen_id(GEN_ATPROCEDNOVO, 0) from rdb$database")).toLongLong(), 500);
    delete f;
}
