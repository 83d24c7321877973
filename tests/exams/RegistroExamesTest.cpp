// Every window and layout of the exam scheduling opens by its name through
// the shell's opener, the mammography request included.
#include "TestDb.h"

#include "AbreJanelas.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

namespace {

// Opens the exam module's windows and report layouts by class name and collects the names that
// fail to open. One test walks a fixed list and another walks the classes named by the exam menus,
// so a class that is missing from the registry shows up in either. The last test checks the
// message given for a name nobody registered. The fixture has to start the modules before a name
// can be opened.
QString S(const char* t) { return QString::fromUtf8(t); }

// The names are lookup keys, so their spelling is kept as it stands, mixed prefixes such as Tfrm,
// TFrm, TQR and Tqr included. A new window or layout of the module is covered by the first test
// once it is added here.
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
    S("Tfrm_relatorio_espera_ex"), S("TfrmRel_ExameEsperaData"), S("TfrmRel_ExameEsperaTipo"), S("Tfrm_rel_agenda_ex"),
    S("Tfrm_relatorio_agenda_ex"), S("TQRRelExamesGrupo1"), S("TQRRelExamesGrupo2"), S("TQRRelExamesServidor1"),
    S("TQRRelExamesServidor2"), S("Tfrm_rel_local"), S("TfrmRel_LocalExame"), S("TfrmRelExamesGrupo"), S("TfrmRelExamesServidor")};

class RegistroExamesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no window is
        // opened on modules that did not start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        // Takes the dialogs that have no scripted answer and does nothing with them. A message
        // shown while a window opens is not what these tests judge; the list of names that did not
        // open is.
        dialogs->onUnscripted = [](const TDialogRequest&) {};
    }
};

} // namespace

TEST_F(RegistroExamesTest, EveryWindowAndLayoutOpensByItsName)
{
    // The mammography request, named by no menu item, before any other.
    EXPECT_TRUE(JanelasQueNaoAbrem({S("TfrmMamografia")}).isEmpty());
    // The call returns the failing names and does not stop at the first, so one run reports them
    // all. The mammography window is in this list too and so opens a second time, now among the
    // others.
    const QStringList falhas = JanelasQueNaoAbrem(kClasses);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(S(", ")).toStdString();
}

TEST_F(RegistroExamesTest, EveryExamMenuItemOpensItsWindow)
{
    // A listing before any other.
    EXPECT_TRUE(JanelasQueNaoAbrem({S("TfrmRelExamesServidor")}).isEmpty());
    const QStringList menu = ClassesDoMenu("exame") + ClassesDoMenu("exa");
    // These two checks also guard against an empty menu list, which would otherwise pass the loop
    // below without opening anything.
    EXPECT_TRUE(menu.contains(S("TfrmRel_LocalExame")));
    // The menu writes this class with a small f where kClasses has TFrmMarcacaoExames, so between
    // the two tests both spellings have to open.
    EXPECT_TRUE(menu.contains(S("TfrmMarcacaoExames")));
    const QStringList falhas = JanelasQueNaoAbrem(menu);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(S(", ")).toStdString();
}

TEST_F(RegistroExamesTest, AnUnknownNameIsRefused)
{
    dialogs->clear();
    // The opener takes the form name and looks up the class with a T in front: frmExameNaoExiste
    // becomes TfrmExameNaoExiste in the message. The dialogs are cleared beforehand so that the
    // text examined comes from this call.
    TFuncaoConfig::AbreForm(S("frmExameNaoExiste"), 0, 1, 0);
    ASSERT_FALSE(dialogs->texts().isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Classe não registrada: < TfrmExameNaoExiste >."))) << dialogs->lastText().toStdString();
}
