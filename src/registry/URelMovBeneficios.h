// Layouts of the benefit movements: model I with values and totals, and
// model II with observations and the number of patients.
#pragma once

#include "fCustomRel.h"

// Model I (A4 landscape).
class TFrmRelMovBeneficios : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelMovBeneficios(QWidget* parent = nullptr);

    TReportGroup* qrgrpHeadQuebra;
    TReportItem* qrlQuebra;          // group label
    TReportItem* qrdbQuebra;         // group field
    TReportItem* qrlColuna1;         // benefit column heading and field
    TReportItem* qrdbColuna1;
    TReportItem* qrlColuna2;         // class column heading and field
    TReportItem* qrdbColuna2;
    TReportItem* qrlFarmacia;
    TReportItem* qrdbFarmacia;
    TReportItem* qrlUsuario;
    TReportItem* qrdbUsuario;

    // Requested and authorised values of a movement line.
    static double ValorSolicitado(const TReportRow& r);
    static double ValorAutorizado(const TReportRow& r);
    void SemUsuario();
};

// Model II (landscape).
class TfrmRel_MovBenefObsv : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_MovBenefObsv(QWidget* parent = nullptr);

    TReportGroup* QRGroup1;
    TReportItem* qrlQuebra;
    TReportItem* qrdbQuebra;
    TReportItem* qrlFarmacia;
    TReportItem* qrdbFarmacia;
    TReportItem* qrlUsuario;
    TReportItem* qrdbUsuario;
    TReportItem* qrlPacientes;       // "<n> Paciente(s)."
    void SemUsuario();
    void SubTotal(bool mostra);
};
