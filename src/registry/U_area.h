// "Cadastro de Área": the health areas with their segment and their list of
// micro-areas (AREA, AREA2).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class Tfrm_area : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_area(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtSegmento;
    QLineEdit* edtNomeSegmento;
    QLineEdit* edt_cod_micro;
    QLineEdit* edt_nome_micro;
    QPushButton* bt_adicionar;
    QPushButton* bt_remover;
    QTableView* grdMicro;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    // Holds the whole area table, so moving between areas needs no new query.
    TClientDataSet* cdsArea;
    // Holds the rows of the current area only and is reopened by CarregaMicroareas.
    TClientDataSet* cdsMicro;
    TDataSetModel* dsMicro;

    // Set in FormShow from the user's permission; until then the window counts as writable.
    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();
    void CarregaMicroareas();

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void PesquisaArea();
    void dbedtSegmentoExit();
    void PesquisaSegmento();
    void edt_cod_microExit();
    void PesquisaMicroarea();
    void bt_adicionarClick();
    void bt_removerClick();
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
    // State and code of cdsArea when the code field received focus, used when it is left.
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;
    // Raised by cdsArea's reconcile handler when the code is taken, and passed to
    // AplicaComChaveLivre, which tries another code.
    bool m_conflitoChave = false;
    bool m_gravando = false;   // the list is not reloaded while the area is written
};
