/*
 * Reception checks that answer with a code, a filter or a message, where an empty message means
 * nothing was found. The unit functions read the session through dmConexao and dmGeral:
 * CodigosUnidades parses the stored list, and both the SQL filter and UnidadePermitida build on
 * it, falling back to the session's own unit when it yields no code. The other checks depend on
 * their arguments alone, with NumeroDigitado turning typed text into a number for the weight and
 * height limits. ValidaAtencaoBasica runs its checks in a fixed order and gathers every fault in a
 * Coletor, which also remembers the first control to point at.
 */
#include "URecepcaoRegras.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "Db.h"

#include <QStringList>

namespace TRecepcaoRegras {

QString Plantao(int hora, const QTime& horaInicio, const QTime& horaFim)
{
    // Only the hour part counts: with a closing time of 17:30, hour 17 is still inside and hour 18
    // is outside.
    const int inicio = horaInicio.isValid() ? horaInicio.hour() : 0;
    const int fim = horaFim.isValid() ? horaFim.hour() : 0;
    return (hora >= inicio && hora <= fim) ? QStringLiteral("N") : QStringLiteral("S");
}

QList<qint64> CodigosUnidades(const QString& unidadesPermitidas)
{
    QString lista = unidadesPermitidas;
    // Dropping the parentheses first lets the list be split on commas alone: "(1, 2,x)" becomes
    // "1, 2,x" and gives 1 and 2. An empty list gives no codes, which callers take as "no list
    // kept".
    lista.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QList<qint64> codigos;
    for (const QString& u : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 c = u.trimmed().toLongLong(&ok);
        if (ok) codigos << c;
    }
    return codigos;
}

QString FiltroUnidadesSessao(const QString& coluna, QVariantList& parametros)
{
    QStringList marcas;
    for (const qint64 u : CodigosUnidades(dmConexao ? dmConexao->UnidadesPermitidas : QString())) {
        marcas << QStringLiteral("?");
        parametros << u;
    }
    if (!marcas.isEmpty()) return QStringLiteral(" AND ") + coluna + QStringLiteral(" IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    // Without a connection module the value bound is 0, so the condition is still present and the
    // query is not left unfiltered.
    parametros << (dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0);
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = ?");
}

QString AtualizaProfissionaisSessao()
{
    // Without both modules nothing is read and the list kept in the session stays as it was.
    if (!dmConexao || !dmGeral) return QString();
    DbConnection* c = &dmConexao->SQLConexao;
    const qint64 usuario = dmGeral->CodigoUsuario.trimmed().toLongLong();
    const auto linhas = usuario == 1
        ? c->select(QStringLiteral("Select Cod from Funcionarios where Ativo = ?"), {QStringLiteral("S")})
        : c->select(QStringLiteral("Select Funcionario from UsuariosFunc where Usuario = ?"), {usuario});
    QStringList codigos;
    // Null links are skipped, since an empty item would leave a stray comma in the list.
    for (const auto& l : linhas)
        if (!l.value(0).isNull()) codigos << l.value(0).toString().trimmed();
    dmConexao->ProfissionaisPermitidos = codigos.isEmpty() ? QString() : QLatin1Char('(') + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
    return dmConexao->ProfissionaisPermitidos;
}

bool UnidadePermitida(const QString& unidade)
{
    bool ok = false;
    const qint64 cod = unidade.trimmed().toLongLong(&ok);
    // This test comes before the administrator's, so an empty or non-numeric code is refused for
    // user 1 too.
    if (!ok) return false;
    if (dmGeral && dmGeral->CodigoUsuario.trimmed() == QLatin1String("1")) return true;
    const QList<qint64> permitidas = CodigosUnidades(dmConexao ? dmConexao->UnidadesPermitidas : QString());
    if (permitidas.isEmpty()) return dmConexao && dmConexao->CodigoUnidade.trimmed().toLongLong() == cod;
    return permitidas.contains(cod);
}

double NumeroDigitado(const QString& texto)
{
    QString s = texto.trimmed();
    // A comma marks the decimal part, so dots beside it are grouping: "1.234,5" becomes "1234.5".
    // Without a comma the dot is kept as the decimal mark, and "72.5" stays 72.5.
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0.0;
}

QString MensagemPeso(const QString& peso)
{
    if (peso.trimmed().isEmpty()) return QString();
    const double p = NumeroDigitado(peso);
    // Text that is not a number arrives here as 0 and gets the same message as a weight below 1.
    if (p < 1 || p > 200) return QStringLiteral("Peso deve estar entre 1 e 200 Kg");
    return QString();
}

QString MensagemAltura(const QString& altura)
{
    if (altura.trimmed().isEmpty()) return QString();
    if (NumeroDigitado(altura) > 3) return QStringLiteral("Altura deve ser informada em Metros ");
    return QString();
}

QString MensagemConsultaAnterior(int dias, int repetConsulta)
{
    // A negative dias means the other attendance is later than this one. With repetConsulta 7, a
    // dias of 3 warns and 8 does not; with 0, only a consultation on the same day warns.
    if (dias < 0 || dias > repetConsulta) return QString();
    const QString inicio = QStringLiteral("O paciente já efetuou uma consulta");
    if (dias == 0) return inicio + QStringLiteral(" hoje.");
    return inicio + QStringLiteral(" a ") + QString::number(dias) + QStringLiteral(" dia(s) atrás.");
}

QString FaltasCadastroPaciente(const TCadastroPaciente& c, bool integracaoEsus, const QDateTime& agoraServidor)
{
    QString faltas;
    const auto falta = [&](const char* item) { faltas += QString::fromUtf8(item) + QLatin1Char('\n'); };
    if (integracaoEsus && c.nomeMae.trimmed().isEmpty()) falta(" - Nome da Mãe");
    // The birth date is compared from its midnight, so a patient born today is accepted and one
    // dated tomorrow is not. The server's clock is the reference, not the workstation's.
    if (!c.nascimento.isValid() || c.nascimento.startOfDay() > agoraServidor) falta(" - Data Nascimento inválida");
    if (integracaoEsus && !c.temMunicipioNasc) falta(" - Município de nascimento");
    if (!c.temSexo) falta(" - Sexo");
    bool ok = false;
    const int raca = c.raca.trimmed().toInt(&ok);
    // Race codes run from 1 to 5, and text that does not convert counts as missing. Code 5 alone
    // also asks for the ethnicity.
    if (!ok || raca < 1 || raca > 5) falta(" - Raça");
    if (c.raca.trimmed() == QLatin1String("5") && !c.temEtnia) falta(" - Etnia");
    if (c.cartaoSus.trimmed().isEmpty()) falta(" - Cartão SUS");
    return faltas;
}

namespace {

// Collects faults one per line. The first call to add fixes primeiro and later ones leave it
// alone, so the order of the checks decides which control is reported.
struct Coletor {
    QString itens;
    TControleEsus primeiro = TControleEsus::Nenhum;
    void add(const QString& texto, TControleEsus controle)
    {
        itens += texto + QLatin1Char('\n');
        if (primeiro == TControleEsus::Nenhum) primeiro = controle;
    }
};

const QString kUrgencia = QStringLiteral(
    " - Para Atendimento de Urgência o tipo de consulta odontológica deve ser "
    "\"PRIMEIRA CONSULTA ODONTOLÓGICA PROGRAMÁTICA\" ou \"CONSULTA DE MANUTENÇÃO EM ODONTOLOGIA\"");
const QString kTiposPermitidos = QStringLiteral(
    "de consulta odontológica for \"1 - Primeira consulta odontológica programática\""
    " ou \"2 - Consulta de retorno em odontologia\"");

} // namespace

// The checks do not stop at the first fault, so one pass reports them all. Dentists and other
// professionals take separate branches after the two shared checks; keep the order when adding
// one, because it sets primeiro.
TResultadoAtencaoBasica ValidaAtencaoBasica(const TDadosAtencaoBasica& d)
{
    Coletor c;
    if (!d.temLocal) c.add(QStringLiteral(" - Informar o Local de Atendimento "), TControleEsus::Local);
    const bool temTipo = d.tipoAtendimento > 0;
    if (!temTipo) c.add(QStringLiteral(" - Informar o Tipo de Atendimento "), TControleEsus::TipoAtendimento);

    if (d.odontologo) {
        const int tc = d.tipoConsultaOdonto;
        // Rules that combine the service type with the dental consultation type need a service
        // type; without one, its absence has already been reported.
        if (temTipo) {
            switch (d.tipoAtendimento) {
            case 1:
                c.add(QStringLiteral(" - O tipo de atendimento selecionado não é permitido para "
                                     "consulta/atendimento odontológico "),
                      TControleEsus::TipoAtendimento);
                break;
            case 2:
                if (tc <= 0)
                    c.add(QStringLiteral(" - Informar o tipo de consulta odontológica "), TControleEsus::TipoConsultaOdonto);
                break;
            case 4:
                if (tc > 0)
                    c.add(QStringLiteral(" - Em atendimento de Consulta Inicial ou Orientação "
                                         "NÃO é permitido informar o Tipo de Consulta Odontológica "),
                          TControleEsus::TipoConsultaOdonto);
                break;
            case 6:
                // Urgency accepts consultation types 1 and 4 only, so a missing type (0) is
                // reported here as well.
                if (tc != 1 && tc != 4) c.add(kUrgencia, TControleEsus::TipoConsultaOdonto);
                break;
            default:
                break;
            }
            // These conduct rules apply to API version 3 alone, and only once a consultation type
            // is given. Conduct 15 needs type 1 or 2, while conduct 17 is refused with them: type
            // 4 with conduct 15 is a fault, type 4 with 17 is not.
            if (d.versaoApi == 3 && tc > 0) {
                const bool primeiraOuRetorno = tc == 1 || tc == 2;
                if (!primeiraOuRetorno && d.condutasOdonto.contains(15))
                    c.add(QStringLiteral(" - A conduta \"Tratamento concluído\" só pode ser informado quando o tipo ")
                              + kTiposPermitidos,
                          TControleEsus::TipoConsultaOdonto);
                if (primeiraOuRetorno && d.condutasOdonto.contains(17))
                    c.add(QStringLiteral(" - A conduta \"Alta do episódio\" não pode ser informada quando o tipo ")
                              + kTiposPermitidos,
                          TControleEsus::TipoConsultaOdonto);
            }
        }
        if (d.vigilancias == 0)
            c.add(QStringLiteral(" - Informar o tipo de vigilância em saúde bucal "), TControleEsus::GradeVigilancia);
        if (d.condutasOdonto.isEmpty())
            c.add(QStringLiteral(" - Informar a Conduta de Atendimento Odontológico"), TControleEsus::GradeCondutaOdonto);
    } else {
        // An empty list means no condition was listed at all, and then any one of the three codes
        // is enough.
        if (d.sexosCondicoes.isEmpty()) {
            if (!d.temCid10 && !d.temCiap2_01 && !d.temCiap2_02)
                c.add(QStringLiteral(" - Informar a Condição Avaliada "), TControleEsus::GradeCondicao);
        } else if (d.temPaciente) {
            const QString sexo = d.sexo.trimmed().toUpper();
            bool proibida = false;
            for (const QString& disp : d.sexosCondicoes) {
                const QString s = disp.trimmed().toUpper();
                if (s.isEmpty()) continue;
                // A condition open to both sexes has a blank entry and was skipped above. For "F"
                // an entry "M" is forbidden and for "M" an entry "F"; a patient with any other
                // value is refused every restricted condition.
                if (sexo == QLatin1String("F") ? s == QLatin1String("M")
                    : sexo == QLatin1String("M") ? s == QLatin1String("F")
                                                  : true)
                    proibida = true;
            }
            // The flag gives one message however many conditions clash.
            if (proibida) {
                const QString alvo = d.sexoTexto.trimmed().isEmpty()
                                         ? QStringLiteral("o sexo deste paciente")
                                         : QStringLiteral("paciente do sexo ") + d.sexoTexto.trimmed();
                c.add(QStringLiteral(" - Condição Avaliada selecionada não é permitida para ") + alvo,
                      TControleEsus::GradeCondicao);
            }
        }
        if (d.condutas == 0)
            c.add(QStringLiteral(" - Informar a Conduta de Atendimento "), TControleEsus::GradeConduta);
    }

    TResultadoAtencaoBasica r;
    if (!c.itens.isEmpty()) {
        r.mensagem = QStringLiteral("Validações Atendimento de Atenção Básica: \n\n") + c.itens;
        r.primeiro = c.primeiro;
    }
    return r;
}

} // namespace TRecepcaoRegras
