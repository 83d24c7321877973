// Inventory adjustment by difference: a document (MVESTOQUE with its lines
// MVESTOQUE2) that adds to (inclusion) or takes from (exclusion) the balance
// of the lots of one warehouse. The balance moves only when the document is
// saved or deleted, through the shell's balance writer, in that save's
// transaction. Twins for medicines and materials.
#pragma once

#include "UAjusteComum.h"
#include "UAjusteRelatorios.h"
#include "fCustomBase.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TCopiaDelta;
class TDataSetModel;

class TFrmAjusteInvDif : public TfrmCustomBase {
    Q_OBJECT
public:
    TFrmAjusteInvDif(const TTipoEstoque& tipo, QWidget* parent = nullptr);

    const TTipoEstoque Tipo;

    // Components.
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* edtData;
    QLineEdit* edtDiaSemana;
    QLineEdit* edtCodAlmox;
    QToolButton* spbtnPesqAlmox;
    QLineEdit* edtNomeAlmox;
    QPlainTextEdit* dbmemoObs;
    QGroupBox* rgTipoAjuste;
    QButtonGroup* grpTipoAjuste;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QLineEdit* edtCodItem;
    QToolButton* spbtnPesqItem;
    QLineEdit* edtNomeItem;
    QLineEdit* edtValidade;
    QLineEdit* edtLote;
    QLineEdit* edtMotivo;
    QLabel* lblQuant;
    QLineEdit* edtQuant;
    QLineEdit* edtQuantAnt;
    QLineEdit* edtQuantAtual;
    QCheckBox* chkVencido;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdItens;
    QLineEdit* edtDescricao;
    QCheckBox* chkImprimir;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    TClientDataSet* cdsAjuste;
    TClientDataSet* cdsItem;
    TCopiaDelta* cdsTemp;

    QString TipoMovimento;          // "E" inclusion, "S" exclusion
    QString DataAnterior;           // date text kept for the competence lock
    bool SomenteLeitura = false;

    // Operations.
    void NovoAjuste();
    bool ValidaAjuste();            // true when a check failed
    void LimpaItem(bool todos);
    void TravaTipoAjuste(bool destrava);
    bool SalvaPendencias(bool Pergunta) override;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void edtCodAlmoxExit();
    void spbtnPesqAlmoxClick();
    void edtDataEnter();
    void edtDataExit();
    void rgTipoAjusteClick(int valor);
    void edtCodItemEnter();
    void edtCodItemExit();
    void spbtnPesqItemClick();
    void PesquisaLote();
    void edtValidadeExit();
    void edtLoteExit();
    void edtQuantEnter();
    void edtQuantChange();
    void btnMaisClick();
    void btnMenosClick();
    void grdItensDblClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnFecharClick();

    // The receipt of the document on screen.
    TListaRelatorio Comprovante() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreCabecalho();
    void abreItens();
    void mostraAjuste();
    void congelaOutroDia();
    void mostraAlmoxarifado(bool focar);
    void calculaAtual();
    bool gravaDocumento();
    QString texto(const char* med, const char* mat) const { return Tipo.EhMedicamento() ? QString::fromUtf8(med) : QString::fromUtf8(mat); }
    QDate validade() const;
    int almoxarifado() const;

    TDataSetModel* m_modelo = nullptr;
    bool m_mostrando = false;
};

class TFrmAjusteInvDifMed : public TFrmAjusteInvDif {
    Q_OBJECT
public:
    explicit TFrmAjusteInvDifMed(QWidget* parent = nullptr);
};

class TFrmAjusteInvDifMat : public TFrmAjusteInvDif {
    Q_OBJECT
public:
    explicit TFrmAjusteInvDifMat(QWidget* parent = nullptr);
};
