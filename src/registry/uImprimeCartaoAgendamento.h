// "Seleção": prints a patient's appointment card, front and back, front
// only or back only. The patient register runs the card's checks first.
#pragma once

#include "fCustomBase.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;
class TClientDataSet;

class TfrmImprimeCartaoAgendamento : public TfrmCustomBase {
    Q_OBJECT
public:
    enum TForma { fiFrenteVerso, fiFrente, fiVerso };

    explicit TfrmImprimeCartaoAgendamento(QWidget* parent = nullptr);

    QRadioButton* rbFrenteVerso;
    QRadioButton* rbFrente;
    QRadioButton* rbVerso;
    QButtonGroup* rgForma;
    QPushButton* btnImprimir;

    int CodigoPaciente = 0;

    void btnImprimirClick();
    // The card query for CodigoPaciente (a bound parameter).
    static QString SqlCartao();

    // "Cartão Agendamento" of the patient register: the loaded patient (and
    // the register's family box) checked in order, the first empty item
    // told; all filled, the dialog is opened for him.
    static bool VerificaPaciente(TClientDataSet* paciente, const QString& familia);
    static void CartaoDoPaciente(TClientDataSet* paciente, const QString& familia);
};
