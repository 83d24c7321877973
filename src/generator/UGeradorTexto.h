// Components of a generator document and their text form: the lines
// "object Name: Class" ... "end" that installed documents keep in
// GERADORDOC.VALOR, read into a component with its properties in order and
// written back. A property keeps the text it was read from and is written
// back exactly so until it is given a new value.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <stdexcept>
#include <vector>

struct TPropriedadeGerador;

// One value of the text form.
struct TValorGerador {
    enum Tipo { Inteiro, Real, Texto, Identificador, Conjunto, Lista, Colecao, Binario };
    Tipo tipo = Identificador;
    qint64 inteiro = 0;
    double real = 0;
    QString texto;                              // Texto, Identificador; Real: the digits as read
    QStringList conjunto;                       // Conjunto
    QVector<TValorGerador> lista;               // Lista
    QVector<QVector<TPropriedadeGerador>> itens;   // Colecao: the properties of each item
    QByteArray binario;                         // Binario

    static TValorGerador DeInteiro(qint64 v);
    static TValorGerador DeReal(double v);
    static TValorGerador DeTexto(const QString& v);
    static TValorGerador DeIdentificador(const QString& v);
    static TValorGerador DeLinhas(const QStringList& linhas);
    static TValorGerador DeConjunto(const QStringList& v);

    // The value read as a number (texts and identifiers give 0).
    double Numero() const;
    // Texts, identifiers and numbers as text; a list of texts joined by line breaks.
    QString ComoTexto() const;
    QStringList Linhas() const;   // a list's texts
};

struct TPropriedadeGerador {
    QString nome;        // "Caption", "Font.Name", "Lines.Strings" ...
    TValorGerador valor;
    QString bruto;       // the text as read ("Caption = 'x'" and its continuation lines); empty once changed
};

class TComponenteGerador {
public:
    QString Nome;
    QString Classe;
    QVector<TPropriedadeGerador> Propriedades;
    std::vector<std::unique_ptr<TComponenteGerador>> Filhos;   // the components written inside it

    const TValorGerador* Propriedade(const QString& nome) const;   // case-insensitive; null when absent
    bool Tem(const QString& nome) const { return Propriedade(nome) != nullptr; }
    QString Texto(const QString& nome, const QString& padrao = QString()) const;
    double Numero(const QString& nome, double padrao = 0) const;
    bool Booleano(const QString& nome, bool padrao = false) const;
    QStringList Linhas(const QString& nome) const;
    // Gives a property a new value (appended when absent); it is written anew.
    void Define(const QString& nome, const TValorGerador& valor);
    void Remove(const QString& nome);
    TComponenteGerador* Filho(const QString& nome) const;   // a direct child by name, case-insensitive

    // Is the class, or the classes it stands for, one of these kinds?
    bool EhBanda() const;      // TQRBand, TQRGroup, TQRSubDetail, TQRStringsBand
    bool EhControle() const;   // a printable control placed on a band
    // AutoSize as stored; a text that does not store it takes its class's
    // default (a label sizes itself to its text).
    bool AutoDimensiona() const;
};

class TErroTextoGerador : public std::runtime_error {
public:
    explicit TErroTextoGerador(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

namespace TextoGerador {
// The 28 classes a stored document may hold, in the order they are registered.
const QStringList& ClassesRegistradas();
bool ClasseRegistrada(const QString& classe);
// The component read from text (lines ending in CR LF or LF). Raises
// TErroTextoGerador for text that cannot be read or a class not registered.
std::unique_ptr<TComponenteGerador> Le(const QString& texto);
// The component in text form: two blanks of indent per level, CR LF.
QString Escreve(const TComponenteGerador& componente);
// A value as written after "Name = " at the given indent (for tests and the writer).
QString EscreveValor(const TValorGerador& valor, int indent);
}
