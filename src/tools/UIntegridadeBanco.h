// "Testa Integridade do Banco de Dados": the values of a referring column
// that have no row in a table with a one-column primary key. Every table and
// column name comes from the database's catalogue; nothing is changed.
#pragma once

#include "fCustomBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmIntegridadeBanco : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmIntegridadeBanco(QWidget* parent = nullptr);

    QLabel *lblForeign, *lblCampos, *lblPrimary, *lblOrfaos;
    QTableWidget *grdForeign, *grdCampos, *grdPrimary, *grdOrfaos;
    QLineEdit *edtPesqForeign, *edtPesqPrimary;
    QLineEdit *edtTabelaFK, *edtCampoFK, *edtTabelaPK, *edtCampoPK, *edtSenha;
    QPushButton *btnConsiste, *btnFechar;

    void FormShow(QObject* Sender) override;
    void cdsForeignAfterScroll();
    void cdsCamposAfterScroll();
    void cdsPrimaryAfterScroll();
    void edtPesqForeignChange();
    void edtPesqPrimaryChange();
    void edtSenhaExit();
    void btnConsisteClick();
    void btnFecharClick();

    // Setting keys of the two access codes of this installation.
    static QStringList ChavesCodigoAcesso();

private:
    void preencheTabelas(QTableWidget* grade, const QStringList& nomes, QLabel* rotulo, const QString& titulo);
    void filtra(QLineEdit* pesquisa, QTableWidget* grade, const QStringList& todos, QLabel* rotulo, const QString& titulo);
    QStringList m_foreign, m_primary;
};
