// "Encaminham. por Médico Solicitante": the referrals of a period per
// requesting doctor and speciality, listed or counted.
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Analytic layout: doctor, speciality, patients.
class TqrCentralEncamMedicoAnal {
public:
    TqrCentralEncamMedicoAnal();
    TReport QuickRep1;
    TReportItem* qrlTitulo;
};

// Synthetic layout: the count per doctor and speciality.
class TqrCentralEncamMedico {
public:
    TqrCentralEncamMedico();
    TReport QuickRep1;
    TReportItem* qrlTitulo;
};

class TfrmCentralRlEncamMedico : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralRlEncamMedico(QWidget* parent = nullptr);

    QLineEdit *mskDataInicial, *mskDataFinal;
    QCheckBox *ckTipo, *ckMedico;
    QLineEdit *edtTipo, *edtMedico;
    QToolButton *spbtnPesqTipo, *spbtnPesqMedico;
    QRadioButton *rbAnalitico, *rbSintetico;
    QPushButton *btnImprimir, *btnFechar;

    void FormShow(QObject* Sender) override;
    void spbtnPesqMedicoClick();
    void btnImprimirClick();
    void ImprimeAnalitico();
    void ImprimeSintetico();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filtros(const QString& tipo, QVariantList& params) const;
};
