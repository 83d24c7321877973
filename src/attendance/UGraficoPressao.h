// "Gráfico da Pressão Arterial": every systolic and diastolic reading of one
// patient as bars, a page of bars at a time, with style, colours and print.
//
// Qt Charts draws flat bars: of the bar styles, "Retangulo", "Seta",
// "Inv. Seta", "Bevel", "Cube" and "Inv. Cubo" draw plain bars; "Pirâmide",
// "Inv. Piram." and "Ret. Grad." a vertical gradient; "Cilindro", "Elipse" and
// "Cone" a horizontal gradient. The bar depth has no flat equivalent.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QColor>
#include <QVector>

class QBarCategoryAxis;
class QButtonGroup;
class QChart;
class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedBarSeries;
class QTableView;
class QToolButton;
class QValueAxis;
class TDataSetModel;

class TfrmGraficoPressao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmGraficoPressao(QWidget* parent = nullptr);
    ~TfrmGraficoPressao() override;

    enum TEstiloBarra { ebPlana, ebGradienteVertical, ebGradienteHorizontal };

    QLineEdit* edtCodPac;
    QToolButton* spbtnPesqPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtNascimento;
    QLineEdit* edtIdade;
    QLineEdit* edtDtInic;
    QLineEdit* edtDiaInic;
    QToolButton* spbtnPesqInic;
    QLineEdit* edtDtTerm;
    QLineEdit* edtDiaTerm;
    QToolButton* spbtnPesqTerm;
    QSpinBox* edtQtdporPag;
    QGroupBox* rgStyle;
    QButtonGroup* grpStyle;
    QComboBox* colSistolica;
    QComboBox* colDiastolica;
    QLineEdit* edtObsv;
    QPushButton* btnGrafico;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnImprime;
    QPushButton* btnFechar;
    QTableView* grdGrafico;
    QWidget* pnlGrafico;             // the chart with its footer, as printed
    QChartView* chtGrafico;
    QChart* grafico;
    QStackedBarSeries* serPressao;
    QBarCategoryAxis* eixoDatas;
    QValueAxis* eixoValores;
    QLabel* lblRodape;
    TClientDataSet* cdsGrafico;
    TDataSetModel* dsGrafico;

    // Every bar, in order: the systolic and then the diastolic of each reading.
    struct TBarra {
        double Valor = 0;
        QString Rotulo;              // the reading's date
        QColor Cor;
    };
    QVector<TBarra> Barras;
    int PontosPorPagina = 6;
    int Pagina = 1;
    int Paginas() const;
    QVector<TBarra> BarrasDaPagina() const;
    QString TituloGrafico;           // first line, then the patient's name
    TEstiloBarra EstiloBarra = ebPlana;

    void FormShow(QObject* Sender) override;
    void cdsGraficoBeforeOpen();
    Q_INVOKABLE void edtCodPacExit();
    void spbtnPesqPacClick();
    bool edtDtInicExit();
    void spbtnPesqInicClick();
    bool edtDtTermExit();
    void spbtnPesqTermClick();
    void edtQtdporPagChange();
    void btnGraficoClick();
    void rgStyleClick();
    void colSistolicaClick();
    void edtObsvExit();
    void btnNextClick();
    void btnPriorClick();
    void btnImprimeClick();
    void btnFecharClick();
    void MontaGraficoPressao();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    bool m_saindo = false;   // an exit handler is running
    void desenhaPagina();
    QColor cor(const QComboBox* caixa) const;
};
