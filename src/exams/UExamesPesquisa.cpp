#include "UExamesPesquisa.h"

#include "Db.h"
#include "UDMConexao.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

namespace ExamesPesquisa {

const char* const kSqlMedicos =
    "select distinct f.COD, f.NOME from FUNCIONARIOS f join FUNCESP e on e.CODFUNC = f.COD "
    "join CBO c on c.CODIGO = e.CBO where c.MEDICO = 1 order by f.NOME";

QString Nome(const QString& sql, const QString& codigo)
{
    bool ok = false;
    const qint64 c = codigo.trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return QString();
    return dmConexao->SQLConexao.selectValue(sql, {c}).toString();
}

QString Escolhe(const QString& titulo, const QString& sql, const QString& tituloNome, int larguraNome)
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QString::fromUtf8("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), tituloNome, QStringLiteral("E"), larguraNome);
    return p->Pesquisa(titulo, QStringLiteral("COD"), QStringLiteral("NOME"), sql, false);
}

QString Paciente(QWidget* parent, const QString& filtroAdicional)
{
    QString codigo;
    TfrmPesquisaPacientes pesquisa(parent);
    pesquisa.FiltroAdicional = filtroAdicional;
    pesquisa.Pesquisa(codigo);
    return codigo;
}

} // namespace ExamesPesquisa
