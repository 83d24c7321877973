// Layout "Histórico de Atendimentos": each patient with the attendances of
// the period and, on request, the medicines dispensed.
#pragma once

#include "ReportSource.h"
#include "fCustomRel.h"

#include <QDate>
#include <QVariantList>
#include <QVector>

#include <memory>

class TfrmqrRel_HistorAtend : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmqrRel_HistorAtend(QWidget* parent = nullptr);

    // Handed over by the selection window.
    bool ListaMedicamentos = false;
    bool FiltraMedico = false;
    bool ExerceMedicina = false;
    QDate DataInicial, DataFinal;
    QString ListaMedicos;
    // The patients (Cod, Nome, DtNasc, Bairro, CartaoSUS, Sexo), ordered by name.
    QVector<QVariantList> cdsPaciente;
    qint64 TotalAtend = 0, TotalMedic = 0;

    TReportSection* SubDetAtend;
    TReportSection* SubDetMedic;

    void QuickRepBeforePrint();
    std::unique_ptr<TReportSource> Pacientes() const;

private:
    std::unique_ptr<TReportSource> atendimentos(const QVariant& paciente);
    std::unique_ptr<TReportSource> medicamentos(const QVariant& paciente);
};
