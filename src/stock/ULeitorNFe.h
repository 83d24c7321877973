// Reader of NF-e purchase files (the electronic invoice's XML), for the
// medicine entry. Only reads: nothing is fetched from the network, no DTD is
// accepted (so no entity, internal or external, is ever expanded), and the
// file has a size cap. The elements read are checked against our own small
// schema (TLeitorNFe::Le); any other element is allowed and ignored.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>

struct TNFeItem {
    QString nItem;
    QString cEAN;
    QString xProd;
    QString qCom;         // as the file holds it
    QString vUnCom;
    bool TemMed = false;  // the line has a medicine group
    QString nLote;        // of the first medicine group entry
    QString dVal;         // as the file holds it (yyyy-mm-dd)

    QDate Validade() const { return QDate::fromString(dVal, Qt::ISODate); }
    qint64 Quantidade() const;   // whole part of qCom (-1 when not a number)
    double ValorUnitario() const;
    // Why the line cannot become an entry item ("" when it can).
    QString Motivo() const;
};

struct TNFe {
    QString nNF;
    QString chNFe;        // key of the authorisation protocol ("" without one)
    QString CNPJ;         // emitter's CNPJ (or CPF)
    QVector<TNFeItem> Itens;
};

class TLeitorNFe {
public:
    TLeitorNFe() = delete;

    static constexpr qint64 TamanhoMaximo = 10 * 1024 * 1024;
    static const QString Namespace;

    // Reads the first NF-e of the file. False with a message for the user
    // when the file cannot be read, is not XML, is refused or holds no NF-e.
    static bool Le(const QString& arquivo, TNFe& nfe, QString& erro);
    static bool LeTexto(const QByteArray& xml, TNFe& nfe, QString& erro);
};
