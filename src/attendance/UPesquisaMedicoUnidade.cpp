/*
 * Describes the result columns and the query of a unit's consultation professionals to the generic
 * search window, and returns the code that window hands back.
 */
#include "UPesquisaMedicoUnidade.h"

#include "UPesq_Generica.h"

// The rows come from FUNCESP, so a professional with two CBOs in the unit appears twice.
QString PesquisaMedicoDaUnidade(TfrmPesq_Generica& pesquisa, const QString& unidade)
{
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Profissional (Consulta)"), QString(), 250);
    pesquisa.AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("descr_cbo"), QStringLiteral("Descrição do CBO"), QString(), 300);
    // Atividade comes through a left join, so a professional without a matching activity is still
    // listed, with this description empty.
    pesquisa.CampoDescricao = QStringLiteral("Atividade");
    return pesquisa.Pesquisa(
        QStringLiteral("Profissional (Consulta)"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("select f.COD as Codigo, f.NOME as Nome, fe.CBO, c.DESCRICAO as descr_cbo, a.NOME as Atividade "
                       "from FUNCESP fe join FUNCIONARIOS f on f.COD = fe.CODFUNC join CBO c on c.CODIGO = fe.CBO "
                       "left join ATIVIDADESP a on a.COD = fe.CODESP "
                       "where fe.UNID = %1 and f.ATIVO = 'S' and fe.ATIVO = 'S' and c.MEDICO = 1 order by f.NOME")
            .arg(unidade),
        false);
}
