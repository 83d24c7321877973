// Layouts of the exam scheduling that the opener creates by their class
// names and whose own units do not register them.
#include "ClassRegistry.h"
#include "LayoutRegistry.h"
#include "UAgendaExames.h"
#include "UExameCitopatologico.h"
#include "UImpressaoAutorizacao.h"
#include "UMarcacaoImpressao.h"
#include "UQRMarcExames.h"
#include "URelExamePaciente.h"
#include "URel_ExamePagamento.h"
#include "URel_SaldosExames.h"
#include "USel_ExamePreventivo.h"

REGISTRA_CLASSE(TfrmMarcacaoImpressao);
REGISTRA_CLASSE(TfrmRel_SaldosExames);
REGISTRA_CLASSE(TfrmRel_ExamePrev_Realizado);
REGISTRA_CLASSE(TfrmRel_ExamePrev_Atrasado);
// By age (its ranges are chosen by the window that prints it).
static const bool registradoPreventivoIdade = (TClassRegistry::Registra(QStringLiteral("TfrmRel_PreventivoIdade"), [] {
    return static_cast<QWidget*>(new TfrmRel_PreventivoIdade(false));
}), true);
REGISTRA_LAYOUT(TQRMarcExames);
REGISTRA_LAYOUT(Tfrm_impressao_ex);
REGISTRA_LAYOUT(Tfrm_impressao_ex2);
REGISTRA_LAYOUT(TfrmRel_ExamePagamento);
REGISTRA_LAYOUT(TQRConsultaLocal);
REGISTRA_LAYOUT(TFrmRelExameCitopatologico);
REGISTRA_LAYOUT(TfrmImpressaoAutorizacao);
REGISTRA_LAYOUT(TqrExamePaciente);
