// "Relatório de Transferência": the transfers between warehouses of a
// period, per transfer, optionally grouped by the origin or destination
// warehouse; the medicine report without break adds the quantities per
// destination, origin and item. And its four layouts.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

class TRelTransferencia : public TRelEstoque {
public:
    // quebra: 0 none, 1 origin warehouse, 2 destination warehouse.
    TRelTransferencia(bool material, int quebra);

    bool Material;
    int Quebra;
    // Medicines without break: per transfer, all transfers, per destination
    // of the summary, the whole summary.
    TTotalEstoque TotalTransf, TotalGeral, TotalDestino, TotalResumo;

    TReportBand* QRGroup1 = nullptr;    // warehouse group (layouts with break)
    TReportBand* QRGroup2;              // transfer header
    TReportBand* qrbndFootAnalitico = nullptr;   // transfer footer (medicines without break)
    TReportBand* qrstrbndResumo = nullptr;       // head of the summary (medicines without break)

    void Inicia() override;
    // "Totalizar Transf." of the medicine report without break.
    void Totaliza(bool mostra);
    void AvancaPagina(bool avanca);

private:
    std::vector<TReportItem*> m_rotulosTotal;
};

class Tfrm_rel_transforma : public TRelTransferencia {
public:
    Tfrm_rel_transforma() : TRelTransferencia(false, 0) {}
};
class Tfrm_rel_transferencia_mat : public TRelTransferencia {
public:
    Tfrm_rel_transferencia_mat() : TRelTransferencia(true, 0) {}
};
class Tfrm_rel_transforma_grup : public TRelTransferencia {
public:
    explicit Tfrm_rel_transforma_grup(int quebra) : TRelTransferencia(false, quebra) {}
};
class Tfrm_rel_transferencia_mat_grup : public TRelTransferencia {
public:
    explicit Tfrm_rel_transferencia_mat_grup(int quebra) : TRelTransferencia(true, quebra) {}
};

class Tfrm_relatorio_transferencia : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_transferencia(QWidget* parent = nullptr);

    TFiltroLista origem, medMat, destino;
    QCheckBox* ck_origem;
    QLineEdit* edt_origem;
    QCheckBox* ck_med_mat;
    QLineEdit* edt_medi_mat;
    QCheckBox* ck_destino;
    QLineEdit* edt_destino;
    QButtonGroup* rgTipo;
    QButtonGroup* RGOrdem;
    QButtonGroup* rgQuebra;
    QCheckBox* ck_avancar;
    QCheckBox* chkTotalizar;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void rgTipoClick();
    void spbtnPesqMedicClick();
    void bt_okClick() { btnImprimirClick(); }
    void Imprime() override;

    bool EhMaterial() const;
    void MontaSQL(QString& detalhe, QString& resumo) const;
    void ImprimeRelMedicamento();
    void ImprimeRelMedicamentoGrupo();
    void ImprimeRelMaterial();
    void ImprimeRelMaterialGrupo();

private:
    QString Filtros3() const;
    void Roda(TRelTransferencia& rel);
};
