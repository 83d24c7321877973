// The chart window other windows open: "Gráfico", centred at the top.
#pragma once

#include "fCustomGraf.h"

class TfrmGrafico : public TfrmCustomGraf {
    Q_OBJECT
public:
    explicit TfrmGrafico(QWidget* parent = nullptr);
    void FormShow(QObject* Sender) override;
};
