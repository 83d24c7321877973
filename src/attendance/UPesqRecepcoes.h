// "Pesquisa de Recepções / FAA": the FAAs of the caller's query that have
// no consultation yet, narrowed by patient name; hands back the chosen one.
#pragma once

#include "DataSet.h"

#include <QDialog>
#include <QVariantList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TDataSetModel;

class TfrmPesqRecepcoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesqRecepcoes(QWidget* owner = nullptr);

    QLineEdit* edtPesq;
    QTableView* grdSemConsulta;
    QLineEdit* edtQuant;
    QLineEdit* dbedtMotivo;
    QPushButton* btnTodos;
    QPushButton* btnFechar;
    TClientDataSet* cdsSemConsulta;

    QString Retorno;
    int DiasConsulta = 30;

    // Loads the query (values bound), shows the window modally and returns
    // the key of the chosen row (empty without a choice).
    QString Pesquisa(const QString& campoChave, const QString& campoNome, const QString& sql,
                     const QVariantList& parametros);
    void CarregaRecepcoes(const QString& campoChave, const QString& campoNome, const QString& sql,
                          const QVariantList& parametros);
    int LinhasVisiveis() const;
    QString ValorVisivel(int linha, const QString& campo) const;

    void FormShow();
    void btnTodosClick();
    void edtPesqChange(const QString& texto);
    void grdSemConsultaCellClick();
    void grdSemConsultaDblClick();
    void grdSemConsultaTitleClick(int coluna);
    void grdSemConsultaKeyPress(QChar tecla);
    void btnFecharClick();

    // Tests and the benchmark: runs once the window is shown, inside its modal loop.
    static inline std::function<void(TfrmPesqRecepcoes&)> AoExibir;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void atualizaContagem();
    void mostraLinha();
    QString m_campoChave, m_campoNome;
    bool m_linhaEscolhida = false;
    bool m_ordemAsc = true;
    TDataSetModel* m_modelo = nullptr;
    QSortFilterProxyModel* m_filtro = nullptr;
};
