// "Alteração de Preços da Entrada de Medicamentos / Materiais": corrects the
// unit values (ENTRADAS2.VALOR) of saved entries, with the audit; nothing
// else changes (no balance, no register price). Only the administrator saves.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmEntradaAlteraPreco : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmEntradaAlteraPreco(QWidget* parent = nullptr);

    TClientDataSet* cdsEntrada;
    TClientDataSet* cdsMedicamento;
    TDataSetModel* dsMedicamento;

    QLineEdit* dbeCodigoEntrada;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbeData;
    QLineEdit* dbeCodigoAlmoxarifado;
    QLineEdit* edtNomeAlmoxarifado;
    QLineEdit* dbeCodigoFornecedor;
    QLineEdit* edtNomeFornecedor;
    QLineEdit* dbeNotaFiscal;
    QLineEdit* dbedtTipoEntr;
    QLineEdit* dbedtUsuario;
    QLineEdit* dbedtEmpenho;
    QLineEdit* dbedtMedMat;
    QLineEdit* edtTotais;
    QTableView* dbgrdMedicamento;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    int Decimais = 2;

    bool SalvaPendencias(bool Pergunta) override;
    // A typed unit value for the current entry's item row (what the grid's cell does).
    bool AlteraValor(int linha, double valor);

    void FormShow(QObject* Sender) override;
    void cdsEntradaAfterScroll();
    void dbeCodigoEntradaExit();
    void spbtnPesqCodClick();
    void dbeCodigoAlmoxarifadoExit();
    void dbeCodigoFornecedorExit();
    void btnGravarClick();
    void btnCancelarClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void abreItens();
    void descarta();
    void navega(const QString& letra);
};
