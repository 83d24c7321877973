// Voucher of one stock entry ("Comprovante de Entrada de Medicamentos"): the
// municipality's heading, the entry's header and one line per item with its
// subtotal, and the total. Built from the entry window's datasets for one
// print.
#pragma once

#include "ReportModel.h"

#include <QString>

class TClientDataSet;
class TReportDocument;

class TqrEntradasMedicamento {
public:
    // The labels the entry window fills before the preview.
    struct TRotulos {
        QString txtNomeAlmoxarifado;
        QString txtNomeFornecedor;
        QString txtUsuario;
    };
    TqrEntradasMedicamento(TClientDataSet* entrada, TClientDataSet* itens, const TRotulos& rotulos, int decimais);
    virtual ~TqrEntradasMedicamento() = default;

    TReport Relatorio;
    double Total = 0;

    std::shared_ptr<TReportDocument> Gera();
    void Visualiza();

protected:
    struct TEstilo {
        QString Titulo;
        QString MascaraValor;
        bool Material = false;
    };
    TqrEntradasMedicamento(TClientDataSet* entrada, TClientDataSet* itens, const TRotulos& rotulos, int decimais,
                           const TEstilo& estilo);
    // Subtotal of a line (QRSubDetail1BeforePrint).
    double SubTotal(int quantidade, double valor) const;

private:
    void monta(TClientDataSet* entrada, const TRotulos& rotulos);
    TClientDataSet* m_itens;
    int m_decimais;
    TEstilo m_estilo;
};
