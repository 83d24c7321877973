// "Controle de Pragas / Bombeiros": the pest-control or fire-brigade
// certificates still valid, or already expired, on a reference date.
#pragma once

#include "fSelRelBase.h"

#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class TfrmSel_EstabPraga : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_EstabPraga(QWidget* parent = nullptr);

    QButtonGroup* rgTipoRelatorio;
    QRadioButton* rbPraga;
    QRadioButton* rbBombeiro;
    QLineEdit* edtDtReferencia;
    QCheckBox* chkVencidas;

    void FormShow(QObject* Sender) override;
    void pImprimir() override;
    // The query of the chosen kind and state, its values bound.
    QString MontaSQL(QVariantList& parametros) const;
};
