// The SQL command editor of the designer: the document's datasets with the
// SQL each one runs, and the document's arguments (its print parameters).
#pragma once

#include <QDialog>
#include <QSyntaxHighlighter>
#include <QVariantMap>
#include <QVector>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TGenerator;
class TfrmPrincipalGerador;

// The colouring of the SQL keywords: whole words, in any case, in blue.
class TGeradorCommand : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TGeradorCommand(QTextDocument* documento);
    static const QStringList& PalavrasChave();

protected:
    void highlightBlock(const QString& texto) override;
};

class TfrmCommand : public QDialog {
    Q_OBJECT
public:
    TfrmCommand(TGenerator& gerador, TfrmPrincipalGerador* dono);
    ~TfrmCommand() override;
    // How the window is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmCommand& janela)> Exibe;
    // The editor while it exists (the print shows its errors there).
    static TfrmCommand* Ativo();

    // Grid columns.
    enum Coluna { colOrdem, colParametro, colNome, colCampo, colTexto, colTipoDado, colRequerido, colObjeto, colDataSet, colTotal };

    QComboBox* cbDataSet;
    QPushButton* btnCriaDataSet;
    QPushButton* btnExcluiDataSet;
    QTabWidget* pgcComando;
    QTextEdit* MemoCommand;
    QTabWidget* pgcMensagens;
    QPlainTextEdit* MemoMensagem;
    QTableWidget* grdArgumentos;
    QLineEdit* edtRetorno;
    QLineEdit* edtValor;
    QLineEdit* edtInvalidate;
    QLineEdit* edtMensagemErro;
    QPlainTextEdit* mmComandoF2;
    QLineEdit* edtAlias;
    QToolButton* btnNovoArgumento;
    QToolButton* btnAplicaArgumento;
    QToolButton* btnCancelaArgumento;
    QToolButton* btnExcluiArgumento;
    QPushButton* btnOk;
    QPushButton* btnFechar;
    QPushButton* btnExecutar;
    TGeradorCommand* Destaque;

    void MemoCommandChange();
    void EscolheDataSet(const QString& nome);
    bool Ok();
    void Fechar();
    void Executar();
    void CriarDataSet();
    void ExcluirDataSet();
    void MostraMensagem(const QString& texto);
    bool TextoModificado() const { return m_modificado; }

    // Arguments: the rows of the document, edited here and stored by "OK".
    struct TArgumento {
        QVariantMap campos;   // by column name
        bool novo = false;
        bool alterado = false;
    };
    const QVector<TArgumento>& Argumentos() const { return m_argumentos; }
    bool ArgumentosPendentes() const;
    void AbreArgumentos();
    void NovoArgumento();
    void AplicaArgumento();
    void CancelaArgumentos();
    void ExcluiArgumento();
    // A choice in a cell's drop-down list (its entry's position).
    void EscolheLista(int linha, int coluna, int indice);
    // The entries of a drop-down column (empty for the others).
    QStringList Lista(int coluna) const;
    // What a cell shows.
    QString Exibicao(int linha, int coluna) const;
    void DefineCampo(int linha, const QString& campo, const QVariant& valor);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void PreencheDataSets();
    void MostraArgumentos();
    void MostraLinha(int linha);
    void MostraDetalhe(int linha);
    void PoeLista(int linha, int coluna);
    void RefazLista();
    QString Comando(const QString& dataset) const;
    void DefineComando(const QString& dataset, const QString& texto);

    TGenerator& m_gerador;
    TfrmPrincipalGerador& m_dono;
    QVector<TArgumento> m_argumentos;
    QVector<QVariant> m_excluidos;
    bool m_modificado = false;
    bool m_mostrando = false;
    QString m_recusado;
    int m_listaLinha = -1, m_listaColuna = -1;
};
