// A generator document as its GERADORDOC rows hold it: the dataset chain
// (SQL dataset, provider, client dataset, data source), the root (a report
// with its bands inside, or a chart) and the controls placed on the bands,
// each of them a component read from its text form. Loading keeps every
// component as read; the rows written back are the same rows unless the
// design changed a component.
#pragma once

#include "UGeradorTexto.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

// One stored component.
struct TLinhaGeradorDoc {
    QString Nome;
    QString Parent;
    int Ordem = 0;
    QString Valor;
};

// Kind codes of the stored components (GERADORDOC.ORDEM).
namespace OrdemGerador {
constexpr int SQLDataSet = 0, Provider = 1, ClientDataSet = 2, DataSource = 3, Raiz = 4, Forma = 6, Controle = 7;
}

class TDocumentoGerador {
public:
    // The designer window's name, the PARENT of the root and of the datasets.
    static QString NomeJanela() { return QStringLiteral("frmPrincipalGerador"); }
    static QString NomeRaizRelatorio() { return QStringLiteral("qrpReport"); }
    static QString NomeRaizGrafico() { return QStringLiteral("DBChartDoc"); }

    struct TControle {
        std::unique_ptr<TComponenteGerador> componente;
        QString parent;   // band it lies on; empty when it had none
    };

    int Tipo = 1;   // 1 report, 2 chart
    std::vector<std::unique_ptr<TComponenteGerador>> DataSets;   // in the order read
    std::unique_ptr<TComponenteGerador> Raiz;
    std::vector<TControle> Controles;

    // Builds the document from its rows (in ORDEM order). A stored plain
    // label comes back as TQRPLabel. Raises TErroTextoGerador for a row that
    // cannot be read.
    void Carrega(const QVector<TLinhaGeradorDoc>& linhas);
    // The rows to store: the controls band by band, the root, the datasets.
    QVector<TLinhaGeradorDoc> Linhas() const;
    // Gives the document a root when it has none ("qrpReport" or "DBChartDoc").
    void CriaRaizQuandoFalta();

    bool EhRelatorio() const { return Tipo != 2; }
    bool EhGrafico() const { return Tipo == 2; }
    // Bands of the report in their order; the band of that name.
    QVector<TComponenteGerador*> Bandas() const;
    TComponenteGerador* Banda(const QString& nome) const;
    // Controls on a band, in the order read.
    QVector<TComponenteGerador*> ControlesDe(const QString& banda) const;
    // Datasets of one class in order ("TClientDataSet" ...); one by name.
    QVector<TComponenteGerador*> DataSetsDe(const QString& classe) const;
    TComponenteGerador* DataSet(const QString& nome) const;
    // The dataset named by a stored reference: older documents write it with
    // the designer window in front ("frmPrincipalGerador.cdsP").
    static QString NomeDataSet(const QString& referencia);
    // Any component by name: dataset, root, band or control.
    TComponenteGerador* Componente(const QString& nome) const;
    // The kind code a dataset component is stored with (-1 for another class).
    static int OrdemDataSet(const QString& classe);
};
