// "Vacinas Aplicadas": the doses registered in a period, optionally for
// chosen patients, vaccines, an age band and a sex, without break or broken
// by vaccine or by patient.
#pragma once

#include "fCustomBase.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmSel_VacinasAplicadas : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_VacinasAplicadas(QWidget* parent = nullptr);

    QCheckBox* ck_paciente;
    QLineEdit* edt_paciente;
    QPushButton* spbtnPesqPac;
    QCheckBox* ck_vacina;
    QLineEdit* edt_vacina;
    QPushButton* spbtnPesqVac;
    QCheckBox* ChkBoxIdade;
    QLineEdit* EdtIdadInic;
    QLineEdit* EdtIdadFim;
    QLineEdit* edtDtInic;
    QLineEdit* edtDtFinal;
    QButtonGroup* rgOrdem;     // 0 "Nome Pac.", 1 "Nome Bairro", 2 "Idade atual"
    QButtonGroup* rgSexo;      // 0 "Ambos", 1 "Masculino", 2 "Feminino"
    QButtonGroup* rgQuebra;    // 0 "Sem Quebra", 1 "Por Vacina", 2 "Por Paciente"
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void bt_okClick();
    void rgQuebraClick();
    void spbtnPesqPacClick();
    void spbtnPesqVacClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_caixaOrdem = nullptr;
};
