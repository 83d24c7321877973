// Selection window of the users report: lists of user codes by name and
// by login, a page per user, and the order of the list.
#pragma once

#include "fCustomBase.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Tfrm_relatorio_usuario : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_usuario(QWidget* parent = nullptr);

    QGroupBox* gbSelecao;
    QCheckBox* ck_nome;
    QLineEdit* edt_nome;
    QToolButton* spbtnPesqNome;
    QCheckBox* ck_login;
    QLineEdit* edt_login;
    QToolButton* spbtnPesqLogin;
    QGroupBox* gbOpcoes;
    QCheckBox* ck_avancar;
    QGroupBox* rgOrdem;              // 0 "Código", 1 "Nome", 2 "Login"
    QButtonGroup* rgOrdemItens;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    int OrdemItemIndex() const;
    void SetOrdemItemIndex(int indice);

    void ck_nomeClick();
    void ck_loginClick();
    void spbtnPesqNomeClick();
    void spbtnPesqLoginClick();
    void bt_okClick();
    void bt_fecharClick();
    // F2 in an edit clicks its search button.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    // The edits take digits, comma, hyphen and Backspace only.
    void FormKeyPress(QObject* Sender, QChar& Key) override;

private:
    void PesquisaUsuario(QLineEdit* edit, const QString& titulo, const QString& sql);
};
