// "Autorização para Retirada de Medicamento": the same authorisation twice on
// one A4 page, an upper and a lower copy, each with the lines its caller put
// into the text area. Lines beyond the area's height continue on a further
// page that again carries both copies, so no authorised item is ever lost.
#pragma once

#include "ReportModel.h"

#include <QStringList>

class TReportDocument;

class TfrmRelAutorizacaoRetirada {
public:
    TfrmRelAutorizacaoRetirada();

    TReport QuickRep1;
    QStringList QRRichText1;   // upper copy
    QStringList QRRichText2;   // lower copy

    // Lines that fit in one text area (one page of each copy).
    static constexpr int LinhasPorArea = 22;

    std::shared_ptr<TReportDocument> Gera();
    void Visualiza(class QWidget* parent = nullptr);
};
