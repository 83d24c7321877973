// The register of the generator's categories: name, heading text of the
// parameter form and parent category. Categories the system ships cannot be
// deleted; the internal name is set once, when a category is created.
#pragma once

#include <QDialog>
#include <QVector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TGenerator;

class TfrmCadCategoria : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCadCategoria(TGenerator& gerador, QWidget* parent = nullptr);

    QListWidget* lstCategorias;
    QLineEdit* edtNome;
    QLineEdit* edtTexto;
    QComboBox* cbPai;
    QPushButton* btnNovo;
    QPushButton* btnSalvar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    void Novo();
    bool Salva();     // Ctrl+S
    bool Exclui();
    void Mostra(int linha);

private:
    struct TCat {
        qint64 cod = 0;
        QString nome, texto, interno, nomeInterno;
        QVariant pai;
    };
    void Carrega(qint64 manter = 0);
    void keyPressEvent(QKeyEvent* e) override;

    TGenerator& m_gerador;
    QVector<TCat> m_cats;
    qint64 m_novo = 0;   // code drawn for the category being created (0: editing)
    int m_atual = -1;
};
