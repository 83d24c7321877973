/*
 * Builds SQL fragments and whole insert, update and delete statements as text; nothing is executed
 * here. Names pass through IdentificadorSQL, typed whole numbers through InteiroSQL, and field
 * values through literal, which picks the notation by the field's type. Input that fails a check
 * ends in recusa, which shows a message and aborts, so the caller gets no partial SQL back. List
 * expansion, list filters and the membership test share pecasDaLista to cut the text and
 * faixaDaLista to read codes and ranges. An empty result means there is no filter or statement to
 * add, and callers must allow for it.
 */
#include "UFuncaoGeralSQL.h"

#include "DataSet.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace {

// A range "a-b" expands to at most this many codes.
constexpr qint64 MaxCodigosFaixa = 100000;

// Callers carry on after this call as if the value were good, with no return of their own, so
// Abort must leave by exception and never come back.
[[noreturn]] void recusa(const QString& mensagem)
{
    TFuncaoGeral::Mensagem(mensagem);
    Abort();
}

// One item of a typed list: the text as the user typed it (for the
// message) and the item without separators and parentheses.
struct ItemLista {
    QString digitado;
    QString item;
};

// One code of a typed list: digits only (the "-" belongs to ranges); the
// message names the whole item typed.
qint64 codigoDaLista(const QString& codigo, const QString& digitado)
{
    // The pattern comes first because toLongLong alone would also take a sign. Digits too long for
    // 64 bits pass the pattern but leave ok false, so they are refused as well.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString t = codigo.trimmed();
    bool ok = false;
    const qint64 n = digitos.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
    if (!ok)
        recusa(QStringLiteral("Código inválido na lista: [") + digitado.trimmed()
               + QStringLiteral("].\r\nInforme códigos numéricos separados por vírgula ou faixas como 3-6."));
    return n;
}

// The first and last code of an item: "a-b", or one code standing for both.
std::pair<qint64, qint64> faixaDaLista(const ItemLista& i)
{
    // The first dash splits the item: "3-6" gives 3 and 6. In "3-6-9" the right side is "6-9",
    // which is not all digits, so the item is refused; "-5" is refused for its empty left side.
    const int traco = int(i.item.indexOf(QLatin1Char('-')));
    if (traco < 0) {
        const qint64 n = codigoDaLista(i.item, i.digitado);
        return {n, n};
    }
    return {codigoDaLista(i.item.left(traco), i.digitado), codigoDaLista(i.item.mid(traco + 1), i.digitado)};
}

// The items of a list text: cut at the separator, without separators and
// parentheses, trimmed; empty pieces are left out.
QVector<ItemLista> pecasDaLista(const QString& lista, const QString& separador)
{
    QStringList pecas;
    // An empty separator must not reach the loop below: it would be found at every position
    // without advancing busca, and the loop would not end.
    if (separador.isEmpty()) {
        pecas << lista;
    } else {
        // Each piece after the first starts with its separator.
        int inicio = 0, busca = 0, p;
        // inicio stays on the separator while busca moves past it, so the same separator is not
        // found twice. "3,5-7" is cut into "3" and ",5-7"; the leading comma is dropped in the
        // next loop.
        while ((p = int(lista.indexOf(separador, busca))) >= 0) {
            pecas << lista.mid(inicio, p - inicio);
            inicio = p;
            busca = p + int(separador.size());
        }
        pecas << lista.mid(inicio);
    }
    QVector<ItemLista> itens;
    for (QString peca : pecas) {
        if (!separador.isEmpty() && peca.startsWith(separador)) peca.remove(0, separador.size());
        ItemLista i{peca.trimmed(), peca};
        if (!separador.isEmpty()) i.item.remove(separador);
        // Parentheses go too, so a list already written as "(3,5)" gives the items 3 and 5.
        i.item.remove(QLatin1Char(',')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        i.item = i.item.trimmed();
        if (!i.item.isEmpty()) itens << i;
    }
    return itens;
}

QStringList itensDaLista(const QString& lista, const QString& separador)
{
    QStringList itens;
    for (const ItemLista& i : pecasDaLista(lista, separador)) itens << i.item;
    return itens;
}

// A number in SQL's notation (sign, digits, one decimal point); otherwise a
// message naming the text as typed and a silent abort.
QString numeroDoTexto(const QString& texto, const QString& digitado)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    const QString t = texto.trimmed();
    // The decimal sign must already be a point, with digits on both sides: "12.5" passes, while
    // "12,5", "12." and ".5" are refused.
    if (!numero.match(t).hasMatch()) recusa(QStringLiteral("O valor [") + digitado + QStringLiteral("] não é um número válido."));
    return t;
}

bool dataVazia(const QString& texto)
{
    // An unfilled date mask is spaces around its slashes, so trimming leaves "/  /"; the last form
    // is the same for a mask with date and time.
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("/  /") || texto == QLatin1String("00/00/0000")
        || t == QLatin1String("/  /       :  :");
}

QDate dataSessao() { return dmGeral ? dmGeral->DataSessao : QDate::currentDate(); }

// Fixed notation with the fewest digits that read back as the same double: 0.1 gives "0.1", and
// very small or large values get no exponent. The decimal sign is a point whatever the locale.
QString numeroSQL(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }

// SQL literal of a value of the field's type.
QString literal(const TField& f, const QVariant& v)
{
    // Tested before the type, or a null text field would be written as '' and a null number as 0.
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (f.DataType) {
    case DbType::Char:
    case DbType::Varchar:
    case DbType::TextBlob: return TFuncaoGeral::TextoSQL(v.toString());
    case DbType::Time: return TFuncaoGeral::TextoSQL(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    case DbType::BinaryBlob: return QStringLiteral("x'") + QString::fromLatin1(v.toByteArray().toHex().toUpper()) + QLatin1Char('\'');
    case DbType::SmallInt:
    case DbType::Integer:
    case DbType::BigInt: return QString::number(v.toLongLong());
    case DbType::Numeric:
    case DbType::Float:
    case DbType::Double: return TFuncaoGeral::TextoSQL(numeroSQL(v.toDouble()));
    case DbType::Date: {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return TFuncaoGeral::TextoSQL(d.toString(QStringLiteral("dd.MM.yyyy")));
    }
    case DbType::Timestamp: {
        const QDateTime d = v.toDateTime();
        // Milliseconds are written only when there are some, so a whole second keeps the shorter
        // form.
        const QString fmt = d.time().msec() ? QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz") : QStringLiteral("dd.MM.yyyy HH:mm:ss");
        return TFuncaoGeral::TextoSQL(d.toString(fmt));
    }
    case DbType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return QStringLiteral("NULL");
    }
}

} // namespace

// ---------------------------------------------------------------- checks

QString TFuncaoGeralSQL::IdentificadorSQL(const QString& nome)
{
    // The name goes into the statement without quotes, so spaces, quotes and operators are
    // refused. The dot lets a prefixed name such as "c.CODIGO" through; an empty name is refused.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$.]*$"));
    const QString t = nome.trimmed();
    if (!ident.match(t).hasMatch())
        recusa(QStringLiteral("Nome de tabela ou campo inválido no comando SQL: [") + nome + QStringLiteral("]"));
    return t;
}

QString TFuncaoGeralSQL::InteiroSQL(const QString& valor)
{
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = valor.trimmed();
    bool ok = false;
    // Rewriting the parsed number drops a plus sign and leading zeros: " +007 " becomes "7". A
    // number beyond 64 bits leaves ok false and is refused.
    const qint64 n = inteiro.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
    if (!ok) recusa(QStringLiteral("O valor [") + valor + QStringLiteral("] não é um código numérico válido."));
    return QString::number(n);
}

QString TFuncaoGeralSQL::TextoSQL(const QString& texto)
{
    // Doubling each inner quote keeps it from ending the literal: O'Neil becomes 'O''Neil'. Text
    // passed here must not be escaped already, or its quotes would be doubled twice.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// ---------------------------------------------------------------- dates and periods

QString TFuncaoGeralSQL::DataSQLValor(const QDate& data)
{
    if (!data.isValid()) return QStringLiteral("Cast(null as date)");
    return QStringLiteral("Cast(") + TextoSQL(data.toString(QStringLiteral("dd.MM.yyyy"))) + QStringLiteral(" as date)");
}

QString TFuncaoGeralSQL::DataSQL(const QString& data)
{
    // Only an empty text becomes null; a blank mask does not, so test for it first, as
    // FiltroPeriodo does. Otherwise just the slashes change, with no check of the date:
    // "05/03/2024" gives Cast('05.03.2024' as date).
    if (data.isEmpty()) return QStringLiteral("Cast(null as date)");
    return QStringLiteral("Cast(") + TextoSQL(QString(data).replace(QLatin1Char('/'), QLatin1Char('.')))
        + QStringLiteral(" as date)");
}

QString TFuncaoGeralSQL::FiltroDiasAtras(const QString& campoComparacao, int dias)
{
    // A field followed by its comparison operator, as the caller writes it.
    static const QRegularExpression expr(QStringLiteral("^\\s*([A-Za-z][A-Za-z0-9_$.]*)\\s*(=|<>|!=|<=|>=|<|>)?\\s*$"));
    // The caller's text goes into the SQL as written, so the whole of it must match, operator
    // included. With "c.DATA >=", 30 days and a session date of 31/03/2024, the result is " c.DATA
    // >= Cast('01.03.2024' as date)".
    if (!expr.match(campoComparacao).hasMatch())
        recusa(QStringLiteral("Nome de tabela ou campo inválido no comando SQL: [") + campoComparacao + QStringLiteral("]"));
    return QLatin1Char(' ') + campoComparacao + QLatin1Char(' ')
        + DataSQL(dataSessao().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy")));
}

QString TFuncaoGeralSQL::FiltroPeriodo(const QString& campo, const QString& dataInicial, const QString& dataFinal)
{
    const QString f = IdentificadorSQL(campo);
    const bool semInicial = dataVazia(dataInicial);
    const bool semFinal = dataVazia(dataFinal);
    // With both ends blank the filter falls back to the session day instead of letting every date
    // through. One blank end leaves that side open, and the given dates are themselves included.
    if (semInicial && semFinal)
        return f + QStringLiteral(" = ") + DataSQL(dataSessao().toString(QStringLiteral("dd/MM/yyyy")));
    if (semInicial) return f + QStringLiteral(" <= ") + DataSQL(dataFinal);
    if (semFinal) return f + QStringLiteral(" >= ") + DataSQL(dataInicial);
    return f + QStringLiteral(" between ") + DataSQL(dataInicial) + QStringLiteral(" and ") + DataSQL(dataFinal);
}

QString TFuncaoGeralSQL::SQLDiaSemana(const QString& expressaoData)
{
    // The position in the array is the weekday number tested by the CASE, 0 for Domingo to 6 for
    // Sábado, so the order must not change. A null date matches no WHEN and falls to "Inválido".
    static const char* const dias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    QString s = QStringLiteral(" CASE EXTRACT(WEEKDAY FROM ") + IdentificadorSQL(expressaoData) + QLatin1Char(')');
    for (int i = 0; i < 7; ++i)
        s += QStringLiteral(" WHEN %1 THEN ").arg(i) + TextoSQL(QString::fromUtf8(dias[i]));
    return s + QStringLiteral(" Else ") + TextoSQL(QStringLiteral("Inválido")) + QStringLiteral(" END DiaSem ");
}

// ---------------------------------------------------------------- values

QString TFuncaoGeralSQL::ValorOuNull(const QString& texto, bool aspas)
{
    // A text that is already an empty SQL literal counts as empty too; quoting it again would
    // store two quote characters instead of null.
    if (texto.isEmpty() || texto == QLatin1String("''")) return QStringLiteral("null");
    if (aspas) return TextoSQL(texto);
    // Unquoted: only a number may stand in the text.
    return numeroDoTexto(texto, texto);
}

QString TFuncaoGeralSQL::VirgulaPorPonto(const QString& texto)
{
    // The result stands in SQL: only a number gets through.
    if (texto.isEmpty()) return texto;
    // Each comma becomes a point, so "12,5" gives "12.5". A thousands point is not removed:
    // "1.234,56" turns into "1.234.56" and is refused, with the message showing the text as typed.
    return numeroDoTexto(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')), texto);
}

QString TFuncaoGeralSQL::ValorPadrao(const QString& texto, const QString& padrao)
{
    // A code typed by the user stands in SQL: only a whole number gets through.
    if (!texto.isEmpty()) return InteiroSQL(texto);
    // padrao is returned as given, without the check that texto gets, so it must already be valid
    // SQL.
    if (!padrao.isEmpty()) return padrao;
    return QStringLiteral("-1");
}

QString TFuncaoGeralSQL::ValorSQL(TField* campo)
{
    if (!campo) return QStringLiteral("NULL");
    return literal(*campo, campo->Value());
}

// ---------------------------------------------------------------- lists

QStringList TFuncaoGeralSQL::SeparaLista(const QString& lista, const QString& separador, bool expandeFaixas)
{
    QStringList saida;
    for (const ItemLista& i : pecasDaLista(lista, separador)) {
        if (!expandeFaixas) {
            saida << i.item;
            continue;
        }
        // Expanded lists are lists of codes: every item is a number or a range.
        const auto [a, b] = faixaDaLista(i);
        // A reversed range such as "6-3" adds nothing and gives no message.
        if (b < a) continue;
        // The difference is one less than the count: 1-100000 passes with 99999, while 0-100000 is
        // refused. The limit holds for each range, not for the whole list.
        if (b - a >= MaxCodigosFaixa)
            recusa(QStringLiteral("A faixa [") + i.digitado + QStringLiteral("] tem códigos demais; informe uma faixa menor."));
        // A single code keeps its typed form, so "007" stays "007", while codes from a range are
        // rewritten: "7-7" gives "7". Repeated codes are kept.
        if (a == b && !i.item.contains(QLatin1Char('-'))) saida << i.item;
        else for (qint64 n = a; n <= b; ++n) saida << QString::number(n);
    }
    return saida;
}

QString TFuncaoGeralSQL::FiltroLista(const QString& campo, const QString& lista, bool aspas)
{
    if (lista.trimmed().isEmpty()) return QString();
    const QString f = IdentificadorSQL(campo);
    QStringList partes;
    for (const ItemLista& i : pecasDaLista(lista, QStringLiteral(","))) {
        // A dash means a range in quoted lists too: "A-C" becomes BETWEEN 'A' AND 'C', with the
        // ends taken as text and not checked as numbers.
        const int traco = int(i.item.indexOf(QLatin1Char('-')));
        if (!aspas) {
            const auto [a, b] = faixaDaLista(i);
            if (traco >= 0)
                partes << f + QStringLiteral(" BETWEEN ") + QString::number(a) + QStringLiteral(" AND ") + QString::number(b);
            else
                partes << f + QStringLiteral(" = ") + QString::number(a);
        } else if (traco >= 0) {
            partes << f + QStringLiteral(" BETWEEN ") + TextoSQL(i.item.left(traco).trimmed()) + QStringLiteral(" AND ")
                    + TextoSQL(i.item.mid(traco + 1).trimmed());
        } else {
            partes << f + QStringLiteral(" = ") + TextoSQL(i.item);
        }
    }
    if (partes.isEmpty()) return QString();
    // The conditions are joined by OR without outer parentheses: "3,5-7" on CODIGO gives "CODIGO =
    // 3 OR CODIGO BETWEEN 5 AND 7 ". A caller adding other conditions must wrap it, since AND
    // binds tighter than OR.
    return partes.join(QStringLiteral(" OR ")) + QLatin1Char(' ');
}

QString TFuncaoGeralSQL::FiltroListaMarcado(QCheckBox* check, const QString& campo, QLineEdit* edit, bool aspas)
{
    if (!check || !check->isChecked() || !edit) return QString();
    if (!aspas) ListaCodigos::Exige(edit);
    return FiltroListaMarcado(check, campo, edit->text(), aspas);
}

QString TFuncaoGeralSQL::FiltroListaMarcado(QCheckBox* check, const QString& campo, const QString& lista, bool aspas)
{
    if (!check || !check->isChecked() || lista.trimmed().isEmpty()) return QString();
    const QString filtro = FiltroLista(campo, lista, aspas);
    if (filtro.isEmpty()) return QString();
    // The fragment starts with "and", so it must follow an existing condition in the where clause.
    return QStringLiteral(" and (") + filtro + QLatin1Char(')');
}

QString TFuncaoGeralSQL::FiltroEntre(QCheckBox* check, const QString& campo, const QString& valor1, const QString& valor2)
{
    // Both values are needed; with one blank the filter is dropped, not left open on one side as
    // in FiltroPeriodo.
    if (!check || !check->isChecked() || valor1.trimmed().isEmpty() || valor2.trimmed().isEmpty()) return QString();
    return QStringLiteral(" and (") + IdentificadorSQL(campo) + QStringLiteral(" between ") + InteiroSQL(valor1)
        + QStringLiteral(" and ") + InteiroSQL(valor2) + QLatin1Char(')');
}

bool TFuncaoGeralSQL::EstaNaLista(const QString& valor, const QString& lista)
{
    // Same answer as looking in the expanded list, without expanding it.
    static const QRegularExpression canonico(QStringLiteral("^(0|[1-9][0-9]*)$"));
    bool numero = false;
    const qint64 n = canonico.match(valor).hasMatch() ? valor.toLongLong(&numero) : 0;
    for (const ItemLista& i : pecasDaLista(lista, QStringLiteral(","))) {
        if (!i.item.contains(QLatin1Char('-'))) {
            if (i.item == valor) return true;
            continue;
        }
        const auto [a, b] = faixaDaLista(i);
        if (numero && n >= a && n <= b) return true;
    }
    return false;
}

QString TFuncaoGeralSQL::ListaEntreParenteses(const QString& lista)
{
    if (lista.isEmpty()) return QString();
    QString s = lista;
    // One trailing comma is dropped, so "1,2," gives "(1,2)"; the items themselves are not
    // checked.
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    return QLatin1Char('(') + s + QLatin1Char(')');
}

QString TFuncaoGeralSQL::RemoveParenteses(const QString& texto)
{
    return QString(texto).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
}

void TFuncaoGeralSQL::AjustaVirgulas(QLineEdit* edit)
{
    if (!edit) return;
    QString s = edit->text();
    if (s == QLatin1String(",")) s.clear();
    if (s.startsWith(QLatin1Char(','))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    // One pass halves a run of commas rather than collapsing it: "1,,,2" becomes "1,,2". The list
    // readers here skip empty pieces, so what remains does not alter their result.
    s.replace(QStringLiteral(",,"), QStringLiteral(","));
    // Setting the text only on a real change avoids moving the cursor and emitting textChanged for
    // nothing.
    if (s != edit->text()) edit->setText(s);
}

// ---------------------------------------------------------------- record statements

QString TFuncaoGeralSQL::SQLExclusao(const QString& tabela, TClientDataSet* ds)
{
    const QString t = IdentificadorSQL(tabela);
    if (!ds) return QString();
    QStringList condicoes;
    for (const auto& f : ds->Fields()) {
        // Null and blank fields add no condition, so the delete reaches every row that agrees on
        // the remaining fields. Fields with Tag 2 stay out of the insert and update statements as
        // well.
        if (f->Tag == 2 || f->IsNull() || f->AsString().trimmed().isEmpty()) continue;
        condicoes << IdentificadorSQL(f->FieldName) + QLatin1Char('=') + literal(*f, f->Value());
    }
    // Without conditions no statement is returned, since a delete with no where clause would empty
    // the table.
    if (condicoes.isEmpty()) return QString();
    return QStringLiteral("Delete from ") + t + QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
}

QString TFuncaoGeralSQL::SQLAtualizacao(const QString& tabela, TClientDataSet* ds)
{
    const QString t = IdentificadorSQL(tabela);
    if (!ds) return QString();
    switch (ds->UpdateStatus()) {
    case TUpdateStatus::usInserted: {
        QStringList nomes, valores;
        for (const auto& f : ds->Fields()) {
            if (f->Tag == 2) continue;
            nomes << IdentificadorSQL(f->FieldName);
            valores << literal(*f, f->Value());
        }
        if (nomes.isEmpty()) return QString();
        return QStringLiteral("insert into ") + t + QLatin1Char('(') + nomes.join(QStringLiteral(", "))
            + QStringLiteral(") values(") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    case TUpdateStatus::usModified: {
        // The row is found by the values it had when read.
        QStringList sets, condicoes;
        for (const auto& f : ds->Fields()) {
            if (f->Tag == 2) continue;
            const QString nome = IdentificadorSQL(f->FieldName);
            // Every field is set, changed or not, while the where clause uses the old values. If
            // another user has since changed one of these columns, the update finds no row.
            sets << nome + QStringLiteral(" = ") + literal(*f, f->Value());
            const QVariant antigo = f->OldValue();
            // In SQL "= NULL" is never true, so an old null needs "is null" for the row to be
            // found. A NOME read as null and now Ana gives "set NOME = 'Ana' where NOME is null".
            condicoes << (antigo.isNull() ? nome + QStringLiteral(" is null") : nome + QLatin1Char('=') + literal(*f, antigo));
        }
        if (sets.isEmpty()) return QString();
        return QStringLiteral("update ") + t + QStringLiteral(" set ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    }
    case TUpdateStatus::usDeleted: return SQLExclusao(tabela, ds);
    // A record in none of these states, such as an unchanged one, gives an empty text, which the
    // caller must not try to run.
    default: return QString();
    }
}
