// "Vacinas Atrasadas": for a reference date, the card-calendar doses that
// active living patients have not received and whose age they have passed
// (or, on request, not yet reached), by vaccine or by patient.
#pragma once

#include "fCustomBase.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class TfrmSel_VacinasAtrasadas : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_VacinasAtrasadas(QWidget* parent = nullptr);

    QCheckBox* ck_paciente;
    QLineEdit* edt_paciente;
    QPushButton* spbtnPesqPac;
    QCheckBox* ck_vacina;
    QLineEdit* edt_vacina;
    QPushButton* spbtnPesqVac;
    QCheckBox* ChkBoxIdade;
    QLineEdit* EdtIdadInic;
    QLineEdit* EdtIdadFim;
    QLineEdit* edtDtEmissao;
    QButtonGroup* rgOrdem;     // 0 "Nome Pac.", 1 "Endereço", 2 "Dt Nascto"
    QButtonGroup* rgSexo;      // 0 "Ambos", 1 "Masculino", 2 "Feminino"
    QCheckBox* chkVencidas;
    QCheckBox* chkQuebra;
    QProgressBar* prgbarEstoque;
    QPushButton* btnImprime;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void btnImprimeClick();
    void spbtnPesqPacClick();
    void spbtnPesqVacClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
