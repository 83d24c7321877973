// "Relatório Laudo AIH": the hospital admission requests of a period, of
// chosen patients, procedures and accident type; and its layout.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QVariantList>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TqrRelLaudoAIH : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelLaudoAIH(QWidget* parent = nullptr);
};

class TfrmSel_LaudoAIH : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_LaudoAIH(QWidget* parent = nullptr);

    QGroupBox* gbSelecao;
    QLineEdit* MskDataInicial;
    QLineEdit* MskDataFinal;
    RelCadastro::TFiltroLista paciente, procedimento;
    QGroupBox* rgTipoAcidente;
    QButtonGroup* grpTipoAcidente;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    // The statement of the report with its bound values.
    void MontaSQL(QString& sql, QVariantList& params);
    void btnImprimirClick();
};
