// Users who may open a menu item's screen (full access or read-only).
#pragma once

#include "fCustomBase.h"

class QLabel;
class QPushButton;
class QTableView;

class TfrmPermissaoAutorizado : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmPermissaoAutorizado(QWidget* parent = nullptr);

    // The menu item (MenUsu.MMNOME) and its caption; set before showing.
    QString Tela;
    QString CaptionMenu;

    TClientDataSet* cdsAutorizados;
    QLabel* lblAcessam;
    QLabel* lblMenu;
    QTableView* dbgAutorizados;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    void btnFecharClick();
};
