#include "UReserva_SEMPassag.h"

void TfrmReserva_SEMPassag::btnImprAgendamClick() {}
void TfrmReserva_SEMPassag::btnImprBordoClick() {}
void TfrmReserva_SEMPassag::btnImprPlanMotClick() {}
void TfrmReserva_SEMPassag::btnImprViagemClick() {}
void TfrmReserva_SEMPassag::btnImprReservaClick() {}
void TfrmReserva_SEMPassag::btnImprComprovClick() {}
void TfrmReserva_SEMPassag::popupComprovPopup() {}
void TfrmReserva_SEMPassag::btnImprDAERClick() {}
void TfrmReserva_SEMPassag::spbtnMapaClick() {}
