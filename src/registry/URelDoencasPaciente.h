// Layout "Relatório de Patologias por Paciente": each patient with the
// diseases recorded for the patient.
#pragma once

#include "fCustomRel.h"

class TFrmRelDoencasPacientes : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelDoencasPacientes(QWidget* parent = nullptr);

    TReportGroup* QRGroup1;
    bool Zebrado = false;
    void Prepara(bool zebrado, bool avancaPagina);
    // "Feminino", "Masculino" or nothing.
    static QString Sexo(const QString& codigo);
};
