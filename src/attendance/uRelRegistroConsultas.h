// "Relatório Qtde de Consultas por Idade": the consultations of a month, day
// by day, by age band of the residents, beside the other municipalities.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TClientDataSet;
class TffmRelorioPadrao;

namespace RelCadastro { struct TFiltroLista; }

class TfrmRelQtdConsulta : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRelQtdConsulta(QWidget* parent = nullptr);
    ~TfrmRelQtdConsulta() override;

    QComboBox* cbbmes;
    QLineEdit* edtAno;
    RelCadastro::TFiltroLista* unidade;
    RelCadastro::TFiltroLista* profissional;
    QPushButton* btn_ok;
    QPushButton* btn_fechar;
    TffmRelorioPadrao* ffmRelConsultas;
    TClientDataSet* sdsConsultas;
    TClientDataSet* sdsPrefeitura;

    void btn_okClick();
    void ImprimeRelatorio();

private:
    void montaRelatorio();
};
