// Permission checks of the menu items (table MenUsu).
#include "UFuncaoConfig.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QStringList>

namespace {

// The window a menu hint opens: the whole hint, or what follows a prefix of
// seven characters such as "[ALMOX]".
QString janelaDoHint(const QString& hint)
{
    if (hint.size() > 7 && hint.startsWith(QLatin1Char('[')) && hint.at(6) == QLatin1Char(']')) return hint.mid(7);
    return hint;
}

// Every MenUsu key that restricts the window or special key: the name of
// each menu item that opens the window (directly or behind a prefix).
QStringList nomesPermissao(const QString& nome)
{
    if (nome.left(4).toUpper() != QLatin1String("TFRM")) return nome.isEmpty() ? QStringList() : QStringList{nome};
    QStringList nomes;
    if (!dmConexao) return nomes;
    const QString janela = nome.mid(1);
    const TdmConexao& c = *dmConexao;
    for (int i = 0; i < c.MenuHints.size() && i < c.MenuNomes.size(); ++i) {
        if (janelaDoHint(c.MenuHints.at(i)).compare(janela, Qt::CaseInsensitive) != 0) continue;
        const QString item = c.MenuNomes.at(i);
        if (!item.isEmpty() && !nomes.contains(item)) nomes << item;
    }
    return nomes;
}

} // namespace

QString TFuncaoConfig::NomePermissaoFormulario(const QString& nome)
{
    const QStringList nomes = nomesPermissao(nome);
    return nomes.isEmpty() ? QString() : nomes.first();
}

bool TFuncaoConfig::VerificaPermissao(const QString& nome, const QString& usuario, const QString& nivel)
{
    // 1. The administrator is never restricted.
    if (!dmGeral || !dmConexao || dmGeral->CodigoUsuario == QLatin1String("1")) return false;
    // 2. A window reached by several items is held by the most restrictive row.
    const QStringList nomes = nomesPermissao(nome);
    if (nomes.isEmpty()) return false;
    // 3.
    const QString codigo = TFuncaoGeral::InteiroSQL(usuario.trimmed().isEmpty() ? dmGeral->CodigoUsuario : usuario);
    QString sql = QStringLiteral("Select permissao from MenUsu where CodUsu = ?");
    if (nivel != QLatin1String("1")) sql += QStringLiteral(" and permissao = 2");
    sql += QStringLiteral(" and mmnome in (");
    QVariantList params{codigo.toLongLong()};
    for (int i = 0; i < nomes.size(); ++i) {
        sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        params << nomes.at(i);
    }
    sql += QLatin1Char(')');
    // 4.
    return !dmConexao->SQLConexao.select(sql, params).isEmpty();
}
