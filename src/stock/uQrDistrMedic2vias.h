// The dispensing receipt in two copies on one A4 page: two identical halves,
// each with the heading, the items and the patient's signature.
#pragma once

#include "UDistrMedCompr.h"

class TqrDistrMedic2vias {
public:
    explicit TqrDistrMedic2vias(const TDadosDistrMedCompr& dados);

    TReport Relatorio;
    std::shared_ptr<TReportDocument> Gera();

private:
    TDadosDistrMedCompr m_dados;
};
