// Layouts of the patient transport report: the summary counts passengers per
// motive, speciality, vehicle and driver; the list names every passenger
// under the chosen break, with partial and general counts.
#pragma once

#include "fCustomRel.h"

#include <memory>

class TReportSource;

class Tfrm_rel_transporte : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_transporte(QWidget* parent = nullptr);

    // The rows of the four sections, read by their statements with the same
    // bound values; each row carries its section (SECAO, 1 to 4), its name,
    // its count and the section's total. Empty when no passenger is counted.
    static std::unique_ptr<TReportSource> Linhas(const QStringList& sqls, const QVariantList& params, int* quantas = nullptr);
};

class Tfrm_rel_transporte_paciente : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_transporte_paciente(QWidget* parent = nullptr);

    // The break: its caption and the column holding its value; a new page
    // for each group, or the group header repeated on each new page.
    void Quebra(const QString& rotulo, const QString& coluna, bool avancaPagina);

    TReportGroup* QRGroup1 = nullptr;
    TReportItem* qrlQuebra = nullptr;
    TReportItem* qrdbQuebra = nullptr;
};
