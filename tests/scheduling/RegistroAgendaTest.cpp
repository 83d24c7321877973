// Every window and layout of the consultation scheduling opens by its name
// through the shell's opener; an unknown name is refused.
#include "TestDb.h"

#include "AbreJanelas.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

namespace {

// Must stand above kClasses, whose initialiser calls it before main() runs; it needs no
// QApplication for that.
QString S(const char* t) { return QString::fromUtf8(t); }

// The unit agenda, the specialist centre (CMI), the waiting list and the
// referral centre.
const QStringList kClasses{
    S("TfrmPesqAgendaFiltro"), S("Tfrm_Rel_Agenda_Paciente"), S("TfrmAgendConsultaPaciente"), S("TfrmAgendaConsulta"),
    S("TfrmAgendamentoData"), S("Tfrm_agenda_med"), S("Tfrm_agenda_semana"), S("Tfrm_rel_agenda"), S("Tfrm_rel_espera"),
    S("Tfrm_relatorio_agenda"), S("Tfrm_relatorio_espera"), S("TqrConsPagasSMAS"), S("TfrmConfConsMed"),
    S("TfrmDataAgenda"), S("TfrmTransfAgenda"), S("TfrmCMIPesquisa"), S("TfrmCMIPesqAgenda"), S("TfrmCMIComprovante"),
    S("TfrmCMIAlterAgenda"), S("TfrmCMIAgenda"), S("TfrmCMIAgendaEspec"), S("TfrmCMIAgendaMedica"),
    S("TfrmCMIAgendaSemana"), S("TfrmCMICancelam"), S("TfrmCMICorrigeSaldo"), S("TfrmCMIConfigCotas"),
    S("TfrmCMIFAA_Odonto"), S("TfrmCMIRecepcao"), S("TfrmCMIFAA_SIASUSEvolucao"), S("TfrmCMIHistCotas"),
    S("TfrmCMIProntuario"), S("TqrCMICotaUPS"), S("TfrmCMIReciboMedico"), S("TfrmSel_CMIConsPagas"),
    S("TfrmSel_CMICotasUPS"), S("TqrCMIExtratoMedico"), S("TfrmSel_CMIExtrato"), S("TqrCMIReconsultas"),
    S("TfrmSel_CMIReconsultas"), S("TfrmCMIValConsulta"), S("TfrmCMIValorPago"), S("TqrCMIAgendamentos"),
    S("TfrmSel_CMIAgendamentos"), S("TfrmCMIRemanejamento"), S("Tfrmqr_CMIConferencia"), S("TfrmSel_CMIConferencia"),
    S("TfrmCMIReagendamento"), S("TfrmEspera_Consulta"), S("TfrmCentralConvenios"),
    S("TfrmCentralLocal"), S("TfrmCentralMarcacao"), S("TfrmCentralOrdem"), S("TfrmCentralRecepcao"),
    S("TqrCentralEncamMedico"), S("TqrCentralEncamMedicoAnal"), S("TfrmCentralRlEncamMedico"), S("TqrCentralEncamPaciente"),
    S("TfrmCentralRlEncamPaciente"), S("TqrMarcConsultas"), S("TfrmCentralRlMarcData"), S("TqrCentralSubstituicao"),
    S("TqrCentralSubstPac"), S("TfrmCentralSubstituicao"), S("TfrmCentralTipos"), S("TqrCentralEncamEspec"),
    S("TqrCentralEncamEspecSin"), S("TqrCentralMediaEspera"), S("TqrConsultasMarcadas"), S("TfrmCentralEspera"),
    S("TfrmRel_ListaEsperaCM"), S("TfrmSel_ListaEsperaCM"), S("TfrmCentralRlConsMarcadas"), S("TfrmCentralRlEncamEspec"),
    S("TfrmCentralRlMediaEspera"), S("TfrmCentralAlteracao"), S("TfrmCentralConsulta"), S("TqrRefContraRef"),
    S("TqrComprovante"), S("TfrmCentralExame")};

// Every class the scheduling menus and report menus name, the exam groups aside.
QStringList classesDosMenus()
{
    // The lists are simply joined, so a class named by both menus appears twice and is then opened
    // twice.
    QStringList c = ClassesDoMenu("agendamentos") + ClassesDoMenu("agenda");
    // removeAll drops each occurrence, so a class that an exam menu shares with a scheduling menu
    // is left out here altogether.
    for (const QString& exame : ClassesDoMenu("exame") + ClassesDoMenu("exa")) c.removeAll(exame);
    return c;
}

// Sets only the user and the unit, with no schedules or patients added, so the windows have to
// open without any from this fixture. What fails is judged by the names JanelasQueNaoAbrem
// returns, not by the dialogs shown on the way.
class RegistroAgendaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        // Dialogs raised by a window as it opens are let through without failing the test;
        // AnUnknownNameIsRefused reads them afterwards.
        dialogs->onUnscripted = [](const TDialogRequest&) {};
    }
};

} // namespace

// JanelasQueNaoAbrem returns the names that did not open, so an empty list is success. A new
// window of the scheduling has to be added to kClasses to be covered here.
TEST_F(RegistroAgendaTest, EveryWindowAndLayoutOpensByItsName)
{
    // The report the balance correction's print opens, first of all.
    EXPECT_TRUE(JanelasQueNaoAbrem({S("TfrmSel_CMIAgendamentos")}).isEmpty());
    // The report opened above is in this list as well, so it is also tried again among the others.
    const QStringList falhas = JanelasQueNaoAbrem(kClasses);
    // Joining the names puts all the failures in one message rather than stopping at the first.
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(S(", ")).toStdString();
}

// Takes its names from the menus themselves rather than from kClasses, so a menu item naming a
// class that cannot be opened is caught even if kClasses lacks it.
TEST_F(RegistroAgendaTest, EveryMenuItemOpensItsWindow)
{
    // The referral centre's first report before any other.
    EXPECT_TRUE(JanelasQueNaoAbrem({S("TfrmSel_ListaEsperaCM")}).isEmpty());
    const QStringList menu = classesDosMenus();
    // An empty menu list would pass the final check without opening anything; these two names, one
    // from the referral centre and one from the CMI, show that the lists were really read.
    EXPECT_TRUE(menu.contains(S("TfrmCentralRlMediaEspera")));
    EXPECT_TRUE(menu.contains(S("TfrmCMIAgenda")));
    const QStringList falhas = JanelasQueNaoAbrem(menu);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(S(", ")).toStdString();
}

TEST_F(RegistroAgendaTest, AnUnknownNameIsRefused)
{
    // Empties the record first, so that the texts checked below can only come from this call.
    dialogs->clear();
    // The name is passed without its leading T, and the message is expected to show the full class
    // name, TfrmCMINaoExiste.
    TFuncaoConfig::AbreForm(S("frmCMINaoExiste"), 0, 1, 0);
    ASSERT_FALSE(dialogs->texts().isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Classe não registrada: < TfrmCMINaoExiste >.")))
        << dialogs->lastText().toStdString();
    // Checked apart from the opening words, so that other text may stand between the two.
    EXPECT_TRUE(dialogs->lastText().contains(S("Entre em contato com o Suporte.")));
}
