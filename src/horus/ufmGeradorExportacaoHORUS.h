// "HORUS: Geração - Envio de Dados - Consultas ": the earlier exporter. The
// "Gerador" tab consults the unsent movements of a competence and sends them
// as one XML data file to the basic service; "Histórico" follows the sends;
// "Inconsistências" prints the pre-check; "Parâmetros" keeps the settings.
#pragma once

#include "UHorusBasico.h"
#include "fCustomBase.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QNetworkAccessManager;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

class TfrmGeradorExportacaoHORUS : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmGeradorExportacaoHORUS(QWidget* parent = nullptr);
    ~TfrmGeradorExportacaoHORUS() override;

    QTabWidget* pgCtHorus;
    QWidget *tsGerador, *tsHistorico, *tsInconsistencias, *tsParametros;
    // "Gerador"
    QLineEdit* edtCompetencia;
    QToolButton *btnCompAnterior, *btnCompProxima;
    QComboBox* cmbTipoEnvio;
    QPushButton* btnConsDados;
    QLineEdit* edtQtdReg;
    QTableView* dbgDados;
    QLabel* lblMensagem;
    QProgressBar* pbProgresso;
    QPushButton *btnGerarXML, *btnFechar, *btnDetalhes;
    QLabel* lblDetalhes;
    QPlainTextEdit* mmDetalhes;
    QLabel* pnlAguarde;
    // "Histórico"
    QLineEdit* edtCompHist;
    QToolButton *btnHistAnterior, *btnHistProxima;
    QComboBox* cmbStatus;
    QPushButton* btnLimpar;
    QComboBox* cmbTipoHist;
    QPushButton* btnConsHist;
    QLineEdit* edtQtdHist;
    QTableView* dbgHistorico;
    QMenu* PMenuReenvio;
    QAction *pItemConsSitProtocolo, *pItemConsSitTodosProtocolo, *PItemDispDadosReenvio, *PItemCopyInconsistClipBrd;
    // "Inconsistências"
    QLineEdit* edtCompIncons;
    QToolButton *btnInconsAnterior, *btnInconsProxima;
    QComboBox* cmbTipoIncons;
    QPushButton* btnImprimir;
    // "Parâmetros"
    QLineEdit *edtHomUsuario, *edtHomSenha, *edtProdUsuario, *edtProdSenha;
    QComboBox* cmbAmbiente;
    QCheckBox *chkEncSenha, *chkDelTempFiles, *chkLimitNumReg;
    QSpinBox* spnLimite;
    QPushButton* btnSalvarDados;

    bool FalhouCriacao = false;
    bool PodeFechar = true;
    THorusParametros Parametros;
    int TipoConsultado = THorusBasico::Nenhum;   // kind of the rows shown
    QVector<THorusLinha> Dados;                  // the consulted rows
    QVector<QVariantList> Historico;             // the history rows shown
    std::unique_ptr<THorusBasico> Horus;

    void FormShow(QObject* Sender) override;
    void btnConsDadosClick();
    bool ValidaConsulta();
    void ConsultaDadosEnvio();
    void btnGerarXMLClick();
    bool ValidaParametrosAmbiente();
    void btnDetalhesClick();
    void btnConsHistClick();
    void ConsultaHistorico();
    void PMenuReenvioPopup();
    void ConsultaSituacaoProtocolos(bool todos);
    void PItemCopyInconsistClipBrdClick();
    void btnImprimirClick();
    void btnSalvarDadosClick();
    void chkLimitNumRegClick();
    // Re-send of the current history row (states 3 and 4).
    void PItemDispDadosReenvioClick();
    bool DisponibilizaReenvio();
    // Old inconsistency texts rewritten by the conversion program.
    bool ConverteInconsistenciasAntigas();
    bool VerificaConversor();
    static QString PastaPrograma();
    static QString NomeConversor() { return QStringLiteral("Calvetra.jar"); }
    bool Convertido = false;   // the check ran since the window was shown

    // Row of the history grid, -1 without one; its values by column name.
    int LinhaHistorico() const;
    QVariant ValorHistorico(int linha, const char* coluna) const;

private:
    void closeEvent(QCloseEvent* event) override;
    void mostraDados();
    void leParametros();
    THorusParametros parametrosDaTela() const;
    void preparaHorus();
    QStandardItemModel* m_dados;
    QStandardItemModel* m_historico;
    std::unique_ptr<QNetworkAccessManager> m_rede;
};
