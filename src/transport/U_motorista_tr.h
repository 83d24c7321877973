// "Cadastro de Motoristas": the drivers of the transport service with their
// identity documents and driving licence.
#pragma once

#include "UCadEndereco.h"

// Pointers are all this header needs of these types; the full includes stay in the source file.
class QCheckBox;
class QComboBox;
class QPlainTextEdit;

class Tfrm_motorista_tr : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit Tfrm_motorista_tr(QWidget* parent = nullptr);

    // The same object as cdsCadastro of the base form.
    TClientDataSet* cdsMotorista;
    QLineEdit* dbedtIdentidade;
    QLineEdit* msk_cpf;
    QLineEdit* dbedtDtNascto;
    QComboBox* cboxCategoria;
    QLineEdit* dbedtDtEmissao;
    QLineEdit* dbedtDtValidade;
    QLineEdit* dbedtRegistro;
    QLineEdit* dbedtDtPrimHabilit;
    QPlainTextEdit* dbmemObsv;
    QCheckBox* dbchkAtivo;

    void IniciaRegistro() override;
    // This and DataExit return false when they refuse a value, which makes ValidaGravacao stop the
    // save.
    bool msk_cpfExit();
    bool DataExit(QLineEdit* edit);
    void cboxCategoriaEnter();
    void cboxCategoriaExit();
    void btnExcluirMotoristaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    void AposMover() override;
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    QString campoData(QLineEdit* edit) const;
    void mostraCamposLivres();

    // Category text when the combo gained focus or was last written.
    QString m_categoriaEntrada;
    // Raised by the reconcile handler while updates are applied, and passed on by Aplica.
    bool m_conflitoChave = false;
};
