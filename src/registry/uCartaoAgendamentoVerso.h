// Back of the appointment card: the empty grid the units fill in by hand.
#pragma once

#include "ReportEngine.h"

#include <QObject>

class TfrmCartaoAgendamentoVerso : public QObject {
    Q_OBJECT
public:
    explicit TfrmCartaoAgendamentoVerso(QObject* parent = nullptr);

    TReport qrpVerso;
};
