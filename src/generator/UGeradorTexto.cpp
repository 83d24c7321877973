/*
 * Reads the text form of a component tree into TComponenteGerador objects and writes such a tree
 * back as text. Le turns line ends into "\n" and hands the text to TLeitor, a recursive descent
 * reader that throws TErroTextoGerador at the first error. Each property read keeps both its
 * parsed value and its source text in bruto. Escreve prefers bruto and formats the value only when
 * bruto is empty, so untouched properties keep their spelling. Changes must therefore go through
 * Define, which clears bruto; editing a value in place would leave the old text in the output.
 */
#include "UGeradorTexto.h"

#include <cmath>

// ---------------------------------------------------------------- values

TValorGerador TValorGerador::DeInteiro(qint64 v)
{
    TValorGerador r;
    r.tipo = Inteiro;
    r.inteiro = v;
    return r;
}

// Leaves texto empty, which tells ComoTexto and the writer to format the number themselves; a real
// read from text carries its source digits there.
TValorGerador TValorGerador::DeReal(double v)
{
    TValorGerador r;
    r.tipo = Real;
    r.real = v;
    return r;
}

TValorGerador TValorGerador::DeTexto(const QString& v)
{
    TValorGerador r;
    r.tipo = Texto;
    r.texto = v;
    return r;
}

// Shares the texto field with DeTexto, so only tipo separates the two: the writer puts True out
// bare for an identifier and as 'True' for a text.
TValorGerador TValorGerador::DeIdentificador(const QString& v)
{
    TValorGerador r;
    r.tipo = Identificador;
    r.texto = v;
    return r;
}

TValorGerador TValorGerador::DeLinhas(const QStringList& linhas)
{
    TValorGerador r;
    r.tipo = Lista;
    for (const QString& l : linhas) r.lista << DeTexto(l);
    return r;
}

TValorGerador TValorGerador::DeConjunto(const QStringList& v)
{
    TValorGerador r;
    r.tipo = Conjunto;
    r.conjunto = v;
    return r;
}

// Gives 0 for a value that is not a number, so a caller that must tell this from a real 0 has to
// look at tipo first.
double TValorGerador::Numero() const
{
    if (tipo == Inteiro) return double(inteiro);
    if (tipo == Real) return real;
    return 0;
}

// Collections and binary data have no text form here and give an empty string. A list joins its
// lines through Linhas, which calls back here for each item, so nested lists are flattened into
// lines too.
QString TValorGerador::ComoTexto() const
{
    switch (tipo) {
    case Inteiro: return QString::number(inteiro);
    // The digits as read win over the parsed double: 2.50 stays "2.50", while a real built by
    // DeReal with 2.5 gives "2.5".
    case Real: return texto.isEmpty() ? QString::number(real, 'g', 15) : texto;
    case Texto:
    case Identificador: return texto;
    case Lista: return Linhas().join(QLatin1Char('\n'));
    case Conjunto: return conjunto.join(QStringLiteral(", "));
    default: return QString();
    }
}

// A single text counts as a list of one line, even when it is empty; other kinds give no lines.
QStringList TValorGerador::Linhas() const
{
    QStringList r;
    if (tipo == Lista)
        for (const TValorGerador& v : lista) r << v.ComoTexto();
    else if (tipo == Texto)
        r << texto;
    return r;
}

// ---------------------------------------------------------------- components

const TValorGerador* TComponenteGerador::Propriedade(const QString& nome) const
{
    // Names compare without case and the first match wins. The pointer goes into the Propriedades
    // vector, so it must not be kept across a Define that appends or a Remove.
    for (const TPropriedadeGerador& p : Propriedades)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) return &p.valor;
    return nullptr;
}

// The default stands in only for a missing property; one that is present but has no text form
// gives an empty string.
QString TComponenteGerador::Texto(const QString& nome, const QString& padrao) const
{
    const TValorGerador* v = Propriedade(nome);
    return v ? v->ComoTexto() : padrao;
}

// Unlike Texto, this also falls back to the default when the property exists with a kind that is
// not numeric.
double TComponenteGerador::Numero(const QString& nome, double padrao) const
{
    const TValorGerador* v = Propriedade(nome);
    return v && (v->tipo == TValorGerador::Inteiro || v->tipo == TValorGerador::Real) ? v->Numero() : padrao;
}

// Only a bare identifier counts: a quoted 'True' gives the default, while an identifier other than
// True gives false whatever the default is.
bool TComponenteGerador::Booleano(const QString& nome, bool padrao) const
{
    const TValorGerador* v = Propriedade(nome);
    if (!v || v->tipo != TValorGerador::Identificador) return padrao;
    return v->texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QStringList TComponenteGerador::Linhas(const QString& nome) const
{
    const TValorGerador* v = Propriedade(nome);
    return v ? v->Linhas() : QStringList();
}

// Replaces the value in place, keeping the property's position and the spelling of its name, or
// appends a new property at the end.
void TComponenteGerador::Define(const QString& nome, const TValorGerador& valor)
{
    for (TPropriedadeGerador& p : Propriedades)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            p.valor = valor;
            // Without this the writer would repeat the old source text and the new value would be
            // lost on saving.
            p.bruto.clear();
            return;
        }
    Propriedades.append({nome, valor, QString()});
}

void TComponenteGerador::Remove(const QString& nome)
{
    for (int i = 0; i < Propriedades.size(); ++i)
        if (Propriedades[i].nome.compare(nome, Qt::CaseInsensitive) == 0) {
            Propriedades.remove(i);
            return;
        }
}

// Looks at direct children only, not deeper in the tree. The child stays owned by Filhos.
TComponenteGerador* TComponenteGerador::Filho(const QString& nome) const
{
    for (const auto& f : Filhos)
        if (f->Nome.compare(nome, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

bool TComponenteGerador::EhBanda() const
{
    static const QStringList bandas = {QStringLiteral("TQRBand"), QStringLiteral("TQRGroup"),
                                       QStringLiteral("TQRSubDetail"), QStringLiteral("TQRStringsBand")};
    return bandas.contains(Classe, Qt::CaseInsensitive);
}

bool TComponenteGerador::EhControle() const
{
    static const QStringList controles = {
        QStringLiteral("TQRDBImage"), QStringLiteral("TQRImage"), QStringLiteral("TQRShape"),
        QStringLiteral("TQRPLabel"), QStringLiteral("TQRLabel"), QStringLiteral("TQRDBText"),
        QStringLiteral("TQRExpr"), QStringLiteral("TQRDBRichText"), QStringLiteral("TQRRichEdit"),
        QStringLiteral("TQRPGrid"), QStringLiteral("TQRBarcode"), QStringLiteral("TQRECC_Memo"),
        QStringLiteral("TQRECC_Label")};
    return controles.contains(Classe, Qt::CaseInsensitive);
}

// When AutoSize is absent the class decides: true for the label classes listed, false for the
// rest.
bool TComponenteGerador::AutoDimensiona() const
{
    static const QStringList rotulos = {QStringLiteral("TQRPLabel"), QStringLiteral("TQRLabel"),
                                        QStringLiteral("TQRECC_Label")};
    return Booleano(QStringLiteral("AutoSize"), rotulos.contains(Classe, Qt::CaseInsensitive));
}

// ---------------------------------------------------------------- reading

namespace {

// Moves one position p over its own copy of the text. Each reading method starts at the first
// character of its item and leaves p just behind the last one it consumed; Propriedade relies on
// this to cut out the source text.
class TLeitor {
public:
    explicit TLeitor(const QString& texto) : s(texto) {}

    // Reads from the opening keyword to the matching "end", calling itself for children. The three
    // keywords are accepted alike and the choice is not stored.
    std::unique_ptr<TComponenteGerador> Objeto()
    {
        PulaEspacos();
        const QString palavra = Identificador();
        if (palavra.compare(QLatin1String("object"), Qt::CaseInsensitive) != 0
            && palavra.compare(QLatin1String("inherited"), Qt::CaseInsensitive) != 0
            && palavra.compare(QLatin1String("inline"), Qt::CaseInsensitive) != 0)
            Erro(QStringLiteral("esperava \"object\""));
        auto c = std::make_unique<TComponenteGerador>();
        PulaBrancos();
        QString primeiro = Identificador();
        PulaBrancos();
        // The first word is a name only if a colon follows: "object Band1: TQRBand" gives both,
        // while "object TQRBand" gives a class and leaves Nome empty.
        if (Atual() == QLatin1Char(':')) {
            ++p;
            PulaBrancos();
            c->Nome = primeiro;
            c->Classe = Identificador();
        } else {
            c->Classe = primeiro;
        }
        if (c->Classe.isEmpty()) Erro(QStringLiteral("classe do componente ausente"));
        // Checked before the body is read, so an unknown class stops the whole reading, including
        // when it belongs to a nested child.
        if (!TextoGerador::ClasseRegistrada(c->Classe))
            throw TErroTextoGerador(QStringLiteral("Classe não registrada: %1").arg(c->Classe));
        for (;;) {
            PulaEspacos();
            if (p >= s.size()) Erro(QStringLiteral("\"end\" ausente em %1").arg(c->Nome));
            // Marks the start of the word before it is known to be a property or a child, since
            // both cases need to go back to it.
            const int inicio = p;
            const QString nome = Identificador();
            if (nome.isEmpty()) Erro(QStringLiteral("nome de propriedade esperado"));
            if (nome.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) break;
            if (nome.compare(QLatin1String("object"), Qt::CaseInsensitive) == 0
                || nome.compare(QLatin1String("inherited"), Qt::CaseInsensitive) == 0
                || nome.compare(QLatin1String("inline"), Qt::CaseInsensitive) == 0) {
                // Steps back to the keyword because the nested call expects to read it itself.
                p = inicio;
                c->Filhos.push_back(Objeto());
                continue;
            }
            c->Propriedades.append(Propriedade(nome, inicio));
        }
        return c;
    }

    // Allows only blank space after the component's "end", so a second component in the same text
    // is an error.
    void Fim()
    {
        PulaEspacos();
        if (p < s.size()) Erro(QStringLiteral("texto depois do fim do componente"));
    }

private:
    // Takes over after the name has been read; inicio is where that name begins. A dotted name
    // such as Font.Size arrives as one word.
    TPropriedadeGerador Propriedade(const QString& nome, int inicio)
    {
        PulaBrancos();
        if (Atual() != QLatin1Char('=')) Erro(QStringLiteral("\"=\" esperado depois de %1").arg(nome));
        ++p;
        PulaBrancos();
        TPropriedadeGerador r;
        r.nome = nome;
        r.valor = Valor();
        // Spans the name through the last character of the value, for example "Left = 10", with no
        // indentation before it and no line end after it.
        r.bruto = s.mid(inicio, p - inicio);
        return r;
    }

    // The first character alone decides the kind of value. Lists come back here for their items,
    // so they may hold any kind of value, other lists included.
    TValorGerador Valor()
    {
        const QChar c = Atual();
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) return TValorGerador::DeTexto(Texto());
        if (c == QLatin1Char('[')) return Conjunto();
        if (c == QLatin1Char('(')) return Lista();
        if (c == QLatin1Char('<')) return Colecao();
        if (c == QLatin1Char('{')) return Binario();
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+')) return Numero();
        if (c.isLetter() || c == QLatin1Char('_')) return TValorGerador::DeIdentificador(Identificador());
        Erro(QStringLiteral("valor inválido"));
        return {};
    }

    // Joins quoted runs and #n codes that touch each other, then further pieces linked by "+",
    // into one string. For example 'It''s'#33 gives It's! because the doubled apostrophe stands
    // for one and 33 is the exclamation mark.
    QString Texto()
    {
        QString r;
        for (;;) {
            bool algum = false;
            for (;;) {
                if (Atual() == QLatin1Char('\'')) {
                    ++p;
                    for (;;) {
                        // A quoted run has to close on its own line; longer texts continue through
                        // "+".
                        if (p >= s.size() || s[p] == QLatin1Char('\n')) Erro(QStringLiteral("texto sem fim"));
                        if (s[p] == QLatin1Char('\'')) {
                            if (p + 1 < s.size() && s[p + 1] == QLatin1Char('\'')) {
                                r += QLatin1Char('\'');
                                p += 2;
                                continue;
                            }
                            ++p;
                            break;
                        }
                        r += s[p++];
                    }
                    algum = true;
                } else if (Atual() == QLatin1Char('#')) {
                    ++p;
                    const int ini = p;
                    while (p < s.size() && s[p].isDigit()) ++p;
                    if (p == ini) Erro(QStringLiteral("código de caractere inválido"));
                    r += QChar(char16_t(s.mid(ini, p - ini).toUInt()));
                    algum = true;
                } else {
                    break;
                }
            }
            // Also catches a "+" with no text after it, since the outer loop then starts again and
            // finds no piece.
            if (!algum) Erro(QStringLiteral("texto esperado"));
            // Looks past blanks for a "+" and returns here if there is none, so trailing blanks do
            // not end up in the property's source text.
            const int antes = p;
            PulaBrancos();
            if (Atual() == QLatin1Char('+')) {
                ++p;
                // Crosses line ends, as the next piece normally sits on the following line.
                PulaEspacos();
                continue;
            }
            p = antes;
            return r;
        }
    }

    TValorGerador Conjunto()
    {
        ++p;
        QStringList itens;
        for (;;) {
            PulaEspacos();
            if (Atual() == QLatin1Char(']')) {
                ++p;
                break;
            }
            // At the end of the text this comes back empty, so an unclosed set ends in the error
            // below instead of looping.
            const QString id = Identificador();
            if (id.isEmpty()) Erro(QStringLiteral("conjunto inválido"));
            itens << id;
            PulaEspacos();
            // The comma is optional, so [a b] reads the same as [a, b].
            if (Atual() == QLatin1Char(',')) ++p;
        }
        return TValorGerador::DeConjunto(itens);
    }

    TValorGerador Lista()
    {
        ++p;
        TValorGerador r;
        r.tipo = TValorGerador::Lista;
        for (;;) {
            PulaEspacos();
            if (p >= s.size()) Erro(QStringLiteral("lista sem fim"));
            if (Atual() == QLatin1Char(')')) {
                ++p;
                break;
            }
            r.lista << Valor();
        }
        return r;
    }

    // Reads "item ... end" groups up to ">", each kept as its own vector of properties. The source
    // text of the outer property covers the whole collection and takes precedence over that of the
    // inner ones when written.
    TValorGerador Colecao()
    {
        ++p;
        TValorGerador r;
        r.tipo = TValorGerador::Colecao;
        for (;;) {
            PulaEspacos();
            if (Atual() == QLatin1Char('>')) {
                ++p;
                break;
            }
            const QString item = Identificador();
            if (item.compare(QLatin1String("item"), Qt::CaseInsensitive) != 0) Erro(QStringLiteral("\"item\" esperado"));
            QVector<TPropriedadeGerador> props;
            for (;;) {
                PulaEspacos();
                const int inicio = p;
                const QString nome = Identificador();
                if (nome.isEmpty()) Erro(QStringLiteral("item de coleção sem fim"));
                if (nome.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) break;
                props.append(Propriedade(nome, inicio));
            }
            r.itens.append(props);
        }
        return r;
    }

    TValorGerador Binario()
    {
        ++p;
        QByteArray hex;
        for (;;) {
            if (p >= s.size()) Erro(QStringLiteral("dados binários sem fim"));
            const QChar c = s[p++];
            if (c == QLatin1Char('}')) break;
            if (c.isSpace()) continue;
            // Checked here because fromHex silently skips characters that are not hex digits,
            // which would hide damaged data.
            if (!isxdigit(c.toLatin1())) Erro(QStringLiteral("dados binários inválidos"));
            hex += c.toLatin1();
        }
        // Two digits make one byte, so "0AFF" gives two bytes and an odd count means that a digit
        // is missing.
        if (hex.size() % 2) Erro(QStringLiteral("dados binários inválidos"));
        TValorGerador r;
        r.tipo = TValorGerador::Binario;
        r.binario = QByteArray::fromHex(hex);
        return r;
    }

    // Gathers characters loosely and leaves the real check to the Qt conversion: "1.2.3", a lone
    // "-" or an integer beyond 64 bits all end in the error after it.
    TValorGerador Numero()
    {
        const int ini = p;
        if (Atual() == QLatin1Char('-') || Atual() == QLatin1Char('+')) ++p;
        bool real = false;
        while (p < s.size()) {
            const QChar c = s[p];
            if (c.isDigit()) {
                ++p;
            } else if (c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E')) {
                real = true;
                ++p;
                // A sign belongs to the number only right after the exponent letter, as in 1e-5.
                if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && p < s.size()
                    && (s[p] == QLatin1Char('-') || s[p] == QLatin1Char('+')))
                    ++p;
            } else {
                break;
            }
        }
        const QString t = s.mid(ini, p - ini);
        bool ok = false;
        TValorGerador r;
        if (real) {
            r.tipo = TValorGerador::Real;
            r.real = t.toDouble(&ok);
            // Keeps the digits as typed, so that formatting the double again cannot change them.
            r.texto = t;
        } else {
            r.tipo = TValorGerador::Inteiro;
            r.inteiro = t.toLongLong(&ok);
        }
        if (!ok) Erro(QStringLiteral("número inválido: %1").arg(t));
        return r;
    }

    // Returns an empty string without moving when no word starts here; callers use that to detect
    // both bad input and the end of the text. Dots and leading digits are accepted.
    QString Identificador()
    {
        const int ini = p;
        while (p < s.size() && (s[p].isLetterOrNumber() || s[p] == QLatin1Char('_') || s[p] == QLatin1Char('.'))) ++p;
        return s.mid(ini, p - ini);
    }

    // Past the end this gives a null character, which matches no delimiter, digit or letter, so
    // callers can test it without a bounds check.
    QChar Atual() const { return p < s.size() ? s[p] : QChar(); }
    // Stays on the current line, unlike PulaEspacos, which also passes line ends.
    void PulaBrancos()
    {
        while (p < s.size() && (s[p] == QLatin1Char(' ') || s[p] == QLatin1Char('\t'))) ++p;
    }
    void PulaEspacos()
    {
        while (p < s.size() && s[p].isSpace()) ++p;
    }
    // Finds the line by counting the line ends before p, starting at 1. It does not return, so
    // callers need no exit of their own after it.
    [[noreturn]] void Erro(const QString& o) const
    {
        const int linha = int(s.left(p).count(QLatin1Char('\n'))) + 1;
        throw TErroTextoGerador(QStringLiteral("Texto do componente inválido na linha %1: %2.").arg(linha).arg(o));
    }

    QString s;
    int p = 0;
};

// ---------------------------------------------------------------- writing

QString Recuo(int n) { return QString(n * 2, QLatin1Char(' ')); }

// The result must read back through TLeitor::Texto unchanged. For example D'Á becomes 'D'''#193:
// the apostrophe is doubled inside the run, and the run closes before the code.
QString TextoEntreAspas(const QString& v, int indent)
{
    // Runs of plain characters in apostrophes, others as #n; long texts are
    // cut into pieces joined by "+" at the end of the line.
    if (v.isEmpty()) return QStringLiteral("''");
    QStringList partes;
    QString atual;
    int tam = 0;
    bool dentro = false;
    for (QChar c : v) {
        const ushort u = c.unicode();
        if (u >= 32 && u < 127) {
            if (!dentro) {
                atual += QLatin1Char('\'');
                dentro = true;
            }
            atual += c;
            if (c == QLatin1Char('\'')) atual += c;
        } else {
            if (dentro) {
                atual += QLatin1Char('\'');
                dentro = false;
            }
            atual += QLatin1Char('#') + QString::number(u);
        }
        // Counts characters of the value, not of the output, so doubled apostrophes and codes make
        // a piece longer. A text of 100 plain characters gives pieces of 64 and 36.
        if (++tam >= 64) {
            if (dentro) atual += QLatin1Char('\'');
            partes << atual;
            atual.clear();
            dentro = false;
            tam = 0;
        }
    }
    if (dentro) atual += QLatin1Char('\'');
    // A text of exactly 64 characters leaves nothing over here; an empty piece would put a "+"
    // with no text behind it.
    if (!atual.isEmpty()) partes << atual;
    return partes.join(QStringLiteral(" +\n") + Recuo(indent + 1));
}

QString Real(const TValorGerador& v)
{
    if (!v.texto.isEmpty()) return v.texto;
    // Fixed notation with 18 decimals always has a decimal point, so a whole number such as 2
    // still reads back as a real and not as an integer.
    QString t = QString::number(v.real, 'f', 18);
    return t;
}

// Declared ahead because it and EscreveValor call each other: properties hold values, and
// collection values hold properties.
QString Propriedades(const QVector<TPropriedadeGerador>& props, int indent);

} // namespace

// The level in indent is that of the line where the value starts; the further lines of a list,
// collection or binary block go one level deeper. An unset kind gives an empty string.
QString TextoGerador::EscreveValor(const TValorGerador& v, int indent)
{
    switch (v.tipo) {
    case TValorGerador::Inteiro: return QString::number(v.inteiro);
    case TValorGerador::Real: return Real(v);
    case TValorGerador::Texto: return TextoEntreAspas(v.texto, indent);
    case TValorGerador::Identificador: return v.texto;
    case TValorGerador::Conjunto: return QLatin1Char('[') + v.conjunto.join(QStringLiteral(", ")) + QLatin1Char(']');
    case TValorGerador::Lista: {
        if (v.lista.isEmpty()) return QStringLiteral("()");
        QString r = QStringLiteral("(");
        for (const TValorGerador& i : v.lista) r += QLatin1Char('\n') + Recuo(indent + 1) + EscreveValor(i, indent + 1);
        return r + QLatin1Char(')');
    }
    case TValorGerador::Colecao: {
        if (v.itens.isEmpty()) return QStringLiteral("<>");
        QString r = QStringLiteral("<");
        for (const auto& item : v.itens) {
            r += QLatin1Char('\n') + Recuo(indent + 1) + QStringLiteral("item");
            // Passes one level more than the "item" line has, which puts the properties inside it.
            r += Propriedades(item, indent + 2);
            r += QLatin1Char('\n') + Recuo(indent + 1) + QStringLiteral("end");
        }
        return r + QLatin1Char('>');
    }
    case TValorGerador::Binario: {
        const QByteArray hex = v.binario.toHex().toUpper();
        QString r = QStringLiteral("{");
        // Writes 64 digits, or 32 bytes, per line: 100 bytes give 200 digits on four lines, the
        // last with 8.
        for (int i = 0; i < hex.size(); i += 64)
            r += QLatin1Char('\n') + Recuo(indent + 1) + QString::fromLatin1(hex.mid(i, 64));
        return r + QLatin1Char('}');
    }
    }
    return QString();
}

namespace {

// Puts the line end before each property and not after, so an empty vector adds nothing and the
// caller supplies the line end before "end".
QString Propriedades(const QVector<TPropriedadeGerador>& props, int indent)
{
    QString r;
    for (const TPropriedadeGerador& p : props) {
        r += QLatin1Char('\n') + Recuo(indent);
        // The kept source text goes out verbatim, so its continuation lines hold their old
        // indentation even if indent differs.
        r += p.bruto.isEmpty() ? p.nome + QStringLiteral(" = ") + TextoGerador::EscreveValor(p.valor, indent) : p.bruto;
    }
    return r;
}

// Writes properties first and children after them, each in stored order. The opening word is
// always "object", whichever keyword was read.
QString Objeto(const TComponenteGerador& c, int indent)
{
    QString r = Recuo(indent) + QStringLiteral("object ");
    r += c.Nome.isEmpty() ? c.Classe : c.Nome + QStringLiteral(": ") + c.Classe;
    r += Propriedades(c.Propriedades, indent + 1);
    for (const auto& f : c.Filhos) r += QLatin1Char('\n') + Objeto(*f, indent + 1);
    r += QLatin1Char('\n') + Recuo(indent) + QStringLiteral("end");
    return r;
}

} // namespace

// The classes TLeitor accepts; a class has to be listed here before a text that uses it can be
// read.
const QStringList& TextoGerador::ClassesRegistradas()
{
    static const QStringList classes = {
        QStringLiteral("TQuickRep"),      QStringLiteral("TQRDBImage"),     QStringLiteral("TQRImage"),
        QStringLiteral("TQRShape"),       QStringLiteral("TQRPLabel"),      QStringLiteral("TQRDBText"),
        QStringLiteral("TQRExpr"),        QStringLiteral("TQRBand"),        QStringLiteral("TQRGroup"),
        QStringLiteral("TSQLDataSet"),    QStringLiteral("TSQLQuery"),      QStringLiteral("TDataSetProvider"),
        QStringLiteral("TClientDataSet"), QStringLiteral("TDataSource"),    QStringLiteral("TQRDBRichText"),
        QStringLiteral("TQRRichEdit"),    QStringLiteral("TQRSubDetail"),   QStringLiteral("TQRStringsBand"),
        QStringLiteral("TQRPGrid"),       QStringLiteral("TQRBarcode"),     QStringLiteral("TQRECC_Memo"),
        QStringLiteral("TQRECC_Label"),   QStringLiteral("TDBChart"),       QStringLiteral("TLineSeries"),
        QStringLiteral("TPieSeries"),     QStringLiteral("TBarSeries"),     QStringLiteral("TAreaSeries"),
        QStringLiteral("TFastLineSeries")};
    return classes;
}

bool TextoGerador::ClasseRegistrada(const QString& classe)
{
    return ClassesRegistradas().contains(classe, Qt::CaseInsensitive);
}

// Returns a complete tree owned by the caller, or throws; no partial tree comes out of a failed
// reading.
std::unique_ptr<TComponenteGerador> TextoGerador::Le(const QString& texto)
{
    QString t = texto;
    // The reader and the stored source texts then hold plain "\n", which Escreve counts on when it
    // restores the line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TLeitor leitor(t);
    auto c = leitor.Objeto();
    leitor.Fim();
    return c;
}

QString TextoGerador::Escreve(const TComponenteGerador& componente)
{
    QString r = Objeto(componente, 0) + QLatin1Char('\n');
    // Converts all line ends in one place at the end; a "\r\n" already present in a piece would
    // come out with its "\r" doubled.
    r.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return r;
}
