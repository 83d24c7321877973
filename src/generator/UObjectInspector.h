// The property inspector of the designer: the selected component of the
// open document (the report, a band, a printable control, or the chart)
// shown on the pages its kind has, and written back by "Aplicar" and "OK".
// The chart page acts on the chart at once.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPair>
#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QWidget;
class TComponenteGerador;
class TGenerator;

class TfrmObjectInspector : public QDialog {
    Q_OBJECT
public:
    TfrmObjectInspector(TGenerator& gerador, TComponenteGerador* componente, QWidget* parent = nullptr);

    // How the window is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmObjectInspector& janela)> Exibe;
    // The font dialog of the chart's titles (tests script it).
    static inline std::function<bool(QFont& fonte)> EscolheFonte;

    // Makes the inspector what the designer's "Propriedades" opens.
    static void Instala();
    // Fills the pages from the component; shows the pages of its kind.
    void PropriedadesObjeto();
    // Writes the pages back into the component; false (after the message)
    // when a value is refused, the component then unchanged.
    bool AplicaPropriedades();
    TComponenteGerador* Componente() const { return m_componente; }
    // Tab titles shown, in order.
    QStringList Paginas() const;
    void EscolheDataSet(const QString& nome);   // "DataSets disponíveis"
    void EditarExpressao();

    // Geral
    QLineEdit* edtNome = nullptr;
    QComboBox* cbxAlinhamento = nullptr;
    QTextEdit* edtTexto = nullptr;
    QPushButton* btnEditarExpressao = nullptr;
    QLineEdit* edtCaminho = nullptr;
    QPushButton* btnCaminho = nullptr;
    // DataSet
    QComboBox* cbxDataSets = nullptr;
    QListWidget* lstCampos = nullptr;
    // Formato
    QLineEdit* edtX = nullptr;
    QLineEdit* edtY = nullptr;
    QLineEdit* edtLargura = nullptr;
    QLineEdit* edtAltura = nullptr;
    QLineEdit* edtRotacao = nullptr;
    QCheckBox* chkEsquerda = nullptr;
    QCheckBox* chkDireita = nullptr;
    QCheckBox* chkCima = nullptr;
    QCheckBox* chkBaixo = nullptr;
    QLineEdit* edtLarguraBorda = nullptr;
    QComboBox* cbxEstiloBorda = nullptr;
    QLineEdit* edtMascara = nullptr;
    QComboBox* cbxMaster = nullptr;
    QCheckBox* chkAutoDimensionar = nullptr;
    QCheckBox* chkResetar = nullptr;
    QCheckBox* chkQuebraLinha = nullptr;
    QCheckBox* chkTransparente = nullptr;
    // Report
    QComboBox* cbxDataSetRelatorio = nullptr;
    QComboBox* cbxOrientacao = nullptr;
    QLineEdit* edtColunas = nullptr;
    QComboBox* cbxZoom = nullptr;
    QLineEdit* edtMargemDireita = nullptr;
    QLineEdit* edtMargemEsquerda = nullptr;
    QLineEdit* edtMargemSuperior = nullptr;
    QLineEdit* edtMargemInferior = nullptr;
    QComboBox* cbxUnidades = nullptr;
    QLineEdit* edtCopias = nullptr;
    // Banda
    QLabel* lblTipoBanda = nullptr;
    QComboBox* cbxTipoBanda = nullptr;
    QComboBox* cbxHeaderBand = nullptr;
    QComboBox* cbxFooterBand = nullptr;
    QCheckBox* chkNovaPagina = nullptr;
    QCheckBox* chkImprimeVazio = nullptr;
    // Fonte
    QListWidget* lstFontes = nullptr;
    QListWidget* lstEstilos = nullptr;
    QListWidget* lstTamanhos = nullptr;
    QLineEdit* edtFonte = nullptr;
    QLineEdit* edtEstilo = nullptr;
    QLineEdit* edtTamanho = nullptr;
    QPushButton* btnCorTexto = nullptr;
    QPushButton* btnCorFundo = nullptr;
    QCheckBox* chkRiscado = nullptr;
    QCheckBox* chkSublinhado = nullptr;
    QLabel* pnlAmostra = nullptr;
    // Avançado
    QTableWidget* grdPropriedades = nullptr;
    // Gráfico
    QComboBox* cbxSerie = nullptr;
    QComboBox* cbxDataSetGrafico = nullptr;
    QComboBox* cbxEixoX = nullptr;
    QComboBox* cbxEixoY = nullptr;
    QComboBox* cbxLabel = nullptr;
    QComboBox* cbxEstiloSerie = nullptr;
    QCheckBox* chkColorido = nullptr;
    QLineEdit* edtTituloSerie = nullptr;
    QCheckBox* chkMarcas = nullptr;
    QComboBox* cbxEstiloMarcas = nullptr;
    QCheckBox* chkAnguloReto = nullptr;
    QLineEdit* edtRotacao3D = nullptr;
    QLineEdit* edtElevacao = nullptr;
    QLineEdit* edtZoom3D = nullptr;
    QLineEdit* edtPercentual3D = nullptr;
    QLineEdit* edtPerspectiva = nullptr;
    QLineEdit* edtRegistros = nullptr;
    QLineEdit* edtTituloGrafico = nullptr;
    QCheckBox* chkLegenda = nullptr;
    QLineEdit* edtLegenda = nullptr;
    QComboBox* cbxPosicaoLegenda = nullptr;
    QLineEdit* edtLegendaX = nullptr;
    QLineEdit* edtLegendaY = nullptr;
    QCheckBox* chkGradiente = nullptr;
    QPushButton* btnCorGradiente = nullptr;
    QPushButton* btnCorSerie = nullptr;
    QComboBox* cbxAlinhamentoTitulo = nullptr;
    QLineEdit* edtColunasLegenda = nullptr;
    QLineEdit* edtLinhasLegenda = nullptr;
    QLineEdit* edtMargemLegenda = nullptr;
    // The font dialog of a chart title ("Title", "Legend.Title", "BottomAxis.Title", "LeftAxis.Title").
    void FonteGrafico(const QString& prefixo);
    QTabWidget* Paginas_ = nullptr;

    // The sample panel's font and colours (what the apply copies).
    QFont FonteAmostra;
    QColor CorTexto;
    QColor CorFundo;
    void AtualizaAmostra();
    // The choice of "Estilo" on the chart: only the series of that kind stay active.
    void EscolheEstiloSerie(int indice);
    void EscolheSerie(const QString& nome);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MontaPaginas();
    QWidget* MontaGrafico();
    void PreencheGrafico();
    void PreencheAvancado();
    void MostraPaginas();
    TComponenteGerador* Serie() const;
    void GraficoMudou();
    void ValorGrafico(QLineEdit* e, const QString& propriedade, int min, int max);

    TGenerator& m_gerador;
    TComponenteGerador* m_componente;
    bool m_enchendo = false;
    QVector<QPair<QCheckBox*, QString>> m_transparentesGrafico;
    QStringList m_tamanhosFonte;
};
