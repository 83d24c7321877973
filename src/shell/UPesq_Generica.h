// Generic lookup dialog: the caller declares the grid columns, hands over a
// SELECT, names the key and the filter field, and gets back the key of the
// row the user chose. One window, created at start and reused by every
// search.
//
// The rows are read straight from the cursor into a compact store of texts
// and shown as they arrive: the first rows appear at once and the rest is
// read between the window's events. Filter and order are index vectors over
// the loaded rows (nothing is queried again while the user types). When the
// window closes, cdsPesqGen receives the current row with its typed values
// (with a mark field: every row with its mark) and keeps it until the next
// search; the store is freed.
#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

// Rows of a lookup, kept as UTF-8 text row after row: each
// cell is a length (one byte for short texts) and its bytes, so that an empty
// value is told apart from an empty text and a cell costs its characters
// plus about one byte. The typed value is rebuilt from the text when asked.
class TPesqGenLinhas {
public:
    void Reinicia(int colunas);
    int Colunas() const { return m_colunas; }
    int Linhas() const { return m_linhas; }

    // A row is written cell by cell in the order of the columns, then
    // closed; a row left open is dropped by DescartaAberta.
    void Acrescenta(QByteArrayView utf8, bool nulo);
    void FechaLinha();
    void DescartaAberta();
    // Reads up to maxLinhas rows of an open cursor (or for about maxMs, when
    // above 0) as the text of their fields; true when the cursor ended. A
    // failing fetch drops the row being written and goes on, lidas holding the
    // rows kept. With guardadas, a column marked 0 there is kept as an empty
    // value (its text is read elsewhere when needed).
    bool LeCursor(DbStatement& st, const std::vector<std::unique_ptr<TField>>& campos, int maxLinhas, qint64 maxMs,
                  int& lidas, const std::vector<char>* guardadas = nullptr);

    QString Texto(int linha, int coluna) const;
    QByteArrayView Bytes(int linha, int coluna) const;   // the same text in UTF-8
    bool Nulo(int linha, int coluna) const;
    // The column upper-cased character by character (what the typed filter
    // compares), kept from the first call on while rows arrive.
    QStringView Maiusculo(int linha, int coluna);
    // A cell changed after it was read (the marks).
    void Troca(int linha, int coluna, const QString& texto);

private:
    struct Maiusculas {
        QString Caracteres;
        std::vector<quint32> Fim;
    };
    struct Trocado {
        QString Texto, Maiusculo;
        QByteArray Utf8;
    };
    // The cell's bytes; nulo tells an empty value.
    QByteArrayView celula(int linha, int coluna, bool* nulo = nullptr) const;
    const Trocado* trocado(int linha, int coluna) const;
    void acrescentaComprimento(qsizetype n);

    // Rows live in blocks of about a megabyte that never move (a row never
    // straddles two): the store grows without copying what it holds, and a
    // freed result goes back to the system at once.
    struct Bloco {
        explicit Bloco(qsizetype tamanho);
        ~Bloco();
        Bloco(const Bloco&) = delete;
        Bloco& operator=(const Bloco&) = delete;
        char* Dados = nullptr;
        qsizetype Tamanho = 0, Usado = 0;
    };
    std::vector<std::unique_ptr<Bloco>> m_blocos;
    QByteArray m_aberta;                      // the row being written
    std::vector<const char*> m_inicio;        // where each closed row starts
    std::vector<Maiusculas> m_maiusculas;     // per column, made on first use
    QHash<qint64, Trocado> m_trocados;        // linha * colunas + coluna
    int m_colunas = 0;
    int m_linhas = 0;
};

// Grid model of the lookup: the loaded rows through an order vector (all
// rows, in the order shown) and, while a filter is on, the rows of that order
// that pass it. The fields (names, types) are those of the result dataset.
class TPesqGenModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        int Campo = -1;                       // field index in the dataset
        QString Titulo;
        Qt::Alignment Alinhamento = Qt::AlignLeft;
    };
    // Filter on one field: "like" on the upper-cased text (pattern with %
    // and _), equality with a typed value, or every row.
    struct Filtro {
        enum Tipo { Todos, Like, Igual } Tipo = Todos;
        int Campo = -1;
        QString Padrao;                       // upper case, with its % and _
        QVariant Valor;                       // qint64, double, QDate or QString; invalid: no row
    };

    explicit TPesqGenModelo(QObject* parent = nullptr);

    // A new result: no columns, no order, no filter.
    void Reinicia(TClientDataSet* ds, TPesqGenLinhas* linhas);
    void DefineColunas(const QVector<Coluna>& colunas);
    const QVector<Coluna>& Colunas() const { return m_colunas; }
    // Rows [de, ate) were loaded (de: the rows handed so far).
    void LinhasNovas(int de, int ate);
    int Entregues() const { return total(); }

    void AplicaFiltro(const Filtro& f);
    void DesligaFiltro();
    bool Filtrado() const { return m_filtrado; }

    // campo -1: the order of the query.
    void Ordena(int campo, bool decrescente);
    int CampoOrdem() const { return m_campoOrdem; }
    bool Decrescente() const { return m_decrescente; }

    int Origem(int linha) const;              // loaded row of a grid row (-1 when none)
    int Linha(int origem) const;              // grid row of a loaded row (-1 when hidden)

    // Look of the grid.
    void DefineZebrado(bool zebrado);
    void DefineTituloDestacado(int coluna);
    void DefineCampoMarca(int campo);
    void DefineLinhaAtual(int linha);         // row shown by the indicator
    void AtualizaLinha(int linha);

    // A cell's text as read (what AsString gives, with the whole time), as
    // shown in the grid, as its key text, and its typed value again.
    static QString TextoDoValor(const TField& f, const QVariant& v);
    static QString Formata(const TField& f, QStringView texto);
    static QString TextoChave(const TField& f, QStringView texto);
    static QVariant Valor(const TField& f, QStringView texto);
    static bool CasaLike(const QString& valor, const QString& padrao);

    // Text and typed value of a loaded row's field (null: empty value).
    QString Texto(int origem, int campo) const;
    QByteArrayView Bytes(int origem, int campo) const;
    bool Nulo(int origem, int campo) const;
    QVariant ValorCampo(int origem, int campo) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    int total() const { return m_linhas ? m_total : 0; }
    const TField& campo(int c) const { return *m_ds->Fields()[size_t(c)]; }
    bool passa(int origem) const;
    void filtraLinhas(int de, int ate);
    bool menor(int a, int b) const;
    void preparaChaves(int de, int ate);
    void refazVisiveis();
    void mudaDisposicao(const std::function<void()>& muda);

    TClientDataSet* m_ds = nullptr;
    TPesqGenLinhas* m_linhas = nullptr;
    int m_total = 0;                          // loaded rows handed to the model
    QVector<Coluna> m_colunas;
    std::vector<int> m_ordem;                 // every loaded row, in the order shown
    std::vector<int> m_visiveis;              // rows of m_ordem that pass the filter
    std::vector<char> m_passa;                // per loaded row, while filtered
    bool m_filtrado = false;
    Filtro m_filtro;
    int m_campoOrdem = -1;
    bool m_decrescente = false;
    DbType m_tipoOrdem = DbType::Unknown;
    bool m_ordemTexto = false;                // text sort: the cells themselves are the keys
    std::vector<qint64> m_chaveInteiro;       // sort keys of the sort field
    std::vector<double> m_chaveReal;
    std::vector<char> m_chaveNula;
    bool m_zebrado = false;
    int m_tituloDestacado = -1;
    int m_campoMarca = -1;
    int m_linhaAtual = -1;
};

class TfrmPesq_Generica : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ChaveRetorno READ chaveRetorno)
public:
    explicit TfrmPesq_Generica(QWidget* parent = nullptr);
    ~TfrmPesq_Generica() override;

    // --- components
    QLineEdit* edtPesquisa;
    QCheckBox* chkIniciais;
    QLineEdit* edtReg;
    QWidget* navigPesqGen;
    QToolButton* btnPrimeiro;
    QToolButton* btnUltimo;
    QPushButton* btnOK;
    QTableView* grdPesquisa;
    QLineEdit* dbedtDescr;
    TClientDataSet* cdsPesqGen = nullptr;     // a new one (same name) for every search; rows at close
    TPesqGenModelo* dscPesqGen;

    // --- fields (reset by each search)
    QString CampoFiltro;
    int ManterOrdem = 0;
    QString CampoChave;
    QString CampoDescricao;
    QString CampoMarca;
    QString ChaveRetorno;                     // readable after the window closed
    int AlturaExtra = 0;
    int ColunaOrdenada = 0;
    bool OrdemDecrescente = true;
    QString Zebrado;
    // Values for the '?' marks of the next search's SQL, in order: what the
    // user typed reaches the query bound, never written into its text. The
    // next search takes them (they do not carry over to the one after).
    QVariantList Parametros;

    // --- operations
    // Alignment "C" centre, "D" right, anything else left.
    void AdicionaColuna(const QString& campo, const QString& titulo, const QString& alinhamento, int largura);
    // The chosen key; with multiSelecao the keys of the selected rows, in the
    // order they were selected, joined with ","; empty without a choice.
    QString Pesquisa(const QString& nome, const QString& campoChave, const QString& campoFiltro,
                     const QString& sql, bool multiSelecao);
    // Runs the query and shows the window modally. A database error of the
    // caller's SQL reaches the caller (the window is then not shown).
    void ExecutaPesquisa(const QString& nome, const QString& campoChave, const QString& campoFiltro,
                         const QString& sql, const QString& campoDescricao, const QString& campoMarca);
    void AjustaAltura();
    void Filtra();
    void OrdenaPorCampo(const QString& campo);
    // Reads the rows still pending (closing does it with a mark field).
    void CarregaTudo();
    bool CargaCompleta() const { return !m_carga; }
    int LinhasLidas() const { return m_linhas.Linhas(); }

    // Tests and the benchmark: runs once the window is shown, inside its modal
    // loop; a window still open when it returns is closed without a choice.
    static inline std::function<void(TfrmPesq_Generica&)> AoExibir;

    // --- handlers
    void FormShow();
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject* Sender, QChar& Key);
    void edtPesquisaChange();
    void chkIniciaisClick();
    void edtPesquisaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtPesquisaKeyPress(QObject* Sender, QChar& Key);
    void edtPesquisaExit(QWidget* Proximo);
    void grdPesquisaKeyPress(QObject* Sender, QChar& Key);
    void grdPesquisaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void grdPesquisaDblClick();
    void btnOKClick();
    void grdPesquisaCellClick(const QModelIndex& index);
    void grdPesquisaTitleClick(int coluna);
    void FormClose();

    QString chaveRetorno() const { return ChaveRetorno; }
    // Grid row of the current record (-1 when none).
    int LinhaAtual() const;
    void DefineLinhaAtual(int linha);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public Q_SLOTS:
    void done(int r) override;

private:
    struct ColunaPendente {
        QString Campo, Titulo, Alinhamento;
        int Largura = 0;
    };
    struct Carga;

    void executa(const QString& nome, const QString& campoChave, const QString& campoFiltro, const QString& sql,
                 const QString& campoDescricao, const QString& campoMarca, bool multiSelecao);
    void abreConsulta(const QString& sql, const QVariantList& parametros);
    int carregaLinhas(int maxLinhas, qint64 maxMs);
    void entregaLinhas(bool tudo);
    void primeiraCarga();
    void continuaCarga();
    void encerraCarga();
    void entregaResultado();
    void escolhe();
    void desligaFiltro(int origem);
    void atualizaContagem();
    void atualizaDescricao();
    void linhaAtualMudou();
    void selecaoMudou(const class QItemSelection& selecionadas, const class QItemSelection& desmarcadas);
    void restauraSelecao();
    int campo(const QString& nome) const;
    DbType tipoCampo(const QString& nome) const;
    QString chaveDaLinha(int origem) const;
    void mudaAltura(int altura);

    std::vector<ColunaPendente> m_pendentes;
    TPesqGenLinhas m_linhas;
    std::unique_ptr<Carga> m_carga;
    QTimer* m_tmrCarga;
    std::exception_ptr m_erroCarga;
    bool m_multiSelecao = false;
    QHash<int, qint64> m_selecionados;        // loaded row -> when it was selected
    QString m_chavesSelecionadas;             // multi-selection: the keys chosen, joined
    qint64 m_sequenciaSelecao = 0;
    bool m_sincronizando = false;
    bool m_escolheu = false;
    QHash<QString, bool> m_indices;           // field -> descending, sorts made this search
    QString m_indiceAtual;                    // empty: the order of the query
    bool m_fechando = false;
    bool m_descricaoLigada = false;
};

// The window created at start ("frmPesq_Generica"); created here when the
// start-up did not.
extern TfrmPesq_Generica* frmPesq_Generica;
TfrmPesq_Generica* PesqGenerica();
