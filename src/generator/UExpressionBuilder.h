// The composer of label texts and group expressions: it inserts the
// placeholders the print expands ("</EMP_NOME>", "</PARAM>",
// "</dataset.FIELD>") and the names of the expression functions.
#pragma once

#include <QDialog>
#include <QFont>

#include <functional>

class QLabel;
class QListWidget;
class QComboBox;
class QTextEdit;
class QListWidgetItem;
class TGenerator;

class TfrmExpressionBuilder : public QDialog {
    Q_OBJECT
public:
    // banda: the text edited is a band's expression (fields go in without brackets).
    TfrmExpressionBuilder(TGenerator& gerador, const QString& texto, const QFont& fonte, const QString& componente,
                          bool banda, QWidget* parent = nullptr);

    // How the window is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmExpressionBuilder& janela)> Exibe;
    int Executa();

    QString Texto() const;
    // Places a text over the selection of "Expressão" (or at the caret);
    // recuo moves the caret back that many characters afterwards.
    void Insere(const QString& texto, int recuo = 0);
    void EscolheDataSet(const QString& nome);

    QTextEdit* edtExpressao = nullptr;
    QListWidget* lstFuncoes = nullptr;
    QLabel* lblSintaxe = nullptr;
    QLabel* lblDescricao = nullptr;
    QListWidget* lstVariaveis = nullptr;
    QListWidget* lstParametros = nullptr;
    QComboBox* cbxDataSets = nullptr;
    QListWidget* lstCampos = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Preenche();
    void DuploClique(QListWidget* lista, QListWidgetItem* item);
    TGenerator& m_gerador;
    bool m_banda;
    bool m_preenchido = false;
};
