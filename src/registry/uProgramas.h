// Health programs of one patient: a small dialog that adds and removes the
// patient's enrolments directly in the database (the benefit grants and the
// dispensing open it for the patient they show).
#pragma once

#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmProgramaPac : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmProgramaPac(QWidget* parent = nullptr);

    // --- components
    TClientDataSet* cdsProgramas;
    TDataSetModel* dsProgramas;
    QTableView* dbgProgramas;
    QLineEdit* edtCodPrograma;
    QToolButton* spbtnPesqPrograma;
    QLineEdit* edtNomePrograma;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QPushButton* btnFechar;

    // --- fields
    QString CodigoPaciente;

    // --- operations
    Q_INVOKABLE void CarregaProgramas(const QString& codigo);

    // --- handlers
    void FormShow(QObject* Sender) override;
    void edtCodProgramaExit();
    void edtCodProgramaKeyDown(int& Key);
    void spbtnPesqProgramaClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
