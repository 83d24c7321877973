// "Importação CBO": the national occupation file (six-digit code, then the
// description) loaded into CBO in one transaction, with its log written
// beside the file.
#pragma once

#include "fCustomBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmImportacaoCBO : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmImportacaoCBO(QWidget* parent = nullptr);

    QLineEdit* edtArqPrincipal;
    QToolButton* btnArqPrincipal;
    QCheckBox* chkInativar;
    QLabel* lblProgresso;
    QProgressBar* pbProgresso;
    QPushButton* bbtImportar;
    QPushButton* bbtCancelar;

    // True when the whole file was imported and committed.
    bool ImportaArquivoCBO(const QString& arquivo);
    void bbtImportarClick();
    void btnArqPrincipalClick();
    void FormClose(QObject* Sender, TCloseAction& Action) override;

private:
    bool m_importando = false;
};
