// The generator's designer window as printing needs it: it holds the loaded
// document, opens a document by name and reads its stored components.
#pragma once

#include "UGeradorDocumento.h"

#include <QWidget>

#include <memory>

class DbConnection;
class QChart;
class TGenerator;

class TfrmPrincipalGerador : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPrincipalGerador(TGenerator& gerador, QWidget* parent = nullptr);
    ~TfrmPrincipalGerador() override;

    // Makes the document of that name (exact text) the engine's current one
    // and loads it; an unknown name shows "Nome do Relatorio foi alterado [".
    bool AbreDocumento(const QString& nome);
    // Rebuilds the current document from its stored rows; false when nothing
    // was loaded (no rows, or a row that cannot be read).
    bool CarregaDocumento();
    // The connection a stored SQL dataset names ("SQLConnection =
    // DMConexao.SQLConexao" or ".SQLConnLog"); the engine's when it names
    // none; null for a name the program does not have.
    DbConnection* ConexaoDoDataSet(const QString& texto) const;
    // Drops the loaded components.
    void FechaDocumento();
    // The chart viewer: the loaded chart drawn from its datasets' rows,
    // shown modally; closing it closes the document.
    void MostraGrafico();
    // The chart of the loaded chart document (for the viewer and tests).
    QChart* MontaGrafico();

    TDocumentoGerador& Documento() { return m_documento; }
    bool TemDocumento() const { return static_cast<bool>(m_documento.Raiz); }

private:
    TGenerator& m_gerador;
    TDocumentoGerador m_documento;
};
