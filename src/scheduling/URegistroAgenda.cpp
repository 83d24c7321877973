// Windows and layouts of the consultation scheduling that the opener creates
// by their class names and whose own units do not register them.
#include "ClassRegistry.h"
#include "LayoutRegistry.h"
#include "UAgendaSemana.h"
#include "UPesqAgendaFiltro.h"
#include "UCMIComprovante.h"
#include "UCentralCartas.h"
#include "UCentralRelConsMarcadas.h"
#include "UCentralRelEncamEspec.h"
#include "UCentralRelEncamMedico.h"
#include "UCentralRelEncamPaciente.h"
#include "UCentralRelMarcData.h"
#include "UCentralRelMediaEspera.h"
#include "UCMIFAA.h"
#include "UCMIValorPago.h"
#include "UConfConsMed.h"
#include "URelCMI.h"
#include "URel_Agenda_Paciente.h"
#include "URelatorioAgenda.h"

REGISTRA_CLASSE(TfrmPesqAgendaFiltro);
REGISTRA_CLASSE(Tfrm_agenda_med);
REGISTRA_CLASSE(Tfrm_Rel_Agenda_Paciente);
REGISTRA_CLASSE(Tfrm_rel_agenda);
REGISTRA_CLASSE(Tfrm_rel_espera);
REGISTRA_CLASSE(TqrConsPagasSMAS);
REGISTRA_LAYOUT(TfrmCMIComprovante);
REGISTRA_LAYOUT(TfrmCMIFAA_Odonto);
REGISTRA_LAYOUT(TfrmCMIFAA_SIASUSEvolucao);
REGISTRA_LAYOUT(TfrmCMIReciboMedico);
// The referral centre's letters and report layouts.
REGISTRA_LAYOUT(TqrCentralSubstituicao);
REGISTRA_LAYOUT(TqrCentralSubstPac);
REGISTRA_LAYOUT(TqrConsultasMarcadas);
REGISTRA_LAYOUT(TqrMarcConsultas);
REGISTRA_LAYOUT(TqrCentralEncamEspec);
REGISTRA_LAYOUT(TqrCentralEncamEspecSin);
REGISTRA_LAYOUT(TqrCentralEncamMedicoAnal);
REGISTRA_LAYOUT(TqrCentralEncamMedico);
REGISTRA_LAYOUT(TqrCentralEncamPaciente);
REGISTRA_LAYOUT(TqrCentralMediaEspera);
