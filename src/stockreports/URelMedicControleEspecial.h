// "Medicamentos sujeitos à Controle Especial": the movement book of the
// medicines of one substance book in a period (entries, exclusion
// adjustments and dispensings), grouped by medicine, with the batch's
// current stock, the supplier or patient, and the technical officer's
// signature line, on the standard report frame in landscape.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TClientDataSet;
class TDateEdit;

class TfrmRelMedicControleEspecial : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmRelMedicControleEspecial(QWidget* parent = nullptr);

    TDateEdit* dteDataInicial;
    TDateEdit* dteDataFinal;
    TFiltroLista Medicamento;   // chkMedicamento / edtMedicamento
    QCheckBox* chkMedicamento;
    QLineEdit* edtMedicamento;
    QButtonGroup* rgOrdem;      // Data, Histórico
    QButtonGroup* rdgLivros;

    TClientDataSet* qryLivro;
    TClientDataSet* sdsPrefeitura;
    TReportItem* frxMemLivro;
    TReportItem* frxMemUnidade;

    // The book codes, in the order of rdgLivros.
    static const QStringList& CodigosLivros();
    static QString SQLLivro();

    void FormShow(QObject* Sender) override;
    void Imprime() override;

private:
    void MontaLayout();
};
