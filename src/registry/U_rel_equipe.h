// Layouts of the teams report: a list, and the same grouped by area or unit;
// each team with its professionals (members and its area's agents).
#pragma once

#include "URelCadastro.h"
#include "fCustomRel.h"

#include <memory>

class Tfrm_rel_equipe : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_equipe(QWidget* parent = nullptr);
    TReportSection* profissionais = nullptr;
    void AvancaPagina(bool avanca) { DetailBand1->ForceNewPage = avanca; }

protected:
    Tfrm_rel_equipe(bool agrupado, QWidget* parent);
    std::unique_ptr<RelCadastro::TSubLista> m_profissionais;
};

class Tfrm_rel_equipe_group : public Tfrm_rel_equipe {
    Q_OBJECT
public:
    explicit Tfrm_rel_equipe_group(QWidget* parent = nullptr);
    TReportGroup* grupo = nullptr;
    TReportItem* qrlGrupo = nullptr;
    TReportItem* qrlOutro = nullptr;     // the other grouping's caption
    TReportItem* qrdbOutro = nullptr;
    // porArea: grouped by area (the unit prints on each team), else by unit.
    void DefineGrupo(bool porArea);
    void AvancaPagina(bool avanca) { grupo->Header().ForceNewPage = avanca; }
};

// "Modalidade 1" for 0, "Modalidade 2" for 1, nothing otherwise.
QString ModalidadeBucal(const QVariant& bucal);
