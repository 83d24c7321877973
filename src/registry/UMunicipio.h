// "Cadastro de Municipios": the municipalities (CIDADES), coded by IBGE.
#pragma once

#include "UBase_Cad.h"

class QLabel;
class QLineEdit;
class QToolButton;

// The code and name boxes, the buttons and cdsCadastro come from the base; the overrides fit its
// steps to CIDADES.
class TfrmMunicipio : public TfrmBase_Cad {
    Q_OBJECT
public:
    explicit TfrmMunicipio(QWidget* parent = nullptr);

    QLabel* lblIBGE;
    QLineEdit* dbedtEstado;
    QToolButton* spbtnPesqEstado;
    QLineEdit* edtNomeEstado;
    QLineEdit* dbedtCEP;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void cdsCadastroAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnExcluirClick() override;
    // Refreshes edtNomeEstado from the code in dbedtEstado; besides the focus exit, scrolling and
    // the state search call it too.
    void dbedtEstadoExit();
    void spbtnPesqEstadoClick();

    static void Registra();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
