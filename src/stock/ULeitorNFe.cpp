#include "ULeitorNFe.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

const QString TLeitorNFe::Namespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

namespace {

const QString NaoNFe = QStringLiteral("O arquivo escolhido não é uma NF-e válida.");

bool casa(const QString& texto, const char* padrao)
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(padrao)));
    return re.match(texto).hasMatch();
}

// Decimal of the NF-e layout: digits with an optional "." and decimals.
bool decimal(const QString& t) { return casa(t, "[0-9]{1,15}(\\.[0-9]{1,10})?"); }

} // namespace

qint64 TNFeItem::Quantidade() const
{
    if (!decimal(qCom)) return -1;
    return qCom.section(QLatin1Char('.'), 0, 0).toLongLong();
}

double TNFeItem::ValorUnitario() const { return decimal(vUnCom) ? vUnCom.toDouble() : 0.0; }

QString TNFeItem::Motivo() const
{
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
    return LeTexto(f.read(TamanhoMaximo + 1), nfe, erro);
}

bool TLeitorNFe::LeTexto(const QByteArray& xml, TNFe& nfe, QString& erro)
{
    nfe = TNFe();
    if (xml.size() > TamanhoMaximo) {
        erro = QStringLiteral("O arquivo é grande demais para uma NF-e.");
        return false;
    }
    QXmlStreamReader r(xml);
    QStringList caminho;       // local names from the root
    int nivelNFe = -1;         // depth of the first NFe element
    bool nfeLida = false;
    bool medLido = false;      // the first medicine group entry of the line was read
    TNFeItem item;
    QString texto;
    while (!r.atEnd()) {
        r.readNext();
        switch (r.tokenType()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Declarations and entities have no place in an NF-e.
            erro = NaoNFe + QStringLiteral("\r\nO arquivo contém uma declaração de tipo de documento (DTD), "
                                           "que não é aceita.");
            return false;
        case QXmlStreamReader::StartElement: {
            const QString nome = r.name().toString();
            caminho << nome;
            texto.clear();
            if (nivelNFe < 0 && !nfeLida && nome == QLatin1String("NFe")) {
                if (r.namespaceUri() != Namespace) {
                    erro = NaoNFe;
                    return false;
                }
                nivelNFe = int(caminho.size());
            } else if (nivelNFe > 0 && nome == QLatin1String("det")) {
                item = TNFeItem();
                item.nItem = r.attributes().value(QStringLiteral("nItem")).toString();
                medLido = false;
            } else if (nivelNFe > 0 && nome == QLatin1String("med") && caminho.contains(QStringLiteral("det"))) {
                item.TemMed = true;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            texto += r.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString nome = r.name().toString();
            const QString pai = caminho.size() >= 2 ? caminho.at(caminho.size() - 2) : QString();
            const QString valor = texto.trimmed();
            if (nivelNFe > 0) {
                if (nome == QLatin1String("nNF") && pai == QLatin1String("ide")) nfe.nNF = valor;
                else if ((nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF")) && pai == QLatin1String("emit"))
                    nfe.CNPJ = valor;
                else if (pai == QLatin1String("prod") && nome == QLatin1String("cEAN")) item.cEAN = valor;
                else if (pai == QLatin1String("prod") && nome == QLatin1String("xProd")) item.xProd = valor;
                else if (pai == QLatin1String("prod") && nome == QLatin1String("qCom")) item.qCom = valor;
                else if (pai == QLatin1String("prod") && nome == QLatin1String("vUnCom")) item.vUnCom = valor;
                else if (pai == QLatin1String("med") && !medLido && nome == QLatin1String("nLote")) item.nLote = valor;
                else if (pai == QLatin1String("med") && !medLido && nome == QLatin1String("dVal")) item.dVal = valor;
                else if (nome == QLatin1String("med")) medLido = true;
                else if (nome == QLatin1String("det")) nfe.Itens << item;
                if (nome == QLatin1String("NFe") && int(caminho.size()) == nivelNFe) {
                    nivelNFe = -1;
                    nfeLida = true;
                }
            } else if (nome == QLatin1String("chNFe") && pai == QLatin1String("infProt") && nfe.chNFe.isEmpty()) {
                nfe.chNFe = valor;
            }
            caminho.removeLast();
            texto.clear();
            break;
        }
        default:
            break;
        }
    }
    if (r.hasError()) {
        erro = NaoNFe + QStringLiteral("\r\nO arquivo não é um XML bem formado (linha ") + QString::number(r.lineNumber())
            + QStringLiteral(").");
        return false;
    }
    if (!nfeLida) {
        erro = QStringLiteral("O arquivo escolhido não contém uma NF-e.");
        return false;
    }
    // Our schema of what the import reads.
    QStringList falhas;
    if (!casa(nfe.nNF, "[0-9]{1,9}")) falhas << QStringLiteral("número da nota (nNF)");
    if (!casa(nfe.CNPJ, "[0-9]{11}|[0-9]{14}")) falhas << QStringLiteral("CNPJ do emitente");
    if (!nfe.chNFe.isEmpty() && !casa(nfe.chNFe, "[0-9]{44}")) falhas << QStringLiteral("chave de acesso (chNFe)");
    if (nfe.Itens.isEmpty()) falhas << QStringLiteral("itens (det)");
    for (const TNFeItem& i : nfe.Itens) {
        if (!casa(i.nItem, "[0-9]{1,3}") || !decimal(i.qCom) || !decimal(i.vUnCom) || i.xProd.isEmpty()
            || !casa(i.cEAN, "|[0-9]{8,14}|SEM GTIN")) {
            falhas << QStringLiteral("item ") + i.nItem;
            break;
        }
    }
    if (!falhas.isEmpty()) {
        erro = NaoNFe + QStringLiteral("\r\nCampos ausentes ou inválidos: ") + falhas.join(QStringLiteral(", ")) + QLatin1Char('.');
        nfe = TNFe();
        return false;
    }
    return true;
}
