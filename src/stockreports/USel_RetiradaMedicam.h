// "Relatório Retirada Medicamentos - TC": every medicine withdrawn by
// patients in a period, for the audit court, with the batch's validity,
// whether it had expired, the price and the stock of that medicine and
// validity left right after the withdrawal (all warehouses).
#pragma once

#include "USelRelEstoque.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QVector>

#include <tuple>

class QButtonGroup;
class QPushButton;

// The stock of one medicine and validity and its movements, to work out the
// balance right after any withdrawal.
struct TSaldoValidade {
    qint64 Estoque = 0;                                       // ESTMED now
    QVector<QPair<QDate, qint64>> Entradas, Saidas;          // by date
    QVector<std::tuple<QDate, qint64, qint64>> Dispensacoes; // date, dispensing code, quantity
    bool Ordenado = false;
    void Ordena();
    // Stock left after the dispensing of the date and code: the present
    // stock less what came in after the date plus what went out after it
    // (dispensings of a later date, or of the same date with a higher code).
    qint64 SaldoApos(const QDate& data, qint64 dispensacao);
};

class TfrmRel_RetiradaMedicam : public TRelEstoque {
public:
    // Page-break mode: 0 none, 1 medicine, 2 date, 3 patient.
    explicit TfrmRel_RetiradaMedicam(int quebra = 0);
    int Quebra;
    // Medicine codes of the run as typed in the filter ("1,3,5-8"), empty for all.
    QString FiltroMedicamento;
    QHash<QPair<qint64, qint64>, TSaldoValidade> Saldos;   // (medicine, validity day) → movements

    void Inicia() override;
    // The balance of a report row.
    qint64 Saldo(qint64 medicamento, const QDate& validade, const QDate& data, qint64 dispensacao);
    // "Sim" when the validity has begun to lapse (today included).
    static QString Vencido(const QDate& validade);
};

class TfrmSel_RetiradaMedicam : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSel_RetiradaMedicam(QWidget* parent = nullptr);

    TFiltroLista almox, medicamento, paciente;
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QCheckBox* chkAlmox;
    QLineEdit* edt_Almox;
    QCheckBox* chkMedic;
    QLineEdit* edt_Medicam;
    QCheckBox* chkPaciente;
    QLineEdit* edt_Paciente;
    QButtonGroup* rgQuebra;
    QButtonGroup* RadioGroup2;
    QPushButton* btnImprime;

    // The listing's statement; the period is bound (two values).
    QString MontaSQL() const;
    void Imprime() override;
};
