// A small dBASE III writer for the tests' own sample tables.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

struct DbfCampoTeste {
    const char* nome;
    char tipo;
    int tamanho;
    int decimais = 0;
};

// Each row gives the fields' texts already in the file's code page (bytes);
// texts are padded on the right (numbers on the left), a row starting with
// "*" in the mark is written as deleted.
inline QByteArray dbfBytes(const QVector<DbfCampoTeste>& campos, const QVector<QVector<QByteArray>>& linhas,
                           const QVector<bool>& excluidas = {})
{
    int tamanhoRegistro = 1;
    for (const auto& c : campos) tamanhoRegistro += c.tamanho;
    const int tamanhoCabecalho = 32 + 32 * int(campos.size()) + 1;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[1] = char(126);
    b[2] = 11;
    b[3] = 14;
    const quint32 n = quint32(linhas.size());
    for (int i = 0; i < 4; ++i) b[4 + i] = char((n >> (8 * i)) & 0xFF);
    b[8] = char(tamanhoCabecalho & 0xFF);
    b[9] = char(tamanhoCabecalho >> 8);
    b[10] = char(tamanhoRegistro & 0xFF);
    b[11] = char(tamanhoRegistro >> 8);
    for (const auto& c : campos) {
        QByteArray d(32, '\0');
        const QByteArray nome(c.nome);
        d.replace(0, qMin(10, int(nome.size())), nome.left(10));
        d[11] = c.tipo;
        d[16] = char(c.tamanho);
        d[17] = char(c.decimais);
        b += d;
    }
    b += '\r';
    for (int l = 0; l < linhas.size(); ++l) {
        b += (l < excluidas.size() && excluidas[l]) ? '*' : ' ';
        for (int i = 0; i < campos.size(); ++i) {
            QByteArray v = i < linhas[l].size() ? linhas[l][i] : QByteArray();
            v = v.left(campos[i].tamanho);
            const QByteArray enche(campos[i].tamanho - v.size(), ' ');
            b += (campos[i].tipo == 'N' || campos[i].tipo == 'F') ? enche + v : v + enche;
        }
    }
    b += '\x1A';
    return b;
}

inline bool dbfGrava(const QString& arquivo, const QVector<DbfCampoTeste>& campos,
                     const QVector<QVector<QByteArray>>& linhas, const QVector<bool>& excluidas = {})
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(dbfBytes(campos, linhas, excluidas)) >= 0;
}
