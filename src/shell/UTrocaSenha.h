// Password change: a user changes his own password; an administrator any
// user's, without the old one.
#pragma once

#include "fCustomBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmTrocaSenha : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmTrocaSenha(QWidget* parent = nullptr);

    // --- components
    QLabel* lblUsuario;
    QLineEdit* edtUsuario;          // the logged user, read-only
    QComboBox* cboUsuario;          // every login (administrators)
    QLabel* lblSenhaAntiga;
    QLineEdit* edtSenhaAntiga;
    QLabel* lblNovaSenha;
    QLineEdit* edtNovaSenha;
    QLabel* lblRepeticao;
    QLineEdit* edtRepeticao;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    // Login whose password changes.
    QString UsuarioEscolhido;
    // The user may only open the window (read-only permission row): no
    // password is changed.
    bool SomenteLeitura = false;

    // True when the typed password matches the stored value: a hash, or a
    // password still kept in clear (both compared in upper case).
    static bool SenhaConfere(const QString& guardada, const QString& digitada);

    // --- handlers
    void FormShow(QObject* Sender) override;
    void cboUsuarioChange();
    void btnGravarClick();
    void btnFecharClick();

private:
    void avisa(const QString& texto, QWidget* controle);
    bool administrador() const;
};
