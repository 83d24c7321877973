// "Conferência de Procedimentos": every production line of a competence or a
// period, with a break and totals, read from f_gera_proced_bpa; and its layout.
#pragma once

#include "fCustomRel.h"
#include "fSelRelBase.h"

#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QToolButton;

class TfrmRel_BPAProcedimentos : public TfrmCustomRel {
    Q_OBJECT
public:
    // quebra: 0 unit, 1 CBO, 2 procedure, 3 professional.
    explicit TfrmRel_BPAProcedimentos(int quebra, QWidget* parent = nullptr);
    TReportItem* qrlFinanciamento;
    TReportItem* qrlInstrumento;
};

class TfrmSel_BPAProcedimentos : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_BPAProcedimentos(QWidget* parent = nullptr);

    QLineEdit* edtCompet;
    QToolButton* sbtPriorCompet;
    QToolButton* sbtNextCompet;
    QDateEdit* MskDataInicial;
    QDateEdit* MskDataFinal;
    QLineEdit* edtDiaInicial;
    QLineEdit* edtDiaFinal;
    QCheckBox* chkIdade;
    QLineEdit* edtIdade1;
    QLineEdit* edtIdade2;
    QCheckBox* chkUnidade;
    QLineEdit* edtUnidade;
    QToolButton* spbtnUnidade;
    QCheckBox* chkCBO;
    QLineEdit* edtCBO;
    QToolButton* spbtnCBO;
    QCheckBox* chkProcedimento;
    QLineEdit* edtProcedimento;
    QToolButton* spbtnProcedimento;
    QCheckBox* chkProfissional;
    QLineEdit* edtProfissional;
    QToolButton* spbtnProfissional;
    QButtonGroup* rgRegistro;
    QButtonGroup* rgFinanciamento;
    QButtonGroup* rgQuebra;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgOrigem;

    void FormShow(QObject* Sender) override;
    void edtCompetExit();
    void MskDataInicialExit();
    void MskDataFinalExit();
    void sbtPriorCompetClick(bool avanca);
    void spbtnUnidadeClick();
    void spbtnCBOClick();
    void spbtnProcedimentoClick();
    void spbtnProfissionalClick();
    void btnImprimirClick() override;

    // The statement and its bound values; false (after the message) when a
    // list item is refused.
    bool MontaSQL(QString& sql, QVariantList& params);
    // No date in a picker.
    static void LimpaData(QDateEdit* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
