// "Relatório de Patologias por Paciente": selection of patients and diseases.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TFrmFiltrosRelDoencasPac : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmFiltrosRelDoencasPac(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista paciente, doenca;
    QCheckBox* ChkZebrado;
    QCheckBox* ChkAvancar;
    // Index 0 orders by patient code, any other by patient name.
    QComboBox* RdgOrdena;           // Código, Nome
    QPushButton* BtnOk;
    QPushButton* BtnSair;

    void FormShow(QObject* Sender) override;
    void BtnOkClick();
    // Returns the condition for one column and takes params to fill, so calls must follow the
    // order of the conditions in the statement.
    QString MontaCondicaoLista(const QString& lista, const QString& coluna, QVariantList& params);
};
