// Recording of the corrections found by the recomputation: either automatic
// adjustments that make the movements agree with the balance, or the balance
// set to the movement total with the correction kept in MVESTOQUE3. One
// transaction per recording.
#pragma once

#include "UAjusteInv_Compara.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmAjusteInv_Grava : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAjusteInv_Grava(TfrmAjusteInv_Compara* compara, QWidget* parent = nullptr);

    QCheckBox* chkGerar;
    QCheckBox* chkEstoqueOK;
    QCheckBox* chkMovimOK;
    QCheckBox* chkNegativo;
    QLineEdit* edtDtGrav;
    QLineEdit* edtPositivo;
    QLineEdit* edtNegativo;
    QLineEdit* edtGravados;
    QPlainTextEdit* memAviso;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    void btnGravarClick();

private:
    TfrmAjusteInv_Compara* m_compara;
};

// Lookup of the recorded balance corrections (MVESTOQUE3).
class TfrmAjusteInv_Consulta : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAjusteInv_Consulta(QWidget* parent = nullptr);

    QComboBox* dblcAlmox;
    QGroupBox* rgEstoque;
    QButtonGroup* grpEstoque;
    QLineEdit* edtDtInicial;
    QLineEdit* edtDtFinal;
    QPushButton* btnConsultar;
    QTableView* grdConsulta;
    QLineEdit* edtNomeAlmox;
    QPushButton* btnFechar;
    TClientDataSet* cdsConsulta;

    void FormShow(QObject* Sender) override;
    void btnConsultarClick();

private:
    TDataSetModel* m_modelo = nullptr;
};
