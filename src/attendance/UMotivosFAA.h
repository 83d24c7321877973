// "Motivos de Atendimento": the list of known reasons for an attendance
// (MOTIVOS) that the reception offers while the reason is typed.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QPushButton;
class QTableView;
class QWidget;
class TDataSetModel;

// Forward declarations are enough for the Qt widgets and the table model because this header holds
// only pointers to them.
class TfrmMotivosFAA : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmMotivosFAA(QWidget* parent = nullptr);

    // Values run from 0 (nbFirst) to 3 (nbLast), in the same order as the four navigation buttons
    // declared below.
    enum TBotaoNavegacao { nbFirst, nbPrior, nbNext, nbLast };

    QTableView* dbgrdMotivo;
    QWidget* DBNavMotivo;
    QPushButton* nbFirstButton;
    QPushButton* nbPriorButton;
    QPushButton* nbNextButton;
    QPushButton* nbLastButton;
    QPushButton* btnGravar;
    QPushButton* BtnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsMotivo;

    bool SalvaPendencias(bool Pergunta) override;

    void FormShow(QObject* Sender) override;
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();
    void DBNavMotivoClick(TBotaoNavegacao Button);

protected:
    // Sees events of watched objects before they do; returning true stops the event there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    bool editando() const;
    // Null until a model is assigned.
    TDataSetModel* m_modelo = nullptr;
};
