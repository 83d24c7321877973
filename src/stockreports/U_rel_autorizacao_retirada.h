// "Relatório de Autorização de Retirada": the medicine withdrawal
// authorisations of a period, listed one by one, or their medicines summed,
// optionally grouped by patient, prescriber or health program; and its
// three layouts.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QGroupBox;

// Layouts: 0 the listing, 1 the medicines, 2 the medicines per group.
class Tfrm_rel_autorizacao_retirada : public TRelEstoque {
public:
    enum TModelo { Listagem, Medicamento, Grupo };
    // rotuloGrupo, campoGrupo (printed) and chaveGrupo (the field the group
    // changes with) only for the grouped layout.
    Tfrm_rel_autorizacao_retirada(TModelo modelo, bool avancaPagina, const QString& rotuloGrupo = QString(),
                                  const QString& campoGrupo = QString(), const QString& chaveGrupo = QString());
    TReportBand* DetailBand1;
};

class Tfrm_relatorio_autorizacao_retirada : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_autorizacao_retirada(QWidget* parent = nullptr);

    TFiltroLista medicamento, paciente, profissional, programa;
    QCheckBox* chkMedic;
    QLineEdit* edt_medicamento;
    QCheckBox* chkPaciente;
    QLineEdit* edt_paciente;
    QCheckBox* chkProfiss;
    QLineEdit* edt_Profiss;
    QCheckBox* chkPrograma;
    QLineEdit* edt_programa;
    QCheckBox* ck_listagem;
    QCheckBox* ck_avancar;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgQuebra;
    QGroupBox* gbQuebra;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void ck_listagemClick();
    void Imprime() override;

    QString SQLListagem() const;
    QString SQLMedicamento() const;
    QString SQLMedicamentoGrupo() const;

private:
    QString Filtros(bool soPaciente) const;
    bool PorNome() const;
};
