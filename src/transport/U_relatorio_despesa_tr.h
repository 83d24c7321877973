// "Relatório de Despesa": the expense items of the trips' cost records with
// their origin, type and trip, plain or grouped by origin or by type.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Tfrm_relatorio_despesa_tr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_despesa_tr(QWidget* parent = nullptr);

    QCheckBox* ck_despesa;
    QLineEdit* edt_despesa;
    QToolButton* spbtnPesqDespesa;
    QCheckBox* ck_Reserva;
    QLineEdit* edt_Reserva;
    QToolButton* spbtnPesqReserva;
    QCheckBox* ck_origem;
    QComboBox* cbx_origem;
    QCheckBox* ck_tipo;
    QComboBox* cbx_tipo;
    QCheckBox* ck_quebra;
    QRadioButton* rd_origem;
    QRadioButton* rd_tipo;
    QCheckBox* ck_avancar;
    QRadioButton* rd_codigo;
    QRadioButton* rd_descricao;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void ck_origemClick();
    void ck_tipoClick();
    void ck_quebraClick();
    void spbtnPesqDespesaClick();
    void spbtnPesqReservaClick();
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;
};
