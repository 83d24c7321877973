// A loaded report document laid out on the band report engine: its page
// settings, bands and printable controls, fed by the rows its datasets read.
#pragma once

#include "UGeradorDocumento.h"
#include "UGeradorParams.h"

#include "Db.h"
#include "ReportEngine.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// The rows one document dataset read, with the filters of the print.
struct TDadosGerador {
    QString nome;
    QStringList campos;
    QVector<DbType> tipos;
    QVector<QVariantList> linhas;
    QVector<TFiltroGerador> filtros;
    bool aberto = false;

    int Campo(const QString& nome) const;                     // -1 when missing
    QVector<int> Visiveis() const;                            // rows passing the filters
    QVariant Valor(int linha, const QString& campo) const;   // invalid when no such row or field
};

// The rows of a document dataset as the engine reads them.
class TFonteGerador : public TReportSource {
public:
    explicit TFonteGerador(const TDadosGerador& dados) : m_dados(dados), m_linhas(dados.Visiveis()) {}
    QStringList fieldNames() const override { return m_dados.campos; }
    bool next() override { return ++m_pos < m_linhas.size(); }
    QVariant value(int column) const override { return m_dados.linhas[m_linhas[m_pos]].value(column); }

private:
    const TDadosGerador& m_dados;
    QVector<int> m_linhas;
    int m_pos = -1;
};

// What the layout asks of the engine while it is built.
struct TContextoRelatorio {
    std::function<const TDadosGerador*(const QString& nome)> dados;
    // The text of a label with the placeholders of parameters and the
    // municipality filled.
    std::function<QString(const QString& texto, const TReportRow* linha, const QString& datasetLinha)> expande;
    // The placeholders of dataset fields: the row printing for its dataset
    // (null outside the data section), the first row of the others.
    std::function<QString(const QString& texto, const TReportRow* linha, const QString& datasetLinha)> expandeCampos;
    QString titulo;
};

namespace RelatorioGerador {
// The report for the document; the name of the dataset that feeds its rows
// (empty when none) in *dataset.
std::unique_ptr<TReport> Monta(const TDocumentoGerador& doc, const TContextoRelatorio& ctx, QString* dataset);
// Pixels of the designer (96 per inch) in millimetres.
inline qreal Mm(double px) { return px * 25.4 / 96.0; }
// A picture stored by the designer (with or without its class name in front).
QImage Imagem(const QByteArray& dados);
// An interleaved 2 of 5 barcode of the digits (a leading zero makes their
// count even); null for a text with anything but digits.
QImage CodigoBarras(const QString& digitos);
// Rich text as plain text.
QString TextoSimples(const QString& rtf);
// A colour as the designer stores it (clRed, clWindowText, a BGR number);
// invalid when unknown.
QColor CorDelphi(const QString& nome);
}
