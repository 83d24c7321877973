// Every window and layout of the exam scheduling opens by its name through
// the shell's opener, the mammography request included.
#include "TestDb.h"

#include "AbreJanelas.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QStringList kClasses{
    S("TfrmEspera_Exame"), S("TQRMarcExames"), S("TfrmMarcacaoImpressao"), S("TfrmPesquisaExames"),
    S("TFrmMarcacaoExames"), S("Tfrm_agenda_exa"), S("Tfrm_agenda_semana_ex"), S("Tfrm_impressao_ex"), S("Tfrm_impressao_ex2"),
    S("TfrmRel_ExamePagamento"), S("TfrmConfirmExame"), S("TQRConsultaLocal"), S("TfrmConsultaLocal"),
    S("TFrmRelExameCitopatologico"), S("TFrmExameCitopatologico"), S("TfrmGrupoExames"), S("TfrmHistoricoExames"),
    S("TfrmImpressaoAutorizacao"), S("TqrExamePaciente"), S("TfrmRelExamePaciente"), S("TfrmResultadoExames"),
    S("TfrmRel_SaldosExames"), S("TfrmSaldos"), S("TfrmCotas_Laboratorio"), S("TfrmRel_ExamePrev_Realizado"),
    S("TfrmRel_ExamePrev_Atrasado"), S("TfrmSel_ExamePreventivo"), S("TfrmExame_Preventivo"),
    S("TfrmAlerta_Preventivo"), S("TfrmRel_PreventivoIdade"), S("TfrmSel_PreventivoIdade"), S("TfrmTipo_Exame"),
    S("TfrmExame_Local"), S("TfrmExamePorPaciente"), S("TfrmMamografia"), S("TfrmExamesAbertos"),
    S("Tfrm_relatorio_exame"), S("TqrRelMarcExames"), S("Tfrm_rel_exame"), S("TqrRelMarcExamesSin"),
    S("TqrRelMarcExamesPac"), S("Tfrm_relatorio_tipo"), S("Tfrm_rel_tipo"),
    S("Tfrm_relatorio_espera_ex"), S("TfrmRel_ExameEsperaData"), S("TfrmRel_ExameEsperaTipo")};

class RegistroExamesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        dialogs->onUnscripted = [](const TDialogRequest&) {};
    }
};

} // namespace

TEST_F(RegistroExamesTest, EveryWindowAndLayoutOpensByItsName)
{
    // The mammography request, named by no menu item, before any other.
    EXPECT_TRUE(JanelasQueNaoAbrem({S("TfrmMamografia")}).isEmpty());
    const QStringList falhas = JanelasQueNaoAbrem(kClasses);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(S(", ")).toStdString();
}
