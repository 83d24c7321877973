// "Relatório do CID": the diagnoses linked to procedures, as a plain list or
// grouped by procedure; and its two layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Tfrm_rel_cid : public TfrmCustomRel {
    Q_OBJECT
public:
    // agrupado: grouped by the procedure's name (Tfrm_rel_cid_grup).
    explicit Tfrm_rel_cid(bool agrupado = false, QWidget* parent = nullptr);
    TReportGroup* grupo = nullptr;
    void AvancaPagina(bool avanca);
};

class Tfrm_rel_cid_grup : public Tfrm_rel_cid {
    Q_OBJECT
public:
    explicit Tfrm_rel_cid_grup(QWidget* parent = nullptr) : Tfrm_rel_cid(true, parent) {}
};

class Tfrm_relatorio_cid : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_cid(QWidget* parent = nullptr);

    QCheckBox* chkProcedimento;
    QLineEdit* edtProcedimento;
    QToolButton* spbtnProcedimento;
    QCheckBox* chkCID;
    QLineEdit* edtCID;
    QToolButton* spbtnCID;
    QCheckBox* chkAvancaPagina;
    QCheckBox* chkQuebraProcedimento;
    QRadioButton* rbOrdemCodigo;
    QRadioButton* rbOrdemNome;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    bool MontaSQL(QString& sql, QVariantList& params);
    void btnImprimirClick();
    void spbtnProcedimentoClick();
    void spbtnCIDClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
