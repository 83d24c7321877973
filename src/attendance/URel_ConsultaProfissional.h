// Layout "Relatório de Consultas": the production lines of a period per
// unit, [speciality,] professional, date and patient.
#pragma once

#include "fCustomRel.h"

#include <QHash>

class TfrmRel_ConsultaProfissional : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ConsultaProfissional(QWidget* parent = nullptr);

    TReportGroup* grpUnidade;
    TReportGroup* grpEspecialidade;
    TReportGroup* grpProfissional;
    // The speciality group shows (and keys the professional counts).
    void QuebraEspecialidade(bool quebra);
    // Distinct patient names of each professional's group, from the rows.
    void ContaPacientes(const TClientDataSet& linhas);

private:
    QStringList camposChave() const;
    QString chave(const TReportRow& r) const;
    QString chave(const TClientDataSet& ds) const;
    bool m_especialidade = false;
    QHash<QString, int> m_pacientes;
};
