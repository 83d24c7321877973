// "Relatório de Movimentação de Benefícios": grants to patients, model I
// with values and totals, model II with observations.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TFrmRelMovBeneficios;
class TfrmRel_MovBenefObsv;

class TFrmFiltrosMovBeneficios : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmFiltrosMovBeneficios(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista paciente, classif, benef;
    QCheckBox* ChkDataRes;           // "Data Autorização:"
    QLineEdit* edtDataIni;
    QLineEdit* edtDataFim;
    QComboBox* rgQuebra;             // " Quebrar por "
    QCheckBox* chkSemUsuario;
    QCheckBox* chkAvancar;
    QCheckBox* chkModelo2;
    QCheckBox* chkSubTotal;
    QPushButton* btnImprime;
    QPushButton* BtnFechar;

    enum { qbPaciente, qbClassificacao, qbBeneficio, qbPorcentagem, qbDataAutorizacao, qbDataSolicitacao };

    void FormShow(QObject* Sender) override;
    void ChkDataResClick();
    void btnImprimeClick();
    void spbtnPesqBenefClick();
    // Model I grouping: group field, labels, columns and title; returns the ordering.
    QString ConfiguraQuebra(TFrmRelMovBeneficios& rel);
    void ImprimeModelo2();
    QString ConfiguraQuebraModelo2(TfrmRel_MovBenefObsv& rel);

private:
    QString filtros(const QString& pac, const QString& tipo, const QString& ben, QVariantList& params);
    QString titulo(int quebra) const;
};
