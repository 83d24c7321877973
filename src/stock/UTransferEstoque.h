// "Transferência": medicines or materials move from the session warehouse
// (the origin) to another warehouse (TRANSFER, items TRANSFER2). Saving a new
// transfer takes each item out of the origin's batch and puts it into the
// destination's batch of the same item, lot and validity, inside the save's
// one transaction; deleting it moves the quantities back.
#pragma once

#include "UBase_Mov.h"

#include <QDate>
#include <QDateTime>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TDBDateEdit;

class TfrmTransferEstoque : public TfrmBase_Mov {
    Q_OBJECT
public:
    explicit TfrmTransferEstoque(QWidget* parent = nullptr);

    TClientDataSet* cdsTransfer;
    TClientDataSet* cdsItem;
    QTableView* dbgrdItem;

    // --- header
    TDBDateEdit* dbedtData;
    QLineEdit* edtDiaSemana;
    QComboBox* cmbTipoItens;
    QLineEdit* dbedtCodRemet;
    QLineEdit* edtNomeRemet;
    QLineEdit* dbedtCodDestin;
    QToolButton* spbtnPesqDestin;
    QToolButton* spbtnCriaAlmox;
    QLineEdit* edtNomeDestin;
    QPushButton* btnImprimir;
    QMenu* pmImprimir;

    // --- item entry
    QLineEdit* edtCodigo;         // the base's item code
    QLineEdit* edtNomeAbr;        // the base's item name
    QLineEdit* edtUnMedida;
    QLineEdit* edtClassif;
    QLineEdit* edtLote;
    QToolButton* spbtnPesqLote;
    QLineEdit* edtValidade;
    QLineEdit* edtSaldo;
    QLineEdit* edtQuant;

    // Connection the window saves through (the main one when none).
    DbConnection* ConexaoTransfer = nullptr;

    // --- state set by the kind of items
    QString TabelaSaldo = QStringLiteral("EstMed");
    QString TabelaItem = QStringLiteral("Medic");
    QString PalavraTipo = QStringLiteral("Medicamento");
    int TipoImpressao = 1;
    QString DataGuardada;
    int SaldoGuardado = 0;
    QDateTime Inicio;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;
    void NovaTransferencia() { NovoRegistro(); }
    // True when the header is valid (the first failure shown).
    bool ValidaTransferencia();
    void BloqueiaTipoDestino();
    void DefineTipo(const QString& tipo);
    void MostraSaldoLote();
    void LimpaItem(bool tudo);
    bool ExisteLancamentoPosterior(int almoxarifado, const QDate& data);

    // --- handlers
    void FormShow(QObject* Sender) override;
    void cdsMestreBeforeOpen(TClientDataSet& DataSet) override;
    void cdsMestreAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void spbtnPesqItemClick() override;
    void btnGravarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void btnMenosClick() override;
    void btnMaisClick();
    void btnImprimirClick();
    void pmImprimirPopup();
    void cmbTipoItensChange();
    void dbedtDataEnter();
    void dbedtDataExit();
    void dbedtCodDestinExit();
    void spbtnPesqDestinClick();
    void spbtnCriaAlmoxClick();
    void edtCodigoExit();
    void spbtnPesqLoteClick();
    void edtQuantChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreLista();
    void abreItens();
    void habilitaCabecalho(bool novo);
    DbConnection* conexao() const { return ConexaoTransfer ? ConexaoTransfer : Conexao(); }
    bool almoxarifadoPermitido(const QVariant& almo) const;
    QDate dataSessao() const;
    QString origem() const;
    QString destino() const;
    QString tipo() const;
    void foca(QWidget* w);
    bool grava(bool novo);

    QString m_codigoEntrada;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
};
