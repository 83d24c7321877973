// "Cadastro das Unidades Prestadoras de Serviço": the municipality's health
// units (UPS) and, on the page "Equipes", each unit's health teams (EQUIPE),
// whose changes wait in a cache and are saved with the unit.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QToolButton;
class TModeloEquipes;

class TfrmCadUPS : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCadUPS(QWidget* parent = nullptr);

    QTabWidget* pgcPrincipal;
    QWidget* tbsUPS;
    QWidget* tbsEquipes;

    // Unit.
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtCodCNES;
    QLineEdit* dbedtCodSIA;
    QLineEdit* dbedtRazao;
    QLineEdit* dbedtNFan;
    QLineEdit* dbedtSiglaNumSUS;
    QLineEdit* dbedtSigla;
    QLineEdit* dbedtCPFCNPJ;
    QLineEdit* dbedtTPU;
    QToolButton* spbtnPesqTPU;
    QToolButton* spbtnCriaTPU;
    QLineEdit* edtNomeTPU;
    QLineEdit* dbedtTPP;
    QToolButton* spbtnPesqTPP;
    QToolButton* spbtnCriaTPP;
    QLineEdit* edtNomeTPP;
    QLineEdit* dbedtHAtend;
    QToolButton* spbtnPesqHAtend;
    QLineEdit* edtNomeHAtend;
    QLineEdit* dbedtHIA;
    QLineEdit* dbedtHFA;
    QLineEdit* dbedtGeraUnidade;
    QLineEdit* dbedtAutorizacao;
    QLineEdit* dbedtFunc;
    QToolButton* spbtnPesqFunc;
    QToolButton* spbtnCriaFunc;
    QLineEdit* edtNomeFunc;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtFax;
    QLineEdit* dbedtBco;
    QLineEdit* dbedtAg;
    QLineEdit* dbedtCC;
    QLineEdit* dbedtLograd;
    QToolButton* spbtnPesqLograd;
    QToolButton* spbtnCriaLograd;
    QLineEdit* edtNomeLograd;
    QLineEdit* dbedtBairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* edtNomeBairro;
    QLineEdit* dbedtCEP;
    QLineEdit* dbedtNum;
    QLineEdit* dbedtCompl;
    QLineEdit* dbedtReferencia;
    QLineEdit* dbedtMunicipio;
    QLineEdit* dbedtLocal;
    QCheckBox* dbchkAtivo;
    QCheckBox* dbchkAtencaoBasica;
    QCheckBox* dbchkMedia;
    QCheckBox* dbchkAlta;

    // Team editor and grid.
    QComboBox* cbBucal;
    QCheckBox* chkAtivoEquipe;
    QLineEdit* edtINE;
    QLineEdit* edtCodArea;
    QToolButton* spbtnPesqArea;
    QToolButton* spbtnCriaArea;
    QLineEdit* edtNomeArea;
    QComboBox* cbTipoEquipe;
    QLineEdit* edtDescricao;
    QListWidget* cbPopulacao;   // the seven items of the assisted population, ticked
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgEquipes;

    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    TClientDataSet* cdsUPS;
    TClientDataSet* cdsEquipes;
    TClientDataSet* cdsTipoEquipe;

    bool SomenteLeitura = false;
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;
    QString CodEquipeEditor = QStringLiteral("0");   // team in the editor, "0" new or none

    bool SalvaPendencias(bool Pergunta) override;
    void NovaUnidade();
    void LimpaCamposEquipe();

    // Texts of the attendance shift codes; empty for any other code.
    static QString TextoTurno(const QString& codigo);
    // The assisted-population text of the seven flags, as the database gives it.
    static QString TextoPopulacao(const QStringList& flags);

    void FormShow(QObject* Sender) override;
    void cdsUPSAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtTPUExit();
    void dbedtTPPExit();
    void dbedtHAtendExit();
    void dbedtFuncExit();
    void dbedtLogradExit();
    void dbedtBairroExit();
    void dbedtCodSIAExit();
    bool dbedtGeraUnidadeExit();
    void dbedtNFanEnter();
    void MascaraCPFCNPJ(const QString& numero);
    void dbedtCPFCNPJEnter();
    void dbedtCPFCNPJExit();
    void ZeroEsquerdaExit(QLineEdit* edit, int digitos);
    void spbtnPesqTPUClick();
    void spbtnPesqTPPClick();
    void spbtnPesqHAtendClick();
    void spbtnPesqFuncClick();
    void PesquisaGeraUnidade();
    void spbtnPesqBairroClick();
    void spbtnPesqLogradClick();
    void edtCodAreaExit();
    void spbtnPesqAreaClick();
    void dbgEquipesDblClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts a code the edit shows into the record when they differ.
    void tomaDaEdicao(QLineEdit* edit, const QString& campo);
    void montaTela();
    void montaEquipes();
    void conecta();
    void localiza(const QString& codigo);
    void recarregaEquipes();
    void marcaUnidadeAlterada();
    void abreCadastro(const QString& nome);
    QString codigoUnidade() const;
    bool trocaUnidadeDasEquipes(const QVariant& anterior, const QVariant& nova);

    TModeloEquipes* m_modeloEquipes = nullptr;
    QSortFilterProxyModel* m_filtroEquipes = nullptr;
    bool m_conflitoChave = false;
    bool m_equipeEmUso = false;
    bool m_erroVinculo = false;
    bool m_gravando = false;   // a save is applying: reference errors get the save's own messages
    bool m_mudandoRegistro = false;
};
