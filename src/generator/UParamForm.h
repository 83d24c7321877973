// The run-time form of a document's print parameters: one row per
// parameter (a list of choices or a typed value), built for each print. It
// asks for the values, or only checks those a screen handed over and opens
// with just the missing ones to complete.
#pragma once

#include <QDialog>
#include <QVector>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGenerator;

class TParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TParamForm(TGenerator& gerador, QWidget* parent = nullptr);

    // Builds the rows, then checks the given values or shows the form;
    // the outcome is the form's result (Accepted: print).
    int Executa();
    // OK: stores the values; keeps the form open on a missing or refused one.
    bool Confirma();

    QLabel* lblTitulo;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnExport = nullptr;   // "Excel" or "Texto" when the document has an export layout
    static constexpr int Exporta = 2;   // the form's result through btnExport
    QWidget* Editor(const QString& nome) const;   // the editor of a parameter
    // F2 in an edit (or its search button): the search of the parameter's
    // SELECT; the value chosen is appended to what the edit holds.
    void PesquisaValor(const QString& nome);
    QLabel* Rotulo(const QString& nome) const;

    // How the form is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TParamForm& form)> Exibe;

private:
    struct TLinha {
        int item = 0;
        QLineEdit* edit = nullptr;
        QComboBox* lista = nullptr;
        QLabel* rotulo = nullptr;
    };
    void Monta();
    void ItemClick(const TLinha& linha);
    int Mostra();
    // A value refused with its message: the form keeps the focus on its
    // editor; refused in the values a screen gave, the form opens for the
    // user to correct it (only that editor and missing ones enabled).
    bool Recusa(const TLinha& linha, const QString& mensagem);
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    TGenerator& m_gerador;
    QVector<TLinha> m_linhas;
    bool m_mostrando = false;
    bool m_abriu = false;
};
