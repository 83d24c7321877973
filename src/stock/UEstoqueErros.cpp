/*
 * Sorts the exceptions of a stock save or deletion into a few kinds and shows each with its own
 * message. Classifica decides the kind, and the two Mostra functions choose the window from it and
 * return it to the caller. Exclui runs a whole deletion through
 * TFuncaoLocalEstoque::GravaMovimento and turns failures into a false result.
 */
#include "UEstoqueErros.h"

#include "Abort.h"
#include "Db.h"
#include "Dialogs.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocalEstoque.h"

namespace {

const QString ExcecaoSaldo = QStringLiteral("EXCEPT_SALDO_INSUFICIENTE");

void mostraSaldoInsuficiente(const QString& texto)
{
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Saldo insuficiente"), TEstoqueErros::FraseSaldoInsuficiente(texto),
                     mbOK);
}

void mostraDoisUsuarios(const QString& texto)
{
    Dialogs::message(TMsgIcon::Information, QStringLiteral("Informação"), texto, mbOK);
}

} // namespace

QString TEstoqueErros::Texto(const std::exception& erro)
{
    if (const auto* db = dynamic_cast<const DbError*>(&erro)) return db->message();
    return QString::fromUtf8(erro.what());
}

// The tests run from the most specific to the most general, and the first match wins. Each looks
// at the DbError fields and also at the text, so an error that reaches here as a plain exception
// can still be recognised by its message.
TErroEstoque TEstoqueErros::Classifica(const std::exception& erro)
{
    const auto* db = dynamic_cast<const DbError*>(&erro);
    const QString texto = Texto(erro);
    if ((db && db->isUserException() && db->exceptionName.compare(ExcecaoSaldo, Qt::CaseInsensitive) == 0)
        || texto.contains(ExcecaoSaldo, Qt::CaseInsensitive))
        return TErroEstoque::SaldoInsuficiente;
    if ((db && TFuncaoLocalEstoque::ConflitoDeSaldo(*db)) || texto.contains(QLatin1String("deadlock"), Qt::CaseInsensitive))
        return TErroEstoque::Concorrencia;
    // Unlike the two searches above, this one is case-sensitive: "CHECK" matches, "check" in an
    // ordinary sentence does not.
    if ((db && db->isCheckViolation()) || texto.contains(QLatin1String("CHECK"))) return TErroEstoque::Saldo;
    return TErroEstoque::Outro;
}

QString TEstoqueErros::FraseSaldoInsuficiente(const QString& texto)
{
    int inicio = texto.indexOf(QLatin1String("O medicamento"), 0, Qt::CaseInsensitive);
    if (inicio < 0) inicio = texto.indexOf(QLatin1String("o material"), 0, Qt::CaseInsensitive);
    if (inicio < 0) return texto.trimmed();
    // For "-O medicamento X sem saldo", a new line and "-At procedure P", the cut leaves "O
    // medicamento X sem saldo", a line break and "-". The loop below then removes the trailing
    // dash and the blanks around it.
    int fim = texto.indexOf(QLatin1String("At procedure"), inicio);
    if (fim < 0) fim = texto.size();
    // The database layer starts each line of a message with "-".
    QString frase = texto.mid(inicio, fim - inicio).trimmed();
    while (frase.endsWith(QLatin1Char('-'))) frase = frase.chopped(1).trimmed();
    return frase;
}

TErroEstoque TEstoqueErros::MostraErroGravacao(const std::exception& erro, const QString& doisUsuarios,
                                               const QString& falhaGravacao)
{
    const TErroEstoque tipo = Classifica(erro);
    const QString texto = Texto(erro);
    switch (tipo) {
    case TErroEstoque::SaldoInsuficiente:
        mostraSaldoInsuficiente(texto);
        break;
    case TErroEstoque::Concorrencia:
        mostraDoisUsuarios(doisUsuarios);
        break;
    // Saldo and Outro both arrive here, so a balance check violation is shown with its database
    // text.
    default:
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro ao Gravar"), falhaGravacao + texto, mbOK);
        break;
    }
    return tipo;
}

TErroEstoque TEstoqueErros::MostraErroExclusao(const std::exception& erro, const QString& doisUsuarios,
                                               const QString& tituloJanela)
{
    const TErroEstoque tipo = Classifica(erro);
    if (tipo == TErroEstoque::SaldoInsuficiente) mostraSaldoInsuficiente(Texto(erro));
    else if (tipo == TErroEstoque::Concorrencia) mostraDoisUsuarios(doisUsuarios);
    else TFuncaoGeral::TrataErro(tituloJanela, Texto(erro));
    return tipo;
}

bool TEstoqueErros::Exclui(DbConnection& conexao, const std::function<void(DbTransaction&)>& exclusao,
                           const QString& doisUsuarios, const QString& tituloJanela)
{
    try {
        // The deletion works directly on the transaction, so the pending-apply argument of
        // GravaMovimento is ignored.
        return TFuncaoLocalEstoque::GravaMovimento(
            conexao, [&](DbTransaction& tr, TPendingApply&) { exclusao(tr); }, doisUsuarios);
    } catch (const EAbort&) {
        return false;   // the two-users message was shown
    } catch (const std::exception& e) {
        // An exception thrown while showing the error leaves Exclui, because the handlers of this
        // try do not cover each other. Callers must be ready for an abort as well as for false.
        MostraErroExclusao(e, doisUsuarios, tituloJanela);
        return false;
    }
}
