// "Relatório Exames por Paciente": the bookings requested in a period, by
// patient with the current price of each exam at its place (TqrExamePaciente).
#pragma once

#include "fCustomBase.h"

#include "ReportModel.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TqrExamePaciente {
public:
    TqrExamePaciente();
    TReport QuickRep1;
    TReportItem* qrlTitulo;
};

class TfrmRelExamePaciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelExamePaciente(QWidget* parent = nullptr);
    ~TfrmRelExamePaciente() override;

    QLineEdit *mskDataInicial, *mskDataFinal, *edtDiaInicial, *edtDiaFinal;
    QToolButton *spbtnCalInicial, *spbtnCalFinal;
    QCheckBox *ckPaciente, *ckTipo, *ckLocal;
    QLineEdit *edtPaciente, *edtTipo, *edtLocal;
    QToolButton *spbtnPesqPac, *spbtnPesqTipo, *spbtnPesqLocal;
    QPushButton *btnImprimir, *btnFechar;

    void FormShow(QObject* Sender) override;
    void mskDataExit(QLineEdit* data);
    void spbtnCalendarioClick(QLineEdit* data);
    void spbtnPesqPacClick();
    void spbtnPesqTipoClick();
    void spbtnPesqLocalClick();
    void btnImprimirClick();
    // The statement of the print as the fields stand.
    QString Sql() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void diaSemana(QLineEdit* data);
};
