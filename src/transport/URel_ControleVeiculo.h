// Layout "Relatório Controle de Veículos": per vehicle of a period the
// kilometres of its trip control legs beside its fuel and other expenses,
// with the yields per litre and per real, and their sums.
#pragma once

#include "fCustomRel.h"

#include <QDate>
#include <QHash>

class TfrmRel_ControleVeiculo : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ControleVeiculo(QWidget* parent = nullptr);

    // The figures of one vehicle in the period.
    struct TValores {
        qint64 km = 0;
        double litros = 0, combustivel = 0, despesas = 0;
        double total() const;
        qint64 kmPorLitro() const;   // as printed: a whole number
        double kmPorReal() const;    // as printed: two decimals
    };
    // Reads the figures of every vehicle of the rows (COD) for the period.
    void Calcula(TClientDataSet& veiculos, const QDate& inicial, const QDate& final);
    TValores Valores(qint64 veiculo) const { return m_valores.value(veiculo); }

private:
    QHash<qint64, TValores> m_valores;
};
