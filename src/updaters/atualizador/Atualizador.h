// Program file replacer: in the program folder each "<file>.new" whose
// signature verifies takes the place of "<file>", the previous one kept as
// "<file>.old"; then the main program starts.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TAtualizador {
public:
    explicit TAtualizador(const QString& pasta);

    // The other programs installed beside the main one, in the order they are replaced.
    static QStringList Modulos();
    static QString Executavel() { return QStringLiteral("morvexa"); }

    // Seams of the run; tests replace them.
    std::function<bool(const QString& de, const QString& para)> renomeia;
    std::function<void(int ms)> espera;
    std::function<bool(const QString& programa)> inicia;
    std::function<void(const QString& texto)> progresso;

    // The whole run; the number of files swapped.
    int Executa();

private:
    enum class Troca { Feita, Ocupado, Falhou };
    bool AssinaturaConfere(const QString& novo, QString& motivo) const;
    Troca TrocaArquivo(const QString& vivo);
    void Registra(const QString& texto) const;

    QString m_pasta;
};
