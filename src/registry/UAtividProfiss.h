// "Atividades Profissionais": the activities and specialities (ATIVIDADESP)
// under which professionals are linked to units and schedules are kept.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

// Declares the window whose single dataset, cdsAtividade, feeds the bound edits and whose moves
// between rows pass through SalvaPendencias.
class QLineEdit;
class QPushButton;

class TfrmAtividProfiss : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAtividProfiss(QWidget* parent = nullptr);

    QLineEdit* dbedtCod;
    QLineEdit* dbedtNome;
    QPushButton* spbtnPesquisa;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsAtividade;

    // Set once in FormShow from the user's permission; the methods that insert or delete test it
    // first.
    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovaAtividade();
    void FormShow(QObject* Sender) override;
    void dbedtCodExit();
    void spbtnPesquisaClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void localizaOuNova(const QString& codigo);
    // Raised by the reconcile handler when a code is occupied and read by the save, which then
    // tries another.
    bool m_conflitoChave = false;
};
