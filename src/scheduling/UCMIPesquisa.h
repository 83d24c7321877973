// "Pesquisa": the specialist centre's lookup window. A stored search of table
// PESQUISA (a parameter, a typed value or a period, the rows to choose from)
// and scratch queries for the centre's windows, which use its one instance.
#pragma once

#include "DataSet.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmCMIPesquisa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMIPesquisa(QWidget* parent = nullptr);
    ~TfrmCMIPesquisa() override;

    // Name of the current search and outcome of the last AbrePesquisa:
    // 0 closed without a choice, 1 a row chosen, 2 "Novo".
    QString NomeIndice;
    int Retorno = 0;
    // Rules ":pX#n" (each :pX becomes n) or ":pX@n,m" (each "= :pX" becomes
    // "in (n,m)"); the values are whole numbers. They stay until set again.
    QString Filtro1, Filtro2, Filtro3;

    TClientDataSet* cdsPesquisa;
    TClientDataSet* cdsConsulta;

    QComboBox* cmbParametros;
    QComboBox* cmbOpcoes;
    QLineEdit* edtValor;
    QLineEdit* edtDtInicial;
    QLineEdit* edtDtFinal;
    QLabel* lblA;
    QPushButton* btnConsultar;
    QPushButton* btnNovo;
    QTableView* grdPesquisa;

    // Opens cdsConsulta with the text and its values; true when a row came
    // back. A failure is told to the user and gives false.
    bool AbreConsulta(const QString& sql, const QVariantList& valores = {});
    // Prepares the stored search and shows it modally; answers Retorno.
    int AbrePesquisa(const QString& nomeIndice);

    void cmbParametrosChange();
    void btnConsultarClick();
    void btnNovoClick();
    void grdPesquisaDblClick();

    // The text and values of the last search run.
    QString SqlPesquisa() const { return m_sql; }
    QVariantList ValoresPesquisa() const { return m_valores; }

    // One rule on a text; false (text unchanged) when the rule is malformed.
    static bool AplicaFiltro(QString& sql, const QString& regra);
    // The comparand goes before the first "group by", else before the first
    // "order by", else at the end.
    static QString PosicionaComparando(const QString& sql, const QString& comparando);

    // Tests: runs once the window is shown, inside its modal loop; a window
    // still open when it returns is closed without a choice.
    static inline std::function<void(TfrmCMIPesquisa&)> AoExibir;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool parametroData() const;
    void sincronizaLinha();
    TDataSetModel* m_modelo = nullptr;
    QString m_sql;
    QVariantList m_valores;
    bool m_sqlMostrado = false;
    bool m_pesquisaVazia = false;
};

// The one instance the centre's windows share; made on first use.
extern TfrmCMIPesquisa* frmCMIPesquisa;
TfrmCMIPesquisa* CMIPesquisa();

// Opens the shared search on the list named, with no filter left from an
// earlier search; true, with the chosen row's code, when the clerk picked one.
bool PesquisaCodigoCMI(const QString& lista, QString& codigo);
