// The documents of the same category that print after a document: the
// ticked ones are stored as its attachments in one transaction.
#pragma once

#include <QDialog>

#include <functional>

class DbTransaction;
class QLabel;
class QListWidget;
class QPushButton;
class TGenerator;

class TfrmAnexoDocumento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAnexoDocumento(TGenerator& gerador, QWidget* parent = nullptr);
    // How the window is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmAnexoDocumento& janela)> Exibe;
    // Runs before each attachment row is written (tests inject a failure).
    static inline std::function<void(DbTransaction& tx, const QString& nome)> AntesDoItem;

    // The other documents of the category, the attached ones ticked.
    void Preenche();
    // Stores the ticked ones; false (after the message) when nothing changed.
    bool Grava();

    QListWidget* lstAnexos;
    QLabel* lblDocumento;
    QLabel* lblCategoria;
    QPushButton* btnOk;
    QPushButton* btnFechar;

private:
    TGenerator& m_gerador;
};
