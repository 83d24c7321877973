// "Empréstimo de Equipamentos": equipment lent to patients. A counter per
// equipment (SLDEQUIP) keeps the units on loan within the units owned.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class TDBDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFrmEmprestimoEquip : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmEmprestimoEquip(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtCodEquip;
    QLineEdit* edtNomeEquip;
    QToolButton* spbtnPesqEquip;
    QToolButton* spbtnCriaEquip;
    QLineEdit* dbedtCodPac;
    QLineEdit* edtNomePac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    TDBDateEdit* dbedtDataE;
    TDBDateEdit* dbedtDataD;
    QCheckBox* dbchkDevolvido;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* BtnAtestado;
    QPushButton* btnFechar;
    TClientDataSet* cdsEmprestimo;

    bool SomenteLeitura = false;
    // "Devolvido" as it was when the loan was shown.
    bool DevolvidoAoMostrar = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();

    void FormShow(QObject* Sender) override;
    void cdsEmprestimoAfterScroll();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtCodEquipExit();
    void spbtnPesqEquipClick();
    void dbedtCodPacExit();
    void spbtnPesqPacClick();
    void dbedtDataExit();
    void dbchkDevolvidoClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void BtnAtestadoClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    // The loan and its counter change in tr; false when every unit is lent.
    bool gravaEmprestimo(DbTransaction& tr, TPendingApply& pendentes);
    void erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta);

    bool m_conflitoChave = false;
    bool m_esgotado = false;
    bool m_mostrando = false;
};
