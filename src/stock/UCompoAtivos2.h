// Register of the active components (COMPOATIVOS) that medicines list; a
// controlled component makes its medicines subject to special control.
#pragma once

#include "UBase_Cad.h"

class QCheckBox;
class QLineEdit;

class TfrmCompoAtivos2 : public TfrmBase_Cad {
    Q_OBJECT
public:
    explicit TfrmCompoAtivos2(QWidget* parent = nullptr);

    TClientDataSet* cdsCompoAtivos;   // cdsCadastro
    QLineEdit* dbedtDCB;
    QCheckBox* chkControlado;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;

    void FormShow(QObject* Sender) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;

    static void Registra();
};
