// "Implantação": the opening stock of a warehouse (IMPL, items IMPL2). Saving
// adds each new batch to the balance through the shell's balance writer in
// the save's one transaction; only batches with no balance row yet can be
// loaded. Deleting a load takes its quantities back.
#pragma once

#include "UBase_Mov.h"

#include <QDate>

class QComboBox;
class QLineEdit;
class TDBDateEdit;

class TfrmImplantacao : public TfrmBase_Mov {
    Q_OBJECT
public:
    explicit TfrmImplantacao(QWidget* parent = nullptr);

    TClientDataSet* cdsImpl;
    TClientDataSet* cdsItem;

    TDBDateEdit* dbedtData;
    QLineEdit* edtDiaSemana;
    QLineEdit* dbedtAlmox;
    QLineEdit* edtNomeAlmox;
    QComboBox* dbrgTipoItem;

    QLineEdit* edtClassif;
    QLineEdit* edtUnMedida;
    QLineEdit* edtValidade;
    QLineEdit* edtLote;
    QLineEdit* edtQuant;

    DbConnection* ConexaoImpl = nullptr;

    QString TabelaSaldo = QStringLiteral("EstMed");
    QString TabelaItem = QStringLiteral("Medic");
    QString Substantivo = QStringLiteral("Medicamento");
    QString DataGuardada;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;
    bool ValidaCabecalho();
    void DefineTipo(const QString& tipo);
    void LimpaItem(bool tudo);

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
    void dbrgTipoItemClick();
    void dbedtDataEnter();
    void dbedtDataExit();
    void edtCodItemEnter();
    void edtCodItemExit();
    void edtValidadeExit();
    void edtLoteExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreLista();
    void abreItens();
    void travaTipo();
    DbConnection* conexao() const { return ConexaoImpl ? ConexaoImpl : Conexao(); }
    QDate dataSessao() const;
    QString almoxarifado() const;
    QString tipo() const;
    void foca(QWidget* w);

    QString m_codigoEntrada;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
};
