// "Ruas do Bairro": the streets in use in a neighbourhood, with how many
// registers (patients, establishments, families, suppliers ...) point at each.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TfrmRuasdoBairro : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRuasdoBairro(QWidget* parent = nullptr);

    QLineEdit* edtCodCidade;
    QLineEdit* edtNomeCidade;
    QToolButton* spbtnPesqCidade;
    QLineEdit* edtCodBairro;
    QLineEdit* edtNomeBairro;
    QToolButton* spbtnPesqBairro;
    QPushButton* btnConsultar;
    QLineEdit* edtQuant;
    QTableView* dbgrdRuas;
    QPushButton* btnFechar;
    TClientDataSet* cdsRuas;

    void FormShow(QObject* Sender) override;
    void cdsRuasBeforeOpen(TClientDataSet& DataSet);
    void edtCodCidadeExit();
    void spbtnPesqCidadeClick();
    void edtCodBairroExit();
    void spbtnPesqBairroClick();
    void btnConsultarClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
