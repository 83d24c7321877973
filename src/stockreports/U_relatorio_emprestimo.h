// "Relatório de Empréstimo Equipamentos": the equipment loans to patients of
// a period by loan or return date; and its layout.
#pragma once

#include "USelRelEstoque.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class Tfrm_rel_emprestimo : public TRelEstoque {
public:
    explicit Tfrm_rel_emprestimo(bool zebrado);
    TReportBand* DetailBand1;
    // "NÃO" for "0", "SIM" for anything else, an empty value included.
    static QString Devolvido(const QVariant& devolv);
};

class Tfrm_relatorio_emprestimo : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_emprestimo(QWidget* parent = nullptr);

    QRadioButton* rd_saida;
    QRadioButton* rd_entrega;
    TFiltroLista equipamento, paciente;
    QCheckBox* chkEquipam;
    QLineEdit* edt_equipamento;
    QCheckBox* chkPaciente;
    QLineEdit* edt_paciente;
    QCheckBox* chkDevolvido;
    QComboBox* cbx_situacao;
    QCheckBox* ck_avancar;
    QCheckBox* chkZebrado;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void bt_okClick() { btnImprimirClick(); }
    void Imprime() override;
    QString MontaSQL() const;
};
