// "Relatório de Controle de Viagem": the controlled trips whose legs left in
// a period, with their legs and passengers, or their legs under each driver.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class Tfrm_relatorio_viagem_tr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_viagem_tr(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QToolButton* spbtnPesqInic;
    QToolButton* spbtnPesqTerm;
    QCheckBox* ck_viagem;
    QLineEdit* edt_viagem;
    QToolButton* spbtnPesqViagem;
    QCheckBox* ck_veiculo;
    QLineEdit* edt_veiculo;
    QToolButton* sbtVeiculo;
    QCheckBox* ck_motorista;
    QLineEdit* edt_motorista;
    QToolButton* sbtMotorista;
    QCheckBox* ck_Reserva;
    QLineEdit* edt_Reserva;
    QToolButton* sbtReserva;
    QCheckBox* ChbListaPassageiros;
    QButtonGroup* rgQuebra;   // 0 none, 1 vehicle, 2 driver
    QButtonGroup* rgOrdem;    // 0 code, 1 date
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void spbtnPesqViagemClick();
    void sbtVeiculoClick();
    void sbtMotoristaClick();
    void sbtReservaClick();
    void bt_okClick();
    // The period on the legs' departure and the ticked lists.
    QString Condicoes(QVariantList& params) const;
    QString SqlViagens(QVariantList& params) const;
    QString SqlMotoristas(QVariantList& params) const;

private:
    void ImprimeViagens();
    void ImprimeMotoristas();
};
