// Page voucher of one stock exit ("Comprovante de Saida de Medicamentos" or
// "... de Materiais"): the municipality's heading, the exit's header, one line
// per item and the requesting body's signature. Built from the exit window's
// item list for one print.
#pragma once

#include "ReportModel.h"

#include <QString>

#include <memory>

class TClientDataSet;
class TReportDocument;

class TqrSaida {
public:
    // What the exit window fills before the preview.
    struct TRotulos {
        QString Codigo, Data, Almoxarifado, NomeAlmoxarifado, Orgao, NomeOrgao, Observacoes, Usuario;
    };
    TqrSaida(const QString& titulo, TClientDataSet* itens, const TRotulos& rotulos);

    TReport Relatorio;

    std::shared_ptr<TReportDocument> Gera();
    void Visualiza();

private:
    TClientDataSet* m_itens;
};
