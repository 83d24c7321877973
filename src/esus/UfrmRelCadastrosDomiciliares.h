// "Quantidade de Cadastros Domiciliares": the household registrations of a
// period, one row per family linked to the household (one row when it has
// none), filtered by unit, professional, team, the household's micro-area,
// family and the living conditions, grouped with the count under each group.
#pragma once

#include "UContagemEsus.h"

#include <vector>

class TComboMarcavel;

class TfrmRelCadastrosDomiciliares : public TfrmContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelCadastrosDomiciliares(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista* unidade;
    RelCadastro::TFiltroLista* profissional;
    RelCadastro::TFiltroLista* equipe;
    RelCadastro::TFiltroLista* microarea;
    RelCadastro::TFiltroLista* familia;
    QButtonGroup* rgLocalizacao;
    // The headings; their item boxes are found by name (chkTpDomicilioCasa…).
    QCheckBox* chkFiltrarTipoDomicilio;
    QCheckBox* chkFiltrarTpAcessoDomic;
    QCheckBox* chkFiltrarTratAguaDomic;
    QCheckBox* chkFiltrarDestLixo;
    TComboMarcavel* chkcompCondMoradSitMorad;
    TComboMarcavel* chkcompCondMoradMatPred;
    TComboMarcavel* chkcompCondMoradFormaEscSanit;
    TComboMarcavel* chkcompCondMoradAbastAgua;
    TComboMarcavel* chkcompCondMoradPosseUsoTerra;

    void FormShow(QObject* Sender) override;
    // Fills the five pull-down lists in the order of their codes' table.
    void CarregaListas();
    bool ValidaFiltros() override;
    bool MontaConsulta(QString& sql, QVariantList& params) override;

private:
    // A heading enables the boxes of its group while ticked; they keep their ticks.
    void habilitaGrupo(int indice);
    struct TCabecalhoCriado {
        QCheckBox* cabecalho;
        QWidget* grupo;
        std::vector<QCheckBox*> itens;
    };
    std::vector<TCabecalhoCriado> m_cabecalhos;
};
