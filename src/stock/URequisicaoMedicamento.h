// Requisitions of medicines: the twin of the material requisition, with a
// requisition type (purchase or transfer) and items keyed by their generator.
#pragma once

#include "URequisicaoMaterial.h"

class QButtonGroup;
class QGroupBox;

class TfrmRequisMedic : public TfrmRequisicao {
    Q_OBJECT
public:
    explicit TfrmRequisMedic(QWidget* parent = nullptr);

    QLineEdit* edtCodMedicam;
    QToolButton* btnPesqMed;
    QToolButton* spbtnCriaMedic;
    QTableView* grdMedicam;
    QGroupBox* dbrgTipoReq;
    QButtonGroup* grpTipoReq;

    void NovaRequisicao() override;
    void btnMaisClick() override;
    void btnMenosClick() override;
    void edtCodProdutoExit() override;
    void btnPesqProdutoClick() override;
    void edtCodMedicamExit() { edtCodProdutoExit(); }
    void dscMedicamDataChange();
    // 0 purchase, 1 transfer, -1 none chosen.
    int TipoRequisicao() const;

protected:
    QString TextoSemItens() const override;
    QString TextoAlmoxInvalido() const override;
    QString TextoOrgaoInvalido() const override;
    QString NomePesquisa() const override;
    QString SQLItens() const override;
    QString SQLCabecalho() const override;
    void Imprime() override;
    void AposAbrirCodigo() override;

private:
    void mostraTipo();
};
