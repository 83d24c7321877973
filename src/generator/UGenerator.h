// The report generator's engine: one instance made after the login on the
// main connection. It holds the current document (code, name, kind, its
// category) and the designer window that keeps the loaded components, draws
// generator values and saves the document.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class DbConnection;
class TfrmPrincipalGerador;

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

class TGenerator : public QObject {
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

    // The current document.
    qint64 CodigoDocumento = 0;
    QString NomeDocumento;
    int TipoDocumento = 1;   // 1 report, 2 chart
    TCategory Categoria;
    bool ModoDesenho = false;

private:
    DbConnection& m_conexao;
    std::unique_ptr<TfrmPrincipalGerador> m_janela;
};
