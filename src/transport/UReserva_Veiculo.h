// "Reserva de viagem": one journey of one transport vehicle with its driver,
// departure and return, places and itinerary. Its passengers are kept by the
// passenger windows; deleting a trip takes them with it.
#pragma once

#include "UCadEndereco.h"
#include "UChaveLivre.h"

// The forward declaration is enough because the class keeps a pointer to the memo and does not
// touch its members here; code that uses dbedtDescricao needs the full Qt header.
class QPlainTextEdit;

// The widget pointers and cdsReserva have no initializer, so the constructor has to assign them
// before a handler or an override can use them. The Exit methods that return bool can tell their
// caller that the field was refused; the void ones cannot.
class TfrmReserva_Veiculo : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmReserva_Veiculo(QWidget* parent = nullptr);

    TClientDataSet* cdsReserva;
    QLineEdit* dbedtDtReserva;
    QLineEdit* dbedtVeiculo;
    QToolButton* spbtnPesqVeic;
    QToolButton* spbtnCriaVeiculo;
    QLineEdit* edt_veiculo;
    QLineEdit* edtPlaca;
    QLineEdit* edtCapac;
    QLineEdit* dbedtMotora;
    QToolButton* spbtnPesqMotor;
    QToolButton* spbtnCriaMotora;
    QLineEdit* edt_motorista;
    QLineEdit* dbedtItinerario;
    QToolButton* spbtnPesqItiner;
    QToolButton* spbtnCriaItiner;
    QLineEdit* edt_ItinSaida;
    QLineEdit* dbedtDtSaida;
    QLineEdit* dbedtHoraSaida;
    QLineEdit* dbedtLocalSaida;
    QLineEdit* dbedtLocalCheg;
    QLineEdit* dbedtDtCheg;
    QLineEdit* dbedtHoraCheg;
    QPlainTextEdit* dbedtDescricao;

    // 1 when the waiting-list window opened it: its next save hands the trip back there.
    int Marca = 0;

    void IniciaRegistro() override;
    void btnGravarReservaClick();
    void dbedtVeiculoEnter();
    bool dbedtVeiculoExit();
    void dbedtMotoraExit();
    void dbedtItinerarioExit();
    void dbedtDtSaidaEnter();
    bool dbedtDtSaidaExit();
    void dbedtDtChegEnter();
    bool dbedtDtChegExit();
    bool dbedtHoraSaidaExit();
    bool dbedtHoraChegExit();
    void dbedtLocalSaidaEnter();
    void btnExcluirReservaClick();
    void spbtnPesqVeicClick();
    void spbtnPesqMotorClick();
    void spbtnPesqItinerClick();

protected:
    // Qt sends events here just for widgets on which installEventFilter was called with this
    // window, so a newly added edit needs that call too.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    void AposMover() override;
    // The answer is a constant and so does not depend on the trip shown.
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    void mostraVeiculo();
    void mostraDatasHoras();
    QDate dataCampo(const char* campo) const;
    QDate hoje() const;
    bool dataAceita(QLineEdit* edit, const QDate& data);
    void grava(const char* campo, const QVariant& valor);
    void refoca(QLineEdit* edit, const char* campo);

    QString m_veiculoEntrada;
    bool m_conflitoChave = false;
    // Bound for good to the generator GEN_RESERVA, the table RESERVA and its key COD; renaming one
    // of these in the database means changing it here.
    TCodigoNaGravacao m_codigoNovo{QStringLiteral("GEN_RESERVA"), QStringLiteral("RESERVA"), QStringLiteral("COD")};
    qint64 m_codigoGravado = 0;
};
