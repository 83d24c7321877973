/*
 * Saves and deletes appointment requests, keeping the waiting list in step with the bookings, and
 * formats a few agenda texts. Grava runs tenta, which does the whole save in one transaction, and
 * repeats it once if a generated key was already in use. Expected refusals come back as results,
 * while other database errors are thrown. The caller's bookings receive their codes only after the
 * commit.
 */
#include "UGravacaoAgenda.h"

#include "Db.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A 0 means "none" and is stored as null.
QVariant nulo0(qint64 v) { return v == 0 ? QVariant() : QVariant(v); }

QString colunaSolicitacao(TTipoSolicitacao tipo)
{
    return tipo == TTipoSolicitacao::PorPaciente ? S("COD_AGEN_4_PAC") : S("COD_AGEN_4_DATA");
}

bool contem(const DbError& e, const char* nome)
{
    return e.constraintName.toUpper().contains(QLatin1String(nome)) || e.message().toUpper().contains(QLatin1String(nome));
}

// Thrown inside the transaction when a waiting-list entry no longer waits.
struct EsperaJaAgendada {};

} // namespace

TGravacaoAgenda::Resultado TGravacaoAgenda::Grava(DbConnection& conexao)
{
    bool chaveRepetida = false;
    Resultado r = tenta(conexao, &chaveRepetida);
    // A repeated key and a busy time both return Conflito; only this flag tells them apart.
    if (!chaveRepetida) return r;
    // The generators are behind the stored codes: raise them and try once more.
    conexao.select(S("select * from pr_atualiza_gens('AGENDA_CONSULTA')"));
    if (Tipo == TTipoSolicitacao::PorPaciente && Nova) {
        // The request keeps the code it showed.
        Nova = false;
        // With 120 already shown, the second attempt finds Nova false and stores 120; only 0 draws
        // a new code.
        if (Solicitacao == 0) Solicitacao = conexao.nextGeneratorValue(S("GEN_AGENDA_CONSULTA_4_PAC"));
    }
    chaveRepetida = false;
    r = tenta(conexao, &chaveRepetida);
    if (chaveRepetida) throw DbError(S("Código de agendamento já usado (PK_AGENDA_CONSULTA) mesmo após atualizar os geradores."));
    return r;
}

TGravacaoAgenda::Resultado TGravacaoAgenda::tenta(DbConnection& conexao, bool* chaveRepetida)
{
    const qint64 mostrado = Solicitacao;
    const bool eraNova = Nova;
    QList<qint64> codigos;
    // Declared outside the try so the handlers can roll back; it is still null if starting the
    // transaction failed.
    std::unique_ptr<DbTransaction> tr;
    bool naEspera = false;
    try {
        tr = conexao.startTransaction();
        qint64 codigo = Solicitacao;
        if (Tipo == TTipoSolicitacao::PorData || Nova)
            codigo = tr->nextGeneratorValue(Tipo == TTipoSolicitacao::PorData ? S("GEN_AGENDA_CONSULTA_4_DATA")
                                                                              : S("GEN_AGENDA_CONSULTA_4_PAC"));
        const QString coluna = colunaSolicitacao(Tipo);
        for (const TReservaAgenda& r : Removidas) {
            // Code 0 was never stored, so there is nothing to delete.
            if (r.Codigo == 0) continue;
            // Must precede the delete, because the subquery finds the waiting-list entry through
            // the booking. "is distinct from" also covers a null STATUS, which <> would skip.
            tr->execute(S("update LISTA_ESPERA set AGENDADO = 'NÃO' where COD = "
                          "(select LISTA_ESPERA_COD from AGENDA_CONSULTA where CODIGO = ? and STATUS is distinct from 'SIM')"),
                        {r.Codigo});
            // An attended booking stays.
            tr->execute(S("delete from AGENDA_CONSULTA where CODIGO = ? and STATUS is distinct from 'SIM'"), {r.Codigo});
        }
        for (const TReservaAgenda& r : Novas) {
            const qint64 cod = tr->nextGeneratorValue(S("GEN_AGENDA_CONSULTA"));
            codigos << cod;
            tr->execute(S("insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, STATUS, ORDEM, COMP, DATAREQ, "
                          "USUARIO_COD, LISTA_ESPERA_COD, ")
                            + coluna + S(") values (?, ?, ?, ?, 'NÃO', ?, ?, ?, ?, ?, ?)"),
                        {cod, r.Data, r.Paciente, r.Hora.isValid() ? QVariant(r.Hora) : QVariant(), r.Ordem, r.Horario,
                         DataSolicitacao.isValid() ? QVariant(DataSolicitacao) : QVariant(), nulo0(Usuario),
                         nulo0(r.ListaEspera), codigo});
            if (r.ListaEspera != 0) {
                // Stays true if the update throws, so the handler can blame a lock conflict on the
                // waiting-list entry and not on another statement.
                naEspera = true;
                // Requiring 'NÃO' lets only one station claim the entry. Zero rows changed means
                // it no longer waits, and the exception undoes the bookings inserted so far too.
                const int n = tr->execute(S("update LISTA_ESPERA set AGENDADO = 'SIM' where COD = ? and AGENDADO = 'NÃO'"),
                                          {r.ListaEspera});
                naEspera = false;
                if (n == 0) throw EsperaJaAgendada{};
            }
        }
        tr->commit();
        Solicitacao = codigo;
        Nova = false;
        for (int i = 0; i < Novas.size(); ++i) Novas[i].Codigo = codigos.at(i);
        Removidas.clear();
        return Resultado::Gravado;
    } catch (const EsperaJaAgendada&) {
        if (tr && tr->isActive()) tr->rollback();
        Solicitacao = mostrado;
        Nova = eraNova;
        return Resultado::EsperaAgendada;
    } catch (const DbError& e) {
        if (tr && tr->isActive()) tr->rollback();
        Solicitacao = mostrado;
        Nova = eraNova;
        if (contem(e, "CONFLITO_HORARIO")) return Resultado::Conflito;
        if (naEspera && (e.isUpdateConflict() || e.isDeadlock())) return Resultado::EsperaAgendada;
        if (contem(e, "PK_AGENDA_CONSULTA") && (Tipo == TTipoSolicitacao::PorData || eraNova)) {
            *chaveRepetida = true;
            return Resultado::Conflito;
        }
        throw;
    }
}

TGravacaoAgenda::ResultadoExclusao TGravacaoAgenda::ExcluiSolicitacao(DbConnection& conexao, TTipoSolicitacao tipo,
                                                                      qint64 codigo)
{
    const QString coluna = colunaSolicitacao(tipo);
    auto tr = conexao.startTransaction();
    // One attended booking keeps the whole request, whereas tenta skips attended bookings one by
    // one.
    if (tr->selectValue(S("select count(*) from AGENDA_CONSULTA where ") + coluna + S(" = ? and STATUS = 'SIM'"), {codigo})
            .toInt()
        > 0) {
        tr->rollback();
        return ResultadoExclusao::Comparecida;
    }
    tr->execute(S("update LISTA_ESPERA set AGENDADO = 'NÃO' where COD in "
                  "(select LISTA_ESPERA_COD from AGENDA_CONSULTA where ")
                    + coluna + S(" = ?)"),
                {codigo});
    tr->execute(S("delete from AGENDA_CONSULTA where ") + coluna + S(" = ?"), {codigo});
    tr->commit();
    return ResultadoExclusao::Excluida;
}

qint64 TGravacaoAgenda::CodigoProvisorio(DbConnection& conexao, TTipoSolicitacao tipo)
{
    // Adding 0 reads the generator without advancing it: at 41 this answers 42 and reserves
    // nothing, so two stations can see the same number.
    return conexao
               .selectValue(tipo == TTipoSolicitacao::PorPaciente
                                ? S("select gen_id(GEN_AGENDA_CONSULTA_4_PAC, 0) + 1 from RDB$DATABASE")
                                : S("select gen_id(GEN_AGENDA_CONSULTA_4_DATA, 0) + 1 from RDB$DATABASE"))
               .toLongLong();
}

QString TGravacaoAgenda::Turno(const QTime& hora)
{
    // The limits belong to the later shift: 12:00 is "Tarde" and 18:00 is "Noite".
    if (hora < QTime(12, 0)) return S("Manhã");
    if (hora < QTime(18, 0)) return S("Tarde");
    return S("Noite");
}

QString TGravacaoAgenda::HoraTurno(const QString& tipoLinha, const QTime& hora)
{
    if (tipoLinha.trimmed().toUpper() == QLatin1String("POR INTERVALO")) return hora.toString(S("hh:mm"));
    return Turno(hora);
}

QString TGravacaoAgenda::Comparecimento(const QString& status, const QDate& dia, const QDateTime& agora)
{
    const QString s = status.trimmed();
    // Until the day has begun only "SIM" is shown. For 10/03, "NÃO" gives an empty text on 09/03
    // and appears from just after midnight.
    if (!(agora > QDateTime(dia, QTime(0, 0)))) return s == QLatin1String("SIM") ? s : QString();
    return s;
}

QString TGravacaoAgenda::CelulaPaciente(qint64 codigo, const QString& nome)
{
    if (codigo == 0) return QString();
    return QString::number(codigo) + S(" - ") + nome;
}
