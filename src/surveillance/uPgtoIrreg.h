// "Pagamento Irregularidades": the charges of the earlier visits of one
// establishment, with the amounts paid and their payment.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmPgtoIrreg : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPgtoIrreg(QWidget* parent = nullptr);

    TClientDataSet* cdsCobranca;
    QLineEdit* edtEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QLineEdit* edtNomeEstab;
    QCheckBox* chkNaoPagas;
    QTableView* dbgrdCobranca;
    QLineEdit* edtValorTotal;
    QLineEdit* edtTotalPago;
    QLineEdit* edtDtPagamento;
    QPushButton* btnLiquidar;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool) override { return true; }
    void edtEstabExit();
    void chkNaoPagasClick();
    void btnLiquidarClick();
    void spbtnPesqEstabClick();
    // Types an amount paid into the "Pago" cell of a row, as the grid does.
    bool DigitaPago(int linha, const QString& valor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abreCobrancas();
    void totaliza();
    TDataSetModel* m_modelo = nullptr;
};
