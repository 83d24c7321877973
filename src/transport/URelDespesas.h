// "Relatório de Despesas": the period, the trips, entries, vehicles and
// suppliers, and the grouping of the expense report.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmRelDespesas : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelDespesas(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QCheckBox* chk_Reserva;
    QLineEdit* edt_Reserva;
    QToolButton* spbtnPesqReserva;
    QCheckBox* chk_Lancto;
    QLineEdit* edt_Lancto;
    QToolButton* spbtnPesqLancto;
    QCheckBox* chk_Veiculo;
    QLineEdit* edt_Veiculo;
    QToolButton* spbtnPesqVeiculo;
    QCheckBox* chk_Fornec;
    QLineEdit* edt_Fornec;
    QToolButton* spbtnPesqFornec;
    QGroupBox* RadioGroup1;
    QRadioButton* rbVeiculo;
    QRadioButton* rbFornecedor;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow(QObject* Sender) override;
    // The statement of the report with its bound values; a refused list
    // ends it with the list's message and a silent abort.
    QString MontaSQL(QVariantList& params);
    void spbtnPesqReservaClick();
    void spbtnPesqLanctoClick();
    void spbtnPesqVeiculoClick();
    void spbtnPesqFornecClick();
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
