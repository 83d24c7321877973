// "Entrada de Materiais": the twin of the medicine entry for the products of
// the material register; saving a new entry moves ESTMAT through
// pr_entradamat_mov_estmat (no prices, no NF-e import).
#pragma once

#include "UEntradaEstoque.h"

class TfrmEntradaMateriais : public TfrmEntradaEstoque {
    Q_OBJECT
public:
    explicit TfrmEntradaMateriais(QWidget* parent = nullptr);

    static const TEntradaTipo Materiais;

    QLineEdit* edtClassif;
    QLineEdit* edtPrecoUnit;

    void LimpaItem(bool tudo) override;
    void HabilitaCampos(bool novo) override;
    void ImprimeComprovante() override;

    void FormShow(QObject* Sender) override;
    void edtCodigoPecaExit() override;
    void spbtnPesqItemClick() override;
    void spbtnCriaMaterialClick();
    void btnMaisClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString SQLLista() const override;

private:
    void montaItens();
};
