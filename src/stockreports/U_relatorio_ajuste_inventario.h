// "Relatório de Ajuste de Inventário": the history of the stock adjustments
// of medicines, item by item; and its landscape layout.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

class Tfrm_rel_AjusteInventario : public TRelEstoque {
public:
    Tfrm_rel_AjusteInventario();
};

class Tfrm_relatorio_ajuste_inventario : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_ajuste_inventario(QWidget* parent = nullptr);

    TFiltroLista almox, medMat;
    QCheckBox* ck_almoxarifado;
    QLineEdit* edt_almoxarifado;
    QCheckBox* ck_med_mat;
    QLineEdit* edt_medi_mat;
    QButtonGroup* rgOrdem;
    QPushButton* btnImprime;
    QPushButton* bt_fechar;

    void btnImprimeClick() { btnImprimirClick(); }
    void Imprime() override;
    QString MontaSQL() const;
};
