// The generator's designer window as printing needs it: it holds the loaded
// document, opens a document by name and reads its stored components.
#pragma once

#include "UGeradorDocumento.h"

#include <QWidget>

#include <memory>

class DbConnection;
class QChart;
class QDialog;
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
    // shown modally, with its pages ("Prior", "Next"), its printing and the
    // automatic refresh every N minutes; closing it keeps the refresh
    // settings in the program's INI file and closes the document.
    void MostraGrafico();
    // The chart of the loaded chart document, at the viewer's page.
    QChart* MontaGrafico();

    // The viewer's controls while it shows (null otherwise).
    QDialog* Visualizador() const { return m_visualizador; }
    class QChartView* vistaGrafico = nullptr;
    class QPushButton* btnAnterior = nullptr;
    class QPushButton* btnProximo = nullptr;
    class QPushButton* btnImprimeGrafico = nullptr;
    class QCheckBox* chkAtualizacao = nullptr;
    class QSpinBox* rspMinutos = nullptr;
    class QTimer* TimerChart = nullptr;
    int Pagina() const { return m_pagina; }
    int Paginas() const;
    // A tick of the refresh timer: the chart's datasets read again.
    void AtualizaGrafico();
    // The program's INI file (the chart refresh settings, one section per chart).
    static QString ArquivoIni();

    TDocumentoGerador& Documento() { return m_documento; }
    bool TemDocumento() const { return static_cast<bool>(m_documento.Raiz); }

private:
    void LeConfiguracaoGrafico();
    void MudaPagina(int pagina);

    TGenerator& m_gerador;
    TDocumentoGerador m_documento;
    QDialog* m_visualizador = nullptr;
    int m_pagina = 0;
    int m_minutos = 1;
    bool m_ativo = false;
};
