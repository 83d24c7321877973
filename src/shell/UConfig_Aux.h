// Parameter window: the CONFIG_AUX rows of the groups of the main menu, in
// three pages by kind (flags, days and codes, texts), switched on and off,
// filtered, ordered and saved.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTabWidget;
class QTableView;
class QToolButton;
class TDataSetModel;
class TFiltroParametros;

class TfrmConfig_Aux : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConfig_Aux(QWidget* parent = nullptr);
    ~TfrmConfig_Aux() override;

    // Components.
    QLabel* lblGrupo;
    QComboBox* cbbGrupo;
    QLabel* lblFiltro;
    QLineEdit* edtFiltro;
    QCheckBox* chkInativas;
    QGroupBox* rgOrdem;
    QRadioButton* rbDataAlteracao;
    QRadioButton* rbGrupoDescricao;
    QLineEdit* edtQuantidade;
    QLabel* lblAlterado;
    QLineEdit* dbedtAlterado;
    QToolButton* btnPrimeiro;
    QToolButton* btnUltimo;
    QPushButton* btnGravar;
    QPushButton* btnFechar;
    QTabWidget* pgcParametros;
    QWidget* tsMarcadores;
    QWidget* tsDias;
    QWidget* tsLink;
    QTableView* grdFlag;
    QTableView* grdDias;
    QTableView* grdLink;
    QLabel* lblDias;
    QLineEdit* dbedtDias;
    QLabel* lblValor;
    QLineEdit* dbedtValor;
    QPushButton* btnAlterar;
    TClientDataSet* cdsFlag;
    TClientDataSet* cdsDias;
    TClientDataSet* cdsLink;

    // The user's menu item is read-only: the rows are shown, never changed.
    bool SomenteLeitura = false;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    // Asks "Deseja Salvar as alterações pendentes ?" when a page has
    // changes; true when the window may be left.
    bool SalvaPendencias(bool Pergunta) override;
    void cbbGrupoChange();
    void chkInativasClick();
    void rgOrdemClick();
    void edtFiltroChange();
    void edtFiltroKeyDown(int& Key);
    void edtFiltroExit(QWidget* proximo);
    void pgcParametrosChanging();
    void pgcParametrosChange();
    void grdFlagDblClick();
    void grdFlagKeyDown(int& Key);
    void grdDiasDblClick();
    void grdDiasKeyDown(int& Key);
    void grdLinkKeyDown(int& Key);
    void btnAlterarClick();
    void dbedtDiasEnter();
    void dbedtValorEnter();
    void dbedtDiasExit();
    void dbedtValorExit();
    void btnPrimeiroClick();
    void btnUltimoClick();
    void btnGravarClick();
    void btnFecharClick();

    // The page's dataset and grid, and the rows the grid shows.
    TClientDataSet* DataSetDaPagina() const;
    QTableView* GridDaPagina() const;
    int QuantidadeVisivel(TClientDataSet* ds) const;
    bool RegistroVisivel(TClientDataSet* ds) const;

private:
    struct Pagina {
        TClientDataSet* ds;
        QTableView* grid;
        TDataSetModel* modelo;
        TFiltroParametros* filtro;
    };
    void montaTela();
    void montaGrid(Pagina& p, const QStringList& campos, const QStringList& titulos);
    void conecta();
    void abreDataSets();
    void aplicaOrdem();
    void aplicaFiltro();
    void atualizaQuantidade();
    void mostraAlterado();
    void alterna(TClientDataSet* ds, const QString& campo);
    void alternaAtivo(TClientDataSet* ds);
    void ajustaRegistro(const Pagina& p);
    void sincronizaGrid(const Pagina& p);
    void moveVisivel(const Pagina& p, int passo);
    void liberaEdicao(QLineEdit* edit, bool liberada);
    bool aplicaTodos();
    const Pagina* paginaDe(const TClientDataSet* ds) const;
    const Pagina& paginaAtual() const;

    Pagina m_paginas[3];
    bool m_sincronizando = false;
};
