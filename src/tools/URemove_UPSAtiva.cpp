/*
 * Gives the headers of each listed stock movement table consecutive codes from 1 and carries the
 * change into the columns that refer to them. RemoveUPSAtiva checks the marker, the user, other
 * connections and a confirmation, then reads each table's codes in order and sends them in runs of
 * up to 500 to the server, with the block built by sqlTrecho. All tables share one transaction,
 * and the generators are set only after its commit. At application start the function is installed
 * in ServicosPrincipal, through which other code can call it.
 */
#include "URemove_UPSAtiva.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UPrincipal.h"
#include "fProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace {

struct Referencia {
    const char* tabela;
    const char* coluna;
};

// Table, column and generator names go straight into SQL text, so they must be plain identifiers.
// The two messages hold accents and are decoded as UTF-8.
struct TabelaMovimento {
    const char* tabela;
    const char* chave;
    const char* gerador;   // nullptr: the generator keeps its value
    const char* carregando;
    const char* aplicando;
    std::vector<Referencia> referencias;   // columns holding the header's code
};

// Returns and their items carry the code of the movement they return.
const std::vector<TabelaMovimento>& tabelas()
{
    static const std::vector<TabelaMovimento> t{
        {"DISTRIB", "COD", "GEN_DISTRIB", "Carregando Distribuições, por favor aguarde...",
         "Aplicando dados para Distribuição, por favor aguarde...",
         {{"DISTRIB2", "CODDISTR"}, {"DEVDISTR", "COD"}, {"DEVDISTR2", "CODDISTR"}, {"FAA_DISTRIB", "DISTRIB_COD"}}},
        {"ENTRADAS", "CODI_ENTRADA", "GEN_ENTRADAS", "Carregando Entradas, por favor aguarde...",
         "Aplicando dados para Entradas, por favor aguarde...",
         {{"ENTRADAS2", "CODENTR"}, {"DEVENTR", "COD"}, {"DEVENTR2", "CODDEV"}}},
        {"IMPL", "COD", nullptr, "Carregando Implantações, por favor aguarde...",
         "Aplicando dados para Implantações, por favor aguarde...", {{"IMPL2", "CODIMPL"}}},
        {"SAIDAS", "COD", "GEN_SAIDAS", "Carregando Saídas, por favor aguarde...",
         "Aplicando dados para Saídas, por favor aguarde...", {{"SAIDAS2", "CODSAI"}}},
        {"TRANSFER", "COD", nullptr, "Carregando Transferências, por favor aguarde...",
         "Aplicando dados para Transferências, por favor aguarde...", {{"TRANSFER2", "CODTRANSFER"}}},
        {"DISTRIBMAT", "COD", nullptr, "Carregando Distribuições Materiais, por favor aguarde...",
         "Aplicando dados para Distribuições Materiais, por favor aguarde...",
         {{"DISTRIBMAT2", "CODDISTR"}, {"DEVDISTRMAT", "COD"}, {"DEVDISTRMAT2", "CODDISTR"},
          {"FAA_DISTRIBMAT", "DISTRIBMAT_COD"}}},
        {"MVESTOQUE", "COD", nullptr, "Carregando Ajustes, por favor aguarde...",
         "Aplicando dados para Ajustes, por favor aguarde...", {{"MVESTOQUE2", "CODMV"}}},
    };
    return t;
}

// Set while a run is under way: processEvents lets the user's clicks through in the middle of the
// loop, and a second call must then return at once.
bool emAndamento = false;

// Rows renumbered by one run on the server.
constexpr int kLinhasPorTrecho = 500;

// One run: the rows of codes :PRIMEIRO to :ULTIMO take the numbers after
// :ANTERIOR, and the columns that hold their codes follow (the codes given
// before are all below :PRIMEIRO).
QString sqlTrecho(const TabelaMovimento& t)
{
    // Codes 3, 7 and 8 with ANTERIOR 0 become 1, 2 and 3. By the time 8 takes 3, the old 3 has
    // already become 1, so the number is free. The ascending order also keeps a referring column
    // from being moved twice, as ANTIGO is by then above every number given.
    const QString tabela = QString::fromLatin1(t.tabela), chave = QString::fromLatin1(t.chave);
    QString sql = QStringLiteral("EXECUTE BLOCK (PRIMEIRO BIGINT = ?, ULTIMO BIGINT = ?, ANTERIOR BIGINT = ?) AS "
                                 "DECLARE ANTIGO BIGINT; DECLARE NOVO BIGINT; BEGIN NOVO = ANTERIOR; "
                                 "FOR SELECT %1 FROM %2 WHERE %1 BETWEEN :PRIMEIRO AND :ULTIMO ORDER BY %1 INTO :ANTIGO DO BEGIN "
                                 "NOVO = NOVO + 1; IF (ANTIGO <> NOVO) THEN BEGIN "
                                 "UPDATE %2 SET %1 = :NOVO WHERE %1 = :ANTIGO; ")
                      .arg(chave, tabela);
    for (const Referencia& r : t.referencias)
        sql += QStringLiteral("UPDATE %1 SET %2 = :NOVO WHERE %2 = :ANTIGO; ")
                   .arg(QString::fromLatin1(r.tabela), QString::fromLatin1(r.coluna));
    return sql + QStringLiteral("END END END");
}

// Only this connection and system attachments are left out, so any other connection blocks the
// run, also one opened by this same program.
int outrasEstacoes(DbConnection& conexao)
{
    return conexao
        .selectValue(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                    "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"))
        .toInt();
}

} // namespace

bool RemoveUPSAtiva()
{
    const QString marcador = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("UPS.txt"));
    // Without the marker file the call ends here silently, before any question or query.
    if (!QFile::exists(marcador) || emAndamento) return false;
    if (!TFuncaoGeral::UsuarioMaster() || !dmConexao) return false;
    DbConnection& conexao = dmConexao->SQLConexao;
    if (outrasEstacoes(conexao) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Há outras estações conectadas ao banco de dados. "
                                              "Feche o sistema nas outras estações antes de renumerar os movimentos."));
        return false;
    }
    if (!Confirma(QStringLiteral("Os códigos dos movimentos de estoque serão renumerados a partir de 1. Deseja continuar?"),
                  TdmGeral::TituloSistema()))
        return false;

    emAndamento = true;
    TfrmProgress* progresso = Progresso();
    std::vector<std::pair<QString, qint64>> geradores;
    try {
        auto tra = conexao.startTransaction();
        for (const TabelaMovimento& t : tabelas()) {
            progresso->Atualiza(0, QString::fromUtf8(t.carregando), false);
            const QString tabela = QString::fromLatin1(t.tabela), chave = QString::fromLatin1(t.chave);
            // The whole sorted list is kept, because the loop takes from it the first and last
            // code of each run and tests whether the run has anything to change.
            const auto linhas = tra->select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(chave, tabela));
            const int total = int(linhas.size());
            // The k-th smallest code is at least k, so going up from the
            // lowest never meets a code still to be moved. The rows go in
            // runs on the server (header, then its items and links), the
            // window's messages running and the bar moving after each run.
            DbStatement trecho(*tra, sqlTrecho(t), false);
            for (int inicio = 0; inicio < total; inicio += kLinhasPorTrecho) {
                const int n = std::min(kLinhasPorTrecho, total - inicio);
                bool igual = true;
                // Row i must hold i + 1. A run already in place, such as codes 501 to 1000 at rows
                // 500 to 999, needs no call to the server.
                for (int i = inicio; i < inicio + n && igual; ++i) igual = linhas[i].value(0).toLongLong() == i + 1;
                if (!igual) {
                    // inicio is also the last number given so far: the second run starts at row
                    // 500, so its first row takes 501.
                    trecho.bindAll({linhas[inicio].value(0).toLongLong(), linhas[inicio + n - 1].value(0).toLongLong(),
                                    qint64(inicio)});
                    trecho.executeOnly();
                }
                QCoreApplication::processEvents();
                progresso->Avanca(total, QStringLiteral("Removendo UPS Ativa"), n);
            }
            // The number of headers is also the highest code after the renumbering, and 0 for an
            // empty table.
            const qint64 novo = total;
            progresso->Atualiza(0, QString::fromUtf8(t.aplicando), false);
            if (t.gerador) geradores.emplace_back(QString::fromLatin1(t.gerador), novo);
        }
        tra->commit();
    } catch (const std::exception& e) {
        // The flag has to be cleared on this path too, or the renumbering would stay locked until
        // the program restarts.
        emAndamento = false;
        progresso->hide();
        TFuncaoGeral::Mensagem(QStringLiteral("A renumeração não foi realizada; nenhum código foi alterado.\n")
                               + QString::fromUtf8(e.what()));
        return false;
    }
    // Sequences are not transactional: they move only once the codes are in.
    try {
        for (const auto& [gerador, valor] : geradores)
            conexao.execute(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(gerador).arg(valor));
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
    }
    // The marker goes only after the commit, so a run that failed earlier can be started again.
    QFile::remove(marcador);
    progresso->hide();
    emAndamento = false;
    return true;
}

namespace {
void instalaRenumeracao()
{
    // Qt runs this when the application object is created. The lambda drops the bool result.
    ServicosPrincipal.RenumeraMovimentos = [] { RemoveUPSAtiva(); };
}
Q_COREAPP_STARTUP_FUNCTION(instalaRenumeracao)
} // namespace
