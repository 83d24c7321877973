// "Atendimento Domiciliar": one home-care attendance with its conditions,
// its procedures of the home-care list and up to four others.
#pragma once

#include "UFichaEsus.h"

class QCheckBox;
class QVBoxLayout;
class TDBCheckEsus;
class TDBGrupoOpcoes;

// The QStringList, int and pointer members are public, so other code can reach the controls and
// datasets directly; renaming or retyping one touches more than this class.
class TfrmAtendimentoDomiciliar : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmAtendimentoDomiciliar(QWidget* parent = nullptr);

    // The procedure codes of the home-care list (the last one only without
    // the 2.1 rules).
    static QStringList ProcedimentosFixos(bool regras21);
    // Upper bound for the rows of the other procedures, which are kept apart from those of the
    // fixed list.
    static constexpr int kMaxOutros = 4;

    TClientDataSet* cdsCondicoes;
    TClientDataSet* cdsProcedimentos;
    TClientDataSet* cdsOutrosProced;
    QLineEdit* dbedtCodPaciente;
    QPushButton* btnVincularPaciente;
    QLineEdit* dbedtCnsCidadao;
    TDBDateEdit* dbedtDataNascimento;
    TDBGrupoOpcoes* dbrgTurno;
    TDBGrupoOpcoes* dbrgSexo;
    QComboBox* dblkcbbLocalAtendimento;
    QTabWidget* pgcAtendimento;
    QWidget* tsCondicoes;
    QWidget* tsInfoAtendimento;
    QWidget* tsProcedimentos;
    QLineEdit* dbedtCid;
    QToolButton* sbtnPesqCid;
    QLineEdit* dbedtCiap;
    QToolButton* sbtnPesqCiap;
    QTableView* grdCondicoes;
    QPushButton* btnAddCondicaoAvaliada;
    QPushButton* btnDelCondicaoAvaliada;
    TDBGrupoOpcoes* dbrgModalidade;
    // These two groups start as null, unlike their neighbours, so code can tell whether they have
    // been created before using them.
    TDBGrupoOpcoes* dbrgTipoAtend = nullptr;
    TDBGrupoOpcoes* dbrgMotivoSaida = nullptr;
    TDBCheckEsus* dbchkPosObito;
    QTableView* grdProcedimentos;
    QPushButton* btnAddProcedimentos;
    QPushButton* btnDelProcedimentos;
    QTableView* grdOutrosProced;
    QPushButton* btnAddOutrosProced;
    QPushButton* btnDelOutrosProced;

    void FormShow(QObject* Sender) override;
    void NovaFicha() override;
    void VinculaPaciente();
    void TomaPaciente(qint64 codigo);
    void AjustaEdicao();
    void AdicionaCondicoes();
    void AdicionaProcedimentos(bool principal);
    void PesquisaCID();
    void PesquisaCIAP();
    void dbrgTipoAtendChange();
    void dbchkPosObitoClick();
    // Hands back text rather than a bool, so the caller gets something to show or test, and being
    // const it leaves the form as it is.
    QString ProcedimentoNaoPermitido() const;

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void Aplica() override;
    // Pairs each child dataset with a text for the base form; the eligibility form gives there the
    // column that points to its main record.
    QList<QPair<TClientDataSet*, QString>> ListasFilhas() const override;
    void AoMover() override;
    void MostraPrimeiraAba() override;
    QString ExecutaPesquisaFichas() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void montaOpcoes(bool regras21);
    QString textoTipo() const;
    // Null until a layout is assigned to it, so it must be set before anything is added through
    // it.
    QVBoxLayout* m_opcoes = nullptr;
};
