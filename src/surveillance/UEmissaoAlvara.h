// "Emissão Alvarás": the sanitary licences of the establishments, numbered
// per year, with the establishment's stamp of its latest licence and the
// licence fee booked as a surveillance revenue, all in one transaction.
#pragma once

#include "DataSet.h"
#include "ReportPreview.h"
#include "URecebeEstabelecimento.h"
#include "fCustomBase.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

class TfrmEmissaoAlvara : public TfrmCustomBase, public IRecebeEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmEmissaoAlvara(QWidget* parent = nullptr);

    TClientDataSet* cdsAlvara;
    QLineEdit* dbedtEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QLineEdit* edtNomeEstab;
    QLineEdit* edtDtEmissao;
    QLineEdit* dbedtRetirador;
    QLineEdit* edtDtValidade;
    QLineEdit* dbedtProcesso;       // free text (earlier generation)
    QLineEdit* edtProcAno;
    QLineEdit* edtProcNumero;
    QToolButton* spbtnPesqProcesso;
    QLineEdit* dbedtAno;
    QLineEdit* dbedtNumero;
    QToolButton* spbtnPesqAlvara;
    QLineEdit* dbedtEspecif;
    QLineEdit* edtStatus;
    QLineEdit* dbedtFiscal;
    QToolButton* spbtnPesqFiscal;
    QToolButton* spbtnCriaFiscal;
    QLineEdit* edtNomeFiscal;
    QLineEdit* dbedtRestricao;
    QLineEdit* dbedtValor;
    QLineEdit* edtDtVenc;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnImprimir;
    QPushButton* btnExcluir;
    QPushButton* btnBoleto;
    QPushButton* btnFechar;
    QMenu* popupGerador;

    bool SomenteLeitura = false;
    bool NovoAlvaraPendente = true;   // the next "Gravar" starts a new licence
    bool ProcessoVinculado = true;    // the process is chosen from the process register

    void NovoParaEstabelecimento(int codigoEstabelecimento) override;
    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void NovoAlvara();
    void btnGravarClick();
    void btnImprimirClick();
    void btnExcluirClick();
    void btnBoletoClick();
    void popupGeradorPopup();
    void dbedtEstabExit();
    void dbedtFiscalExit();
    void edtDtValidadeEnter();
    void edtDtValidadeExit();
    void dbedtEspecifEnter();
    void spbtnPesqEstabClick();
    void spbtnPesqFiscalClick();
    void spbtnPesqProcessoClick();
    void spbtnPesqAlvaraClick();
    void AposMover();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool grava();
    void navega(const QString& letra);
    void emEdicao();
    bool numeroPeloEstabelecimento() const;
    int anoSessao() const;
    qint64 codigoAlvara() const;

    int m_estabEntregue = 0;
    // The licence on screen is the one "Gravar (F4)" just stored: the next
    // establishment typed or chosen starts a new licence instead of editing it.
    bool m_recemGravado = false;
    void NovoAlvaraDigitado();
    void preencheValidade();
    QDate m_fimAtividades;   // DTFIM of the establishment shown
};

// The municipal revenue collection document (DARM) of a licence's fee, on a
// 210 x 153 mm page.
class TVigilRP19a {
public:
    // valor: the value as typed; processo: the process text of the licence.
    TVigilRP19a(const QString& valor, const QString& processo) : m_valor(valor), m_processo(processo) {}
    TReportDocumentPtr Monta(qint64 codigoAlvara) const;
    void ImprimeDARM(qint64 codigoAlvara, QWidget* parent = nullptr) const;

private:
    QString m_valor, m_processo;
};
