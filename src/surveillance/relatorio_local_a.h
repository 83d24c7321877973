// "Relatórios de Locais": the water sampling places with their address,
// kind, treatment and coordinates, optionally with their families; and its
// two layouts.
#pragma once

#include "URelAgua.h"

#include <memory>

class QCheckBox;

class Tfrm_rel_local_group : public TfrmRelAgua {
    Q_OBJECT
public:
    // legendaQuebra empty: no break; familias: the family layout (Tfrm_rel_local_group_1_f).
    Tfrm_rel_local_group(QWidget* parent, const QString& legendaQuebra, bool familias = false);

private:
    std::unique_ptr<RelCadastro::TSubLista> m_familias;
};

class Tfrm_rel_local_group_1_f : public Tfrm_rel_local_group {
    Q_OBJECT
public:
    Tfrm_rel_local_group_1_f(QWidget* parent, const QString& legendaQuebra) : Tfrm_rel_local_group(parent, legendaQuebra, true) {}
};

class Tfrm_relatorio_local_a : public TfrmRelAguaBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_local_a(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista local, logradouro, bairro, municipio, tipo, tratamento;
    QCheckBox* chkListarFamilia;
    QString MontaSQL();
    void Imprime() override;
};
