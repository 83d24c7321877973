// "Atividade Coletiva": meetings and group activities of the health teams,
// one sheet an activity with its place, type, the ticks of its four lists,
// its professionals (one responsible) and its participants.
#pragma once

#include "UFichaEsus.h"

class QCheckBox;
class QRadioButton;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class TDataSetModel;
class TDBGrupoOpcoes;

class TfrmFichaAtivColetiva : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmFichaAtivColetiva(QWidget* parent = nullptr);

    // The four lists, in this order.
    enum TLista { ltTemasReuniao, ltPublicoAlvo, ltTemasSaude, ltPraticas };

    TClientDataSet* cdsProfissionais;
    TClientDataSet* cdsParticipantes;
    TDBGrupoOpcoes* dbrgTurno;
    TDBGrupoOpcoes* dbrgTipoLocal;
    TDBGrupoOpcoes* dbrgAtividade;
    QComboBox* dblkcbbLocalUnidade;
    QLineEdit* dbedtInep;
    QLineEdit* dbedtOutraLocalidade;
    QLineEdit* dbedtTemaOutros;
    QLineEdit* dbedtOutroProced;
    QToolButton* btnPesqProced;
    QCheckBox* dbchkSaude;
    QCheckBox* dbchkEducacao;
    QTableWidget* grdListas[4];
    QTabWidget* pgcFicha;
    QWidget* tabIdentificacao;
    QWidget* tabParticipantes;
    QTableView* grdProfissionais;
    QPushButton* btnAdicionaProfissional;
    QPushButton* btnExcluiProfissional;
    QTableView* grdParticipantes;
    QLineEdit* edtCodPaciente;
    QToolButton* spbtnPaciente;
    QLineEdit* edtNomePaciente;
    QLineEdit* edtPeso;
    QLineEdit* edtAltura;
    QCheckBox* chkAvaliacaoAlterada;
    QCheckBox* chkCessouFumar;
    QCheckBox* chkAbandonouGrupo;
    QPushButton* btnAdicionaParticipante;
    QPushButton* btnExcluiParticipante;
    QRadioButton* rbGrupo;
    QRadioButton* rbPaciente;
    QLineEdit* edtCodGrupo;
    QToolButton* spbtnGrupo;
    QLineEdit* edtNomeGrupo;
    // The members panel of a group import, with its editor over the weight
    // and height cells.
    QWidget* pnlMembros;
    TClientDataSet* cdsMembros;
    QCheckBox* chkMarcaTodos;
    QTableView* grdMembros;
    QLineEdit* edtCelula;
    QPushButton* btnOkMembros;
    QPushButton* btnCancelaMembros;

    void FormShow(QObject* Sender) override;
    void NovaFicha() override;
    // The mark of a list's row; Marca ticks or unticks it as a click does.
    bool Marcado(TLista lista, qint64 codigo) const;
    void Marca(TLista lista, qint64 codigo, bool marcado);
    void AdicionaProfissional();
    // The professional chosen in the search, with his activity's CBO.
    void IncluiProfissional(qint64 codigo, const QString& cbo);
    void ExcluiProfissional();
    // Makes the professional row the only responsible one.
    void MarcaResponsavel(int linha);
    void PesquisaPaciente(qint64 codigo);
    void AdicionaParticipante();
    void ExcluiParticipante();
    // The participant rules: "" when the patient may be added.
    QString ValidaParticipante(qint64 codigo, double peso, double altura) const;
    void AjustaModoParticipante();
    void PesquisaGrupo(qint64 codigo);
    // The members grid's marks (tick, assessment and smoking columns).
    void AlternaMembro(int linha, int coluna);
    // The cell editor over the weight (6) or height (7) of a member. An
    // editor open over another cell is left first.
    void EditaCelula(int linha, int coluna);
    // Leaves the cell editor, however it is left (Tab, Enter, an arrow, a
    // click elsewhere, Ok): a value in range (or none) is stored, another is
    // refused with its message and the row goes back. False when refused.
    bool SaiCelula();
    void ConfirmaMembros();
    void FechaMembros();
    bool Tabagismo() const;
    static QString SqlPesquisa();
    void btnPesqProcedClick();
    // The collective procedures the search of practice 30 offers.
    static QStringList ProcedimentosColetivos(int versaoIntegracao);

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void AntesDePostar(bool novo) override;
    void GravaAuditoria(bool novo) override;
    void Aplica() override;
    QList<QPair<TClientDataSet*, QString>> ListasFilhas() const override;
    void AoMover() override;
    void MostraPrimeiraAba() override;
    bool ProfissionalNoCabecalho() const override { return false; }
    QString ExecutaPesquisaFichas() override;
    void MostraErros(const TListaErrosFicha& erros) override;

private:
    void montaTela();
    void abreListas();
    void abreDetalhes(qint64 codigo);
    void marcaCatalogos();
    void aplicaTipo();
    void aplicaMarcas();
    void habilitaTabagismo();
    void limpaParticipante();
    void incluiParticipante(qint64 codigo, const QString& avaliacao, const QVariant& peso, const QVariant& altura,
                            const QString& cessou, const QString& abandonou);
    void atualizaResponsavel();
    void itemAlterado(int lista, QTableWidgetItem* item);
    void aplicaTipoLocal();
    bool eventFilter(QObject* watched, QEvent* event) override;
    TDataSetModel* m_modeloProf = nullptr;
    TDataSetModel* m_modeloPart = nullptr;
    TDataSetModel* m_modeloMembros = nullptr;
    int m_colunaCelula = -1;
    int m_linhaCelula = -1;
    qint64 m_detalhesDe = -2;
    bool m_ajustando = false;
};
