// "BPA por Competência": the outpatient production of one competence or of a
// period of entry dates, read through the production procedure, as an
// analytic list with a break or a synthetic summary per procedure.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QHash>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmRel_BPACompet_Analitico : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_BPACompet_Analitico(QWidget* parent = nullptr);
    // 0 unit, 1 CBO, 2 procedure, 3 age.
    int TipoQuebra = 0;
    TReportItem* qrlFinanciamento;
    TReportItem* qrlInstrumento;
    // Builds the break on TipoQuebra (run after it is set).
    void PreparaQuebra();

private:
    QHash<QString, QString> m_nomes;
};

class TfrmRel_BPACompet_Sintetico : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_BPACompet_Sintetico(QWidget* parent = nullptr);
    TReportItem* qrlFinanciamento;
    TReportItem* qrlInstrumento;
};

class TfrmSel_BPACompetencia : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_BPACompetencia(QWidget* parent = nullptr);

    QRadioButton* rbCompetencia;
    QRadioButton* rbData;
    QLineEdit* edtCompetencia;
    QToolButton* btnAnterior;
    QToolButton* btnProximo;
    QLineEdit* edtDataIni;
    QLineEdit* edtDataFin;
    QLineEdit* edtDiaIni;
    QLineEdit* edtDiaFin;
    QCheckBox* chkIdade;
    QLineEdit* edtIdadeIni;
    QLineEdit* edtIdadeFin;
    QCheckBox* chkUnidade;
    QLineEdit* edtUnidade;
    QToolButton* spbtnUnidade;
    QCheckBox* chkCBO;
    QLineEdit* edtCBO;
    QToolButton* spbtnCBO;
    QCheckBox* chkProcedimento;
    QLineEdit* edtProcedimento;
    QToolButton* spbtnProcedimento;
    QCheckBox* chkServidor;
    QLineEdit* edtServidor;
    QToolButton* spbtnServidor;
    QComboBox* cboxFinanciamento;
    QRadioButton* rbRegistro[3];
    QRadioButton* rbQuebra[4];
    QRadioButton* rbOrdem[4];
    QRadioButton* rbRelatorio[3];
    QRadioButton* rbOrigem[8];
    QCheckBox* chkAgrupaIdade;
    QCheckBox* chkMedico;
    QCheckBox* chkComServidor;
    QPushButton* btnImprime;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    void HabilitaPeriodo();
    void edtCompetenciaExit();
    void edtDataIniExit();
    void edtDataFinExit();
    void btnImprimeClick();
    // The production source with its joins and every condition of the
    // window; false (after the message) when a list is refused.
    bool MontaFromProducao(QString& sql, QVariantList& params);
    void ImprimeAnalitico(const QString& from, const QVariantList& params);
    void ImprimeSintetico(const QString& from, const QVariantList& params);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int indice(QRadioButton* const* grupo, int n);
    QString m_flagIndivConsol;
    void pesquisa(QCheckBox* check, QLineEdit* edit, const QString& nome, const QString& sql,
                  const QStringList& colunas);
    QString instrumento() const;
    QString tituloRel(const QString& titulo) const;
};
