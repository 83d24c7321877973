// "Pacientes X Programas": enrolments of patients in health programs per
// unit, synthetic or with each patient's medicines and their summary.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFrmPacientesProgramas : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmPacientesProgramas(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista paciente, programa, ups;
    QComboBox* cbSexo;              // "", Masculino, Feminino
    QLineEdit* edtIdadeIni;
    QLineEdit* edtIdadeFim;
    QComboBox* RGOrdem;             // Paciente, Programa
    QCheckBox* chkboxMedicam;       // "Medic. do Paciente"
    QCheckBox* chkboxVincul;        // "Medic. vinculado programa"
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void bt_okClick();
    void chkboxMedicamClick();
    void edtIdadeFimExit();
    void spbtnPesqProgClick();
    void ImprimeSintetico();
    void ImprimeAnalitico();

private:
    // The common conditions (patient, program, unit, age, sex), values bound.
    QString condicoes(const QString& colunaUnidade, QVariantList& params);
};
