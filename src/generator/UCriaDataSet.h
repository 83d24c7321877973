// The name and connection of a new document dataset.
#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmCriaDataSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCriaDataSet(QWidget* parent = nullptr);
    // How the dialog is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmCriaDataSet& janela)> Exibe;
    // The program's dialog: made on first use, kept until a dataset is made.
    static TfrmCriaDataSet& Instancia();
    static void Libera();

    // What "Gravar" handed back (empty when not given).
    QString Nome() const { return m_nome; }
    QString Conexao() const { return m_conexao; }
    // Shows the dialog; true when both name and connection were given.
    bool Executa();

    QLineEdit* edtNome;
    QComboBox* cbConexao;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

private:
    void Gravar();
    QString m_nome, m_conexao;
};
