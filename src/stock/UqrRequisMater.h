// Printed requisition of materials: the open requisition window's header and
// items on one page layout, with the totals of all items. The medicine
// layout (UqrRequisMedic) is the same page with its own columns.
#pragma once

#include "ReportModel.h"

#include <QString>

class TfrmRequisicao;
class TReportDocument;

class TfrmqrRequisMater {
public:
    explicit TfrmqrRequisMater(TfrmRequisicao* form);
    virtual ~TfrmqrRequisMater() = default;

    TReport QuickRep1;
    // Labels the requisition window fills.
    QString qrlblNomeAlmox, qrlblNomeOrgao, qrlblSituacao, qrlblTipoReq;

    std::shared_ptr<TReportDocument> Gera();
    void Visualiza();

protected:
    TfrmqrRequisMater(TfrmRequisicao* form, bool medicamento);

private:
    void monta();
    TfrmRequisicao* m_form;
    bool m_medicamento;
};
