// "Cadastro de Distância / Itinerário": the routes (departure, arrival and
// kilometres) and their stops, the referral centre's places in order.
#pragma once

#include "UCadEndereco.h"

class QCheckBox;
class QTableView;
class TDataSetModel;

class Tfrm_distancia_tr : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit Tfrm_distancia_tr(QWidget* parent = nullptr);

    // The same object as the base form's cdsCadastro, so base methods and this class work on one
    // set of route changes.
    TClientDataSet* cdsDistancia;
    // Stops of the route shown, with changes of their own that are applied together with those of
    // cdsDistancia.
    TClientDataSet* cdsLocal;
    // The base form's dbedtNome under another name, not an extra field.
    QLineEdit* dbedtLocalSaida;
    QLineEdit* dbedtLocalChegada;
    QLineEdit* dbedtDistancia;
    QCheckBox* dbchkTipo;
    QLineEdit* edtLocal;
    QLineEdit* edtNomeLocal;
    QToolButton* spbtnPesqLocal;
    QToolButton* spbtnCriaLocal;
    QLineEdit* edtOrdem;
    QLineEdit* edtNomeCidade;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdLocal;
    QLineEdit* dbedtNomeCid;

    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;
    void edtLocalExit();
    void spbtnPesqLocalClick();
    void spbtnCriaLocalClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnCancelarRotaClick();
    void btnExcluirRotaClick();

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
    void limpaParada();
    void cancelaTudo();

    TDataSetModel* m_modeloLocal = nullptr;
    // Raised by the route's OnReconcileError when its code is taken, and read by the retry in
    // Aplica.
    bool m_conflitoChave = false;
    // True only while btnExcluirRotaClick deletes the route row. AposMover then returns at once,
    // so the deleted stops still waiting to be applied are not lost to a reload.
    bool m_excluindo = false;
};
