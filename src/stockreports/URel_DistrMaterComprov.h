// "Comprovante de Retirada de Material": the receipt a patient signs when
// materials are dispensed. The dispensing window fills the title, the
// patient line, the query of the items and the user's name and registration,
// then prints or previews it in one or two copies.
#pragma once

#include "ReportModel.h"

#include <QString>

#include <memory>

class DbConnection;
class TReportDocument;

class TfrmRel_DistrMaterComprov {
public:
    TfrmRel_DistrMaterComprov();

    // What the caller sets.
    QString qrlblTitulo;
    QString qrlblPaciente;
    QString QRLabel8;             // the dispensing user's name
    QString QRLabel9;             // issuing body and registration number
    QString sdsRetMatCommandText; // the items (CODMAT, NOME, QTD)
    int Copias = 1;

    std::shared_ptr<TReportDocument> Gera(DbConnection& conexao);
    void Imprime(DbConnection& conexao);
    void Visualiza(DbConnection& conexao);

private:
    void monta();
    TReport m_relatorio;
    bool m_montado = false;
};
