// "Quantidade de Cadastros Domiciliares": the household registrations of a
// period, one row per family linked to the household (one row when it has
// none), filtered by unit, professional, team, the household's micro-area,
// family and the living conditions, grouped with the count under each group.
#pragma once

#include "UfrmRelContagemEsus.h"

#include <vector>

class QCheckBox;
class TComboMarcavel;

class TfrmRelCadastrosDomiciliares : public TfrmRelContagemEsus {
    Q_OBJECT
public:
    explicit TfrmRelCadastrosDomiciliares(QWidget* parent = nullptr);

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
    bool MontaConsulta(QString& sql, QVariantList& params) override;

protected:
    // A ticked heading with none of its boxes ticked is refused.
    bool ValidaProprios() override;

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
