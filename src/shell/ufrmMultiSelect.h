// Multi-selection dialog: the rows of any SELECT with a check column; the
// user marks rows (one by one, all or none), filters by a column, and the
// caller gets the chosen values of the marked rows.
#pragma once

#include "DataSet.h"
#include "UFuncaoGeralUtil.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TFiltroMultiSelect;

// One column of the selection.
struct TRecField {
    QString Titulo;     // column title
    QString Campo;      // field name in the query
    bool Visivel = true;
    bool Filtra = false;    // offered in the filter list
    bool Retorna = false;   // value returned
};
using TArrayFields = QVector<TRecField>;

// Rows marked in advance: those whose Campo holds one of the values.
struct TRecRegPreSelec {
    QString Campo;
    TArrayDinamico Valores;
};

class TfrmMultiSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMultiSelect(QWidget* parent = nullptr);
    ~TfrmMultiSelect() override;

    // One entry per marked row: the Retorna columns' texts joined with ";".
    // Empty when cancelled, with no columns, no rows or a failed query.
    static QStringList Seleciona(QWidget* owner, DbConnection* conexao, const QString& caption,
                                 const TArrayFields& campos, const QString& sql, const TRecRegPreSelec& preSelecao,
                                 int posicaoFiltro);

    // Tests: runs once the window is shown, inside its modal loop; a window
    // still open when it returns is cancelled.
    static inline std::function<void(TfrmMultiSelect&)> AoExibir;

    // Components.
    QWidget* pnlTop;
    QComboBox* cmbCampos;
    QLineEdit* edtFiltro;
    QWidget* pnlCenter;
    QTableView* dbgConsulta;
    QToolButton* sbtnMarcarTodos;
    QToolButton* sbtnDesmarcarTodos;
    QWidget* pnlBottom;
    QPushButton* btnOK;
    QPushButton* btnCancelar;
    TClientDataSet* cdsConsulta;
    TDataSetModel* dtsConsulta;
    TFiltroMultiSelect* filtro;

    // Fields offered in cmbCampos, in its order.
    QStringList CamposFiltro;

    // Wraps the SQL and opens it; false (no window) when there is nothing to choose.
    bool Prepara(DbConnection* conexao, const TArrayFields& campos, const QString& sql,
                 const TRecRegPreSelec& preSelecao, int posicaoFiltro);
    QStringList Selecionados() const;
    static QString SQLEnvolvida(const QString& sql);

    // Rows the filter shows.
    int LinhasVisiveis() const;
    // Dataset row of a grid row.
    int LinhaDados(int linhaGrid) const;

    // Handlers.
    void sbtnMarcarTodosClick();
    void sbtnDesmarcarTodosClick();
    void dbgConsultaDblClick(int linhaGrid, int coluna);
    void cmbCamposChange();
    void cmbCamposKeyDown(int& Key);
    void edtFiltroChange();
    void btnOKClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void marca(const QString& valor);
    void alterna(int linhaDados);
    void aplicaFiltro();
    int colunaSelecionado() const;

    TArrayFields m_campos;
    bool m_exibido = false;
};
