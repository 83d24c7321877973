// "Cadastro de Análises": the water samples taken at a sampling place, by a
// responsible person, for a requesting body.
#pragma once

#include "UCadEndereco.h"

class QPlainTextEdit;

// Water sample form over the generic code-and-name form. Its widgets are public and created in the
// constructor with this form as parent argument; the exit methods are called from eventFilter and
// also directly, after searches and record changes.
class Tfrm_analise : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit Tfrm_analise(QWidget* parent = nullptr);

    TClientDataSet* cdsAnalise;
    QLineEdit* dbedtData;
    QLineEdit* dbedtHora;
    // Points to the inherited name box, so it is not a separate widget.
    QLineEdit* dbedtResponsavel;
    QLineEdit* dbedtCodLocal;
    QToolButton* spbtnPesqLocal;
    QToolButton* spbtnCriaLocal;
    // Display only: the record stores the code, never this name.
    QLineEdit* edtNomeLocal;
    QLineEdit* dbedtCodOrgao;
    QToolButton* spbtnPesqOrgao;
    QToolButton* spbtnCriaOrgao;
    QLineEdit* edtNomeOrgao;
    QLineEdit* dbedtCloro;
    QLineEdit* dbedtCRS;
    QPlainTextEdit* dbmemObsv;

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    void dbedtDataExit();
    void dbedtHoraExit();
    void dbedtCodLocalExit();
    void dbedtCodOrgaoExit();
    void spbtnPesqLocalClick();
    void spbtnPesqOrgaoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    // Refills what data binding does not reach: the time and the two looked-up names.
    void AposMover() override;

private:
    // Set by the dataset's error handler, used in Aplica.
    bool m_conflitoChave = false;
};
