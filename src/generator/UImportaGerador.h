// Copying generator documents between installations: the marked documents
// with their components, categories, print parameters and export layouts
// written to a set of five exchange files (".cds", "_Item", "_Categ",
// "_CategParam", "_Export"), and such a set read back into this database
// with new keys, categories and documents matched by name.
#pragma once

#include <QDialog>
#include <QJsonObject>
#include <QVariant>
#include <QVector>

#include <functional>

class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TGenerator;

// One exchange file: the columns (name, type, size as the exporting database
// has them) and the rows. Written as JSON with the header "formato".
struct TConjuntoTroca {
    struct TColuna {
        QString nome, tipo;
        int tamanho = 0, escala = 0;
    };
    QVector<TColuna> colunas;
    QVector<QVariantList> linhas;

    int Coluna(const QString& nome) const;   // -1 when the file lacks it
    bool Tem(const QString& nome) const { return Coluna(nome) >= 0; }
    QVariant Valor(int linha, const QString& nome) const;
    // Raises std::runtime_error with the message for a file that cannot be read.
    static TConjuntoTroca Le(const QString& arquivo);
    // False with the message in erro.
    bool Grava(const QString& arquivo, QString* erro) const;
};

class TfrmImportaGerador : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportaGerador(TGenerator& gerador, QWidget* parent = nullptr);

    // The file dialogs (tests script them): the chosen file, empty when cancelled.
    static inline std::function<QString(bool importar)> EscolheArquivo;

    void btnExportarClick();
    void btnImportarClick();
    void Operacao(bool importar);
    void Marca(int linha);           // toggles a row's mark
    void MarcaTodos();               // the popup's "Marca"/"Desmarca"
    bool Marcado(int linha) const;
    void ListaDocumentos();

    QRadioButton* rbImportar = nullptr;
    QRadioButton* rbExportar = nullptr;
    QLineEdit* edtArquivo = nullptr;
    QPushButton* btnArquivo = nullptr;
    QTableWidget* grdDocumentos = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnFechar = nullptr;
    class QAction* actMarca = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TGenerator& m_gerador;
    bool m_mostrado = false;
    bool m_importando = false;   // the progress window lets events in: no second import inside the first
};
