#include "UEnvioEmail.h"

#include "SecretBox.h"
#include "UDMConexao.h"
#include "UFuncaoGeralValidacao.h"

#include "DataSet.h"

namespace {

// Exam booking requests, one row each; EXAMES lists the request's exams.
const char* const SqlExames =
    "select a.UNIDADE, a.MEDICO, a.PACIENTE, a.SOLICITACAO, p.NOME_PACIENTES, p.EMAIL, p.FONE_PACIENTES, p.EMAIL_CHK, "
    "pr.NOME as NOME_PREFEITURA, "
    "list(' - ' || coalesce(t.DESCRICAO, '') || ' - ' || coalesce(l.NOME, '') || ' - ' || coalesce(t.ORIENTACOES, ' ') "
    "|| ' - ' || coalesce(lpad(extract(day from a.DATA), 2, '0') || '/' || lpad(extract(month from a.DATA), 2, '0') "
    "|| '/' || extract(year from a.DATA), '') "
    "|| ' - ' || coalesce(substring(cast(a.HORA as varchar(13)) from 1 for 5), '') || ascii_char(13) || ascii_char(10)) "
    "as EXAMES "
    "from AGENDA_EXAME a "
    "join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE "
    "left join TIPO_EXAME t on t.COD = a.TIPO "
    "left join LOCAL_EXAME l on l.CODIGO = a.LOCAL "
    "left join (select first 1 NOME from PREFEITURA where NOME <> '') pr on 1 = 1 "
    "group by a.UNIDADE, a.MEDICO, a.PACIENTE, a.SOLICITACAO, p.NOME_PACIENTES, p.EMAIL, p.FONE_PACIENTES, "
    "p.EMAIL_CHK, pr.NOME ";

} // namespace

QString EnvioEmail::SqlAgendamentoExame(bool filtro)
{
    QString sql = QString::fromLatin1(SqlExames);
    if (filtro)
        sql.insert(sql.indexOf(QLatin1String("group by")),
                   QLatin1String("where a.PACIENTE = ? and a.MEDICO = ? and a.UNIDADE = ? and a.SOLICITACAO = ? "));
    else
        sql = QLatin1String("select first 1 * from (") + sql + QLatin1String(") order by SOLICITACAO, PACIENTE");
    return sql;
}

void EnvioEmail::RotulosAgendamentoExame(TClientDataSet& ds)
{
    ds.FieldByName(QStringLiteral("SOLICITACAO"))->DisplayLabel = QStringLiteral("DATA_SOLIC");
    ds.FieldByName(QStringLiteral("NOME_PACIENTES"))->DisplayLabel = QStringLiteral("NOME_PACIENTE");
}

TSmtpConta EnvioEmail::Conta(const TConfigEmail& config)
{
    TSmtpConta conta;
    conta.Host = config.Host.trimmed();
    conta.Porta = config.PortaNumero();
    conta.Usuario = config.Usuario.trimmed();
    conta.Modo = TSmtpConta::ModoDaPorta(conta.Porta);
    if (AjusteConta) AjusteConta(conta);
    return conta;
}

bool TConfigEmail::Completa() const
{
    return Existe && !Conta.trimmed().isEmpty() && !NomeExibicao.trimmed().isEmpty() && !SenhaGuardada.isEmpty()
        && !Usuario.trimmed().isEmpty() && !Host.trimmed().isEmpty() && PortaNumero() >= 0;
}

TConfigEmail EnvioEmail::LeConfig()
{
    TConfigEmail c;
    if (!dmConexao) return c;
    const auto r = dmConexao->SQLConexao.select(
        QStringLiteral("SELECT FIRST 1 EMAIL_CONTA, EMAIL_NOMEEXIB, EMAIL_USERNAME, EMAIL_PASSWORD, EMAIL_HOST, EMAIL_PORTA, "
                       "EMAIL_COPIA FROM CONFIG"));
    if (r.isEmpty()) return c;
    const QVariantList& v = r.front();
    c.Existe = true;
    c.Conta = v.value(0).toString().trimmed();
    c.NomeExibicao = v.value(1).toString().trimmed();
    c.Usuario = v.value(2).toString().trimmed();
    c.SenhaGuardada = v.value(3).toString();
    c.Host = v.value(4).toString().trimmed();
    c.Porta = v.value(5).toString().trimmed();
    c.Copia = v.value(6).toString().trimmed() == QLatin1String("S");
    return c;
}

TResultadoEmail EnvioEmail::Envia(const TConfigEmail& config, const QStringList& destinatarios, const QString& assunto,
                                  const QString& corpo)
{
    TResultadoEmail r;
    for (const QString& d : destinatarios)
        if (!EmailValido(d.trimmed()) || !TSmtpClient::EnderecoAceito(d.trimmed())) {
            r.Erro = QStringLiteral("Endereço de email inválido: ") + d.trimmed();
            return r;
        }
    if (destinatarios.isEmpty()) {
        r.Erro = QStringLiteral("Paciente sem email");
        return r;
    }
    TSmtpConta conta = Conta(config);
    try {
        conta.Senha = SecretBox::Revela(config.SenhaGuardada);
    } catch (const SecretBoxError& e) {
        r.Resultado = TSmtpClient::FalhaConexao;
        r.Erro = QString::fromUtf8(e.what());
        return r;
    }
    TEmailMensagem m;
    m.Remetente = config.Conta;
    m.NomeRemetente = config.NomeExibicao;
    for (const QString& d : destinatarios) m.Destinatarios << d.trimmed();
    m.Assunto = assunto;
    m.Corpo = corpo;
    r.Resultado = TSmtpClient::Envia(conta, m, &r.Erro);
    conta.Senha.fill(QLatin1Char(' '));
    return r;
}
