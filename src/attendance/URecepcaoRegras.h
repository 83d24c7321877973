// Rules of the reception that need no window: the on-duty mark of a new FAA,
// the vital-sign limits and the primary-care (e-SUS) checks of an FAA.
#pragma once

#include <QList>
#include <QString>
#include <QDateTime>
#include <QTime>
#include <QVariantList>

namespace TRecepcaoRegras {

// "N" when the hour lies from the opening hour to the closing hour (whole
// hours, both ends included), else "S". A unit without hours counts as
// opening and closing in hour 0.
QString Plantao(int hora, const QTime& horaInicio, const QTime& horaFim);

// The unit codes of the session's allowed units, kept as the login writes
// them ("(1,2)"); an item that is not a number is left out.
QList<qint64> CodigosUnidades(const QString& unidadesPermitidas);

// " AND <coluna> IN (?,...)" over the session's allowed units, one bound
// value each appended to parametros; " AND <coluna> = ?" with the session's
// unit when it keeps none.
QString FiltroUnidadesSessao(const QString& coluna, QVariantList& parametros);

// The session's allowed professionals read again from the database, as the
// login reads them (the administrator: every active professional; others:
// their user's links), kept in the session and returned ("(1,2)"; empty when
// none). A link made after the login is seen by the next window that asks.
QString AtualizaProfissionaisSessao();

// Whether a unit may be recorded by the session: the administrator (user
// code 1) any; others one of the session's allowed units, or the session's
// own unit when it keeps none. An empty or non-numeric code is not allowed.
bool UnidadePermitida(const QString& unidade);

// A weight or height as typed ("72,5" or "72.5"); 0 when it is not a number.
double NumeroDigitado(const QString& texto);
// Message for a typed weight, empty when it is empty or from 1 to 200 kg.
QString MensagemPeso(const QString& peso);
// Message for a typed height, empty when it is empty or up to 3 metres.
QString MensagemAltura(const QString& altura);

// The earlier-attendance warning for a patient last seen dias days before the
// FAA's date; empty outside 0..repetConsulta.
QString MensagemConsultaAnterior(int dias, int repetConsulta);

// What the patient register lacks for a reception, each item followed by a
// line break, in the register's order; empty when complete.
struct TCadastroPaciente {
    QString nomeMae, raca, cartaoSus;
    QDate nascimento;            // invalid when null
    bool temMunicipioNasc = false, temSexo = false, temEtnia = false;
};
QString FaltasCadastroPaciente(const TCadastroPaciente& c, bool integracaoEsus, const QDateTime& agoraServidor);

// The controls a primary-care fault points at, in the panel's order.
enum class TControleEsus {
    Nenhum,
    Local,
    TipoAtendimento,
    TipoConsultaOdonto,
    GradeVigilancia,
    GradeCondutaOdonto,
    GradeCondicao,
    GradeConduta,
};

// What the checks look at: the FAA's primary-care fields and lists.
struct TDadosAtencaoBasica {
    bool temLocal = false;
    int tipoAtendimento = 0;        // COD_TIPO_ATEND_AB, 0 when none
    bool odontologo = false;        // the FAA's professional is a dentist
    int tipoConsultaOdonto = 0;     // COD_TIPO_CONSULTA_ODONTO, 0 when none
    int versaoApi = 0;              // e-SUS API version number (0..6)
    QList<int> condutasOdonto;      // codes of the dental conducts listed
    int vigilancias = 0;            // oral-health surveillance items listed
    QStringList sexosCondicoes;     // DISP_SEXO of each assessed condition listed
    bool temCid10 = false;
    bool temCiap2_01 = false;
    bool temCiap2_02 = false;
    int condutas = 0;               // conducts listed
    bool temPaciente = false;
    QString sexo;                   // the patient's sex ("M", "F", other)
    QString sexoTexto;              // the sex box's text
};

struct TResultadoAtencaoBasica {
    QString mensagem;               // empty when every check passed
    TControleEsus primeiro = TControleEsus::Nenhum;
    bool valido() const { return mensagem.isEmpty(); }
};

TResultadoAtencaoBasica ValidaAtencaoBasica(const TDadosAtencaoBasica& d);

} // namespace TRecepcaoRegras
