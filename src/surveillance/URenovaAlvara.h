// "Renovação de Alvará": the renewals of issued licences, each with its new
// validity (the typed date plus one year). A cancelled licence is not renewed.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmRenovaAlvara : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRenovaAlvara(QWidget* parent = nullptr);

    TClientDataSet* cdsRenova;
    QLineEdit* dbedtAno;
    QLineEdit* dbedtNumero;
    QToolButton* spbtnPesqAlvara;
    QLineEdit* dbedtEstab;
    QLineEdit* edtNomeEstab;
    QLineEdit* edtDtRenovacao;
    QLineEdit* edtDtValidade;
    QLineEdit* dbedtRetirador;
    QLineEdit* dbedtValor;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnNovo;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void btnNovoClick();
    void btnGravarClick();
    void btnExcluirClick();
    void dbedtNumeroExit();
    void dbedtEstabExit();
    void spbtnPesqAlvaraClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void navega(const QString& letra);
    void habilita(bool novo);
};
