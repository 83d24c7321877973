// "Relatório  de Atendimentos de Pacientes": the patients who used each
// area of the system most in a period.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmSel_ResumoPaciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSel_ResumoPaciente(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    RelCadastro::TFiltroLista paciente, unidade;
    QLineEdit* EditRegistros;        // "Qtdd. a Imprimir.:"
    QLineEdit* edtQtdAtend;          // "Quant. Atendim.:"
    QCheckBox* chkMedico;
    QCheckBox* chkRecepcao;
    QCheckBox* chkExame;
    QCheckBox* chkTransp;
    QCheckBox* chkCMInterna;
    QCheckBox* chkCentMarc;
    QCheckBox* chkVacina;
    QCheckBox* chkBenef;
    QCheckBox* chkFarmacia;
    QComboBox* rgOrdem;              // Quantidade, Nome Pac., Nome Bairro
    QPushButton* btnImprime;
    QPushButton* bt_fechar;

    // One area of the report, in the order they print.
    struct TArea {
        QString sufixo, titulo, tabela, paciente, data, unidade, juncao;
        QCheckBox* check;
    };
    QList<TArea> Areas() const;

    void FormShow(QObject* Sender) override;
    void btnImprimeClick();
    // The SQL of one area and its bound values.
    QString MontaSQLModulo(const TArea& area, QVariantList& params);
};
