// A map of byte keys to byte values kept in two temporary files: a table of
// slots (each a hash of its key and where its record lies) and the records
// themselves, written one after the other. A long run that must remember what
// it has done (the rows it added, the codes it gave) remembers it here: the
// process holds a write buffer and a few bytes per lookup, whatever the count.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <optional>

class QTemporaryFile;

class TMapaDisco {
public:
    TMapaDisco();
    ~TMapaDisco();
    TMapaDisco(const TMapaDisco&) = delete;
    TMapaDisco& operator=(const TMapaDisco&) = delete;

    // Inserts the key, or gives it the new value when it is there.
    void define(const QByteArray& chave, const QByteArray& valor);
    // Inserts the key when absent; false (and the old value kept) otherwise.
    bool acrescenta(const QByteArray& chave, const QByteArray& valor);
    bool contem(const QByteArray& chave) const;
    // The key's value; none when the key is absent.
    std::optional<QByteArray> valor(const QByteArray& chave) const;
    qint64 tamanho() const { return m_quantos; }
    // Empties the map and gives its files back.
    void limpa();

private:
    struct Vaga {
        quint64 hash = 0;
        quint64 posicao = 0;   // the record's offset plus one; 0 for an empty slot
    };
    void abre();
    // The slot of the key (found, or the empty one where it would go).
    qint64 procura(const QByteArray& chave, quint64 hash, Vaga* vaga) const;
    // The same, with room made first for one more key.
    qint64 vagaParaGravar(const QByteArray& chave, quint64* hash, Vaga* vaga);
    QByteArray chaveDe(quint64 posicao, QByteArray* valor) const;
    quint64 grava(const QByteArray& chave, const QByteArray& valor);
    void cresce();
    void leVaga(qint64 i, Vaga* v) const;
    void escreveVaga(qint64 i, const Vaga& v);

    std::unique_ptr<QTemporaryFile> m_vagas, m_registros;
    QByteArray m_buffer;          // records not yet written to the file
    quint64 m_gravado = 0;        // bytes of records in the file
    qint64 m_capacidade = 0;      // slots (a power of two)
    qint64 m_quantos = 0;
};
