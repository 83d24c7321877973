// "Agenda por Especialidade": the specialist centre's bookings of one
// speciality in a period, optionally of one booking unit and one doctor.
// Read only; the specialities listed are those given a quota.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmCMIAgendaEspec : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIAgendaEspec(QWidget* parent = nullptr);

    QLineEdit* dbedtCodEspec;
    QLineEdit* edtNomeEspec;
    QToolButton* spbtnEspec;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QLineEdit* edtDtInicial;
    QLineEdit* edtDtFinal;
    QLineEdit* edtCodUnid;
    QLineEdit* edtNomeUnid;
    QToolButton* spbtnUnid;
    QLineEdit* edtCodMed;
    QLineEdit* edtNomeMed;
    QToolButton* spbtnMed;
    QCheckBox* chkApenasAgendados;
    QTableView* grdAgenda;
    QLabel* lblQuantidade;
    QPushButton* btnFechar;

    // The specialities with a quota, and the bookings shown.
    TClientDataSet* cdsEspec;
    TClientDataSet* cdsAgenda;
    QString UnidadeCMI;

    void FormShow(QObject* Sender) override;

    void Carrega();
    void dbedtCodEspecExit();
    void edtDataExit();
    void edtCodUnidExit();
    void edtCodMedExit();
    void spbtnEspecClick();
    void spbtnUnidClick();
    void spbtnMedClick();
    void Navegar(const QString& letra);

    // The bookings' query for the filters given (values: speciality, start,
    // end, [unit,] [doctor]).
    static QString SqlAgenda(bool apenasAgendados, bool comUnidade, bool comMedico);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraEspecialidade();
    TDataSetModel* m_modelo = nullptr;
    bool m_abrindo = false;
};
