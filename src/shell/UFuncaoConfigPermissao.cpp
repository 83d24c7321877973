// Permission checks of the menu items (table MenUsu).
#include "UFuncaoConfig.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UMenuWalk.h"

#include <QStringList>

namespace {

bool temPrefixo(const QString& hint)
{
    return hint.size() > 7 && hint.startsWith(QLatin1Char('[')) && hint.at(6) == QLatin1Char(']');
}

// The window a menu hint opens by name: the whole hint, or what follows the
// warehouse prefix. Other prefixes name a code list or a document.
QString janelaDoHint(const QString& hint)
{
    if (!temPrefixo(hint)) return hint;
    return hint.left(7) == QLatin1String(kHintAlmoxarifado) ? hint.mid(7) : QString();
}

// Names of the menu items whose hint passes the test.
template <class Teste>
QStringList itensDoMenu(Teste&& abre)
{
    QStringList nomes;
    if (!dmConexao) return nomes;
    const TdmConexao& c = *dmConexao;
    for (int i = 0; i < c.MenuHints.size() && i < c.MenuNomes.size(); ++i) {
        if (!abre(c.MenuHints.at(i))) continue;
        const QString item = c.MenuNomes.at(i);
        if (!item.isEmpty() && !nomes.contains(item)) nomes << item;
    }
    return nomes;
}

// Every MenUsu key that restricts what is asked about: for a window class
// ("T" + the window name) the items that open the window, with or without
// the warehouse prefix; for a prefixed hint ("[G_CAD]PARENTESCO") the items
// of that hint; any other name is a special key of its own.
QStringList nomesPermissao(const QString& nome)
{
    if (nome.isEmpty()) return {};
    if (temPrefixo(nome))
        return itensDoMenu([&](const QString& hint) { return hint.compare(nome, Qt::CaseInsensitive) == 0; });
    if (nome.startsWith(QLatin1Char('T'), Qt::CaseInsensitive)) {
        const QString janela = nome.mid(1);
        const QStringList nomes =
            itensDoMenu([&](const QString& hint) { return janelaDoHint(hint).compare(janela, Qt::CaseInsensitive) == 0; });
        if (!nomes.isEmpty() || nome.left(4).toUpper() == QLatin1String("TFRM")) return nomes;
    }
    return {nome};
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
