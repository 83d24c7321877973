// Layout of the "Roteiro de Inspeção": every item of every checklist group
// with an "X" under the answer given to the establishment on the date.
#pragma once

#include "fCustomRel.h"

#include <QDate>
#include <QHash>

class TfrmRel_InspecaoSanit : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_InspecaoSanit(QWidget* parent = nullptr);
    // The answers of the establishment's newest inspection of that day, and the headings.
    void Prepara(const QDate& data, qint64 estab);
    QHash<qint64, QString> Respostas;   // item code -> "Sim", "Não", "NA"
};
