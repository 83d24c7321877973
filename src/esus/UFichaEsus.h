// Shared frame of the primary-care collection sheets. Every sheet window
// derives from TfrmFichaEsus: the header block (code, unit, professional,
// CBO, health team, date), the 2.1 rules switch, the listed errors, the date
// and name rules, the provisional and definitive code, UUID_FICHA, the save,
// navigation, search, cancel and delete, and for the registration sheets the
// update sheet and its lock. A sheet gives its own fields, check, texts and
// follow-up through the virtual members.
#pragma once

#include "DataSet.h"
#include "ListaChaves.h"
#include "fCustomBase.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

class DbTransaction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TDBDateEdit;

// A save refused inside its transaction by a rule that the check had passed
// (another workstation got there first): shown as the check's list.
class EFichaRecusada : public std::runtime_error {
public:
    explicit EFichaRecusada(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), Mensagem(mensagem) {}
    QString Mensagem;
};

// The errors a sheet check lists, each with the field and tab that get the
// focus (the first one's, when no control is active).
class TListaErrosFicha {
public:
    void Adiciona(const QString& mensagem, QWidget* campo = nullptr, QWidget* aba = nullptr);
    // Replaces the whole list by one message.
    void Substitui(const QString& mensagem, QWidget* campo = nullptr, QWidget* aba = nullptr);
    bool Vazia() const { return m_mensagens.isEmpty(); }
    QStringList Mensagens() const { return m_mensagens; }
    // " - " + first, then a line break and " - " + each further one.
    QString Texto() const;
    QWidget* PrimeiroCampo() const;
    QWidget* PrimeiraAba() const;

private:
    QStringList m_mensagens;
    QList<QPair<QWidget*, QWidget*>> m_campos;
};

// The rules every sheet applies the same way.
namespace RegrasFichaEsus {
// The 2.1 rules switch: CONFIG integracao_esus_versao_api "2.1" or a later
// version ("2.2", "3.0", "3.2").
bool Regras21(const QString& versaoApi);
bool Regras21();
// A person's name that the national model refuses (tested on its
// Windows-1252 bytes, so that "À-ú" is C0 to FA).
bool NomeFormatoInvalido(const QString& nome);
// The sheet's first line and the four explanatory lines.
QString MensagemNomeInvalido(const QString& primeiraLinha);
// The same list whose last line names "JR." and "S." in quotes (the
// food-markers, home-care and Zika sheets).
QString MensagemNomeFormatoInvalido(const QString& primeiraLinha);
// Whole years from birth to the date: days / 365.25, truncated.
int IdadeAnos(const QDate& nascimento, const QDate& data);
// The earliest birth date a sheet of that date accepts (129 calendar years).
QDate LimiteNascimento(const QDate& dataFicha);
// "Lcto_Retroat_FchEsus": days a sheet's date may lie back.
int DiasRetroativos();

// The texts of the sheet-date rule; the "before" ones are prefix + days +
// suffix, the saved sheet's followed by "( <insertion date> )".
struct TTextosData {
    QString vazia;
    QString posterior;
    QString anteriorNovaInicio, anteriorNovaFim;
    QString anteriorSalvaInicio, anteriorSalvaFim;
};
// Race of the patient register as the sheets code it (3 and 4 swap); null
// for any other value.
QVariant RacaDoPaciente(const QString& raca);
// The date rule's message ("" when the date passes). insercao: the sheet's
// SYS_DTT_INS (invalid for a sheet never saved); agora: the server's moment.
QString ErroDataFicha(const QDate& data, const QDateTime& insercao, const QDateTime& agora, int dias,
                      const TTextosData& textos);
} // namespace RegrasFichaEsus

// The box text of a sheet save the database refused (see UFichaEsus.cpp).
QString TextoErroGravacao(const QString& mensagem, const std::exception& erro, const QString& objeto);

class TfrmFichaEsus : public TfrmCustomBase {
    Q_OBJECT
public:
    // The names of a sheet table's header columns.
    struct TCampos {
        QString codigo = QStringLiteral("COD");
        QString unidade = QStringLiteral("COD_UNIDADE");
        QString profissional = QStringLiteral("COD_PROFISSIONAL");
        QString cbo = QStringLiteral("COD_CBO");
        QString equipe = QStringLiteral("COD_EQUIPE");
        QString data = QStringLiteral("DATA_FICHA");
        QString uuid = QStringLiteral("UUID_FICHA");   // "" when the sheet writes none
        QString origem;                                 // registration sheets: the sheet updated
        QString atualizacao;                            // registration sheets: "S"/"N" update flag
    };
    // The sheet's own texts of the shared operations.
    struct TTextos {
        QString codigoGerado;      // + code + "."
        QString erroGravar;        // + two line breaks + the error
        QString naoLocalizado;     // caption: the window's
        QString exclusaoEmEdicao;
        QString confirmaExclusao;
        QString atualizacaoEmEdicao;
        QString nomePesquisa;      // noun of the search dialog
    };

    TfrmFichaEsus(QWidget* parent, const QString& tabela, const QString& fichaEsus, const TCampos& campos);

    // --- components
    TClientDataSet* cdsFicha;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesquisa;
    QComboBox* dblkcbbUnidade;
    QComboBox* dblkcbbProfissional;
    QToolButton* spbtnPesqProfissional = nullptr;   // sheets with the professional search
    QLineEdit* dbedtCBO;
    QComboBox* dblkcbbEquipe;
    TDBDateEdit* dbedtDataFicha;
    QLabel* lblAtualizacao;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnAtualizar;   // registration sheets only (else null)
    QPushButton* btnFechar;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;

    // --- the shared operations
    bool SalvaPendencias(bool Pergunta) override;
    virtual void NovaFicha();
    void PesquisaFicha(const QString& codigo);   // empty: the search dialog
    void CancelaEdicao(bool NovaEmBranco);
    void ExcluiFicha();
    void GeraAtualizacao();
    void BloqueiaFichaAtualizada();

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    bool Regras21() const { return m_regras21; }
    bool Bloqueada() const { return m_bloqueada; }
    QString Tabela() const { return m_tabela; }
    QString FichaEsus() const { return m_fichaEsus; }
    bool EmEdicao() const;
    qint64 CodigoProvisorio() const { return m_provisorio; }
    // A blank sheet as it was started, nothing typed in it nor in its lists.
    bool FichaIntocada() const;
    // The codes of the list when it is read by key (else null).
    const TListaChaves* Lista() const { return m_lista.get(); }

protected:
    // --- what each sheet gives
    virtual void ValidaFicha(TListaErrosFicha& erros) = 0;
    virtual void ValoresNovaFicha() {}
    // Just before the post of a save: code, UUID and child keys are written.
    virtual void AntesDePostar(bool novo) { Q_UNUSED(novo); }
    // After the post: the audit columns (default: GravaCamposAuditoria).
    virtual void GravaAuditoria(bool novo);
    // Writes the sheet and its nested lists (default: one transaction).
    virtual void Aplica();
    // After the apply (write-backs, copies).
    virtual void PosGravacao(bool novo) { Q_UNUSED(novo); }
    // Nested lists: their key column takes the definitive code.
    virtual QList<QPair<TClientDataSet*, QString>> ListasFilhas() const { return {}; }
    // The dependent controls of the record shown.
    virtual void AoMover() {}
    virtual void AplicaBloqueio(bool bloqueada) { Q_UNUSED(bloqueada); }
    virtual QStringList ColunasNaoCopiadas() const;
    virtual void AposGerarAtualizacao() {}
    virtual void MostraPrimeiraAba() {}
    // False for a sheet whose professionals are a list of its own: the
    // header's professional combo is not filled.
    virtual bool ProfissionalNoCabecalho() const { return true; }
    // The sheet being edited when a code is typed: cancelled (default) or
    // offered the save.
    virtual bool TrataEdicaoAntesDePesquisar();
    // The generic search: its columns and SQL; returns the chosen code.
    virtual QString ExecutaPesquisaFichas() = 0;
    // A sheet whose list is long reads it by key: the list holds the codes in
    // the list's order (sqlChaves, the code its only column) and cdsFicha,
    // whose command selects one sheet by its bound code, the sheet shown. The
    // codes are read at the first move, search or cancel (a blank sheet
    // needs none of them).
    void ListaPorChave(const QString& sqlChaves);
    // The professional combo's and the search's filter of this sheet.
    QString FiltroCBO(const QString& colunaCbo) const;

    // --- shared pieces for the sheets
    // Lists the header's date, professional and CBO errors.
    void ValidaCabecalho(TListaErrosFicha& erros, const RegrasFichaEsus::TTextosData& textosData,
                         const QString& semProfissional, const QString& semCbo, const QString& cboNaoPermitido);
    virtual void MostraErros(const TListaErrosFicha& erros);
    // forca false (a move): not read again while the unit, the rules and the
    // stored professional are those of the last read.
    void AbreProfissionais(bool forca = true);
    // Why the professional list is empty, when the per-sheet CBO rule emptied it ("" otherwise).
    QString MotivoSemProfissional() const;
    void AbreEquipes(bool forca = false);
    void dblkcbbProfissionalChange();
    QString CampoTexto(const QString& campo) const;
    QDate CampoData(const QString& campo) const;
    void EditaSeNecessario();
    // The linked patient brought in line with the sheet: (PACIENTES column,
    // sheet value) pairs. An empty value leaves the patient's column, a user
    // who may only read the patient register changes nothing (and is told),
    // one who may not rename patients keeps the name, and every change is
    // audited. Own transaction: a failure is told and the sheet stays saved.
    void AtualizaPacienteFicha(qint64 paciente, const QList<QPair<QString, QVariant>>& valores);
    // The same inside the caller's transaction (its commit writes it, its
    // failure throws); the audit waits for the caller's TAuditoriaAdiada.
    // Returns the dataset to hand to the caller's apply (null: nothing to do).
    std::unique_ptr<TClientDataSet> PreparaPacienteFicha(qint64 paciente, const QList<QPair<QString, QVariant>>& valores,
                                                          bool& nomeRecusado);
    // Data-aware edits of the sheet's columns (digitos: digits only).
    QLineEdit* EditaCampo(const QString& campo, int tamanho, QWidget* pai, bool digitos = false);
    TDBDateEdit* DataCampo(const QString& campo, QWidget* pai);
    // The CID search over CID10; the chosen code (empty when cancelled).
    QString PesquisaCodigoCID();
    // The home-care conditions chosen in the multi-selection, added to the
    // list once each (key column = the sheet's code).
    void AdicionaCondicoesSAD(TClientDataSet* lista, const QString& colunaFicha, const QString& colunaCondicao);
    // Deletes the list's current row after the question.
    void ExcluiLinhaLista(TClientDataSet* lista);
    // A grid over a nested list (read-only cells, whole rows selected, the
    // selected row the list's current one).
    QTableView* GradeLista(TClientDataSet* lista, const QStringList& campos, const QStringList& titulos, QWidget* pai,
                           const QString& nome);
    // The nested lists (ListasFilhas) reopened for the sheet shown: a new
    // sheet's are empty; reread only when the sheet changed or an edit was
    // abandoned.
    void AbreListasFilhas();
    // The places of attendance open to the sheets, and the one stored (read
    // again only when the stored one changed since the last read).
    void AbreLocaisAtendimento(QComboBox* combo, const QString& campo);
    // The search button beside the professional ("Pesquisar Profissional").
    void AdicionaPesquisaProfissional();
    // The generic search over the unit's professionals (the CBO filter of the
    // rules switch): the chosen one and his CBO written into the sheet.
    void PesquisaProfissional();
    // No control of the window active (the check then focuses its first field).
    void LimpaControleAtivo();
    // Whether the sheet's row is a new one (inserted, not saved yet).
    bool FichaNova() const;
    // The dataset's apply errors reach the save (Aplica throws them).
    void CapturaErros(TClientDataSet* ds);
    std::optional<DbError> m_erroAplicacao;   // the row the database refused in the last apply
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The body of the window, under the header.
    QVBoxLayout* corpo;
    QGridLayout* cabecalho;

    TCampos m_campos;
    TTextos m_textos;

private:
    void montaTela(bool registro);
    void navega(const QString& letra);
    // The sheet of the code made current in the list (read by its code when
    // the list is read by key).
    bool localiza(qint64 codigo);
    // The list's current sheet read again into cdsFicha, the list read
    // first when it was not (list read by key only).
    void recarregaAtual();
    std::unique_ptr<TListaChaves> m_lista;
    void leProfissionais(const QVariant& atual);
    void conecta();
    void aposMover();
    void dbedtCodigoExit();

    QString m_tabela, m_fichaEsus;
    bool m_regras21 = false;
    bool m_bloqueada = false;
    bool m_movendo = false;
    qint64 m_provisorio = 0;
    // A blank sheet is started and what it then holds is noted.
    void iniciaEmBranco();
    QVariantList m_emBranco;
    qint64 m_listasDe = -2;
    QVariant m_equipesUnidade, m_equipesProfissional, m_equipesEquipe;
    bool m_equipesAbertas = false;
    bool m_profissionaisAbertos = false;
    QVariant m_profissionaisUnidade, m_profissionaisAtual;
    bool m_profissionaisRegras21 = false;
    QComboBox* m_locaisCombo = nullptr;
    QVariant m_locaisAtual;
    // The unit has professionals, but the per-sheet CBO rule lets none of them fill this sheet.
    bool m_semCboPermitido = false;
};
