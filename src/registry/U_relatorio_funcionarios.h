// "Relatório de Funcionários": professionals with their activities, simple
// or detailed, each optionally grouped by specialty; and its four layouts.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"
#include "fCustomRel.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The four layouts: detalhado chooses the block per professional, agrupado
// the groups by specialty.
class Tfrm_rel_funcionario : public TfrmCustomRel {
    Q_OBJECT
public:
    Tfrm_rel_funcionario(bool detalhado = false, bool agrupado = false, QWidget* parent = nullptr);
    TReportGroup* grupo = nullptr;
    void AvancaPagina(bool avanca);
};

class Tfrm_relatorio_funcionarios : public TfrmCustomBase {
    Q_OBJECT
public:
    enum TAtivo { atNenhum, atAtivos, atInativos };
    explicit Tfrm_relatorio_funcionarios(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista funcionario, especialidade, unidade;
    QComboBox* rgAtivo;             // Nenhum, Ativos, Inativos
    QComboBox* rgOrdem;             // Código, Nome
    QCheckBox* chkEspecialidade;    // "Quebrar por" "Especialidade"
    QCheckBox* chkDetalhado;
    QCheckBox* chkAvancaPagina;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    QString MontaSQL();
    void btnImprimirClick();
};
