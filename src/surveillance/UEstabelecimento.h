// "Cadastro de Estabelecimentos": the establishments under sanitary
// surveillance with their contacts, secondary activities, vehicles with
// their transport licences, pest-control and fire-brigade certificates, and
// the lists of their licences, processes and visits. The establishment and
// every list are saved together in one transaction.
#pragma once

#include "UCadEndereco.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class TConexaoTributos;
class TDataSetModel;
class TfrmImportaEstabTributo;

class TfrmEstabelecimento : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmEstabelecimento(QWidget* parent = nullptr);

    // Datasets: the establishments, the lists saved with them, the lists only shown.
    TClientDataSet* cdsEstab;
    TClientDataSet* cdsAtiSec;
    TClientDataSet* cdsContato;
    TClientDataSet* cdsVeiculo;
    TClientDataSet* cdsLicenca;
    TClientDataSet* cdsPraga;
    TClientDataSet* cdsBombeiro;
    TClientDataSet* cdsAlvaras;
    TClientDataSet* cdsProcessos;
    TClientDataSet* cdsVisitas;
    TClientDataSet* cdsNatureza;

    QTabWidget* pgcEstab;
    // Page "Cadastro / Adicionais".
    QLineEdit* dbedtRazao;
    QLineEdit* dbedtDtUr;
    QLineEdit* dbedtNCad;
    QLineEdit* dbedtCNPJ;
    QLineEdit* dbedtCPF;
    QLineEdit* dbedtRG;
    QLineEdit* dbedtIE;
    QLineEdit* dbedtIM;
    QLineEdit* dbedtEconomico;
    QLineEdit* dbedtFantasia;
    QComboBox* dblcbNatureza;
    QCheckBox* dbchkAtivo;
    QLineEdit* dbedtBairro;
    QLineEdit* edtNomeBairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* dbedtLograd;
    QLineEdit* edtNomeLograd;
    QToolButton* spbtnPesqLograd;
    QToolButton* spbtnCriaLograd;
    QLineEdit* dbedtNum;
    QLineEdit* dbedtSala;
    QLineEdit* dbedtCEP;
    QLineEdit* dbedtUF;
    QLineEdit* dbedtInscrImob;
    QLineEdit* dbedtRTec;
    QLineEdit* dbedtReg;
    QLineEdit* dbedtOExp;
    QLineEdit* dbedtCPFRes;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtEscr;
    QLineEdit* dbedtEndere;
    QLineEdit* dbedtResp;
    QPlainTextEdit* dbmmObs;
    // Page "Atividades / Contatos".
    QLineEdit* dbedtAtip;
    QLineEdit* edtNomeAtip;
    QToolButton* spbtnPesqAtip;
    QToolButton* spbtnCriaAtip;
    QLineEdit* dbedtDtIni;
    QLineEdit* dbedtDtFim;
    QLineEdit* dbedtHorario;
    QLineEdit* edtCodAtiSec;
    QLineEdit* edtNomeAtiSec;
    QToolButton* spbtnPesqAtiSec;
    QToolButton* spbtnCriaAtiSec;
    QPushButton* btnAdicionaAtiSec;
    QPushButton* btnRemoveAtiSec;
    QTableView* dbgAtiSec;
    QLineEdit* edtNomeContato;
    QLineEdit* edtRGContato;
    QLineEdit* edtCPFContato;
    QLineEdit* edtFoneContato;
    QCheckBox* chkResponsavel;
    QPushButton* btnAdicionaContato;
    QPushButton* btnRemoveContato;
    QTableView* dbgContato;
    QLineEdit* dbedtCPFContatoGrid;
    QLineEdit* dbedtFoneContatoGrid;
    // Page "Visitas / Alvarás / Processos".
    QPushButton* btnIncluirVisita;
    QPushButton* btnEmitirAlvara;
    QPushButton* btnIncluirProcesso;
    QTableView* dbgAlvaras;
    QLineEdit* dbedtModelo;
    QTableView* dbgVisitas;
    QTableView* dbgProcessos;
    // Page "Horario de Funcionamento".
    QList<QLineEdit*> edtHorarios;
    // Page " Veículos ".
    QLineEdit* edtCodVeiculo;
    QLineEdit* edtDescrVeiculo;
    QLineEdit* edtPlacaVeiculo;
    QToolButton* spbtnPesqVeiculo;
    QToolButton* spbtnCriaVeiculo;
    QPushButton* btnAdicionaVeiculo;
    QPushButton* btnRemoveVeiculo;
    QPushButton* btnLicenca;
    QTableView* dbgVeiculo;
    QLineEdit* edtLicVeiculo;
    QLineEdit* edtLicPlaca;
    QToolButton* spbtnPesqLicVeiculo;
    QLineEdit* edtLicAno;
    QLineEdit* edtLicNumero;
    QLineEdit* edtLicEmissao;
    QLineEdit* edtLicValidade;
    QLineEdit* edtVeiculoAtual;
    QPushButton* btnAdicionaLicenca;
    QPushButton* btnRemoveLicenca;
    QPushButton* btnEmissLicenca;
    QMenu* popupLicenca;
    QTableView* dbgLicenca;
    // Page "Praga/Bombeiro".
    QLineEdit* edtCodFornec;
    QLineEdit* edtNomeFornec;
    QToolButton* spbtnPesqFornec;
    QToolButton* spbtnCriaFornec;
    QLineEdit* edtPragaEmissao;
    QLineEdit* edtPragaValidade;
    QPlainTextEdit* mmPraga;
    QPushButton* btnAdicionaPraga;
    QPushButton* btnRemovePraga;
    QTableView* dbgPraga;
    QPlainTextEdit* mmBombeiro;
    QLineEdit* edtBombEmissao;
    QLineEdit* edtBombValidade;
    QPushButton* btnAdicionaBombeiro;
    QPushButton* btnRemoveBombeiro;
    QTableView* dbgBombeiro;
    QPushButton* btnImportar;
    // The connection to the municipal tax system, shared with the import window.
    std::shared_ptr<TConexaoTributos> ConexaoTributos;

    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void IniciaRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void btnCancelarClick();
    // Shows the establishment's names and reloads its lists.
    void CarregaDetalhes();
    // The names of the neighbourhood, the street and the main activity.
    void CarregaNomes();
    // Shows the given establishment, as the visit window asks, on the contacts.
    void MostraEstabelecimento(int codigo);

    // Field checks on leaving.
    void dbedtCNPJExit();
    void dbedtCPFExit();
    void dbedtCPFResExit();
    void dbedtDtIniExit();
    void dbedtDtFimExit();
    void dbedtFantasiaEnter();
    void dbedtBairroExit();
    void dbedtLogradExit();
    void dbedtAtipExit();
    void dbedtInscrImobDblClick();
    void spbtnPesqBairroClick();
    void spbtnPesqLogradClick();
    void spbtnPesqAtipClick();
    void spbtnCriaAtividadeClick();
    // Secondary activities.
    void edtCodAtiSecExit();
    void spbtnPesqAtiSecClick();
    void btnAdicionaAtiSecClick();
    void btnRemoveAtiSecClick();
    // Contacts.
    void btnAdicionaContatoClick();
    void dbgContatoDblClick();
    void btnRemoveContatoClick();
    // Hand-overs.
    void btnIncluirVisitaClick();
    void btnEmitirAlvaraClick();
    void btnIncluirProcessoClick();
    // Vehicles and transport licences.
    void edtCodVeiculoExit();
    void spbtnPesqVeiculoClick();
    void spbtnCriaVeiculoClick();
    void btnAdicionaVeiculoClick();
    void btnRemoveVeiculoClick();
    void btnLicencaClick();
    void VeiculoAtualMudou();
    bool edtLicVeiculoExit();
    void spbtnPesqLicVeiculoClick();
    void edtLicAnoEnter();
    void edtLicEmissaoEnter();
    void edtLicNumeroEnter();
    void btnAdicionaLicencaClick();
    void btnRemoveLicencaClick();
    void btnEmissLicencaClick();
    // Pest-control and fire-brigade certificates.
    void edtCodFornecExit();
    void spbtnPesqFornecClick();
    void spbtnCriaFornecClick();
    void DataCertificadoEnter(QLineEdit* edit);
    void ValidadeCertificadoExit(QLineEdit* emissao, QLineEdit* validade);
    void btnAdicionaPragaClick();
    void btnRemovePragaClick();
    void dbgPragaClick();
    void btnAdicionaBombeiroClick();
    void btnRemoveBombeiroClick();

    // Step of the save that hands the establishment to the municipal tax
    // system (its rows there wait for this save); false stops the save.
    virtual bool IntegraTributos();
    // Cancels the pending edit and opens the import of the tax system's units.
    TfrmImportaEstabTributo* btnImportarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    // The lists are read again only when another establishment is shown:
    // a refused save keeps them as they are.
    void AposMover() override;
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    QList<TClientDataSet*> listasGravadas() const;
    bool desativado();
    int codigoEstab() const;
    void abreLista(TClientDataSet* ds, const QVariantList& params);
    int linhaAtual(QTableView* grade) const;
    bool trocaCodigo(const QVariant& anterior, const QVariant& novo);
    bool licencaRepetida();
    void abreJanela(const QString& nome, int codigo);

    QSortFilterProxyModel* m_filtroContato = nullptr;
    QVariant m_contatoEditado;   // code of the contact taken out for editing
    bool m_conflitoChave = false;
    bool m_erroGravacao = false;
    bool m_licencaRepetida = false;
    int m_veiculoAtual = -1;
    int m_codigoCarregado = -2;  // establishment whose lists are loaded     // row of the vehicle the licence box works on
private:
    QString m_codigoAoEntrar;   // the code box's text when it was entered
};
