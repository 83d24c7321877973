// "Cadastro de Equipe": a health team with its area, unit, assisted
// population, oral-health modality and professionals (EQUIPE, EQUIPE2).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class Tfrm_equipe : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_equipe(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtDescricao;
    QLineEdit* dbedtCodArea;
    QLineEdit* edtNomeArea;
    QComboBox* cbPopulacao;
    QComboBox* cbBucal;
    QLineEdit* dbedtCodUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* edtCodServ;
    QLineEdit* edtNomeServ;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdMembros;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsEquipe;
    TClientDataSet* cdsMembros;
    TDataSetModel* dsMembros;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovaEquipe();
    void MostraEquipe();

    void FormShow(QObject* Sender) override;
    void PesquisaEquipe();
    void dbedtCodAreaExit();
    void PesquisaArea();
    void dbedtCodUnidExit();
    void PesquisaUnidade();
    void edtCodServExit();
    void PesquisaServidor();
    void ComboExit(QComboBox* combo);
    void btnMaisClick();
    void btnMenosClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_indiceEntrada = -1;     // choice of a combo when it was entered
    bool m_conflitoChave = false;
    bool m_gravando = false;      // the members are not reloaded while the team is written
};
