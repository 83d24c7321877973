// "Relatório de Resultado das Análises": the results of the analyses of a
// period with their pesticides; and its two layouts.
#pragma once

#include "URelAgua.h"

#include <memory>

class Tfrm_rel_resultado : public TfrmRelAgua {
    Q_OBJECT
public:
    // quebra: "" none, "LOCAL" or "LABORATORIO" (Tfrm_rel_resultado_group).
    explicit Tfrm_rel_resultado(QWidget* parent = nullptr, const QString& quebra = QString());

private:
    std::unique_ptr<RelCadastro::TSubLista> m_agrotoxicos;
};

class Tfrm_rel_resultado_group : public Tfrm_rel_resultado {
    Q_OBJECT
public:
    Tfrm_rel_resultado_group(QWidget* parent, const QString& quebra) : Tfrm_rel_resultado(parent, quebra) {}
};

class Tfrm_relatorio_resultado : public TfrmRelAguaBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_resultado(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista analise, local, laboratorio;
    QString MontaSQL();
    void Imprime() override;
    // The printed text of a coliform code.
    static QString TextoColiforme(const QVariant& codigo);
};
