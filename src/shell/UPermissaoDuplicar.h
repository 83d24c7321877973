// Copies one user's menu permissions onto another user.
#pragma once

#include "fCustomBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmPermissaoDuplicar : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPermissaoDuplicar(QWidget* parent = nullptr);

    // Code of the origin user chosen when the window is shown.
    QString Origem;

    TClientDataSet* cdsOrigem;
    TClientDataSet* cdsDestino;
    QLabel* lblOrigem;
    QComboBox* dblOrigem;
    QLineEdit* edtNomeOrigem;
    QLabel* lblDestino;
    QComboBox* dblDestino;
    QLineEdit* edtNomeDestino;
    QPushButton* btnDuplicar;
    QStatusBar* stbStatus;

    // Codes chosen in the two lookups (empty when none).
    QString UsuarioOrigem() const;
    QString UsuarioDestino() const;

    void FormShow(QObject* Sender) override;
    void dblOrigemClick();
    void dblDestinoClick();
    void btnDuplicarClick();
};
