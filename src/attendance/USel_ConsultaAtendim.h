// "Relatório Consultas": the production lines of a period per unit and
// professional, with their quantities and procedure codes.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmSel_ConsultaAtendim : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_ConsultaAtendim(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QLineEdit* edtDiaSemanaIni;
    QLineEdit* edtDiaSemanaFim;
    RelCadastro::TFiltroLista unidade, profissional, cbo, municipio;
    QCheckBox* chkIdade;             // "Faixa etária de:"
    QSpinBox* speIdadeIni;
    QSpinBox* speIdadeFim;
    QCheckBox* chkAvPagina;
    QCheckBox* chkExerce;
    QCheckBox* chkQuebraEspec;
    QComboBox* rgOrdem;              // Data, Nome, Idade, Quant
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    enum { orData, orNome, orIdade, orQuant };

    void FormShow(QObject* Sender) override;
    void chkIdadeClick();
    void chkExerceClick();
    void MostraDiaSemana();
    void bt_okClick();
};
