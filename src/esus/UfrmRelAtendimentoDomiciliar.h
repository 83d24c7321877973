// "Quantidade de Atendimento Domiciliar": the home-care attendance sheets of
// a period by shift, unit, professional, patient, team, micro-area, place of
// care and sex, one row per sheet, grouped with the count under each group.
#pragma once

#include "UContagemEsus.h"

class TfrmRelAtendimentoDomiciliar : public TfrmContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelAtendimentoDomiciliar(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista* unidade;
    RelCadastro::TFiltroLista* profissional;
    RelCadastro::TFiltroLista* paciente;
    RelCadastro::TFiltroLista* equipe;
    RelCadastro::TFiltroLista* microarea;
    RelCadastro::TFiltroLista* localAtend;

    bool MontaConsulta(QString& sql, QVariantList& params) override;
};
