// "Agendamento de Coletas": the water collection bookings of a period, per
// unit and place; and its two layouts.
#pragma once

#include "URelAgua.h"

class Tfrm_rel_agendamento : public TfrmRelAgua {
    Q_OBJECT
public:
    // quebra: "" none, "UNIDADE" or "LOCAL" (Tfrm_rel_agendamento_group).
    explicit Tfrm_rel_agendamento(QWidget* parent = nullptr, const QString& quebra = QString());
};

class Tfrm_rel_agendamento_group : public Tfrm_rel_agendamento {
    Q_OBJECT
public:
    Tfrm_rel_agendamento_group(QWidget* parent, const QString& quebra) : Tfrm_rel_agendamento(parent, quebra) {}
};

class Tfrm_relatorio_agendamento : public TfrmRelAguaBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_agendamento(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista unidade, local;
    QString MontaSQL();
    void Imprime() override;
};
