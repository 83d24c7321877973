// "Relat. de Estoque de Medicamentos - TC": the medicine entry lines of a
// period for the audit court, each with the balance its medicine had for
// that validity on the entry day; and its layout.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

class TfrmRelEstoqMedTrib : public TRelEstoque {
public:
    TfrmRelEstoqMedTrib();

    // A new page when the break value changes (0 medicine, 1 entry date,
    // 2 supplier; any other value, none).
    bool AvancaPagina = false;
    int TipoQuebra = -1;
    // The register's price instead of the entry value (a 0 value stays).
    bool PrecoCadastro = false;

    TReportBand* QRBand2;
    TReportItem* qrlblPreco;
    TReportItem* LbSaldo;

    // The line's balance: today's stock of the medicine's validity (every
    // warehouse and lot) less the later entries of greater code and the
    // later inclusions, plus the exits, exclusions and dispensings from the
    // entry day on.
    QVariant Saldo(const TReportRow& r);
    QVariant Preco(const TReportRow& r) const;
    QVariant Quebra(const TReportRow& r) const;
};

class TfrmRelEstoqueMed : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmRelEstoqueMed(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    TFiltroLista almox, medic, fornec;
    QCheckBox* chkAlmox;
    QLineEdit* edtAlmox;
    QCheckBox* chkMedic;
    QLineEdit* edtMedic;
    QCheckBox* chkFornec;
    QLineEdit* edtFornec;
    QCheckBox* chkAvanca;
    QButtonGroup* RadioGroup1;
    QGroupBox* gbRadioGroup1;
    QButtonGroup* RadioGroup2;
    QCheckBox* chkPreco;

    void chkAvancaClick();
    QString MontaSQL() const;
    void Imprime() override;
};
