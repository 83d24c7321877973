// "Relatório de Transferência": the receipt of a transfer between
// warehouses. The caller sets the statement of its items (ITEM, NOMEABR,
// QUANT, VALID, LOTE), with its bound values, and the labels of the transfer.
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QVariantList>

#include <memory>

class DbConnection;
class TReportDocument;

class TfrmRel_TransferComprov {
public:
    TfrmRel_TransferComprov();

    // What the caller sets.
    QString qrlblCodigo;      // the transfer's code
    QString qrlblData;        // its date
    QString qrlblAlmoxOrig;   // the sending warehouse
    QString qrlblAlmoxDest;   // the receiving warehouse
    QString QrpLblUsuario;    // the user
    QString sdsImpressaoCommandText;
    QVariantList sdsImpressaoParams;

    TReport QuickRep1;

    std::shared_ptr<TReportDocument> Gera(DbConnection& conexao);
    void Visualiza(DbConnection& conexao);

private:
    void monta();
    bool m_montado = false;
};
