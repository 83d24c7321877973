// "Cadastro de Visitas": the visits of the inspectors to the establishments,
// with the sanitary process a visit belongs to. A visit and everything
// hanging from it are written, and deleted, in one transaction.
#pragma once

#include "DataSet.h"
#include "URecebeEstabelecimento.h"
#include "fCustomBase.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

class TfrmVisita : public TfrmCustomBase, public IRecebeEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmVisita(QWidget* parent = nullptr);

    TClientDataSet* cdsVisita;
    TClientDataSet* cdsProcVisita;
    QLineEdit* edtCodigo;
    QToolButton* spbtnPesqVisita;
    QLineEdit* dbedtCodEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QLineEdit* edtNomeEstab;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QTabWidget* pgcVisita;
    QLineEdit* dbedtData;
    QLineEdit* dbedtHora;
    QLineEdit* dbedtDocto;
    QLineEdit* dbedtFiscal;
    QToolButton* spbtnPesqFiscal;
    QToolButton* spbtnCriaFiscal;
    QLineEdit* edtNomeFiscal;
    QComboBox* cbTipoVisita;
    QLineEdit* edtAnoProc;
    QLineEdit* edtNumProc;
    QToolButton* spbtnPesqProcesso;
    QToolButton* spbtnCriaProcesso;
    QPlainTextEdit* dbmmObsv;
    QLineEdit* dbedtTxMulta;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    bool SomenteLeitura = false;

    void NovoParaEstabelecimento(int codigoEstabelecimento) override;
    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    void CarregaVisita();
    void NovaVisita();
    void dbedtCodEstabExit();
    void edtCodigoExit();
    void dbedtFiscalExit();
    void spbtnPesqVisitaClick();
    void spbtnPesqEstabClick();
    void spbtnPesqFiscalClick();
    void spbtnPesqProcessoClick();
    void spbtnCriaProcessoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 codigoVisita() const;
    void localiza(qint64 codigo);
    void navega(const QString& letra);
    bool grava();
    void registraErro(qint64 codigo, const QString& mensagem);
    void preencheVisita(const QString& campo, const QVariant& valor);
    void abreFilhos(qint64 codigo);
};
