// "Entrada de Medicamentos": medicines coming into the session warehouse,
// typed or read from an NF-e purchase file; saving a new entry sets the
// purchase prices and moves ESTMED through pr_entradamed_mov_estmed.
#pragma once

#include "UEntradaEstoque.h"

class TfrmEntradaMedicamentos : public TfrmEntradaEstoque {
    Q_OBJECT
public:
    explicit TfrmEntradaMedicamentos(QWidget* parent = nullptr);

    static const TEntradaTipo Medicamentos;

    // --- item edits of the medicine
    QLabel* lblClasse;
    QLineEdit* edtCodClasse;
    QToolButton* spbtnPesqClasse;
    QToolButton* spbtnCriaClasse;
    QLineEdit* edtNomeClasse;
    QLineEdit* edtTipoMedic;
    QLineEdit* edtCodFabricante;
    QLineEdit* edtNomeFabricante;
    QLabel* lblValorEsq;
    QLineEdit* edtValorEsq;
    QLabel* lblValorDir;
    QLineEdit* edtValorDir;
    QPushButton* btnImportarNFe;

    // --- parameters
    QString PrecoMedicam, PesqMedicClasse, EntrMedicClasse, ExigeLoteMedic;

    void ConfiguraCampos();
    void LimpaItem(bool tudo) override;
    void HabilitaCampos(bool novo) override;
    void ImportaNFe();
    // Imports a file already chosen (the button asks for it first).
    void ImportaArquivoNFe(const QString& arquivo);
    void ImprimeComprovante() override;

    // --- handlers
    void FormShow(QObject* Sender) override;
    void edtCodigoPecaExit() override;
    void spbtnPesqItemClick() override;
    void spbtnCriaMedicClick();
    void edtCodClasseExit();
    void spbtnPesqClasseClick();
    void spbtnCriaClasseClick();
    void edtValorEsqExit();
    void btnMaisClick() override;
    void btnImportarNFeClick();

    // Supplier by CNPJ (-1 when none); medicine by barcode (code -1 and
    // name empty unless exactly one medicine has it).
    qint64 BuscaFornecedorCNPJ(const QString& cnpj);
    void BuscaMedicamentoCodigoBarras(const QString& codigoBarras, qint64& codigo, QString& nome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString SQLLista() const override;
    void AntesDeAplicar(DbTransaction& Transacao) override;

private:
    void montaItens();
    double valorDigitado(const QLineEdit* e) const;
};
