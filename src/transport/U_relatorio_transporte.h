// "Relatório de Transporte de Pacientes": the passengers of the trips of a
// period, counted per motive, speciality, vehicle and driver, or listed
// under one of them.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class Tfrm_relatorio_transporte : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_transporte(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QToolButton* spbtnPesqInic;
    QToolButton* spbtnPesqTerm;
    QCheckBox* ck_especialidade;
    QLineEdit* edt_especialidade;
    QToolButton* spbtnPesqEspec;
    QCheckBox* ck_motivo;
    QLineEdit* edt_motivo;
    QToolButton* spbtnPesqMotivo;
    QCheckBox* ck_motorista;
    QLineEdit* edt_motorista;
    QToolButton* sbtMotorista;
    QCheckBox* ck_veiculo;
    QLineEdit* edt_veiculo;
    QToolButton* sbtVeiculo;
    QCheckBox* ck_avancar;
    QButtonGroup* rgQuebra;   // 0 none, 1 speciality, 2 motive, 3 vehicle, 4 driver
    QButtonGroup* rgOrdem;    // 0 name, 1 trip date
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void spbtnPesqEspecClick();
    void spbtnPesqMotivoClick();
    void sbtMotoristaClick();
    void sbtVeiculoClick();
    void bt_okClick();
    // " where " and the conditions of the period and the ticked lists.
    QString Condicoes(QVariantList& params) const;
    // The list of passengers under the break column, in the chosen order.
    QString SqlLista(const QString& coluna, QVariantList& params) const;
    // The four counts: motive, speciality, vehicle, driver.
    QStringList SqlResumo(QVariantList& params) const;

private:
    void ImprimeResumo();
    void ImprimeLista();
};
