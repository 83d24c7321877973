/*
 * Builds XML files of medicine entries, dispensations and other stock exits from database rows,
 * checks them against a schema, posts them over SOAP and records the outcome. GravaSchemasHorus
 * must have put the schemas on disk first. GeraXMLHorus then writes the data file and sets the
 * file names that EnviaArquivoHorus needs. The send claims the rows in a transaction, goes through
 * Chama and commits only when the reply carries the success text. Later, ConsultaProtocolo uses
 * the same Chama to ask about a stored protocol and updates its history row. The inconsistency XML
 * assembled in Chama is what ListaItensNaoProcessados reads back.
 */
#include "UHorusBasico.h"

#include "Db.h"
#include "Dialogs.h"
#include "HorusWSAsync.h"
#include "LocalSettings.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "fCustomBase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace {

// Literals with accents must pass through here: the source text is UTF-8, and QLatin1String would
// turn each accented letter into two wrong characters.
QString S(const char* t) { return QString::fromUtf8(t); }

const char* const SoapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const Secext = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
const char* const Utility = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
const char* const PasswordText =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText";
const char* const CaminhoBasico = "/horus-ws-basico/RecebeDadosWS";
const char* const Mascara = "********";

// Escapes ampersand, angle brackets and the double quote, so the result fits element text and
// double-quoted attributes. The single quote stays as it is, so do not put the result inside a
// single-quoted attribute.
QByteArray esc(const QString& t) { return t.toHtmlEscaped().toUtf8(); }

// Field names must be given in upper case, because Consulta stores the keys that way. A null or
// absent field gives an empty string, which ends up as an empty element in the file.
QString txt(const THorusLinha& l, const char* campo)
{
    const QVariant v = l.value(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString();
}

// A null or unreadable date gives an empty string, not an error, so it is the schema check that
// has to refuse it.
QString data(const THorusLinha& l, const char* campo)
{
    return l.value(QLatin1String(campo)).toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Quantities as stored: whole numbers without decimals.
QString numero(const THorusLinha& l, const char* campo)
{
    const double v = l.value(QLatin1String(campo)).toDouble();
    // The cast drops the fraction, so the test holds only for whole values: 30.0 goes out as 30,
    // while 2.5 falls through to the decimal form.
    if (v == qint64(v)) return QString::number(qint64(v));
    return QString::number(v, 'f', -1);
}

// One call makes one physical line. ValidaXMLHorus depends on this when it quotes the offending
// line by its number.
void linha(QByteArray& saida, int recuo, const QByteArray& texto)
{
    saida += QByteArray(recuo, ' ') + texto + "\r\n";
}

// Only the value is escaped; the element name must be a fixed, valid one. An empty value still
// writes the element.
void filho(QByteArray& saida, const char* nome, const QString& valor)
{
    linha(saida, 8, QByteArray("<") + nome + '>' + esc(valor) + "</" + nome + '>');
}

// The two project exception types are asked for their own message first; anything else falls back
// on what(), read as UTF-8.
QString erroTexto(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return d->message();
    if (const auto* h = dynamic_cast<const HorusErro*>(&e)) return h->Mensagem();
    return QString::fromUtf8(e.what());
}

// Replaces a file already there. On failure erro is filled and a partly written file may remain,
// so the caller decides whether to remove it.
bool gravaArquivo(const QString& nome, const QByteArray& texto, QString& erro)
{
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        erro = f.errorString();
        return false;
    }
    // Access is narrowed to the owner while the file is still empty, before any content is
    // written.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure too, for example on a full disk.
    if (f.write(texto) != texto.size()) {
        erro = f.errorString();
        return false;
    }
    return true;
}

// First error libxml2 reports during one check.
struct TErroXml {
    // Once houve is true the other fields are frozen. Lines count from 1, as libxml2 reports them,
    // and 0 means that no position is known.
    bool houve = false;
    int codigo = 0, linha = 0, coluna = 0;
    QString motivo, arquivo;
};

// Callback for libxml2, with dados pointing to the TErroXml of the running check. Warnings are let
// through, and only the first error is kept, since later ones are often mere consequences of it.
void anotaErro(void* dados, const xmlError* e)
{
    auto* r = static_cast<TErroXml*>(dados);
    if (r->houve || !e || e->level < XML_ERR_ERROR) return;
    r->houve = true;
    r->codigo = e->code;
    r->linha = e->line;
    // For libxml2 int2 carries the column, or 0 when it has none.
    r->coluna = e->int2;
    r->motivo = QString::fromUtf8(e->message ? e->message : "").trimmed();
    // The strings are copied because libxml2 owns the error structure and may reuse it after the
    // callback returns.
    if (e->file) r->arquivo = QString::fromUtf8(e->file);
}

// Adapter with the non-const pointer that the callback type asks for here; the work is done in
// anotaErro.
void anotaErroMut(void* dados, xmlErrorPtr e) { anotaErro(dados, e); }

// Nothing outside the file is ever read while checking it.
xmlParserInputPtr semRecursoExterno(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// Both settings live outside any single parse, so they are changed for the life of this guard and
// undone in the destructor, which also covers early returns. The TErroXml passed in must outlive
// the guard.
struct TRestauraLibxml {
    // The member initialiser runs before the constructor body, so this reads the loader that was
    // in force earlier. Read after the replacement, it would give back the refusing loader and the
    // destructor would leave it installed.
    xmlExternalEntityLoader anterior = xmlGetExternalEntityLoader();
    TRestauraLibxml(TErroXml* erro)
    {
        xmlSetExternalEntityLoader(semRecursoExterno);
        xmlSetStructuredErrorFunc(erro, anotaErroMut);
    }
    ~TRestauraLibxml()
    {
        xmlSetExternalEntityLoader(anterior);
        // The error callback goes back to none rather than to an earlier handler, so that no
        // pointer to a finished check's TErroXml remains.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
    }
};

// Depth-first search that includes the starting node and gives the first match in document order.
// The pointer leads into the caller's tree and is valid only as long as that tree lives and is not
// changed.
const THorusNo* procura(const THorusNo& no, const QString& nome)
{
    if (no.nome == nome) return &no;
    for (const THorusNo& f : no.filhos)
        if (const THorusNo* r = procura(f, nome)) return r;
    return nullptr;
}

QString hostDoAmbiente(bool homologacao)
{
    const QString chave = homologacao ? QStringLiteral("horus_host_homologacao") : QStringLiteral("horus_host_producao");
    const QString host = TConfigLocal::Value(chave).trimmed();
    // The message names the missing setting, so that the user can tell which of the two
    // environments lacks its address.
    if (host.isEmpty()) throw HorusErro(S("Hórus: endereço do serviço não configurado (") + chave + QLatin1Char(')'));
    return host;
}

} // namespace

// What Chama extracts from a good reply. temProtocolo is needed beside protocolo because an absent
// or unreadable number also reads as 0.
struct THorusBasico::TResposta {
    bool temMensagem = false;
    QString mensagem;
    bool temProtocolo = false;
    qint64 protocolo = 0;
    qint64 sucessos = 0, insucessos = 0;
    QString inconsistencias;   // "<inconsistencias>...</inconsistencias>" or empty
};

// --- kinds -------------------------------------------------------------

QString THorusBasico::TextoTipo(int tipo)
{
    // These texts are more than labels: EnviaArquivoHorus stores them in the METODO column and
    // TipoDoTexto looks a kind up by them, so with a changed wording texts stored earlier are no
    // longer recognised.
    switch (tipo) {
    case Entrada: return QStringLiteral("Entrada de Medicamentos");
    case Dispensacao: return S("Saída - Dispensação para Paciente");
    case Saida: return S("Saída - Diversas");
    }
    return {};
}

int THorusBasico::TipoDoTexto(const QString& texto)
{
    // Relies on the three kinds lying between Entrada and Saida, as does the range test in
    // GeraXMLHorus. The comparison is exact, including case and accents, and any other text gives
    // Nenhum.
    for (int t = Entrada; t <= Saida; ++t)
        if (TextoTipo(t) == texto) return t;
    return Nenhum;
}

QString THorusBasico::TpXml(int tipo)
{
    switch (tipo) {
    case Entrada: return QStringLiteral("E");
    case Dispensacao: return QStringLiteral("DP");
    case Saida: return QStringLiteral("S");
    }
    return {};
}

QString THorusBasico::ElementoTipo(int tipo) { return tipo == Dispensacao ? QStringLiteral("dispensacao") : QStringLiteral("registro"); }

// The same name is the file name in the schema folder and the ID_HORUS_WS_SCHEMA value that
// GravaSchemasHorus accepts, so the two must change together.
QString THorusBasico::SchemaTipo(int tipo)
{
    switch (tipo) {
    case Entrada: return QStringLiteral("ws-horus-entrada.xsd");
    case Dispensacao: return QStringLiteral("ws-horus-paciente-dispensacao.xsd");
    case Saida: return QStringLiteral("ws-horus-saida-diversa.xsd");
    }
    return {};
}

QStringList THorusBasico::SchemasConhecidos() { return {SchemaTipo(Entrada), SchemaTipo(Dispensacao), SchemaTipo(Saida)}; }

QString THorusBasico::RaizNamespace()
{
    // Trailing slashes are removed because the callers append a path that begins with one; a
    // setting ending in two slashes would otherwise give three in a row.
    QString raiz = TConfigLocal::Value(QStringLiteral("horus_namespace")).trimmed();
    while (raiz.endsWith(QLatin1Char('/'))) raiz.chop(1);
    return raiz;
}

// DocumentoXml writes this namespace on the root element and ValidaXMLHorus compares it with the
// schema's target namespace. The configured root must therefore agree with the schemas stored in
// the database.
QString THorusBasico::NamespaceTipo(int tipo)
{
    switch (tipo) {
    case Entrada: return RaizNamespace() + QStringLiteral("/ws-horus-entrada");
    case Dispensacao: return RaizNamespace() + QStringLiteral("/ws-horus-paciente-dispensacao");
    case Saida: return RaizNamespace() + QStringLiteral("/ws-horus-saida-diversa");
    }
    return {};
}

QString THorusBasico::NamespaceServico() { return RaizNamespace() + QStringLiteral("/horus-ws-basico"); }

// --- values --------------------------------------------------------------

QString THorusBasico::TipoMovimentacaoEntrada(const QString& tipoEntrada)
{
    // Two kinds of test are mixed below: contem searches the upper-cased text, while igual
    // compares the original exactly. "Tomada de Preços" contains TOMADA DE and gives E-TP, but
    // "compra" in lower case matches nothing. The first match wins, so the order counts. Unmatched
    // text gives an empty code, which is written as it is.
    const QString m = tipoEntrada.toUpper();
    // Patterns given to contem must be plain ASCII in upper case, since they are read as Latin-1
    // and compared with upper-cased text.
    auto contem = [&](const char* p) { return m.contains(QLatin1String(p)); };
    auto igual = [&](const char* p) { return tipoEntrada == S(p); };
    if (igual("Compra")) return QStringLiteral("E-O");
    if (contem("CONCORR")) return QStringLiteral("E-C");
    if (contem("DISPENSA")) return QStringLiteral("E-DL");
    if (igual("Convite")) return QStringLiteral("E-CONV");
    if (igual("Pregão")) return QStringLiteral("E-P");
    if (contem("ENTRADA EV")) return QStringLiteral("E-AE");
    if (contem("ENTRADA OR")) return QStringLiteral("E-O");
    if (contem("TOMADA DE")) return QStringLiteral("E-TP");
    if (contem("INEXIGIBIL")) return QStringLiteral("E-INEX");
    if (contem("PERMUTA-TR")) return QStringLiteral("E-PER");
    if (igual("Doação")) return QStringLiteral("E-O");
    if (igual("Substit")) return QStringLiteral("E-PER");
    return {};
}

QString THorusBasico::CodigoMunicipio(const QVariant& cidade)
{
    if (cidade.isNull()) return {};
    bool ok = false;
    // Accepts a number or text: 3550308 becomes "355030", keeping the first six digits. Passing
    // through a number also drops leading zeros and surrounding blanks; text that is not a number
    // is trimmed and cut to six characters.
    const qint64 n = cidade.toLongLong(&ok);
    return (ok ? QString::number(n) : cidade.toString().trimmed()).left(6);
}

QString THorusBasico::LimpaCatmat(const QString& codigo)
{
    QString c = codigo;
    // Blanks inside the code go as well: "BR 0267 " becomes "BR0267". The trim that follows takes
    // other white space, such as tabs, from the ends only.
    c.remove(QLatin1Char(' '));
    return c.trimmed();
}

// --- consultation ---------------------------------------------------------

QString THorusBasico::SqlConsulta(int tipo, const QVariant& limite, QVariantList& params, int mes, int ano)
{
    // The parameters must be in the order of the question marks in the text. The optional row
    // limit stands in the select clause and so comes first, followed by year and month. The column
    // names chosen here are the keys that DocumentoXml and Chave look up, so renaming or dropping
    // one empties a field or breaks a row key.
    QString sql = QStringLiteral(" select ");
    params.clear();
    if (!limite.isNull()) {
        sql = QStringLiteral(" select first (?) ");
        params << limite.toInt();
    }
    // A missing price becomes 0 and the rest is rounded to two decimals. The file later prints
    // four, so 3.456 is read as 3.46 and written as 3.4600.
    const QString preco = QStringLiteral("round(cast(coalesce(m.preco,0) as double precision),2) as preco, ");
    // Shared end of the three queries. It holds no question mark, so adding it last does not
    // disturb the parameter order. A missing price passes the test as 0, while a blank product
    // code or type drops the row.
    const QString produto = QStringLiteral("and coalesce(trim(m.codcatmat),'') <> '' and coalesce(trim(m.tipo_produto),'') <> '' "
                                           "and coalesce(m.preco,0) >= 0 ");
    switch (tipo) {
    case Entrada:
        // Ties each entry item to the stock record with the same product, lot, expiry date and
        // store. CODENTR2 is the key by which the row is marked later.
        sql += QStringLiteral("m.codcatmat, ") + preco +
               QStringLiteral("em.valid, em.lote, coalesce(en2.quant,0) as quant, en.data, en.tipo, en2.codentr2, en2.enviado_horus, "
                              "en2.num_protocolo, en2.codpeca as codmed, m.tipo_produto "
                              "from estmed em "
                              "inner join medic m on m.cod = em.cod and m.enviado_horus = 'S' "
                              "inner join entradas2 en2 on en2.codpeca = em.cod and en2.lote = em.lote and en2.valid = em.valid "
                              "inner join entradas en on en.codi_entrada = en2.codentr and en.codi_almoxarifado = em.almo "
                              "where en.tipomat = 'Medicamento' and extract(year from en.data) = ? and extract(month from en.data) = ? "
                              "and en2.enviado_horus = 'N' and en.data is not null and coalesce(trim(en.tipo),'') <> '' "
                              "and coalesce(en2.quant,0) > 0 ") +
               produto;
        break;
    case Dispensacao:
        // Rows whose patient has no NSUS are left out here. COD_DISTRIB2 has to stay in the list
        // because Chave identifies the row by it alone.
        sql += QStringLiteral("m.codcatmat, ") + preco +
               QStringLiteral("dis2.valid, dis2.lote, coalesce(dis2.qtd,0) as qtd, dis.data, pac.nsus, dis2.coddistr, dis2.codmed, "
                              "m.tipo_produto, dis2.num_protocolo, dis2.enviado_horus, dis2.cod_distrib2 "
                              "from distrib dis "
                              "inner join distrib2 dis2 on dis2.coddistr = dis.cod "
                              "inner join medic m on m.cod = dis2.codmed and m.enviado_horus = 'S' "
                              "inner join pacientes pac on pac.codi_pacientes = dis.codpa "
                              "where extract(year from dis.data) = ? and extract(month from dis.data) = ? "
                              "and dis2.enviado_horus = 'N' and coalesce(trim(pac.nsus),'') <> '' and coalesce(dis2.qtd,0) > 0 ") +
               produto;
        break;
    case Saida:
        // The expired flag sets the movement code: 'S' gives S-VV, 'N' or null gives S-PE, and
        // another value gives blank. Expiry date and lot are read from the stock record, but the
        // join makes them equal to those of the movement item, so Chave can use them to find that
        // item.
        sql += QStringLiteral("m.codcatmat, ") + preco +
               QStringLiteral("em.valid, em.lote, mv2.codmv, mv2.codpeca, coalesce(mv2.quant,0) as quant, "
                              "case coalesce(mv2.vencido,'N') when 'S' then 'S-VV' when 'N' then 'S-PE' else '' end as tipo_saida, "
                              "mv.data, mv2.num_protocolo, mv2.enviado_horus, m.tipo_produto "
                              "from mvestoque mv "
                              "inner join mvestoque2 mv2 on mv2.codmv = mv.cod "
                              "inner join medic m on m.cod = mv2.codpeca and m.enviado_horus = 'S' "
                              "inner join estmed em on em.cod = mv2.codpeca and em.valid = mv2.valid and em.almo = mv.almo "
                              "and em.lote = mv2.lote "
                              "where extract(year from mv.data) = ? and extract(month from mv.data) = ? and mv.tipoop = 0 "
                              "and mv2.enviado_horus = 'N' and mv.data is not null and coalesce(mv2.quant,0) > 0 ") +
               produto;
        break;
    default: return {};
    }
    // Year goes before month, the reverse of the argument order, because each query compares the
    // year first. Swapped, the query would run without an error and find nothing.
    params << ano << mes;
    return sql;
}

QVector<THorusLinha> THorusBasico::Consulta(DbConnection& db, int tipo, int mes, int ano, const QVariant& limite)
{
    QVariantList params;
    const QString sql = SqlConsulta(tipo, limite, params, mes, ano);
    QVector<THorusLinha> linhas;
    // An unknown kind has no query and gives an empty list before any transaction is opened.
    if (sql.isEmpty()) return linhas;
    auto tx = db.startReadTransaction();
    DbStatement st(*tx, sql);
    st.bindAll(params);
    st.open();
    while (st.fetch()) {
        THorusLinha l;
        // Keys are put in upper case whatever case the driver reports, so "preco" in the query is
        // found as PRECO. All the field look-ups in this code rely on it.
        for (int i = 0; i < st.columns().size(); ++i) l.insert(st.columns().at(i).name.toUpper(), st.value(i));
        linhas.push_back(l);
    }
    // The rows are already copied into memory, so the read transaction ends here and holds nothing
    // while the user works with the list.
    tx->commit();
    return linhas;
}

// --- data file ------------------------------------------------------------

QByteArray THorusBasico::DocumentoXml(int tipo, const QString& municipio, qint64 unidade, const QString& usuario,
                                      const QVector<THorusLinha>& linhas, const TProgresso& progresso)
{
    // The text is put together by hand, one element per line, in exactly the order in which the
    // schema check will see it. A kind other than Entrada and Dispensacao would get the fields of
    // an exit; GeraXMLHorus keeps unknown kinds from getting here.
    QByteArray x;
    linha(x, 0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    linha(x, 0, "<root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
    linha(x, 6, "xmlns=\"" + esc(NamespaceTipo(tipo)) + "\">");
    linha(x, 4, "<identificador>");
    filho(x, "stEsferaEnvio", QStringLiteral("M"));
    filho(x, "coMunicipioIbge", municipio);
    filho(x, "noUsuario", usuario);
    filho(x, "tpXML", TpXml(tipo));
    filho(x, "stHorus", QStringLiteral("N"));
    linha(x, 4, "</identificador>");
    const QByteArray item = ElementoTipo(tipo).toUtf8();
    for (const THorusLinha& l : linhas) {
        linha(x, 4, '<' + item + '>');
        filho(x, "coUnidadeCnes", QString::number(unidade));
        filho(x, "nuProduto", LimpaCatmat(txt(l, "CODCATMAT")));
        filho(x, "tpProduto", txt(l, "TIPO_PRODUTO"));
        // QString::number uses a dot as decimal separator whatever the user's regional settings,
        // as XML numbers need.
        filho(x, "vlItem", QString::number(l.value(QStringLiteral("PRECO")).toDouble(), 'f', 4));
        filho(x, "dtValidade", data(l, "VALID"));
        filho(x, "nuLote", txt(l, "LOTE"));
        if (tipo == Entrada) {
            // Entry quantities are rounded to a whole number, so 10.4 becomes 10 and 10.5 becomes
            // 11. The other two kinds go through numero, which does not round to whole numbers.
            filho(x, "qtAdquirida", QString::number(qRound64(l.value(QStringLiteral("QUANT")).toDouble())));
            filho(x, "dtRecebimento", data(l, "DATA"));
            filho(x, "tpMovimentacao", TipoMovimentacaoEntrada(txt(l, "TIPO")));
        } else if (tipo == Dispensacao) {
            filho(x, "qtMedicamentoDispensada", numero(l, "QTD"));
            filho(x, "dtDispensacao", data(l, "DATA"));
            filho(x, "nuCnsPaciente", txt(l, "NSUS"));
        } else {
            filho(x, "qtSaida", numero(l, "QUANT"));
            // The trim drops any blanks with which the database pads the result of the case
            // expression.
            filho(x, "tpMovimentacao", txt(l, "TIPO_SAIDA").trimmed());
            filho(x, "dtSaida", data(l, "DATA"));
        }
        linha(x, 4, "</" + item + '>');
        // The row number comes from the distance between l and the start of the vector, plus one.
        // This works only while l is a reference into linhas; a loop over copies would give a
        // meaningless number. The callback is optional.
        if (progresso) progresso(int(&l - linhas.constData()) + 1, LimpaCatmat(txt(l, "CODCATMAT")));
    }
    linha(x, 0, "</root>");
    return x;
}

QString THorusBasico::Pasta()
{
    const QString pasta = HorusWSAsync::PastaCopias();
    QDir().mkpath(pasta);
    // The folder holds patient data, so access is set for the owner on each call, also when the
    // folder already existed. The execute right is needed to enter a folder.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

QString THorusBasico::PastaSchema()
{
    // Calling Pasta first makes sure that the parent exists with its narrowed access before the
    // subfolder is created in it.
    const QString pasta = QDir(Pasta()).filePath(QStringLiteral("Schema"));
    QDir().mkpath(pasta);
    return pasta;
}

QString THorusBasico::Carimbo() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmzzz")); }

// The connection is kept as a reference and must outlive this object. The network manager may be
// null, in which case Chama creates one for each call.
THorusBasico::THorusBasico(DbConnection& db, QNetworkAccessManager* rede) : m_db(db), m_rede(rede) {}

THorusBasico::~THorusBasico() = default;

bool THorusBasico::GeraXMLHorus(int tipo, const QVector<THorusLinha>& linhas, QString* texto, const TProgresso& progresso)
{
    // Cleared before any test, because EnviaArquivoHorus takes a non-empty name as proof that a
    // data file is ready. After a failure here, a send is refused.
    arquivoDados.clear();
    if (tipo < Entrada || tipo > Saida || linhas.isEmpty()) return false;
    // Each send has its own files: a name already present is never reused.
    const QDir pasta(Pasta());
    // The stamp has minutes and milliseconds but no seconds, so the same one can come back within
    // a minute. The loop waits a millisecond and takes a new stamp until the name is free.
    QString carimbo;
    for (;;) {
        carimbo = Carimbo();
        if (!QFile::exists(pasta.filePath(QStringLiteral("Envio_P_") + carimbo + QStringLiteral(".xml")))) break;
        QThread::msleep(1);
    }
    const QString nome = pasta.filePath(QStringLiteral("Envio_P_") + carimbo + QStringLiteral(".xml"));
    const QByteArray doc = DocumentoXml(tipo, municipio, unidade, usuario, linhas, progresso);
    // The caller gets the text even when saving it fails afterwards.
    if (texto) *texto = QString::fromUtf8(doc);
    QString erro;
    if (!gravaArquivo(nome, doc, erro)) {
        QFile::remove(nome);
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erro);
        return false;
    }
    // The names are set only once the data file is complete. The other two are just reserved here,
    // with the same stamp; Chama writes those files.
    arquivoDados = nome;
    arquivoCript = pasta.filePath(QStringLiteral("Envio_Cript_") + carimbo + QStringLiteral(".xml"));
    arquivoNoCript = pasta.filePath(QStringLiteral("Envio_NoCript_") + carimbo + QStringLiteral(".xml"));
    return true;
}

// --- schemas and validation ----------------------------------------------

QStringList THorusBasico::GravaSchemasHorus(DbConnection& db)
{
    QStringList avisos;
    const QDir pasta(PastaSchema());
    const QStringList conhecidos = SchemasConhecidos();
    for (const QVariantList& r : db.select(QStringLiteral("select ID_HORUS_WS_SCHEMA, SCHEMA_ARQ from HORUS_WS_SCHEMA"))) {
        const QString nome = r.value(0).toString().trimmed();
        // The name becomes part of a path, so one with a separator or two dots is refused before
        // use. This test comes ahead of the list of known names so that the user is warned; a
        // harmless but unknown name is skipped without a word.
        if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1String(".."))) {
            avisos << S("Arquivo de esquema ignorado, nome inválido: ") + nome;
            continue;
        }
        if (!conhecidos.contains(nome)) continue;
        const QVariant v = r.value(1);
        // The content may arrive as bytes or as text. Bytes are written unchanged, and text is
        // encoded as UTF-8.
        const QByteArray conteudo = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        const QString caminho = pasta.filePath(nome);
        // With the old copy gone, a new file that cannot be created makes ValidaXMLHorus report a
        // missing schema instead of checking against outdated rules.
        QFile::remove(caminho);
        QString erro;
        if (!gravaArquivo(caminho, conteudo, erro)) avisos << S("Não foi possível gravar o arquivo de esquema ") + nome + QStringLiteral(": ") + erro;
    }
    // Shown only after the loop, so one bad row does not keep the remaining schemas from being
    // written.
    for (const QString& a : avisos) Dialogs::message(TMsgIcon::Warning, S("Hórus"), a);
    return avisos;
}

// libxml2 words a refusal in English (the original goes to the error record).
// A wording not known here gives the general reason.
QString THorusBasico::MotivoEsquema(const QString& motivo)
{
    // Captures the element name without its namespace in braces, an optional attribute name and
    // the rest of the message. The dot also matches line breaks, so a message over several lines
    // is kept whole.
    static const QRegularExpression elemento(QStringLiteral("^Element '(?:\\{[^}]*\\})?([^']*)'(?:, attribute '([^']*)')?: ?(.*)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = elemento.match(motivo.trimmed());
    if (!m.hasMatch()) return S("o conteúdo do arquivo não está de acordo com o esquema");
    // An attribute is shown after its element, separated by a slash.
    const QString nome = m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + QLatin1Char('/') + m.captured(2);
    const QString resto = m.captured(3);
    // Gives the refused value with its quotes, or an empty string when the message does not quote
    // one.
    const auto valor = [&resto]() {
        static const QRegularExpression v(QStringLiteral("The value '([^']*)'"));
        const QRegularExpressionMatch x = v.match(resto);
        return x.hasMatch() ? QStringLiteral("'") + x.captured(1) + QStringLiteral("'") : QString();
    };
    // Finds the quoted number after a given phrase. In "has a length of '6'; this exceeds the
    // allowed maximum length of '5'" the two phrases used for maxLength give 6 and 5.
    const auto numero = [&resto](const char* depois) {
        const QRegularExpression n(QString::fromLatin1(depois) + QStringLiteral(" '([^']*)'"));
        const QRegularExpressionMatch x = n.match(resto);
        return x.hasMatch() ? x.captured(1) : QString();
    };
    QString texto;
    // Calling arg with several texts replaces the markers in one pass, so a refused value that
    // itself contains %2 is not expanded again. The facet names are matched with their quotes,
    // which keeps 'length' from also matching 'maxLength' and 'minLength'.
    if (resto.contains(QLatin1String("[facet 'maxLength']")))
        texto = S("o valor %1 tem %2 caracteres; o máximo permitido é %3").arg(valor(), numero("has a length of"),
                                                                              numero("maximum length of"));
    else if (resto.contains(QLatin1String("[facet 'minLength']")))
        texto = S("o valor %1 tem %2 caracteres; o mínimo exigido é %3").arg(valor(), numero("has a length of"),
                                                                             numero("minimum length of"));
    else if (resto.contains(QLatin1String("[facet 'length']")))
        texto = S("o valor %1 tem %2 caracteres; o tamanho exigido é %3").arg(valor(), numero("has a length of"),
                                                                              numero("allowed length of"));
    else if (resto.contains(QLatin1String("[facet 'pattern']")))
        texto = S("o valor %1 não está no formato exigido").arg(valor());
    else if (resto.contains(QLatin1String("[facet 'enumeration']")))
        texto = S("o valor %1 não é um dos valores permitidos").arg(valor());
    else if (resto.contains(QLatin1String("Inclusive']")) || resto.contains(QLatin1String("Exclusive']")))
        texto = S("o valor %1 está fora da faixa permitida").arg(valor());
    else if (resto.contains(QLatin1String("Digits']")))
        texto = S("o valor %1 tem mais dígitos do que o permitido").arg(valor());
    else if (resto.contains(QLatin1String("This element is not expected")))
        texto = S("elemento fora do lugar ou não previsto");
    else if (resto.contains(QLatin1String("Missing child element")))
        texto = S("faltam elementos obrigatórios dentro dele");
    else if (resto.contains(QLatin1String("is not a valid value")))
        texto = S("valor inválido para o tipo do campo");
    else
        texto = S("não está de acordo com o esquema");
    return S("Elemento '") + nome + S("': ") + texto + QLatin1Char('.');
}

bool THorusBasico::ValidaXMLHorus(int tipo, const QString& arquivo, QString& erro)
{
    // Returns true only if schema and data file can be read, the schema has the expected namespace
    // and libxml2 accepts the document. Otherwise erro holds a text ready to show to the user.
    const QString invalido = S("Arquivo XML Inválido\r\nContate o Suporte\r\n");
    erro.clear();
    const QString esquema = QDir(PastaSchema()).filePath(SchemaTipo(tipo));
    QFile fe(esquema);
    // The empty name of an unknown kind is tested first, because the path would then point to the
    // schema folder itself.
    if (SchemaTipo(tipo).isEmpty() || !fe.open(QIODevice::ReadOnly)) {
        erro = invalido + S("Arquivo de esquema não encontrado: ") + esquema;
        return false;
    }
    const QByteArray textoEsquema = fe.readAll();
    QFile fd(arquivo);
    if (!fd.open(QIODevice::ReadOnly)) {
        erro = invalido + S("Arquivo não encontrado: ") + arquivo;
        return false;
    }
    const QByteArray textoDados = fd.readAll();
    // Given to libxml2 as the document's name, and shown at the end of the error text.
    const QByteArray url = QUrl::fromLocalFile(arquivo).toEncoded();

    TErroXml e;
    // Must stand after e and before the libxml2 objects. Destruction runs in reverse, so those
    // objects go while the guard is active, and the guard removes its callback before e
    // disappears.
    TRestauraLibxml guarda(&e);
    std::unique_ptr<xmlSchemaParserCtxt, void (*)(xmlSchemaParserCtxtPtr)> pctx(
        xmlSchemaNewMemParserCtxt(textoEsquema.constData(), int(textoEsquema.size())), xmlSchemaFreeParserCtxt);
    if (!pctx) {
        erro = S("Não é possível validar o arquivo XML\r\nContate o Suporte\r\nMensagem: ") + S("falha ao criar o validador");
        return false;
    }
    xmlSchemaSetParserStructuredErrors(pctx.get(), anotaErroMut, &e);
    std::unique_ptr<xmlSchema, void (*)(xmlSchemaPtr)> schema(xmlSchemaParse(pctx.get()), xmlSchemaFree);
    if (!schema) {
        // e.motivo holds the first error met while reading the schema. It is shown in the words of
        // libxml2, since MotivoEsquema is applied only to refusals of the data.
        erro = invalido + S("Esquema ") + SchemaTipo(tipo) + S(" ilegível: ") + e.motivo;
        return false;
    }
    const QString alvo = schema->targetNamespace ? QString::fromUtf8(reinterpret_cast<const char*>(schema->targetNamespace)) : QString();
    // Without this test a schema from another namespace would look like an error in the data file,
    // because its root element would simply not be declared.
    if (alvo != NamespaceTipo(tipo)) {
        erro = invalido + S("O esquema ") + SchemaTipo(tipo) + S(" não é do namespace ") + NamespaceTipo(tipo);
        return false;
    }
    // No entity substitution, no DTD loading, no network.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(textoDados.constData(), int(textoDados.size()), url.constData(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
    // Stays at -1 when the data is not well-formed XML and there is no document to validate; e
    // then holds the parser's error. Otherwise 0 means valid and other values mean refused.
    int resultado = -1;
    if (doc) {
        std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> vctx(xmlSchemaNewValidCtxt(schema.get()),
                                                                                  xmlSchemaFreeValidCtxt);
        if (!vctx) {
            erro = S("Não é possível validar o arquivo XML\r\nContate o Suporte\r\nMensagem: ") + S("falha ao criar o validador");
            return false;
        }
        xmlSchemaSetValidStructuredErrors(vctx.get(), anotaErroMut, &e);
        resultado = xmlSchemaValidateDoc(vctx.get(), doc.get());
    }
    if (resultado == 0) return true;
    // Covers a refusal for which no callback came. houve stays false, so this ready text skips the
    // logging and translation below.
    if (!e.houve) {
        e.codigo = resultado;
        e.motivo = S("documento recusado pelo esquema");
    }
    // The original wording must be logged before MotivoEsquema replaces it. A failure to write the
    // log is swallowed so that the user still gets the validation message.
    if (e.houve) {
        try {
            TfrmCustomBase::RegistraErro(S("Hórus: arquivo recusado pelo esquema ") + SchemaTipo(tipo) + S(": ") + e.motivo);
        } catch (const std::exception&) {
        }
        e.motivo = MotivoEsquema(e.motivo);
    }
    const QList<QByteArray> linhas = textoDados.split('\n');
    const QString tag = e.linha > 0 && e.linha <= linhas.size() ? QString::fromUtf8(linhas.at(e.linha - 1)).trimmed() : QString();
    erro = invalido + S("Mensagem de Erro: Código do Erro: ") + QString::number(e.codigo) + QStringLiteral("\r\n") +
           QStringLiteral("Motivo: ") + e.motivo + QStringLiteral("\r\n") + QStringLiteral("Linha: ") + QString::number(e.linha) +
           S(" Posição: ") + QString::number(e.coluna) + QStringLiteral("\r\n") + QStringLiteral("Tag: ") + tag +
           QStringLiteral("\r\n") + QStringLiteral("Arquivo: ") + QString::fromUtf8(url);
    return false;
}

// --- envelope -----------------------------------------------------------

QByteArray THorusBasico::Windows1252(const QString& texto)
{
    // Entry i stands for byte 0x80 + i, so the first entry, 0x20AC, goes out as 0x80. Zeros mark
    // bytes with no character; a real null character never reaches the table because the first
    // test already takes it.
    static const ushort altos[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                     0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray b;
    for (QChar c : texto) {
        const ushort u = c.unicode();
        // A character with no counterpart becomes a question mark. One outside the basic plane
        // takes two units in a QString and so gives two.
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) byte = char(u);
        else
            for (int i = 0; i < 32; ++i)
                if (altos[i] == u) byte = char(0x80 + i);
        b += byte;
    }
    return b;
}

QString THorusBasico::SenhaSHA256(const QString& senha)
{
    // The digest is taken over Windows-1252 bytes, not UTF-8. An accented letter is one byte in
    // the former and two in the latter, so another encoding would give another digest for the same
    // password. The result is 64 lower-case hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(Windows1252(senha), QCryptographicHash::Sha256).toHex());
}

QByteArray THorusBasico::CodificaBase64(const QByteArray& dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray saida;
    // Lines of 76 characters are separated by CRLF, with none after the last. For example, 60
    // bytes give 80 characters, split into lines of 76 and 4. Empty input gives empty output.
    for (qsizetype i = 0; i < b.size(); i += 76) {
        if (i > 0) saida += "\r\n";
        saida += b.mid(i, 76);
    }
    return saida;
}

QByteArray THorusBasico::MontaEnvelopeSOAP(int parte, const QString& operacao, bool mascara) const
{
    // The envelope comes in two halves around the body: part 2 closes what part 1 opened. Both
    // calls must pass the same operation, because it decides the element name and whether a source
    // element wraps the body.
    const bool recebe = operacao.toUpper() == QLatin1String("RECEBEDADOS");
    if (parte == 2)
        return QByteArray(recebe ? "</source>" : "") + "</hor:" + operacao.toUtf8() + "></soapenv:Body></soapenv:Envelope>";
    const THorusCredencial c = THorusConfig::Credencial(parametros, ambiente);
    // The masked form is for the copies on disk. Otherwise encSenha decides between the digest,
    // whose hex digits need no escaping, and the password itself, which is escaped.
    QByteArray senha = mascara ? QByteArray(Mascara)
                               : (parametros.encSenha == QLatin1String("S") ? SenhaSHA256(c.senha).toLatin1() : esc(c.senha));
    return QByteArray("<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"") + SoapEnvelope + "\" xmlns:hor=\"" +
           esc(NamespaceServico()) + "\"><soapenv:Header><wsse:Security xmlns:wsse=\"" + Secext +
           "\"><wsse:UsernameToken wsu:Id=\"UsernameToken-1\" xmlns:wsu=\"" + Utility + "\"><wsse:Username>" + esc(c.usuario) +
           "</wsse:Username><wsse:Password Type=\"" + PasswordText + "\">" + senha +
           "</wsse:Password></wsse:UsernameToken></wsse:Security></soapenv:Header><soapenv:Body><hor:" + operacao.toUtf8() +
           '>' + (recebe ? "<source>" : "");
}

// --- calls -----------------------------------------------------------------

THorusBasico::TResposta THorusBasico::Chama(const QString& operacao, const QByteArray& corpo, const QString& copiaNoCript,
                                            const QString& copiaCript)
{
    // Sends one operation and waits for its reply. It returns only after HTTP 200 with a readable
    // body that is not a fault; the failures tested along the way throw HorusErro, so callers need
    // a try block around the call.
    const bool homologacao = ambiente == THorusConfig::Homologacao();
    QString host = hostDoAmbiente(homologacao);
    // The service path begins with a slash, so one at the end of the configured address is
    // dropped.
    if (host.endsWith(QLatin1Char('/'))) host.chop(1);
    const QUrl url(host + QLatin1String(CaminhoBasico));
    // An address configured without http or https in front is refused here, before any file is
    // written.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) || url.host().isEmpty())
        throw HorusErro(S("Hórus: endereço do serviço inválido: ") + host);

    // The copies never hold the password nor its digest.
    QString erro;
    // This plain form is what goes out for operations other than recebeDados. For recebeDados it
    // is replaced below by one with the body in Base64.
    QByteArray envio = MontaEnvelopeSOAP(1, operacao) + corpo + MontaEnvelopeSOAP(2, operacao);
    if (!gravaArquivo(copiaNoCript, MontaEnvelopeSOAP(1, operacao, true) + corpo + MontaEnvelopeSOAP(2, operacao), erro))
        throw HorusErro(S("Não foi possível gravar a cópia da mensagem em ") + copiaNoCript + QStringLiteral(": ") + erro);
    // Only this operation writes copiaCript, so other callers may pass an empty name. As with the
    // plain copy, a failed write throws before anything is sent.
    if (operacao == QLatin1String("recebeDados")) {
        const QByteArray b64 = CodificaBase64(corpo);
        envio = MontaEnvelopeSOAP(1, operacao) + b64 + MontaEnvelopeSOAP(2, operacao);
        if (!gravaArquivo(copiaCript, MontaEnvelopeSOAP(1, operacao, true) + b64 + MontaEnvelopeSOAP(2, operacao), erro))
            throw HorusErro(S("Não foi possível gravar a cópia da mensagem em ") + copiaCript + QStringLiteral(": ") + erro);
    }

    // Declared before resposta so that it is destroyed after it: the reply's deleteLater then runs
    // while its manager still exists.
    std::unique_ptr<QNetworkAccessManager> proprio;
    QNetworkAccessManager* rede = m_rede;
    if (!rede) rede = (proprio = std::make_unique<QNetworkAccessManager>()).get();
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml; charset=utf-8"));
    req.setRawHeader("SOAPAction", "\"\"");
    // Redirects are not followed; such a reply ends at the status test below as an unexpected HTTP
    // code.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The limit is in seconds. Text that is not a number reads as 0 and, like a negative value,
    // falls back to 120.
    int limite = TConfigLocal::Value(QStringLiteral("horus_tempo_limite"), QStringLiteral("120")).toInt();
    if (limite <= 0) limite = 120;

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> resposta(rede->post(req, envio),
                                                                      [](QNetworkReply* r) { r->deleteLater(); });
    QEventLoop espera;
    QTimer relogio;
    relogio.setSingleShot(true);
    bool esgotado = false;
    // Connected before the wait starts. Aborting the reply also emits finished, so the loop ends
    // by this one signal in either case.
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // The flag is set before the abort because it alone tells a timeout from another network
    // error, which would leave the same kind of failed reply.
    QObject::connect(&relogio, &QTimer::timeout, &espera, [&] {
        esgotado = true;
        resposta->abort();
    });
    relogio.start(limite * 1000);
    // A reply that has already finished would send no further signal, so the loop is skipped.
    // Clicks and keys are held back meanwhile, which keeps the user from starting a second send,
    // while timers and network events still run.
    if (!resposta->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();
    if (esgotado) throw HorusErro(S("Hórus: o serviço não respondeu em %1 segundos").arg(limite));

    const QByteArray texto = resposta->readAll();
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The pointers taken below lead into this tree, so it must stay in place until the result has
    // been filled.
    THorusNo raiz;
    const bool lido = LeArvoreHorus(texto, raiz);
    const THorusNo* corpoResp = lido && raiz.nome == QLatin1String("Envelope") ? raiz.Filho(QStringLiteral("Body")) : nullptr;
    const THorusNo* primeiro = corpoResp && !corpoResp->filhos.isEmpty() ? &corpoResp->filhos.first() : nullptr;
    // Tested before the transport error, since SOAP faults usually come with HTTP 500, which Qt
    // reports as an error. In the reverse order the service's own explanation would be lost.
    if (primeiro && primeiro->nome == QLatin1String("Fault")) {
        QString msg = primeiro->Texto(QStringLiteral("faultstring"));
        if (msg.isEmpty()) msg = S("Hórus: falha do serviço sem descrição");
        throw HorusErro(msg);
    }
    if (resposta->error() != QNetworkReply::NoError)
        throw HorusErro(TextoFalhaTransporte(resposta->error(), status, resposta->errorString(), operacao));
    if (status != 200) throw HorusErro(S("Hórus: resposta HTTP %1 inesperada").arg(status));
    if (!primeiro) throw HorusErro(S("Hórus: resposta ilegível do serviço"));

    // Looks for the answer element at any depth in the first child of the body. If it is missing,
    // that child itself is read as the answer.
    const THorusNo* r = procura(*primeiro, QStringLiteral("horus-ws-resposta"));
    if (!r) r = primeiro;
    TResposta res;
    if (const THorusNo* m = r->Filho(QStringLiteral("horus-ws-mensagem"))) {
        res.temMensagem = true;
        res.mensagem = m->Texto(QStringLiteral("mensagem-global"));
    }
    const QString prot = r->Texto(QStringLiteral("horus-ws-numero-protocolo"));
    // toLongLong sets the flag to false for missing or unreadable text, and the number is then 0.
    res.protocolo = prot.toLongLong(&res.temProtocolo);
    // Missing counts read as 0, which AvaliaSituacao takes as not yet processed as long as the
    // send is recent.
    res.sucessos = r->Texto(QStringLiteral("horus-ws-quantidade-sucessos")).toLongLong();
    res.insucessos = r->Texto(QStringLiteral("horus-ws-quantidade-insucessos")).toLongLong();
    // The service's list is rewritten with element names of our own. ListaItensNaoProcessados
    // looks for these names, so both places must change together.
    QByteArray incs;
    if (const THorusNo* lista = r->Filho(QStringLiteral("horus-ws-inconsistencia-arquivo")))
        for (const THorusNo& i : lista->filhos) {
            if (i.nome != QLatin1String("inconsistencia-arquivo")) continue;
            incs += "<itemInconsistencia><Campo>" + esc(i.Texto(QStringLiteral("dsCampo"))) + "</Campo><Motivo>" +
                    esc(i.Texto(QStringLiteral("dsMotivo"))) + "</Motivo><TipoXml>" + esc(i.Texto(QStringLiteral("tipoXml"))) +
                    "</TipoXml><Vlr>" + esc(i.Texto(QStringLiteral("valorInconsistente"))) + "</Vlr></itemInconsistencia>";
        }
    // With no entries the text stays empty, without an empty root element; EnviaArquivoHorus
    // stores null in that case.
    if (!incs.isEmpty()) res.inconsistencias = QString::fromUtf8("<inconsistencias>" + incs + "</inconsistencias>");
    return res;
}

QString THorusBasico::TabelaTipo(int tipo)
{
    switch (tipo) {
    case Entrada: return QStringLiteral("ENTRADAS2");
    case Dispensacao: return QStringLiteral("DISTRIB2");
    case Saida: return QStringLiteral("MVESTOQUE2");
    }
    return {};
}

// The question marks here and the values from Chave must agree in number and order. Both updates
// in EnviaArquivoHorus put these values last.
QString THorusBasico::CondicaoChave(int tipo)
{
    switch (tipo) {
    case Entrada: return QStringLiteral("CODENTR2 = ?");
    case Dispensacao: return QStringLiteral("COD_DISTRIB2 = ?");
    case Saida: return QStringLiteral("CODMV = ? and CODPECA = ? and VALID = ? and LOTE = ?");
    }
    return {};
}

// The values are passed on as read by Consulta, not turned into text, so dates and numbers are
// compared in their own types.
QVariantList THorusBasico::Chave(int tipo, const THorusLinha& l)
{
    switch (tipo) {
    case Entrada: return {l.value(QStringLiteral("CODENTR2"))};
    case Dispensacao: return {l.value(QStringLiteral("COD_DISTRIB2"))};
    case Saida:
        return {l.value(QStringLiteral("CODMV")), l.value(QStringLiteral("CODPECA")), l.value(QStringLiteral("VALID")),
                l.value(QStringLiteral("LOTE"))};
    }
    return {};
}

// Ends a send for its files, whether it worked or not. Protocol 0 means that no number is known,
// and files then keep their stamped names; with 987 the data file becomes
// Envio_Dados_Protocolo_987.xml.
void THorusBasico::arrumaArquivosEnvio(qint64 protocolo)
{
    const QDir pasta(Pasta());
    const struct {
        QString atual, novo;
    } arquivos[] = {
        {arquivoDados, QStringLiteral("Envio_Dados_Protocolo_%1.xml").arg(protocolo)},
        {arquivoNoCript, QStringLiteral("Envio_NoCript_Protocolo%1.xml").arg(protocolo)},
        {arquivoCript, QStringLiteral("Envio_Cript_Protocolo%1.xml").arg(protocolo)},
    };
    const bool apaga = parametros.delTempFiles.trimmed().toUpper() == QLatin1String("S");
    for (const auto& a : arquivos) {
        // When a send stops before Chama, the two message copies do not exist yet and are passed
        // over.
        if (a.atual.isEmpty() || !QFile::exists(a.atual)) continue;
        QString final = a.atual;
        // Named after the send's own protocol; a name already present stays.
        if (protocolo > 0 && !QFile::exists(pasta.filePath(a.novo)) && QFile::rename(a.atual, pasta.filePath(a.novo)))
            final = pasta.filePath(a.novo);
        // final is the new name only if the rename worked, so the deletion finds the file in
        // either case.
        if (apaga) QFile::remove(final);
    }
    // Clearing the names keeps the same file from being sent twice; another send needs a new
    // GeraXMLHorus.
    arquivoDados.clear();
    arquivoNoCript.clear();
    arquivoCript.clear();
}

bool THorusBasico::EnviaArquivoHorus(int tipo, const QVector<THorusLinha>& linhas, int mes, int ano)
{
    // linhas must be the same rows from which the file was generated: the file is what goes out,
    // while linhas decides what is marked as sent.
    if (arquivoDados.isEmpty() || linhas.isEmpty()) return false;
    QString erro;
    if (!ValidaXMLHorus(tipo, arquivoDados, erro)) {
        TFuncaoGeral::Mensagem(erro);
        arrumaArquivosEnvio(0);
        return false;
    }
    QFile f(arquivoDados);
    if (!f.open(QIODevice::ReadOnly)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + f.errorString());
        arrumaArquivosEnvio(0);
        return false;
    }
    const QByteArray corpo = f.readAll();
    f.close();

    // The rows are claimed before the call: a second workstation sending
    // them waits for this one and then finds them sent.
    const QString claim = QStringLiteral("update %1 set ENVIADO_HORUS = 'S' where %2 and ENVIADO_HORUS = 'N'")
                              .arg(TabelaTipo(tipo), CondicaoChave(tipo));
    // This transaction stays open during the whole call to the service, and its uncommitted
    // updates are what hold the rows. Each way out from here must commit it or roll it back.
    std::unique_ptr<DbTransaction> tx = m_db.startTransaction();
    bool tomadas = false;
    try {
        // Exactly one row must change per item. A count of 0 means that it is no longer marked
        // 'N'. One such item stops the whole send, because the file already contains all the rows.
        for (const THorusLinha& l : linhas)
            if (tx->execute(claim, Chave(tipo, l)) != 1) {
                tomadas = true;
                break;
            }
    } catch (const DbError& e) {
        tx->rollback();
        // Deadlock, lock timeout and update conflict mean that another transaction has the rows,
        // so they are treated like rows already taken. Other database errors are shown as they
        // are.
        if (!e.isDeadlock() && !e.isLockTimeout() && !e.isUpdateConflict()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
            arrumaArquivosEnvio(0);
            return false;
        }
        tomadas = true;
    }
    if (tomadas) {
        // After a lock conflict the catch block has already rolled back, so the state is checked
        // first.
        if (tx->isActive()) tx->rollback();
        TFuncaoGeral::Mensagem(S("Os registros desta consulta já foram enviados por outra estação.\r\n"
                                 "Nada foi enviado; consulte novamente."));
        arrumaArquivosEnvio(0);
        return false;
    }

    TResposta r;
    try {
        r = Chama(QStringLiteral("recebeDados"), corpo, arquivoNoCript, arquivoCript);
    } catch (const std::exception& e) {
        // Rolling back returns the rows to 'N', so they appear in the next consultation.
        tx->rollback();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
        arrumaArquivosEnvio(0);
        return false;
    }
    // Without a number in the reply, ultimoProtocolo keeps the value of an earlier send.
    if (r.temProtocolo) ultimoProtocolo = r.protocolo;
    // The phrase in the message alone decides success, in any letter case; the counts and the
    // protocol number play no part.
    const bool sucesso = r.temMensagem && r.mensagem.toUpper().contains(QLatin1String("DADOS RECEBIDOS COM SUCESSO"));
    const THorusCredencial c = THorusConfig::Credencial(parametros, ambiente);
    const QString historico = QStringLiteral(
        "insert into HORUS_WS_RETORNO (NUM_PROTOCOLO, XML_INCONS_ARQ, AMBIENTE, HORUS_USUARIO, METODO, COMPETENCIA_MES, "
        "COMPETENCIA_ANO) values (?, ?, ?, ?, ?, ?, ?)");
    // The order follows the column list above. A missing protocol or an empty inconsistency list
    // is stored as null, not as 0 or an empty text.
    const QVariantList valores = {r.temProtocolo ? QVariant(r.protocolo) : QVariant(),
                                  r.inconsistencias.isEmpty() ? QVariant() : QVariant(r.inconsistencias),
                                  ambiente.left(20), c.usuario.left(250), TextoTipo(tipo), mes, ano};
    // Only the protocol is set here, since the claim has already put 'S' in the same transaction.
    // For that reason the condition must not ask for 'N' again.
    const QString marca =
        QStringLiteral("update %1 set NUM_PROTOCOLO = ? where %2").arg(TabelaTipo(tipo), CondicaoChave(tipo));
    // A database error in the history insert is shown but does not stop the marks, because the
    // service already has the data. An error in the marks goes to the outer handler, which rolls
    // back.
    const auto grava = [&](DbTransaction& t, bool marcas) {
        try {
            t.execute(historico, valores);
        } catch (const DbError& e) {
            TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + e.message());
        }
        if (marcas)
            for (const THorusLinha& l : linhas) t.execute(marca, QVariantList{r.temProtocolo ? QVariant(r.protocolo) : QVariant()} + Chave(tipo, l));
    };
    try {
        if (sucesso) {
            // The marks and the send's record commit together.
            grava(*tx, true);
            tx->commit();
        } else {
            // A reply that is not the success text leaves the rows unsent and
            // no record of a send: the history only lists what the service took.
            tx->rollback();
        }
    } catch (const std::exception& e) {
        // When the service had accepted the data but the local commit failed, the message includes
        // the protocol number, since the rollback leaves no trace of it in the database.
        if (tx->isActive()) tx->rollback();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e) +
                               (sucesso ? QStringLiteral("\r\nProtocolo: ") + QString::number(r.protocolo) : QString()));
        arrumaArquivosEnvio(r.temProtocolo ? r.protocolo : 0);
        return false;
    }
    if (sucesso)
        TFuncaoGeral::Mensagem(S("Mensagem de confirmação de envio:") + r.mensagem + QStringLiteral("\r\n") +
                               QStringLiteral("Protocolo: ") + QString::number(r.protocolo));
    else
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + r.mensagem);
    // A refused send may have a protocol as well; its files are then named after it all the same.
    arrumaArquivosEnvio(r.temProtocolo ? r.protocolo : 0);
    return sucesso;
}

// --- situation of a protocol ----------------------------------------------

QString THorusBasico::TextoCincoDias() { return S("Após 5 dias os erros do arquivo enviado são apagados do banco de dados do MS."); }

THorusBasico::TSituacao THorusBasico::AvaliaSituacao(qint64 s, qint64 f, const QDateTime& dtEnvio, const QDateTime& agora,
                                                     const QString& inconsistencias)
{
    TSituacao r;
    // Counts full days only, so 5 days and 23 hours are still 5. A missing send date counts as 0
    // days, and a clock that runs behind makes no difference because the sign is dropped.
    const qint64 dias = dtEnvio.isValid() ? qAbs(dtEnvio.secsTo(agora)) / 86400 : 0;
    // Successes without failures give 2. Nothing counted yet gives 1 up to day five. Successes
    // together with failures give 4. The rest gives 3: failures alone, or still nothing after the
    // fifth day.
    if (s > f && f == 0) {
        r.status = 2;
    } else if (s == 0 && f == 0 && dias <= 5) {
        r.status = 1;
    } else {
        r.status = s > 0 && f > 0 ? 4 : 3;
        // Only statuses 3 and 4 replace the stored text. With no list from the service, the note
        // about the five days takes its place.
        r.trocaTexto = true;
        r.texto = inconsistencias.isEmpty() ? TextoCincoDias() : inconsistencias;
    }
    return r;
}

bool THorusBasico::GeraArquivoConsulta(qint64 numProtocolo, QString* texto)
{
    const QDir pasta(Pasta());
    const QString carimbo = Carimbo();
    m_arquivoConsulta = pasta.filePath(QStringLiteral("Cons_P_") + carimbo + QStringLiteral(".xml"));
    m_consultaNoCript = pasta.filePath(QStringLiteral("Cons_NoCript_") + carimbo + QStringLiteral(".xml"));
    // This is a fragment without declaration or root element, because it is placed directly inside
    // the operation element of the envelope.
    const QByteArray corpo = "    <codigoMunicipio>" + esc(municipio) + "</codigoMunicipio>\r\n    <numeroProtocolo>" +
                             QByteArray::number(numProtocolo) + "</numeroProtocolo>\r\n";
    if (texto) *texto = QString::fromUtf8(corpo);
    QString erro;
    if (!gravaArquivo(m_arquivoConsulta, corpo, erro)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erro);
        QFile::remove(m_arquivoConsulta);
        m_arquivoConsulta.clear();
        return false;
    }
    return true;
}

bool THorusBasico::ConsultaProtocolo(qint64 codRetorno)
{
    bool ok = false;
    const QVector<QVariantList> linha = m_db.select(
        QStringLiteral("select NUM_PROTOCOLO, DT_ENVIO from HORUS_WS_RETORNO where COD_HORUS_WS_RETORNO = ?"), {codRetorno});
    // An unknown history row ends the consultation without a message.
    if (linha.isEmpty()) return false;
    if (!GeraArquivoConsulta(linha.first().value(0).toLongLong())) return false;
    try {
        QFile f(m_arquivoConsulta);
        if (!f.open(QIODevice::ReadOnly)) throw HorusErro(f.errorString());
        const QByteArray corpo = f.readAll();
        f.close();
        // The last name may be empty because Chama uses it only for recebeDados.
        const TResposta r = Chama(QStringLiteral("consultarAllDadosPorMunicipio"), corpo, m_consultaNoCript, QString());
        const TSituacao s = AvaliaSituacao(r.sucessos, r.insucessos, linha.first().value(1).toDateTime(),
                                           QDateTime::currentDateTime(), r.inconsistencias);
        // Opened only after the reply has arrived, so unlike a send this holds no transaction
        // during the network wait.
        auto tx = m_db.startTransaction();
        // Two statements are needed so that statuses 1 and 2 leave the stored inconsistency text
        // untouched.
        if (s.trocaTexto)
            tx->execute(QStringLiteral("update HORUS_WS_RETORNO set COD_HORUS_STATUS = ?, XML_INCONS_ARQ = ? where COD_HORUS_WS_RETORNO = ?"),
                        {s.status, s.texto, codRetorno});
        else
            tx->execute(QStringLiteral("update HORUS_WS_RETORNO set COD_HORUS_STATUS = ? where COD_HORUS_WS_RETORNO = ?"),
                        {s.status, codRetorno});
        tx->commit();
        ok = true;
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
    // Reached after success and after a caught error alike, so the files of a consultation do not
    // stay behind as those of a send can.
    QFile::remove(m_arquivoConsulta);
    QFile::remove(m_consultaNoCript);
    m_arquivoConsulta.clear();
    m_consultaNoCript.clear();
    return ok;
}

// --- re-send ----------------------------------------------------------------

namespace {

// Text of an element from its text children only: entities are never
// expanded.
QString textoPlano(xmlNodePtr n)
{
    // A null node gives an empty string, so the result of filhoDe can be passed in directly.
    QString t;
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            t += QString::fromUtf8(reinterpret_cast<const char*>(c->content));
    return t;
}

xmlNodePtr filhoDe(xmlNodePtr n, std::initializer_list<const char*> nomes)
{
    // The names are tried in the order given, so an earlier spelling wins even if a later one
    // stands first in the document. Only direct children count, and the comparison is
    // case-sensitive.
    for (const char* nome : nomes)
        for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nome)) return c;
    return nullptr;
}

} // namespace

QString THorusBasico::TextoErroBanco(const QString& mensagem, const std::exception& erro)
{
    try {
        TfrmCustomBase::RegistraErro(QStringLiteral("Mensagem aplicação: ") + mensagem, &erro);
    } catch (const std::exception&) {
        // No error file can be written: the message is still shown.
    }
    const auto* db = dynamic_cast<const DbError*>(&erro);
    if (!db) return mensagem + QString::fromUtf8(erro.what());
    // Words found for the violated rule are added to the message; the raw database text goes only
    // to the error record.
    if (const QString palavras = ErroBanco::PalavrasDaRegra(erro); !palavras.isEmpty()) return mensagem + palavras;
    // No words of the system's own: the message without its empty tail.
    QString t = mensagem;
    // The longer ending is tried first: "Falha\r\nMensagem: " becomes "Falha". In the reverse
    // order the label would remain, as the text does not end in a line break.
    for (const QString& fim : {QStringLiteral("\r\nMensagem: "), QStringLiteral("\r\n")})
        if (t.endsWith(fim)) t.chop(fim.size());
    return t;
}

QString THorusBasico::ListaItensNaoProcessados(const QString& texto)
{
    const QString t = texto.trimmed();
    // The same column may hold the plain note from TextoCincoDias, which is turned away here
    // before any parsing. The text must begin with the root element itself, without an XML
    // declaration, as Chama writes it.
    if (!t.toLower().startsWith(QLatin1String("<inconsistencias>"))) {
        Dialogs::message(TMsgIcon::Warning, S("Validação"), S("O item selecionado não contém um XML de inconsistências válido"));
        return {};
    }
    const QByteArray bytes = t.toUtf8();
    TErroXml erro;
    // Declared outside the block so that the document survives while the guard ends with the
    // parse; the dialogs below then run with the libxml2 settings restored.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(nullptr, xmlFreeDoc);
    {
        TRestauraLibxml guarda(&erro);
        // The encoding is stated because the bytes were just produced as UTF-8.
        doc.reset(xmlReadMemory(bytes.constData(), int(bytes.size()), "inconsistencias.xml", "UTF-8", XML_PARSE_NONET));
    }
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    bool achou = false;
    // Only these three spellings pass. Text that is not well-formed has no root here and gets the
    // same message as a wrong one.
    for (const char* nome : {"inconsistencias", "Inconsistencias", "INCONSISTENCIAS"})
        if (raiz && xmlStrEqual(raiz->name, BAD_CAST nome)) achou = true;
    if (!achou) {
        Dialogs::message(TMsgIcon::Error, S("Validação"),
                         S("XML inválido. O nodo raiz do xml deve ser \"<inconsistencias>\""));
        return {};
    }
    QStringList lista;
    for (xmlNodePtr c = raiz->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE ||
            QString::fromUtf8(reinterpret_cast<const char*>(c->name)).toLower() != QLatin1String("iteminconsistencia"))
            continue;
        // Only entries whose reason is "inexistente", in any letter case, are listed; other
        // reasons are passed over.
        if (textoPlano(filhoDe(c, {"Motivo", "motivo", "MOTIVO"})).trimmed().toLower() != QLatin1String("inexistente")) continue;
        const QString v = textoPlano(filhoDe(c, {"Vlr", "vlr", "VLR"}));
        // Repeated values are kept once, in order of first appearance: BR1, BR1 and BR2 give
        // "BR1,BR2". With no match the result is empty, as it is after an error, but no dialog is
        // shown.
        if (!v.isEmpty() && !lista.contains(v)) lista << v;
    }
    return lista.join(QLatin1Char(','));
}
