// A small reader of dBASE (.dbf) files: the header's fields, then the records
// one by one, each value as text (trimmed on the right) or as its typed value.
// Memo fields are not read (their block number is given as text).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVector>

struct TDbfCampo {
    QString Nome;            // upper case, as in the file
    char Tipo = 'C';         // C, N, F, D, L, M, ...
    int Tamanho = 0;
    int Decimais = 0;
    int Posicao = 0;         // offset in the record, after the deletion mark
};

class TDbfLeitor {
public:
    enum class Codigo { Windows1252, Latin1, Utf8 };

    // False with a Portuguese reason in erro when the file is missing or is no dBASE table.
    bool Abre(const QString& arquivo, QString& erro, Codigo codigo = Codigo::Windows1252);
    void Fecha();

    const QVector<TDbfCampo>& Campos() const { return m_campos; }
    int IndiceCampo(const QString& nome) const;   // -1 when missing (any case)
    qint64 Registros() const { return m_registros; }

    // The next record, deleted ones included (see Excluido); false at the end
    // or on a cut file (erro tells which).
    bool Proximo();
    bool Excluido() const { return !m_registro.isEmpty() && m_registro.at(0) == '*'; }
    QString Texto(int campo) const;
    QString Texto(const QString& nome) const { return Texto(IndiceCampo(nome)); }
    // C, M: text; N, F: qint64 or double (invalid when blank); D: QDate (invalid when blank);
    // L: bool (invalid when "?" or blank).
    QVariant Valor(int campo) const;
    QVariant Valor(const QString& nome) const { return Valor(IndiceCampo(nome)); }
    QString Erro() const { return m_erro; }

private:
    QFile m_arquivo;
    Codigo m_codigo = Codigo::Windows1252;
    QVector<TDbfCampo> m_campos;
    qint64 m_registros = 0, m_lidos = 0;
    int m_tamanhoRegistro = 0, m_tamanhoCabecalho = 0;
    QByteArray m_registro;
    QString m_erro;
};
