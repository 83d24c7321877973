// The report generator's engine: one instance made after the login on the
// main connection. It holds the current document (code, name, kind, its
// category) and the designer window that keeps the loaded components, draws
// generator values and saves the document.
#pragma once

#include "ReportGenerator.h"
#include "UGeradorParams.h"
#include "UGeradorRelatorio.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class DbConnection;
class QAction;
class TfrmPrincipalGerador;
class TfrmRelat;
class TReportDocument;
class TComponenteGerador;

// The engine's current category: code and name (or internal name).
struct TCategory {
    qint64 Codigo = 0;
    QString Nome;
};

// What the save dialog hands to the save.
struct TOpcoesSalvar {
    QString Nome;
    qint64 CodigoBase = 0;      // the document the dialog rested on (0: a new one)
    qint64 Categoria = 0;       // CATEGORIA.COD
    QString Obs;
    int Exportacao = 0;         // 0 plain document, 1 spreadsheet, 2 text file
    bool DecimalFloat = false;
    bool Preview = false;
};

class TGenerator : public QObject, public IReportGenerator {
    Q_OBJECT
public:
    explicit TGenerator(DbConnection& conexao, QObject* parent = nullptr);
    ~TGenerator() override;
    // The program's engine (null before the login made it).
    static TGenerator* Instancia();
    // The title of the generator's windows and messages (setting
    // "titulo_gerador" of the local settings).
    static QString Titulo();

    DbConnection& SQLConnection() { return m_conexao; }
    TfrmPrincipalGerador* Janela() const { return m_janela.get(); }

    // With consome, draws the generator's next value; without it, the value
    // the next draw would give.
    qint64 ValorGenerator(const QString& generator, bool consome);

    // Saves the document the designer window holds, asking for its name in
    // the save dialog; true when saved.
    bool SalvaDocumento();
    // The save itself, with the dialog's answers: one transaction; on a
    // failure nothing changes and the error is shown.
    bool GravaDocumento(const TOpcoesSalvar& opcoes);

    // ---- print API (the interface the screens call)
    // Prints the document bound to the screen's control (or the one chosen
    // in its popup, or documentoPadrao), then its attachments with the same
    // values.
    void Imprimir(const QString& tela, const QString& controle, const QString& documentoPadrao,
                  const QStringList& parametros, const QVariantList& valores) override;
    void MontaMenuModelos(const QString& categoria, const QString& tela, int indiceImagem, QMenu* popup,
                          QAbstractButton* botao) override;
    QString GetNomeDocumento() override { return NomeDocumento; }
    // Prints one document by name (empty: the user picks it); false when nothing printed.
    bool ImprimeDocumento(const QString& documento, const QString& tela, const QStringList& nomes,
                          const QVariantList& valores);
    // Lets the user pick a document of the category and binds it to the control.
    void ConfiguraModelo(const QString& tela, const QString& controle, const QString& categoria);
    void FechaDocumento();
    // Deletes a document with its components, parameters, export layout,
    // attachments (either side) and bindings, in one transaction.
    bool ExcluiDocumento(const QString& nome);
    void LimpaParametros();
    bool TemAnexos();
    // The document selection window (made on first use).
    TfrmRelat* Relat();

    // ---- pipeline
    // One print of the loaded document: parameters, datasets, output. With
    // mostra false it stops once the datasets are open. False when stopped.
    bool GeraDocumento(bool mostra);
    // Opens one document dataset (a read-only transaction, the parameters'
    // values bound); false after its message.
    bool AbreDataSet(const QString& nome);
    bool ImprimePreview();
    // Names of the document's client datasets, in order.
    QStringList ListaDataSets();
    // The loaded report laid out with the open datasets' rows.
    std::shared_ptr<TReportDocument> MontaRelatorio();
    const TDadosGerador* Dados(const QString& nome) const;
    // A text of the report with the placeholders of parameters, the
    // municipality and dataset fields filled.
    QString ExpandeTexto(const QString& texto, const TReportRow* linha = nullptr, const QString& datasetLinha = QString());
    // Only the placeholders of parameters and the municipality.
    QString ExpandeParametros(const QString& texto);
    // Only the placeholders of dataset fields.
    QString ExpandeCampos(const QString& texto, const TReportRow* linha, const QString& datasetLinha);
    // Asks for (or checks) the parameter values; false when cancelled.
    // Until the parameter form is set, given values are only checked.
    static inline std::function<bool(TGenerator& gerador)> PedeParametros;
    // Opens the designer on the current document (designer mode, the
    // current name loaded, the window shown modally).
    static inline std::function<void(TGenerator& gerador)> AbreGerador;
    // The property inspector on a component of the open document; empty
    // until the inspector is part of the program.
    static inline std::function<void(TGenerator& gerador, TComponenteGerador* componente)> PropriedadesObjeto;
    // A new dataset chain on the designer: "sql" + name on the connection of
    // the connection module so named, "dsp" + name, and the client dataset.
    void CriaDataSet(const QString& nome, const QString& conexao);

    // ---- export of a document's data (FORMATO_EXPORT "E" or "T")
    struct TColunaExportacao {
        QString campo, label, formato, caracter;
        QVariant tamanho, alinhamento;
    };
    // Reads the kind and the layout of the current document; true when an export applies.
    bool TemExportacao();
    // The dataset to a spreadsheet file opened with the desktop's program;
    // true when it was written (the print then stops).
    bool ExportaExcel(const QString& dataset);
    // The dataset to a text file of fixed widths, asked in a save dialog;
    // false (after the message) when the file cannot be written: the print stops.
    bool ExportaTexto(const QString& dataset);
    // A record's line of the text export (the layout's fields in the dataset's order).
    QString LinhaTexto(const TDadosGerador& dados, int linha) const;
    // The save dialog of the text export (tests script it): the file, empty when cancelled.
    static inline std::function<QString(const QString& dataset)> ArquivoTexto;
    int Exportacao = 0;                      // 0 none, 1 spreadsheet, 2 text file
    bool ExportarDados = false;              // the parameter form ended through its export button
    QVector<TColunaExportacao> LayoutExportacao;

    TGeradorParams Parametros;
    bool ValoresDados = false;   // the values came from the calling screen
    QString FiltroCategoria;     // NOME_INTERNO the next document tree is restricted to

    // Runs inside the save's transaction once the header is written, before
    // the components (the two-workstation tests save another document there).
    static inline std::function<void()> AntesDosComponentes;

    // The current document.
    qint64 CodigoDocumento = 0;
    QString NomeDocumento;
    int TipoDocumento = 1;   // 1 report, 2 chart
    TCategory Categoria;
    bool ModoDesenho = false;

private:
    void ItemMenuModeloClick(QAction* item);
    bool VerificaParametros();
    void FimDaImpressao();

    DbConnection& m_conexao;
    std::unique_ptr<TfrmPrincipalGerador> m_janela;
    std::unique_ptr<TfrmRelat> m_relat;
    QHash<QString, TDadosGerador> m_dados;   // by upper-cased name
    QVariantMap m_prefeitura;                // the municipality and system parameters, during a print
    bool m_escolhaPopup = false;             // the current name came from a print popup
    bool m_imprimindo = false;
};
