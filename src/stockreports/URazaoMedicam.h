// "Relatório de Razão de Medicamentos": the ledger of one lot of one medicine
// or material in one warehouse up to a final date, oldest first, incoming
// before outgoing on a day, with the running balance under the lot's present
// balance. Nothing is written but the log of the statement.
#pragma once

#include "USelRelEstoque.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TReportDocument;

class TfrmRazaoMedicam : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmRazaoMedicam(QWidget* parent = nullptr);

    QLineEdit* edtDtFinal;
    QLineEdit* edtCodAlmox;
    QToolButton* btnPesqAlmo;
    QLineEdit* edtNomeAlmox;
    QLabel* lblLiteral;
    QLineEdit* edtCodPeca;
    QToolButton* btnPesqPeca;
    QLineEdit* edtNomePeca;
    QLineEdit* edtLote;
    QToolButton* btnPesqLote;
    QLineEdit* edtDtValid;
    QCheckBox* ChkZebrado;
    QButtonGroup* rgEstoque;

    void FormShow(QObject* Sender) override;
    void Imprime() override;

    void rgEstoqueClick();
    void edtCodPecaExit();
    void edtCodAlmoxExit();
    void btnPesqPecaClick();
    void btnPesqAlmoClick();
    void btnPesqLoteClick();

    bool Medicamento() const;
    QString Tabela() const;       // "Medic" / "Material"
    QString Substantivo() const;  // "Medicamento" / "Material"
    QString Plural() const;       // "Medicamentos" / "Materiais"
    QString TipoItem;             // the medicine's type name, or "Material"

    // The lot's present balance (null without a balance row or on failure).
    QVariant SaldoAtual() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
