// "AUTORIZAÇÃO DE EXAMES": the authorization of a booking's exams at one
// place or at all: the patient, the request, the items (hour, place, type),
// the guidance of the types and the unit's signature. Its item rows carry
// CODIGO, HORA, NOME, DESCRICAO, SOLICITACAO, DATA, MEDICO, DATACONSULTA,
// VALOR, USUARIO and OBSV.
#pragma once

#include "ReportModel.h"

#include <QStringList>

#include <memory>

class TReportDocument;
class TReportSource;

class TQRMarcExames {
public:
    TQRMarcExames();

    TReport qrpPrincipal;
    // Values of the title set by the caller.
    QString Unidade, CodPaciente, NomePaciente, Logradouro, Numero, RGCertidao, Sexo, Municipio, Idade, CartaoSUS;
    // The first item's observation and professional, request and exam data.
    QString Medico, Solicitacao, Agendamento, Consulta, Usuario, Observacao;
    QStringList Orientacoes;
    // Total of the items' place prices, shown instead of the payment lines when set.
    bool MostraTotal = false;
    double Total = 0;

    std::shared_ptr<TReportDocument> Gera(TReportSource& itens);

private:
    void Monta();
};
