// Movement sums of the stock reports, read set-wise in the run's
// transaction: per item and warehouse the incoming and outgoing quantities
// before a day and in a period, the last priced entry of every item up to a
// day, and the moving-average values of every item over a period.
//
// The movement kinds are those the period sums of the stock helpers add:
// incoming implantations, entries, transfers received and inclusion
// adjustments; outgoing dispensings, exits, transfers sent and exclusion
// adjustments. A transfer counts in its receiver and in its sender, so over
// all warehouses it raises both directions.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>

class DbTransaction;

class TMovEstoque {
public:
    TMovEstoque(DbTransaction& transacao, bool medicamento) : m_tr(transacao), m_medicamento(medicamento) {}

    struct TSomas {
        qint64 ib = 0, ob = 0;   // before the period
        qint64 ip = 0, op = 0;   // in the period
        void acumula(const TSomas& o) { ib += o.ib; ob += o.ob; ip += o.ip; op += o.op; }
    };
    // Key: item code and warehouse.
    using TChave = QPair<qint64, int>;
    using TMapaSomas = QHash<TChave, TSomas>;

    // Sums per item and warehouse: "before" is every movement dated before
    // anterior, the period every movement from inicio to fim inclusive.
    // almoxarifados: the typed list of the warehouse filter, or "" for all.
    TMapaSomas Somas(const QString& almoxarifados, const QDate& anterior, const QDate& inicio, const QDate& fim,
                     bool ajustes) const;
    // The item's sums over the warehouses of the map.
    static TSomas DoItem(const TMapaSomas& mapa, qint64 item);

    // Value of the latest entry of each item dated before the day (or up to
    // it with ateODia), latest entry first among the same day's; items of
    // the kind only; comZero also takes entries of value zero.
    QHash<qint64, double> UltimaEntrada(const QDate& dia, bool ateODia, bool comZero) const;

    // Moving-average values of each item over all warehouses.
    struct TValores {
        double anterior = 0, entradas = 0, saidas = 0;
    };
    QHash<qint64, TValores> PrecoMedio(const QDate& inicio, const QDate& fim) const;

    QString Tipo() const;   // 'Medicamento' or 'Material'

    // The statements the three readings run, with their bound values.
    struct TComando {
        QString sql;
        QVariantList params;
    };
    TComando ComandoSomas(const QString& almoxarifados, const QDate& anterior, const QDate& inicio, const QDate& fim,
                          bool ajustes) const;
    TComando ComandoUltimaEntrada(const QDate& dia, bool ateODia, bool comZero) const;
    TComando ComandoPrecoMedio(const QDate& fim) const;

private:
    DbTransaction& m_tr;
    bool m_medicamento;
};
