// "Relatório de Áreas": areas with their micro-areas, listed or grouped by
// segment; and its two layouts.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"
#include "fCustomRel.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

class Tfrm_rel_area : public TfrmCustomRel {
    Q_OBJECT
public:
    // agrupado: grouped by the segment's name (Tfrm_rel_area_group).
    explicit Tfrm_rel_area(bool agrupado = false, QWidget* parent = nullptr);
    TReportGroup* grupo = nullptr;
    void AvancaPagina(bool avanca);

private:
    std::unique_ptr<RelCadastro::TSubLista> m_micro;
};

class Tfrm_rel_area_group : public Tfrm_rel_area {
    Q_OBJECT
public:
    explicit Tfrm_rel_area_group(QWidget* parent = nullptr) : Tfrm_rel_area(true, parent) {}
};

class Tfrm_relatorio_area : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_area(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista area, segmento;
    QCheckBox* chkAvancaPagina;
    QCheckBox* chkQuebraSegmento;
    QComboBox* rgOrdem;             // Código, Descrição
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    QString MontaSQL();
    void btnImprimirClick();
    void EmiteLista(const QString& sql);
    void EmitePorSegmento(const QString& sql);
};
