// "Estoque de Materiais e Medicamentos": the balance rows of the session
// warehouse, found by product code or name. It only reads.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDataSetModel;

class TfrmEstMedMat : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmEstMedMat(QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QRadioButton* rbCodigo;
    QRadioButton* rbNome;
    QLineEdit* edtListaPor;
    QCheckBox* chkOcultar;
    QPushButton* Button1;
    QTableView* grdConsulta;
    TClientDataSet* cdsConsAlmox;

    void Button1Click();
    void chkOcultarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aplicaFiltro();
    TDataSetModel* m_modelo = nullptr;
    QVector<QVector<QVariant>> m_linhas;
};
