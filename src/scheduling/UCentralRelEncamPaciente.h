// "Encaminhamentos por Paciente": the referrals of a period per patient and
// state, items and queue requests alike.
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Layout (A4 portrait): group per patient, sub-group per state.
class TqrCentralEncamPaciente {
public:
    TqrCentralEncamPaciente();
    TReport QuickRep1;
    TReportItem* qrlTitulo;
    TReportBand* GroupHeaderPaciente;
};

class TfrmCentralRlEncamPaciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralRlEncamPaciente(QWidget* parent = nullptr);

    QLineEdit *mskDataInicial, *mskDataFinal;
    QCheckBox *ckPaciente, *ckStatus, *ckLocal, *ckQuebraPaciente;
    QLineEdit *edtPaciente, *edtStatus, *edtLocal;
    QToolButton *spbtnPesqPaciente, *spbtnPesqStatus, *spbtnPesqLocal;
    QPushButton *btnImprimir, *btnFechar;

    void FormShow(QObject* Sender) override;
    void spbtnPesqPacienteClick();
    void spbtnPesqStatusClick();
    void btnImprimirClick();
    QString Sql(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
