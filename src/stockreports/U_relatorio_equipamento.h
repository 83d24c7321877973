// "Relatório de Equipamento": the equipment register; and its layout.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

class Tfrm_rel_equipamento : public TRelEstoque {
public:
    Tfrm_rel_equipamento();
    // Kept from the constructor so that the window can switch the page break once the layout is
    // built.
    TReportBand* DetailBand1;
};

class Tfrm_relatorio_equipamento : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_equipamento(QWidget* parent = nullptr);

    TFiltroLista equipamento;
    QCheckBox* ck_equipamento;
    QLineEdit* edt_equipamento;
    QCheckBox* ck_avancar;
    QButtonGroup* RGOrdem;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void bt_okClick() { btnImprimirClick(); }
    void Imprime() override;
    // Reads the filter and the order only; the page option acts on the layout and leaves the query
    // alone.
    QString MontaSQL() const;
};
