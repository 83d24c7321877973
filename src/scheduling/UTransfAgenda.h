// "Transferência de Agenda": chosen bookings of one professional's day at
// the logged unit moved to another (or the same) professional's day, and the
// day they left renumbered 1, 2, 3 ... All of it in one transaction: either
// every marked booking moves and the origin is renumbered, or nothing changes.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class DbConnection;
class DbTransaction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// The move itself, on one connection.
class TTransferenciaAgenda {
public:
    enum class Resultado {
        Transferido,
        SemAgenda,          // the destination weekday has no line in the schedule in force
        SemVagas,           // an order number would go beyond the destination day's slots
        Comparecido,        // a marked booking is attended (it has an FAA)
        Conflito,           // a destination slot was booked meanwhile
        Alterado,           // a marked booking was cancelled or changed meanwhile
    };

    // The schedule of the professional and speciality at the unit that a day
    // belongs to: the one begun most recently by then (0 none).
    static int HorarioDoDia(DbConnection& conexao, qint64 medico, qint64 unidade, qint64 especialidade, const QDate& dia);

    // Moves the bookings (in the order given) to the destination day's next
    // order numbers, each taking its new slot's hour, then renumbers the
    // bookings left on the origin day of horarioOrigem. *paciente names the
    // attended booking's patient for Comparecido. Database errors other than
    // a taken slot are raised again after the rollback.
    static Resultado Transfere(DbConnection& conexao, int horarioOrigem, const QDate& origem, const QList<qint64>& codigos,
                               qint64 unidade, qint64 especialidade, qint64 medicoDestino, const QDate& destino,
                               QString* paciente = nullptr);

    // Tests: run inside the transaction, after the destination's last order
    // number was read and before the origin day is renumbered.
    static inline std::function<void()> AntesDeMover;
    static inline std::function<void(DbTransaction&)> AntesDeRenumerar;
};

class TfrmTransfAgenda : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmTransfAgenda(QWidget* parent = nullptr);
    ~TfrmTransfAgenda() override;

    QLineEdit* edtData;
    QToolButton* spbtnPesqData;
    QLineEdit* edtCodUnidade;       // hidden: the logged unit
    QLineEdit* edtUnidade;
    QLineEdit *edtCodEsp, *edtNomeEsp;
    QToolButton* spbtnEsp;
    QLineEdit *edtCodMed, *edtNomeMed;
    QToolButton* spbtnMed;
    QGroupBox* gbDestino;
    QLineEdit *edtCodMedDest, *edtNomeMedDest;
    QToolButton* spbtnMedDest;
    QLineEdit* edtDataDest;
    QToolButton* spbtnDataDest;
    QTableWidget* grdAgenda;
    QPushButton *btnConfirmar, *btnFechar;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    void CarregaGrade();
    void edtCodEspExit();
    void edtCodMedExit();
    void edtCodMedDestExit();
    void PesquisaEspecialidade();
    void PesquisaMedico(bool destino);
    void PesquisaDataOrigem();
    void PesquisaDataDestino();
    void AlternaMarca(int linha);
    void btnConfirmarClick();

    // The schedule the grid was loaded from (0 none).
    int HorarioOrigem() const { return m_horario; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    qint64 codigo(const QLineEdit* e) const;
    QString baseMedicos() const;
    int m_horario = 0;
    QDate m_dataGrade;
};
