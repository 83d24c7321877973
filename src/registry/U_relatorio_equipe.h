// "Relatório de Equipes de Saúde": teams with their professionals, listed or
// grouped by area or unit.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class Tfrm_relatorio_equipe : public TfrmCustomBase {
    Q_OBJECT
public:
    enum TQuebra { qbSem, qbArea, qbUnidade };
    explicit Tfrm_relatorio_equipe(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista equipe, area, unidade;
    QCheckBox* chkPopulacao;
    QListWidget* clbPopulacao;      // Quilombolas, Assentados, Geral, PSE, Pronasci, Indígena, Ribeirinha
    QCheckBox* chkBucal;
    QComboBox* cbBucal;
    QComboBox* rgOrdem;             // Código, Descrição
    QComboBox* rgQuebra;            // Sem Quebra, Área, Unidade
    QCheckBox* chkAvancaPagina;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    QString MontaSQL();
    void btnImprimirClick();
    void EmiteLista(const QString& sql);
    void EmiteAgrupado(const QString& sql);
};
