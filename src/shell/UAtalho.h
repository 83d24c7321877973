// Shortcuts of the main window's bar (ATALHO): each points at a main-menu
// item (by component name) or at a report-generator document.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmAtalho : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAtalho(QWidget* parent = nullptr);

    // Most shortcuts ATALHO may hold before a save is refused.
    static constexpr int LimiteAtalhos = 16;

    bool SomenteLeitura = false;

    // Components.
    QGroupBox* gbIcone;
    QLabel* imgIcone;
    QCheckBox* chkStretch;
    QPushButton* btnBrasaoInclui;
    QPushButton* btnBrasaoExclui;
    QLabel* lblAbrev;
    QLineEdit* dbedtAbrev;
    QLabel* lblDica;
    QLineEdit* dbedtDica;
    QLabel* lblPrinc;
    QComboBox* cboxPrinc;
    QLabel* lblSec;
    QComboBox* cboxSec;
    QLabel* lblTerc;
    QComboBox* cboxTerc;
    QLabel* lblQuart;
    QComboBox* cboxQuart;
    QGroupBox* rgNivel;
    QRadioButton* rbNivel[4];
    QButtonGroup* grpNivel;
    QCheckBox* dbchkAtivo;
    QLabel* lblGerador;
    QLineEdit* dbedtCodGerador;
    QToolButton* spbtnPesqGerador;
    QLineEdit* edtNomeGerador;
    QToolButton* btnFirst;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* BtnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsAtalho;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoAtalho();
    // The main menu the lists are filled from (the main window's, or a copy
    // of the same tree when there is no main window).
    QMenuBar* MenuPrincipal();

    // Handlers.
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void cboxPrincCloseUp();
    void cboxSecChange();
    void cboxSecCloseUp();
    void cboxTercCloseUp();
    void cboxQuartCloseUp();
    void cdsAtalhoAfterScroll();
    void chkStretchClick();
    void dbedtAbrevEnter();
    void btnBrasaoExcluiClick();
    void btnBrasaoIncluiClick();
    void btnFirstClick();
    void btnLastClick();
    void btnNextClick();
    void btnPriorClick();
    void BtnCancelarClick();
    void btnGravarClick();
    void btnExcluirClick();
    void dbedtCodGeradorExit();
    void dbedtCodGeradorKeyDown(int& Key);
    void spbtnPesqGeradorClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void preencheLista(QComboBox* lista, QList<QAction*>& itens, QAction* pai, int tracos);
    void esvazia(QComboBox* lista, QList<QAction*>& itens);
    void mostraNivel();
    void mostraIcone();
    void garanteEdicao();
    bool selecionaForm(const QString& form);
    void reconstroiBarra();
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);

    QList<QAction*> m_itens1, m_itens2, m_itens3, m_itens4;
    QPointer<QMenuBar> m_menuProprio;
    qint64 m_codigoAutomatico = -1;
    bool m_conflitoCodigo = false;
    QStringList m_atalhoNovo;   // the new shortcut as NovoAtalho started it
};
