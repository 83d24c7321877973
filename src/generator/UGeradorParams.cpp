/*
 * Loads a document's parameters and puts typed values to use in two ways. Filtro parses a text
 * such as "1-5,8" into values and ranges, and Passa tests row values against them in memory.
 * PreparaComando instead rewrites SQL, replacing ":NAME" markers with bound values or checked
 * text. CarregaParametros fills m_itens first, since markers are looked up there, and Valor must
 * be set before PreparaComando runs. Both ways read dates through Data, so they accept the same
 * formats.
 */
#include "UGeradorParams.h"

#include "Db.h"

#include <QRegularExpression>

QString TGeradorParamsItem::Mensagem() const
{
    if (!MensagemErro.trimmed().isEmpty()) return MensagemErro;
    return QStringLiteral("Informe um valor para o ") + (Parametro ? QStringLiteral("parâmetro ") : QStringLiteral("filtro "))
           + Texto + QLatin1Char('.');
}

QVector<QPair<QString, QString>> TGeradorParamsItem::Escolhas() const
{
    QVector<QPair<QString, QString>> r;
    const QStringList linhas = QString(ValorLista).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (int i = 1; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty()) continue;
        const int barra = linhas[i].indexOf(QLatin1Char('|'));
        if (barra < 0)
            r.append({linhas[i], linhas[i]});
        else
            r.append({linhas[i].left(barra), linhas[i].mid(barra + 1)});
    }
    return r;
}

// Only the first character of the first line counts, so the result is 0 to 9, or -1 when that
// character is missing or not a digit.
int TGeradorParamsItem::EscolhaInicial() const
{
    const QString primeira = ValorLista.section(QLatin1Char('\n'), 0, 0);
    if (primeira.isEmpty() || !primeira[0].isDigit()) return -1;
    return primeira[0].digitValue();
}

// Takes signed numbers with a decimal point, parted by one comma, blanks or both: "1, -2.5 3"
// passes, "1,,2" and an empty text fail. PreparaComando pastes accepted text into the SQL, so any
// character let in here reaches the command.
bool ParametrosGerador::NumerosValidos(const QString& texto)
{
    static const QRegularExpression numeros(
        QStringLiteral("^\\s*-?\\d+(\\.\\d+)?(\\s*[,\\s]\\s*-?\\d+(\\.\\d+)?)*\\s*$"));
    return numeros.match(texto).hasMatch();
}

QDate ParametrosGerador::Data(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const QString& f : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid()) return d;
    }
    return QDate();
}

namespace {

// Converts one end of a filter item to the field's type; nullopt means refused. Text is never
// refused, which is why the message in Filtro speaks only of dates and numbers.
std::optional<QVariant> valorFiltro(int tipo, const QString& texto)
{
    const QString t = texto.trimmed();
    if (tipo == 0) return QVariant(t);
    if (tipo == 3) {
        const QDate d = ParametrosGerador::Data(t);
        if (!d.isValid()) return std::nullopt;
        return QVariant(d);
    }
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!numero.match(t).hasMatch()) return std::nullopt;
    return QVariant(t.toDouble());
}

// The type decides the order: as numbers 10 comes after 9, as text "10" comes before "9" and case
// matters.
int compara(int tipo, const QVariant& a, const QVariant& b)
{
    if (tipo == 3) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (tipo != 0) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::compare(a.toString(), b.toString());
}

} // namespace

std::optional<TFiltroGerador> ParametrosGerador::Filtro(const TGeradorParamsItem& item, const QString& texto, QString* erro)
{
    TFiltroGerador f;
    f.dataset = item.Dataset;
    f.campo = item.Campo;
    f.tipoDado = item.TipoDado;
    QString t = texto;
    // A date mask left blank still yields its slashes. Clearing them makes a filter without items,
    // which lets all rows pass.
    if (item.EhData() && t.trimmed() == QLatin1String("/  /")) t.clear();
    for (const QString& parte : t.split(QLatin1Char(','))) {
        if (parte.trimmed().isEmpty()) continue;
        // A range splits at its first "-" (a leading minus belongs to the number).
        const int traco = item.EhTexto() || item.EhData() ? parte.indexOf(QLatin1Char('-')) : parte.indexOf(QLatin1Char('-'), parte.trimmed().startsWith(QLatin1Char('-')) ? parte.indexOf(QLatin1Char('-')) + 1 : 0);
        TFiltroItem i;
        std::optional<QVariant> de, ate;
        // A date typed as yyyy-MM-dd holds dashes itself, so a part that is a valid date as a
        // whole stays one value. For numbers, "-3-5" has its dash found at position 2 and becomes
        // the range -3 to 5.
        if (traco > 0 && !(item.EhData() && ParametrosGerador::Data(parte).isValid())) {
            de = valorFiltro(item.TipoDado, parte.left(traco));
            ate = valorFiltro(item.TipoDado, parte.mid(traco + 1));
            if (de && ate) {
                i.de = *de;
                i.ate = *ate;
            }
        } else {
            de = valorFiltro(item.TipoDado, parte);
            // This is an optional holding an invalid QVariant, not an empty one: empty would count
            // as refused just below, while an invalid ate tells Passa that the item is a single
            // value.
            ate = QVariant();
            if (de) i.de = *de;
        }
        if (!de || !ate) {
            if (erro)
                *erro = QStringLiteral("O filtro \"%1\" aceita apenas %2, separados por vírgula, ou faixas com \"-\": \"%3\" não serve.")
                            .arg(item.Texto.isEmpty() ? item.Name : item.Texto,
                                 item.EhData() ? QStringLiteral("datas") : QStringLiteral("números"), parte.trimmed());
            return std::nullopt;
        }
        f.itens.append(i);
    }
    return f;
}

// Items are alternatives and ranges include both ends: with "1-5,8" the values 1, 5 and 8 pass, 6
// does not. A null value passes only when the filter has no items.
bool ParametrosGerador::Passa(const TFiltroGerador& filtro, const QVariant& valor)
{
    if (filtro.itens.isEmpty()) return true;
    if (valor.isNull()) return false;
    for (const TFiltroItem& i : filtro.itens) {
        if (!i.ate.isValid()) {
            if (compara(filtro.tipoDado, valor, i.de) == 0) return true;
        } else if (compara(filtro.tipoDado, valor, i.de) >= 0 && compara(filtro.tipoDado, valor, i.ate) <= 0) {
            return true;
        }
    }
    return false;
}

// Merges rows by trimmed, exact name. An item found keeps its Filter and, without comValores, its
// Valor, so a reload does not lose what was typed. Items whose row is gone stay until Limpa. The
// l[n] indexes follow the SELECT's column order, so change both together.
void TGeradorParams::CarregaParametros(DbConnection& db, qint64 documento, bool comValores)
{
    const auto linhas = db.select(
        QStringLiteral("SELECT NOME, TEXTO, TIPO_DADO, CAMPO, VALOR, OBJETO, PARAMETRO, REQUERIDO, INTERNO, GERADOR_COD, "
                       "ORDEM, DATASET, ALIAS_RETORNO, RETORNO, INVALIDATE, MENSAGEM_ERRO, COMANDO "
                       "FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ? ORDER BY ORDEM, COD"),
        {documento});
    for (const QVariantList& l : linhas) {
        const QString nome = l[0].toString().trimmed();
        TGeradorParamsItem* item = ParametroPorNome(nome);
        if (!item) {
            // Appending may move the vector's storage, so pointers got earlier from
            // ParametroPorNome must not be kept across a load.
            m_itens.append(TGeradorParamsItem());
            item = &m_itens.last();
        }
        item->Name = nome;
        item->Texto = l[1].toString();
        item->TipoDado = l[2].toInt();
        item->Campo = l[3].toString().trimmed();
        item->ValorLista = l[4].toString();
        item->Objeto = l[5].toString().trimmed();
        item->Parametro = l[6].toString() == QLatin1String("S");
        item->Requerido = l[7].toString() == QLatin1String("S");
        item->Interno = l[8].toString() == QLatin1String("S");
        item->Generator = l[9].toLongLong();
        item->Ordem = l[10].toInt();
        item->Dataset = l[11].toString().trimmed();
        item->AliasRetorno = l[12].toString().trimmed();
        item->Retorno = l[13].toString().trimmed();
        item->Invalidar = l[14].toString();
        item->MensagemErro = l[15].toString();
        item->CommandText = l[16].toString();
        item->Mask = item->EhData() ? QStringLiteral("!99/99/9999;1;_") : QString();
        if (comValores) item->Valor = l[4].toString();
    }
}

TGeradorParamsItem* TGeradorParams::ParametroPorNome(const QString& nome)
{
    for (TGeradorParamsItem& i : m_itens)
        if (i.Name == nome) return &i;
    return nullptr;
}

// Copies the command in one pass, adding to valores in the order the "?" marks are written; a
// marker used twice binds its value twice. On false, sql and valores hold only the part done so
// far.
bool TGeradorParams::PreparaComando(const QString& comando, QString& sql, QVariantList& valores, QString* erro) const
{
    sql.clear();
    valores.clear();
    const QString& s = comando;
    int p = 0;
    while (p < s.size()) {
        const QChar c = s[p];
        // Quoted texts and comments are copied as they stand.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int f = p + 1;
            while (f < s.size()) {
                if (s[f] == c) {
                    // A doubled quote does not end the text: in 'D''A :X' the :X is still inside
                    // it.
                    if (f + 1 < s.size() && s[f + 1] == c) {
                        f += 2;
                        continue;
                    }
                    break;
                }
                ++f;
            }
            sql += s.mid(p, f + 1 - p);
            p = f + 1;
            continue;
        }
        if (c == QLatin1Char('-') && p + 1 < s.size() && s[p + 1] == QLatin1Char('-')) {
            int f = s.indexOf(QLatin1Char('\n'), p);
            if (f < 0) f = int(s.size());
            sql += s.mid(p, f - p);
            p = f;
            continue;
        }
        if (c == QLatin1Char('/') && p + 1 < s.size() && s[p + 1] == QLatin1Char('*')) {
            int f = s.indexOf(QStringLiteral("*/"), p + 2);
            f = f < 0 ? int(s.size()) : f + 2;
            sql += s.mid(p, f - p);
            p = f;
            continue;
        }
        if (c == QLatin1Char(':') && p + 1 < s.size() && (s[p + 1].isLetter() || s[p + 1] == QLatin1Char('_'))) {
            int f = p + 1;
            while (f < s.size() && (s[f].isLetterOrNumber() || s[f] == QLatin1Char('_') || s[f] == QLatin1Char('$'))) ++f;
            // The full name is read before the lookup, so :DATA2 does not match a parameter DATA.
            // Unlike ParametroPorNome, the lookup ignores case. Unknown names and filter items
            // leave the marker as written.
            const QString nome = s.mid(p + 1, f - p - 1);
            const TGeradorParamsItem* item = nullptr;
            for (const TGeradorParamsItem& i : m_itens)
                if (i.Parametro && i.Name.compare(nome, Qt::CaseInsensitive) == 0) {
                    item = &i;
                    break;
                }
            if (!item) {
                sql += s.mid(p, f - p);
                p = f;
                continue;
            }
            const QString nomeMsg = item->Texto.isEmpty() ? item->Name : item->Texto;
            if (item->EhLista()) {
                // The value as the document's choices write it.
                sql += item->Valor;
            } else if (item->EhData()) {
                const QDate d = ParametrosGerador::Data(item->Valor);
                if (!d.isValid()) {
                    if (erro) *erro = QStringLiteral("O parâmetro \"%1\" não é uma data válida: \"%2\".").arg(nomeMsg, item->Valor);
                    return false;
                }
                sql += QStringLiteral("CAST(? AS DATE)");
                valores << d;
            } else if (item->EhTexto()) {
                // An empty text still gets VARCHAR(1), since standard SQL has no length 0.
                sql += QStringLiteral("CAST(? AS VARCHAR(%1))").arg(qMax<qsizetype>(1, item->Valor.size()));
                valores << item->Valor;
            } else {
                if (!ParametrosGerador::NumerosValidos(item->Valor)) {
                    if (erro) *erro = QStringLiteral("O parâmetro \"%1\" aceita apenas números separados por vírgula: \"%2\" não serve.").arg(nomeMsg, item->Valor);
                    return false;
                }
                // Pasted rather than bound, so that "1, 2,3" can fill an IN list, which a single
                // "?" could not.
                sql += item->Valor.trimmed();
            }
            p = f;
            continue;
        }
        sql += c;
        ++p;
    }
    return true;
}
