// Rules of a professional's weekly schedule: the interval arithmetic of a
// slot, the conflict of a new slot with the professional's other slots and
// the weekly workload of a schedule header.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

// One weekly slot as the rules see it.
struct THorarioEscala {
    qint64 Codigo = 0;       // FUNCHORA.CODIGO (0 while not numbered)
    qint64 Grade = 0;        // schedule header
    qint64 Unidade = 0;      // unit of the header
    QString NomeUnidade;
    QString Dia;             // "Segunda-Feira" ... "Domingo"
    QTime Hora, Final;
    QDate DtInicio, DtTerm;  // null DtTerm: open-ended
    int Ativo = 1;
};

// Outcome of the conflict rule: refused (Mensagem holds the refusal),
// accepted with a notice (Aviso) or accepted quietly.
struct TConflitoEscala {
    bool Aceito = true;
    QString Mensagem;
    QString Aviso;
};

class TEscalaRegras {
public:
    TEscalaRegras() = delete;

    static const QStringList& DiasSemana();

    // Whole minutes from a to b, any fraction cut off.
    static int MinutosEntre(const QTime& a, const QTime& b);
    // Nearest whole number, a half going to the even neighbour.
    static int Arredonda(double valor);
    // "8:5", "0800", "08:00" ... as hours and minutes; invalid when not a time.
    static QTime NormalizaHora(const QString& texto);

    // Interval mode: the end after quantity consultations of minutes each.
    static QTime FinalPorQuantidade(const QTime& inicio, int quantidade, int minutos);
    // Minutes per consultation for a span and a quantity.
    static int TempoPorQuantidade(const QTime& inicio, const QTime& fim, int quantidade);
    // Consultations of a span at minutes each.
    static int QuantidadePorTempo(const QTime& inicio, const QTime& fim, int minutos);

    // Slots of the list that clash with the new one: same weekday, spans
    // overlapping (touching spans do not), validity periods overlapping (an
    // open end counts as today plus 300 years); the slot being replaced
    // (codigoEmEdicao) never counts.
    static QVector<THorarioEscala> Conflitantes(const QVector<THorarioEscala>& lista, const THorarioEscala& novo,
                                                qint64 codigoEmEdicao, const QDate& hoje);
    // The conflict rule for a new slot of a header in unidade; unidadeCMI is
    // the specialist centre's unit (0 when none).
    static TConflitoEscala RegraConflito(const QVector<THorarioEscala>& lista, const THorarioEscala& novo,
                                         qint64 codigoEmEdicao, qint64 unidadeCMI, const QString& nomeUnidade,
                                         const QDate& hoje);
    // The workload rule of an active new slot: minutes of the header's active
    // slots valid in the new validity period plus the new slot's against the
    // header's weekly hours. The slot being replaced counts once, with its new
    // times. Empty when accepted, else the refusal.
    static QString RegraCarga(const QVector<THorarioEscala>& lista, const THorarioEscala& novo, qint64 codigoEmEdicao,
                              int cargaHorasSemana);
    // The lines that describe a conflicting slot in the messages.
    static QString DescreveHorario(const THorarioEscala& h, bool comTermino);
};
