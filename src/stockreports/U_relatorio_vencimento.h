// "Relatório de Vencimentos (Validade)": the stock balances whose lot
// validity falls in a period, summed over the warehouses or per warehouse;
// and its two layouts.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

class TRelVencimento : public TRelEstoque {
public:
    // colunaUnidade: "umed" (medicines) or "unmedida" (materials).
    TRelVencimento(bool porAlmoxarifado, const QString& colunaUnidade, const QString& nome);

    bool PorAlmoxarifado;
    QString ColunaUnidade;
    TReportBand* DetailBand1;
    TReportBand* QRGroup1 = nullptr;
    void AvancaPagina(bool avanca) { (QRGroup1 ? QRGroup1 : DetailBand1)->ForceNewPage = avanca; }
};

class Tfrm_rel_vencimento : public TRelVencimento {
public:
    Tfrm_rel_vencimento(const QString& coluna, const QString& nome) : TRelVencimento(false, coluna, nome) {}
};
class Tfrm_rel_vencimento_grup : public TRelVencimento {
public:
    Tfrm_rel_vencimento_grup(const QString& coluna, const QString& nome) : TRelVencimento(true, coluna, nome) {}
};

class Tfrm_relatorio_vencimento : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_vencimento(QWidget* parent = nullptr);

    TFiltroLista almox, medicamento, tpMedic;
    QCheckBox* ck_almoxarifado;
    QLineEdit* edt_almoxarifado;
    QCheckBox* ck_medicamento;
    QLineEdit* edt_medicamento;
    QCheckBox* ck_TpMedic;
    QLineEdit* Edt_TpMedic;
    QButtonGroup* rgTipo;
    QButtonGroup* rgOrdem;
    QCheckBox* chkAvancar;
    QCheckBox* chkZerado;
    QCheckBox* chkQuebra;
    QPushButton* btnImprime;
    QPushButton* bt_fechar;

    // Texts set by the kind of item.
    QString ColunaUnidade, Nome, De;

    void FormShow(QObject* Sender) override;
    void rgTipoClick();
    void spbtnPesqMedicClick();
    void spbtnPesqTpMedClick();
    void btnImprimeClick() { btnImprimirClick(); }
    void Imprime() override;

    QString MontaSQL(bool porAlmoxarifado) const;
    void ImprimeRelVencimento();
    void ImprimeRelVencimentoGrupo();

private:
    QString Condicoes() const;
};
