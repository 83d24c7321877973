// "Distribuição de Materiais": materials handed to a patient from the session
// warehouse (DISTRIBMAT, items DISTRIBMAT2, link to an attendance sheet
// FAA_DISTRIBMAT). The balance is written by the shell's balance writer
// inside the save's one transaction; deleting a dispensing gives every batch
// back and removes its link.
#pragma once

#include "UBase_Mov.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDBDateEdit;

class TfrmDistribMater : public TfrmBase_Mov {
    Q_OBJECT
public:
    explicit TfrmDistribMater(QWidget* parent = nullptr);

    TClientDataSet* cdsDistrMater;
    TClientDataSet* cdsItem;
    TClientDataSet* cdsRetirada;
    TDataSetModel* dsRetirada;
    QTableView* grdMaterial;
    QTableView* grdRetirada;

    // --- header
    QToolButton* spbtnPesqCodigo;
    TDBDateEdit* dbedtDataDistr;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QLineEdit* edtNomePac;
    QLineEdit* edt_nascimento;
    QPushButton* spbtnFAADistrib;
    QLabel* lblNFAA;
    QLineEdit* edtNFAA;
    QLineEdit* dbedtCodServ;
    QToolButton* spbtnPesqServ;
    QLineEdit* edtNomeServ;
    QLineEdit* dbedtCodRetir;
    QToolButton* spbtnPesqRetir;
    QLineEdit* edtNomeRetir;
    QLineEdit* dbedtCodAlmox;
    QLineEdit* edtNomeAlmox;

    // --- item entry
    QLineEdit* edtCodMater;       // the base's item code
    QToolButton* spbtnPesqMater;  // the base's item search
    QToolButton* spbtnCriaMater;  // the base's item register
    QLineEdit* edtNomeMater;      // the base's item name
    QLineEdit* edtClassif;
    QLineEdit* edtUnMedida;
    QLineEdit* edtValidade;
    QToolButton* spbtnPesqValid;
    QLineEdit* edtLote;
    QLineEdit* edtQuant;
    QLineEdit* edtEstoque;

    QPushButton* btnImprimir;
    QCheckBox* ChkImprimiDistrib;
    QCheckBox* chkImprimir2;

    // Connection the window saves through (the main one when none).
    DbConnection* ConexaoDistrib = nullptr;

    // --- state
    QString DataGuardada;          // date text of the shown dispensing (competence lock)
    int SaldoLote = 0;             // balance of the batch last chosen
    QString TabelaSaldo = QStringLiteral("EstMat");
    QString RetirMater;            // days of the repeat-withdrawal notice
    QString ExigirConvenioFAA;

    // --- operations
    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;
    void NovaDistribuicao() { NovoRegistro(); }
    void HabilitaCabecalho(bool habilita);
    void ConfiguraFAA();
    bool CabecalhoInvalido();
    void LimpaItem(bool codigo);
    bool ExisteLancamentoPosterior(const QDate& data);
    // Receipt on the receipt printer: false when none is configured.
    bool ImprimeComprovanteImpressora(qint64 codigo);
    void AbrePortaImpressora(const QString& porta);
    static QString CentralizaTexto(const QString& texto);

    // The two receipt texts (kinds "1" and "2").
    struct TComprovante {
        QString Municipio, Codigo, Data, CodigoPaciente, NomePaciente, Usuario;
        struct TItem {
            QString NomeAbr, Validade, Lote, Quantidade;
        };
        QVector<TItem> Itens;
    };
    static QString TextoArquivo(const TComprovante& c, int copias);
    static QString TextoImpressora(const TComprovante& c);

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
    Q_INVOKABLE void dbedtCodPacExit();
    void spbtnPesqPacClick();
    void spbtnFAADistribClick();
    void dbedtCodServExit();
    void spbtnPesqServClick();
    void dbedtCodRetirExit();
    void spbtnPesqRetirClick();
    void dbedtCodAlmoxChange();
    void dbedtDataDistrEnter();
    void dbedtDataDistrExit();
    void edtCodMaterExit();
    void edtValidadeEnter();
    void edtValidadeExit();
    void spbtnPesqValidClick();
    void edtLoteExit();
    void edtQuantChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreLista();
    void abreItens();
    void carregaRetiradas();
    void mostraFAA();
    DbConnection* conexao() const { return ConexaoDistrib ? ConexaoDistrib : Conexao(); }
    QDate dataSessao() const;
    QString almoxarifado() const;
    QString paciente() const;
    void foca(QWidget* w);
    bool grava(bool novo);
    bool pacienteEditando() const;

    QString m_codigoEntrada;
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
};
