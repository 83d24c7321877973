// Layout of the benefit list, optionally grouped by the benefit's class.
#pragma once

#include "fCustomRel.h"

class TFrmRelBeneficios : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelBeneficios(QWidget* parent = nullptr);

    TReportGroup* QrpQrgAgrupamento;
    TReportItem* qrlClassificacaoDet;
    TReportItem* qrlClassificacaoTit;

    // Grouped: the class group and its footer show, the class column hides.
    void Agrupa(bool agrupado);
};
