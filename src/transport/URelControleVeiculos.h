// "Controle de Veiculos": the period and the vehicles of the vehicle control
// report.
#pragma once

#include "fCustomBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmRelControleVeiculos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelControleVeiculos(QWidget* parent = nullptr);

    // The constructor creates all seven widgets; the pointers have no value before that.
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QCheckBox* chk_Veiculo;
    QLineEdit* edt_Veiculo;
    QToolButton* spbtnPesqVeiculo;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow(QObject* Sender) override;
    // Called by eventFilter when the vehicle list loses focus, not connected to a signal.
    void edt_VeiculoExit();
    void spbtnPesqVeiculoClick();
    void Button1Click();

protected:
    // Handles edt_Veiculo only; other events go to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
