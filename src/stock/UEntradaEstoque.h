// Stock entries: the document by which medicines or materials come into the
// session warehouse (ENTRADAS, items ENTRADAS2). What the medicine and the
// material entry windows share: the list of entries, the header and its
// checks, the save that applies header and items and moves the balance
// through the entry procedure in one transaction, the restore after a failed
// save, the deletion, the item list with totals and sorting, and printing.
#pragma once

#include "UBase_Mov.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;

// What tells the twins apart.
struct TEntradaTipo {
    QString Tipo;                 // TIPOMAT and the kind word: "Medicamento" / "Material"
    QString TabelaProduto;        // MEDIC / MATERIAL
    QString Curto;                // "MED" / "MAT"
    int TipoProduto = 1;          // 1 medicine, 0 material
    QString Procedimento;         // pr_entradamed_mov_estmed / pr_entradamat_mov_estmat
    QString Singular, Plural;     // totals label
    QString PalavraSaldo;         // "medicamento" / "material" of the two-users texts
    QStringList Tipos;            // type list, in order
    QStringList Compras;          // types that are purchases
    QString MsgTipo;              // no type chosen
    QString MsgFornecedor;        // purchase without a supplier of kind "Farmacia"
    bool NotaSempre = false;      // a purchase always needs the invoice number
    QString MsgItemEmEdicao;      // save with an item left in the edits
    QString MsgSemItens;          // save without items
    QString ParamBematech;        // Bematech_Entrada_Med / _Mat
    QString TituloRecibo;         // title of the receipt
    QString CabecalhoRecibo;      // column header of the receipt
};

class TfrmEntradaEstoque : public TfrmBase_Mov {
    Q_OBJECT
public:
    TfrmEntradaEstoque(const TEntradaTipo& tipo, QWidget* parent = nullptr);

    const TEntradaTipo Tipo;

    // The list of entries and the items of the current one (the base's
    // master and detail datasets under their names here).
    TClientDataSet* cdsEntrada;
    TClientDataSet* cdsItem;
    QTableView* dbgrdItem;

    // --- header
    TDBDateEdit* dbedtData;
    QLineEdit* dbeEmpenho;
    QComboBox* cmbTipo;
    QLabel* lblTipo;
    QLabel* lblFornecedor;
    QLineEdit* dbedtCodFornec;
    QToolButton* spbtnPesqForn;
    QToolButton* spbtnCriaForn;
    QLineEdit* edtNomeFornecedor;
    QLineEdit* dbedtCodAlmox;
    QLineEdit* edtNomeAlmox;
    QLabel* lblNotaFiscal;
    QLineEdit* dbedtNotaFiscal;
    QPushButton* btnImprimir;

    // --- item edits shared by the twins
    QLineEdit* edtCodigoPeca;     // the base's item code
    QLineEdit* edtNomePeca;       // the base's item name
    QLineEdit* edtUnMedida;
    QLineEdit* edtQuantidade;
    QLineEdit* edtLote;
    QLineEdit* edtValidade;
    QLabel* lblValorUnitario;     // label of the value the purchase needs
    QLabel* lblNroItens;
    QLabel* lblValorTotal;
    QWidget* pnlItem;             // the window's own item edits go here

    // --- state
    QString DataGuardada;         // the kept date (dd/mm/yyyy)
    QString TipoAlmoxarifado;     // ALMOXARIFADOS.TIPO ("V" vaccines)
    int DistrAltera = 7;
    int Decimais = 2;             // DECIMAL_ENTRADA_VLR_UNIT, 2 to 15
    QString UltimoErro;           // text of the last apply error

    // --- operations
    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;
    bool ValidaCabecalho();
    // The header checks an item field's exit runs: a supplier already refused
    // under the same code is not told again at every later field.
    bool ValidaCabecalhoNaSaida();
    virtual void HabilitaCampos(bool novo);
    bool ExisteLancamentoPosterior(const QDate& data);
    void RestauraEntrada();
    virtual void LimpaItem(bool tudo);
    void AtualizaTotais();
    QString FormataValor() const;
    // Decimals a price needs to be shown whole; a money total as shown.
    static int CasasDecimais(double valor);
    static QString TextoValor(double valor);
    bool EhCompra() const;
    // The receipt of the entry on the receipt printer.
    void ImprimeBematech();
    // The voucher of the entry (preview).
    virtual void ImprimeComprovante() = 0;

    // --- handlers
    void FormShow(QObject* Sender) override;
    void cdsMestreBeforeOpen(TClientDataSet& DataSet) override;
    void cdsMestreAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnExcluirClick() override;
    void btnMenosClick() override;
    void btnCancelarClick() override;
    virtual void btnMaisClick() = 0;
    void btnImprimirClick();
    void dbedtDataEnter();
    void dbedtDataExit();
    void cmbTipoChange();
    void dbedtCodFornecExit();
    void spbtnPesqFornClick();
    void spbtnCriaFornClick();
    void dbedtCodAlmoxExit();
    void dbedtNotaFiscalExit();
    void edtCodigoPecaEnter();
    virtual void edtCodigoPecaExit() = 0;
    void edtValidadeExit();
    void dbgrdItemTitleClick(int coluna);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // List query without its warehouse filter and order.
    virtual QString SQLLista() const = 0;
    // Runs inside the save's transaction before the applies (price updates).
    virtual void AntesDeAplicar(DbTransaction& Transacao) { Q_UNUSED(Transacao); }
    // The line is added to the items (checks done).
    void AdicionaLinha(const QVariant& codigo, const QString& nome, const QDate& validade, const QString& lote,
                       int quantidade, double valor);
    QString Usuario() const;
    QDate DataSessao() const;
    void Foca(QWidget* w);
    // Tab and Return follow the item fields in the order given (the edits
    // were made by the base before the window's own, so the focus chain
    // would otherwise jump from the code to "Item +").
    static void OrdemDosItens(const QList<QWidget*>& campos);

    void dbedtCodigoEnterEntrada();
    void dbedtCodigoExitEntrada();

private:
    QString m_fornecedorAvisado;      // supplier code last refused, null when none
    bool m_silenciaFornecedor = false;
    void montaTela();
    void conecta();
    void abreLista();
    void abreItens();
    void colore();
    bool grava(bool novo, const QString& codigo);
    QString filtroAlmoxarifados() const;

    QString m_codigoEntrada;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_indice;             // sorting of the item list ("" none)
    bool m_indiceDesc = false;
};
