/*
 * Settles key conflicts at the moment a new record is saved. A reconcile handler can use
 * ChaveOcupada or CodigoAutomaticoOcupado to recognise a taken key and set the caller's conflito
 * flag; AplicaComChaveLivre reads that flag after each attempt and decides whether to try again
 * with another key. GravaComChaveLivre runs the same loop for the register windows, while
 * TCodigoNaGravacao draws codes from a generator and remembers the last one.
 */
#include "UChaveLivre.h"

#include "Abort.h"
#include "ChaveGenerator.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QRegularExpression>

bool AplicaComChaveLivre(TClientDataSet* ds, const QString& campoChave, bool& conflito,
                         const std::function<int()>& aplica, const std::function<qint64()>& proxima,
                         const std::function<bool(const QVariant&, const QVariant&)>& aoTrocar)
{
    QVariant primeira;
    QVariant gravada;
    for (int tentativa = 1;; ++tentativa) {
        // Cleared before each attempt, so a conflict left from the round before cannot make an
        // unrelated refusal look like a taken key.
        conflito = false;
        if (aplica() == 0) break;
        if (!conflito || tentativa >= 10) return false;
        TField* chave = ds->FieldByName(campoChave);
        const QVariant anterior = chave->Value();
        // Keeps the key the user first saw. If 12 and 13 are taken and 14 is saved, the message
        // names 12 and 14 and leaves out 13.
        if (!primeira.isValid()) primeira = anterior;
        const qint64 nova = proxima();
        // Runs before the record changes, so when it answers false the record still holds its old
        // key.
        if (aoTrocar && !aoTrocar(anterior, nova)) {
            TFuncaoGeral::Mensagem(QStringLiteral("O código ") + anterior.toString()
                                   + QStringLiteral(" foi usado por outro usuário. O registro não foi gravado."));
            return false;
        }
        ds->Edit();
        chave->SetValue(nova);
        ds->Post();
        gravada = nova;
    }
    if (gravada.isValid())
        TFuncaoGeral::Mensagem(QStringLiteral("O código ") + primeira.toString()
                               + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                               + gravada.toString() + QLatin1Char('.'));
    return true;
}

namespace {

// The register's next code after its key was found taken: from its generator,
// past the codes the table holds (a generator behind its table would
// otherwise give taken codes again and again); max + 1 without a generator.
qint64 proximoCodigoLivre()
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    const QString atual = dmGeral ? dmGeral->FormularioAtual : QString();
    const QString tabela = TFuncaoConfig::InfoFormulario(atual, 2).trimmed();
    const QString chave = TFuncaoConfig::InfoFormulario(atual, 3).trimmed();
    // Both names must be plain identifiers: a letter, then letters, digits, _ or $. An empty or
    // odd name goes to the fallback below. For a table Itens the generator looked up is GEN_ITENS.
    if (dmConexao && nome.match(tabela).hasMatch() && nome.match(chave).hasMatch()) {
        const QString generator = QStringLiteral("GEN_") + tabela.toUpper();
        if (dmConexao->SQLConexao
                .selectValue(QStringLiteral("select 1 from rdb$generators where rdb$generator_name = ?"), {generator})
                .isValid())
            return ProximaChaveLivre(dmConexao->SQLConexao, generator, tabela, chave);
    }
    return TFuncaoConfig::ProximoCodigo(true);
}

} // namespace

bool GravaComChaveLivre(TClientDataSet* ds, const QString& campoChave, bool& conflito,
                        const std::function<bool(const QVariant&, const QVariant&)>& aoTrocar,
                        const std::function<bool()>& grava)
{
    // Turns each outcome into the count the loop expects. A refused save may leave by EAbort,
    // which has to be caught here so that conflito can still be examined; other exceptions pass
    // through.
    const auto aplica = [&grava] {
        try {
            if (grava) return grava() ? 0 : 1;
            TFuncaoConfig::GravaTodos();
            return 0;
        } catch (const EAbort&) {
            return 1;
        }
    };
    // A refusal leaves through Abort, so a caller that gets an answer can rely on the record being
    // saved.
    if (!AplicaComChaveLivre(ds, campoChave, conflito, aplica, [] { return proximoCodigoLivre(); },
                             aoTrocar))
        Abort();
    return true;
}

bool ChaveOcupada(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta,
                  const QString& tabela, const QString& campoChave)
{
    if (tipo != TUpdateKind::ukInsert || !erro.isUniqueViolation()) return false;
    const TField* chave = ds.FindField(campoChave);
    if (!chave || !ds.Connection()) return false;
    const QVariant valor = delta.NewValues.value(chave->Index());
    if (valor.isNull()) return false;
    // Another unique constraint (a duplicate name) is not a key conflict.
    try {
        // Names cannot be bound as parameters, so they pass through IdentificadorSQL, while the
        // key value is bound. Selecting the constant 1 makes a valid answer mean that a row
        // exists.
        return ds.Connection()
            ->selectValue(QStringLiteral("Select 1 from ") + TFuncaoGeral::IdentificadorSQL(tabela)
                              + QStringLiteral(" where ") + TFuncaoGeral::IdentificadorSQL(campoChave)
                              + QStringLiteral(" = ?"),
                          {valor})
            .isValid();
    } catch (const DbError&) {
        // If the lookup itself fails, the refusal is treated as an ordinary one and no new key is
        // tried.
        return false;
    }
}

bool CodigoAutomaticoOcupado(const TClientDataSet& ds, const DbError& erro, TUpdateKind tipo,
                             const TDeltaRecord& delta, const QString& campoChave, qint64 codigoAutomatico)
{
    // Decides without a query, unlike ChaveOcupada. With 15 proposed, a refused insert carrying 15
    // answers true, and one where the user typed 20 answers false.
    const TField* cod = ds.FindField(campoChave);
    return tipo == TUpdateKind::ukInsert && erro.isUniqueViolation() && cod && codigoAutomatico >= 0
        && delta.NewValues.value(cod->Index()).toLongLong() == codigoAutomatico;
}

TCodigoNaGravacao::TCodigoNaGravacao(const QString& generator, const QString& tabela, const QString& campo)
    : m_generator(generator), m_tabela(tabela), m_campo(campo)
{
}

DbConnection& TCodigoNaGravacao::conexao() const
{
    if (Conexao) return *Conexao;
    if (!dmConexao) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    return dmConexao->SQLConexao;
}

qint64 TCodigoNaGravacao::Toma(qint64 mostrado, bool& outroUsuario)
{
    outroUsuario = false;
    // Reuse needs the window to show the code drawn before. Shown 12 and drawn 14, the first call
    // reports another user; once the window shows 14, the next call returns 14 without a draw or a
    // report. Zero means nothing was drawn yet.
    if (m_tomado != 0 && m_tomado == mostrado) return m_tomado;
    m_tomado = ProximaChaveLivre(conexao(), m_generator, m_tabela, m_campo);
    // Not the code shown: another workstation drew it or stored a row under it.
    outroUsuario = mostrado > 0 && m_tomado != mostrado;
    return m_tomado;
}

qint64 TCodigoNaGravacao::Proximo()
{
    // Draws even when a code is already held, and remembers the new one so that a later Toma
    // showing it can reuse it.
    m_tomado = ProximaChaveLivre(conexao(), m_generator, m_tabela, m_campo);
    return m_tomado;
}
