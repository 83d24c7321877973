// "Relatório BPA por Profissional": the production of a competence or a period
// per unit and professional, read from f_gera_proced_bpa, in three layouts
// (analytic, summary, synthetic); and the chart of the quantities per
// professional of a competence.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QPointer>
#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TfrmGrafico;

// Analytic layout: every date, CBO, procedure and age of each professional,
// grouped by unit and professional.
class TfrmRel_BPAProfissional : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_BPAProfissional(QWidget* parent = nullptr);
};

// Summary layout: one total per professional, grouped by unit unless
// porServidor.
class TqrRelBPAProfissionalTotal : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelBPAProfissionalTotal(bool porServidor, QWidget* parent = nullptr);
};

// Synthetic layout: totals per CBO, procedure and age, grouped by
// professional when porServidor.
class TfrmRelBpaProfissionalSintetico : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRelBpaProfissionalSintetico(bool porServidor, QWidget* parent = nullptr);
    // Detail rows shaded in turn, the first one grey (DDDDDD).
    bool LinhasZebradas = false;
    // Before the layout is rendered: the detail band follows LinhasZebradas.
    void DetailBand1BeforePrint();
};

class TfrmSel_BPAProfissional : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_BPAProfissional(QWidget* parent = nullptr);

    QLineEdit* edtCompet;
    QToolButton* sbtPriorCompet;
    QToolButton* sbtNextCompet;
    QLineEdit* maskedit1;
    QLineEdit* maskedit2;
    QCheckBox* chkUnidade;
    QLineEdit* edtUnidade;
    QToolButton* sbtUnidade;
    QCheckBox* chkFuncionario;
    QLineEdit* edtFuncionario;
    QToolButton* sbtFuncionario;
    QCheckBox* chkProcedimento;
    QLineEdit* edtProcedimento;
    QToolButton* sbtProcedimento;
    QButtonGroup* rgTipo;
    QCheckBox* chkAgrupar;
    QCheckBox* chkZebrado;
    QCheckBox* chkAtivos;
    QCheckBox* chkMedicina;
    QPushButton* btnImprime;
    QPushButton* btnGrafico;
    QPushButton* btnFechar;

    enum TTipo { tpAnalitico = 0, tpResumido = 1, tpSintetico = 2 };

    // Set at each print: the first day of the competence, or the initial date.
    QString DataReferencia;
    // The last chart drawn.
    QPointer<TfrmGrafico> frmGrafico;

    void FormShow(QObject* Sender) override;
    void edtCompetChange();
    void maskedit1Change();
    void sbtPriorCompetClick(bool avanca);
    void rgTipoClick();
    void sbtUnidadeClick();
    void sbtFuncionarioClick();
    void sbtProcedimentoClick();
    void btnImprimeClick();
    void btnGraficoClick();

    // The production source of the three reports, its values bound.
    QString MontaFromBPAProf(QVariantList& params) const;
    // " where" and the conditions the three reports share, values bound;
    // false (after the message) when a list item is refused.
    bool MontaCondicoes(QString& sql, QVariantList& params);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool semCompetencia() const;
    QString competenciaAnoMes() const;
    QString tituloLinha(const QString& titulo, const QString& separador) const;
    void ImprimeBPAProfAnalitico();
    void ImprimeBPAProfResumo();
    void ImprimeBPAProfSintetico();
};
