// The generator's grid search over a SELECT: the parameter form's F2. A
// click on a column title sorts by it; typing moves to the first row whose
// sort column starts with the text typed; Enter or a double click chooses.
#pragma once

#include <QDialog>
#include <QVector>

#include <functional>

class QLabel;
class QTableWidget;
class TGenerator;

class TfrmPesquisaGerador : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesquisaGerador(TGenerator& gerador, QWidget* parent = nullptr);

    // Runs the search modally; the return column's value of the row chosen
    // ("" when none).
    QString Pesquisa(const QString& retorno, const QString& select);
    // Loads the rows (no window); false after "SQL de pesquisa incorreto.".
    bool Abre(const QString& retorno, const QString& select);

    QTableWidget* grid;
    QLabel* lblAjuda;
    QString Resultado;

    void OrdenaPor(int coluna);
    void Digita(const QString& texto);   // a typed character, "\b" for backspace

    // How the window is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmPesquisaGerador& janela)> Exibe;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Escolhe();
    TGenerator& m_gerador;
    QString m_retorno;
    QStringList m_campos;
    int m_ordem = -1;
};
