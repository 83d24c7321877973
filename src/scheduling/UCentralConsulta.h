// "Central de Marcação - Consulta por Paciente": every request of one
// patient at the referral centre (or every item of them, in the booking
// with items), with the appointment data of the line chosen. Read only.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmCentralConsulta : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralConsulta(QWidget* parent = nullptr);

    TClientDataSet* cdsConsulta;
    QLineEdit *edtCodPac, *edtNomePac, *edtNasc, *edtIdade;
    QToolButton* spbtnPesqPac;
    QTableView* grdConsulta;
    QLineEdit *dbedtData, *dbedtHora, *dbedtNumero, *dbedtMedico, *dbedtSala, *dbedtSequencia, *dbedtLocal, *dbedtNomeLocal;
    QPlainTextEdit* dbmmObsv;

    void FormShow(QObject* Sender) override;
    void edtCodPacExit();
    void spbtnPesqPacClick();
    // The statement of the patient's lines, by Central_Limite.
    static QString Comando(bool porItem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate hoje() const;
    TDataSetModel* m_modelo;
};
