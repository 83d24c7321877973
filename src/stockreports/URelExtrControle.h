// "Extrato Controle Financeiro": the postings of the financial control
// account of the requisitions in a period, with the balance brought
// forward, the running balance and the period's credit and debit totals.
#pragma once

#include "USelRelEstoque.h"

class TqrRelExtrControle : public TRelEstoque {
public:
    // The balance brought forward is read at the start of the run, in its
    // transaction, as of the first day of the period.
    explicit TqrRelExtrControle(const QDate& inicio);
    void Inicia() override;

private:
    QDate m_inicio;
    double m_saldo = 0;   // after the last printed posting
    double m_antes = 0;   // before it: what a new page carries forward
    static bool Credito(const TReportRow& r);
};

class TfrmRelExtrControle : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmRelExtrControle(QWidget* parent = nullptr);
    void Imprime() override;
    // Credits less debits before the day; a posting of another kind than
    // a credit counts as a debit, as in the statement itself.
    static double SaldoAnterior(DbTransaction& tr, const QDate& dia);
};
