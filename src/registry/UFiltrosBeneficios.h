// "Relatório de Benefícios": the benefit list with its classes.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TFrmFiltrosBeneficios : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmFiltrosBeneficios(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista classif, benef;
    QCheckBox* chkQuebra;           // "Quebrar relatório por Classificação do Benefício"
    QComboBox* rgOrdem;             // Código Benef., Descrição, Classificação
    QPushButton* btnImprimir;
    QPushButton* BtnFechar;

    enum { orCodigo = 0, orDescricao = 1, orClassificacao = 2 };

    QString MontaSQL(QVariantList& params);
    void btnImprimirClick();
    void spbtnPesqBenefClick();
    // The benefit searches' condition on the class edit: one class code, or
    // a class that does not exist when the edit holds anything else.
    static QString CondicaoClasse(const QString& textoClasse, const QString& campo);
};
