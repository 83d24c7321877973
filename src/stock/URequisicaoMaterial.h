// Requisitions of a requesting body to the session warehouse. The material
// and medicine windows are twins: TfrmRequisicao holds what they share
// (header, items, financial control, save, deletion); each window adds its
// product, its texts and its own rules.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TDBDateEdit;

class TfrmRequisicao : public TfrmCustomBase {
    Q_OBJECT
public:
    // What tells the two windows apart.
    struct TTipo {
        bool Material = true;
        QString Tabela, TabelaItens;     // REQMAT / REQMED
        QString CampoProduto;            // MAT / MED
        QString TabelaProduto;           // MATERIAL / MEDIC
        QString Nome;                    // "MATERIAL" / "MEDICAMENTO" of the financial lines
    };

    TfrmRequisicao(const TTipo& tipo, QWidget* parent);

    QLabel* lblCodigo;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    TDBDateEdit* dbedtData;
    QLineEdit* dbedtAlmox;
    QLineEdit* edtNomeAlmox;
    QLineEdit* dbedtOrgao;
    QLineEdit* edtNomeOrgao;
    QToolButton* spbtnPesqOrgao;
    QToolButton* spbtnCriaOrgao;
    QComboBox* cboxSituacao;
    QPlainTextEdit* DBMemo1;
    QGroupBox* grpSaldoFinanc;
    QLineEdit* edtSaldoFinanc;
    QLineEdit* edtCodProduto;
    QLineEdit* edtNomeProduto;
    QLineEdit* edtQuant;
    QLineEdit* edtEstoque;
    QToolButton* btnPesqProduto;
    QToolButton* spbtnCriaProduto;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdItens;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnImprime;
    QPushButton* btnFechar;
    TClientDataSet* cdsRequis;
    TClientDataSet* cdsItens;

    bool SomenteLeitura = false;
    bool ControleFinanceiro = false;
    double SaldoFinanceiro = 0;

    bool SalvaPendencias(bool Pergunta) override;
    virtual void NovaRequisicao() = 0;
    void LimpaItem();
    // Balance of the financial account: credits minus debits, all of them.
    static double SaldoContaFinanceira();

    void FormShow(QObject* Sender) override;
    void cboxSituacaoExit();
    void cdsRequisAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void btnCancelarClick();
    void btnGravarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void dbedtAlmoxExit();
    void dbedtOrgaoExit();
    void spbtnPesqOrgaoClick();
    void spbtnCriaOrgaoClick();
    virtual void btnMaisClick() = 0;
    virtual void btnMenosClick() = 0;
    virtual void edtCodProdutoExit() = 0;
    virtual void btnPesqProdutoClick() = 0;
    void spbtnCriaProdutoClick();
    void btnImprimeClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void montaTela(const QString& rotuloProduto);
    void AbreItens();
    // The warehouses the user sees (empty for the administrator).
    QString filtroAlmoxarifados(const QString& coluna, QVariantList& params) const;
    void MostraSaldo();
    // Financial lines of a save, inside its transaction: what the stored
    // items (EXC 1 credited, EXC 2 debited) are worth beyond what earlier
    // lines of this requisition already posted.
    void LancaControleFinanceiro(DbTransaction& tr);
    // A financial line inside tr under the next free code.
    static void InsereLancamento(DbTransaction& tr, const QDate& data, const QString& tipo, const QString& descricao,
                                 double valor);
    // Header and items in one transaction; a key another workstation took
    // meanwhile moves on to the next free one.
    bool GravaRequisicao(const QString& mensagemErro);
    virtual void MudaCodigo(qint64 antigo, qint64 novo);
    // The next free code of the header's table, past every code the financial
    // lines name: a code whose lines outlived its deleted requisition is not
    // given again, or the new one would find its items already posted.
    qint64 ProximoCodigoLivre() const;
    QString Rotulo(const QString& prefixo) const;
    QString codigo() const;
    virtual QString TextoSemItens() const = 0;
    virtual QString TextoAlmoxInvalido() const = 0;
    virtual QString TextoOrgaoInvalido() const = 0;
    virtual QString NomePesquisa() const = 0;
    virtual QString SQLItens() const = 0;
    virtual QString SQLCabecalho() const = 0;
    virtual void Imprime() = 0;
    virtual void AposAbrirCodigo() {}
    // Material: the header's code taken from its generator before the save.
    virtual bool PreparaGravacao() { return true; }

    TTipo m_tipo;
    TDataSetModel* m_modeloItens = nullptr;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
    bool m_conflitoCab = false;
    bool m_conflitoItem = false;
    bool m_mostrando = false;

private:
    void conecta();
    void erroCab(TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d);
    void erroItem(TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d);
    void renumeraItens();
};

class TfrmRequisMater : public TfrmRequisicao {
    Q_OBJECT
public:
    explicit TfrmRequisMater(QWidget* parent = nullptr);

    QLineEdit* edtCodMaterial;
    QToolButton* btnPesqMat;
    QToolButton* spbtnCriaMater;
    QTableView* dbgrdReqMat;
    bool ItemClicado = false;

    void NovaRequisicao() override;
    void btnMaisClick() override;
    void btnMenosClick() override;
    void edtCodProdutoExit() override;
    void btnPesqProdutoClick() override;
    void edtCodMaterialExit() { edtCodProdutoExit(); }
    void dbgrdReqMatCellClick() { ItemClicado = true; }
    // Served items (EXC 4) of a requisition of TIPO "Entrada" become material
    // entries without a balance movement: all or nothing.
    void AtendeRequisicao();

protected:
    QString TextoSemItens() const override;
    QString TextoAlmoxInvalido() const override;
    QString TextoOrgaoInvalido() const override;
    QString NomePesquisa() const override;
    QString SQLItens() const override;
    QString SQLCabecalho() const override;
    void Imprime() override;
    void AposAbrirCodigo() override;
    bool PreparaGravacao() override;
    void MudaCodigo(qint64 antigo, qint64 novo) override;

private:
    // ENTRADAS header of one invoice of the served rows (in tr).
    qint64 GeraEntrada(DbTransaction& tr, const QString& notaFiscal, const QVariant& fornecedor);
    int m_proximoItem = 0;
};
