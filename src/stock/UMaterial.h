// Material register (MATERIAL): a smaller twin of the medicine register,
// with its class, location and unit lookups, the stock panel and the
// deletion guard.
#pragma once

#include "UBase_Cad.h"

// Only pointers to these two are declared here, so forward declarations are enough.
class QCheckBox;
class TPainelSaldos;

class TfrmMaterial : public TfrmBase_Cad {
    Q_OBJECT
public:
    explicit TfrmMaterial(QWidget* parent = nullptr);

    TClientDataSet* cdsMaterial;   // cdsCadastro
    QCheckBox* chkAtivo;
    QLineEdit* dbedtNomeAbr;
    QLineEdit* dbedtClassif;
    QLineEdit* edtNomeClassif;
    QToolButton* spbtnPesqClassif;
    QToolButton* spbtnCriaClassif;
    QLineEdit* dbedtLocalF;
    QLineEdit* edtNomeLocalF;
    QToolButton* spbtnPesqLocalF;
    QToolButton* spbtnCriaLocalF;
    QLineEdit* dbedtUnMedida;
    QLineEdit* edtNomeUnMedida;
    QToolButton* spbtnPesqUnMedida;
    QToolButton* spbtnCriaUnMedida;
    QLineEdit* dbedtPreco;
    QLineEdit* dbedtQtMin;
    TPainelSaldos* pnlSaldos;

    // The override keyword makes the compiler reject a signature that no longer matches the
    // virtual one in TfrmBase_Cad; a method that drifted would otherwise just stop being called.
    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro() override;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void cdsCadastroBeforeOpen(TClientDataSet& DataSet) override;
    void cdsCadastroAfterScroll(TClientDataSet& DataSet) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    // From here on the handlers are not overrides, so the base class cannot reach them through a
    // virtual call; this class has to wire them itself.
    void dbedtNomeAbrEnter();
    void dbedtNomeAbrExit();
    void dbedtClassifExit();
    void dbedtLocalFExit();
    void dbedtUnMedidaExit();
    void spbtnPesqClassifClick();
    void spbtnPesqLocalFClick();
    void spbtnPesqUnMedidaClick();

    static void Registra();

protected:
    // Qt calls this only for objects on which the form was installed as filter, and a true result
    // keeps the event from the watched widget.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString nomeDe(const QString& sql, const QString& codigo) const;
    // Callers that leave out seleciona get false.
    void recusa(const QString& texto, QWidget* foco, bool seleciona = false);
    void pesquisa(const QString& nome, const QString& titulo, const QString& sql, QLineEdit* campo, QWidget* proximo);
    bool guardaExclusao();
};
