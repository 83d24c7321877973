// "Exportação BPA Consolidado": the consolidated lines of a competence summed
// per CNES, CBO, procedure and age, written as the BPA file.
#pragma once

#include "UExp_BPA.h"

class QLineEdit;
class QRadioButton;

class TfrmExp_BPAConsolidado : public TfrmExp_BPA {
    Q_OBJECT
public:
    explicit TfrmExp_BPAConsolidado(QWidget* parent = nullptr);

    QRadioButton* rbTodos;                 // "Todos Procedimentos"
    QRadioButton* rbExames;                // "Apenas Proc. Exames"
    QRadioButton* rbDemais;                // "Demais Procedimentos"
    QLineEdit* edtControle;                // "Controle:"
    QLineEdit* edtSomaIdade;               // "Som. por Idade:"

    void btnCalcularClick() override;
    void btnExportarClick() override;
    // The query of "Calcular" with its bound values.
    QString SqlConsolidado(const QList<qint64>& unidades, QVariantList& params) const;

protected:
    QString pastaArquivos() const override;
    void limpaTotais() override;
};
