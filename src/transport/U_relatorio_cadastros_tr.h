// The transport register listings: "Relatório de Veículos", "Relatório de
// Motorista", "Relatório de Distâncias" and "Relatório de Material", each a
// filter window that chooses its layout and previews it.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

// Only pointers to these classes are held here, so forward declarations are enough; code that uses
// the widgets includes the Qt headers itself.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Vehicle listing, with an optional break by brand or fuel and a short or detailed layout.
class Tfrm_relatorio_veiculos_tr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_veiculos_tr(QWidget* parent = nullptr);

    // The widget pointers have no default value; the constructor sets them all, and the widgets
    // belong to their Qt parents.
    QCheckBox* ck_veiculo;
    QLineEdit* edtVeiculo;
    QToolButton* spbtnPesqVeic;
    QCheckBox* ck_marca;
    QLineEdit* edtMarca;
    QToolButton* spbtnPesqMarca;
    QCheckBox* ck_combustivel;
    QLineEdit* edtCombust;
    QToolButton* spbtnPesqComb;
    QCheckBox* ck_quebra;
    // These two mean something only while ck_quebra is ticked; ck_quebraClick clears and disables
    // them otherwise.
    QRadioButton* rd_marca;
    QRadioButton* rd_combustivel;
    QCheckBox* ck_avancar;
    QCheckBox* ck_detalhado;
    QRadioButton* rd_codigo;
    QRadioButton* rd_placa;
    QRadioButton* rd_descricao;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void ck_quebraClick();
    void spbtnPesqVeicClick();
    void spbtnPesqMarcaClick();
    void spbtnPesqCombClick();
    void btnImprimirClick();
    // Empties params first, then fills it to match the statement returned, so the two must be used
    // together.
    QString MontaSQL(QVariantList& params) const;
};

// Driver listing. Unlike the vehicle window, it reads order and break from button groups by id.
class Tfrm_relatorio_motorista_tr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_motorista_tr(QWidget* parent = nullptr);

    QCheckBox* ck_categoria;
    // The item's position, not its text, is the value searched for in the register.
    QComboBox* cbx_categoria;
    QCheckBox* ck_motorista;
    QLineEdit* edt_motorista;
    QToolButton* spbtnPesqMotorista;
    QCheckBox* ck_avancar;
    QCheckBox* ck_detalhado;
    QButtonGroup* rgOrdem;    // 0 code, 1 name
    QButtonGroup* rgQuebra;   // 0 none, 1 category
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void ck_categoriaClick();
    void spbtnPesqMotoristaClick();
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;
};

// Distance listing, sorted by code, origin or destination, with one layout and no break.
class Tfrm_relatorio_distancia_tr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_distancia_tr(QWidget* parent = nullptr);

    QCheckBox* ck_distancia;
    QLineEdit* edt_distancia;
    QToolButton* spbtnPesqDistancia;
    QCheckBox* ck_avancar;
    QRadioButton* rd_codigo;
    QRadioButton* rd_origem;
    QRadioButton* rd_destino;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void spbtnPesqDistanciaClick();
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;
};

// Material listing, the smallest of the four: one code filter, two orders and one layout.
class Tfrm_relatorio_material_tr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_material_tr(QWidget* parent = nullptr);

    QCheckBox* ck_material;
    QLineEdit* edt_material;
    QToolButton* spbtnPesqMaterial;
    QCheckBox* ck_avancar;
    QRadioButton* rd_codigo;
    QRadioButton* rd_descricao;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void spbtnPesqMaterialClick();
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;
};
