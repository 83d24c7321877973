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

#include <functional>
#include <memory>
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
// The same for a datapacket piece (its bytes one character each) straight
// into and out of the file's UTF-8: CodificaLinha of the piece as UTF-8; and
// back, false when the line holds anything but scrambled units 0-255.
QByteArray CodificaBytes(QByteArrayView parte);
bool DecodificaBytes(QByteArrayView linhaUtf8, QByteArray& parte);

// The text file's name: the archive's name cut before its first ".zip" (any case).
QString NomeDoTexto(const QString& arquivo);
// Where the text file lies beside the archive: NomeDoTexto, or the archive's
// name with ".txt" added when it holds no ".zip" (never the archive itself).
QString CaminhoDoTexto(const QString& arquivo);

// --- datapacket
struct TCampoPacote {
    QString Nome;
    DbType Tipo = DbType::Varchar;
    int Tamanho = 0;
    int Escala = 0;
};
struct TPacote {
    QVector<TCampoPacote> Campos;
    QVector<QVariantList> Linhas;   // null values are invalid QVariants; timestamps read from a
                                    // packet are clock readings without zone, held as UTC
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

// A datapacket written row by row: its bytes (one line, as EscrevePacote
// gives them) reach the output as they are made, so a table of any size is
// never held whole.
class TEscritorPacote {
public:
    TEscritorPacote(const QVector<TCampoPacote>& campos, std::function<void(const QByteArray&)> saida);
    ~TEscritorPacote();
    void Linha(const QVariantList& valores);
    void Fim();   // closes the packet; nothing may be written after it

private:
    struct TPrivado;
    std::unique_ptr<TPrivado> d;
};

// Cuts bytes arriving in any slices into the pieces of Partes: after every
// ">", each piece trimmed, the same pieces as Partes of all the bytes at once.
class TCortaPartes {
public:
    explicit TCortaPartes(std::function<void(const QByteArray&)> parte) : m_parte(std::move(parte)) {}
    void Adiciona(const QByteArray& bytes);
    void Fim();

private:
    void poe(const char* ini, const char* fim);
    std::function<void(const QByteArray&)> m_parte;
    QByteArray m_resto;
};

// Reads a datapacket given in slices (its pieces, one after the other):
// every row reaches AoLer as soon as it is complete, with the fields read
// from the packet's head; AoIniciarLinhas runs once before the first row
// (at the start of ROWDATA).
class TLeitorPacote {
public:
    TLeitorPacote();
    ~TLeitorPacote();
    std::function<void(const QVector<TCampoPacote>&)> AoIniciarLinhas;
    std::function<void(const QVariantList&)> AoLer;
    // False with the reason when what came is not a datapacket.
    bool Adiciona(const QByteArray& bytes, QString* erro);
    // False when the packet is not complete.
    bool Fim(QString* erro);
    const QVector<TCampoPacote>& Campos() const;

private:
    struct TPrivado;
    std::unique_ptr<TPrivado> d;
};

// --- archive
// The zip holds one entry: a mark, then the text encrypted and authenticated
// under the key in pieces of TamanhoBloco bytes, the last one marked as the
// end, so that neither side holds the whole text and a cut or altered archive
// is refused. Archives of the older single-block entry are still read.
constexpr qsizetype TamanhoBloco = 65536;
// The shared key of the exchanging installations (local setting
// "chave_troca", 32 bytes in base64); empty with the reason when missing.
QByteArray ChaveTroca(QString* erro);
// Writes the zip: one entry named nomeTexto holding the text encrypted and
// authenticated under the key.
bool Empacota(const QString& arquivoZip, const QString& nomeTexto, const QByteArray& texto, const QByteArray& chave,
              QString* erro);
// The same, the text read from the file caminhoTexto as it is packed.
bool EmpacotaArquivo(const QString& arquivoZip, const QString& nomeTexto, const QString& caminhoTexto, const QByteArray& chave,
                     QString* erro);
// Reads the entry of a zip written by Empacota; refuses an archive altered or
// made under another key.
bool Desempacota(const QString& arquivoZip, const QByteArray& chave, QString& nomeTexto, QByteArray& texto, QString* erro);
// The same, the text written to the file caminhoTexto as it is read (owner
// only); on any refusal the file is left as it was before.
bool DesempacotaArquivo(const QString& arquivoZip, const QByteArray& chave, const QString& caminhoTexto, QString* erro);

} // namespace TrocaDados
