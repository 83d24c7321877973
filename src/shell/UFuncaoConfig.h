// Configuration helpers of the shell: class functions only.
#pragma once

#include <QPointer>
#include <QString>

class DbConnection;
class QWidget;
class TClientDataSet;
class TListaChaves;
class TfrmCustomBase;
// parameters and general helpers
class QComboBox;
class QLineEdit;
class QPainter;
class QPixmap;
class QPlainTextEdit;
class QRect;
enum class TDataSetState;

class TFuncaoConfig {
public:
    TFuncaoConfig() = delete;

    // Named installation parameter of CONFIG_AUX: kind "F" flag, "D" days or
    // code, "L" text. Never fails: a missing row or an error gives "".
    static QString LeConfigAux(const QString& nome, const QString& tipo);

    // True when the window of that class may be left without saving (the
    // save contract of the base form); cancels a new record whose required
    // field is still empty.
    static bool SemAlteracaoPendente(TClientDataSet* dataSet, const QString& campoObrigatorio,
                                     const QString& nomeClasse, bool somenteLeitura);
    // The open window of that name (exact name first, then a name holding it).
    static QWidget* LocalizaForm(const QString& nome);

    // --- parameters and general helpers (CONFIG_AUX, USUARIOSCONF, datasets of
    // the active window, code tables, SQL log, e-mail, holidays, backups)
    // DIAS of a parameter: the default when it is not a number, or when it is
    // 0 and the default is above 0. Never fails.
    static int LeConfigAuxDias(const QString& nome, int padrao);
    // Per-user switch of USUARIOSCONF (empty user = the logged one): kind "F"
    // gives FLAG ("N" without a row), "Q" gives QTD ("-1" without a row).
    // Never fails: an error gives "".
    static QString LeConfigUsuario(const QString& usuario, const QString& nome, const QString& tipo);

    // While one lives, the helpers below that work on the active base form
    // (GravaTodos, ExcluiTodos, CancelaTodos, Navega, SaidaCodigo) work on
    // the given window instead: a window's own buttons act on that window
    // whichever window is active, as a click on them would first activate it.
    class TJanelaEmAcao {
    public:
        explicit TJanelaEmAcao(TfrmCustomBase* form);
        ~TJanelaEmAcao();
        TJanelaEmAcao(const TJanelaEmAcao&) = delete;
        TJanelaEmAcao& operator=(const TJanelaEmAcao&) = delete;

    private:
        QPointer<QObject> m_anterior;
    };

    // Open client datasets with Tag 0 of the active base form; any error
    // ends in a silent abort.
    static bool GravaTodos();
    static bool ExcluiTodos(TClientDataSet* dataSet);
    static bool CancelaTodos();
    // Letter "F" first, "L" last, "N" next, "P" previous; both hints show "n de total".
    static void Navega(QWidget* botao1, QWidget* botao2, TClientDataSet* dataSet, const QString& letra,
                       bool pergunta = true);
    // The same on a list read by key (TListaChaves): the move reads the new
    // current row into the list's dataset.
    static void Navega(QWidget* botao1, QWidget* botao2, TListaChaves& lista, const QString& letra, bool pergunta = true);
    // Exit of a register's code field: undoes the typing, saves what is
    // pending and gives the typed code ("-1" when empty).
    static QString SaidaCodigo(TClientDataSet* dataSet, TDataSetState estadoEntrada, const QString& campo,
                               const QString& textoEntrada);
    static bool ValidaCPF(QLineEdit* edit, bool obrigatorio, bool mostraMensagem);

    // Code tables TAB_TIPO/TAB_NOME (active entries of the type named tipo).
    // ordem: 1 by name, 2 by code, 3 by ORDEM and name. Item data is COD.
    static void CarregaComboTabNome(const QString& tipo, QComboBox* combo, int item, int ordem);
    static int CampoTabNome(const QString& tipo, const QString& nome, const QString& campo);
    static void SelecionaComboTabNome(QComboBox* combo, const QString& tipo, const QString& seq, const QString& cod);
    static QString NomeTabNome(const QString& tipo, const QString& cod, const QString& seq);

    // Results of the generic lookup (an empty value takes its chosen key).
    static void PreencheCampoPesquisa(TClientDataSet* dataSet, QWidget* controle, QWidget* proximo,
                                      const QString& valor = QString());
    static void AcrescentaRetornoPesquisa(QWidget* controle, const QString& valor = QString());
    static void AcrescentaMarcadosPesquisa(QLineEdit* edit, const QString& campoMarca, const QString& campoValor);

    // Ring of the last 20 report statements in ComandoSQL.
    static void GravaComandoSQL(const QString& sql, const QString& titulo);
    // One statement on the main connection; values go as bound parameters.
    // An error is told in the system's words (the statement and the engine's
    // text in the error log) and ends in a silent abort.
    static void ExecutaComando(const QString& sql, bool propriaTransacao);
    static void ExecutaComando(const QString& sql, bool propriaTransacao, const QVariantList& parametros);
    // The runner of ExecutaComando on any connection: one statement in a
    // transaction of its own, run again when a concurrent transaction changed
    // the same row meanwhile. Errors reach the caller.
    static void ExecutaIsolado(DbConnection& conexao, const QString& sql, const QVariantList& parametros);
    // Generator GEN_<tabela> raised to the highest key when it lags behind
    // (never lowered).
    static void SincronizaGenerator(const QString& tabela, const QString& campoChave);

    // E-mail template of that type into the memo, tags "</label>" replaced
    // by the fields of the dataset's current record.
    static void CarregaModeloEmail(TClientDataSet* dataSet, const QString& tipo, QPlainTextEdit* memo);
    static inline QString AssuntoEmail;   // subject of the last template loaded

    // True when the date (dd/mm/yyyy) is a holiday and the action must stop.
    static bool BloqueiaFeriado(const QString& data, bool pergunta);
    // Mark picture of a grid cell: imagemIgual when the field's value in that
    // row equals valorMarca, else imagemDiferente. Fills the cell with the
    // painter's brush first.
    static void DesenhaMarcaGrid(QPainter* painter, const QRect& celula, int imagemDiferente, int imagemIgual,
                                 const QString& valorMarca, const QString& campo, TClientDataSet* dataSet, int linha);
    // Mark pictures: 0 unchecked, 1 checked, 2 ascending, 3 descending.
    static QPixmap ImagemMarca(int indice);

    // Administrator's saves wait while "Concorrencia.txt" exists in the
    // program folder; after segundosMaximo a message and a silent abort.
    static void AguardaConcorrencia(int segundosMaximo = 60);
    static bool MaquinaDesenvolvimento();
    // Keeps the newest (by modification time) "*.fbk*" files of the folder.
    static void ApagaBackupsAntigos(const QString& pasta, int manter);

    // --- opener by name, form registry and menu permissions
    // Modes of the opener: 0 as designed, 1 normal, 2 MDI child, 3 MDI
    // parent (a normal window here), 4 stay on top.
    // The window of that name: the open instance brought forward, or a new
    // one of class "T" + name after the permission check; none on failure.
    static QWidget* CriaForm(const QString& nome, bool maiusculas, bool centraliza, int modo);
    // Opens the window: maiusculas 1 = upper case, centraliza 0 = centred.
    static void AbreForm(const QString& nome, int maiusculas, int centraliza, int modo);
    // Shows a window by its style: an MDI child in the main window (a plain
    // window when there is none), any other style modally.
    static void MostraForm(QWidget* form);
    // Modal showing; waits until the window is hidden or closed. With
    // liberaAoFechar the window is freed afterwards.
    static void MostraModal(QWidget* form, bool liberaAoFechar = false);
    // Tests only: a modal window is shown and the call returns at once.
    static inline bool ModalNaoBloqueia = false;
    static void RegistraFormulario(const QString& classe, const QString& tabela, const QString& chave,
                                   const QString& campoNome, const QString& campoUsuario);
    // Item 1-5 of a registered class; an unknown class is refused with a
    // message and a silent abort.
    static QString InfoFormulario(const QString& classe, int item);
    // Next key of the current form's table: its generator, else max + 1.
    static qint64 ProximoCodigo(bool incrementa);
    static void AbreCadastroGenerico(const QString& tipoNome, bool camposExtras);
    static void AbreRelatorioGenerico(const QString& tipoNome);
    // True when the user (empty = the logged one) is restricted: level "1"
    // any row, otherwise only a blocking row. nome is a window class, a
    // prefixed menu hint ("[G_CAD]PARENTESCO", what the generic windows ask
    // about) or a special key. Database errors reach the caller.
    static bool VerificaPermissao(const QString& nome, const QString& usuario, const QString& nivel);
    // The MenUsu key of a window class or prefixed hint (first menu item that
    // opens it) or of a special key; empty when no menu item opens the window.
    static QString NomePermissaoFormulario(const QString& nome);

    // --- report preview (the report bases)
    // Logs the statement (GravaComandoSQL) and previews the report over its
    // rows, read from the select as the pages are laid out (none held in a
    // dataset; the dataset given lends its connection and the values of the
    // statement's ":name" markers); no row gives "Sem dados para emitir.".
    static void EmiteRelatorio(const QString& sql, const QString& titulo, class TReport& relatorio,
                               TClientDataSet* dataSet);
    static void EmiteRelatorio(const QString& sql, const QString& titulo, class TfrmCustomRel& relatorio);
    // Lays the report out over the dataset's rows (none: no data) and opens its preview.
    static void VisualizaRelatorio(class TReport& relatorio, TClientDataSet* dataSet = nullptr);
    // The same for a list report: its BeforePrint, then over cdsPrincipal.
    static void VisualizaRelatorio(class TfrmCustomRel& relatorio);
};

// Plain routines of the unit.
// Shows the tab page, then focuses the control when it can take the focus.
void FocaControleNaAba(QWidget* controle, QWidget* aba);
// One EMAIL_LOG row for an e-mail prepared for a person; msgErro is why it
// was not sent (kept in MSGERRO, cut to its 500 characters).
void GravaLogEmail(QPlainTextEdit* memo, bool enviado, const QString& destinatario, const QString& codPessoa,
                   const QString& assunto, const QString& msgErro = QString());
