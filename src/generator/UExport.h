// The export layout of a document ("Exportar para arquivo"): per dataset,
// the fields that go to the spreadsheet or text file, in their order, each
// with its heading, width, mask, fill character and alignment
// (GERADOR_EXPORT). Changes stay in the window until "OK".
#pragma once

#include <QDialog>
#include <QHash>
#include <QListWidget>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QRadioButton;
class TGenerator;
class TfrmExport;

// A field list that hands drops to the window.
class TListaCamposExport : public QListWidget {
    Q_OBJECT
public:
    TListaCamposExport(TfrmExport& janela, QWidget* parent);

protected:
    void dropEvent(QDropEvent* e) override;

private:
    TfrmExport& m_janela;
};

class TfrmExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExport(TGenerator& gerador, QWidget* parent = nullptr);

    struct TLinha {
        QString campo, label, formato, caracter;
        QVariant tamanho;
        int alinhamento = 2;
        int ordem = 0;
    };

    void EscolheDataSet(const QString& nome);
    void Adiciona();         // ">"
    void AdicionaTodos();    // ">>"
    void Remove();           // "<"
    void RemoveTodos();      // "<<"
    // A field dropped on a list at a row (-1: at the end); from the other list or inside the configured one.
    void Solta(QListWidget* alvo, const QString& campo, int linha);
    // A field clicked in either list: the pending edit posted, the box showing that field's row.
    void MostraCampo(const QString& campo);
    // "OK": the order from the list, then the rows written in one transaction; false after the error.
    bool Grava();
    // The rows of the chosen dataset as the window holds them.
    QVector<TLinha> Linhas() const { return m_linhas.value(m_dataset); }

    QComboBox* cbxDataSet = nullptr;
    TListaCamposExport* lstDisponiveis = nullptr;
    TListaCamposExport* lstConfigurados = nullptr;
    QLineEdit* edtLabel = nullptr;
    QLineEdit* edtTamanho = nullptr;
    QLineEdit* edtMascara = nullptr;
    QLineEdit* edtCaracter = nullptr;
    QRadioButton* rbCentro = nullptr;
    QRadioButton* rbDireita = nullptr;
    QRadioButton* rbEsquerda = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Posta();
    TLinha* Linha(const QString& campo);
    void NovaLinha(const QString& campo);
    void ApagaLinha(const QString& campo);

    TGenerator& m_gerador;
    QString m_dataset;
    QString m_atual;                          // the field the box edits
    QHash<QString, QVector<TLinha>> m_linhas;  // by dataset, as loaded and edited
    bool m_preenchido = false;
};
