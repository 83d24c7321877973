// "HORUS: Geração - Envio de Dados - Consultas ": the batch exporter. The
// "Gerador" page consults the records of one month and kind still to be
// sent; the "Parâmetros" page edits the HORUS settings of CONFIG; the
// request builders turn the rows shown into one batch of the service.
#pragma once

#include "HorusConfig.h"
#include "HorusWSAsync.h"
#include "fCustomBase.h"

#include <QDate>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QNetworkAccessManager;
class QPlainTextEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class TClientDataSet;
class TDataSetModel;

class TfrmExportacaoHORUSv2 : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmExportacaoHORUSv2(QWidget* parent = nullptr);
    ~TfrmExportacaoHORUSv2() override;

    static QString TextoTipo(int tipo);   // the kind texts, 1 to 4

    QTabWidget* PageControl1;
    QWidget* tsGerador;
    QWidget* tsParametros;
    QWidget* tsHistorico;
    QWidget* tsInconsistencias;
    QPushButton* btnEnviar;
    QLabel* pnlAguarde;
    // "Histórico"
    QLineEdit* edtCompHist;
    QComboBox* cbxTipoHist;
    QComboBox* cbxStatusHist;
    QPushButton* btnConsHist;
    QTableView* dbgHistorico;
    QLineEdit* edtQtdRegHist;
    QPushButton* btnDetalhes;
    QLabel* lblInconsistencias;
    QPlainTextEdit* memoInconsistencias;
    QAction* Consultartodososprotocolos1;
    QAction* pItemConsSitProtocolo;
    QAction* PItemCopyInconsistClipBrd;
    // "Inconsistências"
    QLineEdit* edtCompIncons;
    QComboBox* cbxTipoIncons;
    QPushButton* btnImprimir;
    // "Gerador"
    QLineEdit* edtCompetencia;
    QToolButton* btnCompAnterior;
    QToolButton* btnCompProxima;
    QComboBox* cbxTipoEnvio;
    QPushButton* btnConsDados;
    QPushButton* btnFechar;
    QTableView* dbgDados;
    QLineEdit* edtQtdReg;
    // "Parâmetros"
    QLineEdit* edtHomUsuario;
    QLineEdit* edtHomSenha;
    QLineEdit* edtProdUsuario;
    QLineEdit* edtProdSenha;
    QComboBox* cbxAmbiente;
    QCheckBox* chkEncSenha;
    QCheckBox* chkLimitNumReg;
    QSpinBox* spnLimite;
    QPushButton* btnSalvarDados;

    TClientDataSet* cdsEntradas;
    TClientDataSet* cdsDispensacoes;
    TClientDataSet* cdsSaidas;
    TClientDataSet* cdsPosicaoEstoque;
    TClientDataSet* cdsHistorico;
    QString UltimoProtocolo;
    QString CompetenciaDados;    // competence of the rows shown
    bool Enviando = false;

    // Codes read at creation; a missing one was said and closes the window.
    qint64 CodigoIBGE = -1;
    QString CodigoSIA;
    QString CodigoCNES;          // the unit's seven-character text
    bool FalhouCriacao = false;
    int Ambiente = 0;            // 0 homologation, 1 production
    int TipoEnvioAtual = 0;      // kind of the rows shown, 0 before any consultation
    QVariant Limite;             // row limit of kinds 1 to 3, null: none
    THorusParametros Parametros; // the CONFIG settings as last read or saved

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    void AbreConfiguracaoHorus();
    void chkLimitNumRegClick();
    void btnSalvarDadosClick();
    void DefineAmbienteHorus();
    void MontaLimiteConsulta();
    bool ValidaFiltroEnvio();
    void btnConsDadosClick();
    void ConsultaDadosEnvio();
    void ConsultaEntradas();
    void ConsultaDispensacoes();
    void ConsultaSaidas();
    void ConsultaPosicaoEstoque();
    // The dataset of a kind (1 to 4).
    TClientDataSet* DadosDoTipo(int tipo) const;
    static int UltimoDiaCompetencia(int mes, int ano);
    static QString TipoEntradaHorus(const QString& tipo);
    static QString Cid10Horus(const QString& cid);

    // The batch of the rows shown, or none (no rows, or a failure that was
    // said with "Erro: ... Por favor, contate o suporte.").
    std::optional<THorusLote> MontaLoteEntradas();
    std::optional<THorusLote> MontaLoteDispensacao();
    std::optional<THorusLote> MontaLoteSaidas();
    std::optional<THorusLote> MontaLotePosicaoEstoque();
    std::optional<THorusLote> MontaLote();   // of TipoEnvioAtual

    // Send of the rows shown: pre-check, parameters, the batch, its record
    // and the marks, all of one transaction that claims the rows first.
    void btnEnviarClick();
    bool ValidaParametrosHorus();
    bool EnviaLoteHorus();
    // History page and the follow-up of protocols.
    void btnConsHistClick();
    void ConsultaHistorico();
    void ConsultaSituacaoProtocolos(bool todos);
    void Consultartodososprotocolos1Click() { ConsultaSituacaoProtocolos(true); }
    void pItemConsSitProtocoloClick() { ConsultaSituacaoProtocolos(false); }
    void PItemCopyInconsistClipBrdClick();
    void AtualizaMenuHistorico();
    // Follow-up of the history row with this key; false when it stopped on an error.
    bool ConsultaProtocolosHorus(qint64 codRetorno);
    void GravaCodigoRegistroHorus(int tipo, qint64 chave, const QString& codigo);
    void LiberaReenvio(int tipo, qint64 chave);
    qint64 ObtemCodigoDocumento(int tipo, qint64 chave);
    void btnDetalhesClick();
    void btnImprimirClick();
    // Another workstation's connection in place of the session's (tests of
    // two workstations in one process).
    void UsaConexao(DbConnection* c) { m_banco = c; }
    DbConnection* Banco() const;

    // Month and year of the "Gerador" competence.
    int MesCompetencia() const;
    int AnoCompetencia() const;
    QDate DataCorte() const;   // last day of the competence shown

private:
    void ObtemCodigoIBGE();
    void ObtemCodigoSIA();
    void ObtemCodigoCNES();
    void abreConsulta(int tipo, const QString& sql, const QVariantList& params);
    std::optional<THorusLote> monta(THorusLote::Tipo tipo,
                                    const std::function<void(const TClientDataSet&, int, THorusRegistro&)>& linha);
    void criaPaginasEnvio();
    void closeEvent(QCloseEvent* event) override;
    void fimEnvio();
    TDataSetModel* m_modelo = nullptr;
    TDataSetModel* m_modeloHist = nullptr;
    DbConnection* m_banco = nullptr;
    std::unique_ptr<QNetworkAccessManager> m_rede;
    QDate m_dataCorte;
};
