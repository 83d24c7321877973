// "Consultas por Data Marcação": the consultations of a period by their
// appointment date, each including request of a substitution numbered and
// followed by the request it replaced, marked "SUB" and not counted.
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Layout (A4 landscape, 7 mm margins), columns between vertical lines.
class TqrMarcConsultas {
public:
    TqrMarcConsultas();
    TReport QuickRep1;
    TReportItem* qrlTitulo;

    // The "Nº" of each line as NUMERO: "SUB" for the given-up side of a
    // substitution, else the count of the other lines so far.
    static void Numera(QStringList& campos, QVector<QVariantList>& linhas);
};

class TfrmCentralRlMarcData : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralRlMarcData(QWidget* parent = nullptr);

    QLineEdit *mskDataInicial, *mskDataFinal;
    QCheckBox *ckConvenio, *ckTipo, *ckLocal;
    QLineEdit *edtConvenio, *edtTipo, *edtLocal;
    QToolButton *spbtnPesqConvenio, *spbtnPesqTipo, *spbtnPesqLocal;
    QPushButton *btnImprimir, *btnFechar;

    void FormShow(QObject* Sender) override;
    void btnImprimirClick();
    QString Sql(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
