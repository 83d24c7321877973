// "Comparação de Cotas por Especialidade": for one speciality, unit by unit,
// the quotas of three consecutive periods beside the consultations booked in
// them and the quotas left unused. Reads only.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmCMIRemanejamento : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIRemanejamento(QWidget* parent = nullptr);

    QLineEdit* dbedtCodEspec;
    QToolButton* spbtnEspec;
    QLineEdit* edtNomeEspec;
    QLineEdit* edtDtFinal;
    QCheckBox* chk30Dias;
    QCheckBox* chkDtAgendam;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QLabel* lblCompet[3];
    QTableWidget* grdComparacao;
    TClientDataSet* cdsEspec;

    void FormShow(QObject* Sender) override;
    void MontaComparacao();
    static QString Centraliza(const QString& texto);
    // The three periods ending at a date, oldest first.
    static QList<std::pair<QDate, QDate>> Periodos(const QDate& final, bool trintaDias);
    // Per unit of the speciality, the quota in force before a date (values:
    // speciality, date, speciality); and the appointments counted per unit in
    // a period (values: speciality, start, end), by booking or by
    // registration date.
    static QString SqlCotas();
    static QString SqlConsultas(bool dataAgendamento);

    void dbedtCodEspecExit();
    void spbtnEspecClick();
    void Navegar(const QString& letra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraEspecialidade();
};
