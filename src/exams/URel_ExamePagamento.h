// The list of paid exams of a place in a period: who, when requested and
// examined, the value and the payment date, with the patients' count and the
// total. Its rows carry SOLICITACAO, NOME_PACIENTES, DATA, VALOR and DTPG.
#pragma once

#include "ReportModel.h"

#include <memory>

class TReportDocument;
class TReportSource;

class TfrmRel_ExamePagamento {
public:
    TfrmRel_ExamePagamento();

    TReport qrpPrincipal;
    // Labels of the title and summary set by the caller.
    QString Subtitulo, Clinica, Endereco, Bairro, Valor, Periodo, Total;

    std::shared_ptr<TReportDocument> Gera(TReportSource& linhas);
};
