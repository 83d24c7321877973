// "Quantidade de Medicamento e Material Vencido": per warehouse, item,
// batch and validity, the quantity of the medicines or materials whose
// validity falls in a period, with the highest unit value of the batch,
// grouped by warehouse or by item, on the standard report frame.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;
class TClientDataSet;
class TDateEdit;
class TReportGroup;

class TfrmSelRelVencidos : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSelRelVencidos(QWidget* parent = nullptr);

    TDateEdit* edtDtInicial;
    TDateEdit* edtdtFinal;
    TFiltroLista Medicamento;   // chkMedicamento / edt_medicamento
    TFiltroLista Almox;         // chk_almoxarifado / edt_almoxarifado
    TFiltroLista Material;      // chkMateria / edtMaterial
    QCheckBox* chkMedicamento;
    QCheckBox* chkMateria;
    QCheckBox* chk_zero;
    QCheckBox* chkSemVencidos;
    QRadioButton* rdbAgrupAlmox;
    QRadioButton* rdbAgroupProduto;
    QRadioButton* rdbcodigo;
    QRadioButton* rdbnome;
    QRadioButton* rdbvalidade;
    QButtonGroup* rgTipoProduto;   // 0 Materiais, 1 Medicamentos

    TClientDataSet* qryPosicaoEstoque;
    TClientDataSet* sdsPrefeitura;

    static QString SQLVencidos();

    void FormShow(QObject* Sender) override;
    void Imprime() override;
    void rgTipoProdutoClick();
    void chkMedicamentoClick();
    void chkMateriaClick();

private:
    TReportGroup* m_grupo = nullptr;
    bool m_porProduto = false;
    void MontaLayout();
};
