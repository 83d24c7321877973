// "Pesquisa das Cotas de Laboratório": the free normal and emergency places
// of every place with daily quotas over the coming days; the chosen day and
// place go back into the open booking window.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmCotas_Laboratorio : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCotas_Laboratorio(QWidget* parent = nullptr);

    TClientDataSet* cdsCotas;   // DATA, DIASEM, LAB, NORMAL, EMERG
    QTableView* grdCotas;
    QPushButton* btnSelecionar;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    // Fills the list from the day on; false when no place has daily quotas.
    bool Carrega(const QDate& inicio);
    void btnSelecionarClick();
    void btnFecharClick();

private:
    TDataSetModel* m_modelo = nullptr;
};
