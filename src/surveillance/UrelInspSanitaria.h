// "Relatório de Inspeção Sanitária": prints the checklist with the answers
// given to an establishment on a date.
#pragma once

#include "fCustomBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmRelInspSanitaria : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelInspSanitaria(QWidget* parent = nullptr);

    QLineEdit* edtDataInspecao;
    QCheckBox* chkEstab;
    QLineEdit* edtEstab;
    QToolButton* spbtnPesqEstab;
    QPushButton* btnImprime;
    QPushButton* btnFechar;

    void btnImprimeClick();
    void spbtnPesqEstabClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
