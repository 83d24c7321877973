// Chart window: plots a two-column query (value, label) as bars, a pie or
// a line, one page of points at a time.
//
// Qt Charts draws in two dimensions: the 3D switch, elevation, perspective
// and 3D zoom keep their values and the enabling rules; rotation turns the
// pie and the general zoom scales the plot.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QColor>
#include <QStringList>
#include <QVector>

class QBarCategoryAxis;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPieSeries;
class QPushButton;
class QScrollBar;
class QStackedBarSeries;
class QToolButton;

class TfrmCustomGraf : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCustomGraf(QWidget* parent = nullptr);
    ~TfrmCustomGraf() override;

    enum TTipoGrafico { tgBarra = 0, tgPizza = 1, tgLinha = 2 };

    // Components.
    QChartView* chtGrafico;
    QChart* grafico;
    QStackedBarSeries* serBarra;
    QPieSeries* serPizza;
    QLineSeries* serLinha;
    QComboBox* cbTipo;
    QCheckBox* chk3D;
    QCheckBox* chkOrtogonal;
    QScrollBar* scbRotacao;
    QScrollBar* scbElevacao;
    QScrollBar* scbZoom;
    QScrollBar* scbZoomGeral;
    QScrollBar* scbPerspectiva;
    QComboBox* colBoxGrafico;
    QCheckBox* chkColorido;
    QLineEdit* edtPorPag;
    QToolButton* btnPaginaAnterior;
    QToolButton* btnProximaPagina;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    TClientDataSet* cdsGrafico;

    // Fills the chart: the first column is the value (a date, or an amount),
    // the second the label. No points per page: every row on one page.
    // valores: the values of the statement's '?' marks, in order.
    void MontaGrafico(const QString& SQL, const QString& tituloLegenda, const QString& tituloGrafico,
                      const QString& pontosPorPagina = QString(), const QVariantList& valores = {});

    // What is plotted.
    struct TPonto {
        double Valor = 0;     // a date as milliseconds since the epoch
        QString Rotulo;
    };
    QVector<TPonto> Pontos;           // every row
    bool ValoresData = false;         // the values are dates
    QString TituloLegenda;
    int PontosPorPagina = 0;          // 0: all
    int Pagina = 1;
    int Paginas() const;
    // The series shown and the points of the current page.
    TTipoGrafico TipoAtivo() const;
    QVector<TPonto> PontosDaPagina() const;
    QColor CorSerie(TTipoGrafico tipo) const { return m_cores[tipo]; }

    // Handlers.
    void FormShow(QObject* Sender) override;
    void cbTipoChange();
    void chk3DClick();
    void chkOrtogonalClick();
    void scbRotacaoChange();
    void scbElevacaoChange();
    void scbZoomChange();
    void scbZoomGeralChange();
    void scbPerspectivaChange();
    void colBoxGraficoChange();
    void chkColoridoClick();
    void edtPorPagExit();
    void btnPaginaAnteriorClick();
    void btnProximaPaginaClick();
    void btnImprimirClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void aplicaTipo();
    void desenha();
    QColor corPadrao(TTipoGrafico tipo) const;

    QColor m_cores[3];
};
