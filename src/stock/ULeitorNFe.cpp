/*
 * Turns the XML of an NF-e into a TNFe, or into a message telling the user why it was refused. Le
 * caps the size and hands the bytes to LeTexto, which parses them with libxml2, finds the NFe
 * element and lets Leitura walk it to collect the fields as text. confere then copies those fields
 * into a small document and validates that copy, not the file itself. When LeTexto refuses, nfe
 * comes back empty. Lot and expiry stay outside the schema: TNFeItem::Motivo judges them line by
 * line.
 */
#include "ULeitorNFe.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <cmath>
#include <memory>

const QString TLeitorNFe::Namespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

namespace {

const QString NaoNFe = QStringLiteral("O arquivo escolhido não é uma NF-e válida.");

bool casa(const QString& texto, const char* padrao)
{
    // anchoredPattern makes the whole text match and groups the pattern, so alternatives stay
    // inside the anchors. With the pattern of decimal(), "12.50" passes while "12,50", "12." and
    // "-1" do not.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(padrao)));
    return re.match(texto).hasMatch();
}

// Decimal of the NF-e layout: digits with an optional "." and decimals.
bool decimal(const QString& t) { return casa(t, "[0-9]{1,15}(\\.[0-9]{1,10})?"); }

// What the import reads, as a small document of ours checked against this
// schema. The file's other elements are not part of it.
const char EsquemaLido[] = R"XSD(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Decimal">
    <xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,15}(\.[0-9]{1,10})?"/></xs:restriction>
  </xs:simpleType>
  <xs:element name="NFeLida">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="nNF">
          <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,9}"/></xs:restriction></xs:simpleType>
        </xs:element>
        <xs:element name="emitente">
          <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{11}|[0-9]{14}"/></xs:restriction></xs:simpleType>
        </xs:element>
        <xs:element name="chNFe" minOccurs="0">
          <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{44}"/></xs:restriction></xs:simpleType>
        </xs:element>
        <xs:element name="det" maxOccurs="unbounded">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="cEAN">
                <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="([0-9]{8,14}|SEM GTIN)?"/></xs:restriction></xs:simpleType>
              </xs:element>
              <xs:element name="xProd">
                <xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/></xs:restriction></xs:simpleType>
              </xs:element>
              <xs:element name="qCom" type="Decimal"/>
              <xs:element name="vUnCom" type="Decimal"/>
            </xs:sequence>
            <xs:attribute name="nItem" use="required">
              <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,3}"/></xs:restriction></xs:simpleType>
            </xs:attribute>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)XSD";

struct LiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// No entity, DTD or schema is ever fetched while a file is read.
xmlParserInputPtr nadaDeFora(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// libxml2 keeps one entity loader for the process. The guard swaps it on construction and puts the
// former one back on destruction, so the early returns of the parse block restore it too.
class SemCarregarNadaDeFora {
public:
    SemCarregarNadaDeFora() : anterior(xmlGetExternalEntityLoader()) { xmlSetExternalEntityLoader(nadaDeFora); }
    ~SemCarregarNadaDeFora() { xmlSetExternalEntityLoader(anterior); }

private:
    xmlExternalEntityLoader anterior;
};

QString local(const xmlNode* n) { return n && n->name ? QString::fromUtf8(reinterpret_cast<const char*>(n->name)) : QString(); }

bool doNFe(const xmlNode* n)
{
    return n && n->ns && n->ns->href
        && QString::fromUtf8(reinterpret_cast<const char*>(n->ns->href)) == TLeitorNFe::Namespace;
}

QString conteudo(const xmlNode* n)
{
    // The text of all descendants is joined in a newly allocated buffer, which must be given to
    // xmlFree. Without the trimming, a number on a line of its own would fail its pattern later.
    xmlChar* c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    xmlFree(c);
    return t;
}

QString atributo(const xmlNode* n, const char* nome)
{
    xmlChar* c = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    const QString t = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return t;
}

// Searches depth first, so the NFe may be the root or sit inside a wrapper. Only the local name is
// compared: an NFe of another namespace is still the one returned, and LeTexto then refuses the
// file rather than looking further.
const xmlNode* primeiroNFe(const xmlNode* n)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (local(n) == QLatin1String("NFe")) return n;
        if (const xmlNode* achado = primeiroNFe(n->children)) return achado;
    }
    return nullptr;
}

// The protocol's key: the first infProt/chNFe outside the NF-e itself.
void chaveDoProtocolo(const xmlNode* n, const xmlNode* nota, QString& chave)
{
    // The condition on chave also ends the outer levels of the recursion once an inner one has
    // filled it, so chave must come in empty.
    for (; n && chave.isEmpty(); n = n->next) {
        if (n->type != XML_ELEMENT_NODE || n == nota) continue;
        if (local(n) == QLatin1String("chNFe") && local(n->parent) == QLatin1String("infProt")) {
            chave = conteudo(n);
            return;
        }
        chaveDoProtocolo(n->children, nota, chave);
    }
}

// State of the walk. item points at the line being read and is null outside a det, so prod and med
// fields met elsewhere are ignored. Values are matched by their parent's name too, since a tag
// such as CNPJ can occur under several parents.
struct Leitura {
    TNFe& nfe;
    TNFeItem* item = nullptr;
    bool medLido = false;   // the first medicine group entry of the line was read

    void percorre(const xmlNode* n)
    {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            const QString nome = local(n);
            const QString pai = local(n->parent);
            if (nome == QLatin1String("det")) {
                // The line is filled in a local and appended once its children are read, as a
                // pointer into Itens could dangle when the vector grows. item is put back before
                // novo goes out of scope.
                TNFeItem novo;
                novo.nItem = atributo(n, "nItem");
                TNFeItem* anterior = item;
                const bool medAnterior = medLido;
                item = &novo;
                medLido = false;
                percorre(n->children);
                nfe.Itens << novo;
                item = anterior;
                medLido = medAnterior;
                continue;
            }
            if (nome == QLatin1String("nNF") && pai == QLatin1String("ide")) nfe.nNF = conteudo(n);
            else if ((nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF")) && pai == QLatin1String("emit"))
                nfe.CNPJ = conteudo(n);
            else if (item && pai == QLatin1String("prod") && nome == QLatin1String("cEAN")) item->cEAN = conteudo(n);
            else if (item && pai == QLatin1String("prod") && nome == QLatin1String("xProd")) item->xProd = conteudo(n);
            else if (item && pai == QLatin1String("prod") && nome == QLatin1String("qCom")) item->qCom = conteudo(n);
            else if (item && pai == QLatin1String("prod") && nome == QLatin1String("vUnCom")) item->vUnCom = conteudo(n);
            else if (item && pai == QLatin1String("med") && !medLido && nome == QLatin1String("nLote"))
                item->nLote = conteudo(n);
            else if (item && pai == QLatin1String("med") && !medLido && nome == QLatin1String("dVal"))
                item->dVal = conteudo(n);
            // The children are walked while medLido is still false, and only then is it set. With
            // two med entries holding lots A1 and B2, the line keeps A1. The continue avoids
            // walking the children again below.
            if (item && nome == QLatin1String("med")) {
                item->TemMed = true;
                percorre(n->children);
                medLido = true;
                continue;
            }
            percorre(n->children);
        }
    }
};

xmlSchemaPtr esquema()
{
    // Parsed on the first call and kept until the program ends. A failed parse is kept too, as
    // null, and confere then refuses the file.
    static xmlSchemaPtr lido = [] {
        xmlSchemaParserCtxtPtr p = xmlSchemaNewMemParserCtxt(EsquemaLido, int(sizeof(EsquemaLido) - 1));
        xmlSchemaPtr s = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        return s;
    }();
    return lido;
}

// Called by libxml2 for each validation error, with the list given by confere as dados. A fault in
// an attribute is charged to its element and a field inside det to its line, so a bad qCom in the
// line with nItem 3 becomes "item 3".
void anotaFalha(void* dados, xmlErrorPtr e)
{
    auto* falhas = static_cast<QStringList*>(dados);
    const auto* n = static_cast<const xmlNode*>(e ? e->node : nullptr);
    QString campo;
    if (n && n->type == XML_ATTRIBUTE_NODE) n = n->parent;
    const QString nome = local(n);
    if (nome == QLatin1String("nNF")) campo = QStringLiteral("número da nota (nNF)");
    else if (nome == QLatin1String("emitente")) campo = QStringLiteral("CNPJ do emitente");
    else if (nome == QLatin1String("chNFe")) campo = QStringLiteral("chave de acesso (chNFe)");
    else if (nome == QLatin1String("det")) campo = QStringLiteral("item ") + atributo(n, "nItem");
    else if (n && local(n->parent) == QLatin1String("det")) campo = QStringLiteral("item ") + atributo(n->parent, "nItem");
    else campo = QStringLiteral("itens (det)");
    // Only the first refused line is named, as one is enough to refuse the file.
    const bool item = campo.startsWith(QLatin1String("item "));
    // One bad value can raise several errors, so a label already listed is dropped. If items 2 and
    // 5 both fail, only "item 2" is reported.
    for (const QString& f : *falhas)
        if (f == campo || (item && f.startsWith(QLatin1String("item ")))) return;
    falhas->append(campo);
}

// Checks what was read against the schema; the fields refused, in the
// user's words.
QStringList confere(const TNFe& nfe)
{
    Doc doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* raiz = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("NFeLida"));
    xmlDocSetRootElement(doc.get(), raiz);
    auto filho = [](xmlNode* pai, const char* nome, const QString& valor) {
        // xmlNewTextChild escapes the value, so a product named "A & B" stays plain text;
        // xmlNewChild would take the & as the start of an entity.
        return xmlNewTextChild(pai, nullptr, reinterpret_cast<const xmlChar*>(nome),
                               reinterpret_cast<const xmlChar*>(valor.toUtf8().constData()));
    };
    filho(raiz, "nNF", nfe.nNF);
    filho(raiz, "emitente", nfe.CNPJ);
    // Left out when empty: the element is optional, but its pattern wants 44 digits whenever it is
    // present.
    if (!nfe.chNFe.isEmpty()) filho(raiz, "chNFe", nfe.chNFe);
    for (const TNFeItem& i : nfe.Itens) {
        xmlNode* d = xmlNewChild(raiz, nullptr, reinterpret_cast<const xmlChar*>("det"), nullptr);
        xmlNewProp(d, reinterpret_cast<const xmlChar*>("nItem"), reinterpret_cast<const xmlChar*>(i.nItem.toUtf8().constData()));
        filho(d, "cEAN", i.cEAN);
        filho(d, "xProd", i.xProd);
        filho(d, "qCom", i.qCom);
        filho(d, "vUnCom", i.vUnCom);
    }
    QStringList falhas;
    xmlSchemaPtr s = esquema();
    if (!s) return {QStringLiteral("esquema de leitura")};
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(v, anotaFalha, &falhas);
    const int r = xmlSchemaValidateDoc(v, doc.get());
    xmlSchemaFreeValidCtxt(v);
    // Validation can also fail without a call to anotaFalha, on an internal error for instance.
    // The general label keeps that from passing as success.
    if (r != 0 && falhas.isEmpty()) falhas << QStringLiteral("itens (det)");
    return falhas;
}

} // namespace

qint64 TNFeItem::Quantidade() const
{
    if (!decimal(qCom)) return -1;
    // Cuts the decimals without rounding: "10.0000" gives 10, "2.9" gives 2 and "0.5" gives 0,
    // which Motivo then refuses. At most 15 digits get past decimal(), so the number fits a
    // qint64.
    return qCom.section(QLatin1Char('.'), 0, 0).toLongLong();
}

double TNFeItem::ValorUnitario() const { return decimal(vUnCom) ? vUnCom.toDouble() : 0.0; }

QString TNFeItem::Motivo() const
{
    // The first reason found is the one returned. This test leads because a line without the group
    // has no expiry either, and would otherwise be reported as having an unreadable one.
    if (!TemMed) return QStringLiteral("sem o grupo de medicamento (lote e validade)");
    if (!Validade().isValid()) return QStringLiteral("validade ilegível");
    if (nLote.trimmed().isEmpty() || nLote.trimmed().size() > 10)
        return QStringLiteral("lote vazio ou com mais de 10 caracteres");
    if (Quantidade() < 1) return QStringLiteral("quantidade menor que 1");
    return QString();
}

bool TLeitorNFe::Le(const QString& arquivo, TNFe& nfe, QString& erro)
{
    QFile f(arquivo);
    if (QFileInfo(arquivo).size() > TamanhoMaximo) {
        erro = QStringLiteral("O arquivo é grande demais para uma NF-e.");
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível abrir o arquivo ") + arquivo;
        return false;
    }
    // One byte more than the limit is asked for, so a file that grew after the size test is still
    // too long for LeTexto and is refused instead of being read cut short.
    return LeTexto(f.read(TamanhoMaximo + 1), nfe, erro);
}

bool TLeitorNFe::LeTexto(const QByteArray& xml, TNFe& nfe, QString& erro)
{
    // Clears a reused nfe, since percorre appends to Itens and chaveDoProtocolo fills only an
    // empty chNFe.
    nfe = TNFe();
    if (xml.size() > TamanhoMaximo) {
        erro = QStringLiteral("O arquivo é grande demais para uma NF-e.");
        return false;
    }
    const QString comDtd = NaoNFe + QStringLiteral("\r\nO arquivo contém uma declaração de tipo de documento (DTD), "
                                                   "que não é aceita.");
    Doc doc;
    {
        // No network, no external subset, no entity substitution; errors
        // are ours to tell, not printed.
        SemCarregarNadaDeFora guarda;
        xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
        if (!ctxt) {
            erro = NaoNFe;
            return false;
        }
        doc.reset(xmlCtxtReadMemory(ctxt, xml.constData(), int(xml.size()), "nfe.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA));
        if (!doc) {
            // The error belongs to the context, so its line is used before the context is freed.
            // The search for DTD marks in the raw bytes only picks the message; the file is
            // refused either way.
            const xmlError* e = xmlCtxtGetLastError(ctxt);
            const bool dtd = xml.contains("<!DOCTYPE") || xml.contains("<!ENTITY");
            erro = dtd ? comDtd
                       : NaoNFe + QStringLiteral("\r\nO arquivo não é um XML bem formado (linha ")
                    + QString::number(e ? e->line : 0) + QStringLiteral(").");
            xmlFreeParserCtxt(ctxt);
            return false;
        }
        xmlFreeParserCtxt(ctxt);
    }
    // Declarations and entities have no place in an NF-e.
    if (doc->intSubset || doc->extSubset) {
        erro = comDtd;
        return false;
    }
    const xmlNode* nota = primeiroNFe(xmlDocGetRootElement(doc.get()));
    if (!nota) {
        erro = QStringLiteral("O arquivo escolhido não contém uma NF-e.");
        return false;
    }
    if (!doNFe(nota)) {
        erro = NaoNFe;
        return false;
    }
    Leitura leitura{nfe};
    leitura.percorre(nota->children);
    // Starts at the root again because the protocol lies outside the NFe. Without one chNFe stays
    // empty, which confere accepts.
    chaveDoProtocolo(xmlDocGetRootElement(doc.get()), nota, nfe.chNFe);

    const QStringList falhas = confere(nfe);
    if (!falhas.isEmpty()) {
        erro = NaoNFe + QStringLiteral("\r\nCampos ausentes ou inválidos: ") + falhas.join(QStringLiteral(", ")) + QLatin1Char('.');
        nfe = TNFe();
        return false;
    }
    return true;
}
