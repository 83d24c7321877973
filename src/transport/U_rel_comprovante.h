// Scheduling receipt of a passenger: three identical copies of the trip's
// schedule for one patient on a page, one under the other, each with the
// signatures of the clerk and the patient. Its rows carry CODIGO, PACIENTE,
// RG, CERTIDAO, RUA, NUMERO, TELEFONE, DESTINO, DSAIDA, HORA, SAIDA, HSAIDA,
// OBS and MOTIVO; each window that prints it reads them with its own query.
#pragma once

#include "ReportModel.h"

#include <memory>

class TReportDocument;
class TReportSource;

class Tfrm_rel_comprovante {
public:
    Tfrm_rel_comprovante();

    TReport qrpPrincipal;
    // State line of the three copies (qrlblUF1 to qrlblUF3).
    QString qrlblUF = QStringLiteral("Estado do Rio Grande do Sul");

    // The pages over the rows: one page of three copies per row.
    std::shared_ptr<TReportDocument> Gera(TReportSource& linhas);
    // The identity the first copy shows: RG, or the certificate when RG is empty.
    static QString Identidade(const TReportRow& linha);

private:
    void Monta();
};
