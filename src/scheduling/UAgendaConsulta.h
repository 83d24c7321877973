// "Agenda de Consultas": one professional's day at a unit, slot by slot.
// From here the reception staff confirm that a booked patient came (the
// reception window creates his FAA, linked to the booking, in the same
// transaction that marks the booking attended), revert an attendance
// (deleting its FAA), print the FAA of a confirmed booking, its receipt and
// the day's patient list, and cancel a booking.
#pragma once

#include "UAgendaRegras.h"
#include "fCustomBase.h"

#include <QVector>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class TfrmRecepcao;

// A row of the day list: the slot, its speciality's name and the FAA
// created for its booking (0 none).
struct TLinhaAgendaDia {
    TVagaAgenda Vaga;
    QString NomeEspecialidade;
    qint64 CodAtendimento = 0;
};

class TfrmAgendaConsulta : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAgendaConsulta(QWidget* parent = nullptr);
    ~TfrmAgendaConsulta() override;

    // Tests: runs once the confirmation's reception is showing.
    static inline std::function<void(TfrmRecepcao&)> AoExibirRecepcao;

    QLineEdit* edtCodUnidade;
    QToolButton* spbtnUnidade;
    QLineEdit* edtNomeUnidade;
    QLineEdit* edtCodMedico;
    QToolButton* spbtnMedico;
    QLineEdit* edtNomeMedico;
    QPushButton* btnAgendarData;
    QPushButton* btnAgendarPaciente;
    QPushButton* btnDiaAnterior;
    QPushButton* btnDiaSeguinte;
    QDateEdit* dtpDia;
    QLabel* lblDiaSemana;
    QTableWidget* dbgrdAgenda;
    QPushButton* btnComparecimento;
    QPushButton* btnCancelarAgendamento;
    QPushButton* btnTransferirAgendamento;
    QPushButton* btnEmissaoFAA;
    QPushButton* btnComprovante;
    QPushButton* btnListaPacientes;
    QMenu* popComprovante;

    QVector<TLinhaAgendaDia> Linhas;
    bool PodeMarcar = false;            // the user's switch Agenda_Comparec

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    // Also called by the booking windows when they close (found by the
    // window name "frmAgendaConsulta").
    Q_INVOKABLE void CarregaAgendaDia();
    void edtCodUnidadeExit();
    void edtCodMedicoExit();
    void spbtnUnidadeClick();
    void spbtnMedicoClick();
    void MarcaComparecimento();
    void ConfirmaComparecimento();
    void GravaRecepcao(TfrmRecepcao* recepcao);
    void DesfazComparecimento();
    // "Agendar por Data" / "Agendar por Paciente": the booking window found
    // or created, handed the day, unit, professional and speciality shown.
    void btnAgendarDataClick();
    void btnAgendarPacienteClick();
    // The speciality handed over: the current slot's, else the first of the
    // professional's activities in force at the unit (0 none).
    qint64 EspecialidadeParaAgendar() const;
    void btnCancelarAgendamentoClick();
    void btnTransferirAgendamentoClick();
    void AtualizaBotaoComparecimento();
    void btnEmissaoFAAClick();
    void btnComprovanteClick();
    void popComprovantePopup();
    void btnListaPacientesClick();

    const TLinhaAgendaDia* LinhaAtual() const;
    qint64 Unidade() const;             // -1 when the code is not a number
    qint64 Medico() const;

private:
    void montaTela();
    void dblClickLinha();
    QWidget* abreAgendamento(const QString& nome);
    bool m_agendaPerdida = false;       // the booking went meanwhile: no FAA
};
