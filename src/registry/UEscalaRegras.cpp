/*
 * Does the calculations and decisions of a weekly schedule without touching the database or the
 * screen: callers pass in the slots, the new slot and today's date, and get back values or message
 * texts. MinutosEntre and Arredonda carry the arithmetic of the conversions between end time,
 * quantity and minutes. RegraConflito takes the clashing slots from Conflitantes and words its
 * answer with DescreveHorario, while RegraCarga goes through the list on its own. No state is kept
 * between calls.
 */
#include "UEscalaRegras.h"

#include <QRegularExpression>

#include <cmath>

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Slots store the day as text and are compared by it, so spelling and accents matter.
const QStringList& TEscalaRegras::DiasSemana()
{
    static const QStringList dias{QStringLiteral("Segunda-Feira"), QStringLiteral("Terça-Feira"),
                                  QStringLiteral("Quarta-Feira"),  QStringLiteral("Quinta-Feira"),
                                  QStringLiteral("Sexta-Feira"),   QStringLiteral("Sábado"),
                                  QStringLiteral("Domingo")};
    return dias;
}

// 08:00 to 08:45:59 gives 45. An end before the start gives a negative number, as 10:00 to 09:00
// gives -60, and an invalid time gives 0.
int TEscalaRegras::MinutosEntre(const QTime& a, const QTime& b)
{
    if (!a.isValid() || !b.isValid()) return 0;
    return int(a.secsTo(b) / 60);
}

// 2.5 becomes 2 and 3.5 becomes 4.
int TEscalaRegras::Arredonda(double valor)
{
    return int(std::nearbyint(valor));   // the default rounding mode goes to the even neighbour
}

QTime TEscalaRegras::NormalizaHora(const QString& texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression comDoisPontos(QStringLiteral("^(\\d{1,2})\\s*:\\s*(\\d{1,2})(?::(\\d{1,2}))?$"));
    // Digits without a colon need at least three: the last two are the minutes, so "800" is 08:00
    // and "1330" is 13:30. A lone "8" matches neither pattern and comes back invalid.
    static const QRegularExpression soDigitos(QStringLiteral("^(\\d{1,2})(\\d{2})$"));
    QRegularExpressionMatch m = comDoisPontos.match(t);
    if (!m.hasMatch()) m = soDigitos.match(t);
    if (!m.hasMatch()) return QTime();
    // Typed seconds are accepted but dropped. The patterns check only the shape, and QTime itself
    // rejects the range: "25:00" matches yet yields an invalid time.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

QTime TEscalaRegras::FinalPorQuantidade(const QTime& inicio, int quantidade, int minutos)
{
    if (!inicio.isValid()) return QTime();
    // 08:00 with 4 consultations of 20 minutes ends at 09:20. QTime wraps at midnight, so 23:30
    // plus 3 of 20 gives 00:30.
    return inicio.addSecs(qint64(quantidade) * minutos * 60);
}

int TEscalaRegras::TempoPorQuantidade(const QTime& inicio, const QTime& fim, int quantidade)
{
    // Keeps the division below away from zero. From 08:00 to 12:00, 7 consultations get 240 / 7 =
    // 34.3, that is 34 minutes each.
    if (quantidade <= 0) return 0;
    return Arredonda(double(MinutosEntre(inicio, fim)) / quantidade);
}

int TEscalaRegras::QuantidadePorTempo(const QTime& inicio, const QTime& fim, int minutos)
{
    if (minutos <= 0) return 0;
    // The nearest count, not the count that fits entirely: 240 minutes at 50 each is 4.8 and gives
    // 5.
    return Arredonda(double(MinutosEntre(inicio, fim)) / minutos);
}

QVector<THorarioEscala> TEscalaRegras::Conflitantes(const QVector<THorarioEscala>& lista, const THorarioEscala& novo,
                                                    qint64 codigoEmEdicao, const QDate& hoje)
{
    const QDate vs = novo.DtInicio;
    // Only the new slot needs a substitute end date; a listed slot with no end simply skips the
    // test on its own end.
    const QDate ve = novo.DtTerm.isValid() ? novo.DtTerm : hoje.addYears(300);
    QVector<THorarioEscala> r;
    for (const THorarioEscala& h : lista) {
        // Code 0 means that no saved slot is being edited, so nothing is left out.
        if (codigoEmEdicao != 0 && h.Codigo == codigoEmEdicao) continue;
        if (h.Dia != novo.Dia) continue;
        // Both comparisons are strict: 08:00-09:00 beside 09:00-10:00 passes, while 08:00-09:01
        // clashes.
        if (!(h.Hora < novo.Final && h.Final > novo.Hora)) continue;
        // Validity dates are inclusive, unlike the times: a slot ending on the very day the new
        // one starts still clashes.
        if (h.DtTerm.isValid() && h.DtTerm < vs) continue;
        if (h.DtInicio.isValid() && h.DtInicio > ve) continue;
        // Ativo is not looked at, so inactive slots clash too. List order is kept, and
        // RegraConflito describes the first one.
        r << h;
    }
    return r;
}

QString TEscalaRegras::DescreveHorario(const THorarioEscala& h, bool comTermino)
{
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // The description opens with a blank line under the sentence; the inactive ones close with one.
    QString t = QStringLiteral("\r\n\r\nUnidade: ") + QString::number(h.Unidade) + QStringLiteral(" - ") + h.NomeUnidade
        + QStringLiteral("\r\nDia: ") + h.Dia + QStringLiteral("\r\nData de início: ") + data(h.DtInicio);
    if (comTermino && h.DtTerm.isValid()) t += QStringLiteral("\r\nData de término: ") + data(h.DtTerm);
    t += QStringLiteral("\r\nHora inicial: ") + h.Hora.toString(QStringLiteral("HH:mm")) + QStringLiteral("\r\nHora final: ")
        + h.Final.toString(QStringLiteral("HH:mm"));
    if (comTermino) t += QStringLiteral("\r\n");
    return t;
}

TConflitoEscala TEscalaRegras::RegraConflito(const QVector<THorarioEscala>& lista, const THorarioEscala& novo,
                                             qint64 codigoEmEdicao, qint64 unidadeCMI, const QString& nomeUnidade,
                                             const QDate& hoje)
{
    TConflitoEscala r;
    const QVector<THorarioEscala> conflitos = Conflitantes(lista, novo, codigoEmEdicao, hoje);
    if (conflitos.isEmpty()) return r;
    const auto recusa = [](const THorarioEscala& h) {
        QString texto;
        // An active slot is described without its end date; the inactive texts below show it when
        // there is one.
        if (h.Ativo == 1)
            return QStringLiteral("Este horário está conflitante com um horário ativo já cadastrado, conforme descrito abaixo:")
                + DescreveHorario(h, false);
        if (!h.DtTerm.isValid())
            texto = QStringLiteral("Este horário está conflitante com um horário INATIVO que não contém data de TÉRMINO "
                                   "informada, conforme descrito abaixo:");
        else
            texto = QStringLiteral("Este horário está conflitante com um horário INATIVO, conforme descrito abaixo:");
        return texto + DescreveHorario(h, true);
    };
    // A new slot in the CMI unit is refused only for a clash inside that same unit. Clashes with
    // other units alone leave Aceito true and fill Aviso. With unidadeCMI at 0 this branch is
    // skipped and any clash refuses.
    if (unidadeCMI != 0 && novo.Unidade == unidadeCMI) {
        for (const THorarioEscala& h : conflitos) {
            if (h.Unidade == unidadeCMI) {
                r.Aceito = false;
                r.Mensagem = QStringLiteral("Este horário está conflitante com um horário ativo já cadastrado, conforme "
                                            "descrito abaixo:")
                    + DescreveHorario(h, false);
                return r;
            }
        }
        r.Aviso = QStringLiteral("Este horário está conflitante com um horário já cadastrado, conforme descrito abaixo:")
            + DescreveHorario(conflitos.first(), false) + QStringLiteral("\r\n\r\nA escala poderá ser incluida pois a Unidade (")
            + QString::number(novo.Unidade) + QStringLiteral(" - ") + nomeUnidade
            + QStringLiteral(") selecionada esta definida como Unidade da CMI.");
        return r;
    }
    r.Aceito = false;
    r.Mensagem = recusa(conflitos.first());
    return r;
}

QString TEscalaRegras::RegraCarga(const QVector<THorarioEscala>& lista, const THorarioEscala& novo, qint64 codigoEmEdicao,
                                  int cargaHorasSemana)
{
    // The new slot's minutes open the sum, which is why the saved version of an edited slot has to
    // be skipped in the loop.
    int total = MinutosEntre(novo.Hora, novo.Final);
    for (const THorarioEscala& h : lista) {
        if (h.Grade != novo.Grade || h.Ativo != 1) continue;
        if (codigoEmEdicao != 0 && h.Codigo == codigoEmEdicao) continue;
        if (h.DtTerm.isValid() && h.DtTerm < novo.DtInicio) continue;
        // Applies only when the new slot has an end date; an open-ended one also counts slots that
        // start later.
        if (novo.DtTerm.isValid() && h.DtInicio.isValid() && h.DtInicio > novo.DtTerm) continue;
        total += MinutosEntre(h.Hora, h.Final);
    }
    // Reaching the limit exactly is accepted: with 40 hours, 2400 minutes pass and 2401 do not.
    if (total <= cargaHorasSemana * 60) return QString();
    // Rounded up, so the message shows more hours than the limit even for one minute over: 2401
    // minutes read as 41h, not 40h.
    const int horas = (total + 59) / 60;
    return QStringLiteral("Quantid. de Horas Agendadas.: ") + QString::number(horas) + QStringLiteral("h\r\n")
        + QStringLiteral("Carga Horário do Profissional.: ") + QString::number(cargaHorasSemana);
}
