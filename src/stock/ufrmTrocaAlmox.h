// "Troca de Almoxarifado": changes the session warehouse without a new login,
// among the warehouses the user was given at login.
#pragma once

#include "fCustomBase.h"

class QComboBox;
class QGroupBox;
class QPushButton;

class TfrmTrocaAlmox : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmTrocaAlmox(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QComboBox* dblcAlmox;      // item data: the warehouse code (empty for "Nenhum")
    QPushButton* btnOk;
    QPushButton* BtnCancelar;
    bool Confirmado = false;   // the dialog's modal result is OK

    void CarregaAlmoxarifados();
    // The reason the choice is refused; empty when valid (shown and aborted).
    void ValidaEscolha();
    void ConfirmaTroca();

    void FormShow(QObject* Sender) override;
    void dblcAlmoxEnter();
    void btnOkClick();
    void BtnCancelarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
