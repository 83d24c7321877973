// "Tipos de Receita Médica": the kinds of prescription a dispensing is made
// under (TPRECMEDICA). A dispensing keeps the type's NOME.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFieldDataLink;

// The window's state is the dataset plus a few flags; methods named after a button or edit run
// from the signals and events that conecta wires up.
class TfrmTpRecMedica : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmTpRecMedica(QWidget* parent = nullptr);

    QLabel* lblCodigo;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLabel* lblNome;
    QLineEdit* dbedtNome;
    QGroupBox* rgOrdem;
    // Its button ids are the values stored in ORDEM; those of grpModelo are the values of MODELO.
    QButtonGroup* grpOrdem;
    QCheckBox* dbchkReceita;
    QGroupBox* rgModelo;
    QButtonGroup* grpModelo;
    QCheckBox* dbchkControleEspecial;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsTpRecMedica;

    // Set in FormShow from the user's permission; until then it is false.
    bool SomenteLeitura = false;

    // False means the pending record was neither saved nor dropped, so the caller must not leave
    // it.
    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void mostraGrupos();
    // The Gravar action as the code exit and "&Cancelar" run it: save, then a new row.
    void gravaENovo();
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);

    TFieldDataLink* m_linkOrdem = nullptr;
    TFieldDataLink* m_linkModelo = nullptr;
    // State and code on entering the code edit, kept for its exit.
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
    // Raised by erroGravacao when the code is already taken, and read by the save in progress.
    bool m_conflitoChave = false;
};
