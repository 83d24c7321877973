// The exchange file that carries one installation's changed rows to another:
// its table list with the key columns, the scrambling of its lines, the
// datapacket of a table's rows (client-dataset XML) cut into lines, and the
// zip archive that holds the file encrypted under the key the exchanging
// installations share.
#pragma once

#include "Db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <vector>

namespace TrocaDados {

// --- the table list, in file order
struct TTabelaTroca {
    const char* Tabela;
    const char* Chaves;          // key columns, ";" between them
    const char* ColunaCodigo;    // column whose code starts with this installation's prefix, or nullptr
    bool ExportaTudo;            // only with "Exporta Tudo" ticked
};
const std::vector<TTabelaTroca>& Tabelas();
QStringList ChavesDe(const TTabelaTroca& t);

// --- lines
// The scrambling constant of the format: every unit 0-255 becomes one of
// U+4F00 ... U+4FFF, ordinary characters that UTF-8 keeps.
constexpr quint16 ConstanteK = 0x5000;
// Each UTF-16 unit c becomes (K - c - 1) mod 65536; twice gives the line back.
QString CodificaLinha(const QString& linha, quint16 k = ConstanteK);
inline QString DecodificaLinha(const QString& linha, quint16 k = ConstanteK) { return CodificaLinha(linha, k); }

// The text file's name: the archive's name cut before its first ".zip" (any case).
QString NomeDoTexto(const QString& arquivo);

// --- datapacket
struct TCampoPacote {
    QString Nome;
    DbType Tipo = DbType::Varchar;
    int Tamanho = 0;
    int Escala = 0;
};
struct TPacote {
    QVector<TCampoPacote> Campos;
    QVector<QVariantList> Linhas;   // null values are invalid QVariants
};
// The XML datapacket in UTF-8, one line, declaration first.
QByteArray EscrevePacote(const TPacote& pacote);
// Reads a datapacket; false with the reason when it is not one.
bool LePacote(const QByteArray& xml, TPacote& pacote, QString* erro);
// The rows of a query with its columns' types.
TPacote PacoteDaConsulta(DbTransaction& tr, const QString& sql, const QVariantList& parametros);
// The datapacket cut after every ">", each piece trimmed, its bytes read one
// character each; and the pieces joined back into the same bytes.
QStringList Partes(const QByteArray& xml);
QByteArray Junta(const QStringList& partes);
QString Declaracao();   // the first piece of every datapacket

// --- archive
// The shared key of the exchanging installations (local setting
// "chave_troca", 32 bytes in base64); empty with the reason when missing.
QByteArray ChaveTroca(QString* erro);
// Writes the zip: one entry named nomeTexto holding the text encrypted and
// authenticated under the key.
bool Empacota(const QString& arquivoZip, const QString& nomeTexto, const QByteArray& texto, const QByteArray& chave,
              QString* erro);
// Reads the entry of a zip written by Empacota; refuses an archive altered or
// made under another key.
bool Desempacota(const QString& arquivoZip, const QByteArray& chave, QString& nomeTexto, QByteArray& texto, QString* erro);

} // namespace TrocaDados
