#include "UTrocaDados.h"

#include "LocalSettings.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>

#include <memory>

namespace TrocaDados {

// The tables carried between installations, in file order. The old list also
// named atividades, atend, agenda_odonto, lista_odonto and recl: this system
// has no such tables (its attendances are atendnovo), so they are not carried.
const std::vector<TTabelaTroca>& Tabelas()
{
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

QStringList ChavesDe(const TTabelaTroca& t) { return QString::fromLatin1(t.Chaves).split(QLatin1Char(';')); }

QString CodificaLinha(const QString& linha, quint16 k)
{
    QString r = linha;
    for (QChar& c : r) c = QChar(char16_t(quint16(k - c.unicode() - 1)));
    return r;
}

QString NomeDoTexto(const QString& arquivo)
{
    const qsizetype i = arquivo.indexOf(QLatin1String(".zip"), 0, Qt::CaseInsensitive);
    return i < 0 ? arquivo : arquivo.left(i);
}

// ---------------------------------------------------------------- datapacket

namespace {

struct TTipoXml {
    DbType Tipo;
    const char* Nome;
    const char* Subtipo;
};
const TTipoXml TiposXml[] = {
    {DbType::SmallInt, "i2", nullptr},         {DbType::Integer, "i4", nullptr},
    {DbType::BigInt, "i8", nullptr},           {DbType::Numeric, "fixed", nullptr},
    {DbType::Float, "r8", "Float"},            {DbType::Double, "r8", nullptr},
    {DbType::Char, "string", "Fixed"},         {DbType::Varchar, "string", nullptr},
    {DbType::Date, "date", nullptr},           {DbType::Time, "time", nullptr},
    {DbType::Timestamp, "dateTime", nullptr},  {DbType::TextBlob, "bin.hex", "Text"},
    {DbType::BinaryBlob, "bin.hex", "Binary"}, {DbType::Boolean, "boolean", nullptr},
};

QString textoDoValor(const TCampoPacote& c, const QVariant& v)
{
    switch (c.Tipo) {
    case DbType::SmallInt:
    case DbType::Integer:
    case DbType::BigInt: return QString::number(v.toLongLong());
    case DbType::Numeric: return QString::number(v.toDouble(), 'f', c.Escala);
    case DbType::Float:
    case DbType::Double: return QString::number(v.toDouble(), 'g', 17);
    case DbType::Date: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case DbType::Time: return v.toTime().toString(QStringLiteral("HH:mm:sszzz"));
    case DbType::Timestamp: return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
    case DbType::TextBlob: return QString::fromLatin1(v.toString().toUtf8().toBase64());
    case DbType::BinaryBlob: return QString::fromLatin1(v.toByteArray().toBase64());
    case DbType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return v.toString();
    }
}

QVariant valorDoTexto(const TCampoPacote& c, const QString& t, bool* ok)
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
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        *ok = d.isValid();
        return d;
    }
    case DbType::Time: {
        const QTime h = QTime::fromString(t, QStringLiteral("HH:mm:sszzz"));
        *ok = h.isValid();
        return h;
    }
    case DbType::Timestamp: {
        const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
        *ok = d.isValid();
        return d;
    }
    case DbType::TextBlob: return QString::fromUtf8(QByteArray::fromBase64(t.toLatin1()));
    case DbType::BinaryBlob: return QByteArray::fromBase64(t.toLatin1());
    case DbType::Boolean: return t == QLatin1String("TRUE");
    default: return t;
    }
}

} // namespace

QString Declaracao() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"); }

QByteArray EscrevePacote(const TPacote& p)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(false);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const TCampoPacote& c : p.Campos) {
        w.writeStartElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), c.Nome);
        const TTipoXml* x = nullptr;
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
    for (const QVariantList& l : p.Linhas) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int i = 0; i < p.Campos.size(); ++i) {
            const QVariant v = l.value(i);
            if (v.isNull() || !v.isValid()) continue;   // a null is an absent attribute
            w.writeAttribute(p.Campos[i].Nome, textoDoValor(p.Campos[i], v));
        }
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // The writer ends the declaration with a line break; the packet is one line.
    xml.replace('\n', QByteArray());
    return xml;
}

bool LePacote(const QByteArray& xml, TPacote& p, QString* erro)
{
    p = TPacote();
    QXmlStreamReader r(xml);
    bool dentroDeLinhas = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const QStringView nome = r.name();
        if (nome == QLatin1String("FIELD")) {
            TCampoPacote c;
            const QXmlStreamAttributes a = r.attributes();
            c.Nome = a.value(QLatin1String("attrname")).toString();
            const QString tipo = a.value(QLatin1String("fieldtype")).toString();
            const QString sub = a.value(QLatin1String("SUBTYPE")).toString();
            bool achou = false;
            for (const TTipoXml& t : TiposXml)
                if (tipo == QLatin1String(t.Nome) && sub == QLatin1String(t.Subtipo ? t.Subtipo : "")) {
                    c.Tipo = t.Tipo;
                    achou = true;
                    break;
                }
            if (!achou || c.Nome.isEmpty()) {
                if (erro) *erro = QStringLiteral("Campo de tipo desconhecido no pacote: ") + c.Nome + QLatin1Char(' ') + tipo;
                return false;
            }
            c.Escala = a.value(QLatin1String("DECIMALS")).toInt();
            c.Tamanho = a.value(QLatin1String("WIDTH")).toInt();
            p.Campos << c;
        } else if (nome == QLatin1String("ROWDATA")) {
            dentroDeLinhas = true;
        } else if (nome == QLatin1String("ROW") && dentroDeLinhas) {
            QVariantList l;
            const QXmlStreamAttributes a = r.attributes();
            for (const TCampoPacote& c : p.Campos) {
                if (!a.hasAttribute(c.Nome)) {
                    l << QVariant();
                    continue;
                }
                bool ok = false;
                l << valorDoTexto(c, a.value(c.Nome).toString(), &ok);
                if (!ok) {
                    if (erro) *erro = QStringLiteral("Valor inválido no campo ") + c.Nome;
                    return false;
                }
            }
            p.Linhas << l;
        }
    }
    if (r.hasError()) {
        if (erro) *erro = r.errorString();
        return false;
    }
    return true;
}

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

QByteArray Junta(const QStringList& partes)
{
    QByteArray r;
    for (const QString& p : partes) r += p.toLatin1();
    return r;
}

// ---------------------------------------------------------------- archive

QByteArray ChaveTroca(QString* erro)
{
    const QByteArray chave = QByteArray::fromBase64(TConfigLocal::Value(QStringLiteral("chave_troca")).trimmed().toLatin1());
    if (chave.size() != crypto_secretbox_KEYBYTES) {
        if (erro)
            *erro = QStringLiteral("A chave de troca entre instalações (chave_troca) não está configurada nesta estação.");
        return QByteArray();
    }
    return chave;
}

namespace {
const QByteArray Marca = QByteArrayLiteral("MVXTROCA1");

struct TLiberaEscrita {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct TLiberaLeitura {
    void operator()(archive* a) const { archive_read_free(a); }
};
} // namespace

bool Empacota(const QString& arquivoZip, const QString& nomeTexto, const QByteArray& texto, const QByteArray& chave,
              QString* erro)
{
    auto falha = [&](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    if (sodium_init() < 0) return falha(QStringLiteral("Falha ao iniciar a criptografia"));
    if (chave.size() != crypto_secretbox_KEYBYTES) return falha(QStringLiteral("Chave de troca inválida"));
    QByteArray conteudo = Marca;
    QByteArray nonce(crypto_secretbox_NONCEBYTES, '\0');
    randombytes_buf(nonce.data(), size_t(nonce.size()));
    QByteArray cifra(texto.size() + crypto_secretbox_MACBYTES, '\0');
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(cifra.data()), reinterpret_cast<const unsigned char*>(texto.constData()),
                          quint64(texto.size()), reinterpret_cast<const unsigned char*>(nonce.constData()),
                          reinterpret_cast<const unsigned char*>(chave.constData()));
    conteudo += nonce + cifra;

    std::unique_ptr<archive, TLiberaEscrita> a(archive_write_new());
    archive_write_set_format_zip(a.get());
    // Encrypted text does not compress: the entry is stored.
    archive_write_zip_set_compression_store(a.get());
    const QByteArray caminho = QFile::encodeName(arquivoZip);
    if (archive_write_open_filename(a.get(), caminho.constData()) != ARCHIVE_OK)
        return falha(QString::fromUtf8(archive_error_string(a.get())));
    archive_entry* e = archive_entry_new();
    const QByteArray nome = nomeTexto.toUtf8();
    archive_entry_set_pathname_utf8(e, nome.constData());
    archive_entry_set_size(e, la_int64_t(conteudo.size()));
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0600);
    bool ok = archive_write_header(a.get(), e) == ARCHIVE_OK
        && archive_write_data(a.get(), conteudo.constData(), size_t(conteudo.size())) == la_ssize_t(conteudo.size());
    archive_entry_free(e);
    if (!ok) return falha(QString::fromUtf8(archive_error_string(a.get())));
    if (archive_write_close(a.get()) != ARCHIVE_OK) return falha(QString::fromUtf8(archive_error_string(a.get())));
    return true;
}

bool Desempacota(const QString& arquivoZip, const QByteArray& chave, QString& nomeTexto, QByteArray& texto, QString* erro)
{
    auto falha = [&](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    if (sodium_init() < 0) return falha(QStringLiteral("Falha ao iniciar a criptografia"));
    if (chave.size() != crypto_secretbox_KEYBYTES) return falha(QStringLiteral("Chave de troca inválida"));
    std::unique_ptr<archive, TLiberaLeitura> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray caminho = QFile::encodeName(arquivoZip);
    if (archive_read_open_filename(a.get(), caminho.constData(), 65536) != ARCHIVE_OK)
        return falha(QString::fromUtf8(archive_error_string(a.get())));
    archive_entry* e = nullptr;
    if (archive_read_next_header(a.get(), &e) != ARCHIVE_OK)
        return falha(QStringLiteral("Arquivo de exportação vazio ou danificado"));
    const char* n = archive_entry_pathname_utf8(e);
    nomeTexto = QString::fromUtf8(n ? n : archive_entry_pathname(e));
    QByteArray conteudo;
    char buf[65536];
    for (;;) {
        const la_ssize_t k = archive_read_data(a.get(), buf, sizeof buf);
        if (k < 0) return falha(QString::fromUtf8(archive_error_string(a.get())));
        if (k == 0) break;
        conteudo.append(buf, qsizetype(k));
    }
    const qsizetype cab = Marca.size() + crypto_secretbox_NONCEBYTES;
    if (!conteudo.startsWith(Marca) || conteudo.size() < cab + qsizetype(crypto_secretbox_MACBYTES))
        return falha(QStringLiteral("O arquivo não é uma exportação do Morvexa"));
    const QByteArray nonce = conteudo.mid(Marca.size(), crypto_secretbox_NONCEBYTES);
    // Opened where it lies (the library allows it): the file is held once.
    const qsizetype tamanhoCifra = conteudo.size() - cab;
    unsigned char* cifra = reinterpret_cast<unsigned char*>(conteudo.data()) + cab;
    if (crypto_secretbox_open_easy(cifra, cifra, quint64(tamanhoCifra),
                                   reinterpret_cast<const unsigned char*>(nonce.constData()),
                                   reinterpret_cast<const unsigned char*>(chave.constData()))
        != 0) {
        texto.clear();
        return falha(QStringLiteral("O arquivo foi alterado ou não foi feito com a chave desta instalação"));
    }
    conteudo.remove(0, cab);
    conteudo.truncate(tamanhoCifra - qsizetype(crypto_secretbox_MACBYTES));
    texto = std::move(conteudo);
    return true;
}

} // namespace TrocaDados
