// Simplified inventory count: a warehouse is recounted on one date; each
// counted lot shows its difference to the balance, and the save writes all
// decreases as one exclusion and all increases as one inclusion adjustment,
// moving the balances by the same amounts, in one transaction. The
// adjustments already saved for that day show as "G" lines. Twins for
// medicines and materials.
#pragma once

#include "UAjusteComum.h"
#include "UAjusteRelatorios.h"
#include "fCustomBase.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TFrmAjusteInvSimp : public TfrmCustomBase {
    Q_OBJECT
public:
    TFrmAjusteInvSimp(const TTipoEstoque& tipo, QWidget* parent = nullptr);

    const TTipoEstoque Tipo;

    QLineEdit* edtData;
    QToolButton* spbtnPesqData;
    QLineEdit* edtDiaSemana;
    QLineEdit* edtCodAlmox;
    QLineEdit* edtNomeAlmox;
    QLineEdit* edtObs;
    QLineEdit* edtCodItem;
    QToolButton* spbtnPesqItem;
    QLineEdit* edtNomeItem;
    QLineEdit* edtValidade;
    QLineEdit* edtLote;
    QLineEdit* edtNova;
    QLineEdit* edtAtual;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdAjuste;
    QPushButton* BtnAjustar;
    QAction* actGravar;              // materials: the save keeps the count on screen
    QAction* actGravarInserir;       // materials: the save starts over (ticked at start)
    QPushButton* btnCancelar;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    QCheckBox* chkImprimir;
    TClientDataSet* cdsAjSimpl;
    QString DataAnterior;

    // Operations.
    void CarregaAjustes();
    void ImprimeContagem();
    bool ValidaAjuste();             // true when a check failed
    void LimpaItem();
    bool SalvaPendencias(bool Pergunta) override;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void edtDataEnter();
    void edtDataExit();
    void spbtnPesqDataClick();
    void edtCodItemExit();
    void spbtnPesqItemClick();
    void PesquisaLote();
    void btnMaisClick();
    void btnMenosClick();
    void grdAjusteDblClick();
    void BtnAjustarClick();
    void btnCancelarClick();
    void btnImprimirClick();
    void btnFecharClick();

    // The count sheet's lots of a warehouse (bound: the warehouse, and the
    // date with vencidos).
    static QString SQLContagem(const TTipoEstoque& tipo, bool vencidos);

    bool DiaAberto() const;
    TListaRelatorio Comprovante() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreGrade();
    void abreDia();
    bool grava();
    QString campoNome() const { return Tipo.EhMedicamento() ? QStringLiteral("NOMEMEDIC") : QStringLiteral("NOMEMATER"); }
    QString texto(const char* med, const char* mat) const
    {
        return Tipo.EhMedicamento() ? QString::fromUtf8(med) : QString::fromUtf8(mat);
    }
    QDate data() const;
    TDataSetModel* m_modelo = nullptr;
    bool m_abrindo = false;
};

class TFrmAjusteInvSimpMed : public TFrmAjusteInvSimp {
    Q_OBJECT
public:
    explicit TFrmAjusteInvSimpMed(QWidget* parent = nullptr);
};

class TFrmAjusteInvSimpMat : public TFrmAjusteInvSimp {
    Q_OBJECT
public:
    explicit TFrmAjusteInvSimpMat(QWidget* parent = nullptr);
};
