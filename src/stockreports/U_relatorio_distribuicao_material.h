// "Relatório de Distribuição de Material": the materials dispensed to
// patients in a period, per patient or listed with their value, with or
// without a break; and its four layouts.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;

class Tfrm_rel_distribuicao_material : public TRelEstoque {
public:
    // listagem: the value listing; campoGrupo (printed) empty: no break;
    // chaveGrupo: the field the break changes with.
    Tfrm_rel_distribuicao_material(bool listagem, const QString& rotuloGrupo, const QString& campoGrupo,
                                   const QString& chaveGrupo, bool avanca);
};

class Tfrm_relatorio_distribuicao_material : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_distribuicao_material(QWidget* parent = nullptr);

    TFiltroLista almoxarifado, paciente, programa, bairro, municipio, material;
    QCheckBox* ck_listagem;
    QCheckBox* ck_avancar;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgQuebra;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    // The conditions of the ticked filters; a ticked empty one gives its
    // message, gets the focus and is left out.
    QString MontaFiltros();
    QString MontaSQL(const QString& filtros) const;
    void Imprime() override;
};
