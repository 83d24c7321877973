// "Controle de Viagem": what a vehicle really did. A trip control of one
// vehicle, optionally tied to a reservation, and its legs, each an itinerary
// driven by a driver with the odometer at departure and, once back, at
// arrival. The trip control and its legs are saved together.
#pragma once

#include "UCadEndereco.h"

#include <QSet>

class QPlainTextEdit;
class QTableWidget;

class TfrmViagem_Controle : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmViagem_Controle(QWidget* parent = nullptr);

    TClientDataSet* cdsViagem;
    TClientDataSet* cdsItinerario;
    QLineEdit* dbedtCodVeiculo;
    QToolButton* sbtVeiculo;
    QToolButton* spbtnCriaVeiculo;
    QLineEdit* edtNomeVeiculo;
    QLineEdit* dbedtReserva;
    QToolButton* sbtReserva;
    QPlainTextEdit* memo_descricao;
    QLineEdit* edtCodMotorista;
    QToolButton* sbtMotorista;
    QToolButton* spbtnCriaMotora;
    QLineEdit* edtNomeMotorista;
    QLineEdit* edt_cod_local;
    QToolButton* sbtLocal;
    QToolButton* spbtnCriaLocal;
    QLineEdit* edtOrigem;
    QLineEdit* edtDestino;
    QLineEdit* msk_data_saida;
    QLineEdit* msk_hora_saida;
    QLineEdit* edt_km_saida;
    QLineEdit* msk_data_chegada;
    QLineEdit* msk_hora_chegada;
    QLineEdit* edt_km_chegada;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QPushButton* btnEdita;
    QTableWidget* grdItinerario;
    QPushButton* btnPlanilha;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;

    void dbedtCodVeiculoExit();
    void dbedtReservaExit();
    void edtCodMotoristaExit();
    void edt_cod_localExit();
    bool msk_data_saidaEnter();
    bool msk_data_saidaExit();
    bool msk_data_chegadaExit();
    bool msk_hora_saidaExit();
    bool msk_hora_chegadaExit();
    void edt_km_saidaEnter();
    bool edt_km_saidaExit();
    bool edt_km_chegadaExit();
    void btnMaisClick();
    void btnMenosClick();
    void btnEditaClick();
    void btnExcluirViagemClick();
    void btnPlanilhaClick();
    void sbtVeiculoClick();
    void sbtReservaClick();
    void sbtMotoristaClick();
    void sbtLocalClick();

    // Code of the leg being completed; 0 outside the completion mode.
    qint64 CodigoCompletando() const { return m_completando; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString&) override { return QString(); }
    QString PesquisaCodigo() override;
    void AposMover() override;
    bool UsuarioAoGravar() const override { return false; }

private:
    void carregaItinerario();
    void mostraItinerario();
    void limpaItinerario();
    void modoAdicao();
    bool dataExit(QLineEdit* edit, QLineEdit* outra, bool saida);
    bool saidaRecusada();
    bool chegadaRecusada();
    bool confirmaDistancia();
    bool horaExit(QLineEdit* edit);
    void verificaAgenda();
    void cancelaTudo();
    void grava(const char* campo, const QVariant& valor);
    qint64 codigoViagem() const;
    bool pernasPendentes() const;

    qint64 m_viagemCarregada = -1;
    qint64 m_completando = 0;
    QString m_reserva;
    QString m_kmEntrada;
    // Codes whose names the driver and place look-ups show.
    QString m_motoristaMostrado, m_localMostrado;
    // Readings (place, departure, arrival) whose difference from the
    // registered distance the user already accepted.
    QString m_distanciaAceita;
    // Legs deleted in the database at once while other legs were pending:
    // their deletes are not applied again.
    QSet<qint64> m_apagados;
    bool m_conflitoChave = false;
    bool m_excluindo = false;
    bool m_saindo = false;
};
