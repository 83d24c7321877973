// "Relatório de Dist. de Med. Presídios": the medicines dispensed in a period
// to patients while they served a prison sentence, with the prison, without
// a break or broken by warehouse, medicine or patient.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QPushButton;

class TfrmRelDistribuicaoMedPresidios : public TRelEstoque {
public:
    // 0 no break, 1 warehouse, 2 medicine, 3 patient.
    explicit TfrmRelDistribuicaoMedPresidios(int modo = 0);

    int Modo() const { return m_modo; }
    // The break of the given mode: its field, heading and visibility.
    void DefineQuebra(int modo);

    TReportGroup* Grupo;
    TReportItem* qrlQuebra;       // the heading of the break
    TReportItem* qrdbQuebra;      // its value

private:
    int m_modo = 0;
};

class TfrmRelDistribMedPresidios : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmRelDistribMedPresidios(QWidget* parent = nullptr);

    TFiltroLista almoxarifado, paciente;
    QCheckBox* chkAlmoxarifado;
    QLineEdit* edtAlmoxarifado;
    QCheckBox* chkPaciente;
    QLineEdit* edtPaciente;
    QLineEdit* edtDataInicio;
    QLineEdit* edtDataFim;
    QButtonGroup* rgQuebra;
    QPushButton* btnImprime;

    // The mode letter of the break chosen: N, A, M or P.
    QString LetraQuebra() const;
    QString MontaSQL() const;

    // Leaving a date only informs: the print does not check the period.
    void mk_data_inicialExit() override;
    void mk_data_finalExit() override;
    void Imprime() override;
};
