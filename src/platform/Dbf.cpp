/*
 * Turns the raw bytes of a table into fields and values. Abre reads the header once and works out
 * where each field sits; Proximo then loads one record at a time into m_registro, and Texto and
 * Valor slice that buffer by the stored positions. Abre must succeed before Proximo, and Proximo
 * must return true before there is a value to read, since each call replaces the previous record.
 */
#include "Dbf.h"

#include "Codificacao.h"

namespace {

// Assembles the little-endian number byte by byte, so it does not depend on the machine's byte
// order. Each byte goes through quint8 first: a plain char of 0x80 or more may be negative and
// would spread its sign over the higher bits. The caller guarantees that i + 3 is inside the
// array.
quint32 le32(const QByteArray& b, int i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16
           | quint32(quint8(b[i + 3])) << 24;
}
quint16 le16(const QByteArray& b, int i) { return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8); }

}  // namespace

bool TDbfLeitor::Abre(const QString& arquivo, QString& erro, Codigo codigo)
{
    Fecha();
    m_codigo = codigo;
    m_arquivo.setFileName(arquivo);
    if (!m_arquivo.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral(": ") + m_arquivo.errorString();
        return false;
    }
    const QByteArray cab = m_arquivo.read(32);
    auto recusa = [&](const QString& motivo) {
        erro = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é uma tabela dBASE válida (") + motivo + QStringLiteral(").");
        Fecha();
        return false;
    };
    if (cab.size() < 32) return recusa(QStringLiteral("cabeçalho incompleto"));
    m_registros = le32(cab, 4);
    m_tamanhoCabecalho = le16(cab, 8);
    m_tamanhoRegistro = le16(cab, 10);
    if (m_tamanhoCabecalho < 33 || m_tamanhoRegistro < 1) return recusa(QStringLiteral("tamanhos do cabeçalho"));
    const QByteArray descritores = m_arquivo.read(m_tamanhoCabecalho - 32);
    // Byte 0 of a record is the deletion mark, so the first field starts at 1. Fields of 10 and 5
    // bytes get positions 1 and 11 and leave posicao at 16, the smallest record size accepted
    // below.
    int posicao = 1;
    for (int i = 0; i + 32 <= descritores.size() && descritores.at(i) != '\r'; i += 32) {
        TDbfCampo c;
        QByteArray nome = descritores.mid(i, 11);
        const int fim = nome.indexOf('\0');
        if (fim >= 0) nome.truncate(fim);
        c.Nome = QString::fromLatin1(nome).trimmed().toUpper();
        c.Tipo = descritores.at(i + 11);
        c.Tamanho = quint8(descritores.at(i + 16));
        c.Decimais = quint8(descritores.at(i + 17));
        c.Posicao = posicao;
        posicao += c.Tamanho;
        m_campos << c;
    }
    if (m_campos.isEmpty()) return recusa(QStringLiteral("sem campos"));
    if (posicao > m_tamanhoRegistro) return recusa(QStringLiteral("campos maiores que o registro"));
    m_arquivo.seek(m_tamanhoCabecalho);
    return true;
}

void TDbfLeitor::Fecha()
{
    m_arquivo.close();
    m_campos.clear();
    m_registros = m_lidos = 0;
    m_registro.clear();
    m_erro.clear();
}

int TDbfLeitor::IndiceCampo(const QString& nome) const
{
    const QString n = nome.trimmed().toUpper();
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].Nome == n) return i;
    return -1;
}

bool TDbfLeitor::Proximo()
{
    m_registro.clear();
    if (!m_arquivo.isOpen() || m_lidos >= m_registros) return false;
    m_registro = m_arquivo.read(m_tamanhoRegistro);
    if (m_registro.size() < m_tamanhoRegistro) {
        // A lone 0x1A byte is the end-of-file mark, so a header count higher than the records
        // present ends quietly there; any other short read sets m_erro.
        if (!(m_registro.size() == 1 && m_registro.at(0) == '\x1A'))
            m_erro = QStringLiteral("Arquivo incompleto: registro %1 de %2.").arg(m_lidos + 1).arg(m_registros);
        m_registro.clear();
        return false;
    }
    ++m_lidos;
    return true;
}

QString TDbfLeitor::Texto(int campo) const
{
    if (campo < 0 || campo >= m_campos.size() || m_registro.isEmpty()) return QString();
    const TDbfCampo& c = m_campos[campo];
    QByteArray b = m_registro.mid(c.Posicao, c.Tamanho);
    const int nulo = b.indexOf('\0');
    if (nulo >= 0) b.truncate(nulo);
    while (!b.isEmpty() && b.back() == ' ') b.chop(1);
    switch (m_codigo) {
    case Codigo::Latin1: return QString::fromLatin1(b);
    case Codigo::Utf8: return QString::fromUtf8(b);
    default: return Codificacao::DeWindows1252(b);
    }
}

QVariant TDbfLeitor::Valor(int campo) const
{
    if (campo < 0 || campo >= m_campos.size()) return QVariant();
    const QString t = Texto(campo).trimmed();
    switch (m_campos[campo].Tipo) {
    case 'N':
    case 'F': {
        if (t.isEmpty()) return QVariant();
        bool ok = false;
        // Whole numbers stay exact as qint64; text with a point, or too large for 64 bits, falls
        // through to double. With no decimals declared, "42" gives 42 and "4.5" gives 4.5.
        if (m_campos[campo].Decimais == 0 && !t.contains(QLatin1Char('.'))) {
            const qint64 v = t.toLongLong(&ok);
            if (ok) return v;
        }
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case 'D': {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L':
        if (t.isEmpty() || t == QLatin1String("?")) return QVariant();
        return QVariant(QStringLiteral("TtYySs").contains(t.at(0)));
    default: return t;
    }
}
