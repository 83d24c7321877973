// "Procedimentos por Profissional": each professional's production month by
// month over up to twelve competences, one line per professional (summary) or
// per procedure of each professional (analytic); A4 landscape layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QMap>
#include <QPair>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// Quantities of the twelve month columns (index 0 is column 1).
using TMesesQtd = std::array<qint64, 12>;

class TqrConsultasporProfissional : public TfrmCustomRel {
    Q_OBJECT
public:
    // analitico: one line per procedure, grouped by professional.
    explicit TqrConsultasporProfissional(bool analitico, QWidget* parent = nullptr);

    QString CompetenciaFinal;
    QString CompetenciaInicial;
    QString DataReferencia;
    QString DataFinal;
    int QuantidadeMeses = 12;

    // Quantity per line: key professional code (summary) or code and
    // procedure (analytic); the column of each month already placed.
    QMap<QPair<qint64, QString>, TMesesQtd> Quantidades;
    QMap<qint64, TMesesQtd> TotaisServidor;
    TMesesQtd TotalGeral{};

    // Column heading of column 1..12 for the parameters above ("" when unused).
    QString Cabecalho(int coluna) const;
    // The competence "yyyymm" of column 1..12, 0 when unused.
    int CompetenciaDaColuna(int coluna) const;
    void PreparaCabecalho();

private:
    bool m_analitico;
    std::array<TReportItem*, 12> m_cabecalhos{};
};

class TfrmConsultasporProfissional : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConsultasporProfissional(QWidget* parent = nullptr);

    QLineEdit* edtCompet;
    QToolButton* sbtPriorCompet;
    QToolButton* sbtNextCompet;
    QSpinBox* edtMeses;
    QToolButton* sbtPriorMeses;
    QToolButton* sbtNextMeses;
    QCheckBox* ChkProfCons;
    QLineEdit* edtProfissional;
    QToolButton* sbtPesqProf;
    QCheckBox* chkAnalitico;
    QCheckBox* chkMedicina;
    QCheckBox* chkAtivos;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    bool edtCompetExit();
    void sbtPriorCompetClick(bool avanca);
    void sbtPriorMesesClick(bool avanca);
    void sbtPesqProfClick();
    void btnImprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool competenciaValida() const;
    void ImprimeResumoMensal(TqrConsultasporProfissional& rel, const QString& condicoes, const QVariantList& params);
    void ImprimeAnaliticoMensal(TqrConsultasporProfissional& rel, const QString& condicoes, const QVariantList& params);
};
