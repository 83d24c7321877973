// "Histórico de Atendimentos e Medicamentos": the patients attended in a
// period with their attendances and, on request, their medicines.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmRel_HistorAtend : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRel_HistorAtend(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    RelCadastro::TFiltroLista paciente, medico, municipio;
    QCheckBox* chkMedicamento;   // "Lista Medicamentos"
    QCheckBox* chkExerce;        // "Exerce Medicina"
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void bt_okClick();
};
