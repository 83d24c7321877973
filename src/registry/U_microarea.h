// "Cadastro de Microárea": the micro-areas with the community health agent
// who looks after each (MICROAREA).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// Forward declarations are enough because the form holds only pointers to these widgets; code that
// calls their methods must include the Qt headers itself.
class QLineEdit;
class QPushButton;

class Tfrm_microarea : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_microarea(QWidget* parent = nullptr);

    // The pointers from here to cdsMicroArea have no default value and stay indeterminate until
    // assigned, unlike the three flags, which start false.
    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtCodAgente;
    QLineEdit* edtNomeAgente;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsMicroArea;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();
    void VerificaAgente();

    void FormShow(QObject* Sender) override;
    void PesquisaMicroarea();
    void dbedtCodAgenteExit();
    void PesquisaAgente();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();

protected:
    // Qt calls this only for objects that have the form installed as their event filter; returning
    // true stops the event there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_aberta = false;
    bool m_conflitoChave = false;
};
