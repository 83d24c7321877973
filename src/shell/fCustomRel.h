// Base of the list reports: a form that is never shown, holding the report
// qrpPrincipal with the standard header (coat of arms, municipality name and
// message, title, date, page number) and a count total, and the dataset
// cdsPrincipal that feeds it (it plays the SQL dataset and the provider).
// A selection window creates a descendant, puts its columns in
// ColumnHeaderBand1 and its fields in DetailBand1, sets qrlTituloRel and
// previews it with TFuncaoConfig::EmiteRelatorio or VisualizaRelatorio.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QImage>
#include <QString>
#include <QWidget>

class TdmConexao;

// The session's coat of arms (general data module's sdsBrasao): the
// municipality's name, its motto and its picture; all empty when the
// session has none.
struct TBrasaoSessao {
    QString Municipio;
    QString Dizer;
    QImage Figura;
};
TBrasaoSessao BrasaoSessao();

class TfrmCustomRel : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCustomRel(QWidget* parent = nullptr);
    ~TfrmCustomRel() override;

    TReport qrpPrincipal;
    TReportBand* PageHeaderBand1;
    TReportBand* ColumnHeaderBand1;
    TReportBand* DetailBand1;
    TReportItem* QRDBImage1;        // coat of arms (FIGURA)
    TReportItem* QRDBText1;         // municipality name (NOME)
    TReportItem* QRDBText2;         // municipality message (DIZER)
    TReportItem* qrlTituloRel;
    TClientDataSet* cdsPrincipal;
    TReportBand* SummaryBand1;
    TReportItem* QRExprTotal;       // number of detail lines
    TReportItem* qrsData;
    TReportItem* expPagina;
    TReportBand* qrbndFiltro;
    TReportItem* qrlblFiltro_Nome;
    TReportItem* qrlblFiltro_Ordem;

    TdmConexao* DMConexao = nullptr;

    // Gives every dataset of the form but "sqlImagens" the main connection.
    // The constructor runs it; a descendant that adds datasets runs it again
    // at the end of its own constructor.
    void FormCreate();
    void FormClose();
    void cdsPrincipalBeforeOpen(TClientDataSet& DataSet);
    void cdsPrincipalAfterOpen(TClientDataSet& DataSet);
    void cdsPrincipalReconcileError(TClientDataSet& DataSet, const DbError& Erro, TUpdateKind Tipo,
                                    const TDeltaRecord& Delta);
    // Before the report is laid out: the filter band does not print, the
    // report takes the title's caption and the header its data.
    void qrpPrincipalBeforePrint();

    // The header of a report from the general data module's sdsBrasao:
    // coat of arms, municipality name and message (items may be null).
    static void PreencheCabecalho(TReportItem* brasao, TReportItem* nome, TReportItem* dizer);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cursorPadrao();
    bool m_cursorEspera = false;
};
