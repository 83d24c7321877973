// "Logradouros": streets registered more than once merged into one, by hand
// (streets whose name holds a text) or, for the administrator, by an
// automatic pass over every name repeated at least a given number of times.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;

class TfrmUnifica_Rua : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmUnifica_Rua(QWidget* parent = nullptr);

    QLineEdit* edtProcurado;
    QListWidget* clbUnifica;
    QLineEdit* edtSubstituto;
    QPushButton* btnListar;
    QPushButton* btnSubstituir;
    QWidget* pnlAutomatico;
    QLabel* lblQtdRepet;
    QLineEdit* edtQtdRepet;
    QPushButton* btnConsultar;
    QTableView* dbgrdRepetido;
    QLineEdit* edtTotal;
    QPushButton* btnUnificar;
    QPushButton* btnFechar;
    TClientDataSet* cdsUnifica;     // the streets listed, item i = record i + 1
    TClientDataSet* cdsRepetido;

    void FormShow(QObject* Sender) override;
    void btnListarClick();
    void clbUnificaDblClick();
    void edtSubstitutoEnter();
    void btnSubstituirClick();
    void btnConsultarClick();
    void btnUnificarClick();
    void btnFecharClick();

    // Moves every reference of the street antigo to alvo and deletes antigo,
    // in one transaction; false (the failure shown) when the database refused.
    bool SubstituiRua(qint64 antigo, qint64 alvo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
};
