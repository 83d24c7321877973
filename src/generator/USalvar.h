// The save dialog of a generator document: its name (one of the stored
// documents or a new one), category, comment, export choice, decimal
// separator and preview.
#pragma once

#include "UGenerator.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmSalvar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSalvar(TGenerator& gerador, QWidget* parent = nullptr);
    // How the dialog is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmSalvar& dialogo)> Exibe;

    QComboBox* cbNome;
    QComboBox* cbCategoria;
    QPlainTextEdit* mmComentario;
    QLabel* lblExportar;
    QComboBox* cbExportar;
    QCheckBox* chkDecimal;
    QCheckBox* chkPreview;
    QPushButton* btnOk;
    QPushButton* btnCancelar;
    QPushButton* btnCategoria;

    // The answers, read after OK.
    TOpcoesSalvar Opcoes() const;
    // For a chart: the export choice and the separator box are disabled.
    void PreparaGrafico();

private:
    struct TDoc {
        qint64 cod = 0;
        QString nome, obs, categoria, formato, decimal, preview;
    };
    void Preenche();
    void CarregaCategorias();
    void NomeMudou(const QString& nome);
    void Confirma();

    TGenerator& m_gerador;
    QVector<TDoc> m_docs;
    QVector<QPair<qint64, QString>> m_categorias;
    int m_atual = -1;   // the document the dialog rests on
};
