// "Relatório das Viagens": the reservations of a period with the controlled
// trip that served them and their passengers, by destination or by vehicle.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFrmRelatorioViagem : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmRelatorioViagem(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QCheckBox* ck_viagem;
    QLineEdit* edt_viagem;
    QToolButton* spbtnPesqViagem;
    QCheckBox* ck_motorista;
    QLineEdit* edt_motorista;
    QToolButton* spbtnPesqMotorista;
    QCheckBox* ck_veiculo;
    QLineEdit* edt_veiculo;
    QToolButton* spbtnPesqVeiculo;
    QCheckBox* ck_Reserva;
    QLineEdit* EdtReserva;
    QToolButton* spbtnPesqReserva;
    QCheckBox* ChbListaPassageiros;
    QCheckBox* chkQuebra;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void spbtnPesqViagemClick();
    void spbtnPesqMotoristaClick();
    void spbtnPesqVeiculoClick();
    void spbtnPesqReservaClick();
    void bt_okClick();
    // The rows of the report: one per reservation, leg and (with the list) passenger.
    QString MontaSQL(QVariantList& params) const;
    // The same statement for the given options, period and lists (the benchmark's entry).
    static QString MontaSQL(bool passageiros, bool porVeiculo, const QString& dataInicial, const QString& dataFinal,
                            const QString& viagens, const QString& motoristas, const QString& veiculos,
                            const QString& reservas, QVariantList& params);
    // The reservations of the report in its order, one row each (its code).
    // With sqlGrupos, it gets the groups in order (by destination, the
    // destinations and vehicle descriptions; by vehicle, the vehicles and
    // reservation dates), and the statement returned gives the reservations
    // of one of them (its two values bound after params).
    static QString MontaSQLOrdem(bool porVeiculo, const QString& dataInicial, const QString& dataFinal, const QString& viagens,
                                 const QString& motoristas, const QString& veiculos, const QString& reservas, QVariantList& params,
                                 QString* sqlGrupos = nullptr);
};
