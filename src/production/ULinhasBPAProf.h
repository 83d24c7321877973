// The line list of the BPA typing by professional: one professional's BPADET
// lines of a unit and competence, newest code first, with the names of the
// professional, procedure, service and classification. Added and removed lines
// stay pending in the list until Grava writes them all, with their audit, in
// one transaction: a line the database refuses stores none of them, leaves
// every line pending and no audit row behind.
#pragma once

#include "DataSet.h"

#include <QDate>

class TLinhasBPAProf : public TClientDataSet {
    Q_OBJECT
public:
    explicit TLinhasBPAProf(QObject* parent = nullptr);

    // Reloads the stored lines; pending changes are discarded.
    void Carrega(int unidade, int competencia, qint64 profissional);

    struct Linha {
        int unidade = 0;
        QDate data;
        int competencia = 0;   // yyyymm
        qint64 profissional = 0;
        QString cbo, procedimento, servico, classificacao;
        int idade = 0, quantidade = 0;
        qint64 usuario = 0;
        // Shown in the list only; never written.
        QString nomeProfissional, nomeProcedimento, descricaoServico, descricaoClassificacao;
    };
    // Appends a pending line under a free code taken from the BPADET
    // generator (moved past the table's codes when it lags behind them), so
    // the save always inserts it as a new row; a code the table took
    // meanwhile is replaced at the save. An empty classification is
    // stored as null, and so is an empty service beside a classification.
    void Acrescenta(const Linha& linha);

    // Writes the pending lines; returns the number of errors (0: saved).
    int Grava();
    QString UltimoErro;   // the database's refusal of the last Grava

private:
    bool LiberaCodigos();
};
