// "Exportação BPA Individual": one line per patient, procedure and day of the
// individual production of a competence, written as the BPA file.
#pragma once

#include "UExp_BPA.h"

class QLineEdit;
class QListWidget;

class TfrmExp_BPAIndividual : public TfrmExp_BPA {
    Q_OBJECT
public:
    explicit TfrmExp_BPAIndividual(QWidget* parent = nullptr);

    QListWidget* cklCarater;               // "Carater de atendimento:"
    QLineEdit* edtControle;                // "Campo de Controle:"
    QLineEdit* edtQtdProced;               // rows of the calculation
    QLineEdit* edtTotalGeral;              // "Total Geral:"

    void FormShow(QObject* Sender) override;
    void btnCalcularClick() override;
    void btnExportarClick() override;
    // The checked attendance characters: "00,01,...", without quotes.
    QString ListaCaraterAtendimento() const;
    QString SqlIndividual(const QList<qint64>& unidades, QVariantList& params) const;
    int AvisosCNS() const { return m_avisosCNS; }

protected:
    QString pastaArquivos() const override;
    void limpaTotais() override;
    bool competenciaDoArquivoValida() override;
    TPesquisaUPS pesquisaUPS() const override;

private:
    int m_avisosCNS = 0;
};
