/*
 * Converts structured codes between the stored run of characters, the dotted form and the edit
 * text, and judges whether an entry may stand in its tree. The mask drives all of it: a level is
 * found by counting mask positions, never by separators in the stored code. Valida derives the
 * parent through Pai, which relies on Pontuado, and its padded form through PaiPreenchido, then
 * scans the given rows. No state is kept between calls.
 */
#include "UClassCodigo.h"

namespace ClassCodigo {

namespace {

bool ehMarcador(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('9') || c == QLatin1Char('#'); }

QString semFimBranco(QString s)
{
    while (!s.isEmpty() && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('_'))) s.chop(1);
    return s;
}

} // namespace

QString Pontuado(const QString& mascara, const QString& codigo)
{
    const QString m = mascara.trimmed();
    QString d = codigo;
    // Mask positions apply directly to d because each inserted dot brings the rest into line with
    // the mask: under "0.00.000", "101001" becomes "1.01001" at position 1 and "1.01.001" at
    // position 4.
    for (int p = 0; p < m.size(); ++p) {
        if (m.at(p) != QLatin1Char('.')) continue;
        if (p >= d.size()) d.append(QLatin1Char('.'));
        else d.insert(p, QLatin1Char('.'));
    }
    while (!d.isEmpty() && (d.back() == QLatin1Char(' ') || d.back() == QLatin1Char('.'))) d.chop(1);
    return d;
}

QString Pai(const QString& mascara, const QString& codigo)
{
    const QString d = Pontuado(mascara, codigo);
    const int ultimo = int(d.lastIndexOf(QLatin1Char('.')));
    if (ultimo < 0) return d;
    return d.left(ultimo).remove(QLatin1Char('.'));
}

QString PaiPreenchido(const QString& mascara, const QString& pai)
{
    QString n = mascara.trimmed();
    n.remove(QLatin1Char('.'));
    n.replace(QLatin1Char('#'), QLatin1Char('0'));
    // Under "0.00.000" the parent "1" gives "100000"; a "9" in the mask would stay a "9" in the
    // padding.
    return pai + n.mid(pai.size());
}

QString MascaraEdicao(const QString& mascara)
{
    QString q;
    for (QChar c : mascara.trimmed()) {
        // Qt reads the two digits the other way round: its "9" demands a digit and its "0" merely
        // allows one. Other characters are escaped, so that none is taken for a Qt mask code.
        if (c == QLatin1Char('0')) q += QLatin1Char('9');
        else if (c == QLatin1Char('9')) q += QLatin1Char('0');
        else if (c == QLatin1Char('#')) q += QLatin1Char('#');
        else q += QLatin1Char('\\') + QString(c);
    }
    return q + QStringLiteral(";_");
}

QString CodigoDoTexto(const QString& mascara, const QString& texto)
{
    const QString m = mascara.trimmed();
    QString codigo;
    for (int i = 0; i < m.size(); ++i) {
        if (!ehMarcador(m.at(i))) continue;
        // The index counts separators too, so texto must still hold them, as displayText() does;
        // positions past its end read as blanks.
        const QChar c = i < texto.size() ? texto.at(i) : QLatin1Char(' ');
        codigo += c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    }
    return semFimBranco(codigo);
}

QString TextoDoCodigo(const QString& mascara, const QString& codigo)
{
    const QString m = mascara.trimmed();
    QString texto;
    int k = 0;
    for (QChar c : m) {
        if (ehMarcador(c)) texto += k < codigo.size() ? codigo.at(k++) : QLatin1Char(' ');
        else texto += c;
    }
    return texto;
}

bool NivelIncompleto(const QString& mascara, const QString& codigo)
{
    // Lengths of the mask's levels.
    QList<int> niveis{0};
    for (QChar c : mascara.trimmed()) {
        if (c == QLatin1Char('.')) niveis << 0;
        else if (ehMarcador(c)) ++niveis.back();
    }
    const QString c = semFimBranco(codigo);
    int inicio = 0;
    for (int tamanho : niveis) {
        if (tamanho == 0) continue;
        if (inicio >= c.size()) return false;   // the levels below are not typed
        const QString nivel = c.mid(inicio, tamanho);
        // Under "0.00.000", "10" is incomplete because its second level has one character of two,
        // while "101" passes and leaves the third level untyped.
        if (nivel.size() < tamanho || nivel.contains(QLatin1Char(' ')) || nivel.contains(QLatin1Char('_'))) return true;
        inicio += tamanho;
    }
    return false;
}

QString Valida(TMembroClasse membro, const QString& mascara, const QString& codigo, int codRed, int tipo,
               const QList<TContaEstrut>& contas)
{
    const QString t = codigo.trimmed();
    // 1. to 4.
    const QString p = Pai(mascara, codigo);
    const QString q = PaiPreenchido(mascara, p);
    // 5. The upper level, unless the entry fills the padded form of its own parent.
    if (q != t) {
        for (const TContaEstrut& c : contas) {
            const QString cod = c.Codigo.trimmed();
            // The parent may be stored short or padded, so both forms match; the entry's own row
            // never counts as its parent.
            if (c.CodRed == codRed || (cod != p && cod != q)) continue;
            if (c.Tipo == 0) {
                if (tipo == 1)
                    return QStringLiteral("A conta de nivel superior é analítica.Não pode haver uma conta sintetica "
                                          "abaixo de uma analitica");
                if (tipo == 0 && membro == TMembroClasse::Medicamento)
                    return QStringLiteral("A conta de nivel superior é analítica.Não pode haver uma conta analitica "
                                          "abaixo de outra conta analitica");
            }
            break;   // only the first one read counts
        }
    }
    // 6. A synthetic entry beside an analytic one of its level.
    if (tipo == 1)
        for (const TContaEstrut& c : contas) {
            const QString cod = c.Codigo.trimmed();
            // Under "0.00.000", a synthetic "102" has the parent "1" and is refused when an
            // analytic "101" exists: same prefix, same length.
            if (c.CodRed != codRed && c.Tipo == 0 && cod.startsWith(p) && cod.size() == t.size())
                return QStringLiteral("Há conta do mesmo nivel analitica, esta não pode ser sintetica");
        }
    // 7. The physical locations check only the insert duplicate.
    if (membro != TMembroClasse::LocalFisico)
        for (const TContaEstrut& c : contas)
            if (c.CodRed != codRed && c.Codigo.trimmed() == t) return QStringLiteral("Código já cadastrado");
    return QString();
}

} // namespace ClassCodigo
