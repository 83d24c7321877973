// The remounted BPA rows of a competence whose age lies outside their
// procedure's range, with the age corrected in place.
#pragma once

#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TFrmConsistenciaBPA_Idade : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmConsistenciaBPA_Idade(QWidget* parent = nullptr);

    QLineEdit* edtCompetencia;
    QLineEdit* edtUnidade;
    QLineEdit* edtNomeUnidade;
    QTableView* grdIdades;
    QPushButton* btnConsiste;
    QPushButton* btnGravar;
    QPushButton* btnFechar;
    TClientDataSet* cdsIdades;

    void FormShow(QObject* Sender) override;
    void edtUnidadeEnter();
    void edtUnidadeExit();
    void btnConsisteClick();
    void btnGravarClick();
    // Writes the typed age of the list's row; false (nothing kept) when it is no whole number of 0 or more.
    bool GravaIdade(int linha, const QString& texto);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDataSetModel* m_modelo = nullptr;
};
