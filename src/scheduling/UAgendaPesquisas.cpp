/*
 * Builds the SQL behind the agenda windows' selection lists and runs the one the user opens. The
 * query builders only fill a TPesquisaAgenda, text and bound values together, and touch no
 * database; Pesquisa later shows that value in the generic search and hands back the chosen code
 * as text. Conditions are appended in the same order as their values, because the marks are
 * positional. The name fills go another way, through one helper that reads a single value on the
 * caller's connection.
 */
#include "UAgendaPesquisas.h"

#include "Db.h"
#include "UPesq_Generica.h"

#include <QRegularExpression>

namespace {

// The literals hold accented letters, as in "Médico", so they are decoded as UTF-8 and not as
// Latin-1.
QString S(const char* t) { return QString::fromUtf8(t); }

QString nome(DbConnection& conexao, const char* sql, qint64 codigo)
{
    try {
        return conexao.selectValue(S(sql), {codigo}).toString();
    } catch (const DbError&) {
        return QString();   // a lookup that fails finds nothing
    }
}

} // namespace

QList<qint64> TAgendaPesquisas::Unidades(const QString& permitidas, qint64 unidadeSessao, bool administrador, bool* fixa)
{
    QList<qint64> r;
    // Any run of non-digits separates, so "3;7, 7" gives 3 and 7, in the order first seen.
    // toLongLong answers 0 for a number too large, and the zero test drops that too.
    for (const QString& p : permitidas.split(QRegularExpression(S("[^0-9]+")), Qt::SkipEmptyParts)) {
        const qint64 u = p.toLongLong();
        if (u != 0 && !r.contains(u)) r << u;
    }
    if (fixa) *fixa = false;
    if (r.isEmpty() && !administrador) {
        r << unidadeSessao;
        if (fixa) *fixa = true;
    }
    return r;
}

TPesquisaAgenda TAgendaPesquisas::Unidade(const QList<qint64>& unidades)
{
    TPesquisaAgenda p;
    p.Substantivo = S("Unidades");
    p.ColunaNome = S("Nome da UPS");
    p.Sql = S("select u.COD as CODIGO, u.NFAN as NOME from UPS u where u.ATIVO = 'S'");
    // One mark per unit keeps marks and values in step: {3, 7} adds "u.COD in (?, ?)". An empty
    // list must skip the clause, since "in ()" is not valid SQL.
    if (!unidades.isEmpty()) {
        QStringList marcas;
        for (qint64 u : unidades) {
            marcas << S("?");
            p.Parametros << u;
        }
        p.Sql += S(" and u.COD in (") + marcas.join(S(", ")) + S(")");
    }
    p.Sql += S(" order by u.NFAN");
    return p;
}

TPesquisaAgenda TAgendaPesquisas::Especialidade(qint64 unidade)
{
    TPesquisaAgenda p;
    p.Substantivo = S("Atividade Profissional");
    p.ColunaNome = S("Nome da Atividade");
    // A speciality may have many schedule lines and active hours, hence the distinct. A line
    // counts only while its professional still holds that speciality at the same unit in FUNCESP.
    p.Sql = S("select distinct a.COD as CODIGO, a.NOME as NOME from GRADE_HORARIO g "
              "join FUNCHORA f on f.COMP = g.COD and f.ATIVO = 1 "
              "join FUNCIONARIOS m on m.COD = g.MED and m.ATIVO = 'S' "
              "join ATIVIDADESP a on a.COD = g.ESP "
              "where g.UNID = ? and exists (select 1 from FUNCESP e where e.CODFUNC = g.MED and e.CODESP = g.ESP "
              "and e.UNID = g.UNID and e.ATIVO = 'S') order by 2");
    p.Parametros = {unidade};
    return p;
}

TPesquisaAgenda TAgendaPesquisas::Medico(qint64 unidade, qint64 especialidade)
{
    TPesquisaAgenda p;
    p.Substantivo = S("Médico");
    p.ColunaNome = S("Nome do Médico");
    p.Sql = S("select distinct m.COD as CODIGO, m.NOME as NOME from GRADE_HORARIO g "
              "join FUNCHORA f on f.COMP = g.COD and f.ATIVO = 1 "
              "join FUNCIONARIOS m on m.COD = g.MED and m.ATIVO = 'S' "
              "where g.UNID = ? and g.ESP = ? order by 2");
    p.Parametros = {unidade, especialidade};
    return p;
}

TPesquisaAgenda TAgendaPesquisas::MedicoDia(qint64 unidade)
{
    TPesquisaAgenda p;
    p.Substantivo = S("Médico");
    p.ColunaNome = S("Nome do Médico");
    p.Sql = S("select distinct m.COD as CODIGO, m.NOME as NOME from GRADE_HORARIO g "
              "join FUNCHORA f on f.COMP = g.COD and f.ATIVO = 1 "
              "join FUNCIONARIOS m on m.COD = g.MED and m.ATIVO = 'S' "
              "where g.UNID = ? and exists (select 1 from FUNCESP e where e.CODFUNC = g.MED and e.UNID = g.UNID "
              "and e.ATIVO = 'S') order by 2");
    p.Parametros = {unidade};
    return p;
}

TPesquisaAgenda TAgendaPesquisas::Espera(qint64 unidade, qint64 especialidade, const QDate& dia)
{
    TPesquisaAgenda p;
    p.Substantivo = S("Lista de Espera");
    p.ColunaCodigo = S("Paciente");
    p.ColunaNome = S("Nome do Paciente");
    // CODIGO is the patient here, not the waiting entry, so two entries of one patient give the
    // same code. The left join keeps an entry whose patient row is missing, with a null name.
    p.Sql = S("select l.PAC as CODIGO, c.NOME_PACIENTES as NOME, l.COD as ENTRADA from LISTA_ESPERA l "
              "left join PACIENTES c on c.CODI_PACIENTES = l.PAC "
              "where l.UNID_COD = ? and l.ESPEC_COD = ? and l.AGENDADO = 'NÃO'");
    p.Parametros = {unidade, especialidade};
    if (dia.isValid()) {
        p.Sql += S(" and l.DATA = ?");
        p.Parametros << dia;
    }
    p.Sql += S(" order by l.COD");
    return p;
}

QString TAgendaPesquisas::Pesquisa(const TPesquisaAgenda& pesquisa)
{
    TfrmPesq_Generica p;
    // The column names must equal the aliases CODIGO and NOME that the queries select.
    p.AdicionaColuna(S("CODIGO"), pesquisa.ColunaCodigo, S("C"), 60);
    p.AdicionaColuna(S("NOME"), pesquisa.ColunaNome, QString(), 300);
    p.Parametros = pesquisa.Parametros;
    return p.Pesquisa(pesquisa.Substantivo, S("CODIGO"), S("NOME"), pesquisa.Sql, false).trimmed();
}

QString TAgendaPesquisas::NomeUnidade(DbConnection& conexao, qint64 codigo)
{
    return nome(conexao, "select NFAN from UPS where COD = ? and ATIVO = 'S'", codigo);
}

QString TAgendaPesquisas::NomeEspecialidade(DbConnection& conexao, qint64 codigo)
{
    return nome(conexao, "select NOME from ATIVIDADESP where COD = ?", codigo);
}

QString TAgendaPesquisas::NomeMedico(DbConnection& conexao, qint64 codigo)
{
    return nome(conexao, "select NOME from FUNCIONARIOS where COD = ?", codigo);
}
