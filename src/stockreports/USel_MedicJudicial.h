// "Medicicamento Judicial": the medicines supplied to patients by court
// order in a period, by delivery state, opened from the judicial register.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;

class TfrmRel_MedicJudicial : public TRelEstoque {
public:
    TfrmRel_MedicJudicial();
};

class TfrmSel_MedicJudicial : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSel_MedicJudicial(QWidget* parent = nullptr);

    TFiltroLista Paciente;    // chkPaciente / edtPaciente
    TFiltroLista Medicam;     // chkMedicam / edtMedicam
    QButtonGroup* rgOrdem;
    QButtonGroup* rgEntrega;  // Todos, Entregue, Retido

    void Imprime() override;
    // The statement of the window's settings. Retained supplies have no
    // delivery date: for them the period is not applied.
    QString SQLJudicial() const;
};
