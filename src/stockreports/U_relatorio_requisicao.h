// "Relatório de Requisição": the requisitions of medicines or materials of a
// period, one section per requisition with its lines, warehouse, body,
// service state and the movements that served it; and its four layouts.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

class TRelRequisicao : public TRelEstoque {
public:
    // quebra: 0 none, 1 warehouse, 2 receiving body, 3 kind (entry/exit).
    TRelRequisicao(bool material, int quebra);

    bool Material;
    int Quebra;
    TReportBand* QRGroup1 = nullptr;   // group header (layouts with break)
    TReportBand* QRGroup2;             // requisition header

    // "Atendida", "Parc. Atendida" or "Não Atendida", and the served
    // movements joined by ",", of one requisition.
    struct TSituacao {
        QString situacao, vinculo;
    };
    TSituacao Situacao(const TReportRow& r);
    void AvancaPagina(bool avanca) { (QRGroup1 ? QRGroup1 : QRGroup2)->ForceNewPage = avanca; }

private:
    QHash<qint64, TSituacao> m_situacoes;
};

class Tfrm_rel_requisicao : public TRelRequisicao {
public:
    Tfrm_rel_requisicao() : TRelRequisicao(false, 0) {}
};
class Tfrm_rel_requisicao_mat : public TRelRequisicao {
public:
    Tfrm_rel_requisicao_mat() : TRelRequisicao(true, 0) {}
};
class Tfrm_rel_requisicao_grup : public TRelRequisicao {
public:
    explicit Tfrm_rel_requisicao_grup(int quebra) : TRelRequisicao(false, quebra) {}
};
class Tfrm_rel_requisicao_mat_grup : public TRelRequisicao {
public:
    explicit Tfrm_rel_requisicao_mat_grup(int quebra) : TRelRequisicao(true, quebra) {}
};

class Tfrm_relatorio_requisicao : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_requisicao(QWidget* parent = nullptr);

    TFiltroLista almox, medMat, orgao;
    QCheckBox* chkAlmox;
    QLineEdit* edt_almoxarifado;
    QCheckBox* chkMedMat;
    QLineEdit* edt_medi_mat;
    QCheckBox* chkOrgao;
    QLineEdit* edt_orgao;
    QCheckBox* chkTipo;
    QComboBox* cmb_tipo;
    QCheckBox* chkSituacao;
    QComboBox* cmb_situacao;
    QButtonGroup* rgTipoRelat;
    QButtonGroup* rgQuebra;
    QButtonGroup* rgOrdem;
    QCheckBox* ck_avancar;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void rgTipoRelatClick();
    void spbtnPesqMedicClick();
    void spbtnPesqOrgaoClick();
    void bt_okClick() { btnImprimirClick(); }
    void Imprime() override;

    bool EhMaterial() const;
    // The query of the window's settings.
    QString MontaSQL() const;
    void ImprimeRelMedicamento();
    void ImprimeRelMedicamentoGrupo();
    void ImprimeRelMaterial();
    void ImprimeRelMaterialGrupo();

private:
    void Roda(TRelRequisicao& rel);
};
