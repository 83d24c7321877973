// Stock exits: medicines or materials leave the session warehouse for a
// requesting body (SAIDAS, items SAIDAS2). What the medicine and the material
// exit windows share: the list of exits, the header and its checks, the save
// that applies header and items and moves the balance through the exit
// procedure in one transaction, the restore after a failed save, the
// deletion, the item entry with the batch choice, and printing.
#pragma once

#include "UBase_Mov.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;

// What tells the twins apart.
struct TSaidaTipo {
    QString Tipo;                 // TIPOMAT and the kind word: "Medicamento" / "Material"
    QString TabelaProduto;        // MEDIC / MATERIAL
    QString TabelaSaldo;          // "EstMed" / "EstMat"
    QString TabelaClasse;         // CLASS_MED / CLASS_MATERIAL
    QString CampoClasse;          // CLASSE / CLASSIF
    QString CampoUnidade;         // UMED / UNMEDIDA
    QString Curto;                // "med" / "mat"
    QString Procedimento;         // pr_saidamed_mov_estmed / pr_saidamat_mov_estmat
    QString PalavraSaldo;         // "medicamento" / "material" of the two-users texts
    QString FalhaGravacao;        // "Não foi possível gravar a saída de medicamentos. " ...
    QString Retroativo;           // the retroactive refusal
    QString ParamBematech;        // Bematech_Saida_Med / _Mat
    QString TituloRecibo;         // title of the receipt
    QString CabecalhoRecibo;      // column header of the receipt
    QString TituloComprovante;    // title of the page layout
    QString NomePesquisa;         // noun of the exit search
    bool Medicamento = true;
};

class TfrmSaidaEstoque : public TfrmBase_Mov {
    Q_OBJECT
public:
    TfrmSaidaEstoque(const TSaidaTipo& tipo, QWidget* parent = nullptr);

    const TSaidaTipo Tipo;

    TClientDataSet* cdsSaida;
    TClientDataSet* cdsItem;
    TClientDataSet* cdsTipoSaida;
    QTableView* dbgrdItem;

    // --- header
    TDBDateEdit* dbedtData;
    QLineEdit* dbedtCodAlmox;
    QLineEdit* edtNomeAlmox;
    QLineEdit* dbedtCodOrgao;
    QToolButton* spbtnPesqOrgao;
    QToolButton* spbtnCriaOrgao;
    QLineEdit* edtNomeOrgao;
    QLabel* lblTipoSaida;
    QComboBox* cmbTipoSaida;
    QPlainTextEdit* dbmemObsv;
    QPushButton* btnImprimir;
    QPushButton* btnComprov;
    QMenu* pmComprov;

    // --- item entry
    QLineEdit* edtCodPeca;        // the base's item code
    QLineEdit* edtNomePeca;       // the base's item name
    QLineEdit* edtClassif;
    QLineEdit* edtUnMedida;
    QLineEdit* edtValidade;
    QToolButton* spbtnPesqValid;
    QLineEdit* edtLote;
    QLineEdit* edtQuant;
    QLineEdit* edtSaldo;

    // Connection the window saves through (the main one when none): a second
    // workstation in the tests.
    DbConnection* ConexaoSaida = nullptr;

    // --- state
    QString DataGuardada;         // the kept exit date (dd/mm/yyyy)
    int SaldoGuardado = 0;        // balance of the batch kept by the item entry
    int DistrAltera = 7;

    // --- operations
    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;
    void NovaSaida() { NovoRegistro(); }
    // True when the header is valid (the first failure shown).
    bool ValidaSaida();
    void HabilitaCampos(bool novo);
    bool ExisteLancamentoPosterior(const QDate& data);
    void RestauraDocumento();
    void LimpaItem(bool tudo);
    // The receipt of the exit on the receipt printer.
    void ImprimeBematech();
    // The page layout of the exit (preview).
    void ImprimeComprovante();

    // --- handlers
    void FormShow(QObject* Sender) override;
    void cdsMestreBeforeOpen(TClientDataSet& DataSet) override;
    void cdsMestreAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void spbtnPesqItemClick() override;
    void btnGravarClick() override;
    void btnExcluirClick() override;
    void btnMenosClick() override;
    void btnCancelarClick() override;
    void btnMaisClick();
    void btnImprimirClick();
    void btnComprovClick();
    void pmComprovPopup();
    void dbedtDataEnter();
    void dbedtDataExit();
    void dbedtCodOrgaoExit();
    void spbtnPesqOrgaoClick();
    void spbtnCriaOrgaoClick();
    void edtCodPecaExit();
    void spbtnPesqValidClick();
    void edtValidadeExit();
    void edtLoteExit();
    void edtQuantChange();
    void dbgrdItemTitleClick(int coluna);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString Usuario() const;
    QDate DataSessao() const;
    QDate DataSaida() const;
    void Foca(QWidget* w);
    QString Almoxarifado() const;
    DbConnection* conexao() const { return ConexaoSaida ? ConexaoSaida : Conexao(); }

private:
    void montaTela();
    void conecta();
    void abreLista();
    void abreItens();
    bool grava(bool novo, const QString& codigo);
    QString filtroAlmoxarifados() const;
    bool adicionaMedicamento();
    bool adicionaMaterial();
    bool saldoDoLoteBasta(const QString& almo, const QString& codigo, const QString& lote, const QDate& validade, int quantidade);
    void gravaItem(const QString& codigo, const QString& lote, const QDate& validade);

    QString m_codigoSaida;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_indice;
    bool m_indiceDesc = false;
};
