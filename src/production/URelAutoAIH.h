// "Relatório Autorização AIH": the hospital admission authorisations of a
// period, optionally of some patients and institutions; and its layout.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TqrRelAutoAIH : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelAutoAIH(QWidget* parent = nullptr);
};

class TfrmRelAutoAIH : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelAutoAIH(QWidget* parent = nullptr);

    QLineEdit* mskDataInicial;
    QLineEdit* mskDataFinal;
    QCheckBox* chkPaciente;
    QLineEdit* edtPaciente;
    QToolButton* spbtnPaciente;
    QCheckBox* chkConveniado;
    QLineEdit* edtConveniado;
    QToolButton* spbtnConveniado;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    // The statement with its bound values; false (after the message) when
    // the selection is refused.
    bool MontaSQL(QString& sql, QVariantList& params);
    void btnImprimirClick();
    void spbtnPacienteClick();
    void spbtnConveniadoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
