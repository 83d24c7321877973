// "Medicamentos Controlados": every movement of each controlled medicine in a
// period with its running stock balance, all warehouses together.
#pragma once

#include "USelRelEstoque.h"

#include <QDate>

class QButtonGroup;
class QCheckBox;
class QProgressBar;
class QPushButton;

// One movement row of the report.
struct TLinhaControlado {
    int CODMEDIC = 0;
    QString NOMEMEDIC;
    QString HISTORICO;
    qint64 QTDENTR = 0, QTDSAID = 0, QTDPERD = 0, SALDO = 0;
    QDate DATA;
    QString TIPO;       // "E" in, "S" out
    qint64 SEQ = 0;     // document code of the movement
};

class TfrmRel_MedControlado : public TRelEstoque {
public:
    TfrmRel_MedControlado();
    QVector<TLinhaControlado> Linhas;
    // Rows in the order given: 0 date, 1 medicine, 2 history.
    TListReportSource Fonte(int ordem) const;
};

class TfrmSel_MedControlado : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSel_MedControlado(QWidget* parent = nullptr);

    TFiltroLista paciente, medicamento;
    QLineEdit* edtDtInic;
    QLineEdit* edtDtTerm;
    QCheckBox* ck_paciente;
    QLineEdit* edt_paciente;
    QCheckBox* ck_Medic;
    QLineEdit* edt_Medicam;
    QCheckBox* ChkBoxIdade;
    QLineEdit* EdtIdadInic;
    QLineEdit* EdtIdadFim;
    QButtonGroup* rgSexo;
    QButtonGroup* rgOrdem;
    QProgressBar* prgbarEstoque;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void Imprime() override;
    // The controlled medicines of the medicine filter.
    QString SQLMedicamentos() const;
    // The dispensing conditions of the patient, age and sex filters (values
    // bound in the order given).
    QString FiltroPacientes(QVariantList& parametros) const;

private:
    void Movimentos(DbTransaction& tr, int cod, const QString& nome, QVector<TLinhaControlado>& linhas) const;
};
