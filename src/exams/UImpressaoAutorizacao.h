// The authorizations a patient takes to the exam place, printed straight to
// the default printer: all the exams of one day at one unit
// (TfrmImpressaoAutorizacao: the header row of the patient, a sub-detail per
// exam), and one single booking (Tfrm_impressao_ex2).
#pragma once

#include "ReportModel.h"

#include <QVector>

#include <memory>

class TReportDocument;
class TReportSource;

class TfrmImpressaoAutorizacao {
public:
    TfrmImpressaoAutorizacao();

    // Header rows: CODI_PACIENTES, UNIDADE, NFAN, NOME_PACIENTES, NOME_RUAS,
    // NUME_PACIENTES, RGID_PACIENTES, CARTORIO_CERTIDAO, NOME_CIDADES,
    // SEXO_PACIENTES, IDADE. Exam rows: CODIGO, ORDEM, DESCRICAO, DATA, HORA,
    // ESPECIALIDADE, MEDICO, UNIDADE, LOCAL, TIPO, NOME, ESP, MED, SOLICITACAO.
    static const QStringList CamposCabecalho, CamposExames;
    QVector<QVariantList> sdsPacientes, sdsAgendaExa;
    TReport QuickRep1;

    std::shared_ptr<TReportDocument> Gera();
};

class Tfrm_impressao_ex2 {
public:
    Tfrm_impressao_ex2();
    TReport QuickRep1;
    std::shared_ptr<TReportDocument> Gera(TReportSource& linha);
};

// The per-booking authorization under the title "MARCAÇÃO DE EXAMES", as the
// single-exam one prints it; registered by name, created by no window.
class Tfrm_impressao_ex : public Tfrm_impressao_ex2 {
public:
    Tfrm_impressao_ex();
};
