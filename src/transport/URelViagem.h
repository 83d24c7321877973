// Layouts of the trips report: the reservations of a period with the trip
// that served them and, when asked, their passengers; grouped by
// destination and vehicle, or by vehicle and reservation date; counts of
// trips, reservations and passengers per group and per first group.
#pragma once

#include "fCustomRel.h"

#include <memory>

class DbConnection;
class TReportSource;

class TRelViagemComum : public TfrmCustomRel {
    Q_OBJECT
public:
    TRelViagemComum(bool porVeiculo, QWidget* parent);

    // The passenger lines, headings and total.
    void ListaPassageiros(bool sim);

    // The printed rows made from the statement's rows (one per reservation,
    // leg and passenger) as the report reads them: each passenger once per
    // reservation, the rows carrying the counts of their groups. The
    // reservations come from sqlOrdem (their codes in the report's order;
    // with sqlGrupos, once for each of its rows, their values bound after
    // paramsOrdem); their rows from sql (which ends with its order by), read
    // a few hundred reservations at a time, so the engine never sorts the
    // whole report. temLinhas tells whether a row came.
    static std::unique_ptr<TReportSource> Linhas(DbConnection& db, const QString& sqlGrupos, const QString& sqlOrdem,
                                                 const QVariantList& paramsOrdem, const QString& sql, const QVariantList& params,
                                                 bool porVeiculo, bool* temLinhas = nullptr);

    TReportGroup* QRGroup1 = nullptr;
    TReportGroup* QRGroup2 = nullptr;

private:
    bool m_porVeiculo;
    std::vector<TReportItem*> m_cabecasPassageiros;
};

class TFrmRelViagem : public TRelViagemComum {
    Q_OBJECT
public:
    explicit TFrmRelViagem(QWidget* parent = nullptr) : TRelViagemComum(false, parent) {}
};

class TFrmRelViagemVeiculo : public TRelViagemComum {
    Q_OBJECT
public:
    explicit TFrmRelViagemVeiculo(QWidget* parent = nullptr) : TRelViagemComum(true, parent) {}
};
