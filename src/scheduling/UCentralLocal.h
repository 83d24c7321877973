// "Central de Marcação - Locais de Consulta": the outside places where the
// centre's patients are seen; also the destinations of the patient transport.
#pragma once

#include "UCadEndereco.h"

// Adds the address fields and their lookups to the base registration form; the overrides below are
// the points where the base form's save, delete, search and move steps reach this class.
class TfrmCentralLocal : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmCentralLocal(QWidget* parent = nullptr);

    // The same object as the base class's cdsCadastro.
    TClientDataSet* cdsLocal;
    QLineEdit* dbedtLograd;
    QLineEdit* edtNomeLograd;
    QToolButton* spbtnPesqLograd;
    QToolButton* spbtnCriaLograd;
    QLineEdit* dbedtNum;
    QLineEdit* dbedtCompl;
    QLineEdit* dbedtBairro;
    QLineEdit* edtNomeBairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* dbedtMunicipio;
    QLineEdit* edtNomeMunicipio;
    QToolButton* spbtnPesqMunicipio;
    QToolButton* spbtnCriaMunicipio;

    void IniciaRegistro() override;
    // A new place in the session's municipality.
    void NovoLocal();
    bool SalvaPendencias(bool Pergunta) override;
    void dbedtLogradExit();
    void dbedtBairroExit();
    void dbedtMunicipioExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    // Gives an empty reason whatever the argument, so this form names no ground for blocking.
    QString MotivoBloqueio(const QString&) override { return QString(); }
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    void AposMover() override;
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    void pesquisaEndereco(const QString& form, const QString& botaoNome, QLineEdit* edit, QWidget* proximo);
    // Raised by the reconcile handler when the COD is already taken, and handed by Aplica to
    // AplicaComChaveLivre.
    bool m_conflitoChave = false;
};
