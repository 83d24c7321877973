// "Cancelamento de Alvará Sanitário": a licence with a cancellation row is
// cancelled; an establishment has at most one cancellation.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

class TfrmCancelamentoAlvara : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCancelamentoAlvara(QWidget* parent = nullptr);

    TClientDataSet* cdsCancela;
    QLineEdit* edtCodigo;
    QToolButton* spbtnPesqCancela;
    QLineEdit* dbedtData;
    QLineEdit* edtAno;
    QLineEdit* edtNumero;
    QLineEdit* edtEstab;
    QLineEdit* edtNomeEstab;
    QToolButton* spbtnPesqAlvara;
    QToolButton* spbtnCriaAlvara;
    QCheckBox* chkImprimir;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;
    QMenu* popupGerador;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void NovoCancelamento();
    // Shows the licence of that code as the one to cancel.
    void EscolheAlvara(qint64 codigo);
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void popupGeradorPopup();
    void spbtnPesqAlvaraClick();
    void spbtnPesqCancelaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void navega(const QString& letra);
    void mostraAlvara();

    qint64 m_alvara = 0;   // the chosen licence
    bool m_pula = false;   // the next save is skipped (navigation, closing)
};
