// "Reserva de passageiros com veículo": a trip (vehicle, driver, departure
// and return) and its passengers put on it one by one, each with the reason,
// destination, appointment time, speciality, boarding point and an optional
// companion. The trip and its passengers are saved together.
#pragma once

#include "UCadEndereco.h"
#include "UChaveLivre.h"

// Forward declarations are enough here because the form only holds pointers to these types. Code
// that creates or calls them must include their full headers first.
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QTableView;
class TDataSetModel;

class TfrmReserva_COMPassag : public TfrmCadEndereco {
    Q_OBJECT
public:
    // While the base constructor runs, virtual calls still resolve to the base versions, so none
    // of the overrides below can take part in it. Setup that relies on them has to run once this
    // class's own constructor body has begun.
    explicit TfrmReserva_COMPassag(QWidget* parent = nullptr);

    // The public pointers from here to the menus have no default value. Each is indeterminate
    // until it is assigned, so no handler that reads one may run before that.
    TClientDataSet* cdsReserva;
    TClientDataSet* cdsResXPac;
    QLineEdit* dbedtCodVeiculo;
    QToolButton* spbtnPesqVeic;
    QToolButton* spbtnCriaVeiculo;
    QLineEdit* edtDescVeiculo;
    QLineEdit* edtCapacidade;
    QLineEdit* edtPlaca;
    QLineEdit* dbedtCodMotora;
    QToolButton* spbtnPesqMotor;
    QToolButton* spbtnCriaMotora;
    QLineEdit* edtNomeMotora;
    QLineEdit* edtResponsavel;
    QLineEdit* edtRespFone;
    QPlainTextEdit* dbedtDescricao;
    QLineEdit* dbedtDtCheg;
    QLineEdit* dbedtHoraCheg;
    QLineEdit* dbedtDtSaida;
    QLineEdit* dbedtHoraSaida;
    QLineEdit* dbedtLocalSaida;
    QLineEdit* dbedtLocalCheg;

    QLineEdit* edt_cod_pac;
    QToolButton* spbtnPesqPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtDataNasc;
    QLineEdit* edtIdade;
    QLineEdit* edtIdent;
    QLineEdit* edtFone;
    QLineEdit* edtBairro;
    QLineEdit* edtCertidao;
    QLineEdit* edtCell;
    QLineEdit* edtLograd;
    QLineEdit* edtCodAcomp;
    QToolButton* spbtnAcomp_Tab;
    QToolButton* spbtnCriaAcomp;
    QLineEdit* edtNomeAcomp;
    QLineEdit* edtRGAcomp;
    QLineEdit* edtIdadeAcomp;

    QComboBox* cboxMotivo;
    QLineEdit* edt_Embarque;
    QLineEdit* edt_DestPac;
    QToolButton* spbtnPesqDest;
    QToolButton* spbtnCriaDestino;
    QLineEdit* edtNomDestino;
    QLineEdit* edt_cod_esp;
    QToolButton* spbtnPesqEspec;
    QToolButton* spbtnCriaEspec;
    QLineEdit* edtNomeEsp;
    QLineEdit* msk_hora;
    QPushButton* bt_adicionar;
    QPushButton* bt_remover;
    QTableView* dbgrdResXPac;
    QLineEdit* edtEspecialidade;
    QLineEdit* edtAcompanhante;
    QLineEdit* edtQtdPassag;
    QPushButton* btnAgendamento;
    QPushButton* btnComprov;
    QPushButton* btnViagem;
    QMenu* popupComprov;
    QMenu* popupRelatViagem;

    // Name of a reason code as the grid shows it; empty for an unknown code.
    static QString NomeMotivo(const QVariant& codigo);

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;
    // These handlers are ordinary public methods, not declared as slots, so a string-based SLOT()
    // connection would not find them. Connect them by member pointer or lambda.
    void dbedtCodVeiculoExit();
    void dbedtCodMotoraExit();
    void edt_cod_pacExit();
    void edtCodAcompExit();
    void edt_DestPacExit();
    void edt_cod_espChange();
    // Unlike the other public Exit handlers it returns a bool, so a caller can act on the outcome.
    bool msk_horaExit();
    void bt_adicionarClick();
    void bt_removerClick();
    void btnCancelarViagemClick();
    void btnExcluirViagemClick();
    void btnAgendamentoClick();
    void btnComprovClick();
    void btnViagemClick();
    void popupComprovPopup();
    void popupRelatViagemPopup();
    void spbtnPesqPacClick();
    void spbtnPesqVeicClick();
    void spbtnPesqMotorClick();
    void spbtnPesqEspecClick();
    void spbtnPesqDestClick();
    void spbtnAcomp_TabClick();
    void spbtnCriaAcompClick();
    // Passengers plus their named companions.
    int Ocupantes() const;

protected:
    // Qt calls this only for objects on which the form was installed as a filter. Returning true
    // stops the event there; false lets it go on to the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    void AposMover() override;
    // The answer is constant, so it does not depend on the state of the form or of the record.
    bool UsuarioAoGravar() const override { return false; }

private:
    void mostraDatasHoras();
    void mostraOcupantes();
    // The field name is plain text, so the compiler cannot notice an edit paired with the wrong
    // field.
    bool dataHoraExit(QLineEdit* edit, const char* campo, bool data);
    void grava(const char* campo, const QVariant& valor);
    void limpaPaciente();
    void limpaAcompanhante();
    void corrigePaciente(QLineEdit* edit);
    void cancelaTudo();
    bool salvaERetorna();
    void imprime(QPushButton* botao);

    // Stays null until a model is assigned, so it can be tested, unlike the widget pointers above.
    TDataSetModel* m_modeloPassag = nullptr;
    QString m_textoEntrada;
    bool m_conflitoChave = false;
    // Built after the base class and before the constructor body. The three arguments are all
    // strings, so swapping two would still compile; keep their order.
    TCodigoNaGravacao m_codigoNovo{QStringLiteral("GEN_RESERVA"), QStringLiteral("RESERVA"), QStringLiteral("COD")};
};
