// Layout of "Relação de Pacientes por Idade".
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class TfrmRel_PacienteporIdade : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRel_PacienteporIdade(QWidget* parent = nullptr);

    TReport qrpPrincipal;
    TReportItem* qrlTitulo;
    TClientDataSet* sdsPrincipal;
};
