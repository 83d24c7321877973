// "Relatório de Microárea": micro-areas with their agent, as a list or
// grouped by agent; and its two layouts.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"
#include "fCustomRel.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class Tfrm_rel_microarea : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_microarea(QWidget* parent = nullptr);
};

class Tfrm_rel_microarea_group : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_microarea_group(QWidget* parent = nullptr);
    TReportGroup* grupo;
};

class Tfrm_relatorio_microarea : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_microarea(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista microarea, agente;
    QCheckBox* ck_avancar;
    QCheckBox* chkQuebra;           // "Quebrar por Agente"
    QComboBox* rgOrdem;             // Código, Descrição
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    QString MontaSQL(QVariantList& params);
    void bt_okClick();
    void ImprimeMicroarea(const QString& sql, const QVariantList& params);
    void ImprimeMicroareaAgente(const QString& sql, const QVariantList& params);
};
