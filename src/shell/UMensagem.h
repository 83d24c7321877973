// Notices to the users (MENSAGEM): the main window shows the current ones
// to every user at login.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;

class TfrmMensagem : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmMensagem(QWidget* parent = nullptr);

    bool SomenteLeitura = false;

    // Components.
    QLabel* lblAssunto;
    QLineEdit* dbedtAssunto;
    QLabel* lblData;
    TDBDateEdit* dbedtData;
    QLabel* lblMostrar;
    QLineEdit* dbedtDias;
    QLabel* lblDias;
    QLabel* lblTexto;
    QPlainTextEdit* dbmTexto;
    QToolButton* btnFirst;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsMensagem;

    bool SalvaPendencias(bool Pergunta) override;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void btnGravarClick();
    void btnFirstClick();
    void btnLastClick();
    void btnNextClick();
    void btnPriorClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();

private:
    void montaTela();
    void conecta();
    void novaMensagem();
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);

    qint64 m_codigoAutomatico = -1;   // code given to the notice being inserted
    bool m_conflitoCodigo = false;    // that code was taken by another workstation meanwhile
    QStringList m_mensagemNova;       // the new notice as novaMensagem started it
};
