// "Reagendamento de Consultas por Data e/ou Médico": booked appointments of
// the specialist centre in a period (of a doctor) moved to a new date and,
// optionally, another doctor; the original date is noted in each. All the
// marked rows are moved in one transaction.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmCMIReagendamento : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIReagendamento(QWidget* parent = nullptr);

    QLineEdit* edtCodMedOrig;
    QToolButton* spbtnMedOrig;
    QLineEdit* edtNomeMedOrig;
    QLineEdit* edtDtInicial;
    QLineEdit* edtDtFinal;
    QLineEdit* edtCodMedNovo;
    QToolButton* spbtnMedNovo;
    QLineEdit* edtNomeMedNovo;
    QLineEdit* edtDtNova;
    QLineEdit* edtDiaSemana;
    QTableView* grdConsultas;
    QLabel* lblListadas;
    QLabel* lblSelecionadas;
    QPushButton* btnMostrar;
    QPushButton* btnMarcarTodos;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    // MARCA, COD, DATA, HORA, PAC_COD, MED_COD, NOMEPAC, NOMEMED.
    TClientDataSet* cdsConsultas;
    int Marcadas = 0;

    bool SalvaPendencias(bool Pergunta) override;
    void edtDataEnter(QLineEdit* edit);
    void edtDtNovaExit();
    void edtMedicoExit(QLineEdit* codigo, QLineEdit* nome);
    void btnMostrarClick();
    void btnMarcarTodosClick();
    // Double click: the row's mark toggled.
    void AlternaMarca(int linha);
    void btnGravarClick();
    void btnCancelarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contaMarcadas();
    void limpaCampos();
    void escolheMedico(QLineEdit* codigo, QLineEdit* nome);
    TDataSetModel* m_modelo = nullptr;
    bool m_todosMarcados = false;
};
