// "Relatório de Inconsistências - Hórus": the records of a competence that a
// HORUS send would leave out or the service would refuse for missing data,
// as the pre-check procedure pr_horus_inconsistencias lists them.
#pragma once

#include "fCustomRel.h"

class TfrmRelHorusInconsist : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRelHorusInconsist(QWidget* parent = nullptr);

    // in_operacao of a send-kind text of the exporters' lists: "T" for
    // "Todos", "E", "D" or "S" for the three kinds, none otherwise.
    static QVariant Operacao(const QString& tipoEnvio);
    // Opens the query for the competence "mm/yyyy" and the operation; with no
    // row says "Não existem registros para a Competência Selecionada" and
    // returns false, otherwise previews the report. Closes its data either way.
    bool Emite(const QString& competencia, const QVariant& operacao);
    // The base's preparation, then the filter band printed under the header.
    void PreparaImpressao();
};
