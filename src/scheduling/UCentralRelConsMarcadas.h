// "Consultas / Exames Marcados": the booked consultations and exams of a
// period, from the requests (queue mode) or from the items of the bookings
// (item mode, Central_Limite "S").
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Layout (A4 landscape).
class TqrConsultasMarcadas {
public:
    TqrConsultasMarcadas();
    TReport QuickRep1;
    TReportItem* qrlTitulo;
};

class TfrmCentralRlConsMarcadas : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralRlConsMarcadas(QWidget* parent = nullptr);

    QLineEdit *mskDataInicial, *mskDataFinal, *edtDiaInicial, *edtDiaFinal;
    QToolButton *spbtnCalInicial, *spbtnCalFinal;
    QCheckBox *ckLocal, *ckTipo, *ckPaciente, *ckConvenio;
    QLineEdit *edtLocal, *edtTipo, *edtPaciente, *edtConvenio;
    QToolButton *spbtnPesqLocal, *spbtnPesqTipo, *spbtnPesqPaciente, *spbtnPesqConvenio;
    QRadioButton *rbOrdemData, *rbOrdemPaciente, *rbOrdemLocal, *rbOrdemTipo;
    QRadioButton *rbAmbos, *rbConsultas, *rbExames;
    QPushButton *btnImprime, *btnFechar;

    void FormShow(QObject* Sender) override;
    void spbtnCalendarioClick(QLineEdit* data);
    void spbtnPesqPacienteClick();
    void btnImprimeClick();
    QString Sql(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void diaSemana(QLineEdit* data);
};
