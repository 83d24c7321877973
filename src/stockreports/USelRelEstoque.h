// The shape shared by the stock report selection windows and their layouts.
//
// TfrmSelRelEstoque (the window): the period edits, the code-list filter
// rows (check box, edit held to digits, commas, hyphens and blanks, search
// button, F2), the warehouse filters with the user's warehouses and their
// check at print, radio groups, and the runner that logs the SQL, reads the
// detail and the summary in one read-only snapshot transaction, lays the
// layout out and previews it. A failure never ends a print silently.
//
// TRelEstoque (the layout): a TReport with the standard page header (coat
// of arms, municipality, motto, title, "Data: ", "Página: "), the name
// lookups of the run (bound key, same transaction, cached) and the rows of
// the run as one source: the detail rows, then the summary rows (columns
// prefixed "R_"), told apart by the column PARTE (1 detail, 2 summary).
#pragma once

#include "Db.h"
#include "ReportEngine.h"
#include "fSelRelBase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// ---------------------------------------------------------------- layout

class TRelEstoque {
public:
    TRelEstoque();
    // A layout whose page stands as given (the header spans its width).
    explicit TRelEstoque(TPageOrientation orientacao);
    virtual ~TRelEstoque() = default;
    TRelEstoque(const TRelEstoque&) = delete;
    TRelEstoque& operator=(const TRelEstoque&) = delete;

    TReport QuickRep1;
    TReportBand* PageHeaderBand1;
    TReportItem* qrlTitulo;          // the title label of the page header
    TReportItem* qrsData;            // "Data: " and the print date
    TReportItem* qrsPagina;          // "Página: " and the page number
    qreal Largura;                    // content width, mm

    // The transaction every query of the run reads in (set by the runner).
    DbTransaction* Transacao = nullptr;

    // One-row name lookup of the run: the first column of the statement
    // for the bound key; "Não Informado" for an empty key or no row.
    // Results are kept for the run.
    QString NomeCadastro(const QString& sql, const QVariant& chave);
    QString NomeOrgao(const QVariant& codigo);
    QString NomeAlmoxarifado(const QVariant& codigo);
    QString NomeUnidadeMedida(const QVariant& codigo);

    // A4 landscape: the page header's right-hand items and lines follow the
    // wider page.
    void Paisagem();

    // Called before the rows are laid out (totals cleared).
    virtual void Inicia() {}

    // Helpers of the declarations.
    static bool Detalhe(const TReportRow& r) { return r.integer(QStringLiteral("PARTE")) == 1; }
    static bool Resumo(const TReportRow& r) { return r.integer(QStringLiteral("PARTE")) == 2; }
    static QString Numero(double v, int casas) { return TReportFormat::number(v, casas, true); }
    static QString Inteiro(qint64 v) { return QString::number(v); }

private:
    QHash<QString, QString> m_nomes;
};

// Running totals of a level: line count, quantity, value.
struct TTotalEstoque {
    qint64 linhas = 0;
    qint64 quantidade = 0;
    double valor = 0;
    void limpa() { *this = TTotalEstoque(); }
    void soma(qint64 q, double v) { ++linhas; quantidade += q; valor += v; }
    void acumula(const TTotalEstoque& o) { linhas += o.linhas; quantidade += o.quantidade; valor += o.valor; }
};

// Detail rows then summary rows, as one source (see above). The detail
// statement's first row has already been fetched; the summary statement is
// opened when the detail ends. Repeated column names get "_1", "_2".
class TFonteEstoque : public TReportSource {
public:
    TFonteEstoque(DbStatement& detalhe, DbStatement* resumo);
    QStringList fieldNames() const override { return m_nomes; }
    bool next() override;
    QVariant value(int column) const override;

private:
    DbStatement& m_detalhe;
    DbStatement* m_resumo;
    QStringList m_nomes;
    int m_nDetalhe = 0;
    int m_parte = 0;           // 0 before the first row
    bool m_primeira = true;
};

// ---------------------------------------------------------------- window

class TfrmSelRelEstoque : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSelRelEstoque(QWidget* parent = nullptr);

    // One code-list filter row.
    struct TFiltroLista {
        QCheckBox* ck = nullptr;
        QLineEdit* edt = nullptr;
        QToolButton* spbtn = nullptr;
    };

    QLineEdit* mk_data_inicial = nullptr;
    QLineEdit* mk_data_final = nullptr;
    // Days of grace of the current month on opening (PeriodoMesAtual).
    int DiasPeriodo = 10;

    void FormShow(QObject* Sender) override;
    void pImprimir() override;

    // The report of the window's settings (a message on every failure).
    virtual void Imprime() = 0;

    // Period edits exit: rewrites the date, "Data Inválida!", swaps.
    virtual void mk_data_inicialExit();
    virtual void mk_data_finalExit();

    // The edit's text, or "" when the masked date edit is empty.
    static QString TextoData(const QLineEdit* edit);
    // The period condition on the field (FiltroPeriodo over both edits).
    QString PeriodoSQL(const QString& campo) const;
    // " and (...)" of the ticked filter's codes on the field, or "".
    static QString FiltroMarcado(const TFiltroLista& filtro, const QString& campo);
    // The ticked filter's codes, ranges expanded, as the text bound to a
    // procedure's list; a null text when unticked or empty.
    static QVariant ListaCodigos(const TFiltroLista& filtro);

    // The generic search of a filter: nothing while unticked; the chosen
    // code is appended to the edit.
    struct TColunaPesquisa {
        QString campo, titulo, alinhamento;
        int largura;
    };
    static void PesquisaLista(const TFiltroLista& filtro, const QString& sql, const QString& nome,
                              const QString& campoFiltro, const QVector<TColunaPesquisa>& colunas);
    // The search of the medicine-type list (active names of TIPO_MEDICAM).
    static void PesquisaTipoMedicamento(const TFiltroLista& filtro);
    // The search of the stock classes of the kind (material or medicine);
    // tipo is the kind's caption, shown after "Classe de ".
    static void PesquisaClasse(const TFiltroLista& filtro, bool material, const QString& tipo);

    // Every warehouse filter registered (ValidaAlmoxRelatorio); false after
    // the message.
    bool ValidaAlmoxarifados();

    // Runs the report: logs the detail SQL with the window's caption, reads
    // the detail (no row: "Sem dados para emitir.", false) and the summary
    // (may be empty) in one snapshot, lays out and previews.
    // parametros are bound to the detail statement.
    bool Emite(TRelEstoque& relatorio, const QString& sqlDetalhe, const QString& sqlResumo,
               const QVariantList& parametros = QVariantList());
    // Runs a builder: a failure other than a silent abort goes with the
    // window's caption to TrataErro.
    void ExecutaComTrataErro(const std::function<void()>& construtor);

    // Emite logs its detail SQL unless told not to, and says SemDados when
    // the detail is empty.
    bool GravaSQL = true;
    QString SemDados = QStringLiteral("Sem dados para emitir.");

    // The last document previewed by Emite (kept for the caller's checks).
    std::shared_ptr<TReportDocument> UltimoDocumento;

protected:
    // The column of labels and edits above the buttons.
    QGridLayout* Filtros;
    QVBoxLayout* Opcoes;     // radio groups and option boxes, below the filters
    int m_linha = 0;

    void CriaPeriodo(const QString& inicial = QStringLiteral("Data Inicial:"),
                     const QString& final = QStringLiteral("Data Final:"));
    // A filter row with its caption; the search runs pesquisa.
    TFiltroLista CriaFiltro(const char* nomeCk, const char* nomeEdt, const char* nomeBtn, const QString& legenda,
                            std::function<void()> pesquisa);
    // A warehouse filter row: the user's warehouses on opening, their search,
    // the check of typed codes on leaving the edit (when validaAoSair) and at
    // print.
    TFiltroLista CriaFiltroAlmox(const char* nomeCk, const char* nomeEdt, const char* nomeBtn, const QString& legenda,
                                 bool validaAoSair);
    // A check box and its pick list (nothing chosen, switched by the box).
    QComboBox* CriaCombo(const char* nomeCk, const char* nomeCmb, const QString& legenda, const QStringList& itens,
                         QCheckBox** ck);
    QButtonGroup* CriaRadio(const char* nome, const QString& titulo, const QStringList& itens, int padrao);
    QCheckBox* CriaOpcao(const char* nome, const QString& grupo, const QString& texto);
    int Indice(QButtonGroup* grupo) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<TFiltroLista> m_almox;
    QHash<QObject*, std::function<void()>> m_f2;
    QHash<QObject*, std::function<void()>> m_saida;
};

// Logs the statement of a report with the window's caption; a failure of
// the log is recorded and never stops the report.
void RegistraComandoRelatorio(const QString& sql, const QString& tela);

// The edit keeps only digits, commas, hyphens and blanks, typed or pasted.
void EditListaCodigos(QLineEdit* edit);
