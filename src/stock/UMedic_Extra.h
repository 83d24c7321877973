// "Medicamentos (Extras)": medicines the pharmacy does not stock, named by
// the consultation's prescriptions and by the court-ordered supplies.
#pragma once

#include "UCadFarmacia.h"

class QCheckBox;
class QToolButton;

class TfrmMedic_Extra : public TfrmCadFarmacia {
    Q_OBJECT
public:
    explicit TfrmMedic_Extra(QWidget* parent = nullptr);

    QLineEdit* dbedtClasse;
    QLineEdit* edtNomeClasse;
    QToolButton* spbtnPesqClasse;
    QToolButton* spbtnCriaClasse;
    QLineEdit* dbedtPreco;
    QCheckBox* dbchkAtivo;

    void NovoRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void cdsCadastroAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void dbedtClasseExit();
    void spbtnPesqClasseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
