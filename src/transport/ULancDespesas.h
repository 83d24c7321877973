// "Lançamento de Despesas": what the transport service spent on a vehicle,
// an entry (date, vehicle, optional trip, supplier, document) with its lines,
// one per expense item. The entry and its lines are saved together.
#pragma once

#include "UCadEndereco.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableView;
class TDataSetModel;

// Inherits its shell from TfrmCadEndereco and changes it through the overrides below; whatever is
// not overridden here still runs as the base class has it.
class TfrmLancDespesas : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmLancDespesas(QWidget* parent = nullptr);

    // None of these public pointers has an initializer, unlike the private members at the end of
    // the class, so each must be assigned before any handler or event reads it.
    TClientDataSet* cdsDespesas;
    TClientDataSet* cdsItemDesp;
    QLineEdit* dbedtDocto;
    QLineEdit* dbedtData;
    QLineEdit* dbedtVeiculo;
    QLineEdit* edtNomeVeic;
    QToolButton* spbtnPesqVeic;
    QToolButton* spbtnCriaVeiculo;
    QLineEdit* dbedtReserva;
    QToolButton* spbtnPesqReserva;
    QLineEdit* dbedtFornec;
    QLineEdit* edtNomeForn;
    QToolButton* spbtnPesqForn;
    QToolButton* spbtnCriaFornec;
    QPlainTextEdit* dbmemDescr;

    QLineEdit* edtCodItem;
    QLineEdit* edtNomeDesp;
    QToolButton* spbtnPesqItem;
    QToolButton* spbtnCriaDesp;
    QLineEdit* msk_data_chegada;
    QLineEdit* edtCodMotorista;
    QLineEdit* edtNomeMotorista;
    QToolButton* spbtnPesqMotor;
    QToolButton* spbtnCriaMotora;
    QLineEdit* edt_km_chegada;
    QLineEdit* edtValor;
    QLineEdit* edtQuant;
    QLineEdit* edtSubTotal;
    QLineEdit* edtDesconto;
    QPushButton* bt_adicionar;
    QPushButton* bt_remover;
    QTableView* grdDespesa;
    QLineEdit* edtLinhaMotorista;
    QLineEdit* edtLinhaData;
    QLineEdit* edtLinhaKm;
    QLabel* lblTotal;
    QPushButton* btnImprimir;
    QMenu* popupComprov;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;

    // The handlers are ordinary member functions, not declared as slots: connect them by member
    // pointer or call them directly, since a string-based SLOT() lookup will not find them.
    void dbedtDataEnter();
    void dbedtVeiculoExit();
    void dbedtReservaExit();
    void dbedtFornecExit();
    void edtCodItemExit();
    void edtCodMotoristaExit();
    void edtValorChange();
    void bt_adicionarClick();
    void bt_removerClick();
    void btnExcluirLanctoClick();
    void btnImprimirClick();
    void popupComprovPopup();
    void spbtnPesqVeicClick();
    void spbtnPesqReservaClick();
    void spbtnPesqFornClick();
    void spbtnPesqItemClick();
    void spbtnPesqMotorClick();
    // The entry's total as the label shows it.
    void CalculaTotal();

protected:
    // Sees events only from objects on which this form was installed as filter; returning true
    // keeps the event from its target.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Aplica() override;
    // Ignores its argument and gives the same null string for every call.
    QString MotivoBloqueio(const QString&) override { return QString(); }
    QString PesquisaCodigo() override;
    void AposMover() override;
    bool UsuarioAoGravar() const override { return false; }

private:
    void carregaLinhas();
    void mostraLinha();
    void limpaLinha();
    void cancelaTudo();
    qint64 codigoLancamento() const;
    // Static, so it cannot read the form's fields: the text comes in as an argument, the number
    // goes out through valor and the bool is returned separately.
    static bool numero(const QString& texto, double& valor);

    // Null until assigned, so code that may run earlier has to test it.
    TDataSetModel* m_modelo = nullptr;
    qint64 m_lancamentoCarregado = -1;
    bool m_conflitoChave = false;
    bool m_excluindo = false;
};
