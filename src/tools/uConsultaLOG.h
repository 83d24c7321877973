// "Consulta Alterações": the field-by-field change log of the log database,
// filtered by period, table, operation, user and text. Read only.
#pragma once

#include "fCustomBase.h"

#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TfrmConsultaLOG : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConsultaLOG(QWidget* parent = nullptr);

    QDateEdit *edtDataInicial, *edtDataFinal;
    QComboBox *cmbTabela, *cmbOperacao, *cmbUsuario;
    QLineEdit* edtFiltro;
    QPushButton *btnConsultar, *btnFechar;
    QTableWidget* grdLOG;
    QPlainTextEdit* mmoConteudo;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QLabel* lblQuantidade;

    void FormShow(QObject* Sender) override;
    void btnConsultarClick();
    void btnFecharClick();

    static constexpr int kTamanhoGrade = 800;   // characters of a value shown in the grid

private:
    void mostraLinhaAtual();
    QStringList m_codigosUsuario;   // same order as cmbUsuario, after "Todos"
    QStringList m_valores;          // whole value of each grid row
};
