// Signing of program files for the self-update of the workstations
// (Ed25519, libsodium), shared by every tool that stores a program file.
#pragma once

#include <QByteArray>
#include <QString>

namespace AssinaturaPrograma {
// The 64-byte secret key from a base64 file holding it or its 32-byte seed;
// empty when the file is missing or malformed.
QByteArray LeChavePrivada(const QString& arquivo);
// Base64 detached signature of dados.
QByteArray Assina(const QByteArray& dados, const QByteArray& chavePrivada);
// Wipes a secret key held in memory.
void Apaga(QByteArray& chavePrivada);

// Version note the build writes into a program file, read from the file
// without running it: the text "MORVEXA_NOTA_VERSAO=" followed by four
// numbers joined by ".". Empty when the file has none or cannot be read.
QString VersaoArquivo(const QString& arquivo, QString* motivo = nullptr);
}
