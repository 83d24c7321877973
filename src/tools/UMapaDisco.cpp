/*
 * Keeps an open-addressed hash table on disk, with slots of fixed size in one temporary file and
 * records of key and value in another. Writes pass through vagaParaGravar, which creates the files
 * on first use and doubles the table before it gets more than half full, and then through grava,
 * which gathers records in a memory buffer. Lookups go from slot to slot in procura and fetch the
 * record with chaveDe, from the buffer or from the file. The files go away with limpa or the
 * destructor, so nothing outlives the object.
 */
#include "UMapaDisco.h"

#include <QDir>
#include <QHashFunctions>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr qint64 kCapacidadeInicial = 4096;
constexpr int kBuffer = 64 * 1024;
constexpr int kCabecalho = 8;   // key length and value length, 32 bits each

[[noreturn]] void falha(const char* oque)
{
    throw std::runtime_error((QStringLiteral("Não foi possível ") + QString::fromUtf8(oque)
                              + QStringLiteral(" um arquivo temporário em ") + QDir::toNativeSeparators(QDir::tempPath())
                              + QLatin1Char('.'))
                                 .toStdString());
}

// pread may return fewer bytes than asked or be interrupted by a signal, so the loop goes on until
// n bytes are in. End of file counts as a failure, since callers ask for bytes the file should
// already hold.
void leTudo(int fd, void* destino, size_t n, quint64 posicao)
{
    auto* p = static_cast<char*>(destino);
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, n, off_t(posicao));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) falha("ler");
        p += r;
        n -= size_t(r);
        posicao += quint64(r);
    }
}

void escreveTudo(int fd, const void* origem, size_t n, quint64 posicao)
{
    const auto* p = static_cast<const char*>(origem);
    while (n > 0) {
        const ssize_t r = ::pwrite(fd, p, n, off_t(posicao));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) falha("gravar");
        p += r;
        n -= size_t(r);
        posicao += quint64(r);
    }
}

quint64 hashDe(const QByteArray& chave)
{
    // A fixed seed: the same key lands in the same slot in every run.
    return quint64(qHash(QByteArrayView(chave), size_t(0x5bd1e995)));
}

std::unique_ptr<QTemporaryFile> arquivoNovo()
{
    auto f = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("morvexa-mapa-XXXXXX")));
    if (!f->open()) falha("criar");
    return f;
}

} // namespace

TMapaDisco::TMapaDisco() = default;
// Defined here because the unique_ptr members need the complete QTemporaryFile type, which the
// header only declares.
TMapaDisco::~TMapaDisco() = default;

void TMapaDisco::abre()
{
    m_vagas = arquivoNovo();
    m_registros = arquivoNovo();
    m_capacidade = kCapacidadeInicial;
    // A file of zeros: every slot empty.
    if (!m_vagas->resize(m_capacidade * qint64(sizeof(Vaga)))) falha("gravar");
    m_gravado = 0;
    m_buffer.clear();
    m_quantos = 0;
}

void TMapaDisco::limpa()
{
    m_vagas.reset();
    m_registros.reset();
    m_buffer = QByteArray();
    m_gravado = 0;
    m_capacidade = 0;
    m_quantos = 0;
}

void TMapaDisco::leVaga(qint64 i, Vaga* v) const
{
    leTudo(m_vagas->handle(), v, sizeof(Vaga), quint64(i) * sizeof(Vaga));
}

void TMapaDisco::escreveVaga(qint64 i, const Vaga& v)
{
    escreveTudo(m_vagas->handle(), &v, sizeof(Vaga), quint64(i) * sizeof(Vaga));
}

// posicao is counted over file and buffer together, starting at 1. With 65000 bytes in the file,
// posicao 65101 gives inicio 65100, which is byte 100 of the buffer. A null valor saves reading
// the value from the file, which suits procura, as it only compares keys.
QByteArray TMapaDisco::chaveDe(quint64 posicao, QByteArray* valor) const
{
    const quint64 inicio = posicao - 1;
    quint32 tamanhos[2];
    const char* base = nullptr;
    QByteArray lido;
    if (inicio >= m_gravado) {
        // Still in the write buffer (a record is never split between the two).
        base = m_buffer.constData() + (inicio - m_gravado);
        std::memcpy(tamanhos, base, kCabecalho);
        base += kCabecalho;
    } else {
        leTudo(m_registros->handle(), tamanhos, kCabecalho, inicio);
        lido.resize(qsizetype(tamanhos[0]) + (valor ? qsizetype(tamanhos[1]) : 0));
        if (!lido.isEmpty()) leTudo(m_registros->handle(), lido.data(), size_t(lido.size()), inicio + kCabecalho);
        base = lido.constData();
    }
    if (valor) *valor = QByteArray(base + tamanhos[0], qsizetype(tamanhos[1]));
    return QByteArray(base, qsizetype(tamanhos[0]));
}

// Linear probing from the hash modulo the capacity: with 4096 slots, hash 8191 starts at slot 4095
// and goes on to slot 0. The full hash is compared first, so a record is read only when the hashes
// agree. The loop is sure to end because vagaParaGravar keeps at least half the slots empty.
qint64 TMapaDisco::procura(const QByteArray& chave, quint64 hash, Vaga* vaga) const
{
    const qint64 mascara = m_capacidade - 1;
    for (qint64 i = qint64(hash) & mascara;; i = (i + 1) & mascara) {
        leVaga(i, vaga);
        if (vaga->posicao == 0) return i;
        if (vaga->hash == hash && chaveDe(vaga->posicao, nullptr) == chave) return i;
    }
}

quint64 TMapaDisco::grava(const QByteArray& chave, const QByteArray& valor)
{
    const qsizetype tamanho = kCabecalho + chave.size() + valor.size();
    // The buffer is written out whole before a record that would not fit, and a record larger than
    // kBuffer goes into an empty buffer in one piece. chaveDe relies on this.
    if (!m_buffer.isEmpty() && m_buffer.size() + tamanho > kBuffer) {
        escreveTudo(m_registros->handle(), m_buffer.constData(), size_t(m_buffer.size()), m_gravado);
        m_gravado += quint64(m_buffer.size());
        m_buffer.clear();
    }
    const quint64 posicao = m_gravado + quint64(m_buffer.size()) + 1;
    const quint32 tamanhos[2] = {quint32(chave.size()), quint32(valor.size())};
    m_buffer.append(reinterpret_cast<const char*>(tamanhos), kCabecalho);
    m_buffer.append(chave);
    m_buffer.append(valor);
    return posicao;
}

void TMapaDisco::cresce()
{
    // Twice the slots; each record stays where it is, only the slots move.
    std::unique_ptr<QTemporaryFile> antigas = std::move(m_vagas);
    const qint64 capacidadeAntiga = m_capacidade;
    m_vagas = arquivoNovo();
    m_capacidade *= 2;
    if (!m_vagas->resize(m_capacidade * qint64(sizeof(Vaga)))) falha("gravar");
    const qint64 mascara = m_capacidade - 1;
    constexpr qint64 kLote = 4096;
    std::unique_ptr<Vaga[]> lote(new Vaga[kLote]);
    for (qint64 inicio = 0; inicio < capacidadeAntiga; inicio += kLote) {
        const qint64 n = qMin(kLote, capacidadeAntiga - inicio);
        leTudo(antigas->handle(), lote.get(), size_t(n) * sizeof(Vaga), quint64(inicio) * sizeof(Vaga));
        for (qint64 k = 0; k < n; ++k) {
            const Vaga& v = lote[k];
            if (v.posicao == 0) continue;
            Vaga livre;
            // The stored hash gives the new slot without reading a key. The keys are already
            // distinct, so the first empty slot will do.
            qint64 i = qint64(v.hash) & mascara;
            for (;; i = (i + 1) & mascara) {
                leVaga(i, &livre);
                if (livre.posicao == 0) break;
            }
            escreveVaga(i, v);
        }
    }
}

qint64 TMapaDisco::vagaParaGravar(const QByteArray& chave, quint64* hash, Vaga* vaga)
{
    if (!m_vagas) abre();
    // Growth comes before the search, because it moves the slots and would make a found index
    // stale. With 4096 slots, 2048 keys fit and the 2049th doubles the table.
    if ((m_quantos + 1) * 2 > m_capacidade) cresce();
    *hash = hashDe(chave);
    return procura(chave, *hash, vaga);
}

bool TMapaDisco::acrescenta(const QByteArray& chave, const QByteArray& valor)
{
    quint64 hash = 0;
    Vaga v;
    const qint64 i = vagaParaGravar(chave, &hash, &v);
    if (v.posicao != 0) return false;
    escreveVaga(i, Vaga{hash, grava(chave, valor)});
    ++m_quantos;
    return true;
}

void TMapaDisco::define(const QByteArray& chave, const QByteArray& valor)
{
    quint64 hash = 0;
    Vaga v;
    const qint64 i = vagaParaGravar(chave, &hash, &v);
    if (v.posicao == 0) ++m_quantos;
    // A new value is a new record; the slot points at it.
    escreveVaga(i, Vaga{hash, grava(chave, valor)});
}

bool TMapaDisco::contem(const QByteArray& chave) const
{
    // Before the first write there is no file and the capacity is 0, so procura must not run.
    if (!m_vagas) return false;
    Vaga v;
    procura(chave, hashDe(chave), &v);
    return v.posicao != 0;
}

std::optional<QByteArray> TMapaDisco::valor(const QByteArray& chave) const
{
    if (!m_vagas) return std::nullopt;
    Vaga v;
    procura(chave, hashDe(chave), &v);
    if (v.posicao == 0) return std::nullopt;
    QByteArray r;
    chaveDe(v.posicao, &r);
    return r;
}
