// Users connected to the system: the rows of CONECTA.
#pragma once

#include "fCustomBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmConexoes : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConexoes(QWidget* parent = nullptr);

    QLabel* lblCaminho;
    QLineEdit* edtCaminho;       // database of the INI file
    TClientDataSet* cdsConexoes;
    TDataSetModel* dsConexoes;
    QTableView* grdConexoes;
    QPushButton* btnAtualizar;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    void btnAtualizarClick();
    void btnFecharClick();
};
