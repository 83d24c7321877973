/*
 * Turns a professional's day into a vector of slots and answers the questions a booking window
 * puts to it. DiaAgenda reads the slots, SobrepoePendentes then marks the bookings not yet stored,
 * and the row searches and VerificaVaga work on that same vector without going back to the
 * database. The pending bookings therefore have to be drawn in before a slot is tested, or their
 * slots still look free. The patient panel supplies the program string that the slot test reads.
 */
#include "UAgendaRegras.h"

#include "Db.h"
#include "UFuncaoConfig.h"
#include "UFuncaoLocal.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

QVector<TVagaAgenda> TRegrasAgenda::DiaAgenda(DbConnection& conexao, const QDate& dia, qint64 unidade,
                                               qint64 especialidade, qint64 medico)
{
    // Speciality 0 goes to the procedure as null, not as code 0. The columns are read by position,
    // so the select list and the indexes below must change together.
    QVector<TVagaAgenda> r;
    for (const QVariantList& l :
         conexao.select(S("select OUT_ORDEM, OUT_HORA, OUT_DATA, OUT_TIPO, OUT_COD_HORARIO, OUT_ESPEC_CODIGO, "
                          "OUT_ID_PROGRAMA, OUT_NOME_PROGRAMA, OUT_COD_PAC, OUT_NOME_PAC, OUT_COD_AGEND, OUT_COMPARECEU "
                          "from pr_monta_agenda_consulta(?, ?, ?, ?)"),
                        {dia, unidade, especialidade == 0 ? QVariant() : QVariant(especialidade), medico})) {
        TVagaAgenda v;
        v.Ordem = l[0].toInt();
        v.Hora = l[1].toTime();
        v.Data = l[2].toDate();
        v.Tipo = l[3].toString();
        v.Horario = l[4].toInt();
        v.Especialidade = l[5].toInt();
        v.Programa = l[6].toLongLong();
        v.NomePrograma = l[7].toString();
        v.Paciente = l[8].toLongLong();
        v.NomePaciente = l[9].toString();
        v.Codigo = l[10].toLongLong();
        v.Status = l[11].toString();
        r << v;
    }
    return r;
}

int TRegrasAgenda::SobrepoePendentes(QVector<TVagaAgenda>& dia, const QList<TReservaAgenda>& pendentes)
{
    int primeira = -1;
    for (const TReservaAgenda& p : pendentes) {
        for (int i = 0; i < dia.size(); ++i) {
            TVagaAgenda& v = dia[i];
            // Date, order and schedule line together name a slot. A slot already holding a
            // patient, stored or drawn from an earlier entry, is passed over, so a pending booking
            // whose slot is taken stays out of the list.
            if (v.Data != p.Data || v.Ordem != p.Ordem || v.Horario != p.Horario || v.Paciente != 0) continue;
            v.Paciente = p.Paciente;
            v.NomePaciente = p.NomePaciente;
            v.Pendente = true;
            // First in the order of pendentes, not the topmost row: entries landing on rows 5 and
            // then 2 answer 5.
            if (primeira < 0) primeira = i;
            break;
        }
    }
    return primeira;
}

int TRegrasAgenda::PrimeiraLivre(const QVector<TVagaAgenda>& dia)
{
    for (int i = 0; i < dia.size(); ++i)
        if (dia[i].Paciente == 0) return i;
    return -1;
}

int TRegrasAgenda::LinhaDoPaciente(const QVector<TVagaAgenda>& dia, qint64 paciente)
{
    // Free slots carry patient 0, so without the test a search for 0 would answer the first free
    // row.
    for (int i = 0; i < dia.size(); ++i)
        if (paciente != 0 && dia[i].Paciente == paciente) return i;
    return -1;
}

bool TRegrasAgenda::MostraHora(const QVector<TVagaAgenda>& dia)
{
    return !dia.isEmpty() && dia.first().Tipo.trimmed().toUpper() == QLatin1String("POR INTERVALO");
}

bool TRegrasAgenda::ProgramaPermite(qint64 programaVaga, const QString& programasPaciente)
{
    if (programaVaga == 0) return true;
    // The enclosing semicolons make the match whole: ";12;30;" holds ";12;" but not ";2;".
    return programasPaciente.contains(S(";") + QString::number(programaVaga) + S(";"));
}

TRegrasAgenda::Recusa TRegrasAgenda::VerificaVaga(const QVector<TVagaAgenda>& dia, int linha, qint64 paciente,
                                                 const QString& programasPaciente, int* linhaPaciente)
{
    if (dia.isEmpty() || linha < 0 || linha >= dia.size()) return Recusa::ListaVazia;
    const int propria = LinhaDoPaciente(dia, paciente);
    // Written only once the list test has passed, with -1 when the patient is not in the day.
    if (linhaPaciente) *linhaPaciente = propria;
    if (propria >= 0) return Recusa::PacienteJaMarcado;
    if (!ProgramaPermite(dia[linha].Programa, programasPaciente)) return Recusa::ProgramaExigido;
    if (dia[linha].Paciente != 0) return Recusa::HorarioReservado;
    return Recusa::Nenhuma;
}

TRegrasAgenda::Feriado TRegrasAgenda::PoliticaFeriado(const QDate& dia)
{
    if (!TFuncaoLocal::EhFeriado(dia)) return Feriado::NaoFeriado;
    if (TFuncaoConfig::LeConfigAux(S("Bloq_Atend_Feriado"), S("F")).trimmed() == QLatin1String("S"))
        return Feriado::Bloqueado;
    return Feriado::Perguntar;
}

TPainelPaciente TRegrasAgenda::Paciente(DbConnection& conexao, qint64 codigo)
{
    TPainelPaciente p;
    const QVector<QVariantList> l =
        conexao.select(S("select CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, NSUS, FONE_PACIENTES, FONE2, "
                         "SEXO_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
                       {codigo});
    if (l.isEmpty()) return p;
    const QVariantList& r = l.first();
    // A row with a blank name still fills the panel but does not count as found.
    p.Achado = !r[1].toString().trimmed().isEmpty();
    p.Codigo = r[0].toLongLong();
    p.Nome = r[1].toString();
    p.Nascimento = r[2].toDate();
    p.CartaoSus = r[3].toString();
    const QString fone = r[4].toString().trimmed(), fone2 = r[5].toString().trimmed();
    p.Telefones = fone + (fone2.isEmpty() ? QString() : S(" / ") + fone2);
    const QString sexo = r[6].toString().trimmed().toUpper();
    p.Sexo = sexo == QLatin1String("M") ? S("Masculino") : sexo == QLatin1String("F") ? S("Feminino") : QString();
    QStringList programas;
    for (const QVariantList& g : conexao.select(S("select CODI_PROGRAMA from PACIENTESXPROGRAMAS where CODI_PACIENTE = ? "
                                                  "order by CODI_PROGRAMA"),
                                                {codigo}))
        programas << g[0].toString();
    // Codes 3 and 8 become ";3;8;", the form ProgramaPermite searches.
    if (!programas.isEmpty()) p.Programas = S(";") + programas.join(S(";")) + S(";");
    return p;
}

QString TRegrasAgenda::PadraoDiaSemanaSQL()
{
    // The weekday counts from 0 on Sunday, so Saturday falls to the default. The % stands in for
    // the accented letter, so the pattern matches TERÇA and TERCA alike.
    return S("DECODE(EXTRACT(WEEKDAY FROM CAST(? AS DATE)), 0, 'DOMINGO', 1, 'SEGUNDA-FEIRA', 2, 'TER%A-FEIRA', "
             "3, 'QUARTA-FEIRA', 4, 'QUINTA-FEIRA', 5, 'SEXTA-FEIRA', 'S%BADO')");
}
