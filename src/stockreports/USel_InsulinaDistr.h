// "Insulinas distribuidas": the insulin dispensed in a period patient by
// patient, grouped by insulin, opened by a stock summary of all insulins.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QPushButton;

class TfrmRel_InsulinaDistr : public TRelEstoque {
public:
    TfrmRel_InsulinaDistr();
    // The five values of the summary box.
    qint64 NroPacientes = 0, SaldoAnterior = 0, Entradas = 0, Saidas = 0, Estoque = 0;
    qint64 LinhasGrupo = 0, FrascosGrupo = 0, LinhasTotal = 0, FrascosTotal = 0;
    void Inicia() override
    {
        LinhasGrupo = FrascosGrupo = LinhasTotal = FrascosTotal = 0;
    }
};

class TfrmSel_InsulinaDistr : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSel_InsulinaDistr(QWidget* parent = nullptr);

    TFiltroLista almox, paciente, medicam, funcion;
    QLineEdit* edtDtInic;
    QLineEdit* edtDtFinal;
    QButtonGroup* rgOrdem;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    // Entries and exits of all insulins, all warehouses: before the
    // initial date (antes) or within the period.
    qint64 SomaInsulina(bool entradas, bool antes) const;
    qint64 NroPacientes() const;
    QString MontaSQL() const;

    void mk_data_inicialExit() override;
    void mk_data_finalExit() override;
    void Imprime() override;
};
