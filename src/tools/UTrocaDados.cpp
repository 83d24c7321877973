/*
 * Carries table rows between installations as XML packets, scrambled lines and encrypted zip
 * files. Going out, query rows become a packet of one XML line through TEscritorPacote,
 * TCortaPartes cuts that line after each '>', CodificaBytes turns a piece into scrambled UTF-8,
 * and escreveZip seals a text in numbered-off pieces inside a zip entry. Coming back, leZip opens
 * the entry piece by piece, DecodificaBytes restores the bytes and TLeitorPacote turns them into
 * rows again. Writer and reader share the TiposXml table and the date, time and number layouts of
 * textoDoValor, so a change on one side needs the same change on the other. Packet writer, cutter
 * and reader each need a closing Fim after the last data.
 */
#include "UTrocaDados.h"

#include "LocalSettings.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>

#include <limits>
#include <memory>

namespace TrocaDados {

// The tables carried between installations, in file order. The old list also
// named atividades, atend, agenda_odonto, lista_odonto and recl: this system
// has no such tables (its attendances are atendnovo), so they are not carried.
const std::vector<TTabelaTroca>& Tabelas()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order of entries is the order in the file: a table such as entradas stands
    // before entradas2, whose rows name it. The second member holds the key columns joined by
    // semicolons, as ChavesDe splits them, and the third, where given, repeats one of those key
    // columns.
    static const std::vector<TTabelaTroca> t{
        {"paises", "codi_pais", nullptr, false}, {"uefe", "codi_uefe", nullptr, false},
        {"cidades", "codi_cidades", nullptr, false}, {"bairros", "codi_bairros", nullptr, false},
        {"ruas", "codi_ruas", nullptr, false}, {"ups", "cod", nullptr, false},
        {"local_exame", "codigo", nullptr, true}, {"tipo_exame", "cod", nullptr, true},
        {"veiculos", "cod", nullptr, true}, {"motorista", "cod", nullptr, true},
        {"material_transporte", "cod", nullptr, true}, {"despesas", "cod", nullptr, true},
        {"distancias", "cod", nullptr, true},
        {"programas", "codi_programa", nullptr, false},
        {"orgaoreq", "cod", nullptr, false}, {"feriados", "cod", nullptr, false},
        {"tprecmedica", "nome", nullptr, false}, {"pacientes", "codi_pacientes", nullptr, false},
        {"pacxale", "pac;med;exc", nullptr, false}, {"pacxdoe", "pac;doenca;exc", nullptr, false},
        {"pacmed", "codpa;codmed;codpro;exc", nullptr, false},
        {"pacientesxprogramas", "codi_paciente;codi_programa;exc", nullptr, false},
        {"familia", "cod", nullptr, false}, {"familia2", "codfamilia;codpessoa;exc", nullptr, false},
        {"equipe", "cod", nullptr, false}, {"equipe2", "codequipe;codfunc;exc", nullptr, false},
        {"area", "cod", nullptr, false}, {"area2", "codarea;codmicro", nullptr, false},
        {"microarea", "cod", nullptr, false}, {"funcionarios", "cod", nullptr, false},
        {"funchora", "codigo", nullptr, false}, {"funcesp", "codfunc;codesp;unid;exc", nullptr, false},
        {"grade_horario", "cod", nullptr, false}, {"atividadesp", "cod", nullptr, false},
        {"class_med", "codred", nullptr, false}, {"class_localfis", "codred", nullptr, false},
        {"medic", "cod", nullptr, false}, {"compoativos", "codi_compoativos", nullptr, false},
        {"medcompo", "codmed;codcompo;exc", nullptr, false}, {"unidadesdemedida", "codi_unidades", nullptr, false},
        {"class_material", "codred", nullptr, false}, {"material", "cod", nullptr, false},
        {"equipa", "cod", nullptr, false}, {"convenios", "cod", nullptr, false},
        {"laboratorios", "codi_laboratorios", nullptr, false}, {"fornecedores", "codi_fornecedores", nullptr, false},
        {"almoxarifados", "codi_almoxarifado", nullptr, false},
        {"reqmat", "cod", nullptr, true}, {"reqmat2", "codreq;mat;exc;cod;lote", nullptr, true},
        {"reqmed", "cod", nullptr, true}, {"reqmed2", "cod", nullptr, true},
        {"impl", "cod", nullptr, false}, {"impl2", "codimpl;codpeca;exc;lote", nullptr, false},
        {"entradas", "codi_entrada", "codi_entrada", false}, {"entradas2", "codentr;codpeca;exc;lote", "codentr", false},
        {"deventr", "cod", "cod", false}, {"deventr2", "coddev;codpeca;exc;lote", "coddev", false},
        {"mvestoque", "cod", "cod", false}, {"mvestoque2", "codmv;codpeca;lote;exc", "codmv", false},
        {"transfer", "cod", "cod", false}, {"transfer2", "codtransfer;item;exc;lote", "codtransfer", false},
        {"saidas", "cod", "cod", false}, {"saidas2", "codsai;codpeca;exc;lote", "codsai", false},
        {"distrib", "cod", "cod", false}, {"distrib2", "coddistr;codmed;valid;exc;lote", "coddistr", false},
        {"devdistr", "cod", "cod", false}, {"devdistr2", "coddistr;codmed;lote;valid;exc", "coddistr", false},
        {"distribmat", "cod", "cod", false}, {"distribmat2", "coddistr;codmat;exc;lote", "coddistr", false},
        {"devdistrmat", "cod", "cod", false}, {"devdistrmat2", "coddistr;codmat", "coddistr", false},
        {"autorr", "cod", "cod", true}, {"autorr2", "codaut;codmed;exc", "codaut", true},
        {"empequip", "cod", nullptr, true},
        {"atendnovo", "cod", nullptr, false},
        {"consultanovo", "cod", nullptr, false}, {"atprocednovo", "codigo", nullptr, false},
        {"atmedicnovo", "codat;med", nullptr, false}, {"bpadata", "cod", nullptr, false},
        {"bpadet", "cod", nullptr, false}, {"encami_medico", "cod", nullptr, false},
        {"atreceitanovo", "cod", nullptr, false},
        {"agenda_consulta", "codigo", nullptr, true}, {"lista_espera", "cod", nullptr, true},
        {"agenda_exame", "codigo", nullptr, true}, {"lista_exame", "cod", nullptr, true},
        {"reserva", "cod", nullptr, true}, {"resxpac", "codres;codpac", nullptr, true},
        {"viagem", "cod", nullptr, true}, {"viagem2", "cod;codviagem", nullptr, true},
        {"custo", "cod", nullptr, true}, {"custo2", "cod;codcusto", nullptr, true},
        {"estab", "cod", nullptr, true}, {"atiestab", "codigo", nullptr, true},
        {"atisec", "codestab;codati", nullptr, true}, {"denuncia", "cod", nullptr, true},
        {"vsalvara", "codigo", nullptr, true},
        {"emalvara", "codigo", nullptr, true}, {"evalvara", "data", nullptr, true},
        {"vscobr", "vsalvara;vsirreg", nullptr, true}, {"vsirreg", "cod", nullptr, true},
        {"vacina_his", "cod", nullptr, true}, {"vacina_cal", "cod", nullptr, true},
        {"vacina_cal2", "cod", nullptr, true}, {"vacina_camp", "cod", nullptr, true},
        {"famxpoc", "poco;familia", nullptr, true}, {"poco", "cod", nullptr, true},
        {"analise", "cod", nullptr, true}, {"resultado", "cod", nullptr, true},
        {"agenda_coleta", "cod", nullptr, true}, {"agrotoxico", "cod", nullptr, true},
    };
    return t;
}

// "pac;med;exc" gives three names in that order, and a single key such as "cod" gives a list of
// one.
QStringList ChavesDe(const TTabelaTroca& t) { return QString::fromLatin1(t.Chaves).split(QLatin1Char(';')); }

// The same call scrambles and restores: k - (k - c - 1) - 1 is c again. With k = 0x5000, 'A'
// (0x41) becomes 0x4FBE, and 0x4FBE becomes 0x41. The cast to 16 bits makes the subtraction wrap
// for units above k, which keeps it reversible for them too.
QString CodificaLinha(const QString& linha, quint16 k)
{
    QString r = linha;
    for (QChar& c : r) c = QChar(char16_t(quint16(k - c.unicode() - 1)));
    return r;
}

// A scrambled unit 0x4F00 + x (x = 255 - byte) is E4, BC + x / 64, 80 + x % 64 in UTF-8.
static_assert(ConstanteK == 0x5000, "the byte forms below follow the constant");

// Gives the UTF-8 bytes of what CodificaLinha makes of a Latin-1 text under ConstanteK, without
// building a QString. 'A' is 65, so x is 190, and the output is E4, BC + 2 = BE, 80 + 62 = BE, the
// UTF-8 form of 0x4FBE. Each input byte takes exactly three output bytes, which is why the buffer
// can be sized beforehand and left uninitialised.
QByteArray CodificaBytes(QByteArrayView parte)
{
    QByteArray r(parte.size() * 3, Qt::Uninitialized);
    char* o = r.data();
    for (const char c : parte) {
        const unsigned x = 255u - static_cast<unsigned char>(c);
        *o++ = char(0xE4);
        *o++ = char(0xBC + (x >> 6));
        *o++ = char(0x80 + (x & 0x3F));
    }
    return r;
}

// Inverse of CodificaBytes: E4 BE BE gives x = 2 * 64 + 62 = 190 and the byte 255 - 190 = 65, 'A'.
// An empty line gives an empty part and true.
bool DecodificaBytes(QByteArrayView linha, QByteArray& parte)
{
    if (linha.size() % 3) return false;
    parte.resize(linha.size() / 3);
    char* o = parte.data();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(linha.data());
    const unsigned char* const f = p + linha.size();
    for (; p < f; p += 3) {
        // The second byte carries the two high bits of x, so it can only run from BC to BF, and
        // the third must be a UTF-8 continuation byte. On false, parte has already been resized
        // and partly filled, so the caller must not use it.
        if (p[0] != 0xE4 || p[1] < 0xBC || p[1] > 0xBF || (p[2] & 0xC0) != 0x80) return false;
        *o++ = char(255u - (unsigned(p[1] - 0xBC) << 6 | unsigned(p[2] & 0x3F)));
    }
    return true;
}

// "carga.txt.zip" gives "carga.txt", whatever the case of the ending. A name without ".zip" comes
// back unchanged, and CaminhoDoTexto relies on that to tell the two cases apart.
QString NomeDoTexto(const QString& arquivo)
{
    const qsizetype i = arquivo.indexOf(QLatin1String(".zip"), 0, Qt::CaseInsensitive);
    return i < 0 ? arquivo : arquivo.left(i);
}

// The text path must differ from the path given, or the text would be written over the archive.
// "carga.txt.zip" gives "carga.txt", while a name without ".zip", such as "carga", gives
// "carga.txt".
QString CaminhoDoTexto(const QString& arquivo)
{
    const QString t = NomeDoTexto(arquivo);
    return t == arquivo ? arquivo + QStringLiteral(".txt") : t;
}

// ---------------------------------------------------------------- datapacket

namespace {

// One pairing of a database type with its XML names. Nome alone does not identify the type: Float
// and Double are both "r8", Char and Varchar both "string", so Subtipo decides between them and is
// null where the packet carries no SUBTYPE.
struct TTipoXml {
    DbType Tipo;
    const char* Nome;
    const char* Subtipo;
};
// The writer looks here by Tipo and the reader by Nome with Subtipo, so each type and each pair of
// names may appear once. A type left out is written as a plain "string", which the reader takes
// for Varchar.
const TTipoXml TiposXml[] = {
    {DbType::SmallInt, "i2", nullptr},         {DbType::Integer, "i4", nullptr},
    {DbType::BigInt, "i8", nullptr},           {DbType::Numeric, "fixed", nullptr},
    {DbType::Float, "r8", "Float"},            {DbType::Double, "r8", nullptr},
    {DbType::Char, "string", "Fixed"},         {DbType::Varchar, "string", nullptr},
    {DbType::Date, "date", nullptr},           {DbType::Time, "time", nullptr},
    {DbType::Timestamp, "dateTime", nullptr},  {DbType::TextBlob, "bin.hex", "Text"},
    {DbType::BinaryBlob, "bin.hex", "Binary"}, {DbType::Boolean, "boolean", nullptr},
};

// Text form of a value that is not null; TEscritorPacote::Linha leaves nulls out before calling.
// valorDoTexto reads these same forms back.
QString textoDoValor(const TCampoPacote& c, const QVariant& v)
{
    switch (c.Tipo) {
    case DbType::SmallInt:
    case DbType::Integer:
    case DbType::BigInt: return QString::number(v.toLongLong());
    // Fixed notation with the column's own number of decimals: 12.5 with scale 2 is written
    // "12.50", never with an exponent.
    case DbType::Numeric: return QString::number(v.toDouble(), 'f', c.Escala);
    case DbType::Float:
    // Seventeen significant digits are enough for a double to read back as exactly the same
    // double.
    case DbType::Double: return QString::number(v.toDouble(), 'g', 17);
    case DbType::Date: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    // The milliseconds follow the seconds with no point between them: 08:05:09.007 is
    // "08:05:09007", 11 characters. A timestamp adds eight date digits and a 'T', 20 characters.
    // valorDoTexto picks its quick path by these lengths.
    case DbType::Time: return v.toTime().toString(QStringLiteral("HH:mm:sszzz"));
    case DbType::Timestamp: return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
    // Blobs travel as base64, so arbitrary bytes fit in an XML attribute; text blobs are put in
    // UTF-8 first.
    case DbType::TextBlob: return QString::fromLatin1(v.toString().toUtf8().toBase64());
    case DbType::BinaryBlob: return QString::fromLatin1(v.toByteArray().toBase64());
    case DbType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return v.toString();
    }
}

// Digits at a place of the text, or -1.
int digitos(QStringView t, qsizetype de, qsizetype n)
{
    // Does not check the length of t: the callers test for exactly 8, 11 or 20 characters before
    // reading by place. The four digits or fewer asked for here cannot overflow an int.
    int v = 0;
    for (qsizetype i = de; i < de + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + int(c - u'0');
    }
    return v;
}
// "yyyyMMdd", "HH:mm:sszzz" and "yyyyMMdd'T'HH:mm:sszzz" read by their
// places (an invalid date or time when the text is not of that form).
QDate dataDe(QStringView t, qsizetype de = 0)
{
    // "20240229" reads as 2024, 2 and 29. Digits that form no real date, such as month 13, give an
    // invalid QDate, which the caller turns into a failed read.
    const int y = digitos(t, de, 4), m = digitos(t, de + 4, 2), d = digitos(t, de + 6, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}
QTime horaDe(QStringView t, qsizetype de = 0)
{
    // Needs 11 characters from de on: the colons stand at places 2 and 5, the seconds at 6 and the
    // milliseconds at 8, so "08:05:09007" is 8, 5, 9 and 7.
    if (t[de + 2] != u':' || t[de + 5] != u':') return QTime();
    const int h = digitos(t, de, 2), mi = digitos(t, de + 3, 2), s = digitos(t, de + 6, 2), z = digitos(t, de + 8, 3);
    return h < 0 || mi < 0 || s < 0 || z < 0 ? QTime() : QTime(h, mi, s, z);
}

// Inverse of textoDoValor. ok starts true and can turn false for numbers, dates, times and
// timestamps; blobs, booleans and strings leave it true whatever the text is.
QVariant valorDoTexto(const TCampoPacote& c, QStringView t, bool* ok)
{
    *ok = true;
    switch (c.Tipo) {
    case DbType::SmallInt:
    case DbType::Integer: return t.toInt(ok);
    case DbType::BigInt: return t.toLongLong(ok);
    case DbType::Numeric:
    case DbType::Float:
    case DbType::Double: return t.toDouble(ok);
    case DbType::Date: {
        // A text of the written length is read by its digits, which spares parsing the format
        // string for each value. Another length goes through QDate::fromString, which decides
        // whether it is valid.
        const QDate d = t.size() == 8 ? dataDe(t) : QDate::fromString(t.toString(), QStringLiteral("yyyyMMdd"));
        *ok = d.isValid();
        return d;
    }
    case DbType::Time: {
        const QTime h = t.size() == 11 ? horaDe(t) : QTime::fromString(t.toString(), QStringLiteral("HH:mm:sszzz"));
        *ok = h.isValid();
        return h;
    }
    case DbType::Timestamp: {
        // The database's timestamps have no zone: the date and time read are
        // kept as they are (a clock without zone, as UTC, which asks the
        // system for no time zone on every row); the database takes their
        // date and time parts.
        QDateTime d;
        // Date at 0 to 7, 'T' at 8 and time from 9 to 19. If either half is invalid, d stays an
        // invalid QDateTime and the value is refused below.
        if (t.size() == 20 && t[8] == u'T') {
            const QDate dia = dataDe(t);
            const QTime hora = horaDe(t, 9);
            if (dia.isValid() && hora.isValid()) d = QDateTime(dia, hora, Qt::UTC);
        } else {
            const QDateTime local = QDateTime::fromString(t.toString(), QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
            if (local.isValid()) d = QDateTime(local.date(), local.time(), Qt::UTC);
        }
        *ok = d.isValid();
        return d;
    }
    case DbType::TextBlob: return QString::fromUtf8(QByteArray::fromBase64(t.toLatin1()));
    case DbType::BinaryBlob: return QByteArray::fromBase64(t.toLatin1());
    case DbType::Boolean: return t == QLatin1String("TRUE");
    default: return t.toString();
    }
}

// A whole number written as the writer writes it (digits, a sign before
// them), read without a text of its own; false for anything else.
QVariant inteiroDoTexto(const TCampoPacote& c, const QByteArray& t, bool* ok)
{
    *ok = false;
    // A false ok here means "not in this simple form", not "wrong": linhaRapida then tries
    // valorDoTexto on the same text. So a 19 digit BigInt or a number with a leading '+' is still
    // read, by the slower way.
    const bool inteiro = c.Tipo == DbType::SmallInt || c.Tipo == DbType::Integer;
    if ((!inteiro && c.Tipo != DbType::BigInt) || t.isEmpty() || t.size() > 18) return {};   // 18 digits never overflow
    const char* p = t.constData();
    const char* const f = p + t.size();
    const bool negativo = *p == '-';
    // A lone "-" has no digits and must not be read as zero.
    if (negativo && ++p == f) return {};
    qint64 n = 0;
    for (; p < f; ++p) {
        if (*p < '0' || *p > '9') return {};
        n = n * 10 + (*p - '0');
    }
    if (negativo) n = -n;
    if (inteiro) {
        // The digits are gathered in 64 bits, so 3000000000 in an Integer column is noticed here
        // rather than cut to 32 bits.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return {};
        *ok = true;
        return int(n);
    }
    *ok = true;
    return n;
}

} // namespace

// The same declaration that writeStartDocument gives in the TEscritorPacote constructor, so the
// two must change together.
QString Declaracao() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"); }

namespace {

// The writer's device: what the XML writer gives is handed on at once,
// line breaks left out (the packet is one line).
class TSaidaPacote : public QIODevice {
public:
    // The device has to be open before the XML writer sends its first byte, so it opens itself on
    // construction.
    explicit TSaidaPacote(std::function<void(const QByteArray&)> saida) : m_saida(std::move(saida)) { open(QIODevice::WriteOnly); }
    // Hands over what has gathered since the last call and empties the buffer. The XML writer ends
    // a document with a line break, which is dropped here; breaks inside attribute values are not
    // touched, because the writer gives them as character references such as &#10;. Nothing is
    // delivered when nothing remains.
    void Entrega()
    {
        if (m_bytes.isEmpty()) return;
        m_bytes.replace('\n', QByteArray());
        if (!m_bytes.isEmpty()) m_saida(m_bytes);
        m_bytes.clear();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // The XML writer sends many tiny fragments, so they are gathered here and delivered together
    // by Entrega. Reporting all n bytes as taken keeps the writer from entering its error state.
    qint64 writeData(const char* dados, qint64 n) override
    {
        m_bytes.append(dados, qsizetype(n));
        return n;
    }

private:
    std::function<void(const QByteArray&)> m_saida;
    QByteArray m_bytes;
};

} // namespace

// Saida must stay declared before W: members are built in that order, and W is given the address
// of Saida.
struct TEscritorPacote::TPrivado {
    explicit TPrivado(std::function<void(const QByteArray&)> saida) : Saida(std::move(saida)), W(&Saida) {}
    QVector<TCampoPacote> Campos;
    TSaidaPacote Saida;
    QXmlStreamWriter W;
    bool Fechado = false;
};

// Writes everything up to the opening of ROWDATA at once, so a packet without rows still describes
// its columns. The closing '>' of ROWDATA is not yet delivered here, since the XML writer holds it
// back until it knows what follows.
TEscritorPacote::TEscritorPacote(const QVector<TCampoPacote>& campos, std::function<void(const QByteArray&)> saida)
    : d(std::make_unique<TPrivado>(std::move(saida)))
{
    d->Campos = campos;
    QXmlStreamWriter& w = d->W;
    w.setAutoFormatting(false);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const TCampoPacote& c : campos) {
        w.writeStartElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), c.Nome);
        const TTipoXml* x = nullptr;
        // x stays null for a type that TiposXml does not list, and the field then goes out as
        // "string" without a SUBTYPE.
        for (const TTipoXml& t : TiposXml)
            if (t.Tipo == c.Tipo) x = &t;
        w.writeAttribute(QStringLiteral("fieldtype"), QString::fromLatin1(x ? x->Nome : "string"));
        if (x && x->Subtipo) w.writeAttribute(QStringLiteral("SUBTYPE"), QString::fromLatin1(x->Subtipo));
        if (c.Tipo == DbType::Numeric) {
            w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(c.Escala));
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(18));
        } else if (c.Tipo == DbType::Char || c.Tipo == DbType::Varchar) {
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(c.Tamanho));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    d->Saida.Entrega();
}

TEscritorPacote::~TEscritorPacote() = default;

// Values go by position, in the order of the fields given to the constructor. A list shorter than
// the fields yields invalid values for the missing places, which count as nulls. The XML writer
// adds the "/>" of an empty element when the next thing is written, so the delivery made here ends
// in an unclosed row and its end comes with the next row or Fim. The receiver therefore cannot
// take one delivery for one row; TCortaPartes puts the pieces together.
void TEscritorPacote::Linha(const QVariantList& l)
{
    QXmlStreamWriter& w = d->W;
    w.writeEmptyElement(QStringLiteral("ROW"));
    for (int i = 0; i < d->Campos.size(); ++i) {
        const QVariant v = l.value(i);
        if (v.isNull() || !v.isValid()) continue;   // a null is an absent attribute
        w.writeAttribute(d->Campos[i].Nome, textoDoValor(d->Campos[i], v));
    }
    d->Saida.Entrega();
}

// Closes ROWDATA and then DATAPACKET, and completes the last row's tag. The destructor does not do
// this: a packet without Fim lacks its root end, and TLeitorPacote::Fim reports it as incomplete.
// A second call does nothing.
void TEscritorPacote::Fim()
{
    if (d->Fechado) return;
    d->Fechado = true;
    d->W.writeEndElement();
    d->W.writeEndElement();
    d->W.writeEndDocument();
    d->Saida.Entrega();
}

// Builds the whole packet in memory; for large tables TEscritorPacote can be used directly, row by
// row.
QByteArray EscrevePacote(const TPacote& p)
{
    QByteArray xml;
    TEscritorPacote e(p.Campos, [&xml](const QByteArray& b) { xml += b; });
    for (const QVariantList& l : p.Linhas) e.Linha(l);
    e.Fim();
    return xml;
}

// Trims blanks and control bytes at both ends and drops a piece that has nothing else. The
// unsigned cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and be
// trimmed as blanks. The piece is a copy, so m_resto may be cleared after the call.
void TCortaPartes::poe(const char* ini, const char* fim)
{
    while (ini < fim && static_cast<unsigned char>(*ini) <= 32) ++ini;
    while (fim > ini && static_cast<unsigned char>(fim[-1]) <= 32) --fim;
    if (fim > ini) m_parte(QByteArray(ini, fim - ini));
}

// Cuts after each '>', however the input is split. After the delivery <ROW a="1" nothing is handed
// on; when /><ROW arrives, the piece <ROW a="1"/> goes out and <ROW waits in m_resto. This works
// tag by tag because the XML writer escapes a '>' inside a value as &gt;, so a bare '>' ends a
// tag.
void TCortaPartes::Adiciona(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    const char* const f = p + bytes.size();
    while (p < f) {
        const char* g = static_cast<const char*>(memchr(p, '>', size_t(f - p)));
        if (!g) {
            m_resto.append(p, f - p);
            return;
        }
        // With nothing waiting, the piece is taken straight from the input and is not copied
        // through m_resto first.
        if (m_resto.isEmpty()) poe(p, g + 1);
        else {
            m_resto.append(p, g + 1 - p);
            poe(m_resto.constData(), m_resto.constData() + m_resto.size());
            m_resto.clear();
        }
        p = g + 1;
    }
}

// Hands on the tail that had no '>' after it. Without this call such a tail would be lost; with
// nothing left it delivers nothing.
void TCortaPartes::Fim()
{
    poe(m_resto.constData(), m_resto.constData() + m_resto.size());
    m_resto.clear();
}

// State kept between calls to Adiciona. R and the quick row reader share the work: R reads the
// header and stops inside ROWDATA, the quick reader takes rows that R never sees, and R is given
// the closing tags. Its nesting stays right because each skipped row is a complete empty element.
struct TLeitorPacote::TPrivado {
    QXmlStreamReader R;
    QVector<TCampoPacote> Campos;
    // Holds the first place of each name, for attributes that come out of field order.
    QHash<QString, int> Posicao;   // attribute name -> field
    QVector<QByteArray> NomesUtf8;
    bool DentroDeLinhas = false;
    // Once false it stays false, and the XML reader takes the remaining rows.
    bool Rapido = true;            // rows read here, not by the XML reader (see linhaRapida)
    QByteArray Valor;
    // A row given as one piece "<ROW name="value" .../>", read straight;
    // false, with nothing read, for anything else (the XML reader then
    // takes it, and the rest of the packet).
    bool linhaRapida(const QByteArray& b, const std::function<void(const QVariantList&)>& aoLer);
    bool Iniciou = false;
    bool Terminou = false;   // the root element closed
    // Elements now open. Back at zero means the root has closed, which is what Fim asks for.
    int Profundidade = 0;
    // Not empty after a failure; later calls then repeat this message instead of reading on.
    QString Erro;
};

namespace {
bool branco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Appends one code point in UTF-8, from one to four bytes: U+00E9 becomes C3 A9. The caller has
// already refused surrogates and values above 0x10FFFF.
void poeUtf8(QByteArray& o, char32_t u)
{
    if (u < 0x80) o += char(u);
    else if (u < 0x800) o += char(0xC0 | (u >> 6)), o += char(0x80 | (u & 0x3F));
    else if (u < 0x10000) o += char(0xE0 | (u >> 12)), o += char(0x80 | ((u >> 6) & 0x3F)), o += char(0x80 | (u & 0x3F));
    else
        o += char(0xF0 | (u >> 18)), o += char(0x80 | ((u >> 12) & 0x3F)), o += char(0x80 | ((u >> 6) & 0x3F)),
            o += char(0x80 | (u & 0x3F));
}
} // namespace

// Walks the bytes once, collecting name="value" pairs, and calls aoLer just before returning true.
// Whenever it returns false the row has not been delivered, so the XML reader can take the same
// bytes without the row appearing twice.
bool TLeitorPacote::TPrivado::linhaRapida(const QByteArray& b, const std::function<void(const QVariantList&)>& aoLer)
{
    // "<ROW/>", six bytes, is the shortest row and stands for one whose fields are all null.
    if (b.size() < 6 || !b.startsWith("<ROW") || !b.endsWith("/>")) return false;
    const char* p = b.constData() + 4;
    const char* const f = b.constData() + b.size() - 2;
    // Tells ROW from a longer name that begins with it, such as ROWDATA.
    if (p < f && !branco(*p)) return false;
    QVariantList l;
    l.resize(Campos.size());
    int proximo = 0;
    for (;;) {
        while (p < f && branco(*p)) ++p;
        if (p == f) break;
        const char* n0 = p;
        while (p < f && *p != '=' && !branco(*p) && *p != '"' && *p != '\'') ++p;
        const QByteArrayView nome(n0, p - n0);
        while (p < f && branco(*p)) ++p;
        if (p == f || *p != '=' || nome.isEmpty()) return false;
        ++p;
        while (p < f && branco(*p)) ++p;
        if (p == f || (*p != '"' && *p != '\'')) return false;
        // Either quote may open a value, and the value runs to the same one, so the other may
        // appear inside it.
        const char aspa = *p++;
        Valor.clear();
        while (p < f && *p != aspa) {
            const char c = *p;
            if (c == '<') return false;
            if (branco(c)) {
                // A break written as such reads as one blank (CR LF too).
                if (c == '\r' && p + 1 < f && p[1] == '\n') ++p;
                Valor += ' ';
                ++p;
                continue;
            }
            if (c != '&') {
                // Copies a run of ordinary characters in one append. The run stops at what needs
                // care: the closing quote, a reference, a '<' or a blank.
                const char* r = p + 1;
                while (r < f && *r != aspa && *r != '&' && *r != '<' && !branco(*r)) ++r;
                Valor.append(p, r - p);
                p = r;
                continue;
            }
            const char* fim = static_cast<const char*>(memchr(p, ';', size_t(f - p)));
            if (!fim) return false;
            const QByteArrayView ref(p + 1, fim - p - 1);
            if (ref == "amp") Valor += '&';
            else if (ref == "lt") Valor += '<';
            else if (ref == "gt") Valor += '>';
            else if (ref == "quot") Valor += '"';
            else if (ref == "apos") Valor += '\'';
            else if (ref.size() > 1 && ref[0] == '#') {
                bool ok = false;
                // "&#233;" is read in base 10 and "&#xE9;" in base 16; both give U+00E9. A line
                // break written as "&#10;" comes through here and stays a line break, unlike a
                // bare one, which becomes a blank.
                const uint u = ref[1] == 'x' ? ref.sliced(2).toByteArray().toUInt(&ok, 16) : ref.sliced(1).toByteArray().toUInt(&ok, 10);
                // Zero, surrogates and numbers beyond the Unicode range are not characters XML
                // allows, so the row is left to the XML reader.
                if (!ok || u == 0 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
                poeUtf8(Valor, char32_t(u));
            } else {
                return false;
            }
            p = fim + 1;
        }
        if (p == f) return false;
        ++p;   // the closing quote
        // XML wants a blank between attributes. This also refuses two rows given in one piece,
        // since the "/>" of the first would follow its last quote.
        if (p < f && !branco(*p)) return false;
        int i = -1;
        // The search starts after the last field found, as the writer keeps field order and leaves
        // nulls out. With fields A, B, C and a row holding A and C, C is found at the second
        // comparison. Posicao answers for any other order.
        for (int j = proximo; j < NomesUtf8.size(); ++j)
            if (nome == NomesUtf8[j]) {
                i = j;
                break;
            }
        if (i < 0) i = Posicao.value(QString::fromUtf8(nome), -1);
        // An attribute that matches no field is passed over, and the search position stays where
        // it was.
        if (i < 0) continue;
        bool ok = false;
        QVariant v = inteiroDoTexto(Campos[i], Valor, &ok);
        if (!ok) v = valorDoTexto(Campos[i], QString::fromUtf8(Valor), &ok);
        if (!ok) return false;   // the XML reader says what is wrong with it
        // Places that no attribute fills keep the invalid QVariant from the resize, which is how a
        // null arrives.
        l[i] = std::move(v);
        proximo = i + 1;
    }
    if (aoLer) aoLer(l);
    return true;
}

TLeitorPacote::TLeitorPacote() : d(std::make_unique<TPrivado>()) {}
TLeitorPacote::~TLeitorPacote() = default;
const QVector<TCampoPacote>& TLeitorPacote::Campos() const { return d->Campos; }

// Takes the packet in pieces of any size. The quick path works on a piece that is exactly one row,
// as TCortaPartes cuts them; other cuts are read too, by the XML reader. AoIniciarLinhas is called
// before AoLer, once the fields are known, and rows may already have been delivered when a later
// piece fails.
bool TLeitorPacote::Adiciona(const QByteArray& bytes, QString* erro)
{
    auto falha = [&](const QString& m) {
        d->Erro = m;
        if (erro) *erro = m;
        return false;
    };
    // A failure is final: after it nothing more is read, and the same message is given again.
    if (!d->Erro.isEmpty()) return falha(d->Erro);
    if (d->DentroDeLinhas && d->Rapido) {
        if (d->linhaRapida(bytes, AoLer)) return true;
        // Not a row as the writer makes them (or the end of the rows): from
        // here the XML reader reads on.
        if (!bytes.startsWith("</ROWDATA")) d->Rapido = false;
    }
    QXmlStreamReader& r = d->R;
    r.addData(bytes);
    for (;;) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::Invalid) {
            // Running out of bytes is no failure here: QXmlStreamReader resumes when addData
            // brings more. Whether the packet really ended is for Fim to decide.
            if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError) return true;   // wants more
            return falha(r.errorString());
        }
        if (t == QXmlStreamReader::EndElement) {
            // An empty element such as ROW gives a start and an end token, so the count stays
            // balanced for it as well.
            if (--d->Profundidade == 0) d->Terminou = true;
            continue;
        }
        if (t == QXmlStreamReader::EndDocument) return true;
        if (t != QXmlStreamReader::StartElement) continue;
        ++d->Profundidade;
        const QStringView nome = r.name();
        if (nome == QLatin1String("ROW") && d->DentroDeLinhas) {
            QVariantList l;
            l.resize(d->Campos.size());
            int proximo = 0;
            for (const QXmlStreamAttribute& a : r.attributes()) {
                const QStringView n = a.name();
                // The attributes come in the fields' order, absent ones left out.
                int i = -1;
                for (int j = proximo; j < d->Campos.size(); ++j)
                    if (n == d->Campos[j].Nome) {
                        i = j;
                        break;
                    }
                if (i < 0) i = d->Posicao.value(n.toString(), -1);
                if (i < 0) continue;
                bool ok = false;
                l[i] = valorDoTexto(d->Campos[i], a.value(), &ok);
                // A value that does not fit its field stops the whole packet. Rows refused by
                // linhaRapida for the same reason end here, which gives them a message naming the
                // field.
                if (!ok) return falha(QStringLiteral("Valor inválido no campo ") + d->Campos[i].Nome);
                proximo = i + 1;
            }
            if (AoLer) AoLer(l);
        } else if (nome == QLatin1String("FIELD")) {
            TCampoPacote c;
            const QXmlStreamAttributes a = r.attributes();
            c.Nome = a.value(QLatin1String("attrname")).toString();
            const QString tipo = a.value(QLatin1String("fieldtype")).toString();
            const QString sub = a.value(QLatin1String("SUBTYPE")).toString();
            bool achou = false;
            for (const TTipoXml& x : TiposXml)
                if (tipo == QLatin1String(x.Nome) && sub == QLatin1String(x.Subtipo ? x.Subtipo : "")) {
                    c.Tipo = x.Tipo;
                    achou = true;
                    break;
                }
            if (!achou || c.Nome.isEmpty())
                return falha(QStringLiteral("Campo de tipo desconhecido no pacote: ") + c.Nome + QLatin1Char(' ') + tipo);
            c.Escala = a.value(QLatin1String("DECIMALS")).toInt();
            c.Tamanho = a.value(QLatin1String("WIDTH")).toInt();
            // Of two fields with one name, the first keeps the entry, while Campos and NomesUtf8
            // grow together so that one index serves both.
            if (!d->Posicao.contains(c.Nome)) d->Posicao.insert(c.Nome, int(d->Campos.size()));
            d->Campos << c;
            d->NomesUtf8 << c.Nome.toUtf8();
        } else if (nome == QLatin1String("ROWDATA")) {
            d->DentroDeLinhas = true;
            // Rows count from here on, and the fields must be complete by now. The flag keeps
            // AoIniciarLinhas to a single call.
            if (!d->Iniciou) {
                d->Iniciou = true;
                if (AoIniciarLinhas) AoIniciarLinhas(d->Campos);
            }
        }
    }
}

// Must be called after the last piece: Adiciona returns true for a packet cut in the middle, and
// only the closed root shows that it is whole. An incomplete packet is stored as an error, so a
// later Adiciona fails too.
bool TLeitorPacote::Fim(QString* erro)
{
    if (!d->Erro.isEmpty()) {
        if (erro) *erro = d->Erro;
        return false;
    }
    if (!d->Terminou) {
        d->Erro = QStringLiteral("Pacote de dados incompleto");
        if (erro) *erro = d->Erro;
        return false;
    }
    return true;
}

// Gives the whole packet in one call, so its rows go through the XML reader and not the quick
// path. On false, p may hold the fields and rows read before the error.
bool LePacote(const QByteArray& xml, TPacote& p, QString* erro)
{
    p = TPacote();
    TLeitorPacote r;
    r.AoLer = [&p](const QVariantList& l) { p.Linhas << l; };
    const bool ok = r.Adiciona(xml, erro) && r.Fim(erro);
    p.Campos = r.Campos();
    return ok;
}

// The columns are read after open and before the first fetch, so a query without rows still gives
// a packet with its fields. The rows are all held in memory.
TPacote PacoteDaConsulta(DbTransaction& tr, const QString& sql, const QVariantList& parametros)
{
    TPacote p;
    DbStatement s(tr, sql);
    s.bindAll(parametros);
    s.open();
    for (const DbColumn& c : s.columns()) p.Campos << TCampoPacote{c.name, c.type, c.length, c.scale};
    while (s.fetch()) p.Linhas << s.row();
    return p;
}

// The same cut as TCortaPartes, for a packet already in memory. Each byte becomes one character
// through Latin-1, so the two UTF-8 bytes of an accented letter stay two characters; CodificaLinha
// then gives units that CodificaBytes would give for the same bytes.
QStringList Partes(const QByteArray& xml)
{
    QStringList r;
    auto poe = [&r](QByteArray b) {
        qsizetype i = 0, f = b.size();
        while (i < f && static_cast<unsigned char>(b[i]) <= 32) ++i;
        while (f > i && static_cast<unsigned char>(b[f - 1]) <= 32) --f;
        if (f > i) r << QString::fromLatin1(b.mid(i, f - i));
    };
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < xml.size(); ++i)
        if (xml[i] == '>') {
            poe(xml.mid(inicio, i + 1 - inicio));
            inicio = i + 1;
        }
    poe(xml.mid(inicio));
    return r;
}

// Puts the pieces of Partes together again. toLatin1 turns each character back into its one byte;
// the blanks trimmed between tags do not come back.
QByteArray Junta(const QStringList& partes)
{
    QByteArray r;
    for (const QString& p : partes) r += p.toLatin1();
    return r;
}

// ---------------------------------------------------------------- archive

QByteArray ChaveTroca(QString* erro)
{
    // The setting holds the key in base64. A missing setting, a damaged one or a key of another
    // length ends in the same message and an empty array, so callers test for empty.
    const QByteArray chave = QByteArray::fromBase64(TConfigLocal::Value(QStringLiteral("chave_troca")).trimmed().toLatin1());
    if (chave.size() != crypto_secretbox_KEYBYTES) {
        if (erro)
            *erro = QStringLiteral("A chave de troca entre instalações (chave_troca) não está configurada nesta estação.");
        return QByteArray();
    }
    return chave;
}

namespace {
// The entry's first bytes: the older entry held the whole text as one block
// (nonce, then the sealed text); the current one a stream of pieces.
const QByteArray MarcaBloco = QByteArrayLiteral("MVXTROCA1");
// Both marks must keep the same length: leZip reads that many bytes once and compares them with
// each.
const QByteArray MarcaFluxo = QByteArrayLiteral("MVXTROCA2");
// Bytes that init_push writes and init_pull needs before the first piece can be opened.
constexpr qsizetype CabecalhoFluxo = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
// What sealing adds to each piece: its encrypted tag and authenticator.
constexpr qsizetype SeloBloco = crypto_secretstream_xchacha20poly1305_ABYTES;

struct TLiberaEscrita {
    // Lets the many early returns of escreveZip release the archive without a call at each of
    // them.
    void operator()(archive* a) const { archive_write_free(a); }
};
struct TLiberaLeitura {
    void operator()(archive* a) const { archive_read_free(a); }
};

const unsigned char* uc(const char* p) { return reinterpret_cast<const unsigned char*>(p); }
unsigned char* uc(char* p) { return reinterpret_cast<unsigned char*>(p); }

// libarchive gives a null text when it has recorded no error, hence the general message.
QString mensagemDe(archive* a)
{
    const char* m = archive_error_string(a);
    return m ? QString::fromUtf8(m) : QStringLiteral("erro de leitura ou gravação do arquivo");
}

// Reads up to n bytes of the text to pack; fewer only at its end, -1 on a failure.
using TFonte = std::function<qint64(char*, qint64)>;

bool escreveZip(const QString& arquivoZip, const QString& nomeTexto, qint64 tamanho, const TFonte& fonte,
                const QByteArray& chave, QString* erro)
{
    // erro may be null; the lambda returns false so that a failure is reported and returned in one
    // statement.
    auto falha = [&](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    // sodium_init returns 1 when the library is already started, so only a negative result is a
    // failure.
    if (sodium_init() < 0) return falha(QStringLiteral("Falha ao iniciar a criptografia"));
    if (chave.size() != crypto_secretstream_xchacha20poly1305_KEYBYTES) return falha(QStringLiteral("Chave de troca inválida"));
    // Rounds up: two full blocks of text make two pieces, one byte more makes three. An empty text
    // still makes one piece, because a piece has to carry the final mark; without it leZip would
    // report the file as cut.
    const qint64 blocos = tamanho == 0 ? 1 : (tamanho + TamanhoBloco - 1) / TamanhoBloco;
    // The entry's size goes into its header before the data, so it is worked out here and must
    // equal what is written below. For an empty text it is 9 + 24 + 0 + 17 = 50 bytes.
    const qint64 tamanhoEntrada = MarcaFluxo.size() + CabecalhoFluxo + tamanho + blocos * SeloBloco;

    crypto_secretstream_xchacha20poly1305_state estado;
    QByteArray cabecalho(CabecalhoFluxo, '\0');
    // Fills cabecalho with fresh random bytes and sets the state from them and the key. Each push
    // then moves the state on, so the pieces open only in the order they were sealed.
    crypto_secretstream_xchacha20poly1305_init_push(&estado, uc(cabecalho.data()), uc(chave.constData()));

    std::unique_ptr<archive, TLiberaEscrita> a(archive_write_new());
    archive_write_set_format_zip(a.get());
    // Encrypted text does not compress: the entry is stored.
    archive_write_zip_set_compression_store(a.get());
    const QByteArray caminho = QFile::encodeName(arquivoZip);
    if (archive_write_open_filename(a.get(), caminho.constData()) != ARCHIVE_OK) return falha(mensagemDe(a.get()));
    archive_entry* e = archive_entry_new();
    const QByteArray nome = nomeTexto.toUtf8();
    archive_entry_set_pathname_utf8(e, nome.constData());
    archive_entry_set_size(e, la_int64_t(tamanhoEntrada));
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0600);
    const bool cabecalhoOk = archive_write_header(a.get(), e) == ARCHIVE_OK;
    // Freed before the result is tested, so that the failing path releases it as well.
    archive_entry_free(e);
    if (!cabecalhoOk) return falha(mensagemDe(a.get()));
    auto grava = [&](const char* p, qsizetype n) { return archive_write_data(a.get(), p, size_t(n)) == la_ssize_t(n); };
    if (!grava(MarcaFluxo.constData(), MarcaFluxo.size()) || !grava(cabecalho.constData(), cabecalho.size()))
        return falha(mensagemDe(a.get()));
    QByteArray claro(TamanhoBloco, '\0'), cifra(TamanhoBloco + SeloBloco, '\0');
    qint64 restante = tamanho;
    for (qint64 b = 0; b < blocos; ++b) {
        const qint64 n = std::min<qint64>(TamanhoBloco, restante);
        qint64 lidos = 0;
        // The source may give fewer bytes than asked, so it is called until the block is full. If
        // it ends early, as when the file shrank after its size was taken, the pack fails: the
        // entry size is already fixed. For an empty text n is 0 and the source is not asked.
        while (lidos < n) {
            const qint64 k = fonte(claro.data() + lidos, n - lidos);
            if (k <= 0) return falha(QStringLiteral("O texto a empacotar não pôde ser lido por inteiro"));
            lidos += k;
        }
        restante -= n;
        // The last piece carries the final mark, by which the reader can tell a complete text from
        // one cut between two pieces.
        const unsigned char marca = b + 1 == blocos ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0;
        unsigned long long tamanhoCifra = 0;
        crypto_secretstream_xchacha20poly1305_push(&estado, uc(cifra.data()), &tamanhoCifra, uc(claro.constData()),
                                                   static_cast<unsigned long long>(n), nullptr, 0, marca);
        if (!grava(cifra.constData(), qsizetype(tamanhoCifra))) return falha(mensagemDe(a.get()));
    }
    sodium_memzero(claro.data(), size_t(claro.size()));
    // Closing writes the zip's directory at the end of the file, so a full disk may show only
    // here.
    if (archive_write_close(a.get()) != ARCHIVE_OK) return falha(mensagemDe(a.get()));
    return true;
}

// Reads exactly n bytes of the entry, fewer only at its end; -1 on a failure.
qsizetype leEntrada(archive* a, char* p, qsizetype n)
{
    // archive_read_data may return less than asked before the end. Filling the buffer is needed
    // because the pieces have no length of their own: a short read in the middle would shift the
    // cut and the piece would not open.
    qsizetype lidos = 0;
    while (lidos < n) {
        const la_ssize_t k = archive_read_data(a, p + lidos, size_t(n - lidos));
        if (k < 0) return -1;
        if (k == 0) break;
        lidos += qsizetype(k);
    }
    return lidos;
}

// Reads the entry of the zip and hands its text to destino as it is opened,
// each piece only once it is proved whole and unaltered.
bool leZip(const QString& arquivoZip, const QByteArray& chave, QString& nomeTexto,
           const std::function<bool(const char*, qsizetype)>& destino, QString* erro)
{
    auto falha = [&](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    const QString alterado = QStringLiteral("O arquivo foi alterado ou não foi feito com a chave desta instalação");
    const QString estranho = QStringLiteral("O arquivo não é uma exportação do Morvexa");
    // The result may already have reached destino in part when this function returns false, so a
    // caller has to discard what it received.
    if (sodium_init() < 0) return falha(QStringLiteral("Falha ao iniciar a criptografia"));
    if (chave.size() != crypto_secretbox_KEYBYTES) return falha(QStringLiteral("Chave de troca inválida"));
    std::unique_ptr<archive, TLiberaLeitura> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray caminho = QFile::encodeName(arquivoZip);
    if (archive_read_open_filename(a.get(), caminho.constData(), 65536) != ARCHIVE_OK) return falha(mensagemDe(a.get()));
    archive_entry* e = nullptr;
    if (archive_read_next_header(a.get(), &e) != ARCHIVE_OK) return falha(QStringLiteral("Arquivo de exportação vazio ou danificado"));
    // The UTF-8 name can be null when the stored name does not convert; the raw name then serves.
    const char* n = archive_entry_pathname_utf8(e);
    nomeTexto = QString::fromUtf8(n ? n : archive_entry_pathname(e));
    QByteArray marca(MarcaFluxo.size(), '\0');
    const qsizetype k = leEntrada(a.get(), marca.data(), marca.size());
    if (k < 0) return falha(mensagemDe(a.get()));
    if (k < marca.size()) return falha(estranho);

    if (marca == MarcaBloco) {
        // The older entry: one sealed block, opened where it lies.
        QByteArray conteudo;
        char buf[65536];
        for (;;) {
            const la_ssize_t r = archive_read_data(a.get(), buf, sizeof buf);
            if (r < 0) return falha(mensagemDe(a.get()));
            if (r == 0) break;
            conteudo.append(buf, qsizetype(r));
        }
        // The nonce takes 24 bytes and the authenticator 16, so fewer than 40 cannot hold even an
        // empty text.
        if (conteudo.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return falha(estranho);
        const QByteArray nonce = conteudo.left(crypto_secretbox_NONCEBYTES);
        const qsizetype tamanhoCifra = conteudo.size() - qsizetype(crypto_secretbox_NONCEBYTES);
        unsigned char* cifra = uc(conteudo.data()) + crypto_secretbox_NONCEBYTES;
        // Opens over the same buffer, which libsodium allows, so a large text is not held twice.
        // Of 100 bytes, 24 are the nonce and 76 the sealed text, which leaves 60 clear bytes at
        // cifra. destino is called only after the authenticator has been verified.
        if (crypto_secretbox_open_easy(cifra, cifra, quint64(tamanhoCifra), uc(nonce.constData()), uc(chave.constData())) != 0)
            return falha(alterado);
        const qsizetype tamanho = tamanhoCifra - qsizetype(crypto_secretbox_MACBYTES);
        const bool ok = destino(reinterpret_cast<const char*>(cifra), tamanho);
        sodium_memzero(conteudo.data(), size_t(conteudo.size()));
        return ok || falha(QStringLiteral("O texto do arquivo não pôde ser gravado"));
    }
    if (marca != MarcaFluxo) return falha(estranho);

    QByteArray cabecalho(CabecalhoFluxo, '\0');
    if (leEntrada(a.get(), cabecalho.data(), cabecalho.size()) != cabecalho.size()) return falha(estranho);
    crypto_secretstream_xchacha20poly1305_state estado;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&estado, uc(cabecalho.constData()), uc(chave.constData())) != 0)
        return falha(alterado);
    // The read size must equal the writer's piece size, TamanhoBloco plus the seal. Changing
    // TamanhoBloco would make stream files written before unreadable.
    QByteArray cifra(TamanhoBloco + SeloBloco, '\0'), claro(TamanhoBloco, '\0');
    bool ok = true;
    for (;;) {
        const qsizetype r = leEntrada(a.get(), cifra.data(), cifra.size());
        if (r < 0) {
            ok = falha(mensagemDe(a.get()));
            break;
        }
        // The end of the entry before the piece marked as the last: cut short.
        if (r == 0) {
            ok = falha(QStringLiteral("O arquivo está incompleto: foi cortado depois de gravado"));
            break;
        }
        unsigned long long tamanhoClaro = 0;
        unsigned char marcaBloco = 0;
        // Fewer bytes than the seal cannot be a piece, so they are refused before the call. A pull
        // fails for changed bytes, another key, or pieces missing, repeated or out of order.
        if (r < SeloBloco
            || crypto_secretstream_xchacha20poly1305_pull(&estado, uc(claro.data()), &tamanhoClaro, &marcaBloco, uc(cifra.constData()),
                                                          static_cast<unsigned long long>(r), nullptr, 0)
                != 0) {
            ok = falha(alterado);
            break;
        }
        const bool ultimo = marcaBloco == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        // Nothing may follow the last piece, and only the last may be short.
        if (ultimo) {
            // A full-size last piece fills the buffer exactly, so its read does not show whether
            // bytes follow. Asking for one more byte does: 0 means the entry ends there, a
            // negative result is a read error.
            char sobra = 0;
            const qsizetype s = leEntrada(a.get(), &sobra, 1);
            if (s != 0) {
                ok = falha(s < 0 ? mensagemDe(a.get()) : alterado);
                break;
            }
        } else if (r < cifra.size()) {
            ok = falha(QStringLiteral("O arquivo está incompleto: foi cortado depois de gravado"));
            break;
        }
        if (!destino(claro.constData(), qsizetype(tamanhoClaro))) {
            ok = falha(QStringLiteral("O texto do arquivo não pôde ser gravado"));
            break;
        }
        if (ultimo) break;
    }
    // The loop leaves by break, not by return, so the clear text in this buffer is wiped on
    // success and on failure alike.
    sodium_memzero(claro.data(), size_t(claro.size()));
    return ok;
}

} // namespace

bool Empacota(const QString& arquivoZip, const QString& nomeTexto, const QByteArray& texto, const QByteArray& chave,
              QString* erro)
{
    // The lambda keeps its place in texto here across calls and gives no more than what is left,
    // so the blocks follow one another without gaps.
    qint64 pos = 0;
    return escreveZip(
        arquivoZip, nomeTexto, texto.size(),
        [&](char* p, qint64 n) {
            n = std::min<qint64>(n, texto.size() - pos);
            memcpy(p, texto.constData() + pos, size_t(n));
            pos += n;
            return n;
        },
        chave, erro);
}

bool EmpacotaArquivo(const QString& arquivoZip, const QString& nomeTexto, const QString& caminhoTexto, const QByteArray& chave,
                     QString* erro)
{
    QFile f(caminhoTexto);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro) *erro = QStringLiteral("o texto ") + caminhoTexto + QStringLiteral(" não pôde ser lido: ") + f.errorString();
        return false;
    }
    // The size is taken once, at the start: bytes added to the file later are not packed. A read
    // error gives -1, which escreveZip treats as an incomplete text.
    return escreveZip(arquivoZip, nomeTexto, f.size(), [&f](char* p, qint64 n) { return f.read(p, n); }, chave, erro);
}

bool Desempacota(const QString& arquivoZip, const QByteArray& chave, QString& nomeTexto, QByteArray& texto, QString* erro)
{
    texto.clear();
    const bool ok = leZip(
        arquivoZip, chave, nomeTexto,
        [&texto](const char* p, qsizetype n) {
            texto.append(p, n);
            return true;
        },
        erro);
    // Pieces opened before a failure are already in texto; clearing it keeps a caller from using
    // part of a text. nomeTexto may still be filled in.
    if (!ok) texto.clear();
    return ok;
}

bool DesempacotaArquivo(const QString& arquivoZip, const QByteArray& chave, const QString& caminhoTexto, QString* erro)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a file already at
    // caminhoTexto stays as it was if the archive proves cut or altered halfway.
    QSaveFile f(caminhoTexto);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = QStringLiteral("o texto ") + caminhoTexto + QStringLiteral(" não pôde ser criado: ") + f.errorString();
        return false;
    }
    // Set before the first byte of clear text is written, so that the temporary file is limited to
    // its owner from the start.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString nome;
    // A write that takes fewer than n bytes, as on a full disk, returns false and stops leZip. The
    // name stored in the zip is read but not used: the text goes to the path the caller gave.
    const bool ok = leZip(arquivoZip, chave, nome, [&f](const char* p, qsizetype n) { return f.write(p, n) == n; }, erro);
    if (!ok) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (erro) *erro = QStringLiteral("o texto ") + caminhoTexto + QStringLiteral(" não pôde ser gravado: ") + f.errorString();
        return false;
    }
    QFile::setPermissions(caminhoTexto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace TrocaDados
