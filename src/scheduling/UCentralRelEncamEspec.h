// "Encaminhamentos por Especialidade": the referrals of a period in one
// state, per speciality, as a list of patients or as counts.
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Analytic layout (A4 portrait): group per speciality.
class TqrCentralEncamEspec {
public:
    TqrCentralEncamEspec();
    TReport QuickRep1;
    TReportItem *qrlTitulo, *qrlDataMarcada, *qrdDataMarcada, *qrlDataEnc, *qrdDataEnc;
    TReportBand* GroupHeaderTipo;
};

// Synthetic layout: one line per speciality and branch.
class TqrCentralEncamEspecSin {
public:
    TqrCentralEncamEspecSin();
    TReport QuickRep1;
    TReportItem* qrlTitulo;
};

class TfrmCentralRlEncamEspec : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralRlEncamEspec(QWidget* parent = nullptr);

    QLineEdit *mskDataInicial, *mskDataFinal;
    QComboBox* cbStatus;
    QCheckBox *ckTipo, *ckConvenio, *ckQuebraTipo;
    QLineEdit *edtTipo, *edtConvenio;
    QToolButton *spbtnPesqTipo, *spbtnPesqConvenio;
    QRadioButton *rbAnalitico, *rbSintetico, *rbData, *rbNome;
    QPushButton *btnImprimir, *btnFechar;

    void FormShow(QObject* Sender) override;
    void btnImprimirClick();
    void ImprimeAnalitico();
    void ImprimeSintetico();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The where clause of a branch: period, lists and state.
    QString filtros(const QString& tipo, const QString& convenio, QVariantList& params) const;
    QString titulo() const;
};
