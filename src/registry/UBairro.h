// "Cadastro de Bairros": the neighbourhoods (BAIRROS).
#pragma once

#include "UBase_Cad.h"

// Overrides the base window's hooks for neighbourhoods; most of them add a step and then call the
// base's version.
class TfrmBairro : public TfrmBase_Cad {
    Q_OBJECT
public:
    explicit TfrmBairro(QWidget* parent = nullptr);

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;
    void FormShow(QObject* Sender) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnExcluirClick() override;

    static void Registra();
};
