// "Profissional de Fora do Município ": prescribers who do not work for the
// municipality (PROFISSIONAL_FORA_MUNICIPIO), chosen by the dispensing.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Every control and the dataset are plain public pointers with no default value, so the
// constructor has to set each one before a handler or an outside caller reads it. Only the two
// flags below are private.
class TfrmProfissionalForaMunicipio : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmProfissionalForaMunicipio(QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtCPF;
    QGroupBox* gbCRM;
    QLineEdit* dbedtCRM;
    QComboBox* cbUF;
    QLineEdit* dbedtEspecialidade;
    QLineEdit* edtNomeEspecialidade;
    QLineEdit* dbedtCBO;
    QLineEdit* edtNomeCBO;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    TClientDataSet* cdsProfissional;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoProfissionalFora();
    // Static, so it sees no window and no record on screen; the ID can be asked for before any
    // form exists. A qint64 leaves room for IDs beyond 32 bits.
    static qint64 ProximoIdLivre();
    void MostraProfissional();
    void FormShow(QObject* Sender) override;
    void edtCodigoExit();
    void dbedtEspecialidadeExit();
    void dbedtCBOExit();
    void PesquisaProfissional();
    void PesquisaEspecialidade();
    void PesquisaCBO();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A member keeps its value from one save to the next, so code that reads it must know it was
    // cleared first.
    bool m_erroApply = false;
    bool m_conflitoChave = false;   // the insert's ID was already in the table
};
