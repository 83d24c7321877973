// "Relatório de Análises": the water analyses of a period, per place and
// requesting body; and its two layouts.
#pragma once

#include "URelAgua.h"

class Tfrm_rel_analise : public TfrmRelAgua {
    Q_OBJECT
public:
    // quebra: "" none, "ORGAO" or "LOCAL" (Tfrm_rel_analise_group).
    explicit Tfrm_rel_analise(QWidget* parent = nullptr, const QString& quebra = QString());
};

class Tfrm_rel_analise_group : public Tfrm_rel_analise {
    Q_OBJECT
public:
    Tfrm_rel_analise_group(QWidget* parent, const QString& quebra) : Tfrm_rel_analise(parent, quebra) {}
};

class Tfrm_relatorio_analise : public TfrmRelAguaBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_analise(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista local, orgao;
    QString MontaSQL();
    void Imprime() override;
};
