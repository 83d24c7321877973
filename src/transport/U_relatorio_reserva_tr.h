// "Relatório de Reserva de Veículo": the trips of a period as trip sheets,
// one after the other or grouped by vehicle or driver.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Tfrm_relatorio_reserva_tr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_reserva_tr(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QCheckBox* ck_reserva;
    QLineEdit* edt_reserva;
    QToolButton* spbtnPesqReserva;
    QCheckBox* ck_veiculo;
    QLineEdit* edt_veiculo;
    QToolButton* spbtnPesqVeiculo;
    QCheckBox* ck_motorista;
    QLineEdit* edt_motorista;
    QToolButton* spbtnPesqMotorista;
    QCheckBox* ck_quebra;
    QRadioButton* rd_veiculo;
    QRadioButton* rd_motorista;
    QCheckBox* ck_avancar;
    QCheckBox* ChKImprimeEquipBordo;
    QRadioButton* rd_nome;
    QRadioButton* rd_destino;
    QRadioButton* rd_hora;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void ck_quebraClick();
    void spbtnPesqReservaClick();
    void spbtnPesqVeiculoClick();
    void spbtnPesqMotoristaClick();
    void bt_okClick();
    // The trips' statement with its bound values (grouped: by vehicle or driver).
    QString MontaSQL(QVariantList& params, bool agrupado) const;

private:
    QString Ordem() const;
    void ImprimeSimples();
    void ImprimeAgrupado();
};
