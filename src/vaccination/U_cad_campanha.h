// "Campanha de Vacinação": the municipality's vaccination campaigns (a
// name, the vaccine, a quantity and a date) in VACINA_CAMP.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPushButton;

class Tfrm_cad_campanha : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_cad_campanha(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtVacina;
    // Not bound to the dataset: mostraVacina fills it, and empty means that the code names no
    // vaccine.
    QLineEdit* edt_vacina;
    QLineEdit* dbedtQuant;
    QLineEdit* dbedtData;
    QPushButton* spbtnPesqCod;
    QPushButton* spbtnPesqVacina;
    QPushButton* spbtnCriaVacina;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsCampanha;

    // Set by FormShow from the user's permission; while true, NovaCampanha and btnExcluirClick do
    // nothing.
    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovaCampanha();
    void FormShow(QObject* Sender) override;
    void dbedtVacinaExit();
    bool dbedtDataExit();
    void spbtnPesqCodClick();
    void spbtnPesqVacinaClick();
    void spbtnCriaVacinaClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraVacina();
    void localizaOuNova(const QString& codigo);
    // Raised by OnReconcileError on a taken key, for AplicaComChaveLivre to act on during a save.
    bool m_conflitoChave = false;
    // True while NovaCampanha moves the focus, so that the new record's empty date is not refused.
    bool m_semSaidaData = false;
};
