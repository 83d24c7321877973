// Layout "Resumo de Atendimentos por Paciente": for each area printed, its
// title and the patients with most records in it.
#pragma once

#include "ReportSource.h"
#include "fCustomRel.h"

#include <QVariantList>

#include <functional>
#include <memory>

class TfrmRel_ResumoPaciente : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ResumoPaciente(QWidget* parent = nullptr);

    // The rows of an area given its key (the main rows: AREA, TITULO).
    std::function<std::unique_ptr<TReportSource>(const QString& area)> LinhasArea;
    TReportSection* qrsubdet;
};
