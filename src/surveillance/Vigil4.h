// "Cadastro de Estabelecimentos" of the earlier surveillance windows: the
// same establishments as the current register, with their secondary
// activities, and the earlier visits, licences and evolution entries.
#pragma once

#include "UCadEndereco.h"

#include <memory>

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class TConexaoTributos;
class TDataSetModel;
class TfrmImportaEstabTributo;

class TfrmEstabel2 : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmEstabel2(QWidget* parent = nullptr);

    TClientDataSet* cdsEstab;
    TClientDataSet* cdsAtiSec;
    TClientDataSet* cdsVisitas;
    TClientDataSet* cdsAlvaras;
    TClientDataSet* cdsEvolucao;
    QTabWidget* pgcPrincipal;
    QLineEdit* dbedtRazao;
    QLineEdit* dbedtNCad;
    QLineEdit* dbedtCNPJ;
    QLineEdit* dbedtCPF;
    QLineEdit* dbedtRG;
    QLineEdit* dbedtIE;
    QLineEdit* dbedtNFantasia;
    QLineEdit* dbedtCEP;
    QLineEdit* dbedtUF;
    QLineEdit* dbedtDtSol;
    QLineEdit* dbedtDtVal;
    QLineEdit* dbedtDtEm;
    QLineEdit* dbedtDtUR;
    QLineEdit* dbedtEconomico;
    QLineEdit* dbedtBairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* edtNomeBairro;
    QLineEdit* dbedtLograd;
    QToolButton* spbtnPesqLograd;
    QToolButton* spbtnCriaLograd;
    QLineEdit* edtNomeLograd;
    QLineEdit* dbedtNum;
    QLineEdit* dbedtDtSusp;
    QLineEdit* dbedtIM;
    QLineEdit* dbedtNrAlvara;
    QLineEdit* dbedtSala;
    QCheckBox* dbchkAtivo;
    QLineEdit* dbedtRTec;
    QLineEdit* dbedtReg;
    QLineEdit* dbedtOExp;
    QLineEdit* dbedtCPFRes;
    QLineEdit* dbedtEscr;
    QLineEdit* dbedtEndere;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtResp;
    QPlainTextEdit* dbmemObs;
    QLineEdit* dbedtAtip;
    QToolButton* spbtnPesqAtip;
    QToolButton* spbtnCriaAtip;
    QLineEdit* edtNomeAtip;
    QLineEdit* dbedtDtIni;
    QLineEdit* dbedtDtFim;
    QLineEdit* dbedtHorario;
    QLineEdit* edtCodAtiSec;
    QLineEdit* edtNomeAtiSec;
    QPushButton* btnMaisAtiv;
    QPushButton* btnMenosAtiv;
    QTableView* dbgrdAtiSec;
    QTableView* dbgrdVisitas;
    QTableView* dbgrdAlvaras;
    QTableView* dbgrdEvolucao;
    QPushButton* btnIncluirVisita;
    QPushButton* btnEmitirAlvara;
    QPushButton* btnIncluirProcesso;
    QPushButton* btnImportar;
    // The connection to the municipal tax system, shared with the import window.
    std::shared_ptr<TConexaoTributos> ConexaoTributos;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;
    void CarregaDetalhes();
    void btnMaisAtivClick();
    void btnMenosAtivClick();
    void edtCodAtiSecExit();
    void dbedtAtipExit();
    void dbedtDtIniExit();
    void dbedtNFantasiaEnter();
    // The three actions on the establishment; each returns the window it opened (null when refused).
    QWidget* btnIncluirVisitaClick();
    QWidget* btnEmitirAlvaraClick();
    QWidget* btnIncluirProcessoClick();
    // Cancels the pending edit and opens the import of the tax system's units.
    TfrmImportaEstabTributo* btnImportarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    void AposMover() override;

private:
    bool desativado();
    QString pesquisaAtividade();
    void mostraImportado(qint64 codigo);
    bool m_conflitoChave = false;
    bool m_excluindo = false;
    qint64 m_codigoExcluir = -1;
    qint64 m_codigoLista = -2;
};
