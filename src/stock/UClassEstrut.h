// The classification trees and the physical locations: one family of
// registers over CLASS_MED, CLASS_MATERIAL and CLASS_LOCALFIS. Each row has a
// reduced code (CODRED, what the products point at) and a structured code
// under the mask of CONFIG.
#pragma once

#include "UCadFarmacia.h"
#include "UClassCodigo.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

class TfrmClassEstrut : public TfrmCadFarmacia {
    Q_OBJECT
public:
    TfrmClassEstrut(TMembroClasse membro, const QString& tabela, QWidget* parent = nullptr);

    TMembroClasse Membro;
    QComboBox* cboxGrupo = nullptr;          // classes only
    QCheckBox* dbchkUsaCodEstrut = nullptr;  // classes only
    QGroupBox* gbEstrut;
    QLabel* lblCodEstrut;
    QLineEdit* dbedtCodEstrut;
    TGrupoOpcoes* rgTipo;

    // The mask of the member, trimmed, read from CONFIG.
    QString Mascara() const;
    void HabilitaCodigoEstruturado(bool on);
    bool ValidaCodigoEstruturado();

    void FormShow(QObject* Sender) override;
    void NovoRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void cdsCadastroAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void cboxGrupoClick();
    void dbedtCodEstrutChange();

protected:
    bool usaEstrutura() const;
    void mostraCodigo();
    QString m_mascara;
};
