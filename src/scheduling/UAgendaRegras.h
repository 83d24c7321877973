// The rules the agenda's booking windows share: the day list as they hold
// it, with the pending bookings drawn in, the tests a slot must pass before
// it takes a patient, the holiday policy and the patient panel.
#pragma once

#include "UGravacaoAgenda.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>

class DbConnection;

// One slot of a professional's day.
struct TVagaAgenda {
    int Ordem = 0;
    QTime Hora;
    QDate Data;
    QString Tipo;               // kind of the schedule line
    int Horario = 0;            // GRADE_HORARIO.COD
    int Especialidade = 0;
    qint64 Programa = 0;        // program the slot is reserved for, 0 none
    QString NomePrograma;
    qint64 Paciente = 0;        // 0: free
    QString NomePaciente;
    qint64 Codigo = 0;          // the stored booking, 0 none
    QString Status;
    bool Pendente = false;      // drawn in from the request, not yet stored
};

// The patient as the booking windows show him.
struct TPainelPaciente {
    bool Achado = false;
    qint64 Codigo = 0;
    QString Nome;
    QDate Nascimento;
    QString CartaoSus, Telefones, Sexo;
    QString Programas;          // ";" + codes joined by ";" + ";", empty without programs
};

class TRegrasAgenda {
public:
    enum class Recusa { Nenhuma, ListaVazia, PacienteJaMarcado, ProgramaExigido, HorarioReservado };
    enum class Feriado { NaoFeriado, Bloqueado, Perguntar };

    // The day list of a professional at a unit (every speciality of his when
    // especialidade is 0).
    static QVector<TVagaAgenda> DiaAgenda(DbConnection& conexao, const QDate& dia, qint64 unidade, qint64 especialidade,
                                          qint64 medico);
    // Each pending booking of the list's day takes its slot when that slot is
    // free; answers the row of the first one drawn (-1 none).
    static int SobrepoePendentes(QVector<TVagaAgenda>& dia, const QList<TReservaAgenda>& pendentes);
    static int PrimeiraLivre(const QVector<TVagaAgenda>& dia);       // -1 none
    static int LinhaDoPaciente(const QVector<TVagaAgenda>& dia, qint64 paciente);
    // The hour column shows (and the turn column hides) when the first slot
    // is of a line by interval.
    static bool MostraHora(const QVector<TVagaAgenda>& dia);
    static QString CelulaPaciente(const TVagaAgenda& vaga)
    {
        return TGravacaoAgenda::CelulaPaciente(vaga.Paciente, vaga.NomePaciente);
    }
    static bool ProgramaPermite(qint64 programaVaga, const QString& programasPaciente);

    // The slot-level tests in order: a list, the patient not yet in it (his
    // row in *linhaPaciente), the slot's program, the slot free.
    static Recusa VerificaVaga(const QVector<TVagaAgenda>& dia, int linha, qint64 paciente,
                               const QString& programasPaciente, int* linhaPaciente = nullptr);

    // A holiday with Bloq_Atend_Feriado "S" refuses bookings; any other
    // holiday asks.
    static Feriado PoliticaFeriado(const QDate& dia);

    static TPainelPaciente Paciente(DbConnection& conexao, qint64 codigo);

    // The pattern (LIKE, one date parameter) a schedule line's
    // UPPER(TRIM(DIA)) matches on that date's weekday, as the day list reads it.
    static QString PadraoDiaSemanaSQL();
};
