// "Relatório de Implantação": the initial stock loads of medicines or
// materials of a period, optionally by warehouse; and its four layouts.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

// The two flags decide the whole layout. The four classes below only fix their values, so a change
// to bands or columns belongs in this constructor.
class TRelImplantacao : public TRelEstoque {
public:
    TRelImplantacao(bool material, bool porAlmoxarifado);
    bool Material, PorAlmoxarifado;
    TReportBand* DetailBand1;
    // Null means a layout without break; the constructor sets it only when porAlmoxarifado is
    // true.
    TReportBand* QRGroup1 = nullptr;
    // With a break each warehouse starts a new page; without one the flag falls on the detail band
    // and so applies to each line.
    void AvancaPagina(bool avanca) { (QRGroup1 ? QRGroup1 : DetailBand1)->ForceNewPage = avanca; }
};

class Tfrm_rel_implantacao : public TRelImplantacao {
public:
    Tfrm_rel_implantacao() : TRelImplantacao(false, false) {}
};
class Tfrm_rel_implantacao_grup : public TRelImplantacao {
public:
    Tfrm_rel_implantacao_grup() : TRelImplantacao(false, true) {}
};
class Tfrm_rel_implantacao_mat : public TRelImplantacao {
public:
    Tfrm_rel_implantacao_mat() : TRelImplantacao(true, false) {}
};
class Tfrm_rel_implantacao_mat_grup : public TRelImplantacao {
public:
    Tfrm_rel_implantacao_mat_grup() : TRelImplantacao(true, true) {}
};

class Tfrm_relatorio_implantacao : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_implantacao(QWidget* parent = nullptr);

    TFiltroLista almox, medMat;
    QCheckBox* ck_almoxarifado;
    QLineEdit* edt_almoxarifado;
    QCheckBox* ck_med_mat;
    QLineEdit* edt_medi_mat;
    QButtonGroup* rgTipoRelat;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgQuebra;
    QCheckBox* ck_avancar;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void rgTipoRelatClick();
    void spbtnPesqMedicClick();
    void bt_okClick() { btnImprimirClick(); }
    void Imprime() override;
    bool EhMaterial() const;
    // The warehouse columns are selected only when rgQuebra is on 1, the same test that makes
    // Imprime choose a grouped layout. Changing one test without the other leaves the group
    // without its columns.
    QString MontaSQL() const;
};
