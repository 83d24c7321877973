// What the consolidated and the individual BPA exports share: the responsible
// unit, the competence, the units to export ("Gerar UPS:"), the financing
// list, the file chosen and the run of "Calcular" and "Exportar".
#pragma once

#include "fCustomBase.h"

#include <QHash>
#include <QVariant>
#include <QVector>

#include <vector>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;
class QGridLayout;

class TfrmExp_BPA : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmExp_BPA(QWidget* parent = nullptr);

    QLineEdit* edtUPSResp;
    QToolButton* spbtnPesqUPSResp;        // "Pesquisa Unidades(UPS)"
    QLineEdit* edtNomeUPSResp;
    QLineEdit* edtCompet;                  // mm/yyyy
    QToolButton* sbtCompetAnterior;
    QLineEdit* edtGeraUPS;
    QPushButton* btnPesqUPS;               // "Pesquisa de UPS"
    QPushButton* btnIncluiTodas;           // "Inclui todas as UPS"
    QListWidget* cklFinanciamento;         // checked financing types
    QLineEdit* edtArquivo;
    QToolButton* spbtnArquivo;
    QProgressBar* pbExportacao;
    QLineEdit* edtStatus;
    QPushButton* btnCalcular;
    QPushButton* btnExportar;
    QPushButton* btnFechar;

    QString CNESResponsavel;               // CODCNES of the responsible unit

    void FormShow(QObject* Sender) override;
    void edtUPSRespExit();
    void spbtnPesqUPSRespClick();
    void edtGeraUPSExit();
    void btnPesqUPSClick();
    void btnIncluiTodasClick();
    void spbtnArquivoClick();
    virtual void btnCalcularClick() = 0;
    virtual void btnExportarClick() = 0;

    // The typed units (ranges expanded) and those that report through one of
    // them, each of these with its notice. Empty, after a message naming the
    // item, when an item is no code or range.
    QList<qint64> ListaUnidadesGeradas();
    // The items of "Gerar UPS:" as unit codes; false naming the first bad item.
    static bool CodigosDigitados(const QString& texto, QList<qint64>& codigos, QString& itemInvalido);
    // Instrument split flag BPA_INDIV_P_CONSOL ("N" when missing or empty).
    static QString IndividualizadoPorConsolidado();

    // Rows of the last "Calcular", the columns named in m_colunas. A month of
    // a municipality holds hundreds of thousands: each row is kept as one
    // buffer of its values' texts (a null told apart), read back by Valor.
    int NumeroLinhas() const { return int(m_linhas.size()); }
    QVariant Valor(int linha, const char* coluna) const;
    int ControleCalculado() const { return m_controle; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lays the shared controls out in g from row 0; returns the next free row.
    int montaComuns(QGridLayout* g, QWidget* pai);
    void ligaComuns();
    // Any change of the choices after "Calcular" makes its rows stale.
    void invalidaCalculo();
    // Empties the figures of the last "Calcular" (control field and totals).
    virtual void limpaTotais() = 0;
    // A new "Calcular" starts from nothing: a refused one leaves neither the
    // figures nor the export of an earlier one.
    void descartaCalculo();
    bool competenciaEmBranco() const;
    QString competenciaAnoMes() const;     // yyyymm of the typed competence
    // Units in "in (?, ?)" form, their codes appended to params.
    static QString emLista(const QList<qint64>& codigos, QVariantList& params);
    // Financing condition on the column, checked values appended to params.
    QString condicaoFinanciamento(const QString& coluna, QVariantList& params) const;
    bool leResponsavel();                  // RAZAO, SIGLA, CPFCNPJ of the responsible unit
    void avisosProducao();                 // booking format and procedure table notices
    bool abreLinhas(const QString& sql, const QVariantList& params);
    // After the window's own checks: the units, the responsible unit and the
    // notices; false (after the message) when "Calcular" must stop.
    bool preparaCalculo(QList<qint64>& unidades);
    // Control field of the calculated rows (kept for the header); their total quantity.
    qint64 somaLinhas();
    void calculoPronto();
    // Writes the header and the lines under a temporary name, renamed at the end.
    bool gravaArquivo(const std::function<QString(int)>& linha, qint64 linhasProducao);
    virtual QString pastaArquivos() const = 0;
    // The competence check of the file button, with its message.
    virtual bool competenciaDoArquivoValida();
    // The two unit searches differ between the exports in title and columns.
    struct TPesquisaUPS {
        QString titulo;
        int largCodigo, largNome;
        bool comCNES;
        QString sqlGerar;
        int largNomeGerar;
    };
    virtual TPesquisaUPS pesquisaUPS() const;

    QStringList m_colunas;
    QVector<QByteArray> m_linhas;
    // Valor reads many columns of one line after the other: the index of
    // each column name (by the address of its text) and where the fields
    // of the last line read start are kept.
    mutable QHash<const char*, int> m_indices;
    mutable int m_linhaLida = -1;
    mutable std::vector<qsizetype> m_inicios;
    int m_controle = 0;
    bool m_calculado = false;
    QString m_razao, m_sigla, m_cpfCnpj;
    bool m_lendo = false;
    // The units whose "também será gerada" notices were shown, for the text
    // of "Gerar UPS:" they came from: a new "Calcular" over the same text
    // does not repeat them.
    QString m_avisoGerarUPS;
    QList<qint64> m_unidadesAvisadas;
};
