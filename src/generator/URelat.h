// The document selection window: the tree of categories with their
// documents, in which the user picks a document to print or to bind to a
// screen's print control.
#pragma once

#include <QDialog>

#include <functional>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGenerator;

class TfrmRelat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelat(TGenerator& gerador, QWidget* parent = nullptr);
    // How the window is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmRelat& janela)> Exibe;

    QTreeWidget* tvDocumentos;
    QPlainTextEdit* mmObs;
    QPushButton* btnOk;
    QPushButton* btnFechar;
    QPushButton* btnExcluir;
    QPushButton* btnExpandir;
    QPushButton* btnRecolher;

    // The popup of a document node ("Clique para excluir o documento ...").
    QMenu* MenuDoNo(QTreeWidgetItem* no);
    // Deletes the selected document after the question; true when deleted.
    bool ExcluiSelecionado();

    TGenerator& Gerador() { return m_gerador; }

private:
    TGenerator& m_gerador;
};

// Routines over the selection window.
namespace TListaRel {
// Fills the tree with the categories passing the engine's category filter
// (then cleared) and their documents; subcategories under their parents.
void MontaArvore(TfrmRelat& janela);
// A node with a parent and no children.
bool EhDocumento(const QTreeWidgetItem* no);
// OK: a document node becomes the engine's current document and the window
// closes; another node keeps the window open.
void SelecionaDocumento(TfrmRelat& janela);
}
