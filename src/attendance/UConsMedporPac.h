// "Consulta por Pacientes": a patient's identification and bookings in the
// consultation agendas, read only.
#pragma once

#include "fCustomBase.h"

class QLineEdit;
class QTableView;
class QToolButton;
class TDataSetModel;

// The patient's code is the single input; the other edits are read only and are refilled from it.
class TfrmConsMedporPac : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConsMedporPac(QWidget* parent = nullptr);

    QLineEdit* edt_cod_pac;
    QToolButton* btnPesquisaPacientes;
    QLineEdit* edtNome;
    QLineEdit* edtLogradouro;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QLineEdit* edtMunicipio;
    QLineEdit* edtFone;
    QLineEdit* edtNascimento;
    QLineEdit* edtIdade;
    QLineEdit* edtSexo;
    QLineEdit* edtCartaoSus;
    QLineEdit* edtRG;
    QLineEdit* edtAgente;
    QTableView* grdConsPac;
    QLineEdit* dbedtUnidade;
    TClientDataSet* cdsConsPac;

    void FormShow(QObject* Sender) override;
    // Runs when the focus leaves the code field and directly after a search.
    void edt_cod_pacExit();
    void btnPesquisaPacientesClick();
    // Called by cdsConsPac as it opens; sets its SQL and parameter.
    void cdsConsPacBeforeOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Clears the results and closes the list, but keeps the code.
    void limpa();
    TDataSetModel* m_modelo = nullptr;
};
