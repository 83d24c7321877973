// "Distribuição de Medicamentos": the medicines handed to a patient at a
// pharmacy, one document per visit (DISTRIB, items DISTRIB2, link to an
// attendance sheet FAA_DISTRIB), taken out of the session warehouse's
// balance by pr_distrib_mov_estmed in the save's transaction.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TDateEdit;
class TDBDateEdit;

// The save of a dispensing: header, items and FAA link applied and, for a
// new document, its stock taken, in one transaction of the connection;
// written again from the start while another workstation holds a balance
// row. True when committed; errors reach the caller after the rollback, with
// every pending change still in the datasets.
class TGravaDistribuicao {
public:
    static const QString MensagemDoisUsuarios;
    static bool Grava(DbConnection& conexao, TClientDataSet* cabecalho, TClientDataSet* itens, TClientDataSet* faa,
                      bool novo);
};

class TfrmDistribMedic : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmDistribMedic(QWidget* parent = nullptr);

    // --- datasets
    TClientDataSet* cdsDistrMedic;   // DISTRIB: the list and the document on screen
    TClientDataSet* cdsItens;        // DISTRIB2 of the document
    TClientDataSet* cdsFaaDistrib;   // FAA_DISTRIB, loaded when the FAA link is in use
    TClientDataSet* cdsTpReceita;    // TPRECMEDICA by ORDEM, NOME
    TClientDataSet* cdsProfissional; // lookup of the professional typed
    TDataSetModel* dsItens = nullptr;

    // --- header
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    TDBDateEdit* dbedtData;
    QComboBox* cbxTpReceita;
    QLineEdit* dbedtNrReceita;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QToolButton* spbtnCadSimplPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtNascimento;
    QLineEdit* edtIdade;
    QLineEdit* edtFone;
    QLineEdit* edtCelular;
    QLineEdit* edtRG;
    QLineEdit* edtBairro;
    QLineEdit* edtCNS;
    QLineEdit* edtPeso;
    QLineEdit* edtAltura;
    QLabel* lblServ;
    QLineEdit* dbedtCodServ;
    QToolButton* spbtnPesqServ;
    QToolButton* spbtnCriaServ;
    QLineEdit* edtNomeServ;
    QLabel* lblMedicoFora;
    QLineEdit* dbedtCodMedicoFora;
    QToolButton* spbtnPesqMedicoFora;
    QToolButton* spbtnCriaMedicoFora;
    QLineEdit* edtNomeMedicoFora;
    QLineEdit* dbedtCodAlmox;
    QLineEdit* edtNomeAlmox;
    QLineEdit* dbedtCID;
    QToolButton* spbtnPesqCID;
    QLineEdit* edtDescrCID;
    QPlainTextEdit* dbmmObs;
    QPushButton* btnFAA;
    QLabel* lblFAA;
    QLineEdit* edtNroFAA;

    // --- item entry
    QLineEdit* edtCodMedic;
    QToolButton* spbtnPesqMedic;
    QLineEdit* edtNomeMedic;
    QLineEdit* edtTipoMedic;   // hidden
    QLineEdit* edtMIP;         // hidden
    QLabel* lblUnidade;
    QLabel* lblClasse;
    TDateEdit* edtDtValidade;
    QLineEdit* edtLote;
    QLineEdit* edtQuant;
    QLineEdit* edtDias;
    QLineEdit* edtEstoque;
    QLabel* lblQtdLote;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgItens;

    // --- buttons
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    QPushButton* btnUsoContinuo;
    QPushButton* btnProgramas;
    QPushButton* btnHistorico;
    QPushButton* btn1Via;
    QPushButton* btn2Vias;
    QPushButton* btnComprov;
    QPushButton* btnAutenticar;
    QCheckBox* ChkImprimiDistrib;
    QMenu* pmComprov;              // documents of the report generator ("Comprov.")
    QPlainTextEdit* mmImpressao;   // hidden: the receipt drawn on the default printer

    // --- state
    bool SomenteLeitura = false;
    bool Abrindo = false;             // the window is opening: no checks on a patient shown
    bool GravandoPeloBotao = false;   // the save button is running
    int ListaCompleta = 0;            // 0 recent, 1 recent (the question was refused), 2 all
    QString DataCarregada;            // date of the document as loaded ("" for a new one)
    int SaldoLoteEscolhido = 0;       // balance of the lot last chosen
    // Connection of the window's datasets and save (empty: the main one).
    DbConnection* ConexaoDistrib = nullptr;

    // --- parameters
    int DistrConsulta = 30, DistrAltera = 7, DistrExclui = 3, AntecipDistrib = 0, FaaVincDistrib = 5;
    QString ExigirConvenioFAA, DistribQuick, RetirMedic, PermiteDistribMIPs, MedicoDistrib, AvisarUPSDistrib,
        SelecUltimoLote;
    int ColunaECFDistr = 50;          // width of the text receipt

    // --- printer kept by LeConfigImpressora (a new window: none)
    int TipoImpressora = 0;           // 0 none, 1 text file, 2 receipt printer
    int ViasImpressora = 1;
    QString PortaImpressora;

    // --- document
    bool SalvaPendencias(bool Pergunta) override;
    void NovaDistribuicao();
    void RestauraDistribuicao();
    void HabilitaEdicao(bool novo);
    // The prescription types read again (TPRECMEDICA), the current one kept.
    void AtualizaTiposReceita();
    void GravaVinculoFAA();
    DbConnection& Conexao2() const;

    // --- checks (patient, prescriber, prescription)
    bool ValidaDistribuicao();
    bool ValidaHorus();
    bool ProfissionalEhMedico(qint64 codigo);
    bool ExisteLancamentoPosterior(const QDate& data);
    void MostraCID();

    // --- items
    bool ValidaItem();
    void LimpaEntradaItem(bool manterCodigo = false);

    // --- handlers
    void FormShow(QObject* Sender) override;
    Q_INVOKABLE void dbedtCodPacExit();
    void dbedtCodServExit();
    void dbedtCodMedicoForaExit();
    void dbedtCodAlmoxEnter();
    void dbedtCodAlmoxExit();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void dbedtDataExit();
    void dbedtCIDExit();
    void cdsDistrMedicAfterScroll();
    void spbtnPesqCodClick();
    void spbtnPesqPacClick();
    void spbtnPesqServClick();
    void spbtnPesqMedicoForaClick();
    void spbtnPesqAlmoxClick();
    void spbtnPesqCIDClick();
    void spbtnPesqMedicClick();
    void edtCodMedicExit();
    void edtValidadeEnter();
    void edtValidadeExit();
    void PesquisaLote();
    void edtQuantExit();
    void edtDiasExit();
    void btnMaisClick();
    void btnMenosClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();
    void btnFAAClick();
    void btnUsoContinuoClick();
    void btnProgramasClick();
    void btnHistoricoClick();
    // --- printouts
    void btn1ViaClick();
    void btn2ViasClick();
    void btnComprovClick();
    void pmComprovPopup();
    void btnAutenticarClick();
    void LeConfigImpressora();
    // The receipt on the receipt printer; false when no printer kind is kept
    // (the caller prints the page receipt).
    bool ImprimeComprovanteImpressora(const QString& codigo);
    // The memo's lines drawn on the default printer, one print job.
    void ImprimirMemoComCanvas(QPlainTextEdit* memo);
    // Full (F3, "+") or simplified (F6) patient register for the typed code.
    void AbreCadastroPaciente(bool completo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void leParametros();
    void abreLista();
    void abreItens();
    void mostraAlmoxarifado();
    void mostraFAA();
    bool semAlteracaoPendente();
    bool removeItem(bool duplicado);
    void insereItem(int quantidade);
    QString filtroAlmoxarifados(const QString& coluna) const;
    void imprimeRecibo(int vias);
    bool gravaParaImprimir(bool& salvou);
    void navega(const QString& letra);
    // Tells why the professional typed was refused: unknown, inactive or no doctor.
    void recusaProfissional(qint64 codigo, bool mips);
    bool em(QObject* watched, QWidget* w) const { return watched == static_cast<QObject*>(w); }

    QString m_codigoEntrada;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    bool m_almoxEditavel = false;
    bool m_saindo = false;   // an exit handler is running
    int m_rolagens = 0;
    bool m_ligadoAtivacao = false;      // moves of the list, counted by its scroll event
};
