// "Autorização para Retirada de Medicamento": the same authorisation twice on
// one A4 page, an upper and a lower copy, each with the lines its caller put
// into the text area; lines beyond the area's height are cut in both copies.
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

    // Lines that fit in one text area.
    static constexpr int LinhasPorArea = 22;

    std::shared_ptr<TReportDocument> Gera();
    void Visualiza(class QWidget* parent = nullptr);
};
