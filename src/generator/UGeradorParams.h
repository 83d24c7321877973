// Print parameters of a generator document (CATEGORIA_PARAMETROS): query
// parameters, whose values reach the dataset commands as bound values, and
// filter parameters, whose typed text filters one dataset by one field.
#pragma once

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class DbConnection;

// One item of a filter: a value or a range of two.
struct TFiltroItem {
    QVariant de, ate;   // ate invalid: a single value
};

// A filter on one field of one dataset: the row passes when any item matches.
struct TFiltroGerador {
    QString dataset;
    QString campo;
    int tipoDado = 0;   // 0 text, 3 date, other numbers
    QVector<TFiltroItem> itens;
};

class TGeradorParamsItem {
public:
    QString Name;
    QString Texto;
    int TipoDado = 0;     // 0 text, 3 date, any other a number
    QString Campo;
    QString Valor;        // the value as typed (no SQL quotes); a choice list's stored value
    QString Objeto;       // "0" or empty: a typed value; else a choice list
    bool Parametro = true;
    bool Requerido = false;
    bool Interno = false;
    qint64 Generator = 0;
    int Ordem = 0;
    QString Dataset;
    QString AliasRetorno;
    QString Retorno;
    QString Invalidar;
    QString MensagemErro;
    QString CommandText;
    QString Mask;
    QString Filter;       // the last typed filter text
    QString ValorLista;   // VALOR as stored: for a choice list, its lines

    bool EhLista() const { return !Objeto.isEmpty() && Objeto != QLatin1String("0"); }
    bool EhData() const { return TipoDado == 3; }
    bool EhTexto() const { return TipoDado == 0; }
    bool EhNumero() const { return !EhData() && !EhTexto(); }
    // The message shown when a required value is missing.
    QString Mensagem() const;
    // A choice list: (shown text, stored value) pairs and the preselected index (-1: none).
    QVector<QPair<QString, QString>> Escolhas() const;
    int EscolhaInicial() const;
};

namespace ParametrosGerador {
// A numeric value: numbers separated by commas and blanks ("1, 2,3").
bool NumerosValidos(const QString& texto);
// A date typed "dd/mm/yyyy" or "dd.mm.yyyy"; invalid when not a date.
QDate Data(const QString& texto);
// The filter a typed text makes ("1-5,8"); an error message naming the
// parameter when an item of a numeric or date filter is not a number, date
// or range of them.
std::optional<TFiltroGerador> Filtro(const TGeradorParamsItem& item, const QString& texto, QString* erro);
bool Passa(const TFiltroGerador& filtro, const QVariant& valor);
}

class TGeradorParams {
public:
    // Loads the document's parameters; an item already present (by name)
    // keeps its place. With comValores the stored defaults become the values.
    void CarregaParametros(DbConnection& db, qint64 documento, bool comValores);
    void Limpa() { m_itens.clear(); }
    int Count() const { return int(m_itens.size()); }
    TGeradorParamsItem& operator[](int i) { return m_itens[i]; }
    const TGeradorParamsItem& operator[](int i) const { return m_itens[i]; }
    TGeradorParamsItem* ParametroPorNome(const QString& nome);   // exact name
    QVector<TGeradorParamsItem>& Itens() { return m_itens; }

    // The command with each ":NAME" marker of a query parameter (whole
    // names, outside quotes and comments) turned into a bound value: texts
    // as CAST(? AS VARCHAR(n)), dates as CAST(? AS DATE), numbers after the
    // numbers-and-commas check, choices as the document writes them. False
    // with a message naming the parameter for a value refused.
    bool PreparaComando(const QString& comando, QString& sql, QVariantList& valores, QString* erro) const;

private:
    QVector<TGeradorParamsItem> m_itens;
};
